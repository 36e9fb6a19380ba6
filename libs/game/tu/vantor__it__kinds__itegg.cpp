// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itegg {
namespace {

namespace at {
constexpr u32 itEgg_Logic3_EnteredAir = 0x80289644;
constexpr u32 itEgg_Logic3_EvtUnk = 0x802896AC;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itEgg_Logic3_EnteredAir, item_shared::entered_air, rk::none},
    {at::itEgg_Logic3_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itegg
