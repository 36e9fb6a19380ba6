// The yo-yo's reel-in walk, its throw, the start of its reel-in with the
// guest's inline square root, and its return to the hand, in lockstep
// against guest code written from their steps, in both floating-point
// modes: chains with every pattern of paid-out segments, reel lengths on
// both sides of each segment's distance, spacings that round, NaN and
// zero distances, anchor joints that need a refresh or not. The pull and
// the direction step are ports; the matrix calls copy the anchor's matrix.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"
#include "tether_chain_test_values.h"

// Sets up chains, an anchor joint and a hand position in guest memory and puts the four yo-yo
// routines through expect_clean_check. Two tests sweep drawn and chosen inputs and rely mainly on
// that comparison; the other two use round numbers whose results can be worked out by hand and
// read them back from memory afterwards. Every test starts from a new fixture, hence from the same
// generator seed, but within a test the generator and guest memory carry on from one check to the
// next.
const korv::testing::GuestCode& guest_code_item_brisko_yoyo_reel_lockstep();

namespace korv::game::item_brisko_yoyo_reel_lockstep_test {
namespace {

constexpr u32 kReelWalk = 0x802BF800, kThrow = 0x802BFE5C, kReelStart = 0x802BFEC4, kBackAtHand = 0x802C0010;
constexpr u32 kGetScale = 0x80086A0C, kStageTest = 0x800471F8, kIdentity = 0x803421A4, kConcat = 0x80342204;
constexpr u32 kSetupSub = 0x80373078, kEnterState = 0x80268E5C;
// Segments start at kSeg, 0x200 apart; the longest chain here has six and takes 0xC00 bytes, far
// short of kAnswers, 0x30000 above.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kAttrs = 0x80A20000, kOwner = 0x80A30000,
              kAnchorJoint = 0x80A38000, kHand = 0x80A40000, kVec = 0x80A48000, kSeg = 0x80A50000,
              kAnswers = 0x80A80000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 seg(u32 i) { return kSeg + 0x200 * i; }

// The scale is read from guest memory at kAnswers, so a test changes it with set() and needs no
// new port. The single is widened and put in both halves of f1.
void get_scale(rt::Cpu& c) {
  const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers));
  c.regs.fpr[1] = {v, v};
}
void no_contact(rt::Cpu& c) { c.regs.gpr[3] = 0; }
void identity(rt::Cpu& c) {
  // In a 3x4 matrix stored by rows the diagonal lies at words 0, 5 and 10, the indices below 12
  // that 5 divides.
  for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, std::bit_cast<u32>(i % 5 == 0 ? 1.0f : 0.0f));
}
// The right-hand side is the identity here: the product is the left matrix.
void concat(rt::Cpu& c) {
  // Copies whole words, so every bit pattern, NaN included, arrives unchanged.
  for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, rt::read32(c, c.regs.gpr[3] + 4 * i));
}
void logs_only(rt::Cpu&) {}

using Lcg = testing::ChainValues;

// Holds the bench, the generator and the helpers that write guest memory. The constructor must
// load the guest code and register units and ports before a check runs; the values it sets, such
// as the spacing of 6 at kAttrs + 0xC, stay until a test overwrites them.
struct YoyoReelLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  Lcg g{0x2BF800};
  YoyoReelLockstep() {
    bench.load(guest_code_item_brisko_yoyo_reel_lockstep());
    bench.register_unit("vantor/it/kinds/itbriskoyoyo");
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kGetScale, get_scale, rt::return_kind::f1);
    bench.register_port(kStageTest, no_contact, rt::return_kind::r3);
    bench.register_port(kIdentity, identity, rt::return_kind::none);
    bench.register_port(kConcat, concat, rt::return_kind::none);
    bench.register_port(kSetupSub, logs_only, rt::return_kind::none);
    bench.register_port(kEnterState, logs_only, rt::return_kind::none);
    // The throw, the reel start and the return are given kGObj and reach the item through this
    // word; the walk is passed kItem itself.
    w32(kGObj + 0x2C, kItem);
    w32(kItem + 0x518, kOwner);
    set(kAttrs + 0xC, 6.0f);
    set(kAnswers, 1.0f);
    set(kItem + 0x2C, 1.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void w32(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void set(u32 a, f32 v) { w32(a, std::bit_cast<u32>(v)); }
  f32 get(u32 a) { return std::bit_cast<f32>(rt::read32(cpu(), a)); }
  void vec(u32 a, const std::array<f32, 3>& v) {
    for (u32 k = 0; k < 3; ++k) set(a + 4 * k, v[k]);
  }
  // seg(0) the body at +0xDDC; seg(n - 1) the hand end at +0xDE0; +0x0 leads
  // toward the body.
  void chain(u32 n, const std::vector<std::array<f32, 3>>& pos, u32 paid) {
    for (u32 i = 0; i < n; ++i) {
      w32(seg(i) + 0x0, i > 0 ? seg(i - 1) : 0);
      w32(seg(i) + 0x4, i + 1 < n ? seg(i + 1) : 0);
      vec(seg(i) + 0x8, {0.5f, -0.25f, 0.125f});
      vec(seg(i) + 0x14, pos[i]);
      // The top bit marks a paid-out segment and 0x11 fills some of the others, so a write that
      // spoils them can be noticed. With paid 0b101, segment 2 gets 0x91 and segment 1 gets 0x11.
      rt::write8(cpu(), seg(i) + 0x2C, u8((paid >> i & 1 ? 0x80 : 0) | 0x11));
      w32(seg(i) + 0x1D4, kAnchorJoint);
      w32(seg(i) + 0x164, 0);
    }
    w32(kItem + 0xDDC, seg(0));
    w32(kItem + 0xDE0, seg(n - 1));
  }
  // Writes an unrotated matrix whose translation p sits in the last column, at words 3, 7 and 11,
  // and puts flags at +0x14 of the joint.
  void anchor(const std::array<f32, 3>& p, u32 flags) {
    for (u32 i = 0; i < 12; ++i) set(kAnchorJoint + 0x44 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    set(kAnchorJoint + 0x44 + 0x0C, p[0]);
    set(kAnchorJoint + 0x44 + 0x1C, p[1]);
    set(kAnchorJoint + 0x44 + 0x2C, p[2]);
    w32(kAnchorJoint + 0x14, flags);
  }
  template <typename Body>
  void both_modes(Body body) {
    // Runs the whole body once per mode. The generator is not reset in between, so the second mode
    // sees other chains; console semantics are set again at the end for whatever runs next.
    for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
      ppc::set_fp_mode(mode);
      body(fmt::format("mode {}", mode));
    }
    ppc::set_fp_mode(ppc::kConsoleSemantics);
  }
};

TEST_F(YoyoReelLockstep, WalkOverRandomChainsAndReelLengths) {
  // Zero and -1 lie at or below every distance, and NaN makes each ordered comparison false.
  const f32 reels[] = {10.0f, 5.0f, 0.0f, 2.7f, kNaN, 100.0f, -1.0f};
  const f32 scales[] = {1.0f, 1.1f, std::bit_cast<f32>(0x3F6E147Bu)};
  both_modes([&](const std::string& mode) {
    // Six chain lengths and seven reel lengths repeat together every 42 rounds, so 168 rounds give
    // each pair four times per mode, each time with newly drawn positions.
    for (u32 t = 0; t < 168; ++t) {
      const u32 n = 1 + t % 6;
      std::vector<std::array<f32, 3>> pos(n);
      for (auto& p : pos) p = {g.coord(12.0f), g.coord(12.0f), g.coord(3.0f)};
      // Bits 3 to 8 of the drawn word decide which of up to six segments are paid out.
      chain(n, pos, g.next() >> 3);
      vec(kHand, {g.coord(2.0f), g.coord(2.0f), g.coord(2.0f)});
      set(kAnswers, scales[t / 7 % 3]);
      // The reel length travels in f1, which the argument list of the check does not cover, so it
      // is written just before the call.
      cpu().regs.fpr[1] = {f64(reels[t % 7]), f64(reels[t % 7])};
      const u32 r = testing::expect_clean_check(bench, checked, fmt::format("walk {} of {} ({})", t, n, mode),
                                                kReelWalk, {seg(n - 1), kHand, kAttrs, kItem});
      EXPECT_LE(r, 1u);
    }
  });
}

TEST_F(YoyoReelLockstep, WalkTakesInWhatLiesNearerThanTheReel) {
  // three paid-out segments 4, 9 and 15 from the hand; spacing 6
  chain(3, {{15, 0, 0}, {9, 0, 0}, {4, 0, 0}}, 0b111);
  vec(kHand, {0, 0, 0});
  cpu().regs.fpr[1] = {10.0, 10.0};
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "d 10", kReelWalk, {seg(2), kHand, kAttrs, kItem}), 1u);
  // The segments at 4 and 9 are nearer than 10 and are taken in; the body moves from 15 to 15 - 10
  // = 5. With no string left out the walk returns 1.
  EXPECT_EQ(get(seg(0) + 0x14), 5.0f);
  EXPECT_EQ(rt::read8(cpu(), seg(2) + 0x2C) & 0x80, 0);
  EXPECT_EQ(rt::read8(cpu(), seg(1) + 0x2C) & 0x80, 0);
  // The first walk moved segments and cleared their bits, so the chain is built anew.
  chain(3, {{15, 0, 0}, {9, 0, 0}, {4, 0, 0}}, 0b111);
  cpu().regs.fpr[1] = {5.0, 5.0};
  EXPECT_EQ(testing::expect_clean_check(bench, checked, "d 5", kReelWalk, {seg(2), kHand, kAttrs, kItem}), 0u);
  // Only the segment at 4 is nearer than 5; the next moves from 9 to 9 - 5 = 4 and stays paid out,
  // and the walk returns 0.
  EXPECT_EQ(get(seg(1) + 0x14), 4.0f);
  EXPECT_EQ(rt::read8(cpu(), seg(2) + 0x2C) & 0x80, 0);
  EXPECT_EQ(rt::read8(cpu(), seg(1) + 0x2C) & 0x80, 0x80);
}

TEST_F(YoyoReelLockstep, ThrowReelStartAndReturnToTheHand) {
  const std::array<f32, 3> throws[] = {{-3.0f, 2.0f, 0.0f}, {3.0f, 2.0f, 0.0f}, {-0.0f, 1.0f, 5.0f}, {kNaN, 1, 1}};
  const f32 facings[] = {1.0f, -1.0f, 0.7f};
  both_modes([&](const std::string& mode) {
    // Sixty is the least common multiple of the cycles 4, 3 and 10, so their combinations come up
    // once each per mode. Throw and chain length share t % 4, and facing and joint flags share t %
    // 3, so those pairs are fixed.
    for (u32 t = 0; t < 60; ++t) {
      const u32 n = 1 + t % 4;
      std::vector<std::array<f32, 3>> pos(n);
      for (auto& p : pos) p = {g.coord(40.0f), g.coord(40.0f), g.coord(100.0f)};
      // Matches the anchor in x and y, which makes the distance in the plane zero although z may
      // differ.
      if (t % 10 == 3) pos[0] = {0.5f, -2.0f, 9.0f};  // on the hand
      if (t % 10 == 7) pos[0][1] = kNaN;
      chain(n, pos, g.next() >> 4);
      anchor({0.5f, -2.0f, g.coord(5.0f)}, t % 3 == 0 ? 0x40 : (t % 3 == 1 ? 0x00800040 : 0));
      set(kItem + 0x2C, facings[t % 3]);
      vec(kVec, throws[t % 4]);
      testing::expect_clean_check(bench, checked, fmt::format("throw {} ({})", t, mode), kThrow, {kGObj, kVec});
      // Works on the memory the throw has just left, as the return does after it; the chain is not
      // rebuilt between the three.
      testing::expect_clean_check(bench, checked, fmt::format("reel start {} ({})", t, mode), kReelStart, {kGObj});
      testing::expect_clean_check(bench, checked, fmt::format("back {} ({})", t, mode), kBackAtHand, {kGObj, kVec});
    }
  });
}

TEST_F(YoyoReelLockstep, ReelStepIsATenthOfThePlaneDistance) {
  chain(2, {{30.0f, 40.0f, 100.0f}, {1, 1, 1}}, 0b11);
  anchor({0, 0, 0}, 0);
  testing::expect_clean_check(bench, checked, "30 40", kReelStart, {kGObj});
  // The square root of 30 * 30 + 40 * 40 is 50, and a tenth of that is 5. The z of 100 must not
  // count: with it the step would be about 11.2.
  EXPECT_EQ(get(kItem + 0xDD8), 5.0f);
  chain(2, {{0.0f, 0.0f, 100.0f}, {1, 1, 1}}, 0b11);
  testing::expect_clean_check(bench, checked, "on the hand", kReelStart, {kGObj});
  // A body straight over the anchor in x and y has distance zero, and the step must be exactly 0,
  // not NaN.
  EXPECT_EQ(get(kItem + 0xDD8), 0.0f);
}

}  // namespace
}  // namespace korv::game::item_brisko_yoyo_reel_lockstep_test
