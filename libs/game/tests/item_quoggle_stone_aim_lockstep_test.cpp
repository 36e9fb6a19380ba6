// The Quoggle stone in lockstep against guest code written from its steps,
// in both floating-point modes: the launch aimed at the nearest opponent
// (the arc, the random height correction and the clamp, with speeds and
// limits that are not singles, NaNs and a target straight above or below),
// the start, the hit callbacks, the flight and its stage contacts, the
// contact entry, the fall after it and the removed-object event.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Sets up registers, item fields and guest constants for one case, then has check run a stone
// function against the guest code from that same state. Bench ties the functions the stone calls
// to ports that log the call and take their answers from slots filled beforehand. One Bench serves
// a whole test, so reset has to come before a case's values and check after them. The launch has
// its own table because its inputs are mostly floating point; the other entry points share the
// contact table.
const korv::testing::GuestCode& guest_code_item_quoggle_stone_aim();

namespace korv::game::item_quoggle_stone_aim_lockstep_test {
namespace item_quoggle_stone_aim_lockstep_test {
namespace {

using projectile_lockstep::kCommonAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::stand_in;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kStart = 0x802E878C, kFlightEntry = 0x802E883C, kFlightAnim = 0x802E8864, kFlightColl = 0x802E889C,
              kContact = 0x802E890C, kFallPhys = 0x802E8974, kAim = 0x802E89D0;
constexpr u32 kNearest = 0x8008627C, kCameraBone = 0x800866DC, kRandf = 0x80380528;
constexpr u32 kZeroConst = 0x804DD838, kArcConst = 0x804DD83C, kHeightConst = 0x804DD840;
constexpr u32 kFighter = 0x80B10000, kTarget = 0x80B12000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Keys for the answer lists. Ports on one slot share a list: the flag word put in kStepSlot serves
// 0x8026DAA8, 0x80273078 and 0x8026DFB0 alike. No test here fills kOtherSlot.
enum Slot : u32 { kNearestSlot = 1, kRandSlot, kStepSlot, kOtherSlot };

// ftLib_GetCameraBonePos: logged, then the case's target point written at r4.
void camera_bone(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCameraBone, 2, 0);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, kTarget + k));
  // Junk goes into r5 to r12 and f0 to f13, which the calling convention lets a callee destroy, so
  // a value wrongly kept there across the call shows up. The halves differ as well: f1 becomes -56
  // and 67.
  for (u32 r = 5; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-55.0 - r, 66.0 + r};
}

struct Bench : projectile_lockstep::Bench {
  Bench() : projectile_lockstep::Bench(guest_code_item_quoggle_stone_aim(), {"vantor/it/kinds/itquogglestone"}) {
    port(kNearest, stand_in<kNearest, kNearestSlot, 2>, r3);
    port(kCameraBone, camera_bone, none);
    port(kRandf, stand_in<kRandf, kRandSlot, 1>, none);
    port(0x80275474, stand_in<0x80275474, kOtherSlot, 1>, none);
    port(0x80268E5C, stand_in<0x80268E5C, kOtherSlot, 3>, none);
    port(0x80272860, stand_in<0x80272860, kOtherSlot, 1, 2>, none);
    port(0x8026DAA8, stand_in<0x8026DAA8, kStepSlot, 1>, r3);
    port(0x8027781C, stand_in<0x8027781C, kOtherSlot, 1>, none);
    port(0x802762B0, stand_in<0x802762B0, kOtherSlot, 1>, none);
    port(0x802762BC, stand_in<0x802762BC, kOtherSlot, 1>, none);
    port(0x8026AE84, stand_in<0x8026AE84, kOtherSlot, 4>, r3);
    port(0x80273030, stand_in<0x80273030, kOtherSlot, 1>, none);
    port(0x80273078, stand_in<0x80273078, kStepSlot, 1>, r3);
    port(0x8026DFB0, stand_in<0x8026DFB0, kStepSlot, 1>, r3);
    port(0x8026B894, stand_in<0x8026B894, kOtherSlot, 2>, none);
  }
  // The second half gets the negated value, so code that reads or copies the wrong half of a
  // register pair gives a different result.
  void put_f64(u32 fpr, f64 v) { cpu().regs.fpr[fpr] = {v, -v}; }
};

// Speed and limits are doubles because they go into f1 to f3 unrounded, and 0.1 as a double is no
// single. The other numbers are words in guest memory and so are singles. A nearest of 0 means
// that no opponent was found.
struct Aim {
  const char* what;
  f64 speed, lowest, highest;
  f32 facing, x, y, target_x, target_y;
  u32 nearest;
  f32 random, zero, arc, height, gravity;
};

// In the first case the target lies 4 to the left and 8 above (6 - 10, 28 - 20). Equal x values
// give the 0 / 0 case. The speed in the last case is 1 + 2^-25, which needs 26 significant bits
// where a single holds 24, so the point at which an operand is rounded can change the product.
const Aim kAims[] = {
    {"aimed to the left, clamped from above", 2.0, 0.0, 1.0, 1.0f, 10.0f, 20.0f, 6.0f, 28.0f, kFighter, 0.5f, 0.0f,
     0.5f, 4.0f, 0.125f},
    {"speed and limits that are no singles", 0.1, -0.3, 1.1, -1.0f, 10.0f, 20.0f, 17.3f, -4.0f, kFighter, 0.999f, 0.0f,
     0.5f, 3.0f, 0.37f},
    {"within the limits", 1.7, -50.0, 50.0, 1.0f, -3.5f, 2.25f, 4.75f, 9.5f, kFighter, 0.3f, 0.0f, 0.45f, 7.0f, 0.11f},
    {"target straight above: 0 / 0", 1.5, -5.0, 5.0, 1.0f, 10.0f, 20.0f, 10.0f, 40.0f, kFighter, 0.25f, 0.0f, 0.5f,
     4.0f, 0.125f},
    {"no upper limit", 0.75, -1.0, std::numeric_limits<f64>::quiet_NaN(), 1.0f, 0.0f, 0.0f, 30.0f, 90.0f, kFighter,
     0.875f, 0.0f, 0.5f, 2.0f, 0.2f},
    {"no lower limit", 0.75, std::numeric_limits<f64>::quiet_NaN(), 1.0, -1.0f, 0.0f, 0.0f, -30.0f, -90.0f, kFighter,
     0.875f, 0.0f, 0.5f, 2.0f, -0.2f},
    {"nobody to aim at", 2.0, 0.0, 1.0, -1.0f, 10.0f, 20.0f, 6.0f, 28.0f, 0, 0.5f, 0.0625f, 0.5f, 4.0f, 0.125f},
    {"negative speed", -3.0, -9.0, 9.0, 1.0f, 1.0f, 2.0f, 13.0f, 1.0f, kFighter, 0.0f, 0.0f, 0.5f, 4.0f, 0.3f},
    {"a threshold below the distance", 2.0, -9.0, 9.0, 1.0f, 10.0f, 20.0f, 11.0f, 23.0f, kFighter, 0.6f, -2.5f, 0.5f,
     4.0f, 0.3f},
    {"zero speed", 0.0, -9.0, 9.0, 1.0f, 10.0f, 20.0f, 12.0f, 23.0f, kFighter, 0.6f, 0.0f, 0.5f, 4.0f, 0.3f},
    {"an infinite distance", 1.0, -9.0, 9.0, 1.0f, -kInf, 20.0f, 12.0f, 23.0f, kFighter, 0.6f, 0.0f, 0.5f, 4.0f, 0.3f},
    {"a NaN facing and target", 1.0, -9.0, 9.0, kNaN, 1.0f, 2.0f, kNaN, 23.0f, kFighter, 0.6f, 0.0f, 0.5f, 4.0f, 0.3f},
    {"fmuls operand rounding", 1.0000000298023224, -1e30, 1e30, 1.0f, 0.0f, 0.0f, 3.0000002f, 1.0e-3f, kFighter,
     0.33333334f, 0.0f, 0.33333334f, 3.0f, 9.81f},
};

// Builds the whole starting state of a launch. Since reset comes first, a case does not depend on
// the one before it.
void lay(Bench& b, const Aim& a) {
  b.reset();
  b.cpu().regs.fpscr = 0;
  b.put_f64(1, a.speed);
  b.put_f64(2, a.lowest);
  b.put_f64(3, a.highest);
  // f29 to f31 and r31 belong to the caller, so they hold recognizable values that the launch has
  // to give back.
  b.put_f64(29, 29.5);
  b.put_f64(30, -30.25);
  b.put_f64(31, 31.125);
  b.cpu().regs.gpr[31] = 0x31313131;
  b.put(kItem + 0x2C, a.facing);
  // An old velocity of 7, 8, 9 makes it visible which components the launch writes and which it
  // leaves.
  b.put_vec(kItem + 0x40, 7.0f, 8.0f, 9.0f);
  b.put(kItem + 0x4C, a.x);
  b.put(kItem + 0x50, a.y);
  b.put_vec(kTarget, a.target_x, a.target_y, 77.0f);
  // The three constants are read from guest memory, so a case can put 0.0625 or -2.5 where the
  // zero normally is, and a value fixed in the port would not follow it.
  b.put(kZeroConst, a.zero);
  b.put(kArcConst, a.arc);
  b.put(kHeightConst, a.height);
  b.put(kCommonAttrs + 0x10, a.gravity);
  b.answers(kNearestSlot, {a.nearest});
  b.float_answers(kRandSlot, {a.random});
}

TEST(QuoggleStoneAimLockstep, LaunchOverTargetsSpeedsAndLimits) {
  Bench b;
  both_fp_modes::for_cases_in_both_fp_modes(kAims, [&](const Aim& a) {
    lay(b, a);
    b.check("launch", kAim, {kGObj});
  });
}

// The flags are the answer of the step functions, flag_byte is the item's byte at 0xDCA, and vy
// and gravity feed the fall.
struct Contact {
  const char* what;
  u32 flags;
  u8 flag_byte;
  f32 vy, gravity;
};

// The flag words set the low four bits singly, together or not at all, with high bits as noise:
// 0xFFFFFFF0 has none of the low four. The bytes do likewise around 0x04, which is alone in 0x04
// and the only bit missing in 0xFB. In the floor case vy minus gravity would be 6e38, beyond the
// range of a single.
const Contact kContacts[] = {
    {"no contact", 0, 0xFF, 1.0f, 0.125f},        {"only bits above 3", 0xFFFFFFF0, 0x04, -2.5f, 0.3f},
    {"floor", 1, 0x00, 3.0e38f, -3.0e38f},        {"wall", 2, 0xFB, kNaN, 0.5f},
    {"bit 3 alone", 8, 0x05, 2.0f, 0.75f},        {"ceiling and more", 0x8000000C, 0x84, 0.1f, 0.2f},
    {"every bit", 0xFFFFFFFF, 0x7F, -0.0f, 0.0f},
};

TEST(QuoggleStoneAimLockstep, StartFlightContactAndFall) {
  Bench b;
  both_fp_modes::for_cases_in_both_fp_modes(kContacts, [&](const Contact& k) {
    // Every entry point runs on every contact case, even those that may not look at the flags, so
    // an unexpected dependence on them also shows. The state is laid anew for each function
    // because the previous one may have changed the item.
    for (const u32 fn :
         {kStart, 0x802E87D8u, 0x802E87E0u, 0x802E87E8u, 0x802E87F0u, 0x802E87F8u, 0x802E881Cu, kFlightEntry,
          kFlightAnim, 0x802E8898u, kFlightColl, kContact, 0x802E896Cu, kFallPhys, 0x802E8990u, 0x802E89B0u}) {
      SCOPED_TRACE(fn);
      b.reset();
      b.cpu().regs.fpscr = 0;
      b.answers(kStepSlot, {k.flags});
      rt::write8(b.cpu(), kItem + 0xDCA, k.flag_byte);
      // A recognizable word, so that a store to this field, or the lack of one, can be seen.
      b.word(kItem + 0xD5C, 0x12345678);
      b.put(kItem + 0x44, k.vy);
      b.put(kCommonAttrs + 0x10, k.gravity);
      // The attribute after gravity is derived from it: 0.125 gives -0.375, and the floor case's
      // -3e38 overflows to plus infinity.
      b.put(kCommonAttrs + 0x14, -k.gravity * 3.0f);
      b.check("stone function", fn, {kGObj, 0x80B20004});
    }
  });
}

}  // namespace
}  // namespace item_quoggle_stone_aim_lockstep_test
}  // namespace korv::game::item_quoggle_stone_aim_lockstep_test
