// The players' placement at match start under a replay's spawn-point
// override, in lockstep with its guest code in both floating-point modes:
// with the game's word at 0x8016E510 the players start at the stage's spawn
// points; with the code each of the slots 0 to 4 starts at its entry's
// singles or doubles pair on a listed stage (by the order of the present
// players, doubles by team), at the stage's own spawn point (doubles through
// the fallback table) on another, and faces by the side of its start x; a
// one-player mode, the two scenes without it, slot 5, and doubles teams of
// one or three keep the game's placement.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "gm_match_player_standins.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_spawn_override();

namespace korv::game::patched_spawn_override {
namespace {

using namespace gm_match_player_standins;

constexpr u32 kPlacement = 0x8016E2BC, kSite = 0x8016E510, kWords = 0x130;
constexpr u32 C = 0x8046B6A0, kZ = 0x804DA2C8, kP = 0x804DA2AC, kN = 0x804DA2D8;
constexpr f32 Z = -0.5f, P = 2.5f, N = -2.5f;
constexpr u32 kStarts = 0x80A00800;  // a slot's start position, 16 bytes a slot
constexpr u32 kOnePlayer = 0x80A00900;
constexpr u32 kStage = 0x1F;

void store_start(rt::Cpu& c) {
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, kStarts + 16 * c.regs.gpr[3] + k, rt::read32(c, c.regs.gpr[4] + k));
}
void load_start(rt::Cpu& c) {
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[4] + k, rt::read32(c, kStarts + 16 * c.regs.gpr[3] + k));
}
void one_player(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kOnePlayer); }
void zero(rt::Cpu& c) { c.regs.gpr[3] = 0; }
void nothing(rt::Cpu&) {}

f32 f32_word(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

struct PatchedSpawnOverride : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code() { return guest_code_patched_spawn_override().symbol("spawn_override"); }
  PatchedSpawnOverride() {
    bench.load(guest_code_patched_spawn_override());
    bench.register_unit("vantor/gm/gmvs");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    const std::map<u32, std::pair<rt::HostFn, rt::ReturnKind>> stand_ins = {
        {kSlotTypeFn, {slot_type, r3}},
        {kSpawnFn, {spawn, none}},
        {kGetFacingFn, {get_facing, rt::return_kind::f1}},
        {kGetTeamFn, {team, r3}},
        {kSetFacingFn, {set_facing, none}},
        {0x80036DA4, {nothing, none}},
        {0x80224DC8, {zero, r3}},
        {0x80032768, {store_start, none}},
        {0x800326CC, {load_start, none}},
        {0x8016B41C, {one_player, r3}},
        {0x8003345C, {zero, r3}},
        {0x80160854, {zero, r3}},
        {0x80160840, {zero, r3}},
        {0x800364BC, {nothing, none}},
        {0x80031AD0, {nothing, none}},
        {0x800237A8, {nothing, r3}},
        {0x8016DEEC, {nothing, none}},
        {0x8016E124, {nothing, none}},
    };
    for (const auto& [addr, s] : stand_ins) bench.register_port(addr, s.first, s.second);
    const patched::PatchedFunction& row = patched_fixture::row("fn_8016E2BC");
    bench.register_port(row.guest_address, row.host, none);
    bench.add_inline_code(code(), code() + 4 * kWords);
    rt::Cpu& c = cpu();
    for (const auto& [a, v] : std::map<u32, f32>{{kZ, Z}, {kP, P}, {kN, N}}) put(c, a, v);
    rt::write32(c, 0x80479D30, 0x02000001);  // the scene key 0x102
    for (u32 i = 0; i < 6; ++i) {
      put(c, kXs + 4 * i, 10.0f * f32(i) - 25.0f);  // spawn point i's x
      rt::write8(c, C + 0x38 + 14 * i + 3, 0xFF);   // each slot its own point
      rt::write8(c, C + 0x38 + 14 * i + 4, 0);
    }
    // The stage table: stage 0x0A, then stage 0x1F, then the end word; the
    // fallback table.
    const u32 table = code() + 0x300;
    for (u32 e = 0; e < 2; ++e) {
      const u32 entry = table + 0x44 * e;
      rt::write32(c, entry, e == 0 ? 0x0A : kStage);
      for (u32 k = 0; k < 8; ++k) {
        put(c, entry + 4 + 8 * k, 100.0f * f32(e) + f32(k) + 0.5f);  // x: singles k, doubles k - 4
        put(c, entry + 8 + 8 * k, -f32(k));
      }
    }
    rt::write32(c, table + 0x88, 0xFFFFFFFF);
    rt::write32(c, code() + 0x4A0, 0x03020100);
  }
  void players(const std::vector<u32>& types, const std::vector<u32>& teams) {
    for (u32 i = 0; i < 6; ++i) {
      rt::write32(cpu(), kTypes + 4 * i, types[i]);
      rt::write32(cpu(), kTeams + 4 * i, teams[i]);
      put(cpu(), kFacingTable + 4 * i, 9.0f);  // a facing of its own, kept by the game
      for (u32 k = 0; k < 16; k += 4) rt::write32(cpu(), kStarts + 16 * i + k, 0xDEADBEEF);
    }
  }
  f32 start_x(u32 i) { return f32_word(cpu(), kStarts + 16 * i); }
  f32 facing(u32 i) { return f32_word(cpu(), kFacingTable + 4 * i); }
  void place(const std::string& what) { testing::expect_clean_check(bench, checked, what, kPlacement, {}); }
};

TEST_F(PatchedSpawnOverride, TheRowIsItsCode) {
  std::vector<u32> words = patched_fixture::code_words(guest_code_patched_spawn_override(), "spawn_override", kWords);
  for (u32 i = 0x300 / 4; i < 0x49C / 4; ++i) words[i] = 0x12345678;  // the tables are not compared
  EXPECT_EQ(patched::find_patched_version(kPlacement, std::vector{patched_fixture::insert_code(kSite, words)}),
            &patched_fixture::row("fn_8016E2BC"));
}

const std::vector<u32> kSinglesTypes{0, 3, 1, 0, 0, 0}, kNoTeams(6, 0);

TEST_F(PatchedSpawnOverride, TheGamesWordKeepsTheStagesPoints) {
  rt::write32(cpu(), 0x804D49E8, kStage);
  players(kSinglesTypes, kNoTeams);
  place("unpatched");
  EXPECT_EQ(start_x(3), 5.0f) << "spawn point 3";
  EXPECT_EQ(facing(3), 9.0f);
}

struct Case {
  std::string what;
  u32 stage, teams_flag, one_player, scene;
  std::vector<u32> types, teams;
  std::vector<f32> xs;  // start x of slots 0 to 5
};

TEST_F(PatchedSpawnOverride, TheOverridePlacesSlotsZeroToFour) {
  patched_fixture::place_insert(cpu(), kSite, code(), kWords);
  const f32 s = 5.0f;  // the spawn point 3's x, and so on: 10 i - 25
  const std::vector<Case> cases = {
      {"singles on a listed stage",
       kStage,
       0,
       0,
       0x02000001,
       kSinglesTypes,
       kNoTeams,
       {100.5f, 0, 101.5f, 102.5f, 103.5f, 25.0f}},
      {"singles on another stage", 0x33, 0, 0, 0x02000001, kSinglesTypes, kNoTeams, {-25, 0, -15, -5, s, 25}},
      {"doubles on a listed stage",
       kStage,
       1,
       0,
       0x02000001,
       {0, 0, 0, 0, 3, 3},
       {1, 0, 1, 0, 0, 0},
       {106.5f, 104.5f, 107.5f, 105.5f, 0, 0}},
      {"doubles on another stage: the fallback table",
       0x33,
       1,
       0,
       0x02000001,
       {0, 0, 0, 0, 3, 3},
       {1, 0, 1, 0, 0, 0},
       {-25 + 10, -25 + 30, -25 + 0, -25 + 20, 0, 0}},
      {"doubles with a team of three",
       kStage,
       1,
       0,
       0x02000001,
       {0, 0, 0, 0, 3, 3},
       {1, 1, 1, 0, 0, 0},
       {-25, -15, -5, s, 0, 0}},
      {"doubles with a team of one",
       kStage,
       1,
       0,
       0x02000001,
       {0, 0, 0, 3, 3, 3},
       {1, 0, 0, 0, 0, 0},
       {-25, -15, -5, 0, 0, 0}},
      {"a one-player mode", kStage, 0, 1, 0x02000001, kSinglesTypes, kNoTeams, {-25, 0, -5, s, 15, 25}},
      {"the scene 0x21C", kStage, 0, 0, 0x1C000002, kSinglesTypes, kNoTeams, {-25, 0, -5, s, 15, 25}},
      {"the scene 0x10F", kStage, 0, 0, 0x0F000001, kSinglesTypes, kNoTeams, {-25, 0, -5, s, 15, 25}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    rt::write32(cpu(), 0x804D49E8, c.stage);
    rt::write8(cpu(), C + 0x24D0, u8(c.teams_flag));
    rt::write32(cpu(), kOnePlayer, c.one_player);
    rt::write32(cpu(), 0x80479D30, c.scene);
    players(c.types, c.teams);
    place(c.what);
    for (u32 i = 0; i < 6; ++i) {
      if (c.types[i] == 3) continue;
      SCOPED_TRACE(i);
      EXPECT_EQ(start_x(i), c.xs[i]);
    }
  });
}

// Under the override the facing follows the start x, an x equal to the
// constant facing P; the game's own facing of the slot does not count.
TEST_F(PatchedSpawnOverride, TheOverrideTurnsByTheStartX) {
  patched_fixture::place_insert(cpu(), kSite, code(), kWords);
  rt::write32(cpu(), 0x804D49E8, 0x33);
  put(cpu(), kXs, Z);
  put(cpu(), kXs + 4, Z + 1.0f);
  put(cpu(), kXs + 8, Z - 1.0f);
  players({0, 0, 0, 3, 3, 3}, kNoTeams);
  place("facings");
  EXPECT_EQ(facing(0), P);
  EXPECT_EQ(facing(1), N);
  EXPECT_EQ(facing(2), P);
}

// Slot 4 behind four present players has position index 4, which no set of
// an entry holds: the variant takes the stage's spawn point 4 rather than
// read past the singles set.
TEST_F(PatchedSpawnOverride, APositionPastTheSetTakesTheStagesPoint) {
  patched_fixture::place_insert(cpu(), kSite, code(), kWords);
  rt::write32(cpu(), 0x804D49E8, kStage);
  players({0, 0, 0, 0, 0, 3}, kNoTeams);
  patched_fixture::call_variant(cpu(), patched_fixture::row("fn_8016E2BC"));
  EXPECT_EQ(start_x(3), 103.5f);
  EXPECT_EQ(start_x(4), 15.0f) << "spawn point 4";
}

TEST_F(PatchedSpawnOverride, AnotherWordAtTheSiteStops) {
  rt::write32(cpu(), kSite, 0x881F24D1);
  players(kSinglesTypes, kNoTeams);
  cpu().regs.lr = testing::kReturnAddress;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { patched_fixture::row("fn_8016E2BC").host(cpu()); }),
            "fn_8016E2BC: unknown word 0x881f24d1 at 0x8016e510");
}

}  // namespace
}  // namespace korv::game::patched_spawn_override
