// The target-test stage of fighter kind Pirrow: the target-test stages' design at
// this unit's addresses, with a parameter block that answers the touch-line
// query.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "game/shared/target_test_touch_line.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtpirrow {
namespace {

namespace at {
// Code addresses up to 0x80220B78 are bound in kPorts; the three after them point to data for
// kStage.
constexpr u32 grTPirrow_802207F0 = 0x802207F0;
constexpr u32 grTPirrow_802207F4 = 0x802207F4;
constexpr u32 grTpirrow_UnkStage0_OnLoad = 0x8022086C;
constexpr u32 grTpirrow_UnkStage0_OnStart = 0x80220870;
constexpr u32 grTPirrow_80220894 = 0x80220894;
// Despite its name, this entry is bound to the port that creates a map object, and it is also the
// first member of kStage. It returns a result in r3, so it cannot be treated as a plain set-up
// step.
constexpr u32 setupStageCallbacks = 0x8022089C;
constexpr u32 stageGObj0_OnInit = 0x80220984;
constexpr u32 stageGObj0_Callback1 = 0x802209B0;
// Object 0 has an empty procedure, so its start step, play_first_animation, is the one entry of
// the object that does any work. Objects 1 and 2 update map collision in theirs.
constexpr u32 stageGObj0_GObjProc = 0x802209B8;
constexpr u32 stageGObj0_Callback3 = 0x802209BC;
constexpr u32 stageGObj2_OnInit = 0x802209C0;
constexpr u32 stageGObj2_Callback1 = 0x80220A10;
constexpr u32 stageGObj2_GObjProc = 0x80220A18;
constexpr u32 stageGObj2_Callback3 = 0x80220A4C;
constexpr u32 stageGObj1_OnInit = 0x80220A50;
constexpr u32 stageGObj1_Callback1 = 0x80220AA0;
constexpr u32 stageGObj1_GObjProc = 0x80220AA8;
constexpr u32 stageGObj1_Callback3 = 0x80220AC8;
constexpr u32 grTPirrow_80220ACC = 0x80220ACC;
constexpr u32 grTPirrow_80220B78 = 0x80220B78;
constexpr u32 grTPw_803E8918 = 0x803E8918;
constexpr u32 lbl_803E89A8 = 0x803E89A8;  // the failed-creation report
constexpr u32 lbl_803E89CC = 0x803E89CC;  // the unit's file name
}  // namespace at

// The unit's yakumono_param: where it keeps the stage's parameter block.
constexpr u32 kParameterBlock = 0x804D6AF8;
// Part of the failure report, together with the report text and file name; it is independent of
// where things stand in this source.
constexpr u32 kReportLine = 201;

// Both stage ports take this as a template argument, so the addresses are settled at compile time.
// The parameter block is named here and again in kTouchLine, and the two must remain the same
// place.
constexpr TargetTestStage kStage{
    at::setupStageCallbacks, kParameterBlock, {at::grTPw_803E8918, at::lbl_803E89A8, at::lbl_803E89CC, kReportLine, 4}};

// Touch line: lines of joint 0 answer the block's word of their kind.
constexpr TouchLineTable kTouchLine{kParameterBlock, 1, {{0, {0x00, 0x04, 0x08, 0x0C}}}};

namespace rk = rt::return_kind;

// Rows follow the addresses, which puts object 2 ahead of object 1. The wind step belongs to
// object 2's procedure alone; object 1 has the plain collision update.
constexpr Port kPorts[] = {
    {at::grTPirrow_802207F0, rt::empty_port, rk::none},
    {at::grTPirrow_802207F4, target_test_set_up<kStage>, rk::none},
    {at::grTpirrow_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTpirrow_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTPirrow_80220894, rt::return_zero_port, rk::r3},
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
    {at::grTPirrow_80220ACC, touch_line_word<kTouchLine>, rk::r3},
    {at::grTPirrow_80220B78, rt::return_one_port, rk::r3},
};
// Fails the build when the rows are not ascending, for instance after sorting them by object
// number.
static_assert(game::ascending(kPorts));

}  // namespace

// The one entry other units need; the stage and touch-line descriptions reach the cpu through the
// ports in the table.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtpirrow
