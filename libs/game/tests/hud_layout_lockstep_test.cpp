// The damage panels' layout for n players in lockstep with guest code written
// from its steps, in both floating-point modes: every player count with its
// joints and entries (the squeezed rows of five and six players with their
// x values rounded to single at 0.65), the counts that change nothing, and
// joint positions that make the single multiply show (NaN, infinities,
// subnormals, values whose product rounds), and the layout tree read again
// for each joint.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_hud_layout_lockstep();

namespace korv::game::hud_layout_lockstep {
namespace {

constexpr u32 kLayout = 0x802F343C;
constexpr u32 kFindJoints = 0x80011E24, kWorldPosition = 0x8000B1CC;
constexpr u32 kRoot = 0x804A0FD8, kTree = 0x80C10000;
constexpr u32 kJoints = 0x80C00000;    // joint j at kJoints + 0x40 j
constexpr u32 kPoints = 0x80B90000;    // its world position at kPoints + 12 j
constexpr u32 kTreeStep = 0x80B90100;  // what each position read adds to the root's tree word

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

// The joint of the index asked for, off by 4 when the list is not ended by -1,
// so that a wrong index or end shows in the joint handed on.
void find_joints(rt::Cpu& c) {
  testing::logged_stand_in<1, 1, false>(c);
  const bool ended = c.regs.gpr[6] == 0xFFFFFFFF;
  rt::write32(c, c.regs.gpr[4], kJoints + 0x40 * (c.regs.gpr[5] & 15) + (ended ? 0 : 4));
  c.regs.gpr[3] = 1;
}

// The position the test gave the joint handed in; it may move the tree
// word too, so that a tree not read again for each joint shows.
void world_position(rt::Cpu& c) {
  const u32 j = ((c.regs.gpr[3] - kJoints) / 0x40) & 15;
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, kPoints + 12 * j + 4 * k));
  rt::write32(c, kRoot + 0x08, rt::read32(c, kRoot + 0x08) + rt::read32(c, kTreeStep));
}

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN(), kInf = std::numeric_limits<f32>::infinity();

using Xs = std::array<f32, 14>;  // x of joints 0..13

struct LayoutCase {
  const char* what;
  u32 n;
  Xs x;
  u32 tree_step = 0;
};

TEST(HudLayoutLockstep, PanelPositionsForEachPlayerCount) {
  const Xs plain = {0.0f,    0.0f,   -212.34f, -127.9f, -43.21f, 43.21f, 127.9f,
                    212.34f, 80.25f, 0.0f,     -80.25f, -55.5f,  55.5f,  1.0f};
  const Xs awkward = {0.0f, 0.0f, kNaN, -kInf, 1e-45f, -1.1754942e-38f, 3.4028235e38f, -0.0f, 0.0f,
                      0.0f, 0.0f, 0.0f, 0.0f,  0.0f};
  const Xs rounding = {0.0f,        0.0f, 1.0000001f, 0.33333334f, -7.7777777f, 16777215.0f, 1.4142135f,
                       -2.7182817f, 0.0f, 0.0f,       0.0f,        0.0f,        0.0f,        0.0f};
  const LayoutCase cases[] = {
      {"no players: nothing", 0, plain},
      {"seven players: nothing", 7, plain},
      {"n of -1: nothing", 0xFFFFFFFF, plain},
      {"n of 0x80000001: nothing", 0x80000001, plain},
      {"one player: the middle joint", 1, plain},
      {"two players", 2, plain},
      {"three players", 3, plain},
      {"four players", 4, plain},
      {"five players: squeezed", 5, plain},
      {"six players: squeezed", 6, plain},
      {"five players with NaN, infinite, subnormal and huge x", 5, awkward},
      {"six players with NaN, infinite, subnormal and huge x", 6, awkward},
      {"six players with x whose product rounds", 6, rounding},
      {"four players, the tree moved after each joint", 4, plain, 0x20},
      {"five players, the tree moved after each joint", 5, plain, 0x20},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const LayoutCase& k) {
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    bench.load(guest_code_hud_layout_lockstep());
    bench.register_unit("vantor/if/ifall");
    bench.register_port(kFindJoints, find_joints, rt::return_kind::r3);
    bench.register_port(kWorldPosition, world_position, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kSda2Base - 0x100, 0x3F266666);  // 0.65 for the guest code
    rt::write32(c, kRoot + 0x08, kTree);
    rt::write32(c, kTreeStep, k.tree_step);
    for (u32 j = 0; j < 14; ++j) {
      put(c, kPoints + 12 * j, k.x[j]);
      put(c, kPoints + 12 * j + 4, 31.0f - 2.5f * f32(j));
      put(c, kPoints + 12 * j + 8, -0.125f * f32(j));
    }
    // Entries the count leaves alone keep what they held.
    for (u32 w = 0; w < 18; ++w) rt::write32(c, kRoot + 0x18 + 4 * w, 0x0BAD0000 + w);
    testing::expect_clean_check(bench, checked, k.what, kLayout, {k.n});
  });
}

}  // namespace
}  // namespace korv::game::hud_layout_lockstep
