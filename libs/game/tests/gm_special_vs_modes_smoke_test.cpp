// The special versus modes and the stamina mode on the port fixture: every
// minor-scene callback of the eight special modes hands the versus flow the
// entry, its own saved selection and its hooks; the hooks' stores; the
// stamina mode's start record, knock-outs, watcher and contender count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_special_vs_modes_smoke {
namespace {

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 lbDvd_SetupVsPreloadCache = 0x800174BC;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetStocks = 0x80033BD8;
constexpr u32 Player_UpdateMatchFrameCount = 0x80035184;
constexpr u32 gm_SetupAllPlayerDefaults = 0x80167A14;
constexpr u32 gm_InitVsMode = 0x80167B50;
constexpr u32 gm_80167BC8 = 0x80167BC8;
constexpr u32 gm_LoadAnnouncer = 0x80168FC4;
constexpr u32 gm_SetGameSpeed = 0x8016B274;
constexpr u32 gm_8016B328 = 0x8016B328;
constexpr u32 gm_8016B33C = 0x8016B33C;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gmVsVantor_ResetKOCounts = 0x801A55C4;
constexpr u32 gmVsVantor_EnterCss = 0x801A5618;
constexpr u32 gmVsVantor_ExitCss = 0x801A5680;
constexpr u32 gmVsVantor_EnterSss = 0x801A5754;
constexpr u32 gmVsVantor_ExitSss = 0x801A57A8;
constexpr u32 gmVsVantor_EnterVs = 0x801A583C;
constexpr u32 gmVsVantor_ExitVs = 0x801A5AF0;
constexpr u32 gmVsVantor_EnterSuddenDeath = 0x801A5C3C;
constexpr u32 gmVsVantor_ExitSuddenDeath = 0x801A5EC8;
constexpr u32 gmVsVantor_EnterResults = 0x801A5F00;
constexpr u32 gmVsVantor_ExitResults = 0x801A5F64;
constexpr u32 gm_SetupSubColors = 0x801B0348;
constexpr u32 gm_801B91C8 = 0x801B91C8;
constexpr u32 gm_801B931C = 0x801B931C;
constexpr u32 gm_801B9600 = 0x801B9600;
constexpr u32 fn_801B96E8 = 0x801B96E8;
constexpr u32 gm_801B97C4 = 0x801B97C4;
constexpr u32 fn_801B9850 = 0x801B9850;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
}  // namespace at

constexpr u32 kEntry = 0x80500000;
constexpr u32 kEnter = 0x80500100;
constexpr u32 kSaveBlock = 0x80510000;
// Layout as the stamina tests read it: a u16 end timer at +0, four u32 out flags at +4 and four
// u16 slow-motion counters at +20, one per watched port. Player 1's flag is thus at +8 and his
// counter at +22.
constexpr u32 kWatch = 0x804975F8;

struct Mode {
  const char* unit;
  // Offset of the mode's saved selection in the save block. Selections are 320 bytes long, so
  // gmtiny at 0xE50 (3664) is followed by gmgiant at 0xF90 (3984), the stamina mode at 4304 and
  // gmslomo at 0x1210 (4624).
  u32 data;
  u32 variant;
  // Passed on to the match (first pair) and to sudden death (second pair), the rules hook in r5
  // and the player hook in r6. Zero is passed as it stands where the mode has no such hook.
  u32 rules_hook, player_hook, sudden_death_rules_hook, sudden_death_player_hook;
  // Index 4 is the mode's own hook, the same address as the nonzero hook fields above. It forwards
  // nothing, so the forwarding test leaves that role out. Reordering this array would break the
  // role numbers there.
  u32 addrs[13];  // in the order of the roles: select screens, hook, match, sudden death, results, OnInit, OnLoad
};

// Each row has either a rules hook or a player hook, not both, and repeats it for sudden death,
// except gmsupersudden, whose sudden death gets no hook.
const Mode kModes[] = {
    {"vantor/gm/gmsupersudden",
     1744,
     3,
     0,
     0x801B8C5C,
     0,
     0,
     {0x801B8BB4, 0x801B8BE0, 0x801B8C08, 0x801B8C30, 0x801B8C5C, 0x801B8C68, 0x801B8C9C, 0x801B8CC4, 0x801B8CF4,
      0x801B8D14, 0x801B8D34, 0x801B8D60, 0x801B8D88}},
    {"vantor/gm/gmtiny",
     0xE50,
     5,
     0,
     0x801B8E50,
     0,
     0x801B8E50,
     {0x801B8DA8, 0x801B8DD4, 0x801B8DFC, 0x801B8E24, 0x801B8E50, 0x801B8E74, 0x801B8EA8, 0x801B8ED0, 0x801B8F04,
      0x801B8F24, 0x801B8F44, 0x801B8F70, 0x801B8F98}},
    {"vantor/gm/gmgiant",
     0xF90,
     4,
     0,
     0x801B9060,
     0,
     0x801B9060,
     {0x801B8FB8, 0x801B8FE4, 0x801B900C, 0x801B9034, 0x801B9060, 0x801B9084, 0x801B90B8, 0x801B90E0, 0x801B9114,
      0x801B9134, 0x801B9154, 0x801B9180, 0x801B91A8}},
    {"vantor/gm/gmfixedcamera",
     2704,
     7,
     0x801B9FB8,
     0,
     0x801B9FB8,
     0,
     {0x801B9F10, 0x801B9F3C, 0x801B9F64, 0x801B9F8C, 0x801B9FB8, 0x801B9FC8, 0x801B9FFC, 0x801BA024, 0x801BA058,
      0x801BA078, 0x801BA098, 0x801BA0C4, 0x801BA0EC}},
    {"vantor/gm/gmsinglebutton",
     3024,
     8,
     0x801BA1B4,
     0,
     0x801BA1B4,
     0,
     {0x801BA10C, 0x801BA138, 0x801BA160, 0x801BA188, 0x801BA1B4, 0x801BA1C8, 0x801BA1FC, 0x801BA224, 0x801BA258,
      0x801BA278, 0x801BA298, 0x801BA2C4, 0x801BA2EC}},
    {"vantor/gm/gminvisible",
     2064,
     6,
     0,
     0x801BA3B4,
     0,
     0x801BA3B4,
     {0x801BA30C, 0x801BA338, 0x801BA360, 0x801BA388, 0x801BA3B4, 0x801BA3C8, 0x801BA3FC, 0x801BA424, 0x801BA458,
      0x801BA478, 0x801BA498, 0x801BA4C4, 0x801BA4EC}},
    {"vantor/gm/gmslomo",
     0x1210,
     10,
     0x801BA5B4,
     0,
     0x801BA5B4,
     0,
     {0x801BA50C, 0x801BA538, 0x801BA560, 0x801BA588, 0x801BA5B4, 0x801BA5C0, 0x801BA5F4, 0x801BA61C, 0x801BA650,
      0x801BA670, 0x801BA690, 0x801BA6BC, 0x801BA6E4}},
    {"vantor/gm/gmlightning",
     4944,
     9,
     0x801BA7AC,
     0,
     0x801BA7AC,
     0,
     {0x801BA704, 0x801BA730, 0x801BA758, 0x801BA780, 0x801BA7AC, 0x801BA7B8, 0x801BA7EC, 0x801BA814, 0x801BA848,
      0x801BA868, 0x801BA888, 0x801BA8B4, 0x801BA8DC}},
};

// A callback's expected call: target and r3-r6 (kAny where it leaves one alone).
constexpr u32 kAny = 0xDEADBEEF;
// The test fills r3 to r6 with kAny before the call, so an expected kAny means that the callback
// left the register untouched, while another value was loaded by it or carried through.
struct Forward {
  u32 role;  // index into Mode::addrs
  u32 target;
  u32 r3, r4, r5, r6;
};

struct SpecialModes : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    for (const Mode& m : kModes) f.register_unit(m.unit);
    f.register_unit("vantor/gm/gmstamina");
    f.set_u32(0x804D3EE0, kSaveBlock);
    f.set_u32(kEntry + 16, kEnter);
  }
};

TEST_F(SpecialModes, CallbacksForwardTheSelectionAndHooks) {
  for (const u32 target :
       {at::gmVsVantor_EnterCss, at::gmVsVantor_ExitCss, at::gmVsVantor_EnterSss, at::gmVsVantor_ExitSss,
        at::gmVsVantor_EnterVs, at::gmVsVantor_ExitVs, at::gmVsVantor_EnterSuddenDeath, at::gmVsVantor_ExitSuddenDeath,
        at::gmVsVantor_EnterResults, at::gmVsVantor_ExitResults, at::gm_InitVsMode, at::gmVsVantor_ResetKOCounts})
    f.stub(target);
  for (const Mode& m : kModes) {
    SCOPED_TRACE(m.unit);
    const u32 r = kSaveBlock + m.data;
    const Forward forwards[] = {
        {0, at::gmVsVantor_EnterCss, kEntry, r, m.variant, kAny},
        {1, at::gmVsVantor_ExitCss, kEntry, r, kAny, kAny},
        {2, at::gmVsVantor_EnterSss, kEntry, r, kAny, kAny},
        {3, at::gmVsVantor_ExitSss, kEntry, r, 0, kAny},
        {5, at::gmVsVantor_EnterVs, kEntry, r, m.rules_hook, m.player_hook},
        {6, at::gmVsVantor_ExitVs, kEntry, 4, 3, kAny},
        {7, at::gmVsVantor_EnterSuddenDeath, kEntry, r, m.sudden_death_rules_hook, m.sudden_death_player_hook},
        {8, at::gmVsVantor_ExitSuddenDeath, kEntry, kAny, kAny, kAny},
        {9, at::gmVsVantor_EnterResults, kEntry, kAny, kAny, kAny},
        {10, at::gmVsVantor_ExitResults, kEntry, r, 0, kAny},
        {11, at::gm_InitVsMode, r, kAny, kAny, kAny},
        {12, at::gmVsVantor_ResetKOCounts, kAny, kAny, kAny, kAny},
    };
    for (const Forward& w : forwards) {
      const u32 fn = m.addrs[w.role];
      SCOPED_TRACE(fn);
      // Plants a call to the target at fn + 12, whose return address is fn + 16, as the lr check
      // below confirms. The callback has to make its one call from exactly that place.
      plant_calls(f, fn + 12, {w.target});
      f.clear_calls();
      for (u32 n = 3; n <= 6; ++n) f.cpu().regs.gpr[n] = kAny;
      // Roles 11 and 12, OnInit and OnLoad, get no entry. r3 keeps kAny, so OnInit has to compute
      // the selection address itself and OnLoad has to leave r3 alone.
      if (w.role != 11 && w.role != 12) f.cpu().regs.gpr[3] = kEntry;
      const u32 sp = f.cpu().regs.gpr[1];
      f.call(fn);
      ASSERT_EQ(f.calls().size(), 1u);
      const testing::StubCall& c = f.calls()[0];
      EXPECT_EQ(c.target, w.target);
      EXPECT_EQ(c.lr, fn + 16);
      EXPECT_EQ(c.sp, sp - 8);
      EXPECT_EQ(c.arg(3), w.r3);
      EXPECT_EQ(c.arg(4), w.r4);
      EXPECT_EQ(c.arg(5), w.r5);
      EXPECT_EQ(c.arg(6), w.r6);
      EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    }
  }
}

TEST_F(SpecialModes, HooksRewriteOnlyTheirFields) {
  constexpr u32 kRecord = 0x80520000;
  struct Case {
    u32 hook;
    std::vector<std::string> stores;
  };
  // The number of digits gives the store's width: 012C is a halfword (300), 01 a byte. The tiny
  // hook's words are the floats 0.35, 0.5 and 1.0, the giant one's 1.8, 1.0 and 1.5; gmslomo and
  // gmlightning write 0.5 and 1.25 to the same field. The order of the stores counts too.
  const Case cases[] = {
      {0x801B8C5C, {"80520012: 012C"}},
      {0x801B8E50, {"80520020: 3EB33333", "8052001C: 3F000000", "80520018: 3F800000", "8052000B: 01"}},
      {0x801B9060, {"80520020: 3FE66666", "8052001C: 3F800000", "80520018: 3FC00000", "8052000B: 02"}},
      {0x801B9FB8, {"80520038: 80165290"}},
      {0x801BA1B4, {"80520002: B5"}},
      {0x801BA3B4, {"8052000C: AD"}},
      {0x801BA5B4, {"80520034: 3F000000"}},
      {0x801BA7AC, {"80520034: 3FA00000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hook);
    // Two hooks change a single bit of a byte, so these bytes start from a known pattern: 0xA5 |
    // 0x10 gives the B5 expected at +2, and 0xA5 | 0x08 the AD at +12. The other bits must
    // survive.
    f.set_u8(kRecord + 2, 0xA5);
    f.set_u8(kRecord + 12, 0xA5);
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = kRecord + 0x1000;
    const u32 sp = f.cpu().regs.gpr[1];
    EXPECT_EQ(testing::store_texts(f.call(c.hook)), c.stores);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
}

// gm_801B931C builds the start record in kEnter from the saved selection: it skips the selection's
// first eight bytes, copies the rules part and four player records, and overrides some fields. The
// setup helpers are stubbed, so the stores checked here are its own.
TEST_F(SpecialModes, StaminaStartRecord) {
  constexpr u32 kSaved = kSaveBlock + 4304;
  plant_calls(f, at::gm_801B931C + 12,
              {at::gm_GetGameModeStateEnterData, at::gm_80167BC8, at::gm_SetupAllPlayerDefaults, at::gm_SetupSubColors,
               at::gm_LoadRumbleEnabled, at::gm_LoadAnnouncer});
  f.stub(at::gm_GetGameModeStateEnterData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kEnter; });
  for (const u32 t : {at::gm_80167BC8, at::gm_SetupAllPlayerDefaults, at::gm_SetupSubColors, at::gm_LoadRumbleEnabled,
                      at::gm_LoadAnnouncer})
    f.stub(t);
  // Each source byte encodes its own offset as 0xFF - k, wrapping after 256 bytes, so a copied
  // value tells where it came from: offset 9 holds 0xF6, which must arrive at kEnter + 1.
  for (u32 k = 0; k < 8 + 0x138; ++k) f.set_u8(kSaved + k, u8(0xFF - k));
  // Marks what lies behind the four 0x24-byte player records, from 0xF0 to 0x137. The last two
  // checks find the marker intact, so the copy has to stop after four players.
  for (u32 k = 0x60 + 4 * 0x24; k < 0x138; ++k) f.set_u8(kEnter + k, 0x11);
  f.cpu().regs.gpr[3] = kEntry;
  f.call(at::gm_801B931C);
  auto& cpu = f.cpu();
  EXPECT_EQ(f.calls_to(at::gm_80167BC8).at(0).arg(3), kSaved);
  EXPECT_EQ(f.calls_to(at::gm_SetupAllPlayerDefaults).at(0).arg(3), kEnter + 0x60);
  EXPECT_EQ(f.calls_to(at::gm_SetupSubColors).at(0).arg(3), kEnter);
  EXPECT_EQ(f.calls_to(at::gm_LoadRumbleEnabled).at(0).arg(3), kEnter);
  // Source bytes 8, 10 and 11 are 0xF7, 0xF5 and 0xF4 and must end as 0x35, 0xF1 and 0x74: byte 0
  // loses the bits 0xE2 and then gains 0x20, byte 2 loses 0x04, byte 3 loses 0x80.
  const u8 b0 = u8(0xFF - 8), b2 = u8(0xFF - 10), b3 = u8(0xFF - 11);
  EXPECT_EQ(rt::read8(cpu, kEnter + 0), u8((b0 & 0x1D) | 0x20));
  EXPECT_EQ(rt::read8(cpu, kEnter + 2), u8(b2 & ~0x04));
  EXPECT_EQ(rt::read8(cpu, kEnter + 3), u8(b3 & ~0x80));
  EXPECT_EQ(rt::read8(cpu, kEnter + 1), u8(0xFF - 9));
  EXPECT_EQ(rt::read32(cpu, kEnter + 68), at::fn_801B9850);
  for (u32 i = 0; i < 4; ++i) {
    // p is the player's record in kEnter, s the offset of its source in the saved selection. For
    // player 3, s = 8 + 0x60 + 0x6C = 0xD4, so his first byte is 0x2B.
    const u32 p = kEnter + 0x60 + 0x24 * i, s = 8 + 0x60 + 0x24 * i;
    EXPECT_EQ(rt::read8(cpu, p + 0), u8(0xFF - s));
    EXPECT_EQ(rt::read8(cpu, p + 2), 1u);
    EXPECT_EQ(rt::read8(cpu, p + 12), u8((0xFF - (s + 12)) | 0x01));
    EXPECT_EQ(rt::read16(cpu, p + 20), 150u);
    EXPECT_EQ(rt::read8(cpu, p + 35), u8(0xFF - (s + 35)));
  }
  EXPECT_EQ(rt::read8(cpu, kEnter + 0x60 + 4 * 0x24), 0x11u);
  EXPECT_EQ(rt::read8(cpu, kEnter + 0x137), 0x11u);
}

TEST_F(SpecialModes, StaminaSelectCopiesTheSelection) {
  plant_calls(f, at::gm_801B91C8 + 12, {at::gm_GetGameModeStateEnterData, at::memcpy, at::lbDvd_SetupVsPreloadCache});
  f.stub(at::gm_GetGameModeStateEnterData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kEnter; });
  // This stub records the call and copies nothing, so the values read from kEnter below are the
  // function's own stores. The 320 bytes asked for are eight leading bytes plus the 0x138 behind
  // them.
  f.stub(at::memcpy);
  f.stub(at::lbDvd_SetupVsPreloadCache);
  f.set_u32(kEnter + 4, 0x12345678);
  f.cpu().regs.gpr[3] = kEntry;
  f.call(at::gm_801B91C8);
  const testing::StubCall copy = f.calls_to(at::memcpy).at(0);
  EXPECT_EQ(copy.arg(3), kEnter + 8);
  EXPECT_EQ(copy.arg(4), kSaveBlock + 4304);
  EXPECT_EQ(copy.arg(5), 320u);
  EXPECT_EQ(rt::read8(f.cpu(), kEnter + 2), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kEnter + 4), 0u);
  EXPECT_EQ(f.calls_to(at::lbDvd_SetupVsPreloadCache).size(), 1u);
}

// Runs the stamina functions on player data held in these arrays. The stubs read the arrays at the
// time of the call, so a test can change a slot, stock or team between frames. Slot type 0 takes
// part; type 3 is out from the start.
struct StaminaWatch : SpecialModes {
  u32 slot_types[4] = {0, 0, 0, 0};
  u32 stocks[4] = {1, 1, 1, 1};
  u32 teams[4] = {0, 1, 2, 3};
  void SetUp() override {
    SpecialModes::SetUp();
    plant_calls(f, at::fn_801B9850 + 12, {at::Player_GetPlayerSlotType, at::GObj_Create, at::TUL_GObj_SetupProc});
    plant_calls(f, at::gm_801B97C4 + 12, {at::Player_UpdateMatchFrameCount, at::gm_SetGameSpeed});
    // The call sites lie four bytes apart from + 12 on. gm_SetGameSpeed is there twice, and its
    // return address tells which one ran: + 20 restores the speed after a knock-out, + 28 belongs
    // to the end of the match. gm_801B9600 is not stubbed and runs for real.
    plant_calls(f, at::fn_801B96E8 + 12,
                {at::Player_GetPlayerSlotType, at::gm_SetGameSpeed, at::gm_801B9600, at::gm_SetGameSpeed,
                 at::gm_8016B33C, at::gm_8016B328});
    plant_calls(f, at::gm_801B9600 + 12,
                {at::Player_GetPlayerSlotType, at::Player_GetStocks, at::Player_GetTeam, at::Player_GetTeam});
    f.stub(at::Player_GetPlayerSlotType, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = slot_types[cpu.regs.gpr[3]]; });
    f.stub(at::Player_GetStocks, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = stocks[cpu.regs.gpr[3]]; });
    f.stub(at::Player_GetTeam, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = teams[cpu.regs.gpr[3]]; });
    f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80530000; });
    for (const u32 t : {at::TUL_GObj_SetupProc, at::Player_UpdateMatchFrameCount, at::gm_SetGameSpeed, at::gm_8016B33C,
                        at::gm_8016B328})
      f.stub(t);
  }
  // A nonzero flag or a player number of 4 must leave the watch state alone. Otherwise the first
  // call for a player marks him out, starts his counter at 1 and slows the game.
  void knock_out(u32 player, u32 flag) {
    f.cpu().regs.gpr[3] = player;
    f.cpu().regs.gpr[4] = flag;
    f.call(at::gm_801B97C4);
  }
  u32 contenders() {
    f.call(at::gm_801B9600);
    return f.cpu().regs.gpr[3];
  }
};

// Starts from leftover values in the timer and the counters to show that the callback clears them.
// The out flags are derived from the slot types instead, so port 2 with type 3 gets 1 and the
// others 0.
TEST_F(StaminaWatch, MatchCallbackResetsAndCreatesTheWatcher) {
  slot_types[2] = 3;
  f.set_u16(kWatch, 77);
  for (u32 i = 0; i < 4; ++i) f.set_u16(kWatch + 20 + 2 * i, 9);
  f.call(at::fn_801B9850);
  EXPECT_EQ(rt::read16(f.cpu(), kWatch), 0u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(rt::read32(f.cpu(), kWatch + 4 + 4 * i), i == 2 ? 1u : 0u);
    EXPECT_EQ(rt::read16(f.cpu(), kWatch + 20 + 2 * i), 0u);
  }
  const testing::StubCall create = f.calls_to(at::GObj_Create).at(0);
  EXPECT_EQ(create.arg(3), 15u);
  EXPECT_EQ(create.arg(4), 17u);
  EXPECT_EQ(create.arg(5), 0u);
  const testing::StubCall proc = f.calls_to(at::TUL_GObj_SetupProc).at(0);
  EXPECT_EQ(proc.arg(3), 0x80530000u);
  EXPECT_EQ(proc.arg(4), at::fn_801B96E8);
  EXPECT_EQ(proc.arg(5), 21u);
}

TEST_F(StaminaWatch, KnockOutsSlowTheGameOnceEach) {
  f.call(at::fn_801B9850);
  f.clear_calls();
  knock_out(1, 1);  // flagged: ignored
  knock_out(4, 0);  // beyond the watched ports
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read32(f.cpu(), kWatch + 4 + 4), 0u);
  knock_out(1, 0);
  knock_out(1, 0);
  ASSERT_EQ(f.calls_to(at::Player_UpdateMatchFrameCount).size(), 1u);
  EXPECT_EQ(f.calls_to(at::Player_UpdateMatchFrameCount)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(at::Player_UpdateMatchFrameCount)[0].arg(4), 0u);
  const std::vector<testing::StubCall> speeds = f.calls_to(at::gm_SetGameSpeed);
  ASSERT_EQ(speeds.size(), 1u);
  // 0.4f widened to double differs from the double 0.4, so a comparison with the plain literal
  // would fail.
  EXPECT_EQ(speeds[0].farg(1), f64(0.4f));
  EXPECT_EQ(speeds[0].lr, at::gm_801B97C4 + 20);
  EXPECT_EQ(rt::read16(f.cpu(), kWatch + 20 + 2), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kWatch + 4 + 4), 1u);
}

TEST_F(StaminaWatch, WatcherRestoresSpeedAndEndsTheMatch) {
  f.call(at::fn_801B9850);
  knock_out(0, 0);
  f.clear_calls();
  // Three players still in: the counter runs, the end timer does not.
  for (u32 frame = 2; frame <= 100; ++frame) f.call(at::fn_801B96E8);
  // The knock-out left the counter at 1 and 99 frames added one each. At 100 the game is still
  // slow; the next frame sets the counter to 0 and restores the speed.
  EXPECT_EQ(rt::read16(f.cpu(), kWatch + 20), 100u);
  EXPECT_TRUE(f.calls_to(at::gm_SetGameSpeed).empty());
  f.call(at::fn_801B96E8);
  EXPECT_EQ(rt::read16(f.cpu(), kWatch + 20), 0u);
  ASSERT_EQ(f.calls_to(at::gm_SetGameSpeed).size(), 1u);
  EXPECT_EQ(f.calls_to(at::gm_SetGameSpeed)[0].farg(1), 1.0);
  EXPECT_EQ(f.calls_to(at::gm_SetGameSpeed)[0].lr, at::fn_801B96E8 + 20);
  EXPECT_EQ(rt::read16(f.cpu(), kWatch), 0u);
  // Two more run out of stocks: one contender left; the end fires on the 101st frame.
  stocks[1] = stocks[2] = 0;
  // Player 0 still has a stock in the array but stays out through his flag, which leaves port 3.
  // Clearing the log keeps the earlier speed call out of the counts below.
  f.clear_calls();
  for (u32 frame = 1; frame <= 100; ++frame) f.call(at::fn_801B96E8);
  EXPECT_EQ(rt::read16(f.cpu(), kWatch), 100u);
  EXPECT_TRUE(f.calls_to(at::gm_8016B328).empty());
  f.call(at::fn_801B96E8);
  EXPECT_EQ(rt::read16(f.cpu(), kWatch), 101u);
  ASSERT_EQ(f.calls_to(at::gm_8016B33C).size(), 1u);
  EXPECT_EQ(f.calls_to(at::gm_8016B33C)[0].arg(3), 5u);
  EXPECT_EQ(f.calls_to(at::gm_8016B328).size(), 1u);
  ASSERT_EQ(f.calls_to(at::gm_SetGameSpeed).size(), 1u);
  EXPECT_EQ(f.calls_to(at::gm_SetGameSpeed)[0].lr, at::fn_801B96E8 + 28);
}

TEST_F(StaminaWatch, ContendersCountTeamsOnce) {
  struct Case {
    u8 team_match;
    u32 slot_types[4];
    u32 stocks[4];
    u32 teams[4];
    u32 count;
  };
  // Without teams, players count: in the second case port 1 is empty and port 2 has no stocks,
  // which leaves 2. With teams, a team still in counts once even if its players are not
  // neighbours: teams 2, 1, 2, 0 make 3.
  const Case cases[] = {
      {0, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, 4}, {0, {0, 3, 0, 0}, {1, 0, 0, 1}, {0, 0, 0, 0}, 2},
      {1, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 1, 1}, 2}, {1, {0, 0, 0, 3}, {0, 1, 1, 1}, {0, 1, 1, 0}, 1},
      {1, {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 1, 2, 0}, 3},
  };
  for (const Case& c : cases) {
    f.set_u8(kSaveBlock + 4320, c.team_match);
    for (u32 i = 0; i < 4; ++i) {
      slot_types[i] = c.slot_types[i];
      stocks[i] = c.stocks[i];
      teams[i] = c.teams[i];
    }
    // Has to come after the new slot types and before the count: the callback derives the out
    // flags from them, and the previous case's flags would remain without it.
    f.call(at::fn_801B9850);
    EXPECT_EQ(contenders(), c.count);
  }
}

}  // namespace
}  // namespace korv::game::gm_special_vs_modes_smoke
