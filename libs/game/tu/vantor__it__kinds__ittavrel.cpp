// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_ittavrel {
namespace {

namespace at {
constexpr u32 it_802D25BC = 0x802D25BC;
constexpr u32 it_802D2ED0 = 0x802D2ED0;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802D25BC, item_shared::evt_unk, rk::none},
    {at::it_802D2ED0, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittavrel
