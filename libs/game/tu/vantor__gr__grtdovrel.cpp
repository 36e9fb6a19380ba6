// The target-test stage of fighter kind Dovrel: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtdovrel {
namespace {

namespace at {
// Binds the guest addresses of this stage to host functions that target-test stages share, so no
// step of the stage is written out here. The addresses feed two tables. kStage describes the stage
// to the set-up and map object creation templates, and kPorts pairs each function address with its
// host function and the way its result comes back. register_tu then hands kPorts to the Cpu, which
// is the step that puts the bindings in place.
constexpr u32 grTDovrel_8021FF44 = 0x8021FF44;
constexpr u32 grTDovrel_OnInit = 0x8021FF48;
constexpr u32 grTdovrel_UnkStage0_OnLoad = 0x8021FFB8;
constexpr u32 grTdovrel_UnkStage0_OnStart = 0x8021FFBC;
constexpr u32 grTDovrel_8021FFE0 = 0x8021FFE0;
constexpr u32 grTDovrel_8021FFE8 = 0x8021FFE8;
constexpr u32 grTDovrel_802200D0 = 0x802200D0;
constexpr u32 grTDovrel_802200FC = 0x802200FC;
constexpr u32 grTDovrel_80220104 = 0x80220104;
constexpr u32 grTDovrel_80220108 = 0x80220108;
constexpr u32 stageGObj2_OnInit = 0x8022010C;
constexpr u32 grTDovrel_8022015C = 0x8022015C;
constexpr u32 stageGObj2_GObjProc = 0x80220164;
constexpr u32 grTDovrel_80220198 = 0x80220198;
constexpr u32 stageGObj1_OnInit = 0x8022019C;
constexpr u32 grTDovrel_802201EC = 0x802201EC;
constexpr u32 stageGObj1_GObjProc = 0x802201F4;
constexpr u32 grTDovrel_80220214 = 0x80220214;
constexpr u32 grTDovrel_80220218 = 0x80220218;
constexpr u32 grTDovrel_80220220 = 0x80220220;
constexpr u32 grTDovrel_StageCallbacks = 0x803E86D0;
constexpr u32 lbl_803E8760 = 0x803E8760;  // the failed-creation report
constexpr u32 lbl_803E8784 = 0x803E8784;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 195;

// The 0 stands where a target-test stage with a parameter block gives that block's address; this
// stage has none. The two templates below take kStage as an argument, so it has to stay a
// compile-time constant.
constexpr TargetTestStage kStage{
    at::grTDovrel_8021FFE8, 0, {at::grTDovrel_StageCallbacks, at::lbl_803E8760, at::lbl_803E8784, kReportLine, 4}};

namespace rk = rt::return_kind;

// A row marked rk::r3 leaves its result in r3 for the guest caller and an rk::none row has no
// result, so the kind must be changed together with the function.
constexpr Port kPorts[] = {
    {at::grTDovrel_8021FF44, rt::empty_port, rk::none},
    {at::grTDovrel_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTdovrel_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTdovrel_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTDovrel_8021FFE0, rt::return_zero_port, rk::r3},
    {at::grTDovrel_8021FFE8, target_test_create_map_object<kStage>, rk::r3},
    {at::grTDovrel_802200D0, play_first_animation, rk::none},
    {at::grTDovrel_802200FC, rt::return_zero_port, rk::r3},
    {at::grTDovrel_80220104, rt::empty_port, rk::none},
    {at::grTDovrel_80220108, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTDovrel_8022015C, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTDovrel_80220198, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTDovrel_802201EC, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTDovrel_80220214, rt::empty_port, rk::none},
    {at::grTDovrel_80220218, rt::return_zero_port, rk::r3},
    {at::grTDovrel_80220220, rt::return_one_port, rk::r3},
};
// Rows go by address, not by object number: object 2's on-init at 0x8022010C precedes object 1's
// at 0x8022019C. A row out of order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtdovrel
