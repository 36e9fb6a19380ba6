// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itkerrathbomb {
namespace {

namespace at {
constexpr u32 itKerrathBomb_Logic50_ShieldBounced = 0x802B5354;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itKerrathBomb_Logic50_ShieldBounced, item_shared::shield_bounce, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itkerrathbomb
