// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itmsbomb {
namespace {

namespace at {
constexpr u32 itMsbomb_UnkMotion1_Phys = 0x80290070;
constexpr u32 itMsbomb_UnkMotion3_Phys = 0x802901C0;
constexpr u32 itMsbomb_UnkMotion5_Phys = 0x80290560;
constexpr u32 itMSBomb_Logic19_Reflected = 0x80290830;
constexpr u32 itMSBomb_Logic19_EvtUnk = 0x80290918;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itMsbomb_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itMsbomb_UnkMotion3_Phys, item_shared::flight_physics, rk::none},
    {at::itMsbomb_UnkMotion5_Phys, item_shared::flight_physics, rk::none},
    {at::itMSBomb_Logic19_Reflected, item_shared::reflected, rk::r3},
    {at::itMSBomb_Logic19_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itmsbomb
