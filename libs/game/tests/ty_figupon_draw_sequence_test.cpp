// The pedestal scene's draw sequence on the port fixture, state by state:
// the countdowns, the model's and the marker's animation, the rumble and
// sounds, the looping phase, the draw with its chance, the release of the
// drawn trophy's objects and the refreshed displays; then a whole sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "testing/fatal_text.h"
#include "ty_figupon_fixture.h"

namespace korv::game::ty_figupon_fixture::draw_sequence_test {
namespace {

// Addresses inside the guest records that the expected store texts name: 80600158 is the
// countdown, 8060015C the state and 80600154 the missing count. Countdown and missing count are
// halfwords read as signed, and the state is a byte, so each must be set with the matching width.
constexpr u32 kTimer = kData + 0x58, kState = kData + 0x5C, kMissing = kData + 0x54, kTimerB = kData + 0x56;
constexpr u32 kCommitted = kData + 0x5D, kBonus = kData + 0x5E;
// The pending byte is set when state 2 ends and cleared by the draw. At the end of the loop it
// decides between drawing and going straight to the refresh.
constexpr u32 kPending = kObjs + 0x29, kDrawn = kObjs + 0x20, kNameText = kObjs + 0x14;
constexpr u32 kFileHandle = kWork + 0x14;
constexpr u32 kAnswers = 0x80A00000;  // owned count, saved counter, drawn trophy

struct TyFiguponSequence : ::testing::Test, FiguponFixture {
  explicit TyFiguponSequence(std::initializer_list<u32> ported = {kSequence}) : FiguponFixture(ported) {
    f.stub(kOwned, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); });
    f.stub(kCounter, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); });
    f.stub(kDraw, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 8); });
    // The upper bytes are filler. The rumble call is expected with 00000002, which proves that
    // just the low byte of this answer is passed on.
    f.stub(kRumblePort, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12345602; });
    // Classes 2 to 7 enabled but 4; class c holds 10 c trophies.
    f.stub(kClassEnabled, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 4 ? 0 : 1; });
    f.stub(kClassSize, [](rt::Cpu& c) { c.regs.gpr[3] = 10 * c.regs.gpr[3]; });
    f.set_u32(kNameText, 0x80690000);
  }
  // The countdown drops by one in the frame that is run next, so a timer of 1 makes that frame the
  // last one of the state.
  void at_state(u8 state, u16 timer) {
    f.set_u8(kState, state);
    f.set_u16(kTimer, timer);
  }
  void answers(u32 owned, u32 counter = 0, u32 drawn = 0) {
    f.set_u32(kAnswers, owned);
    f.set_u32(kAnswers + 4, counter);
    f.set_u32(kAnswers + 8, drawn);
  }
  // Runs one frame and returns its stores. Clearing the calls first makes calls(), offsets() and
  // calls_to() speak of this frame alone.
  mem::WriteLog step() {
    f.clear_calls();
    return run_logged(kSequence, {0x80FF0000});
  }
  std::vector<std::string> calls() const { return testing::call_texts(f); }
  // Return offsets within the sequence of its calls to one callee, in call order. Comparing them
  // with sites() tells apart calls that have the same arguments but sit in different branches,
  // such as the two requests for frame 50 in the loop.
  std::vector<u32> offsets(u32 callee) const { return testing::return_offsets(f, kSequence, callee); }
  std::vector<u32> sites(u32 callee, std::initializer_list<u32> ks) {
    std::vector<u32> out;
    for (const u32 k : ks) out.push_back(site(kSequence, callee, k));
    return out;
  }
};

TEST_F(TyFiguponSequence, WaitsOutTheLastPieceThenRumblesAndStartsTheModel) {
  at_state(2, 2);
  // 2 drops to 1, which is not the end of the state, so the new countdown is the single store of
  // this frame.
  EXPECT_EQ(stores(step()), (std::vector<std::string>{"80600158: 0001"}));
  EXPECT_TRUE(calls().empty());
  // Reaching 0 marks the draw as pending, sets 0x14 = 20 frames for the rise and enters state 3,
  // in that order.
  EXPECT_EQ(stores(step()), (std::vector<std::string>{"80600158: 0000", "80600029: 01", "80600158: 0014",
                                                      "8060015C: 03"}));
  EXPECT_EQ(calls(), (std::vector<std::string>{"8036F8BC(80602000, 0)", "801677F0()",
                                               "801678F8(00000002, 0000001E, 00000000)"}));
  EXPECT_EQ(offsets(kReqAnim), sites(kReqAnim, {0}));
}

TEST_F(TyFiguponSequence, TheRiseShowsWhetherTrophiesAreMissingAndEndsWithASound) {
  for (const u16 missing : {u16(3), u16(0)}) {
    f.set_u16(kMissing, missing);
    // Two frames are left: the first must animate and stay in state 3, and the second must animate
    // again, play the sound and move on.
    at_state(3, 2);
    step();
    // The marker is posed by the missing count, at frame 0 while something is missing and at frame
    // 1 when nothing is.
    const std::string marker = missing != 0 ? "8036F8BC(80603000, 0)" : "8036F8BC(80603000, 1)";
    EXPECT_EQ(calls(), (std::vector<std::string>{marker, "80370928(80602000)"}));
    EXPECT_EQ(byte(kState), 3u);
    // The countdown is written three times in one frame. The last value counts, so state 4 starts
    // with 0x14 = 20 frames, but the log pins the intermediate 0x0A as well.
    EXPECT_EQ(stores(step()), (std::vector<std::string>{"80600158: 0000", "80600158: 000A", "80600158: 0014",
                                                        "8060015C: 04"}));
    EXPECT_EQ(calls(), (std::vector<std::string>{marker, "80370928(80602000)",
                                                 "800237A8(000000A8, 0000007F, 00000040)"}));
    EXPECT_EQ(offsets(kReqAnim), sites(kReqAnim, {1}));
    EXPECT_EQ(offsets(kAnim), sites(kAnim, {0}));
  }
}

TEST_F(TyFiguponSequence, TheTurnRewindsTheModelToThirtyOnItsLastThirteenFrames) {
  f.set_u16(kMissing, 1);
  struct Case {
    u16 timer;
    bool rewinds;
  };
  // The limit lies between 14 and 13, counted before the frame's decrement. 0x8001 is negative as
  // a signed halfword and so lies below the limit, while an unsigned comparison would see 32769
  // and skip the rewind.
  for (const Case k : {Case{15, false}, Case{14, false}, Case{13, true}, Case{0x8001, true}}) {
    at_state(4, k.timer);
    step();
    std::vector<std::string> want = {"8036F8BC(80603000, 0)", "80370928(80602000)"};
    if (k.rewinds) want.push_back("8036F8BC(80602000, 30)");
    EXPECT_EQ(calls(), want) << k.timer;
    // The rewind is a second request from a call site of its own, made after the marker has been
    // posed and the model advanced.
    EXPECT_EQ(offsets(kReqAnim), k.rewinds ? sites(kReqAnim, {2, 3}) : sites(kReqAnim, {2}));
    EXPECT_EQ(offsets(kAnim), sites(kAnim, {1}));
  }
  // The last frame hands state 5 a countdown of 0x0E = 14.
  at_state(4, 1);
  EXPECT_EQ(stores(step()), (std::vector<std::string>{"80600158: 0000", "80600158: 000E", "8060015C: 05"}));
}

TEST_F(TyFiguponSequence, TheHoldSetsTheLoopsLengthFromTheCommittedLevel) {
  struct Case {
    u8 level;
    u16 timer;  // of the looping phase
    bool plays;
  };
  // From level 3 on the loop lasts trunc(1.62 x level) + 14 frames. Below that it gets a single
  // frame, and the hold ends without requesting an animation or a sound. The level is compared as
  // a signed byte, so 0x80 belongs to the silent group.
  const Case cases[] = {
      {0, 1, false}, {2, 1, false}, {0x80, 1, false},  // -128 as a signed byte
      {3, 18, true},                                  // trunc(4.86) + 14
      {10, 30, true},                                 // trunc(16.2) + 14
      {20, 46, true},                                 // trunc(32.4) + 14
  };
  for (const Case& k : cases) {
    f.set_u8(kCommitted, k.level);
    // A countdown of 1 ends the hold in this frame, which is when the loop's length is worked out.
    at_state(5, 1);
    step();
    EXPECT_EQ(half(kTimer), k.timer) << int(k.level);
    EXPECT_EQ(byte(kState), 6u);
    if (k.plays) {
      EXPECT_EQ(calls(), (std::vector<std::string>{"8036F8BC(80602000, 50)", "8036F8BC(80603000, 0)",
                                                   "80023870(000000A9, 0000007F, 00000040, 0000008A)"}));
      EXPECT_EQ(offsets(kReqAnim), sites(kReqAnim, {4, 5}));
      EXPECT_EQ(offsets(kSoundWith), sites(kSoundWith, {0}));
    } else {
      EXPECT_TRUE(calls().empty());
    }
  }
}

TEST_F(TyFiguponSequence, TheLoopPlaysOnlyFromLevelThreeWithASoundEveryFortyFrames) {
  f.set_u16(kMissing, 0);
  struct Case {
    u8 level;
    u16 timer;
    std::vector<std::string> want;
    std::vector<u32> request_sites;
  };
  const std::string marker = "8036F8BC(80603000, 1)", model = "80370928(80602000)", to50 = "8036F8BC(80602000, 50)";
  const std::string sound = "80023870(000000A9, 0000007F, 00000040, 0000008A)";
  // The sound depends on the countdown before its decrement: 80 is a multiple of 40 and plays,
  // while 41 does not although it drops to 40. From 13 down the model is sent to frame 50 by
  // another call site. -40 meets both conditions and requests frame 50 twice; read unsigned it
  // would be 65496, which meets neither.
  const Case cases[] = {
      {2, 80, {}, {}},
      {3, 41, {marker, model}, {6}},
      {3, 80, {marker, model, to50, sound}, {6, 7}},
      {3, 13, {marker, model, to50}, {6, 8}},
      {3, 0xFFD8, {marker, model, to50, sound, to50}, {6, 7, 8}},  // -40
  };
  for (const Case& k : cases) {
    f.set_u8(kCommitted, k.level);
    at_state(6, k.timer);
    step();
    EXPECT_EQ(calls(), k.want) << int(k.level) << " " << k.timer;
    std::vector<u32> want_sites;
    for (const u32 s : k.request_sites) want_sites.push_back(site(kSequence, kReqAnim, s));
    EXPECT_EQ(offsets(kReqAnim), want_sites);
    // The animation step belongs to the playing branch, so level 2 must not reach it.
    if (!k.want.empty()) {
      EXPECT_EQ(offsets(kAnim), sites(kAnim, {2}));
    }
    // Not one of these countdowns lands on 0, and the negative one does not end the loop either.
    EXPECT_EQ(byte(kState), 6u);
  }
}

// With the pending byte clear the loop skips the draw and the release, states 7 and 8, and leaves
// the countdown at 0 for the refresh. Level 1 keeps the loop's own animation calls out of the
// list.
TEST_F(TyFiguponSequence, WithoutAPendingDrawTheLoopGoesToTheRefresh) {
  f.set_u8(kCommitted, 1);
  f.set_u8(kPending, 0);
  at_state(6, 1);
  EXPECT_EQ(stores(step()), (std::vector<std::string>{"80600158: 0000", "8060015C: 09"}));
  EXPECT_TRUE(calls().empty());
}

TEST_F(TyFiguponSequence, TheDrawPassesTheChanceAndAwardsTheDrawnTrophy) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u8 level;
    u16 missing;
    u32 owned;
    f32 chance;
  };
  // The chance is 100 x (missing / (missing + owned) + 0.05 x (level - 1)), with no bonus at level
  // 0. For level 3 with 10 missing and 30 owned that is 100 x (0.25 + 0.1) = 35. A NaN is not
  // caught by the cap, since it compares false with everything.
  const Case cases[] = {
      {1, 10, 30, 25.0f},                                      // the first unit adds nothing
      {3, 10, 30, 35.0f},                                      // 0.1 + 0.25
      {20, 10, 30, std::bit_cast<f32>(0x42C7CCCDu)},           // 120 is capped at 99.9
      {0, 0, 5, 0.0f},
      {5, 0, 0, nan},                                          // 0 / 0 is let through
      {5, 0xFFFD, 10, 100.0f * (0.2f + -3.0f / 7.0f)},         // a negative missing count
  };
  for (const Case& k : cases) {
    allocated = 0;
    f.set_u8(kCommitted, k.level);
    f.set_u16(kMissing, k.missing);
    f.set_u8(kPending, 1);
    // The id has bits set above its low halfword and a low halfword that is negative. The record
    // must keep the whole word, while the award gets the sign-extended halfword, so the two uses
    // cannot be confused.
    answers(k.owned, 0, 0x00018005);
    at_state(6, 1);
    const auto log = stores(step());
    const auto draw = calls_to(kDraw);
    ASSERT_EQ(draw.size(), 1u);
    EXPECT_EQ((std::vector<u32>{draw[0].arg(3), draw[0].arg(4), draw[0].arg(5)}), (std::vector<u32>{99, 3, 0}));
    // A NaN is unequal to itself, so it is compared by its bits. The other cases compare bits too,
    // which demands the exact single-precision result.
    if (std::isnan(k.chance))
      EXPECT_EQ(std::bit_cast<u64>(draw[0].farg(1)), 0x7FF8000000000000u) << "the default NaN of 0 / 0";
    else
      EXPECT_EQ(std::bit_cast<u32>(f32(draw[0].farg(1))), std::bit_cast<u32>(k.chance)) << int(k.level);
    // Both halves of the paired register must hold the chance, as they do after a single-precision
    // operation on this processor.
    EXPECT_EQ(std::bit_cast<u64>(draw[0].farg(1)), std::bit_cast<u64>(draw[0].f_ps1[0]));
    EXPECT_EQ(word(kDrawn), 0x00018005u);
    EXPECT_EQ(calls_to(kUnlock).at(0).arg(3), 0xFFFF8005u) << "the id's halfword, sign-extended";
    // The sounds are released before the draw; the count made anew after the award.
    const auto texts = calls();
    // Index of the first call whose text starts with the given address. The four addresses below
    // are the sound release, the draw, the award and the first class check of the recount.
    const auto pos = [&texts](const std::string& head) {
      return std::find_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(head, 0) == 0; }) -
             texts.begin();
    };
    EXPECT_LT(pos("80023694"), pos("80305058"));
    EXPECT_LT(pos("80305058"), pos("80316420"));
    EXPECT_LT(pos("80316420"), pos("80304B0C"));
    // The owned count is asked for once for the chance and once more for the recount, from two
    // separate call sites.
    EXPECT_EQ(offsets(kOwned), sites(kOwned, {0, 1}));
    // 20 + 30 + 50 + 60 + 70 trophies, less the owned.
    const u16 counted = u16(230 - k.owned);
    EXPECT_EQ(half(kMissing), counted);
    // The recount is stored before the pending byte is cleared, and 0x78 = 120 frames are set for
    // state 8.
    EXPECT_EQ(log, (std::vector<std::string>{"80600158: 0000", "80600020: 00018005",
                                             fmt::format("80600154: {:04X}", counted), "80600029: 00",
                                             "80600158: 0078", "8060015C: 08"}));
  }
}

// All handles are set and the countdown is on its last frame, so each release step must run. The
// first shown word is passed to a release call, while the other two are just cleared, the third
// before the second.
TEST_F(TyFiguponSequence, TheReleaseFreesWhatTheAwardLeftAndHidesTheMarker) {
  f.set_u32(kFileHandle, 0x80B00000);
  f.set_u32(kShown, 0x80B10000);
  f.set_u32(kShown + 4, 0x80B20000);
  f.set_u32(kShown + 8, 0x80B30000);
  f.set_u16(kMissing, 0);
  at_state(8, 1);
  EXPECT_EQ(stores(step()), (std::vector<std::string>{"80600158: 0000", "80600214: 00000000", "804A2AA8: 00000000",
                                                      "804A2AB0: 00000000", "804A2AAC: 00000000", "8060015C: 09"}));
  EXPECT_EQ(calls(), (std::vector<std::string>{"80016EFC(80B00000)", "80390228(80B10000)",
                                               "803A6368(80690000, 00000000)", "803083D8(80610C00, 000003E7)",
                                               "8036F8BC(80603000, 1)", "80370928(80602000)"}));
  EXPECT_EQ(offsets(kReqAnim), sites(kReqAnim, {9}));
  EXPECT_EQ(offsets(kAnim), sites(kAnim, {3}));
}

TEST_F(TyFiguponSequence, ANothingLeftReleaseOnlyClearsTheNameAndHidesTheMarker) {
  f.set_u32(kFileHandle, 0);
  f.set_u32(kShown, 0);
  f.set_u16(kMissing, 2);
  at_state(8, 1);
  EXPECT_EQ(stores(step()), (std::vector<std::string>{"80600158: 0000", "8060015C: 09"}));
  EXPECT_EQ(calls(), (std::vector<std::string>{"803A6368(80690000, 00000000)", "803083D8(80610C00, 000003E7)"}));
  // 120 is the countdown the draw sets. Until it runs out the state does nothing but count, so the
  // trophy's objects stay alive for that time.
  at_state(8, 120);
  step();
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(half(kTimer), 119u);
}

TEST_F(TyFiguponSequence, TheRefreshShowsTheLevelWhenAUnitIsLeftAndTheChanceAlways) {
  struct Case {
    u32 counter;
    u8 level;
    u16 missing;
    u32 owned;
    u32 tenths;
  };
  // A counter above 9 sets the bonus level to 1, whatever it was, and shows it. The chance is
  // shown in tenths of a percent: 10 / 40 gives 250, and level 3 adds 0.1 to make 350. A share of
  // 1.0 or more shows 999, and a missing count of 0 shows 0 even with a bonus.
  const Case cases[] = {
      {10, 7, 10, 30, 250},           // the level forced to 1: no bonus
      {0xFFFFFFFF, 7, 10, 30, 250},   // the counter compared unsigned
      {9, 20, 10, 30, 999},           // 0.95 + 0.25 reaches the cap
      {9, 3, 10, 30, 350},
      {9, 20, 0, 30, 0},              // nothing missing shows 0
      {9, 0, 3, 0, 999},              // a share of 1.0
      {9, 0, 0xFFFC, 4, 0x80000000},  // -4 / 0: an infinity truncated
  };
  for (const Case& k : cases) {
    f.set_u8(kBonus, k.level);
    f.set_u16(kMissing, k.missing);
    f.set_u16(kTimerB, 77);
    answers(k.owned, k.counter);
    // The countdown of 5 must be ignored: the refresh acts in its first frame and zeroes it.
    at_state(9, 5);
    const auto log = stores(step());
    const bool level_shown = k.counter > 9;
    std::vector<std::string> want = {"801623D8()"};
    if (level_shown)
      for (const char* t : {"803153EC(00000001, 00000006, 00000002, 00000000, 00000000)", "8036F8BC(80610800, 4)",
                            "8036530C(80620200, 1)", "80370928(80610800)"})
        want.push_back(t);
    want.push_back(fmt::format("803153EC({:08X}, 00000009, 00000003, 00000002, 00000000)", k.tenths));
    want.push_back("8038FE24(80680000)");
    auto got = calls();
    // The owned count's calls are taken out of the list here and checked by call site further
    // down.
    got.erase(std::remove(got.begin(), got.end(), std::string("80314B54()")), got.end());
    EXPECT_EQ(got, want) << k.counter << " " << int(k.level) << " " << k.missing;
    if (level_shown) {
      EXPECT_EQ(calls_to(kSetRate).at(0).arg(3), aobj_at(8));
      EXPECT_EQ(offsets(kReqAnim), sites(kReqAnim, {10}));
      EXPECT_EQ(offsets(kAnim), sites(kAnim, {4}));
    }
    EXPECT_EQ(offsets(kDigits), level_shown ? sites(kDigits, {0, 1}) : sites(kDigits, {1}));
    EXPECT_EQ(offsets(kOwned), sites(kOwned, {2}));
    std::vector<std::string> want_log;
    // The forced level is stored ahead of the timers. When the counter is 9 or less the bonus byte
    // is not written at all.
    if (level_shown) want_log.push_back("8060015E: 01");
    for (const char* t : {"80600158: 0000", "80600156: 0000", "8060015C: 00"}) want_log.push_back(t);
    EXPECT_EQ(log, want_log);
  }
}

TEST_F(TyFiguponSequence, IdleAndUnknownStatesDoNothingButStillReadTheModel) {
  // The countdown of 3 would show up as a store if one of these states counted it down.
  for (const u8 state : {u8(0), u8(1), u8(7), u8(10), u8(0xFF)}) {
    at_state(state, 3);
    EXPECT_TRUE(stores(step()).empty());
    EXPECT_TRUE(calls().empty());
  }
  // With the model's GObj word at 0, reading its field at offset 0x28 faults at address 0x28, even
  // in the idle state.
  f.set_u32(kData + 0x08, 0);
  at_state(0, 3);
  EXPECT_NE(korv::testing::fatal_text_of([&] { step(); }).find("0x00000028"), std::string::npos)
      << "the model's GObj is read in every state";
}

TEST_F(TyFiguponSequence, AWholeSequenceAtLevelTenLastsItsStatesLengths) {
  f.set_u8(kCommitted, 10);
  f.set_u8(kBonus, 10);
  f.set_u16(kMissing, 40);
  answers(30, 200, 17);
  at_state(2, 1);
  std::vector<u32> runs_in(10);
  u32 runs = 0;
  do {
    // Counts the state before the frame runs, so the frame that leaves a state still belongs to
    // it.
    ++runs_in[byte(kState)];
    run(kSequence, {0});
    // The limit of 1000 ends the test if the sequence never returns to 0; the expected run takes
    // 206 frames.
    ++runs;
  } while (byte(kState) != 0 && runs < 1000);
  // Indexed by state: the countdown of 1 set above, 20 for the rise, 20 for the turn, 14 for the
  // hold, trunc(16.2) + 14 = 30 for the loop, 120 for the release and one frame for the refresh.
  // States 0, 1 and 7 are never run.
  EXPECT_EQ(runs_in, (std::vector<u32>{0, 0, 1, 20, 20, 14, 30, 0, 120, 1}));
  EXPECT_EQ(calls_to(kDraw).size(), 1u);
  EXPECT_EQ(calls_to(kUnlock).at(0).arg(3), 17u);
  EXPECT_EQ(calls_to(kRemoveProc).size(), 1u);
  EXPECT_EQ(half(kTimerB), 0u);
}

// The digit display runs as ported code here, so its frame requests on the joints become visible
// in place of one call with a number.
struct TyFiguponSequenceDisplays : TyFiguponSequence {
  TyFiguponSequenceDisplays() : TyFiguponSequence({kSequence, kDigits}) {}
};

TEST_F(TyFiguponSequenceDisplays, TheRefreshsNumbersReachTheDigitJoints) {
  f.set_u8(kBonus, 20);
  f.set_u16(kMissing, 10);
  // A counter of 10 forces the level from 20 to 1, which leaves 10 / 40 without a bonus, shown as
  // 250.
  answers(30, 10);
  at_state(9, 1);
  step();
  // Pairs each joint with the frame requested for it, in call order. Digits arrive with the units
  // first, so 250 reads 0, 5, 2.
  std::vector<std::pair<u32, f64>> frames;
  for (const auto& c : calls_to(kReqAnim)) frames.push_back({c.arg(3), c.farg(1)});
  // Level 1 on joints 6 and 7, the marker's pose, 250 on joints 9 to 11.
  EXPECT_EQ(frames, (std::vector<std::pair<u32, f64>>{{joint_at(6), 1.0}, {joint_at(7), 0.0}, {joint_at(8), 4.0},
                                                       {joint_at(9), 0.0}, {joint_at(10), 5.0}, {joint_at(11), 2.0}}));
}

}  // namespace
}  // namespace korv::game::ty_figupon_fixture::draw_sequence_test
