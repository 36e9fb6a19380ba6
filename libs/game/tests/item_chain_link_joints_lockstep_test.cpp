// The chain's tip placement and link joint placement in lockstep against
// guest code written from their steps, in both floating-point modes: the
// tip's matrix from a turned hand joint and its offset with the flags it
// sets and its dirty mark, and for chains of several links every out
// link's joint placed, oriented from its neighbours (the hand point for the
// first out link) and scaled by the link length, with the owner's capsules
// over the visits for counts that divide by three, that do not, zero and
// negative ones, and joints whose flags ask for marks or not.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_chain_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_chain_link_joints();

namespace korv::game::item_chain_link_joints_lockstep_test {
namespace item_chain_link_joints_lockstep_test {
namespace {

using item_chain_lockstep::get;
using item_chain_lockstep::kLog;
using item_chain_lockstep::put;

constexpr u32 kPlaceTip = 0x802BCA30, kPlaceLinks = 0x802BCB88;
using item_chain_lockstep::kConcat;
using item_chain_lockstep::kCopy;
using item_chain_lockstep::kIdentity;
constexpr u32 kSetupMatrix = 0x80373078;
constexpr u32 kAssert = 0x80388220, kMarkDirty = 0x803732E8, kUpdateHitboxes = 0x80110980;
constexpr u32 kNormalize = 0x8000D2EC, kOrient = 0x802A6DC8;
constexpr u32 kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000, kOwner = 0x80A40000;
constexpr u32 kHand = 0x80A50000, kLinks = 0x80A60000, kPoint = 0x80A70000, kLinkGObjs = 0x80A80000;
constexpr u32 kJoints = 0x80A90000;

// Records lie 0x200 apart, which leaves room for the highest field written here, 0x1D4; the eleven
// links of the longest case end at 0x80A61600, well below kPoint.
u32 link(u32 k) { return kLinks + 0x200 * k; }
u32 link_gobj(u32 k) { return kLinkGObjs + 0x100 * k; }
u32 joint(u32 k) { return kJoints + 0x100 * k; }

// Target is a compile-time constant, so each instance keeps one case, and callees without a case
// are only logged. The log call comes first because normalize overwrites its input vector in
// place.
template <u32 Target, u32 Ints, u32 Vec = 0>
void stand_in(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, 0, Vec);
  const u32 r3 = c.regs.gpr[3], r4 = c.regs.gpr[4], r5 = c.regs.gpr[5];
  switch (Target) {
    case kNormalize: {
      const f32 x = get(c, r3), y = get(c, r3 + 4), z = get(c, r3 + 8);
      const f32 len = std::sqrt(x * x + y * y + z * z);
      // A zero vector is left as it is; dividing by its length would fill it with NaNs.
      if (len != 0.0f) put(c, r3, x / len), put(c, r3 + 4, y / len), put(c, r3 + 8, z / len);
      break;
    }
    case kOrient:
      // Not a real rotation: each row mixes the three direction components differently, so a
      // swapped or negated component changes the matrix. For the direction (1, 0, 0) row 0 becomes
      // 0.25, 0.125, 1, and its fourth element is the x of the position at r4.
      for (u32 r = 0; r < 3; ++r) {
        const f32 d = get(c, r5 + 4 * r), e = get(c, r5 + 4 * ((r + 1) % 3)), g = get(c, r5 + 4 * ((r + 2) % 3));
        put(c, r3 + 0x44 + 16 * r, e * 0.5f + 0.25f);
        put(c, r3 + 0x44 + 16 * r + 4, 0.125f - g);
        put(c, r3 + 0x44 + 16 * r + 8, d);
        put(c, r3 + 0x44 + 16 * r + 12, get(c, r4 + 4 * r));
      }
      break;
    default: break;
  }
}

// A linear congruential generator whose state wraps at 32 bits, so a seed gives the same chain in
// every run. The top 24 bits fit a single exactly and become a fraction below 1: state 0 steps to
// 1013904223, the fraction is about 0.236, and next(-1, 1) returns about -0.528.
struct Odd {
  u32 state;
  f32 next(f32 lo, f32 hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * f32(state >> 8) / f32(1u << 24);
  }
};

struct JointsBench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  JointsBench() {
    bench.load(guest_code_item_chain_link_joints());
    bench.register_unit("vantor/it/kinds/itvimmelchain");
    bench.register_port(kSetupMatrix, stand_in<kSetupMatrix, 1>, rt::return_kind::none);
    bench.register_port(kIdentity, item_chain_lockstep::stand_in<kIdentity, 1, 0>, rt::return_kind::none);
    bench.register_port(kConcat, item_chain_lockstep::stand_in<kConcat, 3, 0>, rt::return_kind::none);
    bench.register_port(kCopy, item_chain_lockstep::stand_in<kCopy, 2, 0>, rt::return_kind::none);
    bench.register_port(kAssert, stand_in<kAssert, 3>, rt::return_kind::none);
    bench.register_port(kMarkDirty, stand_in<kMarkDirty, 1>, rt::return_kind::none);
    bench.register_port(kUpdateHitboxes, stand_in<kUpdateHitboxes, 3, 4>, rt::return_kind::none);
    bench.register_port(kNormalize, stand_in<kNormalize, 1, 3>, rt::return_kind::none);
    bench.register_port(kOrient, stand_in<kOrient, 3, 5>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small data base registers of the PowerPC EABI; guest code addresses its
    // constants relative to them, so they must be set before the first check.
    c.regs.gpr[2] = kSda2Base;
    c.regs.gpr[13] = 0x804DB6A0;
    // The attributes are reached in two hops, item + 0xC4 to the kind data and its word 4 to
    // kAttrs, so both pointers must be in place.
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    put(c, kAttrs + 4, 1.37f);
    // A turned hand joint.
    const f32 hand[12] = {0.8f, -0.6f, 0.0f, 3.3f, 0.6f, 0.8f, 0.0f, -5.7f, 0.0f, 0.0f, 1.0f, 0.45f};
    // A row-major 3x4 matrix: every fourth value is the translation, here (3.3, -5.7, 0.45), and
    // the 0.8 and 0.6 terms keep the turned rows at unit length.
    for (u32 i = 0; i < 12; ++i) put(c, kHand + 0x44 + 4 * i, hand[i]);
    put(c, 0x803B868C, 0.3f), put(c, 0x803B8690, -1.7f), put(c, 0x803B8694, 2.9f);
    put(c, kPoint, -0.9f), put(c, kPoint + 4, 2.2f), put(c, kPoint + 8, 0.35f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Needs n of at least 1, since the tip pointer is link(n - 1). The count goes to the attributes
  // separately from n, so a case can disagree with the real list length.
  void chain(u32 n, u32 first_out, u32 count, u32 owner, u32 seed) {
    rt::Cpu& c = cpu();
    Odd odd{seed};
    rt::write32(c, kAttrs, count);
    rt::write32(c, kItem + 0xDDC, owner);
    for (u32 i = 0; i < n; ++i) {
      rt::write32(c, link(i), i + 1 < n ? link(i + 1) : 0);
      rt::write32(c, link(i) + 4, i > 0 ? link(i - 1) : 0);
      // Bit 0x80 marks a link as out, from first_out to the end of the list. The extra 0x21 keeps
      // other bits of the byte set, so a test of the whole byte would not pass for a test of the
      // top bit.
      rt::write8(c, link(i) + 0x2C, (i >= first_out ? 0x80 : 0) | 0x21);
      rt::write32(c, link(i) + 0x1D0, link_gobj(i));
      rt::write32(c, link(i) + 0x1D4, kHand);
      rt::write32(c, link_gobj(i) + 0x28, joint(i));
      // The five flag words repeat along the chain, so chains of nine links meet each of them,
      // while link 5 shares the word of link 0.
      const u32 flags[] = {0x0, 0x40, 0x00800040, 0x02000000, 0x02000040};
      rt::write32(c, joint(i) + 0x14, flags[i % 5]);
      for (u32 j = 0; j < 3; ++j) put(c, link(i) + 0x14 + 4 * j, odd.next(-3.0f, 3.0f) + 1.1f * f32(i));
      for (u32 e = 0; e < 12; ++e) put(c, joint(i) + 0x44 + 4 * e, odd.next(-1.0f, 1.0f));
    }
    // 0xDD8 holds the head of the list and 0xDD4 its tail, which is the tip.
    rt::write32(c, kItem + 0xDD8, link(0));
    rt::write32(c, kItem + 0xDD4, link(n - 1));
  }
  void check(const char* what, u32 fn, std::initializer_list<u32> args) {
    rt::write32(cpu(), kLog, 0);
    // FPSCR holds the rounding mode and sticky exception bits; clearing it keeps one check's
    // leftovers out of the next.
    cpu().regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, what, fn, args);
  }
};

TEST(ChainLinkJointsLockstep, LinksAndCapsules) {
  JointsBench b;
  // The count is unsigned here but stands for a signed number: 0xFFFFFFF9 is -7.
  struct Case {
    const char* what;
    u32 links, first_out, count;
    bool owner;
  };
  const Case cases[] = {
      {"nine out", 9, 0, 9, true},
      {"only the tip out", 9, 8, 9, true},
      {"from list position 4", 9, 4, 9, true},
      {"eleven: the count not a multiple of three", 11, 1, 11, true},
      {"a count below three", 4, 0, 2, true},
      {"a count of zero", 4, 0, 0, true},
      {"a negative count", 5, 0, 0xFFFFFFF9, true},
      {"no owner any more", 6, 2, 6, false},
  };
  // The chain is rebuilt for each seed because the routine writes into the link joints; the seeds
  // for nine links are 986 and 1963.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 seed = 1; seed <= 2; ++seed) {
      b.chain(k.links, k.first_out, k.count, k.owner ? kOwner : 0, seed * 977 + k.links);
      b.check(k.what, kPlaceLinks, {kItem, kPoint});
    }
  });
}

TEST(ChainLinkJointsLockstep, TipInTheHand) {
  JointsBench b;
  struct Case {
    const char* what;
    u32 hand_flags, tip_flags;
  };
  // 0xFC7FFFFF sets every bit except the three of 0x03800000, so changes to the tip's flags show
  // up against a nearly full word.
  const Case cases[] = {
      {"hand dirty", 0x40, 0x0},
      {"hand fresh", 0x0, 0x40},
      {"hand marked fresh", 0x00800040, 0x02000040},
      {"tip flags high", 0x40, 0xFC7FFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Only link 2 is out and it is also the tail, so joint(2) is the tip's joint. Its flags are
    // written after chain(), which would otherwise put 0x00800040 there.
    b.chain(3, 2, 3, kOwner, 5);
    rt::write32(b.cpu(), kHand + 0x14, k.hand_flags);
    rt::write32(b.cpu(), joint(2) + 0x14, k.tip_flags);
    b.check(k.what, kPlaceTip, {kItem});
  });
}

}  // namespace
}  // namespace item_chain_link_joints_lockstep_test
}  // namespace korv::game::item_chain_link_joints_lockstep_test
