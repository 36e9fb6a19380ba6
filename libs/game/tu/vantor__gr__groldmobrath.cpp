// The launcher stage: its loader and start, the scenery and moving-collision
// objects, the rotating launcher that turns between eight headings, takes a
// fighter in and throws it, and the background figure beyond the view's edge.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_groldmobrath {
namespace {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftLib_StartRumble = 0x80086C18;
constexpr u32 ftCo_8009EC70 = 0x8009EC70;
constexpr u32 ftCo_800C0764 = 0x800C0764;
constexpr u32 Camera_800307D0 = 0x800307D0;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_801C4D70 = 0x801C4D70;
constexpr u32 Ground_801C4DA0 = 0x801C4DA0;
constexpr u32 Ground_801C5440 = 0x801C5440;
constexpr u32 grAnime_801C7A04 = 0x801C7A04;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grMaterial_801C94D8 = 0x801C94D8;
constexpr u32 grMaterial_801C95C4 = 0x801C95C4;
constexpr u32 grMaterial_801C9604 = 0x801C9604;
constexpr u32 grYelkGenerator_801CAE04 = 0x801CAE04;
constexpr u32 grOldMobrath_8020F468 = 0x8020F468;
constexpr u32 grOldMobrath_8020F46C = 0x8020F46C;
constexpr u32 grOldMobrath_8020F4E4 = 0x8020F4E4;
constexpr u32 grOldMobrath_8020F4E8 = 0x8020F4E8;
constexpr u32 grOldMobrath_8020F524 = 0x8020F524;
constexpr u32 setupStageCallbacks = 0x8020F52C;
constexpr u32 stageGObj0_OnInit = 0x8020F618;
constexpr u32 stageGObj0_Callback1 = 0x8020F644;
constexpr u32 stageGObj0_GObjProc = 0x8020F64C;
constexpr u32 stageGObj0_Callback3 = 0x8020F650;
constexpr u32 stageGObj3_OnInit = 0x8020F654;
constexpr u32 stageGObj3_Callback1 = 0x8020F6B4;
constexpr u32 stageGObj3_GObjProc = 0x8020F6BC;
constexpr u32 stageGObj3_Callback3 = 0x8020F6E0;
constexpr u32 stageGObj1_OnInit = 0x8020F6E4;
constexpr u32 stageGObj1_Callback1 = 0x8020F880;
constexpr u32 stageGObj1_GObjProc = 0x8020F888;
constexpr u32 stageGObj1_Callback3 = 0x80210058;
constexpr u32 stageGObj2_OnInit = 0x8021005C;
constexpr u32 stageGObj2_Callback1 = 0x802100F4;
constexpr u32 stageGObj2_GObjProc = 0x802100FC;
constexpr u32 stageGObj2_Callback3 = 0x80210450;
constexpr u32 grOldMobrath_80210454 = 0x80210454;
constexpr u32 grOldMobrath_802105AC = 0x802105AC;
constexpr u32 grOldMobrath_802105C8 = 0x802105C8;
constexpr u32 grOldMobrath_80210650 = 0x80210650;
constexpr u32 grOldMobrath_80210780 = 0x80210780;
constexpr u32 grOldMobrath_80210788 = 0x80210788;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 lbl_803E658C = 0x803E658C;  // the unit's map-object table
constexpr u32 lbl_803E661C = 0x803E661C;  // failed map-object creation
constexpr u32 lbl_803E6640 = 0x803E6640;  // the unit's file name
constexpr u32 lbl_803E6650 = 0x803E6650;  // a rotation set on a quaternion joint
constexpr u32 lbl_803E6678 = 0x803E6678;  // no occupant to release
constexpr u32 lbl_804D4888 = 0x804D4888;  // a case that cannot happen
constexpr u32 lbl_804D488C = 0x804D488C;  // the joint header's file name
constexpr u32 lbl_804D4894 = 0x804D4894;  // a null joint
constexpr u32 yakumono_param = 0x804D6A90;
}  // namespace at

// Shared creation data for setupStageCallbacks: the object table, the report for a failed
// creation, and the file name and line number that go with that report.
constexpr MapObjectTable kMapObjects{at::lbl_803E658C, at::lbl_803E661C, at::lbl_803E6640, 213, 4};
constexpr JointHeaderTexts kJoint{at::lbl_804D488C, at::lbl_804D4894, at::lbl_803E6650};

// The launcher's Ground fields.
namespace launcher {
// Three independent state machines. turn_state: 0 brakes and pauses, 1 speeds up, 2 and 3 cruise.
// launch_state: 0 empty, 1 holding, 2 starts the firing animation, 3 counts up to the throw, 4
// just thrown. spin_state: 0 rests, 1 speeds up, 2 holds the full rate, 3 slows down.
constexpr u32 turn_state = 0xC4, launch_state = 0xC6, spin_state = 0xC8;  // u16
// Signed, because a countdown ends by going below zero; read unsigned, -1 would be 65535 and the
// wait would start over. turn_timer serves the pause and the speed-up in turn, and spin_timer
// serves the rest and the full-rate hold.
constexpr u32 hold_timer = 0xCA, turn_timer = 0xCC, spin_timer = 0xCE, fire_count = 0xD0;  // s16
// Address of the held fighter's object. A throw leaves the old address here, so launch_state, not
// this field, tells whether the launcher is free.
constexpr u32 occupant = 0xD4;
// Angles in radians, speed in radians per process call, acceleration in radians per call squared.
// The signs of turn_accel and turn_speed give the direction of the turn.
constexpr u32 target_heading = 0xD8, heading = 0xDC, turn_accel = 0xE0, turn_speed = 0xE4;
constexpr u32 unread_rate = 0xE8, spin_rate = 0xEC;
}  // namespace launcher

// The background figure's Ground field.
namespace figure {
// A 32-bit count. It has the same offset as the launcher's turn_state but lies in the Ground
// record of a different object, so the two do not collide.
constexpr u32 appear_timer = 0xC4;
}  // namespace figure

// The stage parameter block.
namespace param {
// Each a/b pair bounds a random draw. The types differ between pairs: these two are halfwords, the
// hold, pause and speed-up times are floats, and the rest and spin times are whole words.
constexpr u32 wait_a = 0, wait_b = 2;  // s16
constexpr u32 height_spread = 4;
constexpr u32 hold_a = 8, hold_b = 12, capture_radius = 16;
constexpr u32 pause_time_a = 20, pause_time_b = 24, turn_accel_deg = 28, turn_speed_max_deg = 32;
// Eight halfwords, one for each entry of kHeadings and in the same order. They fill 44 to 59,
// which is why the next field starts at 60.
constexpr u32 speedup_time_a = 36, speedup_time_b = 40, heading_weights = 44;  // eight s16
constexpr u32 rest_time_a = 60, rest_time_b = 64, spin_rate_step = 68, spin_rate_max = 72;
// The spin times are read as integers without conversion, unlike the float pause times. The six
// launch words take 24 bytes, 84 to 107, and are copied unchanged into the launch record.
constexpr u32 spin_time_a = 76, spin_time_b = 80, launch_words = 84;  // six s32
constexpr u32 capture_material = 108;
}  // namespace param

// The launcher process's guest frame.
namespace process_frame {
constexpr u32 kSize = 144;
// The record takes 36 bytes, 16 to 51, so it ends before the position at 60. The position is
// filled early in the process and is still needed when throw_occupant runs, so the two must not
// overlap.
constexpr u32 launch_record = 16, joint_position = 60;
}  // namespace process_frame

// The two degree factors are single-precision values widened to double, while the full and quarter
// turn are true doubles. Code that adds the latter works in double and then rounds to single with
// frsp; mixing the two kinds would change the last bits of the angles.
constexpr f64 kDegToRad = 0.01745329238474369;  // single 0x3C8EFA35
constexpr f64 kRadToDeg = 57.295780181884766;   // single 0x42652EE1
constexpr f64 kTwoPi = 6.283185307179586;
constexpr f64 kHalfPi = 1.5707963267948966;
// From 135 degrees down to -180 in steps of 45. Entry i belongs to weight i of the parameter
// block, so reordering this table changes which heading a weight favours.
constexpr f32 kHeadings[] = {2.3561945f, 1.5707964f, 0.7853982f, 0.0f, -0.7853982f, -1.5707964f, -2.3561945f,
                             -3.1415927f};
constexpr u32 kHeadingCount = 8;
constexpr u32 kLauncher = 1, kDeviceKind = 2, kTurningJoint = 1, kFirePart = 2, kRateKinds = 7;
constexpr u32 kCaptureSound = 297, kLaunchSound = 298, kCaptureEffect = 1029, kRumbleKind = 13, kRumbleLength = 30;
constexpr u8 kFighterList = 8;
// fire_count starts at 0 and its first step comes in the same call that starts the animation. The
// throw happens when the old count is 11, that is eleven process calls later.
constexpr i32 kFireDelay = 11;
constexpr u32 kLineZeroSpeed = 396, kLineNoHeading = 786, kLineNoOccupant = 751;
constexpr u32 kLineSetX = 932, kLineSetY = 947, kLineSetZ = 962;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;

// Register 3 carries the first argument in and the result out. A call may overwrite it, so
// functions copy the argument before their first call and write their result after the last one.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
// Reads the block's address again on each use, so no function here keeps a copy of it. The address
// must have been stored by the stage loader before anything asks for a parameter.
u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
f64 param_f(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
u32 param_word(Cpu& cpu, u32 field) { return rt::read32(cpu, params(cpu) + field); }
// Sign-extends the halfword: 0xFFFF comes back as -1, which the countdowns rely on.
i32 s16_at(Cpu& cpu, u32 addr) { return i16(rt::read16(cpu, addr)); }
// Keeps the low 16 bits, so a timer at 0 that is stepped down is stored as 0xFFFF and reads back
// through s16_at as -1.
void set_half(Cpu& cpu, u32 addr, u32 value) { rt::write16(cpu, addr, u16(value)); }
f64 field_f(Cpu& cpu, u32 record, u32 field) { return f32_at(cpu, record + field); }
void set_field_f(Cpu& cpu, u32 record, u32 field, f64 value) { store_f32(cpu, record + field, value); }

// A parameter count (a float truncated toward zero) through Self's K-th
// conversion.
template <u32 Self>
u32 param_count(Cpu& cpu, u32 k, u32 field) {
  // Self and k together name one conversion slot, so each conversion within a function has its own
  // k. A field of 90.7 gives 90.
  return u32(float_to_int<Self>(cpu, k, param_f(cpu, field)));
}

// ---- Stage frame ----

void grOldMobrath_8020F46C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // The parameter block must be in place before the objects are created, because the init
  // functions of the launcher and the background figure read it for their first timers.
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  // The template number counts the call sites 0 to 3; the value in braces is the object's index.
  // The objects are created in the order 0, 3, 1, 2, with the moving collision ahead of the
  // launcher.
  call_from<kBody, at::setupStageCallbacks, 0>(cpu, {0});
  call_from<kBody, at::setupStageCallbacks, 1>(cpu, {3});
  call_from<kBody, at::setupStageCallbacks, 2>(cpu, {1});
  call_from<kBody, at::setupStageCallbacks, 3>(cpu, {2});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

// Start: the launcher becomes a fighter device whose test is the capture.
void grOldMobrath_8020F4E8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Looks the launcher up by its object index, so the loader must have created object 1 before
  // this runs.
  const u32 device = call_from<kBody, at::Ground_GetMapGObj>(cpu, {kLauncher});
  // Registers the address of grOldMobrath_80210454 as the device's test. That function expects the
  // launcher in register 3 and the fighter in register 4, and answers 1 or 0 in register 3.
  call_from<kBody, at::ftCo_800C0764>(cpu, {device, kDeviceKind, at::grOldMobrath_80210454});
  call_from<kBody, at::grYelkGenerator_801CAE04>(cpu, {0});
}

// The object's index arrives in register 3 and is passed on untouched; the result is left in the
// same register, as the port table declares.
void setupStageCallbacks(Cpu& cpu) { create_map_object<at::setupStageCallbacks, 32>(cpu, kMapObjects); }

// The moving collision: bound to the joints, animated, drawn the special way.
void stageGObj3_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  // The joints are bound to the collision through the same map index that selects the animation in
  // the next call, so the two must stay in step.
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, rt::read32(cpu, gp + ground::map_index)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  set_byte_bits(cpu, gp + ground::draw_flags, 0x04);
}

// ---- Rotating launcher ----

void stageGObj1_OnInit(Cpu& cpu) {
  constexpr u32 self = at::stageGObj1_OnInit;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  call_from<kBody, at::grMaterial_801C94D8>(cpu, {root});
  set_field_f(cpu, gp, launcher::unread_rate, 1.0);
  set_field_f(cpu, gp, launcher::spin_rate, 1.0);
  // Target and heading start equal and the speed is zero, so the first state, the pause, has
  // nothing to brake and simply waits for its timer.
  set_field_f(cpu, gp, launcher::target_heading, 0.0);
  set_field_f(cpu, gp, launcher::heading, 0.0);
  set_half(cpu, gp + launcher::turn_state, 0);
  set_half(cpu, gp + launcher::launch_state, 0);
  // The spin starts in its full-rate state. This goes with the spin rate being set to the maximum
  // a few lines below; another start state would need another starting rate.
  set_half(cpu, gp + launcher::spin_state, 2);
  rt::write32(cpu, gp + launcher::occupant, 0);
  set_field_f(cpu, gp, launcher::turn_accel, 0.0);
  set_field_f(cpu, gp, launcher::turn_speed, 0.0);
  set_field_f(cpu, gp, launcher::spin_rate, param_f(cpu, param::spin_rate_max));
  // The pause bounds are floats and go through conversion slots 0 and 1 before the draw. The turn
  // timer is drawn before the spin timer; swapping the draws would give each timer the other's
  // random number.
  const u32 pause_a = param_count<self>(cpu, 0, param::pause_time_b);
  const u32 pause_b = param_count<self>(cpu, 1, param::pause_time_a);
  set_half(cpu, gp + launcher::turn_timer, random_between<kBody, 0>(cpu, pause_a, pause_b));
  const u32 spin_a = param_word(cpu, param::spin_time_b), spin_b = param_word(cpu, param::spin_time_a);
  set_half(cpu, gp + launcher::spin_timer, random_between<kBody, 1>(cpu, spin_a, spin_b));
  const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, kTurningJoint});
  // Writes the turning joint's world position to the stack at sp + 20, from where it is published
  // together with the heading.
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, sp + 20});
  // call_from sets only the integer arguments, so the heading has to be put in float register 1
  // just before the call. The capture test reads the published position back through
  // Ground_801C4DA0, so it has a valid point before the first process call.
  set_fpr(cpu.regs, 1, field_f(cpu, gp, launcher::heading));
  call_from<kBody, at::Ground_801C4D70>(cpu, {gobj, sp + 20});
}

// One turning step of K * P[+28], the angular acceleration in radians.
f64 turn_step(Cpu& cpu) { return ppc::fmuls(kDegToRad, param_f(cpu, param::turn_accel_deg)); }

// Cruise: state 2 leaves the target's neighbourhood, state 3 approaches it
// until the braking distance or one step reaches it.
void cruise(Cpu& cpu, u32 gp) {
  rt::Regs& r = cpu.regs;
  // The braking distance is v * v / (2q), computed as half of v times v / q. With v = 0.1 and q =
  // 0.01 it is 0.5 * 0.1 * 10 = 0.5 radians. It is positive for either direction because v enters
  // twice.
  const f64 v = field_f(cpu, gp, launcher::turn_speed);
  const f64 q = ppc::fmuls(kDegToRad, param_f(cpu, param::turn_accel_deg));
  const f64 stop = ppc::fmuls(0.5, ppc::fmuls(v, ppc::fdivs(v, q)));
  const f64 speed = field_f(cpu, gp, launcher::turn_speed);
  f64 d = 0.0;
  // d is the distance left in the direction of the turn, so a negative difference gets a full turn
  // added. Turning upward from 1.571 to -2.356 gives -3.927, which becomes 2.356.
  if (fcmp_greater(r, speed, 0.0)) {
    d = ppc::fsubs(field_f(cpu, gp, launcher::target_heading), field_f(cpu, gp, launcher::heading));
    if (fcmp_less(r, d, 0.0)) d = ppc::frsp(ppc::fadd(d, kTwoPi));
  } else if (fcmp_less(r, speed, 0.0)) {
    d = ppc::fsubs(field_f(cpu, gp, launcher::heading), field_f(cpu, gp, launcher::target_heading));
    if (fcmp_less(r, d, 0.0)) d = ppc::frsp(ppc::fadd(d, kTwoPi));
  } else {
    // With zero speed there is no direction in which to measure the distance, so this case is
    // reported instead of computed.
    call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E6640, kLineZeroSpeed, at::lbl_804D4888});
  }
  // Clear means that the target is at least the braking distance away and also at least one step
  // away. The second test matters at low speed, where the braking distance can be shorter than a
  // single step.
  bool clear = !fcmp_greater(r, stop, d);
  if (clear) {
    const f64 s = field_f(cpu, gp, launcher::turn_speed);
    clear = fcmp_less(r, s, 0.0) ? !fcmp_greater(r, ppc::fneg(s), d) : !fcmp_greater(r, s, d);
  }
  const u32 state = rt::read16(cpu, gp + launcher::turn_state);
  if (clear) {
    // A newly drawn target may already lie inside the braking distance. State 2 then turns on past
    // it until there is room to stop, and only then does state 3 watch for the approach. Without
    // state 2 the launcher would brake at once and come to rest away from the target.
    if (state == 2) set_half(cpu, gp + launcher::turn_state, 3);
  } else if (state == 3) {
    // Too close to go on at this speed: with a braking distance of 0.5, a remaining 0.45 starts
    // the brake. The pause timer was already drawn when the speed-up ended.
    set_half(cpu, gp + launcher::turn_state, 0);
  }
}

// Stopped on the target: the speed and the heading take its exact values.
void stop_on_target(Cpu& cpu, u32 gp) {
  set_field_f(cpu, gp, launcher::turn_speed, 0.0);
  // Copies the word itself, so heading and target are bit for bit equal. Braking in whole steps
  // would otherwise leave a small error that grows from one stop to the next.
  rt::write32(cpu, gp + launcher::heading, rt::read32(cpu, gp + launcher::target_heading));
}

// Brake, then pause until the timer runs out; a speed-up of random direction
// and length follows.
void brake_and_pause(Cpu& cpu, u32 gp) {
  constexpr u32 self = at::stageGObj1_GObjProc;
  rt::Regs& r = cpu.regs;
  const f64 v = field_f(cpu, gp, launcher::turn_speed);
  if (fcmp_greater(r, v, 0.0)) {
    // Takes off a whole step while the speed is at least that large, and stops on the target once
    // less than a step is left. With a step of 0.01 a speed of 0.025 goes to 0.015, then 0.005,
    // then the stop.
    if (!fcmp_greater(r, turn_step(cpu), v))
      set_field_f(cpu, gp, launcher::turn_speed, ppc::fsubs(v, turn_step(cpu)));
    else
      stop_on_target(cpu, gp);
  } else if (fcmp_less(r, v, 0.0)) {
    if (!fcmp_less(r, ppc::fneg(turn_step(cpu)), v))
      set_field_f(cpu, gp, launcher::turn_speed, ppc::fadds(v, turn_step(cpu)));
    else
      stop_on_target(cpu, gp);
  }
  const u32 timer = gp + launcher::turn_timer;
  // The timer also runs while the launcher is still braking, so the drawn pause includes the
  // braking time. If it runs out first, the next speed-up starts from the speed that is left.
  set_half(cpu, timer, u32(s16_at(cpu, timer) - 1));
  // Tests the value after the decrement: a timer of 0 ends on this call, and one of 10 on the
  // eleventh.
  if (s16_at(cpu, timer) >= 0) return;
  set_half(cpu, gp + launcher::turn_state, 1);
  // The draw gives 0 or 1, so either direction is equally likely; 1 turns towards larger angles.
  const u32 side = call_from<kBody, at::TUL_Randi, 0>(cpu, {2});
  const f64 accel = turn_step(cpu);
  set_field_f(cpu, gp, launcher::turn_accel, side != 0 ? accel : ppc::fneg(accel));
  const u32 a = param_count<self>(cpu, 0, param::speedup_time_b);
  const u32 b = param_count<self>(cpu, 1, param::speedup_time_a);
  // The same timer now measures the speed-up. Random site 0 is the direction draw above, hence
  // site 1 here.
  set_half(cpu, timer, random_between<kBody, 1>(cpu, a, b));
}

// Speed up, the speed limited to the top speed, until the timer runs out;
// then cruise towards a newly drawn heading.
void speed_up(Cpu& cpu, u32 gp) {
  constexpr u32 self = at::stageGObj1_GObjProc;
  rt::Regs& r = cpu.regs;
  set_field_f(cpu, gp, launcher::turn_speed,
              ppc::fadds(field_f(cpu, gp, launcher::turn_speed), field_f(cpu, gp, launcher::turn_accel)));
  // Reads the speed back after the store, so the limit is tested against the stored
  // single-precision value. The same limit applies to both directions, as m and -m.
  const f64 v = field_f(cpu, gp, launcher::turn_speed);
  const f64 m = ppc::fmuls(kDegToRad, param_f(cpu, param::turn_speed_max_deg));
  if (fcmp_greater(r, v, m))
    set_field_f(cpu, gp, launcher::turn_speed, m);
  else if (fcmp_less(r, v, ppc::fneg(m)))
    set_field_f(cpu, gp, launcher::turn_speed, ppc::fneg(m));
  const u32 timer = gp + launcher::turn_timer;
  // Tests the value from before the decrement, unlike the pause: a timer of 0 passes one call, is
  // stored as -1, and ends on the second.
  const i32 t = s16_at(cpu, timer);
  set_half(cpu, timer, u32(t - 1));
  if (t >= 0) return;
  set_half(cpu, gp + launcher::turn_state, 2);
  const u32 a = param_count<self>(cpu, 2, param::pause_time_b);
  const u32 b = param_count<self>(cpu, 3, param::pause_time_a);
  // This is the length of the pause after the cruise, drawn ahead of time. cruise does not touch
  // the timer, so the value waits there until state 0 counts it down.
  set_half(cpu, timer, random_between<kBody, 2>(cpu, a, b));
  call_from<kBody, at::grOldMobrath_80210650>(cpu);
  // The drawn heading comes back in float register 1 and must be read before another call can
  // overwrite it.
  set_field_f(cpu, gp, launcher::target_heading, cpu.regs.fpr[1].ps0);
}

// The heading moves by the speed, wrapped once, and turns the joint.
void turn_joint(Cpu& cpu, u32 gp, u32 joint) {
  rt::Regs& r = cpu.regs;
  set_field_f(cpu, gp, launcher::heading,
              ppc::fadds(field_f(cpu, gp, launcher::heading), field_f(cpu, gp, launcher::turn_speed)));
  // Keeps the heading between minus and plus one full turn: 6.25 + 0.1 = 6.35 becomes about 0.067.
  // One correction is enough only while the speed stays below a full turn per call.
  if (fcmp_greater(r, field_f(cpu, gp, launcher::heading), kTwoPi))
    set_field_f(cpu, gp, launcher::heading, ppc::frsp(ppc::fsub(field_f(cpu, gp, launcher::heading), kTwoPi)));
  else if (fcmp_less(r, field_f(cpu, gp, launcher::heading), -kTwoPi))
    set_field_f(cpu, gp, launcher::heading, ppc::frsp(ppc::fadd(field_f(cpu, gp, launcher::heading), kTwoPi)));
  jobj_set_rotation_z<kBody, 0, 1>(cpu, kJoint, joint, field_f(cpu, gp, launcher::heading));
}

// The animation rate: rest at 0, speed up, hold at the full rate, slow down.
void spin_cycle(Cpu& cpu, u32 gp) {
  rt::Regs& r = cpu.regs;
  // The states run 0, 1, 2, 3 and back to 0. Each change into a timed state, 0 or 2, draws that
  // state's timer first; states 1 and 3 end on the rate instead and use no timer.
  const u32 state = gp + launcher::spin_state, timer = gp + launcher::spin_timer;
  switch (rt::read16(cpu, state)) {
    case 0: {
      // The old value is tested, so a timer of N keeps the rest for N + 2 calls.
      const i32 t = s16_at(cpu, timer);
      set_half(cpu, timer, u32(t - 1));
      if (t < 0) set_half(cpu, state, 1);
      break;
    }
    case 1: {
      set_field_f(cpu, gp, launcher::spin_rate,
                  ppc::fadds(field_f(cpu, gp, launcher::spin_rate), param_f(cpu, param::spin_rate_step)));
      const f64 m = param_f(cpu, param::spin_rate_max);
      // The rate must pass the maximum, not just reach it. With a step of 0.25 and a maximum of
      // 1.0, the call that gives 1.0 stays in this state; the next gives 1.25, is cut back to 1.0
      // and starts the hold.
      if (fcmp_less(r, m, field_f(cpu, gp, launcher::spin_rate))) {
        set_field_f(cpu, gp, launcher::spin_rate, m);
        const u32 a = param_word(cpu, param::spin_time_b), b = param_word(cpu, param::spin_time_a);
        set_half(cpu, timer, random_between<kBody, 3>(cpu, a, b));
        set_half(cpu, state, 2);
      }
      break;
    }
    case 2: {
      const i32 t = s16_at(cpu, timer);
      set_half(cpu, timer, u32(t - 1));
      if (t < 0) set_half(cpu, state, 3);
      break;
    }
    case 3:
      set_field_f(cpu, gp, launcher::spin_rate,
                  ppc::fsubs(field_f(cpu, gp, launcher::spin_rate), param_f(cpu, param::spin_rate_step)));
      // The mirror of state 1: the rate has to drop below zero before it is set to exactly 0 and
      // the rest begins.
      if (fcmp_less(r, field_f(cpu, gp, launcher::spin_rate), 0.0)) {
        set_field_f(cpu, gp, launcher::spin_rate, 0.0);
        const u32 a = param_word(cpu, param::rest_time_b), b = param_word(cpu, param::rest_time_a);
        set_half(cpu, timer, random_between<kBody, 4>(cpu, a, b));
        set_half(cpu, state, 0);
      }
      break;
    default: break;
  }
}

// Throws the occupant from the joint's position, 90 degrees ahead of the
// heading, with the launch record of the parameter block.
void throw_occupant(Cpu& cpu, u32 gp) {
  rt::Regs& r = cpu.regs;
  // This function enters no frame of its own, so register 1 still points at the frame of
  // stageGObj1_GObjProc. It can only be called from there, after the joint position has been
  // written.
  const u32 sp = r.gpr[1], record = sp + process_frame::launch_record;
  rt::guest_memset(cpu, record, 0, 36);
  const u32 first_words[] = {1, 1, 361, 0, 0, 180};
  // Most of these words are replaced just below. What reaches the throw is a 1, then the six
  // launch words of the parameter block, then two zero words left from the clearing: 4 + 24 + 8 =
  // 36 bytes.
  for (u32 i = 0; i < 6; ++i) rt::write32(cpu, record + 4 * i, first_words[i]);
  rt::write32(cpu, record, 1);
  for (u32 i = 0; i < 6; ++i)
    rt::write32(cpu, record + 4 + 4 * i, param_word(cpu, param::launch_words + 4 * i));
  // One wrap is enough because the heading lies within one full turn of zero. A heading of -2.356
  // gives -0.785, then 5.498, which is 315 degrees.
  f64 b = ppc::frsp(ppc::fadd(kHalfPi, field_f(cpu, gp, launcher::heading)));
  if (fcmp_less(r, b, 0.0))
    b = ppc::frsp(ppc::fadd(b, kTwoPi));
  else if (fcmp_greater(r, b, kTwoPi))
    b = ppc::frsp(ppc::fsub(b, kTwoPi));
  const f64 degrees = ppc::fmuls(kRadToDeg, b);
  const u32 occupant = rt::read32(cpu, gp + launcher::occupant);
  // An empty launcher has nobody to throw; its own functions never fire one.
  if (occupant != 0 && rt::read8(cpu, occupant + tul_gobj::p_link) == kFighterList) {
    // The angle goes to the throw in degrees and in float register 1, beside the three integer
    // arguments: the fighter, the start position and the record.
    set_fpr(r, 1, degrees);
    call_from<kBody, at::ftCo_8009EC70>(cpu, {occupant, sp + process_frame::joint_position, record});
  }
  // State 4 is set whether or not a fighter was thrown. The launcher therefore refuses captures
  // until the next process call brings it back to state 0.
  set_half(cpu, gp + launcher::launch_state, 4);
  call_from<kBody, at::Ground_801C5440>(cpu, {gp, 0, kLaunchSound});
}

// The firing animation starts, then the throw follows after the delay.
void launch_sequence(Cpu& cpu, u32 gobj, u32 gp) {
  const u32 state = gp + launcher::launch_state;
  switch (rt::read16(cpu, state)) {
    case 1: {
      if (rt::read32(cpu, gp + launcher::occupant) == 0) {
        set_half(cpu, state, 0);
      } else {
        const u32 timer = gp + launcher::hold_timer;
        // Counts the random hold time set at the capture. The old value is tested, so a drawn 60
        // is held for 62 process calls unless grOldMobrath_802105AC cuts it short.
        const i32 t = s16_at(cpu, timer);
        set_half(cpu, timer, u32(t - 1));
        if (t >= 0) return;
        set_half(cpu, state, 2);
      }
      [[fallthrough]];
    }
    case 2: {
      // Float registers 1 and 2 carry the start frame and the rate. The capture plays animation 1
      // of the same part; firing plays animation 2.
      set_fpr(cpu.regs, 1, 0.0);
      set_fpr(cpu.regs, 2, 1.0);
      call_from<kBody, at::grAnime_801C7FF8>(cpu, {gobj, kFirePart, kRateKinds, 2});
      // The release makes this same call. Both follow the grMaterial_801C9604 call made at the
      // capture, so a new way out of the holding state needs it too.
      call_from<kBody, at::grMaterial_801C95C4>(cpu, {gobj});
      set_half(cpu, gp + launcher::fire_count, 0);
      set_half(cpu, state, 3);
      [[fallthrough]];
    }
    case 3: {
      const u32 count = gp + launcher::fire_count;
      // Reached by falling through from state 2 in the same call, so the count is already 1 when
      // the call that starts the animation returns.
      const i32 c = s16_at(cpu, count);
      set_half(cpu, count, u32(c + 1));
      if (c < kFireDelay) return;
      throw_occupant(cpu, gp);
      return;
    }
    // One call of delay between the throw and the moment the capture test accepts a fighter again.
    case 4: set_half(cpu, state, 0); return;
    default: return;
  }
}

void stageGObj1_GObjProc(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, process_frame::kSize);
  // The launcher's address and stack pointer are copied here because the calls below reuse
  // register 3, and sp is needed for the joint position.
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), sp = cpu.regs.gpr[1];
  const u32 joint = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, kTurningJoint});
  // Each handler sets only the speed and the state; the heading moves afterwards in turn_joint. A
  // state changed here therefore takes effect in the next call.
  switch (rt::read16(cpu, gp + launcher::turn_state)) {
    case 2:
    case 3: cruise(cpu, gp); break;
    case 0: brake_and_pause(cpu, gp); break;
    case 1: speed_up(cpu, gp); break;
    default: break;
  }
  turn_joint(cpu, gp, joint);
  // Has to come after turn_joint, so that the position published for the capture test and the
  // start point of a throw both belong to the new heading.
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, sp + process_frame::joint_position});
  set_fpr(cpu.regs, 1, field_f(cpu, gp, launcher::heading));
  call_from<kBody, at::Ground_801C4D70>(cpu, {gobj, sp + process_frame::joint_position});
  spin_cycle(cpu, gp);
  // The rate reaches the animation after spin_cycle has updated it, so a change shows in the same
  // call.
  set_fpr(cpu.regs, 1, field_f(cpu, gp, launcher::spin_rate));
  call_from<kBody, at::grAnime_801C7A04>(cpu, {gobj, 0, kRateKinds});
  // Runs last because the throw uses this call's heading and the joint position already on the
  // stack.
  launch_sequence(cpu, gobj, gp);
}

// ---- Background figure ----

// The wait before the figure shows itself, between the two bounds.
template <u32 RandiK>
void draw_wait(Cpu& cpu, u32 gp) {
  // Both bounds are sign-extended halfwords, but the result is stored as a full word. A value
  // above zero means waiting; the process takes zero to mean that the figure is on show.
  const u32 a = u32(i32(i16(rt::read16(cpu, params(cpu) + param::wait_b))));
  const u32 b = u32(i32(i16(rt::read16(cpu, params(cpu) + param::wait_a))));
  rt::write32(cpu, gp + figure::appear_timer, random_between<kBody, RandiK>(cpu, a, b));
}

void stageGObj2_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  // Hides the whole joint tree, since the process later uncovers just one of its parts.
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {rt::read32(cpu, gobj + tul_gobj::object), kHidden});
  draw_wait<rt::kSoleSite>(cpu, gp);
}

void stageGObj2_GObjProc(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), sp = r.gpr[1];
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  const u32 timer = gp + figure::appear_timer;
  // While the timer is positive the figure is hidden and waiting. A timer of N makes it appear on
  // the Nth call, when the stored value reaches 0.
  if (const i32 t = i32(rt::read32(cpu, timer)); t > 0) {
    rt::write32(cpu, timer, u32(t - 1));
    if (rt::read32(cpu, timer) != 0) return;
    call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
    const f64 spread = param_f(cpu, param::height_spread);
    call_from<kBody, at::TUL_Randf>(cpu);
    // The random number from 0 to 1 is stretched to -1 to 1, scaled by the spread and centred on
    // 70. With a spread of 30 and a draw of 0.75 the height is 30 * 0.5 + 70 = 85.
    const f64 y = ppc::fmadds(spread, ppc::fmsubs(2.0, r.fpr[1].ps0, 1.0), 70.0);
    set_joint_single<kBody, 0, 0>(cpu, kJoint, root, tul_jobj::translate + 4, y, kLineSetY);
    set_joint_single<kBody, 1, 1>(cpu, kJoint, root, tul_jobj::translate + 8, -200.0, kLineSetZ);
    const u32 left = sp + 32, right = sp + 28;
    // The call fills three stack slots with the view's bounds; only left and right are used below.
    // Note the order of the slots: right lies at 28 and left at 32.
    call_from<kBody, at::Camera_800307D0>(cpu, {left, sp + 24, right});
    f64 x;
    u32 part;
    if (call_from<kBody, at::TUL_Randi, 0>(cpu, {2}) != 0) {
      const f64 v = f32_at(cpu, right);
      // Takes the view's edge, but at least 200 from the centre: an edge at 150 gives 200, one at
      // 260 gives 260. The left side does the same with -200.
      x = fcmp_greater(r, v, 200.0) ? v : 200.0;
      part = 3;
    } else {
      const f64 v = f32_at(cpu, left);
      x = fcmp_less(r, v, -200.0) ? v : -200.0;
      part = 1;
    }
    set_joint_single<kBody, 2, 2>(cpu, kJoint, root, tul_jobj::translate, x, kLineSetX);
    // Each side has its own part of the model: 3 on the right, 1 on the left. Only that part is
    // uncovered; the other stays hidden from the last time the whole tree was hidden.
    const u32 variant = call_from<kBody, at::Ground_801C3FA4>(cpu, {gobj, part});
    call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {variant, kHidden});
    return;
  }
  // Zero means the animation is still playing, so the figure stays up until it ends.
  if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, 0, kRateKinds}) == 0) return;
  // Hides from the root down, so the code need not remember which of the two parts was shown.
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, kHidden});
  draw_wait<1>(cpu, gp);
}

// ---- Capture and release ----

// The fighter is taken when it is within the capture radius of the
// launcher's published joint position and the launcher is empty.
void grOldMobrath_80210454(Cpu& cpu) {
  constexpr u32 self = at::grOldMobrath_80210454;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = r.gpr[3], fighter = r.gpr[4], gp = gobj_user_data(cpu, gobj), sp = r.gpr[1];
  // Any state but 0 refuses the fighter, including the counting and just-thrown states, so a
  // second fighter cannot replace the first one before it has been thrown.
  if (rt::read16(cpu, gp + launcher::launch_state) != 0) {
    r.gpr[3] = 0;
    return;
  }
  // Two vectors of three floats, 28 to 39 and 40 to 51 on the stack. The slot at 24 takes the
  // second value of Ground_801C4DA0, which is not used here.
  const u32 at_launcher = sp + 40, at_fighter = sp + 28;
  call_from<kBody, at::Ground_801C4DA0>(cpu, {at_launcher, sp + 24});
  call_from<kBody, at::ftLib_GetPos>(cpu, {fighter, at_fighter});
  const auto diff = [&](u32 axis) {
    return ppc::fsubs(f32_at(cpu, at_launcher + axis), f32_at(cpu, at_fighter + axis));
  };
  const f64 dz = ppc::fmuls(diff(8), diff(8));
  const f64 dx = ppc::fmuls(diff(0), diff(0));
  const f64 dy = ppc::fmuls(diff(4), diff(4));
  // The squared distance is compared with the squared radius, which avoids a square root. The sums
  // round to single at each step, so their order matters for the last bit.
  const f64 d2 = ppc::fadds(dz, ppc::fadds(dx, dy));
  // Strictly less: with a radius of 10, differences of 6 and 8 give 100, which is not below 100,
  // and the fighter is not taken.
  if (!fcmp_less(r, d2, ppc::fmuls(param_f(cpu, param::capture_radius), param_f(cpu, param::capture_radius)))) {
    r.gpr[3] = 0;
    return;
  }
  call_from<kBody, at::TUL_Randf>(cpu);
  const f64 rnd = r.fpr[1].ps0;
  // Blends the two bounds linearly. With 30 and 90 and a draw of 0.5 the result is 60 * 0.5 + 30 =
  // 60; the next line truncates it to a whole count.
  const f64 t = ppc::fmadds(ppc::fsubs(param_f(cpu, param::hold_b), param_f(cpu, param::hold_a)), rnd,
                            param_f(cpu, param::hold_a));
  set_half(cpu, gp + launcher::hold_timer, u32(float_to_int<self>(cpu, 0, t)));
  rt::write32(cpu, gp + launcher::occupant, fighter);
  // From here the launcher's own process takes over: state 1 counts the hold timer stored above
  // and then fires the occupant.
  set_half(cpu, gp + launcher::launch_state, 1);
  call_from<kBody, at::Ground_801C5440>(cpu, {gp, 0, kCaptureSound});
  set_fpr(r, 1, 0.0);
  set_fpr(r, 2, 1.0);
  call_from<kBody, at::grAnime_801C7FF8>(cpu, {gobj, kFirePart, kRateKinds, 1});
  call_from<kBody, at::grMaterial_801C9604>(cpu, {gobj, param_word(cpu, param::capture_material), 0});
  // The effect call takes a variable argument list, so the arguments are set by hand and the flag
  // is cleared to say that no float registers are in use. Without the clearing, a stale flag could
  // be taken for float arguments.
  set_args(cpu, {kCaptureEffect, gobj, at_fighter});
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu);
  call_from<kBody, at::ftLib_StartRumble>(cpu, {fighter, kRumbleKind, kRumbleLength});
  // Set after the last call, which may have changed register 3; 1 tells the caller that the
  // fighter was taken.
  r.gpr[3] = 1;
}

// Fire now: a holding launcher goes straight to firing.
void grOldMobrath_802105AC(Cpu& cpu) {
  const u32 state = gobj_user_data(cpu, r3(cpu)) + launcher::launch_state;
  // Only the holding state is affected. Moving to state 2 skips what is left of the hold timer,
  // and the next process call starts the firing animation; in the other states the request is
  // ignored.
  if (rt::read16(cpu, state) == 1) set_half(cpu, state, 2);
}

// Release: a holding launcher lets its fighter go while that fighter is
// still in the fighters' list.
void grOldMobrath_802105C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  // Once firing has started the fighter can no longer be released this way; only the holding state
  // goes on.
  if (s16_at(cpu, gp + launcher::launch_state) != 1) return;
  if (rt::read32(cpu, gp + launcher::occupant) == 0)
    call_from<kBody, at::__assert>(cpu, {at::lbl_803E6640, kLineNoOccupant, at::lbl_803E6678});
  const u32 occupant = rt::read32(cpu, gp + launcher::occupant);
  // After the report an empty launcher has nothing to read or release.
  if (occupant == 0 || rt::read8(cpu, occupant + tul_gobj::p_link) != kFighterList) return;
  // Only the launcher's own records change here: it is free for a new capture at once, without the
  // extra call that follows a throw.
  set_half(cpu, gp + launcher::launch_state, 0);
  rt::write32(cpu, gp + launcher::occupant, 0);
  call_from<kBody, at::grMaterial_801C95C4>(cpu, {gobj});
}

// The next heading, drawn by the parameter block's weights.
void grOldMobrath_80210650(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 p = params(cpu);
  // A draw from 0 to sum - 1 is reduced by each weight until it goes negative. With weights 1, 2,
  // 1 and a draw of 2, it goes to 1 and then to -1, so entry 1, 90 degrees, is taken. An entry
  // with weight 0 cannot be chosen.
  u32 sum = 0;
  for (u32 i = 0; i < kHeadingCount; ++i) sum += u32(i32(i16(rt::read16(cpu, p + param::heading_weights + 2 * i))));
  // The draw is skipped for a zero sum. With all weights zero nothing goes negative below, and the
  // function ends in the report.
  u32 left = sum != 0 ? call_from<kBody, at::TUL_Randi>(cpu, {sum}) : 0;
  for (u32 i = 0; i < kHeadingCount; ++i) {
    left -= u32(i32(i16(rt::read16(cpu, params(cpu) + param::heading_weights + 2 * i))));
    // The remainder is kept unsigned but tested as signed, so going below zero shows as a negative
    // number.
    if (i32(left) < 0) {
      set_fpr(cpu.regs, 1, f64(kHeadings[i]));
      return;
    }
  }
  call_from<kBody, at::__assert>(cpu, {at::lbl_803E6640, kLineNoHeading, at::lbl_804D4888});
  // The answer after the report is heading 0, so the caller still reads a defined value from float
  // register 1.
  set_fpr(cpu.regs, 1, 0.0);
}

namespace rk = rt::return_kind;

// One row per function: its address, the code that stands for it, and the register its result
// comes back in. That last entry must match what the function writes, for example f1 for the
// heading draw and r3 for the capture test.
constexpr Port kPorts[] = {
    {at::grOldMobrath_8020F468, rt::empty_port, rk::none},
    {at::grOldMobrath_8020F46C, grOldMobrath_8020F46C, rk::none},
    {at::grOldMobrath_8020F4E4, rt::empty_port, rk::none},
    {at::grOldMobrath_8020F4E8, grOldMobrath_8020F4E8, rk::none},
    {at::grOldMobrath_8020F524, rt::return_zero_port, rk::r3},
    {at::setupStageCallbacks, setupStageCallbacks, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::stageGObj0_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj0_GObjProc, rt::empty_port, rk::none},
    {at::stageGObj0_Callback3, rt::empty_port, rk::none},
    {at::stageGObj3_OnInit, stageGObj3_OnInit, rk::none},
    {at::stageGObj3_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj3_GObjProc, update_map_collision_and_wind, rk::none},
    {at::stageGObj3_Callback3, rt::empty_port, rk::none},
    {at::stageGObj1_OnInit, stageGObj1_OnInit, rk::none},
    {at::stageGObj1_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj1_GObjProc, stageGObj1_GObjProc, rk::none},
    {at::stageGObj1_Callback3, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, stageGObj2_OnInit, rk::none},
    {at::stageGObj2_Callback1, rt::return_zero_port, rk::r3},
    {at::stageGObj2_GObjProc, stageGObj2_GObjProc, rk::none},
    {at::stageGObj2_Callback3, rt::empty_port, rk::none},
    {at::grOldMobrath_80210454, grOldMobrath_80210454, rk::r3},
    {at::grOldMobrath_802105AC, grOldMobrath_802105AC, rk::none},
    {at::grOldMobrath_802105C8, grOldMobrath_802105C8, rk::none},
    {at::grOldMobrath_80210650, grOldMobrath_80210650, rk::f1},
    {at::grOldMobrath_80210780, rt::return_zero_port, rk::r3},
    {at::grOldMobrath_80210788, point_above_joint<40, 20>, rk::r3},
};
// Rows have to stay in rising address order; a row added in the wrong place stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

// Makes the table above known to the program; the functions call each other through these
// addresses.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_groldmobrath
