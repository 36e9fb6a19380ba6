// The progressive-scan prompt scene: its build, the display states (string,
// frame, height, matrix rule), the per-frame input and timers over whole
// runs frame by frame, entry with each prompt mode and the exit record.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "gm_scenes_fixture.h"

namespace korv::game::gm_scenes_progressive_scan_test {
namespace {

using gm_scenes_testing::Expect;
using gm_scenes_testing::kEnter;
using gm_scenes_testing::kExit;
using gm_scenes_testing::SceneFixture;
namespace at = gm_scenes_testing::at;

constexpr u32 kBuild = 0x801AD088, kDisplay = 0x801AD254, kOnFrame = 0x801AD620, kOnEnter = 0x801AD874,
              kOnExit = 0x801AD8EC;
// State block the tests seed and read by offset: 0x00 archive, 0x04 joint, 0x08 text, 0x0C canvas,
// 0x10 prompt mode, 0x14 answer, 0x18 closing counter, 0x1C step counter, and a single byte at
// 0x20 for the closing flag.
constexpr u32 kState = 0x80480D70;
constexpr u32 kJoint = 0x80781000, kText = 0x80782000, kArchive = 0x80783000;
constexpr u32 kChoice = 0x8046B0F8;
// The tested presses sit in the upper word of the 64-bit mask, which reaches the code in r3:
// confirm is bit 0 there, left is 0x40 and right is 0x80. The lower word, in r4, must not trigger
// anything.
constexpr u64 kConfirm = 1ull << 32, kLeft = 1ull << 38, kRight = 1ull << 39;

// The display states' blocks each call these, in this order, and the
// default case only animates.
const std::vector<u32> kDisplayBlock{at::TUL_JObjClearFlagsAll,  at::TUL_SisLib_803A6368,
                                     at::TUL_JObjReqAnimAll,     at::__assert,
                                     at::TUL_JObjSetMtxDirtySub, at::TUL_JObjAnimAll};

// Lays out the call sites of the display, frame, enter and exit functions and seeds a non-null
// joint and text, so a test sets the state words, runs one function and compares its calls and
// stores. The build function is left to the tests that need it.
struct ScanFixture : SceneFixture {
  u64 buttons = 0;

  ScanFixture() : SceneFixture({"vantor/gm/gmprogressive"}) {
    std::vector<u32> display;
    // Five blocks of six calls give sites 0 to 29, and the default case's lone animate call is
    // site 30. Block n therefore starts at site 6 * n, which the display tests rely on when they
    // compute a site.
    for (u32 k = 0; k < 5; ++k) display.insert(display.end(), kDisplayBlock.begin(), kDisplayBlock.end());
    display.push_back(at::TUL_JObjAnimAll);
    plant(kDisplay, display);
    // The position in this list is the site number the tests quote: button readings are 3, 6 and
    // 9, the yes sound is 10, the no sound is 12, and the two progressive mode calls are 1
    // (switching on) and 14 (switching off). Inserting or reordering an entry shifts those
    // numbers.
    plant(kOnFrame, {at::gmMainLib_8015F500, at::OSSetProgressiveMode, kDisplay, at::gm_GetButtonsTriggered,
                     at::lbAudioAx_80024030, kDisplay, at::gm_GetButtonsTriggered, at::lbAudioAx_80024030, kDisplay,
                     at::gm_GetButtonsTriggered, at::lbAudioAx_80024030, at::TUL_JObjSetFlagsAll,
                     at::lbAudioAx_80024030, kDisplay, at::OSSetProgressiveMode, at::gm_801A4B60});
    plant(kOnEnter, {kBuild, kDisplay});
    plant(kOnExit, {at::lbArchive_80016EFC});
    // The stub reads the member at call time, so each run sees the mask set just before it. A
    // 64-bit result is returned in two registers, high word in r3 and low word in r4.
    f.stub(at::gm_GetButtonsTriggered, [this](rt::Cpu& c) {
      c.regs.gpr[3] = u32(buttons >> 32);
      c.regs.gpr[4] = u32(buttons);
    });
    f.set_u32(kState + 0x04, kJoint);
    f.set_u32(kState + 0x08, kText);
    // With these two flags together the display states mark the matrix dirty, so call lists in
    // tests that keep this default include TUL_JObjSetMtxDirtySub.
    f.set_u32(kJoint + 0x14, 0x00000040 | 0x00800000);
    // A value the code never writes here: the display blocks store 0 and confirming yes stores 1,
    // so a surviving 0xEE proves that the byte was left alone.
    f.set_u8(kText + 77, 0xEE);
  }
  // The scene state: prompt mode, answer, closing counter, step counter, closing flag.
  void state(u32 mode, u32 answer, u32 closing, u32 step, u8 flag) {
    f.set_u32(kState + 0x10, mode);
    f.set_u32(kState + 0x14, answer);
    f.set_u32(kState + 0x18, closing);
    f.set_u32(kState + 0x1C, step);
    f.set_u8(kState + 0x20, flag);
  }
  u32 mode() { return u32_at(kState + 0x10); }
  u32 answer_word() { return u32_at(kState + 0x14); }
  // The strings the display states showed in the last run.
  std::vector<u32> strings() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(at::TUL_SisLib_803A6368)) out.push_back(c.arg(4));
    return out;
  }
  // Runs a single frame with the given new presses. State in memory carries over to the next call,
  // while the recorded calls are those of this run alone, which is what lets the loops below
  // detect the exact frame of an event.
  void frame(u64 pressed) {
    buttons = pressed;
    run(kOnFrame);
  }
};

// The block column is the position of the state's code, not the state number: state 3 has no
// block, so states 4 and 5 use blocks 3 and 4. State 4, for example, must call from sites 18 to
// 23.
TEST(GmScenesProgressiveScan, DisplayStatesSetStringFrameAndHeight) {
  const struct {
    u32 state, string;
    f64 frame;
    f32 y;
    u32 block;
  } rows[] = {
      {0, 6, 0.0, -15.0f, 0}, {1, 2, 1.0, 0.0f, 1}, {2, 3, 2.0, 0.0f, 2}, {4, 5, 0.0, 0.0f, 3}, {5, 4, 0.0, 0.0f, 4}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.state);
    ScanFixture t;
    // Junk in the height word, so that the expected 0.0 or -15.0 can come only from a store made
    // by the display state.
    t.f.set_u32(kJoint + 0x3C, 0x12345678);
    t.f.set_u32(kJoint + 0x14, 0);  // neither flag: the matrix is marked dirty
    t.run(kDisplay, {row.state});
    const auto s = [&](u32 k) { return SceneFixture::site(kDisplay, 6 * row.block + k); };
    // Site s(3) is missing because it is the assert, which a non-null joint skips.
    const std::vector<Expect> want{{at::TUL_JObjClearFlagsAll, {kJoint, 16}, s(0)},
                                   {at::TUL_SisLib_803A6368, {kText, row.string}, s(1)},
                                   {at::TUL_JObjReqAnimAll, {kJoint}, s(2)},
                                   {at::TUL_JObjSetMtxDirtySub, {kJoint}, s(4)},
                                   {at::TUL_JObjAnimAll, {kJoint}, s(5)}};
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
    EXPECT_EQ(t.f.calls_to(at::TUL_JObjReqAnimAll).at(0).farg(1), row.frame);
    EXPECT_EQ(t.f32_at(kJoint + 0x3C), row.y);
    // The text's byte is cleared before the string is set.
    const auto stores = t.stores_in(0x80000000, 0x01600000);
    // Stops here if nothing was stored, since front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(stores.empty());
    EXPECT_EQ(stores.front(), fmt::format("{:08X}: 00", kText + 77));
  }
  // Values without a block take the default case: 3 falls in the gap between 2 and 4, 6 lies just
  // past the last state, and 0x80000000 covers a value with the top bit set.
  for (const u32 other : {3u, 6u, 0x80000000u}) {
    ScanFixture t;
    t.run(kDisplay, {other});
    const std::vector<Expect> want{{at::TUL_JObjAnimAll, {kJoint}, SceneFixture::site(kDisplay, 30)}};
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want)) << other;
    EXPECT_EQ(t.u8_at(kText + 77), 0xEE);
  }
}

// The rule the rows pin down: 0x02000000 always suppresses the dirty call; otherwise it is made
// unless 0x40 is set without 0x00800000. So 0x40 alone gives no call, 0x40 with 0x00800000 gives
// one, and 0xFDFFFFBF, which has every bit but 0x02000000 and 0x40, gives one too.
TEST(GmScenesProgressiveScan, DisplayStateMarksTheMatrixAsTheFlagsRequire) {
  const struct {
    u32 flags;
    bool dirty;
  } rows[] = {
      {0, true},          {0x40, false},       {0x40 | 0x00800000, true},
      {0x00800000, true}, {0x02000000, false}, {0x02000000 | 0x00800000, false},
      {0xFDFFFFBF, true},
  };
  for (const auto& row : rows) {
    ScanFixture t;
    t.f.set_u32(kJoint + 0x14, row.flags);
    t.run(kDisplay, {1});
    EXPECT_EQ(t.f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), row.dirty ? 1u : 0u) << fmt::format("{:#x}", row.flags);
    EXPECT_TRUE(t.f.calls_to(at::__assert).empty());
  }
}

TEST(GmScenesProgressiveScan, DisplayStateOfANullJointStopsWithTheAssertItsCodeNames) {
  ScanFixture t;
  // State 1's block with the assert's arguments set up before its call.
  const u32 block = kDisplay + 4 * 6;
  const std::vector<u32> words{0x3C60804D, 0x38634300, 0x388003B3, 0x3CA0804D,
                               0x38A54310};  // lis/addi r3, li r4 947, lis/addi r5
  // Each branch word is built from its own address as well as its target, because a PowerPC bl
  // holds a relative offset; moving a call means rebuilding its word.
  std::vector<u32> code{bl_word(block, at::TUL_JObjClearFlagsAll), bl_word(block + 4, at::TUL_SisLib_803A6368),
                        bl_word(block + 8, at::TUL_JObjReqAnimAll)};
  code.insert(code.end(), words.begin(), words.end());
  // Three calls and five argument words come first, so the assert lands at block + 32. This
  // overwrites the start of block 2 as well, which does no harm as state 1 is the only one run
  // here.
  const u32 assert_at = block + 4 * u32(code.size());
  code.push_back(bl_word(assert_at, at::__assert));
  for (u32 k = 0; k < code.size(); ++k) t.f.set_u32(block + 4 * k, code[k]);
  t.f.set_u32(kState + 0x04, 0);
  // Throwing ends the run at the assert, as the code after it would go on to use the null joint.
  // The message carries the three argument registers out to the catch below.
  t.f.stub(at::__assert, [](rt::Cpu& c) {
    throw std::runtime_error(fmt::format("assert {:#x} {} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
  });
  try {
    t.run(kDisplay, {1});
    ADD_FAILURE() << "no assert";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "assert 0x804d4300 947 0x804d4310");
  }
  // The link register holds the address after the branch, so this shows that the call came from
  // the planted assert.
  EXPECT_EQ(t.f.calls_to(at::__assert).at(0).lr, assert_at + 4);
}

TEST(GmScenesProgressiveScan, FirstFrameIgnoresInput) {
  ScanFixture t;
  // A step counter of 0 marks the first frame; the other frame tests start at 1 to get past it.
  t.state(1, 0, 0, 0, 0);
  t.frame(kConfirm | kRight);
  EXPECT_TRUE(t.f.calls().empty());
  EXPECT_EQ(t.u32_at(kState + 0x1C), 1u);
  EXPECT_EQ(t.mode(), 1u);
  // The 36 bytes cover the whole state block through the closing flag, so the step counter is
  // shown to be the single state word written on this frame.
  EXPECT_EQ(t.stores_in(kState, 36), std::vector<std::string>{"80480D8C: 00000001"});
}

// Left is tested first, then right, then confirm, each acting on the mode the previous one left.
// With left and right on no, left moves to yes (string 2) and right moves back (string 3), giving
// two sounds and an unchanged mode. Sound 2 is a move and sound 1 a confirmation.
TEST(GmScenesProgressiveScan, CursorMovesOnlyBetweenYesAndNoBeforeAnAnswer) {
  const struct {
    const char* what;
    u32 mode, answer;
    u64 pressed;
    u32 mode_after;
    std::vector<u32> sounds, strings;
  } cases[] = {
      {"left on no", 2, 0, kLeft, 1, {2}, {2}},
      {"right on yes", 1, 0, kRight, 2, {2}, {3}},
      {"left on yes", 1, 0, kLeft, 1, {}, {}},
      {"right on no", 2, 0, kRight, 2, {}, {}},
      {"left and right on no", 2, 0, kLeft | kRight, 2, {2, 2}, {2, 3}},
      {"left once answered", 2, 1, kLeft, 2, {}, {}},
      {"confirm once answered", 1, 2, kConfirm, 1, {}, {}},
      {"right then confirm answers no", 1, 0, kRight | kConfirm, 2, {2, 1}, {3, 4}},
      {"low word only", 1, 0, 0xFFFFFFFFull, 1, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanFixture t;
    t.state(c.mode, c.answer, 0, 1, 0);
    t.frame(c.pressed);
    EXPECT_EQ(t.mode(), c.mode_after);
    std::vector<u32> sounds;
    for (const auto& s : t.f.calls_to(at::lbAudioAx_80024030)) sounds.push_back(s.arg(3));
    EXPECT_EQ(sounds, c.sounds);
    EXPECT_EQ(t.strings(), c.strings);
    // Three readings of all ports' new presses, one before each test.
    const auto reads = t.f.calls_to(at::gm_GetButtonsTriggered);
    ASSERT_EQ(reads.size(), 3u);
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_EQ(reads[k].arg(3), 4u);
      EXPECT_EQ(reads[k].lr, SceneFixture::site(kOnFrame, 3 + 3 * k));
    }
  }
}

// Confirming yes enters mode 3 without an answer. The video mode switches on frame 10 and the
// string appears on frame 109, where the answer becomes 1. The closing counter first moves on the
// following frame, so frames 110 to 409 bring it to 300.
TEST(GmScenesProgressiveScan, YesWaitsTenFramesForTheVideoAndEndsThreeHundredAfterItsString) {
  ScanFixture t;
  t.state(1, 0, 0, 1, 0);
  t.frame(kConfirm);
  std::vector<Expect> want{{at::gm_GetButtonsTriggered, {4}},
                           {at::gm_GetButtonsTriggered, {4}},
                           {at::gm_GetButtonsTriggered, {4}},
                           {at::lbAudioAx_80024030, {1}, SceneFixture::site(kOnFrame, 10)},
                           {at::TUL_JObjSetFlagsAll, {kJoint, 16}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
  EXPECT_EQ(t.mode(), 3u);
  EXPECT_EQ(t.u8_at(kText + 77), 1);
  EXPECT_EQ(t.u32_at(kState + 0x18), 0u) << "no answer yet: the closing counter waits";
  u32 progressive_at = 0, string_at = 0, end_at = 0;
  // The upper bound keeps the loop finite if the scene never asks to end; end_at then stays 0 and
  // the check after the loop fails.
  for (u32 k = 1; k <= 420 && !end_at; ++k) {
    t.frame(kConfirm | kLeft);  // input is ignored while waiting and once answered
    if (!t.f.calls_to(at::OSSetProgressiveMode).empty()) {
      // Fails if the video mode is set a second time.
      EXPECT_EQ(progressive_at, 0u);
      progressive_at = k;
      // These are the only two calls of that frame, so the buttons are not even read while
      // waiting.
      EXPECT_EQ(t.calls_as({{at::gmMainLib_8015F500, {}}, {at::OSSetProgressiveMode, {1}}}),
                SceneFixture::texts({{at::gmMainLib_8015F500, {}}, {at::OSSetProgressiveMode, {1}}}));
      EXPECT_EQ(t.stores_in(kChoice, 4), std::vector<std::string>{"8046B0F8: 00000001"});
    }
    if (!t.strings().empty()) {
      EXPECT_EQ(t.strings(), std::vector<u32>{5});
      string_at = k;
      EXPECT_EQ(t.answer_word(), 1u);
      EXPECT_EQ(t.mode(), 4u);
    }
    if (!t.f.calls_to(at::gm_801A4B60).empty()) end_at = k;
    EXPECT_TRUE(t.f.calls_to(at::lbAudioAx_80024030).empty()) << k;
  }
  EXPECT_EQ(progressive_at, 10u);
  EXPECT_EQ(string_at, 109u);
  EXPECT_EQ(end_at, 409u);
  EXPECT_EQ(t.u32_at(kState + 0x18), 300u);
  EXPECT_EQ(t.u8_at(kState + 0x20), 1);
  // The request repeats on every later frame.
  t.frame(0);
  EXPECT_EQ(t.f.calls_to(at::gm_801A4B60).size(), 1u);
}

// Unlike yes, no stores its answer before the closing counter is handled in the same frame. The
// counter is already 1 after the confirming frame, and 299 more frames bring it to 300.
TEST(GmScenesProgressiveScan, NoAnswersAtOnceAndEnds299FramesLater) {
  ScanFixture t;
  // A marker in the choice word, checked again at the end: answering no switches the video mode
  // off but leaves this word untouched, whereas yes stores 1 in it.
  t.f.set_u32(kChoice, 0xABABABAB);
  t.state(2, 0, 0, 1, 0);
  t.frame(kConfirm);
  const std::vector<Expect> want{
      {at::gm_GetButtonsTriggered, {4}},         {at::gm_GetButtonsTriggered, {4}},
      {at::gm_GetButtonsTriggered, {4}},         {at::lbAudioAx_80024030, {1}, SceneFixture::site(kOnFrame, 12)},
      {at::TUL_JObjClearFlagsAll, {kJoint, 16}}, {at::TUL_SisLib_803A6368, {kText, 4}},
      {at::TUL_JObjReqAnimAll, {kJoint}},        {at::TUL_JObjSetMtxDirtySub, {kJoint}},
      {at::TUL_JObjAnimAll, {kJoint}},           {at::OSSetProgressiveMode, {0}, SceneFixture::site(kOnFrame, 14)}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
  EXPECT_EQ(t.answer_word(), 2u);
  EXPECT_EQ(t.u32_at(kState + 0x18), 1u);
  u32 end_at = 0;
  for (u32 k = 1; k <= 320 && !end_at; ++k) {
    t.frame(kRight);
    if (!t.f.calls_to(at::gm_801A4B60).empty()) end_at = k;
  }
  EXPECT_EQ(end_at, 299u);
  EXPECT_EQ(t.u32_at(kChoice), 0xABABABABu);
}

// Entry copies the mode and derives the answer from it: mode 1 starts unanswered at 0, the others
// start at 2. Entering with mode 2 therefore shows the no string with the cursor already locked.
// Mode 3 shows no string because the display function has no block for it.
TEST(GmScenesProgressiveScan, EntryModeDecidesTheStartAndTheMessageOnlyRun) {
  const struct {
    u32 mode, answer;
    std::vector<u32> strings;
  } cases[] = {{0, 2, {6}}, {1, 0, {2}}, {2, 2, {3}}, {3, 2, {}}, {4, 2, {5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    ScanFixture t;
    t.f.stub(kBuild);  // the build is checked on its own
    // Fills every field with junk so that the stores expected below are needed to reset the
    // counters and the flag.
    t.state(0xEE, 0xEE, 0xEE, 0xEE, 0xEE);
    t.f.set_u32(kEnter, c.mode);
    t.run(kOnEnter, {kEnter});
    // The build has to run before the display state, which uses the joint and text that the build
    // stores.
    EXPECT_EQ(t.f.calls().front().target, kBuild);
    EXPECT_EQ(t.strings(), c.strings);
    EXPECT_EQ(
        t.stores_in(kState + 0x10, 0x14),
        (std::vector<std::string>{fmt::format("80480D80: {:08X}", c.mode), fmt::format("80480D84: {:08X}", c.answer),
                                  "80480D88: 00000000", "80480D8C: 00000000", "80480D90: 00"}));
  }
  // Entered with mode 0 the closing counter starts on the second frame and
  // input changes nothing.
  ScanFixture t;
  t.state(0, 2, 0, 0, 0);
  u32 end_at = 0;
  for (u32 k = 1; k <= 320 && !end_at; ++k) {
    t.frame(kConfirm | kLeft | kRight);
    EXPECT_TRUE(t.f.calls_to(at::lbAudioAx_80024030).empty());
    if (!t.f.calls_to(at::gm_801A4B60).empty()) end_at = k;
  }
  // The first frame just advances the step counter, so the closing counter goes from 1 on frame 2
  // to 300 on frame 301.
  EXPECT_EQ(end_at, 301u);
  EXPECT_EQ(t.mode(), 0u);
}

// Ending takes both the flag and a count of at least 300. Read as signed, 0x80000000 would be
// negative and would not end the scene. The counter moves only once an answer exists, so 299 stays
// put unanswered but reaches 300 when answered, and 0xFFFFFFFF wraps to 0.
TEST(GmScenesProgressiveScan, SceneEndNeedsTheFlagAndComparesUnsigned) {
  const struct {
    const char* what;
    u32 mode, answer, closing;
    u8 flag;
    bool ends;
  } cases[] = {
      {"flag with a huge count, cursor waiting", 1, 0, 0x80000000, 1, true},
      {"count without the flag", 2, 0, 500, 0, false},
      {"flag below 300", 1, 0, 299, 1, false},
      {"answered: the count reaches 300 on this frame", 4, 1, 299, 1, true},
      {"answered: counting from a wrapped count", 4, 1, 0xFFFFFFFF, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScanFixture t;
    t.state(c.mode, c.answer, c.closing, 1, c.flag);
    t.frame(0);
    EXPECT_EQ(t.f.calls_to(at::gm_801A4B60).size(), c.ends ? 1u : 0u);
  }
}

// Starting at step 0 spends one frame on the first-frame step, so both events come one frame later
// than after a confirmation in the scene: 11 and 110 instead of 10 and 109. The answer seeded as 2
// is replaced by 1 when the string appears.
TEST(GmScenesProgressiveScan, EnteredConfirmedTheWaitRunsFromTheStart) {
  ScanFixture t;
  t.state(3, 2, 0, 0, 0);
  u32 progressive_at = 0, string_at = 0;
  for (u32 k = 1; k <= 120; ++k) {
    t.frame(kConfirm);
    if (!t.f.calls_to(at::OSSetProgressiveMode).empty()) progressive_at = k;
    if (!t.strings().empty()) string_at = k;
  }
  EXPECT_EQ(progressive_at, 11u);
  EXPECT_EQ(string_at, 110u);
  EXPECT_EQ(t.answer_word(), 1u);
  // The counter runs from the frame after the string: frames 111 to 120 make 10.
  EXPECT_EQ(t.u32_at(kState + 0x18), 10u);
}

TEST(GmScenesProgressiveScan, ExitStoresTheAnswerAndReleasesTheArchive) {
  ScanFixture t;
  t.f.set_u32(kState, kArchive);
  t.f.set_u32(kState + 0x14, 0x00000002);
  t.run(kOnExit, {kExit});
  EXPECT_EQ(t.stores_in(kExit, 4), std::vector<std::string>{"80720000: 00000002"});
  const std::vector<Expect> want{{at::lbArchive_80016EFC, {kArchive}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
}

TEST(GmScenesProgressiveScan, BuildLoadsTheArchiveAndMakesCameraTextAndModel) {
  constexpr u32 kDesc = 0x80784000, kModelList = 0x80784100, kCameraList = 0x80784200, kModelSet = 0x80784300,
                kJointDesc = 0x80784400, kCameraDesc = 0x80784500;
  constexpr u32 kCameraGObj = 0x80785000, kModelGObj = 0x80786000, kCamera = 0x80787000, kCanvas = 0x80788000;
  // Any non-zero language answer must count as US, including 2 and a value with only the top bit
  // set; 0 alone picks the other file name.
  for (const u32 us : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(us);
    ScanFixture t;
    t.plant(kBuild, {at::lbArchive_80016DBC, at::GObj_Create, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70,
                     at::GObj_SetupGXLinkMax, at::TUL_SisLib_803A611C, at::lbLang_IsSavedLanguageUS,
                     at::TUL_SisLib_803A62A0, at::TUL_SisLib_803A62A0, at::TUL_SisLib_803A5ACC, at::GObj_Create,
                     at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C,
                     at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
    // The loaded descriptor is followed through two levels: its first word leads to the model
    // list, then the model set, then the joint descriptor; its second word leads to the camera
    // list, then the camera descriptor.
    t.f.set_u32(kDesc, kModelList);
    t.f.set_u32(kDesc + 4, kCameraList);
    t.f.set_u32(kModelList, kModelSet);
    t.f.set_u32(kCameraList, kCameraDesc);
    t.f.set_u32(kModelSet, kJointDesc);
    // Two distinct kind bytes, so the expected calls show that each kind is read from memory and
    // that camera and model are not swapped.
    t.f.set_u8(at::TUL_GObj_CameraKind, 0x5B);
    t.f.set_u8(at::TUL_GObj_JObjKind, 0x49);
    // All 64 bits start set, so the later check for 0x4801 proves that the whole mask is replaced
    // rather than having bits added to it.
    rt::write64(t.cpu(), kCameraGObj + 0x20, ~0ull);
    // The loader hands back two results: the descriptor through the pointer in r4 and the archive
    // in r3.
    t.f.stub(at::lbArchive_80016DBC, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], kDesc);
      c.regs.gpr[3] = kArchive;
    });
    // The answers are given out in call order, so the camera object must be created before the
    // model object.
    t.answers(at::GObj_Create, {kCameraGObj, kModelGObj});
    t.answer(at::TUL_CObjLoadDesc, kCamera);
    t.answer(at::TUL_SisLib_803A611C, kCanvas);
    t.answer(at::lbLang_IsSavedLanguageUS, us);
    t.answer(at::TUL_SisLib_803A5ACC, kText);
    t.answer(at::TUL_JObjLoadJoint, kJoint);
    t.f.set_u32(kState, 0);
    // The fixture already put the same joint address here; clearing it makes the check after the
    // run depend on the build's own store.
    t.f.set_u32(kState + 4, 0);
    t.run(kBuild);
    // The descriptor's out pointer is a stack local, so its expected address, sp + 12, is taken
    // from the stack pointer recorded at the first call.
    const u32 sp = t.f.calls().at(0).sp;
    const std::vector<Expect> want{
        {at::lbArchive_80016DBC, {0x803DD408, sp + 12, 0x803DD414, 0}},
        {at::GObj_Create, {19, 20, 0}, SceneFixture::site(kBuild, 1)},
        {at::TUL_CObjLoadDesc, {kCameraDesc}},
        {at::TUL_GObjObject_80390A70, {kCameraGObj, 0x5B, kCamera}, SceneFixture::site(kBuild, 3)},
        {at::GObj_SetupGXLinkMax, {kCameraGObj, 0x803910D8, 0}},
        {at::TUL_SisLib_803A611C, {0, 0, 14, 15, 0, 14, 8, 0}},
        {at::lbLang_IsSavedLanguageUS, {}},
        {at::TUL_SisLib_803A62A0,
         {0, us ? 0x803DD430u : 0x803DD44Cu, 0x803DD43C},
         SceneFixture::site(kBuild, us ? 7 : 8)},
        {at::TUL_SisLib_803A5ACC, {0, kCanvas}},
        {at::GObj_Create, {14, 15, 0}, SceneFixture::site(kBuild, 10)},
        {at::TUL_JObjLoadJoint, {kJointDesc}},
        {at::TUL_GObjObject_80390A70, {kModelGObj, 0x49, kJoint}, SceneFixture::site(kBuild, 12)},
        {at::GObj_SetupGXLink, {kModelGObj, 0x80391070, 11, 0}},
        {at::gm_8016895C, {kJoint, kModelSet, 0}},
        {at::TUL_JObjReqAnimAll, {kJoint}},
        {at::TUL_JObjAnimAll, {kJoint}}};
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
    EXPECT_FALSE(t.f.calls().at(0).float_args());
    const auto text = t.f.calls_to(at::TUL_SisLib_803A5ACC).at(0);
    EXPECT_EQ((std::vector<f64>{text.farg(1), text.farg(2), text.farg(3), text.farg(4), text.farg(5)}),
              (std::vector<f64>{0.0, 0.0, 0.0, 640.0, 480.0}));
    EXPECT_EQ(t.f.calls_to(at::TUL_JObjReqAnimAll).at(0).farg(1), 0.0);
    EXPECT_EQ(t.u32_at(kState), kArchive);
    EXPECT_EQ(t.u32_at(kState + 0x04), kJoint);
    EXPECT_EQ(t.u32_at(kState + 0x08), kText);
    EXPECT_EQ(t.u32_at(kState + 0x0C), kCanvas);
    // 0x4801 is bits 0, 11 and 14; bit 11 matches the link number 11 passed to GObj_SetupGXLink
    // for the model.
    EXPECT_EQ(rt::read64(t.cpu(), kCameraGObj + 0x20), 0x4801u);
    EXPECT_EQ(t.f32_at(kText + 0x24), 1.0f);
    EXPECT_EQ(t.f32_at(kText + 0x28), 1.0f);
  }
}

}  // namespace
}  // namespace korv::game::gm_scenes_progressive_scan_test
