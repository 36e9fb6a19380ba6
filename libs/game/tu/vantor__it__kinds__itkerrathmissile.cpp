// The missile a fighter fires sideways, homing or straight for its whole
// life: the homing one turns towards the nearest target in front of it for a
// while and then coasts, the straight one speeds up after a delay; either
// explodes when its life runs out, at any stage contact or hit, or once its
// fighter has fired two more.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itkerrathmissile {
namespace {

namespace at {
// Guest addresses. The routines ported below are reached through these too, so one of them calls
// another by address with arguments in the guest registers, not as a plain C++ call.
constexpr u32 lbVector_NormalizeXY = 0x8000D3B0;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_AngleXY = 0x8000D790;
constexpr u32 lbVector_Rotate = 0x8000DB00;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 efLib_DestroyAll = 0x8005B880;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftKh_SpecialS_8012A068 = 0x8012A068;
constexpr u32 db_80225DD8 = 0x80225DD8;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B634 = 0x8026B634;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_8026BB44 = 0x8026BB44;
constexpr u32 it_8026BB88 = 0x8026BB88;
constexpr u32 it_8026BD24 = 0x8026BD24;
constexpr u32 it_8026C258 = 0x8026C258;
constexpr u32 it_8026E71C = 0x8026E71C;
constexpr u32 it_80272A60 = 0x80272A60;
constexpr u32 it_80272B40 = 0x80272B40;
constexpr u32 it_80273030 = 0x80273030;
constexpr u32 itColl_BounceOffShield = 0x80273078;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_8027518C = 0x8027518C;
constexpr u32 it_802B62D0 = 0x802B62D0;
constexpr u32 it_802B63F8 = 0x802B63F8;
constexpr u32 it_802B64FC = 0x802B64FC;
constexpr u32 it_802B66A8 = 0x802B66A8;
constexpr u32 itKerrathmissile_UnkMotion0_Anim = 0x802B6774;
constexpr u32 itKerrathmissile_UnkMotion0_Phys = 0x802B67E4;
constexpr u32 itKerrathmissile_UnkMotion0_Coll = 0x802B6A34;
constexpr u32 it_802B6A60 = 0x802B6A60;
constexpr u32 itKerrathmissile_UnkMotion1_Anim = 0x802B6B1C;
constexpr u32 itKerrathmissile_UnkMotion1_Phys = 0x802B6B8C;
constexpr u32 itKerrathmissile_UnkMotion1_Coll = 0x802B6BFC;
constexpr u32 it_2725_Logic52_DmgDealt = 0x802B6C28;
constexpr u32 it_2725_Logic52_Clanked = 0x802B6C7C;
constexpr u32 it_2725_Logic52_HitShield = 0x802B6CD0;
constexpr u32 it_2725_Logic52_ShieldBounced = 0x802B6D24;
constexpr u32 it_2725_Logic52_Reflected = 0x802B6E4C;
constexpr u32 it_802B701C = 0x802B701C;
constexpr u32 itKerrathmissile_UnkMotion3_Anim = 0x802B7080;
constexpr u32 it_802B70A0 = 0x802B70A0;
constexpr u32 it_2725_Logic52_EvtUnk = 0x802B7104;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
}  // namespace at

namespace it = item;
namespace ik = item_kind;

namespace var {
constexpr u32 variant = 0xDD4;  // u32, 0 homing, else straight
constexpr u32 serial = 0xDD8;   // u32, the fighter's missile count at the firing
constexpr u32 angle = 0xDDC;    // f32 radians, the homing heading off the facing
constexpr u32 owner = 0xDE0;    // u32 GObj of the firing fighter, 0 once gone
}  // namespace var

// The script words: steering (homing), accelerating (straight), reflected.
constexpr u32 kSteering = it::xDAC, kAccelerating = it::xDB0, kReflected = 0xDB8;

// The missile's attribute block (kind data +4), f32.
namespace attr {
// The frame counts are measured on a life timer that runs down, so a moment some frames after the
// start is written as the life minus those frames.
constexpr u32 homing_life = 0x04;
constexpr u32 homing_steer_frames = 0x08;
constexpr u32 homing_speed = 0x0C;
constexpr u32 homing_drag = 0x10;
constexpr u32 homing_min_speed = 0x14;
constexpr u32 homing_turn_step = 0x18;
constexpr u32 homing_max_angle = 0x1C;
constexpr u32 homing_aim_tolerance = 0x20;
constexpr u32 straight_life = 0x24;
constexpr u32 straight_delay = 0x28;
constexpr u32 straight_speed = 0x2C;
constexpr u32 straight_accel = 0x30;
constexpr u32 straight_max_speed = 0x34;
}  // namespace attr

constexpr u32 kMissileKind = 95;
// State numbers handed to Item_80268E5C; the two blast values are also compared with the item's
// state in explode_on_hit to tell whether the blast has already begun.
constexpr u32 kHomingFlight = 0, kStraightFlight = 1, kHomingBlast = 2, kStraightBlast = 3;
constexpr u32 kHomingEffect = 1157, kStraightEffect = 1156;
// Frame sizes are in bytes, and offsets such as kDesc count from r1 once the frame is entered, so
// a buffer must end inside its frame. The steer's last vector ends at 0x34 + 12 = 64 of 72 bytes.
constexpr u32 kCreateFrame = 128, kDesc = 0x1C;
constexpr u32 kTickFrame = 32, kSteerFrame = 72, kHomingStartFrame = 48, kStraightStartFrame = 40;
constexpr u32 kAnimFrame = 24, kHomingPhysFrame = 96, kHomingVec = 0x40;
constexpr u32 kBounceFrame = 40, kReflectFrame = 80, kBlastFrame = 40, kEvtUnkFrame = 32;
// The steer's four vectors, from r1.
constexpr u32 kDiff = 0x10, kToTarget = 0x1C, kHeading = 0x28, kTarget = 0x34;
// The homing velocity's y and z (a single of the game's constants).
constexpr u32 kHomingVecYZ = 0x804DD068;
// The single 0.001 (0x3A83126F) the steer compares the turn with.
constexpr f64 kTurnThreshold = 0.0010000000474974513;
// Two forms of pi are kept because the roundings differ: the shield bounce halves the single,
// while the reflection halves the double and then rounds to a single.
constexpr f64 kSinglePi = 3.1415927410125732;
constexpr f64 kDegree = 0.01745329238474369;  // the single 0x3C8EFA35
constexpr f64 kPi = 3.141592653589793;

constexpr JointHeaderTexts kJointTexts{0x804D54E8, 0x804D54F0, 0x803F7380};

u32 grandchild(Cpu& cpu, u32 gobj) { return jobj_child_or_null(cpu, jobj_child_or_null(cpu, gobj_object(cpu, gobj))); }

// The flight effect of the missile's variant, on the model's grandchild
// joint; r3 as the spawn leaves it.
void spawn_flight_effect(Cpu& cpu, u32 gobj, u32 effect) {
  // The joint is found before the flag is cleared, so that nothing runs between the clearing and
  // the call. The flag follows the PowerPC convention for variadic calls and says that no float
  // arguments are passed.
  const u32 joint = grandchild(cpu, gobj);
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {effect, gobj, joint});
}

// The model's tilt (the root's first child, rotation x).
void tilt_model(Cpu& cpu, u32 gobj, f64 tilt) {
  jobj_set_rotation_x<kBody, 0, 0>(cpu, kJointTexts, jobj_child_or_null(cpu, gobj_object(cpu, gobj)), tilt);
}

// Takes the fighter in r3, the start position in r4, the variant in r5 and the facing in f1; gives
// back the new object in r3, or 0 when none was created.
void it_802B62D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kCreateFrame);
  const u32 fighter = cpu.regs.gpr[3], start = cpu.regs.gpr[4], variant = cpu.regs.gpr[5];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 desc = cpu.regs.gpr[1] + kDesc;
  // The spawn description lives in this routine's stack frame and is filled in two halves, the
  // second of which also creates the item. The frame must stay entered until then.
  projectile_spawn::fill_head(cpu, desc, kMissileKind, start, projectile_spawn::StartZ::zeroed, fighter);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, facing, fighter);
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  // The variant has to be stored before the branch below, which reads it back to choose the start
  // routine, and before any tick or hit callback, which choose by it as well.
  set_word(cpu, ip + var::variant, variant);
  set_word(cpu, ip + var::owner, word(cpu, ip + it::owner));
  // Without an owner the serial stays unwritten; flight_anim tests the owner first and so does not
  // read it.
  if (word(cpu, ip + var::owner) != 0)
    set_word(cpu, ip + var::serial, call_from<kBody, at::ftKh_SpecialS_8012A068>(cpu, {word(cpu, ip + var::owner)}));
  if (word(cpu, ip + var::variant) == 0)
    call_from<kBody, at::it_802B66A8>(cpu, {gobj});
  else
    call_from<kBody, at::it_802B6A60>(cpu, {gobj});
  call_from<kBody, at::db_80225DD8>(cpu, {gobj, fighter});
  // The calls above overwrite r3, so the object is put back as the result.
  cpu.regs.gpr[3] = gobj;
}

// One frame of the life timer, shared by both variants. Both script words are updated whatever the
// variant, since each flight's physics reads just its own.
void it_802B63F8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kTickFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const auto life = [&] { return f32_at(cpu, ip + it::life_timer); };
  const auto steer_end = [&] {
    return ppc::fsubs(f32_at(cpu, attrs + attr::homing_life), f32_at(cpu, attrs + attr::homing_steer_frames));
  };
  // With a life of 120 and 40 steering frames the boundary is 80: a timer at 120 down to 81 steers
  // for 40 ticks, and at 80 the word drops to 0. The timer falls by exactly 1.0 a tick, which is
  // what lets the equality test below meet the boundary.
  set_word(cpu, ip + kSteering, fcmp_greater(cpu.regs, life(), steer_end()) ? 1 : 0);
  // The flight effect ends with the steering, on that frame exactly.
  if (fcmp_equal(cpu.regs, life(), steer_end()) && word(cpu, ip + var::variant) == 0)
    call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  // With a life of 90 and a delay of 15, a timer starting at 90 reaches the boundary of 75 after
  // 15 ticks. The word is only ever set here, never cleared, so the acceleration lasts for the
  // rest of the flight.
  const f64 delay_end = ppc::fsubs(f32_at(cpu, attrs + attr::straight_life), f32_at(cpu, attrs + attr::straight_delay));
  if (fcmp_less_or_equal(cpu.regs, life(), delay_end)) set_word(cpu, ip + kAccelerating, 1);
  // The test comes before the decrement, so a timer at 3 survives three ticks and the missile
  // explodes on the fourth, when it reads 0.
  if (fcmp_less_or_equal(cpu.regs, life(), 0.0)) {
    if (word(cpu, ip + var::variant) != 0)
      call_from<kBody, at::it_802B70A0>(cpu, {gobj});
    else
      call_from<kBody, at::it_802B701C>(cpu, {gobj});
  } else {
    store_f32(cpu, ip + it::life_timer, ppc::fsubs(life(), 1.0));
  }
}

// Changes nothing but the stored angle; the homing physics rebuilds the velocity from it
// afterwards. Each early return therefore leaves the missile on its present heading.
void it_802B64FC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kSteerFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  const u32 diff = sp + kDiff, to_target = sp + kToTarget, heading = sp + kHeading, target = sp + kTarget;
  // The zeros double as the mark for no target, tested after the lookups.
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, target + axis, 0.0);
  const f64 facing = f32_at(cpu, ip + it::facing);
  // Two lookups in turn: the first is given the target vector and the owner, and the second is
  // tried only if the first returns 0. An object found by the second is passed on with the target
  // vector to it_8026BB88.
  call_with_floats(cpu, at::it_8026B634, {ip + it::pos, target, word(cpu, ip + it::owner)}, {facing});
  if (cpu.regs.gpr[3] == 0) {
    call_with_floats(cpu, at::it_8026C258, {ip + it::pos}, {f32_at(cpu, ip + it::facing)});
    if (cpu.regs.gpr[3] == 0) return;
    call_from<kBody, at::it_8026BB88>(cpu, {cpu.regs.gpr[3], target});
  }
  // A target whose x and y are both exactly 0 counts as none.
  if (fcmp_equal(cpu.regs, f32_at(cpu, target), 0.0) && fcmp_equal(cpu.regs, f32_at(cpu, target + 4), 0.0)) return;
  // Heading and direction to the target are both flattened to z 0 and brought to unit length, so
  // that their difference depends on direction and not on speed or distance.
  set_word(cpu, heading, word(cpu, ip + it::vel));
  set_word(cpu, heading + 4, word(cpu, ip + it::vel + 4));
  store_f32(cpu, heading + 8, 0.0);
  call_from<kBody, at::lbVector_NormalizeXY, 0>(cpu, {heading});
  for (const u32 axis : {0u, 4u})
    store_f32(cpu, to_target + axis, ppc::fsubs(f32_at(cpu, target + axis), f32_at(cpu, ip + it::pos + axis)));
  store_f32(cpu, to_target + 8, 0.0);
  call_from<kBody, at::lbVector_NormalizeXY, 1>(cpu, {to_target});
  const u32 attrs = item::kind_attrs(cpu, ip);
  // Within the tolerance the angle is left alone, which keeps the missile from swinging to and fro
  // by a step around a target it already faces.
  call_from<kBody, at::lbVector_AngleXY>(cpu, {heading, to_target});
  if (fcmp_less(cpu.regs, cpu.regs.fpr[1].ps0, f32_at(cpu, attrs + attr::homing_aim_tolerance))) return;
  copy_words(cpu, diff, to_target, 12);
  call_from<kBody, at::lbVector_Sub>(cpu, {diff, heading});
  // The sign of the y difference picks the turn. Heading (1, 0) with the target along (0.6, 0.8)
  // gives 0.8, so the angle falls by one step. A difference of 0, as with a target straight behind
  // a level missile, is below the threshold and raises the angle.
  const f64 turn_y = f32_at(cpu, diff + 4);
  const f64 step = f32_at(cpu, attrs + attr::homing_turn_step);
  if (fcmp_greater(cpu.regs, turn_y, kTurnThreshold))
    store_f32(cpu, ip + var::angle, ppc::fsubs(f32_at(cpu, ip + var::angle), step));
  else if (fcmp_less(cpu.regs, turn_y, kTurnThreshold))
    store_f32(cpu, ip + var::angle, ppc::fadds(f32_at(cpu, ip + var::angle), step));
  // The angle is kept within plus or minus the maximum, so the missile cannot turn further than
  // that from its facing. With a maximum of 1.0, an angle of -1.05 becomes -1.0.
  const f64 max = f32_at(cpu, attrs + attr::homing_max_angle);
  const f64 angle = f32_at(cpu, ip + var::angle);
  if (fcmp_greater(cpu.regs, ppc::fabs(angle), max))
    store_f32(cpu, ip + var::angle, fcmp_greater(cpu.regs, angle, 0.0) ? max : ppc::fneg(max));
}

// The start of each variant: speed along the facing, the script words, the
// life, the flight state and effect.
void it_802B66A8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHomingStartFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  // The facing supplies the sign, so a positive speed attribute serves both directions.
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, attrs + attr::homing_speed), f32_at(cpu, ip + it::facing)));
  store_f32(cpu, ip + it::vel + 4, 0.0);
  // The zero written to the three words is the result of converting 0.0, which the call leaves in
  // r3; it must be read before another call replaces it.
  call_with_floats(cpu, at::__cvt_fp2unsigned, {}, {0.0});
  const u32 zero = cpu.regs.gpr[3];
  for (const u32 field : {kReflected, it::xDB4, kSteering}) set_word(cpu, ip + field, zero);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::homing_life)});
  // The angle is measured from the facing, so 0 matches the level velocity just set.
  store_f32(cpu, ip + var::angle, 0.0);
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kHomingFlight, 2});
  // Comes last because this routine is registered as returning r3, and the value is whatever the
  // spawn left there.
  spawn_flight_effect(cpu, gobj, kHomingEffect);
}

void it_802B6A60(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kStraightStartFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, attrs + attr::straight_speed), f32_at(cpu, ip + it::facing)));
  store_f32(cpu, ip + it::vel + 4, 0.0);
  // The accelerating word has to start at 0, since the tick can only raise it; a leftover 1 would
  // skip the delay.
  for (const u32 field : {kReflected, it::xDB4, kAccelerating}) set_word(cpu, ip + field, 0);
  call_with_floats(cpu, at::it_80275158, {gobj}, {f32_at(cpu, attrs + attr::straight_life)});
  call_from<kBody, at::it_8026B3A8>(cpu, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, kStraightFlight, 2});
  spawn_flight_effect(cpu, gobj, kStraightEffect);
}

// The tick, then the oldest of three missiles in flight explodes (not a
// reflected one).
void flight_anim(Cpu& cpu) {
  // Serves as the animation callback of both flight states and returns 0 in every case.
  const rt::Frame frame = rt::frame_enter(cpu, kAnimFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The tick may already have started the blast. The explosion below goes through the damage
  // callback, which checks the state first, so that the same frame does not start it twice.
  call_from<kBody, at::it_802B63F8>(cpu, {gobj});
  if (word(cpu, ip + kReflected) == 0 && word(cpu, ip + var::owner) != 0) {
    // A serial of 5 means the missile explodes once the count reads 7. The subtraction is
    // unsigned: it stays right if the count wraps, but a count that has dropped below the serial
    // gives a huge difference and also sets off the explosion.
    const u32 fired = call_from<kBody, at::ftKh_SpecialS_8012A068>(cpu, {word(cpu, ip + var::owner)});
    if (fired - word(cpu, ip + var::serial) >= 2) call_from<kBody, at::it_2725_Logic52_DmgDealt>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = 0;
}

void itKerrathmissile_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kHomingPhysFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (word(cpu, ip + kSteering) != 0) {
    // The angle must be updated before the velocity is built from it. The velocity is made afresh
    // each steering frame from the level vector, so speed stays at the attribute's value and
    // rounding does not pile up.
    call_from<kBody, at::it_802B64FC>(cpu, {gobj});
    const u32 v = cpu.regs.gpr[1] + kHomingVec;
    store_f32(cpu, v, ppc::fmuls(f32_at(cpu, attrs + attr::homing_speed), f32_at(cpu, ip + it::facing)));
    const f64 yz = sda2_f32(cpu, kHomingVecYZ);
    store_f32(cpu, v + 4, yz);
    store_f32(cpu, v + 8, yz);
    // Multiplying by the negated facing mirrors the turn, so one sign of the angle means the same
    // vertical direction whichever way the missile faces.
    call_with_floats(cpu, at::lbVector_Rotate, {v, 4},
                     {ppc::fmuls(f32_at(cpu, ip + var::angle), ppc::fneg(f32_at(cpu, ip + it::facing)))});
    // Only x and y are copied back; the item's z velocity is left as it was.
    set_word(cpu, ip + it::vel, word(cpu, v));
    set_word(cpu, ip + it::vel + 4, word(cpu, v + 4));
  } else {
    // While coasting, both components shrink by the same factor, so the direction holds. Squares
    // are compared to avoid a root: with a minimum of 1.0, velocity (1.2, 0.9) gives 2.25, above
    // 1.0, and a drag of 0.9 makes it (1.08, 0.81). At or below the minimum the speed stays put.
    const f64 vx = f32_at(cpu, ip + it::vel), vy = f32_at(cpu, ip + it::vel + 4);
    const f64 min = f32_at(cpu, attrs + attr::homing_min_speed);
    if (fcmp_greater(cpu.regs, ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy)), ppc::fmuls(min, min))) {
      store_f32(cpu, ip + it::vel, ppc::fmuls(vx, f32_at(cpu, attrs + attr::homing_drag)));
      store_f32(cpu, ip + it::vel + 4,
                ppc::fmuls(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, attrs + attr::homing_drag)));
    }
  }
  // Done in both phases; once steering ends the angle no longer changes, so the model keeps its
  // last tilt.
  tilt_model(cpu, gobj, f32_at(cpu, ip + var::angle));
}

void itKerrathmissile_UnkMotion1_Phys(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), attrs = item::kind_attrs(cpu, ip);
  // Until the delay has passed the starting velocity is kept unchanged.
  if (word(cpu, ip + kAccelerating) == 0) return;
  store_f32(
      cpu, ip + it::vel,
      ppc::fmadds(f32_at(cpu, attrs + attr::straight_accel), f32_at(cpu, ip + it::facing), f32_at(cpu, ip + it::vel)));
  // The limit applies to the magnitude after this frame's gain. Facing -1 with a velocity of -2.9,
  // a gain of 0.2 and a maximum of 3 gives -3.1, which is cut to -3.
  const f64 vx = f32_at(cpu, ip + it::vel);
  const f64 m = fcmp_less(cpu.regs, vx, 0.0) ? ppc::fneg(vx) : vx;
  const f64 max = f32_at(cpu, attrs + attr::straight_max_speed);
  // The sign of the top speed comes from the facing, not the velocity.
  if (fcmp_greater(cpu.regs, m, max))
    store_f32(cpu, ip + it::vel, fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0) ? max : ppc::fneg(max));
}

// DmgDealt, Clanked and HitShield: the variant's explosion, unless in it.
void explode_on_hit(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // A hit can also be reported during the blast; without the state test it would start the
  // explosion over.
  const u32 state = word(cpu, ip + it::state);
  if (word(cpu, ip + var::variant) == 0) {
    if (state != kHomingBlast) call_from<kBody, at::it_802B701C>(cpu, {gobj});
  } else if (state != kStraightBlast) {
    call_from<kBody, at::it_802B70A0>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic52_ShieldBounced(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kBounceFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  // Sets the result for the homing missile, which leaves here without bouncing. The calls below
  // overwrite r3, hence the second store at the end.
  cpu.regs.gpr[3] = 0;
  if (word(cpu, ip + var::variant) == 0) return;
  call_from<kBody, at::itColl_BounceOffShield>(cpu, {gobj});
  // The arguments are x then y, so the angle is measured from straight up rather than from level.
  // It must follow the bounce, to use the velocity that it leaves.
  call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, ip + it::vel), f32_at(cpu, ip + it::vel + 4)});
  const f64 a = cpu.regs.fpr[1].ps0;
  // Turns that angle into a tilt from level. Facing 1 with velocity (1, 0) gives pi/2 - pi/2 = 0;
  // facing -1 with (-1, 0) gives 3pi/2 + pi/2, a full turn and so level again. An upward diagonal
  // comes out as -pi/4 either way, give or take a full turn.
  const f64 tilt = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0) ? ppc::fsubs(a, ppc::fdivs(kSinglePi, 2.0))
                                                                           : ppc::fsubs(ppc::fmuls(270.0, kDegree), a);
  jobj_set_rotation_x<kBody, 0, 0>(cpu, kJointTexts, jobj_child_or_null(cpu, root), tilt);
  cpu.regs.gpr[3] = 0;
}

void it_2725_Logic52_Reflected(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kReflectFrame);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  // From here on flight_anim ignores the firing fighter's count, so further shots no longer set
  // this missile off.
  set_word(cpu, ip + kReflected, 1);
  call_from<kBody, at::it_80273030>(cpu, {gobj});
  // The straight missile restarts at its launch speed along the facing, dropping what it had
  // gained. The homing one needs no such step while steering, as its physics rebuilds the velocity
  // from the facing.
  if (word(cpu, ip + var::variant) != 0)
    store_f32(cpu, ip + it::vel,
              ppc::fmuls(f32_at(cpu, item::kind_attrs(cpu, ip) + attr::straight_speed), f32_at(cpu, ip + it::facing)));
  // A falling missile is sent upwards, scaled by the item's factor: -2 with a factor of 1.5
  // becomes 3. A level or rising one keeps its y velocity.
  const f64 vy = f32_at(cpu, ip + it::vel + 4);
  if (fcmp_less(cpu.regs, vy, 0.0))
    store_f32(cpu, ip + it::vel + 4, ppc::fmuls(ppc::fneg(vy), f32_at(cpu, ip + it::xC70)));
  // A quarter turn about y, signed by the facing, points the whole model the right way. It goes on
  // the root joint, while the tilt sits on the root's child, so neither overwrites the other.
  const f64 quarter = ppc::fdiv(kPi, 2.0);
  jobj_set_rotation_y<kBody, 0, 0>(cpu, kJointTexts, root,
                                   ppc::fmuls(ppc::frsp(quarter), f32_at(cpu, ip + it::facing)));
  // The old effect must go before the new one is spawned, since the removal works on the whole
  // object and would take the new one with it.
  call_from<kBody, at::efLib_DestroyAll>(cpu, {gobj});
  spawn_flight_effect(cpu, gobj, word(cpu, ip + var::variant) == 0 ? kHomingEffect : kStraightEffect);
  cpu.regs.gpr[3] = 0;
}

// The explosion of a variant: its effect and state.
template <u32 Effect, u32 State>
void explode(Cpu& cpu) {
  // Effect is the address of a routine taking the object, not an effect number like those used for
  // the flight. It stands last in the list so that the removal of the flight effect just before it
  // does not remove the blast's own.
  const rt::Frame frame = rt::frame_enter(cpu, kBlastFrame);
  const u32 gobj = cpu.regs.gpr[3];
  for (const u32 step :
       {at::it_8026BB44, at::it_8026BD24, at::it_8027518C, at::it_80273454, at::efLib_DestroyAll, Effect})
    call_at_site(cpu, step, rt::kSoleSite, {gobj});
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, 2});
}

void it_2725_Logic52_EvtUnk(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, kEvtUnkFrame);
  const u32 gobj = cpu.regs.gpr[3], gone = cpu.regs.gpr[4];
  call_from<kBody, at::it_8026B894>(cpu, {gobj, gone});
  const u32 ip = gobj_user_data(cpu, gobj);
  // Forgetting the fighter keeps flight_anim from asking a departed object for its missile count;
  // the missile then flies on without that limit. Other objects going away leave the field alone.
  if (word(cpu, ip + var::owner) == gone) set_word(cpu, ip + var::owner, 0);
}

namespace rk = rt::return_kind;

// Binds each guest address to its routine and says whether r3 carries a result. The two collision
// entries run the shared step with the variant's own explosion, and the blast state simply counts
// its lifetime down.
constexpr Port kPorts[] = {
    {at::it_802B62D0, it_802B62D0, rk::r3},
    {at::it_802B63F8, it_802B63F8, rk::none},
    {at::it_802B64FC, it_802B64FC, rk::none},
    {at::it_802B66A8, it_802B66A8, rk::r3},
    {at::itKerrathmissile_UnkMotion0_Anim, flight_anim, rk::r3},
    {at::itKerrathmissile_UnkMotion0_Phys, itKerrathmissile_UnkMotion0_Phys, rk::none},
    {at::itKerrathmissile_UnkMotion0_Coll, ik::step_then<at::it_8026E71C, at::it_802B701C>, rk::r3},
    {at::it_802B6A60, it_802B6A60, rk::none},
    {at::itKerrathmissile_UnkMotion1_Anim, flight_anim, rk::r3},
    {at::itKerrathmissile_UnkMotion1_Phys, itKerrathmissile_UnkMotion1_Phys, rk::none},
    {at::itKerrathmissile_UnkMotion1_Coll, ik::step_then<at::it_8026E71C, at::it_802B70A0>, rk::r3},
    {at::it_2725_Logic52_DmgDealt, explode_on_hit, rk::r3},
    {at::it_2725_Logic52_Clanked, explode_on_hit, rk::r3},
    {at::it_2725_Logic52_HitShield, explode_on_hit, rk::r3},
    {at::it_2725_Logic52_ShieldBounced, it_2725_Logic52_ShieldBounced, rk::r3},
    {at::it_2725_Logic52_Reflected, it_2725_Logic52_Reflected, rk::r3},
    {at::it_802B701C, explode<at::it_80272B40, kHomingBlast>, rk::none},
    {at::itKerrathmissile_UnkMotion3_Anim, ik::lifetime_countdown, rk::r3},
    {at::it_802B70A0, explode<at::it_80272A60, kStraightBlast>, rk::none},
    {at::it_2725_Logic52_EvtUnk, it_2725_Logic52_EvtUnk, rk::none},
};
// New entries have to be placed by address, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itkerrathmissile
