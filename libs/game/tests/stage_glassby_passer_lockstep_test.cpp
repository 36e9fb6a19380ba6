// The glassby passer process in lockstep against guest code written from its
// steps at its guest address, in both floating-point modes: both lanes in
// every state, the draws past taken indices, the fighter watch over
// placings, the crossing steps against the view, the struck spin and the end
// of a crossing, with every callee's call sites and the counts' conversions.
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

const korv::testing::GuestCode& guest_code_stage_glassby_passer_lockstep();

namespace korv::game::stage_glassby_passer_lockstep_test {
namespace stage_glassby_passer_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kGObj = 0x80A00000, kGround = 0x80A10000, kParams = 0x80A20000, kJoints = 0x80A30000;
constexpr u32 kLists = 0x80A50000, kFighters = 0x80A60000, kItems = 0x80A70000;
// The 64 draw words end at 0x80B500FF and the cursor follows directly at 0x80B50100, so the list
// cannot grow without moving it.
constexpr u32 kDraws = 0x80B50000, kDrawCursor = 0x80B50100, kRandfAnswer = 0x80B50104, kView = 0x80B50108;
constexpr u32 kParamGlobal = 0x804D69C0;
constexpr u32 kProcess = 0x801E43E0;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 root(u32 i) { return kJoints + 0x100 * i; }
constexpr u32 child(u32 i) { return root(i) + 0x80; }
constexpr u32 fighter(u32 k) { return kFighters + 0x100 * k; }

// Draws in turn from a list in guest memory (both runs see the same).
void draws(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kDrawCursor);
  rt::write32(c, kDrawCursor, n + 1);
  // The mask wraps the cursor inside the 64 words: draw number 64 takes word 0 again and not the
  // cursor's own word behind the list.
  c.regs.gpr[3] = rt::read32(c, kDraws + 4 * (n & 0x3F));
}
void randf_answer(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kRandfAnswer)));
  c.regs.fpr[1] = {x, x};
}
// The view's three x values, lower edge, centre and higher edge.
void view(rt::Cpu& c) {
  const u32 lo = c.regs.gpr[3], mid = c.regs.gpr[4], hi = c.regs.gpr[5];
  lk::stand_in<0x800307D0, 3>(c);
  rt::write32(c, lo, rt::read32(c, kView));
  rt::write32(c, mid, rt::read32(c, kView + 4));
  rt::write32(c, hi, rt::read32(c, kView + 8));
  c.regs.gpr[3] = 1;
}
// A fighter's position: its y is the fighter's word +0x40.
void position(rt::Cpu& c) {
  const u32 f = c.regs.gpr[3], out = c.regs.gpr[4];
  lk::stand_in<0x80086644, 2>(c);
  rt::write32(c, out, 0x41200000);
  rt::write32(c, out + 4, rt::read32(c, f + 0x40));
  rt::write32(c, out + 8, 0xC1200000);
}
// A fighter's placing: the fighter's word +0x44.
void placing(rt::Cpu& c) {
  const u32 f = c.regs.gpr[3];
  lk::stand_in<0x8016C6C0, 1>(c);
  c.regs.gpr[3] = rt::read32(c, f + 0x44);
}

// Start values of one lane. The timer is a raw word so that a case can give a negative count, such
// as 0xFFFFFFFD for -3, and the state is a raw byte so that 0xFF and 0x85 can be tried.
struct Lane {
  u8 index, state;
  u32 timer, step;
  f32 speed;
};
// Input of one frame. A fighter is a pair of y and placing, in list order. The held byte goes
// whole into the ground's +0xC4, where bit 0x80 holds the process, so 0x35 sets other bits and
// still lets it run.
struct Case {
  std::string what;
  Lane l1, l2;
  std::vector<std::pair<f32, u32>> fighters;
  std::vector<u32> draws;
  f32 x1, x2;  // translation x of lane 1's and lane 2's passers
  f32 randf;
  u8 held;
  u32 child_flags;
};

struct GlassbyPasserLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  // Sets up what all cases share: the callees' ports, the ground with its joint and item tables,
  // the params and the constants. What a case varies is written by run().
  GlassbyPasserLockstep() {
    bench.load(guest_code_stage_glassby_passer_lockstep());
    bench.register_unit("vantor/gr/grglassby");
    bench.register_port(0x80380580, draws, rk::r3);
    bench.register_port(0x80380528, randf_answer, rk::f1);
    bench.register_port(0x800307D0, view, rk::r3);
    bench.register_port(0x80086644, position, rk::none);
    bench.register_port(0x8016C6C0, placing, rk::r3);
    for (const u32 t : {0x803732E8u, 0x801C5784u, 0x802FD604u, 0x801C53ECu})
      bench.register_port(t, lk::stand_in<0, 1>, rk::none);
    for (const u32 t : {0x80371D9Cu, 0x80371F9Cu}) bench.register_port(t, lk::stand_in<0, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3>, rk::none);
    bench.register_port(0x801C9808, lk::stand_in<0x801C9808, 3>, rk::r3);
    bench.register_port(0x801C5440, lk::stand_in<0x801C5440, 3>, rk::none);
    rt::Cpu& c = cpu();
    rt::write32(c, kParamGlobal, kParams);
    rt::write32(c, kGObj + 0x2C, kGround);
    for (u32 i = 0; i < 5; ++i) {
      rt::write32(c, kGround + 0xC8 + 4 * i, root(i));
      rt::write32(c, kGround + 0xF0 + 4 * i, root(i) + 0x1000);
      rt::write32(c, root(i) + 0x10, child(i));
    }
    // Items exist for indices 0 to 3, while the joint tables have five slots. Index 4 is what a
    // lane holds before its first placing.
    for (u32 i = 0; i < 4; ++i) rt::write32(c, kGround + 0xDC + 4 * i, kItems + 0x10 * i);
    // Fractions make the count conversions visible: 3.75 and 7.9 must become 3 and 7, where
    // rounding to nearest would give 4 and 8.
    const f32 params[] = {3.75f, 20.5f, 7.9f, 11.2f, 2.0f, 4.0f, 8.0f, 30.6f, 25.0f};
    for (u32 i = 0; i < 9; ++i) put(kParams + 0x44 + 4 * i, params[i]);
    // The place in this list is the address: entry 4, 700.0, lands at 0x804DB2B8 and entry 9,
    // 400.0, at 0x804DB2CC. Adding or dropping an entry shifts all those behind it.
    const f32 constants[] = {10.0f,  3.0f,    0.0f,   0.0f,  700.0f, -12.5f, 0.5f,
                             0.125f, -700.0f, 400.0f, 50.0f, 7.25f,  -1.5f,  -300.0f};
    for (u32 i = 0; i < 14; ++i) put(0x804DB2A8 + 4 * i, constants[i]);
    for (u32 k = 0; k < 3; ++k) rt::write32(c, 0x803B80C0 + 4 * k, 0x3F800000 + k);
    put(kView, -200.0f);
    put(kView + 4, 10.0f);
    put(kView + 8, 200.0f);
    rt::write32(c, 0x804D782C, kLists);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, std::bit_cast<u32>(v)); }
  // Writes one case into guest memory and checks one frame of the process. One bench serves all
  // the cases, so a field that varies between them has to be set here every time, or a value from
  // an earlier case could remain.
  void run(const Case& k) {
    rt::Cpu& c = cpu();
    rt::write8(c, kGround + 0xC4, k.held);
    rt::write8(c, kGround + 0x104, k.l1.index);
    rt::write8(c, kGround + 0x105, k.l1.state);
    rt::write32(c, kGround + 0x108, k.l1.timer);
    rt::write32(c, kGround + 0x110, k.l1.step);
    put(kGround + 0x114, k.l1.speed);
    rt::write8(c, kGround + 0x118, k.l2.index);
    rt::write8(c, kGround + 0x119, k.l2.state);
    rt::write32(c, kGround + 0x11C, k.l2.timer);
    rt::write32(c, kGround + 0x124, k.l2.step);
    put(kGround + 0x128, k.l2.speed);
    rt::write32(c, kLists + 0x20, k.fighters.empty() ? 0 : fighter(0));
    for (u32 i = 0; i < k.fighters.size(); ++i) {
      rt::write32(c, fighter(i) + 8, i + 1 < k.fighters.size() ? fighter(i + 1) : 0);
      put(fighter(i) + 0x40, k.fighters[i].first);
      rt::write32(c, fighter(i) + 0x44, k.fighters[i].second);
    }
    rt::write32(c, kDrawCursor, 0);
    // Past the case's own draws the list goes on through 3, 2, 1, 0, so a redraw loop that refuses
    // two indices still finds a free one. After {2, 1, 3}, word 3 is 0 and word 4 is 3.
    for (u32 i = 0; i < 64; ++i) rt::write32(c, kDraws + 4 * i, i < k.draws.size() ? k.draws[i] : 3 - (i & 3));
    put(kRandfAnswer, k.randf);
    for (u32 i = 0; i < 5; ++i) {
      put(root(i) + 0x38, i == (k.l1.index & 0xFF) ? k.x1 : k.x2);
      // Root 1 alone carries flag 0x40, so cases with passer 1 start from other joint flags than
      // the rest.
      rt::write32(c, root(i) + 0x14, i == 1 ? 0x40 : 0);
      rt::write32(c, child(i) + 0x14, k.child_flags);
      put(child(i) + 0x20, 0.5f);
    }
    // Matters when both lanes name the same passer: the loop gave it x1, and x2 now replaces that.
    // The bound keeps the write within the five roots.
    if (k.l2.index < 5) put(root(k.l2.index) + 0x38, k.x2);
    lk::clear_log(c);
    testing::expect_clean_check(bench, checked, k.what, kProcess, {kGObj});
  }
};

TEST_F(GlassbyPasserLockstep, BothLanesOverTheirStates) {
  // Neither lane handles state 9, so an idle lane leaves its timer at 5 and the case shows the
  // other lane's work alone.
  const Lane idle1{4, 9, 5, 0, 1.0f}, idle2{4, 9, 5, 0, 1.0f};
  // Low means y at or below 10.0, so 10.0 counts, 10.5 does not, and NaN fails the comparison.
  // Placing 0 leads, and in a list of three placing 2 is last.
  const std::vector<std::pair<f32, u32>> none, alone_low{{10.0f, 3}}, three{{50.0f, 1}, {-4.0f, 0}, {60.0f, 2}},
      last{{50.0f, 0}, {60.0f, 1}, {9.0f, 2}}, middle{{1.0f, 1}, {60.0f, 0}, {70.0f, 2}},
      high_placing{{1.0f, 0x80}, {60.0f, 0}}, nobody{{10.5f, 0}, {kNaN, 0}}, two_low{{0.0f, 0}, {0.0f, 1}, {40.0f, 2}};
  // Most crossing cases land on a limit after one move. Lane 1: 401 - 1 is the announce x 400, 226
  // - 1 the view edge 200 + 25, 61 - 1 the centre limit 10 + 50, and -699 - 1 the end -700. Lane 2
  // goes the other way: -302 + 2 is its announce x -300 and 698 + 2 its end 700. A wait that runs
  // out draws the speed 2 + 4r: 0.25 gives exactly 3, which lane 1 keeps, while 0.99 gives 5.96,
  // which it halves.
  std::vector<Case> cases = {
      {"held", {1, 1, 5, 0, 1.0f}, {2, 1, 5, 0, 1.0f}, none, {}, 0, 0, 0.25f, 0x80, 0},
      {"first placing", {4, 0, 0, 0, 0.0f}, {4, 0, 0, 0, 0.0f}, none, {4, 2, 2, 1}, 0, 0, 0.25f, 0x35, 0},
      {"placing past both", {2, 0, 0, 0, 0.0f}, {1, 9, 0, 0, 0.0f}, none, {2, 1, 3}, 0, 0, 0.25f, 0, 0},
      {"placing, quaternion child", {0, 0, 0, 0, 0.0f}, idle2, none, {1}, 0, 0, 0.25f, 0, 0x00020000},
      {"wait counting", {1, 1, 0xFFFFFFFD, 0, 0.0f}, idle2, none, {}, 0, 0, 0.25f, 0, 0},
      {"wait over, fused speed", {1, 1, 0, 0, 0.0f}, idle2, none, {}, 0, 0, 1.0f + 0x1p-12f, 0, 0},
      {"wait over, scaled", {3, 1, 0, 0, 0.0f}, idle2, none, {}, 0, 0, 0.99f, 0, 0},
      {"wait over, exactly 3", {3, 1, 0, 0, 0.0f}, idle2, none, {}, 0, 0, 0.25f, 0, 0},
      {"watch over", {2, 2, 0, 9, 0.0f}, idle2, three, {}, 0, 0, 0.25f, 0, 0},
      {"watch alone", {2, 2, 5, 9, 0.0f}, idle2, alone_low, {}, 0, 0, 0.25f, 0, 0},
      {"watch leader", {2, 2, 5, 9, 0.0f}, idle2, three, {}, 0, 0, 0.25f, 0, 0},
      {"watch last", {2, 2, 5, 9, 0.0f}, idle2, last, {}, 0, 0, 0.25f, 0, 0},
      {"watch middle", {2, 2, 5, 9, 0.0f}, idle2, middle, {}, 0, 0, 0.25f, 0, 0},
      {"watch placing 0x80", {2, 2, 5, 9, 0.0f}, idle2, high_placing, {}, 0, 0, 0.25f, 0, 0},
      {"watch nobody", {2, 2, 5, 9, 0.0f}, idle2, nobody, {}, 0, 0, 0.25f, 0, 0},
      {"watch two low", {2, 2, 5, 9, 0.0f}, idle2, two_low, {}, 0, 0, 0.25f, 0, 0},
      {"delay counting", {1, 3, 2, 0, 0.0f}, idle2, none, {}, 0, 0, 0.25f, 0, 0},
      {"delay over", {1, 3, 0, 7, 0.0f}, {2, 1, 5, 0, 0.0f}, none, {}, 0, 0, 0.25f, 0, 0},
      {"announce", {2, 5, 0, 0, -1.0f}, {1, 1, 5, 0, 0.0f}, none, {}, 401.0f, 0, 0.25f, 0, 0},
      {"before the announce", {2, 6, 0, 0, -1.0f}, {1, 1, 5, 0, 0.0f}, none, {}, 402.0f, 0, 0.25f, 0, 0},
      {"alert, low fighter", {2, 5, 0, 1, -1.0f}, idle2, three, {}, 226.0f, 0, 0.25f, 0, 0},
      {"alert, nobody", {2, 5, 0, 1, -1.0f}, idle2, nobody, {}, 226.0f, 0, 0.25f, 0, 0},
      {"alert and passing", {2, 5, 0, 1, -1.0f}, idle2, alone_low, {}, 61.0f, 0, 0.25f, 0, 0},
      {"passing", {2, 6, 0, 2, -1.0f}, idle2, none, {}, 61.0f, 0, 0.25f, 0, 0},
      {"quiet step", {2, 5, 0, 4, -1.0f}, idle2, none, {}, 61.0f, 0, 0.25f, 0, 0},
      {"announce and end", {2, 5, 0, 0, -1200.0f}, {1, 1, 5, 0, 0.0f}, none, {}, 500.0f, 0, 0.25f, 0, 0},
      {"end exactly", {2, 6, 0, 4, -1.0f}, {1, 1, 5, 0, 0.0f}, none, {}, -699.0f, 0, 0.25f, 0, 0},
      {"NaN speed", {2, 5, 0, 1, kNaN}, {1, 1, 5, 0, 0.0f}, three, {}, 0.0f, 0, 0.25f, 0, 0},
      {"struck", {2, 4, 1, 0, -1.0f}, {1, 1, 5, 0, 0.0f}, three, {}, 401.0f, 0, 0.25f, 0, 0},
      {"struck to the end", {2, 4, 1, 4, -100.0f}, {1, 1, 5, 0, 0.0f}, none, {}, -600.0f, 0, 0.25f, 0, 0},
      {"lane 1 state 7", {1, 7, 3, 0, 0.0f}, {2, 1, 5, 0, 0.0f}, none, {}, 0, 0, 0.25f, 0, 0},
      {"lane 1 state -1", {1, 0xFF, 3, 0, 0.0f}, {2, 1, 5, 0, 0.0f}, none, {}, 0, 0, 0.25f, 0, 0},
      {"lane 2 placing", idle1, {0, 0, 0, 0, 0.0f}, none, {0, 4, 4, 2}, 0, 0, 0.25f, 0, 0},
      {"lane 2 placing past lane 1", {1, 9, 0, 0, 0.0f}, {0, 0, 0, 0, 0.0f}, none, {0, 1, 2}, 0, 0, 0.25f, 0, 0},
      {"lane 2 wait over", idle1, {2, 1, 0, 0, 0.0f}, none, {}, 0, 0, 1.0f, 0, 0},
      {"lane 2 hidden wait", idle1, {2, 2, 3, 0, 0.0f}, none, {}, 0, 0, 0.25f, 0, 0},
      {"lane 2 shown", idle1, {2, 2, 0, 7, 0.0f}, none, {}, 0, 0, 0.25f, 0, 0},
      {"lane 2 sound", idle1, {3, 5, 0, 0, 2.0f}, none, {}, 0, -302.0f, 0.25f, 0, 0},
      {"lane 2 far end", idle1, {3, 5, 0, 4, 2.0f}, none, {}, 0, 698.0f, 0.25f, 0, 0},
      {"lane 2 other states", idle1, {3, 6, 3, 0, 2.0f}, none, {}, 0, 0.0f, 0.25f, 0, 0},
      {"lane 2 negative state", idle1, {3, 0x85, 3, 0, 2.0f}, none, {}, 0, 0.0f, 0.25f, 0, 0},
  };
  // Both modes go through the same bench, which works because run() writes each case's fields
  // anew.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) { run(k); });
}

}  // namespace
}  // namespace stage_glassby_passer_lockstep_test
}  // namespace korv::game::stage_glassby_passer_lockstep_test
