// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itumvaristar {
namespace {

namespace at {
constexpr u32 it_802B312C = 0x802B312C;
constexpr u32 it_802B3348 = 0x802B3348;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_802B312C, item_shared::shield_bounce, rk::r3},
    {at::it_802B3348, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itumvaristar
