// The name tags on the port fixture: the marker frame by team play, slot
// type and port; the framed look of a named player; creating a marker with
// its scale, name line and user data; the per-frame placement (its hiding
// rules in order, the screen projection and the single-precision offsets);
// the camera callback that parks the names; and the small switches.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/hud_call_trace.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::hud_nametag_test {
namespace {

namespace at {
// Entry addresses in the unit under test. They serve as call targets and as keys for planted call
// sites, and some also turn up as data: creation must hand NameTag_RenderCallback to the link
// setup and fn_802FCC44 to the proc setup.
constexpr u32 un_802FC9B4 = 0x802FC9B4, NameTag_RenderCallback = 0x802FCAA4, fn_802FCAC4 = 0x802FCAC4,
              un_802FCBA0 = 0x802FCBA0, fn_802FCC44 = 0x802FCC44, NameTag_Create = 0x802FCF38, un_802FD28C = 0x802FD28C,
              un_802FD404 = 0x802FD404, un_802FD428 = 0x802FD428, un_802FD450 = 0x802FD450, un_802FD45C = 0x802FD45C,
              un_802FD468 = 0x802FD468;
// Routines outside the unit, which the fixture stubs by address. TUL_GObj_JObjKind is the
// exception: it is the address of a data byte, so SetUp writes it and never stubs it.
constexpr u32 Player_GetPadPort = 0x8003345C, gm_8016B258 = 0x8016B258, gm_8016B0E8 = 0x8016B0E8,
              Player_GetTeam = 0x80033370, Player_GetNametagSlotID = 0x8003556C, GetNameText = 0x8023754C,
              Sis_6B98 = 0x803A6B98, Sis_7548 = 0x803A7548, Sis_746C = 0x803A746C, Sis_75E0 = 0x803A75E0,
              TUL_JObjAddAnimAll = 0x8036FB5C, TUL_JObjSetFlags = 0x80371D00, TUL_JObjClearFlags = 0x80371F00,
              Player_GetPlayerState = 0x800322C0, Player_GetStocks = 0x80033BD8, Player_80036058 = 0x80036058,
              Player_LoadPlayerCoords = 0x800326CC, Player_800360D8 = 0x800360D8, lbVector_WorldToScreen = 0x8000E210,
              Camera_80030A50 = 0x80030A50, mn_8022EB04 = 0x8022EB04, TUL_MemAlloc = 0x8037F1E4,
              GObj_InitUserData = 0x80390B68, Player_GetPlayerSlotType = 0x8003241C, gm_8016B168 = 0x8016B168,
              GObj_Create = 0x803901F0, TUL_GObjFree = 0x80390228, TUL_JObjLoadJoint = 0x80370E44,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C, TUL_GObj_SetupProc = 0x8038FD54,
              TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928, TUL_JObjSetMtxDirtySub = 0x803732E8,
              assert_ = 0x80388220, TUL_GObj_JObjCallback = 0x80391070, ifAll_IsHUDHidden = 0x802F36B0,
              TUL_CObjSetCurrent = 0x80368458, TUL_CObjEndCurrent = 0x80368608, TUL_GObj_80390ED0 = 0x80390ED0,
              TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

// The three tables lie back to back: four descriptor words take 0x10 bytes up to kMarkers, and six
// marker words take 0x18 bytes up to kLines, so a store one entry too far lands in the next table.
// kForce is one byte per slot for six slots, while kHidden is a single byte.
constexpr u32 kDescs = 0x804A1ED0, kMarkers = 0x804A1EE0, kLines = 0x804A1EF8, kCameraWord = 0x804D6D68,
              kHidden = 0x804D6D6C, kForce = 0x804D6D70, kText = 0x804D6D78;
// The main table is 5 rows of 5 floats, 100 bytes or 0x64, so the four mate frames start exactly
// where it ends.
constexpr u32 kFrames = 0x803F98B8, kMateFrames = 0x803F991C;
constexpr u32 kTextObj = 0x80780000, kJoint = 0x80920000, kChild = 0x80921000;

// Gives each cell its own value, so a returned frame tells which row and column were read: row 3,
// column 3 is 0.25 + 15 + 3 = 18.25. The quarter keeps cells apart from the constant 18.0, and the
// mate frames start above the largest cell.
f32 table_frame(u32 row, u32 col) { return 0.25f + f32(row) * 5.0f + f32(col); }  // 0.25 .. 24.25

const std::map<u32, std::string>& names() {
  static const std::map<u32, std::string> n = {
      {at::Player_GetPadPort, "port"},
      {at::gm_8016B258, "b258"},
      {at::gm_8016B0E8, "b0e8"},
      {at::Player_GetTeam, "team"},
      {at::Player_GetNametagSlotID, "tag"},
      {at::GetNameText, "name"},
      {at::Sis_6B98, "print"},
      {at::Sis_7548, "scale"},
      {at::Sis_746C, "move"},
      {at::Sis_75E0, "erase"},
      {at::TUL_JObjAddAnimAll, "add_anims"},
      {at::TUL_JObjSetFlags, "hide"},
      {at::TUL_JObjClearFlags, "show"},
      {at::Player_GetPlayerState, "state"},
      {at::Player_GetStocks, "stocks"},
      {at::Player_80036058, "p6058"},
      {at::Player_LoadPlayerCoords, "coords"},
      {at::Player_800360D8, "height"},
      {at::lbVector_WorldToScreen, "project"},
      {at::Camera_80030A50, "match_camera"},
      {at::TUL_MemAlloc, "alloc"},
      {at::GObj_InitUserData, "user_data"},
      {at::Player_GetPlayerSlotType, "type"},
      {at::gm_8016B168, "teams"},
      {at::ifAll_IsHUDHidden, "hud_hidden"},
      {at::TUL_CObjSetCurrent, "current"},
      {at::TUL_CObjEndCurrent, "end"},
      {at::TUL_GObj_80390ED0, "draw_links"},
      {at::un_802FC9B4, "frame"},
  };
  return n;
}

// The maps are the answers the stubbed player queries give, keyed by whatever the code passes in
// r3. That is usually a slot, but b258 is keyed by port in the marker frame test and by slot in
// the per-frame tests. A key not listed answers 0.
struct HudNameTags : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, u32> types, tags, teams, ports, states, stocks, p6058, b258;
  u32 b0e8 = 0, team_play = 0, hud_hidden = 0;
  f32 height = 0.0f;
  // World position and projected screen point that the coordinate and projection stubs hand out.
  // The stubs read them at call time, so a test sets them just before it runs the routine.
  f32 wx = 0, wy = 0, wz = 0, sx = 0, sy = 0;
  // Call sites are planted first, then the callees get stubs, then guest memory is seeded. Tests
  // may replace a stub or a word afterwards, but a replaced stub stays in place for the rest of
  // that test.
  void SetUp() override {
    f.register_unit("vantor/if/ifnametag");
    using hud_call_trace::plant;
    const u32 type = at::Player_GetPlayerSlotType, tag = at::Player_GetNametagSlotID;
    // Each list gives a routine's call sites in order, and a callee is repeated once per site,
    // because the position in the list is the site number in a trace. Here the port query is both
    // site 0 and site 4. The return offsets the tests expect fit sites 4 bytes apart: site 0
    // returns at 4, site 4 at 20.
    plant(f, at::un_802FC9B4,
          {at::Player_GetPadPort, at::gm_8016B258, at::gm_8016B0E8, at::Player_GetTeam, at::Player_GetPadPort});
    plant(f, at::NameTag_RenderCallback, {at::TUL_GObj_JObjCallback});
    // The type, tag and move queries are listed once although the parking goes over six slots: a
    // loop passes through the same site again, so one site can log several calls.
    plant(f, at::fn_802FCAC4,
          {at::ifAll_IsHUDHidden, at::TUL_CObjSetCurrent, at::TUL_GObj_80390ED0, at::TUL_CObjEndCurrent, type, tag,
           at::Sis_746C});
    // Type, tag and move occur twice because two paths ask them: sites 7 to 9 park the name line
    // of a hidden marker, sites 19 to 21 place it for a shown one. Each dirty marking, 16 and 18,
    // has its own assert site just before it.
    plant(f, at::fn_802FCC44,
          {type,
           at::Player_GetPlayerState,
           at::Player_GetStocks,
           tag,
           at::Player_80036058,
           at::gm_8016B258,
           at::TUL_JObjSetFlags,
           type,
           tag,
           at::Sis_746C,
           at::TUL_JObjClearFlags,
           at::Player_LoadPlayerCoords,
           at::Player_800360D8,
           at::Camera_80030A50,
           at::lbVector_WorldToScreen,
           at::assert_,
           at::TUL_JObjSetMtxDirtySub,
           at::assert_,
           at::TUL_JObjSetMtxDirtySub,
           type,
           tag,
           at::Sis_746C});
    // Three assert and marking pairs at sites 4 to 9 go with the three scale words. Tag is asked
    // at 16 to decide whether there is a name and again at 17 to look the name up.
    plant(f, at::NameTag_Create,
          {at::GObj_Create,
           at::TUL_JObjLoadJoint,
           at::TUL_GObjObject_80390A70,
           at::GObj_SetupGXLink,
           at::assert_,
           at::TUL_JObjSetMtxDirtySub,
           at::assert_,
           at::TUL_JObjSetMtxDirtySub,
           at::assert_,
           at::TUL_JObjSetMtxDirtySub,
           at::TUL_JObjAddAnimAll,
           type,
           at::gm_8016B168,
           at::Player_GetTeam,
           at::un_802FC9B4,
           type,
           tag,
           tag,
           at::GetNameText,
           at::Sis_6B98,
           at::Sis_7548,
           at::TUL_JObjReqAnimAll,
           at::TUL_JObjAnimAll,
           at::TUL_MemAlloc,
           at::GObj_InitUserData,
           at::TUL_GObj_SetupProc});
    plant(f, at::un_802FD428, {0x8000C160});
    // Two sites of the same callee: the first runs once per marker that exists, the second frees
    // the camera object.
    plant(f, at::un_802FD468, {at::TUL_GObjFree, at::TUL_GObjFree});

    // Builds a stub that answers from one of the maps. It holds a reference to the member and not
    // a copy, so maps reassigned after SetUp take effect. The lookup uses the whole of r3, so a
    // slot passed on as 0x102 without being cut to its low byte would miss the entry for 2 and
    // answer 0.
    auto table = [](std::map<u32, u32>& m) { return [&m](rt::Cpu& cpu) { cpu.regs.gpr[3] = m[cpu.regs.gpr[3]]; }; };
    f.stub(type, table(types));
    f.stub(tag, table(tags));
    f.stub(at::Player_GetTeam, table(teams));
    f.stub(at::Player_GetPadPort, table(ports));
    f.stub(at::Player_GetPlayerState, table(states));
    f.stub(at::Player_GetStocks, table(stocks));
    f.stub(at::Player_80036058, table(p6058));
    f.stub(at::gm_8016B258, table(b258));
    f.stub(at::gm_8016B0E8, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = b0e8; });
    f.stub(at::gm_8016B168, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = team_play; });
    f.stub(at::ifAll_IsHUDHidden, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = hud_hidden; });
    f.stub(at::Player_800360D8, [this](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = height; });
    f.stub(at::Player_LoadPlayerCoords, [this](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4] + 0, std::bit_cast<u32>(wx));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(wy));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, std::bit_cast<u32>(wz));
    });
    f.stub(at::Camera_80030A50, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80880000; });
    // Writes only x and y through the out pointer in r5; the third word keeps whatever the
    // caller's buffer held. The tests read nothing from it.
    f.stub(at::lbVector_WorldToScreen, [this](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[5] + 0, std::bit_cast<u32>(sx));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, std::bit_cast<u32>(sy));
    });
    // Folds the tag into the returned address, so the print call shows which tag was looked up:
    // 0x41 gives 0x80790041.
    f.stub(at::GetNameText, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80790000 + cpu.regs.gpr[3]; });
    // The handle 0x2A differs from the values seeded into the line table, so finding it there
    // proves that the print result was stored.
    f.stub(at::Sis_6B98, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x2A; });
    f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80940000; });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kJoint; });
    f.stub(at::TUL_MemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80950000; });
    // Answers 1 so that the camera callback goes on to draw by default; a later test replaces this
    // to cover 0 and other nonzero words.
    f.stub(at::TUL_CObjSetCurrent, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    // These callees get no answer; the tests look at when they are called and with what arguments.
    // With assert_ among them a failed guest assertion returns and the code runs on, which is why
    // the zero joint check below installs a throwing one.
    for (u32 a : {at::Sis_7548, at::Sis_746C, at::Sis_75E0, at::TUL_JObjAddAnimAll, at::TUL_JObjSetFlags,
                  at::TUL_JObjClearFlags, at::GObj_InitUserData, at::TUL_GObjFree, at::TUL_GObjObject_80390A70,
                  at::GObj_SetupGXLink, at::TUL_GObj_SetupProc, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll,
                  at::TUL_JObjSetMtxDirtySub, at::assert_, at::TUL_GObj_JObjCallback, at::TUL_CObjEndCurrent,
                  at::TUL_GObj_80390ED0, 0x8000C160u})
      f.stub(a);
    for (u32 r = 0; r < 5; ++r)
      for (u32 c = 0; c < 5; ++c) f.set_f32(kFrames + 20 * r + 4 * c, table_frame(r, c));
    for (u32 p = 0; p < 4; ++p) f.set_f32(kMateFrames + 4 * p, 30.5f + f32(p));
    f.set_u32(kText, kTextObj);
    f.set_u8(at::TUL_GObj_JObjKind, 0x3A);
    // The hide and show flags go to the joint this word points to, not to the root joint, so it
    // needs an address of its own.
    f.set_u32(kJoint + 0x10, kChild);
    for (u32 s = 0; s < 6; ++s) f.set_u32(kLines + 4 * s, 0x40 + s);
  }
  // Renders the logged calls as label@site, the site being the index in the list planted for that
  // address. Calls accumulate, so clear them before the run whose trace is compared.
  std::string trace(u32 addr) { return hud_call_trace::trace(f, addr, names()); }
  // Loads the four arguments into r3 to r6, runs the frame lookup and returns f1. The log is
  // cleared first, so that the first logged call afterwards belongs to this run.
  f64 frame_of(u32 slot, u32 team, u32 flag, u32 type) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = slot;
    f.cpu().regs.gpr[4] = team;
    f.cpu().regs.gpr[5] = flag;
    f.cpu().regs.gpr[6] = type;
    f.call(at::un_802FC9B4);
    return f.cpu().regs.fpr[1].ps0;
  }
};

// For a human the row is the port and the column is 3 without teams, or the team number with them.
// A computer gets the constant 18.0 without teams. With teams it gets row 4 at its team's column,
// unless it counts as a mate of slot 0; then the frame comes from the mate table by slot 0's port.
TEST_F(HudNameTags, MarkerFrameByTeamsTypeAndPort) {
  struct Case {
    const char* what;
    u32 slot, team, flag, type;
    u32 port_of_slot, b258, b0e8, team0, port0;
    f64 want;
    std::string calls;
  };
  // The third row puts junk above the low byte of each argument: 0x102, 0x202, 0x301 and 0x400
  // must act as slot 2, team 2, teams on and human, giving row 1, column 2 = 7.25. In the fourth,
  // slot 0 has port 3, so the mate frame is 30.5 + 3 = 33.5. The last two fall back to row 4,
  // column 2 = 22.25, one after the team comparison and one before it is reached.
  const Case cases[] = {
      {"human, no teams", 2, 1, 0, 0, 0x103, 0, 0, 0, 0, table_frame(3, 3), "port@0 "},
      {"computer, no teams", 2, 1, 0, 1, 1, 1, 1, 1, 0, 18.0, "port@0 "},
      {"human, teams", 0x102, 0x202, 0x301, 0x400, 1, 0, 0, 0, 0, table_frame(1, 2), "port@0 "},
      {"computer mate by port", 3, 2, 1, 1, 2, 1, 0, 2, 3, 33.5, "port@0 b258@1 team@3 port@4 "},
      {"computer mate by rules", 3, 2, 1, 2, 2, 0, 1, 2, 1, 31.5, "port@0 b258@1 b0e8@2 team@3 port@4 "},
      {"computer, other team", 3, 2, 1, 1, 2, 1, 1, 0, 1, table_frame(4, 2), "port@0 b258@1 team@3 "},
      {"computer, neither", 3, 2, 1, 1, 2, 0, 0, 2, 1, table_frame(4, 2), "port@0 b258@1 b0e8@2 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Slot 0 has an entry of its own because the mate rule asks for the team and port of slot 0.
    // The slots under test are 2 and 3, so the two keys do not collide.
    ports = {{c.slot & 0xFF, c.port_of_slot}, {0, c.port0}};
    b258 = {{c.port_of_slot & 0xFF, c.b258}};
    b0e8 = c.b0e8;
    teams = {{0, c.team0}};
    EXPECT_EQ(frame_of(c.slot, c.team, c.flag, c.type), c.want);
    EXPECT_EQ(trace(at::un_802FC9B4), c.calls);
    EXPECT_EQ(f.calls()[0].arg(3), c.slot & 0xFF);
    // This query is handed the port found for the slot, cut to its low byte, and not the slot
    // itself.
    for (const auto& b : f.calls_to(at::gm_8016B258)) EXPECT_EQ(b.arg(3), c.port_of_slot & 0xFF);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FC9B4u, 0x8003345Cu), (std::vector<u32>{4}));
}

TEST_F(HudNameTags, CreateMakesMarkerNameAndUserData) {
  struct Case {
    const char* what;
    u32 type, tag;
    f32 table;  // the frame the tables give
    f64 frame;  // the frame shown
    bool named;
  };
  // The named rows fit 20 plus the remainder by 4 of the frame cut toward zero, with 8 more at 16.
  // So 5 gives 21, 15.9 is cut to 15 and gives 23 where rounding would give 28, and -7.5 is cut to
  // -7 with remainder -3, giving 17. NaN converts to 0x80000000 on PowerPC, a multiple of 4, so it
  // gives 20. Without a name the table's frame passes through unchanged.
  const Case cases[] = {
      {"named, frame 5", 0, 0x41, 5.0f, 21.0, true},
      {"named, frame 16", 0, 0x41, 16.0f, 28.0, true},
      {"named, frame 15.9", 0, 0x41, 15.9f, 23.0, true},
      {"named, frame -1", 0, 0x41, -1.0f, 19.0, true},
      {"named, frame -7.5", 0, 0x41, -7.5f, 17.0, true},
      {"named, NaN", 0, 0x41, std::nanf(""), 20.0, true},
      {"no name", 0, 0x78, 5.0f, 5.0, false},
      {"computer", 1, 0x41, 5.0f, 5.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    types = {{4, c.type}};
    tags = {{4, c.tag}};
    teams = {{4, 0x33}};
    team_play = 0x44;
    // Replaces the frame lookup, so the case picks the frame directly. The stub refers to the case
    // itself, so the array must outlive the last call made with this stub.
    f.stub(at::un_802FC9B4, [&c](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(c.table); });
    f.set_u32(kDescs + 0, 0x80960000);
    f.set_u32(kDescs + 4, 0x80960100);
    f.set_u32(kDescs + 8, 0x80960200);
    f.set_u32(kDescs + 12, 0x80960300);
    // With the flags at 0 each scale write calls for a dirty marking. The stubbed marking does not
    // change this word, so all three sites 5, 7 and 9 show up.
    f.set_u32(kJoint + 0x14, 0);
    // Word for slot 4, filled with a marker value so that an unnamed case can prove the table was
    // left alone.
    f.set_u32(kLines + 16, 0x1111);
    f.clear_calls();
    f.cpu().regs.gpr[3] = 4;
    const auto log = f.call(at::NameTag_Create);
    std::string want =
        "create@0 load@1 attach@2 link@3 dirty@5 dirty@7 dirty@9 add_anims@10 type@11 teams@12 team@13 "
        "frame@14 type@15 ";
    // The tag is asked only for type 0, so a computer skips site 16 even though the table holds a
    // tag for it. A human with tag 0x78 stops after that first question.
    if (c.type == 0) want += "tag@16 ";
    if (c.named) want += "tag@17 name@18 print@19 scale@20 ";
    want += "req@21 anim@22 alloc@23 user_data@24 proc@25 ";
    EXPECT_EQ(trace(at::NameTag_Create), want);
    EXPECT_EQ(rt::read32(f.cpu(), kMarkers + 16), 0x80940000u);
    // Slot, team, team play and type arrive in this order; 0x33 and 0x44 are unlike any real
    // answer, so swapped arguments would show.
    const auto frame = f.calls_to(at::un_802FC9B4).at(0);
    EXPECT_EQ(std::vector<u32>({frame.arg(3), frame.arg(4), frame.arg(5), frame.arg(6)}),
              std::vector<u32>({4, 0x33, 0x44, c.type}));
    const auto link = f.calls_to(at::GObj_SetupGXLink).at(0);
    EXPECT_EQ(std::vector<u32>({link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
              std::vector<u32>({0x80940000, at::NameTag_RenderCallback, 9, 0}));
    EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint).at(0).arg(3), 0x80960000u);
    const auto anims = f.calls_to(at::TUL_JObjAddAnimAll).at(0);
    EXPECT_EQ(std::vector<u32>({anims.arg(3), anims.arg(4), anims.arg(5), anims.arg(6)}),
              std::vector<u32>({kJoint, 0x80960100, 0x80960200, 0x80960300}));
    for (u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(rt::read32(f.cpu(), kJoint + off), std::bit_cast<u32>(10.0f));
    const auto req = f.calls_to(at::TUL_JObjReqAnimAll).at(0);
    EXPECT_EQ(req.arg(3), kJoint);
    if (std::isnan(c.table) && !c.named) {
      EXPECT_TRUE(std::isnan(req.farg(1)));
    } else {
      EXPECT_EQ(req.farg(1), c.named ? c.frame : f64(c.table));
    }
    if (c.named) {
      const auto p = f.calls_to(at::Sis_6B98).at(0);
      EXPECT_EQ(std::vector<u32>({p.arg(3), p.arg(4)}), std::vector<u32>({kTextObj, 0x80790041}));
      // The new line starts at x = -5000, the same spot where hidden names are parked, and stays
      // there until the per-frame placement moves it.
      EXPECT_EQ(p.farg(1), -5000.0);
      EXPECT_EQ(p.farg(2), 0.0);
      EXPECT_FALSE(p.float_args());
      const auto sc = f.calls_to(at::Sis_7548).at(0);
      EXPECT_EQ(std::vector<u32>({sc.arg(3), sc.arg(4)}), std::vector<u32>({kTextObj, 0x2A}));
      // The scales are the single-precision values nearest 0.4 and 0.55, given as bits and then
      // widened. Comparing with the double 0.4 would fail, since the float is slightly larger.
      EXPECT_EQ(sc.farg(1), f64(std::bit_cast<f32>(0x3ECCCCCDu)));
      EXPECT_EQ(sc.farg(2), f64(std::bit_cast<f32>(0x3F0CCCCDu)));
      EXPECT_EQ(rt::read32(f.cpu(), kLines + 16), 0x2Au);
    } else {
      EXPECT_EQ(rt::read32(f.cpu(), kLines + 16), 0x1111u);  // never written
    }
    const auto ud = f.calls_to(at::GObj_InitUserData).at(0);
    EXPECT_EQ(std::vector<u32>({ud.arg(3), ud.arg(4), ud.arg(5), ud.arg(6)}),
              std::vector<u32>({0x80940000, 0, at::mn_8022EB04, 0x80950000}));
    // The user data is a single byte holding the slot. The per-frame routine gets only the object
    // and recovers its slot from this byte.
    EXPECT_EQ(f.calls_to(at::TUL_MemAlloc).at(0).arg(3), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), 0x80950000), 4u);
    const auto proc = f.calls_to(at::TUL_GObj_SetupProc).at(0);
    EXPECT_EQ(std::vector<u32>({proc.arg(3), proc.arg(4), proc.arg(5)}),
              std::vector<u32>({0x80940000, at::fn_802FCC44, 17}));
  }
  // a zero joint asserts at the first scale with its own line
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  // Throwing ends the guest call at the assertion; with the stub from SetUp it would carry on and
  // use joint 0. Both replacements stay in force, so this part has to come after the cases.
  f.stub(at::assert_, [](rt::Cpu&) { throw 1; });
  f.clear_calls();
  f.cpu().regs.gpr[3] = 1;
  EXPECT_ANY_THROW(f.call(at::NameTag_Create));
  const auto a = f.calls_to(at::assert_).at(0);
  EXPECT_EQ(std::vector<u32>({a.arg(3), a.arg(4), a.arg(5)}), std::vector<u32>({0x804D5800, 776, 0x804D5808}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FCF38u, 0x80388220u), (std::vector<u32>{20}));
}

// The refresh finds the joint through the marker table and the object's word at 0x28, so both are
// seeded here. Its frame follows the same rule as creation: 6 leaves remainder 2, so a named human
// shows 22.
TEST_F(HudNameTags, RefreshRebuildsTheNameLine) {
  hud_call_trace::plant(
      f, at::un_802FD28C,
      {at::Player_GetPlayerSlotType, at::gm_8016B168, at::Player_GetTeam, at::un_802FC9B4, at::Player_GetPlayerSlotType,
       at::Player_GetNametagSlotID, at::Sis_75E0, at::Player_GetNametagSlotID, at::GetNameText, at::Sis_6B98,
       at::Sis_7548, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
  f.stub(at::un_802FC9B4, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 6.0; });
  f.set_u32(kMarkers + 8, 0x80940000);
  f.set_u32(0x80940000 + 0x28, kJoint);
  struct Case {
    u32 type, tag;
    std::string calls;
    f64 frame;
  };
  // The old line is erased at site 6 before the new one is printed at 9, and only when there is a
  // name to print. Without a name, or for a slot that is not human, neither happens and the stored
  // handle stays 0x42.
  const Case cases[] = {
      {0, 0x41, "type@0 teams@1 team@2 frame@3 type@4 tag@5 erase@6 tag@7 name@8 print@9 scale@10 req@11 anim@12 ",
       22.0},
      {0, 0x78, "type@0 teams@1 team@2 frame@3 type@4 tag@5 req@11 anim@12 ", 6.0},
      {2, 0x41, "type@0 teams@1 team@2 frame@3 type@4 req@11 anim@12 ", 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls);
    types = {{2, c.type}};
    tags = {{2, c.tag}};
    f.set_u32(kLines + 8, 0x42);
    f.clear_calls();
    f.cpu().regs.gpr[3] = 2;
    f.call(at::un_802FD28C);
    EXPECT_EQ(trace(at::un_802FD28C), c.calls);
    const auto req = f.calls_to(at::TUL_JObjReqAnimAll).at(0);
    EXPECT_EQ(req.arg(3), kJoint);
    EXPECT_EQ(req.farg(1), c.frame);
    // The erase must get the old handle, so it has to read the table before the print result
    // overwrites it.
    for (const auto& e : f.calls_to(at::Sis_75E0))
      EXPECT_EQ(std::vector<u32>({e.arg(3), e.arg(4)}), std::vector<u32>({kTextObj, 0x42}));
    EXPECT_EQ(rt::read32(f.cpu(), kLines + 8), c.calls.find("print") != std::string::npos ? 0x2Au : 0x42u);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FD28Cu, 0x8003241Cu), (std::vector<u32>{4, 20}));
}

TEST_F(HudNameTags, CreationOfTheNameTags) {
  hud_call_trace::plant(f, 0x802FD4C8,
                        {0x8000C160, at::GObj_Create, 0x80013B14, at::TUL_GObjObject_80390A70, 0x8039075C, 0x803A611C,
                         0x803A62A0, 0x803A6754, at::un_802FCBA0, at::NameTag_Create});
  f.stub(0x80013B14, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80730000; });
  f.stub(0x803A611C, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80770000; });
  f.stub(0x803A6754, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80780000; });
  for (u32 a : {0x8039075Cu, 0x803A62A0u, at::un_802FCBA0, at::NameTag_Create}) f.stub(a);
  f.set_u8(0x804D784B, 0x2B);
  // Nonzero leftovers in the markers, the hidden switch and the camera word show that creation
  // resets or overwrites them. NameTag_Create is a stub here and stores nothing, so the zeros
  // remain to be seen.
  for (u32 s = 0; s < 6; ++s) f.set_u32(kMarkers + 4 * s, 0x1000 + s);
  f.set_u8(kHidden, 1);
  f.set_u32(kCameraWord, 0x99);
  f.call(0x802FD4C8);
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(rt::read32(f.cpu(), kMarkers + 4 * s), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kHidden), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kCameraWord), 0x80940000u);
  // This 64-bit word is a mask: 0x200 is bit 9, and 9 is the link number each marker passes to
  // GObj_SetupGXLink.
  EXPECT_EQ(rt::read64(f.cpu(), 0x80940020), 0x200u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6D7C), 0x80770000u);
  EXPECT_EQ(rt::read32(f.cpu(), kText), 0x80780000u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80780008), std::bit_cast<u32>(-10.0f));
  EXPECT_EQ(rt::read8(f.cpu(), 0x8078004A), 1u);
  std::string order;
  // Uses raw targets and not site labels, so the list also pins the descriptors being loaded by
  // un_802FCBA0 before the first marker is created from them.
  for (const auto& c : f.calls()) order += fmt::format("{:X} ", c.target);
  EXPECT_EQ(order,
            "8000C160 803901F0 80013B14 80390A70 8039075C 803A611C 803A62A0 803A6754 802FCBA0 802FCF38 "
            "802FCF38 802FCF38 802FCF38 802FCF38 802FCF38 ");
  const auto& k = f.calls();
  EXPECT_EQ(std::vector<u32>({k[0].arg(3), k[0].arg(4)}), std::vector<u32>({kForce, 6}));
  EXPECT_EQ(std::vector<u32>({k[1].arg(3), k[1].arg(4), k[1].arg(5)}), std::vector<u32>({14, 15, 0}));
  EXPECT_EQ(k[2].arg(3), 0x803F9954u);
  EXPECT_EQ(std::vector<u32>({k[3].arg(3), k[3].arg(4), k[3].arg(5)}),
            std::vector<u32>({0x80940000, 0x2B, 0x80730000}));
  EXPECT_EQ(std::vector<u32>({k[4].arg(3), k[4].arg(4), k[4].arg(5)}),
            std::vector<u32>({0x80940000, at::fn_802FCAC4, 6}));
  EXPECT_EQ(std::vector<u32>(k[5].r.begin(), k[5].r.end()), std::vector<u32>({2, 0x80940000, 14, 15, 0, 9, 6, 0}));
  EXPECT_EQ(std::vector<u32>({k[6].arg(3), k[6].arg(4), k[6].arg(5)}), std::vector<u32>({2, 0x803F99AC, 0x803F99B8}));
  EXPECT_EQ(std::vector<u32>({k[7].arg(3), k[7].arg(4)}), std::vector<u32>({2, 0x80770000}));
  // Calls 0 to 8 are the setup, so the six marker creations start at index 9 and must take the
  // slots in ascending order.
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(k[9 + s].arg(3), s);
}

// The first descriptor is the model's own word at 0. The other three come from pointers at 4, 8
// and 12 that are followed once more to take the first entry. A null pointer there leaves the
// descriptor word as it was, neither cleared nor read through.
TEST_F(HudNameTags, ModelDescriptorsSkipMissingLists) {
  hud_call_trace::plant(f, at::un_802FCBA0, {0x802F3690, 0x80016AF0});
  // Answers the address of a word, not the value: the code must load 0x80980000 from it before
  // passing that on as the first argument.
  f.stub(0x802F3690, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x804D6D5C; });
  f.set_u32(0x804D6D5C, 0x80980000);
  const u32 list = 0x80990000, m = 0x80990100;
  f.stub(0x80016AF0, [list](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], list); });
  f.set_u32(list, m);
  f.set_u32(m + 0, 0x80991000);
  f.set_u32(m + 4, 0x80992000);
  f.set_u32(0x80992000, 0x80992100);
  f.set_u32(m + 8, 0);
  f.set_u32(m + 12, 0x80993000);
  f.set_u32(0x80993000, 0x80993100);
  // A different filler in each word makes the skipped one recognisable: with the list at m + 8
  // null, the third descriptor must still read 0xEEEE0002.
  for (u32 i = 0; i < 4; ++i) f.set_u32(kDescs + 4 * i, 0xEEEE0000 + i);
  f.call(at::un_802FCBA0);
  const auto ls = f.calls_to(0x80016AF0).at(0);
  EXPECT_EQ(ls.arg(3), 0x80980000u);
  EXPECT_EQ(std::vector<u32>({ls.arg(5), ls.arg(6)}), std::vector<u32>({0x803F9994, 0}));
  EXPECT_EQ(std::vector<u32>({rt::read32(f.cpu(), kDescs), rt::read32(f.cpu(), kDescs + 4),
                              rt::read32(f.cpu(), kDescs + 8), rt::read32(f.cpu(), kDescs + 12)}),
            std::vector<u32>({0x80991000, 0x80992100, 0xEEEE0002, 0x80993100}));
}

// Adds what creation would have left behind: an object with its joint at 0x28 and, at 0x2C, a
// block whose byte is the slot. Slot 3 is used throughout, so the answer maps and the force byte
// are set for 3.
struct HudNameTagProc : HudNameTags {
  static constexpr u32 g = 0x80940000, block = 0x80950000;
  void SetUp() override {
    HudNameTags::SetUp();
    f.set_u32(g + 0x28, kJoint);
    f.set_u32(g + 0x2C, block);
    f.set_u8(block, 3);
    f.set_u32(0x80880000 + 0x28, 0x80890000);  // the match camera's camera
  }
  // Zeroes the joint's flags before each run, because the dirty markings are expected only while
  // those flags call for them, then clears the log and calls the per-frame routine.
  void run() {
    f.set_u32(kJoint + 0x14, 0);
    f.clear_calls();
    f.cpu().regs.gpr[3] = g;
    f.call(at::fn_802FCC44);
  }
};

TEST_F(HudNameTagProc, HidingRulesInOrder) {
  struct Case {
    const char* what;
    u32 type, state, stock, tag, forced, p6058, b258;
    std::string calls;
  };
  // The traces show where the questions stop. Type 3, state 0 and stocks 0 hide at once, and the
  // force byte cannot undo them. After that the force byte shows the marker without asking for the
  // tag; otherwise a tag other than 0x78, then p6058, then b258 can show it. On hiding, a human's
  // tag is asked again at site 8, and only a named one has its line moved.
  const Case cases[] = {
      {"absent", 3, 1, 1, 0x41, 0, 1, 1, "type@0 hide@6 type@7 "},
      {"out of the match", 0, 0, 1, 0x41, 0, 1, 1, "type@0 state@1 hide@6 type@7 tag@8 move@9 "},
      {"no stocks, forced", 1, 1, 0, 0x41, 1, 1, 1, "type@0 state@1 stocks@2 hide@6 type@7 "},
      {"unmarked", 0, 1, 1, 0x78, 0, 0, 0, "type@0 state@1 stocks@2 tag@3 p6058@4 b258@5 hide@6 type@7 tag@8 "},
      {"marked by 6058", 1, 1, 1, 0x78, 0, 1, 0, "type@0 state@1 stocks@2 tag@3 p6058@4 show@10 "},
      {"marked by b258", 1, 1, 1, 0x78, 0, 0, 1, "type@0 state@1 stocks@2 tag@3 p6058@4 b258@5 show@10 "},
      {"named", 1, 1, 1, 0x41, 0, 0, 0, "type@0 state@1 stocks@2 tag@3 show@10 "},
      {"forced", 1, 1, 1, 0x78, 1, 0, 0, "type@0 state@1 stocks@2 show@10 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    types = {{3, c.type}};
    states = {{3, c.state}};
    stocks = {{3, c.stock}};
    tags = {{3, c.tag}};
    p6058 = {{3, c.p6058}};
    b258 = {{3, c.b258}};
    f.set_u8(kForce + 3, u8(c.forced));
    run();
    std::string t = trace(at::fn_802FCC44);
    // Only the start is compared, because a shown marker goes on to the placement calls, which the
    // next test covers.
    EXPECT_EQ(t.substr(0, c.calls.size()), c.calls);
    const auto flags =
        f.calls_to(c.calls.find("hide") != std::string::npos ? at::TUL_JObjSetFlags : at::TUL_JObjClearFlags);
    // Exactly one flag call per run, with bit 0x10 on the child joint: set to hide, cleared to
    // show.
    ASSERT_EQ(flags.size(), 1u);
    EXPECT_EQ(flags[0].arg(3), kChild);
    EXPECT_EQ(flags[0].arg(4), 0x10u);
    for (const auto& m : f.calls_to(at::Sis_746C)) {
      // A shown marker may move its line too, but to the projected point, so the parking position
      // is checked for hidden ones only.
      if (c.calls.find("hide") == std::string::npos) continue;
      EXPECT_EQ(std::vector<u32>({m.arg(3), m.arg(4)}), std::vector<u32>({kTextObj, 0x43}));
      EXPECT_EQ(m.farg(1), -5000.0);
      EXPECT_EQ(m.farg(2), 0.0);
    }
  }
}

TEST_F(HudNameTagProc, ShownMarkerFollowsTheFighterOnScreen) {
  struct Case {
    f32 wy, height, sx, sy;
    u32 type, tag;
  };
  // The first row gives a height of 10 + 7.3 - 2.5, about 14.8. In the third the sum cancels to 0
  // and leaves -2.5, and the computer gets no line despite its tag. In the last a screen y of -0.0
  // must become +0.0 in the joint, which only a comparison of bits can tell.
  const Case cases[] = {
      {10.0f, 7.3f, 320.5f, 111.1f, 0, 0x41},
      {-3.3f, 0.1f, -12.25f, -400.7f, 0, 0x41},
      {1e-8f, -1e-8f, 0.0f, 56.0f, 1, 0x41},
      {5.0f, 2.5f, 1.0f, -0.0f, 0, 0x78},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wy);
    types = {{3, c.type}};
    states = {{3, 1}};
    stocks = {{3, 2}};
    tags = {{3, c.tag}};
    f.set_u8(kForce + 3, 1);  // shown without a name too
    wx = 1.25f;
    wy = c.wy;
    wz = -8.5f;
    height = c.height;
    sx = c.sx;
    sy = c.sy;
    run();
    const auto project = f.calls_to(at::lbVector_WorldToScreen).at(0);
    EXPECT_EQ(project.arg(3), 0x80890000u);
    EXPECT_EQ(project.arg(6), 0u);
    // The point passed to the projection is the same buffer the coordinates were loaded into, with
    // y adjusted in place, so it can be read back after the call.
    const u32 w = project.arg(4);
    EXPECT_EQ(f.calls_to(at::Player_LoadPlayerCoords).at(0).arg(4), w);
    EXPECT_EQ(f.calls_to(at::Player_800360D8).at(0).arg(3), 3u);
    // The sum is rounded to single before 2.5 is taken off. Doing both steps in double and
    // rounding once could differ in the last bit.
    const f64 y = ppc::fsubs(ppc::fadds(f64(c.wy), f64(c.height)), 2.5);
    EXPECT_EQ(rt::read32(f.cpu(), w + 4), ppc::stfs_bits(y));
    EXPECT_EQ(rt::read32(f.cpu(), w), std::bit_cast<u32>(1.25f));
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x38), std::bit_cast<u32>(c.sx));
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x3C), std::bit_cast<u32>(-c.sy));
    const bool named = c.type == 0 && c.tag != 0x78;
    const auto moves = f.calls_to(at::Sis_746C);
    ASSERT_EQ(moves.size(), named ? 1u : 0u);
    if (named) {
      EXPECT_EQ(std::vector<u32>({moves[0].arg(3), moves[0].arg(4)}), std::vector<u32>({kTextObj, 0x43}));
      EXPECT_EQ(moves[0].farg(1), f64(c.sx));
      // The line uses the unflipped screen y, unlike the joint: for 111.1 the joint gets -111.1
      // and the line about 55.1.
      EXPECT_EQ(moves[0].farg(2), ppc::fsubs(f64(c.sy), 56.0));
    }
    // The two markings belong to the writes of x at 0x38 and y at 0x3C. The flags stay 0 because
    // the marking is stubbed, so the second one is not skipped.
    const std::string dirty = "dirty@16 dirty@18 ";
    EXPECT_NE(trace(at::fn_802FCC44).find("coords@11 height@12 match_camera@13 project@14 " + dirty),
              std::string::npos);
  }
}

TEST_F(HudNameTags, CameraCallbackDrawsOrParksTheNames) {
  const u32 g = 0x80970000;
  f.set_u32(g + 0x28, 0x80730000);
  // Slots 0, 3 and 5 are named humans. Slot 1 has the no-name tag, slot 2 is a computer and slot 4
  // has type 3, so their lines must not be moved even though they have handles.
  types = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 3}, {5, 0}};
  tags = {{0, 0x41}, {1, 0x78}, {2, 0x42}, {3, 0x43}, {4, 0x44}, {5, 0x45}};
  struct Case {
    u32 hud;
    u8 tags_hidden;
    bool draws;
  };
  // Either switch is enough to park the names. The 0x100 case shows that the HUD answer is tested
  // as a whole word, since its low byte is 0.
  for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 1, false}, Case{0x100, 0, false}}) {
    SCOPED_TRACE(fmt::format("{} {}", c.hud, c.tags_hidden));
    hud_hidden = c.hud;
    f.set_u8(kHidden, c.tags_hidden);
    f.clear_calls();
    f.cpu().regs.gpr[3] = g;
    f.cpu().regs.gpr[4] = 1;
    f.call(at::fn_802FCAC4);
    if (c.draws) {
      EXPECT_EQ(trace(at::fn_802FCAC4), "hud_hidden@0 current@1 draw_links@2 end@3 ");
      EXPECT_EQ(f.calls()[1].arg(3), 0x80730000u);
      EXPECT_EQ(std::vector<u32>({f.calls()[2].arg(3), f.calls()[2].arg(4)}), std::vector<u32>({g, 7}));
      continue;
    }
    std::vector<u32> parked;
    for (const auto& m : f.calls_to(at::Sis_746C)) {
      EXPECT_EQ(m.arg(3), kTextObj);
      EXPECT_EQ(m.farg(1), -5000.0);
      EXPECT_EQ(m.farg(2), 0.0);
      parked.push_back(m.arg(4));
    }
    EXPECT_EQ(parked, std::vector<u32>({0x40, 0x43, 0x45}));
    EXPECT_TRUE(f.calls_to(at::TUL_CObjSetCurrent).empty());
  }
}

TEST_F(HudNameTags, CameraCallbackDrawsOnlyWhenTheCameraWasMadeCurrent) {
  const u32 g = 0x80970000;
  f.set_u32(g + 0x28, 0x80730000);
  // Any nonzero answer counts as success: 2 rules out a comparison with 1, and 0x80000000 rules
  // out a signed test for greater than zero. On 0 nothing is drawn, the camera is not ended and no
  // name is parked.
  for (const u32 current : {0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(current);
    f.stub(at::TUL_CObjSetCurrent, [current](rt::Cpu& cpu) { cpu.regs.gpr[3] = current; });
    hud_hidden = 0;
    f.set_u8(kHidden, 0);
    f.clear_calls();
    f.cpu().regs.gpr[3] = g;
    f.cpu().regs.gpr[4] = 1;
    f.call(at::fn_802FCAC4);
    EXPECT_EQ(trace(at::fn_802FCAC4),
              current ? "hud_hidden@0 current@1 draw_links@2 end@3 " : "hud_hidden@0 current@1 ");
    EXPECT_TRUE(f.calls_to(at::Sis_746C).empty());
  }
}

// The hidden switch and the six force flags are checked by their stores, so the width counts too:
// one byte each, with nothing written beyond the sixth slot.
TEST_F(HudNameTags, SwitchesAndFreeing) {
  EXPECT_EQ(testing::store_texts(f.call(at::un_802FD450)), std::vector<std::string>{"804D6D6C: 01"});
  EXPECT_EQ(testing::store_texts(f.call(at::un_802FD45C)), std::vector<std::string>{"804D6D6C: 00"});
  EXPECT_EQ(testing::store_texts(f.call(at::un_802FD404)),
            std::vector<std::string>(
                {"804D6D70: 01", "804D6D71: 01", "804D6D72: 01", "804D6D73: 01", "804D6D74: 01", "804D6D75: 01"}));
  f.clear_calls();
  f.call(at::un_802FD428);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(std::vector<u32>({f.calls()[0].arg(3), f.calls()[0].arg(4)}), std::vector<u32>({kForce, 6}));

  // Only slots 1, 3 and 5 have a marker; empty words must be skipped, so the marker site frees
  // three times.
  for (u32 s = 0; s < 6; ++s) f.set_u32(kMarkers + 4 * s, s % 2 ? 0x80940000 + s : 0);
  f.set_u32(kCameraWord, 0);
  f.clear_calls();
  f.call(at::un_802FD468);
  EXPECT_EQ(trace(at::un_802FD468), "free@0 free@0 free@0 free@1 ");
  std::vector<u32> freed;
  for (const auto& c : f.calls()) freed.push_back(c.arg(3));
  EXPECT_EQ(freed, std::vector<u32>({0x80940001, 0x80940003, 0x80940005, 0}));  // the camera without a test
  // Freeing leaves the marker's address in the table. The words go back to 0 when the creation
  // routine runs, so a nonzero word alone does not show that the marker still exists.
  EXPECT_EQ(rt::read32(f.cpu(), kMarkers + 4), 0x80940001u);

  // The render callback passes its object and second argument on unchanged in a single call.
  f.clear_calls();
  f.cpu().regs.gpr[3] = 0x80940000;
  f.cpu().regs.gpr[4] = 2;
  f.call(at::NameTag_RenderCallback);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(std::vector<u32>({f.calls()[0].arg(3), f.calls()[0].arg(4)}), std::vector<u32>({0x80940000, 2}));
}

}  // namespace
}  // namespace korv::game::hud_nametag_test
