// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itevumvariegg {
namespace {

namespace at {
constexpr u32 itEvumvariegg_UnkMotion1_Phys = 0x8029B298;
constexpr u32 itEvUmvariEgg_Logic42_EnteredAir = 0x8029B670;
constexpr u32 itEvUmvariEgg_Logic42_EvtUnk = 0x8029B6D8;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itEvumvariegg_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itEvUmvariEgg_Logic42_EnteredAir, item_shared::entered_air, rk::none},
    {at::itEvUmvariEgg_Logic42_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itevumvariegg
