#pragma once
// What the item smoke tests share: the guest code their ports look in for
// call sites, planted as `bl` words (and `blrl` for a callback call) from the
// start of a function in the order the port makes the calls.
#include <initializer_list>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"

namespace korv::game::item_smoke {

inline constexpr u32 kCallback = 0;  // in a callee list: a call through LR

inline void plant(testing::PortFixture& f, u32 function, std::initializer_list<u32> callees) {
  u32 at = function;
  for (const u32 c : callees) {
    f.set_u32(at, c == kCallback ? 0x4E800021u : bl_word(at, c));
    at += 4;
  }
}

}  // namespace korv::game::item_smoke
