// The Selvune side platform's process in lockstep against guest code written
// from its steps, in both floating-point modes: every state, the random
// timer's two call sites and its conversions (NaN, saturation, negative
// bounds), signed halfword timers and sides, the choice's products with
// draws that are not singles, the moves, the clamp, the stem quotient in
// double and its floor, missing joints and the dirty rule's flags.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Both sides run the process over the same guest memory. The fixture loads this code, registers a
// stub for each routine the process may call, and lays out the object, its joints and the
// parameters. A test then adjusts parameters or answers, calls place to write one platform record,
// and calls check, which rewinds the log and the draw counter before running kProcess. Parameters
// and answers stay as the last case left them within a test, so a case that changes them has to
// put them back or set them again.
const korv::testing::GuestCode& guest_code_stage_grselvune_platform_lockstep();

namespace korv::game::stage_grselvune_platform_lockstep_test {
namespace {

constexpr u32 kProcess = 0x801CC358;
constexpr u32 kRandi = 0x80380580, kRandf = 0x80380528, kHide = 0x80371D9C, kShow = 0x80371F9C;
constexpr u32 kRemoveAnim = 0x8036F6B4, kDirty = 0x803732E8, kAnimReq = 0x801C7FF8, kCollJoint = 0x80055E9C;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kParamGlobal = 0x804D6968, kParams = 0x80A00000, kGObj = 0x80A01000, kGround = 0x80A02000;
constexpr u32 kRoot = 0x80A03000, kStem = 0x80A03100, kAnchor = 0x80A03200;
// Base of the constants the process reads, 0x804DD5E0. It must stay 0x2400 below the value the
// fixture gives to r2, so the two change together.
constexpr u32 kSmallData = 0x804DF9E0 - 0x2400;
constexpr u32 kAnswers = 0x80A80000;  // Randi's answer, Randf's count, Randf's answers (doubles)
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The target and the register counts are template arguments, so each port gets a plain function of
// its own with no captured state. Whatever varies lives in guest memory at kAnswers, which lets
// answers and check change the replies without registering the ports again.
template <u32 Target, u32 Ints, u32 Floats>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  if (Target == kRandi) c.regs.gpr[3] = rt::read32(c, kAnswers);
  if (Target == kRandf) {
    const u32 n = rt::read32(c, kAnswers + 4);
    rt::write32(c, kAnswers + 4, n + 1);
    // Draws past the third repeat it: a fourth call finds n = 3, min gives 2, and the read is
    // again at kAnswers + 24.
    const f64 v = std::bit_cast<f64>(rt::read64(c, kAnswers + 8 + 8 * std::min(n, 2u)));
    // Both halves of the register take the full double. Rounding here would hide how the process
    // treats a draw such as 0.1, which no single holds exactly.
    c.regs.fpr[1] = {v, v};
  }
}

// One record as place writes it from +0xC4 on. The halfwords are unsigned so that patterns like
// 0x8000 can be written as they stand, although the process reads them as signed.
struct Platform {
  u16 state, timer, side;
  f32 current, target, stem, rest;
};

struct SelvunePlatformLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SelvunePlatformLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_stage_grselvune_platform_lockstep());
    bench.register_unit("vantor/gr/grselvune");
    // The return kind has to agree with the register the stub fills: r3 for the integer draw, f1
    // for the float draw, none for those that only log.
    bench.register_port(kRandi, stand_in<kRandi, 1, 0>, rt::return_kind::r3);
    bench.register_port(kRandf, stand_in<kRandf, 0, 0>, rt::return_kind::f1);
    bench.register_port(kHide, stand_in<kHide, 2, 0>, rt::return_kind::none);
    bench.register_port(kShow, stand_in<kShow, 2, 0>, rt::return_kind::none);
    bench.register_port(kRemoveAnim, stand_in<kRemoveAnim, 1, 0>, rt::return_kind::none);
    bench.register_port(kDirty, stand_in<kDirty, 1, 0>, rt::return_kind::none);
    bench.register_port(kAnimReq, stand_in<kAnimReq, 4, 2>, rt::return_kind::none);
    bench.register_port(kCollJoint, stand_in<kCollJoint, 1, 0>, rt::return_kind::none);
    bench.register_port(kAssert, stand_in<kAssert, 3, 0>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSmallData + 0x00, 0.0f);
    set(kSmallData + 0x04, -1.0f);
    set(kSmallData + 0x08, 0.5f);
    set(kSmallData + 0x0C, 1.0f);
    set(kSmallData + 0x10, 0.01f);
    // This -1 is a double and takes eight bytes, unlike the single -1 at +0x04, so the process has
    // both widths to load.
    rt::write64(c, kSmallData + 0x18, std::bit_cast<u64>(-1.0));
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kGround);
    rt::write32(c, kRoot + 0x10, kStem);
    rt::write32(c, kGround + 0xCC, kAnchor);
    set(kRoot + 0x3C, 2.5f);
    // Parameters: steps 1..3, bounds 0.5..8, speeds 2 and 3, chances 0.25.
    for (const auto& [at, v] : {std::pair{0x18u, 1.0f},
                                {0x1Cu, 3.0f},
                                {0x20u, 8.0f},
                                {0x24u, 0.5f},
                                {0x28u, 2.0f},
                                {0x2Cu, 3.0f},
                                {0x30u, 0.25f},
                                {0x34u, 0.25f},
                                {0x38u, 20.0f},
                                {0x3Cu, 10.9f},
                                {0x40u, 1.0f},
                                {0x44u, 1.0f},
                                {0x48u, 1.0f},
                                {0x4Cu, 5.5f},
                                {0x50u, 30.2f}})
      set(kParams + at, v);
    answers(7, {0.5, 0.5, 0.125});
    // Every register starts with a value of its own and two unequal halves, for instance 3.5 and
    // -3 in f3, so a result that leans on a stale register or the wrong half differs from the
    // right one.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  // The list needs at least one draw, because its last one fills the remaining slots: {0.75} gives
  // 0.75 three times.
  void answers(u32 randi, std::vector<f64> randf) {
    rt::write32(cpu(), kAnswers, randi);
    for (u32 k = 0; k < 3; ++k)
      rt::write64(cpu(), kAnswers + 8 + 8 * k, std::bit_cast<u64>(randf[std::min<size_t>(k, randf.size() - 1)]));
  }
  // The stem scale and the anchor height are reset to 99, which no case here produces, so a
  // skipped write is told apart from a write of the old value.
  void place(const Platform& p) {
    rt::Cpu& c = cpu();
    rt::write16(c, kGround + 0xC4, p.state);
    rt::write16(c, kGround + 0xC6, p.timer);
    rt::write16(c, kGround + 0xC8, p.side);
    set(kGround + 0xD0, p.current);
    set(kGround + 0xD4, p.target);
    set(kGround + 0xD8, p.stem);
    set(kGround + 0xDC, p.rest);
    set(kStem + 0x2C, 99.0f);
    set(kStem + 0x30, 99.0f);
    set(kAnchor + 0x3C, 99.0f);
  }
  // The draw count must go back to 0 before each run. Otherwise the case would start with a later
  // draw than the first one it lists.
  void check(const std::string& what) {
    rt::write32(cpu(), kLog, 0);
    rt::write32(cpu(), kAnswers + 4, 0);
    testing::expect_clean_check(bench, checked, what, kProcess, {kGObj});
  }
};

// The rows follow the state numbers 0 to 4 and then two numbers outside them. All 23 rows run
// under four joint flag words, 92 checks in each floating-point mode.
TEST_P(SelvunePlatformLockstep, EveryState) {
  const struct {
    std::string what;
    Platform p;
  } cases[] = {
      {"arrival", {0, 0, 0, 4.0f, 4.0f, 10.0f, 4.0f}},
      {"waiting", {1, 0x7FFF, 1, 4.0f, 4.0f, 10.0f, 4.0f}},
      {"waiting at 0", {1, 0, 1, 4.0f, 4.0f, 10.0f, 4.0f}},
      {"expired at 0x8000", {1, 0x8000, 1, 4.0f, 4.0f, 10.0f, 4.0f}},
      {"expired below rest", {1, 0xFFFF, 0, 2.0f, 4.0f, 10.0f, 5.0f}},
      {"expired above rest", {1, 0xFFFF, 0, 6.0f, 4.0f, 10.0f, 5.0f}},
      {"moving up far", {2, 0, 0, 5.0f, 20.0f, 10.0f, 5.0f}},
      {"moving up, snap", {2, 0, 0, 5.0f, 6.5f, 10.0f, 5.0f}},
      {"moving up a step exactly", {2, 0, 0, 5.0f, 7.0f, 10.0f, 5.0f}},
      {"moving down, snap above bound", {2, 0, 0, 5.0f, 3.0f, 10.0f, 5.0f}},
      {"moving down, sunk", {2, 0, 0, 1.0f, -1.0f, 10.0f, 5.0f}},
      {"moving down far", {2, 0, 0, 5.0f, -1.0f, 10.0f, 5.0f}},
      {"at target", {2, 0, 0, 5.0f, 5.0f, 10.0f, 5.0f}},
      {"NaN target", {2, 0, 0, 5.0f, kNaN, 10.0f, 5.0f}},
      {"stem floor", {2, 0, 0, -5.0f, -5.0f, 10.0f, 5.0f}},
      {"stem quotient", {2, 0, 0, 1.0f, 1.0f, 3.0f, 5.0f}},
      {"stem zero length", {2, 0, 0, 1.0f, 1.0f, 0.0f, 5.0f}},
      {"stem negative length", {2, 0, 0, 1.0f, 1.0f, -7.0f, 5.0f}},
      {"hide", {3, 0, 0, -1.0f, -1.0f, 10.0f, 5.0f}},
      {"hidden", {4, 3, 0, -1.0f, -1.0f, 10.0f, 5.0f}},
      {"hidden expires", {4, 0x8000, 0, -1.0f, -1.0f, 10.0f, 5.0f}},
      {"unknown state 5", {5, 3, 1, 1.0f, 1.0f, 10.0f, 5.0f}},
      {"unknown state 0x8000, side 0xFFFF", {0x8000, 3, 0xFFFF, 1.0f, 1.0f, 10.0f, 5.0f}},
  };
  // Bit 0x40 comes alone and together with 0x00800000, next to a word with neither and one with
  // only 0x02000000. Stem and anchor get the same word, as the process writes to both.
  for (const u32 flags : {0x02000000u, 0u, 0x40u, 0x00800040u}) {
    rt::write32(cpu(), kStem + 0x14, flags);
    rt::write32(cpu(), kAnchor + 0x14, flags);
    for (const auto& k : cases) {
      place(k.p);
      check(k.what + " flags " + std::to_string(flags));
    }
  }
}

TEST_P(SelvunePlatformLockstep, RandomTimerBounds) {
  const struct {
    std::string what;
    f32 a, b;
  } cases[] = {
      {"a below b", 10.9f, 20.0f},  {"b below a", 20.7f, 5.2f},
      {"equal", 7.5f, 7.9f},        {"negative", -3.9f, 2.0f},
      {"around zero", -0.5f, 0.5f}, {"above 0x8000", 40000.0f, 40000.0f},
      {"NaN", kNaN, 5.0f},          {"NaN other", 5.0f, kNaN},
      {"saturated", 3.0e9f, 0.0f},  {"saturated below", -3.0e9f, -1.0f},
  };
  // The answer is wider than the halfword timer, so the sum is cut when stored: with a lower bound
  // of 10, 0x1234F leaves 0x234F.
  answers(0x12345, {0.75});
  for (const auto& k : cases) {
    set(kParams + 0x3C, k.a);
    set(kParams + 0x38, k.b);
    set(kParams + 0x50, k.b);
    set(kParams + 0x4C, k.a);
    // Each pair of bounds passes through three states: 0 and an expired 1 use +0x3C and +0x38,
    // while 3 uses +0x50 and +0x4C. The second pair gets a and b the other way round, so one row
    // covers both orders.
    place({0, 0, 0, 4.0f, 4.0f, 10.0f, 4.0f});
    check("arrival: " + k.what);
    // Only waiting again weighs.
    set(kParams + 0x40, 0.0f);
    set(kParams + 0x48, 0.0f);
    place({1, 0xFFFF, 0, 4.0f, 4.0f, 10.0f, 4.0f});
    check("waiting again: " + k.what);
    set(kParams + 0x40, 1.0f);
    set(kParams + 0x48, 1.0f);
    place({3, 0, 0, 4.0f, 4.0f, 10.0f, 4.0f});
    check("hiding: " + k.what);
  }
}

// The weights share one draw, and a step takes two more, for its length and its direction. With
// 3.0e38 three times the sum exceeds the largest single, and the NaN weight spoils every
// comparison it enters. In the clamped rows a length of 2 takes 7.5 past the upper bound of 8, or
// 1.5 below the lower bound of 0.5.
TEST_P(SelvunePlatformLockstep, ChoiceAndStep) {
  const struct {
    std::string what;
    f32 sink, wait, step;
    std::vector<f64> draws;
    f32 current, rest, target;
  } cases[] = {
      {"sink", 1.0f, 0.0f, 0.0f, {0.5}, 2.0f, 2.0f, 4.0f},
      {"step, not a single draw", 0.3f, 0.7f, 1.1f, {0.1, 0.3, 0.2}, 2.0f, 5.0f, 4.0f},
      {"step from the top of the range", 0.3f, 0.7f, 1.1f, {0.9999999, 0.9999999, 0.9999999}, 6.0f, 5.0f, 4.0f},
      {"step at rest, half", 0.0f, 0.0f, 1.0f, {0.0, 0.5, 0.5}, 5.0f, 5.0f, 4.0f},
      {"step at NaN rest", 0.0f, 0.0f, 1.0f, {0.0, 0.5, 0.25}, 5.0f, kNaN, 4.0f},
      {"clamped above", 0.0f, 0.0f, 1.0f, {0.5, 0.5, 0.0}, 5.0f, 5.0f, 7.5f},
      {"clamped below", 0.0f, 0.0f, 1.0f, {0.5, 0.5, 0.9}, 5.0f, 5.0f, 1.5f},
      {"NaN target stays", 0.0f, 0.0f, 1.0f, {0.5, 0.5, 0.9}, 5.0f, 5.0f, kNaN},
      {"wait again", 0.0f, 1.0f, 1.0f, {0.75}, 5.0f, 5.0f, 4.0f},
      {"NaN weight", kNaN, 1.0f, 1.0f, {0.75}, 5.0f, 5.0f, 4.0f},
      {"huge weights", 3.0e38f, 3.0e38f, 3.0e38f, {0.75, 0.5, 0.5}, 5.0f, 5.0f, 4.0f},
  };
  for (const auto& k : cases) {
    set(kParams + 0x40, k.sink);
    set(kParams + 0x44, k.wait);
    set(kParams + 0x48, k.step);
    answers(2, k.draws);
    place({1, 0x8000, 0, k.current, k.target, 10.0f, k.rest});
    check(k.what);
  }
}

// The removals add up: the stem link is still cleared when the root goes. The last row reaches the
// showing of a joint that is 0.
TEST_P(SelvunePlatformLockstep, MissingJoints) {
  rt::write32(cpu(), kRoot + 0x10, 0);
  place({2, 0, 0, 5.0f, 6.0f, 10.0f, 5.0f});
  check("no stem");
  rt::write32(cpu(), kGObj + 0x28, 0);
  place({2, 0, 0, 5.0f, 6.0f, 10.0f, 5.0f});
  check("no root");
  place({4, 0xFFFF, 0, 5.0f, 6.0f, 10.0f, 5.0f});
  check("no root, hidden expires");
}

INSTANTIATE_TEST_SUITE_P(FpModes, SelvunePlatformLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::stage_grselvune_platform_lockstep_test
