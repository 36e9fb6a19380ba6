// A piece thrown during a draw: on its first run it takes a motion record,
// starts near the main model's start joint and aims at the target joint; then
// it falls along its arc, playing its animation, until its flight time is up.
#include "game/records/trophy_pedestal.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/tu/vantor__ty__tyfigupon/addresses.h"
#include "game/tu/vantor__ty__tyfigupon/joint_texts.h"
#include "game/tu/vantor__ty__tyfigupon/ports.h"

namespace korv::game::tu::u_vantor_ty_tyfigupon {

namespace tp = trophy_pedestal;

namespace {

// Each call handles one piece and picks its phase from the GObj's user data alone: null runs
// launch, anything else is taken as the motion record and runs fly. launch fills that record with
// velocities, gravity and a frame count and ties it to the GObj, so the next call goes to fly. fly
// advances the record and the joint by one step per call and frees the GObj on the call that finds
// the count at zero. Both read the scene's joint table, which must be filled before a piece runs.
constexpr u32 self = at::_tyFigupon_80314C5C;
constexpr u32 kPieceFrame = 232;
constexpr u32 kStartFrames = 15;  // the animation starts at a random frame below this
constexpr i32 kAnimationRound = 30;
constexpr u32 kLaunchSound = 147, kLaunchSoundArg = 26, kLandSound = 146;
constexpr u32 kVolume = 127, kPan = 64;
constexpr u32 kStartJoint = 1, kTargetJoint = 2;
constexpr u32 tx = tul_jobj::translate, ty = tul_jobj::translate + 4, tz = tul_jobj::translate + 8;

// Single-precision constants of the flight, by their bit patterns.
f64 single(u32 bits) { return ppc::single_to_double(bits); }
constexpr u32 kSpreadBits = 0x40400000;       // 3.0
constexpr u32 kStepsBits = 0x41F00000;        // 30.0
constexpr u32 kSpeedXBits = 0xBF3D70A4;       // -0.74
constexpr u32 kSpeedZBits = 0xBF3851EC;       // -0.72
constexpr u32 kRiseBits = 0x3ECCCCCD;         // 0.4
constexpr u32 kGravityBits = 0xBCDA740E;      // -0.0266666673
constexpr u32 kFlightBaseBits = 0x420C0000;   // 35.0

u32 joint_of(Cpu& cpu, u32 data, u32 k) { return rt::read32(cpu, data + tp::data::joints + 4 * k); }

// The magnitude as the guest takes it: negated only when below zero, so a
// negative zero and a NaN keep their sign.
f64 magnitude(Cpu& cpu, f64 d) { return fcmp_less(cpu.regs, d, 0.0) ? -d : d; }

f64 single_of(i32 n) { return ppc::frsp(f64(n)); }

template <u32 K>
f64 random_float(Cpu& cpu) {
  call_from<self, at::TUL_Randf, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

void launch(Cpu& cpu, u32 gobj, u32 j, u32 s) {
  const u32 x = call_from<self, at::TUL_MemAlloc>(cpu, {tp::motion::size});
  if (x != 0) call_from<self, at::GObj_InitUserData>(cpu, {gobj, 0, at::Toy_RemoveUserData, x});
  const i32 start = i32(call_from<self, at::TUL_Randi>(cpu, {kStartFrames}));
  set_fpr(cpu.regs, 1, single_of(start));
  call_from<self, at::TUL_JObjReqAnimAll, 0>(cpu, {j});
  set_fpr(cpu.regs, 1, 1.0);
  // The rate goes to the animation object of the joint's child, not of the joint itself, so the
  // piece's tree needs an animated child.
  call_from<self, at::TUL_AObjSetRate>(cpu, {rt::read32(cpu, rt::read32(cpu, j + tul_jobj::child) + tul_jobj::aobj)});

  const f64 ax = get_joint_single<self, 0>(cpu, kJointTexts, joint_of(cpu, s, kStartJoint), tx, joint_line::get_translate_x);
  const f64 ay = get_joint_single<self, 1>(cpu, kJointTexts, joint_of(cpu, s, kStartJoint), ty, joint_line::get_translate_y);
  const f64 az = get_joint_single<self, 2>(cpu, kJointTexts, joint_of(cpu, s, kStartJoint), tz, joint_line::get_translate_z);
  const f64 bx = get_joint_single<self, 3>(cpu, kJointTexts, joint_of(cpu, s, kTargetJoint), tx, joint_line::get_translate_x);
  const f64 by = get_joint_single<self, 4>(cpu, kJointTexts, joint_of(cpu, s, kTargetJoint), ty, joint_line::get_translate_y);
  const f64 bz = get_joint_single<self, 5>(cpu, kJointTexts, joint_of(cpu, s, kTargetJoint), tz, joint_line::get_translate_z);

  const f64 u = random_float<0>(cpu);
  // Only x and y are scattered; z starts exactly at the start joint. A random value of 0.5 puts px
  // at ax + 1.5.
  const f64 px = ppc::fmadds(single(kSpreadBits), u, ax);
  const f64 w = random_float<1>(cpu);
  const f64 py = ppc::fmadds(single(kSpreadBits), w, ay);

  const f64 steps = single(kStepsBits);
  // A magnitude times a negative factor keeps both speeds from rising above zero, so the piece
  // moves only towards lower x and z, as the tests in fly expect. A distance of 15 in x gives
  // -0.74 * 15 / 30 = -0.37 per frame.
  store_f32(cpu, x + tp::motion::vel_x,
            ppc::fmuls(single(kSpeedXBits), ppc::fdivs(magnitude(cpu, ppc::fsubs(bx, px)), steps)));
  store_f32(cpu, x + tp::motion::vel_z,
            ppc::fmuls(single(kSpeedZBits), ppc::fdivs(magnitude(cpu, ppc::fsubs(bz, az)), steps)));
  store_f32(cpu, x + tp::motion::vel_y, single(kRiseBits));
  store_f32(cpu, x + tp::motion::accel_y, single(kGravityBits));
  // The drop is cut to whole units before the base is added: 7.9 becomes 7 and gives 42 frames.
  // Each of them moves the piece, and the call after them ends the flight.
  const i32 drop = ppc::truncate_to_i32(magnitude(cpu, ppc::fsubs(by, py)));
  rt::write32(cpu, x + tp::motion::frames_left,
              u32(ppc::truncate_to_i32(ppc::fadds(single(kFlightBaseBits), single_of(drop)))));
  rt::write16(cpu, s + tp::data::timer_b, u16(rt::read32(cpu, x + tp::motion::frames_left)));

  set_joint_single<self, 0, 6>(cpu, kJointTexts, j, tx, px, joint_line::set_translate_x);
  set_joint_single<self, 1, 7>(cpu, kJointTexts, j, ty, py, joint_line::set_translate_y);
  set_joint_single<self, 2, 8>(cpu, kJointTexts, j, tz, az, joint_line::set_translate_z);
  // The tree is unhidden only after its new position is written, so it cannot show at the place it
  // had before.
  call_from<self, at::TUL_JObjClearFlagsAll>(cpu, {j, tul_jobj::JObjFlagHidden});
  call_from<self, at::lbAudioAx_80023870>(cpu, {kLaunchSound, kVolume, kPan, kLaunchSoundArg});
}

void fly(Cpu& cpu, u32 gobj, u32 j, u32 s, u32 x) {
  const u32 frames = x + tp::motion::frames_left;
  // Tested before the count drops: a flight of 42 frames restarts the animation at 30 and again at
  // 0, on the call that frees the piece.
  if (i32(rt::read32(cpu, frames)) % kAnimationRound == 0) {
    set_fpr(cpu.regs, 1, 0.0);
    call_from<self, at::TUL_JObjReqAnimAll, 1>(cpu, {j});
  }
  call_from<self, at::TUL_JObjAnimAll>(cpu, {j});
  // The end is judged by the count before the decrement. At zero the decrement wraps to
  // 0xFFFFFFFF, so the record is set back to zero while its GObj still exists, and the return
  // keeps j and x from being used after the free.
  const u32 t = rt::read32(cpu, frames);
  rt::write32(cpu, frames, rt::read32(cpu, frames) - 1);
  if (t == 0) {
    call_from<self, at::lbAudioAx_800237A8>(cpu, {kLandSound, kVolume, kPan});
    rt::write32(cpu, frames, 0);
    call_from<self, at::TUL_GObjFree>(cpu, {gobj});
    return;
  }
  // Gravity is added before the move, so the first step up is about 0.3733, not 0.4. The speed is
  // near zero at the fifteenth step, and the piece is back near its start height after 29.
  store_f32(cpu, x + tp::motion::vel_y,
            ppc::fadds(f32_at(cpu, x + tp::motion::vel_y), f32_at(cpu, x + tp::motion::accel_y)));
  const f64 target_x =
      get_joint_single<self, 9>(cpu, kJointTexts, joint_of(cpu, s, kTargetJoint), tx, joint_line::get_translate_x);
  // The target is read anew on each call. x moves only while the target lies strictly below it, so
  // the piece stops on reaching the target or passing it by less than one step; z is handled
  // alike.
  if (fcmp_less(cpu.regs, target_x, get_joint_single<self, 10>(cpu, kJointTexts, j, tx, joint_line::get_translate_x)))
    jobj_add_single_marked<self, 3, 11>(cpu, kJointTexts, j, tx, f32_at(cpu, x + tp::motion::vel_x),
                                        joint_line::add_translate_x);
  const f64 target_z =
      get_joint_single<self, 12>(cpu, kJointTexts, joint_of(cpu, s, kTargetJoint), tz, joint_line::get_translate_z);
  if (fcmp_less(cpu.regs, target_z, get_joint_single<self, 13>(cpu, kJointTexts, j, tz, joint_line::get_translate_z)))
    jobj_add_single_marked<self, 4, 14>(cpu, kJointTexts, j, tz, f32_at(cpu, x + tp::motion::vel_z),
                                        joint_line::add_translate_z);
  jobj_add_single_marked<self, 5, 15>(cpu, kJointTexts, j, ty, f32_at(cpu, x + tp::motion::vel_y),
                                      joint_line::add_translate_y);
}

}  // namespace

void _tyFigupon_80314C5C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const SavedFrame frame = enter_saved_frame(cpu, kPieceFrame, 32, 0);
  const u32 x = gobj_user_data(cpu, gobj);
  const u32 j = gobj_object(cpu, gobj);
  const u32 s = rt::read32(cpu, tp::_tyFigupon_804D6EF4);
  if (x == 0)
    launch(cpu, gobj, j, s);
  else
    fly(cpu, gobj, j, s, x);
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_vantor_ty_tyfigupon
