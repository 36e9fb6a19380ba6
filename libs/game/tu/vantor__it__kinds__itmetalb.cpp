// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itmetalb {
namespace {

namespace at {
constexpr u32 itMetalB_Logic32_Dropped = 0x80295554;
constexpr u32 itMetalB_Logic32_EnteredAir = 0x80295684;
constexpr u32 itMetalB_Logic32_EvtUnk = 0x802956EC;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itMetalB_Logic32_Dropped, item_kind::enter_state<1, 6>, rk::none},
    {at::itMetalB_Logic32_EnteredAir, item_shared::entered_air, rk::none},
    {at::itMetalB_Logic32_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itmetalb
