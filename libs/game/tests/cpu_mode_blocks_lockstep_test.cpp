// Ports of the CPU player in lockstep with guest code written from their
// steps: the roaming behaviour mode (its one byte store per behaviour bit,
// the sixty-frame draw, the detour reset) and the airborne recovery's
// arrival-height prediction in both floating-point modes, and the R taps by
// fighter kind.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"

// Checks ports of several CPU behaviours against their guest code: roaming, chasing, R taps,
// airborne recovery, the damage fall and walking on an island. The routines they call are replaced
// by small functions that answer from globals and append to a log in guest memory. Each case sets
// the globals, empties the log, fills in the fighter's record and runs the check. It then compares
// the log, and in some tests the record too, with the expected result. The order of log words is
// therefore part of what is tested.
const korv::testing::GuestCode& guest_code_cpu_roam_mode();
const korv::testing::GuestCode& guest_code_cpu_kind_r_taps();
const korv::testing::GuestCode& guest_code_cpu_air_recovery();
const korv::testing::GuestCode& guest_code_cpu_damage_fall();
const korv::testing::GuestCode& guest_code_cpu_chase_mode();
const korv::testing::GuestCode& guest_code_cpu_ground_walk();

namespace korv::game::cpu_mode_blocks_lockstep {
namespace {

constexpr u32 kFp = 0x80481000;
constexpr u32 kTarget = 0x80482000;
constexpr u32 kLog = 0x80494000;  // count, then one word per call

constexpr u32 kFallback = 0x800A4BEC, kRandf = 0x80380528, kRoam = 0x800A8940, kCoreStep = 0x800ADE48;
constexpr u32 kPush1 = 0x800B463C, kPush2 = 0x800B46B8;
constexpr u32 kClimbNow = 0x800A3498, kRecovery = 0x800A96B8, kCeiling = 0x8004F8A4;
constexpr u32 kNearPoint = 0x800A6700, kWaypoints = 0x800A1CC4, kFloor = 0x8004F008;
constexpr u32 kStageTests[] = {0x801EF844, 0x801FCAAC, 0x801E2D90, 0x80206D10};
constexpr u32 kOpponent = 0x80483000;

// The draw the stand-in answers, and the answers of the climb test and the
// ceiling query.
f64 g_roll = 0.0;
// The replacements are plain functions and can hold no state of their own, so their answers pass
// through globals. A test sets the ones its routine reads before every check, since values stay
// from case to case.
u32 g_climb = 0, g_ceiling = 0;
// The damage fall's stand-ins: the point near the target, the floor below
// (its y), the stage test that claims the line (4: none), the opponent.
u32 g_point = 0, g_floor = 0, g_claim = 4, g_opponent = 0;
f32 g_floor_y = 0;
// The chase mode's stand-ins: the stage situation's code, the special
// target, the item of interest and the fighter to walk towards.
u32 g_situation = 0, g_special = 0, g_item = 0, g_follow = 0;
// The ramp's step and limit words.
u32 g_step = 0, g_limit = 0;

constexpr u32 kSituation = 0x800A229C, kSituationFrame = 0x800AE7AC, kSpecial = 0x800A5CE0;
constexpr u32 kNearFlag = 0x800A20A0, kNextToTarget = 0x800A80E4, kItemSearch = 0x800A5F4C;
constexpr u32 kSecondItem = 0x800A648C, kToItem = 0x800A866C, kFollow = 0x800A53DC, kToFighter = 0x800A75DC;
constexpr u32 kRamp = 0x800AA320, kPush3 = 0x800B4778;
constexpr u32 kCommonData = 0x80488000;
constexpr u32 kItem = 0x80484000, kHeld = 0x80485000, kHeldItem = 0x80486000, kSecond = 0x80499000;

// The words form one flat list: a replacement may add its own address and then an argument, so an
// entry can take one or two places. Expected lists have to be written the same way.
void log_word(rt::Cpu& c, u32 word) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 4 * n, word);
  rt::write32(c, kLog, n + 1);
}
// Answers with a fixed target, which the roaming and chase tests then look for in the record or in
// the arguments of later calls.
void fallback(rt::Cpu& c) {
  log_word(c, kFallback);
  c.regs.gpr[3] = kTarget;
}
void randf(rt::Cpu& c) {
  log_word(c, kRandf);
  // The draw is put in both halves of the paired-single register.
  c.regs.fpr[1] = {g_roll, g_roll};
}
void roam(rt::Cpu& c) { log_word(c, kRoam); }
void core_step(rt::Cpu& c) { log_word(c, kCoreStep); }
void climb_now(rt::Cpu& c) { c.regs.gpr[3] = g_climb; }
void recovery(rt::Cpu& c) { log_word(c, kRecovery); }
void ceiling(rt::Cpu& c) { c.regs.gpr[3] = g_ceiling; }
// Writes a point through r5 even when the answer is 0, so a routine must go by r3 to know whether
// the point counts.
void near_point(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(12.5f));
  rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(-3.25f));
  c.regs.gpr[3] = g_point;
}
// Logs its own address and then r4, so a test sees which waypoint data was passed.
void waypoints(rt::Cpu& c) {
  log_word(c, kWaypoints);
  log_word(c, c.regs.gpr[4]);
}
void floor_below(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(g_floor_y));
  rt::write32(c, c.regs.gpr[4], 77);
  // r3 comes in as the address of the point and goes out as the answer, so the store through it
  // has to come first.
  c.regs.gpr[3] = g_floor;
}
// One instance for each stage test, since a registered function takes nothing but the CPU.
// Instance N claims the line when g_claim equals N; with 4 none of the instances 0 to 3 does.
template <u32 N>
void stage_test(rt::Cpu& c) {
  c.regs.gpr[3] = g_claim == N ? 1 : 0;
}
// For callees where only the fact and the order of the call matter; r3 is left as it was.
template <u32 Callee>
void logged(rt::Cpu& c) {
  log_word(c, Callee);
}
void situation(rt::Cpu& c) { c.regs.gpr[3] = g_situation; }
void situation_frame(rt::Cpu& c) {
  log_word(c, kSituationFrame);
  log_word(c, c.regs.gpr[5]);
}
void special(rt::Cpu& c) { c.regs.gpr[3] = g_special; }
// The second word is the r4 of the search, which the chase cases expect to be 35.
void item_search(rt::Cpu& c) {
  log_word(c, kItemSearch);
  log_word(c, c.regs.gpr[4]);
  c.regs.gpr[3] = g_item;
}
void second_item(rt::Cpu& c) { c.regs.gpr[3] = kSecond; }
void follow(rt::Cpu& c) { c.regs.gpr[3] = g_follow; }
void to_fighter(rt::Cpu& c) {
  log_word(c, kToFighter);
  log_word(c, c.regs.gpr[4]);
}
// The opponent search as the damage fall sees it: no log entry.
void nearest_opponent(rt::Cpu& c) { c.regs.gpr[3] = g_opponent; }
// Hands both words back through pointers in r4 and r5 and returns nothing in a register.
void ramp(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[4], g_step);
  rt::write32(c, c.regs.gpr[5], g_limit);
}
// Three bytes in one word: 0xC1, 8 and 0x7F become 0xC1087F. The masks cut a limit of -1 down to
// 0xFF instead of letting it spill over the command.
void push3(rt::Cpu& c) { log_word(c, c.regs.gpr[4] << 16 | (c.regs.gpr[5] & 0xFF) << 8 | (c.regs.gpr[6] & 0xFF)); }
void push1(rt::Cpu& c) { log_word(c, c.regs.gpr[4]); }
void push2(rt::Cpu& c) { log_word(c, c.regs.gpr[4] << 8 | (c.regs.gpr[5] & 0xFF)); }

// Google Test builds a new fixture for each test, so ports replaced in one test and words left in
// guest memory do not reach the next.
struct CpuModeBlocks : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // Has to follow bench, whose CPU it refers to.
  rt::Cpu& c = bench.cpu();

  CpuModeBlocks() {
    bench.load(guest_code_cpu_roam_mode());
    bench.load(guest_code_cpu_kind_r_taps());
    bench.load(guest_code_cpu_air_recovery());
    bench.load(guest_code_cpu_damage_fall());
    bench.load(guest_code_cpu_chase_mode());
    bench.load(guest_code_cpu_ground_walk());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    // The return kind names the register that carries the callee's answer: r3 for words and
    // pointers, f1 for the random draw, none where the log or memory holds the whole effect.
    bench.register_port(kFallback, fallback, rt::return_kind::r3);
    bench.register_port(kRandf, randf, rt::return_kind::f1);
    bench.register_port(kRoam, roam, rt::return_kind::none);
    bench.register_port(kCoreStep, core_step, rt::return_kind::r3);
    bench.register_port(kClimbNow, climb_now, rt::return_kind::r3);
    bench.register_port(kRecovery, recovery, rt::return_kind::none);
    bench.register_port(kCeiling, ceiling, rt::return_kind::r3);
    bench.register_port(kNearPoint, near_point, rt::return_kind::r3);
    bench.register_port(kWaypoints, waypoints, rt::return_kind::none);
    bench.register_port(kFloor, floor_below, rt::return_kind::r3);
    bench.register_port(kStageTests[0], stage_test<0>, rt::return_kind::r3);
    bench.register_port(kStageTests[1], stage_test<1>, rt::return_kind::r3);
    bench.register_port(kStageTests[2], stage_test<2>, rt::return_kind::r3);
    bench.register_port(kStageTests[3], stage_test<3>, rt::return_kind::r3);
    bench.register_port(kSituation, situation, rt::return_kind::r3);
    bench.register_port(kSituationFrame, situation_frame, rt::return_kind::none);
    bench.register_port(kSpecial, special, rt::return_kind::r3);
    bench.register_port(kNearFlag, logged<kNearFlag>, rt::return_kind::none);
    bench.register_port(kNextToTarget, logged<kNextToTarget>, rt::return_kind::none);
    bench.register_port(kItemSearch, item_search, rt::return_kind::r3);
    bench.register_port(kSecondItem, second_item, rt::return_kind::r3);
    bench.register_port(kToItem, logged<kToItem>, rt::return_kind::none);
    bench.register_port(kFollow, follow, rt::return_kind::r3);
    bench.register_port(kToFighter, to_fighter, rt::return_kind::none);
    bench.register_port(kRamp, ramp, rt::return_kind::none);
    bench.register_port(kPush3, push3, rt::return_kind::none);
    bench.register_port(kPush1, push1, rt::return_kind::none);
    bench.register_port(kPush2, push2, rt::return_kind::none);
    rt::write64(c, 0x804D8830, std::bit_cast<u64>(0.5));
    // The damage fall's constants, unusual where a folded value would show.
    const auto single = [&](u32 at, f32 v) { rt::write32(c, at, std::bit_cast<u32>(v)); };
    single(0x804D87D8, 0.0f);
    rt::write64(c, 0x804D8828, std::bit_cast<u64>(2.5));
    single(0x804D8838, 700.0f);
    rt::write64(c, 0x804D8840, std::bit_cast<u64>(4.25));
    single(0x804D8848, 5.5f);
    single(0x804D886C, 2.0f);
    single(0x804D8870, 0.0001f);
    single(0x804D8874, -0.0001f);
    rt::write64(c, 0x804D88C0, std::bit_cast<u64>(3.0));
    rt::write64(c, 0x804D88D0, std::bit_cast<u64>(50.0));
    // The index 3 and the table entry 3 * 4 = 12 bytes in belong together: the entry holds
    // 0x80490000, the word the damage fall is expected to pass to the waypoint call.
    rt::write32(c, 0x8049E750, 3);
    rt::write32(c, 0x803C6594 + 12, 0x80490000);
  }
  // Copies only as many words as the count says, so remains of a longer earlier case do not show.
  std::vector<u32> log() {
    std::vector<u32> out;
    for (u32 i = 0; i < rt::read32(c, kLog); ++i) out.push_back(rt::read32(c, kLog + 4 + 4 * i));
    return out;
  }
};

// The field calls lists the expected callees in order, and detour is the value expected at 0x1AE8,
// which starts at 7.
struct RoamCase {
  const char* what;
  i32 counter;
  u32 situation, requested, remembered;
  f64 roll;
  std::vector<u32> calls;
  u32 detour;
};

TEST_F(CpuModeBlocks, RoamModeMatchesItsGuestCode) {
  // The target choice comes first and the core step last in all three lists. The draw and the
  // roaming call stand between them only when they are reached.
  const std::vector<u32> roams = {kFallback, kRandf, kRoam, kCoreStep};
  const std::vector<u32> draws = {kFallback, kRandf, kCoreStep};
  const std::vector<u32> plain = {kFallback, kCoreStep};
  // The draw happens when the counter divides by 60, so 0, -60, 60 and 120 draw while 59 and -1 do
  // not.
  const RoamCase cases[] = {
      {"counter 0, a low draw", 0, 1, 1, 2, 0.25, roams, 7},
      {"counter -60", -60, 1, 2, 1, 0.25, roams, 7},
      {"a draw of exactly the half", 120, 1, 1, 1, 0.5, draws, 7},
      {"counter 59", 59, 3, 1, 2, 0.25, plain, 0},
      {"counter -1", -1, 3, 3, 3, 0.25, plain, 7},
      {"situation 4: no movement, no draw", 0, 4, 1, 2, 0.25, plain, 0},
      {"a NaN draw", 60, 1, 1, 1, std::bit_cast<f64>(0x7FF8000000000001ull), draws, 7},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const RoamCase& k) {
    // Each case runs in both floating-point modes, so everything it reads or changes is set again
    // here.
    g_roll = k.roll;
    rt::write32(c, kLog, 0);
    rt::write32(c, kFp + 0x1B04, u32(k.counter));
    // The rows fit one rule: the detour is cleared when 0x1AA0 equals neither 0x1AA8 nor 0x1AA4.
    // With 3 against 1 and 2 the 7 becomes 0; with 1 against 2 and 1 it stays.
    rt::write32(c, kFp + 0x1AA0, k.situation);
    rt::write32(c, kFp + 0x1AA8, k.requested);
    rt::write32(c, kFp + 0x1AA4, k.remembered);
    rt::write32(c, kFp + 0x1AE8, 7);
    rt::write8(c, kFp + 0x1B80, 0xFF);
    // The low six bits, 0x17, are the exact opposite of the 0x28 expected later, so each of them
    // must really be written.
    rt::write8(c, kFp + 0x1B81, 0x97);
    rt::write8(c, kFp + 0x1B82, 0xFF);
    // The callee-saved registers get marks, so a register that is not restored shows after the
    // return.
    c.regs.gpr[29] = 0x29292929;
    c.regs.gpr[30] = 0x30303030;
    c.regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, k.what, 0x800B1DA0, {kFp});
    EXPECT_EQ(log(), k.calls);
    EXPECT_EQ(rt::read32(c, kFp + 0x1ACC), kTarget);
    EXPECT_EQ(rt::read32(c, kFp + 0x1AE8), k.detour);
    EXPECT_EQ(rt::read8(c, kFp + 0x1B80), 0x7F);
    EXPECT_EQ(rt::read8(c, kFp + 0x1B81), 0x80 | 0x28);
    // Bit 0x20 is cleared except in situation 4, which also skips the draw and the movement.
    EXPECT_EQ(rt::read8(c, kFp + 0x1B82), k.situation == 4 ? 0xFF : 0xDF);
    EXPECT_EQ(c.regs.gpr[29], 0x29292929u);
    EXPECT_EQ(c.regs.gpr[30], 0x30303030u);
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
  });
}

TEST_F(CpuModeBlocks, RTapsMatchTheirGuestCode) {
  constexpr u32 kShort[] = {0x09, 0x8E01, 0x0A};
  const std::vector<u32> shorter(std::begin(kShort), std::end(kShort));
  std::vector<u32> longer = shorter;
  longer.push_back(0x8E01);
  // An empty push list means that nothing at all is written, not even an end command.
  const struct {
    u32 situation, kind, followed, state;
    std::vector<u32> pushes;
  } cases[] = {
      {0, 3, 0, 370, shorter}, {10, 3, 0, 370, {}},     {0, 3, 0, 371, {}},      {0, 13, 0, 344, longer},
      {0, 16, 0, 342, longer}, {0, 16, 0, 343, longer}, {0, 16, 0, 344, {}},     {0, 4, 3, 456, longer},
      {0, 4, 3, 370, {}},      {0, 4, 13, 408, longer}, {0, 4, 16, 501, longer}, {0, 4, 16, 502, longer},
      {0, 4, 7, 456, {}},      {0, 5, 0, 370, {}},
  };
  for (const auto& k : cases) {
    rt::write32(c, kLog, 0);
    rt::write32(c, kFp + 0x1AA0, k.situation);
    rt::write32(c, kFp + 0x4, k.kind);
    rt::write32(c, kFp + 0x2238, k.followed);
    rt::write32(c, kFp + 0x10, k.state);
    // r31 belongs to the caller, so it must survive the paths that push as well as those that
    // return at once.
    c.regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, "R taps", 0x800ADC28, {kFp});
    EXPECT_EQ(log(), k.pushes) << k.kind << " " << k.state;
    EXPECT_EQ(c.regs.gpr[31], 0x31313131u);
  }
}

// climb and ceiling are answers of replaced callees. The other numbers go into the fighter's
// record, with gy as the goal's height; its x is always 50 and the fighter stands at the origin.
struct AirCase {
  const char* what;
  u32 climb, jumps, used, predict, ceiling, level;
  f32 vx, vy, g, m, gy;
  std::vector<u32> pushes;
};

TEST_F(CpuModeBlocks, AirRecoveryMatchesItsGuestCode) {
  const f32 nan = std::bit_cast<f32>(0x7FC00001u);
  // The full stick depends on the level: 0x7F at level 9 and 0x54, or 84, at level 0.
  const u32 full9 = 0x907F, full0 = 0x9054, neutral = 0x8000, tail = 0x8100, end = 0x7F;
  // At full speed the flight is a straight line: 50 / 2 = 25 frames at -3 lead to a height of -75.
  // That is short of a goal at -60, so the stick is pushed, and above one at -80, so it stays
  // neutral. A NaN speed gives the neutral stick even with the goal far above.
  const AirCase cases[] = {
      {"a jump left", 1, 2, 1, 0, 0, 9, 1, 1, 0.1f, 3, 0, {0x8F7F, 0x07, 0x8E01, 0x08, end}},
      {"no jump left", 1, 1, 1, 0, 0, 9, 1, 1, 0.1f, 3, 0, {kRecovery}},
      {"a ceiling in the way", 0, 0, 0, 0, 1, 9, 1, 1, 0.1f, 3, 0, {0x9081, tail, end}},
      {"no ceiling", 0, 0, 0, 0, 0, 9, 1, 1, 0.1f, 3, 0, {0x907F, tail, end}},
      {"still, no gravity: long flight", 0, 0, 0, 1, 0, 9, 0, 0.5f, 0, 3, 700, {full9, tail, end}},
      {"still, no gravity, goal below", 0, 0, 0, 1, 0, 0, 0, 0.5f, 0, 3, -900, {neutral, tail, end}},
      {"the goal's x before full speed", 0, 0, 0, 1, 0, 0, 2, 1, 0.1f, 3, 26.5f, {full0, tail, end}},
      {"the goal's x before full speed, below", 0, 0, 0, 1, 0, 0, 2, 1, 0.1f, 3, 20, {neutral, tail, end}},
      {"at full speed: the straight line", 0, 0, 0, 1, 0, 9, 2, -3, 0.1f, 3, -60, {full9, tail, end}},
      {"at full speed, below", 0, 0, 0, 1, 0, 9, 2, -3, 0.1f, 3, -80, {neutral, tail, end}},
      {"after full speed", 0, 0, 0, 1, 0, 9, 2, 1, 0.5f, 2.5f, -25, {full9, tail, end}},
      {"after full speed, below", 0, 0, 0, 1, 0, 9, 2, 1, 0.5f, 2.5f, -40, {neutral, tail, end}},
      {"moving away", 0, 0, 0, 1, 0, 0, -2, 1, 0.1f, 3, -1000, {full0, tail, end}},
      {"a NaN speed", 0, 0, 0, 1, 0, 9, nan, 1, 0.5f, 2.5f, 1000, {neutral, tail, end}},
      {"exactly the bound speed", 0, 0, 0, 1, 0, 9, 9.99999974737875163e-6f, 1, 0.5f, 2.5f, 1e9f, {full9, tail, end}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const AirCase& k) {
    g_climb = k.climb;
    g_ceiling = k.ceiling;
    rt::write32(c, kLog, 0);
    rt::write32(c, kFp + 0x168, k.jumps);
    // The count of jumps is a word and the count of those used a single byte. With 2 and 1 a jump
    // is left; with 1 and 1 the routine turns to the recovery instead.
    rt::write8(c, kFp + 0x1968, u8(k.used));
    // Bit 0x04 alone switches the prediction on. 0xFB has every bit but this one, so no neighbour
    // may switch it on either.
    rt::write8(c, kFp + 0x1B82, k.predict ? 0x04 : 0xFB);
    rt::write32(c, kFp + 0x1A98, k.level);
    const auto set = [&](u32 at, f32 v) { rt::write32(c, kFp + at, std::bit_cast<u32>(v)); };
    set(0xB0, 0);
    set(0xB4, 0);
    set(0x1ADC, 50);
    set(0x1AE0, k.gy);
    set(0xC8, k.vx);
    set(0xCC, k.vy);
    set(0x16C, k.g);
    set(0x170, k.m);
    testing::expect_clean_check(bench, checked, k.what, 0x800A9904, {kFp});
    EXPECT_EQ(log(), k.pushes);
  });
}

// The fields from point to opponent are answers of replaced callees, except detour, which is
// stored in the record. A claim of 4 means that no stage test claims the floor.
struct FallCase {
  const char* what;
  u32 level, state, target, point, detour, floor, claim, opponent, opponent_state;
  f32 vx, vy, g, floor_y, opponent_x, opponent_y;
  std::vector<u32> log;
};

TEST_F(CpuModeBlocks, DamageFallMatchesItsGuestCode) {
  const u32 end = 0x7F, full = 0x907F, neutral = 0x8000, tail = 0x8100;
  const std::vector<u32> contact = {0x0A, 0x8E01, 0x09, 0x8E01, 0x8000, 0x8100, 0x0A, 0x8E32, 0x8181, 0x8E01, 0x8100, end};
  // This list also serves as a marker: the check on the situation below compares against it to
  // tell rows that end in a landing.
  const std::vector<u32> landing = {0x8100, 0x907F, 0x09, end};
  // The gate needs level 5 or more and state 38; the first two rows each miss one of these. The
  // contact row needs an opponent that is both below the fighter and in a fitting state: state 57
  // or an equal height leads to the plain drift instead.
  const FallCase cases[] = {
      {"level 4", 4, 38, 0, 0, 0, 0, 4, 0, 0, 1, 0, 0.5f, 0, 0, 0, {neutral, 0x0A, end}},
      {"another state", 9, 37, 0, 0, 0, 0, 4, 0, 0, 1, 0, 0.5f, 0, 0, 0, {neutral, 0x0A, end}},
      {"no opponent", 5, 38, 0, 0, 0, 0, 4, 0, 0, 1, 0, 0.5f, 0, 0, 0, {end}},
      {"a goal near the target", 5, 38, kTarget, 1, 0, 0, 4, 0, 0, 1, 0, 0.5f, 0, 0, 0, {kWaypoints, 0x80490000, end}},
      {"a detour running", 5, 38, kTarget, 1, 9, 0, 4, 0, 0, 1, 0, 0.5f, 0, 0, 0, {end}},
      {"a landing in three frames", 9, 38, 0, 0, 0, 1, 4, 0, 0, 1, -5, 0.5f, -20, 0, 0, landing},
      {"a floor a stage claims", 9, 38, 0, 0, 0, 1, 2, 0, 0, 1, -5, 0.5f, -20, 0, 0, {end}},
      {"a landing far off", 8, 38, 0, 0, 0, 1, 4, 0, 0, 1, -1, 0.5f, -49, 0, 0, {end}},
      {"no fall acceleration, rising", 9, 38, 0, 0, 0, 1, 4, 0, 0, 1, 2, 0, -20, 0, 0, landing},
      {"no fall acceleration nor speed", 9, 38, 0, 0, 0, 1, 4, 0, 0, 1, 0, 0, -20, 0, 0, {end}},
      {"an opponent close below", 5, 38, 0, 0, 0, 0, 4, kOpponent, 56, 1, 0, 0.5f, 0, 2, -1, contact},
      {"an opponent below in another state", 5, 38, 0, 0, 0, 0, 4, kOpponent, 57, 40, 0, 0.5f, 0, 2, -1,
       {full, tail, end}},
      {"an opponent level with the fighter", 5, 38, 0, 0, 0, 0, 4, kOpponent, 63, 40, 0, 0.5f, 0, 2, 0,
       {full, tail, end}},
      {"drift: reached soon", 5, 38, 0, 0, 0, 0, 4, kOpponent, 0, 40, 0, 0.5f, 0, 900, 900, {full, tail, end}},
      {"drift: above the goal", 5, 38, 0, 0, 0, 0, 4, kOpponent, 0, 5, 0, 0.5f, 0, 900, 900, {neutral, tail, end}},
      {"drift: below the goal", 5, 38, 0, 0, 0, 0, 4, kOpponent, 0, 5, -4, 0.5f, 0, 900, 900, {full, tail, end}},
      {"drift: at full speed", 5, 38, 0, 0, 0, 0, 4, kOpponent, 0, 5, -9, 0.5f, 0, 900, 900, {full, tail, end}},
      {"drift: still, full speed long reached", 5, 38, 0, 0, 0, 0, 4, kOpponent, 0, 0, 1, 0.5f, 0, 900, 900,
       {full, tail, end}},
      {"drift: no fall acceleration", 5, 38, 0, 0, 0, 0, 4, kOpponent, 0, 5, 1, 0, 0, 900, 900, {neutral, tail, end}},
  };
  // Replaces the port from the constructor, which would log its call and always find a target. The
  // expected lists here hold no entry for this search.
  bench.register_port(kFallback, nearest_opponent, rt::return_kind::r3);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const FallCase& k) {
    g_point = k.point;
    g_floor = k.floor;
    g_floor_y = k.floor_y;
    g_claim = k.claim;
    g_opponent = k.opponent;
    rt::write32(c, kLog, 0);
    const auto set = [&](u32 record, u32 at, f32 v) { rt::write32(c, record + at, std::bit_cast<u32>(v)); };
    rt::write32(c, kFp + 0x1A98, k.level);
    rt::write32(c, kFp + 0x10, k.state);
    rt::write32(c, kFp + 0x1ACC, k.target);
    rt::write32(c, kFp + 0x1AE8, k.detour);
    // 6 and 15 differ, so the final word at 0x1AA0 tells whether the remembered situation was
    // given back.
    rt::write32(c, kFp + 0x1AA4, 6);
    rt::write32(c, kFp + 0x1AA0, 15);
    set(kFp, 0xB0, 0);
    set(kFp, 0xB4, 0);
    set(kFp, 0xC8, k.vx);
    set(kFp, 0xCC, k.vy);
    set(kFp, 0x16C, k.g);
    set(kFp, 0x170, 3);
    set(kFp, 0x6F8, 0);
    set(kFp, 0x7A0, 0);
    set(kFp, 0x1ADC, 60);
    set(kFp, 0x1AE0, -30);
    set(kFp, 0x1FEC, 1);
    set(kFp, 0x1FF0, 1.5f);
    set(kOpponent, 0xB0, k.opponent_x);
    set(kOpponent, 0xB4, k.opponent_y);
    set(kOpponent, 0x1FEC, 1);
    set(kOpponent, 0x1FF0, 1.5f);
    rt::write32(c, kOpponent + 0x10, k.opponent_state);
    testing::expect_clean_check(bench, checked, k.what, 0x800ABBA8, {kFp});
    EXPECT_EQ(log(), k.log);
    // Given back at the gate and when no opponent is found.
    const bool gives_back = k.level < 5 || k.state != 38 || (k.opponent == 0 && k.log != landing);
    EXPECT_EQ(rt::read32(c, kFp + 0x1AA0), gives_back ? 6u : 15u);
  });
}

// The first numbers are inputs, and everything from log onward is the expected state after the
// run.
struct ChaseCase {
  const char* what;
  u32 situation_code, special, situation, held_kind, no_items, item, follow;
  std::vector<u32> log;
  u8 bits80, bits81, bits82;
  u32 interest, of_interest, second, detour;
};

TEST_F(CpuModeBlocks, ChaseModeMatchesItsGuestCode) {
  // A marker for this table only: it makes the pointer at 0x1974 null, so the kind stored below is
  // never reached.
  constexpr u32 kNone = 0xFFFFFFFF;  // no held item
  // A recognisable old value: finding it afterwards proves that the routine left the field alone,
  // while 0 means that it stored an empty answer.
  constexpr u32 kOld = 0x0BADF00D;
  // The first row returns before any bit or field changes. With a special target no item search
  // runs and both item fields keep their old words. Otherwise the walk goes to the item found, or
  // to a fighter if there is none. Holding kind 8 walks to a fighter even though an item was
  // found, and holding kind 5 skips the search.
  const ChaseCase cases[] = {
      {"the stage takes the frame", 3, 0, 1, kNone, 0, 0, 0, {kSituationFrame, 3}, 0x55, 0xAA, 0xFF, 7, kOld, kOld, 9},
      {"a special target", 0, kTarget, 1, kNone, 0, 0, 0, {kNearFlag, kNextToTarget, kCoreStep}, 0xD5, 0xC0, 0xDF, 7,
       kOld, kOld, 9},
      {"a special target, situation 4", 0, kTarget, 4, kNone, 0, 0, 0, {kNearFlag, kCoreStep}, 0xD5, 0xC0, 0xFF, 7,
       kOld, kOld, 0},
      {"an item to fetch", 0, 0, 1, kNone, 0, kItem, 0, {kFallback, kItemSearch, 35, kToItem, kCoreStep}, 0x55, 0xBF,
       0xDF, 1, kItem, kSecond, 9},
      {"no item: towards the target", 0, 0, 1, kNone, 0, 0, 0,
       {kFallback, kItemSearch, 35, kToFighter, kTarget, kCoreStep}, 0x55, 0xBF, 0xDF, 1, 0, kSecond, 9},
      {"holding kind 8: towards the fighter followed", 0, 0, 1, 8, 0, kItem, 0x80487000,
       {kFallback, kItemSearch, 35, kToFighter, 0x80487000, kCoreStep}, 0x55, 0xBF, 0xDF, 1, kItem, kSecond, 9},
      {"holding kind 5: no item search", 0, 0, 1, 5, 0, kItem, 0, {kFallback, kToFighter, kTarget, kCoreStep}, 0x55,
       0xBF, 0xDF, 1, 0, kSecond, 9},
      {"looking for no items", 0, 0, 1, kNone, 1, kItem, 0, {kFallback, kToFighter, kTarget, kCoreStep}, 0x55, 0xBF,
       0xDF, 1, 0, kSecond, 9},
      {"situation 4: no walk", 0, 0, 4, kNone, 0, kItem, 0, {kFallback, kItemSearch, 35, kCoreStep}, 0x55, 0xBF, 0xFF,
       1, kItem, kSecond, 0},
  };
  bench.register_port(kFallback, fallback, rt::return_kind::r3);
  for (const ChaseCase& k : cases) {
    SCOPED_TRACE(k.what);
    g_situation = k.situation_code;
    g_special = k.special;
    g_item = k.item;
    // A nonzero answer takes the place of the target as the fighter to walk to; with 0 the walk
    // goes to kTarget.
    g_follow = k.follow;
    rt::write32(c, kLog, 0);
    // 0x55 and 0xAA together start with set and cleared bits in turn, so changes in either
    // direction can be seen.
    rt::write8(c, kFp + 0x1B80, 0x55);
    rt::write8(c, kFp + 0x1B81, 0xAA);
    rt::write8(c, kFp + 0x1B82, 0xFF);
    rt::write32(c, kFp + 0x1AB4, 7);
    rt::write32(c, kFp + 0x1AD4, kOld);
    rt::write32(c, kFp + 0x1AD8, kOld);
    rt::write32(c, kFp + 0x1AE8, 9);
    rt::write32(c, kFp + 0x1AA0, k.situation);
    // Situation 1 matches the remembered word, so the detour of 9 stays. Situation 4 matches
    // neither word, so it is cleared.
    rt::write32(c, kFp + 0x1AA8, 2);
    rt::write32(c, kFp + 0x1AA4, 1);
    // The kind is found through three steps: the word at 0x1974, the pointer at 0x2C behind it,
    // and the word at 0x10 of that item.
    rt::write32(c, kFp + 0x1974, k.held_kind == kNone ? 0 : kHeld);
    rt::write32(c, kHeld + 0x2C, kHeldItem);
    rt::write32(c, kHeldItem + 0x10, k.held_kind);
    rt::write32(c, kFp + 0x2168, k.no_items);
    c.regs.gpr[28] = 0x28282828;
    testing::expect_clean_check(bench, checked, k.what, 0x800B17D0, {kFp});
    EXPECT_EQ(log(), k.log);
    EXPECT_EQ(rt::read8(c, kFp + 0x1B80), k.bits80);
    EXPECT_EQ(rt::read8(c, kFp + 0x1B81), k.bits81);
    EXPECT_EQ(rt::read8(c, kFp + 0x1B82), k.bits82);
    EXPECT_EQ(rt::read32(c, kFp + 0x1AB4), k.interest);
    EXPECT_EQ(rt::read32(c, kFp + 0x1AD4), k.of_interest);
    EXPECT_EQ(rt::read32(c, kFp + 0x1AD8), k.second);
    EXPECT_EQ(rt::read32(c, kFp + 0x1AE8), k.detour);
    EXPECT_EQ(c.regs.gpr[28], 0x28282828u);
  }
}

// snap selects bit 0x80 of the byte at 0x1B80; step and limit are the words that the ramp callee
// hands back.
struct WalkCase {
  const char* what;
  u32 state, snap, step, limit;
  f32 goal_x, goal_y;
  std::vector<u32> pushes;
};

TEST_F(CpuModeBlocks, SameIslandWalkMatchesItsGuestCode) {
  const u32 end = 0x7F;
  const f32 nan = std::bit_cast<f32>(0x7FC00001u);
  // The fighter faces right with the goal at -50, so it turns: full deflection is not used, and
  // the stick returns to the centre before the end command.
  const std::vector<u32> turn = {0x8000, 0x8100, 0x8E01, 0x91B0, 0x8E01, 0x8100, 0x8E0A, 0x8000, end};
  // Distances count from the origin, with radius 5 and outer edge 40. (12, 16) is 20 away, which
  // fits a rise from 80 at the radius to the limit at the edge: 80 + 47 * 15 / 35 = 100.1, cut to
  // 0x64. A limit below 80, such as 67, is used as it is. (3, 4) is exactly 5 away and already
  // counts as arrived. State 246 comes before the test for a goal behind.
  const WalkCase cases[] = {
      {"state 246: the flick", 246, 0, 8, 127, -50, 0, {0x8100, 0x8000, 0x8E01, 0x917F, 0x8E01, 0x8000, end}},
      {"the goal behind", 1, 0, 8, 127, -50, 0, turn},
      {"far: the ramp", 1, 0, 8, 127, 100, 0, {0x8100, 0xC1087F, end}},
      {"far, snapping in state 20", 20, 1, 8, 127, 100, 0, {0x8100, 0x907F, end}},
      {"far, snapping in another state", 1, 1, 8, 127, 100, 0, {0x8100, 0x9000, 0x8E02, 0x907F, end}},
      {"beyond the band", 1, 0, 8, 127, 42, 0, {0x8100, 0xC1087F, end}},
      {"inside the band", 1, 0, 8, 127, 12, 16, {0x8100, 0xC10864, end}},
      {"inside the band, a low limit", 1, 0, 1, 67, 12, 16, {0x8100, 0xC10143, end}},
      {"just beyond the radius", 1, 0, 8, 127, 5.001f, 0, {0x8100, 0xC10850, end}},
      {"at the radius", 1, 0, 8, 127, 3, 4, {0x8000, 0x8100, end}},
      {"the goal straight above", 1, 0, 8, 127, 0, 4, {0x8000, 0x8100, end}},
      {"a NaN goal", 1, 0, 8, 127, 1, nan, {0x8000, 0x8100, end}},
      {"a limit word of -1", 1, 0, 2, 0xFFFFFFFF, 12, 16, {0x8100, 0xC102FF, end}},
  };
  // The common data is reached through a pointer, so the pointer has to be planted as well as the
  // value.
  rt::write32(c, 0x804D6554, kCommonData);
  rt::write32(c, kCommonData, std::bit_cast<u32>(0.5f));
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const WalkCase& k) {
    g_step = k.step;
    g_limit = k.limit;
    rt::write32(c, kLog, 0);
    const auto set = [&](u32 at, f32 v) { rt::write32(c, kFp + at, std::bit_cast<u32>(v)); };
    rt::write32(c, kFp + 0x10, k.state);
    // Without the snap every other bit is set, so only bit 0x80 can choose between the ramp and
    // the direct push.
    rt::write8(c, kFp + 0x1B80, k.snap ? 0x80 : 0x7F);
    set(0x2C, 1);
    set(0xB0, 0);
    set(0xB4, 0);
    set(0x1ADC, k.goal_x);
    set(0x1AE0, k.goal_y);
    set(0x1AC0, 5);
    set(0x1AC4, 40);
    testing::expect_clean_check(bench, checked, k.what, 0x800AA42C, {kFp});
    EXPECT_EQ(log(), k.pushes);
  });
}

}  // namespace
}  // namespace korv::game::cpu_mode_blocks_lockstep
