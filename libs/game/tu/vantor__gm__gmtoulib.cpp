// The tournament library: the tournament's state record and its accessors,
// entrant names, random characters and stages, the match set-up, the bracket
// node table with its plates, lines, camera and presentation, and the
// tournament screens' engine objects; the ports by topic in the folder
// beside this file.
#include "game/tu/vantor__gm__gmtoulib/addresses.h"
#include "game/tu/vantor__gm__gmtoulib/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtoulib {
namespace {

namespace rk = rt::return_kind;
// Each row ties a guest address to the function that stands for it and says which register holds
// its result. fn_8018F410, for example, leaves the drawn id in r3, while fn_8018FDC4 only changes
// a joint and is marked none. All the functions share one signature, so a row that pairs an
// address with the wrong function, or names the wrong register, still compiles.
constexpr Port kPorts[] = {
    {at::fn_8018A514, fn_8018A514, rk::none},
    {at::fn_8018A970, fn_8018A970, rk::none},
    {at::fn_8018AA74, fn_8018AA74, rk::none},
    {at::fn_8018B090, fn_8018B090, rk::none},
    {at::fn_8018C8D4, fn_8018C8D4, rk::none},
    {at::fn_8018D50C, fn_8018D50C, rk::none},
    {at::fn_8018DC18, fn_8018DC18, rk::none},
    {at::fn_8018DF68, fn_8018DF68, rk::none},
    {at::fn_8018E46C, fn_8018E46C, rk::none},
    {at::fn_8018E618, fn_8018E618, rk::none},
    {at::fn_8018E85C, fn_8018E85C, rk::none},
    {at::fn_8018EC48, fn_8018EC48, rk::none},
    {at::fn_8018EC7C, fn_8018EC7C, rk::none},
    {at::fn_8018ECA8, fn_8018ECA8, rk::none},
    {at::fn_8018F00C, fn_8018F00C, rk::none},
    {at::gm_8018F1B0, gm_8018F1B0, rk::r3},
    {at::fn_8018F310, fn_8018F310, rk::r3},
    {at::fn_8018F3BC, fn_8018F3BC, rk::r3},
    {at::fn_8018F3D0, fn_8018F3D0, rk::r3},
    {at::fn_8018F410, fn_8018F410, rk::r3},
    {at::fn_8018F4A0, fn_8018F4A0, rk::r3},
    {at::fn_8018F508, fn_8018F508, rk::r3},
    {at::fn_8018F5F0, fn_8018F5F0, rk::r3},
    {at::fn_8018F62C, fn_8018F62C, rk::r3},
    {at::gm_GetTournamentData, gm_GetTournamentData, rk::r3},
    {at::fn_8018F640, fn_8018F640, rk::r3},
    {at::fn_8018F674, fn_8018F674, rk::r3},
    {at::fn_8018F6A8, fn_8018F6A8, rk::r3},
    {at::fn_8018F6DC, fn_8018F6DC, rk::r3},
    {at::fn_8018F6FC, fn_8018F6FC, rk::r3},
    {at::fn_8018F71C, fn_8018F71C, rk::f1},
    {at::fn_8018F74C, fn_8018F74C, rk::r3},
    {at::fn_8018F808, fn_8018F808, rk::r3},
    {at::fn_8018F888, fn_8018F888, rk::none},
    {at::fn_8018FA24, fn_8018FA24, rk::none},
    {at::fn_8018FBD8, fn_8018FBD8, rk::none},
    {at::fn_8018FBE0, fn_8018FBE0, rk::none},
    {at::fn_8018FDC4, fn_8018FDC4, rk::none},
    {at::fn_8018FF9C, fn_8018FF9C, rk::none},
    {at::fn_80190174, fn_80190174, rk::r3},
    {at::fn_801901F8, fn_801901F8, rk::r3},
    {at::fn_8019027C, fn_8019027C, rk::none},
    {at::fn_801902F0, fn_801902F0, rk::none},
    {at::fn_8019035C, fn_8019035C, rk::r3},
    {at::fn_8019044C, fn_8019044C, rk::none},
    {at::fn_80190480, fn_80190480, rk::none},
    {at::fn_801904D0, fn_801904D0, rk::none},
    {at::fn_80190520, fn_80190520, rk::none},
    {at::gm_801905F0, gm_801905F0, rk::none},
};
// Rows go by address and not by name: gm_GetTournamentData belongs between fn_8018F62C and
// fn_8018F640. A new row put in the wrong place stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The table is local to this source, so this call is what makes its rows known outside. Callers
// such as the scene set-up name these functions by address through call_from, which is why a new
// port needs a row as well as a definition.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtoulib
