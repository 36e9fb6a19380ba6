// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itspirewand {
namespace {

namespace at {
constexpr u32 itSpirewand_UnkMotion4_Phys = 0x802925DC;
constexpr u32 itSpirewand_Logic22_Reflected = 0x8029274C;
constexpr u32 itSpirewand_Logic22_ShieldBounced = 0x802927A8;
constexpr u32 itSpirewand_Logic22_EvtUnk = 0x802927C8;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itSpirewand_UnkMotion4_Phys, item_shared::flight_physics, rk::none},
    {at::itSpirewand_Logic22_Reflected, item_shared::reflected, rk::r3},
    {at::itSpirewand_Logic22_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itSpirewand_Logic22_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itspirewand
