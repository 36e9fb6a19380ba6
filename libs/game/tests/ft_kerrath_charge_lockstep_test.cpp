// Kerrath's size scaling, full-charge colour, charge hold and missile launch
// in lockstep against guest code written from their steps, in both
// floating-point modes: the ten single-precision products over sizes of 1.0,
// NaN, infinities and denormals; the level compared as a single; the
// charging sound's quotient, product and saturating truncation; the level's
// rise and the full charge written back truncated; the missile's fused
// offset and its mode by state.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_kerrath_charge_lockstep();

namespace korv::game::ft_kerrath_charge_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kAttrs;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;

constexpr u32 kColourHook = 0x80128628, kLoadSpecialAttrs = 0x80128684, kHoldAnim = 0x80129774;
constexpr u32 kMissile = 0x8012A074;
constexpr u32 kKindData = 0x80A40000, kTemplate = 0x80A41000, kSounds = 0x803CE6B8;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// The part's world position, written where r5 points.
void part_position(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8000B1CC, 3, 0);
  // Slots 1 to 3 carry the numbers the missile test passes to float_answer, so the position a case
  // sets comes back as three consecutive words.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, slot(c, 1 + i));
}

struct Kerrath : fighter_kind_lockstep::KindBench {
  Kerrath()
      : KindBench(guest_code_ft_kerrath_charge_lockstep(),
                  {"vantor/ft/kinds/ftKerrath/ftkerrath", "vantor/ft/kinds/ftKerrath/ftkerrathspecialn"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x800BFFD0, logged<0x800BFFD0, 3, 0>, none);
    port(0x80088510, logged<0x80088510, 4, 0>, none);
    port(0x802B5974, logged<0x802B5974, 1, 0>, none);
    port(0x8005B880, logged<0x8005B880, 1, 0>, none);
    port(0x8000B1CC, part_position, none);
    port(0x802B62D0, logged<0x802B62D0, 3, 1, -1, -1, 4>, none);
    port(0x8012A168, logged<0x8012A168, 2, 0, -1, -1, 4>, none);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF8, 5.0f);
    // The double that turns a word into a float.
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF0, 0x43300000);
    // Together the two words are 2^52 + 2^31. A signed word with its top bit flipped, placed in
    // the low half, makes 2^52 + 2^31 + n, and subtracting this constant leaves n exactly; 5 goes
    // in as 0x80000005.
    put_word(fighter_kind_lockstep::kSda2 - 0x5FEC, 0x80000000);
    // The template is two hops away: this fighter word leads to the kind data, whose second word
    // leads to the template.
    word(0x10C, kKindData);
    put_word(kKindData + 4, kTemplate);
    // Filling starts one word below kSounds, so index -1 reads 0x2000, index 0 reads 0x2001 and
    // index 8 reads 0x2009. Distinct values make a wrong index visible.
    for (u32 i = 0; i < 10; ++i) put_word(kSounds - 4 + 4 * i, 0x2000 + i);
  }
};

TEST(KerrathChargeLockstep, SizeScalingRoundsEachProduct) {
  struct Case {
    const char* what;
    f32 size;
  };
  // "just off one" is the next single above 1.0, which catches a size test that treats nearly 1.0
  // as 1.0.
  const Case cases[] = {{"normal", 1.0f},   {"double", 2.0f},      {"odd", 0.3f},
                        {"NaN", kNaN},      {"minus zero", -0.0f}, {"denormal", 1e-39f},
                        {"infinite", kInf}, {"huge", 3e38f},       {"just off one", 0x1.000002p0f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Kerrath b;
    // A ramp gives neighbouring words different values (1.1, then 2.58), so a product taken from
    // the wrong offset shows. The special values below must follow it or the ramp would overwrite
    // them.
    for (u32 i = 0; i < 0xD4; i += 4) b.put(kTemplate + i, 1.1f + f32(i) * 0.37f);
    b.put_word(kTemplate + 0x08, 0x7F812345);  // a signalling NaN
    b.put(kTemplate + 0x78, kInf);
    b.put(kTemplate + 0x54, 1e-42f);
    b.put(kTemplate + 0x58, -0.0f);
    // Already near the top of the single range, so a size of 2.0 overflows it to infinity.
    b.put(kTemplate + 0x84, 3e38f);
    // The destination starts as a recognisable pattern, so a word the routine fails to write
    // stands out.
    for (u32 i = 0; i < 0xD4; i += 4) b.put_word(kAttrs + i, 0xDEADBEEF);
    b.field(0x38, k.size);
    b.check("scaling", kLoadSpecialAttrs);
  });
}

TEST(KerrathChargeLockstep, FullChargeComparesASingle) {
  struct Case {
    const char* what;
    u32 level;
    f32 full;
  };
  // In "rounded", 16777217 is 2^24 + 1, which a single cannot hold; it rounds to 16777216 and
  // equals the full charge, while a comparison in double would differ. The negative cases need the
  // level converted as a signed word.
  const Case cases[] = {{"full", 5, 5.0f},
                        {"below", 4, 5.0f},
                        {"half", 5, 5.5f},
                        {"negative", 0xFFFFFFFF, -1.0f},
                        {"top bit", 0x80000000, -2147483648.0f},
                        {"rounded", 16777217, 16777216.0f},
                        {"NaN", 0, kNaN},
                        {"minus zero", 0, -0.0f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Kerrath b;
    b.word(0x2230, k.level);
    b.attr(0x18, k.full);
    b.check("colour", kColourHook);
  });
}

TEST(KerrathChargeLockstep, HoldSoundsCountsAndFullCharge) {
  struct Case {
    const char* what;
    u32 level;
    f32 full;
    u32 counter, per_level, sound, shot, effects;
  };
  // Level 1 over 1e-40 exceeds the single range, while 1 over 1e-38 still fits. A full charge of
  // 5.5 truncates to 5, and starting levels 5 and 4 put the next level, 6 or 5, on either side of
  // it. 3e9 is beyond the largest signed word, so its truncation saturates; -1.5 truncates toward
  // zero, to -1.
  const Case cases[] = {
      {"sound at level 0", 0, 5.0f, 0, 2, 1, 0, 0},
      {"sound at level 3", 3, 5.0f, 0, 2, 0x80000000, 0, 0},
      {"sound at level 4", 4, 5.0f, 0, 2, 1, 0, 0},
      {"sound of a third", 1, 3.0f, 0, 2, 1, 0, 0},
      {"sound, zero full charge", 5, 0.0f, 0, 2, 1, 0, 0},
      {"sound, NaN full charge", 2, kNaN, 0, 2, 1, 0, 0},
      {"sound, negative level", 0xFFFFFFFF, 5.0f, 0, 2, 1, 0, 0},
      {"sound, tiny full charge", 1, 1e-38f, 0, 2, 1, 0, 0},
      {"sound, denormal full charge", 1, 1e-40f, 0, 2, 1, 0, 0},
      {"counting", 0, 5.0f, 1, 2, 0, 0, 0},
      {"rises", 0, 5.0f, 2, 2, 0, 0, 0},
      {"signed counter", 1, 5.0f, 0x7FFFFFFF, 2, 0, 0, 0},
      {"negative per level", 1, 5.0f, 0xFFFFFFFB, 0xFFFFFFFF, 0, 0, 0},
      {"full charge with shot and effects", 4, 5.0f, 2, 2, 1, 0x80680000, 1},
      {"half full charge", 5, 5.5f, 0, 0, 0, 0x80680000, 0},
      {"below a half full charge", 4, 5.5f, 0, 0, 0, 0x80680000, 0},
      {"NaN full charge", 4, kNaN, 0, 0, 0, 0, 0},
      {"huge full charge", 0x7FFFFFFE, 3e9f, 0, 0, 0, 0, 1},
      {"negative full charge", 0xFFFFFFFE, -1.5f, 0, 0, 0, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Kerrath b;
    b.word(0x2230, k.level);
    b.attr(0x18, k.full);
    b.word(0x2344, k.counter);
    // Stored as an integer word, unlike the full charge, which is a float attribute.
    b.put_word(kAttrs + 0x20, k.per_level);
    b.word(0x2208, k.sound);
    b.word(0x222C, k.shot);
    b.word(0x2234, k.effects);
    b.check("hold", kHoldAnim);
  });
}

TEST(KerrathChargeLockstep, MissileOffsetIsFused) {
  struct Case {
    const char* what;
    u32 flags, state;
    f32 offset, facing, x;
  };
  // With u = 2^-23, "fused" multiplies 1 + u by 1 + 3u and adds -(1 + 4u). The exact product is 1
  // + 4u + 3u^2; rounding it to single first drops the last term and the sum is 0, while a fused
  // operation leaves 3u^2. "no request" sets every flag bit but the top one.
  const Case cases[] = {
      {"no request", 0x7F, 349, 4.0f, 1.0f, 0.5f},
      {"state 349", 0x80, 349, 4.0f, 1.0f, 0.5f},
      {"state 351", 0xFF, 351, 0.1f, -1.0f, 0.3f},
      {"state 350", 0x80, 350, 1.1f, 0.7f, -2.9f},
      {"fused", 0x81, 348, 0x1.000002p0f, 0x1.000006p0f, -0x1.000008p0f},
      {"NaN facing", 0x80, 352, 4.0f, kNaN, 1.0f},
      {"infinite offset", 0x80, 352, kInf, -0.0f, 1.0f},
      {"denormal", 0x80, 352, 1e-39f, 0.5f, 1e-40f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Kerrath b;
    // The shift puts the flags in the word's top byte, the one at offset 0x2210 itself in
    // big-endian guest memory.
    b.put_word(kFighter + 0x2210, k.flags << 24);
    b.word(0x10, k.state);
    b.word(0x2238, 0x7FFFFFFF);
    b.word(0x5E8, 0x80A50000);
    b.put_word(0x80A50000 + 0x380, 0x80A60000);
    b.attr(0x34, k.offset);
    b.field(0x2C, k.facing);
    // Only the first component varies by case, as the addend of the fused offset; the other two
    // are fixed and different, so swapped components would show.
    b.float_answer(1, k.x);
    b.float_answer(2, 2.0f);
    b.float_answer(3, -3.0f);
    b.check("missile", kMissile);
  });
}

}  // namespace
}  // namespace korv::game::ft_kerrath_charge_lockstep_test
