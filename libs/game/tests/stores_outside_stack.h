#pragma once
// The stores of a port fixture's call that land outside the stack (the
// frames' saved words left out), as entries or as the fixture's texts.
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"

namespace korv::game {

inline mem::WriteLog log_outside_stack(const mem::WriteLog& log) {
  mem::WriteLog kept;
  for (const auto& e : log)
    if (e.addr < testing::kStackTop - 0x100000 || e.addr >= testing::kStackTop) kept.push_back(e);
  return kept;
}

inline std::vector<std::string> stores_outside_stack(const mem::WriteLog& log) {
  return testing::store_texts(log_outside_stack(log));
}

}  // namespace korv::game
