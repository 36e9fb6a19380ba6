// The Wimbo, item kind 212: a flying enemy the stage's enemy generator
// places, which hops, patrols or hovers, and when hit or stomped sheds a
// walking shell enemy in its place while two joints of its model drift off,
// flicker and vanish. It can be held, thrown and dropped like an item.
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
#include "game/shared/item_restart_at_animation_end.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/joint_frame_calls.h"
#include "game/shared/vanish_on_stage_contact.h"
#include "game/shared/walking_enemy_callbacks.h"

namespace korv::game::tu::u_vantor_it_kinds_itwimbo {
namespace {

namespace at {
// These are guest addresses. Functions of this unit reach each other through call_from with these
// constants instead of calling the C++ bodies directly, so a function that is added or replaced
// needs its address here and its entry in kPorts.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 ftLib_StartItemRumble = 0x80086D40;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026D564 = 0x8026D564;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80274C88 = 0x80274C88;
constexpr u32 it_80274CAC = 0x80274CAC;
constexpr u32 it_802750E8 = 0x802750E8;
constexpr u32 it_80275270 = 0x80275270;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_80275474 = 0x80275474;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B798 = 0x8027B798;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_8027CAD8 = 0x8027CAD8;
constexpr u32 it_8027CB3C = 0x8027CB3C;
constexpr u32 it_8027CBA4 = 0x8027CBA4;
constexpr u32 it_802DCE00 = 0x802DCE00;
constexpr u32 it_802DD7F0 = 0x802DD7F0;
constexpr u32 it_802E05A0 = 0x802E05A0;
constexpr u32 it_802E0678 = 0x802E0678;
constexpr u32 itWimbo_UnkMotion1_Anim = 0x802E06B4;
constexpr u32 itWimbo_UnkMotion1_Phys = 0x802E06BC;
constexpr u32 itWimbo_UnkMotion1_Coll = 0x802E06F8;
constexpr u32 it_802E0734 = 0x802E0734;
constexpr u32 itWimbo_UnkMotion2_Anim = 0x802E0974;
constexpr u32 itWimbo_UnkMotion3_Phys = 0x802E09BC;
constexpr u32 itWimbo_UnkMotion3_Coll = 0x802E0B78;
constexpr u32 it_802E0D9C = 0x802E0D9C;
constexpr u32 itWimbo_UnkMotion3_Anim = 0x802E0E10;
constexpr u32 it_2725_Logic4_DmgReceived = 0x802E0EE0;
constexpr u32 it_802E0F1C = 0x802E0F1C;
constexpr u32 itWimbo_Logic4_PickedUp = 0x802E0F70;
constexpr u32 itWimbo_UnkMotion5_Anim = 0x802E0F98;
constexpr u32 itWimbo_UnkMotion5_Phys = 0x802E0FE0;
constexpr u32 it_2725_Logic4_Dropped = 0x802E0FE4;
constexpr u32 itWimbo_UnkMotion7_Anim = 0x802E1040;
constexpr u32 itWimbo_UnkMotion7_Phys = 0x802E10A0;
constexpr u32 itWimbo_UnkMotion7_Coll = 0x802E10A4;
constexpr u32 it_2725_Logic4_Thrown = 0x802E10C8;
constexpr u32 itWimbo_UnkMotion6_Anim = 0x802E1128;
constexpr u32 itWimbo_UnkMotion6_Phys = 0x802E1170;
constexpr u32 itWimbo_UnkMotion6_Coll = 0x802E11A0;
constexpr u32 it_802E11E0 = 0x802E11E0;
constexpr u32 itWimbo_UnkMotion4_Anim = 0x802E13EC;
constexpr u32 itWimbo_UnkMotion4_Phys = 0x802E1498;
constexpr u32 itWimbo_UnkMotion4_Coll = 0x802E1578;
constexpr u32 it_802E15B0 = 0x802E15B0;
constexpr u32 it_802E1648 = 0x802E1648;
constexpr u32 it_802E1694 = 0x802E1694;
constexpr u32 it_802E16D8 = 0x802E16D8;
constexpr u32 it_802E16F8 = 0x802E16F8;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;

// The Wimbo's variables in the Item record (above the walking-enemy block).
namespace var {
// Hover counts its half swing here and patrol its horizontal leg; the hop leaves it unused. The
// shed reuses it as the remaining life, so it has to be reloaded on entry to each use.
constexpr u32 phase_timer = 0xDF4;  // s32; in state 4 the frames left
// Counts patrol's vertical swing only, because patrol already needs phase_timer for the horizontal
// one.
constexpr u32 bob_timer = 0xDF8;    // s32
// Shared by several states: a countdown while waiting, after a drop and between flickers, but in
// patrol a fixed mark that phase_timer is compared with to find the moment to turn.
constexpr u32 aux_timer = 0xDFC;    // s32
constexpr u32 accel_x = 0xE00;      // f32; in state 4 joint 18's depth step
constexpr u32 accel_y = 0xE04;      // f32
constexpr u32 flight_mode = 0xE14;  // s32: 0 hop, 1 patrol, 2 hover
// Flips between 0 and 1. The value 0 means the shed joints are showing, so the next flip hides
// them.
constexpr u32 flicker_phase = 0xE18;
}  // namespace var

// The kind's attribute block.
namespace attr {
constexpr u32 speed_block = 0x00;  // its f32 at +4 is the flight speed
constexpr u32 hop_height = 0x0C;
constexpr u32 hop_frames = 0x10;
constexpr u32 patrol_width = 0x14;
constexpr u32 patrol_bob_height = 0x18;
constexpr u32 patrol_bob_frames = 0x1C;
constexpr u32 hover_bob_height = 0x20;
constexpr u32 hover_bob_frames = 0x24;
constexpr u32 shed_life = 0x28;
constexpr u32 shed_flicker_frames = 0x2C;
constexpr u32 shed_drift_base = 0x30;
constexpr u32 shed_drift_span = 0x34;
constexpr u32 shed_gravity = 0x38;
constexpr u32 shed_fall_limit = 0x3C;
}  // namespace attr

// Fields of the walking shell enemy that takes over the hit.
namespace shell {
constexpr u32 knock_back = 0xE08;
constexpr u32 direction = 0xE0C;
constexpr u32 angle = 0xE10;
}  // namespace shell

constexpr u32 kKind = 212;
// The numbers match those in the UnkMotion callback names: UnkMotion4 runs the shed, UnkMotion6
// the throw, UnkMotion7 the drop. UnkMotion3_Phys and UnkMotion3_Coll test for kFlight themselves,
// since a turn may only begin from there.
constexpr u32 kPose = 0, kWait = 1, kFlight = 2, kTurn = 3, kShed = 4, kHeld = 5, kThrown = 6, kDropped = 7;
constexpr u32 kEnterFlags = 2;
constexpr u32 kHop = 0, kPatrol = 1, kHover = 2;
constexpr u32 kRoot = 0x28;  // GObj's joint
// The shed borrows the initial facing field to carry the facing across a call, so the initial
// value is gone afterwards.
constexpr u32 kSavedFacing = it::facing_initial;
constexpr u32 kHitAngle = 0xCAC, kHitDirection = 0xCCC, kStomper = 0xCFC;
constexpr u32 kFlagWord = 0xDC8;
constexpr u32 kNoPushMask = 0x00000400, kEnemyMask = 0x00000040;
constexpr FlagBit kHitFlagB{0xDCC, 0x10};
constexpr u32 kOtherItemsTouch = 2;
constexpr u32 kStompSound = 0x12E, kVolume = 0x7F, kPan = 0x40, kStompRumble = 12, kQuake = 2;
// Joints that stay after shedding, as offsets in the joint table.
constexpr u32 kRootJoint = 0x00, kJoint18 = 0x48, kJoint11 = 0x2C;
// The unit's copy of the joint header's assert texts, for joint 18's step.
constexpr u32 kJointFile = 0x804D5688, kJointNull = 0x804D5690, kTranslateZLine = 1126;

// This is the single-precision 0.1 widened to double. A plain double 0.1 would be a slightly
// different addend before rounding.
constexpr f64 kDriftStep = 0.10000000149011612;

u32 attrs_of(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
f64 attr_f32(Cpu& cpu, u32 ip, u32 field) { return f32_at(cpu, attrs_of(cpu, ip) + field); }
i32 attr_s32(Cpu& cpu, u32 ip, u32 field) { return i32(word(cpu, attrs_of(cpu, ip) + field)); }
// Two loads are needed: the attribute block holds the address of a second block, and the speed
// lies in that one. The other attributes are read straight from the kind's block.
f64 flight_speed(Cpu& cpu, u32 ip) { return f32_at(cpu, word(cpu, attrs_of(cpu, ip) + attr::speed_block) + 4); }
f64 facing_of(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::facing); }
u32 mode_of(Cpu& cpu, u32 ip) { return word(cpu, ip + var::flight_mode); }
u32 state_of(Cpu& cpu, u32 ip) { return word(cpu, ip + it::state); }
// The record holds the address of a table of joint words, so an offset is four times the joint
// number: joint 18 is at 72 and joint 11 at 44.
u32 joint_at(Cpu& cpu, u32 ip, u32 offset) { return word(cpu, word(cpu, ip + it::joint_table) + offset); }
// Axis 0 is x, 1 is y and 2 is z, each a single four bytes after the last.
f64 vel(Cpu& cpu, u32 ip, u32 axis) { return f32_at(cpu, ip + it::vel + 4 * axis); }
void set_vel(Cpu& cpu, u32 ip, u32 axis, f64 v) { store_f32(cpu, ip + it::vel + 4 * axis, v); }
// The subtraction is unsigned and would wrap from zero to a huge count, so each caller checks the
// timer before it gets here.
void dec(Cpu& cpu, u32 addr) { set_word(cpu, addr, word(cpu, addr) - 1); }

// Reads, changes and writes the whole word so that the other flags in it keep their values.
void set_flag_word_bit(Cpu& cpu, u32 ip, u32 mask, bool on) {
  const u32 w = word(cpu, ip + kFlagWord);
  set_word(cpu, ip + kFlagWord, on ? (w | mask) : (w & ~mask));
}

// Takes the facing from the record, so the record must hold the new facing before this is called.
void turn_model(Cpu& cpu, u32 gobj, u32 ip) { call_with_floats(cpu, at::it_8027C56C, {gobj}, {facing_of(cpu, ip)}); }

// Signed integer n to single through the Function's k-th conversion.
template <u32 Function>
f64 single_of(Cpu& cpu, u32 k, i32 n) {
  // The result is rounded to single, which is exact for whole numbers up to 16777216. Squares of
  // frame counts up to 4096 therefore pass through unchanged.
  return ppc::frsp(int_to_float<Function>(cpu, k, u32(n), true));
}

// ---- Set-up, spawn and item events ----

void it_802E05A0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  // Arguments arrive in guest registers. r3 has to be copied before the first call_from, which
  // loads its own argument there.
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027B730>(cpu, {gobj});
  call_from<kBody, at::it_8026B684>(cpu, {ip + it::pos});
  // it_8026B684 leaves its answer in f1, so it is stored before another call can overwrite the
  // register. The collision record and the model are set only after this, because both follow the
  // stored facing.
  store_f32(cpu, ip + it::facing, cpu.regs.fpr[1].ps0);
  it::set_coll_facing(cpu, ip);
  turn_model(cpu, gobj, ip);
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag_word_bit(cpu, ip, kNoPushMask, false);
  call_from<kBody, at::it_8027542C>(cpu, {gobj});
  call_from<kBody, at::it_80275270>(cpu, {gobj});
  set_flag_word_bit(cpu, ip, kEnemyMask, true);
  // The wait counts this down to zero before flight begins: ten calls of itWimbo_UnkMotion1_Phys
  // decrement it and the eleventh starts the flight.
  set_word(cpu, ip + var::aux_timer, 10);
  set_word(cpu, ip + var::bob_timer, 0);
  set_word(cpu, ip + var::phase_timer, 0);
  // Hover is the default. it_802E16F8 writes the mode it was given after the item has been
  // created, so that choice stands for enemies placed through it.
  set_word(cpu, ip + var::flight_mode, kHover);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  call_from<kBody, at::it_802E0678>(cpu, {gobj});
}

void it_802E0678(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8027CAD8>(cpu, {gobj});
  call_from<kBody, at::it_802E1648>(cpu, {gobj, kWait, kEnterFlags});
}

// ---- Flight ----

void itWimbo_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // After a drop the timer is already zero when the wait is entered, so flight starts on the first
  // call instead of after the delay used at set-up.
  if (word(cpu, ip + var::aux_timer) != 0)
    dec(cpu, ip + var::aux_timer);
  else
    call_from<kBody, at::it_802E0734>(cpu, {gobj});
}

void itWimbo_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The collision mode picks which of the two collision steps runs. Neither result is used, since
  // a waiting Wimbo does not react to walls or floors here.
  if (word(cpu, ip + it::coll_mode) == 1)
    call_from<kBody, at::it_8026DA08>(cpu, {gobj});
  else
    call_from<kBody, at::it_8026D564>(cpu, {gobj});
  // Callbacks registered with the r3 return kind leave their result in r3. The calls above
  // overwrite that register, so the result is written last.
  cpu.regs.gpr[3] = 0;
}

// The start of a vertical swing of `frames` (M) frames and height h, its
// timer at `timer`: downwards first.
void start_bob(Cpu& cpu, u32 ip, u32 timer, i32 frames, f64 height) {
  // Callers pass half of the full swing's frame count. Height 8 and 40 frames give M = 20 and b =
  // 4, so the speed starts at -4/20 = -0.2 and the acceleration is 8/400 = 0.02. After 20
  // additions the speed is +0.2, ready for the reversed half. The conversion slots 2 and 3 belong
  // to it_802E0734, so this helper may only be used from there.
  const f64 b = ppc::fdivs(height, 2.0);
  set_word(cpu, ip + timer, u32(frames));
  set_vel(cpu, ip, 1, ppc::fmuls(-1.0, ppc::fdivs(b, single_of<at::it_802E0734>(cpu, 2, frames))));
  store_f32(cpu, ip + var::accel_y,
            ppc::fdivs(ppc::fmuls(2.0, b), single_of<at::it_802E0734>(cpu, 3, frames * frames)));
}

void it_802E0734(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 mode = mode_of(cpu, ip);
  if (mode == kHover) {
    // Hover sets only the vertical swing and leaves the horizontal velocity as it was.
    start_bob(cpu, ip, var::phase_timer, attr_s32(cpu, ip, attr::hover_bob_frames) / 2,
              attr_f32(cpu, ip, attr::hover_bob_height));
  } else if (mode == kPatrol) {
    // Patrol starts at full speed and brakes evenly until it moves back equally fast. With width
    // 80, speed 2 and facing 1, w is 40 and n is 20, so the acceleration is -80/400 = -0.2. The
    // speed reaches 0 after 10 frames and -2 after 20. aux_timer is set to 10, the count at which
    // the speed crosses zero and the turn begins.
    const f64 speed = flight_speed(cpu, ip);
    set_vel(cpu, ip, 0, ppc::fmuls(facing_of(cpu, ip), speed));
    const f64 w = ppc::fdivs(attr_f32(cpu, ip, attr::patrol_width), 2.0);
    const i32 n = float_to_int<at::it_802E0734>(cpu, 0, ppc::fdivs(w, flight_speed(cpu, ip)));
    set_word(cpu, ip + var::phase_timer, u32(n));
    set_word(cpu, ip + var::aux_timer, u32(n / 2));
    store_f32(cpu, ip + var::accel_x,
              ppc::fmuls(ppc::fneg(facing_of(cpu, ip)),
                         ppc::fdivs(ppc::fmuls(2.0, w), single_of<at::it_802E0734>(cpu, 0, n * n))));
    start_bob(cpu, ip, var::bob_timer, attr_s32(cpu, ip, attr::patrol_bob_frames) / 2,
              attr_f32(cpu, ip, attr::patrol_bob_height));
  } else if (mode == kHop) {
    // The hop starts with no vertical speed and drops until its first landing, where
    // itWimbo_UnkMotion3_Coll gives it the upward speed. Height 16 and 40 frames make the
    // acceleration -32/1600 = -0.02 a frame. No timer is needed, because the floor ends each hop.
    set_vel(cpu, ip, 0, ppc::fmuls(facing_of(cpu, ip), flight_speed(cpu, ip)));
    set_vel(cpu, ip, 1, 0.0);
    const i32 frames = attr_s32(cpu, ip, attr::hop_frames);
    store_f32(cpu, ip + var::accel_y,
              ppc::fmuls(-1.0, ppc::fdivs(ppc::fmuls(2.0, attr_f32(cpu, ip, attr::hop_height)),
                                          single_of<at::it_802E0734>(cpu, 1, frames * frames))));
  }
  // Every mode flies in the stage's plane, so any depth speed left over from before is cleared.
  set_vel(cpu, ip, 2, 0.0);
  turn_model(cpu, gobj, ip);
  call_from<kBody, at::it_802756E0>(cpu, {gobj});
  // The state is entered last, when velocity, timers and facing already hold the values the flight
  // callbacks read.
  call_from<kBody, at::it_802E1648>(cpu, {gobj, kFlight, kEnterFlags});
}

void itWimbo_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // A result of zero marks the end of the animation. Entering the same state again restarts it,
  // and the velocity and timers are not touched here, so the path carries on.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0)
    call_from<kBody, at::it_802E1648>(cpu, {gobj, kFlight, kEnterFlags});
  cpu.regs.gpr[3] = 0;
}

// One frame of a swing: the acceleration added while the timer runs, else
// the timer reloaded with half the frames and the acceleration reversed.
void swing_step(Cpu& cpu, u32 ip, u32 timer, u32 axis, u32 accel, u32 frames_attr) {
  // The call that finds zero only reloads and reverses, and the velocity keeps its value for that
  // frame. With 40 frames a half swing is 20 additions plus one reversing call, 21 calls in all.
  if (word(cpu, ip + timer) != 0) {
    set_vel(cpu, ip, axis, ppc::fadds(vel(cpu, ip, axis), f32_at(cpu, ip + accel)));
    dec(cpu, ip + timer);
  } else {
    set_word(cpu, ip + timer, u32(attr_s32(cpu, ip, frames_attr) / 2));
    store_f32(cpu, ip + accel, ppc::fmuls(f32_at(cpu, ip + accel), -1.0));
  }
}

void itWimbo_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The touch test comes first in the condition, so it runs in every state that uses this
  // callback. The kFlight test keeps a turn under way from starting again, which would negate the
  // facing a second time and cancel the turn.
  if (call_from<kBody, at::it_802750E8>(cpu, {gobj, kOtherItemsTouch}) != 0 && state_of(cpu, ip) == kFlight)
    call_from<kBody, at::it_802E0D9C, 0>(cpu, {gobj});
  const u32 mode = mode_of(cpu, ip);
  if (mode == kHover) {
    swing_step(cpu, ip, var::phase_timer, 1, var::accel_y, attr::hover_bob_frames);
  } else if (mode == kPatrol) {
    if (word(cpu, ip + var::phase_timer) != 0) {
      // The order matters: velocity, then the timer, then the comparison. With n = 20 and a mark
      // of 10, the turn is asked for right after the tenth addition, when the speed has come down
      // to zero.
      set_vel(cpu, ip, 0, ppc::fadds(vel(cpu, ip, 0), f32_at(cpu, ip + var::accel_x)));
      dec(cpu, ip + var::phase_timer);
      if (word(cpu, ip + var::aux_timer) == word(cpu, ip + var::phase_timer))
        call_from<kBody, at::it_802E0D9C, 1>(cpu, {gobj});
    } else {
      // The leg is over. The frame count is worked out again from half the width, and the
      // acceleration changes sign so that the next leg brakes the opposite way.
      const f64 w = ppc::fdivs(attr_f32(cpu, ip, attr::patrol_width), 2.0);
      set_word(cpu, ip + var::phase_timer,
               u32(float_to_int<at::itWimbo_UnkMotion3_Phys>(cpu, 0, ppc::fdivs(w, flight_speed(cpu, ip)))));
      store_f32(cpu, ip + var::accel_x, ppc::fmuls(f32_at(cpu, ip + var::accel_x), -1.0));
    }
    // The vertical swing has its own timer and runs on every patrol frame, including the one that
    // reverses the horizontal leg.
    swing_step(cpu, ip, var::bob_timer, 1, var::accel_y, attr::patrol_bob_frames);
  } else if (mode == kHop) {
    // Falls under constant acceleration with no limit here; landing replaces the vertical speed.
    set_vel(cpu, ip, 1, ppc::fadds(vel(cpu, ip, 1), f32_at(cpu, ip + var::accel_y)));
  }
}

void itWimbo_UnkMotion3_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Both tests run before either result is used, so a frame that meets a wall and the floor
  // together gets both reactions. The wall goes first because it may flip the facing that the
  // landing code reads.
  const u32 landed = call_from<kBody, at::it_8026DA08>(cpu, {gobj});
  const u32 wall = call_from<kBody, at::it_80276308>(cpu, {gobj});
  if (wall != 0) {
    const u32 mode = mode_of(cpu, ip);
    if (mode == kPatrol) {
      // Away from a wall the leg spans the full width instead of half. Width 80 and speed 2 give n
      // = 40, a mark of 20 and an acceleration of 160/1600 = 0.1, so a start at -2 ends at +2.
      // Velocity and acceleration are both taken from the facing before the turn below negates it.
      const f64 width = attr_f32(cpu, ip, attr::patrol_width);
      set_vel(cpu, ip, 0, ppc::fmuls(ppc::fneg(facing_of(cpu, ip)), flight_speed(cpu, ip)));
      const i32 n = float_to_int<at::itWimbo_UnkMotion3_Coll>(cpu, 0, ppc::fdivs(width, flight_speed(cpu, ip)));
      set_word(cpu, ip + var::phase_timer, u32(n));
      set_word(cpu, ip + var::aux_timer, u32(n / 2));
      store_f32(cpu, ip + var::accel_x,
                ppc::fmuls(facing_of(cpu, ip), ppc::fdivs(ppc::fmuls(2.0, attr_f32(cpu, ip, attr::patrol_width)),
                                                          single_of<at::itWimbo_UnkMotion3_Coll>(cpu, 0, n * n))));
      if (state_of(cpu, ip) == kFlight) call_from<kBody, at::it_802E0D9C, 0>(cpu, {gobj});
    } else if (mode == kHop) {
      // For a hop the horizontal speed is reversed inside it_802E0D9C, so nothing is set here, and
      // a turn already running is left alone.
      if (state_of(cpu, ip) == kFlight) call_from<kBody, at::it_802E0D9C, 1>(cpu, {gobj});
    }
  }
  if (landed != 0) {
    const u32 mode = mode_of(cpu, ip);
    if (mode == kHover) {
      // The floor replaces the swing by one that starts upwards and lasts the full frame count.
      // Height 8 and 40 frames give speed 8/40 = 0.2 and acceleration -16/1600 = -0.01, so the
      // speed is -0.2 when the timer runs out.
      const i32 x = attr_s32(cpu, ip, attr::hover_bob_frames);
      set_word(cpu, ip + var::phase_timer, u32(x));
      set_vel(cpu, ip, 1,
              ppc::fdivs(attr_f32(cpu, ip, attr::hover_bob_height), single_of<at::itWimbo_UnkMotion3_Coll>(cpu, 1, x)));
      store_f32(cpu, ip + var::accel_y,
                ppc::fmuls(-1.0, ppc::fdivs(ppc::fmuls(2.0, attr_f32(cpu, ip, attr::hover_bob_height)),
                                            single_of<at::itWimbo_UnkMotion3_Coll>(cpu, 2, x * x))));
    } else if (mode == kPatrol) {
      // Patrol mirrors its swing off the floor: speed and acceleration both change sign while
      // bob_timer keeps the count it had.
      set_vel(cpu, ip, 1, ppc::fmuls(vel(cpu, ip, 1), -1.0));
      store_f32(cpu, ip + var::accel_y, ppc::fmuls(f32_at(cpu, ip + var::accel_y), -1.0));
    } else if (mode == kHop) {
      // If a wall was hit in the same frame the facing is already the new one, so this agrees with
      // the speed the turn set. Height 16 and 40 frames give an upward speed of 0.4, which the
      // -0.02 acceleration brings to zero after 20 frames.
      set_vel(cpu, ip, 0, ppc::fmuls(facing_of(cpu, ip), flight_speed(cpu, ip)));
      set_vel(cpu, ip, 1,
              ppc::fdivs(attr_f32(cpu, ip, attr::hop_height),
                         single_of<at::itWimbo_UnkMotion3_Coll>(cpu, 3, attr_s32(cpu, ip, attr::hop_frames))));
    }
  }
  cpu.regs.gpr[3] = 0;
}

void it_802E0D9C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The speed uses the old facing and so must be set before the facing is negated below. Facing 1
  // at speed 2 becomes velocity -2, then facing -1, and the two agree. In patrol and hover the
  // velocity is left alone.
  if (mode_of(cpu, ip) == kHop) set_vel(cpu, ip, 0, ppc::fmuls(ppc::fneg(facing_of(cpu, ip)), flight_speed(cpu, ip)));
  call_from<kBody, at::it_802E1648>(cpu, {gobj, kTurn, kEnterFlags});
  // Only the record turns now. The model and the collision record follow when the turn animation
  // ends, in itWimbo_UnkMotion3_Anim.
  store_f32(cpu, ip + it::facing, ppc::fneg(facing_of(cpu, ip)));
}

// The end of a turn: the model and the collision record face the new way
// and the speed is made to agree with it.
void itWimbo_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    it::set_coll_facing(cpu, ip);
    turn_model(cpu, gobj, ip);
    rt::Regs& r = cpu.regs;
    // Velocity and facing disagree when one is negative and the other positive. Speed -0.5 with
    // facing 1 becomes +0.5, while a speed of exactly zero is left as it is.
    const bool against = (fcmp_less(r, vel(cpu, ip, 0), 0.0) && fcmp_equal(r, facing_of(cpu, ip), 1.0)) ||
                         (fcmp_greater(r, vel(cpu, ip, 0), 0.0) && fcmp_equal(r, facing_of(cpu, ip), -1.0));
    if (against) set_vel(cpu, ip, 0, ppc::fmuls(vel(cpu, ip, 0), -1.0));
    call_from<kBody, at::it_802E1648>(cpu, {gobj, kFlight, kEnterFlags});
  }
  cpu.regs.gpr[3] = 0;
}

// ---- Hits, stomps and the carried states ----

void it_2725_Logic4_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // A thrown Wimbo that is hit vanishes outright. In any other state a hit sheds the shell enemy.
  if (state_of(cpu, gobj_user_data(cpu, gobj)) == kThrown)
    call_from<kBody, at::it_802E1694>(cpu, {gobj});
  else
    call_from<kBody, at::it_802E11E0>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void it_802E0F1C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The shed runs first, and the stomper is read from the same record afterwards for the rumble,
  // so that field has to survive it_802E11E0.
  call_from<kBody, at::it_802E11E0>(cpu, {gobj});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kStompSound, kVolume, kPan});
  call_from<kBody, at::ftLib_StartItemRumble>(cpu, {word(cpu, ip + kStomper), kStompRumble, 0});
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic4_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027CBA4>(cpu, {gobj});
  // The flight timers are cleared so no half-finished swing is left over; it_802E0734 sets them
  // afresh when flight resumes. aux_timer then holds the dropped state for two counted frames.
  set_word(cpu, ip + var::bob_timer, 0);
  set_word(cpu, ip + var::phase_timer, 0);
  set_word(cpu, ip + var::aux_timer, 2);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kDropped, kEnterFlags});
}

void itWimbo_UnkMotion7_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The comparison is signed, so a negative count also ends the drop. From 2, two calls count down
  // and the third enters the wait, which finds aux_timer at zero and goes on to flight without
  // delay.
  if (i32(word(cpu, ip + var::aux_timer)) <= 0) {
    call_from<kBody, at::it_8027CAD8>(cpu, {gobj});
    call_from<kBody, at::it_802E1648>(cpu, {gobj, kWait, kEnterFlags});
  } else {
    dec(cpu, ip + var::aux_timer);
  }
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic4_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027CB3C>(cpu, {gobj});
  call_from<kBody, at::it_80274C88>(cpu, {gobj});
  // All three timers are cleared so that nothing from an interrupted flight is carried into the
  // throw.
  set_word(cpu, ip + var::aux_timer, 0);
  set_word(cpu, ip + var::bob_timer, 0);
  set_word(cpu, ip + var::phase_timer, 0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kThrown, kEnterFlags});
}

// base plus `steps` single adds of 0.1, each rounded.
f64 drift_value(f64 base, u32 steps) {
  // The additions are done one at a time because each rounds to single. Multiplying the step by
  // the count would round once and could give different low bits. A base of -1.5 with 4 steps
  // gives about -1.1.
  f64 d = base;
  for (u32 i = 0; i < steps; ++i) d = ppc::fadds(d, kDriftStep);
  return d;
}

// The shed: the shell enemy takes over the hit and the generator's slot,
// and the item, showing only joints 18 and 11, drifts off in state 4.
void it_802E11E0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], ip = gobj_user_data(cpu, gobj), k = attrs_of(cpu, ip);
  // The facing is kept across it_8027B798 and written back after it, so the shed, the collision
  // record and the new shell enemy all use the direction the Wimbo had when hit.
  store_f32(cpu, ip + kSavedFacing, facing_of(cpu, ip));
  call_from<kBody, at::it_8027B798>(cpu, {gobj, ip + it::vel});
  store_f32(cpu, ip + it::facing, f32_at(cpu, ip + kSavedFacing));
  it::set_coll_facing(cpu, ip);
  // The whole tree is hidden first and the two joints shown after it; the other way round the hide
  // would cover them as well.
  hide_tree<kBody>(cpu, joint_at(cpu, ip, kRootJoint));
  show_tree<kBody, 0>(cpu, joint_at(cpu, ip, kJoint18));
  show_tree<kBody, 1>(cpu, joint_at(cpu, ip, kJoint11));
  call_from<kBody, at::it_802756D0>(cpu, {gobj});
  call_from<kBody, at::it_80274C88>(cpu, {gobj});
  call_from<kBody, at::it_80275474>(cpu, {gobj});
  // The shell enemy is made here, after the facing is restored and before the random drift is
  // added below, so it is handed the item's velocity without that drift.
  call_from<kBody, at::it_802E15B0>(cpu, {gobj});
  // The life is stored as a float and converted, whereas the flicker count beside it is already a
  // whole number and is copied as a word.
  set_word(cpu, ip + var::phase_timer, u32(float_to_int<at::it_802E11E0>(cpu, 0, f32_at(cpu, k + attr::shed_life))));
  set_word(cpu, ip + var::aux_timer, word(cpu, k + attr::shed_flicker_frames));
  set_word(cpu, ip + var::flicker_phase, 0);
  const auto magnitude = [&](f64 a) { return fcmp_less(r, a, 0.0) ? ppc::fneg(a) : a; };
  // The magnitudes of base and span are added, so negative attributes still give a positive range.
  // A base of -1.5 and a span of 1.5 make 3, which is the bound handed to both random draws.
  const f64 spread =
      ppc::fadds(magnitude(f32_at(cpu, k + attr::shed_drift_base)), magnitude(f32_at(cpu, k + attr::shed_drift_span)));
  const u32 c = u32(float_to_int<at::it_802E11E0>(cpu, 1, spread));
  // The first draw sets joint 18's depth step and the second the extra sideways speed. Swapping
  // them would give each result to the other motion and change the outcome for the same random
  // sequence.
  const u32 n = call_at_site(cpu, at::TUL_Randi, 0, {c});
  store_f32(cpu, ip + var::accel_x, drift_value(f32_at(cpu, k + attr::shed_drift_base), n));
  const u32 m = call_at_site(cpu, at::TUL_Randi, 1, {c});
  const f64 e = drift_value(f32_at(cpu, k + attr::shed_drift_base), m);
  set_vel(cpu, ip, 0, ppc::fadds(vel(cpu, ip, 0), e));
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kShed, kEnterFlags});
}

void itWimbo_UnkMotion4_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The joints toggle on the call that finds the timer at zero. With a flicker count of 2, two
  // calls count down and the third toggles and reloads.
  if (word(cpu, ip + var::aux_timer) != 0) {
    dec(cpu, ip + var::aux_timer);
    cpu.regs.gpr[3] = 0;
    return;
  }
  set_word(cpu, ip + var::aux_timer, word(cpu, attrs_of(cpu, ip) + attr::shed_flicker_frames));
  const u32 p = word(cpu, ip + var::flicker_phase);
  set_word(cpu, ip + var::flicker_phase, p ^ 1);
  // The test uses the phase from before the flip. It starts at 0 with the joints showing, so the
  // first toggle hides them and the next shows them again.
  if (p == 1) {
    show_tree<kBody, 0>(cpu, joint_at(cpu, ip, kJoint18));
    show_tree<kBody, 1>(cpu, joint_at(cpu, ip, kJoint11));
  } else {
    hide_tree<kBody, 0>(cpu, joint_at(cpu, ip, kJoint18));
    hide_tree<kBody, 1>(cpu, joint_at(cpu, ip, kJoint11));
  }
  cpu.regs.gpr[3] = 0;
}

// Joint 18 drifts in depth while the item falls.
void itWimbo_UnkMotion4_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 joint = joint_at(cpu, ip, kJoint18);
  const f64 step = f32_at(cpu, ip + var::accel_x);
  if (joint == 0) call___assert(cpu, kJointFile, kTranslateZLine, kJointNull);
  // Depth is the third single of the joint's translation, hence the 8. The value is written
  // straight into the joint, so its matrix must be marked dirty afterwards or the model could keep
  // using the old one.
  const u32 z = joint + tul_jobj::translate + 8;
  store_f32(cpu, z, ppc::fadds(f32_at(cpu, z), step));
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, joint);
  call_with_floats(cpu, at::it_80272860, {gobj},
                   {attr_f32(cpu, ip, attr::shed_gravity), attr_f32(cpu, ip, attr::shed_fall_limit)});
}

void itWimbo_UnkMotion4_Coll(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // phase_timer is the shed's remaining life, counted down here once a call. From 60, sixty calls
  // return 0; the next sets the flag and returns 1.
  if (word(cpu, ip + var::phase_timer) == 0) {
    set_flag(cpu, ip, kHitFlagB, true);
    cpu.regs.gpr[3] = 1;
    return;
  }
  dec(cpu, ip + var::phase_timer);
  cpu.regs.gpr[3] = 0;
}

// The walking shell enemy made in the Wimbo's place. Should none be made,
// nothing is handed over.
void it_802E15B0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  // place is scratch room in this function's guest stack frame. r1 is read after frame_enter so
  // that it points into this frame, and the room is only good until the function returns.
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), place = cpu.regs.gpr[1] + 0x14;
  call_from<kBody, at::lb_8000B1CC>(cpu, {word(cpu, gobj + kRoot), 0, place});
  call_from<kBody, at::Camera_RequestQuake>(cpu, {kQuake, ip + it::pos});
  // The facing becomes a whole number for the call, so 1.0 is passed as 1 and -1.0 as -1 in its
  // unsigned form.
  const i32 side = float_to_int<at::it_802E15B0>(cpu, 0, facing_of(cpu, ip));
  const u32 made = call_from<kBody, at::it_802DD7F0>(cpu, {mode_of(cpu, ip), place, ip + it::vel, u32(side)});
  if (made == 0) return;
  const u32 sp = gobj_user_data(cpu, made);
  // The strength, angle and direction of the hit are copied and the generator's slot is moved
  // before it_802DCE00 runs, so the shell enemy has them all by then. The angle is copied as a raw
  // word, the other two as singles.
  store_f32(cpu, sp + shell::knock_back, f32_at(cpu, ip + it::hit_strength));
  set_word(cpu, sp + shell::angle, word(cpu, ip + kHitAngle));
  store_f32(cpu, sp + shell::direction, f32_at(cpu, ip + kHitDirection));
  walking_enemy::hand_over_generator_slot(cpu, ip, made);
  call_from<kBody, at::it_802DCE00>(cpu, {made});
}

// Every state change of the flight re-arms the stomp.
void it_802E1648(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The state and flags are passed on from r4 and r5, so callers must supply both.
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, cpu.regs.gpr[4], cpu.regs.gpr[5]});
  call_from<kBody, at::it_80274CAC>(cpu, {gobj});
  // Written after the state change, so the stomp callback stands whatever the change did to the
  // field. The value is a guest address, not a C++ pointer. Shed, thrown and dropped are entered
  // through Item_80268E5C directly and so do not pass through here.
  set_word(cpu, ip + it::hit_pending_cb, at::it_802E0F1C);
}

void it_802E16F8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::Regs& r = cpu.regs;
  const u32 mode = r.gpr[3], position = r.gpr[4], side = r.gpr[5];
  const u32 velocity = r.gpr[1] + 0x24;
  for (const u32 w : {0u, 4u, 8u}) set_word(cpu, velocity + w, 0);
  store_f32(cpu, velocity, 0.0);
  const u32 gobj = call_from<kBody, at::it_8027B5B0>(cpu, {kKind, position, 0, velocity, 1});
  // When no item could be made the function returns zero and touches no record.
  if (gobj == 0) {
    r.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  // side is a signed direction: 1 becomes facing 1.0 and -1 becomes -1.0. It is stored before the
  // model and the collision record are turned to match.
  store_f32(cpu, ip + it::facing, single_of<at::it_802E16F8>(cpu, 0, i32(side)));
  turn_model(cpu, gobj, ip);
  it::set_coll_facing(cpu, ip);
  set_word(cpu, ip + var::flight_mode, mode);
  // Hop and patrol pass through the pose state and animate the joints once before the wait
  // replaces it; hover goes straight to the wait.
  if (i32(mode_of(cpu, ip)) <= 1) {
    call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, kPose, kEnterFlags});
    call_from<kBody, at::TUL_JObjAnimAll>(cpu, {word(cpu, gobj + kRoot)});
  }
  call_from<kBody, at::it_8027CAD8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, kWait, kEnterFlags});
  call_from<kBody, at::it_80274CAC>(cpu, {gobj});
  set_word(cpu, ip + it::hit_pending_cb, at::it_802E0F1C);
  // The calls above have overwritten r3, so the new item is put there last as the return value.
  r.gpr[3] = gobj;
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// Each entry ties a guest address to its C++ body and says whether a result is left in r3.
// Callbacks whose behaviour is common to several item kinds come from shared templates with this
// kind's state numbers filled in.
constexpr Port kPorts[] = {
    {at::it_802E05A0, it_802E05A0, rk::none},
    {at::it_802E0678, it_802E0678, rk::none},
    {at::itWimbo_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itWimbo_UnkMotion1_Phys, itWimbo_UnkMotion1_Phys, rk::none},
    {at::itWimbo_UnkMotion1_Coll, itWimbo_UnkMotion1_Coll, rk::r3},
    {at::it_802E0734, it_802E0734, rk::none},
    {at::itWimbo_UnkMotion2_Anim, itWimbo_UnkMotion2_Anim, rk::r3},
    {at::itWimbo_UnkMotion3_Phys, itWimbo_UnkMotion3_Phys, rk::none},
    {at::itWimbo_UnkMotion3_Coll, itWimbo_UnkMotion3_Coll, rk::r3},
    {at::it_802E0D9C, it_802E0D9C, rk::none},
    {at::itWimbo_UnkMotion3_Anim, itWimbo_UnkMotion3_Anim, rk::r3},
    {at::it_2725_Logic4_DmgReceived, it_2725_Logic4_DmgReceived, rk::r3},
    {at::it_802E0F1C, it_802E0F1C, rk::r3},
    {at::itWimbo_Logic4_PickedUp, ik::enter_state<kHeld, kEnterFlags>, rk::none},
    {at::itWimbo_UnkMotion5_Anim, ik::restart_at_animation_end<kHeld, kEnterFlags, 24>, rk::r3},
    {at::itWimbo_UnkMotion5_Phys, rt::empty_port, rk::none},
    {at::it_2725_Logic4_Dropped, it_2725_Logic4_Dropped, rk::none},
    {at::itWimbo_UnkMotion7_Anim, itWimbo_UnkMotion7_Anim, rk::r3},
    {at::itWimbo_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itWimbo_UnkMotion7_Coll, ik::air_step, rk::r3},
    {at::it_2725_Logic4_Thrown, it_2725_Logic4_Thrown, rk::none},
    {at::itWimbo_UnkMotion6_Anim, ik::restart_at_animation_end<kThrown, kEnterFlags, 24>, rk::r3},
    {at::itWimbo_UnkMotion6_Phys, ik::gravity, rk::none},
    {at::itWimbo_UnkMotion6_Coll, ik::vanish_on_stage_contact<at::it_802E1694>, rk::r3},
    {at::it_802E11E0, it_802E11E0, rk::none},
    {at::itWimbo_UnkMotion4_Anim, itWimbo_UnkMotion4_Anim, rk::r3},
    {at::itWimbo_UnkMotion4_Phys, itWimbo_UnkMotion4_Phys, rk::none},
    {at::itWimbo_UnkMotion4_Coll, itWimbo_UnkMotion4_Coll, rk::r3},
    {at::it_802E15B0, it_802E15B0, rk::none},
    {at::it_802E1648, it_802E1648, rk::none},
    {at::it_802E1694, walking_enemy::vanish, rk::none},
    {at::it_802E16D8, item_shared::evt_unk, rk::none},
    {at::it_802E16F8, it_802E16F8, rk::r3},
};
// The table must stay sorted by address; an entry added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The rest of the unit sits in an unnamed namespace, so this is the one function other code can
// link to.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itwimbo
