// The wandering walker: after its spawn it drops, keeps still, turns from
// facing the viewer to the side and walks on its own, turning back at ledges
// and walls, sliding off too steep floors and falling where the ground ends;
// carried, thrown and dropped by fighters, it hops away when hit.
#include "game/port.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_kinds_itplimmo {
namespace {

namespace at {
// Guest addresses, in ascending order. The itPlimmo ones are also the keys of the port table at
// the end, and where one function of the walker calls another it goes through the address here,
// not straight to the C++ function.
constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 TUL_JObjSetMtxDirty = 0x800C6AFC;
constexpr u32 Item_80268DD4 = 0x80268DD4;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AF0C = 0x8026AF0C;
constexpr u32 it_8026B390 = 0x8026B390;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026D8A4 = 0x8026D8A4;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_8026E8C4 = 0x8026E8C4;
constexpr u32 it_802725D4 = 0x802725D4;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 itColl_BounceOffVictim = 0x80272DB0;
constexpr u32 it_80273130 = 0x80273130;
constexpr u32 it_80274484 = 0x80274484;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_80276CB8 = 0x80276CB8;
constexpr u32 itPlimmo_Logic7_Spawned = 0x80281164;
constexpr u32 itPlimmo_80281390 = 0x80281390;
constexpr u32 itPlimmo_UnkMotion0_Anim = 0x802813F8;
constexpr u32 itPlimmo_UnkMotion0_Phys = 0x802816F0;
constexpr u32 itPlimmo_UnkMotion0_Coll = 0x802816F4;
constexpr u32 itPlimmo_80281734 = 0x80281734;
constexpr u32 itPlimmo_802817A0 = 0x802817A0;
constexpr u32 itPlimmo_UnkMotion1_Anim = 0x80281AB4;
constexpr u32 itPlimmo_UnkMotion1_Phys = 0x80281B44;
constexpr u32 itPlimmo_UnkMotion1_Coll = 0x80281B7C;
constexpr u32 itPlimmo_80281C6C = 0x80281C6C;
constexpr u32 itPlimmo_UnkMotion2_Anim = 0x80281D00;
constexpr u32 itPlimmo_UnkMotion2_Phys = 0x80281E30;
constexpr u32 itPlimmo_UnkMotion2_Coll = 0x80281E34;
constexpr u32 itPlimmo_80282074 = 0x80282074;
constexpr u32 itPlimmo_UnkMotion3_Anim = 0x802820CC;
constexpr u32 itPlimmo_UnkMotion3_Phys = 0x80282130;
constexpr u32 itPlimmo_UnkMotion5_Coll = 0x80282160;
constexpr u32 itPlimmo_Logic7_PickedUp = 0x8028218C;
constexpr u32 itPlimmo_UnkMotion4_Anim = 0x802824B8;
constexpr u32 itPlimmo_UnkMotion4_Phys = 0x802826F4;
constexpr u32 itPlimmo_Logic7_Dropped = 0x802826F8;
constexpr u32 itPlimmo_Logic7_Thrown = 0x802829FC;
constexpr u32 itPlimmo_UnkMotion5_Anim = 0x80282AC0;
constexpr u32 itPlimmo_UnkMotion5_Phys = 0x80282AC8;
constexpr u32 itPlimmo_Logic7_EnteredAir = 0x80282B14;
constexpr u32 itPlimmo_UnkMotion6_Anim = 0x80282B84;
constexpr u32 itPlimmo_UnkMotion6_Phys = 0x80282BA8;
constexpr u32 itPlimmo_UnkMotion6_Coll = 0x80282BAC;
constexpr u32 itPlimmo_80282BFC = 0x80282BFC;
constexpr u32 itPlimmo_UnkMotion8_Anim = 0x80282C54;
constexpr u32 itPlimmo_UnkMotion8_Phys = 0x80282C78;
constexpr u32 itPlimmo_UnkMotion8_Coll = 0x80282CA8;
constexpr u32 itPlimmo_80282CD4 = 0x80282CD4;
constexpr u32 itPlimmo_UnkMotion7_Anim = 0x80282D48;
constexpr u32 itPlimmo_UnkMotion7_Phys = 0x80282DA0;
constexpr u32 itPlimmo_UnkMotion7_Coll = 0x80282DA4;
constexpr u32 itPlimmo_80282DE4 = 0x80282DE4;
constexpr u32 itPlimmo_UnkMotion9_Anim = 0x802830F4;
constexpr u32 itPlimmo_UnkMotion9_Phys = 0x802832A8;
constexpr u32 itPlimmo_UnkMotion9_Coll = 0x802832AC;
constexpr u32 itPlimmo_UnkMotion10_Anim = 0x80283504;
constexpr u32 itPlimmo_UnkMotion10_Phys = 0x80283550;
constexpr u32 itPlimmo_UnkMotion10_Coll = 0x80283554;
constexpr u32 itPlimmo_Logic7_DmgReceived = 0x80283588;
constexpr u32 itPlimmo_UnkMotion11_Anim = 0x802838FC;
constexpr u32 itPlimmo_UnkMotion11_Phys = 0x80283960;
constexpr u32 itPlimmo_UnkMotion11_Coll = 0x80283990;
constexpr u32 itPlimmo_Logic7_DmgDealt = 0x802839BC;
constexpr u32 itPlimmo_Logic7_Reflected = 0x80283A3C;
constexpr u32 itPlimmo_Logic7_Clanked = 0x80283A5C;
constexpr u32 itPlimmo_Logic7_HitShield = 0x80283A80;
constexpr u32 itPlimmo_Logic7_ShieldBounced = 0x80283AA4;
constexpr u32 itPlimmo_Logic7_EvtUnk = 0x80283AC4;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randi = 0x80380580;
// The sound ids the walker picks from when it hits something.
constexpr u32 it_803F56B8 = 0x803F56B8;
}  // namespace at

// The walker's attribute block (kind data +4).
namespace attr {
// Applied on pick-up, drop and throw; the walker's other state entries use a rate of 1.0.
constexpr u32 carried_anim_rate = 0x00;  // f32
// Copied to wait_timer at the spawn and counted down in state 7 before the first turn.
constexpr u32 first_wait = 0x04;         // s32 frames
constexpr u32 walk_speed = 0x08;         // f32
// The quarter turn advances by pi over this each frame. With 30 that is 6 degrees a frame, so the
// 90 degrees take about 15 frames.
constexpr u32 turn_divisor = 0x0C;       // s32
constexpr u32 hop_speed_x = 0x10;        // s32, times the facing
constexpr u32 hop_speed_y = 0x14;        // s32, its magnitude
}  // namespace attr

// The walker's variables in the Item record.
namespace var {
constexpr u32 wait_timer = 0xDD4;    // s32
// It is also 0 during the turn back of state 2, which keeps turn_coll from starting the walk
// there.
constexpr u32 turn_phase = 0xDD8;    // s32: 1 turning to the side, 2 done
// Radians, from pi/2 down to zero or slightly below it.
constexpr u32 turn_angle = 0xDDC;    // f32, still to turn
// Set to 1.0 at the spawn and handed on at each throw.
constexpr u32 throw_scale = 0xDE0;   // f32
// Refreshed by the animation callbacks of the uncarried states; turning back restores it, so the
// walker returns to where it stood before the step that failed.
constexpr u32 last_pos = 0xDE4;      // Vec3
// Set to 20 by a hit and counted down in state 0, after the hop has landed.
constexpr u32 pause_timer = 0xDF0;   // s32
// The floor vector as it was before the slide's latest collision step; its X decides which way the
// walker goes after sliding.
constexpr u32 floor_normal = 0xDF8;  // Vec3
}  // namespace var

namespace it = item;

// The walking callbacks read its first word, the X component: zero on level floor, with the sign
// giving the side the floor leans to.
constexpr u32 kFloorNormal = it::coll + 0x154;  // the floor contact's surface vector
constexpr u32 kSteep = it::landing_guard;       // 1 while the floor is too steep
// Set when the walker begins its first turn, or earlier if it is picked up, dropped or hit.
// EnteredAir reads it to tell a walker that has woken from one still waiting.
constexpr FlagBit kSideways = it::turn_to_facing;
constexpr FlagBit kSteepMark = it::ground_event_done;
constexpr u32 kSpinAxisX = 1;

// The numbers match the UnkMotion callbacks below. An undisturbed walker goes 8, 7, 9, 1 after its
// spawn; a hit one goes 11, 0, 1.
constexpr u32 kPause = 0, kWalk = 1, kTurnBack = 2, kFall = 3, kCarried = 4, kFlight = 5, kSlide = 6, kStill = 7,
              kFirstFall = 8, kQuarterTurn = 9, kFirstSlide = 10, kHop = 11;
constexpr u32 kWalkOptions = 0xB;
constexpr u32 kHiddenFlag = 0x10;
constexpr u32 kHitPause = 20;
constexpr u32 kHitSounds = 3, kSoundVolume = 0x7F, kSoundPan = 0x40;
// Pi in two precisions: the steepness limit divides the single one, while the angle formulas
// divide the double and round the result afterwards. Swapping them can change the last bit of a
// result.
constexpr u32 kPiBits = 0x40490FDB;
constexpr f64 kPiDouble = 3.141592653589793;
constexpr f64 kHitTimerCut = 60.0;

// The unit's copy of the joint header's assert texts, and the lines of its
// rotation X, Y and Z setters.
constexpr JointHeaderTexts kJointTexts{0x804D5200, 0x804D5208, 0x803F5690};
// Indexed by axis. The null assert reports the line given here and the quaternion assert the one
// after it, so 660 and 661 for Y.
constexpr u32 kSetRotLines[] = {639, 660, 681};
constexpr u32 kAxisX = 0, kAxisY = 1, kAxisZ = 2;

u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// Used as a sign: 1.0 is right, and multiplying by it points a speed or an angle the way the
// walker faces.
f64 facing(Cpu& cpu, u32 ip) { return f32_at(cpu, ip + it::facing); }
// Done on entering the standing, walking, turning, sliding, falling and hopping states. Pick-up,
// drop and throw leave the owner in place.
void forget_owner(Cpu& cpu, u32 ip) { set_word(cpu, ip + it::owner, 0); }
void save_position(Cpu& cpu, u32 ip) { copy_words(cpu, ip + var::last_pos, ip + it::pos, 12); }
void zero_velocity(Cpu& cpu, u32 ip) {
  for (const u32 axis : {8u, 4u, 0u}) store_f32(cpu, ip + it::vel + axis, 0.0);
}

// The rate goes both to the model and into the item record. Walking physics reads the record to
// match the ground speed to the animation, so the two must be set together.
void set_anim_rate(Cpu& cpu, u32 gobj, u32 ip, f64 rate) {
  store_f32(cpu, ip + it::anim_rate, rate);
  call_with_floats(cpu, at::lb_8000BA0C, {gobj_object(cpu, gobj)}, {rate});
}

// The spin axis becomes X and the model faces sideways: every later state
// change turns it to the facing itself.
void set_sideways_flags(Cpu& cpu, u32 ip) {
  // The axis field is cleared before the new axis is put in, which keeps the other bits of the
  // shared flag word.
  const u32 flags = word(cpu, ip + it::flags_dc8);
  set_word(cpu, ip + it::flags_dc8, (flags & ~it::spin_axis_mask) | (kSpinAxisX << it::spin_axis_shift));
  set_flag(cpu, ip, kSideways, true);
}

// The site tells apart calls to the same target from one function. Functions that reach this call
// from two branches pass 0 and 1; the rest use the sole site.
void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::Item_80268E5C, site, {gobj, state, options});
}

bool animation_ended(Cpu& cpu, u32 gobj) { return call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0; }

// How a joint angle store marks the matrix: tested in place, or through the
// marking call that makes the tests itself.
enum class Marking { inline_tests, marking_call };

// A rotation component of the root joint: its asserts at AssertK and the
// next site, its marking at site K.
template <Marking M, u32 K, u32 AssertK>
void store_angle(Cpu& cpu, u32 joint, u32 axis, f64 angle) {
  if constexpr (M == Marking::inline_tests) {
    set_joint_euler<kBody, K, AssertK>(cpu, kJointTexts, joint, axis, angle, kSetRotLines[axis]);
  } else {
    // The null test has to come first, because the next test already reads the joint's flags.
    if (joint == 0)
      joint_step_assert<kBody, AssertK>(cpu, kJointTexts.file, kSetRotLines[axis], kJointTexts.null_joint);
    // A joint whose rotation is a quaternion must not receive an Euler angle, since the same
    // fields would then be read with another meaning.
    if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
      joint_step_assert<kBody, AssertK + 1>(cpu, kJointTexts.file, kSetRotLines[axis] + 1, kJointTexts.quaternion);
    store_f32(cpu, joint + tul_jobj::rotate + 4 * axis, angle);
    // The angle is stored before the marking, and a joint with this flag set keeps its matrix
    // unmarked.
    if (!(rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagNoSrtDirty))
      call_from<kBody, at::TUL_JObjSetMtxDirty, K>(cpu, {joint});
  }
}

// The yaw that turns the model toward the facing, plus e toward it.
f64 facing_yaw(Cpu& cpu, u32 ip, f64 e) {
  // The result is facing * (pi/2 + e), fused in double and rounded once to single at the end.
  // Facing 1 with e 0 gives 1.571, facing -1 gives -1.571, and e of -pi/2 gives 0, the pose turned
  // to the viewer.
  const f64 f = facing(cpu, ip);
  return ppc::frsp(ppc::fmadd(ppc::fdiv(kPiDouble, 2.0), f, ppc::fmuls(f, e)));
}

// The rotation zeroed, X, Y and Z (marking sites 0 to 2).
template <Marking M>
void zero_rotation(Cpu& cpu, u32 root) {
  // Each axis uses one marking site and two assert sites, so the assert numbers go up by two. A
  // further angle store in the same function starts at marking site 3 and assert site 6.
  store_angle<M, 0, 0>(cpu, root, kAxisX, 0.0);
  store_angle<M, 1, 2>(cpu, root, kAxisY, 0.0);
  store_angle<M, 2, 4>(cpu, root, kAxisZ, 0.0);
}

// The rotation zeroed, then the yaw of e (read after the zeroing) about Y.
template <Marking M>
void zero_rotation_then_yaw(Cpu& cpu, u32 gobj, u32 ip, u32 turn_source) {
  const u32 root = gobj_object(cpu, gobj);
  zero_rotation<M>(cpu, root);
  // An offset of 0 means no angle is left to turn. Otherwise the remaining angle is taken off the
  // full yaw: with pi/2 left the yaw is 0, with nothing left it is a full quarter turn.
  const f64 e = turn_source == 0 ? 0.0 : ppc::fneg(f32_at(cpu, ip + turn_source));
  store_angle<M, 3, 6>(cpu, root, kAxisY, facing_yaw(cpu, ip, e));
}

template <Marking M>
void face_sideways(Cpu& cpu, u32 gobj, u32 ip) {
  zero_rotation_then_yaw<M>(cpu, gobj, ip, 0);
}

// The flag is cleared on the root's first child, not on the root itself.
void show_model(Cpu& cpu, u32 root) {
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {jobj_child_or_null(cpu, root), kHiddenFlag});
}

// ---- State entries ----

void itPlimmo_80281390(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // The object is taken from r3 before the first guest call, because calls use the same register
  // for their own arguments and results.
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  zero_velocity(cpu, ip);
  enter_state(cpu, gobj, kPause, 3);
  set_anim_rate(cpu, gobj, ip, 1.0);
  forget_owner(cpu, ip);
}

// The end of a slide on firm floor: the walker goes on in the direction the saved vector's X
// points. Facing right with X at -0.8 it turns back; with X at 0.8 it walks on.
void itPlimmo_80281734(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const f64 n = f32_at(cpu, ip + var::floor_normal);
  const bool right = fcmp_equal(cpu.regs, facing(cpu, ip), 1.0);
  // Both tests are strict, so an X of exactly zero lets the walker keep its direction.
  const bool turn_back = right ? fcmp_less(cpu.regs, n, 0.0) : fcmp_greater(cpu.regs, n, 0.0);
  // Each facing has its own pair of calls.
  call_at_site(cpu, turn_back ? at::itPlimmo_80281C6C : at::itPlimmo_802817A0, right ? 0 : 1, {gobj});
}

// Walking: the steep mark cleared, the model turned to the facing and the
// walking speed set, under the given marking.
template <Marking M>
void start_walking(Cpu& cpu, u32 gobj, u32 ip) {
  // Clears what the last walking collision step left, so an old steep mark doesn't outlive the
  // slide it caused.
  set_word(cpu, ip + kSteep, 0);
  // The flags go in before the state change, which reads them to pose the model.
  set_sideways_flags(cpu, ip);
  forget_owner(cpu, ip);
  call_from<kBody, at::it_802762B0>(cpu, {ip});
  enter_state(cpu, gobj, kWalk, kWalkOptions);
  set_anim_rate(cpu, gobj, ip, 1.0);
  face_sideways<M>(cpu, gobj, ip);
  // Facing -1 with a walking speed of 0.5 gives -0.5. This is the starting speed; walking physics
  // works it out again from the animation rate.
  store_f32(cpu, ip + it::vel, ppc::fmuls(facing(cpu, ip), f32_at(cpu, item::kind_attrs(cpu, ip) + attr::walk_speed)));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  // Clearing the vertical speed keeps the speed of a fall or hop out of the walk.
  store_f32(cpu, ip + it::vel + 4, 0.0);
}

// Entered when the pause runs out, on landing from a fall or flight, and after a slide that needs
// no turning back.
void itPlimmo_802817A0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  start_walking<Marking::inline_tests>(cpu, gobj, item_of(cpu, gobj));
}

void itPlimmo_80281C6C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // With phase 0 the collision callback shared with the quarter turn doesn't start the walk early;
  // here the end of the animation does that.
  set_word(cpu, ip + var::turn_phase, 0);
  // Undoes the step that met the ledge or wall. Without it the walker would turn around at the
  // place where the check failed and could fail again at once.
  copy_words(cpu, ip + it::pos, ip + var::last_pos, 12);
  store_f32(cpu, ip + var::turn_angle, 0.0);
  // The walker stands while it turns. The facing still has its old value here and is flipped when
  // the animation ends.
  store_f32(cpu, ip + it::vel, 0.0);
  call_from<kBody, at::it_802762B0>(cpu, {ip});
  enter_state(cpu, gobj, kTurnBack, 3);
  set_anim_rate(cpu, gobj, ip, 1.0);
  forget_owner(cpu, ip);
}

// The falls (state 3, and state 8 after the spawn).
template <u32 State>
void enter_fall(Cpu& cpu) {
  // The velocity is left alone, so a walker that runs out of floor keeps its forward speed as
  // gravity takes over.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  enter_state(cpu, gobj, State, 3);
  set_anim_rate(cpu, gobj, ip, 1.0);
  forget_owner(cpu, ip);
}

// Landing before the first turn. The wait timer isn't reset, so a walker that loses its floor
// while waiting goes on with the count it had.
void itPlimmo_80282CD4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  zero_velocity(cpu, ip);
  call_from<kBody, at::it_802762B0>(cpu, {ip});
  enter_state(cpu, gobj, kStill, 3);
  set_anim_rate(cpu, gobj, ip, 1.0);
  forget_owner(cpu, ip);
}

void itPlimmo_80282DE4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  set_word(cpu, ip + var::turn_phase, 1);
  // A full quarter is left to turn, so the yaw set at the end of this function is 0 and the model
  // starts from the pose it already had.
  store_f32(cpu, ip + var::turn_angle, ppc::frsp(ppc::fdiv(kPiDouble, 2.0)));
  store_f32(cpu, ip + it::vel, 0.0);
  // From here on the walker counts as awake: losing its footing now leads to state 6 instead of
  // 10.
  set_sideways_flags(cpu, ip);
  forget_owner(cpu, ip);
  enter_state(cpu, gobj, kQuarterTurn, 3);
  set_anim_rate(cpu, gobj, ip, 1.0);
  zero_rotation_then_yaw<Marking::inline_tests>(cpu, gobj, ip, var::turn_angle);
}

// ---- Events ----

void itPlimmo_Logic7_Spawned(Cpu& cpu) {
  // The counters and the throw scale are set before the first fall is entered, since the states
  // that follow use them without setting them first.
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  zero_velocity(cpu, ip);
  set_word(cpu, ip + var::wait_timer, word(cpu, item::kind_attrs(cpu, ip) + attr::first_wait));
  set_word(cpu, ip + var::pause_timer, 0);
  store_f32(cpu, ip + var::throw_scale, 1.0);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  call_from<kBody, at::itPlimmo_80282BFC>(cpu, {gobj});
  // The plain zero rotation has the model face the viewer; the sideways yaw is added by the
  // quarter turn.
  zero_rotation<Marking::inline_tests>(cpu, gobj_object(cpu, gobj));
}

// The pick-up: the carried state, and unless the walker was carried already
// the model shown, the carried animation rate and the sideways pose.
template <Marking M>
void pick_up(Cpu& cpu, u32 gobj, u32 ip) {
  // Read before the state change overwrites it. The carried animation calls this again to loop,
  // and then the state is already 4, so the model, rate and flags are left as they are.
  const u32 before = word(cpu, ip + it::state);
  enter_state(cpu, gobj, kCarried, 2);
  if (before != kCarried) {
    show_model(cpu, gobj_object(cpu, gobj));
    set_anim_rate(cpu, gobj, ip, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::carried_anim_rate));
    set_sideways_flags(cpu, ip);
  }
  if (word(cpu, ip + it::state) != kCarried) face_sideways<M>(cpu, gobj, ip);
}

void itPlimmo_Logic7_PickedUp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  pick_up<Marking::inline_tests>(cpu, gobj, item_of(cpu, gobj));
}

// A drop uses the same flight state as a throw, but it sets the sideways flags and pose itself and
// gives no throw scale.
void itPlimmo_Logic7_Dropped(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8026B390>(cpu, {gobj});
  show_model(cpu, gobj_object(cpu, gobj));
  set_sideways_flags(cpu, ip);
  enter_state(cpu, gobj, kFlight, 6);
  set_anim_rate(cpu, gobj, ip, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::carried_anim_rate));
  face_sideways<Marking::inline_tests>(cpu, gobj, ip);
}

void itPlimmo_Logic7_Thrown(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  const u32 root = gobj_object(cpu, gobj);
  // A throw that finds the walker already in flight restarts the state and keeps the model and
  // animation rate it has.
  if (word(cpu, ip + it::state) == kFlight) {
    enter_state(cpu, gobj, kFlight, 6, 0);
  } else {
    call_from<kBody, at::it_8026B390>(cpu, {gobj});
    show_model(cpu, root);
    enter_state(cpu, gobj, kFlight, 6, 1);
    set_anim_rate(cpu, gobj, ip, f32_at(cpu, item::kind_attrs(cpu, ip) + attr::carried_anim_rate));
  }
  // Done on both paths, after the state change.
  call_with_floats(cpu, at::it_80274484, {gobj, root}, {f32_at(cpu, ip + var::throw_scale)});
}

// Also called by the walking collision when the floor is too steep. The velocity is kept, so the
// slide starts with the walking speed.
void itPlimmo_Logic7_EnteredAir(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // An awake walker slides in state 6, one still in its first wait in 10.
  const bool awake = flag(cpu, ip, kSideways);
  enter_state(cpu, gobj, awake ? kSlide : kFirstSlide, 3, awake ? 0 : 1);
  set_anim_rate(cpu, gobj, ip, 1.0);
  forget_owner(cpu, ip);
}

void itPlimmo_Logic7_DmgReceived(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  enter_state(cpu, gobj, kHop, 3);
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  set_anim_rate(cpu, gobj, ip, 1.0);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const u32 h = word(cpu, attrs + attr::hop_speed_x);
  // The attribute is a signed whole number, so it is converted first and then given the direction:
  // 2 with facing -1 gives -2.
  const f64 hx = ppc::frsp(int_to_float<at::itPlimmo_Logic7_DmgReceived>(cpu, 0, h, true));
  store_f32(cpu, ip + it::vel, ppc::fmuls(hx, facing(cpu, ip)));
  const u32 v = word(cpu, attrs + attr::hop_speed_y);
  // Just the size of the vertical attribute counts: -3 and 3 both give an upward speed of 3. The
  // negation is done unsigned, where it wraps and can't overflow.
  const u32 up = i32(v) < 0 ? 0u - v : v;
  store_f32(cpu, ip + it::vel + 4, ppc::frsp(int_to_float<at::itPlimmo_Logic7_DmgReceived>(cpu, 1, up, true)));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  set_sideways_flags(cpu, ip);
  // Stored now but used after landing, when state 0 counts it down.
  set_word(cpu, ip + var::pause_timer, kHitPause);
  face_sideways<Marking::inline_tests>(cpu, gobj, ip);
  forget_owner(cpu, ip);
  // Each hit takes 60 off the remaining life; nothing here stops the timer at zero.
  store_f32(cpu, ip + it::life_timer, ppc::fsubs(f32_at(cpu, ip + it::life_timer), kHitTimerCut));
  // The last call, with no zero put in r3 after it as in the other callbacks, so the value it
  // leaves there is the function's result.
  call_from<kBody, at::it_80273130>(cpu, {gobj});
}

void itPlimmo_Logic7_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The result is 0, 1 or 2 and picks one of three words: 2 reads the sound id 8 bytes into the
  // table.
  const u32 n = call_from<kBody, at::TUL_Randi>(cpu, {kHitSounds});
  call_from<kBody, at::Item_8026AF0C>(cpu, {ip, word(cpu, at::it_803F56B8 + 4 * n), kSoundVolume, kSoundPan});
  // The bounce is for a flying walker; a walker that hits something in another state makes the
  // sound and carries on.
  if (word(cpu, ip + it::state) == kFlight) {
    call_from<kBody, at::itColl_BounceOffVictim>(cpu, {gobj});
    call_from<kBody, at::it_802725D4>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = 0;
}

// ---- State callbacks ----

// Animation of the falls and the hop: the position saved, the animation
// started again when it has run out.
template <u32 State>
void save_position_and_loop(Cpu& cpu) {
  // State must be the one this callback runs in, because the restart enters it again; another
  // number would switch the walker's state at the end of each animation.
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  save_position(cpu, item_of(cpu, gobj));
  if (animation_ended(cpu, gobj)) enter_state(cpu, gobj, State, 2);
  cpu.regs.gpr[3] = 0;
}

// Animation of the slides and the first fall: the position saved.
void save_position_only(Cpu& cpu) {
  save_position(cpu, item_of(cpu, cpu.regs.gpr[3]));
  cpu.regs.gpr[3] = 0;
}

// A grounded step that falls into Lost when the floor goes, then the
// ground check of the standing states.
template <u32 Lost>
void grounded_step(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The fall to enter is passed as a guest address. The pause of state 0 falls into 3 and returns
  // to walking, while the wait of state 7 falls into 8 and returns to waiting.
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, Lost});
  call_from<kBody, at::it_80276CB8>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void itPlimmo_UnkMotion0_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  save_position(cpu, ip);
  face_sideways<Marking::inline_tests>(cpu, gobj, ip);
  // Counted down before the test: from 20 the walk starts on the 20th call. A timer already at 0
  // becomes -1 and starts it on the first call, which is why the compare is signed and 0 is stored
  // back.
  set_word(cpu, ip + var::pause_timer, word(cpu, ip + var::pause_timer) - 1);
  if (i32(word(cpu, ip + var::pause_timer)) < 1) {
    set_word(cpu, ip + var::pause_timer, 0);
    call_from<kBody, at::itPlimmo_802817A0>(cpu, {gobj});
  }
  cpu.regs.gpr[3] = 0;
}

// The walking animation runs faster uphill in the facing direction's sense
// of the slope measure, slower against it.
void itPlimmo_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  save_position(cpu, ip);
  // The rate is 1 + 0.5 * X * facing. An X of 0.6 gives 1.3 when the walker faces right and 0.7
  // when it faces left; level floor gives 1.
  const f64 rate = ppc::fmadds(0.5, ppc::fmuls(f32_at(cpu, ip + kFloorNormal), facing(cpu, ip)), 1.0);
  set_anim_rate(cpu, gobj, ip, rate);
  if (animation_ended(cpu, gobj)) enter_state(cpu, gobj, kWalk, 2);
  cpu.regs.gpr[3] = 0;
}

void itPlimmo_UnkMotion1_Phys(Cpu& cpu) {
  const u32 ip = item_of(cpu, cpu.regs.gpr[3]);
  const f64 p = ppc::fmuls(f32_at(cpu, item::kind_attrs(cpu, ip) + attr::walk_speed), f32_at(cpu, ip + it::anim_rate));
  // The product is made positive so that the facing alone decides the direction. A walking speed
  // of 0.5 at rate 1.3 gives 0.65 to the side faced.
  const f64 speed = fcmp_less(cpu.regs, p, 0.0) ? ppc::fneg(p) : p;
  store_f32(cpu, ip + it::vel, ppc::fmuls(facing(cpu, ip), speed));
}

void itPlimmo_UnkMotion1_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // The turn-back entry is passed along for the collision step to call. A result of 0 means the
  // floor is gone, and the fall is entered without looking at the old floor contact.
  if (call_from<kBody, at::it_8026D8A4>(cpu, {gobj, at::itPlimmo_80281C6C}) == 0) {
    call_from<kBody, at::itPlimmo_80282074>(cpu, {gobj});
    cpu.regs.gpr[3] = 0;
    return;
  }
  // The second reason to turn back, tested while the walker still has floor under it.
  if (call_from<kBody, at::it_80276308>(cpu, {gobj}) != 0) {
    call_from<kBody, at::itPlimmo_80281C6C>(cpu, {gobj});
    cpu.regs.gpr[3] = 0;
    return;
  }
  f64 x = f32_at(cpu, ip + kFloorNormal);
  if (fcmp_less(cpu.regs, x, 0.0)) x = ppc::fneg(x);
  // About 0.785, compared with the size of the vector's X and not with an angle: 0.7 still walks
  // and 0.8 slides, to either side.
  const f64 limit = ppc::fdivs(ppc::single_to_double(kPiBits), 4.0);
  const u32 steep = fcmp_greater_or_equal(cpu.regs, x, limit) ? 1 : 0;
  // The word and the flag hold the same answer and have to be changed together.
  set_word(cpu, ip + kSteep, steep);
  set_flag(cpu, ip, kSteepMark, steep != 0);
  // A steep floor starts the slide in place of the ground check, so one step doesn't do both.
  if (word(cpu, ip + kSteep) == 1)
    call_from<kBody, at::itPlimmo_Logic7_EnteredAir>(cpu, {gobj});
  else
    call_from<kBody, at::it_80276CB8>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// At the end of the turning animation the walker walks again, facing the
// other way.
void itPlimmo_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  save_position(cpu, ip);
  if (animation_ended(cpu, gobj)) {
    // The walk is entered directly, not through start_walking, so the sideways speed stays 0 until
    // walking physics next runs.
    enter_state(cpu, gobj, kWalk, 2);
    store_f32(cpu, ip + it::facing, ppc::fneg(facing(cpu, ip)));
    // Computed after the facing is flipped, so the yaw goes from 1.571 to -1.571 or back. X and Z
    // are still zero from the earlier pose.
    store_angle<Marking::inline_tests, 0, 0>(cpu, gobj_object(cpu, gobj), kAxisY, facing_yaw(cpu, ip, 0.0));
  }
  cpu.regs.gpr[3] = 0;
}

// Collision of the turns: the grounded step, then walking once the quarter
// turn is done (from its animation frame in state 9).
template <u32 Frame, bool KeepFrame>
void turn_coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  call_from<kBody, at::it_8026D62C>(cpu, {gobj, at::itPlimmo_80282074});
  if (word(cpu, ip + var::turn_phase) == 2) {
    // Read before the walk is entered, which starts the animation over. State 9 then puts this
    // frame back, so the legs don't jump when the turn becomes a walk.
    const f64 anim_frame = f32_at(cpu, ip + it::anim_frame);
    start_walking<Marking::marking_call>(cpu, gobj, ip);
    if constexpr (KeepFrame) call_with_floats(cpu, at::Item_80268DD4, {gobj}, {anim_frame});
  }
  call_from<kBody, at::it_80276CB8>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

void itPlimmo_UnkMotion4_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  // Looping the carried animation goes through the pick-up again; with the state already 4 this
  // just restarts it.
  if (animation_ended(cpu, gobj)) pick_up<Marking::marking_call>(cpu, gobj, item_of(cpu, gobj));
  cpu.regs.gpr[3] = 0;
}

void itPlimmo_UnkMotion6_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  // Copied before the collision step, because that step can call itPlimmo_80281734, which reads
  // the copy.
  copy_words(cpu, ip + var::floor_normal, ip + kFloorNormal, 12);
  call_from<kBody, at::it_8026E8C4>(cpu, {gobj, at::itPlimmo_80281734, at::itPlimmo_80282074});
  cpu.regs.gpr[3] = 0;
}

void itPlimmo_UnkMotion7_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  save_position(cpu, ip);
  // Tested before counting: from 3 the timer takes three calls to reach 0 and the turn starts on
  // the fourth. Zero or less starts it at once.
  if (i32(word(cpu, ip + var::wait_timer)) < 1)
    call_from<kBody, at::itPlimmo_80282DE4>(cpu, {gobj});
  else
    set_word(cpu, ip + var::wait_timer, word(cpu, ip + var::wait_timer) - 1);
  cpu.regs.gpr[3] = 0;
}

// The quarter turn: the angle left falls by pi over the divisor each frame
// and the model follows until it faces the side.
void itPlimmo_UnkMotion9_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  save_position(cpu, ip);
  const u32 attrs = item::kind_attrs(cpu, ip);
  const f64 n = int_to_float<at::itPlimmo_UnkMotion9_Anim>(cpu, 0, word(cpu, attrs + attr::turn_divisor), true);
  // A divisor of 30 takes the angle from 1.571 to 1.466 on the first frame.
  store_f32(cpu, ip + var::turn_angle,
            ppc::frsp(ppc::fsub(f32_at(cpu, ip + var::turn_angle), ppc::fdiv(kPiDouble, n))));
  if (word(cpu, ip + var::turn_phase) == 1) {
    const f64 e = ppc::fneg(f32_at(cpu, ip + var::turn_angle));
    store_angle<Marking::inline_tests, 0, 0>(cpu, gobj_object(cpu, gobj), kAxisY, facing_yaw(cpu, ip, e));
    // The last step may pass zero: a divisor of 7 ends near -0.224, a yaw slightly beyond the
    // side. The collision callback then sees phase 2 and start_walking sets the exact quarter
    // turn.
    if (fcmp_less_or_equal(cpu.regs, f32_at(cpu, ip + var::turn_angle), 0.0)) {
      set_word(cpu, ip + var::turn_phase, 2);
      store_f32(cpu, ip + it::vel,
                ppc::fmuls(facing(cpu, ip), f32_at(cpu, item::kind_attrs(cpu, ip) + attr::walk_speed)));
    }
  }
  if (animation_ended(cpu, gobj)) enter_state(cpu, gobj, kQuarterTurn, 2);
  cpu.regs.gpr[3] = 0;
}

// The slide of a walker still in its first wait. It ends in the waiting state on floor, or in the
// first fall when there is none.
void itPlimmo_UnkMotion10_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = item_of(cpu, gobj);
  save_position(cpu, ip);
  set_anim_rate(cpu, gobj, ip, 1.0);
  cpu.regs.gpr[3] = 0;
}

namespace rk = rt::return_kind;
namespace ik = item_kind;

// Maps each guest address to its function and says whether the result is returned in r3. Bodies
// that differ in a state or a target share one template, and several callbacks come from the
// common item code.
constexpr Port kPorts[] = {
    {at::itPlimmo_Logic7_Spawned, itPlimmo_Logic7_Spawned, rk::none},
    {at::itPlimmo_80281390, itPlimmo_80281390, rk::none},
    {at::itPlimmo_UnkMotion0_Anim, itPlimmo_UnkMotion0_Anim, rk::r3},
    {at::itPlimmo_UnkMotion0_Phys, rt::empty_port, rk::none},
    {at::itPlimmo_UnkMotion0_Coll, grounded_step<at::itPlimmo_80282074>, rk::r3},
    {at::itPlimmo_80281734, itPlimmo_80281734, rk::none},
    {at::itPlimmo_802817A0, itPlimmo_802817A0, rk::none},
    {at::itPlimmo_UnkMotion1_Anim, itPlimmo_UnkMotion1_Anim, rk::r3},
    {at::itPlimmo_UnkMotion1_Phys, itPlimmo_UnkMotion1_Phys, rk::none},
    {at::itPlimmo_UnkMotion1_Coll, itPlimmo_UnkMotion1_Coll, rk::r3},
    {at::itPlimmo_80281C6C, itPlimmo_80281C6C, rk::none},
    {at::itPlimmo_UnkMotion2_Anim, itPlimmo_UnkMotion2_Anim, rk::r3},
    {at::itPlimmo_UnkMotion2_Phys, rt::empty_port, rk::none},
    {at::itPlimmo_UnkMotion2_Coll, turn_coll<72, false>, rk::r3},
    {at::itPlimmo_80282074, enter_fall<kFall>, rk::none},
    {at::itPlimmo_UnkMotion3_Anim, save_position_and_loop<kFall>, rk::r3},
    {at::itPlimmo_UnkMotion3_Phys, ik::gravity, rk::none},
    {at::itPlimmo_UnkMotion5_Coll, ik::step_then<at::it_8026E15C, at::itPlimmo_802817A0>, rk::r3},
    {at::itPlimmo_Logic7_PickedUp, itPlimmo_Logic7_PickedUp, rk::none},
    {at::itPlimmo_UnkMotion4_Anim, itPlimmo_UnkMotion4_Anim, rk::r3},
    {at::itPlimmo_UnkMotion4_Phys, rt::empty_port, rk::none},
    {at::itPlimmo_Logic7_Dropped, itPlimmo_Logic7_Dropped, rk::none},
    {at::itPlimmo_Logic7_Thrown, itPlimmo_Logic7_Thrown, rk::none},
    {at::itPlimmo_UnkMotion5_Anim, rt::return_zero_port, rk::r3},
    {at::itPlimmo_UnkMotion5_Phys, item_shared::flight_physics, rk::none},
    {at::itPlimmo_Logic7_EnteredAir, itPlimmo_Logic7_EnteredAir, rk::none},
    {at::itPlimmo_UnkMotion6_Anim, save_position_only, rk::r3},
    {at::itPlimmo_UnkMotion6_Phys, rt::empty_port, rk::none},
    {at::itPlimmo_UnkMotion6_Coll, itPlimmo_UnkMotion6_Coll, rk::r3},
    {at::itPlimmo_80282BFC, enter_fall<kFirstFall>, rk::none},
    {at::itPlimmo_UnkMotion8_Anim, save_position_only, rk::r3},
    {at::itPlimmo_UnkMotion8_Phys, ik::gravity, rk::none},
    {at::itPlimmo_UnkMotion8_Coll, ik::step_then<at::it_8026E15C, at::itPlimmo_80282CD4>, rk::r3},
    {at::itPlimmo_80282CD4, itPlimmo_80282CD4, rk::none},
    {at::itPlimmo_UnkMotion7_Anim, itPlimmo_UnkMotion7_Anim, rk::r3},
    {at::itPlimmo_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itPlimmo_UnkMotion7_Coll, grounded_step<at::itPlimmo_80282BFC>, rk::r3},
    {at::itPlimmo_80282DE4, itPlimmo_80282DE4, rk::none},
    {at::itPlimmo_UnkMotion9_Anim, itPlimmo_UnkMotion9_Anim, rk::r3},
    {at::itPlimmo_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::itPlimmo_UnkMotion9_Coll, turn_coll<80, true>, rk::r3},
    {at::itPlimmo_UnkMotion10_Anim, itPlimmo_UnkMotion10_Anim, rk::r3},
    {at::itPlimmo_UnkMotion10_Phys, rt::empty_port, rk::none},
    {at::itPlimmo_UnkMotion10_Coll, ik::step_then<at::it_8026E8C4, at::itPlimmo_80282CD4, at::itPlimmo_80282BFC>,
     rk::r3},
    {at::itPlimmo_Logic7_DmgReceived, itPlimmo_Logic7_DmgReceived, rk::r3},
    {at::itPlimmo_UnkMotion11_Anim, save_position_and_loop<kHop>, rk::r3},
    {at::itPlimmo_UnkMotion11_Phys, ik::gravity, rk::none},
    {at::itPlimmo_UnkMotion11_Coll, ik::step_then<at::it_8026E15C, at::itPlimmo_80281390>, rk::r3},
    {at::itPlimmo_Logic7_DmgDealt, itPlimmo_Logic7_DmgDealt, rk::r3},
    {at::itPlimmo_Logic7_Reflected, item_shared::reflected, rk::r3},
    {at::itPlimmo_Logic7_Clanked, item_shared::clank, rk::r3},
    {at::itPlimmo_Logic7_HitShield, item_shared::clank, rk::r3},
    {at::itPlimmo_Logic7_ShieldBounced, item_shared::shield_bounce, rk::r3},
    {at::itPlimmo_Logic7_EvtUnk, item_shared::evt_unk, rk::none},
};
// A row out of address order stops the build, so a new port has to go in at its sorted place.
static_assert(ascending(kPorts));

}  // namespace

// The one name visible outside this unit; the walker's functions become callable by their guest
// addresses once it has run.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itplimmo
