#pragma once
// Call sites planted in the order a function's steps make its calls, and the
// return offsets expected of them, for the option pages' tests.
#include <string>
#include <vector>

#include "base/ints.h"
#include "game/testing/port_fixture.h"
#include "mem/journal.h"

namespace korv::game::mn_option_sites {

// The return offset of the k-th (from 0) planted bl to `callee` in `planted`
// (one bl per word from the function's first word).
inline u32 site_of(const std::vector<u32>& planted, u32 callee, u32 k) {
  u32 seen = 0;
  for (u32 i = 0; i < planted.size(); ++i)
    if (planted[i] == callee && seen++ == k) return 4 * i + 4;
  return 0xFFFFFFFF;
}

// The stores of a log as store_texts gives them, without those into the
// fixture's stack (frames, saved registers and locals).
inline std::vector<std::string> stores_outside_stack(const mem::WriteLog& log) {
  mem::WriteLog kept;
  for (const auto& w : log)
    if (w.addr < 0x81600000 || w.addr >= testing::kStackTop) kept.push_back(w);
  return testing::store_texts(kept);
}

}  // namespace korv::game::mn_option_sites
