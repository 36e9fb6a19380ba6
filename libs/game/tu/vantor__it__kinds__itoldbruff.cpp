// The OldBruff: a small walking enemy that waits, walks the floor turning at
// walls, falls and lands; it can be stomped flat, picked up, dropped and
// thrown, and is knocked back or defeated by hits.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_collision_step_forms.h"
#include "game/shared/item_end_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_pass_on_with.h"
#include "game/shared/item_restart_at_animation_end.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "game/shared/walking_enemy_damage.h"

namespace korv::game::tu::u_vantor_it_kinds_itoldbruff {
namespace {

namespace at {
// Calls between this unit's own functions also go through these guest addresses rather than
// through the C++ names, and some addresses are handed to the item core as data. An address must
// therefore agree with its entry in kPorts.
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 ftLib_StartItemRumble = 0x80086D40;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026DFB0 = 0x8026DFB0;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80274740 = 0x80274740;
constexpr u32 it_80274C88 = 0x80274C88;
constexpr u32 it_80274CAC = 0x80274CAC;
constexpr u32 it_802750E8 = 0x802750E8;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_80275270 = 0x80275270;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_8027B964 = 0x8027B964;
constexpr u32 it_8027BA54 = 0x8027BA54;
constexpr u32 it_8027C0A8 = 0x8027C0A8;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_8027C794 = 0x8027C794;
constexpr u32 it_8027C79C = 0x8027C79C;
constexpr u32 it_8027C824 = 0x8027C824;
constexpr u32 it_8027C8D0 = 0x8027C8D0;
constexpr u32 it_8027C9D8 = 0x8027C9D8;
constexpr u32 it_8027CAD8 = 0x8027CAD8;
constexpr u32 it_8027CB3C = 0x8027CB3C;
constexpr u32 it_8027CBA4 = 0x8027CBA4;
constexpr u32 it_8027CBFC = 0x8027CBFC;
constexpr u32 it_8027CC88 = 0x8027CC88;
constexpr u32 it_8027CE44 = 0x8027CE44;
// From here down to it_802D84D8 the addresses are the keys of the port table. An address added or
// removed in this run needs the same change in kPorts.
constexpr u32 itOldBruff_Logic29_EvtUnk = 0x802D73D0;
constexpr u32 it_802D73F0 = 0x802D73F0;
constexpr u32 it_802D747C = 0x802D747C;
constexpr u32 itOldbruff_UnkMotion0_Anim = 0x802D74D0;
constexpr u32 itOldbruff_UnkMotion0_Phys = 0x802D74D8;
constexpr u32 itOldbruff_UnkMotion0_Coll = 0x802D7550;
constexpr u32 it_802D758C = 0x802D758C;
constexpr u32 itOldbruff_UnkMotion1_Anim = 0x802D75F8;
constexpr u32 itOldbruff_UnkMotion1_Phys = 0x802D7670;
constexpr u32 itOldbruff_UnkMotion1_Coll = 0x802D76EC;
constexpr u32 it_802D775C = 0x802D775C;
constexpr u32 itOldbruff_UnkMotion2_Anim = 0x802D77C8;
constexpr u32 itOldbruff_UnkMotion2_Phys = 0x802D788C;
constexpr u32 itOldbruff_UnkMotion2_Coll = 0x802D795C;
constexpr u32 itOldbruff_UnkMotion3_Anim = 0x802D7A18;
constexpr u32 itOldbruff_UnkMotion3_Phys = 0x802D7A60;
constexpr u32 itOldbruff_UnkMotion3_Coll = 0x802D7A90;
constexpr u32 it_802D7AF0 = 0x802D7AF0;
constexpr u32 itOldbruff_UnkMotion4_Anim = 0x802D7B3C;
constexpr u32 itOldbruff_UnkMotion4_Phys = 0x802D7B84;
constexpr u32 itOldbruff_UnkMotion4_Coll = 0x802D7BB4;
constexpr u32 itOldBruff_Logic0_PickedUp = 0x802D7C14;
constexpr u32 itOldbruff_UnkMotion5_Anim = 0x802D7C58;
constexpr u32 itOldbruff_UnkMotion5_Phys = 0x802D7CB0;
constexpr u32 it_2725_Logic0_Dropped = 0x802D7CB4;
constexpr u32 it_2725_Logic0_Thrown = 0x802D7D18;
constexpr u32 itOldbruff_UnkMotion6_Anim = 0x802D7D7C;
constexpr u32 itOldbruff_UnkMotion6_Phys = 0x802D7DC4;
constexpr u32 itOldbruff_UnkMotion6_Coll = 0x802D7DF4;
constexpr u32 itOldbruff_UnkMotion9_Anim = 0x802D7E18;
constexpr u32 itOldbruff_UnkMotion9_Phys = 0x802D7EAC;
constexpr u32 itOldbruff_UnkMotion9_Coll = 0x802D7ED4;
constexpr u32 it_2725_Logic0_DmgReceived = 0x802D7F38;
constexpr u32 it_802D8098 = 0x802D8098;
constexpr u32 it_802D813C = 0x802D813C;
constexpr u32 itOldbruff_UnkMotion7_Anim = 0x802D8190;
constexpr u32 itOldbruff_UnkMotion7_Phys = 0x802D81D8;
constexpr u32 itOldbruff_UnkMotion7_Coll = 0x802D81DC;
constexpr u32 it_802D81FC = 0x802D81FC;
constexpr u32 itOldbruff_UnkMotion8_Anim = 0x802D8240;
constexpr u32 itOldbruff_UnkMotion8_Phys = 0x802D8274;
constexpr u32 itOldbruff_UnkMotion8_Coll = 0x802D82A4;
constexpr u32 it_802D82C4 = 0x802D82C4;
constexpr u32 itOldbruff_UnkMotion10_Anim = 0x802D8330;
constexpr u32 itOldbruff_UnkMotion10_Phys = 0x802D8378;
constexpr u32 itOldbruff_UnkMotion10_Coll = 0x802D837C;
constexpr u32 it_802D839C = 0x802D839C;
constexpr u32 itOldbruff_UnkMotion11_Anim = 0x802D8408;
constexpr u32 itOldbruff_UnkMotion11_Phys = 0x802D8450;
constexpr u32 itOldbruff_UnkMotion11_Coll = 0x802D846C;
constexpr u32 it_802D848C = 0x802D848C;
constexpr u32 it_802D84D8 = 0x802D84D8;
constexpr u32 TUL_Randf = 0x80380528;
// The walking enemies' data block (its address is the word here).
constexpr u32 walker_data = 0x804D6D40;
}  // namespace at

namespace it = item;

// The OldBruff's variables in the Item record, after the walking-enemy block.
namespace var {
constexpr u32 walk_vel = 0xDF4;     // f32, the walking speed with the sign of the facing before the walk
// Filled while falling, so the landing decides how long state 0 stands. The throw and the
// knock-back clear it, which makes the next wait end on its first physics step.
constexpr u32 wait = 0xDF8;         // s32, wait frames left in state 0
// Guards every turn caused by contact or by a wall. A fresh walk has it at 0, so an enemy that has
// just turned at a wall does not turn back at once.
constexpr u32 walk_looped = 0xDFC;  // s32, 1 once the walk animation has looped
}  // namespace var

// Its attribute block A (kind data +4), whose first word points to M.
namespace attr {
// The walking speed takes two reads: the pointer at +0 of block A, then +4 from that pointer.
constexpr u32 stats = 0x00;          // ptr M: +0 s32 damage limit, +4 f32 walking speed
constexpr u32 squash_factor = 0x08;  // f32, on the horizontal speed when stomped in the air
constexpr u32 landing_wait = 0x0C;   // f32, truncated
// These two count from M, not from block A. Added to the block itself, stats_limit would read the
// pointer as a damage limit.
constexpr u32 stats_limit = 0x0, stats_speed = 0x4;
}  // namespace attr

// Compared with a draw from TUL_Randf, so a larger value makes the launched defeat more frequent.
constexpr u32 kLaunchedDefeatChance = 0x08;  // of the walking enemies' data block
// The numbers agree with the UnkMotion numbers of the callbacks that serve them, such as kHurt 9
// with UnkMotion9. Walking and falling have one state per side, so the state chosen has to match
// the facing.
constexpr u32 kWait = 0, kWalkLeft = 1, kWalkRight = 2, kFallLeft = 3, kFallRight = 4, kHeld = 5, kThrown = 6,
              kSquashed = 7, kSquashedAir = 8, kHurt = 9, kBouncing = 10, kLaunched = 11;
// This is the plain option value 2 with bit 0x10 added. The walks pass it when they restart
// themselves, and the falls pass it on entry, but the right fall restarts with plain 2.
constexpr u32 kLoop = 0x12;
constexpr u32 kStompSound = 0x12E, kVolume = 0x7F, kPan = 0x40, kStompRumble = 12;
// Kept as a bit pattern because it is stored with set_word. As a float it is the single nearest to
// 0.2, slightly above the double 0.2 it is paired with in the damage callback.
constexpr u32 kSlowestLift = 0x3E4CCCCD;  // 0.2 in single precision

// The functions receive the gobj, while all it:: and var:: offsets count from the item record it
// leads to. Mixing up the two addresses would write into the wrong object.
u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs_of(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
f64 facing(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::facing); }
// Decides between the air and ground versions of the squash, of the knock-back's collision and of
// the knock-back's end.
bool airborne(Cpu& cpu, u32 ip) { return word(cpu, ip + it::coll_mode) == 1; }

// it_802D848C (gobj, state, options) from the caller's K-th site of it.
template <u32 K = rt::kSoleSite>
void enter_hooked(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  // A function that calls the same guest routine from two places must number the sites 0 and 1, as
  // the right walk's animation callback does. With one place the default is enough.
  call_from<kBody, at::it_802D848C, K>(cpu, {gobj, state, options});
}

template <u32 K = rt::kSoleSite>
void align(Cpu& cpu, u32 gobj, f64 b) {
  call_with_floats(cpu, at::it_8027C0A8, {gobj}, {0.0, b}, K);
}

// The body of the walk entries: the walking velocity with the old facing's
// sign, the new facing, the loop flag cleared, the walk state.
template <bool Right, u32 K = rt::kSoleSite>
void walk_steps(Cpu& cpu, u32 gobj, u32 ip) {
  // M is fetched again at each walk entry, so no copy of the speed has to be kept in step with the
  // kind data.
  const u32 m = word(cpu, attrs_of(cpu, ip) + attr::stats);
  // The facing must be read before it is overwritten below. With a facing of 1.0 and a speed of
  // 0.5, an entry to the left walk stores 0.5 here and only then sets the facing to -1.0.
  store_f32(cpu, ip + var::walk_vel, ppc::fmuls(facing(cpu, ip), f32_at(cpu, m + attr::stats_speed)));
  store_f32(cpu, ip + it::vel, f32_at(cpu, ip + var::walk_vel));
  // The vertical and depth speeds are cleared so that nothing left from an earlier fall or
  // knock-back carries into the walk.
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  store_f32(cpu, ip + it::facing, Right ? 1.0 : -1.0);
  // Clearing the flag holds back contact and wall turns until this walk's animation has run
  // through once. Left at 1, a wall still touched after the turn could turn the enemy again on the
  // next step.
  set_word(cpu, ip + var::walk_looped, 0);
  enter_hooked<K>(cpu, gobj, Right ? kWalkRight : kWalkLeft, 2);
}

// The body of the wait entry.
template <u32 K = rt::kSoleSite>
void wait_steps(Cpu& cpu, u32 gobj) {
  // The wait counter is not set here. Each path leaves its own value beforehand: 0 from the set-up
  // or a knock-back, the landing wait from a fall.
  call_from<kBody, at::it_8027CAD8>(cpu, {gobj});
  align(cpu, gobj, 5.0);
  call_from<kBody, at::it_802756E0>(cpu, {gobj});
  enter_hooked<K>(cpu, gobj, kWait, 2);
}

// The guest routine answers 0 at the end of the animation, so the sense is inverted here for its
// callers.
bool animation_ended(Cpu& cpu, u32 gobj) { return call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0; }

// Out of play after a stomp or a defeat: the item core's flags cleared, the
// slot given back to the enemy generator, the camera shaken.
void stomp_or_defeat_steps(Cpu& cpu, u32 gobj, u32 ip) {
  // Both callers change state only after these steps, and both have already called it_802756D0 and
  // it_80274C88 themselves, in opposite orders.
  call_from<kBody, at::it_80275474>(cpu, {gobj});
  call_from<kBody, at::it_8027CE44>(cpu, {gobj});
  call_from<kBody, at::Camera_RequestQuake>(cpu, {2, ip + it::pos});
}

// The set-up takes the facing from the float result of it_8026B684, then clears this kind's own
// variables, and enters the wait last so that state 0 starts from known values.
void it_802D73F0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027B730>(cpu, {gobj});
  call_from<kBody, at::it_8026B684>(cpu, {ip + it::pos});
  // The result sits in f1, so it has to be stored before another guest call can overwrite the
  // register.
  store_f32(cpu, ip + it::facing, cpu.regs.fpr[1].ps0);
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, it::grabbable, false);
  call_from<kBody, at::it_8027542C>(cpu, {gobj});
  call_from<kBody, at::it_80275270>(cpu, {gobj});
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  // With the counter at 0, the first physics step of state 0 starts the walk at once.
  set_word(cpu, ip + var::wait, 0);
  store_f32(cpu, ip + var::walk_vel, 0.0);
  call_from<kBody, at::it_802D747C>(cpu, {gobj});
}

// Besides being called by the set-up, this entry is given by address to the falling and knock-back
// collision steps, so it must work from the gobj in r3 alone.
void it_802D747C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  wait_steps(cpu, cpu.regs.gpr[3]);
}

// The wait counts down; then the walk in the facing's direction.
void itOldbruff_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The count is tested before it is lowered, so it cannot wrap below 0. A wait of 3 goes 3, 2, 1,
  // 0 over three steps, and the fourth step starts the walk.
  const u32 n = word(cpu, ip + var::wait);
  if (n != 0)
    set_word(cpu, ip + var::wait, n - 1);
  else if (fcmp_equal(cpu.regs, facing(cpu, ip), 1.0))
    call_from<kBody, at::it_802D775C>(cpu, {gobj});
  else
    call_from<kBody, at::it_802D758C>(cpu, {gobj});
  // This runs on the step that starts the walk as well, after the walk entry has changed the
  // facing and the state.
  align(cpu, gobj, 5.0);
}

// One body serves two ports: it_802D758C for the left walk and it_802D775C for the right. Both set
// the facing themselves, so a caller picks a direction just by picking the entry.
template <bool Right>
void walk_entry(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  walk_steps<Right>(cpu, gobj, item_of(cpu, gobj));
}

// The walk loops while the facing is the walk's own, setting the loop flag;
// otherwise it turns.
void itOldbruff_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (animation_ended(cpu, gobj)) {
    if (fcmp_equal(cpu.regs, facing(cpu, ip), -1.0)) {
      // The restart goes straight to the state change instead of through walk_steps, which would
      // clear this flag again and recompute the velocity.
      set_word(cpu, ip + var::walk_looped, 1);
      enter_hooked(cpu, gobj, kWalkLeft, kLoop);
    } else {
      call_from<kBody, at::it_802D775C>(cpu, {gobj});
    }
  }
  // The callback's answer to the item core is 0, which keeps the item alive. The end of the ground
  // squash answers 1 instead.
  cpu.regs.gpr[3] = 0;
}

// The flag is tested first, so it_802750E8 is not called at all during a walk's first run of its
// animation.
bool contact_turn(Cpu& cpu, u32 gobj, u32 ip) {
  return word(cpu, ip + var::walk_looped) != 0 && call_from<kBody, at::it_802750E8>(cpu, {gobj, 2}) != 0;
}

// The velocity is handed over by address, so any change of speed for this step has to be made
// before this call. The facing is read here, after a possible turn, and so matches the new walk.
void lay_along_floor(Cpu& cpu, u32 gobj, u32 ip) {
  call_with_floats(cpu, at::it_8027C8D0, {ip + it::vel, ip + it::coll + 0x154}, {facing(cpu, ip)});
  align(cpu, gobj, 5.0);
}

// The left walk keeps whatever velocity the last step left in the record. It does not reload
// walk_vel, which the right walk does on every step.
void itOldbruff_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (contact_turn(cpu, gobj, ip)) call_from<kBody, at::it_802D775C>(cpu, {gobj});
  lay_along_floor(cpu, gobj, ip);
}

// The wall test runs whatever the ground step did: a wall on the walk's side
// turns it once the walk has looped.
void itOldbruff_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The fall entry is passed as an address for the ground step to use. It picks the falling side
  // from the facing at that moment.
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802D7AF0});
  // The left walk answers to the result 4 and the right walk to 8. Another result leaves the walk
  // going.
  if (call_from<kBody, at::it_80276308>(cpu, {gobj}) == 4 && word(cpu, ip + var::walk_looped) != 0)
    call_from<kBody, at::it_802D775C>(cpu, {gobj});
  // The port reports r3, and this call is what leaves it there. Another guest call placed after it
  // would change the callback's answer.
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// The mirror of the left walk's callback, except that the turn runs walk_steps here directly
// instead of calling the left walk's port.
void itOldbruff_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (animation_ended(cpu, gobj)) {
    if (fcmp_equal(cpu.regs, facing(cpu, ip), 1.0)) {
      set_word(cpu, ip + var::walk_looped, 1);
      // Both branches end in a call to it_802D848C, so the two sites carry the numbers 0 and 1.
      // Swapping the numbers would name the wrong call site.
      enter_hooked<0>(cpu, gobj, kWalkRight, kLoop);
    } else {
      walk_steps<false, 1>(cpu, gobj, ip);
    }
  }
  cpu.regs.gpr[3] = 0;
}

// As the walk toward -x, with the walking velocity put back every frame.
void itOldbruff_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (contact_turn(cpu, gobj, ip)) walk_steps<false>(cpu, gobj, ip);
  // It comes after the contact turn because walk_steps may just have written a new walk_vel.
  // Whatever the previous step did to the horizontal speed is dropped here.
  store_f32(cpu, ip + it::vel, f32_at(cpu, ip + var::walk_vel));
  lay_along_floor(cpu, gobj, ip);
}

void itOldbruff_UnkMotion2_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802D7AF0});
  // The wall test is made before the result is asked for but counts only once the walk has looped,
  // so the early frames ignore a wall without skipping the guest call.
  if (call_from<kBody, at::it_80276308>(cpu, {gobj}) == 8 && word(cpu, ip + var::walk_looped) != 0)
    walk_steps<false>(cpu, gobj, ip);
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// A falling state restarted through the stomp-hook change at its end.
template <u32 State, u32 Options>
void fall_restart(Cpu& cpu) {
  // One template gives both falls their animation callback. The state is a fixed argument, so a
  // restart keeps the side on which the fall began even if the facing has changed since.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended(cpu, gobj)) enter_hooked(cpu, gobj, State, Options);
  cpu.regs.gpr[3] = 0;
}

// Falling: the wait after landing refreshed every frame, the wait entry on
// landing.
void fall_collision(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The value is in place whichever step lands, since the landing entry does not set the counter
  // itself. The fraction is dropped: an attribute of 12.9 gives a wait of 12.
  const f64 w = f32_at(cpu, attrs_of(cpu, ip) + attr::landing_wait);
  set_word(cpu, ip + var::wait, u32(float_to_int<at::itOldbruff_UnkMotion3_Coll>(cpu, 0, w)));
  // On landing the wait entry is used, and state 0 then counts down the value stored above.
  call_from<kBody, at::it_8026E414>(cpu, {gobj, at::it_802D747C});
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// Only a facing greater than 0.0 falls to the right; zero, a negative value or NaN falls to the
// left.
u32 fall_state(Cpu& cpu, u32 ip) { return fcmp_greater(cpu.regs, facing(cpu, ip), 0.0) ? kFallRight : kFallLeft; }

void it_802D7AF0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The state is worked out before the change, and the change also installs the stomp hook, so a
  // falling enemy can be stomped.
  enter_hooked(cpu, gobj, fall_state(cpu, item_of(cpu, gobj)), kLoop);
}

// Shared by the pick-up and by the end of the held animation. It uses the plain state change, so
// no stomp hook is installed for the held state.
void held_steps(Cpu& cpu, u32 gobj) {
  call_from<kBody, at::it_80275474>(cpu, {gobj});
  call_from<kBody, at::it_80274740>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHeld, 2});
}

void itOldBruff_Logic0_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  held_steps(cpu, cpu.regs.gpr[3]);
}

// The held state has no end of its own: at each end of the animation all the pick-up steps run
// again, not just the state change.
void itOldbruff_UnkMotion5_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended(cpu, gobj)) held_steps(cpu, gobj);
  cpu.regs.gpr[3] = 0;
}

// The holder's facing taken, then the fall on its side.
void it_2725_Logic0_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // This must come before fall_state, which reads the facing from the record. In the other order
  // the fall could take the side the enemy faced before it was held.
  call_from<kBody, at::it_8027CBA4>(cpu, {gobj});
  enter_hooked(cpu, gobj, fall_state(cpu, ip), kLoop);
}

void it_2725_Logic0_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8027CB3C>(cpu, {gobj});
  call_from<kBody, at::it_80274C88>(cpu, {gobj});
  // Clears any wait left from an earlier fall, so that it does not delay a later walk.
  set_word(cpu, ip + var::wait, 0);
  // The state number matters beyond the animation: the damage callback treats a hit in kThrown as
  // a defeat, whatever the damage total is.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kThrown, 2});
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {0.0});
}

// At its end the knock-back goes on in the air; on the ground, the wait.
void itOldbruff_UnkMotion9_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  if (animation_ended(cpu, gobj)) {
    // The same state is entered again for as long as the enemy is in the air, so the knock-back
    // ends only after it is on the ground. The plain state change is used, without the stomp hook.
    if (airborne(cpu, ip))
      call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHurt, 2});
    else
      wait_steps(cpu, gobj);
  }
  cpu.regs.gpr[3] = 0;
}

void itOldbruff_UnkMotion9_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // In the air the step looks for a landing and leads to the wait; on the ground it looks for a
  // lost floor and leads to the fall. The wait counter is 0 by then, so a landed enemy soon walks.
  if (airborne(cpu, ip))
    call_from<kBody, at::it_8026E414>(cpu, {gobj, at::it_802D747C});
  else
    call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::it_802D7AF0});
  call_from<kBody, at::it_8027C794>(cpu, {gobj});
}

// The extra damage of the hit added; past the limit, or while thrown, a
// defeat (launched with the walking enemies' chance, else bouncing);
// otherwise knocked back, into the air at least at the slowest lift.
void it_2725_Logic0_DmgReceived(Cpu& cpu) {
  constexpr u32 self = at::it_2725_Logic0_DmgReceived;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj), a = attrs_of(cpu, ip);
  call_from<kBody, at::it_8027CBFC>(cpu, {gobj});
  // The extra damage comes back in f1 and is copied out before the next call can disturb it.
  const f64 extra = cpu.regs.fpr[1].ps0;
  // Has to run before the comparison below, so that the extra damage counts towards the limit for
  // this same hit.
  walking_enemy::add_extra_damage<self>(cpu, ip, extra);
  const u32 m = word(cpu, a + attr::stats);
  // The comparison is signed and strict. With a limit of 10, a total of 10 is still a knock-back
  // and 11 is a defeat.
  if (i32(word(cpu, ip + it::damage_total)) > i32(word(cpu, m + attr::stats_limit)) ||
      word(cpu, ip + it::state) == kThrown) {
    call_from<kBody, at::it_8027C9D8>(cpu, {ip});
    call_from<kBody, at::it_80274C88>(cpu, {gobj});
    call_from<kBody, at::it_802756D0>(cpu, {gobj});
    stomp_or_defeat_steps(cpu, gobj, ip);
    call_from<kBody, at::TUL_Randf>(cpu);
    const f64 draw = cpu.regs.fpr[1].ps0;
    // Two steps of indirection: the small-data word holds the address of the block, and the chance
    // lies 8 bytes into it.
    const f64 chance = f32_at(cpu, word(cpu, sda_address(cpu, at::walker_data)) + kLaunchedDefeatChance);
    // With a chance of 0.25, a draw of 0.1 launches the enemy and a draw of 0.6 makes it bounce. A
    // draw equal to the chance also bounces.
    if (fcmp_greater(cpu.regs, chance, draw))
      call_from<kBody, at::it_802D839C>(cpu, {gobj});
    else
      call_from<kBody, at::it_802D82C4>(cpu, {gobj});
  } else {
    if (call_from<kBody, at::it_8027B798>(cpu, {gobj, ip + it::vel}) != 0) {
      // A lift of 0.1 is raised to 0.2, and so is a zero or downward speed, while 0.5 stays as it
      // is. The horizontal speed is not touched.
      if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + it::vel + 4), 0.2))
        set_word(cpu, ip + it::vel + 4, kSlowestLift);
      call_from<kBody, at::it_802762BC>(cpu, {ip});
    } else {
      call_from<kBody, at::it_802762B0>(cpu, {ip});
    }
    // The walk resumes without delay once the knock-back has led back to the wait.
    set_word(cpu, ip + var::wait, 0);
    call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHurt, 2});
  }
  cpu.regs.gpr[3] = 0;
}

// Stomped: out of play for the generator, squashed in the air or on the
// ground, the squash sound and the stomper's rumble (r5 as the sound left it).
void it_802D8098(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_80274C88>(cpu, {gobj});
  stomp_or_defeat_steps(cpu, gobj, ip);
  // The squash state is chosen after the shared steps but before the sound, so the sound and the
  // rumble follow in both cases.
  if (airborne(cpu, ip))
    call_from<kBody, at::it_802D81FC>(cpu, {gobj});
  else
    call_from<kBody, at::it_802D813C>(cpu, {gobj});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kStompSound, kVolume, kPan});
  // Only two arguments are set, and the third register keeps what the sound call left in it. A
  // guest call inserted between the two would alter what the rumble routine receives.
  call_from<kBody, at::ftLib_StartItemRumble>(cpu, {word(cpu, ip + it::hit_pending), kStompRumble});
  cpu.regs.gpr[3] = 0;
}

// Flat on the ground: no velocity (z, y, x), the model level.
void it_802D813C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = word(cpu, gobj + 0x2C);
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel + 4, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
  align(cpu, gobj, 0.0);
  // The plain state change is used on purpose of the state's nature: it_802D848C, which installs
  // the stomp hook, serves only states 0 to 4.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kSquashed, 2});
}

// At the end of the squash the defeat routine, and the item ends.
void itOldbruff_UnkMotion7_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  if (animation_ended(cpu, gobj)) {
    call_from<kBody, at::it_8027CC88>(cpu, {gobj});
    // A result of 1 ends the item, so the defeat routine must have run before it is returned.
    cpu.regs.gpr[3] = 1;
  } else {
    cpu.regs.gpr[3] = 0;
  }
}

// Only the horizontal speed is scaled, so the enemy keeps its rise or fall. With a factor of 0.5,
// a speed of 1.2 becomes 0.6, and state 8 then applies gravity as in a fall.
void it_802D81FC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  store_f32(cpu, ip + it::vel,
            ppc::fmuls(f32_at(cpu, ip + it::vel), f32_at(cpu, attrs_of(cpu, ip) + attr::squash_factor)));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kSquashedAir, 2});
}

void it_802D82C4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::it_8027B964>(cpu, {gobj, 0});
  // The count is reset on entry so that each bouncing defeat starts from zero.
  set_word(cpu, ip + item_enemy::bounces, 0);
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {0.0});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kBouncing, 2});
}

// The routine it_802762BC is called on both sides of it_8027BA54, which receives the velocity by
// address. The two calls are separate sites, numbered 0 and 1, and neither replaces the other.
void it_802D839C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_802762BC, 0>(cpu, {ip});
  call_from<kBody, at::it_8027BA54>(cpu, {gobj, ip + it::vel});
  call_from<kBody, at::it_802762BC, 1>(cpu, {ip});
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {0.0});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kLaunched, 2});
}

// The state change of states 0 to 4, which installs the stomp hook.
void it_802D848C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The state and options are still in r4 and r5 as the caller passed them, so nothing may call
  // into guest code before this line. The gobj was copied first because the call may change r3.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, cpu.regs.gpr[4], cpu.regs.gpr[5]});
  call_from<kBody, at::it_80274CAC>(cpu, {gobj});
  // The hook is written last, after the state change and it_80274CAC have run, so neither of them
  // can overwrite it.
  set_word(cpu, item_of(cpu, gobj) + it::hit_pending_cb, at::it_802D8098);
}

namespace rk = rt::return_kind;
namespace ik = item_kind;
namespace we = walking_enemy;

// The falls' physics (states 3, 4, 6 and 8) are one guest code, and so are
// the two falls' collisions and the two EvtUnk callbacks.
constexpr Port kPorts[] = {
    {at::itOldBruff_Logic29_EvtUnk, item_shared::evt_unk, rk::none},
    {at::it_802D73F0, it_802D73F0, rk::none},
    {at::it_802D747C, it_802D747C, rk::none},
    {at::itOldbruff_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itOldbruff_UnkMotion0_Phys, itOldbruff_UnkMotion0_Phys, rk::none},
    {at::itOldbruff_UnkMotion0_Coll, ik::step_then_report<at::it_8026D62C, at::it_802D7AF0, 24>, rk::r3},
    {at::it_802D758C, walk_entry<false>, rk::none},
    {at::itOldbruff_UnkMotion1_Anim, itOldbruff_UnkMotion1_Anim, rk::r3},
    {at::itOldbruff_UnkMotion1_Phys, itOldbruff_UnkMotion1_Phys, rk::none},
    {at::itOldbruff_UnkMotion1_Coll, itOldbruff_UnkMotion1_Coll, rk::r3},
    {at::it_802D775C, walk_entry<true>, rk::none},
    {at::itOldbruff_UnkMotion2_Anim, itOldbruff_UnkMotion2_Anim, rk::r3},
    {at::itOldbruff_UnkMotion2_Phys, itOldbruff_UnkMotion2_Phys, rk::none},
    {at::itOldbruff_UnkMotion2_Coll, itOldbruff_UnkMotion2_Coll, rk::r3},
    {at::itOldbruff_UnkMotion3_Anim, fall_restart<kFallLeft, kLoop>, rk::r3},
    {at::itOldbruff_UnkMotion3_Phys, ik::gravity, rk::none},
    {at::itOldbruff_UnkMotion3_Coll, fall_collision, rk::r3},
    {at::it_802D7AF0, it_802D7AF0, rk::none},
    {at::itOldbruff_UnkMotion4_Anim, fall_restart<kFallRight, 2>, rk::r3},
    {at::itOldbruff_UnkMotion4_Phys, ik::gravity, rk::none},
    {at::itOldbruff_UnkMotion4_Coll, fall_collision, rk::r3},
    {at::itOldBruff_Logic0_PickedUp, itOldBruff_Logic0_PickedUp, rk::none},
    {at::itOldbruff_UnkMotion5_Anim, itOldbruff_UnkMotion5_Anim, rk::r3},
    {at::itOldbruff_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::it_2725_Logic0_Dropped, it_2725_Logic0_Dropped, rk::none},
    {at::it_2725_Logic0_Thrown, it_2725_Logic0_Thrown, rk::none},
    {at::itOldbruff_UnkMotion6_Anim, ik::restart_at_animation_end<kThrown, 2, 24>, rk::r3},
    {at::itOldbruff_UnkMotion6_Phys, ik::gravity, rk::none},
    {at::itOldbruff_UnkMotion6_Coll, ik::pass_on_with<at::it_8027C824, 0>, rk::r3},
    {at::itOldbruff_UnkMotion9_Anim, itOldbruff_UnkMotion9_Anim, rk::r3},
    {at::itOldbruff_UnkMotion9_Phys, we::gravity_while_airborne, rk::none},
    {at::itOldbruff_UnkMotion9_Coll, itOldbruff_UnkMotion9_Coll, rk::r3},
    {at::it_2725_Logic0_DmgReceived, it_2725_Logic0_DmgReceived, rk::r3},
    {at::it_802D8098, it_802D8098, rk::r3},
    {at::it_802D813C, it_802D813C, rk::none},
    {at::itOldbruff_UnkMotion7_Anim, itOldbruff_UnkMotion7_Anim, rk::r3},
    {at::itOldbruff_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itOldbruff_UnkMotion7_Coll, ik::pass_on<at::it_8027C794>, rk::r3},
    {at::it_802D81FC, it_802D81FC, rk::none},
    {at::itOldbruff_UnkMotion8_Anim, ik::ends_with_animation, rk::r3},
    {at::itOldbruff_UnkMotion8_Phys, ik::gravity, rk::none},
    {at::itOldbruff_UnkMotion8_Coll, ik::pass_on<at::it_8026DFB0>, rk::r3},
    {at::it_802D82C4, it_802D82C4, rk::none},
    {at::itOldbruff_UnkMotion10_Anim, we::enter_state_10_at_animation_end, rk::r3},
    {at::itOldbruff_UnkMotion10_Phys, rt::empty_port, rk::none},
    {at::itOldbruff_UnkMotion10_Coll, ik::pass_on<at::it_8027C79C>, rk::r3},
    {at::it_802D839C, it_802D839C, rk::none},
    {at::itOldbruff_UnkMotion11_Anim, ik::restart_at_animation_end<kLaunched, 2, 24>, rk::r3},
    {at::itOldbruff_UnkMotion11_Phys, we::gravity, rk::none},
    {at::itOldbruff_UnkMotion11_Coll, ik::pass_on<at::it_8027C794>, rk::r3},
    {at::it_802D848C, it_802D848C, rk::none},
    {at::it_802D84D8, item_shared::evt_unk, rk::none},
};
// The table must stay sorted by guest address, not by state. That is why the entries of state 9
// stand between those of 6 and 7, and a new port has to go in at its address.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itoldbruff
