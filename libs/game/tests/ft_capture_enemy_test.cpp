// The enemies' captures in lockstep against guest code written from their
// steps, in both floating-point modes: the seizing enemy's set-up with its
// struggle timer, the struggle step and its escape, the collision callbacks
// and the backwards release; the swallowing enemy's capture entry with its
// escape timer, the one escape report, the follow, the spit request, the
// release hit with its angle and the damage inside.
#include <fmt/format.h>

#include "ft_capture_bench.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_capture_enemy_seize();
const korv::testing::GuestCode& guest_code_ft_capture_enemy_swallow();

namespace korv::game::capture_bench::enemy_test {
namespace {

// Guest entry points handed to check. Three of them, 0x800C7890, 0x800C7A30 and 0x800C7AE0, also
// come back as words that the swallow entry stores in the fighter record.
constexpr u32 ftCo_800C7590 = 0x800C7590, ftCo_CaptureMorrowen_Anim = 0x800C7734;
constexpr u32 ftCo_CaptureMorrowen_Coll = 0x800C77B8, fn_800C77E0 = 0x800C77E0, ftCo_800C7800 = 0x800C7800;
constexpr u32 fn_800C7890 = 0x800C7890;
constexpr u32 ftCo_800C78B0 = 0x800C78B0, ftCo_800C7A30 = 0x800C7A30, ftCo_CaptureWembel_Anim = 0x800C7A58;
constexpr u32 fn_800C7AE0 = 0x800C7AE0, ftCo_800C7B0C = 0x800C7B0C, ftCo_800C7C60 = 0x800C7C60;

enum Answer : u32 { player_slot_value, handicap, mashed, knockback };
// Slots where keep_f1 leaves the float a callee was given, so that a test can read the argument
// back through seen.
enum Seen : u32 { grab_timer_arg, damage_arg, hit_damage_arg };

// Guest memory for the release hit's three pointers. The positions sit 16 bytes apart, which
// leaves room for three floats each.
constexpr u32 kNewPos = 0x80AC0000, kSavedPos = 0x80AC0010, kHitDesc = 0x80AC0020;

// The release capsule as the hit descriptor fills it.
void fill_capsule(rt::Cpu& c) {
  // The capsule comes in r3 and the hit descriptor in r4.
  const u32 capsule = c.regs.gpr[3];
  // Every word first gets a value that carries its own offset, so a read from the wrong place
  // shows up as 0x1111 plus that offset. The four meaningful words must be written after this loop
  // or it would overwrite them.
  for (u32 i = 0; i < 0x138; i += 4) rt::write32(c, capsule + i, 0x11110000 + i);
  rt::write32(c, capsule + 0x8, rt::read32(c, c.regs.gpr[4]));
  // This float is what the release hit passes on as damage, and the test expects 13.75 in
  // hit_damage_arg. The word at 0x30 likewise reappears in the record at 0x1860.
  rt::write32(c, capsule + 0xC, bits(13.75f));
  rt::write32(c, capsule + 0x30, 0x00000016);
}
// The point move settles the position a little off the asked one.
void resolve_move(rt::Cpu& c) {
  // The position's x lies 4 bytes into the structure in r3. Shifting it by 0.5 turns the asked
  // 12.5 into 13.0, which lets the release test tell the settled position from the asked one.
  const u32 pos = c.regs.gpr[3] + 4;
  rt::write32(c, pos, bits(single_at(c, pos) + 0.5f));
}

// Holds both enemies' guest code and a set of defaults under which their functions run. Tests
// override single values after construction.
struct EnemyBench : Bench {
  EnemyBench() {
    bench.load(guest_code_ft_capture_enemy_seize());
    bench.load(guest_code_ft_capture_enemy_swallow());
    bench.register_unit("vantor/ft/ftCo_800C7590");
    bench.register_unit("vantor/ft/ftCo_800C78B0");
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3, f1 = rt::return_kind::f1;
    // An entry gives the callee's address, the function run in its place and the register its
    // result comes back in. A callee whose result is used needs r3 or f1 here.
    stand_ins({
        {0x8007DB58, nothing, none},        {0x8009750C, nothing, none},
        {0x800DD168, nothing, none},        {0x8008DCE0, nothing, none},
        {0x8007D7FC, nothing, none},
        // The state change as the real one changes the record.
        {0x800693AC, state_change_lockstep::changes_fighter_state<nothing>, none},
        {0x8007E2FC, nothing, none},        {0x8007DBCC, keep_f1<grab_timer_arg>, none},
        {0x8007E2F4, nothing, none},        {0x802EAAEC, nothing, none},
        {0x8007EBAC, nothing, none},        {0x80030E44, nothing, none},
        {0x802EAE80, nothing, none},        {0x8008403C, nothing, none},
        {0x80090780, nothing, none},        {0x8006EBA4, nothing, none},
        {0x802DBA68, nothing, none},        {0x802DB9F4, nothing, none},
        {0x8026B294, nothing, none},        {0x80043670, nothing, none},
        {0x800471F8, resolve_move, none},   {0x80008D30, fill_capsule, none},
        {0x800788D4, nothing, none},        {0x80079EA8, single_answer<knockback>, f1},
        {0x8006CC30, keep_f1<hit_damage_arg>, none}, {0x8008D930, nothing, none},
        {0x8008E908, nothing, none},        {0x8006CC7C, keep_f1<damage_arg>, none},
        {0x80033BB8, word_answer<player_slot_value>, r3}, {0x80033798, word_answer<handicap>, r3},
        {0x8007DC08, grab_mash<mashed>, r3},
    });
    // The byte at 0xC is the argument source for the two player lookups' callers, while 0x1868
    // links the fighter to the enemy's item object, which the seize set-up is expected to copy to
    // 0x2340.
    rt::write8(cpu(), kFighter + 0xC, 3);
    rt::write32(cpu(), kFighter + 0x1868, kItemGObj);
    set(0x2C, 1.0f);
    set(0x1830, 47.300003f);
    // Timer terms with bits below a single's rounding, so that a step rounded
    // otherwise, or unfused, shows.
    const f32 terms[] = {180.00002f, 1.3333334f, 4.1f, 0.70000005f, 3.3f, 0.111111f, 0.9f, 1.7f};
    // The two captures have separate blocks of eight floats. The last two of a block are the
    // timer's decrement and mash amount: 0x734 and 0x738 for the seizing enemy, 0x758 and 0x75C
    // for the swallowing one.
    for (const u32 base : {0x71Cu, 0x740u})
      for (u32 i = 0; i < 8; ++i) set_cd(base + 4 * i, terms[i]);
    // Speed of the backwards release. The word at 0x73C below is the one the escape and the
    // release are expected to place in the record at 0x2108.
    set_cd(0x370, 2.3000002f);
    rt::write32(cpu(), kCommon + 0x73C, 0x5A);
  }
  // The timer fn hands on with round terms from cd + base: damage x 0.5 +
  // (2 x (10 - handicap 4) + 30) + 3 x (8 - (player value 2 + 1)).
  f32 round_timer(u32 base, u32 fn, std::initializer_list<u32> args, f32 damage) {
    // These values are exact in single precision, so the sum can be compared for equality. The
    // order is that of the record: base, handicap factor, handicap limit, player factor, player
    // limit, damage factor.
    const f32 round[] = {30.0f, 2.0f, 10.0f, 3.0f, 8.0f, 0.5f};
    for (u32 i = 0; i < 6; ++i) set_cd(base + 4 * i, round[i]);
    answer(player_slot_value, 2u);
    answer(handicap, 4u);
    set(0x1830, damage);
    check("round values", fn, args);
    return seen(grab_timer_arg);
  }
};

// Inputs shared by both timer tests. Player value and handicap are raw words that the code
// converts as signed integers.
struct TimerCase {
  const char* what;
  u32 player_value, handicap;
  f32 damage;
};
// 0xFFFFFFFE is -2, which becomes -1 once the player term adds one. The handicaps 0x7FFFFFFF and
// 0x80000000 are the ends of the signed range, and a NaN damage has to travel through the sum
// identically in both runs.
const TimerCase kTimerCases[] = {
    {"no damage", 0, 0, 0.0f},
    {"plain", 2, 9, 47.300003f},
    {"negative player value", 0xFFFFFFFE, 3, 150.5f},
    {"large handicap", 7, 0x7FFFFFFF, 0.0001f},
    {"negative handicap", 1, 0x80000000, 999.99994f},
    {"NaN damage", 4, 4, kNaN},
};

TEST(CaptureEnemyLockstep, SeizeSetUpComputesTheStruggleTimer) {
  in_both_modes([] {
    for (const TimerCase& t : kTimerCases) {
      SCOPED_TRACE(t.what);
      EnemyBench b;
      b.answer(player_slot_value, t.player_value);
      b.answer(handicap, t.handicap);
      b.set(0x1830, t.damage);
      b.check(t.what, ftCo_800C7590, {kGObj});
      EXPECT_EQ(b.word(0x2340), kItemGObj);
      EXPECT_EQ(b.word(0x21DC), 0x800C74CCu);
      EXPECT_EQ(b.word(0x21E4), 0x800C7568u);
      // Masking leaves the neighbouring bits to the lockstep comparison and checks just the bit
      // that the set-up must raise.
      EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x221D) & 0x04, 0x04);
      EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x2220) & 0x10, 0x10);
    }
  });
  // A worked total with exact terms: 20 x 0.5 gives 10, 2 x (10 - 4) + 30 gives 42 and 3 x (8 - 3)
  // gives 15, so the timer starts at 67.
  EnemyBench b;
  EXPECT_EQ(b.round_timer(0x71C, ftCo_800C7590, {kGObj}, 20.0f), 10.0f + 42.0f + 15.0f);
}

// The step subtracts the decrement, then the mash amount if the mash was counted, and escapes when
// the rest is at or below zero.
TEST(CaptureEnemyLockstep, StruggleStepEscapesAtZeroOnly) {
  struct Case {
    const char* what;
    f32 timer, decrement, mash;
    u32 mashed;
    bool escapes;
  };
  // With 3.5 on the timer, 1.5 comes off first and leaves 2.0; a counted mash of 2.0 then reaches
  // zero and escapes, while an uncounted one leaves 2.0 standing. A NaN timer compares false and
  // holds on. In the rounding case 0.3f less 0.1f lies just above 0.2f, so a tiny positive rest
  // remains.
  const Case cases[] = {
      {"runs down", 10.0f, 1.5f, 2.0f, 0, false},
      {"exactly zero after the decrement", 1.5f, 1.5f, 2.0f, 0, true},
      {"exactly zero after the mash", 3.5f, 1.5f, 2.0f, 1, true},
      {"mash not counted keeps it above", 3.5f, 1.5f, 2.0f, 0, false},
      {"below zero", 0.25f, 1.5f, 2.0f, 0, true},
      {"NaN timer", kNaN, 1.5f, 2.0f, 1, false},
      {"negative zero", 1.5f, 1.5f, 0.0f, 0, true},
      {"rounding", 0.3f, 0.1f, 0.2f, 1, false},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      EnemyBench b;
      b.set(0x1A4C, k.timer);
      b.set_cd(0x734, k.decrement);
      b.set_cd(0x738, k.mash);
      b.answer(mashed, k.mashed);
      b.set_word(0x2340, kItemGObj);
      // Cleared so that the 0x5A taken from the common data can be attributed to the escape.
      b.set_word(0x2108, 0);
      b.check(k.what, ftCo_CaptureMorrowen_Anim, {kGObj});
      EXPECT_EQ(b.word(0x2108), k.escapes ? 0x5Au : 0u);
    }
  });
}

TEST(CaptureEnemyLockstep, ReleasePushesAgainstTheFacingIntoOneVelocity) {
  struct Case {
    const char* what;
    f32 facing;
    u32 airborne;
    f32 air, ground;
  };
  // The push is the negated facing times 2.3000002. A nonzero air state sends it to 0x80, zero
  // sends it to 0xEC, and the sign bit alone counts as nonzero.
  const Case cases[] = {
      {"facing right on the ground", 1.0f, 0, 7.0f, -2.3000002f},
      {"facing left on the ground", -1.0f, 0, 7.0f, 2.3000002f},
      {"facing right in the air", 1.0f, 1, -2.3000002f, 8.0f},
      {"facing left in the air, any nonzero air state", -1.0f, 0x80000000, 2.3000002f, 8.0f},
      {"NaN facing", kNaN, 1, kNaN, 8.0f},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      EnemyBench b;
      b.set(0x2C, k.facing);
      b.set_word(0xE0, k.airborne);
      // Distinct seeds for the two velocities show that the one not chosen keeps its value, 7 in
      // 0x80 or 8 in 0xEC.
      b.set(0x80, 7.0f);
      b.set(0xEC, 8.0f);
      b.check(k.what, ftCo_800C7800, {kGObj});
      // NaN is unequal to itself, so an equality check would fail even on the right result.
      if (std::isnan(k.air)) EXPECT_TRUE(std::isnan(b.get(0x80)));
      else EXPECT_EQ(b.get(0x80), k.airborne ? k.air : 7.0f);
      EXPECT_EQ(b.get(0xEC), k.airborne ? 8.0f : k.ground);
      EXPECT_EQ(b.word(0x2108), 0x5Au);
    }
  });
}

// These functions have no literal expectations here; the lockstep comparison in check is the whole
// test.
TEST(CaptureEnemyLockstep, CollisionAndSpitCallbacks) {
  EnemyBench b;
  b.set_word(0x2340, kItemGObj);
  for (const u32 fn : {ftCo_CaptureMorrowen_Coll, fn_800C77E0, fn_800C7890, ftCo_800C7A30, fn_800C7AE0})
    b.check(fmt::format("{:#x}", fn), fn, {kGObj});
}

TEST(CaptureEnemyLockstep, SwallowEntryComputesTheEscapeTimer) {
  in_both_modes([] {
    for (const TimerCase& t : kTimerCases) {
      SCOPED_TRACE(t.what);
      EnemyBench b;
      b.answer(player_slot_value, t.player_value);
      b.answer(handicap, t.handicap);
      b.set(0x1830, t.damage);
      // A nonzero seed shows that the entry clears this word. The animation step treats a nonzero
      // value as an escape already reported, so a leftover would suppress the new capture's
      // report.
      b.set_word(0x2344, 7);
      b.check(t.what, ftCo_800C78B0, {kGObj, kItemGObj});
      EXPECT_EQ(b.word(0x2340), kItemGObj);
      EXPECT_EQ(b.word(0x2344), 0u);
      EXPECT_EQ(b.word(0x1988), 2u);
      EXPECT_EQ(b.word(0x21B0), 0x800C7AE0u);
      EXPECT_EQ(b.word(0x21DC), 0x800C7A30u);
      EXPECT_EQ(b.word(0x21E4), 0x800C7890u);
      EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x221E) & 0x80, 0x80);
    }
  });
  EnemyBench b;
  // With no damage the same terms leave 42 + 15 = 57, now read from the swallowing enemy's block
  // at 0x740.
  EXPECT_EQ(b.round_timer(0x740, ftCo_800C78B0, {kGObj, kItemGObj}, 0.0f), 42.0f + 15.0f);
}

TEST(CaptureEnemyLockstep, SwallowedFighterReportsTheEscapeOnce) {
  struct Case {
    const char* what;
    f32 timer;
    u32 escaped, mashed;
    bool reports;
  };
  // From 3.25 the decay of 1.25 leaves 2.0 and the mash takes the rest. Once 0x2344 is nonzero, a
  // timer below zero reports nothing more; the value 0x100 shows that the whole word is tested,
  // since its low byte is zero.
  const Case cases[] = {
      {"above zero", 5.0f, 0, 0, false},       {"exactly zero after the decay", 1.25f, 0, 0, true},
      {"zero after the mash", 3.25f, 0, 1, true}, {"already reported", -4.0f, 1, 0, false},
      {"escaped word any nonzero", -4.0f, 0x100, 0, false}, {"NaN timer", kNaN, 0, 1, false},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      EnemyBench b;
      b.set(0x1A4C, k.timer);
      b.set_cd(0x758, 1.25f);
      b.set_cd(0x75C, 2.0f);
      b.answer(mashed, k.mashed);
      b.set_word(0x2340, kItemGObj);
      b.set_word(0x2344, k.escaped);
      b.check(k.what, ftCo_CaptureWembel_Anim, {kGObj});
      EXPECT_EQ(b.word(0x2344), k.reports ? 1u : k.escaped);
    }
  });
}

TEST(CaptureEnemyLockstep, ReleaseHitTakesTheMirroredAngle) {
  struct Case {
    const char* what;
    f32 angle, facing;
    u32 hit_angle;
  };
  // A negative angle first gains 360, then facing right mirrors it as 180 minus the angle, and the
  // result is truncated toward zero. So -30 becomes 330 and then -150, while 45.5 becomes 134.5
  // and then 134. Out-of-range values saturate, NaN converts to 0x80000000, and a NaN facing takes
  // the mirrored path.
  const Case cases[] = {
      {"-30 facing right", -30.0f, 1.0f, u32(-150)},
      {"-30 facing left", -30.0f, -1.0f, 330},
      {"45.5 facing left truncates", 45.5f, -1.0f, 45},
      {"45.5 facing right", 45.5f, 1.0f, 134},
      {"zero facing right", 0.0f, 1.0f, 180},
      {"negative zero facing left", -0.0f, -1.0f, 0},
      {"NaN facing mirrors", 10.0f, kNaN, 170},
      {"NaN angle", kNaN, -1.0f, 0x80000000},
      {"huge angle saturates", 3.0e9f, -1.0f, 0x7FFFFFFF},
      {"huge negative angle", -3.0e9f, 1.0f, 0x7FFFFFFF},
      {"rounding of the sum", -0.1f, -1.0f, 359},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      EnemyBench b;
      b.set(0x2C, k.facing);
      const f32 pn[] = {12.5f, -3.25f, 0.5f}, ps[] = {11.0f, -2.0f, 0.25f};
      for (u32 i = 0; i < 3; ++i) {
        rt::write32(b.cpu(), kNewPos + 4 * i, bits(pn[i]));
        rt::write32(b.cpu(), kSavedPos + 4 * i, bits(ps[i]));
      }
      rt::write32(b.cpu(), kHitDesc, 0xC0DE0008);
      b.answer(knockback, 77.125f);
      // The argument list fills r3 and r4, so the saved position, the descriptor and the angle in
      // f1 are placed in their registers beforehand.
      b.cpu().regs.gpr[5] = kSavedPos;
      b.cpu().regs.gpr[6] = kHitDesc;
      b.cpu().regs.fpr[1] = {f64(k.angle), f64(k.angle)};
      b.check(k.what, ftCo_800C7B0C, {kGObj, kNewPos});
      EXPECT_EQ(b.word(0x1848), k.hit_angle);
      EXPECT_EQ(b.get(0x1850), 77.125f);
      EXPECT_EQ(b.get(0xB0), 13.0f);
      EXPECT_EQ(b.get(0x1854), 13.0f);
      EXPECT_EQ(b.get(0x1858), -3.25f);
      EXPECT_EQ(b.get(0x70C), 11.0f);
      EXPECT_EQ(b.word(0x1860), 0x16u);
      EXPECT_EQ(b.word(0x184C), 0u);
      EXPECT_EQ(b.seen(hit_damage_arg), 13.75f);
    }
  });
}

TEST(CaptureEnemyLockstep, DamageInsideIsTheNearestSingle) {
  // The damage is a signed integer. 16777217 is 2^24 + 1, halfway between two singles, and goes to
  // the even neighbour 16777216; 0x7FFFFFFF rounds up to 2^31.
  const std::pair<u32, f32> cases[] = {
      {u32(-5), -5.0f}, {16777217, 16777216.0f}, {0, 0.0f}, {0x7FFFFFFF, 2147483648.0f}, {0x80000000, -2147483648.0f}};
  in_both_modes([&] {
    for (const auto& [d, expected] : cases) {
      EnemyBench b;
      b.check(fmt::format("damage {:#x}", d), ftCo_800C7C60, {kGObj, d});
      EXPECT_EQ(b.seen(damage_arg), expected);
    }
  });
}

}  // namespace
}  // namespace korv::game::capture_bench::enemy_test
