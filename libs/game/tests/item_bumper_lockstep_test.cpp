// The spinning bumper in lockstep against guest code written from its steps,
// in both floating-point modes: the spin update over speeds at and around
// the wrap bounds, slow-downs and angles with NaNs, and the spin joint's
// checks and mark; the impulse over the quarters, ties and clamps; the
// contact spin from a fighter's movement; the push; the throw; the flight's
// count, its damping over the conversion of the count and its bounces; the
// settle's conversion of the lifetime; the active update's damping,
// cooldown and unsigned flicker threshold; the state switch; the anchoring;
// the contact reactions; and the stage spawn with its descriptor. Stand-ins
// log their arguments and return addresses in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "base/fatal.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_bumper();

namespace korv::game::item_bumper_lockstep_test {
namespace item_bumper_lockstep_test {
namespace {

// The blocks lie at least 0x1000 apart, more than the largest offset used (0xDEC), so no write
// into one reaches the next. Nothing is written at kStageJoint, kFighter or kOther; they serve as
// bare addresses.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kCommonAttrs = 0x80A22000, kCommon = 0x80A23000, kRoot = 0x80A30000, kChild = 0x80A31000;
constexpr u32 kSpinJoint = 0x80A32000, kStageJoint = 0x80A33000, kFighter = 0x80A40000, kOther = 0x80A41000;
constexpr u32 kNewGObj = 0x80A50000, kNewItem = 0x80A60000;
constexpr u32 kLog = 0x80900000;      // the stand-ins' calls
constexpr u32 kAnswers = 0x80920000;  // what they answer, by Answer
constexpr u32 kCopies = 0x80930000;   // the spawn descriptor's written fields

// The enumerator is the word index into kAnswers: set writes a slot and answer reads it, so both
// follow the order here.
enum Answer : u32 { is_fighter, high_action, contacts, created, bone_x, bone_y, move_x, move_y, push_x, push_y };

// Entry points under test.
constexpr u32 kSpawn = 0x80290938, kSpawned = 0x80290A20, kUpdateSpin = 0x80290A7C, kAddImpulse = 0x80290C38;
constexpr u32 kSpinFromFighter = 0x80290CE8, kRepel = 0x80290DD4, kDropped = 0x80290FC0, kThrown = 0x80290FE0;
constexpr u32 kInflightAnim = 0x80291068, kInflightPhys = 0x802910A8, kInflightColl = 0x80291188;
constexpr u32 kSettle = 0x80291254, kUpdateActive = 0x80291344, kActiveAnim = 0x802914C8;
constexpr u32 kSpinningAnim = 0x8029151C, kSpinningPhys = 0x80291570, kSpinningColl = 0x802915B4;
constexpr u32 kDmgDealt = 0x802915E8, kClanked = 0x802917C8, kHitShield = 0x802918A0, kDmgReceived = 0x802919B8;

// Callees of the functions under test. Each needs its register_port line in the fixture.
constexpr u32 kForgetHits = 0x80008440, kJointPos = 0x8000B1CC, kNormalizeXY = 0x8000D3B0, kSqrt = 0x8000D5BC;
constexpr u32 kCameraBone = 0x800866DC, kIsFighter = 0x80086960, kPosDelta = 0x80086BEC, kHighAction = 0x80087284;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kClearHoldFlag = 0x8026B3A8, kContacts = 0x8026DAA8;
constexpr u32 kFallStep = 0x8026E0F4, kHitboxOff = 0x80272560, kAllHitboxesOff = 0x802725D4, kHitboxOn = 0x80272674;
constexpr u32 kGravity = 0x80272860, kFlicker = 0x802728C8, kBounceOffVictim = 0x80272DB0, kSpinRate = 0x80274658;
constexpr u32 kUnfix = 0x8027542C, kFix = 0x80275444, kNoHurt = 0x802756D0, kHurt = 0x802756E0;
constexpr u32 kDirtySub = 0x803732E8, kAssert = 0x80388220;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
// Pi as the nearest f32, so that nextafter steps to the very next float beyond the wrap bound.
constexpr f32 kPi = 3.14159274f;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

u32 answer(rt::Cpu& c, Answer a) { return rt::read32(c, kAnswers + 4 * a); }
// Takes raw words rather than floats, so NaNs and negative zero reach memory with their exact
// bits.
void write3(rt::Cpu& c, u32 at, u32 x, u32 y, u32 z) {
  rt::write32(c, at, x);
  rt::write32(c, at + 4, y);
  rt::write32(c, at + 8, z);
}

// Logs the call with its first Ints integer and Floats float arguments and
// the vector r(Vec) points at, then answers as the case asked.
template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void stand_in(rt::Cpu& c) {
  // Logging has to come first: the answers below overwrite r3, f1 or the very vector being logged.
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  switch (Target) {
    case kIsFighter: c.regs.gpr[3] = answer(c, is_fighter); break;
    case kHighAction: c.regs.gpr[3] = answer(c, high_action); break;
    case kContacts: c.regs.gpr[3] = answer(c, contacts); break;
    case kJointPos: write3(c, c.regs.gpr[5], bits(7.0f), bits(-2.0f), bits(0.5f)); break;
    case kCameraBone: write3(c, c.regs.gpr[4], answer(c, bone_x), answer(c, bone_y), bits(9.0f)); break;
    // Only x and y vary by case. The huge z would dominate any length that took it in, so a side
    // that used z would part from one that did not.
    case kPosDelta: write3(c, c.regs.gpr[4], answer(c, move_x), answer(c, move_y), bits(1e30f)); break;
    // The argument is narrowed to f32 before the root, and the result fills both halves of f1, as
    // a single-precision result does on this processor.
    case kSqrt: {
      const f64 r = f64(std::sqrt(f32(c.regs.fpr[1].ps0)));
      c.regs.fpr[1] = {r, r};
      break;
    }
    // Replaces x and y in place and leaves the third word of the vector as it was.
    case kNormalizeXY:
      rt::write32(c, c.regs.gpr[3], answer(c, push_x));
      rt::write32(c, c.regs.gpr[3] + 4, answer(c, push_y));
      break;
    case kCreate: {
      // The fields the spawn writes; the rest lies in its frame as it was.
      const u32 d = c.regs.gpr[3];
      // Copies the descriptor to a fixed place, where it outlives the spawn's stack frame. The
      // fourteen words fill kCopies up to +0x37, the halfword goes to +0x38 and the flag to +0x3C.
      u32 out = kCopies;
      for (const u32 off :
           {0x00u, 0x04u, 0x08u, 0x14u, 0x18u, 0x1Cu, 0x20u, 0x24u, 0x28u, 0x2Cu, 0x30u, 0x34u, 0x38u, 0x40u}) {
        rt::write32(c, out, rt::read32(c, d + off));
        out += 4;
      }
      rt::write32(c, out, rt::read16(c, d + 0x3C));
      // Keeps just the top bit of this byte; the other seven are left out of the copy.
      rt::write32(c, out + 4, rt::read8(c, d + 0x44) & 0x80);
      c.regs.gpr[3] = answer(c, created);
      break;
    }
    // Leaves by an exception. check_stops searches for this text, so the two strings must stay in
    // step.
    case kAssert: vozaz("assertion failed");
    default: break;
  }
}

// The test parameter is the floating-point mode, set in the constructor before any guest code
// runs.
struct BumperLockstep : ::testing::TestWithParam<u8> {
  BumperLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_bumper());
    bench.register_unit("vantor/it/kinds/itflipper");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(kForgetHits, stand_in<kForgetHits, 1>, none);
    bench.register_port(kJointPos, stand_in<kJointPos, 3>, none);
    bench.register_port(kNormalizeXY, stand_in<kNormalizeXY, 1, 0, 3>, f1);
    bench.register_port(kSqrt, stand_in<kSqrt, 0, 1>, f1);
    bench.register_port(kCameraBone, stand_in<kCameraBone, 2>, none);
    bench.register_port(kIsFighter, stand_in<kIsFighter, 1>, r3);
    bench.register_port(kPosDelta, stand_in<kPosDelta, 2>, none);
    bench.register_port(kHighAction, stand_in<kHighAction, 1>, r3);
    bench.register_port(kCreate, stand_in<kCreate, 1>, r3);
    bench.register_port(kEnterState, stand_in<kEnterState, 3>, none);
    bench.register_port(kContacts, stand_in<kContacts, 1>, r3);
    bench.register_port(kHitboxOff, stand_in<kHitboxOff, 2>, none);
    bench.register_port(kHitboxOn, stand_in<kHitboxOn, 2>, none);
    bench.register_port(kGravity, stand_in<kGravity, 1, 2>, none);
    bench.register_port(kSpinRate, stand_in<kSpinRate, 1, 1>, r3);
    bench.register_port(kAssert, stand_in<kAssert, 3>, none);
    bench.register_port(kDirtySub, stand_in<kDirtySub, 1>, none);
    bench.register_port(kClearHoldFlag, stand_in<kClearHoldFlag, 1>, none);
    bench.register_port(kFallStep, stand_in<kFallStep, 1>, none);
    bench.register_port(kAllHitboxesOff, stand_in<kAllHitboxesOff, 1>, none);
    bench.register_port(kFlicker, stand_in<kFlicker, 1>, none);
    bench.register_port(kBounceOffVictim, stand_in<kBounceOffVictim, 1>, none);
    bench.register_port(kUnfix, stand_in<kUnfix, 1>, none);
    bench.register_port(kFix, stand_in<kFix, 1>, none);
    bench.register_port(kNoHurt, stand_in<kNoHurt, 1>, none);
    bench.register_port(kHurt, stand_in<kHurt, 1>, none);
    rt::Cpu& c = bench.cpu();
    // Both objects share the root joint, kind data and common attributes; only their item blocks
    // differ.
    for (const auto& [gobj, item] : {std::pair{kGObj, kItem}, std::pair{kNewGObj, kNewItem}}) {
      rt::write32(c, gobj + 0x28, kRoot);
      rt::write32(c, gobj + 0x2C, item);
      rt::write32(c, item + 0xC4, kKindData);
      rt::write32(c, item + 0xCC, kCommonAttrs);
    }
    // Attributes are reached in two steps: item +0xC4 leads to kKindData, whose word at +4 leads
    // to kAttrs.
    rt::write32(c, kKindData + 4, kAttrs);
    // The spin joint hangs two levels below the root, each link at +0x10.
    // SpinUpdateJointFlagsAndAsserts cuts these links one at a time.
    rt::write32(c, kRoot + 0x10, kChild);
    rt::write32(c, kChild + 0x10, kSpinJoint);
    rt::write32(c, 0x804D6D28, kCommon);
    // The attribute values all differ, so reading the wrong offset changes the result.
    rt::write32(c, kAttrs + 0x00, 41);
    rt::write32(c, kAttrs + 0x04, 57);
    rt::write32(c, kAttrs + 0x08, 613);
    put(kAttrs + 0x0C, 0.625f);
    put(kAttrs + 0x10, 0.375f);
    rt::write32(c, kAttrs + 0x14, 13);
    put(kAttrs + 0x18, 1.75f);
    put(kAttrs + 0x1C, 0.0625f);
    put(kAttrs + 0x20, 0.03125f);
    put(kAttrs + 0x24, 0.875f);
    put(kCommonAttrs + 0x10, 0.0875f);
    put(kCommonAttrs + 0x14, -2.5f);
    rt::write32(c, kCommon + 0x34, 37);
    put(kCommon + 0x60, 1.3f);
    put(kCommon + 0x68, 0.3f);
    // +0x4C holds the position (4.5, -1.5, 0.75) and +0x40 the velocity (0.5, 0.25, 3.0). The
    // impulse and push cases choose their points around this position.
    for (const u32 item : {kItem, kNewItem}) {
      put(item + 0x4C, 4.5f);
      put(item + 0x50, -1.5f);
      put(item + 0x54, 0.75f);
      put(item + 0x40, 0.5f);
      put(item + 0x44, 0.25f);
      put(item + 0x48, 3.0f);
    }
    write3(c, kItem + 0xCD4, bits(1.0f), bits(2.5f), bits(77.0f));
    write3(c, kItem + 0xCE0, bits(8.0f), bits(-6.0f), bits(-77.0f));
    set(bone_x, bits(6.0f));
    set(bone_y, bits(-3.0f));
    set(move_x, bits(0.1f));
    set(move_y, bits(-0.3f));
    set(push_x, bits(0.6f));
    set(push_y, bits(-0.8f));
    // r28 to r31 and f31 belong to the caller under the PowerPC calling convention, so a function
    // must hand them back unchanged. Each integer register gets its own marker, 0x1C007 in r28 for
    // instance, so a swapped restore differs too.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31] = {123.0, 123.0};
  }
  void put(u32 a, f32 v) { rt::write32(bench.cpu(), a, bits(v)); }
  void set(Answer a, u32 v) { rt::write32(bench.cpu(), kAnswers + 4 * a, v); }
  void word(u32 a, u32 v) { rt::write32(bench.cpu(), a, v); }
  // args holds integer arguments only, the object by default. A float argument has to be put in f1
  // before the call.
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args = {kGObj}) {
    rt::write32(bench.cpu(), kLog, 0);
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
  // Both runs stop at the assertion, in agreement.
  void check_stops(const std::string& what, u32 fn) {
    rt::write32(bench.cpu(), kLog, 0);
    // This path calls bench.check directly, so the object argument is placed in r3 by hand.
    bench.cpu().regs.gpr[3] = kGObj;
    std::string stop;
    try {
      bench.check(fn);
    } catch (...) {
      stop = rt::describe_vozaz(std::current_exception());
    }
    // If nothing is thrown, stop remains empty and this fails. A disagreement between the runs
    // also arrives as an exception, hence the second search for "mismatch".
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << what << ": " << stop;
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << what << ": " << stop;
    // The exception skips the guest function's epilogue, which would have restored the stack
    // pointer. Without this reset the next check would start from a lowered stack.
    bench.cpu().regs.gpr[1] = testing::kStackTop;
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_P(BumperLockstep, SpinUpdateOverSpeedsSlowDownsAndAngles) {
  // Speeds sit exactly on plus and minus pi and one float beyond, which tells a strict comparison
  // from an inclusive one. 0.03125 equals the first slow-down and its neighbour is one float less,
  // so that pair straddles the point where slowing reaches zero. 1e-40 is a denormal.
  const f32 speeds[] = {3.5f,
                        -3.5f,
                        kPi,
                        -kPi,
                        std::nextafter(kPi, 4.0f),
                        std::nextafter(-kPi, -4.0f),
                        10.0f,
                        -10.0f,
                        0.03125f,
                        std::nextafter(0.03125f, 0.0f),
                        -0.03f,
                        0.0f,
                        -0.0f,
                        kNaN,
                        kInf,
                        -kInf,
                        1e-40f,
                        6.2831855f};
  const f32 slows[] = {0.03125f, -0.25f, kNaN, 0.0f, kInf};
  // At 1e30 adjacent floats are so far apart that adding any of the finite speeds leaves the angle
  // unchanged.
  const f32 angles[] = {0.5f, kNaN, -0.0f, 1e30f};
  for (const f32 slow : slows)
    for (const f32 speed : speeds)
      for (const f32 angle : angles) {
        put(kAttrs + 0x20, slow);
        put(kItem + 0xDE4, speed);
        put(kItem + 0xDE0, angle);
        // Cleared every round, so a mark left by the previous update cannot pass for this one's.
        word(kSpinJoint + 0x14, 0);
        check(fmt::format("speed {} slow {} angle {}", speed, slow, angle), kUpdateSpin);
      }
}

TEST_P(BumperLockstep, SpinUpdateJointFlagsAndAsserts) {
  // The last two values are complements: 0xFD7DFFFF is every bit except 0x20000, 0x800000 and
  // 0x2000000, and 0xFD7DFFBF also lacks 0x40. Bit 0x20000 stays out of the whole list because it
  // leads to the assertion checked below.
  for (const u32 flags : {0x0u, 0x40u, 0x800040u, 0x800000u, 0x2000000u, 0x2800040u, 0xFD7DFFFFu, 0xFD7DFFBFu}) {
    word(kSpinJoint + 0x14, flags);
    put(kItem + 0xDE4, 0.5f);
    check(fmt::format("flags {:#x}", flags), kUpdateSpin);
  }
  word(kSpinJoint + 0x14, 0x20000);
  check_stops("quaternion", kUpdateSpin);
  // With the flag cleared, the stops that follow can come only from the missing joints.
  word(kSpinJoint + 0x14, 0);
  for (const auto& [at, what] : {std::pair{kChild + 0x10, "no second-level joint"}, std::pair{kRoot + 0x10, "no child"},
                                 std::pair{kGObj + 0x28, "no root"}}) {
    // Each link is put back before the next is cut, so every stop has a single cause.
    const u32 kept = rt::read32(bench.cpu(), at);
    word(at, 0);
    check_stops(what, kUpdateSpin);
    word(at, kept);
  }
}

TEST_P(BumperLockstep, ImpulseOverQuartersSpeedsAndClamps) {
  constexpr u32 kPoint = 0x80A70000;
  // Against the item's position (4.5, -1.5), the first four points fall in the four quarters: (5,
  // -1) is offset by (0.5, 0.5), (4, -2) by (-0.5, -0.5). Next come a tie on both axes, a tie on y
  // and a tie on x, then the NaNs, and last a point one float off on each axis.
  const std::pair<f32, f32> points[] = {{5.0f, -1.0f}, {4.0f, -2.0f},
                                        {4.0f, -1.0f}, {5.0f, -2.0f},
                                        {4.5f, -1.5f}, {5.0f, -1.5f},
                                        {4.5f, -1.0f}, {kNaN, -1.0f},
                                        {5.0f, kNaN},  {std::nextafter(4.5f, 5.0f), std::nextafter(-1.5f, -2.0f)}};
  // With an impulse of 0.25, a speed of 0.8 can reach 1.05, past the bound 0.875, while 0.125
  // stays inside it at 0.375 or changes sign at -0.125.
  const f32 speeds[] = {0.125f, 0.8f, -0.8f, kNaN, -kInf};
  const f32 impulses[] = {0.25f, kNaN, -1e30f};
  // A bound of -0.5 turns the range from minus bound to bound inside out, so the order of the two
  // clamps matters.
  const f32 largest[] = {0.875f, -0.5f, kNaN, kInf};
  for (const f32 top : largest)
    for (const auto& [x, y] : points)
      for (const f32 speed : speeds)
        for (const f32 m : impulses) {
          put(kAttrs + 0x24, top);
          // The NaN in z would spread into any sum that used it.
          write3(bench.cpu(), kPoint, bits(x), bits(y), bits(kNaN));
          put(kItem + 0xDE4, speed);
          // Written anew for every case, since f1 is volatile across calls and a run may leave
          // something else there.
          bench.cpu().regs.fpr[1] = {f64(m), f64(m)};
          check(fmt::format("point ({}, {}) speed {} impulse {} bound {}", x, y, speed, m, top), kAddImpulse,
                {kGObj, kPoint});
        }
}

TEST_P(BumperLockstep, ContactSpinFromTheObjectHit) {
  struct Move {
    f32 x, y;
  };
  // (3, -4) has length 5, which at 1.75 per unit gives 8.75. The squares of 1e20 exceed the f32
  // range and become infinite in single precision.
  const Move moves[] = {{3.0f, -4.0f}, {0.1f, -0.3f}, {kNaN, 1.0f}, {1e20f, 1e20f}, {0.0f, -0.0f}};
  for (const f32 per_move : {1.75f, -2.0f, kNaN})
    for (const u32 object : {0u, kOther, kFighter})
      for (const Move& m : moves) {
        put(kAttrs + 0x18, per_move);
        word(kItem + 0xCF4, object);
        set(is_fighter, object == kFighter ? 1 : 0);
        set(move_x, bits(m.x));
        set(move_y, bits(m.y));
        // Starting from zero keeps the spin of the previous case out of this one.
        put(kItem + 0xDE4, 0.0f);
        check(fmt::format("object {:#x} move ({}, {}) per move {}", object, m.x, m.y, per_move), kSpinFromFighter);
      }
}

TEST_P(BumperLockstep, PushOffAnotherBumper) {
  constexpr u32 kPoint = 0x80A70000;
  // 0x114 has the low byte 0x14, which is 20, so a comparison narrowed to a byte would take it for
  // the first kind.
  for (const u32 kind : {20u, 19u, 0x114u})
    for (const auto& [px, py] : {std::pair{1.0f, 2.5f}, std::pair{4.5f, -1.5f}, std::pair{kNaN, 0.0f}})
      for (const f32 vx : {0.5f, kNaN}) {
        // The point (4.5, -1.5) coincides with the item, giving a zero offset to normalize.
        write3(bench.cpu(), kPoint, bits(px), bits(py), bits(5.0f));
        // vx == vx is false only for NaN, so the NaN velocity is paired with a NaN push on the
        // next line.
        put(kItem + 0x40, vx);
        set(push_x, bits(vx == vx ? 0.6f : kNaN));
        check(fmt::format("kind {} from ({}, {}) vx {}", kind, px, py, vx), kRepel, {kGObj, kind, kPoint});
      }
}

TEST_P(BumperLockstep, ThrowAndDrop) {
  for (const u32 owner : {0u, kFighter})
    for (const u32 high : {0u, 1u, 0x100u}) {
      // A high value of 0x100 is non-zero as a word but zero in its low byte, so it shows which
      // width is tested.
      word(kItem + 0x518, owner);
      set(high_action, high);
      word(kItem + 0xDD4, 0xFFFFFFF9);
      check(fmt::format("thrown, owner {:#x} high {}", owner, high), kThrown);
      // Written again so that the drop starts from the same count, -7, as the throw.
      word(kItem + 0xDD4, 0xFFFFFFF9);
      check(fmt::format("dropped, owner {:#x} high {}", owner, high), kDropped);
    }
}

TEST_P(BumperLockstep, FlightCountDampingAndBounces) {
  // The small counts surround the end of the flight, and INT_MIN is where a decrement wraps to
  // INT_MAX. 41 is the value the fixture stores at attribute +0x00.
  for (const i32 n : {2, 1, 0, INT_MIN, INT_MIN + 1, 41}) {
    word(kItem + 0xDD4, u32(n));
    word(kItem + 0xDE8, 0);
    check(fmt::format("count {}", n), kInflightAnim);
  }
  // Large counts expose how the integer becomes a float: -16777217 has no exact f32 and rounds to
  // -16777216, while -16777215 is exact. -100000007 rounds to -100000008.
  for (const i32 n : {10, 9, 1, 0, -1, -2, 11, INT_MIN, INT_MAX, -16777217, -16777215, -100000007})
    for (const f32 vx : {2.0f, -3.3f, kNaN, kInf, -0.0f}) {
      word(kItem + 0xDD4, u32(n));
      put(kItem + 0x40, vx);
      put(kItem + 0x44, -1.1f);
      check(fmt::format("damping count {} vx {}", n, vx), kInflightPhys);
    }
  struct Factors {
    f32 wall, floor;
  };
  // The low four bits come singly and combined, and then higher bits with and without them, which
  // shows whether those are masked off.
  for (const u32 mask : {0x0u, 0x1u, 0x2u, 0x4u, 0x8u, 0xCu, 0xDu, 0xFu, 0x10u, 0x100u, 0x101u, 0xFFFFFFFFu})
    for (const Factors k : {Factors{0.625f, 0.375f}, Factors{kNaN, -1.0f}, Factors{1e20f, 1e20f}})
      for (const auto& [vx, vy] : {std::pair{2.0f, -1.1f}, std::pair{kNaN, -0.0f}}) {
        set(contacts, mask);
        put(kAttrs + 0x0C, k.wall);
        put(kAttrs + 0x10, k.floor);
        put(kItem + 0x40, vx);
        put(kItem + 0x44, vy);
        check(fmt::format("mask {:#x} factors {} {} v ({}, {})", mask, k.wall, k.floor, vx, vy), kInflightColl);
      }
}

TEST_P(BumperLockstep, SettleConvertsTheLifetime) {
  // Lifetimes beyond 2^24 round in both directions as f32: 16777217 goes down to 16777216 and
  // 33554435 up to 33554436.
  for (const u32 fixed : {0u, 1u})
    for (const i32 life : {613, -5, 16777217, INT_MAX, INT_MIN, 33554435}) {
      word(kAttrs + 0x08, u32(life));
      word(kItem + 0xDE8, fixed);
      // Both end bits of the byte are set, so clearing either one is visible.
      rt::write8(bench.cpu(), kItem + 0xDD1, 0x81);
      check(fmt::format("fixed {} life {}", fixed, life), kSettle);
    }
}

TEST_P(BumperLockstep, ActiveUpdateDampingCooldownAndLifetime) {
  // The f32 nearest 0.01, spelled by its bits so that the cases fall exactly on it and one float
  // below.
  const f32 hundredth = std::bit_cast<f32>(0x3C23D70Au);
  for (const f32 v :
       {1.0f, hundredth, std::nextafter(hundredth, 0.0f), -hundredth, -0.005f, -0.0f, kNaN, -kInf, 1e-30f, -3.3f}) {
    // x and y get opposite signs, so each value is tried with both signs in a single run.
    put(kItem + 0x40, v);
    put(kItem + 0x44, -v);
    word(kItem + 0xDE8, 1);
    check(fmt::format("velocity {}", v), kUpdateActive);
  }
  // Covers the step from 1 to 0, a cooldown already at 0, and values that are negative when read
  // as signed.
  for (const u32 cooldown : {1u, 2u, 0u, 0xFFFFFFFFu, 0x80000000u}) {
    word(kItem + 0xDDC, cooldown);
    check(fmt::format("cooldown {:#x}", cooldown), kUpdateActive);
  }
  struct Life {
    f32 timer;
    u32 threshold;
  };
  // Timer 38 is one tick above the threshold 37. With timer 1e9, the threshold 0x80000000 is
  // larger as unsigned (2147483648) but negative as signed, so the two readings disagree;
  // 0x7FFFFFFF gives the same answer either way.
  for (const u32 fixed : {0u, 1u})
    for (const Life k : {Life{100.0f, 37}, Life{38.0f, 37}, Life{20.0f, 37}, Life{1.0f, 37}, Life{0.5f, 37},
                         Life{kNaN, 37}, Life{1e9f, 0x80000000u}, Life{1e9f, 0x7FFFFFFF}, Life{5.0f, 0}}) {
      word(kItem + 0xDE8, fixed);
      // Zeroed so that the last cooldown of the loop above does not run on into these cases.
      word(kItem + 0xDDC, 0);
      put(kItem + 0xD44, k.timer);
      word(kCommon + 0x34, k.threshold);
      check(fmt::format("fixed {} timer {} threshold {:#x}", fixed, k.timer, k.threshold), kUpdateActive);
    }
}

TEST_P(BumperLockstep, StillAndSpinningSwitch) {
  // Both zeros compare equal to zero, NaN does not, and 1e-45 is the smallest denormal, which
  // counts as zero only if denormals are flushed.
  for (const u32 anim : {kActiveAnim, kSpinningAnim})
    for (const f32 speed : {0.5f, -0.0f, 0.0f, kNaN, 1e-45f}) {
      put(kItem + 0xDE4, speed);
      put(kItem + 0xD44, 1.0f);
      word(kItem + 0xDE8, 0);
      check(fmt::format("anim {:#x} speed {}", anim, speed), anim);
    }
}

TEST_P(BumperLockstep, StageAnchoring) {
  for (const u32 fixed : {0u, 1u, 0x100u})
    for (const u32 anchor : {0u, kStageJoint}) {
      word(kItem + 0xDE8, fixed);
      word(kItem + 0xDEC, anchor);
      // The collision check follows with no inputs rewritten in between.
      check(fmt::format("fixed {:#x} anchor {:#x}", fixed, anchor), kSpinningPhys);
      check(fmt::format("fixed {:#x} coll", fixed), kSpinningColl);
    }
}

TEST_P(BumperLockstep, ContactReactionsBeforeSettling) {
  for (const u32 reaction : {kDmgDealt, kClanked, kHitShield, kDmgReceived})
    for (const i32 flight : {6, 5, -1, INT_MIN})
      for (const auto& [vx, vy] : {std::pair{2.0f, 1.0f}, std::pair{kNaN, -kNaN}, std::pair{-0.0f, 1.3f}}) {
        // The word at +0xDD8 separates this test from the next: 0 here, 1 there.
        word(kItem + 0xDD8, 0);
        word(kItem + 0xDD4, u32(flight));
        put(kItem + 0x40, vx);
        // Negating kNaN flips only its sign bit, so the second velocity pair carries NaNs of both
        // signs.
        put(kItem + 0x44, vy);
        check(fmt::format("reaction {:#x} flight {} v ({}, {})", reaction, flight, vx, vy), reaction);
      }
}

TEST_P(BumperLockstep, ContactReactionsAfterSettling) {
  for (const u32 reaction : {kDmgDealt, kClanked, kHitShield, kDmgReceived})
    for (const u32 object : {0u, kOther, kFighter})
      for (const u32 fixed : {0u, 1u})
        for (const u32 kind : {20u, 19u}) {
          word(kItem + 0xDD8, 1);
          word(kItem + 0xDE8, fixed);
          word(kItem + 0xCF4, object);
          word(kItem + 0xCEC, object);
          word(kItem + 0xC38, kind);
          // 39 - kind turns 20 into 19 and 19 into 20. Exactly one of the two fields holds 20 in
          // each case, so reading the wrong one reverses the outcome.
          word(kItem + 0xCB4, 39 - kind);
          set(is_fighter, object == kFighter ? 1 : 0);
          // Spin and velocity are restored every round because a reaction may change them.
          put(kItem + 0xDE4, 0.25f);
          put(kItem + 0x40, 0.5f);
          put(kItem + 0x44, 0.25f);
          check(fmt::format("reaction {:#x} object {:#x} fixed {} kind {}", reaction, object, fixed, kind), reaction);
        }
}

TEST_P(BumperLockstep, StageSpawnAndSpawned) {
  // A null joint is the spawn's only argument here.
  check("no joint", kSpawn, {0});
  // 0 stands for a creation that fails; kNewGObj leads to an item prepared by the fixture.
  for (const u32 made : {0u, kNewGObj}) {
    set(created, made);
    word(kNewItem + 0xDE8, 0);
    check(fmt::format("created {:#x}", made), kSpawn, {kStageJoint});
  }
  // Fills the seven words from +0xDD4 to +0xDEC with ones, so a word the function sets to zero
  // stands apart from one it leaves alone.
  for (u32 off = 0xDD4; off <= 0xDEC; off += 4) word(kItem + off, 0xFFFFFFFF);
  check("spawned", kSpawned);
}

// Runs every test above once in each floating-point mode.
INSTANTIATE_TEST_SUITE_P(Modes, BumperLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_bumper_lockstep_test
}  // namespace korv::game::item_bumper_lockstep_test
