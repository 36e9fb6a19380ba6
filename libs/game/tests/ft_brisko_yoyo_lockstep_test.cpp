// Brisko's yo-yo in lockstep against guest code written from its steps, in
// both floating-point modes: hitbox 0 moved only once the hit position is
// set, the charge's damage (fused roundings, the unsigned truncation), the
// spin while charging, the re-hit timer's saturating start, the charge's
// start and release, the position from the skeleton with and without the
// slope turn and its blend (the pool's full weight read each time), the
// charge test, the item made with its hooks, the per-frame timeline (the
// commands, the two events and their sounds, the end frame), and the frame
// callbacks of the up and down charge attacks whose blocks follow their
// calls (the inline charge test with the pool's constants, the re-hit
// countdown, the charge limit, the release's blend).
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "game/testing/port_fixture.h"
#include "rt/call.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_ft_brisko_yoyo_lockstep();
// A second guest image, which only TimelineWithOneCallForBothEventSounds loads; the other tests
// run on the first one.
const korv::testing::GuestCode& guest_code_ft_brisko_yoyo_one_sound_lockstep();

namespace korv::game::ft_brisko_yoyo_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kGObj;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::slot;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kUpdateHitPos = 0x80114EB8, kCheckRehit = 0x80114F0C, kApplyDamage = 0x80114F70;
constexpr u32 kEnvColl = 0x80114FF8, kSetUnkPos = 0x80115114, kSetHitPos = 0x801151EC, kBlend = 0x801152D0;
constexpr u32 kNoObstruct = 0x80115404, kApplyVorsh = 0x8011556C, kChargeDamage = 0x80115680;
constexpr u32 kThink = 0x80115784, kSetRate = 0x8011599C, kCreate = 0x80115A08, kStartRehit = 0x80115C74;
constexpr u32 kHi4Anim = 0x80115C9C, kHi4ChargeAnim = 0x80115F88, kHi4ChargeEnter = 0x80116178;
constexpr u32 kHi4ReleaseAnim = 0x8011620C, kHi4ReleasePhys = 0x801162E0, kHi4ReleaseEnter = 0x80116494;
constexpr u32 kLw4Anim = 0x80116638, kLw4ChargeAnim = 0x80116798, kLw4ChargeEnter = 0x801168C4;
constexpr u32 kLw4ReleaseAnim = 0x80116958, kLw4ReleasePhys = 0x801169EC, kLw4ReleaseEnter = 0x80116AE8;

// Separate blocks of guest memory. The yo-yo's four are linked into a pointer chain by the Yoyo
// constructor, and kJoints has room for 64 joints of 0x100 bytes, 0x4000 in all, well before kOut.
constexpr u32 kYoyo = 0x80A50000, kYoyoItem = 0x80A51000, kYoyoKind = 0x80A52000, kYoyoAttrs = 0x80A53000;
constexpr u32 kShake = 0x80A54000, kParts = 0x80A40000, kJoints = 0x80A60000, kOut = 0x80A70000;
constexpr u32 kPool = 0x804D96C0;  // K0, K1, -, c1, c2, c3

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Logs the call with the integer registers of `Mask` (bit n: r3 + n; the
// ones pointing into the caller's frame left out), the first `Floats` float
// registers and the point r`Vec` addresses; then r3 = answer slot `R3`.
template <u32 Target, u32 Mask, u32 Floats, u32 Vec = 0, int R3 = -1>
void stand_in(rt::Cpu& c) {
  // The shared logger is handed the target, the float count and the vector register; the integer
  // registers are filled in below, because they are picked by mask and not by count.
  const u32 at = testing::log_guest_registers(c, kLog, Target, 0, Floats, Vec);
  // Each register keeps its own word of the entry: Mask 5 writes r3 at +4 and r5 at +12 and leaves
  // +8 alone.
  for (u32 i = 0; i < 6; ++i)
    if (Mask >> i & 1) rt::write32(c, at + 4 + 4 * i, c.regs.gpr[3 + i]);
  if constexpr (R3 >= 0) c.regs.gpr[3] = slot(c, R3);
}

// A part's world position, different for every joint.
void joint_position(rt::Cpu& c) {
  stand_in<0x8000B1CC, 3, 0>(c);
  // Recovers the part number from the joint's address, which works only for pointers from the
  // table the constructor fills (kJoints + 0x100 * part). Part 4 gives p = 4 and the point (3.3,
  // -0.9, -6.5).
  const f32 p = f32((c.regs.gpr[3] - kJoints) / 0x100);
  // Each axis has its own slope and offset, so a swapped axis shows as well as a wrong joint.
  const f32 v[3] = {0.75f * p + 0.3f, 1.1f - 0.5f * p, 0.125f * p - 7.0f};
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(v[i]));
}
// D op= P with the two points logged.
template <u32 Target, bool Add>
void vector_op(rt::Cpu& c) {
  // Both points are logged before the loop, since r3 is operand and destination at once and would
  // otherwise show the result. The second entry is marked by the target's low bit, which is free
  // because PowerPC instructions are word aligned.
  stand_in<Target, 0, 0, 3>(c);
  stand_in<Target | 1, 0, 0, 4>(c);
  for (u32 i = 0; i < 3; ++i) {
    const f32 d = from_bits(rt::read32(c, c.regs.gpr[3] + 4 * i));
    const f32 p = from_bits(rt::read32(c, c.regs.gpr[4] + 4 * i));
    rt::write32(c, c.regs.gpr[3] + 4 * i, bits(Add ? d + p : d - p));
  }
}
// Turns D by the angle (x += angle, y -= angle is enough for the test).
void vector_rotate(rt::Cpu& c) {
  // Only r4 is logged as a register; r3 is logged through the vector it addresses, before the turn
  // changes it.
  stand_in<0x8000DB00, 2, 1, 3>(c);
  // The register holds a double, so the angle is narrowed to f32 before it is added to
  // single-precision components. The z component stays as it is.
  const f32 a = f32(c.regs.fpr[1].ps0);
  const u32 d = c.regs.gpr[3];
  rt::write32(c, d, bits(from_bits(rt::read32(c, d)) + a));
  rt::write32(c, d + 4, bits(from_bits(rt::read32(c, d + 4)) - a));
}
// The sweep: both points logged; answers slot 1, then slot 2.
void env_coll(rt::Cpu& c) {
  // Each sweep leaves two entries: the first with r3, f1 and the point at r4, the second, with the
  // low bit set, for the point at r5.
  stand_in<kEnvColl, 1, 1, 4>(c);
  stand_in<kEnvColl | 1, 0, 0, 5>(c);
  // Slot 19 counts the calls, so no test may use it as an answer. The count lives in guest memory
  // and not in a C++ variable, which makes it part of the memory the run works on.
  const u32 n = slot(c, 19);
  rt::write32(c, fighter_kind_lockstep::kAnswers + 4 * 19, n + 1);
  // An even count picks slot 1 and an odd one slot 2, so a third call would get slot 1 again.
  c.regs.gpr[3] = slot(c, 1 + (n & 1));
}
// The yo-yo made (slot 4) by the timeline's call.
void create_item(rt::Cpu& c) {
  stand_in<kCreate, 1, 0>(c);
  // Slot 4 may hold 0, which lets a test go on after a creation that left the fighter without a
  // yo-yo.
  rt::write32(c, kFighter + 0x222C, slot(c, 4));
}
// The yo-yo position the up release's physics asks for (slots 30 to 32).
void unk_pos(rt::Cpu& c) {
  stand_in<kSetUnkPos, 1, 0>(c);
  // Fills the vector the caller passed in r4, so the caller goes on with exactly the bits the test
  // put in the three slots.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, slot(c, 30 + i));
}

// The bench the lockstep tests share. Its defaults form a complete fighter in state 342 with no
// yo-yo in hand; a test changes only what its case is about, and calls with_yoyo when the fighter
// should hold one.
struct Yoyo : fighter_kind_lockstep::KindBench {
  explicit Yoyo(const korv::testing::GuestCode& code = guest_code_ft_brisko_yoyo_lockstep())
      : KindBench(code, {"vantor/ft/kinds/ftBrisko/ftbriskoattackhi4", "vantor/ft/kinds/ftBrisko/ftbriskoattacklw4"}) {
    // The template arguments decide what of each call gets into the log: the register mask, the
    // number of floats, the register that addresses a point, and the slot answered in r3.
    port(0x80008434, stand_in<0x80008434, 1, 0>, none);
    port(0x80008440, stand_in<0x80008440, 1, 0>, none);
    port(0x8000B1CC, joint_position, none);
    port(0x8000D46C, vector_op<0x8000D46C, true>, none);
    port(0x8000D4C4, vector_op<0x8000D4C4, false>, none);
    port(0x8000DB00, vector_rotate, none);
    port(0x80022C30, stand_in<0x80022C30, 0, 2>, none);
    // Answers slot 3, which the swing test fills from its remaining column.
    port(0x8006F238, stand_in<0x8006F238, 1, 0, 0, 3>, r3);
    port(0x8007ABD0, stand_in<0x8007ABD0, 7, 0>, none);
    port(0x8007B8A8, stand_in<0x8007B8A8, 3, 0, 4>, none);
    port(0x8007EBAC, stand_in<0x8007EBAC, 7, 0>, none);
    port(0x80084F3C, stand_in<0x80084F3C, 1, 0>, none);
    port(0x80088510, stand_in<0x80088510, 15, 0>, none);
    port(0x8008A2BC, stand_in<0x8008A2BC, 1, 0>, none);
    port(0x800BFFD0, stand_in<0x800BFFD0, 7, 0>, none);
    port(0x802BE5D8, stand_in<0x802BE5D8, 1, 1>, none);
    port(0x802BE958, stand_in<0x802BE958, 1, 0>, none);
    // Answers slot 5, the item pointer; the item test sets it to 0 for a creation that fails.
    port(0x802BE9D8, stand_in<0x802BE9D8, 5, 1, 4, 5>, r3);
    port(0x802BFE5C, stand_in<0x802BFE5C, 1, 0, 4>, none);
    port(0x802BFEC4, stand_in<0x802BFEC4, 1, 0>, none);
    port(0x802C0010, stand_in<0x802C0010, 1, 0, 4>, none);
    // Takes a float in f1 and answers slot 7. The integer is not computed here, so a test has to
    // supply the converted value itself.
    port(0x803228C0, stand_in<0x803228C0, 0, 1, 0, 7>, r3);
    // Their steps hand on vectors in "a local", at no place of the frame
    // they fix.
    for (const u32 fn : {kApplyVorsh, kChargeDamage, kSetUnkPos, kSetHitPos, kBlend, kThink})
      bench.leave_stack_arguments_open(fn);
    constant(-0x5000, 0.0f);
    constant(-0x4FFC, 1.0f);
    constant(-0x4FF8, from_bits(0x3B7FFBCE));
    constant(-0x4FF4, 60.0f);
    constant(-0x4FF0, from_bits(0x3DCCCCCD));
    constant(-0x4FEC, 14.0f);
    constant(-0x4FE8, from_bits(0x3E4CCCCD));
    constant(-0x4FE4, 0.5f);
    constant(-0x4FE0, -1.0f);
    constant(-0x4FDC, 1.5f);
    // Equal to 2^52 + 2^31, the bias of the usual PowerPC sequence that turns a signed word into a
    // double. It is passed as a double while the constants above are floats.
    constant(-0x4FD8, 4503601774854144.0);
    pool(0.0f, 1.0f, 0.5f, -1.0f, 1.5f);
    // The chain runs yo-yo, +0x2C item, +0xC4 kind, +4 attributes. It is laid down even when the
    // fighter holds no yo-yo, so with_yoyo and create_item need to write one word of the fighter
    // and nothing else.
    put_word(kYoyo + 0x2C, kYoyoItem);
    put_word(kYoyoItem + 0xC4, kYoyoKind);
    put_word(kYoyoKind + 4, kYoyoAttrs);
    put_word(kFighter + 0x5E8, kParts);
    // Table entries are 16 bytes long with the joint pointer in the first word. The spacing of
    // 0x100 is what joint_position divides by, so the two must change together.
    for (u32 part = 0; part < 64; ++part) put_word(kParts + 16 * part, kJoints + 0x100 * part);
    put_word(0x804D6528, kShake);
    put_word(kShake + 4, 0x123456AB);
    // Fills three vectors with nine different values, such as (1.5, 2.5, 3.5) for the first, so a
    // read of the wrong vector or component shows.
    for (u32 i = 0; i < 3; ++i) {
      put(0x803B7598 + 4 * i, 1.5f + f32(i));
      put(0x803B75A4 + 4 * i, -2.25f * f32(i + 1));
      put(0x803B75B0 + 4 * i, 0.375f + 3.0f * f32(i));
    }
    yoyo_attr(0x18, 0.61f);
    yoyo_attr(0x1C, 0.13f);
    yoyo_attr(0x20, 0.87f);
    yoyo_attr(0x24, 17.3f);
    yoyo_attr(0x30, -4.1f);
    attr(0xAC, 30.0f);
    attr(0xB0, 384.0f);
    attr(0xB4, 12.7f);
    field(0x2C, -1.0f);
    field(0x38, 1.3f);
    field(0x89C, 7.77f);
    field(0xB0, 10.1f);
    field(0xB4, -3.3f);
    field(0xB8, 0.7f);
    field(0x798, 9.9f);
    field(0x7A0, 2.2f);
    field(0x844, 0.31f);
    field(0x848, 0.95f);
    word(0x10, 342);
    answer(6, bits(0.3217f));
  }
  // The arguments do not follow the order in memory: k1 comes last, so that it can default to 1.0,
  // but lands in the second word. The third word, at kPool + 8, is not written.
  void pool(f32 k0, f32 c1, f32 c2, f32 c3, f32 k1 = 1.0f) {
    put(kPool, k0);
    put(kPool + 4, 1.0f);
    put(kPool + 0xC, c1);
    put(kPool + 0x10, c2);
    put(kPool + 0x14, c3);
    if (k1 != 1.0f) put(kPool + 4, k1);
  }
  // Float attributes of the yo-yo, reached through the chain above; the frame numbers of its
  // events are integers and go through yoyo_word.
  void yoyo_attr(u32 offset, f32 v) { put(kYoyoAttrs + offset, v); }
  void yoyo_word(u32 offset, u32 v) { put_word(kYoyoAttrs + offset, v); }
  void with_yoyo() { word(0x222C, kYoyo); }
  void hit_pos(f32 x, f32 y, f32 z) {
    field(0x2230, x);
    field(0x2234, y);
    field(0x2238, z);
  }
};

TEST(BriskoYoyoLockstep, HitboxFollowsTheHitPositionOnceSet) {
  struct Case {
    const char* what;
    u32 state;
    f32 x, y, z;
  };
  // Negative zero compares equal to zero, the denormal 1e-40f does not, and NaN is unequal to
  // everything, so these rows tell a float comparison from a test of the bits. The row with only z
  // set keeps x and y at zero.
  const Case cases[] = {
      {"inactive", 0, 1.0f, 2.0f, 3.0f},         {"zero x and y", 1, 0.0f, 0.0f, 5.0f},
      {"negative zeros", 1, -0.0f, 0.0f, -1.0f}, {"x set", 1, 0.5f, 0.0f, 0.0f},
      {"y set", 2, 0.0f, -0.5f, 0.0f},           {"NaN x", 1, kNaN, 0.0f, 0.0f},
      {"NaN y", 0x80000000, 0.0f, kNaN, 0.0f},   {"denormal y", 1, 0.0f, 1e-40f, 0.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Yoyo b;
    b.word(0x914, k.state);
    b.hit_pos(k.x, k.y, k.z);
    b.check("update", kUpdateHitPos);
  });
}

TEST(BriskoYoyoLockstep, ChargeDamageScalesAnActiveHitbox) {
  struct Case {
    const char* what;
    f32 x, frames, multiplier, damage;
    u32 state, truncated;
  };
  const Case cases[] = {
      {"no charge", 0.0f, 30.0f, 384.0f, 13.0f, 1, 5},
      {"negative zero", -0.0f, 30.0f, 384.0f, 13.0f, 1, 5},
      {"full charge", 30.0f, 30.0f, 256.0f, 13.0f, 1, 12},
      {"part charge", 11.0f, 30.0f, 384.0f, 13.7f, 1, 16},
      {"over charge", 45.0f, 30.0f, 300.0f, 9.0f, 1, 13},
      {"inactive", 30.0f, 30.0f, 384.0f, 13.0f, 0, 7},
      {"state 2", 30.0f, 30.0f, 384.0f, 13.0f, 2, 7},
      {"NaN charge", kNaN, 30.0f, 384.0f, 13.0f, 1, 0},
      {"zero frames", 3.0f, 0.0f, 384.0f, 13.0f, 1, 0xFFFFFFFF},
      {"negative", 5.0f, 30.0f, -512.0f, 13.0f, 1, 0},
      {"signalling multiplier", 5.0f, 30.0f, from_bits(0x7F800123), 13.0f, 1, 0},
      {"infinite damage", 5.0f, 30.0f, 384.0f, kInf, 1, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Yoyo b;
    b.attr(0xAC, k.frames);
    b.attr(0xB0, k.multiplier);
    b.word(0x914, k.state);
    // The hitbox starts at 0x914 with its state word, and its damage is the float 0xC bytes in.
    b.field(0x914 + 0xC, k.damage);
    b.answer(7, k.truncated);
    // This function takes the charge as its float argument in f1, while the release below reads it
    // from the fighter's field 0x2118.
    b.cpu().regs.fpr[1] = {k.x, k.x};
    b.check("apply", kApplyDamage);
    for (const bool yoyo : {false, true}) {
      // A new bench for each run, so the damage left by an earlier check is not scaled a second
      // time.
      Yoyo r;
      if (yoyo) r.with_yoyo();
      r.attr(0xAC, k.frames);
      r.attr(0xB0, k.multiplier);
      r.word(0x914, k.state);
      r.field(0x914 + 0xC, k.damage);
      r.field(0x2118, k.x);
      r.answer(7, k.truncated);
      r.check(yoyo ? "release with a yo-yo" : "release without", kChargeDamage);
    }
  });
}

TEST(BriskoYoyoLockstep, SpinFollowsTheChargeAndTheTimerStarts) {
  struct Case {
    const char* what;
    u32 frame;
    f32 frames, interval;
  };
  // Each row feeds two functions: frame and frames go to the spin, interval to the timer. 16777217
  // is 2^24 + 1, which no f32 can hold, so it rounds to 16777216. 2147483520 is the largest float
  // below 2^31 and -2147483904 the first one under -2^31, which puts them just inside and just
  // outside the signed range.
  const Case cases[] = {
      {"start", 0, 30.0f, 12.7f},
      {"part", 7, 30.0f, -3.9f},
      {"full", 30, 30.0f, 0.999f},
      {"beyond", 45, 30.0f, 3e9f},
      {"negative frame", 0xFFFFFFFD, 30.0f, -3e9f},
      {"big frame", 0x7FFFFFFF, 7.0f, kNaN},
      {"rounded frame", 16777217, 3.0f, -0.5f},
      {"zero limit", 5, 0.0f, 2147483520.0f},
      {"zero by zero", 0, -0.0f, -2147483904.0f},
      {"NaN limit", 5, kNaN, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const bool yoyo : {false, true}) {
      Yoyo b;
      if (yoyo) b.with_yoyo();
      b.word(0x2340, k.frame);
      b.attr(0xAC, k.frames);
      b.attr(0xB4, k.interval);
      // A start value that no row would produce as a default, so both a write to this field and a
      // missing one can be seen.
      b.field(0x223C, 99.0f);
      b.check(yoyo ? "spin" : "spin without a yo-yo", kSetRate);
      b.check("timer", kStartRehit);
    }
  });
}

TEST(BriskoYoyoLockstep, ChargeStartHoldsTheYoyoOut) {
  struct Case {
    const char* what;
    f32 facing, x, y, held;
  };
  // The NaN row gives facing and x different payloads (0x11 and 0x22), so the bits of a result
  // tell which operand a NaN came from.
  const Case cases[] = {
      {"right", 1.0f, 17.3f, -4.1f, 7.77f},
      {"left", -1.0f, 1.1f, 0.3f, -0.0f},
      {"NaN facing", from_bits(0x7FC00011), from_bits(0x7FC00022), 2.0f, kNaN},
      {"infinite", kInf, 0.0f, 1.0f, 3.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const bool yoyo : {false, true}) {
      Yoyo b;
      if (yoyo) b.with_yoyo();
      b.field(0x2C, k.facing);
      b.yoyo_attr(0x24, k.x);
      b.yoyo_attr(0x30, k.y);
      b.field(0x89C, k.held);
      // The frame counter and the word at 0x212C start nonzero, so a step that clears either of
      // them leaves a trace.
      b.word(0x2340, 0x55);
      b.put_word(kFighter + 0x212C, 0xFFFFFFFF);
      b.check(yoyo ? "with a yo-yo" : "without", kApplyVorsh);
    }
  });
}

TEST(BriskoYoyoLockstep, PositionFromTheSkeletonTurnedByTheSlope) {
  struct Case {
    const char* what;
    u32 slope;
    f32 angle, t, k1;
  };
  // A slope of 0x80000000 has only the top bit set and still counts as nonzero, which catches a
  // test of the low bits alone. The row with k1 at 0.75 catches a full weight built in as 1.0.
  const Case cases[] = {
      {"no slope turn", 0, 0.3217f, 0.37f, 1.0f},  {"slope turn", 1, 0.3217f, 0.0f, 1.0f},
      {"high bit", 0x80000000, -0.7f, 1.0f, 1.0f}, {"level", 1, 0.0f, 0.5f, 1.0f},
      {"NaN angle", 1, kNaN, 0.25f, 1.0f},         {"other full weight", 0, 0.1f, 0.37f, 0.75f},
      {"NaN weight", 1, 0.1f, kNaN, 1.0f},         {"weight beyond one", 0, 0.1f, 1.7f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Yoyo b;
    b.word(0x234C, k.slope);
    b.answer(6, bits(k.angle));
    b.pool(0.0f, 0.5f, -1.0f, 1.5f, k.k1);
    b.hit_pos(2.5f, -1.25f, 0.1f);
    // This run goes straight to expect_clean_check to pass kOut as a second argument, so the log's
    // first word is cleared by hand.
    b.put_word(fighter_kind_lockstep::kLog, 0);
    testing::expect_clean_check(b.bench, b.counts, "into a vector", kSetUnkPos, {kGObj, kOut});
    b.check("as the hit position", kSetHitPos);
    // The check before this one stores a new hit position. The old one is put back, since the
    // blend starts from it.
    b.hit_pos(2.5f, -1.25f, 0.1f);
    // The blend weight is the float argument; both halves of the register get it.
    b.cpu().regs.fpr[1] = {k.t, k.t};
    b.check("blended", kBlend);
  });
}

TEST(BriskoYoyoLockstep, PositionIntoTheCallersVector) {
  for (const u32 slope : {0u, 1u}) {
    Yoyo b;
    b.word(0x234C, slope);
    b.put_word(fighter_kind_lockstep::kLog, 0);
    testing::expect_clean_check(b.bench, b.counts, fmt::format("slope {}", slope), kSetUnkPos, {kGObj, kOut});
  }
}

TEST(BriskoYoyoLockstep, ChargeTestNeedsAClearPathAndAFloor) {
  struct Case {
    const char* what;
    u32 first, second;
    f32 scale;
  };
  // The columns first and second answer the two sweeps in order. 0x7FFF sets every bit below
  // 0x8000 and still means no floor, while 0x18000 has 0x8000 and one bit above it.
  const Case cases[] = {
      {"clear with a floor", 0, 0x8000, 1.3f}, {"floor only", 0, 0x18000, 0.9f},
      {"no floor", 0, 0x7FFF, 1.3f},           {"path hits a floor", 0x8000, 0x8000, 1.3f},
      {"path hits a wall", 0x1, 0x8000, 1.3f}, {"negative scale", 0, 0xFFFFFFFF, -2.0f},
      {"NaN scale", 0, 0x8000, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Yoyo b;
    // Replaces the sweep, which has its own guest code, so that slots 1 and 2 decide what it hits.
    b.port(kEnvColl, env_coll, r3);
    b.answer(1, k.first);
    b.answer(2, k.second);
    b.field(0x38, k.scale);
    b.hit_pos(3.25f, -0.5f, 1.75f);
    b.check("charge test", kNoObstruct);
  });
}

TEST(BriskoYoyoLockstep, ItemMadeAtPart42WithItsHooks) {
  for (const u32 made : {0u, kYoyo}) {
    for (const u32 hooks : {0u, 0x80001234u}) {
      Yoyo b;
      b.port(0x802BE9D8, stand_in<0x802BE9D8, 5, 1, 4, 5>, r3);
      b.answer(5, made);
      b.word(0x10, 345);
      // The two hook fields are filled in turn: when one holds an address the other is 0. The
      // third, at 0x21D4, is nonzero in both runs.
      b.word(0x21E4, hooks);
      b.word(0x21DC, hooks ? 0 : 0x80005678u);
      b.word(0x21D4, 0x11111111);
      b.check(fmt::format("made {:X} hooks {:X}", made, hooks), kCreate);
    }
  }
}

struct TimelineCase {
  u32 state, frame, command0, command1, e1, e2;
};

TEST(BriskoYoyoLockstep, TimelineCommandsEventsAndTheEnd) {
  // States 342 to 344 are the up attack and 345 to 347 the down one; 341 and 348 lie just outside.
  // 0x80000156 is 342 with the top bit set, which must not pass for 342. Rows whose e1 equals e2
  // put both events on one frame, and 0xFFFFFFFF is frame -1.
  const TimelineCase cases[] = {
      {342, 1, 0, 1, 5, 8},    {342, 2, 1, 0, 5, 8},          {343, 3, 0, 1, 5, 8},           {344, 5, 0, 2, 5, 8},
      {342, 8, 0, 3, 5, 8},    {342, 49, 0, 0, 49, 8},        {342, 50, 1, 1, 50, 8},         {345, 49, 0, 2, 5, 49},
      {346, 60, 0, 0, 60, 60}, {347, 7, 0, 1, 7, 7},          {341, 6, 0, 0x80000001, 6, 9},  {348, 9, 0, 2, 6, 9},
      {342, 2, 0, 1, 2, 2},    {342, 0xFFFFFFFF, 1, 1, 5, 8}, {0x80000156, 40, 0, 0, 40, 41},
  };
  struct Mode {
    const char* what;
  };
  // A single placeholder row: the helper needs a list to run in both modes, and the real rows are
  // looped inside the lambda.
  const Mode modes[] = {{"timeline"}};
  both_fp_modes::for_cases_in_both_fp_modes(modes, [&](const Mode&) {
    for (const TimelineCase& k : cases) {
      for (const u32 made : {0u, kYoyo}) {
        const std::string what = fmt::format("state {} frame {} commands {} {} events {} {} made {:X}", k.state,
                                             k.frame, k.command0, k.command1, k.e1, k.e2, made);
        Yoyo b;
        b.port(kCreate, create_item, none);
        b.answer(4, made);
        b.with_yoyo();
        b.word(0x10, k.state);
        b.word(0x2340, k.frame);
        b.word(0x2200, k.command0);
        b.word(0x2204, k.command1);
        b.word(0x234C, 7);
        b.field(0x223C, 4.5f);
        const bool up = k.state >= 342 && k.state <= 344;
        // The up states read their event frames from 0x40 and 0x44, the others from 0x48 and 0x4C.
        // The pair that should not be read gets frames no row reaches, so reading it loses the
        // events.
        b.yoyo_word(up ? 0x40 : 0x48, k.e1);
        b.yoyo_word(up ? 0x44 : 0x4C, k.e2);
        b.yoyo_word(up ? 0x48 : 0x40, 0x7FFFFFF0);
        b.yoyo_word(up ? 0x4C : 0x44, 0x7FFFFFF1);
        // On frame 2 the fighter starts without a yo-yo, so it has one later in the call only if
        // create_item runs and slot 4 is not 0.
        if (k.frame == 2) b.word(0x222C, 0);
        b.check(what, kThink);
      }
    }
    Yoyo other;
    other.with_yoyo();
    // None of these matches the usual 0.0 and 1.0 of the first two words, so a port with those
    // built in would differ.
    other.pool(0.25f, 0.5f, -1.0f, 1.5f, 0.625f);
    for (const u32 command : {1u, 2u}) {
      other.word(0x2340, 4);
      other.word(0x2204, command);
      other.check(fmt::format("pool constants read, command {}", command), kThink);
    }
  });
}

TEST(BriskoYoyoLockstep, TimelineWithOneCallForBothEventSounds) {
  struct Mode {
    const char* what;
  };
  const Mode modes[] = {{"one sound call"}};
  both_fp_modes::for_cases_in_both_fp_modes(modes, [&](const Mode&) {
    for (const u32 state : {342u, 344u, 345u, 347u}) {
      for (const u32 command : {0u, 2u}) {
        Yoyo b(guest_code_ft_brisko_yoyo_one_sound_lockstep());
        b.port(kCreate, create_item, none);
        b.with_yoyo();
        b.word(0x10, state);
        b.word(0x2340, 6);
        b.word(0x2204, command);
        // 0x40 is the first event for up states and 0x48 for down states. Both hold frame 6, the
        // current one, so the event falls due in all four states.
        b.yoyo_word(0x40, 6);
        b.yoyo_word(0x48, 6);
        b.check(fmt::format("state {} command {}", state, command), kThink);
      }
    }
  });
}

// The stand-ins of the callees the frame callbacks share.
void stand_in_callees(Yoyo& b) {
  b.port(kThink, stand_in<kThink, 1, 0, 0, 0>, r3);
  b.port(kEnvColl, env_coll, r3);
  b.port(kCheckRehit, stand_in<kCheckRehit, 1, 0>, none);
  b.port(kNoObstruct, stand_in<kNoObstruct, 1, 0, 0, 8>, r3);
  b.port(kSetRate, stand_in<kSetRate, 1, 0>, none);
  b.port(kSetUnkPos, unk_pos, none);
  b.port(kSetHitPos, stand_in<kSetHitPos, 1, 0>, none);
  b.port(kBlend, stand_in<kBlend, 1, 1>, none);
  b.port(kHi4ChargeEnter, stand_in<kHi4ChargeEnter, 1, 0>, none);
  b.port(kHi4ReleaseEnter, stand_in<kHi4ReleaseEnter, 1, 0>, none);
  b.port(kLw4ChargeEnter, stand_in<kLw4ChargeEnter, 1, 0>, none);
  b.port(kLw4ReleaseEnter, stand_in<kLw4ReleaseEnter, 1, 0>, none);
}

TEST(BriskoYoyoLockstep, SwingFramesOfBothMoves) {
  struct Case {
    const char* what;
    u32 frame, released, removed, first, second, remaining, command0, timer;
  };
  // The labels count one past the stored frame: "frame 14" starts from 13 and "frame 12" from 11,
  // so the charging rows, which store 12, are about frame 13. Flags of 0x80000000 check that any
  // nonzero value counts, not just 1.
  const Case cases[] = {
      {"charges", 12, 0, 0, 0, 0x8000, 0, 0, 0},
      {"charges, still running", 12, 0, 0, 0, 0x18000, 1, 0, 1},
      {"released", 12, 1, 0, 0, 0x8000, 0, 0, 2},
      {"released high bit", 12, 0x80000000, 0, 0, 0x8000, 1, 0, 0},
      {"path blocked", 12, 0, 0, 0x2000, 0x8000, 0, 0, 0},
      {"no floor", 12, 0, 0, 0, 0x6041, 0, 0, 0},
      {"frame 14", 13, 0, 0, 0, 0x8000, 0, 0, 1},
      {"frame 12", 11, 0, 0, 0, 0x8000, 0, 1, 1},
      {"removed", 12, 0, 1, 0, 0x8000, 0, 0, 1},
      {"removed high bit", 1, 0, 0x80000000, 0, 0x8000, 0, 0, 1},
      {"timer runs", 5, 0, 0, 0, 0x8000, 1, 0, 3},
      {"timer held", 5, 0, 0, 0, 0x8000, 1, 0x80, 1},
      {"timer negative", 5, 0, 0, 0, 0x8000, 1, 0, 0x80000000},
      {"end", 30, 0, 0, 0, 0x8000, 0, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 fn : {kHi4Anim, kHi4ReleaseAnim, kLw4Anim, kLw4ReleaseAnim}) {
      Yoyo b;
      stand_in_callees(b);
      b.answer(0, k.removed);
      b.answer(1, k.first);
      b.answer(2, k.second);
      b.answer(3, k.remaining);
      // Gives the called charge test an answer that agrees with the floor bit the sweep reports:
      // 0x18000 gives 1 and 0x6041 gives 0. It looks at second alone.
      b.answer(8, k.second & 0x8000 ? 1 : 0);
      b.word(0x2340, k.frame);
      b.word(0x2348, k.released);
      b.word(0x2200, k.command0);
      b.word(0x2344, k.timer);
      b.hit_pos(3.25f, -0.5f, 1.75f);
      b.check(fmt::format("{:08X}", fn), fn);
    }
  });
}

TEST(BriskoYoyoLockstep, UpSwingChargeTestReadsThePoolConstants) {
  struct Case {
    const char* what;
    f32 c0, c1, c2, c3, scale, low, high;
  };
  // In the rounding row, floats near 1e7 are one apart, so a sum with 0.3 loses it, and the scale
  // 1.0000001f is the next float after 1. A different order or fusing of the operations can then
  // change the last bit.
  const Case cases[] = {
      {"usual", 0.0f, 0.5f, -1.0f, 1.5f, 1.3f, 9.9f, 2.2f},
      {"other constants", 0.25f, 0.75f, -2.0f, 1.25f, 0.8f, 1.1f, 3.3f},
      {"rounding", -0.0f, 0.3f, -0.7f, 0.1f, 1.0000001f, 1e7f, 0.3f},
      {"NaN heights", 0.0f, 0.5f, -1.0f, 1.5f, 1.0f, kNaN, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Yoyo b;
    stand_in_callees(b);
    b.pool(k.c0, k.c1, k.c2, k.c3);
    b.field(0x38, k.scale);
    b.field(0x798, k.low);
    b.field(0x7A0, k.high);
    b.answer(2, 0x8000);
    b.word(0x2340, 12);
    b.hit_pos(-3.25f, 0.5f, 1.75f);
    b.check("up swing", kHi4Anim);
  });
}

TEST(BriskoYoyoLockstep, ChargeFramesOfBothMoves) {
  struct Case {
    const char* what;
    u32 frame;
    f32 limit;
    u32 timer;
  };
  // Read these rows one frame on: 29 steps to 30 and meets the limit of 30. With 13.5, frame 12
  // steps to 13 and stays under, while 13 steps to 14 and passes. 0xFFFFFFF0 is -16, already above
  // its limit of -20.
  const Case cases[] = {
      {"counting", 3, 30.0f, 2},       {"at the limit", 29, 30.0f, 1},
      {"beyond", 40, 30.0f, 0},        {"zero limit", 0, 0.0f, 1},
      {"negative limit", 0, -5.0f, 0}, {"fraction", 12, 13.5f, 5},
      {"fraction up", 13, 13.5f, 5},   {"negative frame", 0xFFFFFFF0, -20.0f, 1},
      {"infinite", 5, kInf, 0},        {"minus infinity", 5, -kInf, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const bool yoyo : {false, true}) {
      for (const u32 fn : {kHi4ChargeAnim, kLw4ChargeAnim}) {
        Yoyo b;
        stand_in_callees(b);
        if (yoyo) b.with_yoyo();
        b.word(0x2340, k.frame);
        b.attr(0xAC, k.limit);
        b.word(0x2344, k.timer);
        b.check(fmt::format("{:08X} yo-yo {}", fn, yoyo), fn);
      }
    }
  });
}

// An ordered comparison with NaN is false, so "below the limit" and "not at or above it" part ways
// here. The table of the other charge test has no NaN limit, and only the down callback is run
// with one.
TEST(BriskoYoyoLockstep, ChargeLimitNaNNeverReleasesTheDownCharge) {
  Yoyo b;
  stand_in_callees(b);
  b.word(0x2340, 5);
  b.attr(0xAC, kNaN);
  b.check("NaN limit", kLw4ChargeAnim);
}

TEST(BriskoYoyoLockstep, ReleasePhysicsBlendsBackToThePath) {
  struct Case {
    const char* what;
    u32 frame;
    f32 x, y, z;
  };
  // The release is at frame 14. The up blend is half done at 19 and ends after 23, a tenth per
  // frame; the down blend's last frame is 18. The last row's y is a signalling NaN, given by its
  // bits.
  const Case cases[] = {
      {"before the release", 10, 1.5f, -2.5f, 3.5f},
      {"release frame", 14, 1.5f, -2.5f, 3.5f},
      {"one", 15, 1.1f, 2.2f, -3.3f},
      {"half of the down blend", 17, 0.3f, 0.7f, 0.9f},
      {"half of the up blend", 19, 1.1f, 2.2f, -3.3f},
      {"last down blend", 18, 1.1f, 2.2f, -3.3f},
      {"last up blend", 23, 1e-3f, -7.7f, 100.1f},
      {"up path", 24, 1.1f, 2.2f, -3.3f},
      {"far", 400, 1.1f, 2.2f, -3.3f},
      {"negative frame", 0x80000000, 1.1f, 2.2f, -3.3f},
      {"NaN position", 20, kNaN, from_bits(0x7F812345), kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 fn : {kHi4ReleasePhys, kLw4ReleasePhys}) {
      Yoyo b;
      stand_in_callees(b);
      b.word(0x2340, k.frame);
      // Slots 30 to 32 become the yo-yo position through unk_pos. The hit position set below them
      // is the other end of the blend.
      b.answer(30, bits(k.x));
      b.answer(31, bits(k.y));
      b.answer(32, bits(k.z));
      b.hit_pos(-1.75f, 0.625f, 8.5f);
      b.check(fmt::format("{:08X}", fn), fn);
    }
  });
}

}  // namespace
}  // namespace korv::game::ft_brisko_yoyo_lockstep_test

namespace korv::game::ft_brisko_yoyo_lockstep_test {
namespace {

// A callee that leaves by a jump into the middle of a block-dispatched
// function, where no block of it starts, stops the run with a text that
// names the function and the address.
TEST(BriskoYoyoBlocks, AJumpToAnAddressThatStartsNoBlockStops) {
  struct Case {
    u32 function, callee;
    const char* name;
  };
  // Each row pairs a function with a callee it reaches; that callee makes the jump. kThink is the
  // function in one row and the callee in four others.
  const Case cases[] = {{kThink, 0x80088510, "ftBk_AttackHi4_YoyoThink_IsRemove"},
                        {kCreate, 0x802BE9D8, "ftBk_AttackHi4_YoyoCreateItem"},
                        {kSetUnkPos, 0x8000B1CC, "ftBk_AttackHi4_YoyoSetUnkPos"},
                        {kSetHitPos, 0x8000B1CC, "ftBk_AttackHi4_YoyoSetHitPos"},
                        {kBlend, 0x8000B1CC, "ftBk_AttackHi4_YoyoSetHitPosUnk"},
                        {kHi4Anim, kThink, "ftBk_AttackHi4_Anim"},
                        {kHi4ReleaseAnim, kThink, "ftBk_AttackHi4Release_Anim"},
                        {kLw4Anim, kThink, "ftBk_AttackLw4_Anim"},
                        {kLw4ReleaseAnim, kThink, "ftBk_AttackLw4Release_Anim"}};
  for (const Case& k : cases) {
    testing::PortFixture f;
    const korv::testing::GuestCode& code = guest_code_ft_brisko_yoyo_lockstep();
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
    f.register_unit("vantor/ft/kinds/ftBrisko/ftbriskoattackhi4");
    f.register_unit("vantor/ft/kinds/ftBrisko/ftbriskoattacklw4");
    // Two instructions past the entry, an address inside the function where none of its blocks
    // starts.
    const u32 mid = k.function + 8;
    for (const u32 other : {0x8000B1CCu, 0x8000D46Cu, 0x8000D4C4u, 0x8000DB00u, 0x80022C30u, 0x80088510u, 0x802BE9D8u,
                            0x802BE5D8u, 0x8008A2BCu})
      f.stub(other);
    // Must come after the loop of plain stubs, because some rows use a callee from that list and
    // the later stub has to be the one that stays.
    f.stub(k.callee, [mid](rt::Cpu& c) { rt::set_pending_jump(c, mid); });
    // Only the pointers and fields needed to bring each function as far as its callee; the run
    // stops there, so nothing beyond it has to be set up.
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x2340, 5);
    f.set_u32(kFighter + 0x2204, 2);
    f.set_u32(kFighter + 0x10, 342);
    f.set_u32(kFighter + 0x222C, kYoyo);
    f.set_u32(kYoyo + 0x2C, kYoyoItem);
    f.set_u32(kYoyoItem + 0xC4, kYoyoKind);
    f.set_u32(kYoyoKind + 4, kYoyoAttrs);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kOut;
    SCOPED_TRACE(fmt::format("{:08X}", k.function));
    const std::string text = korv::testing::fatal_text_of([&] { f.call(k.function); });
    // The text gives the address as an offset from the function, so mid = function + 8 must appear
    // as the name followed by +0x8.
    EXPECT_NE(text.find(fmt::format("{}+0x8", k.name)), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace korv::game::ft_brisko_yoyo_lockstep_test
