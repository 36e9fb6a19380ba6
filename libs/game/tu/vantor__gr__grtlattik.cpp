// The target-test stage of fighter kind Lattik: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtlattik {
namespace {

namespace at {
// The twenty code addresses come first and the three data addresses last. Only the code addresses
// belong in kPorts; the callbacks, report and file name reach the ports through kStage.
constexpr u32 grTLattik_80224110 = 0x80224110;
constexpr u32 grTLattik_OnInit = 0x80224114;
constexpr u32 grTlattik_UnkStage0_OnLoad = 0x80224184;
constexpr u32 grTlattik_UnkStage0_OnStart = 0x80224188;
constexpr u32 grTLattik_802241AC = 0x802241AC;
constexpr u32 grTLattik_802241B4 = 0x802241B4;
// Bound to play_first_animation, the start step of the map object whose other three entries follow
// at 0x802242C8, 0x802242D0 and 0x802242D4. Those return zero or do nothing, so this object has no
// work of its own after its start.
constexpr u32 grTLattik_8022429C = 0x8022429C;
constexpr u32 grTLattik_802242C8 = 0x802242C8;
constexpr u32 grTLattik_802242D0 = 0x802242D0;
constexpr u32 grTLattik_802242D4 = 0x802242D4;
constexpr u32 stageGObj2_OnInit = 0x802242D8;
constexpr u32 grTLattik_80224328 = 0x80224328;
constexpr u32 stageGObj2_GObjProc = 0x80224330;
constexpr u32 grTLattik_80224364 = 0x80224364;
constexpr u32 stageGObj1_OnInit = 0x80224368;
constexpr u32 grTLattik_802243B8 = 0x802243B8;
constexpr u32 stageGObj1_GObjProc = 0x802243C0;
constexpr u32 grTLattik_802243E0 = 0x802243E0;
constexpr u32 grTLattik_802243E4 = 0x802243E4;
constexpr u32 grTLattik_802243EC = 0x802243EC;
// The data addresses are evenly laid out: the report lies 0x90 bytes past the callbacks, at
// 0x803E9788, and the file name 0x24 bytes past the report, at 0x803E97AC.
constexpr u32 grTLt_StageCallbacks = 0x803E96F8;
constexpr u32 lbl_803E9788 = 0x803E9788;  // the failed-creation report
constexpr u32 lbl_803E97AC = 0x803E97AC;  // the unit's file name
}  // namespace at

// Kept as a named constant because it is part of the report's content; editing this source gives
// no reason to change it.
constexpr u32 kReportLine = 195;

// Holds what sets this stage apart from others built on the same ports. The first member must
// match the address that kPorts gives to target_test_create_map_object<kStage>, here 0x802241B4,
// and the 0 says that the stage keeps no parameter block.
constexpr TargetTestStage kStage{
    at::grTLattik_802241B4, 0, {at::grTLt_StageCallbacks, at::lbl_803E9788, at::lbl_803E97AC, kReportLine, 4}};

namespace rk = rt::return_kind;

// Each row joins an address, the port that runs for it and where its result is left. The return
// kind must fit the port: return_zero_port, return_one_port and the map-object port go with r3,
// the steps without a result with none.
constexpr Port kPorts[] = {
    {at::grTLattik_80224110, rt::empty_port, rk::none},
    {at::grTLattik_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTlattik_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTlattik_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTLattik_802241AC, rt::return_zero_port, rk::r3},
    {at::grTLattik_802241B4, target_test_create_map_object<kStage>, rk::r3},
    {at::grTLattik_8022429C, play_first_animation, rk::none},
    {at::grTLattik_802242C8, rt::return_zero_port, rk::r3},
    {at::grTLattik_802242D0, rt::empty_port, rk::none},
    {at::grTLattik_802242D4, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTLattik_80224328, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTLattik_80224364, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTLattik_802243B8, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTLattik_802243E0, rt::empty_port, rk::none},
    {at::grTLattik_802243E4, rt::return_zero_port, rk::r3},
    {at::grTLattik_802243EC, rt::return_one_port, rk::r3},
};
// A new row has to go between its neighbours by address, not at the end, or this fails.
static_assert(game::ascending(kPorts));

}  // namespace

// The name is the same in other units; the enclosing unit namespace keeps the definitions apart
// when they are linked together.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtlattik
