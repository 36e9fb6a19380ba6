// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itheart {
namespace {

namespace at {
constexpr u32 itHeart_Logic8_EnteredAir = 0x8028412C;
constexpr u32 itHeart_Logic8_EvtUnk = 0x80284194;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itHeart_Logic8_EnteredAir, item_shared::entered_air, rk::none},
    {at::itHeart_Logic8_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itheart
