#pragma once
// The hooks that every fighter kind's base unit registers for the common
// fighter code's per-kind tables, by family: the held-item hooks (pose and
// show group per kind), the knockback hooks, the special-attribute loaders
// and the plain load and death hooks. Each member is named by its groups,
// sizes or callee alone, so that a unit registers it at its own address;
// members with the same code are one host function, whose calls take their
// return addresses from the guest code of the function that runs.
#include "game/shared/block_item_hooks.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"
#include "rt/frame.h"
#include "rt/stand_ins.h"

namespace korv::game::kind_base_unit_hooks {

namespace at {
inline constexpr u32 ftParts_80074A4C = 0x80074A4C;
inline constexpr u32 it_8026B3F8 = 0x8026B3F8;
}  // namespace at

using Entry = void (*)(rt::Cpu&);

inline constexpr u32 kForwardFrame = 8;

namespace detail {
template <u32 Request, u32 Show>
constexpr Entry pickup() {
  if constexpr (Request == 1 && Show == 1) {
    return kind_item_hooks::on_item_pickup;
  } else if constexpr (Request == 0 && Show == 0) {
    return kind_item_hooks::on_item_pickup_slot0;
  } else {
    static_assert(Request == 0 && Show == 1, "no pickup hook with these groups");
    return kind_item_hooks::on_item_pickup_slot0_show_hand;
  }
}
template <u32 Group>
constexpr Entry visible() {
  static_assert(Group <= 1, "no visible hook with this group");
  if constexpr (Group == 1)
    return kind_item_hooks::on_item_visible;
  else
    return kind_item_hooks::on_item_visible_slot0;
}
}  // namespace detail

// Item picked up (r4 = catch flag): unless the item is heavy, the hold
// kind's variant requested in group Request, then group Show shown on the
// flag.
template <u32 Request, u32 Show>
inline constexpr Entry on_item_pickup = detail::pickup<Request, Show>();
// Item shown again: group Group shown unless the item is heavy.
template <u32 Group>
inline constexpr Entry on_item_visible = detail::visible<Group>();
// Item hidden: group Group's shown variant removed unless the item is
// heavy. Block by block on the guest's frame of Frame bytes.
template <u32 Self, u32 Group, u32 Frame = block_item_hooks::kFrame>
void on_item_invisible(rt::Cpu& cpu) {
  block_item_hooks::on_item_invisible<Self, Group, Frame>(cpu);
}
// Item dropped (r4 = drop flag): group Request's request cleared, then
// group Remove's shown variant removed on the flag. Block by block on the
// guest's frame of Frame bytes.
template <u32 Self, u32 Request, u32 Remove = Request, u32 Frame = block_item_hooks::kFrame>
void on_item_drop(rt::Cpu& cpu) {
  block_item_hooks::on_item_drop<Self, Request, Frame, Remove>(cpu);
}

// Knockback: part-animation values 1 and 0 to 3.0 on entering and 0.0 on
// leaving (the common member); entries 2 and 0 in place of 1 and 0; only
// poses 3 / 2 on part-animation entries 3 and 4; the values then the poses.
inline constexpr Entry on_knockback_enter = kind_item_hooks::on_knockback_enter;
inline constexpr Entry on_knockback_exit = kind_item_hooks::on_knockback_exit;
inline constexpr Entry on_knockback_enter_entry2 = kind_item_hooks::on_knockback_enter_entry2;
inline constexpr Entry on_knockback_exit_entry2 = kind_item_hooks::on_knockback_exit_entry2;
inline constexpr Entry on_knockback_enter_parts_only = kind_item_hooks::on_knockback_enter_parts_only;
inline constexpr Entry on_knockback_exit_parts_only = kind_item_hooks::on_knockback_exit_parts_only;
inline constexpr Entry on_knockback_enter_with_parts = kind_item_hooks::on_knockback_enter_with_parts;
inline constexpr Entry on_knockback_exit_with_parts = kind_item_hooks::on_knockback_exit_with_parts;

// LoadSpecialAttrs (r3 = GObj): the kind data's Size bytes over the block in
// use (a leaf), or the call of another kind's loader with the GObj.
template <u32 Size>
inline constexpr Entry load_special_attrs = kind_attributes::reload<Size>;
template <u32 Loader>
inline constexpr Entry load_special_attrs_of = state_callbacks::forward<kBody, Loader, kForwardFrame>;

// OnLoad (r3 = GObj) that only loads the special attributes: Size bytes into
// the fighter's buffer, which becomes the block in use (a leaf), or another
// kind's loader for this kind called with the Fighter record.
template <u32 Size>
void on_load_copying(rt::Cpu& cpu) {
  kind_loaders::load_into_buffer<Size>(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}
template <u32 LoadFor>
void on_load_through(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kForwardFrame);
  call_from<kBody, LoadFor>(cpu, {gobj_user_data(cpu, cpu.regs.gpr[3])});
}

// The kind's list of item-data words (kind data +0x48).
inline u32 item_data_list(rt::Cpu& cpu, u32 fp) {
  return rt::read32(cpu, kind_loaders::kind_data(cpu, fp) + kind_loaders::kItemDataList);
}
// OnLoad's filing of the item data of list entry `entry` under `item_kind`,
// the K-th such call of the hook.
template <u32 K>
void file_item_data(rt::Cpu& cpu, u32 list, u32 entry, u32 item_kind) {
  call_from<kBody, at::it_8026B3F8, K>(cpu, {rt::read32(cpu, list + 4 * entry), item_kind});
}

// OnDeath that only shows variant 0 of model-part group 0.
inline void on_death_group0(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kForwardFrame);
  call_from<kBody, at::ftParts_80074A4C>(cpu, {cpu.regs.gpr[3], 0, 0});
}

// The hooks a kind has no code for (a single blr).
inline constexpr Entry nothing = rt::empty_port;

}  // namespace korv::game::kind_base_unit_hooks
