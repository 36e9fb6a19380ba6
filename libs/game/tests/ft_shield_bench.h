#pragma once
// The bench of the shield lockstep tests: the guard unit's ports against
// guest code written from their steps (the input tests, the start-up, the
// hold, the stun, the display and the reflecting guard), with a fighter whose
// shield joint, kind data and common data hold unusual values. The stand-ins
// log their arguments, f1 to f3, the descriptors they are handed and LR in
// guest memory, so a wrong argument, a call out of order or a wrong return
// address shows in the comparison.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/payloads.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_shield_stun();
const korv::testing::GuestCode& guest_code_ft_shield_display();
const korv::testing::GuestCode& guest_code_ft_shield_reflect();
const korv::testing::GuestCode& guest_code_ft_shield_hold();
const korv::testing::GuestCode& guest_code_ft_shield_entry();
const korv::testing::GuestCode& guest_code_ft_shield_startup();

namespace korv::game::shield_lockstep {

constexpr u32 ftCo_80091E78 = 0x80091E78, ftCo_80092ED8 = 0x80092ED8, ftCo_80092F2C = 0x80092F2C,
              ftCo_80093240 = 0x80093240, ftCo_800932DC = 0x800932DC, ftCo_GuardSetOff_Anim = 0x80093354;

constexpr u32 kGObj = 0x80640000, kFighter = 0x80540000, kCommonData = 0x80560000;
// The records lie at least 0x100 bytes apart, so a small wrong offset lands in the same record's
// unused space and not in a neighbour's planted value.
constexpr u32 kKindData = 0x80570000, kBoneRecord = 0x80570100, kParts = 0x80570200, kShieldJoint = 0x80570400,
              kRootJoint = 0x80570500, kTiltTree = 0x80570600, kRecordB = 0x80570700, kRecordA1 = 0x80570800,
              kRecordA2 = 0x80570900, kColours = 0x80570A00;
// The constructor uses these only as pointer values and writes nothing behind them. They are easy
// to tell apart in the log, which shows which chain of records a pointer came from.
constexpr u32 kJointDataA = 0x80A0A000, kJointDataB = 0x80B0B000, kTiltAnimation = 0x80C0C000;
constexpr u32 kBone = 3, kColourIndex = 2;
constexpr u32 kLog = 0x80900000;  // count, then per call the entry below
// The fixed part takes 56 bytes: target at 0, r3 to r7 from 4, the CR bit at 24, the floats from
// 28, LR at 52. That leaves room for ten descriptor words, and the longest one logged here has
// nine. A longer descriptor would run into the next entry, so raise this first.
constexpr u32 kEntry = 96;        // target, r3..r7, CR bit 6, f1..f3 (f64), LR, a descriptor
// r3 of the colour look-up, f1 of the end frame, r3 of the frame test, of the
// tilt animation look-up, of the shield update and of the action tests
constexpr u32 kAnswers = 0x80920000;
// Loaded into r2 by the constructor, which also plants the float constants found from +0x100 on.
constexpr u32 kSmallData = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs the call's first `args` integer and `floats` float arguments (zeros
// after), CR bit 6 when asked for, LR and the first `descriptor` words r4
// points at.
inline void log_call(rt::Cpu& c, u32 target, u32 args, u32 floats, bool cr6 = false, u32 descriptor = 0) {
  // The count doubles as the index of the next entry. With two calls logged, the third goes to
  // kLog + 4 + 192.
  const u32 n = rt::read32(c, kLog);
  const u32 at = kLog + 4 + kEntry * n;
  rt::write32(c, at, target);
  // Registers beyond the declared arguments are logged as zero. Their contents mean nothing to the
  // callee, and the two sides may leave different leftovers there, which would otherwise count as
  // a mismatch.
  for (u32 i = 0; i < 5; ++i) rt::write32(c, at + 4 + 4 * i, i < args ? c.regs.gpr[3 + i] : 0);
  // In the PowerPC calling convention this bit tells a variadic callee whether floats were passed
  // in registers, so it is only worth comparing for such calls.
  rt::write32(c, at + 24, cr6 ? c.regs.cr & rt::cr_bit(6) : 0);
  // The floats are stored as raw doubles, so a NaN payload or the sign of a zero survives into the
  // comparison.
  for (u32 i = 0; i < 3; ++i)
    rt::write64(c, at + 28 + 8 * i, i < floats ? std::bit_cast<u64>(c.regs.fpr[1 + i].ps0) : 0);
  rt::write32(c, at + 52, c.regs.lr);
  // The descriptor is copied during the call because it may sit in the caller's stack frame, which
  // is gone once the caller returns.
  for (u32 i = 0; i < descriptor; ++i) rt::write32(c, at + 56 + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 * i));
  rt::write32(c, kLog, n + 1);
}
template <u32 Target, u32 Args, u32 Floats = 0>
void logged(rt::Cpu& c) {
  log_call(c, Target, Args, Floats);
}
inline void effect_spawn(rt::Cpu& c) { log_call(c, 0x8005FDDC, 4, 0, true); }
// Copies five descriptor words. The flag set afterwards is reached through the GObj in r3, so the
// caller sees the bubble as on when the call returns.
inline void shield_bubble(rt::Cpu& c) {
  log_call(c, 0x8007B1B8, 3, 0, false, 5);
  // The bubble turns itself on, as the collision layer does.
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  rt::write8(c, fp + 0x221B, rt::read8(c, fp + 0x221B) | 0x80);
}
template <u32 Target, u32 Args, u32 Answer>
void answers_r3(rt::Cpu& c) {
  // Logging comes first, since the answer overwrites the r3 that still holds the call's first
  // argument.
  log_call(c, Target, Args, 0);
  c.regs.gpr[3] = rt::read32(c, kAnswers + Answer);
}
// Like shield_bubble, but with a nine-word descriptor and another flag: bit 0x10 of the byte at
// 0x2218.
inline void reflect_bubble(rt::Cpu& c) {
  log_call(c, 0x8007B23C, 3, 0, false, 9);
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  rt::write8(c, fp + 0x2218, rt::read8(c, fp + 0x2218) | 0x10);
}
inline void end_frame(rt::Cpu& c) {
  log_call(c, 0x8000BE40, 1, 0);
  // The answer is a double at offset 8 of the answers. Both halves of f1 are set so that no
  // leftover stays in the second one.
  c.regs.fpr[1].ps0 = std::bit_cast<f64>(rt::read64(c, kAnswers + 8));
  c.regs.fpr[1].ps1 = c.regs.fpr[1].ps0;
}
// The three arguments are logged before vozaz takes over, so the log already holds the failed
// call.
inline void failed_assertion(rt::Cpu& c) {
  log_call(c, 0x80388220, 3, 0);
  vozaz("assertion");
}

struct Bench {
  explicit Bench(u8 mode) {
    // The mode is set through a free function and outlives this object; ShieldLockstep's
    // destructor puts the console mode back.
    ppc::set_fp_mode(mode);
    bench.load(guest_code_ft_shield_stun());
    bench.load(guest_code_ft_shield_display());
    bench.load(guest_code_ft_shield_reflect());
    bench.load(guest_code_ft_shield_hold());
    bench.load(guest_code_ft_shield_entry());
    bench.load(guest_code_ft_shield_startup());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Guard");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80388220, failed_assertion, rt::return_kind::none},
        {0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none},
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x80036538, answers_r3<0x80036538, 1, 0>, rt::return_kind::r3},
        {0x8005FDDC, effect_spawn, rt::return_kind::none},
        {0x8000BE40, end_frame, rt::return_kind::f1},
        {0x8006F190, logged<0x8006F190, 1, 1>, rt::return_kind::none},
        {0x8007B1B8, shield_bubble, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, 16>, rt::return_kind::r3},
        {0x8003E114, logged<0x8003E114, 2, 1>, rt::return_kind::none},
        {0x8012C49C, logged<0x8012C49C, 1>, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x8012C1D4, logged<0x8012C1D4, 1>, rt::return_kind::none},
        {0x80091BC4, logged<0x80091BC4, 1>, rt::return_kind::none},
        {0x80085E50, answers_r3<0x80085E50, 2, 20>, rt::return_kind::r3},
        {0x8006F4C8, logged<0x8006F4C8, 3>, rt::return_kind::none},
        {0x80070710, logged<0x80070710, 1, 1>, rt::return_kind::none},
        {0x8006FB88, logged<0x8006FB88, 3>, rt::return_kind::none},
        {0x80370928, logged<0x80370928, 1>, rt::return_kind::none},
        {0x80070108, logged<0x80070108, 3, 2>, rt::return_kind::none},
        {0x8006FE9C, logged<0x8006FE9C, 2, 2>, rt::return_kind::none},
        {0x8006FF74, logged<0x8006FF74, 2>, rt::return_kind::none},
        {0x80070010, logged<0x80070010, 3, 2>, rt::return_kind::none},
        {0x8006FA58, logged<0x8006FA58, 3>, rt::return_kind::none},
        {0x8005F864, logged<0x8005F864, 2>, rt::return_kind::none},
        {0x8007DB24, logged<0x8007DB24, 1>, rt::return_kind::none},
        {0x8007B23C, reflect_bubble, rt::return_kind::none},
        {0x80074B0C, logged<0x80074B0C, 3>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8012C850, logged<0x8012C850, 1>, rt::return_kind::none},
        {0x8012C914, logged<0x8012C914, 1>, rt::return_kind::none},
        {0x8000B1CC, logged<0x8000B1CC, 3>, rt::return_kind::none},
        {0x80092450, logged<0x80092450, 1>, rt::return_kind::none},
        {0x8012BECC, logged<0x8012BECC, 1>, rt::return_kind::none},
        {0x800925A4, answers_r3<0x800925A4, 1, 24>, rt::return_kind::r3},
        {0x8009515C, answers_r3<0x8009515C, 1, 28>, rt::return_kind::r3},
        {0x8009980C, answers_r3<0x8009980C, 1, 32>, rt::return_kind::r3},
        {0x8009917C, answers_r3<0x8009917C, 1, 36>, rt::return_kind::r3},
        {0x800D8B9C, answers_r3<0x800D8B9C, 1, 40>, rt::return_kind::r3},
        {0x800D8990, answers_r3<0x800D8990, 1, 44>, rt::return_kind::r3},
        {0x800CB024, answers_r3<0x800CB024, 1, 48>, rt::return_kind::r3},
        {0x8009A080, answers_r3<0x8009A080, 1, 52>, rt::return_kind::r3},
        {0x80092C54, logged<0x80092C54, 1>, rt::return_kind::none},
        {0x8012C600, logged<0x8012C600, 2>, rt::return_kind::none},
        {0x800C36DC, logged<0x800C36DC, 1>, rt::return_kind::none},
        {0x80084104, logged<0x80084104, 1>, rt::return_kind::none},
        {0x800845B4, logged<0x800845B4, 1>, rt::return_kind::none},
        {0x80096540, answers_r3<0x80096540, 1, 56>, rt::return_kind::r3},
        {0x800D695C, answers_r3<0x800D695C, 1, 60>, rt::return_kind::r3},
        {0x800D6824, answers_r3<0x800D6824, 1, 64>, rt::return_kind::r3},
        {0x800D68C0, answers_r3<0x800D68C0, 1, 68>, rt::return_kind::r3},
        {0x8008BFC4, answers_r3<0x8008BFC4, 1, 72>, rt::return_kind::r3},
        {0x8008C830, answers_r3<0x8008C830, 1, 76>, rt::return_kind::r3},
        {0x8008CB44, answers_r3<0x8008CB44, 1, 80>, rt::return_kind::r3},
        {0x8008B658, answers_r3<0x8008B658, 1, 84>, rt::return_kind::r3},
        {0x8008B980, answers_r3<0x8008B980, 1, 88>, rt::return_kind::r3},
        {0x8008BB44, answers_r3<0x8008BB44, 1, 92>, rt::return_kind::r3},
        {0x8008A9F8, answers_r3<0x8008A9F8, 1, 96>, rt::return_kind::r3},
    };
    // Runs after register_unit. Some of these addresses, such as 0x80092450 and 0x80092C54, are
    // guard functions themselves, and here they are meant to be logged as callees.
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSmallData;
    // The second small-data base. The two pointers written below lie at negative offsets from it,
    // for instance 0x804D6554 at r13 - 0x514C.
    c.regs.gpr[13] = 0x804DB6A0;
    // Gives each register its own pair, f2 being 2.5 and -2, so that code reading a float register
    // it never set gives a recognisable value.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
    rt::write32(c, 0x804D6554, kCommonData);
    rt::write32(c, 0x804D650C, kColours);
    set(kSmallData + 0x100, 1.0f);
    set(kSmallData + 0x104, 0.0f);
    set(kSmallData + 0x108, 0.1f);
    set(kSmallData + 0x10C, 255.0f);
    // The usual PowerPC constant for turning a signed integer into a double. The integer with its
    // sign bit flipped becomes the low word under 0x43300000, and subtracting this constant leaves
    // the value: for 13, 0x433000008000000D minus it is 13.0.
    rt::write64(c, kSmallData + 0x110, 0x4330000080000000ull);
    set(kSmallData + 0x118, 10.0f);
    rt::write32(c, kLog, 0);
    // Default answers: the colour index, an end frame of 29, one frame left and the tilt
    // animation. The slots from 24 on are left to the tests.
    rt::write32(c, kAnswers, kColourIndex);
    rt::write64(c, kAnswers + 8, std::bit_cast<u64>(29.0));
    rt::write32(c, kAnswers + 16, 1);
    rt::write32(c, kAnswers + 20, kTiltAnimation);
    // The table is indexed by words, so index 2 reads the entry at +8.
    rt::write32(c, kColours + 4 * kColourIndex, 0xC18244FF);
    rt::write32(c, kGObj + 0x28, kRootJoint);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter + 0x4, 9);
    rt::write8(c, kFighter + 0xC, 2);
    // The shield joint is found in steps: fighter to kind data, to the bone record, whose byte at
    // 0x11 gives bone 3, then to the 16-byte part record at kParts + 48, which holds the joint.
    rt::write32(c, kFighter + 0x10C, kKindData);
    rt::write32(c, kKindData + 8, kBoneRecord);
    rt::write8(c, kBoneRecord + 0x11, kBone);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts + 16 * kBone, kShieldJoint);
    rt::write32(c, kShieldJoint + 0x14, 0x40);
    // Joint data can be reached in two ways: through the fighter's own record to kJointDataB, or
    // through the kind data's two records to kJointDataA. The differing ends show which one was
    // followed.
    rt::write32(c, kFighter + 0x108, kRecordB);
    rt::write32(c, kRecordB + 8, kJointDataB);
    rt::write32(c, kKindData + 0x20, kRecordA1);
    rt::write32(c, kRecordA1, kRecordA2);
    rt::write32(c, kRecordA2 + 8, kJointDataA);
    rt::write32(c, kFighter + 0x8AC, kTiltTree);
    // the shield: health, press depth and size attribute, unusual values
    fighter(0x1998, 37.3f);
    fighter(0x199C, 0.61f);
    fighter(0x1A0, 1.17f);
    fighter(0x2344, 0.43f);
    fighter(0x2348, 12.7f);
    rt::write32(c, kFighter + 0x19A4, 13);
    fighter(0x19AC, 1.0f);
    fighter(0xEC, 3.3f);
    // common data
    common(0x260, 60.0f);
    common(0x264, 0.3f);
    common(0x2D4, 0.95f);
    common(0x2D8, 0.85f);
    common(0x28C, 0.69f);
    common(0x290, 2.7f);
    common(0x2E4, 0.35f);
    common(0x2E8, 0.1f);
    common(0x294, 0.11f);
    common(0x2BC, 0.93f);
    common(0x298, 1.95f);
    common(0x2F4, 76.3f);
    common(0x4B0, 0.6f);
    rt::write32(c, kCommonData + 0x4B4, 4);
    common(0x4B8, 1.3f);
    common(0x4BC, 0.7f);
    common(0x4C0, 1.1f);
    // the reflecting guard
    fighter(0x2E8, 8.0f);
    fighter(0x894, 3.0f);
    fighter(0x2340, 2.0f);
    fighter(0x2350, 5.5f);
    fighter(0x2354, 2.5f);
    fighter(0x2358, 1.5f);
    fighter_u32(0x235C, 3);
    fighter_u32(0x65C, 0x80000000);
    fighter_u32(0x234C, 0);
    rt::write32(c, kCommonData + 0x2A0, 4);
    common(0x2A4, 2.75f);
    common(0x2A8, 1.35f);
    common(0x2AC, 0.6f);
    common(0x2B0, 1.45f);
    common(0x2B4, 3.25f);
    rt::write32(c, kCommonData + 0x2B8, 7);
    // the start-up
    common(0x10, 0.3f);
    common(0x68, 12.7f);
    common(0x268, 6.5f);
    fighter(0x650, 0.77f);
    fighter(0x236C, 0.45f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Stores the float's exact bits, so NaNs and negative zeros arrive in guest memory unchanged.
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void fighter(u32 offset, f32 v) { set(kFighter + offset, v); }
  void common(u32 offset, f32 v) { set(kCommonData + offset, v); }
  void fighter_u8(u32 offset, u8 v) { rt::write8(cpu(), kFighter + offset, v); }
  void fighter_u32(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  u32 calls() { return rt::read32(cpu(), kLog); }
  u32 logged_target(u32 k) { return rt::read32(cpu(), kLog + 4 + kEntry * k); }
  // The address of the last logged call of target's entry, 0 when none.
  u32 last_call_of(u32 target) {
    // Counts down to 1 and uses n - 1 as the index, because an unsigned index could not pass below
    // zero to end the loop. The result points at the entry's target word, so the logged r3 is at
    // +4.
    for (u32 n = calls(); n > 0; --n)
      if (logged_target(n - 1) == target) return kLog + 4 + kEntry * (n - 1);
    return 0;
  }
  // Runs fn with the GObj in r3. The second value is for entries that read r4, such as 0x8009370C,
  // which passes it on to the reflect bubble. The counts are a member, so they span all checks
  // made on this Bench.
  void check(const std::string& what, u32 fn, u32 r4 = 0) {
    testing::expect_clean_check(bench, counts, what, fn, {kGObj, r4});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// The test parameter is the mode to hand to Bench. The reset keeps a test's mode from leaking into
// whatever runs next in the process.
struct ShieldLockstep : ::testing::TestWithParam<u8> {
  ~ShieldLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

// The action tests' answers: the raise's and the held shield's chain from
// slot 28 on (the precise-guard test answers from the fighter's input), the
// drop's attack chain from slot 56 on.
// What the release test reads: the held input, the latch, the attack window,
// the kind, the minimum hold, the two bubbles and the statistics flag.
struct Release {
  u32 held, latch, word7, kind;
  f32 word4;
  u8 shield, reflect, statistics;
};
// Writes every field the struct holds, so cases can follow one another on the same Bench without
// inheriting a value.
inline void set_release(Bench& b, const Release& r) {
  b.fighter_u32(0x65C, r.held);
  b.fighter_u32(0x234C, r.latch);
  b.fighter_u32(0x235C, r.word7);
  b.fighter_u32(0x4, r.kind);
  b.fighter(0x2350, r.word4);
  b.fighter(0x1998, 21.75f);
  // The extra bits keep both bytes nonzero even when the bubble is off: a shield of 0x80 gives
  // 0xC1 and a shield of 0 gives 0x41. Code that tests the whole byte instead of its flag
  // therefore goes wrong visibly.
  b.fighter_u8(0x221B, u8(r.shield | 0x41));
  b.fighter_u8(0x2218, u8(r.reflect | 0x02));
  b.fighter_u8(0x221F, r.statistics);
}

// Sets one answer to 1 and the others in the range to 0. With first_slot 28, count 3 and success
// 1, slots 28, 32 and 36 get 0, 1 and 0. A success at or beyond count makes every test in the
// range fail.
inline void succeed_at(Bench& b, u32 first_slot, u32 count, u32 success) {
  for (u32 i = 0; i < count; ++i) rt::write32(b.cpu(), kAnswers + first_slot + 4 * i, i == success ? 1 : 0);
}

}  // namespace korv::game::shield_lockstep
