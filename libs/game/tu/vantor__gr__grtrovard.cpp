// The target-test stage of fighter kind Rovard: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtrovard {
namespace {

namespace at {
// Ties the routine addresses of one target-test stage to shared ports, adding no routine of its
// own except the registration. The stage's addresses are gathered in one description, which the
// set-up and the map-object creator both take as a template argument. A table then pairs each
// routine address with its port and the kind of result it returns, and register_tu hands that
// table over.
constexpr u32 grTRovard_OnDemoInit = 0x8021FC60;
constexpr u32 grTRovard_OnInit = 0x8021FC64;
constexpr u32 grTRovard_OnLoad = 0x8021FCD4;
constexpr u32 grTRovard_OnStart = 0x8021FCD8;
constexpr u32 grTRovard_8021FCFC = 0x8021FCFC;
constexpr u32 grTRovard_8021FD04 = 0x8021FD04;
constexpr u32 stageGObj0_OnInit = 0x8021FDEC;
constexpr u32 grTRovard_8021FE18 = 0x8021FE18;
constexpr u32 grTRovard_8021FE20 = 0x8021FE20;
constexpr u32 grTRovard_8021FE24 = 0x8021FE24;
constexpr u32 stageGObj2_OnInit = 0x8021FE28;
constexpr u32 grTRovard_8021FE78 = 0x8021FE78;
constexpr u32 stageGObj2_GObjProc = 0x8021FE80;
constexpr u32 grTRovard_8021FEB4 = 0x8021FEB4;
constexpr u32 stageGObj1_OnInit = 0x8021FEB8;
constexpr u32 grTRovard_8021FF08 = 0x8021FF08;
constexpr u32 stageGObj1_GObjProc = 0x8021FF10;
constexpr u32 grTRovard_8021FF30 = 0x8021FF30;
constexpr u32 grTRovard_OnTouchLine = 0x8021FF34;
constexpr u32 grTRovard_OnCheckShadowRender = 0x8021FF3C;
// From here on the addresses are data: they go into the stage description and have no entry in the
// port table.
constexpr u32 grTRv_StageCallbacks = 0x803E8608;
constexpr u32 lbl_803E8698 = 0x803E8698;  // the failed-creation report
constexpr u32 lbl_803E86BC = 0x803E86BC;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 215;

// The 0 stands where a stage with a parameter block gives the address that keeps it; this stage
// has none, and its touch-line port simply answers 0.
constexpr TargetTestStage kStage{
    at::grTRovard_8021FD04, 0, {at::grTRv_StageCallbacks, at::lbl_803E8698, at::lbl_803E86BC, kReportLine, 4}};

namespace rk = rt::return_kind;

// Entries marked r3 leave an answer for the caller, the others nothing. Object 2 comes before
// object 1 because the order follows the addresses. Both refresh their collision, but object 2
// handles wind first.
constexpr Port kPorts[] = {
    {at::grTRovard_OnDemoInit, rt::empty_port, rk::none},
    {at::grTRovard_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTRovard_OnLoad, rt::empty_port, rk::none},
    {at::grTRovard_OnStart, start_enemy_generator, rk::none},
    {at::grTRovard_8021FCFC, rt::return_zero_port, rk::r3},
    {at::grTRovard_8021FD04, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTRovard_8021FE18, rt::return_zero_port, rk::r3},
    {at::grTRovard_8021FE20, rt::empty_port, rk::none},
    {at::grTRovard_8021FE24, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTRovard_8021FE78, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTRovard_8021FEB4, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTRovard_8021FF08, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTRovard_8021FF30, rt::empty_port, rk::none},
    {at::grTRovard_OnTouchLine, rt::return_zero_port, rk::r3},
    {at::grTRovard_OnCheckShadowRender, rt::return_one_port, rk::r3},
};
// Stops the build if an entry is out of address order, for example if object 1's 0x8021FEB8 were
// put before object 2's 0x8021FE28.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtrovard
