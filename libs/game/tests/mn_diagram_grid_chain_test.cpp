// The records grid's redraw run through the unit's own ports (clear, walk,
// cell digits, headers) with only the engine and the records stubbed: the
// walk's column and row bytes reach the cell's placement as the cell reads
// them, and every digit joint lands where its cell says.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_fused.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::mn_diagram_grid_chain_test {
namespace {

// These addresses are left without stubs, so a call that reaches one runs the unit's own code.
constexpr u32 kClearGrid = 0x80241668, kRefresh = 0x80241730, kCell = 0x80241E78, kValues = 0x8024227C;
constexpr u32 kNameHeaders = 0x802427B4, kFighterHeaders = 0x80242C0C;
constexpr u32 kFighterData = 0x8015CC64, kNameData = 0x8015CC9C, kUnlocked = 0x8022E950;
constexpr u32 kNameText = 0x8023754C, kNameCount = 0x80237594;
constexpr u32 kDigitAt = 0x8022EB24, kDigitCount = 0x8022EB78;
constexpr u32 kLoadJoint = 0x80370E44, kAddAnim = 0x8036FB5C, kReqAnim = 0x8036F8BC, kAnim = 0x80370928;
constexpr u32 kAddChild = 0x803717A8, kRemoveAll = 0x80371590, kDirty = 0x803732E8, kFindJoint = 0x80011E24;
constexpr u32 kFreeText = 0x803A5CC4, kNewText = 0x803A6754, kAddLine = 0x803A6B98;
constexpr u32 kFighterOrder = 0x804A0750, kDigitModel = 0x804A07F4, kIconModel = 0x804A0804;

// Guest memory laid out for the test. The bases are far enough apart that the blocks don't run
// into each other: 26 fighter records of 0xAC bytes end at 0x80501178, well below the names.
constexpr u32 kGObj = 0x80580000, kData = 0x80580100, kJoints = 0x80590000, kNewJoints = 0x805A0000;
constexpr u32 kFighters = 0x80500000, kNames = 0x80510000;
u32 joint(u32 i) { return kJoints + 0x80 * i; }
u32 fighter(u32 f) { return kFighters + 0xAC * f; }

TEST(GridChain, RedrawPlacesEveryDigitOfEveryCell) {
  testing::PortFixture f;
  f.register_unit("vantor/mn/mndiagram");
  plant_calls(f, kRefresh, {kClearGrid, kValues, kNameHeaders, kFighterHeaders});
  plant_call_counts(f, kValues, {{kUnlocked, 9}, {kNameText, 6}, {kNameCount, 3}, {kFighterData, 3},
                                 {kNameData, 3}, {kCell, 3}});
  f.set_u32(kGObj + 0x2C, kData);
  // The screen's data holds thirteen joint pointers from offset 8. Joints 7 to 12 get positions
  // below because the steps between columns, rows and digits are differences between pairs of
  // them.
  for (u32 i = 0; i < 13; ++i) f.set_u32(kData + 8 + 4 * i, joint(i));
  f.set_u8(kData + 0x44, 0);
  f.set_f32(joint(11) + 0x38, 0.05f);
  f.set_f32(joint(12) + 0x38, 0.61f);
  f.set_f32(joint(7) + 0x38, 0.7f);
  f.set_f32(joint(8) + 0x38, 3.3f);
  f.set_f32(joint(9) + 0x3C, 2.3f);
  f.set_f32(joint(10) + 0x3C, 0.35f);
  f.set_u32(kDigitModel, 0x80700000);
  f.set_u32(kIconModel, 0x80710000);
  // Nine unlocked fighters, in a display order with locked ones between.
  const u8 order[25] = {3, 17, 0, 24, 8, 12, 5, 21, 1, 14, 9, 19, 2, 23, 6, 11, 16, 4, 22, 10, 13, 18, 7, 20, 15};
  f.set_bytes(kFighterOrder, std::vector<u8>(order, order + 25));
  std::array<bool, 25> unlocked{};
  for (const u32 id : {3u, 0u, 8u, 5u, 1u, 9u, 2u, 6u, 4u}) unlocked[id] = true;
  // Record 25 and entry 25 are filled too, because a view that runs out of fighters shows entry
  // 25. The formula makes cells differ in value and length: fighter 0 against 8 gives 24, while 8
  // against 8 gives 320 + 24 + 900 = 1244.
  for (u32 x = 0; x <= 25; ++x)
    for (u32 k = 0; k <= 25; ++k) f.set_u16(fighter(x) + 2 * k, u16(x * 40 + k * 3 + (x == k ? 900 : 0)));

  f.stub(kFighterData, [](rt::Cpu& c) { c.regs.gpr[3] = fighter(c.regs.gpr[3]); });
  f.stub(kNameData, [](rt::Cpu& c) { c.regs.gpr[3] = kNames + 0x1A4 * c.regs.gpr[3]; });
  // The bound keeps entry 25 out of the 25-element array and reports it as locked.
  f.stub(kUnlocked, [&](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 25 && unlocked[c.regs.gpr[3]]; });
  f.stub(kNameText, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kNameCount, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // Zero counts as one digit, so an empty record still gets a joint.
  f.stub(kDigitCount, [](rt::Cpu& c) {
    u32 v = c.regs.gpr[3], n = 1;
    while (v >= 10) v /= 10, ++n;
    c.regs.gpr[3] = n;
  });
  // Digits are numbered from the lowest: for 1244, index 0 gives 4 and index 3 gives 1.
  f.stub(kDigitAt, [](rt::Cpu& c) {
    u32 v = c.regs.gpr[3];
    for (u32 k = c.regs.gpr[4]; k > 0; --k) v /= 10;
    c.regs.gpr[3] = v % 10;
  });
  u32 next_joint = 0;
  // A fresh address for each load keeps the digits apart, so their positions can still be read
  // from memory after the redraw.
  f.stub(kLoadJoint, [&](rt::Cpu& c) { c.regs.gpr[3] = kNewJoints + 0x80 * next_joint++; });
  // The found joint lies 0x40000 above its parent, still inside the 0x80000 window that the frame
  // filter below accepts.
  f.stub(kFindJoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x40000); });
  for (u32 callee : {kAddAnim, kReqAnim, kAnim, kAddChild, kRemoveAll, kDirty, kFreeText, kNewText, kAddLine})
    f.stub(callee);

  // A view from position 2 (fighter 0) down and position 4 (fighter 8) across.
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 2;
  f.cpu().regs.gpr[5] = 4;
  f.call(kRefresh);

  // The visible entries: fighters reached by stepping through the order.
  std::vector<u32> rows, columns;
  {
    // The starting entry is taken without an unlock check. Later ones skip locked fighters, and
    // slots past the end of the order become 25. From position 2 this gives 0, 8, 5, 1, 9, 2, 6, 4
    // and then 25.
    u32 p = 2;
    rows.push_back(order[p]);
    while (rows.size() < 9) {
      ++p;
      if (p >= 25) {
        rows.push_back(25);
      } else if (unlocked[order[p]]) {
        rows.push_back(order[p]);
      }
    }
    // From position 4 the seven columns are 8, 5, 1, 9, 2, 6 and 4, so this walk ends before the
    // order does.
    p = 4;
    columns.push_back(order[p]);
    while (columns.size() < 7) {
      ++p;
      if (p >= 25) {
        columns.push_back(25);
      } else if (unlocked[order[p]]) {
        columns.push_back(order[p]);
      }
    }
  }
  auto ko = [&](u32 x, u32 k) { return u32(rt::read16(f.cpu(), fighter(x) + 2 * k)); };
  struct Cell {
    u32 column, row, value;
  };
  std::vector<Cell> cells;
  // The list must follow the order in which the grid makes its cells, because the joints are
  // compared as a sequence: seven values and a total for each row, then the column totals.
  for (u32 r = 0; r < 9; ++r) {
    for (u32 c = 0; c < 7; ++c) cells.push_back({c, r, ko(rows[r], columns[c])});
    // The total covers unlocked fighters outside the view as well, such as fighter 3 at position
    // 0. For fighter 0 it is 3 * 38 + 900 = 1014, where 38 is the sum of the nine unlocked ids.
    u32 total = 0;
    for (u32 x = 0; x < 25; ++x)
      if (unlocked[x]) total += ko(rows[r], x);
    cells.push_back({7, r, total});
  }
  for (u32 c = 0; c < 7; ++c) {
    u32 total = 0;
    for (u32 x = 0; x < 25; ++x)
      if (unlocked[x]) total += ko(x, columns[c]);
    // Column totals sit at row 10, leaving row 9 empty between them and the nine rows of values.
    cells.push_back({c, 10, total});
  }

  // Every digit joint: parent 11, at the cell's place plus its digit step.
  const f32 digit_step = 0.61f - 0.05f, column_step = 3.3f - 0.7f, row_step = 0.35f - 2.3f;
  std::vector<std::tuple<f32, f32, f64>> want, got;
  for (const Cell& c : cells) {
    u32 n = 1;
    for (u32 v = c.value; v >= 10; v /= 10) ++n;
    const f32 column_x = column_step * f32(c.column), row_y = row_step * f32(c.row);
    for (u32 i = 0; i < n; ++i) {
      // The multiply and add round once, as a fused single. Separate operations could differ in
      // the last bit, and the comparison below is exact.
      f32 x = f32(ppc::fmadds(digit_step, f64(i), column_x));
      // The totals are set apart by 0.4: the total column moves in X here, and the total row moves
      // in Y below.
      if (c.column >= 7) x = 0.4f + x;
      u32 d = c.value;
      for (u32 k = 0; k < i; ++k) d /= 10;
      want.emplace_back(x, c.row >= 10 ? row_y - 0.4f : row_y, f64(d % 10));
    }
  }
  const auto children = f.calls_to(kAddChild);
  const auto frames = f.calls_to(kReqAnim);
  std::vector<f64> digit_frames;
  // Requests on loaded joints or on joints found under them count here; requests on the screen's
  // own joints fall outside the window.
  for (const auto& fr : frames)
    if (fr.arg(3) >= kNewJoints && fr.arg(3) < kNewJoints + 0x80000) digit_frames.push_back(fr.farg(1));
  for (const auto& child : children) {
    if (child.arg(3) != joint(11)) continue;
    const u32 j = child.arg(4);
    got.emplace_back(std::bit_cast<f32>(rt::read32(f.cpu(), j + 0x38)), std::bit_cast<f32>(rt::read32(f.cpu(), j + 0x3C)),
                     0.0);
  }
  // Frames of the digit joints, in the order the digits were made.
  std::vector<f64> want_frames;
  // The digits move to a list of their own and the third field is zeroed, so positions and frames
  // are compared separately.
  for (const auto& w : want) want_frames.push_back(std::get<2>(w));
  for (auto& w : want) std::get<2>(w) = 0.0;
  EXPECT_EQ(got, want);
  // The icons' requests are interleaved after the digits: the first ones are digits.
  ASSERT_GE(digit_frames.size(), want_frames.size());
  EXPECT_EQ(std::vector<f64>(digit_frames.begin(), digit_frames.begin() + want_frames.size()), want_frames);
  // Then seven column icons and nine row icons under their parents.
  u32 icons7 = 0, icons9 = 0;
  for (const auto& child : children) {
    icons7 += child.arg(3) == joint(7);
    icons9 += child.arg(3) == joint(9);
  }
  EXPECT_EQ(icons7, 7u);
  EXPECT_EQ(icons9, 9u);
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_chain_test
