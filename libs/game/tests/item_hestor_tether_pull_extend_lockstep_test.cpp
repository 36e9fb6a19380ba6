// The tether's pull from a held segment and its extension update in
// lockstep against guest code written from their steps, in both
// floating-point modes: the held segment put at its distance, followers
// pulled back only beyond the spacing (a follower exactly at the spacing
// stays), the extension's snap to the anchor point on the owner's frame,
// the line id the leading segment keeps, the walk that lays undeployed
// segments out toward the anchor point, the whole chain out, and the
// result from the contact flags.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

const korv::testing::GuestCode& guest_code_item_hestor_tether_pull_extend();

namespace korv::game::item_hestor_tether_pull_extend_lockstep_test {
namespace item_hestor_tether_pull_extend_lockstep_test {
namespace {

namespace seg = tether_segment;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kPull = 0x802A49B0, kExtend = 0x802A4BFC;
constexpr u32 kCollideChain = 0x802A40D0, kFollow = 0x802A44CC, kIdentity = 0x803421A4, kConcat = 0x80342204;
constexpr u32 kSetupMtx = 0x80373078;
// The direction steps the guest code keeps once, in the two functions' slack.
constexpr u32 kDirSteps = 0x802A49B0 + 0x100, kDirStepsEnd = 0x802A49B0 + 0x1E0;
constexpr u32 kSlotSteps = 0x802A4BFC + 0x600, kSlotStepsEnd = 0x802A4BFC + 0x6FC;
// The constant table holds five doubles, 8 bytes apart, and the payout distance is one single. The
// Bench constructor fills both, and the cases leave them alone.
constexpr u32 kConstants = 0x80C50000, kPayoutDistance = 0x804D6D48;

// Segments lie 0x200 apart from kSegs, so 128 of them fit before kAnchor; the longest chain here
// has five.
constexpr u32 kSegs = 0x80C00000, kAnchor = 0x80C10000, kAttrs = 0x80C20000, kLog = 0x80C30000;
constexpr u32 kFighter = 0x80C40000, kKindData = 0x80C48000, kKindAttrs = 0x80C49000, kJoint = 0x80C4A000;
// The collision step's answers, one word per call, and whether it nudges y.
constexpr u32 kFlagsAnswers = 0x80C60000, kFlagsCursor = 0x80C60100, kNudge = 0x80C60104;
constexpr u32 kJunk = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 seg_at(u32 i) { return kSegs + 0x200 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Overwrites r0, r4 to r12 and f0 to f13, so a caller that trusts one of them after a call works
// on junk. r3 is left out because it carries a result. The junk differs by register: r4 gets
// 0x5A5A5A5E and f1 gets -78 and 100 in its two halves.
void spoil(rt::Cpu& c) {
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
}

void collide(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCollideChain, 1, 1);
  const u32 s = c.regs.gpr[3];
  // Flips the lowest bit of y's word, the smallest change a single can show: 1.0 (0x3F800000)
  // becomes 0x3F800001. A caller that keeps y in a register across the call, instead of reading it
  // again, gives a different result.
  if (rt::read32(c, kNudge)) rt::write32(c, s + seg::position + 4, rt::read32(c, s + seg::position + 4) ^ 1);
  // The cursor lives in guest memory and picks the answer by call order, so the third collision
  // call of a run gets the third word.
  const u32 i = rt::read32(c, kFlagsCursor);
  rt::write32(c, kFlagsCursor, i + 1);
  spoil(c);
  c.regs.gpr[3] = rt::read32(c, kFlagsAnswers + 4 * i);
}

// Moves nothing, so a change in a follower's position comes from the code under test and not from
// this call.
void follow(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kFollow, 3, 1);
  spoil(c);
}

void identity(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kIdentity, 1, 0);
  // Word indexes 0, 5 and 10 are the diagonal of a 3 by 4 matrix stored by rows; 0x3F800000 is 1.0
  // as a single.
  for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, i % 5 == 0 ? 0x3F800000 : 0);
  spoil(c);
}

// The joint's world matrix times M: only the translation column matters
// here; it is the joint's translation plus its z axis times M's z.
void concat(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kConcat, 3, 0);
  const u32 j = c.regs.gpr[3], m = c.regs.gpr[5];
  // M's z translation must be read before the loop, since the result goes back into the same
  // matrix and row 2 writes this very word (16 * 2 + 12 = 0x2C).
  const f32 dz = std::bit_cast<f32>(rt::read32(c, m + 0x2C));
  for (u32 r = 0; r < 3; ++r) {
    const f32 axis = std::bit_cast<f32>(rt::read32(c, j + 16 * r + 8));
    const f32 at = std::bit_cast<f32>(rt::read32(c, j + 16 * r + 12));
    // With z = 6.5 and the joint matrix from Bench, the column becomes about (6.7, -2.25, 7.9):
    // 1.5 + 0.8 * 6.5, -2.25 + 0 and 4.0 + 0.6 * 6.5.
    rt::write32(c, m + 16 * r + 12, bits(at + axis * dz));
  }
  spoil(c);
}

// Leaves the joint as it is; the log entry is the only trace that the call was made.
void setup_matrix(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kSetupMtx, 1, 0);
  spoil(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_pull_extend());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kCollideChain, collide, r3);
    bench.register_port(kFollow, follow, none);
    bench.register_port(kIdentity, identity, none);
    bench.register_port(kConcat, concat, none);
    bench.register_port(kSetupMtx, setup_matrix, none);
    bench.add_inline_code(kDirSteps, kDirStepsEnd);
    bench.add_inline_code(kSlotSteps, kSlotStepsEnd);
    // The last entry is 2^52 + 2^31, the bias PowerPC code subtracts to turn a signed word into a
    // double. The frame numbers below are stored as integers, while the owner's frame is a single.
    const f64 k[] = {0.5, 3.0, 0.0, 1.0, std::bit_cast<f64>(u64(0x4330000080000000))};
    for (u32 i = 0; i < 5; ++i) rt::write64(cpu(), kConstants + 8 * i, std::bit_cast<u64>(k[i]));
    put(kPayoutDistance, 6.5f);
    // The owner leads to the kind data, whose second word leads to the attributes. The three frame
    // numbers there belong to states 212, 214 and 360, in that order, as the snap cases show.
    word(kFighter + 0x10C, kKindData);
    word(kKindData + 4, kKindAttrs);
    word(kKindAttrs + 0x88, 7);
    // This is -3 as a signed word, matching the frame -3.0 in the state 214 case; an unsigned
    // conversion would miss it.
    word(kKindAttrs + 0x98, 0xFFFFFFFD);
    // 2^24 + 1 has no exact single and rounds to 16777216, so the state 360 case snaps at frame
    // 16777216 and not at 16777218.
    word(kKindAttrs + 0xA8, 16777217);
    // The joint's world matrix: a turn about y and a translation.
    const f32 m[12] = {0.6f, 0.0f, 0.8f, 1.5f, 0.0f, 1.0f, 0.0f, -2.25f, -0.8f, 0.0f, 0.6f, 4.0f};
    for (u32 i = 0; i < 12; ++i) put(kJoint + 0x44 + 4 * i, m[i]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void put(u32 a, f32 v) { word(a, bits(v)); }
  void vec(u32 a, const f32 (&v)[3]) {
    for (u32 i = 0; i < 3; ++i) put(a + 4 * i, v[i]);
  }
  // Starts a run with an empty log and the first answer next; answer words past the given list
  // keep what they held.
  void reset(std::initializer_list<u32> flags) {
    word(kLog, 0);
    word(kFlagsCursor, 0);
    u32 i = 0;
    for (const u32 f : flags) word(kFlagsAnswers + 4 * i++, f);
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

// A chain through the word at `link` (+0x00 toward the tip for the pull,
// +0x04 toward the hand for the extension).
void chain(Bench& b, const std::vector<Seg>& segs, u32 link) {
  for (u32 i = 0; i < segs.size(); ++i) {
    const u32 s = seg_at(i);
    b.word(s + link, i + 1 < segs.size() ? seg_at(i + 1) : 0);
    // link ^ 4 turns 0 into 4 and 4 into 0, so the link not in use gets a junk address. A walk
    // that follows the wrong link leaves the chain at once.
    b.word(s + (link ^ 4), 0x80DEAD00);
    b.vec(s + seg::position, segs[i].pos);
    b.vec(s + seg::velocity, {0.3f, -0.45f, 0.05f});
    b.vec(s + seg::coll_position, {-1.0f - f32(i), 0.5f, 2.0f});
    b.vec(s + seg::coll_prev_position, {9.0f, 9.5f, 10.0f});
    rt::write8(b.cpu(), s + seg::flags, segs[i].flags);
    b.word(s + seg::anchor_joint, kJoint);
    // The two wall ids differ, so the id the leading segment ends up with tells which side it was
    // taken from; anchor_line starts as 0xFFFFFFFF, the value for no line.
    b.word(s + seg::coll_left_wall_line, 0x80000011);
    b.word(s + seg::coll_right_wall_line, 0x80000022);
    b.word(s + seg::anchor_line, 0xFFFFFFFF);
  }
}

TEST(HestorTetherPullLockstep, HeldSegmentAndFollowers) {
  Bench b;
  struct Case {
    const char* what;
    f32 anchor[3];
    // Kept as a double because f1 carries one: 1.0 / 3.0 and 1.7000000000000002 are not exact
    // singles, so rounding too early shows.
    f64 distance;
    std::vector<Seg> segs;
    u32 nudge;
  };
  // In the case exactly at the spacing, the held segment goes from x = 5 to x = 2, at distance 2
  // from the anchor. The follower at 3.5 is then 1.5 away, equal to the spacing, which must not
  // count as beyond it.
  const Case cases[] = {
      {"alone", {1.1f, -2.2f, 0.3f}, 1.0 / 3.0, {{{5.7f, 1.9f, -2.4f}, 0}}, 0},
      {"at the anchor", {1.1f, -2.2f, 0.3f}, 2.75, {{{1.1f, -2.2f, 0.3f}, 0}, {{3.0f, -2.2f, 0.3f}, 0}}, 0},
      {"a follower exactly at the spacing",
       {0.0f, 0.0f, 0.0f},
       2.0,
       {{{5.0f, 0.0f, 0.0f}, 0}, {{3.5f, 0.0f, 0.0f}, 0}},
       0},
      {"a straight pull down the chain",
       {0.0f, 10.0f, 0.0f},
       1.7000000000000002,
       {{{0.7f, 8.9f, 0.1f}, 0}, {{4.9f, 7.3f, -0.3f}, 0}, {{6.6f, 6.9f, -0.1f}, 0x80}, {{9.0f, -4.0f, 3.3f}, 0}},
       1},
      {"a follower that is not a number",
       {0.0f, 10.0f, 0.0f},
       -1.25,
       {{{4.3f, 3.3f, 2.3f}, 0}, {{kNaN, 7.3f, -0.3f}, 0}, {{2.6f, 6.9f, -0.1f}, 0}},
       0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Four answers cover the longest chain, which has three followers; the first two are non-zero
    // so that contact results take part.
    b.reset({0x801, 0x18000, 0, 0});
    b.word(kNudge, k.nudge);
    b.put(kAttrs + 0x30, 1.5f);
    b.vec(kAnchor, k.anchor);
    chain(b, k.segs, 0x00);
    b.cpu().regs.fpr[1] = {k.distance, k.distance};
    b.check("pull", kPull, {seg_at(0), kAnchor, kAttrs});
    // One logged call is expected per follower and none for the held segment: 0 for the lone
    // segment, 3 for the chain of four.
    EXPECT_EQ(rt::read32(b.cpu(), kLog), k.segs.size() - 1);
  });
}

TEST(HestorTetherExtendLockstep, SnapCollisionWalkAndResult) {
  Bench b;
  struct Case {
    const char* what;
    u32 action;
    f32 frame;
    u32 joint_flags, contact;
    f32 anchor[3];
    std::vector<Seg> segs;
  };
  const f32 far[3] = {0.0f, 30.0f, 0.0f};
  // In the case that lays out two, the anchor is 4 away and the spacing is 1.5: segments go to 1.5
  // and 3.0, and the next has only 1.0 left, less than a spacing, so it ends at the anchor.
  const Case cases[] = {
      {"one segment", 212, 6.0f, 0x40, 0x8FFF, {0.0f, 30.0f, 0.0f}, {{{1.0f, 2.0f, 3.0f}, 0x80}}},
      {"snap in state 212",
       212,
       7.0f,
       0x40,
       0x3F | 0xFC0,
       {far[0], far[1], far[2]},
       {{{1.0f, 2.0f, 3.0f}, 0}, {{1.5f, 3.0f, 3.0f}, 0x80}, {{1.0f, 1.0f, 1.0f}, 0}}},
      {"snap in state 214",
       214,
       -3.0f,
       0x00800040,
       0xFC0,
       {far[0], far[1], far[2]},
       {{{1.0f, 2.0f, 3.0f}, 0}, {{1.5f, 3.0f, 3.0f}, 0x80}, {{1.0f, 1.0f, 1.0f}, 0}}},
      {"snap in state 360",
       360,
       16777216.0f,
       0x40,
       0x10000,
       {far[0], far[1], far[2]},
       {{{1.0f, 2.0f, 3.0f}, 0}, {{1.5f, 3.0f, 3.0f}, 0x80}, {{1.0f, 1.0f, 1.0f}, 0}}},
      {"no snap, another frame",
       360,
       16777218.0f,
       0x00,
       0,
       {far[0], far[1], far[2]},
       {{{1.0f, 2.0f, 3.0f}, 0}, {{1.5f, 3.0f, 3.0f}, 0x80}, {{1.0f, 1.0f, 1.0f}, 0}}},
      {"no snap, not a number",
       212,
       kNaN,
       0x40,
       0x8000,
       {far[0], far[1], far[2]},
       {{{1.0f, 2.0f, 3.0f}, 0}, {{1.5f, 3.0f, 3.0f}, 0x80}, {{1.0f, 1.0f, 1.0f}, 0}}},
      {"no snap, another state",
       361,
       7.0f,
       0x40,
       0x0001,
       {far[0], far[1], far[2]},
       {{{1.0f, 2.0f, 3.0f}, 0}, {{1.5f, 3.0f, 3.0f}, 0x80}, {{1.0f, 1.0f, 1.0f}, 0}}},
      {"laid out two, the third at the anchor",
       0,
       0.0f,
       0x40,
       0x0800,
       {4.0f, 0.0f, 0.0f},
       {{{0.0f, 0.0f, 0.0f}, 0x80},
        {{9.0f, 9.0f, 9.0f}, 0},
        {{9.0f, 9.0f, 9.0f}, 0},
        {{9.0f, 9.0f, 9.0f}, 0},
        {{9.0f, 9.0f, 9.0f}, 0}}},
      {"the anchor exactly a spacing away",
       0,
       0.0f,
       0x40,
       0,
       {1.5f, 0.0f, 0.0f},
       {{{0.0f, 0.0f, 0.0f}, 0x80}, {{9.0f, 9.0f, 9.0f}, 0}, {{9.0f, 9.0f, 9.0f}, 0}}},
      {"deployed followers, then the whole chain out",
       0,
       0.0f,
       0x40,
       0x18FFF,
       {-30.0f, 0.0f, 0.0f},
       {{{0.0f, 0.0f, 0.0f}, 0x80},
        {{0.5f, 0.0f, 0.0f}, 0x80},
        {{9.0f, -9.0f, 9.0f}, 0xFF},
        {{9.0f, -9.0f, 9.0f}, 0x80}}},
      {"a distance that is not a number",
       0,
       0.0f,
       0x40,
       0,
       {kNaN, 0.0f, 0.0f},
       {{{0.0f, 0.0f, 0.0f}, 0x80}, {{kNaN, 1.0f, 1.0f}, 0x80}, {{9.0f, 9.0f, 9.0f}, 0}, {{9.0f, 9.0f, 9.0f}, 0}}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset({k.contact});
    b.word(kNudge, 0);
    b.put(kAttrs + 0x30, 1.5f);
    // Written again for every run, because a snap replaces the anchor point in guest memory.
    b.vec(kAnchor, k.anchor);
    b.word(kFighter + 0x10, k.action);
    b.put(kFighter + 0x2340, k.frame);
    b.word(kJoint + 0x14, k.joint_flags);
    // The extension walks by the link at +0x04, the pull by the one at +0x00; passing the wrong
    // offset would hand the code a junk link.
    chain(b, k.segs, 0x04);
    // The walks are laid out from a leading segment that stays put.
    if (k.action == 0) b.vec(seg_at(0) + seg::velocity, {0.0f, 0.0f, 0.0f});
    b.check("extension", kExtend, {seg_at(0), kAnchor, kAttrs, kFighter});
  });
}

}  // namespace
}  // namespace item_hestor_tether_pull_extend_lockstep_test
}  // namespace korv::game::item_hestor_tether_pull_extend_lockstep_test
