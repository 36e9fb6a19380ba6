// Figure scene 2: the figure scenes' shared design at this unit's addresses.
#include "game/port.h"
#include "game/shared/figure_scene_steps.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grfigure2 {
namespace {

namespace at {
// The first of the unit's routines is already the scene init. The addresses climb from here, and
// kPorts follows the same sequence.
constexpr u32 grFigure2_8020E274 = 0x8020E274;
constexpr u32 grFigure2_OnLoad = 0x8020E2E4;
constexpr u32 grFigure2_OnStart = 0x8020E2E8;
constexpr u32 grFigure2_8020E30C = 0x8020E30C;
constexpr u32 grFigure2_8020E314 = 0x8020E314;
constexpr u32 stageGObj0_OnInit = 0x8020E3FC;
constexpr u32 grFigure2_8020E428 = 0x8020E428;
constexpr u32 grFigure2_8020E430 = 0x8020E430;
constexpr u32 grFigure2_8020E434 = 0x8020E434;
constexpr u32 grFigure2_8020E438 = 0x8020E438;
constexpr u32 grFigure2_8020E464 = 0x8020E464;
constexpr u32 grFigure2_8020E46C = 0x8020E46C;
constexpr u32 grFigure2_8020E490 = 0x8020E490;
constexpr u32 stageGObj2_OnInit = 0x8020E494;
constexpr u32 grFigure2_8020E4E4 = 0x8020E4E4;
constexpr u32 grFigure2_8020E4EC = 0x8020E4EC;
constexpr u32 grFigure2_8020E4F0 = 0x8020E4F0;
constexpr u32 grFigure2_8020E4F4 = 0x8020E4F4;
constexpr u32 grFigure2_8020E4FC = 0x8020E4FC;
// Start of the callback table that kScene passes on, and with it the table through which this
// scene's map objects are set up.
constexpr u32 grEF2_StageCallbacks = 0x803E6328;
constexpr u32 lbl_803E63A4 = 0x803E63A4;  // the failed-creation report
constexpr u32 lbl_803E63C8 = 0x803E63C8;  // the unit's file name
}  // namespace at

// The unit's yakumono_param: where it keeps the stage parameter block.
constexpr u32 kParameterBlock = 0x804D6A78;
// Belongs to this unit's own failure report and goes with the file name above; it plays no part in
// building the scene.
constexpr u32 kReportLine = 196;

// Gathers what sets this scene apart: its parameter block, its init and constructor addresses and
// its map object table. figure_scene_init and figure_scene_constructor are instantiated on it,
// giving this unit its own pair of functions.
constexpr FigureScene kScene{kParameterBlock, at::grFigure2_8020E274, at::grFigure2_8020E314,
                              {at::grEF2_StageCallbacks, at::lbl_803E63A4, at::lbl_803E63C8, kReportLine, 4}};

namespace rk = rt::return_kind;

// The return kind must agree with the function in its row: rk::r3 stands beside the constructor
// and the fixed-value ports, rk::none beside those without a result. The table ends with the port
// that returns 1.
constexpr Port kPorts[] = {
    {at::grFigure2_8020E274, figure_scene_init<kScene>, rk::none},
    {at::grFigure2_OnLoad, rt::empty_port, rk::none},
    {at::grFigure2_OnStart, start_enemy_generator, rk::none},
    {at::grFigure2_8020E30C, rt::return_zero_port, rk::r3},
    {at::grFigure2_8020E314, figure_scene_constructor<kScene>, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grFigure2_8020E428, rt::return_zero_port, rk::r3},
    {at::grFigure2_8020E430, rt::empty_port, rk::none},
    {at::grFigure2_8020E434, rt::empty_port, rk::none},
    {at::grFigure2_8020E438, map_collision_on_init, rk::none},
    {at::grFigure2_8020E464, rt::return_zero_port, rk::r3},
    {at::grFigure2_8020E46C, update_map_collision_and_wind, rk::none},
    {at::grFigure2_8020E490, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, map_collision_and_animation_on_init, rk::none},
    {at::grFigure2_8020E4E4, rt::return_zero_port, rk::r3},
    {at::grFigure2_8020E4EC, rt::empty_port, rk::none},
    {at::grFigure2_8020E4F0, rt::empty_port, rk::none},
    {at::grFigure2_8020E4F4, rt::return_zero_port, rk::r3},
    {at::grFigure2_8020E4FC, rt::return_one_port, rk::r3},
};
// Keeps later edits to the table in address order, where a swapped pair would otherwise be easy to
// miss.
static_assert(game::ascending(kPorts));

}  // namespace

// Makes the rows known to the given cpu. The table itself is constant and is not changed by
// registration.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grfigure2
