// Elbrin's kind hooks: the special-attribute block at load, for the clone
// kind and after a rebuild; the part states and the air side special's flag
// at death; the held item's pose and hand; the knockback part animations;
// and the neutral special's release effect and state-exit clean-up.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_elbrin.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/state_effect_once.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftElbrin_ftelbrin {
namespace {

namespace at {
constexpr u32 ftEb_Init_OnDeath = 0x80136258;
constexpr u32 ftEb_Init_OnItemPickup = 0x801362B0;
constexpr u32 ftEb_Init_OnItemInvisible = 0x80136390;
constexpr u32 ftEb_Init_OnItemVisible = 0x801363D8;
constexpr u32 ftEb_Init_OnItemDrop = 0x80136420;
constexpr u32 ftEb_Init_OnLoadForAurenz = 0x80136474;
constexpr u32 ftEb_Init_OnLoad = 0x801364AC;
constexpr u32 ftEb_Init_LoadSpecialAttrs = 0x801364E8;
constexpr u32 ftEb_Init_OnKnockbackEnter = 0x80136520;
constexpr u32 ftEb_Init_OnKnockbackExit = 0x80136564;
constexpr u32 ftEb_SpecialN_801365A8 = 0x801365A8;
constexpr u32 ftEb_SpecialN_8013666C = 0x8013666C;
constexpr u32 ftEb_SpecialN_80136730 = 0x80136730;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftLib_GetKind = 0x800872A4;
}  // namespace at

namespace f = fighter;
namespace eb = ft_elbrin;

void ftEb_Init_OnDeath(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftEb_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, 0, 0});
  call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, 1, 0});
  rt::write32(cpu, fp + eb::air_side_special_used, 0);
}

void ftEb_Init_OnLoad(Cpu& cpu, u32 gobj) {
  kind_attributes::load_into_buffer(cpu, gobj_user_data(cpu, gobj), eb::sa::kSize);
}

// The release effect of the neutral special, once per use: kind 26 takes
// the first id, kind 18 the second, other kinds none.
template <u32 Self, u32 AurenzEffect, u32 ElbrinEffect>
void release_effect(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  state_effect::accessory_once(cpu, fp, [&] {
    const u32 kind = call_from<Self, at::ftLib_GetKind>(cpu, {gobj});
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
    if (kind == eb::kAurenz)
      state_effect::spawn<Self, 0>(cpu, {AurenzEffect, gobj, joint});
    else if (kind == eb::kElbrin)
      state_effect::spawn<Self, 1>(cpu, {ElbrinEffect, gobj, joint});
  });
}

// The neutral special's state-exit callback: the full-charge flag, then
// the charge counter.
void ftEb_SpecialN_80136730(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + eb::charge_frames, 0);
}

namespace be = body_entry;
namespace ih = kind_item_hooks;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftEb_Init_OnDeath, be::r3<ftEb_Init_OnDeath>, rk::none},
    {at::ftEb_Init_OnItemPickup, kind_item_hooks::on_item_pickup_slot0_show_hand, rk::none},
    {at::ftEb_Init_OnItemInvisible, ih::on_item_invisible_slot0, rk::none},
    {at::ftEb_Init_OnItemVisible, ih::on_item_visible_slot0, rk::none},
    {at::ftEb_Init_OnItemDrop, kind_item_hooks::on_item_drop_slot0_hide_hand, rk::none},
    // Called with the fighter record itself.
    {at::ftEb_Init_OnLoadForAurenz, kind_attributes::load_for_clone<eb::sa::kSize>, rk::none},
    {at::ftEb_Init_OnLoad, be::r3<ftEb_Init_OnLoad>, rk::none},
    {at::ftEb_Init_LoadSpecialAttrs, kind_attributes::reload<eb::sa::kSize>, rk::none},
    {at::ftEb_Init_OnKnockbackEnter, ih::on_knockback_enter, rk::none},
    {at::ftEb_Init_OnKnockbackExit, ih::on_knockback_exit, rk::none},
    {at::ftEb_SpecialN_801365A8, release_effect<at::ftEb_SpecialN_801365A8, 1297, 1266>, rk::none},
    {at::ftEb_SpecialN_8013666C, release_effect<at::ftEb_SpecialN_8013666C, 1298, 1267>, rk::none},
    {at::ftEb_SpecialN_80136730, ftEb_SpecialN_80136730, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftElbrin_ftelbrin
