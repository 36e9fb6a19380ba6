// The size changes and the screw's aerial jump in lockstep against guest
// code written from their steps, in both floating-point modes: the growth
// finish with its damage lengthening and truncation, the start entries'
// choice of factor and target scale, the guards, the fall choice, the blend
// of the size-change animation and the screw's scaling of the caller's
// vector.
#include "ft_transform_lockstep_bench.h"
#include "state_change_lockstep.h"

namespace korv::game::transform_lockstep {
namespace {

constexpr u32 kGrowthApply = 0x800D14E4, kShrinkApply = 0x800D1E80, kReleaseGrab = 0x800D290C,
              kGiantFinish = 0x800D15D0, kGiantEnter = 0x800D170C, kSmallEnter = 0x800D1FFC, kMayStart = 0x800D27C4,
              kMayEnd = 0x800D2818, kRememberFall = 0x800D2890, kBlendStep = 0x800D2A3C, kScrewAerial = 0x800D2E7C,
              kScrewEnter = 0x800D2D50;
constexpr u32 kJoint = 0x80A60000, kVector = 0x80A70000;
enum Slot : u32 { flags_slot };

// Two rows do more than nothing: 0x800693AC changes the fighter's state, and 0x80364004 returns in
// r3 the word the blend test sets through flags_slot. The pointer words planted by the tests, such
// as 0x800CC730 at +0x2340, name addresses from this list, so both must change together.
std::vector<StandIn> mushroom_stand_ins() {
  using rt::return_kind::none;
  return {
      {0x800D2BF8, does_nothing, none},
      {0x800D2770, does_nothing, none},
      {0x8007E2FC, does_nothing, none},
      {0x8008A324, does_nothing, none},
      {0x800CC730, does_nothing, none},
      {0x800CCDA8, does_nothing, none},
      {0x8007DB58, does_nothing, none},
      {0x8009750C, does_nothing, none},
      {0x800DC750, does_nothing, none},
      {0x800DA698, does_nothing, none},
      {0x800D2600, does_nothing, none},
      {0x800D2490, does_nothing, none},
      {0x800D18CC, does_nothing, none},
      {0x800D1D10, does_nothing, none},
      {0x800D1BA0, does_nothing, none},
      {0x800D21BC, does_nothing, none},
      {0x800D1B04, does_nothing, none},
      {0x800693AC, state_change_lockstep::changes_fighter_state<does_nothing>, none},
      {0x800D2B30, does_nothing, none},
      {0x800D299C, does_nothing, none},
      {0x800D2AD8, does_nothing, none},
      {0x800D2B04, does_nothing, none},
      {0x8007EBAC, does_nothing, none},
      {0x80370780, does_nothing, none},
      {0x80388220, does_nothing, none},
      {0x800866A4, does_nothing, none},
      {0x80364004, answer_r3<flags_slot>, rt::return_kind::r3},
      {0x8007D5D4, does_nothing, none},
      {0x800CBAC4, does_nothing, none},
      {0x800CB110, does_nothing, none},
  };
}

struct MushroomBench : Bench {
  explicit MushroomBench(u8 mode) : Bench(mode, guest_code_ft_mushroom_steps(), mushroom_stand_ins()) {
    // Each factor lies one f32 step from a round value (1.5, 1.75, 0.5 and 0.375), so its products
    // generally need rounding and a difference in precision can show in the low bits.
    common(0x678, 1.4999999f);
    common(0x67C, 1.7500001f);
    common(0x680, 0.50000006f);
    common(0x684, 0.37499997f);
    fighter(0x2350, 2.2500002f);
    word(0x2184, kJoint);
    rt::write32(cpu(), kJoint + 0x7C, 0x80A90000);
  }
};

using MushroomLockstep = FpModes;

TEST_P(MushroomLockstep, GiantFinishLengthensByTheDamage) {
  struct Case {
    f32 damage;
    u32 duration, threshold, most;
  };
  // The three words are signed integers that enter a floating-point sum. 16777217 and 0x01000001
  // are both 2^24 + 1, the first integer f32 cannot hold. Other edges are damage one f32 step
  // above the threshold (100.00001 over 100), a subnormal damage against threshold -1, and
  // infinities of both signs.
  const Case cases[] = {
      {0.0f, 1000, 100, 300},
      {100.0f, 1000, 100, 300},
      {112.75f, 1000, 100, 300},
      {900.0f, 1000, 100, 300},
      {400.0f, 1000, 100, 300},
      {kNaN, 1000, 100, 300},
      {0.5f, 7, 0xFFFFFFFE, 300},
      {3.0e9f, 0x7FFFFF00, 0, 0x7FFFFFFF},
      {10.5f, 0xFFFFFFF0, 10, 300},
      {kInf, 5, 0, 0x01000001},
      {100.00001f, 0x00FFFFFF, 100, 300},
      {-kInf, 1, 0x80000000, 5},
      {1.0e-40f, 3, 0xFFFFFFFF, 0},
      {250.5f, 16777217, 0, 0xFFFFFF00},
  };
  MushroomBench b(GetParam());
  for (const Case& k : cases) {
    for (const u32 air : {0u, 1u}) {
      const std::string what = fmt::format("damage {} duration {:#x} threshold {:#x} most {:#x} air {}", k.damage,
                                           k.duration, k.threshold, k.most, air);
      SCOPED_TRACE(what);
      b.fighter(0x1830, k.damage);
      b.common_word(0x688, k.duration);
      b.common_word(0x68C, k.threshold);
      b.common_word(0x690, k.most);
      b.word(0xE0, air);
      b.word(0x2340, air ? 0x800CCDA8 | 3 : 0x800CC730);
      // 0x5A has bit 0x04 clear and the bits on both sides of it set, so the finish has to produce
      // 0x5E without disturbing the neighbours.
      b.byte(0x2220, 0x5A);
      b.check(what, kGiantFinish);
    }
  }
}

TEST_P(MushroomLockstep, StartEntriesChooseTheFactorByTheNormalScale) {
  MushroomBench b(GetParam());
  // 1.0000001 and 0.99999994 are the f32 neighbours of 1, around which the choice of factor flips.
  // NaN fails both the greater-than and the less-than test, so it takes the same factors as
  // exactly 1.
  for (const f32 normal : {1.0f, 1.0000001f, 0.99999994f, 1.25f, 0.8f, kNaN, -0.0f, kInf}) {
    for (const f32 scale : {1.1f, 3.0e38f, 1.0e-40f, 0.7f}) {
      const std::string what = fmt::format("normal {} scale {}", normal, scale);
      SCOPED_TRACE(what);
      b.fighter(0x34, normal);
      b.fighter(0x38, scale);
      b.word(0x10, 0x2A);
      b.check(what, kGiantEnter);
      b.word(0x10, 0x2A);
      b.check(what, kSmallEnter);
    }
  }
}

TEST_P(MushroomLockstep, GuardsAndFallChoice) {
  MushroomBench b(GetParam());
  // The list brackets the mushroom states 314 to 321 from both sides. 0x80000000 is large when
  // unsigned and negative when signed, so a range test of the wrong signedness can show.
  for (const u32 state : {0u, 32u, 35u, 146u, 313u, 314u, 317u, 321u, 322u, 324u, 325u, 369u, 370u, 0x80000000u}) {
    // 0xC0 and 0xC8 share the high nibble 12 and differ in bit 0x08, which tells a test of the
    // nibble from one of the whole byte.
    for (const u8 code_byte : {u8(0x00), u8(0x08), u8(0x58), u8(0xB0), u8(0xC0), u8(0xC8), u8(0xD8), u8(0xE8)}) {
      const std::string what = fmt::format("state {:#x} code byte {:#x}", state, code_byte);
      SCOPED_TRACE(what);
      b.word(0x10, state);
      b.byte(0x2071, code_byte);
      b.check(what, kMayStart, {kFighter});
      b.check(what, kMayEnd, {kFighter});
    }
    for (const u32 kind : {0u, 8u, 9u, 10u}) {
      const std::string what = fmt::format("state {:#x} kind {}", state, kind);
      b.word(0x4, kind);
      // The state goes in as an argument because the entries call this after the state change has
      // already overwritten the word at +0x10.
      b.check(what, kRememberFall, {kGObj, state});
    }
  }
}

TEST_P(MushroomLockstep, BlendStepAppliesTheScaleAndReportsTheEnd) {
  struct Case {
    f32 t, from, to;
    u32 flags;
  };
  // The flag words single out bit 0x40000000: alone, with the lowest bit, among all bits, and as
  // the one bit missing from 0xBFFFFFFF. The scales include a t of 2, outside the blend's ends,
  // and a pair whose difference, -6.0e38, is beyond f32.
  const Case cases[] = {
      {0.0f, 1.3f, 2.6f, 0},          {1.0f, 1.3f, 2.6f, 0x40000000}, {0.37f, 0.9f, 1.7f, 0xBFFFFFFF},
      {0.5f, 2.0f, 1.0f, 0xFFFFFFFF}, {kNaN, 1.0f, 2.0f, 0},          {0.3333333f, 1.0f, 1.0000001f, 0},
      {1.0e-40f, 1.0f, 3.0e38f, 0},   {0.7f, -0.0f, 0.0f, 0},         {2.0f, 3.0e38f, -3.0e38f, 0},
      {0.1f, 0.1f, 0.3f, 0x40000001},
  };
  MushroomBench b(GetParam());
  for (const Case& k : cases) {
    const std::string what = fmt::format("t {} from {} to {} flags {:#x}", k.t, k.from, k.to, k.flags);
    SCOPED_TRACE(what);
    rt::write32(b.cpu(), kJoint + 0x2C, bits(k.t));
    b.fighter(0x234C, k.from);
    b.fighter(0x2350, k.to);
    b.answer(flags_slot, k.flags);
    b.check(what, kBlendStep);
  }
}

TEST_P(MushroomLockstep, ScrewScalesTheAerialJumpVector) {
  struct Case {
    f32 x, y, factor;
  };
  const Case cases[] = {{3.0f, -2.5f, 1.5f}, {0.1f, 0.7f, 1.0f},        {-0.0f, 1.0e-39f, 2.0f},
                        {kNaN, 4.0f, 0.3f},  {3.0e38f, -3.0e38f, 1.7f}, {1.1f, 2.2f, 1.3000001f}};
  MushroomBench b(GetParam());
  for (const Case& k : cases) {
    const std::string what = fmt::format("{} {} by {}", k.x, k.y, k.factor);
    SCOPED_TRACE(what);
    rt::write32(b.cpu(), kVector, bits(k.x));
    rt::write32(b.cpu(), kVector + 4, bits(k.y));
    rt::write32(b.cpu(), kVector + 8, bits(7.25f));
    b.common(0x800, k.factor);
    b.check(what, kScrewAerial, {kGObj, kVector});
  }
}

TEST_P(MushroomLockstep, ApplyBySizeStateAndPlace) {
  MushroomBench b(GetParam());
  for (const u32 state : {14u, 313u, 314u, 318u, 321u, 322u, 325u}) {
    // The size bits are 0x04 and 0x02: neither, each alone, both, then 0xF9, which sets everything
    // except them.
    for (const u8 size : {u8(0x00), u8(0x04), u8(0x02), u8(0x06), u8(0xF9)}) {
      for (const u32 air : {0u, 0x80000000u}) {
        const std::string what = fmt::format("state {} size {:#x} air {:#x}", state, size, air);
        SCOPED_TRACE(what);
        for (const u32 fn : {kGrowthApply, kShrinkApply}) {
          // All of this is planted in the innermost loop, so the shrink does not start from what
          // the growth left in the state, the size or +0x2008.
          b.word(0x10, state);
          b.byte(0x2220, size);
          b.byte(0x2071, state == 322 ? 0xC0 : 0x50);  // code 12 refuses
          b.word(0xE0, air);
          b.word(0x2344, 0x800D1B04 | 1);
          b.word(0x2008, 0x99);
          b.common_word(0x688, 0x258);
          b.check(what, fn);
        }
      }
    }
  }
}

TEST_P(MushroomLockstep, GrabReleaseFromBothEnds) {
  MushroomBench b(GetParam());
  for (const u32 other : {0u, 0x80AB0000u}) {
    // The two bytes are complements, so bit 0x04 is tried alone and then as the only one missing.
    for (const u8 holder : {u8(0x04), u8(0xFB)}) {
      const std::string what = fmt::format("other {:#x} bits {:#x}", other, holder);
      b.word(0x1A58, other);
      b.byte(0x221B, holder);
      b.check(what, kReleaseGrab);
    }
  }
}

TEST_P(MushroomLockstep, ScrewGroundJumpByFactorAndFlagBits) {
  MushroomBench b(GetParam());
  for (const f32 factor : {1.0f, 1.6f, kNaN}) {
    for (const u8 before : {u8(0x00), u8(0x7F), u8(0x80)}) {
      const std::string what = fmt::format("factor {} bits {:#x}", factor, before);
      b.common(0x800, factor);
      b.byte(0x2227, before);
      b.check(what, kScrewEnter);
    }
  }
}

// The mode reaches the bench's constructor through GetParam, so every test body above runs twice,
// once under each semantics.
INSTANTIATE_TEST_SUITE_P(BothModes, MushroomLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::transform_lockstep
