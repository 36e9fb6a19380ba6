// The screw ball: falls, lands, lies on the floor, is picked up and dropped,
// and thrown falls spinning; it breaks on whatever it hits or clanks with.
#include "game/port.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itscball {
namespace {

namespace at {
// These are guest addresses, used both as table keys in kPorts and as template arguments to the
// step handlers. it_80294AD0 serves only in the second way here: three collision rows pass it on,
// and it has no row of its own.
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 itScball_Logic30_Spawned = 0x80294AB0;
constexpr u32 it_80294AD0 = 0x80294AD0;
constexpr u32 itScball_UnkMotion0_Anim = 0x80294B20;
constexpr u32 itScball_UnkMotion0_Phys = 0x80294B28;
constexpr u32 itScball_UnkMotion0_Coll = 0x80294B2C;
constexpr u32 it_80294B58 = 0x80294B58;
constexpr u32 itScball_UnkMotion1_Anim = 0x80294B80;
constexpr u32 itScball_UnkMotion1_Coll = 0x80294BB8;
constexpr u32 itScball_Logic30_PickedUp = 0x80294BE4;
constexpr u32 itScball_UnkMotion2_Anim = 0x80294C0C;
constexpr u32 itScball_Logic30_Thrown = 0x80294C3C;
constexpr u32 itScball_UnkMotion3_Anim = 0x80294C64;
constexpr u32 itScball_UnkMotion3_Coll = 0x80294CB8;
constexpr u32 itScball_Logic30_EnteredAir = 0x80294CE4;
constexpr u32 itScball_UnkMotion4_Anim = 0x80294D0C;
constexpr u32 itScball_UnkMotion4_Phys = 0x80294D14;
constexpr u32 itScball_UnkMotion4_Coll = 0x80294D18;
constexpr u32 itScball_Logic30_DmgDealt = 0x80294D4C;
constexpr u32 itScball_Logic30_Clanked = 0x80294D54;
constexpr u32 itScball_Logic30_Reflected = 0x80294D5C;
constexpr u32 itScball_Logic30_HitShield = 0x80294D7C;
}  // namespace at

namespace rk = rt::return_kind;
namespace ik = item_kind;

// Rows that change the state sit beside the rows that serve it. The two states whose collision
// handlers use it_8026E15C share the same pair of addresses, so a change to one of those rows
// probably belongs in the other too. it_80294B58 is reached from three places: the spawn row
// forwards to it, and the collision rows of motions 0 and 4 name it as a follow-up, which makes it
// the common way into the fall.
constexpr Port kPorts[] = {
    {at::itScball_Logic30_Spawned, state_callbacks::forward<kBody, at::it_80294B58>, rk::none},
    {at::itScball_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itScball_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itScball_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_80294B58>, rk::r3},
    {at::it_80294B58, ik::enter_fall, rk::none},
    {at::itScball_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itScball_UnkMotion1_Coll, ik::step_then<at::it_8026E15C, at::it_80294AD0>, rk::r3},
    {at::itScball_Logic30_PickedUp, ik::enter_state<2, 2>, rk::none},
    {at::itScball_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itScball_Logic30_Thrown, ik::enter_state<3, 6>, rk::none},
    {at::itScball_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itScball_UnkMotion3_Coll, ik::step_then<at::it_8026E15C, at::it_80294AD0>, rk::r3},
    {at::itScball_Logic30_EnteredAir, item_shared::entered_air, rk::none},
    {at::itScball_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itScball_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itScball_UnkMotion4_Coll, ik::step_then<at::it_8026E8C4, at::it_80294AD0, at::it_80294B58>, rk::r3},
    {at::itScball_Logic30_DmgDealt, rt::return_one_port, rk::r3},
    {at::itScball_Logic30_Clanked, rt::return_one_port, rk::r3},
    {at::itScball_Logic30_Reflected, item_shared::reflected, rk::r3},
    {at::itScball_Logic30_HitShield, item_shared::clank, rk::r3},
};
// Rows must stay in rising address order, for example 0x80294AB0 before 0x80294B20. A row added
// out of place stops the build instead of failing at run time.
static_assert(ascending(kPorts));

}  // namespace

// Everything above has internal linkage through the unnamed namespace, so this is the one function
// other units can link to. The handlers become reachable by address through it.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itscball
