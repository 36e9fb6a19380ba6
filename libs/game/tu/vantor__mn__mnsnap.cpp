// The snapshot album: the pictures saved on the memory cards in slot 0 and
// slot 1, browsed four at a time, viewed full size, moved, deleted and copied
// to the other card; the ports by topic in the folder beside this file.
#include "game/tu/vantor__mn__mnsnap/addresses.h"
#include "game/tu/vantor__mn__mnsnap/ports.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::mnSnap_80253184, mnSnap_80253184, rk::none},
    {at::mnSnap_8025329C, mnSnap_8025329C, rk::none},
    {at::mnSnap_80253640, mnSnap_80253640, rk::none},
    {at::mnSnap_80253964, mnSnap_80253964, rk::none},
    {at::mnSnap_80253AE4, mnSnap_80253AE4, rk::none},
    {at::mnSnap_80253BE0, mnSnap_80253BE0, rk::r3},
    {at::fn_80253DB4, fn_80253DB4, rk::none},
    {at::fn_80253DE8, fn_80253DE8, rk::none},
    {at::fn_80253E1C, fn_80253E1C, rk::none},
    {at::fn_80253E5C, fn_80253E5C, rk::none},
    {at::mnSnap_80253E90, mnSnap_80253E90, rk::none},
    {at::mnSnap_80253F60, mnSnap_80253F60, rk::none},
    {at::mnSnap_80254014, mnSnap_80254014, rk::none},
    {at::mnSnap_8025409C, mnSnap_8025409C, rk::none},
    {at::mnSnap_80254298, mnSnap_80254298, rk::none},
    {at::mnSnap_8025441C, mnSnap_8025441C, rk::none},
    {at::fn_802545C4, fn_802545C4, rk::none},
    {at::fn_80257D7C, fn_80257D7C, rk::none},
    {at::mnSnap_80257F24, mnSnap_80257F24, rk::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
