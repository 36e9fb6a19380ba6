// The target-test stage of fighter kind Umvari: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtumvari {
namespace {

namespace at {
// Describes one target-test stage purely as data: where its routines and tables lie, and which
// shared port stands for each routine. The set-up and the map-object creator are templates filled
// in with the same stage description, so they work on the same callback table. The remaining
// entries are shared steps or ports that do nothing or answer a constant. The finished table
// reaches the program through register_tu.
constexpr u32 grTUmvari_OnDemoInit = 0x80223B48;
constexpr u32 grTUmvari_OnInit = 0x80223B4C;
constexpr u32 grTUmvari_OnLoad = 0x80223BBC;
constexpr u32 grTUmvari_OnStart = 0x80223BC0;
constexpr u32 grTUmvari_80223BE4 = 0x80223BE4;
constexpr u32 grTUmvari_80223BEC = 0x80223BEC;
constexpr u32 stageGObj0_OnInit = 0x80223CD4;
constexpr u32 grTUmvari_80223D00 = 0x80223D00;
constexpr u32 grTUmvari_80223D08 = 0x80223D08;
constexpr u32 grTUmvari_80223D0C = 0x80223D0C;
constexpr u32 stageGObj2_OnInit = 0x80223D10;
constexpr u32 grTUmvari_80223D60 = 0x80223D60;
constexpr u32 stageGObj2_GObjProc = 0x80223D68;
constexpr u32 grTUmvari_80223D9C = 0x80223D9C;
constexpr u32 stageGObj1_OnInit = 0x80223DA0;
constexpr u32 grTUmvari_80223DF0 = 0x80223DF0;
constexpr u32 stageGObj1_GObjProc = 0x80223DF8;
constexpr u32 grTUmvari_80223E18 = 0x80223E18;
constexpr u32 grTUmvari_OnTouchLine = 0x80223E1C;
constexpr u32 grTUmvari_OnCheckShadowRender = 0x80223E24;
// The last three are addresses of data, used by the stage description alone; the routine addresses
// above each need an entry in the port table.
constexpr u32 grTUv_StageCallbacks = 0x803E9578;
constexpr u32 lbl_803E9608 = 0x803E9608;  // the failed-creation report
constexpr u32 lbl_803E962C = 0x803E962C;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 195;

// The creator's own address comes first and must be the one that is paired with
// target_test_create_map_object below. The 0 means that no parameter block is kept.
constexpr TargetTestStage kStage{
    at::grTUmvari_80223BEC, 0, {at::grTUv_StageCallbacks, at::lbl_803E9608, at::lbl_803E962C, kReportLine, 4}};

namespace rk = rt::return_kind;

// The result kind has to match the port: the ones that answer 0 or 1 and the creator are marked
// r3, the rest none. Object 0 only starts its animation and has an empty routine where the other
// two update their collision.
constexpr Port kPorts[] = {
    {at::grTUmvari_OnDemoInit, rt::empty_port, rk::none},
    {at::grTUmvari_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTUmvari_OnLoad, rt::empty_port, rk::none},
    {at::grTUmvari_OnStart, start_enemy_generator, rk::none},
    {at::grTUmvari_80223BE4, rt::return_zero_port, rk::r3},
    {at::grTUmvari_80223BEC, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTUmvari_80223D00, rt::return_zero_port, rk::r3},
    {at::grTUmvari_80223D08, rt::empty_port, rk::none},
    {at::grTUmvari_80223D0C, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTUmvari_80223D60, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTUmvari_80223D9C, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTUmvari_80223DF0, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTUmvari_80223E18, rt::empty_port, rk::none},
    {at::grTUmvari_OnTouchLine, rt::return_zero_port, rk::r3},
    {at::grTUmvari_OnCheckShadowRender, rt::return_one_port, rk::r3},
};
// Checked while compiling, so a new entry has to go in at its address's place and not simply at
// the end.
static_assert(game::ascending(kPorts));

}  // namespace

// Stands outside the unnamed namespace so that other code can call it; the unit's own namespace
// keeps it apart from the functions of the same name in other units.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtumvari
