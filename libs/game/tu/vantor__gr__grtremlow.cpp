// The race-track stage: the scrolling, tilting track, the cars that race
// across it and sink under their load, a crossing map object, a centre-stop
// runner and the platforms; the ports by topic in the folder beside this file.
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::grTremlow_801E613C, grTremlow_801E613C, rk::none},
    {at::grTremlow_801E6C60, grTremlow_801E6C60, rk::none},
    {at::grTremlow_801E93D8, grTremlow_801E93D8, rk::none},
    {at::grTremlow_801EA05C, grTremlow_801EA05C, rk::none},
    {at::grTremlow_801EACE8, grTremlow_801EACE8, rk::r3},
    {at::grTremlow_801EB004, grTremlow_801EB004, rk::none},
    {at::grTremlow_801EBAF8, grTremlow_801EBAF8, rk::none},
    {at::grTremlow_801EC58C, grTremlow_801EC58C, rk::f1},
    {at::grTremlow_801EDF44, grTremlow_801EDF44, rk::r3},
    {at::grTremlow_801EEF00, grTremlow_801EEF00, rk::r3},
    {at::grTremlow_801EF424, grTremlow_801EF424, rk::none},
    {at::grTremlow_801EF7D8, grTremlow_801EF7D8, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
