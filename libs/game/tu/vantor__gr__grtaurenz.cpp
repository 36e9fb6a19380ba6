// The target-test stage of fighter kind Aurenz: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtaurenz {
namespace {

namespace at {
// The first twenty constants are functions and each has a row in kPorts. The last three are data
// addresses, which go into kStage instead.
constexpr u32 grTAurenz_802243F4 = 0x802243F4;
constexpr u32 grTAurenz_OnInit = 0x802243F8;
constexpr u32 grTaurenz_UnkStage0_OnLoad = 0x80224468;
constexpr u32 grTaurenz_UnkStage0_OnStart = 0x8022446C;
constexpr u32 grTAurenz_80224490 = 0x80224490;
constexpr u32 grTAurenz_80224498 = 0x80224498;
constexpr u32 stageGObj0_OnInit = 0x80224580;
constexpr u32 grTAurenz_802245AC = 0x802245AC;
constexpr u32 grTAurenz_802245B4 = 0x802245B4;
constexpr u32 grTAurenz_802245B8 = 0x802245B8;
// The order follows the addresses, not the object numbers, so stageGObj2 comes before stageGObj1.
constexpr u32 stageGObj2_OnInit = 0x802245BC;
constexpr u32 grTAurenz_8022460C = 0x8022460C;
constexpr u32 stageGObj2_GObjProc = 0x80224614;
constexpr u32 grTAurenz_80224648 = 0x80224648;
constexpr u32 stageGObj1_OnInit = 0x8022464C;
constexpr u32 grTAurenz_8022469C = 0x8022469C;
constexpr u32 stageGObj1_GObjProc = 0x802246A4;
constexpr u32 grTAurenz_802246C4 = 0x802246C4;
constexpr u32 grTAurenz_802246C8 = 0x802246C8;
constexpr u32 grTAurenz_802246D0 = 0x802246D0;
constexpr u32 grTAz_StageCallbacks = 0x803E97C0;
constexpr u32 lbl_803E9850 = 0x803E9850;  // the failed-creation report
constexpr u32 lbl_803E9874 = 0x803E9874;  // the unit's file name
}  // namespace at

// Goes into kStage next to the report and the file name.
constexpr u32 kReportLine = 195;

// The shared set-up and creation code takes this as a template argument, so it must remain a
// compile-time constant. The creation address given first must be the one that kPorts binds to
// target_test_create_map_object<kStage>, so change both together. The closing 4 is the process
// priority.
constexpr TargetTestStage kStage{
    at::grTAurenz_80224498, 0, {at::grTAz_StageCallbacks, at::lbl_803E9850, at::lbl_803E9874, kReportLine, 4}};

namespace rk = rt::return_kind;

// stageGObj1 and stageGObj2 share one on-init and differ in their step: stageGObj2 runs wind
// before its map collision, while stageGObj1 only updates collision.
constexpr Port kPorts[] = {
    {at::grTAurenz_802243F4, rt::empty_port, rk::none},
    {at::grTAurenz_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTaurenz_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTaurenz_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTAurenz_80224490, rt::return_zero_port, rk::r3},
    {at::grTAurenz_80224498, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTAurenz_802245AC, rt::return_zero_port, rk::r3},
    {at::grTAurenz_802245B4, rt::empty_port, rk::none},
    {at::grTAurenz_802245B8, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTAurenz_8022460C, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTAurenz_80224648, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTAurenz_8022469C, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTAurenz_802246C4, rt::empty_port, rk::none},
    {at::grTAurenz_802246C8, rt::return_zero_port, rk::r3},
    {at::grTAurenz_802246D0, rt::return_one_port, rk::r3},
};
// Checked at compile time, so a new row has to go in at its address's place.
static_assert(game::ascending(kPorts));

}  // namespace

// The only function visible outside this file; the unit's own namespace keeps it apart from the
// other units' functions of the same name.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtaurenz
