// Reports over every y/n answer path of a program, for those who review its rule table. Each
// output reads one answer_walk; a profile given where a walk is taken is walked once for it.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "answer_walk.hpp"
#include "change_report.hpp"
#include "consult/console/screen.hpp"
#include "consult/engine/program_profile.hpp"
#include "consult/engine/review_records.hpp"
#include "diagram.hpp"
#include "explain.hpp"
#include "paths_file.hpp"
#include "review_document.hpp"
#include "saved_file.hpp"
#include "saved_tables.hpp"
#include "text_report.hpp"

namespace eyecare_consult_paths {}  // namespace eyecare_consult_paths
