// The decision diagram as drawn (diagram.cpp) and where it is cut into parts that each read on
// one page (diagram_parts.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "answer_walk.hpp"

namespace eyecare_consult_paths {

using consult::consultation_record;

// The answer tree as drawn, with or without its repeated sub-trees merged.
struct diagram_node {
  std::string_view question;  // empty at a conclusion
  const consultation_record* leaf = nullptr;
  std::size_t yes = 0, no = 0;  // indices into `diagram::nodes`
};

struct diagram {
  std::vector<diagram_node> nodes;  // in the order of a depth-first walk, y before n; root first
};

// Text for a DOT string: its quotes and backslashes escaped.
std::string dot_escape(std::string_view text);
// `text` broken at blanks into lines of about `width` characters, joined by DOT's "\n".
std::string wrapped(std::string_view text, std::size_t width);
// The width of a node's label, in characters.
constexpr std::size_t label_width = 26;

// Whether the rule that concludes at `target` holds on answers given before the one on the edge
// to it (it does not name `answered`): the edge says so, and its longer label takes room.
bool holds_on_earlier_answers(const answer_walk& w, std::string_view answered,
                              const diagram_node& target);

// The roots of the parts, the diagram's own root first, and which part owns each question node
// (conclusions belong to none: each part draws those it leads to).
std::vector<std::size_t> part_roots(const answer_walk& w, const diagram& d);
std::vector<std::size_t> owners(const diagram& d, const std::vector<std::size_t>& roots);
constexpr std::size_t no_part = SIZE_MAX;

}  // namespace eyecare_consult_paths
