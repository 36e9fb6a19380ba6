// YelkGirl's kind hooks: the one-word special attributes, model-part group
// 0 at each spawn, and the held-item hooks on group 0.
#include "game/port.h"
#include "game/shared/kind_base_unit_hooks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftYelkGirl_ftgirl {
namespace {

namespace at {
// Binds one fighter kind's seven hook addresses to shared hook templates and hands them to the
// port table. No logic lives here: the unit supplies the addresses, the attribute size and group
// number 0.
constexpr u32 ftGl_Init_OnDeath = 0x8014F418;
constexpr u32 ftGl_Init_OnLoad = 0x8014F440;
constexpr u32 ftGl_Init_OnItemPickup = 0x8014F460;
constexpr u32 ftGl_Init_OnItemInvisible = 0x8014F540;
constexpr u32 ftGl_Init_OnItemVisible = 0x8014F588;
constexpr u32 ftGl_Init_OnItemDrop = 0x8014F5D0;
constexpr u32 ftGl_Init_LoadSpecialAttrs = 0x8014F624;
}  // namespace at

namespace kbh = kind_base_unit_hooks;
namespace rk = rt::return_kind;

// One constant feeds both the load hook and the attribute reload, so the two cannot disagree on
// the size.
constexpr u32 kSpecialAttrsSize = 4;

constexpr Port kPorts[] = {
    {at::ftGl_Init_OnDeath, kbh::on_death_group0, rk::none},
    {at::ftGl_Init_OnLoad, kbh::on_load_copying<kSpecialAttrsSize>, rk::none},
    {at::ftGl_Init_OnItemPickup, kbh::on_item_pickup<0, 0>, rk::none},
    {at::ftGl_Init_OnItemInvisible, kbh::on_item_invisible<at::ftGl_Init_OnItemInvisible, 0>, rk::none},
    {at::ftGl_Init_OnItemVisible, kbh::on_item_visible<0>, rk::none},
    {at::ftGl_Init_OnItemDrop, kbh::on_item_drop<at::ftGl_Init_OnItemDrop, 0>, rk::none},
    {at::ftGl_Init_LoadSpecialAttrs, kbh::load_special_attrs<kSpecialAttrsSize>, rk::none},
};
// A row added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The table is private to this unit, so its hooks become reachable through this call.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftYelkGirl_ftgirl
