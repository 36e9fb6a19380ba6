// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itvarluntbeam {
namespace {

namespace at {
constexpr u32 itVarluntBeam_Logic38_ShieldBounced = 0x80299380;
constexpr u32 itVarluntBeam_Logic38_Reflected = 0x802993A0;
constexpr u32 itVarluntBeam_Logic38_EvtUnk = 0x802993C0;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itVarluntBeam_Logic38_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itVarluntBeam_Logic38_Reflected, item_shared::reflected, rk::r3},
    {at::itVarluntBeam_Logic38_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itvarluntbeam
