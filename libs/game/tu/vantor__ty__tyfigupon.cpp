// The trophy pedestal scene: a draw for a trophy paid with units of a saved
// counter, the flying pieces, the award onto the pedestal with its unlock and
// save, and the scene's cameras and models; the ports by topic in the folder
// beside this file.
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::_tyFigupon_80314AA8, _tyFigupon_80314AA8, rk::none},
    {at::_tyFigupon_80314B54, _tyFigupon_80314B54, rk::r3},
    {at::_tyFigupon_80314BE4, _tyFigupon_80314BE4, rk::none},
    {at::_tyFigupon_80314C5C, _tyFigupon_80314C5C, rk::none},
    {at::_tyFigupon_803152BC, _tyFigupon_803152BC, rk::none},
    {at::_tyFigupon_803153EC, _tyFigupon_803153EC, rk::none},
    {at::_tyFigupon_80315574, _tyFigupon_80315574, rk::none},
    {at::_tyFigupon_803155C8, _tyFigupon_803155C8, rk::none},
    {at::_tyFigupon_80315C44, _tyFigupon_80315C44, rk::none},
    {at::_tyFigupon_80316170, _tyFigupon_80316170, rk::none},
    {at::_tyFigupon_8031638C, _tyFigupon_8031638C, rk::r3},
    {at::_tyFigupon_80316420, _tyFigupon_80316420, rk::none},
    {at::_tyFigupon_803168DC, _tyFigupon_803168DC, rk::none},
    {at::_tyFigupon_80316BF8, _tyFigupon_80316BF8, rk::none},
    {at::_tyFigupon_80316C24, _tyFigupon_80316C24, rk::none},
    {at::_tyFigupon_8031753C, _tyFigupon_8031753C, rk::none},
    {at::_tyFigupon_80317A60, _tyFigupon_80317A60, rk::none},
    {at::tyFigupon_Scene_OnEnter, tyFigupon_Scene_OnEnter, rk::none},
    {at::_tyFigupon_803181BC, _tyFigupon_803181BC, rk::r3},
    {at::tyFigupon_Scene_OnFrame, tyFigupon_Scene_OnFrame, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
