// The target-test stage of fighter kind Kerrath: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtkerrath {
namespace {

namespace at {
// These constants are the unit's fixed entry points, and kPorts ties a port to each of the first
// twenty. Moving one means checking its neighbours too, because the table has to stay ascending.
constexpr u32 grTKerrath_OnDemoInit = 0x80223580;
constexpr u32 grTKerrath_OnInit = 0x80223584;
constexpr u32 grTKerrath_OnLoad = 0x802235F4;
constexpr u32 grTKerrath_OnStart = 0x802235F8;
constexpr u32 grTKerrath_8022361C = 0x8022361C;
constexpr u32 grTKerrath_80223624 = 0x80223624;
constexpr u32 stageGObj0_OnInit = 0x8022370C;
constexpr u32 grTKerrath_80223738 = 0x80223738;
constexpr u32 grTKerrath_80223740 = 0x80223740;
constexpr u32 grTKerrath_80223744 = 0x80223744;
constexpr u32 stageGObj2_OnInit = 0x80223748;
constexpr u32 grTKerrath_80223798 = 0x80223798;
// The two object procedures differ: this one maps to wind_then_map_collision and spans 0x34 bytes,
// up to 0x802237D4, while object 1's maps to update_map_collision and spans 0x20, from 0x80223830
// to 0x80223850. Swapping them would give the wind step to the wrong object.
constexpr u32 stageGObj2_GObjProc = 0x802237A0;
constexpr u32 grTKerrath_802237D4 = 0x802237D4;
constexpr u32 stageGObj1_OnInit = 0x802237D8;
constexpr u32 grTKerrath_80223828 = 0x80223828;
constexpr u32 stageGObj1_GObjProc = 0x80223830;
constexpr u32 grTKerrath_80223850 = 0x80223850;
// Bound to a port that returns zero, so the touch-line query gets the same answer for every line
// here, and no parameter block is needed.
constexpr u32 grTKerrath_OnTouchLine = 0x80223854;
constexpr u32 grTKerrath_OnCheckShadowRender = 0x8022385C;
constexpr u32 grTKh_StageCallbacks = 0x803E93F8;
constexpr u32 lbl_803E9488 = 0x803E9488;  // the failed-creation report
constexpr u32 lbl_803E94AC = 0x803E94AC;  // the unit's file name
}  // namespace at

// Travels in kStage beside the report text and the file name, so the three describe one failure
// together and should change together.
constexpr u32 kReportLine = 195;

// Given as a template argument to both the set-up port and the map-object port, so the two work
// from one description fixed at compile time. The 0 in second place means that no parameter block
// is named.
constexpr TargetTestStage kStage{
    at::grTKerrath_80223624, 0, {at::grTKh_StageCallbacks, at::lbl_803E9488, at::lbl_803E94AC, kReportLine, 4}};

namespace rk = rt::return_kind;

// Both on-init rows for objects 1 and 2 share one port, since the two differ in their procedures
// and not in how they start. Each address still needs its own row.
constexpr Port kPorts[] = {
    {at::grTKerrath_OnDemoInit, rt::empty_port, rk::none},
    {at::grTKerrath_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTKerrath_OnLoad, rt::empty_port, rk::none},
    {at::grTKerrath_OnStart, start_enemy_generator, rk::none},
    {at::grTKerrath_8022361C, rt::return_zero_port, rk::r3},
    {at::grTKerrath_80223624, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTKerrath_80223738, rt::return_zero_port, rk::r3},
    {at::grTKerrath_80223740, rt::empty_port, rk::none},
    {at::grTKerrath_80223744, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTKerrath_80223798, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTKerrath_802237D4, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTKerrath_80223828, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTKerrath_80223850, rt::empty_port, rk::none},
    {at::grTKerrath_OnTouchLine, rt::return_zero_port, rk::r3},
    {at::grTKerrath_OnCheckShadowRender, rt::return_one_port, rk::r3},
};
// The check runs at compile time, so a misplaced address fails the build instead of surfacing
// during registration.
static_assert(game::ascending(kPorts));

}  // namespace

// Registers the whole table on the given cpu in one call.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtkerrath
