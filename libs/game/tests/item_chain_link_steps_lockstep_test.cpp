// The chain's link steps in lockstep against guest code written from their
// steps, in both floating-point modes: the collision step with its contact
// flag, one-bit sound field, floor hold and wall climb; the pay-out of the
// thrown and the falling chain over chains of several links (several links
// paid out in one call, the wall result, every link out); the two hanging
// steps with a distance that is not a single; and the reel-in step taking
// in one or several links, placing the link short of or past the hand point.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_chain_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_chain_link_steps();

namespace korv::game::item_chain_link_steps_lockstep_test {
namespace item_chain_link_steps_lockstep_test {
namespace {

using item_chain_lockstep::kLog;
using item_chain_lockstep::put;

constexpr u32 kCollide = 0x802BB938, kHang = 0x802BBB0C, kHangToo = 0x802BBC38, kPayOut = 0x802BBD64;
constexpr u32 kPayOutFalling = 0x802BBED0, kReelIn = 0x802BC94C;
constexpr u32 kCollStep = 0x80048844, kSound = 0x800237A8, kStartPositions = 0x802A43B8, kAdvancePositions = 0x802A43EC;
constexpr u32 kAttrs = 0x80A30000, kLinks = 0x80A60000, kPoint = 0x80A70000;
// The offset lies inside the 0x200 bytes of a link record, beyond the other fields chain() fills,
// so each link can answer differently without a separate table.
constexpr u32 kContactAnswer = 0x1E0;  // per link: what its collision answers

u32 link(u32 k) { return kLinks + 0x200 * k; }

template <u32 Target, u32 Ints>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, 0);
  const u32 k = c.regs.gpr[3];
  switch (Target) {
    // The callee receives the address of a block 0x30 into the link, so that offset is taken off
    // again before the answer is read: for link 1, r3 is 0x80A60230 and the answer comes from
    // 0x80A603E0.
    case kCollStep: c.regs.gpr[3] = rt::read32(c, k - 0x30 + kContactAnswer); break;
    // Starting copies the position at 0x14 into both 0x34 and 0x4C, so no movement is left between
    // the three vectors.
    case kStartPositions:
      for (u32 i = 0; i < 12; i += 4) {
        rt::write32(c, k + 0x34 + i, rt::read32(c, k + 0x14 + i));
        rt::write32(c, k + 0x4C + i, rt::read32(c, k + 0x14 + i));
      }
      break;
    case kAdvancePositions:
      // The old value at 0x34 has to move to 0x4C before the position overwrites it; the other way
      // round both would end up equal to the position and the earlier one would be lost.
      for (u32 i = 0; i < 12; i += 4) {
        rt::write32(c, k + 0x4C + i, rt::read32(c, k + 0x34 + i));
        rt::write32(c, k + 0x34 + i, rt::read32(c, k + 0x14 + i));
      }
      break;
    default: break;
  }
}

// The wrapping 32-bit state makes a chain depend on its seed alone. The upper 24 bits convert to a
// single without rounding and are scaled by 2^24 into a fraction below 1, which picks a point
// between lo and hi.
struct Odd {
  u32 state;
  f32 next(f32 lo, f32 hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * f32(state >> 8) / f32(1u << 24);
  }
};

struct StepsBench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  StepsBench() {
    bench.load(guest_code_item_chain_link_steps());
    bench.register_unit("vantor/it/kinds/itvimmelchain");
    item_chain_lockstep::register_stand_ins(bench);
    bench.register_port(kCollStep, logged<kCollStep, 1>, rt::return_kind::r3);
    bench.register_port(kSound, logged<kSound, 3>, rt::return_kind::none);
    bench.register_port(kStartPositions, logged<kStartPositions, 1>, rt::return_kind::none);
    bench.register_port(kAdvancePositions, logged<kAdvancePositions, 1>, rt::return_kind::none);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2Base;
    c.regs.gpr[13] = 0x804DB6A0;
    put(c, 0x804DD0D8, 0.0f);
    put(c, 0x804DD0E0, 1.0f);
    put(c, kAttrs + 0x04, 1.37f);
    put(c, kAttrs + 0x18, 0.061f);
    put(c, kAttrs + 0x34, 0.93f);
    put(c, kPoint, 0.3f), put(c, kPoint + 4, 5.1f), put(c, kPoint + 8, -0.2f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }

  // A chain of n links laid out from the hand point along x, spaced by
  // `spacing`, the links from `first_out` on out.
  void chain(u32 n, u32 first_out, f32 spacing, u32 seed) {
    rt::Cpu& c = cpu();
    Odd odd{seed};
    for (u32 i = 0; i < n; ++i) {
      const u32 l = link(i);
      rt::write32(c, l, i + 1 < n ? link(i + 1) : 0);
      rt::write32(c, l + 4, i > 0 ? link(i - 1) : 0);
      // Bit 0x80 is out, 0x40 the contact flag and 0x20 the sound flag, spread by different
      // periods so neighbours differ: with every link out, link 3 gets 0xC0, link 5 gets 0xA0 and
      // link 2 just 0x80.
      rt::write8(c, l + 0x2C, (i >= first_out ? 0x80 : 0) | (i % 3 == 0 ? 0x40 : 0) | (i % 4 == 1 ? 0x20 : 0));
      for (u32 j = 0; j < 3; ++j) put(c, l + 8 + 4 * j, odd.next(-0.9f, 0.9f));
      // The links run away from the hand's x of 0.3, jittered by up to 0.3 either way: at spacing
      // 1.9 link 0 lies around 2.2 and link 6 around 13.6. At the small spacing of 0.2 the jitter
      // can put neighbours out of order.
      put(c, l + 0x14, 0.3f + spacing * f32(i + 1) + odd.next(-0.3f, 0.3f));
      put(c, l + 0x18, 5.1f + odd.next(-1.1f, 1.1f));
      put(c, l + 0x1C, odd.next(-0.3f, 0.3f));
      // Flipping bit 8 of the single moves each stored component by about one part in 32768. The
      // value stays finite but differs from the position, so a missing copy is visible.
      for (u32 j = 0; j < 12; j += 4) rt::write32(c, l + 0x34 + j, rt::read32(c, l + 0x14 + j) ^ 0x100);
      // Odd links carry the wall word 0x0803; even ones carry 0x00010000, or 0 when the index
      // divides by three. The answer below follows another pattern, so link 2 has a contact word
      // yet answers no contact.
      rt::write32(c, l + 0x164, (i % 2) ? 0x00000803u : (i % 3 ? 0x00010000u : 0u));
      rt::write32(c, l + kContactAnswer, i % 3 == 2 ? 0u : 1u);
    }
  }
  void check(const char* what, u32 fn, std::initializer_list<u32> args, f64 f1 = 0.0) {
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    // Both halves of the paired register get the full double, so an argument that is not a single
    // reaches the routine unrounded.
    c.regs.fpr[1] = {f1, f1};
    c.regs.fpscr = 0;
    testing::expect_clean_check(bench, counts, what, fn, args);
  }
};

TEST(ChainLinkStepsLockstep, CollisionStep) {
  StepsBench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u8 flags;
    u32 contact, word;
    bool previous_out, last;
  };
  // The word 0xFFFE0000 has nothing in common with the mask 0x18FFF, so it must act like an empty
  // one although its high bits are set. Its flag byte 0x9F also fills the low five bits, which the
  // other cases leave clear.
  const Case cases[] = {
      {"new touch", 0x80, 1, 0x8000, true, false},
      {"touch already flagged", 0xC0, 1, 0x8000, true, false},
      {"sound already played", 0xA0, 1, 0x10000, true, false},
      {"touch ends: both bits clear", 0xE0, 0, 0x0, true, false},
      {"no touch, sound bit alone", 0xA0, 0, 0x0, false, false},
      {"wall: the link climbs", 0x80, 1, 0x0803, true, false},
      {"wall with the previous link in the hand", 0x80, 1, 0x0803, false, false},
      {"wall on the last link", 0x80, 1, 0x0803, true, true},
      {"floor and wall: floor only", 0x80, 1, 0x18FFF, true, false},
      {"high bits masked off", 0x9F, 1, 0xFFFE0000, true, false},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 sound : {0u, 1u}) {
      for (const f64 climb : {0.1, -2.75, 1.37}) {
        // Starting the out links at 0 or 1 decides whether link 0, the one before link 1, is out.
        // The fields of the tested link follow afterwards, since chain() writes the same ones.
        b.chain(3, k.previous_out ? 0 : 1, 1.2f, 17);
        const u32 l = k.last ? link(2) : link(1);
        rt::write8(c, l + 0x2C, k.flags);
        rt::write32(c, l + kContactAnswer, k.contact);
        rt::write32(c, l + 0x164, k.word);
        b.check(k.what, kCollide, {l, sound}, climb);
      }
    }
  });
}

TEST(ChainLinkStepsLockstep, PayOut) {
  StepsBench b;
  struct Case {
    const char* what;
    u32 links, first_out;
    f32 spacing;
  };
  // The hand point lies before link 0; the last link is the farthest out.
  const Case cases[] = {
      {"only the tip out, far from the hand", 7, 6, 1.9f},
      {"tip out, links close together", 7, 6, 0.6f},
      {"half out", 7, 3, 1.5f},
      {"every link out", 5, 0, 1.4f},
      {"two links", 2, 1, 2.2f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kPayOut, kPayOutFalling}) {
      for (u32 seed = 1; seed <= 3; ++seed) {
        // Both routines start from identical chains, because the seed depends on the case and not
        // on the routine; for seven links the seeds are 108, 209 and 310.
        b.chain(k.links, k.first_out, k.spacing, seed * 101 + k.links);
        for (u32 frame = 0; frame < 3; ++frame) b.check(k.what, fn, {link(k.links - 1), kPoint, kAttrs});
      }
    }
  });
}

TEST(ChainLinkStepsLockstep, HangFromAPoint) {
  StepsBench b;
  struct Case {
    const char* what;
    f64 distance;
  };
  const Case cases[] = {
      {"a single distance", 1.37},
      {"a distance that is not a single", 0.7000000000000001},
      {"a distance with low bits", 1.2345678901234567},
      {"negative: past the point", -0.43},
      {"zero", 0.0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kHang, kHangToo}) {
      // The first call starts at the head of a chain that is fully out; the second starts at link
      // 3, which has links on both sides.
      b.chain(6, 0, 1.6f, 7);
      b.check(k.what, fn, {link(0), kPoint, kAttrs}, k.distance);
      b.chain(6, 2, 1.1f, 9);
      b.check(k.what, fn, {link(3), kPoint, kAttrs}, k.distance);
    }
  });
}

TEST(ChainLinkStepsLockstep, ReelIn) {
  StepsBench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 links, first_out;
    f32 spacing;
    f64 step;
  };
  // A first_out of 9 in a chain of five leaves every out bit clear, and a step of 40 is far longer
  // than three links at spacing 0.5, so the walk meets the end of the list.
  const Case cases[] = {
      {"one short step", 6, 0, 1.3f, 0.45},
      {"a step of several links", 6, 0, 0.9f, 3.1},
      {"the first links already in", 6, 3, 1.3f, 0.8},
      {"no link out but the tip's bit is not read", 5, 9, 1.3f, 0.8},
      {"the last link reached", 3, 0, 0.5f, 40.0},
      {"beyond the hand point", 4, 3, 0.2f, 0.9},
      {"a step that is not a single", 6, 0, 1.3f, 0.7000000000000001},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Cases with equal link counts and first_out share a seed. The first and last cases therefore
    // use identical chains and differ in the step alone.
    b.chain(k.links, k.first_out, k.spacing, k.links * 13 + k.first_out);
    for (u32 frame = 0; frame < 3; ++frame) b.check(k.what, kReelIn, {link(0), kPoint, kAttrs}, k.step);
    // A lone first link: nothing walked.
    b.chain(1, 0, k.spacing, 3);
    rt::write32(c, link(0), 0);
    b.check(k.what, kReelIn, {link(0), kPoint, kAttrs}, k.step);
  });
}

}  // namespace
}  // namespace item_chain_link_steps_lockstep_test
}  // namespace korv::game::item_chain_link_steps_lockstep_test
