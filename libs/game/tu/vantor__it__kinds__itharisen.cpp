// The harisen: lies, falls and slides as a plain item; held, its holder's
// swing code sets its scale and puts it through the swing states at the
// animation rate the swing asks for; thrown it lands and rests, dropped it
// spins as it falls and goes on its first floor contact unless uses remain.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_floor_steps.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/limited_use_item_steps.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itharisen {
namespace {

namespace at {
constexpr u32 Item_8026849C = 0x8026849C;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80272F7C = 0x80272F7C;
constexpr u32 it_802927E8 = 0x802927E8;
constexpr u32 it_8029282C = 0x8029282C;
constexpr u32 itHarisen_Logic24_Spawned = 0x8029285C;
constexpr u32 it_8029287C = 0x8029287C;
constexpr u32 itHarisen_UnkMotion0_Anim = 0x802928D4;
constexpr u32 itHarisen_UnkMotion0_Phys = 0x802928DC;
constexpr u32 itHarisen_UnkMotion0_Coll = 0x802928E0;
constexpr u32 it_8029290C = 0x8029290C;
constexpr u32 itHarisen_UnkMotion8_Anim = 0x80292934;
constexpr u32 itHarisen_UnkMotion1_Phys = 0x8029293C;
constexpr u32 itHarisen_UnkMotion1_Coll = 0x8029296C;
constexpr u32 it_80292998 = 0x80292998;
constexpr u32 it_802929C8 = 0x802929C8;
constexpr u32 it_802929F8 = 0x802929F8;
constexpr u32 it_80292A28 = 0x80292A28;
constexpr u32 itHarisen_Logic24_PickedUp = 0x80292A5C;
constexpr u32 itHarisen_UnkMotion6_Anim = 0x80292A84;
constexpr u32 itHarisen_UnkMotion6_Phys = 0x80292A8C;
constexpr u32 itHarisen_Logic24_Dropped = 0x80292A90;
constexpr u32 itHarisen_UnkMotion8_Coll = 0x80292AE8;
constexpr u32 itHarisen_Logic24_Thrown = 0x80292B2C;
constexpr u32 itHarisen_UnkMotion8_Phys = 0x80292B54;
constexpr u32 itHarisen_UnkMotion7_Coll = 0x80292BA0;
constexpr u32 itHarisen_Logic24_DmgDealt = 0x80292BCC;
constexpr u32 itHarisen_Logic24_EnteredAir = 0x80292C08;
constexpr u32 itHarisen_UnkMotion9_Anim = 0x80292C30;
constexpr u32 itHarisen_UnkMotion9_Phys = 0x80292C38;
constexpr u32 itHarisen_UnkMotion9_Coll = 0x80292C3C;
constexpr u32 itHarisen_Logic24_Clanked = 0x80292C70;
constexpr u32 itHarisen_Logic24_Reflected = 0x80292CAC;
constexpr u32 itHarisen_Logic24_HitShield = 0x80292CCC;
constexpr u32 itHarisen_Logic24_ShieldBounced = 0x80292D08;
constexpr u32 itHarisen_Logic24_EvtUnk = 0x80292D28;
}  // namespace at

namespace it = item;

// Read through the item data pointer, unlike kNormalScale, which lies in the block that the item's
// attrs field points to. The two offsets are not interchangeable.
constexpr u32 kSizeFactor = 0x00;   // f32 of the attribute block (kind data +4)
constexpr u32 kNormalScale = 0x60;  // f32 of the common attributes

// States 3 to 6 are the swings. The first three are entered through swing_at_rate with their
// numbers given in kPorts, and only the last needs a name because it_80292A28 enters it by hand.
constexpr u32 kHeld = 2, kLastSwing = 6, kThrown = 7, kDropped = 8, kSliding = 9;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// This is the base for every scale stored in this namespace, so the held size can be undone
// without remembering an earlier value.
f64 normal_scale(Cpu& cpu, u32 ip) { return f32_at(cpu, word(cpu, ip + it::attrs) + kNormalScale); }

// Enlarges or shrinks the harisen for its holder. The result is worked out from the normal scale
// and not from the current one, so calling this twice does not compound: a factor of 1.5 on a
// normal scale of 0.8 gives 1.2 each time.
void it_802927E8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // Follows item data to its +4 word, the kind's attribute block, and takes the factor from there.
  const f64 factor = f32_at(cpu, word(cpu, word(cpu, ip + it::item_data) + 4) + kSizeFactor);
  const f64 scale = ppc::fmuls(factor, normal_scale(cpu, ip));
  store_f32(cpu, ip + it::scale, scale);
  // The stored scale alone is the item's record of its size; the same value is also handed on
  // together with the gobj's object. it_80272F7C takes that object, not the gobj itself.
  call_with_floats(cpu, at::it_80272F7C, {gobj_object(cpu, gobj)}, {scale});
}

// The counterpart of it_802927E8: it puts the normal scale back, dropping the kind's factor. The
// field is stored first because Item_8026849C receives only the gobj and no scale value.
void it_8029282C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  store_f32(cpu, ip + it::scale, normal_scale(cpu, ip));
  call_from<kBody, at::Item_8026849C>(cpu, {gobj});
}

// A swing state at the animation rate the holder passes in f1.
template <u32 State>
void swing_at_rate(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The rate is stored before the state change for two reasons: the new state is entered with it
  // already in place, and f1 may be overwritten by the call.
  store_f32(cpu, item_of(cpu, gobj) + it::anim_rate, cpu.regs.fpr[1].ps0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, 2});
}

// Unlike the other three swings, this one ignores f1 and always runs at rate 1.0, so a rate left
// by an earlier swing does not carry over into it.
void it_80292A28(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  store_f32(cpu, item_of(cpu, gobj) + it::anim_rate, 1.0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kLastSwing, 2});
}

// A drop can interrupt a swing, so both things the swing code may have changed, the animation rate
// and the scale, are put back before the dropped state is entered.
void itHarisen_Logic24_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  store_f32(cpu, ip + it::anim_rate, 1.0);
  // Same two steps as it_8029282C, done here inside this function's own frame instead of through a
  // call to that port.
  store_f32(cpu, ip + it::scale, normal_scale(cpu, ip));
  call_from<kBody, at::Item_8026849C>(cpu, {gobj});
  // The state change comes last, so state 8 begins with the rate and scale already normal.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kDropped, 6});
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// Spawning forwards to it_8029290C, the same fall that states 0 and 9 are given for a lost floor.
// Landings from states 1, 7, 8 and 9 are all routed to it_8029287C, so a change to that entry
// affects each of them. State 8 differs from state 7 in its collision step, which also looks at
// the uses left. Damage dealt, clanking and hitting a shield share one handler, set up with the
// thrown and dropped states.
constexpr Port kPorts[] = {
    {at::it_802927E8, it_802927E8, rk::none},
    {at::it_8029282C, it_8029282C, rk::none},
    {at::itHarisen_Logic24_Spawned, state_callbacks::forward<kBody, at::it_8029290C>, rk::none},
    {at::it_8029287C, ik::land<ik::ZeroFrom::z>, rk::none},
    {at::itHarisen_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itHarisen_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itHarisen_UnkMotion0_Coll, ik::step_then<at::it_8026D62C, at::it_8029290C>, rk::r3},
    {at::it_8029290C, ik::enter_fall, rk::none},
    {at::itHarisen_UnkMotion8_Anim, rt::return_zero_port, rk::r3},
    {at::itHarisen_UnkMotion1_Phys, ik::gravity, rk::none},
    {at::itHarisen_UnkMotion1_Coll, ik::step_then<at::it_8026E15C, at::it_8029287C>, rk::r3},
    {at::it_80292998, swing_at_rate<3>, rk::none},
    {at::it_802929C8, swing_at_rate<4>, rk::none},
    {at::it_802929F8, swing_at_rate<5>, rk::none},
    {at::it_80292A28, it_80292A28, rk::none},
    {at::itHarisen_Logic24_PickedUp, ik::enter_state<kHeld, 2>, rk::none},
    {at::itHarisen_UnkMotion6_Anim, rt::return_zero_port, rk::r3},
    {at::itHarisen_UnkMotion6_Phys, rt::empty_port, rk::none},
    {at::itHarisen_Logic24_Dropped, itHarisen_Logic24_Dropped, rk::none},
    {at::itHarisen_UnkMotion8_Coll, item_floor::air_step_while_uses_left<at::it_8029287C>, rk::r3},
    {at::itHarisen_Logic24_Thrown, ik::enter_state<kThrown, 6>, rk::none},
    {at::itHarisen_UnkMotion8_Phys, item_shared::flight_physics, rk::none},
    {at::itHarisen_UnkMotion7_Coll, ik::step_then<at::it_8026E15C, at::it_8029287C>, rk::r3},
    {at::itHarisen_Logic24_DmgDealt, limited_use::bounce_in_flight<kThrown, kDropped>, rk::r3},
    {at::itHarisen_Logic24_EnteredAir, ik::enter_state<kSliding, 2>, rk::none},
    {at::itHarisen_UnkMotion9_Anim, rt::return_zero_port, rk::r3},
    {at::itHarisen_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::itHarisen_UnkMotion9_Coll, ik::step_then<at::it_8026E8C4, at::it_8029287C, at::it_8029290C>, rk::r3},
    {at::itHarisen_Logic24_Clanked, limited_use::bounce_in_flight<kThrown, kDropped>, rk::r3},
    {at::itHarisen_Logic24_Reflected, item_shared::reflected, rk::r3},
    {at::itHarisen_Logic24_HitShield, limited_use::bounce_in_flight<kThrown, kDropped>, rk::r3},
    {at::itHarisen_Logic24_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itHarisen_Logic24_EvtUnk, item_shared::evt_unk, rk::none},
};
// A port added for a new address has to go in at its sorted place, or this check fails at compile
// time.
static_assert(ascending(kPorts));

}  // namespace

// The one name visible outside the unnamed namespace; the handlers above are reached through the
// addresses registered here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itharisen
