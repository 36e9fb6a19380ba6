// Particle colour, byte-pair, random-offset, velocity, texture-frame and
// joint-slot commands: the capture of a running fade, the random channel
// amounts with their clamps, the restart of the fades, the random speed and
// the per-axis scale, in both floating-point modes where floats are used.
#include <array>
#include <cmath>

#include "sub39_interpreter.h"

namespace korv::game::sub39_tests {
namespace {

using Rgba = std::array<u8, 4>;

// The bank's table of groups and the one group it can point to. RandomTextureFrame links them by
// hand, so leaving the link at 0 gives a missing group.
constexpr u32 kTexTable = 0x80720000;
constexpr u32 kGroup = 0x80720100;

// The clamped add of an amount to a colour byte.
u8 clamped(u8 c, f64 a) {
  // The sum is rounded to single precision, clamped, then cut toward zero: 250 + 63.5 gives 255,
  // and 5 - 192 gives 0. A NaN fails both comparisons and reaches the conversion, which on PowerPC
  // yields 0x80000000, whose low byte is 0.
  f64 v = ppc::fadds(f64(c), a);
  if (v < 0.0) v = 0.0;
  if (v > 255.0) v = 255.0;
  return u8(ppc::truncate_to_i32(v));
}

// The start value a running fade has reached.
u8 captured(u8 start, u8 target, u16 timer, u16 len) {
  // The fraction of the fade still to run, in 16.16 fixed point. With 10 of 20 frames left it is
  // 0x8000, so going from 0 to 200 gives 200 + (0x8000 * -200 >> 16) = 100. The length must not be
  // 0, and timers from 0x8000 up would turn negative. The right shift rounds down, not toward
  // zero, which matters when the start lies below the target.
  const i32 k = i32(u32(timer) << 16) / i32(len);
  return u8(target + ((k * (i32(start) - i32(target))) >> 16));
}

// Turns a draw in 0 to 1 into a whole level from 0 to steps: 3 steps and a draw of 0.6 give 4 *
// 0.6 = 2.4, so level 2. The sum steps + 1 is done as int, so 255 steps do not wrap. A draw of
// exactly 1.0 gives steps + 1.
f64 level(u8 steps, f64 r) { return f64(ppc::truncate_to_i32(ppc::fmuls(f64(steps + 1), r))); }

class ColourCommands : public Interp {
 protected:
  void set_rgba(u32 field, Rgba c) {
    for (u32 i = 0; i < 4; ++i) f.set_u8(kP + field + i, c[i]);
  }
  Rgba rgba(u32 field) {
    Rgba c;
    for (u32 i = 0; i < 4; ++i) c[i] = u8_at(kP + field + i);
    return c;
  }
  // A particle with both colour sets as given; dies after its stream.
  void colours(const std::vector<u8>& stream, Rgba prim, Rgba prim_target, u16 prim_len, u16 prim_timer, Rgba env,
               Rgba env_target, u16 env_len, u16 env_timer) {
    make(stream);
    f.set_u16(kP + pt::life, 1);
    set_rgba(pt::primColor, prim);
    set_rgba(pt::primColorTarget, prim_target);
    f.set_u16(kP + pt::primColorFadeLen, prim_len);
    // Callers pass the timer as the command will find it: 10 is stored as 11 and stepped down to
    // 10. With length 0 no fade runs, so nothing is added.
    f.set_u16(kP + pt::primColorTimer, u16(prim_timer + (prim_len ? 1 : 0)));  // the frame's fade step runs first
    set_rgba(pt::envColor, env);
    set_rgba(pt::envColorTarget, env_target);
    f.set_u16(kP + pt::envColorFadeLen, env_len);
    f.set_u16(kP + pt::envColorTimer, u16(env_timer + (env_len ? 1 : 0)));
  }
};

// Each channel has a signed operand and a draw of its own, and 2 * operand * draw is added to the
// fade target. In the first case green goes from 5 by -256 * 0.75 to 0, and blue from 250 by 254 *
// 0.25 to 255. The operands are doubled so that a signed byte can span the whole colour range.
TEST_F(ColourCommands, RandomColourOfOneSet) {
  struct Case {
    const char* what;
    u8 cmd;
    std::array<i8, 4> operands;
    std::array<f64, 4> r;
    u16 len, timer;
  };
  const Case cases[] = {
      {"primary, no fade", 0xBA, {0, -128, 127, 10}, {0.5, 0.75, 0.25, 0.999}, 0, 0},
      {"primary, running fade", 0xBA, {5, -5, 100, -100}, {0.1, 0.2, 0.3, 0.4}, 20, 10},
      {"environment, no fade", 0xBB, {127, 127, -1, 1}, {0.9, 0.01, 0.5, 0.5}, 0, 0},
      {"environment, running fade", 0xBB, {64, -64, 0, 0}, {0.3333333432674408, 0.6, 0.7, 0.8}, 7, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The channels move both up and down, so the signed difference in the capture is exercised in
    // both directions.
    const Rgba start{10, 250, 128, 0}, target{200, 5, 250, 255};
    const bool prim = c.cmd == 0xBA;
    // The set that the command does not address holds these values before and after, which catches
    // a write to the wrong set.
    const Rgba other{1, 2, 3, 4};
    std::vector<u8> stream{c.cmd};
    for (i8 b : c.operands) stream.push_back(u8(b));
    if (prim)
      colours(stream, start, target, c.len, c.timer, other, other, 0, 0);
    else
      colours(stream, other, other, 0, 0, start, target, c.len, c.timer);
    randf_values = {c.r[0], c.r[1], c.r[2], c.r[3]};
    randf_calls = 0;
    // Earlier cases have already added draws to the log, so only the growth is compared.
    const std::size_t draws = f.calls_to(guest::TUL_Randf).size();
    run();
    EXPECT_EQ(f.calls_to(guest::TUL_Randf).size(), draws + 4);
    Rgba want_start = start, want_target;
    // The capture divides by the length, so it is computed only when a fade was running.
    if (c.len)
      for (u32 i = 0; i < 4; ++i) want_start[i] = captured(start[i], target[i], c.timer, c.len);
    for (u32 i = 0; i < 4; ++i) want_target[i] = clamped(target[i], ppc::fmuls(f64(2 * c.operands[i]), c.r[i]));
    // Without a running fade there is nothing to blend, and the new target becomes the shown
    // colour at once.
    if (!c.len) want_start = want_target;
    const u32 colour = prim ? pt::primColor : pt::envColor;
    const u32 tgt = prim ? pt::primColorTarget : pt::envColorTarget;
    const u32 timer = prim ? pt::primColorTimer : pt::envColorTimer;
    EXPECT_EQ(rgba(tgt), want_target);
    EXPECT_EQ(rgba(colour), want_start);
    // A running fade starts over with its full length from the captured colour; with length 0 the
    // timer stays 0.
    EXPECT_EQ(u16_at(kP + timer), c.len);
    EXPECT_EQ(rgba(prim ? pt::envColor : pt::primColor), other);
    expect_consumed();
  }
}

TEST_F(ColourCommands, EachDrawComesBeforeItsOperandAndAfterTheLastStore) {
  // The interpreter's cursor word sits at r1 + 0x14 of its 1080-byte frame.
  constexpr u32 kCursor = testing::kStackTop - 1080 + 0x14;
  std::vector<u32> cursor_at_draw, channel0_at_draw;
  // The stub looks at guest memory in the middle of the command, at the moment of the draw. It
  // puts 0.5 in both halves of the register that carries a float result.
  f.stub(guest::TUL_Randf, [&](rt::Cpu& c) {
    cursor_at_draw.push_back(rt::read32(c, kCursor));
    channel0_at_draw.push_back(rt::read8(c, kP + pt::primColorTarget));
    c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = 0.5;
  });
  colours({0xBA, 2, 4, 6, 8}, {}, {100, 100, 100, 100}, 0, 0, {}, {}, 0, 0);
  run();
  EXPECT_EQ(cursor_at_draw, (std::vector<u32>{kStream + 1, kStream + 2, kStream + 3, kStream + 4}));
  // Channel 0 receives 2 * 2 * 0.5 = 2 before the second draw, so 100 becomes 102 there. The
  // cursor values show that the operand of a channel is read after that channel's draw.
  EXPECT_EQ(channel0_at_draw, (std::vector<u32>{100, 102, 102, 102}));
}

TEST_F(ColourCommands, BothColoursShareTheDraws) {
  // The two sets are in different states on purpose: the primary has no fade and the environment
  // is halfway through eight frames, so one command has to both show at once and capture.
  colours({0xE0, 127, u8(-128), 50, 0}, {9, 9, 9, 9}, {250, 100, 0, 77}, 0, 0, {1, 2, 3, 4}, {5, 200, 255, 88}, 8, 4);
  randf_values = {0.5, 0.25, 0.999, 0.1};
  randf_calls = 0;
  const std::size_t draws = f.calls_to(guest::TUL_Randf).size();
  run();
  EXPECT_EQ(f.calls_to(guest::TUL_Randf).size(), draws + 4);
  const std::array<i8, 4> ops{127, -128, 50, 0};
  const std::array<f64, 4> r{0.5, 0.25, 0.999, 0.1};
  const Rgba prim_t{250, 100, 0, 77}, env_t{5, 200, 255, 88}, env{1, 2, 3, 4};
  Rgba want_prim, want_env, want_env_start;
  for (u32 i = 0; i < 4; ++i) {
    // One amount per channel serves both sets, hence four draws and not eight. Red gets 254 * 0.5
    // = 127: the primary 250 is clamped to 255 and the environment 5 becomes 132.
    const f64 d = ppc::fmuls(f64(2 * ops[i]), r[i]);
    want_prim[i] = clamped(prim_t[i], d);
    want_env[i] = clamped(env_t[i], d);
    want_env_start[i] = captured(env[i], env_t[i], 4, 8);
  }
  EXPECT_EQ(rgba(pt::primColorTarget), want_prim);
  EXPECT_EQ(rgba(pt::primColor), want_prim);  // no primary fade: shown at once
  EXPECT_EQ(u16_at(kP + pt::primColorTimer), 0);
  EXPECT_EQ(rgba(pt::envColorTarget), want_env);
  EXPECT_EQ(rgba(pt::envColor), want_env_start);
  EXPECT_EQ(u16_at(kP + pt::envColorTimer), 8);
  expect_consumed();
}

TEST_F(ColourCommands, ColourFades) {
  struct Case {
    const char* what;
    std::vector<u8> stream;
    bool prim;
    u16 len_before, timer_before;
    u16 len_after, timer_after;
    Rgba target_after;
    bool shown_at_once;
  };
  const Rgba start{10, 20, 30, 40}, old_target{110, 120, 130, 140};
  // The low four bits of the command select channels, and just those have an operand in the
  // stream. A first count byte with the top bit set takes a second byte: 0x81 0x00 is 256 and 0xFF
  // 0xFF is 32767. Channels not selected take the shown colour as their target, not the old
  // target, so they stand still during the fade.
  const Case cases[] = {
      {"one-byte count 0", {0xC0, 0x00}, true, 0, 0, 0, 0, start, true},
      {"two-byte count 0", {0xC0, 0x80, 0x00}, true, 0, 0, 0, 0, start, true},
      {"largest count, mask 0", {0xC0, 0xFF, 0xFF}, true, 0, 0, 0x7FFF, 0x7FFF, start, false},
      {"256 frames, red and blue",
       {0xC5, 0x81, 0x00, 0xAA, 0xBB},
       true,
       0,
       0,
       0x100,
       0x100,
       {0xAA, 20, 0xBB, 40},
       false},
      {"all channels at once", {0xCF, 0x00, 1, 2, 3, 4}, true, 0, 0, 0, 0, {1, 2, 3, 4}, true},
      {"environment alpha", {0xD8, 0x03, 0x99}, false, 0, 0, 3, 3, {10, 20, 30, 0x99}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.prim)
      colours(c.stream, start, old_target, c.len_before, c.timer_before, {}, {}, 0, 0);
    else
      colours(c.stream, {}, {}, 0, 0, start, old_target, c.len_before, c.timer_before);
    run();
    const u32 colour = c.prim ? pt::primColor : pt::envColor;
    EXPECT_EQ(u16_at(kP + (c.prim ? pt::primColorFadeLen : pt::envColorFadeLen)), c.len_after);
    EXPECT_EQ(u16_at(kP + (c.prim ? pt::primColorTimer : pt::envColorTimer)), c.timer_after);
    EXPECT_EQ(rgba(c.prim ? pt::primColorTarget : pt::envColorTarget), c.target_after);
    // Count 0 copies the target to the shown colour in the same command; otherwise the colour
    // keeps its start value until the fade steps move it.
    EXPECT_EQ(rgba(colour), c.shown_at_once ? c.target_after : start);
    expect_consumed();
  }
}

TEST_F(ColourCommands, ColourFadeCapturesARunningFadeFirst) {
  colours({0xC1, 0x04, 0x50}, {0, 100, 200, 255}, {200, 0, 100, 55}, 20, 10, {}, {}, 0, 0);
  run();
  const Rgba start{0, 100, 200, 255}, target{200, 0, 100, 55};
  Rgba want;
  for (u32 i = 0; i < 4; ++i) want[i] = captured(start[i], target[i], 10, 20);
  // Fixed numbers check the helper itself, which otherwise repeats the arithmetic under test. At
  // half time red is between 0 and 200, so 100, and alpha between 255 and 55, so 155.
  EXPECT_EQ(want, (Rgba{100, 50, 150, 155}));
  EXPECT_EQ(rgba(pt::primColor), want);
  // Red takes the operand; the other targets take the captured values, not the earlier targets 0,
  // 100 and 55.
  EXPECT_EQ(rgba(pt::primColorTarget), (Rgba{0x50, 50, 150, 155}));
  EXPECT_EQ(u16_at(kP + pt::primColorTimer), 4);
}

TEST_F(ColourCommands, CaptureAtTheEnds) {
  // Timer equal to the length keeps the start; a fade ending this frame has
  // copied the target before the command.
  colours({0xC0, 0x02}, {1, 2, 3, 4}, {9, 8, 7, 6}, 5, 5, {}, {}, 0, 0);
  run();
  EXPECT_EQ(rgba(pt::primColor), (Rgba{1, 2, 3, 4}));
  colours({0xC0, 0x02}, {1, 2, 3, 4}, {9, 8, 7, 6}, 5, 0, {}, {}, 0, 0);
  run();
  EXPECT_EQ(rgba(pt::primColor), (Rgba{9, 8, 7, 6}));
}

TEST_F(ColourCommands, MaskedRandomColours) {
  struct Case {
    const char* what;
    std::vector<u8> stream;
    f64 r1, r2;
    u32 draws;
  };
  // The mask's low four bits pick channels, 0x10 the primary set and 0x20 the environment set.
  // Red, green and blue share the first draw, and alpha causes a second one. Selected channels use
  // up their operands even when neither set is chosen, as the second case shows.
  const Case cases[] = {
      {"mask 0", {0xE9, 0x00, 0x05}, 0.5, 0.5, 1},
      {"channels without a target", {0xE9, 0x0F, 0x05, 1, 2, 3, 4}, 0.5, 0.5, 2},
      {"primary red and blue, steps 4", {0xE9, 0x15, 0x04, 50, u8(-50)}, 0.6, 0.5, 1},
      {"both sets, steps 1", {0xE9, 0x3F, 0x01, 10, 20, u8(-128), 127}, 0.7, 0.2, 2},
      {"steps 0: red from the draw itself, alpha divided by zero", {0xE9, 0x39, 0x00, 100, 100}, 0.3, 0.4, 2},
      {"steps 0 with alpha at a nonzero level", {0xE9, 0x38, 0x00, u8(-1)}, 0.3, 1.0, 2},
      {"steps 3", {0xE9, 0x17, 0x03, 127, 127, 127}, 0.999, 0.5, 1},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} {}", mode, c.what));
      const Rgba prim_t{100, 200, 30, 40}, env_t{5, 250, 128, 250};
      colours(c.stream, {7, 7, 7, 7}, prim_t, 0, 0, {8, 8, 8, 8}, env_t, 0, 0);
      randf_values = {c.r1, c.r2};
      randf_calls = 0;
      const std::size_t draws = f.calls_to(guest::TUL_Randf).size();
      run();
      EXPECT_EQ(f.calls_to(guest::TUL_Randf).size(), draws + c.draws);
      const u8 m = c.stream[1], s = c.stream[2];
      // The steps make the draw coarse: with 1 step, a draw of 0.7 gives level 1 and the factor 1,
      // so operand 10 adds 20 to red. With 0 steps the draw is used as it is, which avoids the
      // division.
      const f64 q = s ? ppc::fdivs(level(s, c.r1), f64(s)) : c.r1;
      Rgba want_p = prim_t, want_e = env_t;
      u32 next = 3;
      for (u32 i = 0; i < 3; ++i) {
        if (!(m & (1u << i))) continue;
        const f64 a = ppc::fmuls(q, f64(2 * i8(c.stream[next++])));
        if (m & 0x10) want_p[i] = clamped(want_p[i], a);
        if (m & 0x20) want_e[i] = clamped(want_e[i], a);
      }
      if (m & 0x08) {
        // Alpha multiplies first and divides last, the reverse of the colour channels, and the
        // single-precision rounding depends on that order. It also has no exception for 0 steps,
        // so the division by zero reaches the clamp as a NaN or an infinity.
        const f64 a = ppc::fdivs(ppc::fmuls(f64(2 * i8(c.stream[next++])), level(s, c.r2)), f64(s));
        if (m & 0x10) want_p[3] = clamped(want_p[3], a);
        if (m & 0x20) want_e[3] = clamped(want_e[3], a);
      }
      EXPECT_EQ(rgba(pt::primColorTarget), want_p);
      EXPECT_EQ(rgba(pt::envColorTarget), want_e);
      // Neither set has a fade running, so both shown colours follow their targets at once and the
      // timers stay 0.
      EXPECT_EQ(rgba(pt::primColor), want_p);
      EXPECT_EQ(rgba(pt::envColor), want_e);
      EXPECT_EQ(u16_at(kP + pt::primColorTimer), 0);
      EXPECT_EQ(u16_at(kP + pt::envColorTimer), 0);
      expect_consumed();
    }
  }
}

TEST_F(ColourCommands, MaskedRandomColoursAlphaByZero) {
  // Level 0 over 0 steps is a NaN: stored as 0; a nonzero level is infinite: clamped.
  colours({0xE9, 0x38, 0x00, 5}, {}, {1, 1, 1, 100}, 0, 0, {}, {2, 2, 2, 100}, 0, 0);
  randf_values = {0.5, 0.5};
  run();
  EXPECT_EQ(u8_at(kP + pt::primColorTarget + 3), 0);
  EXPECT_EQ(u8_at(kP + pt::envColorTarget + 3), 0);
  colours({0xE9, 0x38, 0x00, u8(-5)}, {}, {1, 1, 1, 100}, 0, 0, {}, {2, 2, 2, 100}, 0, 0);
  // A draw of 1.0 is what makes level 1 possible with 0 steps. The operand's sign then decides the
  // infinity: -10 / 0 clamps to 0 and, in the next run, 10 / 0 clamps to 255.
  randf_values = {0.5, 1.0};
  randf_calls = 0;
  run();
  EXPECT_EQ(u8_at(kP + pt::primColorTarget + 3), 0);
  colours({0xE9, 0x38, 0x00, 5}, {}, {1, 1, 1, 100}, 0, 0, {}, {2, 2, 2, 100}, 0, 0);
  // Resetting the counter replays the same two draws, 0.5 and 1.0, for the positive operand.
  randf_calls = 0;
  run();
  EXPECT_EQ(u8_at(kP + pt::primColorTarget + 3), 255);
}

TEST_F(ColourCommands, MaskedRandomColoursRestartRunningFades) {
  // Mask 0 changes no target, yet both fades are captured and restarted. The primary is halfway
  // from 0 to 200 and so stands at 100; the environment has its full length left and keeps 0.
  colours({0xE9, 0x00, 0x00}, {0, 0, 0, 0}, {200, 200, 200, 200}, 10, 5, {0, 0, 0, 0}, {100, 100, 100, 100}, 4, 4);
  run();
  EXPECT_EQ(rgba(pt::primColor), (Rgba{100, 100, 100, 100}));
  EXPECT_EQ(u16_at(kP + pt::primColorTimer), 10);
  EXPECT_EQ(rgba(pt::envColor), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(u16_at(kP + pt::envColorTimer), 4);
}

TEST_F(ColourCommands, RandomRotation) {
  struct Case {
    f32 a, b;
    u8 steps;
    f64 r;
  };
  const Case cases[] = {{0.5f, 1.0f, 3, 0.6},
                        {0.5f, 1.0f, 0, 0.6},
                        {-1.0000001f, 0.3333333f, 7, 0.999},
                        {1e-3f, -2.5f, 255, 0.3333333432674408},
                        {2.0f, 3.0f, 0, 0.9999999403953552}};
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} {} {} {}", mode, c.a, c.b, c.steps));
      make(cat({{0xED}, be(c.a), be(c.b), {c.steps}}));
      f.set_u16(kP + pt::life, 1);
      // Rotation and target start at different values, and both must move by the same amount, so
      // the distance still to be turned stays as it was apart from rounding.
      f.set_f32(kP + pt::rotation, 0.25f);
      f.set_f32(kP + pt::rotationTarget, -4.0f);
      randf_values = {c.r};
      randf_calls = 0;
      run();
      // With steps, the amount is a plus b times level over steps: 0.5 + 1.0 * 2 / 3 for the first
      // case. With 0 steps it is one fused multiply-add on the raw draw, 0.5 + 0.6, rounded once.
      // The results are compared bit by bit, so the two forms must not be merged.
      const f64 amount = c.steps ? ppc::fadds(c.a, ppc::fdivs(ppc::fmuls(c.b, level(c.steps, c.r)), f64(c.steps)))
                                 : ppc::fmadds(c.b, c.r, c.a);
      EXPECT_EQ(u32_at(kP + pt::rotationTarget), ppc::stfs_bits(ppc::fadds(-4.0, amount)));
      EXPECT_EQ(u32_at(kP + pt::rotation), ppc::stfs_bits(ppc::fadds(0.25, amount)));
      expect_consumed();
    }
  }
}

TEST_F(ColourCommands, PairFades) {
  struct Case {
    const char* what;
    std::vector<u8> stream;
    u16 len_after;
    std::array<u8, 2> target_after, pair_after;
  };
  // The select byte uses bit 0 for byte 0 and bit 3 for byte 1; other bits read no operand. The
  // two bytes are not treated alike: without an operand, byte 0's target takes the shown 0x11,
  // while byte 1's keeps 0x22. Count 0 likewise copies the target to the shown value for byte 0
  // and leaves byte 1 at 0x12.
  const Case cases[] = {
      {"count 0, byte 0", {0xEA, 0x00, 0x01, 40}, 0, {40, 0x22}, {40, 0x12}},
      {"count 0, byte 1", {0xEA, 0x00, 0x08, 40}, 0, {0x11, 40}, {0x11, 0x12}},
      {"two-byte count 5, both", {0xEA, 0x80, 0x05, 0x09, 1, 2}, 5, {1, 2}, {0x11, 0x12}},
      {"256", {0xEA, 0x81, 0x00, 0x00}, 256, {0x11, 0x22}, {0x11, 0x12}},
      {"32767, other select bits read nothing", {0xEA, 0xFF, 0xFF, 0xF6}, 0x7FFF, {0x11, 0x22}, {0x11, 0x12}},
      {"set B", {0xEB, 0x0A, 0x01, 7}, 10, {7, 0x22}, {0x11, 0x12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(c.stream);
    f.set_u16(kP + pt::life, 1);
    const bool b = c.stream[0] == 0xEB;
    const u32 pair = b ? pt::pairB : pt::pairA, target = b ? pt::pairBTarget : pt::pairATarget;
    f.set_u8(kP + pair, 0x11);
    f.set_u8(kP + pair + 1, 0x12);
    f.set_u8(kP + target, 0x21);
    f.set_u8(kP + target + 1, 0x22);
    const u32 other = b ? pt::pairA : pt::pairB;
    // One 16-bit marker covers both bytes of the pair that the command does not address.
    f.set_u16(kP + other, 0x3344);
    run();
    EXPECT_EQ(u16_at(kP + (b ? pt::pairBFadeLen : pt::pairAFadeLen)), c.len_after);
    EXPECT_EQ(u16_at(kP + (b ? pt::pairBTimer : pt::pairATimer)), c.len_after);
    EXPECT_EQ(u8_at(kP + target), c.target_after[0]);
    EXPECT_EQ(u8_at(kP + target + 1), c.target_after[1]);
    EXPECT_EQ(u8_at(kP + pair), c.pair_after[0]);
    EXPECT_EQ(u8_at(kP + pair + 1), c.pair_after[1]);
    EXPECT_EQ(u16_at(kP + other), 0x3344);
    expect_consumed();
  }
}

TEST_F(ColourCommands, PairFadeCapturesTheMidpoint) {
  make({0xEA, 0x0A, 0x00});
  f.set_u16(kP + pt::life, 1);
  f.set_u16(kP + pt::pairAFadeLen, 8);
  f.set_u16(kP + pt::pairATimer, 5);  // 4 after this frame's step
  f.set_u8(kP + pt::pairA, 0);
  f.set_u8(kP + pt::pairA + 1, 255);
  f.set_u8(kP + pt::pairATarget, 100);
  f.set_u8(kP + pt::pairATarget + 1, 55);
  run();
  EXPECT_EQ(u8_at(kP + pt::pairA), captured(0, 100, 4, 8));
  EXPECT_EQ(u8_at(kP + pt::pairA + 1), captured(255, 55, 4, 8));
  // The select byte is 0, so byte 0's target becomes the value just captured, 50, instead of
  // staying at 100.
  EXPECT_EQ(u8_at(kP + pt::pairATarget), captured(0, 100, 4, 8));
  EXPECT_EQ(u16_at(kP + pt::pairATimer), 10);
}

TEST_F(ColourCommands, RandomSpeed) {
  struct Case {
    f32 v[3], a, b;
    f64 r;
  };
  // The command sets a new speed and keeps the direction. The first case has length 5 and speed
  // 10, so the factor is 2 and the velocity becomes (6, 0, 8).
  const Case cases[] = {
      {{3, 0, 4}, 10.0f, 0.0f, 0.5},
      {{1.5f, -2.25f, 0.5f}, 2.0f, 3.0f, 0.3333333432674408},
      {{1.0000001f, 0.3333333f, -7.25f}, -1.0f, 0.5f, 0.9999999403953552},
      {{0, 0, 0}, 5.0f, 1.0f, 0.5},         // at rest: unchanged
      {{1e-11f, 0, 0}, 5.0f, 1.0f, 0.5},    // length at most 1e-10: unchanged
      {{1.2e-10f, 0, 0}, 5.0f, 1.0f, 0.5},  // just above
      {{std::nanf(""), 1, 1}, 5.0f, 1.0f, 0.5},
  };
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} v {} {} {}", mode, c.v[0], c.v[1], c.v[2]));
      make(cat({{0xBD}, be(c.a), be(c.b)}));
      f.set_u16(kP + pt::life, 1);
      for (u32 i = 0; i < 3; ++i) f.set_f32(kP + pt::velocity + 4 * i, c.v[i]);
      randf_values = {c.r};
      randf_calls = 0;
      const std::size_t draws = f.calls_to(guest::TUL_Randf).size();
      run();
      // The draw is made even if the velocity is then left alone, so a resting particle uses up a
      // random number too.
      EXPECT_EQ(f.calls_to(guest::TUL_Randf).size(), draws + 1);
      const f64 s = ppc::fmadds(c.b, c.r, c.a);
      // The squares are added as z + (x + y), each step rounded to single precision. Another
      // grouping could change the last bit.
      const f64 q =
          ppc::fadds(ppc::fmuls(c.v[2], c.v[2]), ppc::fadds(ppc::fmuls(c.v[0], c.v[0]), ppc::fmuls(c.v[1], c.v[1])));
      const f64 len = guest_root(q);
      for (u32 i = 0; i < 3; ++i) {
        // A NaN length fails the comparison, so that case also keeps its velocity bit for bit.
        const u32 want =
            len > 1.000000013351432e-10 ? ppc::stfs_bits(ppc::fmuls(c.v[i], ppc::fdivs(s, len))) : bits(c.v[i]);
        EXPECT_EQ(u32_at(kP + pt::velocity + 4 * i), want) << i;
      }
      expect_consumed();
    }
  }
}

TEST_F(ColourCommands, ScaleVelocityPerAxis) {
  for (const u8 mode : kFpModes) {
    FpModeGuard guard(mode);
    SCOPED_TRACE(mode);
    // The values probe the rounding and the edges: -2.5 * 0 must give negative zero, and 1e-38
    // lies below the smallest normal single before it is scaled up.
    const f32 v[3] = {1.0000001f, -2.5f, 1e-38f}, s[3] = {0.3333333f, 0.0f, 1e30f};
    make(cat({{0xBE}, be(s[0]), be(s[1]), be(s[2])}));
    f.set_u16(kP + pt::life, 1);
    for (u32 i = 0; i < 3; ++i) f.set_f32(kP + pt::velocity + 4 * i, v[i]);
    run();
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(u32_at(kP + pt::velocity + 4 * i), ppc::stfs_bits(ppc::fmuls(v[i], s[i]))) << i;
    EXPECT_EQ(u32_at(kP + pt::velocity + 4), 0x80000000u);
    // The last operand read stays in this word, so it must hold the z factor exactly.
    EXPECT_EQ(u32_at(guest::operand_word), bits(s[2]));
    expect_consumed();
  }
}

TEST_F(ColourCommands, RandomTextureFrame) {
  struct Case {
    const char* what;
    u8 base, range;
    f64 r;
    u32 group;
    u32 flags_before;
  };
  const Case cases[] = {
      {"range 0", 7, 0, 0.9, kGroup, 0},
      {"wraps modulo 256", 200, 100, 0.99, kGroup, 0},
      {"no group: only the frame", 3, 10, 0.5, 0, 0},
      {"the bit is never cleared", 5, 0, 0.5, kGroup, 0x400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make({0xBC, c.base, c.range});
    f.set_u16(kP + pt::life, 1);
    f.set_u32(kP + pt::flags, c.flags_before);
    f.set_u8(kP + pt::bank, 4);
    f.set_u8(kP + pt::texGroup, 1);
    blank(kTexTable, 0x400);
    // Bank 4 is the word at +16 of the array, and group 1 is the word at +4 of the bank's table.
    f.set_u32(guest::psTexGroupArray + 16, kTexTable);
    f.set_u32(kTexTable + 4, c.group);
    const u8 frame = u8(ppc::truncate_to_i32(ppc::fmadds(f64(c.range), c.r, f64(c.base))));
    // An image word is non-zero just for odd frames. Frame 43, the wrapped result of the second
    // case, therefore exists and sets flag 0x400.
    f.set_u32(kGroup + 0x18 + 4 * frame, (frame & 1) ? 0x80100000 : 0);
    randf_values = {c.r};
    randf_calls = 0;
    run();
    EXPECT_EQ(u8_at(kP + pt::texFrame), frame);
    const bool exists = c.group && (frame & 1);
    EXPECT_EQ(u32_at(kP + pt::flags), c.flags_before | (exists ? 0x400 : 0));
    expect_consumed();
  }
  // 299 is stored as 43.
  EXPECT_EQ(u8(ppc::truncate_to_i32(ppc::fmadds(100.0, 0.99, 200.0))), 43);
}

TEST_F(ColourCommands, SetJointSlot) {
  struct Case {
    u8 base, operand;
    u32 before, after;
  };
  // The slot is base plus operand, cut to three bits, stored from bit 12 up, with 0x8000 marking
  // it as set. So 0 + 9 becomes slot 1, 2 + 3 becomes 0xD000, and 250 + 10 = 260 becomes slot 4.
  // Old slot bits are not cleared: slot 1 with 2 added by OR ends as 3.
  const Case cases[] = {
      {0, 3, 0x00000001, 0x0000B001},    {0, 9, 0, 0x00009000},          {2, 3, 0, 0x0000D000},
      {0, 0, 0x00001000, 0x00009000},    {0, 2, 0x00009000, 0x0000B000},  // ORs into the slot chosen before
      {250, 10, 0, 0x00004000 | 0x8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} + {}", c.base, c.operand));
    make({0xBF, c.operand});
    f.set_u16(kP + pt::life, 1);
    f.set_u8(kP + pt::jointSlotBase, c.base);
    f.set_u32(kP + pt::flags, c.before);
    run();
    EXPECT_EQ(u32_at(kP + pt::flags), c.after);
    expect_consumed();
  }
}

}  // namespace
}  // namespace korv::game::sub39_tests
