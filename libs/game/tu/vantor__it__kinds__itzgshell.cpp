// The walking enemy's shell: spawn and set-up, rest, carry, the floor and air
// slides with their spin, effect and capsule pause, the slope slide, the
// stomp and hit reactions, and the enemy climbing out again (or pushed back).
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_coll_facing.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itzgshell {
namespace {

namespace at {
// Guest addresses of the functions called or provided here. Calls between the shell's own entries
// also go through these numbers, so kPorts has to hold a matching row for an entry before a call
// to its address can reach the C++ body.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DB40 = 0x8026DB40;
constexpr u32 it_8026E32C = 0x8026E32C;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_80271534 = 0x80271534;
constexpr u32 it_80271590 = 0x80271590;
constexpr u32 it_8027236C = 0x8027236C;
constexpr u32 it_802723FC = 0x802723FC;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272940 = 0x80272940;
constexpr u32 it_80272980 = 0x80272980;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_80274C88 = 0x80274C88;
constexpr u32 it_80274CAC = 0x80274CAC;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_80275210 = 0x80275210;
constexpr u32 it_80275414 = 0x80275414;
constexpr u32 it_80275444 = 0x80275444;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802754D4 = 0x802754D4;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_8027570C = 0x8027570C;
constexpr u32 it_8027572C = 0x8027572C;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276CB8 = 0x80276CB8;
constexpr u32 it_80277040 = 0x80277040;
constexpr u32 it_8027770C = 0x8027770C;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_8027C794 = 0x8027C794;
constexpr u32 it_802DD7F0 = 0x802DD7F0;
constexpr u32 it_802DDA84 = 0x802DDA84;
constexpr u32 it_802DDB38 = 0x802DDB38;
constexpr u32 it_802DDBE8 = 0x802DDBE8;
constexpr u32 fn_802DDC8C = 0x802DDC8C;
constexpr u32 it_802DDD38 = 0x802DDD38;
constexpr u32 it_802DDEB4 = 0x802DDEB4;
constexpr u32 it_802DE040 = 0x802DE040;
constexpr u32 it_802DE0F0 = 0x802DE0F0;
constexpr u32 itVerozez_UnkMotion0_Anim = 0x802DE190;
constexpr u32 itVerozez_UnkMotion0_Phys = 0x802DE198;
constexpr u32 itVerozez_UnkMotion0_Coll = 0x802DE1FC;
constexpr u32 it_802DE320 = 0x802DE320;
constexpr u32 itVerozez_UnkMotion1_Anim = 0x802DE35C;
constexpr u32 itVerozez_UnkMotion1_Phys = 0x802DE3D8;
constexpr u32 itVerozez_UnkMotion1_Coll = 0x802DE408;
constexpr u32 it_2725_Logic11_PickedUp = 0x802DE434;
constexpr u32 itVerozez_UnkMotion2_Anim = 0x802DE490;
constexpr u32 itVerozez_UnkMotion2_Phys = 0x802DE498;
constexpr u32 itVIVoviv_Logic11_Thrown = 0x802DE4FC;
constexpr u32 itVerozez_UnkMotion3_Anim = 0x802DE544;
constexpr u32 itVerozez_UnkMotion3_Phys = 0x802DE5EC;
constexpr u32 itVerozez_UnkMotion3_Coll = 0x802DE61C;
constexpr u32 itVIVoviv_Logic11_Dropped = 0x802DE648;
constexpr u32 itVerozez_UnkMotion4_Anim = 0x802DE670;
constexpr u32 itVerozez_UnkMotion4_Phys = 0x802DE694;
constexpr u32 itVerozez_UnkMotion4_Coll = 0x802DE6C4;
constexpr u32 it_802DE6F0 = 0x802DE6F0;
constexpr u32 itVerozez_UnkMotion6_Anim = 0x802DE884;
constexpr u32 itVerozez_UnkMotion6_Phys = 0x802DEA0C;
constexpr u32 itVerozez_UnkMotion6_Coll = 0x802DEB44;
constexpr u32 it_802DEC80 = 0x802DEC80;
constexpr u32 itVerozez_UnkMotion8_Anim = 0x802DEE04;
constexpr u32 itVerozez_UnkMotion8_Phys = 0x802DEE98;
constexpr u32 itVerozez_UnkMotion8_Coll = 0x802DEEC8;
constexpr u32 it_2725_Logic11_EnteredAir = 0x802DEEF4;
constexpr u32 itVerozez_UnkMotion9_Anim = 0x802DEF78;
constexpr u32 itVerozez_UnkMotion9_Phys = 0x802DEF80;
constexpr u32 itVerozez_UnkMotion9_Coll = 0x802DF104;
constexpr u32 it_802DF230 = 0x802DF230;
constexpr u32 itVerozez_UnkMotion11_Anim = 0x802DF724;
constexpr u32 itVerozez_UnkMotion11_Phys = 0x802DF93C;
constexpr u32 itVerozez_UnkMotion11_Coll = 0x802DF970;
constexpr u32 it_802DF9F8 = 0x802DF9F8;
constexpr u32 itVerozez_UnkMotion10_Anim = 0x802DFA68;
constexpr u32 itVerozez_UnkMotion10_Phys = 0x802DFB90;
constexpr u32 itVerozez_UnkMotion10_Coll = 0x802DFBAC;
constexpr u32 itVIVoviv_Logic11_DmgDealt = 0x802DFC34;
constexpr u32 itVIVoviv_Logic11_DmgReceived = 0x802DFC58;
constexpr u32 itVIVoviv_Logic11_Reflected = 0x802DFC90;
constexpr u32 it_2725_Logic11_Clanked = 0x802DFCB0;
constexpr u32 it_2725_Logic11_HitShield = 0x802DFD60;
constexpr u32 itVIVoviv_Logic11_ShieldBounced = 0x802DFE40;
constexpr u32 fn_802DFE7C = 0x802DFE7C;
constexpr u32 it_802DFED4 = 0x802DFED4;
constexpr u32 itVIVoviv_Logic11_Destroyed = 0x802DFEF4;
constexpr u32 it_802DFF14 = 0x802DFF14;
constexpr u32 it_802DFFA0 = 0x802DFFA0;
constexpr u32 it_802DFFB8 = 0x802DFFB8;
constexpr u32 it_802E0100 = 0x802E0100;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 it_804D6D28 = 0x804D6D28;
}  // namespace at

namespace it = item;

// The shell's attribute block (kind data +4).
namespace attr {
constexpr u32 max_slide_speed = 0x04;
// Splits the sliding states: a speed at or above it gives state 5 on the floor or 7 in the air, a
// lower one gives 6 or 8. fn_802DDC8C also uses it to decide whether a landing goes on as a slide.
constexpr u32 fast_slide_speed = 0x08;
constexpr u32 rebound = 0x0C;  // times a random fraction
constexpr u32 bounce_speed = 0x10;
constexpr u32 damage_push = 0x14;  // per point of damage
constexpr u32 kick_speed = 0x1C;
constexpr u32 spin_per_speed = 0x20;
constexpr u32 slide_time = 0x24;
constexpr u32 pause_time = 0x28;
constexpr u32 rest_time = 0x2C;  // before the enemy climbs out
// Below this horizontal speed floor and slope slides end. A floor slide between stop_speed and
// fast_slide_speed goes on, with the changes itVerozez_UnkMotion6_Phys makes once.
constexpr u32 stop_speed = 0x30;
constexpr u32 bounce_time = 0x34;  // not stompable for as long
constexpr u32 effect_period = 0x38;
constexpr u32 effect_offset = 0x3C;  // Vec3
}  // namespace attr

// The shell's variables in the Item record.
namespace var {
constexpr u32 slide_timer = 0xDF4;
constexpr u32 effect_timer = 0xDF8;
// Refilled at set-up and at the end of a pause, not at its start. A hit during a running pause
// therefore sets pause_runs again without making the pause longer.
constexpr u32 pause_timer = 0xDFC;
constexpr u32 turn_per_frame = 0xE00;  // degrees
constexpr u32 bounce_timer = 0xE04;
constexpr FlagBit pause_runs{0xE08, 0x80};
// Tells the end of the pause to call it_802756E0 as well. Set-up and the velocity-changing stomp
// and damage branches set it; nothing here clears it.
constexpr FlagBit pause_restores{0xE08, 0x40};
// One word with two uses. The rest and held states count it up from 0, while it_802DF230 loads it
// with kTurnFrames and the climb counts it down, so an entry into rest or carry has to zero it
// first.
constexpr u32 frames = 0xE0C;  // rest count; turn frames left while climbing out
constexpr u32 enemy_value = 0xE10;
constexpr u32 climb_countdown = 0xE14;
constexpr u32 launched = 0xE18;
constexpr FlagBit bounced{0xE1C, 0x80};
// Shared by two states: the slope slide keeps the last item position here, the climb keeps the
// last joint translation. it_802DFFA0 clears it on entry to both, so one never measures from the
// other's leftovers.
constexpr u32 last_motion = 0xE20;    // Vec3; the last position x, y on a slope
// Filled by it_80271590 during set-up and read by it_802DFF14. It stays unmodified, which lets the
// capsule be widened and put back any number of times.
constexpr u32 saved_capsule = 0xE2C;  // 32 bytes
}  // namespace var

// Both directions are negated before use, so the shell moves against the sign stored here: a value
// of -1 pushes it towards positive x.
constexpr u32 kTakenDirection = it::xCCC;
constexpr u32 kStompSide = it::xCD0;
constexpr FlagBit kHitboxesHeld{0xDCA, 0x04};  // set by it_8026B390
constexpr FlagBit kLaunchOnClimb{0xDCA, 0x10};
constexpr FlagBit kSlopeSlide{0xDCB, 0x01};
constexpr FlagBit kHitFlagA{0xDCD, 0x04};  // set by it_80275444
constexpr FlagBit kStompable{0xDD0, 0x80};

constexpr u32 kCommonSlideTime = 0x30;  // u32 of the item common data

constexpr u32 kKind = 219;
// State numbers passed to Item_80268E5C. State 1 has no name here; it is the airborne state
// reached through it_802DE320, and directly after a clank or a spawn in the air.
constexpr u32 kRest = 0, kHeld = 2, kThrown = 3, kDropped = 4, kFastSlide = 5, kSlowSlide = 6, kFastAirSlide = 7,
              kSlowAirSlide = 8, kSlope = 9, kPushedBack = 10, kClimbing = 11;
// Bit n stands for state n. 0x21B is states 0, 1, 3, 4 and 9; 0x5E0 is 5 to 8 and 10; 0x61B is the
// first set plus 10; 0x1E0 is 5 to 8. State 2 is in none of them, and state 11 is left to
// react_tail.
constexpr u32 kStompKick = 0x21B, kStompBounce = 0x5E0, kDamageSet = 0x61B, kDamageAdd = 0x1E0;

constexpr u32 kThrowSound = 0xF2, kStompSound = 0xF1, kSoundVolume = 0x7F, kSoundPan = 0x40;
constexpr u32 kSlideEffect = 0x405, kSlideEffectJoint = 2;
constexpr u32 kQuake = 2;
constexpr u32 kStartVelocity = 0x803B86E8;  // 12 bytes; also an assert text
constexpr u32 kJointFile = 0x804D5670, kJointNull = 0x804D5678, kJointQuaternion = 0x803F8788;
constexpr u32 kRangeFile = 0x804D5680, kRangeReport = 0x803F87B0, kRangeText = 0x803F87D8;
constexpr u32 kSetRotationLine = 660, kGetRotationLine = 730, kAddRotationLine = 1041, kRangeLine = 929;
constexpr u32 kGetTranslationLine = 980, kSetTranslationLine = 917;

// Both factors are rounded to f32 before being widened, so the single-precision products start
// from the same operands as the guest's. Writing the full double constants instead would change
// low bits, and it_802DF230 compares the resulting angle exactly.
constexpr f64 kRadToDeg = f64(f32(57.295780181884766));
constexpr f64 kDegToRad = f64(f32(0.01745329238474369));
constexpr f64 kIntRange = 2147483648.0;
// The turn takes 20 calls and the countdown 35, so the enemy has finished turning before gravity
// can take part in the climb.
constexpr u32 kTurnFrames = 20, kClimbFrames = 35;

// The attribute block is looked up again on each read, because the values belong to the item kind
// and not to this one shell.
f64 attr_f32(Cpu& cpu, u32 ip, u32 field) { return f32_at(cpu, item::kind_attrs(cpu, ip) + field); }
u32 common_attr(Cpu& cpu, u32 ip) { return word(cpu, ip + it::attrs); }
u32 state_of(Cpu& cpu, u32 ip) { return word(cpu, ip + it::state); }
// The bound of 10 rejects state 11 and also keeps the shift below the word's width. For example
// state 9 with 0x21B gives 0x21B >> 9 = 1, so it is in the set, while state 5 gives 0x10 with a
// clear low bit.
bool in_set(u32 state, u32 mask) { return state <= 10 && ((mask >> state) & 1) != 0; }
f64 vel_x(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::vel); }
void set_vel_x(Cpu& cpu, u32 ip, f64 v) { store_f32(cpu, ip + it::vel, v); }
// Stores z, then y, then x. The steps that follow usually choose a new state, so a velocity left
// over here would carry on into a rest or slope entry.
void zero_velocity(Cpu& cpu, u32 ip) {
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
}

// The horizontal speed as the guest takes it: negated (loaded again) when
// below zero, so -0.0 and a NaN pass unchanged.
f64 speed_x(Cpu& cpu, u32 ip) {
  if (fcmp_less(cpu.regs, vel_x(cpu, ip), 0.0)) return ppc::fneg(vel_x(cpu, ip));
  return vel_x(cpu, ip);
}

// "Not at or below zero", as the timers branch on it: a NaN counts down.
bool counting(Cpu& cpu, f64 x) { return !fcmp_less_or_equal(cpu.regs, x, 0.0); }

// The argument goes into r3 whatever it points to. Some callers pass the Item record instead of
// the GObj, as for it_802762BC and it_802762B0, so check which one a target takes before changing
// a call.
void call_gobj(Cpu& cpu, u32 target, u32 gobj, u32 site = rt::kSoleSite) { call_at_site(cpu, target, site, {gobj}); }

// `site` tells apart several calls to the same target inside one guest function. Numbering runs
// per target, so a function with a single state change uses kSoleSite even when it has many other
// calls.
void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::Item_80268E5C, site, {gobj, state, options});
}

// Stores the guest address of fn_802DFE7C as the pending-hit callback, and that port leads to
// it_802DDEB4. In the slide, rest and stop entries this comes after the state change; keep that
// order when adding an entry.
void make_stompable(Cpu& cpu, u32 gobj, u32 ip, u32 site = rt::kSoleSite) {
  call_gobj(cpu, at::it_80274CAC, gobj, site);
  set_word(cpu, ip + it::hit_pending_cb, at::fn_802DFE7C);
}

void play_sound(Cpu& cpu, u32 ip, u32 sound) {
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, sound, kSoundVolume, kSoundPan});
}

void clear_last_motion(Cpu& cpu, u32 ip) {
  for (const u32 axis : {0u, 4u, 8u}) store_f32(cpu, ip + var::last_motion + axis, 0.0);
}

// The rest entry's steps; `state_site` numbers its state change in the caller.
void rest_steps(Cpu& cpu, u32 gobj, u32 ip, u32 state_site) {
  call_gobj(cpu, at::it_8026B390, gobj);
  call_gobj(cpu, at::it_80275444, gobj);
  call_gobj(cpu, at::it_802754D4, gobj);
  call_gobj(cpu, at::it_802756E0, gobj);
  zero_velocity(cpu, ip);
  set_word(cpu, ip + var::frames, 0);
  enter_state(cpu, gobj, kRest, 2, state_site);
  set_flag(cpu, ip, var::bounced, false);
  make_stompable(cpu, gobj, ip);
}

// The stop of a slide: as the rest entry without it_802754D4 and with the
// state kept playing (option 1). `first` numbers the it_8026B390 call,
// `site` the others.
void stop_steps(Cpu& cpu, u32 gobj, u32 ip, u32 first, u32 site) {
  // Numbered apart because itVerozez_UnkMotion6_Phys calls it_8026B390 once before it gets here.
  // There the slow-down is site 0 and this call is 1, while the other targets occur once and stay
  // at kSoleSite.
  call_gobj(cpu, at::it_8026B390, gobj, first);
  call_gobj(cpu, at::it_80275444, gobj, site);
  call_gobj(cpu, at::it_802756E0, gobj, site);
  zero_velocity(cpu, ip);
  set_word(cpu, ip + var::frames, 0);
  enter_state(cpu, gobj, kRest, 1, site);
  set_flag(cpu, ip, var::bounced, false);
  make_stompable(cpu, gobj, ip, site);
}

// The slope-slide entry's steps; nothing while the enemy climbs out or is
// pushed back.
void slope_steps(Cpu& cpu, u32 gobj, u32 ip, u32 state_site) {
  // Without this guard a shell whose enemy is climbing or being pushed back would drop into state
  // 9 and lose that animation, as it_2725_Logic11_EnteredAir can be called from outside these
  // entries.
  const u32 state = state_of(cpu, ip);
  if (state == kClimbing || state_of(cpu, ip) == kPushedBack) return;
  call_gobj(cpu, at::it_802DFFA0, gobj);
  set_flag(cpu, ip, var::bounced, false);
  // Stays set through the slide and is cleared when the enemy starts to climb or is pushed back.
  set_flag(cpu, ip, kSlopeSlide, true);
  enter_state(cpu, gobj, kSlope, 2, state_site);
}

// The capsule pause: at its end attack capsule 0 hits again.
void pause_steps(Cpu& cpu, u32 gobj, u32 ip) {
  if (!flag(cpu, ip, var::pause_runs)) return;
  // Counts down before testing, so a pause_time of 3 goes 2, 1, 0 and ends on the third call. The
  // refill below prepares the next pause, because react_tail sets only the flag.
  store_f32(cpu, ip + var::pause_timer, ppc::fsubs(f32_at(cpu, ip + var::pause_timer), 1.0));
  if (counting(cpu, f32_at(cpu, ip + var::pause_timer))) return;
  set_flag(cpu, ip, var::pause_runs, false);
  store_f32(cpu, ip + var::pause_timer, attr_f32(cpu, ip, attr::pause_time));
  call_from<kBody, at::it_8027572C>(cpu, {gobj, 0});
  if (flag(cpu, ip, var::pause_restores)) call_gobj(cpu, at::it_802756E0, gobj);
}

// The sliding effect every period, its offset in the local at r1 + `local`.
void effect_steps(Cpu& cpu, u32 gobj, u32 ip, u32 local) {
  const f64 t = f32_at(cpu, ip + var::effect_timer);
  // Tests before counting, so the spawn comes one call after zero is reached: with a period of 4,
  // four calls count down, and the fifth spawns the effect and refills the timer.
  if (counting(cpu, t)) {
    store_f32(cpu, ip + var::effect_timer, ppc::fsubs(t, 1.0));
    return;
  }
  const u32 joint = gobj_object(cpu, gobj);
  // The local lies in the caller's guest frame, so the caller must have entered a frame with at
  // least `local` + 12 bytes. it_802DDB38 uses 0x18 in a frame of 48, itVerozez_UnkMotion6_Anim
  // 0x20 in one of 64.
  const u32 offset = cpu.regs.gpr[1] + local;
  copy_words(cpu, offset, item::kind_attrs(cpu, ip) + attr::effect_offset, 12);
  // Mirrors the x offset by the negated facing: an offset of 2 becomes -2 when facing 1 and 2 when
  // facing -1. This is done on the stack copy, since the attribute block is shared by the kind.
  store_f32(cpu, offset, ppc::fmuls(f32_at(cpu, offset), ppc::fneg(f32_at(cpu, ip + it::facing))));
  clear_float_args_flag(cpu);
  call_from<kBody, at::efAsync_Spawn>(cpu,
                                      {gobj, ip + it::effect_queue, kSlideEffectJoint, kSlideEffect, joint, offset});
  store_f32(cpu, ip + var::effect_timer, attr_f32(cpu, ip, attr::effect_period));
}

// The slide timer; once it has run out the item core's hit flag is kept set.
void slide_timer_steps(Cpu& cpu, u32 gobj, u32 ip) {
  const f64 t = f32_at(cpu, ip + var::slide_timer);
  // kHitFlagA keeps the call from being repeated while the flag is set. If something clears the
  // flag later in the same slide, the next call sets it again.
  if (counting(cpu, t))
    store_f32(cpu, ip + var::slide_timer, ppc::fsubs(t, 1.0));
  else if (!flag(cpu, ip, kHitFlagA))
    call_gobj(cpu, at::it_80275444, gobj);
}

bool sliding_on_floor(Cpu& cpu, u32 ip) { return state_of(cpu, ip) == kSlowSlide || state_of(cpu, ip) == kFastSlide; }

// The inner joint turned by the horizontal speed, on the ground only.
void spin(Cpu& cpu, u32 gobj, u32 ip) {
  const u32 root = gobj_object(cpu, gobj);
  // Tested after the collision step in the callers, so a shell that has just left the floor in
  // this frame is not turned any more.
  if (word(cpu, ip + it::coll_mode) != 0) return;
  call_gobj(cpu, at::it_80276CB8, gobj);
  const u32 joint = jobj_child_or_null(cpu, root);
  const f64 k = attr_f32(cpu, ip, attr::spin_per_speed);
  // Uses the size of the speed, so the direction of the added turn depends on the attribute's sign
  // and not on which way the shell slides. With k = 0.5 and a velocity of -2 the joint gains 1
  // radian.
  const f64 s = speed_x(cpu, ip);
  if (joint == 0) call___assert(cpu, kJointFile, kAddRotationLine, kJointNull);
  const u32 rot_y = joint + tul_jobj::rotate + 4;
  store_f32(cpu, rot_y, ppc::fadds(f32_at(cpu, rot_y), ppc::fmuls(k, s)));
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, joint);
}

// The bounce up and back into the air; `first` numbers its it_802756D0 call.
void bounce_steps(Cpu& cpu, u32 gobj, u32 ip, u32 first) {
  call_gobj(cpu, at::it_802756D0, gobj, first);
  call_gobj(cpu, at::it_80275444, gobj);
  call_from<kBody, at::TUL_Randf>(cpu);
  // The random result is in f1 and has to be taken before the next guest call, which may overwrite
  // that register.
  const f64 r = cpu.regs.fpr[1].ps0;
  // Reverses the direction and shrinks it in two single-precision steps. A velocity of 2 with a
  // rebound of 0.5 and a random 0.5 gives -0.5; joining the factors in another order could round
  // differently.
  set_vel_x(cpu, ip, ppc::fmuls(ppc::fmuls(ppc::fneg(vel_x(cpu, ip)), attr_f32(cpu, ip, attr::rebound)), r));
  store_f32(cpu, ip + it::vel + 4, attr_f32(cpu, ip, attr::bounce_speed));
  call_gobj(cpu, at::it_802762BC, ip);
  // The flag and the timer belong together: itVerozez_UnkMotion1_Anim looks at bounce_timer only
  // while `bounced` is set, and it is what makes the shell stompable again.
  set_flag(cpu, ip, var::bounced, true);
  store_f32(cpu, ip + var::bounce_timer, attr_f32(cpu, ip, attr::bounce_time));
}

void slide_for_ground(Cpu& cpu, u32 gobj, u32 ip) {
  // Mode 1 is the air and takes it_802DEC80; any other value takes the floor entry. Both read the
  // velocity, so it must be written before this call.
  call_gobj(cpu, word(cpu, ip + it::coll_mode) == 1 ? at::it_802DEC80 : at::it_802DE6F0, gobj);
}

// The quake and push-back of a climbing enemy, or the capsule pause of
// anything else; `pause_site` numbers the pause's it_802756D0 call.
void react_tail(Cpu& cpu, u32 gobj, u32 ip, bool by_damage, u32 pause_site) {
  // Reads the state afresh, since the callers may already have started a slide or bounce. A
  // climbing shell is in none of the state masks, so it arrives here with state 11 and with its
  // velocity untouched.
  if (state_of(cpu, ip) == kClimbing) {
    call_from<kBody, at::Camera_RequestQuake>(cpu, {kQuake, ip + it::pos});
    call_gobj(cpu, at::it_802DF9F8, gobj);
    return;
  }
  if (by_damage) {
    // Damage starts its slide here, after the callers have set the velocity. A stomp has already
    // started its slide or bounce in it_802DDEB4 and needs just the pause.
    call_gobj(cpu, at::it_8027236C, gobj);
    call_gobj(cpu, at::it_802756D0, gobj, pause_site);
    slide_for_ground(cpu, gobj, ip);
  } else {
    call_gobj(cpu, at::it_802756D0, gobj, pause_site);
  }
  set_flag(cpu, ip, var::pause_runs, true);
  // Opens the pause for capsule 0; it_8027572C in pause_steps closes it for the same index. A
  // change of one index needs the other changed too.
  call_from<kBody, at::it_8027570C>(cpu, {gobj, 0});
}

// The sliding entries (Self: the entry, whose conversion slot is used).
template <u32 Self>
void start_slide(Cpu& cpu, bool on_floor) {
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_8026B3A8, gobj);
  call_gobj(cpu, at::it_80275474, gobj);
  call_gobj(cpu, at::it_80275414, gobj);
  // The common data is found through a pointer in the small data area, and the time in it is an
  // unsigned integer. It is converted as unsigned and rounded to single before being passed as a
  // float argument.
  const u32 slide_time = word(cpu, word(cpu, sda_address(cpu, at::it_804D6D28)) + kCommonSlideTime);
  call_with_floats(cpu, at::it_80275158, {gobj}, {ppc::frsp(int_to_float<Self>(cpu, 0, slide_time, false))});
  set_word(cpu, ip + it::landing_guard, 0);
  store_f32(cpu, ip + var::slide_timer, attr_f32(cpu, ip, attr::slide_time));
  store_f32(cpu, ip + var::effect_timer, attr_f32(cpu, ip, attr::effect_period));
  set_flag(cpu, ip, var::bounced, false);
  // Limits the speed but keeps the direction: with a limit of 3, a velocity of -5 becomes -1 and
  // then -3. A speed equal to the limit is left as it is, and so is a NaN, for which the
  // comparison fails.
  if (fcmp_greater(cpu.regs, speed_x(cpu, ip), attr_f32(cpu, ip, attr::max_slide_speed))) {
    set_vel_x(cpu, ip, fcmp_less(cpu.regs, vel_x(cpu, ip), 0.0) ? -1.0 : 1.0);
    set_vel_x(cpu, ip, ppc::fmuls(vel_x(cpu, ip), attr_f32(cpu, ip, attr::max_slide_speed)));
  }
  call_gobj(cpu, at::it_80272980, gobj);
  set_word(cpu, ip + var::frames, 0);
  if (on_floor) call_gobj(cpu, at::it_802DFFA0, gobj);
  // Compares the speed after limiting. The slow branch calls it_8026B390, which sets
  // kHitboxesHeld, so itVerozez_UnkMotion6_Phys does not repeat the slow-down for a slide that
  // began slow.
  if (fcmp_less(cpu.regs, speed_x(cpu, ip), attr_f32(cpu, ip, attr::fast_slide_speed))) {
    enter_state(cpu, gobj, on_floor ? kSlowSlide : kSlowAirSlide, 2, 0);
    call_gobj(cpu, at::it_8026B390, gobj);
    if (on_floor) call_gobj(cpu, at::it_802754D4, gobj);
  } else {
    enter_state(cpu, gobj, on_floor ? kFastSlide : kFastAirSlide, 2, 1);
  }
  make_stompable(cpu, gobj, ip);
}

// ---- Timers, landing and the stomp and damage reactions ----

void it_802DDB38(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  effect_steps(cpu, gobj, gobj_user_data(cpu, gobj), 0x18);
}

void it_802DDBE8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  pause_steps(cpu, gobj, gobj_user_data(cpu, gobj));
}

// Landing from states that fall under gravity: the shell goes on as a slide if it is fast enough,
// and otherwise stops and takes the slope or the rest entry, depending on it_80277040.
void fn_802DDC8C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_80275D5C>(cpu, {gobj, ip + it::xC0C});
  // The velocity is kept on this path because the slide entry reads it. "Not less" sends a speed
  // equal to the attribute into the slide, matching the choice of state 5 in start_slide.
  if (!fcmp_less(cpu.regs, speed_x(cpu, ip), attr_f32(cpu, ip, attr::fast_slide_speed))) {
    call_gobj(cpu, at::it_802DE6F0, gobj);
    return;
  }
  zero_velocity(cpu, ip);
  if (call_from<kBody, at::it_80277040>(cpu, {gobj}) != 0)
    call_gobj(cpu, at::it_2725_Logic11_EnteredAir, gobj);
  else
    call_gobj(cpu, at::it_802DE0F0, gobj);
}

void it_802DDD38(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 state = state_of(cpu, ip);
  // The state decides whether damage replaces the velocity or adds to it. A shell that already
  // slides, in states 5 to 8, keeps its motion and gains the push; the other listed states start
  // from the push alone.
  const bool sets = in_set(state, kDamageSet);
  if (sets || in_set(state, kDamageAdd)) {
    const u32 damage = word(cpu, ip + it::hit_damage_sum);
    const f64 d = ppc::frsp(int_to_float<at::it_802DDD38>(cpu, sets ? 0 : 1, damage, true));
    const f64 push = ppc::fmuls(d, attr_f32(cpu, ip, attr::damage_push));
    const f64 minus_dir = ppc::fneg(f32_at(cpu, ip + kTakenDirection));
    // With 8 damage, 0.25 per point and a direction of -1 the push is 2: a resting shell gets a
    // velocity of 2, one sliding at 3 gets 5, and one sliding at -3 slows to -1. The adding form
    // rounds once.
    set_vel_x(cpu, ip, sets ? ppc::fmuls(minus_dir, push) : ppc::fmadds(minus_dir, push, vel_x(cpu, ip)));
    set_flag(cpu, ip, var::pause_restores, true);
  }
  react_tail(cpu, gobj, ip, true, rt::kSoleSite);
}

void it_802DDEB4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Taken once before the branches, because both of them change the state. Reading it again for
  // the second test could make a freshly kicked shell bounce as well.
  const u32 state = state_of(cpu, ip);
  if (in_set(state, kStompKick)) {
    // A stomp on a shell that is not sliding kicks it away from the stomped side at a fixed speed;
    // the previous velocity is dropped.
    set_vel_x(cpu, ip, ppc::fmuls(attr_f32(cpu, ip, attr::kick_speed), ppc::fneg(f32_at(cpu, ip + kStompSide))));
    call_gobj(cpu, at::it_802723FC, gobj);
    set_flag(cpu, ip, var::pause_restores, true);
    slide_for_ground(cpu, gobj, ip);
  } else if (in_set(state, kStompBounce)) {
    // A stomp on a sliding or pushed-back shell ends the slide with a hop into state 1.
    // bounce_steps holds call 0 of it_802756D0 and react_tail holds call 1, which is why the tail
    // is given 1.
    bounce_steps(cpu, gobj, ip, 0);
    call_gobj(cpu, at::it_802DE320, gobj);
    set_flag(cpu, ip, var::pause_restores, true);
  }
  react_tail(cpu, gobj, ip, false, 1);
}

// ---- Set-up, rest, fall and carry ----

void it_802DE040(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_8027B730, gobj);
  call_gobj(cpu, at::it_80275210, gobj);
  set_flag(cpu, ip, var::pause_runs, false);
  store_f32(cpu, ip + var::pause_timer, attr_f32(cpu, ip, attr::pause_time));
  set_flag(cpu, ip, var::pause_restores, true);
  // Clears enemy_value too, so a spawner that passes a value has to store it after this set-up.
  for (const u32 field : {var::enemy_value, var::climb_countdown, var::frames}) set_word(cpu, ip + field, 0);
  set_flag(cpu, ip, var::bounced, false);
  store_f32(cpu, ip + var::bounce_timer, attr_f32(cpu, ip, attr::bounce_time));
  // Saves hurt capsule 0 in its normal shape. It must happen before the first it_802DFF14, which
  // builds its shape from this copy.
  call_from<kBody, at::it_80271590>(cpu, {gobj, 0, ip + var::saved_capsule});
  call_gobj(cpu, at::it_802DE320, gobj);
}

void it_802DE0F0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  rest_steps(cpu, gobj, gobj_user_data(cpu, gobj), rt::kSoleSite);
}

// The rest count of states 0 and 2; past the attribute's time the enemy
// climbs out.
void itVerozez_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 count = word(cpu, ip + var::frames);
  const f64 c = ppc::frsp(int_to_float<at::itVerozez_UnkMotion0_Phys>(cpu, 0, count, true));
  // The count is compared before it is raised, and strictly: with a rest time of 300 the 301st
  // call still counts, and the 302nd, which finds 301, starts the climb. The held state uses the
  // same function, so the enemy can climb out in a fighter's hands.
  if (fcmp_greater(cpu.regs, c, attr_f32(cpu, ip, attr::rest_time)))
    call_gobj(cpu, at::it_802DF230, gobj);
  else
    set_word(cpu, ip + var::frames, count + 1);
}

void itVerozez_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // it_802DE320 is passed as the entry to take when the floor is lost, which puts the shell into
  // state 1.
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802DE320});
  spin(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

void itVerozez_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (flag(cpu, ip, var::bounced) && !flag(cpu, ip, kStompable)) {
    const f64 t = f32_at(cpu, ip + var::bounce_timer);
    // With a bounce_time of 10, ten calls count down and the eleventh makes the shell stompable.
    // The kStompable test above then keeps the branch from running again while that flag is set.
    if (fcmp_greater(cpu.regs, t, 0.0))
      store_f32(cpu, ip + var::bounce_timer, ppc::fsubs(t, 1.0));
    else
      make_stompable(cpu, gobj, ip);
  }
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic11_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_80275474, gobj);
  // Picking the shell up restarts the rest count, so the full rest time has to pass again in the
  // carrier's hands.
  set_word(cpu, ip + var::frames, 0);
  set_flag(cpu, ip, var::bounced, false);
  enter_state(cpu, gobj, kHeld, 2);
}

void itVIVoviv_Logic11_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  enter_state(cpu, gobj, kThrown, 6);
  play_sound(cpu, ip, kThrowSound);
}

void itVerozez_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  pause_steps(cpu, gobj, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = 0;
}

void itVerozez_UnkMotion4_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  // Runs the same pause as state 3, but through the registered port at its guest address instead
  // of the shared helper.
  call_gobj(cpu, at::it_802DDBE8, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

// ---- Slides ----

void it_802DE6F0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  start_slide<at::it_802DE6F0>(cpu, true);
}

void itVerozez_UnkMotion6_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  slide_timer_steps(cpu, gobj, ip);
  pause_steps(cpu, gobj, ip);
  if (sliding_on_floor(cpu, ip)) effect_steps(cpu, gobj, ip, 0x20);
  cpu.regs.gpr[3] = 0;
}

void itVerozez_UnkMotion6_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The speed has fallen below the fast limit during the slide. kHitboxesHeld makes this a
  // one-time change, and the state number is not changed here, so a shell that entered as 5 can be
  // slow.
  if (fcmp_less(cpu.regs, speed_x(cpu, ip), attr_f32(cpu, ip, attr::fast_slide_speed)) &&
      !flag(cpu, ip, kHitboxesHeld)) {
    call_gobj(cpu, at::it_8026B390, gobj, 0);
    call_gobj(cpu, at::it_802725D4, gobj);
    call_gobj(cpu, at::it_802754D4, gobj);
  }
  // Returns while the shell is still fast enough. Below the limit the velocity is cleared first,
  // and then it_80277040 chooses between the slope slide and the rest.
  if (!fcmp_less(cpu.regs, speed_x(cpu, ip), attr_f32(cpu, ip, attr::stop_speed))) return;
  zero_velocity(cpu, ip);
  if (call_from<kBody, at::it_80277040>(cpu, {gobj}) != 0)
    call_gobj(cpu, at::it_2725_Logic11_EnteredAir, gobj);
  else
    stop_steps(cpu, gobj, ip, 1, rt::kSoleSite);
}

void itVerozez_UnkMotion6_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Losing the floor leads to the air slide entry, not to state 1, so the shell keeps its speed
  // and its timers start anew.
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802DEC80});
  spin(cpu, gobj, ip);
  if (call_from<kBody, at::it_8027770C>(cpu, {gobj}) != 0) call_gobj(cpu, at::it_80272980, gobj);
  cpu.regs.gpr[3] = 0;
}

void it_802DEC80(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  start_slide<at::it_802DEC80>(cpu, false);
}

void itVerozez_UnkMotion8_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  slide_timer_steps(cpu, gobj, ip);
  call_gobj(cpu, at::it_802DDBE8, gobj);
  // sliding_on_floor is false for states 7 and 8, so the effect is left out in the air, although
  // the slide and pause timers still run.
  if (sliding_on_floor(cpu, ip)) call_gobj(cpu, at::it_802DDB38, gobj);
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic11_EnteredAir(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  slope_steps(cpu, gobj, gobj_user_data(cpu, gobj), rt::kSoleSite);
}

// The slope slide stops when slow, and when blocked (the position as in
// the last frame).
void itVerozez_UnkMotion9_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // There is no return after this stop. The position test and the two stores below still run in
  // the same call, which is why the second stop has its own site numbers.
  if (fcmp_less(cpu.regs, speed_x(cpu, ip), attr_f32(cpu, ip, attr::stop_speed))) {
    zero_velocity(cpu, ip);
    stop_steps(cpu, gobj, ip, 0, 0);
  }
  // Both axes must match exactly, so a very small movement already counts as sliding. A NaN is
  // unequal to itself and does not count as blocked.
  if (fcmp_equal(cpu.regs, f32_at(cpu, ip + it::pos), f32_at(cpu, ip + var::last_motion)) &&
      fcmp_equal(cpu.regs, f32_at(cpu, ip + it::pos + 4), f32_at(cpu, ip + var::last_motion + 4))) {
    zero_velocity(cpu, ip);
    stop_steps(cpu, gobj, ip, 1, 1);
  }
  store_f32(cpu, ip + var::last_motion, f32_at(cpu, ip + it::pos));
  store_f32(cpu, ip + var::last_motion + 4, f32_at(cpu, ip + it::pos + 4));
}

void itVerozez_UnkMotion9_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Passes two exits: the rest entry and the entry into state 1. spin then turns the joint only if
  // the shell is still on the ground.
  call_from<kBody, at::it_8026E8C4>(cpu, {gobj, at::it_802DE0F0, at::it_802DE320});
  spin(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

// ---- The enemy climbing out, and pushed back ----

// The y rotation of a joint as the inline getter reads it; `site` numbers
// its assert among the caller's.
f64 rotation_y(Cpu& cpu, u32 joint, u32 site) {
  if (joint == 0) call___assert(cpu, kJointFile, kGetRotationLine, kJointNull, site);
  return f32_at(cpu, joint + tul_jobj::rotate + 4);
}

// The inline setter of the y rotation (already in radians): asserts numbered
// from `assert_site` (null, then quaternion), the marking at `mark_site`.
void set_rotation_y(Cpu& cpu, u32 joint, f64 value, u32 assert_site, u32 mark_site) {
  if (joint == 0) call___assert(cpu, kJointFile, kSetRotationLine, kJointNull, assert_site);
  // The y angle has meaning only while the joint stores Euler angles, so a joint marked as using a
  // quaternion is refused before the store.
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    call___assert(cpu, kJointFile, kSetRotationLine + 1, kJointQuaternion, assert_site + 1);
  store_f32(cpu, joint + tul_jobj::rotate + 4, value);
  if (jobj_marking_calls(cpu, joint)) call_at_site(cpu, at::TUL_JObjSetMtxDirtySub, mark_site, {joint});
}

// The root turned to `degrees` and its child straightened; `first` numbers
// the first of the four asserts and `mark` the first of the two markings.
void align_joints(Cpu& cpu, u32 root, u32 child, f64 degrees, u32 first, u32 mark) {
  // Each setter holds two asserts and one marking, hence the steps of 2 and 1. In it_802DF230 the
  // first use takes asserts 2 to 5 and the second 7 to 10, with the range assert at 6 between
  // them.
  set_rotation_y(cpu, root, ppc::fmuls(kDegToRad, degrees), first, mark);
  set_rotation_y(cpu, child, 0.0, first + 2, mark + 1);
}

void it_802DF230(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  set_word(cpu, ip + it::damage_total, 0);
  set_word(cpu, ip + it::hit_damage_sum, 0);
  call_gobj(cpu, at::it_802756E0, gobj);
  call_gobj(cpu, at::it_8026B3A8, gobj, 0);
  set_flag(cpu, ip, kSlopeSlide, false);
  // Has to come before the launch branch further down, which writes a new velocity that this would
  // wipe out.
  zero_velocity(cpu, ip);
  call_from<kBody, at::it_802DFF14>(cpu, {gobj, 1});
  set_word(cpu, ip + var::frames, kTurnFrames);
  const u32 root = gobj_object(cpu, gobj);
  const f64 a = ppc::fmuls(kRadToDeg, rotation_y(cpu, root, 0));
  const u32 child = jobj_child_or_null(cpu, root);
  // Adds the child's turn to the root's, giving the angle the shell shows in degrees. spin turned
  // the child during slides, and align_joints moves the sum into the root so that only one joint
  // has to turn from here on.
  const f64 w = ppc::fmadds(kRadToDeg, rotation_y(cpu, child, 1), a);
  // Already side-on: the sign gives the facing and no turn is needed. `frames` still holds 20, so
  // the climb runs its turning step with an angle of 0.
  if (fcmp_equal(cpu.regs, w, -90.0) || fcmp_equal(cpu.regs, w, 90.0)) {
    store_f32(cpu, ip + it::facing, fcmp_less(cpu.regs, w, 0.0) ? -1.0 : 1.0);
    store_f32(cpu, ip + var::turn_per_frame, 0.0);
    align_joints(cpu, root, child, w, 2, 0);
  } else {
    if (fcmp_greater(cpu.regs, ppc::fabs(w), kIntRange)) {
      clear_float_args_flag(cpu);
      call_from<kBody, at::OSReport>(cpu, {kRangeReport});
      call___assert(cpu, kRangeText, kRangeLine, kRangeFile, 6);
    }
    const i32 whole = float_to_int<at::it_802DF230>(cpu, 0, w);
    // The remainder keeps the sign of the angle, so the conversion is signed: 765 gives 45 and
    // -390 gives -30. Any fraction of a degree is dropped, and the root is set to the whole angle.
    const f64 u = ppc::frsp(int_to_float<at::it_802DF230>(cpu, 0, u32(whole % 360), true));
    align_joints(cpu, root, child, u, 7, 2);
    f64 turn;
    if (!fcmp_equal(cpu.regs, u, 0.0)) {
      const bool first_half = fcmp_less(cpu.regs, u, 180.0);
      store_f32(cpu, ip + it::facing, first_half ? 1.0 : -1.0);
      // Turns to 90 or 270 degrees, spread over 20 frames. From 45 the turn is 45, or 2.25 a frame
      // with facing 1; from 200 it is 70, or 3.5 with facing -1; from -30 it is 120, or 6 with
      // facing 1.
      turn = ppc::fsubs(first_half ? 90.0 : 270.0, u);
    } else {
      // An angle of 0 is equally far from both sides, so a random bit picks the facing, and the
      // turn becomes 4.5 or -4.5 degrees a frame.
      store_f32(cpu, ip + it::facing, call_from<kBody, at::TUL_Randi>(cpu, {2}) == 0 ? 1.0 : -1.0);
      turn = ppc::fmuls(90.0, f32_at(cpu, ip + it::facing));
    }
    const f64 frames = ppc::frsp(int_to_float<at::it_802DF230>(cpu, 1, word(cpu, ip + var::frames), true));
    store_f32(cpu, ip + var::turn_per_frame, ppc::fdivs(turn, frames));
  }
  if (flag(cpu, ip, kLaunchOnClimb)) {
    call_from<kBody, at::it_8027429C>(cpu, {gobj, ip + it::vel});
    const f64 limit = f32_at(cpu, common_attr(cpu, ip) + item_attrs::fall_speed_limit);
    store_f32(cpu, ip + it::vel + 4, ppc::fsubs(f32_at(cpu, ip + it::vel + 4), limit));
    call_gobj(cpu, at::it_8026B3A8, gobj, 1);
    set_word(cpu, ip + var::launched, 1);
    call_gobj(cpu, at::it_802762BC, ip);
  } else {
    set_word(cpu, ip + var::launched, 0);
  }
  set_word(cpu, ip + var::climb_countdown, kClimbFrames);
  // The joint's translation is measured against last_motion, so it must start from zero and not
  // from the last slope position.
  call_gobj(cpu, at::it_802DFFA0, gobj);
  enter_state(cpu, gobj, kClimbing, 2);
}

// Turning, the joint's motion, gravity once the countdown is over; at the
// animation's end on the ground the new enemy takes the shell's place.
void itVerozez_UnkMotion11_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 turns = word(cpu, ip + var::frames);
  if (turns != 0) {
    const u32 root = gobj_object(cpu, gobj);
    if (root == 0) call___assert(cpu, kJointFile, kAddRotationLine, kJointNull);
    const u32 rot_y = root + tul_jobj::rotate + 4;
    const f64 step = ppc::fmuls(kDegToRad, f32_at(cpu, ip + var::turn_per_frame));
    store_f32(cpu, rot_y, ppc::fadds(f32_at(cpu, rot_y), step));
    jobj_mark_mtx_dirty_if_clean<kBody>(cpu, root);
    set_word(cpu, ip + var::frames, turns - 1);
  }
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) != 0) {
    // Kept because it_802DFFB8 replaces the whole velocity with the joint's motion, and the fall
    // speed reached so far is needed below.
    const f64 before = f32_at(cpu, ip + it::vel + 4);
    call_from<kBody, at::it_802DFFB8>(cpu, {word(cpu, word(cpu, ip + it::joint_table) + 4), ip});
    const u32 countdown = word(cpu, ip + var::climb_countdown);
    if (countdown != 0) {
      set_word(cpu, ip + var::climb_countdown, countdown - 1);
    } else if (word(cpu, ip + it::coll_mode) == 1) {
      const u32 common = common_attr(cpu, ip);
      if (fcmp_equal(cpu.regs, f32_at(cpu, ip + it::vel + 4), 0.0)) {
        store_f32(cpu, ip + it::vel + 4, f32_at(cpu, common + item_attrs::fall_speed_limit));
      } else {
        store_f32(cpu, ip + it::vel + 4,
                  ppc::fsubs(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, common + item_attrs::gravity)));
        // Keeps the joint's motion from undoing a fall. With an earlier -1, a joint speed of 0.5
        // and gravity 0.1 the new value would be 0.4; since -1 is lower, the result is -1.1
        // instead.
        if (fcmp_less(cpu.regs, before, f32_at(cpu, ip + it::vel + 4)))
          store_f32(cpu, ip + it::vel + 4, ppc::fsubs(before, f32_at(cpu, common + item_attrs::gravity)));
      }
    } else {
      zero_velocity(cpu, ip);
      call_gobj(cpu, at::it_80276CB8, gobj);
    }
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The animation has ended but the shell is still in the air, so nothing is replaced yet and the
  // test is made again on the next call.
  if (word(cpu, ip + it::coll_mode) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 place = cpu.regs.gpr[1] + 0x20;
  call_from<kBody, at::lb_8000B1CC>(cpu, {gobj_object(cpu, gobj), 0, place});
  // Puts the normal hurt capsule back before the enemy is made at the position read from the root
  // joint.
  call_from<kBody, at::it_802DFF14>(cpu, {gobj, 0});
  call_gobj(cpu, at::it_802756D0, gobj);
  const i32 facing = float_to_int<at::itVerozez_UnkMotion11_Anim>(cpu, 0, f32_at(cpu, ip + it::facing));
  const u32 enemy = call_from<kBody, at::it_802DD7F0>(cpu, {word(cpu, ip + var::enemy_value), place, 0, u32(facing)});
  // Passes the generator slot to the new enemy before 1 is returned. This is the one path of the
  // function that returns 1.
  walking_enemy::hand_over_generator_slot(cpu, ip, enemy);
  cpu.regs.gpr[3] = 1;
}

void itVerozez_UnkMotion11_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // A climb that moves upward has to leave the ground, otherwise climb_collision would go on
  // treating it as a floor state.
  if (fcmp_greater(cpu.regs, f32_at(cpu, ip + it::vel + 4), 0.0)) call_gobj(cpu, at::it_802762BC, ip);
}

// Collision of states 10 and 11: in the air the landing stops the shell; on
// the ground the edge sends it into state 1.
void climb_collision(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + it::coll_mode) == 1) {
    if (call_from<kBody, at::it_8026DB40>(cpu, {gobj}) & 1) {
      call_gobj(cpu, at::it_802762B0, ip);
      zero_velocity(cpu, ip);
    }
  } else {
    call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802DE320});
  }
  // Stays last: its result in r3 is not overwritten and so becomes the result of the port.
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

void it_802DF9F8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_802762BC, ip);
  set_flag(cpu, ip, kSlopeSlide, false);
  // Zero selects the unraised capsule, undoing the wide one that it_802DF230 set for the climb.
  call_from<kBody, at::it_802DFF14>(cpu, {gobj, 0});
  call_gobj(cpu, at::it_802756D0, gobj);
  enter_state(cpu, gobj, kPushedBack, 2);
}

void itVerozez_UnkMotion10_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Waits for both the end of the animation and the ground, in whichever order they come. After
  // that the shell rests or slides on a slope, and the rest entry starts the rest count from 0
  // again.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) != 0 || word(cpu, ip + it::coll_mode) != 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  if (call_from<kBody, at::it_80277040>(cpu, {gobj}) != 0)
    slope_steps(cpu, gobj, ip, 0);
  else
    rest_steps(cpu, gobj, ip, 1);
  cpu.regs.gpr[3] = 0;
}

// ---- Hits and logic events ----

void itVIVoviv_Logic11_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_gobj(cpu, at::it_80272940, gobj);
  call_gobj(cpu, at::it_802DDD38, gobj);
  cpu.regs.gpr[3] = 0;
}

// The clank's bounce into state 1, not stompable at first.
void clank_steps(Cpu& cpu, u32 gobj) {
  const u32 ip = gobj_user_data(cpu, gobj);
  // Must come before the state change, as it sets the velocity, `bounced` and the timer that state
  // 1 works with.
  bounce_steps(cpu, gobj, ip, rt::kSoleSite);
  enter_state(cpu, gobj, 1, 2);
  call_gobj(cpu, at::it_80274C88, gobj);
}

void it_2725_Logic11_Clanked(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  clank_steps(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic11_HitShield(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 state = state_of(cpu, ip);
  if (state == kThrown || state_of(cpu, ip) == kDropped)
    call_gobj(cpu, at::itColl_BounceOffVictim, gobj);
  else if (state - kFastSlide <= kSlowAirSlide - kFastSlide)
    clank_steps(cpu, gobj);
  cpu.regs.gpr[3] = 0;
}

void fn_802DFE7C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_80272940, gobj);
  // Comes after it_80272940 and does the real work of a stomp; the sound follows whichever branch
  // was taken.
  call_gobj(cpu, at::it_802DDEB4, gobj);
  play_sound(cpu, ip, kStompSound);
  cpu.regs.gpr[3] = 0;
}

// ---- Hurt capsule, joint motion and the spawn ----

// Hurt capsule 0 from the saved shape; raised and twice as wide while the
// enemy climbs out (r4 nonzero).
void it_802DFF14(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], raise = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 shape = cpu.regs.gpr[1] + 0x14;
  copy_words(cpu, shape, ip + var::saved_capsule, 32);
  if (raise != 0) {
    // Offset 8 is the height and 28 the width of the local copy. A saved width of 2.5 becomes 5,
    // and a repeated call gives 5 again because the copy is made afresh from the saved shape.
    store_f32(cpu, shape + 8, 6.0);
    store_f32(cpu, shape + 28, ppc::fmuls(f32_at(cpu, shape + 28), 2.0));
  }
  call_from<kBody, at::it_80271534>(cpu, {gobj, 0, shape});
}

void it_802DFFA0(Cpu& cpu) { clear_last_motion(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

// The joint's translation since the last frame becomes the item's velocity
// (its z forward by the facing, y up, x in depth); the joint is put back.
void it_802DFFB8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 joint = cpu.regs.gpr[3], ip = cpu.regs.gpr[4];
  if (joint == 0) return;
  const u32 sp = cpu.regs.gpr[1], now = sp + 0x08, zero = sp + 0x14;
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, zero + axis, 0.0);
  if (now == 0) call___assert(cpu, kJointFile, kGetTranslationLine, kStartVelocity, 0);
  copy_words(cpu, now, joint + tul_jobj::translate, 12);
  const u32 last = ip + var::last_motion;
  // With facing -1 and a joint z that went from 3 to 5, the item gets a horizontal velocity of -2.
  // The same animation thus serves both facings.
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, ip + it::facing), ppc::fsubs(f32_at(cpu, now + 8), f32_at(cpu, last + 8))));
  store_f32(cpu, ip + it::vel + 4, ppc::fsubs(f32_at(cpu, now + 4), f32_at(cpu, last + 4)));
  store_f32(cpu, ip + it::vel + 8, ppc::fsubs(f32_at(cpu, now), f32_at(cpu, last)));
  // Stores the animated translation before the joint is set to zero. Taking the zero instead would
  // make the next difference the whole distance from the origin and not one frame's step.
  copy_words(cpu, last, now, 12);
  if (zero == 0) call___assert(cpu, kJointFile, kSetTranslationLine, kStartVelocity, 1);
  copy_words(cpu, joint + tul_jobj::translate, zero, 12);
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, joint);
}

// The spawn of a shell for the enemy that left it (r3, kept), at the
// position r4 points to, facing r5; r3 = its GObj or 0.
void it_802E0100(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 value = cpu.regs.gpr[3], place = cpu.regs.gpr[4], facing = cpu.regs.gpr[5];
  const u32 velocity = cpu.regs.gpr[1] + 0x28;
  // The start velocity is copied into the guest frame because the spawn call takes its address.
  copy_words(cpu, velocity, kStartVelocity, 12);
  const u32 gobj = call_from<kBody, at::it_8027B5B0>(cpu, {kKind, place, 0, velocity, 1});
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  store_f32(cpu, ip + it::facing, ppc::frsp(int_to_float<at::it_802E0100>(cpu, 0, facing, true)));
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {f32_at(cpu, ip + it::facing)});
  item::set_coll_facing(cpu, ip);
  // Stored after the spawn call, as the set-up in it_802DE040 writes 0 here. The value is handed
  // back to it_802DD7F0 when the enemy climbs out.
  set_word(cpu, ip + var::enemy_value, value);
  // A nonzero result means the shell starts on the ground, where it_80277040 selects the slope or
  // the rest. The slope branch repeats slope_steps in place, clearing last_motion directly instead
  // of calling it_802DFFA0.
  if (call_from<kBody, at::it_802DDA84>(cpu, {gobj}) != 0) {
    call_gobj(cpu, at::it_802762B0, ip);
    if (call_from<kBody, at::it_80277040>(cpu, {gobj}) != 0) {
      const u32 state = state_of(cpu, ip);
      if (state != kClimbing && state_of(cpu, ip) != kPushedBack) {
        clear_last_motion(cpu, ip);
        set_flag(cpu, ip, var::bounced, false);
        set_flag(cpu, ip, kSlopeSlide, true);
        enter_state(cpu, gobj, kSlope, 2, 0);
      }
    } else {
      rest_steps(cpu, gobj, ip, 1);
    }
  } else {
    call_gobj(cpu, at::it_802762BC, ip);
    // A spawn in the air uses state 1 as a clank does, but without setting `bounced`, and the
    // countdown in itVerozez_UnkMotion1_Anim runs only with that flag.
    enter_state(cpu, gobj, 1, 2, 2);
    call_gobj(cpu, at::it_80274C88, gobj);
  }
  cpu.regs.gpr[3] = gobj;
}

namespace rk = rt::return_kind;

// Binds guest addresses to C++ bodies, several of them shared ones. Rows marked r3 return a value
// there, so their functions must leave r3 set on all paths; the others return nothing.
constexpr Port kPorts[] = {
    {at::it_802DDB38, it_802DDB38, rk::none},
    {at::it_802DDBE8, it_802DDBE8, rk::none},
    {at::fn_802DDC8C, fn_802DDC8C, rk::none},
    {at::it_802DDD38, it_802DDD38, rk::none},
    {at::it_802DDEB4, it_802DDEB4, rk::none},
    {at::it_802DE040, it_802DE040, rk::none},
    {at::it_802DE0F0, it_802DE0F0, rk::none},
    {at::itVerozez_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itVerozez_UnkMotion0_Phys, itVerozez_UnkMotion0_Phys, rk::none},
    {at::itVerozez_UnkMotion0_Coll, itVerozez_UnkMotion0_Coll, rk::r3},
    {at::it_802DE320, walking_enemy::enter_state_1, rk::none},
    {at::itVerozez_UnkMotion1_Anim, itVerozez_UnkMotion1_Anim, rk::r3},
    {at::itVerozez_UnkMotion1_Phys, item_kind::gravity, rk::none},
    {at::itVerozez_UnkMotion1_Coll, item_kind::step_then<at::it_8026E32C, at::it_802DE0F0>, rk::r3},
    {at::it_2725_Logic11_PickedUp, it_2725_Logic11_PickedUp, rk::none},
    {at::itVerozez_UnkMotion2_Anim, rt::return_zero_port, rk::r3},
    {at::itVerozez_UnkMotion2_Phys, itVerozez_UnkMotion0_Phys, rk::none},
    {at::itVIVoviv_Logic11_Thrown, itVIVoviv_Logic11_Thrown, rk::none},
    {at::itVerozez_UnkMotion3_Anim, itVerozez_UnkMotion3_Anim, rk::r3},
    {at::itVerozez_UnkMotion3_Phys, item_kind::gravity, rk::none},
    {at::itVerozez_UnkMotion3_Coll, item_kind::step_then<at::it_8026E414, at::fn_802DDC8C>, rk::r3},
    {at::itVIVoviv_Logic11_Dropped, item_kind::enter_state<kDropped, 6>, rk::none},
    {at::itVerozez_UnkMotion4_Anim, itVerozez_UnkMotion4_Anim, rk::r3},
    {at::itVerozez_UnkMotion4_Phys, item_kind::gravity, rk::none},
    {at::itVerozez_UnkMotion4_Coll, item_kind::step_then<at::it_8026E414, at::fn_802DDC8C>, rk::r3},
    {at::it_802DE6F0, it_802DE6F0, rk::none},
    {at::itVerozez_UnkMotion6_Anim, itVerozez_UnkMotion6_Anim, rk::r3},
    {at::itVerozez_UnkMotion6_Phys, itVerozez_UnkMotion6_Phys, rk::none},
    {at::itVerozez_UnkMotion6_Coll, itVerozez_UnkMotion6_Coll, rk::r3},
    {at::it_802DEC80, it_802DEC80, rk::none},
    {at::itVerozez_UnkMotion8_Anim, itVerozez_UnkMotion8_Anim, rk::r3},
    {at::itVerozez_UnkMotion8_Phys, item_kind::gravity, rk::none},
    {at::itVerozez_UnkMotion8_Coll, item_kind::step_then<at::it_8026E414, at::fn_802DDC8C>, rk::r3},
    {at::it_2725_Logic11_EnteredAir, it_2725_Logic11_EnteredAir, rk::none},
    {at::itVerozez_UnkMotion9_Anim, rt::return_zero_port, rk::r3},
    {at::itVerozez_UnkMotion9_Phys, itVerozez_UnkMotion9_Phys, rk::none},
    {at::itVerozez_UnkMotion9_Coll, itVerozez_UnkMotion9_Coll, rk::r3},
    {at::it_802DF230, it_802DF230, rk::none},
    {at::itVerozez_UnkMotion11_Anim, itVerozez_UnkMotion11_Anim, rk::r3},
    {at::itVerozez_UnkMotion11_Phys, itVerozez_UnkMotion11_Phys, rk::none},
    {at::itVerozez_UnkMotion11_Coll, climb_collision, rk::r3},
    {at::it_802DF9F8, it_802DF9F8, rk::none},
    {at::itVerozez_UnkMotion10_Anim, itVerozez_UnkMotion10_Anim, rk::r3},
    {at::itVerozez_UnkMotion10_Phys, walking_enemy::gravity, rk::none},
    {at::itVerozez_UnkMotion10_Coll, climb_collision, rk::r3},
    {at::itVIVoviv_Logic11_DmgDealt, walking_enemy::shell_damage_dealt, rk::r3},
    {at::itVIVoviv_Logic11_DmgReceived, itVIVoviv_Logic11_DmgReceived, rk::r3},
    {at::itVIVoviv_Logic11_Reflected, item_shared::reflected, rk::r3},
    {at::it_2725_Logic11_Clanked, it_2725_Logic11_Clanked, rk::r3},
    {at::it_2725_Logic11_HitShield, it_2725_Logic11_HitShield, rk::r3},
    {at::itVIVoviv_Logic11_ShieldBounced, item_kind::shield_bounce_in_flight, rk::r3},
    {at::fn_802DFE7C, fn_802DFE7C, rk::r3},
    {at::it_802DFED4, item_shared::evt_unk, rk::none},
    {at::itVIVoviv_Logic11_Destroyed, walking_enemy::release_generator_slot, rk::none},
    {at::it_802DFF14, it_802DFF14, rk::none},
    {at::it_802DFFA0, it_802DFFA0, rk::none},
    {at::it_802DFFB8, it_802DFFB8, rk::none},
    {at::it_802E0100, it_802E0100, rk::r3},
};
// The rows must stay sorted by address; a new one put in the wrong place stops the build here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itzgshell
