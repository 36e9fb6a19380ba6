// Zorvik's kind hooks and neutral special in lockstep against guest code
// written from their steps: the loaders' copies and the three item kinds,
// the refresh's six scaled sizes over scales of 1.0, NaN and others in both
// floating-point modes, the part resets, the held-item hooks over every hold
// kind with heavy and light items and wide apply flags, the knockback pair;
// the neutral states' entries, the throw over the two command variables, the
// kinds' sounds, the spawn point over facings and scales in both modes, the
// ends (standing, the ordinary and the special fall) and the ground/air
// switches over every collision answer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

// The bench below runs this guest code against two ported units at once, the kind's hooks and the
// neutral special.
const korv::testing::GuestCode& guest_code_ft_zorvik_hooks_lockstep();

namespace korv::game::ft_zorvik_hooks_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::kAttrs;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::logged;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kLoadForClone = 0x801243AC, kOnLoad = 0x801243E4, kOnDeath = 0x80124474, kPickup = 0x801244B8;
constexpr u32 kInvisible = 0x80124598, kVisible = 0x801245E0, kDrop = 0x80124628, kMotion1 = 0x8012467C;
constexpr u32 kMotion2 = 0x801246C0, kReload = 0x80124704, kKnockEnter = 0x801247A8, kKnockExit = 0x801247EC;
constexpr u32 kEnter = 0x80124830, kAirEnter = 0x8012489C, kAnim = 0x80124908, kAirAnim = 0x80124A20;
constexpr u32 kIasa = 0x80124B6C, kAirIasa = 0x80124B70, kPhys = 0x80124B74, kAirPhys = 0x80124B94;
constexpr u32 kColl = 0x80124BB4, kAirColl = 0x80124C20;
constexpr u32 kKindData = 0x80A50000, kTemplate = 0x80A51000, kBuffer = 0x80A52000, kItemList = 0x80A54000;
// The attribute block is 0xF8 bytes, or 62 words, and its last six words from 0xE0 are the sizes
// that the refresh scales.
constexpr u32 kAttrSize = 0xF8;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Bench for both units, with logging ports for the outside calls. It lays out the data the loaders
// walk: the fighter's kind data leads to the attribute template and the item list, and word 0x2D8
// leads to the buffer that receives the copy.
struct Hooks : fighter_kind_lockstep::KindBench {
  Hooks()
      : KindBench(guest_code_ft_zorvik_hooks_lockstep(),
                  {"vantor/ft/kinds/ftZorvik/ftzorvik", "vantor/ft/kinds/ftZorvik/ftzorvikspecialn"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x80074A4C, logged<0x80074A4C, 3, 0>, none);
    port(0x80074B0C, logged<0x80074B0C, 3, 0>, none);
    port(0x8026B3F8, logged<0x8026B3F8, 2, 0>, none);
    port(0x8026B2B4, logged<0x8026B2B4, 1, 0, 2>, r3);
    port(0x8026B320, logged<0x8026B320, 1, 0, 3>, r3);
    port(0x80070FB4, logged<0x80070FB4, 3, 0>, none);
    port(0x80070C48, logged<0x80070C48, 2, 0>, none);
    port(0x80070CC4, logged<0x80070CC4, 2, 0>, none);
    port(0x800704F0, logged<0x800704F0, 2, 1>, none);
    port(0x802B338C, logged<0x802B338C, 3, 1, 6, -1, 4>, r3);
    port(0x800872A4, logged<0x800872A4, 1, 0, 0>, r3);
    port(0x80088148, logged<0x80088148, 4, 0>, none);
    port(0x8006F238, logged<0x8006F238, 1, 0, 1>, r3);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, logged<0x800CC730, 1, 0>, none);
    port(0x80096900, logged<0x80096900, 4, 2>, none);
    port(0x80084F3C, logged<0x80084F3C, 1, 0>, none);
    port(0x80084DB0, logged<0x80084DB0, 1, 0>, none);
    port(0x80082708, logged<0x80082708, 1, 0, 5>, r3);
    port(0x80081D0C, logged<0x80081D0C, 1, 0, 5>, r3);
    port(0x8007D5D4, logged<0x8007D5D4, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF8, 3.0f);
    word(0x10C, kKindData);
    put_word(kKindData + 4, kTemplate);
    put_word(kKindData + 0x48, kItemList);
    put_word(kItemList, 0x80A57000);
    put_word(kItemList + 4, 0x80A57100);
    put_word(kItemList + 8, 0x80A57200);
    word(0x2D8, kBuffer);
    // Each template word carries its own offset in the low byte, so a word copied to the wrong
    // place can be recognised: offset 0xE0 holds 0x80C0FFE0.
    for (u32 i = 0; i < kAttrSize; i += 4) put_word(kTemplate + i, 0x80C0FF00 + i);
    // The word after the block must stay as it is.
    put_word(kTemplate + kAttrSize, 0xDEADBEEF);
    // Guard words right behind both possible destinations of the copy. A loop that runs one word
    // too far would overwrite them.
    put_word(kBuffer + kAttrSize, 0x0BADF00D);
    put_word(kAttrs + kAttrSize, 0x0BADF00D);
    word(0x1974, 0x80A58000);
    answer(6, 0x80A59000);
    field(0x2C, -1.0f);
    field(0x894, 21.5f);
  }
};

TEST(ZorvikHooksLockstep, LoadersCopyTheBlockAndRegisterTheItemKinds) {
  // Shifts the three item kinds through the whole word range. 0xFFFFFF9C wraps when 0xA0 is added
  // and leaves 0x3C, while 0x80000000 gives kinds with the top bit set, which must pass through
  // unchanged.
  for (const u32 kinds : {0u, 0x80000000u, 0xFFFFFF9Cu}) {
    Hooks b;
    b.put_word(kTemplate + 0xDC, kinds + 0xA0);
    b.put_word(kTemplate + 0x14, kinds + 0xA1);
    b.put_word(kTemplate + 0x18, kinds + 0xA2);
    b.check(fmt::format("load kinds {:X}", kinds), kOnLoad);
    EXPECT_EQ(rt::read32(b.cpu(), kFighter + 0x2D4), kBuffer);
    EXPECT_EQ(rt::read32(b.cpu(), kBuffer + 0xE0), 0x80C0FFE0u);
    EXPECT_EQ(rt::read32(b.cpu(), kBuffer + kAttrSize), 0x0BADF00Du);
  }
  Hooks z;
  // Clears the attribute pointer first, so finding kBuffer there afterwards proves that the
  // clone's loader sets it.
  z.word(0x2D4, 0);
  z.put_word(fighter_kind_lockstep::kLog, 0);
  testing::expect_clean_check(z.bench, z.counts, "clone's copy", kLoadForClone, {kFighter});
  EXPECT_EQ(rt::read32(z.cpu(), kFighter + 0x2D4), kBuffer);
  // 0xF4 is the last word of the block, so this shows that the copy runs to its end.
  EXPECT_EQ(rt::read32(z.cpu(), kBuffer + 0xF4), 0x80C0FFF4u);
}

// One scale for fighter field 0x38 and the six sizes written to the template at 0xE0 to 0xF4.
struct Reload {
  std::string what;
  f32 scale;
  std::vector<f32> sizes;
};

TEST(ZorvikHooksLockstep, RefreshScalesTheSixSizesUnlessTheScaleIsOne) {
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  const std::vector<f32> plain = {1.5f, 2.25f, -3.0f, 0.1f, 7.0f, 1e-3f};
  // Values at the limits of f32: subnormals of both signs, 3e38, which overflows to infinity when
  // scaled by 1.3, a NaN and a negative zero.
  const std::vector<f32> edges = {tiny, -tiny * 5, 3e38f, 1e-38f, kNaN, -0.0f};
  // A scale of exactly 1 skips the multiplication. 1.0000001f is the next float above 1 and NaN
  // compares unequal to 1, so both must take the scaling path.
  const std::vector<Reload> cases = {
      {"scale 1", 1.0f, plain},   {"scale 1 edges", 1.0f, edges},
      {"scale 1.3", 1.3f, plain}, {"scale 1.3 edges", 1.3f, edges},
      {"scale NaN", kNaN, plain}, {"scale -0.7", -0.7f, edges},
      {"scale 0.1", 0.1f, edges}, {"scale just above 1", 1.0000001f, plain},
      {"scale 0", 0.0f, plain},   {"scale 2e38", 2e38f, plain},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Reload& c) {
    Hooks b;
    b.field(0x38, c.scale);
    for (u32 i = 0; i < 6; ++i) b.put(kTemplate + 0xE0 + 4 * i, c.sizes[i]);
    // A refresh copies the unscaled values afresh: a stale block does not
    // compound.
    for (u32 i = 0; i < kAttrSize; i += 4) b.put_word(kAttrs + i, 0x3F000000 + i);
    b.check(c.what, kReload);
    // The second run starts from the first one's result and must end the same: 1.5 at scale 1.3 is
    // 1.95 both times, not 2.535.
    b.check(c.what + " again", kReload);
    EXPECT_EQ(rt::read32(b.cpu(), kAttrs + 0xDC), 0x80C0FFDCu);
    EXPECT_EQ(rt::read32(b.cpu(), kAttrs + kAttrSize), 0x0BADF00Du);
    if (c.scale == 1.0f) {
      // Compares bits instead of floats because a NaN never equals itself and -0.0 equals 0.0, so
      // a float comparison would fail on one and overlook a change in the other.
      for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rt::read32(b.cpu(), kAttrs + 0xE0 + 4 * i), bits(c.sizes[i]));
    }
  });
}

TEST(ZorvikHooksLockstep, PartResets) {
  Hooks b;
  b.check("death", kOnDeath);
  b.check("motion states 1", kMotion1);
  b.check("motion states 2", kMotion2);
}

TEST(ZorvikHooksLockstep, HeldItemAndKnockbackHooks) {
  for (const u32 heavy : {0u, 1u, 0x80000000u}) {
    // The hold kinds run past the small values to 0xFFFFFFFF and 0x80000001, so a signed
    // comparison that should be unsigned, or the reverse, gives a different choice.
    for (const u32 hold : {0u, 1u, 2u, 3u, 4u, 5u, 0xFFFFFFFFu, 0x80000001u}) {
      // 0x100 has an empty low byte and 0x80000000 an empty low half, so code that narrows the
      // apply flag before testing it would see zero.
      for (const u32 flag : {0u, 1u, 0x100u, 0x80000000u}) {
        const std::string what = fmt::format("heavy {:X} hold {:X} flag {:X}", heavy, hold, flag);
        Hooks b;
        b.answer(2, heavy);
        b.answer(3, hold);
        b.cpu().regs.gpr[4] = flag;
        b.check("pickup " + what, kPickup);
        b.check("invisible " + what, kInvisible);
        b.check("visible " + what, kVisible);
        // r4 carries the hook's second argument and calls are free to overwrite it, so it is set
        // again after the three checks in between.
        b.cpu().regs.gpr[4] = flag;
        b.check("drop " + what, kDrop);
      }
    }
  }
  Hooks k;
  k.check("knockback enter", kKnockEnter);
  k.check("knockback exit", kKnockExit);
}

TEST(ZorvikHooksLockstep, NeutralEntriesAndTheSmallCallbacks) {
  Hooks b;
  // Five words are seeded although the entry clears the first four. 0x2210 must keep its value,
  // and the check after the entry pins that.
  for (const u32 offset : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2210u}) b.word(offset, 0x80000001);
  b.check("enter", kEnter);
  EXPECT_EQ(rt::read32(b.cpu(), kFighter + 0x2210), 0x80000001u);
  // The first entry ran on this same bench, so the four words are filled again to make the air
  // entry's clearing visible.
  for (const u32 offset : {0x2200u, 0x2204u, 0x2208u, 0x220Cu}) b.word(offset, 0x80000001);
  b.check("air enter", kAirEnter);
  b.check("iasa", kIasa);
  b.check("air iasa", kAirIasa);
  b.check("phys", kPhys);
  b.check("air phys", kAirPhys);
}

// One spawn placement: facing, scale and position go to the fighter, and the forward and upward
// offsets to the attribute pair of the state under test.
struct Throw {
  std::string what;
  f32 facing, scale, x, y;
  f32 fwd, up;
};

TEST(ZorvikHooksLockstep, ThrowOverTheCommandVariablesKindsAndEnds) {
  for (const u32 request : {0u, 1u, 2u, 0x80000001u}) {
    for (const u32 thrown : {0u, 1u, 0x80000000u}) {
      // 23 and 12 are also tried with an extra high bit, as 0x80000017 and 0x10C, so a comparison
      // of the low byte alone would pick their sounds by mistake.
      for (const u32 kind : {23u, 12u, 0u, 0x80000017u, 0xCu + 0x100u}) {
        for (const u32 frames : {0u, 1u}) {
          // The value at attribute 0x10 selects the kind of fall by comparison with zero. -0.0
          // equals 0.0 and must behave like it, while NaN compares unequal and goes with 2.5.
          for (const f32 lag : {0.0f, -0.0f, kNaN, 2.5f}) {
            const std::string what =
                fmt::format("request {:X} thrown {:X} kind {:X} frames {} lag {}", request, thrown, kind, frames, lag);
            for (const u32 fn : {kAnim, kAirAnim}) {
              // A new bench for each function and combination, so neither the variables consumed
              // by a throw nor a state change carry over into the next check.
              Hooks b;
              b.word(0x2200, request);
              b.word(0x2204, thrown);
              b.answer(0, kind);
              b.answer(1, frames);
              b.put_word(kAttrs + 0x14, 0x80000021);
              b.attr(0x10, lag);
              b.check((fn == kAnim ? "ground " : "air ") + what, fn);
            }
          }
        }
      }
    }
  }
}

TEST(ZorvikHooksLockstep, SpawnPointInBothFloatingPointModes) {
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  // In the "fused cancels" row 3 times 0.11111111 nearly equals the position 1/3, so what remains
  // is mostly rounding error and depends on whether the product is rounded before the addition. In
  // the "huge" row 3e38 times 3 exceeds the f32 range.
  const std::vector<Throw> cases = {
      {"right", 1.0f, 1.0f, 10.0f, 20.0f, 3.5f, 7.25f},
      {"left, scaled", -1.0f, 1.3f, -47.1f, 0.3f, 6.1f, 4.7f},
      {"rounding of the product", 1.0f, 0.7f, 1e8f, -1e8f, 0.1f, 3.3f},
      {"fused cancels", -1.0f, 3.0f, 1.0f / 3.0f, 1.0f / 3.0f, 0.11111111f, -0.11111111f},
      {"tiny", 1.0f, 0.5f, 0.0f, -0.0f, tiny * 3, -tiny},
      {"huge", -1.0f, 3e38f, 1e38f, -1e38f, 3.0f, 2.0f},
      {"NaN", 1.0f, kNaN, 5.0f, 5.0f, 1.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Throw& c) {
    for (const u32 fn : {kAnim, kAirAnim}) {
      Hooks b;
      b.word(0x2200, 1);
      b.word(0x2204, 0);
      b.answer(0, 23);
      // One frame left keeps the animation running, so the check covers the spawn without the end
      // of the state.
      b.answer(1, 1);
      b.field(0x2C, c.facing);
      b.field(0x38, c.scale);
      b.field(0xB0, c.x);
      b.field(0xB4, c.y);
      // The ground state reads its offsets at 0x00 and 0x04, the air state at 0x08 and 0x0C. The
      // other pair gets 99 and -99, so reading the wrong one moves the spawn point far away.
      b.attr(fn == kAnim ? 0x00 : 0x08, c.fwd);
      b.attr(fn == kAnim ? 0x04 : 0x0C, c.up);
      b.attr(fn == kAnim ? 0x08 : 0x00, 99.0f);
      b.attr(fn == kAnim ? 0x0C : 0x04, -99.0f);
      b.check(fn == kAnim ? "ground" : "air", fn);
    }
  });
}

TEST(ZorvikHooksLockstep, GroundAirSwitchesOverEveryCollisionAnswer) {
  for (const u32 answer : {0u, 1u, 2u, 0xFFFFFFFFu, 0x80000001u}) {
    Hooks b;
    // Slot 5 answers both collision queries, the one for the ground state and the one for the air
    // state. Values such as 2 and 0xFFFFFFFF separate a test for non-zero from a comparison with
    // 1.
    b.answer(5, answer);
    b.field(0x84, -4.5f);
    b.word(0x2200, 0x80000001);
    b.check(fmt::format("coll {:X}", answer), kColl);
    // The ground check may have changed the vertical speed, so it is set again for the air check
    // to start from the same value.
    b.field(0x84, -4.5f);
    b.check(fmt::format("air coll {:X}", answer), kAirColl);
  }
}

}  // namespace
}  // namespace korv::game::ft_zorvik_hooks_lockstep_test
