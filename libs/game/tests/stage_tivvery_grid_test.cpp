// The tivvery block grid's home positions and start-up on the port fixture:
// the two groups' extremes from the block joints (threshold, NaN, a group
// with no joint), the columns and rows computed from the unit's constants
// read at their addresses (an unusual conversion constant shows), the
// conversion's two stack words, the store order, and the start-up's touch
// callbacks, hidden joints and initial placements.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_tivvery_fixture.h"
#include "ppc/fp.h"

namespace korv::game::stage_tivvery_grid_test {
namespace {

using stage_tivvery_fixture::TivveryFixture;

// kC583 is a double and takes eight bytes, up to kC697; the others are singles.
constexpr u32 kC256 = 0x804DBA80, kC257 = 0x804DBA84, kC577 = 0x804DBA88, kC583 = 0x804DBA98, kC697 = 0x804DBAA0,
              kC698 = 0x804DBAA4, kC699 = 0x804DBAA8, kC700 = 0x804DBAAC;
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

// The members are named after the addresses above. c257 serves three purposes in the steps: the
// dividing line between the groups, the first column's fraction and the z of each home. c697 and
// c698 are the values the maximum and minimum searches start from.
struct Constants {
  f64 c256 = 0.5, c257 = 1.5, c577 = 0.3, c699 = 0.7, c700 = 0.875, c697 = -1.0e6, c698 = 1.0e6;
  // 2^52 + 2^31 - 3: the converted row numbers come out three higher.
  f64 c583 = 4503601774854141.0;
};

struct Position {
  f64 x, y;
};

// Adds joints with chosen world positions to the fixture. A test sets the constants and the
// positions, runs kHomesFill, and compares the homes with expected_homes, which repeats the
// arithmetic in the same rounding steps.
struct TivveryGrid : TivveryFixture {
  // Indexed by joint number. The handler below reads up to entry 29 without checking the size, so
  // a replacement has to hold thirty entries.
  std::vector<Position> positions = std::vector<Position>(30);

  TivveryGrid() {
    // Joint ids with the top bit set: the ports pass them sign-extended.
    for (u32 s = 0; s < 30; ++s) f.set_u16(kJointIds + 2 * s, u16(0x8000 + s));
    f.stub(lb_8000B1CC, [this](rt::Cpu& c) {
      // Gets the joint's number back from its address. A null joint wraps around to a huge number,
      // fails the s < 30 test and is placed at the origin.
      const u32 s = (c.regs.gpr[3] - kJoints) / 0x100;
      const Position p = s < 30 ? positions[s] : Position{0, 0};
      rt::write32(c, c.regs.gpr[5], bits_of(p.x));
      rt::write32(c, c.regs.gpr[5] + 4, bits_of(p.y));
      // The homes take their z from a constant, so this value must not turn up in them.
      rt::write32(c, c.regs.gpr[5] + 8, bits_of(-5.0));
    });
  }
  // The singles are rounded here, which is why expected_homes casts each of them to f32 before
  // use; the double goes in unrounded.
  void set_constants(const Constants& k) {
    put(kC256, k.c256);
    put(kC257, k.c257);
    put(kC577, k.c577);
    f.set_f64(kC583, k.c583);
    put(kC697, k.c697);
    put(kC698, k.c698);
    put(kC699, k.c699);
    put(kC700, k.c700);
  }
  // The home positions the steps give for these joints and constants.
  std::vector<u32> expected_homes(const Constants& k) {
    // First finds each group's extremes, then spreads three columns and five rows over them. All
    // intermediate results are kept at single precision, since the comparison is of exact bits.
    struct Group {
      f64 max_x, min_x, max_y, min_y;
    };
    // The maxima start at the low constant and the minima at the high one, so the first joint
    // replaces both. A group without joints keeps them: its span is -1e6 - 1e6 = -2e6, the step
    // about -600000, and the middle column comes out near -600000 * 0.5 + 1e6 = 700000.
    Group groups[2] = {{f32(k.c697), f32(k.c698), f32(k.c697), f32(k.c698)},
                       {f32(k.c697), f32(k.c698), f32(k.c697), f32(k.c698)}};
    const f64 threshold = f32(k.c257);
    for (const Position& p : positions) {
      const f64 x = f32(p.x), y = f32(p.y);
      // A NaN x fails the comparison and goes to the right group, where it changes neither x
      // extreme while its y still counts. In the NaN case joint 4 has y = 7 * 4 - 50 = -22, which
      // becomes the right group's lowest y; its other joints start at 55.
      Group& g = groups[x < threshold ? 0 : 1];
      // Four separate checks without else, because one joint can be both the highest and the
      // lowest so far.
      if (x > g.max_x) g.max_x = x;
      if (x < g.min_x) g.min_x = x;
      if (y > g.max_y) g.max_y = y;
      if (y < g.min_y) g.min_y = y;
    }
    std::vector<u32> out(90);
    for (u32 side = 0; side < 2; ++side) {
      const Group& g = groups[side];
      // The subtraction and the multiplication each round to single. Computing the product in
      // double and rounding once could differ in the last bit.
      const f64 sx = ppc::fmuls(ppc::fsubs(g.max_x, g.min_x), f32(k.c577));
      const f64 sy = ppc::fmuls(ppc::fsubs(g.max_y, g.min_y), f32(k.c699));
      // Fused multiply-adds round once, after the addition. For the left group of the split case,
      // x runs from -20.5 to -3, sx is about 5.25, and the columns are near -12.625, -17.875 and
      // -15.906, so they do not ascend with the column number.
      const f64 xs[3] = {ppc::fmadds(sx, threshold, g.min_x), ppc::fmadds(sx, f32(k.c256), g.min_x),
                         ppc::fmadds(sx, f32(k.c700), g.min_x)};
      for (u32 row = 0; row < 5; ++row) {
        // The usual integer conversion by way of a double: these two words read as 2^52 + 2^31 +
        // row. Subtracting the usual constant 2^52 + 2^31 leaves the row; with the one in
        // Constants row 2 gives 5, which shows whether a port reads the constant or converts
        // directly.
        const f64 d = std::bit_cast<f64>((u64(0x43300000) << 32) | (row ^ 0x80000000u));
        const f64 fk = ppc::fsubs(d, k.c583);
        const f64 y = ppc::fmadds(sy, fk, g.min_y);
        for (u32 col = 0; col < 3; ++col) {
          // Word index of the position: row 1, right side, column 2 is (72 + 60) / 4 = 33.
          const u32 at = (row * 72 + (3 * side + col) * 12) / 4;
          out[at] = bits_of(xs[col]);
          out[at + 1] = bits_of(y);
          out[at + 2] = bits_of(threshold);
        }
      }
    }
    return out;
  }
  void expect_homes(const Constants& k) {
    // Compares the stored bits, so a NaN can match and a difference in the last place is not
    // hidden by a tolerance.
    const std::vector<u32> expected = expected_homes(k);
    for (u32 i = 0; i < 90; ++i)
      EXPECT_EQ(word(kHomes + 4 * i), expected[i])
          << fmt::format("row {} col {} word {}: {} for {}", i / 18, (i % 18) / 3, i % 3, single(kHomes + 4 * i),
                         single_of(expected[i]));
  }
};

TEST_F(TivveryGrid, HomePositionsSpanEachGroupsJoints) {
  struct Case {
    std::string what;
    Constants k;
    std::vector<Position> positions;
  };
  std::vector<Position> split, on_threshold, all_right, with_nan;
  for (u32 s = 0; s < 30; ++s) {
    // Left joints run from x = -3 down to -20.5, right ones from 40 up to 75; the y values repeat
    // with period five.
    split.push_back({s < 15 ? -3.0 - 1.25 * s : 40.0 + 2.5 * (s - 15), 4.0 + 3.1 * (s % 5)});
    // As a single, 1.4999999 is the value next below 1.5. Even joints are exactly on the line and
    // go right, odd ones go left, so a port testing with <= would give other homes.
    on_threshold.push_back({s % 2 == 0 ? 1.5 : 1.4999999, -2.0 * s});
    // All joints are beyond the line, so the left group never leaves its start values.
    all_right.push_back({100.0 + s, 10.0 + s});
    with_nan.push_back({s == 4 ? kNaN : (s < 15 ? -10.0 - s : 30.0 + s), s == 9 ? kNaN : 7.0 * s - 50.0});
  }
  Constants odd;
  // With c257 at zero the left group's first column falls on its lowest x and the z of all homes
  // is 0, while the other fractions have no exact binary form and bring out rounding differences.
  odd.c256 = 0.4;
  odd.c257 = 0.0;
  odd.c577 = 1.0 / 3.0;
  odd.c699 = 0.2;
  odd.c700 = 0.9;
  odd.c583 = 4503601774854144.0;  // the usual 2^52 + 2^31
  const std::vector<Case> cases = {
      {"split groups, constants in use", Constants{}, split},
      {"on the threshold goes right", Constants{}, on_threshold},
      {"no joint on the left keeps its start extremes", Constants{}, all_right},
      {"NaN coordinates", odd, with_nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, and the counts below expect the calls of a single run.
    f.clear_calls();
    set_constants(c.k);
    positions = c.positions;
    // A pattern the arithmetic is not expected to give, so a word the port fails to store stands
    // out.
    for (u32 i = 0; i < 90; ++i) f.set_u32(kHomes + 4 * i, 0xDEADBEEF);
    // The function's frame is 152 bytes, so its locals are checked relative to the stack pointer
    // at entry less 152: the position buffer at 0x20, the conversion words at 0x30 and 0x34.
    const u32 sp = r1();
    const mem::WriteLog log = call(kHomesFill, {kGObj});
    expect_homes(c.k);
    // Every joint, looked up by its sign-extended id, then its position.
    const auto parts = f.calls_to(Ground_801C3FA4);
    const auto worlds = f.calls_to(lb_8000B1CC);
    ASSERT_EQ(parts.size(), 30u);
    ASSERT_EQ(worlds.size(), 30u);
    for (u32 s = 0; s < 30; ++s) {
      EXPECT_EQ(parts[s].arg(3), kGObj);
      EXPECT_EQ(parts[s].arg(4), 0xFFFF8000u + s);
      EXPECT_EQ(worlds[s].arg(3), joint(s));
      EXPECT_EQ(worlds[s].arg(4), 0u);
      EXPECT_EQ(worlds[s].arg(5), sp - 152 + 0x20);
    }
    // The conversion's words: the row's low word, then the high word.
    std::vector<std::pair<u32, u32>> conversions;
    // Picks the four-byte stores to the two conversion words and puts their bytes together from
    // the highest down, as the guest stores them.
    for (const auto& w : log)
      if ((w.addr == sp - 152 + 0x30 || w.addr == sp - 152 + 0x34) && w.data.size() == 4)
        conversions.push_back({w.addr - (sp - 152),
                               u32(w.data[0]) << 24 | u32(w.data[1]) << 16 | u32(w.data[2]) << 8 | w.data[3]});
    // Two groups of five rows, each converting its row number once with two stores.
    ASSERT_EQ(conversions.size(), 20u);
    for (u32 i = 0; i < 10; ++i) {
      // The row starts again at 0 for the second group, hence i % 5. The sign bit is flipped in
      // the low word, as the conversion of a signed integer needs.
      EXPECT_EQ(conversions[2 * i], (std::pair<u32, u32>{0x34, (i % 5) ^ 0x80000000u}));
      EXPECT_EQ(conversions[2 * i + 1], (std::pair<u32, u32>{0x30, 0x43300000u}));
    }
    // Home stores: left group row by row, then the right group, each row
    // in ascending address order.
    std::vector<u32> stores;
    for (const auto& w : log)
      if (w.addr >= kHomes && w.addr < kHomes + 360) stores.push_back(w.addr - kHomes);
    std::vector<u32> expected;
    // Because a row holds both groups, finishing the left one first means jumping back: its last
    // store is at 4 * 72 + 32 = 320, and the next one, for the right group, at 36.
    for (u32 side = 0; side < 2; ++side)
      for (u32 row = 0; row < 5; ++row)
        for (u32 i = 0; i < 9; ++i) expected.push_back(row * 72 + side * 36 + 4 * i);
    EXPECT_EQ(stores, expected);
    EXPECT_EQ(r1(), sp);
  }
}

// The calling convention lets a caller keep values in r14 to r31 and f14 to f31 across a call, so
// a port that uses them has to put them back.
TEST_F(TivveryGrid, HomePositionsKeepTheCalleeSavedRegisters) {
  set_constants(Constants{});
  for (u32 s = 0; s < 30; ++s) positions[s] = {s < 10 ? -1.0 * s : 1.0 * s, 2.0 * s};
  auto& regs = f.cpu().regs;
  for (u32 r = 14; r < 32; ++r) {
    // Each register gets a value of its own, so that restoring from a neighbour's place would show
    // as well.
    regs.gpr[r] = 0x11110000 + r;
    regs.fpr[r] = {r + 0.5, r + 0.25};
  }
  call(kHomesFill, {kGObj});
  for (u32 r = 14; r < 32; ++r) {
    EXPECT_EQ(regs.gpr[r], 0x11110000u + r) << "r" << r;
    EXPECT_EQ(regs.fpr[r].ps0, r + 0.5) << "f" << r;
  }
}

TEST_F(TivveryGrid, AMissingBlockJointIsReportedAndTheWalkGoesOn) {
  set_constants(Constants{});
  assert_returns = true;
  // Joint 7 has the id 0x8007, hence the mask before the comparison.
  f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[4] & 0xFF) == 7 ? 0 : joint(c.regs.gpr[4] & 0xFF); });
  call(kHomesFill, {kGObj});
  const auto stops = f.calls_to(__assert);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].arg(3), kUnitFile);
  EXPECT_EQ(stops[0].arg(4), 1014u);
  EXPECT_EQ(stops[0].arg(5), kNullJoint);
  const auto worlds = f.calls_to(lb_8000B1CC);
  ASSERT_EQ(worlds.size(), 30u);
  // The null joint is still passed on to the position lookup, and the walk reaches all thirty
  // joints.
  EXPECT_EQ(worlds[7].arg(3), 0u);
}

// Replaces the placement by a recorder, so these tests see which cells are placed without running
// the placement itself.
struct TivveryGridStart : TivveryFixture {
  TivveryGridStart() {
    for (u32 s = 0; s < 30; ++s) {
      // The joint and collision ids start at different numbers, so mixing up the two tables, or
      // passing the bare index, would show.
      f.set_u16(kJointIds + 2 * s, u16(0x10 + s));
      // Entry 3 has its top bit set and must arrive sign-extended, as 0xFFFFFFF0.
      f.set_u16(kCollisionIds + 2 * s, u16(s == 3 ? 0xFFF0 : 0x40 + s));
    }
    f.stub(kPlace);
  }
};

TEST_F(TivveryGridStart, InstallsTouchCallbacksHidesTheJointsThenPlacesTheLayout) {
  // Cell i is row i / 6, column i % 6. Among the values are 3, 0x81 and 0xFF, none of which leads
  // to a placement: just the cells holding 1 or 2 do.
  const u8 layout[30] = {2, 1, 0, 3, 0xFF, 1, 0, 0, 2, 0, 0, 0, 0x81, 0, 0, 0, 0, 0,
                         0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0, 1};
  for (u32 i = 0; i < 30; ++i) f.set_u8(kLayout + i, layout[i]);
  call(kGridStart, {kGObj});
  const auto callbacks = f.calls_to(mpJointSetCb2);
  ASSERT_EQ(callbacks.size(), 30u);
  for (u32 i = 0; i < 30; ++i) {
    EXPECT_EQ(callbacks[i].arg(3), i == 3 ? 0xFFFFFFF0u : 0x40 + i);
    EXPECT_EQ(callbacks[i].arg(4), kGround);
    EXPECT_EQ(callbacks[i].arg(5), kTouch);
  }
  EXPECT_EQ(args_of(Ground_801C3FA4, 4), ([] {
              std::vector<u32> v;
              for (u32 i = 0; i < 30; ++i) v.push_back(0x10 + i);
              return v;
            }()));
  std::vector<u32> hidden;
  for (u32 i = 0; i < 30; ++i) hidden.push_back(joint(0x10 + i));
  EXPECT_EQ(args_of(TUL_JObjSetFlags, 3), hidden);
  EXPECT_EQ(args_of(TUL_JObjSetFlags, 4), std::vector<u32>(30, 0x10));
  // Calls: the thirty callbacks, the thirty joints each hidden at once, then
  // the placements.
  std::vector<u32> expected(30, mpJointSetCb2);
  // The lookup and the hiding alternate joint by joint, while the callbacks have all been
  // installed before the first lookup.
  for (u32 i = 0; i < 30; ++i) expected.insert(expected.end(), {Ground_801C3FA4, TUL_JObjSetFlags});
  expected.insert(expected.end(), 5, kPlace);
  EXPECT_EQ(targets(), expected);
  struct Placed {
    u32 col, row, variety;
  } placed[] = {{0, 0, 2}, {1, 0, 1}, {5, 0, 1}, {2, 1, 2}, {5, 4, 1}};
  // The placements follow the cell numbers, and the column is passed before the row: cell 8
  // arrives as column 2, row 1.
  const auto places = f.calls_to(kPlace);
  ASSERT_EQ(places.size(), 5u);
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(places[i].arg(3), kGObj);
    EXPECT_EQ(places[i].arg(4), placed[i].col);
    EXPECT_EQ(places[i].arg(5), placed[i].row);
    EXPECT_EQ(places[i].arg(6), placed[i].variety);
    EXPECT_EQ(places[i].arg(7), 3u);
  }
}

TEST_F(TivveryGridStart, AMissingBlockJointIsReportedAndNotHidden) {
  assert_returns = true;
  // These ids are small and positive, so the whole argument can be compared; cell 5 has id 0x15.
  f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0x10 + 5 ? 0 : joint(c.regs.gpr[4]); });
  call(kGridStart, {kGObj});
  const auto stops = f.calls_to(__assert);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].arg(3), kUnitFile);
  EXPECT_EQ(stops[0].arg(4), 1203u);
  EXPECT_EQ(stops[0].arg(5), kUnitCondition);
  const auto hidden = args_of(TUL_JObjSetFlags, 3);
  // Unlike the home walk, which passes the null on, the start-up leaves the missing joint out and
  // goes on with the others.
  EXPECT_EQ(hidden.size(), 29u);
  for (const u32 j : hidden) EXPECT_NE(j, 0u);
}

TEST_F(TivveryGridStart, TheInitialBlocksTakeSlotsInTheOrderOfTheirCells) {
  // The real placement: an empty grid fills slots 0, 1, 2, ... row by row.
  f.stub(kPlace, nullptr);
  // Registering the unit again after taking the stub off puts the port's own placement back in
  // place of the fixture's recorder.
  f.register_unit("vantor/gr/grtivvery");
  for (u32 i = 0; i < 30; ++i) f.set_u8(kLayout + i, 0);
  // Set in mixed order on purpose of the check: cells 2, 7, 13 and 25 are rows 0, 1, 2 and 4, and
  // their slots must follow the cell number. Cell 2 holds 2, the others 1.
  for (const u32 cell : {7u, 2u, 13u, 25u}) f.set_u8(kLayout + cell, cell % 2 == 0 ? 2 : 1);
  f.stub(Ground_GetStageGObj, [](rt::Cpu& c) {
    // One object per id, 0x1000 apart, with its own record at 0x800: id 3 gives 0x80783000 and the
    // record 0x80783800. Calls with the same id get the same object.
    const u32 m = 0x80780000 + 0x1000 * c.regs.gpr[3];
    rt::write32(c, m + 0x28, joint(200));
    rt::write32(c, m + 0x2C, m + 0x800);
    c.regs.gpr[3] = m;
  });
  f.stub(grMaterial_801C8CFC, [](rt::Cpu& c) { c.regs.gpr[3] = kItems; });
  call(kGridStart, {kGObj});
  EXPECT_EQ(slot(0, 2), 0u);
  EXPECT_EQ(slot(1, 1), 1u);
  EXPECT_EQ(slot(2, 1), 2u);
  EXPECT_EQ(slot(4, 1), 3u);
  for (const auto& [row, col] : {std::pair{0u, 2u}, {1u, 1u}, {2u, 1u}, {4u, 1u}}) EXPECT_EQ(state(row, col), 3u);
  // The first cell placed, holding 2, asks for id 3; the three cells holding 1 ask for id 1.
  EXPECT_EQ(args_of(Ground_GetStageGObj, 3), (std::vector<u32>{3, 1, 1, 1}));
}

}  // namespace
}  // namespace korv::game::stage_tivvery_grid_test
