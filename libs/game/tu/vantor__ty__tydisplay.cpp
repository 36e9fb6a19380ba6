// The trophy display scene: trophies set out on a floor by one of four
// arrangements (or one at a time in debug viewing), its camera, lights and
// models, and the entry points other scenes use; the ports by topic in the
// folder beside this file.
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::_tyDisplay_80319994, _tyDisplay_80319994, rk::none},
    {at::_tyDisplay_80319EF0, _tyDisplay_80319EF0, rk::none},
    {at::_tyDisplay_8031A4EC, _tyDisplay_8031A4EC, rk::none},
    {at::_tyDisplay_8031A94C, _tyDisplay_8031A94C, rk::none},
    {at::_tyDisplay_8031B328, _tyDisplay_8031B328, rk::none},
    {at::tyDisplay_Scene_OnEnter, tyDisplay_Scene_OnEnter, rk::none},
    {at::tyDisplay_Scene_OnFrame, tyDisplay_Scene_OnFrame, rk::none},
    {at::_tyDisplay_8031BC54, _tyDisplay_8031BC54, rk::r3},
    {at::_tyDisplay_8031BF34, _tyDisplay_8031BF34, rk::none},
    {at::tyDisplay_8031C2CC, tyDisplay_8031C2CC, rk::none},
    {at::tyDisplay_8031C8B8, tyDisplay_8031C8B8, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
