// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itdobble {
namespace {

namespace at {
constexpr u32 itDobble_UnkMotion2_Phys = 0x802D6E3C;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itDobble_UnkMotion2_Phys, item_kind::gravity, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itdobble
