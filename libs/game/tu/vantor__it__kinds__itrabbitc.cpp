// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itrabbitc {
namespace {

namespace at {
constexpr u32 itRabbitC_Logic30_ShieldBounced = 0x80294DA0;
constexpr u32 itRabbitC_Logic31_EnteredAir = 0x80295340;
constexpr u32 itRabbitC_Logic31_EvtUnk = 0x802953A8;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itRabbitC_Logic30_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itRabbitC_Logic31_EnteredAir, item_shared::entered_air, rk::none},
    {at::itRabbitC_Logic31_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itrabbitc
