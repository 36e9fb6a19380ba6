// The direction of the opponents under the playback code, in lockstep with
// its guest code in both floating-point modes: the count over the fighter
// list with its same-player, sleeping and teammate skips and the random
// tie, and under the code the opponents in action states 11 and lower left
// out of the count.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_opponents_dir();

namespace korv::game::patched_opponents_dir {
namespace {

using korv::testing::fatal_text_of;

constexpr u32 kEntry = 0x800864A8, kSite = 0x8008653C;
constexpr u32 kGObjs = 0x80480000, kFighters = 0x80482000, kLinks = 0x80488000;
constexpr u32 kPoint = 0x80489000, kAnswers = 0x8048A000;  // team mode, random
constexpr u32 kBoneX = 0x2400;                             // where the bone stub finds a fighter's X
constexpr u32 kCode = 0x80700000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 gobj(u32 i) { return kGObjs + 0x100 * i; }
// The stride has to stay above kBoneX, the highest field written here, or one fighter's position
// would land in the next one's block.
constexpr u32 fighter(u32 i) { return kFighters + 0x2800 * i; }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void same_player(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == c.regs.gpr[4] ? 1 : 0; }
void team_mode(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
// Follows the object's pointer at 0x2C to its fighter and copies X as a raw word, so a NaN keeps
// its bits.
void bone(rt::Cpu& c) {
  const u32 fp = rt::read32(c, c.regs.gpr[3] + 0x2C);
  rt::write32(c, c.regs.gpr[4], rt::read32(c, fp + kBoneX));
  rt::write32(c, c.regs.gpr[4] + 4, 0);
  rt::write32(c, c.regs.gpr[4] + 8, 0);
}
// Ignores the bound it is given, so the case settles a tie: 1 gives 1.0 and 0 gives -1.0.
void randi(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }

struct Opponent {
  f32 x;
  // Stored unsigned but compared as signed, so 0xFFFFFFFF is -1 and falls under 11. In that case
  // two left against one right give -1.0 unpatched; under the code it is one against one, and
  // random 1 gives 1.0.
  u32 state;
  u8 flags, team;  // flags: 0x10 asleep
};

struct Case {
  const char* what;
  bool asking;  // fighter 0 asks; otherwise no asker, and fighter 0 counts too
  u32 teams, random;
  f32 point;
  Opponent others[3];  // fighters 1 to 3
  f32 unpatched, patched;
};

// Both are awake, above state 11 and on team 2, so no skip applies to them when fighter 0 of team
// 1 asks.
constexpr Opponent kRight{5.0f, 20, 0, 2}, kLeft{-5.0f, 20, 0, 2};

TEST(PatchedOpponentsDir, TheCountAndTheInactiveLeftOut) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& c = bench.cpu();
  bench.load(guest_code_patched_opponents_dir());
  bench.register_port(0x80086FD4, same_player, rt::return_kind::r3);
  bench.register_port(0x8016B168, team_mode, rt::return_kind::r3);
  bench.register_port(0x800866DC, bone, rt::return_kind::none);
  bench.register_port(0x80380580, randi, rt::return_kind::r3);
  const patched::PatchedFunction& row = patched_fixture::row("ftLib_GetOpponentsDir");
  bench.register_port(row.guest_address, row.host, rt::return_kind::f1);
  rt::write32(c, 0x804D782C, kLinks);
  rt::write32(c, kLinks + 0x20, gobj(0));
  for (u32 i = 0; i < 4; ++i) {
    rt::write32(c, gobj(i) + 0x2C, fighter(i));
    rt::write32(c, gobj(i) + 0x08, i == 3 ? 0 : gobj(i + 1));
  }
  rt::write32(c, 0x804D83D4, bits(0.0f));
  rt::write32(c, 0x804D83D0, bits(1.0f));
  rt::write32(c, 0x804D83CC, bits(-1.0f));
  const std::vector<u32> code = patched_fixture::site_code(guest_code_patched_opponents_dir(), "skip_inactive", row, 0);

  // Fighter 0 stands at the point, in state 20, team 1.
  const Case cases[] = {
      {"two to the right, one to the left", true, 0, 0, 0.0f, {kRight, kRight, kLeft}, 1.0f, 1.0f},
      {"two to the left", true, 0, 0, 0.0f, {kLeft, kRight, kLeft}, -1.0f, -1.0f},
      {"two exactly at the point", true, 0, 0, 5.0f, {kRight, kRight, kLeft}, 1.0f, 1.0f},
      {"a sleeper left out: a tie, random 1", true, 0, 1, 0.0f, {kRight, kLeft, {-1.0f, 20, 0x10, 2}}, 1.0f, 1.0f},
      {"a tie, random 0", true, 0, 0, 0.0f, {kRight, kLeft, {-1.0f, 20, 0x10, 2}}, -1.0f, -1.0f},
      {"a teammate left out in team mode",
       true,
       1,
       0,
       0.0f,
       {kRight, {-5.0f, 20, 0, 1}, {-5.0f, 20, 0, 1}},
       1.0f,
       1.0f},
      {"a teammate counted out of team mode",
       true,
       0,
       0,
       0.0f,
       {kRight, {-5.0f, 20, 0, 1}, {-5.0f, 20, 0, 1}},
       -1.0f,
       -1.0f},
      {"no asker: everyone counts", false, 1, 0, 1.0f, {kRight, kLeft, kLeft}, -1.0f, -1.0f},
      {"a NaN position counts to the right", true, 0, 0, 0.0f, {{kNaN, 20, 0, 2}, kLeft, {kNaN, 20, 0, 2}}, 1.0f, 1.0f},
      {"state 11 left out under the code", true, 0, 0, 0.0f, {{5.0f, 11, 0, 2}, kLeft, kLeft}, -1.0f, -1.0f},
      {"states 0 and 11 left out: a tie", true, 0, 1, 0.0f, {{-5.0f, 0, 0, 2}, {-5.0f, 11, 0, 2}, kRight}, -1.0f, 1.0f},
      {"state 12 still counts", true, 0, 0, 0.0f, {{-5.0f, 12, 0, 2}, {-5.0f, 11, 0, 2}, kRight}, -1.0f, -1.0f},
      {"a negative state left out", true, 0, 1, 0.0f, {{-5.0f, 0xFFFFFFFF, 0, 2}, kRight, kLeft}, -1.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const bool patched : {false, true}) {
      SCOPED_TRACE(patched ? "patched" : "unpatched");
      // Both arms write the site because all cases share one guest memory, and the branch of an
      // earlier patched pass would otherwise still be there.
      if (patched)
        patched_fixture::place_code(c, kSite, code, kCode);
      else
        rt::write32(c, kSite, 0xC0210020);
      rt::write32(c, kAnswers, k.teams);
      rt::write32(c, kAnswers + 4, k.random);
      rt::write32(c, kPoint, bits(k.point));
      // Standing exactly at the point counts to the right. Without an asker fighter 0 counts too,
      // so that case is two against two and random 0 gives -1.0.
      rt::write32(c, fighter(0) + kBoneX, bits(k.point));
      rt::write32(c, fighter(0) + 0x10, 20);
      rt::write8(c, fighter(0) + 0x221F, 0);
      rt::write8(c, fighter(0) + 0x61B, 1);
      for (u32 i = 0; i < 3; ++i) {
        const Opponent& o = k.others[i];
        rt::write32(c, fighter(i + 1) + kBoneX, bits(o.x));
        rt::write32(c, fighter(i + 1) + 0x10, o.state);
        rt::write8(c, fighter(i + 1) + 0x221F, o.flags);
        rt::write8(c, fighter(i + 1) + 0x61B, o.team);
      }
      // Distinct values, from 0x1A1A1A1A in r26 to 0x1F1F1F1F in r31, show a lost or swapped
      // register after the call; the callee has to preserve these and f31.
      for (u32 n = 26; n < 32; ++n) c.regs.gpr[n] = 0x01010101 * n;
      c.regs.fpr[31] = {31.0, 31.0};
      testing::expect_clean_check(bench, checked, k.what, kEntry, {kPoint, k.asking ? gobj(0) : 0});
      EXPECT_EQ(c.regs.fpr[1].ps0, patched ? k.patched : k.unpatched);
      for (u32 n = 26; n < 32; ++n) EXPECT_EQ(c.regs.gpr[n], 0x01010101 * n);
      EXPECT_EQ(c.regs.fpr[31].ps0, 31.0);
    }
  });

  // The first word differs from the game's in its last byte alone, the second is the expected
  // branch with its link bit set; neither may pass for a known variant.
  for (const u32 word : {0xC0210024u, patched_fixture::branch(kSite, kCode) | 1}) {
    rt::write32(c, kSite, word);
    // This call bypasses the bench, so the arguments and the return address are set by hand.
    c.regs.gpr[3] = kPoint;
    c.regs.gpr[4] = 0;
    c.regs.lr = testing::kReturnAddress;
    EXPECT_EQ(fatal_text_of([&] { row.host(c); }),
              fmt::format("ftLib_GetOpponentsDir: unknown word 0x{:08x} at 0x8008653c", word));
  }
}

}  // namespace
}  // namespace korv::game::patched_opponents_dir
