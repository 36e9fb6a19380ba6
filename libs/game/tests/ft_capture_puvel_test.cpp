// Puvel's inhaled fighter in lockstep against guest code written from the
// steps, in both floating-point modes: the squared distance, the capture
// entry, the pull with its strict per-axis step and its shrink below the
// shrink distance, the entry into the hold, the vertical flicks with their
// windows and the hold's IASA with its sideways flick, struggle and escape
// at exactly zero, and the joint assertions' lines.
#include <fmt/format.h>

#include "ft_capture_bench.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_capture_puvel();

namespace korv::game::capture_bench::puvel_test {
namespace {

constexpr u32 ftCo_800BD19C = 0x800BD19C, ftCo_800BD1DC = 0x800BD1DC, ftCo_800BD39C = 0x800BD39C;
constexpr u32 ftCo_800BD620 = 0x800BD620, ftCo_800BD6EC = 0x800BD6EC, ftCo_CaptureWaitPuvel_IASA = 0x800BD7BC;
constexpr u32 kPoint = 0x80AC0000;

enum Answer : u32 {
  shrink_dist,
  shrink_amount,
  hold_time,
  decrement,
  mash_amount,
  capturer_facing,
  mouth_x,
  mouth_y,
  mouth_z,
  step_x,
  step_y,
  in_inhale_state,
  on_floor,
  mashed,
};
enum Seen : u32 { timer_arg };

// Writes x, y and z through the output pointer in r4. The words are copied as raw bits, so no
// rounding can creep in.
void mouth_point(rt::Cpu& c) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, kAnswer + 4 * (mouth_x + i)));
}
void pull_steps(rt::Cpu& c) {
  for (u32 i = 0; i < 2; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, kAnswer + 4 * (step_x + i)));
}
void square_root(rt::Cpu& c) {
  // The input is narrowed to a single before the root is taken, and the single result goes into
  // both halves of f1, which matters where the paired half is read.
  const f64 v = std::sqrt(f32(c.regs.fpr[1].ps0));
  c.regs.fpr[1] = {f64(f32(v)), f64(f32(v))};
}

// Sets up a victim at (11.3, 4.4, -0.5) and a mouth at (20.25, 7.1, 0.3), with amounts whose low
// bits expose a different rounding.
struct PuvelBench : Bench {
  PuvelBench() {
    bench.load(guest_code_ft_capture_puvel());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_CapturePuvel");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_CaptureWaitPuvel");
    constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3, f1 = rt::return_kind::f1;
    stand_ins({
        {0x8007DB58, nothing, none},     {0x8009750C, nothing, none},
        {0x800DD168, nothing, none},
        // The state change as the real one changes the record.
        {0x800693AC, state_change_lockstep::changes_fighter_state<nothing>, none},
        {0x8007D5D4, nothing, none},     {0x8007E2F4, nothing, none},
        {0x8006EBA4, nothing, none},     {0x8007EBAC, nothing, none},
        {0x8007E2FC, nothing, none},     {0x8007DBCC, keep_f1<timer_arg>, none},
        {0x8007DC08, grab_mash<mashed>, r3},     {0x800DB368, nothing, none},
        {0x80067BB4, nothing, none},     {0x8007B62C, nothing, none},
        {0x800DC750, nothing, none},     {0x800DA698, nothing, none},
        {0x803732E8, nothing, none},     {0x80388220, assertion, none},
        {0x8000D5BC, square_root, f1},   {0x800F5B5C, mouth_point, none},
        {0x800F5B20, pull_steps, none},  {0x800F5A04, nothing, none},
        {0x800F598C, nothing, none},     {0x800F5954, nothing, none},
        {0x800F5A38, word_answer<in_inhale_state>, r3}, {0x800F597C, word_answer<on_floor>, r3},
        {0x800F5B4C, single_answer<shrink_dist>, f1},   {0x800F5B3C, single_answer<shrink_amount>, f1},
        {0x800F5AF0, single_answer<hold_time>, f1},     {0x800F5B00, single_answer<decrement>, f1},
        {0x800F5B10, single_answer<mash_amount>, f1},   {0x800F5A60, single_answer<capturer_facing>, f1},
    });
    // The double 2^52, the bias subtracted when an unsigned integer is converted through memory.
    rt::write64(cpu(), kSda2 + 0x1020, 0x4330000000000000ull);
    answer(shrink_dist, 12.000001f);
    answer(shrink_amount, 0.70000005f);
    answer(hold_time, 95.5f);
    answer(decrement, 1.1f);
    answer(mash_amount, 3.3000002f);
    answer(capturer_facing, -1.0f);
    answer(mouth_x, 20.25f);
    answer(mouth_y, 7.1f);
    answer(mouth_z, 0.3f);
    answer(step_x, 1.5f);
    answer(step_y, 0.75f);
    answer(in_inhale_state, 1u);
    set(0x2C, 1.0f);
    rt::write32(cpu(), kPartner + 0x2C, bits(1.0f));
    const f32 pos[] = {11.3f, 4.4f, -0.5f};
    for (u32 i = 0; i < 3; ++i) set(0xB0 + 4 * i, pos[i]);
    const f32 scale[] = {1.1f, 0.95f, 1.3000001f};
    // Joint and saved scale start equal. Tests that need to see whether the joint was rewritten
    // change its scale first.
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(cpu(), kJoint + 0x2C + 4 * i, bits(scale[i]));
      set(0x236C + 4 * i, scale[i]);
    }
    set(0x2348, 12.000001f);
    set(0x234C, 0.70000005f);
    set(0x2350, 1.5f);
    set(0x2354, 0.75f);
    // Flick limits: sideways uses 0.65 with the integer window 3, up uses 0.7 with the integer
    // window 4, and down uses -0.7 with the float window 3.5.
    set_cd(0x3C, 0.65f);
    rt::write32(cpu(), kCommon + 0x40, 3);
    set_cd(0x44, 0.5f);
    set_cd(0x70, 0.7f);
    rt::write32(cpu(), kCommon + 0x74, 4);
    set_cd(0x464, -0.7f);
    set_cd(0x468, 3.5f);
  }
  f32 joint_scale(u32 i) { return single_at(cpu(), kJoint + 0x2C + 4 * i); }
};

TEST(CapturePuvelLockstep, SquaredDistanceToAPoint) {
  // The second point is the victim's own position and gives zero. The square of 1.0e20 is too
  // large for a single, so the third reaches overflow.
  const f32 points[][3] = {{0.0f, 0.0f, 0.0f}, {11.3f, 4.4f, -0.5f}, {-1.0e20f, 3.0f, 1.0e-30f}, {kNaN, 0.0f, 0.0f},
                           {0.1f, 0.2f, 0.3f}};
  in_both_modes([&] {
    for (const auto& p : points) {
      PuvelBench b;
      for (u32 i = 0; i < 3; ++i) rt::write32(b.cpu(), kPoint + 4 * i, bits(p[i]));
      b.check(fmt::format("point {} {} {}", p[0], p[1], p[2]), ftCo_800BD19C, {kGObj, kPoint});
    }
  });
  PuvelBench b;
  const f32 p[] = {14.3f, 0.4f, 2.5f};
  for (u32 i = 0; i < 3; ++i) {
    rt::write32(b.cpu(), kPoint + 4 * i, bits(p[i]));
    // Placing the victim 1, 2 and 3 units from the point gives 1 + 4 + 9 = 14.
    b.set(0xB0 + 4 * i, p[i] - f32(i + 1));
  }
  b.check("round", ftCo_800BD19C, {kGObj, kPoint});
  EXPECT_EQ(f32(b.cpu().regs.fpr[1].ps0), 14.0f);
}

TEST(CapturePuvelLockstep, CaptureEntryStoresThePullAndSavesTheScale) {
  in_both_modes([] {
    PuvelBench b;
    // Set and clear seeds make both flag changes visible: 0xFF loses the bits of 0x05, and the
    // zero byte at 0x2226 gains 0x20.
    rt::write8(b.cpu(), kFighter + 0x221B, 0xFF);
    rt::write8(b.cpu(), kFighter + 0x2226, 0x00);
    b.check("entry", ftCo_800BD1DC, {kGObj, kPartnerGObj});
    EXPECT_EQ(b.word(0x1A58), kPartnerGObj);
    EXPECT_EQ(b.word(0x1A5C), kPartnerGObj);
    EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x221B), 0xFA);
    EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x2226), 0x20);
    EXPECT_EQ(b.get(0x2C), -1.0f);
    // The stored offset is victim minus mouth, here about -8.95 and -2.7, so adding it back to a
    // moving mouth gives the victim's place.
    EXPECT_EQ(b.get(0x2340), 11.3f - 20.25f);
    EXPECT_EQ(b.get(0x2344), 4.4f - 7.1f);
    EXPECT_EQ(b.get(0x2350), 1.5f);
    EXPECT_EQ(b.get(0x2354), 0.75f);
    EXPECT_EQ(b.get(0x2370), 0.95f);
    // The entry installs the pull function itself as the callback, which is how the next phase
    // gets to run.
    EXPECT_EQ(b.word(0x21B0), 0x800BD39Cu);
    EXPECT_EQ(b.seen(timer_arg), 95.5f);
  });
}

TEST(CapturePuvelLockstep, PullStepsAndShrinks) {
  struct Case {
    const char* what;
    f32 x, y, dist;
    u32 flags;
  };
  // Each axis moves toward zero by its own step and stops there: -5 goes to -3.5, while 1.5
  // against a step of 1.5 becomes zero. The flags go into the joint's word at 0x14, so that both
  // runs meet it in several states.
  const Case cases[] = {
      {"at the mouth", 0.0f, 0.0f, 12.000001f, 0},
      {"length exactly the shrink distance", 12.000001f, 0.0f, 12.000001f, 0},
      {"beyond the shrink distance", 30.0f, -20.0f, 12.000001f, 0},
      {"components equal to the steps", 1.5f, -0.75f, 12.000001f, 0},
      {"clamped both ways", -5.0f, 3.0f, 12.000001f, 0x00800040},
      {"clamped x only", 5.0f, 0.5f, 12.000001f, 0x40},
      {"dirty flag off", 0.3f, 0.2f, 12.000001f, 0x02000000},
      {"negative zeros", -0.0f, -0.0f, 12.000001f, 0},
      {"NaN offset", kNaN, 0.25f, 12.000001f, 0},
      {"NaN shrink distance", 1.0f, 1.0f, kNaN, 0},
      {"rounding", 0.1f, 0.2f, 0.3f, 0},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      PuvelBench b;
      b.set(0x2340, k.x);
      b.set(0x2344, k.y);
      b.set(0x2348, k.dist);
      rt::write32(b.cpu(), kJoint + 0x14, k.flags);
      b.check(k.what, ftCo_800BD39C, {kGObj});
    }
  });
  // At the mouth the victim stands on the mouth point at (1 - amount) of its
  // saved scale; at the shrink distance the joint keeps its scale.
  PuvelBench at;
  at.set(0x2340, 0.0f);
  at.set(0x2344, 0.0f);
  at.check("at the mouth", ftCo_800BD39C, {kGObj});
  EXPECT_EQ(at.get(0xB0), 20.25f);
  EXPECT_EQ(at.get(0xB4), 7.1f);
  EXPECT_EQ(at.get(0xB8), 0.3f);
  // With amount 0.7 the joint keeps about 0.3 of its saved 1.1, or 0.33.
  EXPECT_EQ(at.joint_scale(0), (1.0f - 0.70000005f) * 1.1f);
  PuvelBench edge;
  edge.set(0x2340, 12.000001f);
  edge.set(0x2344, 0.0f);
  // 9.0 differs from the saved 1.1, so a rewrite from the saved scale would show. A length equal
  // to the shrink distance must leave it, although the offset still moves one step.
  rt::write32(edge.cpu(), kJoint + 0x2C, bits(9.0f));
  edge.check("at the shrink distance", ftCo_800BD39C, {kGObj});
  EXPECT_EQ(edge.joint_scale(0), 9.0f);
  EXPECT_EQ(edge.get(0x2340), 12.000001f - 1.5f);
  PuvelBench step;
  step.set(0x2340, 1.5f);
  step.set(0x2344, -0.75f);
  step.check("one step", ftCo_800BD39C, {kGObj});
  EXPECT_EQ(step.get(0x2340), 0.0f);
  EXPECT_EQ(step.get(0x2344), 0.0f);
}

TEST(CapturePuvelLockstep, EntryIntoTheHold) {
  PuvelBench b;
  // From 0xFF the entry must take away bit 0x20 alone, leaving 0xDF, and in the byte at 0x221E it
  // must raise 0x80.
  rt::write8(b.cpu(), kFighter + 0x2226, 0xFF);
  rt::write8(b.cpu(), kFighter + 0x221E, 0x00);
  b.check("hold", ftCo_800BD620, {kGObj});
  EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x2226), 0xDF);
  EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x221E), 0x80);
  EXPECT_EQ(b.word(0x21B0), 0x800DB464u);
}

// window is the up flick's limit; the down flick takes its own from the common data. floor is the
// answer to the floor query.
struct FlickCase {
  const char* what;
  f32 stick;
  u8 counter;
  u32 window, floor;
  u8 counter_after;
};
// A flick needs the stick at or past its limit and the counter below the window, and then sets the
// counter to 254. That value is what blocks a repeat with a window of 4, though a window of 255
// lets it through. The window is signed, so 0xFFFFFFFF is -1 and admits nothing. Down also needs a
// floor, and its 3.5 admits 3 but not 4.
const FlickCase kFlicks[] = {
    {"up flick", 0.8f, 2, 4, 0, 254},
    {"up at the threshold", 0.7f, 3, 4, 0, 254},
    {"up window used", 0.8f, 4, 4, 0, 4},
    {"up after a used flick", 0.8f, 254, 4, 0, 254},
    {"up window above 254", 0.8f, 254, 255, 0, 254},
    {"up window negative", 0.8f, 0, 0xFFFFFFFF, 0, 0},
    {"down on a floor", -0.8f, 3, 4, 1, 254},
    {"down at the threshold", -0.7f, 3, 4, 1, 254},
    {"down off a floor", -0.8f, 3, 4, 0, 3},
    {"down window at the counter", -0.8f, 4, 4, 1, 4},
    {"neutral", 0.0f, 0, 4, 1, 0},
    {"NaN stick", kNaN, 0, 4, 1, 0},
};

TEST(CapturePuvelLockstep, VerticalFlicks) {
  for (const FlickCase& k : kFlicks) {
    PuvelBench b;
    b.set(0x624, k.stick);
    rt::write8(b.cpu(), kFighter + 0x671, k.counter);
    rt::write32(b.cpu(), kCommon + 0x74, k.window);
    b.answer(on_floor, k.floor);
    b.check(k.what, ftCo_800BD6EC, {kGObj});
    EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x671), k.counter_after) << k.what;
  }
}

TEST(CapturePuvelLockstep, HoldSteersStrugglesAndEscapes) {
  struct Case {
    const char* what;
    u32 in_state;
    f32 stick_x;
    u8 counter;
    f32 timer;
    u32 mashed;
    bool escapes;
    u8 counter_after;
  };
  // Any nonzero inhale answer enables the flicks. A sideways counter of 3 still counts against the
  // window word 3, and 4 does not. The timer runs in either state, so 1.1 less 1.1 escapes even
  // with the answer 0.
  const Case cases[] = {
      {"sideways flick right", 1, 0.9f, 2, 50.0f, 0, false, 254},
      {"sideways flick right, in state answered 2", 2, 0.9f, 2, 50.0f, 0, false, 254},
      {"sideways flick left, in state answered the sign bit", 0x80000000, -0.65f, 3, 50.0f, 0, false, 254},
      {"sideways flick left at the threshold", 1, -0.65f, 3, 50.0f, 0, false, 254},
      {"sideways window used", 1, 0.9f, 4, 50.0f, 0, false, 4},
      {"below the threshold", 1, 0.6f, 0, 50.0f, 0, false, 0},
      {"not in an inhale state", 0, 0.9f, 0, 50.0f, 0, false, 0},
      {"exactly zero after the decrement", 0, 0.0f, 0, 1.1f, 0, true, 0},
      {"exactly zero after the mash", 1, 0.0f, 0, 4.4f, 1, true, 0},
      {"NaN timer", 1, 0.0f, 0, kNaN, 1, false, 0},
      {"NaN stick", 1, kNaN, 0, 50.0f, 1, false, 0},
  };
  in_both_modes([&] {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      PuvelBench b;
      b.answer(in_inhale_state, k.in_state);
      b.answer(mashed, k.mashed);
      b.set(0x620, k.stick_x);
      b.set(0x624, 0.8f);
      rt::write8(b.cpu(), kFighter + 0x670, k.counter);
      rt::write8(b.cpu(), kFighter + 0x671, 0);
      b.set(0x1A4C, k.timer);
      // The hold stores the mash result here, so the marker must give way to 0 or 1.
      b.set_word(0x2358, 0xAAAA);
      // A shrunken joint shows the restoration: an escape puts back the saved 1.1, and otherwise
      // 0.2 remains.
      rt::write32(b.cpu(), kJoint + 0x2C, bits(0.2f));
      b.check(k.what, ftCo_CaptureWaitPuvel_IASA, {kGObj});
      EXPECT_EQ(b.word(0x2358), k.mashed);
      EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x670), k.counter_after);
      // Stick y is 0.8 with a fresh counter, so the upward flick fires whenever the flick checks
      // run and the byte stays 0 when they are skipped.
      EXPECT_EQ(rt::read8(b.cpu(), kFighter + 0x671), k.in_state ? 254 : 0);
      EXPECT_EQ(b.get(0x2C), k.escapes ? -1.0f : 1.0f);
      EXPECT_EQ(b.joint_scale(0), k.escapes ? 1.1f : 0.2f);
    }
  });
}

TEST(CapturePuvelLockstep, MissingRootJointAssertsAtItsLine) {
  const struct {
    u32 fn;
    f32 timer;
    const char* text;
  } cases[] = {
      {ftCo_800BD1DC, 0.0f, "assert line 823"},
      {ftCo_800BD39C, 0.0f, "assert line 760"},
      {ftCo_CaptureWaitPuvel_IASA, 0.0f, "assert line 760"},
  };
  for (const auto& k : cases) {
    PuvelBench b;
    // Clears the object's joint pointer after the bench has set it up, so the assertion is the
    // first thing to stop these functions.
    rt::write32(b.cpu(), kGObj + 0x28, 0);
    // An offset of 1 lies inside the shrink distance of 12.000001, where the pull needs the joint.
    // The zero timer below makes the hold escape, where it restores the joint's scale.
    b.set(0x2340, 1.0f);
    b.set(0x1A4C, k.timer);
    EXPECT_EQ(b.stop_text(k.fn, {kGObj, kPartnerGObj}),
              k.text)
        << std::hex << k.fn;
  }
}

}  // namespace
}  // namespace korv::game::capture_bench::puvel_test
