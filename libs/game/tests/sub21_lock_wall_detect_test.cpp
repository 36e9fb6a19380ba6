// Wall candidate detection of both sides in lockstep against guest code
// written from its steps with every block at its guest address, in both
// floating-point modes, with logging stand-ins: the seven queries (points,
// the stamp-chosen and the plain form, the gate of the tiny box), the
// candidate list (a listed or joined line not stored again, seven distinct
// lines, the count reset), and the contact bits.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "ppc/fp_bits.h"
#include "sub21_lock_bench.h"

namespace korv::game::sub21_tests {
namespace {

struct SideIds {
  const char* name;
  u32 fn, plain, remap, edge;
};
constexpr SideIds kLeft{"left", 0x80045B74, kCheckLeftWall, kCheckLeftWallRemap, kEdgeLeftWall};
constexpr SideIds kRight{"right", 0x80044E10, kCheckRightWall, kCheckRightWallRemap, kEdgeRightWall};

struct Case {
  const char* name;
  bool stage_moved, tiny;
  std::array<u32, 7> lines;  // line found by each test, 0 for none
  std::vector<u32> joined;   // answers of the join test, in call order
};

void run(const SideIds& side, const Case& c) {
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(fmt::format("{} mode {}: {}", side.name, int(mode), c.name));
    game::testing::LockstepBench b;
    load_surface_bench(b);
    rt::Cpu& cpu = b.cpu();
    set_surface_record(cpu, c.stage_moved);
    rt::write32(cpu, 0x804D649C, c.tiny ? 1 : 0);
    rt::write32(cpu, 0x804D6488, 5);  // both lists hold stale entries
    rt::write32(cpu, 0x804D648C, 6);
    for (u32 i = 0; i < 18; ++i) rt::write32(cpu, 0x80458810 + 4 * i, 0x900 + i);
    wall_query_answers(cpu, side.plain, side.remap, side.edge, {c.lines.begin(), c.lines.end()}, {4, 6}, c.stage_moved,
                       c.tiny);
    answers(cpu, kLinesConnected, c.joined);
    cpu.regs.gpr[3] = kLockRecord;
    for (u32 r = 26; r < 32; ++r) cpu.regs.gpr[r] = 0x01010101 * r;
    for (u32 f = 26; f < 32; ++f) cpu.regs.fpr[f].ps0 = cpu.regs.fpr[f].ps1 = 0.5 * f;
    expect_clean(b, side.fn);
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub21LockWallDetect, MatchesTheGuestCode) {
  const Case cases[] = {
      {"nothing found: the count is reset", false, false, {0, 0, 0, 0, 0, 0, 0}, {}},
      {"first test only", false, false, {0x31, 0, 0, 0, 0, 0, 0}, {}},
      {"every test the same line", false, false, {0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31}, {}},
      {"seven distinct lines", false, false, {0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37}, {}},
      {"stage moved: the first three remapped", true, false, {0, 0x32, 0x33, 0x34, 0, 0, 0}, {}},
      {"tiny box: edge tests skipped", true, true, {0x31, 0, 0, 0, 0x35, 0x36, 0x37}, {}},
      {"joined lines not stored again", false, false, {0x31, 0x32, 0, 0x34, 0, 0, 0}, {1, 0, 1}},
      {"last test only", false, false, {0, 0, 0, 0, 0, 0, 0x37}, {}},
      {"edge tests only", false, false, {0, 0, 0, 0, 0x35, 0, 0x37}, {0}},
  };
  for (const SideIds* side : {&kLeft, &kRight})
    for (const Case& c : cases) run(*side, c);
}

}  // namespace
}  // namespace korv::game::sub21_tests
