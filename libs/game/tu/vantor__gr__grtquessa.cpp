// The target-test stage of fighter kind Quessa: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtquessa {
namespace {

namespace at {
// The prefix is spelled both grTQuessa and grTquessa in this list. C++ treats these as different
// names, so the case must be copied exactly.
constexpr u32 grTQuessa_802228B4 = 0x802228B4;
constexpr u32 grTQuessa_OnInit = 0x802228B8;
constexpr u32 grTquessa_UnkStage0_OnLoad = 0x80222928;
constexpr u32 grTquessa_UnkStage0_OnStart = 0x8022292C;
constexpr u32 grTQuessa_80222950 = 0x80222950;
constexpr u32 grTQuessa_80222958 = 0x80222958;
// Gets play_first_animation, which the Quenti and Quiralle units register under the name
// stageGObj0_OnInit; it holds the same position in all three tables.
constexpr u32 grTQuessa_80222A40 = 0x80222A40;
constexpr u32 grTQuessa_80222A6C = 0x80222A6C;
constexpr u32 grTQuessa_80222A74 = 0x80222A74;
constexpr u32 grTQuessa_80222A78 = 0x80222A78;
constexpr u32 stageGObj2_OnInit = 0x80222A7C;
constexpr u32 grTQuessa_80222ACC = 0x80222ACC;
// Spans 0x34 bytes up to the next address, against 0x20 for stageGObj1_GObjProc. The two take
// different ports, wind_then_map_collision here and update_map_collision there, so their rows are
// not interchangeable.
constexpr u32 stageGObj2_GObjProc = 0x80222AD4;
constexpr u32 grTQuessa_80222B08 = 0x80222B08;
constexpr u32 stageGObj1_OnInit = 0x80222B0C;
constexpr u32 grTQuessa_80222B5C = 0x80222B5C;
constexpr u32 stageGObj1_GObjProc = 0x80222B64;
constexpr u32 grTQuessa_80222B84 = 0x80222B84;
constexpr u32 grTQuessa_80222B88 = 0x80222B88;
constexpr u32 grTQuessa_80222B90 = 0x80222B90;
// The three data addresses keep the spacing of the Quenti unit: 0x90 bytes from the callbacks to
// the report text, then 0x24 to the file name.
constexpr u32 grTQs_StageCallbacks = 0x803E90F0;
constexpr u32 lbl_803E9180 = 0x803E9180;  // the failed-creation report
constexpr u32 lbl_803E91A4 = 0x803E91A4;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 195;

// The 0 stands where the Quenti unit gives its parameter block's address. To match, this unit has
// no touch-line table, and its port at 0x80222B88 returns zero without looking up a word.
constexpr TargetTestStage kStage{
    at::grTQuessa_80222958, 0, {at::grTQs_StageCallbacks, at::lbl_803E9180, at::lbl_803E91A4, kReportLine, 4}};

namespace rk = rt::return_kind;

// Several addresses share one host function, such as rt::empty_port, but each still needs its own
// row because the guest address is what tells them apart.
constexpr Port kPorts[] = {
    {at::grTQuessa_802228B4, rt::empty_port, rk::none},
    {at::grTQuessa_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTquessa_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTquessa_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTQuessa_80222950, rt::return_zero_port, rk::r3},
    {at::grTQuessa_80222958, target_test_create_map_object<kStage>, rk::r3},
    {at::grTQuessa_80222A40, play_first_animation, rk::none},
    {at::grTQuessa_80222A6C, rt::return_zero_port, rk::r3},
    {at::grTQuessa_80222A74, rt::empty_port, rk::none},
    {at::grTQuessa_80222A78, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTQuessa_80222ACC, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTQuessa_80222B08, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTQuessa_80222B5C, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTQuessa_80222B84, rt::empty_port, rk::none},
    {at::grTQuessa_80222B88, rt::return_zero_port, rk::r3},
    {at::grTQuessa_80222B90, rt::return_one_port, rk::r3},
};
// Order matters even between equal ports: the rows for 0x80222A74 and 0x80222A78 both hold
// rt::empty_port, yet swapping them breaks the ascending order.
static_assert(game::ascending(kPorts));

}  // namespace

// The same function name is used in the other units; the enclosing u_vantor_gr_grtquessa namespace
// keeps the definitions from clashing at link time.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtquessa
