// The yo-yo's string steps in lockstep against guest code written from their
// steps, in both floating-point modes: a segment's collision step with its
// floor, wall and latch rules; the step in flight with the body's speeds,
// pay-out limits and the taut pass; the step with the body placed by its
// owner; the pull toward a point. Chains of one to six segments, scaled
// spacings that round, anchor points on and off the reach, NaN and infinite
// values, a segment lying on its predecessor. The direction and collision
// steps are the tether library's own ports; the owner's scale and the stage
// test are stand-ins (the stage test answers contacts in turn from a table
// and corrects the height it is given).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"
#include "tether_chain_test_values.h"

const korv::testing::GuestCode& guest_code_item_brisko_yoyo_string_steps_lockstep();

namespace korv::game::item_brisko_yoyo_string_steps_lockstep_test {
namespace {

constexpr u32 kSegmentStep = 0x802BF030, kPull = 0x802BF180, kPlacedStep = 0x802BF28C, kFlightStep = 0x802BF4A0;
constexpr u32 kGetScale = 0x80086A0C, kStageTest = 0x800471F8;
constexpr u32 kItem = 0x80A10000, kAttrs = 0x80A20000, kOwner = 0x80A30000, kCreator = 0x80A31000,
              kFighter = 0x80A32000, kAnchor = 0x80A40000, kSeg = 0x80A50000, kAnswers = 0x80A80000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 seg(u32 i) { return kSeg + 0x200 * i; }

// The owner's scale and the stage test's contact answer, from the answers.
void get_scale(rt::Cpu& c) {
  const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers));
  c.regs.fpr[1] = {v, v};
}
// Contact words in turn from the one the test names: none, floor, floor with
// walls, a wall, a ceiling, a wall with a ceiling; every fourth call reports
// no contact whatever the word.
constexpr u32 kContactWords[] = {0, 0x8000, 0x10003, 0x40, 0x2000, 0x4800};
void stage_test(rt::Cpu& c) {
  const u32 rec = c.regs.gpr[3];
  const u32 n = rt::read32(c, kAnswers + 8);
  rt::write32(c, kAnswers + 8, n + 1);
  const u32 word = kContactWords[n % 6] | (n & 0x80000000u);
  rt::write32(c, rec + 0x134, word);
  const f32 y = std::bit_cast<f32>(rt::read32(c, rec + 0x8));
  rt::write32(c, rec + 0x8, std::bit_cast<u32>(y + 0.375f));
  c.regs.gpr[3] = n % 4 == 3 ? 0 : word;
}

using Lcg = testing::ChainValues;

struct Segment {
  f32 pos[3];
  f32 motion[3];
  u8 flags;
};

struct YoyoStringStepsLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  YoyoStringStepsLockstep() {
    bench.load(guest_code_item_brisko_yoyo_string_steps_lockstep());
    bench.register_unit("vantor/it/kinds/itbriskoyoyo");
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kGetScale, get_scale, rt::return_kind::f1);
    bench.register_port(kStageTest, stage_test, rt::return_kind::r3);
    w32(kItem + 0x518, kOwner);
    w32(kItem + 0xDE4, kCreator);
    w32(kCreator + 0x2C, kFighter);
    w32(kAttrs + 0x4, 2);       // pay-out limit in the upward attack
    w32(kAttrs + 0x8, 4);       // pay-out limit
    set(kAttrs + 0xC, 4.3f);    // spacing
    set(kAttrs + 0x10, 1.7f);   // shortest spacing
    set(kAttrs + 0x28, 0.3f);   // sideways acceleration
    set(kAttrs + 0x2C, 3.0f);   // top sideways speed
    set(kAttrs + 0x34, 0.1f);   // gravity
    set(kAttrs + 0x38, 2.3f);   // top vertical speed
    set(kAttrs + 0x3C, 0.07f);  // a segment's gravity
    set(kItem + 0x2C, 1.0f);
    set(kAnswers, 1.1f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void w32(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void set(u32 a, f32 v) { w32(a, std::bit_cast<u32>(v)); }
  f32 get(u32 a) { return std::bit_cast<f32>(rt::read32(cpu(), a)); }
  void vec(u32 a, const f32 (&v)[3]) {
    for (u32 k = 0; k < 3; ++k) set(a + 4 * k, v[k]);
  }
  // Segment 0 first; +0x4 leads to the next one, +0x0 back to the one before.
  void chain(const std::vector<Segment>& s) {
    for (u32 i = 0; i < s.size(); ++i) {
      w32(seg(i) + 0x0, i > 0 ? seg(i - 1) : 0);
      w32(seg(i) + 0x4, i + 1 < s.size() ? seg(i + 1) : 0);
      vec(seg(i) + 0x8, s[i].motion);
      vec(seg(i) + 0x14, s[i].pos);
      rt::write8(cpu(), seg(i) + 0x2C, s[i].flags);
      for (u32 k = 0; k < 3; ++k) {
        set(seg(i) + 0x34 + 4 * k, s[i].pos[k] + 0.5f);
        set(seg(i) + 0x4C + 4 * k, -s[i].pos[k]);
      }
      w32(seg(i) + 0x164, 0x8001F0F3u + 0x100 * i);
    }
  }
  std::vector<Segment> random_chain(Lcg& g, u32 n, f32 range) {
    std::vector<Segment> s(n);
    for (auto& x : s) {
      for (u32 k = 0; k < 3; ++k) x.pos[k] = g.coord(range), x.motion[k] = g.coord(2.0f);
      x.flags = u8(g.next() >> 24);
    }
    return s;
  }
};

TEST_F(YoyoStringStepsLockstep, SegmentCollisionStepOverContactsLatchesAndNeighbours) {
  Lcg g{0x2BF030};
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (u32 t = 0; t < 6 * 4 * 2 * 8; ++t) {
      // every contact word and answer, latch or not, every flag pattern of
      // the segment and its neighbours
      auto s = random_chain(g, 3, 10.0f);
      s[1].flags = u8((t / 48 & 1 ? 0x40 : 0) | (t / 96 & 1 ? 0x20 : 0) | (g.next() >> 24 & 0x9F));
      s[2].flags = u8(t / 192 & 1 ? 0x80 : 0x7F);
      chain(s);
      if (t / 12 % 4 == 1) w32(seg(1) + 0x0, 0);  // no next segment
      if (t / 12 % 4 == 2) w32(seg(1) + 0x4, 0);  // no previous segment
      w32(kAnswers + 8, t % 24);
      const f32 lift = t % 5 == 4 ? kNaN : g.coord(3.0f);
      cpu().regs.fpr[1] = {f64(lift), 0.0};
      testing::expect_clean_check(bench, checked, fmt::format("case {} (mode {})", t, mode), kSegmentStep,
                                  {seg(1), t / 24 % 2 ? 0x80000000u : 0u});
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST_F(YoyoStringStepsLockstep, SegmentCollisionStepRules) {
  // a latch asked for on a new contact: both bits set; a wall lifts a
  // segment between two others whose previous neighbour is paid out
  std::vector<Segment> s{{{0, 0, 0}, {0, 0, 0}, 0x80}, {{1, 2, 3}, {0, 0, 0}, 0x01}, {{4, 5, 6}, {0, 0, 0}, 0x80}};
  chain(s);
  w32(kAnswers + 8, 9);  // the wall word, reported as a contact
  cpu().regs.fpr[1] = {0.5, 0.0};
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "wall", kSegmentStep, {seg(1), 1}), 0x40u);
  EXPECT_EQ(rt::read8(cpu(), seg(1) + 0x2C), 0x61);
  EXPECT_EQ(get(seg(1) + 0x18), 2.0f + 0.375f + 0.5f);
  // a floor: the old x kept, the corrected height taken
  chain(s);
  w32(kAnswers + 8, 1);
  set(seg(1) + 0x14, 1.25f);
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "floor", kSegmentStep, {seg(1), 0}), 0x8000u);
  EXPECT_EQ(rt::read8(cpu(), seg(1) + 0x2C), 0x41);
  EXPECT_EQ(get(seg(1) + 0x14), 1.25f);
  EXPECT_EQ(get(seg(1) + 0x18), 2.375f);
}

TEST_F(YoyoStringStepsLockstep, FlightOverRandomChainsSpeedsAndLimits) {
  Lcg g{0x2BF4A0};
  const f32 facings[] = {1.0f, -1.0f, std::bit_cast<f32>(0x3F333333u)};
  const f32 scales[] = {1.0f, 1.1f, std::bit_cast<f32>(0x3F6E147Bu)};
  const f32 speeds[] = {0.0f, 2.9f, 3.0f, -3.0f, -2.99f, 3.5f, kNaN, -0.0f};
  const f32 falls[] = {0.0f, 2.29f, 2.3f, -2.3f, -1.0f, 5.0f, kNaN, 1e-40f};
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (u32 t = 0; t < 160; ++t) {
      const u32 n = 1 + t % 7;
      auto s = random_chain(g, n, 10.0f);
      s[0].motion[0] = speeds[t % 8];
      s[0].motion[1] = falls[t / 8 % 8];
      s[0].flags |= 0x80;
      // paid out in a run from the body, the rest not, with a stray one
      for (u32 i = 1; i < n; ++i) s[i].flags = u8((s[i].flags & 0x7F) | (i <= t / 3 % 5 ? 0x80 : 0));
      chain(s);
      set(kItem + 0x2C, facings[t % 3]);
      w32(kItem + 0xDD4, t % 2 ? 342 : 345);
      set(kAnswers, scales[t / 3 % 3]);
      w32(kAnswers + 8, t % 6);
      const f32 reach = f32(t / 7 % 4) * 3.1f;
      vec(kAnchor, {s[0].pos[0] + reach, s[0].pos[1] - reach, g.coord(4.0f)});
      const u32 r = testing::expect_clean_check(bench, checked, fmt::format("case {} of {} (mode {})", t, n, mode),
                                                kFlightStep, {seg(0), kAnchor, kAttrs, kItem});
      EXPECT_LE(r, 2u);
    }
    // the first segment on the anchor point and NaN anchors
    std::vector<Segment> on{{{0, 0, 0}, {1, 1, 0}, 0x80}, {{2, 3, 4}, {0, 0, 0}, 0x80}};
    for (const f32 y : {3.0f, kNaN}) {
      chain(on);
      vec(kAnchor, {2, y, 4});
      w32(kAnswers + 8, 0);
      testing::expect_clean_check(bench, checked, fmt::format("on the anchor {} (mode {})", y, mode), kFlightStep,
                                  {seg(0), kAnchor, kAttrs, kItem});
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST_F(YoyoStringStepsLockstep, FlightResultsOnTheMachine) {
  // a body alone at the top speed: turned to the facing direction, dragged
  std::vector<Segment> body{{{0, 0, 0}, {-3.0f, 0.5f, 0}, 0x80}};
  chain(body);
  set(kItem + 0x2C, 1.0f);
  w32(kAnswers + 8, 0);
  vec(kAnchor, {0, 0, 0});
  set(kAnswers, 1.0f);
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "alone", kFlightStep, {seg(0), kAnchor, kAttrs, kItem}), 2u);
  EXPECT_EQ(get(seg(0) + 0x8), 3.0f * 0.9f);
  EXPECT_EQ(get(seg(0) + 0xC), 0.5f - 0.1f);
  // an unpaid segment within reach ends the walk: 0 without a wall, 1 with
  std::vector<Segment> two{{{0, 0, 0}, {0, 0, 0}, 0x80}, {{9, 9, 9}, {0, 0, 0}, 0x00}};
  for (const auto& [word_index, want] : {std::pair{0u, 0u}, std::pair{3u, 1u}, std::pair{2u, 1u}}) {
    chain(two);
    vec(kAnchor, {1, 0, 0});
    w32(kAnswers + 8, word_index);
    EXPECT_EQ(
        testing::expect_clean_check(bench, checked, "within reach", kFlightStep, {seg(0), kAnchor, kAttrs, kItem}),
        want);
    EXPECT_EQ(get(seg(1) + 0x14), 9.0f);
  }
}

TEST_F(YoyoStringStepsLockstep, PlacedEndOverRandomChainsAndAnchors) {
  const f32 scales[] = {1.0f, 1.1f, std::bit_cast<f32>(0x3F6E147Bu)};
  Lcg g{0x2BF28C};
  std::vector<std::tuple<std::string, std::vector<Segment>, std::array<f32, 3>, std::array<f32, 3>, f32>> cases;
  for (u32 t = 0; t < 120; ++t) {
    const u32 n = 1 + t % 6;
    auto s = random_chain(g, n, 12.0f);
    std::array<f32, 3> held{g.coord(6.0f), g.coord(6.0f), g.coord(6.0f)};
    // the anchor point within, between and beyond the two spacings
    const f32 reach = f32(t / 6 % 5) * 1.3f;
    std::array<f32, 3> anchor{held[0] + reach, held[1] - reach * 0.5f, held[2] + g.coord(0.5f)};
    cases.emplace_back(fmt::format("random chain {} of {}", t, n), s, held, anchor, scales[t % 3]);
  }
  // Every segment paid out and the anchor far: each one is spaced out.
  std::vector<Segment> all_out(5, Segment{{1.0f, 2.0f, 3.0f}, {0.25f, -0.5f, 1.0f}, 0xFF});
  cases.emplace_back("all paid out, anchor far", all_out, std::array<f32, 3>{0.1f, 0.2f, 0.3f},
                     std::array<f32, 3>{30.7f, -9.3f, 1.9f}, 1.1f);
  // Unpaid segments and the anchor far: paid out one after another.
  std::vector<Segment> none_out(5, Segment{{1.0f, 2.0f, 3.0f}, {0.25f, -0.5f, 1.0f}, 0x7F});
  cases.emplace_back("none paid out, anchor far", none_out, std::array<f32, 3>{0.1f, 0.2f, 0.3f},
                     std::array<f32, 3>{30.7f, -9.3f, 1.9f}, 1.1f);
  cases.emplace_back("none paid out, anchor near", none_out, std::array<f32, 3>{0.1f, 0.2f, 0.3f},
                     std::array<f32, 3>{2.7f, -1.3f, 1.9f}, 1.1f);
  // Paid out but the body near the anchor: taken in, then ended at an unpaid one.
  std::vector<Segment> mixed{{{0, 0, 0}, {1, 1, 1}, 0x80},
                             {{5, 5, 5}, {0, 0, 0}, 0x80},
                             {{6, 6, 6}, {0, 0, 0}, 0xC0},
                             {{7, 7, 7}, {0, 0, 0}, 0x20},
                             {{8, 8, 8}, {0, 0, 0}, 0x80}};
  cases.emplace_back("taken in", mixed, std::array<f32, 3>{1.0f, 1.0f, 1.0f}, std::array<f32, 3>{1.5f, 1.25f, 1.0f},
                     1.0f);
  cases.emplace_back("between the spacings", mixed, std::array<f32, 3>{1.0f, 1.0f, 1.0f},
                     std::array<f32, 3>{4.0f, 1.0f, 1.0f}, 1.0f);
  cases.emplace_back("exactly the spacing", mixed, std::array<f32, 3>{0.0f, 0.0f, 0.0f},
                     std::array<f32, 3>{4.3f, 0.0f, 0.0f}, 1.0f);
  cases.emplace_back("NaN held position", mixed, std::array<f32, 3>{kNaN, 1.0f, 1.0f},
                     std::array<f32, 3>{4.0f, 1.0f, 1.0f}, 1.0f);
  cases.emplace_back("NaN anchor", mixed, std::array<f32, 3>{1.0f, 1.0f, 1.0f}, std::array<f32, 3>{1.0f, kNaN, 1.0f},
                     1.0f);
  cases.emplace_back("infinite anchor", mixed, std::array<f32, 3>{1.0f, 1.0f, 1.0f},
                     std::array<f32, 3>{std::numeric_limits<f32>::infinity(), 1.0f, 1.0f}, 1.0f);
  cases.emplace_back("NaN scale", mixed, std::array<f32, 3>{1.0f, 1.0f, 1.0f}, std::array<f32, 3>{9.0f, 1.0f, 1.0f},
                     kNaN);

  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const auto& [what, s, held, anchor, scale] : cases) {
      chain(s);
      for (u32 k = 0; k < 3; ++k) set(kFighter + 0x2230 + 4 * k, held[k]), set(kAnchor + 4 * k, anchor[k]);
      set(kAnswers, scale);
      w32(kAnswers + 8, 0);
      const u32 r = testing::expect_clean_check(bench, checked, fmt::format("{} (mode {})", what, mode), kPlacedStep,
                                                {seg(0), kAnchor, kAttrs, kItem});
      EXPECT_TRUE(r == 0 || r == 2) << what;
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

// The walk's results the steps name, checked on the interpreted side's
// memory as the port left it: the body on the held position and stopped; a
// segment between the spacings on the anchor point; one taken in.
TEST_F(YoyoStringStepsLockstep, PlacedEndResultsOnTheMachine) {
  std::vector<Segment> s{{{0, 0, 0}, {1, 1, 1}, 0x80},
                         {{5, 5, 5}, {0, 0, 0}, 0x80},
                         {{6, 6, 6}, {0, 0, 0}, 0x80},
                         {{7, 7, 7}, {0, 0, 0}, 0x00}};
  chain(s);
  vec(kFighter + 0x2230, {1.0f, 1.0f, 1.0f});
  vec(kAnchor, {4.0f, 1.0f, 1.0f});
  set(kAnswers, 1.0f);
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "between", kPlacedStep, {seg(0), kAnchor, kAttrs, kItem}), 0u);
  EXPECT_EQ(get(seg(0) + 0x14), 1.0f);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(get(seg(0) + 0x8 + 4 * k), 0.0f);
  EXPECT_EQ(get(seg(1) + 0x14), 4.0f);  // 3.0 from the body: between 1.7 and 4.3
  EXPECT_EQ(rt::read8(cpu(), seg(1) + 0x2C), 0x80);
  // seg 2's predecessor now lies on the anchor point: taken in
  EXPECT_EQ(get(seg(2) + 0x14), 4.0f);
  EXPECT_EQ(rt::read8(cpu(), seg(2) + 0x2C), 0x00);
  // seg 3 unpaid, predecessor on the anchor point: the walk ends, it stays
  EXPECT_EQ(get(seg(3) + 0x14), 7.0f);
}

TEST_F(YoyoStringStepsLockstep, PullOverRandomChains) {
  Lcg g{0x2BF180};
  struct Case {
    std::string what;
    std::vector<Segment> s;
    std::array<f32, 3> x;
    f32 d;
  };
  std::vector<Case> cases;
  for (u32 t = 0; t < 90; ++t) {
    const u32 n = 1 + t % 6;
    cases.push_back({fmt::format("random chain {} of {}", t, n),
                     random_chain(g, n, 9.0f),
                     {g.coord(9.0f), g.coord(9.0f), g.coord(9.0f)},
                     f32(t % 5) * 1.7f + 0.3f});
  }
  std::vector<Segment> on_point{{{2, 3, 4}, {1, 1, 1}, 0x80}, {{2, 3, 4}, {0, 9, 0}, 0x80}, {{2, 3, 4}, {0, 0, 0}, 0}};
  cases.push_back({"on the point, on each other", on_point, {2, 3, 4}, 1.5f});
  cases.push_back({"zero spacing", on_point, {2.5f, 3, 4}, 0.0f});
  cases.push_back({"NaN spacing", on_point, {2.5f, 3, 4}, kNaN});
  cases.push_back({"NaN point", on_point, {kNaN, 3, 4}, 1.0f});
  cases.push_back({"huge spacing", random_chain(g, 4, 9.0f), {1, 1, 1}, 1e30f});
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const auto& c : cases) {
      chain(c.s);
      for (u32 k = 0; k < 3; ++k) set(kAnchor + 4 * k, c.x[k]);
      w32(kAnswers + 8, 0);
      // the pull walks through +0x0: start it at the chain's far end
      const u32 start = seg(u32(c.s.size()) - 1);
      cpu().regs.fpr[1] = {f64(c.d), f64(c.d)};
      testing::expect_clean_check(bench, checked, fmt::format("{} (mode {})", c.what, mode), kPull,
                                  {start, kAnchor, 0x80B0B0B0});
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST_F(YoyoStringStepsLockstep, PullZeroesOnlyTheFollowersVerticalMotion) {
  std::vector<Segment> s{{{0, 0, 0}, {1.5f, 2.5f, 0.0f}, 0x80}, {{9, 0, 0}, {1.5f, 2.5f, 3.5f}, 0x80}};
  chain(s);
  vec(kAnchor, {20.0f, 0.0f, 0.0f});
  cpu().regs.fpr[1] = {4.0, 4.0};
  testing::expect_clean_check(bench, checked, "two", kPull, {seg(1), kAnchor, 0});
  EXPECT_EQ(get(seg(1) + 0x14), 16.0f);  // 4.0 from the point toward its old place
  EXPECT_EQ(get(seg(1) + 0xC), 2.5f);    // its own motion untouched
  EXPECT_EQ(get(seg(0) + 0xC), 0.0f);
  // moved by its motion's x to 1.5, raised by the stage, then pulled to 4.0
  // from the one before
  const f32 dx = get(seg(0) + 0x14) - 16.0f, dy = get(seg(0) + 0x18), dz = get(seg(0) + 0x1C);
  EXPECT_EQ(dy > 0.0f, true);
  EXPECT_EQ(dz, 0.0f);
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 4.0f, 1e-5f);
}

}  // namespace
}  // namespace korv::game::item_brisko_yoyo_string_steps_lockstep_test
