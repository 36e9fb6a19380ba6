// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itlipstick {
namespace {

namespace at {
constexpr u32 itLipstick_UnkMotion4_Phys = 0x8029599C;
constexpr u32 itLipstick_Logic23_Reflected = 0x80295BAC;
constexpr u32 itLipstick_Logic23_ShieldBounced = 0x80295C08;
constexpr u32 itLipstick_Logic23_EvtUnk = 0x80295C28;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itLipstick_UnkMotion4_Phys, item_shared::flight_physics, rk::none},
    {at::itLipstick_Logic23_Reflected, item_shared::reflected, rk::r3},
    {at::itLipstick_Logic23_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itLipstick_Logic23_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlipstick
