// The thrown star in lockstep against guest code written from its steps, in
// both floating-point modes: the launch along either facing, the flight's
// fused sideways speed-up after the fall, and the reflection's turn of the
// model by the single nearest pi/2.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

const korv::testing::GuestCode& guest_code_item_umvari_star_flight();

namespace korv::game::item_umvari_star_flight_lockstep_test {
namespace item_umvari_star_flight_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kOwner;
using projectile_lockstep::kRoot;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kReflected = 0x802B314C, kLaunch = 0x802B322C, kPhys = 0x802B32C8;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kReflectSlot = 1, kDirtySlot, kUngrabSlot, kStateSlot, kFallSlot };

// it_80273030: the facing turned, as the item core does.
void reflect(rt::Cpu& c) {
  stand_in<0x80273030, kReflectSlot, 1>(c);
  rt::write32(c, kItem + 0x2C, rt::read32(c, kItem + 0x2C) ^ 0x80000000);
}
// it_80272860: the fall leaves a new horizontal speed, the case's word.
constexpr u32 kFallen = 0x80AB0000;
void fall(rt::Cpu& c) {
  stand_in<0x80272860, kFallSlot, 1, 2>(c);
  rt::write32(c, kItem + 0x40, rt::read32(c, kFallen));
}

struct Star : Bench {
  Star() : Bench(guest_code_item_umvari_star_flight(), {"vantor/it/kinds/itumvaristar"}) {
    port(0x80273030, reflect, r3);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x80272860, fall, none);
    put(kCommonAttrs + 0x10, 0.0625f);
    put(kCommonAttrs + 0x14, -2.5f);
  }
};

TEST(UmvariStarLockstep, LaunchFlightAndReflection) {
  Star b;
  struct Case {
    const char* what;
    f32 facing, speed, accel, vx, launch_y;
    u32 flags;
  };
  const Case cases[] = {
      {"left", -1.0f, 2.75f, 0.125f, 3.0f, 4.5f, 0},
      {"right", 1.0f, 2.75f, 0.125f, -3.0f, 4.5f, 0x40},
      {"inexact products", 1.0f, 0.1f, 0.3f, 0.7f, 1e-30f, 0x800040},
      {"a fused step", -1.0f, 3.3f, 0.1f, 0.2f, -0.0f, 0x2000000},
      {"a facing not a unit", 0.7f, 1.3f, 1.1f, 1e30f, 3.0f, 0},
      {"not a number", kNaN, 1.0f, 1.0f, 1.0f, 1.0f, 0},
      {"the fused step shows", 0.3f, 1.0f, 0.1f, -0.03f, 1.0f, 0},
      {"the fused step shows again", 1.7f, 1.0f, 0.7f, -1.19f, 1.0f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put(kItem + 0x2C, k.facing);
    b.put(kAttrs + 0x00, k.speed);
    b.put(kAttrs + 0x04, k.accel);
    b.put(kCommonAttrs + 0x18, k.launch_y);
    b.check("launch", kLaunch, {kGObj, kOwner});
    b.put(kFallen, k.vx);
    b.check("flight", kPhys, {kGObj});
    b.word(kRoot + 0x14, k.flags);
    b.check("reflection", kReflected, {kGObj});
  });
}

}  // namespace
}  // namespace item_umvari_star_flight_lockstep_test
}  // namespace korv::game::item_umvari_star_flight_lockstep_test
