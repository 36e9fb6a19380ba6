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
// Each row ties a guest address to the handler that runs for it and to the place where its result
// is left. Handlers listed bare take the Cpu and read their own registers. Those wrapped in an
// entry template are bodies with ordinary parameters: the template's name tells which registers
// feed them and, after "to", where the result goes. The return kind has to agree with that name:
// to_r3 goes with r3, to_f1 with f1, to_r3_low_half with r3_half, and a wrapper without "to" goes
// with none. Toy_RemoveUserData has no body of its own and uses the shared free_user_data.
constexpr Port kPorts[] = {
    {at::un_80304470, entry::to_r3<un_80304470>, rk::r3},
    {at::un_80304510, entry::to_r3<un_80304510>, rk::r3},
    {at::un_803045A0, entry::to_r3<un_803045A0>, rk::r3},
    {at::un_80304690, entry::to_r3<un_80304690>, rk::r3},
    {at::un_80304780, entry::to_r3<un_80304780>, rk::r3},
    {at::Toy_GetTrophyTotal, entry::to_r3<Toy_GetTrophyTotal>, rk::r3},
    {at::Toy_803048C0, entry::r3_to_r3<Toy_803048C0>, rk::r3},
    {at::Toy_80304924, entry::r3_to_r3<Toy_80304924>, rk::r3},
    {at::Toy_80304988, entry::r3<Toy_80304988>, rk::none},
    {at::Toy_803049F4, entry::r3_to_r3<Toy_803049F4>, rk::r3},
    {at::Toy_80304A58, entry::r3<Toy_80304A58>, rk::none},
    {at::Toy_80304B0C, entry::r3_to_r3<Toy_80304B0C>, rk::r3},
    {at::Toy_80304B94, Toy_80304B94, rk::r3},
    {at::Toy_80304CC8, entry::r3_to_r3<Toy_80304CC8>, rk::r3},
    {at::_Toy_80304D30, _Toy_80304D30, rk::r3},
    {at::Toy_80305058, Toy_80305058, rk::r3},
    {at::_Toy_803053C4, _Toy_803053C4, rk::none},
    {at::Toy_SetUnlockState, Toy_SetUnlockState, rk::none},
    {at::Toy_80305918, Toy_80305918, rk::none},
    {at::Toy_80305B88, Toy_80305B88, rk::r3},
    {at::Toy_80305C44, Toy_80305C44, rk::r3},
    {at::Toy_80305D00, Toy_80305D00, rk::f1},
    {at::Toy_80305DB0, entry::to_f1<Toy_80305DB0>, rk::f1},
    {at::Toy_80305EB4, entry::to_f1<Toy_80305EB4>, rk::f1},
    {at::Toy_80305FB8, entry::to_f1<Toy_80305FB8>, rk::f1},
    {at::Toy_803060BC, Toy_803060BC, rk::f1},
    {at::Toy_803062BC, entry::r3_to_r3_low_half<Toy_803062BC>, rk::r3_half},
    {at::_Toy_803062EC, entry::r3_r4_f1<_Toy_803062EC>, rk::none},
    {at::Toy_803063D4, entry::r3_r4_r5_to_r3<Toy_803063D4>, rk::r3},
    {at::_Toy_803064B8, entry::r3_half_r4_byte_to_r3_low_half<_Toy_803064B8>, rk::r3_half},
    {at::_Toy_8030663C, _Toy_8030663C, rk::none},
    {at::Toy_803067BC, entry::r3_r4<Toy_803067BC>, rk::none},
    {at::Toy_803068E0, entry::r3<Toy_803068E0>, rk::none},
    {at::Toy_80306930, entry::r3<Toy_80306930>, rk::none},
    {at::Toy_80306954, entry::r3<Toy_80306954>, rk::none},
    {at::_Toy_80306A0C, entry::r3<_Toy_80306A0C>, rk::none},
    {at::Toy_80306A48, Toy_80306A48, rk::none},
    {at::Toy_80306B18, entry::r3_to_r6_to_r3<Toy_80306B18>, rk::r3},
    {at::Toy_80306BB8, entry::r3<Toy_80306BB8>, rk::none},
    {at::_Toy_80306C5C, entry::r3<_Toy_80306C5C>, rk::none},
    {at::Toy_RemoveUserData, free_user_data, rk::none},
    {at::Toy_80306D14, Toy_80306D14, rk::none},
    {at::Toy_80306D70, Toy_80306D70, rk::none},
    {at::Toy_LoadLObjList, Toy_LoadLObjList, rk::r3},
    {at::_Toy_80307018, _Toy_80307018, rk::none},
    {at::_Toy_8030715C, _Toy_8030715C, rk::none},
    {at::Toy_80307470, entry::r3<Toy_80307470>, rk::none},
    {at::_Toy_803075E8, entry::r3<_Toy_803075E8>, rk::none},
    {at::_Toy_80307828, entry::r3<_Toy_80307828>, rk::none},
    {at::_Toy_803078E4, _Toy_803078E4, rk::none},
    {at::_Toy_80307BA0, _Toy_80307BA0, rk::r3},
    {at::Toy_80307E84, entry::r3<Toy_80307E84>, rk::none},
    {at::_Toy_80307F64, entry::r3_r4<_Toy_80307F64>, rk::none},
    {at::Toy_8030813C, Toy_8030813C, rk::r3},
    {at::Toy_80308250, Toy_80308250, rk::none},
    {at::Toy_803082F8, entry::r3_to_r3<Toy_803082F8>, rk::r3},
    {at::Toy_80308328, Toy_80308328, rk::r3},
    {at::Toy_80308354, entry::r3_half_to_r3<Toy_80308354>, rk::r3},
    {at::Toy_803083D8, Toy_803083D8, rk::none},
    {at::_Toy_803084A0, entry::r3<_Toy_803084A0>, rk::none},
    {at::Toy_803087F4, Toy_803087F4, rk::r3},
    {at::_Toy_80308DC8, entry::r3<_Toy_80308DC8>, rk::none},
    {at::_Toy_80308F04, entry::r3<_Toy_80308F04>, rk::none},
    {at::_Toy_80309338, entry::r3_r4_to_f1_first_half<_Toy_80309338>, rk::f1},
    {at::_Toy_80309404, _Toy_80309404, rk::none},
    {at::_Toy_8030B530, _Toy_8030B530, rk::none},
    {at::_Toy_8030E110, _Toy_8030E110, rk::none},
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
// Checked while compiling, so a row put in the wrong place fails the build instead of showing up
// at run time. The order is that of the guest addresses, not of the names: Toy_GetTrophyTotal
// stands between un_80304780 and Toy_803048C0, and Toy_SetUnlockState between _Toy_803053C4 and
// Toy_80305918. A new port therefore goes in by its address, wherever its topic or its name would
// otherwise place it.
static_assert(ascending(kPorts));

}  // namespace

// The table sits in the unnamed namespace, so this function is the way for other units to get
// these ports onto a Cpu. It only registers and runs none of the handlers. A body that is defined
// but has no row in the table is not registered by this call, so adding a port takes both the
// function and its row.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ty_toy
