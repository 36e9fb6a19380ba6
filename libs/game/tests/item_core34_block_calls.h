#pragma once
// Guest code for the fixtures of block-dispatched item ports: a call ends its
// guest block, so its `bl` is the last word before the block it returns to.
// Planting each call there lets a port find its call sites by scanning the
// code and return to a block start, whichever form it takes.
#include <initializer_list>
#include <utility>

#include "game/testing/port_fixture.h"

namespace korv::game::item_core34_tests {

// Each pair: the block a call returns to, the callee.
inline void plant_block_calls(testing::PortFixture& f, std::initializer_list<std::pair<u32, u32>> calls) {
  for (const auto& [returns_to, callee] : calls) {
    const u32 at = returns_to - 4;
    f.set_u32(at, 0x48000001u | ((callee - at) & 0x03FFFFFCu));
  }
}

}  // namespace korv::game::item_core34_tests
