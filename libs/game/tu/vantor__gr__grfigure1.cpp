// Figure scene 1: the figure scenes' shared design at this unit's addresses.
#include "game/port.h"
#include "game/shared/figure_scene_steps.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grfigure1 {
namespace {

namespace at {
// Guest addresses of the unit's routines, listed upwards. Each one keys a row of kPorts, so an
// address changed here moves the port bound to it.
constexpr u32 grFigure1_OnDemoInit = 0x8020DFDC;
constexpr u32 grFigure1_OnInit = 0x8020DFE0;
constexpr u32 grFigure1_OnLoad = 0x8020E050;
constexpr u32 grFigure1_OnStart = 0x8020E054;
constexpr u32 grFigure1_8020E078 = 0x8020E078;
constexpr u32 grFigure1_8020E080 = 0x8020E080;
constexpr u32 stageGObj0_OnInit = 0x8020E168;
constexpr u32 grFigure1_8020E194 = 0x8020E194;
constexpr u32 grFigure1_8020E19C = 0x8020E19C;
constexpr u32 grFigure1_8020E1A0 = 0x8020E1A0;
constexpr u32 grFigure1_8020E1A4 = 0x8020E1A4;
constexpr u32 grFigure1_8020E1D0 = 0x8020E1D0;
constexpr u32 grFigure1_8020E1D8 = 0x8020E1D8;
constexpr u32 grFigure1_8020E1FC = 0x8020E1FC;
constexpr u32 stageGObj2_OnInit = 0x8020E200;
constexpr u32 grFigure1_8020E250 = 0x8020E250;
constexpr u32 grFigure1_8020E258 = 0x8020E258;
constexpr u32 grFigure1_8020E25C = 0x8020E25C;
constexpr u32 grFigure1_OnTouchLine = 0x8020E260;
constexpr u32 grFigure1_OnCheckShadowRender = 0x8020E268;
constexpr u32 grFigure1_8020E270 = 0x8020E270;
// The guest table of stage callbacks, handed to the shared scene code through kScene together with
// the two texts below.
constexpr u32 grEF1_StageCallbacks = 0x803E6278;
constexpr u32 lbl_803E62F4 = 0x803E62F4;  // the failed-creation report
constexpr u32 lbl_803E6318 = 0x803E6318;  // the unit's file name
}  // namespace at

// The unit's yakumono_param: where it keeps the stage parameter block.
constexpr u32 kParameterBlock = 0x804D6A70;
// Travels in kScene beside the report text and the file name, as the line number for the
// failed-creation report.
constexpr u32 kReportLine = 194;

// Used as a template argument by both the scene init and the constructor, so it must stay a
// compile-time constant. The two routine addresses in it are the ones their kPorts rows are keyed
// by; change them together.
constexpr FigureScene kScene{kParameterBlock, at::grFigure1_OnInit, at::grFigure1_8020E080,
                              {at::grEF1_StageCallbacks, at::lbl_803E62F4, at::lbl_803E6318, kReportLine, 4}};

namespace rk = rt::return_kind;

// Each row ties a guest address to a host function and says whether a result comes back in r3.
// Routines that do nothing or give a fixed 0 or 1 have rows too, so each address above the
// callback table is covered, down to the empty one at the end.
constexpr Port kPorts[] = {
    {at::grFigure1_OnDemoInit, rt::empty_port, rk::none},
    {at::grFigure1_OnInit, figure_scene_init<kScene>, rk::none},
    {at::grFigure1_OnLoad, rt::empty_port, rk::none},
    {at::grFigure1_OnStart, start_enemy_generator, rk::none},
    {at::grFigure1_8020E078, rt::return_zero_port, rk::r3},
    {at::grFigure1_8020E080, figure_scene_constructor<kScene>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grFigure1_8020E194, rt::return_zero_port, rk::r3},
    {at::grFigure1_8020E19C, rt::empty_port, rk::none},
    {at::grFigure1_8020E1A0, rt::empty_port, rk::none},
    {at::grFigure1_8020E1A4, map_collision_on_init, rk::none},
    {at::grFigure1_8020E1D0, rt::return_zero_port, rk::r3},
    {at::grFigure1_8020E1D8, update_map_collision_and_wind, rk::none},
    {at::grFigure1_8020E1FC, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grFigure1_8020E250, rt::return_zero_port, rk::r3},
    {at::grFigure1_8020E258, rt::empty_port, rk::none},
    {at::grFigure1_8020E25C, rt::empty_port, rk::none},
    {at::grFigure1_OnTouchLine, rt::return_zero_port, rk::r3},
    {at::grFigure1_OnCheckShadowRender, rt::return_one_port, rk::r3},
    {at::grFigure1_8020E270, rt::empty_port, rk::none},
};
// Checked while compiling: a row added out of address order stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

// The one name here with external linkage. It hands the whole table over at once, so a new routine
// needs a row, not another call.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grfigure1
