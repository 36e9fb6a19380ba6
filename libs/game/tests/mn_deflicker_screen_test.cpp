// The deflicker setting on the port fixture: the entry, the page's record,
// switch pose and applied mode (and its allocation failure), back's store
// and card save, A's toggle gated on the opening, and the opening, idle and
// closing procs with their exact last frames.
#include <limits>

#include "mn_option_pages_fixture.h"

namespace korv::game::mn_option_pages::deflicker {
namespace {

// These are guest addresses. The tests run the first six as the page's own functions, while
// kGetSetting, kStoreSetting and kApply are replaced by stubs, so a test sees only the arguments
// that reach them.
constexpr u32 kInput = 0x8024A168, kClosing = 0x8024A2E8, kIdle = 0x8024A344, kOpening = 0x8024A3E8;
constexpr u32 kPageBuild = 0x8024A4BC, kEntry = 0x8024A6C4;
constexpr u32 kGetSetting = 0x8015F4E8, kStoreSetting = 0x8015F4F4, kApply = 0x8015F588;
constexpr u32 kMenuGObj = 0x804D6C38, kEnabled = 0x804D6C3C;
constexpr u32 kGObj = 0x80600000, kJoint = 0x80601000, kData = 0x80602000;
constexpr u32 kOldText = 0x8064F000;

struct Deflicker : Pages {
  u32 saved = 1;
  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mndeflicker");
    // The upper 24 bits are set on purpose, so the page passes only if it narrows r3 to a byte.
    // With saved = 0x83 the call returns 0xFFFFFF83, yet the record and kApply must both see 0x83.
    f.stub(kGetSetting, [this](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFF00u | saved; });
    f.stub(kStoreSetting);
    f.stub(kApply);
    using namespace callee;
    // Each pair gives a callee and its number of call sites in that function, not how often one
    // run calls it. kInput has two kStoreSetting sites because back and A each store through their
    // own.
    plant(kEntry, {{LoadSections, 1}, {kPageBuild, 1}, {GObjCreate, 1}, {SetupProc, 1}});
    plant(kPageBuild, {{GObjCreate, 1}, {LoadJoint, 1}, {GObjObject, 1}, {SetupGXLink, 1}, {AddAnimAll, 1},
                       {ReqAnimAll, 3}, {AnimAll, 3}, {MemAlloc, 1}, {OSReport, 1}, {Assert, 1}, {kGetSetting, 1},
                       {InitUserData, 1}, {SetupProc, 1}, {FindJoint, 1}, {Colour, 2}, {kApply, 1}, {TextFree, 1},
                       {TextCreate, 1}, {TextMessage, 1}});
    plant(kInput, {{MenuInput, 1}, {Sound, 2}, {kStoreSetting, 2}, {SaveChanges, 1}, {MenuSwitch, 1},
                   {FindJoint, 1}, {ReqAnimAll, 1}, {Colour, 1}, {AnimAll, 1}, {kApply, 1}});
    plant(kOpening, {{StepRange, 1}, {RemoveProc, 2}, {SetupProc, 2}, {TextFree, 1}});
    plant(kIdle, {{FindJoint, 1}, {StepLoop, 1}, {RemoveProc, 1}, {SetupProc, 1}, {TextFree, 1}});
    plant(kClosing, {{StepRange, 1}, {GObjFree, 1}});
    // State hangs off the GObj: the joint at +0x28 and the record at +0x2C, whose byte 0 is the
    // setting and whose word at +4 is the page's text. The input handler finds the GObj through
    // kMenuGObj, since press hands it none.
    f.set_u32(kMenuGObj, kGObj);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kData);
    f.set_u32(kData + 4, kOldText);
  }
  void press(u32 buttons) {
    // Calls left from an earlier press would otherwise be counted in the next one's argument
    // lists.
    f.clear_calls();
    input = buttons;
    run(kInput);
  }
};

TEST_F(Deflicker, TheEntryClosesTheInputUntilTheOpeningEnds) {
  f.stub(kPageBuild);
  f.set_u8(kPage, 0x84);
  // Starting from 1 proves that the zero expected below was written by the entry.
  f.set_u8(kEnabled, 1);
  run(kEntry, 0x80001234);
  expect_page_entered(f, 21, 0x84);
  EXPECT_EQ(rt::read8(f.cpu(), kEnabled), 0u);
  expect_sections_loaded(f, 0x804A08B8, {0x803EF030, 0x803EF048, 0x803EF064, 0x803EF084});
  EXPECT_EQ(arg_of(kPageBuild, 3), std::vector<u32>{0x80001234});
  EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kInput});
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
}

TEST_F(Deflicker, ThePageShowsAndAppliesTheSavedSetting) {
  // 0x83 is neither off nor on, and it must pass through unchanged: the switch joint is posed at
  // frame 131.0 and kApply gets 0x83.
  for (const u32 setting : {0u, 1u, 0x83u}) {
    SCOPED_TRACE(setting);
    saved = setting;
    // With the counters back at zero, each pass is handed the first GObj, text and proc again,
    // which the kGObjs and kTexts checks rely on.
    gobjs = texts = procs = 0;
    f.clear_calls();
    // A stale text pointer sits in the new record. The page must overwrite it before testing for
    // an old text, or TextFree would be called and the empty check below would fail.
    f.set_u32(kRecords + 4, 0xDEADBEEF);
    run(kPageBuild);
    EXPECT_EQ(rt::read32(f.cpu(), kMenuGObj), kGObjs);
    EXPECT_EQ(rt::read8(f.cpu(), kRecords), setting);
    EXPECT_EQ(rt::read32(f.cpu(), kRecords + 4), kTexts);
    EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kOpening});
    // The switch at the setting's own frame, whatever its value.
    EXPECT_EQ(f1_of(callee::ReqAnimAll), (std::vector<f64>{0.0, f64(setting), 0.0}));
    EXPECT_EQ(arg_of(callee::ReqAnimAll, 3), (std::vector<u32>{kRoot, joint_at(5), kRoot}));
    EXPECT_EQ(arg_of(callee::Colour, 5), (std::vector<u32>{0x20, 0x400}));
    EXPECT_EQ(arg_of(kApply, 3), std::vector<u32>{setting});
    const auto find = f.calls_to(callee::FindJoint);
    ASSERT_EQ(find.size(), 1u);
    // r4 points at a local in the page's own stack frame, 20 bytes above sp, where the found joint
    // is returned.
    EXPECT_EQ(find[0].arg(4) - find[0].sp, 20u);
    EXPECT_TRUE(f.calls_to(callee::TextFree).empty());
    expect_page_text(f, f.calls_to(callee::TextCreate).at(0), kTexts, 189);
  }
}

TEST_F(Deflicker, AFailedAllocationReportsAndAsserts) {
  // A zero record makes the allocation return null. The run then ends in an exception, so nothing
  // after the assert is reached.
  record = 0;
  EXPECT_THROW(run(kPageBuild), std::runtime_error);
  EXPECT_EQ(arg_of(callee::OSReport, 3), std::vector<u32>{0x803EEFFC});
  const auto fail = f.calls_to(callee::Assert);
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].arg(3), 0x803EF014u);
  EXPECT_EQ(fail[0].arg(4), 344u);
  EXPECT_EQ(fail[0].arg(5), 0x803EF024u);
}

TEST_F(Deflicker, BackStoresTheSettingSavesTheCardAndLeaves) {
  f.set_u8(kData, 1);
  f.set_u8(kEnabled, 1);
  f.set_u8(kConfirmed, 0x81);
  // Back (0x20) and A (0x200) are pressed together, and back must win: there is one sound and one
  // store, and the setting stays 1.
  press(0x20 | 0x200);
  EXPECT_EQ(arg_of(callee::Sound, 3), std::vector<u32>{0});
  EXPECT_EQ(arg_of(kStoreSetting, 3), std::vector<u32>{1});
  EXPECT_EQ(order_of({kStoreSetting, callee::SaveChanges, callee::MenuSwitch}),
            (std::vector<u32>{kStoreSetting, callee::SaveChanges, callee::MenuSwitch}));
  EXPECT_EQ(rt::read8(f.cpu(), kConfirmed), 0u);
  EXPECT_EQ(arg_of(callee::MenuSwitch, 3), std::vector<u32>{4});
  EXPECT_EQ(arg_of(callee::MenuSwitch, 4), std::vector<u32>{2});
  EXPECT_EQ(arg_of(callee::MenuSwitch, 5), std::vector<u32>{3});
  EXPECT_EQ(rt::read8(f.cpu(), kData), 1u);
}

TEST_F(Deflicker, ATogglesOnlyOnceTheOpeningHasEnded) {
  const struct {
    u8 enabled;
    u8 from;
    u8 to;
  } cases[] = {{1, 0, 1}, {1, 1, 0}, {1, 0x83, 0}, {0, 0, 0}, {0, 1, 1}};
  for (const auto& c : cases) {
    // The trace packs both inputs into one number: enabled 1 with 0x83 reads 1131.
    SCOPED_TRACE(c.enabled * 1000 + c.from);
    f.set_u8(kEnabled, c.enabled);
    f.set_u8(kData, c.from);
    press(0x200);
    EXPECT_EQ(rt::read8(f.cpu(), kData), c.to);
    if (c.enabled == 0) {
      // The one call left is the button poll, so a closed input makes no sound and neither applies
      // nor stores.
      EXPECT_EQ(f.calls().size(), 1u);
      continue;
    }
    EXPECT_EQ(arg_of(callee::Sound, 3), std::vector<u32>{2});
    EXPECT_EQ(f1_of(callee::ReqAnimAll), std::vector<f64>{f64(c.to)});
    EXPECT_EQ(arg_of(callee::ReqAnimAll, 3), std::vector<u32>{joint_at(5)});
    const auto find = f.calls_to(callee::FindJoint);
    ASSERT_EQ(find.size(), 1u);
    EXPECT_EQ(find[0].arg(3), kJoint);
    EXPECT_EQ(find[0].arg(4) - find[0].sp, 40u);
    EXPECT_EQ(arg_of(kApply, 3), std::vector<u32>{c.to});
    EXPECT_EQ(arg_of(kStoreSetting, 3), std::vector<u32>{c.to});
    EXPECT_EQ(order_of({kApply, kStoreSetting}), (std::vector<u32>{kApply, kStoreSetting}));
    // Sites are four bytes apart in the order SetUp plants them: MenuInput, two Sounds, two
    // stores. The second store is the fifth site, so its return offset is 5 * 4 = 20; back's store
    // would give 16.
    EXPECT_EQ(testing::return_offsets(f, kInput, kStoreSetting), std::vector<u32>{20});  // its second site
  }
}

TEST_F(Deflicker, TheOpeningEnablesTheInputOnItsLastFrameExactly) {
  // This is the word at +4 of the range at 0x803EEFD8 that the opening passes to StepRange, and it
  // holds the end frame.
  f.set_f32(0x803EEFDC, 30.0f);
  f.set_u8(kPage, 21);
  // The test is for equality: 31.0 has passed the end and still does not count, and NaN equals
  // nothing.
  for (const f64 frame : {29.0, 31.0, std::numeric_limits<f64>::quiet_NaN()}) {
    f.clear_calls();
    reached = frame;
    run(kOpening, kGObj);
    EXPECT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kEnabled), 0u);
  }
  reached = 30.0;
  f.clear_calls();
  run(kOpening, kGObj);
  EXPECT_EQ(arg_of(callee::StepRange, 4), std::vector<u32>{0x803EEFD8});
  EXPECT_EQ(arg_of(callee::StepRange, 5), std::vector<u32>{4});
  EXPECT_EQ(arg_of(callee::RemoveProc, 3), std::vector<u32>{kRunningProc});
  EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kIdle});
  EXPECT_EQ(rt::read8(f.cpu(), kEnabled), 1u);
}

TEST_F(Deflicker, TheIdlePlaysJointSixAndLeavingClosesFromEitherProc) {
  f.set_u8(kPage, 21);
  run(kIdle, kGObj);
  const auto find = f.calls_to(callee::FindJoint);
  ASSERT_EQ(find.size(), 1u);
  EXPECT_EQ(find[0].arg(5), 6u);
  EXPECT_EQ(find[0].arg(4) - find[0].sp, 12u);
  EXPECT_EQ(arg_of(callee::StepLoop, 3), std::vector<u32>{joint_at(6)});
  EXPECT_EQ(arg_of(callee::StepLoop, 4), std::vector<u32>{0x803EEFF0});
  // Any page other than 21 would do to show leaving; 4 is also the first argument back gives to
  // MenuSwitch.
  f.set_u8(kPage, 4);
  for (const u32 fn : {kOpening, kIdle}) {
    SCOPED_TRACE(fn);
    f.clear_calls();
    run(fn, kGObj);
    EXPECT_EQ(arg_of(callee::SetupProc, 4), std::vector<u32>{kClosing});
    EXPECT_EQ(arg_of(callee::TextFree, 3), std::vector<u32>{kOldText});
    // The record still holds the text's address after the free, so the second pass finds kOldText
    // without setting it again.
    EXPECT_EQ(rt::read32(f.cpu(), kData + 4), kOldText);
  }
}

TEST_F(Deflicker, TheClosingFreesTheGObjOnItsLastFrameExactly) {
  // The end frame is again the second word of its range, which starts at 0x803EEFE4.
  f.set_f32(0x803EEFE8, 12.0f);
  const struct {
    f64 frame;
    bool freed;
  } cases[] = {{11.0, false}, {12.0, true}, {13.0, false}, {std::numeric_limits<f64>::quiet_NaN(), false}};
  for (const auto& c : cases) {
    f.clear_calls();
    reached = c.frame;
    run(kClosing, kGObj);
    EXPECT_EQ(arg_of(callee::StepRange, 4), std::vector<u32>{0x803EEFE4});
    EXPECT_EQ(arg_of(callee::GObjFree, 3), c.freed ? std::vector<u32>{kGObj} : std::vector<u32>{});
  }
}

}  // namespace
}  // namespace korv::game::mn_option_pages::deflicker
