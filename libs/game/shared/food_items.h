#pragma once
// What the two food items (the heart and the tomato) share: the amount they
// give, the slot of the item core's placement that a placed one holds, its
// creation at a position, its start values and the freeing of its slot.
#include "game/guest_data.h"
#include "game/records/item.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_spawn_desc_fill.h"
#include "game/shared/word_copy.h"
#include "rt/frame.h"

namespace korv::game::food_item {

namespace at {
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 gm_80473A18 = 0x80473A18;
}  // namespace at

// The kind attributes and the variables of a food item.
namespace attr {
constexpr u32 amount = 0x00;         // s32
constexpr u32 placed_amount = 0x04;  // s32, of one the placement made
constexpr u32 spawn_speed_y = 0x14;  // f32
}  // namespace attr
namespace var {
constexpr u32 amount = 0xDD4;  // s32, read through the item core's query
constexpr FlagBit holds_slot{0xDD8, 0x80};
constexpr u32 slot = 0xDDC;  // s32
}  // namespace var

// The placement's slot bytes.
inline constexpr u32 kSlotTable = at::gm_80473A18 + 0x90;
inline constexpr u32 kCreateFrame = 112, kDescOffset = 0x18;

// A new item of Kind at the Vec3 r4 (z 0.0) that holds slot r5, inside the
// creation's frame; its GObj, or 0 when r3 (the gate) is 0 or nothing was
// made.
template <u32 Kind>
u32 create_at(rt::Cpu& cpu) {
  namespace d = item_spawn_desc;
  const u32 gate = cpu.regs.gpr[3], pos = cpu.regs.gpr[4], slot = cpu.regs.gpr[5];
  if (gate == 0) return 0;
  const u32 desc = cpu.regs.gpr[1] + kDescOffset;
  set_word(cpu, desc + d::kind, Kind);
  copy_words(cpu, desc + d::pos, pos, 12);
  store_f32(cpu, desc + d::pos + 8, 0.0);
  copy_words(cpu, desc + d::x14, desc + d::pos, 12);
  fill_spawn_desc_tail(cpu, desc, -1.0, 0.0);
  const u32 made = call_from<kBody, at::Item_80268B18>(cpu, {desc});
  if (made == 0) return 0;
  const u32 ip = gobj_user_data(cpu, made);
  set_flag(cpu, ip, var::holds_slot, true);
  set_word(cpu, ip + var::slot, slot);
  return made;
}

// The spawn values: no horizontal speed, the spawn speed upward, the amount,
// and no slot.
inline void start(rt::Cpu& cpu, u32 ip) {
  const u32 attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + item::vel, 0.0);
  store_f32(cpu, ip + item::vel + 4, f32_at(cpu, attrs + attr::spawn_speed_y));
  store_f32(cpu, ip + item::vel + 8, 0.0);
  set_word(cpu, ip + var::amount, word(cpu, attrs + attr::amount));
  set_flag(cpu, ip, var::holds_slot, false);
  set_word(cpu, ip + var::slot, 0);
}

// The amount of a placed item (no frame).
inline void take_placed_amount(rt::Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  set_word(cpu, ip + var::amount, word(cpu, item::kind_attrs(cpu, ip) + attr::placed_amount));
}

// Destroyed: frees the slot the item holds (no frame).
inline void free_slot(rt::Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (flag(cpu, ip, var::holds_slot)) rt::write8(cpu, kSlotTable + word(cpu, ip + var::slot), 0);
}

}  // namespace korv::game::food_item
