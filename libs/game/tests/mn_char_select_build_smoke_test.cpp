// The character select screen's construction runs through on the port
// fixture: the four-slot versus screen, the one-slot partner screen through
// the mode table, and its two stops (a partner with no choosable icon, a
// table entry that is none of the function's blocks).
#include <gtest/gtest.h>

#include <bit>

#include "game/records/char_select.h"
#include "game/records/css_data.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::mn_char_select_build_smoke {
namespace {

namespace cs = char_select;

// Entry of the function under test. The planted call sites and run() both use it, and the two stop
// tests expect its name in the fatal text.
constexpr u32 kBuild = 0x802640A0;
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58, lb_8000B1CC = 0x8000B1CC, lb_80011E24 = 0x80011E24,
              lbAudioAx_800237A8 = 0x800237A8, lbAudioAx_80023F28 = 0x80023F28,
              gmMainLib_GetGameRules = 0x8015CC34, gmMainLib_8015ECB0 = 0x8015ECB0, gm_IsCKindUnlocked = 0x80164840,
              gm_801685D4 = 0x801685D4, gm_GetNumCostumesForCKind = 0x80169238, GetNameText = 0x8023754C,
              mnCharSel_8025BD30 = 0x8025BD30, mnCharSel_8025D1C4 = 0x8025D1C4, mnCharSel_8025EE8C = 0x8025EE8C,
              TUL_ForeachAnim = 0x80364C08, TUL_LObjLoadDesc = 0x803672DC, TUL_CObjLoadDesc = 0x8036A590,
              TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAddAnimAll = 0x8036FB5C, TUL_JObjAnimAll = 0x80370928,
              TUL_JObjLoadJoint = 0x80370E44, TUL_JObjSetFlags = 0x80371D00, TUL_JObjSetFlagsAll = 0x80371D9C,
              TUL_JObjClearFlags = 0x80371F00, TUL_JObjSetMtxDirtySub = 0x803732E8, TUL_FogLoadDesc = 0x8037DC38,
              TUL_MemAlloc = 0x8037F1E4, TUL_Randi = 0x80380580, __assert = 0x80388220,
              TUL_GObj_SetupProc = 0x8038FD54, GObj_Create = 0x803901F0, GObj_SetupGXLink = 0x8039069C,
              GObj_SetupGXLinkMax = 0x8039075C, TUL_GObjGXLink_803909D8 = 0x803909D8,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_InitUserData = 0x80390B68,
              TUL_SisLib_803A5ACC = 0x803A5ACC, TUL_SisLib_803A611C = 0x803A611C,
              TUL_SisLib_803A6368 = 0x803A6368, TUL_SisLib_803A6754 = 0x803A6754,
              TUL_SisLib_803A6B98 = 0x803A6B98, TUL_SisLib_803A70A0 = 0x803A70A0,
              TUL_SisLib_803A74F0 = 0x803A74F0;
// SetUp plants the calls and registers the stubs from this list, so a callee that has a constant
// above but no entry here would get neither.
constexpr u32 kCallees[] = {
    lbLang_IsSavedLanguageJP, lb_8000B1CC, lb_80011E24, lbAudioAx_800237A8, lbAudioAx_80023F28,
    gmMainLib_GetGameRules, gmMainLib_8015ECB0, gm_IsCKindUnlocked, gm_801685D4, gm_GetNumCostumesForCKind,
    GetNameText, mnCharSel_8025BD30, mnCharSel_8025D1C4, mnCharSel_8025EE8C, TUL_ForeachAnim, TUL_LObjLoadDesc,
    TUL_CObjLoadDesc, TUL_JObjReqAnimAll, TUL_JObjAddAnimAll, TUL_JObjAnimAll, TUL_JObjLoadJoint, TUL_JObjSetFlags,
    TUL_JObjSetFlagsAll, TUL_JObjClearFlags, TUL_JObjSetMtxDirtySub, TUL_FogLoadDesc, TUL_MemAlloc, TUL_Randi,
    __assert, TUL_GObj_SetupProc, GObj_Create, GObj_SetupGXLink, GObj_SetupGXLinkMax, TUL_GObjGXLink_803909D8,
    TUL_GObjObject_80390A70, GObj_InitUserData, TUL_SisLib_803A5ACC, TUL_SisLib_803A611C, TUL_SisLib_803A6368,
    TUL_SisLib_803A6754, TUL_SisLib_803A6B98, TUL_SisLib_803A70A0, TUL_SisLib_803A74F0};

// These blocks must stay clear of each other and of the allocator. The joints begin 0x100000 bytes
// above the start value of next, so the allocations of one test have to stay below 1 MiB in total.
constexpr u32 kRecord = 0x80500000, kDataTable = 0x80510000, kModels = 0x80510100, kRules = 0x80520000,
              kCounts = 0x80520100, kJoints = 0x80700000, kCanvas = 0x80530000;
// The mode table has one word for each mode from 11 to 23, at offset 4 * (mode - 11). Mode 23 lies
// at offset 48 and the icon words start right behind it at offset 52, so an entry for a mode above
// 23 would overwrite them.
constexpr u32 kModeTable = 0x803F10A0, kIconHandling = 0x803F10D4, kPartnerBranch = 0x802661AC;

// Runs the construction against stubbed callees. SetUp prepares tables and answers, a test changes
// what its case needs, run() selects the mode and makes the call, and the checks read guest memory
// and the recorded calls. GoogleTest creates a new fixture for each test, so the allocator and the
// queue of draws start over each time.
struct ScreenBuild : ::testing::Test {
  testing::PortFixture f;
  u32 next = 0x80600000;
  std::vector<u32> randi;  // answers of the random draws in turn

  // Bump allocator that rounds sizes up to 256 bytes and never frees: a request of 0x101 advances
  // next by 0x200. A size of 0 advances nothing, so the following request would get the same
  // address.
  u32 alloc(u32 bytes) {
    const u32 at = next;
    next += (bytes + 0xFF) & ~0xFFu;
    return at;
  }
  // Gives each joint index its own address, so a check can tell from a recorded argument which
  // joint was passed: index 46 lies 0x1700 above kJoints.
  static u32 joint(u32 index) { return kJoints + 0x80 * index; }

  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    std::vector<u32> sites(std::begin(kCallees), std::end(kCallees));
    plant_calls(f, kBuild, sites);
    // Every callee first gets a stub without an answer. The calls below register the same
    // addresses again with answers, so they have to come after this loop.
    for (const u32 a : kCallees) f.stub(a);
    // Each created object gets a fresh block, so fields written to one object cannot land in
    // another.
    for (const u32 a : {GObj_Create, TUL_JObjLoadJoint, TUL_SisLib_803A5ACC, TUL_LObjLoadDesc, TUL_CObjLoadDesc,
                        TUL_FogLoadDesc})
      f.stub(a, [this](rt::Cpu& c) { c.regs.gpr[3] = alloc(0x100); });
    // r3 carries the size in and the address out, so the size has to be read before the result
    // replaces it.
    f.stub(TUL_MemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = alloc(c.regs.gpr[3]); });
    f.stub(TUL_SisLib_803A6754, [this](rt::Cpu& c) {
      const u32 text = alloc(0x100);
      rt::write32(c, text + 0x54, alloc(0x100));  // the text's own object
      c.regs.gpr[3] = text;
    });
    f.stub(TUL_SisLib_803A611C, [](rt::Cpu& c) { c.regs.gpr[3] = kCanvas; });
    // Stores the joint for the index in r5 through the pointer in r4. Later checks on hidden
    // joints rely on this mapping.
    f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], joint(c.regs.gpr[5])); });
    // Every joint reports the same position, written as three floats through the pointer in r5.
    f.stub(lb_8000B1CC, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(1.5f));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(2.0f));
      rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(-3.0f));
    });
    // Kinds 0 to 19 are unlocked and those from 20 up are locked. The partner test needs both
    // sides of this limit.
    f.stub(gm_IsCKindUnlocked, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 20 ? 1 : 0; });
    // Names 0 and 1 exist and index 2 answers null, which makes two saved names.
    f.stub(GetNameText, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 2 ? 0x80540000 : 0; });
    f.stub(gmMainLib_GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    // The 3 is recognisable: the versus test expects it again as the argument of the music call.
    f.stub(gmMainLib_8015ECB0, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
    f.stub(lbAudioAx_80023F28, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(gm_GetNumCostumesForCKind, [](rt::Cpu& c) { c.regs.gpr[3] = 6; });
    // Hands out the queued draws in order and 0 once the queue is empty. The bound in r3 is
    // ignored, so a test must queue values that lie within it.
    f.stub(TUL_Randi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.erase(randi.begin());
    });

    f.set_u32(cs::at::mnCharSel_804D6CB0, kRecord);
    f.set_u32(cs::at::css_data_table, kDataTable);
    for (u32 k = 0; k < 4; ++k) f.set_u32(kDataTable + 4 * k, 0x80511000 + 0x10 * k);
    f.set_u32(cs::at::css_models, kModels);
    for (u32 k = 0; k < 36; ++k) f.set_u32(kModels + 4 * k, 0x80512000 + 0x10 * k);
    f.set_u32(kRecord + css_data::ko_counts, kCounts);
    f.set_u8(kRules + 2, 1);
    // Icon k carries kind k and joint k, so a kind can be read directly as an icon index. The left
    // edge is k as well, which makes the icon under a token visible in its x.
    for (u32 k = 0; k < 25; ++k) {
      f.set_u8(cs::icon_of(k) + cs::icon::kind, u8(k));
      f.set_u8(cs::icon_of(k) + cs::icon::joint_multi, u8(k));
      f.set_u8(cs::icon_of(k) + cs::icon::joint_solo, u8(k));
      f.set_u32(kIconHandling + 4 * k, 0x802648D0);
      f.set_f32(cs::icon_of(k) + cs::icon::x_min, float(k));
      f.set_f32(cs::icon_of(k) + cs::icon::y_max, 100.0f);
    }
    f.set_f32(0x804DC478, 10.0f);  // cursor home: 10 * port - 4, y 7
    f.set_f32(0x804DC454, 4.0f);
    f.set_f32(0x804DC47C, 7.0f);
    f.set_f32(0x804DC464, 0.5f);  // token offsets from the icon's corner
    f.set_f32(0x804DC468, -3.0f);
    f.set_f64(0x804DC3E8, 4503601774854144.0);
    f.set_f32(0x804DC43C, 2.0f);  // setting joints: 2 per step
    f.set_f32(0x804DC434, 50.0f);  // top of icon 2's area once kind 7 puts icon 19 in its place
    f.set_u8(cs::at::mnCharSel_804D6CF8, 3);
    f.set_u8(cs::at::mnCharSel_804D6CF9, 0xFF);
    // The bytes checked later are the kind at 0, the slot type at 1 and the costume at 3. Ports 0
    // to 3 get kinds 0 to 3 and slot types 0, 1, 3 and 3.
    for (u32 i = 0; i < 4; ++i) f.set_bytes(cs::player_entry(kRecord, i), {u8(i), u8(i < 2 ? i : 3), 3, u8(i)});
  }

  // Builds the screen once for a mode. Guest memory is not reset here, so a test that calls it
  // repeatedly builds on what the previous run left.
  void run(u8 mode) {
    f.set_u8(kRecord + css_data::variant, mode);
    rt::Cpu& cpu = f.cpu();
    // Loads the registers that the PowerPC calling convention makes a callee preserve with a
    // different value each: r20 gets 0x1414 and f20 gets 5.0. Multiples of 0.25 are exact in
    // binary, so they can be compared for equality afterwards.
    for (u32 n = 14; n < 32; ++n) {
      cpu.regs.gpr[n] = 0x1400 + n;
      cpu.regs.fpr[n].ps0 = 0.25 * n;
    }
    f.call(kBuild);
  }
  // Goes with run(), whose marker values it expects. The stack pointer must also be back at its
  // start, which shows that the frame was released.
  void expect_kept_registers() {
    rt::Cpu& cpu = f.cpu();
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    for (u32 n = 17; n < 32; ++n) EXPECT_EQ(cpu.regs.gpr[n], 0x1400 + n) << "r" << n;
    for (u32 n = 14; n < 32; ++n) EXPECT_EQ(cpu.regs.fpr[n].ps0, 0.25 * n) << "f" << n;
  }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  f32 f32_at(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
};

// Mode 0 lies below the mode table, so this test plants no table entry. The expected values follow
// from the tables in SetUp.
TEST_F(ScreenBuild, TheVersusScreenHasFourCursorsTokensPanelsAndLabels) {
  run(0);
  rt::Cpu& cpu = f.cpu();
  expect_kept_registers();
  EXPECT_EQ(cpu.regs.gpr[3], 1u);  // the music call's result
  EXPECT_EQ(testing::call_text(f.calls_to(lbAudioAx_800237A8).at(0)), "800237A8(00007538, 0000007F, 00000040)")
      << "volume 127, pan 64";
  EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF5), 4);
  // 31 is bits 0 to 4. The read covers 64 bits, so the upper word has to be zero too.
  EXPECT_EQ(rt::read64(cpu, rt::read32(cpu, cs::at::mnCharSel_804D6CB8) + 0x20), 31u);
  for (u32 p = 0; p < 4; ++p) {
    const u32 cursor = rt::read32(cpu, cs::at::mnCharSel_804A0BC0 + 4 * p);
    EXPECT_EQ(u8_at(cursor + cs::cursor::port), p);
    EXPECT_EQ(u8_at(cursor + cs::cursor::hand_state), cs::cursor::kFreeInside);
    // Port 3 gives 10 * 3 - 4 = 26.
    EXPECT_EQ(f32_at(cursor + cs::cursor::x), 10.0f * float(p) - 4.0f);
    EXPECT_EQ(f32_at(cursor + cs::cursor::y), 7.0f);
    const u32 token = rt::read32(cpu, cs::at::mnCharSel_804A0BD0 + 4 * p);
    EXPECT_EQ(u8_at(token + cs::token::entry), p);
    EXPECT_EQ(f32_at(token + cs::token::x), float(p) + 0.5f);  // on the icon of kind p
    // The token hangs 3 below the top of its icon: 100 - 3 = 97, and for port 2 the replaced top
    // gives 50 - 3 = 47.
    EXPECT_EQ(f32_at(token + cs::token::y), p == 2 ? 47.0f : 97.0f);
    EXPECT_EQ(u8_at(cs::port_state_of(p) + cs::port_state::icon), p);
    EXPECT_EQ(u8_at(cs::port_state_of(p) + cs::port_state::slot_type), p < 2 ? p : 3);
  }
  const auto labels = f.calls_to(mnCharSel_8025D1C4);
  // The size is asserted before the loop because the loop indexes four entries.
  ASSERT_EQ(labels.size(), 4u);
  for (u32 p = 0; p < 4; ++p) {
    EXPECT_EQ(labels[p].arg(3), p);
    EXPECT_EQ(labels[p].arg(4), 0u) << "the display mode at construction";
  }
  EXPECT_EQ(f.calls_to(mnCharSel_8025EE8C).at(0).arg(3), 0u);
  EXPECT_EQ(f.calls_to(lbAudioAx_80023F28).at(0).arg(3), 3u);
  // Two saved names: a list of length 3 on every name panel.
  const u32 panel = rt::read32(cpu, cs::at::mnCharSel_803F0E8C);
  // The length counts one row more than the saved names: 2 + 1 = 3.
  EXPECT_EQ(u8_at(panel + cs::name_panel::list_length), 3);
  EXPECT_TRUE(f.calls_to(__assert).empty());
}

TEST_F(ScreenBuild, ThePartnerScreenFollowsTheModeTableAndDrawsAChooseableFighter) {
  f.set_u32(kModeTable + 4 * (23 - 11), kPartnerBranch);
  // Starts at a value other than the expected 0, so the check below proves that the construction
  // wrote it.
  f.set_u8(cs::at::mnCharSel_804D6CF0, 0xFF);
  f.set_u8(cs::player_entry(kRecord, 1) + 0, 30);  // the partner's kind is on no icon
  // The draws are consumed in this order: 22 is refused because kind 22 is not below 20, 4 is
  // accepted, and the third draw picks the costume.
  randi = {22, 4, 2};                               // icon 22 is locked, icon 4 is not; costume 2
  run(23);
  rt::Cpu& cpu = f.cpu();
  expect_kept_registers();
  EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF5), 1);
  EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF0), 0);
  EXPECT_EQ(u8_at(cs::at::mnCharSel_804D6CF1), 1);
  EXPECT_EQ(u8_at(cs::player_entry(kRecord, 1) + 0), 4);
  EXPECT_EQ(u8_at(cs::player_entry(kRecord, 1) + 3), 2);
  // The third draw is bounded by the six costumes that the stub reports for the kind.
  EXPECT_EQ(f.calls_to(TUL_Randi).at(2).arg(3), 6u);
  EXPECT_NE(rt::read32(cpu, cs::at::mnCharSel_804A0BC0), 0u);
  EXPECT_NE(rt::read32(cpu, cs::at::mnCharSel_804A0BD0 + 4), 0u);
  EXPECT_NE(rt::read32(cpu, cs::at::mnCharSel_804D6CDC), 0u);
  const auto hidden = f.calls_to(TUL_JObjSetFlagsAll);
  ASSERT_EQ(hidden.size(), 4u);
  const u32 ending[4] = {46, 52, 58, 68};
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(hidden[k].arg(3), joint(ending[k]));
    EXPECT_EQ(hidden[k].arg(4), 0x10u) << "the hidden flag";
  }
  // These are the slot types from SetUp: choosing the partner's kind and costume must leave them
  // alone.
  const u8 types[4] = {0, 1, 3, 3};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(u8_at(cs::player_entry(kRecord, i) + 1), types[i]) << i;
  EXPECT_EQ(u8_at(cs::port_state_of(1) + cs::port_state::slot_type), 1);
  EXPECT_TRUE(f.calls_to(mnCharSel_8025D1C4).empty());
}

TEST_F(ScreenBuild, EveryOneSlotBranchOfTheTableMakesItsModeTexts) {
  // One mode with the table entry to plant for it and the results that tell the branches apart.
  struct Case {
    u8 mode;
    u32 branch;
    bool texts[4];      // mode texts 1 to 4 made
    u32 hidden_trees;   // TUL_JObjSetFlagsAll calls
  };
  // Modes 13 and 14 share a branch and make the same texts, so the count of hidden trees is what
  // separates them.
  const Case cases[] = {
      {13, 0x802655B4, {true, false, true, false}, 4},  // the four count joints hidden instead of the marks
      {14, 0x802655B4, {true, false, true, false}, 0},
      {15, 0x80265AF4, {true, true, true, true}, 5},
      {16, 0x80265CE0, {true, false, true, false}, 4},
      {17, 0x80265EB0, {true, true, true, true}, 5},
      {18, 0x8026609C, {true, false, true, false}, 4},
  };
  const u32 globals[4] = {cs::at::mnCharSel_804D6CDC, cs::at::mnCharSel_804D6CE0, cs::at::mnCharSel_804D6CE4,
                          cs::at::mnCharSel_804D6CE8};
  // The cases share one fixture and their order matters: mode 15 fills all four text globals, so
  // mode 16 passes only if its construction sets the second and fourth back to zero.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Without this the call counts below would add up over the modes.
    f.clear_calls();
    f.set_u32(kModeTable + 4 * (c.mode - 11), c.branch);
    run(c.mode);
    expect_kept_registers();
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(rt::read32(f.cpu(), globals[k]) != 0, c.texts[k]) << k;
    EXPECT_EQ(f.calls_to(TUL_JObjSetFlagsAll).size(), c.hidden_trees);
    // Mode 16 is the one case here that asks for the saved language.
    EXPECT_EQ(f.calls_to(lbLang_IsSavedLanguageJP).size(), c.branch == 0x80265CE0 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(TUL_GObjGXLink_803909D8).size(), c.branch == 0x802655B4 ? 1u : 0u);
  }
}

// Mode 1 is also below the table and has four slots, but it makes no labels; four trees are hidden
// instead.
TEST_F(ScreenBuild, TheFourSlotScreensWithoutLabelsHideTheirAnchors) {
  run(1);
  expect_kept_registers();
  EXPECT_TRUE(f.calls_to(mnCharSel_8025D1C4).empty());
  EXPECT_EQ(f.calls_to(TUL_JObjSetFlagsAll).size(), 4u);
  EXPECT_EQ(f.calls_to(TUL_SisLib_803A6368).at(0).arg(4), 74u);
}

TEST_F(ScreenBuild, APartnerScreenWithNoChooseableIconStops) {
  f.set_u32(kModeTable + 4 * (23 - 11), kPartnerBranch);
  // Replaces the answer from SetUp so that no kind is unlocked. A loop that just drew again until
  // it found an unlocked icon would never end, so the construction has to stop with a message.
  f.stub(gm_IsCKindUnlocked, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  EXPECT_EQ(korv::testing::fatal_text_of([&] { run(23); }),
            "mnCharSel_802640A0: no character icon can be chosen for the partner");
}

TEST_F(ScreenBuild, AModeTableEntryInsideTheFunctionThatIsNoBlockStops) {
  // The address lies inside the function but starts none of its blocks. Mode 12 uses the second
  // word of the table, and the message must repeat the address found there.
  f.set_u32(kModeTable + 4 * (12 - 11), 0x80265000);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { run(12); }),
            "internal error: entered unreachable code: mnCharSel_802640A0: no block at 0x80265000");
}

}  // namespace
}  // namespace korv::game::mn_char_select_build_smoke
