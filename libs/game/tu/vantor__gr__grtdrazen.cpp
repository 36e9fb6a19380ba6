// The target-test stage of fighter kind Drazen: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtdrazen {
namespace {

namespace at {
// Describes one stage as data and leaves its behaviour to shared templates and functions. Control
// enters through register_tu, which registers the kPorts rows; guest calls to those addresses then
// reach the host functions named beside them. Set-up and map object creation both read kStage, so
// the two work from one callback table. Map objects 2 and 1 start the same way and part only in
// their frame steps.
constexpr u32 grTDrazen_80221648 = 0x80221648;
constexpr u32 grTDrazen_OnInit = 0x8022164C;
constexpr u32 grTdrazen_UnkStage0_OnLoad = 0x802216BC;
constexpr u32 grTdrazen_UnkStage0_OnStart = 0x802216C0;
constexpr u32 grTDrazen_802216E4 = 0x802216E4;
constexpr u32 grTDrazen_802216EC = 0x802216EC;
constexpr u32 stageGObj0_OnInit = 0x802217D4;
constexpr u32 grTDrazen_80221800 = 0x80221800;
constexpr u32 grTDrazen_80221808 = 0x80221808;
constexpr u32 grTDrazen_8022180C = 0x8022180C;
constexpr u32 stageGObj2_OnInit = 0x80221810;
constexpr u32 grTDrazen_80221860 = 0x80221860;
constexpr u32 stageGObj2_GObjProc = 0x80221868;
constexpr u32 grTDrazen_8022189C = 0x8022189C;
constexpr u32 stageGObj1_OnInit = 0x802218A0;
constexpr u32 grTDrazen_802218F0 = 0x802218F0;
constexpr u32 stageGObj1_GObjProc = 0x802218F8;
constexpr u32 grTDrazen_80221918 = 0x80221918;
constexpr u32 grTDrazen_8022191C = 0x8022191C;
constexpr u32 grTDrazen_80221924 = 0x80221924;
constexpr u32 grTDz_StageCallbacks = 0x803E8C70;
constexpr u32 lbl_803E8D00 = 0x803E8D00;  // the failed-creation report
constexpr u32 lbl_803E8D24 = 0x803E8D24;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 195;

// The first member is the address under which kPorts lists the creation function, so the two must
// name the same constant. The callback table, report text and file name are guest addresses, not
// host pointers.
constexpr TargetTestStage kStage{
    at::grTDrazen_802216EC, 0, {at::grTDz_StageCallbacks, at::lbl_803E8D00, at::lbl_803E8D24, kReportLine, 4}};

namespace rk = rt::return_kind;

// Object 2's frame step runs the wind before the collision update, while object 1's runs the
// collision update alone. Rows that do nothing or return a constant are still listed, so that
// their addresses have a host function too.
constexpr Port kPorts[] = {
    {at::grTDrazen_80221648, rt::empty_port, rk::none},
    {at::grTDrazen_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTdrazen_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTdrazen_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTDrazen_802216E4, rt::return_zero_port, rk::r3},
    {at::grTDrazen_802216EC, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTDrazen_80221800, rt::return_zero_port, rk::r3},
    {at::grTDrazen_80221808, rt::empty_port, rk::none},
    {at::grTDrazen_8022180C, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTDrazen_80221860, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTDrazen_8022189C, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTDrazen_802218F0, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTDrazen_80221918, rt::empty_port, rk::none},
    {at::grTDrazen_8022191C, rt::return_zero_port, rk::r3},
    {at::grTDrazen_80221924, rt::return_one_port, rk::r3},
};
// Checked while compiling: a new row belongs where its address falls, as 0x802216E4 does between
// 0x802216C0 and 0x802216EC.
static_assert(game::ascending(kPorts));

}  // namespace

// The tables above have internal linkage, so this is how the rest of the program reaches them.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtdrazen
