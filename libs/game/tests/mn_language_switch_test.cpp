// The language options read from their steps: the confirmed switch's calls
// in order with the stores after them, the toggles' joint slots and call
// sites, the builder's store order and pose, and the model's three procs.
#include <limits>

#include <fmt/format.h>

#include "mn_option_pages_fixture.h"
#include "mn_option_sites.h"

namespace korv::game::mn_option_pages::language_switch {
namespace {

using mn_option_sites::site_of;
namespace c = callee;

constexpr u32 kInput = 0x8024BFE0, kClosing = 0x8024C210, kIdle = 0x8024C270, kOpening = 0x8024C2E8;
constexpr u32 kBuild = 0x8024C3C4, kEntry = 0x8024C5C0;
constexpr u32 kGetLanguage = 0x8000ADF4, kSetLanguage = 0x8000AE18, kSoundData = 0x80027AB0;
constexpr u32 kMenuLight = 0x8022F1A8;
constexpr u32 kModelGObj = 0x804D6C50, kFrames = 0x804D5018;
// The end frame of a range is the float at +4; SetUp fills in both.
constexpr u32 kOpenRange = 0x803EF5A0, kCloseRange = 0x803EF5AC;
constexpr u32 kGObj = 0x80600400, kJoint = 0x80601400, kData = 0x80602400, kText = 0x8064E000;

// Sites in the order of the steps, repeats included, not grouped by callee. Counting from 0,
// entries 8 to 12 are left's copy of the toggle and 13 to 17 right's, so the n-th occurrence of a
// callee tells which path made the call.
const std::vector<u32> kInputSites = {
    c::MenuInput, c::Sound,   c::MenuSwitch, kSetLanguage,  c::SaveChanges, kSoundData, c::SceneExit, kMenuLight,
    c::Sound,     c::FindJoint, c::ReqAnimAll, c::Colour,   c::AnimAll,     c::Sound,   c::FindJoint, c::ReqAnimAll,
    c::Colour,    c::AnimAll};
// ReqAnimAll occurs three times, for the root, joint 1 and the root again. Colour occurs twice,
// for joint 1 and then the root. The pose checks rely on this order.
const std::vector<u32> kBuildSites = {
    c::GObjCreate, c::LoadJoint, c::GObjObject,  c::SetupGXLink, c::AddAnimAll, c::ReqAnimAll,  c::AnimAll,
    c::MemAlloc,   c::OSReport,  c::Assert,      kGetLanguage,   c::InitUserData, c::SetupProc, c::FindJoint,
    c::ReqAnimAll, c::Colour,    c::AnimAll,     c::ReqAnimAll,  c::Colour,     c::AnimAll,    c::TextCreate,
    c::TextMessage};
// The first RemoveProc and SetupProc pair starts the idle proc; the second pair, followed by
// TextFree, starts the closing.
const std::vector<u32> kOpeningSites = {c::StepRange, c::RemoveProc, c::SetupProc, c::RemoveProc, c::SetupProc,
                                        c::TextFree};

// Works like the other language fixture, but with sites planted in step order and with full call
// texts and write logs, so that argument values, store order and the path taken can all be
// checked.
struct LanguageSwitch : Pages {
  // The whole register the getter answers with, so a test can put junk above the language byte.
  u32 language_word = 0x00000001;
  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mnlanguage");
    f.stub(kGetLanguage, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = language_word; });
    for (const u32 a : {kSetLanguage, kSoundData, kMenuLight}) f.stub(a);
    // Fractions that a float holds exactly, one of them negative, so a frame that was rounded to
    // an integer or lost its sign would not compare equal.
    f.set_f32(kFrames, -2.75f);
    f.set_f32(kFrames + 4, 13.125f);
    f.set_f32(kOpenRange + 4, 47.5f);
    f.set_f32(kCloseRange + 4, 19.25f);
    plant_calls(f, kEntry, {c::LoadSections, kBuild, c::GObjCreate, c::SetupProc});
    plant_calls(f, kInput, kInputSites);
    plant_calls(f, kBuild, kBuildSites);
    plant_calls(f, kOpening, kOpeningSites);
    plant_calls(f, kIdle, {c::RemoveProc, c::SetupProc, c::TextFree});
    plant_calls(f, kClosing, {c::StepRange, c::GObjFree});
    f.set_u32(kModelGObj, kGObj);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kData);
    f.set_u32(kData + 4, kText);
  }
  void set_record(u8 selected, u8 saved, u8 ready) {
    f.set_u8(kData, selected);
    f.set_u8(kData + 1, saved);
    f.set_u8(kData + 2, ready);
  }
  // The argument is junk because the input must find its model through kModelGObj. The returned
  // log lets a test check what was stored as well as what was called.
  mem::WriteLog press(u32 buttons) {
    f.clear_calls();
    input = buttons;
    return run(kInput, 0x8BADF00D);
  }
};

TEST_F(LanguageSwitch, AConfirmedNewLanguageIsSavedSwitchedAndEndsTheScene) {
  set_record(0, 1, 0);  // confirm is read during the opening too
  f.set_u16(kCursor, 0x8181);
  // Both toggles are held with confirm. Ready is 0, so this press alone does not show which comes
  // first; the check of the selection shows that it was left as it was.
  press(0x200 | 0x4 | 0x8);
  // The list is complete, so an extra or missing call fails too. Arguments are in hex: the 0xAD
  // passed to kSoundData is 173.
  EXPECT_EQ(testing::call_texts(f),
            (std::vector<std::string>{"80229624(00000004)", "8000AE18(00000000)", "8001CE00()", "80027AB0(000000AD)",
                                      "80229860(00000001)", "8022F1A8(00000001, 00000009)"}));
  EXPECT_EQ(rt::read8(f.cpu(), kPage), 4u);
  EXPECT_EQ(rt::read16(f.cpu(), kCursor), 4u);
  EXPECT_EQ(rt::read8(f.cpu(), kData), 0u);  // confirm wins over the toggles
  EXPECT_TRUE(f.calls_to(c::Sound).empty());
}

TEST_F(LanguageSwitch, ConfirmOnTheSavedLanguageDoesNothing) {
  // The value 0x80 shows that confirm compares the two bytes with each other and does not expect 0
  // or 1.
  for (const u8 lang : {u8(0), u8(1), u8(0x80)}) {
    SCOPED_TRACE(int(lang));
    set_record(lang, lang, 1);
    f.set_u8(kPage, 23);
    const auto log = press(0x200);
    EXPECT_EQ(f.calls().size(), 1u);  // the input read only
    EXPECT_EQ(rt::read8(f.cpu(), kPage), 23u);
    // Only two places may be written: the stack, from 0x81600000 up, and the eight bytes at
    // kEvents. A store to the record, the page or the cursor would fail here.
    for (const auto& w : log)
      EXPECT_TRUE(w.addr >= 0x81600000 || (w.addr >= kEvents && w.addr + w.data.size() <= kEvents + 8)) << w.addr;
    // The events are one 64-bit value, so the buttons land in its low word at kEvents + 4.
    EXPECT_EQ(rt::read64(f.cpu(), kEvents), 0x200u);
  }
}

TEST_F(LanguageSwitch, BackLeavesForMenuFourWithoutTouchingTheLanguage) {
  set_record(1, 0, 1);
  // Starts non-zero so that the clearing done by back can be seen.
  f.set_u8(kConfirmed, 0xA5);
  press(0x20 | 0x200 | 0x4);
  EXPECT_EQ(testing::call_texts(f), (std::vector<std::string>{"80229624(00000004)", "80024030(00000000)",
                                                             "80229894(00000004, 00000004, 00000003)"}));
  EXPECT_EQ(rt::read8(f.cpu(), kConfirmed), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kData), 1u);
  EXPECT_EQ(testing::return_offsets(f, kInput, c::Sound), std::vector<u32>{site_of(kInputSites, c::Sound, 0)});
}

TEST_F(LanguageSwitch, LeftAndRightToggleThroughTheirOwnSlotsAndSites) {
  struct Case {
    u32 buttons;
    u8 selected, after;
    u32 slot, copy;  // the joint slot from r1, the copy of the steps
  };
  // The selection 0x80 becomes 0, not 0x81: the toggle asks whether the byte is zero and does not
  // flip its lowest bit. With both buttons (0xC) left's slot and sites are used.
  const Case cases[] = {{0x4, 0, 1, 44, 0}, {0x4, 1, 0, 44, 0}, {0x4, 0x80, 0, 44, 0},
                        {0x8, 0, 1, 36, 1}, {0x8, 1, 0, 36, 1}, {0xC, 1, 0, 44, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.buttons * 1000 + k.selected);
    // A saved value of 0x77 cannot be mistaken for a toggled selection, so a store to the wrong
    // byte would show.
    set_record(k.selected, 0x77, 1);
    press(k.buttons);
    EXPECT_EQ(rt::read8(f.cpu(), kData), k.after);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 1), 0x77u);
    EXPECT_EQ(arg_of(c::Sound, 3), std::vector<u32>{2});
    const auto find = f.calls_to(c::FindJoint);
    ASSERT_EQ(find.size(), 1u);
    EXPECT_EQ(find[0].arg(3), kJoint);
    EXPECT_EQ(find[0].arg(4), find[0].sp + k.slot);
    EXPECT_EQ(find[0].arg(5), 1u);
    EXPECT_EQ(find[0].arg(6), 0xFFFFFFFFu);
    EXPECT_EQ(f1_of(c::ReqAnimAll), std::vector<f64>{k.after == 0 ? -2.75 : 13.125});
    EXPECT_EQ(arg_of(c::ReqAnimAll, 3), std::vector<u32>{joint_at(1)});
    // Call 4 follows the input read, Sound, FindJoint and ReqAnimAll. Its last two arguments are
    // 255 and 32.
    EXPECT_EQ(testing::call_texts(f).at(4), fmt::format("8022F3D8({:08X}, 000000FF, 00000020)", joint_at(1)));
    EXPECT_EQ(arg_of(c::AnimAll, 3), std::vector<u32>{joint_at(1)});
    // Back owns the first Sound site, so the toggles use occurrence 1 or 2 of Sound. The other
    // callees occur once in each copy and use occurrence 0 or 1.
    for (const u32 callee : {c::Sound, c::FindJoint, c::ReqAnimAll, c::Colour, c::AnimAll})
      EXPECT_EQ(testing::return_offsets(f, kInput, callee),
                std::vector<u32>{site_of(kInputSites, callee, callee == c::Sound ? 1 + k.copy : k.copy)})
          << std::hex << callee;
  }
}

TEST_F(LanguageSwitch, TheTogglesWaitForTheOpeningToEnd) {
  set_record(0, 0, 0);
  press(0x4 | 0x8 | 0x1 | 0x2);
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kData), 0u);
}

TEST_F(LanguageSwitch, TheLockCountsDownWithoutReadingInput) {
  // The count is tested as non-zero and unsigned: 0x8000 still counts down, to 0x7FFF. The two
  // fields after it start with junk and must be cleared in the same pass, while the back button
  // pressed meanwhile has no effect.
  f.set_u16(kLock, 0x8000);
  f.set_u16(kLock + 2, 0xBEEF);
  f.set_u32(kLock + 4, 0xDEADBEEF);
  f.set_u32(kEvents + 4, 0x1234);
  const auto log = press(0x20);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(mn_option_sites::stores_outside_stack(log),
            (std::vector<std::string>{"804D6BC8: 7FFF", "804D6BCA: 0000", "804D6BCC: 00000000"}));
}

TEST_F(LanguageSwitch, TheBuilderStoresTheRecordInOrderAndPosesJointOneByTheSavedLanguage) {
  // The low bytes are 0 and 1. A builder that used the whole word would take 0xFFFFFF00 for a
  // non-zero language, or store more than a byte of 0x101.
  for (const u32 word : {0xFFFFFF00u, 0x00000101u}) {
    SCOPED_TRACE(word);
    f.clear_calls();
    gobjs = texts = procs = 0;
    language_word = word;
    const u8 lang = u8(word);
    f.set_bytes(kRecords, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    const auto log = run(kBuild, 0x80808080);
    EXPECT_EQ(rt::read32(f.cpu(), kModelGObj), kGObjs);
    std::vector<std::string> record_stores;
    // The prefix keeps stores at 0x80680000 to 0x8068000F, where the fixture places the record.
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("8068000", 0) == 0) record_stores.push_back(s);
    const std::string b = fmt::format("{:02X}", lang);
    // The text pointer is written twice: null while the record is being filled, then the real text
    // once it has been created. The log shows both stores, where reading memory afterwards would
    // show only the second.
    EXPECT_EQ(record_stores, (std::vector<std::string>{"80680000: " + b, "80680001: " + b, "80680004: 00000000",
                                                       "80680002: 00", "80680004: " + fmt::format("{:08X}", kTexts)}));
    const auto find = f.calls_to(c::FindJoint);
    ASSERT_EQ(find.size(), 1u);
    EXPECT_EQ(find[0].arg(3), kRoot);
    EXPECT_EQ(find[0].arg(4), find[0].sp + 28);
    EXPECT_EQ(find[0].arg(5), 1u);
    EXPECT_EQ(find[0].arg(6), 0xFFFFFFFFu);
    EXPECT_EQ(f1_of(c::ReqAnimAll), (std::vector<f64>{0.0, lang == 0 ? -2.75 : 13.125, 0.0}));
    EXPECT_EQ(arg_of(c::ReqAnimAll, 3), (std::vector<u32>{kRoot, joint_at(1), kRoot}));
    EXPECT_EQ(arg_of(c::Colour, 3), (std::vector<u32>{joint_at(1), kRoot}));
    EXPECT_EQ(arg_of(c::Colour, 4), (std::vector<u32>{255, 255}));
    EXPECT_EQ(arg_of(c::Colour, 5), (std::vector<u32>{32, 128}));
    EXPECT_EQ(arg_of(c::AnimAll, 3), (std::vector<u32>{kRoot, joint_at(1), kRoot}));
    // The first and third requests have the same joint and frame, so only the return address tells
    // their sites apart.
    EXPECT_EQ(testing::return_offsets(f, kBuild, c::ReqAnimAll),
              (std::vector<u32>{site_of(kBuildSites, c::ReqAnimAll, 0), site_of(kBuildSites, c::ReqAnimAll, 1),
                                site_of(kBuildSites, c::ReqAnimAll, 2)}));
    EXPECT_EQ(testing::return_offsets(f, kBuild, c::Colour),
              (std::vector<u32>{site_of(kBuildSites, c::Colour, 0), site_of(kBuildSites, c::Colour, 1)}));
    const auto user = f.calls_to(c::InitUserData);
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0].arg(3), kGObjs);
    EXPECT_EQ(user[0].arg(4), 0u);
    EXPECT_EQ(user[0].arg(5), 0x8037F1B0u);
    EXPECT_EQ(user[0].arg(6), kRecords);
    EXPECT_EQ(arg_of(c::SetupProc, 4), std::vector<u32>{kOpening});
    EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
    ASSERT_EQ(f.calls_to(c::TextCreate).size(), 1u);
    expect_page_text(f, f.calls_to(c::TextCreate)[0], kTexts, 191);
    EXPECT_TRUE(f.calls_to(c::OSReport).empty());
  }
}

TEST_F(LanguageSwitch, AFailedRecordReportsAndAssertsOnLine355) {
  // The assert's line argument appears in the call text as 0x163, which is 355.
  record = 0;
  EXPECT_THROW(run(kBuild), std::runtime_error);
  EXPECT_EQ(arg_of(c::OSReport, 3), std::vector<u32>{0x803EF5B8});
  EXPECT_FALSE(f.calls_to(c::OSReport).at(0).float_args());
  EXPECT_EQ(testing::call_texts(f).back(), "80388220(803EF5D0, 00000163, 803EF5E0)");
}

TEST_F(LanguageSwitch, TheEntryBuildsTheSceneThenTheInput) {
  // The replaced builder creates nothing, so the entry's own GObj is the first handed out and
  // SetupProc must receive kGObjs.
  f.stub(kBuild);
  f.set_u8(kPage, 0x9C);
  run(kEntry, 0x44);
  expect_page_entered(f, 23, 0x9C);
  expect_sections_loaded(f, 0x804A08D8, {0x803EF5EC, 0x803EF604, 0x803EF620, 0x803EF640});
  EXPECT_EQ(order_of({kBuild, c::GObjCreate, c::SetupProc}),
            (std::vector<u32>{kBuild, c::GObjCreate, c::SetupProc}));
  const auto create = f.calls_to(c::GObjCreate);
  EXPECT_EQ(create.at(0).arg(3), 0u);
  EXPECT_EQ(create.at(0).arg(4), 1u);
  EXPECT_EQ(create.at(0).arg(5), 128u);
  EXPECT_EQ(arg_of(c::SetupProc, 3), std::vector<u32>{kGObjs});
  EXPECT_EQ(arg_of(c::SetupProc, 4), std::vector<u32>{kInput});
  EXPECT_EQ(arg_of(c::SetupProc, 5), std::vector<u32>{0});
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
}

TEST_F(LanguageSwitch, TheOpeningBecomesIdleOnlyOnItsEndFrameAndClosesWhenLeft) {
  struct Case {
    u8 page;
    f64 frame;
    u32 next;  // 0: stays
  };
  // The page is tested before the frame: page 4 goes to the closing even on the end frame 47.5.
  // The whole byte is compared, so 0x97, which is 23 with the top bit set, also counts as having
  // left.
  const Case cases[] = {{23, 47.5, kIdle},
                        {23, 47.25, 0},
                        {23, 48.0, 0},
                        {23, std::numeric_limits<f64>::quiet_NaN(), 0},
                        {4, 47.5, kClosing},
                        {0x97, 0.0, kClosing}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.page * 1000 + k.frame);
    f.clear_calls();
    // Lets the proc made in each case land at kProcs, where its byte at 0x0D is read.
    procs = 0;
    set_record(1, 1, 0);
    f.set_u8(kPage, k.page);
    reached = k.frame;
    run(kOpening, kGObj);
    if (k.page == 23) {
      EXPECT_EQ(testing::call_texts(f).at(0), "8022EC18(80601400, 803EF5A0, 00000080)");
    } else {
      EXPECT_TRUE(f.calls_to(c::StepRange).empty());
    }
    EXPECT_EQ(arg_of(c::SetupProc, 4), k.next ? std::vector<u32>{k.next} : std::vector<u32>{});
    EXPECT_EQ(arg_of(c::RemoveProc, 3), k.next ? std::vector<u32>{kRunningProc} : std::vector<u32>{});
    EXPECT_EQ(rt::read8(f.cpu(), kData + 2), k.next == kIdle ? 1u : 0u);
    EXPECT_EQ(arg_of(c::TextFree, 3), k.next == kClosing ? std::vector<u32>{kText} : std::vector<u32>{});
    if (k.next) {
      EXPECT_EQ(arg_of(c::SetupProc, 3), std::vector<u32>{kGObj});
      EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
      // Picks the SetupProc occurrence in kOpeningSites: 0 for the idle proc, 1 for the closing.
      const u32 which = k.next == kIdle ? 0 : 1;
      EXPECT_EQ(testing::return_offsets(f, kOpening, c::SetupProc),
                std::vector<u32>{site_of(kOpeningSites, c::SetupProc, which)});
    }
  }
}

TEST_F(LanguageSwitch, TheIdleClosesOnlyWhenTheMenuChanged) {
  // On its own page the idle proc makes no call at all, not even a step of the animation.
  f.set_u8(kPage, 23);
  run(kIdle, kGObj);
  EXPECT_TRUE(f.calls().empty());
  f.set_u8(kPage, 4);
  run(kIdle, kGObj);
  EXPECT_EQ(testing::call_texts(f), (std::vector<std::string>{"8038FE24(80690000)",
                                                             "8038FD54(80600400, 8024C210, 00000000)",
                                                             "803A5CC4(8064E000)"}));
  EXPECT_EQ(rt::read32(f.cpu(), kData + 4), kText);
}

TEST_F(LanguageSwitch, TheClosingFreesFromItsEndFrameOn) {
  // The test is at or past the end, so 300.0 frees the model as 19.25 does, while NaN, which fails
  // the comparison, keeps it.
  const struct {
    f64 frame;
    bool freed;
  } cases[] = {{19.0, false}, {19.25, true}, {300.0, true}, {std::numeric_limits<f64>::quiet_NaN(), false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.frame);
    f.clear_calls();
    f.set_u8(kPage, 23);  // the closing does not look at the menu
    reached = k.frame;
    run(kClosing, kGObj);
    EXPECT_EQ(testing::call_texts(f).at(0), "8022EC18(80601400, 803EF5AC, 00000080)");
    EXPECT_EQ(arg_of(c::GObjFree, 3), k.freed ? std::vector<u32>{kGObj} : std::vector<u32>{});
  }
}

}  // namespace
}  // namespace korv::game::mn_option_pages::language_switch
