// The grab holder's block-form and floating-point ports in lockstep against
// guest code written from their steps, in both floating-point modes: the
// grab animation's chain stopping at each step, the pull's start frame
// through the conversions' stack slots, the hold-distance check at
// and past its limits (NaN included) and its draw back, the throw chosen by
// the sticks and the victim's state and rate, the throw's collision blocks
// on each of their four roads, and the release of a thrown fighter (roles,
// credit, the placing of a bound fighter and the joints' dirty marking).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "ft_damage_call_log.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

// Has to stay at global scope: declared inside the namespaces below, it would name a different
// function and fail to link.
const korv::testing::GuestCode& guest_code_ft_grab_holder_lockstep();

namespace korv::game::ft_grab_holder_lockstep_test {
namespace {

constexpr u32 kCatchAnim = 0x800D8CC8, kPullEntry = 0x800D9CE8, kHoldCheck = 0x800DA054, kThrowCheck = 0x800DD1E4,
              kThrowChoice = 0x800DD4B0, kThrowEntry = 0x800DD398, kThrowColl = 0x800DD990, kRelease = 0x800DDDE4;
constexpr u32 kLog = testing::kDamageCallLog, kAnswer = 0x80980000;
// The guest objects sit at least 0x1000 bytes apart, more than the largest field offset written
// here, so no setup write lands in a neighbour.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000, kPartnerGObj = 0x80A40000,
              kPartner = 0x80A50000, kParts = 0x80A60000;
constexpr u32 kHolderJoint = 0x80A70000, kHeldJoint = 0x80A71000;
constexpr u32 kTetherStep = 0x800D8EC8, kGrappleStep = 0x800D9558, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC,
              kJointPosition = 0x8000B1CC, kBoneIndex = 0x8007500C, kLetGo = 0x800DA698, kFrozenLanding = 0x80083C00,
              kEarlyLanding = 0x80083CE4, kLandedStep = 0x80083B68, kGroundStep = 0x800841B8, kSetAnimRate = 0x8006F190,
              kAnimStep = 0x8006EBA4, kTetherPull = 0x802A7840, kGrapplePull = 0x802BAA94, kChangeState = 0x800693AC,
              kCStickX = 0x800DF7F4, kHeldUp = 0x800DF844, kHeldDown = 0x800DF878;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs the call; answers r3 from the answer slot of its target.
template <u32 Target, u32 Ints, u32 Slot, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  // The arguments are logged before r3 is overwritten, since r3 is also the first argument.
  testing::log_damage_call(c, Target, Ints, Floats);
  // Slot n is the word at byte 4n of the answer area. Slot 3 is shared by the callees registered
  // without a result, and no test sets it.
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * Slot);
}

// The joint's world position from the answer slots: the holder's, else the held fighter's.
void joint_position(rt::Cpu& c) {
  testing::log_damage_call(c, kJointPosition, 3, 0);
  // Any joint other than the holder's gets the held fighter's position, so a wrong pointer shows
  // in the logged arguments and not as a failed lookup.
  const u32 from = kAnswer + (c.regs.gpr[3] == kHolderJoint ? 0x20 : 0x30);
  // r5 is the caller's output pointer. The words are copied as raw bits, so a NaN coordinate
  // arrives with its exact pattern.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, from + 4 * i));
}

// A float result from its answer slot.
template <u32 Target, u32 Ints, u32 Slot>
void float_stand_in(rt::Cpu& c) {
  testing::log_damage_call(c, Target, Ints, 3);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kAnswer + 4 * Slot)));
  // Both halves of the paired register get the value, as a single-precision load leaves them on
  // this CPU.
  c.regs.fpr[1] = {v, v};
}

// The callees of the release that read what they are handed: the credited
// value behind r4, and the knockback routine's fourth float.
constexpr u32 kSeen = kAnswer + 0x80;
// The log would hold just the pointer in r4, which says nothing of the value behind it. Copying
// that value to kSeen puts it in guest memory. r3 is left as it came in, so the first argument is
// also the result.
void credit_stand_in(rt::Cpu& c) {
  testing::log_damage_call(c, 0x80076640, 2, 0);
  rt::write32(c, kSeen, rt::read32(c, c.regs.gpr[4]));
}
void knockback_stand_in(rt::Cpu& c) {
  float_stand_in<0x80079AB0, 3, 12>(c);
  rt::write32(c, kSeen + 4, std::bit_cast<u32>(f32(c.regs.fpr[4].ps0)));
}

struct GrabHolderLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GrabHolderLockstep() {
    // Set before anything is loaded or run, and again for every test, since the mode is not a
    // member of the bench and would otherwise carry over from the previous parameter.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_grab_holder_lockstep());
    for (const char* unit : {"vantor/ft/kinds/ftCommon/ftCo_Catch", "vantor/ft/kinds/ftCommon/ftCo_CatchPull",
                             "vantor/ft/kinds/ftCommon/ftCo_Throw"})
      bench.register_unit(unit);
    using namespace rt::return_kind;
    bench.register_port(kTetherStep, stand_in<kTetherStep, 1, 0>, r3);
    bench.register_port(kGrappleStep, stand_in<kGrappleStep, 1, 1>, r3);
    bench.register_port(kFramesLeft, stand_in<kFramesLeft, 1, 2>, r3);
    bench.register_port(kWait, stand_in<kWait, 1, 3>, none);
    bench.register_port(kBoneIndex, stand_in<kBoneIndex, 2, 4>, r3);
    bench.register_port(kJointPosition, joint_position, none);
    bench.register_port(kLetGo, stand_in<kLetGo, 2, 3>, none);
    bench.register_port(kFrozenLanding, stand_in<kFrozenLanding, 3, 3>, none);
    bench.register_port(kEarlyLanding, stand_in<kEarlyLanding, 3, 3>, none);
    bench.register_port(kLandedStep, stand_in<kLandedStep, 3, 3>, none);
    bench.register_port(kGroundStep, stand_in<kGroundStep, 3, 3>, none);
    bench.register_port(kSetAnimRate, stand_in<kSetAnimRate, 1, 3, 1>, none);
    bench.register_port(kAnimStep, stand_in<kAnimStep, 1, 3>, none);
    bench.register_port(kTetherPull, stand_in<kTetherPull, 1, 3>, none);
    bench.register_port(kGrapplePull, stand_in<kGrapplePull, 1, 3>, none);
    bench.register_port(kChangeState, state_change_lockstep::changes_fighter_state<stand_in<kChangeState, 4, 3, 3>>,
                        none);
    bench.register_port(kCStickX, stand_in<kCStickX, 1, 5>, r3);
    bench.register_port(kHeldUp, stand_in<kHeldUp, 1, 6>, r3);
    bench.register_port(kHeldDown, stand_in<kHeldDown, 1, 7>, r3);
    // With the entry replaced, the throw choice stops at this call, and the three integers and one
    // float it passes go to the log.
    bench.register_port(kThrowEntry, stand_in<kThrowEntry, 3, 3, 1>, none);
    rt::Cpu& c = cpu();
    rt::write32(c, 0x804D6554, kCommonData);
    // The constants the guest code loads relative to its small-data base, here 0x804DF9E0. The
    // offsets have to match those in the guest code, or it would compute with whatever lies there.
    rt::write32(c, 0x804DF9E0 - 0x7000, bits(0.0f));
    rt::write32(c, 0x804DF9E0 - 0x6FFC, bits(1.0f));
    // This is the double 2^52, used to turn an unsigned word into a float: the word goes into the
    // low half of the same pattern and 2^52 is subtracted. For 5, 0x4330000000000005 less 2^52
    // leaves 5.0.
    rt::write64(c, 0x804DF9E0 - 0x6FF8, 0x4330000000000000);
    // An object reaches its fighter through 0x2C, and the holder reaches the victim's object
    // through 0x1A58, so a port has to follow both links to get to the partner.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kPartnerGObj + 0x2C, kPartner);
    rt::write32(c, kFighter + 0x1A58, kPartnerGObj);
    rt::write32(c, kFighter + 0x2358, kHolderJoint);
    rt::write32(c, kPartner + 0x5E8, kParts);
    // Part entries are 16 bytes long. This index and the 5 answered by the bone lookup below have
    // to agree, or the held joint would not be found.
    rt::write32(c, kParts + 16 * 5, kHeldJoint);
    rt::write32(c, kAnswer + 16, 5);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

TEST_P(GrabHolderLockstep, GrabAnimationChain) {
  // Slots 0, 1 and 2 answer the tether step, the grapple step and the frames left. With acting 0
  // to 2 one of them answers nonzero, and with 3 none does, which takes the chain to its end.
  for (u32 acting = 0; acting <= 3; ++acting) {
    SCOPED_TRACE(fmt::format("step {} acts", acting));
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    for (u32 i = 0; i < 3; ++i) rt::write32(c, kAnswer + 4 * i, i == acting ? 0xFFFFFFFF : 0);
    // r31 has to survive a call under the PowerPC calling convention, so a known value makes its
    // saved copy and its restoring checkable.
    c.regs.gpr[31] = 0x5A5A5A5A;
    testing::expect_clean_check(bench, checked, "", kCatchAnim, {kGObj});
  }
}

TEST_P(GrabHolderLockstep, PullEntry) {
  constexpr u32 kAttrs = 0x80A80000, kKindData = 0x80A81000, kBones = 0x80A82000, kItemGObj = 0x80A83000,
                kItem = 0x80A84000;
  rt::Cpu& c = cpu();
  rt::write32(c, kFighter + 0x2D4, kAttrs);
  // These two floats are the ends of the start window that the rows below probe at 9.99, 10.0,
  // 13.99 and 14.0.
  rt::write32(c, kAttrs + 0x124, bits(10.0f));
  rt::write32(c, kAttrs + 0x128, bits(14.0f));
  rt::write32(c, kAttrs + 0x12C, 0x05C8FF07);
  rt::write32(c, kFighter + 0x10C, kKindData);
  rt::write32(c, kKindData + 8, kBones);
  // Bone 3 leads to part entry 3, at 16 * 3 = 48, where the joint is stored below. The two have to
  // change together.
  rt::write8(c, kBones + 0x11, 3);
  rt::write32(c, kFighter + 0x5E8, kParts);
  rt::write32(c, kParts + 48, 0x80A85000);
  rt::write32(c, kItemGObj + 0x2C, kItem);
  rt::write32(c, kItem + 0xDE0, 0x80A86000);
  rt::write32(c, kFighter + 0x2238, kItemGObj);
  rt::write32(c, kFighter + 0x223C, kItemGObj);
  struct Case {
    u32 kind, state;
    f32 frame;
  };
  // The row 14, 212, 12.5 is repeated with state 214 and then with kind 2, so each of those two
  // conditions is seen to fail alone while the frame stays inside the window.
  const Case cases[] = {{14, 212, 12.5f}, {14, 212, 10.0f}, {14, 212, 13.99f}, {14, 212, 14.0f},
                        {14, 212, 9.99f}, {14, 212, kNaN},  {14, 214, 12.5f},  {2, 212, 12.5f},
                        {6, 214, 3.0f},   {20, 212, 3.0f},  {13, 212, 3.0f},   {14, 212, 11.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("kind {} state {} frame {}", k.kind, k.state, k.frame));
    rt::write32(c, kLog, 0);
    rt::write32(c, kFighter + 0x4, k.kind);
    rt::write32(c, kFighter + 0x10, k.state);
    rt::write32(c, kFighter + 0x894, bits(k.frame));
    // Refilled for every row, as the previous pull entry may have changed them. 0xA5 mixes set and
    // clear bits, so a bit write that spills over to its neighbours shows.
    rt::write32(c, kFighter + 0x2210, 0xFFFFFFFF);
    rt::write8(c, kFighter + 0x221B, 0xA5);
    testing::expect_clean_check(bench, checked, "", kPullEntry, {kGObj});
  }
}

TEST_P(GrabHolderLockstep, HoldDistanceCheck) {
  struct Case {
    f32 ax, ay, bx, by, offset, facing, reach_x, reach_y, limit, ground_vel;
    u8 bound;
  };
  // The horizontal rows measure 5.0 - 1.0 = 4.0 against a reach of 4.0. The vertical ones include
  // the offset: 6.0 - 2.0 - 1.0 = 3.0 against 3.0, and -0.1 - 2.0 - 1.0 = -3.1 just past it below.
  // Behind the holder, 0.3 is 0.7 away and inside the limit of 2.5, while -4.0 is 5.0 away and
  // clamped. The bound row is 0.9 behind with a limit of 0.3, so it would move if the bit were
  // ignored.
  const Case cases[] = {
      {1.0f, 2.0f, 5.0f, 3.0f, -1.0f, 1.0f, 4.0f, 3.0f, 2.5f, 7.0f, 0},   // exactly at the horizontal limit
      {1.0f, 2.0f, 5.1f, 3.0f, -1.0f, 1.0f, 4.0f, 3.0f, 2.5f, 7.0f, 0},   // past it
      {1.0f, 2.0f, 1.5f, 6.0f, -1.0f, 1.0f, 4.0f, 3.0f, 2.5f, 7.0f, 0},   // exactly at the vertical one
      {1.0f, 2.0f, 1.5f, -0.1f, -1.0f, 1.0f, 4.0f, 3.0f, 2.5f, 7.0f, 0},  // past it below
      {1.0f, 2.0f, 0.3f, 2.0f, 1.0f, 1.0f, 4.0f, 3.0f, 2.5f, 7.0f, 0},    // behind, within the limit
      {1.0f, 2.0f, -4.0f, 2.0f, 1.0f, 1.0f, 4.0f, 3.0f, 2.5f, 7.0f, 0},   // behind, clamped
      {1.0f, 2.0f, 4.0f, 2.0f, 1.0f, -1.0f, 4.0f, 3.0f, 2.5f, 7.0f, 0},   // behind a holder facing left
      {1.0f, 2.0f, 0.1f, 2.0f, 1.0f, 1.0f, 4.0f, 3.0f, 0.3f, 7.0f, 1},    // bound: nothing measured
      {1.0f, 2.0f, kNaN, 2.0f, 1.0f, 1.0f, 4.0f, 3.0f, 2.5f, 7.0f, 0},    // NaN passes every test
      {1.0f, 2.0f, 0.7f, kNaN, 0.0f, 1.0f, 4.0f, 3.0f, 2.5f, 7.0f, 0},
      {1.0f, 2.0f, 0.7f, 2.0f, 0.0f, 1.0f, 4.0f, 3.0f, kNaN, 7.0f, 0},
      {1.0e30f, 2.0f, -1.0e30f, 2.0f, 0.0f, 1.0f, 4.0f, 3.0f, 2.5f, 7.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("A ({}, {}) B ({}, {}) facing {} limit {}", k.ax, k.ay, k.bx, k.by, k.facing, k.limit));
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kAnswer + 0x20, bits(k.ax));
    rt::write32(c, kAnswer + 0x24, bits(k.ay));
    rt::write32(c, kAnswer + 0x30, bits(k.bx));
    rt::write32(c, kAnswer + 0x34, bits(k.by));
    rt::write32(c, kFighter + 0x2170, bits(k.offset));
    rt::write32(c, kFighter + 0x2C, bits(k.facing));
    rt::write32(c, kCommonData + 0x34C, bits(k.reach_x));
    rt::write32(c, kCommonData + 0x350, bits(k.reach_y));
    rt::write32(c, kFighter + 0x118, bits(k.limit));
    rt::write32(c, kFighter + 0xEC, bits(k.ground_vel));
    rt::write8(c, kPartner + 0x2226, k.bound != 0 ? 0x20 : 0x00);
    testing::expect_clean_check(bench, checked, "", kHoldCheck, {kGObj});
  }
}

TEST_P(GrabHolderLockstep, ThrowInputCheck) {
  bench.register_port(kThrowChoice, stand_in<kThrowChoice, 2, 3>, rt::return_kind::none);
  struct Case {
    f32 x_prev, x, y_prev, y, cstick_x, facing;
    u32 cstick, up, down, state;
  };
  // A push counts when the stick crosses its threshold in this frame: 0.49 to 0.5 crosses, while
  // 0.5 to 0.9 was already there. Facing 0.0 and NaN belong to neither side. The rows from 0.6 to
  // 0.9 and from -0.6 to -0.9 make no new push, so there the held-up and held-down answers count.
  // The last two rows repeat earlier pushes in states 219 and 221 in place of 216.
  const Case cases[] = {
      {0.0f, 0.5f, 0, 0, 0, 1.0f, 0, 0, 0, 216},   {0.49f, 0.5f, 0, 0, 0, -1.0f, 0, 0, 0, 216},
      {0.5f, 0.9f, 0, 0, 0, 1.0f, 0, 0, 0, 216},   {-0.4f, -0.5f, 0, 0, 0, 1.0f, 0, 0, 0, 216},
      {-0.5f, -0.9f, 0, 0, 0, 1.0f, 0, 0, 0, 216}, {0.0f, 0.5f, 0, 0, 0, 0.0f, 0, 0, 0, 216},
      {0.0f, 0.5f, 0, 0, 0, kNaN, 0, 0, 0, 216},   {kNaN, 0.9f, 0, 0, 0.3f, 1.0f, 1, 0, 0, 216},
      {0, 0, 0, 0, -0.3f, 1.0f, 1, 0, 0, 216},     {0, 0, 0.0f, 0.6f, 0, 1.0f, 0, 0, 0, 216},
      {0, 0, 0.6f, 0.9f, 0, 1.0f, 0, 1, 0, 216},   {0, 0, 0.0f, -0.6f, 0, 1.0f, 0, 0, 0, 216},
      {0, 0, -0.6f, -0.9f, 0, 1.0f, 0, 0, 1, 216}, {0, 0, kNaN, kNaN, 0, 1.0f, 0, 0, 0, 216},
      {0, 0, 0, 0, 0, 1.0f, 0, 0, 0, 216},         {0.0f, 0.5f, 0, 0, 0, 1.0f, 0, 0, 0, 219},
      {0, 0, 0.0f, 0.6f, 0, 1.0f, 0, 0, 0, 221},
  };
  rt::Cpu& c = cpu();
  // One horizontal threshold serves both directions, while up and down have their own, with the
  // sign stored in the second.
  rt::write32(c, kCommonData + 0x98, bits(0.5f));
  rt::write32(c, kCommonData + 0xAC, bits(0.6f));
  rt::write32(c, kCommonData + 0xB0, bits(-0.6f));
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("x {} -> {}, y {} -> {}, facing {}", k.x_prev, k.x, k.y_prev, k.y, k.facing));
    rt::write32(c, kLog, 0);
    rt::write32(c, kFighter + 0x628, bits(k.x_prev));
    rt::write32(c, kFighter + 0x620, bits(k.x));
    rt::write32(c, kFighter + 0x62C, bits(k.y_prev));
    rt::write32(c, kFighter + 0x624, bits(k.y));
    rt::write32(c, kFighter + 0x638, bits(k.cstick_x));
    rt::write32(c, kFighter + 0x2C, bits(k.facing));
    rt::write32(c, kAnswer + 4 * 5, k.cstick);
    rt::write32(c, kAnswer + 4 * 6, k.up);
    rt::write32(c, kAnswer + 4 * 7, k.down);
    rt::write32(c, kFighter + 0x10, k.state);
    testing::expect_clean_check(bench, checked, "", kThrowCheck, {kGObj});
  }
}

TEST_P(GrabHolderLockstep, VictimStateAndRate) {
  constexpr u32 kThrowerData = 0x80A90000, kVictimData = 0x80A91000, kThrowerAttrs = 0x80A92000,
                kVictimAttrs = 0x80A93000;
  rt::Cpu& c = cpu();
  // Attributes are reached in two steps, through the fighter's data block and its first word.
  // Thrower and victim have separate blocks, so reading the weight or the rate bits from the wrong
  // fighter changes the result.
  rt::write32(c, kFighter + 0x10C, kThrowerData);
  rt::write32(c, kThrowerData, kThrowerAttrs);
  rt::write32(c, kPartner + 0x10C, kVictimData);
  rt::write32(c, kVictimData, kVictimAttrs);
  rt::write32(c, kCommonData + 0x37C, bits(0.7f));
  struct Case {
    u32 id, thrower, victim;
    u8 full_rate;
    f32 weight;
  };
  // Throw 222 comes with several kind pairs and rate bits, so the choice is seen to depend on more
  // than the throw. The weights 0.0, -2.0 and NaN take the rate arithmetic outside its ordinary
  // range, where the two modes are most likely to part.
  const Case cases[] = {{219, 2, 2, 0x01, 1.3f},  {220, 2, 2, 0x01, 1.3f},   {221, 2, 2, 0x0B, 1.3f},
                        {222, 5, 19, 0x07, 0.9f}, {222, 31, 9, 0x00, 0.0f},  {222, 5, 10, 0x00, kNaN},
                        {222, 2, 19, 0x08, 1.1f}, {222, 31, 19, 0x00, -2.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(
        fmt::format("throw {} kinds {} {} bits {:#x} weight {}", k.id, k.thrower, k.victim, k.full_rate, k.weight));
    rt::write32(c, kLog, 0);
    rt::write8(c, kThrowerAttrs + 0x180, k.full_rate);
    rt::write32(c, kVictimAttrs + 0x88, bits(k.weight));
    rt::write32(c, kFighter + 0x4, k.thrower);
    rt::write32(c, kPartner + 0x4, k.victim);
    testing::expect_clean_check(bench, checked, "", kThrowChoice, {kGObj, k.id});
  }
}

TEST_P(GrabHolderLockstep, ThrowCollisionBlocks) {
  struct Case {
    u32 air, frozen, landed;
  };
  // In the air the frozen flag, the landed flag or neither picks the road. The row {0, 1, 1} sets
  // both flags on the ground, so a port that looks at them before the air state is caught, and air
  // state 2 parts a test for 1 from a test for nonzero.
  for (const Case& k : {Case{1, 1, 0}, Case{1, 0, 1}, Case{1, 0, 0}, Case{0, 1, 1}, Case{2, 0, 0}}) {
    SCOPED_TRACE(fmt::format("air {} frozen {} landed {}", k.air, k.frozen, k.landed));
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kFighter + 0xE0, k.air);
    rt::write32(c, kFighter + 0x2344, k.frozen);
    rt::write32(c, kFighter + 0x2348, k.landed);
    // The callees log three integers, r5 among them, so it gets a known value in place of whatever
    // the previous run left there.
    c.regs.gpr[5] = 0x13572468;
    testing::expect_clean_check(bench, checked, "", kThrowColl, {kGObj});
  }
}

TEST_P(GrabHolderLockstep, ReleaseOfAThrownFighter) {
  using namespace rt::return_kind;
  bench.register_port(0x8007891C, stand_in<0x8007891C, 2, 3, 1>, none);
  bench.register_port(0x8007B62C, stand_in<0x8007B62C, 2, 3>, none);
  bench.register_port(0x8007B868, stand_in<0x8007B868, 1, 8>, r3);
  bench.register_port(0x80076640, credit_stand_in, r3);
  bench.register_port(0x800339E0, float_stand_in<0x800339E0, 1, 9>, f1);
  bench.register_port(0x800338F4, float_stand_in<0x800338F4, 1, 10>, f1);
  bench.register_port(0x8016B248, float_stand_in<0x8016B248, 0, 11>, f1);
  bench.register_port(0x80079AB0, knockback_stand_in, f1);
  bench.register_port(0x80078710, stand_in<0x80078710, 3, 3>, none);
  bench.register_port(0x8007EE0C, stand_in<0x8007EE0C, 2, 3>, none);
  for (const u32 one_word : {0x8008D930u, 0x8007D5D4u, 0x8000C390u, 0x80043670u, 0x8007D5BCu, 0x800471F8u, 0x803732E8u})
    bench.register_port(one_word, stand_in<0, 1, 3>, none);
  rt::Cpu& c = cpu();
  constexpr u32 kRoot = 0x80A72000;
  rt::write32(c, kFighter + 0x5E8, kParts);
  // The first word of a fighter points back to its object, so the release can go from either one
  // to the other.
  rt::write32(c, kFighter, kGObj);
  rt::write32(c, kPartner, kPartnerGObj);
  // Both objects share one root joint, so its flags are set once per row for the two of them.
  rt::write32(c, kGObj + 0x28, kRoot);
  rt::write32(c, kPartnerGObj + 0x28, kRoot);
  rt::write32(c, kCommonData + 0x10C, bits(0.35f));
  rt::write32(c, 0x804DF9E0 - 0x6FF0, bits(0.5f));
  rt::write32(c, kAnswer + 4 * 9, bits(0.9f));
  rt::write32(c, kAnswer + 4 * 10, bits(1.1f));
  rt::write32(c, kAnswer + 4 * 11, bits(1.3f));
  rt::write32(c, kAnswer + 4 * 12, bits(77.0f));
  rt::write32(c, kAnswer + 0x30, bits(10.25f));
  rt::write32(c, kAnswer + 0x34, bits(-20.5f));
  rt::write32(c, kAnswer + 0x38, bits(3.0f));
  struct Case {
    u8 variant, bound;
    u32 offsets, hurt, no_credit, joint_flags;
    f32 damage, facing, offset_y, offset_z;
  };
  // The damages probe a conversion to an integer: 7.9 and -0.5 lose their fractions, 3.0e9 and
  // -3.0e9 lie outside a signed word, which ends at 2147483647, and NaN has no integer value. The
  // joint flags 0x00800000 and 0x40 come singly and together, as the dirty marking depends on the
  // flags already there.
  const Case cases[] = {
      {0, 0, 1, 0, 0, 0, 7.9f, 1.0f, 1.5f, 0.25f},           {0, 1, 1, 1, 0, 0, 7.9f, -1.0f, 1.5f, 0.25f},
      {1, 1, 1, 0, 1, 0x00800000, -0.5f, 1.0f, 1.5f, 0.25f}, {1, 1, 0, 0, 0, 0x02000000, 3.0e9f, -1.0f, 1.5f, 0.25f},
      {0, 1, 0, 1, 1, 0x40, kNaN, 1.0f, 1.5f, 0.25f},        {0, 1, 1, 0, 0, 0x00800040, 12.0f, 1.0f, kNaN, -3.0f},
      {1, 0, 0, 0, 1, 0, -3.0e9f, -1.0f, 1.5f, 0.25f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("variant {} bound {} offsets {} damage {} flags {:#x}", k.variant, k.bound, k.offsets,
                             k.damage, k.joint_flags));
    rt::write32(c, kLog, 0);
    rt::write32(c, kAnswer + 4 * 8, k.no_credit);
    for (const u32 fp : {kFighter, kPartner}) {
      // The two values differ in bit 0 alone, and those of the next line in bit 0x20 alone. The
      // other bits stay set, so a test of the wrong bit gives the same answer in all rows and
      // parts from the guest code.
      rt::write8(c, fp + 0x221B, k.variant != 0 ? 0xFF : 0xFE);
      rt::write8(c, fp + 0x2226, k.bound != 0 ? 0xFF : 0xDF);
      rt::write32(c, fp + 0x1988, k.hurt);
      rt::write32(c, fp + 0x2C, bits(k.facing));
      rt::write32(c, fp + 0x38, bits(1.75f));
      rt::write32(c, fp + 0x1A74, bits(k.offset_y));
      rt::write32(c, fp + 0x1A78, bits(k.offset_z));
      rt::write32(c, fp + 0x798, bits(4.0f));
      rt::write32(c, fp + 0x7A0, bits(7.0f));
      for (u32 i = 0; i < 3; ++i) {
        // The holder stands at 100, 101, 102 and the victim at 150, 151, 152, so a swapped fighter
        // or axis shows in the placed position.
        rt::write32(c, fp + 0xB0 + 4 * i, bits(100.0f + f32(i) + (fp == kPartner ? 50.0f : 0.0f)));
        rt::write32(c, fp + 0x2174 + 4 * i, bits(-1.0f - f32(i)));
      }
      // The fighters point at each other through both fields. The links are set again for every
      // row, because a release may have changed them.
      rt::write32(c, fp + 0x1A58, fp == kFighter ? kPartnerGObj : kGObj);
      rt::write32(c, fp + 0x1A5C, fp == kFighter ? kPartnerGObj : kGObj);
    }
    // The damage values are given to the holder alone, so reading them from the victim gives
    // something else.
    rt::write32(c, kFighter + 0xE00, bits(k.damage));
    rt::write32(c, kFighter + 0xDFC, 12);
    rt::write32(c, kFighter + 0xE14, 361);
    rt::write32(c, kFighter + 0xE24, 0x1F);
    // Different numbers for the two fighters, so giving the credit to the wrong one is visible.
    rt::write8(c, kFighter + 0xC, 2);
    rt::write8(c, kPartner + 0xC, 3);
    // The held joint and the shared root get the same flags, so a row tests the same marking
    // condition on both.
    rt::write32(c, kHeldJoint + 0x14, k.joint_flags);
    rt::write32(c, kRoot + 0x14, k.joint_flags);
    testing::expect_clean_check(bench, checked, "", kRelease, {kGObj, kPartnerGObj, k.offsets});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, GrabHolderLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_grab_holder_lockstep_test
