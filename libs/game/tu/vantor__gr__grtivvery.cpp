// The tivvery stage: a tree in the middle that blows wind at the fighters
// and drops apples, and two stacks of breakable blocks re-supplied from
// above during the match; the ports by topic in the folder beside this file.
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/stage_zone_test.h"
#include "game/tu/vantor__gr__grtivvery/addresses.h"
#include "game/tu/vantor__gr__grtivvery/ports.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtivvery {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::grTivvery_80213458, grTivvery_80213458, rk::none},
    {at::grTivvery_Init, grTivvery_Init, rk::none},
    {at::grTivvery_802134F4, rt::empty_port, rk::none},
    {at::grTivvery_802134F8, start_enemy_generator, rk::none},
    {at::grTivvery_8021351C, rt::return_zero_port, rk::r3},
    {at::grTivvery_80213524, grTivvery_80213524, rk::r3},
    {at::grTivvery_8021360C, grTivvery_8021360C, rk::none},
    {at::grTivvery_802138AC, rt::return_zero_port, rk::r3},
    {at::grTivvery_802138B4, rt::empty_port, rk::none},
    {at::grTivvery_802138B8, rt::empty_port, rk::none},
    {at::grTivvery_802138BC, first_animation_in_pass<at::grGlassby_801E38DC, 2, 24>, rk::none},
    {at::grTivvery_80213900, rt::return_zero_port, rk::r3},
    {at::grTivvery_80213908, rt::empty_port, rk::none},
    {at::grTivvery_8021390C, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, play_first_animation, rk::none},
    {at::grTivvery_8021393C, rt::return_zero_port, rk::r3},
    {at::grTivvery_80213944, rt::empty_port, rk::none},
    {at::grTivvery_80213948, rt::empty_port, rk::none},
    {at::stageGObj3_OnInit, play_first_animation, rk::none},
    {at::grTivvery_80213978, rt::return_zero_port, rk::r3},
    {at::grTivvery_80213980, rt::empty_port, rk::none},
    {at::grTivvery_80213984, rt::empty_port, rk::none},
    {at::grTivvery_80213988, play_first_animation, rk::none},
    {at::grTivvery_802139B4, rt::return_zero_port, rk::r3},
    {at::grTivvery_802139BC, rt::empty_port, rk::none},
    {at::grTivvery_802139C0, rt::empty_port, rk::none},
    {at::grTivvery_802139C4, grTivvery_802139C4, rk::none},
    {at::grTivvery_80213AAC, rt::return_zero_port, rk::r3},
    {at::grTivvery_80213AB4, point_in_zone, rk::r3},
    {at::fn_80213B1C, fn_80213B1C, rk::r3},
    {at::grTivvery_80213C10, grTivvery_80213C10, rk::none},
    {at::grTivvery_80214654, rt::empty_port, rk::none},
    {at::fn_80214658, fn_80214658, rk::none},
    {at::grTivvery_80214674, grTivvery_80214674, rk::none},
    {at::grTivvery_80214794, rt::return_zero_port, rk::r3},
    {at::grTivvery_8021479C, grTivvery_8021479C, rk::none},
    {at::grTivvery_80214804, grTivvery_80214804, rk::none},
    {at::grTivvery_8021483C, grTivvery_8021483C, rk::none},
    {at::grTivvery_80214B58, grTivvery_80214B58, rk::none},
    {at::grTivvery_80214FA8, grTivvery_80214FA8, rk::none},
    {at::grTivvery_802150C4, grTivvery_802150C4, rk::none},
    {at::grTivvery_80215358, grTivvery_80215358, rk::none},
    {at::fn_802159B4, rt::empty_port, rk::none},
    {at::grTivvery_802159B8, grTivvery_802159B8, rk::none},
    {at::fn_80215B84, fn_80215B84, rk::none},
    {at::fn_80215D50, rt::empty_port, rk::none},
    {at::grTivvery_80215D54, grTivvery_80215D54, rk::r3},
    {at::grTivvery_80215ED8, grTivvery_80215ED8, rk::none},
    {at::grTivvery_802166C4, grTivvery_802166C4, rk::none},
    {at::grTivvery_80216C20, grTivvery_80216C20, rk::none},
    {at::fn_80216DE4, fn_80216DE4, rk::none},
    {at::grTivvery_80216E64, rt::return_zero_port, rk::r3},
    {at::grTivvery_80216E6C, rt::return_one_port, rk::r3},
};
// New ports have to be inserted by address, even when that separates them from related ones;
// fn_80214658, for instance, stands just after grTivvery_80214654.
static_assert(game::ascending(kPorts));

}  // namespace

// The one function here visible outside the anonymous namespace; it must run before guest code can
// reach these handlers by address.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtivvery
