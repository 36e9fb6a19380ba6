// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itbrumek {
namespace {

namespace at {
constexpr u32 it_802CA538 = 0x802CA538;
constexpr u32 itBrumek_Logic31_EvtUnk = 0x802CADD0;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802CA538, item_shared::evt_unk, rk::none},
    {at::itBrumek_Logic31_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbrumek
