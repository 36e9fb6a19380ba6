// Zoffi's kind hooks: the special attributes loaded through Zorvik's loaders
// with Zoffi's three items filed at load, the model-part groups of the
// costume at each spawn, and the held-item and knockback hooks.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_base_unit_hooks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftZoffi_ftzoffi {
namespace {

namespace at {
constexpr u32 ftZf_Init_OnLoad = 0x80149E34;
constexpr u32 ftZf_Init_OnDeath = 0x80149EAC;
constexpr u32 ftZf_Init_OnItemPickup = 0x80149FE4;
constexpr u32 ftZf_Init_OnItemInvisible = 0x8014A0C4;
constexpr u32 ftZf_Init_OnItemVisible = 0x8014A10C;
constexpr u32 ftZf_Init_OnItemDrop = 0x8014A154;
constexpr u32 ftZf_Init_LoadSpecialAttrs = 0x8014A1A8;
constexpr u32 ftZf_Init_OnKnockbackEnter = 0x8014A1C8;
constexpr u32 ftZf_Init_OnKnockbackExit = 0x8014A20C;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftZv_Init_OnLoadForZoffi = 0x801243AC;
constexpr u32 ftZv_Init_LoadSpecialAttrs = 0x80124704;
}  // namespace at

namespace f = fighter;
namespace kbh = kind_base_unit_hooks;

// Item kinds of Zoffi's three items (words of the special attributes).
constexpr u32 first_item_kind = 0xDC;
constexpr u32 second_item_kind = 0x14;
constexpr u32 third_item_kind = 0x18;
constexpr u32 kNone = ~0u;

void ftZf_Init_OnLoad(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftZf_Init_OnLoad;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 items = kbh::item_data_list(cpu, fp);
  set_flag(cpu, fp, f::load_flag_l, true);
  call_from<self, at::ftZv_Init_OnLoadForZoffi>(cpu, {fp});
  const u32 attrs = rt::read32(cpu, fp + f::special_attrs);
  kbh::file_item_data<0>(cpu, items, 0, rt::read32(cpu, attrs + first_item_kind));
  kbh::file_item_data<1>(cpu, items, 1, rt::read32(cpu, attrs + second_item_kind));
  kbh::file_item_data<2>(cpu, items, 2, rt::read32(cpu, attrs + third_item_kind));
}

// Costumes 1 to 3 each show one of groups 1 to 3, costume 0 none of them;
// other costumes leave the three groups alone.
void ftZf_Init_OnDeath(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftZf_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, 0, 0});
  const u32 costume = rt::read8(cpu, fp + f::costume_id);
  if (costume > 3) return;
  call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, 1, costume == 1 ? 0 : kNone});
  call_from<self, at::ftParts_80074A4C, 2>(cpu, {gobj, 2, costume == 2 ? 0 : kNone});
  call_from<self, at::ftParts_80074A4C, 3>(cpu, {gobj, 3, costume == 3 ? 0 : kNone});
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftZf_Init_OnLoad, be::r3<ftZf_Init_OnLoad>, rk::none},
    {at::ftZf_Init_OnDeath, be::r3<ftZf_Init_OnDeath>, rk::none},
    {at::ftZf_Init_OnItemPickup, kbh::on_item_pickup<0, 0>, rk::none},
    {at::ftZf_Init_OnItemInvisible, kbh::on_item_invisible<at::ftZf_Init_OnItemInvisible, 0>, rk::none},
    {at::ftZf_Init_OnItemVisible, kbh::on_item_visible<0>, rk::none},
    {at::ftZf_Init_OnItemDrop, kbh::on_item_drop<at::ftZf_Init_OnItemDrop, 0>, rk::none},
    {at::ftZf_Init_LoadSpecialAttrs, kbh::load_special_attrs_of<at::ftZv_Init_LoadSpecialAttrs>, rk::none},
    {at::ftZf_Init_OnKnockbackEnter, kbh::on_knockback_enter, rk::none},
    {at::ftZf_Init_OnKnockbackExit, kbh::on_knockback_exit, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftZoffi_ftzoffi
