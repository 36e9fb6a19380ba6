// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itplimmo {
namespace {

namespace at {
constexpr u32 itPlimmo_Logic7_Reflected = 0x80283A3C;
constexpr u32 itPlimmo_Logic7_Clanked = 0x80283A5C;
constexpr u32 itPlimmo_Logic7_HitShield = 0x80283A80;
constexpr u32 itPlimmo_Logic7_ShieldBounced = 0x80283AA4;
constexpr u32 itPlimmo_Logic7_EvtUnk = 0x80283AC4;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itPlimmo_Logic7_Reflected, item_shared::reflected, rk::r3},
    {at::itPlimmo_Logic7_Clanked, item_shared::clank, rk::r3},
    {at::itPlimmo_Logic7_HitShield, item_shared::clank, rk::r3},
    {at::itPlimmo_Logic7_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itPlimmo_Logic7_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itplimmo
