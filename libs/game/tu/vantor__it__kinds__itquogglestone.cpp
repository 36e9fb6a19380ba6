// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itquogglestone {
namespace {

namespace at {
constexpr u32 itQuogglestone_Logic4_ShieldBounced = 0x802E881C;
constexpr u32 itQuogglestone_802E89B0 = 0x802E89B0;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itQuogglestone_Logic4_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itQuogglestone_802E89B0, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquogglestone
