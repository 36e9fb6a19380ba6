/*
 * Moves a chain of joint records one frame forward and turns the joints to match. For each record
 * but the last it builds the joint's matrices and bends the direction D to the next record by
 * animation, gravity, wind, swing, limits, spheres and floor, then writes the turn into the joint.
 * The stages share D and the matrices as slots of one guest stack frame. The matrix kMw carries
 * each result on to the child, so records are handled from the root down. lb_8001044C opens the
 * frame, runs a Solver and restores the registers.
 */
#include "game/tu/vantor__lb__lb_00F9/chain_solver.h"

#include <initializer_list>

#include "game/port.h"
#include "game/shared/float_compare.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_vantor_lb_lb_00F9 {
namespace {

namespace at {
constexpr u32 lbColl_80005C44 = 0x80005C44;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 lbVector_RotateAboutUnitAxis = 0x8000D8F4;
constexpr u32 lbVector_CreateEulerMatrix = 0x8000E530;
constexpr u32 lb_800101C8 = 0x800101C8;
constexpr u32 lb_800103D8 = 0x800103D8;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 mpCheckFloor = 0x8004F008;
constexpr u32 sinf = 0x803263D4;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXTranspose = 0x803422D0;
constexpr u32 PSMTXTrans = 0x80342634;
constexpr u32 PSMTXScale = 0x80342668;
constexpr u32 PSMTXQuat = 0x80342690;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_QuatLib_8037EB28 = 0x8037EB28;
constexpr u32 TUL_QuatLib_8037EC4C = 0x8037EC4C;
constexpr u32 TUL_QuatLib_8037ECE0 = 0x8037ECE0;
constexpr u32 EulerToQuat = 0x8037EE0C;
constexpr u32 __assert = 0x80388220;
constexpr u32 lb_803B7280 = 0x803B7280;  // gravity direction, then the two floor directions
constexpr u32 lb_803BA194 = 0x803BA194;  // assert text: a joint still flagged as a quaternion
constexpr u32 lb_804D3740 = 0x804D3740;  // assert file name
constexpr u32 lb_804D63B0 = 0x804D63B0;
constexpr u32 lb_804D63B8 = 0x804D63B8;
constexpr u32 lb_804D7BA4 = 0x804D7BA4;
constexpr u32 lb_804D7BA8 = 0x804D7BA8;
constexpr u32 lb_804D7BB0 = 0x804D7BB0;
constexpr u32 lb_804D7BB8 = 0x804D7BB8;
constexpr u32 lb_804D7BD8 = 0x804D7BD8;
constexpr u32 lb_804D7BE0 = 0x804D7BE0;
constexpr u32 lb_804D7BE8 = 0x804D7BE8;
constexpr u32 lb_804D7BF0 = 0x804D7BF0;
constexpr u32 lb_804D7BF4 = 0x804D7BF4;
constexpr u32 lb_804D7BF8 = 0x804D7BF8;
constexpr u32 lb_804D7BFC = 0x804D7BFC;
}  // namespace at

// DynamicsChain and DynamicsJoint
constexpr u32 chain_first = 0;
constexpr u32 chain_lag_scale = 8;
constexpr u32 rec_jobj = 0;
// Updated as the solver reaches the record. Until then it holds last frame's position, which is
// what gives the chain its inertia.
constexpr u32 rec_world_pos = 44;
constexpr u32 rec_swing_axis = 56;
// The swing left over from the last frame after deceleration, applied again about rec_swing_axis.
constexpr u32 rec_swing_angle = 68;
constexpr u32 rec_length = 72;
constexpr u32 rec_follow_lag = 76;
constexpr u32 rec_restore_speed = 80;
constexpr u32 rec_twist_axis = 84;
constexpr u32 rec_rest_rotate = 88;
constexpr u32 rec_max_deviation = 104;
constexpr u32 rec_swing_decel = 132;
constexpr u32 rec_max_step = 136;
// Gravity divided by the segment length; multiplied by rec_length it gives the gravity back.
constexpr u32 rec_gravity_factor = 140;
constexpr u32 rec_next = 144;
// Collision sphere
constexpr u32 sphere_radius = 12;
constexpr u32 sphere_centre = 24;
constexpr u32 kSphereSize = 40;
// TUL_JObj
constexpr u32 jobj_parent = 0x0C;
constexpr u32 jobj_child = 0x10;
constexpr u32 jobj_flags = 0x14;
constexpr u32 jobj_rotate = 0x1C;
constexpr u32 jobj_scale = 0x2C;
constexpr u32 jobj_translate = 0x38;
constexpr u32 jobj_mtx = 0x44;
constexpr u32 kQuaternion = 0x20000;
constexpr u32 kNoSrtDirty = 0x2000000;
constexpr u32 kMaxSkip = 255;
// The frame.
constexpr u32 kFrameSize = 1056;
constexpr u32 kFloorArgument = 8;
constexpr u32 kSlotFloor = 84, kSlotTangent = 88, kSlotDistance = 92;
constexpr u32 kParentAxisCopy = 96, kEuler = 108;
constexpr u32 kFloorDir2 = 124, kFloorAxis2 = 136, kFloorPoint = 180;
constexpr u32 kFloorDir1 = 204, kFloorAxis1 = 216;
constexpr u32 kPushAxis = 296, kSphereHit = 308, kToCentre = 320, kPredicted = 332;
constexpr u32 kAxis15 = 344, kAxis14 = 356, kAxis13 = 368, kLimited = 380, kAxis11 = 392, kWindDir = 404;
constexpr u32 kNextPos = 416, kAxis10 = 428, kGravity = 440, kAxis9 = 452;
constexpr u32 kQuatTotal = 464, kQuatJoint = 480, kQuatTurn = 496, kJointEuler = 512, kParentAxis = 524;
// Scale, translation, rest and current matrix of the joint, 48 bytes each. kMcur is reused as
// scratch in write_back.
constexpr u32 kMs = 540, kMt = 588, kMrest = 636, kMcur = 684, kFinalAxis = 732, kDstart = 744, kTurned = 756;
// kD is the direction being bent, kDanim and kDrest the animated and the rest direction, kMr the
// rotation scratch and kMw the world matrix of the parent.
constexpr u32 kD = 768, kDanim = 780, kDrest = 792, kMr = 804, kMw = 852;
constexpr u32 kSavedGprs = 904, kSavedFprs = 960;

// The twist damping of one rotation word: its offset, the lines of its
// asserts and the return addresses of its quaternion assert and dirty mark.
struct Twist {
  u32 offset;
  u32 quaternion_line;
  u32 quaternion_return;
  u32 dirty_return;
};
constexpr Twist kTwistZ{jobj_rotate + 8, 682, 0x80011320, 0x80011378};
constexpr Twist kTwistX{jobj_rotate, 640, 0x800113D8, 0x80011430};
constexpr Twist kTwistY{jobj_rotate + 4, 661, 0x80011488, 0x800114E0};

// Lives for one call. What has to last until the next frame goes into the chain's records and the
// joints.
class Solver {
 public:
  explicit Solver(Cpu& cpu) : cpu_(cpu), r_(cpu.regs) {}
  void run();

 private:
  u32 at_sp(u32 offset) const { return sp_ + offset; }
  f64 single(u32 addr) { return f32_at(cpu_, addr); }
  f64 field(u32 offset) { return single(rec_ + offset); }

  // Puts integers in r3 upward and floats in f1 upward, then calls with the given return address.
  // The arguments are evaluated before a register is written, so a result still in a register can
  // be passed on.
  void call(u32 target, u32 ret, std::initializer_list<u32> gprs, std::initializer_list<f64> fprs = {}) {
    u32 n = 3;
    for (const u32 g : gprs) r_.gpr[n++] = g;
    n = 1;
    for (const f64 f : fprs) r_.fpr[n++].ps0 = f;
    rt::call_guest(cpu_, target, ret);
  }
  f64 call_f1(u32 target, u32 ret, std::initializer_list<u32> gprs, std::initializer_list<f64> fprs = {}) {
    call(target, ret, gprs, fprs);
    return r_.fpr[1].ps0;
  }
  void copy_vec(u32 from, u32 to) {
    for (u32 i = 0; i < 12; i += 4) rt::write32(cpu_, to + i, rt::read32(cpu_, from + i));
  }
  // The magnitude of v, with k_ba4_ as the reference it is compared to.
  f64 sign_fixed(f64 v) { return fcmp_less(r_, v, k_ba4_) ? ppc::fneg(v) : v; }
  f64 root_in_slot(f64 x, u32 slot) {
    // A value not above the reference comes back unchanged instead of going through the Newton
    // steps. The slot rounds the root to single precision.
    if (!fcmp_greater(r_, x, k_ba4_)) return x;
    store_f32(cpu_, at_sp(slot), refine_sqrtf(x, 3, k_ba8_, k_bb0_));
    return single(at_sp(slot));
  }
  // The call made twice, the second result negated when the first was
  // below the reference; the second call's site depends on the first.
  f64 twice_absolute(u32 target, u32 first, u32 negated, u32 kept, std::initializer_list<u32> gprs,
                     std::initializer_list<f64> fprs) {
    // Both calls must get the same inputs, as the sign decision comes from the first and the value
    // from the second.
    const bool negative = fcmp_less(r_, call_f1(target, first, gprs, fprs), k_ba4_);
    const f64 v = call_f1(target, negative ? negated : kept, gprs, fprs);
    return negative ? ppc::fneg(v) : v;
  }
  // Turns `vector` by `angle` about the unit axis of first x second.
  void turn_about(u32 vector, u32 first, u32 second, u32 axis, f64 angle, u32 cross_ret, u32 normalize_ret,
                  u32 rotate_ret) {
    // The axis slot is scratch for this turn. The order of the cross product sets the sense of
    // rotation: swapping first and second reverses the turn.
    call(at::PSVECCrossProduct, cross_ret, {first, second, axis});
    call(at::lbVector_Normalize, normalize_ret, {axis});
    call(at::lbVector_RotateAboutUnitAxis, rotate_ret, {vector, axis}, {angle});
  }
  void turn_toward(u32 vector, u32 toward, u32 axis, f64 angle, u32 cross_ret, u32 normalize_ret, u32 rotate_ret) {
    // The axis is vector x toward, so a positive angle closes the gap between the two.
    turn_about(vector, vector, toward, axis, angle, cross_ret, normalize_ret, rotate_ret);
  }
  void turn_away(u32 vector, u32 from, u32 axis, f64 angle, u32 cross_ret, u32 normalize_ret, u32 rotate_ret) {
    // The axis is from x vector, the reverse order, so a positive angle widens the gap.
    turn_about(vector, from, vector, axis, angle, cross_ret, normalize_ret, rotate_ret);
  }
  void dirty_mark(u32 jobj, u32 ret) {
    // Skips a null joint and one already marked.
    if (jobj != 0 && !jobj_mtx_dirty_flag(cpu_, jobj)) call(at::TUL_JObjSetMtxDirtySub, ret, {jobj});
  }
  void matrix_update(u32 jobj, u32 ret) {
    if (jobj != 0 && jobj_mtx_dirty_flag(cpu_, jobj)) call(at::TUL_JObjSetupMatrixSub, ret, {jobj});
  }

  void local_matrices();
  void reference_directions();
  void follow_animation();
  void gravity();
  f64 wind();
  void swing_and_limits(f64 wind_strength);
  void spheres();
  u32 floor_probe(u32 out, f64 x0, f64 y0, f64 x1, f64 y1, u32 probe_ret, u32 check_ret, u32 a, u32 b, u32 c);
  void floor();
  void write_back();
  void twist(const Twist& t);
  void advance_matrix();
  void last_record();

  Cpu& cpu_;
  rt::Regs& r_;
  u32 sp_ = 0;
  // floor_kind_ nonzero selects the flat level in floor_level_ over the stage's floors. wind_from_
  // is the index of the first record that feels the wind.
  u32 chain_ = 0, spheres_ = 0, sphere_count_ = 0, floor_kind_ = 0, wind_from_ = 0, floor_on_ = 0;
  f64 floor_level_ = 0;
  // index_ counts from the root of the chain, skipped records included.
  u32 rec_ = 0, jobj_ = 0, index_ = 0;
  // Carried from one record to the next: once the chain has met the floor, the following record is
  // laid along it.
  bool floored_ = false;
  // Loaded once in run and then used as references by the stages.
  f64 k_be8_ = 0, k_ba4_ = 0, k_ba8_ = 0, k_bb0_ = 0, k_bd8_ = 0, k_bfc_ = 0, k_bf4_ = 0, k_bf8_ = 0, k_bb8_ = 0;
};

void Solver::local_matrices() {
  const u32 j = jobj_;
  call(at::PSMTXTrans, 0x80010650, {at_sp(kMt)},
       {single(j + jobj_translate), single(j + jobj_translate + 4), single(j + jobj_translate + 8)});
  // kMcur is the parent matrix times the translation at this point, the common start of both poses
  // below.
  call(at::PSMTXConcat, 0x80010660, {at_sp(kMw), at_sp(kMt), at_sp(kMcur)});
  call(at::lbVector_CreateEulerMatrix, 0x8001066C, {at_sp(kMr), rec_ + rec_rest_rotate});
  // The rest matrix must be formed before the joint's own rotation is multiplied into kMcur, or it
  // would contain both rotations.
  call(at::PSMTXConcat, 0x8001067C, {at_sp(kMcur), at_sp(kMr), at_sp(kMrest)});
  call(at::lbVector_CreateEulerMatrix, 0x80010688, {at_sp(kMr), j + jobj_rotate});
  call(at::PSMTXConcat, 0x80010698, {at_sp(kMcur), at_sp(kMr), at_sp(kMcur)});
  // kMs and kMt are left in their slots for advance_matrix, which needs them after the rotation
  // has changed.
  call(at::PSMTXScale, 0x800106AC, {at_sp(kMs)},
       {single(j + jobj_scale), single(j + jobj_scale + 4), single(j + jobj_scale + 8)});
  call(at::PSMTXConcat, 0x800106BC, {at_sp(kMcur), at_sp(kMs), at_sp(kMcur)});
  call(at::PSMTXConcat, 0x800106CC, {at_sp(kMrest), at_sp(kMs), at_sp(kMrest)});
  // Bytes 12, 28 and 44 of the matrix are its translation column. Rotation and scale do not alter
  // it, so kMrest and kMcur share this origin.
  for (u32 row = 0; row < 3; ++row)
    store_f32(cpu_, rec_ + rec_world_pos + 4 * row, single(at_sp(kMcur + 12 + 16 * row)));
}

void Solver::reference_directions() {
  // Turns a world position into a vector from this record, so the record's own position must have
  // been updated first.
  const auto relative = [&](u32 vec) {
    for (u32 c = 0; c < 12; c += 4) store_f32(cpu_, vec + c, ppc::fsubs(single(vec + c), field(rec_world_pos + c)));
  };
  // The child's local offset sent through the rest matrix shows where the child would be in the
  // rest pose; the same offset through kMcur below gives the animated pose.
  call(at::PSMTXMultVec, 0x800106F8,
       {at_sp(kMrest), rt::read32(cpu_, jobj_ + jobj_child) + jobj_translate, at_sp(kDrest)});
  relative(at_sp(kDrest));
  call(at::PSMTXMultVec, 0x8001073C,
       {at_sp(kMcur), rt::read32(cpu_, jobj_ + jobj_child) + jobj_translate, at_sp(kDanim)});
  relative(at_sp(kDanim));
  // The next record still has last frame's position while this one has already moved. D therefore
  // trails behind the joint's motion.
  for (u32 c = 0; c < 12; c += 4) {
    const u32 next = rt::read32(cpu_, rec_ + rec_next);
    store_f32(cpu_, at_sp(kD) + c, ppc::fsubs(single(next + rec_world_pos + c), field(rec_world_pos + c)));
  }
  call(at::lbVector_Normalize, 0x800107B0, {at_sp(kDrest)});
  call(at::lbVector_Normalize, 0x800107B8, {at_sp(kDanim)});
  call(at::lbVector_Normalize, 0x800107C0, {at_sp(kD)});
  // Kept before any stage bends D. The step limit and the new swing are both measured from here.
  copy_vec(at_sp(kD), at_sp(kDstart));
}

// D toward the animated direction by the share of the angle not held back.
void Solver::follow_animation() {
  const auto lag = [&] { return ppc::fmuls(field(rec_follow_lag), single(chain_ + chain_lag_scale)); };
  // A lag that reaches the reference switches following off, which also keeps the share below
  // positive.
  if (!fcmp_less(r_, lag(), k_bb8_)) return;
  const f64 a = twice_absolute(at::lbVector_Angle, 0x800107F8, 0x8001080C, 0x80010820, {at_sp(kD), at_sp(kDanim)}, {});
  // Parallel vectors give no cross product to turn about, so the angle is tested before an axis is
  // formed.
  if (fcmp_equal(r_, k_ba4_, a)) return;
  call(at::PSVECCrossProduct, 0x8001083C, {at_sp(kD), at_sp(kDanim), at_sp(kAxis9)});
  call(at::lbVector_Normalize, 0x80010844, {at_sp(kAxis9)});
  const f64 share = ppc::frsp(ppc::fsub(k_bb8_, lag()));
  // The larger the lag, the smaller the part of the angle closed in this frame.
  call(at::lbVector_RotateAboutUnitAxis, 0x80010868, {at_sp(kD), at_sp(kAxis9)}, {ppc::fmuls(a, share)});
}

void Solver::gravity() {
  copy_vec(at::lb_803B7280, at_sp(kGravity));
  const f64 a = call_f1(at::lbVector_Angle, 0x8001088C, {at_sp(kD), at_sp(kGravity)});
  if (fcmp_equal(r_, k_ba4_, a)) return;
  const f64 s = call_f1(at::sinf, 0x80010898, {}, {a});
  // As with a pendulum, the pull follows the sine of the angle to gravity: factor 0.1 at 30
  // degrees turns D by 0.05 radians, and the pull is strongest when the segment is at right angles
  // to gravity.
  const f64 g = sign_fixed(ppc::fmuls(field(rec_gravity_factor), s));
  turn_toward(at_sp(kD), at_sp(kGravity), at_sp(kAxis10), g, 0x800108BC, 0x800108C4, 0x800108D4);
}

// The wind's strength at the next record (the reference value when no wind
// applies), D turned toward its direction.
f64 Solver::wind() {
  const u32 active = rt::read32(cpu_, sda_address(cpu_, at::lb_804D63B0));
  f64 w = sda2_f32(cpu_, at::lb_804D7BA4);
  // Without an active wind, or before the first record it applies to, D is unchanged and the
  // reference value is returned.
  if (active == 0 || i32(index_) < i32(wind_from_)) return w;
  // The wind is sampled at the far end of the segment, where it pushes. That position is still
  // last frame's.
  copy_vec(rt::read32(cpu_, rec_ + rec_next) + rec_world_pos, at_sp(kNextPos));
  w = call_f1(at::lb_800101C8, 0x80010914, {at_sp(kNextPos), at_sp(kWindDir)});
  const f64 a = call_f1(at::lbVector_Angle, 0x80010924, {at_sp(kD), at_sp(kWindDir)});
  if (fcmp_equal(r_, k_ba4_, a)) return w;
  const f64 s = call_f1(at::sinf, 0x80010930, {}, {a});
  // Divided by the length here, where gravity's factor already contains that division: strength 2,
  // sine 0.5 and length 4 turn D by 0.25.
  const f64 t = sign_fixed(ppc::fdivs(ppc::fmuls(w, s), field(rec_length)));
  turn_toward(at_sp(kD), at_sp(kWindDir), at_sp(kAxis11), t, 0x80010958, 0x80010960, 0x80010970);
  // Returns the plain magnitude, not the angle, for the comparison with gravity in
  // swing_and_limits.
  return w;
}

// Last frame's swing, the per-frame step limit, the return to rest and the
// largest deviation from it.
void Solver::swing_and_limits(f64 wind_strength) {
  const f64 swing = field(rec_swing_angle);
  // The leftover turn of the last frame keeps the chain swinging.
  if (!fcmp_equal(r_, k_bd8_, swing))
    call(at::lbVector_RotateAboutUnitAxis, 0x80010988, {at_sp(kD), rec_ + rec_swing_axis}, {swing});
  // Factor times length restores the gravity value, so 2 * 3 = 6 for gravity 6 on length 3. A wind
  // at least that strong lifts the step limit for this record.
  if (fcmp_less(r_, wind_strength, ppc::fmuls(field(rec_gravity_factor), field(rec_length)))) {
    copy_vec(at_sp(kDstart), at_sp(kLimited));
    const f64 a = call_f1(at::lbVector_Angle, 0x800109C0, {at_sp(kLimited), at_sp(kD)});
    // A limit of 0.2 and a turn of 0.5 leave D 0.2 from its start: the start direction is turned
    // by the limit and replaces D.
    if (fcmp_greater(r_, a, field(rec_max_step))) {
      call(at::PSVECCrossProduct, 0x800109DC, {at_sp(kLimited), at_sp(kD), at_sp(kAxis13)});
      call(at::lbVector_Normalize, 0x800109E4, {at_sp(kAxis13)});
      call(at::lbVector_RotateAboutUnitAxis, 0x800109F4, {at_sp(kLimited), at_sp(kAxis13)}, {field(rec_max_step)});
      copy_vec(at_sp(kLimited), at_sp(kD));
    }
  }
  if (fcmp_greater(r_, field(rec_restore_speed), k_bd8_)) {
    const f64 a = call_f1(at::lbVector_Angle, 0x80010A24, {at_sp(kDrest), at_sp(kD)});
    // Within one step of the rest direction D is set to it, as a full step would overshoot.
    if (fcmp_less(r_, a, field(rec_restore_speed)))
      copy_vec(at_sp(kDrest), at_sp(kD));
    else
      turn_toward(at_sp(kD), at_sp(kDrest), at_sp(kAxis14), field(rec_restore_speed), 0x80010A5C, 0x80010A64,
                  0x80010A74);
  }
  // Measured again because the return to rest has moved D. With an angle of 1.0 and a limit of
  // 0.7, D is turned back by 0.3. Spheres and floor come later and may push D past this limit.
  const f64 a = call_f1(at::lbVector_Angle, 0x80010A80, {at_sp(kDrest), at_sp(kD)});
  if (fcmp_greater(r_, a, field(rec_max_deviation)))
    turn_toward(at_sp(kD), at_sp(kDrest), at_sp(kAxis15), ppc::fsubs(a, field(rec_max_deviation)), 0x80010AA0,
                0x80010AA8, 0x80010ABC);
}

// D turned out of every sphere the segment to the predicted next position
// touches, onto the cone of tangents.
void Solver::spheres() {
  if (sphere_count_ == 0) return;
  call(at::lbVector_Normalize, 0x80010ACC, {at_sp(kD)});
  // Each sphere works on the D left by the one before, so the order of the array affects the
  // result.
  for (u32 i = 0; i32(i) < i32(sphere_count_); ++i) {
    const u32 s = spheres_ + kSphereSize * i;
    // The far end of the segment if D stayed as it is. It is computed anew for each sphere because
    // the one before may have turned D.
    for (u32 c = 0; c < 12; c += 4)
      store_f32(cpu_, at_sp(kPredicted) + c,
                ppc::fmadds(single(at_sp(kD) + c), field(rec_length), field(rec_world_pos + c)));
    for (u32 c = 0; c < 12; c += 4)
      store_f32(cpu_, at_sp(kToCentre) + c, ppc::fsubs(single(s + sphere_centre + c), field(rec_world_pos + c)));
    const f64 vx = single(at_sp(kToCentre)), vy = single(at_sp(kToCentre) + 4), vz = single(at_sp(kToCentre) + 8);
    const f64 dist =
        root_in_slot(ppc::fadds(ppc::fmuls(vz, vz), ppc::fadds(ppc::fmuls(vx, vx), ppc::fmuls(vy, vy))), kSlotDistance);
    // A joint that is not outside the sphere has no tangent to turn to, so the sphere is skipped.
    if (!fcmp_greater(r_, dist, single(s + sphere_radius))) continue;
    call(at::lbColl_80005C44, 0x80010BD4,
         {rec_ + rec_world_pos, at_sp(kPredicted), s + sphere_centre, at_sp(kSphereHit)},
         {sda2_f32(cpu_, at::lb_804D7BE0), single(s + sphere_radius)});
    if (r_.gpr[3] == 0) continue;
    // The angle between the direction to the sphere's centre and D; the smaller it is, the deeper
    // the segment cuts in.
    const f64 b = call_f1(at::lbVector_Angle, 0x80010BE8, {at_sp(kToCentre), at_sp(kD)});
    if (fcmp_equal(r_, k_bd8_, b)) continue;
    // The radius widened by a small term, so the tangent is taken to a slightly different sphere
    // than the one tested for contact.
    const f64 reach = ppc::frsp(ppc::fadd(k_be8_, single(s + sphere_radius)));
    const f64 q = root_in_slot(ppc::fmsubs(dist, dist, ppc::fmuls(reach, reach)), kSlotTangent);
    // The half angle of the tangent cone. Distance 5 and reach 3 give a tangent length of 4 and an
    // angle of about 0.644; with b = 0.5, D is turned outward by about 0.144.
    const f64 c = sign_fixed(call_f1(at::atan2f, 0x80010C5C, {}, {reach, q}));
    const f64 e = ppc::fsubs(c, b);
    // A D already outside the cone has a negative difference and stays put.
    if (fcmp_greater(r_, e, k_bd8_))
      turn_away(at_sp(kD), at_sp(kToCentre), at_sp(kPushAxis), e, 0x80010C88, 0x80010C90, 0x80010CA0);
  }
}

// A floor probe from (x0, y0) to (x1, y1): the flat level of the caller, or
// the stage's floors; r3 nonzero on contact.
u32 Solver::floor_probe(u32 out, f64 x0, f64 y0, f64 x1, f64 y1, u32 probe_ret, u32 check_ret, u32 a, u32 b, u32 c) {
  // The two probes differ in their floor data but share the output vector and the contact flag in
  // r3.
  if (floor_kind_ != 0) {
    call(at::lb_800103D8, probe_ret, {at_sp(out)}, {x0, y0, x1, y1, floor_level_});
  } else {
    // The ninth integer argument. Eight fit in r3 to r10, so this one goes into the frame's
    // argument slot before the call.
    rt::write32(cpu_, at_sp(kFloorArgument), 0);
    call(at::mpCheckFloor, check_ret, {at_sp(out), at_sp(a), at_sp(b), at_sp(c), 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0},
         {x0, y0, x1, y1, sda2_f32(cpu_, at::lb_804D7BE0)});
  }
  return r_.gpr[3];
}

// Keeps the chain off the floor: D replaced by a floor direction turned
// toward it when the record or its segment meets the floor.
void Solver::floor() {
  if (floor_on_ == 0) return;
  const f64 floor_turn = sda2_f32(cpu_, at::lb_804D7BF0);
  if (floored_) {
    // The previous record met the floor, so this segment is laid along the first floor direction
    // whether or not its own probe hits.
    copy_vec(at::lb_803B7280 + 12, at_sp(kFloorDir1));
    call(at::lbVector_Normalize, 0x80010CE0, {at_sp(kD)});
    const f64 length = field(rec_length);
    const f64 x = ppc::fmadds(single(at_sp(kD)), length, field(rec_world_pos));
    const f64 y = ppc::fmadds(single(at_sp(kD) + 4), length, field(rec_world_pos + 4));
    // A short vertical probe through the segment's far end, from k_bb8_ above it to k_bb8_ below.
    // Its result decides whether the next record is still treated as lying on the floor.
    const u32 hit = floor_probe(260, x, ppc::frsp(ppc::fadd(k_bb8_, y)), x, ppc::frsp(ppc::fsub(y, k_bb8_)), 0x80010D24,
                                0x80010D70, 232, 228, 248);
    // The probe used the old D, and D still supplies the side to turn toward here, so it is
    // replaced last.
    call(at::PSVECCrossProduct, 0x80010D84, {at_sp(kFloorDir1), at_sp(kD), at_sp(kFloorAxis1)});
    call(at::lbVector_Normalize, 0x80010D8C, {at_sp(kFloorAxis1)});
    call(at::lbVector_RotateAboutUnitAxis, 0x80010D9C, {at_sp(kFloorDir1), at_sp(kFloorAxis1)}, {floor_turn});
    copy_vec(at_sp(kFloorDir1), at_sp(kD));
    floored_ = hit != 0;
    return;
  }
  copy_vec(at::lb_803B7280 + 24, at_sp(kFloorDir2));
  call(at::lbVector_Normalize, 0x80010DEC, {at_sp(kD)});
  const f64 px = field(rec_world_pos);
  const f64 py = field(rec_world_pos + 4);
  // First asks whether the joint itself is at the floor, with a vertical probe that ends at the
  // joint.
  if (floor_probe(kFloorPoint, px, ppc::frsp(ppc::fadd(k_bb8_, py)), px, py, 0x80010E14, 0x80010E5C, 152, 148, 168) !=
      0) {
    turn_toward(at_sp(kFloorDir2), at_sp(kD), at_sp(kFloorAxis2), floor_turn, 0x80010E74, 0x80010E7C, 0x80010E8C);
    floored_ = true;
    copy_vec(at_sp(kFloorDir2), at_sp(kD));
    return;
  }
  // The joint is clear, so the segment as a whole is probed, from the joint to its predicted far
  // end.
  const f64 length = field(rec_length);
  const f64 nx = ppc::fmadds(single(at_sp(kD)), length, px);
  const f64 ny = ppc::fmadds(single(at_sp(kD) + 4), length, py);
  if (floor_probe(kFloorPoint, px, py, nx, ny, 0x80010EDC, 0x80010F10, 152, 148, 168) == 0) {
    // No contact: D keeps the direction the earlier stages gave it.
    floored_ = false;
    return;
  }
  // The angle at which the next record just reaches the floor point.
  const f64 dy = sign_fixed(ppc::fsubs(field(rec_world_pos + 4), single(at_sp(kFloorPoint) + 4)));
  // The horizontal reach of a segment of this length that drops by dy. For length 5 and dy 3 it is
  // 4, and atan2(4, 3) below gives about 0.927 radians from the vertical.
  const f64 q = root_in_slot(ppc::fnmsubs(dy, dy, ppc::fmuls(field(rec_length), field(rec_length))), kSlotFloor);
  const f64 c = twice_absolute(at::atan2f, 0x80010F9C, 0x80010FB0, 0x80010FC4, {}, {q, dy});
  turn_toward(at_sp(kFloorDir2), at_sp(kD), at_sp(kFloorAxis2), c, 0x80010FD8, 0x80010FE0, 0x80010FF0);
  floored_ = true;
  copy_vec(at_sp(kFloorDir2), at_sp(kD));
}

// The final direction, the swing remembered for the next frame, and the
// joint turned so that its child points along D.
void Solver::write_back() {
  const f64 a = call_f1(at::lbVector_Angle, 0x80011020, {at_sp(kDanim), at_sp(kD)});
  call(at::PSVECCrossProduct, 0x80011034, {at_sp(kDanim), at_sp(kD), at_sp(kFinalAxis)});
  call(at::lbVector_Normalize, 0x8001103C, {at_sp(kFinalAxis)});
  // D is formed again as the animated direction turned about the final axis by a, the same turn
  // that is applied to the joint further down.
  copy_vec(at_sp(kDanim), at_sp(kTurned));
  call(at::lbVector_RotateAboutUnitAxis, 0x80011064, {at_sp(kTurned), at_sp(kFinalAxis)}, {a});
  copy_vec(at_sp(kTurned), at_sp(kD));

  // Floor contact ends the swing. Otherwise the whole change of D in this frame, whatever stage
  // caused it, becomes the swing of the next.
  if (floored_)
    store_f32(cpu_, rec_ + rec_swing_angle, k_ba4_);
  else
    store_f32(cpu_, rec_ + rec_swing_angle, call_f1(at::lbVector_Angle, 0x80011098, {at_sp(kDstart), at_sp(kD)}));
  // With no real swing the start and end directions are nearly parallel and give no dependable
  // axis, so the old one is kept.
  if (fcmp_greater(r_, sign_fixed(field(rec_swing_angle)), k_bd8_)) {
    call(at::PSVECCrossProduct, 0x800110C4, {at_sp(kDstart), at_sp(kD), rec_ + rec_swing_axis});
    call(at::lbVector_Normalize, 0x800110CC, {rec_ + rec_swing_axis});
  }
  // The swing loses a fixed amount per frame and stops at the reference: with a deceleration of
  // 0.1, a swing of 0.3 becomes 0.2, and one of 0.05 ends.
  const f64 v = field(rec_swing_angle);
  if (!fcmp_equal(r_, k_bd8_, v)) {
    const f64 decel = field(rec_swing_decel);
    if (fcmp_greater(r_, v, decel))
      store_f32(cpu_, rec_ + rec_swing_angle, ppc::fsubs(v, decel));
    else if (fcmp_less(r_, v, ppc::fneg(decel)))
      store_f32(cpu_, rec_ + rec_swing_angle, ppc::fadds(v, decel));
    else
      store_f32(cpu_, rec_ + rec_swing_angle, k_ba4_);
  }

  // A turn this small leaves the joint's rotation as animated. The return comes after the swing
  // was stored, so the next frame still has it.
  if (fcmp_less(r_, a, k_bf4_) && fcmp_greater(r_, a, k_bf8_)) return;
  // The axis is in world space but the joint's rotation is relative to its parent. The transpose
  // of a rotation is its inverse, so it brings the axis into the parent's space. This overwrites
  // kMcur.
  call(at::PSMTXTranspose, 0x8001113C, {at_sp(kMw), at_sp(kMcur)});
  call(at::PSMTXMultVec, 0x8001114C, {at_sp(kMcur), at_sp(kFinalAxis), at_sp(kParentAxis)});
  copy_vec(at_sp(kParentAxis), at_sp(kParentAxisCopy));
  // One component outside the small band is enough to go on. An axis with all three inside it is
  // dropped and the joint stays unturned.
  bool significant = false;
  for (u32 c = 0; c < 12 && !significant; c += 4) {
    const f64 component = single(at_sp(kParentAxisCopy) + c);
    significant = fcmp_greater_or_equal(r_, component, k_bf4_) || fcmp_less_or_equal(r_, component, k_bf8_);
  }
  if (!significant) return;
  call(at::TUL_QuatLib_8037ECE0, 0x800111DC, {at_sp(kParentAxis), at_sp(kQuatTurn)}, {a});
  for (u32 c = 0; c < 12; c += 4) store_f32(cpu_, at_sp(kJointEuler) + c, single(jobj_ + jobj_rotate + c));
  call(at::EulerToQuat, 0x80011200, {at_sp(kJointEuler), at_sp(kQuatJoint)});
  // Joins the turn and the animated rotation into one quaternion. The steps after it go through a
  // matrix back to the Euler angles that the joint stores.
  call(at::TUL_QuatLib_8037EC4C, 0x80011210, {at_sp(kQuatTurn), at_sp(kQuatJoint), at_sp(kQuatTotal)});
  call(at::PSMTXQuat, 0x8001121C, {at_sp(kMcur), at_sp(kQuatTotal)});
  call(at::TUL_QuatLib_8037EB28, 0x80011228, {at_sp(kMcur), at_sp(kEuler)});
  // The fourth word is the stack word the solver never writes.
  for (u32 c = 0; c < 16; c += 4) rt::write32(cpu_, jobj_ + jobj_rotate + c, rt::read32(cpu_, at_sp(kEuler) + c));
  // Marked after the words are written, so that the next rebuild uses the new rotation. A joint
  // with kNoSrtDirty set is not marked.
  if ((rt::read32(cpu_, jobj_ + jobj_flags) & kNoSrtDirty) == 0) dirty_mark(jobj_, 0x800112B4);
  // The rotation words now hold Euler angles. twist runs next and asserts if this flag is still
  // set.
  call(at::TUL_JObjClearFlagsAll, 0x800112C0, {jobj_, kQuaternion});
}

// The joint's rotation about the bone's own axis damped.
void Solver::twist(const Twist& t) {
  // Runs in each frame, even when write_back returned early. The other two rotation words are left
  // alone.
  const f64 v = ppc::fmuls(k_bfc_, single(jobj_ + t.offset));
  if (rt::read32(cpu_, jobj_ + jobj_flags) & kQuaternion)
    call(at::__assert, t.quaternion_return, {at::lb_804D3740, t.quaternion_line, at::lb_803BA194});
  store_f32(cpu_, jobj_ + t.offset, v);
  if ((rt::read32(cpu_, jobj_ + jobj_flags) & kNoSrtDirty) == 0) dirty_mark(jobj_, t.dirty_return);
}

void Solver::advance_matrix() {
  // Rebuilds kMw as parent, translation, rotation and scale, to serve as the next joint's parent.
  // It must follow write_back and twist, because the rotation is read from the joint again and has
  // to be the final one.
  call(at::PSMTXConcat, 0x800114F0, {at_sp(kMw), at_sp(kMt), at_sp(kMw)});
  call(at::lbVector_CreateEulerMatrix, 0x800114FC, {at_sp(kMr), jobj_ + jobj_rotate});
  call(at::PSMTXConcat, 0x8001150C, {at_sp(kMw), at_sp(kMr), at_sp(kMw)});
  call(at::PSMTXConcat, 0x8001151C, {at_sp(kMw), at_sp(kMs), at_sp(kMw)});
}

// The last record follows its joint's transform; its joint is not turned.
void Solver::last_record() {
  // Without a next record there is no direction to solve. kMr holds the translation, the rotation
  // and the scale in turn, each multiplied into kMw before the next replaces it.
  const u32 j = jobj_;
  call(at::PSMTXTrans, 0x80011548, {at_sp(kMr)},
       {single(j + jobj_translate), single(j + jobj_translate + 4), single(j + jobj_translate + 8)});
  call(at::PSMTXConcat, 0x80011558, {at_sp(kMw), at_sp(kMr), at_sp(kMw)});
  call(at::lbVector_CreateEulerMatrix, 0x80011564, {at_sp(kMr), j + jobj_rotate});
  call(at::PSMTXConcat, 0x80011574, {at_sp(kMw), at_sp(kMr), at_sp(kMw)});
  call(at::PSMTXScale, 0x80011588, {at_sp(kMr)},
       {single(j + jobj_scale), single(j + jobj_scale + 4), single(j + jobj_scale + 8)});
  call(at::PSMTXConcat, 0x80011598, {at_sp(kMw), at_sp(kMr), at_sp(kMw)});
  // The record before this one reads the position in the next frame as the far end of its segment.
  for (u32 row = 0; row < 3; ++row) store_f32(cpu_, rec_ + rec_world_pos + 4 * row, single(at_sp(kMw + 12 + 16 * row)));
}

void Solver::run() {
  // The arguments are taken out of the registers first, as each guest call below may overwrite
  // them.
  chain_ = r_.gpr[3];
  spheres_ = r_.gpr[4];
  sphere_count_ = r_.gpr[5];
  floor_kind_ = r_.gpr[6];
  const u32 skip = r_.gpr[7];
  wind_from_ = r_.gpr[8];
  floor_on_ = r_.gpr[9];
  floor_level_ = r_.fpr[1].ps0;
  sp_ = r_.gpr[1];
  // A nonzero byte in this global turns the solver off for all chains.
  if (rt::read8(cpu_, sda_address(cpu_, at::lb_804D63B8)) != 0 || chain_ == 0) return;
  rec_ = rt::read32(cpu_, chain_ + chain_first);
  if (rec_ == 0 || i32(skip) > i32(kMaxSkip)) return;
  // Skipped records keep their state. The skip must be smaller than the number of records, since
  // the walk does not test for the end of the chain.
  for (i32 n = 0; n < i32(skip); ++n, ++index_) rec_ = rt::read32(cpu_, rec_ + rec_next);

  const u32 parent = rt::read32(cpu_, rt::read32(cpu_, rec_ + rec_jobj) + jobj_parent);
  if (parent == 0) {
    call(at::PSMTXIdentity, 0x80010610, {at_sp(kMw)});
  } else {
    // Marking and then updating forces a rebuild, so kMw starts from the parent's current matrix
    // even if that was not flagged dirty.
    dirty_mark(parent, 0x800105B0);
    matrix_update(parent, 0x800105F8);
    call(at::PSMTXCopy, 0x80010604, {parent + jobj_mtx, at_sp(kMw)});
  }
  jobj_ = rt::read32(cpu_, rec_ + rec_jobj);
  k_be8_ = sda2_f64(cpu_, at::lb_804D7BE8);
  k_ba4_ = sda2_f32(cpu_, at::lb_804D7BA4);
  k_ba8_ = sda2_f64(cpu_, at::lb_804D7BA8);
  k_bb0_ = sda2_f64(cpu_, at::lb_804D7BB0);
  k_bd8_ = sda2_f64(cpu_, at::lb_804D7BD8);
  k_bfc_ = sda2_f32(cpu_, at::lb_804D7BFC);
  k_bf4_ = sda2_f32(cpu_, at::lb_804D7BF4);
  k_bf8_ = sda2_f32(cpu_, at::lb_804D7BF8);
  k_bb8_ = sda2_f64(cpu_, at::lb_804D7BB8);

  // The last record is left out, because each stage here needs the one after it.
  while (rt::read32(cpu_, rec_ + rec_next) != 0) {
    local_matrices();
    reference_directions();
    follow_animation();
    gravity();
    // wind is the argument and so finishes first: its turn of D is in place before the swing and
    // the limits apply.
    swing_and_limits(wind());
    spheres();
    floor();
    write_back();
    // The code stored at set-up: -1 for z and 0 for x, with other values taken as y.
    const i32 axis = i32(rt::read32(cpu_, rec_ + rec_twist_axis));
    twist(axis == -1 ? kTwistZ : axis == 0 ? kTwistX : kTwistY);
    advance_matrix();
    // Joints and records advance together, which holds because the set-up followed the same
    // first-child path.
    jobj_ = rt::read32(cpu_, jobj_ + jobj_child);
    ++index_;
    rec_ = rt::read32(cpu_, rec_ + rec_next);
  }
  last_record();
}

}  // namespace

void lb_8001044C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // Kept apart from the frame's copy for leave_block_port at the end.
  const u32 entry_lr = r.lr;
  enter_frame(cpu, kFrameSize);
  // f31 goes to the highest slot, 960 + 8 * 11 = 1048, and f20 to 960. The restoring loop must use
  // the same formula.
  for (u32 n = 31; n >= 20; --n) save_fpr(cpu, n, kSavedFprs + 8 * (n - 20));
  save_gprs(cpu, 18, kSavedGprs);
  // The Solver takes its frame base from r1, so the frame must be open before run starts.
  Solver(cpu).run();
  // The return address is read back while r1 still points at this frame; its slot lies just above
  // it, at 1056 + 4.
  r.gpr[0] = read_slot(cpu, r.gpr[1] + kFrameSize + 4);
  for (u32 n = 31; n >= 20; --n) restore_fpr(cpu, n, kSavedFprs + 8 * (n - 20));
  restore_gprs(cpu, 18, kSavedGprs);
  r.gpr[1] += kFrameSize;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_lb_lb_00F9
