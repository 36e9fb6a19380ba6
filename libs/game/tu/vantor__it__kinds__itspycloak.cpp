// The cloaking item: falls, lands and lies on the floor turned to its slope,
// is picked up and dropped; what it does for a fighter lies elsewhere.
#include "game/port.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itspycloak {
namespace {

namespace at {
// Binds the cloak's callback addresses to shared handlers and adds no handler body of its own.
// Spawning does nothing but forward to the fall entry, with no use count to set up as the wand
// has. From there the collision rows choose the next entry by address, while a pick-up sets state
// 2 directly.
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 itSpyCloak_Logic33_Spawned = 0x80295C48;
constexpr u32 it_80295C68 = 0x80295C68;
constexpr u32 itSpycloak_UnkMotion0_Anim = 0x80295CB8;
constexpr u32 itSpycloak_UnkMotion0_Phys = 0x80295CC0;
constexpr u32 itSpycloak_UnkMotion0_Coll = 0x80295CC4;
// The fall entry. Three rows hand control here: the spawn, the slope-following step of motion 0
// and the last follow-up of motion 4. A change to its handler reaches all three.
constexpr u32 it_80295D04 = 0x80295D04;
constexpr u32 itSpycloak_UnkMotion3_Anim = 0x80295D2C;
constexpr u32 itSpycloak_UnkMotion1_Phys = 0x80295D34;
constexpr u32 itSpycloak_UnkMotion1_Coll = 0x80295D64;
constexpr u32 itSpyCloak_Logic33_PickedUp = 0x80295D90;
constexpr u32 itSpycloak_UnkMotion2_Anim = 0x80295DB8;
constexpr u32 itSpycloak_UnkMotion3_Phys = 0x80295DE8;
constexpr u32 itSpycloak_UnkMotion3_Coll = 0x80295E18;
constexpr u32 itSpyCloak_Logic33_EnteredAir = 0x80295E4C;
constexpr u32 itSpycloak_UnkMotion4_Anim = 0x80295E74;
constexpr u32 itSpycloak_UnkMotion4_Phys = 0x80295E7C;
constexpr u32 itSpycloak_UnkMotion4_Coll = 0x80295E80;
constexpr u32 itSpyCloak_Logic33_EvtUnk = 0x80295EB4;
}  // namespace at

namespace rk = rt::return_kind;
namespace ik = item_kind;
namespace fl = item_floor;

// Motions 1 and 3 share the gravity handler but differ on contact: motion 1 names a follow-up
// address, while motion 3 names none and answers through r3. The entered-air row passes no state
// number, so that choice lies in the shared handler and not in this table.
constexpr Port kPorts[] = {
    {at::itSpyCloak_Logic33_Spawned, state_callbacks::forward<kBody, at::it_80295D04>, rk::none},
    {at::itSpycloak_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itSpycloak_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itSpycloak_UnkMotion0_Coll, fl::grounded_on_slope<at::it_80295D04>, rk::r3},
    {at::it_80295D04, ik::enter_fall, rk::none},
    {at::itSpycloak_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itSpycloak_UnkMotion1_Phys, ik::gravity, rk::none},
    {at::itSpycloak_UnkMotion1_Coll, ik::step_then<at::it_8026E15C, at::it_80295C68>, rk::r3},
    {at::itSpyCloak_Logic33_PickedUp, ik::enter_state<2, 2>, rk::none},
    {at::itSpycloak_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itSpycloak_UnkMotion3_Phys, ik::gravity, rk::none},
    {at::itSpycloak_UnkMotion3_Coll, fl::on_floor_result, rk::r3},
    {at::itSpyCloak_Logic33_EnteredAir, item_shared::entered_air, rk::none},
    {at::itSpycloak_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itSpycloak_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itSpycloak_UnkMotion4_Coll, ik::step_then<at::it_8026E8C4, at::it_80295C68, at::it_80295D04>, rk::r3},
    {at::itSpyCloak_Logic33_EvtUnk, item_shared::evt_unk, rk::none},
};
// A new row has to go in by address, not beside related callbacks, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

// Has to run before the addresses above lead to these handlers.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itspycloak
