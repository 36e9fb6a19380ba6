// The target-test stage of fighter kind Quenti: the target-test stages' design at
// this unit's addresses, with a parameter block that answers the touch-line
// query.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "game/shared/target_test_touch_line.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtquenti {
namespace {

namespace at {
// Guest function addresses come first, in the same ascending order the port table must keep. The
// gap to the next address bounds a function's size: 0x80220B80 to 0x80220B84 leaves four bytes,
// one PowerPC instruction, just enough for a bare return.
constexpr u32 grTQuenti_80220B80 = 0x80220B80;
constexpr u32 grTQuenti_80220B84 = 0x80220B84;
constexpr u32 grTQuenti_UnkStage0_OnLoad = 0x80220BFC;
constexpr u32 grTQuenti_UnkStage0_OnStart = 0x80220C00;
constexpr u32 grTQuenti_80220C24 = 0x80220C24;
constexpr u32 grTQuenti_80220C2C = 0x80220C2C;
constexpr u32 stageGObj0_OnInit = 0x80220D14;
constexpr u32 grTQuenti_80220D40 = 0x80220D40;
constexpr u32 grTQuenti_80220D48 = 0x80220D48;
constexpr u32 grTQuenti_80220D4C = 0x80220D4C;
constexpr u32 stageGObj2_OnInit = 0x80220D50;
constexpr u32 grTQuenti_80220DA0 = 0x80220DA0;
constexpr u32 stageGObj2_GObjProc = 0x80220DA8;
constexpr u32 grTQuenti_80220DDC = 0x80220DDC;
constexpr u32 stageGObj1_OnInit = 0x80220DE0;
constexpr u32 grTQuenti_80220E30 = 0x80220E30;
constexpr u32 stageGObj1_GObjProc = 0x80220E38;
constexpr u32 grTQuenti_80220E58 = 0x80220E58;
// This function has 0xAC bytes up to the next address (0xF08 - 0xE5C), while the Quessa and
// Quiralle units have 8 in the same place and only return zero there.
constexpr u32 grTQuenti_80220E5C = 0x80220E5C;
constexpr u32 grTQuenti_80220F08 = 0x80220F08;
// From here on the addresses are data. They feed kStage and have no row in kPorts.
constexpr u32 grTQn_StageCallbacks = 0x803E89D8;
constexpr u32 lbl_803E8A68 = 0x803E8A68;  // the failed-creation report
constexpr u32 lbl_803E8A8C = 0x803E8A8C;  // the unit's file name
}  // namespace at

// The unit's yakumono_param: where it keeps the stage's parameter block.
constexpr u32 kParameterBlock = 0x804D6B00;
// Goes with the report text and file name in kStage. It differs by unit, 203 here against 195 for
// Quessa and Quiralle, so it can't be carried over when a unit is copied.
constexpr u32 kReportLine = 203;

// Has to be a constant expression, since the set-up and create ports take it as a template
// argument. Its first field must match the address under which kPorts registers the create port,
// and its parameter block must be the one kTouchLine names.
constexpr TargetTestStage kStage{at::grTQuenti_80220C2C,
                                 kParameterBlock,
                                 {at::grTQn_StageCallbacks, at::lbl_803E8A68, at::lbl_803E8A8C, kReportLine, 4}};

// Touch line: lines of joint 1 answer the block's word of their kind.
constexpr TouchLineTable kTouchLine{kParameterBlock, 1, {{1, {0x00, 0x04, 0x08, 0x0C}}}};

namespace rk = rt::return_kind;

// Rows follow address, not map object index, so object 2's ports stand before object 1's. The last
// column tells where a result is left: r3, or none.
constexpr Port kPorts[] = {
    {at::grTQuenti_80220B80, rt::empty_port, rk::none},
    {at::grTQuenti_80220B84, target_test_set_up<kStage>, rk::none},
    {at::grTQuenti_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTQuenti_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTQuenti_80220C24, rt::return_zero_port, rk::r3},
    {at::grTQuenti_80220C2C, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTQuenti_80220D40, rt::return_zero_port, rk::r3},
    {at::grTQuenti_80220D48, rt::empty_port, rk::none},
    {at::grTQuenti_80220D4C, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTQuenti_80220DA0, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTQuenti_80220DDC, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTQuenti_80220E30, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTQuenti_80220E58, rt::empty_port, rk::none},
    {at::grTQuenti_80220E5C, touch_line_word<kTouchLine>, rk::r3},
    {at::grTQuenti_80220F08, rt::return_one_port, rk::r3},
};
// A row added out of address order stops the build here instead of reaching register_ports.
static_assert(game::ascending(kPorts));

}  // namespace

// The one function with external linkage in this unit; the ports reach a Cpu only through this
// call.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtquenti
