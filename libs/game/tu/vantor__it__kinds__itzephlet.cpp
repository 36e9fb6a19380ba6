// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itzephlet {
namespace {

namespace at {
constexpr u32 it_8029455C = 0x8029455C;
constexpr u32 itZephlet_UnkMotion1_Phys = 0x80294654;
constexpr u32 itZephlet_Logic29_EnteredAir = 0x80294A28;
constexpr u32 itZephlet_Logic30_EvtUnk = 0x80294A90;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::it_8029455C, item_kind::rest_from_stop, rk::none},
    {at::itZephlet_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itZephlet_Logic29_EnteredAir, item_shared::entered_air, rk::none},
    {at::itZephlet_Logic30_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzephlet
