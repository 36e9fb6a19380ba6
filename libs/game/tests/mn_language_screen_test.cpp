// The language options on the port fixture: the entry's order of GObjs,
// the builder's record, joint 1 pose and information line (and its
// allocation failure), the input's back, confirm with and without a
// change, the toggles' gate on the opening, their frame slots, and the
// opening, idle and closing procs.
#include <limits>

#include "mn_option_pages_fixture.h"

namespace korv::game::mn_option_pages::language {
namespace {

constexpr u32 kInput = 0x8024BFE0, kClosing = 0x8024C210, kIdle = 0x8024C270, kOpening = 0x8024C2E8;
constexpr u32 kBuild = 0x8024C3C4, kEntry = 0x8024C5C0;
constexpr u32 kGetLanguage = 0x8000ADF4, kSetLanguage = 0x8000AE18, kSoundData = 0x80027AB0;
constexpr u32 kMenuLight = 0x8022F1A8;
constexpr u32 kModelGObj = 0x804D6C50, kFrames = 0x804D5018;
// A model wired up by hand for the input and the procs. It lies apart from the objects the builder
// gets at the fixture's own addresses, so those tests do not depend on the builder.
constexpr u32 kGObj = 0x80600000, kJoint = 0x80601000, kData = 0x80602000;
constexpr u32 kOldText = 0x8064F000;

// Runs each guest function alone. The record behind kData holds the selected language at +0, the
// saved one at +1, the ready flag at +2 and the text pointer at +4.
struct LanguageOptions : Pages {
  u32 saved = 1;
  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mnlanguage");
    // Only the low byte is the language, so the upper 24 bits are filled with ones: with saved 0
    // the guest receives 0xFFFFFF00 and must still take it as language 0.
    f.stub(kGetLanguage, [this](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFF00u | saved; });
    for (const u32 a : {kSetLanguage, kSoundData, kMenuLight}) f.stub(a);
    // Joint 1 is posed at the float at kFrames + 4 * language, here 3.5 or 8.25. Both are exact in
    // a float, so they can be compared as f64 without a tolerance.
    f.set_f32(kFrames, 3.5f);
    f.set_f32(kFrames + 4, 8.25f);
    using namespace callee;
    // Each number is a count of call sites, laid out callee by callee in list order. The return
    // offsets in the toggle test follow from this order, so moving or resizing an entry of kInput
    // changes them.
    plant(kEntry, {{LoadSections, 1}, {kBuild, 1}, {GObjCreate, 1}, {SetupProc, 1}});
    plant(kBuild, {{GObjCreate, 1}, {LoadJoint, 1}, {GObjObject, 1}, {SetupGXLink, 1}, {AddAnimAll, 1},
                   {ReqAnimAll, 3}, {AnimAll, 3}, {MemAlloc, 1}, {OSReport, 1}, {Assert, 1}, {kGetLanguage, 1},
                   {InitUserData, 1}, {SetupProc, 1}, {FindJoint, 1}, {Colour, 2}, {TextCreate, 1},
                   {TextMessage, 1}});
    plant(kInput, {{MenuInput, 1}, {Sound, 3}, {MenuSwitch, 1}, {kSetLanguage, 1}, {SaveChanges, 1},
                   {kSoundData, 1}, {SceneExit, 1}, {kMenuLight, 1}, {FindJoint, 2}, {ReqAnimAll, 2},
                   {Colour, 2}, {AnimAll, 2}});
    for (const u32 fn : {kOpening, kIdle}) plant(fn, {{StepRange, 1}, {RemoveProc, 2}, {SetupProc, 2}, {TextFree, 1}});
    plant(kClosing, {{StepRange, 1}, {GObjFree, 1}});
    f.set_u32(kModelGObj, kGObj);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kData);
    f.set_u32(kData + 4, kOldText);
  }
  // Leaves the text pointer alone, so kOldText from SetUp stays in the record.
  void set_record(u8 selected, u8 saved_language, u8 ready) {
    f.set_u8(kData, selected);
    f.set_u8(kData + 1, saved_language);
    f.set_u8(kData + 2, ready);
  }
  // Earlier calls are forgotten first, so a count of one afterwards means that the input was read
  // and nothing else was called.
  void press(u32 buttons) {
    f.clear_calls();
    input = buttons;
    run(kInput);
  }
};

TEST_F(LanguageOptions, TheEntryBuildsTheModelBeforeTheInput) {
  // With the builder replaced, the one GObjCreate recorded is the entry's own.
  f.stub(kBuild);
  f.set_u8(kPage, 0x84);
  run(kEntry);
  expect_page_entered(f, 23, 0x84);
  expect_sections_loaded(f, 0x804A08D8, {0x803EF5EC, 0x803EF604, 0x803EF620, 0x803EF640});
  EXPECT_EQ(order_of({kBuild, callee::GObjCreate}), (std::vector<u32>{kBuild, callee::GObjCreate}));
  EXPECT_EQ(arg_of(callee::GObjCreate, 3), std::vector<u32>{0});
  EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kInput});
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
}

TEST_F(LanguageOptions, TheBuilderStartsOnTheSavedLanguage) {
  for (const u32 language : {0u, 1u}) {
    SCOPED_TRACE(language);
    saved = language;
    gobjs = texts = procs = 0;
    f.clear_calls();
    // The pattern shows which bytes were written: language 1 must leave 0x010100EE.
    f.set_u32(kRecords, 0xEEEEEEEE);
    f.set_u32(kRecords + 4, 0xEEEEEEEE);
    run(kBuild);
    EXPECT_EQ(rt::read32(f.cpu(), kModelGObj), kGObjs);
    // selected, saved, ready 0, the untouched byte.
    EXPECT_EQ(rt::read32(f.cpu(), kRecords), (language << 24) | (language << 16) | 0x00EEu);
    EXPECT_EQ(rt::read32(f.cpu(), kRecords + 4), kTexts);
    EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kOpening});
    EXPECT_EQ(f1_of(callee::ReqAnimAll), (std::vector<f64>{0.0, language == 0 ? 3.5 : 8.25, 0.0}));
    EXPECT_EQ(arg_of(callee::ReqAnimAll, 3), (std::vector<u32>{kRoot, joint_at(1), kRoot}));
    EXPECT_EQ(arg_of(callee::Colour, 3), (std::vector<u32>{joint_at(1), kRoot}));
    EXPECT_EQ(arg_of(callee::Colour, 5), (std::vector<u32>{32, 128}));
    const auto find = f.calls_to(callee::FindJoint);
    ASSERT_EQ(find.size(), 1u);
    EXPECT_EQ(find[0].arg(4) - find[0].sp, 28u);
    EXPECT_EQ(find[0].arg(6), 0xFFFFFFFFu);
    EXPECT_FALSE(find[0].float_args());
    expect_page_text(f, f.calls_to(callee::TextCreate).at(0), kTexts, 191);
  }
}

TEST_F(LanguageOptions, AFailedAllocationReportsAndAsserts) {
  // Zero makes the allocation fail. An exception then cuts the run short, so the checks below use
  // the calls recorded up to that point.
  record = 0;
  EXPECT_THROW(run(kBuild), std::runtime_error);
  EXPECT_EQ(arg_of(callee::OSReport, 3), std::vector<u32>{0x803EF5B8});
  const auto fail = f.calls_to(callee::Assert);
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].arg(3), 0x803EF5D0u);
  EXPECT_EQ(fail[0].arg(4), 355u);
  EXPECT_EQ(fail[0].arg(5), 0x803EF5E0u);
}

TEST_F(LanguageOptions, BackLeavesWithoutAChangeEvenDuringTheOpening) {
  set_record(1, 0, 0);
  // Back, confirm and left arrive together. With 1 selected over a saved 0, a confirm would set
  // the language and a toggle would turn the selection to 0, so the checks show that back comes
  // before both.
  press(0x20 | 0x200 | 0x4);
  EXPECT_EQ(arg_of(callee::Sound, 3), std::vector<u32>{0});
  const auto leave = f.calls_to(callee::MenuSwitch);
  ASSERT_EQ(leave.size(), 1u);
  EXPECT_EQ(leave[0].arg(3), 4u);
  EXPECT_EQ(leave[0].arg(4), 4u);
  EXPECT_EQ(leave[0].arg(5), 3u);
  EXPECT_TRUE(f.calls_to(kSetLanguage).empty());
  EXPECT_EQ(rt::read8(f.cpu(), kData), 1u);
}

TEST_F(LanguageOptions, ConfirmSavesOnlyANewLanguage) {
  // Selected equals saved, so confirm has nothing to save, yet it still uses up the press: left is
  // dropped and 1 stays selected.
  set_record(1, 1, 1);
  f.set_u8(kPage, 23);
  press(0x200 | 0x4);  // confirm taken, the toggle not
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kPage), 23u);
  EXPECT_EQ(rt::read8(f.cpu(), kData), 1u);

  // Now the selection differs from the saved language. Ready is 0 because confirm, unlike the
  // toggles, does not wait for the opening.
  set_record(0, 1, 0);
  // Both cursor bytes start non-zero, so reading back 4 proves that the whole halfword was stored.
  f.set_u16(kCursor, 0x8181);
  press(0x200);
  EXPECT_EQ(arg_of(kSetLanguage, 3), std::vector<u32>{0});
  EXPECT_EQ(arg_of(kSoundData, 3), std::vector<u32>{173});
  EXPECT_EQ(arg_of(callee::SceneExit, 3), std::vector<u32>{1});
  EXPECT_EQ(arg_of(kMenuLight, 3), std::vector<u32>{1});
  EXPECT_EQ(arg_of(kMenuLight, 4), std::vector<u32>{9});
  EXPECT_EQ(order_of({kSetLanguage, callee::SaveChanges, kSoundData, callee::SceneExit, kMenuLight}),
            (std::vector<u32>{kSetLanguage, callee::SaveChanges, kSoundData, callee::SceneExit, kMenuLight}));
  EXPECT_EQ(rt::read8(f.cpu(), kPage), 4u);
  EXPECT_EQ(rt::read16(f.cpu(), kCursor), 4u);
  EXPECT_TRUE(f.calls_to(callee::Sound).empty());
}

TEST_F(LanguageOptions, LeftAndRightToggleOnceTheOpeningHasEnded) {
  // The slot is the stack offset of the pointer handed to FindJoint: 44 on left's path, 36 on
  // right's. Both buttons together take left's path. A slot of 0 marks a press that must change
  // nothing.
  const struct {
    u32 buttons;
    u8 ready;
    u8 from;
    u8 to;
    u32 slot;
  } cases[] = {
      {0x4, 1, 0, 1, 44}, {0x4, 1, 1, 0, 44}, {0x8, 1, 0, 1, 36}, {0x4 | 0x8, 1, 1, 0, 44},
      {0x4, 0, 0, 0, 0},  {0x8, 0, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.buttons * 100 + c.ready * 10 + c.from);
    set_record(c.from, 0, c.ready);
    press(c.buttons);
    EXPECT_EQ(rt::read8(f.cpu(), kData), c.to);
    if (c.slot == 0) {
      EXPECT_EQ(f.calls().size(), 1u);
      continue;
    }
    EXPECT_EQ(arg_of(callee::Sound, 3), std::vector<u32>{2});
    const auto find = f.calls_to(callee::FindJoint);
    ASSERT_EQ(find.size(), 1u);
    EXPECT_EQ(find[0].arg(3), kJoint);
    EXPECT_EQ(find[0].arg(4) - find[0].sp, c.slot);
    EXPECT_EQ(f1_of(callee::ReqAnimAll), std::vector<f64>{c.to == 0 ? 3.5 : 8.25});
    EXPECT_EQ(arg_of(callee::Colour, 5), std::vector<u32>{32});
    // Left's copy of the steps, then right's (bl i returns to 4 i + 4).
    const u32 k = c.slot == 44 ? 0 : 1;
    EXPECT_EQ(testing::return_offsets(f, kInput, callee::Sound), std::vector<u32>{12 + 4 * k});
    EXPECT_EQ(testing::return_offsets(f, kInput, callee::FindJoint), std::vector<u32>{44 + 4 * k});
  }
}

TEST_F(LanguageOptions, TheOpeningNeedsItsLastFrameExactlyThenMakesTheScreenReady) {
  f.set_f32(0x803EF5A4, 15.0f);
  // Page 23 is this screen. With another page the opening would hand over to the closing without
  // stepping.
  f.set_u8(kPage, 23);
  set_record(0, 0, 0);
  // The end frame is tested for equality: 14.0 is early, 15.5 has gone past it and NaN equals
  // nothing, so the opening goes on in all three cases.
  for (const f64 frame : {14.0, 15.5, std::numeric_limits<f64>::quiet_NaN()}) {
    f.clear_calls();
    reached = frame;
    run(kOpening, kGObj);
    EXPECT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 2), 0u);
  }
  reached = 15.0;
  f.clear_calls();
  run(kOpening, kGObj);
  EXPECT_EQ(arg_of(callee::StepRange, 4), std::vector<u32>{0x803EF5A0});
  EXPECT_EQ(arg_of(callee::StepRange, 5), std::vector<u32>{128});
  EXPECT_EQ(arg_of(callee::RemoveProc, 3), std::vector<u32>{kRunningProc});
  EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kIdle});
  EXPECT_EQ(rt::read8(f.cpu(), kData + 2), 1u);
}

TEST_F(LanguageOptions, LeavingGoesToTheClosingFromOpeningOrIdle) {
  // Page 4 is not this screen's 23. Both procs test that before they step the animation, so an
  // opening left early does not set ready.
  f.set_u8(kPage, 4);
  for (const u32 fn : {kOpening, kIdle}) {
    SCOPED_TRACE(fn);
    set_record(0, 0, 0);
    f.clear_calls();
    run(fn, kGObj);
    EXPECT_TRUE(f.calls_to(callee::StepRange).empty());
    EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kClosing});
    EXPECT_EQ(arg_of(callee::TextFree, 3), std::vector<u32>{kOldText});
    EXPECT_EQ(rt::read8(f.cpu(), kData + 2), 0u);
  }
}

TEST_F(LanguageOptions, TheClosingFreesTheModelFromItsLastFrameOn) {
  f.set_f32(0x803EF5B0, 20.0f);
  // The closing tests for at or past the end, not for equality: 25.0 still frees the model
  // although 20.0 was skipped. NaN fails the comparison and the model stays.
  const struct {
    f64 frame;
    bool freed;
  } cases[] = {{19.0, false}, {20.0, true}, {25.0, true}, {std::numeric_limits<f64>::quiet_NaN(), false}};
  for (const auto& c : cases) {
    f.clear_calls();
    reached = c.frame;
    run(kClosing, kGObj);
    EXPECT_EQ(arg_of(callee::StepRange, 4), std::vector<u32>{0x803EF5AC});
    EXPECT_EQ(arg_of(callee::GObjFree, 3), c.freed ? std::vector<u32>{kGObj} : std::vector<u32>{});
  }
}

}  // namespace
}  // namespace korv::game::mn_option_pages::language
