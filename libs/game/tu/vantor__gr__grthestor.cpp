// The target-test stage of fighter kind Hestor: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grthestor {
namespace {

namespace at {
// Gives the hestor stage its port table, with the same handlers in the same order as the gubran
// stage. The twenty function addresses each lie 0x1704 above gubran's and the three data addresses
// 0x5A0 above, for example 0x80221930 against 0x8022022C for the two OnInit ports. The
// stage-specific data reaches the shared templates through kStage, and register_tu hands the
// finished table over. The two units share no state of their own.
constexpr u32 grTHestor_8022192C = 0x8022192C;
constexpr u32 grTHestor_OnInit = 0x80221930;
constexpr u32 grThestor_UnkStage0_OnLoad = 0x802219A0;
constexpr u32 grThestor_UnkStage0_OnStart = 0x802219A4;
constexpr u32 grTHestor_802219C8 = 0x802219C8;
constexpr u32 grTHestor_802219D0 = 0x802219D0;
constexpr u32 stageGObj0_OnInit = 0x80221AB8;
constexpr u32 grTHestor_80221AE4 = 0x80221AE4;
constexpr u32 grTHestor_80221AEC = 0x80221AEC;
constexpr u32 grTHestor_80221AF0 = 0x80221AF0;
constexpr u32 stageGObj2_OnInit = 0x80221AF4;
constexpr u32 grTHestor_80221B44 = 0x80221B44;
constexpr u32 stageGObj2_GObjProc = 0x80221B4C;
constexpr u32 grTHestor_80221B80 = 0x80221B80;
constexpr u32 stageGObj1_OnInit = 0x80221B84;
constexpr u32 grTHestor_80221BD4 = 0x80221BD4;
constexpr u32 stageGObj1_GObjProc = 0x80221BDC;
constexpr u32 grTHestor_80221BFC = 0x80221BFC;
constexpr u32 grTHestor_80221C00 = 0x80221C00;
constexpr u32 grTHestor_80221C08 = 0x80221C08;
constexpr u32 grTHt_StageCallbacks = 0x803E8D30;
constexpr u32 lbl_803E8DC0 = 0x803E8DC0;  // the failed-creation report
constexpr u32 lbl_803E8DE4 = 0x803E8DE4;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 195;

// The templates are instantiated on this value, so hestor gets its own set-up and creating
// functions, separate from those of any stage with other addresses. The line number, the report
// and the file name travel together in the inner group.
constexpr TargetTestStage kStage{
    at::grTHestor_802219D0, 0, {at::grTHt_StageCallbacks, at::lbl_803E8DC0, at::lbl_803E8DE4, kReportLine, 4}};

namespace rk = rt::return_kind;

// Each handler must agree with the return kind beside it: return_zero_port and return_one_port
// deliver a value in r3, empty_port does not. Objects 1 and 2 share one on-init but differ per
// frame, as only object 2 runs the wind step before its collision.
constexpr Port kPorts[] = {
    {at::grTHestor_8022192C, rt::empty_port, rk::none},
    {at::grTHestor_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grThestor_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grThestor_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTHestor_802219C8, rt::return_zero_port, rk::r3},
    {at::grTHestor_802219D0, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTHestor_80221AE4, rt::return_zero_port, rk::r3},
    {at::grTHestor_80221AEC, rt::empty_port, rk::none},
    {at::grTHestor_80221AF0, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTHestor_80221B44, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTHestor_80221B80, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTHestor_80221BD4, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTHestor_80221BFC, rt::empty_port, rk::none},
    {at::grTHestor_80221C00, rt::return_zero_port, rk::r3},
    {at::grTHestor_80221C08, rt::return_one_port, rk::r3},
};
// Checked at compile time, so a mistyped address that breaks the order is caught as well.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grthestor
