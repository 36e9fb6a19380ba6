// The tivvery block grid's start-up: the home position of every cell from
// the block joints of the stage model, then the touch callbacks, the hidden
// block joints and the blocks of the initial layout.
#include "game/guest_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/saved_registers.h"
#include "game/tu/vantor__gr__grtivvery/blocks.h"
#include "game/tu/vantor__gr__grtivvery/ports.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {
namespace {

namespace bs = block_system;

// Reduces the stage model's thirty slot joints to a regular 5 x 6 table of home positions, then
// puts down the starting blocks. grTivvery_8021483C sorts the joints into a left and a right
// group, keeps only each group's extremes, and has fill_group write evenly computed cells from
// them. grTivvery_80214FA8 then places blocks through grTivvery_80215358, which reads that table
// for the height of a resting block, so the homes must be filled first.
constexpr u32 kLineNoHomeJoint = 1014, kLineNoBlockJoint = 1203;

// The running extremes of one group of columns.
struct Extremes {
  // The braces in grTivvery_8021483C fill these by position: both maxima first, then both minima.
  f64 max_x, max_y, min_x, min_y;
};

// The tests are independent, so a single point can set a maximum and a minimum at once, as the
// first one of a group may.
void widen(Cpu& cpu, Extremes& e, f64 x, f64 y) {
  rt::Regs& r = cpu.regs;
  if (fcmp_greater(r, x, e.max_x)) e.max_x = x;
  if (fcmp_less(r, x, e.min_x)) e.min_x = x;
  if (fcmp_greater(r, y, e.max_y)) e.max_y = y;
  if (fcmp_less(r, y, e.min_y)) e.min_y = y;
}

// The three columns from `first` of every row, spread over the group's
// extremes; the integer-to-float slot at r1+0x30.
void fill_group(Cpu& cpu, u32 gp, const Extremes& e, u32 first) {
  // This one constant has three uses: the factor of the group's first column, the z of every home,
  // and the x that parts left from right in grTivvery_8021483C.
  const f64 threshold = sda2_f32(cpu, at::grTv_804DBA84);
  const f64 sx = ppc::fmuls(ppc::fsubs(e.max_x, e.min_x), sda2_f32(cpu, at::grTv_804DBA88));
  const f64 sy = ppc::fmuls(ppc::fsubs(e.max_y, e.min_y), sda2_f32(cpu, at::grTv_804DBAA8));
  const f64 x[3] = {ppc::fmadds(sx, threshold, e.min_x),
                    ppc::fmadds(sx, sda2_f32(cpu, at::grTv_804DBA80), e.min_x),
                    ppc::fmadds(sx, sda2_f32(cpu, at::grTv_804DBAAC), e.min_x)};
  const u32 slot = cpu.regs.gpr[1] + 0x30;
  for (u32 row = 0; row < bs::kRows; ++row) {
    // The PowerPC way to turn a signed integer into a float: the sign bit is flipped, the word
    // becomes the low half of a double, and subtracting the bias leaves the row number, 3.0 for
    // row 3.
    const f64 k = ppc::fsubs(magic_double(cpu, slot, row ^ 0x80000000u, WordOrder::low_first),
                             sda2_f64(cpu, at::grTv_804DBA98));
    // Row 0 lands exactly on the group's lowest y.
    const f64 y = ppc::fmadds(sy, k, e.min_y);
    for (u32 c = 0; c < 3; ++c) {
      // Row 2 of the right group's middle column (first 3, c 1) is at 2 * 72 + 4 * 12 = 192.
      const u32 offset = row * bs::kHomeRow + (first + c) * bs::kHomeColumn;
      store_f32(cpu, rt::read32(cpu, gp + bs::homes) + offset, x[c]);
      store_f32(cpu, rt::read32(cpu, gp + bs::homes) + offset + 4, y);
      store_f32(cpu, rt::read32(cpu, gp + bs::homes) + offset + 8, threshold);
    }
  }
}

void save_float_registers(Cpu& cpu) {
  for (u32 n = 23; n < 32; ++n) store_f64(cpu, cpu.regs.gpr[1] + 0x50 + 8 * (n - 23), cpu.regs.fpr[n].ps0);
}

}  // namespace

void grTivvery_8021483C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 152);
  save_float_registers(cpu);
  KeptGprs kept(cpu, 26, 0x38);
  const u32 gobj = cpu.regs.gpr[3], gp = ground_of(cpu, gobj), world = cpu.regs.gpr[1] + 0x20;
  const f64 top = sda2_f32(cpu, at::grTv_804DBAA0), bottom = sda2_f32(cpu, at::grTv_804DBAA4);
  Extremes left{top, top, bottom, bottom}, right = left;
  for (u32 s = 0; s < bs::kSlots; ++s) {
    const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, slot_table_entry(cpu, at::grTv_803E7840, s)});
    if (joint == 0) call_from<kBody, at::__assert>(cpu, {at::lbl_803E7728, kLineNoHomeJoint, at::lbl_804D4910});
    call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, world});
    const f64 x = f32_at(cpu, world), y = f32_at(cpu, world + 4);
    // A joint exactly on the dividing x counts as right.
    widen(cpu, fcmp_less(cpu.regs, x, sda2_f32(cpu, at::grTv_804DBA84)) ? left : right, x, y);
  }
  // Each group is spread over its own extremes, so the gap between columns 2 and 3 stays as the
  // model has it.
  fill_group(cpu, gp, left, 0);
  fill_group(cpu, gp, right, 3);
}

void grTivvery_80214FA8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], gp = ground_of(cpu, gobj);
  for (u32 i = 0; i < bs::kSlots; ++i)
    call_from<kBody, at::mpJointSetCb2>(cpu, {slot_table_entry(cpu, at::grTv_803E787C, i), gp, at::fn_80216DE4});
  // Hiding has to come before the placements below, because placing a block shows the joint of the
  // slot it takes.
  for (u32 i = 0; i < bs::kSlots; ++i) {
    const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, slot_table_entry(cpu, at::grTv_803E7840, i)});
    if (joint == 0)
      call_from<kBody, at::__assert>(cpu, {at::lbl_803E7728, kLineNoBlockJoint, at::lbl_804D4918});
    else
      call_from<kBody, at::TUL_JObjSetFlags>(cpu, {joint, tul_jobj::JObjFlagHidden});
  }
  for (u32 row = 0; row < bs::kRows; ++row)
    for (u32 col = 0; col < bs::kColumns; ++col) {
      // The layout holds one byte per cell, row by row: row 1, column 2 is byte 8. Values other
      // than 1 and 2 leave the cell empty.
      const u32 variety = rt::read8(cpu, at::grTv_8049F9E0 + row * bs::kColumns + col);
      if (variety == 1 || variety == 2)
        call_from<kBody, at::grTivvery_80215358>(cpu, {gobj, col, row, variety, tivvery_block::kResting});
    }
}

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
