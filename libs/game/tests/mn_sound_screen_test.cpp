// The sound options on the port fixture: the entry, the builder's record,
// hidden model, slider placement and description (and its allocation
// failure), the input's rows, limits and back, the slider's arithmetic,
// dirty marking, null-joint asserts and frame slots, and the display proc's
// show timer, highlight, slider range choice and leaving.
#include <bit>
#include <limits>

#include "mn_option_pages_fixture.h"

namespace korv::game::mn_option_pages::sound {
namespace {

// The entry calls kBuild and sets up kInput as a proc. The tests call all four by address, so each
// can be checked apart from the others.
constexpr u32 kInput = 0x802492CC, kDisplay = 0x80249A1C, kBuild = 0x80249C08, kEntry = 0x8024A09C;
constexpr u32 kSaveBalance = 0x8015ED80, kSavedBalance = 0x8015ED74, kVolumes = 0x801602C0;
constexpr u32 kOutputMode = 0x80024BD0, kSetOutputMode = 0x80024C08;
constexpr u32 kModelGObj = 0x804D6C30, kSections = 0x804A08A8;
constexpr u32 kVolumeLeft = 0x803EEF14, kVolumeRight = 0x803EEF20;
constexpr u32 kGObj = 0x80600000, kJoint = 0x80601000, kData = 0x80602000;
// The text pointer the record starts with. Tests look for it in TextFree, while a newly made text
// is expected at kTexts.
constexpr u32 kOldText = 0x8064F000;

struct SoundOptions : Pages {
  // The default 99 lies above the joint indices these tests use, so each look-up succeeds until a
  // test picks a joint to lose.
  u32 missing_joint = 99;  // the index lb_80011E24 finds nothing for
  // Copied while the call runs, because the display proc passes a range from its own stack frame
  // and those bytes need not outlive the call.
  std::vector<u8> loop_range;  // the 12 bytes mn_8022ED6C got for joint 6

  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mnsound");
    using namespace callee;
    // Answers through the pointer in r4, as the callee does: index 6 stores joint_at(6), and the
    // missing index stores 0, which leads the caller into its assert.
    f.stub(FindJoint, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], c.regs.gpr[5] == missing_joint ? 0 : joint_at(c.regs.gpr[5]));
    });
    // Keeps the three floats of the slider's range only. Clearing first means that the last call
    // for joint 6 counts, not a mix of several calls.
    f.stub(StepLoop, [this](rt::Cpu& c) {
      if (c.regs.gpr[3] == joint_at(6)) {
        loop_range.clear();
        for (u32 i = 0; i < 12; ++i) loop_range.push_back(rt::read8(c, c.regs.gpr[4] + i));
      }
    });
    for (const u32 a : {kSaveBalance, kVolumes, kSetOutputMode}) f.stub(a);
    // Only the low byte belongs in the record. The extra 0x100 would show up if the code kept more
    // than that byte.
    f.stub(kOutputMode, [](rt::Cpu& c) { c.regs.gpr[3] = 0x101; });
    f.stub(kSavedBalance, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFD8; });  // -40
    // The track from x = -10 (joint 3) to x = 30 (joint 4).
    f.set_f32(joint_at(3) + 0x38, -10.0f);
    // The track is 40 wide, so x = t * 40 - 10: a balance of 0 gives t = 0.5 and x = 10.
    f.set_f32(joint_at(4) + 0x38, 30.0f);
    // All six values differ, so a frame read from the wrong range or the wrong word shows. A left
    // step starts at 2, a right step at 13, and the builder poses the slider at 12.
    const f32 left[3] = {2.0f, 12.0f, 7.0f}, right[3] = {13.0f, 24.0f, 18.0f};
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kVolumeLeft + 4 * i, left[i]);
      f.set_f32(kVolumeRight + 4 * i, right[i]);
    }
    // Each word holds 100 plus its index, so a frame names the word it came from. The builder's
    // 113 is word 13, the second float of option 1's range at 0x803EEF08. The 15 words end just
    // below kVolumeLeft and leave its values alone.
    for (u32 i = 0; i < 15; ++i) f.set_f32(0x803EEED8 + 4 * i, 100.0f + f32(i));
    // The numbers are not calls per run: kInput lists 12 joint look-ups, while one balance step
    // makes three of them.
    plant(kEntry, {{LoadSections, 1}, {kBuild, 1}, {GObjCreate, 1}, {SetupProc, 1}});
    plant(kBuild, {{GObjCreate, 1}, {LoadJoint, 1}, {GObjObject, 1}, {SetupGXLink, 1}, {AddAnimAll, 1},
                   {ReqAnimAll, 6}, {MemAlloc, 1}, {OSReport, 1}, {Assert, 4}, {kOutputMode, 1},
                   {kSavedBalance, 1}, {InitUserData, 1}, {SetupProc, 1}, {TextFree, 1}, {TextCreate, 1},
                   {TextMessage, 1}, {FindJoint, 9}, {FrameOf, 2}, {AnimAll, 5}, {Colour, 2},
                   {SetMtxDirtySub, 1}, {kVolumes, 1}, {StepLoop, 1}, {SetFlagsAll, 1}});
    plant(kInput, {{MenuInput, 1}, {Sound, 6}, {kSaveBalance, 3}, {SaveChanges, 1}, {MenuSwitch, 1},
                   {TextFree, 1}, {TextCreate, 1}, {TextMessage, 1}, {FindJoint, 12}, {Assert, 6},
                   {ReqAnimAll, 8}, {AnimAll, 6}, {FrameOf, 4}, {Colour, 4}, {SetMtxDirtySub, 2}, {kVolumes, 2},
                   {kSetOutputMode, 2}});
    plant(kDisplay, {{SetFlagsAll, 1}, {ClearFlagsAll, 1}, {FindJoint, 4}, {StepRange, 1}, {FrameOf, 1},
                     {StepLoop, 3}, {GObjFree, 1}, {TextFree, 1}});
    // The procs reach their data through this chain: the global holds the object, whose word 0x28
    // is the root joint and word 0x2C the record. The record's text pointer follows its four
    // bytes, at offset 4.
    f.set_u32(kModelGObj, kGObj);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kData);
    f.set_u32(kData + 4, kOldText);
  }
  // Writes the record's first four bytes in memory order. The balance is stored as a two's
  // complement byte, so -40 becomes 0xD8.
  void set_record(u8 timer, u8 option, u8 row, i8 balance) {
    f.set_u8(kData, timer);
    f.set_u8(kData + 1, option);
    f.set_u8(kData + 2, row);
    f.set_u8(kData + 3, u8(balance));
  }
  // Reads the byte back with its sign, so a stored 0xAB is -85 and not 171.
  i8 balance() { return i8(rt::read8(f.cpu(), kData + 3)); }
  // Clears the recorded calls and the text count before it runs the input, so a second press in
  // one test sees its own calls only and its new text is at kTexts again.
  void press(u32 buttons) {
    f.clear_calls();
    texts = 0;
    input = buttons;
    run(kInput);
  }
};

TEST_F(SoundOptions, TheEntryLoadsTheModelAndStartsTheInputWithoutSounds) {
  // With the builder stubbed, the calls that follow are the entry's own, and the builder's r3 can
  // be read from its record.
  f.stub(kBuild);
  f.set_u8(kPage, 0x84);
  run(kEntry, 0x80001234);
  expect_page_entered(f, 20, 0x84);
  expect_sections_loaded(f, kSections, {0x803EEF5C, 0x803EEF74, 0x803EEF90, 0x803EEFB0});
  EXPECT_EQ(arg_of(kBuild, 3), std::vector<u32>{0x80001234});  // the entry's own r3
  EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kInput});
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
  EXPECT_TRUE(f.calls_to(callee::Sound).empty());
}

TEST_F(SoundOptions, TheBuilderMakesTheRecordPlacesTheSliderAndHidesTheModel) {
  // Flags of 0 let the placement mark the slider's matrix, which the SetMtxDirtySub check below
  // relies on.
  f.set_u32(joint_at(6) + 0x14, 0);
  run(kBuild);
  EXPECT_EQ(rt::read32(f.cpu(), kModelGObj), kGObjs);
  // show timer 20, the audio library's mode byte, row 0, the saved balance.
  EXPECT_EQ(rt::read32(f.cpu(), kRecords), 0x140100D8u);
  EXPECT_EQ(rt::read32(f.cpu(), kRecords + 4), kTexts);
  expect_page_text(f, f.calls_to(callee::TextCreate).at(0), kTexts, 187);
  // Balance -40: t = 60 / 200, x = t * 40 - 10 rounded once (0x40000002;
  // a rounded product first would give 2.0 exactly).
  EXPECT_EQ(rt::read32(f.cpu(), joint_at(6) + 0x38), 0x40000002u);
  EXPECT_EQ(arg_of(callee::SetMtxDirtySub, 3), std::vector<u32>{joint_at(6)});
  // The volumes get the whole sign-extended word, although the record keeps only the byte 0xD8.
  EXPECT_EQ(arg_of(kVolumes, 3), std::vector<u32>{0xFFFFFFD8});
  // The root at 0, the indicator at option 1, the option joints back at
  // their frames, the slider at volume_left's last, joint 11 at its range's.
  EXPECT_EQ(f1_of(callee::ReqAnimAll), (std::vector<f64>{0.0, 1.0, 0.0, 0.0, 12.0, 113.0}));
  EXPECT_EQ(arg_of(callee::ReqAnimAll, 3), (std::vector<u32>{kRoot, joint_at(8), joint_at(10), joint_at(9),
                                                             joint_at(6), joint_at(11)}));
  // The builder steps one loop, joint 14 with the range of row 0, the row it has just put in the
  // record.
  const auto loops = f.calls_to(callee::StepLoop);
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].arg(3), joint_at(14));
  EXPECT_EQ(loops[0].arg(4), 0x803EEEE4u);
  const auto hide = f.calls_to(callee::SetFlagsAll);
  ASSERT_EQ(hide.size(), 1u);
  EXPECT_EQ(hide[0].arg(3), kRoot);
  EXPECT_EQ(hide[0].arg(4), 0x10u);
  // Hiding comes after all other calls, so the model is already posed and its slider placed when
  // the flag is set.
  EXPECT_EQ(f.calls().back().target, callee::SetFlagsAll);
  // The frame words the builder hands lb_80011E24, in call order.
  std::vector<u32> slots;
  // Subtracting the stack pointer turns each output address into an offset within the builder's
  // frame, which does not depend on where the stack starts.
  for (const auto& c : f.calls_to(callee::FindJoint)) slots.push_back(c.arg(4) - c.sp);
  EXPECT_EQ(slots, (std::vector<u32>{76, 80, 84, 92, 36, 40, 44, 100, 96}));
}

TEST_F(SoundOptions, AFailedAllocationReportsAndAsserts) {
  // A record address of 0 makes the allocation answer null.
  record = 0;
  EXPECT_THROW(run(kBuild), std::runtime_error);
  const auto report = f.calls_to(callee::OSReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803EEF2Cu);
  // The record takes 8 bytes: four single-byte fields and the text pointer at offset 4.
  EXPECT_EQ(report[0].arg(4), 8u);
  const auto fail = f.calls_to(callee::Assert);
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].arg(4), 556u);
}

// The limit is compared before the step and the result is not clamped. From -99 the balance is
// still above -100, so it steps to -104; from -102 it stays. Right mirrors this: 97 goes to 102,
// and 102 stays. A balance that is a multiple of five stops exactly at -100 or 100.
TEST_F(SoundOptions, TheBalanceStepsByFiveWithinItsLimits) {
  struct Case {
    u32 button;
    i8 from;
    i8 to;
    bool moved;
  };
  const Case cases[] = {
      {0x4, -95, -100, true}, {0x4, -100, -100, false}, {0x4, -99, -104, true}, {0x4, -97, -102, true},
      {0x4, -102, -102, false}, {0x8, 95, 100, true}, {0x8, 100, 100, false}, {0x8, 97, 102, true},
      {0x8, 102, 102, false}, {0x8, 0, 5, true},
  };
  for (const auto& c : cases) {
    // Names the failing case as one number: button 0x4 from -95 shows as 3905.
    SCOPED_TRACE(c.button * 1000 + c.from);
    set_record(0, 0, 1, c.from);
    f.set_u32(joint_at(6) + 0x14, 0);
    press(c.button);
    EXPECT_EQ(balance(), c.to);
    // At a limit the press has no effect at all: no sound plays and the unchanged balance is not
    // saved.
    if (!c.moved) {
      EXPECT_TRUE(f.calls_to(callee::Sound).empty());
      EXPECT_TRUE(f.calls_to(kSaveBalance).empty());
      continue;
    }
    EXPECT_EQ(arg_of(callee::Sound, 3), std::vector<u32>{2});
    // A negative balance is passed as a signed word, so -100 must arrive as 0xFFFFFF9C.
    EXPECT_EQ(arg_of(kSaveBalance, 3), std::vector<u32>{u32(i32(c.to))});
    EXPECT_EQ(arg_of(kVolumes, 3), std::vector<u32>{u32(i32(c.to))});
    // A balance of 5 gives t = 0.525, close to x = 11. One past the limit leaves the track: -104
    // gives t = -0.02, close to x = -10.8.
    const f32 t = f32(c.to + 100) / 200.0f;
    EXPECT_EQ(rt::read32(f.cpu(), joint_at(6) + 0x38), std::bit_cast<u32>(f32(f64(t) * 40.0 - 10.0)));  // one rounding, as the fused step
    // The slider's animation restarts toward the step's side.
    EXPECT_EQ(f1_of(callee::ReqAnimAll), std::vector<f64>{c.button == 0x4 ? 2.0 : 13.0});
    EXPECT_EQ(arg_of(callee::ReqAnimAll, 3), std::vector<u32>{joint_at(6)});
    std::vector<u32> slots;
    for (const auto& call : f.calls_to(callee::FindJoint)) slots.push_back(call.arg(4) - call.sp);
    // Left and right place the slider through different frame words, so the offsets also tell
    // which direction's steps ran.
    EXPECT_EQ(slots, c.button == 0x4 ? (std::vector<u32>{136, 140, 144}) : (std::vector<u32>{72, 76, 80}));
    EXPECT_EQ(order_of({kVolumes, kSaveBalance}), (std::vector<u32>{kVolumes, kSaveBalance}));
  }
}

// Flag 0x02000000 stops the mark. Flag 0x40 stops it too, unless 0x00800000 is set with it: 0x40
// alone gives no mark, while 0x00800040 gives one.
TEST_F(SoundOptions, TheSliderMarksItsMatrixOnlyWhenItIsClean) {
  const struct {
    u32 flags;
    bool marked;
  } cases[] = {{0, true}, {0x40, false}, {0x00800040, true}, {0x02000000, false}, {0x00800000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    set_record(0, 0, 1, 0);
    f.set_u32(joint_at(6) + 0x14, c.flags);
    // Right from 0 moves to 5 in every case, so the slider is placed each time and only the flags
    // decide about the mark.
    press(0x8);
    EXPECT_EQ(f.calls_to(callee::SetMtxDirtySub).size(), c.marked ? 1u : 0u);
  }
}

TEST_F(SoundOptions, AMissingTrackOrSliderJointAsserts) {
  const struct {
    u32 joint;
    u32 line;
  } cases[] = {{3, 979}, {4, 979}, {6, 932}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.joint);
    missing_joint = c.joint;
    set_record(0, 0, 1, 0);
    f.clear_calls();
    input = 0x4;
    EXPECT_THROW(f.call(kInput), std::runtime_error);
    const auto fail = f.calls_to(callee::Assert);
    ASSERT_EQ(fail.size(), 1u);
    EXPECT_EQ(fail[0].arg(3), 0x804D5008u);
    EXPECT_EQ(fail[0].arg(4), c.line);
    EXPECT_EQ(fail[0].arg(5), 0x804D5010u);
  }
}

// Left selects 0 and right selects 1. A press toward the value already held does nothing, so the
// output mode is not set again.
TEST_F(SoundOptions, TheOutputOptionChangesOnlyTowardTheOtherValue) {
  const struct {
    u32 button;
    u8 from;
    u8 to;
    bool changed;
  } cases[] = {{0x4, 1, 0, true}, {0x4, 0, 0, false}, {0x8, 0, 1, true}, {0x8, 1, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button * 10 + c.from);
    set_record(0, c.from, 0, 0);
    // The frame the option joints report. They restart at this same frame, so only the indicator
    // jumps, to the number of the new option.
    now = 6.5;
    press(c.button);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 1), c.to);
    if (!c.changed) {
      EXPECT_EQ(f.calls().size(), 1u);  // the input only
      continue;
    }
    EXPECT_EQ(arg_of(callee::Sound, 3), std::vector<u32>{2});
    EXPECT_EQ(arg_of(kSetOutputMode, 3), std::vector<u32>{c.to});
    EXPECT_EQ(f1_of(callee::ReqAnimAll), (std::vector<f64>{f64(c.to), 6.5, 6.5}));
    std::vector<u32> slots;
    for (const auto& call : f.calls_to(callee::FindJoint)) slots.push_back(call.arg(4) - call.sp);
    // These two sets and the two of the balance steps are all different. Together they are the 12
    // look-ups listed for kInput.
    EXPECT_EQ(slots, c.to == 0 ? (std::vector<u32>{180, 184, 188}) : (std::vector<u32>{116, 120, 124}));
  }
}

// With two rows, up and down do the same thing: either one goes from 0 to 1 and back. The
// description follows the row, 187 for row 0 and 188 for row 1, and the old text is freed on a
// change.
TEST_F(SoundOptions, UpAndDownToggleTheRowAndItsDescription) {
  for (const u32 button : {0x1u, 0x2u}) {
    set_record(0, 0, 0, 0);
    f.set_u32(kData + 4, kOldText);
    press(button);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 2), 1u);
    EXPECT_EQ(arg_of(callee::TextFree, 3), std::vector<u32>{kOldText});
    expect_page_text(f, f.calls_to(callee::TextCreate).at(0), kTexts, 188);
    press(button);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 2), 0u);
    expect_page_text(f, f.calls_to(callee::TextCreate).at(0), kTexts, 187);
  }
}

TEST_F(SoundOptions, BackSavesTheBalanceEvenUnchangedAndReturnsToTheOptions) {
  set_record(0, 1, 1, -85);
  f.set_u8(kConfirmed, 0x81);
  // Back is pressed together with left and up. It wins over both: the balance stays at -85 and the
  // only sound is number 0.
  press(0x20 | 0x4 | 0x1);
  EXPECT_EQ(arg_of(callee::Sound, 3), std::vector<u32>{0});
  EXPECT_EQ(rt::read8(f.cpu(), kConfirmed), 0u);
  EXPECT_EQ(arg_of(kSaveBalance, 3), std::vector<u32>{0xFFFFFFABu});
  // The balance has to be stored before the changes are saved, and both come before the menu
  // switches.
  EXPECT_EQ(order_of({kSaveBalance, callee::SaveChanges, callee::MenuSwitch}),
            (std::vector<u32>{kSaveBalance, callee::SaveChanges, callee::MenuSwitch}));
  const auto leave = f.calls_to(callee::MenuSwitch);
  EXPECT_EQ(leave.at(0).arg(3), 4u);
  EXPECT_EQ(leave.at(0).arg(4), 1u);
  EXPECT_EQ(leave.at(0).arg(5), 3u);
  EXPECT_EQ(balance(), -85);
}

// The timer drops by one each frame. Frames 1 to 19 set the hiding flag again; frame 20 brings the
// timer to 0 and clears it. Each frame makes a single call, so no animation advances yet.
TEST_F(SoundOptions, TheModelShowsOnTheTwentiethFrameAndHoldsStillUntilThen) {
  f.set_u8(kPage, 20);
  set_record(20, 0, 0, 0);
  for (u32 frame = 1; frame <= 20; ++frame) {
    f.clear_calls();
    run(kDisplay, kGObj);
    EXPECT_EQ(rt::read8(f.cpu(), kData), 20 - frame);
    EXPECT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, frame < 20 ? callee::SetFlagsAll : callee::ClearFlagsAll);
    EXPECT_EQ(f.calls()[0].arg(3), kJoint);
  }
}

// The left range is used while the slider's frame lies from 2 to 12, both ends included; 1.0 and
// 12.5 take the right one. A NaN fails every ordered comparison and so ends up on the right as
// well.
TEST_F(SoundOptions, TheShownModelKeepsItsAnimationsInTheirRanges) {
  f.set_u8(kPage, 20);
  const struct {
    u8 row;
    u8 option;
    f64 frame;
    bool left;
  } cases[] = {{0, 0, 2.0, true}, {0, 1, 12.0, true}, {1, 0, 12.5, false}, {1, 1, 1.0, false},
               {0, 0, std::numeric_limits<f64>::quiet_NaN(), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    set_record(0, c.option, c.row, 0);
    now = c.frame;
    f.clear_calls();
    run(kDisplay, kGObj);
    const auto highlight = f.calls_to(callee::StepRange);
    // Only the output row has an option to highlight: joint 9 for option 1 and joint 10 for option
    // 0. On the balance row neither is stepped.
    if (c.row == 0) {
      ASSERT_EQ(highlight.size(), 1u);
      EXPECT_EQ(highlight[0].arg(3), joint_at(c.option != 0 ? 9 : 10));
      EXPECT_EQ(highlight[0].arg(4), 0x803EEED8u);
      EXPECT_EQ(highlight[0].arg(5), 0x80u);
    } else {
      EXPECT_TRUE(highlight.empty());
    }
    std::vector<u8> expected;
    for (u32 i = 0; i < 12; ++i) expected.push_back(rt::read8(f.cpu(), (c.left ? kVolumeLeft : kVolumeRight) + i));
    EXPECT_EQ(loop_range, expected);
    const auto loops = f.calls_to(callee::StepLoop);
    ASSERT_EQ(loops.size(), 3u);
    // The slider's range is passed from the frame at sp + 40, while the other two loops point
    // straight into the table.
    EXPECT_EQ(loops[0].arg(4) - loops[0].sp, 40u);
    EXPECT_EQ(loops[1].arg(3), joint_at(14));
    // The ranges are 12 bytes each, so row 1 uses 0x803EEEF0 and option 1 below uses 0x803EEF08.
    EXPECT_EQ(loops[1].arg(4), 0x803EEEE4u + 12 * c.row);
    EXPECT_EQ(loops[2].arg(3), joint_at(11));
    EXPECT_EQ(loops[2].arg(4), 0x803EEEFCu + 12 * c.option);
  }
}

// The page is looked at before the timer: on page 4 the proc frees at once, and the timer keeps
// its 7.
TEST_F(SoundOptions, LeavingFreesTheModelAndItsTextWhateverTheTimer) {
  f.set_u8(kPage, 4);
  set_record(7, 0, 0, 0);
  run(kDisplay, kGObj);
  EXPECT_EQ(order_of({callee::GObjFree, callee::TextFree}), (std::vector<u32>{callee::GObjFree, callee::TextFree}));
  EXPECT_EQ(arg_of(callee::GObjFree, 3), std::vector<u32>{kGObj});
  EXPECT_EQ(arg_of(callee::TextFree, 3), std::vector<u32>{kOldText});
  EXPECT_EQ(rt::read8(f.cpu(), kData), 7u);
}

}  // namespace
}  // namespace korv::game::mn_option_pages::sound
