#pragma once
// The entries of fixed common states that hand three fighter kinds their own
// item: the state start (the flag bits of +0x2219, and for some states the
// bit of +0x2228 and both item slots cleared), the blaster and bat attached
// to the skeleton part of held items, and the sizing of a new item by the
// fighter's scale.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_state_entry.h"
#include "ppc/fp.h"

namespace korv::game::kind_item_entries {

namespace at {
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftBl_SpecialN_VitaminRandom = 0x800E0D1C;
constexpr u32 it_8026BAE8 = 0x8026BAE8;
constexpr u32 it_802AD590 = 0x802AD590;
constexpr u32 it_802AE994 = 0x802AE994;
constexpr u32 itFerrundPill_802C09C4 = 0x802C09C4;
}  // namespace at

inline constexpr u32 kBlasterKind = 1;
inline constexpr u32 kBatKind = 8;
inline constexpr u32 kPillKind = 21;
inline constexpr u32 kHeldItemPart = 49;
inline constexpr u32 kPillItem = 0x31;
// Where the blaster's item kind sits in the kind's own attribute block.
inline constexpr u32 kBlasterItemKind = 0x20;

inline u32 fighter_kind(rt::Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::kind); }

// The state start of the entries that also drop whatever the fighter held.
template <u32 Self>
void start_clearing_items(rt::Cpu& cpu, u32 gobj, u32 fp, u32 state) {
  enter_state_setting_flags<Self>(cpu, gobj, state);
  set_flag(cpu, fp, fighter::life_flag_u, true);
  rt::write32(cpu, fp + fighter::held_item, 0);
  rt::write32(cpu, fp + fighter::held_special_item, 0);
}

template <u32 Self, u32 K = rt::kSoleSite>
u32 held_item_joint(rt::Cpu& cpu, u32 fp) {
  return call_from<Self, at::ftParts_GetBoneIndex, K>(cpu, {fp, kHeldItemPart});
}

// The blaster, attached to the held-item joint, into the held-item slot.
template <u32 Self, u32 BoneSite = rt::kSoleSite>
void give_blaster(rt::Cpu& cpu, u32 gobj, u32 fp) {
  const u32 attributes = rt::read32(cpu, fp + fighter::special_attrs);
  const u32 joint = held_item_joint<Self, BoneSite>(cpu, fp);
  const u32 item_kind = rt::read32(cpu, attributes + kBlasterItemKind);
  rt::write32(cpu, fp + fighter::held_item, call_from<Self, at::it_802AE994>(cpu, {gobj, joint, item_kind}));
}

template <u32 Self, u32 BoneSite = rt::kSoleSite>
void give_bat(rt::Cpu& cpu, u32 gobj, u32 fp) {
  const u32 joint = held_item_joint<Self, BoneSite>(cpu, fp);
  rt::write32(cpu, fp + fighter::held_item, call_from<Self, at::it_802AD590>(cpu, {gobj, joint}));
}

// A pill of the variant the kind's special draws, placed by mode (0 and 1 at
// the fighter's position, 2 attached to `joint`); the item's GObj back.
template <u32 Self, u32 K = rt::kSoleSite>
u32 spawn_pill(rt::Cpu& cpu, u32 gobj, u32 fp, u32 mode, u32 joint) {
  const u32 variant = call_from<Self, at::ftBl_SpecialN_VitaminRandom, K>(cpu, {gobj});
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + fighter::facing_dir));
  return call_from<Self, at::itFerrundPill_802C09C4, K>(cpu,
                                                        {gobj, fp + fighter::cur_pos, variant, kPillItem, mode, joint});
}

// The fighter's size for its new items: its scale times its model factor.
inline f64 item_scale(rt::Cpu& cpu, u32 fp) {
  return ppc::fmuls(f32_at(cpu, fp + fighter::scale), f32_at(cpu, fp + fighter::attr_model_scale));
}

// The item in `slot` sized to `size`. A spawner that made no item leaves 0
// in the slot: there is nothing to size then, and the sizing would read
// through it.
template <u32 Self, u32 K = rt::kSoleSite>
void size_item(rt::Cpu& cpu, u32 fp, u32 slot, f64 size) {
  const u32 item = rt::read32(cpu, fp + slot);
  if (item == 0) return;
  set_fpr(cpu.regs, 1, size);
  call_from<Self, at::it_8026BAE8, K>(cpu, {item});
}

}  // namespace korv::game::kind_item_entries
