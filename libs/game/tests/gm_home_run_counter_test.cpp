// The home-run contest's distance counter and end process on the port
// fixture: the conversion of the stage's distance, the end and settle logic
// by flag field, the result display, the digits and their call sites, the
// tick sound, and the waits of the end process.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "both_fp_modes.h"
#include "gm_home_run_fixture.h"

namespace korv::game::gm_home_run_counter_reader {
namespace {

namespace at = gm_home_run_fixture::at;
using gm_home_run_fixture::HomeRunFixture;

// Four two-bit fields share this byte: ended 0xC0, stopped 0x30, settled 0x0C and no result 0x03.
// The case tables below give whole bytes, so 0x54 reads as ended 1, stopped 1, settled 1, no
// result 0.
constexpr u32 kFlags = at::HomeRunState;
constexpr u32 kKind = at::HomeRunState + 0x04;
constexpr u32 kSettleWait = at::HomeRunState + 0x0C;
constexpr u32 kPort = at::HomeRunState + 0x10;
constexpr u32 kBest = at::HomeRunState + 0x14;
constexpr u32 kValue = at::HomeRunDistance;
constexpr u32 kPrevious = at::HomeRunDistance + 4;
constexpr u32 kTick = at::HomeRunDistance + 8;
constexpr u32 kStill = at::HomeRunDistance + 12;
constexpr u32 kSoundFlag = at::lbl_804D65D4;
constexpr u32 kNoResultWait = at::lbl_804D65D8;

constexpr u32 kGObj = 0x80610000;
constexpr u32 kRoot = 0x80600000;
constexpr u32 kGroup = kRoot + 0x100;
u32 joint(u32 n) { return kRoot + 0x100 * (n + 2); }  // K0 .. K6

// Return offsets of the first planted call site of a callee inside
// fn_80180C60 (the fixture plants the callees' sites one after another).
constexpr u32 kFirstHideReturn = 8;     // after Ground_801C57F0
// The stage call returns at 4, the hides at 8 to 20 and the two controller calls at 24 and 28,
// which puts the first Player return at 32.
constexpr u32 kFirstPlayerReturn = 32;  // after 4 hides, 8016AEEC, 8016AEFC
constexpr u32 kFirstFrameReturn = 48;   // after 3 Player, Ground_801C1DC0

f64 nan_value() { return std::numeric_limits<f64>::quiet_NaN(); }

// Does not derive from the gtest class, so that several test structs can add ::testing::Test to
// it. The tree is the counter's: +0x10 is the first child, +0x08 the next sibling, and the
// object's +0x28 its root.
struct CounterFixture : HomeRunFixture {
  CounterFixture() : HomeRunFixture({"vantor/gm/gm_180A"}) {
    f.set_u32(kRoot + 0x10, kGroup);
    f.set_u32(kGroup + 0x10, joint(0));
    for (u32 i = 0; i < 6; ++i) f.set_u32(joint(i) + 0x08, joint(i + 1));
    f.set_u32(kGObj + 0x28, kRoot);
    // The contest still running unless a case says otherwise.
    r3[at::gm_8016AEEC] = 1;
    r3[at::Ground_801C1DC0] = 0;
    r3[at::lbLang_IsSavedLanguageUS] = 0;
  }
  // Runs one frame of the counter with the given stage distance. State words stay as the last
  // frame left them, so a test that loops over cases must reset those it depends on.
  void counter(f64 distance) {
    f1[at::Ground_801C57F0] = distance;
    run(at::fn_80180C60, {kGObj});
  }
  std::vector<std::pair<u32, f64>> frames() const {
    std::vector<std::pair<u32, f64>> out;
    for (const auto& c : calls(at::TUL_JObjReqAnimAll)) out.emplace_back(c.arg(3), c.farg(1));
    return out;
  }
  // Turns return addresses into the index of the call site among those of the same callee: with
  // sites four bytes apart, a hide returning at 16 gives (16 - 8) / 4 = 2, the third one. Calls
  // with equal arguments can thus be told apart by the branch they come from.
  std::vector<u32> sites(u32 target, u32 first_return) const {
    std::vector<u32> out;
    for (const u32 off : testing::return_offsets(f, at::fn_80180C60, target)) out.push_back((off - first_return) / 4);
    return out;
  }
};

struct HomeRunCounter : ::testing::Test, CounterFixture {};

// The value is the distance times 0.1f, truncated towards zero, limited to 32 bits and then
// clamped at 0. So -3.0e10 gives -3.0e9, saturates at -2^31 and ends as 0, while 3.0e10 gives
// 3.0e9 and stops at 0x7FFFFFFF.
TEST_F(HomeRunCounter, DistanceBecomesTheDisplayValue) {
  struct Case {
    const char* what;
    f64 distance;
    u32 value;
  };
  const Case cases[] = {
      {"a tenth, truncated", 1234.5, 123},
      {"just under one", 9.99, 0},
      {"zero", 0.0, 0},
      {"negative gives 0", -5.0, 0},
      {"NaN gives 0", nan_value(), 0},
      {"far below -2^31 saturates, then 0", -3.0e10, 0},
      {"2^31 and above saturate", 3.0e10, 0x7FFFFFFF},
      // 0.1f x 73100408 is 7310040.908... in double but 7310041 once the
      // product is rounded to single precision.
      {"the product is rounded to single", 73100408.0, 7310041},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    f.clear_calls();
    counter(c.distance);
    EXPECT_EQ(u32_at(kValue), c.value);
    EXPECT_EQ(u32_at(kPrevious), c.value);
    ASSERT_EQ(calls(at::Ground_801C57F0).size(), 1u);
    EXPECT_EQ(calls(at::Ground_801C57F0)[0].arg(3), 0u);
  });
}

// K2 holds the lowest digit and K6 the highest. At least two places are filled, so 7 shows as 07,
// and frame 10 goes to the places above the number. A value over 99999 shows as 99999.
TEST_F(HomeRunCounter, DigitsAndTheirCallSites) {
  struct Case {
    const char* what;
    f64 distance;
    std::vector<f64> digits;  // K2 .. K6
    std::vector<u32> sites;   // the root first
  };
  // The site lists show the branch taken. Sites 0 to 2 are the root, K2 and K3; a number below 100
  // then blanks K4 to K6 at sites 3 to 5. From 100 on, site 6 sets K4, and either 7 and 8 blank
  // the rest, or 9 sets K5 and then 10 blanks K6 or 11 sets it.
  const Case cases[] = {
      {"7", 70.0, {7, 0, 10, 10, 10}, {0, 1, 2, 3, 4, 5}},
      {"100", 1000.0, {0, 0, 1, 10, 10}, {0, 1, 2, 6, 7, 8}},
      {"123", 1234.5, {3, 2, 1, 10, 10}, {0, 1, 2, 6, 7, 8}},
      {"1234", 12345.0, {4, 3, 2, 1, 10}, {0, 1, 2, 6, 9, 10}},
      {"10000", 100000.0, {0, 0, 0, 0, 1}, {0, 1, 2, 6, 9, 11}},
      {"98765", 987650.0, {5, 6, 7, 8, 9}, {0, 1, 2, 6, 9, 11}},
      {"99999", 999990.0, {9, 9, 9, 9, 9}, {0, 1, 2, 6, 9, 11}},
      {"123456 shows 99999", 1234560.0, {9, 9, 9, 9, 9}, {0, 1, 2, 6, 9, 11}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    f.clear_calls();
    counter(c.distance);
    std::vector<std::pair<u32, f64>> want = {{kRoot, 0.0}};
    for (u32 i = 0; i < 5; ++i) want.emplace_back(joint(2 + i), c.digits[i]);
    EXPECT_EQ(frames(), want);
    EXPECT_EQ(sites(at::TUL_JObjReqAnimAll, kFirstFrameReturn), c.sites);
    ASSERT_EQ(calls(at::TUL_JObjAnimAll).size(), 1u);
    EXPECT_EQ(calls(at::TUL_JObjAnimAll)[0].arg(3), kRoot);
  });
}

// The second unit is computed for the digits alone: 100 is shown as 328, yet kValue and kPrevious
// keep 100. The cap at 99999 has to follow the conversion, as capping first would leave a number
// of six digits.
TEST_F(HomeRunCounter, SecondUnitOnlyForTheDigits) {
  struct Case {
    const char* what;
    f64 distance;
    u32 value;
    std::vector<f64> digits;
  };
  const Case cases[] = {
      {"0 stays 0", 0.0, 0, {0, 0, 10, 10, 10}},
      {"100 becomes 328", 1000.0, 100, {8, 2, 3, 10, 10}},
      {"30 becomes 98", 300.0, 30, {8, 9, 10, 10, 10}},
      {"123 becomes 403", 1234.5, 123, {3, 0, 4, 10, 10}},
      {"large values cap at 99999", 1.0e7, 1000000, {9, 9, 9, 9, 9}},
  };
  // 0x100 has a zero low byte, so the second unit appears only if the whole word is tested.
  r3[at::lbLang_IsSavedLanguageUS] = 0x100;
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    f.clear_calls();
    f.set_u32(kTick, 0x7FFFFFFF);
    counter(c.distance);
    EXPECT_EQ(u32_at(kValue), c.value);
    EXPECT_EQ(u32_at(kPrevious), c.value);
    std::vector<std::pair<u32, f64>> want = {{kRoot, 0.0}};
    for (u32 i = 0; i < 5; ++i) want.emplace_back(joint(2 + i), c.digits[i]);
    EXPECT_EQ(frames(), want);
  });
}

// Hide sites 0 to 3 belong, in this order, to a contest already stopped, one already ended, an end
// by the controller and an end by the stop flag. Player sites 0 and 1 belong to those two ways of
// ending, and site 2 to the stop itself.
TEST_F(HomeRunCounter, EndLogicByFlagFields) {
  struct Case {
    const char* what;
    u8 flags;
    u32 controller_word, controller_half, stop;
    f64 distance;
    // A previous value of 123 matches the distance 1234.5, so the frame counts as still; in an
    // ended contest another value resets the count to 0. While the contest runs the count is left
    // alone.
    u32 previous, still;
    // An ended contest settles without result at the 121st still frame; a stopped one settles at
    // the 61st, and lacks a result if its value is 0. Settling writes 1 into the settled field,
    // even over a 2, and a missing result writes 1 into the last field unless a 2 is there: 0x42
    // becomes 0x46.
    u8 want_flags;
    u32 want_still;
    std::vector<u32> hides, players;
    bool stop_read;
  };
  // The controller ends the contest when its word is 0 and the low 16 bits of its second answer
  // are 59, hence 0xABCD003B counts as 59. The stop flag sets both ended and stopped and zeroes
  // the still count; once the contest is stopped, the flag is not read again.
  const Case cases[] = {
      {"running", 0x00, 1, 59, 0, 1234.5, 0, 7, 0x00, 7, {}, {}, true},
      {"controller half 58", 0x00, 0, 58, 0, 1234.5, 0, 7, 0x00, 7, {}, {}, true},
      {"controller ends the contest", 0x00, 0, 59, 0, 1234.5, 0, 7, 0x40, 7, {2}, {0}, true},
      {"only the low half counts", 0x00, 0, 0xABCD003B, 0, 1234.5, 0, 7, 0x40, 7, {2}, {0}, true},
      {"stop flag ends and stops", 0x00, 1, 0, 0x80, 1234.5, 0, 7, 0x50, 0, {3}, {1, 2}, true},
      {"both in one frame", 0x00, 0, 59, 1, 1234.5, 0, 7, 0x50, 0, {2}, {0, 2}, true},
      {"ended: still frame counted", 0x40, 1, 0, 0, 1234.5, 123, 7, 0x40, 8, {1}, {}, true},
      {"ended: a change resets", 0x40, 1, 0, 0, 1234.5, 122, 7, 0x40, 0, {1}, {}, true},
      {"ended: 120 still frames wait", 0x40, 1, 0, 0, 1234.5, 123, 119, 0x40, 120, {1}, {}, true},
      {"ended: 121 settle without result", 0x40, 1, 0, 0, 1234.5, 123, 120, 0x45, 121, {1}, {}, true},
      {"ended: no_result 2 kept", 0x42, 1, 0, 0, 1234.5, 123, 120, 0x46, 121, {1}, {}, true},
      {"ended: settled 2 becomes 1", 0x48, 1, 0, 0, 1234.5, 123, 120, 0x45, 121, {1}, {}, true},
      {"ended 2 counts as ended", 0x80, 1, 0, 0, 1234.5, 123, 7, 0x80, 8, {1}, {}, true},
      {"ended, then the stop flag", 0x40, 1, 0, 0x80, 1234.5, 123, 7, 0x50, 0, {1}, {2}, true},
      {"ended 2, then the stop flag", 0x80, 1, 0, 0x80, 1234.5, 123, 7, 0x90, 0, {1}, {2}, true},
      {"stopped: 60 still frames wait", 0x50, 0, 59, 1, 1234.5, 123, 59, 0x50, 60, {0}, {}, false},
      {"stopped: 61 settle with result", 0x50, 0, 59, 1, 1234.5, 123, 60, 0x54, 61, {0}, {}, false},
      {"stopped: 61 with value 0", 0x50, 0, 59, 1, 0.0, 0, 60, 0x55, 61, {0}, {}, false},
      {"stopped: value 0, no_result 2 kept", 0x52, 0, 59, 1, 0.0, 0, 60, 0x56, 61, {0}, {}, false},
      {"stopped: a change resets", 0x50, 0, 59, 1, 1234.5, 0, 60, 0x50, 0, {0}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u8(kFlags, c.flags);
    f.set_u32(kPrevious, c.previous);
    f.set_u32(kStill, c.still);
    r3[at::gm_8016AEEC] = c.controller_word;
    r3[at::gm_8016AEFC] = c.controller_half;
    r3[at::Ground_801C1DC0] = c.stop;
    counter(c.distance);
    EXPECT_EQ(u8_at(kFlags), c.want_flags);
    EXPECT_EQ(u32_at(kStill), c.want_still);
    EXPECT_EQ(sites(at::ifTime_HideTimers, kFirstHideReturn), c.hides);
    EXPECT_EQ(sites(at::Player_80031790, kFirstPlayerReturn), c.players);
    for (const auto& p : calls(at::Player_80031790)) EXPECT_EQ(p.arg(3), 0u);
    EXPECT_EQ(calls(at::Ground_801C1DC0).size(), c.stop_read ? 1u : 0u);
    // The controller is asked just while the ended field is 0, and its second function just when
    // the first answers 0.
    const bool running = (c.flags & 0xC0) == 0;
    EXPECT_EQ(calls(at::gm_8016AEEC).size(), running ? 1u : 0u);
    EXPECT_EQ(calls(at::gm_8016AEFC).size(), running && c.controller_word == 0 ? 1u : 0u);
  }
}

// Once settled, the counter either hides itself, when there is no result, or compares the value
// with the best of the kind. A higher value shows K1, and also plays the sounds and the rumble if
// kSoundFlag is still 0.
TEST_F(HomeRunCounter, ResultDisplay) {
  struct Case {
    const char* what;
    u8 flags;
    i32 best;
    u32 sound_flag;
    u8 port;
    bool hidden, marker, sounds;
    u32 rumble_port;
  };
  // The value is 123 throughout (ended and stopped, still).
  const Case cases[] = {
      {"not settled: root at frame 0", 0x50, 0, 0, 2, false, false, false, 0},
      {"settled without result: counter hidden", 0x57, 0, 0, 2, true, false, false, 0},
      {"no_result 3 hides too", 0x5F, 0, 0, 2, true, false, false, 0},
      {"beats the best: marker, sounds, rumble", 0x54, 122, 0, 0x7F, false, true, true, 0x7F},
      {"port byte sign-extended", 0x54, 122, 0, 0x83, false, true, true, 0xFFFFFF83},
      {"best compared signed", 0x54, i32(0x80000000), 0, 1, false, true, true, 1},
      {"sounds once", 0x54, 122, 1, 1, false, true, false, 0},
      {"equal to the best: nothing", 0x54, 123, 0, 1, false, false, false, 0},
      {"below the best: nothing", 0x54, 124, 0, 1, false, false, false, 0},
  };
  // Kind 0xA9 gives index 5 and other arguments give 0, so both the narrowing of 0x123456A9 to its
  // low byte and that of the answer 0x1A05 are checked.
  r3_of_r3[at::gm_CKindToSelKind] = [](u32 kind) { return kind == 0xA9 ? 0x1A05u : 0x1A00u; };
  r3[at::Player_GetNametagSlotID] = 0x12345687;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u8(kFlags, c.flags);
    f.set_u32(kKind, 0x123456A9);
    // Equal to the value, so this frame is still. With the count at 0 it cannot settle the contest
    // by itself, and the settled field comes from the case's flags alone.
    f.set_u32(kPrevious, 123);
    f.set_u32(kStill, 0);
    f.set_u32(kTick, 0x7FFFFFFF);
    f.set_u32(kBest, 0x7FFFFFFF);  // entry 0: any other index than 5 would hide a beaten best
    f.set_u32(kBest + 4 * 5, u32(c.best));
    f.set_u32(kSoundFlag, c.sound_flag);
    f.set_u8(kPort, c.port);
    counter(1234.5);
    const bool settled = (c.flags & 0x0C) != 0;
    const auto set = calls(at::TUL_JObjSetFlagsAll);
    ASSERT_EQ(set.size(), c.hidden ? 1u : 0u);
    if (c.hidden) {
      EXPECT_EQ(set[0].arg(3), kRoot);
      EXPECT_EQ(set[0].arg(4), 0x10u);
    }
    const bool compared = settled && !c.hidden;
    ASSERT_EQ(calls(at::gm_CKindToSelKind).size(), compared ? 1u : 0u);
    if (compared) {
      EXPECT_EQ(calls(at::gm_CKindToSelKind)[0].arg(3), 0xA9u);
    }
    const auto clear = calls(at::TUL_JObjClearFlagsAll);
    ASSERT_EQ(clear.size(), c.marker ? 1u : 0u);
    if (c.marker) {
      EXPECT_EQ(clear[0].arg(3), joint(1));
      EXPECT_EQ(clear[0].arg(4), 0x10u);
    }
    const auto sounds = calls(at::lbAudioAx_800237A8);
    const auto rumble = calls(at::gm_80167858);
    ASSERT_EQ(sounds.size(), c.sounds ? 2u : 0u);
    ASSERT_EQ(rumble.size(), c.sounds ? 1u : 0u);
    EXPECT_EQ(u32_at(kSoundFlag), c.sounds ? 1u : c.sound_flag);
    if (c.sounds) {
      const u32 ids[] = {40000, 324};
      for (u32 i = 0; i < 2; ++i) {
        EXPECT_EQ(sounds[i].arg(3), ids[i]);
        EXPECT_EQ(sounds[i].arg(4), 127u);
        EXPECT_EQ(sounds[i].arg(5), 64u);
      }
      ASSERT_EQ(calls(at::Player_GetNametagSlotID).size(), 1u);
      EXPECT_EQ(calls(at::Player_GetNametagSlotID)[0].arg(3), 0u);
      EXPECT_EQ(rumble[0].arg(3), c.rumble_port);
      // The nametag byte 0x87 arrives zero-extended, unlike the port byte, where 0x83 becomes
      // 0xFFFFFF83.
      EXPECT_EQ(rumble[0].arg(4), 0x87u);
      EXPECT_EQ(rumble[0].arg(5), 13u);
      EXPECT_EQ(rumble[0].arg(6), 90u);
    }
    // The root's frame-0 request only while not settled.
    const auto f_calls = frames();
    ASSERT_FALSE(f_calls.empty());
    // Digits are requested even for a hidden or settled counter, where the list starts with K2's
    // site 1 instead of the root's site 0.
    EXPECT_EQ(f_calls.front().first == kRoot, !settled);
    EXPECT_EQ(sites(at::TUL_JObjReqAnimAll, kFirstFrameReturn).front(), settled ? 1u : 0u);
  }
}

// A tick plays when the value is greater than kTick + 10, compared as signed words, and kTick then
// takes the value. From -16 the limit is -6, which 0 passes; 0x7FFFFFF8 + 10 wraps to a negative
// limit, which 0x7FFFFFFF passes.
TEST_F(HomeRunCounter, TickSound) {
  struct Case {
    const char* what;
    f64 distance;
    u32 tick;
    bool plays;
  };
  const Case cases[] = {
      {"10 over the tick: silent", 1330.0, 123, false},
      {"11 over the tick: a tick", 1340.0, 123, true},
      {"equal: silent", 1230.0, 123, false},
      {"below a negative tick (signed)", 0.0, 0xFFFFFFF0, true},
      {"tick + 10 wraps past 2^31", 3.0e10, 0x7FFFFFF8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u32(kTick, c.tick);
    counter(c.distance);
    const auto tick = calls(at::lbAudioAx_80023870);
    ASSERT_EQ(tick.size(), c.plays ? 1u : 0u);
    EXPECT_EQ(u32_at(kTick), c.plays ? u32_at(kValue) : c.tick);
    if (c.plays) {
      const u32 want[] = {187, 127, 64, 138};
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(tick[0].arg(3 + i), want[i]) << i;
    }
  }
}

// If the converted 328 were stored as the previous value, the next frame would compare 100 with
// 328, see a change and reset the still count, and the contest would not settle. The old 5 differs
// from 100, hence the count of 0 here.
TEST_F(HomeRunCounter, PreviousValueIsTheUnconvertedOne) {
  r3[at::lbLang_IsSavedLanguageUS] = 1;
  f.set_u8(kFlags, 0x50);
  f.set_u32(kPrevious, 5);
  f.set_u32(kTick, 0x7FFFFFFF);
  counter(1000.0);
  EXPECT_EQ(u32_at(kValue), 100u);
  EXPECT_EQ(u32_at(kPrevious), 100u);
  EXPECT_EQ(u32_at(kStill), 0u);
}

// 0x80 and 0xC0 must show the display just like 0x40, as both bits are one field; 0x3F fills the
// other three fields and must not.
TEST_F(HomeRunCounter, FinishDisplayReadsEndedAsAWhole) {
  for (const u8 flags : {u8(0x00), u8(0x3F), u8(0x40), u8(0x80), u8(0xC0)}) {
    SCOPED_TRACE(std::to_string(flags));
    f.clear_calls();
    f.set_u8(kFlags, flags);
    run(at::fn_80180C14, {kGObj});
    const bool shown = (flags & 0xC0) != 0;
    const auto clear = calls(at::TUL_JObjClearFlagsAll);
    ASSERT_EQ(clear.size(), shown ? 1u : 0u);
    ASSERT_EQ(calls(at::TUL_JObjAnimAll).size(), shown ? 1u : 0u);
    if (shown) {
      EXPECT_EQ(clear[0].arg(3), kRoot);
      EXPECT_EQ(clear[0].arg(4), 0x10u);
      EXPECT_EQ(calls(at::TUL_JObjAnimAll)[0].arg(3), kRoot);
      EXPECT_EQ(f.calls()[0].target, at::TUL_JObjClearFlagsAll);
    }
    EXPECT_EQ(u8_at(kFlags), flags);
  }
}

// The end process: the no-result sounds and wait, the settle wait, and the
// best-table update.
struct HomeRunEndProcess : ::testing::Test, CounterFixture {
  static constexpr u32 kPortNumber = 3;
  static constexpr u32 kPad = at::TUL_PadCopyStatus + 68 * kPortNumber + 8;
  HomeRunEndProcess() {
    f.set_u8(kPort, kPortNumber);
    f.set_u32(kKind, 0x000002A9);
    // Index 6 comes out just for the narrowed kind 0xA9. The unnarrowed 0x2A9 would lead to entry
    // 0, and the expected change of entry 6 would be missing.
    r3_of_r3[at::gm_CKindToSelKind] = [](u32 kind) { return kind == 0xA9 ? 0x7706u : 0x7700u; };
    r3[at::gm_801A4624] = 0;
  }
};

// Both waits follow one pattern: past 60 frames the button 0x100 ends the match, and at 240 it
// ends without one. An end by the no-result wait leaves the best table alone, while an end by the
// settle wait stores a value higher than the best.
TEST_F(HomeRunEndProcess, WaitsAndEnds) {
  struct Case {
    const char* what;
    u8 flags;
    // The waits are compared differently: 0x7FFFFFFF + 1 is negative for the signed no-result
    // wait, which goes on waiting, but huge for the unsigned settle wait, which ends. A settle
    // wait of 0xFFFFFFFF wraps to 0 and waits again, even with the button pressed.
    u32 no_result_wait, settle_wait, pad;
    i32 best, value;
    u8 want_flags;
    u32 want_no_result_wait, want_settle_wait;
    bool sounds, ends;
    i32 want_best;
  };
  // The no-result field picks the wait. A 1 plays the sounds and becomes 2; 1 and 2 count
  // kNoResultWait and hold back the settle wait; 0 leaves the settle wait to a settled contest; 3
  // lets both count. So 0x05 becomes 0x06 with the settle wait still 5, and 0x07 moves both waits
  // from 0 to 1.
  const Case cases[] = {
      {"nothing yet", 0x00, 5, 5, 0x100, 0, 9, 0x00, 5, 5, false, false, 0},
      {"fresh no result: sounds, state 2", 0x01, 0, 5, 0x100, 0, 9, 0x02, 1, 5, true, false, 0},
      {"fresh no result, settled: not yet", 0x05, 0, 5, 0x100, 0, 9, 0x06, 1, 5, true, false, 0},
      {"no result: 60 waits", 0x06, 59, 5, 0x100, 0, 9, 0x06, 60, 5, false, false, 0},
      {"no result: 61 without pad waits", 0x06, 60, 5, 0xFFFFFEFF, 0, 9, 0x06, 61, 5, false, false, 0},
      {"no result: 61 with pad ends", 0x06, 60, 5, 0x100, 0, 9, 0x06, 61, 5, false, true, 0},
      {"no result: 239 with pad ends", 0x06, 238, 5, 0x100, 0, 9, 0x06, 239, 5, false, true, 0},
      {"no result: 240 ends", 0x02, 239, 5, 0, 0, 9, 0x02, 240, 5, false, true, 0},
      {"no result wait compared signed", 0x02, 0x7FFFFFFF, 5, 0, 0, 9, 0x02, 0x80000000, 5, false, false, 0},
      {"no_result 3: both waits count", 0x07, 0, 0, 0, 0, 9, 0x07, 1, 1, false, false, 0},
      {"no_result 3 after the wait: update", 0x07, 0, 239, 0, 0, 9, 0x07, 1, 240, false, true, 9},
      {"settled: 60 waits", 0x04, 0, 59, 0x100, 0, 9, 0x04, 0, 60, false, false, 0},
      {"settled: 61 without pad waits", 0x04, 0, 60, 0xFFFFFEFF, 0, 9, 0x04, 0, 61, false, false, 0},
      {"settled: 61 with pad: update", 0x04, 0, 60, 0x100, 0, 9, 0x04, 0, 61, false, true, 9},
      {"settled 2: 240 update", 0x08, 0, 239, 0, 0, 9, 0x08, 0, 240, false, true, 9},
      {"settle wait compared unsigned", 0x04, 0, 0x7FFFFFFF, 0, 0, 9, 0x04, 0, 0x80000000, false, true, 9},
      {"settle wait wraps to 0", 0x04, 0, 0xFFFFFFFF, 0x100, 0, 9, 0x04, 0, 0, false, false, 0},
      {"best compared signed", 0x04, 0, 239, 0, -1, 9, 0x04, 0, 240, false, true, 9},
      {"equal best kept", 0x04, 0, 239, 0, 9, 9, 0x04, 0, 240, false, true, 9},
      {"greater best kept", 0x04, 0, 239, 0, 10, 9, 0x04, 0, 240, false, true, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u8(kFlags, c.flags);
    f.set_u32(kNoResultWait, c.no_result_wait);
    f.set_u32(kSettleWait, c.settle_wait);
    f.set_u32(kPad, c.pad);
    f.set_u32(kBest, 0x55);
    f.set_u32(kBest + 4 * 6, u32(c.best));
    f.set_u32(kValue, u32(c.value));
    run(at::fn_80181598, {0x80123456});
    EXPECT_EQ(u8_at(kFlags), c.want_flags);
    EXPECT_EQ(u32_at(kNoResultWait), c.want_no_result_wait);
    EXPECT_EQ(u32_at(kSettleWait), c.want_settle_wait);
    EXPECT_EQ(calls(at::gm_8016B328).size(), c.ends ? 1u : 0u);
    EXPECT_EQ(i32(u32_at(kBest + 4 * 6)), c.want_best);
    EXPECT_EQ(u32_at(kBest), 0x55u);
    const auto sounds = calls(at::lbAudioAx_800237A8);
    ASSERT_EQ(sounds.size(), c.sounds ? 2u : 0u);
    if (c.sounds) {
      const u32 ids[] = {192, 328};
      for (u32 i = 0; i < 2; ++i) {
        EXPECT_EQ(sounds[i].arg(3), ids[i]);
        EXPECT_EQ(sounds[i].arg(4), 127u);
        EXPECT_EQ(sounds[i].arg(5), 64u);
      }
    }
    for (const auto& k : calls(at::gm_CKindToSelKind)) EXPECT_EQ(k.arg(3), 0xA9u);
  }
}

TEST_F(HomeRunEndProcess, SceneChangePendingDoesNothing) {
  // Nonzero as a word although its low byte is 0. Without the pending change, flags of 0x05 would
  // play the two sounds, turn into 0x06 and count the no-result wait.
  r3[at::gm_801A4624] = 0x100;
  f.set_u8(kFlags, 0x05);
  f.set_u32(kSettleWait, 239);
  f.set_u32(kPad, 0x100);
  f.cpu().regs.gpr[3] = 0;
  const auto log = f.call(at::fn_80181598);
  // The call returns its memory writes. Addresses from 0x81000000 up belong to the stack frame, so
  // this shows that no state word is written, not even with its old value.
  for (const auto& w : log) EXPECT_GE(w.addr, 0x81000000u) << std::hex << w.addr;  // frame only
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, at::gm_801A4624);
}

// The set-up of the contest's objects: the reset stores in their order, even
// of fields already 0, and the three objects with their call sites.
struct HomeRunObjects : ::testing::Test, CounterFixture {};

// fn_80181708 zeroes the distance words first, then the flags and the remaining state, and builds
// three objects: one with just the end process, one for the finish display and one for the
// counter.
TEST_F(HomeRunObjects, ResetStoresInOrderThenThreeObjects) {
  struct Case {
    const char* what;
    u8 flags;
    bool counter_has_joints;
    // The flag byte is cleared field by field from the top, one store each: 0x9A is 10 01 10 10 in
    // bits, so it passes through 0x1A, 0x0A and 0x02 to 0x00.
    std::vector<u8> flag_stores;
  };
  const Case cases[] = {
      {"all fields set", 0xFF, true, {0x3F, 0x0F, 0x03, 0x00}},
      {"fields already 0", 0x00, true, {0x00, 0x00, 0x00, 0x00}},
      {"a counter without joints", 0x9A, false, {0x1A, 0x0A, 0x02, 0x00}},
  };
  constexpr u32 kS1 = 0x80620000, kD1 = 0x80620100, kJ1 = 0x80620200;
  constexpr u32 kS2 = 0x80630000, kD2 = 0x80630100, kJ2 = 0x80630200;
  // kBare has no child at +0x10, so the search for K1 and K2 ends at 0 and the flag calls get 0
  // instead of a joint.
  constexpr u32 kFinishRoot = 0x80640000, kBare = 0x80680000;
  constexpr u32 kObjects[] = {0x80700000, 0x80700100, 0x80700200};
  f.set_u32(at::lbl_804D65CC, kS1);
  f.set_u32(kS1, kD1);
  f.set_u32(kD1, kJ1);
  f.set_u32(at::lbl_804D65D0, kS2);
  f.set_u32(kS2, kD2);
  f.set_u32(kD2, kJ2);
  f.set_u8(at::TUL_GObj_JObjKind, 0x86);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    r3_seq[at::GObj_Create] = {kObjects[0], kObjects[1], kObjects[2]};
    r3_seq[at::TUL_JObjLoadJoint] = {kFinishRoot, c.counter_has_joints ? kRoot : kBare};
    r3[at::Player_GetPadPort] = 0xFFFFFF00;  // the byte is 0, as it already is
    f.set_u8(kFlags, c.flags);
    f.set_u8(kPort, 0);
    std::vector<std::pair<u32, std::vector<u8>>> stores;
    // Drops the writes to the stack frame and keeps the stores to the game's memory in their
    // order.
    for (const auto& w : f.call(at::fn_80181708))
      if (w.addr < 0x81000000) stores.emplace_back(w.addr, w.data);
    const std::vector<u8> zero = {0, 0, 0, 0};
    // Comparing the list instead of the final memory catches a skipped or reordered store that
    // would leave the same values.
    const std::vector<std::pair<u32, std::vector<u8>>> want = {
        {kValue, zero},
        {kPrevious, zero},
        {kTick, zero},
        {kStill, zero},
        {kFlags, {c.flag_stores[0]}},
        {kFlags, {c.flag_stores[1]}},
        {kFlags, {c.flag_stores[2]}},
        {kFlags, {c.flag_stores[3]}},
        {kSettleWait, zero},
        {kPort, {0}},
        {kSoundFlag, zero},
        {kNoResultWait, zero},
    };
    EXPECT_EQ(stores, want);
    EXPECT_EQ(calls(at::Player_GetPadPort)[0].arg(3), 0u);

    // Sites planted in order: pad port 1, GObj_Create 3, TUL_GObj_SetupProc 3,
    // TUL_JObjLoadJoint 2, 80390A70 2, GX link 2, 8016895C 2, frame 2, anim 2,
    // set flags 2, clear flags 2.
    using testing::return_offsets;
    // The 23 sites return at 4 to 92, four bytes apart. Ascending offsets in a list show that the
    // calls take their sites in turn, so the first object comes from the site returning at 8.
    EXPECT_EQ(return_offsets(f, at::fn_80181708, at::GObj_Create), (std::vector<u32>{8, 12, 16}));
    EXPECT_EQ(return_offsets(f, at::fn_80181708, at::TUL_GObj_SetupProc), (std::vector<u32>{20, 24, 28}));
    EXPECT_EQ(return_offsets(f, at::fn_80181708, at::TUL_JObjLoadJoint), (std::vector<u32>{32, 36}));
    EXPECT_EQ(return_offsets(f, at::fn_80181708, at::TUL_GObjObject_80390A70), (std::vector<u32>{40, 44}));
    EXPECT_EQ(return_offsets(f, at::fn_80181708, at::GObj_SetupGXLink), (std::vector<u32>{48, 52}));
    EXPECT_EQ(return_offsets(f, at::fn_80181708, at::gm_8016895C), (std::vector<u32>{56, 60}));
    EXPECT_EQ(return_offsets(f, at::fn_80181708, at::TUL_JObjReqAnimAll), (std::vector<u32>{64, 68}));
    EXPECT_EQ(return_offsets(f, at::fn_80181708, at::TUL_JObjAnimAll), (std::vector<u32>{72, 76}));
    EXPECT_EQ(return_offsets(f, at::fn_80181708, at::TUL_JObjSetFlagsAll), (std::vector<u32>{80, 84}));
    EXPECT_EQ(return_offsets(f, at::fn_80181708, at::TUL_JObjClearFlagsAll), (std::vector<u32>{88, 92}));
    const auto creates = calls(at::GObj_Create);
    ASSERT_EQ(creates.size(), 3u);
    const u32 want_create[][3] = {{14, 17, 0}, {14, 15, 0}, {14, 15, 0}};
    for (u32 i = 0; i < 3; ++i)
      for (u32 a = 0; a < 3; ++a) EXPECT_EQ(creates[i].arg(3 + a), want_create[i][a]) << i << " " << a;
    const u32 roots[] = {kFinishRoot, c.counter_has_joints ? kRoot : kBare};
    const auto objects = calls(at::TUL_GObjObject_80390A70);
    const auto links = calls(at::GObj_SetupGXLink);
    const auto anims = calls(at::gm_8016895C);
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_EQ(links.size(), 2u);
    ASSERT_EQ(anims.size(), 2u);
    for (u32 i = 0; i < 2; ++i) {
      // Index 1 + i skips the first object, which has a process but neither a joint nor a GX link.
      EXPECT_EQ(objects[i].arg(3), kObjects[1 + i]);
      EXPECT_EQ(objects[i].arg(4), 0x86u);
      EXPECT_EQ(objects[i].arg(5), roots[i]);
      EXPECT_EQ(links[i].arg(3), kObjects[1 + i]);
      EXPECT_EQ(links[i].arg(4), 0x80391070u);
      EXPECT_EQ(links[i].arg(5), 11u);
      EXPECT_EQ(links[i].arg(6), 0u);
      EXPECT_EQ(anims[i].arg(3), roots[i]);
      EXPECT_EQ(anims[i].arg(4), i == 0 ? kD1 : kD2);
      EXPECT_EQ(anims[i].arg(5), 0u);
    }
    const auto set = calls(at::TUL_JObjSetFlagsAll);
    const auto clear = calls(at::TUL_JObjClearFlagsAll);
    ASSERT_EQ(set.size(), 2u);
    ASSERT_EQ(clear.size(), 2u);
    EXPECT_EQ(set[0].arg(3), kFinishRoot);
    // The marker K1 starts hidden and K2 visible; without joints both calls are still made, with
    // 0.
    EXPECT_EQ(set[1].arg(3), c.counter_has_joints ? joint(1) : 0u);
    EXPECT_EQ(clear[0].arg(3), roots[1]);
    EXPECT_EQ(clear[1].arg(3), c.counter_has_joints ? joint(2) : 0u);
    for (const auto& s : set) EXPECT_EQ(s.arg(4), 0x10u);
    for (const auto& s : clear) EXPECT_EQ(s.arg(4), 0x10u);
    // The counter's set-up comes after the finish display's, and the last call
    // is the one without arguments.
    EXPECT_EQ(f.calls().back().target, at::gm_80168F88);
  }
}

}  // namespace
}  // namespace korv::game::gm_home_run_counter_reader
