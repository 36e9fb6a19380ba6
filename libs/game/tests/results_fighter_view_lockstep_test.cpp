// The results fighter view's set-up and panel snapshots in lockstep with
// guest code written from their steps, in both floating-point modes: the
// set-up with and without end kind 7, the scene light, each player's images
// by placing, the snapshot callback of non-winners before and after the
// inset joints and of winners at each of their waits (through the callback
// and its four wrappers, whose many call sites of one callee must each
// return where the guest's do), the panel and inset hooks, and the
// move-aside with each matrix rule.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_results_fighter_view_lockstep();

namespace korv::game::results_fighter_view_lockstep {
namespace {

using testing::logged_stand_in;

constexpr u32 kMoveAside = 0x80179854, kSnapshot = 0x80179990, kPanelHook = 0x80179F6C, kInsetHook = 0x80179F84,
              kLight = 0x8017A004, kImages = 0x8017A9B4, kSetup = 0x8017AA78;
constexpr u32 kView = 0x8046E3AC, kResults = kView + 0x28, kPanels = 0x8046E38C, kInsets = 0x8046E39C;
// kAnswers holds four words: whether the camera became current, the frames remaining, and the
// results of 0x803901F0 and 0x80011AC4. A test that leaves them alone has not chosen those
// answers.
constexpr u32 kPool = 0x80B7E000, kAnswers = 0x80B7E100, kSideLog = 0x80B7E200;
constexpr u32 kSource = 0x80A00000, kOverrides = 0x80A10000, kSceneData = 0x80A20000;
constexpr u32 kCamGObj = 0x80A30000, kCObj = 0x80A30100, kJoints = 0x80A40000;

u32 player(u32 i) { return kResults + 0x58 + 168 * i; }
u32 team(u32 t) { return kResults + 0x24 + 12 * t; }
// The four panels take 0x1000 bytes each from kJoints and the insets start at 0x8000, so the two
// groups cannot overlap.
u32 panel(u32 i) { return kJoints + 0x1000 * i; }
u32 panel_joint(u32 i) { return panel(i) + 0x100; }
u32 inset_joint(u32 i) { return kJoints + 0x8000 + 0x1000 * i; }
// The panel joints' flags: each rule of marking a moved joint's matrix dirty.
constexpr std::array<u32, 4> kJointFlags = {0, 0x00800040, 0x40, 0x02800040};

// A stand-in that logs its arguments and answers r3 from the test's word.
template <u32 Tag, u32 Ints, u32 Answer>
void answering(rt::Cpu& c) {
  // The log comes first because the answer replaces r3, which is also the first argument.
  logged_stand_in<Tag, Ints, false>(c);
  c.regs.gpr[3] = rt::read32(c, Answer);
}
// Values that carry the arguments on, so that a wrong one shows downstream.
void colour_index(rt::Cpu& c) {
  logged_stand_in<4, 4, false>(c);
  c.regs.gpr[3] = 0x40 + 8 * c.regs.gpr[3] + 2 * c.regs.gpr[5] + c.regs.gpr[6];
}
void colour(rt::Cpu& c) {
  logged_stand_in<5, 1, false>(c);
  c.regs.gpr[3] = 0x1A2B3C00 | (c.regs.gpr[3] & 0xFF);
}
// Nothing is logged here; the argument survives in the low bits of the returned address.
void entity(rt::Cpu& c) { c.regs.gpr[3] = 0x80B00000 + c.regs.gpr[3]; }
void match_result(rt::Cpu& c) { c.regs.gpr[3] = kSource; }
// Side values the stand-ins' logs cannot take: the draw call's r5:r6 (its r4
// is not set) and the two fade colours in the caller's frame.
u32 next_side(rt::Cpu& c) {
  const u32 n = rt::read32(c, kSideLog);
  rt::write32(c, kSideLog, n + 1);
  return kSideLog + 8 + 12 * n;
}
void draw(rt::Cpu& c) {
  const u32 at = next_side(c);
  rt::write32(c, at, c.regs.gpr[3]);
  rt::write32(c, at + 4, c.regs.gpr[5]);
  rt::write32(c, at + 8, c.regs.gpr[6]);
}
void fade(rt::Cpu& c) {
  logged_stand_in<12, 3, false>(c);
  // The logged pointers say nothing of the colours themselves, so the two words are read while the
  // caller's frame is still live. The third word of the entry stays unwritten.
  const u32 at = next_side(c);
  rt::write32(c, at, rt::read32(c, c.regs.gpr[3]));
  rt::write32(c, at + 4, rt::read32(c, c.regs.gpr[4]));
}

struct Bench {
  testing::LockstepBench b;
  // Handed to every check on this bench, so its counts carry over from one check to the next.
  std::map<u32, u64> checked;
  Bench() {
    b.load(guest_code_results_fighter_view_lockstep());
    b.register_unit("vantor/gm/gm_1798");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    b.register_port(0x801795D4, logged_stand_in<1, 0, false>, none);
    b.register_port(0x801796F0, logged_stand_in<2, 1, false>, none);
    b.register_port(0x80368458, answering<3, 1, kAnswers>, r3);  // camera made current
    b.register_port(0x80160854, colour_index, r3);
    b.register_port(0x80160968, colour, r3);
    b.register_port(0x80374A88, logged_stand_in<6, 4, false>, none);
    b.register_port(0x803676F8, logged_stand_in<7, 4, false>, none);
    b.register_port(0x800313E0, draw, none);
    b.register_port(0x80361374, logged_stand_in<9, 5, false>, none);
    b.register_port(0x80368608, logged_stand_in<10, 0, false>, none);
    b.register_port(0x80034110, entity, r3);
    b.register_port(0x800876B4, answering<11, 1, kAnswers + 4>, r3);  // frames remaining
    b.register_port(0x800206D4, fade, none);
    b.register_port(0x803732E8, logged_stand_in<13, 1, false>, none);
    b.register_port(0x803901F0, answering<15, 3, kAnswers + 8>, r3);
    b.register_port(0x80011AC4, answering<16, 1, kAnswers + 12>, r3);
    b.register_port(0x80390A70, logged_stand_in<17, 3, false>, none);
    b.register_port(0x8039069C, logged_stand_in<18, 4, false>, none);
    b.register_port(0x800121FC, logged_stand_in<19, 5, false>, none);
    b.register_port(0x8000C160, logged_stand_in<20, 2, false>, none);
    b.register_port(0x800208EC, logged_stand_in<21, 1, false>, none);
    b.register_port(0x80028B9C, logged_stand_in<22, 1, false>, none);
    b.register_port(0x8000FCDC, logged_stand_in<23, 0, false>, none);
    b.register_port(0x80041C78, logged_stand_in<24, 0, false>, none);
    b.register_port(0x801C0378, logged_stand_in<25, 1, false>, none);
    b.register_port(0x802251E8, logged_stand_in<26, 2, false>, none);
    b.register_port(0x8022524C, logged_stand_in<27, 0, false>, none);
    b.register_port(0x80266FA8, logged_stand_in<28, 0, false>, none);
    b.register_port(0x80266FCC, logged_stand_in<29, 0, false>, none);
    b.register_port(0x8005B4B8, logged_stand_in<30, 0, false>, none);
    b.register_port(0x8006737C, logged_stand_in<31, 1, false>, none);
    b.register_port(0x800BEB28, logged_stand_in<32, 0, false>, none);
    b.register_port(0x80036D58, logged_stand_in<33, 0, false>, none);
    b.register_port(0x80174274, match_result, r3);
    rt::Cpu& c = b.cpu();
    rt::write32(c, kPool, std::bit_cast<u32>(-300.0f));
    rt::write32(c, kCamGObj + 0x28, kCObj);
    // Each player's panel: root joint, first child down to its texture; its
    // inset joint: the second display object down to its texture.
    for (u32 i = 0; i < 4; ++i) {
      const u32 p = panel(i), j = panel_joint(i), q = inset_joint(i);
      rt::write32(c, kPanels + 4 * i, p);
      // The panel chain runs from the joint through its child at 0x10, that child's 0x18, then two
      // links at 0x08, ending at j + 0x400. A step skipped or taken twice ends at another address.
      rt::write32(c, p + 0x28, j);
      rt::write32(c, j + 0x10, j + 0x100);
      rt::write32(c, j + 0x118, j + 0x200);
      rt::write32(c, j + 0x208, j + 0x300);
      rt::write32(c, j + 0x308, j + 0x400);
      // Player by player: no flag, 0x40 with 0x00800000, 0x40 alone, and both together with
      // 0x02000000.
      rt::write32(c, j + 0x14, kJointFlags[i]);
      rt::write32(c, kInsets + 4 * i, q);
      rt::write32(c, q + 0x18, q + 0x100);
      rt::write32(c, q + 0x104, q + 0x200);
      // The first display object gets a material of its own, with no texture linked. Code that
      // failed to step on to the second object would end up here instead of at q + 0x400.
      rt::write32(c, q + 0x108, q + 0x280);
      rt::write32(c, q + 0x208, q + 0x300);
      rt::write32(c, q + 0x308, q + 0x400);
    }
    // Some entries have the top bit set to tell zero extension from sign extension: 0x8003 is
    // 32771 one way and -32765 the other.
    const std::array<u16, 4> a = {0x7F, 0x5E, 0x43, 0x8003}, bb = {0x65, 0x9C, 0x33, 0x8001},
                             x = {0x0B, 0x15, 0x2C, 0x8000}, y = {0x07, 0x21, 0x3A, 0x8000},
                             iw = {0x40, 0x8030, 0x20, 0x10}, ih = {0x48, 0x38, 0x9028, 0x18};
    for (u32 p = 0; p < 4; ++p) {
      rt::write16(c, kView + 0x22B4 + 2 * p, a[p]);
      rt::write16(c, kView + 0x22C4 + 2 * p, bb[p]);
      rt::write16(c, kView + 0x22A4 + 2 * p, x[p]);
      rt::write16(c, kView + 0x22AC + 2 * p, y[p]);
      rt::write16(c, kView + 0x22BC + 2 * p, iw[p]);
      rt::write16(c, kView + 0x22CC + 2 * p, ih[p]);
    }
  }
  rt::Cpu& cpu() { return b.cpu(); }
  // slot_type, own and team_index go by player, but team_place goes by team: a player's team
  // placing is team_place[team_index[i]].
  void places(u8 team_mode, const std::array<u8, 4>& slot_type, const std::array<u8, 4>& own,
              const std::array<u8, 4>& team_index, const std::array<u8, 4>& team_place) {
    rt::write8(cpu(), kResults + 0x06, team_mode);
    for (u32 i = 0; i < 4; ++i) {
      rt::write8(cpu(), player(i) + 0x00, slot_type[i]);
      rt::write8(cpu(), player(i) + 0x05, own[i]);
      rt::write8(cpu(), player(i) + 0x07, team_index[i]);
      rt::write8(cpu(), team(i), team_place[i]);
    }
  }
};

// taken is the player's own byte behind the flags byte. current counts as success for values other
// than 1 too, which is why one case answers 7.
struct SnapshotCase {
  const char* what;
  u32 i;
  u8 team_mode, flags, taken;
  u32 current, frames_remaining;
  bool through_wrapper;  // also through the player's wrapper
};

TEST(ResultsFighterViewLockstep, SnapshotCallback) {
  // Without teams player 0 wins; with teams player 0's team 1 wins, and in
  // one case player 1's team 2 as well.
  const SnapshotCase cases[] = {
      {"a non-winner before the inset joints", 1, 0, 0x10, 0, 1, 0, false},
      {"a non-winner with the inset joints", 2, 0, 0x15, 0, 1, 0, false},
      {"a team's non-winner, team mode 1", 3, 1, 0x12, 0, 7, 0, true},
      {"team mode 2", 1, 2, 0x1C, 0, 1, 0, true},
      {"no current camera", 2, 0, 0x11, 0, 0, 0, false},
      {"a winner still animating", 0, 0, 0x11, 0, 1, 1, false},
      {"a winner already taken", 0, 0, 0x11, 1, 1, 0, true},
      {"a winner before any loser moved", 0, 0, 0x1C, 0, 1, 0, false},
      {"a winner's snapshot", 0, 0, 0x11, 0, 1, 0, true},
      {"a team winner's snapshot with the inset joints", 1, 1, 0x17, 0, 1, 0, false},
      {"a winner without a current camera", 0, 0, 0x11, 0, 0, 0, true},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const SnapshotCase& k) {
    for (const bool wrapped : {false, true}) {
      if (wrapped && !k.through_wrapper) continue;
      // A new bench for the wrapped run, since the direct one may already have changed the flags,
      // the taken byte and the logs.
      Bench bench;
      rt::Cpu& c = bench.cpu();
      // Through the teams, players 0 to 3 are placed 0, 3, 2, 1, against 0, 1, 2, 3 on their own.
      bench.places(k.team_mode, {0, 1, 2, 0}, {0, 1, 2, 3}, {1, 2, 0, 3}, {2, 0, 3, 1});
      // Only the team winner's case meets this condition: player 1's team 2 goes from placing 3 to
      // 0, giving a second winning team.
      if (k.team_mode == 1 && k.i == 1) rt::write8(c, team(2), 0);
      rt::write8(c, kView, k.flags);
      rt::write8(c, kView + 0x01 + k.i, k.taken);
      rt::write32(c, kAnswers, k.current);
      rt::write32(c, kAnswers + 4, k.frames_remaining);
      // The wrappers lie 0x24 bytes apart and are not handed the player index; each has to supply
      // its own as the third argument.
      if (wrapped)
        testing::expect_clean_check(bench.b, bench.checked, k.what, 0x80179D3C + 0x24 * k.i, {kCamGObj, 0x55});
      else
        testing::expect_clean_check(bench.b, bench.checked, k.what, kSnapshot, {kCamGObj, 0x55, k.i});
    }
  });
}

// Team i belongs to player i in this test, so team_place can be read player by player. Where teams
// are off, the team placings contradict the own ones, so reading the wrong set moves the wrong
// panels.
struct MoveCase {
  const char* what;
  u8 team_mode, flags;
  std::array<u8, 4> slot_type, own, team_place;
};

// In the second case only player 3 may move, as 0 and 2 are first and 1 is absent. With team
// placings players 1 and 3 move, although player 3's own placing is 0. In the last case player 2
// is not first but absent, so nobody moves.
TEST(ResultsFighterViewLockstep, MoveAside) {
  const MoveCase cases[] = {
      {"every non-winner, each matrix rule", 0, 0x10, {0, 1, 2, 0}, {1, 2, 3, 1}, {0, 0, 0, 0}},
      {"winners and an absent player stay", 0, 0xF4, {0, 3, 0, 1}, {0, 1, 0, 2}, {1, 1, 1, 1}},
      {"team placings", 2, 0x12, {0, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 3}},
      {"everyone first", 0, 0x10, {0, 0, 3, 0}, {0, 0, 1, 0}, {1, 1, 1, 1}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const MoveCase& k) {
    Bench bench;
    bench.places(k.team_mode, k.slot_type, k.own, {0, 1, 2, 3}, k.team_place);
    rt::write8(bench.cpu(), kView, k.flags);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kMoveAside, {});
  });
}

// The panel table's four words end where the inset table begins, and the inset table's end where
// the view's flags byte lies. A fifth inset stored would therefore change kView, which the
// five-children case would show.
struct HookCase {
  const char* what;
  u32 root_children;  // 0 .. 5; 6 = no root
  u32 player, gobj;
};

TEST(ResultsFighterViewLockstep, PanelAndInsetHooks) {
  const HookCase cases[] = {
      {"no root", 6, 0, 0x80C00000},       {"a root without children", 0, 3, 0}, {"two children", 2, 1, 0x80C00100},
      {"four children", 4, 2, 0x80C00200}, {"five children", 5, 5, 0x80C00300},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const HookCase& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    constexpr u32 kRoot = 0x80C10000;
    const u32 n = k.root_children == 6 ? 0 : k.root_children;
    rt::write32(c, kRoot + 0x10, n ? kRoot + 0x100 : 0);
    // Child m lies at kRoot + 0x100 * (m + 1) and links to the next through 0x08, the last one
    // holding 0. Two children give kRoot + 0x100, then kRoot + 0x200, then the end.
    for (u32 m = 0; m < n; ++m) rt::write32(c, kRoot + 0x100 * (m + 1) + 0x08, m + 1 < n ? kRoot + 0x100 * (m + 2) : 0);
    rt::write8(c, kView, 0xF3);
    testing::expect_clean_check(bench.b, bench.checked, k.what, kInsetHook, {k.root_children == 6 ? 0 : kRoot});
    testing::expect_clean_check(bench.b, bench.checked, k.what, kPanelHook, {k.player, k.gobj});
  });
}

struct SetupCase {
  const char* what;
  u8 end_kind, team_mode;
};

TEST(ResultsFighterViewLockstep, SetUpLightAndImages) {
  const SetupCase cases[] = {
      {"a normal end", 2, 0},
      {"end kind 7", 7, 1},
      {"end kind 7 without teams", 7, 0},
      {"team mode 2", 3, 2},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const SetupCase& k) {
    Bench bench;
    rt::Cpu& c = bench.cpu();
    // Must come before the writes below, which set single fields inside this pattern. The 8828
    // bytes equal the distance from kResults to the halfword tables at kView + 0x22A4, so a record
    // of this size laid at kResults stops just short of them.
    for (u32 w = 0; w < 8828 / 4; ++w) rt::write32(c, kSource + 4 * w, 0x01020304u * (w % 61) + w);
    rt::write8(c, kSource + 0x04, k.end_kind);
    rt::write8(c, kSource + 0x06, k.team_mode);
    // Own and team placings disagree for players 0 and 2: 1 and 3 on their own, 3 and 1 through
    // teams 2 and 0. Images chosen by the wrong placing would differ. Player 1 is first either way
    // but absent.
    const std::array<u8, 4> slot = {0, 3, 1, 0}, teams = {2, 3, 0, 1}, own = {1, 0, 3, 2};
    for (u32 i = 0; i < 4; ++i) {
      rt::write8(c, kSource + 0x58 + 168 * i, slot[i]);
      rt::write8(c, kSource + 0x58 + 168 * i + 5, own[i]);
      rt::write8(c, kSource + 0x58 + 168 * i + 7, teams[i]);
    }
    for (u32 t = 0; t < 5; ++t) rt::write8(c, kSource + 0x24 + 12 * t, u8((t + 1) % 4));
    // The bytes 1, 4, 7 and 10 all differ, so an override taken for the wrong player shows.
    for (u32 i = 0; i < 4; ++i) rt::write8(c, kOverrides + i, u8(3 * i + 1));
    // These 48 bytes match the size of the six tables of four halfwords at kView + 0x22A4. The
    // upper halfword rises by 3 and the lower by 5 per word: 0x0010 and 0x0020, then 0x0013 and
    // 0x0025.
    for (u32 w = 0; w < 12; ++w) rt::write32(c, 0x804D3FD0 + 4 * w, 0x00100020u + 0x00030005u * w);
    // The two tables of eight words lie back to back. One counts down and the other up, so reading
    // from the wrong one, or one entry off, gives another colour.
    for (u32 w = 0; w < 8; ++w) {
      rt::write32(c, 0x803D7038 + 4 * w, 0xFF00FF10u - w);
      rt::write32(c, 0x803D7018 + 4 * w, 0xA0B0C0D0u + w);
    }
    // Every bit but 0x10 starts out set, so clearing one of the others or raising 0x10 would be
    // visible.
    rt::write8(c, kView, 0xEF);
    rt::write32(c, 0x8046E1B0 + 0x1C4, 0x12345678);
    for (u32 i = 0; i < 4; ++i) {
      rt::write32(c, 0x8046E1B0 + 0x104 + 24 * i, 0x11110000 + i);
      rt::write32(c, 0x8046E1B0 + 0x164 + 24 * i, 0x22220000 + i);
    }
    rt::write32(c, 0x8046DBE8 + 0x10, kSceneData);
    rt::write32(c, kSceneData + 8, 0x80A21000);
    rt::write8(c, 0x804D784A, 0xA7);
    // In the end kind 7 cases both answers are null, otherwise both are distinct addresses that
    // can be followed through the later calls' logs.
    rt::write32(c, kAnswers + 8, k.end_kind == 7 ? 0 : 0x80A50000);
    rt::write32(c, kAnswers + 12, k.end_kind == 7 ? 0 : 0x80A60000);
    // Set-up has to run first: the light and the images are then checked on the memory it leaves
    // behind, not on the bench's initial tables.
    testing::expect_clean_check(bench.b, bench.checked, k.what, kSetup, {kOverrides});
    testing::expect_clean_check(bench.b, bench.checked, k.what, kLight, {});
    for (u32 i = 0; i < 4; ++i) testing::expect_clean_check(bench.b, bench.checked, k.what, kImages, {i});
  });
}

}  // namespace
}  // namespace korv::game::results_fighter_view_lockstep
