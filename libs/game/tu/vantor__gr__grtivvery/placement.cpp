// Placing one block of the tivvery grid: a free joint slot, the block's
// model and hittable item, its record, and its joints moved to the cell.
#include "game/shared/float_call.h"
#include "game/shared/joint_translation_steps.h"
#include "game/tu/vantor__gr__grtivvery/blocks.h"
#include "game/tu/vantor__gr__grtivvery/ports.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {
namespace {

namespace p = tivvery_params;
namespace bs = block_system;
namespace tb = tivvery_block;

// Fills one empty cell of the grid with a new block, for both the starting layout and the blocks
// spawned later. It picks a free joint slot, creates the model and the item, writes the 32-byte
// record, and finally moves model and stage joint to the cell. The record ties these together:
// later steps find the model, item, joints and slot through it alone. The home table and the block
// array must exist before the first call.
constexpr u32 kLineOccupied = 1305, kLineNoSlot = 1316, kLineVariety = 1324, kLineNoModel = 1325;
constexpr u32 kItemKind = 8;
constexpr u32 kCollisionGroup = 6;

}  // namespace

// The arguments arrive as object, column, row, variety, state. Column comes before row here, while
// the address helpers take row first. Neither index is range-checked.
void grTivvery_80215358(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x90);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], col = r.gpr[4], row = r.gpr[5], variety = r.gpr[6], state = r.gpr[7];
  const u32 sp = r.gpr[1], in_use = sp + 0x24, vector = sp + 0x44;
  const u32 gp = ground_of(cpu, gobj);
  const u32 block = tivvery_block_address(cpu, gp, row, col), home = tivvery_home_address(cpu, gp, row, col);
  if (block_state(cpu, block) != tb::kEmpty)
    call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E7728, kLineOccupied, at::lbl_803E78B8});

  // The slots of the occupied cells are taken; the lowest other one is ours.
  for (u32 i = 0; i < bs::kSlots; ++i) rt::write8(cpu, in_use + i, 0);
  // The slot has to be looked up in every record, since closing up a column swaps whole records
  // between cells and a block keeps its slot when it moves. Slot and cell number therefore need
  // not agree.
  for (u32 rr = 0; rr < bs::kRows; ++rr)
    for (u32 cc = 0; cc < bs::kColumns; ++cc) {
      const u32 other = tivvery_block_address(cpu, gp, rr, cc);
      if (block_state(cpu, other) != tb::kEmpty) rt::write8(cpu, in_use + block_slot(cpu, other), 1);
    }
  // With slots 0, 1 and 3 taken this stops at 2. As there are as many slots as cells and the
  // target cell is empty, at most 29 are taken.
  u32 slot = 0;
  while (slot < bs::kSlots && rt::read8(cpu, in_use + slot) != 0) ++slot;
  if (slot == bs::kSlots) call_from<kBody, at::__assert, 1>(cpu, {at::lbl_803E7728, kLineNoSlot, at::lbl_803E78E4});

  // Variety 2 uses map object 3 and variety 1 uses map object 1; no other variety is accepted.
  u32 map_object = 0;
  if (variety == 2)
    map_object = 3;
  else if (variety == 1)
    map_object = 1;
  else
    call_from<kBody, at::__assert, 2>(cpu, {at::lbl_803E7728, kLineVariety, at::lbl_804D4918});
  const u32 model = call_from<kBody, at::grTivvery_80213524>(cpu, {map_object});
  if (model == 0) call_from<kBody, at::__assert, 3>(cpu, {at::lbl_803E7728, kLineNoModel, at::lbl_803E78FC});

  // The same id leads to both the model joint here and the collision joint stored further down, so
  // the two stay paired.
  const u32 joint_id = slot_table_entry(cpu, at::grTv_803E7840, slot);
  const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, joint_id});
  // Undoes the hiding done at start-up or when the slot's last block was removed.
  call_from<kBody, at::TUL_JObjClearFlags>(cpu, {joint, tul_jobj::JObjFlagHidden});
  const u32 item = call_from<kBody, at::grMaterial_801C8CFC>(
      cpu, {kItemKind, 0, gp, joint, at::fn_802159B4, at::fn_80215B84, at::fn_80215D50});

  // The item's sizes in world units: the variety's value and 5.0, each
  // times the stage factor.
  const i32 value = i32(param_word(cpu, variety == 2 ? p::item_value2 : p::item_value1));
  store_f32(cpu, sp + 0x0C, ppc::fmuls(ppc::frsp(f64(value)), stage_factor<0>(cpu)));
  store_f32(cpu, sp + 0x08, ppc::fmuls(5.0, stage_factor<1>(cpu)));
  const f64 size = f32_at(cpu, sp + 0x08);
  call_with_floats(cpu, at::grMaterial_801C8DE0, {item}, {0.0, size, 0.0, 0.0, size, 0.0, f32_at(cpu, sp + 0x0C)});
  call_from<kBody, at::grMaterial_801C8E08>(cpu, {item});
  call_from<kBody, at::grMaterial_801C8E68>(cpu, {item, 0});

  // From here on the cell counts as occupied in the next slot search, so state and slot have to be
  // written together.
  set_block_state(cpu, block, state);
  set_block_slot(cpu, block, slot);
  set_block_flag(cpu, block, tb::kVariety2, variety == 2);
  set_block_flag(cpu, block, tb::kDetonating, false);
  set_block_flag(cpu, block, tb::kRemove, false);
  f64 height;
  // A falling block starts at the height the stage call returns in f1; a block in another state
  // starts at its cell's home y.
  if (state == tb::kFalling) {
    call_from<kBody, at::Stage_GetBlastZoneTopOffset>(cpu);
    height = r.fpr[1].ps0;
  } else {
    height = f32_at(cpu, home + 4);
  }
  store_f32(cpu, block + tb::height, height);
  store_f32(cpu, block + tb::fall_speed, 0.0);
  rt::write32(cpu, block + tb::model, model);
  rt::write32(cpu, block + tb::item, item);
  rt::write32(cpu, block + tb::joint, joint);
  rt::write32(cpu, block + tb::collision_joint, call_from<kBody, at::Ground_801C32D4>(cpu, {kCollisionGroup, joint_id}));
  rt::write32(cpu, block + tb::break_argument, 0);
  set_block_flag(cpu, block, tb::kTouched, false);
  set_block_flag(cpu, block, tb::kBroken, false);

  // The model at the cell in world units, the stage joint the same place in
  // the stage's own.
  store_f32(cpu, vector, f32_at(cpu, home));
  // The height comes from the record, not the home, so a falling block appears above its cell.
  // Only x is taken from the home position.
  store_f32(cpu, vector + 4, f32_at(cpu, block + tb::height));
  store_f32(cpu, vector + 8, 0.0);
  // A block placed at rest still needs its collision joined to its neighbours; grTivvery_80216C20
  // does that on seeing this flag and then clears it. For other states this wipes what an earlier
  // block left in the record.
  set_block_flag(cpu, block, tb::kLanded, state == tb::kResting);
  set_joint_translation<kBody, 0, 4>(cpu, kJointTexts, at::lbl_803E7648, rt::read32(cpu, model + tul_gobj::object),
                                     vector);
  // The vector is rescaled in place, so the model must have taken its world position before this.
  // With a stage factor of 2, an x of 30 becomes 15.
  const f64 factor = ppc::fdivs(1.0, stage_factor<2>(cpu));
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, vector + 4 * i, ppc::fmuls(f32_at(cpu, vector + 4 * i), factor));
  set_joint_translation<kBody, 1, 6>(cpu, kJointTexts, at::lbl_803E7648, rt::read32(cpu, block + tb::joint), vector);
  call_from<kBody, at::mpLib_80055E9C>(cpu, {rt::read32(cpu, block + tb::collision_joint)});
  call_from<kBody, at::mpLib_80057424>(cpu, {rt::read32(cpu, block + tb::collision_joint)});
}

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
