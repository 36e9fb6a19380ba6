// The garden stage in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the on-inits of the
// current, the marker, the two scenery objects, the cycling object and the
// hazard (their stores over flag bytes that show a folded field, the
// marker's six joint sites, the first draws), the hazard's process in
// its three states (the emerging x over spans that truncate, wrap to
// negative, saturate and are NaN, the draw converted back, the dirty rule,
// the sounds' and draws' call sites) and the current's push callback with its
// splash (ordered tests against NaNs, the size divided and the scales
// multiplied).
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_garden_lockstep();

namespace korv::game::stage_garden_lockstep_test {
namespace stage_garden_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kJoints = 0x80A40000;
constexpr u32 kFighter = 0x80A50000, kOut = 0x80A60000, kGenerator = 0x80A70000, kTransform = 0x80A71000;
constexpr u32 kPosAnswer = 0x80B50000, kPrevAnswer = 0x80B50010, kSizeAnswer = 0x80B50020;
constexpr u32 kParamGlobal = 0x804D6A28, kConstants = 0x804DF9E0 + 0x7F00;
constexpr u32 kHazard = 0x80203250, kPush = 0x8020349C, kSplash = 0x80203560;
constexpr u32 kCurrentInit = 0x80202DC8, kMarkerInit = 0x80202E6C, kScenery3 = 0x80202F44, kScenery4 = 0x80202FA4,
              kCycleInit = 0x80203004, kHazardInit = 0x802031A4;
constexpr u32 kDraw = 1, kEnded = 2, kEffect = 3, kStageItem = 4;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void part_by_number(rt::Cpu& c) {
  const u32 n = c.regs.gpr[4];
  lk::stand_in<0x801C3FA4, 2>(c);
  c.regs.gpr[3] = kJoints + 0x100 * (n & 0xF);
}
// The fighter library's two position queries answer from guest memory.
template <u32 Target, u32 Answer>
void position(rt::Cpu& c) {
  const u32 out = c.regs.gpr[4];
  lk::stand_in<Target, 2>(c);
  // Copied as integer words, so a NaN or a negative zero planted by a case reaches the caller's
  // buffer with its bits unchanged.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, rt::read32(c, Answer + 4 * i));
}
// The size comes from guest memory as a single and goes, widened, into both halves of f1, so a
// test changes it with one put to kSizeAnswer.
void fighter_size(rt::Cpu& c) {
  lk::stand_in<0x80086B80, 1>(c);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kSizeAnswer)));
  c.regs.fpr[1] = {v, v};
}

struct GardenLockstep : ::testing::Test {
  testing::LockstepBench bench;
  // Handed to each check of a test. gtest builds a new fixture for each test, so its contents do
  // not carry over to the next one.
  std::map<u32, u64> checked;

  GardenLockstep() {
    bench.load(guest_code_stage_garden_lockstep());
    bench.register_unit("vantor/gr/grgarden");
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDraw>, rk::r3);
    bench.register_port(0x801C53EC, lk::stand_in<0x801C53EC, 1>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEnded>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C3FA4, part_by_number, rk::r3);
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3>, rk::none);
    bench.register_port(0x8036F6B4, lk::stand_in<0x8036F6B4, 1>, rk::none);
    bench.register_port(0x80086644, position<0x80086644, kPosAnswer>, rk::none);
    bench.register_port(0x80086684, position<0x80086684, kPrevAnswer>, rk::none);
    bench.register_port(0x80086B80, fighter_size, rk::f1);
    bench.register_port(0x801C96F8, lk::stand_in<0x801C96F8, 3, kEffect>, rk::r3);
    bench.register_port(0x801C10B8, lk::stand_in<0x801C10B8, 2>, rk::none);
    bench.register_port(0x801C4E70, lk::stand_in<0x801C4E70, 6>, rk::none);
    bench.register_port(0x801C8CFC, lk::stand_in<0x801C8CFC, 6, kStageItem>, rk::r3);
    // The parameters are reached through this global pointer, so the tests write their fields at
    // kParams.
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kGObj + 0x2C, kGround);
    rt::write32(cpu(), kGObj + 0x28, kJoints);
    rt::write32(cpu(), kGround + 0x14, 6);
    // Leads from a generator to the transform whose scales at 0x24, 0x28 and 0x2C the splash
    // multiplies.
    rt::write32(cpu(), kGenerator + 0x54, kTransform);
    // The guest code's constants, where it reads them from r2.
    rt::write32(cpu(), kConstants + 0x0, 0x43300000);
    // With the word before it this forms the double 2^52 + 2^31, the usual bias for turning a
    // signed integer into a float on PowerPC. The random draw's conversion needs it.
    rt::write32(cpu(), kConstants + 0x4, 0x80000000);
    put(kConstants + 0x8, 0.0f);
    // The smoke test shows both values at work: scales are multiplied by size / 10, and the splash
    // is placed at height -30.
    put(kConstants + 0xC, 10.0f);
    put(kConstants + 0x10, -30.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // The log is cleared first, so that calls logged for an earlier case do not count in this one.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(GardenLockstep, OnInits) {
  struct Case {
    std::string what;
    u8 flags, pass;
    u32 range, draw, item;
  };
  // Flag bytes of all zeros, all ones and mixed bits are needed together: a store that wrongly
  // clears a neighbouring bit shows only over ones, and one that wrongly sets it only over zeros.
  const std::vector<Case> cases = {
      {"clear bytes", 0x00, 0x00, 0, 5, 0x80C00000},
      {"set bytes", 0xFF, 0xFF, 6, 5, 0},
      {"pattern", 0xA5, 0x5A, 0x80000000, 0xFFFFFFFF, 0x80C00000},
      {"negative range", 0x5A, 0x1F, 0xFFFFFFF0, 0x7FFFFFFF, 0x80C00000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The six on-inits work on the same ground block, so without this each would start from the
    // stores of the one before. The words get nonzero patterns so that a store of zero is visible.
    const auto reset = [&] {
      rt::write8(cpu(), kGround + 0x10, k.flags);
      rt::write8(cpu(), kGround + 0x11, k.pass);
      rt::write32(cpu(), kGround + 0x08, 0x11111111);
      rt::write32(cpu(), kGround + 0x0C, 0x22222222);
      rt::write32(cpu(), kGround + 0xC4, 0x33333333);
      rt::write8(cpu(), kGround + 0xC8, k.flags);
    };
    rt::write32(cpu(), kParams + 0x08, k.range);
    // Close to the largest signed word, so that adding a large draw wraps: 0x7FFFFFF0 + 0x7FFFFFFF
    // gives 0xFFFFFFEF.
    rt::write32(cpu(), kParams + 0x10, 0x7FFFFFF0);
    rt::write32(cpu(), kParams + 0x14, k.range);
    lk::set_answer(cpu(), kDraw, k.draw);
    lk::set_answer(cpu(), kStageItem, k.item);
    for (const auto& [name, addr] : {std::pair{"current", kCurrentInit}, std::pair{"marker", kMarkerInit},
                                     std::pair{"scenery 3", kScenery3}, std::pair{"scenery 4", kScenery4},
                                     std::pair{"cycling", kCycleInit}, std::pair{"hazard", kHazardInit}}) {
      reset();
      check(k.what + ", " + name, addr, {kGObj});
    }
  });
}

TEST_F(GardenLockstep, HazardEmerges) {
  struct Case {
    std::string what;
    f32 start, end;
    u32 draw, flags;
  };
  std::vector<Case> cases;
  // The draw's range is the span's size with its fraction dropped: 30 to 10.5 gives 19, 1 to 1.75
  // gives 0 and -4 to -3 gives exactly 1. Spans of 3e9 and more do not fit a signed word, and a
  // NaN at either end makes the span NaN.
  const std::pair<f32, f32> spans[] = {{30.0f, 10.5f},  {0.1f, -5.0f},   {1.0f, 1.75f},  {-4.0f, -3.0f},
                                       {0.0f, kNaN},    {kNaN, 1.0f},    {0.0f, 3e9f},   {0.0f, -3e9f},
                                       {-0.0f, 0.0f},   {1e-3f, 2.5e-3f}, {-1e30f, 1e30f}};
  // Read as signed, 0xFFFFFFFF is -1 and 0x80000000 the lowest word. 16777217 is 2^24 + 1, the
  // first whole number a single cannot hold, so converting it has to round.
  const u32 draws[] = {0, 7, 0xFFFFFFFF, 0x80000000, 16777217};
  const u32 flags[] = {0, 0x40, 0x00800040, 0x02000000};
  // Runs on across the spans. With five draws to a span and four flag words the pairing shifts by
  // one each span, so over the eleven spans each draw meets each flag word.
  u32 n = 0;
  for (const auto& [start, end] : spans)
    for (const u32 draw : draws)
      cases.push_back({"span " + std::to_string(start) + " to " + std::to_string(end) + " draw " +
                           std::to_string(draw),
                       start, end, draw, flags[n++ % 4]});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kParams + 0x18, k.start);
    put(kParams + 0x1C, k.end);
    rt::write32(cpu(), kJoints + 0x14, k.flags);
    rt::write32(cpu(), kGround + 0xC4, 0x80C00000);
    // State 0 with a timer of 0 is the point where the hazard comes out; nonzero waiting timers
    // belong to the next test.
    rt::write8(cpu(), kGround + 0xC8, 0);
    rt::write32(cpu(), kGround + 0xCC, 0);
    lk::set_answer(cpu(), kDraw, k.draw);
    check(k.what, kHazard, {kGObj});
  });
}

TEST_F(GardenLockstep, HazardWaitsAndIsOut) {
  struct Case {
    std::string what;
    u8 state;
    u32 timer, ended, range, draw;
  };
  std::vector<Case> cases;
  // 38, 110, 148 and 210 are the frames with a sound and 39 is a silent neighbour. The last two
  // timers carry the frame's increment over the signed limit and round to 0.
  for (const u32 timer : {0u, 1u, 38u, 110u, 148u, 210u, 39u, 0x7FFFFFFFu, 0xFFFFFFFFu})
    for (const u32 ended : {0u, 1u})
      for (const u32 range : {0u, 0xFFFFFFF0u})
        cases.push_back({"out, timer " + std::to_string(timer) + " ended " + std::to_string(ended) + " range " +
                             std::to_string(range),
                         1, timer, ended, range, 5});
  for (const u32 timer : {1u, 0x80000000u, 0xFFFFFFFFu}) cases.push_back({"waiting " + std::to_string(timer), 0,
                                                                           timer, 0, 4, 1});
  // States other than 0 and 1, which the process has to leave alone.
  for (const u8 state : {u8(2), u8(0xFF)}) cases.push_back({"state " + std::to_string(state), state, 0, 1, 4, 1});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // A negative base, -256: with a range of 0 the new timer is the base plus the frame's
    // increment, 0xFFFFFF01.
    rt::write32(cpu(), kParams + 0x10, 0xFFFFFF00);
    rt::write32(cpu(), kParams + 0x14, k.range);
    rt::write32(cpu(), kGround + 0xC4, 0x80C00000);
    rt::write8(cpu(), kGround + 0xC8, k.state);
    rt::write32(cpu(), kGround + 0xCC, k.timer);
    lk::set_answer(cpu(), kDraw, k.draw);
    lk::set_answer(cpu(), kEnded, k.ended);
    check(k.what, kHazard, {kGObj});
  });
}

TEST_F(GardenLockstep, PushAndSplash) {
  struct Case {
    std::string what;
    f32 level, y, prev_y, size;
    u32 effect;
  };
  std::vector<Case> cases;
  // Each pair is the height now and the height before. Against level 0 they cover a crossing, a
  // start or an end exactly on the level, a NaN on either side, for which an ordered comparison is
  // false, and -0.0, which compares equal to 0.0.
  const f32 ys[][2] = {{-1.0f, 1.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {kNaN, 1.0f}, {-1.0f, kNaN}, {-0.0f, 1.0f},
                       {-3e38f, 3e38f}};
  // 112 cases in all. Size 1.0 doubles as the case without a generator, and -3.0e-39 is a
  // subnormal single.
  for (const f32 level : {0.0f, -0.0f, kNaN, 0.5f})
    for (const auto& y : ys)
      for (const f32 size : {25.0f, 0.0f, 1.0f, -3.0e-39f})
        cases.push_back({"level " + std::to_string(level) + " y " + std::to_string(y[0]) + " prev " +
                             std::to_string(y[1]) + " size " + std::to_string(size),
                         level, y[0], y[1], size, size == 1.0f ? 0u : kGenerator});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kParams + 0x00, k.level);
    put(kParams + 0x04, -2.5f);
    put(kPosAnswer + 0, 10.0f);
    put(kPosAnswer + 4, k.y);
    put(kPosAnswer + 8, -5.0f);
    put(kPrevAnswer + 0, 9.0f);
    put(kPrevAnswer + 4, k.prev_y);
    put(kPrevAnswer + 8, -4.0f);
    put(kSizeAnswer, k.size);
    // Refilled for each case because the splash multiplies the scales in place.
    put(kTransform + 0x24, 0.1f);
    put(kTransform + 0x28, 3.0f);
    put(kTransform + 0x2C, -7.0e-30f);
    // A filler that shows whether the callback wrote the push or left the buffer alone.
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu(), kOut + 4 * i, 0xDEADBEEF);
    lk::set_answer(cpu(), kEffect, k.effect);
    check(k.what, kPush, {0x12345678, kFighter, kOut});
  });
}

TEST_F(GardenLockstep, SplashAlone) {
  struct Case {
    std::string what;
    f64 scale;
    u32 effect;
  };
  std::vector<Case> cases;
  for (const f32 s : {2.5f, 0.0f, -1.0f, 0.1f, 3e38f, 1e-40f})
    for (const u32 effect : {0u, kGenerator}) cases.push_back({"scale " + std::to_string(s), f64(s), effect});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    put(kTransform + 0x24, 0.1f);
    put(kTransform + 0x28, 3.0f);
    put(kTransform + 0x2C, kNaN);
    lk::set_answer(cpu(), kEffect, k.effect);
    // The size travels in f1 and check passes integer arguments only, so it is set here by hand.
    cpu().regs.fpr[1] = {k.scale, k.scale};
    check(k.what, kSplash, {kOut});
  });
}

}  // namespace
}  // namespace stage_garden_lockstep_test
}  // namespace korv::game::stage_garden_lockstep_test
