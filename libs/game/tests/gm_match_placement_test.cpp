// Start facings and mid-match joining on the port fixture: the chosen
// opponent's side (with the first candidate kept at the caller's f26), team
// mates passed over, the thresholds and the opponent's own facing, the
// costume list of kind 4, and the refusals of joining and leaving.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_placement {
namespace {

using testing::PortFixture;

// Checks the start facing, costume list, join and leave functions against expected results, with
// the player and stage queries stubbed. The fixture keeps one array entry per slot, and its stubs
// read these arrays when called, so a test can fill them after construction. Facings travel both
// ways: the setter stub writes into the array the getter stub reads, and the final array is the
// result. The other functions are judged by their recorded calls and by r3. Slot type 3 means an
// empty slot throughout.
constexpr u32 C = 0x8046B6A0;
constexpr u32 kFacing = 0x8016DEEC, kCostumes = 0x8016E124, kJoin = 0x8016EDDC, kLeave = 0x8016EF98;
constexpr u32 kSlotType = 0x8003241C, kSpawn = 0x80224E64, kGetFacing = 0x80033024, kSetFacing = 0x80033094,
              kTeam = 0x80033370, kCharacter = 0x80032330, kCostume = 0x80033198, kSub = 0x80032610,
              kAddCostume = 0x80031DA8, kEntity = 0x80034110, kIfRemove = 0x802F6788, kRemove = 0x80031EBC,
              kSetSlotType = 0x8003254C, kClear = 0x80036D24, kSetUp = 0x8016D8AC;
// Z, P and N stand for an open facing and the two directions; TL and TH bound the distance within
// which the opponent's own facing decides.
constexpr f32 Z = 0.0f, P = 1.0f, N = -1.0f, TL = -24.0f, TH = 24.0f;

struct Placement {
  PortFixture f;
  std::array<u32, 6> type{3, 3, 3, 3, 3, 3}, team{}, kind{}, costume{}, entity{};
  std::array<f32, 6> x{}, facing{Z, Z, Z, Z, Z, Z};
  std::array<std::array<u32, 2>, 6> sub{};
  Placement() {
    f.register_unit("vantor/gm/gmvs");
    // The functions load their float constants from guest memory, so these must be written before
    // any facing call.
    f.set_f32(0x804DA2C8, Z);
    f.set_f32(0x804DA2AC, P);
    f.set_f32(0x804DA2D8, N);
    f.set_f32(0x804DA2DC, TL);
    f.set_f32(0x804DA2E0, TH);
    // Spawn point -1 in each slot record, so a slot uses the point of its own number unless a test
    // says otherwise.
    for (u32 i = 0; i < 6; ++i) f.set_u8(C + 0x38 + 14 * i + 3, 0xFF);
    plant_calls(f, kFacing,
                {kSlotType, kSpawn, kSlotType, kGetFacing, kSlotType, kTeam, kTeam, kGetFacing, kGetFacing,
                 kSetFacing});
    plant_calls(f, kCostumes, {kSlotType, kCharacter, kCostume, kSlotType, kSub, kAddCostume});
    plant_calls(f, kLeave, {kEntity, kIfRemove, kRemove, kSetSlotType});
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = type[c.regs.gpr[3]]; });
    f.stub(kTeam, [this](rt::Cpu& c) { c.regs.gpr[3] = team[c.regs.gpr[3]]; });
    f.stub(kCharacter, [this](rt::Cpu& c) { c.regs.gpr[3] = kind[c.regs.gpr[3]]; });
    f.stub(kCostume, [this](rt::Cpu& c) { c.regs.gpr[3] = costume[c.regs.gpr[3]]; });
    f.stub(kEntity, [this](rt::Cpu& c) { c.regs.gpr[3] = entity[c.regs.gpr[3]]; });
    f.stub(kSub, [this](rt::Cpu& c) { c.regs.gpr[3] = sub[c.regs.gpr[3]][c.regs.gpr[4]]; });
    f.stub(kGetFacing, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = facing[c.regs.gpr[3]]; });
    // Storing the facing makes it visible to slots handled later, as it would be in the game's own
    // player data.
    f.stub(kSetFacing, [this](rt::Cpu& c) { facing[c.regs.gpr[3]] = f32(c.regs.fpr[1].ps0); });
    // A spawn point's x is the slot's x of the point's number.
    f.stub(kSpawn, [this](rt::Cpu& c) {
      // The index is the spawn point, not the slot; the remainder keeps the read inside the array.
      rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(x[c.regs.gpr[3] % 6]));
      rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(7.0f));
      rt::write32(c, c.regs.gpr[4] + 8, std::bit_cast<u32>(-7.0f));
    });
    for (const u32 a : {kAddCostume, kIfRemove, kRemove, kSetSlotType, kClear, kSetUp}) f.stub(a);
  }
};

TEST(GmMatchFacing, FacesTowardTheChosenOpponent) {
  struct Case {
    const char* what;
    std::array<u32, 6> type, team;
    u8 team_mode;
    std::array<f32, 6> x, facing, after;
  };
  constexpr std::array<u32, 6> two{0, 1, 3, 3, 3, 3}, three{0, 1, 0, 3, 3, 3}, four{0, 1, 0, 1, 3, 3};
  // Beyond 24 units a slot turns toward its opponent: from -50 toward 50 gives P. Closer than that
  // it turns opposite to the opponent's facing: at 0 with the opponent at 5 facing P it gets N,
  // although the opponent stands on the P side. An opponent facing 0.5 is not facing P, so the
  // slot gets P. Without any opponent the slot also ends at P.
  const Case cases[] = {
      {"two apart", two, {}, 0, {-50, 50}, {Z, Z}, {P, N}},
      {"a lone player", {3, 3, 0, 3, 3, 3}, {}, 0, {0, 0, -90}, {Z, Z, Z}, {Z, Z, P}},
      {"preset facings stay", two, {}, 0, {-50, 50}, {N, 0.5f}, {N, 0.5f}},
      {"inside the thresholds, opponent faces P", two, {}, 0, {0, 5}, {Z, P}, {N, P}},
      {"inside the thresholds, opponent faces N", two, {}, 0, {0, -5}, {Z, N}, {P, N}},
      {"inside the thresholds, opponent faces 0.5", two, {}, 0, {0, 24}, {Z, 0.5f}, {P, 0.5f}},
      {"exactly at TL", two, {}, 0, {24, 0}, {Z, P}, {N, P}},
      {"farther opponent replaces the nearer", three, {}, 0, {0, 30, -100}, {Z, P, P}, {N, P, P}},
      {"team mates passed over", four, {0, 0, 1, 0}, 1, {0, -30, 30, -100}, {Z, P, P, P}, {P, P, P, P}},
      {"only team mates", three, {2, 2, 2}, 1, {0, -100, -50}, {Z, P, P}, {P, P, P}},
      {"teams ignored in free-for-all", three, {2, 2, 2}, 0, {0, -100, -50}, {Z, P, P}, {N, P, P}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Placement p;
    p.type = c.type;
    p.team = c.team;
    p.x = c.x;
    // Entries left out of a case are 0, which equals Z, so unused slots start open and are
    // expected to stay open.
    p.facing = c.facing;
    p.f.set_u8(C + 0x24D0, c.team_mode);
    // The kept distance of a first candidate is the caller's f26: one below
    // every distance lets any later candidate replace it.
    p.f.cpu().regs.fpr[26].ps0 = -1.0;
    p.f.call(kFacing);
    EXPECT_EQ(p.facing, c.after);
  }
}

TEST(GmMatchFacing, FirstCandidateKeepsTheCallersF26) {
  // Slots 1 and 2 have preset facings, so only slot 0 chooses. Toward slot 1 at 30 it gets P,
  // toward slot 2 at -100 it gets N. The value 100.0 tests the tie: the comparison is strict, so
  // slot 1 stays.
  for (const f64 f26 : {0.0, 99.0, 100.0, 101.0, 1000.0}) {
    SCOPED_TRACE(f26);
    Placement p;
    p.type = {0, 1, 0, 3, 3, 3};
    p.x = {0, 30, -100};
    p.facing = {Z, P, P};
    p.f.cpu().regs.fpr[26].ps0 = f26;
    p.f.call(kFacing);
    // Slot 1 stays best unless slot 2's distance (100) exceeds the kept value.
    EXPECT_EQ(p.facing[0], f26 < 100.0 ? N : P);
  }
}

TEST(GmMatchFacing, SpawnPointsAndEmptySlots) {
  Placement p;
  // Type 2 still takes part; only type 3 is skipped. Slot 0 stands at point 4, x = -50, and slot 2
  // at point 2, x = 50, so they face each other.
  p.type = {0, 3, 2, 3, 3, 3};
  p.f.set_u8(C + 0x38 + 3, 4);
  p.x = {0, 0, 50, 0, -50, 0};
  p.f.call(kFacing);
  std::vector<u32> points;
  for (const auto& k : p.f.calls_to(kSpawn)) points.push_back(k.arg(3));
  EXPECT_EQ(points, (std::vector<u32>{4, 2})) << "slot 0 at point 4, slot 2 at its own";
  EXPECT_EQ(p.facing[0], P);
  EXPECT_EQ(p.facing[2], N);
  // No empty slot may be asked for its facing.
  for (const auto& k : p.f.calls_to(kGetFacing)) EXPECT_TRUE(k.arg(3) == 0 || k.arg(3) == 2) << k.arg(3);
}

TEST(GmMatchCostumes, ListsEachCostumeOfKindFourOnce) {
  Placement p;
  p.type = {0, 1, 3, 0, 2, 0};
  p.kind = {4, 4, 4, 4, 7, 4};
  // Only the low byte counts, so 0x102 repeats costume 2 and is not listed again. Slot 2 is empty
  // and slot 4 has kind 7, so their costumes are left out.
  p.costume = {2, 0x102, 5, 0, 1, 1};
  // Sub-characters come from every slot in use, whatever its kind: slot 4 adds 8. The values 0x104
  // and 0x1FF are skipped because their low bytes are 4 and 255. What remains, in slot order, is
  // 9, 6, 3 and 8.
  p.sub = {{{4, 9}, {0xFF, 6}, {1, 1}, {3, 0x104}, {0x1FF, 8}, {4, 4}}};
  p.f.call(kCostumes);
  std::vector<std::string> added;
  for (const auto& k : p.f.calls_to(kAddCostume)) added.push_back(fmt::format("{} {}", k.arg(3), k.arg(4)));
  // The costumes 2, 0 and 1 (slot 2 is empty); every sub-character other than 4 and 255 gets all three.
  std::vector<std::string> expect;
  for (const u32 v : {9u, 6u, 3u, 8u}) {
    for (const u32 c : {2u, 0u, 1u}) expect.push_back(fmt::format("{} {}", v, c));
  }
  EXPECT_EQ(added, expect);
}

TEST(GmMatchCostumes, NothingWithoutKindFour) {
  Placement p;
  p.type = {0, 1, 0, 0, 0, 0};
  // None of these equals 4, though 5, 6, 7 and 14 contain its bit, so a bit test would wrongly
  // match. With no costumes collected, the sub-characters are not even asked for.
  p.kind = {5, 3, 14, 6, 7, 8};
  p.sub = {{{9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}, {9, 9}}};
  p.f.call(kCostumes);
  EXPECT_TRUE(p.f.calls_to(kAddCostume).empty());
  EXPECT_TRUE(p.f.calls_to(kSub).empty());
}

TEST(GmMatchJoin, RefusesInSinglePlayerOnUsedSlotsAndLiveEntities) {
  struct Case {
    const char* what;
    u8 goal_mode;
    u32 type, entity;
  };
  // Each case breaks one of the three conditions for joining: goal mode other than 1, slot type 3,
  // and no entity left in the slot.
  const Case cases[] = {{"single-player", 1, 3, 0}, {"slot in use", 0, 0, 0}, {"entity left", 0, 3, 0x80C00000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Placement p;
    // Planted here rather than in the fixture, since no other test calls the join function.
    plant_calls(p.f, kJoin, {kSlotType, kEntity, kClear, kSetUp});
    p.f.set_u8(C + 7, c.goal_mode);
    p.type[2] = c.type;
    p.entity[2] = c.entity;
    p.f.cpu().regs.gpr[3] = 2;
    p.f.cpu().regs.gpr[4] = 0x80510000;
    p.f.call(kJoin);
    // A refusal returns 0 and must leave the slot untouched, with neither the clearing nor the
    // set-up call made.
    EXPECT_EQ(p.f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(p.f.calls_to(kClear).empty());
    EXPECT_TRUE(p.f.calls_to(kSetUp).empty());
  }
}

TEST(GmMatchLeave, RemovesALivePlayerOutsideSinglePlayer) {
  struct Case {
    u8 goal_mode;
    u32 entity, result;
  };
  // Removal needs both a live entity and an accepted goal mode: mode 0 goes through, while mode 2
  // refuses even with an entity present.
  for (const Case& c : {Case{0, 0x80C00000, 1}, Case{0, 0, 0}, Case{2, 0x80C00000, 0}}) {
    SCOPED_TRACE(fmt::format("goal mode {} entity {:#x}", c.goal_mode, c.entity));
    Placement p;
    p.f.set_u8(C + 7, c.goal_mode);
    p.entity[5] = c.entity;
    p.f.cpu().regs.gpr[3] = 5;
    p.f.call(kLeave);
    EXPECT_EQ(p.f.cpu().regs.gpr[3], c.result);
    const bool removed = c.result == 1;
    // These stop the test on a wrong count, so the indexing below does not read an empty list.
    ASSERT_EQ(p.f.calls_to(kIfRemove).size(), removed ? 1u : 0u);
    ASSERT_EQ(p.f.calls_to(kSetSlotType).size(), removed ? 1u : 0u);
    if (removed) {
      EXPECT_EQ(p.f.calls_to(kIfRemove)[0].arg(3), 5u);
      EXPECT_EQ(p.f.calls_to(kRemove)[0].arg(3), 5u);
      EXPECT_EQ(p.f.calls_to(kSetSlotType)[0].arg(3), 5u);
      // The slot type is set back to 3, the empty type that joining requires.
      EXPECT_EQ(p.f.calls_to(kSetSlotType)[0].arg(4), 3u);
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_match_placement
