// The dronfeld walker's and item dropper's processes in lockstep against
// guest code written from their steps, in both floating-point modes: the
// walker's start (directions, entry times, a restart from the hazard time),
// each of its states over counters, frames per step (zero and negative
// divisors), directions (NaN too) and the floor probe's results; the
// dropper over dropping times, periods, x ranges and draws.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_dronfeld_walk_lockstep();

namespace korv::game::stage_dronfeld_walk_lockstep_test {
namespace stage_dronfeld_walk_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kWalkerFrame = 0x802176BC, kDropperFrame = 0x80217EF0;
constexpr u32 kRandiSlot = 1, kMapSlot = 2, kEndedSlot = 3, kFoundSlot = 4, kHazardSlot = 5, kToolSlot = 6;
constexpr u32 kGObj = 0x80A00000, kRecord = 0x80A01000, kJoint = 0x80A02000;
constexpr u32 kDirector = 0x80A10000, kDirectorRecord = 0x80A11000;
constexpr u32 kParams = 0x80A20000, kItem = 0x80A30000, kItemRecord = 0x80A31000;
constexpr u32 kWords = 0x80B50000;  // the line id, the hit point, the random single, the top offset
constexpr u32 kConstantsAt = 0x804DF9E0 - 0x3000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void line_query(rt::Cpu& c) {
  const u32 hit = c.regs.gpr[3], line = c.regs.gpr[4];
  lk::stand_in<0x80051EC8, 7, kFoundSlot, 2>(c);
  rt::write32(c, line, rt::read32(c, kWords));
  for (u32 i = 0; i < 3; ++i) rt::write32(c, hit + 4 * i, rt::read32(c, kWords + 4 + 4 * i));
}
// Returns the single stored at At in f1. Both halves of the paired register get the same value,
// widened to double without loss.
template <u32 Target, u32 At>
void single_answer(rt::Cpu& c) {
  lk::stand_in<Target, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, At)));
  c.regs.fpr[1] = {x, x};
}

// The walker's part of its record, stored by set_walker from +0xC4 up to the counter at +0xD4. The
// request is a byte; the others take a word each.
struct Walker {
  u8 request;
  f32 direction;
  u32 handle;
  i32 state, counter;
};

struct DronfeldWalkLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  DronfeldWalkLockstep() {
    bench.load(guest_code_stage_dronfeld_walk_lockstep());
    bench.register_unit("vantor/gr/grdronfeld");
    // Each callee is registered with the register that carries its answer, r3 or f1, or with none.
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kRandiSlot>, rk::r3);
    bench.register_port(0x80380528, single_answer<0x80380528, kWords + 0x10>, rk::f1);
    bench.register_port(0x80224B68, single_answer<0x80224B68, kWords + 0x14>, rk::f1);
    bench.register_port(0x801C2BA4, lk::stand_in<0x801C2BA4, 1, kMapSlot>, rk::r3);
    bench.register_port(0x801C2FE0, lk::stand_in<0x801C2FE0, 1>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x801CA1C0, lk::stand_in<0x801CA1C0, 1>, rk::none);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x8036F6B4, lk::stand_in<0x8036F6B4, 1>, rk::none);
    bench.register_port(0x801C83D0, lk::stand_in<0x801C83D0, 3, kEndedSlot>, rk::r3);
    bench.register_port(0x80051EC8, line_query, rk::r3);
    bench.register_port(0x801CA0F8, lk::stand_in<0x801CA0F8, 4, kHazardSlot, 1>, rk::r3);
    bench.register_port(0x802EEFA8, lk::stand_in<0x802EEFA8, 2, kToolSlot, 1, false, 3>, rk::r3);
    // As a double this is 2^52 + 2^31, the usual bias for turning a signed word into floating
    // point on PowerPC: 7 becomes the low word 0x80000007, and subtracting the bias leaves 7.0.
    rt::write64(cpu(), kConstantsAt, 0x4330000080000000ull);
    const f32 singles[] = {1.0f, -1.0f, 2.0f, 36.0f, 27.0f, 5.0f, 22.0f, 0.0f};
    for (u32 i = 0; i < std::size(singles); ++i) put(kConstantsAt + 8 + 4 * i, singles[i]);
    rt::write32(cpu(), 0x804D6AB0, kParams);
    put(0x803B8430, 11.0f);
    put(0x803B8434, 100.0f);
    put(0x803B8438, -3.0f);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    rt::write32(cpu(), kGObj + 0x2C, kRecord);
    // The walker's and the director's ids differ, so an animation call made with the wrong
    // object's id shows up in its arguments.
    rt::write32(cpu(), kRecord + 0x14, 0x83);
    rt::write32(cpu(), kDirector + 0x2C, kDirectorRecord);
    rt::write32(cpu(), kDirectorRecord + 0x14, 0x82);
    rt::write32(cpu(), kItem + 0x2C, kItemRecord);
    // Walker parameters.
    param(0x20, 7);
    put(kParams + 0x24, -61.5f);
    put(kParams + 0x28, 61.7f);
    param(0x2C, 3);
    param(0x30, 2);
    param(0x34, 5);
    put(kParams + 0x38, 7.3f);
    param(0x3C, 9);
    rt::write32(cpu(), kWords, 7);
    for (u32 i = 0; i < 3; ++i) put(kWords + 4 + 4 * i, 1000.5f + f32(i));
    put(kWords + 0x10, 0.37f);
    put(kWords + 0x14, 612.3f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  void param(u32 off, u32 v) { rt::write32(cpu(), kParams + off, v); }
  // Besides the walker's own words this resets the joint's translation and flags, and the director
  // byte at +0xC7 that the walker sets when it hands back. Without that reset, a hand-back from an
  // earlier case would still be standing.
  void set_walker(const Walker& w, f32 x, f32 y, u32 flags) {
    rt::write8(cpu(), kRecord + 0xC4, w.request);
    put(kRecord + 0xC8, w.direction);
    rt::write32(cpu(), kRecord + 0xCC, w.handle);
    rt::write32(cpu(), kRecord + 0xD0, u32(w.state));
    rt::write32(cpu(), kRecord + 0xD4, u32(w.counter));
    put(kJoint + 0x38, x);
    put(kJoint + 0x3C, y);
    put(kJoint + 0x40, 4.0f);
    rt::write32(cpu(), kJoint + 0x14, flags);
    rt::write8(cpu(), kDirectorRecord + 0xC7, 0);
  }
  // The call log is emptied first, so a check deals only with the calls of its own run.
  void check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, what, addr, args);
  }
};

TEST_F(DronfeldWalkLockstep, WalkerStartsFromEveryState) {
  struct Case {
    std::string what;
    Walker w;
    u32 draw, entry, lo, hi, director;
  };
  std::vector<Case> cases;
  for (const u32 draw : {0u, 1u})
    for (const u32 entry : {7u, 8u, 1u, 0u, 0x7FFFFFFFu, 0xFFFFFFF9u, 16777217u})
      cases.push_back({fmt::format("draw {} entry {}", draw, i32(entry)), {1, 1.0f, 0, -1, 0}, draw, entry, 2, 5,
                       kDirector});
  for (const u32 handle : {0u, 0x80650000u})
    cases.push_back({fmt::format("restart from the hazard time, handle {:#x}", handle), {1, -1.0f, handle, 3, 4}, 1,
                     7, 2, 5, kDirector});
  // The same request made from the other states, and from 9, which is no state of the walk. No
  // director is found, and bounds of 3 and 3 leave no range of steps to draw from.
  for (const i32 state : {0, 1, 2, 4, 9})
    cases.push_back({fmt::format("restart from state {}", state), {1, 1.0f, 0x1234, state, 4}, 0, 7, 3, 3, 0});
  cases.push_back({"no director", {1, 1.0f, 0, -1, 0}, 0, 7, 2, 5, 0});
  cases.push_back({"equal step bounds", {1, 1.0f, 0, -1, 0}, 0, 1, 4, 4, kDirector});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_walker(k.w, 5.0f, 6.0f, 0);
    param(0x20, k.entry);
    param(0x30, k.lo);
    param(0x34, k.hi);
    // One slot answers both draws of a run. With draw 1 and entry 1 it picks direction 1, the
    // entry ends at once, and the same 1 gives (2 + 1) x 3 = 9 frames of walking.
    lk::set_answer(cpu(), kRandiSlot, k.draw);
    lk::set_answer(cpu(), kMapSlot, k.director);
    check(k.what, kWalkerFrame, {kGObj});
  });
}

TEST_F(DronfeldWalkLockstep, WalkerStatesOverCountersAndDirections) {
  struct Case {
    std::string what;
    Walker w;
    u32 per_step, flags;
  };
  std::vector<Case> cases;
  for (const f32 dir : {1.0f, -1.0f, kNaN}) {
    // With an entry time of 7 the halfway point is 3, so 3 meets it and 4 just misses. A counter
    // of 1 ends the entry, as 0 and -5 do from below.
    for (const i32 counter : {3, 4, 1, 0, -5})
      cases.push_back({fmt::format("entry {} dir {}", counter, dir), {0, dir, 0, 0, counter}, 3, 0});
    // A step falls where the remainder of counter by frames per step is 1: 7 and 4 over 3 step, 2
    // does not. A divisor of 0, and 0x80000000 over -1, have no representable quotient, so the
    // port has to match what the guest's divide leaves there.
    for (const i32 counter : {7, 4, 1, 2, i32(0x80000000)})
      for (const u32 per_step : {3u, 1u, 0u, 0xFFFFFFFFu, 0xFFFFFFFDu})
        cases.push_back({fmt::format("walking {} per step {} dir {}", counter, i32(per_step), dir),
                         {0, dir, 0, 1, counter},
                         per_step,
                         0});
  }
  // A counter of 4 over 3 leaves 1, so each of these runs does move the joint and meets the flag
  // word while storing the new translation.
  for (const u32 flags : {0x40u, 0x00800040u, 0x02000000u})
    cases.push_back({fmt::format("step with joint flags {:#x}", flags), {0, 1.0f, 0, 1, 4}, 3, flags});
  // The hazard time gives way to state 4 one frame sooner than the other counters run out: 3 stays
  // with 2 left, while 2 already ends it.
  for (const i32 counter : {9, 3, 2, 1, -5})
    cases.push_back({fmt::format("hazard time {}", counter), {0, 1.0f, 0x80650000, 3, counter}, 3, 0});
  // 4 is the leaving state. The others, the idle -1 among them, lie outside the numbered steps and
  // must only update the collision.
  for (const i32 state : {4, -1, 5, i32(0x80000000)})
    cases.push_back({fmt::format("state {}", state), {0, 1.0f, 0x80650000, state, 2}, 3, 0});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_walker(k.w, 20.7f, 33.3f, k.flags);
    param(0x2C, k.per_step);
    param(0x20, 7);
    param(0x30, 2);
    param(0x34, 5);
    lk::set_answer(cpu(), kRandiSlot, 2);
    lk::set_answer(cpu(), kMapSlot, kDirector);
    check(k.what, kWalkerFrame, {kGObj});
  });
}

TEST_F(DronfeldWalkLockstep, WalkerFinalAnimationAndFloorProbe) {
  struct Case {
    std::string what;
    f32 dir, y;
    u32 ended, found, line, hazard, director;
  };
  std::vector<Case> cases;
  for (const f32 dir : {1.0f, -1.0f, kNaN})
    for (const u32 ended : {0u, 1u})
      for (const u32 found : {0u, 1u})
        for (const u32 line : {7u, 0xFFFFFFFFu})
          cases.push_back({fmt::format("dir {} ended {} found {} line {}", dir, ended, found, i32(line)), dir,
                           33.3f, ended, found, line, 0x80650000, kDirector});
  // 1.0e-39 is below the smallest normal single. At -1.0e30 taking away 27 or 5 is lost in
  // rounding, so both ends of the probe land on the same height.
  cases.push_back({"no free hazard", 1.0f, 1.0e-39f, 1, 1, 3, 0, kDirector});
  cases.push_back({"no director", -1.0f, -1.0e30f, 1, 1, 3, 0x80650000, 0});
  cases.push_back({"NaN height", -1.0f, kNaN, 1, 1, 3, 0x80650000, kDirector});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_walker({0, k.dir, 0, 2, 0}, -13.3f, k.y, 0);
    rt::write32(cpu(), kWords, k.line);
    lk::set_answer(cpu(), kEndedSlot, k.ended);
    lk::set_answer(cpu(), kFoundSlot, k.found);
    lk::set_answer(cpu(), kHazardSlot, k.hazard);
    lk::set_answer(cpu(), kMapSlot, k.director);
    check(k.what, kWalkerFrame, {kGObj});
  });
}

TEST_F(DronfeldWalkLockstep, DropperOverTimesPeriodsAndRanges) {
  struct Case {
    std::string what;
    u8 request;
    i32 left;
    u32 time, period, far, start;
    f32 r;
    u32 draw, tool, director;
  };
  std::vector<Case> cases;
  // Each time left is combined with periods that divide evenly or not, with 0, and with
  // 0xFFFFFFFE, which is -2. The start 0xFFFFFEB3 is -333, so the x range spans zero.
  for (const u8 request : {u8(0), u8(1)})
    for (const i32 left : {0, 1, 2, 4, 5, -3})
      for (const u32 period : {2u, 1u, 0u, 0xFFFFFFFEu})
        cases.push_back({fmt::format("request {} left {} period {}", request, left, i32(period)), request, left, 4,
                         period, 1000, 0xFFFFFEB3, 0.37f, 1, kItem, kDirector});
  cases.push_back({"non-positive time", 1, 3, 0xFFFFFFFF, 1, 1000, 0, 0.5f, 0, kItem, kDirector});
  cases.push_back({"equal bounds", 1, 0, 1, 1, 250, 250, 0.61f, 0, kItem, kDirector});
  // 0x7FFFFFFF - 0x80000000 does not fit a signed word and wraps to -1, so the range comes out
  // tiny and reversed.
  cases.push_back({"wrapping range", 1, 0, 1, 1, 0x7FFFFFFF, 0x80000000, 0.5f, 1, kItem, kDirector});
  // 0xFFFFFF9C is -100, which puts the far end below the start of 100: the range runs downwards.
  cases.push_back({"top of the range", 1, 0, 1, 1, 0xFFFFFF9C, 100, 0.9999999f, 3, kItem, 0});
  cases.push_back({"no item", 1, 0, 1, 1, 10, 20, 0.25f, 0, 0, kDirector});
  cases.push_back({"denormal draw", 1, 0, 1, 1, 3, 0xFFFFFFFF, 1.0e-40f, 1, kItem, kDirector});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The dropper runs on the same record as the walker, but its word at +0xC8 is a whole number
    // of frames, not a direction.
    rt::write8(cpu(), kRecord + 0xC4, k.request);
    rt::write32(cpu(), kRecord + 0xC8, u32(k.left));
    // This byte and the item's word are zeroed for each case, so nothing a run leaves there can
    // reach the next one.
    rt::write8(cpu(), kDirectorRecord + 0xC7, 0);
    rt::write32(cpu(), kItemRecord + 0x3C4, 0);
    param(0x10, k.time);
    param(0x14, k.period);
    param(0x18, k.far);
    param(0x1C, k.start);
    put(kWords + 0x10, k.r);
    lk::set_answer(cpu(), kRandiSlot, k.draw);
    lk::set_answer(cpu(), kToolSlot, k.tool);
    lk::set_answer(cpu(), kMapSlot, k.director);
    check(k.what, kDropperFrame, {kGObj});
  });
}

}  // namespace
}  // namespace stage_dronfeld_walk_lockstep_test
}  // namespace korv::game::stage_dronfeld_walk_lockstep_test
