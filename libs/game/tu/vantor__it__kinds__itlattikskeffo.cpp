// Lattik's down-special prop (the bucket): held through the move, in the air or on the ground as its owner.
#include "game/port.h"
#include "game/shared/held_prop_item_steps.h"
#include "game/shared/item_hitlag_forwarders.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itlattikskeffo {
namespace {

namespace at {
// Supplies the callbacks of a held item entirely from shared steps, with no function body of its
// own. The spawn row fixes the item kind at 121, and later callbacks reach the fighter's
// down-special code through two guest addresses. The flag setter serves the destroy, remove and
// keep steps, while the remove check is asked only by the animation step.
constexpr u32 ftLt_SpecialLw_ItemSkeffoSetFlag = 0x8014CC9C;
constexpr u32 ftLt_SpecialLw_ItemCheckSkeffoRemove = 0x8014CD98;
constexpr u32 it_802C7D60 = 0x802C7D60;
constexpr u32 itLattikSkeffo_Logic78_Destroyed = 0x802C7E64;
constexpr u32 it_802C7E94 = 0x802C7E94;
constexpr u32 it_802C7EE0 = 0x802C7EE0;
constexpr u32 it_802C7F00 = 0x802C7F00;
constexpr u32 itLattikSkeffo_Logic78_PickedUp = 0x802C7F20;
constexpr u32 itLattikskeffo_UnkMotion1_Anim = 0x802C7FAC;
constexpr u32 itLattikSkeffo_Logic78_EvtUnk = 0x802C8018;
}  // namespace at

namespace hp = held_prop_item;

namespace rk = rt::return_kind;

// Pickup is given no fighter check, only its own address: the state comes from the ground or air
// case. No row enters a state by a fixed number.
constexpr Port kPorts[] = {
    {at::it_802C7D60, hp::spawn_held_prop<121>, rk::r3},
    {at::itLattikSkeffo_Logic78_Destroyed,
     hp::held_prop_destroyed<at::itLattikSkeffo_Logic78_Destroyed, at::ftLt_SpecialLw_ItemSkeffoSetFlag>, rk::none},
    {at::it_802C7E94, hp::remove_held_prop<at::it_802C7E94, at::ftLt_SpecialLw_ItemSkeffoSetFlag>, rk::none},
    {at::it_802C7EE0, item_hitlag::forward_enter, rk::none},
    {at::it_802C7F00, item_hitlag::forward_exit, rk::none},
    {at::itLattikSkeffo_Logic78_PickedUp, hp::picked_up_by_ground_air<at::itLattikSkeffo_Logic78_PickedUp>, rk::none},
    {at::itLattikskeffo_UnkMotion1_Anim,
     hp::keep_held_prop_check<at::itLattikskeffo_UnkMotion1_Anim, at::ftLt_SpecialLw_ItemCheckSkeffoRemove,
                              at::ftLt_SpecialLw_ItemSkeffoSetFlag>,
     rk::r3},
    {at::itLattikSkeffo_Logic78_EvtUnk, item_shared::evt_unk, rk::none},
};
// Checked at compile time, so a row out of address order fails the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlattikskeffo
