// Lattik's neutral-aerial prop (one of three): held through the move, it lands with its owner.
#include "game/port.h"
#include "game/shared/held_prop_item_steps.h"
#include "game/shared/item_hitlag_forwarders.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itlattikwhorrel {
namespace {

namespace at {
// Serves a held item's callbacks through shared steps alone; what is particular to it sits in the
// template arguments. These are the item kind 118, the pickup form, the state entered by number,
// and two guest addresses in the fighter's neutral-aerial code. On animation frames the keep step
// uses the remove check together with the flag setter, and the setter is also handed to the
// destroy and remove steps.
constexpr u32 ftLt_AttackAirN_ItemWhorrelSetFlag = 0x8014B2E4;
constexpr u32 ftLt_AttackAirN_ItemCheckWhorrelRemove = 0x8014B380;
constexpr u32 it_802C6F40 = 0x802C6F40;
constexpr u32 itLattikWhorrel_Logic75_Destroyed = 0x802C7044;
constexpr u32 it_802C7074 = 0x802C7074;
constexpr u32 it_802C70C0 = 0x802C70C0;
constexpr u32 it_802C70E0 = 0x802C70E0;
constexpr u32 itLattikWhorrel_Logic75_PickedUp = 0x802C7100;
constexpr u32 it_802C7158 = 0x802C7158;
constexpr u32 itLattikwhorrel_UnkMotion1_Anim = 0x802C7180;
constexpr u32 itLattikWhorrel_Logic75_EvtUnk = 0x802C71EC;
}  // namespace at

namespace hp = held_prop_item;

namespace rk = rt::return_kind;

// The pickup form is a compile-time value, so another pickup behaviour means another
// instantiation. Only state 1 has a row that enters it by a fixed number.
constexpr Port kPorts[] = {
    {at::it_802C6F40, hp::spawn_held_prop<118>, rk::r3},
    {at::itLattikWhorrel_Logic75_Destroyed,
     hp::held_prop_destroyed<at::itLattikWhorrel_Logic75_Destroyed, at::ftLt_AttackAirN_ItemWhorrelSetFlag>, rk::none},
    {at::it_802C7074, hp::remove_held_prop<at::it_802C7074, at::ftLt_AttackAirN_ItemWhorrelSetFlag>, rk::none},
    {at::it_802C70C0, item_hitlag::forward_enter, rk::none},
    {at::it_802C70E0, item_hitlag::forward_exit, rk::none},
    {at::itLattikWhorrel_Logic75_PickedUp,
     hp::picked_up<at::itLattikWhorrel_Logic75_PickedUp, hp::PickedUpForm{false, false, true}>, rk::none},
    {at::it_802C7158, item_kind::enter_state<1, 2>, rk::none},
    {at::itLattikwhorrel_UnkMotion1_Anim,
     hp::keep_held_prop_check<at::itLattikwhorrel_UnkMotion1_Anim, at::ftLt_AttackAirN_ItemCheckWhorrelRemove,
                              at::ftLt_AttackAirN_ItemWhorrelSetFlag>,
     rk::r3},
    {at::itLattikWhorrel_Logic75_EvtUnk, item_shared::evt_unk, rk::none},
};
// A row placed out of address order stops the build.
static_assert(ascending(kPorts));

}  // namespace

// The one name here outside the unnamed namespace, and so the way in for other code.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlattikwhorrel
