// Breaking a tivvery block, once: an ordinary block asks to be removed and
// shakes the camera; a block of the second variety detonates through its
// item first. And the item's hit callback that finds its block.
#include "game/shared/joint_translation_steps.h"
#include "game/tu/vantor__gr__grtivvery/blocks.h"
#include "game/tu/vantor__gr__grtivvery/ports.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {
namespace {

namespace bs = block_system;
namespace tb = tivvery_block;

// Takes a block from its first hit to the request for its removal. The callback fn_80215B84
// searches the grid for the cell that holds the item and passes column and row to
// grTivvery_802159B8, which the falling step also calls directly. The flags in the block record
// carry the progress: kBroken bars a second break, and kRemove or kDetonating tells the later
// steps what is due.
constexpr u32 kBreakEffect = 1032, kDetonationEffect = 1039;
constexpr u32 kBreakSound = 430007, kSoundBank = 186;
constexpr u32 kQuakeKind = 2;
constexpr u32 kLineNoOwner = 1465;

// The effect's place: the item joint's translation, raised by 5.0 times the
// stage factor (the K-th of the two copies).
template <u32 K>
void effect_position(Cpu& cpu, u32 item, u32 position) {
  get_joint_translation<kBody, 2 * K>(cpu, kJointTexts, at::lbl_803E7648, rt::read32(cpu, item + tul_gobj::object),
                                      position);
  const f64 factor = stage_factor<K>(cpu);
  // Only y changes: with a factor of 0.5 and y at 10.0 the effect appears at 12.5, rounded once by
  // the fused operation.
  store_f32(cpu, position + 4, ppc::fmadds(5.0, factor, f32_at(cpu, position + 4)));
}

}  // namespace

// Expects the ground record in r3, not the map object, then column, row and an argument kept in
// the block record. Column comes before row here, while tivvery_block_address takes row first.
void grTivvery_802159B8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x60);
  rt::Regs& r = cpu.regs;
  const u32 gp = r.gpr[3], col = r.gpr[4], row = r.gpr[5], argument = r.gpr[6];
  const u32 sp = r.gpr[1], position = sp + 0x2C;
  const u32 block = tivvery_block_address(cpu, gp, row, col);
  const u32 item = rt::read32(cpu, block + tb::item);
  if (item == 0 || block_flag(cpu, block, tb::kBroken)) return;
  // Set before any further call, so a repeated request for this block returns at the check above.
  set_block_flag(cpu, block, tb::kBroken, true);
  call_from<kBody, at::grMaterial_801C8E28>(cpu, {item});
  rt::write32(cpu, block + tb::break_argument, argument);
  if (block_flag(cpu, block, tb::kVariety2)) {
    const u32 model = rt::read32(cpu, block + tb::model);
    // Hides only the model; the item is still needed, as grTivvery_80215ED8 polls it and sets
    // kRemove when the detonation is over.
    call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {rt::read32(cpu, model + tul_gobj::object), tul_jobj::JObjFlagHidden});
    call_from<kBody, at::grMaterial_801C8D98>(cpu, {item, 1});
    call_from<kBody, at::it_80275414>(cpu, {item});
    set_block_flag(cpu, block, tb::kDetonating, true);
    effect_position<0>(cpu, item, position);
    set_args(cpu, {kDetonationEffect, item, position});
    // In the PowerPC convention for variadic calls a condition bit tells whether float registers
    // carry arguments; the position goes by address, so it is cleared.
    clear_float_args_flag(cpu);
    call_from<kBody, at::efSync_Spawn, 0>(cpu);
    return;
  }
  store_f32(cpu, sp + 0x28, 0.0);
  set_block_flag(cpu, block, tb::kRemove, true);
  call_from<kBody, at::Camera_RequestQuake>(cpu, {kQuakeKind, 0});
  effect_position<1>(cpu, item, position);
  set_args(cpu, {kBreakEffect, item, position, sp + 0x28});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn, 1>(cpu);
  call_from<kBody, at::Ground_801C5414>(cpu, {kBreakSound, kSoundBank});
}

void fn_80215B84(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  rt::Regs& r = cpu.regs;
  const u32 item = r.gpr[3], gp = r.gpr[4], argument = r.gpr[6], sp = r.gpr[1];
  rt::write32(cpu, sp + 8, 0xFFFFFFFF);
  bool found = false;
  // Both loops test found, so the search ends at the first match in row order.
  for (u32 row = 0; row < bs::kRows && !found; ++row)
    for (u32 col = 0; col < bs::kColumns && !found; ++col) {
      const u32 block = tivvery_block_address(cpu, gp, row, col);
      // An empty cell is passed over whatever its item field still holds.
      if (block_state(cpu, block) != tb::kEmpty && rt::read32(cpu, block + tb::item) == item) {
        rt::write32(cpu, sp + 8, col);
        rt::write32(cpu, sp + 0xC, row);
        found = true;
      }
    }
  if (!found) call_from<kBody, at::__assert>(cpu, {at::lbl_803E7728, kLineNoOwner, at::lbl_804D4918});
  call_from<kBody, at::grTivvery_802159B8>(cpu, {gp, rt::read32(cpu, sp + 8), rt::read32(cpu, sp + 0xC), argument});
}

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
