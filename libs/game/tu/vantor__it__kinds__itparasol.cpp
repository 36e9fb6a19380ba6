// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itparasol {
namespace {

namespace at {
constexpr u32 itParasol_Logic13_DmgDealt = 0x8028B4D4;
constexpr u32 itParasol_Logic13_Clanked = 0x8028B4F8;
constexpr u32 itParasol_Logic13_HitShield = 0x8028B51C;
constexpr u32 itParasol_Logic13_Reflected = 0x8028B540;
constexpr u32 itParasol_Logic13_ShieldBounced = 0x8028B560;
constexpr u32 itParasol_Logic13_EvtUnk = 0x8028B8B8;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itParasol_Logic13_DmgDealt, item_shared::clank, rk::r3},
    {at::itParasol_Logic13_Clanked, item_shared::clank, rk::r3},
    {at::itParasol_Logic13_HitShield, item_shared::clank, rk::r3},
    {at::itParasol_Logic13_Reflected, item_shared::reflected, rk::r3},
    {at::itParasol_Logic13_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itParasol_Logic13_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itparasol
