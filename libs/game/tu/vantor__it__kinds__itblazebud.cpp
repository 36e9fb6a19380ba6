// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itblazebud {
namespace {

namespace at {
constexpr u32 it_80292FF0 = 0x80292FF0;
constexpr u32 itBlazebud_UnkMotion1_Phys = 0x80293210;
constexpr u32 itBlazebud_UnkMotion6_Phys = 0x80293414;
constexpr u32 itBlazebud_Logic25_DmgDealt = 0x80293488;
constexpr u32 itBlazebud_Logic25_Clanked = 0x802934AC;
constexpr u32 itBlazebud_Logic25_HitShield = 0x802934D0;
constexpr u32 itBlazebud_Logic25_Reflected = 0x802934F4;
constexpr u32 itBlazebud_Logic25_ShieldBounced = 0x80293514;
constexpr u32 itBlazebud_Logic25_EvtUnk = 0x80293640;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_80292FF0, item_kind::rest_from_stop, rk::none},
    {at::itBlazebud_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itBlazebud_UnkMotion6_Phys, item_kind::gravity, rk::none},
    {at::itBlazebud_Logic25_DmgDealt, item_shared::clank, rk::r3},
    {at::itBlazebud_Logic25_Clanked, item_shared::clank, rk::r3},
    {at::itBlazebud_Logic25_HitShield, item_shared::clank, rk::r3},
    {at::itBlazebud_Logic25_Reflected, item_shared::reflected, rk::r3},
    {at::itBlazebud_Logic25_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itBlazebud_Logic25_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itblazebud
