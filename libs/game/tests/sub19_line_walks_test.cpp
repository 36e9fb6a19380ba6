// The walks along chains of lines: skipping a kind by the steps, skipping a
// run by the plain neighbours, finding the crossing onto an alternative
// neighbour, and the end points of runs, on one chain with an alternative
// link that jumps over a line; the id checks of each walk.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "guest_branch.h"
#include "rt/access.h"
#include "sub19_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub19_tests {
namespace {

constexpr u32 kOut = 0x80680000;
// The kind bits as they stand in the low bits of a line's flags: floor, ceiling, right wall and
// left wall.
constexpr u32 F = 0x1, C = 0x2, R = 0x4, L = 0x8;
using Kinds = std::array<u32, 6>;
constexpr Kinds kMostlyFloors{F, F, F, L, F, F}, kCeilings{C, C, C, C, C, C}, kRightWalls{R, R, R, R, R, R};

// Lines 0 .. 5 chained by prev and next, line i from vertex i to i + 1,
// except line 4, which begins at vertex 4 near line 1's end: line 1's
// altNext and line 4's altPrev jump over lines 2 and 3 in both directions.
class ChainFixture : public StageFixture {
 public:
  explicit ChainFixture(const Kinds& kinds, bool ring = false) {
    set_line_count(6);
    const f32 xs[] = {0, 3, 6, 9, 6.5f, 12, 15};
    for (u32 v = 0; v < 7; ++v) vertex(v, xs[v], f32(v) * 0.25f);
    vertex(4, 6.5f, 0.75f);
    for (u32 i = 0; i < 6; ++i) {
      const i16 prev = i == 0 ? (ring ? 5 : -1) : i16(i - 1);
      const i16 next = i == 5 ? (ring ? 0 : -1) : i16(i + 1);
      line(i, {u16(i), u16(i + 1), prev, next, i == 4 ? i16(1) : i16(-1), i == 1 ? i16(4) : i16(-1), u16(kinds[i]), 0,
               0x10000 | kinds[i]});
    }
  }
  void plant_checks(u32 fn) { plant(fn, {addr::OSReport, addr::assert_}); }
};

struct Walk {
  const char* name;
  // The source line number expected in the assertion, and the size of the stack frame from which
  // the failure is reported.
  u32 addr, assert_line, frame;
};

TEST(LineWalks, SkippingAKindByTheSteps) {
  // Names and directions do not pair up for every kind, so go by the addresses: each routine has
  // its own assertion line.
  const Walk next_floor{"mpLineNextNonFloor", 0x80052534, 4139, 24},
      prev_floor{"mpLinePrevNonFloor", 0x80052700, 4148, 24}, prev_ceil{"mpLinePrevNonCeiling", 0x800528CC, 4157, 24},
      next_ceil{"mpLineNextNonCeiling", 0x80052A98, 4166, 24}, next_left{"mpLineNextNonLeftWall", 0x80052C64, 4175, 24},
      prev_left{"mpLinePrevNonLeftWall", 0x80052E30, 4184, 24},
      prev_right{"mpLinePrevNonRightWall", 0x80052FFC, 4193, 24},
      next_right{"mpLineNextNonRightWall", 0x800531C8, 4202, 24};
  struct Case {
    const char* name;
    Walk fn;
    u32 start;
    Kinds kinds;
    bool ring;
    u32 hidden;  // a line made unusable, or 6
    u32 result;
  };
  const Case cases[] = {
      {"the alternative jumps the wall", next_floor, 0, kMostlyFloors, false, 6, 0xFFFFFFFF},
      {"a hidden alternative: the wall", next_floor, 0, kMostlyFloors, false, 4, 3},
      {"backwards over the alternative", prev_floor, 5, kMostlyFloors, false, 6, 0xFFFFFFFF},
      {"backwards, hidden alternative", prev_floor, 5, kMostlyFloors, false, 1, 3},
      {"the first step is no ceiling", next_ceil, 0, kMostlyFloors, false, 6, 1},
      {"a left-wall run ends at a floor", next_left, 2, kMostlyFloors, false, 6, 4},
      {"the start's kind is not tested", prev_left, 4, kMostlyFloors, false, 6, 1},
      {"a ring back to the start", next_right, 0, kRightWalls, true, 6, 0xFFFFFFFF},
      {"the chain ends", prev_right, 5, kRightWalls, false, 6, 0xFFFFFFFF},
      {"ceilings down to a floor", prev_ceil, 3, {F, C, C, C, C, C}, false, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{}: {}", c.fn.name, c.name));
    ChainFixture f(c.kinds, c.ring);
    f.plant_checks(c.fn.addr);
    // Sets the hidden bit 0x40000 but keeps the enabled bit and the kind, so the line is refused
    // as an alternative while its kind stays as it was.
    if (c.hidden < 6) f.set_u32(f.line_flags_at(c.hidden), 0x50000 | c.kinds[c.hidden]);
    f.cpu().regs.gpr[3] = c.start;
    const auto log = f.call(c.fn.addr);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    // The one store allowed is the saved stack pointer at the bottom of the 24-byte frame. These
    // walks must not change the stage data.
    for (const std::string& s : testing::store_texts(log))
      EXPECT_EQ(s, fmt::format("{:08X}: {:08X}", testing::kStackTop - 24, testing::kStackTop));
  }
}

TEST(LineWalks, RunsAlongThePlainNeighboursAndCrossings) {
  const Walk skip_next_floor{"mpLib_80053394_Floor", 0x80053394, 4252, 24},
      skip_prev_floor{"mpLib_80053448_Floor", 0x80053448, 4261, 24},
      skip_prev_ceil{"mpLib_8005389C_Ceiling", 0x8005389C, 4314, 24},
      skip_next_ceil{"mpLib_80053950_Ceiling", 0x80053950, 4323, 24},
      cross_next_floor{"mpLib_800534FC_Floor", 0x800534FC, 4272, 24},
      cross_prev_floor{"mpLib_800536CC_Floor", 0x800536CC, 4293, 24},
      cross_prev_ceil{"mpLib_80053A04_Ceiling", 0x80053A04, 4334, 24},
      cross_next_ceil{"mpLib_80053BD4_Ceiling", 0x80053BD4, 4355, 24};
  struct Case {
    const char* name;
    Walk fn;
    u32 start;
    Kinds kinds;
    u32 result;
  };
  // The skipping routines follow prev and next only: from 0 they pass 1 and 2 and return wall 3.
  // The crossing routines follow the steps and return the line on the far side, 4 forwards or 1
  // backwards, and -1 if that line has another kind or the chain ends first. From 4 the way
  // forward is just 5, with no crossing.
  const Case cases[] = {
      {"plain next: the wall", skip_next_floor, 0, kMostlyFloors, 3},
      {"plain prev: the wall", skip_prev_floor, 5, kMostlyFloors, 3},
      {"plain prev over ceilings to a floor", skip_prev_ceil, 5, {C, C, F, C, C, C}, 2},
      {"plain next to the chain's end", skip_next_ceil, 0, kCeilings, 0xFFFFFFFF},
      {"started on a ceiling, floors skipped", skip_next_floor, 0, {C, F, F, R, F, F}, 3},
      {"the crossing forwards", cross_next_floor, 0, kMostlyFloors, 4},
      {"the crossing lands on a wall", cross_next_floor, 0, {F, F, F, L, L, F}, 0xFFFFFFFF},
      {"the crossing backwards", cross_prev_floor, 5, kMostlyFloors, 1},
      {"ceilings backwards", cross_prev_ceil, 5, kCeilings, 1},
      {"ceilings forwards", cross_next_ceil, 0, kCeilings, 4},
      {"no crossing before the end", cross_next_floor, 4, kMostlyFloors, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{}: {}", c.fn.name, c.name));
    ChainFixture f(c.kinds);
    // The checks are planted although the start ids here are valid, so that an unexpected failure
    // would show up as a report and a wrong result.
    f.plant_checks(c.fn.addr);
    f.cpu().regs.gpr[3] = c.start;
    f.call(c.fn.addr);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result);
  }
}

TEST(LineWalks, CrossingByIdWhenAltNextEqualsAnUnusableNext) {
  // Line 0's altNext holds its next (1), but line 1 is hidden: the step
  // takes next, and the id test still returns it.
  ChainFixture f(kMostlyFloors);
  f.plant_checks(0x800534FC);
  f.set_u16(f.line_desc(0) + 10, 1);
  // The kind bit stays 1, so the hidden line still counts as a floor when the walk arrives on it.
  f.set_u32(f.line_flags_at(1), 0x50001);
  f.cpu().regs.gpr[3] = 0;
  f.call(0x800534FC);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
}

// Out x identifies the vertex: 0, 3, 6, 9, 6.5, 12, 15.
TEST(LineWalks, EndPointsOfRuns) {
  const Walk floor_right{"mpFloorGetRight", 0x80053FF4, 4465, 32}, floor_left{"mpFloorGetLeft", 0x80054158, 4474, 32},
      ceil_right{"mpCeilingGetRight", 0x800542BC, 4483, 32}, ceil_left{"mpCeilingGetLeft", 0x80054420, 4492, 32},
      lw_top{"mpLeftWallGetTop", 0x80054584, 4501, 32}, lw_bottom{"mpLeftWallGetBottom", 0x800546E8, 4510, 32},
      rw_top{"mpRightWallGetTop", 0x8005484C, 4519, 32}, rw_bottom{"mpRightWallGetBottom", 0x800549B0, 4528, 32},
      plain_right{"mpLib_80053DA4_Floor", 0x80053DA4, 4428, 32},
      plain_left{"mpLib_80053ECC_Floor", 0x80053ECC, 4448, 32};
  struct Case {
    const char* name;
    Walk fn;
    u32 start;
    Kinds kinds;
    u32 vertex;
    // After the return the frame is released but its memory is still readable. The word holds the
    // id that ended the walk: -1 at the end of the chain, or the first line of another kind. The
    // plain walks leave it unchecked.
    std::optional<u32> walk_word;  // the steps' walk word at the frame's +8
  };
  const Kinds walls{F, F, L, L, F, F};
  const Case cases[] = {
      {"floors over the alternative", floor_right, 0, kMostlyFloors, 6, 0xFFFFFFFF},
      {"floors back to the start", floor_left, 5, kMostlyFloors, 0, 0xFFFFFFFF},
      {"ceilings backwards", ceil_right, 5, kCeilings, 0, 0xFFFFFFFF},
      {"ceilings forwards", ceil_left, 0, kCeilings, 6, 0xFFFFFFFF},
      {"a left-wall run's top", lw_top, 2, walls, 4, 4},
      {"a left-wall run's bottom", lw_bottom, 3, walls, 2, 1},
      {"right walls backwards", rw_top, 5, kRightWalls, 0, 0xFFFFFFFF},
      {"right walls forwards", rw_bottom, 0, kRightWalls, 6, 0xFFFFFFFF},
      {"kinds compared whole", floor_right, 0, {F, F | C, F, F, F, F}, 1, 1},
      {"the name filters no kind", floor_left, 3, walls, 2, 1},
      {"plain next to a wall", plain_right, 0, kMostlyFloors, 3, std::nullopt},
      {"plain prev to a wall", plain_left, 5, kMostlyFloors, 4, std::nullopt},
      {"from a wall over two floors", plain_right, 3, kMostlyFloors, 6, std::nullopt},
      {"the neighbour is no floor", plain_right, 2, kMostlyFloors, 3, std::nullopt},
  };
  // Must agree with the x values in ChainFixture. They are all different, so x alone tells which
  // vertex was returned.
  const f32 xs[] = {0, 3, 6, 9, 6.5f, 12, 15};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{}: {}", c.fn.name, c.name));
    ChainFixture f(c.kinds);
    f.plant_checks(c.fn.addr);
    // Z starts with all bits set, so the zero checked below has to come from the routine.
    f.set_u32(kOut + 8, 0xFFFFFFFF);
    f.cpu().regs.gpr[3] = c.start;
    f.cpu().regs.gpr[4] = kOut;
    const auto log = f.call(c.fn.addr);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kOut)), xs[c.vertex]);
    // Repeats the fixture's exception for vertex 4, which does not follow the 0.25 per vertex
    // rule.
    const f32 y = c.vertex == 4 ? 0.75f : f32(c.vertex) * 0.25f;
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kOut + 4)), y);
    EXPECT_EQ(rt::read32(f.cpu(), kOut + 8), 0u);
    if (c.walk_word) {
      EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop - 32 + 8), *c.walk_word);
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(LineWalks, FailedIdChecks) {
  // The same start check is repeated in each routine with its own source line, so the table ties
  // each entry address to its number and frame size.
  const Walk walks[] = {
      {"mpLineNextNonFloor", 0x80052534, 4139, 24},     {"mpLinePrevNonFloor", 0x80052700, 4148, 24},
      {"mpLinePrevNonCeiling", 0x800528CC, 4157, 24},   {"mpLineNextNonCeiling", 0x80052A98, 4166, 24},
      {"mpLineNextNonLeftWall", 0x80052C64, 4175, 24},  {"mpLinePrevNonLeftWall", 0x80052E30, 4184, 24},
      {"mpLinePrevNonRightWall", 0x80052FFC, 4193, 24}, {"mpLineNextNonRightWall", 0x800531C8, 4202, 24},
      {"mpLib_80053394_Floor", 0x80053394, 4252, 24},   {"mpLib_80053448_Floor", 0x80053448, 4261, 24},
      {"mpLib_800534FC_Floor", 0x800534FC, 4272, 24},   {"mpLib_800536CC_Floor", 0x800536CC, 4293, 24},
      {"mpLib_8005389C_Ceiling", 0x8005389C, 4314, 24}, {"mpLib_80053950_Ceiling", 0x80053950, 4323, 24},
      {"mpLib_80053A04_Ceiling", 0x80053A04, 4334, 24}, {"mpLib_80053BD4_Ceiling", 0x80053BD4, 4355, 24},
      {"mpLib_80053DA4_Floor", 0x80053DA4, 4428, 32},   {"mpLib_80053ECC_Floor", 0x80053ECC, 4448, 32},
      {"mpFloorGetRight", 0x80053FF4, 4465, 32},        {"mpFloorGetLeft", 0x80054158, 4474, 32},
      {"mpCeilingGetRight", 0x800542BC, 4483, 32},      {"mpCeilingGetLeft", 0x80054420, 4492, 32},
      {"mpLeftWallGetTop", 0x80054584, 4501, 32},       {"mpLeftWallGetBottom", 0x800546E8, 4510, 32},
      {"mpRightWallGetTop", 0x8005484C, 4519, 32},      {"mpRightWallGetBottom", 0x800549B0, 4528, 32}};
  // Tries -1 and 6, the first id past the six lines. Both must be reported unchanged and before
  // any walking.
  for (const Walk& w : walks)
    for (const u32 id : {0xFFFFFFFFu, 6u}) {
      SCOPED_TRACE(fmt::format("{} id {}", w.name, i32(id)));
      ChainFixture f(kMostlyFloors);
      f.plant_checks(w.addr);
      f.cpu().regs.gpr[3] = id;
      f.cpu().regs.gpr[4] = kOut;
      EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(w.addr); }),
                assert_text(addr::kFile, w.assert_line, addr::kExpression));
      const auto reports = f.calls_to(addr::OSReport);
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(3), addr::kFormat);
      EXPECT_EQ(reports[0].arg(4), addr::kFile);
      EXPECT_EQ(reports[0].arg(5), w.assert_line);
      EXPECT_EQ(reports[0].arg(6), id);
      EXPECT_FALSE(reports[0].float_args());
      EXPECT_EQ(reports[0].sp, testing::kStackTop - w.frame);
    }
}

// The start id is valid here, so the first check passes. The walk then arrives at 100, and that id
// fails a second check with its own source line, 4433 or 4453, before the end point is read.
TEST(LineWalks, PlainEndPointChecksTheLastLineAgain) {
  // Line 2's next is 100, a floor past the line count whose next is none.
  for (const bool forward : {true, false}) {
    SCOPED_TRACE(forward ? "mpLib_80053DA4_Floor" : "mpLib_80053ECC_Floor");
    const u32 fn = forward ? 0x80053DA4 : 0x80053ECC, line = forward ? 4433 : 4453;
    ChainFixture f(kMostlyFloors);
    f.plant_checks(fn);
    f.set_u16(f.line_desc(2) + (forward ? 6 : 4), 100);
    // Builds entry 100 by hand: 8 bytes per line, with the descriptor just past the six real ones
    // and flags that make it an enabled floor. Both of its links are set to -1 so that the walk
    // ends there.
    f.set_u32(addr::kLines + 8 * 100, f.line_desc(6));
    f.set_u32(addr::kLines + 8 * 100 + 4, 0x10001);
    f.set_u16(f.line_desc(6) + 4, 0xFFFF);
    f.set_u16(f.line_desc(6) + 6, 0xFFFF);
    f.cpu().regs.gpr[3] = forward ? 1 : 3;
    if (!forward) f.set_u32(f.line_flags_at(3), 0x10001);
    f.cpu().regs.gpr[4] = kOut;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(fn); }), assert_text(addr::kFile, line, addr::kExpression));
    const auto reports = f.calls_to(addr::OSReport);
    ASSERT_EQ(reports.size(), 1u);
    // The report names the line the walk ended on, not the one it started from.
    EXPECT_EQ(reports[0].arg(6), 100u);
  }
}

TEST(LinesConnected, ChainsOfOneKindThroughTheSteps) {
  constexpr u32 mpLinesConnected = 0x80054F68;
  struct Case {
    const char* name;
    u32 a, b;
    // Compared with the squared distance between the two ends, not with the distance itself.
    f64 bound;
    u32 hidden;  // a line made unusable, or 6
    u32 connected;
  };
  const Case cases[] = {
      {"the same line", 2, 2, 2.5, 6, 1},
      {"the next line", 0, 1, 2.5, 6, 1},
      {"over the alternative", 0, 4, 2.5, 6, 1},
      {"a line the alternative jumps", 0, 2, 2.5, 6, 0},
      {"backwards over the alternative", 5, 0, 2.5, 6, 1},
      {"a neighbour of another kind", 2, 3, 2.5, 6, 0},
      {"another kind in between", 2, 4, 2.5, 6, 0},
      {"a hidden alternative", 0, 2, 2.5, 4, 1},
      {"the touch distance equal to the bound", 0, 2, 0.3125, 6, 1},
      {"just inside the bound", 0, 2, 0.3126, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChainFixture f(kMostlyFloors);
    // The routine reads its bound from this address, so the test must store it before the call.
    f.set_f64(0x804D8020, c.bound);
    if (c.hidden < 6) f.set_u32(f.line_flags_at(c.hidden), 0x50000 | kMostlyFloors[c.hidden]);
    f.cpu().regs.gpr[3] = c.a;
    f.cpu().regs.gpr[4] = c.b;
    f.call(mpLinesConnected);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.connected);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  struct Bad {
    u32 a, b, line, id, report_lr;
  };
  const Bad bads[] = {{0xFFFFFFFF, 1, 4656, 0xFFFFFFFF, 0x80054FB8},
                      {6, 1, 4656, 6, 0x80054FB8},
                      {1, 0xFFFFFFFF, 4657, 0xFFFFFFFF, 0x80054FFC},
                      {1, 6, 4657, 6, 0x80054FFC}};
  for (const Bad& b : bads) {
    SCOPED_TRACE(fmt::format("{} {}", i32(b.a), i32(b.b)));
    // The generic planting is not used here: with two pairs of calls, the return address is what
    // tells the check on a from the check on b.
    ChainFixture f(kMostlyFloors);
    // The calls at the places their return addresses give.
    for (const auto& [pc, target] : {std::pair{0x80054FB4u, addr::OSReport}, std::pair{0x80054FC4u, addr::assert_},
                                     std::pair{0x80054FF8u, addr::OSReport}, std::pair{0x80055008u, addr::assert_}})
      f.set_u32(pc, bl_word(pc, target));
    f.cpu().regs.gpr[3] = b.a;
    f.cpu().regs.gpr[4] = b.b;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(mpLinesConnected); }),
              assert_text(addr::kFile, b.line, addr::kExpression));
    const auto reports = f.calls_to(addr::OSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(5), b.line);
    EXPECT_EQ(reports[0].arg(6), b.id);
    EXPECT_EQ(reports[0].lr, b.report_lr);
    EXPECT_EQ(reports[0].sp, testing::kStackTop - 24);
    EXPECT_EQ(f.calls_to(addr::assert_).at(0).lr, b.report_lr + 0x10);
  }
}

}  // namespace
}  // namespace korv::game::sub19_tests
