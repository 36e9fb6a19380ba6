// The castle stage: its set-up and map objects (controller with swaying
// chains and the visiting-hazard spawner, weighing platforms, platform
// groups, trigger blocks, visiting hazards, animated objects), its wind and
// its fighter-area callback; the ports by topic under vantor__gr__grcastle/.
#include "game/port.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grcastle/castle.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grcastle {
namespace {

namespace rk = rt::return_kind;

// Binds addresses of the castle stage's code to the C++ functions that stand in for them, and
// hands the whole table to the port registry through register_tu. Each row holds an address, the
// function to run and the kind of result it leaves: none, a value in r3, or, in the last row
// alone, a float in f1. Addresses with nothing to do share rt::empty_port, and those that just
// answer zero share rt::return_zero_port, which is listed as r3 since its zero is a result. Rows
// must stay in address order, and two compile-time checks guard the table.
constexpr game::Port kPorts[] = {
    {at::grCastle_801CD338, grCastle_801CD338, rk::none},
    {at::grCastle_801CD37C, grCastle_801CD37C, rk::none},
    {at::grCastle_801CD4A0, rt::empty_port, rk::none},
    {at::grCastle_801CD4A4, start_enemy_generator, rk::none},
    {at::grCastle_801CD4C8, rt::return_zero_port, rk::r3},
    {at::grCastle_801CD4D0, grCastle_801CD4D0, rk::r3},
    {at::grCastle_801CD5BC, grCastle_801CD5BC, rk::none},
    {at::grCastle_801CD600, rt::return_zero_port, rk::r3},
    {at::grCastle_801CD608, rt::empty_port, rk::none},
    {at::grCastle_801CD60C, rt::empty_port, rk::none},
    {at::grCastle_801CD610, grCastle_801CD610, rk::none},
    {at::grCastle_801CD658, grCastle_801CD658, rk::none},
    {at::grCastle_801CD8A0, rt::return_zero_port, rk::r3},
    {at::grCastle_801CD8A8, grCastle_801CD8A8, rk::none},
    {at::grCastle_801CD960, grCastle_801CD960, rk::none},
    {at::grCastle_801CD9B4, grCastle_801CD9B4, rk::none},
    {at::grCastle_801CDA0C, grCastle_801CDA0C, rk::none},
    {at::grCastle_801CDC3C, rt::return_zero_port, rk::r3},
    {at::grCastle_801CDC44, grCastle_801CDC44, rk::none},
    {at::grCastle_801CDF50, rt::empty_port, rk::none},
    {at::grCastle_801CDF54, grCastle_801CDF54, rk::r3},
    {at::grCastle_801CDFD8, grCastle_801CDFD8, rk::none},
    {at::grCastle_801CE054, grCastle_801CE054, rk::r3},
    {at::grCastle_801CE19C, grCastle_801CE19C, rk::none},
    {at::grCastle_801CE260, grCastle_801CE260, rk::none},
    {at::fn_801CE3A0, rt::empty_port, rk::none},
    {at::grCastle_801CE3A4, rt::return_zero_port, rk::r3},
    {at::grCastle_801CE3AC, grCastle_801CE3AC, rk::none},
    {at::grCastle_801CE578, grCastle_801CE578, rk::none},
    {at::grCastle_801CE7E4, rt::empty_port, rk::none},
    {at::grCastle_801CE7E8, grCastle_801CE7E8, rk::none},
    {at::grCastle_801CE858, rt::return_zero_port, rk::r3},
    {at::grCastle_801CE860, grCastle_801CE860, rk::none},
    {at::grCastle_801CE8E4, rt::empty_port, rk::none},
    {at::grCastle_801CE8E8, grCastle_801CE8E8, rk::none},
    {at::fn_801CE9DC, rt::empty_port, rk::none},
    {at::grCastle_801CE9E0, rt::return_zero_port, rk::r3},
    {at::grCastle_801CE9E8, grCastle_801CE9E8, rk::none},
    {at::grCastle_801CEAC8, rt::empty_port, rk::none},
    {at::grCastle_801CEACC, grCastle_801CEACC, rk::none},
    {at::grCastle_801CEEFC, rt::return_zero_port, rk::r3},
    {at::grCastle_801CEF04, grCastle_801CEF04, rk::none},
    {at::grCastle_801CF0F0, rt::empty_port, rk::none},
    {at::grCastle_801CF0F4, grCastle_801CF0F4, rk::none},
    {at::grCastle_801CF300, rt::return_zero_port, rk::r3},
    {at::grCastle_801CF308, grCastle_801CF308, rk::none},
    {at::grCastle_801CF74C, rt::empty_port, rk::none},
    {at::grCastle_801CF750, grCastle_801CF750, rk::none},
    {at::grCastle_801CF7B0, grCastle_801CF7B0, rk::none},
    {at::grCastle_801CF868, grCastle_801CF868, rk::none},
    {at::fn_801CFAFC, fn_801CFAFC, rk::none},
    {at::fn_801CFB68, fn_801CFB68, rk::none},
    {at::grCastle_801CFBD4, grCastle_801CFBD4, rk::r3},
    {at::grCastle_801D0298, grCastle_801D0298, rk::r3},
    {at::grCastle_801D02B8, grCastle_801D02B8, rk::none},
    {at::grCastle_801D0520, grCastle_801D0520, rk::none},
    {at::grCastle_801D0550, grCastle_801D0550, rk::none},
    {at::grCastle_801D059C, grCastle_801D059C, rk::none},
    {at::grCastle_801D05E8, grCastle_801D05E8, rk::none},
    {at::grCastle_801D0634, grCastle_801D0634, rk::none},
    {at::grCastle_801D0680, grCastle_801D0680, rk::none},
    {at::grCastle_801D06CC, grCastle_801D06CC, rk::none},
    {at::grCastle_801D0744, grCastle_801D0744, rk::none},
    {at::grCastle_801D07BC, grCastle_801D07BC, rk::none},
    {at::grCastle_801D0834, grCastle_801D0834, rk::none},
    {at::grCastle_801D08AC, grCastle_801D08AC, rk::none},
    {at::fn_801D0924, fn_801D0924, rk::none},
    {at::grCastle_801D09B8, grCastle_801D09B8, rk::r3},
    {at::grCastle_801D0A9C, grCastle_801D0A9C, rk::none},
    {at::grCastle_801D0B04, rt::return_zero_port, rk::r3},
    {at::grCastle_801D0B0C, grCastle_801D0B0C, rk::r3},
    {at::grCastle_801D0BBC, grCastle_801D0BBC, rk::none},
    {at::grCastle_801D0D24, grCastle_801D0D24, rk::none},
    {at::grCastle_801D0D84, grCastle_801D0D84, rk::none},
    {at::grCastle_801D0FF0, grCastle_801D0FF0, rk::f1},
};
// Order goes by address, not by name prefix: fn_801CE3A0 sits between grCastle_801CE260 and
// grCastle_801CE3A4. A new row therefore belongs where its address falls, even if that separates
// it from related functions; put elsewhere, it stops the build here.
static_assert(game::ascending(kPorts));
// Catches a row lost or added by accident, which the order check would accept, since a sorted
// table with a gap is still sorted. Adding or removing a port on purpose means changing this
// number too. The count cannot tell whether a row names the right function or return kind, so
// compare those by hand.
static_assert(std::size(kPorts) == 75);

}  // namespace

// The table has internal linkage, so this function is the way the rows leave this file; a port
// missing from kPorts is not registered here, even if its function is declared in castle.h. The
// table is a constexpr array with static storage, so it outlives this call.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grcastle
