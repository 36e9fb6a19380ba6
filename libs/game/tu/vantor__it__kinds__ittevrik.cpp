// A creature that lands, runs along its facing, then leaps at the nearest
// fighter above it (turning round when its facing flips) and at last flies
// off towards the camera.
#include "game/block.h"
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/word_copy.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_it_kinds_ittevrik {
namespace {

namespace at {
// These are guest addresses. The ones that kPorts lists also serve as the call targets in this
// namespace, so a step such as the one from landing to running goes through call_from by address
// instead of calling the C++ function beside it.
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbVector_Rotate = 0x8000DB00;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_GetTransformPosition = 0x80030788;
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 ftLib_IsSamePlayer = 0x80086FD4;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80272980 = 0x80272980;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80279C48 = 0x80279C48;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A13C = 0x8027A13C;
constexpr u32 it_8027A160 = 0x8027A160;
constexpr u32 it_8027A344 = 0x8027A344;
constexpr u32 itTevrik_802CDBE0 = 0x802CDBE0;
constexpr u32 itTevrik_802CDC5C = 0x802CDC5C;
constexpr u32 itTevrik_802CDC60 = 0x802CDC60;
constexpr u32 itTevrik_802CDC80 = 0x802CDC80;
constexpr u32 itTevrik_802CDCB4 = 0x802CDCB4;
constexpr u32 itTevrik_UnkMotion0_Anim = 0x802CDD24;
constexpr u32 itTevrik_UnkMotion0_Phys = 0x802CDD78;
constexpr u32 itTevrik_UnkMotion0_Coll = 0x802CDDD0;
constexpr u32 itTevrik_802CDE1C = 0x802CDE1C;
constexpr u32 itTevrik_802CDF28 = 0x802CDF28;
constexpr u32 itTevrik_802CE008 = 0x802CE008;
constexpr u32 itTevrik_UnkMotion1_Anim = 0x802CE0C4;
constexpr u32 itTevrik_UnkMotion1_Phys = 0x802CE308;
constexpr u32 itTevrik_UnkMotion1_Coll = 0x802CE3A8;
constexpr u32 itTevrik_802CE400 = 0x802CE400;
constexpr u32 itTevrik_UnkMotion2_Anim = 0x802CE588;
constexpr u32 itTevrik_UnkMotion2_Phys = 0x802CE5DC;
constexpr u32 itTevrik_UnkMotion2_Coll = 0x802CE638;
constexpr u32 it_802CE640 = 0x802CE640;
constexpr u32 itTevrik_UnkMotion3_Anim = 0x802CE6A4;
constexpr u32 itTevrik_UnkMotion3_Phys = 0x802CE6C8;
constexpr u32 itTevrik_UnkMotion3_Coll = 0x802CE6E8;
// The search compares this bound with dx*dx + dy*dy, so it is a squared distance.
constexpr u32 best_distance = 0x804DD3E0;  // f32, the target choice's starting bound
constexpr u32 flight_rest = 0x804DD3E4;    // f32, the flight vector's y and z before the aim
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace it = item;

// The creature's attribute block (kind data +4).
namespace attr {
constexpr u32 scale = 0x00;        // f32, the release start scale
constexpr u32 speed = 0x04;        // f32, of the run, the leap and the departure
constexpr u32 aim_height = 0x08;   // f32, above the target's camera bone
constexpr u32 leap_kick = 0x0C;    // f32, upward speed added to the leap
// Held as a positive number and negated where it is used: a limit of 2.0 keeps the vertical flight
// speed at -2.0 or above.
constexpr u32 fall_limit = 0x10;   // f32, negated: the least vertical flight speed
constexpr u32 fall_gain = 0x14;    // f32, per airborne frame
// Run and leap lengths are integers here but are turned into singles for kCountdown, which expires
// when it drops below zero. A value of n therefore lasts n + 1 animation calls.
constexpr u32 run_frames = 0x18;   // s32
constexpr u32 leap_frames = 0x1C;  // s32
constexpr u32 turn_frames = 0x20;  // s32
}  // namespace attr

// The creature's own words.
constexpr u32 kAimed = it::xDAC;      // s32
// Zero means no turn is in progress; otherwise it is the number of the turn step to be done next,
// starting from 1.
constexpr u32 kTurnCount = it::xDB0;  // s32
constexpr u32 kCountdown = it::life_timer;
// Its use depends on the state: the run and leap add it to the velocity each physics step, the
// departure adds it straight to the position.
constexpr u32 kFlight = 0xE34;     // Vec3
// Refilled from the joint at the start of each turn step, so nothing is carried from step to step
// in this word.
constexpr u32 kTurnAngle = 0xE40;  // f32 radians

constexpr u32 kMotionJoint = 8;      // of the joint table
constexpr u32 kFightersList = 0x20;  // of the GObj list heads
constexpr u32 kNextGObj = 0x08;
constexpr u32 kFighterTeam = 0x61B;       // u8
// A fighter with bit 0x10 set is passed over in the target search.
constexpr u32 kFighterNoTarget = 0x221F;  // u8, bit 0x10
constexpr u32 kSound = 10017, kSoundVolume = 127, kSoundPan = 64;
// Written out as the exact value of the nearest single, so that the fused multiply in turn_step
// does not work with the finer double value of pi/180.
constexpr f64 kDegree = 0.01745329238474369;  // pi/180 as a single

constexpr JointHeaderTexts kJointTexts{0x804D5600, 0x804D5608, 0x803F7D38};
constexpr u32 kGetRotationYLine = 730;

// The motion joint's animated translation into the creature's root motion.
void motion_joint_step(Cpu& cpu, u32 ip) {
  // Two loads are needed: the item data holds a pointer to the joint table, and the joint is the
  // word at byte 8 of that table.
  call_from<kBody, at::it_8027A160>(cpu, {word(cpu, word(cpu, ip + it::joint_table) + kMotionJoint), ip});
}

// Reads the word as signed and rounds to single precision, so values beyond 2^24 may lose their
// last digits: 16777217 becomes 16777216.
f64 s32_single(Cpu& cpu, u32 addr) { return ppc::to_single(f64(i32(word(cpu, addr)))); }

// Release of the creature: clears the aim and turn words, hands over the start scale, enters state
// 3 through it_802CE640 and then starts the sound. A leftover kAimed would make the first
// countdown end in the departure instead of the leap, and a leftover kTurnCount would turn the
// model during the run.
void itTevrik_802CDBE0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_80279C48>(cpu, {gobj});
  set_word(cpu, ip + kAimed, 0);
  set_word(cpu, ip + kTurnCount, 0);
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::scale)});
  call_from<kBody, at::it_802CE640>(cpu, {gobj});
  call_from<kBody, at::Item_8026AE84>(cpu, {ip, kSound, kSoundVolume, kSoundPan});
}

// Enters state 0, the landing. State 3's collision callback is given itTevrik_802CDC80, whose
// stop_then form leads here.
void itTevrik_802CDCB4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 0);
  call_from<kBody, at::it_8027A13C>(cpu, {gobj});
  motion_joint_step(cpu, ip);
}

// Stays in the landing until it_80272C6C returns zero, then starts the run through
// itTevrik_802CE008.
void itTevrik_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  motion_joint_step(cpu, ip);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) call_from<kBody, at::itTevrik_802CE008>(cpu, {gobj});
  // Set last, because r3 is also where the calls above leave their results and the table declares
  // r3 as this callback's return value.
  cpu.regs.gpr[3] = 0;
}

void itTevrik_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  // Falling applies in collision mode 1, the mode that stage_step treats as airborne.
  if (word(cpu, ip + it::coll_mode) == 1) item_shared::fall_by_attributes(cpu, gobj);
}

// The airborne or the grounded stage step by the collision mode, handed the
// do-nothing callback.
void stage_step(Cpu& cpu, u32 gobj, u32 ip) {
  // Both steps need a callback address. The one given returns at once, so it makes no state
  // change; the landing and the run end through their animation callbacks instead.
  if (word(cpu, ip + it::coll_mode) == 1)
    call_from<kBody, at::it_8026E15C>(cpu, {gobj, at::itTevrik_802CDC5C});
  else
    call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::itTevrik_802CDC5C});
}

void itTevrik_UnkMotion0_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  stage_step(cpu, gobj, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = 0;
}

// The nearest fighter whose camera bone is above the position, leaving out
// the owner's player, marked fighters and in team play the owner's team;
// failing that the nearest opponent. Its frame as the guest code keeps it.
void itTevrik_802CDE1C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  constexpr u32 kSize = 80, kSavedF31 = 0x48, kSavedGprs = 0x30, kBone = 0x20;
  // The frame is built by hand, and r26 to r31 and f31 are kept equal to the locals as they
  // change, so that called code finds the live values in the registers where the guest function
  // holds them. A change to a local has to be repeated in its register.
  enter_frame(cpu, kSize);
  save_fpr(cpu, 31, kSavedF31);
  save_gprs(cpu, 26, kSavedGprs);
  const u32 pos = r.gpr[3], owner = r.gpr[4];
  r.gpr[26] = pos;
  r.gpr[27] = owner;
  f64 best = f32_at(cpu, sda2_address(cpu, at::best_distance));
  r.fpr[31] = {best, best};
  // Without an owner there is no fighter data to read; the zero kept here switches off the team
  // test below.
  const u32 owner_fp = owner != 0 ? gobj_user_data(cpu, owner) : 0;
  r.gpr[30] = owner_fp;
  const u32 heads = word(cpu, sda_address(cpu, at::TUL_GObjPLinkHead));
  u32 chosen = 0;
  r.gpr[28] = chosen;
  for (u32 cand = word(cpu, heads + kFightersList); cand != 0; cand = word(cpu, cand + kNextGObj)) {
    r.gpr[29] = cand;
    if (call_from<kBody, at::ftLib_IsSamePlayer>(cpu, {owner, cand}) != 0) continue;
    const u32 fp = gobj_user_data(cpu, cand);
    r.gpr[31] = fp;
    if (rt::read8(cpu, fp + kFighterNoTarget) & 0x10) continue;
    // The order of the tests matters: owner_fp has to be known to be nonzero before the owner's
    // team byte is read through it.
    if (call_from<kBody, at::gm_8016B168>(cpu) != 0 && owner_fp != 0 &&
        rt::read8(cpu, fp + kFighterTeam) == rt::read8(cpu, owner_fp + kFighterTeam))
      continue;
    // The bone position goes into this function's own frame, at r1 + 0x20, just below the
    // registers saved from 0x30 upwards.
    const u32 bone = r.gpr[1] + kBone;
    call_from<kBody, at::ftLib_GetCameraBonePos>(cpu, {cand, bone});
    const f64 pos_y = f32_at(cpu, pos + 4), bone_y = f32_at(cpu, bone + 4);
    const f64 dy = ppc::fsubs(pos_y, bone_y);
    const f64 dx = ppc::fsubs(f32_at(cpu, pos), f32_at(cpu, bone));
    // Squared distance in x and y, with z left out: 3 across and 4 up gives 9 + 16 = 25. The dy
    // square is rounded to single first, then the sum is fused; splitting it differently can
    // change the last bit.
    const f64 d2 = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
    // Both tests are strict. Of two fighters at 25 the one earlier in the list stays chosen, and a
    // fighter level with the position or below it is refused without lowering the bound for the
    // rest.
    if (fcmp_less(r, d2, best) && fcmp_greater(r, bone_y, pos_y)) {
      best = d2;
      r.fpr[31] = {best, best};
      chosen = cand;
      r.gpr[28] = chosen;
    }
  }
  // May still yield zero, a case that the caller itTevrik_802CDF28 handles.
  if (chosen == 0) chosen = call_from<kBody, at::ftLib_FindNearestOpponent>(cpu, {pos, owner});
  r.gpr[3] = chosen;
  restore_gprs(cpu, 26, kSavedGprs);
  // The saved return address lies just above the frame, at r1 + 84, and passes through r0. These
  // loads count from r1, so they must come before r1 is moved back up by 80.
  restore_gpr(cpu, 0, kSize + 4);
  restore_fpr(cpu, 31, kSavedF31);
  r.lr = r.gpr[0];
  r.gpr[1] += kSize;
  leave_block_port(cpu, entry_lr);
}

// The flight vector turned from (speed, rest, rest) towards a point above
// the target, plus the kick, as the velocity. Its frame as the guest keeps it.
void itTevrik_802CDF28(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // Two vectors side by side in the frame: the direction fills 0x10 to 0x1B and the target point
  // 0x1C to 0x27, below the registers saved from 0x2C.
  constexpr u32 kSize = 56, kTarget = 0x1C, kDirection = 0x10;
  enter_frame(cpu, kSize);
  save_gpr(cpu, 31, 0x34);
  save_gpr(cpu, 30, 0x30);
  save_gpr(cpu, 29, 0x2C);
  const u32 gobj = r.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  r.gpr[29] = gobj;
  r.gpr[31] = ip;
  r.gpr[30] = attrs;
  u32 target = call_from<kBody, at::itTevrik_802CDE1C>(cpu, {ip + it::pos, word(cpu, ip + it::owner)});
  // With no opponent found either, the creature aims at its owner.
  if (target == 0) target = word(cpu, ip + it::owner);
  const u32 point = r.gpr[1] + kTarget, direction = r.gpr[1] + kDirection;
  call_from<kBody, at::ftLib_GetCameraBonePos>(cpu, {target, point});
  store_f32(cpu, point + 4, ppc::fadds(f32_at(cpu, point + 4), f32_at(cpu, attrs + attr::aim_height)));
  call_from<kBody, at::lbVector_Diff>(cpu, {point, ip + it::pos, direction});
  // The vector starts with the full speed along x and is then rotated, so the strength of the leap
  // does not depend on how far away the target is.
  set_word(cpu, ip + kFlight, word(cpu, attrs + attr::speed));
  const u32 rest = word(cpu, sda2_address(cpu, at::flight_rest));
  set_word(cpu, ip + kFlight + 4, rest);
  set_word(cpu, ip + kFlight + 8, rest);
  // The angle from atan2f(dy, dx) is left in f1, and the rotation picks it up there, since its own
  // call passes just the vector and the 4. Any float work put between the two calls could destroy
  // it.
  call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, direction + 4), f32_at(cpu, direction)});
  call_from<kBody, at::lbVector_Rotate>(cpu, {ip + kFlight, 4});
  // The kick comes after the rotation so that it points straight up whatever the aim: a turned
  // vector of (3, 4) with a kick of 1 becomes (3, 5).
  store_f32(cpu, ip + kFlight + 4, ppc::fadds(f32_at(cpu, ip + kFlight + 4), f32_at(cpu, attrs + attr::leap_kick)));
  // The velocity takes the same three words, while kFlight keeps its copy for
  // itTevrik_UnkMotion1_Phys to go on adding.
  copy_words(cpu, ip + it::vel, ip + kFlight, 12);
  call_from<kBody, at::it_80272980>(cpu, {gobj});
  restore_gpr(cpu, 0, kSize + 4);
  restore_gpr(cpu, 31, 0x34);
  restore_gpr(cpu, 30, 0x30);
  restore_gpr(cpu, 29, 0x2C);
  r.lr = r.gpr[0];
  r.gpr[1] += kSize;
  leave_block_port(cpu, entry_lr);
}

// Enters state 1 as a run. kAimed is still zero from the release, so the end of this countdown
// leads to the leap.
void itTevrik_802CE008(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 1);
  motion_joint_step(cpu, ip);
  store_f32(cpu, ip + kCountdown, s32_single(cpu, attrs + attr::run_frames));
  // The facing's sign gives the direction: speed 2 with facing -1 runs at -2 along x.
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, attrs + attr::speed), f32_at(cpu, ip + it::facing)));
  // The same value goes into the flight vector, with y and z cleared, because the physics step
  // adds that vector to the velocity each time.
  store_f32(cpu, ip + kFlight, ppc::fmuls(f32_at(cpu, attrs + attr::speed), f32_at(cpu, ip + it::facing)));
  store_f32(cpu, ip + kFlight + 4, 0.0);
  store_f32(cpu, ip + kFlight + 8, 0.0);
}

// One frame of the turn-around: the model's y rotation plus 180 / n degrees.
void turn_step(Cpu& cpu, u32 gobj, u32 ip, u32 attrs) {
  const u32 root = gobj_object(cpu, gobj);
  // The joint itself holds the turn so far: the angle is read from it, increased and written back,
  // so other code that sets its y rotation in between shifts the final angle.
  store_f32(cpu, ip + kTurnAngle,
            get_joint_single<kBody, 0>(cpu, kJointTexts, root, tul_jobj::rotate + 4, kGetRotationYLine));
  const u32 n = word(cpu, attrs + attr::turn_frames);
  // Integer division drops the remainder: 30 frames give 6 degrees a step and a full 180, but 7
  // frames give 25 a step and 175 in total.
  const f64 q = ppc::to_single(f64(i32(ppc::divw(180, n))));
  store_f32(cpu, ip + kTurnAngle, ppc::fmadds(kDegree, q, f32_at(cpu, ip + kTurnAngle)));
  set_joint_euler<kBody, 0, 1>(cpu, kJointTexts, root, 1, f32_at(cpu, ip + kTurnAngle),
                               joint_header_line::set_rotation_y);
  set_word(cpu, ip + kTurnCount, word(cpu, ip + kTurnCount) + 1);
  // The count starts at 1, so with turn_frames at 30 the thirtieth step raises it to 31 and the
  // reset to zero ends the turn.
  if (word(cpu, ip + kTurnCount) > word(cpu, attrs + attr::turn_frames)) set_word(cpu, ip + kTurnCount, 0);
}

// Drives both the run and the leap, which share state 1 and one countdown; kAimed tells them
// apart.
void itTevrik_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // When the animation runs out the state is entered again directly. Going through
  // itTevrik_802CE008 would restart the countdown and overwrite the flight vector in mid-leap.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0)
    creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 1);
  motion_joint_step(cpu, ip);
  if (word(cpu, ip + kTurnCount) != 0) turn_step(cpu, gobj, ip, attrs);
  store_f32(cpu, ip + kCountdown, ppc::fsubs(f32_at(cpu, ip + kCountdown), 1.0));
  // Zero still counts as running: a countdown of 30 reaches 0 on the thirtieth call and expires on
  // the next, at -1.
  if (!fcmp_less(cpu.regs, f32_at(cpu, ip + kCountdown), 0.0)) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The first expiry finds kAimed clear and starts the leap below; the second finds it set and
  // starts the departure.
  if (word(cpu, ip + kAimed) != 0) {
    call_from<kBody, at::itTevrik_802CE400>(cpu, {gobj});
    cpu.regs.gpr[3] = 0;
    return;
  }
  // Kept from before the aim, since the facing may change during that call; a difference
  // afterwards is what starts the turn. The first turn step then comes on the next animation call,
  // as turn_step has had its chance in this one.
  const f64 facing = f32_at(cpu, ip + it::facing);
  call_from<kBody, at::itTevrik_802CDF28>(cpu, {gobj});
  if (!fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), facing)) set_word(cpu, ip + kTurnCount, 1);
  set_word(cpu, ip + kAimed, 1);
  store_f32(cpu, ip + kCountdown, s32_single(cpu, attrs + attr::leap_frames));
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  cpu.regs.gpr[3] = 0;
}

// The target is a full guest address, not an offset, so the same loop serves the item's velocity
// and its position.
void add_flight(Cpu& cpu, u32 to, u32 ip) {
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, to + i, ppc::fadds(f32_at(cpu, to + i), f32_at(cpu, ip + kFlight + i)));
}

void itTevrik_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  if (word(cpu, ip + it::coll_mode) == 1) {
    store_f32(cpu, ip + kFlight + 4, ppc::fsubs(f32_at(cpu, ip + kFlight + 4), f32_at(cpu, attrs + attr::fall_gain)));
    // With a limit of 2.0 and a gain of 0.2, a vertical speed of -1.9 would go to -2.1 and is held
    // at -2.0.
    if (fcmp_less(cpu.regs, f32_at(cpu, ip + kFlight + 4), ppc::fneg(f32_at(cpu, attrs + attr::fall_limit))))
      store_f32(cpu, ip + kFlight + 4, ppc::fneg(f32_at(cpu, attrs + attr::fall_limit)));
  }
  // Added in either collision mode; on the ground the vector just keeps its last value.
  add_flight(cpu, ip + it::vel, ip);
}

void itTevrik_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Once the creature has aimed, the stage steps are left out, so the leap is not checked against
  // the stage here.
  if (word(cpu, ip + kAimed) == 0) stage_step(cpu, gobj, ip);
  cpu.regs.gpr[3] = 0;
}

// Towards the camera's eye at the flight speed, the model's turn undone.
void itTevrik_802CE400(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), root = gobj_object(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 2);
  motion_joint_step(cpu, ip);
  // Stack room for two vectors inside the 56-byte frame; the direction must be copied out before
  // the function returns.
  const u32 eye = cpu.regs.gpr[1] + 0x1C, direction = cpu.regs.gpr[1] + 0x10;
  call_from<kBody, at::Camera_GetTransformPosition>(cpu, {eye});
  call_from<kBody, at::lbVector_Diff>(cpu, {eye, ip + it::pos, direction});
  call_from<kBody, at::lbVector_Normalize>(cpu, {direction});
  // Scaling the unit vector gives a fixed pace at any distance: an offset of (0, 3, 4) at speed 2
  // becomes (0, 1.2, 1.6).
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, direction + i, ppc::fmuls(f32_at(cpu, direction + i), f32_at(cpu, attrs + attr::speed)));
  copy_words(cpu, ip + kFlight, direction, 12);
  // The departure moves the position directly, so the velocity left from the leap is cleared to
  // keep it from adding to that movement.
  for (const u32 field : {it::vel, it::vel + 4, it::vel + 8, it::facing}) store_f32(cpu, ip + field, 0.0);
  // Sets the angle outright, which also drops a half-finished turn. A leftover kTurnCount does
  // nothing in state 2, as its animation callback does not call turn_step.
  set_joint_euler<kBody, 0, 0>(cpu, kJointTexts, root, 1, 0.0, joint_header_line::set_rotation_y);
}

// State 2 enters no further state: when it_80272C6C returns zero, this callback answers 1, where
// the landing and leap callbacks answer 0.
void itTevrik_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  motion_joint_step(cpu, gobj_user_data(cpu, gobj));
  cpu.regs.gpr[3] = call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0 ? 1 : 0;
}

// Moves the position by the fixed flight vector, with no fall applied; the state's collision
// callback just returns zero, so the stage does not stop it.
void itTevrik_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  add_flight(cpu, ip + it::pos, ip);
}

namespace rk = rt::return_kind;

// Pairs each guest address with its C++ body and says whether a result is left in r3. The states
// run 3 (release), 0 (landing), 1 (run and leap), 2 (departure), not in numerical order.
constexpr Port kPorts[] = {
    {at::itTevrik_802CDBE0, itTevrik_802CDBE0, rk::none},
    {at::itTevrik_802CDC5C, creature::returns_at_once, rk::none},
    {at::itTevrik_802CDC60, creature::forget_departing, rk::none},
    {at::itTevrik_802CDC80, creature::stop_then<at::itTevrik_802CDCB4, 32>, rk::none},
    {at::itTevrik_802CDCB4, itTevrik_802CDCB4, rk::none},
    {at::itTevrik_UnkMotion0_Anim, itTevrik_UnkMotion0_Anim, rk::r3},
    {at::itTevrik_UnkMotion0_Phys, itTevrik_UnkMotion0_Phys, rk::none},
    {at::itTevrik_UnkMotion0_Coll, itTevrik_UnkMotion0_Coll, rk::r3},
    {at::itTevrik_802CDE1C, itTevrik_802CDE1C, rk::r3},
    {at::itTevrik_802CDF28, itTevrik_802CDF28, rk::none},
    {at::itTevrik_802CE008, itTevrik_802CE008, rk::none},
    {at::itTevrik_UnkMotion1_Anim, itTevrik_UnkMotion1_Anim, rk::r3},
    {at::itTevrik_UnkMotion1_Phys, itTevrik_UnkMotion1_Phys, rk::none},
    {at::itTevrik_UnkMotion1_Coll, itTevrik_UnkMotion1_Coll, rk::r3},
    {at::itTevrik_802CE400, itTevrik_802CE400, rk::none},
    {at::itTevrik_UnkMotion2_Anim, itTevrik_UnkMotion2_Anim, rk::r3},
    {at::itTevrik_UnkMotion2_Phys, itTevrik_UnkMotion2_Phys, rk::none},
    {at::itTevrik_UnkMotion2_Coll, creature::returns_zero, rk::r3},
    {at::it_802CE640, creature::airborne_enter_state_pausing_effects<3>, rk::none},
    {at::itTevrik_UnkMotion3_Anim, creature::grow_in, rk::r3},
    {at::itTevrik_UnkMotion3_Phys, creature::falling_step, rk::none},
    {at::itTevrik_UnkMotion3_Coll, creature::release_landing_step<at::itTevrik_802CDC80>, rk::r3},
};
// Rows must stay sorted by address; one added out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ittevrik
