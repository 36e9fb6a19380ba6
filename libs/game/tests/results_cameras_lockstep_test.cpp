// The results screen's panel and winner cameras in lockstep with guest code
// written from their steps, in both floating-point modes: the heights
// scaled by the player number, the offsets by pose column (poses above 2
// in column 3), kind and placing, the depth's two factors on either side of
// the limit and for a NaN distance, the winner camera's fused heights from
// both height queries, its shift by winner count and ordinal, its depth by
// count, and the kind and pose corrections of a single winner; and the r3
// the cameras leave behind.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_results_cameras_lockstep();

namespace korv::game::results_cameras_lockstep {
namespace {

constexpr u32 kWinner = 0x8017A078, kPanel = 0x8017A318;
constexpr u32 kPool = 0x804DF8E0, kView = 0x8046E3AC, kResults = 0x8046E3D4, kPositions = 0x803B7B68,
              kScale = 0x803D6A18, kPlace = 0x803D7058 + 0x80, kScissor = 0x804DA3F0;
constexpr u32 kAnswers = 0x80B70000, kCounter = 0x80B70100;

f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
u32 next(rt::Cpu& c, u32 which) {
  const u32 n = rt::read32(c, kCounter + 4 * which);
  rt::write32(c, kCounter + 4 * which, n + 1);
  return n;
}

void extra_winners(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void ordinal(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void new_gobj(rt::Cpu& c) { c.regs.gpr[3] = 0x80B40000 + 0x100 * next(c, 0); }
void new_camera(rt::Cpu& c) { c.regs.gpr[3] = 0x80B50000 + 0x100 * next(c, 1); }
// Each height query answers the next height of the test's list.
void height(rt::Cpu& c) {
  const f32 h = get(c, kAnswers + 8 + 4 * next(c, 2));
  c.regs.fpr[1] = {f64(h), f64(h)};
}
// The link keeps its callback and priority in the GObj (outside the stack).
void link(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3] + 0x40, c.regs.gpr[4]);
  rt::write32(c, c.regs.gpr[3] + 0x44, c.regs.gpr[5]);
  c.regs.gpr[3] = c.regs.gpr[4] ^ 0x1111;
}
void winner_camera(rt::Cpu& c) { c.regs.gpr[3] = 0xA078A078; }
void nothing(rt::Cpu&) {}
// The setters copy what they are handed into the camera object (outside the
// stack), so that lockstep compares the eye, interest and scissor.
template <u32 At, u32 Words>
void copy_into_camera(rt::Cpu& c) {
  for (u32 w = 0; w < Words; ++w) rt::write32(c, c.regs.gpr[3] + At + 4 * w, rt::read32(c, c.regs.gpr[4] + 4 * w));
}

struct Bench {
  testing::LockstepBench b;
  std::map<u32, u64> checked;
  explicit Bench(u32 under) {
    b.load(guest_code_results_cameras_lockstep());
    b.register_unit("vantor/gm/gm_1798");
    using rt::return_kind::f1;
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(0x801795D4, extra_winners, r3);
    b.register_port(0x801796F0, ordinal, r3);
    b.register_port(0x803901F0, new_gobj, r3);
    b.register_port(0x8036A590, new_camera, r3);
    b.register_port(0x800360D8, height, f1);
    b.register_port(0x8039075C, link, r3);
    b.register_port(0x80390A70, nothing, none);
    b.register_port(0x803687F0, copy_into_camera<0x10, 3>, none);
    b.register_port(0x80368718, copy_into_camera<0x20, 3>, none);
    b.register_port(0x80369FF4, copy_into_camera<0x30, 2>, none);
    if (under != kWinner) b.register_port(kWinner, winner_camera, r3);
    rt::Cpu& c = b.cpu();
    for (u32 n = 0; n < 4; ++n) put(c, kPool + 4 * n, f32(n + 1));
    rt::write64(c, kPool + 16, 0x4330000080000000ull);
    // Positions: winner eye +0x24, interest +0x30, callbacks +0x3C; panel
    // eye +0x4C, interest +0x58, callbacks +0x64.
    const f32 points[] = {1.25f, 21.3f, 305.5f, -0.75f, 18.9f, 0.33f};
    for (u32 w = 0; w < 6; ++w) put(c, kPositions + 0x24 + 4 * w, points[w]);
    for (u32 w = 0; w < 6; ++w) put(c, kPositions + 0x4C + 4 * w, points[5 - w] * 1.5f + 2.0f);
    for (u32 i = 0; i < 4; ++i) {
      rt::write32(c, kPositions + 0x3C + 4 * i, 0x80179DCC + 0x68 * i);
      rt::write32(c, kPositions + 0x64 + 4 * i, 0x80179F04 - 0x68 * i);
    }
    rt::write32(c, kScissor, 0x00100200);
    rt::write32(c, kScissor + 4, 0x00300400);
    // Per kind: X, Y, Z by pose column; PX, PY by placing.
    for (u32 kind = 0; kind < 12; ++kind)
      for (u32 k = 0; k < 4; ++k) {
        put(c, kScale + 48 * kind + 4 * k, 0.7f * f32(kind) - 1.3f * f32(k) + 0.011f);
        put(c, kScale + 48 * kind + 0x10 + 4 * k, -2.1f * f32(kind) + 3.7f * f32(k) + 0.37f);
        put(c, kScale + 48 * kind + 0x20 + 4 * k, 40.0f * f32(k) + 1.9f * f32(kind));
        put(c, kPlace + 48 * kind + 4 * k, 0.123f * f32(kind * 4 + k) - 1.0f);
        put(c, kPlace + 48 * kind + 0x10 + 4 * k, 5.5f - 0.9f * f32(k) + 0.01f * f32(kind));
      }
    // K1 .. K9, K10, K11.
    const u32 kk[] = {0x804DA3B8, 0x804DA3BC, 0x804DA3C0, 0x804DA3C4, 0x804DA3DC, 0x804DA3E0,
                      0x804DA3E4, 0x804DA3E8, 0x804DA3EC, 0x804DA3F8, 0x804DA3FC};
    const f32 kv[] = {50.0f, 120.0f, 0.85f, 2.5f, 0.97f, 410.0f, 35.5f, -18.25f, 12.125f, -7.5f, 1.6f};
    for (u32 n = 0; n < 11; ++n) put(c, kk[n], kv[n]);
    for (u32 i = 0; i < 16; ++i) rt::write16(c, kView + 0x22D4 + 2 * i, u16(i16(17 * i - 100)));
  }
  rt::Cpu& cpu() { return b.cpu(); }
  void player(u32 i, u8 pose, u32 kind, u8 placing, u8 team) {
    rt::write8(cpu(), kView + 0x0E + i, pose);
    rt::write32(cpu(), kView + 0x14 + 4 * i, kind);
    rt::write8(cpu(), kResults + 0x58 + 168 * i + 0x05, placing);
    rt::write8(cpu(), kResults + 0x58 + 168 * i + 0x07, team);
  }
};

struct PanelCase {
  const char* what;
  u32 i;
  u8 pose;
  u32 kind;
  u8 placing, team_mode, team, team_place;
  f32 k2;
};

TEST(ResultsCamerasLockstep, PanelCamera) {
  const PanelCase cases[] = {
      {"a winner in pose 0, near", 0, 0, 3, 0, 0, 0, 0, 120.0f},
      {"a loser in pose 4 uses column 3", 1, 4, 7, 2, 0, 0, 0, 120.0f},
      {"pose 2, third place, far", 2, 2, 11, 3, 0, 0, 0, 400.0f},
      {"pose 3, distance at the limit", 3, 3, 0, 1, 0, 0, 0, 50.0f + 120.0f + 0.0f},
      {"team placing", 3, 1, 5, 3, 1, 2, 1, 300.0f},
      {"team placing 0: the winner's camera too", 1, 1, 9, 2, 1, 3, 0, 60.0f},
      {"a NaN distance", 0, 1, 2, 1, 0, 0, 0, std::numeric_limits<f32>::quiet_NaN()},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const PanelCase& k) {
    Bench bench(kPanel);
    rt::Cpu& c = bench.cpu();
    rt::write8(c, kResults + 0x06, k.team_mode);
    rt::write8(c, kResults + 0x24 + 12 * k.team, k.team_place);
    bench.player(k.i, k.pose, k.kind, k.placing, k.team);
    put(c, 0x804DA3BC, k.k2);
    const u32 r3 = testing::expect_clean_check(bench.b, bench.checked, k.what, kPanel, {k.i});
    const bool winner = (k.team_mode ? k.team_place : k.placing) == 0;
    EXPECT_EQ(r3, winner ? 0xA078A078 : (0x80179F04 - 0x68 * k.i) ^ 0x1111);
  });
}

struct WinnerCase {
  const char* what;
  u32 i, extra, ordinal;
  u32 kind;
  u8 pose;
  std::array<f32, 2> heights;
};

TEST(ResultsCamerasLockstep, WinnerCamera) {
  const WinnerCase cases[] = {
      {"a single winner", 0, 0, 0, 3, 0, {100.0f, 100.0f}},
      {"kind 5 in pose 1", 1, 0, 0, 5, 1, {200.5f, 199.25f}},
      {"kind 9 in pose 1", 2, 0, 0, 9, 1, {300.0f, 310.0f}},
      {"kind 0 in pose 2", 3, 0, 0, 0, 2, {400.0f, 0.0f}},
      {"kind 5 in pose 2: no correction", 0, 0, 0, 5, 2, {100.0f, 100.0f}},
      {"two winners, the second", 2, 1, 1, 5, 1, {300.0f, 300.0f}},
      {"four winners, the last", 3, 3, 3, 0, 2, {-400.0f, 1.0e30f}},
      {"three winners, the first", 1, 2, 0, 9, 1, {200.0f, 200.0f}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const WinnerCase& k) {
    Bench bench(kWinner);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kAnswers, k.extra);
    rt::write32(c, kAnswers + 4, k.ordinal);
    put(c, kAnswers + 8, k.heights[0]);
    put(c, kAnswers + 12, k.heights[1]);
    bench.player(k.i, k.pose, k.kind, 0, 0);
    const u32 r3 = testing::expect_clean_check(bench.b, bench.checked, k.what, kWinner, {k.i});
    EXPECT_EQ(r3, (0x80179DCC + 0x68 * k.i) ^ 0x1111);
  });
}

}  // namespace
}  // namespace korv::game::results_cameras_lockstep
