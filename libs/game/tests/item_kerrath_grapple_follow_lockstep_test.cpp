// The grapple's chain follow steps (the random nudge and the fall step), the
// pay-out step, the hanging and the dangling chain, the reel-in pull and the block-dispatched
// retract pull with its velocity easing in lockstep against guest code
// written from their steps, in both floating-point modes: chains of one to
// five segments, segments beyond, inside and exactly on the spacing band,
// coinciding points, velocities of both signs, -0.0 and NaN, random draws on
// both sides of the nudge threshold, distances that are not singles, and
// pulls that retire several segments or end at the tip. The stand-ins log
// their registers, LR and the position they are handed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_kerrath_grapple_follow_lockstep();

namespace korv::game::item_kerrath_grapple_follow_lockstep_test {
namespace {

constexpr u32 kFollow = 0x802B900C, kFall = 0x802B91C4, kPull = 0x802BA2D8, kRetract = 0x802BA194;
constexpr u32 kPayOut = 0x802B9FD4, kHang = 0x802BA5DC, kDangle = 0x802B9CE8, kRebound = 0x802B99A0;
constexpr u32 kFighter = 0x80A60000, kFighterGObj = 0x80A61000, kItemGObj = 0x80A62000, kItem = 0x80A63000;
constexpr u32 kSegs = 0x80A40000, kAnchor = 0x80A50000, kAttrs = 0x80A51000;
constexpr u32 kAnswers = 0x80A80000;  // random count, contact, randoms from +0x10
constexpr u32 kLog = 0x80A90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 single(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }
u32 seg(u32 k) { return kSegs + 0x200 * k; }

// Target is a template argument so that each registered address gets its own plain function with
// no captured state; answers and the draw counter live in guest memory. Ints, Floats and Vec tell
// the logger what to record.
template <u32 Target, u32 Ints, u32 Floats = 0, u32 Vec = 0>
void stand_in(rt::Cpu& c) {
  // Logging comes first, while the registers still hold what the caller passed; the answers below
  // overwrite r3 or f1.
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  switch (Target) {
    case 0x802A3C98: {  // distance from r4 to r3, unit direction to r5
      f32 d[3], len2 = 0.0f;
      for (u32 i = 0; i < 3; ++i) {
        d[i] = single(c, c.regs.gpr[3] + 4 * i) - single(c, c.regs.gpr[4] + 4 * i);
        len2 += d[i] * d[i];
      }
      const f32 len = std::sqrt(len2);
      // Coinciding points have length 0, and a NaN length fails the comparison too; both give a
      // zero direction instead of a division. For d = (3, 4, 0) the length is 5 and the direction
      // (0.6, 0.8, 0).
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(len > 0.0f ? d[i] / len : 0.0f));
      c.regs.fpr[1] = {f64(len), f64(len)};
      break;
    }
    case 0x802A4420:  // position += velocity
      for (u32 i = 0; i < 3; ++i) {
        const u32 p = c.regs.gpr[3] + 0x14 + 4 * i;
        rt::write32(c, p, bits(single(c, p) + single(c, c.regs.gpr[3] + 8 + 4 * i)));
      }
      break;
    case 0x802A3D90: c.regs.gpr[3] = rt::read32(c, kAnswers + 4); break;
    case 0x80380528: {
      const u32 k = rt::read32(c, kAnswers);
      // Draws run through the eight planted values in turn and start over at the ninth.
      const f64 v = single(c, kAnswers + 0x10 + 4 * (k % 8));
      c.regs.fpr[1] = {v, v};
      rt::write32(c, kAnswers, k + 1);
      break;
    }
    default: break;
  }
}

// A segment as a case gives it. Of the velocity just y varies; lay() fills in 0.25 and -0.5 for x
// and z. The top bit of flags marks a segment as paid out, and the segments that cases call unpaid
// leave it clear, some with lower bits set.
struct Segment {
  f32 x, y, z, vy;
  u8 flags;
};

// The chain runs from the fighter's end to the tip, and px, py and pz give the anchor. The
// distance is handed over in f1 and is an f64 because some cases need values that no single can
// hold, such as 3.3. Up to eight randoms are used.
struct Case {
  std::string what;
  std::vector<Segment> chain;
  f32 px, py, pz;
  f64 distance;
  std::vector<f32> randoms;
};

struct GrappleFollowLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GrappleFollowLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_item_kerrath_grapple_follow_lockstep());
    bench.register_unit("vantor/it/kinds/itkerrathgrapple");
    // The return kind must agree with what stand_in writes: f1 for the distance and the random
    // draw, r3 for the contact, none for the rest.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x802A3C98, stand_in<0x802A3C98, 3, 0, 3>, rt::return_kind::f1},
        {0x802A4420, stand_in<0x802A4420, 1, 0, 3>, rt::return_kind::none},
        {0x802A43EC, stand_in<0x802A43EC, 1>, rt::return_kind::none},
        {0x802A4454, stand_in<0x802A4454, 1, 0, 3>, rt::return_kind::none},
        {0x802A43B8, stand_in<0x802A43B8, 1, 0, 3>, rt::return_kind::none},
        {0x8007AFF8, stand_in<0x8007AFF8, 1>, rt::return_kind::none},
        {0x802A3D90, stand_in<0x802A3D90, 1>, rt::return_kind::r3},
        {0x802B7160, stand_in<0x802B7160, 2, 0, 4>, rt::return_kind::none},
        {0x80380528, stand_in<0x80380528, 0>, rt::return_kind::f1},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // Base registers of the small data areas, through which guest code reaches its constants. The
    // easing factor that the retract test writes at 0x804DD0D0 lies 0x2910 below r2, within a
    // signed 16-bit offset.
    c.regs.gpr[2] = 0x804DF9E0;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kAttrs + 0x38, 4.0f);
    set(kAttrs + 0x3C, 1.5f);
    set(kAttrs + 0x44, std::bit_cast<f32>(0x3E99999Au));
    // The two halves of each register differ, so that a mix-up of the halves can show. f1 is
    // replaced by lay().
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  // Writes a case into guest memory, rewinds the random draws and loads f1. It leaves the contact
  // answer, the segments' vectors at +0x34 and +0x4C and the fighter and item fields alone, so
  // tests set those themselves.
  void lay(const Case& k) {
    for (u32 i = 0; i < k.chain.size(); ++i) {
      const Segment& s = k.chain[i];
      rt::write32(cpu(), seg(i), i + 1 < k.chain.size() ? seg(i + 1) : 0);
      rt::write32(cpu(), seg(i) + 4, i ? seg(i - 1) : 0);
      const f32 v[] = {0.25f, s.vy, -0.5f, s.x, s.y, s.z};
      for (u32 j = 0; j < 6; ++j) set(seg(i) + 8 + 4 * j, v[j]);
      rt::write8(cpu(), seg(i) + 0x2C, s.flags);
    }
    set(kAnchor, k.px);
    set(kAnchor + 4, k.py);
    set(kAnchor + 8, k.pz);
    rt::write32(cpu(), kAnswers, 0);
    // Cases with fewer than eight draws are filled up with 0.5, so values from an earlier case
    // cannot leak in.
    for (u32 i = 0; i < 8; ++i) set(kAnswers + 0x10 + 4 * i, i < k.randoms.size() ? k.randoms[i] : 0.5f);
    cpu().regs.fpr[1] = {k.distance, k.distance};
  }
  // For functions that take the fighter's end, the anchor and the attributes. Tests of functions
  // with other arguments clear the log and call expect_clean_check themselves.
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {seg(0), kAnchor, kAttrs});
  }
};

// The values fall on both sides of 0.9, with 0.9000001 just above it and 0.9f, stored as about
// 0.89999998, just below. 0.99999994 is the largest single under 1.
const f32 kNudges[] = {0.95f, 0.5f, 0.9000001f, 0.25f, 0.9f, 0.99999994f, 0.0f, 0.75f};

// Cases shared by the follow, pay-out, hang and dangle tests. With the fixture's attributes the
// spacing band runs from 1.5 to 4.0, so changing those values also changes which cases lie inside
// or on the edge of it. The distance 1.0000000000000002 is the next double after 1 and has no
// single equal to it.
std::vector<Case> follow_cases() {
  std::vector<f32> nudges(std::begin(kNudges), std::end(kNudges));
  return {
      {"one segment", {{3.0f, 4.0f, 0.0f, 1.0f, 0x80}}, 0.0f, 0.0f, 0.0f, 2.0, nudges},
      {"one segment at the anchor", {{1.0f, 2.0f, 3.0f, 1.0f, 0}}, 1.0f, 2.0f, 3.0f, 2.5, nudges},
      {"far, near and inside the band",
       {{0.0f, 0.0f, 0.0f, 0.0f, 0x80},
        {9.0f, 1.0f, -2.0f, -1.25f, 0x80},
        {9.5f, 1.5f, -2.0f, 2.5f, 0x80},
        {11.0f, 2.0f, -3.0f, -0.0f, 0}},
       -3.0f,
       1.0f,
       0.5f,
       std::bit_cast<f32>(0x3FB33333u),
       {0.95f, 0.3f, 0.91f, 0.7f, 0.2f, 0.99f, 0.6f, 0.1f}},
      {"exactly on the band's edges",
       {{0.0f, 0.0f, 0.0f, 0.0f, 0x80}, {4.0f, -0.25f, 0.5f, 0.25f, 0x80}, {5.5f, -0.5f, 1.0f, 0.5f, 0x80}},
       0.0f,
       0.0f,
       0.0f,
       0.0,
       {0.1f, 0.2f, 0.3f}},
      {"a segment on its predecessor, NaN and -0.0 velocities",
       {{2.0f, 2.0f, 2.0f, 0.0f, 0x80},
        {0.0f, 0.0f, 0.0f, kNaN, 0x80},
        {0.0f, 0.0f, 0.0f, -0.0f, 0x80},
        {-7.0f, 3.0f, 1.0f, -3.0f, 0x80}},
       0.1f,
       -0.3f,
       0.7f,
       1.0000000000000002,
       nudges},
      {"a distance that is not a single",
       {{5.0f, -1.0f, 2.0f, 0.0f, 0x80}, {7.0f, -4.0f, 2.5f, -0.75f, 0x80}},
       1.1f,
       0.3f,
       -0.7f,
       3.3,
       {0.97f, 0.333f}},
  };
}

TEST_P(GrappleFollowLockstep, FollowStepsOverChainsOfEveryShape) {
  for (const Case& k : follow_cases()) {
    for (const u32 fn : {kFollow, kFall}) {
      lay(k);
      check(fmt::format("{} {}", fn == kFollow ? "nudge" : "fall", k.what), fn);
    }
  }
}

TEST_P(GrappleFollowLockstep, ReelInPullRetiresReachedSegments) {
  const std::vector<f32> nudges(std::begin(kNudges), std::end(kNudges));
  // The distance is the step of the pull here, and the anchor is the origin. In the case with
  // several retired, the step is the next single above 2.0 and the segments start about 0.1, 0.2,
  // 0.95, 1.58 and 5.1 away, so four are within it. Flags 0x81 and 0xC0 add other bits to the top
  // one.
  const Case cases[] = {
      {"one segment", {{6.0f, 0.0f, 0.0f, 0.5f, 0}}, 0.0f, 0.0f, 0.0f, 2.0, nudges},
      {"tip within the step",
       {{0.5f, 0.0f, 0.0f, 0.5f, 0}, {1.0f, 0.5f, 0.0f, 0.5f, 0x80}},
       0.0f,
       0.0f,
       0.0f,
       3.0,
       nudges},
      {"first segment still out, far",
       {{20.0f, 1.0f, 0.0f, 0.5f, 0x80}, {22.0f, 2.0f, 0.0f, -0.5f, 0x80}, {24.0f, 2.0f, 1.0f, 0.0f, 0x80}},
       0.0f,
       0.0f,
       0.0f,
       2.0,
       nudges},
      {"reached segments skipped, several retired",
       {{0.1f, 0.0f, 0.0f, 0.5f, 0},
        {0.2f, 0.0f, 0.0f, 0.5f, 0x81},
        {0.9f, 0.3f, 0.0f, 0.5f, 0xC0},
        {1.5f, 0.5f, 0.0f, -0.5f, 0x80},
        {5.0f, 1.0f, 0.0f, 1.0f, 0x80}},
       0.0f,
       0.0f,
       0.0f,
       std::bit_cast<f32>(0x40000001u),
       nudges},
      {"a segment exactly the step away",
       {{2.0f, 0.0f, 0.0f, 0.5f, 0x80}, {3.0f, 0.0f, 0.0f, 0.5f, 0x80}},
       0.0f,
       0.0f,
       0.0f,
       2.0,
       nudges},
      {"every segment reached but the tip",
       {{0.0f, 0.0f, 0.0f, 0.5f, 0}, {0.0f, 1.0f, 0.0f, 0.5f, 0}, {3.0f, 4.0f, 0.0f, 0.5f, 0}},
       0.0f,
       0.0f,
       0.0f,
       1.0,
       nudges},
      {"NaN step",
       {{2.0f, 0.0f, 0.0f, 0.5f, 0x80}, {3.0f, 0.0f, 0.0f, 0.5f, 0x80}},
       0.0f,
       0.0f,
       0.0f,
       std::numeric_limits<f64>::quiet_NaN(),
       nudges},
  };
  for (const Case& k : cases) {
    lay(k);
    check(fmt::format("pull {}", k.what), kPull);
    // The retract pull walks the same way and then eases every velocity.
    for (u32 i = 0; i < k.chain.size(); ++i) {
      // Fills the vectors at +0x34 and +0x4C, for instance with (1.25, -0.5, 0.2) and (0.7, 3.3,
      // -1) on segment 1. They are written once, ahead of the easing loop, and lay() does not
      // restore them.
      const f32 hist[] = {1.25f * f32(i), -0.5f, 0.1f * f32(i + 1), 0.7f, 3.3f, -f32(i)};
      for (u32 j = 0; j < 3; ++j) set(seg(i) + 0x34 + 4 * j, hist[j]);
      for (u32 j = 0; j < 3; ++j) set(seg(i) + 0x4C + 4 * j, hist[3 + j]);
    }
    // 0.5 is exact in binary, while 0.3 and 0.1, the latter given by its bits, are not, so the
    // easing is checked with and without a rounded factor.
    for (const f64 ease : {0.3, 0.5, std::bit_cast<f64>(0x3FB999999999999Aull)}) {
      lay(k);
      rt::write64(cpu(), 0x804DD0D0, std::bit_cast<u64>(ease));
      check(fmt::format("retract {} easing {}", k.what, ease), kRetract);
    }
  }
}

TEST_P(GrappleFollowLockstep, PayOutWalksFromTheTip) {
  std::vector<Case> cases = follow_cases();
  const std::vector<f32> nudges(std::begin(kNudges), std::end(kNudges));
  cases.push_back({"unpaid segments paid out toward a far point",
                   {{0.0f, 0.0f, 0.0f, 0.0f, 0x01}, {0.5f, 0.0f, 0.0f, -1.0f, 0x02}, {1.0f, 0.0f, 0.0f, 1.0f, 0x80}},
                   40.0f,
                   -3.0f,
                   2.5f,
                   1.0,
                   nudges});
  cases.push_back({"an unpaid segment near the point ends the walk",
                   {{9.0f, 9.0f, 9.0f, 0.0f, 0x80}, {0.5f, 0.0f, 0.0f, -1.0f, 0x00}, {1.0f, 0.0f, 0.0f, 1.0f, 0x80}},
                   2.0f,
                   0.0f,
                   0.0f,
                   1.0,
                   nudges});
  // The tip starts at x = 4 and the point lies at x = 8, so the starting gap is exactly the 4.0
  // held at attributes +0x38.
  cases.push_back({"point exactly the largest distance away",
                   {{0.0f, 0.0f, 0.0f, 0.0f, 0x00}, {4.0f, 0.0f, 0.0f, 0.0f, 0x80}},
                   8.0f,
                   0.0f,
                   0.0f,
                   1.0,
                   nudges});
  for (const Case& k : cases) {
    lay(k);
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, fmt::format("pay out {}", k.what), kPayOut,
                                {seg(u32(k.chain.size()) - 1), kAnchor, kAttrs});
  }
}

// The function is handed both ends of the chain: it sags the segments first and then works back
// from the tip to pull them taut.
TEST_P(GrappleFollowLockstep, HangingChainSagsThenIsPulledTautFromTheTip) {
  std::vector<Case> cases = follow_cases();
  const std::vector<f32> nudges(std::begin(kNudges), std::end(kNudges));
  cases.push_back({"unpaid segments at the fighter's end, a far anchor",
                   {{0.0f, 0.0f, 0.0f, 0.0f, 0x00},
                    {0.5f, 0.0f, 0.0f, -1.0f, 0x7F},
                    {3.0f, 6.0f, 0.0f, 1.0f, 0x80},
                    {9.0f, 1.0f, 2.0f, 1.0f, 0x80},
                    {20.0f, 1.0f, 2.0f, 1.0f, 0x80}},
                   -20.0f,
                   3.0f,
                   2.5f,
                   1.0,
                   nudges});
  cases.push_back({"a slack segment stops the pull, an unpaid one the walk",
                   {{0.0f, 0.0f, 0.0f, 0.0f, 0x80},
                    {0.5f, 9.0f, 0.0f, -1.0f, 0x00},
                    {1.0f, 0.5f, 0.0f, 1.0f, 0x80},
                    {1.5f, 0.0f, 0.0f, 1.0f, 0x80}},
                   0.0f,
                   0.0f,
                   0.0f,
                   1.0,
                   nudges});
  for (const Case& k : cases) {
    lay(k);
    rt::write32(cpu(), kLog, 0);
    cpu().regs.gpr[6] = kAttrs;
    testing::expect_clean_check(bench, checked, fmt::format("hang {}", k.what), kHang,
                                {seg(0), seg(u32(k.chain.size()) - 1), kAnchor, kAttrs});
  }
}

TEST_P(GrappleFollowLockstep, DanglingChainArmsOnceSwaysAndDampsTheTip) {
  std::vector<Case> cases = follow_cases();
  const std::vector<f32> nudges(std::begin(kNudges), std::end(kNudges));
  cases.push_back({"unpaid segments at the fighter's end",
                   {{0.0f, 0.0f, 0.0f, 0.0f, 0x00},
                    {0.5f, 0.0f, 0.0f, -1.0f, 0x7F},
                    {3.0f, 6.0f, 0.0f, 1.0f, 0x80},
                    {9.0f, 1.0f, 2.0f, 1.0f, 0x00}},
                   -20.0f,
                   3.0f,
                   2.5f,
                   1.0,
                   nudges});
  // The function is given the fighter and reaches the item through it: fighter +0x223C holds the
  // item's GObj, whose +0x2C holds the item.
  rt::write32(cpu(), kFighter, kFighterGObj);
  rt::write32(cpu(), kFighter + 0x223C, kItemGObj);
  rt::write32(cpu(), kItemGObj + 0x2C, kItem);
  for (u32 i = 0; i < 5; ++i) rt::write32(cpu(), 0x803B8660 + 4 * i, 0xD0D0D000 + i);
  set(kAttrs + 0x58, 0.375f);
  // The first row is the base and each later row changes one field. 0xFEFF is the low sixteen bits
  // without 0x100, and 0x81 is mode 1 with the top bit added, which tells a whole-byte comparison
  // from a masked one.
  const struct {
    u32 airborne;
    u8 mode;
    u32 pressed;
  } inputs[] = {{0, 1, 0x100}, {0, 1, 0xFEFF}, {1, 1, 0x100}, {0, 2, 0x100}, {0, 0x81, 0x100}};
  // Chosen around the 0.375 at attributes +0x58: above it, equal to it, between it and its
  // negative, equal to the negative, below that, and NaN, which fails ordered comparisons.
  const f32 tip_speeds[] = {1.0f, 0.375f, -0.25f, -0.375f, -2.0f, std::numeric_limits<f32>::quiet_NaN()};
  // Counts the dangle checks. Six speeds against five inputs shift the pairing from chain to
  // chain; the rebound uses n after the increment and so takes the next speed.
  u32 n = 0;
  for (const Case& k : cases) {
    for (const auto& in : inputs) {
      lay(k);
      rt::write32(cpu(), kFighter + 0xE0, in.airborne);
      rt::write8(cpu(), kItem + 0xDEA, in.mode);
      rt::write32(cpu(), kFighter + 0x668, in.pressed);
      set(seg(u32(k.chain.size()) - 1) + 8, tip_speeds[n++ % 6]);
      rt::write32(cpu(), kLog, 0);
      testing::expect_clean_check(
          bench, checked, fmt::format("dangle {} input {} {} {}", k.what, in.airborne, int(in.mode), in.pressed),
          kDangle, {seg(0), kAnchor, kAttrs, kFighter});
      // The rebound walks from the tip with the same inputs, one contact each.
      lay(k);
      // Written again because the dangle has just run on the same memory.
      rt::write32(cpu(), kFighter + 0xE0, in.airborne);
      rt::write8(cpu(), kItem + 0xDEA, in.mode);
      rt::write32(cpu(), kFighter + 0x668, in.pressed);
      set(seg(u32(k.chain.size()) - 1) + 8, tip_speeds[n % 6]);
      const u32 contacts[] = {0, 1, 0x800, 0x1000, 0x18001};
      rt::write32(cpu(), kAnswers + 4, contacts[n % 5]);
      rt::write32(cpu(), kLog, 0);
      testing::expect_clean_check(bench, checked, fmt::format("rebound {} input {}", k.what, n), kRebound,
                                  {seg(u32(k.chain.size()) - 1), kAnchor, kAttrs, kFighter});
    }
  }
}

// The tip's neighbour, segment 1, is unpaid, so the walk stops there and the result depends on the
// contact answer.
TEST_P(GrappleFollowLockstep, ReboundStoppedByAnUnpaidSegmentGivesTheContactCode) {
  const std::vector<f32> nudges(std::begin(kNudges), std::end(kNudges));
  const Case stop{
      "stopped", {{0.0f, 0.0f, 0.0f, 0.0f, 0x00}, {0.5f, 0.0f, 0.0f, -1.0f, 0x00}, {1.0f, 0.0f, 0.0f, 1.0f, 0x80}},
      1.0f,      0.5f,
      0.0f,      1.0,
      nudges};
  rt::write32(cpu(), kFighter, kFighterGObj);
  rt::write32(cpu(), kFighter + 0x223C, kItemGObj);
  rt::write32(cpu(), kItemGObj + 0x2C, kItem);
  rt::write32(cpu(), kFighter + 0xE0, 1);
  set(kAttrs + 0x58, 0.375f);
  // 0xFFF and 0xFFFFF000 split the word at bit 0x1000, and the other values put single bits or
  // small groups on either side of that split.
  for (const u32 contact : {0u, 1u, 0x3Fu, 0x800u, 0xFFFu, 0x1000u, 0x18000u, 0xFFFFF000u}) {
    lay(stop);
    rt::write32(cpu(), kAnswers + 4, contact);
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, fmt::format("rebound stopped, contact {:#x}", contact), kRebound,
                                {seg(2), kAnchor, kAttrs, kFighter});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, GrappleFollowLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::item_kerrath_grapple_follow_lockstep_test
