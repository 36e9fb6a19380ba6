// The ice block in lockstep against guest code written from its steps, in
// both floating-point modes: the launch by the facing, the rest state's
// shrink against 0.01, the slope step's gain by the signs of the floor
// normal and the velocity and its rest test, the damage from speed in the
// sliding and falling states, the wall test, the lifetime count-down and
// the shield hit.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_duorask_ice();

namespace korv::game::item_duorask_ice_lockstep_test {
namespace item_duorask_ice_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kCommonData;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kLaunch = 0x802C16F8, kSlope = 0x802C1854, kAnim0 = 0x802C198C, kAnim2 = 0x802C1B80;
constexpr u32 kPhys2 = 0x802C1BB4, kColl2 = 0x802C1C7C, kPhys3 = 0x802C1DB4, kHitShield = 0x802C1FF8;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

enum Slot : u32 {
  kEffectSlot,
  kRestSlot1,
  kRestSlot2,
  kFloorSlot,
  kFallSlot,
  kBumpSlot,
  kBounceSlot,
  kScaleSlot,
  kSpinSlot,
  kWallSlot,
  kAirSlot,
  kReflectSlot,
  kLifeSlot,
  kDestroyAllSlot,
  kStateSlot,
  kToUnsignedSlot,
  kDamageSlot
};

struct Ice : Bench {
  Ice() : Bench(guest_code_item_duorask_ice(), {"vantor/it/kinds/itduorasksice"}) {
    port(0x800676F0, stand_in<0x800676F0, kEffectSlot, 6>, none);
    port(0x8026BD6C, stand_in<0x8026BD6C, kRestSlot1, 1>, none);
    port(0x8026BD84, stand_in<0x8026BD84, kRestSlot2, 1>, none);
    port(0x8026D62C, stand_in<0x8026D62C, kFloorSlot, 2>, none);
    port(0x80272860, stand_in<0x80272860, kFallSlot, 1, 2>, none);
    port(0x80272980, stand_in<0x80272980, kBumpSlot, 1>, none);
    port(0x80272DB0, stand_in<0x80272DB0, kBounceSlot, 1>, none);
    port(0x80272F7C, stand_in<0x80272F7C, kScaleSlot, 1, 1>, none);
    port(0x80274658, stand_in<0x80274658, kSpinSlot, 1, 1>, r3);
    port(0x80276308, stand_in<0x80276308, kWallSlot, 1>, r3);
    port(0x80276CB8, stand_in<0x80276CB8, kAirSlot, 1>, none);
    port(0x8027770C, stand_in<0x8027770C, kReflectSlot, 1>, r3);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x8005B880, stand_in<0x8005B880, kDestroyAllSlot, 1>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x803228C0, stand_in<0x803228C0, kToUnsignedSlot, 0, 1>, r3);
    port(0x80272460, stand_in<0x80272460, kDamageSlot, 3>, none);
    word(kRoot + 0x10, 0x80AB0000);
    put(kAttrs + 0x00, 90.0f);
    put(kAttrs + 0x04, 12.5f);
    put(kAttrs + 0x08, 20.0f);
    // The wall cases are built around this speed: -3.0 sits exactly on it and -3.0000002 is the
    // next step beyond.
    put(kAttrs + 0x0C, 3.0f);
    put(kAttrs + 0x10, 2.75f);
    put(kAttrs + 0x14, 0.8f);
    put(kAttrs + 0x18, 1.3f);
    put(kAttrs + 0x1C, 0.45f);
    // The rest test compares with this speed: in the slope cases 0.25 lies below it and -0.5 has
    // exactly its size.
    put(kAttrs + 0x24, 0.5f);
    put(kAttrs + 0x28, 0.9f);
    // This word is added to the converted speed to make the damage. With the answer 0x10 the sum
    // wraps past 32 bits: 0xFFFFFFF8 + 0x10 = 8.
    word(kAttrs + 0x2C, 0xFFFFFFF8);
    word(kAttrs + 0x30, 0x80000003);
    put(kCommonAttrs + 0x10, 0.11f);
    put(kCommonAttrs + 0x14, 2.5f);
    put(kCommonAttrs + 0x58, 0.7f);
    put(kCommonData + 0x68, 17.5f);
  }
};

TEST(DuoraskIceLockstep, LaunchAndShrink) {
  Ice b;
  struct Case {
    const char* what;
    u32 kind, launched_byte;
    f32 facing, scale;
  };
  // The shrink factor is 0.9, so 0.011 falls to 0.0099, below the 0.01 limit, while 0.011111112
  // lands as near to 0.01 as it can. Kind 0x8000006A is 106 with the top bit set, so a compare of
  // the low bits alone would take it for the fighter's block.
  const Case cases[] = {
      {"the fighter's block, right", 106, 0x7F, 1.0f, 1.0f},
      {"the copy's block, left", 133, 0x80, -1.0f, 0.011f},
      {"another kind", 0x8000006A, 0x00, -0.0f, 0.01f},
      {"at 0.01 after the shrink", 106, 0xFF, kNaN, 0.011111112f},
      {"not a number", 106, 0x80, 1.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0x10, k.kind);
    // The launched flag is the top bit of the first byte, which big-endian order puts in the
    // word's high end. 0x7F sets all the other bits and must still read as not launched; 0x123456
    // fills the neighbouring bytes.
    b.word(kItem + 0xDDC, k.launched_byte << 24 | 0x123456);
    b.put(kItem + 0x2C, k.facing);
    b.put(kItem + 0xDD8, k.scale);
    b.check("rest animation", kAnim0, {kGObj});
    b.check("launch", kLaunch, {kGObj});
    // The launch has set the flag by now, so even a block that began with 0x7F takes the shrinking
    // path.
    b.check("rest animation after the launch", kAnim0, {kGObj});
  });
}

TEST(DuoraskIceLockstep, SlopeStepAndDamage) {
  Ice b;
  struct Case {
    const char* what;
    u32 flags;
    f32 normal, vx;
  };
  // Floor contact is either of the bits 0x8000 and 0x10000. The first case sets all bits but these
  // two, so a wider mask would see a floor.
  const Case cases[] = {
      {"no floor", 0xFFFE7FFF, 0.5f, 2.0f},
      {"downhill to the right", 0x00010000, 0.25f, 2.0f},
      {"uphill to the right", 0x00008000, -0.25f, 2.0f},
      {"downhill to the left", 0x00018000, -0.25f, -2.0f},
      {"uphill to the left", 0x00010000, 0.25f, -2.0f},
      {"flat, moving left", 0x00010000, 0.0f, -1.0f},
      {"flat, moving right", 0x00010000, -0.0f, 1.0f},
      {"coming to rest", 0x00010000, 0.0f, 0.25f},
      {"at the rest speed", 0x00010000, 0.0f, -0.5f},
      {"a normal of NaN", 0x00010000, kNaN, 1.0f},
      {"a speed of NaN", 0x00010000, 0.25f, kNaN},
      {"fast", 0x00010000, 0.9f, 3e38f},
      {"infinite", 0x00010000, 0.1f, -kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.word(kItem + 0x4AC, k.flags);
    b.put(kItem + 0x4CC, k.normal);
    b.put_vec(kItem + 0x40, k.vx, 1.0f, 2.0f);
    b.answers(kToUnsignedSlot, {0x10});
    b.check("slope step", kSlope, {kGObj});
    // The slope step writes the x velocity, so the case's own value goes back in before the next
    // function reads it.
    b.put_vec(kItem + 0x40, k.vx, 1.0f, 2.0f);
    b.check("sliding physics", kPhys2, {kGObj});
    b.put_vec(kItem + 0x40, k.vx, 1.0f, 2.0f);
    b.answers(kToUnsignedSlot, {0xFFFFFFF0});
    b.check("falling physics", kPhys3, {kGObj});
  });
}

TEST(DuoraskIceLockstep, WallsShieldsAndLifetime) {
  Ice b;
  struct Case {
    const char* what;
    u32 wall;
    f32 vx, life;
  };
  // The life of 32.5 less the 12.5 at + 0x04 is 20.0, exactly the value at + 0x08. The wall answer
  // 0x100 has an empty low byte, so the test must look at more than that byte.
  const Case cases[] = {
      {"no wall", 0, 5.0f, 40.0f},
      {"a slow wall", 1, 2.0f, 40.0f},
      {"a wall at the limit", 0x100, -3.0f, 32.5f},
      {"a fast wall", 1, -3.0000002f, 40.0f},
      {"a wall at NaN speed", 1, kNaN, 40.0f},
      {"lifetime at zero", 0, 1.0f, 0.0f},
      {"lifetime below zero", 0, 1.0f, -0.0f},
      {"lifetime of NaN", 1, 1.0f, kNaN},
      {"a small lifetime", 1, 0.5f, 1e-7f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.answers(kWallSlot, {k.wall});
    b.put_vec(kItem + 0x40, k.vx, -1.5f, 0.25f);
    b.put(kItem + 0xD44, k.life);
    b.check("sliding collision", kColl2, {kGObj});
    b.put(kItem + 0xD44, k.life);
    b.check("count-down", kAnim2, {kGObj});
    b.put(kItem + 0xD44, k.life);
    b.put_vec(kItem + 0x40, k.vx, -1.5f, 0.25f);
    b.check("shield hit", kHitShield, {kGObj});
  });
}

}  // namespace
}  // namespace item_duorask_ice_lockstep_test
}  // namespace korv::game::item_duorask_ice_lockstep_test
