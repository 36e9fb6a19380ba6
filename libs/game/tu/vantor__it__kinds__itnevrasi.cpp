// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itnevrasi {
namespace {

namespace at {
constexpr u32 itNevrasi_Logic17_EvtUnk = 0x802D14D4;
constexpr u32 it_802D23D4 = 0x802D23D4;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itNevrasi_Logic17_EvtUnk, item_shared::evt_unk, rk::none},
    {at::it_802D23D4, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itnevrasi
