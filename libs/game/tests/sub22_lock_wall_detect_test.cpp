// The grounded wall detection and the wall detection beside a touched
// ceiling, both sides, in lockstep against guest code written from their
// steps, in both floating-point modes, with logging stand-ins: the adjoining
// walls of the floor (floor unusable, the floor walk ending), the corner
// lines of the ceiling (ceiling unusable, no joined ceiling), hits they
// ignore or count, joined and repeated lines, the stamp and the tiny box.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ppc/fp_bits.h"
#include "sub21_lock_bench.h"

namespace korv::game::sub21_tests {
namespace {

struct SideIds {
  const char* name;
  u32 fn, plain, remap, edge, walls, walk;
  u32 probes;  // 7 for the grounded detection (two edge moves), 5 beside a ceiling
};
constexpr SideIds kSides[] = {
    {"grounded left", 0x80049778, kCheckLeftWall, kCheckLeftWallRemap, kEdgeLeftWall, kFloorWallsLeft, kFloorWalkLeft,
     7},
    {"grounded right", 0x80048AB0, kCheckRightWall, kCheckRightWallRemap, kEdgeRightWall, kFloorWallsRight,
     kFloorWalkRight, 7},
    {"beside a ceiling, left", 0x8004BDD4, kCheckLeftWall, kCheckLeftWallRemap, 0, kCeilingCornerLeft,
     kCeilingJoinedLeft, 5},
    {"beside a ceiling, right", 0x8004B894, kCheckRightWall, kCheckRightWallRemap, 0, kCeilingCornerRight,
     kCeilingJoinedRight, 5},
};

struct Case {
  const char* name;
  bool stage_moved, tiny;
  u32 usable;                // the floor (ceiling) line passes the enabled test
  u32 first, walk, second;   // adjoining walls (corner lines) and the walk between them
  std::array<u32, 7> lines;  // line met by each probe in order, 0 for none
  std::vector<u32> joined;
};

void run(const SideIds& side, const Case& c) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(fmt::format("{} mode {}: {}", side.name, int(mode), c.name));
    game::testing::LockstepBench b;
    load_surface_bench(b);
    rt::Cpu& cpu = b.cpu();
    set_surface_record(cpu, c.stage_moved);
    rt::write32(cpu, kLockRecord + 0x14C, 0x60);
    rt::write32(cpu, kLockRecord + 0x188, 0x61);
    rt::write32(cpu, 0x804D649C, c.tiny ? 1 : 0);
    rt::write32(cpu, 0x804D6488, 4);
    rt::write32(cpu, 0x804D648C, 3);
    for (u32 i = 0; i < 18; ++i) rt::write32(cpu, 0x80458810 + 4 * i, 0x31 + i % 3);  // stale words equal to lines
    answers(cpu, kEnabled, {c.usable});
    answers(cpu, side.walls, {c.first, c.second});
    answers(cpu, side.walk, {c.walk});
    const std::vector<u32> lines(c.lines.begin(), c.lines.begin() + side.probes);
    wall_query_answers(cpu, side.plain, side.remap, side.edge, lines,
                       side.probes == 7 ? std::vector<u32>{4, 6} : std::vector<u32>{}, c.stage_moved, c.tiny);
    answers(cpu, kLinesConnected, c.joined);
    cpu.regs.gpr[3] = kLockRecord;
    for (u32 r = 23; r < 32; ++r) cpu.regs.gpr[r] = 0x01010101 * r;
    for (u32 f = 26; f < 32; ++f) cpu.regs.fpr[f].ps0 = cpu.regs.fpr[f].ps1 = 0.25 * f;
    expect_clean(b, side.fn);
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub22LockWallDetect, MatchesTheGuestCode) {
  const Case cases[] = {
      {"nothing met", false, false, 1, 0x41, 0x50, 0x42, {0, 0, 0, 0, 0, 0, 0}, {}},
      {"floor unusable: nothing ignored",
       false,
       false,
       0,
       0x41,
       0x50,
       0x42,
       {0x41, 0x41, 0x42, 0x42, 0x41, 0x42, 0x41},
       {}},
      {"adjoining and corner lines met everywhere",
       false,
       false,
       1,
       0x41,
       0x50,
       0x42,
       {0x41, 0x41, 0x42, 0x42, 0x41, 0x42, 0x41},
       {}},
      {"walk ends: one adjoining wall", true, false, 1, 0x41, kNone, 0x42, {0, 0x42, 0x41, 0x42, 0x41, 0, 0}, {}},
      {"five distinct lines", false, false, 1, 0x41, 0x50, 0x42, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37}, {}},
      {"joined and repeated lines",
       true,
       false,
       1,
       0x41,
       0x50,
       0x42,
       {0x31, 0x31, 0x32, 0x33, 0, 0x34, 0},
       {1, 0, 0, 1}},
      {"tiny box", false, true, 1, 0x41, 0x50, 0x42, {0, 0, 0, 0, 0x35, 0, 0x37}, {}},
      {"only the last probe", false, false, 1, 0x41, 0x50, 0x42, {0, 0, 0, 0, 0x36, 0, 0x37}, {}},
  };
  for (const SideIds& side : kSides)
    for (const Case& c : cases) run(side, c);
}

}  // namespace
}  // namespace korv::game::sub21_tests
