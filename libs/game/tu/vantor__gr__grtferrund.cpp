// The target-test stage of fighter kind Ferrund: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtferrund {
namespace {

namespace at {
constexpr u32 grtFerrund_8022050C = 0x8022050C;
constexpr u32 grtFerrund_OnInit = 0x80220510;
constexpr u32 grTferrund_UnkStage0_OnLoad = 0x80220580;
constexpr u32 grTferrund_UnkStage0_OnStart = 0x80220584;
constexpr u32 grtFerrund_802205A8 = 0x802205A8;
constexpr u32 grtFerrund_802205B0 = 0x802205B0;
constexpr u32 stageGObj0_OnInit = 0x80220698;
constexpr u32 grtFerrund_802206C4 = 0x802206C4;
constexpr u32 grtFerrund_802206CC = 0x802206CC;
constexpr u32 grtFerrund_802206D0 = 0x802206D0;
constexpr u32 stageGObj2_OnInit = 0x802206D4;
constexpr u32 grtFerrund_80220724 = 0x80220724;
constexpr u32 stageGObj2_GObjProc = 0x8022072C;
constexpr u32 grtFerrund_80220760 = 0x80220760;
constexpr u32 stageGObj1_OnInit = 0x80220764;
constexpr u32 grtFerrund_802207B4 = 0x802207B4;
constexpr u32 stageGObj1_GObjProc = 0x802207BC;
constexpr u32 grtFerrund_802207DC = 0x802207DC;
constexpr u32 grtFerrund_802207E0 = 0x802207E0;
constexpr u32 grtFerrund_802207E8 = 0x802207E8;
constexpr u32 grTFd_StageCallbacks = 0x803E8850;
constexpr u32 lbl_803E88E0 = 0x803E88E0;  // the failed-creation report
constexpr u32 lbl_803E8904 = 0x803E8904;  // the unit's file name
}  // namespace at

// Goes into the creation report with the file name, and differs between units, so it cannot be
// copied from another stage.
constexpr u32 kReportLine = 204;

// With 0 for the parameter block, this stage keeps no block of its own. Set-up and creation are
// given the same object, so a change here reaches both.
constexpr TargetTestStage kStage{
    at::grtFerrund_802205B0, 0, {at::grTFd_StageCallbacks, at::lbl_803E88E0, at::lbl_803E8904, kReportLine, 4}};

namespace rk = rt::return_kind;

// Objects 2 and 1 share their on-init function but keep separate rows, as each has its own guest
// address. Their frame steps differ: object 2 adds wind ahead of the collision update.
constexpr Port kPorts[] = {
    {at::grtFerrund_8022050C, rt::empty_port, rk::none},
    {at::grtFerrund_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTferrund_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTferrund_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grtFerrund_802205A8, rt::return_zero_port, rk::r3},
    {at::grtFerrund_802205B0, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grtFerrund_802206C4, rt::return_zero_port, rk::r3},
    {at::grtFerrund_802206CC, rt::empty_port, rk::none},
    {at::grtFerrund_802206D0, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grtFerrund_80220724, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grtFerrund_80220760, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grtFerrund_802207B4, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grtFerrund_802207DC, rt::empty_port, rk::none},
    {at::grtFerrund_802207E0, rt::return_zero_port, rk::r3},
    {at::grtFerrund_802207E8, rt::return_one_port, rk::r3},
};
// Holds the rows to address order, so 0x802207E0, which returns zero, stays ahead of 0x802207E8,
// which returns one.
static_assert(game::ascending(kPorts));

}  // namespace

// Sits outside the unnamed namespace so that code elsewhere can call it.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtferrund
