// The multi-man select on the port fixture: the entry's sound banks,
// archive call and procs, the builder's record, pose and description (and
// its allocation failure), the input's lock-out, priorities, wrap-around
// and exit values with the step sites, and the three model procs.
#include <cmath>
#include <limits>

#include "mn_option_pages_fixture.h"

namespace korv::game::mn_option_pages::hyaku {
namespace {

// The functions the tests run by address: the entry sets up the screen through the builder, the
// input proc changes the mode, and the model's own proc goes from opening to idle, and from either
// of these to closing.
constexpr u32 kInput = 0x8024C68C, kClosing = 0x8024C9F0, kIdle = 0x8024CA50, kOpening = 0x8024CAC8;
constexpr u32 kBuild = 0x8024CB94, kEntry = 0x8024CD64;
constexpr u32 kBank = 0x80026F2C, kBankWord = 0x8002702C, kBankLoad = 0x80027168, kBankStart = 0x80027648;
constexpr u32 kPlay = 0x800237A8, kConfirmPort = 0x802295AC, kSetPort = 0x801677E8;
constexpr u32 kModelGObj = 0x804D6C58, kSections = 0x804A08E8, kModeFrames = 0x803EF680, kMessages = 0x804D5020;
// A hand-made GObj, joint and data record, linked in SetUp, so that the input and the model procs
// can run without the builder.
constexpr u32 kGObj = 0x80600000, kJoint = 0x80601000, kData = 0x80602000;

struct Hyaku : Pages {
  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mnhyaku");
    for (const u32 a : {kBank, kBankWord, kBankLoad, kBankStart, kPlay, kSetPort}) f.stub(a);
    // The confirm cases expect this 2 again as the argument of kSetPort.
    f.stub(kConfirmPort, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    for (u32 i = 0; i < 6; ++i) {
      // Mode i gets frame 10.25 + 7 i and message 0x90 + i, so mode 3 has 31.25 and 0x93. The six
      // values differ, which exposes a wrong index, and the frames are exact in single precision,
      // so they can be compared for equality.
      f.set_f32(kModeFrames + 4 * i, 10.25f + 7.0f * f32(i));
      f.set_u8(kMessages + i, u8(0x90 + i));
    }
    using namespace callee;
    // Each pair is a callee and its number of call sites. The order of the pairs fixes the index
    // of each site and with it the return offset, so moving a pair changes the offsets a test has
    // to expect.
    plant(kEntry, {{kBank, 1}, {kBankWord, 1}, {kBankLoad, 1}, {kBankStart, 1}, {LoadSections, 1}, {kBuild, 1},
                   {GObjCreate, 1}, {SetupProc, 1}, {kPlay, 1}});
    plant(kBuild, {{GObjCreate, 1}, {LoadJoint, 1}, {GObjObject, 1}, {SetupGXLink, 1}, {AddAnimAll, 1},
                   {ReqAnimAll, 3}, {AnimAll, 3}, {MemAlloc, 1}, {OSReport, 1}, {Assert, 1}, {InitUserData, 1},
                   {FrameOf, 1}, {Colour, 1}, {SetupProc, 1}, {TextFree, 1}, {TextCreate, 1}, {TextMessage, 1}});
    // The step test counts on this order: MenuInput has index 0, the sounds 1 to 4, FrameOf 9 and
    // 10, ReqAnimAll 11 to 14 and TextCreate 23 and 24.
    plant(kInput, {{MenuInput, 1}, {Sound, 4}, {MenuSwitch, 1}, {kConfirmPort, 1}, {kSetPort, 1}, {SceneExit, 1},
                   {FrameOf, 2}, {ReqAnimAll, 4}, {AnimAll, 4}, {Colour, 2}, {TextFree, 2}, {TextCreate, 2},
                   {TextMessage, 2}});
    for (const u32 fn : {kOpening, kIdle})
      plant(fn, {{StepRange, 1}, {RemoveProc, 2}, {SetupProc, 2}, {TextFree, 1}});
    plant(kClosing, {{StepRange, 1}, {GObjFree, 1}});
    // The screen as the builder leaves it, for the procs.
    f.set_u32(kModelGObj, kGObj);
    // The procs find the joint at +0x28 and the record at +0x2C of the GObj; the record holds the
    // mode byte at 0 and the description's text pointer at +4.
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kData);
    f.set_u32(kData + 4, 0x8064F000);
  }
};

TEST_F(Hyaku, TheEntrySetsUpTheBanksLoadsTheModelAndStartsTheInput) {
  // With the builder stubbed it creates nothing, so the input's GObj is the first one handed out,
  // kGObjs.
  f.stub(kBuild);
  f.set_u8(kPage, 0x87);
  f.set_u16(kCursor, 0x8181);
  // Only the low byte of the argument is the mode: 0x103 has to reach the builder as 3.
  run(kEntry, 0x103);
  expect_page_entered(f, 33, 0x87);
  ASSERT_EQ(f.calls_to(kBank).size(), 1u);
  EXPECT_EQ(f.calls_to(kBank)[0].arg(3), 18u);
  const auto word = f.calls_to(kBankWord);
  ASSERT_EQ(word.size(), 1u);
  EXPECT_EQ(word[0].arg(3), 2u);
  EXPECT_EQ(word[0].arg(5), 0u);
  EXPECT_EQ(word[0].arg(6), 8u);
  expect_sections_loaded(f, kSections, {0x803EF6C8, 0x803EF6E0, 0x803EF6FC, 0x803EF71C});
  EXPECT_EQ(arg_of(kBuild, 3), std::vector<u32>{3});
  const auto setup = f.calls_to(callee::SetupProc);
  ASSERT_EQ(setup.size(), 1u);
  EXPECT_EQ(setup[0].arg(3), kGObjs);
  EXPECT_EQ(setup[0].arg(4), kInput);
  EXPECT_EQ(setup[0].arg(5), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);  // run phase 2 in bits 4-5, the rest kept
  const auto play = f.calls_to(kPlay);
  ASSERT_EQ(play.size(), 1u);
  EXPECT_EQ(play[0].arg(3), 30000u);
  EXPECT_EQ(play[0].arg(4), 127u);
  EXPECT_EQ(play[0].arg(5), 64u);
  EXPECT_EQ(order_of({kBankStart, callee::LoadSections, kBuild, callee::GObjCreate, kPlay}),
            (std::vector<u32>{kBankStart, callee::LoadSections, kBuild, callee::GObjCreate, kPlay}));
}

TEST_F(Hyaku, TheBuilderPosesTheFirstModeAndShowsItsDescription) {
  for (const u32 mode : {0u, 3u, 5u}) {
    SCOPED_TRACE(mode);
    f.clear_calls();
    // Starting the counters again gives each pass the same first addresses, kGObjs and kTexts.
    gobjs = texts = procs = 0;
    now = 1.0000000001;  // kept as a single across the pose
    // Junk in both fields shows that the builder writes the mode itself and clears the text word
    // before it could be taken for an old description and freed.
    f.set_u8(kRecords, 0xEE);
    f.set_u32(kRecords + 4, 0xDEADBEEF);
    run(kBuild, 0x500 | mode);
    EXPECT_EQ(rt::read32(f.cpu(), kModelGObj), kGObjs);
    EXPECT_EQ(rt::read8(f.cpu(), kRecords), mode);
    EXPECT_EQ(rt::read32(f.cpu(), kRecords + 4), kTexts);
    EXPECT_EQ(arg_of(callee::GObjObject, 4), std::vector<u32>{0x9A});
    const auto user = f.calls_to(callee::InitUserData);
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0].arg(4), 0u);
    EXPECT_EQ(user[0].arg(5), 0x8037F1B0u);
    EXPECT_EQ(user[0].arg(6), kRecords);
    // Three requests in order: frame 0, the mode's own frame (31.25 for mode 3), then the frame
    // read before the pose, which comes back as 1.0 because 1.0000000001 does not survive rounding
    // to single.
    EXPECT_EQ(f1_of(callee::ReqAnimAll), (std::vector<f64>{0.0, 10.25 + 7.0 * mode, f64(1.0f)}));
    const auto colour = f.calls_to(callee::Colour);
    ASSERT_EQ(colour.size(), 1u);
    EXPECT_EQ(colour[0].arg(3), kRoot);
    EXPECT_EQ(colour[0].arg(4), 0xFFu);
    EXPECT_EQ(colour[0].arg(5), 0x80u);
    EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kOpening});
    EXPECT_TRUE(f.calls_to(callee::TextFree).empty());  // the record's word was cleared first
    ASSERT_EQ(f.calls_to(callee::TextCreate).size(), 1u);
    expect_page_text(f, f.calls_to(callee::TextCreate)[0], kTexts, 0x90 + mode);
  }
}

TEST_F(Hyaku, AFailedAllocationReportsAndAsserts) {
  record = 0;
  // The exception ends the run at the assert, and the calls recorded up to there can still be
  // checked.
  EXPECT_THROW(run(kBuild, 0), std::runtime_error);
  const auto report = f.calls_to(callee::OSReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803EF698u);
  EXPECT_EQ(report[0].arg(4), 8u);
  // A variadic PowerPC call tells the callee through a condition bit whether floating-point
  // registers carry arguments; this report passes none.
  EXPECT_FALSE(report[0].float_args());
  const auto fail = f.calls_to(callee::Assert);
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].arg(3), 0x803EF6B0u);
  EXPECT_EQ(fail[0].arg(4), 360u);
  EXPECT_EQ(fail[0].arg(5), 0x803EF6BCu);
}

TEST_F(Hyaku, TheLockOutSwallowsFiveFramesThenInputIsRead) {
  // A lock of 5 counts down to 4, 3, 2, 1 and 0 over five runs, and the sixth run finds 0 and
  // reads the input.
  f.set_u16(kLock, 5);
  f.set_u32(kEvents + 4, 0x77);
  input = 0x20;
  for (u32 frame = 0; frame < 5; ++frame) {
    // Refilled before each run, so that the zero below proves a clear on every locked frame and
    // not just on the first.
    f.set_u16(kLock + 2, 0x8181);
    run(kInput);
    EXPECT_EQ(rt::read16(f.cpu(), kLock), 4 - frame);
    EXPECT_EQ(rt::read16(f.cpu(), kLock + 2), 0u);
    EXPECT_TRUE(f.calls_to(callee::MenuInput).empty());
  }
  // The locked frames leave the stored events alone; only a real read replaces the 0x77.
  EXPECT_EQ(rt::read32(f.cpu(), kEvents + 4), 0x77u);
  run(kInput);
  EXPECT_EQ(f.calls_to(callee::MenuInput).size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kEvents), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kEvents + 4), 0x20u);
}

TEST_F(Hyaku, EachInputCaseByPriority) {
  struct Case {
    u32 buttons;
    u8 cursor;
    std::vector<u32> sounds;
    u8 cursor_after;
    std::vector<u32> exits;
    bool back;
  };
  // Buttons: 0x20 back, 0x10 confirm, 0x4 left, 0x8 right. Sounds: 0 back, 1 confirm, 2 step. A
  // confirm exits with 33 + cursor, so cursor 2 gives 35 and cursor 5 gives 38; with cursor 6 the
  // sound plays but no exit follows.
  const Case cases[] = {
      {0x20 | 0x10 | 0x4 | 0x8, 2, {0}, 2, {}, true},  // back wins
      {0x10 | 0x4 | 0x8, 2, {1}, 2, {35}, false},      // confirm over the steps
      {0x10, 0, {1}, 0, {33}, false},
      {0x10, 5, {1}, 5, {38}, false},
      {0x10, 6, {1}, 6, {}, false},           // no mode past 5
      {0x4 | 0x8, 0, {2}, 5, {}, false},      // left over right, wrapping
      {0x8, 5, {2}, 0, {}, false},            // right wraps
      {0x8, 2, {2}, 3, {}, false},
      {0x1 | 0x2, 2, {}, 2, {}, false},       // up and down do nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons * 100 + c.cursor);
    f.clear_calls();
    texts = 0;
    f.set_u8(kData, c.cursor);
    // A nonzero value first, so that the zero expected after back must have been written by the
    // input proc.
    f.set_u8(kConfirmed, 0x81);
    input = c.buttons;
    run(kInput);
    EXPECT_EQ(arg_of(callee::Sound, 3), c.sounds);
    EXPECT_EQ(rt::read8(f.cpu(), kData), c.cursor_after);
    EXPECT_EQ(arg_of(callee::SceneExit, 3), c.exits);
    const auto leave = f.calls_to(callee::MenuSwitch);
    EXPECT_EQ(leave.size(), c.back ? 1u : 0u);
    if (c.back) {
      EXPECT_EQ(leave[0].arg(3), 9u);
      EXPECT_EQ(leave[0].arg(4), 2u);
      EXPECT_EQ(leave[0].arg(5), 3u);
      EXPECT_EQ(rt::read8(f.cpu(), kConfirmed), 0u);
    }
    // This also covers cursor 6, where the port is passed on although the scene does not exit.
    if (c.sounds == std::vector<u32>{1}) {
      EXPECT_EQ(arg_of(kSetPort, 3), std::vector<u32>{2});  // the confirming port passed on
    }
  }
}

TEST_F(Hyaku, AStepPosesTheModelAndReplacesTheDescriptionFromItsOwnSites) {
  now = 4.5;
  for (const u32 button : {0x4u, 0x8u}) {
    SCOPED_TRACE(button);
    f.clear_calls();
    texts = 0;
    // From mode 3 neither step wraps: left gives mode 2 with frame 24.25, right gives mode 4 with
    // frame 38.25.
    f.set_u8(kData, 3);
    f.set_u32(kData + 4, 0x8064F000);
    input = button;
    run(kInput);
    const u32 mode = button == 0x4 ? 2 : 4;
    // The mode's frame is requested first and the frame from before the step second, so the pose
    // changes while the running animation keeps its place.
    EXPECT_EQ(f1_of(callee::ReqAnimAll), (std::vector<f64>{10.25 + 7.0 * mode, 4.5}));
    EXPECT_EQ(arg_of(callee::ReqAnimAll, 3), (std::vector<u32>{kJoint, kJoint}));
    EXPECT_EQ(arg_of(callee::TextFree, 3), std::vector<u32>{0x8064F000});
    EXPECT_EQ(rt::read32(f.cpu(), kData + 4), kTexts);
    expect_page_text(f, f.calls_to(callee::TextCreate).at(0), kTexts, 0x90 + mode);
    // Left's copy of the steps comes first in the code, right's second
    // (the planted bl of index i returns to 4 i + 4).
    const u32 k = button == 0x4 ? 0 : 1;
    // The first two of the four sound sites are not the steps'. Left uses index 3, which returns
    // to 4 * 3 + 4 = 16, and right uses index 4, which returns to 20.
    EXPECT_EQ(testing::return_offsets(f, kInput, callee::Sound), std::vector<u32>{16 + 4 * k});
    EXPECT_EQ(testing::return_offsets(f, kInput, callee::FrameOf), std::vector<u32>{40 + 4 * k});
    // Each step has two requests in a row, so right's pair lies 8 bytes after left's: 48 and 52,
    // then 56 and 60.
    EXPECT_EQ(testing::return_offsets(f, kInput, callee::ReqAnimAll), (std::vector<u32>{48 + 8 * k, 52 + 8 * k}));
    EXPECT_EQ(testing::return_offsets(f, kInput, callee::TextCreate), std::vector<u32>{96 + 4 * k});
  }
}

TEST_F(Hyaku, TheOpeningHandsOverToIdleOnlyOnItsLastFrameExactly) {
  // The last frame is the second word of the range at 0x803EF668 that StepRange receives.
  f.set_f32(0x803EF66C, 29.5f);
  f.set_u8(kPage, 33);
  // One frame below, one above and NaN: the hand-over tests for equality, so passing the last
  // frame is not enough.
  for (const f64 frame : {29.0, 30.0, std::numeric_limits<f64>::quiet_NaN()}) {
    f.clear_calls();
    reached = frame;
    run(kOpening, kGObj);
    EXPECT_TRUE(f.calls_to(callee::SetupProc).empty());
  }
  reached = 29.5;
  run(kOpening, kGObj);
  // The calls of the NaN pass are still recorded, hence back() for the step of this run.
  const auto step = f.calls_to(callee::StepRange);
  EXPECT_EQ(step.back().arg(3), kJoint);
  EXPECT_EQ(step.back().arg(4), 0x803EF668u);
  EXPECT_EQ(step.back().arg(5), 0x80u);
  EXPECT_EQ(arg_of(callee::RemoveProc, 3), std::vector<u32>{kRunningProc});
  EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kIdle});
  EXPECT_TRUE(f.calls_to(callee::TextFree).empty());
}

TEST_F(Hyaku, LeavingTheScreenClosesFromOpeningOrIdleAndFreesTheTextOnce) {
  // A page other than 33 means the screen has been left; both procs check this before they step
  // the animation.
  f.set_u8(kPage, 9);
  for (const u32 fn : {kOpening, kIdle}) {
    SCOPED_TRACE(fn);
    f.clear_calls();
    run(fn, kGObj);
    EXPECT_TRUE(f.calls_to(callee::StepRange).empty());
    EXPECT_EQ(arg_of(callee::SetupProc, 3), std::vector<u32>{kGObj});
    EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kClosing});
    EXPECT_EQ(arg_of(callee::TextFree, 3), std::vector<u32>{0x8064F000});
    // The word keeps the freed address, and the closing proc has no TextFree among its planted
    // calls, so the text is freed once.
    EXPECT_EQ(rt::read32(f.cpu(), kData + 4), 0x8064F000u);  // not cleared
  }
  f.set_u8(kPage, 33);
  f.clear_calls();
  run(kIdle, kGObj);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Hyaku, TheClosingFreesTheModelFromItsLastFrameOn) {
  f.set_f32(0x803EF678, 40.0f);
  // 0x21 is 33, this screen's own page: the closing runs on regardless.
  f.set_u8(kPage, 0x21);
  const struct {
    // Here the test is "at or past the last frame", unlike the opening's equality: 41.0 frees the
    // model as well, while NaN fails the comparison and does not.
    f64 frame;
    bool freed;
  } cases[] = {{39.5, false}, {40.0, true}, {41.0, true}, {std::numeric_limits<f64>::quiet_NaN(), false}};
  for (const auto& c : cases) {
    f.clear_calls();
    reached = c.frame;
    run(kClosing, kGObj);
    EXPECT_EQ(arg_of(callee::StepRange, 4), std::vector<u32>{0x803EF674});
    EXPECT_EQ(f.calls_to(callee::GObjFree).size(), c.freed ? 1u : 0u) << c.frame;
  }
}

}  // namespace
}  // namespace korv::game::mn_option_pages::hyaku
