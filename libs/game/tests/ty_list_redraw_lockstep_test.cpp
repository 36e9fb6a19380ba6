// The trophy list's row redraw in lockstep against guest code written from
// its steps, in both floating-point modes: the texts' places from the row
// and root joints (signed zeros, NaN, infinities, values below the normal
// range, sums that round), the colours by the highlighted slot, the hidden
// rows skipped with ten or fewer trophies, and the empty row.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_list_redraw_lockstep();

namespace korv::game::ty_list_redraw_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kRedraw = 0x80312904;
constexpr u32 kList = 0x804A2AC0;
// Rows are 52 bytes apart, so this is row 4 at 0x804A2B90. The index written at +0x28 and the
// table entry filled in below have to agree with that 4.
constexpr u32 kRow = kList + 52 * 4;
constexpr u32 kRowJoint = 0x80A00000, kRootGObj = 0x80A00100, kRootJoint = 0x80A00200, kTexts = 0x80A01000;
constexpr u32 kTable = 0x80A02000;
constexpr u32 kTotalSlot = 1, kNameSlot = 2, kIdSlot = 3, kCopiesSlot = 4;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

struct TyListRedrawLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  TyListRedrawLockstep() {
    bench.load(guest_code_ty_list_redraw_lockstep());
    bench.register_unit("vantor/ty/tylist");
    bench.register_port(0x80304870, lk::stand_in<0x80304870, 0, kTotalSlot>, rk::r3);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803082F8, lk::stand_in<0x803082F8, 1, kNameSlot>, rk::r3);
    bench.register_port(0x80308354, lk::stand_in<0x80308354, 1, kIdSlot>, rk::r3);
    bench.register_port(0x803048C0, lk::stand_in<0x803048C0, 1, kCopiesSlot>, rk::r3);
    bench.register_port(0x803A6368, lk::stand_in<0x803A6368, 2>, rk::none);
    bench.register_port(0x80312834, lk::stand_in<0x80312834, 2>, rk::r3);
    lk::set_answer(cpu(), kNameSlot, 0x1234);
    lk::set_answer(cpu(), kIdSlot, 0x8077);
    lk::set_answer(cpu(), kCopiesSlot, 0x85);
    rt::write32(cpu(), kList + 0x27C, kRootGObj);
    rt::write32(cpu(), kRootGObj + 0x28, kRootJoint);
    rt::write32(cpu(), kRow + 0x0C, kRowJoint);
    for (u32 t = 0; t < 3; ++t) rt::write32(cpu(), kRow + 0x18 + 4 * t, kTexts + 0x80 * t);
    rt::write32(cpu(), kRow + 0x28, 4);
    rt::write32(cpu(), 0x804D1124, kTable);
    // The table's words start at 0x4B8 and the row's index is 4, so its entry lies 4 * 4 = 16
    // bytes further on.
    rt::write32(cpu(), kTable + 0x4B8 + 16, 0x80A03000);
    rt::write32(cpu(), 0x804D3760, 0xFFFFFFFF);
    rt::write32(cpu(), 0x804D3764, 0x000000FF);
    rt::write8(cpu(), kList + 0x29A, 12);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
};

TEST_F(TyListRedrawLockstep, PlacesColoursAndSkippedRows) {
  struct Case {
    std::string what;
    f32 x, y, root_y, root_z;
    // Only the low byte is meant to count: 0xFFFFFF05 stands for slot 5, with junk above it to
    // expose a comparison of the whole register.
    u32 h;
    i8 slot;
    u16 position;
    u32 owned;
  };
  // Slots 0 to 9 are the visible ones, so -1 and 10 are the hidden rows at either end. Owned
  // counts of 20 and 8 lie on both sides of the ten-trophy limit, and position 0xFFFF marks the
  // empty row.
  const std::vector<Case> cases = {
      {"usual row", 2.0f, -4.0f, 0.61f, -1.5f, 3, 3, 4, 20},
      {"another slot highlighted", 2.0f, -4.0f, 0.61f, -1.5f, 0xFFFFFF05, 3, 4, 20},
      {"colours left", 2.0f, -4.0f, 0.61f, -1.5f, 99, 3, 4, 20},
      {"signed zeros", -0.0f, 0.0f, -0.0f, -0.0f, 13, 0, 0, 20},
      {"NaN row y", 1.0f, kNaN, 0.61f, 0.0f, 1, 1, 2, 20},
      {"infinite root y", 1.0f, 2.0f, kInf, 0.0f, 1, 1, 2, 20},
      {"values below the normal range", 1e-45f, 1e-40f, -1e-39f, 1e-42f, 2, 2, 3, 20},
      {"sums that round", 16777215.0f, 0.1f, 0.2f, 1e20f, 2, 2, 3, 20},
      {"hidden top row, 20 owned", 2.0f, -4.0f, 0.61f, -1.5f, 3, -1, 4, 20},
      {"hidden top row, 8 owned", 2.0f, -4.0f, 0.61f, -1.5f, 3, -1, 4, 8},
      {"hidden bottom row, 8 owned", 2.0f, -4.0f, 0.61f, -1.5f, 3, 10, 4, 8},
      {"visible row, 8 owned", 2.0f, -4.0f, 0.61f, -1.5f, 3, 5, 4, 8},
      {"empty row", 2.0f, -4.0f, 0.61f, -1.5f, 3, 3, 0xFFFF, 20},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    lk::set_answer(cpu(), kTotalSlot, c.owned);
    set(kRowJoint + 0x38, c.x);
    set(kRow + 0x30, c.y);
    set(kRootJoint + 0x3C, c.root_y);
    set(kRootJoint + 0x40, c.root_z);
    rt::write8(cpu(), kRow + 0x24, u8(c.slot));
    rt::write16(cpu(), kRow + 0x26, c.position);
    // The colour words get a value that is neither of the two colours set up in the fixture, so
    // colours left alone can be told from colours written.
    for (u32 t = 0; t < 3; ++t) rt::write32(cpu(), kTexts + 0x80 * t + 0x30, 0xABCDEF01);
    lk::clear_log(cpu());
    cpu().regs.gpr[28] = 0x28282828;
    cpu().regs.gpr[29] = 0x29292929;
    cpu().regs.gpr[30] = 0x30303030;
    cpu().regs.gpr[31] = 0x31313131;
    // The two halves of each register differ, so a register given back with only one half
    // restored, or with one half copied over the other, does not look untouched.
    cpu().regs.fpr[29] = {3.0, -1.0};
    cpu().regs.fpr[30] = {-3.5, 7.25};
    cpu().regs.fpr[31] = {11.0, -0.5};
    testing::expect_clean_check(bench, checked, c.what, kRedraw, {kRow, c.h});
  });
}

}  // namespace
}  // namespace korv::game::ty_list_redraw_lockstep_test
