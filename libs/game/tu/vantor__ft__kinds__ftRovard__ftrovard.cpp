// Rovard's kind hooks: the special-attribute block at load and at every
// rebuild (also for the clone kind), the two kind variables reset at every
// spawn, the held-item hooks, and the side special's effect clean-up.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/kind_attribute_loaders.h"
#include "game/shared/kind_item_hooks.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftRovard_ftrovard {
namespace {

namespace at {
// Entry addresses of the functions ported here, in rising order. kPorts pairs each with its host
// function and lists them in the same order.
constexpr u32 ftRv_Init_OnDeath = 0x800E2888;
constexpr u32 ftRv_Init_800E28C8 = 0x800E28C8;
constexpr u32 ftRv_Init_OnItemPickup = 0x800E28E8;
constexpr u32 ftRv_Init_OnItemInvisible = 0x800E29C8;
constexpr u32 ftRv_Init_OnItemVisible = 0x800E2A10;
constexpr u32 ftRv_Init_OnItemDrop = 0x800E2A58;
constexpr u32 ftRv_Init_OnLoadForMorvath = 0x800E2AAC;
constexpr u32 ftRv_Init_OnLoad = 0x800E2AEC;
constexpr u32 ftRv_Init_LoadSpecialAttrs = 0x800E2B40;

// Functions that live outside this table of ports and are only called or forwarded to by address.
constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftRv_SpecialS_RemoveGFX = 0x800E3278;
}  // namespace at

namespace f = fighter;
namespace ih = kind_item_hooks;
namespace ka = kind_attributes;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;

// Shared by the first load, the clone kind's load and the reload, so the three agree on the
// block's size. The last attribute the down special reads is a float at 0x88, which ends at 0x8C.
constexpr u32 kAttributesSize = 0x8C;
// Kind variables: the side special's start and hit effects shown.
constexpr u32 start_effect_shown = 0x222C;
constexpr u32 hit_effect_shown = 0x2230;

// The fighter's gobj arrives in r3 and is kept in a local, because the call below passes its own
// arguments in the same registers.
void ftRv_Init_OnDeath(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftRv_Init_OnDeath, at::ftParts_80074A4C>(cpu, {gobj, 0, 0});
  // Both words go back to 0 after the parts call, so a new spawn does not inherit a shown effect
  // from the previous life.
  rt::write32(cpu, fp + hit_effect_shown, 0);
  rt::write32(cpu, fp + start_effect_shown, 0);
}

// The load flag is set before the attribute block is loaded. The clone kind has its own entry in
// kPorts and does not pass through here.
void ftRv_Init_OnLoad(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  set_flag(cpu, fp, f::load_flag_l, true);
  ka::load_into_buffer(cpu, fp, kAttributesSize);
}

// The unnamed hook at 0x800E28C8 has no body of its own and forwards to the side special's effect
// removal. All the entries return nothing to their caller.
constexpr game::Port kPorts[] = {
    {at::ftRv_Init_OnDeath, ftRv_Init_OnDeath, rk::none},
    {at::ftRv_Init_800E28C8, sc::forward<at::ftRv_Init_800E28C8, at::ftRv_SpecialS_RemoveGFX>, rk::none},
    {at::ftRv_Init_OnItemPickup, ih::on_item_pickup, rk::none},
    {at::ftRv_Init_OnItemInvisible, ih::on_item_invisible, rk::none},
    {at::ftRv_Init_OnItemVisible, ih::on_item_visible, rk::none},
    {at::ftRv_Init_OnItemDrop, ih::on_item_drop, rk::none},
    {at::ftRv_Init_OnLoadForMorvath, ka::load_for_clone<kAttributesSize>, rk::none},
    {at::ftRv_Init_OnLoad, ftRv_Init_OnLoad, rk::none},
    {at::ftRv_Init_LoadSpecialAttrs, ka::reload<kAttributesSize>, rk::none},
};
// An entry added out of address order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftRovard_ftrovard
