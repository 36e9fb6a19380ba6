// Quiralle's reflector air entry and air physics and the fire spell's
// callbacks in lockstep against guest code written from their steps, in both
// floating-point modes: the entry's division, the hover counts over zero and
// the sign boundary; the fire's cue (only exactly 1, only with no fire out),
// its starting point's fused multiply-add with the facing and its height, the
// release callbacks only for a created fire, the casting effect's call; the
// loop counters, the fire's owner and the end of the loop; the release
// lockout and the button; the end animations' landing-lag test over zeros
// and NaN.
#include <gtest/gtest.h>

#include <limits>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_quiralle_fire_spell_lockstep();

namespace korv::game::ft_quiralle_fire_spell_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kGObj;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;

constexpr u32 kAirNEnter = 0x8013A9A4, kAirNPhys = 0x8013AB9C, kStartAnim = 0x8013B780, kLoopAnim = 0x8013B89C;
constexpr u32 kEndAnim = 0x8013BA04, kAirEndAnim = 0x8013BD10, kLoopIasa = 0x8013BDD4, kStartPhys = 0x8013BED8;
constexpr u32 kAirPhys[] = {0x8013BF50, 0x8013BFB0, 0x8013C010};
constexpr u32 kAirStartAnim = 0x8013BA8C, kAirLoopAnim = 0x8013BBA8, kAirLoopIasa = 0x8013BE58;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// kFire serves both as the answer of the create call and as the fire already out at 0x222C, so
// those cases differ only in where the address sits.
constexpr u32 kParts = 0x80A40000, kFire = 0x80A50000;

// The joint's world position: answer slots 3 to 5 into the vector at r5.
void joint_position(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8000B1CC, 3, 0);
  // Slot 3 goes to r5, slot 4 to r5 + 4 and slot 5 to r5 + 8. set_up puts jx, jy and 99.0 there,
  // so a depth taken from the joint would show up as 99.0.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, slot(c, 3 + i));
}

// Built anew for each check, so no counter, cue or fire carries over from one run to the next. The
// constructor holds the values that no case varies.
struct FireSpell : fighter_kind_lockstep::KindBench {
  FireSpell()
      : KindBench(guest_code_ft_quiralle_fire_spell_lockstep(),
                  {"vantor/ft/kinds/ftQuiralle/ftquirallespecialn", "vantor/ft/kinds/ftQuiralle/ftquirallespecials"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007CF58, logged<0x8007CF58, 1, 0>, none);
    port(0x8007AEF8, logged<0x8007AEF8, 1, 0>, none);
    port(0x8000B1CC, joint_position, none);
    port(0x802C3BAC, logged<0x802C3BAC, 2, 2, 0, -1, 4>, none);
    port(0x8005FDDC, logged<0x8005FDDC, 3, 0>, none);
    // The trailing number picks the answer slot: the frames left come from slot 1, the owner from
    // slot 2 and the created fire from slot 0.
    port(0x8006F238, logged<0x8006F238, 1, 0, 1>, none);
    port(0x802C3AF0, logged<0x802C3AF0, 1, 0, 2>, none);
    port(0x8007592C, logged<0x8007592C, 2, 1>, none);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, logged<0x800CC730, 1, 0>, none);
    port(0x80096900, logged<0x80096900, 4, 2>, none);
    port(0x80084F3C, logged<0x80084F3C, 1, 0>, none);
    port(0x8007CE94, logged<0x8007CE94, 1, 1>, none);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    word(0x5E8, kParts);
    // The two pointers end in their own table offsets, 0x590 and 0x4C0, so a joint taken from the
    // wrong entry can be told apart.
    put_word(kParts + 0x590, 0x80A60590);
    put_word(kParts + 0x4C0, 0x80A604C0);
    // Four different words, 0x80000020 to 0x8000002C, so two attributes read in the wrong order
    // cannot pass for each other.
    for (u32 o = 0x10; o <= 0x1C; o += 4) attr_word(o, 0x80000010 + o);
    word(0x168, 0xFEDCBA87);
    field(0x170, -2.75f);
    field(0x180, 0.0625f);
    attr(0x2C, 0.11f);
  }
  // Writes the raw word, for integer attributes and for float bits such as NaN or minus zero that
  // must arrive unchanged.
  void attr_word(u32 offset, u32 v) { put_word(fighter_kind_lockstep::kAttrs + offset, v); }
};

TEST(QuiralleFireSpellLockstep, ReflectorAirEntryDividesAndHoverCountsDown) {
  struct Case {
    const char* what;
    f32 vx, divisor;
    u32 hover;
  };
  // 2 / 0 gives infinity and 0 / -0 gives NaN, while 1e-38 is already below the smallest normal
  // single before it is divided. The hover counts sit on both sides of zero, with 0x80000000 and
  // 0xFFFFFFFF negative when read as signed.
  const Case cases[] = {{"plain", 6.0f, 4.0f, 3},        {"rounding", 1.1f, 3.0f, 1},
                        {"zero divisor", 2.0f, 0.0f, 0}, {"zero by zero", 0.0f, -0.0f, 0x80000000},
                        {"NaN", kNaN, 2.0f, 0xFFFFFFFF}, {"denormal", 1e-38f, 1e6f, 0x7FFFFFFF}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    FireSpell b;
    b.field(0x80, k.vx);
    b.field(0x84, 7.5f);
    b.attr(0x08, k.divisor);
    b.attr_word(0x04, 0x80000005);
    // A leftover 2 makes the entry's reset of this word visible.
    b.word(0x2200, 2);
    b.check("air entry", kAirNEnter);
    // The physics gets a bench of its own, with the hover count set directly instead of through
    // the entry. The divisor is reused as the fall attribute at 0x0C, so NaN and zero reach that
    // argument too.
    FireSpell p;
    p.word(0x2340, k.hover);
    p.attr(0x0C, k.divisor);
    p.check("air physics", kAirNPhys);
  });
}

// One row drives both the start and the loop callbacks. The facing is kept as bits so that NaN and
// minus zero stay exact, and left is the answer for the remaining frames.
struct Cue {
  const char* what;
  u32 cue, fire, created, left;
  u32 facing;
  f32 jx, jy, forward, height;
};

// Plain cue: x is 3.25 + 1 * 10 = 13.25, or 3.25 - 10 = -6.75 facing left, and y is 7.5 + 2 = 9.5.
// The values 2, -1 and 0x00010001 are nonzero without being 1, which catches a test for nonzero or
// for the low half alone.
const Cue kCues[] = {
    {"cue", 1, 0, kFire, 1, bits(1.0f), 3.25f, 7.5f, 10.0f, 2.0f},
    {"cue, left", 1, 0, kFire, 0, bits(-1.0f), 3.25f, 7.5f, 10.0f, 2.0f},
    {"cue, nothing created", 1, 0, 0, 1, bits(1.0f), 3.25f, 7.5f, 10.0f, 2.0f},
    {"cue with a fire out", 1, kFire, kFire, 1, bits(1.0f), 3.25f, 7.5f, 10.0f, 2.0f},
    {"cue 2", 2, 0, kFire, 0, bits(1.0f), 3.25f, 7.5f, 10.0f, 2.0f},
    {"cue -1", 0xFFFFFFFF, 0, kFire, 1, bits(1.0f), 3.25f, 7.5f, 10.0f, 2.0f},
    {"cue, high half", 0x00010001, 0, kFire, 1, bits(1.0f), 3.25f, 7.5f, 10.0f, 2.0f},
    {"rounding", 1, 0, kFire, 1, bits(-1.0f), 0.1f, 0.7f, 1.1f, 0.3f},
    {"fused rounding", 1, 0, kFire, 1, bits(0.1f), 1e8f, 0.7f, 3.3f, 1e-8f},
    {"NaN facing", 1, 0, kFire, 1, bits(kNaN), 1.0f, 1.0f, 1.0f, 1.0f},
    {"minus zero facing", 1, 0, kFire, 1, 0x80000000, -0.0f, -0.0f, 1.0f, -0.0f},
};

// The owner in slot 2 defaults to the fighter itself; a test that needs another owner must
// overwrite the slot after this call.
void set_up(FireSpell& b, const Cue& k) {
  b.word(0x2200, k.cue);
  b.word(0x222C, k.fire);
  b.answer(0, k.created);
  b.answer(1, k.left);
  b.answer(2, kGObj);
  b.word(0x2C, k.facing);
  b.float_answer(3, k.jx);
  b.float_answer(4, k.jy);
  b.float_answer(5, 99.0f);
  b.attr(0x20, k.forward);
  b.attr(0x24, k.height);
}

TEST(QuiralleFireSpellLockstep, StartCreatesTheFireAtTheCueAndEndsInTheLoop) {
  both_fp_modes::for_cases_in_both_fp_modes(kCues, [](const Cue& k) {
    for (const u32 fn : {kStartAnim, kAirStartAnim}) {
      FireSpell b;
      set_up(b, k);
      b.check(fn == kStartAnim ? "ground start" : "air start", fn);
    }
  });
}

TEST(QuiralleFireSpellLockstep, LoopCreatesCountsAndEnds) {
  struct Case {
    const char* what;
    u32 first, second, owner;
  };
  // Zero and negative counts probe the signed test, and 0x80000000 less one wraps to 0x7FFFFFFF,
  // which tells a test before the decrement from one after it. The last two rows vary the owner:
  // another object, then none.
  const Case counters[] = {
      {"both run", 3, 2, kGObj},          {"first out", 1, 2, kGObj},
      {"both out", 1, 1, kGObj},          {"both zero", 0, 0, kGObj},
      {"negative", 0xFFFFFFFF, 0, kGObj}, {"wrap", 0x80000000, 0, kGObj},
      {"other owner", 0, 0, 0x80A10004},  {"no owner", 5, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(counters, [](const Case& c) {
    for (const Cue& k : kCues) {
      SCOPED_TRACE(k.what);
      for (const u32 fn : {kLoopAnim, kAirLoopAnim}) {
        FireSpell b;
        set_up(b, k);
        b.word(0x2340, c.first);
        b.word(0x2344, c.second);
        b.answer(2, c.owner);
        b.check(fn == kLoopAnim ? "ground loop" : "air loop", fn);
      }
    }
  });
}

TEST(QuiralleFireSpellLockstep, EndsResetAndLeaveByTheLandingLag) {
  struct Case {
    const char* what;
    u32 left, lag;
  };
  // Minus zero compares equal to zero but NaN does not, and the denormal has only its lowest bit
  // set, so a test on the bits or a flush to zero would take the wrong branch. The answer
  // 0x80000000 is nonzero through its top bit alone.
  const Case cases[] = {{"running", 1, bits(2.5f)},    {"zero lag", 0, 0},     {"minus zero lag", 0, 0x80000000},
                        {"NaN lag", 0, bits(kNaN)},    {"lag", 0, bits(2.5f)}, {"denormal lag", 0, 1},
                        {"high answer", 0x80000000, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 end : {kEndAnim, kAirEndAnim}) {
      FireSpell b;
      b.answer(1, k.left);
      b.attr_word(0x34, k.lag);
      // A fire out and both callback slots filled, so that any change the end makes to them is
      // visible.
      b.word(0x222C, kFire);
      b.word(0x21DC, 0x801393AC);
      b.word(0x21E4, 0x801393AC);
      b.check(end == kEndAnim ? "ground end" : "air end", end);
    }
  });
}

TEST(QuiralleFireSpellLockstep, ReleaseEndsTheLoopAfterTheLockout) {
  struct Case {
    const char* what;
    u32 lockout, held;
  };
  // The button is bit 0x200, and 0xFFFFFDFF holds every button except it. A lockout of 1 is the
  // boundary, 0xFFFFFFFB is -5, and 0x80000000 wraps to a positive number when one is taken off.
  const Case cases[] = {{"locked, released", 3, 0},     {"last frame, released", 1, 0},
                        {"last frame, held", 1, 0x200}, {"past, released", 0xFFFFFFFB, 0xFFFFFDFF},
                        {"past, held", 0, 0xFFFFFFFF},  {"wrap", 0x80000000, 0}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 fn : {kLoopIasa, kAirLoopIasa}) {
      FireSpell b;
      b.word(0x234C, k.lockout);
      b.word(0x65C, k.held);
      b.check(fn == kLoopIasa ? "ground release" : "air release", fn);
    }
  });
}

TEST(QuiralleFireSpellLockstep, HoverHoldsGravityInTheAirStates) {
  struct Case {
    const char* what;
    u32 hover;
  };
  const Case cases[] = {{"hovering", 2}, {"last", 1}, {"done", 0}, {"negative", 0xFFFFFFFF}, {"wrap", 0x80000000}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // The ground start is checked with the same counts as the three air states, since it shares
    // the counter at 0x2348. The reflector's hover count is a different word, 0x2340.
    FireSpell g;
    g.word(0x2348, k.hover);
    g.check("ground start", kStartPhys);
    for (const u32 fn : kAirPhys) {
      FireSpell b;
      b.word(0x2348, k.hover);
      b.check("air", fn);
    }
  });
}

}  // namespace
}  // namespace korv::game::ft_quiralle_fire_spell_lockstep_test
