// The two ledge searches on the port fixture: the box swept over the
// substep, the nested bounding check, the strict reach, side and height tests,
// the clearance queries and the joint rule, and where the ledge line goes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
// The search toward +x, followed by the one toward -x; the remaining addresses are stubbed.
constexpr u32 mpColl_80044164 = 0x80044164;
constexpr u32 mpColl_800443C4 = 0x800443C4;
constexpr u32 mpLib_80051BA8_Floor = 0x80051BA8;
constexpr u32 mpCheckMultiple = 0x80051EC8;
constexpr u32 mpFloorGetRight = 0x80053FF4;
constexpr u32 mpFloorGetLeft = 0x80054158;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpCheckedBounding = 0x800588C8;
constexpr u32 mpBoundingCheck = 0x800588D0;
constexpr u32 mpUncheckBounding = 0x80058AA0;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
constexpr u32 kOut = 0x80410000;
// Planted in the out word, so that an unwanted write shows.
constexpr u32 kSentinel = 0xDEADBEEF;
constexpr u32 kNone = 0xFFFFFFFF;
// The line the floor-end search answers by default, and the id expected in the out word.
constexpr u32 kLedgeLine = 0x40;
constexpr u32 kFrame = kStackTop - 96;

f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
void put(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }

// What differs between the two directions. floor_end is the lookup for the end of the found line:
// the left end for +x, the right end for -x. side and mask are the values expected in the calls.
struct Side {
  const char* name;
  u32 fn, floor_end;
  u32 side, mask;
  f32 box_left, box_right;  // from S.x 10, P.x 14, reach 2, side point x 3 / -3.5
};
// The box covers the move and is extended on the searched side: 14 + 3 + 2 = 19 on the right for
// +x, 10 - 3.5 - 2 = 4.5 on the left for -x. The other edge is the bare position.
const Side kPlus{"+x", at::mpColl_80044164, at::mpFloorGetLeft, 1, 6, 10.0f, 19.0f};
const Side kMinus{"-x", at::mpColl_800443C4, at::mpFloorGetRight, kNone, 10, 4.5f, 14.0f};

// Stub answers and inputs for one run. The defaults describe a ledge with clear paths, no bounding
// in force and a valid out pointer, so a case spells out only what it changes.
struct Search {
  f32 qx, qy;  // point found by the floor-end search
  f32 ex, ey;  // floor end
  u32 floor_line = kLedgeLine;
  // Used in call order; zero, or running past the end of the list, means the path is clear.
  std::vector<u32> hits{};  // answers of the clearance queries, the line hit in the word
  u32 bounding_in_force = 0;
  u32 out = kOut;
  f32 sx = 10.0f;  // substep_origin x
};

// Keeps the fixture alive after run returns, so that the tests can inspect memory and calls. order
// records the stubbed calls across all targets.
struct SearchRun {
  PortFixture f;
  u32 result = 0;
  std::vector<u32> order;
};

// Sets up the record and stubs, then makes the one guest call. Position is (14, 20) and substep
// origin (10, 30) unless the case changes sx, so the swept heights run downward from 30 to 20.
void run(SearchRun& r, const Side& side, const Search& s) {
  PortFixture& f = r.f;
  f.register_unit("vantor/mp/mpcoll");
  // The joint lookup is listed twice after each clearance query, matching the pair of lines whose
  // joints are compared: the ledge line and the line that was hit.
  engine_smoke::plant_bl_calls(f, side.fn,
                            {at::mpCheckedBounding, at::mpBoundingCheck, at::mpLib_80051BA8_Floor, side.floor_end,
                             at::mpCheckMultiple, at::mpJointFromLine, at::mpJointFromLine, at::mpCheckMultiple,
                             at::mpJointFromLine, at::mpJointFromLine, at::mpUncheckBounding});
  f.set_f32(0x804D7F98, 1.5f);       // H
  f.set_f32(0x804D7FF8, 8.0f);       // R
  f.set_f32(0x804D7FC8, 0.75f);      // D
  f.set_f32(kRecord + 0x04, 14.0f);  // P
  f.set_f32(kRecord + 0x08, 20.0f);
  f.set_f32(kRecord + 0x10, s.sx);  // S
  f.set_f32(kRecord + 0x14, 30.0f);
  f.set_u32(kRecord + 0x3C, 0x19);
  f.set_u32(kRecord + 0x48, 0x31);
  f.set_u32(kRecord + 0x4C, 0x32);
  // These three are the horizontal reach, the vertical offset and the height factor of the box, as
  // its expected edges show.
  f.set_f32(kRecord + 0x54, 2.0f);  // ledge_snap
  f.set_f32(kRecord + 0x58, 1.0f);
  f.set_f32(kRecord + 0x5C, 4.0f);
  f.set_f32(kRecord + 0xA4, 0.25f);  // ecb top
  f.set_f32(kRecord + 0xA8, 7.0f);
  f.set_f32(kRecord + 0xAC, 0.5f);  // bottom
  f.set_f32(kRecord + 0xB0, 0.0f);
  f.set_f32(kRecord + 0xB4, 3.0f);   // right x
  f.set_f32(kRecord + 0xBC, -3.5f);  // left x
  f.set_u32(kOut, kSentinel);
  // Each target appears once here, unlike in the list above, because a stub belongs to an address
  // and not to a call site.
  const std::vector<u32> kAll{at::mpCheckedBounding, at::mpBoundingCheck, at::mpLib_80051BA8_Floor, side.floor_end,
                              at::mpCheckMultiple,   at::mpJointFromLine, at::mpUncheckBounding};
  // The stubs hold references to this counter and to s, so they are usable only for the call made
  // inside this function.
  u32 query = 0;
  for (const u32 target : kAll) {
    f.stub(target, [&r, &s, &query, target](rt::Cpu& cpu) {
      r.order.push_back(target);
      switch (target) {
        case at::mpCheckedBounding: cpu.regs.gpr[3] = s.bounding_in_force; break;
        case at::mpLib_80051BA8_Floor:
          if (s.floor_line != kNone) {
            put(cpu, cpu.regs.gpr[3], s.qx);
            put(cpu, cpu.regs.gpr[3] + 4, s.qy);
            put(cpu, cpu.regs.gpr[3] + 8, 0.0f);
          }
          cpu.regs.gpr[3] = s.floor_line;
          break;
        case at::mpFloorGetLeft:
        case at::mpFloorGetRight:
          put(cpu, cpu.regs.gpr[4], s.ex);
          put(cpu, cpu.regs.gpr[4] + 4, s.ey);
          put(cpu, cpu.regs.gpr[4] + 8, 0.0f);
          break;
        case at::mpCheckMultiple: {
          const u32 hit = query < s.hits.size() ? s.hits[query] : 0;
          ++query;
          // The hit line is written only on a hit, so the function may read that word only after a
          // nonzero answer.
          if (hit != 0) rt::write32(cpu, cpu.regs.gpr[4], hit);
          cpu.regs.gpr[3] = hit != 0;
          break;
        }
        case at::mpJointFromLine: {
          // The ledge line and 0x51 belong to joint 1, 0x50 to joint 2.
          const std::map<u32, u32> joints{{kLedgeLine, 1}, {0x51, 1}, {0x50, 2}};
          // at() throws for an id outside the map, so a joint lookup on an unexpected line cannot
          // pass unnoticed.
          cpu.regs.gpr[3] = joints.at(cpu.regs.gpr[3]);
          break;
        }
        default: break;
      }
    });
  }
  f.cpu().regs.gpr[3] = kRecord;
  f.cpu().regs.gpr[4] = s.out;
  f.call(side.fn);
  r.result = f.cpu().regs.gpr[3];
  EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
}

TEST(Sub21LedgeSearch, BoxAndCallsOfAFoundLedge) {
  for (const Side* side : {&kPlus, &kMinus}) {
    SCOPED_TRACE(side->name);
    SearchRun r;
    const bool plus = side == &kPlus;
    // Both points lie beyond the ECB bottom at (14.5, 20) in the searched direction and above it,
    // one unit apart in x, well inside the reach of 8.
    run(r, *side, plus ? Search{17.0f, 22.0f, 16.0f, 21.0f} : Search{5.0f, 22.0f, 6.0f, 21.0f});
    EXPECT_EQ(r.result, 1u);
    EXPECT_EQ(rt::read32(r.f.cpu(), kOut), kLedgeLine);
    // No joint lookup appears in the order, because both paths are clear and there is no hit line
    // to compare.
    EXPECT_EQ(r.order,
              (std::vector<u32>{at::mpCheckedBounding, at::mpBoundingCheck, at::mpLib_80051BA8_Floor, side->floor_end,
                                at::mpCheckMultiple, at::mpCheckMultiple, at::mpUncheckBounding}));
    // h = H * 4 = 6 around the swept heights 21 .. 31 (offset 1).
    const auto box = r.f.calls_to(at::mpBoundingCheck).at(0);
    EXPECT_EQ(box.farg(1), f64(side->box_left));
    EXPECT_EQ(box.farg(2), 15.0);
    EXPECT_EQ(box.farg(3), f64(side->box_right));
    EXPECT_EQ(box.farg(4), 37.0);
    const auto search = r.f.calls_to(at::mpLib_80051BA8_Floor).at(0);
    EXPECT_EQ(search.arg(3), kRecord + 0x140);
    EXPECT_EQ(search.arg(4), 0x19u);
    EXPECT_EQ(search.arg(5), 0x31u);
    EXPECT_EQ(search.arg(6), 0x32u);
    EXPECT_EQ(search.arg(7), side->side);
    // The floor-end search must use the very box given to the bounding check; otherwise lines
    // outside the checked region could be asked for.
    for (u32 i = 1; i <= 4; ++i) EXPECT_EQ(search.farg(i), box.farg(i));
    const auto end = r.f.calls_to(side->floor_end).at(0);
    EXPECT_EQ(end.arg(3), kLedgeLine);
    EXPECT_EQ(end.arg(4), kFrame + 20);
    const auto queries = r.f.calls_to(at::mpCheckMultiple);
    const f32 qx = plus ? 17.0f : 5.0f;
    // Two paths lead to the ledge point: one from the ECB top at (14.25, 27), one from the ECB
    // bottom lifted by 0.75, at (14.5, 20.75).
    const f32 starts[2][2] = {{14.0f + 0.25f, 20.0f + 7.0f}, {14.0f + 0.5f, 0.75f + (20.0f + 0.0f)}};
    for (u32 i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(queries[i].arg(3), 0u);
      EXPECT_EQ(queries[i].arg(4), kFrame + 16);
      EXPECT_EQ(queries[i].arg(5), 0u);
      EXPECT_EQ(queries[i].arg(6), 0u);
      EXPECT_EQ(queries[i].arg(7), side->mask);
      EXPECT_EQ(queries[i].arg(8), 0x31u);
      EXPECT_EQ(queries[i].arg(9), 0x32u);
      EXPECT_EQ(queries[i].farg(1), f64(starts[i][0]));
      EXPECT_EQ(queries[i].farg(2), f64(starts[i][1]));
      EXPECT_EQ(queries[i].farg(3), f64(qx));
      EXPECT_EQ(queries[i].farg(4), 22.0);
    }
  }
}

// Each limit is tried from both sides where the strictness matters. A result of 1 with no queries
// is legitimate: the paths are tested only if the bottom is not above the ledge point.
TEST(Sub21LedgeSearch, TestsAndClearance) {
  struct Case {
    const char* name;
    const Side* side;
    Search search;
    u32 result;
    u32 queries;
  };
  // Reach is measured from the floor end to the ledge point in the searched direction: 24 - 16 = 8
  // fails, 23.5 - 16 = 7.5 passes, and -20 - 16 = -36 passes because no absolute value is taken.
  // The side test puts the bottom at x = 14 + 0.5 = 14.5, so a floor end at 14.5 fails for both
  // directions, while 14.25 passes for -x.
  const Case cases[] = {
      {"no floor end in the box", &kPlus, {0, 0, 0, 0, kNone}, 0, 0},
      {"+x reach exactly R fails", &kPlus, {24.0f, 22.0f, 16.0f, 21.0f}, 0, 0},
      {"+x reach just below R", &kPlus, {23.5f, 22.0f, 16.0f, 21.0f}, 1, 2},
      {"+x reach is signed: far behind passes", &kPlus, {-20.0f, 22.0f, 16.0f, 21.0f}, 1, 2},
      {"-x reach exactly R fails", &kMinus, {-2.0f, 22.0f, 6.0f, 21.0f}, 0, 0},
      {"+x bottom at the floor end fails", &kPlus, {17.0f, 22.0f, 14.5f, 21.0f}, 0, 0},
      {"-x bottom at the floor end fails", &kMinus, {10.0f, 22.0f, 14.5f, 21.0f}, 0, 0},
      {"-x bottom past the floor end", &kMinus, {10.0f, 22.0f, 14.25f, 21.0f}, 1, 2},
      {"bottom level with the floor end fails", &kPlus, {17.0f, 22.0f, 16.0f, 20.0f}, 0, 0},
      {"bottom above the ledge point: no queries", &kPlus, {17.0f, 19.5f, 16.0f, 21.0f}, 1, 0},
      {"bottom level with the ledge point: queries", &kPlus, {17.0f, 20.0f, 16.0f, 21.0f}, 1, 2},
      {"first query hits another joint", &kPlus, {17.0f, 22.0f, 16.0f, 21.0f, kLedgeLine, {0x50}}, 0, 1},
      {"own joint does not block; second hits another",
       &kPlus,
       {17.0f, 22.0f, 16.0f, 21.0f, kLedgeLine, {0x51, 0x50}},
       0,
       2},
      {"both hit the own joint", &kMinus, {5.0f, 22.0f, 6.0f, 21.0f, kLedgeLine, {0x51, 0x51}}, 1, 2},
      {"no out word", &kPlus, {17.0f, 22.0f, 16.0f, 21.0f, kLedgeLine, {}, 0, 0}, 1, 2},
      {"bounding in force, found", &kPlus, {17.0f, 22.0f, 16.0f, 21.0f, kLedgeLine, {}, 1}, 1, 2},
      {"bounding in force, not found", &kMinus, {0, 0, 0, 0, kNone, {}, 1}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SearchRun r;
    run(r, *c.side, c.search);
    EXPECT_EQ(r.result, c.result);
    // The out word changes only on success and with a nonzero pointer; in every other case the
    // sentinel must still be there.
    EXPECT_EQ(rt::read32(r.f.cpu(), kOut), c.result == 1 && c.search.out != 0 ? kLedgeLine : kSentinel);
    EXPECT_EQ(r.f.calls_to(at::mpCheckMultiple).size(), c.queries);
    // Bounding that is already in force belongs to the caller: the search then neither sets nor
    // clears it. If it set the bounding itself, it must clear it last, on failure as well as on
    // success.
    const u32 own = c.search.bounding_in_force == 0;
    EXPECT_EQ(r.f.calls_to(at::mpBoundingCheck).size(), own);
    EXPECT_EQ(r.f.calls_to(at::mpUncheckBounding).size(), own);
    if (own != 0) {
      EXPECT_EQ(r.order.back(), at::mpUncheckBounding);
    }
    EXPECT_EQ(r.f.calls_to(c.side->floor_end).size(), c.search.floor_line == kNone ? 0u : 1u);
    // The floor-end search's point stays in contact_point.
    if (c.search.floor_line != kNone) {
      // This holds for failed searches too, since the point is written by the search before the
      // reach, side and height tests run.
      EXPECT_EQ(f32_at(r.f.cpu(), kRecord + 0x140), c.search.qx);
    }
    for (const auto& call : r.f.calls_to(at::mpJointFromLine)) {
      // Compared lines must be the ledge line or a line that was actually hit; a stale word from
      // the frame would show up here.
      EXPECT_TRUE(call.arg(3) == kLedgeLine || call.arg(3) == 0x50 || call.arg(3) == 0x51);
    }
  }
}

// The box must span the move in x whichever way it went. The floor-end search answers -1, so the
// runs end after the box and only its edges matter.
TEST(Sub21LedgeSearch, HorizontalExtentOfTheBox) {
  struct Case {
    const char* name;
    const Side* side;
    f32 sx;
    f32 left, right;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // With origin 18 the move runs from 18 to 14: the +x box is 14 to 18 + 5 = 23, the -x box 14 -
  // 5.5 = 8.5 to 18. A NaN origin fails the comparison, so it lands on the right edge for +x and
  // on the left edge for -x, while the position supplies the other edge.
  const Case cases[] = {
      {"+x, no move along x", &kPlus, 14.0f, 14.0f, 19.0f},
      {"-x, no move along x", &kMinus, 14.0f, 8.5f, 14.0f},
      {"+x, moving toward -x", &kPlus, 18.0f, 14.0f, 23.0f},
      {"-x, moving toward -x", &kMinus, 18.0f, 8.5f, 18.0f},
      {"+x, NaN origin takes the second branch", &kPlus, nan, 14.0f, nan},
      {"-x, NaN origin takes the second branch", &kMinus, nan, nan, 14.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SearchRun r;
    Search s{0, 0, 0, 0, kNone};
    s.sx = c.sx;
    run(r, *c.side, s);
    EXPECT_EQ(r.result, 0u);
    const auto box = r.f.calls_to(at::mpBoundingCheck).at(0);
    // Treats two NaNs as equal, which a plain comparison would not.
    const auto same = [](f64 got, f32 want) { return std::isnan(want) ? std::isnan(got) : got == f64(want); };
    EXPECT_TRUE(same(box.farg(1), c.left)) << box.farg(1);
    EXPECT_TRUE(same(box.farg(3), c.right)) << box.farg(3);
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
