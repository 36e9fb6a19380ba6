// The deflicker page read from its steps: back's store, card save and menu
// change in order, the A toggle's gate, value and joint slot, the page's
// pose and applied setting for any saved byte, and the opening, idle and
// closing procs with their exact end frames.
#include <limits>
#include <string>

#include <fmt/format.h>

#include "mn_option_pages_fixture.h"
#include "mn_option_sites.h"

namespace korv::game::mn_option_pages::deflicker_toggle {
namespace {

using mn_option_sites::site_of;
namespace c = callee;

constexpr u32 kInput = 0x8024A168, kClosing = 0x8024A2E8, kIdle = 0x8024A344, kOpening = 0x8024A3E8;
constexpr u32 kPageFn = 0x8024A4BC, kEntry = 0x8024A6C4;
constexpr u32 kGetSetting = 0x8015F4E8, kStoreSetting = 0x8015F4F4, kApply = 0x8015F588;
constexpr u32 kMenuGObj = 0x804D6C38, kEnabled = 0x804D6C3C;
constexpr u32 kGObj = 0x80601000 - 0x800, kJoint = 0x80603000, kData = 0x80604000, kTitle = 0x8064B000;

// The order matters here, because site_of turns a callee and its occurrence, counted from zero,
// into a position. The second to fifth entries are back's path and the rest, from the second
// Sound, are A's, so the return offset tells which branch made a call.
const std::vector<u32> kInputSites = {c::MenuInput, c::Sound,   kStoreSetting, c::SaveChanges, c::MenuSwitch,
                                      c::Sound,     c::FindJoint, c::ReqAnimAll, c::Colour,    c::AnimAll,
                                      kApply,       kStoreSetting};
// This lists call sites across all branches, not the trace of one run: OSReport and Assert are
// reached only when the allocation fails, and TextFree is not reached for a fresh record.
const std::vector<u32> kPageSites = {
    c::GObjCreate, c::LoadJoint,  c::GObjObject,   c::SetupGXLink, c::AddAnimAll, c::ReqAnimAll, c::AnimAll,
    c::MemAlloc,   c::OSReport,   c::Assert,       kGetSetting,    c::InitUserData, c::SetupProc, c::FindJoint,
    c::ReqAnimAll, c::Colour,     c::AnimAll,      kApply,         c::ReqAnimAll, c::Colour,     c::AnimAll,
    c::TextFree,   c::TextCreate, c::TextMessage};
// The first RemoveProc and SetupProc pair hands over to the idle proc, and the second pair,
// followed by TextFree, hands over to the closing proc.
const std::vector<u32> kOpeningSites = {c::StepRange, c::RemoveProc, c::SetupProc, c::RemoveProc, c::SetupProc,
                                        c::TextFree};

struct DeflickerToggle : Pages {
  u32 setting_word = 0xFFFFFF80;
  u8 confirmed_at_save = 0;
  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mndeflicker");
    f.stub(kGetSetting, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = setting_word; });
    // The flag is sampled during the save call because its final value is zero whether it is
    // cleared before or after. Reading 0x66 here shows that the clear comes later.
    f.stub(c::SaveChanges, [this](rt::Cpu& cpu) { confirmed_at_save = rt::read8(cpu, kConfirmed); });
    for (const u32 a : {kStoreSetting, kApply}) f.stub(a);
    // The end frames are planted in guest memory, so the procs must load them from there. The
    // fraction in 17.5 also rules out a comparison of whole frames.
    f.set_f32(0x803EEFDC, 33.0f);
    f.set_f32(0x803EEFE8, 17.5f);
    plant_calls(f, kEntry, {c::LoadSections, kPageFn, c::GObjCreate, c::SetupProc});
    plant_calls(f, kInput, kInputSites);
    plant_calls(f, kPageFn, kPageSites);
    plant_calls(f, kOpening, kOpeningSites);
    plant_calls(f, kIdle, {c::FindJoint, c::StepLoop, c::RemoveProc, c::SetupProc, c::TextFree});
    plant_calls(f, kClosing, {c::StepRange, c::GObjFree});
    f.set_u32(kMenuGObj, kGObj);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kData);
    f.set_u32(kData + 4, kTitle);
  }
  void press(u32 buttons, u8 setting, u8 enabled) {
    f.clear_calls();
    f.set_u8(kData, setting);
    f.set_u8(kEnabled, enabled);
    input = buttons;
    // The handler must take its GObj from kMenuGObj, so r3 carries junk that would show up in the
    // joint checks if it were used.
    run(kInput, 0x8BADF00D);
  }
};

TEST_F(DeflickerToggle, BackStoresTheSettingSavesTheCardThenLeaves) {
  // Only A is gated on kEnabled; back works during the opening too.
  for (const u8 enabled : {u8(0), u8(1)}) {
    SCOPED_TRACE(int(enabled));
    f.set_u8(kConfirmed, 0x66);
    press(0x20 | 0x200, 0x81, enabled);
    // Comparing the whole call list also proves that nothing else ran: A is held as well, yet
    // there is no toggle, and 0x81 is stored as it stands.
    EXPECT_EQ(testing::call_texts(f),
              (std::vector<std::string>{"80229624(00000004)", "80024030(00000000)", "8015F4F4(00000081)",
                                        "8001CE00()", "80229894(00000004, 00000002, 00000003)"}));
    EXPECT_EQ(confirmed_at_save, 0x66u);  // cleared after the save is asked for
    EXPECT_EQ(rt::read8(f.cpu(), kConfirmed), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kData), 0x81u);
  }
}

TEST_F(DeflickerToggle, ATogglesOnceEnabledAndAppliesThenStoresTheValue) {
  const struct {
    u8 from, to;
  } cases[] = {{0, 1}, {1, 0}, {0x80, 0}, {0xFF, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(int(k.from));
    // The gate is a test for non-zero, since 0x40 opens it although its low bit is clear. The
    // extra button bits must not hide A.
    press(0x200 | 0x1 | 0x2 | 0x4, k.from, 0x40);
    EXPECT_EQ(rt::read8(f.cpu(), kData), k.to);
    EXPECT_EQ(arg_of(c::Sound, 3), std::vector<u32>{2});
    const auto find = f.calls_to(c::FindJoint);
    ASSERT_EQ(find.size(), 1u);
    EXPECT_EQ(find[0].arg(3), kJoint);
    EXPECT_EQ(find[0].arg(4), find[0].sp + 40);
    EXPECT_EQ(find[0].arg(5), 5u);
    EXPECT_EQ(find[0].arg(6), 0xFFFFFFFFu);
    EXPECT_EQ(f1_of(c::ReqAnimAll), std::vector<f64>{f64(k.to)});
    EXPECT_EQ(arg_of(c::ReqAnimAll, 3), std::vector<u32>{joint_at(5)});
    // The switch joint gets the same 0x20 in r5 that the page build passes when it first poses
    // this joint.
    EXPECT_EQ(testing::call_text(f.calls_to(c::Colour).at(0)), fmt::format("8022F3D8({:08X}, 000000FF, 00000020)", joint_at(5)));
    EXPECT_EQ(order_of({kApply, kStoreSetting}), (std::vector<u32>{kApply, kStoreSetting}));
    EXPECT_EQ(arg_of(kApply, 3), std::vector<u32>{k.to});
    EXPECT_EQ(arg_of(kStoreSetting, 3), std::vector<u32>{k.to});
    // Occurrence 1 is the second Sound in kInputSites, the one on A's path.
    EXPECT_EQ(testing::return_offsets(f, kInput, c::Sound), std::vector<u32>{site_of(kInputSites, c::Sound, 1)});
    EXPECT_EQ(testing::return_offsets(f, kInput, kStoreSetting),
              std::vector<u32>{site_of(kInputSites, kStoreSetting, 1)});
    // A toggle is applied and stored at once, but the card is written only when the player backs
    // out.
    EXPECT_TRUE(f.calls_to(c::SaveChanges).empty());
  }
}

TEST_F(DeflickerToggle, ADuringTheOpeningOrOtherButtonsDoNothing) {
  // A is tried with the input closed and the other masks with it open. 0x1F sets the five bits
  // below back's 0x20, so neither back nor A is pressed.
  for (const u32 buttons : {0x200u, 0x10u, 0x1Fu, 0x0u}) {
    SCOPED_TRACE(buttons);
    press(buttons, 1, buttons == 0x200 ? 0 : 1);
    EXPECT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kData), 1u);
  }
}

TEST_F(DeflickerToggle, ThePageShowsAndAppliesAnySavedByte) {
  // Only the low byte counts. 0x00000100 is a non-zero word but must act as setting 0, and
  // 0xFFFFFF80 must give frame 128.0, not a negative one.
  for (const u32 word : {0xFFFFFF80u, 0x00000100u, 0x00000001u}) {
    SCOPED_TRACE(word);
    f.clear_calls();
    gobjs = texts = procs = 0;
    setting_word = word;
    const u8 s = u8(word);
    // The filler makes the text slot non-zero, so a build that did not clear it first would try to
    // free 0xEEEEEEEE.
    f.set_bytes(kRecords, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
    const auto log = run(kPageFn, 0x77);
    EXPECT_EQ(rt::read32(f.cpu(), kMenuGObj), kGObjs);
    std::vector<std::string> record_stores;
    // The prefix keeps stores to 0x80680000 through 0x8068000F, the start of the record.
    for (const auto& x : testing::store_texts(log))
      if (x.rfind("8068000", 0) == 0) record_stores.push_back(x);
    // Exactly three stores are allowed, in this order: the setting byte, a null text, then the
    // created text. For 0xFFFFFF80 the first reads "80680000: 80".
    EXPECT_EQ(record_stores, (std::vector<std::string>{fmt::format("80680000: {:02X}", s), "80680004: 00000000",
                                                       fmt::format("80680004: {:08X}", kTexts)}));
    const auto find = f.calls_to(c::FindJoint);
    ASSERT_EQ(find.size(), 1u);
    EXPECT_EQ(find[0].arg(4), find[0].sp + 20);
    EXPECT_EQ(find[0].arg(5), 5u);
    EXPECT_EQ(f1_of(c::ReqAnimAll), (std::vector<f64>{0.0, f64(s), 0.0}));
    EXPECT_EQ(arg_of(c::ReqAnimAll, 3), (std::vector<u32>{kRoot, joint_at(5), kRoot}));
    EXPECT_EQ(arg_of(c::Colour, 3), (std::vector<u32>{joint_at(5), kRoot}));
    EXPECT_EQ(arg_of(c::Colour, 5), (std::vector<u32>{0x20, 0x400}));
    EXPECT_EQ(arg_of(kApply, 3), std::vector<u32>{s});
    EXPECT_EQ(arg_of(c::SetupProc, 4), std::vector<u32>{kOpening});
    EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
    const auto user = f.calls_to(c::InitUserData).at(0);
    EXPECT_EQ(user.arg(5), 0x8037F1B0u);
    EXPECT_EQ(user.arg(6), kRecords);
    EXPECT_TRUE(f.calls_to(c::TextFree).empty());
    expect_page_text(f, f.calls_to(c::TextCreate).at(0), kTexts, 189);
    for (const u32 callee : {c::ReqAnimAll, c::Colour, c::AnimAll}) {
      const auto got = testing::return_offsets(f, kPageFn, callee);
      // The i-th call must return to the i-th listed site. For ReqAnimAll these are entries 5, 14
      // and 18 of kPageSites, counted from zero.
      for (u32 i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], site_of(kPageSites, callee, i)) << std::hex << callee;
    }
  }
}

TEST_F(DeflickerToggle, AFailedRecordReportsAndAssertsOnLine344) {
  record = 0;
  EXPECT_THROW(run(kPageFn), std::runtime_error);
  EXPECT_EQ(arg_of(c::OSReport, 3), std::vector<u32>{0x803EEFFC});
  // The assert is the last call recorded because it ends the run; 0x158 is the 344 in the test's
  // name.
  EXPECT_EQ(testing::call_texts(f).back(), "80388220(803EF014, 00000158, 803EF024)");
}

TEST_F(DeflickerToggle, TheEntryClosesTheInputAndPassesItsR3) {
  // With the page build stubbed, the only GObj and proc seen below are the entry's own.
  f.stub(kPageFn);
  f.set_u8(kPage, 0x8A);
  f.set_u8(kEnabled, 1);
  run(kEntry, 0x80405060);
  expect_page_entered(f, 21, 0x8A);
  EXPECT_EQ(rt::read8(f.cpu(), kEnabled), 0u);
  expect_sections_loaded(f, 0x804A08B8, {0x803EF030, 0x803EF048, 0x803EF064, 0x803EF084});
  EXPECT_EQ(arg_of(kPageFn, 3), std::vector<u32>{0x80405060});
  EXPECT_EQ(testing::call_text(f.calls_to(c::GObjCreate).at(0)), "803901F0(00000000, 00000001, 00000080)");
  EXPECT_EQ(arg_of(c::SetupProc, 4), std::vector<u32>{kInput});
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
}

TEST_F(DeflickerToggle, TheProcsOpenIdleAndCloseOnExactEndFrames) {
  struct Case {
    u32 fn;
    u8 page;
    f64 frame;
    // The proc that should take over, or zero if the running one must stay.
    u32 next;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // The fourth row is on the end frame and off page 21 at once, and leaving wins over going idle.
  // 0x95 is 21 with the top bit set, so the page must be compared as a whole byte.
  const Case cases[] = {{kOpening, 21, 33.0, kIdle},   {kOpening, 21, 33.5, 0},   {kOpening, 21, nan, 0},
                        {kOpening, 4, 33.0, kClosing}, {kIdle, 21, 0.0, 0},       {kIdle, 0x95, 0.0, kClosing}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("{:x} page {} frame {}", k.fn, k.page, k.frame));
    f.clear_calls();
    // The replacement proc then lands at kProcs in each case, where its byte at +0x0D is checked.
    procs = 0;
    f.set_u8(kEnabled, 0);
    f.set_u8(kPage, k.page);
    reached = k.frame;
    run(k.fn, kGObj);
    if (k.fn == kOpening && k.page == 21) {
      EXPECT_EQ(testing::call_text(f.calls().at(0)), fmt::format("8022EC18({:08X}, 803EEFD8, 00000004)", kJoint));
    }
    if (k.fn == kIdle && k.page == 21) {
      const auto find = f.calls_to(c::FindJoint).at(0);
      EXPECT_EQ(find.arg(3), kJoint);
      EXPECT_EQ(find.arg(4), find.sp + 12);
      EXPECT_EQ(find.arg(5), 6u);
      EXPECT_EQ(testing::call_text(f.calls_to(c::StepLoop).at(0)),
                fmt::format("8022ED6C({:08X}, 803EEFF0)", joint_at(6)));
    }
    EXPECT_EQ(arg_of(c::RemoveProc, 3), k.next ? std::vector<u32>{kRunningProc} : std::vector<u32>{});
    EXPECT_EQ(arg_of(c::SetupProc, 4), k.next ? std::vector<u32>{k.next} : std::vector<u32>{});
    // Only the change to idle opens the input; closing from the opening's last frame leaves it
    // shut.
    EXPECT_EQ(rt::read8(f.cpu(), kEnabled), k.next == kIdle ? 1u : 0u);
    EXPECT_EQ(arg_of(c::TextFree, 3), k.next == kClosing ? std::vector<u32>{kTitle} : std::vector<u32>{});
    if (k.next) {
      EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
      EXPECT_EQ(arg_of(c::SetupProc, 3), std::vector<u32>{kGObj});
    }
    if (k.fn == kOpening && k.next) {
      // The opening has two SetupProc sites, so the offset confirms the branch as well as the
      // target: the first for idle, the second for closing.
      EXPECT_EQ(testing::return_offsets(f, kOpening, c::SetupProc),
                std::vector<u32>{site_of(kOpeningSites, c::SetupProc, k.next == kIdle ? 0 : 1)});
    }
  }
  // 17.0 and 18.0 lie on either side of the planted 17.5. Neither may free the GObj, so the
  // closing neither rounds nor accepts a frame past the end.
  for (const f64 frame : {17.0, 17.5, 18.0, nan}) {
    SCOPED_TRACE(frame);
    f.clear_calls();
    reached = frame;
    run(kClosing, kGObj);
    EXPECT_EQ(testing::call_text(f.calls().at(0)), fmt::format("8022EC18({:08X}, 803EEFE4, 00000004)", kJoint));
    EXPECT_EQ(arg_of(c::GObjFree, 3), frame == 17.5 ? std::vector<u32>{kGObj} : std::vector<u32>{});
  }
}

}  // namespace
}  // namespace korv::game::mn_option_pages::deflicker_toggle
