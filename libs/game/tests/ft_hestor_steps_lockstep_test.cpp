// Hestor's floating-point and flag steps in lockstep against guest code
// written from their steps, in both floating-point modes: the rebuild's
// scale test and product, the stopped hit's push back and sign, the down
// aerial's set-back and timer, the air up special's entry and physics
// products, the return target's sum, the strong-throw test's conversions
// and comparisons, the launch angle with its clamp and mirror, the aim's
// differences and angle, and the draw's charge clamp. The stand-ins log
// what they are handed in guest memory and clobber the float registers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Defined outside this file. The Bench constructor loads the code it returns, and the addresses
// passed to check are entry points into it.
const korv::testing::GuestCode& guest_code_ft_hestor_steps();

namespace korv::game::ft_hestor_steps_lockstep_test {
namespace ft_hestor_steps_lockstep {
namespace {

namespace si = testing::item_stand_ins;
using both_fp_modes::for_cases_in_both_fp_modes;

// Guest entry points passed as the fn of Bench::check. Functions that a single test uses are
// mostly written as literals at the call.
constexpr u32 kReload = 0x800EB250, kStoppedHit = 0x800EB334, kOnHit = 0x800EB484, kOnAnim = 0x800EB528;
constexpr u32 kAirEnter = 0x800EBB80, kAirPhys = 0x800EBCB4, kPhys = 0x800EBD30, kReturnTarget = 0x800EBEEC;
constexpr u32 kOn21EC = 0x800EBF2C, kAngle = 0x800EC0C4, kAim = 0x800ED480, kStartIasa = 0x800EDD88;

// Guest addresses for the hand-made objects, spaced so that the constructor's fills cannot run
// into each other: a table fill covers 0xE0 bytes, while the closest bases, kKindData and kMaster,
// are 0x1000 apart. A new block has to keep clear of these ranges, and of the 0x80A34000 block
// that the bomb test adds.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kOtherAttrs = 0x80A38000;
constexpr u32 kKindData = 0x80A32000, kMaster = 0x80A33000, kCommon = 0x80A40000, kParts = 0x80A50000;
constexpr u32 kVec = 0x80A60000, kArrow = 0x80A70000, kZero = 0x803B7520;
constexpr u32 kSda2 = 0x804DF9E0;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();
constexpr f32 kDenormal = 1e-40f;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Builds a quiet NaN whose low bits identify it: payload_nan(5) is 0x7FC00005. With two NaN
// operands carrying different payloads, the result's bits show which one was passed on. Keep low
// under 0x400000, or it spills into the fixed bits.
f32 payload_nan(u32 low) { return std::bit_cast<f32>(0x7FC00000u | low); }

// The nocked arrow's placement reads both points.
void aim_stand_in(rt::Cpu& c) {
  // The template logs the vector behind one register, so the call is logged twice, once for the
  // point at r4 and once for the point at r5. The clobber comes last so that the log is taken from
  // the registers as the caller left them.
  si::logged<0x802A8398, 3, 0, 4>(c);
  si::logged<0x802A8398, 3, 0, 5>(c);
  si::clobber_floats(c);
}
// Answer slots; a non-zero word at kScribble makes the state change move
// the attribute pointer, for a function that reads it before the change.
constexpr u32 kHeavy = 0, kHoldKind = 4, kGround = 8, kItemKind = 12, kBombMade = 16, kBowMade = 20;
constexpr u32 kBoomerangMade = 24, kHeld = 28, kArrowMade = 32, kFramesLeft = 36;
// A byte offset from si::kAnswers like the slots above, placed beyond the last of them (36) so
// that no answer overlaps it.
constexpr u32 kScribble = 0x40;

void nothing_logged_change(rt::Cpu& c) {
  si::logged<0x800693AC, 4, 3>(c);
  // The swap happens inside the call, after the log. A function that fetched the attribute pointer
  // beforehand still reads kAttrs; one that fetches it afterwards reads kOtherAttrs, whose filler
  // is negative where kAttrs is positive. Moving such a load across the call therefore changes the
  // values it gets.
  if (rt::read32(c, si::kAnswers + kScribble)) rt::write32(c, kFighter + 0x2D4, kOtherAttrs);
  si::clobber_floats(c);
}
void push_back(rt::Cpu& c) {
  si::logged<0x80092ED8, 1, 1>(c);
  // The result depends on both arguments, so a wrong one shows in the return value as well as in
  // the log. The sum is formed in double and narrowed once: f1 = 2.0 and r3 = 11 give 14.0. The
  // i32 cast makes r3 signed, so 0x80000001 adds -2147483647.
  c.regs.fpr[1].ps0 = f32(c.regs.fpr[1].ps0 * 1.5 + f64(i32(c.regs.gpr[3])));
}
void bone(rt::Cpu& c) {
  si::logged<0x8007500C, 2, 0>(c);
  // Returns a part number that differs from the one asked for, so a caller that skips the lookup
  // and uses its own number lands on another entry of kParts. Asking for 2 gives 3.
  c.regs.gpr[3] = c.regs.gpr[4] + 1;
}
// The joint's world position from its address.
void joint_position(rt::Cpu& c) {
  si::logged<0x8000B1CC, 3, 0>(c);
  // Both registers are copied before anything is written. x comes from the low 16 bits of the
  // joint address and y from bits 8 to 15, so different joints give different points: 0x80A80137
  // gives x = 311 / 7, about 44.43, and y = 1.3 - 40 = -38.7. z is the same for all joints.
  const u32 j = c.regs.gpr[3], v = c.regs.gpr[5];
  si::put_single(c, v, f32(j & 0xFFFF) / 7.0f);
  si::put_single(c, v + 4, f32((j >> 8) & 0xFF) * 1.3f - 40.0f);
  si::put_single(c, v + 8, 0.5f);
  si::clobber_floats(c);
}
// Vec names the register of a vector the callee reads, logged with it.
template <u32 Target, u32 Ints, u32 Floats, u32 Vec = 0>
void logged_clobbering(rt::Cpu& c) {
  si::logged<Target, Ints, Floats, Vec>(c);
  si::clobber_floats(c);
}
// The arrow's launch lets go of the hand's item, as an item leaving it does.
void launch(rt::Cpu& c) {
  si::logged<0x802A850C, 3, 3, 4>(c);
  si::logged<0x802A850C, 3, 3, 5>(c);
  // Code that reads the held item again after the launch finds zero, while a copy taken before the
  // call still has the old pointer. The order of that read against the call is thus visible.
  rt::write32(c, kFighter + 0x1974, 0);
  si::clobber_floats(c);
}
template <u32 Target, u32 Ints, u32 Floats, u32 Slot, u32 Vec = 0>
void answering_clobbering(rt::Cpu& c) {
  logged_clobbering<Target, Ints, Floats, Vec>(c);
  c.regs.gpr[3] = rt::read32(c, si::kAnswers + Slot);
}

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  Bench() {
    bench.load(guest_code_ft_hestor_steps());
    for (const char* unit : {"vantor/ft/kinds/ftHestor/fthestor", "vantor/ft/kinds/ftHestor/fthestorattackair",
                             "vantor/ft/kinds/ftHestor/fthestorspecialhi", "vantor/ft/kinds/ftHestor/fthestorspecials",
                             "vantor/ft/kinds/ftHestor/fthestorspecialn", "vantor/ft/kinds/ftHestor/fthestorspeciallw"})
      bench.register_unit(unit);
    constexpr auto r3 = rt::return_kind::r3, none = rt::return_kind::none, f1 = rt::return_kind::f1;
    bench.register_port(0x800693AC, nothing_logged_change, none);
    bench.register_port(0x80092ED8, push_back, f1);
    bench.register_port(0x8007500C, bone, r3);
    bench.register_port(0x8000B1CC, joint_position, none);
    bench.register_port(0x80022C30, si::atan2f_stand_in, f1);
    bench.register_port(0x80326240, si::cosf_stand_in, f1);
    bench.register_port(0x803263D4, si::sinf_stand_in, f1);
    bench.register_port(0x80088148, logged_clobbering<0x80088148, 4, 0>, none);
    bench.register_port(0x8007AFF8, logged_clobbering<0x8007AFF8, 1, 0>, none);
    bench.register_port(0x8007B064, logged_clobbering<0x8007B064, 2, 0>, none);
    bench.register_port(0x8007ABD0, logged_clobbering<0x8007ABD0, 3, 0>, none);
    bench.register_port(0x8008D010, logged_clobbering<0x8008D010, 1, 0>, none);
    bench.register_port(0x8006EBA4, logged_clobbering<0x8006EBA4, 1, 0>, none);
    bench.register_port(0x8007D494, logged_clobbering<0x8007D494, 1, 2>, none);
    bench.register_port(0x8007D344, logged_clobbering<0x8007D344, 1, 3>, none);
    bench.register_port(0x80084F3C, logged_clobbering<0x80084F3C, 1, 0>, none);
    bench.register_port(0x802A8398, aim_stand_in, none);
    bench.register_port(0x80074A4C, logged_clobbering<0x80074A4C, 3, 0>, none);
    bench.register_port(0x8026B2B4, si::answering<0x8026B2B4, 1, kHeavy>, r3);
    bench.register_port(0x8026B320, si::answering<0x8026B320, 1, kHoldKind>, r3);
    bench.register_port(0x80070FB4, logged_clobbering<0x80070FB4, 3, 0>, none);
    bench.register_port(0x80070CC4, logged_clobbering<0x80070CC4, 2, 0>, none);
    bench.register_port(0x80070C48, logged_clobbering<0x80070C48, 2, 0>, none);
    bench.register_port(0x800704F0, logged_clobbering<0x800704F0, 2, 1>, none);
    bench.register_port(0x802A850C, launch, none);
    bench.register_port(0x80094818, logged_clobbering<0x80094818, 2, 0>, none);
    // This port and the next share the kGround slot, so a case sets one answer whichever of the
    // two the function calls. 0x8005FDDC and 0x8029DD58 share kBombMade in the same way.
    bench.register_port(0x80082708, si::answering<0x80082708, 1, kGround>, r3);
    bench.register_port(0x80081D0C, si::answering<0x80081D0C, 1, kGround>, r3);
    bench.register_port(0x8007D5D4, logged_clobbering<0x8007D5D4, 1, 0>, none);
    bench.register_port(0x8007D7FC, logged_clobbering<0x8007D7FC, 1, 0>, none);
    bench.register_port(0x8005FDDC, answering_clobbering<0x8005FDDC, 4, 0, kBombMade>, r3);
    bench.register_port(0x8026B300, si::answering<0x8026B300, 1, kItemKind>, r3);
    bench.register_port(0x800957F4, logged_clobbering<0x800957F4, 2, 0>, none);
    bench.register_port(0x8029DD58, answering_clobbering<0x8029DD58, 4, 1, kBombMade, 4>, r3);
    bench.register_port(0x8006F190, logged_clobbering<0x8006F190, 1, 1>, none);
    bench.register_port(0x802AF1A4, answering_clobbering<0x802AF1A4, 4, 1, kBowMade, 4>, r3);
    bench.register_port(0x800CC730, logged_clobbering<0x800CC730, 1, 0>, none);
    bench.register_port(0x80096900, logged_clobbering<0x80096900, 4, 2>, none);
    bench.register_port(0x802A013C, answering_clobbering<0x802A013C, 4, 1, kBoomerangMade, 4>, r3);
    bench.register_port(0x8029FDBC, answering_clobbering<0x8029FDBC, 1, 0, kHeld>, r3);
    bench.register_port(0x802A0534, logged_clobbering<0x802A0534, 2, 1, 4>, none);
    bench.register_port(0x802A83E0, answering_clobbering<0x802A83E0, 4, 1, kArrowMade, 4>, r3);
    bench.register_port(0x8008A2BC, logged_clobbering<0x8008A2BC, 1, 0>, none);
    bench.register_port(0x8006F238, answering_clobbering<0x8006F238, 1, 0, kFramesLeft>, r3);
    rt::Cpu& c = cpu();
    // The guest code reaches its float constants at negative offsets from r2, so r2 and the values
    // below belong together: the first of them lies at 0x804DF9E0 - 0x7000 = 0x804D89E0.
    c.regs.gpr[2] = kSda2;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF8, -1.0f);
    rt::write64(c, kSda2 - 0x6FF0, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kSda2 - 0x6FE8, std::bit_cast<u64>(-3.141592653589793));
    rt::write64(c, kSda2 - 0x6FE0, std::bit_cast<u64>(6.283185307179586));
    // As doubles these two words are 2^52 + 2^31 and 2^52, the usual PowerPC constants for turning
    // integers into floats. For a signed value the sign bit is flipped, the word is placed under
    // 0x43300000, and the first constant is subtracted: -3 becomes 0x7FFFFFFD, and 2^52 +
    // 0x7FFFFFFD - (2^52 + 2^31) is -3. The second serves unsigned values.
    rt::write64(c, kSda2 - 0x6FD8, 0x4330000080000000ull);
    rt::write64(c, kSda2 - 0x6FD0, 0x4330000000000000ull);
    set(kSda2 - 0x6FC8, 3.0f);
    set(0x804D9340, 0.375f);
    set(0x804D9344, -2.75f);
    set(0x804D9348, 1.25f);
    rt::write32(c, 0x804D6554, kCommon);
    // The object and the fighter point at each other, and the fighter leads on to its kind data,
    // attributes and parts. The master table is one step further, behind kKindData + 4.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x10C, kKindData);
    rt::write32(c, kKindData + 4, kMaster);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    // Gives each word of the three tables its own float, so that a read from a wrong offset or a
    // wrong table brings a different number. kMaster starts at 1.0, kAttrs at 2.0 and kOtherAttrs
    // at -8.0, and the bits rise by 0x4000 per word. Tests overwrite the words they care about
    // afterwards.
    for (u32 i = 0; i < 0xE0; i += 4) {
      rt::write32(c, kMaster + i, 0x3F800000u + (i << 12));
      rt::write32(c, kAttrs + i, 0x40000000u + (i << 12));
      rt::write32(c, kOtherAttrs + i, 0xC1000000u + (i << 12));
    }
    for (u32 i = 0; i < 64; ++i) rt::write32(c, kParts + 16 * i, 0x80A80000 + 0x137 * i);
    // Despite the name, the nine floats run from -1.0 to 1.0 in steps of 0.25. A function that
    // really copies them can thus be told from one that simply stores zeros.
    for (u32 i = 0; i < 9; ++i) set(kZero + 4 * i, 0.25f * f32(i) - 1.0f);
    set(kFighter + 0x2C, 1.0f);
    // The two halves of each register start out different, for instance 1.5 and -1.0 in f1, so a
    // half that is left stale does not pass for one that was written.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  // Writes to kAttrs itself and does not follow the pointer at kFighter + 0x2D4, so the
  // kOtherAttrs filler stays as the constructor left it.
  void attr(u32 off, f32 v) { set(kAttrs + off, v); }
  void answer(u32 slot, u32 v) { rt::write32(cpu(), si::kAnswers + slot, v); }
  void check(const char* what, u32 fn, std::initializer_list<u32> args = {kGObj}) {
    testing::expect_clean_check(bench, counts, what, fn, args);
  }
};

TEST(HestorStepsLockstep, RebuildScalesTheReturnHeight) {
  struct Case {
    const char* what;
    f32 scale, height;
  };
  // The scale is compared with exactly 1, which is why the table has 1.0 next to 1.0000001f, the
  // next float above it. In the overflow row 3e38 * 10 is beyond the largest single, and the rows
  // with NaN payloads show which operand a product keeps.
  const Case cases[] = {
      {"one", 1.0f, 10.0f},
      {"rounding", 1.2f, 10.1f},
      {"NaN scale", payload_nan(5), 3.0f},
      {"both NaN", payload_nan(5), payload_nan(9)},
      {"negative zero", -0.0f, 4.0f},
      {"overflow", 3e38f, 10.0f},
      {"denormal", kDenormal, 0.5f},
      {"just off one", 1.0000001f, 7.0f},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench b;
    b.field(0x38, c.scale);
    b.set(kMaster + 0x28, c.height);
    b.check(c.what, kReload);
  });
}

TEST(HestorStepsLockstep, StoppedHitPushesBackAgainstTheHit) {
  struct Case {
    const char* what;
    f32 direction, factor, scale;
    u32 damage;
  };
  const Case cases[] = {
      {"negative", -1.0f, 0.75f, 2.4f, 11},
      {"positive", 1.0f, 0.3f, 1.1f, 0x80000001},
      {"zero", 0.0f, 0.3f, 1.1f, 7},
      {"negative zero", -0.0f, 0.3f, 1.1f, 7},
      {"NaN direction", kNaN, 0.3f, 1.1f, 7},
      {"NaN scale", -1.0f, 0.3f, payload_nan(3), 7},
      {"infinite factor", 2.0f, kInf, 1.5f, 0},
      {"denormal", 2.0f, kDenormal, kDenormal, 0},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench b;
    b.field(0x19AC, c.direction);
    b.set(kMaster + 0xD8, c.factor);
    // The same offset in the attribute table gets a conspicuous value, so that taking the factor
    // from kAttrs instead of kMaster changes the push.
    b.attr(0xD8, 99.0f);
    b.set(kCommon + 0x294, c.scale);
    rt::write32(b.cpu(), kFighter + 0x19A4, c.damage);
    b.check(c.what, kStoppedHit);
  });
}

TEST(HestorStepsLockstep, DownAerialHitSetsBackPastTheFrame) {
  struct Case {
    const char* what;
    f32 frame, end, delay;
  };
  // The first three rows lie around end - delay = 36 - 6 = 30, with frames of 31, 30 and 4, so the
  // comparison is tried above, at and below its limit. A NaN on either side makes an ordered
  // comparison false, which tells a test from its negated opposite.
  const Case cases[] = {
      {"past", 31.0f, 36.0f, 6.0f},     {"at", 30.0f, 36.0f, 6.0f},     {"before", 4.0f, 36.0f, 6.0f},
      {"NaN frame", kNaN, 36.0f, 6.0f}, {"NaN end", 31.0f, kNaN, 6.0f}, {"rounding", 29.9f, 36.1f, 6.2f},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench b;
    b.field(0x894, c.frame);
    b.attr(0x54, c.end);
    b.attr(0x50, c.delay);
    // A mix of set and clear bits, so that changing one flag can be told from rewriting the whole
    // byte.
    rt::write8(b.cpu(), kFighter + 0x221A, 0xDB);
    b.check(c.what, kOnHit);
  });
}

TEST(HestorStepsLockstep, DownAerialTimerRunsDownByTheRate) {
  struct Case {
    const char* what;
    f32 timer, rate, frame, end;
  };
  const Case cases[] = {
      {"not armed", 0.0f, 1.0f, 10.0f, 36.0f},
      {"counting", 3.0f, 1.0f, 10.0f, 36.0f},
      {"runs out", 1.0f, 1.0f, 10.0f, 36.0f},
      {"runs past", 0.25f, 0.5f, 10.0f, 36.0f},
      {"at the end", 1.0f, 1.0f, 36.0f, 36.0f},
      {"negative", -2.0f, 1.0f, 10.0f, 36.0f},
      {"NaN rate", 1.0f, kNaN, 10.0f, 36.0f},
      {"NaN timer", kNaN, 1.0f, 10.0f, 36.0f},
      {"NaN end", 1.0f, 1.0f, 10.0f, kNaN},
      {"rounding", 0.3f, 0.1f, 10.0f, 36.0f},
      {"negative zero left", 0.5f, 0.5f, 10.0f, 36.0f},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench b;
    b.field(0x2340, c.timer);
    b.field(0x89C, c.rate);
    b.field(0x894, c.frame);
    b.attr(0x54, c.end);
    // These three attributes are integers, so the float filler is replaced. The top bit in the
    // first and all ones in the last would expose a value that is narrowed or converted on its way
    // to a callee.
    rt::write32(b.cpu(), kAttrs + 0x58, 0x80000007);
    rt::write32(b.cpu(), kAttrs + 0x5C, 0x91);
    rt::write32(b.cpu(), kAttrs + 0x60, 0xFFFFFFFF);
    b.check(c.what, kOnAnim);
  });
}

TEST(HestorStepsLockstep, AirSpinEntryAndPhysics) {
  struct Case {
    const char* what;
    f32 vx, factor, a, b;
    u32 jumps, airborne;
  };
  const Case cases[] = {
      {"plain", 2.0f, 0.75f, 0.1f, 0.7f, 0x123456F3, 1},         {"zero", 0.0f, 0.75f, 0.3f, 0.9f, 2, 0},
      {"negative zero", -0.0f, 1.1f, 1.1f, 1.3f, 0xFFFFFF80, 2}, {"NaN", kNaN, 0.3f, kNaN, 0.7f, 1, 1},
      {"denormal", kDenormal, 0.5f, kDenormal, 0.5f, 0x100, 1},  {"overflow", 3e38f, 3e38f, 3e38f, 2.0f, 5, 1},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    // The three functions share one table, and the fields for all of them are set each time. Each
    // gets its own Bench because the scribble may move the attribute pointer: after it, offset
    // 0x34 reads -8.203125 from kOtherAttrs instead of c.factor.
    for (const u32 fn : {kAirEnter, kAirPhys, kPhys}) {
      Bench b;
      b.answer(kScribble, 1);
      b.field(0x80, c.vx);
      b.field(0x84, -9.0f);
      b.attr(0x34, c.factor);
      b.attr(0x40, 2.125f);
      // The words are chosen so that the whole word and its low byte disagree: 0x100 is 256 as a
      // word but 0 as a byte, and 0xFFFFFF80 is -128 or 128 depending on how its byte is extended.
      rt::write32(b.cpu(), kFighter + 0x168, c.jumps);
      rt::write32(b.cpu(), kFighter + 0xE0, c.airborne);
      b.field(0x16C, c.a);
      b.field(0x170, 2.9f);
      b.field(0x174, c.b);
      b.field(0x17C, 1.1f);
      b.attr(0x44, c.b);
      b.attr(0x38, c.a);
      b.attr(0x3C, 1.3f);
      b.check(c.what, fn);
    }
  });
}

TEST(HestorStepsLockstep, ReturnTargetRaisesTheCopy) {
  struct Case {
    const char* what;
    f32 y, height;
  };
  const Case cases[] = {{"plain", -2.25f, 0.1f},
                        {"NaN", payload_nan(1), payload_nan(2)},
                        {"cancel", 3.0f, -3.0f},
                        {"denormal", kDenormal, -kDenormal * 0.5f}};
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench b;
    // x and z get values of their own, so the copy into kVec can be followed in each component
    // while only y takes part in the sum.
    b.field(0xB0, 1.5f);
    b.field(0xB4, c.y);
    b.field(0xB8, 9.0f);
    b.attr(0x28, c.height);
    b.check(c.what, kReturnTarget, {kGObj, kVec});
  });
}

TEST(HestorStepsLockstep, StrongThrowTestConvertsAndCompares) {
  struct Case {
    const char* what;
    f32 stick, threshold;
    u32 frames;
    f32 extra;
    u8 count;
  };
  // The limit is frames + extra, 3.5 in the first row. A count of 0xC8 is 200 unsigned but -56
  // signed, on opposite sides of 100.5; 0x80 does the same around -99.5. 0x01000001 is 2^24 + 1,
  // which a single cannot hold, so it shows where the conversion rounds. 0x80000000 is -2^31 only
  // if the frames are taken as signed.
  const Case cases[] = {
      {"strong", 0.8f, 0.75f, 3, 0.5f, 2},
      {"count at the limit", -0.8f, 0.75f, 3, 0.0f, 3},
      {"threshold equal", 0.75f, 0.75f, 3, 0.5f, 0},
      {"short", -0.7f, 0.75f, 3, 0.5f, 0},
      {"high count", 0.9f, 0.75f, 100, 0.5f, 0xC8},
      {"negative limit", 0.9f, 0.75f, u32(-100), 0.5f, 0x80},
      {"NaN stick", kNaN, 0.75f, 3, 0.5f, 0},
      {"NaN extra", 0.9f, 0.75f, 3, kNaN, 0},
      {"large limit rounds", 0.9f, 0.75f, 0x01000001, 1.0f, 0xFF},
      {"most negative", 0.9f, 0.75f, 0x80000000, 0.0f, 0},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench b;
    b.field(0x620, c.stick);
    b.set(kCommon + 0x3C, c.threshold);
    rt::write32(b.cpu(), kCommon + 0x40, c.frames);
    b.set(kCommon + 0x44, c.extra);
    rt::write8(b.cpu(), kFighter + 0x673, c.count);
    rt::write8(b.cpu(), kFighter + 0x2072, 0x71);
    // The result word starts with a pattern that is neither 0 nor 1, so a path that fails to store
    // is not mistaken for one that stores an answer.
    rt::write32(b.cpu(), kFighter + 0x2230, 0xA5A5A5A5);
    b.check(c.what, kOn21EC);
  });
}

TEST(HestorStepsLockstep, LaunchAngleClampsAndMirrors) {
  struct Case {
    const char* what;
    f32 x, y, facing, speed, threshold;
  };
  // The 0.5 threshold is met from above and below and hit exactly with both signs. A facing of
  // -0.5 is neither 1 nor -1, which separates a test of the sign from a test for equality.
  const Case cases[] = {
      {"up right", 0.8f, 0.6f, 1.0f, 3.5f, 0.5f},
      {"up left", -0.8f, 0.6f, -1.0f, 3.5f, 0.5f},
      {"down left", -0.4f, -0.9f, -1.0f, 2.25f, 0.5f},
      {"down right", 0.3f, -0.9f, 1.0f, 2.25f, 0.5f},
      {"small aim left", 0.9f, 0.6f, -1.0f, 2.0f, 0.5f},
      {"threshold equal", 0.1f, 0.5f, 1.0f, 2.0f, 0.5f},
      {"threshold equal down", 0.1f, -0.5f, -1.0f, 2.0f, 0.5f},
      {"level left", -1.0f, 0.0f, -1.0f, 2.0f, 0.5f},
      {"NaN stick", kNaN, 0.9f, 1.0f, 2.0f, 0.5f},
      {"NaN speed", 0.5f, 0.9f, -1.0f, kNaN, 0.5f},
      {"facing other", 0.5f, 0.9f, -0.5f, 2.0f, 0.5f},
      {"straight up", 0.0f, 1.0f, -1.0f, 2.0f, 0.5f},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    // The limit is attribute 0x18 times 0x1C. The true angle of the stick (0.8, 0.6) is about 0.64
    // rad, over the first limit and under the second, and 8 is beyond pi, so no true arctangent
    // can reach it.
    for (const f32 factor : {0.25f, 4.0f}) {  // a limit of 0.5 rad, then 8 rad
      Bench b;
      b.field(0x620, c.x);
      b.field(0x624, c.y);
      b.field(0x2C, c.facing);
      b.attr(0x14, c.threshold);
      b.attr(0x18, 2.0f);
      b.attr(0x1C, factor);
      // The speed arrives in f1 as an argument. Both halves are set, as a single-precision load
      // would leave them, replacing the constructor's unequal pair.
      b.cpu().regs.fpr[1] = {f64(c.speed), f64(c.speed)};
      b.check(c.what, kAngle, {kGObj, kVec});
    }
  });
}

TEST(HestorStepsLockstep, AimMeasuresBothHands) {
  struct Case {
    const char* what;
    u32 arrow, first_joint;
  };
  const Case cases[] = {
      {"nocked", kArrow, 0x80A8F000}, {"no arrow", 0, 0x80A80137}, {"same point", kArrow, 0x80A80000}};
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench b;
    rt::write32(b.cpu(), kFighter + 0x223C, c.arrow);
    // Replaces entry 0 of the parts table, and the other joints keep the constructor's addresses.
    // Since joint_position derives its point from the address, this moves one joint against the
    // rest.
    rt::write32(b.cpu(), kParts, c.first_joint);
    b.check(c.what, kAim);
  });
}

TEST(HestorStepsLockstep, DrawInterruptCountsAndClamps) {
  struct Case {
    const char* what;
    f32 running, charge, full;
    u32 buttons;
  };
  // The charge grows by one: 19.75 passes the full value of 20, and 19 reaches it exactly.
  // 0xFFFFFDFF is all bits but 0x200, so a test of a wrong button bit is caught. At 16777216,
  // which is 2^24, adding 1 rounds back to the same single, while a sum kept in double would grow.
  const Case cases[] = {
      {"not running", 0.0f, 3.0f, 20.0f, 0},    {"negative zero", -0.0f, 3.0f, 20.0f, 0},
      {"held", 1.0f, 3.0f, 20.0f, 0x200},       {"released", 1.0f, 3.0f, 20.0f, 0xFFFFFDFF},
      {"clamped", 1.0f, 19.75f, 20.0f, 0x200},  {"equal", 1.0f, 19.0f, 20.0f, 0x200},
      {"NaN charge", 1.0f, kNaN, 20.0f, 0x200}, {"NaN full", 1.0f, 3.0f, kNaN, 0},
      {"NaN running", kNaN, 3.0f, 20.0f, 0},    {"large", 1.0f, 16777216.0f, 3e38f, 0x200},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench b;
    b.field(0x2340, c.running);
    b.field(0x2344, c.charge);
    b.attr(0x0, c.full);
    rt::write32(b.cpu(), kFighter + 0x65C, c.buttons);
    b.check(c.what, kStartIasa);
  });
}

TEST(HestorStepsLockstep, ResetAndKnockbackCallTheirCalleeFromEachSite) {
  Bench b;
  // Each of the seven words holds a value made from its own offset, so it can be seen which ones
  // the reset clears and which it leaves.
  for (u32 off = 0x222C; off <= 0x2244; off += 4) rt::write32(b.cpu(), kFighter + off, 0x80C00000 + off);
  b.check("reset", 0x800EAD84);
  // The helper works on a table of cases, so one row with only a label is enough to run the two
  // call sites in both modes.
  const struct { const char* what; } modes[] = {{"knockback"}};
  for_cases_in_both_fp_modes(modes, [](const auto& m) {
    Bench k;
    k.check(m.what, 0x800EB2AC);
    k.check(m.what, 0x800EB2F0);
  });
}

TEST(HestorStepsLockstep, ItemHooksByHeavinessHoldKindAndFlag) {
  for (const u32 heavy : {0u, 1u, 2u}) {
    for (const u32 hold : {1u, 2u, 3u, 4u, 5u}) {
      // 0x100 is non-zero with a low byte of zero, which tells a test of the whole word from one
      // of a byte. Likewise a heavy answer of 2 separates "not zero" from "equal to 1".
      for (const u32 flag : {0u, 0x100u}) {
        Bench b;
        b.answer(kHeavy, heavy);
        b.answer(kHoldKind, hold);
        rt::write32(b.cpu(), kFighter + 0x1974, 0x80C10000);
        b.check("pick-up", 0x800EAFA4, {kGObj, flag});
        b.check("pick-up", 0x800EB11C, {kGObj, flag});
      }
    }
  }
  for (const u32 flag : {0u, 1u, 0x80000000u}) {
    Bench b;
    b.check("drop", 0x800EB1FC, {kGObj, flag});
  }
}

TEST(HestorStepsLockstep, ReleaseLaunchesThenSwitches) {
  struct Case {
    const char* what;
    u32 request, arrow, ground;
  };
  const Case cases[] = {
      {"launch, leaves or lands", 1, kArrow, 0},
      {"launch, stays", 1, kArrow, 1},
      {"launch, answer 2", 1, kArrow, 2},
      {"request 2", 2, kArrow, 0},
      {"no arrow", 1, 0, 1},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    // Both release functions take the same cases. The answer for kGround serves whichever of the
    // two ground checks the function makes.
    for (const u32 fn : {0x800EE1A8u, 0x800EE3F0u}) {
      Bench b;
      rt::write32(b.cpu(), kFighter + 0x2204, c.request);
      rt::write32(b.cpu(), kFighter + 0x223C, c.arrow);
      rt::write32(b.cpu(), kFighter + 0x2240, 0x80C20000);
      rt::write32(b.cpu(), kFighter + 0x1974, 0x80C10000);
      b.field(0x2344, 9.5f);
      b.attr(0x0, 20.0f);
      b.field(0x894, 21.0f);
      b.answer(kGround, c.ground);
      b.check(c.what, fn);
    }
  });
}

TEST(HestorStepsLockstep, BombEntriesByTheHeldItemAndTheSpawn) {
  for (const u32 fn : {0x800EB65Cu, 0x800EB6DCu}) {
    for (const u32 held : {0u, 0x80C10000u}) {
      // 58 is tried with its neighbours on both sides, and 0x8000003A is 58 with the top bit set,
      // so a comparison that drops the upper bits would wrongly match.
      for (const u32 kind : {57u, 58u, 59u, 0x8000003Au}) {
        Bench b;
        rt::write32(b.cpu(), kFighter + 0x1974, held);
        rt::write32(b.cpu(), kFighter + 0x2210, 0xFFFFFFFF);
        b.answer(kItemKind, kind);
        b.check("bomb entry", fn);
      }
    }
  }
  // The top bit is tried together with others, alone, and as the one bit missing. The byte after
  // it holds 0x5A, so an access wider than one byte does not go unnoticed.
  for (const u8 flags : {u8(0xC1), u8(0x80), u8(0x7F)}) {
    for (const u32 made : {0u, 0x80C40000u}) {
      Bench b;
      rt::write8(b.cpu(), kFighter + 0x2210, flags);
      rt::write8(b.cpu(), kFighter + 0x2211, 0x5A);
      rt::write32(b.cpu(), kKindData + 8, 0x80A34000);
      // With its top bit set, this byte reads as 195 when zero-extended and as -61 when
      // sign-extended.
      rt::write8(b.cpu(), 0x80A34000 + 16, 0xC3);
      rt::write32(b.cpu(), kAttrs + 0x48, 0x3A);
      rt::write32(b.cpu(), kFighter + 0x1974, 0x80C10000);
      b.field(0x2C, -1.0f);
      b.answer(kBombMade, made);
      b.check("bomb spawn", 0x800EB7C8);
    }
  }
}

TEST(HestorStepsLockstep, SpinEffectByKindSituationAndBit) {
  for (const u32 kind : {6u, 20u}) {
    for (const u32 airborne : {0u, 1u, 2u}) {
      for (const u8 flags : {u8(0x00), u8(0x7F), u8(0x80)}) {
        Bench b;
        rt::write32(b.cpu(), kFighter + 0x4, kind);
        rt::write32(b.cpu(), kFighter + 0xE0, airborne);
        rt::write8(b.cpu(), kFighter + 0x2219, flags);
        // The fighter's callback word holds the very function being checked, so it starts non-zero
        // and a function that clears its own callback makes a visible change.
        rt::write32(b.cpu(), kFighter + 0x21BC, 0x800EBA4C);
        b.cpu().regs.cr = 0xFFFFFFFF;
        b.check("spin effect", 0x800EBA4C);
      }
    }
  }
}

TEST(HestorStepsLockstep, AirNeutralEntrySpawnsTheBowOrFalls) {
  struct Case {
    const char* what;
    u32 bow_before, made, arrow, boomerang;
    f32 lag;
  };
  // A lag of -0.0 compares equal to zero and NaN does not, so these rows pin the lag test at both
  // edges. A made value of 0 stands for a spawn that failed.
  const Case cases[] = {
      {"spawned", 0, 0x80C50000, 0, 0, 7.0f},
      {"none made, lag", 0, 0, kArrow, 0, 7.0f},
      {"none made, no lag", 0, 0, 0, 0, 0.0f},
      {"bow still out, negative zero lag", 0x80C60000, 0x80C50000, kArrow, 0, -0.0f},
      {"boomerang out, NaN lag", 0x80C60000, 0, kArrow, 0x80C70000, kNaN},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench b;
    rt::write32(b.cpu(), kFighter + 0x2240, c.bow_before);
    rt::write32(b.cpu(), kFighter + 0x223C, c.arrow);
    rt::write32(b.cpu(), kFighter + 0x2234, c.boomerang);
    b.attr(0x8, c.lag);
    b.attr(0x4, 0.625f);
    b.field(0x2C, -1.0f);
    b.answer(kBowMade, c.made);
    b.check(c.what, 0x800ECF78);
  });
}

TEST(HestorStepsLockstep, ThrowCallbackSpawnsAndLaunches) {
  struct Case {
    const char* what;
    u8 flags;
    u32 made, request, held, strong;
  };
  const Case cases[] = {
      {"spawn and launch, strong", 0x85, 0x80C80000, 1, 1, 0x80000000},
      {"spawn and launch, normal", 0xFF, 0x80C80000, 0x100, 0x80000000, 0},
      {"none made", 0x80, 0, 1, 1, 0},
      {"launch, not held", 0x00, 0x80C80000, 1, 0, 1},
      {"nothing", 0x7F, 0x80C80000, 0, 1, 1},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench b;
    rt::write8(b.cpu(), kFighter + 0x2210, c.flags);
    rt::write8(b.cpu(), kFighter + 0x2211, 0xEE);
    rt::write32(b.cpu(), kFighter + 0x2200, c.request);
    rt::write32(b.cpu(), kFighter + 0x2204, 0x77);
    rt::write32(b.cpu(), kFighter + 0x2230, c.strong);
    // With the top flag bit set the fighter starts without a boomerang, so one can come only from
    // the spawn. With it clear, one is already out and a launch has something to act on.
    rt::write32(b.cpu(), kFighter + 0x2234, c.flags & 0x80 ? 0 : 0x80C90000);
    rt::write32(b.cpu(), kAttrs + 0x2C, 0x9C);
    // The two attributes differ, so the choice made from the strong word at 0x2230 shows. The
    // angle limit further down is 0.25 * 2.0 = 0.5.
    b.attr(0x20, 3.5f);
    b.attr(0x24, 2.25f);
    b.attr(0x14, 0.5f);
    b.attr(0x18, 0.25f);
    b.attr(0x1C, 2.0f);
    b.field(0x620, -0.6f);
    b.field(0x624, 0.7f);
    b.field(0x2C, -1.0f);
    b.answer(kBoomerangMade, c.made);
    b.answer(kHeld, c.held);
    b.check(c.what, 0x800EC210);
  });
}

TEST(HestorStepsLockstep, GroundDrawTakesTheRequestsAimsAndLoops) {
  struct Case {
    const char* what;
    u32 charge_request;
    f32 running;
    u32 arrow_request, arrow_before, made, frames_left;
  };
  // A charge request meets a running value of 0.0, -0.0, 1.0 and NaN: the first two equal zero,
  // the others do not. An arrow request of 2 tells a test for 1 from a test for non-zero, and
  // frames_left drives the choice between looping and going on.
  const Case cases[] = {
      {"charge taken, arrow nocked", 0x80000000, 0.0f, 1, 0, kArrow, 1},
      {"charge with -0.0, draw complete", 2, -0.0f, 0, kArrow, 0, 0},
      {"running, request kept", 1, 1.0f, 1, kArrow, kArrow, 1},
      {"arrow request 2", 0, 0.0f, 2, 0, kArrow, 0},
      {"no arrow made", 0, 0.0f, 1, 0, 0, 1},
      {"NaN running", 1, kNaN, 0, 0, 0, 1},
  };
  for_cases_in_both_fp_modes(cases, [](const Case& c) {
    Bench b;
    rt::write32(b.cpu(), kFighter + 0x2208, c.charge_request);
    b.field(0x2340, c.running);
    rt::write32(b.cpu(), kFighter + 0x2200, c.arrow_request);
    rt::write32(b.cpu(), kFighter + 0x223C, c.arrow_before);
    rt::write32(b.cpu(), kFighter + 0x2240, 0x80C20000);
    rt::write32(b.cpu(), kAttrs + 0xC, 0x8E);
    b.attr(0x4, 0.625f);
    b.field(0x2C, -1.0f);
    b.answer(kArrowMade, c.made);
    b.answer(kFramesLeft, c.frames_left);
    b.check(c.what, 0x800ED15C);
  });
}

}  // namespace
}  // namespace ft_hestor_steps_lockstep
}  // namespace korv::game::ft_hestor_steps_lockstep_test
