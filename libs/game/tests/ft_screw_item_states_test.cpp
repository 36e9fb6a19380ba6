// The screw item's jumps: the ground screw jump's entry, the aerial screw
// jump's velocity scaled in place, and their callbacks.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ft_transform_fixture.h"

namespace korv::game::transform_test::screw_states {
namespace {

// Everything here runs one guest entry per fresh TransformFixture. The list given to plant names
// the callees in call order, and site(fn, i) is the return address expected for the i-th of them,
// so a reordered list changes what each site means.
constexpr u32 kEnter = 0x800D2D50, kAerial = 0x800D2E7C;

TEST(ScrewItemStates, GroundScrewJumpLeavesTheGroundWithTheScrewFactor) {
  // The three bytes cover the flag clear, all other bits set, and the flag already set. The entry
  // may only add 0x80, so they become 0x80, 0xFF and 0x80.
  for (const u8 before : {u8(0x00), u8(0x7F), u8(0x80)}) {
    for (const f32 factor : {1.0f, 1.6f}) {
      SCOPED_TRACE(fmt::format("bits {:#x} factor {}", before, factor));
      TransformFixture t;
      t.plant(kEnter, {kToAir, kChangeState, kJumpVelocity});
      t.set_byte(0x2227, before);
      t.set_word(0x10, 0x18);
      t.set_field(0x894, 8.0f);
      t.common(0x800, factor);
      t.run(kEnter);
      expect_calls(t.f.calls(), {{kToAir, {kFighter}, t.site(kEnter, 0)},
                                 {kChangeState, {kGObj, 154, 0, 0}, t.site(kEnter, 1)},
                                 {kJumpVelocity, {kGObj, 0}, t.site(kEnter, 2)}});
      const auto changes = t.state_changes();
      EXPECT_EQ(changes[0].frame, 0.0);
      EXPECT_EQ(changes[0].rate, 1.0);
      EXPECT_EQ(changes[0].blend, 0.0);
      // The register holds the single widened to double. Comparing with the literal 1.6 would
      // fail, since 1.6f is not exactly 1.6.
      EXPECT_EQ(t.calls_of(kJumpVelocity)[0].farg(1), f64(factor));
      EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
      EXPECT_EQ(t.byte(0x2227), u8(before | 0x80));
    }
  }
}

TEST(ScrewItemStates, AerialScrewJumpScalesTheCallersVectorInPlace) {
  constexpr u32 v = 0x806B0000;
  struct Case {
    f32 x, y, factor;
  };
  // Plain numbers first: 3.0 and -2.5 by 1.5 give 4.5 and -3.75. The rest cover factor one, a
  // negative zero that must keep its sign, a denormal and a NaN, which is why the results are
  // compared as bits.
  const Case cases[] = {{3.0f, -2.5f, 1.5f}, {0.1f, 0.7f, 1.0f}, {-0.0f, 1.0e-39f, 2.0f}, {kNaN, 4.0f, 0.3f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} {} by {}", k.x, k.y, k.factor));
    TransformFixture t;
    t.plant(kAerial, {kToAir, kAerialJumpEnter});
    t.f.set_f32(v, k.x);
    t.f.set_f32(v + 4, k.y);
    t.f.set_f32(v + 8, 7.25f);
    t.common(0x800, k.factor);
    t.f.cpu().regs.gpr[4] = v;
    t.run(kAerial);
    EXPECT_EQ(bits(t.single(v)), bits(k.x * k.factor));
    EXPECT_EQ(bits(t.single(v + 4)), bits(k.y * k.factor));
    EXPECT_EQ(t.single(v + 8), 7.25f);
    // Keeps the address part of each logged store that falls in the vector's region. Exactly two
    // may remain, x before y; writing the third component back unchanged would pass the value
    // check above but show here.
    std::vector<std::string> vector;
    for (const std::string& s : testing::store_texts(t.log))
      if (s.rfind("806B", 0) == 0) vector.push_back(s.substr(0, 8));
    EXPECT_EQ(vector, (std::vector<std::string>{"806B0000", "806B0004"}));
    expect_calls(t.f.calls(), {{kToAir, {kFighter}, t.site(kAerial, 0)},
                               {kAerialJumpEnter, {kGObj, 155, v, 1}, t.site(kAerial, 1)}});
    EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 40);
  }
}

TEST(ScrewItemStates, AnimationEndsInThePlainOrTheAerialFall) {
  // Both callbacks share one shape and differ only in the fall they enter. With a frame left they
  // stop after the query; with zero they go on to the second planted call.
  for (const auto& [fn, fall] : {std::pair{0x800D2DD0u, kFallEnter}, {0x800D2EF8u, kFallAerialEnter}}) {
    for (const u32 left : {0u, 1u}) {
      SCOPED_TRACE(fmt::format("{:#x} frames left {}", fn, left));
      TransformFixture t;
      t.plant(fn, {kFramesLeft, fall});
      t.answer(kFramesLeft, left);
      t.run(fn);
      std::vector<Expected> want{{kFramesLeft, {kGObj}, t.site(fn, 0)}};
      if (!left) want.push_back({fall, {kGObj}, t.site(fn, 1)});
      expect_calls(t.f.calls(), want);
      EXPECT_EQ(t.f.calls()[0].sp, kStackTop - 24);
    }
  }
}

TEST(ScrewItemStates, OneCallCallbacks) {
  // The interrupt and physics callees differ between the two jumps, while both collision callbacks
  // share a callee and the same pair of landing and ceiling addresses.
  expect_one_calls({
      {0x800D2E0C, kJumpIasa, {}},
      {0x800D2F34, kJumpAerialIasa, {}},
      {0x800D2E2C, kJumpPhys, {}},
      {0x800D2F54, kAirPhys, {}},
      {0x800D2E4C, kAirColl3, {kScrewLanding, kScrewCeiling}},
      {0x800D2F74, kAirColl3, {kScrewLanding, kScrewCeiling}},
  });
}

}  // namespace
}  // namespace korv::game::transform_test::screw_states
