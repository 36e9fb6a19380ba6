// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_ittrovel {
namespace {

namespace at {
constexpr u32 itTrovel_Motion1_Phys = 0x80297A24;
constexpr u32 itTrovel_Motion6_Phys = 0x80297FC8;
constexpr u32 itTrovel_Reflected = 0x802980A0;
constexpr u32 itTrovel_EvtUnk = 0x80298148;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itTrovel_Motion1_Phys, item_kind::gravity, rk::none},
    {at::itTrovel_Motion6_Phys, item_kind::gravity, rk::none},
    {at::itTrovel_Reflected, item_kind::reflected_off_floor, rk::r3},
    {at::itTrovel_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittrovel
