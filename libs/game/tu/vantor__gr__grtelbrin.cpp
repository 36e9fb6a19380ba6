// The target-test stage of fighter kind Elbrin: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtelbrin {
namespace {

namespace at {
// Maps a stage's guest functions onto shared host code, with the addresses as nearly all that is
// its own. The callbacks come in groups of four for map objects 0, 2 and 1: an on-init, a callback
// that returns zero, a frame step and a callback that does nothing. kStage gives the shared set-up
// and creation code the table of callbacks, and kPorts makes the functions callable once
// register_tu has run.
constexpr u32 grTElbrin_80221EF4 = 0x80221EF4;
constexpr u32 grTElbrin_OnInit = 0x80221EF8;
constexpr u32 grTelbrin_UnkStage0_OnLoad = 0x80221F68;
constexpr u32 grTelbrin_UnkStage0_OnStart = 0x80221F6C;
constexpr u32 grTElbrin_80221F90 = 0x80221F90;
constexpr u32 setupStageCallbacks = 0x80221F98;
constexpr u32 stageGObj0_OnInit = 0x80222080;
constexpr u32 stageGObj0_Callback1 = 0x802220AC;
constexpr u32 stageGObj0_GObjProc = 0x802220B4;
constexpr u32 stageGObj0_Callback3 = 0x802220B8;
constexpr u32 stageGObj2_OnInit = 0x802220BC;
constexpr u32 stageGObj2_Callback1 = 0x8022210C;
constexpr u32 stageGObj2_GObjProc = 0x80222114;
constexpr u32 stageGObj2_Callback3 = 0x80222148;
constexpr u32 stageGObj1_OnInit = 0x8022214C;
constexpr u32 stageGObj1_Callback1 = 0x8022219C;
constexpr u32 stageGObj1_GObjProc = 0x802221A4;
constexpr u32 stageGObj1_Callback3 = 0x802221C4;
constexpr u32 grTElbrin_802221C8 = 0x802221C8;
constexpr u32 grTElbrin_802221D0 = 0x802221D0;
constexpr u32 lbl_803E8EB0 = 0x803E8EB0;  // stage_callbacks
constexpr u32 lbl_803E8F40 = 0x803E8F40;  // the failed-creation report
constexpr u32 lbl_803E8F64 = 0x803E8F64;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 195;

// No parameter block is named here, hence the 0. The line number travels with the report text and
// the file name, so that a failed creation can be reported under this unit's own place.
constexpr TargetTestStage kStage{
    at::setupStageCallbacks, 0, {at::lbl_803E8EB0, at::lbl_803E8F40, at::lbl_803E8F64, kReportLine, 4}};

namespace rk = rt::return_kind;

// Object 0 only starts its animation, and its frame step is empty. Objects 2 and 1 also set up
// collision, which is why their frame steps update it; object 2 has the wind step first.
constexpr Port kPorts[] = {
    {at::grTElbrin_80221EF4, rt::empty_port, rk::none},
    {at::grTElbrin_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTelbrin_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTelbrin_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTElbrin_80221F90, rt::return_zero_port, rk::r3},
    {at::setupStageCallbacks, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::stageGObj0_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj0_GObjProc, rt::empty_port, rk::none},
    {at::stageGObj0_Callback3, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::stageGObj2_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::stageGObj2_Callback3, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::stageGObj1_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::stageGObj1_Callback3, rt::empty_port, rk::none},
    {at::grTElbrin_802221C8, rt::return_zero_port, rk::r3},
    {at::grTElbrin_802221D0, rt::return_one_port, rk::r3},
};
// The groups stand in the order 0, 2, 1 because their addresses do: 0x80222080, 0x802220BC,
// 0x8022214C. Sorting them by object number would fail this check.
static_assert(game::ascending(kPorts));

}  // namespace

// Other units define a function of the same name; the unit's namespace keeps them apart.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtelbrin
