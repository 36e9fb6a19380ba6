// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itsorrix {
namespace {

namespace at {
constexpr u32 it_802CE7D0 = 0x802CE7D0;
constexpr u32 itSorrix_Logic38_EvtUnk = 0x802CF0B4;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802CE7D0, item_shared::evt_unk, rk::none},
    {at::itSorrix_Logic38_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itsorrix
