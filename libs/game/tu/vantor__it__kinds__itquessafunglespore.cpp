// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itquessafunglespore {
namespace {

namespace at {
constexpr u32 itQuessaFungleSpore_Logic68_ShieldBounced = 0x802BE518;
constexpr u32 itQuessaFungleSpore_Logic92_EvtUnk = 0x802BE578;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itQuessaFungleSpore_Logic68_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itQuessaFungleSpore_Logic92_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquessafunglespore
