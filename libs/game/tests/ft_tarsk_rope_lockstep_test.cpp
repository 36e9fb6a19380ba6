// Tarsk's up special in lockstep against guest code written from its steps,
// in both floating-point modes: the rope timeline over the counter and the
// rope's phase frames, the making of the rope with and without an item, and
// the animation callbacks of the start, throw and follow states (both twins
// of each) with the distance of the throw offer, the follow signal and the
// end actions. The callees' arguments and return addresses are compared.
#include <gtest/gtest.h>

#include <limits>

#include "ft_quenti_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_tarsk_rope_lockstep();

namespace korv::game::ft_tarsk_rope_lockstep_test {
namespace {

using ft_quenti_lockstep::bits;
using ft_quenti_lockstep::kFighter;
using ft_quenti_lockstep::kGObj;
using ft_quenti_lockstep::stand_in;

constexpr u32 kTimeline = 0x80120FE0, kMakeRope = 0x801210C8;
constexpr u32 kStartAnim = 0x801212C4, kAirStartAnim = 0x801213CC;
constexpr u32 kThrowAnim = 0x80121944, kAirThrowAnim = 0x801219F4;
constexpr u32 kFollowAnim = 0x801223B8, kAirFollowAnim = 0x80122410;
// Arbitrary guest addresses, spaced apart so that the objects do not overlap. They mean nothing
// until the constructor links them with pointers.
constexpr u32 kPartnerGObj = 0x80A60000, kPartnerFighter = 0x80A70000;
constexpr u32 kRope = 0x80A80000, kRopeItem = 0x80A81000, kRopeData = 0x80A82000, kRopeAttrs = 0x80A83000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { kFrames, kEntity, kSqrt, kAccepts, kLaunched, kSpawn, kNone };

struct TarskRopeLockstep : ::testing::TestWithParam<u8>, ft_quenti_lockstep::Bench {
  TarskRopeLockstep() : Bench(guest_code_ft_tarsk_rope_lockstep(), "vantor/ft/kinds/ftTarsk/fttarskspecialhi") {
    // The mode is set outside the fixture object and would outlive it, so the destructor puts
    // console semantics back for whatever test runs next.
    ppc::set_fp_mode(GetParam());
    using namespace rt::return_kind;
    // After the address and the answer slot, the template numbers give how many integer and float
    // arguments are compared: 4 and 2 for 0x80096900, none and 1 for the square root. The last
    // argument names the register that carries the result.
    port(0x802C3950, stand_in<0x802C3950, kNone, 1, 0>, none);
    port(0x802C3810, stand_in<0x802C3810, kNone, 1, 0>, none);
    port(0x802C3864, stand_in<0x802C3864, kNone, 1, 0>, none);
    port(0x802C2750, stand_in<0x802C2750, kNone, 1, 0>, none);
    port(0x802C27D4, stand_in<0x802C27D4, kSpawn, 3, 1>, r3);
    port(0x8008A2BC, stand_in<0x8008A2BC, kNone, 1, 0>, none);
    port(0x8000B1CC, stand_in<0x8000B1CC, kNone, 3, 0>, none);
    port(0x8003418C, stand_in<0x8003418C, kEntity, 2, 0>, r3);
    port(0x8000D5BC, stand_in<0x8000D5BC, kSqrt, 0, 1>, f1);
    port(0x8012300C, stand_in<0x8012300C, kAccepts, 1, 0>, r3);
    port(0x8012309C, stand_in<0x8012309C, kLaunched, 1, 0>, r3);
    port(0x8006F238, stand_in<0x8006F238, kFrames, 1, 0>, r3);
    port(0x80096900, stand_in<0x80096900, kNone, 4, 2>, none);
    // Pointer chains the code under test follows: object to fighter for the partner, and rope to
    // item to data to attributes for the phase frames. A missing link would turn the next read
    // into one from a wrong address.
    rt::write32(cpu(), kPartnerGObj + 0x2C, kPartnerFighter);
    rt::write32(cpu(), kRope + 0x2C, kRopeItem);
    rt::write32(cpu(), kRopeItem + 0xC4, kRopeData);
    rt::write32(cpu(), kRopeData + 4, kRopeAttrs);
    rope_frames(20, 30, 83);
    b_at(0xC, 0x83);
    w_at(0x10, 0x80000161);
    f_at(0x2C, -1.0f);
    attr(0x74, 0.3f);
    attr(0x78, -7.7f);
    // By default there is a partner and the animation still has a frame left. A test that wants
    // another outcome overrides the answer.
    answer(kEntity, kPartnerGObj);
    answer(kFrames, 1);
  }
  ~TarskRopeLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  // Takes raw words rather than signed numbers, so a test can plant a negative frame such as
  // 0xFFFFFFFF.
  void rope_frames(u32 a, u32 b, u32 c) {
    rt::write32(cpu(), kRopeAttrs + 0x18, a);
    rt::write32(cpu(), kRopeAttrs + 0x1C, b);
    rt::write32(cpu(), kRopeAttrs + 0x20, c);
  }
  // The state changes and the timeline as stand-ins, for the animation
  // callbacks.
  void stand_in_callees() {
    using namespace rt::return_kind;
    // Replaces a function that other tests run for real. Call this before check, and not in a test
    // of the timeline.
    port(kTimeline, stand_in<kTimeline, kNone, 2, 0>, r3);
    port(0x80122098, stand_in<0x80122098, kNone, 1, 0>, none);
    port(0x801220D4, stand_in<0x801220D4, kNone, 1, 0>, none);
    port(0x80121DA0, stand_in<0x80121DA0, kNone, 1, 0>, none);
    port(0x80121DD8, stand_in<0x80121DD8, kNone, 1, 0>, none);
    port(0x8012280C, stand_in<0x8012280C, kNone, 1, 0>, none);
  }
  u32 result() { return cpu().regs.gpr[3]; }
};

INSTANTIATE_TEST_SUITE_P(BothModes, TarskRopeLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

TEST_P(TarskRopeLockstep, TimelineOverTheCounter) {
  // The spawn answer matters on frame 8, where the rope is made: a failed spawn gives 1 and a made
  // rope gives 0. With the rope pointer gone at frame 21, r3 is expected to hold the object's own
  // address, neither 0 nor 1.
  struct Case {
    const char* what;
    u32 n;
    bool rope;
    u32 spawned;
    u32 result;
  } const cases[] = {
      {"before the rope", 7, true, 0, 0},
      {"rope made", 8, false, kRope, 0},
      {"rope not made", 8, false, 0, 1},
      {"first looked-at frame", 9, true, 0, 0},
      {"first phase", 20, true, 0, 0},
      {"second phase", 30, true, 0, 0},
      {"last frame: third phase and the end", 83, true, 0, 0},
      {"no phase", 50, true, 0, 0},
      {"rope gone", 21, false, 0, kGObj},
      {"after the end", 84, true, 0, 0},
      {"negative", 0x80000008, true, 0, 0},
      {"zero", 0, true, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    w_at(0x2340, k.n);
    w_at(0x2238, k.rope ? kRope : 0);
    // Three different patterns, so a word that is overwritten can be told from one left alone, and
    // one word from another.
    w_at(0x1984, 0x11111111);
    w_at(0x21DC, 0x22222222);
    w_at(0x21E8, 0x33333333);
    answer(kSpawn, k.spawned);
    check(kTimeline, k.what);
    // Lockstep alone shows that both sides agree; this also pins the value they agree on.
    EXPECT_EQ(result(), k.result);
  }
}

TEST_P(TarskRopeLockstep, TimelinePhaseFramesFirstMatchWins) {
  // Equal phase frames make the order of the comparisons visible. The window runs from 9 to 83, so
  // phases at 8 and 84 lie just outside it, and with 83, 83, 9 a phase falls on the same frame as
  // the end.
  struct Case {
    const char* what;
    u32 a, b, c, n;
  } const cases[] = {
      {"all three alike", 40, 40, 40, 40}, {"second and third alike", 10, 40, 40, 40},
      {"below the window", 8, 8, 8, 8},    {"above the window", 84, 84, 84, 84},
      {"at the end", 83, 83, 9, 83},       {"negative frames", 0xFFFFFFFF, 0x80000000, 12, 12},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rope_frames(k.a, k.b, k.c);
    w_at(0x2340, k.n);
    w_at(0x2238, kRope);
    answer(kSpawn, 0);
    check(kTimeline, k.what);
  }
}

TEST_P(TarskRopeLockstep, MakingTheRope) {
  // 0x80000000 is nonzero yet negative when signed, which separates a test for null from a signed
  // comparison.
  for (const u32 spawned : {0u, kRope, 0x80000000u}) {
    SCOPED_TRACE(spawned);
    for (const f32 facing : {-1.0f, 1.0f, kNaN}) {
      f_at(0x2C, facing);
      w_at(0x2238, 0x44444444);
      w_at(0x21DC, 0x22222222);
      w_at(0x21E8, 0x33333333);
      answer(kSpawn, spawned);
      check(kMakeRope, "make the rope");
    }
  }
}

TEST_P(TarskRopeLockstep, StartAnimationsOfferTheThrow) {
  stand_in_callees();
  struct Case {
    const char* what;
    // Signals of 1 and 0x80000000 both count, as a nonzero word does, but an acceptance answer of
    // 2 is a refusal. A frames value of 0 means the animation has ended.
    u32 signal, partner;
    f32 dist;
    u32 accepts, frames;
  } const cases[] = {
      {"no signal, running", 0, kPartnerGObj, 1.0f, 1, 1},
      {"no signal, animation end", 0, kPartnerGObj, 1.0f, 1, 0},
      {"accepted", 0x80000000, kPartnerGObj, 1.0f, 1, 1},
      {"accepted on the last frame", 1, kPartnerGObj, 1.0f, 1, 0},
      {"refused", 1, kPartnerGObj, 1.0f, 2, 1},
      {"no partner", 1, 0, 1.0f, 1, 1},
      {"at the limit", 1, kPartnerGObj, 5.5f, 1, 1},
      {"beyond the limit", 1, kPartnerGObj, 6.0f, 1, 1},
      {"not a number", 1, kPartnerGObj, kNaN, 1, 1},
  };
  for (const u32 fn : {kStartAnim, kAirStartAnim}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      w_at(0x2208, k.signal);
      // The largest signed count, one step before it wraps to 0x80000000.
      w_at(0x2340, 0x7FFFFFFF);
      b_at(0x2222, 0x45);
      attr(0x7C, 5.5f);
      f_at(0xB0, 1.1f);
      f_at(0xB4, -3e20f);
      rt::write32(cpu(), kPartnerFighter + 0xB0, bits(-2.3f));
      rt::write32(cpu(), kPartnerFighter + 0xB4, bits(0.7f));
      answer(kEntity, k.partner);
      answer(kSqrt, 0, k.dist);
      answer(kAccepts, k.accepts);
      answer(kFrames, k.frames);
      check(fn, k.what);
    }
  }
}

TEST_P(TarskRopeLockstep, ThrowAnimationsFollowOrRunTheRope) {
  stand_in_callees();
  struct Case {
    const char* what;
    // A launched answer of 0x101 has 1 in its low byte and still counts as not launched, so the
    // whole word has to be compared.
    u32 signal, partner, launched, frames;
  } const cases[] = {
      {"running", 0, kPartnerGObj, 1, 1},
      {"animation end, no signal", 0, kPartnerGObj, 1, 0},
      {"follow", 2, kPartnerGObj, 1, 1},
      {"end and follow on one frame", 2, kPartnerGObj, 1, 0},
      {"partner not launched", 2, kPartnerGObj, 0x101, 1},
      {"no partner", 2, 0, 1, 0},
  };
  for (const u32 fn : {kThrowAnim, kAirThrowAnim}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      w_at(0x2204, k.signal);
      w_at(0x2340, 0xFFFFFFFF);
      answer(kEntity, k.partner);
      answer(kLaunched, k.launched);
      answer(kFrames, k.frames);
      check(fn, k.what);
    }
  }
}

TEST_P(TarskRopeLockstep, FollowAnimationsEndOrRunTheRope) {
  stand_in_callees();
  for (const u32 fn : {kFollowAnim, kAirFollowAnim}) {
    // 0x80000000 tells a test for exactly zero from a test for zero or less.
    for (const u32 frames : {1u, 0u, 0x80000000u}) {
      SCOPED_TRACE(frames);
      // One frame short of 83, the timeline's last.
      w_at(0x2340, 82);
      answer(kFrames, frames);
      check(fn, "follow animation");
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_tarsk_rope_lockstep_test
