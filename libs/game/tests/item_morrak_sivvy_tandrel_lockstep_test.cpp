// The hopping, the pausing and the appearing creatures in lockstep against
// guest code written from their steps, in both floating-point modes: the
// set-ups, the state entries with the freeze callbacks the state change
// cleared, the falls that end in a hop, a pause or an appearance (with the
// local 1.0 the effect call points at and its CR bit 6), the landings, the
// animation ends, the departure's side over the draw and signed zeros and
// NaNs, the flight's restart and the blast-zone test around the top, and the
// rise acceleration over sums where rounding shows.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "item_creature_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_morrak();
// Sivvy and Tandrel share one block of guest code and Morrak has its own, so the fixture makes two
// loads for three units.
const korv::testing::GuestCode& guest_code_item_sivvy_tandrel();

namespace korv::game::item_morrak_sivvy_tandrel_lockstep_test {
namespace item_morrak_sivvy_tandrel_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
using item_creature_stand_ins::kAttrs;
using item_creature_stand_ins::kFallSlot;
using item_creature_stand_ins::kGObj;
using item_creature_stand_ins::kItem;
using item_creature_stand_ins::kLandingSlot;
using item_creature_stand_ins::kOther;
using item_creature_stand_ins::kRandSlot;
using item_creature_stand_ins::kRunningSlot;
using item_creature_stand_ins::kTopValue;
using item_creature_stand_ins::register_stand_ins;
using item_creature_stand_ins::set_up_records;

// As a negated NaN differs from this one only in its sign bit, the departure test can use both
// signs to show whether the sign is handled by bit or by comparison.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Morrak.
constexpr u32 kMSpawned = 0x802CC6E4, kMEmpty = 0x802CC740, kMForget = 0x802CC744, kMAnim1 = 0x802CC764,
              kMPhys1 = 0x802CC7A4, kMColl1 = 0x802CC7A8, kMEmpty1 = 0x802CC7D4, kMEnter2 = 0x802CC7D8,
              kMAnim2 = 0x802CC860, kMPhys2 = 0x802CC91C, kMColl2 = 0x802CC93C, kMEnter0 = 0x802CC944,
              kMAnim0 = 0x802CC9B8, kMPhys0 = 0x802CC9DC, kMColl0 = 0x802CCA8C;
// Sivvy.
constexpr u32 kSSpawned = 0x802D3B18, kSForget = 0x802D3B6C, kSLanding = 0x802D3B8C, kSEnter1 = 0x802D3BE0,
              kSAnim1 = 0x802D3C50, kSPhys1 = 0x802D3C90, kSColl1 = 0x802D3C94, kSEnter2 = 0x802D3C9C,
              kSAnim2 = 0x802D3D28, kSPhys2 = 0x802D3D6C, kSColl2 = 0x802D3D8C, kSEnter0 = 0x802D3D94,
              kSAnim0 = 0x802D3E08, kSPhys0 = 0x802D3E2C, kSColl0 = 0x802D3ED0;
// Tandrel.
constexpr u32 kTSpawned = 0x802D3EF8, kTForget = 0x802D3F4C, kTLanding = 0x802D3F6C, kTEnter1 = 0x802D3FA0,
              kTAnim1 = 0x802D4024, kTPhys1 = 0x802D4064, kTColl1 = 0x802D4068, kTEnter2 = 0x802D4070,
              kTAnim2 = 0x802D40FC, kTPhys2 = 0x802D4140, kTColl2 = 0x802D4160, kTEnter0 = 0x802D4168,
              kTAnim0 = 0x802D41DC, kTPhys0 = 0x802D4200, kTColl0 = 0x802D429C;

// The test parameter is the floating-point mode. It is set before any code is loaded or run, and
// the four attribute floats are written after set_up_records so that nothing it stores can replace
// them. Tests then overwrite single attributes, and gtest builds a new fixture for each test, so
// such changes do not reach the next one.
struct CreaturesLockstep : ::testing::TestWithParam<u8> {
  CreaturesLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_morrak());
    bench.load(guest_code_item_sivvy_tandrel());
    bench.register_unit("vantor/it/kinds/itmorrak");
    bench.register_unit("vantor/it/kinds/itsivvy");
    bench.register_unit("vantor/it/kinds/ittandrel");
    register_stand_ins(bench);
    set_up_records(bench.cpu());
    put(kAttrs + 0x00, 0.75f);
    put(kAttrs + 0x04, 2.5f);
    put(kAttrs + 0x08, -1.25f);
    put(kAttrs + 0x0C, 0.1f);
  }
  // The mode outlives the fixture, so console semantics are put back here; otherwise a host-mode
  // run would leave its mode on for whatever test follows in the same process.
  ~CreaturesLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  rt::Cpu& c() { return bench.cpu(); }
  void put(u32 a, f32 v) { item_creature_stand_ins::put(c(), a, v); }
  void word(u32 a, u32 v) { rt::write32(c(), a, v); }
  void answer(u32 slot, u32 v) { lk::set_answer(c(), slot, v); }
  u32 check(const std::string& what, u32 fn) {
    lk::clear_log(c());
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, kOther});
  }
  testing::LockstepBench bench;
  // Handed to each check of a test, so it gathers over the whole test and starts empty in the
  // next.
  std::map<u32, u64> checked;
};

TEST_P(CreaturesLockstep, SetUpsEntriesAndSmallCallbacks) {
  // Negative zero compares equal to zero and a NaN to nothing, so these two scales tell a copy of
  // the bits from a path that tests or recomputes the value.
  for (const f32 scale : {0.75f, -0.0f, kNaN}) {
    put(kAttrs + 0x00, scale);
    word(kItem + 0xDAC, 0x80000001);
    for (const u32 fn : {kMSpawned, kSSpawned, kTSpawned}) check(fmt::format("set-up {:#x} scale {}", fn, scale), fn);
  }
  for (const u32 fn : {kMEnter0, kSEnter0, kTEnter0, kMEnter2, kSEnter1, kTEnter1}) {
    // The marker is written again before each entry: a value left by the previous entry could
    // otherwise hide a missing store to this word.
    word(kItem + 0xD20, 0x33333333);
    check(fmt::format("entry {:#x}", fn), fn);
  }
  // The three kColl0 steps are left out here because their path depends on the landing answer,
  // which the next loop varies.
  for (const u32 fn : {kMEmpty, kMForget, kMPhys1, kMEmpty1, kMColl2, kMAnim0, kSForget, kSPhys1, kSColl1, kSColl2,
                       kSAnim0, kTForget, kTPhys1, kTColl1, kTColl2, kTAnim0, kMColl1})
    check(fmt::format("callback {:#x}", fn), fn);
  // 0x80000000 is non-zero but negative as a signed word, and its low byte is zero. It therefore
  // separates a test for non-zero from one for "greater than zero" or one that looks at the low
  // byte alone.
  for (const u32 r : {0u, 1u, 0x80000000u}) {
    answer(kLandingSlot, r);
    for (const u32 fn : {kMColl0, kSColl0, kTColl0}) check(fmt::format("landing step {:#x} answer {:#x}", fn, r), fn);
  }
  check("sivvy landing", kSLanding);
  check("tandrel landing", kTLanding);
}

// The flag bytes isolate bit 0x40: it is clear in 0x00, clear with every other bit set in 0xBF,
// and set alone in 0x40. With three fall answers and three creatures this makes 27 checks, and the
// fall speed is written again for each pair of answer and flags.
TEST_P(CreaturesLockstep, FallsEnd) {
  for (const u32 ended : {0u, 1u, 0x80000000u})
    for (const u8 flags : {0x00, 0xBF, 0x40}) {
      answer(kFallSlot, ended);
      rt::write8(c(), kItem + 0xDD1, flags);
      put(kItem + 0x44, -7.5f);
      for (const u32 fn : {kMPhys0, kSPhys0, kTPhys0})
        check(fmt::format("fall {:#x} ended {:#x} flags {:#x}", fn, ended, flags), fn);
    }
}

// The draw and the top are held fixed so that the running answer alone changes. kMAnim2 also reads
// against the top, which the blast-zone test varies.
TEST_P(CreaturesLockstep, AnimationEnds) {
  for (const u32 running : {0u, 1u, 0x80000000u}) {
    answer(kRunningSlot, running);
    answer(kRandSlot, 1);
    put(kTopValue, 1000.0f);
    for (const u32 fn : {kMAnim1, kSAnim1, kTAnim1, kMAnim2})
      check(fmt::format("anim {:#x} running {:#x}", fn, running), fn);
  }
}

// Each speed is paired with each draw, 28 pairs for each of two functions. Zeros and NaNs of both
// signs show whether a side is chosen by flipping the sign bit, and the draws 2 and 0x80000000
// separate "equal to 1" from "not zero".
TEST_P(CreaturesLockstep, DepartureSideFollowsTheDraw) {
  for (const f32 speed : {2.5f, -2.5f, 0.0f, -0.0f, kNaN, -kNaN, kInf})
    for (const u32 draw : {1u, 0u, 0x80000000u, 2u}) {
      put(kAttrs + 0x04, speed);
      answer(kRandSlot, draw);
      for (const u32 fn : {kSEnter2, kTEnter2})
        check(fmt::format("depart {:#x} speed {} draw {:#x}", fn, speed, draw), fn);
    }
  // Written as a word because passing a signalling NaN as an f32 may quiet it. In 0x7FA00001 the
  // exponent bits are all set and the top fraction bit, 0x00400000, is clear, which makes it
  // signalling.
  word(kAttrs + 0x04, 0x7FA00001);  // a signalling NaN keeps its payload
  answer(kRandSlot, 0);
  for (const u32 fn : {kSEnter2, kTEnter2}) check(fmt::format("depart {:#x} signalling NaN", fn), fn);
}

TEST_P(CreaturesLockstep, BlastZoneTopAndFlightRestart) {
  // Each pair is height, then top: equal, just above, just below, unordered from either side,
  // zeros of opposite sign, equal infinities, and a height of negative infinity. 1e-45f becomes
  // the smallest positive single, so it is above 0 only if subnormals are not flushed.
  const std::pair<f32, f32> heights[] = {{61.5f, 61.5f}, {61.5f, 61.49f}, {61.5f, 61.51f}, {kNaN, 0.0f},   {0.0f, kNaN},
                                         {-0.0f, 0.0f},  {kInf, kInf},    {1e-45f, 0.0f},  {-kInf, -1e38f}};
  for (const u32 running : {1u, 0u, 0x80000000u})
    for (const auto& [y, top] : heights) {
      answer(kRunningSlot, running);
      put(kItem + 0x50, y);
      put(kTopValue, top);
      for (const u32 fn : {kSAnim2, kTAnim2, kMAnim2})
        check(fmt::format("top {:#x} y {} top {} running {}", fn, y, top, running), fn);
    }
}

TEST_P(CreaturesLockstep, RiseAccelerationOverSums) {
  // At 1e8 neighbouring singles are 8 apart, so adding 1.5 changes nothing; 16777216 + 1 is a tie
  // that rounds to the even 16777216. Two negative zeros keep their sign while -0 + 0 gives +0,
  // infinity minus infinity makes a new NaN, and 3e38 doubled overflows to infinity.
  const std::pair<f32, f32> sums[] = {{1.5f, 0.1f},   {1e8f, 1.5f},     {16777216.0f, 1.0f}, {-0.0f, -0.0f},
                                      {-0.0f, 0.0f},  {kNaN, 1.0f},     {1.0f, kNaN},        {kInf, -kInf},
                                      {3e38f, 3e38f}, {1e-45f, -1e-45f}};
  for (const auto& [vy, accel] : sums) {
    put(kItem + 0x44, vy);
    put(kAttrs + 0x0C, accel);
    for (const u32 fn : {kMPhys2, kSPhys2, kTPhys2}) check(fmt::format("rise {:#x} {} + {}", fn, vy, accel), fn);
  }
}

// Each of the six tests runs once in each mode, so a difference that shows in one mode only is
// reported under that mode's instance.
INSTANTIATE_TEST_SUITE_P(Modes, CreaturesLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_morrak_sivvy_tandrel_lockstep_test
}  // namespace korv::game::item_morrak_sivvy_tandrel_lockstep_test
