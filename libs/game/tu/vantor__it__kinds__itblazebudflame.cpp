// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itblazebudflame {
namespace {

namespace at {
constexpr u32 itBlazebudflame_UnkMotion1_Phys = 0x8029ACCC;
constexpr u32 itBlazebudflame_UnkMotion3_Phys = 0x8029AED0;
constexpr u32 itBlazebudFlame_Logic41_EvtUnk = 0x8029B0A8;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itBlazebudflame_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itBlazebudflame_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itBlazebudFlame_Logic41_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itblazebudflame
