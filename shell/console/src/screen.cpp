// The blank screen image, made in this one place (see screen.hpp).
#include "consult/console/screen.hpp"

namespace consult {

screen_image::screen_image() noexcept : cells_{} {}

}  // namespace consult
