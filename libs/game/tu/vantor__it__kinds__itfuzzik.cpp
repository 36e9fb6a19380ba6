// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itfuzzik {
namespace {

namespace at {
constexpr u32 itFuzzik_Logic6_Reflected = 0x802810A4;
constexpr u32 itFuzzik_Logic6_EvtUnk = 0x80281144;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itFuzzik_Logic6_Reflected, item_shared::reflected, rk::r3},
    {at::itFuzzik_Logic6_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itfuzzik
