// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itvarlunt {
namespace {

namespace at {
constexpr u32 itVarlunt_UnkMotion3_Phys = 0x802921E0;
constexpr u32 itVarlunt_Logic21_DmgDealt = 0x8029222C;
constexpr u32 itVarlunt_Logic21_Clanked = 0x80292250;
constexpr u32 itVarlunt_Logic21_HitShield = 0x80292274;
constexpr u32 itVarlunt_Logic21_Reflected = 0x80292298;
constexpr u32 itVarlunt_Logic21_ShieldBounced = 0x802922B8;
constexpr u32 itVarlunt_Logic21_EnteredAir = 0x802922D8;
constexpr u32 itVarlunt_Logic21_EvtUnk = 0x80292340;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itVarlunt_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itVarlunt_Logic21_DmgDealt, item_shared::clank, rk::r3},
    {at::itVarlunt_Logic21_Clanked, item_shared::clank, rk::r3},
    {at::itVarlunt_Logic21_HitShield, item_shared::clank, rk::r3},
    {at::itVarlunt_Logic21_Reflected, item_shared::reflected, rk::r3},
    {at::itVarlunt_Logic21_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itVarlunt_Logic21_EnteredAir, item_shared::entered_air, rk::none},
    {at::itVarlunt_Logic21_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvarlunt
