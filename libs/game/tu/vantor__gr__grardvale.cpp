// The arena stage: a flat arena whose field changes on a timer between a
// normal form and four others, with a large screen that shows text pages,
// the whole arena and close-ups of single fighters.
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grardvale/ardvale_steps.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grardvale {
namespace {

// Pairs the guest addresses of the arena unit with the C++ functions that take over there and with
// the place of their result. A row marked r3 leaves a value in guest register r3; a row marked
// none has no result for the caller. One function may serve several addresses:
// update_map_collision serves four process steps, and the shared empty_port and return_zero_port
// cover callbacks that do nothing or only answer zero. The rows must stay in ascending address
// order, which the assertion after the table checks, and register_tu then hands the whole table
// over for one Cpu.
constexpr Port kPorts[] = {
    {at::grArdvale_OnDemoInit, rt::empty_port, rt::return_kind::none},
    {at::grArdvale_OnInit, grArdvale_OnInit, rt::return_kind::none},
    {at::grArdvale_OnLoad, rt::empty_port, rt::return_kind::none},
    {at::grArdvale_OnStart, start_enemy_generator, rt::return_kind::none},
    {at::grArdvale_801D10F0, rt::return_zero_port, rt::return_kind::r3},
    {at::grArdvale_801D10F8, grArdvale_801D10F8, rt::return_kind::r3},
    {at::fn_801D11E4, fn_801D11E4, rt::return_kind::none},
    {at::grArdvale_801D1290, grArdvale_801D1290, rt::return_kind::none},
    {at::grArdvale_801D1388, rt::return_zero_port, rt::return_kind::r3},
    {at::grArdvale_801D1390, grArdvale_801D1390, rt::return_kind::none},
    {at::grArdvale_801D13C4, rt::empty_port, rt::return_kind::none},
    {at::fn_801D13C8, release_held_process, rt::return_kind::none},
    {at::grArdvale_801D13E0, grArdvale_801D13E0, rt::return_kind::none},
    {at::grArdvale_801D1518, rt::return_zero_port, rt::return_kind::r3},
    {at::grArdvale_801D1520, grArdvale_801D1520, rt::return_kind::none},
    {at::grArdvale_801D156C, rt::empty_port, rt::return_kind::none},
    {at::grArdvale_801D1570, grArdvale_801D1570, rt::return_kind::none},
    {at::grArdvale_801D15FC, rt::return_zero_port, rt::return_kind::r3},
    {at::stageGObj5_GObjProc, update_map_collision, rt::return_kind::none},
    {at::grArdvale_801D1624, grArdvale_801D1624, rt::return_kind::none},
    {at::grArdvale_801D1648, grArdvale_801D1648, rt::return_kind::none},
    {at::grArdvale_801D16D4, rt::return_zero_port, rt::return_kind::r3},
    {at::stageGObj4_GObjProc, update_map_collision, rt::return_kind::none},
    {at::grArdvale_801D16FC, grArdvale_801D16FC, rt::return_kind::none},
    {at::grArdvale_801D1720, grArdvale_801D1720, rt::return_kind::none},
    {at::grArdvale_801D17E0, rt::return_zero_port, rt::return_kind::r3},
    {at::stageGObj6_GObjProc, update_map_collision, rt::return_kind::none},
    {at::grArdvale_801D1808, grArdvale_801D1808, rt::return_kind::none},
    {at::grArdvale_801D1840, grArdvale_801D1840, rt::return_kind::none},
    {at::grArdvale_801D19D0, rt::return_zero_port, rt::return_kind::r3},
    {at::stageGObj3_GObjProc, update_map_collision, rt::return_kind::none},
    {at::grArdvale_801D19F8, grArdvale_801D19F8, rt::return_kind::none},
    {at::grArdvale_801D1A38, grArdvale_801D1A38, rt::return_kind::none},
    {at::grArdvale_801D1B40, rt::return_zero_port, rt::return_kind::r3},
    {at::grArdvale_801D1B48, grArdvale_801D1B48, rt::return_kind::none},
    {at::grArdvale_801D1D84, grArdvale_801D1D84, rt::return_kind::none},
    {at::stageGObj7_8_OnInit, play_first_animation, rt::return_kind::none},
    {at::grArdvale_801D1E10, rt::return_zero_port, rt::return_kind::r3},
    {at::grArdvale_801D1E18, rt::empty_port, rt::return_kind::none},
    {at::grArdvale_801D1E1C, rt::empty_port, rt::return_kind::none},
    {at::grArdvale_801D1E20, grArdvale_801D1E20, rt::return_kind::none},
    {at::grArdvale_801D1EF8, grArdvale_801D1EF8, rt::return_kind::none},
    {at::grArdvale_801D21E4, grArdvale_801D21E4, rt::return_kind::none},
    {at::grArdvale_801D2278, grArdvale_801D2278, rt::return_kind::none},
    {at::grArdvale_801D2344, grArdvale_801D2344, rt::return_kind::none},
    {at::grArdvale_801D2528, grArdvale_801D2528, rt::return_kind::none},
    {at::grArdvale_801D2A60, grArdvale_801D2A60, rt::return_kind::none},
    {at::grArdvale_801D2BEC, grArdvale_801D2BEC, rt::return_kind::r3},
    {at::grArdvale_801D2D78, grArdvale_801D2D78, rt::return_kind::r3},
    {at::grArdvale_801D2E24, grArdvale_801D2E24, rt::return_kind::r3},
    {at::fn_801D2ED0, fn_801D2ED0, rt::return_kind::none},
    {at::grArdvale_801D2FD0, grArdvale_801D2FD0, rt::return_kind::none},
    {at::grArdvale_801D3084, grArdvale_801D3084, rt::return_kind::none},
    {at::grArdvale_801D3138, grArdvale_801D3138, rt::return_kind::r3},
    {at::grArdvale_801D32D0, grArdvale_801D32D0, rt::return_kind::r3},
    {at::grArdvale_801D3460, grArdvale_801D3460, rt::return_kind::none},
    {at::grArdvale_801D384C, grArdvale_801D384C, rt::return_kind::none},
    {at::grArdvale_801D39A0, grArdvale_801D39A0, rt::return_kind::none},
    {at::grArdvale_801D3A0C, grArdvale_801D3A0C, rt::return_kind::none},
    {at::grArdvale_801D3B4C, grArdvale_801D3B4C, rt::return_kind::none},
    {at::grArdvale_801D3BBC, grArdvale_801D3BBC, rt::return_kind::none},
    {at::grArdvale_801D3F40, grArdvale_801D3F40, rt::return_kind::none},
    {at::grArdvale_801D4040, grArdvale_801D4040, rt::return_kind::none},
    {at::grArdvale_801D4084, grArdvale_801D4084, rt::return_kind::none},
    {at::grArdvale_801D40C8, grArdvale_801D40C8, rt::return_kind::none},
    {at::grArdvale_801D410C, grArdvale_801D410C, rt::return_kind::none},
    {at::grArdvale_801D4150, grArdvale_801D4150, rt::return_kind::none},
    {at::grArdvale_801D4194, grArdvale_801D4194, rt::return_kind::none},
    {at::fn_801D4220, fn_801D4220, rt::return_kind::none},
    {at::grArdvale_801D42B8, grArdvale_801D42B8, rt::return_kind::r3},
    {at::grArdvale_801D4354, grArdvale_801D4354, rt::return_kind::r3},
    {at::grArdvale_801D435C, grArdvale_801D435C, rt::return_kind::none},
    {at::grArdvale_801D4548, grArdvale_801D4548, rt::return_kind::none},
    {at::grArdvale_801D4FF8, grArdvale_801D4FF8, rt::return_kind::r3},
    {at::fn_801D5074, fn_801D5074, rt::return_kind::none},
    {at::grArdvale_OnTouchLine, rt::return_zero_port, rt::return_kind::r3},
    {at::grArdvale_OnCheckShadowRender, raised_position_above_joint, rt::return_kind::r3},
    {at::grArdvale_801D511C, grArdvale_801D511C, rt::return_kind::none},
};
// Sort a new row by the value of its address, not by its name. For example stageGObj5_GObjProc
// (0x801D1604) comes before stageGObj4_GObjProc (0x801D16DC), and stageGObj3_GObjProc (0x801D19D8)
// comes after stageGObj6_GObjProc (0x801D17E8). A row in the wrong place stops the build here,
// before any guest code can run with it. The other two columns need checking by hand: the ports
// declared for this unit share the signature void(Cpu&), so a row that names a neighbour's
// function, or none where the caller expects r3, still compiles.
static_assert(game::ascending(kPorts));

}  // namespace

// The table is constant data and does nothing until this call passes it on, so a Cpu has to go
// through here before its guest calls can reach these ports. This is the one name in the file
// outside the unnamed namespace, and therefore the only way in from other files. kPorts has static
// storage, so the rows stay valid for the whole run, even if the registry were to keep references
// to them instead of copies. A new port needs no change here: its address constant, its
// declaration and its row in kPorts are enough.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grardvale
