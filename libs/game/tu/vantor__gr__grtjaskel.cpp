// The target-test stage of fighter kind Jaskel: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtjaskel {
namespace {

namespace at {
// The first twenty addresses in this group each get a row in kPorts. The last three are data
// addresses that go into kStage instead. The spacing fits the ports: the empty one here takes 4
// bytes, up to 0x80221C14, and the return-zero one at 0x80221CAC takes 8, up to 0x80221CB4.
constexpr u32 grTJaskel_80221C10 = 0x80221C10;
constexpr u32 grTJaskel_OnInit = 0x80221C14;
constexpr u32 grTjaskel_UnkStage0_OnLoad = 0x80221C84;
constexpr u32 grTjaskel_UnkStage0_OnStart = 0x80221C88;
constexpr u32 grTJaskel_80221CAC = 0x80221CAC;
constexpr u32 grTJaskel_80221CB4 = 0x80221CB4;
constexpr u32 stageGObj0_OnInit = 0x80221D9C;
constexpr u32 grTJaskel_80221DC8 = 0x80221DC8;
constexpr u32 grTJaskel_80221DD0 = 0x80221DD0;
constexpr u32 grTJaskel_80221DD4 = 0x80221DD4;
// The constants follow address order, so object 2 comes before object 1. Sorting them by name and
// copying that order into kPorts would break the ascending check.
constexpr u32 stageGObj2_OnInit = 0x80221DD8;
constexpr u32 grTJaskel_80221E28 = 0x80221E28;
constexpr u32 stageGObj2_GObjProc = 0x80221E30;
constexpr u32 grTJaskel_80221E64 = 0x80221E64;
constexpr u32 stageGObj1_OnInit = 0x80221E68;
constexpr u32 grTJaskel_80221EB8 = 0x80221EB8;
constexpr u32 stageGObj1_GObjProc = 0x80221EC0;
constexpr u32 grTJaskel_80221EE0 = 0x80221EE0;
constexpr u32 grTJaskel_80221EE4 = 0x80221EE4;
constexpr u32 grTJaskel_80221EEC = 0x80221EEC;
constexpr u32 grTJk_803E8DF0 = 0x803E8DF0;
constexpr u32 lbl_803E8E80 = 0x803E8E80;  // the failed-creation report
constexpr u32 lbl_803E8EA4 = 0x803E8EA4;  // the unit's file name
}  // namespace at

// Passed along with the report and file name for a failed creation. It is a fixed value of the
// report and does not follow the lines of this source.
constexpr u32 kReportLine = 195;

// The leading address is the one kPorts pairs with target_test_create_map_object<kStage>, so both
// places must keep using the same constant. The 0 stands where other stages name a parameter
// block; this stage has none.
constexpr TargetTestStage kStage{
    at::grTJaskel_80221CB4, 0, {at::grTJk_803E8DF0, at::lbl_803E8E80, at::lbl_803E8EA4, kReportLine, 4}};

namespace rk = rt::return_kind;

// Rows that leave a result are marked r3, the others none. An update that gives back 0 or 1
// therefore needs r3, while an empty port needs none.
constexpr Port kPorts[] = {
    {at::grTJaskel_80221C10, rt::empty_port, rk::none},
    {at::grTJaskel_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTjaskel_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTjaskel_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTJaskel_80221CAC, rt::return_zero_port, rk::r3},
    {at::grTJaskel_80221CB4, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTJaskel_80221DC8, rt::return_zero_port, rk::r3},
    {at::grTJaskel_80221DD0, rt::empty_port, rk::none},
    {at::grTJaskel_80221DD4, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTJaskel_80221E28, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTJaskel_80221E64, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTJaskel_80221EB8, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTJaskel_80221EE0, rt::empty_port, rk::none},
    {at::grTJaskel_80221EE4, rt::return_zero_port, rk::r3},
    {at::grTJaskel_80221EEC, rt::return_one_port, rk::r3},
};
// Stops the build if a row is inserted out of order.
static_assert(game::ascending(kPorts));

}  // namespace

// Stays outside the unnamed namespace so that other units can call it; the table it hands over is
// private to this unit.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtjaskel
