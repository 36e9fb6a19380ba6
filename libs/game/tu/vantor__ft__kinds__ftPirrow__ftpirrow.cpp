// Pirrow's kind hooks: the special attributes loaded through Quenti's
// loaders with Pirrow's three items filed at load, the held blaster
// forgotten and model-part group 0 reset at each spawn, the held-item hooks
// on the hand, and Quenti's knockback hooks.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_base_unit_hooks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPirrow_ftpirrow {
namespace {

namespace at {
constexpr u32 ftPw_Init_OnDeath = 0x80149ACC;
constexpr u32 ftPw_Init_OnItemPickup = 0x80149B00;
constexpr u32 ftPw_Init_OnItemInvisible = 0x80149BE0;
constexpr u32 ftPw_Init_OnItemVisible = 0x80149C28;
constexpr u32 ftPw_Init_OnItemDrop = 0x80149C70;
constexpr u32 ftPw_Init_OnLoad = 0x80149CC4;
constexpr u32 ftPw_Init_LoadSpecialAttrs = 0x80149D3C;
constexpr u32 ftPw_Init_OnKnockbackEnter = 0x80149D5C;
constexpr u32 ftPw_Init_OnKnockbackExit = 0x80149DC8;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftQn_Init_OnLoadForPirrow = 0x800E576C;
constexpr u32 ftQn_Init_LoadSpecialAttrs = 0x800E5858;
}  // namespace at

namespace f = fighter;
namespace kbh = kind_base_unit_hooks;

constexpr u32 blaster = 0x222C;          // GObj of the held blaster, 0 for none
constexpr u32 laser_item_kind = 0x1C;    // s32, special attributes
constexpr u32 blaster_item_kind = 0x20;  // s32, special attributes
constexpr u32 kThirdItemKind = 57;

void ftPw_Init_OnDeath(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPw_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + blaster, 0);
  call_from<self, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
}

// The list's third entry has no item of Pirrow's; the fourth is filed.
void ftPw_Init_OnLoad(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPw_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 items = kbh::item_data_list(cpu, fp);
  set_flag(cpu, fp, f::load_flag_l, true);
  call_from<self, at::ftQn_Init_OnLoadForPirrow>(cpu, {fp});
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  kbh::file_item_data<0>(cpu, items, 0, rt::read32(cpu, attrs + laser_item_kind));
  kbh::file_item_data<1>(cpu, items, 1, rt::read32(cpu, attrs + blaster_item_kind));
  kbh::file_item_data<2>(cpu, items, 3, kThirdItemKind);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftPw_Init_OnDeath, be::r3<ftPw_Init_OnDeath>, rk::none},
    {at::ftPw_Init_OnItemPickup, kbh::on_item_pickup<1, 1>, rk::none},
    {at::ftPw_Init_OnItemInvisible, kbh::on_item_invisible<at::ftPw_Init_OnItemInvisible, 1>, rk::none},
    {at::ftPw_Init_OnItemVisible, kbh::on_item_visible<1>, rk::none},
    {at::ftPw_Init_OnItemDrop, kbh::on_item_drop<at::ftPw_Init_OnItemDrop, 1>, rk::none},
    {at::ftPw_Init_OnLoad, be::r3<ftPw_Init_OnLoad>, rk::none},
    {at::ftPw_Init_LoadSpecialAttrs, kbh::load_special_attrs_of<at::ftQn_Init_LoadSpecialAttrs>, rk::none},
    {at::ftPw_Init_OnKnockbackEnter, kbh::on_knockback_enter_with_parts, rk::none},
    {at::ftPw_Init_OnKnockbackExit, kbh::on_knockback_exit_with_parts, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPirrow_ftpirrow
