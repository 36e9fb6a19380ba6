#pragma once
// What the projectile items' behaviour tests add to their port fixture:
// the stores of one call at an address or in a range, in order, the text a
// call stops with, and the guest stack frame a function opens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/payloads.h"
#include "mem/journal.h"
#include "projectile_smoke_fixture.h"

namespace korv::game::projectile_test {

// The words (or the bytes of a narrower store) stored at addr, in order.
inline std::vector<u32> stores_to(const mem::WriteLog& log, u32 addr) {
  std::vector<u32> out;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr == addr) {
      u32 v = 0;
      for (const u8 b : e.data) v = v << 8 | b;
      out.push_back(v);
    }
  return out;
}

// The addresses stored to in [lo, hi), in order (one per store).
inline std::vector<u32> store_addresses(const mem::WriteLog& log, u32 lo, u32 hi) {
  std::vector<u32> out;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= lo && e.addr < hi) out.push_back(e.addr);
  return out;
}

// The fatal text the call stops with, or "" when it returns.
inline std::string stop_text(const std::function<void()>& call) {
  try {
    call();
  } catch (const FatalText& stop) {
    return stop.text;
  }
  return "";
}

// r1 inside a function that opens `size` bytes, called from the fixture.
constexpr u32 frame(u32 size) { return testing::kStackTop - size; }

}  // namespace korv::game::projectile_test
