// The collision joins of the tivvery grid: a landed block joined to its
// resting neighbours, the diagonals around a removed block joined again,
// and the touch callback of the block joints.
#include "game/tu/vantor__gr__grtivvery/blocks.h"
#include "game/tu/vantor__gr__grtivvery/ports.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {
namespace {

namespace bs = block_system;
namespace tb = tivvery_block;

u32 collision_joint(Cpu& cpu, u32 block) { return rt::read32(cpu, block + tb::collision_joint); }
bool resting(Cpu& cpu, u32 block) { return block_state(cpu, block) == tb::kResting; }

template <u32 K>
void join(Cpu& cpu, u32 a, u32 b) {
  call_from<kBody, at::mpLib_800581DC, K>(cpu, {a, b});
}

// A landed block joined to each resting orthogonal neighbour, its own joint
// kept in the frame word at r1+8.
void join_neighbours(Cpu& cpu, u32 gobj, u32 block, u32 row, u32 col) {
  const u32 gp = ground_of(cpu, gobj), own = cpu.regs.gpr[1] + 8;
  rt::write32(cpu, own, collision_joint(cpu, block));
  const auto neighbour = [&](u32 r, u32 c) { return tivvery_block_address(cpu, gp, r, c); };
  if (row != 0 && resting(cpu, neighbour(row - 1, col)))
    join<0>(cpu, rt::read32(cpu, own), collision_joint(cpu, neighbour(row - 1, col)));
  if (col != 0 && resting(cpu, neighbour(row, col - 1)))
    join<1>(cpu, rt::read32(cpu, own), collision_joint(cpu, neighbour(row, col - 1)));
  if (row != 4 && resting(cpu, neighbour(row + 1, col)))
    join<2>(cpu, rt::read32(cpu, own), collision_joint(cpu, neighbour(row + 1, col)));
  if (col != 5 && resting(cpu, neighbour(row, col + 1)))
    join<3>(cpu, rt::read32(cpu, own), collision_joint(cpu, neighbour(row, col + 1)));
}

}  // namespace

void grTivvery_802150C4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], col = cpu.regs.gpr[4], row = cpu.regs.gpr[5];
  const u32 gp = ground_of(cpu, gobj);
  const auto at_cell = [&](u32 r, u32 c) { return tivvery_block_address(cpu, gp, r, c); };
  const auto s = [&](u32 r, u32 c) { return resting(cpu, at_cell(r, c)); };
  const auto cj = [&](u32 r, u32 c) { return collision_joint(cpu, at_cell(r, c)); };
  if (row > 0 && col > 0 && s(row - 1, col - 1)) {
    if (s(row - 1, col))
      join<0>(cpu, cj(row - 1, col - 1), cj(row - 1, col));
    else if (s(row, col - 1))
      join<1>(cpu, cj(row - 1, col - 1), cj(row, col - 1));
  }
  if (col > 0 && row < 4 && s(row + 1, col - 1)) {
    if (s(row + 1, col))
      join<2>(cpu, cj(row + 1, col - 1), cj(row + 1, col));
    else if (s(row, col - 1))
      join<3>(cpu, cj(row + 1, col - 1), cj(row, col - 1));
  }
  if (col < 5 && row > 0 && s(row - 1, col + 1)) {
    if (s(row - 1, col))
      join<4>(cpu, cj(row - 1, col + 1), cj(row - 1, col));
    else if (s(row, col + 1))
      join<5>(cpu, cj(row - 1, col + 1), cj(row, col + 1));
  }
  if (col < 5 && row < 4 && s(row + 1, col + 1)) {
    if (s(row + 1, col)) {
      join<6>(cpu, cj(row + 1, col + 1), cj(row + 1, col));
    } else {
      // The second partner's test looks at the record in front of the cell
      // (the cell to its left, or the end of the row below), the partner
      // joined is the one to its right. The first cell has no record in
      // front of it inside the array, so it joins nothing there.
      const u32 before = tivvery_block_address(cpu, gp, row, col) - tb::kSize;
      const bool first_cell = row == 0 && col == 0;
      if (!first_cell && resting(cpu, before)) join<7>(cpu, cj(row + 1, col + 1), cj(row, col + 1));
    }
  }
}

void grTivvery_80216C20(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  for (u32 row = 0; row < bs::kRows; ++row)
    for (u32 col = 0; col < bs::kColumns; ++col) {
      const u32 block = tivvery_block_address(cpu, ground_of(cpu, gobj), row, col);
      if (block_flag(cpu, block, tb::kLanded)) {
        join_neighbours(cpu, gobj, block, row, col);
        set_block_flag(cpu, block, tb::kLanded, false);
      } else if (block_flag(cpu, block, tb::kRemoved)) {
        call_from<kBody, at::grTivvery_802150C4>(cpu, {gobj, col, row});
        set_block_flag(cpu, block, tb::kRemoved, false);
      }
    }
}

void fn_80216DE4(Cpu& cpu) {
  const u32 gp = cpu.regs.gpr[3], joint = cpu.regs.gpr[4];
  for (u32 row = 0; row < bs::kRows; ++row)
    for (u32 col = 0; col < bs::kColumns; ++col) {
      const u32 block = tivvery_block_address(cpu, gp, row, col);
      if (block_state(cpu, block) != tb::kEmpty && collision_joint(cpu, block) == joint) {
        set_block_flag(cpu, tivvery_block_address(cpu, gp, row, col), tb::kTouched, true);
        return;
      }
    }
}

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
