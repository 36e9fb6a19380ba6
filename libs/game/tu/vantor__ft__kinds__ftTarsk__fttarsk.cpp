// Tarsk's kind hooks, the leader of the climbing pair: the attribute block
// and the pair's three item kinds at load (and the partner's copy of the
// block), the kind variables reset at every spawn, the release of whatever
// the pair's specials hold on a hit or a knock-out, and the shared held-item
// and knockback hooks.
#include "game/port.h"
#include "game/records/climbing_pair.h"
#include "game/records/fighter.h"
#include "game/shared/block_item_hooks.h"
#include "game/shared/climbing_pair.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftTarsk_fttarsk {
namespace {

namespace at {
constexpr u32 ftTk_Init_OnItemPickup = 0x8011ED38;
constexpr u32 ftTk_Init_OnItemInvisible = 0x8011EE18;
constexpr u32 ftTk_Init_OnItemVisible = 0x8011EE60;
constexpr u32 ftTk_Init_OnItemDrop = 0x8011EEA8;
constexpr u32 ftTk_Init_OnLoadForWevra = 0x8011EEFC;
constexpr u32 ftTk_Init_OnLoad = 0x8011EF3C;
constexpr u32 ftTk_Init_OnDeath = 0x8011EFE8;
constexpr u32 ftTk_Init_8011F060 = 0x8011F060;
constexpr u32 ftTk_Init_LoadSpecialAttrs = 0x8011F0A4;
constexpr u32 ftTk_Init_OnKnockbackEnter = 0x8011F0E4;
constexpr u32 ftTk_Init_OnKnockbackExit = 0x8011F128;
constexpr u32 ftTk_Init_8011F16C = 0x8011F16C;
constexpr u32 ftTk_Init_8011F190 = 0x8011F190;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftTk_SpecialS_8011F68C = 0x8011F68C;
constexpr u32 ftTk_SpecialS_80121164 = 0x80121164;
constexpr u32 ftTk_SpecialHi_80122898 = 0x80122898;
constexpr u32 it_8026B3F8 = 0x8026B3F8;
constexpr u32 it_802C17DC = 0x802C17DC;
}  // namespace at

namespace f = fighter;
namespace cp = climbing_pair;
namespace ih = kind_item_hooks;
namespace ka = kind_attributes;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

constexpr u32 kItemDataList = 0x48;  // of the kind data: item data records
// The ice shot, the blizzard and the rope.
constexpr u32 kItemKinds[] = {106, 107, 113};

void ftTk_Init_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::ftTk_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 items = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kItemDataList);
  set_flag(cpu, fp, f::load_flag_j, true);
  ka::load_into_buffer(cpu, fp, cp::kAttrSize);
  rt::write32(cpu, fp + f::x0040, rt::read32(cpu, rt::read32(cpu, fp + f::special_attrs) + cp::attr_load_value));
  call_from<self, at::it_8026B3F8, 0>(cpu, {rt::read32(cpu, items), kItemKinds[0]});
  call_from<self, at::it_8026B3F8, 1>(cpu, {rt::read32(cpu, items + 4), kItemKinds[1]});
  call_from<self, at::it_8026B3F8, 2>(cpu, {rt::read32(cpu, items + 8), kItemKinds[2]});
}

// Both kinds of the pair clear the same words at spawn.
void ftTk_Init_OnDeath(Cpu& cpu) {
  constexpr u32 self = at::ftTk_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, 0, 0});
  call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, 1, 0});
  cp::reset_kind_variables(cpu, fp);
}

// The ice item reports its own end: forgotten only when it is the held one.
void ftTk_Init_8011F16C(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (rt::read32(cpu, fp + cp::held_shot) == cpu.regs.gpr[4]) cp::forget_held_shot(cpu, fp);
}

void ftTk_Init_8011F190(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 shot = rt::read32(cpu, fp + cp::held_shot);
  if (shot == 0) return;
  call_from<at::ftTk_Init_8011F190, at::it_802C17DC>(cpu, {shot});
  cp::forget_held_shot(cpu, fp);
}

constexpr u32 kHand = 1;  // the model-part group the held items switch

void ftTk_Init_OnItemInvisible(Cpu& cpu) {
  block_item_hooks::on_item_invisible<at::ftTk_Init_OnItemInvisible, kHand>(cpu, "ftTk_Init_OnItemInvisible");
}
void ftTk_Init_OnItemDrop(Cpu& cpu) {
  block_item_hooks::on_item_drop<at::ftTk_Init_OnItemDrop, kHand>(cpu, "ftTk_Init_OnItemDrop");
}

constexpr game::Port kPorts[] = {
    {at::ftTk_Init_OnItemPickup, ih::on_item_pickup, rk::none},
    {at::ftTk_Init_OnItemInvisible, ftTk_Init_OnItemInvisible, rk::none},
    {at::ftTk_Init_OnItemVisible, ih::on_item_visible, rk::none},
    {at::ftTk_Init_OnItemDrop, ftTk_Init_OnItemDrop, rk::none},
    {at::ftTk_Init_OnLoadForWevra, ka::load_for_clone<cp::kAttrSize>, rk::none},
    {at::ftTk_Init_OnLoad, ftTk_Init_OnLoad, rk::none},
    {at::ftTk_Init_OnDeath, ftTk_Init_OnDeath, rk::none},
    {at::ftTk_Init_8011F060,
     sc::forward_each<at::ftTk_Init_8011F060, at::ftTk_Init_8011F190, at::ftTk_SpecialHi_80122898,
                      at::ftTk_SpecialS_80121164, at::ftTk_SpecialS_8011F68C>,
     rk::none},
    {at::ftTk_Init_LoadSpecialAttrs, ka::reload<cp::kAttrSize>, rk::none},
    {at::ftTk_Init_OnKnockbackEnter, ih::on_knockback_enter, rk::none},
    {at::ftTk_Init_OnKnockbackExit, ih::on_knockback_exit, rk::none},
    {at::ftTk_Init_8011F16C, ftTk_Init_8011F16C, rk::none},
    {at::ftTk_Init_8011F190, ftTk_Init_8011F190, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftTarsk_fttarsk
