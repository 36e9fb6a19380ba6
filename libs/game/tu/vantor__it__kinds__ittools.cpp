// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_ittools {
namespace {

namespace at {
constexpr u32 itTools_Logic22_ShieldBounced = 0x802EF924;
constexpr u32 it_802EFA24 = 0x802EFA24;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itTools_Logic22_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::it_802EFA24, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittools
