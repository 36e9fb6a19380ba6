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
    {at::_Toy_8030B530, _Toy_8030B530, rk::none},
    {at::_Toy_8030E110, _Toy_8030E110, rk::none},
    {at::_Toy_803102C4, _Toy_803102C4, rk::none},
    {at::Toy_80311680, Toy_80311680, rk::none},
    {at::_Toy_80311788, _Toy_80311788, rk::none},
    {at::Toy_8031234C, Toy_8031234C, rk::none},
    {at::Toy_803124BC, Toy_803124BC, rk::none},
    {at::Toy_8031263C, Toy_8031263C, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ty_toy
