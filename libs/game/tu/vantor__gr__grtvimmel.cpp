// The target-test stage of fighter kind Vimmel: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtvimmel {
namespace {

namespace at {
// Guest addresses of the unit's functions in ascending order, then three data addresses that are
// not ported but handed to kStage. The gaps show how small some functions are: 0x80223864 to
// 0x80223868 is four bytes, a single PowerPC instruction.
constexpr u32 grTVimmel_OnDemoInit = 0x80223864;
constexpr u32 grTVimmel_OnInit = 0x80223868;
constexpr u32 grTvimmel_OnLoad = 0x802238D8;
constexpr u32 grTvimmel_OnStart = 0x802238DC;
constexpr u32 grTVimmel_80223900 = 0x80223900;
constexpr u32 grTVimmel_80223908 = 0x80223908;
constexpr u32 stageGObj0_OnInit = 0x802239F0;
constexpr u32 grTVimmel_80223A1C = 0x80223A1C;
constexpr u32 grTVimmel_80223A24 = 0x80223A24;
constexpr u32 grTVimmel_80223A28 = 0x80223A28;
constexpr u32 stageGObj2_OnInit = 0x80223A2C;
constexpr u32 grTVimmel_80223A7C = 0x80223A7C;
constexpr u32 stageGObj2_GObjProc = 0x80223A84;
constexpr u32 grTVimmel_80223AB8 = 0x80223AB8;
constexpr u32 stageGObj1_OnInit = 0x80223ABC;
constexpr u32 grTVimmel_80223B0C = 0x80223B0C;
constexpr u32 stageGObj1_GObjProc = 0x80223B14;
constexpr u32 grTVimmel_80223B34 = 0x80223B34;
constexpr u32 grTVimmel_OnTouchLine = 0x80223B38;
constexpr u32 grTVimmel_OnCheckShadowRender = 0x80223B40;
constexpr u32 grTVm_StageCallbacks = 0x803E94B8;
constexpr u32 lbl_803E9548 = 0x803E9548;  // the failed-creation report
constexpr u32 lbl_803E956C = 0x803E956C;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 195;

// Used as a template argument of target_test_set_up and target_test_create_map_object, which binds
// the stage's constants at compile time. Its first value must stay the address under which kPorts
// lists the create function, here 0x80223908.
constexpr TargetTestStage kStage{
    at::grTVimmel_80223908, 0, {at::grTVm_StageCallbacks, at::lbl_803E9548, at::lbl_803E956C, kReportLine, 4}};

namespace rk = rt::return_kind;

// A row ties a guest address to the host function run for it and names the register that carries
// the result, r3 or none. Rows follow the addresses, so the stageGObj2 handlers come before those
// of stageGObj1. Both objects share one init function; stageGObj2 then runs wind before its map
// collision, while stageGObj1 updates the collision alone.
constexpr Port kPorts[] = {
    {at::grTVimmel_OnDemoInit, rt::empty_port, rk::none},
    {at::grTVimmel_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTvimmel_OnLoad, rt::empty_port, rk::none},
    {at::grTvimmel_OnStart, start_enemy_generator, rk::none},
    {at::grTVimmel_80223900, rt::return_zero_port, rk::r3},
    {at::grTVimmel_80223908, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTVimmel_80223A1C, rt::return_zero_port, rk::r3},
    {at::grTVimmel_80223A24, rt::empty_port, rk::none},
    {at::grTVimmel_80223A28, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTVimmel_80223A7C, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTVimmel_80223AB8, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTVimmel_80223B0C, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTVimmel_80223B34, rt::empty_port, rk::none},
    {at::grTVimmel_OnTouchLine, rt::return_zero_port, rk::r3},
    {at::grTVimmel_OnCheckShadowRender, rt::return_one_port, rk::r3},
};
// A row inserted out of address order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

// The table sits in an unnamed namespace, so this call is how the ports become reachable from
// outside the unit.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtvimmel
