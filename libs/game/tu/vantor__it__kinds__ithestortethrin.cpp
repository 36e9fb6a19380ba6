// The tether that fighter kind Hestor throws from its grab states: a chain of
// segments paid out, collided with the stage, latched and reeled in again in
// step with its owner, and the segment operations the other chain items
// share.
#include "game/tu/vantor__it__kinds__ithestortethrin/tethrin_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin {

// Ties guest addresses to the native functions that stand in for them. All of these functions
// share one signature: arguments arrive in the guest registers held by cpu, and a result goes back
// in the register that the function's table row names, r3 or f1. The declarations let the table
// refer to functions defined in other sources. register_tu hands the whole table over in one call,
// so a function that is declared here but has no row is not registered by it.
void it_802A2418(Cpu& cpu);
void it_802A2428(Cpu& cpu);
void it_802A2474(Cpu& cpu);
void it_802A24A0(Cpu& cpu);
void it_802A24D0(Cpu& cpu);
void it_802A2568(Cpu& cpu);
void it_802A2B10(Cpu& cpu);
void it_802A2BA4(Cpu& cpu);
void itHestortethrin_UnkMotion8_Anim(Cpu& cpu);
void fn_802A2E4C(Cpu& cpu);
void itHestortethrin_UnkMotion0_Phys(Cpu& cpu);
void it_802A2EE4(Cpu& cpu);
void itHestortethrin_UnkMotion1_Phys(Cpu& cpu);
void fn_802A3110(Cpu& cpu);
void itHestortethrin_UnkMotion2_Phys(Cpu& cpu);
void it_802A3254(Cpu& cpu);
void itHestortethrin_UnkMotion3_Phys(Cpu& cpu);
void fn_802A33A0(Cpu& cpu);
void itHestortethrin_UnkMotion4_Phys(Cpu& cpu);
void it_802A3500(Cpu& cpu);
void itHestortethrin_UnkMotion5_Phys(Cpu& cpu);
void it_802A3630(Cpu& cpu);
void itHestortethrin_UnkMotion6_Phys(Cpu& cpu);
void it_802A3828(Cpu& cpu);
void itHestortethrin_UnkMotion7_Phys(Cpu& cpu);
void it_802A39FC(Cpu& cpu);
void itHestortethrin_UnkMotion8_Phys(Cpu& cpu);
void it_802A3C98(Cpu& cpu);
void it_802A3D90(Cpu& cpu);
void it_802A3E50(Cpu& cpu);
void it_802A40D0(Cpu& cpu);
void it_802A42F4(Cpu& cpu);
void it_802A43B8(Cpu& cpu);
void it_802A43EC(Cpu& cpu);
void it_802A4420(Cpu& cpu);
void it_802A4454(Cpu& cpu);
// Takes the first segment in r3, the anchor point in r4, the attributes in r5 and a distance in
// f1. It sets the first segment by that distance, then walks the to_tip links until 0: each later
// segment falls, moves, meets the stage and is pulled back within the spacing of the one before
// it. The walk does not stop at a latched segment, so callers that hold one in place must restore
// its position afterwards.
void it_802A44CC(Cpu& cpu);
// Same walk and arguments as it_802A44CC, but the later segments skip the stage collision and only
// advance their history. The distance goes through a stack slot because segment_place_along takes
// the address of a length, not its value.
void it_802A4758(Cpu& cpu);
// The pull without gravity or velocity: later segments only collide and close up to the spacing.
// This lets it follow it_802A44CC within one update without making the chain fall twice.
void it_802A49B0(Cpu& cpu);
void it_802A4BFC(Cpu& cpu);
void it_802A5320(Cpu& cpu);
void it_802A5770(Cpu& cpu);
void it_802A5AE0(Cpu& cpu);
// Has two rows in the table, the second at it_802A678C, so a change here alters what callers of
// both addresses get.
void it_802A5E28(Cpu& cpu);
void it_802A5FE0(Cpu& cpu);
void it_802A6474(Cpu& cpu);
void it_802A6944(Cpu& cpu);
void it_802A6A78(Cpu& cpu);
void it_802A6DC8(Cpu& cpu);
void it_802A6F80(Cpu& cpu);
void it_802A7168(Cpu& cpu);
void it_802A7384(Cpu& cpu);
void itHestorTethrin_Logic20_PickedUp(Cpu& cpu);
void it_802A76EC(Cpu& cpu);
void it_802A7764(Cpu& cpu);
void it_802A77DC(Cpu& cpu);
void it_802A7840(Cpu& cpu);
void it_802A78B8(Cpu& cpu);
void it_802A793C(Cpu& cpu);
void it_802A79A0(Cpu& cpu);
void it_802A7A04(Cpu& cpu);
void it_802A7AAC(Cpu& cpu);
void it_802A7AF0(Cpu& cpu);
void it_802A7B34(Cpu& cpu);
void it_802A7D40(Cpu& cpu);

namespace {

namespace rk = rt::return_kind;

// The two reel-in walks are one guest function at two addresses.
constexpr Port kPorts[] = {
    {at::it_802A2418, it_802A2418, rk::none},
    {at::it_802A2428, it_802A2428, rk::none},
    {at::it_802A2474, it_802A2474, rk::none},
    {at::it_802A24A0, it_802A24A0, rk::none},
    {at::it_802A24D0, it_802A24D0, rk::none},
    {at::it_802A2568, it_802A2568, rk::r3},
    {at::it_802A2B10, it_802A2B10, rk::none},
    {at::it_802A2BA4, it_802A2BA4, rk::r3},
    {at::itHestortethrin_UnkMotion8_Anim, itHestortethrin_UnkMotion8_Anim, rk::r3},
    {at::fn_802A2E4C, fn_802A2E4C, rk::none},
    {at::itHestortethrin_UnkMotion0_Phys, itHestortethrin_UnkMotion0_Phys, rk::none},
    {at::it_802A2EE4, it_802A2EE4, rk::none},
    {at::itHestortethrin_UnkMotion1_Phys, itHestortethrin_UnkMotion1_Phys, rk::none},
    {at::fn_802A3110, fn_802A3110, rk::none},
    {at::itHestortethrin_UnkMotion2_Phys, itHestortethrin_UnkMotion2_Phys, rk::none},
    {at::it_802A3254, it_802A3254, rk::none},
    {at::itHestortethrin_UnkMotion3_Phys, itHestortethrin_UnkMotion3_Phys, rk::none},
    {at::fn_802A33A0, fn_802A33A0, rk::none},
    {at::itHestortethrin_UnkMotion4_Phys, itHestortethrin_UnkMotion4_Phys, rk::none},
    {at::it_802A3500, it_802A3500, rk::none},
    {at::itHestortethrin_UnkMotion5_Phys, itHestortethrin_UnkMotion5_Phys, rk::none},
    {at::it_802A3630, it_802A3630, rk::none},
    {at::itHestortethrin_UnkMotion6_Phys, itHestortethrin_UnkMotion6_Phys, rk::none},
    {at::it_802A3828, it_802A3828, rk::none},
    {at::itHestortethrin_UnkMotion7_Phys, itHestortethrin_UnkMotion7_Phys, rk::none},
    {at::it_802A39FC, it_802A39FC, rk::none},
    {at::itHestortethrin_UnkMotion8_Phys, itHestortethrin_UnkMotion8_Phys, rk::none},
    {at::it_802A3C98, it_802A3C98, rk::f1},
    {at::it_802A3D90, it_802A3D90, rk::r3},
    {at::it_802A3E50, it_802A3E50, rk::r3},
    {at::it_802A40D0, it_802A40D0, rk::r3},
    {at::it_802A42F4, it_802A42F4, rk::r3},
    {at::it_802A43B8, it_802A43B8, rk::none},
    {at::it_802A43EC, it_802A43EC, rk::none},
    {at::it_802A4420, it_802A4420, rk::none},
    {at::it_802A4454, it_802A4454, rk::none},
    {at::it_802A44CC, it_802A44CC, rk::none},
    {at::it_802A4758, it_802A4758, rk::none},
    {at::it_802A49B0, it_802A49B0, rk::none},
    {at::it_802A4BFC, it_802A4BFC, rk::r3},
    {at::it_802A5320, it_802A5320, rk::r3},
    {at::it_802A5770, it_802A5770, rk::none},
    {at::it_802A5AE0, it_802A5AE0, rk::r3},
    {at::it_802A5E28, it_802A5E28, rk::r3},
    {at::it_802A5FE0, it_802A5FE0, rk::r3},
    {at::it_802A6474, it_802A6474, rk::none},
    {at::it_802A678C, it_802A5E28, rk::r3},
    {at::it_802A6944, it_802A6944, rk::none},
    {at::it_802A6A78, it_802A6A78, rk::r3},
    {at::it_802A6DC8, it_802A6DC8, rk::none},
    {at::it_802A6F80, it_802A6F80, rk::none},
    {at::it_802A7168, it_802A7168, rk::none},
    {at::it_802A7384, it_802A7384, rk::none},
    {at::itHestorTethrin_Logic20_PickedUp, itHestorTethrin_Logic20_PickedUp, rk::none},
    {at::it_802A76EC, it_802A76EC, rk::none},
    {at::it_802A7764, it_802A7764, rk::none},
    {at::it_802A77DC, it_802A77DC, rk::none},
    {at::it_802A7840, it_802A7840, rk::none},
    {at::it_802A78B8, it_802A78B8, rk::none},
    {at::it_802A793C, it_802A793C, rk::none},
    {at::it_802A79A0, it_802A79A0, rk::none},
    {at::it_802A7A04, it_802A7A04, rk::none},
    {at::it_802A7AAC, it_802A7AAC, rk::none},
    {at::it_802A7AF0, it_802A7AF0, rk::none},
    {at::it_802A7B34, it_802A7B34, rk::none},
    {at::it_802A7D40, it_802A7D40, rk::none},
};
// Rows must stay in order of guest address, and the build fails otherwise. The order follows the
// address column, not the function column: the row for it_802A678C sits between it_802A6474 and
// it_802A6944 although its function is it_802A5E28.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin
