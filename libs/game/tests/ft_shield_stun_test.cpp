// The shield stun in lockstep, in both floating-point modes: the stun length
// over damage and press depth; the stun entry over the precise-guard flag,
// the pushback flag, its cap and side, the shield size and the joint's
// flags; the stun animation's three ends by kind; the two stick nudges over
// hitlag, ground, stick, flick window and slope.
#include "ft_shield_bench.h"

namespace korv::game::shield_lockstep {
namespace {

using ShieldStun = ShieldLockstep;

// Each row sets the two inputs directly in registers and runs the function in a fresh bench, so no
// state carries over. The extremes are deliberate: the smallest and largest i32, a NaN press, a
// negative zero and the denormal 1.0e-40f, where the two floating-point modes are most likely to
// part.
TEST_P(ShieldStun, StunLengthOverDamageAndPressDepth) {
  const struct {
    i32 damage;
    f32 press;
  } cases[] = {{0, 0.0f},  {0, 1.0f},  {13, 0.61f}, {1, 0.3333f},  {-7, 0.5f},
               {999, 1.0f}, {0x7FFFFFFF, 0.25f}, {i32(0x80000000), 0.75f}, {21, kNaN},
               {17, -0.0f}, {5, 1.0e-40f}};
  for (const auto& k : cases) {
    const std::string what = fmt::format("damage {} press {}", k.damage, k.press);
    SCOPED_TRACE(what);
    Bench b(GetParam());
    // Both halves of the paired register get the same value, which is how a single-precision load
    // leaves them on this processor.
    b.cpu().regs.fpr[1] = {f64(k.press), f64(k.press)};
    // The cast keeps the bit pattern, so damage -7 arrives in r3 as 0xFFFFFFF9.
    b.cpu().regs.gpr[3] = u32(k.damage);
    const testing::CheckResult r = b.bench.check(ftCo_80092ED8);
    // An empty mismatch list proves nothing if no comparison ran, so the test also demands exactly
    // one check and no uninitialized reads.
    EXPECT_EQ(r.checks, 1u);
    EXPECT_EQ(r.uninitialized, 0u);
    // No damage, no stun beyond the fixed frames.
    if (k.damage == 0) {
      // The register holds a double, so it is narrowed before the comparison with the single 2.7f.
      // Both rows with damage 0 must give it, at press 0.0 as well as 1.0.
      EXPECT_EQ(f32(b.cpu().regs.fpr[1].ps0), 2.7f);
    }
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
}

TEST_P(ShieldStun, StunEntryOverPushbackPreciseGuardAndJoint) {
  const struct {
    const char* what;
    // no_pushback is handed over as the call's argument, while the other three words are written
    // to guest memory. The joint flag rows vary one condition at a time: 0x00800040 adds a bit to
    // the usual 0x40, 0 clears everything, and 0x02800000 sets 0x00800000 together with
    // 0x02000000.
    u32 no_pushback, precise, kind, joint_flags;
    i32 damage;
    f32 press, side, cap, health;
    f64 end_frame;
  } cases[] = {
      {"plain hit from the right", 0, 0, 9, 0x40, 13, 0.61f, 1.0f, 1.95f, 37.3f, 29.0},
      {"hit from the left", 0, 0, 9, 0x40, 13, 0.61f, -1.0f, 1.95f, 37.3f, 29.0},
      {"side 0.0 pushes back negative", 0, 0, 9, 0x40, 13, 0.61f, 0.0f, 1.95f, 37.3f, 29.0},
      {"side -0.0", 0, 0, 9, 0x40, 13, 0.61f, -0.0f, 1.95f, 37.3f, 29.0},
      {"side NaN", 0, 0, 9, 0x40, 13, 0.61f, kNaN, 1.95f, 37.3f, 29.0},
      {"capped", 0, 0, 9, 0x40, 90, 0.0f, 1.0f, 0.5f, 37.3f, 29.0},
      {"capped from the left", 0, 0, 9, 0x40, 90, 0.0f, -1.0f, 0.5f, 37.3f, 29.0},
      {"NaN cap keeps the speed", 0, 0, 9, 0x40, 90, 0.0f, 1.0f, kNaN, 37.3f, 29.0},
      {"precise guard: no effect, no factor", 0, 0x20, 9, 0x40, 40, 1.0f, 1.0f, 1.95f, 37.3f, 29.0},
      {"no pushback", 1, 0, 9, 0x40, 13, 0.61f, 1.0f, 1.95f, 37.3f, 29.0},
      {"no pushback, precise", 1, 0x20, 9, 0x40, 13, 0.61f, 1.0f, 1.95f, 37.3f, 29.0},
      {"damage 0", 0, 0, 9, 0x40, 0, 0.61f, 1.0f, 1.95f, 37.3f, 29.0},
      {"negative damage", 0, 0, 9, 0x40, -40, 0.61f, 1.0f, 1.95f, 37.3f, 29.0},
      {"kind 14 keeps its size", 0, 0, 14, 0x40, 13, 0.61f, 1.0f, 1.95f, 37.3f, 29.0},
      {"zero health", 0, 0, 9, 0x40, 13, 0.61f, 1.0f, 1.95f, 0.0f, 29.0},
      {"NaN health", 0, 0, 9, 0x40, 13, 0.61f, 1.0f, 1.95f, kNaN, 29.0},
      {"matrix marked by 0x00800000", 0, 0, 9, 0x00800040, 13, 0.61f, 1.0f, 1.95f, 37.3f, 29.0},
      {"matrix marked with 0x40 clear", 0, 0, 9, 0, 13, 0.61f, 1.0f, 1.95f, 37.3f, 29.0},
      {"matrix not marked with 0x02000000", 0, 0, 9, 0x02800000, 13, 0.61f, 1.0f, 1.95f, 37.3f, 29.0},
      {"odd end frame", 0, 0, 9, 0x40, 13, 0.61f, 1.0f, 1.95f, 37.3f, 7.123456789012345},
      {"NaN end frame", 0, 0, 9, 0x40, 13, 0.61f, 1.0f, 1.95f, 37.3f, std::numeric_limits<f64>::quiet_NaN()},
      {"stun of zero frames", 0, 0, 9, 0x40, 0, 0.61f, 1.0f, 1.95f, 37.3f, 29.0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    // The extra 0x05 keeps other bits of the byte set, so the function sees 0x25 or 0x05. A test
    // of the whole byte instead of bit 0x20 would take the wrong branch in the rows without the
    // flag.
    b.fighter_u8(0x221C, u8(k.precise | 0x05));
    b.fighter_u32(0x4, k.kind);
    rt::write32(b.cpu(), kShieldJoint + 0x14, k.joint_flags);
    b.fighter_u32(0x19A4, u32(k.damage));
    b.fighter(0x199C, k.press);
    b.fighter(0x19AC, k.side);
    b.common(0x298, k.cap);
    b.fighter(0x1998, k.health);
    // The end frame is a full double in the answer area. The bit cast carries the NaN row and all
    // digits of 7.123456789012345 over without a rounding through f32.
    rt::write64(b.cpu(), kAnswers + 8, std::bit_cast<u64>(k.end_frame));
    // This row has the same numbers as "damage 0" and differs just by this zeroed constant. It is
    // picked by its name, so renaming the row in the table would silently turn it into a
    // duplicate. The std::string makes the comparison one of text, not of pointers.
    if (std::string(k.what) == "stun of zero frames") b.common(0x290, 0.0f);
    b.check(k.what, ftCo_80092F2C, k.no_pushback);
    // At least four logged calls are required, so a row in which both sides return early cannot
    // pass as a match.
    EXPECT_GE(b.calls(), 4u);
  }
}

TEST_P(ShieldStun, StunAnimationRescalesOrEndsIntoHoldOrDrop) {
  const struct {
    const char* what;
    // Odd words check that the whole word is tested: 0x100 has a zero low byte and must still
    // count as frames left, and a latch of 0x80000000 must count as set although it is negative as
    // a signed number.
    u32 frames_left, latch, kind;
    u8 statistics_flag;
    f32 health;
  } cases[] = {
      {"stun goes on", 1, 0, 9, 0, 37.3f},
      {"stun goes on, latch set", 0x100, 1, 9, 0, 12.5f},
      {"stun goes on, kind 14", 1, 0, 14, 0, 37.3f},
      {"ends into the held shield", 0, 0, 9, 0, 37.3f},
      {"ends into the drop", 0, 1, 9, 0x08, 4.25f},
      {"ends into the drop, flag clear", 0, 0x80000000, 9, 0xF7, -0.5f},
      {"kind 14 hold", 0, 0, 14, 0, 37.3f},
      {"kind 14 drop", 0, 1, 14, 0x08, kNaN},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    rt::write32(b.cpu(), kAnswers + 16, k.frames_left);
    b.fighter_u32(0x234C, k.latch);
    b.fighter_u32(0x4, k.kind);
    // 0xF7 is every bit except 0x08, the complement of the byte in the plain drop row. Between
    // them they show whether the neighbouring bits are mistaken for that flag.
    b.fighter_u8(0x221F, k.statistics_flag);
    b.fighter(0x1998, k.health);
    // Both bytes start with some bits set and others clear, so a store that touches the wrong bits
    // shows up in the comparison.
    b.fighter_u8(0x2219, 0x11);
    b.fighter_u8(0x221A, 0x40);
    b.check(k.what, ftCo_GuardSetOff_Anim);
  }
}

TEST_P(ShieldStun, StickNudgesOverHitlagGroundStickAndSlope) {
  const struct {
    const char* what;
    u8 hitlag, flick;
    u32 airborne;
    f32 stick, normal_x, normal_y;
  } cases[] = {
      {"flat, right", 0x20, 1, 0, 0.83f, 0.0f, 1.0f},
      {"flat, left", 0x20, 1, 0, -0.83f, 0.0f, 1.0f},
      {"slope", 0x20, 0, 0, 0.9f, 0.2588f, 0.9659f},
      {"stick exactly at the threshold", 0x20, 2, 0, 0.6f, 0.1f, 0.99f},
      {"stick exactly at minus the threshold", 0x20, 2, 0, -0.6f, -0.1f, 0.99f},
      {"stick too small", 0x20, 1, 0, 0.59f, 0.0f, 1.0f},
      {"NaN stick", 0x20, 1, 0, kNaN, 0.0f, 1.0f},
      {"flick at the window", 0x20, 4, 0, 0.83f, 0.0f, 1.0f},
      {"flick used", 0x20, 254, 0, 0.83f, 0.0f, 1.0f},
      {"not in hitlag", 0x00, 1, 0, 0.83f, 0.0f, 1.0f},
      {"airborne", 0x20, 1, 1, 0.83f, 0.0f, 1.0f},
      {"airborne, odd word", 0x20, 1, 0x80000000, 0.83f, 0.0f, 1.0f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    // Bits 0x40 and 0x01 stay set in every row, so "not in hitlag" still has a nonzero byte (0x41)
    // and bit 0x20 has to be tested alone.
    b.fighter_u8(0x221A, u8(k.hitlag | 0x41));
    b.fighter_u8(0x670, k.flick);
    b.fighter_u32(0xE0, k.airborne);
    b.fighter(0x620, k.stick);
    b.fighter(0x844, k.normal_x);
    b.fighter(0x848, k.normal_y);
    b.fighter(0xB0, 12.3f);
    b.fighter(0xB4, -4.7f);
    b.check(k.what, ftCo_80093240);
    // The first function may have moved the position, so it is put back and the second one starts
    // from the same point. Without this its result would depend on the first check.
    b.fighter(0xB0, 12.3f);
    b.fighter(0xB4, -4.7f);
    b.check(k.what, ftCo_800932DC);
  }
}

TEST_P(ShieldStun, ShieldHitByHitKindAndFighterKindAndTheStunCollision) {
  // 10 and 11 are neighbours, which separates an equality test from a range test, and 0xFFFFFFFF
  // is -1 to a signed comparison. Each hit kind is paired with both fighter kinds.
  for (const u32 hit : {10u, 0u, 11u, 0xFFFFFFFFu}) {
    for (const u32 kind : {9u, 14u}) {
      const std::string what = fmt::format("hit {} kind {}", hit, kind);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter_u32(0x19B0, hit);
      b.fighter_u32(0x4, kind);
      b.check(what, 0x80092E50);
    }
  }
  // 0xDF is every bit but 0x20 and 0xFF is all of them, so the choice must follow bit 0x20 alone.
  // The first logged call tells which collision step was taken: 0x20 and 0xFF lead to 0x80084104,
  // 0x00 and 0xDF to 0x800845B4.
  for (const u8 flags : {u8(0x20), u8(0x00), u8(0xDF), u8(0xFF)}) {
    Bench b(GetParam());
    b.fighter_u8(0x221A, flags);
    b.check(fmt::format("flags {:#x}", flags), 0x8009365C);
    EXPECT_EQ(b.logged_target(0), (flags & 0x20) ? 0x80084104u : 0x800845B4u);
  }
}

// Runs each TEST_P of the suite once per mode; GetParam() hands the mode to the Bench constructor.
INSTANTIATE_TEST_SUITE_P(FpModes, ShieldStun, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::shield_lockstep
