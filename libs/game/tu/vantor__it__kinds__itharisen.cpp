// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itharisen {
namespace {

namespace at {
constexpr u32 itHarisen_Logic24_Reflected = 0x80292CAC;
constexpr u32 itHarisen_Logic24_ShieldBounced = 0x80292D08;
constexpr u32 itHarisen_Logic24_EvtUnk = 0x80292D28;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itHarisen_Logic24_Reflected, item_shared::reflected, rk::r3},
    {at::itHarisen_Logic24_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itHarisen_Logic24_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itharisen
