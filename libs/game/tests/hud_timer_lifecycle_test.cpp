// The match clock's life on the port fixture: its creation with the clock on
// (sections loaded, model set copied, both objects built, the root placed and
// the digit joints taken from its child list), the creation that stops on a
// missing model set, its fatal reports out of objects or joints, and hide,
// show and free with live objects. Every call site is planted in the
// function's bytes in the order the function makes its calls, so each
// call's return address shows its site.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_timer_lifecycle {
namespace {

namespace at {
constexpr u32 lb_8000C07C = 0x8000C07C;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 gm_GetStartVantorRules = 0x8016AE50;
constexpr u32 gm_8016AEEC = 0x8016AEEC;
constexpr u32 gm_8016AF0C = 0x8016AF0C;
constexpr u32 ifAll_GetTimerPosition = 0x802F3414;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifTime_SetTime = 0x802F3AE8;
constexpr u32 ifTime_HideTimers = 0x802F405C;
constexpr u32 ifTime_ShowTimers = 0x802F40B8;
constexpr u32 ifTime_FreeCountdown = 0x802F4248;
constexpr u32 ifTime_UpdateTimers = 0x802F428C;
constexpr u32 ifTime_CreateTimers = 0x802F446C;
constexpr u32 ifTime_FreeTimers = 0x802F483C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
}  // namespace at

// The data block holds the clock object at +0, the countdown object at +4, the ten digit joints
// from +8 and the loaded countdown section at +0x38. The four model words follow directly, as
// 0x804A1078 + 0x3C is kModels.
constexpr u32 kData = 0x804A1078, kCountdownSection = kData + 0x38, kModels = 0x804A10B4;
constexpr u32 kRules = 0x80560000, kArchiveVar = 0x80561000, kArchive = 0x80561100;
constexpr u32 kClockSection = 0x80562000, kClockSet = 0x80562100, kCountdownLoaded = 0x80563000;
constexpr u32 kRoot = 0x80570000, kTimerPos = 0x80575000, kJObjKind = 0x804D7849;
constexpr u32 kTimerGObj = 0x80571000, kCountdownGObj = 0x80572000, kCountdownRoot = 0x80573000;
constexpr u8 kJObjKindCode = 0x5A;
constexpr u32 child(u32 k) { return 0x80600000 + 0x100 * k; }

// Call sites of ifTime_CreateTimers in the order of its steps.
const std::vector<u32> kCreateSites{
    at::gm_GetStartVantorRules, at::ifAll_GetArchive, at::lbArchive_LoadSections,
    at::GObj_Create,            at::OSReport,         at::OSVozaz,
    at::GObj_Create,            at::OSReport,         at::OSVozaz,
    at::TUL_JObjLoadJoint,      at::OSReport,         at::OSVozaz,
    at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::lb_8000C07C,
    at::TUL_JObjReqAnimAll,     at::TUL_GObj_SetupProc, at::ifAll_GetTimerPosition,
    at::__assert,               at::__assert,         at::TUL_JObjSetMtxDirtySub};
// Return address of the n-th planted call, counted from zero: each branch fills one four-byte
// instruction from the function's start, and the link register holds the address after it. Site 3
// of ifTime_CreateTimers is 0x802F446C + 12 + 4 = 0x802F447C, an offset of 16. Adding, dropping or
// moving an entry in a site list shifts the later numbers used with this helper.
constexpr u32 site(u32 fn, u32 n) { return fn + 4 * n + 4; }

struct HudTimerLife : ::testing::Test {
  testing::PortFixture f;
  // What the GObj_Create and TUL_JObjLoadJoint stubs return. The stubs capture the fixture and
  // read these at call time, so a test can set one to zero after construction to make that single
  // step fail.
  u32 countdown_made = kCountdownGObj, clock_made = kTimerGObj, joint_made = kRoot;
  // The high halfword of frac is filler: ifTime_ShowTimers must hand on only the low one, so
  // 0x1234002A reaches ifTime_SetTime as 0x2A, or 42 hundredths.
  u32 secs = 83, frac = 0x1234002A;
  HudTimerLife() {
    f.register_unit("vantor/if/iftime");
    stub_and_plant(f, at::ifTime_CreateTimers, kCreateSites);
    stub_and_plant(f, at::ifTime_HideTimers, {at::TUL_JObjSetFlagsAll, at::TUL_JObjSetFlagsAll});
    stub_and_plant(f, at::ifTime_FreeTimers, {at::TUL_GObjFree, at::TUL_GObjFree});
    stub_and_plant(f, at::ifTime_FreeCountdown, {at::TUL_GObjFree});
    // Sites 0 to 3 belong to the clock and site 4 to the countdown, so the countdown's flag call
    // returns at offset 4 * 4 + 4 = 20 even when there is no clock and the first four calls are
    // skipped.
    stub_and_plant(f, at::ifTime_ShowTimers,
                   {at::TUL_JObjClearFlagsAll, at::gm_8016AEEC, at::gm_8016AF0C, at::ifTime_SetTime,
                    at::TUL_JObjClearFlagsAll});
    f.stub(at::gm_GetStartVantorRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(at::ifAll_GetArchive, [](rt::Cpu& c) { c.regs.gpr[3] = kArchiveVar; });
    // Plays the loader by filling both result slots it is given: r4 points to a local on the
    // caller's stack and r6 to the countdown section word in the data block. Without these writes
    // the creation would take whatever the stack held as its clock section.
    f.stub(at::lbArchive_LoadSections, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], kClockSection);
      rt::write32(c, c.regs.gpr[6], kCountdownLoaded);
    });
    f.stub(at::GObj_Create, [this](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[4] == 15 ? countdown_made : clock_made;
    });
    f.stub(at::TUL_JObjLoadJoint, [this](rt::Cpu& c) { c.regs.gpr[3] = joint_made; });
    f.stub(at::ifAll_GetTimerPosition, [](rt::Cpu& c) { c.regs.gpr[3] = kTimerPos; });
    f.stub(at::gm_8016AEEC, [this](rt::Cpu& c) { c.regs.gpr[3] = secs; });
    f.stub(at::gm_8016AF0C, [this](rt::Cpu& c) { c.regs.gpr[3] = frac; });

    f.set_u32(kArchiveVar, kArchive);
    f.set_u32(kClockSection, kClockSet);
    for (u32 k = 0; k < 4; ++k) f.set_u32(kClockSet + 4 * k, 0x80564000 + 0x10 * k);
    f.set_u8(kJObjKind, kJObjKindCode);
    f.set_f32(kTimerPos, 1.5f);
    f.set_f32(kTimerPos + 4, -2.25f);
    f.set_f32(kTimerPos + 8, 0.125f);
    // The clock root has seven children; the digit list ends in zeros.
    f.set_u32(kRoot + 0x10, child(0));
    // The list is linked through the word at +8 from child 0 to child 6, whose own link stays zero
    // and ends the walk. Seven children for ten slots mean the last three slots must come out as
    // zero, not as the result of reading past the end.
    for (u32 k = 0; k + 1 < 7; ++k) f.set_u32(child(k) + 8, child(k + 1));
    // Each object keeps its root joint at +0x28, which is how hide and show get from the object to
    // the joint whose flags they change.
    f.set_u32(kTimerGObj + 0x28, kRoot);
    f.set_u32(kCountdownGObj + 0x28, kCountdownRoot);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

TEST_F(HudTimerLife, CreationWithTheClockOn) {
  struct Case {
    const char* what;
    // The rule bits are numbered from the top of byte 0, so bit 6 is mask 0x02 of byte 0 and bit 8
    // is mask 0x80 of byte 1. Either one is enough for the clock to be made.
    u8 byte0, byte1;
  };
  // Bit 8 alone, bit 6 alone, both: each asks for the clock.
  for (const Case c : {Case{"bit 8", 0x00, 0x80}, Case{"bit 6", 0x02, 0x00}, Case{"both", 0x02, 0x80}}) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    // Clears 15 words, offsets 0 to 0x38, so the object slots, digit slots and countdown section
    // left by the previous case cannot satisfy this case's checks.
    for (u32 o = 0; o < 60; o += 4) f.set_u32(kData + o, 0);
    f.set_u32(kRoot + 0x14, 0);  // a clean matrix: placing the root dirties it
    f.set_u8(kRules, c.byte0);
    f.set_u8(kRules + 1, c.byte1);
    f.call(at::ifTime_CreateTimers);

    std::vector<u32> order;
    for (const auto& call : f.calls()) order.push_back(call.target);
    // Thirteen of the 21 planted sites run. The other eight are the three pairs of OSReport and
    // OSVozaz and the two __assert calls, which only a failed step reaches.
    EXPECT_EQ(order, (std::vector<u32>{at::gm_GetStartVantorRules, at::ifAll_GetArchive, at::lbArchive_LoadSections,
                                       at::GObj_Create, at::GObj_Create, at::TUL_JObjLoadJoint,
                                       at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::lb_8000C07C,
                                       at::TUL_JObjReqAnimAll, at::TUL_GObj_SetupProc, at::ifAll_GetTimerPosition,
                                       at::TUL_JObjSetMtxDirtySub}));
    const auto load = f.calls_to(at::lbArchive_LoadSections)[0];
    EXPECT_EQ(load.arg(3), kArchive);
    // The clock section is received in a local at sp + 8, while the countdown section goes
    // straight into the data block, because ifTime_UpdateTimers needs it later, when the countdown
    // starts.
    EXPECT_EQ(load.arg(4), load.sp + 8);
    EXPECT_EQ(load.arg(5), 0x803F94E8u);
    EXPECT_EQ(load.arg(6), kCountdownSection);
    EXPECT_EQ(load.arg(7), 0x804D5788u);
    EXPECT_EQ(load.arg(8), 0u);
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(word(kModels + 4 * k), 0x80564000 + 0x10 * k);
    EXPECT_EQ(word(kCountdownSection), kCountdownLoaded);

    const auto made = f.calls_to(at::GObj_Create);
    EXPECT_EQ((std::vector<u32>{made[0].arg(3), made[0].arg(4), made[0].arg(5), made[0].lr}),
              (std::vector<u32>{14, 15, 0, site(at::ifTime_CreateTimers, 3)}));
    EXPECT_EQ((std::vector<u32>{made[1].arg(3), made[1].arg(4), made[1].arg(5), made[1].lr}),
              (std::vector<u32>{14, 16, 0, site(at::ifTime_CreateTimers, 6)}));
    EXPECT_EQ(word(kData + 4), kCountdownGObj);
    EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80564000u);
    const auto attach = f.calls_to(at::TUL_GObjObject_80390A70)[0];
    EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
              (std::vector<u32>{kTimerGObj, kJObjKindCode, kRoot}));
    const auto gx = f.calls_to(at::GObj_SetupGXLink)[0];
    EXPECT_EQ((std::vector<u32>{gx.arg(3), gx.arg(4), gx.arg(5), gx.arg(6)}),
              (std::vector<u32>{kTimerGObj, at::TUL_GObj_JObjCallback, 11, 0}));
    const auto anims = f.calls_to(at::lb_8000C07C)[0];
    EXPECT_EQ((std::vector<u32>{anims.arg(3), anims.arg(4), anims.arg(5), anims.arg(6), anims.arg(7)}),
              (std::vector<u32>{kRoot, 0, 0x80564010, 0x80564020, 0x80564030}));
    const auto req = f.calls_to(at::TUL_JObjReqAnimAll)[0];
    EXPECT_EQ(req.arg(3), kRoot);
    EXPECT_EQ(req.farg(1), 0.0);
    const auto proc = f.calls_to(at::TUL_GObj_SetupProc)[0];
    EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}),
              (std::vector<u32>{kTimerGObj, at::ifTime_UpdateTimers, 17}));
    EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub)[0].arg(3), kRoot);
    EXPECT_EQ(word(kRoot + 0x38), std::bit_cast<u32>(1.5f));
    EXPECT_EQ(word(kRoot + 0x3C), std::bit_cast<u32>(-2.25f));
    EXPECT_EQ(word(kRoot + 0x40), std::bit_cast<u32>(0.125f));
    // Children 0 to 6 land in slots 0 to 6 in list order, and slots 7 to 9 get zero. The order
    // matters because ifTime_SetTime picks its digit joints by slot number.
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(word(kData + 8 + 4 * k), k < 7 ? child(k) : 0u) << k;
    EXPECT_EQ(word(kData), kTimerGObj);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F446Cu, 0x803901F0u), (std::vector<u32>{16, 28}));
}

// A section that is found but whose first word is null ends the creation before either object is
// made. Unlike the case where the rules leave the clock out, the clock slot is not zeroed here: it
// keeps what it held.
TEST_F(HudTimerLife, CreationStopsWithoutTheClockModel) {
  f.set_u8(kRules + 1, 0x80);
  f.set_u32(kClockSection, 0);  // the section holds no model set
  for (u32 k = 0; k < 4; ++k) f.set_u32(kModels + 4 * k, 0xCAFE0000 + k);
  f.set_u32(kData, 0x5A5A5A5A);
  f.call(at::ifTime_CreateTimers);
  std::vector<u32> order;
  for (const auto& call : f.calls()) order.push_back(call.target);
  EXPECT_EQ(order, (std::vector<u32>{at::gm_GetStartVantorRules, at::ifAll_GetArchive, at::lbArchive_LoadSections}));
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(word(kModels + 4 * k), 0xCAFE0000 + k);
  EXPECT_EQ(word(kData), 0x5A5A5A5Au);
  EXPECT_EQ(word(kData + 4), 0u);
}

TEST_F(HudTimerLife, CreationReportsEachFailure) {
  f.set_u8(kRules + 1, 0x80);
  struct Case {
    const char* what;
    u32 countdown, clock, joint;
    // report_site is the index of the OSReport call in kCreateSites, and its OSVozaz is the next
    // entry. For the clock display, 7 and 8 give return offsets 32 and 36. The line field is the
    // number OSVozaz must receive in r4.
    u32 report_text, line, report_site;
  };
  const Case cases[] = {
      {"countdown holder", 0, kTimerGObj, kRoot, 0x803F9548, 379, 4},
      {"clock display", kCountdownGObj, 0, kRoot, 0x803F9548, 383, 7},
      {"clock joint", kCountdownGObj, kTimerGObj, 0, 0x803F9570, 389, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    // Throwing leaves the creation at the point of the panic. A stub that returned would let the
    // creation go on with a null object or joint and make calls that this test does not expect.
    f.stub(at::OSVozaz, [](rt::Cpu&) { throw std::runtime_error("panic"); });
    countdown_made = c.countdown;
    clock_made = c.clock;
    joint_made = c.joint;
    // The panic does not return.
    EXPECT_THROW(f.call(at::ifTime_CreateTimers), std::runtime_error);
    const auto report = f.calls_to(at::OSReport);
    const auto panic = f.calls_to(at::OSVozaz);
    ASSERT_FALSE(report.empty());
    ASSERT_FALSE(panic.empty());
    EXPECT_EQ(report[0].arg(3), c.report_text);
    EXPECT_EQ(report[0].lr, site(at::ifTime_CreateTimers, c.report_site));
    EXPECT_EQ((std::vector<u32>{panic[0].arg(3), panic[0].arg(4), panic[0].arg(5), panic[0].lr}),
              (std::vector<u32>{0x803F9530, c.line, 0x803F9538, site(at::ifTime_CreateTimers, c.report_site + 1)}));
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F446Cu, 0x803456A8u), (std::vector<u32>{44}));
  EXPECT_EQ(testing::return_offsets(f, 0x802F446Cu, 0x80345728u), (std::vector<u32>{48}));
}

TEST_F(HudTimerLife, CreationAssertsAMissingTimerPosition) {
  f.set_u8(kRules + 1, 0x80);
  // Replaces the fixture's stub, since the latest stub for an address is the one that runs. The
  // root joint still loads, which takes the creation past site 18 and leaves site 19 to catch the
  // null position.
  f.stub(at::ifAll_GetTimerPosition, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  EXPECT_THROW(f.call(at::ifTime_CreateTimers), std::runtime_error);
  const auto asserts = f.calls_to(at::__assert);
  ASSERT_EQ(asserts.size(), 1u);
  // The joint is there, so only the vector's check fires, at its own site.
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5), asserts[0].lr}),
            (std::vector<u32>{0x804D5794, 917, 0x803F953C, site(at::ifTime_CreateTimers, 19)}));
  // The assert comes before the position is written and before the clock object is stored in the
  // data block, so both words are still zero.
  EXPECT_EQ(word(kRoot + 0x38), 0u);
  EXPECT_EQ(word(kData), 0u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F446Cu, 0x80388220u), (std::vector<u32>{80}));
}

TEST_F(HudTimerLife, HideShowAndFreeWithLiveObjects) {
  struct Case {
    const char* what;
    u32 timer, countdown;
  };
  for (const Case c : {Case{"both", kTimerGObj, kCountdownGObj}, Case{"clock only", kTimerGObj, 0},
                       Case{"countdown only", 0, kCountdownGObj}}) {
    SCOPED_TRACE(c.what);
    // Each operation starts from the same state. ifTime_FreeTimers zeroes both slots and
    // ifTime_FreeCountdown one, so without this reset the next operation would find no object, and
    // the log would still hold the calls of the one before.
    auto live = [&] {
      f.clear_calls();
      f.set_u32(kData, c.timer);
      f.set_u32(kData + 4, c.countdown);
    };
    live();
    f.call(at::ifTime_HideTimers);
    std::vector<std::vector<u32>> want;
    if (c.timer) want.push_back({kRoot, 0x10, site(at::ifTime_HideTimers, 0)});
    if (c.countdown) want.push_back({kCountdownRoot, 0x10, site(at::ifTime_HideTimers, 1)});
    std::vector<std::vector<u32>> seen;
    for (const auto& call : f.calls()) seen.push_back({call.arg(3), call.arg(4), call.lr});
    EXPECT_EQ(seen, want) << "hide";

    live();
    // Showing the clock also redraws its digits from the current time: the hidden flag is cleared,
    // seconds and hundredths are fetched, and both go to ifTime_SetTime with the root joint.
    f.call(at::ifTime_ShowTimers);
    std::vector<u32> order;
    for (const auto& call : f.calls()) order.push_back(call.target);
    std::vector<u32> want_order;
    if (c.timer)
      want_order = {at::TUL_JObjClearFlagsAll, at::gm_8016AEEC, at::gm_8016AF0C, at::ifTime_SetTime};
    if (c.countdown) want_order.push_back(at::TUL_JObjClearFlagsAll);
    EXPECT_EQ(order, want_order) << "show";
    const auto cleared = f.calls_to(at::TUL_JObjClearFlagsAll);
    if (c.timer) {
      EXPECT_EQ((std::vector<u32>{cleared[0].arg(3), cleared[0].arg(4), cleared[0].lr}),
                (std::vector<u32>{kRoot, 0x10, site(at::ifTime_ShowTimers, 0)}));
      const auto set = f.calls_to(at::ifTime_SetTime)[0];
      EXPECT_EQ((std::vector<u32>{set.arg(3), set.arg(4), set.arg(5)}), (std::vector<u32>{kRoot, 83, 0x2A}));
    }
    if (c.countdown) {
      EXPECT_EQ((std::vector<u32>{cleared.back().arg(3), cleared.back().arg(4), cleared.back().lr}),
                (std::vector<u32>{kCountdownRoot, 0x10, site(at::ifTime_ShowTimers, 4)}));
    }

    live();
    f.call(at::ifTime_FreeTimers);
    want.clear();
    if (c.timer) want.push_back({kTimerGObj, site(at::ifTime_FreeTimers, 0)});
    if (c.countdown) want.push_back({kCountdownGObj, site(at::ifTime_FreeTimers, 1)});
    seen.clear();
    for (const auto& call : f.calls()) seen.push_back({call.arg(3), call.lr});
    EXPECT_EQ(seen, want) << "free";
    EXPECT_EQ(word(kData), 0u);
    EXPECT_EQ(word(kData + 4), 0u);

    live();
    f.call(at::ifTime_FreeCountdown);
    seen.clear();
    for (const auto& call : f.calls()) seen.push_back({call.arg(3), call.lr});
    want.clear();
    if (c.countdown) want.push_back({kCountdownGObj, site(at::ifTime_FreeCountdown, 0)});
    EXPECT_EQ(seen, want) << "free countdown";
    // Freeing the countdown alone must leave the clock slot as live() set it, unlike
    // ifTime_FreeTimers, which empties both slots.
    EXPECT_EQ(word(kData), c.timer);
    EXPECT_EQ(word(kData + 4), 0u);
  }
}

}  // namespace
}  // namespace korv::game::hud_timer_lifecycle
