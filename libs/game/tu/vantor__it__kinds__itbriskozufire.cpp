// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itbriskozufire {
namespace {

namespace at {
constexpr u32 itBriskoZuFire_Logic23_Reflected = 0x802AA35C;
constexpr u32 it_802AA474 = 0x802AA474;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itBriskoZuFire_Logic23_Reflected, item_shared::reflected, rk::r3},
    {at::it_802AA474, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itbriskozufire
