// The match controller's set-up under Common/CostumeBoundCheck/main, in
// lockstep with its guest code: with the game's word at 0x8016DED4 the
// players stay as their set-up left them; with the code a costume id at or
// above its character's count becomes 0, and players that share character,
// costume and sub-colour with an earlier one move to the next sub-colour
// (two later copies of one player both first, so three end 0, 1, 2); empty
// slots are neither changed nor counted.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_costume_check();

namespace korv::game::patched_costume_check {
namespace {

constexpr u32 kSetUp = 0x8016DCC0, kSite = 0x8016DED4, kWords = 114;
constexpr u32 kRecord = 0x80700000, kGoal = 0x80700200;
// The player slots the accessors read and write: type, character, costume,
// sub-colour, a word each, 0x10 bytes a slot.
constexpr u32 kSlots = 0x80710000;
constexpr u32 kType = 0, kKind = 4, kCostume = 8, kSubColor = 12;
constexpr u32 kCostumeCounts = 0x80710100;  // a byte per character kind 0 to 25

u32 field(rt::Cpu& c, u32 f) { return kSlots + 0x10 * c.regs.gpr[3] + f; }
template <u32 F>
void get(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, field(c, F));
}
template <u32 F>
void set(rt::Cpu& c) {
  rt::write32(c, field(c, F), c.regs.gpr[4]);
}
void costume_count(rt::Cpu& c) {
  const u32 kind = c.regs.gpr[3];
  c.regs.gpr[3] = kind > 25 ? 0 : rt::read8(c, kCostumeCounts + kind);
}
void nothing(rt::Cpu&) {}

struct Player {
  u32 type, kind, costume, sub_color;
};
using Players = std::array<Player, 6>;
constexpr Player kEmpty{3, 0, 0, 0};

struct PatchedCostumeCheck : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  u32 code() { return guest_code_patched_costume_check().symbol("costume_bound_check"); }
  PatchedCostumeCheck() {
    bench.load(guest_code_patched_costume_check());
    bench.register_unit("vantor/gm/gmvs");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(0x8003241C, get<kType>, r3);                            // Player_GetPlayerSlotType
    bench.register_port(0x80032330, get<kKind>, r3);                            // Player_GetPlayerCharacter
    bench.register_port(0x80033198, get<kCostume>, r3);                         // Player_GetCostumeId
    bench.register_port(0x80033284, get<kSubColor>, rt::return_kind::r3_byte);  // Player_GetSubColor
    bench.register_port(0x8003254C, set<kType>, none);                          // Player_SetSlottype
    bench.register_port(0x80033208, set<kCostume>, none);                       // Player_SetCostumeId
    bench.register_port(0x800332F4, set<kSubColor>, none);                      // Player_SetSubColor
    bench.register_port(0x80169238, costume_count, rt::return_kind::r3_byte);   // gm_GetNumCostumesForCKind
    for (const u32 a : {0x8000C160u, 0x80030E34u, 0x80036D58u, 0x8016D8ACu, 0x8016A09Cu})
      bench.register_port(a, nothing, none);  // memzero, the quake scale, the player set-up, the goal queue
    const patched::PatchedFunction& row = patched_fixture::row("fn_8016DCC0");
    bench.register_port(row.guest_address, row.host, none);
    bench.add_inline_code(code(), code() + 4 * kWords);
    for (u32 k = 0; k < 26; ++k) rt::write8(cpu(), kCostumeCounts + k, u8(3 + k % 4));
    rt::write8(cpu(), kRecord, 0x23);  // a timer kind
    rt::write32(cpu(), kRecord + 0x10, 480);
    rt::write8(cpu(), kRecord + 0x14, 30);
  }
  void set_players(const Players& players) {
    for (u32 i = 0; i < 6; ++i) {
      const u32 s = kSlots + 0x10 * i;
      rt::write32(cpu(), s + kType, players[i].type);
      rt::write32(cpu(), s + kKind, players[i].kind);
      rt::write32(cpu(), s + kCostume, players[i].costume);
      rt::write32(cpu(), s + kSubColor, players[i].sub_color);
    }
  }
  Players players() {
    Players p{};
    for (u32 i = 0; i < 6; ++i) {
      const u32 s = kSlots + 0x10 * i;
      p[i] = {rt::read32(cpu(), s + kType), rt::read32(cpu(), s + kKind), rt::read32(cpu(), s + kCostume),
              rt::read32(cpu(), s + kSubColor)};
    }
    return p;
  }
  void check(const char* what) { testing::expect_clean_check(bench, checked, what, kSetUp, {kRecord}); }
};

void expect_players(const Players& got, const Players& want) {
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].type, want[i].type);
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].costume, want[i].costume);
    EXPECT_EQ(got[i].sub_color, want[i].sub_color);
  }
}

TEST_F(PatchedCostumeCheck, TheRowIsItsCode) {
  const std::vector<u32> words =
      patched_fixture::code_words(guest_code_patched_costume_check(), "costume_bound_check", kWords);
  EXPECT_EQ(patched::find_patched_version(kSetUp, std::vector{patched_fixture::insert_code(kSite, words)}),
            &patched_fixture::row("fn_8016DCC0"));
}

// Kind 2 has 5 costumes, kind 3 has 6, a kind above 25 none.
const Players kClashing = {{{0, 2, 5, 0}, {0, 2, 4, 0}, {1, 2, 4, 0}, {0, 2, 4, 0}, kEmpty, {0, 30, 1, 0}}};

TEST_F(PatchedCostumeCheck, TheGamesWordLeavesThePlayers) {
  set_players(kClashing);
  check("unpatched");
  expect_players(players(), kClashing);
}

TEST_F(PatchedCostumeCheck, TheCodeBoundsCostumesAndSeparatesLookalikes) {
  patched_fixture::place_insert(cpu(), kSite, code(), kWords);
  struct Case {
    const char* what;
    Players before, after;
  };
  const Case cases[] = {
      {"a costume at its count, one below, a kind without costumes, three lookalikes",
       kClashing,
       {{{0, 2, 0, 0}, {0, 2, 4, 0}, {1, 2, 4, 1}, {0, 2, 4, 2}, kEmpty, {0, 30, 0, 0}}}},
      {"the reset costume makes a lookalike",
       {{{0, 3, 6, 1}, {0, 3, 0, 1}, kEmpty, kEmpty, kEmpty, kEmpty}},
       {{{0, 3, 0, 1}, {0, 3, 0, 2}, kEmpty, kEmpty, kEmpty, kEmpty}}},
      {"other sub-colours, costumes or characters",
       {{{0, 2, 1, 0}, {0, 2, 1, 1}, {0, 2, 2, 0}, {0, 3, 1, 0}, kEmpty, kEmpty}},
       {{{0, 2, 1, 0}, {0, 2, 1, 1}, {0, 2, 2, 0}, {0, 3, 1, 0}, kEmpty, kEmpty}}},
      {"an empty slot that looks alike is left",
       {{{0, 2, 1, 0}, {3, 2, 1, 0}, {0, 2, 1, 0}, kEmpty, kEmpty, kEmpty}},
       {{{0, 2, 1, 0}, {3, 2, 1, 0}, {0, 2, 1, 1}, kEmpty, kEmpty, kEmpty}}},
      {"a later move clashes again",
       {{{0, 2, 1, 1}, {0, 2, 1, 0}, {0, 2, 1, 0}, kEmpty, kEmpty, kEmpty}},
       {{{0, 2, 1, 2}, {0, 2, 1, 0}, {0, 2, 1, 1}, kEmpty, kEmpty, kEmpty}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_players(c.before);
    check(c.what);
    expect_players(players(), c.after);
  }
}

// A goal record: slot 0 only, the others emptied before the code runs.
TEST_F(PatchedCostumeCheck, AGoalRecordLeavesTheCodeOnePlayer) {
  patched_fixture::place_insert(cpu(), kSite, code(), kWords);
  rt::write32(cpu(), kRecord + 0x54, kGoal);
  set_players({{{0, 2, 1, 0}, {0, 2, 1, 0}, {0, 2, 9, 0}, kEmpty, kEmpty, kEmpty}});
  check("a goal record");
  expect_players(players(), {{{0, 2, 1, 0}, {3, 2, 1, 0}, {3, 2, 9, 0}, kEmpty, kEmpty, kEmpty}});
}

TEST_F(PatchedCostumeCheck, AnotherWordAtTheSiteStops) {
  rt::write32(cpu(), kSite, 0x60000000);
  set_players(kClashing);
  cpu().regs.lr = testing::kReturnAddress;
  cpu().regs.gpr[3] = kRecord;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { patched_fixture::row("fn_8016DCC0").host(cpu()); }),
            "fn_8016DCC0: unknown word 0x60000000 at 0x8016ded4");
}

}  // namespace
}  // namespace korv::game::patched_costume_check
