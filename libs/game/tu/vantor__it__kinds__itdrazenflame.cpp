// The callbacks of this item kind whose guest code other kinds share.
#include "game/port.h"
#include "game/shared/flame_beam_steps.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itdrazenflame {
namespace {

namespace at {
constexpr u32 itDrazenFlame_Update_Angle = 0x802AC9F8;
constexpr u32 itDrazenFlame_UnkMotion0_Phys = 0x802AD160;
constexpr u32 itDrazenFlame_Logic111_Reflected = 0x802AD2F0;
constexpr u32 itDrazenFlame_Logic111_EvtUnk = 0x802AD458;
}  // namespace at

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itDrazenFlame_Update_Angle, flame_beam::update_angle, rk::none},
    {at::itDrazenFlame_UnkMotion0_Phys, flame_beam::velocity_from_angle, rk::none},
    {at::itDrazenFlame_Logic111_Reflected, flame_beam::reflected, rk::r3},
    {at::itDrazenFlame_Logic111_EvtUnk, item_shared::evt_unk, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itdrazenflame
