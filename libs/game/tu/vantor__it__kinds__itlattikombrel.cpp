// Lattik's neutral-aerial prop (one of three): held through the move, it lands with its owner.
#include "game/port.h"
#include "game/shared/held_prop_item_steps.h"
#include "game/shared/item_hitlag_forwarders.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itlattikombrel {
namespace {

namespace at {
// Describes a prop with no function bodies of its own: each entry in kPorts is a shared function
// or a template filled in with this prop's kind, states and owner-side addresses. Control enters
// by guest address, and the shared code calls back to the owner side through the two addresses
// named Zimbet, which are the ones this prop uses despite the differing name.
constexpr u32 ftLt_AttackAirN_ItemZimbetSetFlag = 0x8014B4D8;
constexpr u32 ftLt_AttackAirN_ItemCheckZimbetRemove = 0x8014B624;
constexpr u32 it_802C720C = 0x802C720C;
constexpr u32 itLattikOmbrel_Logic76_Destroyed = 0x802C7310;
constexpr u32 it_802C7340 = 0x802C7340;
constexpr u32 it_802C738C = 0x802C738C;
constexpr u32 it_802C73AC = 0x802C73AC;
constexpr u32 itLattikOmbrel_Logic76_PickedUp = 0x802C73CC;
constexpr u32 it_802C7424 = 0x802C7424;
constexpr u32 itLattikombrel_UnkMotion1_Anim = 0x802C744C;
constexpr u32 itLattikOmbrel_Logic76_EvtUnk = 0x802C74B8;
}  // namespace at

namespace hp = held_prop_item;

namespace rk = rt::return_kind;

// The release address appears in the destroyed, remove and animation entries, so a change to it
// has to be made in all three. Kind 119 is given directly to the spawn template. Landing is a
// plain state change with the template values 1 and 2.
constexpr Port kPorts[] = {
    {at::it_802C720C, hp::spawn_held_prop<119>, rk::r3},
    {at::itLattikOmbrel_Logic76_Destroyed,
     hp::held_prop_destroyed<at::itLattikOmbrel_Logic76_Destroyed, at::ftLt_AttackAirN_ItemZimbetSetFlag>, rk::none},
    {at::it_802C7340, hp::remove_held_prop<at::it_802C7340, at::ftLt_AttackAirN_ItemZimbetSetFlag>, rk::none},
    {at::it_802C738C, item_hitlag::forward_enter, rk::none},
    {at::it_802C73AC, item_hitlag::forward_exit, rk::none},
    {at::itLattikOmbrel_Logic76_PickedUp,
     hp::picked_up<at::itLattikOmbrel_Logic76_PickedUp, hp::PickedUpForm{false, false, true}>, rk::none},
    {at::it_802C7424, item_kind::enter_state<1, 2>, rk::none},
    {at::itLattikombrel_UnkMotion1_Anim,
     hp::keep_held_prop_check<at::itLattikombrel_UnkMotion1_Anim, at::ftLt_AttackAirN_ItemCheckZimbetRemove,
                              at::ftLt_AttackAirN_ItemZimbetSetFlag>,
     rk::r3},
    {at::itLattikOmbrel_Logic76_EvtUnk, item_shared::evt_unk, rk::none},
};
// Checked at compile time, so an entry placed out of address order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlattikombrel
