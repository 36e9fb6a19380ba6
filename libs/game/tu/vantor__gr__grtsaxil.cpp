// The target-test stage of fighter kind Saxil: the target-test stages' design at
// this unit's addresses, with a parameter block that answers the touch-line
// query.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "game/shared/target_test_touch_line.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtsaxil {
namespace {

namespace at {
constexpr u32 grTSaxil_802221D8 = 0x802221D8;
constexpr u32 grTSaxil_802221DC = 0x802221DC;
constexpr u32 grTsaxil_UnkStage0_OnLoad = 0x80222254;
constexpr u32 grTsaxil_UnkStage0_OnStart = 0x80222258;
constexpr u32 grTSaxil_8022227C = 0x8022227C;
constexpr u32 grTSaxil_80222284 = 0x80222284;
constexpr u32 stageGObj0_OnInit = 0x8022236C;
constexpr u32 grTSaxil_80222398 = 0x80222398;
constexpr u32 grTSaxil_802223A0 = 0x802223A0;
constexpr u32 grTSaxil_802223A4 = 0x802223A4;
constexpr u32 stageGObj2_OnInit = 0x802223A8;
constexpr u32 grTSaxil_802223F8 = 0x802223F8;
constexpr u32 stageGObj2_GObjProc = 0x80222400;
constexpr u32 grTSaxil_80222434 = 0x80222434;
constexpr u32 stageGObj1_OnInit = 0x80222438;
constexpr u32 grTSaxil_80222488 = 0x80222488;
constexpr u32 stageGObj1_GObjProc = 0x80222490;
constexpr u32 grTSaxil_802224B0 = 0x802224B0;
constexpr u32 grTSaxil_802224B4 = 0x802224B4;
constexpr u32 grTSaxil_802225C8 = 0x802225C8;
constexpr u32 grTSaxil_StageCallbacks = 0x803E8F70;
constexpr u32 lbl_803E9000 = 0x803E9000;  // the failed-creation report
constexpr u32 lbl_803E9024 = 0x803E9024;  // the unit's file name
}  // namespace at

// The unit's yakumono_param: where it keeps the stage's parameter block.
constexpr u32 kParameterBlock = 0x804D6B08;
constexpr u32 kReportLine = 201;

constexpr TargetTestStage kStage{at::grTSaxil_80222284,
                                 kParameterBlock,
                                 {at::grTSaxil_StageCallbacks, at::lbl_803E9000, at::lbl_803E9024, kReportLine, 4}};

// Touch line: lines of joints 1 and 0 answer a word of their own half of the
// block, kind 4 the higher word of each pair.
constexpr TouchLineTable kTouchLine{kParameterBlock, 2, {{1, {0x10, 0x14, 0x1C, 0x18}}, {0, {0x00, 0x04, 0x0C, 0x08}}}};

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::grTSaxil_802221D8, rt::empty_port, rk::none},
    {at::grTSaxil_802221DC, target_test_set_up<kStage>, rk::none},
    {at::grTsaxil_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTsaxil_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTSaxil_8022227C, rt::return_zero_port, rk::r3},
    {at::grTSaxil_80222284, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTSaxil_80222398, rt::return_zero_port, rk::r3},
    {at::grTSaxil_802223A0, rt::empty_port, rk::none},
    {at::grTSaxil_802223A4, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTSaxil_802223F8, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTSaxil_80222434, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTSaxil_80222488, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTSaxil_802224B0, rt::empty_port, rk::none},
    {at::grTSaxil_802224B4, touch_line_word<kTouchLine>, rk::r3},
    {at::grTSaxil_802225C8, rt::return_one_port, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtsaxil
