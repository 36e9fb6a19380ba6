// The fire item's held flame in lockstep against guest code written from
// its steps, in both floating-point modes: the spawn handing the flame to
// its owner and keeping joint 2's rest translation, the size and the
// offset with each kind of joint flags and without an object or record,
// the animation steps of every state with their two joint look-ups, the
// falls, the collision steps and the state entries.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Runs the flame's guest functions by address through Bench::check, after memory, registers and
// callee answers have been set for one case. Flame installs handlers for the functions the flame
// calls, so what a case returns from them decides which path is taken. One test takes the spawn,
// size and offset, which need arguments of their own; the other takes the state functions, which
// need just the object. Each case starts with a reset, and its inputs must be written after that
// and before the first check.
const korv::testing::GuestCode& guest_code_item_blazebud_flame();

namespace korv::game::item_blazebud_flame_lockstep_test {
namespace item_blazebud_flame_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::box_centre;
using projectile_lockstep::create;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kMade;
using projectile_lockstep::kOwner;
using projectile_lockstep::kPos;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kSpawn = 0x8029A748, kSize = 0x8029A89C, kOffset = 0x8029A8F4;
constexpr u32 kJoint1 = 0x80A5A000, kJoint2 = 0x80A5B000;
// These can share one loop because they take just the object in r3. 0x8029B0A8 is left out, since
// it also needs a second object in r4.
constexpr u32 kFunctions[] = {0x8029A9FC, 0x8029AA1C, 0x8029AA6C, 0x8029AB60, 0x8029AB64, 0x8029AB90, 0x8029ABCC,
                              0x8029ACCC, 0x8029ACFC, 0x8029AD1C, 0x8029AD58, 0x8029AD94, 0x8029ADD0, 0x8029AED0,
                              0x8029AF00, 0x8029AF34, 0x8029AF70, 0x8029B070, 0x8029B074};
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Ties a handler to the answers a test gives it: create is built on kCreateSlot, so
// answers(kCreateSlot, {0}) makes the spawn see a failed creation.
enum Slot : u32 {
  kCreateSlot,
  kStateSlot,
  kHoldSlot,
  kUngrabSlot,
  kForgetSlot,
  kGroundSlot,
  kAirSlot,
  kTouchSlot,
  kLandSlot,
  kFallSlot,
  kJointSlot,
  kScaleSlot,
  kCountSlot,
  kLifeSlot,
  kDirtySlot
};

// it_80272CC0: the item's joint r4 (1 or 2), logged.
void joint_of(rt::Cpu& c) {
  // Logging comes first because r3 is both the first argument and the result; after the next
  // statement the caller's object would be gone.
  testing::log_guest_registers(c, projectile_lockstep::kLog, 0x80272CC0, 2, 0);
  // An index other than 1 or 2 gives 0, so a wrong look-up cannot pass for joint 2.
  c.regs.gpr[3] = c.regs.gpr[4] == 1 ? kJoint1 : c.regs.gpr[4] == 2 ? kJoint2 : 0;
}

struct Flame : Bench {
  Flame() : Bench(guest_code_item_blazebud_flame(), {"vantor/it/kinds/itblazebudflame"}) {
    port(0x80268B18, create<kCreateSlot>, r3);
    port(0x80268E5C, stand_in<0x80268E5C, kStateSlot, 3>, none);
    port(0x8026AB54, stand_in<0x8026AB54, kHoldSlot, 3>, none);
    port(0x8026B3A8, stand_in<0x8026B3A8, kUngrabSlot, 1>, none);
    port(0x8026B894, stand_in<0x8026B894, kForgetSlot, 2>, r3);
    port(0x8026BB68, box_centre, none);
    port(0x8026D62C, stand_in<0x8026D62C, kGroundSlot, 2>, none);
    port(0x8026DA08, stand_in<0x8026DA08, kAirSlot, 1>, r3);
    port(0x8026DF34, stand_in<0x8026DF34, kTouchSlot, 1>, r3);
    port(0x8026E8C4, stand_in<0x8026E8C4, kLandSlot, 3>, none);
    port(0x80272860, stand_in<0x80272860, kFallSlot, 1, 2>, none);
    port(0x80272CC0, joint_of, r3);
    port(0x80272F7C, stand_in<0x80272F7C, kScaleSlot, 1, 1>, none);
    port(0x80273130, stand_in<0x80273130, kCountSlot, 1>, r3);
    port(0x80275158, stand_in<0x80275158, kLifeSlot, 1, 1>, none);
    port(0x803732E8, stand_in<0x803732E8, kDirtySlot, 1>, none);
    // Three different values, exact in single precision, so a swapped or skipped component shows
    // in the translation the spawn keeps.
    put_vec(kJoint2 + 0x38, 1.25f, -2.5f, 0.125f);
  }
};

TEST(BlazebudFlameLockstep, SpawnSizeAndOffset) {
  Flame b;
  // facing goes to the spawn in f1, scale to the size in f1, and dx is the x part of the offset
  // vector; flags is the word at joint 2 + 0x14.
  struct Case {
    const char* what;
    u32 made, part, flags;
    f32 facing, scale, dx;
  };
  // The floats cover the awkward ranges: 1e-40f is below the smallest normal single, 3e38f is
  // close to the largest, and NaN and -0.0f must come through with the same bits.
  const Case cases[] = {
      {"no flame", 0, 3, 0, 1.0f, 1.5f, 0.0f},
      {"a flame, clean matrix", kMade, 0x83, 0, -1.0f, 0.75f, 0.5f},
      {"matrix already dirty", kMade, 1, 0x40, 1.0f, 1e-40f, -3.0f},
      {"no dirty marking", kMade, 1, 0x02000000, 1.0f, 3e38f, kNaN},
      {"the forced test", kMade, 1, 0x00800040, kNaN, -0.0f, 1e30f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.put_vec(kPos, 4.0f, 5.0f, 6.0f);
    b.put(kAttrs, 90.0f);
    b.word(kJoint2 + 0x14, k.flags);
    b.answers(kCreateSlot, {k.made});
    // Both halves of the register get the value, as a single-precision load leaves them on this
    // processor.
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    b.check("spawn", kSpawn, {kOwner, kPos, k.part});
    b.cpu().regs.fpr[1] = {f64(k.scale), f64(k.scale)};
    b.check("size", kSize, {kGObj});
    b.check("size without an object", kSize, {0});
    // The offset vector sits 16 bytes past the position, clear of its 12 bytes.
    b.put_vec(kPos + 0x10, k.dx, 0.25f, -0.75f);
    b.check("offset", kOffset, {kGObj, kPos + 0x10});
    b.check("offset without an object", kOffset, {0, kPos + 0x10});
    // The record pointer is at object + 0x2C. Zeroing it on kMade leaves kGObj, used by the checks
    // above, with its record.
    b.word(kMade + 0x2C, 0);
    b.check("size without a record", kSize, {kMade});
    b.check("offset without a record", kOffset, {kMade, kPos + 0x10});
    // Puts the record back, because a spawn that returns kMade writes the rest translation into
    // it.
    b.word(kMade + 0x2C, kItem);
  });
}

TEST(BlazebudFlameLockstep, StatesAndSteps) {
  Flame b;
  struct Case {
    const char* what;
    u32 answer, flags;
    f32 accel;
  };
  // 0x80000000 has only its top bit set, so it tells a step that passes the whole word on from one
  // that turns it into 1 or narrows it.
  const Case cases[] = {
      {"answers 0", 0, 0, 0.1f}, {"answers 1", 1, 0x40, -0.5f}, {"answers any word", 0x80000000, 0x00800000, kNaN}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    // The animation steps read the kept scale here and the rest translation at 0xDD4; the vector
    // at 0x40 is what landing clears, so it starts non-zero.
    b.put(kItem + 0xDE0, 1.75f);
    b.put_vec(kItem + 0xDD4, -1.0f, 2.0f, -3.0f);
    b.put_vec(kItem + 0x40, 7.0f, 8.0f, 9.0f);
    b.word(kJoint2 + 0x14, k.flags);
    b.put(kCommonAttrs + 0x10, k.accel);
    b.put(kCommonAttrs + 0x14, 4.0f);
    // The countdown is reached from three of the listed functions, the animation steps of states
    // 1, 3 and 4, so the same answer is given three times.
    for (const Slot s : {kAirSlot, kTouchSlot, kCountSlot}) b.answers(s, {k.answer, k.answer, k.answer});
    for (const u32 fn : kFunctions) b.check("a state function", fn, {kGObj});
    b.check("another object goes", 0x8029B0A8, {kGObj, kOwner});
  });
}

}  // namespace
}  // namespace item_blazebud_flame_lockstep_test
}  // namespace korv::game::item_blazebud_flame_lockstep_test
