// The mother-ship stage: the mother ship with its guns and excursions, the
// trellion ships in their three flight slots, the cycle of scrolling
// background objects and the conversations of a special taunt (topics in
// files of their own under vantor__gr__grpelvorn/).
#include "game/shared/empty_ports.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grpelvorn/pelvorn_steps.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {
namespace {

namespace rk = rt::return_kind;

// Binds guest addresses of the stage's functions to the host handlers that answer for them. Each
// row holds an address, a handler and a return kind, and register_tu hands the whole table to
// register_ports. One handler serves several rows where the functions do the same work: empty_port
// where nothing is done, return_zero_port where the answer is just 0, play_first_animation for two
// separate addresses. Rows whose handler answers with a value are marked r3 and the others none,
// so a handler that starts or stops giving a result needs its kind changed too.
constexpr game::Port kPorts[] = {
    {at::grPelvorn_801DCCFC, grPelvorn_801DCCFC, rk::none},
    {at::grPelvorn_801DCE1C, grPelvorn_801DCE1C, rk::none},
    {at::grPelvorn_801DD2C0, grPelvorn_801DD2C0, rk::none},
    {at::grPelvorn_801DD350, grPelvorn_801DD350, rk::none},
    {at::grPelvorn_801DD478, grPelvorn_801DD478, rk::none},
    {at::grPelvorn_801DD508, start_enemy_generator, rk::none},
    {at::grPelvorn_801DD52C, rt::return_zero_port, rk::r3},
    {at::grPelvorn_801DD534, grPelvorn_801DD534, rk::r3},
    {at::grPelvorn_801DD620, play_first_animation, rk::none},
    {at::grPelvorn_801DD64C, rt::return_zero_port, rk::r3},
    {at::grPelvorn_801DD654, rt::empty_port, rk::none},
    {at::grPelvorn_801DD658, rt::empty_port, rk::none},
    {at::grPelvorn_801DD65C, release_held_process, rk::none},
    {at::grPelvorn_801DD674, grPelvorn_801DD674, rk::none},
    {at::grPelvorn_801DD9A0, rt::return_zero_port, rk::r3},
    {at::grPelvorn_801DD9A8, grPelvorn_801DD9A8, rk::none},
    {at::grPelvorn_801DDAC0, rt::empty_port, rk::none},
    {at::grPelvorn_801DDAC4, grPelvorn_801DDAC4, rk::none},
    {at::grPelvorn_801DDCE8, rt::return_zero_port, rk::r3},
    {at::grPelvorn_801DDCF0, grPelvorn_801DDCF0, rk::none},
    {at::grPelvorn_801DDD4C, grPelvorn_801DDD4C, rk::none},
    {at::grPelvorn_801DDDA8, grPelvorn_801DDDA8, rk::none},
    {at::grPelvorn_801DDE88, grPelvorn_801DDE88, rk::none},
    {at::grPelvorn_801DE024, grPelvorn_801DE024, rk::none},
    {at::grPelvorn_801DE4BC, rt::empty_port, rk::none},
    {at::grPelvorn_Trellion_801DE4C0, grPelvorn_Trellion_801DE4C0, rk::none},
    {at::grPelvorn_801DE560, rt::return_zero_port, rk::r3},
    {at::grPelvorn_801DE568, grPelvorn_801DE568, rk::none},
    {at::grPelvorn_801DE8E0, rt::empty_port, rk::none},
    {at::grPelvorn_801DE8E4, grPelvorn_801DE8E4, rk::none},
    {at::grPelvorn_801DEC00, rt::return_zero_port, rk::r3},
    {at::grPelvorn_801DEC08, grPelvorn_801DEC08, rk::r3},
    {at::grPelvorn_801DEC94, grPelvorn_801DEC94, rk::r3},
    {at::grPelvorn_801DED50, grPelvorn_801DED50, rk::none},
    {at::grPelvorn_801DF8CC, rt::empty_port, rk::none},
    {at::grPelvorn_801DFBC4, rt::return_zero_port, rk::r3},
    {at::grPelvorn_801DFBCC, grPelvorn_801DFBCC, rk::none},
    {at::grPelvorn_801DFBEC, rt::empty_port, rk::none},
    {at::stageGObj6_OnInit, play_first_animation, rk::none},
    {at::grPelvorn_801DFC1C, rt::return_zero_port, rk::r3},
    {at::grPelvorn_801DFC24, rt::empty_port, rk::none},
    {at::grPelvorn_801DFC28, rt::empty_port, rk::none},
    {at::fn_801E12D4, fn_801E12D4, rk::none},
};
// Rows must stay in address order, so a new one goes between its neighbours and not at the end:
// grPelvorn_801DD508 sits after 801DD478 and before 801DD52C. The check is made at compile time,
// so a misplaced row stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

// The table is local to this file, so its rows reach the Cpu through this call. A handler written
// in one of the topic files needs a row above to be registered here.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
