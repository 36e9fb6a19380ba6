// The easy intro's pose procs and their binders in lockstep with guest code
// written from their steps, in both floating-point modes: team A from the
// variant's parameter set with its extra joints around frames 80 and 90,
// team B's mirrored single sums; NaNs, signed zeros, subnormals and values
// that round, both variants' scale factors, the depth offsets by index, the
// dirty marking from each setter's own site over the joints' flag cases, and
// the partner copy.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <bit>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, before the namespace opens, so that the call in set_up names the
// global function. Inside the namespace this would declare a different one.
const korv::testing::GuestCode& guest_code_gm_intro_easy_pose_lockstep();

namespace korv::game::gm_intro_easy_pose_lockstep {
namespace {

constexpr u32 kPose = 0x80184138;
constexpr u32 kTeamA = 0x8018325C, kAnchorA = 0x804735AC, kExtra1 = 0x804735B4, kExtra2 = 0x804735B8;
constexpr u32 kFrame = 0x804735E0, kCountA = 0x80473697, kKindsA = 0x80473699;
constexpr u32 kB1 = 0x80E00700, kB2 = 0x80E00800;
constexpr u32 kAnchorB = 0x804735B0, kVariant = 0x8047368C, kCountB = 0x80473698, kKindsB = 0x8047369C;
constexpr u32 kParams = 0x804D6604;
constexpr u32 kFighter = 0x80E00000, kJ = 0x80E00100, kPartner = 0x80E00200, kJ2 = 0x80E00300;
constexpr u32 kAnchor = 0x80E00400, kOther = 0x80E00500, kD = 0x80E10000;
// Stand-ins' answers: which slot's entity is the fighter, and its partner.
constexpr u32 kFighterSlot = 0x80E20000, kPartnerAnswer = 0x80E20004;

// Stores the bit pattern as an integer, which keeps NaN payloads and the signs of zeros as the
// case wrote them.
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
f32 nan_with(u32 bits) { return std::bit_cast<f32>(bits); }

// Compares the slot number in r3 before overwriting it with the answer. Slots that don't match get
// another entity with a joint of its own.
void entity(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == rt::read32(c, kFighterSlot) ? kFighter : kOther; }
void partner(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kPartnerAnswer); }
void nothing(rt::Cpu&) {}

// The index must be below the count and the count must be 1 to 3, since run turns them into a slot
// table offset. The extra values matter in variant 2, where their scale takes the place of the
// third slot value.
struct Case {
  std::string what;
  u32 variant;
  u32 index;
  u8 count;
  f32 anchor[3];
  f32 kind[5];   // x, y, scale x, y, z
  f32 slot[3];   // T1, T2, T3
  f32 extra[3];  // xo, yo, s
  u32 flags;     // of the fighter's joint
  u32 partner_flags;
  bool has_partner;
};

void set_up(testing::LockstepBench& b) {
  b.load(guest_code_gm_intro_easy_pose_lockstep());
  b.register_unit("vantor/gm/gm_1832");
  b.register_port(0x80034110, entity, rt::return_kind::r3);
  b.register_port(0x8003418C, partner, rt::return_kind::r3);
  b.register_port(0x803732E8, nothing, rt::return_kind::none);
  b.register_port(0x80388220, nothing, rt::return_kind::none);
}

void check(testing::LockstepBench& b, u32 fn, u32 index) {
  SCOPED_TRACE(fmt::format("{:08X}", fn));
  rt::Cpu& c = b.cpu();
  c.regs.gpr[3] = kFighter;
  c.regs.gpr[4] = index;
  const testing::CheckResult r = b.check(fn);
  // Guards against an empty pass: a run that compared nothing would also have no mismatches.
  EXPECT_GT(r.checks, 0u);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

void run(const Case& k) {
  testing::LockstepBench b;
  set_up(b);
  rt::Cpu& c = b.cpu();
  const u8 kind = 0x11;
  rt::write32(c, kVariant, k.variant);
  rt::write8(c, kCountB, k.count);
  rt::write8(c, kKindsB + k.index, kind);
  rt::write32(c, kParams, kD);
  rt::write32(c, kAnchorB, kAnchor);
  for (u32 w = 0; w < 3; ++w) put(c, kAnchor + 0x38 + 4 * w, k.anchor[w]);
  for (u32 w = 0; w < 5; ++w) put(c, kD + 0x6C + 28 * kind + 4 * w, k.kind[w]);
  for (u32 w = 0; w < 5; ++w) put(c, kD + 0x63C + 0x6C + 28 * kind + 4 * w, 777.0f);  // the second set: unused
  // The three slot tables are 0x24 bytes each, with 12 bytes per team size. Count 3 and index 2
  // give 24 + 8 = 0x20, and the third table's entry is then at 0x68, the last word before the kind
  // records at 0x6C.
  for (u32 t = 0; t < 3; ++t) put(c, kD + 0x24 * t + (k.count - 1) * 12 + 4 * k.index, k.slot[t]);
  for (u32 w = 0; w < 3; ++w) put(c, kD + 0x37C + 20 * kind + 4 * w, k.extra[w]);
  rt::write32(c, kFighter + 0x28, kJ);
  rt::write32(c, kPartner + 0x28, kJ2);
  rt::write32(c, kOther + 0x28, 0x80E00600);
  rt::write32(c, kJ + 0x14, k.flags);
  rt::write32(c, kJ2 + 0x14, k.partner_flags);
  // The two joints start with different stale values in scale and translation, so a component that
  // is not written, or a partner copy that is not made, stands out.
  for (u32 o = 0x2C; o < 0x44; o += 4) {
    put(c, kJ + o, -5.5f);
    put(c, kJ2 + o, 6.25f);
  }
  // The matching slot moves with the index, from 2 to 4, so the search has to pass slots that
  // don't match first.
  rt::write32(c, kFighterSlot, 2 + k.index);
  rt::write32(c, kPartnerAnswer, k.has_partner ? kPartner : 0);
  check(b, kPose, k.index);
  // The binders are 0x24 bytes apart, which puts index 2's at 0x80184A94.
  check(b, 0x80184A4C + 0x24 * k.index, k.index);
}

struct TeamACase {
  std::string what;
  u32 variant, index;
  u8 count;
  u16 frame;
  f32 anchor[3];
  f32 kind[5];  // of the set the variant picks; the other set holds others
  f32 slot[3];
  u32 extra_flags;
  bool has_partner;
};

void run_team_a(const TeamACase& k) {
  testing::LockstepBench b;
  set_up(b);
  rt::Cpu& c = b.cpu();
  const u8 kind = 0x0B;
  rt::write32(c, kVariant, k.variant);
  rt::write8(c, kCountA, k.count);
  rt::write8(c, kKindsA + k.index, kind);
  rt::write16(c, kFrame, k.frame);
  rt::write32(c, kParams, kD);
  rt::write32(c, kAnchorA, kAnchor);
  rt::write32(c, kExtra1, kB1);
  rt::write32(c, kExtra2, kB2);
  // Both extra joints get the same stale 42.0 and flags, so a write to the wrong one, or before
  // its frame, changes a joint that should have kept its values.
  for (const u32 j : {kB1, kB2}) {
    rt::write32(c, j + 0x14, k.extra_flags);
    for (u32 o = 0x2C; o < 0x44; o += 4) put(c, j + o, 42.0f);
  }
  for (u32 w = 0; w < 3; ++w) put(c, kAnchor + 0x38 + 4 * w, k.anchor[w]);
  // Variant 2 reads the set 0x63C bytes on. The set not chosen is filled with 555.0 and 0.125
  // below, so one value taken from it changes the pose.
  const u32 chosen = k.variant == 2 ? kD + 0x63C : kD, other = k.variant == 2 ? kD : kD + 0x63C;
  for (u32 w = 0; w < 5; ++w) {
    put(c, chosen + 0x6C + 28 * kind + 4 * w, k.kind[w]);
    put(c, other + 0x6C + 28 * kind + 4 * w, 555.0f);
  }
  for (u32 t = 0; t < 3; ++t) {
    put(c, chosen + 0x24 * t + (k.count - 1) * 12 + 4 * k.index, k.slot[t]);
    put(c, other + 0x24 * t + (k.count - 1) * 12 + 4 * k.index, 0.125f);
  }
  rt::write32(c, kFighter + 0x28, kJ);
  rt::write32(c, kPartner + 0x28, kJ2);
  rt::write32(c, kOther + 0x28, 0x80E00600);
  for (u32 o = 0x2C; o < 0x44; o += 4) {
    put(c, kJ + o, -5.5f);
    put(c, kJ2 + o, 6.25f);
  }
  rt::write32(c, kFighterSlot, 5 - k.index);
  rt::write32(c, kPartnerAnswer, k.has_partner ? kPartner : 0);
  check(b, kTeamA, k.index);
  // Team A's three binders come first; a fourth step of 0x24 from here would reach team B's first,
  // at 0x80184A4C.
  check(b, 0x801849E0 + 0x24 * k.index, k.index);
}

// Frames 80 and 81, then 90 and 91, sit on either side of the two thresholds, and index 0 at
// 0xFFFF has no extra joint to place. In the first two cases x is 10.5 + (7 - 1.5) = 16 and the x
// scale is 0.5 * 2 = 1. In the last case 1e-20 * 1e-20 leaves a subnormal scale.
TEST(GmIntroEasyPoseLockstep, TeamAsPoseAsTheGuest) {
  const f32 q1 = nan_with(0x7FC00001), q2 = nan_with(0x7FC00002), s4 = nan_with(0xFF800004);
  const std::vector<TeamACase> cases = {
      {"index 1 before frame 81", 0, 1, 2, 80, {10.5f, -20.25f, 30}, {7, 3, 0.5f, 4, 1.5f}, {1.5f, 0.25f, 2}, 0, true},
      {"index 1 at frame 81", 2, 1, 2, 81, {10.5f, -20.25f, 30}, {7, 3, 0.5f, 4, 1.5f}, {1.5f, 0.25f, 2}, 0, true},
      {"index 2 at frame 90", 1, 2, 3, 90, {0.1f, 0.2f, 0.3f}, {0.7f, 0.9f, 1.1f, 1.3f, 1.7f}, {0.3f, 0.6f, 1.9f}, 0, false},
      {"index 2 at frame 91, variant 2", 2, 2, 3, 91, {0.1f, 0.2f, 0.3f}, {0.7f, 0.9f, 1.1f, 1.3f, 1.7f}, {0.3f, 0.6f, 1.9f}, 0x40, true},
      {"index 0 late", 4, 0, 1, 0xFFFF, {1, 2, 3}, {4, 5, 6, 7, 8}, {1, 1, 1}, 0, true},
      {"extra joints kept", 0, 1, 3, 100, {1, 2, 3}, {4, 5, 6, 7, 8}, {1, 1, 1}, 0x02000000, true},
      {"extra joints caller-supplied", 0, 2, 3, 100, {1, 2, 3}, {4, 5, 6, 7, 8}, {1, 1, 1}, 0x00800040, true},
      {"NaN operands", 2, 1, 3, 85, {1, 1, 1}, {q1, q2, s4, q1, 2}, {q2, s4, q2}, 0, true},
      {"NaN old components", 0, 2, 2, 95, {q1, s4, q2}, {q2, q2, 1, 1, 1}, {q1, 1, 1}, 0, true},
      {"signed zeros and subnormals", 2, 0, 1, 0, {-0.0f, -0.0f, 1e-40f}, {0.0f, -0.0f, 1e-40f, 1e-20f, 3e38f}, {0.0f, -0.0f, 1e-20f}, 0, true},
  };
  // Each run builds its own bench, so memory written by one case or mode does not reach the next.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const TeamACase& k) { run_team_a(k); });
}

TEST(GmIntroEasyPoseLockstep, TeamBsPoseAsTheGuest) {
  const f32 q1 = nan_with(0x7FC00001), q2 = nan_with(0x7FC00002), q3 = nan_with(0xFFC00003);
  // From 2^24 up, single precision holds just the even integers, which exposes the grouping. In
  // the first case the inner sum is 1 + 1 = 2 and the offset becomes 2^24 + 2; adding the ones
  // singly would round back to 2^24 each time.
  const f32 s4 = nan_with(0x7F800004), sub = 1e-40f, big = 16777216.0f;
  // Variants other than 2 must ignore the extra record, which is why variant 1's NaN row fills it
  // with NaNs. The flag rows pair a joint that skips the marking with a partner that skips it too,
  // or with one whose caller-supplied matrix is still marked.
  const std::vector<Case> cases = {
      {"variant 2, index 2", 2, 2, 3, {1, 2, 3}, {-1, 2.5f, 3, 5, 7}, {1, 0.5f, 0.25f}, {big, -4, 2}, 0, 0, true},
      {"variant 0, index 1", 0, 1, 2, {1, 2, 3}, {-1, 2.5f, 3, 5, 7}, {1, 0.5f, 0.25f}, {big, -4, 2}, 0, 0, true},
      {"variant 4, index 0", 4, 0, 1, {0.1f, 0.2f, 0.3f}, {0.7f, 0.9f, 1.1f, 1.3f, 1.7f}, {0.3f, 0.6f, 1.9f}, {9, 9, 9}, 0, 0, true},
      {"NaN operands, variant 2", 2, 1, 3, {1, 1, q1}, {q2, q3, q1, s4, 2}, {q3, q2, 1}, {q1, s4, q2}, 0, 0, true},
      {"NaN operands, variant 1", 1, 2, 3, {1, 2, 3}, {q2, 1, s4, q1, q3}, {s4, q2, q1}, {q1, q1, q1}, 0, 0, true},
      {"NaN old components", 2, 2, 3, {q1, s4, q3}, {q2, q2, 1, 1, 1}, {1, 1, 1}, {q3, q3, 1}, 0, 0, true},
      {"signed zeros", 0, 0, 1, {-0.0f, -0.0f, -0.0f}, {0.0f, -0.0f, -0.0f, 0.0f, -0.0f}, {-0.0f, -0.0f, -0.0f}, {0, 0, 0}, 0, 0, true},
      {"subnormals", 2, 1, 2, {sub, -sub, sub}, {sub, sub, 1e-20f, 1e-30f, 3e38f}, {sub, -sub, 2}, {sub, sub, 1e-20f}, 0, 0, false},
      {"kept matrix, dirty partner", 0, 2, 3, {1, 2, 3}, {4, 5, 6, 7, 8}, {1, 1, 1}, {0, 0, 0}, 0x02000000, 0x40, true},
      {"dirty, caller-supplied partner", 2, 1, 2, {1, 2, 3}, {4, 5, 6, 7, 8}, {1, 1, 1}, {3, 3, 3}, 0x40, 0x00800040, true},
      {"no partner", 1, 0, 3, {1, 2, 3}, {4, 5, 6, 7, 8}, {1, 1, 1}, {3, 3, 3}, 0, 0, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) { run(k); });
}

}  // namespace
}  // namespace korv::game::gm_intro_easy_pose_lockstep
