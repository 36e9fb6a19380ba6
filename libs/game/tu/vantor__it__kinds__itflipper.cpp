// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itflipper {
namespace {

namespace at {
constexpr u32 itFlipper_EnterResting = 0x80290E78;
constexpr u32 itFlipper_Reflected = 0x80291978;
constexpr u32 itFlipper_ShieldBounced = 0x80291998;
constexpr u32 itFlipper_EnteredAir = 0x80291B58;
constexpr u32 itFlipper_EvtUnk = 0x80291BC0;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itFlipper_EnterResting, item_kind::rest_from_stop, rk::none},
    {at::itFlipper_Reflected, item_shared::reflected, rk::r3},
    {at::itFlipper_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itFlipper_EnteredAir, item_shared::entered_air, rk::none},
    {at::itFlipper_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itflipper
