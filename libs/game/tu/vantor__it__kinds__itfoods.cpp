// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itfoods {
namespace {

namespace at {
constexpr u32 itFoods_UnkMotion0_Phys = 0x8028FC8C;
constexpr u32 itFoods_UnkMotion3_Phys = 0x8028FE14;
constexpr u32 itFoods_Logic18_EvtUnk = 0x8028FE70;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itFoods_UnkMotion0_Phys, item_kind::gravity, rk::none},
    {at::itFoods_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itFoods_Logic18_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itfoods
