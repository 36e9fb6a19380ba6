// Hestor's boomerang: its spawn in the thrower's hand and its throw, the
// outward flight that slows and turns back, the homing return and the catch,
// the two after-image models that replay its recent poses, and its events.
#include <bit>

#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_result_call.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/projectile_spawn.h"
#include "game/shared/square_root.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestorboomerang {
namespace {

namespace at {
// Guest addresses, in ascending order. They serve twice: as the targets of the calls below and as
// the keys of kPorts. Routines written here also reach one another through them, so a step such as
// it_802A19E0 is called by address and not as a C++ function.
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 lbVector_CosAngle = 0x8000DCA8;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ftLib_GetPartJObj = 0x80086630;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 ftLib_GetKind = 0x800872A4;
constexpr u32 ftHt_SpecialHi_ProcessPartLThumbNb = 0x800EBEC4;
constexpr u32 ftHt_SpecialHi_GetPosWithAdjustedY = 0x800EBEEC;
constexpr u32 ftHt_SpecialHi_GetFv4 = 0x800EBF20;
constexpr u32 ftHt_SepcialS_Get2219b5 = 0x800EBFCC;
constexpr u32 ftHt_SpecialS_Is2071b0_5to13 = 0x800EBFDC;
constexpr u32 ftHt_SpecialS_Is2071b0_1to13 = 0x800EC00C;
constexpr u32 ftHt_SpecialS_RemoveBoomerang0 = 0x800EC03C;
constexpr u32 ftHt_SpecialS2_Enter = 0x800EC4B4;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 Item_8026AF0C = 0x8026AF0C;
constexpr u32 it_8026B3A8 = 0x8026B3A8;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_8026E0F4 = 0x8026E0F4;
constexpr u32 it_8026EECC = 0x8026EECC;
constexpr u32 it_80272A18 = 0x80272A18;
constexpr u32 it_80272A3C = 0x80272A3C;
constexpr u32 it_8027429C = 0x8027429C;
constexpr u32 it_80275158 = 0x80275158;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_8029FDBC = 0x8029FDBC;
constexpr u32 it_8029FDDC = 0x8029FDDC;
constexpr u32 it_8029FE64 = 0x8029FE64;
constexpr u32 it_802A013C = 0x802A013C;
constexpr u32 it_802A0534 = 0x802A0534;
constexpr u32 it_802A07B4 = 0x802A07B4;
constexpr u32 it_802A0810 = 0x802A0810;
constexpr u32 itHestorBoomerang_Logic18_Destroyed = 0x802A087C;
constexpr u32 it_802A0930 = 0x802A0930;
constexpr u32 it_802A0C34 = 0x802A0C34;
constexpr u32 it_802A0E70 = 0x802A0E70;
constexpr u32 itHestorboomerang_UnkMotion0_Anim = 0x802A0F08;
constexpr u32 it_802A0F84 = 0x802A0F84;
constexpr u32 it_802A0F88 = 0x802A0F88;
constexpr u32 itHestorboomerang_UnkMotion1_Anim = 0x802A0FB0;
constexpr u32 itHestorboomerang_UnkMotion1_Phys = 0x802A0FD0;
constexpr u32 itHestorboomerang_UnkMotion1_Coll = 0x802A10C0;
constexpr u32 it_802A10E4 = 0x802A10E4;
constexpr u32 itHestorboomerang_UnkMotion2_Anim = 0x802A12DC;
constexpr u32 itHestorboomerang_UnkMotion2_Phys = 0x802A12FC;
constexpr u32 it_802A13EC = 0x802A13EC;
constexpr u32 it_802A15EC = 0x802A15EC;
constexpr u32 itHestorboomerang_UnkMotion2_Coll = 0x802A16E4;
constexpr u32 it_802A1948 = 0x802A1948;
constexpr u32 it_802A19E0 = 0x802A19E0;
constexpr u32 itHestorboomerang_UnkMotion3_Anim = 0x802A1C30;
constexpr u32 itHestorboomerang_UnkMotion3_Phys = 0x802A1D60;
constexpr u32 it_802A1F08 = 0x802A1F08;
constexpr u32 it_802A1FA8 = 0x802A1FA8;
constexpr u32 itHestorBoomerang_Logic18_Absorbed = 0x802A2048;
constexpr u32 it_802A20E8 = 0x802A20E8;
constexpr u32 it_802A2288 = 0x802A2288;
constexpr u32 it_802A2320 = 0x802A2320;
constexpr u32 it_802A23CC = 0x802A23CC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjRemoveAll = 0x80371590;
constexpr u32 TUL_MtxGetRotation = 0x80379C24;
constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;
}  // namespace at

namespace it = item;

// The boomerang's attribute block (kind data +4).
namespace attr {
// The two life values and tilt_frames are integer words and go through int_to_float before any
// arithmetic; the speeds, angles and timers are read as singles directly.
constexpr u32 life = 0x00;               // u32 frames
constexpr u32 life_flagged = 0x04;       // u32, when the thrower's side-special flag is set
constexpr u32 tilt_frames = 0x08;        // u32
constexpr u32 speed_step = 0x0C;         // f32
constexpr u32 max_return_speed = 0x14;   // f32
constexpr u32 min_speed = 0x18;          // f32
constexpr u32 glance_angle = 0x1C;       // f32 degrees
constexpr u32 own_turn_limit = 0x20;     // f32 degrees per frame
constexpr u32 event_turn_limit = 0x24;   // f32 degrees per frame
constexpr u32 homing_frames = 0x28;      // f32
constexpr u32 catch_distance = 0x2C;     // f32
constexpr u32 anim_rate = 0x30;          // f32
constexpr u32 sound_period = 0x38;       // f32 frames
constexpr u32 first_afterimage = 0x3C;   // f32 frames
constexpr u32 second_afterimage = 0x40;  // f32 frames
constexpr u32 afterimage_desc = 0x44;    // 2 x joint description
// Three words for each model, 12 bytes apart, so the second model's set starts at 0x4C + 12 =
// 0x58.
constexpr u32 afterimage_anims = 0x4C;   // 2 x (joint, material, shape animation)
}  // namespace attr

// The boomerang's variables in the Item record.
namespace var {
// Goes 0 at the spawn, 1 from the script, then 2. it_802A0C34 acts on the 1 and stores the 2
// itself, and the 2 is also what starts the recording of poses in the outward states.
constexpr u32 turn_phase = it::xDAC;     // s32, set to 1 by the animation script; 2 once turned
// The second word is xDB4, which the spawn clears together with xDAC and xDB0. The first must be
// nonzero before the second after-image's delay is counted.
constexpr u32 shown = it::xDB0;          // 2 x s32, 2 once the after-image started
// Written by the recording in it_802A0C34, while each after-image reads through its own index in
// afterimage_slot. All three start at 0 and move one slot at a time, so an after-image that starts
// k recorded poses later trails the boomerang by k slots.
constexpr u32 history_index = 0xDD8;     // s32, next slot of the pose ring
constexpr u32 afterimage_slot = 0xDDC;   // 2 x s32, the slot each after-image shows next
constexpr u32 tilt_frames = 0xDE4;       // s32
constexpr u32 released = 0xDE8;          // u32, 1 once sent off on its own
constexpr u32 thrower_kind = 0xDEC;      // s32
// The two rings are packed end to end: 16 slots of 12 bytes are 0xC0, so positions end at 0xEB0
// where rotations begin, and those end at 0xF70 where the timer lies. More slots would overwrite
// the variables behind them.
constexpr u32 history_pos = 0xDF0;       // 16 x Vec3
constexpr u32 history_rot = 0xEB0;       // 16 x Vec3
// One timer for both after-images: it first counts down the delay of the first, then is refilled
// with the delay of the second.
constexpr u32 afterimage_timer = 0xF70;  // f32
constexpr u32 flight_angle = 0xF74;      // f32 radians from +X towards +Y
constexpr u32 model_angle = 0xF78;       // f32
// Holds minus the sine of the glance angle, which equals the cosine between the velocity and a
// surface normal when the boomerang meets the surface at that angle.
constexpr u32 glance_cos = 0xF7C;        // f32
constexpr u32 homing_frames = 0xF80;     // f32
constexpr u32 turn_limit = 0xF84;        // f32 radians per frame
constexpr u32 tilt_step = 0xF88;         // f32
constexpr u32 sound_timer = 0xF8C;       // f32
constexpr u32 afterimage_joint = 0xF90;  // 2 x TUL_JObj, 0 for none
// Kept apart from the item's owner, which can change during the flight. release_thrower compares
// the two, and it_802A23CC clears this one when that fighter goes.
constexpr u32 thrower = 0xF98;           // fighter GObj, 0 once gone
}  // namespace var

constexpr JointHeaderTexts kJointTexts{0x804D5390, 0x804D5398, 0x803F696C};
constexpr u32 kRotationSource = 0x803F6928, kTranslationSource = 0x803F6960;

// Bound to the layout of history_pos and history_rot above; it cannot change without moving them.
constexpr u32 kHistorySlots = 16;
// The value of `shown` that it_802A0930 requires before it animates and moves an after-image; any
// other value leaves the model where it is.
constexpr u32 kStarted = 2;
constexpr u32 kTurnEvent = 1, kTurned = 2;
constexpr u32 kReturnState = 3;
constexpr u32 kOtherSoundKind = 6, kOtherSound = 160091, kSound = 70091, kSoundVolume = 127, kSoundPan = 64;

// The contact flags of the collision record and the normals of its contacts.
constexpr u32 kContactFlags = it::coll + 0x134;
// Groups of bits that do not overlap. The collision step tests each with a plain AND, so one bit
// of a group is enough to count as a contact on that side.
constexpr u32 kWallPlusX = 0x003F, kWallMinusX = 0x0FC0, kCeiling = 0x6000, kFloor = 0x18000;
// Offsets from the start of the Item record, as kContactFlags is. None of them is 0, which lets
// the collision step use 0 for "no contact".
constexpr u32 kFloorNormal = it::coll + 0x154, kWallPlusXNormal = it::coll + 0x168;
constexpr u32 kWallMinusXNormal = it::coll + 0x17C, kCeilingNormal = it::coll + 0x190;

// The guest's angle constants, all in double precision but degrees to
// radians, a single.
constexpr f64 kPi = 3.141592653589793;
constexpr f64 kTwoPi = 6.283185307179586;
// Pi / 180 rounded to single, about 0.0174533, and only then widened. The bit pattern keeps that
// rounding exact; a double constant here would change the last bits of the products.
const f64 kDegToRad = f64(std::bit_cast<f32>(0x3C8EFA35u));

// Once this holds, the outward and return physics, the collision step, the turn-back events and
// release_thrower all return early, so the velocity set at the release is no longer steered from
// here.
bool is_released(Cpu& cpu, u32 ip) { return word(cpu, ip + var::released) == 1; }
u32 afterimage(Cpu& cpu, u32 ip, u32 i) { return word(cpu, ip + var::afterimage_joint + 4 * i); }

void call_gobj(Cpu& cpu, u32 target, u32 gobj, u32 site = rt::kSoleSite) { call_at_site(cpu, target, site, {gobj}); }

// ---- The angle helpers ----

// One turn off an angle beyond +-2pi (once).
void boomerang_wrap_angle(Cpu& cpu, u32 slot) {
  // Only one turn is removed, which is enough because the angles are wrapped after each change.
  // 7.0 becomes about 0.717, but 14.0 would become about 7.717 and stay out of range. The sum is
  // made in double and rounded to single when stored; exactly +-2pi is left alone.
  const f64 v = f32_at(cpu, slot);
  if (fcmp_greater(cpu.regs, v, kTwoPi)) {
    store_f32(cpu, slot, ppc::frsp(ppc::fsub(v, kTwoPi)));
    return;
  }
  const f64 again = f32_at(cpu, slot);
  if (fcmp_less(cpu.regs, again, -kTwoPi)) store_f32(cpu, slot, ppc::frsp(ppc::fadd(again, kTwoPi)));
}

// One turn onto an angle beyond +-pi (once).
void boomerang_wrap_angle_pi(Cpu& cpu, u32 slot) {
  // Used on the way to a signed turn, where the shorter direction matters: 4.0 becomes about
  // -2.283. The single nearest to pi lies slightly above the double kPi, so a stored "pi" is also
  // turned over, to a value just inside -pi.
  const f64 v = f32_at(cpu, slot);
  if (fcmp_less(cpu.regs, v, -kPi)) {
    store_f32(cpu, slot, ppc::frsp(ppc::fadd(v, kTwoPi)));
    return;
  }
  const f64 again = f32_at(cpu, slot);
  if (fcmp_greater(cpu.regs, again, kPi)) store_f32(cpu, slot, ppc::frsp(ppc::fsub(again, kTwoPi)));
}

void boomerang_reverse_angle(Cpu& cpu, u32 slot) {
  const f64 v = f32_at(cpu, slot);
  store_f32(cpu, slot, ppc::frsp(fcmp_less_or_equal(cpu.regs, v, 0.0) ? ppc::fadd(v, kPi) : ppc::fsub(v, kPi)));
}

// The model faces the flight when the item faces right, else the other way.
void boomerang_update_model_angle(Cpu& cpu, u32 ip) {
  // Only a facing of exactly 1.0 counts as right. A boomerang flying left, at angle pi with facing
  // -1, gets the model angle 0, so the model is not turned upside down. Call this after each
  // change of the flight angle, as restore_pose reads the stored result.
  const bool right = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0);
  const f64 flight = f32_at(cpu, ip + var::flight_angle);
  store_f32(cpu, ip + var::model_angle, ppc::frsp(right ? flight : ppc::fsub(flight, kPi)));
}

f64 boomerang_min_speed(Cpu& cpu, u32 attrs) { return f32_at(cpu, attrs + attr::min_speed); }

// The animation rate on each after-image tree there is; their calls follow
// the model's own (site 0).
void set_afterimage_rates(Cpu& cpu, u32 ip, f64 rate) {
  // A slot is 0 once remove_afterimages has run, so both are tested. The call site is numbered 1 +
  // i because the callers use site 0 of the same function for the model.
  for (u32 i = 0; i < 2; ++i) {
    const u32 joint = afterimage(cpu, ip, i);
    if (joint != 0) call_with_floats(cpu, at::lb_8000BA0C, {joint}, {rate}, 1 + i);
  }
}

// Takes the game object and not the record. Callers set the model's own rate first, from the same
// attribute, so that the model and its after-images spin alike.
void boomerang_apply_to_afterimages(Cpu& cpu, u32 gobj, u32 attrs) {
  const f64 rate = f32_at(cpu, attrs + attr::anim_rate);
  set_afterimage_rates(cpu, gobj_user_data(cpu, gobj), rate);
}

// ---- Shared steps ----

// The thrower forgets its boomerang when it still holds it as the owner.
void release_thrower(Cpu& cpu, u32 ip) {
  // All three conditions matter. No owner means nobody to tell; an owner other than the thrower
  // means the boomerang has changed hands; and a released one was already reported to the thrower
  // by it_802A20E8, so a second call is avoided.
  const u32 owner = word(cpu, ip + it::owner);
  if (owner == 0 || word(cpu, ip + var::thrower) != owner || is_released(cpu, ip)) return;
  call_from<kBody, at::ftHt_SpecialS_RemoveBoomerang0>(cpu, {owner});
}

// Pose `slot` of the ring on an after-image tree.
void place_pose(Cpu& cpu, u32 ip, u32 joint, u32 slot) {
  // Both rings use the same slot number and 12 bytes a slot, so position and rotation belong to
  // the same frame. The joint must not be 0; both callers test it first. The slot index is left as
  // it is, and moving it is the caller's task.
  jobj_set_translation<kBody, 0, 0>(cpu, kJointTexts, joint, ip + var::history_pos + 12 * slot, kTranslationSource);
  const u32 rot = ip + var::history_rot + 12 * slot;
  jobj_set_rotation_x_nonnull<kBody, 1, 1>(cpu, kJointTexts, joint, f32_at(cpu, rot));
  jobj_set_rotation_y_nonnull<kBody, 2, 2>(cpu, kJointTexts, joint, f32_at(cpu, rot + 4));
  jobj_set_rotation_z<kBody, 3, 3>(cpu, kJointTexts, joint, f32_at(cpu, rot + 8));
}

// The next slot of the ring.
void advance_slot(Cpu& cpu, u32 addr) {
  // The index runs from 0 to 15 and then starts over: 14 gives 15, 15 gives 0. It is used for the
  // writing index and for both reading ones, which keeps them in step.
  const i32 next = i32(word(cpu, addr)) + 1;
  set_word(cpu, addr, next < i32(kHistorySlots) ? u32(next) : 0);
}

// A state change that keeps the tilt of the model's blade: its rotation
// copied to `saved` first, the root turned to the model angle, the copy put
// back after.
void save_blade_rotation(Cpu& cpu, u32 child, u32 saved) {
  // `saved` is a Vec3 in the caller's guest stack frame, so it is good only until that caller
  // returns. Call this before the state change or collision call and restore_pose after it.
  jobj_get_rotation<kBody, 0>(cpu, kJointTexts, child, saved, kRotationSource);
}
// The root's rotation is not restored from a copy but set from model_angle, so that variable must
// be current when this runs. The child gets back all three axes.
void restore_pose(Cpu& cpu, u32 ip, u32 root, u32 child, u32 saved) {
  jobj_set_rotation_z<kBody, 0, 2>(cpu, kJointTexts, root, f32_at(cpu, ip + var::model_angle));
  jobj_set_rotation<kBody, 1, 4>(cpu, kJointTexts, child, saved, kRotationSource);
}

// The turn back: the flight angle reversed, the homing limited by the turn
// limit of the cause, then the return state.
void turn_back(Cpu& cpu, u32 gobj, u32 ip, u32 attrs, bool by_event) {
  // The order counts: it_802A19E0 changes the state, and the return's steering then works from the
  // reversed angle, the limit and the frame count stored here. Neither the velocity nor the model
  // angle is changed; the velocity follows when the physics next derive it from the flight angle,
  // the model angle when the homing first steers.
  boomerang_reverse_angle(cpu, ip + var::flight_angle);
  const f64 degrees = f32_at(cpu, attrs + (by_event ? attr::event_turn_limit : attr::own_turn_limit));
  store_f32(cpu, ip + var::turn_limit, ppc::frsp(ppc::fmuls(kDegToRad, degrees)));
  store_f32(cpu, ip + var::homing_frames, f32_at(cpu, attrs + attr::homing_frames));
  call_gobj(cpu, at::it_802A19E0, gobj);
}

// The speed of the velocity's x and y, as the guest's inline root gives it.
f64 planar_speed(Cpu& cpu, u32 ip) {
  // The z part of the velocity is left out, as the whole flight is steered in the x-y plane. A
  // velocity of (3, 4) gives 5. Each step is done in single precision.
  const f64 vx = f32_at(cpu, ip + it::vel), vy = f32_at(cpu, ip + it::vel + 4);
  return guest_sqrtf(ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy)));
}

// The velocity from the flight angle at `speed`.
void fly_at(Cpu& cpu, u32 ip, f64 speed) {
  // The angle is the master and the velocity is derived from it each frame, so a velocity changed
  // elsewhere keeps its speed but loses its direction here unless the flight angle is changed too.
  // The z part is not touched.
  const f64 cosine = call_float_function(cpu, at::cosf, {f32_at(cpu, ip + var::flight_angle)});
  store_f32(cpu, ip + it::vel, ppc::fmuls(speed, cosine));
  const f64 sine = call_float_function(cpu, at::sinf, {f32_at(cpu, ip + var::flight_angle)});
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(speed, sine));
}

// The speed step of the attributes, which the physics write back unchanged.
f64 speed_step(Cpu& cpu, u32 attrs) {
  const f64 step = f32_at(cpu, attrs + attr::speed_step);
  store_f32(cpu, attrs + attr::speed_step, f32_at(cpu, attrs + attr::speed_step));
  return step;
}

// The flight angle from the velocity's direction, wrapped, and the model's.
void aim_along_velocity(Cpu& cpu, u32 ip, bool rounded) {
  // Needed after a mirrored velocity: the physics rebuild the velocity from the flight angle, so
  // without this the next frame would undo the bounce. atan2f takes y first, so (-1, 0) gives pi.
  // `rounded` selects whether the arguments and the result pass through a rounding to single,
  // which differs between the two callers.
  const f64 vy = f32_at(cpu, ip + it::vel + 4), vx = f32_at(cpu, ip + it::vel);
  const f64 angle = call_float_function(cpu, at::atan2f, {rounded ? ppc::frsp(vy) : vy, rounded ? ppc::frsp(vx) : vx});
  store_f32(cpu, ip + var::flight_angle, rounded ? ppc::frsp(angle) : angle);
  boomerang_wrap_angle(cpu, ip + var::flight_angle);
  boomerang_update_model_angle(cpu, ip);
}

// ---- Held query, drawing and after-images ----

void it_8029FDBC(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + it::state) == 0; }

// The item's own drawing comes first, then each after-image tree that exists, with the draw mode
// worked out from the same pass. The arguments are copied out of the registers at the start
// because the calls reuse them.
void it_8029FDDC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026EECC>(cpu, {gobj, pass});
  for (u32 i = 0; i < 2; ++i) {
    const u32 joint = afterimage(cpu, ip, i);
    if (joint == 0) continue;
    const u32 mode = call_at_site(cpu, at::TUL_GObj_80390EB8, i, {pass});
    call_at_site(cpu, at::TUL_JObjDispAll, i, {joint, 0, mode, 0});
  }
}

// First appearance of after-image i, called by it_802A0C34 when its delay has run out. It is
// placed at its current slot without moving the index, so it_802A0930 starts from that same slot.
void it_8029FE64(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), i = cpu.regs.gpr[4];
  const u32 joint = afterimage(cpu, ip, i);
  const u32 slot = word(cpu, ip + var::afterimage_slot + 4 * i);
  if (joint == 0) return;
  call_from<kBody, at::it_80272A18>(cpu, {joint});
  place_pose(cpu, ip, joint, slot);
}

// ---- Spawn and throw ----

void it_802A013C(Cpu& cpu) {
  // In: the thrower, the hand position, the body part to hold with and the item kind in r3 to r6,
  // the facing in f1. They are read out before the first call, since calls overwrite these
  // registers.
  const rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 thrower = cpu.regs.gpr[3], hand = cpu.regs.gpr[4], part = cpu.regs.gpr[5], kind = cpu.regs.gpr[6];
  const f64 facing = cpu.regs.fpr[1].ps0;
  const u32 desc = cpu.regs.gpr[1] + 0x30;
  projectile_spawn::fill_head(cpu, desc, kind, hand, projectile_spawn::StartZ::kept, thrower);
  const u32 gobj = projectile_spawn::fill_tail_and_create(cpu, desc, ppc::frsp(facing), thrower);
  // With no item created there is no record to fill, so nothing below may run; no after-image tree
  // has been loaded at this point either.
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 life = word(cpu, item::kind_attrs(cpu, ip) + attr::life);
  call_with_floats(cpu, at::it_80275158, {gobj}, {ppc::frsp(int_to_float<at::it_802A013C>(cpu, 0, life, false))});
  // These are turn_phase and the two words of `shown`. A value left in them would look like a
  // script event or a started after-image.
  for (const u32 script_word : {it::xDAC, it::xDB0, it::xDB4}) set_word(cpu, ip + script_word, 0);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const f64 glance =
      call_float_function(cpu, at::sinf, {ppc::frsp(ppc::fmuls(kDegToRad, f32_at(cpu, attrs + attr::glance_angle)))});
  // A glance angle of 30 degrees gives -0.5. it_802A15EC later compares the cosine between
  // velocity and normal with it, so the sine is needed only once, here.
  store_f32(cpu, ip + var::glance_cos, ppc::frsp(ppc::fneg(glance)));
  set_word(cpu, ip + var::released, 0);
  set_word(cpu, ip + var::thrower, thrower);
  // Zero makes the first call of it_802A0C34 play the flight sound at once.
  store_f32(cpu, ip + var::sound_timer, 0.0);
  store_f32(cpu, ip + var::afterimage_timer, f32_at(cpu, attrs + attr::first_afterimage));
  // Stored so that the choice of sound in it_802A0C34 does not need the thrower, who may be gone
  // by then.
  set_word(cpu, ip + var::thrower_kind, call_from<kBody, at::ftLib_GetKind>(cpu, {word(cpu, ip + var::thrower)}));
  // All 16 slots are cleared, so a slot read before the first recording gives zeros and not old
  // memory.
  for (u32 slot = 0; slot < kHistorySlots; ++slot) {
    for (const u32 field : {var::history_pos, var::history_rot})
      for (u32 axis = 0; axis < 12; axis += 4) store_f32(cpu, ip + field + 12 * slot + axis, 0.0);
  }
  // Each model is loaded, given its three animations and set to frame 0 before its joint is
  // stored. From then on the record owns the tree, until remove_afterimages frees it.
  for (u32 i = 0; i < 2; ++i) {
    set_word(cpu, ip + var::afterimage_slot + 4 * i, 0);
    const u32 joint = call_at_site(cpu, at::TUL_JObjLoadJoint, i,
                                   {word(cpu, item::kind_attrs(cpu, ip) + attr::afterimage_desc + 4 * i)});
    const u32 anims = item::kind_attrs(cpu, ip) + attr::afterimage_anims + 12 * i;
    call_at_site(cpu, at::TUL_JObjAddAnimAll, i, {joint, word(cpu, anims), word(cpu, anims + 4), word(cpu, anims + 8)});
    call_with_floats(cpu, at::TUL_JObjReqAnimAll, {joint}, {0.0}, i);
    set_word(cpu, ip + var::afterimage_joint + 4 * i, joint);
  }
  set_word(cpu, ip + var::history_index, 0);
  // Both after-images hidden at the spawn position.
  if (const u32 joint = afterimage(cpu, ip, 0); joint != 0) {
    call_from<kBody, at::it_80272A3C, 0>(cpu, {joint});
    jobj_set_translation<kBody, 0, 0>(cpu, kJointTexts, joint, ip + it::pos, kTranslationSource);
  }
  if (const u32 joint = afterimage(cpu, ip, 1); joint != 0) {
    call_from<kBody, at::it_80272A3C, 1>(cpu, {joint});
    jobj_set_translation<kBody, 1, 1>(cpu, kJointTexts, joint, ip + it::pos, kTranslationSource);
  }
  // Puts the finished item in the thrower's hand; the catch uses the same call to put it back.
  call_from<kBody, at::Item_8026AB54>(cpu, {gobj, thrower, part});
  // The calls above have overwritten r3, so the new object is put back as the result.
  cpu.regs.gpr[3] = gobj;
}

// In: the item in r3, the address of the launch velocity in r4, the launch angle in f1. The life
// given at the spawn is replaced here, so the time spent in the hand does not shorten the flight.
void it_802A0534(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3], velocity = cpu.regs.gpr[4];
  const f64 angle = cpu.regs.fpr[1].ps0;
  const u32 rotation = cpu.regs.gpr[1] + 0x20;
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 root = gobj_object(cpu, gobj), child = jobj_child_or_null(cpu, root);
  // Asked of the thrower at the moment of the throw. A nonzero answer selects life_flagged,
  // otherwise the life is the same attribute as at the spawn.
  const bool flagged = call_from<kBody, at::ftHt_SpecialHi_GetFv4>(cpu, {word(cpu, ip + var::thrower)}) != 0;
  // Each branch converts its own word (one slot when the code shares one).
  const f64 life = flagged
                       ? ppc::frsp(int_to_float<at::it_802A0534>(cpu, 0, word(cpu, attrs + attr::life_flagged), false))
                       : ppc::frsp(int_to_float<at::it_802A0534>(cpu, 1, word(cpu, attrs + attr::life), false));
  call_with_floats(cpu, at::it_80275158, {gobj}, {life});
  store_f32(cpu, ip + var::flight_angle, ppc::frsp(angle));
  const bool right = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), 1.0);
  // The same rule as boomerang_update_model_angle, but worked from the angle as passed in and not
  // from the stored, rounded one.
  store_f32(cpu, ip + var::model_angle, ppc::frsp(right ? angle : ppc::fsub(angle, kPi)));
  cpu.regs.gpr[3] = gobj;
  // An indirect call through the item's logic table, with the object in r3. It comes before the
  // root and child rotations are set, so those set below are the ones that stand.
  call_pointer_from<kBody>(cpu, word(cpu, word(cpu, ip + it::logic) + item_logic_table::thrown));
  const u32 hand =
      call_from<kBody, at::ftLib_GetPartJObj>(cpu, {word(cpu, ip + var::thrower), word(cpu, ip + it::hold_part)});
  // The hand's rotation is read from its matrix before the velocity is applied and the item is
  // sent off. It is put on the blade below, so the boomerang leaves with the tilt it had in the
  // hand.
  call_from<kBody, at::TUL_MtxGetRotation>(cpu, {hand + tul_jobj::mtx, rotation});
  call_from<kBody, at::it_8027429C>(cpu, {gobj, velocity});
  call_gobj(cpu, at::it_8026B3A8, gobj);
  // The same root and child pair as in restore_pose, with the hand's rotation in place of a saved
  // one.
  jobj_set_rotation_z<kBody, 0, 0>(cpu, kJointTexts, root, f32_at(cpu, ip + var::model_angle));
  jobj_set_rotation<kBody, 1, 2>(cpu, kJointTexts, child, rotation, kRotationSource);
  call_with_floats(cpu, at::lb_8000BA0C, {child}, {ppc::frsp(f32_at(cpu, attrs + attr::anim_rate))}, 0);
  boomerang_apply_to_afterimages(cpu, gobj, attrs);
}

// ---- Removal ----

void it_802A07B4(Cpu& cpu) {
  // The thrower is told first, because release_thrower reads the record that belongs to the object
  // handed to the removal call.
  const rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 gobj = cpu.regs.gpr[3];
  release_thrower(cpu, gobj_user_data(cpu, gobj));
  call_gobj(cpu, at::Item_8026A8EC, gobj);
}

// Both slots are cleared after the trees are freed. This lets the catch and the destroy event both
// come through here: the second pass finds 0 and does nothing, and so do drawing and replay.
void remove_afterimages(Cpu& cpu, u32 ip) {
  for (u32 i = 0; i < 2; ++i) {
    if (afterimage(cpu, ip, i) != 0) call_at_site(cpu, at::TUL_JObjRemoveAll, i, {afterimage(cpu, ip, i)});
  }
  set_word(cpu, ip + var::afterimage_joint + 4, 0);
  set_word(cpu, ip + var::afterimage_joint, 0);
}

void it_802A0810(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  remove_afterimages(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

// The owner is cleared only after release_thrower, which needs it to decide whether the thrower
// has to be told. With the owner at 0, a later call of it would return at once.
void itHestorBoomerang_Logic18_Destroyed(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  release_thrower(cpu, gobj_user_data(cpu, gobj));
  const u32 ip = gobj_user_data(cpu, gobj);
  remove_afterimages(cpu, ip);
  set_word(cpu, ip + it::owner, 0);
  set_flag(cpu, ip, it::held, false);
}

// ---- Flight control ----

void it_802A0930(Cpu& cpu) {
  // Runs at the end of it_802A0C34, after the current pose has been recorded. An after-image that
  // has not started keeps its index, and that is how its lag behind the boomerang comes about.
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // The guest loops over the two after-images: one set of call sites.
  for (u32 i = 0; i < 2; ++i) {
    if (afterimage(cpu, ip, i) == 0) continue;
    if (word(cpu, ip + var::shown + 4 * i) != kStarted) continue;
    const u32 slot = word(cpu, ip + var::afterimage_slot + 4 * i);
    const u32 joint = afterimage(cpu, ip, i);
    if (joint == 0) continue;
    // Animated first and placed second, so the recorded position and rotation are what stand on
    // the joint, whatever the animation wrote there.
    call_from<kBody, at::TUL_JObjAnimAll>(cpu, {joint});
    place_pose(cpu, ip, joint, slot);
    advance_slot(cpu, ip + var::afterimage_slot + 4 * i);
  }
}

// The core of every flying frame, shared by the outward and return animation steps. r3 is 1 when
// the life has run out and 0 otherwise, and those steps pass it on as their own result.
void it_802A0C34(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  // The timer is refilled and lowered in the same call, so the period is exact: with 10 the sound
  // plays on calls 1, 11 and 21.
  if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + var::sound_timer), 0.0)) {
    const u32 sound = word(cpu, ip + var::thrower_kind) == kOtherSoundKind ? kOtherSound : kSound;
    call_from<kBody, at::Item_8026AF0C>(cpu, {ip, sound, kSoundVolume, kSoundPan});
    store_f32(cpu, ip + var::sound_timer, f32_at(cpu, attrs + attr::sound_period));
  }
  store_f32(cpu, ip + var::sound_timer, ppc::fsubs(f32_at(cpu, ip + var::sound_timer), 1.0));
  // The script's 1 is replaced by 2 after the state change, so the change happens once for each
  // time the script sets it.
  if (word(cpu, ip + var::turn_phase) == kTurnEvent) {
    call_gobj(cpu, at::it_802A10E4, gobj);
    set_word(cpu, ip + var::turn_phase, kTurned);
  }

  const u32 timing = item::kind_attrs(cpu, ip);
  const u32 first = ip + var::shown, second = ip + var::shown + 4;
  // The second delay counts only once the first after-image has started. With delays of 4 and 3,
  // the first appears on call 4, which refills the timer, and the second on call 7. When both
  // words are nonzero the timer rests.
  if (word(cpu, first) != 0) {
    if (word(cpu, second) == 0) {
      store_f32(cpu, ip + var::afterimage_timer, ppc::fsubs(f32_at(cpu, ip + var::afterimage_timer), 1.0));
      if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + var::afterimage_timer), 0.0)) {
        call_at_site(cpu, at::it_8029FE64, 0, {gobj, 1});
        set_word(cpu, second, kStarted);
      }
    }
  } else {
    store_f32(cpu, ip + var::afterimage_timer, ppc::fsubs(f32_at(cpu, ip + var::afterimage_timer), 1.0));
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + var::afterimage_timer), 0.0)) {
      call_at_site(cpu, at::it_8029FE64, 1, {gobj, 0});
      set_word(cpu, first, kStarted);
      store_f32(cpu, ip + var::afterimage_timer, f32_at(cpu, timing + attr::second_afterimage));
    }
  }

  const f64 life = f32_at(cpu, ip + it::life_timer);
  // Tested before it is lowered: a life of 60 lets 60 calls pass and ends the flight on the 61st.
  // On that last call no pose is recorded and the after-images do not move.
  if (fcmp_less_or_equal(cpu.regs, life, 0.0)) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(life, 1.0));

  const u32 n = word(cpu, ip + var::history_index);
  const u32 root = gobj_object(cpu, gobj), child = jobj_child_or_null(cpu, root);
  // Poses are recorded only after the turn event or in the return state, so the ring does not hold
  // the first part of the throw.
  if (word(cpu, ip + var::turn_phase) == kTurned || word(cpu, ip + it::state) == kReturnState) {
    rt::guest_memmove(cpu, ip + var::history_pos + 12 * n, ip + it::pos, 12);
    const u32 rotation = cpu.regs.gpr[1] + 0x1C;
    // Taken from the child's matrix, not from its rotation fields, and split into the three angles
    // that place_pose later sets on an after-image's joint.
    call_from<kBody, at::TUL_MtxGetRotation>(cpu, {child + tul_jobj::mtx, rotation});
    for (u32 axis = 0; axis < 12; axis += 4)
      store_f32(cpu, ip + var::history_rot + 12 * n + axis, f32_at(cpu, rotation + axis));
    advance_slot(cpu, ip + var::history_index);
  }
  // After the recording, so an after-image whose index equals the recording one reads the new pose
  // and not the one from 16 recordings ago.
  call_gobj(cpu, at::it_802A0930, gobj);
  cpu.regs.gpr[3] = 0;
}

// Leaves the model in the first frame of its animation with nothing running: the set is bound,
// requested at frame 0, advanced once and removed again. Without the single advance the frame
// would not reach the joints. Then the item enters state 0, the one it_8029FDBC reports as 1.
void it_802A0E70(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  set_word(cpu, ip + it::anim_entry, word(cpu, word(cpu, ip + it::item_data) + 0xC));
  const u32 set = word(cpu, ip + it::anim_entry);
  call_from<kBody, at::TUL_JObjAddAnimAll>(cpu, {root, word(cpu, set), word(cpu, set + 4), word(cpu, set + 8)});
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {root}, {0.0});
  call_from<kBody, at::TUL_JObjAnimAll>(cpu, {root});
  call_from<kBody, at::TUL_JObjRemoveAnimAll>(cpu, {root});
  set_word(cpu, ip + it::anim_cmds, 0);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 0, 2});
}

// Moves to state 2, which shares its animation and physics steps with state 1. The pose is saved
// and restored around the change, and the animation rates are set again after it, on the model and
// on both after-images.
void it_802A10E4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 root = gobj_object(cpu, gobj), ip = gobj_user_data(cpu, gobj);
  const u32 child = jobj_child_or_null(cpu, root);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 saved = cpu.regs.gpr[1] + 0x18;
  save_blade_rotation(cpu, child, saved);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 2, 2});
  restore_pose(cpu, ip, root, child, saved);
  call_with_floats(cpu, at::lb_8000BA0C, {child}, {ppc::frsp(f32_at(cpu, attrs + attr::anim_rate))}, 0);
  boomerang_apply_to_afterimages(cpu, gobj, attrs);
}

// Steers the return for one frame and gives the distance to the thrower in f1. The distance is
// measured on every path where a thrower exists, also when steering has ended.
void it_802A13EC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 target = cpu.regs.gpr[1] + 0x14, turn = cpu.regs.gpr[1] + 0x8;
  // A missing thrower gives 0, which the return physics take as being within any positive catch
  // distance.
  if (word(cpu, ip + var::thrower) == 0) {
    set_fpr(cpu.regs, 1, 0.0);
    return;
  }
  call_from<kBody, at::ftHt_SpecialHi_GetPosWithAdjustedY>(cpu, {word(cpu, ip + var::thrower), target});
  const f64 dy = ppc::fsubs(f32_at(cpu, target + 4), f32_at(cpu, ip + it::pos + 4));
  const f64 dx = ppc::fsubs(f32_at(cpu, target), f32_at(cpu, ip + it::pos));
  const f64 distance = guest_sqrtf(ppc::fmadds(dx, dx, ppc::fmuls(dy, dy)));
  const f64 homing = f32_at(cpu, ip + var::homing_frames);
  // Each steered frame uses up one count. At 0 the flight angle is left alone, so the boomerang
  // flies on in a straight line and can only be caught if it happens to pass close enough.
  if (fcmp_greater(cpu.regs, homing, 0.0))
    store_f32(cpu, ip + var::homing_frames, ppc::fsubs(homing, 1.0));
  else if (fcmp_less_or_equal(cpu.regs, homing, 0.0)) {
    set_fpr(cpu.regs, 1, distance);
    return;
  }
  // The turn is the wanted angle minus the present one, wrapped again to take the short way round.
  // With 3.0 wanted and -3.0 flown, the difference of 6.0 becomes about -0.283; a limit of 0.1
  // cuts it to -0.1, and the flight angle becomes -3.1.
  store_f32(cpu, turn, ppc::frsp(call_float_function(cpu, at::atan2f, {ppc::frsp(dy), ppc::frsp(dx)})));
  boomerang_wrap_angle_pi(cpu, turn);
  store_f32(cpu, turn, ppc::frsp(ppc::fsubs(f32_at(cpu, turn), f32_at(cpu, ip + var::flight_angle))));
  boomerang_wrap_angle_pi(cpu, turn);
  const f64 limit = f32_at(cpu, ip + var::turn_limit);
  if (fcmp_greater(cpu.regs, f32_at(cpu, turn), limit))
    store_f32(cpu, turn, limit);
  else if (fcmp_less(cpu.regs, f32_at(cpu, turn), ppc::fneg(limit)))
    store_f32(cpu, turn, ppc::fneg(limit));
  store_f32(cpu, ip + var::flight_angle, ppc::frsp(ppc::fadds(f32_at(cpu, ip + var::flight_angle), f32_at(cpu, turn))));
  boomerang_wrap_angle(cpu, ip + var::flight_angle);
  boomerang_update_model_angle(cpu, ip);
  set_fpr(cpu.regs, 1, distance);
}

// Answer to a surface contact. A cosine of 0 or more means the flight is along or away from the
// surface, and nothing is done. With a glance_cos of -0.5, a cosine of -0.3 bounces and flies on,
// while -0.5 or -0.9 is too steep and turns the boomerang back.
void it_802A15EC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], normal = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::lbVector_CosAngle>(cpu, {ip + it::vel, normal});
  const f64 c = cpu.regs.fpr[1].ps0;
  if (!fcmp_less(cpu.regs, c, 0.0)) return;
  if (fcmp_greater(cpu.regs, c, f32_at(cpu, ip + var::glance_cos))) {
    call_from<kBody, at::lbVector_Mirror>(cpu, {ip + it::vel, normal});
    aim_along_velocity(cpu, ip, true);
    call_from<kBody, at::it_802762BC>(cpu, {ip});
  } else {
    call_from<kBody, at::it_802A1948>(cpu, {gobj, 0});
  }
}

// r4 selects the turn limit: 0 for the boomerang's own turns, anything else for the event limit.
// The speed loss and the steep contact both pass 0.
void it_802A1948(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  turn_back(cpu, gobj, ip, item::kind_attrs(cpu, ip), cpu.regs.gpr[4] != 0);
}

// Entry to the return state. The flight angle must already be reversed, which turn_back sees to.
void it_802A19E0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 root = gobj_object(cpu, gobj), child = jobj_child_or_null(cpu, root);
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 saved = cpu.regs.gpr[1] + 0x18;
  save_blade_rotation(cpu, child, saved);
  // The tilt from z to -z over the tilt frames.
  const f64 z = f32_at(cpu, saved + 8);
  const f64 frames = ppc::frsp(int_to_float<at::it_802A19E0>(cpu, 0, word(cpu, attrs + attr::tilt_frames), false));
  // The step is -2z / frames. A tilt of 0.6 over 6 frames gives -0.2 a frame and ends at -0.6.
  // With 0 frames the quotient is not finite, but then the frame count stored next is 0 too and
  // the step is not applied.
  store_f32(cpu, ip + var::tilt_step, ppc::frsp(ppc::fdivs(ppc::fneg(ppc::fmuls(2.0, z)), frames)));
  set_word(cpu, ip + var::tilt_frames, word(cpu, attrs + attr::tilt_frames));
  // Each branch passes its options (one site when the code shares one).
  if (word(cpu, ip + it::state) == 1)
    call_from<kBody, at::Item_80268E5C, 0>(cpu, {gobj, kReturnState, 0x12});
  else
    call_from<kBody, at::Item_80268E5C, 1>(cpu, {gobj, kReturnState, 0x110});
  restore_pose(cpu, ip, root, child, saved);
  // The return plays at rate 1, in place of the attribute's rate used on the way out. It is set
  // after the state change, as in it_802A10E4.
  call_with_floats(cpu, at::lb_8000BA0C, {child}, {1.0}, 0);
  set_afterimage_rates(cpu, gobj_user_data(cpu, gobj), 1.0);
}

// ---- Flight states ----

void itHestorboomerang_UnkMotion0_Anim(Cpu& cpu) {
  // In the hand. When the thrower's side special answers nonzero, the item is removed here
  // directly, and the result is 0 on both paths. A cleared thrower is not asked.
  const rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 thrower = word(cpu, ip + var::thrower);
  if (thrower != 0 && call_from<kBody, at::ftHt_SpecialS_Is2071b0_5to13>(cpu, {thrower}) != 0) {
    release_thrower(cpu, ip);
    call_gobj(cpu, at::Item_8026A8EC, gobj);
  }
  cpu.regs.gpr[3] = 0;
}

// r3 is left as it_802A0C34 returns it, so a spent life is reported through this step. Both
// outward states use it.
void outward_anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  call_gobj(cpu, at::it_802A0C34, cpu.regs.gpr[3]);
}

// Out: slower each frame; at the least speed the turn back.
void outward_phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (is_released(cpu, ip)) return;
  const f64 step = speed_step(cpu, attrs);
  f64 speed = ppc::fsubs(planar_speed(cpu, ip), step);
  // With a least speed of 0.5 and a step of 0.1, a speed of 0.55 would fall to 0.45; it is held at
  // 0.5 and the turn back begins. That call has already reversed the angle fly_at reads, so the
  // boomerang moves back in this same frame.
  if (fcmp_less(cpu.regs, speed, f32_at(cpu, attrs + attr::min_speed))) {
    speed = boomerang_min_speed(cpu, attrs);
    call_from<kBody, at::it_802A1948>(cpu, {gobj, 0});
  }
  fly_at(cpu, ip, speed);
}

// The result is 0 on every path, so a contact is answered by a bounce or a turn and not by
// reporting an end. State 1 reaches this too, through step_then.
void itHestorboomerang_UnkMotion2_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 child = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  cpu.regs.gpr[3] = 0;
  if (is_released(cpu, ip)) return;
  const u32 saved = cpu.regs.gpr[1] + 0x10;
  // The saved rotation and the root's angle are put back after the collision call, so the pose
  // stands whatever that call does to the joints.
  save_blade_rotation(cpu, child, saved);
  call_gobj(cpu, at::it_8026E0F4, gobj);
  restore_pose(cpu, ip, root, child, saved);
  // Only the wall on one side is looked at, chosen by the facing: exactly -1.0 takes the minus X
  // group, all else the plus X one.
  const bool facing_left = fcmp_equal(cpu.regs, f32_at(cpu, ip + it::facing), -1.0);
  const u32 wall_mask = facing_left ? kWallMinusX : kWallPlusX;
  const u32 wall_normal = facing_left ? kWallMinusXNormal : kWallPlusXNormal;
  u32 normal = 0;
  // At most one contact is answered in a frame, the wall before the ceiling before the floor. In a
  // corner with bits for both wall and floor, only the wall's normal is used.
  if (word(cpu, ip + kContactFlags) & wall_mask)
    normal = wall_normal;
  else if (word(cpu, ip + kContactFlags) & kCeiling)
    normal = kCeilingNormal;
  else if (word(cpu, ip + kContactFlags) & kFloor)
    normal = kFloorNormal;
  if (normal != 0) call_from<kBody, at::it_802A15EC>(cpu, {gobj, ip + normal});
  cpu.regs.gpr[3] = 0;
}

// The return: the blade's tilt turned, then the per-frame core.
void itHestorboomerang_UnkMotion3_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 child = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  const u32 ip = gobj_user_data(cpu, gobj);
  // Counts down the frames set by it_802A19E0. The tilt is added to the present angle each time,
  // so stopping at 0 is what leaves the blade at the opposite tilt.
  if (word(cpu, ip + var::tilt_frames) != 0) {
    const f64 z = jobj_get_rotation_z<kBody, 0>(cpu, kJointTexts, child);
    jobj_set_rotation_z<kBody, 0, 1>(cpu, kJointTexts, child, ppc::fadds(z, f32_at(cpu, ip + var::tilt_step)));
    set_word(cpu, ip + var::tilt_frames, word(cpu, ip + var::tilt_frames) - 1);
  }
  call_gobj(cpu, at::it_802A0C34, gobj);
}

// Back: faster each frame up to the greatest speed, homing on the thrower,
// caught or removed within the catch distance.
void itHestorboomerang_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 attrs = item::kind_attrs(cpu, ip);
  if (is_released(cpu, ip)) return;
  const f64 step = speed_step(cpu, attrs);
  f64 speed = ppc::fadds(planar_speed(cpu, ip), step);
  // The velocity is built before the homing call, so a change of direction made there shows in the
  // velocity of the next frame.
  const f64 cosine = call_float_function(cpu, at::cosf, {f32_at(cpu, ip + var::flight_angle)});
  const f64 greatest = f32_at(cpu, attrs + attr::max_return_speed);
  // Only the upper end is held: with a greatest speed of 3.0 and a step of 0.1, 2.95 becomes 3.0
  // and stays there.
  if (fcmp_less(cpu.regs, greatest, speed)) speed = greatest;
  store_f32(cpu, ip + it::vel, ppc::fmuls(speed, cosine));
  const f64 sine = call_float_function(cpu, at::sinf, {f32_at(cpu, ip + var::flight_angle)});
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(speed, sine));
  call_gobj(cpu, at::it_802A13EC, gobj);
  const f64 distance = cpu.regs.fpr[1].ps0;

  const u32 rec = gobj_user_data(cpu, gobj);
  const u32 now = item::kind_attrs(cpu, rec);
  if (word(cpu, rec + it::state) != kReturnState) return;
  // Strictly nearer than the catch distance; at exactly that distance the flight goes on.
  if (!fcmp_less(cpu.regs, distance, f32_at(cpu, now + attr::catch_distance))) return;
  if (word(cpu, rec + var::thrower) != 0) {
    // Two questions to the thrower, the second asked only when the first answers 0. If either is
    // nonzero the boomerang is removed without a catch. Otherwise the thrower enters the catch and
    // the item goes to the part that the thrower names.
    if (call_from<kBody, at::ftHt_SpecialS_Is2071b0_1to13>(cpu, {word(cpu, rec + var::thrower)}) != 0 ||
        call_from<kBody, at::ftHt_SepcialS_Get2219b5>(cpu, {word(cpu, rec + var::thrower)}) != 0) {
      release_thrower(cpu, gobj_user_data(cpu, gobj));
      call_gobj(cpu, at::Item_8026A8EC, gobj);
    } else {
      call_from<kBody, at::ftHt_SpecialS2_Enter>(cpu, {word(cpu, rec + var::thrower)});
      const u32 part = call_from<kBody, at::ftHt_SpecialHi_ProcessPartLThumbNb>(cpu, {word(cpu, rec + var::thrower)});
      call_from<kBody, at::Item_8026AB54>(cpu, {gobj, word(cpu, rec + var::thrower), part});
    }
  }
  // Reached after the catch, after the removal and when the thrower is gone, so the after-images
  // end in all three cases.
  call_gobj(cpu, at::it_802A0810, gobj);
}

// ---- Events ----

// The absorb event and its two twins: in the outward states, the turn back.
template <bool AnyButReturn>
void event_turn_back(Cpu& cpu) {
  // The two forms differ only in the hand-held state 0 and the like: false accepts states 1 and 2
  // alone, true accepts every state but the return. A boomerang already returning is left alone,
  // so its angle is not reversed a second time. r3 is set to 0 again at the end because
  // turn_back's calls overwrite it.
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  cpu.regs.gpr[3] = 0;
  if (is_released(cpu, ip)) return;
  if constexpr (AnyButReturn) {
    if (word(cpu, ip + it::state) == kReturnState) return;
  } else {
    if (word(cpu, ip + it::state) != 1 && word(cpu, ip + it::state) != 2) return;
  }
  turn_back(cpu, gobj, ip, item::kind_attrs(cpu, ip), true);
  cpu.regs.gpr[3] = 0;
}

// Sent off on its own, away from the fighter's camera bone, for good.
void it_802A20E8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x38);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = 0;
  if (is_released(cpu, ip)) return;
  // The flag decides whose camera bone the boomerang flies away from: the last attacker's when it
  // is set, the owner's otherwise.
  const u32 fighter = flag(cpu, ip, it::no_takeover) ? word(cpu, ip + it::last_attacker) : word(cpu, ip + it::owner);
  set_word(cpu, ip + var::released, 1);
  // The life starts again from the value in xD48, so the new flight does not end early because of
  // the time already flown.
  store_f32(cpu, ip + it::life_timer, f32_at(cpu, ip + it::xD48));
  const u32 bone = cpu.regs.gpr[1] + 0x14;
  call_from<kBody, at::ftLib_GetCameraBonePos>(cpu, {fighter, bone});
  // Boomerang minus bone, so the angle points away from the fighter: 3 units to the right and
  // level gives 0, which is straight along +X.
  const f64 dx = ppc::fsubs(f32_at(cpu, ip + it::pos), f32_at(cpu, bone));
  const f64 dy = ppc::fsubs(f32_at(cpu, ip + it::pos + 4), f32_at(cpu, bone + 4));
  store_f32(cpu, ip + var::flight_angle, call_float_function(cpu, at::atan2f, {dy, dx}));
  boomerang_wrap_angle(cpu, ip + var::flight_angle);
  const f64 speed = planar_speed(cpu, ip);
  const f64 cosine = call_float_function(cpu, at::cosf, {f32_at(cpu, ip + var::flight_angle)});
  // The planar speed is kept and scaled by xC70, in the new direction. This is the last velocity
  // set from the flight angle, as the physics return early from now on.
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::xC70), ppc::fmuls(speed, cosine)));
  const f64 sine = call_float_function(cpu, at::sinf, {f32_at(cpu, ip + var::flight_angle)});
  store_f32(cpu, ip + it::vel + 4, ppc::fmuls(f32_at(cpu, ip + it::xC70), ppc::fmuls(speed, sine)));
  // Called directly, because release_thrower would return at once now that `released` is 1. That
  // same test keeps a later removal from telling the thrower again.
  if (const u32 thrower = word(cpu, ip + var::thrower); thrower != 0)
    call_from<kBody, at::ftHt_SpecialS_RemoveBoomerang0>(cpu, {thrower});
  boomerang_update_model_angle(cpu, ip);
  cpu.regs.gpr[3] = 0;
}

// Mirrors the velocity on bounce_dir and takes the angles from the result. There is no test for
// `released`, so this also works on a boomerang already sent off.
void it_802A2320(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x18);
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<kBody, at::lbVector_Mirror>(cpu, {ip + it::vel, ip + it::bounce_dir});
  aim_along_velocity(cpu, ip, false);
  cpu.regs.gpr[3] = 0;
}

// r4 is the object that is going. Clearing the thrower is what makes the zero tests in the held
// state, the homing and the catch work; without it they would pass a dead object to the fighter
// calls. Any other object leaves the thrower as it is.
void it_802A23CC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3], gone = cpu.regs.gpr[4];
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_8026B894>(cpu, {gobj, gone});
  if (word(cpu, ip + var::thrower) == gone) set_word(cpu, ip + var::thrower, 0);
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// Each entry ties a guest address to its function and names the register that carries the result.
// States 1 and 2 share their animation and physics functions, and three of the events share one
// form of event_turn_back.
constexpr Port kPorts[] = {
    {at::it_8029FDBC, it_8029FDBC, rk::r3},
    {at::it_8029FDDC, it_8029FDDC, rk::none},
    {at::it_8029FE64, it_8029FE64, rk::none},
    {at::it_802A013C, it_802A013C, rk::r3},
    {at::it_802A0534, it_802A0534, rk::none},
    {at::it_802A07B4, it_802A07B4, rk::none},
    {at::it_802A0810, it_802A0810, rk::none},
    {at::itHestorBoomerang_Logic18_Destroyed, itHestorBoomerang_Logic18_Destroyed, rk::none},
    {at::it_802A0930, it_802A0930, rk::none},
    {at::it_802A0C34, it_802A0C34, rk::r3},
    {at::it_802A0E70, it_802A0E70, rk::none},
    {at::itHestorboomerang_UnkMotion0_Anim, itHestorboomerang_UnkMotion0_Anim, rk::r3},
    {at::it_802A0F84, rt::empty_port, rk::none},
    {at::it_802A0F88, ik::enter_fall, rk::none},
    {at::itHestorboomerang_UnkMotion1_Anim, outward_anim, rk::r3},
    {at::itHestorboomerang_UnkMotion1_Phys, outward_phys, rk::none},
    {at::itHestorboomerang_UnkMotion1_Coll, ik::step_then<at::itHestorboomerang_UnkMotion2_Coll>, rk::r3},
    {at::it_802A10E4, it_802A10E4, rk::none},
    {at::itHestorboomerang_UnkMotion2_Anim, outward_anim, rk::r3},
    {at::itHestorboomerang_UnkMotion2_Phys, outward_phys, rk::none},
    {at::it_802A13EC, it_802A13EC, rk::f1},
    {at::it_802A15EC, it_802A15EC, rk::none},
    {at::itHestorboomerang_UnkMotion2_Coll, itHestorboomerang_UnkMotion2_Coll, rk::r3},
    {at::it_802A1948, it_802A1948, rk::none},
    {at::it_802A19E0, it_802A19E0, rk::none},
    {at::itHestorboomerang_UnkMotion3_Anim, itHestorboomerang_UnkMotion3_Anim, rk::r3},
    {at::itHestorboomerang_UnkMotion3_Phys, itHestorboomerang_UnkMotion3_Phys, rk::none},
    {at::it_802A1F08, event_turn_back<false>, rk::r3},
    {at::it_802A1FA8, event_turn_back<false>, rk::r3},
    {at::itHestorBoomerang_Logic18_Absorbed, event_turn_back<false>, rk::r3},
    {at::it_802A20E8, it_802A20E8, rk::r3},
    {at::it_802A2288, event_turn_back<true>, rk::r3},
    {at::it_802A2320, it_802A2320, rk::r3},
    {at::it_802A23CC, it_802A23CC, rk::none},
};
// Stops the build when the table is out of address order, so a new entry has to go in its sorted
// place.
static_assert(ascending(kPorts));

}  // namespace

// The only name visible outside; everything above is in the unnamed namespace and is reached
// through the registered table.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestorboomerang
