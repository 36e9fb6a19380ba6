// The fired beam's per-frame update on the port fixture: the input
// sequence, the tether check, and each result of the extension step with
// the calls it makes, each from its own call site in step order, and the
// velocity arithmetic of the rebounds.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_kerrath_grapple_firing_test {
namespace item_kerrath_grapple_firing_test {
namespace {

constexpr u32 kFighterGObj = 0x80600000, kFighter = 0x80601000;
constexpr u32 kGObj = 0x80610000, kItem = 0x80611000, kRoot = 0x80612000, kItemData = 0x80613000;
constexpr u32 kAttrs = 0x80614000, kHand = 0x80615000, kSegGObjs = 0x80620000, kSegs = 0x80630000;
constexpr u32 kJoints = 0x80640000;

constexpr u32 kFiring = 0x802B805C, kTeardown = 0x802B7B84, kIdentity = 0x803421A4, kSetupMtx = 0x80373078;
constexpr u32 kExtend = 0x802B9328, kCatchTurn = 0x800C3CC0, kToPayOut = 0x802BAB40, kEffect = 0x8005FDDC;
constexpr u32 kToRebound = 0x802BAA08, kFighterReset = 0x8007E2F4, kNormalize = 0x8000D2EC;
constexpr u32 kMirror = 0x8000DC6C, kToDangle = 0x802BA9B8, kLayOut = 0x802A7168, kAnimAll = 0x80370928;
constexpr u32 kAssert = 0x80388220;

// The call sites in the order of the update's steps.
const std::vector<u32> kSites = {kTeardown,     kIdentity, kSetupMtx,  kExtend,       kCatchTurn,
                                 kToPayOut,     kEffect,   kEffect,    kToRebound,    kFighterReset,
                                 kNormalize,    kMirror,   kToRebound, kFighterReset, kToDangle,
                                 kFighterReset, kLayOut,   kAnimAll,   kAnimAll};

// Segment k of the chain, with 0 at the fighter's end and 2 at the tip.
u32 seg(u32 k) { return kSegs + 0x200 * k; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Builds a three-segment chain in guest memory and replaces the update's callees with stubs, so a
// run shows the update's own branching and stores. The defaults, state 212 and extension result 0,
// lead a run past the tether check to the layout and animation steps; a test then changes the
// inputs it is about.
struct GrappleFiring : ::testing::Test {
  GrappleFiring() {
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0x518, kFighterGObj);
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    f.set_u32(kItem + 0xC4, kItemData);
    f.set_u32(kItemData + 4, kAttrs);
    f.set_f32(kAttrs, 0.75f);
    f.set_f32(kFighter + 0x38, 1.25f);
    f.set_u32(kFighter + 0x10, 212);
    // Tip (2) toward the fighter's end (0).
    f.set_u32(kItem + 0xDD4, seg(2));
    f.set_u32(kItem + 0xDD8, seg(0));
    // Each segment links toward the tip at +0 and back toward the fighter at +4, with 0 at either
    // end. Its GObj at +0x1D0 leads to the joint that is animated, and the top bit of +0x2C is
    // what the tether check looks at in state 213.
    for (u32 k = 0; k < 3; ++k) {
      f.set_u32(seg(k), k < 2 ? seg(k + 1) : 0);
      f.set_u32(seg(k) + 4, k ? seg(k - 1) : 0);
      f.set_u32(seg(k) + 0x1D0, kSegGObjs + 0x100 * k);
      f.set_u32(kSegGObjs + 0x100 * k + 0x28, kJoints + 0x100 * k);
      f.set_u32(seg(k) + 0x1D4, kHand);
      f.set_u8(seg(k) + 0x2C, 0x80);
    }
    // With 0x40 set and 0x00800000 clear, the hand joint has its matrix set up before it is read;
    // with both set that call is left out.
    f.set_u32(kHand + 0x14, 0x40);
    // Each vector gets its own values, so a mix-up shows: hand position (9, 10, 11), tip velocity
    // (2, 1, 0), tip position (-3, -2, -1) and the vector at +0x184 (0, 0.5, 1). The hand's values
    // lie 0x10 apart, one per matrix row of four floats.
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kHand + 0x50 + 0x10 * i, 9.0f + f32(i));
      f.set_f32(seg(2) + 0x8 + 4 * i, 2.0f - f32(i));
      f.set_f32(seg(2) + 0x14 + 4 * i, -3.0f + f32(i));
      f.set_f32(seg(2) + 0x184 + 4 * i, 0.5f * f32(i));
    }
    f.register_unit("vantor/it/kinds/itkerrathgrapple");
    for (const u32 callee : {kTeardown, kIdentity, kSetupMtx, kCatchTurn, kToPayOut, kEffect, kToRebound, kFighterReset,
                             kNormalize, kToDangle, kLayOut, kAnimAll, kAssert})
      f.stub(callee);
    f.stub(kMirror, [](rt::Cpu& c) {
      // Leaves its mark on the velocity it is handed.
      rt::write32(c, c.regs.gpr[3] + 4, bits(-4.0f));
    });
    // The lambda reads the member at call time, so a test can change result between runs without
    // stubbing again.
    f.stub(kExtend, [this](rt::Cpu& c) { c.regs.gpr[3] = result; });
    // Branch words are planted from the function's start, one per call site, so that calls can be
    // told apart by LR even where the target repeats: kEffect at sites 6 and 7 returns to kFiring
    // + 28 and kFiring + 32.
    for (u32 k = 0; k < kSites.size(); ++k) f.set_u32(kFiring + 4 * k, bl_word(kFiring + 4 * k, kSites[k]));
  }
  // The return address of the k-th planted site.
  static u32 site(u32 k) { return kFiring + 4 * k + 4; }
  f32 get(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  void run() { item_smoke::run(f, kFiring, kGObj); }

  u32 result = 0;
  testing::PortFixture f;
};

// Walks the step byte at fighter +0x2240 through held 0x8, held 0x4, held 0x8 and a fresh press of
// 0x100; at step 3, holding 0x100 is not enough. An input that does not fit leaves the step where
// it is instead of resetting it, and at 4, 0x80 and 0xFF full inputs change nothing.
TEST_F(GrappleFiring, InputSequenceTakesOneStepPerRun) {
  const struct {
    u8 step;
    u32 held, pressed;
    u8 after;
  } cases[] = {
      {0, 0x8, 0, 1},
      {0, 0x4, 0x100, 0},
      {1, 0x4, 0, 2},
      {1, 0x8, 0, 1},
      {2, 0x8, 0, 3},
      {2, 0x4, 0, 2},
      {3, 0x0, 0x100, 4},
      {3, 0x108, 0, 3},
      {4, 0xFFFF, 0xFFFF, 4},
      {0xFF, 0xFFFF, 0xFFFF, 0xFF},
      {0x80, 0xFFFF, 0xFFFF, 0x80},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.step) << " " << k.held << " " << k.pressed);
    f.set_u8(kFighter + 0x2240, k.step);
    f.set_u32(kFighter + 0x65C, k.held);
    f.set_u32(kFighter + 0x668, k.pressed);
    run();
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2240), k.after);
  }
}

// States 212, 214, 357 and 358 pass even with flags 0. In state 213 the top bit of the flags on
// the tip's neighbour decides, so 0x80 passes and 0x7F does not. 0xFFFFFF65 shares its low byte
// with 357 (0x165), which would expose a comparison that drops the upper bits.
TEST_F(GrappleFiring, TetherCheckTearsDownOnlyOutsideTheStatesBeforeThePayOut) {
  const struct {
    u32 state;
    u8 next_flags;
    bool torn;
  } cases[] = {{357, 0, false},    {358, 0, false},   {212, 0, false}, {214, 0, false},
               {213, 0x80, false}, {213, 0x7F, true}, {0, 0, true},    {0xFFFFFF65, 0, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.state);
    f.clear_calls();
    f.set_u32(kFighter + 0x10, k.state);
    f.set_u8(seg(1) + 0x2C, k.next_flags);
    run();
    if (k.torn) {
      // The whole call list is compared, because the update has to end right after the teardown.
      ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kTeardown}));
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].lr, site(0));
    } else {
      EXPECT_EQ(f.calls_to(kExtend).size(), 1u);
    }
  }
}

TEST_F(GrappleFiring, ExtensionStepGetsTheHandPositionAndTheFighter) {
  run();
  const auto id = f.calls_to(kIdentity).at(0);
  EXPECT_EQ(id.lr, site(1));
  EXPECT_EQ(id.arg(3), id.sp + 48);
  const auto setup = f.calls_to(kSetupMtx).at(0);
  EXPECT_EQ(setup.lr, site(2));
  EXPECT_EQ(setup.arg(3), kHand);
  const auto ext = f.calls_to(kExtend).at(0);
  EXPECT_EQ(ext.lr, site(3));
  EXPECT_EQ(ext.arg(3), seg(2));
  EXPECT_EQ(ext.arg(4), ext.sp + 124);
  EXPECT_EQ(ext.arg(5), kAttrs);
  EXPECT_EQ(ext.arg(6), kFighter);
  // The hand position sits in the update's stack frame and is read back after the run has
  // returned, through the SP recorded with the call.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(get(ext.sp + 124 + 4 * i), 9.0f + f32(i));
  // A joint that needs no refresh is only read.
  f.clear_calls();
  f.set_u32(kHand + 0x14, 0x00800040);
  run();
  EXPECT_TRUE(f.calls_to(kSetupMtx).empty());
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(GrappleFiring, EachResultTakesItsOwnSites) {
  struct Call {
    u32 target, site;
  };
  // The second number of each call is an index into kSites. The state matters for result 1: 357
  // takes the caught path and 212 the wall path. Results 4 and 0xFFFFFFFF go the way of 0. Each
  // list is a prefix of the calls after the extension step, so further calls may follow it.
  const struct {
    const char* what;
    u32 state, result;
    std::vector<Call> after_extend;
  } cases[] = {
      {"caught in 357", 357, 1, {{kCatchTurn, 4}, {kToPayOut, 5}, {kEffect, 6}, {kEffect, 7}}},
      {"wall", 212, 1, {{kToRebound, 8}, {kFighterReset, 9}, {kLayOut, 16}, {kAnimAll, 17}}},
      {"mirror", 357, 2, {{kNormalize, 10}, {kMirror, 11}, {kToRebound, 12}, {kFighterReset, 13}, {kLayOut, 16}}},
      {"all out", 214, 3, {{kToDangle, 14}, {kFighterReset, 15}, {kLayOut, 16}, {kAnimAll, 17}}},
      {"nothing", 358, 0, {{kLayOut, 16}, {kAnimAll, 17}}},
      {"four", 358, 4, {{kLayOut, 16}, {kAnimAll, 17}}},
      {"negative", 358, 0xFFFFFFFF, {{kLayOut, 16}, {kAnimAll, 17}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kFighter + 0x10, k.state);
    result = k.result;
    run();
    std::vector<u32> targets;
    bool seen = false;
    for (const auto& c : f.calls()) {
      if (seen) targets.push_back(c.target);
      seen = seen || c.target == kExtend;
    }
    // Order of the named calls, each from its own site.
    ASSERT_GE(targets.size(), k.after_extend.size());
    for (std::size_t i = 0; i < k.after_extend.size(); ++i) EXPECT_EQ(targets[i], k.after_extend[i].target) << i;
    // The index moves on when both target and return address match the next expected call, so
    // reaching the full count proves the sites as well as the order.
    u32 seen_index = 0;
    for (const auto& c : f.calls()) {
      if (seen_index < k.after_extend.size() && c.target == k.after_extend[seen_index].target &&
          c.lr == site(k.after_extend[seen_index].site))
        ++seen_index;
    }
    EXPECT_EQ(seen_index, k.after_extend.size());
    for (const auto& c : f.calls()) {
      if (c.target == kToRebound || c.target == kToPayOut || c.target == kToDangle) {
        EXPECT_EQ(c.arg(3), kGObj);
      }
      if (c.target == kFighterReset) {
        EXPECT_EQ(c.arg(3), kFighter);
        EXPECT_EQ(c.arg(4), 0u);
      }
      if (c.target == kLayOut) {
        EXPECT_EQ(c.arg(3), kItem);
        EXPECT_EQ(c.arg(4), c.sp + 124);
        EXPECT_EQ(c.farg(1), 1.25);
      }
    }
  }
}

// Both effects share one stack copy of the tip position and differ in their number and last
// argument. This path ends before the layout and animation steps.
TEST_F(GrappleFiring, CaughtPathSpawnsBothEffectsAtTheTip) {
  f.set_u32(kFighter + 0x10, 357);
  result = 1;
  run();
  const auto turn = f.calls_to(kCatchTurn).at(0);
  EXPECT_EQ(turn.arg(3), kFighterGObj);
  const auto eff = f.calls_to(kEffect);
  ASSERT_EQ(eff.size(), 2u);
  EXPECT_EQ(eff[0].arg(3), 1052u);
  EXPECT_EQ(eff[0].arg(4), kSegGObjs + 0x200);
  EXPECT_EQ(eff[0].arg(5), eff[0].sp + 100);
  EXPECT_EQ(eff[0].arg(6), seg(2));
  EXPECT_FALSE(eff[0].float_args());
  EXPECT_EQ(eff[1].arg(3), 1009u);
  EXPECT_EQ(eff[1].arg(4), kSegGObjs + 0x200);
  EXPECT_EQ(eff[1].arg(5), eff[1].sp + 100);
  EXPECT_EQ(eff[1].arg(6), kFighter + 0x2C);
  EXPECT_FALSE(eff[1].float_args());
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(get(eff[0].sp + 100 + 4 * i), -3.0f + f32(i));
  EXPECT_TRUE(f.calls_to(kLayOut).empty());
  EXPECT_TRUE(f.calls_to(kAnimAll).empty());
  EXPECT_EQ(get(seg(2) + 8), 2.0f);  // the velocity stays
}

TEST_F(GrappleFiring, ReboundsScaleTheVelocity) {
  // A wall: velocity x times the negated factor.
  result = 1;
  // 1.3333334 times 0.75 lies a quarter of a single-precision step above 1, so the stored result
  // must round to exactly -1.0.
  f.set_f32(seg(2) + 8, std::bit_cast<f32>(0x3FAAAAABu));
  run();
  EXPECT_EQ(get(seg(2) + 8), std::bit_cast<f32>(0x3FAAAAABu) * -0.75f);
  EXPECT_EQ(get(seg(2) + 0xC), 1.0f);
  // A mirror: the normalized copy of +0x184 handed on, then velocity y scaled.
  f.clear_calls();
  result = 2;
  run();
  const auto norm = f.calls_to(kNormalize).at(0);
  EXPECT_EQ(norm.arg(3), norm.sp + 112);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(get(norm.sp + 112 + 4 * i), 0.5f * f32(i));
  const auto mirror = f.calls_to(kMirror).at(0);
  EXPECT_EQ(mirror.arg(3), seg(2) + 8);
  EXPECT_EQ(mirror.arg(4), mirror.sp + 112);
  // The mirror stub wrote -4.0 into y, so -3.0 here shows that the scaling runs after that call
  // and uses the factor without negating it.
  EXPECT_EQ(get(seg(2) + 0xC), -4.0f * 0.75f);
}

// The chain walk starts at item +0xDD8 and follows the next links. The root has its own call site,
// while the three segments share one.
TEST_F(GrappleFiring, AnimatesTheRootThenEverySegmentFromTheFightersEnd) {
  run();
  const auto anim = f.calls_to(kAnimAll);
  ASSERT_EQ(anim.size(), 4u);
  EXPECT_EQ(anim[0].arg(3), kRoot);
  EXPECT_EQ(anim[0].lr, site(17));
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(anim[1 + k].arg(3), kJoints + 0x100 * k);
    EXPECT_EQ(anim[1 + k].lr, site(18));
  }
}

}  // namespace
}  // namespace item_kerrath_grapple_firing_test
}  // namespace korv::game::item_kerrath_grapple_firing_test
