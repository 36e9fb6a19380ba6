// The quarnth stage: two blocks with swinging parts at the ends of a floor,
// a chain of elements spun out between them and free elements that pile up
// into the floor's collision line, under a level that moves on a schedule.
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

namespace rk = rt::return_kind;

// Each row ties a guest address to the host function that answers it and to the place of its
// result: nothing, r3 or f1. Several addresses share one plain handler, such as empty_port for
// callbacks that do nothing or return_zero_port for those that just answer 0 in r3. The unit
// passes these guest addresses around as values, for instance at::grQuarnth_801DCB64 to the left
// block's generator, so a function used as a callback is named by its address and not by a host
// pointer.
constexpr Port kPorts[] = {
    {at::grQuarnth_801D84A0, rt::empty_port, rk::none},
    {at::grQuarnth_801D84A4, grQuarnth_801D84A4, rk::none},
    {at::grQuarnth_801D8528, rt::empty_port, rk::none},
    {at::grQuarnth_801D852C, start_enemy_generator, rk::none},
    {at::grQuarnth_801D8550, rt::return_zero_port, rk::r3},
    {at::grQuarnth_801D8558, grQuarnth_801D8558, rk::r3},
    {at::grQuarnth_801D8644, grQuarnth_801D8644, rk::none},
    {at::grQuarnth_801D8814, rt::return_zero_port, rk::r3},
    {at::grQuarnth_801D881C, grQuarnth_801D881C, rk::none},
    {at::grQuarnth_801D90FC, rt::empty_port, rk::none},
    {at::grQuarnth_801D9100, grQuarnth_801D9100, rk::none},
    {at::grQuarnth_801D9254, rt::return_zero_port, rk::r3},
    {at::grQuarnth_801D925C, grQuarnth_801D925C, rk::none},
    {at::grQuarnth_801D93D8, rt::empty_port, rk::none},
    {at::stageGObj5_OnInit, play_first_animation, rk::none},
    {at::grQuarnth_801D9408, rt::return_zero_port, rk::r3},
    {at::grQuarnth_801D9410, grQuarnth_801D9410, rk::none},
    {at::grQuarnth_801D94EC, rt::empty_port, rk::none},
    {at::fn_801D94F0, release_held_process, rk::none},
    {at::grQuarnth_801D9508, grQuarnth_801D9508, rk::none},
    {at::grQuarnth_801D95B0, rt::return_zero_port, rk::r3},
    {at::grQuarnth_801D95B8, grQuarnth_801D95B8, rk::none},
    {at::grQuarnth_801D9754, rt::empty_port, rk::none},
    {at::grQuarnth_801D9758, grQuarnth_801D9758, rk::none},
    {at::grQuarnth_801D9798, grQuarnth_801D9798, rk::none},
    {at::grQuarnth_801D99D8, rt::return_zero_port, rk::r3},
    {at::grQuarnth_801D99E0, grQuarnth_801D99E0, rk::none},
    {at::grQuarnth_801D9F2C, rt::empty_port, rk::none},
    {at::grQuarnth_801D9F30, grQuarnth_801D9F30, rk::none},
    {at::grQuarnth_801D9F7C, rt::return_zero_port, rk::r3},
    {at::grQuarnth_801D9F84, grQuarnth_801D9F84, rk::none},
    {at::grQuarnth_801DA0C0, rt::empty_port, rk::none},
    {at::grQuarnth_801DA0C4, grQuarnth_801DA0C4, rk::none},
    {at::grQuarnth_801DA254, grQuarnth_801DA254, rk::none},
    {at::grQuarnth_801DA3E8, grQuarnth_801DA3E8, rk::none},
    {at::grQuarnth_801DA3F4, grQuarnth_801DA3F4, rk::none},
    {at::grQuarnth_801DA4FC, grQuarnth_801DA4FC, rk::none},
    {at::grQuarnth_801DA528, grQuarnth_801DA528, rk::r3},
    {at::fn_801DA9D8, fn_801DA9D8, rk::none},
    {at::fn_801DA9F0, fn_801DA9F0, rk::none},
    {at::grQuarnth_801DAA08, grQuarnth_801DAA08, rk::r3},
    {at::fn_801DAC90, fn_801DAC90, rk::none},
    {at::grQuarnth_801DAE70, grQuarnth_801DAE70, rk::none},
    {at::grQuarnth_801DB088, grQuarnth_801DB088, rk::r3},
    {at::grQuarnth_801DB3CC, grQuarnth_801DB3CC, rk::r3},
    {at::grQuarnth_801DBB60, grQuarnth_801DBB60, rk::r3},
    {at::grQuarnth_801DC260, grQuarnth_801DC260, rk::none},
    {at::grQuarnth_801DC408, grQuarnth_801DC408, rk::none},
    {at::grQuarnth_801DC744, grQuarnth_801DC744, rk::none},
    {at::grQuarnth_801DC9DC, grQuarnth_801DC9DC, rk::none},
    {at::grQuarnth_801DCB64, grQuarnth_801DCB64, rk::r3},
    {at::grQuarnth_801DCBB0, grQuarnth_801DCBB0, rk::r3},
    {at::grQuarnth_801DCBFC, grQuarnth_801DCBFC, rk::r3},
    {at::grQuarnth_801DCCB8, rt::return_zero_port, rk::r3},
    {at::grQuarnth_801DCCC0, rt::return_one_port, rk::r3},
    {at::grQuarnth_801DCCC8, grQuarnth_801DCCC8, rk::f1},
};
// The build stops if a row is out of address order, so a new row goes in by its number and not at
// the end. The named rows obey this too: stageGObj5_OnInit sits between 801D93D8 and 801D9408
// because its address falls there.
static_assert(game::ascending(kPorts));

}  // namespace

// Hands over the whole table in one call. A function of this unit that has no row above is not
// registered here, even if quarnth.h declares it, so adding a callback means adding both the
// function and its row.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
