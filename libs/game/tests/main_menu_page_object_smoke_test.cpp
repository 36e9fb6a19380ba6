// The main menu's panel, page object and scene entry on the port fixture:
// the panel morphs to a new page, a page object fills the slots of the
// selectable items, closes on a page change and frees itself, the selected
// item's pointer travels and shrinks away, and the scene entry builds its
// objects and first page.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "menu_archive_symbol_names.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::main_menu_page_object_smoke {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_8001204C = 0x8001204C;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 gm_801BEB80 = 0x801BEB80;
constexpr u32 fn_80229BF4 = 0x80229BF4;
constexpr u32 mn_80229DC0 = 0x80229DC0;
constexpr u32 mn_8022A5D0 = 0x8022A5D0;
constexpr u32 fn_8022AF10 = 0x8022AF10;
constexpr u32 fn_8022AFEC = 0x8022AFEC;
constexpr u32 mn_8022B3A0 = 0x8022B3A0;
constexpr u32 mn_8022BA1C = 0x8022BA1C;
constexpr u32 mn_8022C010 = 0x8022C010;
constexpr u32 mn_8022BFBC = 0x8022BFBC;
constexpr u32 mn_8022C068 = 0x8022C068;
constexpr u32 mn_8022DB10 = 0x8022DB10;
constexpr u32 mnMain_Scene_OnEnter = 0x8022DDA8;
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 mn_8022F3D8 = 0x8022F3D8;
constexpr u32 mnEvent_8024E838 = 0x8024E838;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjReqAnim = 0x8036F934;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnim = 0x80370780;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
}  // namespace at

// The tests use byte 0 as the current page, the halfword at 2 as the cursor and byte 0x11 as the
// mark set along with a page change.
constexpr u32 kState = 0x804A04F0;
// One entry takes 20 bytes: item ranges at 0, caption numbers at 8, the item count at 0x0C and the
// frame function at 0x10.
constexpr u32 kPages = 0x803EB6B0;
// Each page has 36 bytes, room for three ranges of 12; the enter range is at 0 and the idle range
// at 0x18. Page 5's idle range is thus at 36 * 5 + 0x18 = 204.
constexpr u32 kPanelAnims = 0x803EAE8C;
// Halfwords, one per slot, each giving the number of the joint that an item's panel is hung on.
constexpr u32 kSlots = 0x803EAE68;
constexpr u32 kGObj = 0x80500000;
constexpr u32 kRoot = 0x80510000;
// The panel and the page object both get their record here, as the allocation stub has this one
// answer. In the page object's record the joints 0 to 41 start at 4, so the caption's text follows
// at 4 + 4 * 42 = 0xAC.
constexpr u32 kRecord = 0x80520000;
constexpr u32 kText = 0x80530000;
constexpr u32 kItems = 0x80540000;
constexpr u32 kJoints = 0x80560000;  // joint i of a tree at kJoints + 0x100 * i

// A range is three singles in a row, 12 bytes. The ranges planted to run once carry a loop of
// -0.1, while the looping ones return to their start.
void set_range(testing::PortFixture& f, u32 at, f32 start, f32 end, f32 loop) {
  f.set_f32(at, start);
  f.set_f32(at + 4, end);
  f.set_f32(at + 8, loop);
}

struct PageObject : ::testing::Test {
  testing::PortFixture f;
  f32 frame = 0;  // what the frame search answers
  // These stubs keep the unit's calls from needing real objects: the first group gives no answer,
  // and the later ones return fixed addresses that the tests can recognise in arguments and
  // records. A test may stub a callee again when it needs another answer.
  void SetUp() override {
    f.register_unit("vantor/mn/mnmain");
    for (const u32 stub :
         {at::TUL_JObjReqAnimAll, at::TUL_JObjReqAnim, at::TUL_JObjAnim, at::TUL_JObjAnimAll, at::TUL_JObjAddAnimAll,
          at::TUL_JObjAddChild, at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::TUL_JObjSetMtxDirtySub,
          at::mn_8022ED6C, at::mn_8022F3D8, at::GObj_SetupGXLink, at::GObj_SetupGXLinkMax, at::TUL_GObjObject_80390A70,
          at::GObj_InitUserData, at::TUL_GObjFree, at::TUL_GObjProc_RemoveProc, at::TUL_SisLib_803A5CC4,
          at::TUL_SisLib_803A6368})
      f.stub(stub);
    f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
    f.stub(at::TUL_MemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRecord; });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj + 0x100; });
    f.stub(at::TUL_SisLib_803A5ACC, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kText; });
    // The stub reads frame through this when it is called, so a test can move the animation
    // between two calls without stubbing again.
    f.stub(at::mn_8022F298, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(frame), f64(frame)}; });
    // Joint numbers come in r5 to r10 and end at 0xFFFFFFFF; their addresses go to successive
    // words from r4. Numbers 4 and 41 give 0x80560400 and 0x80562900, so an address in a later
    // check tells which joint it is.
    f.stub(at::lb_80011E24, [](rt::Cpu& cpu) {
      for (u32 r = 5, out = cpu.regs.gpr[4]; r <= 10 && cpu.regs.gpr[r] != 0xFFFFFFFFu; ++r, out += 4)
        rt::write32(cpu, out, kJoints + 0x100 * cpu.regs.gpr[r]);
    });
    // The parts of an item panel lie after it, 0x100 bytes apart.
    f.stub(at::lb_8001204C, [](rt::Cpu& cpu) {
      for (u32 k = 0; k < 7; ++k) rt::write32(cpu, cpu.regs.gpr[4] + 4 * k, cpu.regs.gpr[3] + 0x100 * (k + 1));
    });
  }
  // One planted call site per callee is enough where the site numbers do not matter.
  void plant(u32 function, std::initializer_list<u32> callees) { plant_calls(f, function, callees); }
  std::vector<testing::StubCall> calls(u32 target) { return f.calls_to(target); }
};

TEST_F(PageObject, PanelMorphsIntoTheNewPage) {
  plant(at::mn_80229DC0, {at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
                          at::TUL_GObj_SetupProc, at::TUL_JObjAddAnimAll, at::lb_80011E24, at::TUL_JObjReqAnimAll,
                          at::TUL_JObjAnimAll, at::TUL_MemAlloc, at::GObj_InitUserData});
  plant(at::fn_80229BF4,
        {at::lb_80011E24, at::TUL_JObjReqAnimAll, at::mn_8022F298, at::TUL_JObjAnimAll, at::mn_8022ED6C});
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRoot; });
  // Joint 4's range, asked for beside the page's own; its start of 4 tells the two requests apart.
  set_range(f, 0x803EB354, 4.0f, 9.0f, 4.0f);
  set_range(f, kPanelAnims + 36 * 2 + 0x18, 30.0f, 39.0f, 30.0f);  // page 2 idle
  set_range(f, kPanelAnims + 36 * 5, 50.0f, 60.0f, -0.1f);         // page 5 enter
  set_range(f, kPanelAnims + 36 * 5 + 0x18, 70.0f, 79.0f, 70.0f);  // page 5 idle
  f.set_u8(kState, 2);
  f.call(at::mn_80229DC0);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  ASSERT_EQ(calls(at::TUL_JObjReqAnimAll).size(), 2u);
  EXPECT_EQ(calls(at::TUL_JObjReqAnimAll)[0].arg(3), kJoints + 0x400);
  EXPECT_EQ(calls(at::TUL_JObjReqAnimAll)[0].farg(1), 4.0);
  EXPECT_EQ(calls(at::TUL_JObjReqAnimAll)[1].arg(3), kJoints + 0x100 * 41);
  EXPECT_EQ(calls(at::TUL_JObjReqAnimAll)[1].farg(1), 30.0);  // a page other than 0 starts idle
  EXPECT_EQ(calls(at::TUL_GObj_SetupProc)[0].arg(4), at::fn_80229BF4);
  EXPECT_EQ(calls(at::GObj_InitUserData)[0].arg(5), 0x8022EB04u);
  EXPECT_EQ(calls(at::GObj_InitUserData)[0].arg(6), kRecord);
  // The mask leaves byte 2 out of the comparison. Bytes 0 and 1 both hold page 2, and byte 3, the
  // stage of the morph, starts at 0.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord) & 0xFFFF00FFu, 0x02020000u);

  // A confirm to page 5: the enter range from its start, then idle at its end.
  f.set_u32(kGObj + 0x28, kRoot);
  // The stubs that attach the joint tree and the record only note their call, so the test has to
  // store both pointers in the object before the frame function can find them.
  f.set_u32(kGObj + 0x2C, kRecord);
  f.set_u8(kState, 5);
  f.set_u8(kState + 0x11, 1);
  // At 55 the enter range is requested from 50 and the stage stays 0. At 60 its end is reached, so
  // idle is requested from 70 and the stage becomes 2. At 71 idle is under way and nothing is
  // requested.
  const struct {
    f32 frame;
    u32 anim;
    std::vector<f64> requests;
  } frames[] = {{55.0f, 0, {50.0}}, {60.0f, 2, {70.0}}, {71.0f, 2, {}}};
  for (const auto& c : frames) {
    // Without this the requests and steps of earlier frames would be counted again.
    f.clear_calls();
    frame = c.frame;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_80229BF4);
    EXPECT_EQ(rt::read8(f.cpu(), kRecord + 3), c.anim) << c.frame;
    std::vector<f64> requests;
    for (const auto& call : calls(at::TUL_JObjReqAnimAll)) requests.push_back(call.farg(1));
    EXPECT_EQ(requests, c.requests) << c.frame;
    // Joint 4 loops its range every frame, after joint 41's idle loop.
    const auto steps = calls(at::mn_8022ED6C);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back().arg(4), 0x803EB354u);
    // Joint 41 is stepped by the looping helper only once idle has begun, so the count rises from
    // one to two at frame 71.
    EXPECT_EQ(steps.size(), c.frame == 71.0f ? 2u : 1u);
  }
  // The page before the change stays in byte 1 after the morph is done.
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 1), 2u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80229BF4u, 0x8022ED6Cu), (std::vector<u32>{20, 20}));
}

TEST_F(PageObject, PageObjectFillsTheSlotsOfSelectableItems) {
  plant(at::mn_8022B3A0, {0x80229938,
                          at::GObj_Create,
                          at::TUL_JObjLoadJoint,
                          at::TUL_GObjObject_80390A70,
                          at::GObj_SetupGXLink,
                          at::TUL_GObj_SetupProc,
                          at::TUL_JObjAddAnimAll,
                          at::TUL_JObjReqAnimAll,
                          at::TUL_MemAlloc,
                          at::GObj_InitUserData,
                          at::lb_80011E24,
                          at::TUL_JObjReqAnim,
                          at::TUL_JObjAnim,
                          at::lb_8001204C,
                          at::TUL_JObjAnimAll,
                          at::mn_8022F3D8,
                          at::TUL_JObjSetFlagsAll,
                          at::TUL_JObjAddChild,
                          at::TUL_SisLib_803A5CC4,
                          at::TUL_SisLib_803A5ACC,
                          at::TUL_SisLib_803A6368});
  u32 loads = 0;
  // The first load answers the page's root and the following ones an item panel each, 0x1000
  // apart, so the order of loading can be read from the address.
  f.stub(at::TUL_JObjLoadJoint, [&loads](rt::Cpu& cpu) {
    const u32 n = loads++;
    cpu.regs.gpr[3] = n == 0 ? kRoot : kItems + 0x1000 * n;
  });
  // Page 3: four items, item 2 never selectable; the cursor on item 3.
  constexpr u32 kEntry = kPages + 20 * 3;
  f.set_u32(kEntry + 0x00, 0x80570000);
  f.set_f32(kEntry + 0x04, 40.0f);
  f.set_u32(kEntry + 0x08, 0x80570100);
  f.set_u8(kEntry + 0x0C, 4);
  // The ranges are indexed by item and not by slot: item 3 has its range 36 bytes in and its
  // caption number 6 bytes in, though it will be shown in the third slot.
  set_range(f, 0x80570000 + 12 * 3, 21.0f, 29.0f, 21.0f);
  f.set_u16(0x80570100 + 2 * 3, 0x1234);
  // Slot s hangs on joint 20 + s, which makes slot joints easy to tell from the others.
  for (u32 s = 0; s < 10; ++s) f.set_u16(kSlots + 2 * s, u16(20 + s));
  f.set_u8(kState, 3);
  f.set_u16(kState + 2, 3);
  // The record's byte 2 must come out as 1, the low byte of this argument.
  f.cpu().regs.gpr[3] = 0x101;
  f.call(at::mn_8022B3A0);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord), 0x03030100u);
  // The last joint of the record; a joint list cut short would leave this word wrong.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 4 + 4 * 41), kJoints + 0x100 * 41);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0xAC), kText);
  EXPECT_EQ(calls(at::TUL_JObjReqAnim)[0].arg(3), kJoints + 0x300);  // opening: joint 3 first
  const auto children = calls(at::TUL_JObjAddChild);
  // Item 2 leaves no gap: items 0, 1 and 3 take slots 0, 1 and 2, so the panel of item 3, the
  // third one loaded, goes under joint 22.
  ASSERT_EQ(children.size(), 3u);
  for (u32 s = 0; s < 3; ++s) {
    EXPECT_EQ(children[s].arg(3), kJoints + 0x100 * (20 + s)) << s;
    EXPECT_EQ(children[s].arg(4), kItems + 0x1000 * (s + 1)) << s;
  }
  u32 slot_frames = 0;
  // The same callee also animates other joints, so only requests on joints 20 to 22 are counted.
  // Their frame is 3 and not the page's item count of 4.
  for (const auto& call : calls(at::TUL_JObjReqAnim))
    if (call.arg(3) >= kJoints + 0x100 * 20 && call.arg(3) < kJoints + 0x100 * 23) {
      EXPECT_EQ(call.farg(1), 3.0);  // the number of items shown
      ++slot_frames;
    }
  EXPECT_EQ(slot_frames, 3u);
  // Items 0 and 1 hide parts 3 and 4; item 3 is selected and hides none.
  EXPECT_EQ(calls(at::TUL_JObjSetFlagsAll).size(), 4u);
  EXPECT_EQ(calls(at::mn_8022F3D8).size(), 24u);
  EXPECT_EQ(calls(at::TUL_JObjReqAnimAll).back().farg(1), 21.0);  // the picture of item 3
  EXPECT_EQ(calls(at::TUL_SisLib_803A6368)[0].arg(4), 0x1234u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8022B3A0u, 0x8036F8BCu), (std::vector<u32>{32, 32, 32, 32, 32, 32, 32, 32}));
  // The callee is twelfth in the planted list, so its calls return at 4 * 12 = 48. The length of
  // each list also fixes how many calls were made.
  EXPECT_EQ(testing::return_offsets(f, 0x8022B3A0u, 0x8036F934u),
            (std::vector<u32>{48, 48, 48, 48, 48, 48, 48, 48, 48, 48, 48}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022B3A0u, 0x8036FB5Cu), (std::vector<u32>{28, 28, 28, 28}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022B3A0u, 0x80370780u),
            (std::vector<u32>{52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52, 52}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022B3A0u, 0x80370928u), (std::vector<u32>{60, 60, 60, 60, 60, 60, 60}));
  // Four loads are the root and the three item panels; item 2 is not loaded.
  EXPECT_EQ(testing::return_offsets(f, 0x8022B3A0u, 0x80370E44u), (std::vector<u32>{12, 12, 12, 12}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022B3A0u, 0x80371D9Cu), (std::vector<u32>{68, 68, 68, 68}));
}

TEST_F(PageObject, PageObjectClosesOnAPageChangeAndFreesAtItsEnd) {
  plant(at::fn_8022AFEC,
        {at::TUL_JObjReqAnim, at::TUL_JObjAnim, at::TUL_GObjProc_RemoveProc, at::TUL_GObj_SetupProc, at::mn_8022F298,
         0x80229A04, 0x80229F60, 0x8022A440, at::mn_8022A5D0, 0x8022ADD8, 0x80229A7C, at::TUL_SisLib_803A5CC4});
  // This function is not stubbed and runs inside the frame call, so its own call sites have to be
  // planted too.
  plant(0x8022ADD8, {at::mn_8022F298, at::TUL_JObjReqAnimAll, at::mn_8022ED6C, at::TUL_JObjSetFlagsAll});
  plant(at::fn_8022AF10, {at::mn_8022F298, at::TUL_GObjFree, at::TUL_JObjAnim});
  set_range(f, 0x803EB3C0, 100.0f, 110.0f, -0.1f);
  f.set_u32(kGObj + 0x2C, kRecord);
  f.set_u32(kRecord + 4 + 4 * 3, kJoints + 0x300);
  f.set_u32(kRecord + 4 + 4 * 14, kJoints + 0xE00);
  f.set_u32(kRecord + 0xAC, kText);
  // The address that must be passed to the removal of the running process, before the closing
  // function is set up in its place.
  f.set_u32(0x804D7838, 0x80580000);
  f.set_u8(kState, 1);
  f.set_u8(kState + 0x11, 1);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_8022AFEC);
  // Byte 2 goes to 4 when the closing starts, and the closing range is requested from its start at
  // 100.
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 2), 4u);
  EXPECT_EQ(calls(at::TUL_JObjReqAnim)[0].farg(1), 100.0);
  EXPECT_EQ(calls(at::TUL_GObjProc_RemoveProc)[0].arg(3), 0x80580000u);
  EXPECT_EQ(calls(at::TUL_GObj_SetupProc)[0].arg(4), at::fn_8022AF10);
  EXPECT_EQ(calls(at::TUL_JObjSetFlagsAll)[0].arg(3), kJoints + 0xE00);  // the picture hides
  EXPECT_EQ(calls(at::TUL_SisLib_803A5CC4)[0].arg(3), kText);            // the caption goes
  // The caption's word is cleared as well, so the record no longer points to text that was given
  // up.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0xAC), 0u);

  // Frame 109 is short of the range's end at 110, so the joint is stepped and the object kept. At
  // 110 the object is freed and must not be stepped any more. Naming std::pair once is enough for
  // the list's type to be deduced.
  for (const auto& [at_frame, freed] : {std::pair{109.0f, false}, {110.0f, true}}) {
    f.clear_calls();
    frame = at_frame;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_8022AF10);
    EXPECT_EQ(calls(at::TUL_GObjFree).size(), freed ? 1u : 0u) << at_frame;
    EXPECT_EQ(calls(at::TUL_JObjAnim).size(), freed ? 0u : 1u) << at_frame;
  }
}

TEST_F(PageObject, PointerTravelsToItsTargetThenShrinksAway) {
  plant(at::mn_8022A5D0, {0x80229938, at::lb_8001204C, at::mn_8022ED6C, at::TUL_JObjSetFlagsAll, at::lb_8000B1CC,
                          at::TUL_JObjSetMtxDirtySub});
  constexpr u32 kPanel = kItems;
  // The parts stub puts part k at 0x100 * (k + 1) behind the panel, so part 4 is at 0x500 and
  // parts 5 and 6 follow it.
  constexpr u32 kPart4 = kPanel + 0x500;
  constexpr u32 kPart5 = kPanel + 0x600;
  constexpr u32 kPart6 = kPanel + 0x700;
  // Part 5 is reported at the origin and any other joint at (10, 5, 0), written as the bits of
  // singles. The pointer therefore has 10 to travel across and 5 up. kPart5 is a constant, so the
  // lambda needs no capture.
  f.stub(at::lb_8000B1CC, [](rt::Cpu& cpu) {
    const bool target = cpu.regs.gpr[3] != kPart5;
    for (u32 i = 0; i < 3; ++i)
      rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, target ? (i == 0 ? 0x41200000u : i == 1 ? 0x40A00000u : 0u) : 0u);
  });
  // The range is far longer than the frames run here, so its end does not come into the travel.
  set_range(f, 0x803EB390, 0.0f, 1000.0f, -0.1f);
  f.set_u8(kPages + 0x0C, 1);
  f.set_u16(kSlots, 20);
  f.set_u32(kGObj + 0x2C, kRecord);
  f.set_u32(kRecord + 4 + 4 * 20, kJoints + 0x1400);
  // The word at 0x10 of the slot's joint leads to the panel hung on it; the item's parts are found
  // from there.
  f.set_u32(kJoints + 0x1400 + 0x10, kPanel);
  f.set_u32(kRecord + 4 + 4 * 41, kJoints + 0x2900);
  // Both parts start with a length of 2 at offset 0x30, which takes ten steps of 0.2 to use up.
  f.set_f32(kPart5 + 0x30, 2.0f);
  f.set_f32(kPart6 + 0x30, 2.0f);
  u32 frames = 0;
  // Hiding the part is the sign that the pointer is gone. The limit of 40 ends the loop if that
  // never happens, and the count below then fails.
  while (calls(at::TUL_JObjSetFlagsAll).empty() && frames < 40) {
    // Arguments are set anew for each frame, as a call may leave something else in the registers.
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 0;
    f.call(at::mn_8022A5D0);
    ++frames;
  }
  // Ten frames to travel 10 across, then ten steps of 0.2 (the first on
  // arrival) until the length is gone.
  EXPECT_EQ(frames, 19u);
  EXPECT_EQ(calls(at::TUL_JObjSetFlagsAll)[0].arg(3), kPart4);
  // Comparing the bits asks for exactly zero: a small rest from subtracting 0.2 ten times would
  // fail, and so would a negative zero.
  EXPECT_EQ(rt::read32(f.cpu(), kPart6 + 0x30), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kPart5 + 0x30), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kPart6 + 0x38), 0x41200000u);  // placed at the target on arrival
  EXPECT_EQ(rt::read32(f.cpu(), kPart6 + 0x3C), 0x40A00000u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8022A5D0u, 0x8000B1CCu),
            (std::vector<u32>{20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022A5D0u, 0x80371D9Cu), (std::vector<u32>{16}));
}

TEST_F(PageObject, SceneEntryBuildsItsObjectsAndFirstPage) {
  plant(at::mnMain_Scene_OnEnter, {at::GObj_Create,
                                   at::GObj_SetupGXLink,
                                   at::TUL_GObj_SetupProc,
                                   at::lb_80011AC4,
                                   at::TUL_GObjObject_80390A70,
                                   at::mn_8022C010,
                                   at::mn_8022BFBC,
                                   at::mn_8022C068,
                                   at::TUL_FogLoadDesc,
                                   at::TUL_CObjLoadDesc,
                                   at::TUL_CObjGetEyePosition,
                                   at::GObj_SetupGXLinkMax,
                                   at::TUL_SisLib_803A611C,
                                   at::TUL_JObjLoadJoint,
                                   at::TUL_JObjAddAnimAll,
                                   at::TUL_JObjReqAnimAll,
                                   at::TUL_JObjAnimAll,
                                   at::mn_80229DC0,
                                   at::mnEvent_8024E838,
                                   at::gm_801BEB80,
                                   at::mn_8022B3A0,
                                   at::lbAudioAx_80023F28,
                                   at::gmMainLib_8015ECB0,
                                   at::lbCardGame_SaveChanges});
  // The panel and page object builders are stubbed here, unlike in their own tests, so this test
  // sees only whether the entry calls them and with what.
  for (const u32 stub :
       {at::lb_80011AC4, at::mn_8022C010, at::mn_8022BFBC, at::mn_8022C068, at::TUL_FogLoadDesc, at::TUL_CObjLoadDesc,
        at::TUL_CObjGetEyePosition, at::TUL_SisLib_803A611C, at::TUL_JObjLoadJoint, at::mn_80229DC0,
        at::mnEvent_8024E838, at::mn_8022B3A0, at::lbAudioAx_80023F28, at::lbCardGame_SaveChanges})
    f.stub(stub);
  // The answer has a ninth bit set so that the event call below shows the cut to a byte: 0x1FF
  // must arrive as 0xFF.
  f.stub(at::gm_801BEB80, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1FF; });
  f.stub(at::gmMainLib_8015ECB0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 42; });
  constexpr u32 kEnter = 0x80590000;
  // Page 3 takes its frame function from its page entry and page 13 has one of its own. Page 7
  // goes to the event menu instead, so it creates one object fewer and no page object; its zero
  // proc means that no frame function is checked.
  const struct {
    u8 page;
    u32 creates, page_objects, events;
    u32 proc;
  } cases[] = {{3, 6, 1, 0, 0x8022D34C}, {13, 6, 1, 0, at::mn_8022DB10}, {7, 5, 0, 1, 0}};
  f.set_u32(kPages + 20 * 3 + 0x10, 0x8022D34C);
  for (const auto& c : cases) {
    f.clear_calls();
    // The bytes are the page, the cursor and a third one that stays 0 here; the archive test below
    // sets it to 1 to reach the loading.
    f.set_bytes(kEnter, {c.page, 2, 0});
    // Cleared in each round, so the 20 expected afterwards must come from this entry.
    f.set_u16(0x804D6BC8, 0);
    f.cpu().regs.gpr[3] = kEnter;
    f.call(at::mnMain_Scene_OnEnter);
    EXPECT_EQ(rt::read16(f.cpu(), 0x804D6BC8), 20u);
    EXPECT_EQ(rt::read8(f.cpu(), kState), c.page);
    EXPECT_EQ(rt::read16(f.cpu(), kState + 2), 2u);
    EXPECT_EQ(calls(at::GObj_Create).size(), c.creates) << int(c.page);
    EXPECT_EQ(calls(at::mn_8022B3A0).size(), c.page_objects) << int(c.page);
    EXPECT_EQ(calls(at::mnEvent_8024E838).size(), c.events) << int(c.page);
    if (c.events != 0) {
      EXPECT_EQ(calls(at::mnEvent_8024E838)[0].arg(3), 0xFFu);
    }
    if (c.proc != 0) {
      // The page's frame function is set up last, which is why the last call is checked here,
      // while the fixed one of the background is looked for at index 1.
      EXPECT_EQ(calls(at::TUL_GObj_SetupProc).back().arg(4), c.proc) << int(c.page);
    }
    EXPECT_EQ(calls(at::TUL_GObj_SetupProc)[1].arg(4), at::mn_8022BA1C);
    // GObj_Create answers the same address each time, so later objects write over earlier ones and
    // only the last mask remains. 0x80 is 1 << 7.
    EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), 0x80u);  // the last camera draws link 7
    EXPECT_EQ(calls(at::lbAudioAx_80023F28)[0].arg(3), 42u);
    EXPECT_EQ(calls(at::lbCardGame_SaveChanges).size(), 1u);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8022DDA8u, 0x8036A590u), (std::vector<u32>{40, 40}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022DDA8u, 0x8038FD54u), (std::vector<u32>{12, 12, 12, 12}));
  // The calls were cleared at the start of each case, so these lists belong to page 7 alone; the
  // five entries here are its five created objects.
  EXPECT_EQ(testing::return_offsets(f, 0x8022DDA8u, 0x803901F0u), (std::vector<u32>{4, 4, 4, 4, 4}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022DDA8u, 0x8039069Cu), (std::vector<u32>{8, 8, 8}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022DDA8u, 0x8039075Cu), (std::vector<u32>{48, 48}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022DDA8u, 0x80390A70u), (std::vector<u32>{20, 20, 20, 20, 20}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022DDA8u, 0x803A611Cu), (std::vector<u32>{52, 52}));
}

TEST_F(PageObject, SceneEntryLoadsTheArchiveSymbolsInTheirOrder) {
  constexpr u32 kLoad = 0x80016C64;
  plant(at::mnMain_Scene_OnEnter, {kLoad, 0x8000AE90, 0x803A62A0, 0x801BA8FC, 0x8002392C, at::GObj_Create});
  std::vector<u32> args;
  // The loader takes a variable number of arguments: eight come in r3 to r10 and the rest on the
  // stack from r1 + 8. With 160 stack words that makes 168. The list is emptied first because the
  // stub runs once for each layout.
  f.stub(kLoad, [&args](rt::Cpu& cpu) {
    args.clear();
    for (u32 r = 3; r <= 10; ++r) args.push_back(cpu.regs.gpr[r]);
    for (u32 i = 0; i < 160; ++i) args.push_back(rt::read32(cpu, cpu.regs.gpr[1] + 8 + 4 * i));
    cpu.regs.gpr[3] = 0x805A0000;
  });
  for (const u32 stub : {0x8000AE90u, 0x803A62A0u, 0x801BA8FCu, 0x8002392Cu}) f.stub(stub);
  // The rest of the entry is not this test's: it stops at the first object.
  f.stub(at::GObj_Create, [](rt::Cpu&) { throw 1; });
  constexpr u32 kEnter = 0x80590000;
  f.set_bytes(kEnter, {0, 0, 1});
  // The names are planted with two alignments, and the same addresses are expected of both, among
  // them the last name at 0x803EC59C.
  for (const u32 alignment : {4u, 1u}) {
    menu_archive_symbol_names::plant_symbol_names(f, alignment);
    f.cpu().regs.gpr[3] = kEnter;
    EXPECT_ANY_THROW(f.call(at::mnMain_Scene_OnEnter));
    // The checks below index up to 167, so a wrong size has to end the test here.
    ASSERT_EQ(args.size(), 168u);
    EXPECT_EQ(args[0], 0x804D4B78u);
    // After the first argument come pairs of a destination and a name: pair i is at 1 + 2 * i and
    // 2 + 2 * i. The last pair, 82, is thus at 165 and 166, and the zero at 167 ends the list.
    EXPECT_EQ(args[1], 0x804A0508u);  // the background's joint first
    EXPECT_EQ(args[2], 0x803EBB70u);
    EXPECT_EQ(args[1 + 2 * 4], 0x804D6BC4u);  // then the camera, lights and fog
    EXPECT_EQ(args[1 + 2 * 5], 0x804D6BBCu);
    EXPECT_EQ(args[1 + 2 * 6], 0x804D6BC0u);
    EXPECT_EQ(args[1 + 2 * 7], 0x804A0518u);  // then the panel's model record
    EXPECT_EQ(args[165], 0x804A0644u);        // the last word of the last record
    EXPECT_EQ(args[166], 0x803EC59Cu);
    EXPECT_EQ(args[167], 0u);
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6BB8), 0x805A0000u);
  }
  // Names that do not end at the last one are not the unit's.
  f.set_bytes(0x803EBB70, {'a', 0});
  f.cpu().regs.gpr[3] = kEnter;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(at::mnMain_Scene_OnEnter); }),
            "mnMain_Scene_OnEnter: the archive's symbol names do not end at 0x803ec59c");
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8022DDA8u, 0x803A62A0u), (std::vector<u32>{12, 12, 12, 12}));
}

}  // namespace
}  // namespace korv::game::main_menu_page_object_smoke
