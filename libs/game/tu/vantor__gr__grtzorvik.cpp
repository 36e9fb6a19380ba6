// The target-test stage of fighter kind Zorvik: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtzorvik {
namespace {

namespace at {
// Function addresses first, data addresses last, both ascending. The function at 0x80223008 has no
// stageGObj0 name in this unit, although it is bound to the same play_first_animation step that
// stands under stageGObj0_OnInit in the sister stages.
constexpr u32 grTZorvik_80222E7C = 0x80222E7C;
constexpr u32 grTZorvik_OnInit = 0x80222E80;
constexpr u32 grTzorvik_UnkStage0_OnLoad = 0x80222EF0;
constexpr u32 grTzorvik_UnkStage0_OnStart = 0x80222EF4;
constexpr u32 grTZorvik_80222F18 = 0x80222F18;
constexpr u32 grTZorvik_80222F20 = 0x80222F20;
constexpr u32 grTZorvik_80223008 = 0x80223008;
constexpr u32 grTZorvik_80223034 = 0x80223034;
constexpr u32 grTZorvik_8022303C = 0x8022303C;
constexpr u32 grTZorvik_80223040 = 0x80223040;
constexpr u32 stageGObj2_OnInit = 0x80223044;
constexpr u32 grTZorvik_80223094 = 0x80223094;
constexpr u32 stageGObj2_GObjProc = 0x8022309C;
constexpr u32 grTZorvik_802230D0 = 0x802230D0;
constexpr u32 stageGObj1_OnInit = 0x802230D4;
constexpr u32 grTZorvik_80223124 = 0x80223124;
constexpr u32 stageGObj1_GObjProc = 0x8022312C;
constexpr u32 grTZorvik_8022314C = 0x8022314C;
constexpr u32 grTZorvik_80223150 = 0x80223150;
constexpr u32 grTZorvik_80223158 = 0x80223158;
constexpr u32 grTZv_StageCallbacks = 0x803E9270;
constexpr u32 lbl_803E9300 = 0x803E9300;  // the failed-creation report
constexpr u32 lbl_803E9324 = 0x803E9324;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 195;

// Both template instances in kPorts read their addresses and report line from here, so a change
// affects set-up and object creation together. The first value, 0x80222F20, must remain the
// address of the create row.
constexpr TargetTestStage kStage{
    at::grTZorvik_80222F20, 0, {at::grTZv_StageCallbacks, at::lbl_803E9300, at::lbl_803E9324, kReportLine, 4}};

namespace rk = rt::return_kind;

// The rows pair address, host function and result register. The three map objects show up as
// groups: a first-animation init at 0x80223008, then collision with wind for stageGObj2, then
// collision without wind for stageGObj1. Within a group the init comes first, followed by a
// function returning zero, the per-object step and an empty function; the first group has an empty
// function in place of the step.
constexpr Port kPorts[] = {
    {at::grTZorvik_80222E7C, rt::empty_port, rk::none},
    {at::grTZorvik_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTzorvik_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTzorvik_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTZorvik_80222F18, rt::return_zero_port, rk::r3},
    {at::grTZorvik_80222F20, target_test_create_map_object<kStage>, rk::r3},
    {at::grTZorvik_80223008, play_first_animation, rk::none},
    {at::grTZorvik_80223034, rt::return_zero_port, rk::r3},
    {at::grTZorvik_8022303C, rt::empty_port, rk::none},
    {at::grTZorvik_80223040, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTZorvik_80223094, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTZorvik_802230D0, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTZorvik_80223124, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTZorvik_8022314C, rt::empty_port, rk::none},
    {at::grTZorvik_80223150, rt::return_zero_port, rk::r3},
    {at::grTZorvik_80223158, rt::return_one_port, rk::r3},
};
// Keeps the table in address order; a misplaced row is a compile error.
static_assert(game::ascending(kPorts));

}  // namespace

// The one function of the unit with external linkage; the table stays private behind it.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtzorvik
