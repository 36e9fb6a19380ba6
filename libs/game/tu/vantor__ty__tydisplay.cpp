// The trophy display scene: trophies set out on a floor in rings, a grid or
// rows, its camera, lights and model, a debug view of one trophy, and the
// lookups and pedestal models other scenes take from its data; the ports by
// topic in the folder beside this file.
#include "game/tu/vantor__ty__tydisplay/addresses.h"
#include "game/tu/vantor__ty__tydisplay/ports.h"

namespace korv::game::tu::u_vantor_ty_tydisplay {
namespace {

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::_tyDisplay_8031830C, _tyDisplay_8031830C, rk::none},
    {at::_tyDisplay_80318714, _tyDisplay_80318714, rk::none},
    {at::_tyDisplay_80318B1C, _tyDisplay_80318B1C, rk::none},
    {at::_tyDisplay_80318CB4, _tyDisplay_80318CB4, rk::none},
    {at::_tyDisplay_80319540, _tyDisplay_80319540, rk::none},
    {at::_tyDisplay_80319994, _tyDisplay_80319994, rk::none},
    {at::_tyDisplay_80319EF0, _tyDisplay_80319EF0, rk::none},
    {at::_tyDisplay_8031A4EC, _tyDisplay_8031A4EC, rk::none},
    {at::_tyDisplay_8031A94C, _tyDisplay_8031A94C, rk::none},
    {at::_tyDisplay_8031B1FC, _tyDisplay_8031B1FC, rk::none},
    {at::_tyDisplay_8031B328, _tyDisplay_8031B328, rk::none},
    {at::tyDisplay_Scene_OnEnter, tyDisplay_Scene_OnEnter, rk::none},
    {at::_tyDisplay_8031B850, _tyDisplay_8031B850, rk::none},
    {at::tyDisplay_Scene_OnFrame, tyDisplay_Scene_OnFrame, rk::none},
    {at::tyDisplay_8031B9DC, tyDisplay_8031B9DC, rk::r3},
    {at::_tyDisplay_8031BA78, _tyDisplay_8031BA78, rk::none},
    {at::tyDisplay_8031BB34, tyDisplay_8031BB34, rk::r3},
    {at::tyDisplay_8031BB94, tyDisplay_8031BB94, rk::r3},
    {at::_tyDisplay_8031BBF4, _tyDisplay_8031BBF4, rk::r3},
    {at::_tyDisplay_8031BC54, _tyDisplay_8031BC54, rk::r3},
    {at::_tyDisplay_8031BF34, _tyDisplay_8031BF34, rk::none},
    {at::_tyDisplay_8031C1D0, _tyDisplay_8031C1D0, rk::none},
    {at::tyDisplay_8031C2CC, tyDisplay_8031C2CC, rk::none},
    {at::tyDisplay_8031C2EC, tyDisplay_8031C2EC, rk::r3},
    {at::tyDisplay_8031C354, tyDisplay_8031C354, rk::r3},
    {at::tyDisplay_8031C454, tyDisplay_8031C454, rk::r3},
    {at::tyDisplay_8031C5E4, tyDisplay_8031C5E4, rk::r3},
    {at::tyDisplay_8031C8B8, tyDisplay_8031C8B8, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ty_tydisplay
