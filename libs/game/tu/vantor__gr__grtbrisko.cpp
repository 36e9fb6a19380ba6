// The target-test stage of fighter kind Brisko: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtbrisko {
namespace {

namespace at {
// Function addresses come first, in ascending order, and match the rows of kPorts one for one. A
// function added here needs a row there as well.
constexpr u32 grTBrisko_802225D0 = 0x802225D0;
constexpr u32 grTBrisko_OnInit = 0x802225D4;
constexpr u32 grTbrisko_UnkStage0_OnLoad = 0x80222644;
constexpr u32 grTbrisko_UnkStage0_OnStart = 0x80222648;
constexpr u32 grTBrisko_8022266C = 0x8022266C;
constexpr u32 grTBrisko_80222674 = 0x80222674;
constexpr u32 stageGObj0_OnInit = 0x8022275C;
constexpr u32 grTBrisko_80222788 = 0x80222788;
constexpr u32 grTBrisko_80222790 = 0x80222790;
constexpr u32 grTBrisko_80222794 = 0x80222794;
constexpr u32 stageGObj2_OnInit = 0x80222798;
constexpr u32 grTBrisko_802227E8 = 0x802227E8;
constexpr u32 stageGObj2_GObjProc = 0x802227F0;
constexpr u32 grTBrisko_80222824 = 0x80222824;
constexpr u32 stageGObj1_OnInit = 0x80222828;
constexpr u32 grTBrisko_80222878 = 0x80222878;
constexpr u32 stageGObj1_GObjProc = 0x80222880;
constexpr u32 grTBrisko_802228A0 = 0x802228A0;
constexpr u32 grTBrisko_802228A4 = 0x802228A4;
constexpr u32 grTBrisko_802228AC = 0x802228AC;
// From here on the addresses are data: they are handed to kStage and never registered as ports.
constexpr u32 grTBk_StageCallbacks = 0x803E9030;
constexpr u32 lbl_803E90C0 = 0x803E90C0;  // the failed-creation report
constexpr u32 lbl_803E90E4 = 0x803E90E4;  // the unit's file name
}  // namespace at

// Belongs with the failed-creation report and the file name, and reaches the shared code only
// through kStage.
constexpr u32 kReportLine = 195;

// Holds all that sets this stage apart for the shared target-test code, which is instantiated on
// it. The first field repeats the address under which kPorts registers the creation function; if
// the two differed, that field would name another function.
constexpr TargetTestStage kStage{
    at::grTBrisko_80222674, 0, {at::grTBk_StageCallbacks, at::lbl_803E90C0, at::lbl_803E90E4, kReportLine, 4}};

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::grTBrisko_802225D0, rt::empty_port, rk::none},
    {at::grTBrisko_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTbrisko_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grTbrisko_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grTBrisko_8022266C, rt::return_zero_port, rk::r3},
    {at::grTBrisko_80222674, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTBrisko_80222788, rt::return_zero_port, rk::r3},
    {at::grTBrisko_80222790, rt::empty_port, rk::none},
    {at::grTBrisko_80222794, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTBrisko_802227E8, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTBrisko_80222824, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTBrisko_80222878, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTBrisko_802228A0, rt::empty_port, rk::none},
    {at::grTBrisko_802228A4, rt::return_zero_port, rk::r3},
    {at::grTBrisko_802228AC, rt::return_one_port, rk::r3},
};
// Guards the address order of the rows, which is easily broken when one is copied from another
// stage.
static_assert(game::ascending(kPorts));

}  // namespace

// Makes the rows above known to the given Cpu; the table itself is private to this file.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtbrisko
