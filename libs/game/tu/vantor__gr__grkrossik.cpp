// The vertical-scrolling stage krossik: a column of course segments scrolls
// down under the fighters, endlessly at random or along a fixed course with
// a goal; the ports by topic in the folder beside this file.
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grkrossik/addresses.h"
#include "game/tu/vantor__gr__grkrossik/ports.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grkrossik {
namespace {

namespace rk = rt::return_kind;
// Binds the stage's routines to the program by pairing each address with the C++ function that
// stands for it and the kind of result it hands back. The table is constant data, checked for
// order at compile time and then passed whole to register_ports by register_tu, the one function
// here with external linkage. No stage logic runs in this code; the behaviour sits in the
// functions the rows point to. Several addresses may share one function, so the rows are not
// one-to-one with the ports: stageGObj3_GObjProc serves objects 3, 5 and 6, and remove_four_blocks
// serves the third callback of objects 3, 4 and 6. Changing such a function therefore changes
// every object bound to it.
constexpr Port kPorts[] = {
    {at::grKrossik_801F6868, rt::empty_port, rk::none},
    {at::grKrossik_801F686C, grKrossik_801F686C, rk::none},
    {at::grKrossik_801F7080, grKrossik_801F7080, rk::none},
    {at::grKrossik_801F71DC, rt::empty_port, rk::none},
    {at::grKrossik_801F71E0, rt::return_zero_port, rk::r3},
    {at::setupStageCallbacks, setupStageCallbacks, rk::r3},
    {at::stageGObj0_OnInit, stageGObj0_OnInit, rk::none},
    {at::stageGObj0_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj0_GObjProc, rt::empty_port, rk::none},
    {at::stageGObj0_Callback3, rt::empty_port, rk::none},
    {at::fn_801F75EC, fn_801F75EC, rk::none},
    {at::stageGObj9_OnInit, stageGObj9_OnInit, rk::none},
    {at::stageGObj9_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj9_GObjProc, stageGObj9_GObjProc, rk::none},
    {at::stageGObj9_Callback3, rt::empty_port, rk::none},
    {at::stageGObj10_UnkGroundCallback, stageGObj10_UnkGroundCallback, rk::none},
    {at::stageGObj10_OnInit, stageGObj10_OnInit, rk::none},
    {at::stageGObj10_Callback1, stageGObj10_Callback1, rk::r3},
    {at::stageGObj10_GObjProc, stageGObj10_GObjProc, rk::none},
    {at::stageGObj10_Callback3, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, stageGObj1_OnInit, rk::none},
    {at::stageGObj1_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, stageGObj1_GObjProc, rk::none},
    {at::stageGObj1_Callback3, remove_two_blocks, rk::none},
    {at::stageGObj2_OnInit, stageGObj2_OnInit, rk::none},
    {at::stageGObj2_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, stageGObj2_GObjProc, rk::none},
    {at::stageGObj2_Callback3, remove_two_blocks, rk::none},
    {at::stageGObj3_OnInit, stageGObj3_OnInit, rk::none},
    {at::stageGObj3_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj3_GObjProc, stageGObj3_GObjProc, rk::none},
    {at::stageGObj3_Callback3, remove_four_blocks, rk::none},
    {at::stageGObj4_OnInit, stageGObj4_OnInit, rk::none},
    {at::stageGObj4_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj4_GObjProc, stageGObj4_GObjProc, rk::none},
    {at::stageGObj4_Callback3, remove_four_blocks, rk::none},
    {at::stageGObj5_OnInit, stageGObj5_OnInit, rk::none},
    {at::stageGObj5_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj5_GObjProc, stageGObj3_GObjProc, rk::none},
    {at::stageGObj5_Callback3, stageGObj5_Callback3, rk::none},
    {at::stageGObj6_OnInit, stageGObj6_OnInit, rk::none},
    {at::stageGObj6_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj6_GObjProc, stageGObj3_GObjProc, rk::none},
    {at::stageGObj6_Callback3, remove_four_blocks, rk::none},
    {at::stageGObj8_OnInit, stageGObj8_OnInit, rk::none},
    {at::stageGObj8_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj8_GObjProc, stageGObj8_GObjProc, rk::none},
    {at::stageGObj8_Callback3, rt::empty_port, rk::none},
    {at::fn_801F8C64, fn_801F8C64, rk::none},
    {at::grKrossik_801F8CDC, grKrossik_801F8CDC, rk::none},
    {at::fn_801F8E58, fn_801F8E58, rk::r3},
    {at::fn_801F9038, fn_801F9038, rk::r3},
    {at::fn_801F9150, fn_801F9150, rk::r3},
    {at::fn_801F91A8, fn_801F91A8, rk::r3},
    {at::grKrossik_801F91EC, grKrossik_801F91EC, rk::none},
    {at::grKrossik_801F929C, grKrossik_801F929C, rk::none},
    {at::fn_801F9338, fn_801F9338, rk::none},
    {at::fn_801F9448, fn_801F9448, rk::none},
    {at::fn_801F9558, fn_801F9558, rk::none},
    {at::grKrossik_801F9668, grKrossik_801F9668, rk::none},
    {at::grKrossik_801F96E0, grKrossik_801F96E0, rk::f1},
    {at::grKrossik_801F98A8, grKrossik_801F98A8, rk::none},
    {at::grKrossik_801F993C, grKrossik_801F993C, rk::f1},
    {at::grKrossik_801F9ACC, grKrossik_801F9ACC, rk::r3},
    {at::grKrossik_801FA0BC, grKrossik_801FA0BC, rk::none},
    {at::grKrossik_801FA364, grKrossik_801FA364, rk::r3},
    {at::fn_801FA4CC, answer_code_one, rk::r3},
    {at::grKrossik_801FA500, grKrossik_801FA500, rk::r3},
    {at::grKrossik_801FA6D8, grKrossik_801FA6D8, rk::none},
    {at::grKrossik_801FA728, grKrossik_801FA728, rk::none},
    {at::onJointCollision, onJointCollision, rk::none},
    {at::grKrossik_801FA854, grKrossik_801FA854, rk::none},
    {at::grKrossik_801FA8F8, rt::return_zero_port, rk::r3},
    {at::grKrossik_801FA900, rt::return_one_port, rk::r3},
};
// Rows must stay in address order, and a misplaced one stops the build here rather than showing up
// at run time. Put a new row where its address falls, not at the end or beside related ports:
// fn_801FA4CC, for example, sits between grKrossik_801FA364 and grKrossik_801FA500 although its
// function has an unrelated name, answer_code_one. The check can run at compile time only because
// kPorts is constexpr, so every entry has to remain a constant expression.
static_assert(ascending(kPorts));

}  // namespace

// kPorts has internal linkage, so other translation units reach these bindings through this call.
// The array is passed as a whole, with no separate count to keep in step: adding a row above is
// enough to include it, while a port that is written but given no row is not registered from here.
// The table has static storage, so its rows remain valid after this function returns.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grkrossik
