/*
 * Emits the particles a generator owes, one for each whole unit in its accumulator, and leaves the
 * remainder for the next call. setup runs once per call and builds a rotation matrix, the speed
 * and the azimuth spacing; loop_constants then fills the registers the loop reads. For each
 * particle the shape type picks a body, which draws a point and a velocity, turns them by the
 * matrix and passes them to the particle core. The functions share state through guest registers
 * and stack slots, so their order and the order of random draws are fixed.
 */
#include "game/tu/tulcore__baselib__generator/emission.h"

#include "game/port.h"
#include "game/records/particle_generator.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/float_saved_frame.h"
#include "game/shared/register_view.h"
#include "game/tu/tulcore__baselib__generator/guest_math.h"

namespace korv::game::tu::u_tulcore_baselib_generator {
namespace {

namespace gen = game::particle_generator;

// Guest addresses of the blocks. The body and face addresses are compared with words read from the
// shape and face tables, so they have to equal the guest's own.
constexpr u32 kFunctionEnd = 0x8039EE24;
constexpr u32 kSetup = 0x8039DB54;
constexpr u32 kLoopTest = 0x8039EDB0;
constexpr u32 kBodyDispatch = 0x8039E1AC;
constexpr u32 kRingBody = 0x8039E1CC;
constexpr u32 kLineBody = 0x8039E58C;
constexpr u32 kPolarBody = 0x8039E654;
constexpr u32 kBoxBody = 0x8039E6E8;
constexpr u32 kBoxFaceX = 0x8039E71C;
constexpr u32 kBoxFaceY = 0x8039E73C;
constexpr u32 kBoxFaceXY = 0x8039E75C;
constexpr u32 kBoxFaceZ = 0x8039E7B8;
constexpr u32 kBoxFaceXZ = 0x8039E7D8;
constexpr u32 kBoxFaceYZ = 0x8039E834;
constexpr u32 kBoxFaceXYZ = 0x8039E890;
constexpr u32 kBoxTail = 0x8039E92C;
constexpr u32 kSphereBody = 0x8039EAE4;
constexpr u32 kShapeHook = 0x8039ED88;
constexpr u32 kDecrement = 0x8039EDA4;
constexpr u32 kEpilogue = 0x8039EDC0;

// Frame slots, from the new r1.
constexpr u32 kArgSingle = 8;
// The slots lie close together: a matrix takes 48 bytes and a vector 12, so kRotation ends at 176
// where kDirection starts, and kFrame ends at 320 where kVelocity starts. Widening one slot
// overwrites its neighbour.
constexpr u32 kRotation = 128;
constexpr u32 kDirection = 176;
constexpr u32 kSide = 188;
constexpr u32 kUp = 200;
constexpr u32 kToCamera = 212;
constexpr u32 kJointCopy = 224;
constexpr u32 kFrame = 272;
constexpr u32 kVelocity = 320;
constexpr u32 kBoxOffset = 332;
constexpr u32 kPosition = 344;
constexpr u32 kVelocityCopy = 360;
constexpr u32 kCapTolerance = 376;

// The guest register file as the function's steps name it.
struct Regs : RegisterView {
  u32 g(u32 offset) const { return r.gpr[30] + offset; }
  u32 k(u32 constant) const { return sda2_address(cpu, constant); }
  u32 type() const { return rt::read16(cpu, g(gen::flags16)) & gen::kShapeType; }
  // Not a pure test: the compare also updates the guest's condition register, and the type is read
  // from guest memory at each call.
  bool type_is(u32 t) {
    const u32 v = type();
    ppc::cmplw(r, 0, v, t);
    return v == t;
  }
  void call(u32 target, u32 return_pc) { rt::call_guest(cpu, target, return_pc); }
  // The draw stays in f1 as well as being returned, and several bodies read it from there. Each
  // call advances the shared random sequence, so draws can't be merged or reordered.
  f64 randf(u32 return_pc) {
    call(at::TUL_Randf, return_pc);
    return f(1);
  }
  // f1 = fn(f1) through sinf or cosf.
  f64 trig(u32 target, f64 angle, u32 return_pc) {
    single(1, angle);
    call(target, return_pc);
    return f(1);
  }
  f64 atan2(f64 y, f64 x, u32 return_pc) {
    single(1, y);
    single(2, x);
    call(at::atan2f, return_pc);
    return f(1);
  }
  // Applies kFrame to points and to velocities alike. That works because the matrix's fourth
  // column is zero; the generator's position is added separately by add_position. Source and
  // target may be the same slot.
  void mult_vec(u32 src, u32 dst, u32 return_pc) {
    r.gpr[3] = sp(kFrame);
    r.gpr[4] = sp(src);
    r.gpr[5] = sp(dst);
    call(at::PSMTXMultVec, return_pc);
  }
  void normalize(u32 v, u32 return_pc) {
    r.gpr[3] = sp(v);
    r.gpr[4] = sp(v);
    call(at::PSVECNormalize, return_pc);
  }
  // The loop's square root: compare with f31, the Newton constants in f28, f27.
  f64 loop_sqrt(f64 x, u32 slot) {
    // Needs f31, f28 and f27 from loop_constants, so it can't be used during setup. Zero and
    // negative inputs come back unchanged.
    if (!fcmp_greater(r, x, f(31))) return x;
    return sqrt_through_slot(cpu, x, f(31), f(28), f(27), sp(slot));
  }
  // The slot's position component plus the generator's, for x, y, z.
  void add_position(u32 slot) {
    for (u32 i = 0; i < 3; ++i) {
      lfs(1, sp(slot + 4 * i));
      lfs(0, g(gen::position + 4 * i));
      single(0, ppc::fadds(f(1), f(0)));
      stfs(0, sp(slot + 4 * i));
    }
  }
  // One particle to the particle core: position at r1+344, velocity at r1+320.
  void hand_off(u32 return_pc) {
    // The first eight singles travel in f1 to f8, so the ninth argument goes on the stack at r1 +
    // 8. r10 carries the generator itself.
    lfs(0, g(gen::particle_param2));
    stfs(0, sp(kArgSingle));
    r.gpr[10] = r.gpr[30];
    r.gpr[9] = 0;
    r.gpr[3] = rt::read8(cpu, g(gen::group));
    r.gpr[4] = rt::read8(cpu, g(gen::bank));
    r.gpr[5] = rt::read32(cpu, g(gen::flags));
    r.gpr[6] = rt::read8(cpu, g(gen::tex_group));
    r.gpr[7] = rt::read32(cpu, g(gen::commands));
    r.gpr[8] = rt::read16(cpu, g(gen::particle_param0));
    for (u32 i = 0; i < 3; ++i) lfs(1 + i, sp(kPosition + 4 * i));
    for (u32 i = 0; i < 3; ++i) lfs(4 + i, sp(kVelocity + 4 * i));
    lfs(7, g(gen::particle_param3));
    lfs(8, g(gen::particle_param1));
    call(at::tul_80398F0C, return_pc);
  }
};

// ---- The set-up of the frame, once per call.

void setup_speed(Regs& x) {
  // Keeps a copy of the velocity, which line_body later transforms, and leaves its length in f20.
  // For (0, 3, 4) the sum is 25 and f20 becomes 5. f15 serves as the zero here and must not yet
  // hold the polar angle that setup_polar_angles puts there.
  for (u32 i = 0; i < 3; ++i) {
    x.lfs(0, x.g(gen::velocity + 4 * i));
    x.stfs(0, x.sp(kVelocityCopy + 4 * i));
  }
  x.lfs(1, x.sp(kVelocityCopy));
  x.lfs(0, x.sp(kVelocityCopy + 4));
  x.single(1, ppc::fmuls(x.f(1), x.f(1)));
  x.lfs(2, x.sp(kVelocityCopy + 8));
  x.single(0, ppc::fmuls(x.f(0), x.f(0)));
  x.single(2, ppc::fmuls(x.f(2), x.f(2)));
  x.single(0, ppc::fadds(x.f(1), x.f(0)));
  x.single(20, ppc::fadds(x.f(2), x.f(0)));
  if (fcmp_greater(x.r, x.f(20), x.f(15))) {
    const f64 c1 = f64_at(x.cpu, x.k(kD_E9B0)), c2 = f64_at(x.cpu, x.k(kD_E9B8));
    x.single(20, sqrt_through_slot(x.cpu, x.f(20), x.f(15), c1, c2, x.sp(124)));
  }
}

// Stack offset of row i, column j in the 3x4 matrix kFrame: m(1, 2) is 272 + 16 + 8 = 296.
u32 m(u32 i, u32 j) { return kFrame + 16 * i + 4 * j; }

void setup_joint_frame(Regs& x) {
  const u16 f = rt::read16(x.cpu, x.g(gen::flags16));
  const u32 j = rt::read32(x.cpu, x.g(gen::joint));
  // Both flag bits and a joint are needed; failing any of them, the identity matrix from setup
  // stays in place.
  if ((f & gen::kAttached) == 0 || j == 0 || (f & 0x0400) == 0) return;
  if (rt::read32(x.cpu, x.g(gen::flags)) & gen::kKindNoJointFrame) return;
  x.r.gpr[3] = j + game::tul_jobj::mtx;
  x.r.gpr[4] = x.sp(kJointCopy);
  x.call(at::PSMTXCopy, 0x8039DC20);
  constexpr u32 kAfter[3] = {0x8039DC44, 0x8039DC80, 0x8039DCBC};
  // Takes the joint's rotation without its scale by normalizing each column: (0, 2, 0) becomes (0,
  // 1, 0). kVelocity is only a scratch vector here. A finished column is written at the start of
  // the next round, which is why the third one is stored after the loop.
  for (u32 c = 0; c < 3; ++c) {
    if (c > 0)
      for (u32 i = 0; i < 3; ++i) {
        x.lfs(0, x.sp(kVelocity + 4 * i));
        x.stfs(0, x.sp(m(i, c - 1)));
      }
    for (u32 i = 0; i < 3; ++i) {
      x.lfs(0, x.sp(kJointCopy + 16 * i + 4 * c));
      x.stfs(0, x.sp(kVelocity + 4 * i));
    }
    x.normalize(kVelocity, kAfter[c]);
  }
  for (u32 i = 0; i < 3; ++i) {
    x.lfs(0, x.sp(kVelocity + 4 * i));
    x.stfs(0, x.sp(m(i, 2)));
  }
  // The joint's translation is dropped. Left in, it would be added to velocities too, since
  // mult_vec treats them as points.
  x.lfs(0, x.k(kS_E9A8));
  for (const u32 i : {2u, 1u, 0u}) x.stfs(0, x.sp(m(i, 3)));
}

// Replaces the three rotation columns, so a joint frame built just before is discarded for
// camera-facing generators. The fourth column is left at zero.
void setup_camera_frame(Regs& x) {
  if ((rt::read32(x.cpu, x.g(gen::flags)) & gen::kKindCameraFacing) == 0) return;
  const u32 camera = sda_address(x.cpu, at::psCamera);
  if (rt::read32(x.cpu, camera) == 0) {
    x.r.gpr[3] = kEmissionAssertFile;
    x.r.gpr[4] = 677;
    x.r.gpr[5] = kEmissionAssertCondition;
    x.call(at::__assert, 0x8039DD14);
  }
  x.r.gpr[5] = rt::read32(x.cpu, camera);
  x.r.gpr[6] = x.r.gpr[5] + 36;
  for (u32 i = 0; i < 3; ++i) {
    x.lfs(0, x.g(gen::position + 4 * i));
    x.r.gpr[5] = rt::read32(x.cpu, x.r.gpr[6]);
    x.lfs(1, x.r.gpr[5] + 12 + 4 * i);
    // The vector runs from the generator to the point the camera's object holds at offset 12, and
    // becomes the frame's z axis once normalized.
    x.single(0, ppc::fsubs(x.f(1), x.f(0)));
    x.stfs(0, x.sp(kToCamera + 4 * i));
  }
  x.normalize(kToCamera, 0x8039DD64);
  x.r.gpr[3] = rt::read32(x.cpu, camera);
  x.r.gpr[4] = x.sp(kUp);
  x.call(at::TUL_CObjGetUpVector, 0x8039DD70);
  x.normalize(kUp, 0x8039DD7C);
  // Side is up x toCamera, then up is rebuilt as toCamera x side so that it is perpendicular to
  // both. With up (0,1,0) and toCamera (0,0,1), side is (1,0,0) and up stays (0,1,0).
  x.r.gpr[3] = x.sp(kUp);
  x.r.gpr[4] = x.sp(kToCamera);
  x.r.gpr[5] = x.sp(kSide);
  x.call(at::PSVECCrossProduct, 0x8039DD8C);
  x.r.gpr[3] = x.sp(kToCamera);
  x.r.gpr[4] = x.sp(kSide);
  x.r.gpr[5] = x.sp(kUp);
  x.call(at::PSVECCrossProduct, 0x8039DD9C);
  constexpr u32 kColumns[3] = {kSide, kUp, kToCamera};
  for (u32 c = 0; c < 3; ++c)
    for (u32 i = 0; i < 3; ++i) {
      x.lfs(0, x.sp(kColumns[c] + 4 * i));
      x.stfs(0, x.sp(m(i, c)));
    }
}

// atan2f(y, x), or the pole angle of y when |x| (through the slot) is tiny.
f64 angle_or_pole(Regs& x, f64 y, f64 over, u32 slot, u32 return_pc) {
  x.lfs(0, x.k(kS_E9C4));
  x.single(1, fabsf_in_slot(x.cpu, over, x.sp(slot)));
  if (fcmp_less(x.r, x.f(1), x.f(0))) return pole_angle(x.cpu, y);
  return x.atan2(y, over, return_pc);
}

// The frame turned so that its z axis runs along the velocity vector.
void setup_alignment(Regs& x) {
  // Type 1 keeps its frame unturned because its velocity vector is transformed as it stands. The
  // other types use only the speed along the local z axis, so the direction has to be in the
  // matrix.
  if (x.type_is(1)) return;
  x.lfs(0, x.k(kS_E9C0));
  // A speed at or below this constant has no usable direction, so the frame is left as it is.
  if (!fcmp_greater(x.r, x.f(20), x.f(0))) return;
  for (u32 i = 0; i < 3; ++i) {
    x.lfs(0, x.g(gen::velocity + 4 * i));
    x.stfs(0, x.sp(kDirection + 4 * i));
  }
  x.normalize(kDirection, 0x8039DE24);
  const f64 uy = f32_at(x.cpu, x.sp(kDirection + 4)), uz = f32_at(x.cpu, x.sp(kDirection + 8));
  x.single(19, angle_or_pole(x, uy, uz, 120, 0x8039DE78));
  x.single(23, x.trig(at::sinf, x.f(19), 0x8039DE84));
  x.single(19, x.trig(at::cosf, x.f(19), 0x8039DE90));
  x.lfs(1, x.sp(kDirection + 8));
  x.lfs(0, x.sp(kDirection + 4));
  x.single(1, ppc::fmuls(x.f(1), x.f(19)));
  // f2 is the length of the direction's y-z part, computed as y sin a + z cos a with a the first
  // angle. It is the second operand for the angle towards x.
  x.single(2, ppc::fmadds(x.f(0), x.f(23), x.f(1)));
  const f64 ux = f32_at(x.cpu, x.sp(kDirection));
  x.single(21, angle_or_pole(x, ux, x.f(2), 116, 0x8039DEF0));
  x.single(22, x.trig(at::sinf, x.f(21), 0x8039DEFC));
  x.trig(at::cosf, x.f(21), 0x8039DF08);
  x.dbl(4, ppc::fneg(x.f(23)));
  x.lfs(3, x.k(kS_E9A8));
  x.dbl(5, ppc::fneg(x.f(19)));
  // With a the first angle and b the second, the third column is (sin b, sin a cos b, cos a cos
  // b), which is the direction itself. For (0.6, 0, 0.8), a is 0, sin b is 0.6 and cos b is 0.8,
  // giving that same vector back.
  const f64 rows[12] = {x.f(1),
                        x.f(3),
                        x.f(22),
                        x.f(3),
                        ppc::fmuls(x.f(4), x.f(22)),
                        x.f(19),
                        ppc::fmuls(x.f(23), x.f(1)),
                        x.f(3),
                        ppc::fmuls(x.f(5), x.f(22)),
                        x.f(4),
                        ppc::fmuls(x.f(19), x.f(1)),
                        x.f(3)};
  for (u32 i = 0; i < 12; ++i) store_f32(x.cpu, x.sp(kRotation + 4 * i), rows[i]);
  // The frame is the left factor and also the target, so a point is turned by the new rotation
  // first and by the joint or camera frame after it.
  x.r.gpr[3] = x.sp(kFrame);
  x.r.gpr[4] = x.sp(kRotation);
  x.r.gpr[5] = x.sp(kFrame);
  x.call(at::PSMTXConcat, 0x8039DF64);
}

// The two angles of the frame's third column, for the polar shape.
void setup_polar_angles(Regs& x) {
  // Must follow setup_alignment, since it reads the finished third column. The results stay in f15
  // and f14 until polar_body hands them on. For a column of (0.6, 0, 0.8), f15 is 0 and f14 is the
  // angle of 0.6 over 0.8.
  if (!x.type_is(2)) return;
  const f64 m12 = f32_at(x.cpu, x.sp(m(1, 2))), m22 = f32_at(x.cpu, x.sp(m(2, 2)));
  x.single(15, angle_or_pole(x, m12, m22, 112, 0x8039DFC8));
  x.trig(at::cosf, x.f(15), 0x8039DFD4);
  x.single(17, ppc::fmuls(f32_at(x.cpu, x.sp(m(2, 2))), x.f(1)));
  x.trig(at::sinf, x.f(15), 0x8039DFE4);
  x.single(2, ppc::fmadds(f32_at(x.cpu, x.sp(m(1, 2))), x.f(1), x.f(17)));
  x.single(14, angle_or_pole(x, f32_at(x.cpu, x.sp(m(0, 2))), x.f(2), 108, 0x8039E038));
}

// fctiwz of the accumulator through slot p, its low word flipped into q + 4
// beside 0x43300000: the count of particles due as a double.
void due_count(Regs& x, u32 p, u32 q) {
  // Expects the accumulator in f0 and 0x43300000 in r0. The conversion truncates: 3.7 gives 3,
  // stored as 0x80000003 under 0x43300000. The result in f0 still carries the bias, which the
  // caller subtracts to get 3.
  x.dbl(0, ppc::fctiwz(x.f(0)));
  store_f64(x.cpu, x.sp(p), x.f(0));
  x.r.gpr[3] = rt::read32(x.cpu, x.sp(p + 4)) ^ 0x80000000u;
  rt::write32(x.cpu, x.sp(q + 4), x.r.gpr[3]);
  rt::write32(x.cpu, x.sp(q), x.r.gpr[0]);
  x.lfd(0, x.sp(q));
}

void setup_azimuth(Regs& x) {
  x.lfs(0, x.g(gen::angle));
  // A negative angle asks for even spacing. For other angles f25 and f18 are not prepared, because
  // the bodies then draw an azimuth per particle.
  if (!fcmp_less(x.r, x.f(0), f32_at(x.cpu, x.k(kS_E9A8)))) return;
  const u32 t = x.type();
  ppc::cmplw(x.r, 0, t, 8);
  const bool range_a = t == 0 || t == 3 || t == 4;
  const bool range_b = t == 6 || t == 7;
  if (range_a || range_b) {
    x.lfs(19, x.g(gen::shape));
    x.randf(range_a ? 0x8039E08C : 0x8039E0D8);
    x.lfs(0, x.g(gen::accumulator));
    x.r.gpr[0] = 0x43300000;
    x.lfs(3, x.g(gen::shape + 4));
    const f64 bias = f64_at(x.cpu, x.k(kD_EA00));
    // The range is divided by the number of particles due, and the start is offset by a random
    // part of one step. With a range from 0 to 6, three particles due and a draw of 0.25, the step
    // f18 is 2 and f25 starts at 0.5. The bodies add the step before use, so the first azimuth is
    // 2.5.
    x.single(3, ppc::fsubs(x.f(3), x.f(19)));
    due_count(x, range_a ? 392 : 384, range_a ? 384 : 392);
    x.dbl(2, bias);
    x.single(0, ppc::fsubs(x.f(0), x.f(2)));
    x.single(0, ppc::fdivs(x.f(3), x.f(0)));
    x.single(18, x.f(0));
    x.single(25, ppc::fmadds(x.f(0), x.f(1), x.f(19)));
    return;
  }
  // The remaining types ignore the shape values and space the particles over the constant at
  // kD_E9E0. The arithmetic is in double and rounded to single at the end, unlike the branch
  // above.
  x.randf(0x8039E120);
  x.lfs(0, x.g(gen::accumulator));
  x.r.gpr[0] = 0x43300000;
  x.lfd(4, x.k(kD_E9D8));
  x.dbl(0, ppc::fctiwz(x.f(0)));
  x.lfd(2, x.k(kD_EA00));
  x.lfd(3, x.k(kD_E9E0));
  x.dbl(4, ppc::fmul(x.f(4), x.f(1)));
  x.lfd(1, x.k(kD_E9D0));
  store_f64(x.cpu, x.sp(384), x.f(0));
  x.dbl(25, ppc::fmul(x.f(1), x.f(4)));
  x.r.gpr[3] = rt::read32(x.cpu, x.sp(388)) ^ 0x80000000u;
  rt::write32(x.cpu, x.sp(396), x.r.gpr[3]);
  x.single(25, ppc::frsp(x.f(25)));
  rt::write32(x.cpu, x.sp(392), x.r.gpr[0]);
  x.lfd(0, x.sp(392));
  x.dbl(0, ppc::fsub(x.f(0), x.f(2)));
  x.dbl(0, ppc::fdiv(x.f(3), x.f(0)));
  x.single(18, ppc::frsp(x.f(0)));
}

// The order matters: identity is the fallback, the joint frame may replace it, the camera frame
// may replace that, alignment multiplies the result, and the polar angles are read from the
// product.
void setup(Regs& x) {
  setup_speed(x);
  x.r.gpr[3] = x.sp(kFrame);
  x.call(at::PSMTXIdentity, 0x8039DBE8);
  setup_joint_frame(x);
  setup_camera_frame(x);
  setup_alignment(x);
  setup_polar_angles(x);
  setup_azimuth(x);
}

// Must run after setup, which uses f21 and f22 as scratch. It leaves f14, f15, f18, f20 and f25
// alone, since these carry setup's results into the loop.
void loop_constants(Regs& x) {
  x.lfd(0, x.k(kD_E9F8));
  x.r.gpr[3] = x.r.gpr[4] = 0x80410000;
  x.lfs(31, x.k(kS_E9A8));
  x.lfd(28, x.k(kD_E9B0));
  x.lfd(27, x.k(kD_E9B8));
  // 0x80410000 - 15776 is 0x8040C260, the face table; the second subtraction gives 0x8040C280, the
  // shape table.
  x.r.gpr[29] = x.r.gpr[3] - 15776;
  x.lfd(22, x.k(kD_E9D8));
  x.r.gpr[31] = x.r.gpr[4] - 15744;
  store_f64(x.cpu, x.sp(kCapTolerance), x.f(0));
  x.lfd(21, x.k(kD_E9E8));
  x.lfs(30, x.k(kS_E9F0));
  x.lfd(16, x.k(kD_E9D0));
  x.lfs(24, x.k(kS_E9AC));
  x.lfs(17, x.k(kS_E9C4));
}

// ---- The ring, cone and cylinder body.

// f25: the next evenly spaced azimuth, or one drawn in the range.
void next_azimuth_or_draw(Regs& x, u32 return_pc, f64* drawn_range) {
  // Does only half the work: f25 is the start of the range and f1 the draw. The caller finishes
  // with width times draw plus start, so a range from 1 to 3 and a draw of 0.5 give 2.
  x.lfs(25, x.g(gen::shape));
  x.randf(return_pc);
  x.lfs(0, x.g(gen::shape + 4));
  x.single(0, ppc::fsubs(x.f(0), x.f(25)));
  *drawn_range = x.f(0);
}

// Sets f25, the azimuth, and f29, the angle of the velocity from the local z axis. A negative
// generator angle contributes its absolute value and selects the evenly spaced azimuth; otherwise
// the azimuth is drawn. It reads f23 and f26, so ring_body must have set the radius first.
void ring_elevation(Regs& x) {
  const u32 a = x.g(gen::angle);
  const u32 h = x.g(gen::shape + 8);
  if (x.type_is(7)) {
    x.lfs(0, a);
    if (fcmp_less(x.r, x.f(0), x.f(31))) {
      x.dbl(29, ppc::fsub(x.f(21), x.f(0)));
      x.single(25, ppc::fadds(x.f(25), x.f(18)));
    } else {
      f64 range;
      next_azimuth_or_draw(x, 0x8039E398, &range);
      x.lfs(2, a);
      x.dbl(29, ppc::fadd(x.f(21), x.f(2)));
      x.single(25, ppc::fmadds(range, x.f(1), x.f(25)));
    }
    x.single(29, ppc::frsp(x.f(29)));
    return;
  }
  if (x.type_is(6)) {
    x.lfs(0, a);
    if (fcmp_less(x.r, x.f(0), x.f(31))) {
      x.stfs(23, x.sp(100));
      x.single(25, ppc::fadds(x.f(25), x.f(18)));
      x.single(0, fabsf_in_slot(x.cpu, x.f(23), x.sp(100)));
      // With almost no radius the slope can't come from atan2f, so the sign of the height decides
      // whether f22 is added to the angle. Otherwise f21 less the angle of height over radius
      // gives the slope of the side.
      if (fcmp_less(x.r, x.f(0), x.f(17))) {
        x.lfs(0, h);
        if (fcmp_greater_or_equal(x.r, x.f(0), x.f(31))) {
          x.lfs(0, a);
          x.dbl(29, ppc::fneg(x.f(0)));
        } else {
          x.lfs(0, a);
          x.single(29, ppc::frsp(ppc::fsub(x.f(22), x.f(0))));
        }
      } else {
        x.atan2(f32_at(x.cpu, h), x.f(23), 0x8039E2E8);
        x.dbl(1, ppc::fsub(x.f(21), x.f(1)));
        x.lfs(0, a);
        x.single(29, ppc::frsp(ppc::fsub(x.f(1), x.f(0))));
      }
      return;
    }
    f64 range;
    next_azimuth_or_draw(x, 0x8039E304, &range);
    x.stfs(23, x.sp(96));
    x.single(25, ppc::fmadds(range, x.f(1), x.f(25)));
    x.single(0, fabsf_in_slot(x.cpu, x.f(23), x.sp(96)));
    if (fcmp_less(x.r, x.f(0), x.f(17))) {
      x.lfs(0, h);
      if (fcmp_greater_or_equal(x.r, x.f(0), x.f(31))) {
        x.lfs(29, a);
      } else {
        x.lfs(0, a);
        x.single(29, ppc::frsp(ppc::fadd(x.f(22), x.f(0))));
      }
    } else {
      x.atan2(f32_at(x.cpu, h), x.f(23), 0x8039E360);
      x.dbl(1, ppc::fsub(x.f(21), x.f(1)));
      x.lfs(0, a);
      x.single(29, ppc::frsp(ppc::fadd(x.f(0), x.f(1))));
    }
    return;
  }
  // For the remaining types the spread grows with the radial fraction f26: a particle at half the
  // radius gets half the angle.
  x.lfs(0, a);
  if (fcmp_less(x.r, x.f(0), x.f(31))) {
    x.dbl(0, ppc::fneg(x.f(0)));
    x.single(25, ppc::fadds(x.f(25), x.f(18)));
    x.single(29, ppc::fmuls(x.f(26), x.f(0)));
  } else {
    f64 range;
    next_azimuth_or_draw(x, 0x8039E3D8, &range);
    x.lfs(2, a);
    x.single(29, ppc::fmuls(x.f(26), x.f(2)));
    x.single(25, ppc::fmadds(range, x.f(1), x.f(25)));
  }
}

void ring_body(Regs& x) {
  x.lfs(0, x.g(gen::radius));
  // A negative radius puts the particles on the rim at its absolute value, with the fraction f26
  // set to the unit and no draw taken.
  if (fcmp_less(x.r, x.f(0), x.f(31))) {
    x.dbl(23, ppc::fneg(x.f(0)));
    x.lfs(26, x.k(kS_E9AC));
  } else {
    x.randf(0x8039E1E8);
    x.dbl(26, x.f(1));
    // Types 3 and 4 take the root of the draw, which spreads points evenly over the disc's area.
    // With radius 4 and a draw of 0.25 the distance is 2, and 1 for the other types.
    if (x.type_is(3) || x.type_is(4)) x.dbl(26, x.loop_sqrt(x.f(26), 104));
    x.lfs(0, x.g(gen::radius));
    x.single(23, ppc::fmuls(x.f(26), x.f(0)));
  }
  ring_elevation(x);
  x.trig(at::cosf, x.f(25), 0x8039E3F4);
  x.single(0, ppc::fmuls(x.f(23), x.f(1)));
  x.stfs(0, x.sp(kPosition));
  x.trig(at::sinf, x.f(25), 0x8039E404);
  x.single(0, ppc::fmuls(x.f(23), x.f(1)));
  x.stfs(0, x.sp(kPosition + 4));
  const bool cone = x.type_is(6);
  if (cone || x.type_is(7)) {
    // The z slot holds the raw draw until x and y have been scaled, and only then is it multiplied
    // by the height. Type 6 shrinks x and y by the unit less the draw, so the shape narrows
    // towards its far end; type 7 keeps its radius.
    x.randf(0x8039E428);
    x.stfs(1, x.sp(kPosition + 8));
    if (x.type_is(6)) {
      for (u32 i = 0; i < 2; ++i) {
        x.lfs(0, x.sp(kPosition + 8));
        x.single(1, ppc::fsubs(x.f(24), x.f(0)));
        x.lfs(0, x.sp(kPosition + 4 * i));
        x.single(0, ppc::fmuls(x.f(0), x.f(1)));
        x.stfs(0, x.sp(kPosition + 4 * i));
      }
    }
    x.lfs(1, x.sp(kPosition + 8));
    x.lfs(0, x.g(gen::shape + 8));
    x.single(0, ppc::fmuls(x.f(1), x.f(0)));
    x.stfs(0, x.sp(kPosition + 8));
  } else {
    x.stfs(31, x.sp(kPosition + 8));
  }
  // The velocity shares the azimuth f25 with the position, so its sideways part points along the
  // particle's own radius. Its length is the speed f20.
  x.trig(at::sinf, x.f(29), 0x8039E484);
  x.single(23, ppc::fmuls(x.f(20), x.f(1)));
  x.trig(at::cosf, x.f(25), 0x8039E490);
  x.single(0, ppc::fmuls(x.f(23), x.f(1)));
  x.stfs(0, x.sp(kVelocity));
  x.trig(at::sinf, x.f(25), 0x8039E4A0);
  x.single(0, ppc::fmuls(x.f(23), x.f(1)));
  x.stfs(0, x.sp(kVelocity + 4));
  x.trig(at::cosf, x.f(29), 0x8039E4B0);
  x.single(0, ppc::fmuls(x.f(20), x.f(1)));
  x.stfs(0, x.sp(kVelocity + 8));
  // Type 3 also scales the speed by the radial fraction, so particles nearer the centre are
  // slower.
  if (x.type_is(3))
    for (u32 i = 0; i < 3; ++i) {
      x.lfs(0, x.sp(kVelocity + 4 * i));
      x.single(0, ppc::fmuls(x.f(0), x.f(26)));
      x.stfs(0, x.sp(kVelocity + 4 * i));
    }
  x.mult_vec(kPosition, kPosition, 0x8039E4FC);
  x.add_position(kPosition);
  x.mult_vec(kVelocity, kVelocity, 0x8039E53C);
  x.hand_off(0x8039E588);
}

// ---- The line and polar bodies.

void line_body(Regs& x) {
  // One draw scales the three components together, which keeps the point on the segment from the
  // origin to the shape vector: (4, 0, 2) with 0.5 gives (2, 0, 1).
  x.randf(0x8039E590);
  for (u32 i = 0; i < 3; ++i) {
    x.lfs(0, x.g(gen::shape + 4 * i));
    x.single(0, ppc::fmuls(x.f(1), x.f(0)));
    x.stfs(0, x.sp(kPosition + 4 * i));
  }
  x.mult_vec(kPosition, kPosition, 0x8039E5C4);
  x.add_position(kPosition);
  x.mult_vec(kVelocityCopy, kVelocity, 0x8039E604);
  x.hand_off(0x8039E650);
}

// Passes polar values instead of a point: azimuth in f4, radial fraction in f5, and the frame's
// angles in f8 and on the stack. The position arguments are zero, and hand_off is not used because
// its registers mean something else here.
void polar_body(Regs& x) {
  x.lfs(0, x.g(gen::radius));
  if (fcmp_less(x.r, x.f(0), x.f(31))) {
    x.lfs(23, x.k(kS_E9AC));
  } else {
    x.randf(0x8039E66C);
    x.dbl(23, x.f(1));
  }
  x.lfs(0, x.g(gen::angle));
  if (fcmp_less(x.r, x.f(0), x.f(31))) {
    x.single(25, ppc::fadds(x.f(25), x.f(18)));
  } else {
    x.randf(0x8039E688);
    x.dbl(0, ppc::fmul(x.f(22), x.f(1)));
    x.single(25, ppc::frsp(ppc::fmul(x.f(16), x.f(0))));
  }
  // The current speed is left in the generator's first shape value, not passed as an argument.
  x.stfs(20, x.g(gen::shape));
  x.dbl(4, x.f(25));
  x.dbl(5, x.f(23));
  x.r.gpr[10] = x.r.gpr[30];
  x.stfs(14, x.sp(kArgSingle));
  x.dbl(8, x.f(15));
  x.lfs(1, x.k(kS_E9A8));
  x.r.gpr[0] = rt::read32(x.cpu, x.g(gen::flags));
  x.r.gpr[9] = 0;
  x.dbl(2, x.f(1));
  x.dbl(3, x.f(1));
  x.r.gpr[3] = rt::read8(x.cpu, x.g(gen::group));
  x.dbl(6, x.f(1));
  x.r.gpr[4] = rt::read8(x.cpu, x.g(gen::bank));
  x.r.gpr[6] = rt::read8(x.cpu, x.g(gen::tex_group));
  x.r.gpr[7] = rt::read32(x.cpu, x.g(gen::commands));
  // Bit 4 is set only in the argument; the generator's own flags stay unchanged.
  x.r.gpr[5] = x.r.gpr[0] | 4;
  x.r.gpr[8] = rt::read16(x.cpu, x.g(gen::particle_param0));
  x.lfs(7, x.g(gen::particle_param3));
  x.call(at::tul_80398F0C, 0x8039E6E4);
}

// ---- The box body.

// Coordinate k pushed onto its high or low face.
void snap(Regs& x, u32 k, bool three_faces) {
  // Above f30 the coordinate becomes the unit, otherwise zero. The three_faces switch changes only
  // where the unit is read from, as f24 was loaded from the same constant.
  x.lfs(0, x.sp(kPosition + 4 * k));
  if (fcmp_greater(x.r, x.f(0), x.f(30))) {
    if (three_faces)
      x.dbl(0, x.f(24));
    else
      x.lfs(0, x.k(kS_E9AC));
  } else {
    x.lfs(0, x.k(kS_E9A8));
  }
  x.stfs(0, x.sp(kPosition + 4 * k));
}

u32 weight(u32 k) { return gen::shape + 4 * k; }

// Chooses axis p with probability weight p over the sum. Weights 1 and 3 give 0.25, so a draw of
// 0.1 snaps p and one of 0.6 snaps q. Two negative weights give the same ratio, as the signs
// cancel.
void two_faces(Regs& x, u32 p, u32 q, u32 return_pc) {
  x.randf(return_pc);
  x.lfs(0, x.g(weight(p)));
  x.lfs(2, x.g(weight(q)));
  x.single(2, ppc::fadds(x.f(0), x.f(2)));
  x.single(0, ppc::fdivs(x.f(0), x.f(2)));
  snap(x, fcmp_greater(x.r, x.f(1), x.f(0)) ? q : p, false);
}

// Chooses an axis in proportion to the area of its faces, the product of the other two weights.
// Taking the unit as 1, weights 1, 2, 3 have products 2, 3 and 6 for z, y and x, summing to 11. A
// draw below 2/11 snaps z, one above 1 - 3/11 snaps y, and the rest snap x.
void three_faces(Regs& x) {
  x.randf(0x8039E894);
  x.lfs(5, x.g(weight(2)));
  x.lfs(2, x.g(weight(1)));
  x.lfs(0, x.g(weight(0)));
  x.single(4, ppc::fadds(x.f(2), x.f(5)));
  x.single(3, ppc::fmuls(x.f(2), x.f(5)));
  x.single(2, ppc::fmuls(x.f(0), x.f(2)));
  x.single(3, ppc::fmadds(x.f(0), x.f(4), x.f(3)));
  x.single(3, ppc::fdivs(x.f(24), x.f(3)));
  x.single(2, ppc::fmuls(x.f(3), x.f(2)));
  if (fcmp_less(x.r, x.f(1), x.f(2))) {
    snap(x, 2, true);
    return;
  }
  x.single(0, ppc::fmuls(x.f(0), x.f(5)));
  x.single(0, ppc::fnmsubs(x.f(3), x.f(0), x.f(24)));
  snap(x, fcmp_greater(x.r, x.f(1), x.f(0)) ? 1 : 0, true);
}

// The face bodies the face table names; false for an address that is none.
bool box_face(Regs& x, u32 target) {
  switch (target) {
    case kBoxFaceX: snap(x, 0, false); return true;
    case kBoxFaceY: snap(x, 1, false); return true;
    case kBoxFaceXY: two_faces(x, 0, 1, 0x8039E760); return true;
    case kBoxFaceZ: snap(x, 2, false); return true;
    case kBoxFaceXZ: two_faces(x, 0, 2, 0x8039E7DC); return true;
    case kBoxFaceYZ: two_faces(x, 1, 2, 0x8039E838); return true;
    case kBoxFaceXYZ: three_faces(x); return true;
    // An entry that points straight at the tail snaps no coordinate, so the point stays inside the
    // volume.
    case kBoxTail: return true;
    default: return false;
  }
}

void box_point(Regs& x) {
  constexpr u32 kAfter[3] = {0x8039E6EC, 0x8039E6F4, 0x8039E6FC};
  for (u32 i = 0; i < 3; ++i) {
    x.randf(kAfter[i]);
    x.stfs(1, x.sp(kPosition + 4 * i));
  }
}

void box_tail(Regs& x) {
  for (u32 i = 0; i < 3; ++i) {
    x.lfs(0, x.sp(kPosition + 4 * i));
    // Moves the box's centre to the origin, using the same f30 that snap takes as its dividing
    // line.
    x.single(0, ppc::fsubs(x.f(0), x.f(30)));
    x.stfs(0, x.sp(kPosition + 4 * i));
  }
  const f64 px = f32_at(x.cpu, x.sp(kPosition)), py = f32_at(x.cpu, x.sp(kPosition + 4));
  const f64 pz = f32_at(x.cpu, x.sp(kPosition + 8));
  for (u32 i = 0; i < 3; ++i) {
    const f64 ey = f32_at(x.cpu, x.g(gen::shape + 0x18 + 4 * i));
    const f64 ex = f32_at(x.cpu, x.g(gen::shape + 0x0C + 4 * i));
    const f64 ez = f32_at(x.cpu, x.g(gen::shape + 0x24 + 4 * i));
    // The centred point weights the three edge rows that setup_box stored. Edges of 2, 4, 6 on the
    // diagonal and a point of (0.5, 0, -0.25) give (1, 0, -1.5).
    x.single(0, ppc::fmadds(ez, pz, ppc::fmadds(ex, px, ppc::fmuls(ey, py))));
    x.stfs(0, x.sp(kBoxOffset + 4 * i));
  }
  x.mult_vec(kBoxOffset, kPosition, 0x8039E9C0);
  x.add_position(kPosition);
  const f64 ex = f32_at(x.cpu, x.g(gen::shape + 0x24)), ey = f32_at(x.cpu, x.g(gen::shape + 0x28));
  const f64 ez = f32_at(x.cpu, x.g(gen::shape + 0x2C));
  x.single(2, ppc::fmuls(ex, ex));
  x.single(1, ppc::fmuls(ey, ey));
  x.single(0, ppc::fmuls(ez, ez));
  x.single(1, ppc::fadds(x.f(2), x.f(1)));
  x.single(0, ppc::fadds(x.f(0), x.f(1)));
  x.single(0, x.loop_sqrt(x.f(0), 92));
  // The velocity runs along the third edge, scaled to the speed f20: an edge of (0, 0, 6) and a
  // speed of 3 give the factor 0.5 and a velocity of (0, 0, 3).
  x.single(0, ppc::fdivs(x.f(20), x.f(0)));
  const f64 e[3] = {ex, ey, ez};
  for (u32 i = 0; i < 3; ++i) store_f32(x.cpu, x.sp(kVelocity + 4 * i), ppc::fmuls(e[i], x.f(0)));
  x.mult_vec(kVelocity, kVelocity, 0x8039EA94);
  x.hand_off(0x8039EAE0);
}

// ---- The sphere body.

void sphere_body(Regs& x) {
  const u32 c = x.g(gen::shape + 8);
  x.lfs(0, c);
  // A cap angle of zero, or one within the stored tolerance of f22, selects the path over both
  // halves.
  bool both_caps = fcmp_equal(x.r, x.f(31), x.f(0));
  if (!both_caps) {
    x.dbl(0, ppc::fsub(x.f(0), x.f(22)));
    x.dbl(1, ppc::fabs(x.f(0)));
    x.lfd(0, x.sp(kCapTolerance));
    both_caps = fcmp_less(x.r, x.f(1), x.f(0));
  }
  if (both_caps) {
    x.randf(0x8039EB08);
    x.single(1, x.loop_sqrt(x.f(1), 88));
    x.single(26, ppc::frsp(ppc::fmul(x.f(21), x.f(1))));
    x.randf(0x8039EB60);
    // A second draw below f30 mirrors the angle to the opposite half by taking it from f22.
    if (fcmp_less(x.r, x.f(1), x.f(30))) x.single(26, ppc::frsp(ppc::fsub(x.f(22), x.f(26))));
  } else {
    x.randf(0x8039EB78);
    x.single(1, x.loop_sqrt(x.f(1), 84));
    x.lfs(0, c);
    x.single(26, ppc::fmuls(x.f(0), x.f(1)));
  }
  x.randf(0x8039EBD0);
  x.dbl(0, ppc::fmul(x.f(22), x.f(1)));
  x.lfs(23, x.g(gen::radius));
  const bool inside = fcmp_less(x.r, x.f(23), x.f(31));
  x.single(29, ppc::frsp(ppc::fmul(x.f(16), x.f(0))));
  // A negative radius places particles on the surface. Otherwise the radius is multiplied by the
  // root of a draw: 4 with 0.25 gives 2.
  if (inside) {
    x.dbl(23, ppc::fneg(x.f(23)));
  } else {
    x.randf(0x8039EBF4);
    x.single(1, x.loop_sqrt(x.f(1), 80));
    x.single(23, ppc::fmuls(x.f(23), x.f(1)));
  }
  x.dbl(19, x.trig(at::cosf, x.f(29), 0x8039EC4C));
  x.trig(at::sinf, x.f(26), 0x8039EC58);
  x.single(0, ppc::fmuls(x.f(1), x.f(19)));
  x.stfs(0, x.sp(kVelocity));
  x.dbl(29, x.trig(at::sinf, x.f(29), 0x8039EC68));
  x.trig(at::sinf, x.f(26), 0x8039EC74);
  x.single(0, ppc::fmuls(x.f(1), x.f(29)));
  x.stfs(0, x.sp(kVelocity + 4));
  x.trig(at::cosf, x.f(26), 0x8039EC84);
  x.stfs(1, x.sp(kVelocity + 8));
  // Until the last loop kPosition holds only the turned direction, not a position.
  x.mult_vec(kVelocity, kPosition, 0x8039EC98);
  const u32 s = x.g(gen::shape);
  x.lfs(0, x.sp(kPosition));
  const f64 dx = x.f(0);
  for (u32 i = 0; i < 3; ++i) {
    const f64 d = f32_at(x.cpu, x.sp(kPosition + 4 * i));
    // The speed comes from the first shape value, not from f20, because setup_sphere_cap may have
    // made it negative.
    store_f32(x.cpu, x.sp(kVelocity + 4 * i), ppc::fmuls(d, f32_at(x.cpu, s)));
  }
  x.lfs(2, x.g(gen::radius));
  if (fcmp_greater_or_equal(x.r, x.f(2), x.f(31))) {
    x.lfs(1, s);
    if (fcmp_less(x.r, x.f(1), x.f(31))) {
      // For a negative speed and a non-negative radius the velocity also shrinks with the
      // distance: at 2 out of 4 it is halved.
      x.single(1, ppc::fdivs(x.f(23), x.f(2)));
      for (u32 i = 0; i < 3; ++i) {
        const u32 slot = x.sp(kVelocity + 4 * i);
        store_f32(x.cpu, slot, ppc::fmuls(f32_at(x.cpu, slot), x.f(1)));
      }
    }
  }
  x.dbl(0, dx);
  // Only now is the direction replaced by direction times distance plus the generator's position;
  // the velocity above needed it untouched.
  for (u32 i = 0; i < 3; ++i) {
    const f64 d = i == 0 ? dx : f32_at(x.cpu, x.sp(kPosition + 4 * i));
    const f64 p = f32_at(x.cpu, x.g(gen::position + 4 * i));
    store_f32(x.cpu, x.sp(kPosition + 4 * i), ppc::fmadds(x.f(23), d, p));
  }
  x.hand_off(0x8039ED84);
}

// A computed branch of the loop: a block of this function, or out of it by a
// tail call (true).
bool leaves_function(Cpu& cpu, u32 target) {
  if (target >= at::tul_8039DAD4 && target < kFunctionEnd) return false;
  rt::tail_call_guest(cpu, target);
  return true;
}

}  // namespace

void emission_update(Cpu& cpu) {
  Regs x{cpu, cpu.regs};
  rt::Regs& r = cpu.regs;
  FloatSavedFrame frame{};
  for (u32 pc = at::tul_8039DAD4;;) {
    switch (pc) {
      case at::tul_8039DAD4:
        frame = enter_float_saved_frame(cpu, 560, 14, 552, 32, 0);
        save_gpr(cpu, 31, 412);
        save_gpr(cpu, 30, 408);
        r.gpr[30] = r.gpr[3];
        save_gpr(cpu, 29, 404);
        x.lfs(1, x.g(gen::accumulator));
        x.lfs(0, x.k(kS_E9AC));
        x.lfs(15, x.k(kS_E9A8));
        {
          // Less than one unit due leaves at once, before any random draw or matrix work. f14 and
          // f15 both start at zero, and setup_speed depends on the latter.
          const bool nothing_due = fcmp_less(r, x.f(1), x.f(0));
          x.dbl(14, x.f(15));
          pc = nothing_due ? kEpilogue : kSetup;
        }
        break;
      case kSetup:
        setup(x);
        loop_constants(x);
        pc = kLoopTest;
        break;
      case kLoopTest:
        // Read from the generator on every round, since the calls made by a body work on guest
        // memory too.
        x.lfs(1, x.g(gen::accumulator));
        pc = fcmp_greater_or_equal(r, x.f(1), x.f(24)) ? kBodyDispatch : kEpilogue;
        break;
      case kBodyDispatch:
        r.gpr[0] = x.type();
        ppc::cmplw(r, 0, r.gpr[0], 8);
        if (r.gpr[0] > 8) {
          pc = kShapeHook;
          break;
        }
        r.gpr[0] = rt::read32(cpu, r.gpr[31] + (r.gpr[0] << 2));
        r.ctr = r.gpr[0];
        if (leaves_function(cpu, r.ctr)) return;
        pc = r.ctr;
        break;
      case kRingBody:
        ring_body(x);
        pc = kDecrement;
        break;
      case kLineBody:
        line_body(x);
        pc = kDecrement;
        break;
      case kPolarBody:
        polar_body(x);
        pc = kDecrement;
        break;
      case kBoxBody:
        box_point(x);
        r.gpr[0] = rt::read16(cpu, x.g(gen::shape_flags));
        ppc::cmplw(r, 0, r.gpr[0], 7);
        // Flags above 7 lie outside the face table and skip the snapping.
        if (r.gpr[0] > 7) {
          pc = kBoxTail;
          break;
        }
        r.gpr[0] = rt::read32(cpu, r.gpr[29] + (r.gpr[0] << 2));
        r.ctr = r.gpr[0];
        if (leaves_function(cpu, r.ctr)) return;
        if (!box_face(x, r.ctr)) no_block("tul_8039DAD4", r.ctr);
        pc = kBoxTail;
        break;
      case kBoxTail:
        box_tail(x);
        pc = kDecrement;
        break;
      case kSphereBody:
        sphere_body(x);
        pc = kDecrement;
        break;
      case kShapeHook:
        r.gpr[12] = rt::read32(cpu, sda_address(cpu, at::tul_804D78E8));
        ppc::cmplw(r, 0, r.gpr[12], 0);
        // The hook gets the generator and the finished frame. Without one the unit is still taken
        // off, so the loop ends for unknown types as well.
        if (r.gpr[12] != 0) {
          r.gpr[3] = r.gpr[30];
          r.gpr[4] = x.sp(kFrame);
          x.call(r.gpr[12], kDecrement);
        }
        pc = kDecrement;
        break;
      case kDecrement:
        x.lfs(0, x.g(gen::accumulator));
        // Takes one unit per round, whichever body ran. With a unit of 1, an accumulator of 2.5
        // gives two particles and keeps 0.5 for the next call.
        x.single(0, ppc::fsubs(x.f(0), x.f(24)));
        x.stfs(0, x.g(gen::accumulator));
        pc = kLoopTest;
        break;
      case kEpilogue:
        restore_gpr(cpu, 31, 412);
        restore_gpr(cpu, 30, 408);
        restore_gpr(cpu, 29, 404);
        leave_float_saved_frame(cpu, frame);
        return;
      default: no_block("tul_8039DAD4", pc);
    }
  }
}

}  // namespace korv::game::tu::u_tulcore_baselib_generator
