// The target-test stage of fighter kind Puvel: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtpuvel {
namespace {

namespace at {
// The order of these constants matches the rows of kPorts, which makes a missing row easy to spot:
// twenty code addresses here, twenty rows there. The last three constants are data and have no
// row.
constexpr u32 grTPuvel_80221364 = 0x80221364;
constexpr u32 grTPuvel_OnInit = 0x80221368;
constexpr u32 grTpuvel_UnkStage0_OnLoad = 0x802213D8;
constexpr u32 grTpuvel_UnkStage0_OnStart = 0x802213DC;
constexpr u32 grTPuvel_80221400 = 0x80221400;
constexpr u32 grTPuvel_80221408 = 0x80221408;
// Object 0's start step plays its first animation and nothing else, while objects 1 and 2 use a
// start step that also deals with map collision.
constexpr u32 stageGObj0_OnInit = 0x802214F0;
constexpr u32 grTPuvel_8022151C = 0x8022151C;
constexpr u32 grTPuvel_80221524 = 0x80221524;
constexpr u32 grTPuvel_80221528 = 0x80221528;
constexpr u32 stageGObj2_OnInit = 0x8022152C;
constexpr u32 grTPuvel_8022157C = 0x8022157C;
// Spans 0x34 bytes, up to 0x802215B8, against 0x20 for object 1's procedure, from 0x80221614 to
// 0x80221634. The wind step is found in this one alone.
constexpr u32 stageGObj2_GObjProc = 0x80221584;
constexpr u32 grTPuvel_802215B8 = 0x802215B8;
constexpr u32 stageGObj1_OnInit = 0x802215BC;
constexpr u32 grTPuvel_8022160C = 0x8022160C;
constexpr u32 stageGObj1_GObjProc = 0x80221614;
constexpr u32 grTPuvel_80221634 = 0x80221634;
constexpr u32 grTPuvel_80221638 = 0x80221638;
constexpr u32 grTPuvel_80221640 = 0x80221640;
constexpr u32 grTPv_StageCallbacks = 0x803E8BB0;
constexpr u32 lbl_803E8C40 = 0x803E8C40;  // the failed-creation report
constexpr u32 lbl_803E8C64 = 0x803E8C64;  // the unit's file name
}  // namespace at

// Reaches the ports as a member of kStage, next to the report and file name addresses it belongs
// with.
constexpr u32 kReportLine = 195;

// With 0 in place of a parameter block, the stage has no words to answer a touch-line query from;
// the entry at 0x80221638 accordingly returns zero. Giving it such answers would take a block
// address here and a touch-line table as well.
constexpr TargetTestStage kStage{
    at::grTPuvel_80221408, 0, {at::grTPv_StageCallbacks, at::lbl_803E8C40, at::lbl_803E8C64, kReportLine, 4}};

namespace rk = rt::return_kind;

// Several addresses share a port, such as return_zero_port, but each keeps a row of its own
// because registration goes by address. Removing a seemingly repeated row would leave its address
// without a port.
constexpr Port kPorts[] = {
    {at::grTPuvel_80221364, rt::empty_port, rk::none},
    {at::grTPuvel_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTpuvel_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTpuvel_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTPuvel_80221400, rt::return_zero_port, rk::r3},
    {at::grTPuvel_80221408, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTPuvel_8022151C, rt::return_zero_port, rk::r3},
    {at::grTPuvel_80221524, rt::empty_port, rk::none},
    {at::grTPuvel_80221528, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTPuvel_8022157C, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTPuvel_802215B8, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTPuvel_8022160C, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTPuvel_80221634, rt::empty_port, rk::none},
    {at::grTPuvel_80221638, rt::return_zero_port, rk::r3},
    {at::grTPuvel_80221640, rt::return_one_port, rk::r3},
};
// Checked when compiling, so it costs nothing at run time.
static_assert(game::ascending(kPorts));

}  // namespace

// Hands over the table as it stands; a new port needs a row in kPorts and no change here.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtpuvel
