// The repeating-sound creature in lockstep against guest code written from
// its steps: the set-up, the landing and both state entries, the effect hook
// with its variadic call, the animation callback over the script variables,
// the countdown's recorded subtract (CR0 and the carry) and every random
// draw, 0 to 2 and the unset sound id outside them; gravity and the
// collision steps. On the port fixture: a draw outside 0..2 stops a strict
// run. Stand-ins log their arguments, CR bit 6 and return addresses in guest
// memory.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_brulon_sound();

namespace korv::game::item_brulon_sound_lockstep_test {
namespace item_brulon_sound_lockstep_test {
namespace {

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kCommon = 0x80A22000, kRoot = 0x80A30000, kOther = 0x80A50000;
constexpr u32 kLog = 0x80900000;
constexpr u32 kAnswers = 0x80920000;

// Each value is a word index from kAnswers, so drawn sits at kAnswers + 4.
enum Answer : u32 { anim_running, drawn };

constexpr u32 kQuake = 0x80030E44, kDestroyAll = 0x8005B880, kEffect = 0x8005FDDC, kEnterState = 0x80268E5C;
constexpr u32 kSound = 0x8026AE84, kForget = 0x8026B894, kGroundStep = 0x8026D62C, kAirStep = 0x8026E248;
constexpr u32 kGravity = 0x80272860, kAnimRunning = 0x80272C6C, kStop = 0x80273454, kAirborne = 0x802762BC;
constexpr u32 kFaceOpponent = 0x80279C48, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8;
constexpr u32 kFallStep = 0x8027A09C, kLanding = 0x8027A118, kRandi = 0x80380580;

constexpr u32 kSetup = 0x802CF3E0, kEmpty = 0x802CF44C, kEvtUnk = 0x802CF450, kLanded = 0x802CF470;
constexpr u32 kEnter0 = 0x802CF4D4, kAnim0 = 0x802CF544, kPhys0 = 0x802CF640, kColl0 = 0x802CF67C;
constexpr u32 kHook = 0x802CF6C8, kEnter1 = 0x802CF744, kAnim1 = 0x802CF7A8, kPhys1 = 0x802CF7CC;
constexpr u32 kColl1 = 0x802CF7EC;
constexpr u32 kOne = 0x804DD440;

template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  switch (Target) {
    case kAnimRunning: c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * anim_running); break;
    case kRandi: c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * drawn); break;
    case kEnterState:
      for (u32 off = 0xD20; off <= 0xD30; off += 4) rt::write32(c, kItem + off, 0);
      break;
    default: break;
  }
}

struct BrulonLockstep : ::testing::Test {
  BrulonLockstep() {
    bench.load(guest_code_item_brulon_sound());
    bench.register_unit("vantor/it/kinds/itbrulon");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(kQuake, stand_in<kQuake, 2>, none);
    bench.register_port(kDestroyAll, stand_in<kDestroyAll, 1>, none);
    bench.register_port(kEffect, stand_in<kEffect, 4, 0, 6>, r3);
    bench.register_port(kEnterState, stand_in<kEnterState, 3>, none);
    bench.register_port(kSound, stand_in<kSound, 4>, none);
    bench.register_port(kForget, stand_in<kForget, 2>, none);
    bench.register_port(kGroundStep, stand_in<kGroundStep, 2>, none);
    bench.register_port(kAirStep, stand_in<kAirStep, 2>, none);
    bench.register_port(kGravity, stand_in<kGravity, 1, 2>, none);
    bench.register_port(kAnimRunning, stand_in<kAnimRunning, 1>, r3);
    bench.register_port(kStop, stand_in<kStop, 1>, none);
    bench.register_port(kAirborne, stand_in<kAirborne, 1>, none);
    bench.register_port(kFaceOpponent, stand_in<kFaceOpponent, 1>, none);
    bench.register_port(kReleaseStart, stand_in<kReleaseStart, 1, 1>, none);
    bench.register_port(kGrowIn, stand_in<kGrowIn, 1>, none);
    bench.register_port(kFallStep, stand_in<kFallStep, 1>, r3);
    bench.register_port(kLanding, stand_in<kLanding, 2>, r3);
    bench.register_port(kRandi, stand_in<kRandi, 1>, r3);
    word(kGObj + 0x28, kRoot);
    word(kGObj + 0x2C, kItem);
    word(kItem + 0x04, kGObj);
    word(kItem + 0xC4, kKindData);
    word(kItem + 0xCC, kCommon);
    word(kKindData + 4, kAttrs);
    // Floats are written as raw bits: 0.125 and 2.5 here, 1.0 at kOne and 0.4 at the start of the
    // attributes. The 45 after that is a plain integer.
    word(kCommon + 0x10, 0x3E000000);
    word(kCommon + 0x14, 0x40200000);
    word(kOne, 0x3F800000);
    word(kAttrs + 0x00, 0x3ECCCCCD);
    word(kAttrs + 0x04, 45);
    // r28 to r31 must survive a call under the PowerPC convention, so each gets a distinct value,
    // such as 0x1C007 in r28.
    for (u32 r = 28; r < 32; ++r) cpu().regs.gpr[r] = 0x1000 * r + 7;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void answer(Answer a, u32 v) { word(kAnswers + 4 * a, v); }
  // XER is cleared because the carry is part of what the countdown leaves behind, and a stale
  // carry would blur it. Every entry is given kOther as a second argument, whether or not it uses
  // one.
  void check(const std::string& what, u32 fn) {
    word(kLog, 0);
    cpu().regs.xer = 0;
    testing::expect_clean_check(bench, checked, what, fn, {kGObj, kOther});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(BrulonLockstep, AnimationOverScriptVariablesCountdownsAndDraws) {
  struct Case {
    const char* what;
    u32 cleanup, running, sound_on, countdown, draw;
  };
  // The countdown cases follow a subtract done by adding 0xFFFFFFFF. From 1 the result is 0 with
  // the carry set, and the draw follows; from 0 it wraps to 0xFFFFFFFF with the carry clear; from
  // 0x80000000 it becomes 0x7FFFFFFF, so the sign in CR0 flips. A clean-up value of 0x80000000
  // tells a nonzero test from a signed greater-than-zero test.
  const Case cases[] = {
      {"idle", 0, 1, 0, 5, 0},
      {"counting", 0, 1, 1, 5, 0},
      {"first sound", 0, 1, 1, 1, 0},
      {"second sound", 0, 1, 1, 1, 1},
      {"third sound", 0, 1, 1, 1, 2},
      {"draw of 3 leaves the id unset", 0, 1, 1, 1, 3},
      {"negative draw leaves the id unset", 0, 1, 1, 1, 0xFFFFFFFF},
      {"countdown at 0 wraps and no carry", 0, 1, 1, 0, 0},
      {"countdown at the lowest word", 0, 1, 1, 0x80000000, 0},
      {"clean-up then counting", 1, 1, 1, 1, 2},
      {"clean-up stops the sound", 0x80000000, 1, 1, 3, 0},
      {"animation ended", 0, 0, 1, 1, 0},
      {"clean-up and end together", 1, 0, 1, 1, 0},
  };
  for (const Case& k : cases) {
    word(kItem + 0xDB0, k.cleanup);
    answer(anim_running, k.running);
    word(kItem + 0xDB4, k.sound_on);
    // Written again for every case because the callback counts this word down in place.
    word(kItem + 0xE34, k.countdown);
    answer(drawn, k.draw);
    check(k.what, kAnim0);
  }
}

TEST_F(BrulonLockstep, HookStartsTheRequestedEffect) {
  for (const u32 request : {0u, 1u, 0x80000000u}) {
    word(kItem + 0xDAC, request);
    word(kItem + 0xDB4, 0);
    // A variadic caller uses CR bit 6 to say whether float arguments are in registers. Starting
    // with all bits set makes a clear of that bit visible in the log.
    cpu().regs.cr = 0xFFFFFFFF;
    check(fmt::format("request {:#x}", request), kHook);
  }
}

TEST_F(BrulonLockstep, SetupLandingEntriesAndSteps) {
  for (const u32 air : {1u, 0u, 2u}) {
    word(kItem + 0xC0, air);
    // Nonzero filler in these words, and in the two below, makes a store of zero show up. It is
    // written once per air state, not before each function, so a later function may start from
    // what an earlier one stored.
    for (u32 v = 0xDAC; v <= 0xDB4; v += 4) word(kItem + v, 0x80000001);
    word(kItem + 0xD28, 0x11111111);
    word(kItem + 0xD20, 0x22222222);
    for (const u32 fn : {kSetup, kLanded, kEnter0, kEnter1, kPhys0, kColl0, kAnim1, kPhys1, kColl1, kEvtUnk, kEmpty})
      check(fmt::format("air state {} at {:#x}", air, fn), fn);
  }
}

// A draw outside 0..2 reads a sound id that no path set: a strict run stops.
TEST(BrulonOnFixture, UnsetSoundIdStopsAStrictRun) {
  // No guest code is loaded here: the port runs alone, with a countdown of 1 so that this very
  // call reaches the draw.
  testing::PortFixture f;
  f.set_u32(kGObj + 0x2C, kItem);
  f.set_u32(kItem + 0xC4, kKindData);
  f.set_u32(kKindData + 4, kAttrs);
  f.set_u32(kItem + 0xDB4, 1);
  f.set_u32(kItem + 0xE34, 1);
  f.stub(kAnimRunning, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // The draw is asked for a value below 3, so a real one would not return 3; the stub forces the
  // path that sets no id.
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
  f.stub(kSound);
  f.stub(kDestroyAll);
  f.register_unit("vantor/it/kinds/itbrulon");
  f.cpu().strict = 1;
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_NE(korv::testing::fatal_text_of([&] { f.call(kAnim0); }).find("read a register no one set"),
            std::string::npos);
  f.cpu().strict = 0;
  // The stopped run may already have used up the countdown, and its stubs overwrote r3, so both
  // are set again. Clearing the calls keeps that run out of the counts below.
  f.set_u32(kItem + 0xE34, 1);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kAnim0);
  // Without strict mode the sound is still requested once. Its item, 127 and 64 are checked in r3,
  // r5 and r6, while r4 is left out because the id there has no defined value.
  ASSERT_EQ(f.calls_to(kSound).size(), 1u);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 3u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(5), 127u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(6), 64u);
}

}  // namespace
}  // namespace item_brulon_sound_lockstep_test
}  // namespace korv::game::item_brulon_sound_lockstep_test
