// Figure scene 3: the figure scenes' shared design at this unit's addresses.
#include "game/port.h"
#include "game/shared/figure_scene_steps.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grfigure3 {
namespace {

namespace at {
// An empty routine comes first in this unit, with the scene init right after it at 0x8020E508.
// kScene needs the second address, not this one.
constexpr u32 grFigure3_8020E504 = 0x8020E504;
constexpr u32 grFigure3_8020E508 = 0x8020E508;
constexpr u32 grFigure3_OnLoad = 0x8020E578;
constexpr u32 grFigure3_OnStart = 0x8020E57C;
constexpr u32 grFigure3_8020E5A0 = 0x8020E5A0;
constexpr u32 grFigure3_8020E5A8 = 0x8020E5A8;
constexpr u32 stageGObj0_OnInit = 0x8020E690;
constexpr u32 grFigure3_8020E6BC = 0x8020E6BC;
constexpr u32 grFigure3_8020E6C4 = 0x8020E6C4;
constexpr u32 grFigure3_8020E6C8 = 0x8020E6C8;
constexpr u32 grFigure3_8020E6CC = 0x8020E6CC;
constexpr u32 grFigure3_8020E6F8 = 0x8020E6F8;
constexpr u32 grFigure3_8020E700 = 0x8020E700;
constexpr u32 grFigure3_8020E724 = 0x8020E724;
constexpr u32 stageGObj2_OnInit = 0x8020E728;
constexpr u32 grFigure3_8020E778 = 0x8020E778;
constexpr u32 grFigure3_8020E780 = 0x8020E780;
constexpr u32 grFigure3_8020E784 = 0x8020E784;
constexpr u32 grFigure3_8020E788 = 0x8020E788;
constexpr u32 grFigure3_8020E790 = 0x8020E790;
// Passed as the first member of the map object table, the place of the stage callbacks.
constexpr u32 lbl_803E63D8 = 0x803E63D8;
constexpr u32 lbl_803E6454 = 0x803E6454;  // the failed-creation report
constexpr u32 lbl_803E6478 = 0x803E6478;  // the unit's file name
}  // namespace at

// The unit's yakumono_param: where it keeps the stage parameter block.
constexpr u32 kParameterBlock = 0x804D6A80;
// Paired with the report text and file name above when kScene is built, so the three describe one
// place in the unit.
constexpr u32 kReportLine = 195;

// The shared scene functions take all their unit-specific values from this constant. Its init and
// constructor addresses have to match the rows that bind figure_scene_init and
// figure_scene_constructor, or a call would be attributed to the wrong guest routine.
constexpr FigureScene kScene{kParameterBlock, at::grFigure3_8020E508, at::grFigure3_8020E5A8,
                              {at::lbl_803E63D8, at::lbl_803E6454, at::lbl_803E6478, kReportLine, 4}};

namespace rk = rt::return_kind;

// Two map objects get working init ports, one for collision alone and one for collision with
// animation, and the first object just plays its animation. Their remaining callbacks are mostly
// empty or return 0, apart from the one that updates collision and wind.
constexpr Port kPorts[] = {
    {at::grFigure3_8020E504, rt::empty_port, rk::none},
    {at::grFigure3_8020E508, figure_scene_init<kScene>, rk::none},
    {at::grFigure3_OnLoad, rt::empty_port, rk::none},
    {at::grFigure3_OnStart, start_enemy_generator, rk::none},
    {at::grFigure3_8020E5A0, rt::return_zero_port, rk::r3},
    {at::grFigure3_8020E5A8, figure_scene_constructor<kScene>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grFigure3_8020E6BC, rt::return_zero_port, rk::r3},
    {at::grFigure3_8020E6C4, rt::empty_port, rk::none},
    {at::grFigure3_8020E6C8, rt::empty_port, rk::none},
    {at::grFigure3_8020E6CC, map_collision_on_init, rk::none},
    {at::grFigure3_8020E6F8, rt::return_zero_port, rk::r3},
    {at::grFigure3_8020E700, update_map_collision_and_wind, rk::none},
    {at::grFigure3_8020E724, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grFigure3_8020E778, rt::return_zero_port, rk::r3},
    {at::grFigure3_8020E780, rt::empty_port, rk::none},
    {at::grFigure3_8020E784, rt::empty_port, rk::none},
    {at::grFigure3_8020E788, rt::return_zero_port, rk::r3},
    {at::grFigure3_8020E790, rt::return_one_port, rk::r3},
};
// The order is proved at compile time, so registration can be given the table as it stands.
static_assert(game::ascending(kPorts));

}  // namespace

// Needs to run before guest code relies on these addresses, as nothing else here registers the
// ports.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grfigure3
