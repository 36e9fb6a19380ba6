// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itlgun {
namespace {

namespace at {
constexpr u32 it_8028E7D8 = 0x8028E7D8;
constexpr u32 itLgun_UnkMotion1_Phys = 0x8028E890;
constexpr u32 itLgun_UnkMotion4_Phys = 0x8028EA08;
constexpr u32 itLGun_Logic16_DmgDealt = 0x8028EA54;
constexpr u32 itLGun_Logic16_Clanked = 0x8028EA78;
constexpr u32 itLGun_Logic16_HitShield = 0x8028EA9C;
constexpr u32 itLGun_Logic16_Reflected = 0x8028EAC0;
constexpr u32 itLGun_Logic16_ShieldBounced = 0x8028EAE0;
constexpr u32 itLGun_Logic16_EvtUnk = 0x8028EB68;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_8028E7D8, item_kind::rest_from_stop, rk::none},
    {at::itLgun_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itLgun_UnkMotion4_Phys, item_shared::flight_physics, rk::none},
    {at::itLGun_Logic16_DmgDealt, item_shared::clank, rk::r3},
    {at::itLGun_Logic16_Clanked, item_shared::clank, rk::r3},
    {at::itLGun_Logic16_HitShield, item_shared::clank, rk::r3},
    {at::itLGun_Logic16_Reflected, item_shared::reflected, rk::r3},
    {at::itLGun_Logic16_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itLGun_Logic16_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlgun
