// The game's vector helpers: component-wise sums and differences, lengths,
// normalisation, angles, rotations, Euler-angle matrices, a curve through
// three points, a point's distance from a line, the world-to-screen
// projection, and the single-precision square root many subsystems call.
#include "game/port.h"
#include "game/shared/float_call.h"
#include "game/shared/poly_sine.h"
#include "game/shared/square_root.h"
#include "game/shared/vec3.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_lb_lbvector {
namespace {

namespace at {
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_NormalizeXY = 0x8000D3B0;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Add_xy = 0x8000D4A0;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 lbVector_CrossprodNormalized = 0x8000D530;
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 lbVector_Angle = 0x8000D620;
constexpr u32 lbVector_AngleXY = 0x8000D790;
constexpr u32 lbVector_RotateAboutUnitAxis = 0x8000D8F4;
constexpr u32 lbVector_Rotate = 0x8000DB00;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 lbVector_CosAngle = 0x8000DCA8;
constexpr u32 lbVector_Lerp = 0x8000DDAC;
constexpr u32 lbVector_8000DE38 = 0x8000DE38;
constexpr u32 lbVector_EulerAnglesFromONB = 0x8000DF0C;
constexpr u32 lbVector_EulerAnglesFromPartialONB = 0x8000DFF4;
constexpr u32 lbVector_ApplyEulerRotation = 0x8000E138;
constexpr u32 lbVector_sqrtf_accurate = 0x8000E19C;
constexpr u32 lbVector_WorldToScreen = 0x8000E210;
constexpr u32 lbVector_CreateEulerMatrix = 0x8000E530;
constexpr u32 lbVector_8000E838 = 0x8000E838;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 acosf = 0x80022D1C;
constexpr u32 asinf = 0x80022DBC;
constexpr u32 C_MTXLookAt = 0x80342734;
constexpr u32 MTXPerspective = 0x80342BEC;
constexpr u32 MTXOrtho = 0x80342CBC;
constexpr u32 GXProject = 0x80341148;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_CObjGetInterest = 0x803686AC;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjGetUpVector = 0x80368E70;
constexpr u32 TUL_CObjGetViewingMtxPtr = 0x80369688;
constexpr u32 TUL_CObjGetProjectionType = 0x8036A12C;
constexpr u32 __assert = 0x80388220;
// The world-to-screen projection's assertion texts.
constexpr u32 lbvector_file_name = 0x803BA050;
constexpr u32 lbvector_x_range_text = 0x803BA05C;
constexpr u32 lbvector_y_range_text = 0x803BA084;
constexpr u32 lbvector_z_range_text = 0x803BA0AC;
constexpr u32 lbvector_null_point_text = 0x804D3720;
// The unit's constant area, reached through r2.
constexpr u32 lbvector_zero = 0x804D7AA8;          // f32 0.0
constexpr u32 lbvector_half = 0x804D7AB0;          // f64 0.5
constexpr u32 lbvector_three = 0x804D7AB8;         // f64 3.0
constexpr u32 lbvector_one = 0x804D7AC0;           // f32 1.0
constexpr u32 lbvector_epsilon = 0x804D7AC4;       // f32
constexpr u32 lbvector_cosine_floor = 0x804D7AC8;  // f32
constexpr u32 lbvector_pi = 0x804D7AD0;            // f64
constexpr u32 lbvector_two_pi = 0x804D7AD8;        // f64
constexpr u32 lbvector_minus_pi = 0x804D7AE0;      // f64
constexpr u32 lbvector_sine_k1 = 0x804D7AE8;       // f32
constexpr u32 lbvector_sine_k3 = 0x804D7AEC;       // f32
constexpr u32 lbvector_sine_k5 = 0x804D7AF0;       // f32
constexpr u32 lbvector_half_pi = 0x804D7AF8;       // f64
}  // namespace at

// The camera fields the projection reads directly.
namespace tul_cobj {
constexpr u32 viewport_left = 0x0C;
constexpr u32 viewport_right = 0x10;
constexpr u32 viewport_top = 0x14;
constexpr u32 viewport_bottom = 0x18;
constexpr u32 near = 0x38;
constexpr u32 far = 0x3C;
constexpr u32 projection = 0x40;  // four f32
}  // namespace tul_cobj

constexpr u32 kPerspective = 1;
constexpr u32 kOrthographic = 3;

// 1e-5 as a single, compared in double precision.
constexpr f64 kTinySquare = 0x1.4f8b58p-17;

// A constant of the unit's area, through the live r2 as the guest code forms it.

// The inline square root of the directly registered functions: the test
// against the unit's 0.0, then `steps` Newton steps with its 0.5 and 3.0, the
// root stored to `slot` and loaded back. Not above 0.0, x comes back as is.
f64 sqrtf_through_slot(Cpu& cpu, f64 x, u32 steps, u32 slot) {
  if (!(x > sda2_f32(cpu, at::lbvector_zero))) return x;
  store_f32(cpu, slot, refine_sqrtf(x, steps, sda2_f64(cpu, at::lbvector_half), sda2_f64(cpu, at::lbvector_three)));
  return f32_at(cpu, slot);
}

PolySineConstants pool_sine_constants(Cpu& cpu) {
  return {sda2_f64(cpu, at::lbvector_pi),       sda2_f64(cpu, at::lbvector_two_pi),
          sda2_f64(cpu, at::lbvector_minus_pi), sda2_f32(cpu, at::lbvector_sine_k1),
          sda2_f32(cpu, at::lbvector_sine_k3),  sda2_f32(cpu, at::lbvector_sine_k5),
          sda2_f64(cpu, at::lbvector_half_pi)};
}

// out = a - b, component by component: both operands read, then the
// difference stored, so out may be a or b.
void vec3_sub(Cpu& cpu, u32 out, u32 a, u32 b) {
  for (u32 k = 0; k < 12; k += 4) store_f32(cpu, out + k, ppc::fsubs(f32_at(cpu, a + k), f32_at(cpu, b + k)));
}

// The length through the three-step inline root.
f64 vec3_length(Cpu& cpu, u32 v) { return guest_sqrtf(dot3(load_vec3(cpu, v), load_vec3(cpu, v))); }

// Scales v to unit length in place, its length from a guest call of
// sqrtf__Ff (left in f1); a zero length leaves v alone. Runs in the frame of
// the function that uses it.
void vec3_normalize_via_sqrtf(Cpu& cpu, u32 v) {
  const f64 zz = ppc::fmuls(f32_at(cpu, v + 8), f32_at(cpu, v + 8));
  const f64 xx = ppc::fmuls(f32_at(cpu, v), f32_at(cpu, v));
  const f64 yy = ppc::fmuls(f32_at(cpu, v + 4), f32_at(cpu, v + 4));
  call_with_floats(cpu, at::sqrtf__Ff, {}, {ppc::fadds(zz, ppc::fadds(xx, yy))});
  const f64 len = cpu.regs.fpr[1].ps0;
  if (len == 0.0) return;
  const f64 inv = ppc::fdivs(1.0, len);
  for (u32 k = 0; k < 12; k += 4) store_f32(cpu, v + k, ppc::fmuls(f32_at(cpu, v + k), inv));
}

void lbVector_Normalize(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  const u32 v = cpu.regs.gpr[3];
  open_frame(cpu, 24);
  const u32 sp = cpu.regs.gpr[1];
  const f64 xx = ppc::fmuls(f32_at(cpu, v), f32_at(cpu, v));
  const f64 yy = ppc::fmuls(f32_at(cpu, v + 4), f32_at(cpu, v + 4));
  const f64 zz = ppc::fmuls(f32_at(cpu, v + 8), f32_at(cpu, v + 8));
  const f64 len = sqrtf_through_slot(cpu, ppc::fadds(zz, ppc::fadds(xx, yy)), 3, sp + 16);
  f64 result = sda2_f32(cpu, at::lbvector_zero);
  if (result != len) {
    const f64 inv = ppc::fdivs(sda2_f32(cpu, at::lbvector_one), len);
    result = len;
    for (u32 k = 0; k < 12; k += 4) store_f32(cpu, v + k, ppc::fmuls(f32_at(cpu, v + k), inv));
  }
  cpu.regs.fpr[1].ps0 = result;
  cpu.regs.gpr[1] = sp + 24;
  leave_block_port(cpu, entry_lr);
}

f64 normalize_xy(Cpu& cpu, u32 v) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const f64 xx = ppc::fmuls(f32_at(cpu, v), f32_at(cpu, v));
  const f64 yy = ppc::fmuls(f32_at(cpu, v + 4), f32_at(cpu, v + 4));
  const f64 len = guest_sqrtf_accurate(ppc::fadds(xx, yy));
  if (len == 0.0) return 0.0;
  const f64 inv = ppc::fdivs(1.0, len);
  store_f32(cpu, v, ppc::fmuls(f32_at(cpu, v), inv));
  store_f32(cpu, v + 4, ppc::fmuls(f32_at(cpu, v + 4), inv));
  return len;
}

void lbVector_NormalizeXY(Cpu& cpu) { cpu.regs.fpr[1].ps0 = normalize_xy(cpu, cpu.regs.gpr[3]); }

// a = a op b in place over the first `bytes` of the vectors, b's component
// read before a's, each result stored before the next component is read.
template <f64 (*Op)(f64, f64)>
void in_place(Cpu& cpu, u32 bytes) {
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  for (u32 k = 0; k < bytes; k += 4) {
    const f64 bk = f32_at(cpu, b + k);
    store_f32(cpu, a + k, Op(f32_at(cpu, a + k), bk));
  }
}

void lbVector_Add(Cpu& cpu) { in_place<ppc::fadds>(cpu, 12); }

void lbVector_Add_xy(Cpu& cpu) { in_place<ppc::fadds>(cpu, 8); }

void lbVector_Sub(Cpu& cpu) { in_place<ppc::fsubs>(cpu, 12); }

void lbVector_Diff(Cpu& cpu) {
  const u32 out = cpu.regs.gpr[5];
  vec3_sub(cpu, out, cpu.regs.gpr[3], cpu.regs.gpr[4]);
  cpu.regs.gpr[3] = out;
}

u32 crossprod_normalized(Cpu& cpu, u32 a, u32 b, u32 out) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  call_from<kBody, at::PSVECCrossProduct>(cpu, {a, b, out});
  vec3_normalize_via_sqrtf(cpu, out);
  return out;
}

void lbVector_CrossprodNormalized(Cpu& cpu) {
  cpu.regs.gpr[3] = crossprod_normalized(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

void sqrtf__Ff(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  open_frame(cpu, 16);
  const u32 sp = cpu.regs.gpr[1];
  const f64 x = cpu.regs.fpr[1].ps0;
  if (x > sda2_f32(cpu, at::lbvector_zero)) {
    const f64 root = sqrtf_through_slot(cpu, x, 3, sp + 12);
    cpu.regs.fpr[1] = {root, root};
  }
  cpu.regs.gpr[1] = sp + 16;
  leave_block_port(cpu, entry_lr);
}

// The cosine clamped to the unit's bounds and handed to acosf; returns to
// the angle function's epilogue.
void acos_of_clamped(Cpu& cpu, f64 cosine, u32 return_address) {
  cpu.regs.fpr[1] = {cosine, cosine};
  const f64 one = sda2_f32(cpu, at::lbvector_one);
  if (cosine > one) cpu.regs.fpr[1].ps0 = one;
  const f64 floor = sda2_f32(cpu, at::lbvector_cosine_floor);
  if (cpu.regs.fpr[1].ps0 < floor) cpu.regs.fpr[1].ps0 = floor;
  rt::call_guest(cpu, at::acosf, return_address);
}

// The angle between the vectors at r3 and r4 (their x-y parts when Planar)
// as the arccosine of the clamped cosine, on the guest's frame: the lengths
// are kept in two slots when rooted. A degenerate product of the lengths
// (not above the unit's epsilon; in the plane, equal to its 0.0) gives that
// 0.0 without a call.
template <bool Planar>
void vector_angle(Cpu& cpu, u32 return_address) {
  const u32 entry_lr = cpu.regs.lr;
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  enter_frame(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  const auto square = [](const Vec3f& v) {
    const f64 xy = ppc::fadds(ppc::fmuls(v.x, v.x), ppc::fmuls(v.y, v.y));
    return Planar ? xy : ppc::fadds(ppc::fmuls(v.z, v.z), xy);
  };
  constexpr u32 kSteps = Planar ? 4 : 3;
  const f64 la = sqrtf_through_slot(cpu, square(load_vec3(cpu, a)), kSteps, sp + 28);
  const f64 lb = sqrtf_through_slot(cpu, square(load_vec3(cpu, b)), kSteps, sp + 24);
  const f64 product = ppc::fmuls(la, lb);
  const f64 zero = sda2_f32(cpu, at::lbvector_zero);
  const bool degenerate = Planar ? product == zero : !(product > sda2_f32(cpu, at::lbvector_epsilon));
  if (degenerate) {
    cpu.regs.fpr[1] = {zero, zero};
  } else {
    const Vec3f na = load_vec3(cpu, a);
    const Vec3f nb = load_vec3(cpu, b);
    acos_of_clamped(cpu, ppc::fdivs(Planar ? dot2(na, nb) : dot3(na, nb), product), return_address);
  }
  leave_frame(cpu, 32);
  leave_block_port(cpu, entry_lr);
}

void lbVector_Angle(Cpu& cpu) { vector_angle<false>(cpu, at::lbVector_Angle + 0x158); }

void lbVector_AngleXY(Cpu& cpu) { vector_angle<true>(cpu, at::lbVector_AngleXY + 0x154); }

void lbVector_RotateAboutUnitAxis(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  const u32 v = cpu.regs.gpr[3];
  const u32 axis = cpu.regs.gpr[4];
  const f64 angle = cpu.regs.fpr[1].ps0;
  open_frame(cpu, 40);
  const u32 sp = cpu.regs.gpr[1];
  const f64 ay = f32_at(cpu, axis + 4);
  const f64 az = f32_at(cpu, axis + 8);
  const f64 n = sqrtf_through_slot(cpu, ppc::fadds(ppc::fmuls(ay, ay), ppc::fmuls(az, az)), 3, sp + 20);
  const PolySineConstants k = pool_sine_constants(cpu);
  const f64 s = poly_sinf(angle, k);
  const f64 c = poly_cosf(angle, k);

  // Turn about x so that the axis lies in the x-z plane as (ax, 0, n).
  const bool turned = n > sda2_f32(cpu, at::lbvector_epsilon);
  f64 x;
  f64 q;
  f64 p;
  f64 sin_x = 0.0;  // A and B, set only by the turn
  f64 cos_x = 0.0;
  if (turned) {
    cos_x = ppc::fdivs(f32_at(cpu, axis + 8), n);
    const f64 vz = f32_at(cpu, v + 8);
    const f64 vy = f32_at(cpu, v + 4);
    x = f32_at(cpu, v);
    sin_x = ppc::fdivs(f32_at(cpu, axis + 4), n);
    q = ppc::fmsubs(vy, cos_x, ppc::fmuls(vz, sin_x));
    p = ppc::fmadds(vy, sin_x, ppc::fmuls(vz, cos_x));
  } else {
    x = f32_at(cpu, v);
    q = f32_at(cpu, v + 4);
    p = f32_at(cpu, v + 8);
  }

  // About y onto the z axis, the turn by the angle, and back about y.
  const f64 ax = f32_at(cpu, axis);
  const f64 p1 = ppc::fmuls(p, n);
  const f64 q1 = ppc::fmuls(q, s);
  const f64 p2 = ppc::fmuls(p, ax);
  const f64 z1 = ppc::fmadds(x, ax, p1);
  const f64 q2 = ppc::fmuls(q, c);
  const f64 x1 = ppc::fmsubs(x, n, p2);
  const f64 z2 = ppc::fmuls(z1, ax);
  const f64 z3 = ppc::fmuls(z1, n);
  const f64 x2 = ppc::fmsubs(x1, c, q1);
  const f64 y2 = ppc::fmadds(x1, s, q2);
  const f64 x_out = ppc::fmadds(x2, n, z2);
  const f64 z_back = ppc::fmadds(ppc::fneg(x2), ax, z3);

  // Undo the turn about x.
  if (n > sda2_f32(cpu, at::lbvector_epsilon)) {
    if (!turned) rt::check_unset_register(cpu);
    const f64 w1 = ppc::fmuls(z_back, sin_x);
    store_f32(cpu, v, x_out);
    const f64 w2 = ppc::fmuls(z_back, cos_x);
    store_f32(cpu, v + 4, ppc::fmadds(y2, cos_x, w1));
    store_f32(cpu, v + 8, ppc::fmadds(ppc::fneg(y2), sin_x, w2));
  } else {
    store_f32(cpu, v, x_out);
    store_f32(cpu, v + 4, y2);
    store_f32(cpu, v + 8, z_back);
  }
  cpu.regs.gpr[1] = sp + 40;
  leave_block_port(cpu, entry_lr);
}

void lbVector_Rotate(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  const u32 v = cpu.regs.gpr[3];
  const i32 code = i32(cpu.regs.gpr[4]);
  const f64 angle = cpu.regs.fpr[1].ps0;
  const PolySineConstants k = pool_sine_constants(cpu);
  const f64 s = poly_sinf(angle, k);
  const f64 c = poly_cosf(angle, k);
  f64 x;
  f64 y;
  f64 z;
  if (code == 1) {
    const f64 vz = f32_at(cpu, v + 8);
    const f64 vy = f32_at(cpu, v + 4);
    x = f32_at(cpu, v);
    y = ppc::fmsubs(vy, c, ppc::fmuls(vz, s));
    z = ppc::fmadds(vy, s, ppc::fmuls(vz, c));
  } else if (code == 2) {
    const f64 vx = f32_at(cpu, v);
    const f64 vz = f32_at(cpu, v + 8);
    y = f32_at(cpu, v + 4);
    z = ppc::fmsubs(vz, c, ppc::fmuls(vx, s));
    x = ppc::fmadds(vx, c, ppc::fmuls(vz, s));
  } else if (code == 4) {
    const f64 vy = f32_at(cpu, v + 4);
    const f64 vx = f32_at(cpu, v);
    z = f32_at(cpu, v + 8);
    x = ppc::fmsubs(vx, c, ppc::fmuls(vy, s));
    y = ppc::fmadds(vx, s, ppc::fmuls(vy, c));
  } else {
    // No other code sets the three registers the stores take: the caller's
    // f0, f2 and f3 go into the vector.
    rt::check_unset_register(cpu);
    store_f32(cpu, v, cpu.regs.fpr[0].ps0);
    rt::check_unset_register(cpu);
    store_f32(cpu, v + 4, cpu.regs.fpr[2].ps0);
    rt::check_unset_register(cpu);
    store_f32(cpu, v + 8, cpu.regs.fpr[3].ps0);
    leave_block_port(cpu, entry_lr);
    return;
  }
  store_f32(cpu, v, x);
  store_f32(cpu, v + 4, y);
  store_f32(cpu, v + 8, z);
  leave_block_port(cpu, entry_lr);
}

void mirror(Cpu& cpu, u32 v, u32 n) {
  const f64 d = ppc::fmadds(f32_at(cpu, n), f32_at(cpu, v), ppc::fmuls(f32_at(cpu, n + 4), f32_at(cpu, v + 4)));
  const f64 s = ppc::fmuls(-2.0, d);
  store_f32(cpu, v, ppc::fmadds(f32_at(cpu, n), s, f32_at(cpu, v)));
  store_f32(cpu, v + 4, ppc::fmadds(f32_at(cpu, n + 4), s, f32_at(cpu, v + 4)));
}

void lbVector_Mirror(Cpu& cpu) { mirror(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

f64 cos_angle_xy(Cpu& cpu, u32 a, u32 b) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const Vec3f vb = load_vec3(cpu, b);
  const f64 lb = guest_sqrtf(ppc::fadds(ppc::fmuls(vb.x, vb.x), ppc::fmuls(vb.y, vb.y)));
  const Vec3f va = load_vec3(cpu, a);
  const f64 la = guest_sqrtf(ppc::fadds(ppc::fmuls(va.x, va.x), ppc::fmuls(va.y, va.y)));
  return ppc::fdivs(dot2(va, vb), ppc::fmuls(la, lb));
}

void lbVector_CosAngle(Cpu& cpu) { cpu.regs.fpr[1].ps0 = cos_angle_xy(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// Three passes over out, each reading what the one before stored.
u32 lerp(Cpu& cpu, u32 a, u32 b, u32 out, f64 t) {
  for (u32 k = 0; k < 12; k += 4) store_f32(cpu, out + k, ppc::fsubs(f32_at(cpu, b + k), f32_at(cpu, a + k)));
  for (u32 k = 0; k < 12; k += 4) store_f32(cpu, out + k, ppc::fmuls(f32_at(cpu, out + k), t));
  for (u32 k = 0; k < 12; k += 4) store_f32(cpu, out + k, ppc::fadds(f32_at(cpu, out + k), f32_at(cpu, a + k)));
  return out;
}

void lbVector_Lerp(Cpu& cpu) {
  cpu.regs.gpr[3] = lerp(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.fpr[1].ps0);
}

// P(t) = P0 + B t + A t^2 through the three points of the triple at t = 0,
// 1/2 and 1, with A = 2 P0 - 4 P1 + 2 P2 and B = -3 P0 + 4 P1 - P2.
u32 quadratic_through_points(Cpu& cpu, u32 triple, u32 out, f64 t) {
  if (t > 1.0)
    t = 1.0;
  else if (t < 0.0)
    t = 0.0;
  for (u32 k = 0; k < 12; k += 4) {
    const f64 p0 = f32_at(cpu, triple + k);
    const f64 p1 = f32_at(cpu, triple + 12 + k);
    const f64 p2 = f32_at(cpu, triple + 24 + k);
    const f64 four_p1 = ppc::fmuls(4.0, p1);
    const f64 a = ppc::fmadds(2.0, p2, ppc::fmsubs(2.0, p0, four_p1));
    const f64 b = ppc::fsubs(ppc::fmadds(-3.0, p0, four_p1), p2);
    store_f32(cpu, out + k, ppc::fadds(p0, ppc::fmadds(t, ppc::fmuls(a, t), ppc::fmuls(b, t))));
  }
  return out;
}

void lbVector_8000DE38(Cpu& cpu) {
  cpu.regs.gpr[3] = quadratic_through_points(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0);
}

// A call result stored into an angle triple: rounded to single, a NaN as is.
void store_call_result(Cpu& cpu, u32 addr) { store_f32(cpu, addr, float_argument(cpu.regs.fpr[1].ps0)); }

// The angles of the basis whose x, y and z axes go to x, y and z: the angle
// about y from x's z, then those about x and z by arctangents; at the poles
// (x.z = -1 or 1) the whole turn goes into the angle about x. The triple is
// stored y, x, z.
void euler_angles_from_basis(Cpu& cpu, u32 out, u32 z, u32 x, u32 y) {
  const f64 xz = f32_at(cpu, x + 8);
  if (xz == -1.0 || xz == 1.0) {
    if (f32_at(cpu, x + 8) == -1.0) {
      store_f32(cpu, out + 4, 0x1.921fb6p+0);
      call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, y), f32_at(cpu, y + 4)}, 0);
    } else {
      store_f32(cpu, out + 4, -0x1.921fb6p+0);
      // same guest site: both poles share the guest's one call of the pole case
      call_with_floats(cpu, at::atan2f, {}, {ppc::fneg(f32_at(cpu, y)), f32_at(cpu, y + 4)}, 0);
    }
    store_call_result(cpu, out);
    store_f32(cpu, out + 8, 0.0);
    return;
  }
  call_with_floats(cpu, at::asinf, {}, {ppc::fneg(f32_at(cpu, x + 8))});
  store_call_result(cpu, out + 4);
  call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, y + 8), f32_at(cpu, z + 8)}, 1);
  store_call_result(cpu, out);
  call_with_floats(cpu, at::atan2f, {}, {f32_at(cpu, x + 4), f32_at(cpu, x)}, 2);
  store_call_result(cpu, out + 8);
}

u32 euler_angles_from_onb(Cpu& cpu, u32 out, u32 z, u32 x, u32 y) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  euler_angles_from_basis(cpu, out, z, x, y);
  return out;
}

void lbVector_EulerAnglesFromONB(Cpu& cpu) {
  cpu.regs.gpr[3] = euler_angles_from_onb(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6]);
}

// The x axis's image is the normalised y x z, kept at r1 + 8 of the frame.
u32 euler_angles_from_partial_onb(Cpu& cpu, u32 out, u32 z, u32 y) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 x = frame.locals();
  call_from<kBody, at::PSVECCrossProduct>(cpu, {y, z, x});
  vec3_normalize_via_sqrtf(cpu, x);
  euler_angles_from_basis(cpu, out, z, x, y);
  return out;
}

void lbVector_EulerAnglesFromPartialONB(Cpu& cpu) {
  cpu.regs.gpr[3] = euler_angles_from_partial_onb(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

// Three rotations of v in place, about x, y and z by the angles' x, y and z.
void lbVector_ApplyEulerRotation(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 24);
  save_gpr(cpu, 31, 20);
  save_gpr(cpu, 30, 16);
  r.gpr[31] = r.gpr[4];
  r.gpr[30] = r.gpr[3];
  const u32 code[3] = {1, 2, 4};
  for (u32 i = 0; i < 3; ++i) {
    const f64 angle = f32_at(cpu, r.gpr[31] + 4 * i);
    r.fpr[1] = {angle, angle};
    r.gpr[3] = r.gpr[30];
    r.gpr[4] = code[i];
    rt::call_guest(cpu, at::lbVector_Rotate, at::lbVector_ApplyEulerRotation + 0x28 + 0x10 * i);
  }
  r.gpr[3] = r.gpr[30];
  restore_gpr(cpu, 0, 28);
  restore_gpr(cpu, 31, 20);
  restore_gpr(cpu, 30, 16);
  r.gpr[1] += 24;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

void lbVector_sqrtf_accurate(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.fpr[1].ps0 = guest_sqrtf_accurate(cpu.regs.fpr[1].ps0);
}

// One coordinate of the point must lie strictly inside (-50000, 50000);
// `site` numbers the assertion among the caller's.
void check_coordinate(Cpu& cpu, u32 addr, u32 line, u32 text, u32 site) {
  if (!(f32_at(cpu, addr) > -50000.0) || !(f32_at(cpu, addr) < 50000.0))
    call_at_site(cpu, at::__assert, site, {at::lbvector_file_name, line, text});
}

// Copies the elements of the 4x4 projection at m (by byte offset) into
// pm[1..6] at pm + 4 .. pm + 24.
void copy_projection_terms(Cpu& cpu, u32 m, u32 pm, const u32 (&offsets)[6]) {
  for (u32 i = 0; i < 6; ++i) store_f32(cpu, pm + 4 + 4 * i, f32_at(cpu, m + offsets[i]));
}

u32 world_to_screen(Cpu& cpu, u32 camera, u32 point, u32 result, u32 look_at) {
  rt::Frame frame = rt::frame_enter(cpu, 0x108);
  const u32 sp = cpu.regs.gpr[1];
  const u32 projection_mtx = sp + 0x08;
  const u32 pm = sp + 0x38;
  const u32 vp = sp + 0x54;
  const u32 look_at_mtx = sp + 0x6C;
  const u32 p = sp + 0x9C;
  const u32 up = sp + 0xA8;
  const u32 eye = sp + 0xB4;
  const u32 interest = sp + 0xC0;

  if (point == 0) call_from<kBody, at::__assert, 0>(cpu, {at::lbvector_file_name, 676, at::lbvector_null_point_text});
  check_coordinate(cpu, point, 677, at::lbvector_x_range_text, 1);
  check_coordinate(cpu, point + 4, 678, at::lbvector_y_range_text, 2);
  check_coordinate(cpu, point + 8, 679, at::lbvector_z_range_text, 3);
  rt::guest_memmove(cpu, p, point, 12);

  call_from<kBody, at::TUL_CObjGetProjectionType>(cpu, {camera});
  const u32 type = cpu.regs.gpr[3];
  const auto camera_f32 = [&](u32 field) { return f32_at(cpu, camera + field); };
  if (type == kOrthographic) {
    call_with_floats(
        cpu, at::MTXOrtho, {projection_mtx},
        {camera_f32(tul_cobj::projection), camera_f32(tul_cobj::projection + 4), camera_f32(tul_cobj::projection + 8),
         camera_f32(tul_cobj::projection + 12), camera_f32(tul_cobj::near), camera_f32(tul_cobj::far)});
    store_f32(cpu, pm, 1.0);
    copy_projection_terms(cpu, projection_mtx, pm, {0x00, 0x0C, 0x14, 0x1C, 0x28, 0x2C});
  } else if (type == kPerspective) {
    call_with_floats(cpu, at::MTXPerspective, {projection_mtx},
                     {camera_f32(tul_cobj::projection), camera_f32(tul_cobj::projection + 4),
                      camera_f32(tul_cobj::near), camera_f32(tul_cobj::far)});
    store_f32(cpu, pm, 0.0);
    copy_projection_terms(cpu, projection_mtx, pm, {0x00, 0x08, 0x14, 0x18, 0x28, 0x2C});
  } else {
    return 0;
  }

  store_f32(cpu, vp, camera_f32(tul_cobj::viewport_left));
  store_f32(cpu, vp + 4, camera_f32(tul_cobj::viewport_top));
  store_f32(cpu, vp + 8, ppc::fsubs(camera_f32(tul_cobj::viewport_right), camera_f32(tul_cobj::viewport_left)));
  store_f32(cpu, vp + 12, ppc::fsubs(camera_f32(tul_cobj::viewport_bottom), camera_f32(tul_cobj::viewport_top)));
  store_f32(cpu, vp + 16, 0.0);
  store_f32(cpu, vp + 20, 1.0);

  u32 view = look_at_mtx;
  if (look_at != 0) {
    call_from<kBody, at::TUL_CObjGetEyePosition>(cpu, {camera, eye});
    call_from<kBody, at::TUL_CObjGetUpVector>(cpu, {camera, up});
    call_from<kBody, at::TUL_CObjGetInterest>(cpu, {camera, interest});
    call_from<kBody, at::C_MTXLookAt>(cpu, {look_at_mtx, eye, up, interest});
  } else {
    call_from<kBody, at::TUL_CObjGetViewingMtxPtr>(cpu, {camera});
    view = cpu.regs.gpr[3];
  }

  // The view-space depth of the caller's point; one too close to the eye or
  // behind it is moved along the view axis to depth -0.01.
  const f64 v20 = f32_at(cpu, view + 0x20);
  const f64 v21 = f32_at(cpu, view + 0x24);
  const f64 v22 = f32_at(cpu, view + 0x28);
  const f64 v23 = f32_at(cpu, view + 0x2C);
  const Vec3f w = load_vec3(cpu, point);
  const f64 z = ppc::fadds(v23, ppc::fmadds(v22, w.z, ppc::fmadds(v20, w.x, ppc::fmuls(v21, w.y))));
  if (z > -0x1.47ae14p-7) {
    const f64 k = ppc::fsubs(ppc::fneg(z), 0x1.47ae14p-7);
    for (u32 c = 0; c < 3; ++c)
      store_f32(cpu, p + 4 * c, ppc::fmadds(f32_at(cpu, view + 0x20 + 4 * c), k, f32_at(cpu, p + 4 * c)));
  }
  const Vec3f moved = load_vec3(cpu, p);
  call_with_floats(cpu, at::GXProject, {view, pm, vp, result, result + 4, result + 8}, {moved.x, moved.y, moved.z});
  return result;
}

void lbVector_WorldToScreen(Cpu& cpu) {
  cpu.regs.gpr[3] = world_to_screen(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6]);
}

// Rz * Ry * Rx of the three angles, zero translation; each angle is read
// again for each of its two uses.
void create_euler_matrix(Cpu& cpu, u32 m, u32 angles) {
  const f64 sx = poly_sinf(f32_at(cpu, angles));
  const f64 cx = poly_cosf(f32_at(cpu, angles));
  const f64 sy = poly_sinf(f32_at(cpu, angles + 4));
  const f64 cy = poly_cosf(f32_at(cpu, angles + 4));
  const f64 sz = poly_sinf(f32_at(cpu, angles + 8));
  const f64 cz = poly_cosf(f32_at(cpu, angles + 8));
  const f64 p = ppc::fmuls(sx, sy);
  const f64 q = ppc::fmuls(cx, sy);
  store_f32(cpu, m + 0x00, ppc::fmuls(cy, cz));
  store_f32(cpu, m + 0x10, ppc::fmuls(cy, sz));
  store_f32(cpu, m + 0x20, ppc::fneg(sy));
  store_f32(cpu, m + 0x04, ppc::fmsubs(cz, p, ppc::fmuls(cx, sz)));
  store_f32(cpu, m + 0x14, ppc::fmadds(sz, p, ppc::fmuls(cx, cz)));
  store_f32(cpu, m + 0x24, ppc::fmuls(sx, cy));
  store_f32(cpu, m + 0x08, ppc::fmadds(cz, q, ppc::fmuls(sx, sz)));
  store_f32(cpu, m + 0x18, ppc::fmsubs(sz, q, ppc::fmuls(sx, cz)));
  store_f32(cpu, m + 0x28, ppc::fmuls(cx, cy));
  store_f32(cpu, m + 0x0C, 0.0);
  store_f32(cpu, m + 0x1C, 0.0);
  store_f32(cpu, m + 0x2C, 0.0);
}

void lbVector_CreateEulerMatrix(Cpu& cpu) { create_euler_matrix(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// Writes to d the foot of the perpendicular from c to the line through a and
// b (the line's parameter unclamped; d = a when a and b nearly coincide) and
// gives the distance from c to d.
f64 project_on_line(Cpu& cpu, u32 a, u32 b, u32 c, u32 d) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 u = sp + 8;
  const u32 w = sp + 20;
  const u32 v = sp + 32;
  vec3_sub(cpu, u, b, a);
  const f64 s = dot3(load_vec3(cpu, u), load_vec3(cpu, u));
  vec3_sub(cpu, w, c, a);
  if (ppc::fabs(s) < kTinySquare) {
    rt::guest_memmove(cpu, d, a, 12);
    return vec3_length(cpu, w);
  }
  const f64 t = ppc::fdivs(dot3(load_vec3(cpu, u), load_vec3(cpu, w)), s);
  for (u32 k = 0; k < 12; k += 4) store_f32(cpu, d + k, ppc::fmadds(f32_at(cpu, u + k), t, f32_at(cpu, a + k)));
  vec3_sub(cpu, v, c, d);
  return vec3_length(cpu, v);
}

void lbVector_8000E838(Cpu& cpu) {
  cpu.regs.fpr[1].ps0 = project_on_line(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6]);
}

constexpr Port kPorts[] = {
    {at::lbVector_Normalize, lbVector_Normalize, rt::return_kind::f1},
    {at::lbVector_NormalizeXY, lbVector_NormalizeXY, rt::return_kind::f1},
    {at::lbVector_Add, lbVector_Add, rt::return_kind::r3},
    {at::lbVector_Add_xy, lbVector_Add_xy, rt::return_kind::r3},
    {at::lbVector_Sub, lbVector_Sub, rt::return_kind::r3},
    {at::lbVector_Diff, lbVector_Diff, rt::return_kind::r3},
    {at::lbVector_CrossprodNormalized, lbVector_CrossprodNormalized, rt::return_kind::r3},
    {at::sqrtf__Ff, sqrtf__Ff, rt::return_kind::f1},
    {at::lbVector_Angle, lbVector_Angle, rt::return_kind::f1},
    {at::lbVector_AngleXY, lbVector_AngleXY, rt::return_kind::f1},
    {at::lbVector_RotateAboutUnitAxis, lbVector_RotateAboutUnitAxis, rt::return_kind::none},
    {at::lbVector_Rotate, lbVector_Rotate, rt::return_kind::none},
    {at::lbVector_Mirror, lbVector_Mirror, rt::return_kind::none},
    {at::lbVector_CosAngle, lbVector_CosAngle, rt::return_kind::f1},
    {at::lbVector_Lerp, lbVector_Lerp, rt::return_kind::r3},
    {at::lbVector_8000DE38, lbVector_8000DE38, rt::return_kind::r3},
    {at::lbVector_EulerAnglesFromONB, lbVector_EulerAnglesFromONB, rt::return_kind::r3},
    {at::lbVector_EulerAnglesFromPartialONB, lbVector_EulerAnglesFromPartialONB, rt::return_kind::r3},
    {at::lbVector_ApplyEulerRotation, lbVector_ApplyEulerRotation, rt::return_kind::r3},
    {at::lbVector_sqrtf_accurate, lbVector_sqrtf_accurate, rt::return_kind::f1},
    {at::lbVector_WorldToScreen, lbVector_WorldToScreen, rt::return_kind::r3},
    {at::lbVector_CreateEulerMatrix, lbVector_CreateEulerMatrix, rt::return_kind::none},
    {at::lbVector_8000E838, lbVector_8000E838, rt::return_kind::f1},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbvector
