// Shield stun and display ports in lockstep against guest code written from
// their steps, in both floating-point modes: the stun length over damage and
// press depth; the stun entry over the precise-guard flag, the pushback
// flag, its cap and side, the shield size and the joint's flags; the stun
// animation's three ends by kind; the per-frame display over both bubbles,
// the tilt weight, the blend weight and the transparency; the two stick
// nudges over hitlag, ground, stick, flick window and slope. The stand-ins
// log their arguments, f1 to f3, the shield-bubble descriptor and LR in guest
// memory, so a wrong argument, a call out of order or a wrong return address
// shows.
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
#include "testing/guest_code.h"

// These are declared by hand and defined elsewhere. The Bench constructor loads all six, so a test
// may enter any of the guest functions by address.
const korv::testing::GuestCode& guest_code_ft_shield_stun();
const korv::testing::GuestCode& guest_code_ft_shield_display();
const korv::testing::GuestCode& guest_code_ft_shield_reflect();
const korv::testing::GuestCode& guest_code_ft_shield_hold();
const korv::testing::GuestCode& guest_code_ft_shield_entry();
const korv::testing::GuestCode& guest_code_ft_shield_startup();

namespace korv::game {
namespace {

// Entry addresses of the functions this file calls by name; the tests pass the remaining ones as
// plain numbers.
constexpr u32 ftCo_80091E78 = 0x80091E78, ftCo_80092ED8 = 0x80092ED8, ftCo_80092F2C = 0x80092F2C,
              ftCo_80093240 = 0x80093240, ftCo_800932DC = 0x800932DC, ftCo_GuardSetOff_Anim = 0x80093354;

// The blocks are far enough apart for the offsets used: the highest fighter offset written here is
// 0x236C, and the fighter has 0x20000 bytes before the common data begins.
constexpr u32 kGObj = 0x80640000, kFighter = 0x80540000, kCommonData = 0x80560000;
// Small records, 0x100 or 0x200 bytes apart. The part table has 0x200 bytes before the shield
// joint, room for 32 entries of 16 bytes; entry 3 lies at 0x80570230.
constexpr u32 kKindData = 0x80570000, kBoneRecord = 0x80570100, kParts = 0x80570200, kShieldJoint = 0x80570400,
              kRootJoint = 0x80570500, kTiltTree = 0x80570600, kRecordB = 0x80570700, kRecordA1 = 0x80570800,
              kRecordA2 = 0x80570900, kColours = 0x80570A00;
// These three are stored as pointer values and nothing is written behind them here. Their odd
// patterns make them easy to recognise among logged arguments.
constexpr u32 kJointDataA = 0x80A0A000, kJointDataB = 0x80B0B000, kTiltAnimation = 0x80C0C000;
// kBone is both the byte in the bone record and the index into the part table, so the two have to
// agree for the code to arrive at kShieldJoint. kColourIndex is likewise both the look-up's answer
// and the filled slot of kColours.
constexpr u32 kBone = 3, kColourIndex = 2;
constexpr u32 kLog = 0x80900000;  // count, then per call the entry below
// The fields end at byte 56, which leaves 40 bytes for the descriptor, ten words at most; the
// longest copy made here is nine. The log can hold 1365 entries before it would run into kAnswers.
constexpr u32 kEntry = 96;        // target, r3..r7, CR bit 6, f1..f3 (f64), LR, a descriptor
// r3 of the colour look-up, f1 of the end frame, r3 of the frame test, of the
// tilt animation look-up, of the shield update and of the action tests
constexpr u32 kAnswers = 0x80920000;
// The constructor loads this into r2 and places the float constants from offset 0x100 on.
constexpr u32 kSmallData = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// The raw pattern is kept, so -0.0 and NaN reach guest memory unchanged.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs the call's first `args` integer and `floats` float arguments (zeros
// after), CR bit 6 when asked for, LR and the first `descriptor` words r4
// points at.
void log_call(rt::Cpu& c, u32 target, u32 args, u32 floats, bool cr6 = false, u32 descriptor = 0) {
  // The stored count doubles as the index of the next entry. With two calls logged, the third goes
  // to kLog + 4 + 2 * 96 = 0x809000C4.
  const u32 n = rt::read32(c, kLog);
  const u32 at = kLog + 4 + kEntry * n;
  rt::write32(c, at, target);
  // A register the callee does not take may hold leftovers on which guest code and port need not
  // agree, so its slot gets zero instead.
  for (u32 i = 0; i < 5; ++i) rt::write32(c, at + 4 + 4 * i, i < args ? c.regs.gpr[3 + i] : 0);
  // In the PowerPC calling convention a caller of a variadic function uses CR bit 6 to tell
  // whether float arguments are in registers, which makes it part of the call.
  rt::write32(c, at + 24, cr6 ? c.regs.cr & rt::cr_bit(6) : 0);
  for (u32 i = 0; i < 3; ++i)
    rt::write64(c, at + 28 + 8 * i, i < floats ? std::bit_cast<u64>(c.regs.fpr[1 + i].ps0) : 0);
  // LR tells from which place the call was made, so two calls with equal arguments from different
  // sites can be told apart.
  rt::write32(c, at + 52, c.regs.lr);
  // The words are copied at the time of the call, because the caller may reuse that memory
  // afterwards.
  for (u32 i = 0; i < descriptor; ++i) rt::write32(c, at + 56 + 4 * i, rt::read32(c, c.regs.gpr[4] + 4 * i));
  // The count goes up last, once the entry is complete; calls() and last_call_of() go by this
  // count alone.
  rt::write32(c, kLog, n + 1);
}
// A registered function receives nothing but the Cpu, so the target and the argument counts are
// template parameters and each address gets a function of its own. It leaves the result registers
// as they were.
template <u32 Target, u32 Args, u32 Floats = 0>
void logged(rt::Cpu& c) {
  log_call(c, Target, Args, Floats);
}
// The only logged call that records CR bit 6.
void effect_spawn(rt::Cpu& c) { log_call(c, 0x8005FDDC, 4, 0, true); }
// Logs r3 to r5 and five descriptor words, then follows the object in r3 to its fighter and sets a
// flag there that later code in the same run can read.
void shield_bubble(rt::Cpu& c) {
  log_call(c, 0x8007B1B8, 3, 0, false, 5);
  // The bubble turns itself on, as the collision layer does.
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  // The OR keeps the neighbouring bits: a byte of 0x02 becomes 0x82.
  rt::write8(c, fp + 0x221B, rt::read8(c, fp + 0x221B) | 0x80);
}
// Answer is a byte offset into kAnswers, so 16 reads the word at 0x80920010. Logging comes first
// because the answer overwrites r3, which is also the first argument to be logged.
template <u32 Target, u32 Args, u32 Answer>
void answers_r3(rt::Cpu& c) {
  log_call(c, Target, Args, 0);
  c.regs.gpr[3] = rt::read32(c, kAnswers + Answer);
}
// Copies nine descriptor words, the last of them at entry offset 88, where the entry test from
// outside looks for it. Like the shield bubble it then marks itself on in the fighter, here with
// 0x10 at 0x2218.
void reflect_bubble(rt::Cpu& c) {
  log_call(c, 0x8007B23C, 3, 0, false, 9);
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  rt::write8(c, fp + 0x2218, rt::read8(c, fp + 0x2218) | 0x10);
}
void end_frame(rt::Cpu& c) {
  log_call(c, 0x8000BE40, 1, 0);
  // The answer is kept as a full f64 and fills two words of kAnswers, offsets 8 to 15. An f32
  // could not carry a frame such as 7.123456789012345.
  c.regs.fpr[1].ps0 = std::bit_cast<f64>(rt::read64(c, kAnswers + 8));
  c.regs.fpr[1].ps1 = c.regs.fpr[1].ps0;
}
void failed_assertion(rt::Cpu& c) {
  // The entry is written before the run is stopped, so the assertion's arguments can still be read
  // from guest memory after the test has caught the stop.
  log_call(c, 0x80388220, 3, 0);
  vozaz("assertion");
}

// One complete guest set-up: code, logged callees, registers and a fighter with its data. A test
// builds one per case, overrides the few fields the case is about, runs check() and then reads the
// log. Later checks on the same bench see the memory that earlier ones left.
struct Bench {
  explicit Bench(u8 mode) {
    // The mode outlives the bench, which is why the fixture's destructor puts it back.
    ppc::set_fp_mode(mode);
    bench.load(guest_code_ft_shield_stun());
    bench.load(guest_code_ft_shield_display());
    bench.load(guest_code_ft_shield_reflect());
    bench.load(guest_code_ft_shield_hold());
    bench.load(guest_code_ft_shield_entry());
    bench.load(guest_code_ft_shield_startup());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_Guard");
    // The address stands twice in each row, once for registration and once as the template
    // argument that gets logged; the two have to match, or a call would appear under another
    // target. The return kind names the register that carries the result. Answer offsets 28 to 52
    // form the seven-test action chain, and 56 to 96 the eleven slots used for the drop.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x80388220, failed_assertion, rt::return_kind::none},
        {0x803732E8, logged<0x803732E8, 1>, rt::return_kind::none},
        {0x800693AC, logged<0x800693AC, 4, 3>, rt::return_kind::none},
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
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small-data base registers of the PowerPC embedded ABI. The pointers
    // stored below at 0x804D6554 and 0x804D650C are within a signed 16-bit offset of r13.
    c.regs.gpr[2] = kSmallData;
    c.regs.gpr[13] = 0x804DB6A0;
    // The two halves of a register differ, as in f3 with 3.5 and -3.0, so code that mixes up ps0
    // and ps1 or reads a register nobody set gives a visible difference.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
    rt::write32(c, 0x804D6554, kCommonData);
    rt::write32(c, 0x804D650C, kColours);
    set(kSmallData + 0x100, 1.0f);
    set(kSmallData + 0x104, 0.0f);
    set(kSmallData + 0x108, 0.1f);
    set(kSmallData + 0x10C, 255.0f);
    // Read as f64 this is 2^52 + 2^31, the usual PowerPC constant for turning a signed word into a
    // float. 13 is stored as 0x433000008000000D, and subtracting the constant leaves 13.0.
    rt::write64(c, kSmallData + 0x110, 0x4330000080000000ull);
    set(kSmallData + 0x118, 10.0f);
    // A zero count is enough to empty the log, as entries beyond the count are not read.
    rt::write32(c, kLog, 0);
    // Default answers: the colour index, an end frame of 29.0, a frame test that answers 1 so that
    // a stun goes on, and the tilt animation. Tests overwrite these when they need another path.
    rt::write32(c, kAnswers, kColourIndex);
    rt::write64(c, kAnswers + 8, std::bit_cast<u64>(29.0));
    rt::write32(c, kAnswers + 16, 1);
    rt::write32(c, kAnswers + 20, kTiltAnimation);
    rt::write32(c, kColours + 4 * kColourIndex, 0xC18244FF);
    rt::write32(c, kGObj + 0x28, kRootJoint);
    // The bubble functions above reach the fighter through this pointer, so they need it as much
    // as the code under test does.
    rt::write32(c, kGObj + 0x2C, kFighter);
    // Kind 9 is the ordinary path; the tests switch to 14 or 18 for the branches that depend on
    // the kind.
    rt::write32(c, kFighter + 0x4, 9);
    rt::write8(c, kFighter + 0xC, 2);
    // The way to the shield joint: the fighter's kind data, its bone record, the byte 3 at 0x11,
    // then entry 3 of the part table at fighter offset 0x5E8. Clearing that last entry is how the
    // assertion test produces a joint of 0.
    rt::write32(c, kFighter + 0x10C, kKindData);
    rt::write32(c, kKindData + 8, kBoneRecord);
    rt::write8(c, kBoneRecord + 0x11, kBone);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts + 16 * kBone, kShieldJoint);
    rt::write32(c, kShieldJoint + 0x14, 0x40);
    // Two separate routes lead to joint data, one through the fighter and one through the kind
    // data with an extra step. They end in different addresses, so a port that takes the wrong
    // route passes a visibly wrong pointer.
    rt::write32(c, kFighter + 0x108, kRecordB);
    rt::write32(c, kRecordB + 8, kJointDataB);
    rt::write32(c, kKindData + 0x20, kRecordA1);
    rt::write32(c, kRecordA1, kRecordA2);
    rt::write32(c, kRecordA2 + 8, kJointDataA);
    rt::write32(c, kFighter + 0x8AC, kTiltTree);
    // the shield: health, press depth and size attribute, unusual values
    fighter(0x1998, 37.3f);
    // Fractions like these make a dropped factor or a neighbouring offset change the result, which
    // values such as 0.0 and 1.0 could hide.
    fighter(0x199C, 0.61f);
    fighter(0x1A0, 1.17f);
    fighter(0x2344, 0.43f);
    fighter(0x2348, 12.7f);
    // The damage is an integer word, unlike the floats around it, so it is written without bits().
    rt::write32(c, kFighter + 0x19A4, 13);
    fighter(0x19AC, 1.0f);
    fighter(0xEC, 3.3f);
    // common data
    common(0x260, 60.0f);
    common(0x264, 0.3f);
    common(0x2D4, 0.95f);
    common(0x2D8, 0.85f);
    common(0x28C, 0.69f);
    // The part of the stun that does not depend on damage: the stun length test expects exactly
    // this value for damage 0.
    common(0x290, 2.7f);
    common(0x2E4, 0.35f);
    common(0x2E8, 0.1f);
    common(0x294, 0.11f);
    common(0x2BC, 0.93f);
    common(0x298, 1.95f);
    common(0x2F4, 76.3f);
    // The stick threshold of the nudges, followed by their flick window of 4 as an integer; the
    // nudge cases are chosen to fall on and around both.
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
    // The guard button counts as held by default, so a test that wants a release has to clear this
    // bit.
    fighter_u32(0x65C, 0x80000000);
    fighter_u32(0x234C, 0);
    // The precise-guard window in frames, an integer that is compared with both the float frame
    // count at 0x2340 and the byte counter at 0x672.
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
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void fighter(u32 offset, f32 v) { set(kFighter + offset, v); }
  void common(u32 offset, f32 v) { set(kCommonData + offset, v); }
  void fighter_u8(u32 offset, u8 v) { rt::write8(cpu(), kFighter + offset, v); }
  void fighter_u32(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  u32 calls() { return rt::read32(cpu(), kLog); }
  u32 logged_target(u32 k) { return rt::read32(cpu(), kLog + 4 + kEntry * k); }
  // The address of the last logged call of target's entry, 0 when none.
  u32 last_call_of(u32 target) {
    // Counts down with n one above the index, so the unsigned value stops at 0 and does not wrap.
    // Returning 0 for "none" is unambiguous because the first entry already lies at kLog + 4.
    for (u32 n = calls(); n > 0; --n)
      if (logged_target(n - 1) == target) return kLog + 4 + kEntry * (n - 1);
    return 0;
  }
  // Passes the object in r3 and r4 as given. Functions that take other arguments are checked
  // directly, and a float argument has to be put into f1 beforehand.
  void check(const std::string& what, u32 fn, u32 r4 = 0) {
    testing::expect_clean_check(bench, counts, what, fn, {kGObj, r4});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

// The parameter is the floating-point mode. Googletest destroys the fixture after a failed
// assertion too, so the mode does not leak into the next test.
struct ShieldLockstep : ::testing::TestWithParam<u8> {
  ~ShieldLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

// This function takes the damage in r3 and the press depth in f1. Bench::check would put the
// object into r3, so the test fills the registers and calls the inner bench itself.
TEST_P(ShieldLockstep, StunLengthOverDamageAndPressDepth) {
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
    b.cpu().regs.fpr[1] = {f64(k.press), f64(k.press)};
    // The cast keeps the bit pattern, so -7 arrives as 0xFFFFFFF9 and the guest reads it as signed
    // again.
    b.cpu().regs.gpr[3] = u32(k.damage);
    const testing::CheckResult r = b.bench.check(ftCo_80092ED8);
    // Without this count an empty list of mismatches would also pass if nothing had been compared.
    EXPECT_EQ(r.checks, 1u);
    EXPECT_EQ(r.uninitialized, 0u);
    // No damage, no stun beyond the fixed frames.
    if (k.damage == 0) {
      // Both cases with damage 0 have to give this, at press depth 0.0 as well as 1.0.
      EXPECT_EQ(f32(b.cpu().regs.fpr[1].ps0), 2.7f);
    }
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
}

// Each case departs from the plain hit in a field or two. The values go to the fighter, the common
// data, the joint or the prepared answers, and the lack of pushback is passed as an argument.
TEST_P(ShieldLockstep, StunEntryOverPushbackPreciseGuardAndJoint) {
  const struct {
    const char* what;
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
    // 0x20 is the precise-guard flag. The extra bits 0x05 are set in every case, so code that
    // tests or rewrites the whole byte shows.
    b.fighter_u8(0x221C, u8(k.precise | 0x05));
    b.fighter_u32(0x4, k.kind);
    rt::write32(b.cpu(), kShieldJoint + 0x14, k.joint_flags);
    b.fighter_u32(0x19A4, u32(k.damage));
    b.fighter(0x199C, k.press);
    b.fighter(0x19AC, k.side);
    b.common(0x298, k.cap);
    b.fighter(0x1998, k.health);
    // Written as f64 directly, so the odd fraction and the NaN reach the code unrounded.
    rt::write64(b.cpu(), kAnswers + 8, std::bit_cast<u64>(k.end_frame));
    // This case is picked by its name, so the text here and in the table must stay equal. Damage 0
    // still leaves 2.7 frames; clearing the fixed part as well brings the stun to 0.
    if (std::string(k.what) == "stun of zero frames") b.common(0x290, 0.0f);
    b.check(k.what, ftCo_80092F2C, k.no_pushback);
    // Even a precise guard without pushback has to make at least four calls, so an entry that
    // returns early cannot pass.
    EXPECT_GE(b.calls(), 4u);
  }
}

// The answer of the frame test decides whether the stun goes on. At 0 the latch chooses the end:
// zero leads to the held shield and a non-zero word, 0x80000000 included, to the drop.
TEST_P(ShieldLockstep, StunAnimationRescalesOrEndsIntoHoldOrDrop) {
  const struct {
    const char* what;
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
    // 0x08 and 0xF7 are complements, so between them the cases have the one bit set alone and
    // clear among set neighbours.
    b.fighter_u8(0x221F, k.statistics_flag);
    b.fighter(0x1998, k.health);
    b.fighter_u8(0x2219, 0x11);
    b.fighter_u8(0x221A, 0x40);
    b.check(k.what, ftCo_GuardSetOff_Anim);
  }
}

// Bit 0x10 at 0x2218 and bit 0x80 at 0x221B say which bubbles are up. The weight cases take in
// both signs of zero, 1.0, a value above it and NaN, because each falls differently in a
// comparison.
TEST_P(ShieldLockstep, DisplayOverBubblesTiltAndBlendWeights) {
  const struct {
    const char* what;
    u8 reflect, shield;
    f32 weight, x, press, base;
    u32 kind;
  } cases[] = {
      {"no bubble does nothing", 0x00, 0x00, 0.43f, 0.5f, 0.61f, 76.3f, 9},
      {"reflect bubble only", 0x10, 0x00, 0.43f, 0.5f, 0.61f, 76.3f, 9},
      {"tilted and blended", 0x00, 0x80, 0.43f, 0.5f, 0.61f, 76.3f, 9},
      {"tilted, weight 1.0 skips the tilt blend", 0x00, 0x80, 1.0f, 0.5f, 0.61f, 76.3f, 9},
      {"tilted, weight above 1", 0x00, 0x80, 1.5f, 0.25f, 0.61f, 76.3f, 9},
      {"tilted, NaN weight", 0x00, 0x80, kNaN, 0.5f, 0.61f, 76.3f, 9},
      {"tilted, x 1.0 unblended", 0x00, 0x80, 0.43f, 1.0f, 0.61f, 76.3f, 9},
      {"tilted, NaN x unblended", 0x00, 0x80, 0.43f, kNaN, 0.61f, 76.3f, 9},
      {"untilted, x 0.0", 0x00, 0x80, 0.0f, 0.0f, 0.0f, 76.3f, 9},
      {"untilted -0.0, raise fraction", 0x10, 0x80, -0.0f, 0.37f, 0.61f, 76.3f, 9},
      {"untilted, x 1.0", 0x00, 0x80, 0.0f, 1.0f, 1.0f, 76.0f, 9},
      {"untilted, NaN x", 0x00, 0x80, 0.0f, kNaN, 1.0f, 76.0f, 9},
      {"full press, whole base", 0x00, 0x80, 0.43f, 1.0f, 1.0f, 76.0f, 9},
      {"full press, fractional base", 0x00, 0x80, 0.43f, 1.0f, 1.0f, 76.3f, 9},
      {"NaN press", 0x00, 0x80, 0.43f, 1.0f, kNaN, 76.3f, 9},
      {"NaN base", 0x00, 0x80, 0.43f, 1.0f, 0.5f, kNaN, 9},
      {"base above 255", 0x00, 0x80, 0.43f, 1.0f, 0.5f, 300.5f, 9},
      {"negative base", 0x00, 0x80, 0.43f, 1.0f, 0.2f, -20.75f, 9},
      {"infinite press", 0x00, 0x80, 0.43f, 1.0f, kInf, 76.3f, 9},
      {"kind 14 sets no transparency", 0x00, 0x80, 0.43f, 0.5f, 0.61f, 76.3f, 14},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    // The extra bits 0x06 and 0x01 keep both bytes non-zero even without a bubble, so a test of
    // the whole byte would wrongly start the display.
    b.fighter_u8(0x2218, u8(k.reflect | 0x06));
    b.fighter_u8(0x221B, u8(k.shield | 0x01));
    b.fighter(0x2344, k.weight);
    b.fighter(0x199C, k.press);
    b.common(0x2F4, k.base);
    b.fighter_u32(0x4, k.kind);
    // The blend value x is the function's float argument. check() fills integer registers from its
    // list, so f1 has to be set here.
    b.cpu().regs.fpr[1] = {f64(k.x), f64(k.x)};
    b.check(k.what, ftCo_80091E78);
    EXPECT_EQ(b.calls() == 0, k.reflect == 0 && k.shield == 0);
    // Press depth 0 gives the base truncated; a full press of a whole base 255.
    const u32 alpha = b.last_call_of(0x8005F864);
    // Offset 8 of an entry is the logged r4. The one case with press depth 0.0 has a base of 76.3,
    // hence 76.
    if (alpha && k.press == 0.0f) {
      EXPECT_EQ(rt::read32(b.cpu(), alpha + 8), 76u);
    }
    // Restricted to the base of 76.0; the full press with base 76.3 has no fixed number here and
    // rests on the comparison of the two runs.
    if (alpha && k.press == 1.0f && k.base == 76.0f) {
      EXPECT_EQ(rt::read32(b.cpu(), alpha + 8), 255u);
    }
    // The transparency call has to appear whenever a bubble is up, except for kind 14.
    EXPECT_EQ(alpha != 0, k.kind != 14 && (k.reflect | k.shield) != 0);
  }
}

// Cases fall on both sides of each condition: stick 0.6 and 0.59 around the threshold, flick 2 and
// 4 around the window, and the hitlag bit 0x20 set and clear. The slope's normal is the sine and
// cosine of 15 degrees, a unit vector. The airborne word 0x80000000 shows that the whole word
// counts.
TEST_P(ShieldLockstep, StickNudgesOverHitlagGroundStickAndSlope) {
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
    b.fighter_u8(0x221A, u8(k.hitlag | 0x41));
    b.fighter_u8(0x670, k.flick);
    b.fighter_u32(0xE0, k.airborne);
    b.fighter(0x620, k.stick);
    b.fighter(0x844, k.normal_x);
    b.fighter(0x848, k.normal_y);
    b.fighter(0xB0, 12.3f);
    b.fighter(0xB4, -4.7f);
    b.check(k.what, ftCo_80093240);
    // The first function may have moved the position, so it is put back and both nudges start from
    // the same point.
    b.fighter(0xB0, 12.3f);
    b.fighter(0xB4, -4.7f);
    b.check(k.what, ftCo_800932DC);
  }
}

TEST_P(ShieldLockstep, WindowUpdateOverFlagsAndCountdowns) {
  const struct {
    const char* what;
    u8 flags;
    f32 reflect, precise;
  } cases[] = {
      {"no window", 0x00, 0.5f, 0.5f},
      {"start mark only", 0x10, 0.5f, 0.5f},
      {"reflect window open", 0x40, 2.5f, 0.5f},
      {"reflect window closes at 0.5", 0x50, 0.5f, 0.5f},
      {"reflect window of 0.0 closes", 0x40, 0.0f, 0.5f},
      {"reflect window at 1.0 stays at 0.0", 0x40, 1.0f, 0.5f},
      {"reflect window at -0.0 closes", 0x40, -0.0f, 0.5f},
      {"reflect NaN never closes", 0x40, kNaN, 0.5f},
      {"precise window open", 0x20, 0.5f, 2.0f},
      {"precise window closes", 0x20, 0.5f, 0.25f},
      {"precise NaN never closes", 0x20, 0.5f, kNaN},
      {"both close", 0x70, 0.0f, 0.0f},
      {"both open, tiny", 0x60, 1.0000001f, 1.0e-40f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    // 0x8B covers bits outside the three window flags 0x40, 0x20 and 0x10; they have to come
    // through the update unchanged.
    b.fighter_u8(0x221C, u8(k.flags | 0x8B));
    b.fighter_u8(0x2218, 0x15);
    b.fighter_u8(0x221A, 0x40);
    b.fighter_u8(0x221B, 0x02);
    b.fighter(0x2354, k.reflect);
    b.fighter(0x2358, k.precise);
    b.check(k.what, 0x80093BC0);
    // The rule worked out independently of the code under test. The closing reflect window makes
    // the single call; a closing precise window makes none.
    const bool closed = (k.flags & 0x40) && k.reflect - 1.0f < 0.0f;
    EXPECT_EQ(b.calls(), closed ? 1u : 0u);
  }
}

// The frame count at 0x2340 runs towards the raise length at 0x2E8. With 7.0 of 8.0, one more
// frame reaches the length, while 2.0 is still raising; NaN in either value keeps the comparison
// from succeeding.
TEST_P(ShieldLockstep, ReflectingGuardAnimationOverWindowsRaiseAndBreak) {
  const struct {
    const char* what;
    u8 flags;
    u32 broke, kind;
    f32 word0, raise;
  } cases[] = {
      {"raising", 0x70, 0, 9, 2.0f, 8.0f},
      {"reaches the raise length", 0x40, 0, 9, 7.0f, 8.0f},
      {"past the raise length", 0x00, 0, 9, 11.5f, 8.0f},
      {"raise length 0.0", 0x20, 0, 9, 0.0f, 0.0f},
      {"kind 14 held shield", 0x50, 0, 14, 7.0f, 8.0f},
      {"shield broke", 0x70, 1, 9, 7.0f, 8.0f},
      {"NaN frames keep raising", 0x40, 0, 9, kNaN, 8.0f},
      {"NaN raise length keeps raising", 0x40, 0, 9, 3.0f, kNaN},
      {"odd fraction", 0x00, 0, 9, 0.3f, 2.9f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    b.fighter_u8(0x221C, u8(k.flags | 0x03));
    b.fighter_u8(0x2218, 0x14);
    b.fighter_u8(0x2219, 0x01);
    b.fighter_u8(0x221A, 0x40);
    // Half a frame is left, so a reflect window marked open by 0x40 is due to close in this run.
    b.fighter(0x2354, 0.5f);
    // The answer of the shield update at 0x800925A4: 1 means that the shield broke.
    rt::write32(b.cpu(), kAnswers + 24, k.broke);
    b.fighter_u32(0x4, k.kind);
    b.fighter(0x2340, k.word0);
    b.fighter(0x2E8, k.raise);
    b.check(k.what, 0x80093CD0);
  }
}

// The release comes before the action tests. In the cases that drop with first_success 0, the
// first action test would answer 1 if it were asked, so an action taken in place of the drop would
// show in the log.
TEST_P(ShieldLockstep, ReflectingGuardInterruptReleasesOrCountsDownThenTests) {
  const struct {
    const char* what;
    u32 held, latch, word7, kind;
    f32 word4;
    u8 shield, reflect, statistics;
    u32 first_success;  // index of the action test that succeeds, 7 for none
  } cases[] = {
      {"held, nothing succeeds", 0x80000000, 0, 3, 9, 5.5f, 0x80, 0x00, 0, 7},
      {"held, roll succeeds", 0x80000000, 0, 3, 9, 5.5f, 0x80, 0x00, 0, 2},
      {"held, item throw succeeds", 0x80000000, 0, 0, 9, 0.0f, 0x80, 0x10, 0, 0},
      {"held, platform drop last", 0x80000000, 0, 1, 9, 0.0f, 0x00, 0x10, 0, 6},
      {"released now, hold over", 0, 0, 3, 9, 0.0f, 0x80, 0x10, 0x08, 7},
      {"released now, hold -0.0", 0x7FFFFFFF, 0, 3, 9, -0.0f, 0x80, 0x10, 0xF7, 7},
      {"released now, hold running", 0, 0, 3, 9, 0.5f, 0x80, 0x00, 0, 3},
      {"latched, NaN hold never drops", 0x80000000, 1, 0x80000000, 9, kNaN, 0x80, 0x00, 0, 7},
      {"latched earlier, hold over", 0x80000000, 0xFFFFFFFF, 3, 9, 0.0f, 0x80, 0x00, 0, 7},
      {"no bubble drops", 0x80000000, 0, 3, 9, 5.5f, 0x00, 0x00, 0, 0},
      {"no bubble, kind 14", 0x80000000, 0, 3, 14, 5.5f, 0x00, 0x00, 0x08, 0},
      {"hold over, kind 14", 0, 0, 3, 14, 0.0f, 0x80, 0x00, 0, 0},
      {"grab test of the raise", 0x80000000, 0, 0xFFFFFFFF, 9, 1.0f, 0x00, 0x10, 0, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    b.fighter_u32(0x65C, k.held);
    b.fighter_u32(0x234C, k.latch);
    b.fighter_u32(0x235C, k.word7);
    b.fighter_u32(0x4, k.kind);
    // The hold time still to run: at 0.0 or -0.0 a released shield drops, with 0.5 it stays up and
    // the action tests are asked, and NaN does not let it drop.
    b.fighter(0x2350, k.word4);
    b.fighter(0x1998, 21.75f);
    b.fighter_u8(0x221B, u8(k.shield | 0x41));
    b.fighter_u8(0x2218, u8(k.reflect | 0x02));
    b.fighter_u8(0x221F, k.statistics);
    // All seven slots are written, with 1 in at most one of them. Index 3, for example, is
    // kAnswers + 40, the answer of 0x800D8B9C.
    for (u32 i = 0; i < 7; ++i) rt::write32(b.cpu(), kAnswers + 28 + 4 * i, i == k.first_success ? 1 : 0);
    b.check(k.what, 0x80093EC0);
  }
}

// Entry needs three things: a frame count below the window, a press counter below it and a press
// bit in 0x60. The negative window shows that they are separate: -3.0 is below -2, but the counter
// 0 is not. 0x9F is the rest of the low byte and must not count as a press.
TEST_P(ShieldLockstep, PreciseGuardTestOfARaise) {
  const struct {
    const char* what;
    f32 word0;
    i32 window;
    u32 pressed;
    u8 counter;
    u32 kind;
    u32 entered;
  } cases[] = {
      {"in the window, L", 2.0f, 4, 0x40, 3, 9, 1},
      {"in the window, R", 3.9f, 4, 0x20, 0, 9, 1},
      {"frames at the window", 4.0f, 4, 0x60, 0, 9, 0},
      {"counter at the window", 1.0f, 4, 0x40, 4, 9, 0},
      {"counter past the window", 1.0f, 4, 0x40, 200, 9, 0},
      {"no guard press", 1.0f, 4, 0x9F, 0, 9, 0},
      {"NaN frames", kNaN, 4, 0x40, 0, 9, 0},
      {"negative window", -3.0f, -2, 0x40, 0, 9, 0},
      {"large window", 1.0e9f, 0x7FFFFFFF, 0x40, 254, 9, 1},
      {"kind 14", 0.0f, 4, 0x20, 1, 14, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    b.fighter(0x2340, k.word0);
    rt::write32(b.cpu(), kCommonData + 0x2A0, u32(k.window));
    b.fighter_u32(0x668, k.pressed);
    b.fighter_u8(0x672, k.counter);
    b.fighter_u32(0x4, k.kind);
    b.fighter_u8(0x221A, 0x41);
    b.fighter_u8(0x221B, 0x80);
    b.fighter_u8(0x221C, 0x08);
    testing::expect_clean_check(b.bench, b.counts, k.what, 0x80093694, {kGObj});
    // The lockstep check shows that both runs agree; this also pins the answer itself.
    EXPECT_EQ(b.cpu().regs.gpr[3], k.entered);
  }
}

// The limit is the health cut towards zero and held to the i32 range: 37.9 gives 37, -0.5 gives 0
// and 3.0e9 gives 0x7FFFFFFF. NaN gives 0x80000000, as the PowerPC conversion does.
TEST_P(ShieldLockstep, ReflectingGuardEntryFromOutsideByKindAndDamageLimit) {
  const struct {
    const char* what;
    u32 kind;
    f32 health;
    u32 limit;
  } cases[] = {
      {"common", 9, 37.9f, 37},
      {"kind 18 part switch and sound", 18, 37.9f, 37},
      {"kind 14", 14, 37.9f, 37},
      {"health below zero", 9, -0.5f, 0},
      {"NaN health", 9, kNaN, 0x80000000},
      {"huge health", 9, 3.0e9f, 0x7FFFFFFF},
      {"very negative health", 9, -3.0e9f, 0x80000000},
      {"whole health", 9, 60.0f, 60},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    b.fighter_u32(0x4, k.kind);
    b.fighter(0x1998, k.health);
    b.fighter_u8(0x221C, 0x81);
    b.fighter_u8(0x672, 2);
    b.check(k.what, 0x800939B4);
    // The entry itself, which the dispatch above reaches as a port.
    b.fighter_u8(0x221C, 0x81);
    // The flag byte is set again first, since the run above may have changed it.
    b.check(k.what, 0x80093A50);
    const u32 reflect = b.last_call_of(0x8007B23C);
    // Fatal rather than a plain expectation, because the reads below are relative to this address
    // and mean nothing when it is 0.
    ASSERT_NE(reflect, 0u);
    EXPECT_EQ(rt::read32(b.cpu(), reflect + 56), kBone);
    // Descriptor words start at entry offset 56, so this is the second one, after the bone.
    EXPECT_EQ(rt::read32(b.cpu(), reflect + 60), k.limit);
    // Only the top byte is compared. Guest memory is big-endian, so it is the byte at the word's
    // lowest address.
    EXPECT_EQ(rt::read32(b.cpu(), reflect + 88) & 0xFF000000u, 0x01000000u);
  }
}

// Three functions run one after another on a single bench. The press, the counter of 0 and the
// frame count of 1.0 all satisfy the precise-guard window of 4, so the first of them goes on into
// the entry.
TEST_P(ShieldLockstep, ReflectingGuardEntryFromARaiseKeepsTheFrame) {
  for (const f32 frame : {3.0f, 0.0f, 7.6543f}) {
    for (const u32 kind : {9u, 14u}) {
      const std::string what = fmt::format("frame {} kind {}", frame, kind);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter(0x894, frame);
      b.fighter_u32(0x4, kind);
      b.fighter_u8(0x221A, 0x41);
      b.fighter_u8(0x221B, 0x82);
      b.fighter_u8(0x221C, 0x81);
      b.fighter(0x1998, 12.9f);
      b.fighter_u32(0x668, 0x40);
      b.fighter_u8(0x672, 0);
      b.fighter(0x2340, 1.0f);
      testing::expect_clean_check(b.bench, b.counts, what, 0x80093694, {kGObj});
      // The three flag bytes are restored before each further function, as the one before may have
      // changed them; other fields carry over.
      b.fighter_u8(0x221A, 0x41);
      b.fighter_u8(0x221B, 0x82);
      b.fighter_u8(0x221C, 0x81);
      b.check(what, 0x80093850);
      b.fighter_u8(0x221A, 0x41);
      b.fighter_u8(0x221B, 0x82);
      b.fighter_u8(0x221C, 0x81);
      b.check(what, 0x8009388C);
    }
  }
}

// The window is tried at 7, at 0 and with all bits set, which is -1 as a signed word. The three
// functions differ in their arguments: the second also gets an address in r4, and the third takes
// the fighter in r3 in place of the object.
TEST_P(ShieldLockstep, ReflectionShieldPositionAndPreciseGuardHit) {
  for (const u32 kind : {9u, 14u}) {
    for (const u32 window : {7u, 0u, 0xFFFFFFFFu}) {
      const std::string what = fmt::format("kind {} window {}", kind, window);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter_u32(0x4, kind);
      rt::write32(b.cpu(), kCommonData + 0x2B8, window);
      b.fighter_u8(0x2219, 0x01);
      b.check(what, 0x80093790);
      testing::expect_clean_check(b.bench, b.counts, what, 0x80094098, {kGObj, 0x80930000});
      testing::expect_clean_check(b.bench, b.counts, what, 0x80094138, {kFighter});
    }
  }
}

// The action tests' answers: the raise's and the held shield's chain from
// slot 28 on (the precise-guard test answers from the fighter's input), the
// drop's attack chain from slot 56 on.
void succeed_at(Bench& b, u32 first_slot, u32 count, u32 success) {
  // Every slot of the chain is written, so no earlier answer survives. An index equal to count
  // matches no slot and makes all the tests fail; index 2 from slot 28 sets the word at kAnswers +
  // 36.
  for (u32 i = 0; i < count; ++i) rt::write32(b.cpu(), kAnswers + first_slot + 4 * i, i == success ? 1 : 0);
}

TEST_P(ShieldLockstep, RaiseAnimationOverBreakRaiseLengthAndKind) {
  const struct {
    const char* what;
    u32 broke, kind;
    f32 word0, raise;
  } cases[] = {
      {"raising", 0, 9, 2.0f, 8.0f},           {"reaches the raise length", 0, 9, 7.0f, 8.0f},
      {"raise length 0.0", 0, 9, 0.0f, 0.0f},  {"kind 14 held shield", 0, 14, 7.0f, 8.0f},
      {"broke", 1, 9, 7.0f, 8.0f},             {"NaN frames", 0, 9, kNaN, 8.0f},
      {"NaN raise length", 0, 9, 1.0f, kNaN}, {"odd fraction", 0, 9, 0.7f, 3.3f},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Bench b(GetParam());
    rt::write32(b.cpu(), kAnswers + 24, k.broke);
    b.fighter_u32(0x4, k.kind);
    b.fighter(0x2340, k.word0);
    b.fighter(0x2E8, k.raise);
    b.fighter_u8(0x221B, 0x80);
    b.fighter_u8(0x2219, 0x02);
    b.fighter_u8(0x221A, 0x40);
    b.check(k.what, 0x800926DC);
    // The flags are put back for the held shield's entry, but the frame count at 0x2340 stays as
    // the raise left it.
    b.fighter_u8(0x2219, 0x02);
    b.fighter_u8(0x221A, 0x40);
    b.check(k.what, 0x80092908);
  }
}

// Both interrupts run on the same cases, although their chains differ by one test; the index in
// the table is that of the shorter chain and is translated below.
TEST_P(ShieldLockstep, RaiseAndHoldInterruptsReleaseThenOfferTheirActions) {
  const struct {
    const char* what;
    u32 held, latch, word7, kind;
    f32 word4;
    u8 shield, reflect, statistics;
    u32 success;  // index in the held shield's chain, 6 for none
    u32 pressed;  // a guard press makes the raise's precise-guard test succeed
  } cases[] = {
      {"held, nothing", 0x80000000, 0, 3, 9, 5.5f, 0x80, 0x00, 0, 6, 0},
      {"held, dodge", 0x80000000, 0, 0, 9, 5.5f, 0x80, 0x00, 0, 1, 0},
      {"held, jump", 0x80000000, 0, 1, 9, 0.0f, 0x00, 0x10, 0, 4, 0},
      {"held, platform drop", 0x80000000, 0, 0xFFFFFFFF, 9, 0.0f, 0x80, 0x10, 0, 5, 0},
      {"precise guard first", 0x80000000, 0, 2, 9, 5.5f, 0x80, 0x00, 0, 0, 0x40},
      {"released, hold over", 0, 0, 3, 9, 0.0f, 0x80, 0x00, 0x08, 6, 0x40},
      {"latched, hold -0.0", 0x80000000, 1, 3, 9, -0.0f, 0x80, 0x10, 0, 6, 0},
      {"latched, NaN hold", 0x80000000, 1, 3, 9, kNaN, 0x80, 0x00, 0, 6, 0},
      {"released, hold running", 0x00000001, 0, 3, 9, 0.25f, 0x80, 0x00, 0, 2, 0},
      {"no bubble drops", 0x80000000, 0, 3, 9, 5.5f, 0x00, 0x00, 0x08, 0, 0x40},
      {"no bubble, kind 14", 0x80000000, 0, 3, 14, 5.5f, 0x00, 0x00, 0, 0, 0},
      {"released, kind 14", 0, 0, 3, 14, 0.0f, 0x80, 0x00, 0, 0, 0},
  };
  for (const auto& k : cases) {
    for (const u32 fn : {0x80092758u, 0x80092A78u}) {
      const std::string what = fmt::format("{} in {:#x}", k.what, fn);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter_u32(0x65C, k.held);
      b.fighter_u32(0x234C, k.latch);
      b.fighter_u32(0x235C, k.word7);
      b.fighter_u32(0x4, k.kind);
      b.fighter(0x2350, k.word4);
      b.fighter(0x1998, 21.75f);
      b.fighter_u8(0x221B, u8(k.shield | 0x41));
      b.fighter_u8(0x2218, u8(k.reflect | 0x02));
      b.fighter_u8(0x221F, k.statistics);
      b.fighter_u32(0x668, k.pressed);
      b.fighter_u8(0x672, 1);
      // The frame count 1.0 and the press counter 1 are both inside the window of 4, so the
      // pressed bits alone decide whether the precise guard succeeds.
      b.fighter(0x2340, 1.0f);
      // The raise's chain has the grab test of the raise between the roll and
      // the grab; the held shield's has not.
      const u32 slot[6] = {0, 1, 2, 4, 5, 6};
      // A jump, index 4, becomes slot 5 and so kAnswers + 48. Slot 3, the raise's own grab test,
      // stays at 0 in every case, and 7 lies past the end for none.
      succeed_at(b, 28, 7, k.success < 6 ? slot[k.success] : 7);
      b.check(what, fn);
    }
  }
}

// The first part runs three functions in a row on one bench, so each starts from the state left by
// the one before. The second part drives the drop's interrupt through its action answers.
TEST_P(ShieldLockstep, ReleaseLatchLeavingTheShieldAndTheDropInterrupt) {
  for (const u32 held : {0x80000000u, 0x7FFFFFFFu}) {
    for (const u32 kind : {9u, 14u}) {
      const std::string what = fmt::format("held {:#x} kind {}", held, kind);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter_u32(0x65C, held);
      b.fighter_u32(0x4, kind);
      b.fighter_u8(0x221F, held == 0x80000000 ? 0x08 : 0xF7);
      b.check(what, 0x80092BCC);
      b.check(what, 0x80092BE8);
      b.check(what, 0x800928CC);
    }
  }
  // 0x80000000 is non-zero but negative as a signed word, so a test for non-zero and a test for
  // above zero part ways on it.
  for (const u32 word7 : {0u, 1u, 0x80000000u}) {
    for (u32 success = 0; success <= 13; ++success) {
      const std::string what = fmt::format("word 7 {:#x}, test {} succeeds", word7, success);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter_u32(0x235C, word7);
      succeed_at(b, 56, 11, success);
      rt::write32(b.cpu(), kAnswers + 96, success == 11 ? 1 : 0);
      // Offsets 32 and 48 belong to the other action chain, outside the range succeed_at has just
      // written, so they have to be set or cleared by hand for each run.
      rt::write32(b.cpu(), kAnswers + 32, success == 12 ? 1 : 0);
      rt::write32(b.cpu(), kAnswers + 48, success == 13 ? 1 : 0);
      b.check(what, 0x80092CFC);
    }
  }
}

// The health cases use both zeros, a negative value and NaN, because a shield held with no health
// left must be told apart from one with 37.3. Kinds 14 and 18 repeat the press and the hold for
// their own branches.
TEST_P(ShieldLockstep, GuardInputTestsAndGuardWordSetters) {
  const struct {
    const char* what;
    u32 pressed, held;
    u8 counter;
    f32 health;
    u32 kind;
  } cases[] = {
      {"press in the window", 0x20, 0, 3, 37.3f, 9},
      {"press at the window falls to the held bit", 0x40, 0x80000000, 4, 37.3f, 9},
      {"press at the window, nothing held", 0x40, 0, 4, 37.3f, 9},
      {"held, health zero", 0, 0x80000000, 0, 0.0f, 9},
      {"held, health -0.0", 0, 0x80000000, 0, -0.0f, 9},
      {"held, negative health", 0, 0x80000000, 0, -2.5f, 9},
      {"held, NaN health", 0, 0x80000000, 0, kNaN, 9},
      {"held, kind 18", 0x1F, 0x80000000, 0, 37.3f, 18},
      {"held, kind 14", 0, 0xFFFFFFFF, 0, 37.3f, 14},
      {"press, kind 18", 0x60, 0, 0, 37.3f, 18},
      {"press, kind 14", 0x60, 0, 0, 37.3f, 14},
      {"nothing", 0x9F, 0x7FFFFFFF, 0, 37.3f, 9},
  };
  for (const auto& k : cases) {
    for (const u32 fn : {0x80091A2Cu, 0x80091A4Cu, 0x80091AD8u}) {
      const std::string what = fmt::format("{} in {:#x}", k.what, fn);
      SCOPED_TRACE(what);
      Bench b(GetParam());
      b.fighter_u32(0x668, k.pressed);
      b.fighter_u32(0x65C, k.held);
      b.fighter_u8(0x672, k.counter);
      b.fighter(0x1998, k.health);
      b.fighter_u32(0x4, k.kind);
      // The word, like the flag bytes after it, starts with a recognisable non-zero value, so a
      // store that is missing or too wide changes the outcome.
      b.fighter_u32(0x2360, 0x5A5A5A5A);
      b.fighter_u8(0x221C, 0x81);
      b.fighter_u8(0x2219, 0x01);
      b.fighter_u8(0x221A, 0x40);
      b.fighter_u8(0x221B, 0x02);
      testing::expect_clean_check(b.bench, b.counts, what, fn, {kGObj, 0xC0FFEE01});
    }
  }
  for (const f32 v : {12.7f, -3.5f, 0.0f, kNaN, 3.0e9f, -3.0e9f}) {
    const std::string what = fmt::format("frames {}", v);
    Bench b(GetParam());
    b.common(0x68, v);
    b.check(what, 0x80091B9C);
    // Runs on the same bench as the check before it, with a value in r4 that is easy to recognise
    // wherever it ends up.
    b.check(what, 0x80091B90, 0xDEADBEEF);
  }
}

// The joint flags vary whether the matrix gets marked, while the trigger and dead zone vary the
// press depth. A trigger exactly on the dead zone has its own case, as has NaN, which fails every
// ordered comparison.
TEST_P(ShieldLockstep, StartUpPressDepthAndEntriesByKind) {
  const struct {
    const char* what;
    f32 trigger, dead_zone;
    u32 joint_flags, kind;
  } cases[] = {
      {"pressed", 0.77f, 0.3f, 0x40, 9},
      {"below the dead zone", 0.1f, 0.3f, 0x40, 9},
      {"at the dead zone", 0.3f, 0.3f, 0x40, 9},
      {"fully pressed", 1.0f, 0.3f, 0x40, 9},
      {"NaN trigger", kNaN, 0.3f, 0x40, 9},
      {"dead zone 1.0", 0.5f, 1.0f, 0x40, 9},
      {"dead zone 1.0 at 1.0", 1.0f, 1.0f, 0x40, 9},
      {"matrix marked", 0.77f, 0.3f, 0x00800040, 9},
      {"matrix not marked", 0.77f, 0.3f, 0x02000000, 9},
      {"kind 18", 0.77f, 0.3f, 0x40, 18},
      {"kind 14", 0.77f, 0.3f, 0x40, 14},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    for (const u32 fn : {0x800921DCu, 0x800924C0u, 0x800923B4u}) {
      Bench b(GetParam());
      b.fighter(0x650, k.trigger);
      b.common(0x10, k.dead_zone);
      rt::write32(b.cpu(), kShieldJoint + 0x14, k.joint_flags);
      b.fighter_u32(0x4, k.kind);
      b.fighter_u8(0x221C, 0xF1);
      b.fighter_u8(0x2219, 0x01);
      b.fighter_u8(0x221A, 0x40);
      b.fighter_u8(0x221B, 0x02);
      // This overwrites the guard values of the constructor as well, so the functions start from
      // twelve known, distinct words.
      for (u32 w = 0; w < 12; ++w) b.fighter_u32(0x2340 + 4 * w, 0x3F000000 + w);
      b.check(fmt::format("{} in {:#x}", k.what, fn), fn);
    }
  }
  Bench b(GetParam());
  // The checks share one bench, so their calls pile up in the log one after another.
  for (const u32 id : {1047u, 0u, 0xFFFFFFFFu}) {
    b.cpu().regs.gpr[5] = kShieldJoint;
    testing::expect_clean_check(b.bench, b.counts, "effect spawn", 0x80092158, {kGObj, id, kShieldJoint});
  }
}

// A shield joint of 0 stops the game in the engine's assertion, with the
// setter's line: the scale's in the display and the stun, the translation's
// in the start-up.
TEST_P(ShieldLockstep, NullShieldJointStopsInTheAssertion) {
  const struct {
    u32 fn, line;
  } cases[] = {{0x80091E78, 760}, {0x80092F2C, 760}, {0x80093354, 760}, {0x800921DC, 916}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", k.fn));
    Bench b(GetParam());
    // Clears the part table's entry for the shield bone; the rest of the way to the joint stays
    // intact.
    rt::write32(b.cpu(), kParts + 16 * kBone, 0);
    // The display does nothing without a bubble, so one has to be up for it to get as far as the
    // joint.
    b.fighter_u8(0x221B, 0x80);
    // The inner bench is called directly here, so the arguments that Bench::check would pass are
    // set by hand.
    b.cpu().regs.gpr[3] = kGObj;
    b.cpu().regs.gpr[4] = 0;
    // Both runs stop alike, so the check passes the assertion's own stop on.
    try {
      b.bench.check(k.fn);
      // Reached only when the function returned normally, which is itself the failure.
      ADD_FAILURE() << "no stop";
    } catch (const FatalText& stop) {
      EXPECT_EQ(stop.text, "assertion");
    }
    u32 n = b.calls(), at = 0;
    while (n > 0 && b.logged_target(n - 1) != 0x80388220) --n;
    // n is one above the index of the found entry, and 0 means that no assertion was logged.
    // Stopping here keeps n - 1 from wrapping round.
    ASSERT_GT(n, 0u);
    at = kLog + 4 + kEntry * (n - 1);
    // The assertion's three arguments are at offsets 4, 8 and 12. The first and third are compared
    // as guest addresses, the second as the line number.
    EXPECT_EQ(rt::read32(b.cpu(), at + 4), 0x804D3AF8u);
    EXPECT_EQ(rt::read32(b.cpu(), at + 8), k.line);
    EXPECT_EQ(rt::read32(b.cpu(), at + 12), 0x804D3B00u);
  }
}

// Runs each test above once per mode; the value arrives through GetParam() and goes straight into
// the Bench constructor.
INSTANTIATE_TEST_SUITE_P(FpModes, ShieldLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game
