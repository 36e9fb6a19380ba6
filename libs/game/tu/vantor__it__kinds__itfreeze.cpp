// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itfreeze {
namespace {

namespace at {
constexpr u32 itFreeze_UnkMotion1_Phys = 0x8028F208;
constexpr u32 itFreeze_Logic17_Dropped = 0x8028F318;
constexpr u32 itFreeze_Logic17_Reflected = 0x8028F3EC;
constexpr u32 itFreeze_Logic17_ShieldBounced = 0x8028F40C;
constexpr u32 itFreeze_Logic17_EvtUnk = 0x8028F8C4;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itFreeze_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itFreeze_Logic17_Dropped, item_kind::enter_state<1, 6>, rk::none},
    {at::itFreeze_Logic17_Reflected, item_shared::reflected, rk::r3},
    {at::itFreeze_Logic17_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itFreeze_Logic17_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itfreeze
