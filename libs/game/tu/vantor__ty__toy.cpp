// The trophy unit: the trophy data and unlock state, the trophy scene with
// its models, lights, camera and viewer procs, and the developer tools; the
// ports by topic in the folder beside this file.
#include "game/shared/body_entries.h"
#include "game/shared/user_data_free.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {
namespace {

namespace rk = rt::return_kind;
namespace entry = body_entry;
constexpr Port kPorts[] = {
    {at::Toy_GetTrophyTotal, entry::to_r3<Toy_GetTrophyTotal>, rk::r3},
    {at::_Toy_80304D30, _Toy_80304D30, rk::r3},
    {at::_Toy_803053C4, _Toy_803053C4, rk::none},
    {at::Toy_SetUnlockState, Toy_SetUnlockState, rk::none},
    {at::Toy_RemoveUserData, free_user_data, rk::none},
    {at::Toy_80308328, Toy_80308328, rk::r3},
    {at::_Toy_80308F04, entry::r3<_Toy_80308F04>, rk::none},
    {at::_Toy_80309338, entry::r3_r4_to_f1_first_half<_Toy_80309338>, rk::f1},
    {at::_Toy_8030B530, _Toy_8030B530, rk::none},
    {at::_Toy_8030FA50, _Toy_8030FA50, rk::none},
    {at::_Toy_8030FE48, _Toy_8030FE48, rk::none},
    {at::_Toy_803102C4, _Toy_803102C4, rk::none},
    {at::Toy_803102D0, Toy_803102D0, rk::none},
    {at::Toy_80310324, Toy_80310324, rk::none},
    {at::Toy_80310660, entry::r3<Toy_80310660>, rk::none},
    {at::_Toy_803109A0, entry::r3_r4_r5<_Toy_803109A0>, rk::none},
    {at::_Toy_80310B48, _Toy_80310B48, rk::none},
    {at::_Toy_803114E8, _Toy_803114E8, rk::none},
    {at::Toy_80311680, Toy_80311680, rk::none},
    {at::_Toy_80311788, _Toy_80311788, rk::none},
    {at::Toy_80311960, Toy_80311960, rk::none},
    {at::Toy_Scene_OnEnter, Toy_Scene_OnEnter, rk::none},
    {at::_Toy_80311F5C, _Toy_80311F5C, rk::none},
    {at::Toy_Scene_OnFrame, Toy_Scene_OnFrame, rk::none},
    {at::_Toy_80312050, _Toy_80312050, rk::none},
    {at::Toy_Mode_OnInit, Toy_Mode_OnInit, rk::none},
    {at::Toy_8031234C, Toy_8031234C, rk::none},
    {at::Toy_803124BC, Toy_803124BC, rk::none},
    {at::Toy_8031263C, Toy_8031263C, rk::none},
    {at::Toy_803127D4, Toy_803127D4, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ty_toy
