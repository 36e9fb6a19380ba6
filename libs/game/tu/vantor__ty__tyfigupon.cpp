// The trophy pedestal scene: the player puts units of a saved counter into a
// draw for a trophy, which falls onto a pedestal, is unlocked and saved; its
// cameras follow the stick. The ports by topic in the folder beside this file.
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::_tyFigupon_80315C44, _tyFigupon_80315C44, rk::none},
    {at::_tyFigupon_80316170, _tyFigupon_80316170, rk::none},
    {at::_tyFigupon_8031638C, _tyFigupon_8031638C, rk::r3},
    {at::_tyFigupon_80316420, _tyFigupon_80316420, rk::none},
    {at::_tyFigupon_803168DC, _tyFigupon_803168DC, rk::none},
    {at::_tyFigupon_80316BF8, _tyFigupon_80316BF8, rk::none},
    {at::_tyFigupon_80316C24, _tyFigupon_80316C24, rk::none},
    {at::_tyFigupon_8031753C, _tyFigupon_8031753C, rk::none},
    {at::_tyFigupon_80317A60, _tyFigupon_80317A60, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
