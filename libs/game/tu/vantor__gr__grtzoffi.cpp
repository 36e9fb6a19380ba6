// The target-test stage of fighter kind Zoffi: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtzoffi {
namespace {

namespace at {
// The names down to grTZoffi_80222E74 are function addresses and have a row in kPorts; the three
// 0x803E addresses after them are data and go into kStage instead. A new function address needs a
// row at the matching place in the table.
constexpr u32 grTZoffi_80222B98 = 0x80222B98;
constexpr u32 grTZoffi_OnInit = 0x80222B9C;
constexpr u32 grTzoffi_UnkStage0_OnLoad = 0x80222C0C;
constexpr u32 grTzoffi_UnkStage0_OnStart = 0x80222C10;
constexpr u32 grTZoffi_80222C34 = 0x80222C34;
constexpr u32 grTZoffi_80222C3C = 0x80222C3C;
constexpr u32 stageGObj0_OnInit = 0x80222D24;
constexpr u32 grTZoffi_80222D50 = 0x80222D50;
constexpr u32 grTZoffi_80222D58 = 0x80222D58;
constexpr u32 grTZoffi_80222D5C = 0x80222D5C;
constexpr u32 stageGObj2_OnInit = 0x80222D60;
constexpr u32 grTZoffi_80222DB0 = 0x80222DB0;
constexpr u32 stageGObj2_GObjProc = 0x80222DB8;
constexpr u32 grTZoffi_80222DEC = 0x80222DEC;
constexpr u32 stageGObj1_OnInit = 0x80222DF0;
constexpr u32 grTZoffi_80222E40 = 0x80222E40;
constexpr u32 stageGObj1_GObjProc = 0x80222E48;
constexpr u32 grTZoffi_80222E68 = 0x80222E68;
constexpr u32 grTZoffi_80222E6C = 0x80222E6C;
constexpr u32 grTZoffi_80222E74 = 0x80222E74;
constexpr u32 grTZf_StageCallbacks = 0x803E91B0;
constexpr u32 lbl_803E9240 = 0x803E9240;  // the failed-creation report
constexpr u32 lbl_803E9264 = 0x803E9264;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 194;

// The set-up and create functions are shared templates, and this constant is what makes their
// instances specific to the unit. The leading address, 0x80222C3C, has to agree with the kPorts
// row that holds target_test_create_map_object.
constexpr TargetTestStage kStage{
    at::grTZoffi_80222C3C, 0, {at::grTZf_StageCallbacks, at::lbl_803E9240, at::lbl_803E9264, kReportLine, 4}};

namespace rk = rt::return_kind;

// Functions that do nothing or return a constant have rows too, so their addresses resolve like
// the others. The return kind has to match the function: return_zero_port and return_one_port
// leave a value in r3, while empty_port leaves none. The start row runs start_enemy_generator, and
// the two map collision objects differ in their per-object step, where stageGObj2 adds wind.
constexpr Port kPorts[] = {
    {at::grTZoffi_80222B98, rt::empty_port, rk::none},
    {at::grTZoffi_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTzoffi_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTzoffi_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTZoffi_80222C34, rt::return_zero_port, rk::r3},
    {at::grTZoffi_80222C3C, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTZoffi_80222D50, rt::return_zero_port, rk::r3},
    {at::grTZoffi_80222D58, rt::empty_port, rk::none},
    {at::grTZoffi_80222D5C, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTZoffi_80222DB0, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTZoffi_80222DEC, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTZoffi_80222E40, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTZoffi_80222E68, rt::empty_port, rk::none},
    {at::grTZoffi_80222E6C, rt::return_zero_port, rk::r3},
    {at::grTZoffi_80222E74, rt::return_one_port, rk::r3},
};
// Checked at compile time, so the order of the rows is part of the table's contract.
static_assert(game::ascending(kPorts));

}  // namespace

// Installs the whole table on the given cpu in one call.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtzoffi
