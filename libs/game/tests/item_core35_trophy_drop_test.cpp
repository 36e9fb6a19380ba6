// The trophy a defeated enemy may leave in single-player modes: the random
// chance, the stage-wide pause between drops, the pick among the matching
// trophies (or the stage's own), the trophy made at the enemy's box point
// with its sideways, upward and depth speeds, and the counter it starts.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "game/tests/item_core35.h"

namespace korv::game::item_core35::trophy {
namespace {

using item_smoke::plant;

// kDrop is the guest function run by each test; the other code addresses are its callees, all
// answered by the stubs in Rig.
constexpr u32 kDrop = 0x8027CC88;
constexpr u32 kIs1P = 0x8016B498, kRandi = 0x80380580, kRandf = 0x80380528, kCounter = 0x801C9E40;
constexpr u32 kSetCounter = 0x801C9E50, kStageTrophy = 0x801C5840, kMatching = 0x8031C354, kBoxPoint = 0x8026BB88;
constexpr u32 kMakeTrophy = 0x802F2094;
constexpr u32 kEnemyData = 0x80A90000, kItemData = 0x80A91000;
// The function follows +0x2C of the made object to the trophy and +0xCC of the trophy to its
// attributes. Rig links the three records that way, and the speeds land at kTrophy + 0x40, 0x44
// and 0x48.
constexpr u32 kTrophyG = 0x80B00000, kTrophy = 0x80B10000, kTrophyAttrs = 0x80B20000;

// The order of the guest's calls: the chance, the drop path, the counting path.
void plant_calls(testing::PortFixture& f) {
  // A position in this list, counted from 0, is the site number the tests pass to site(kDrop, n):
  // the chance draw is 1, the two list calls are 4 and 5, and the counter is set at 10, 12 or 14.
  // Reordering entries breaks the lr checks.
  plant(f, kDrop,
        {kIs1P, kRandi, kCounter, kStageTrophy, kMatching, kMatching, kRandi, kBoxPoint, kMakeTrophy, kRandf,
         kSetCounter, kCounter, kSetCounter, kCounter, kSetCounter});
}

// The stubs capture this, so a Rig must stay where it was built; they read the members at call
// time, so a test can change them between construction and run().
struct Rig {
  testing::PortFixture f;
  u32 single_player = 1;
  // An empty queue answers 0, which passes the chance.
  std::deque<u32> randi;  // answers in turn
  i32 counter = 0;        // the stage's drop counter
  i32 stage_trophy = 0x123;
  // Indexed by call number without a bounds check, so keep one list for each of the two calls.
  std::vector<std::vector<u32>> lists{{0x201, 0x202}, {0x301}};  // what each list call finds
  u32 made = kTrophyG;

  Rig() {
    f.register_unit("vantor/it/ityelk");
    plant_calls(f);
    f.set_u32(0x804D6D40, kEnemyData);
    f.set_u32(0x804D6D28, kItemData);
    f.set_f32(kEnemyData + 0x14, 4.9f);
    f.set_f32(kEnemyData + 0x18, 3.0f);
    f.set_f32(kItemData + 0x54, 0.5f);
    f.set_f32(0x804DC7D0, -2.5f);
    // This is 2^52 + 2^31, used to turn a signed integer into a float. The count 3, with its sign
    // bit flipped, becomes the low word 0x80000003 under the high word 0x43300000; that double is
    // 2^52 + 2^31 + 3, and subtracting this constant leaves 3.
    f.set_f64(0x804DC7E0, 4503601774854144.0);
    f.set_f32(0x804DC828, 3.0f);
    f.set_f32(0x804DC82C, 0.5f);
    f.set_u32(kTrophyG + 0x2C, kTrophy);
    f.set_u32(kTrophy + 0xCC, kTrophyAttrs);
    f.set_f32(kTrophyAttrs + 0x18, 7.25f);
    f.stub(kIs1P, [this](rt::Cpu& c) { c.regs.gpr[3] = single_player; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.pop_front();
    });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.75; });
    f.stub(kCounter, [this](rt::Cpu& c) { c.regs.gpr[3] = u32(counter); });
    f.stub(kSetCounter, [this](rt::Cpu& c) { counter = i16(c.regs.gpr[3]); });
    f.stub(kStageTrophy, [this](rt::Cpu& c) { c.regs.gpr[3] = u32(stage_trophy); });
    f.stub(kMatching, [this](rt::Cpu& c) {
      // The call being answered is already in the record, hence the minus one: the first list call
      // gets index 0.
      const u32 n = u32(f.calls_to(kMatching).size()) - 1;
      const std::vector<u32>& ids = lists[n];
      for (u32 i = 0; i < ids.size(); ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, ids[i]);
      c.regs.gpr[3] = u32(ids.size());
    });
    f.stub(kBoxPoint, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, 0x42000000 + i);
    });
    f.stub(kMakeTrophy, [this](rt::Cpu& c) { c.regs.gpr[3] = made; });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  u32 run() {
    cpu().regs.gpr[3] = kGObj;
    f.call(kDrop);
    return cpu().regs.gpr[3];
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST(EnemyTrophyDrop, NoDropWithoutTheModeTheChanceOrAStageTrophy) {
  struct Case {
    const char* what;
    u32 single_player;
    u32 chance_draw;
    i32 stage_trophy;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {"not single-player: no draw", 0, 0, 0x123, {kIs1P}},
      {"the chance fails", 1, 3, 0x123, {kIs1P, kRandi}},
      {"the stage has no trophy", 1, 0, -1, {kIs1P, kRandi, kCounter, kStageTrophy}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    r.single_player = k.single_player;
    r.randi = {k.chance_draw};
    r.stage_trophy = k.stage_trophy;
    EXPECT_EQ(r.run(), 0u);
    EXPECT_EQ(r.targets(), k.calls);
    EXPECT_EQ(r.counter, 0);
  }
}

TEST(EnemyTrophyDrop, TheChanceIsTheTruncatedValue) {
  for (const f32 chance : {4.9f, 0.5f, 1.0f, -3.5f}) {
    SCOPED_TRACE(chance);
    Rig r;
    r.f.set_f32(kEnemyData + 0x14, chance);
    // A nonzero draw fails the chance, which ends the run after one draw and keeps the trophy pick
    // from adding a second.
    r.randi = {1};
    r.run();
    const auto draws = r.f.calls_to(kRandi);
    ASSERT_EQ(draws.size(), 1u);
    // Truncation is toward zero: 4.9 asks for 4, 0.5 for 0, and -3.5 for -3, passed as 0xFFFFFFFD.
    EXPECT_EQ(draws[0].arg(3), u32(i32(chance)));
    EXPECT_EQ(draws[0].lr, site(kDrop, 1));
  }
}

TEST(EnemyTrophyDrop, ADropPicksAMatchingTrophyAndLaunchesIt) {
  Rig r;
  // 0 passes the chance; 2 then picks from the joined lists {0x201, 0x202, 0x301}, giving 0x301
  // out of a range of 2 + 1 = 3.
  r.randi = {0, 2};
  const u32 sp = r.cpu().regs.gpr[1];
  const u32 frame = sp - 184;
  EXPECT_EQ(r.run(), kTrophyG);
  EXPECT_EQ(r.targets(), (std::vector<u32>{kIs1P, kRandi, kCounter, kStageTrophy, kMatching, kMatching, kRandi,
                                           kBoxPoint, kMakeTrophy, kRandf, kSetCounter}));
  const auto lists = r.f.calls_to(kMatching);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0].arg(3), 0x123u);
  EXPECT_EQ(lists[0].arg(4), frame + 28);
  EXPECT_EQ(lists[0].arg(5), 10u);
  EXPECT_EQ(lists[0].arg(6), 99u);
  EXPECT_EQ(lists[1].arg(3), 0x123u);
  EXPECT_EQ(lists[1].arg(4), frame + 28 + 8);
  EXPECT_EQ(lists[1].arg(5), 10u);
  EXPECT_EQ(lists[1].arg(6), 2u);
  EXPECT_EQ(lists[0].lr, site(kDrop, 4));
  EXPECT_EQ(lists[1].lr, site(kDrop, 5));
  const auto draws = r.f.calls_to(kRandi);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].arg(3), 3u);
  EXPECT_EQ(draws[1].lr, site(kDrop, 6));
  const auto box = r.f.calls_to(kBoxPoint);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].arg(3), kGObj);
  EXPECT_EQ(box[0].arg(4), frame + 68);
  const auto make = r.f.calls_to(kMakeTrophy);
  ASSERT_EQ(make.size(), 1u);
  EXPECT_EQ(make[0].arg(3), 0u);
  EXPECT_EQ(make[0].arg(4), frame + 68);
  EXPECT_EQ(make[0].arg(5), 0x301u);
  EXPECT_EQ(make[0].arg(6), 0u);
  EXPECT_EQ(make[0].lr, site(kDrop, 8));
  // 0.5 * (3 * (0.75 - 0.5)), the upward speed of the kind, the fixed depth speed.
  EXPECT_EQ(rt::read32(r.cpu(), kTrophy + 0x40), bits(0.375f));
  EXPECT_EQ(rt::read32(r.cpu(), kTrophy + 0x44), bits(7.25f));
  EXPECT_EQ(rt::read32(r.cpu(), kTrophy + 0x48), bits(-2.5f));
  const auto set = r.f.calls_to(kSetCounter);
  ASSERT_EQ(set.size(), 1u);
  // A counter of 1 sends later runs down the counting path until it returns to 0, so no second
  // drop follows at once.
  EXPECT_EQ(set[0].arg(3), 1u);
  EXPECT_EQ(set[0].lr, site(kDrop, 10));
}

TEST(EnemyTrophyDrop, TheListsAndThePick) {
  struct Case {
    const char* what;
    std::vector<u32> first, second;
    u32 pick;  // the second draw, when one is made
    u32 id;
  };
  // In the last case the ten first ids fill frame + 28 to frame + 67, so the second list starts at
  // frame + 68, where the box point is written later. Index 11 lies at 28 + 4 * 11 = 72 and must
  // be read before the point overwrites it, giving 0x502.
  const Case cases[] = {
      {"neither list finds one: the stage's own", {}, {}, 0, 0x123},
      {"only the class of the trophy", {0x201, 0x202, 0x203}, {}, 1, 0x202},
      {"a full first list: the second writes over the point, the pick reads first",
       {0x401, 0x402, 0x403, 0x404, 0x405, 0x406, 0x407, 0x408, 0x409, 0x40A},
       {0x501, 0x502},
       11,
       0x502},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Rig r;
    r.lists = {k.first, k.second};
    r.randi = {0, k.pick};
    EXPECT_EQ(r.run(), kTrophyG);
    const u32 total = u32(k.first.size() + k.second.size());
    const auto draws = r.f.calls_to(kRandi);
    // With no ids there is nothing to draw from, so only the chance draw remains and the stage's
    // trophy is used.
    ASSERT_EQ(draws.size(), total ? 2u : 1u);
    if (total) {
      EXPECT_EQ(draws[1].arg(3), total);
    }
    EXPECT_EQ(r.f.calls_to(kMatching).at(1).arg(4), r.f.calls_to(kMatching).at(0).arg(4) + 4 * u32(k.first.size()));
    EXPECT_EQ(r.f.calls_to(kMakeTrophy).at(0).arg(5), k.id);
  }
}

TEST(EnemyTrophyDrop, AFailedCreationLeavesTheCounter) {
  Rig r;
  r.made = 0;
  EXPECT_EQ(r.run(), 0u);
  EXPECT_TRUE(r.f.calls_to(kRandf).empty());
  // The counter stays at 0, so the next run may drop again without waiting out a pause.
  EXPECT_TRUE(r.f.calls_to(kSetCounter).empty());
  EXPECT_EQ(rt::read32(r.cpu(), kTrophy + 0x40), 0u);
  EXPECT_EQ(r.counter, 0);
}

TEST(EnemyTrophyDrop, TheCounterRunsUpToThePauseThenResets) {
  struct Case {
    i32 counter;
    f32 pause;
    i32 after;
  };
  // The count goes up while it is below the pause and resets once it reaches it: after a drop sets
  // 1, a pause of 3 gives 2, 3, then 0. The pause is not truncated, since 2 against 2.5 still
  // counts up. A NaN pause does not compare as reached, so the count goes on.
  const Case cases[] = {{1, 3.0f, 2}, {2, 3.0f, 3}, {3, 3.0f, 0}, {7, 3.0f, 0},      {1, 0.5f, 0},
                        {1, kNaN, 2}, {-2, 3.0f, -1}, {2, 2.5f, 3}, {3, 2.5f, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.counter << " " << k.pause);
    Rig r;
    r.counter = k.counter;
    r.f.set_f32(kEnemyData + 0x18, k.pause);
    EXPECT_EQ(r.run(), 0u);
    EXPECT_EQ(r.counter, k.after);
    // This holds because no case starts at -1, which would count up to 0 without a reset.
    const bool reset = k.after == 0;
    EXPECT_EQ(r.targets(), reset ? (std::vector<u32>{kIs1P, kRandi, kCounter, kCounter, kSetCounter})
                                 : (std::vector<u32>{kIs1P, kRandi, kCounter, kCounter, kCounter, kSetCounter}));
    const auto reads = r.f.calls_to(kCounter);
    for (u32 i = 0; i < reads.size(); ++i) EXPECT_EQ(reads[i].lr, site(kDrop, i == 0 ? 2 : 9 + 2 * i));
    EXPECT_EQ(r.f.calls_to(kSetCounter).at(0).lr, site(kDrop, reset ? 12 : 14));
    // The count becomes a float through the frame's conversion double.
    EXPECT_EQ(rt::read32(r.cpu(), r.f.calls_to(kSetCounter).at(0).sp + 160), 0x43300000u);
    EXPECT_EQ(rt::read32(r.cpu(), r.f.calls_to(kSetCounter).at(0).sp + 164), u32(k.counter) ^ 0x80000000u);
  }
}

}  // namespace
}  // namespace korv::game::item_core35::trophy
