// The creature that stands where it lands and takes hits: each hit swings one
// joint of its model (bouncing back at a limit) and loads a counter damage,
// which fades frame by frame, into its first hitbox; its own hit reverses
// the swing. Its life is a frame counter.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/code_assert.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/creature_unit_steps.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_shared_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itgaddel {
namespace {

namespace at {
// Guest addresses. The ones that reappear in kPorts are entry points this unit supplies itself;
// the others are only called, through call_from or call_with_floats.
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80272460 = 0x80272460;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_802754BC = 0x802754BC;
constexpr u32 it_802754D4 = 0x802754D4;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_802CD44C = 0x802CD44C;
constexpr u32 it_802CD4D8 = 0x802CD4D8;
constexpr u32 it_802CD4DC = 0x802CD4DC;
constexpr u32 it_802CD4FC = 0x802CD4FC;
constexpr u32 itGaddel_Logic9_DmgDealt = 0x802CD7B8;
constexpr u32 it_802CD7D4 = 0x802CD7D4;
constexpr u32 itGaddel_UnkMotion0_Anim = 0x802CD8E4;
constexpr u32 itGaddel_UnkMotion0_Phys = 0x802CD954;
constexpr u32 itGaddel_UnkMotion0_Coll = 0x802CD974;
constexpr u32 it_802CD9C0 = 0x802CD9C0;
constexpr u32 itGaddel_UnkMotion1_Anim = 0x802CDA0C;
constexpr u32 itGaddel_UnkMotion1_Phys = 0x802CDA3C;
constexpr u32 itGaddel_UnkMotion1_Coll = 0x802CDA5C;
constexpr u32 it_802CDAA8 = 0x802CDAA8;
constexpr u32 itGaddel_UnkMotion2_Anim = 0x802CDB0C;
constexpr u32 itGaddel_UnkMotion2_Phys = 0x802CDB30;
constexpr u32 itGaddel_UnkMotion2_Coll = 0x802CDBB8;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace it = item;

namespace var {
// Byte offsets from the item data pointer ip. it_802CD44C zeroes all three values before the first
// state is entered, so a new item hangs straight and deals no counter damage.
constexpr u32 swing_speed = 0xE34;     // f32, degrees per frame
constexpr u32 swing_angle = 0xE38;     // f32, degrees
constexpr u32 counter_damage = 0xE3C;  // f32
}  // namespace var

namespace attr {
// Byte offsets from the pointer item::kind_attrs returns. The code reads each entry as an f32
// except lifetime, which is an integer and has to be converted before it can go into the timer.
constexpr u32 start_scale = 0x00;
constexpr u32 counter_factor = 0x04;
constexpr u32 swing_impulse = 0x08;
constexpr u32 counter_max = 0x0C;
constexpr u32 swing_step_opposite = 0x10;
constexpr u32 swing_step_same = 0x14;
constexpr u32 swing_limit = 0x18;
constexpr u32 swing_rest = 0x1C;
constexpr u32 counter_decay = 0x20;
constexpr u32 lifetime = 0x24;  // s32
}  // namespace attr

// Script variable 0 is the kind's swinging flag.
constexpr u32 kSwinging = it::xDAC;
constexpr u32 kSwingJoint = 4 * 4;  // entry 4 of the model's joint table
// Sound number, volume and pan that go together into the one Item_8026AE84 call, made when state 0
// hands over to state 1.
constexpr u32 kEndSound = 10027, kVolume = 127, kPan = 64;
// Stack frame sizes handed to rt::frame_enter by the functions below that call on into other guest
// code.
constexpr u32 kFrameSetup = 32, kFrameStep = 40, kFrameSmall = 24, kFrameFallEnd = 32;
// The bounce at the limit keeps nine tenths of the speed, in double precision.
constexpr u64 kBounceBits = 0xBFECCCCCCCCCCCCDull;

// The factor is pi/180 held as a single, so a joint angle of 90 degrees comes out as about 1.5708.
f64 degrees_to_radians() { return ppc::single_to_double(0x3C8EFA35); }

// |x| as the guest forms it: negated when below 0.0.
f64 magnitude(rt::Regs& r, f64 x) { return fcmp_less(r, x, 0.0) ? ppc::fneg(x) : x; }

// Set-up of a new item, with the object in r3. The item's own fields are filled first, then the
// start scale is applied, and the last call enters state 2. The item therefore starts airborne,
// and itGaddel_UnkMotion2_Phys later moves it to state 0.
void it_802CD44C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSetup);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::facing, 0.0);
  set_word(cpu, ip + kSwinging, 0);
  const u32 life = word(cpu, attrs + attr::lifetime);
  // The integer lifetime becomes a whole-numbered single, 600 becoming 600.0. Both standing states
  // subtract 1.0 a frame from it, so it lands exactly on the 0.0 that itGaddel_UnkMotion1_Anim
  // tests for.
  store_f32(cpu, ip + it::life_timer, ppc::frsp(int_to_float<at::it_802CD44C>(cpu, 0, life, true)));
  store_f32(cpu, ip + var::swing_speed, 0.0);
  store_f32(cpu, ip + var::swing_angle, 0.0);
  store_f32(cpu, ip + var::counter_damage, 0.0);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
  call_from<kBody, at::it_80275444>(cpu, {gobj});
  call_from<kBody, at::it_802CDAA8>(cpu, {gobj});
}

// The speed steps toward its own sign (a zero speed counting as negative),
// by the larger step while the angle lies on the speed's side.
void swing_speed_step(Cpu& cpu, u32 ip, u32 attrs) {
  rt::Regs& r = cpu.regs;
  // Both values are loaded once, before any store, so the choice of branch and the sum use the
  // same speed.
  const f64 a = f32_at(cpu, ip + var::swing_angle), s = f32_at(cpu, ip + var::swing_speed);
  const u32 speed = ip + var::swing_speed;
  // An angle of exactly 0.0 counts as negative, just as a zero speed does, so for ordinary numbers
  // one of the four branches below applies.
  const bool a_pos = fcmp_greater(r, a, 0.0), a_neg = fcmp_less_or_equal(r, a, 0.0);
  const bool s_pos = fcmp_greater(r, s, 0.0), s_neg = fcmp_less_or_equal(r, s, 0.0);
  // The steps change the size of the speed, and the sign of the attribute decides how. With speed
  // 3.0 a step of 0.5 gives 3.5 and a step of -0.5 gives 2.5; with speed -3.0 the same steps give
  // -3.5 and -2.5.
  if (a_pos && s_pos)
    store_f32(cpu, speed, ppc::fadds(s, f32_at(cpu, attrs + attr::swing_step_same)));
  else if (a_neg && s_neg)
    store_f32(cpu, speed, ppc::fsubs(s, f32_at(cpu, attrs + attr::swing_step_same)));
  else if (a_pos && s_neg)
    store_f32(cpu, speed, ppc::fsubs(s, f32_at(cpu, attrs + attr::swing_step_opposite)));
  else if (a_neg && s_pos)
    store_f32(cpu, speed, ppc::fadds(s, f32_at(cpu, attrs + attr::swing_step_opposite)));
}

// The factor is negative, so the speed turns round as it shrinks: 10.0 becomes -9.0. The product
// is formed in double precision and rounded to single once, at the store.
void bounce_speed(Cpu& cpu, u32 ip) {
  const u32 speed = ip + var::swing_speed;
  store_f32(cpu, speed, ppc::frsp(ppc::fmul(f32_at(cpu, speed), ppc::double_of(kBounceBits))));
}

// The swing, then the counter damage into hitbox 0, every frame of states 0
// and 1 (gravity first while airborne).
void it_802CD4FC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameStep);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  if (word(cpu, ip + it::coll_mode) == 1) item_shared::fall_by_attributes(cpu, gobj);
  // With the flag clear the angle, the speed and the joint are left alone, but the counter damage
  // further down is still loaded and decayed.
  if (word(cpu, ip + kSwinging) != 0) {
    swing_speed_step(cpu, ip, attrs);
    const u32 angle = ip + var::swing_angle, speed = ip + var::swing_speed;
    const f64 rest = f32_at(cpu, attrs + attr::swing_rest);
    // Both the angle and the speed must be under the rest threshold. Either alone is ordinary in a
    // swing: the speed is small near a turning point, and the angle is small on each pass through
    // the middle. The speed tested is the one just stepped.
    if (fcmp_less(r, magnitude(r, f32_at(cpu, angle)), rest) &&
        fcmp_less(r, magnitude(r, f32_at(cpu, speed)), f32_at(cpu, attrs + attr::swing_rest))) {
      // Rest snaps both values to exactly 0.0. The joint is still written below in this same
      // frame, so the model ends straight before the cleared flag stops further writes.
      store_f32(cpu, angle, 0.0);
      store_f32(cpu, speed, 0.0);
      set_word(cpu, ip + kSwinging, 0);
    } else {
      // The angle moves by the speed already stepped this frame: 10.0 degrees with a speed of 3.0
      // becomes 13.0.
      store_f32(cpu, angle, ppc::fadds(f32_at(cpu, angle), f32_at(cpu, speed)));
    }
    const f64 limit = f32_at(cpu, attrs + attr::swing_limit);
    // Only an angle beyond the limit bounces; one equal to it does not. With a limit of 45, an
    // angle of 43 and a speed of 5 give 48, which is put back to 45 while the speed becomes -4.5.
    if (fcmp_greater(r, f32_at(cpu, angle), limit)) {
      bounce_speed(cpu, ip);
      store_f32(cpu, angle, limit);
    } else if (fcmp_less(r, f32_at(cpu, angle), ppc::fneg(limit))) {
      // The mirror case: an angle of -48 returns to -45, and a speed of -5 becomes 4.5.
      bounce_speed(cpu, ip);
      store_f32(cpu, angle, ppc::fneg(limit));
    }
    // Two loads: the item holds a pointer to the joint table, and the entry read from that table
    // is the joint's own address.
    const u32 joint = word(cpu, word(cpu, ip + it::joint_table) + kSwingJoint);
    // The item keeps its angle in degrees and only the value handed to the joint is in radians, so
    // 45 degrees is passed as about 0.7854.
    set_joint_euler_from_code<at::it_802CD4FC, 0, 0>(cpu, joint, 2,
                                                     ppc::fmuls(degrees_to_radians(), f32_at(cpu, angle)));
  }
  // The integer result comes back in r3 and the next call takes it from there, so nothing that
  // changes r3 may come between the two.
  call_with_floats(cpu, at::__cvt_fp2unsigned, {}, {f32_at(cpu, ip + var::counter_damage)});
  call_from<kBody, at::it_80272460>(cpu, {ip + it::hitboxes, r.gpr[3], gobj});
  // The decay follows the load, so a fresh value reaches the hitbox once at full size: 12.0 with a
  // decay of 0.5 is loaded as 12.0, then as 11.5. There is no lower bound here; the value keeps
  // falling until a new hit overwrites it.
  store_f32(cpu, ip + var::counter_damage,
            ppc::fsubs(f32_at(cpu, ip + var::counter_damage), f32_at(cpu, attrs + attr::counter_decay)));
}

// Only the sign of the speed changes. The angle and the swinging flag stay, so a swing in progress
// goes back from where it is, and an item at rest stays at rest.
void itGaddel_Logic9_DmgDealt(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  store_f32(cpu, ip + var::swing_speed, ppc::fmuls(f32_at(cpu, ip + var::swing_speed), -1.0));
  cpu.regs.gpr[3] = 0;
}

// The damage taken this frame, converted through the k-th conversion.
f64 damage_taken(Cpu& cpu, u32 ip, u32 k) {
  // All three conversions in it_802CD7D4 read the same damage word; k only tells them apart.
  return ppc::frsp(int_to_float<at::it_802CD7D4>(cpu, k, word(cpu, ip + it::hit_damage_sum), true));
}

// Damage is multiplied by the item's factor first and by the attribute second, with a rounding to
// single each time, so regrouping could change the last bit. The factor's sign sets the direction:
// impulse 2.0, damage 10 and factor -1.0 give -20.0.
f64 swing_impulse(Cpu& cpu, u32 ip, u32 attrs, f64 damage) {
  return ppc::fmuls(f32_at(cpu, attrs + attr::swing_impulse), ppc::fmuls(damage, f32_at(cpu, ip + it::xCCC)));
}

// A hit starts the swing from rest, or replaces a weaker swing's speed; its
// damage times the factor, capped, becomes the counter damage.
void it_802CD7D4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSmall);
  rt::Regs& r = cpu.regs;
  const u32 ip = gobj_user_data(cpu, r.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  const f64 damage = damage_taken(cpu, ip, 0);
  const f64 v = swing_impulse(cpu, ip, attrs, damage);
  // From rest any hit sets the speed, however small. The flag must be set with it, because
  // it_802CD4FC ignores the speed while the flag is clear.
  if (word(cpu, ip + kSwinging) == 0) {
    store_f32(cpu, ip + var::swing_speed, v);
    // Sizes are compared without sign, so a stronger hit may also reverse the swing: 8.0 replaces
    // -6.0, while 6.0 leaves -8.0 alone. An equal hit changes nothing, and the angle is kept in
    // either case.
    set_word(cpu, ip + kSwinging, 1);
  } else if (fcmp_less(r, magnitude(r, f32_at(cpu, ip + var::swing_speed)), magnitude(r, v))) {
    store_f32(cpu, ip + var::swing_speed, swing_impulse(cpu, ip, attrs, damage_taken(cpu, ip, 1)));
  }
  const f64 p = ppc::fmuls(damage, f32_at(cpu, attrs + attr::counter_factor));
  const f64 cap = f32_at(cpu, attrs + attr::counter_max);
  // With a factor of 1.5 and a cap of 20, damage 10 gives 15 and damage 16 gives 24, stored as 20.
  // The result replaces what was left of an earlier counter damage; the two are not added.
  if (fcmp_greater(r, p, cap))
    store_f32(cpu, ip + var::counter_damage, cap);
  else
    store_f32(cpu, ip + var::counter_damage,
              ppc::fmuls(damage_taken(cpu, ip, 2), f32_at(cpu, attrs + attr::counter_factor)));
  r.gpr[3] = 0;
}

void itGaddel_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSmall);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // A zero result moves the item on to state 1 and plays the sound. The timer is counted down
  // either way, so one lifetime spans both standing states, but this callback returns 0 whatever
  // the timer says.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    call_from<kBody, at::it_802CD9C0>(cpu, {gobj});
    call_from<kBody, at::Item_8026AE84>(cpu, {ip, kEndSound, kVolume, kPan});
  }
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  cpu.regs.gpr[3] = 0;
}

// State 1 shares its physics and collision steps with state 0, so a swing under way carries on
// across the change; only the animation callback differs.
void it_802CD9C0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameSmall);
  const u32 gobj = cpu.regs.gpr[3];
  creature::enter_state_pausing_effects_steps(cpu, gobj, gobj_user_data(cpu, gobj), 1);
}

// The end of life: exactly 0.0 (either sign) removes the item.
void itGaddel_UnkMotion1_Anim(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), 1.0));
  cpu.regs.gpr[3] = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::life_timer), 0.0) ? 1 : 0;
}

// The way out of state 2 sits in its physics callback. While it_8027A09C returns 0 the item stays
// as it is; the first other result runs the four calls in order and enters state 0.
void itGaddel_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kFrameFallEnd);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) == 0) return;
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  call_from<kBody, at::it_802756E0>(cpu, {gobj});
  call_from<kBody, at::it_802754D4>(cpu, {gobj});
  call_from<kBody, at::it_802754BC>(cpu, {gobj});
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 0);
}

namespace rk = rt::return_kind;

// States 0 and 1 share this collision step. The function it is given, it_802CD4D8, is registered
// below as one that returns at once, so being called has no effect.
constexpr auto kStand = creature_unit::ground_or_air_step<at::it_8026E15C, at::it_802CD4D8>;

// Each row pairs a guest address with its host function and says whether a result is left in r3.
// Both standing states reach it_802CD4FC through pass_on.
constexpr Port kPorts[] = {
    {at::it_802CD44C, it_802CD44C, rk::none},
    {at::it_802CD4D8, creature::returns_at_once, rk::none},
    {at::it_802CD4DC, creature::forget_departing, rk::none},
    {at::it_802CD4FC, it_802CD4FC, rk::none},
    {at::itGaddel_Logic9_DmgDealt, itGaddel_Logic9_DmgDealt, rk::r3},
    {at::it_802CD7D4, it_802CD7D4, rk::r3},
    {at::itGaddel_UnkMotion0_Anim, itGaddel_UnkMotion0_Anim, rk::r3},
    {at::itGaddel_UnkMotion0_Phys, item_kind::pass_on<at::it_802CD4FC>, rk::none},
    {at::itGaddel_UnkMotion0_Coll, kStand, rk::r3},
    {at::it_802CD9C0, it_802CD9C0, rk::none},
    {at::itGaddel_UnkMotion1_Anim, itGaddel_UnkMotion1_Anim, rk::r3},
    {at::itGaddel_UnkMotion1_Phys, item_kind::pass_on<at::it_802CD4FC>, rk::none},
    {at::itGaddel_UnkMotion1_Coll, kStand, rk::r3},
    {at::it_802CDAA8, creature::airborne_enter_state_pausing_effects<2>, rk::none},
    {at::itGaddel_UnkMotion2_Anim, creature::grow_in, rk::r3},
    {at::itGaddel_UnkMotion2_Phys, itGaddel_UnkMotion2_Phys, rk::none},
    {at::itGaddel_UnkMotion2_Coll, creature::release_landing_step<at::it_802CD4D8>, rk::r3},
};
// A row added out of address order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itgaddel
