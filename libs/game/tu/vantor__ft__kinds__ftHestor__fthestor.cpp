// Hestor's kind hooks: the special-attribute block and the kind's items at
// load, the item references forgotten at every spawn, the held-item and
// knockback hooks, the clean-up callbacks of the item moves, and the push
// back of a hit that the kind's bubble has stopped.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/ft_hestor.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guard_pushback.h"
#include "game/shared/guest_calls.h"
#include "game/shared/held_item_model_groups.h"
#include "game/shared/hestor_kind_reset.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/kind_loaders.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestor {
namespace {

namespace at {
constexpr u32 ftHt_Init_BoomerangExists = 0x800EAD64;
constexpr u32 ftHt_Init_OnDeath = 0x800EAD84;
constexpr u32 ftHt_Init_OnLoadForDovrel = 0x800EAE04;
constexpr u32 ftHt_Init_OnLoad = 0x800EAE44;
constexpr u32 ftHt_800EAF38 = 0x800EAF38;
constexpr u32 ftHt_800EAF58 = 0x800EAF58;
constexpr u32 ftHt_Init_OnItemPickupExt = 0x800EAFA4;
constexpr u32 ftHt_Init_OnItemInvisible = 0x800EB018;
constexpr u32 ftHt_Init_OnItemVisible = 0x800EB060;
constexpr u32 ftHt_Init_OnItemDropExt = 0x800EB0A8;
constexpr u32 ftHt_Init_OnItemPickup = 0x800EB11C;
constexpr u32 ftHt_Init_OnItemDrop = 0x800EB1FC;
constexpr u32 ftHt_Init_LoadSpecialAttrs = 0x800EB250;
constexpr u32 ftHt_Init_OnKnockbackEnter = 0x800EB2AC;
constexpr u32 ftHt_Init_OnKnockbackExit = 0x800EB2F0;
constexpr u32 ftHt_800EB334 = 0x800EB334;

constexpr u32 lbAnim_8001E8F8 = 0x8001E8F8;
constexpr u32 ftAnim_80070CC4 = 0x80070CC4;
constexpr u32 ftAnim_80070FB4 = 0x80070FB4;
constexpr u32 ftParts_800753D4 = 0x800753D4;
constexpr u32 ftData_80085E50 = 0x80085E50;
constexpr u32 ftCo_800D94D8 = 0x800D94D8;
constexpr u32 ftHt_SpecialS_RemoveBoomerang1 = 0x800EC06C;
constexpr u32 ftHt_SpecialN_ProcessFv10 = 0x800ECD04;
constexpr u32 ftHt_SpecialN_ProcessFv14 = 0x800ECD58;
constexpr u32 ftDv_Init_80149268 = 0x80149268;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
constexpr u32 Fighter_804D6540 = 0x804D6540;
}  // namespace at

namespace f = fighter;
namespace h = ft_hestor;
namespace sc = state_callbacks;
namespace ih = kind_item_hooks;
namespace kl = kind_loaders;

// The item hand: model-part animation slot 1.
constexpr u32 kItemHand = 1;
// The animation whose end frame the down aerial reads.
constexpr u32 kDownAerialAnim = 72;
constexpr u32 kStoppedHitSound = 160106;

void ftHt_Init_BoomerangExists(Cpu& cpu) {
  cpu.regs.gpr[3] = word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + h::boomerang) != 0 ? 1 : 0;
}

// r3 = the Fighter record of the clone kind, whose own template is copied.
void ftHt_Init_OnLoadForDovrel(Cpu& cpu) { kl::load_into_buffer<h::sa::kSize>(cpu, cpu.regs.gpr[3]); }

void ftHt_Init_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::ftHt_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 kind_data = kl::kind_data(cpu, fp);
  const u32 master = word(cpu, kind_data + fighter_kind_data::special_attributes);
  const u32 items = word(cpu, kind_data + kl::kItemDataList);
  // Written into the template itself, so every fighter of the kind reads the
  // value of the last load.
  const u32 anim = call_from<self, at::ftData_80085E50>(cpu, {fp, kDownAerialAnim});
  call_from<self, at::lbAnim_8001E8F8>(cpu, {anim});
  store_f32(cpu, master + h::sa::down_aerial_end_frame, cpu.regs.fpr[1].ps0);
  kl::load_into_buffer<h::sa::kSize>(cpu, fp);
  const u32 sa = word(cpu, fp + f::special_attrs);
  const auto item = [&](u32 n) { return word(cpu, items + 4 * n); };
  const auto kind = [&](u32 field) { return word(cpu, sa + field); };
  call_from<self, at::it_8026B3F8, 0>(cpu, {item(0), kind(h::sa::bomb_kind)});
  call_from<self, at::it_8026B3F8, 1>(cpu, {item(1), kind(h::sa::boomerang_kind)});
  call_from<self, at::it_8026B3F8, 2>(cpu, {item(2), kind(h::sa::tether_kind)});
  call_from<self, at::it_8026B3F8, 3>(cpu, {item(3), kind(h::sa::arrow_kind)});
  call_from<self, at::it_8026B3F8, 4>(cpu, {item(4), kind(h::sa::bow_kind)});
  const u32 records = word(cpu, sda_address(cpu, at::Fighter_804D6540));
  const u32 record = word(cpu, records + 4 * word(cpu, fp + f::kind));
  call_from<self, at::ftParts_800753D4>(cpu, {fp, word(cpu, record), item(6)});
}

// Also stored in the second knock-out slot, which state changes keep: a
// boomerang still in flight goes with its knocked-out owner.
void ftHt_800EAF38(Cpu& cpu) { sc::forward<at::ftHt_800EAF38, at::ftHt_SpecialS_RemoveBoomerang1>(cpu); }

// Every item of the kind that an interrupted move may own.
void ftHt_800EAF58(Cpu& cpu) {
  sc::forward_each<at::ftHt_800EAF58, at::ftHt_SpecialS_RemoveBoomerang1, at::ftCo_800D94D8,
                   at::ftHt_SpecialN_ProcessFv10, at::ftHt_SpecialN_ProcessFv14, at::ftDv_Init_80149268>(cpu);
}

// The shared drop hook's steps in a wider frame than the other kinds' own:
// the hand's pose cleared whether or not an item is held, then the hand
// hidden when r4 is set.
void ftHt_Init_OnItemDrop(Cpu& cpu) {
  constexpr u32 self = at::ftHt_Init_OnItemDrop;
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3], hide = cpu.regs.gpr[4];
  call_from<self, at::ftAnim_80070FB4>(cpu, {gobj, kItemHand, ~0u});
  if (hide != 0) call_from<self, at::ftAnim_80070CC4>(cpu, {gobj, kItemHand});
}

void ftHt_Init_LoadSpecialAttrs(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  kl::reload<h::sa::kSize>(cpu, fp);
  const u32 sa = word(cpu, fp + f::special_attrs);
  const f64 scale = f32_at(cpu, fp + f::scale);
  if (fcmp_equal(cpu.regs, scale, 1.0)) return;
  store_f32(cpu, sa + h::sa::return_height, ppc::fmuls(f32_at(cpu, sa + h::sa::return_height), scale));
}

constexpr Port kPorts[] = {
    {at::ftHt_Init_BoomerangExists, ftHt_Init_BoomerangExists, rt::return_kind::r3},
    {at::ftHt_Init_OnDeath, hestor_on_death<at::ftHt_Init_OnDeath>, rt::return_kind::none},
    {at::ftHt_Init_OnLoadForDovrel, ftHt_Init_OnLoadForDovrel, rt::return_kind::none},
    {at::ftHt_Init_OnLoad, ftHt_Init_OnLoad, rt::return_kind::none},
    {at::ftHt_800EAF38, ftHt_800EAF38, rt::return_kind::none},
    {at::ftHt_800EAF58, ftHt_800EAF58, rt::return_kind::none},
    {at::ftHt_Init_OnItemPickupExt,
     held_item_model_groups::item_hook_ext<at::ftHt_Init_OnItemPickupExt, 1, at::ftHt_Init_OnItemPickup>,
     rt::return_kind::none},
    {at::ftHt_Init_OnItemInvisible, ih::on_item_invisible, rt::return_kind::none},
    {at::ftHt_Init_OnItemVisible, ih::on_item_visible, rt::return_kind::none},
    {at::ftHt_Init_OnItemDropExt,
     held_item_model_groups::item_hook_ext<at::ftHt_Init_OnItemDropExt, 0, at::ftHt_Init_OnItemDrop>,
     rt::return_kind::none},
    {at::ftHt_Init_OnItemPickup, ih::on_item_pickup, rt::return_kind::none},
    {at::ftHt_Init_OnItemDrop, ftHt_Init_OnItemDrop, rt::return_kind::none},
    {at::ftHt_Init_LoadSpecialAttrs, ftHt_Init_LoadSpecialAttrs, rt::return_kind::none},
    {at::ftHt_Init_OnKnockbackEnter, ih::on_knockback_enter, rt::return_kind::none},
    {at::ftHt_Init_OnKnockbackExit, ih::on_knockback_exit, rt::return_kind::none},
    {at::ftHt_800EB334, guard_pushback::on_guard_hit<at::ftHt_800EB334, kStoppedHitSound>, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestor
