// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestorbomb {
namespace {

namespace at {
constexpr u32 itHestorbomb_UnkMotion1_Phys = 0x8029E574;
constexpr u32 itHestorbomb_UnkMotion2_Phys = 0x8029EAF0;
constexpr u32 itHestorbomb_UnkMotion3_Phys = 0x8029F04C;
constexpr u32 itHestorBomb_Logic16_Reflected = 0x8029FD20;
constexpr u32 itHestorBomb_Logic16_HitShield = 0x8029FD40;
constexpr u32 itHestorBomb_Logic16_ShieldBounced = 0x8029FD64;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itHestorbomb_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itHestorbomb_UnkMotion2_Phys, item_shared::flight_physics, rk::none},
    {at::itHestorbomb_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itHestorBomb_Logic16_Reflected, item_shared::reflected, rk::r3},
    {at::itHestorBomb_Logic16_HitShield, item_shared::clank, rk::r3},
    {at::itHestorBomb_Logic16_ShieldBounced, item_shared::shield_bounce, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestorbomb
