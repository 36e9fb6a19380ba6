// The tournament's alternate bracket scene: the line of entrants and the
// players of the next match in their slots, each choosing character, costume
// and the random flag and confirming, the next match handed to the preload
// cache, and the rotation of the line after a match; the ports by topic in
// the folder beside this file.
#include "game/tu/vantor__gm__gmtou_2/addresses.h"
#include "game/tu/vantor__gm__gmtou_2/ports.h"

namespace korv::game::tu::u_vantor_gm_gmtou_2 {
namespace {

constexpr rt::ReturnKind kNone = rt::return_kind::none;
constexpr Port kPorts[] = {
    {at::fn_8019BA08, fn_8019BA08, kNone},
    {at::fn_8019BF18, fn_8019BF18, kNone},
    {at::fn_8019BF8C, fn_8019BF8C, kNone},
    {at::fn_8019C048, fn_8019C048, kNone},
    {at::fn_8019C3EC, fn_8019C3EC, kNone},
    {at::fn_8019C570, fn_8019C570, kNone},
    {at::fn_8019C6AC, fn_8019C6AC, kNone},
    {at::fn_8019C744, fn_8019C744, kNone},
    {at::fn_8019CA38, fn_8019CA38, kNone},
    {at::fn_8019CBFC, fn_8019CBFC, kNone},
    {at::fn_8019CC74, fn_8019CC74, kNone},
    {at::fn_8019CDBC, fn_8019CDBC, kNone},
    {at::fn_8019CFA4, fn_8019CFA4, kNone},
    {at::fn_8019D074, fn_8019D074, kNone},
    {at::fn_8019D1BC, fn_8019D1BC, kNone},
    {at::fn_8019DD60, fn_8019DD60, kNone},
    {at::gm_Scene_TouAlt_OnFrame, gm_Scene_TouAlt_OnFrame, kNone},
    {at::gm_8019E634, gm_8019E634, kNone},
    {at::gm_Scene_TouAlt_OnEnter, gm_Scene_TouAlt_OnEnter, kNone},
    {at::gm_Scene_TouAlt_OnExit, gm_Scene_TouAlt_OnExit, kNone},
    {at::fn_8019EE80, fn_8019EE80, kNone},
    {at::fn_8019EF08, fn_8019EF08, kNone},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtou_2
