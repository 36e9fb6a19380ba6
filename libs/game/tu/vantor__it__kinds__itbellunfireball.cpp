// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itbellunfireball {
namespace {

namespace at {
constexpr u32 itBellunfireball_UnkMotion0_Phys = 0x8029B8A0;
constexpr u32 itBellunFireball_Logic87_Reflected = 0x8029BA40;
constexpr u32 itBellunFireball_Logic87_ShieldBounced = 0x8029BA78;
constexpr u32 itBellunFireball_Logic87_EvtUnk = 0x8029BA98;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itBellunfireball_UnkMotion0_Phys, item_shared::flight_physics, rk::none},
    {at::itBellunFireball_Logic87_Reflected, item_shared::reflected, rk::r3},
    {at::itBellunFireball_Logic87_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itBellunFireball_Logic87_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbellunfireball
