// Morvath's kind hooks: the special attributes loaded through Rovard's
// loaders, the model-part groups and kind words reset at each spawn, the
// held-item hooks on the hand, and the knockback poses of part animations 3
// and 4.
#include "game/port.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_base_unit_hooks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftMorvath_ftmorvath {
namespace {

namespace at {
// Registers the functions that answer at nine guest hook addresses of one fighter kind. The spawn
// hook has its body here and works on the fighter record behind the GObj; the other eight entries
// of kPorts are shared functions from kind_base_unit_hooks, some of them given the guest address
// of the hook or of another kind's loader as a template argument. register_tu hands the table
// over, after which a hook is found by its address.
constexpr u32 ftMv_Init_OnDeath = 0x8014EBFC;
constexpr u32 ftMv_Init_OnItemPickup = 0x8014EC58;
constexpr u32 ftMv_Init_OnItemInvisible = 0x8014ED38;
constexpr u32 ftMv_Init_OnItemVisible = 0x8014ED80;
constexpr u32 ftMv_Init_OnItemDrop = 0x8014EDC8;
constexpr u32 ftMv_Init_OnLoad = 0x8014EE1C;
constexpr u32 ftMv_Init_LoadSpecialAttrs = 0x8014EE40;
constexpr u32 ftMv_Init_OnKnockbackEnter = 0x8014EE60;
constexpr u32 ftMv_Init_OnKnockbackExit = 0x8014EEAC;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftRv_Init_OnLoadForMorvath = 0x800E2AAC;
constexpr u32 ftRv_Init_LoadSpecialAttrs = 0x800E2B40;
}  // namespace at

namespace kbh = kind_base_unit_hooks;

// Kind words cleared at each spawn.
constexpr u32 kind_word_a = 0x222C;
constexpr u32 kind_word_b = 0x2230;
// All 32 bits set, the guest's -1. The spawn hook passes it for group 1, where group 0 gets 0.
constexpr u32 kNone = ~0u;

void ftMv_Init_OnDeath(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftMv_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The last template argument numbers the calls to the same callee within this function, so these
  // two keep separate sites 0 and 1.
  call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, 0, 0});
  call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, 1, kNone});
  rt::write32(cpu, fp + kind_word_b, 0);
  rt::write32(cpu, fp + kind_word_a, 0);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftMv_Init_OnDeath, be::r3<ftMv_Init_OnDeath>, rk::none},
    {at::ftMv_Init_OnItemPickup, kbh::on_item_pickup<1, 1>, rk::none},
    {at::ftMv_Init_OnItemInvisible, kbh::on_item_invisible<at::ftMv_Init_OnItemInvisible, 1>, rk::none},
    {at::ftMv_Init_OnItemVisible, kbh::on_item_visible<1>, rk::none},
    {at::ftMv_Init_OnItemDrop, kbh::on_item_drop<at::ftMv_Init_OnItemDrop, 1>, rk::none},
    {at::ftMv_Init_OnLoad, kbh::on_load_through<at::ftRv_Init_OnLoadForMorvath>, rk::none},
    {at::ftMv_Init_LoadSpecialAttrs, kbh::load_special_attrs_of<at::ftRv_Init_LoadSpecialAttrs>, rk::none},
    {at::ftMv_Init_OnKnockbackEnter, kbh::on_knockback_enter_parts_only, rk::none},
    {at::ftMv_Init_OnKnockbackExit, kbh::on_knockback_exit_parts_only, rk::none},
};
// The build stops here if an entry is added out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftMorvath_ftmorvath
