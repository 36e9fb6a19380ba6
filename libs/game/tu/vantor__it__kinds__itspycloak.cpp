// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itspycloak {
namespace {

namespace at {
constexpr u32 it_80295C68 = 0x80295C68;
constexpr u32 itSpyCloak_Logic33_Dropped = 0x80295DC0;
constexpr u32 itSpyCloak_Logic33_EnteredAir = 0x80295E4C;
constexpr u32 itSpyCloak_Logic33_EvtUnk = 0x80295EB4;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_80295C68, item_kind::rest_from_stop, rk::none},
    {at::itSpyCloak_Logic33_Dropped, item_kind::enter_state<1, 6>, rk::none},
    {at::itSpyCloak_Logic33_EnteredAir, item_shared::entered_air, rk::none},
    {at::itSpyCloak_Logic33_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itspycloak
