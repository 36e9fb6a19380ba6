// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itwimbo {
namespace {

namespace at {
constexpr u32 itWimbo_UnkMotion6_Phys = 0x802E1170;
constexpr u32 it_802E16D8 = 0x802E16D8;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itWimbo_UnkMotion6_Phys, item_kind::gravity, rk::none},
    {at::it_802E16D8, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itwimbo
