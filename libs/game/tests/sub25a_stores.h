#pragma once
// What the fighter animation tests share: the stores of a call outside its
// own stack frame, and one store as the write log's text gives it.
#include <cstdio>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::sub25a {

inline std::vector<std::string> stores_outside_stack(const mem::WriteLog& log) {
  std::vector<std::string> out;
  for (const std::string& s : testing::store_texts(log))
    if (s.compare(0, 2, "81") != 0) out.push_back(s);
  return out;
}

inline std::string store_text(u32 addr, u32 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X: %08X", addr, value);
  return text;
}

}  // namespace korv::game::sub25a
