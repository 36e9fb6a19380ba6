// Settling on the floor contact, the floor and ceiling edge resolution and
// the second-stage ceiling edge resolution in lockstep against guest code written from their steps, in both
// floating-point modes, with logging stand-ins: the query point (offset or
// plain, the bottom offset 0.0 and NaN), the found line, the run end chosen
// by the strict or non-strict comparison (equal and NaN), the neighbour's
// exact kind and enabled test, the position put on the end point, and the
// report when the second query fails.
#include <gtest/gtest.h>

#include <limits>

#include "ppc/fp_bits.h"
#include "sub21_lock_bench.h"

namespace korv::game::sub21_tests {
namespace {

// Both query_x and run branch on these addresses. A function added here needs a look at both:
// query_x falls through to the ceiling offset, while run treats an unlisted address as a floor
// function.
constexpr u32 kSettle = 0x80044838;
constexpr u32 kFloorEdge = 0x80044948;
constexpr u32 kCeilingEdge = 0x80044C74;
constexpr u32 kSecondCeilingEdge = 0x8004AB80;

// Where the query point's x lies relative to the left end of the line's run. For nan the position
// itself is NaN, so the comparison is unordered.
enum class Side { less, equal, greater, nan };

// With found set to a line, the first query succeeds and side, neighbour and second play no part.
// With kNone the function goes on to the run's ends, and second answers the repeated query.
struct Case {
  const char* name;
  u32 plain;     // r4 of the settling; ignored by the edge functions
  f32 offset_y;  // ECB bottom y (floor) or top y (ceiling)
  u32 found;
  f32 dy;
  Side side;
  u32 neighbour, enabled, kind, second;
};

// The query point's x as each function forms it (single additions).
f32 query_x(u32 fn, const Case& c, f32 cx) {
  // The 0.05f repeats the bottom x that set_surface_record stores at record + 0xAC. If only one of
  // them changes, the equal rows stop hitting equality and quietly test another side.
  if (fn == kSettle) return c.plain ? cx : cx + 0.05f;
  // A NaN offset makes this comparison false and so selects the plain position, as the NaN row of
  // the floor table expects.
  if (fn == kFloorEdge) return c.offset_y <= 0.0f ? cx + 0.05f : cx;
  // Both ceiling functions add the top point's x, which set_surface_record stores at record +
  // 0xA4.
  return cx + 0.01f;
}

void run(u32 fn, const Case& c) {
  const bool ceiling = fn == kCeilingEdge || fn == kSecondCeilingEdge;
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(fmt::format("fn {:#x} mode {}: {}", fn, int(mode), c.name));
    game::testing::LockstepBench b;
    load_surface_bench(b);
    rt::Cpu& cpu = b.cpu();
    set_surface_record(cpu, false);
    const f32 cx = c.side == Side::nan ? std::numeric_limits<f32>::quiet_NaN() : 12.3f;
    // This write and the next replace values stored by set_surface_record, so they have to come
    // after it.
    rt::write32(cpu, kLockRecord + 0x04, f32_bits(cx));
    rt::write32(cpu, kLockRecord + (ceiling ? 0xA8 : 0xB0), f32_bits(c.offset_y));
    // The query x is near 12.3, so a left end at 100 puts it to the left and one at -100 to the
    // right. The nan rows keep 100, where an ordinary number would count as left.
    f32 left_x = 100.0f;
    // Equality needs the same bits, so the end is computed with the same single f32 addition. For
    // the settling with plain 0 that is 12.3f + 0.05f, not the literal 12.35f.
    if (c.side == Side::equal) left_x = query_x(fn, c, cx);
    if (c.side == Side::greater) left_x = -100.0f;
    const u32 query = ceiling ? kCeilingQuery : kFloorQuery;
    // Answers are used in call order: found for the first query, second for the one made after the
    // position has been put on an end point. A kNone in second leads to the report.
    answers(cpu, query, {c.found, c.second});
    block(cpu, query, {f32_bits(c.dy), 0x00000301, f32_bits(0.28f), f32_bits(0.96f), f32_bits(0.0f)});
    // The two ends differ in y as well as x (40.25 and 41.7), so taking the wrong one shows in
    // both coordinates.
    block(cpu, ceiling ? kCeilingGetLeft : kFloorGetLeft, {f32_bits(left_x), f32_bits(40.25f), 0});
    block(cpu, ceiling ? kCeilingGetRight : kFloorGetRight, {f32_bits(33.3f), f32_bits(41.7f), 0});
    // All four walks give the same neighbour, so a walk to the wrong side shows only by its id in
    // the log, not by its result.
    for (const u32 id : {kPrevNonFloor, kNextNonFloor, kPrevNonCeiling, kNextNonCeiling})
      answers(cpu, id, {c.neighbour});
    answers(cpu, kEnabled, {c.enabled});
    answers(cpu, kKind, {c.kind});
    cpu.regs.gpr[3] = kLockRecord;
    cpu.regs.gpr[4] = c.plain;
    expect_clean(b, fn);
    EXPECT_GT(logged(cpu), 0u);
  }
  // Puts back the console mode for whatever test runs next in this process.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub21LockSettle, SettlingMatchesTheGuestCode) {
  // Here equality goes to the right end and NaN to the left, which fits a test of x >= left for
  // the right end. The switch value 0x100 has a zero low byte, so a port that looks only at that
  // byte would fail.
  const Case cases[] = {
      {"found, at the bottom point, moved up", 0, 0.3f, 0x51, 0.75f, Side::less, kNone, 1, 4, 0x52},
      {"found, at the position, moved down", 1, 0.3f, 0x51, -0.5f, Side::less, kNone, 1, 4, 0x52},
      {"found, any nonzero switch", 0x100, 0.3f, 0x51, 0.125f, Side::less, kNone, 1, 4, 0x52},
      {"left of the left end", 0, 0.3f, kNone, 0.0f, Side::less, kNone, 1, 4, 0x52},
      {"on the left end: the right end", 0, 0.3f, kNone, 0.0f, Side::equal, kNone, 1, 4, 0x52},
      {"right of it, at the position: offset still subtracted", 1, 0.3f, kNone, 0.0f, Side::greater, kNone, 1, 4, 0x52},
      {"on the left end at the position", 1, -0.7f, kNone, 0.0f, Side::equal, kNone, 1, 4, 0x52},
      {"NaN position: the left end", 0, 0.3f, kNone, 0.0f, Side::nan, kNone, 1, 4, 0x52},
      {"second query finds nothing", 0, 0.3f, kNone, 0.0f, Side::greater, kNone, 1, 4, kNone},
  };
  for (const Case& c : cases) run(kSettle, c);
}

TEST(Sub21LockSettle, FloorEdgeMatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // Equality and NaN both go to the right side here, so the left side needs a strict x < left. A
  // corner needs kind 4 on the left or 8 on the right; 0xC contains both bits and equals neither.
  // The last row has enabled 0 and is still a corner.
  const Case cases[] = {
      {"found, bottom below the position", 0, -0.3f, 0x51, 0.75f, Side::less, kNone, 1, 4, 0x52},
      {"found, bottom offset 0.0", 0, 0.0f, 0x51, -0.5f, Side::less, kNone, 1, 4, 0x52},
      {"found, bottom offset positive: the position", 0, 0.3f, 0x51, -0.5f, Side::less, kNone, 1, 4, 0x52},
      {"found, bottom offset NaN: the position", 0, nan, 0x51, -0.5f, Side::less, kNone, 1, 4, 0x52},
      {"left end, right wall beyond: corner", 0, -0.3f, kNone, 0.0f, Side::less, 0x60, 1, 4, 0x52},
      {"left end, positive offset: corner", 0, 0.3f, kNone, 0.0f, Side::less, 0x60, 1, 4, 0x52},
      {"left end, kind with 4 among others", 0, -0.3f, kNone, 0.0f, Side::less, 0x60, 1, 0xC, 0x52},
      {"left end, a left wall beyond", 0, -0.3f, kNone, 0.0f, Side::less, 0x60, 1, 8, 0x52},
      {"left end, nothing beyond", 0, -0.3f, kNone, 0.0f, Side::less, kNone, 1, 4, 0x52},
      {"on the left end: right side, left wall", 0, -0.3f, kNone, 0.0f, Side::equal, 0x61, 1, 8, 0x52},
      {"right side, a right wall beyond", 0, -0.3f, kNone, 0.0f, Side::greater, 0x61, 1, 4, 0x52},
      {"NaN position: right side", 0, -0.3f, kNone, 0.0f, Side::nan, 0x61, 1, 8, 0x52},
      {"corner, second query fails: report", 0, -0.3f, kNone, 0.0f, Side::greater, 0x61, 0, 8, kNone},
  };
  for (const Case& c : cases) run(kFloorEdge, c);
}

TEST(Sub21LockSettle, CeilingEdgeMatchesTheGuestCode) {
  // Unlike the floor, equality goes to the left side while NaN stays on the right, which fits x <=
  // left. The enabled values 2 and 0x80000000 cover any nonzero answer, and kind 6 contains 4
  // without being equal to it.
  const Case cases[] = {
      {"found", 0, 9.7f, 0x51, -0.75f, Side::less, kNone, 1, 4, 0x52},
      {"left end, right wall beyond: corner", 0, 9.7f, kNone, 0.0f, Side::less, 0x60, 1, 4, 0x52},
      {"on the left end: left side", 0, 9.7f, kNone, 0.0f, Side::equal, 0x60, 1, 4, 0x52},
      {"left side, neighbour disabled", 0, 9.7f, kNone, 0.0f, Side::less, 0x60, 0, 4, 0x52},
      {"left side, neighbour enabled by the sign bit", 0, 9.7f, kNone, 0.0f, Side::less, 0x60, 0x80000000, 4, 0x52},
      {"right side, neighbour enabled by 2", 0, 9.7f, kNone, 0.0f, Side::greater, 0x61, 2, 8, 0x52},
      {"left side, kind with 4 among others", 0, 9.7f, kNone, 0.0f, Side::less, 0x60, 1, 6, 0x52},
      {"left side, nothing beyond", 0, 9.7f, kNone, 0.0f, Side::less, kNone, 1, 4, 0x52},
      {"right side, left wall beyond", 0, 9.7f, kNone, 0.0f, Side::greater, 0x61, 1, 8, 0x52},
      {"NaN position: right side", 0, 9.7f, kNone, 0.0f, Side::nan, 0x61, 1, 8, 0x52},
      {"corner, second query fails: report", 0, 9.7f, kNone, 0.0f, Side::greater, 0x61, 1, 8, kNone},
  };
  for (const Case& c : cases) run(kCeilingEdge, c);
}

// The twin does not ask whether the neighbour is enabled, and reports with its
// own source line.
TEST(Sub22LockCeilingEdge, MatchesTheGuestCode) {
  // The sides are chosen as in the other ceiling function. The NaN offset row checks that a found
  // line moves y by dy alone: a port that went through the top offset would turn y into NaN. The
  // last row uses a disabled neighbour to reach the report.
  const Case cases[] = {
      {"found", 0, 9.7f, 0x51, -0.75f, Side::less, kNone, 1, 4, 0x52},
      {"found, NaN offset moves y by it", 0, std::numeric_limits<f32>::quiet_NaN(), 0x51, 0.5f, Side::less, kNone, 1, 4,
       0x52},
      {"on the left end: left side, right wall", 0, 9.7f, kNone, 0.0f, Side::equal, 0x60, 1, 4, 0x52},
      {"neighbour disabled is still accepted", 0, 9.7f, kNone, 0.0f, Side::less, 0x60, 0, 4, 0x52},
      {"kind with 4 among others", 0, 9.7f, kNone, 0.0f, Side::less, 0x60, 1, 12, 0x52},
      {"nothing beyond", 0, 9.7f, kNone, 0.0f, Side::less, kNone, 1, 4, 0x52},
      {"right side, left wall beyond", 0, 9.7f, kNone, 0.0f, Side::greater, 0x61, 1, 8, 0x52},
      {"right side, a right wall beyond", 0, 9.7f, kNone, 0.0f, Side::greater, 0x61, 1, 4, 0x52},
      {"NaN position: right side", 0, 9.7f, kNone, 0.0f, Side::nan, 0x61, 1, 8, 0x52},
      {"corner, second query fails: report", 0, 9.7f, kNone, 0.0f, Side::less, 0x60, 0, 4, kNone},
  };
  for (const Case& c : cases) run(kSecondCeilingEdge, c);
}

}  // namespace
}  // namespace korv::game::sub21_tests
