// The tether's chain reel-in step and its hold step in lockstep against
// guest code written from their steps, in both floating-point modes: the
// leading segment carried by its line and kept there across the building
// blocks, the inner segment found from the hand end, segments taken in
// nearer than the reel distance, the pull capped at the spacing, the rope
// pass from the leading segment (all of it, or up to the first segment
// already within the spacing), the anchor point pulled back, and the
// result.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/records/tether_segment.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_hestor_tether_reel_hold();

namespace korv::game::item_hestor_tether_reel_hold_lockstep_test {
namespace item_hestor_tether_reel_hold_lockstep_test {
namespace {

namespace seg = tether_segment;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kReelInPull = 0x802A5FE0, kHold = 0x802A6474;
constexpr u32 kFollow = 0x802A44CC, kPull = 0x802A49B0, kFollowNoColl = 0x802A4758, kLineValid = 0x80054ED8;
constexpr u32 kLineSpeed = 0x800567C0;
// The direction steps the guest code keeps once, in the first function's slack.
constexpr u32 kDirSteps = 0x802A5FE0 + 0x3A0, kDirStepsEnd = 0x802A5FE0 + 0x480;
constexpr u32 kConstants = 0x80C50000;

constexpr u32 kSegs = 0x80C00000, kAnchor = 0x80C10000, kAttrs = 0x80C20000, kLog = 0x80C30000;
constexpr u32 kLineAnswer = 0x80C60200, kSpeed = 0x80C60210;
constexpr u32 kJunk = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 seg_at(u32 i) { return kSegs + 0x200 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

// The building blocks: logged, they move every segment from the one given
// toward the leading end, so that the leading segment's restore shows.
template <u32 Target>
void block(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 3, 1);
  for (u32 s = c.regs.gpr[3]; s != 0; s = rt::read32(c, s + seg::to_tip)) {
    const u32 x = s + seg::position, y = x + 4;
    rt::write32(c, x, bits(std::bit_cast<f32>(rt::read32(c, x)) + 0.5f));
    rt::write32(c, y, bits(std::bit_cast<f32>(rt::read32(c, y)) - 0.25f));
  }
  spoil(c);
}

void line_valid(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kLineValid, 1, 0);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kLineAnswer);
}

void line_speed(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kLineSpeed, 3, 0, 4);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, kSpeed + 4 * i));
  spoil(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_reel_hold());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kFollow, block<kFollow>, none);
    bench.register_port(kPull, block<kPull>, none);
    bench.register_port(kFollowNoColl, block<kFollowNoColl>, none);
    bench.register_port(kLineValid, line_valid, r3);
    bench.register_port(kLineSpeed, line_speed, none);
    bench.add_inline_code(kDirSteps, kDirStepsEnd);
    const f64 k[] = {0.5, 3.0, 0.0, 1.0};
    for (u32 i = 0; i < 4; ++i) rt::write64(cpu(), kConstants + 8 * i, std::bit_cast<u64>(k[i]));
    put(kSpeed, 0.125f);
    put(kSpeed + 4, -1.0f / 3.0f);
    put(kSpeed + 8, 7.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void put(u32 a, f32 v) { word(a, bits(v)); }
  void vec(u32 a, const f32 (&v)[3]) {
    for (u32 i = 0; i < 3; ++i) put(a + 4 * i, v[i]);
  }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct Seg {
  f32 pos[3];
  u8 flags;
};

// A chain from the hand end (segment 0) to the leading segment (the last),
// linked both ways.
void chain(Bench& b, const std::vector<Seg>& segs) {
  const u32 n = u32(segs.size());
  for (u32 i = 0; i < n; ++i) {
    const u32 s = seg_at(i);
    b.word(s + seg::to_tip, i + 1 < n ? seg_at(i + 1) : 0);
    b.word(s + seg::to_base, i > 0 ? seg_at(i - 1) : 0);
    b.vec(s + seg::position, {segs[i].pos[0], segs[i].pos[1], segs[i].pos[2]});
    rt::write8(b.cpu(), s + seg::flags, segs[i].flags);
    b.word(s + seg::anchor_line, 0xFFFFFFFF);
  }
}

// A chain along x from the hand end, 1.75 apart; the `in` segments nearest
// the hand end not deployed.
std::vector<Seg> line_of(u32 n, u32 in, f32 dy = 0.3f) {
  std::vector<Seg> v;
  for (u32 i = 0; i < n; ++i)
    v.push_back({{1.75f * f32(i + 1), dy * f32(i * i), 0.1f * f32(i)}, u8(i < in ? 0x7F : 0x80)});
  return v;
}

struct Case {
  const char* what;
  u32 line;
  f64 reel;
  f32 anchor[3];
  std::vector<Seg> segs;  // from the hand end
};

const Case kCases[] = {
    {"nothing deployed before the leader", 0, 0.5, {0.0f, 0.0f, 0.0f}, line_of(4, 3)},
    {"all deployed, a short reel", 1, 0.5, {0.0f, 0.0f, 0.0f}, line_of(5, 0)},
    {"two in, a long reel", 0, 6.2, {0.0f, 0.0f, 0.0f}, line_of(6, 2)},
    {"a reel past the leader", 0, 50.0, {0.0f, 0.0f, 0.0f}, line_of(4, 0)},
    {"the anchor near", 1, 0.5, {1.0f, 0.0f, 0.0f}, line_of(3, 0, 0.0f)},
    {"the anchor far", 0, 0.5, {-20.0f, 4.0f, 1.0f}, line_of(4, 1, 1.5f)},
    {"a reel that is not a number", 0, std::numeric_limits<f64>::quiet_NaN(), {0.0f, 0.0f, 0.0f}, line_of(4, 0)},
    {"an anchor that is not a number", 0, 0.5, {kNaN, 0.0f, 0.0f}, line_of(4, 0)},
    {"a kinked chain",
     0,
     0.25,
     {0.0f, 0.0f, 0.0f},
     {{{1.0f, 0.0f, 0.0f}, 0x80},
      {{1.2f, 3.0f, 0.0f}, 0x80},
      {{1.3f, 3.5f, 0.0f}, 0xFF},
      {{9.0f, -4.0f, 0.0f}, 0x80},
      {{9.5f, -4.0f, 0.0f}, 0x80}}},
};

void run(Bench& b, const Case& k, u32 addr) {
  b.word(kLog, 0);
  b.word(kLineAnswer, k.line);
  b.put(kAttrs + 0x30, 1.5f);
  b.vec(kAnchor, k.anchor);
  chain(b, k.segs);
  const u32 lead = seg_at(u32(k.segs.size()) - 1);
  b.word(lead + seg::anchor_line, k.line ? 0x80000003 : 0xFFFFFFFF);
  b.cpu().regs.fpr[1] = {k.reel, k.reel};
  b.check("chain update", addr, {seg_at(0), lead, kAnchor, kAttrs});
}

TEST(HestorTetherReelInPullLockstep, TakeInPullRopeAndAnchor) {
  Bench b;
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [&](const Case& k) { run(b, k, kReelInPull); });
}

TEST(HestorTetherHoldLockstep, RopeUpToTheSettledSegmentAndAnchor) {
  Bench b;
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [&](const Case& k) { run(b, k, kHold); });
}

}  // namespace
}  // namespace item_hestor_tether_reel_hold_lockstep_test
}  // namespace korv::game::item_hestor_tether_reel_hold_lockstep_test
