#pragma once
// Stores of a stage port as the write log's texts give them: one word, half
// or byte store, and the stores of a call outside the guest stack.
#include <cstdio>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game::stage_stores {

inline std::string word_store(u32 addr, u32 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X: %08X", addr, value);
  return text;
}
inline std::string half_store(u32 addr, u16 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X: %04X", addr, value);
  return text;
}
inline std::string byte_store(u32 addr, u8 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X: %02X", addr, value);
  return text;
}

// The stack lies at 0x81xxxxxx in the fixture; the tests' records below it.
inline std::vector<std::string> outside_stack(const std::vector<std::string>& stores) {
  std::vector<std::string> out;
  for (const std::string& s : stores)
    if (s.compare(0, 2, "81") != 0) out.push_back(s);
  return out;
}

}  // namespace korv::game::stage_stores
