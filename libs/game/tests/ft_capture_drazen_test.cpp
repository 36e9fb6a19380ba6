// Drazen's captive in lockstep against guest code written from the steps,
// in both floating-point modes: the mash step, the wriggle step with its
// per-axis limit, its timer and animation-rate cycle and its assertion
// lines, the two capture set-ups, the squeezed and wait states' entries and
// steps with the break-out at exactly zero, and the thrown entry.
#include <fmt/format.h>

#include "ft_capture_bench.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_capture_drazen();

namespace korv::game::capture_bench::drazen_test {
namespace {

constexpr u32 ftCo_800BC438 = 0x800BC438, ftCo_800BC458 = 0x800BC458, ftCo_800BC4A8 = 0x800BC4A8;
constexpr u32 ftCo_800BC7E0 = 0x800BC7E0, ftCo_800BC8D4 = 0x800BC8D4;
constexpr u32 ftCo_800BC9C8 = 0x800BC9C8, ftCo_CaptureDamageDrazen_Anim = 0x800BCA54;
constexpr u32 ftCo_800BCAF4 = 0x800BCAF4, ftCo_CaptureDamageDrazenAir_Anim = 0x800BCB80;
constexpr u32 ftCo_800BCC20 = 0x800BCC20, ftCo_CaptureWaitDrazen_Anim = 0x800BCC7C;
constexpr u32 ftCo_800BCD00 = 0x800BCD00, ftCo_CaptureWaitDrazenAir_Anim = 0x800BCD5C;
constexpr u32 ftCo_800BCDE0 = 0x800BCDE0;
// Bench fills part i with kJoint + 0x100 * (i + 1), so the bone answer 3 leads here; the two have
// to change together.
constexpr u32 kBone = kJoint + 0x400;  // the joint of the bone index the stand-in answers

enum Answer : u32 { timer0, decrement, mash_amount, wriggle_time, wriggle_rate, scale, limit, mashed, bone, frames };
// Slots of kSeen, a separate area, so sharing numbers with Answer does no harm.
enum Seen : u32 { rate_arg, state_id, state_flags, timer_arg };

// Keeps r4 and r5 of the state change, so that the entry tests can compare the state id and flags
// that were passed.
void change_state(rt::Cpu& c) {
  rt::write32(c, kSeen + 4 * state_id, c.regs.gpr[4]);
  rt::write32(c, kSeen + 4 * state_flags, c.regs.gpr[5]);
}

struct DrazenBench : Bench {
  DrazenBench() {
    bench.load(guest_code_ft_capture_drazen());
    for (const char* unit : {"ftCo_CaptureDrazen", "ftCo_CaptureDamageDrazen", "ftCo_CaptureWaitDrazen",
                             "ftCo_ThrownDrazen"})
      bench.register_unit(std::string("vantor/ft/kinds/ftCommon/") + unit);
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3, f1 = rt::return_kind::f1;
    stand_ins({
        {0x8007DB58, nothing, none},          {0x8009750C, nothing, none},
        {0x800DD168, nothing, none},
        // The state change as the real one changes the record.
        {0x800693AC, state_change_lockstep::changes_fighter_state<change_state>, none},
        {0x8007E2FC, nothing, none},          {0x8007DBCC, keep_f1<timer_arg>, none},
        {0x8007E2F4, nothing, none},          {0x8006EBA4, nothing, none},
        {0x8007D5D4, nothing, none},          {0x800DB368, nothing, none},
        {0x800DA698, nothing, none},          {0x800DC750, nothing, none},
        {0x80067BB4, nothing, none},          {0x803732E8, nothing, none},
        {0x80388220, assertion, none},        {0x8006F190, keep_f1<rate_arg>, none},
        {0x8007DC08, grab_mash<mashed>, r3},          {0x8007500C, word_answer<bone>, r3},
        {0x8006F238, word_answer<frames>, r3},
        {0x80132DC0, single_answer<timer0>, f1},       {0x80132DD0, single_answer<decrement>, f1},
        {0x80132DE0, single_answer<mash_amount>, f1},  {0x80132DF0, single_answer<wriggle_time>, f1},
        {0x80132E00, single_answer<wriggle_rate>, f1}, {0x80132E10, single_answer<scale>, f1},
        {0x80132E20, single_answer<limit>, f1},
    });
    answer(timer0, 71.100006f);
    answer(decrement, 1.1f);
    // One step above 3.3f on purpose: 4.4f - 1.1f rounds to this very single, so a timer of 4.4
    // reaches exactly 0 after one decay and one counted mash.
    answer(mash_amount, 3.3000002f);
    answer(wriggle_time, 6.0f);
    answer(wriggle_rate, 1.7500001f);
    answer(scale, 0.3f);
    // The single that 0.6f + 0.3f gives, which lets a case land exactly on the limit; 0.9f is one
    // step lower and would put that sum over it.
    answer(limit, 0.90000004f);
    answer(bone, 3u);
    // Nonzero keeps a squeezed step in its state; 0 stands for the last frame and sends it on to
    // wait.
    answer(frames, 1u);
    set(0x2C, 1.0f);
    // Opposite to the captive's own 1.0, so a facing taken from the capturer shows up as -1.0 at
    // 0x2C.
    rt::write32(cpu(), kPartner + 0x2C, bits(-1.0f));
    set(0x234C, 0.3f);
    set(0x2350, 0.90000004f);
    rt::write32(cpu(), kBone + 0x14, 0);
  }
  void joint(f32 y, f32 z) {
    rt::write32(cpu(), kBone + 0x3C, bits(y));
    rt::write32(cpu(), kBone + 0x40, bits(z));
  }
  f32 joint_y() { return single_at(cpu(), kBone + 0x3C); }
  f32 joint_z() { return single_at(cpu(), kBone + 0x40); }
};

TEST(CaptureDrazenLockstep, MashStepLowersTheTimerAndKeepsTheResult) {
  struct Case {
    const char* what;
    f32 timer, decrement;
    u32 mashed;
  };
  const Case cases[] = {
      {"no mash", 10.0f, 1.1f, 0}, {"mash", 10.0f, 1.1f, 1}, {"rounding", 0.3f, 0.1f, 1}, {"NaN decay", 5.0f, kNaN, 0},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      DrazenBench b;
      b.set(0x1A4C, k.timer);
      b.answer(decrement, k.decrement);
      b.answer(mashed, k.mashed);
      // Neither 0 nor 1, so the check below fails if the step leaves the old word in place when
      // nothing was mashed.
      b.set_word(0x2340, 0xABCD);
      b.check(k.what, ftCo_800BC458, {kGObj});
      EXPECT_EQ(b.word(0x2340), k.mashed);
    }
  });
}

// The axes are limited separately: with scale 0.3 and limit 0.9, a z of 0.7 would reach 1.0 and is
// refused while y still moves from 0.1 to 0.4. The timer at 0x2348 counts down by one per step,
// and the mash result left at 0x2340 decides whether an idle or expiring wriggle starts again.
TEST(CaptureDrazenLockstep, WriggleNudgesEachAxisWithinTheLimit) {
  struct Case {
    const char* what;
    f32 wriggle;
    i8 dx, dy;
    f32 y, z;
    u32 mashed, flags;
  };
  const Case cases[] = {
      {"both axes nudged", 3.0f, 1, 1, 0.1f, 0.2f, 0, 0},
      {"signed directions", 3.0f, -1, -1, 0.1f, -0.2f, 0, 0x40},
      {"z over the limit, y still nudged", 3.0f, 1, 1, 0.1f, 0.7f, 0, 0x00800040},
      {"y over the limit, z still nudged", 3.0f, 1, -1, -0.7f, 0.1f, 0, 0x02000000},
      {"exactly at the limit", 3.0f, 1, 0, 0.0f, 0.6f, 0, 0},
      {"runs out without a mash", 1.0f, 0, 0, 0.0f, 0.0f, 0, 0},
      {"runs out with a mash restarts", 1.0f, 1, 0, 0.0f, 0.0f, 1, 0},
      {"below one runs out", 0.5f, 0, 1, 0.0f, 0.0f, 0, 0},
      {"idle without a mash", 0.0f, 1, 1, 0.3f, 0.3f, 0, 0},
      {"idle with a mash starts", 0.0f, 1, 1, 0.3f, 0.3f, 1, 0},
      {"negative zero is idle", -0.0f, 1, 1, 0.3f, 0.3f, 1, 0},
      {"NaN wriggle", kNaN, 1, 1, 0.3f, 0.3f, 1, 0},
      {"NaN translation", 3.0f, 1, 1, kNaN, 0.3f, 0, 0},
      {"negative timer", -2.0f, 1, 1, 0.0f, 0.0f, 1, 0},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      DrazenBench b;
      b.set(0x2348, k.wriggle);
      // The byte at 0x1A50 steers z and the one at 0x1A51 steers y, so dx pairs with k.z and dy
      // with k.y.
      rt::write8(b.cpu(), kFighter + 0x1A50, u8(k.dx));
      rt::write8(b.cpu(), kFighter + 0x1A51, u8(k.dy));
      b.joint(k.y, k.z);
      b.set_word(0x2340, k.mashed);
      rt::write32(b.cpu(), kBone + 0x14, k.flags);
      b.check(k.what, ftCo_800BC4A8, {kGObj});
    }
  });
  // The direction byte 0xFF moves by minus the scale; the idle timer with no
  // mash leaves the joint and the rate alone.
  DrazenBench b;
  b.set(0x2348, 3.0f);
  rt::write8(b.cpu(), kFighter + 0x1A50, 0xFF);
  rt::write8(b.cpu(), kFighter + 0x1A51, 0x01);
  b.joint(0.25f, 0.5f);
  b.check("0xFF", ftCo_800BC4A8, {kGObj});
  EXPECT_EQ(b.joint_z(), 0.5f - 0.3f);
  EXPECT_EQ(b.joint_y(), 0.25f + 0.3f);
  EXPECT_EQ(b.get(0x2348), 2.0f);
  DrazenBench idle;
  idle.set(0x2348, 0.0f);
  idle.joint(0.25f, 0.5f);
  idle.set_word(0x2340, 0);
  // A marker in the slot keep_f1 would overwrite; finding it unchanged afterwards proves that the
  // animation rate was not set.
  rt::write32(idle.cpu(), kSeen + 4 * rate_arg, 0x12345678);
  idle.check("idle", ftCo_800BC4A8, {kGObj});
  EXPECT_EQ(idle.joint_z(), 0.5f);
  EXPECT_EQ(rt::read32(idle.cpu(), kSeen + 4 * rate_arg), 0x12345678u);
}

TEST(CaptureDrazenLockstep, WriggleAssertsOnAMissingJointAtTheFirstAccess) {
  // The z read comes first; __assert does not return.
  DrazenBench b;
  b.set(0x2348, 3.0f);
  // Part entries are 16 bytes apart and the bone answer is 3, so this removes just the joint the
  // step looks up.
  rt::write32(b.cpu(), kParts + 16 * 3, 0);
  EXPECT_EQ(b.stop_text(ftCo_800BC4A8, {kGObj}),
            "assert line 1019");
}

TEST(CaptureDrazenLockstep, CaptureSetUpsTieTheCaptiveToDrazen) {
  for (const u32 fn : {ftCo_800BC7E0, ftCo_800BC8D4}) {
    in_both_modes([&] {
      DrazenBench b;
      // All bits set, so the result 0xFA shows that bits 0x04 and 0x01 are cleared and the other
      // six survive.
      rt::write8(b.cpu(), kFighter + 0x221B, 0xFF);
      // A wriggle still running from before, which the set-up has to reset to 0.
      b.set(0x2348, 5.0f);
      b.check(fmt::format("{:#x}", fn), fn, {kGObj, kPartnerGObj});
      EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x221B), 0xFA);
      EXPECT_EQ(b.word(0x1A58), kPartnerGObj);
      EXPECT_EQ(b.word(0x1A5C), kPartnerGObj);
      EXPECT_EQ(b.get(0x2C), -1.0f);
      EXPECT_EQ(b.get(0x2348), 0.0f);
      EXPECT_EQ(b.get(0x234C), 0.3f);
      EXPECT_EQ(b.get(0x2350), 0.90000004f);
      EXPECT_EQ(b.seen(timer_arg), 71.100006f);
    });
  }
}

TEST(CaptureDrazenLockstep, SqueezedAndWaitEntries) {
  struct Case {
    u32 fn, id;
    bool flag, passes_flag;
  };
  // States 279 and 284 pass 0x200000 on when the flag is set; 280 and 285 pass 0 even then, which
  // is why their rows set it.
  const Case cases[] = {
      {ftCo_800BC9C8, 279, false, false}, {ftCo_800BC9C8, 279, true, true},   {ftCo_800BCAF4, 284, false, false},
      {ftCo_800BCAF4, 284, true, true},   {ftCo_800BCC20, 280, true, false},  {ftCo_800BCD00, 285, true, false},
  };
  for (const Case& k : cases) {
    const std::string what = fmt::format("{:#x} flag {}", k.fn, k.flag);
    DrazenBench b;
    // The flag is bit 0x02 of this byte: 0xFF has it, 0xFD lacks it alone.
    rt::write8(b.cpu(), kFighter + 0x2222, k.flag ? 0xFF : 0xFD);
    b.check(what, k.fn, {kGObj});
    EXPECT_EQ(rt::read32(b.cpu(), kSeen + 4 * state_id), k.id) << what;
    EXPECT_EQ(rt::read32(b.cpu(), kSeen + 4 * state_flags), k.passes_flag ? 0x200000u : 0u) << what;
    EXPECT_EQ(b.word(0x21B0), 0x800DB464u) << what;
  }
}

TEST(CaptureDrazenLockstep, SqueezeAndWaitStepsBreakOutAtZero) {
  struct Case {
    const char* what;
    f32 timer;
    u32 mashed, frames;
    bool breaks;
  };
  // Zero itself has to break out: 1.1 - 1.1 is exactly 0. A NaN timer compares false and stays
  // captive, and the last frame of a squeeze takes precedence over the break-out.
  const Case cases[] = {
      {"above zero", 10.0f, 0, 1, false},
      {"exactly zero after the decay", 1.1f, 0, 1, true},
      {"exactly zero after the mash", 4.4f, 1, 1, true},
      {"NaN timer", kNaN, 1, 1, false},
      {"last frame goes to wait even at zero", 1.1f, 0, 0, false},
  };
  for (const u32 fn : {ftCo_CaptureDamageDrazen_Anim, ftCo_CaptureDamageDrazenAir_Anim, ftCo_CaptureWaitDrazen_Anim,
                       ftCo_CaptureWaitDrazenAir_Anim}) {
    const bool waits = fn == ftCo_CaptureWaitDrazen_Anim || fn == ftCo_CaptureWaitDrazenAir_Anim;
    in_both_modes([&] {
      for (const Case& k : cases) {
        // The frames answer of 0 expects a squeezed step to move on to wait, so this row does not
        // apply to the wait steps.
        if (waits && !k.frames) continue;
        const std::string what = fmt::format("{:#x} {}", fn, k.what);
        DrazenBench b;
        b.set(0x1A4C, k.timer);
        b.set(0x2348, 2.0f);
        b.joint(0.1f, 0.1f);
        b.answer(mashed, k.mashed);
        b.answer(frames, k.frames);
        b.check(what, fn, {kGObj});
        // The facing tells the outcome: a break-out turns the captive to -1.0, while staying or
        // going to wait leaves 1.0.
        EXPECT_EQ(b.get(0x2C), k.breaks ? -1.0f : 1.0f) << what;
      }
    });
  }
}

TEST(CaptureDrazenLockstep, ThrownEntryTakesDrazensFacingAndTheModelScaleWrapper) {
  for (const u32 id : {281u, 282u, 286u, 287u}) {
    DrazenBench b;
    // The flag bit is set here too, yet the thrown entry is expected to pass state flags of 0.
    rt::write8(b.cpu(), kFighter + 0x2222, 0xFF);
    b.set_word(0x2340, 9);
    b.check(fmt::format("thrown {}", id), ftCo_800BCDE0, {kGObj, id});
    EXPECT_EQ(b.get(0x2C), -1.0f);
    EXPECT_EQ(b.word(0x2340), 0u);
    EXPECT_EQ(b.word(0x21B0), 0x800DE508u);
    EXPECT_EQ(rt::read32(b.cpu(), kSeen + 4 * state_id), id);
    EXPECT_EQ(rt::read32(b.cpu(), kSeen + 4 * state_flags), 0u);
  }
  DrazenBench b;
  // No value is pinned here; the lockstep comparison alone judges this function.
  b.check("model scale", ftCo_800BC438, {kPartnerGObj});
}

}  // namespace
}  // namespace korv::game::capture_bench::drazen_test
