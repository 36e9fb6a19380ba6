// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itjaskelfireball {
namespace {

namespace at {
constexpr u32 itJaskelfireball_UnkMotion0_Phys = 0x802C031C;
constexpr u32 itJaskelFireball_Logic89_Reflected = 0x802C0498;
constexpr u32 itJaskelFireball_Logic89_ShieldBounced = 0x802C04D0;
constexpr u32 itJaskelFireball_Logic89_EvtUnk = 0x802C04F0;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itJaskelfireball_UnkMotion0_Phys, item_shared::flight_physics, rk::none},
    {at::itJaskelFireball_Logic89_Reflected, item_shared::reflected, rk::r3},
    {at::itJaskelFireball_Logic89_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itJaskelFireball_Logic89_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itjaskelfireball
