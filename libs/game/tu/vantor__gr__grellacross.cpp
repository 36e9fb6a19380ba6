// The race-track stage: a moving platform carried along two track edges,
// thirty background race cars that run laps, a turning element that tints
// the stage's lights, and a timeline of stage events; the ports by topic in
// the folder beside this file.
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grellacross/addresses.h"
#include "game/tu/vantor__gr__grellacross/damage_adders.h"
#include "game/tu/vantor__gr__grellacross/ports.h"

namespace korv::game::tu::u_vantor_gr_grellacross {
namespace {

namespace rk = rt::return_kind;
// Each row ties a guest address to the host function that stands in for it and to the register its
// result comes back in, so the last column has to agree with what the port leaves behind: r3 for
// the ports that return zero, f1 for grEllacross_801F094C alone, none where no result is handed
// back. Addresses differ from row to row, but one host function may serve several, as
// rt::empty_port does. The add_car_damage rows need one instance per car because the index is a
// template argument, fixed at compile time. Going by the names, they lie 0x18 bytes apart from
// 801F173C, so 801F17B4 is 0x78 / 0x18 = 5, the instance for car 5.
constexpr Port kPorts[] = {
    {at::grEllacross_801EFC68, rt::empty_port, rk::none},
    {at::grEllacross_801EFC6C, grEllacross_801EFC6C, rk::none},
    {at::grEllacross_801EFCDC, rt::empty_port, rk::none},
    {at::grEllacross_801EFCE0, start_enemy_generator, rk::none},
    {at::grEllacross_801EFD04, rt::return_zero_port, rk::r3},
    {at::grEllacross_801EFD0C, grEllacross_801EFD0C, rk::r3},
    {at::grEllacross_801EFDF8, grEllacross_801EFDF8, rk::none},
    {at::grEllacross_801F0118, rt::return_zero_port, rk::r3},
    {at::grEllacross_801F0120, grEllacross_801F0120, rk::none},
    {at::grEllacross_801F01B0, rt::empty_port, rk::none},
    {at::grEllacross_801F01B4, grEllacross_801F01B4, rk::none},
    {at::grEllacross_801F0288, rt::return_zero_port, rk::r3},
    {at::grEllacross_801F0290, grEllacross_801F0290, rk::none},
    {at::grEllacross_801F040C, rt::empty_port, rk::none},
    {at::stageGObj36_37_OnInit, play_first_animation, rk::none},
    {at::grEllacross_801F043C, rt::return_zero_port, rk::r3},
    {at::grEllacross_801F0444, rt::empty_port, rk::none},
    {at::grEllacross_801F0448, rt::empty_port, rk::none},
    {at::grEllacross_801F044C, grEllacross_801F044C, rk::none},
    {at::grEllacross_801F04A8, rt::return_zero_port, rk::r3},
    {at::grEllacross_801F04B0, rt::empty_port, rk::none},
    {at::grEllacross_801F04B4, rt::empty_port, rk::none},
    {at::grEllacross_801F04B8, grEllacross_801F04B8, rk::none},
    {at::grEllacross_801F0948, rt::empty_port, rk::none},
    {at::grEllacross_801F094C, grEllacross_801F094C, rk::f1},
    {at::grEllacross_801F0D20, grEllacross_801F0D20, rk::none},
    {at::grEllacross_801F0F4C, grEllacross_801F0F4C, rk::none},
    {at::grEllacross_801F106C, grEllacross_801F106C, rk::none},
    {at::grEllacross_801F1328, grEllacross_801F1328, rk::none},
    {at::grEllacross_801F173C, add_car_damage<0>, rk::none},
    {at::grEllacross_801F1754, add_car_damage<1>, rk::none},
    {at::grEllacross_801F176C, add_car_damage<2>, rk::none},
    {at::grEllacross_801F1784, add_car_damage<3>, rk::none},
    {at::grEllacross_801F179C, add_car_damage<4>, rk::none},
    {at::grEllacross_801F17B4, add_car_damage<5>, rk::none},
    {at::grEllacross_801F17CC, add_car_damage<6>, rk::none},
    {at::grEllacross_801F17E4, add_car_damage<7>, rk::none},
    {at::grEllacross_801F17FC, add_car_damage<8>, rk::none},
    {at::grEllacross_801F1814, add_car_damage<9>, rk::none},
    {at::grEllacross_801F182C, add_car_damage<10>, rk::none},
    {at::grEllacross_801F1844, add_car_damage<11>, rk::none},
    {at::grEllacross_801F185C, add_car_damage<12>, rk::none},
    {at::grEllacross_801F1874, add_car_damage<13>, rk::none},
    {at::grEllacross_801F188C, add_car_damage<14>, rk::none},
    {at::grEllacross_801F18A4, add_car_damage<15>, rk::none},
    {at::grEllacross_801F18BC, add_car_damage<16>, rk::none},
    {at::grEllacross_801F18D4, add_car_damage<17>, rk::none},
    {at::grEllacross_801F18EC, add_car_damage<18>, rk::none},
    {at::grEllacross_801F1904, add_car_damage<19>, rk::none},
    {at::grEllacross_801F191C, add_car_damage<20>, rk::none},
    {at::grEllacross_801F1934, add_car_damage<21>, rk::none},
    {at::grEllacross_801F194C, add_car_damage<22>, rk::none},
    {at::grEllacross_801F1964, add_car_damage<23>, rk::none},
    {at::grEllacross_801F197C, add_car_damage<24>, rk::none},
    {at::grEllacross_801F1994, add_car_damage<25>, rk::none},
    {at::grEllacross_801F19AC, add_car_damage<26>, rk::none},
    {at::grEllacross_801F19C4, add_car_damage<27>, rk::none},
    {at::grEllacross_801F19DC, add_car_damage<28>, rk::none},
    {at::grEllacross_801F19F4, add_car_damage<29>, rk::none},
    {at::grEllacross_801F1A0C, grEllacross_801F1A0C, rk::none},
    {at::grEllacross_801F1A34, grEllacross_801F1A34, rk::none},
    {at::grEllacross_801F28A8, grEllacross_801F28A8, rk::r3},
    {at::grEllacross_801F290C, grEllacross_801F290C, rk::none},
    {at::grEllacross_801F2AB0, grEllacross_801F2AB0, rk::r3},
    {at::fn_801F2B58, fn_801F2B58, rk::none},
    {at::grEllacross_801F2BBC, grEllacross_801F2BBC, rk::r3},
    {at::grEllacross_801F2C10, grEllacross_801F2C10, rk::r3},
};
// The order is checked while compiling, which is why the table is constexpr. A new row goes where
// its address falls, not beside related ports: putting 801F0120 ahead of 801F0118 would stop the
// build. The check sees the constants' values, not their names, so stageGObj36_37_OnInit, whose
// name holds no address, still has to lie between its neighbours 801F040C and 801F043C.
static_assert(ascending(kPorts));

}  // namespace

// The one way into this unit from outside, since the table sits in an unnamed namespace and can't
// be named elsewhere. The whole array is passed on, so a row added to the table is registered with
// no change here, while a port left out of it is not registered by this call. The enclosing
// namespace, one per unit, lets other units use the same function name without a clash.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grellacross
