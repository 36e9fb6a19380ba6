// The target-test stage of fighter kind Morvath: the target-test stages' design at
// this unit's addresses, with a parameter block that answers the touch-line
// query.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "game/shared/target_test_touch_line.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtmorvath {
namespace {

namespace at {
// Twenty code addresses, then three data addresses. The set-up entry at 0x802246DC spans 0x78
// bytes, up to 0x80224754.
constexpr u32 grTMorvath_802246D8 = 0x802246D8;
constexpr u32 grTMorvath_802246DC = 0x802246DC;
constexpr u32 grTmorvath_UnkStage0_OnLoad = 0x80224754;
constexpr u32 grTmorvath_UnkStage0_OnStart = 0x80224758;
constexpr u32 grTMorvath_8022477C = 0x8022477C;
constexpr u32 grTMorvath_80224784 = 0x80224784;
constexpr u32 grTMorvath_8022486C = 0x8022486C;
constexpr u32 grTMorvath_80224898 = 0x80224898;
constexpr u32 grTMorvath_802248A0 = 0x802248A0;
constexpr u32 grTMorvath_802248A4 = 0x802248A4;
constexpr u32 stageGObj2_OnInit = 0x802248A8;
constexpr u32 grTMorvath_802248F8 = 0x802248F8;
constexpr u32 stageGObj2_GObjProc = 0x80224900;
constexpr u32 grTMorvath_80224934 = 0x80224934;
constexpr u32 stageGObj1_OnInit = 0x80224938;
constexpr u32 grTMorvath_80224988 = 0x80224988;
constexpr u32 stageGObj1_GObjProc = 0x80224990;
constexpr u32 grTMorvath_802249B0 = 0x802249B0;
// The touch-line query. It spans 0x98 bytes, up to 0x80224A4C, and is bound to touch_line_word,
// where a stage without a parameter block can use a port that returns zero.
constexpr u32 grTMorvath_802249B4 = 0x802249B4;
constexpr u32 grTMorvath_80224A4C = 0x80224A4C;
constexpr u32 grTMv_StageCallbacks = 0x803E9880;
constexpr u32 lbl_803E9910 = 0x803E9910;  // the failed-creation report
constexpr u32 lbl_803E9934 = 0x803E9934;  // the unit's file name
}  // namespace at

// The unit's yakumono_param: where it keeps the stage's parameter block.
constexpr u32 kParameterBlock = 0x804D6B18;
// Goes into the failed-creation report with the texts named in kStage. Stages of this design need
// not share the value, so do not copy it from another unit.
constexpr u32 kReportLine = 201;

// Names kParameterBlock in second place, where a stage without a block has 0. kTouchLine names the
// same constant, so the set-up and the touch-line query refer to one block; changing just one of
// them would split the two.
constexpr TargetTestStage kStage{at::grTMorvath_80224784,
                                 kParameterBlock,
                                 {at::grTMv_StageCallbacks, at::lbl_803E9910, at::lbl_803E9934, kReportLine, 4}};

// Touch line: lines of joint 0 of kinds 2, 4 and 8 answer the block's first three words.
constexpr TouchLineTable kTouchLine{kParameterBlock, 1, {{0, {kNoTouchLineWord, 0x00, 0x04, 0x08}}}};

namespace rk = rt::return_kind;

// The touch-line row is marked r3 because the word it finds is its result, just as with the
// fixed-value ports.
constexpr Port kPorts[] = {
    {at::grTMorvath_802246D8, rt::empty_port, rk::none},
    {at::grTMorvath_802246DC, target_test_set_up<kStage>, rk::none},
    {at::grTmorvath_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTmorvath_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTMorvath_8022477C, rt::return_zero_port, rk::r3},
    {at::grTMorvath_80224784, target_test_create_map_object<kStage>, rk::r3},
    {at::grTMorvath_8022486C, play_first_animation, rk::none},
    {at::grTMorvath_80224898, rt::return_zero_port, rk::r3},
    {at::grTMorvath_802248A0, rt::empty_port, rk::none},
    {at::grTMorvath_802248A4, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTMorvath_802248F8, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTMorvath_80224934, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTMorvath_80224988, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTMorvath_802249B0, rt::empty_port, rk::none},
    {at::grTMorvath_802249B4, touch_line_word<kTouchLine>, rk::r3},
    {at::grTMorvath_80224A4C, rt::return_one_port, rk::r3},
};
// Guards the row order at compile time.
static_assert(game::ascending(kPorts));

}  // namespace

// Makes the table's ports known to the cpu; the addresses have no effect here until this has run.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtmorvath
