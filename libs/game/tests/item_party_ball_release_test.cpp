// The party ball's release of its contents on the port fixture, the random
// generator stood in for: the two special chances, the three kinds of
// contents chosen by the weighted draw, every launch's point and velocity,
// the list of fifteen and its credit, the caller's r29 in the slots of a
// kind-less pick, a fixed-kind count longer than the list, and the frame
// the release saves the caller's registers in.
#include <array>
#include <functional>
#include <vector>

#include "item_party_ball_fixture.h"
#include "ppc/fp.h"

namespace korv::game::party_ball {
namespace item_party_ball_release_test {
namespace {

constexpr u32 kSp = testing::kStackTop - 296;
constexpr u32 kList = kSp + 160;
constexpr u32 kFixedKind = 7;
constexpr u32 kCallerR29 = 0x80ABC029;

// The launch constants, unusual values at their guest addresses.
constexpr u32 kLowering = 0x804DC9EC, kZ = 0x804DC9C4;
constexpr f32 kLower = 2.75f, kZValue = 0.125f;
struct Triple {
  u32 at;
  f32 p, q, s;
};
constexpr Triple kSecond{0x804DC9FC, 3.5f, 1.25f, -0.5f};
constexpr Triple kFixed{0x804DCA08, 2.5f, 1.75f, -1.5f};
constexpr Triple kRandom{0x804DC9F0, 4.5f, 2.25f, -2.5f};
constexpr Triple kShower{0x804DCA14, 5.5f, 3.25f, -3.5f};

// The planted guest code: each launch is two draws, the drop, the velocity
// and the launch notice.
std::vector<u32> planted() {
  const std::vector<u32> launch = {kRandf, kRandf, kDropItem, kLaunchVelocity, kLaunched};
  std::vector<u32> out = {kFirstChance, kRandf, kRandf, kSecondChance, kKindOn, kRandi, kPickLimit, kKindOn, kRandi,
                          kPickLimit};
  out.insert(out.end(), launch.begin(), launch.end());  // the fixed kind
  out.push_back(kRandomKind);
  out.insert(out.end(), launch.begin(), launch.end());  // the fill
  out.push_back(kRandi);
  out.insert(out.end(), launch.begin(), launch.end());  // the shower
  out.push_back(kRandi);
  out.push_back(kRandomKind);
  out.insert(out.end(), launch.begin(), launch.end());  // the random kinds
  out.push_back(kIsFighter);
  out.push_back(kCredit);
  return out;
}

struct Launch {
  u32 kind, point, velocity;
  const Triple* triple;
  u32 site;  // which of the four launch sites
};

struct Release : PartyBall {
  Release() {
    plant(kRelease, planted());
    f.set_f32(kLowering, kLower);
    f.set_f32(kZ, kZValue);
    for (const Triple* t : {&kSecond, &kFixed, &kRandom, &kShower}) {
      f.set_f32(t->at, t->p);
      f.set_f32(t->at + 4, t->q);
      f.set_f32(t->at + 8, t->s);
    }
    f.set_f32(kItem + 0x4C, 10.5f);
    f.set_f32(kItem + 0x50, 20.25f);
    f.set_f32(kItem + 0x54, -3.0f);
    f.set_u32(kAttrs + 0x10, kFixedKind);
    f.set_u32(kAttrs + 0x14, 3);
    f.set_u32(kItem + 0x518, 0x80700000);
    fallback[kKindOn] = 1;
    fallback[kIsFighter] = 1;
    fallback[kDropItem] = 0x80800000;
    // What each drop and launch saw in its slots, as the call began.
    on_call = [this](rt::Cpu& c, u32 callee) {
      if (callee == kDropItem) {
        points.push_back({get(c.regs.gpr[5]), get(c.regs.gpr[5] + 4), get(c.regs.gpr[5] + 8)});
        created_items.push_back(c.regs.gpr[3]);  // the stand-in's answer
      }
      if (callee == kLaunchVelocity)
        velocities.push_back({get(c.regs.gpr[4]), get(c.regs.gpr[4] + 4), get(c.regs.gpr[4] + 8)});
      if (callee == kCredit)
        for (u32 k = 0; k < 15; ++k) credited.push_back(rt::read32(c, c.regs.gpr[4] + 4 * k));
    };
  }
  // Each launch draws two values, r1 then r2, after the second chance's two.
  void draws(u32 launches) {
    for (u32 k = 0; k <= launches; ++k) {
      float_answers[kRandf].push_back(0.25f + 0.125f * f32(k));
      float_answers[kRandf].push_back(0.75f - 0.0625f * f32(k));
    }
  }
  void release(u32 a, u32 b, u32 c) {
    points.clear();
    created_items.clear();
    velocities.clear();
    credited.clear();
    f.clear_calls();
    for (u32 r = 24; r < 32; ++r) f.cpu().regs.gpr[r] = 0x80A0F000 + r;
    f.cpu().regs.gpr[29] = kCallerR29;
    for (u32 r = 27; r < 32; ++r) f.cpu().regs.fpr[r].ps0 = 100.0 + r;
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = a;
    f.cpu().regs.gpr[5] = b;
    f.cpu().regs.gpr[6] = c;
    f.call(kRelease);
    expect_frame(kRelease);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    for (u32 r = 24; r < 32; ++r) EXPECT_EQ(f.cpu().regs.gpr[r], r == 29 ? kCallerR29 : 0x80A0F000 + r) << r;
    for (u32 r = 27; r < 32; ++r) EXPECT_EQ(f.cpu().regs.fpr[r].ps0, 100.0 + r) << r;
  }
  // The launches made, checked against what was asked: the drop's kind and
  // point, the velocity from the launch's two draws, each at its site.
  void expect_launches(const std::vector<Launch>& want, u32 first_draw_pair) {
    const std::vector<testing::StubCall> drops = f.calls_to(kDropItem);
    const std::vector<testing::StubCall> velocity_calls = f.calls_to(kLaunchVelocity);
    ASSERT_EQ(drops.size(), want.size());
    const std::vector<u32> code = planted();
    u32 created = 0;
    for (u32 k = 0; k < want.size(); ++k) {
      SCOPED_TRACE(k);
      const Launch& w = want[k];
      EXPECT_EQ(drops[k].arg(3), kGObj);
      EXPECT_EQ(drops[k].arg(4), w.kind);
      EXPECT_EQ(drops[k].arg(5), kSp + w.point);
      EXPECT_EQ(drops[k].lr, site_of(kRelease, code, kDropItem, w.site));
      EXPECT_EQ(points[k][0], 10.5f);
      EXPECT_EQ(points[k][1], f32(ppc::fsubs(20.25f, kLower)));
      EXPECT_EQ(points[k][2], -3.0f);
      if (created_items[k] == 0) continue;
      const u32 n = first_draw_pair + k;
      const f32 r1 = 0.25f + 0.125f * f32(n), r2 = 0.75f - 0.0625f * f32(n);
      if (created < velocity_calls.size() && velocity_calls[created].arg(4) == kSp + w.velocity) {
        EXPECT_EQ(velocities[created][0], f32(ppc::fmsubs(w.triple->p, r1, w.triple->q)));
        EXPECT_EQ(velocities[created][1], f32(ppc::fmsubs(w.triple->q, r2, w.triple->s)));
        EXPECT_EQ(velocities[created][2], kZValue);
        EXPECT_EQ(velocity_calls[created].arg(5), 1u);
        EXPECT_EQ(velocity_calls[created].lr, site_of(kRelease, code, kLaunchVelocity, w.site));
      }
      ++created;
    }
  }
  std::vector<u32> list() {
    std::vector<u32> out;
    for (u32 k = 0; k < 15; ++k) out.push_back(word(kList + 4 * k));
    return out;
  }
  void expect_credit(u32 count) {
    const std::vector<testing::StubCall> credit = f.calls_to(kCredit);
    ASSERT_EQ(credit.size(), 1u);
    EXPECT_EQ(credit[0].arg(3), 0x80700000u);
    EXPECT_EQ(credit[0].arg(4), kList);
    EXPECT_EQ(credit[0].arg(5), count);
    EXPECT_EQ(f.calls_to(kIsFighter).at(0).arg(3), 0x80700000u);
  }
  // Randi's arguments and sites, in order.
  void expect_randi(const std::vector<std::pair<u32, u32>>& want) {
    const std::vector<testing::StubCall> calls = f.calls_to(kRandi);
    ASSERT_EQ(calls.size(), want.size());
    for (u32 k = 0; k < want.size(); ++k) {
      EXPECT_EQ(calls[k].arg(3), want[k].first) << k;
      EXPECT_EQ(calls[k].lr, site_of(kRelease, planted(), kRandi, want[k].second)) << k;
    }
  }

  std::vector<std::array<f32, 3>> points, velocities;
  std::vector<u32> credited, created_items;
};

constexpr u32 kEmpty = 0xFFFFFFFF;

TEST_F(Release, FirstSpecialChanceEndsItBeforeAnyDraw) {
  answers[kFirstChance] = {0x80000000};  // any nonzero answer ends it
  release(5, 3, 2);
  ASSERT_EQ(targets(), std::vector<u32>{kFirstChance});
  const testing::StubCall& chance = f.calls()[0];
  EXPECT_EQ(chance.arg(3), kGObj);
  EXPECT_EQ(chance.arg(4), kSp + 148);
  EXPECT_EQ(chance.arg(5), kSp + 136);
  EXPECT_EQ(chance.arg(6), 0u);
  EXPECT_EQ(chance.lr, site(kRelease, 0));
  EXPECT_EQ(get(kSp + 148), 10.5f);
  EXPECT_EQ(get(kSp + 152), f32(ppc::fsubs(20.25f, kLower)));
  EXPECT_EQ(get(kSp + 156), -3.0f);
  for (const u32 v : {136u, 140u, 144u}) EXPECT_EQ(get(kSp + v), kZValue);
  // The frame: LR in the caller's frame word, r24 to r31 and f27 to f31 saved.
  EXPECT_EQ(word(testing::kStackTop + 4), testing::kReturnAddress);
  EXPECT_EQ(word(kSp), testing::kStackTop);
  for (u32 r = 24; r < 32; ++r) EXPECT_EQ(word(kSp + 224 + 4 * (r - 24)), r == 29 ? kCallerR29 : 0x80A0F000 + r);
  for (u32 r = 27; r < 32; ++r)
    EXPECT_EQ(rt::read64(f.cpu(), kSp + 256 + 8 * (r - 27)), std::bit_cast<u64>(100.0 + r)) << r;
}

TEST_F(Release, SecondSpecialChanceLaunchesFromTwiceTheLoweringBelow) {
  answers[kSecondChance] = {2};  // any nonzero answer ends it
  float_answers[kRandf] = {0.375f, 0.625f};
  release(5, 3, 2);
  ASSERT_EQ(targets(), (std::vector<u32>{kFirstChance, kRandf, kRandf, kSecondChance}));
  const testing::StubCall& chance = f.calls()[3];
  EXPECT_EQ(chance.arg(4), kSp + 148);
  EXPECT_EQ(chance.arg(5), kSp + 136);
  EXPECT_EQ(chance.arg(6), 1u);
  EXPECT_EQ(f.calls()[1].lr, site(kRelease, 1));
  EXPECT_EQ(f.calls()[2].lr, site(kRelease, 2));
  EXPECT_EQ(chance.lr, site(kRelease, 3));
  EXPECT_EQ(get(kSp + 152), f32(ppc::fsubs(ppc::fsubs(20.25f, kLower), kLower)));
  EXPECT_EQ(get(kSp + 136), f32(ppc::fmsubs(kSecond.p, 0.375f, kSecond.q)));
  EXPECT_EQ(get(kSp + 140), f32(ppc::fmsubs(kSecond.q, 0.625f, kSecond.s)));
  EXPECT_EQ(get(kSp + 144), kZValue);
}

TEST_F(Release, FixedKindReleaseFillsTheListAndCreditsTheOwner) {
  answers[kRandi] = {4};  // below A = 5
  draws(3);
  answers[kDropItem] = {0x80800000, 0, 0x80800100};  // the second creation fails
  release(5, 3, 2);
  EXPECT_EQ(f.calls_to(kKindOn).at(0).arg(3), 18u);
  EXPECT_EQ(f.calls_to(kKindOn).at(1).arg(3), kFixedKind);
  expect_randi({{10, 0}});
  expect_launches({{kFixedKind, 148, 136, &kFixed, 0}, {kFixedKind, 148, 136, &kFixed, 0},
                   {kFixedKind, 148, 136, &kFixed, 0}},
                  1);
  EXPECT_EQ(f.calls_to(kLaunched).size(), 2u);
  std::vector<u32> want(15, kEmpty);
  want[0] = want[2] = kFixedKind;
  EXPECT_EQ(list(), want);
  expect_credit(3);
  EXPECT_EQ(credited, want);
}

TEST_F(Release, KindEighteenSwitchedOffCountsAsNoWeightInBothDraws) {
  answers[kKindOn] = {0, 0};  // kind 18 off, the fixed kind off
  answers[kRandi] = {1, 1, 3};  // below A, but off; redraw 1: not below B = 0: random kinds, 3 + 3
  answers[kRandomKind] = {9, 9, 9, 9, 9, 9};
  draws(6);
  release(5, 3, 2);
  expect_randi({{7, 0}, {2, 1}, {2, 3}});
  EXPECT_EQ(f.calls_to(kDropItem).size(), 6u);
  expect_credit(6);
}

TEST_F(Release, FixedKindSwitchedOffRedrawsWithoutItsWeight) {
  answers[kKindOn] = {0x80000000, 0};  // kind 18 on (any nonzero answer), the fixed kind off
  answers[kRandi] = {0, 2, 1};  // below A, but off; redraw 2 below B = 3: a shower of 11
  draws(11);
  release(5, 3, 2);
  expect_randi({{10, 0}, {5, 1}, {5, 2}});
  std::vector<Launch> want(11, Launch{18, 148, 136, &kShower, 2});
  expect_launches(want, 1);
  expect_credit(11);
}

TEST_F(Release, ShowerWithAFailedCreationKeepsItsSlotEmptyAndReportsAll) {
  answers[kRandi] = {5 + 2, 2};  // r - A = 2 below B = 3; count 12
  answers[kDropItem] = {0x80800000, 0};
  draws(12);
  release(5, 3, 2);
  expect_randi({{10, 0}, {5, 2}});
  std::vector<Launch> want(12, Launch{18, 148, 136, &kShower, 2});
  expect_launches(want, 1);
  std::vector<u32> slots(15, kEmpty);
  for (u32 k = 0; k < 12; ++k) slots[k] = k == 1 ? kEmpty : 18;
  EXPECT_EQ(list(), slots);
  expect_credit(12);
}

TEST_F(Release, RandomKindsStoreTheCallersR29ForAKindlessPick) {
  answers[kRandi] = {9, 1};  // r - A = 4, not below B = 3; count 4
  answers[kRandomKind] = {kEmpty, 9, kEmpty, 12};
  answers[kDropItem] = {0x80800000, 0};  // kind 9 created, kind 12 not
  draws(2);
  release(5, 3, 2);
  expect_randi({{10, 0}, {2, 3}});
  expect_launches({{9, 72, 84, &kRandom, 3}, {12, 72, 84, &kRandom, 3}}, 1);
  for (const testing::StubCall& pick : f.calls_to(kRandomKind))
    EXPECT_EQ(pick.lr, site_of(kRelease, planted(), kRandomKind, 1));
  std::vector<u32> slots(15, kEmpty);
  slots[0] = kCallerR29;
  slots[1] = 9;
  slots[2] = 9;
  slots[3] = kEmpty;
  EXPECT_EQ(list(), slots);
  expect_credit(4);
}

TEST_F(Release, NoWeightsAtAllGiveTheRandomKinds) {
  answers[kRandi] = {0, 0};
  answers[kRandomKind] = {3, 4, 5};
  draws(3);
  release(0, 0, 0);
  expect_randi({{0, 0}, {2, 3}});
  expect_launches({{3, 72, 84, &kRandom, 3}, {4, 72, 84, &kRandom, 3}, {5, 72, 84, &kRandom, 3}}, 1);
  expect_credit(3);
}

TEST_F(Release, LimitedKindStopsAtTheLimitAndTheFillTakesOver) {
  f.set_u32(kAttrs + 0x10, 34);
  f.set_u32(kAttrs + 0x14, 6);
  answers[kRandi] = {0};
  answers[kPickLimit] = {0, 0, 0, 0, 1};  // the first check, then before each launch
  answers[kRandomKind] = {5, 6, kEmpty};
  answers[kDropItem] = {0x80800000, 0x80800100, 0x80800200, 0x80800300, 0x80800400};
  draws(5);
  release(5, 3, 2);
  const std::vector<testing::StubCall> limits = f.calls_to(kPickLimit);
  ASSERT_EQ(limits.size(), 5u);
  EXPECT_EQ(limits[0].lr, site_of(kRelease, planted(), kPickLimit, 0));
  for (u32 k = 1; k < 5; ++k) EXPECT_EQ(limits[k].lr, site_of(kRelease, planted(), kPickLimit, 1)) << k;
  expect_launches({{34, 148, 136, &kFixed, 0},
                   {34, 148, 136, &kFixed, 0},
                   {34, 148, 136, &kFixed, 0},
                   {5, 104, 116, &kRandom, 1},
                   {6, 104, 116, &kRandom, 1}},
                  1);
  std::vector<u32> slots(15, kEmpty);
  const u32 filled[] = {34, 34, 34, 5, 6, 6};
  for (u32 k = 0; k < 6; ++k) slots[k] = filled[k];
  EXPECT_EQ(list(), slots);
  expect_credit(6);
}

// The limit is reached only on an answer of exactly 1: other nonzero answers
// neither send the first check to the redraw nor stop the launches.
TEST_F(Release, LimitAnswersOtherThanOneLaunchTheLimitedKind) {
  f.set_u32(kAttrs + 0x10, 34);
  f.set_u32(kAttrs + 0x14, 3);
  answers[kRandi] = {0};
  answers[kPickLimit] = {2, 0x80000000, 2, 0x80000000};
  answers[kDropItem] = {0x80800000, 0x80800100, 0x80800200};
  draws(3);
  release(5, 3, 2);
  EXPECT_EQ(f.calls_to(kPickLimit).size(), 4u);
  EXPECT_EQ(f.calls_to(kRandi).size(), 1u);
  EXPECT_TRUE(f.calls_to(kRandomKind).empty());
  expect_launches({{34, 148, 136, &kFixed, 0}, {34, 148, 136, &kFixed, 0}, {34, 148, 136, &kFixed, 0}}, 1);
  std::vector<u32> slots(15, kEmpty);
  for (u32 k = 0; k < 3; ++k) slots[k] = 34;
  EXPECT_EQ(list(), slots);
  expect_credit(3);
}

TEST_F(Release, NoCreditWithoutAFighterOwner) {
  answers[kRandi] = {0};
  answers[kIsFighter] = {0};
  draws(3);
  release(5, 3, 2);
  EXPECT_TRUE(f.calls_to(kCredit).empty());
  EXPECT_EQ(f.calls_to(kIsFighter).size(), 1u);
  for (const u32 is_fighter : {2u, 0x80000000u}) {
    SCOPED_TRACE(is_fighter);
    answers[kRandi] = {0};
    answers[kIsFighter] = {is_fighter};
    draws(3);
    release(5, 3, 2);
    expect_credit(3);
  }
}

// A fixed-kind count from the attribute data longer than the list: every
// item is launched, the list keeps its fifteen slots, the caller's saved
// registers beyond it stay intact, and fifteen are credited.
TEST_F(Release, LongFixedCountLaunchesAllButKeepsToTheListOfFifteen) {
  f.set_u32(kAttrs + 0x14, 20);
  answers[kRandi] = {0};
  draws(20);
  release(5, 3, 2);
  EXPECT_EQ(f.calls_to(kDropItem).size(), 20u);
  EXPECT_EQ(list(), std::vector<u32>(15, kFixedKind));
  for (u32 r = 24; r < 32; ++r) EXPECT_EQ(word(kSp + 224 + 4 * (r - 24)), r == 29 ? kCallerR29 : 0x80A0F000 + r);
  expect_credit(15);
}

}  // namespace
}  // namespace item_party_ball_release_test
}  // namespace korv::game::party_ball
