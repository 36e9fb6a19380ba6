// The target-test stage of fighter kind Gubran: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtgubran {
namespace {

namespace at {
// Binds the guest addresses of one target-test stage unit to host handlers. The address constants
// name the guest functions and data, kStage bundles what the shared target-test templates need,
// and kPorts pairs each function address with a handler and a return kind. Control enters through
// register_tu, which passes the whole table to register_ports. The handlers come from shared
// headers, so a change in behaviour belongs there, while this code holds only the wiring.
constexpr u32 grTGubran_80220228 = 0x80220228;
constexpr u32 grTGubran_OnInit = 0x8022022C;
constexpr u32 grTgubran_UnkStage0_OnLoad = 0x8022029C;
constexpr u32 grTgubran_UnkStage0_OnStart = 0x802202A0;
constexpr u32 grTGubran_802202C4 = 0x802202C4;
constexpr u32 grTGubran_802202CC = 0x802202CC;
constexpr u32 stageGObj0_OnInit = 0x802203B4;
constexpr u32 grTGubran_802203E0 = 0x802203E0;
constexpr u32 grTGubran_802203E8 = 0x802203E8;
constexpr u32 grTGubran_802203EC = 0x802203EC;
constexpr u32 stageGObj2_OnInit = 0x802203F0;
constexpr u32 grTGubran_80220440 = 0x80220440;
constexpr u32 stageGObj2_GObjProc = 0x80220448;
constexpr u32 grTGubran_8022047C = 0x8022047C;
constexpr u32 stageGObj1_OnInit = 0x80220480;
constexpr u32 grTGubran_802204D0 = 0x802204D0;
constexpr u32 stageGObj1_GObjProc = 0x802204D8;
constexpr u32 grTGubran_802204F8 = 0x802204F8;
constexpr u32 grTGubran_802204FC = 0x802204FC;
constexpr u32 grTGubran_80220504 = 0x80220504;
constexpr u32 grTGu_StageCallbacks = 0x803E8790;
constexpr u32 lbl_803E8820 = 0x803E8820;  // the failed-creation report
constexpr u32 lbl_803E8844 = 0x803E8844;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 195;

// Serves as a template argument for the set-up and the creating port, so it must remain a constant
// expression. Its first member is the address at which the creating port is registered below; the
// two have to change together.
constexpr TargetTestStage kStage{
    at::grTGubran_802202CC, 0, {at::grTGu_StageCallbacks, at::lbl_803E8820, at::lbl_803E8844, kReportLine, 4}};

namespace rk = rt::return_kind;

// Rows follow the guest addresses, not the object numbers: the stageGObj2 rows precede the
// stageGObj1 rows because 0x802203F0 is below 0x80220480. rk::r3 marks a port that returns a value
// in r3, rk::none one that returns nothing.
constexpr Port kPorts[] = {
    {at::grTGubran_80220228, rt::empty_port, rk::none},
    {at::grTGubran_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTgubran_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTgubran_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTGubran_802202C4, rt::return_zero_port, rk::r3},
    {at::grTGubran_802202CC, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTGubran_802203E0, rt::return_zero_port, rk::r3},
    {at::grTGubran_802203E8, rt::empty_port, rk::none},
    {at::grTGubran_802203EC, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTGubran_80220440, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTGubran_8022047C, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTGubran_802204D0, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTGubran_802204F8, rt::empty_port, rk::none},
    {at::grTGubran_802204FC, rt::return_zero_port, rk::r3},
    {at::grTGubran_80220504, rt::return_one_port, rk::r3},
};
// A row put in the wrong place stops the build here instead of reaching register_ports.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtgubran
