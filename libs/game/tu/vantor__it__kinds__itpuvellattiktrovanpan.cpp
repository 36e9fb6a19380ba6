// The pan that Puvel holds in the cooking move it copied: held while the move lasts.
#include "game/port.h"
#include "game/shared/held_prop_item_steps.h"
#include "game/shared/item_hitlag_forwarders.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itpuvellattiktrovanpan {
namespace {

namespace at {
// Passed to three of the shared steps below: destruction, removal and the per-frame check.
// Changing it changes which fighter function all three use.
constexpr u32 ftPv_SpecialNLt_8010D074 = 0x8010D074;
// Used by the per-frame check alone, which takes it ahead of the function it shares with
// destruction and removal.
constexpr u32 ftPv_SpecialNLt_8010D160 = 0x8010D160;
constexpr u32 it_802C74D8 = 0x802C74D8;
constexpr u32 itPuvelLattikTrovanPan_Logic113_Destroyed = 0x802C75DC;
constexpr u32 it_802C760C = 0x802C760C;
constexpr u32 it_802C7658 = 0x802C7658;
constexpr u32 it_802C7678 = 0x802C7678;
constexpr u32 itPuvelLattikTrovanPan_Logic113_PickedUp = 0x802C7698;
constexpr u32 itPuvellattiktrovanpan_UnkMotion0_Anim = 0x802C76E8;
constexpr u32 itPuvelLattikTrovanPan_Logic113_EvtUnk = 0x802C7754;
}  // namespace at

namespace hp = held_prop_item;

namespace rk = rt::return_kind;

// No function body is written here: each entry instantiates or names a shared step, and the
// template arguments carry what is particular to the pan. Several steps take their own guest
// address as well, so that argument must match the address in the first column.
constexpr Port kPorts[] = {
    {at::it_802C74D8, hp::spawn_held_prop<156>, rk::r3},
    {at::itPuvelLattikTrovanPan_Logic113_Destroyed,
     hp::held_prop_destroyed<at::itPuvelLattikTrovanPan_Logic113_Destroyed, at::ftPv_SpecialNLt_8010D074>, rk::none},
    {at::it_802C760C, hp::remove_held_prop<at::it_802C760C, at::ftPv_SpecialNLt_8010D074>, rk::none},
    {at::it_802C7658, item_hitlag::forward_enter, rk::none},
    {at::it_802C7678, item_hitlag::forward_exit, rk::none},
    {at::itPuvelLattikTrovanPan_Logic113_PickedUp, hp::picked_up_plain<at::itPuvelLattikTrovanPan_Logic113_PickedUp>,
     rk::none},
    {at::itPuvellattiktrovanpan_UnkMotion0_Anim,
     hp::keep_held_prop_check<at::itPuvellattiktrovanpan_UnkMotion0_Anim, at::ftPv_SpecialNLt_8010D160,
                              at::ftPv_SpecialNLt_8010D074>,
     rk::r3},
    {at::itPuvelLattikTrovanPan_Logic113_EvtUnk, item_shared::evt_unk, rk::none},
};
// Checked at compile time, so entries must stay sorted by guest address.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itpuvellattiktrovanpan
