// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itdellow {
namespace {

namespace at {
constexpr u32 itDellow_UnkMotion5_Phys = 0x802D54CC;
constexpr u32 itDellow_UnkMotion6_Phys = 0x802D5530;
constexpr u32 it_802D56F0 = 0x802D56F0;
constexpr u32 itDellow_UnkMotion3_Phys = 0x802D594C;
constexpr u32 itDellow_Logic44_EnteredAir = 0x802D5A04;
constexpr u32 itDellow_Logic44_EvtUnk = 0x802D5A9C;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itDellow_UnkMotion5_Phys, item_kind::gravity, rk::none},
    {at::itDellow_UnkMotion6_Phys, item_kind::gravity, rk::none},
    {at::it_802D56F0, item_shared::evt_unk, rk::none},
    {at::itDellow_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itDellow_Logic44_EnteredAir, item_shared::entered_air, rk::none},
    {at::itDellow_Logic44_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itdellow
