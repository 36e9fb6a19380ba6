#pragma once
// The fighter of the worn and attached item tests on the port fixture: its
// object and record, its kind, player slot and controller port, the bone its
// items attach to, the common data and the integer-to-float bias.
#include "game/testing/port_fixture.h"

namespace korv::game::sub26_tests {

inline constexpr u32 kFighter = 0x80500000;
inline constexpr u32 kGObj = 0x80510000;
inline constexpr u32 kCommonData = 0x80520000;
inline constexpr u32 kKindData = 0x80530000;
inline constexpr u32 kBoneTable = 0x80531000;

inline void set_up_item_fighter(testing::PortFixture& f, u32 kind, u8 slot, u8 port, u8 bone) {
  f.register_unit("vantor/ft/ftcommon");
  f.set_u32(0x804D6554, kCommonData);  // p_ftCommonData
  f.set_u32(0x804D8340, 0x43300000);   // the integer-to-float bias 2^52 + 2^31
  f.set_u32(0x804D8344, 0x80000000);
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u32(kFighter + 0x4, kind);
  f.set_u8(kFighter + 0xC, slot);
  f.set_u8(kFighter + 0x618, port);
  f.set_u32(kFighter + 0x10C, kKindData);
  f.set_u32(kKindData + 0x8, kBoneTable);
  f.set_u8(kBoneTable + 0x12, bone);
}

}  // namespace korv::game::sub26_tests
