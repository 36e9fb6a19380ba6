// The tivvery block system's map object: its set-up, start, per-frame
// process and removal, and the random staircases it starts from.
#include <iterator>
#include <utility>

#include "game/records/ground.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grtivvery/blocks.h"
#include "game/tu/vantor__gr__grtivvery/ports.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {
namespace {

namespace p = tivvery_params;
namespace bs = block_system;

// Runs the life of the object that owns the two guest arrays of homes and blocks. Set-up allocates
// and clears both, has other ports fill them, and starts the object idle; the frame process then
// skips its two block passes until fn_80214658 clears the idle bit, and removal frees the arrays.
// The byte table at grTv_8049F9E0 holds the starting variety per cell and lives outside the
// object.
bool idle(Cpu& cpu, u32 gp) { return (rt::read8(cpu, gp + bs::idle) & bs::kIdle) != 0; }

// The cells of the two staircases, each side from its top row down.
constexpr u32 kStaircaseCells[] = {18, 12, 13, 6, 7, 8, 0, 1, 2, 23, 16, 17, 9, 10, 11, 3, 4, 5};

// Cell K of the staircases draws its variety at the K-th site.
template <u32 K>
void draw_cell(Cpu& cpu) {
  // A chance of 0 skips the draw and gives variety 2 outright; otherwise a draw of 0 gives 2 and
  // any other result 1.
  const u32 chance = param_word(cpu, p::variety2_chance);
  u8 variety = 2;
  if (chance != 0) variety = call_from<kBody, at::TUL_Randi, K>(cpu, {chance}) == 0 ? 2 : 1;
  rt::write8(cpu, at::grTv_8049F9E0 + kStaircaseCells[K], variety);
}

template <u32... K>
void draw_cells(Cpu& cpu, std::integer_sequence<u32, K...>) {
  (draw_cell<K>(cpu), ...);
}

}  // namespace

// Set-up hands this function's address to Ground_801C10B8, so it is reached as a callback and
// finds the object in r3.
void fn_80214658(Cpu& cpu) {
  const u32 gp = ground_of(cpu, cpu.regs.gpr[3]);
  clear_byte_bits(cpu, gp + bs::idle, bs::kIdle);
  rt::write8(cpu, at::grTv_804D6AAD, 0);
}

void grTivvery_80214674(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], gp = ground_of(cpu, gobj);
  call_from<kBody, at::Ground_InitMapColl>(
      cpu, {rt::read32(cpu, gobj + tul_gobj::object), rt::read32(cpu, gp + ground::map_index)});
  // The pointer is stored before the array is cleared, and the ports called below find both arrays
  // through the ground record.
  rt::write32(cpu, gp + bs::homes, call_from<kBody, at::TUL_MemAlloc, 0>(cpu, {bs::kHomesSize}));
  call_from<kBody, at::memzero, 0>(cpu, {rt::read32(cpu, gp + bs::homes), bs::kHomesSize});
  rt::write32(cpu, gp + bs::blocks, call_from<kBody, at::TUL_MemAlloc, 1>(cpu, {bs::kBlocksSize}));
  call_from<kBody, at::memzero, 1>(cpu, {rt::read32(cpu, gp + bs::blocks), bs::kBlocksSize});
  call_from<kBody, at::grTivvery_8021483C>(cpu, {gobj});
  // A nonzero byte keeps the varieties already in the table for this one set-up; it is reset right
  // after, so the next set-up draws anew unless it is set again.
  if (rt::read8(cpu, at::grTv_804D6AAC) == 0) call_from<kBody, at::grTivvery_80214B58>(cpu, {gobj});
  rt::write8(cpu, at::grTv_804D6AAC, 0);
  call_from<kBody, at::grTivvery_80214FA8>(cpu, {gobj});
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::fn_80214658});
  rt::write32(cpu, gp + bs::spawn_timer,
              random_between<kBody>(cpu, param_word(cpu, p::spawn_timer_a), param_word(cpu, p::spawn_timer_b)));
  set_byte_bits(cpu, gp + bs::idle, bs::kIdle);
  rt::write8(cpu, at::grTv_804D6AAD, 1);
}

void grTivvery_8021479C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], gp = ground_of(cpu, gobj);
  // The idle bit is read anew for each pass, on either side of the collision update, which runs
  // whether idle or not.
  if (!idle(cpu, gp)) call_from<kBody, at::grTivvery_802166C4>(cpu, {gobj});
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  if (!idle(cpu, gp)) call_from<kBody, at::grTivvery_80216C20>(cpu, {gobj});
  call_from<kBody, at::lb_800115F4>(cpu);
}

void grTivvery_80214804(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gp = ground_of(cpu, cpu.regs.gpr[3]);
  call_from<kBody, at::TUL_Free, 0>(cpu, {rt::read32(cpu, gp + bs::homes)});
  call_from<kBody, at::TUL_Free, 1>(cpu, {rt::read32(cpu, gp + bs::blocks)});
}

// Cells outside the staircases stay 0. At six cells to a row, cell 18 is row 3, column 0, and cell
// 23 is row 3, column 5.
void grTivvery_80214B58(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 i = 0; i < bs::kSlots; ++i) rt::write8(cpu, at::grTv_8049F9E0 + i, 0);
  // The comma fold draws from left to right, so the order of kStaircaseCells fixes which random
  // number each cell gets.
  draw_cells(cpu, std::make_integer_sequence<u32, std::size(kStaircaseCells)>());
}

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
