// The star wand: a use count its holder's swings spend on stars, the tip
// offset they fire from, and a plain throwable item's states, spinning in
// flight after a throw or a drop and removed on its first floor contact
// once the uses are spent.
#include "game/port.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/limited_use_item_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itspirewand {
namespace {

namespace at {
// Binds the wand's callback addresses to shared handlers, with state numbers and follow-up
// addresses filled in as template arguments, so its behaviour is chosen in the table and not in
// function bodies. A spawned wand goes through it_80292488 into the fall, and the collision rows
// of motions 0 and 5 name that same entry as the way back into it. Pick-up, throw, drop and
// entering the air each set a state directly. None of this takes effect until register_tu has run.
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 itSpirewand_Logic22_Spawned = 0x80292360;
constexpr u32 it_80292394 = 0x80292394;
constexpr u32 it_802923BC = 0x802923BC;
// The landing entry, named by the collision rows of motions 1, 3, 4 and 5. A change to its handler
// therefore alters how the wand comes to rest after a fall, a throw and a drop alike.
constexpr u32 it_802923F8 = 0x802923F8;
constexpr u32 itSpirewand_UnkMotion0_Anim = 0x80292450;
constexpr u32 itSpirewand_UnkMotion0_Phys = 0x80292458;
constexpr u32 itSpirewand_UnkMotion0_Coll = 0x8029245C;
constexpr u32 it_80292488 = 0x80292488;
constexpr u32 itSpirewand_UnkMotion4_Anim = 0x802924B0;
constexpr u32 itSpirewand_UnkMotion1_Phys = 0x802924B8;
constexpr u32 itSpirewand_UnkMotion1_Coll = 0x802924E8;
constexpr u32 itSpirewand_Logic22_PickedUp = 0x80292514;
constexpr u32 itSpirewand_UnkMotion2_Anim = 0x8029253C;
constexpr u32 itSpirewand_UnkMotion2_Phys = 0x80292544;
constexpr u32 itSpirewand_Logic22_Dropped = 0x80292548;
constexpr u32 itSpirewand_UnkMotion4_Coll = 0x80292570;
constexpr u32 itSpirewand_Logic22_Thrown = 0x802925B4;
constexpr u32 itSpirewand_UnkMotion4_Phys = 0x802925DC;
constexpr u32 itSpirewand_UnkMotion3_Coll = 0x80292628;
constexpr u32 itSpirewand_Logic22_DmgDealt = 0x8029266C;
constexpr u32 itSpirewand_Logic22_EnteredAir = 0x802926A8;
constexpr u32 itSpirewand_UnkMotion5_Anim = 0x802926D0;
constexpr u32 itSpirewand_UnkMotion5_Phys = 0x802926D8;
constexpr u32 itSpirewand_UnkMotion5_Coll = 0x802926DC;
constexpr u32 itSpirewand_Logic22_Clanked = 0x80292710;
constexpr u32 itSpirewand_Logic22_Reflected = 0x8029274C;
constexpr u32 itSpirewand_Logic22_HitShield = 0x8029276C;
constexpr u32 itSpirewand_Logic22_ShieldBounced = 0x802927A8;
constexpr u32 itSpirewand_Logic22_EvtUnk = 0x802927C8;
// The star's spawn, bound in the star's own table with kind 36. The wand reaches it by address
// alone, so this value must equal the one declared there.
constexpr u32 it_802988E4 = 0x802988E4;
}  // namespace at

// A byte offset. The three singles take 0x04, 0x08 and 0x0C, so the vector ends just before 0x10.
constexpr u32 kTipAttr = 0x04;  // 3 x f32

namespace rk = rt::return_kind;
namespace ik = item_kind;
namespace lu = limited_use;

// The return kind has to agree with the handler: return_zero_port answers in r3, while the state
// entries give nothing back. State numbers must agree across rows too: a throw enters 3 and a drop
// 4, and bounce_in_flight is given the same pair for damage dealt, a clank and a shield hit.
// Follow-ups are plain u32 addresses, so a wrong constant still compiles.
constexpr Port kPorts[] = {
    {at::itSpirewand_Logic22_Spawned, lu::spawned<at::it_80292488>, rk::none},
    {at::it_80292394, lu::copy_attr_vector<kTipAttr>, rk::none},
    {at::it_802923BC, lu::use_and_spawn<at::it_802988E4>, rk::none},
    {at::it_802923F8, ik::land<ik::ZeroFrom::z>, rk::none},
    {at::itSpirewand_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itSpirewand_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itSpirewand_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_80292488>, rk::r3},
    {at::it_80292488, ik::enter_fall, rk::none},
    {at::itSpirewand_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itSpirewand_UnkMotion1_Phys, ik::gravity, rk::none},
    {at::itSpirewand_UnkMotion1_Coll, ik::step_then<at::it_8026E15C, at::it_802923F8>, rk::r3},
    {at::itSpirewand_Logic22_PickedUp, ik::enter_state<2, 2>, rk::none},
    {at::itSpirewand_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itSpirewand_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itSpirewand_Logic22_Dropped, ik::enter_state<4, 6>, rk::none},
    {at::itSpirewand_UnkMotion4_Coll, item_floor::air_step_while_uses_left<at::it_802923F8>, rk::r3},
    {at::itSpirewand_Logic22_Thrown, ik::enter_state<3, 6>, rk::none},
    {at::itSpirewand_UnkMotion4_Phys, item_shared::flight_physics, rk::none},
    {at::itSpirewand_UnkMotion3_Coll, item_floor::air_step_while_uses_left<at::it_802923F8>, rk::r3},
    {at::itSpirewand_Logic22_DmgDealt, lu::bounce_in_flight<3, 4>, rk::r3},
    {at::itSpirewand_Logic22_EnteredAir, ik::enter_state<5, 2>, rk::none},
    {at::itSpirewand_UnkMotion5_Anim, rt::return_zero_port, rk::r3},
    {at::itSpirewand_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itSpirewand_UnkMotion5_Coll, ik::step_then<at::it_8026E8C4, at::it_802923F8, at::it_80292488>, rk::r3},
    {at::itSpirewand_Logic22_Clanked, lu::bounce_in_flight<3, 4>, rk::r3},
    {at::itSpirewand_Logic22_Reflected, item_shared::reflected, rk::r3},
    {at::itSpirewand_Logic22_HitShield, lu::bounce_in_flight<3, 4>, rk::r3},
    {at::itSpirewand_Logic22_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itSpirewand_Logic22_EvtUnk, item_shared::evt_unk, rk::none},
};
// Rows must stay in rising address order, here from 0x80292360 to 0x802927C8; one put in out of
// place stops the build.
static_assert(ascending(kPorts));

}  // namespace

// Other units define a function with this same name and signature, and only the enclosing
// namespace keeps them apart.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itspirewand
