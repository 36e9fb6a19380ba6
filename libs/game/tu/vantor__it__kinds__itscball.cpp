// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itscball {
namespace {

namespace at {
constexpr u32 it_80294AD0 = 0x80294AD0;
constexpr u32 itScball_UnkMotion1_Phys = 0x80294B88;
constexpr u32 itScball_Logic30_Dropped = 0x80294C14;
constexpr u32 itScball_UnkMotion3_Phys = 0x80294C6C;
constexpr u32 itScball_Logic30_EnteredAir = 0x80294CE4;
constexpr u32 itScball_Logic30_Reflected = 0x80294D5C;
constexpr u32 itScball_Logic30_HitShield = 0x80294D7C;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_80294AD0, item_kind::rest_from_stop, rk::none},
    {at::itScball_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itScball_Logic30_Dropped, item_kind::enter_state<1, 6>, rk::none},
    {at::itScball_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itScball_Logic30_EnteredAir, item_shared::entered_air, rk::none},
    {at::itScball_Logic30_Reflected, item_shared::reflected, rk::r3},
    {at::itScball_Logic30_HitShield, item_shared::clank, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itscball
