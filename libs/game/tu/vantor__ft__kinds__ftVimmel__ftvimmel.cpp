// Vimmel's kind hooks: the special-attribute block and the four item kinds
// at load, the kind variables reset at every spawn, the clean-up of the
// neutral and side specials on a hit or a knock-out, the full charge's
// colour, and the held-item and knockback hooks the kinds share.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/vimmel.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmel {
namespace {

namespace at {
constexpr u32 ftVm_Init_OnDeath = 0x80110094;
constexpr u32 ftVm_Init_OnLoad = 0x801100EC;
constexpr u32 ftVm_Init_80110198 = 0x80110198;
constexpr u32 ftVm_Init_UnkMotionStates4 = 0x801101CC;
constexpr u32 ftVm_Init_OnItemPickup = 0x80110204;
constexpr u32 ftVm_Init_OnItemInvisible = 0x801102E4;
constexpr u32 ftVm_Init_OnItemVisible = 0x8011032C;
constexpr u32 ftVm_Init_OnItemDrop = 0x80110374;
constexpr u32 ftVm_Init_LoadSpecialAttrs = 0x801103C8;
constexpr u32 ftVm_Init_OnKnockbackEnter = 0x80110408;
constexpr u32 ftVm_Init_OnKnockbackExit = 0x8011044C;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftVm_SpecialS_CheckAndDestroyChain = 0x80110E88;
constexpr u32 ftVm_SpecialN_80111FBC = 0x80111FBC;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
}  // namespace at

namespace f = fighter;
namespace ih = kind_item_hooks;
namespace ka = kind_attributes;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;
namespace vm = vimmel;

constexpr u32 kItemDataList = 0x48;  // of the kind data: item data records
// The item kinds of the list's four entries: thrown needle, held needle,
// the up special's vanish item, and the chain.
constexpr u32 kItemKinds[] = {79, 80, 85, 97};

void ftVm_Init_OnDeath(Cpu& cpu) {
  constexpr u32 self = at::ftVm_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + vm::needle_count, 0);
  rt::write32(cpu, fp + vm::held_needle_gobj, 0);
  rt::write32(cpu, fp + vm::chain_gobj, 0);
  call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, 0, 0});
  call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, 1, ~0u});
}

void ftVm_Init_OnLoad(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 items = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kItemDataList);
  set_flag(cpu, fp, f::load_flag_l, true);
  ka::load_into_buffer(cpu, fp, vm::attr_size);
  for (u32 i = 0; i < 4; ++i) call_at_site(cpu, at::it_8026B3F8, i, {rt::read32(cpu, items + 4 * i), kItemKinds[i]});
}

// The colour of a full charge comes back when the kind asks for it.
void ftVm_Init_UnkMotionStates4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (i32(rt::read32(cpu, fp + vm::needle_count)) != vm::kFullCharge) return;
  call_from<at::ftVm_Init_UnkMotionStates4, at::ftCo_800BFFD0>(cpu, {fp, vm::kFullChargeColour, 0});
}

constexpr game::Port kPorts[] = {
    {at::ftVm_Init_OnDeath, ftVm_Init_OnDeath, rk::none},
    {at::ftVm_Init_OnLoad, ftVm_Init_OnLoad, rk::none},
    {at::ftVm_Init_80110198,
     sc::forward_each<at::ftVm_Init_80110198, at::ftVm_SpecialN_80111FBC, at::ftVm_SpecialS_CheckAndDestroyChain>,
     rk::none},
    {at::ftVm_Init_UnkMotionStates4, ftVm_Init_UnkMotionStates4, rk::none},
    {at::ftVm_Init_OnItemPickup, ih::on_item_pickup, rk::none},
    {at::ftVm_Init_OnItemInvisible, ih::on_item_invisible, rk::none},
    {at::ftVm_Init_OnItemVisible, ih::on_item_visible, rk::none},
    {at::ftVm_Init_OnItemDrop, ih::on_item_drop, rk::none},
    {at::ftVm_Init_LoadSpecialAttrs, ka::reload<vm::attr_size>, rk::none},
    {at::ftVm_Init_OnKnockbackEnter, ih::on_knockback_enter, rk::none},
    {at::ftVm_Init_OnKnockbackExit, ih::on_knockback_exit, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmel
