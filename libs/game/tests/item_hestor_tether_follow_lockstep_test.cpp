// The tether's two chain follow steps in lockstep against guest code
// written from their steps, in both floating-point modes: a first segment
// put at a distance from the anchor (a distance that is not a single, so
// the one that rounds it shows), followers that fall, move, collide (or
// only shift their collision history) and are pulled back when beyond the
// spacing; chains of one and of several segments, a first segment at the
// anchor, followers within the spacing and one whose position is not a
// number.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/records/tether_segment.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_hestor_tether_follow();

namespace korv::game::item_hestor_tether_follow_lockstep_test {
namespace item_hestor_tether_follow_lockstep_test {
namespace {

namespace seg = tether_segment;
using rt::return_kind::r3;

constexpr u32 kFollow = 0x802A44CC, kFollowNoColl = 0x802A4758, kCollideChain = 0x802A40D0;
// The direction steps the guest code keeps once, inside the first function's
// slack.
constexpr u32 kDirSteps = 0x802A44CC + 0x1A0, kDirStepsEnd = 0x802A44CC + 0x280;
constexpr u32 kConstants = 0x80C50000;

constexpr u32 kSegs = 0x80C00000, kAnchor = 0x80C10000, kAttrs = 0x80C20000, kLog = 0x80C30000;
constexpr u32 kJunk = 0x5A5A5A5A;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 seg_at(u32 i) { return kSegs + 0x200 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The collision step: logged with its f1, it nudges the segment's y by one
// bit (so a caller reading a stale y shows) and spoils the volatile
// registers.
void collide(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, kCollideChain, 1, 1);
  const u32 s = c.regs.gpr[3];
  rt::write32(c, s + seg::position + 4, rt::read32(c, s + seg::position + 4) ^ 1);
  c.regs.gpr[0] = kJunk;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = kJunk + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
  c.regs.gpr[3] = 0x801;
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_hestor_tether_follow());
    bench.register_unit("vantor/it/kinds/ithestortethrin");
    bench.register_port(kCollideChain, collide, r3);
    bench.add_inline_code(kDirSteps, kDirStepsEnd);
    const f64 k[] = {0.5, 3.0, 0.0, 1.0};
    for (u32 i = 0; i < 4; ++i) rt::write64(cpu(), kConstants + 8 * i, std::bit_cast<u64>(k[i]));
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void vec(u32 a, const f32 (&v)[3]) {
    for (u32 i = 0; i < 3; ++i) put(a + 4 * i, v[i]);
  }
  u32 check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct Follower {
  f32 pos[3], vel[3];
};

TEST(HestorTetherFollowLockstep, FirstHeldFollowersPulledBack) {
  Bench b;
  struct Case {
    const char* what;
    f32 anchor[3], first[3];
    f64 distance;
    u32 followers;
    Follower f[3];
  };
  const Case cases[] = {
      {"one segment", {1.1f, -2.2f, 0.3f}, {5.7f, 1.9f, -2.4f}, 1.0 / 3.0, 0, {}},
      {"first at the anchor",
       {1.1f, -2.2f, 0.3f},
       {1.1f, -2.2f, 0.3f},
       2.75,
       1,
       {{{1.0f, -3.0f, 0.5f}, {0.1f, 0.2f, 0.3f}}}},
      {"a hanging chain",
       {0.0f, 10.0f, 0.0f},
       {0.7f, 8.9f, 0.1f},
       1.7000000000000002,
       3,
       {{{1.9f, 7.3f, -0.3f}, {0.45f, -0.6f, 0.05f}},    // beyond the spacing
        {{2.6f, 6.9f, -0.1f}, {-0.01f, 0.02f, 0.0f}},    // within it
        {{9.0f, -4.0f, 3.3f}, {1.25f, -2.5f, 0.75f}}}},  // far beyond
      {"a follower that is not a number",
       {0.0f, 10.0f, 0.0f},
       {4.3f, 3.3f, 2.3f},
       -1.25,
       2,
       {{{kNaN, 7.3f, -0.3f}, {0.45f, -0.6f, 0.05f}}, {{2.6f, 6.9f, -0.1f}, {-0.01f, 0.02f, 0.0f}}}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 addr : {kFollow, kFollowNoColl}) {
      SCOPED_TRACE(addr == kFollow ? "with collision" : "without collision");
      rt::write32(b.cpu(), kLog, 0);
      b.put(kAttrs + 0x30, 1.7f);
      b.put(kAttrs + 0x3C, 0.35f);
      b.vec(kAnchor, k.anchor);
      b.vec(seg_at(0) + seg::position, k.first);
      b.vec(seg_at(0) + seg::velocity, {9.5f, -9.5f, 9.5f});
      for (u32 i = 0; i <= k.followers; ++i) {
        const u32 s = seg_at(i);
        rt::write32(b.cpu(), s + seg::to_tip, i < k.followers ? seg_at(i + 1) : 0);
        b.vec(s + seg::coll_position, {-1.5f - f32(i), 2.5f, 0.125f});
        b.vec(s + seg::coll_prev_position, {7.0f, 8.0f, 9.0f});
        if (i == 0) continue;
        b.vec(s + seg::position, k.f[i - 1].pos);
        b.vec(s + seg::velocity, k.f[i - 1].vel);
      }
      b.cpu().regs.fpr[1] = {k.distance, k.distance};
      b.check("follow", addr, {seg_at(0), kAnchor, kAttrs});
      EXPECT_EQ(rt::read32(b.cpu(), kLog), addr == kFollow ? k.followers : 0u);
    }
  });
}

// Many chains of values from a fixed sequence: a rounding dropped or a
// multiply-add split or swapped shows in some of them.
TEST(HestorTetherFollowLockstep, ChainsOfManyValues) {
  Bench b;
  u32 state = 0x2468ACE1;
  auto next = [&] {
    state = state * 1664525 + 1013904223;
    return f32(i32(state >> 8) - 0x800000) / 262144.0f;  // about -32 .. 32
  };
  struct Case {
    const char* what;
  };
  const Case cases[] = {{"sequence"}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case&) {
    for (u32 n = 0; n < 40; ++n) {
      SCOPED_TRACE(n);
      for (const u32 addr : {kFollow, kFollowNoColl}) {
        rt::write32(b.cpu(), kLog, 0);
        b.put(kAttrs + 0x30, 0.5f + std::abs(next()) / 4.0f);
        b.put(kAttrs + 0x3C, next() / 16.0f);
        b.vec(kAnchor, {next(), next(), next()});
        for (u32 i = 0; i < 4; ++i) {
          const u32 s = seg_at(i);
          rt::write32(b.cpu(), s + seg::to_tip, i < 3 ? seg_at(i + 1) : 0);
          b.vec(s + seg::position, {next(), next(), next()});
          b.vec(s + seg::velocity, {next() / 8.0f, next() / 8.0f, next() / 8.0f});
          b.vec(s + seg::coll_position, {next(), next(), next()});
        }
        const f64 distance = f64(next()) / 3.0;
        b.cpu().regs.fpr[1] = {distance, distance};
        b.check("follow", addr, {seg_at(0), kAnchor, kAttrs});
      }
    }
  });
}

}  // namespace
}  // namespace item_hestor_tether_follow_lockstep_test
}  // namespace korv::game::item_hestor_tether_follow_lockstep_test
