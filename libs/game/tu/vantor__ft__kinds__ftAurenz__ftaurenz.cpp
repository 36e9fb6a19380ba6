// Aurenz's kind hooks: the special attributes loaded through Elbrin's
// loaders, three model-part groups and a kind word reset at each spawn, the
// held-item hooks (the pose in group 0, the item shown in group 1 on pickup
// and drop), and the common knockback hooks.
#include "game/port.h"
#include "game/shared/body_entries.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/kind_base_unit_hooks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftAurenz_ftaurenz {
namespace {

namespace at {
constexpr u32 ftAz_Init_OnDeath = 0x8014EEF8;
constexpr u32 ftAz_Init_OnItemPickup = 0x8014EF60;
constexpr u32 ftAz_Init_OnItemInvisible = 0x8014F040;
constexpr u32 ftAz_Init_OnItemVisible = 0x8014F088;
constexpr u32 ftAz_Init_OnItemDrop = 0x8014F0D0;
constexpr u32 ftAz_Init_OnLoad = 0x8014F124;
constexpr u32 ftAz_Init_LoadSpecialAttrs = 0x8014F148;
constexpr u32 ftAz_Init_OnKnockbackEnter = 0x8014F168;
constexpr u32 ftAz_Init_OnKnockbackExit = 0x8014F1AC;

constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftEb_Init_OnLoadForAurenz = 0x80136474;
constexpr u32 ftEb_Init_LoadSpecialAttrs = 0x801364E8;
}  // namespace at

namespace kbh = kind_base_unit_hooks;

constexpr u32 kind_word = 0x222C;  // cleared at each spawn
constexpr u32 kNone = ~0u;

void ftAz_Init_OnDeath(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftAz_Init_OnDeath;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftParts_80074A4C, 0>(cpu, {gobj, 0, 0});
  call_from<self, at::ftParts_80074A4C, 1>(cpu, {gobj, 1, 0});
  call_from<self, at::ftParts_80074A4C, 2>(cpu, {gobj, 2, kNone});
  rt::write32(cpu, fp + kind_word, 0);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::ftAz_Init_OnDeath, be::r3<ftAz_Init_OnDeath>, rk::none},
    {at::ftAz_Init_OnItemPickup, kbh::on_item_pickup<0, 1>, rk::none},
    {at::ftAz_Init_OnItemInvisible, kbh::on_item_invisible<at::ftAz_Init_OnItemInvisible, 0>, rk::none},
    {at::ftAz_Init_OnItemVisible, kbh::on_item_visible<0>, rk::none},
    {at::ftAz_Init_OnItemDrop, kbh::on_item_drop<at::ftAz_Init_OnItemDrop, 0, 1>, rk::none},
    {at::ftAz_Init_OnLoad, kbh::on_load_through<at::ftEb_Init_OnLoadForAurenz>, rk::none},
    {at::ftAz_Init_LoadSpecialAttrs, kbh::load_special_attrs_of<at::ftEb_Init_LoadSpecialAttrs>, rk::none},
    {at::ftAz_Init_OnKnockbackEnter, kbh::on_knockback_enter, rk::none},
    {at::ftAz_Init_OnKnockbackExit, kbh::on_knockback_exit, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftAurenz_ftaurenz
