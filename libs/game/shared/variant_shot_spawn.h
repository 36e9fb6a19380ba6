#pragma once
// The spawn of the shots that a held item fires in one of its variants (the
// scope's beam, the wand's star): the descriptor in the spawn's own frame,
// the item made, the variant kept as its first variable, then the kind's
// set-up and the debug mark; nothing more when no item was made.
#include "game/guest_data.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/projectile_spawn.h"
#include "rt/frame.h"

namespace korv::game::variant_shot {

namespace shot_calls {
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268B18 = 0x80268B18;
}  // namespace shot_calls

inline constexpr u32 kFrame = 136;
inline constexpr u32 kDesc = 0x18;
inline constexpr u32 kVariant = 0xDD4;  // s32, of the new item

// r3 owner, r4 the start point, r5 variant, f1 facing; Setup (gobj, owner).
template <u32 Kind, u32 Setup>
void spawn(rt::Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const rt::Regs& r = cpu.regs;
  const u32 owner = r.gpr[3], start = r.gpr[4], variant = r.gpr[5];
  const f64 facing = r.fpr[1].ps0;
  const u32 desc = r.gpr[1] + kDesc;
  projectile_spawn::fill_head(cpu, desc, Kind, start, projectile_spawn::StartZ::zeroed, owner);
  fill_spawn_desc_tail(cpu, desc, facing, 0.0, owner, 0);
  const u32 gobj = call_from<kBody, shot_calls::Item_80268B18>(cpu, {desc});
  if (gobj == 0) return;
  set_word(cpu, gobj_user_data(cpu, gobj) + kVariant, variant);
  call_from<kBody, Setup>(cpu, {gobj, owner});
  call_from<kBody, shot_calls::db_80225DD8>(cpu, {gobj, owner});
}

}  // namespace korv::game::variant_shot
