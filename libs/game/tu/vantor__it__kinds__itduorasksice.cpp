// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itduorasksice {
namespace {

namespace at {
constexpr u32 itDuorasksIce_Logic90_Reflected = 0x802C1FD0;
constexpr u32 itDuorasksIce_Logic90_ShieldBounced = 0x802C20EC;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itDuorasksIce_Logic90_Reflected, item_shared::reflected, rk::r3},
    {at::itDuorasksIce_Logic90_ShieldBounced, item_shared::shield_bounce, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itduorasksice
