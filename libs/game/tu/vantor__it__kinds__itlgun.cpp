// The light gun: falls, lands, lies on the floor and is picked up; held, it
// hands its muzzle offset to the firing fighter, fires rays while it has
// shots and stays in its firing state for a count of frames; thrown or
// dropped it spins as it falls, and an empty one no longer lands on its own.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/limited_use_item_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itlgun {
namespace {

namespace at {
// Drives a pickup item with a limited number of shots through falling, resting, held, firing,
// thrown and airborne states. Two values on the item carry the logic: the shots left, loaded from
// the attributes at spawn, and a countdown that matters only while firing. Firing takes two
// separate entries, one that uses up a shot and sends the ray, and one that starts the countdown
// and enters the firing state; neither calls the other. The animation step then counts down and
// returns the gun to the held state. The remaining callbacks are shared steps chosen in kPorts.
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 itLGun_Logic16_Spawned = 0x8028E738;
constexpr u32 it_8028E774 = 0x8028E774;
constexpr u32 it_8028E79C = 0x8028E79C;
constexpr u32 it_8028E7D8 = 0x8028E7D8;
constexpr u32 itLgun_UnkMotion0_Anim = 0x8028E828;
constexpr u32 itLgun_UnkMotion0_Phys = 0x8028E830;
constexpr u32 itLgun_UnkMotion0_Coll = 0x8028E834;
constexpr u32 it_8028E860 = 0x8028E860;
constexpr u32 itLgun_UnkMotion4_Anim = 0x8028E888;
constexpr u32 itLgun_UnkMotion1_Phys = 0x8028E890;
constexpr u32 itLgun_UnkMotion4_Coll = 0x8028E8C0;
constexpr u32 itLGun_Logic16_PickedUp = 0x8028E904;
constexpr u32 itLgun_UnkMotion2_Anim = 0x8028E92C;
constexpr u32 itLgun_UnkMotion2_Phys = 0x8028E934;
constexpr u32 it_8028E938 = 0x8028E938;
constexpr u32 itLgun_UnkMotion3_Anim = 0x8028E96C;
constexpr u32 itLgun_UnkMotion3_Phys = 0x8028E9B4;
constexpr u32 itLGun_Logic16_Dropped = 0x8028E9B8;
constexpr u32 itLGun_Logic16_Thrown = 0x8028E9E0;
constexpr u32 itLgun_UnkMotion4_Phys = 0x8028EA08;
constexpr u32 itLGun_Logic16_DmgDealt = 0x8028EA54;
constexpr u32 itLGun_Logic16_Clanked = 0x8028EA78;
constexpr u32 itLGun_Logic16_HitShield = 0x8028EA9C;
constexpr u32 itLGun_Logic16_Reflected = 0x8028EAC0;
constexpr u32 itLGun_Logic16_ShieldBounced = 0x8028EAE0;
constexpr u32 itLGun_Logic16_EnteredAir = 0x8028EB00;
constexpr u32 itLgun_UnkMotion5_Anim = 0x8028EB28;
constexpr u32 itLgun_UnkMotion5_Phys = 0x8028EB30;
constexpr u32 itLgun_UnkMotion5_Coll = 0x8028EB34;
constexpr u32 itLGun_Logic16_EvtUnk = 0x8028EB68;
constexpr u32 it_80298168 = 0x80298168;
}  // namespace at

// The light gun's attribute block (kind data +4).
namespace attr {
constexpr u32 shots = 0x00;   // s32, of a new gun
// Starts right after the shot count and covers 0x04, 0x08 and 0x0C.
constexpr u32 muzzle = 0x04;  // three f32
}  // namespace attr

// Frames left in the firing state.
constexpr u32 kFiringFrames = 0xDD4;  // s32
// Counted down once per animation step: the 40th step brings it to 0 and ends the firing state.
constexpr u32 kFiringLength = 40;
// State numbers. Pickup and the end of firing both enter kHeld.
constexpr u32 kHeld = 2, kFiring = 3;

void itLGun_Logic16_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Copied onto the item, so firing lowers this gun's own count and leaves the shared attribute
  // block as it was.
  set_word(cpu, ip + item::uses_left, word(cpu, item::kind_attrs(cpu, ip) + attr::shots));
  set_word(cpu, ip + kFiringFrames, 0);
  // A new gun starts out falling; the floor step brings it to rest later.
  call_from<kBody, at::it_8028E860>(cpu, {gobj});
}

// The ray leaves whatever the count: the firing fighter asks whether the gun
// is empty first. The count stops at 0.
void it_8028E79C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // The start point is taken from r4 now, before the call below reloads the argument registers.
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), start = cpu.regs.gpr[4];
  // The address of the count, not the count itself.
  const u32 shots = ip + item::uses_left;
  // Compared as signed, so a count of 1 drops to 0 and a count of 0 or below is left alone.
  if (i32(word(cpu, shots)) > 0) set_word(cpu, shots, word(cpu, shots) - 1);
  // The caller's float argument is passed on in f1, rounded to single precision.
  set_fpr(cpu.regs, 1, ppc::frsp(cpu.regs.fpr[1].ps0));
  call_from<kBody, at::it_80298168>(cpu, {word(cpu, ip + item::owner), start});
}

void it_8028E938(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // Set, not added to: firing again during the countdown starts a full 40 frames over.
  set_word(cpu, gobj_user_data(cpu, gobj) + kFiringFrames, kFiringLength);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kFiring, 2});
}

void itLgun_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], left = gobj_user_data(cpu, gobj) + kFiringFrames;
  // Lowered before the test, so a count of 1 leaves the firing state on this step, and so does one
  // that is already 0.
  set_word(cpu, left, word(cpu, left) - 1);
  if (i32(word(cpu, left)) < 1) call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeld, 2});
  // Returns 0 even on the frame that leaves the state; the call above may have changed r3.
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;
namespace ik = item_kind;
namespace fl = item_floor;

// Dropped and thrown share state 4 and are the only entries here with option 6. Dealing damage,
// clanking and hitting a shield all run the same clank step. The state 4 collision row asks for
// uses left before it may land, while the state 5 row has no such condition.
constexpr Port kPorts[] = {
    {at::itLGun_Logic16_Spawned, itLGun_Logic16_Spawned, rk::none},
    {at::it_8028E774, limited_use::copy_attr_vector<attr::muzzle>, rk::none},
    {at::it_8028E79C, it_8028E79C, rk::none},
    {at::it_8028E7D8, item_kind::rest_from_stop, rk::none},
    {at::itLgun_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itLgun_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itLgun_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_8028E860>, rk::r3},
    {at::it_8028E860, ik::enter_fall, rk::none},
    {at::itLgun_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itLgun_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itLgun_UnkMotion4_Coll, fl::air_step_while_uses_left<at::it_8028E7D8>, rk::r3},
    {at::itLGun_Logic16_PickedUp, ik::enter_state<kHeld, 2>, rk::none},
    {at::itLgun_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itLgun_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::it_8028E938, it_8028E938, rk::none},
    {at::itLgun_UnkMotion3_Anim, itLgun_UnkMotion3_Anim, rk::r3},
    {at::itLgun_UnkMotion3_Phys, rt::empty_port, rk::none},
    {at::itLGun_Logic16_Dropped, ik::enter_state<4, 6>, rk::none},
    {at::itLGun_Logic16_Thrown, ik::enter_state<4, 6>, rk::none},
    {at::itLgun_UnkMotion4_Phys, item_shared::flight_physics, rk::none},
    {at::itLGun_Logic16_DmgDealt, item_shared::clank, rk::r3},
    {at::itLGun_Logic16_Clanked, item_shared::clank, rk::r3},
    {at::itLGun_Logic16_HitShield, item_shared::clank, rk::r3},
    {at::itLGun_Logic16_Reflected, item_shared::reflected, rk::r3},
    {at::itLGun_Logic16_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itLGun_Logic16_EnteredAir, ik::enter_state<5, 2>, rk::none},
    {at::itLgun_UnkMotion5_Anim, rt::return_zero_port, rk::r3},
    {at::itLgun_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::itLgun_UnkMotion5_Coll, ik::step_then<at::it_8026E8C4, at::it_8028E7D8, at::it_8028E860>, rk::r3},
    {at::itLGun_Logic16_EvtUnk, item_shared::evt_unk, rk::none},
};
// Holds the rows to rising address order at compile time.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itlgun
