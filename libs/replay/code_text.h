#pragma once
// Code texts: patch codes written out in INI form, in groups that are on or
// off as a whole.
//
//   ; a comment (so is a line that begins with "#")
//   [Recording]             a group; its name is free text
//   enabled = no            the group's switch: yes/no, true/false, 1/0;
//                           a group without one is enabled
//   C216E74C 00000119       a code line: two words of eight hexadecimal digits
//
// The key and its value are read without regard to case. Blank lines are
// skipped, white space around a line is ignored, and lines
// before the first group belong to an enabled group of their own. A group's
// lines are one list of codes (patch_codes.h): a code does not run on into
// the next group, and a group holds no end code.
#include <string_view>
#include <variant>
#include <vector>

#include "replay/patch_codes.h"

namespace korv::replay {

// The codes of the text, each marked with its group's switch. Refused with
// the line number: a line that is none of the above, an unknown key or
// switch value, a code cut short by the group's end, and what
// decode_code_list refuses.
std::variant<std::vector<PatchCode>, CodeListError> parse_code_text(std::string_view text);

}  // namespace korv::replay
