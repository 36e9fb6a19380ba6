// The magnifier's bubbles on the port fixture: the placement callback (its
// pass and match tests, the centred vector, the pointer's turn, the HUD
// translation in single precision and the edge table by side), and the
// bubbles' creation, the camera's size, freeing, hiding and the queries.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/hud_call_trace.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::hud_magnify_test {
namespace {

namespace at {
// ifMagnify_802FB8C0 is the render callback, ifMagnify_802FBBDC the camera's and
// ifMagnify_802FC3BC the user data destructor; the last two occur here only as values passed to a
// callee.
constexpr u32 ifMagnify_802FB6E8 = 0x802FB6E8, ifMagnify_802FB73C = 0x802FB73C, ifMagnify_802FB8C0 = 0x802FB8C0,
              ifMagnify_802FBBDC = 0x802FBBDC, ifMagnify_802FC3BC = 0x802FC3BC, ifMagnify_802FC3C0 = 0x802FC3C0,
              ifMagnify_802FC618 = 0x802FC618, ifMagnify_802FC750 = 0x802FC750, ifMagnify_802FC7C0 = 0x802FC7C0,
              ifMagnify_802FC870 = 0x802FC870, ifMagnify_802FC8E8 = 0x802FC8E8, ifMagnify_802FC940 = 0x802FC940,
              ifMagnify_802FC998 = 0x802FC998;
// un_802FD928 and un_802FD9D8 are the functions that register and unregister a player with the
// side markers, so the placement callback is what feeds those markers. The two Kind addresses at
// the end are bytes in memory, not functions.
constexpr u32 gmVs_GetSceneController = 0x8016AE38, ifAll_IsHUDHidden = 0x802F36B0, Camera_80030130 = 0x80030130,
              Player_GetEntity = 0x80034110, ftLib_GetScreenPos = 0x80086A58, atan2f = 0x80022C30, assert_ = 0x80388220,
              TUL_JObjSetMtxDirtySub = 0x803732E8, TUL_GObj_JObjCallback = 0x80391070,
              Player_GetPlayerSlotType = 0x8003241C, gm_8016B168 = 0x8016B168, Player_GetTeam = 0x80033370,
              gm_80160854 = 0x80160854, gm_80160968 = 0x80160968, un_802FD928 = 0x802FD928, un_802FD9D8 = 0x802FD9D8,
              GObj_Create = 0x803901F0, TUL_GObjFree = 0x80390228, GObj_InitUserData = 0x80390B68,
              TUL_JObjLoadJoint = 0x80370E44, TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C,
              GObj_SetupGXLinkMax = 0x8039075C, lb_80011E24 = 0x80011E24, GXGetTexBufferSize = 0x8033E78C,
              TUL_MemAlloc = 0x8037F1E4, lb_80013B14 = 0x80013B14, TUL_CObjSetOrtho = 0x8036A194,
              TUL_CObjSetViewport = 0x8036A058, TUL_CObjSetScissorx4 = 0x8036A010, Ground_801C0604 = 0x801C0604,
              Ground_801C0618 = 0x801C0618, Ground_801C062C = 0x801C062C, Ground_801C0640 = 0x801C0640,
              memzero = 0x8000C160, ifAll_GetArchive = 0x802F3690, lbArchive_LoadSections = 0x80016AF0,
              TUL_GObj_JObjKind = 0x804D7849, TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// The state opens with the scene pointer and four stage colours, 0x14 bytes in all, and the
// bubbles follow directly.
constexpr u32 kState = 0x804A1DE0, kBubbles = 0x804A1DF4;
// A bubble takes 16 bytes: its GObj, the pointer joint, the image description and, at offset 12, a
// byte of flags. In that byte 0x80 means drawn, 0x40 means parts hidden, and the low six bits hold
// the side. There are six bubbles, indexed by player slot.
constexpr u32 bubble(u32 s) { return kBubbles + 16 * s; }
constexpr u32 kMC = 0x80470000, kFighter = 0x80D00000, kPointer = 0x80921000, kRoot = 0x80922000;

// The expected traces below use these names with the position of the callee in the planted list,
// so "leave@20" is the last entry of the callback's list.
const std::map<u32, std::string>& names() {
  static const std::map<u32, std::string> n = {
      {at::gmVs_GetSceneController, "mc"},  {at::ifAll_IsHUDHidden, "hud_hidden"},
      {at::Camera_80030130, "mode6"},       {at::Player_GetEntity, "fighter"},
      {at::ftLib_GetScreenPos, "screen"},   {at::atan2f, "atan2f"},
      {at::ifMagnify_802FB73C, "clamp"},    {at::Player_GetPlayerSlotType, "type"},
      {at::gm_8016B168, "teams"},           {at::Player_GetTeam, "team"},
      {at::gm_80160854, "colour_index"},    {at::gm_80160968, "colour"},
      {at::un_802FD928, "enter"},           {at::un_802FD9D8, "leave"},
      {at::GObj_InitUserData, "user_data"}, {at::lb_80011E24, "joint"},
      {at::GXGetTexBufferSize, "size"},     {at::TUL_MemAlloc, "alloc"},
  };
  return n;
}

struct HudMagnify : ::testing::Test {
  testing::PortFixture f;
  // What the stubs answer. The lambdas capture this and read the fields at the time of the call,
  // so a test can change them between two placements without stubbing again.
  u8 shown = 1;
  u32 hud_hidden = 0, mode6 = 0, fighter = kFighter;
  f32 sx = 0, sy = 0, angle = 0;
  f32 ex = 0, ey = 0;
  u8 side = 0;
  u32 entered_colour = 0;
  void SetUp() override {
    f.register_unit("vantor/if/ifmagnify");
    using hud_call_trace::plant;
    // The positions follow the callback's path: 0 to 3 are the tests that can end it early, 4 and
    // 5 find the direction, 6 to 8 turn the pointer, 9 is the clamp, 10 to 12 move the root, 13
    // draws, 14 to 19 fetch the colour and register the player, and 20 unregisters.
    plant(f, at::ifMagnify_802FB8C0,
          {at::gmVs_GetSceneController,
           at::ifAll_IsHUDHidden,
           at::Camera_80030130,
           at::Player_GetEntity,
           at::ftLib_GetScreenPos,
           at::atan2f,
           at::assert_,
           at::assert_,
           at::TUL_JObjSetMtxDirtySub,
           at::ifMagnify_802FB73C,
           at::assert_,
           at::assert_,
           at::TUL_JObjSetMtxDirtySub,
           at::TUL_GObj_JObjCallback,
           at::Player_GetPlayerSlotType,
           at::gm_8016B168,
           at::Player_GetTeam,
           at::gm_80160854,
           at::gm_80160968,
           at::un_802FD928,
           at::un_802FD9D8});
    // The side query calls the drawn query. That callee is not stubbed, so the query test runs the
    // two together.
    plant(f, at::ifMagnify_802FB6E8, {at::ifMagnify_802FC998});
    // The answer points at a record whose byte at offset 5 says whether the match is shown. It is
    // written anew on each call, from the current value of the field.
    f.stub(at::gmVs_GetSceneController, [this](rt::Cpu& cpu) {
      rt::write8(cpu, kMC + 5, shown);
      cpu.regs.gpr[3] = kMC;
    });
    f.stub(at::ifAll_IsHUDHidden, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = hud_hidden; });
    f.stub(at::Camera_80030130, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode6; });
    f.stub(at::Player_GetEntity, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = fighter; });
    // The position comes back through the pointer in r4, as two singles.
    f.stub(at::ftLib_GetScreenPos, [this](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(sx));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(sy));
    });
    f.stub(at::atan2f, [this](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = angle; });
    // the clamp as a stand-in: its border point and side
    f.stub(at::ifMagnify_802FB73C, [this](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(ex));
      // The side replaces the low six bits and the top two are kept, so the drawn bit survives the
      // clamp.
      rt::write32(cpu, cpu.regs.gpr[5] + 4, std::bit_cast<u32>(ey));
      const u32 b = cpu.regs.gpr[3];
      rt::write8(cpu, b + 12, u8((rt::read8(cpu, b + 12) & 0xC0) | side));
    });
    // Slot 2 of type 3 in team 4: each answer apart from the slot and the others.
    f.stub(at::Player_GetPlayerSlotType, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 3; });
    // The slot, type, team and team flag are 2, 3, 4 and 1. Because no two are equal, swapped
    // arguments to the colour index call cannot go unnoticed.
    f.stub(at::gm_8016B168, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    f.stub(at::Player_GetTeam, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 4; });
    f.stub(at::gm_80160854, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x17; });
    f.stub(at::gm_80160968, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xA1B2C3D4; });
    // The colour is passed by address, so it is read while the call is in progress and the memory
    // behind the pointer is sure to be still valid.
    f.stub(at::un_802FD928, [this](rt::Cpu& cpu) { entered_colour = rt::read32(cpu, cpu.regs.gpr[5]); });
    for (u32 a : {at::assert_, at::TUL_JObjSetMtxDirtySub, at::TUL_GObj_JObjCallback, at::un_802FD9D8}) f.stub(a);
  }
  std::string trace(u32 addr) { return hud_call_trace::trace(f, addr, names()); }
  // Runs the callback once for bubble s. The flags byte is not touched here, so the caller must
  // set it first; the recorded calls are cleared so that a trace covers this one run.
  void place(u32 s, u32 pass) {
    const u32 g = 0x80940000;
    f.set_u32(g + 0x28, kRoot);
    f.set_u32(g + 0x2C, bubble(s));
    f.set_u32(bubble(s) + 4, kPointer);
    f.clear_calls();
    f.cpu().regs.gpr[3] = g;
    f.cpu().regs.gpr[4] = pass;
    f.call(at::ifMagnify_802FB8C0);
  }
};

TEST_F(HudMagnify, PlacementWorksOnlyInPassZeroOfADrawnBubble) {
  // The bubble is ready to be drawn, so only the pass number can be what stops it. In passes 1 and
  // 2 the callback leaves without a single call, not even to unregister the player.
  f.set_u8(bubble(4) + 12, 0x80);
  for (const u32 pass : {1u, 2u}) {
    place(4, pass);
    EXPECT_TRUE(f.calls().empty()) << pass;
  }
  struct Case {
    const char* what;
    u8 shown, flags;
    u32 hud, mode, fighter;
    std::string calls;
  };
  // Each row fails one test further along than the row before it, and the trace ends there.
  // Whatever the reason, the player is taken off the side markers, so a marker does not outlive
  // its bubble.
  const Case cases[] = {
      {"match not shown", 0, 0x80, 0, 0, kFighter, "mc@0 leave@20 "},
      {"HUD hidden", 1, 0x80, 1, 0, kFighter, "mc@0 hud_hidden@1 leave@20 "},
      {"camera mode 6", 1, 0x80, 0, 1, kFighter, "mc@0 hud_hidden@1 mode6@2 leave@20 "},
      {"not drawn", 1, 0x7F, 0, 0, kFighter, "mc@0 hud_hidden@1 mode6@2 leave@20 "},
      {"no fighter", 1, 0x80, 0, 0, 0, "mc@0 hud_hidden@1 mode6@2 fighter@3 leave@20 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shown = c.shown;
    hud_hidden = c.hud;
    mode6 = c.mode;
    fighter = c.fighter;
    f.set_u8(bubble(4) + 12, c.flags);
    place(4, 0);
    EXPECT_EQ(trace(at::ifMagnify_802FB8C0), c.calls);
    // The player unregistered is the bubble's own slot. Slot 4 differs from any other number these
    // rows use.
    EXPECT_EQ(f.calls().back().arg(3), 4u);
    for (const auto& e : f.calls_to(at::Player_GetEntity)) EXPECT_EQ(e.arg(3), 4u);
  }
}

TEST_F(HudMagnify, BubbleTurnsMovesAndEntersItsEdge) {
  struct Case {
    f32 sx, sy, angle, ex, ey;
    u8 side;
    u32 pointer_flags, root_flags;
    std::string tail;
  };
  // One row for each side. Sides 2 and 4 go on to fetch the colour and register with the markers;
  // sides 1 and 3 unregister instead. The joint flags vary with them to cover the ways of leaving
  // a matrix unmarked.
  const Case cases[] = {
      {600.5f, 200.25f, 0.1415f, 252.7f, 14.3f, 4, 0, 0x40,
       "draw@13 type@14 teams@15 team@16 colour_index@17 colour@18 enter@19 "},
      {-33.3f, 470.0f, -2.75f, -252.7f, -160.1f, 2, 0x40, 0,
       "draw@13 type@14 teams@15 team@16 colour_index@17 colour@18 enter@19 "},
      {320.0f, -999.0f, 1.5707964f, 0.0f, 162.7f, 1, 0, 0, "draw@13 leave@20 "},
      {123.4f, 1e6f, -1.0f, -91.3f, -162.7f, 3, 0x02000000, 0x00800040, "draw@13 leave@20 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sx);
    sx = c.sx;
    sy = c.sy;
    angle = c.angle;
    ex = c.ex;
    ey = c.ey;
    side = c.side;
    // The old side is all ones, so the side that decides the branch has to be the one the clamp
    // has just written.
    f.set_u8(bubble(2) + 12, 0x80 | 0x3F);
    f.set_u32(kPointer + 0x14, c.pointer_flags);
    f.set_u32(kRoot + 0x14, c.root_flags);
    f.set_u32(kRoot + 0x38, 0xDEADBEEF);
    entered_colour = 0;
    place(2, 0);
    const std::string head = "mc@0 hud_hidden@1 mode6@2 fighter@3 screen@4 atan2f@5 ";
    // A setter marks the matrix unless 0x02000000 is set, or 0x40 is set without 0x00800000. So
    // 0x40 alone gives no dirty call, while 0x00800040 in the last row does give one.
    const std::string pd = (c.pointer_flags & 0x02000000) || (c.pointer_flags & 0x00800040) == 0x40 ? "" : "dirty@8 ";
    const std::string rd = (c.root_flags & 0x02000000) || (c.root_flags & 0x00800040) == 0x40 ? "" : "dirty@12 ";
    EXPECT_EQ(trace(at::ifMagnify_802FB8C0), head + pd + "clamp@9 " + rd + c.tail);
    EXPECT_EQ(f.calls_to(at::ftLib_GetScreenPos).at(0).arg(3), kFighter);
    const auto a = f.calls_to(at::atan2f).at(0);
    // The vector runs from the centre of a 640 by 480 screen, with y turned to point upwards. For
    // 600.5, 200.25 it is 280.5, 39.75, and atan2f takes the y first.
    const f64 vx = ppc::fsubs(f64(c.sx), 320.0), vy = -ppc::fsubs(f64(c.sy), 240.0);
    EXPECT_EQ(a.farg(1), vy);
    EXPECT_EQ(a.farg(2), vx);
    const auto cl = f.calls_to(at::ifMagnify_802FB73C).at(0);
    EXPECT_EQ(cl.arg(3), bubble(2));
    // Read through the pointer after the callback has returned, which works only as long as
    // nothing has reused that memory since.
    EXPECT_EQ(rt::read32(f.cpu(), cl.arg(4)), ppc::stfs_bits(vx));
    EXPECT_EQ(rt::read32(f.cpu(), cl.arg(4) + 4), ppc::stfs_bits(vy));
    // The angle is stored as atan2f gave it, without an offset or a change of sign.
    EXPECT_EQ(rt::read32(f.cpu(), kPointer + 0x24), std::bit_cast<u32>(c.angle));
    // The clamp's border point is scaled to HUD units with a factor of its own for each axis. The
    // factors are given as bits and the products rounded to single, so an ordinary double product
    // would not do as the expected value.
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x38),
              ppc::stfs_bits(ppc::fmuls(f64(std::bit_cast<f32>(0x3DBAE148u)), f64(c.ex))));
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x3C),
              ppc::stfs_bits(ppc::fmuls(f64(std::bit_cast<f32>(0x3DCCCCCDu)), f64(c.ey))));
    // The z is written as well, so the old depth of the root joint does not remain.
    EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x40), 0u);
    const auto d = f.calls_to(at::TUL_GObj_JObjCallback).at(0);
    EXPECT_EQ(std::vector<u32>({d.arg(3), d.arg(4)}), std::vector<u32>({0x80940000, 0}));
    if (c.side == 4 || c.side == 2) {
      const auto e = f.calls_to(at::un_802FD928).at(0);
      // The two numberings differ: side 2 of the bubble is marker side 1, and side 4 is marker
      // side 2.
      EXPECT_EQ(std::vector<u32>({e.arg(3), e.arg(4)}), std::vector<u32>({2, c.side == 2 ? 1u : 2u}));
      EXPECT_EQ(entered_colour, 0xA1B2C3D4u);
      const auto ci = f.calls_to(at::gm_80160854).at(0);
      // In order: the slot, its team, the team flag and the slot type. The index that comes back,
      // 0x17, is then the only argument of the colour call.
      EXPECT_EQ(std::vector<u32>({ci.arg(3), ci.arg(4), ci.arg(5), ci.arg(6)}), std::vector<u32>({2, 4, 1, 3}));
      EXPECT_EQ(f.calls_to(at::gm_80160968).at(0).arg(3), 0x17u);
      EXPECT_EQ(f.calls_to(at::Player_GetPlayerSlotType).at(0).arg(3), 2u);
      EXPECT_EQ(f.calls_to(at::Player_GetTeam).at(0).arg(3), 2u);
    } else {
      EXPECT_EQ(f.calls_to(at::un_802FD9D8).at(0).arg(3), 2u);
    }
  }
  // a pointer joint with a quaternion rotation asserts
  f.stub(at::assert_, [](rt::Cpu&) { throw 1; });
  f.set_u32(kPointer + 0x14, 0x00020000);
  f.set_u8(bubble(2) + 12, 0x80);
  // Bit 0x00020000 of the pointer joint's flags marks a quaternion rotation, which an angle cannot
  // be stored into. The throwing stub ends the call at the assert, before the clamp is reached.
  EXPECT_ANY_THROW(place(2, 0));
  const auto as = f.calls_to(at::assert_).at(0);
  EXPECT_EQ(std::vector<u32>({as.arg(3), as.arg(4), as.arg(5)}), std::vector<u32>({0x804D57F0, 682, 0x803F988C}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FB8C0u, 0x80388220u), (std::vector<u32>{32}));
}

TEST_F(HudMagnify, QueriesAndTheHideSwitch) {
  struct Case {
    u8 flags;
    u32 drawn, side;
  };
  // A bubble that is not drawn answers side 0, whatever its low bits hold: 0x04 gives 0 and 0x84
  // gives 4. The parts hidden bit does not matter, as 0xC2 shows, and 0xBF returns all six side
  // bits.
  for (const Case& c : {Case{0x84, 1, 4}, Case{0x04, 0, 0}, Case{0xC2, 1, 2}, Case{0x7F, 0, 0}, Case{0xBF, 1, 0x3F}}) {
    SCOPED_TRACE(int(c.flags));
    f.set_u8(bubble(3) + 12, c.flags);
    f.cpu().regs.gpr[3] = 3;
    f.call(at::ifMagnify_802FC998);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.drawn);
    f.cpu().regs.gpr[3] = 3;
    f.call(at::ifMagnify_802FB6E8);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.side);
  }
  // The values mix the drawn bit, the hide bit and the side, so a change to any other bit shows.
  // 0x85 becomes 0xC5 and then 0x85 again.
  const u8 before[] = {0x00, 0x85, 0x40, 0xFF, 0x3F, 0xC1};
  for (u32 s = 0; s < 6; ++s) f.set_u8(bubble(s) + 12, before[s]);
  f.call(at::ifMagnify_802FC8E8);
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(rt::read8(f.cpu(), bubble(s) + 12), before[s] | 0x40) << s;
  f.call(at::ifMagnify_802FC940);
  // Showing clears the bit in all six bubbles rather than restoring an earlier state, so 0x40 ends
  // as 0 and 0xFF as 0xBF.
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(rt::read8(f.cpu(), bubble(s) + 12), before[s] & ~0x40) << s;
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(HudMagnify, StageColoursWithTheDefault) {
  const u32 grounds[] = {at::Ground_801C0604, at::Ground_801C0618, at::Ground_801C062C, at::Ground_801C0640};
  // The stage functions return the address of a colour or 0. The two zeros alternate with real
  // answers, so the default has to be chosen for each colour separately.
  const u32 answers[] = {0x80E00000, 0, 0x80E00008, 0};
  for (u32 i = 0; i < 4; ++i) {
    f.stub(grounds[i], [a = answers[i]](rt::Cpu& cpu) { cpu.regs.gpr[3] = a; });
  }
  hud_call_trace::plant(f, at::ifMagnify_802FC7C0, {grounds[0], grounds[1], grounds[2], grounds[3]});
  f.set_u32(0x80E00000, 0x11223344);
  f.set_u32(0x80E00008, 0x55667788);
  // The default colour, used for each stage function that answers 0.
  f.set_u32(0x804DDB60, 0x99AABBCC);
  const u32 dest = 0x80E10000;
  f.cpu().regs.gpr[3] = dest;
  f.call(at::ifMagnify_802FC7C0);
  std::vector<u32> got;
  // The colours start one word in, because the first word of the state belongs to the scene
  // pointer. The check on that word below sees that it is left alone.
  for (u32 i = 0; i < 4; ++i) got.push_back(rt::read32(f.cpu(), dest + 4 + 4 * i));
  EXPECT_EQ(got, std::vector<u32>({0x11223344, 0x99AABBCC, 0x55667788, 0x99AABBCC}));
  EXPECT_EQ(rt::read32(f.cpu(), dest), 0u);
  // With no names given, the trace shows the bare addresses; the four functions are asked in the
  // order of the colours.
  EXPECT_EQ(hud_call_trace::trace(f, at::ifMagnify_802FC7C0, {}), "801C0604@0 801C0618@1 801C062C@2 801C0640@3 ");
}

TEST_F(HudMagnify, BubblesAreCreatedWithTheirTextures) {
  using hud_call_trace::plant;
  // Sites 7 and 8 run only for slots above 0, and site 0 only when the bubble already has an
  // object. The joint lookup appears twice, at 6 and at 9.
  plant(f, at::ifMagnify_802FC3C0,
        {at::TUL_GObjFree, at::GObj_Create, at::GObj_InitUserData, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70,
         at::GObj_SetupGXLink, at::lb_80011E24, at::GXGetTexBufferSize, at::TUL_MemAlloc, at::lb_80011E24,
         at::Player_GetPlayerSlotType, at::gm_8016B168, at::Player_GetTeam, at::gm_80160854, at::gm_80160968});
  // the bubble model: joints 1 and 2 with their display objects
  const u32 j1 = 0x80931000, j2 = 0x80932000;
  // Joint 1 has one display object and joint 2 has two. The first of each carries a colour record,
  // and the second one of joint 2 carries the texture whose image is exchanged.
  const u32 d1 = 0x80933000, d2a = 0x80934000, d2b = 0x80935000;
  const u32 m1 = 0x80936000, m2a = 0x80937000, m2b = 0x80938000, tobj = 0x80939000;
  f.set_u32(j1 + 0x18, d1);
  f.set_u32(d1 + 8, m1);
  f.set_u32(m1 + 0x0C, 0x8093A000);
  f.set_u32(j2 + 0x18, d2a);
  f.set_u32(d2a + 8, m2a);
  f.set_u32(m2a + 0x0C, 0x8093B000);
  f.set_u32(d2a + 4, d2b);
  f.set_u32(d2b + 8, m2b);
  f.set_u32(m2b + 8, tobj);
  const u32 image0 = 0x8093C000;
  // The texture object refers to its image description at offset 0x58. The description is six
  // words: the pixel address, width and height as half words, the format, and three more that the
  // copy must carry along.
  f.set_u32(tobj + 0x58, image0);
  f.set_u32(image0 + 0, 0x81000000);
  f.set_u16(image0 + 4, 96);
  f.set_u16(image0 + 6, 64);
  f.set_u32(image0 + 8, 5);
  f.set_u32(image0 + 12, 0x0C0C0C0C);
  f.set_u32(image0 + 16, 0x10101010);
  f.set_u32(image0 + 20, 0x14141414);
  // The joint description is three loads away: state to scene, scene to model set, model set to
  // description.
  f.set_u32(kState, 0x80990000);  // scene: its first word is the model set
  f.set_u32(0x80990000, 0x80991000);
  f.set_u32(0x80991000, 0x80992000);  // joint description
  f.set_u8(at::TUL_GObj_JObjKind, 0x3A);
  f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80940000; });
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80930000; });
  // The joint asked for by index is returned through the pointer in r4: 1 is the pointer joint,
  // and any other index gives joint 2.
  f.stub(at::lb_80011E24, [=](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], cpu.regs.gpr[5] == 1 ? j1 : j2); });
  // Chosen not to be a multiple of 32. The allocation asked for must then be 0x3020, the next one.
  f.stub(at::GXGetTexBufferSize, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x3001; });
  f.stub(at::TUL_MemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x81100000; });
  for (u32 a : {at::TUL_GObjFree, at::GObj_InitUserData, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink}) f.stub(a);
  // The low byte is the alpha. The colour answered by the stub ends in D4, so the EE found
  // afterwards shows that only three bytes were written.
  for (u32 rec : {0x8093A000u, 0x8093B000u}) f.set_u32(rec + 4, 0x000000EE);

  // Slot 0 keeps the model's own image description, while a higher slot gets its own copy with its
  // own pixel memory. Slot 3 also starts with an old object, which must be freed before the new
  // one is made.
  for (const u32 s : {0u, 3u}) {
    SCOPED_TRACE(s);
    f.set_u32(bubble(s), s == 3 ? 0x80950000 : 0);
    f.set_u8(bubble(s) + 12, 0xFF);
    f.clear_calls();
    f.cpu().regs.gpr[3] = s;
    f.call(at::ifMagnify_802FC3C0);
    std::string want = s == 3 ? "free@0 " : "";
    want += "create@1 user_data@2 load@3 attach@4 link@5 joint@6 ";
    if (s != 0) want += "size@7 alloc@8 ";
    want += "joint@9 type@10 teams@11 team@12 colour_index@13 colour@14 ";
    EXPECT_EQ(trace(at::ifMagnify_802FC3C0), want);
    const auto ud = f.calls_to(at::GObj_InitUserData).at(0);
    // The bubble itself becomes the user data of the object. That is how the placement callback
    // gets from its GObj back to the slot's state.
    EXPECT_EQ(std::vector<u32>({ud.arg(3), ud.arg(4), ud.arg(5), ud.arg(6)}),
              std::vector<u32>({0x80940000, 14, at::ifMagnify_802FC3BC, bubble(s)}));
    EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint).at(0).arg(3), 0x80992000u);
    const auto link = f.calls_to(at::GObj_SetupGXLink).at(0);
    EXPECT_EQ(std::vector<u32>({link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
              std::vector<u32>({0x80940000, at::ifMagnify_802FB8C0, 11, 0}));
    const auto joints = f.calls_to(at::lb_80011E24);
    ASSERT_EQ(joints.size(), 2u);
    // Joint 2 is looked up first. The lookup of joint 1 writes straight into the bubble at offset
    // 4, where the placement callback expects the pointer joint.
    EXPECT_EQ(std::vector<u32>({joints[0].arg(3), joints[0].arg(5), joints[0].arg(6)}),
              std::vector<u32>({0x80930000, 2, 0xFFFFFFFF}));
    EXPECT_EQ(std::vector<u32>({joints[1].arg(3), joints[1].arg(4), joints[1].arg(5)}),
              std::vector<u32>({0x80930000, bubble(s) + 4, 1}));
    if (s == 0) {
      EXPECT_EQ(rt::read32(f.cpu(), bubble(0) + 8), image0);
    } else {
      // The copies are 24 bytes each and start with slot 1, directly after the 0x74 bytes of
      // state; slot 3 has its own at 0x804A1E84.
      const u32 copy = 0x804A1E3C + 24 * s;
      EXPECT_EQ(rt::read32(f.cpu(), bubble(s) + 8), copy);
      // The texture has to point at the copy too, or the bubble would go on showing the shared
      // image.
      EXPECT_EQ(rt::read32(f.cpu(), tobj + 0x58), copy);
      EXPECT_EQ(rt::read32(f.cpu(), copy), 0x81100000u);
      EXPECT_EQ(rt::read16(f.cpu(), copy + 4), 96u);
      EXPECT_EQ(rt::read16(f.cpu(), copy + 6), 64u);
      EXPECT_EQ(rt::read32(f.cpu(), copy + 8), 5u);
      EXPECT_EQ(rt::read32(f.cpu(), copy + 20), 0x14141414u);
      const auto size = f.calls_to(at::GXGetTexBufferSize).at(0);
      EXPECT_EQ(std::vector<u32>({size.arg(3), size.arg(4), size.arg(5), size.arg(6), size.arg(7)}),
                std::vector<u32>({96, 64, 5, 0, 0}));
      EXPECT_EQ(f.calls_to(at::TUL_MemAlloc).at(0).arg(3), 0x3020u);
      EXPECT_EQ(f.calls_to(at::TUL_GObjFree).at(0).arg(3), 0x80950000u);
    }
    // red, green and blue of both colour records, alpha left
    EXPECT_EQ(rt::read32(f.cpu(), 0x8093A004), 0xA1B2C3EEu);
    EXPECT_EQ(rt::read32(f.cpu(), 0x8093B004), 0xA1B2C3EEu);
    EXPECT_EQ(rt::read32(f.cpu(), bubble(s)), 0x80940000u);
    EXPECT_EQ(rt::read32(f.cpu(), bubble(s) + 4), j1);
    EXPECT_EQ(rt::read8(f.cpu(), bubble(s) + 12), 0x3Fu);  // drawn and parts_hidden cleared, side kept
    // slot 0's image is reset to the model's for the next case
    f.set_u32(tobj + 0x58, image0);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FC3C0u, 0x80011E24u), (std::vector<u32>{28, 40}));
}

TEST_F(HudMagnify, FreeingTwiceFreesOnce) {
  hud_call_trace::plant(f, at::ifMagnify_802FC750, {at::TUL_GObjFree});
  f.stub(at::TUL_GObjFree);
  // Slot 2 has no object and must be skipped. The image words are filled to show that freeing
  // leaves them as they are.
  for (u32 s = 0; s < 6; ++s) {
    f.set_u32(bubble(s), s == 2 ? 0 : 0x80940000 + s);
    f.set_u32(bubble(s) + 8, 0x80A00000 + s);
  }
  f.call(at::ifMagnify_802FC750);
  std::vector<u32> freed;
  for (const auto& c : f.calls()) freed.push_back(c.arg(3));
  EXPECT_EQ(freed, std::vector<u32>({0x80940000, 0x80940001, 0x80940003, 0x80940004, 0x80940005}));
  for (u32 s = 0; s < 6; ++s) {
    EXPECT_EQ(rt::read32(f.cpu(), bubble(s)), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), bubble(s) + 8), 0x80A00000 + s);
  }
  f.clear_calls();
  // The first call zeroed the object words, so the second finds nothing to free.
  f.call(at::ifMagnify_802FC750);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(HudMagnify, CameraCoversTheTextureSize) {
  hud_call_trace::plant(f, at::ifMagnify_802FC618,
                        {at::GObj_Create, at::lb_80013B14, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax,
                         at::TUL_CObjSetOrtho, at::TUL_CObjSetViewport, at::TUL_CObjSetScissorx4});
  f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80940000; });
  f.stub(at::lb_80013B14, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80730000; });
  // The viewport is passed as a pointer to four half words, so the stub copies them during the
  // call instead of reading that memory afterwards.
  u32 rect[4] = {};
  f.stub(at::TUL_CObjSetViewport, [&rect](rt::Cpu& cpu) {
    for (u32 i = 0; i < 4; ++i) rect[i] = rt::read16(cpu, cpu.regs.gpr[4] + 2 * i);
  });
  for (u32 a : {at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax, at::TUL_CObjSetOrtho, at::TUL_CObjSetScissorx4})
    f.stub(a);
  f.set_u8(at::TUL_GObj_CameraKind, 0x2B);
  // The size is taken from the image of bubble 0, so that bubble has to exist before the camera is
  // set up.
  f.set_u32(bubble(0) + 8, 0x8093C000);
  f.set_u16(0x8093C004, 173);
  // A height of 0xFFFF must count as 65535; read as a signed half word it would be -1, and the
  // projection would turn over.
  f.set_u16(0x8093C006, 0xFFFF);
  f.call(at::ifMagnify_802FC618);
  const auto& k = f.calls();
  // One call to each planted callee, so the indices below follow the order of the planted list.
  ASSERT_EQ(k.size(), 7u);
  EXPECT_EQ(std::vector<u32>({k[0].arg(3), k[0].arg(4), k[0].arg(5)}), std::vector<u32>({14, 15, 0}));
  EXPECT_EQ(k[1].arg(3), 0x803F97E8u);
  EXPECT_EQ(std::vector<u32>({k[2].arg(3), k[2].arg(4), k[2].arg(5)}),
            std::vector<u32>({0x80940000, 0x2B, 0x80730000}));
  EXPECT_EQ(std::vector<u32>({k[3].arg(3), k[3].arg(4), k[3].arg(5)}),
            std::vector<u32>({0x80940000, at::ifMagnify_802FBBDC, 0}));
  // The mask of links the camera draws is 64 bits wide, and bit 4 alone is set.
  EXPECT_EQ(rt::read64(f.cpu(), 0x80940020), 0x10u);
  const f64 tenth = f64(std::bit_cast<f32>(0x3DCCCCCDu));
  // A tenth of the size is the extent to each side of the centre, so a width of 173 gives about
  // -17.3 to 17.3. The product is rounded to single, as the unit's own is.
  const f64 w = ppc::fmuls(tenth, 173.0), h = ppc::fmuls(tenth, 65535.0);
  EXPECT_EQ(k[4].arg(3), 0x80730000u);
  EXPECT_EQ(std::vector<f64>({k[4].farg(1), k[4].farg(2), k[4].farg(3), k[4].farg(4)}),
            std::vector<f64>({h, -h, -w, w}));
  // The viewport and the scissor cover the full image in pixels, each in the order left, right,
  // top, bottom.
  EXPECT_EQ(std::vector<u32>(rect, rect + 4), std::vector<u32>({0, 173, 0, 0xFFFF}));
  EXPECT_EQ(std::vector<u32>({k[6].arg(3), k[6].arg(4), k[6].arg(5), k[6].arg(6), k[6].arg(7)}),
            std::vector<u32>({0x80730000, 0, 173, 0, 0xFFFF}));
}

TEST_F(HudMagnify, CreationOrder) {
  // The callees in this list are stubbed, the unit's own functions among them, so only the
  // sequence and the arguments matter here.
  hud_call_trace::plant(f, at::ifMagnify_802FC870,
                        {at::memzero, at::ifMagnify_802FC7C0, at::ifAll_GetArchive, at::lbArchive_LoadSections,
                         at::ifMagnify_802FC3C0, at::ifMagnify_802FC618});
  f.stub(at::ifAll_GetArchive, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x804D6D5C; });
  f.set_u32(0x804D6D5C, 0x80980000);
  for (u32 a : {at::memzero, at::ifMagnify_802FC7C0, at::lbArchive_LoadSections, at::ifMagnify_802FC3C0,
                at::ifMagnify_802FC618})
    f.stub(a);
  f.call(at::ifMagnify_802FC870);
  // The order carries dependencies. The clearing comes first because the colours and the section
  // pointer are then written into the same block; its length of 0x74 is 0x14 plus six bubbles of
  // 16 bytes. The bubbles need the loaded scene, and the camera comes last because it reads the
  // image of bubble 0.
  EXPECT_EQ(testing::call_texts(f),
            (std::vector<std::string>{"8000C160(804A1DE0, 00000074)", "802FC7C0(804A1DE0)", "802F3690()",
                                      "80016AF0(80980000, 804A1DE0)", "802FC3C0(00000000)", "802FC3C0(00000001)",
                                      "802FC3C0(00000002)", "802FC3C0(00000003)", "802FC3C0(00000004)",
                                      "802FC3C0(00000005)", "802FC618()"}));
  const auto& ls = f.calls()[3];
  // The destination is the first word of the state, followed by the section's name and a closing
  // 0.
  EXPECT_EQ(std::vector<u32>({ls.arg(4), ls.arg(5), ls.arg(6)}), std::vector<u32>({kState, 0x804D57E8, 0}));
}

}  // namespace
}  // namespace korv::game::hud_magnify_test
