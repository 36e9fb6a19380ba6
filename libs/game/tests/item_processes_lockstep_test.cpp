// Item per-frame processes in lockstep against guest code written from their
// steps (the block-dispatched ones laid out on the guest's block addresses),
// in both floating-point modes: the hit-pause countdown and its freeze
// reasons, the animation step with the spawn and lifetime countdowns, the
// collision callback and root translation, the effect queue with the first
// hook and the camera box, the hit hook, the detection pair and the four
// collision steps. Callbacks answer from guest memory; every stand-in logs its
// arguments and LR there, so a skipped call, a wrong argument or a wrong
// return address shows.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_processes();

namespace korv::game::item_processes_lockstep_test {
namespace {

constexpr u32 kP0 = 0x802693E4, kP1 = 0x80269528, kP5 = 0x80269978, kP9 = 0x80269A9C, kP11 = 0x80269B60,
              kP12 = 0x80269BE4, kP13 = 0x80269C5C;
constexpr u32 kLog = 0x80900000;     // count, then target, r3, r4, LR per call
constexpr u32 kAnswer = 0x80920000;  // r3 of callback n at kAnswer + 4n; f1 of the frame query at +0x40
constexpr u32 kGObj = 0x80A10000, kItem = 0x80A20000, kJoint = 0x80A30000, kCommon = 0x80A40000,
              kBox = 0x80A50000;
constexpr u32 kCallback = 0x80C00000;  // callback n at kCallback + 0x100n

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// r4 only for the callees that take it: other registers are whatever the
// code before the call left.
void log_call(rt::Cpu& c, u32 target, bool r4 = false) {
  testing::log_guest_call(c, kLog, target, r4 ? 2 : 1);
}
// A host function receives only the Cpu, so the address it has to log is built in as a template
// argument. Two of the targets also log r4.
template <u32 Target>
void logged(rt::Cpu& c) {
  log_call(c, Target, Target == 0x80067624 || Target == 0x80388220);
}
// Logs the aligned address of callback n and answers the word the test put at kAnswer + 4n. Only
// callback 2, reached through the item's hook at +0xD38, logs r4 as well.
template <u32 N>
void callback(rt::Cpu& c) {
  log_call(c, kCallback + 0x100 * N, N == 2);
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * N);
}
// Both halves of f1 get the full double, unrounded, so the rounding to single is left to the code
// under test.
void current_frame(rt::Cpu& c) {
  log_call(c, 0x8000BDB4);
  c.regs.fpr[1].ps0 = std::bit_cast<f64>(rt::read64(c, kAnswer + 0x40));
  c.regs.fpr[1].ps1 = c.regs.fpr[1].ps0;
}

struct ItemProcessLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemProcessLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_processes());
    bench.register_unit("vantor/it/item");
    // This list and fns below are paired by index and must keep the same order: the port is
    // registered at logged_at[i], but the log shows the template argument of fns[i]. A new callee
    // goes into both at the same place, since the loop takes its length from this list alone.
    const u32 logged_at[] = {0x80388220, 0x803732E8, 0x80067624, 0x80370928, 0x802799E4, 0x80279BE0,
                             0x80279BBC, 0x8026A0A0, 0x8026A0FC, 0x8026A1E8, 0x8026A8EC, 0x802756E0,
                             0x802728C8, 0x802721B8, 0x80272298, 0x8027574C, 0x8026C368, 0x80271A58,
                             0x80272280, 0x802722B0, 0x8027137C, 0x8027146C, 0x802701BC, 0x8026F9A0,
                             0x802703E8, 0x802706D0, 0x80270E30};
    const rt::HostFn fns[] = {
        logged<0x80388220>, logged<0x803732E8>, logged<0x80067624>, logged<0x80370928>, logged<0x802799E4>,
        logged<0x80279BE0>, logged<0x80279BBC>, logged<0x8026A0A0>, logged<0x8026A0FC>, logged<0x8026A1E8>,
        logged<0x8026A8EC>, logged<0x802756E0>, logged<0x802728C8>, logged<0x802721B8>, logged<0x80272298>,
        logged<0x8027574C>, logged<0x8026C368>, logged<0x80271A58>, logged<0x80272280>, logged<0x802722B0>,
        logged<0x8027137C>, logged<0x8027146C>, logged<0x802701BC>, logged<0x8026F9A0>, logged<0x802703E8>,
        logged<0x802706D0>, logged<0x80270E30>};
    for (u32 i = 0; i < std::size(logged_at); ++i) bench.register_port(logged_at[i], fns[i], rt::return_kind::none);
    bench.register_port(0x8000BDB4, current_frame, rt::return_kind::f1);
    const rt::HostFn callbacks[] = {callback<0>, callback<1>, callback<2>, callback<3>, callback<4>};
    for (u32 n = 0; n < 5; ++n) bench.register_port(kCallback + 0x100 * n, callbacks[n], rt::return_kind::r3);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kItem);
    // The global pointer through which the common data is found; the animation test sets its
    // lifetime threshold at +0x34 of that data.
    rt::write32(c, 0x804D6D28, kCommon);
    // the guest code's constants below r2
    rt::write32(c, 0x804DF9E0 - 0x7F00, bits(0.0f));
    rt::write32(c, 0x804DF9E0 - 0x7EFC, bits(1.0f));
    // This double is 2^52, the usual bias for turning an unsigned word into floating point: the
    // integer goes into the low half and the bias is subtracted. For 200 that is
    // 0x43300000000000C8 - 2^52 = 200.0.
    rt::write64(c, 0x804DF9E0 - 0x7EF8, 0x4330000000000000);
    // No single holds this value; it rounds to 41.0. A port that skips the rounding, or does it in
    // another place, therefore differs from the guest code.
    rt::write64(c, kAnswer + 0x40, std::bit_cast<u64>(41.00000001));
    // Three words that tell a true copy from an altered one: a plain number, a NaN with a payload
    // bit, and a denormal, which a flush to zero would lose.
    rt::write32(c, kItem + 0x4C, bits(-17.5f));
    rt::write32(c, kItem + 0x50, 0x7FC00001);
    rt::write32(c, kItem + 0x54, bits(1e-40f));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void expect_clean(u32 addr) { testing::expect_clean_check(bench, checked, "", addr, {kGObj}); }
  void answer(u32 n, u32 r3) { rt::write32(cpu(), kAnswer + 4 * n, r3); }
};

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The smallest positive single, 2^-149: above zero in a comparison, yet gone if denormals are
// flushed.
const f32 kTiny = std::bit_cast<f32>(0x00000001u);

TEST_P(ItemProcessLockstep, HitPauseCountdownAndFreezeReasons) {
  rt::Cpu& c = cpu();
  // Values on both sides of zero and of one: 1.0000001f is the next single above 1. NaN fails
  // every ordered comparison, and -0.0 compares equal to zero but has other bits.
  for (const f32 frames : {1.0f, 0.5f, 2.0f, 0.0f, -1.0f, kNaN, kTiny, 1.0000001f, -0.0f}) {
    // Bits are tried alone and by their absence: 0x04 is set by itself in one pair, and 0xFB sets
    // all the others.
    for (const auto& [dc8, dc9] : {std::pair<u8, u8>{0x00, 0x00}, {0x06, 0x30}, {0x01, 0x00}, {0xF8, 0x80},
                                   {0xFB, 0x7F}, {0x04, 0x00}}) {
      SCOPED_TRACE(::testing::Message() << frames << " " << int(dc8) << " " << int(dc9));
      rt::write32(c, kItem + 0xCBC, bits(frames));
      rt::write8(c, kItem + 0xDC8, dc8);
      rt::write8(c, kItem + 0xDC9, dc9);
      expect_clean(kP0);
    }
  }
}

TEST_P(ItemProcessLockstep, AnimationStepAndCountdowns) {
  rt::Cpu& c = cpu();
  struct Case {
    u8 dc9, dca, dd0;
    u32 anim_cb, answer, kind;
    f32 expiry, life;
    u32 threshold;
  };
  // Callback addresses with low bits set are deliberate: a PowerPC branch through CTR ignores the
  // low two bits, so kCallback + 1, + 2 and + 3 all reach callback 0. In the rounding case,
  // 16777217 is 2^24 + 1, halfway between two singles, and goes to the even one, 16777216. The
  // flag bytes 0xFB, 0xED and 0xBF set all bits except 0x04, 0x12 and 0x40.
  const Case cases[] = {
      {0x00, 0x04, 0x02, kCallback + 1, 0, 3, 1.0f, 10.0f, 200},
      {0x00, 0x04, 0x02, kCallback + 2, 1, 3, 1.0f, 10.0f, 200},  // anim_cb ends the item
      {0x40, 0x04, 0x03, kCallback, 1, 34, 0.5f, 1.0f, 200},     // frozen: no callback; lifetime ends
      {0x40, 0x04, 0x00, 0, 0, 35, 1.0f, 1.0f, 200},              // kind 35 keeps its lifetime
      {0x00, 0x04, 0x12, 0, 0, 0, 5.0f, 1.0f, 200},               // lifetime paused
      {0x00, 0x04, 0x02, 0, 0, 0xFFFFFFFF, kNaN, 201.0f, 200},
      {0x00, 0x04, 0x02, 0, 0, 20, 2.0f, 200.5f, 200},
      {0x00, 0x04, 0x00, 0, 0, 20, 2.0f, 1.5f, 0x80000000},       // the threshold is unsigned
      {0x00, 0xFB, 0xED, 0, 0, 20, 1.0f, 1.5f, 0},
      {0x00, 0x04, 0x00, 0, 0, 20, 2.0f, kNaN, 200},
      {0x00, 0x04, 0x00, 0, 0, 20, 2.0f, 16777218.0f, 16777217},  // rounding of the threshold
      {0xBF, 0x04, 0x02, kCallback + 3, 0, 20, -0.0f, kTiny, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.dc9) << " " << int(k.dca) << " " << int(k.dd0) << " " << k.kind
                                      << " " << k.expiry << " " << k.life << " " << k.threshold);
    rt::write8(c, kItem + 0xDC9, k.dc9);
    rt::write8(c, kItem + 0xDCA, k.dca);
    rt::write8(c, kItem + 0xDD0, k.dd0);
    rt::write32(c, kItem + 0xD14, k.anim_cb);
    for (u32 n = 0; n < 4; ++n) answer(n, k.answer);
    rt::write32(c, kItem + 0x10, k.kind);
    rt::write32(c, kItem + 0xD40, bits(k.expiry));
    rt::write32(c, kItem + 0xD44, bits(k.life));
    // A value that is neither zero nor what the frame query answers, so a store into this word can
    // be told from none.
    rt::write32(c, kItem + 0x5CC, bits(-9.0f));
    rt::write32(c, kItem + 0xD60, 4);
    rt::write32(c, kCommon + 0x34, k.threshold);
    expect_clean(kP1);
  }
}

TEST_P(ItemProcessLockstep, CollisionCallbackAndRootTranslation) {
  rt::Cpu& c = cpu();
  struct Case {
    u32 coll_cb, answer, joint, joint_flags;
  };
  // The flags try 0x40 and 0x02000000 separately, and 0xFDFFFFBF sets every bit except those two.
  const Case cases[] = {
      {0, 0, kJoint, 0x00000000},         {kCallback + 3, 0, kJoint, 0x00000040},
      {kCallback + 1, 1, kJoint, 0},      {kCallback, 0, kJoint, 0x00800040},
      {kCallback, 0, kJoint, 0x02000000}, {0, 0, kJoint, 0xFDFFFFBF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.coll_cb << " " << k.answer << " " << k.joint << " "
                                      << k.joint_flags);
    rt::write32(c, kItem + 0xD1C, k.coll_cb);
    for (u32 n = 0; n < 4; ++n) answer(n, k.answer);
    rt::write32(c, kGObj + 0x28, k.joint);
    rt::write32(c, kJoint + 0x14, k.joint_flags);
    rt::write32(c, kItem + 0xD60, 4);
    // A marker in the joint's three words at +0x38, +0x3C and +0x40 shows which of them a run
    // wrote.
    for (u32 i = 0x38; i < 0x44; i += 4) rt::write32(c, kJoint + i, 0xEEEEEEEE);
    expect_clean(kP5);
  }
}

TEST_P(ItemProcessLockstep, EffectQueueFirstHookAndCameraBox) {
  rt::Cpu& c = cpu();
  for (const u8 dc9 : {u8(0x00), u8(0x40), u8(0xBF)}) {
    // No hook, then callback 0 (the + 2 is dropped by the branch), then callback 1.
    for (const u32 hook : {0u, kCallback + 2, kCallback + 0x101}) {
      // Bits 0x40 and 0x80 are tried singly, together and, with 0x3F, both clear among set ones.
      // The null box comes only with 0x80, where 0x40 is clear.
      for (const auto& [dcd, box] : {std::pair<u8, u32>{0x00, kBox}, {0x40, kBox}, {0x80, 0}, {0xC0, kBox},
                                     {0x3F, kBox}}) {
        SCOPED_TRACE(::testing::Message() << int(dc9) << " " << hook << " " << int(dcd) << " " << box);
        rt::write8(c, kItem + 0xDC9, dc9);
        rt::write32(c, kItem + 0xD20, hook);
        rt::write8(c, kItem + 0xDCD, dcd);
        rt::write32(c, kItem + 0x520, box);
        // Six words, 0xBBBB0010 to 0xBBBB0024, each different, so a copy that swaps or skips one
        // shows.
        for (u32 i = 0x10; i < 0x28; i += 4) rt::write32(c, kBox + i, 0xBBBB0000 + i);
        expect_clean(kP9);
      }
    }
  }
}

TEST_P(ItemProcessLockstep, HitHookDetectionPairAndCollisionSteps) {
  rt::Cpu& c = cpu();
  struct Case {
    u32 pending, hook, answer;
  };
  // 0x80000000 is negative as a signed word, which separates a test for non-zero from one for
  // above zero; the answer 5 does the same against a test for exactly 1. One case has a pending
  // hit and no hook.
  for (const Case& k : {Case{0, kCallback + 0x400, 1}, Case{1, 0, 1}, Case{0x80000000, kCallback + 0x400, 0},
                        Case{1, kCallback + 0x403, 1}, Case{7, kCallback + 0x401, 5}}) {
    SCOPED_TRACE(::testing::Message() << k.pending << " " << k.hook << " " << k.answer);
    rt::write32(c, kItem + 0xCFC, k.pending);
    rt::write32(c, kItem + 0xD30, k.hook);
    // Five answers here, not four as in the other tests, because these hooks lead to callback 4.
    for (u32 n = 0; n < 5; ++n) answer(n, k.answer);
    rt::write32(c, kItem + 0xD60, 4);
    expect_clean(kP11);
  }
  // Two different callbacks, 1 and 2 after the low bits are dropped, so the log tells which hook
  // of the pair ran.
  rt::write32(c, kItem + 0xD34, kCallback + 0x101);
  rt::write32(c, kItem + 0xD38, kCallback + 0x202);
  for (const u8 dd0 : {u8(0x00), u8(0x04), u8(0xFB), u8(0xFF)}) {
    for (const u32 fighter : {0u, 0x80B70000u}) {
      SCOPED_TRACE(::testing::Message() << int(dd0) << " " << fighter);
      rt::write8(c, kItem + 0xDD0, dd0);
      rt::write32(c, kItem + 0xD00, fighter);
      expect_clean(kP12);
    }
  }
  // Has no cases of its own and runs once, on the item as the loops above leave it.
  expect_clean(kP13);
}

// Runs each test once per floating-point mode; the fixture's constructor sets the mode before the
// guest code is loaded.
INSTANTIATE_TEST_SUITE_P(FpModes, ItemProcessLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_processes_lockstep_test
