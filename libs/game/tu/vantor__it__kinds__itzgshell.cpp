// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/walking_enemy_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itzgshell {
namespace {

namespace at {
constexpr u32 it_802DE320 = 0x802DE320;
constexpr u32 itVerozez_UnkMotion1_Phys = 0x802DE3D8;
constexpr u32 itVerozez_UnkMotion3_Phys = 0x802DE5EC;
constexpr u32 itVerozez_UnkMotion4_Phys = 0x802DE694;
constexpr u32 itVerozez_UnkMotion8_Phys = 0x802DEE98;
constexpr u32 itVIVoviv_Logic11_DmgDealt = 0x802DFC34;
constexpr u32 itVIVoviv_Logic11_Reflected = 0x802DFC90;
constexpr u32 it_802DFED4 = 0x802DFED4;
constexpr u32 itVIVoviv_Logic11_Destroyed = 0x802DFEF4;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802DE320, walking_enemy::enter_state_1, rk::none},
    {at::itVerozez_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itVerozez_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itVerozez_UnkMotion4_Phys, item_kind::gravity, rk::none},
    {at::itVerozez_UnkMotion8_Phys, item_kind::gravity, rk::none},
    {at::itVIVoviv_Logic11_DmgDealt, walking_enemy::shell_damage_dealt, rk::r3},
    {at::itVIVoviv_Logic11_Reflected, item_shared::reflected, rk::r3},
    {at::it_802DFED4, item_shared::evt_unk, rk::none},
    {at::itVIVoviv_Logic11_Destroyed, walking_enemy::release_generator_slot, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzgshell
