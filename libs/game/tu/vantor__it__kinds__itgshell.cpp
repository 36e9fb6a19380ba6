// The sliding shell: spawn and carry events, rest and fall, the floor and
// air slides with their spin, trail, hit timer and life, the kick by a touch,
// the damage push, the knock-up into the air and the other hit reactions.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itgshell {
namespace {

namespace at {
// These guest addresses have two uses: call targets for the helpers below and keys for the port
// table at the end. Code that hands over an address as a callback, such as it_8028BE54 for
// landing, reaches the host function through that table entry.
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DF34 = 0x8026DF34;
constexpr u32 it_8026E32C = 0x8026E32C;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_8027236C = 0x8027236C;
constexpr u32 it_802723FC = 0x802723FC;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_80272980 = 0x80272980;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 it_80274C88 = 0x80274C88;
constexpr u32 it_80274CAC = 0x80274CAC;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80275174 = 0x80275174;
constexpr u32 it_80275414 = 0x80275414;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802754D4 = 0x802754D4;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_8027570C = 0x8027570C;
constexpr u32 it_8027572C = 0x8027572C;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276CB8 = 0x80276CB8;
constexpr u32 it_80277040 = 0x80277040;
constexpr u32 it_8027770C = 0x8027770C;
constexpr u32 it_8028B8D8 = 0x8028B8D8;
constexpr u32 it_8028B988 = 0x8028B988;
constexpr u32 it_8028BA2C = 0x8028BA2C;
constexpr u32 it_8028BAD8 = 0x8028BAD8;
constexpr u32 it_8028BC2C = 0x8028BC2C;
constexpr u32 itGShell_Logic14_Spawned = 0x8028BDAC;
constexpr u32 it_8028BE54 = 0x8028BE54;
constexpr u32 itGshell_UnkMotion0_Anim = 0x8028BEE8;
constexpr u32 itGshell_UnkMotion0_Phys = 0x8028BEF0;
constexpr u32 itGshell_UnkMotion0_Coll = 0x8028BEF4;
constexpr u32 it_8028C018 = 0x8028C018;
constexpr u32 itGshell_UnkMotion1_Anim = 0x8028C054;
constexpr u32 itGshell_UnkMotion1_Phys = 0x8028C0D0;
constexpr u32 itGshell_UnkMotion1_Coll = 0x8028C100;
constexpr u32 itGShell_Logic14_PickedUp = 0x8028C148;
constexpr u32 itGshell_UnkMotion2_Anim = 0x8028C1A0;
constexpr u32 itGshell_UnkMotion2_Phys = 0x8028C1A8;
constexpr u32 itGShell_Logic14_Thrown = 0x8028C1AC;
constexpr u32 itGshell_UnkMotion3_Anim = 0x8028C1FC;
constexpr u32 itGshell_UnkMotion3_Phys = 0x8028C2A4;
constexpr u32 itGshell_UnkMotion3_Coll = 0x8028C2D4;
constexpr u32 itGShell_Logic14_Dropped = 0x8028C300;
constexpr u32 itGshell_UnkMotion4_Anim = 0x8028C328;
constexpr u32 itGshell_UnkMotion4_Phys = 0x8028C34C;
constexpr u32 itGshell_UnkMotion4_Coll = 0x8028C37C;
constexpr u32 it_8028C3A8 = 0x8028C3A8;
constexpr u32 itGshell_UnkMotion6_Anim = 0x8028C52C;
constexpr u32 itGshell_UnkMotion6_Phys = 0x8028C6E4;
constexpr u32 itGshell_UnkMotion6_Coll = 0x8028C75C;
constexpr u32 it_8028C898 = 0x8028C898;
constexpr u32 itGshell_UnkMotion8_Anim = 0x8028CA14;
constexpr u32 itGshell_UnkMotion8_Phys = 0x8028CAC8;
constexpr u32 itGshell_UnkMotion8_Coll = 0x8028CAF8;
constexpr u32 itGShell_Logic14_EnteredAir = 0x8028CB24;
constexpr u32 itGshell_UnkMotion9_Anim = 0x8028CB70;
constexpr u32 itGshell_UnkMotion9_Phys = 0x8028CB78;
constexpr u32 itGshell_UnkMotion9_Coll = 0x8028CB7C;
constexpr u32 itGShell_Logic14_DmgDealt = 0x8028CCA8;
constexpr u32 itGShell_Logic14_DmgReceived = 0x8028CCCC;
constexpr u32 itGShell_Logic14_Reflected = 0x8028CD04;
constexpr u32 itGShell_Logic14_Clanked = 0x8028CD3C;
constexpr u32 itGShell_Logic14_HitShield = 0x8028CE1C;
constexpr u32 itGShell_Logic14_ShieldBounced = 0x8028CF2C;
constexpr u32 it_8028CF68 = 0x8028CF68;
constexpr u32 itGShell_Logic14_EvtUnk = 0x8028CFC0;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;

// The sliding shell's attribute block (kind data +4).
namespace attr {
// Copied into the shell's own life counter at spawn. The slide animation steps take one off per
// call, so the value is a number of steps, not seconds.
constexpr u32 life = 0x00;              // f32
constexpr u32 max_slide_speed = 0x04;   // f32
constexpr u32 fast_slide_speed = 0x08;  // f32
constexpr u32 knock_up_reverse = 0x0C;  // f32, times a random fraction
constexpr u32 knock_up_speed = 0x10;    // f32
// Multiplied by the summed damage to give a horizontal speed. With 0.1 here and 10 points of
// damage the push is 1.0, before the direction is applied.
constexpr u32 damage_push = 0x14;       // f32, per point of damage
constexpr u32 kick_speed = 0x1C;        // f32
constexpr u32 spin_per_speed = 0x20;    // f32
constexpr u32 slide_delay = 0x24;       // f32
constexpr u32 hit_timer = 0x28;         // f32
constexpr u32 touch_delay = 0x2C;       // f32
constexpr u32 trail_interval = 0x30;    // f32
constexpr u32 trail_offset = 0x34;      // Vec3
}  // namespace attr

// The sliding shell's variables in the Item record.
namespace var {
// Counted down by the animation steps of the floor and air slides. The rest, fall, held, thrown
// and dropped steps leave it alone, so a shell keeps its remaining life while it is not sliding.
constexpr u32 shell_life = 0xDD4;          // f32
constexpr u32 shell_slide_delay = 0xDD8;   // f32
constexpr u32 shell_trail_timer = 0xDDC;   // f32
// Loaded at spawn and reloaded when it runs out, not when the timer is switched on. A hit that
// arrives during a countdown therefore does not restart it.
constexpr u32 shell_hit_timer = 0xDE0;     // f32
constexpr u32 shell_touch_delay = 0xDE4;   // f32
// Read by the fall's collision step. Nonzero lands the shell in the rest state, zero takes the
// other collision routine. Spawn and throw set it to 1, and a repeated knock-up draws it at
// random.
constexpr u32 shell_landing_mode = 0xDE8;  // s32
// Set by the first knock-up and cleared at spawn. It marks that later knock-ups may draw a random
// landing mode. The four flags here share one byte, so each is changed through its own mask.
constexpr FlagBit bounced{0xDEC, 0x80};
constexpr FlagBit hit_timer_on{0xDEC, 0x40};
// While set, the end of the hit timer also calls it_802756E0, the same call the rest entry makes.
// Spawn, a damage push and a touch set it.
constexpr FlagBit hit_timer_restore{0xDEC, 0x20};
// Asks the fall state to make the shell touchable again once the touch delay has passed. The rest,
// slide, pick-up and state 9 entries clear it, so a stale request does not carry over into them.
constexpr FlagBit touch_pending{0xDEC, 0x10};
}  // namespace var

// The item core's fields and flags this kind reads beyond the common names.
constexpr u32 kTakenDirection = it::xCCC;  // of the last hit taken
constexpr u32 kTouchSide = it::xCD0;
constexpr FlagBit kHitboxesHeld{0xDCA, 0x04};  // set by it_8026B390
constexpr FlagBit kEnteredAir{0xDCB, 0x01};
constexpr FlagBit kHitFlagA{0xDCD, 0x04};  // set by it_80275444
constexpr FlagBit kTouchable{0xDD0, 0x80};

// The item common data's fields read here.
constexpr u32 kCommonSlideTime = 0x30;     // u32
constexpr u32 kCommonLandingBound = 0x48;  // low four bits

// The order matters: the slide tests treat 5 to 8 as one unbroken range, so a new state must not
// be put between kFastSlide and kSlowAirSlide.
constexpr u32 kRest = 0, kFall = 1, kHeld = 2, kThrown = 3, kDropped = 4, kFastSlide = 5, kSlowSlide = 6,
              kFastAirSlide = 7, kSlowAirSlide = 8, kGroundSlide = 9;

constexpr u32 kThrowSound = 0xF2, kTouchSound = 0xF1, kSoundVolume = 0x7F, kSoundPan = 0x40;
constexpr u32 kTrailEffect = 0x405, kTrailAttachment = 2;
// The unit's copy of the joint header's assert texts, and the line of the
// rotation-add step.
constexpr u32 kJointFile = 0x804D5270, kJointNull = 0x804D5278;
constexpr u32 kAddRotationYLine = 1041;

// Looks up the kind's attribute block on each call instead of keeping a host copy, so a value is
// read from guest memory at the moment it is used.
f64 attr_f32(Cpu& cpu, u32 ip, u32 field) { return f32_at(cpu, item::kind_attrs(cpu, ip) + field); }
// The address holds a pointer to the common data, not the data itself, hence the extra load before
// a field offset is added.
u32 common_data(Cpu& cpu) { return word(cpu, sda_address(cpu, at::it_804D6D28)); }
u32 state_of(Cpu& cpu, u32 ip) { return word(cpu, ip + it::state); }
bool in_air(Cpu& cpu, u32 ip) { return word(cpu, ip + it::coll_mode) == 1; }
bool on_floor(Cpu& cpu, u32 ip) { return word(cpu, ip + it::coll_mode) == 0; }
f64 vel_x(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::vel); }
void set_vel_x(Cpu& cpu, u32 ip, f64 v) { store_f32(cpu, ip + it::vel, v); }

// States from which a hit or touch sets a new speed outright. Together with slide_class this
// covers every state but kHeld, which matches neither test.
bool rest_class(u32 s) { return s == kRest || s == kFall || s == kThrown || s == kDropped || s == kGroundSlide; }
bool slide_class(u32 s) { return s >= kFastSlide && s <= kSlowAirSlide; }
bool leaves_trail(u32 s) { return s == kSlowSlide || s == kFastSlide; }

// "Not at or below zero" as the guest branches on it: a NaN counts down.
bool counting(Cpu& cpu, f64 x) { return !fcmp_less_or_equal(cpu.regs, x, 0.0); }

// The site number tells apart several calls to the same target within one guest function. The
// default is for a target that is called from one place.
void call_gobj(Cpu& cpu, u32 target, u32 gobj, u32 site = rt::kSoleSite) { call_at_site(cpu, target, site, {gobj}); }

void play_sound(Cpu& cpu, u32 ip, u32 sound) {
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, kSoundVolume, kSoundPan});
}

// Installs it_8028CF68 as the callback for the next touch. The callback address is written after
// the guest call, so whatever that call does to the field, this value is the one left in place.
void make_touchable(Cpu& cpu, u32 gobj, u32 ip) {
  call_gobj(cpu, at::it_80274CAC, gobj);
  set_word(cpu, ip + it::hit_pending_cb, at::it_8028CF68);
}

void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::Item_80268E5C, site, {gobj, state, options});
}

// Counts a timer down by one while it is above zero; true when it was not.
bool timer_ran_out(Cpu& cpu, u32 ip, u32 field) {
  // The test comes before the subtraction, so a timer of 2 returns false twice (2 to 1, 1 to 0)
  // and true on the third call. A timer that has run out is not written again and keeps answering
  // true until it is reloaded.
  const f64 t = f32_at(cpu, ip + field);
  if (!counting(cpu, t)) return true;
  store_f32(cpu, ip + field, ppc::fsubs(t, 1.0));
  return false;
}

// The model's spin by the horizontal speed, on the root's first child.
void spin(Cpu& cpu, u32 gobj, u32 ip) {
  call_gobj(cpu, at::it_80276CB8, gobj);
  const u32 joint = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  const f64 s = attr_f32(cpu, ip, attr::spin_per_speed);
  // The speed is taken without its sign, so the angle added has the sign of the attribute
  // whichever way the shell moves. With 0.1 per unit of speed, both 2.0 and -2.0 add 0.2 per step.
  const f64 v = ppc::fabs(vel_x(cpu, ip));
  if (joint == 0) call___assert(cpu, kJointFile, kAddRotationYLine, kJointNull);
  const u32 rot_y = joint + tul_jobj::rotate + 4;
  // Changes the second rotation component in place. The joint's matrix must then be marked dirty,
  // or the model would go on being drawn with the matrix built from the old angle.
  store_f32(cpu, rot_y, ppc::fadds(f32_at(cpu, rot_y), ppc::fmuls(s, v)));
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, joint);
}

// Runs after the collision step in its callers, so it sees the collision mode that step has just
// left and skips the spin when the shell is no longer on the floor.
void spin_on_floor(Cpu& cpu, u32 gobj, u32 ip) {
  if (on_floor(cpu, ip)) spin(cpu, gobj, ip);
}

// The hit timer; at its end hitbox 0 hits again.
void hit_timer_step(Cpu& cpu, u32 gobj, u32 ip) {
  if (!flag(cpu, ip, var::hit_timer_on)) return;
  // Unlike timer_ran_out, this subtracts first and tests afterwards, so a value of 2 ends on the
  // second call, not the third.
  store_f32(cpu, ip + var::shell_hit_timer, ppc::fsubs(f32_at(cpu, ip + var::shell_hit_timer), 1.0));
  if (counting(cpu, f32_at(cpu, ip + var::shell_hit_timer))) return;
  // Switches the timer off and reloads it together, so the next hit that only sets the flag starts
  // from a full count.
  set_flag(cpu, ip, var::hit_timer_on, false);
  store_f32(cpu, ip + var::shell_hit_timer, attr_f32(cpu, ip, attr::hit_timer));
  call_from<kBody, at::it_8027572C>(cpu, {gobj, 0});
  if (flag(cpu, ip, var::hit_timer_restore)) call_gobj(cpu, at::it_802756E0, gobj);
}

// The trail effect every trail interval, its offset in the local at r1 + `local`.
void trail_step(Cpu& cpu, u32 gobj, u32 ip, u32 local) {
  // The interval is reloaded only after a spawn. With an interval of 3, three calls count down and
  // the fourth spawns the effect.
  if (!timer_ran_out(cpu, ip, var::shell_trail_timer)) return;
  const u32 joint = gobj_object(cpu, gobj);
  // The offset is built in the caller's guest stack frame because the spawn call takes a guest
  // pointer. The caller's frame must hold 12 bytes from `local`: 0x18 in a 48-byte frame and 0x20
  // in a 64-byte one both fit.
  const u32 offset = cpu.regs.gpr[1] + local;
  copy_words(cpu, offset, item::kind_attrs(cpu, ip) + attr::trail_offset, 12);
  // Mirrors the horizontal offset against the facing: an x of 4 becomes -4 when facing is 1 and
  // stays 4 when facing is -1. The copy is changed, not the attribute block, which must keep its
  // value for later spawns.
  store_f32(cpu, offset, ppc::fmuls(f32_at(cpu, offset), ppc::fneg(f32_at(cpu, ip + it::facing))));
  // The spawn call takes a variable argument list, for which the PowerPC convention uses a
  // condition bit to say whether floats are passed in registers. Here the offset goes by pointer,
  // so the bit is cleared.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn>(cpu,
                                      {gobj, ip + it::effect_queue, kTrailAttachment, kTrailEffect, joint, offset});
  store_f32(cpu, ip + var::shell_trail_timer, attr_f32(cpu, ip, attr::trail_interval));
}

// The slide delay: once it has run out the item core's hit flag is kept set.
void slide_delay_step(Cpu& cpu, u32 gobj, u32 ip) {
  // The timer keeps returning true after it has run out, so the flag is set again on any later
  // step that finds it cleared. While the flag is already set the guest call is left out.
  if (timer_ran_out(cpu, ip, var::shell_slide_delay) && !flag(cpu, ip, kHitFlagA))
    call_gobj(cpu, at::it_80275444, gobj);
}

// Up into the air with part of the speed reversed. A touch falls through
// the fall entry's guest function and keeps the restore flag set; the
// first call of it_802756D0 is the caller's `site`.
void knock_up(Cpu& cpu, u32 gobj, u32 ip, bool by_touch, u32 site) {
  call_gobj(cpu, at::it_802756D0, gobj, site);
  call_gobj(cpu, at::it_80275444, gobj);
  // The random number comes back in the first float register and must be read before another guest
  // call can overwrite it.
  call_from<kBody, at::TUL_Randf>(cpu);
  const f64 r = cpu.regs.fpr[1].ps0;
  // The new speed is the old one negated, times the attribute, times the random number. A speed of
  // 2.0 with an attribute of 0.5 and a draw of 0.5 gives -0.5, and a shell that was not moving
  // sideways stays at zero.
  set_vel_x(cpu, ip, ppc::fmuls(ppc::fmuls(ppc::fneg(vel_x(cpu, ip)), attr_f32(cpu, ip, attr::knock_up_reverse)), r));
  store_f32(cpu, ip + it::vel + 4, attr_f32(cpu, ip, attr::knock_up_speed));
  // The first knock-up after spawn only sets the flag and keeps the current landing mode. From the
  // second on, the mode is drawn below the bound from the common data, and a draw of 0 changes how
  // the next fall handles the floor.
  if (flag(cpu, ip, var::bounced))
    set_word(cpu, ip + var::shell_landing_mode,
             call_TUL_Randi(cpu, rt::read8(cpu, common_data(cpu) + kCommonLandingBound) & 0x0F));
  else
    set_flag(cpu, ip, var::bounced, true);
  call_gobj(cpu, at::it_802762BC, ip);
  if (by_touch) {
    call_gobj(cpu, at::it_8028C018, gobj);
  } else {
    enter_state(cpu, gobj, kFall, 2);
    call_gobj(cpu, at::it_80274C88, gobj);
  }
  // Set after the fall has been entered, with a fresh delay. The fall's animation step then counts
  // the delay down and makes the shell touchable again.
  set_flag(cpu, ip, var::touch_pending, true);
  store_f32(cpu, ip + var::shell_touch_delay, attr_f32(cpu, ip, attr::touch_delay));
  if (by_touch) set_flag(cpu, ip, var::hit_timer_restore, true);
}

// The slide start of both entries (Self: the entry, whose conversion slot is
// used): speed clamp, facing and the fast or slow state.
template <u32 Self>
void start_slide(Cpu& cpu, bool on_the_floor) {
  // Both registers and frame belong to the calling entry: gobj is read from r3 here, before the
  // first guest call can overwrite it.
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_8026B3A8, gobj);
  call_gobj(cpu, at::it_80275474, gobj);
  call_gobj(cpu, at::it_80275414, gobj);
  const u32 slide_time = word(cpu, common_data(cpu) + kCommonSlideTime);
  call_with_floats(cpu, at::it_80275158, {gobj}, {ppc::frsp(int_to_float<Self>(cpu, 0, slide_time, false))});
  // Clears the guard and reloads the slide delay and trail timer on every slide start, including a
  // change between floor and air, so both count from full again.
  set_word(cpu, ip + it::landing_guard, 0);
  const u32 attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + var::shell_slide_delay, f32_at(cpu, attrs + attr::slide_delay));
  store_f32(cpu, ip + var::shell_trail_timer, f32_at(cpu, attrs + attr::trail_interval));
  set_flag(cpu, ip, var::touch_pending, false);
  const f64 max = attr_f32(cpu, ip, attr::max_slide_speed);
  // Clamps the size of the speed and keeps its direction, by storing the sign first and then
  // scaling it. With a maximum of 3.0, a speed of -5.0 becomes -1.0 and then -3.0. A speed of
  // exactly 3.0 is left as it is.
  if (fcmp_greater(cpu.regs, ppc::fabs(vel_x(cpu, ip)), max)) {
    set_vel_x(cpu, ip, fcmp_less(cpu.regs, vel_x(cpu, ip), 0.0) ? -1.0 : 1.0);
    set_vel_x(cpu, ip, ppc::fmuls(vel_x(cpu, ip), attr_f32(cpu, ip, attr::max_slide_speed)));
  }
  call_gobj(cpu, at::it_80272980, gobj);
  // Decided on the clamped speed. A speed equal to the threshold counts as fast, since only a
  // smaller one takes the slow branch. The slow branch makes the same it_8026B390 call as the rest
  // entry, and on the floor it_802754D4 as well.
  if (fcmp_less(cpu.regs, ppc::fabs(vel_x(cpu, ip)), attr_f32(cpu, ip, attr::fast_slide_speed))) {
    enter_state(cpu, gobj, on_the_floor ? kSlowSlide : kSlowAirSlide, 2, 0);
    call_gobj(cpu, at::it_8026B390, gobj);
    if (on_the_floor) call_gobj(cpu, at::it_802754D4, gobj);
  } else {
    enter_state(cpu, gobj, on_the_floor ? kFastSlide : kFastAirSlide, 2, 1);
  }
  // Comes after the state change on both branches, so a slide always ends its start with the touch
  // callback installed.
  make_touchable(cpu, gobj, ip);
}

// Any collision mode other than 1 goes to the floor entry. The speed must be set beforehand,
// because both entries clamp it and choose the fast or slow state from it.
void start_slide_for_ground(Cpu& cpu, u32 gobj, u32 ip) {
  call_gobj(cpu, in_air(cpu, ip) ? at::it_8028C898 : at::it_8028C3A8, gobj);
}

// ---- Timers, landing, pushes and touches ----

void it_8028B8D8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  trail_step(cpu, gobj, gobj_user_data(cpu, gobj), 0x18);
}

void it_8028B988(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  hit_timer_step(cpu, gobj, gobj_user_data(cpu, gobj));
}

// Landing of a thrown, dropped or air-sliding shell. At or above the fast threshold it goes on
// sliding, below it the shell stops. With a threshold of 1.0, a landing at -1.2 slides on and one
// at 0.6 stops.
void it_8028BA2C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_80275D5C>(cpu, {gobj, ip + it::xC0C});
  if (!fcmp_less(cpu.regs, ppc::fabs(vel_x(cpu, ip)), attr_f32(cpu, ip, attr::fast_slide_speed))) {
    call_gobj(cpu, at::it_8028C3A8, gobj);
    return;
  }
  // All three components are cleared before the next state is chosen, so a slow landing carries no
  // leftover speed into rest or state 9.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  if (call_from<kBody, at::it_80277040>(cpu, {gobj}) != 0)
    call_gobj(cpu, at::itGShell_Logic14_EnteredAir, gobj);
  else
    call_gobj(cpu, at::it_8028BE54, gobj);
}

// Turns the damage just taken into a slide. A held shell gets no push, but still runs the slide
// start and the hit timer below.
void it_8028BAD8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 state = state_of(cpu, ip);
  if (rest_class(state) || slide_class(state)) {
    // Each branch converts the damage through its own slot (one shared slot
    // when the code holds one).
    const u32 slot = rest_class(state) ? 0 : 1;
    // Only the damage sum is an integer, so it has to be converted before it can be multiplied by
    // the per-point push.
    const f64 damage = ppc::frsp(int_to_float<at::it_8028BAD8>(cpu, slot, word(cpu, ip + it::hit_damage_sum), true));
    const f64 p = ppc::fmuls(damage, attr_f32(cpu, ip, attr::damage_push));
    const f64 minus_dir = ppc::fneg(f32_at(cpu, ip + kTakenDirection));
    // A shell outside a slide gets the push as its whole speed, a sliding one has it added. With
    // direction -1 and a push of 1.0, a resting shell leaves at 1.0 and one sliding at -0.4
    // changes to 0.6. The class is tested on the state read at the start.
    set_vel_x(cpu, ip, rest_class(state) ? ppc::fmuls(minus_dir, p) : ppc::fmadds(minus_dir, p, vel_x(cpu, ip)));
    set_flag(cpu, ip, var::hit_timer_restore, true);
  }
  call_gobj(cpu, at::it_8027236C, gobj);
  call_gobj(cpu, at::it_802756D0, gobj);
  start_slide_for_ground(cpu, gobj, ip);
  // Switched on after the slide start. From here hit_timer_step counts in the animation steps and,
  // at the end, undoes the wait for hitbox 0, the index passed to the next call.
  set_flag(cpu, ip, var::hit_timer_on, true);
  call_from<kBody, at::it_8027570C>(cpu, {gobj, 0});
}

void it_8028BC2C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The state is read once, before the kick or knock-up changes it. Otherwise a shell kicked from
  // rest would already test as sliding and could be knocked up by the same touch.
  const u32 state = state_of(cpu, ip);
  if (rest_class(state)) {
    // The kick goes away from the side touched: with a kick speed of 3.0, a side of 1 gives -3.0
    // and a side of -1 gives 3.0. The old speed is dropped, and the slide start may still clamp
    // the new one.
    set_vel_x(cpu, ip, ppc::fmuls(attr_f32(cpu, ip, attr::kick_speed), ppc::fneg(f32_at(cpu, ip + kTouchSide))));
    call_gobj(cpu, at::it_802723FC, gobj);
    set_flag(cpu, ip, var::hit_timer_restore, true);
    start_slide_for_ground(cpu, gobj, ip);
  } else if (slide_class(state)) {
    knock_up(cpu, gobj, ip, true, 0);
  }
  // Second call of this target in the function, hence site 1. The knock-up above uses site 0 for
  // its own first call.
  call_gobj(cpu, at::it_802756D0, gobj, 1);
  set_flag(cpu, ip, var::hit_timer_on, true);
  call_from<kBody, at::it_8027570C>(cpu, {gobj, 0});
}

// ---- Spawn, rest, fall and carry ----

void itGShell_Logic14_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + var::shell_life, attr_f32(cpu, ip, attr::life));
  call_with_floats(cpu, at::it_80275174, {gobj}, {f32_at(cpu, ip + var::shell_life)});
  set_word(cpu, ip + var::shell_landing_mode, 1);
  set_flag(cpu, ip, var::bounced, false);
  set_flag(cpu, ip, var::hit_timer_on, false);
  store_f32(cpu, ip + var::shell_hit_timer, attr_f32(cpu, ip, attr::hit_timer));
  set_flag(cpu, ip, var::touch_pending, false);
  store_f32(cpu, ip + var::shell_touch_delay, attr_f32(cpu, ip, attr::touch_delay));
  set_flag(cpu, ip, var::hit_timer_restore, true);
  call_gobj(cpu, at::it_8028C018, gobj);
}

// Entry of the rest state, also used as the landing callback of the fall and of state 9. The
// velocity is cleared here too, because those paths do not clear it first.
void it_8028BE54(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_8026B390, gobj);
  call_gobj(cpu, at::it_80275444, gobj);
  call_gobj(cpu, at::it_802754D4, gobj);
  call_gobj(cpu, at::it_802756E0, gobj);
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
  enter_state(cpu, gobj, kRest, 2);
  set_flag(cpu, ip, var::touch_pending, false);
  make_touchable(cpu, gobj, ip);
}

void itGshell_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Passes the fall entry as the callback, so a resting shell can go over to falling from within
  // its collision step.
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_8028C018});
  spin_on_floor(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

void itGshell_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The order of the tests matters: the delay counts only while a touch is pending and the shell
  // is not yet touchable. With a delay of 2, two steps count and the third makes it touchable.
  if (flag(cpu, ip, var::touch_pending) && !flag(cpu, ip, kTouchable) && timer_ran_out(cpu, ip, var::shell_touch_delay))
    make_touchable(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

void itGshell_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + var::shell_landing_mode) != 0) {
    call_from<kBody, at::it_8026E32C>(cpu, {gobj, at::it_8028BE54});
    cpu.regs.gpr[3] = 0;
  } else {
    // Here r3 is left as the called routine returned it, so its result becomes this step's own
    // result, unlike the branch above, which reports 0.
    call_gobj(cpu, at::it_8026DF34, gobj);
  }
}

// Clears the pending touch on the way into the held state, so a delay begun by an earlier knock-up
// is not resumed in a later fall.
void itGShell_Logic14_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_gobj(cpu, at::it_80275474, gobj);
  set_flag(cpu, gobj_user_data(cpu, gobj), var::touch_pending, false);
  enter_state(cpu, gobj, kHeld, 2);
}

void itGShell_Logic14_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Resets the landing mode, so a 0 drawn by an earlier knock-up no longer applies after a throw.
  // A drop leaves the mode as it was.
  set_word(cpu, ip + var::shell_landing_mode, 1);
  enter_state(cpu, gobj, kThrown, 6);
  play_sound(cpu, ip, kThrowSound);
}

void itGshell_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  hit_timer_step(cpu, gobj, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = 0;
}

// Collision of the thrown, dropped and air-slide states.
void air_step_to_landing(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::it_8026E414>(cpu, {cpu.regs.gpr[3], at::it_8028BA2C});
  cpu.regs.gpr[3] = 0;
}

void itGShell_Logic14_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  enter_state(cpu, cpu.regs.gpr[3], kDropped, 6);
}

void itGshell_UnkMotion4_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_gobj(cpu, at::it_8028B988, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

// ---- Slides ----

void it_8028C3A8(Cpu& cpu) {
  // The frame is entered here, not in the shared template, so each guest entry has its own. The
  // template argument selects this entry's conversion slot and the flag the floor states.
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  start_slide<at::it_8028C3A8>(cpu, true);
}

void it_8028C898(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  start_slide<at::it_8028C898>(cpu, false);
}

void itGshell_UnkMotion6_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  slide_delay_step(cpu, gobj, ip);
  hit_timer_step(cpu, gobj, ip);
  if (leaves_trail(state_of(cpu, ip))) trail_step(cpu, gobj, ip, 0x20);
  // Returns 1 once the life has run out, the one animation step here that reports anything but 0.
  // A life of 2 gives 0, 0 and then 1.
  cpu.regs.gpr[3] = timer_ran_out(cpu, ip, var::shell_life) ? 1 : 0;
}

void itGshell_UnkMotion6_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (!fcmp_less(cpu.regs, ppc::fabs(vel_x(cpu, ip)), attr_f32(cpu, ip, attr::fast_slide_speed))) return;
  // it_8026B390 sets this flag, so the three calls below run once when a fast slide drops under
  // the threshold and not on every later step. The state number stays as it was.
  if (flag(cpu, ip, kHitboxesHeld)) return;
  call_gobj(cpu, at::it_8026B390, gobj);
  call_gobj(cpu, at::it_802725D4, gobj);
  call_gobj(cpu, at::it_802754D4, gobj);
}

void itGshell_UnkMotion6_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Passes the air slide's entry as the callback, so a shell that leaves the floor goes on sliding
  // in the air instead of changing to the plain fall.
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_8028C898});
  spin_on_floor(cpu, gobj, ip);
  // A nonzero result repeats the it_80272980 call that the slide start makes after its speed
  // clamp.
  if (call_from<kBody, at::it_8027770C>(cpu, {gobj}) != 0) call_gobj(cpu, at::it_80272980, gobj);
  cpu.regs.gpr[3] = 0;
}

void itGshell_UnkMotion8_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  slide_delay_step(cpu, gobj, ip);
  call_gobj(cpu, at::it_8028B988, gobj);
  if (leaves_trail(state_of(cpu, ip))) call_gobj(cpu, at::it_8028B8D8, gobj);
  // The result is dropped on purpose of the return value below: life goes on counting in the air,
  // but its end is reported by the floor slide's step, after the shell has landed and slides
  // again.
  timer_ran_out(cpu, ip, var::shell_life);
  cpu.regs.gpr[3] = 0;
}

// Enters state 9. The landing code comes here with the velocity already cleared, when it_80277040
// answers nonzero.
void itGShell_Logic14_EnteredAir(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_flag(cpu, ip, kEnteredAir, true);
  set_flag(cpu, ip, var::touch_pending, false);
  enter_state(cpu, gobj, kGroundSlide, 2);
}

void itGshell_UnkMotion9_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Two callbacks are passed, the rest entry first and the fall entry second, so state 9 can end
  // either way from within one collision step.
  call_from<kBody, at::it_8026E8C4>(cpu, {gobj, at::it_8028BE54, at::it_8028C018});
  spin_on_floor(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

// ---- Hit reactions ----

void itGShell_Logic14_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // Runs before the push, as in the touch callback. r3 is set last in these reactions because the
  // calls before it may overwrite it.
  call_gobj(cpu, at::it_80272940, gobj);
  call_gobj(cpu, at::it_8028BAD8, gobj);
  cpu.regs.gpr[3] = 0;
}

void itGShell_Logic14_Clanked(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // No state test here: a clank knocks the shell up from whatever state it is in. As it is not a
  // touch, the restore flag keeps its present value.
  knock_up(cpu, gobj, gobj_user_data(cpu, gobj), false, rt::kSoleSite);
  cpu.regs.gpr[3] = 0;
}

void itGShell_Logic14_HitShield(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Thrown and dropped shells bounce off, sliding ones are knocked up, and other states do
  // nothing. The slide test relies on unsigned wrap: state 9 gives 4, above the limit of 3, and
  // state 2 wraps to a huge number, so both fail.
  if (state_of(cpu, ip) == kThrown || state_of(cpu, ip) == kDropped)
    call_gobj(cpu, at::itColl_BounceOffVictim, gobj);
  else if (state_of(cpu, ip) - kFastSlide <= kSlowAirSlide - kFastSlide)
    knock_up(cpu, gobj, ip, false, rt::kSoleSite);
  cpu.regs.gpr[3] = 0;
}

// The callback that make_touchable installs. It goes through it_8028BC2C, which kicks a still
// shell or knocks up a sliding one, and plays the touch sound in either case.
void it_8028CF68(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  call_gobj(cpu, at::it_80272940, gobj);
  call_gobj(cpu, at::it_8028BC2C, gobj);
  play_sound(cpu, gobj_user_data(cpu, gobj), kTouchSound);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;

// Binds each guest address to its host function and says whether a result is returned in r3. A
// function listed with rk::r3 must leave a meaningful r3 on every path.
constexpr Port kPorts[] = {
    {at::it_8028B8D8, it_8028B8D8, rk::none},
    {at::it_8028B988, it_8028B988, rk::none},
    {at::it_8028BA2C, it_8028BA2C, rk::none},
    {at::it_8028BAD8, it_8028BAD8, rk::none},
    {at::it_8028BC2C, it_8028BC2C, rk::none},
    {at::itGShell_Logic14_Spawned, itGShell_Logic14_Spawned, rk::none},
    {at::it_8028BE54, it_8028BE54, rk::none},
    {at::itGshell_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itGshell_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itGshell_UnkMotion0_Coll, itGshell_UnkMotion0_Coll, rk::r3},
    {at::it_8028C018, walking_enemy::enter_state_1, rk::none},
    {at::itGshell_UnkMotion1_Anim, itGshell_UnkMotion1_Anim, rk::r3},
    {at::itGshell_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itGshell_UnkMotion1_Coll, itGshell_UnkMotion1_Coll, rk::r3},
    {at::itGShell_Logic14_PickedUp, itGShell_Logic14_PickedUp, rk::none},
    {at::itGshell_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itGshell_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itGShell_Logic14_Thrown, itGShell_Logic14_Thrown, rk::none},
    {at::itGshell_UnkMotion3_Anim, itGshell_UnkMotion3_Anim, rk::r3},
    {at::itGshell_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itGshell_UnkMotion3_Coll, air_step_to_landing, rk::r3},
    {at::itGShell_Logic14_Dropped, itGShell_Logic14_Dropped, rk::none},
    {at::itGshell_UnkMotion4_Anim, itGshell_UnkMotion4_Anim, rk::r3},
    {at::itGshell_UnkMotion4_Phys, item_kind::gravity, rk::none},
    {at::itGshell_UnkMotion4_Coll, air_step_to_landing, rk::r3},
    {at::it_8028C3A8, it_8028C3A8, rk::none},
    {at::itGshell_UnkMotion6_Anim, itGshell_UnkMotion6_Anim, rk::r3},
    {at::itGshell_UnkMotion6_Phys, itGshell_UnkMotion6_Phys, rk::none},
    {at::itGshell_UnkMotion6_Coll, itGshell_UnkMotion6_Coll, rk::r3},
    {at::it_8028C898, it_8028C898, rk::none},
    {at::itGshell_UnkMotion8_Anim, itGshell_UnkMotion8_Anim, rk::r3},
    {at::itGshell_UnkMotion8_Phys, item_kind::gravity, rk::none},
    {at::itGshell_UnkMotion8_Coll, air_step_to_landing, rk::r3},
    {at::itGShell_Logic14_EnteredAir, itGShell_Logic14_EnteredAir, rk::none},
    {at::itGshell_UnkMotion9_Anim, rt::return_zero_port, rk::r3},
    {at::itGshell_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::itGshell_UnkMotion9_Coll, itGshell_UnkMotion9_Coll, rk::r3},
    {at::itGShell_Logic14_DmgDealt, walking_enemy::shell_damage_dealt, rk::r3},
    {at::itGShell_Logic14_DmgReceived, itGShell_Logic14_DmgReceived, rk::r3},
    {at::itGShell_Logic14_Reflected, item_kind::reflected_renewing_life, rk::r3},
    {at::itGShell_Logic14_Clanked, itGShell_Logic14_Clanked, rk::r3},
    {at::itGShell_Logic14_HitShield, itGShell_Logic14_HitShield, rk::r3},
    {at::itGShell_Logic14_ShieldBounced, item_kind::shield_bounce_in_flight, rk::r3},
    {at::it_8028CF68, it_8028CF68, rk::r3},
    {at::itGShell_Logic14_EvtUnk, item_shared::evt_unk, rk::none},
};
// Stops the build if the table is not sorted by address, so a new entry has to go in at its
// address's place and not simply at the end.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itgshell
