#pragma once
// The spawns of the items a fighter's special move makes at a point: the
// descriptor (the fighter as owner, the kind, the point twice, no velocity,
// the facing) in the spawn's frame, the item core's spawn, then for a made
// item the kind's hand-over step and the debug record of its owner.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "rt/frame.h"

namespace korv::game::owner_item_spawn {

namespace at {
inline constexpr u32 db_80225DD8 = 0x80225DD8;
inline constexpr u32 Item_80268B18 = 0x80268B18;
}  // namespace at

// The descriptor at `desc` for an item of `kind` at the point `pos`.
inline void fill_desc(rt::Cpu& cpu, u32 desc, u32 owner, u32 pos, u32 kind, f64 facing) {
  namespace d = item_spawn_desc;
  rt::write32(cpu, desc + d::kind, kind);
  for (const u32 i : {0u, 4u, 8u}) rt::write32(cpu, desc + d::pos + i, rt::read32(cpu, pos + i));
  for (const u32 i : {0u, 4u, 8u}) rt::write32(cpu, desc + d::x14 + i, rt::read32(cpu, desc + d::pos + i));
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner);
}

// The spawn in a frame of `frame_size` with the descriptor at r1 +
// `desc_offset`: r3 the item, after then (item, owner[, arg]) and the
// owner's debug record.
inline void spawn_steps(rt::Cpu& cpu, u32 frame_size, u32 desc_offset, u32 kind, u32 then, bool pass_arg) {
  const rt::Frame frame = rt::frame_enter(cpu, frame_size);
  const u32 owner = cpu.regs.gpr[3], arg = cpu.regs.gpr[5];
  const u32 desc = cpu.regs.gpr[1] + desc_offset;
  fill_desc(cpu, desc, owner, cpu.regs.gpr[4], kind, cpu.regs.fpr[1].ps0);
  const u32 gobj = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (gobj != 0) {
    if (pass_arg)
      call_at_site(cpu, then, rt::kSoleSite, {gobj, owner, arg});
    else
      call_at_site(cpu, then, rt::kSoleSite, {gobj, owner});
    call_from<kBody, at::db_80225DD8>(cpu, {gobj, owner});
  }
  cpu.regs.gpr[3] = gobj;
}

// The spawns of one fixed kind in a 120-byte frame, the descriptor at
// r1 + 0x18, r5 handed on.
template <u32 Kind, u32 Then>
void spawn(rt::Cpu& cpu) {
  spawn_steps(cpu, 120, 0x18, Kind, Then, true);
}

}  // namespace korv::game::owner_item_spawn
