// Umvari's egg in lockstep against guest code written from the steps, in
// both floating-point modes: hiding the victim, the swell step from its
// first frame to its end, laying the egg on the ground and in the air, the
// egg's timer, struggle animation and break-out at exactly zero, the air
// and ground physics and collision, and the hit callback's fused damage
// step and its egg-breaking hit kinds.
#include <fmt/format.h>

#include "ft_capture_bench.h"
#include "state_change_lockstep.h"

// Runs the egg functions at their guest addresses in lockstep and pins the values they leave in
// the fighter record and the joints. EggBench seeds a fighter that is already inside an egg:
// scales stored, egg model attached, swell settings filled in. Laying the egg installs the swell
// step at 0x21BC and the hit callback at 0x21F0; the swell step later clears its own slot, and the
// egg's animation step drains the timer at 0x1A4C until the break-out. Tests of a later phase
// start from the seeded record instead of laying the egg first, so the seeds have to agree with
// what laying stores.
const korv::testing::GuestCode& guest_code_ft_capture_egg();

namespace korv::game::capture_bench::egg_test {
namespace {

constexpr u32 ftCo_800BBC88 = 0x800BBC88, ftCo_800BBCC0 = 0x800BBCC0, ftCo_800BBED4 = 0x800BBED4;
constexpr u32 ftCo_UmvariEgg_Anim = 0x800BC1B0, ftCo_UmvariEgg_Phys = 0x800BC308, ftCo_UmvariEgg_Coll = 0x800BC340;
constexpr u32 ftCo_800BC388 = 0x800BC388, ftCo_800BC3AC = 0x800BC3AC, ftCo_800BC3D0 = 0x800BC3D0;
// The root joint is kJoint itself; the egg model and its child lie far enough above it that their
// scales and flags do not overlap.
constexpr u32 kEggJoint = kJoint + 0x800, kEggChild = kJoint + 0x900;

enum Answer : u32 {
  model,
  facing_dir,
  ratio,
  swell_frames,
  swell,
  escape_time,
  drain,
  mash_amount,
  struggle_frames,
  struggle_rate,
  hurt_frames,
  damage_factor,
  breaks_egg,
  mashed,
  bone,
};
enum Seen : u32 { rate_arg, timer_arg, rate_calls };

// Attaches the egg model by writing its joint to 0x20A0 of the fighter in r3, so code that runs
// after the call finds a model there.
void set_accessory(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x20A0, kEggJoint); }
// Counts the calls as well as keeping f1, because the last rate alone cannot tell one call from
// two, or from none.
void set_rate(rt::Cpu& c) {
  keep_f1<rate_arg>(c);
  rt::write32(c, kSeen + 4 * rate_calls, rt::read32(c, kSeen + 4 * rate_calls) + 1);
}
// Fills the vector r3 points to with values that differ from each other and are exact in binary,
// so swapped components would show.
void break_out_velocity(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3], bits(1.25f));
  rt::write32(c, c.regs.gpr[3] + 4, bits(2.5f));
  rt::write32(c, c.regs.gpr[3] + 8, bits(0.0f));
}

struct EggBench : Bench {
  EggBench() {
    bench.load(guest_code_ft_capture_egg());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_UmvariEgg");
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3, f1 = rt::return_kind::f1;
    stand_ins({
        {0x8007B62C, nothing, none},        {0x80067BB4, nothing, none},
        {0x803732E8, nothing, none},        {0x80388220, assertion, none},
        {0x8007D5D4, nothing, none},        {0x8007D7FC, nothing, none},
        {0x8007E2F4, nothing, none},
        // The state change as the real one changes the record.
        {0x800693AC, state_change_lockstep::changes_fighter_state<nothing>, none},
        {0x8007E620, set_accessory, none},  {0x8000C2F8, nothing, none},
        {0x8007B0C0, nothing, none},        {0x8007B5AC, nothing, none},
        {0x8012CC94, nothing, none},        {0x8007EFC0, nothing, none},
        {0x8007DBCC, keep_f1<timer_arg>, none}, {0x8007DC08, grab_mash<mashed>, r3},
        {0x8006F190, set_rate, none},       {0x80088148, nothing, none},
        {0x800676F0, nothing, none},        {0x8012CD88, break_out_velocity, none},
        {0x8007B760, nothing, none},        {0x800CC830, nothing, none},
        {0x80084DB0, nothing, none},        {0x80084F3C, nothing, none},
        {0x80082C74, nothing, none},        {0x8008403C, nothing, none},
        {0x8012CDD4, word_answer<model>, r3}, {0x8007500C, word_answer<bone>, r3},
        {0x8012CD70, word_answer<hurt_frames>, r3}, {0x800C0C88, word_answer<breaks_egg>, r3},
        {0x8012CCC4, single_answer<facing_dir>, f1}, {0x8012CCD0, single_answer<ratio>, f1},
        {0x8012CCF0, single_answer<swell_frames>, f1}, {0x8012CCE0, single_answer<swell>, f1},
        {0x8012CD00, single_answer<escape_time>, f1}, {0x8012CD10, single_answer<drain>, f1},
        {0x8012CD28, single_answer<mash_amount>, f1}, {0x8012CD40, single_answer<struggle_frames>, f1},
        {0x8012CD58, single_answer<struggle_rate>, f1}, {0x8012CDB4, single_answer<damage_factor>, f1},
    });
    answer(model, 0x80B00000u);
    answer(facing_dir, -1.0f);
    answer(ratio, 0.35000002f);
    answer(swell_frames, 9.0f);
    answer(swell, 0.45000002f);
    answer(escape_time, 240.5f);
    answer(drain, 1.1f);
    answer(mash_amount, 3.3000002f);
    answer(struggle_frames, 7.0f);
    answer(struggle_rate, 2.2f);
    answer(hurt_frames, 45u);
    answer(damage_factor, 0.33333334f);
    // Part 1 is kJoint + 0x200. Part 7 would be kJoint + 0x800, the same address as the egg model,
    // so that answer would mix the two joints.
    answer(bone, 1u);
    set(0x1CC, 1.4000001f);
    // Seven different singles for 0x1D0 to 0x1E8, so that a value read from the wrong offset does
    // not pass unnoticed.
    const f32 hurt[] = {0.5f, 1.5f, -0.25f, -0.5f, 2.5f, 0.125f, 3.75f};
    for (u32 i = 0; i < 7; ++i) set(0x1D0 + 4 * i, hurt[i]);
    set(0x1E8, 3.75f);
    // The root joint's scale and its stored copy at 0x2358 start equal, with a different value per
    // axis to expose mixed-up axes; the egg's three stored scales follow at 0x2364.
    const f32 base[] = {1.1f, 0.95f, 1.3000001f};
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(cpu(), kJoint + 0x2C + 4 * i, bits(base[i]));
      set(0x2358 + 4 * i, base[i]);
      set(0x2364 + 4 * i, 1.4000001f);
    }
    set_word(0x20A0, kEggJoint);
    rt::write32(cpu(), kEggJoint + 0x10, kEggChild);
    set(0x234C, 0.45000002f);
    set(0x2350, 9.0f);
  }
  f32 scale_of(u32 joint, u32 i) { return single_at(cpu(), joint + 0x2C + 4 * i); }
  u32 rate_call_count() { return rt::read32(cpu(), kSeen + 4 * rate_calls); }
};

// Hiding sets bit 0x80 and keeps the rest, so 0x01 becomes 0x81. The air value 0x100 has a low
// byte of zero and is there to catch a test of that byte in place of the whole word.
TEST(CaptureEggLockstep, HideAndTheLandingCallbacks) {
  EggBench b;
  rt::write8(b.cpu(), kFighter + 0x221E, 0x01);
  b.check("hide", ftCo_800BBC88, {kGObj});
  EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x221E), 0x81);
  for (const u32 air : {0u, 1u, 0x100u}) {
    EggBench e;
    e.set_word(0xE0, air);
    for (const u32 fn : {ftCo_UmvariEgg_Phys, ftCo_UmvariEgg_Coll, ftCo_800BC388, ftCo_800BC3AC})
      e.check(fmt::format("{:#x} air {}", fn, air), fn, {kGObj});
  }
}

// The count at 0x2354 runs down against the duration at 0x2350 while the size grows from the
// fraction at 0x234C. The step that starts with 1.0 left reaches full size but stays installed;
// removal is left to a step that finds the count already at or below zero.
TEST(CaptureEggLockstep, SwellGrowsToFullSizeThenRemovesItself) {
  struct Case {
    const char* what;
    f32 left, frames, swell;
    u32 flags;
  };
  const Case cases[] = {
      {"first step", 9.0f, 9.0f, 0.45000002f, 0},
      {"middle", 4.0f, 9.0f, 0.45000002f, 0x40},
      {"last step", 1.0f, 9.0f, 0.45000002f, 0x00800040},
      {"used up", 0.0f, 9.0f, 0.45000002f, 0},
      {"nothing to swell", 0.0f, 0.0f, 0.45000002f, 0},
      {"below zero", -1.0f, 9.0f, 0.45000002f, 0},
      {"NaN count swells", kNaN, 9.0f, 0.45000002f, 0},
      {"zero duration", 3.0f, 0.0f, 0.45000002f, 0},
      {"rounding", 2.0f, 3.0f, 0.1f, 0x02000000},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      EggBench b;
      b.set(0x2354, k.left);
      b.set(0x2350, k.frames);
      b.set(0x234C, k.swell);
      b.set_word(0x21BC, 0x800BBCC0);
      rt::write32(b.cpu(), kJoint + 0x14, k.flags);
      // Flipping 0x40 gives the two joints opposite values of that bit, so each row covers both:
      // flags 0 leave the root at 0 and the egg at 0x40.
      rt::write32(b.cpu(), kEggJoint + 0x14, k.flags ^ 0x40);
      b.check(k.what, ftCo_800BBCC0, {kGObj});
      // NaN <= 0.0f is false, so the NaN row expects the callback to stay.
      EXPECT_EQ(b.word(0x21BC), k.left <= 0.0f ? 0u : 0x800BBCC0u);
    }
  });
  // The last step scales by exactly 1.0: the stored scales come back.
  EggBench b;
  b.set(0x2354, 1.0f);
  b.set(0x2350, 4.0f);
  b.set(0x234C, 0.5f);
  // Wipes the root's x scale, so the 1.1 expected below can only come from the stored copy at
  // 0x2358.
  rt::write32(b.cpu(), kJoint + 0x2C, 0);
  b.check("exact end", ftCo_800BBCC0, {kGObj});
  EXPECT_EQ(b.scale_of(kJoint, 0), 1.1f);
  EXPECT_EQ(b.scale_of(kEggJoint, 2), 1.4000001f);
}

TEST(CaptureEggLockstep, LayingTheEgg) {
  for (const u32 air : {0u, 1u}) {
    in_both_modes([&] {
      EggBench b;
      b.set_word(0xE0, air);
      // Removes the seeded model, so the egg joint scaled below has to come from the set_accessory
      // call made while laying.
      b.set_word(0x20A0, 0);
      rt::write8(b.cpu(), kFighter + 0x221E, 0x00);
      b.check(fmt::format("air {}", air), ftCo_800BBED4, {kGObj, kPartnerGObj});
      // The first address is the model scale function that the Drazen tests check; the other two
      // are the hit callback and the swell step tested in this file.
      EXPECT_EQ(b.word(0x21DC), 0x800BC438u);
      EXPECT_EQ(b.word(0x21F0), 0x800BC3D0u);
      EXPECT_EQ(b.word(0x21BC), 0x800BBCC0u);
      EXPECT_EQ(b.word(0x2340), kPartnerGObj);
      EXPECT_EQ(b.get(0x2C), -1.0f);
      EXPECT_EQ(b.get(0x182C), 0.35000002f);
      EXPECT_EQ(b.get(0x2350), 9.0f);
      // The count starts equal to the duration, both from the swell_frames answer of 9.
      EXPECT_EQ(b.get(0x2354), 9.0f);
      EXPECT_EQ(b.get(0x234C), 0.45000002f);
      EXPECT_EQ(b.get(0x2348), 0.0f);
      EXPECT_EQ(b.get(0x2364), 1.4000001f);
      EXPECT_EQ(b.get(0x235C), 0.95f);
      EXPECT_EQ(b.scale_of(kEggJoint, 1), 1.4000001f);
      EXPECT_EQ(b.seen(timer_arg), 240.5f);
      EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x221E), 0x80);
    });
  }
}

// Each joint step asserts at its own call site, in the order of the steps:
// the egg model's scale is set before the root scale is read when laying,
// and the root's scale is set before the egg model's when swelling.
TEST(CaptureEggLockstep, MissingJointsAssertAtTheirSites) {
  const struct {
    const char* what;
    u32 fn, root, egg;
    const char* text;
  } cases[] = {
      {"laying without a root joint", ftCo_800BBED4, 0, kEggJoint, "assert line 823"},
      {"swelling without a root joint", ftCo_800BBCC0, 0, kEggJoint, "assert line 760"},
      {"swelling without an egg model", ftCo_800BBCC0, kJoint, 0, "assert line 760"},
  };
  for (const auto& k : cases) {
    EggBench b;
    rt::write32(b.cpu(), kGObj + 0x28, k.root);
    b.set_word(0x20A0, k.egg);
    // Any count above zero will do: at zero or below, the swell step would remove itself before it
    // reached a joint.
    b.set(0x2354, 4.0f);
    // Replaces set_accessory, which would otherwise put the egg joint back whenever it is called.
    if (!k.egg) b.stand_ins({{0x8007E620, nothing, rt::return_kind::none}});
    EXPECT_EQ(b.stop_text(k.fn, {kGObj, kPartnerGObj}),
              k.text)
        << k.what;
  }
}

// The break-out comes before the struggle: a mash at 50.0 arms the struggle and sets the rate
// once, but the same mash at 4.4 brings the timer to exactly 0 and sets no rate. A struggle that
// ends and is armed again in one step also sets the rate just once.
TEST(CaptureEggLockstep, EggStrugglesAndBreaksOutAtZero) {
  struct Case {
    const char* what;
    f32 timer, frames;
    u32 mashed;
    u32 rate_calls;
  };
  // Frames of -0.0 count as idle, and NaN frames neither end the struggle nor let a mash arm it. A
  // NaN timer does not break out, so its mash still arms the struggle.
  const Case cases[] = {
      {"no struggle, no mash", 50.0f, 0.0f, 0, 0},
      {"a mash arms the struggle", 50.0f, 0.0f, 1, 1},
      {"struggle counts down", 50.0f, 3.0f, 0, 0},
      {"struggle ends without a mash", 50.0f, 1.0f, 0, 1},
      {"struggle ends with a mash rearms", 50.0f, 1.0f, 1, 1},
      {"negative zero frames is idle", 50.0f, -0.0f, 0, 0},
      {"NaN frames", 50.0f, kNaN, 1, 0},
      {"exactly zero after the drain", 1.1f, 0.0f, 0, 0},
      {"exactly zero after the mash", 4.4f, 0.0f, 1, 0},
      {"NaN timer", kNaN, 0.0f, 1, 1},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      EggBench b;
      b.set(0x1A4C, k.timer);
      b.set(0x2348, k.frames);
      b.answer(mashed, k.mashed);
      // An old velocity, so that a break-out writing 0x80 changes the record visibly.
      b.set(0x80, -9.0f);
      b.check(k.what, ftCo_UmvariEgg_Anim, {kGObj});
      EXPECT_EQ(b.rate_call_count(), k.rate_calls);
      EXPECT_EQ(b.word(0x2344), k.mashed);
    }
  });
  EggBench b;
  b.set(0x1A4C, 1.1f);
  b.check("break-out", ftCo_UmvariEgg_Anim, {kGObj});
  EXPECT_EQ(b.get(0x80), 1.25f);
  EXPECT_EQ(b.get(0x84), 2.5f);
}

// Fused means that damage times factor is not rounded before it meets the timer. In the tiny row
// the product is about 1e-50, below the smallest single, and would become 0 if rounded on its own.
TEST(CaptureEggLockstep, HitsTakeTheFusedDamageStep) {
  struct Case {
    const char* what;
    f32 damage, factor, timer;
    u32 type, kind_breaks;
    bool zeroed;
  };
  // The timer is expected at exactly 0 when the type is 3 and the callee also answers nonzero; the
  // rows with just one of the two do not expect it.
  const Case cases[] = {
      {"plain hit", 12.0f, 0.5f, 100.0f, 0, 1, false},
      {"rounded once", 13.7f, 0.33333334f, 100.3f, 2, 1, false},
      {"breaking kind", 12.0f, 0.5f, 100.0f, 3, 1, true},
      {"other kind", 12.0f, 0.5f, 100.0f, 3, 0, false},
      {"NaN damage", kNaN, 0.5f, 100.0f, 0, 0, false},
      {"tiny", 1.0e-30f, 1.0e-20f, 1.0e-38f, 0, 0, false},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      EggBench b;
      b.set(0x1838, k.damage);
      b.answer(damage_factor, k.factor);
      b.set(0x1A4C, k.timer);
      b.set_word(0x18CC, k.type);
      b.set_word(0x18D0, 3);
      b.answer(breaks_egg, k.kind_breaks);
      b.check(k.what, ftCo_800BC3D0, {kGObj});
      EXPECT_EQ(b.word(0x1828), 4u);
      // Other rows pin no timer value here and leave it to the lockstep comparison.
      if (k.zeroed) {
        EXPECT_EQ(b.get(0x1A4C), 0.0f);
      }
    }
  });
}

}  // namespace
}  // namespace korv::game::capture_bench::egg_test
