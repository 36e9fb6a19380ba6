// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itquessaturnip {
namespace {

namespace at {
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 itQuessaTurnip_Logic56_Clanked = 0x802BD978;
constexpr u32 itQuessaTurnip_Logic56_HitShield = 0x802BD9C0;
constexpr u32 itQuessaTurnip_Logic56_ShieldBounced = 0x802BD9E4;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itQuessaTurnip_Logic56_Clanked, item_shared::clank, rk::r3},
    {at::itQuessaTurnip_Logic56_HitShield, item_shared::clank, rk::r3},
    {at::itQuessaTurnip_Logic56_ShieldBounced, item_kind::step_then<at::itColl_BounceOffShield>, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquessaturnip
