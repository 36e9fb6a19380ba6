// The rumble page's screen on the port fixture: the entry's section list,
// the record's start values and hidden markers, the port panels' spacing,
// a name row's text and joint, the rebuild of the visible rows, and the
// display proc's answer to controllers coming and going.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/tests/guest_branch.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::mn_rumble_screen {
namespace {

constexpr u32 kCreatePanels = 0x8024829C, kCreateRow = 0x80248444, kRefreshRows = 0x80248644, kThink = 0x802487A8,
              kCreateScreen = 0x80248ED4, kInit = 0x80249174, kUpdatePanel = 0x802480B4;
constexpr u32 kScreenGlobal = 0x804D6C28, kMenu = 0x804A04F0, kPads = 0x804C20BC;
constexpr u32 kScreen = 0x80800000, kData = 0x80810000;
constexpr u32 lb_80011E24 = 0x80011E24, lb_8000B1CC = 0x8000B1CC, lbArchive_LoadSections = 0x80016AF0,
              GetPersistentNameData = 0x8015CC9C, GetRumbleSettingOfPort = 0x8015ED3C, GetNameText = 0x8023754C,
              GetNameCount = 0x80237594, mn_8022EC18 = 0x8022EC18, mn_8022F3D8 = 0x8022F3D8,
              TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAddAnimAll = 0x8036FB5C, TUL_JObjAnimAll = 0x80370928,
              TUL_JObjLoadJoint = 0x80370E44, TUL_JObjRemoveAll = 0x80371590, TUL_JObjAddChild = 0x803717A8,
              TUL_JObjSetFlagsAll = 0x80371D9C, TUL_JObjClearFlagsAll = 0x80371F9C,
              TUL_JObjSetMtxDirtySub = 0x803732E8, TUL_MemAlloc = 0x8037F1E4, __assert = 0x80388220,
              OSReport = 0x803456A8, TUL_GObj_SetupProc = 0x8038FD54, GObj_Create = 0x803901F0,
              GObj_SetupGXLink = 0x8039069C, TUL_GObjObject_80390A70 = 0x80390A70, GObj_InitUserData = 0x80390B68,
              TUL_SisLib_803A5ACC = 0x803A5ACC, TUL_SisLib_803A5CC4 = 0x803A5CC4, TUL_SisLib_803A6368 = 0x803A6368,
              TUL_SisLib_803A6754 = 0x803A6754, TUL_SisLib_803A6B98 = 0x803A6B98, TUL_GObjProc_RemoveProc = 0x8038FE24;

u32 joint_of(u32 i) { return 0x80900000 + 0x100 * i; }
u32 panel_of(u32 port) { return 0x80A00000 + 0x100 * port; }

// Sets up the screen with its callees stubbed; log collects the calls whose order matters as short
// texts. The stubs capture this and read names when called, so a Screen must stay where it was
// built.
struct Screen {
  testing::PortFixture f;
  std::vector<std::string> log;
  u32 names = 3, loaded = 0;
  // The unit's own callees are stand-ins unless kept.
  explicit Screen(u32 kept = 0) {
    f.register_unit("vantor/mn/mnvibration");
    // Builds a stub that logs a word and the first n arguments from r3 on, as hex without padding.
    // It leaves r3 alone, so the caller gets its own first argument back as the result. The text
    // is held by pointer, so it has to be a literal or live as long as the stub.
    auto note = [this](const char* what, u32 n) {
      return [this, what, n](rt::Cpu& c) {
        std::string s = what;
        for (u32 i = 0; i < n; ++i) s += fmt::format(" {:x}", c.regs.gpr[3 + i]);
        log.push_back(s);
      };
    };
    f.stub(GetNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = names; });
    // Odd ports have rumble on and even ones off, so both settings occur among the four ports.
    f.stub(GetRumbleSettingOfPort, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] & 1; });
    f.stub(GetPersistentNameData, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80C00000 + 0x200 * c.regs.gpr[3]; });
    f.stub(GetNameText, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80C80000 + c.regs.gpr[3]; });
    // Writes the joint's address plus the index, so a found joint tells its origin: index 22 under
    // 80e00000 becomes 80e00016.
    f.stub(lb_80011E24, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + c.regs.gpr[5]); });
    // Gives the position 100.5, 101.5, 102.5, three different values so that mixed-up components
    // would show.
    f.stub(lb_8000B1CC, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(f32(i) + 100.5f));
    });
    f.stub(TUL_JObjReqAnimAll, [this](rt::Cpu& c) {
      log.push_back(fmt::format("frame {:x} {}", c.regs.gpr[3], c.regs.fpr[1].ps0));
    });
    // Hands out a new joint 0x100 further on at each load. The counter isn't reset by call, so a
    // second run on the same Screen would get later addresses.
    f.stub(TUL_JObjLoadJoint, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80E00000 + 0x100 * loaded++; });
    for (const u32 a : {TUL_JObjAnimAll, TUL_JObjAddAnimAll, TUL_JObjSetMtxDirtySub, __assert, mn_8022F3D8,
                        GObj_SetupGXLink, TUL_SisLib_803A6368, OSReport})
      f.stub(a);
    f.stub(TUL_JObjAddChild, note("child", 2));
    f.stub(TUL_JObjSetFlagsAll, note("hide", 1));
    f.stub(TUL_JObjClearFlagsAll, note("show", 1));
    f.stub(TUL_JObjRemoveAll, note("remove", 1));
    f.stub(mn_8022EC18, note("loop", 2));
    f.stub(kUpdatePanel, note("panel", 3));
    if (kept != kCreateRow) f.stub(kCreateRow, note("row", 3));
    f.stub(TUL_SisLib_803A5CC4, note("destroy", 1));
    f.stub(TUL_SisLib_803A6754, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80D00000; });
    f.stub(TUL_SisLib_803A6B98, note("print", 2));
    f.stub(TUL_SisLib_803A5ACC, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80D10000; });
    // The first argument tells the two objects apart: 6 makes the screen, another value such as
    // the entry's 0 gives 0x80820000.
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 6 ? kScreen : 0x80820000; });
    f.stub(TUL_GObjObject_80390A70);
    // Really stores the record's address in word 0x2C, so that code reading it back from the
    // object finds the record.
    f.stub(GObj_InitUserData, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    f.stub(TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kData; });
    f.stub(TUL_GObj_SetupProc, note("proc", 2));
    f.stub(TUL_GObjProc_RemoveProc);
    if (kept != kCreatePanels) f.stub(kCreatePanels, note("panels", 1));
    f.set_u32(kScreenGlobal, kScreen);
    f.set_u32(kScreen + 0x2C, kData);
    for (u32 i = 0; i < 25; ++i) f.set_u32(kData + 0x0C + 4 * i, joint_of(i));
    f.set_u32(joint_of(23) + 0x10, panel_of(0));
    for (u32 p = 0; p < 3; ++p) f.set_u32(panel_of(p) + 0x08, panel_of(p + 1));
    // The marker joints of ports 0 to 3 as halfwords, so port p has joint 22 - p. The table lies
    // 0x6000 below 0x804DB6A0, the distance that the display proc's planted code applies to r13.
    f.set_u16(0x804DB6A0 - 0x6000 + 0, 22);
    f.set_u16(0x804DB6A0 - 0x6000 + 2, 21);
    f.set_u16(0x804DB6A0 - 0x6000 + 4, 20);
    f.set_u16(0x804DB6A0 - 0x6000 + 6, 19);
    f.set_u8(kMenu, 19);
  }
  // Puts args into r3 upwards and clears log just before the run. The calls kept by the fixture
  // itself aren't cleared, so calls_to still counts earlier runs.
  void call(u32 fn, const std::vector<u32>& args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    log.clear();
    f.call(fn);
  }
};

// Encodes a PowerPC addi: opcode 14, target, base and a 16-bit immediate. addi r5, r1, 0x20
// becomes 0x38A10020; a negative immediate is cut to its low half, so -0x6000 is stored as 0xA000.
void addi(testing::PortFixture& f, u32 at, u32 rd, u32 ra, i32 imm) {
  f.set_u32(at, (14u << 26) | (rd << 21) | (ra << 16) | (u32(imm) & 0xFFFF));
}

TEST(MnRumbleScreen, TheEntryLoadsThirteenSectionsInItsParameterWordsAndStartsTheInputProc) {
  Screen t;
  t.f.stub(lbArchive_LoadSections);
  t.f.stub(kCreateScreen, [&t](rt::Cpu&) { t.log.push_back("screen"); });
  plant_call_counts(t.f, kInit, {{lbArchive_LoadSections, 1}, {kCreateScreen, 1}, {GObj_Create, 1}, {TUL_GObj_SetupProc, 1}});
  t.f.set_u32(0x804D6BB8, 0x80890000);
  t.f.set_u8(kMenu, 4);
  t.call(kInit, {1});
  EXPECT_EQ(rt::read8(t.f.cpu(), kMenu), 19u);
  EXPECT_EQ(rt::read8(t.f.cpu(), kMenu + 1), 4u);
  EXPECT_EQ(rt::read16(t.f.cpu(), 0x804D6BC8), 5u);
  const testing::StubCall load = t.f.calls_to(lbArchive_LoadSections).at(0);
  EXPECT_EQ(load.r[0], 0x80890000u);
  // Registers r4 to r10 hold seven words, three pairs and the fourth destination, so the fourth
  // name is the first word on the stack.
  EXPECT_EQ((std::vector<u32>(load.r.begin() + 1, load.r.end())),
            (std::vector<u32>{0x804A0898, 0x803EED44, 0x804A089C, 0x803EED5C, 0x804A08A0, 0x803EED78, 0x804A08A4}));
  const std::vector<u32> rest = {0x803EED98, 0x804A0878, 0x803EEDBC, 0x804A087C, 0x803EEDD4, 0x804A0880, 0x803EEDF0,
                                 0x804A0884, 0x803EEE10, 0x804A0888, 0x803EEE34, 0x804A088C, 0x803EEE50, 0x804A0890,
                                 0x803EEE70, 0x804A0894, 0x803EEE94, 0x804A0868, 0x803EEEB8, 0};
  // Read after the entry has returned, from the stack pointer recorded at the call; this holds as
  // long as no later step reuses the outgoing area.
  for (u32 i = 0; i < rest.size(); ++i) EXPECT_EQ(rt::read32(t.f.cpu(), load.sp + 8 + 4 * i), rest[i]) << i;
  EXPECT_FALSE(load.float_args());
  EXPECT_EQ(t.log, (std::vector<std::string>{"screen", "proc 80820000 80247510"}));
}

TEST(MnRumbleScreen, TheScreenStartsEveryPortInPortModeWithItsMarkerHiddenAndConnectedPortsShown) {
  Screen t;
  plant_call_counts(t.f, kCreateScreen,
                    {{GObj_Create, 1}, {TUL_JObjLoadJoint, 1}, {TUL_GObjObject_80390A70, 1}, {GObj_SetupGXLink, 1},
                     {TUL_JObjAddAnimAll, 1}, {TUL_JObjReqAnimAll, 1}, {TUL_MemAlloc, 1}, {OSReport, 1},
                     {__assert, 1}, {GObj_InitUserData, 1}, {lb_80011E24, 25}, {TUL_JObjSetFlagsAll, 4},
                     {TUL_GObj_SetupProc, 1}, {kCreatePanels, 1}, {TUL_SisLib_803A5ACC, 1}, {TUL_SisLib_803A6368, 1}});
  // Filling the record with 0xEE lets the byte at 0x0B prove that it is skipped.
  for (u32 i = 0; i < 152; ++i) t.f.set_u8(kData + i, 0xEE);
  // Port 2 has no controller here, so its flag at 0x08 must start at 0 while those at 0x06, 0x07
  // and 0x09 start at 1.
  for (u32 p = 0; p < 4; ++p) t.f.set_u8(kPads + 68 * p + 0x41, p == 2 ? 0xFF : 0);
  t.call(kCreateScreen, {});
  EXPECT_EQ(rt::read32(t.f.cpu(), kScreenGlobal), kScreen);
  // The joints 22 to 19 appear as 16 to 13 in hex. The markers are hidden before the opening's
  // proc is set up, and the port panels are built last.
  EXPECT_EQ(t.log, (std::vector<std::string>{"frame 80e00000 0", "hide 80e00016", "hide 80e00015", "hide 80e00014",
                                             "hide 80e00013", "proc 80800000 80248a78", "panels 80800000"}));
  const std::vector<u8> start = {0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0xEE};
  for (u32 i = 0; i < start.size(); ++i) EXPECT_EQ(rt::read8(t.f.cpu(), kData + i), start[i]) << i;
  // The finder stub wrote these, so a word holding the wrong index would show in its last digits.
  for (u32 i = 0; i < 25; ++i) EXPECT_EQ(rt::read32(t.f.cpu(), kData + 0x0C + 4 * i), 0x80E00000u + i);
  for (u32 r = 0; r < 8; ++r) EXPECT_EQ(rt::read32(t.f.cpu(), kData + 0x70 + 4 * r), 0u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kData + 0x90), 0x80D10000u);
  EXPECT_EQ(rt::read32(t.f.cpu(), 0x80D10000 + 0x24), std::bit_cast<u32>(0.0521f));
}

TEST(MnRumbleScreen, PortPanelsArePlacedAPanelSpacingApartAndStartHidden) {
  Screen t(kCreatePanels);
  plant_call_counts(t.f, kCreatePanels,
                    {{__assert, 4}, {TUL_JObjLoadJoint, 1}, {TUL_JObjAddAnimAll, 1}, {TUL_JObjReqAnimAll, 1},
                     {TUL_JObjAnimAll, 1}, {TUL_JObjSetMtxDirtySub, 1}, {kUpdatePanel, 1}, {TUL_JObjSetFlagsAll, 1},
                     {TUL_JObjAddChild, 1}});
  // The spacing is the difference of the two anchors, 5.5 - 2.0 = 3.5, which puts the panels at x
  // = 0, 3.5, 7 and 10.5.
  t.f.set_f32(joint_of(23) + 0x38, 2.0f);
  t.f.set_f32(joint_of(24) + 0x38, 5.5f);
  // 0xFD is a nonzero value other than 0xFF, so the test for a missing controller has to accept
  // more than that one value.
  for (u32 p = 0; p < 4; ++p) t.f.set_u8(kPads + 68 * p + 0x41, p == 3 ? 0xFD : 0);
  t.call(kCreatePanels, {kScreen});
  std::vector<std::string> expected;
  for (u32 p = 0; p < 4; ++p) {
    const u32 panel = 0x80E00000 + 0x100 * p;
    expected.push_back(fmt::format("frame {:x} 0", panel));
    // The last argument is 1 for a port with a controller and 0 for port 3, whose pad byte is
    // nonzero.
    expected.push_back(fmt::format("panel {:x} {:x} {:x}", panel, p, p == 3 ? 0 : 1));
    // The panel is hidden before it is linked under joint 23, and it stays so until the opening
    // reaches the port's key frame.
    expected.push_back(fmt::format("hide {:x}", panel));
    expected.push_back(fmt::format("child {:x} {:x}", joint_of(23), panel));
    EXPECT_EQ(rt::read32(t.f.cpu(), panel + 0x38), std::bit_cast<u32>(3.5f * f32(p)));
  }
  EXPECT_EQ(t.log, expected);
}

TEST(MnRumbleScreen, ANameRowPrintsTheNameBelowTheAnchorAndShowsTheNamesSetting) {
  Screen t(kCreateRow);
  {
    // Lays down the branches of the row function one after another from its entry. They are in
    // call order, so inserting or moving one shifts those behind it.
    u32 pc = kCreateRow;
    // A bl holds a distance relative to its own address, so the word has to be made for the pc
    // where it is stored.
    auto bl = [&](u32 to) { t.f.set_u32(pc, bl_word(pc, to)); pc += 4; };
    bl(GetPersistentNameData);
    for (u32 i = 0; i < 4; ++i) bl(__assert);
    // Puts r1 + 0x20 into r5 ahead of the position call, the place in the frame where the result
    // goes; the check of v below expects the same offset.
    addi(t.f, pc, 5, 1, 0x20);
    pc += 4;
    bl(lb_8000B1CC);
    for (const u32 c : {TUL_SisLib_803A6754, GetNameText, TUL_SisLib_803A6B98, TUL_JObjLoadJoint, TUL_JObjAddAnimAll,
                        TUL_JObjReqAnimAll, TUL_JObjAnimAll, TUL_JObjSetMtxDirtySub, TUL_JObjAddChild})
      bl(c);
    // 0x4E800020 is blr, the return that closes the planted code.
    t.f.set_u32(pc, 0x4E800020);
  }
  t.f.set_f32(joint_of(17) + 0x3C, 10.0f);
  t.f.set_f32(joint_of(18) + 0x3C, 7.5f);
  // The setting of name 0x85, at offset 0x1A1 of its 0x200-byte block; 1 makes the row's joint
  // start at frame 1.
  t.f.set_u8(0x80C00000 + 0x200 * 0x85 + 0x1A1, 1);
  // The name and the row count as bytes: 0x185 is used as name 0x85 and 0x103 as row 3. The upper
  // bits are there to show that they are dropped.
  t.call(kCreateRow, {kScreen, 0x185, 0x103});
  const testing::StubCall v = t.f.calls_to(lb_8000B1CC).at(0);
  EXPECT_EQ((std::vector<u32>{v.r[0], v.r[1], v.r[2]}), (std::vector<u32>{joint_of(17), 0x803EED04, v.sp + 0x20}));
  EXPECT_EQ(t.log, (std::vector<std::string>{"print 80d00000 80c80085", "frame 80e00000 1",
                                             fmt::format("child {:x} 80e00000", joint_of(17))}));
  EXPECT_EQ(rt::read32(t.f.cpu(), kData + 0x70 + 4 * 3), 0x80D00000u);
  EXPECT_EQ(rt::read32(t.f.cpu(), 0x80D00000 + 0x00), std::bit_cast<u32>(100.5f));
  // The row distance is 7.5 - 10 = -2.5, so row 3 lies at -7.5 + 101.5 = 94, and the text takes
  // the negated value, -94. x and z are passed on unchanged.
  EXPECT_EQ(rt::read32(t.f.cpu(), 0x80D00000 + 0x04), std::bit_cast<u32>(-(-2.5f * 3 + 101.5f)));
  EXPECT_EQ(rt::read32(t.f.cpu(), 0x80D00000 + 0x08), std::bit_cast<u32>(102.5f));
  EXPECT_EQ(rt::read32(t.f.cpu(), 0x80D00000 + 0x24), std::bit_cast<u32>(0.03f));
  // The joint hangs under joint 17, so its y is just the row offset, 3 * -2.5, without the
  // anchor's position.
  EXPECT_EQ(rt::read32(t.f.cpu(), 0x80E00000 + 0x3C), std::bit_cast<u32>(-7.5f));
  EXPECT_FALSE(t.f.calls_to(TUL_SisLib_803A6B98).at(0).float_args());
}

TEST(MnRumbleScreen, TheRowsAreRebuiltForTheSavedNamesFromTheScroll) {
  struct Case {
    u32 names;
    u8 scroll;
    std::vector<std::string> rows;
  };
  // Eight rows are visible, and a row is built while scroll + row is below the number of names.
  // The index is cut to a byte: with scroll 250, row 5 would be 255 and is left out, and row 6 is
  // 256, which becomes name 0.
  const Case cases[] = {
      {3, 0, {"row 80800000 0 0", "row 80800000 1 1", "row 80800000 2 2"}},
      {10, 4, {"row 80800000 4 0", "row 80800000 5 1", "row 80800000 6 2", "row 80800000 7 3", "row 80800000 8 4",
               "row 80800000 9 5"}},
      {0, 0, {}},
      {300, 250, {"row 80800000 fa 0", "row 80800000 fb 1", "row 80800000 fc 2", "row 80800000 fd 3",
                  "row 80800000 fe 4", "row 80800000 0 6", "row 80800000 1 7"}},  // 255 is no name
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} {}", k.names, k.scroll));
    Screen t;
    plant_call_counts(t.f, kRefreshRows, {{TUL_SisLib_803A5CC4, 1}, {TUL_JObjRemoveAll, 1}, {GetNameCount, 1}, {kCreateRow, 1}});
    t.names = k.names;
    t.f.set_u8(kData + 0x0A, k.scroll);
    // Just the second of the eight text slots is filled, so one destroy is expected; an empty slot
    // must not lead to a call.
    t.f.set_u32(kData + 0x70 + 4, 0x80D20000);
    t.f.set_u32(joint_of(17) + 0x10, 0x80B00000);
    t.call(kRefreshRows, {kScreen});
    // The old texts and joints go before the new rows are made, and they go even when there are no
    // names left.
    std::vector<std::string> expected = {"destroy 80d20000", "remove 80b00000"};
    expected.insert(expected.end(), k.rows.begin(), k.rows.end());
    EXPECT_EQ(t.log, expected);
    // The slot has to be cleared after the destroy, or the next rebuild would free the same text
    // again. The row stub stores nothing, so the zero comes from the rebuild itself.
    EXPECT_EQ(rt::read32(t.f.cpu(), kData + 0x70 + 4), 0u);
  }
}

TEST(MnRumbleScreen, TheDisplayProcFollowsTheControllersAndHandsOverWhenTheMenuIsLeft) {
  Screen t;
  u32 pc = kThink;
  // Forms the address of the marker table, r13 - 0x6000, which the constructor filled.
  addi(t.f, pc, 3, 13, -0x6000);
  pc += 4;
  // Four pairs, one per port: r4 gets r1 + 0x10 as the place for the found joint, then the finder
  // is called. pc moves on by 8 because a pair is two instructions.
  for (u32 i = 0; i < 4; ++i, pc += 8) {
    addi(t.f, pc, 4, 1, 0x10);
    t.f.set_u32(pc + 4, bl_word(pc + 4, lb_80011E24));
  }
  // The list is in code order and a count of 2 places two branches next to each other, so neither
  // the order nor the counts can be changed freely.
  for (const auto& [c, n] : std::vector<std::pair<u32, u32>>{{GetRumbleSettingOfPort, 1}, {mn_8022EC18, 1},
                                                             {TUL_JObjReqAnimAll, 2}, {mn_8022F3D8, 1},
                                                             {TUL_JObjAnimAll, 2}, {TUL_JObjSetFlagsAll, 1},
                                                             {kUpdatePanel, 2}, {TUL_JObjClearFlagsAll, 1},
                                                             {TUL_GObjProc_RemoveProc, 1}, {TUL_GObj_SetupProc, 1}})
    for (u32 i = 0; i < n; ++i, pc += 4) t.f.set_u32(pc, bl_word(pc, c));
  t.f.set_u32(pc, 0x4E800020);
  // Port 0 connected and shown; port 1 removed; port 2 plugged in while in
  // list mode; port 3 absent and hidden.
  const u8 pads[4] = {0, 0xFF, 0, 0xFF};
  // Ports 0 and 3 agree with their pads and must cause no change; ports 1 and 2 differ, one in
  // each direction.
  const u8 shown[4] = {1, 1, 0, 0};
  for (u32 p = 0; p < 4; ++p) {
    t.f.set_u8(kPads + 68 * p + 0x41, pads[p]);
    t.f.set_u8(kData + 0x06 + p, shown[p]);
    t.f.set_u8(kData + 0x02 + p, 1);
  }
  t.call(kThink, {kScreen});
  // The settings of the four ports come first: even ports are set to frame 0 and odd ones loop,
  // even where the controller is gone. Then come the changes: port 1 loses its marker, joint 21,
  // and port 2 gets joint 20 back and is set to frame 0. The 1 at the end of the panel joints is
  // the index the finder was given.
  EXPECT_EQ(t.log, (std::vector<std::string>{
                       "frame 80a00001 0", fmt::format("loop {:x} 803eecf8", panel_of(1) + 1), "frame 80a00201 0",
                       fmt::format("loop {:x} 803eecf8", panel_of(3) + 1), fmt::format("hide {:x}", joint_of(21)),
                       fmt::format("panel {:x} 1 0", panel_of(1)), fmt::format("show {:x}", joint_of(20)),
                       fmt::format("frame {:x} 0", joint_of(20)), fmt::format("panel {:x} 2 1", panel_of(2))}));
  // Plugging in puts port 2 back into port mode, while the removed port 1 keeps its list mode. The
  // second list follows the pads: 1 where the pad byte is 0.
  const std::vector<u8> in_list = {1, 1, 0, 1}, after = {1, 0, 1, 0};
  for (u32 p = 0; p < 4; ++p) {
    EXPECT_EQ(rt::read8(t.f.cpu(), kData + 0x02 + p), in_list[p]) << p;
    EXPECT_EQ(rt::read8(t.f.cpu(), kData + 0x06 + p), after[p]) << p;
  }
  // With another menu set, the proc does no more work on the ports: the log holds just the
  // hand-over to the closing's proc at 0x80248748.
  t.f.set_u8(kMenu, 4);
  t.call(kThink, {kScreen});
  EXPECT_EQ(t.log, std::vector<std::string>{"proc 80800000 80248748"});
}

}  // namespace
}  // namespace korv::game::mn_rumble_screen
