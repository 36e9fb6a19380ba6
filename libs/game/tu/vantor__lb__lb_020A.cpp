// Joint orientation helpers of the fighters' ground alignment: the joint's
// world matrix with the scale of its ancestors taken out, a turn about a
// world axis, a tilt toward a direction and the two-joint chain solver.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_thunks.h"
#include "game/shared/float_argument.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/square_root.h"
#include "game/shared/vec3.h"

namespace korv::game::tu::u_vantor_lb_lb_020A {
namespace {

namespace at {
constexpr u32 TUL_JObjSetupMatrix = 0x80007D68;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 fn_80020AEC = 0x80020AEC;
constexpr u32 lbBgFlash_80020E38 = 0x80020E38;
constexpr u32 fn_8002113C = 0x8002113C;
constexpr u32 lbBgFlash_80021410 = 0x80021410;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 acosf = 0x80022D1C;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXTranspose = 0x803422D0;
constexpr u32 MTXRotRad = 0x80342418;
constexpr u32 PSMTXRotAxisRad = 0x80342530;
constexpr u32 PSMTXQuat = 0x80342690;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSVECMag = 0x80342DFC;
constexpr u32 TUL_MtxInverseConcat = 0x80379598;
constexpr u32 TUL_MkRotationMtx = 0x8037A120;
constexpr u32 TUL_MtxQuat = 0x8037A230;
constexpr u32 MatToQuat = 0x8037E708;
constexpr u32 TUL_QuatLib_8037EB28 = 0x8037EB28;
constexpr u32 jobj_quaternion_text = 0x803BB060;
constexpr u32 jobj_file_name = 0x804D3850;
constexpr u32 jobj_not_null_text = 0x804D3858;
constexpr u32 jobj_vector_text = 0x804D3860;
}  // namespace at

// Frame offsets used by fn_80020AEC: the 12-byte column vector ends exactly where the 48-byte
// ancestor matrix begins, so neither can grow without moving the other.
constexpr u32 kVector = 44;
constexpr u32 kAncestorMatrix = 56;
constexpr u32 kJObjLine = 1144;
constexpr u32 kColumnLimit = 0x2EDBE6FF;    // 1.0e-10f
constexpr u32 kAncestorLimit = 0x3727C5AC;  // 1.0e-5f

constexpr JointHeaderTexts kJointTexts{at::jobj_file_name, at::jobj_not_null_text, at::jobj_quaternion_text};

// `site` numbers the assert among the caller's.
void assert_joint(Cpu& cpu, u32 jobj, u32 site, u32 line = kJObjLine) {
  if (jobj == 0) call___assert(cpu, at::jobj_file_name, line, at::jobj_not_null_text, site);
}

// 1/|column| when the column is longer than `limit`, else |column| itself;
// `site` numbers the length call (the joint's own columns 0, the ancestors'
// 1: a loop each).
f64 column_factor(Cpu& cpu, u32 vector, u32 limit, u32 site) {
  // A column of zero length gets the factor 0 and stays zero, so there is no division by zero; a
  // column of length 4 gets 0.25.
  call_at_site(cpu, at::PSVECMag, site, {vector});
  const f64 m = cpu.regs.fpr[1].ps0;
  return fcmp_greater(cpu.regs, m, ppc::single_to_double(limit)) ? ppc::fdivs(1.0, m) : m;
}

// Matrices are three rows of four words, 16 bytes a row, so column 2 sits at offsets 8, 24 and 40.
// The words move as raw bits, which leaves the floats unrounded.
void column_to_vector(Cpu& cpu, u32 matrix, u32 column, u32 vector) {
  for (u32 row = 0; row < 3; ++row) rt::write32(cpu, vector + 4 * row, rt::read32(cpu, matrix + 16 * row + 4 * column));
}
void vector_to_column(Cpu& cpu, u32 vector, u32 matrix, u32 column) {
  for (u32 row = 0; row < 3; ++row) rt::write32(cpu, matrix + 16 * row + 4 * column, rt::read32(cpu, vector + 4 * row));
}
void scale_vector(Cpu& cpu, u32 vector, f64 factor) {
  for (u32 c = 0; c < 12; c += 4) store_f32(cpu, vector + c, ppc::fmuls(f32_at(cpu, vector + c), factor));
}

// r3 is the joint and r4 the matrix to fill. The joint needs a parent, as the second assert and
// the first inverse both use it. The result is A(root) * ... * A(parent) * L, where L is the joint
// relative to its parent and each A is an ancestor's local matrix with its basis columns brought
// to unit length.
void fn_80020AEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0xA8);
  const u32 jobj = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 vector = cpu.regs.gpr[1] + kVector;
  const u32 ancestor_matrix = cpu.regs.gpr[1] + kAncestorMatrix;
  assert_joint(cpu, jobj, 0);
  call_args<kBody, at::TUL_JObjSetupMatrix, 0>(cpu, jobj);
  const u32 parent = jobj_parent_or_null(cpu, jobj);
  assert_joint(cpu, parent, 1);
  call_args<kBody, at::TUL_JObjSetupMatrix, 1>(cpu, parent);
  // The inverse of the parent's world matrix times the joint's leaves the joint's local matrix.
  // Both must be up to date first, hence the two setup calls above.
  call_args<kBody, at::TUL_MtxInverseConcat, 0>(cpu, parent + tul_jobj::mtx, jobj + tul_jobj::mtx, out);
  // Each local basis column takes the length of the joint's world column.
  for (u32 i = 0; i < 3; ++i) {
    column_to_vector(cpu, out, i, vector);
    const f64 k = column_factor(cpu, vector, kColumnLimit, 0);
    const u32 world = jobj + tul_jobj::mtx + 4 * i;
    // The sum is rounded to single after each step, so the order of the rows (1 and 0, then 2) is
    // part of the result; regrouping could change the last bit.
    const f64 a = f32_at(cpu, world + 16);
    const f64 b = f32_at(cpu, world);
    const f64 c = f32_at(cpu, world + 32);
    const f64 length = guest_sqrtf(ppc::fadds(ppc::fmuls(c, c), ppc::fadds(ppc::fmuls(a, a), ppc::fmuls(b, b))));
    // One multiply both normalizes the column and gives it the world length: a local column of
    // length 2 whose world column is 6 long is scaled by 0.5 * 6 = 3 and ends 6 long.
    scale_vector(cpu, vector, ppc::fmuls(k, length));
    vector_to_column(cpu, vector, out, i);
  }
  // Under the scale-free transforms of all ancestors.
  for (u32 a = jobj_parent_or_null(cpu, jobj); a != 0; a = jobj_parent_or_null(cpu, a)) {
    // Below the root, an ancestor's local matrix again comes from the inverse of its parent. The
    // root has no parent, so its world matrix already is its local one.
    if (jobj_parent_or_null(cpu, a) != 0) {
      call_args<kBody, at::TUL_JObjSetupMatrix, 2>(cpu, a);
      const u32 g = jobj_parent_or_null(cpu, a);
      assert_joint(cpu, g, 2);
      call_args<kBody, at::TUL_JObjSetupMatrix, 3>(cpu, g);
      call_args<kBody, at::TUL_MtxInverseConcat, 1>(cpu, g + tul_jobj::mtx, a + tul_jobj::mtx, ancestor_matrix);
    } else {
      call_args<kBody, at::TUL_JObjSetupMatrix, 4>(cpu, a);
      call_args<kBody, at::PSMTXCopy>(cpu, a + tul_jobj::mtx, ancestor_matrix);
    }
    // This covers the three basis columns; column 3, the translation, keeps its value.
    for (u32 i = 0; i < 3; ++i) {
      column_to_vector(cpu, ancestor_matrix, i, vector);
      scale_vector(cpu, vector, column_factor(cpu, vector, kAncestorLimit, 1));
      vector_to_column(cpu, vector, ancestor_matrix, i);
    }
    // The ancestor goes on the left and the walk runs from the parent upward, so each product
    // carries the result so far into the next frame out. Swapping the operands would give a
    // different rotation.
    call_args<kBody, at::PSMTXConcat>(cpu, ancestor_matrix, out, out);
  }
}


// Turns the joint by f1 about an axis given in world space: the axis into
// the joint's scale-free frame, composed on the right of its rotation.
void fn_8002113C(Cpu& cpu) {
  // The joint must have a parent, because fn_80020AEC asserts one.
  rt::Frame frame = rt::frame_enter(cpu, 288);
  const u32 jobj = cpu.regs.gpr[3];
  const u32 axis = cpu.regs.gpr[4];
  const f64 angle = cpu.regs.fpr[1].ps0;
  const u32 sp = cpu.regs.gpr[1];
  const u32 world = sp + 36, local_axis = sp + 84, composed = sp + 124, turn = sp + 172, current = sp + 220;
  jobj_setup_matrix_if_dirty<kBody>(cpu, jobj);
  call_args<kBody, at::fn_80020AEC>(cpu, jobj, world);
  // The transpose takes the place of an inverse: component i of local_axis comes from the dot
  // product of basis column i with the world axis.
  call_args<kBody, at::PSMTXTranspose>(cpu, world, world);
  call_args<kBody, at::PSMTXMultVec>(cpu, world, axis, local_axis);
  // The angle is handed over negated, so an f1 of 0.2 builds a turn of -0.2 about the local axis.
  // The signs that lbBgFlash_80021410 passes in depend on this.
  cpu.regs.fpr[1].ps0 = float_argument(ppc::fneg(angle));
  call_args<kBody, at::PSMTXRotAxisRad>(cpu, turn, local_axis);
  // This flag tells whether the rotate field holds a quaternion or Euler angles. Both forms go
  // through a matrix so that the same turn can be composed with them, and each is converted back
  // to the form it was read in.
  const bool quaternion = rt::read32(cpu, jobj + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion;
  const u32 rotation = quaternion ? sp + 96 : sp + 112;
  // Each rotation form reads the joint behind a null check of its own (the
  // temporary's check beside it never fires); the store back has a third.
  assert_joint(cpu, jobj, quaternion ? 0 : 2, 699);
  copy_words(cpu, rotation, jobj + tul_jobj::rotate, 16);
  if (quaternion) {
    call_args<kBody, at::TUL_MtxQuat>(cpu, current, rotation);
    call_args<at::fn_8002113C, at::PSMTXConcat, 0>(cpu, current, turn, composed);
    call_args<kBody, at::MatToQuat>(cpu, composed, rotation);
  } else {
    call_args<kBody, at::TUL_MkRotationMtx>(cpu, current, rotation);
    call_args<at::fn_8002113C, at::PSMTXConcat, 1>(cpu, current, turn, composed);
    call_args<kBody, at::TUL_QuatLib_8037EB28>(cpu, composed, rotation);
  }
  assert_joint(cpu, jobj, 4, 618);
  // Here the stored rotation changes but the matrix is just marked stale, unlike in
  // lbBgFlash_80020E38. Code that reads the world matrix directly afterwards has to set it up
  // first.
  copy_words(cpu, jobj + tul_jobj::rotate, rotation, 16);
  jobj_mark_mtx_dirty_if_clean<kBody>(cpu, jobj);
}

// Tilts the joint about its own Z axis toward the direction at r4, by an
// angle clamped to [-f2, f1]; the matrix is rebuilt at once.
void lbBgFlash_80020E38(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 240);
  rt::Regs& r = cpu.regs;
  const u32 jobj = r.gpr[3];
  const u32 direction = r.gpr[4];
  const f64 upper = r.fpr[1].ps0;
  const f64 lower = r.fpr[2].ps0;
  const u32 sp = r.gpr[1];
  const f64 dx = f32_at(cpu, direction), dy = f32_at(cpu, direction + 4), dz = f32_at(cpu, direction + 8);
  const f64 q = ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
  // A zero direction gives no angle to aim at, so the joint keeps its pose. The Z component counts
  // in this test but not in the angle below.
  if (fcmp_equal(r, q, 0.0)) return;
  if (jobj != 0 && jobj_mtx_dirty_flag(cpu, jobj))
    call_from<at::lbBgFlash_80020E38, jobj_calls::TUL_JObjSetupMatrixSub, 0>(cpu, {jobj});
  // Column 2 of the world matrix, the joint's Z axis. It is read after the setup above, since a
  // stale matrix would give the old facing.
  const u32 z_axis = jobj + tul_jobj::mtx + 8;
  const f64 a = f32_at(cpu, z_axis + 16), b = f32_at(cpu, z_axis), c = f32_at(cpu, z_axis + 32);
  const f64 length = guest_sqrtf(ppc::fmadds(c, c, ppc::fmadds(b, b, ppc::fmuls(a, a))));
  if (fcmp_equal(r, length, 0.0)) return;
  // k is the world Z part of the unit axis, from -1 to 1. It shrinks the sideways part of the
  // direction as the joint turns away from world Z and flips its sign when the joint faces the
  // other way. With k = 1, direction (1, 0, 0) gives atan2f(-1, 0), about -1.57, and (0, 1, 0)
  // gives zero.
  const f64 k = ppc::fdivs(c, length);
  r.fpr[1].ps0 = ppc::fmuls(ppc::fneg(f32_at(cpu, direction)), k);
  r.fpr[2].ps0 = f32_at(cpu, direction + 4);
  call_through(cpu, at::atan2f, 0);
  f64 angle = r.fpr[1].ps0;
  if (fcmp_greater(r, angle, upper)) angle = upper;
  // f2 is the size of the negative limit. With f1 = 0.3 and f2 = 0.5, an angle of -1.57 becomes
  // -0.5 and one of 1.2 becomes 0.3.
  if (fcmp_less(r, angle, ppc::fneg(lower))) angle = ppc::fneg(lower);
  if (rt::read32(cpu, jobj + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion) {
    const u32 rotation = sp + 144, tilt = sp + 96, composed = sp + 48;
    call_args<kBody, at::PSMTXQuat>(cpu, rotation, jobj + tul_jobj::rotate);
    r.fpr[1].ps0 = float_argument(angle);
    call_args<kBody, at::MTXRotRad>(cpu, tilt, 'z');
    call_args<kBody, at::PSMTXConcat>(cpu, rotation, tilt, composed);
    call_args<kBody, at::MatToQuat>(cpu, composed, jobj + tul_jobj::rotate);
    if (jobj == 0) return;
    // The quaternion was written straight into the joint, so the matrix has to be marked stale
    // here; the rebuild below runs only when the flag is set.
    if (!jobj_mtx_dirty_flag(cpu, jobj))
      call_from<at::lbBgFlash_80020E38, jobj_calls::TUL_JObjSetMtxDirtySub, 0>(cpu, {jobj});
    if (jobj_mtx_dirty_flag(cpu, jobj))
      call_from<at::lbBgFlash_80020E38, jobj_calls::TUL_JObjSetupMatrixSub, 1>(cpu, {jobj});
    return;
  }
  // In Euler form the tilt is added to the stored Z angle, and X and Y are left as they are.
  const f64 z = ppc::fadds(angle, get_joint_single<kBody, 0>(cpu, kJointTexts, jobj, tul_jobj::rotate + 8, 745));
  set_joint_euler<at::lbBgFlash_80020E38, 1, 1>(cpu, kJointTexts, jobj, 2, z, 681);
  jobj_setup_matrix_if_dirty<at::lbBgFlash_80020E38, 2>(cpu, jobj);
}

// The chain's points projected onto the lower joint's bend plane.
struct BendPlane {
  // The plane is n . p + d0 = 0. The normal must have length 1, or the projection would overshoot
  // or fall short.
  f64 nx, ny, nz, d0;
};

void project_onto_plane(Cpu& cpu, const BendPlane& n, u32 point) {
  // t is minus the signed distance to the plane, and the point moves by t along the normal. With
  // normal (0, 0, 1) and d0 = -2, a point at z = 5 gives t = -(-2 + 5) = -3 and lands at z = 2.
  const f64 x = f32_at(cpu, point), y = f32_at(cpu, point + 4), z = f32_at(cpu, point + 8);
  const f64 t = ppc::fneg(ppc::fadds(n.d0, ppc::fmadds(z, n.nz, ppc::fmadds(x, n.nx, ppc::fmuls(y, n.ny)))));
  store_f32(cpu, point, ppc::fmadds(t, n.nx, f32_at(cpu, point)));
  store_f32(cpu, point + 4, ppc::fmadds(t, n.ny, f32_at(cpu, point + 4)));
  store_f32(cpu, point + 8, ppc::fmadds(t, n.nz, f32_at(cpu, point + 8)));
}

// |a - b| through the square-root slot.
f64 distance_in_slot(Cpu& cpu, u32 a, u32 b, u32 slot) {
  const f64 dx = ppc::fsubs(f32_at(cpu, a), f32_at(cpu, b));
  const f64 dy = ppc::fsubs(f32_at(cpu, a + 4), f32_at(cpu, b + 4));
  const f64 dz = ppc::fsubs(f32_at(cpu, a + 8), f32_at(cpu, b + 8));
  return guest_sqrtf_to_slot(cpu, ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy))),
                             slot);
}

// Sides that cannot form a triangle push the law of cosines out of the range acosf accepts:
// lengths 3 and 1 with a reach of 1 give (9 + 1 - 1) / 6 = 1.5, which becomes 1.
f64 clamp_cosine(Cpu& cpu, f64 c) {
  if (fcmp_greater(cpu.regs, c, 1.0)) return 1.0;
  if (fcmp_less(cpu.regs, c, -1.0)) return -1.0;
  return c;
}

// x to the power n for n of 2 or more, by n - 1 multiplications, each rounded to single. A
// closed-form power function would round differently.
f64 power(f64 x, u32 n) {
  f64 p = ppc::fmuls(x, x);
  for (u32 i = 2; i < n; ++i) p = ppc::fmuls(x, p);
  return p;
}

// TwoJointChain
constexpr u32 chain_upper_joint = 0;
// Points are three floats each, 12 bytes apart. chain_bend_end supplies the present direction of
// the lower bone, while chain_length_end supplies its length.
constexpr u32 chain_lower_joint = 4;
constexpr u32 chain_root = 12;
constexpr u32 chain_mid = 24;
constexpr u32 chain_bend_end = 36;
constexpr u32 chain_length_end = 48;
constexpr u32 chain_target = 60;
constexpr u32 chain_upper_len = 72;
constexpr u32 chain_lower_len = 76;
constexpr f64 kPi = 3.141592653589793;
constexpr u32 kTenDegrees = 0x3E32B8C2;  // 0.1745329201221466f
constexpr f64 kStraightLimit = 2.9670597334676465;  // pi minus the single ten degrees

// Bends a two-joint chain so that its end reaches toward the target, by the
// law of cosines in the lower joint's bend plane, softened near full reach
// and near a straight middle.
void lbBgFlash_80021410(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 184);
  rt::Regs& r = cpu.regs;
  constexpr u32 F = at::lbBgFlash_80021410;
  const u32 chain = r.gpr[3];
  const u32 sp = r.gpr[1];
  const u32 normal = sp + 96;
  const u32 lower = rt::read32(cpu, chain + chain_lower_joint);
  // The normal of the bend plane is the lower joint's world Z axis, so a stale matrix has to be
  // rebuilt before column 2 is read.
  if (lower != 0 && jobj_mtx_dirty_flag(cpu, lower)) call_from<kBody, jobj_calls::TUL_JObjSetupMatrixSub>(cpu, {lower});
  const u32 lower_z = rt::read32(cpu, chain + chain_lower_joint) + tul_jobj::mtx + 8;
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, normal + 4 * i, rt::read32(cpu, lower_z + 16 * i));
  call_args<kBody, at::lbVector_Normalize>(cpu, normal);
  const auto load_normal = [&] { return load_vec3(cpu, normal); };
  Vec3f n = load_normal();
  const Vec3f mid = load_vec3(cpu, chain + chain_mid);
  // d0 is minus the dot product of the normal and the middle point, which puts the plane through
  // the middle joint. Target and root are then dropped into it, leaving a flat triangle to solve.
  // The projected points are written back into the caller's chain.
  const BendPlane plane{n.x, n.y, n.z, ppc::fnmadds(n.z, mid.z, ppc::fmadds(n.x, mid.x, ppc::fmuls(n.y, mid.y)))};
  project_onto_plane(cpu, plane, chain + chain_target);
  project_onto_plane(cpu, plane, chain + chain_root);
  project_onto_plane(cpu, plane, chain + chain_mid);

  const u32 diff = call_args<F, at::lbVector_Diff, 0>(cpu, chain + chain_root, chain + chain_mid, sp + 68);
  const Vec3f delta = load_vec3(cpu, diff);
  n = load_normal();
  const f64 c = ppc::fmadds(n.z, delta.z, ppc::fmadds(n.x, delta.x, ppc::fmuls(n.y, delta.y)));
  const f64 g = guest_sqrtf_to_slot(cpu, ppc::fnmsubs(c, c, 1.0), sp + 40);
  store_f32(cpu, chain + chain_upper_len, ppc::fmuls(f32_at(cpu, chain + chain_upper_len), g));

  // The present angle at the root, between the line to the target and the upper bone. The bone's
  // direction at sp + 56 is used again for the second angle, so it must survive until then.
  call_args<F, at::lbVector_Diff, 1>(cpu, chain + chain_target, chain + chain_root, sp + 44);
  call_args<F, at::lbVector_Diff, 2>(cpu, chain + chain_mid, chain + chain_root, sp + 56);
  call_args<F, at::lbVector_Angle, 0>(cpu, sp + 44, sp + 56);
  const f64 root_angle = r.fpr[1].ps0;
  call_args<F, at::lbVector_Diff, 3>(cpu, chain + chain_bend_end, chain + chain_mid, sp + 44);
  call_args<F, at::lbVector_Angle, 1>(cpu, sp + 44, sp + 56);
  // The inner angle at the middle joint. Two bones in one line have an angle of 0 between their
  // directions and give pi, the same measure that the law of cosines yields below.
  const f64 mid_angle = ppc::frsp(ppc::fsub(kPi, r.fpr[1].ps0));

  f64 reach = distance_in_slot(cpu, chain + chain_root, chain + chain_target, sp + 36);
  store_f32(cpu, chain + chain_upper_len, distance_in_slot(cpu, chain + chain_root, chain + chain_mid, sp + 32));
  store_f32(cpu, chain + chain_lower_len, distance_in_slot(cpu, chain + chain_mid, chain + chain_length_end, sp + 28));
  const f64 l2 = f32_at(cpu, chain + chain_lower_len);
  const f64 l1 = f32_at(cpu, chain + chain_upper_len);
  const f64 soft = ppc::fdivs(ppc::fmuls(10.0, ppc::fadds(l1, l2)), 11.0);
  // Up to 10/11 of the full length the reach is used as it is; beyond that it approaches the full
  // length without a jump. For l1 + l2 = 11, soft is 10: a reach of 10 would give 11 - 1 = 10, and
  // a reach of 20 gives 11 - 1/1024, about 10.999.
  if (fcmp_greater(r, reach, soft)) {
    const f64 r2 = ppc::fdivs(ppc::fmuls(11.0, soft), 10.0);
    reach = ppc::fadds(r2, ppc::fdivs(ppc::fneg(power(soft, 11)), ppc::fmuls(10.0, power(reach, 10))));
  }
  const f64 a = ppc::fmuls(l1, l1), q = ppc::fmuls(reach, reach), t = ppc::fmuls(2.0, l1), b = ppc::fmuls(l2, l2);
  // For lengths 3 and 4 and a reach of 5, cos_root is (9 + 25 - 16) / 30 = 0.6 and cos_mid is (9 +
  // 16 - 25) / 24 = 0, a right angle at the middle joint.
  const f64 cos_root = clamp_cosine(cpu, ppc::fdivs(ppc::fsubs(ppc::fadds(a, q), b), ppc::fmuls(t, reach)));
  const f64 cos_mid = clamp_cosine(cpu, ppc::fdivs(ppc::fsubs(ppc::fadds(a, b), q), ppc::fmuls(t, l2)));
  r.fpr[1].ps0 = cos_root;
  call_from<F, at::acosf, 0>(cpu);
  const f64 wanted_root = r.fpr[1].ps0;
  r.fpr[1].ps0 = cos_mid;
  call_from<F, at::acosf, 1>(cpu);
  f64 wanted_mid = r.fpr[1].ps0;
  const f64 ten = ppc::single_to_double(kTenDegrees);
  const f64 straight = ppc::fsub(kPi, wanted_mid);
  if (fcmp_less(r, straight, ten)) {
    // Within ten degrees of straight the angle is pulled back toward 170 degrees. At 175 degrees k
    // is 0.5 and y is 2.5, giving 172.5; at 180 degrees k is 0 and the result is 170. The middle
    // joint thus keeps a visible bend.
    const f64 k = ppc::frsp(ppc::fdiv(ppc::fabs(straight), ten));
    const f64 y = ppc::frsp(ppc::fmul(k, ppc::fsub(wanted_mid, kStraightLimit)));
    wanted_mid = ppc::frsp(ppc::fadd(kStraightLimit, y));
  }
  const f64 turn_root = ppc::fsubs(wanted_root, root_angle);
  const f64 turn_mid = ppc::fsubs(wanted_mid, mid_angle);
  r.fpr[1].ps0 = turn_root;
  // The upper joint turns first. fn_8002113C sets up the lower joint and its parent again, so the
  // second turn starts from the new pose. f1 is loaded right before each call because earlier
  // calls overwrite it.
  call_from<F, at::fn_8002113C, 0>(cpu, {rt::read32(cpu, chain + chain_upper_joint), normal});
  r.fpr[1].ps0 = turn_mid;
  call_from<F, at::fn_8002113C, 1>(cpu, {rt::read32(cpu, chain + chain_lower_joint), normal});
}

constexpr Port kPorts[] = {
    {at::fn_80020AEC, fn_80020AEC, rt::return_kind::none},
    {at::lbBgFlash_80020E38, lbBgFlash_80020E38, rt::return_kind::none},
    {at::fn_8002113C, fn_8002113C, rt::return_kind::none},
    {at::lbBgFlash_80021410, lbBgFlash_80021410, rt::return_kind::none},
};
// Entries go in by guest address, not by order of definition: lbBgFlash_80020E38 stands before
// fn_8002113C here although its body comes later.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lb_020A
