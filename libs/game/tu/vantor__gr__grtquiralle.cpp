// The target-test stage of fighter kind Quiralle: the target-test stages' design at
// this unit's addresses.
#include "game/port.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/target_test_stage.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grtquiralle {
namespace {

namespace at {
// The layout matches the Quessa unit's at a fixed distance: adding 0x1578 to a function address
// there gives the one here, as in 0x802228B4 + 0x1578 = 0x80223E2C. This gives a quick check on a
// mistyped constant.
constexpr u32 grTQuiralle_OnDemoInit = 0x80223E2C;
constexpr u32 grTQuiralle_OnInit = 0x80223E30;
constexpr u32 grTQuiralle_OnLoad = 0x80223EA0;
constexpr u32 grTQuiralle_OnStart = 0x80223EA4;
constexpr u32 grTQuiralle_80223EC8 = 0x80223EC8;
// Used twice, as the first field of kStage and as a row of kPorts. Both go through this constant
// so that they can't drift apart.
constexpr u32 grTQuiralle_80223ED0 = 0x80223ED0;
constexpr u32 stageGObj0_OnInit = 0x80223FB8;
constexpr u32 grTQuiralle_80223FE4 = 0x80223FE4;
constexpr u32 grTQuiralle_80223FEC = 0x80223FEC;
constexpr u32 grTQuiralle_80223FF0 = 0x80223FF0;
constexpr u32 stageGObj2_OnInit = 0x80223FF4;
constexpr u32 grTQuiralle_80224044 = 0x80224044;
constexpr u32 stageGObj2_GObjProc = 0x8022404C;
constexpr u32 grTQuiralle_80224080 = 0x80224080;
constexpr u32 stageGObj1_OnInit = 0x80224084;
constexpr u32 grTQuiralle_802240D4 = 0x802240D4;
constexpr u32 stageGObj1_GObjProc = 0x802240DC;
constexpr u32 grTQuiralle_802240FC = 0x802240FC;
// Eight bytes up to the next address, room for two instructions: set r3 to zero and return. That
// is why a plain rt::return_zero_port covers it.
constexpr u32 grTQuiralle_OnTouchLine = 0x80224100;
constexpr u32 grTQuiralle_OnCheckShadowRender = 0x80224108;
// The data lies at its own distance from the Quessa unit's, 0x548 instead of 0x1578 (0x803E90F0 +
// 0x548 = 0x803E9638), so the two offsets must not be mixed.
constexpr u32 grTQr_StageCallbacks = 0x803E9638;
constexpr u32 lbl_803E96C8 = 0x803E96C8;  // the failed-creation report
constexpr u32 lbl_803E96EC = 0x803E96EC;  // the unit's file name
}  // namespace at

constexpr u32 kReportLine = 195;

// Differs from the Quessa unit's value only in its addresses; the zero parameter block, the report
// line and the final 4 are the same. The addresses alone make the set-up and create ports separate
// template instantiations.
constexpr TargetTestStage kStage{
    at::grTQuiralle_80223ED0, 0, {at::grTQr_StageCallbacks, at::lbl_803E96C8, at::lbl_803E96EC, kReportLine, 4}};

namespace rk = rt::return_kind;

// The return kind has to agree with the port beside it: the ports that return zero or one, and the
// create port, are marked r3, while the empty, animation and collision ports are marked none.
constexpr Port kPorts[] = {
    {at::grTQuiralle_OnDemoInit, rt::empty_port, rk::none},
    {at::grTQuiralle_OnInit, target_test_set_up<kStage>, rk::none},
    {at::grTQuiralle_OnLoad, rt::empty_port, rk::none},
    {at::grTQuiralle_OnStart, start_enemy_generator, rk::none},
    {at::grTQuiralle_80223EC8, rt::return_zero_port, rk::r3},
    {at::grTQuiralle_80223ED0, target_test_create_map_object<kStage>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grTQuiralle_80223FE4, rt::return_zero_port, rk::r3},
    {at::grTQuiralle_80223FEC, rt::empty_port, rk::none},
    {at::grTQuiralle_80223FF0, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTQuiralle_80224044, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, wind_then_map_collision, rk::none},
    {at::grTQuiralle_80224080, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grTQuiralle_802240D4, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, update_map_collision, rk::none},
    {at::grTQuiralle_802240FC, rt::empty_port, rk::none},
    {at::grTQuiralle_OnTouchLine, rt::return_zero_port, rk::r3},
    {at::grTQuiralle_OnCheckShadowRender, rt::return_one_port, rk::r3},
};
// Checks order only. A row that pairs an address with the wrong port, or an address left out of
// the table, still compiles.
static_assert(game::ascending(kPorts));

}  // namespace

// Passes a table with static storage duration, so its rows stay valid for the whole run.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtquiralle
