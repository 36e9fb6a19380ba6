// The chain's whip step in lockstep against guest code written from its
// steps, in both floating-point modes, over several frames of chains of
// several links: the innermost out link found past links still in the hand,
// the stick history shifted and refilled (dead zone, facing and sign gains),
// the drive with the per-link scale, the damping bands and limits, the
// links near the hand that skip the collision step, the contact sound every
// fifth link, the floor bounce and slide, the spacing, and the contact
// memory (the caller's r25 when no link lies beyond the innermost out one).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_chain_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_chain_whip_step();

namespace korv::game::item_chain_whip_step_lockstep_test {
namespace item_chain_whip_step_lockstep_test {
namespace {

using item_chain_lockstep::put;

constexpr u32 kWhip = 0x802BC080;
constexpr u32 kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000, kOwner = 0x80A40000;
constexpr u32 kFighter = 0x80A50000, kLinks = 0x80A60000, kPoint = 0x80A70000;
constexpr u32 kCallersR25 = 0x5A5B8000;

u32 link(u32 k) { return kLinks + 0x200 * k; }

// A small generator of odd values, so that a dropped rounding shows.
struct Odd {
  u32 state;
  f32 next(f32 lo, f32 hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * f32(state >> 8) / f32(1u << 24);
  }
};

struct Case {
  const char* what;
  u32 links;      // in the list
  i32 count;      // the attribute block's link count
  u32 first_out;  // list position of the first link with the out flag
  f32 facing;
  f32 stick_x, stick_y;  // stick position
  f32 move_x, move_y;    // stick movement of the first frame
  u32 countdown;         // the side special's countdown
  u32 floor_every;       // every such link touches the floor (0: none)
  u32 memory;            // contact memory before the first frame
  f32 dead_zone;
};

const Case kCases[] = {
    {"all out, a flick toward the facing", 8, 8, 0, 1.0f, 0.6f, 0.2f, 0.37f, 0.29f, 3, 0, 0, 0.05f},
    {"all out, against the facing", 8, 8, 0, 1.0f, -0.6f, -0.2f, -0.41f, -0.33f, 0, 0, 0, 0.05f},
    {"facing left, a flick right", 8, 8, 0, -1.0f, 0.7f, 0.5f, 0.43f, -0.21f, 2, 0, 0, 0.05f},
    {"facing not exactly one", 8, 8, 0, 0.999f, 0.7f, 0.5f, 0.43f, 0.21f, 2, 0, 0, 0.05f},
    {"three links still in the hand", 9, 9, 3, -1.0f, 0.3f, 0.1f, -0.31f, 0.47f, 1, 0, 0, 0.05f},
    {"stick neutral: three untested links", 9, 9, 0, 1.0f, 0.01f, -0.02f, 0.2f, 0.2f, 1, 3, 0, 0.05f},
    {"stick on the dead zone is not neutral", 9, 9, 0, 1.0f, 0.05f, 0.01f, 0.05f, -0.05f, 1, 3, 0, 0.05f},
    {"stick y exactly the threshold", 9, 9, 0, 1.0f, 0.8f, 0.35f, 0.3f, 0.3f, 1, 2, 0, 0.05f},
    {"stick y below the threshold", 9, 9, 0, 1.0f, 0.8f, 0.1f, 0.3f, 0.3f, 1, 2, 0, 0.05f},
    {"twelve links on the floor, sound every fifth", 12, 12, 0, 1.0f, 0.9f, -0.4f, 0.6f, -0.5f, 4, 1, 0, 0.05f},
    {"no countdown: no sound", 12, 12, 0, 1.0f, 0.9f, -0.4f, 0.6f, -0.5f, 0, 1, 0, 0.05f},
    {"contact memory scales the drive", 8, 8, 0, 1.0f, 0.7f, 0.6f, 0.5f, 0.5f, 1, 2, 0x10000, 0.05f},
    {"no history: count one", 6, 1, 0, 1.0f, 0.7f, 0.6f, 0.5f, 0.5f, 1, 0, 0, 0.05f},
    {"no history: negative count", 6, -3, 0, 1.0f, 0.7f, 0.6f, 0.5f, 0.5f, 1, 0, 0, 0.05f},
    {"no link out: the tip is driven", 5, 5, 99, 1.0f, 0.7f, 0.6f, 0.5f, 0.5f, 1, 0, 0, 0.05f},
    {"only the tip out", 5, 5, 4, -1.0f, 0.7f, 0.6f, -0.5f, 0.5f, 1, 0, 0, 0.05f},
    {"two links", 2, 2, 0, 1.0f, 0.7f, 0.6f, 0.5f, 0.5f, 1, 1, 0, 0.05f},
};

struct WhipBench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  WhipBench() {
    bench.load(guest_code_item_chain_whip_step());
    bench.register_unit("vantor/it/kinds/itvimmelchain");
    item_chain_lockstep::register_stand_ins(bench);
    bench.register_port(item_chain_lockstep::kCollideRounded,
                        item_chain_lockstep::stand_in<item_chain_lockstep::kCollideRounded, 2, 1>, rt::return_kind::r3);
    rt::Cpu& c = bench.cpu();
    c.regs.gpr[2] = kSda2Base;
    c.regs.gpr[13] = 0x804DB6A0;
    put(c, 0x804DD0D8, 0.0f);
    put(c, 0x804DD0E0, 1.1f);
    put(c, 0x804DD0E4, 0.7f);
    put(c, 0x804DD0E8, 0.35f);
    rt::write64(c, 0x804DD0F0, 0x4330000080000000ull);
  }
  rt::Cpu& cpu() { return bench.cpu(); }

  void set_up(const Case& k) {
    rt::Cpu& c = cpu();
    Odd odd{k.links * 7919u + k.first_out};
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xDDC, kOwner);
    rt::write32(c, kOwner + 0x2C, kFighter);
    put(c, kItem + 0x2C, k.facing);
    rt::write32(c, kItem + 0xDE4, k.memory);
    rt::write32(c, kItem + 0xDEC, 1);
    for (u32 i = 0; i < 45; ++i) put(c, kItem + 0xDF0 + 4 * i, odd.next(-0.3f, 0.3f));
    rt::write32(c, kAttrs, u32(k.count));
    const f32 attrs[] = {1.37f, 0.0f,  0.0f,  0.173f, 0.29f, 0.061f, 0.77f, 0.53f, 2.9f, 0.0137f, 3.3f,  1.41f,
                         0.93f, 1.13f, 0.71f, 0.87f,  0.61f, 0.0f,   0.0f,  0.0f,  0.0f, 0.0f,    0.47f, 0.7f};
    for (u32 i = 0; i < std::size(attrs); ++i) put(c, kAttrs + 4 + 4 * i, attrs[i]);
    put(c, kAttrs + 0x48, k.dead_zone);
    put(c, kFighter + 0x620, k.stick_x);
    put(c, kFighter + 0x624, k.stick_y);
    put(c, kFighter + 0x2298, k.move_x);
    put(c, kFighter + 0x229C, k.move_y);
    rt::write32(c, kFighter + 0x235C, k.countdown);
    put(c, kPoint, 1.25f), put(c, kPoint + 4, 7.5f), put(c, kPoint + 8, 0.1f);
    for (u32 i = 0; i < k.links; ++i) {
      rt::write32(c, link(i), i + 1 < k.links ? link(i + 1) : 0);
      rt::write32(c, link(i) + 4, i > 0 ? link(i - 1) : 0);
      rt::write8(c, link(i) + 0x2C, i >= k.first_out ? 0x80 : 0x20);
      for (u32 j = 0; j < 3; ++j) put(c, link(i) + 8 + 4 * j, odd.next(-2.0f, 2.0f));
      put(c, link(i) + 0x14, 1.25f + 1.3f * f32(i) + odd.next(-0.2f, 0.2f));
      put(c, link(i) + 0x18, 7.5f + odd.next(-1.5f, 1.5f));
      put(c, link(i) + 0x1C, odd.next(-0.1f, 0.1f));
      const bool floor = k.floor_every != 0 && i % k.floor_every == 0;
      rt::write32(c, link(i) + 0x164, floor ? (i % 2 ? 0x10000u : 0x8004u) : (i % 3 == 1 ? 0x3u : 0u));
    }
  }
};

TEST(ChainWhipStepLockstep, FramesOfChains) {
  WhipBench b;
  rt::Cpu& c = b.cpu();
  both_fp_modes::for_cases_in_both_fp_modes(kCases, [&](const Case& k) {
    b.set_up(k);
    Odd odd{k.countdown * 31u + 5u};
    for (u32 frame = 0; frame < 5; ++frame) {
      rt::write32(c, item_chain_lockstep::kLog, 0);
      c.regs.gpr[25] = kCallersR25;
      c.regs.fpscr = 0;
      testing::expect_clean_check(b.bench, b.counts, k.what, kWhip, {link(0), kPoint, kItem});
      // The stick moves on between frames; the countdown runs out on the last.
      put(c, kFighter + 0x2298, odd.next(-0.6f, 0.6f));
      put(c, kFighter + 0x229C, odd.next(-0.6f, 0.6f));
      if (frame == 3) rt::write32(c, kFighter + 0x235C, 0);
    }
  });
}

// Bounce against slide at the edge: a floor contact with |v.y| exactly the
// threshold slides, and velocities exactly on the damping and limit bands.
TEST(ChainWhipStepLockstep, EdgesOfTheBands) {
  WhipBench b;
  rt::Cpu& c = b.cpu();
  struct Edge {
    const char* what;
    f32 vx, vy;
  };
  const Edge edges[] = {
      {"y speed at the bounce threshold", 0.5f, 0.7f}, {"y speed just above it", 0.5f, 0.70001f},
      {"x speed at the damping step", 0.173f, 0.0f},   {"x speed at the limit", 2.9f, -3.3f},
      {"x speed far beyond the limit", -40.0f, 40.0f}, {"negative zero", -0.0f, -0.0f},
  };
  const Case base = kCases[9];
  both_fp_modes::for_cases_in_both_fp_modes(edges, [&](const Edge& e) {
    b.set_up(base);
    put(c, kFighter + 0x2298, 0.0f);
    put(c, kFighter + 0x229C, 0.0f);
    for (u32 i = 0; i < base.links; ++i) put(c, link(i) + 8, e.vx), put(c, link(i) + 0xC, e.vy);
    for (u32 i = 0; i < 45; ++i) put(c, kItem + 0xDF0 + 4 * i, 0.0f);
    rt::write32(c, item_chain_lockstep::kLog, 0);
    c.regs.gpr[25] = kCallersR25;
    c.regs.fpscr = 0;
    testing::expect_clean_check(b.bench, b.counts, e.what, kWhip, {link(0), kPoint, kItem});
  });
}

}  // namespace
}  // namespace item_chain_whip_step_lockstep_test
}  // namespace korv::game::item_chain_whip_step_lockstep_test
