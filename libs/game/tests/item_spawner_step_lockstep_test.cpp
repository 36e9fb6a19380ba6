// The item spawner's per-frame step in lockstep against guest code written
// from its steps on the guest's blocks, in both floating-point modes: the
// debug switch, the count-down, each way a spawn falls through to the new
// interval (no kind, no point, no item) and a full spawn with its effect, and
// intervals whose draw, span and stage factor test the conversions. Stand-ins
// log their arguments, CR bit 6, f1 and LR in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_spawner_step();

namespace korv::game::item_spawner_step_lockstep_test {
namespace {

constexpr u32 kStep = 0x8026C88C;
constexpr u32 kEnabled = 0x80225D54, kPick = 0x8026C75C, kPoint = 0x8026CB3C, kFacing = 0x8026B684;
constexpr u32 kCreate = 0x80268B18, kEffect = 0x8005FDDC, kAppear = 0x80274ED8, kFrequency = 0x8016AE80;
constexpr u32 kRandf = 0x80380528, kStage = 0x80225194, kStageFactor = 0x801C2AE8;
constexpr u32 kTimer = 0x804A0E30;
constexpr u32 kZero = 0x804DC6A0, kBias = 0x804DC698, kCommonPointer = 0x804D6D28;
constexpr u32 kCommon = 0x80A00000;
constexpr u32 kLog = 0x80900000;
constexpr u32 kAnswer = 0x80920000;  // one word per stand-in, by Slot
// An enumerator's value is the word index of its answer: frequency_at is 4, so its word lies at
// kAnswer + 16.
enum Slot : u32 { enabled_at, kind_at, point_at, item_at, frequency_at, draw_at, stage_at, factor_at, facing_at };

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// The word holds a single's bits; widening it to the f64 a register half holds is exact.
f64 single(rt::Cpu& c, Slot s) { return std::bit_cast<f32>(rt::read32(c, kAnswer + 4 * s)); }
u32 answer(rt::Cpu& c, Slot s) { return rt::read32(c, kAnswer + 4 * s); }

template <u32 Target, Slot S>
void answers_r3(rt::Cpu& c) {
  // The log must come first, because the answer overwrites the r3 that is being logged.
  testing::log_guest_call(c, kLog, Target, 1);
  c.regs.gpr[3] = answer(c, S);
}
template <u32 Target, Slot S, u32 Args>
void answers_f1(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, true);
  c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = single(c, S);
}
// A free point written where asked, or none.
void point(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kPoint, 1);
  // The address is kept because r3 is both the argument and, at the end, the answer.
  const u32 out = c.regs.gpr[3];
  if (answer(c, point_at) != 0)
    for (const u32 o : {0u, 4u}) rt::write32(c, out + o, bits(o == 0 ? -31.5f : 12.25f));
  // z is written even when there is no point, while x and y are left alone.
  rt::write32(c, out + 8, 0x80000000);
  c.regs.gpr[3] = answer(c, point_at);
}
// The last flag logs CR bit 6, by which a PowerPC caller tells a variadic callee whether float
// arguments were passed.
void effect(rt::Cpu& c) { testing::log_guest_call(c, kLog, kEffect, 3, false, true); }
void appear(rt::Cpu& c) { testing::log_guest_call(c, kLog, kAppear, 0); }

struct Interval {
  u32 min, max;
  f32 draw, factor;
};

struct SpawnerStepLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SpawnerStepLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_spawner_step());
    bench.register_unit("vantor/it/itspawn");
    bench.register_port(kEnabled, answers_r3<kEnabled, enabled_at>, rt::return_kind::r3);
    bench.register_port(kPick, answers_r3<kPick, kind_at>, rt::return_kind::r3);
    bench.register_port(kPoint, point, rt::return_kind::r3);
    bench.register_port(kFacing, answers_f1<kFacing, facing_at, 1>, rt::return_kind::f1);
    bench.register_port(kCreate, answers_r3<kCreate, item_at>, rt::return_kind::r3);
    bench.register_port(kEffect, effect, rt::return_kind::r3);
    bench.register_port(kAppear, appear, rt::return_kind::none);
    bench.register_port(kFrequency, answers_r3<kFrequency, frequency_at>, rt::return_kind::r3);
    bench.register_port(kRandf, answers_f1<kRandf, draw_at, 0>, rt::return_kind::f1);
    bench.register_port(kStage, answers_r3<kStage, stage_at>, rt::return_kind::r3);
    bench.register_port(kStageFactor, answers_f1<kStageFactor, factor_at, 1>, rt::return_kind::f1);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kZero, 0x80000000);  // a negative zero, so that a folded 0.0 shows
    // This double is 2^52 + 2^31, the bias PowerPC code subtracts when it turns a signed word into
    // a floating-point value.
    rt::write64(c, kBias, 0x4330000080000000ull);
    rt::write32(c, kCommonPointer, kCommon);
    rt::write32(c, kAnswer + 4 * enabled_at, 1);
    rt::write32(c, kAnswer + 4 * kind_at, 7);
    rt::write32(c, kAnswer + 4 * point_at, 1);
    rt::write32(c, kAnswer + 4 * item_at, 0x80B00000);
    rt::write32(c, kAnswer + 4 * frequency_at, 2);
    rt::write32(c, kAnswer + 4 * stage_at, 0x1234);
    rt::write32(c, kAnswer + 4 * facing_at, bits(-1.0f));
    // This has to follow the frequency's answer and not precede it, since interval() reads that
    // slot to find where the pair belongs.
    interval({60, 180, 0.37f, 1.5f});
    // The callee-saved registers get distinct values, 0x1D007 to 0x1F007, so that one lost or
    // restored from the wrong place shows.
    for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void interval(const Interval& i) {
    rt::Cpu& c = bench.cpu();
    // The frequency picks one of the min and max pairs, 8 bytes apart: 2 puts min at kCommon +
    // 0x10C and max at kCommon + 0x110.
    const u32 f = answer(c, frequency_at);
    rt::write32(c, kCommon + 0xFC + 8 * f, i.min);
    rt::write32(c, kCommon + 0xFC + 8 * f + 4, i.max);
    rt::write32(c, kAnswer + 4 * draw_at, bits(i.draw));
    rt::write32(c, kAnswer + 4 * factor_at, bits(i.factor));
  }
  void set(Slot s, u32 v) { rt::write32(bench.cpu(), kAnswer + 4 * s, v); }
  // One step from `timer`; the calls it made in order.
  std::vector<u32> step(u32 timer) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, kTimer, timer);
    testing::expect_clean_check(bench, checked, fmt::format("timer {}", timer), kStep, {0x80C00000});
    std::vector<u32> calls;
    for (u32 k = 0; k < rt::read32(c, kLog); ++k) calls.push_back(testing::logged_word(c, kLog, k, 0));
    return calls;
  }
  u32 timer() { return rt::read32(bench.cpu(), kTimer); }
};

TEST_P(SpawnerStepLockstep, CountsDownOnlyWhileSpawnsAreOn) {
  set(enabled_at, 0);
  EXPECT_EQ(step(5), (std::vector<u32>{kEnabled}));
  EXPECT_EQ(timer(), 5u);
  set(enabled_at, 0x80000000);
  // The answer has only its top bit set, so a test for a positive value or of the low byte would
  // take it for off.
  EXPECT_EQ(step(5), (std::vector<u32>{kEnabled}));
  EXPECT_EQ(timer(), 4u);
  EXPECT_EQ(step(0), (std::vector<u32>{kEnabled}));  // never fires until it wraps
  EXPECT_EQ(timer(), 0xFFFFFFFFu);
}

TEST_P(SpawnerStepLockstep, EveryFailedSpawnStillRearms) {
  const std::vector<u32> rearm{kFrequency, kRandf, kStage, kStageFactor};
  // Each failure cuts the spawn short at a different call, but the four calls that set the new
  // interval follow in the same order.
  const auto with_rearm = [&](std::vector<u32> head) {
    head.insert(head.end(), rearm.begin(), rearm.end());
    return head;
  };
  set(kind_at, 0xFFFFFFFF);
  EXPECT_EQ(step(1), with_rearm({kEnabled, kPick}));
  set(kind_at, 7);
  set(point_at, 0);
  EXPECT_EQ(step(1), with_rearm({kEnabled, kPick, kPoint}));
  set(point_at, 1);
  set(item_at, 0);
  EXPECT_EQ(step(1), with_rearm({kEnabled, kPick, kPoint, kFacing, kCreate}));
  // 60 + 120 * 0.37 = 104.4, truncated, then 104 * 1.5.
  EXPECT_EQ(timer(), 156u);
}

TEST_P(SpawnerStepLockstep, ASpawnFillsTheDescriptorAndShowsTheEffect) {
  rt::Cpu& c = bench.cpu();
  EXPECT_EQ(step(1), (std::vector<u32>{kEnabled, kPick, kPoint, kFacing, kCreate, kEffect, kAppear, kFrequency,
                                       kRandf, kStage, kStageFactor}));
  // Call 4 is the creation, and word 4 of an entry is its r3, here the descriptor's address.
  const u32 desc = testing::logged_word(c, kLog, 4, 4);
  // The point is written straight into the descriptor at 0x20; the checks at 0x14 and 0x1C below
  // show that it is also copied there.
  EXPECT_EQ(testing::logged_word(c, kLog, 2, 4), desc + 0x20);
  EXPECT_EQ(rt::read32(c, desc + 0x08), 7u);
  EXPECT_EQ(rt::read32(c, desc + 0x14), bits(-31.5f));
  EXPECT_EQ(rt::read32(c, desc + 0x1C), 0x80000000u);
  EXPECT_EQ(rt::read32(c, desc + 0x38), bits(-1.0f));
  EXPECT_EQ(rt::read32(c, desc + 0x30), 0x80000000u);
  EXPECT_EQ(testing::logged_word(c, kLog, 5, 4), 1056u);
  EXPECT_EQ(testing::logged_word(c, kLog, 5, 8), 0x80B00000u);
  EXPECT_EQ(testing::logged_word(c, kLog, 5, 12), desc + 0x20);
  EXPECT_EQ(testing::logged_word(c, kLog, 5, 24), 0u);  // no float arguments
  // The stage's answer is handed on as the argument of the stage factor, the last call.
  EXPECT_EQ(testing::logged_word(c, kLog, 10, 4), 0x1234u);
}

TEST_P(SpawnerStepLockstep, IntervalsOverTheirConversions) {
  struct Case {
    Interval i;
    u32 timer;
  };
  // The sum is truncated before the factor applies: -10 + 15 * 0.5 = -2.5 becomes -2, then -4. The
  // product is rounded to single before its own truncation: 10 * 0.9f lies just under 9 and still
  // gives 9. The span wraps, so 0x7FFFFFFF - 0x80000000 is -1, and 16777217 has no single of its
  // own and becomes 16777216.
  for (const Case k : {Case{{40, 40, 0.99f, 1.0f}, 40}, Case{{60, 180, 0.37f, 0.5f}, 52},
                       Case{{10, 20, 0.05f, 0.9f}, 9}, Case{{1, 1, 0.0f, 0.75f}, 0},
                       Case{{0xFFFFFFF6, 5, 0.5f, 2.0f}, 0xFFFFFFFC},
                       Case{{0x80000000, 0x7FFFFFFF, 0.25f, 1.0f}, 0x80000000},
                       Case{{16777217, 16777219, 0.0f, 1.0f}, 16777216}, Case{{100, 200, 0.5f, -1.0f}, 0xFFFFFF6A}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x} {} {}", k.i.min, k.i.max, k.i.draw, k.i.factor));
    // With no kind to spawn, the step goes straight to the interval, so the timer depends on these
    // four inputs alone.
    interval(k.i);
    set(kind_at, 0xFFFFFFFF);
    step(1);
    EXPECT_EQ(timer(), k.timer);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SpawnerStepLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_spawner_step_lockstep_test
