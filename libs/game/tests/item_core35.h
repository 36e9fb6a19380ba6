#pragma once
// What the tests of the item core's helper, effect, command-list, map,
// hitbox, material, creature and enemy units share: an item GObj with its
// Item record at fixed addresses, the capsule addresses, single-precision
// bits and a NaN, the return address of the n-th planted call, and a guest
// assertion that stops the run as it does in the game.
#include <bit>
#include <limits>

#include <fmt/format.h>

#include "base/payloads.h"
#include "game/testing/port_fixture.h"
#include "game/tests/item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_core35 {

inline constexpr u32 kGObj = 0x80A00000;
inline constexpr u32 kItem = 0x80A10000;
inline constexpr u32 kRootJoint = 0x80A40000;

inline const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

inline constexpr u32 capsule(u32 i) { return kItem + 0x5D4 + 0x13C * i; }

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline f32 single_at(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }

// The return address of the call planted at position n (from 0) of function.
inline constexpr u32 site(u32 function, u32 n) { return function + 4 * n + 4; }

// The item GObj, its Item and its root joint, linked.
inline void link_item(testing::PortFixture& f) {
  f.set_u32(kGObj + 0x2C, kItem);
  f.set_u32(kGObj + 0x28, kRootJoint);
}

// A stand-in for __assert: stops with "assert FILE LINE EXPRESSION".
inline void assertion(rt::Cpu& c) {
  vozaz(fmt::format("assert {:#x} {} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
}

}  // namespace korv::game::item_core35
