// The CPU player's recovery specials by fighter kind, the airborne move
// towards the goal (its jump, stage and hand-over paths and the drift ramp),
// and its reactions to the fighter's own action state, with the command
// writers, the random draws and the trigonometry as stand-ins.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "cpu_decision_fixture.h"
#include "guest_branch.h"

namespace korv::game::cpu_recovery_and_state_reactions_test {
namespace {

using cpu_player_test::kFighter;
using cpu_player_test::kOther;
using Pushes = std::vector<std::vector<u32>>;

constexpr u32 kFp = kFighter;
constexpr u32 kTop = testing::kStackTop;

// The three writers differ in how many values they take after r3: the stubs below read one, two or
// three registers from r4 on. A push of one value is a byte site, one of two a pair site.
constexpr u32 kPush1 = 0x800B463C, kPush2 = 0x800B46B8, kPush3 = 0x800B4778;
constexpr u32 kRandf = 0x80380528, kSqrtf = 0x8000D5BC, kCosf = 0x80326240, kSinf = 0x803263D4;
constexpr u32 kFallback = 0x800A4BEC, kStagePoint = 0x801C4DA0, kStageSpot = 0x801C9E60;
constexpr u32 kClimbNow = 0x800A3234, kSmallJump = 0x800A0508;
constexpr u32 kStageId = 0x8049E750;

constexpr u32 kRecovery = 0x800A96B8, kCircling = 0x800A8EB0, kUpAndAcross = 0x800A92CC;
constexpr u32 kLongHold = 0x800A949C, kPlainUp = 0x800A963C, kAirMove = 0x800A9CB4;
constexpr u32 kReverse = 0x800AC30C, kTapA = 0x800AC434, kEscape = 0x800AC7D4;

// Both the recovery's default kinds and kPlainUp are held to this one script, so a change to it
// moves the expectations of two tests.
const Pushes kDefaultRecovery = {{0x81, 0x58}, {0x90, 0x58}, {0x88, 1}, {0x04}, {0x90, 0x7F}, {0x7F}};

class CpuRecoveryAndReactions : public cpu_player_test::CpuPlayerFixture {
 protected:
  CpuRecoveryAndReactions() {
    // All three writer stubs append to the same list, so `pushes` keeps the order of the whole
    // script whichever writer a value went through. r3 is not recorded.
    f.stub(kPush1, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4]}); });
    f.stub(kPush2, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4], c.regs.gpr[5]}); });
    f.stub(kPush3, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]}); });
    // The trigonometry runs in single precision: the argument is narrowed first, so the f32
    // overload is taken, and the result is widened into both halves of the register. The circling
    // test computes its expected bytes with the same overloads, so the two agree bit for bit.
    f.stub(kCosf, [](rt::Cpu& c) {
      const f64 r = f64(std::cos(f32(c.regs.fpr[1].ps0)));
      c.regs.fpr[1] = {r, r};
    });
    f.stub(kSinf, [](rt::Cpu& c) {
      const f64 r = f64(std::sin(f32(c.regs.fpr[1].ps0)));
      c.regs.fpr[1] = {r, r};
    });
    f.stub(kSqrtf, [](rt::Cpu& c) {
      const f64 r = f64(std::sqrt(f32(c.regs.fpr[1].ps0)));
      c.regs.fpr[1] = {r, r};
    });
    // The answer goes out through the pointer in r4. The stub reads `stage_value` at the time of
    // the call, so a test can set it just before each run.
    f.stub(kStagePoint, [this](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(stage_value)); });
    // Only the second word of the result, the y, is written, through the pointer in r3.
    f.stub(kStageSpot, [this](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(spot_y)); });
    for (const u32 s : {kPush1, kPush2, kPush3, kCosf, kSinf, kSqrtf, kStagePoint, kStageSpot}) stubbed[s] = true;
    // Appends a fixed block of writer sites after a function's own callees: 30 pair sites, 10 byte
    // sites, 3 triple sites. With n own callees, pair site k sits at position n + k and byte site
    // k at n + 30 + k. The offset checks below rely on this order and on these counts, so changing
    // either one breaks them.
    auto with_writers = [](std::vector<u32> callees) {
      callees.insert(callees.end(), 30, kPush2);
      callees.insert(callees.end(), 10, kPush1);
      callees.insert(callees.end(), 3, kPush3);
      return callees;
    };
    const std::vector<u32> writers = {kPush1, kPush2, kPush3};
    plant(kRecovery, with_writers({kCircling, kUpAndAcross, kPlainUp, kLongHold}), {kPush1, kPush2, kPush3,
                                                                                      kCircling, kUpAndAcross,
                                                                                      kPlainUp, kLongHold});
    // Eight sites each for cosine and sine, twice the four calls of each that one run makes.
    std::vector<u32> circling = {kCosf, kCosf, kCosf, kCosf, kCosf, kCosf, kCosf, kCosf,
                                 kSinf, kSinf, kSinf, kSinf, kSinf, kSinf, kSinf, kSinf};
    plant(kCircling, with_writers(circling), writers);
    plant(kUpAndAcross, with_writers({kRandf}), writers);
    plant(kLongHold, with_writers({}), writers);
    // A short function: only the sites it has, so that its neighbour's code stays.
    plant(kPlainUp, {kPush2, kPush2, kPush2, kPush2, kPush1, kPush1}, writers);
    plant(kAirMove, with_writers({kClimbNow, kSmallJump, kRecovery, kRecovery, kRecovery, kRecovery, kStageSpot}),
          {kPush1, kPush2, kPush3, kStageSpot, kRecovery});
    plant(kReverse, with_writers({kRandf}), writers);
    plant(kTapA, with_writers({kStagePoint, kRandf}), {kPush1, kPush2, kPush3, kStagePoint});
    plant(kEscape, with_writers({kFallback, kSqrtf, kRandf}), {kPush1, kPush2, kPush3, kSqrtf});
  }

  // Runs one function on the fighter with a fresh script. The stack pointer must be back at kTop
  // afterwards, which catches a function that does not release its frame.
  void go(u32 fn, u32 r4 = 0) {
    pushes.clear();
    run(fn, kFp, r4);
    EXPECT_EQ(f.cpu().regs.gpr[1], kTop);
  }
  // The calls in order with the three writers left out, since `pushes` already covers those. The
  // trigonometry, square root and random draw stay in the list.
  std::vector<u32> callees() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls())
      if (c.target != kPush1 && c.target != kPush2 && c.target != kPush3) out.push_back(c.target);
    return out;
  }
  u32 count(u32 target) const { return u32(f.calls_to(target).size()); }
  // The offsets from `fn` that the calls from sites `ks` return to, the
  // callee's sites planted from position `first` on.
  static std::vector<u32> site_offsets(u32 first, std::vector<u32> ks) {
    // A site is one four-byte instruction, and its call returns to the instruction after it. Site
    // 0 planted from position 31 gives 4 * (31 + 0) + 4 = 128. The list is taken by value, so it
    // can be rewritten in place.
    for (u32& k : ks) k = 4 * (first + k) + 4;
    return ks;
  }

  Pushes pushes;
  f32 stage_value = 0.0f;
  f32 spot_y = 0.0f;
};

// --- Recovery specials ---

TEST_F(CpuRecoveryAndReactions, RecoveryByKind) {
  // Differs from the default recovery in its fifth push alone: {0x8E, 0x28} in place of {0x90,
  // 0x7F}.
  const Pushes up_and_wait = {{0x81, 0x58}, {0x90, 0x58}, {0x88, 1}, {0x04}, {0x8E, 0x28}, {0x7F}};
  struct Case {
    i32 kind;
    Pushes expected;
    u32 builder;  // 0: none
  };
  // Kinds with a builder expect an empty script, because the builders are stubbed to write nothing
  // here. Kind 14 only ends the script. The last two cases show that a negative kind takes the
  // default, and that 0x80000001 is not mistaken for kind 1 by its low bits. Kind 8 depends on
  // height and is tested separately.
  const Case cases[] = {
      {1, up_and_wait, 0},
      {22, up_and_wait, 0},
      {17, {{0x81, 0}, {0x90, 0x7F}, {0x88, 1}, {0x04}, {0x8E, 0x28}, {0x7F}}, 0},
      {14, {{0x7F}}, 0},
      {12, {}, kUpAndAcross},
      {23, {}, kUpAndAcross},
      {13, {}, kPlainUp},
      {19, {}, kLongHold},
      {0, kDefaultRecovery, 0},
      {2, kDefaultRecovery, 0},
      {21, kDefaultRecovery, 0},
      {24, kDefaultRecovery, 0},
      {-1, kDefaultRecovery, 0},
      {i32(0x80000001), kDefaultRecovery, 0},
  };
  // These stubs stand in front of the real builders, so that only the choice made by kRecovery is
  // tested.
  for (const u32 builder : {kCircling, kUpAndAcross, kPlainUp, kLongHold})
    f.stub(builder, [](rt::Cpu&) {});
  for (const Case& c : cases) {
    f.set_u32(kFp + 0x4, u32(c.kind));
    go(kRecovery);
    EXPECT_EQ(pushes, c.expected) << c.kind;
    EXPECT_EQ(callees(), c.builder ? std::vector<u32>{c.builder} : std::vector<u32>{}) << c.kind;
  }
}

TEST_F(CpuRecoveryAndReactions, RecoveryFlagAndKindEightHeight) {
  for (const u32 builder : {kCircling, kUpAndAcross, kPlainUp, kLongHold})
    f.stub(builder, [](rt::Cpu&) {});
  // The flag: goal y above +0x6F8 + +0x7A0 (single sum), handed to the kind 13 and 19 builders.
  struct FlagCase {
    f32 base, offset, goal;
    u32 flag;
  };
  // The sum for the first case is 10 + 2.5 = 12.5, and 12.75 lies above it, giving 1. An equal
  // goal gives 0, so the comparison is strict, and a NaN goal compares false and gives 0 as well.
  for (const FlagCase c : {FlagCase{10.0f, 2.5f, 12.75f, 1}, FlagCase{10.0f, 2.5f, 12.5f, 0},
                           FlagCase{10.0f, -2.5f, 7.75f, 1}, FlagCase{10.0f, 2.5f, NAN, 0}}) {
    for (const i32 kind : {13, 19}) {
      f.set_u32(kFp + 0x4, u32(kind));
      f.set_f32(kFp + 0x6F8, c.base);
      f.set_f32(kFp + 0x7A0, c.offset);
      f.set_f32(kFp + 0x1AE0, c.goal);
      // The junk in r4 shows that kRecovery sets the flag itself: a value merely passed through
      // from the caller would arrive as 0xABCD.
      go(kRecovery, 0xABCD);
      const auto called = f.calls_to(kind == 13 ? kPlainUp : kLongHold);
      ASSERT_EQ(called.size(), 1u);
      EXPECT_EQ(called[0].arg(3), kFp);
      EXPECT_EQ(called[0].arg(4), c.flag) << kind << " " << c.goal;
    }
  }
  // Kind 8: own y above goal y - 10 (in double) ends at once.
  struct HeightCase {
    f32 own, goal;
    bool builds;
  };
  // With the goal at 20 the limit is 10: own y 10 still builds, 10.25 does not, and NaN builds
  // because the comparison is unordered. In the last case the double limit is 67108862, below the
  // own y of 67108864, so the script ends. Singles just below that height are 4 apart, so a single
  // limit would become 67108864, no longer below it.
  for (const HeightCase c : {HeightCase{10.0f, 20.0f, true}, HeightCase{10.25f, 20.0f, false},
                             HeightCase{9.75f, 20.0f, true}, HeightCase{NAN, 20.0f, true},
                             // goal - 10 kept in double: rounded to single it would tie up to own y.
                             HeightCase{67108864.0f, 67108872.0f, false}}) {
    f.set_u32(kFp + 0x4, 8);
    f.set_f32(kFp + 0xB4, c.own);
    f.set_f32(kFp + 0x1AE0, c.goal);
    go(kRecovery);
    EXPECT_EQ(count(kCircling), c.builds ? 1u : 0u) << c.own;
    // Ending at once still writes the closing 0x7F. When kCircling is called its stub writes
    // nothing, so the list stays empty.
    EXPECT_EQ(pushes, c.builds ? Pushes{} : Pushes{{0x7F}}) << c.own;
  }
}

TEST_F(CpuRecoveryAndReactions, PlainUpBuilderIsTheDefaultSequence) {
  // kRecovery hands this builder a flag, yet the script must be the same for both of its values.
  for (const u32 flag : {0u, 1u}) {
    go(kPlainUp, flag);
    EXPECT_EQ(pushes, kDefaultRecovery);
    // Its four pair sites and two byte sites, each once, in turn.
    EXPECT_EQ(testing::return_offsets(f, kPlainUp, kPush2), site_offsets(0, {0, 1, 2, 3}));
    // This function is planted without the common writer block: its byte sites follow directly
    // after four pair sites, hence position 4 and not 30.
    EXPECT_EQ(testing::return_offsets(f, kPlainUp, kPush1), site_offsets(4, {0, 1}));
  }
}

// The expected stick byte: the product is cut towards zero and its low byte kept. For example, -1
// gives -127, which is 0x81, and 0.5 gives 63.5, cut to 63, which is 0x3F.
u32 stick(f32 v) { return u32(i32(127.0f * v)) & 0xFF; }

TEST_F(CpuRecoveryAndReactions, CirclingRecoveryDrawsTheLoop) {
  // Level 8 is the highest that gets no loop: the script ends at once and no angle is computed.
  // Levels 9 and 0x7FFFFFFF below both get the full loop.
  f.set_u32(kFp + 0x1A98, 8);
  go(kCircling);
  EXPECT_EQ(pushes, (Pushes{{0x7F}}));
  EXPECT_TRUE(callees().empty());
  // Built from bit patterns so that the angles equal the arguments exactly; the checks on them
  // allow no tolerance. The second is exactly half the first, its exponent being one lower.
  const f32 pi = std::bit_cast<f32>(0x40490FDBu), half = std::bit_cast<f32>(0x3FC90FDBu);
  struct Case {
    f32 goal_x;
    std::vector<f32> angles;
  };
  // The fighter stands at x = 10. Only a goal strictly to the right starts the loop at pi. An
  // equal x, a goal to the left and NaN all start at 0, which swaps the first and third angles and
  // leaves the other two in place.
  const Case cases[] = {{30.0f, {pi, -half, 0.0f, half}},
                        {10.0f, {0.0f, -half, pi, half}},
                        {-5.0f, {0.0f, -half, pi, half}},
                        {NAN, {0.0f, -half, pi, half}}};
  for (const u32 level : {9u, 0x7FFFFFFFu}) {
    for (const Case& c : cases) {
      f.set_u32(kFp + 0x1A98, level);
      f.set_f32(kFp + 0xB0, 10.0f);
      f.set_f32(kFp + 0x1ADC, c.goal_x);
      go(kCircling);
      // The script is four opening pushes, three per angle and one to end it, 17 in all. The next
      // test indexes into this same layout.
      Pushes expected = {{0x81, 0x7F}, {0x80, 0}, {0x88, 1}, {0x04}};
      // The value pushed with 0x8E after each angle. It belongs to the position in the loop and
      // not to the angle, so 35 goes with the second step in either order.
      const u32 frames[] = {20, 35, 20, 20};
      for (u32 k = 0; k < 4; ++k) {
        expected.push_back({0x80, stick(std::cos(c.angles[k]))});
        expected.push_back({0x81, stick(std::sin(c.angles[k]))});
        expected.push_back({0x8E, frames[k]});
      }
      expected.push_back({0x7F});
      EXPECT_EQ(pushes, expected) << c.goal_x;
      const auto cos_calls = f.calls_to(kCosf), sin_calls = f.calls_to(kSinf);
      ASSERT_EQ(cos_calls.size(), 4u);
      ASSERT_EQ(sin_calls.size(), 4u);
      for (u32 k = 0; k < 4; ++k) {
        EXPECT_EQ(cos_calls[k].farg(1), f64(c.angles[k])) << c.goal_x << " " << k;
        EXPECT_EQ(sin_calls[k].farg(1), f64(c.angles[k])) << c.goal_x << " " << k;
      }
      // cos, then sin, for each angle.
      const std::vector<u32> order = callees();
      for (u32 k = 0; k < 8; ++k) EXPECT_EQ(order[k], k % 2 == 0 ? kCosf : kSinf);
    }
  }
}

TEST_F(CpuRecoveryAndReactions, CirclingStickBytesAreLowBytesOfTheTruncatedProducts) {
  // cos and sin answers at the edges of the conversion of 127 times them:
  // truncated towards zero, saturated beyond the integer range, a NaN as
  // the integer minimum; the byte is the low one.
  struct Case {
    f64 cos, sin;
    u32 x, y;
  };
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  // Traced: 3 * 127 = 381 = 0x17D, low byte 0x7D, and -381 ends in 0x83. -0.0078 * 127 is about
  // -0.99 and is cut to 0. 1e30 saturates to 0x7FFFFFFF, low byte 0xFF, while -1e30 and NaN both
  // give 0x80000000, low byte 0x00.
  const Case cases[] = {
      {-1.0, -0.0078, 0x81, 0x00}, {0.5, -0.5, 0x3F, 0xC1}, {3.0, -3.0, 0x7D, 0x83},
      {1e30, -1e30, 0xFF, 0x00},   {nan, -nan, 0x00, 0x00},
  };
  // Level 9 is needed here: below it the function ends before any angle is computed.
  f.set_u32(kFp + 0x1A98, 9);
  f.set_f32(kFp + 0x1ADC, -1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cos);
    // These replace the fixture's real cosine and sine. They hold the current case by reference,
    // so they are set again for each case before it runs.
    f.stub(kCosf, [&](rt::Cpu& cpu) { cpu.regs.fpr[1] = {c.cos, c.cos}; });
    f.stub(kSinf, [&](rt::Cpu& cpu) { cpu.regs.fpr[1] = {c.sin, c.sin}; });
    go(kCircling);
    // Must hold before the loop indexes `pushes`: the last access is at 5 + 3 * 3 = 14, and a
    // shorter script would be read out of range.
    ASSERT_EQ(pushes.size(), 4u + 12u + 1u);
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(pushes[4 + 3 * k], (std::vector<u32>{0x80, c.x}));
      EXPECT_EQ(pushes[5 + 3 * k], (std::vector<u32>{0x81, c.y}));
    }
  }
}

TEST_F(CpuRecoveryAndReactions, UpAndAcrossByDistance) {
  const Pushes far = {{0x81, 0x7F}, {0x80, 0}, {0x88, 1}, {0x04}, {0x81, 0x58}, {0x90, 0x58},
                      {0x8E, 0x0F}, {0x90, 0x7F}, {0x81, 0}, {0x8E, 0x0F}, {0x7F}};
  const Pushes near_tilt = {{0x81, 0x7F}, {0x80, 0}, {0x88, 1}, {0x04}, {0x8E, 0x0F},
                            {0x90, 0x58}, {0x81, 0x58}, {0x8E, 0x0F}, {0x7F}};
  const Pushes near_side = {{0x81, 0x7F}, {0x80, 0}, {0x88, 1}, {0x04}, {0x8E, 0x0F},
                            {0x90, 0x7F}, {0x81, 0}, {0x8E, 0x0F}, {0x7F}};
  // Each form's sites of the pair and byte writers: the far form first,
  // then the near form, its tilt before its sideways swing.
  const std::vector<u32> far_pairs = {0, 1, 2, 3, 4, 5, 6, 7, 8}, far_bytes = {0, 1};
  const std::vector<u32> tilt_pairs = {9, 10, 11, 12, 13, 14, 17}, side_pairs = {9, 10, 11, 12, 15, 16, 17};
  const std::vector<u32> near_bytes = {2, 3};
  // Keyed by the address of the script, not its contents. Each case must therefore point at one of
  // the three scripts above; an equal copy would not be found and `at` would throw.
  const std::map<const Pushes*, std::pair<const std::vector<u32>*, const std::vector<u32>*>> sites = {
      {&far, {&far_pairs, &far_bytes}},
      {&near_tilt, {&tilt_pairs, &near_bytes}},
      {&near_side, {&side_pairs, &near_bytes}}};
  struct Case {
    f32 goal_x;
    f64 roll;
    const Pushes* expected;
    u32 draws;
  };
  // The fighter at x = 100.
  const Case cases[] = {{160.0f, 0.9, &near_tilt, 1},   {40.0f, 0.5, &near_side, 1},
                        {160.0001f, 0.9, &far, 0},      {39.9999f, 0.9, &far, 0},
                        {130.0f, 0.5000001, &near_tilt, 1}, {NAN, 0.2, &near_side, 1},
                        {100.0f, f64(NAN), &near_side, 1}};
  for (const Case& c : cases) {
    f.set_f32(kFp + 0xB0, 100.0f);
    f.set_f32(kFp + 0x1ADC, c.goal_x);
    float_answers[kRandf] = c.roll;
    go(kUpAndAcross);
    EXPECT_EQ(pushes, *c.expected) << c.goal_x;
    EXPECT_EQ(count(kRandf), c.draws) << c.goal_x;
    // The random draw is planted first, then 30 pair sites, then the bytes.
    const auto& [pairs, bytes] = sites.at(c.expected);
    // Position 0 is the draw, so pairs start at 1. The last pair site of both near forms is number
    // 17, which returns to 4 * (1 + 17) + 4 = 76. Checking sites as well as pushes tells apart
    // calls that write equal values from different places.
    EXPECT_EQ(testing::return_offsets(f, kUpAndAcross, kPush2), site_offsets(1, *pairs)) << c.goal_x;
    EXPECT_EQ(testing::return_offsets(f, kUpAndAcross, kPush1), site_offsets(31, *bytes)) << c.goal_x;
  }
}

TEST_F(CpuRecoveryAndReactions, LongHoldByDistance) {
  const Pushes far = {{0x80, 0}, {0x81, 0}, {0x8E, 1}, {0x81, 0x7F}, {0x90, 0x7F}, {0x88, 0x28},
                      {0x81, 0}, {0x80, 0}, {0x04}, {0x8E, 1}, {0x7F}};
  const Pushes near = {{0x80, 0}, {0x81, 0}, {0x8E, 1}, {0x81, 0x7F}, {0x80, 0}, {0x88, 0x28},
                       {0x81, 0}, {0x04}, {0x8E, 1}, {0x7F}};
  struct Case {
    f32 goal_x;
    const Pushes* expected;
  };
  // The limit is 30 and belongs to the near form: 130 and 70 are near, 130.0001 and 69.99 far. NaN
  // fails the comparison and is near.
  for (const Case c : {Case{130.0f, &near}, Case{70.0f, &near}, Case{130.0001f, &far}, Case{69.99f, &far},
                       Case{NAN, &near}}) {
    f.set_f32(kFp + 0xB0, 100.0f);
    f.set_f32(kFp + 0x1ADC, c.goal_x);
    // The flag is 1 in all of these cases; without it the choice by distance is not what is being
    // tested.
    go(kLongHold, 1);
    EXPECT_EQ(pushes, *c.expected) << c.goal_x;
    // The far form's sites come first (pairs 0 to 8, bytes 0 and 1), the
    // near form's after them; 30 pair sites are planted before the bytes.
    const bool is_far = c.expected == &far;
    EXPECT_EQ(testing::return_offsets(f, kLongHold, kPush2),
              is_far ? site_offsets(0, {0, 1, 2, 3, 4, 5, 6, 7, 8}) : site_offsets(0, {9, 10, 11, 12, 13, 14, 15, 16}))
        << c.goal_x;
    EXPECT_EQ(testing::return_offsets(f, kLongHold, kPush1),
              is_far ? site_offsets(30, {0, 1}) : site_offsets(30, {2, 3}))
        << c.goal_x;
  }
}

// --- Airborne move towards the goal ---

class CpuAirMove : public CpuRecoveryAndReactions {
 protected:
  // The baseline is a fighter at full scale with two jumps, both used, on a stage with no path of
  // its own. The recovery is stubbed to nothing, so a hand-over shows as a call with an empty
  // script. Tests that leave a field alone depend on these values.
  CpuAirMove() {
    f.stub(kRecovery, [](rt::Cpu&) {});
    f.set_f32(kFp + 0x38, 1.0f);
    f.set_u32(kFp + 0x168, 2);
    f.set_u8(kFp + 0x1968, 2);
    f.set_f32(kFp + 0xB0, 0.0f);
    f.set_f32(kFp + 0xB4, 10.0f);
    f.set_f32(kFp + 0x1ADC, 40.0f);
    f.set_f32(kFp + 0x1AE0, 50.0f);
    f.set_f32(kFp + 0xC8, 0.0f);  // standing still across: t = -1
    f.set_f32(kFp + 0xCC, -1.0f);
    f.set_f32(kFp + 0x16C, 0.05f);
    f.set_f32(kFp + 0x170, 3.0f);
    f.set_u32(kStageId, 5);
  }
};

TEST_F(CpuAirMove, NoItemsWordCentresTheStickOnly) {
  // Bit 0x100 of this word is tested before anything else: kClimbNow would answer 1 here, but it
  // must not even be called.
  f.set_u32(kFp + 0x2168, 0x100);
  answers[kClimbNow] = 1;
  go(kAirMove);
  EXPECT_EQ(pushes, (Pushes{{0x80, 0}, {0x81, 0}, {0x7F}}));
  EXPECT_TRUE(callees().empty());
}

struct AirCase {
  const char* name;
  u32 climb, jumps;
  u8 used, bits82;
  i32 kind;
  f32 scale, own_x, goal_x;
  u32 stage;
  f32 spot;
  Pushes expected;
  std::vector<u32> calls;
};

TEST_F(CpuAirMove, ClimbJumpStageAndHandOverPaths) {
  const Pushes jump = {{0x8F, 0x7F}, {0x07}, {0x8E, 1}, {0x08}, {0x7F}};
  const Pushes forward = {{0x81, 0}, {0x91, 0x7F}, {0x07}, {0x8E, 1}, {0x08}, {0x7F}};
  const Pushes stage7 = {{0x80, 0}, {0x81, 0}, {0x8E, 1}, {0x81, 0x7F}, {0x09}, {0x8E, 1}, {0x0A}, {0x81, 0}, {0x7F}};
  const Pushes stage21 = {{0x80, 0},    {0x81, 0}, {0x8E, 1}, {0x91, 0x50}, {0x81, 0x7F},
                          {0x09},       {0x8E, 1}, {0x0A},    {0x81, 0},    {0x7F}};
  const Pushes left = {{0x80, 0x81}, {0x81, 0}, {0x7F}};
  const Pushes toward = {{0x90, 0x7F}, {0x81, 0}, {0x7F}};
  const std::vector<u32> climb = {kClimbNow};
  const std::vector<u32> to_recovery = {kClimbNow, kRecovery};
  // The rows also fix the order of the checks. Stage 21 wins over the forward bit, and the forward
  // bit wins over the hand-over at small scale or on stage 3. The used byte is unsigned: 0x80 is
  // 128, above one jump, where a signed reading would leave a jump. Kind 14's distance is absolute
  // and must be below 20. Stage 7's range excludes both -150 and -90. On stage 22 only a height
  // below 0 hands over.
  const AirCase cases[] = {
      {"jump left: towards the goal", 1, 2, 1, 0x00, 0, 1.0f, 0, 40, 5, 0, jump, climb},
      {"used byte 0x80 above one jump", 1, 1, 0x80, 0x00, 0, 1.0f, 0, 40, 5, 0, toward, climb},
      {"jump left, forward bit", 1, 2, 1, 0x02, 0, 1.0f, 0, 40, 5, 0, forward, climb},
      {"kind 14 shrunk near", 1, 2, 1, 0x00, 14, 0.5f, 0, 19.5f, 5, 0, {}, {kClimbNow, kSmallJump}},
      {"kind 14 shrunk at 20", 1, 2, 1, 0x00, 14, 0.5f, 0, -20, 5, 0, jump, climb},
      {"kind 14 full size", 1, 2, 1, 0x00, 14, 1.0f, 0, 5, 5, 0, jump, climb},
      {"stage 7 inside", 1, 2, 2, 0x00, 0, 1.0f, -120, 40, 7, 0, stage7, climb},
      {"stage 7 at -150", 1, 2, 2, 0x00, 0, 1.0f, -150, 40, 7, 0, toward, climb},
      {"stage 7 at -90", 1, 2, 2, 0x00, 0, 1.0f, -90, 40, 7, 0, toward, climb},
      {"stage 21", 1, 2, 2, 0x02, 0, 1.0f, 0, 40, 21, 0, stage21, climb},
      {"no jump, forward bit: left drift", 1, 2, 2, 0x02, 0, 0.5f, 0, 40, 3, 0, left, climb},
      {"no jump, shrunk: recovery", 1, 2, 2, 0x00, 0, 0.5f, 0, 40, 5, 0, {}, to_recovery},
      {"no jump, stage 3: recovery", 1, 2, 2, 0x00, 0, 1.0f, 0, 40, 3, 0, {}, to_recovery},
      {"no jump, stage 22 below: recovery", 1, 2, 2, 0x00, 0, 1.0f, 0, 40, 22, -0.5f, {},
       {kClimbNow, kStageSpot, kRecovery}},
      {"no jump, stage 22 at 0: drift", 1, 2, 2, 0x00, 0, 1.0f, 0, 40, 22, 0.0f, toward, {kClimbNow, kStageSpot}},
      {"no jump, other stage: drift", 1, 2, 2, 0x00, 0, 1.0f, 0, 40, 5, 0, toward, climb},
      {"no climb, forward bit", 0, 2, 1, 0x02, 0, 1.0f, 0, 40, 5, 0, left, climb},
      {"no climb: drift", 0, 2, 1, 0x00, 0, 1.0f, 0, 40, 5, 0, toward, climb},
  };
  // Every field a row can vary is written on each pass, so no row depends on the one before it.
  for (const AirCase& c : cases) {
    answers[kClimbNow] = c.climb;
    f.set_u32(kFp + 0x168, c.jumps);
    f.set_u8(kFp + 0x1968, c.used);
    f.set_u8(kFp + 0x1B82, c.bits82);
    f.set_u32(kFp + 0x4, u32(c.kind));
    f.set_f32(kFp + 0x38, c.scale);
    f.set_f32(kFp + 0xB0, c.own_x);
    f.set_f32(kFp + 0x1ADC, c.goal_x);
    f.set_u32(kStageId, c.stage);
    spot_y = c.spot;
    go(kAirMove);
    EXPECT_EQ(pushes, c.expected) << c.name;
    EXPECT_EQ(callees(), c.calls) << c.name;
    for (const testing::StubCall& call : f.calls_to(kStageSpot)) EXPECT_EQ(call.arg(3), kTop - 144 + 0x3C);
    for (const u32 fn : {kClimbNow, kSmallJump, kRecovery})
      for (const testing::StubCall& call : f.calls_to(fn)) EXPECT_EQ(call.arg(3), kFp) << c.name;
  }
}

TEST_F(CpuAirMove, DriftRampFromTheHeightDifference) {
  // Still across with the goal straight above: t = 0, and the predicted
  // height is the own height; the ramp step is twice the truncated
  // difference, at most 32, wrapping as a 32-bit product.
  f.set_f32(kFp + 0x1ADC, 0.0f);
  struct Case {
    f32 goal_y;
    Pushes expected;
  };
  // The own height is 10. A difference of 5.9 is cut to 5 and doubled to 10. 0.75 is cut to 0 yet
  // still writes a ramp, so the test for "above" uses the uncut difference; 0 and NaN only centre
  // the stick. 2^30 doubles to 0x80000000, which is negative and so passes the limit of 32,
  // leaving low byte 0x00. 3.0e9 saturates to 0x7FFFFFFF and doubles to -2, low byte 0xFE.
  const Case cases[] = {
      {10.0f + 5.9f, {{0xC1, 10, 0x7F}, {0x81, 0}, {0x7F}}},
      {10.0f + 16.0f, {{0xC1, 32, 0x7F}, {0x81, 0}, {0x7F}}},
      {10.0f + 15.5f, {{0xC1, 30, 0x7F}, {0x81, 0}, {0x7F}}},
      {10.0f + 0.75f, {{0xC1, 0, 0x7F}, {0x81, 0}, {0x7F}}},
      {1073741824.0f, {{0xC1, 0x00, 0x7F}, {0x81, 0}, {0x7F}}},
      {1610612736.0f, {{0xC1, 0x00, 0x7F}, {0x81, 0}, {0x7F}}},
      {1073741824.0f + 128.0f, {{0xC1, 0x00, 0x7F}, {0x81, 0}, {0x7F}}},
      {3.0e9f, {{0xC1, 0xFE, 0x7F}, {0x81, 0}, {0x7F}}},
      {10.0f, {{0x80, 0}, {0x81, 0}, {0x7F}}},
      {NAN, {{0x80, 0}, {0x81, 0}, {0x7F}}},
  };
  for (const Case& c : cases) {
    f.set_f32(kFp + 0x1AE0, c.goal_y);
    go(kAirMove);
    EXPECT_EQ(pushes, c.expected) << c.goal_y;
  }
  // Across still with the goal to either side: t = -1, full tilt towards it.
  for (const f32 gx : {40.0f, -40.0f}) {
    f.set_f32(kFp + 0x1ADC, gx);
    f.set_f32(kFp + 0x1AE0, -1000.0f);
    go(kAirMove);
    EXPECT_EQ(pushes, (Pushes{{0x90, 0x7F}, {0x81, 0}, {0x7F}})) << gx;
  }
}

TEST_F(CpuRecoveryAndReactions, MoveEntryReachesTheRecoveryThroughThePortedAirMove) {
  // The entry, the airborne move and the recovery special all ported: an
  // airborne fighter with no jump left at small scale gets its kind's script.
  constexpr u32 kEntry = 0x800ABA34, kGrounded = 0x800AB224;
  plant(kEntry, {0x800B4880, 0x800B4880, 0x800B4880, 0x800A05F4, 0x800A5CE0, 0x800A08F0, kAirMove, kGrounded},
        {kAirMove});
  // The plain fixture is used because CpuAirMove stubs the recovery away. One jump, used, leaves
  // none, and on stage 5 it is the scale of 0.75 that leads to the recovery. The result must be
  // kind 17's script from RecoveryByKind.
  answers[kClimbNow] = 1;
  f.set_u32(kFp + 0xE0, 1);
  f.set_u32(kFp + 0x4, 17);
  f.set_u32(kFp + 0x168, 1);
  f.set_u8(kFp + 0x1968, 1);
  f.set_f32(kFp + 0x38, 0.75f);
  f.set_u32(kStageId, 5);
  go(kEntry);
  EXPECT_EQ(pushes, (Pushes{{0x81, 0}, {0x90, 0x7F}, {0x88, 1}, {0x04}, {0x8E, 0x28}, {0x7F}}));
  EXPECT_TRUE(f.calls_to(kGrounded).empty());
}

// --- Reactions to the fighter's own action state ---

TEST_F(CpuRecoveryAndReactions, ReverseStickEveryThirdFrameAtTheLevelChance) {
  struct Case {
    u32 state;
    i32 counter;
    u32 level;
    f64 roll;
    u8 stick;
    Pushes expected;
    u32 draws;
  };
  const Pushes right = {{0x80, 0x7F}, {0x7F}}, left = {{0x80, 0x81}, {0x7F}};
  // The counter must be a multiple of 3, with 0 and -3 included; otherwise nothing is drawn or
  // written. The chance is a tenth of the level, and a roll equal to it still acts: level 0 acts
  // on 0.0 but not on 0.01. A NaN roll acts too. The stick byte is signed: 0x80 and 0xFF are
  // negative and give right, 0x00 and 0x7F give left.
  const Case cases[] = {
      {224, 3, 5, 0.5, 0x80, right, 1},     {227, 0, 5, 0.5, 0x00, left, 1},
      {266, -3, 5, 0.3, 0x7F, left, 1},     {270, 6, 5, 0.5, 0xFF, right, 1},
      {224, 4, 9, 0.0, 0x80, {}, 0},        {224, -1, 9, 0.0, 0x80, {}, 0},
      {268, 9, 0, 0.0, 0x00, left, 1},      {268, 9, 0, 0.01, 0x00, {}, 1},
      {269, 9, 5, f64(0.1f * 5.0f), 0x00, left, 1},
      {269, 9, 5, 0.5000001, 0x00, {}, 1},  {267, 9, 5, f64(NAN), 0x00, left, 1},
  };
  for (const Case& c : cases) {
    f.set_u32(kFp + 0x10, c.state);
    f.set_u32(kFp + 0x1B04, u32(c.counter));
    f.set_u32(kFp + 0x1A98, c.level);
    f.set_u8(kFp + 0x1A8C, c.stick);
    // A marker: the handled states must leave this word alone, whether or not they act.
    f.set_u32(kFp + 0x1AA0, 16);
    float_answers[kRandf] = c.roll;
    go(kReverse);
    EXPECT_EQ(pushes, c.expected) << c.state << " " << c.counter << " " << c.roll;
    EXPECT_EQ(count(kRandf), c.draws) << c.state << " " << c.counter;
    EXPECT_EQ(word(kFp + 0x1AA0), 16u);
  }
  // Outside the handled states the script is only ended and the word at +0x1AA4 is copied to
  // +0x1AA0. The counter is set to 3, a value that would be due, to show that no draw is made.
  for (const u32 state : {223u, 225u, 265u, 271u, 0u}) {
    f.set_u32(kFp + 0x10, state);
    f.set_u32(kFp + 0x1AA4, 0x80000002);
    f.set_u32(kFp + 0x1B04, 3);
    go(kReverse);
    EXPECT_EQ(pushes, (Pushes{{0x7F}})) << state;
    EXPECT_EQ(word(kFp + 0x1AA0), 0x80000002u) << state;
    EXPECT_EQ(count(kRandf), 0u);
  }
}

TEST_F(CpuRecoveryAndReactions, TapAByStageAngleInState293) {
  const Pushes tap = {{0x01}, {0x8E, 1}, {0x02}, {0x7F}};
  struct Case {
    f32 value;
    bool tapped;
  };
  // The tap needs a value above the bound and not above zero; -0.0 passes and NaN fails. Rounding
  // the bound to single may land on either side of the double, so the last case steps down by one
  // single where needed to be sure of lying below it.
  const f32 bound = f32(-0.26179938577115536);
  for (const Case c : {Case{0.0f, true}, Case{-0.0f, true}, Case{-0.1f, true}, Case{0.001f, false},
                       Case{-0.3f, false}, Case{NAN, false},
                       // The bound is a double: the single just above it passes, the one nearest it not.
                       Case{std::nextafter(bound, 0.0f), true},
                       Case{f64(bound) < -0.26179938577115536 ? bound : std::nextafter(bound, -1.0f), false}}) {
    f.set_u32(kFp + 0x10, 293);
    stage_value = c.value;
    go(kTapA);
    EXPECT_EQ(pushes, c.tapped ? tap : Pushes{{0x7F}}) << c.value;
    const auto point = f.calls_to(kStagePoint);
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point[0].arg(3), kTop - 64 + 44);
    EXPECT_EQ(point[0].arg(4), kTop - 64 + 40);
    EXPECT_EQ(count(kRandf), 0u);
  }
}

TEST_F(CpuRecoveryAndReactions, TapAPeriodicallyInState340) {
  const Pushes tap = {{0x01}, {0x8E, 1}, {0x02}, {0x7F}};
  struct Case {
    i32 counter;
    u32 level;
    f64 roll;
    Pushes expected;
    u32 draws;
  };
  // The cases fit a period of 50 - 5 * level: 50 at level 0, 45 at level 1, 5 at level 9. At level
  // 10 it is 0 and only a counter of 0 is due; at level 11 it is -5, so -15 is due and 7 is not.
  // The roll must be strictly below 0.5, and NaN fails. Unlike the reverse stick, a miss still
  // writes the closing 0x7F.
  const Case cases[] = {
      {50, 0, 0.4, tap, 1},        {-50, 0, 0.4, tap, 1},       {25, 0, 0.4, {{0x7F}}, 0},
      {45, 1, 0.4, tap, 1},        {-90, 1, 0.49, tap, 1},      {46, 1, 0.4, {{0x7F}}, 0},
      {5, 9, 0.5, {{0x7F}}, 1},    {5, 9, f64(NAN), {{0x7F}}, 1},
      {0, 10, 0.1, tap, 1},        {10, 10, 0.1, {{0x7F}}, 0},  {-10, 10, 0.1, {{0x7F}}, 0},
      {-15, 11, 0.1, tap, 1},      {7, 11, 0.1, {{0x7F}}, 0},
  };
  for (const Case& c : cases) {
    f.set_u32(kFp + 0x10, 340);
    f.set_u32(kFp + 0x1B04, u32(c.counter));
    f.set_u32(kFp + 0x1A98, c.level);
    f.set_u32(kFp + 0x1AA0, 17);
    float_answers[kRandf] = c.roll;
    go(kTapA);
    EXPECT_EQ(pushes, c.expected) << c.counter << " " << c.level;
    EXPECT_EQ(count(kRandf), c.draws) << c.counter << " " << c.level;
    EXPECT_EQ(word(kFp + 0x1AA0), 17u);
    EXPECT_EQ(count(kStagePoint), 0u);
  }
  // A state just below 293 is not handled: the script is ended and +0x1AA4 is copied to +0x1AA0.
  f.set_u32(kFp + 0x10, 292);
  f.set_u32(kFp + 0x1AA4, 3);
  go(kTapA);
  EXPECT_EQ(pushes, (Pushes{{0x7F}}));
  EXPECT_EQ(word(kFp + 0x1AA0), 3u);
}

// One row of the escape table. With `opponent` false kFallback answers 0, and the position given
// for the opponent must then play no part.
struct EscapeCase {
  const char* name;
  u32 state, type;
  bool opponent;
  f32 ox, oy;  // the opponent; the fighter at (10, 20)
  u32 level;
  f64 roll;
  Pushes expected;
  std::vector<u32> calls;
};

TEST_F(CpuRecoveryAndReactions, EscapeFromStates183To192) {
  const Pushes neutral = {{0x80, 0}, {0x81, 0}, {0x7F}};
  const Pushes up = {{0x80, 0}, {0x81, 0x7F}, {0x8E, 1}, {0x81, 0}, {0x7F}};
  const Pushes tap = {{0x81, 0}, {0x80, 0}, {0x02}, {0x8E, 1}, {0x01}, {0x8E, 1}, {0x02}, {0x7F}};
  const Pushes away_right = {{0x80, 0x50}, {0x81, 0}, {0x8E, 0x0A}, {0x80, 0}, {0x7F}};
  const Pushes away_left = {{0x80, 0xB0}, {0x81, 0}, {0x8E, 0x0A}, {0x80, 0}, {0x7F}};
  const std::vector<u32> near = {kFallback, kSqrtf};
  const std::vector<u32> chance = {kFallback, kSqrtf, kRandf};
  // Types 15 and 0 go up without looking for an opponent. Distance (9, 12) gives the root of 225 =
  // 15, which is no longer near; (9, 11.5) gives about 14.6, which is. The tap needs a roll
  // strictly below a tenth of the level, so an equal roll or NaN moves away instead. The move is
  // right only if the opponent is strictly to the left; an equal x goes left.
  const EscapeCase cases[] = {
      {"183", 183, 3, true, 11, 20, 9, 0, neutral, {}},
      {"191", 191, 3, true, 11, 20, 9, 0, neutral, {}},
      {"184, type 15", 184, 15, true, 11, 20, 9, 0, up, {}},
      {"192, type 0", 192, 0, true, 11, 20, 9, 0, up, {}},
      {"no opponent", 184, 3, false, 11, 20, 9, 0, up, {kFallback}},
      {"opponent at 15", 184, 3, true, 19, 32, 9, 0, up, near},
      {"opponent NaN", 184, 3, true, NAN, 20, 9, 0, up, near},
      {"near, chance", 192, 3, true, 19, 31.5f, 9, 0.85, tap, chance},
      {"near, roll at the chance", 184, 3, true, 1, 20, 9, f64(0.1f * 9.0f), away_right, chance},
      {"near, opponent left", 184, 3, true, 1, 20, 0, 0.0, away_right, chance},
      {"near, opponent right", 184, 3, true, 19, 20, 0, 0.0, away_left, chance},
      {"near, opponent straight above", 184, 3, true, 10, 25, 0, 0.0, away_left, chance},
      {"near, NaN roll", 184, 3, true, 5, 20, 9, f64(NAN), away_right, chance},
  };
  for (const EscapeCase& c : cases) {
    f.set_u32(kFp + 0x10, c.state);
    f.set_u32(kFp + 0x1A94, c.type);
    f.set_u32(kFp + 0x1A98, c.level);
    f.set_f32(kFp + 0xB0, 10.0f);
    f.set_f32(kFp + 0xB4, 20.0f);
    f.set_f32(kOther + 0xB0, c.ox);
    f.set_f32(kOther + 0xB4, c.oy);
    f.set_u32(kFp + 0x1AA0, 5);
    answers[kFallback] = c.opponent ? kOther : 0;
    float_answers[kRandf] = c.roll;
    go(kEscape);
    EXPECT_EQ(pushes, c.expected) << c.name;
    EXPECT_EQ(callees(), c.calls) << c.name;
    EXPECT_EQ(word(kFp + 0x1AA0), 5u) << c.name;
    for (const testing::StubCall& call : f.calls_to(kSqrtf)) {
      const f32 dx = 10.0f - c.ox, dy = 20.0f - c.oy;
      // Follows the function's multiply-add, with dx squared added in one rounding to the product
      // of dy. NaN is left out because it never compares equal to itself.
      const f32 v = std::fmaf(dx, dx, dy * dy);
      if (!std::isnan(v)) {
        EXPECT_EQ(call.farg(1), f64(v)) << c.name;
      }
    }
  }
  // The handled states are the pairs 183, 184 and 191, 192, not the range between them: 185 and
  // 190 are treated like 182 and 193, ending the script and copying +0x1AA4 to +0x1AA0.
  for (const u32 state : {182u, 185u, 190u, 193u}) {
    f.set_u32(kFp + 0x10, state);
    f.set_u32(kFp + 0x1AA4, 0xFFFFFFFF);
    go(kEscape);
    EXPECT_EQ(pushes, (Pushes{{0x7F}})) << state;
    EXPECT_EQ(word(kFp + 0x1AA0), 0xFFFFFFFFu) << state;
    EXPECT_TRUE(callees().empty());
  }
}

}  // namespace
}  // namespace korv::game::cpu_recovery_and_state_reactions_test
