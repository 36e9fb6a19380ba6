#include "sub16_chain_loop_bench.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "base/fatal.h"
#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub16_joint_stand_ins.h"

const korv::testing::GuestCode& guest_code_sub16_chain_solver();

namespace korv::game::sub16_tests::chain {

namespace {

namespace callee {
constexpr u32 PSMTXIdentity = 0x803421A4, PSMTXCopy = 0x803421D0, PSMTXConcat = 0x80342204;
constexpr u32 PSMTXTranspose = 0x803422D0, PSMTXTrans = 0x80342634, PSMTXScale = 0x80342668;
constexpr u32 PSMTXQuat = 0x80342690, PSVECCrossProduct = 0x80342E58;
constexpr u32 lbColl_80005C44 = 0x80005C44, lbVector_Normalize = 0x8000D2EC, lbVector_Angle = 0x8000D620;
constexpr u32 lbVector_RotateAboutUnitAxis = 0x8000D8F4, lbVector_CreateEulerMatrix = 0x8000E530;
constexpr u32 lb_800101C8 = 0x800101C8, lb_800103D8 = 0x800103D8, atan2f = 0x80022C30;
constexpr u32 mpCheckFloor = 0x8004F008, sinf = 0x803263D4, TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_QuatLib_8037EB28 = 0x8037EB28, TUL_QuatLib_8037EC4C = 0x8037EC4C;
constexpr u32 TUL_QuatLib_8037ECE0 = 0x8037ECE0;
}  // namespace callee

f32 rf(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void wf(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }
// Fills both halves of the paired-single register, as a single-precision result does on this
// processor.
void set_f1(rt::Cpu& c, f64 v) { c.regs.fpr[1] = {v, v}; }
u32 r(rt::Cpu& c, u32 n) { return c.regs.gpr[n]; }
f64 f(rt::Cpu& c, u32 n) { return c.regs.fpr[n].ps0; }

void log_return(rt::Cpu& c) {
  // n counts the entries already logged, so the first goes to kReturns + 4 and the third, n = 2,
  // to kReturns + 12.
  const u32 n = rt::read32(c, kReturns);
  rt::write32(c, kReturns, n + 1);
  rt::write32(c, kReturns + 4 + 4 * n, c.regs.lr);
}

std::optional<u32> next_answer(rt::Cpu& c, u32 queue) {
  const u32 n = rt::read32(c, queue), i = rt::read32(c, queue + 4);
  // A used-up queue leaves its cursor alone, and a queue with a count of zero is used up from the
  // start.
  if (i >= n) return std::nullopt;
  rt::write32(c, queue + 4, i + 1);
  return rt::read32(c, queue + 8 + 4 * i);
}

void concat(rt::Cpu& c) {
  const u32 a = r(c, 3), b = r(c, 4), o = r(c, 5);
  // Gathered here first, so r5 may name the same matrix as r3 or r4.
  f32 out[12];
  for (u32 row = 0; row < 3; ++row)
    for (u32 k = 0; k < 4; ++k) {
      // The three rows stand for a 4x4 matrix whose last row is 0 0 0 1, so only the translation
      // column, k = 3, picks up a's own translation. Sums run in double and are rounded once when
      // stored.
      f64 s = k == 3 ? rf(c, a + 16 * row + 12) : 0.0;
      for (u32 i = 0; i < 3; ++i) s += f64(rf(c, a + 16 * row + 4 * i)) * rf(c, b + 16 * i + 4 * k);
      out[4 * row + k] = f32(s);
    }
  write_matrix(c, o, out);
}

f64 dot(const f64 (&a)[3], const f64 (&b)[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

void read_vec(rt::Cpu& c, u32 v, f64 (&out)[3]) {
  for (u32 i = 0; i < 3; ++i) out[i] = rf(c, v + 4 * i);
}

void angle(rt::Cpu& c) {
  // kComputed still uses up its slot, so the answers after it stay in step with later calls. It is
  // compared as a word because its bits form a NaN, which as a float would equal nothing.
  if (const auto answer = next_answer(c, kAngles); answer && *answer != kComputed) {
    set_f1(c, std::bit_cast<f32>(*answer));
    return;
  }
  f64 a[3], b[3];
  read_vec(c, r(c, 3), a);
  read_vec(c, r(c, 4), b);
  const f64 cosine = dot(a, b) / std::sqrt(dot(a, a) * dot(b, b));
  // Rounding can bring the cosine of parallel vectors just past 1, where acos would give NaN; the
  // clamp turns that into an angle of 0.
  set_f1(c, f32(std::acos(std::clamp(cosine, -1.0, 1.0))));
}

// Rodrigues' turn of r3 about r4 by f1, in place.
void rotate(rt::Cpu& c) {
  // Both vectors are read before the first write, as the result replaces v. The formula takes k as
  // a unit vector and does not normalise it.
  f64 v[3], k[3];
  read_vec(c, r(c, 3), v);
  read_vec(c, r(c, 4), k);
  const f64 t = f(c, 1), cs = std::cos(t), sn = std::sin(t), kv = dot(k, v);
  const f64 cross[3] = {k[1] * v[2] - k[2] * v[1], k[2] * v[0] - k[0] * v[2], k[0] * v[1] - k[1] * v[0]};
  for (u32 i = 0; i < 3; ++i) wf(c, r(c, 3) + 4 * i, f32(v[i] * cs + cross[i] * sn + k[i] * kv * (1 - cs)));
}

void transpose(rt::Cpu& c) {
  f32 m[12];
  for (u32 i = 0; i < 12; ++i) m[i] = rf(c, r(c, 3) + 4 * i);
  write_matrix(c, r(c, 4), {m[0], m[4], m[8], 0, m[1], m[5], m[9], 0, m[2], m[6], m[10], 0});
}

void axis_angle_quat(rt::Cpu& c) {
  f64 a[3];
  read_vec(c, r(c, 3), a);
  // The quaternion is stored x, y, z, w and takes half the angle; f1 = 0 gives (0, 0, 0, 1). It
  // has unit length only if the axis has.
  const f64 h = f(c, 1) / 2;
  for (u32 i = 0; i < 3; ++i) wf(c, r(c, 4) + 4 * i, f32(a[i] * std::sin(h)));
  wf(c, r(c, 4) + 12, f32(std::cos(h)));
}

void quat_mul(rt::Cpu& c) {
  // Computes a * b with w last; swapping the factors changes the sign of the cross-product terms.
  // Both are loaded before r5 is written, so it may name either of them.
  f64 a[4], b[4];
  for (u32 i = 0; i < 4; ++i) a[i] = rf(c, r(c, 3) + 4 * i), b[i] = rf(c, r(c, 4) + 4 * i);
  const f64 out[4] = {
      a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1], a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
      a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3], a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
  for (u32 i = 0; i < 4; ++i) wf(c, r(c, 5) + 4 * i, f32(out[i]));
}

void quat_matrix(rt::Cpu& c) {
  const u32 q = r(c, 4);
  const f32 x = rf(c, q), y = rf(c, q + 4), z = rf(c, q + 8), w = rf(c, q + 12);
  write_matrix(c, r(c, 3),
               {1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y), 0,  //
                2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x), 0,  //
                2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y), 0});
}

void matrix_euler(rt::Cpu& c) {
  const u32 m = r(c, 3), o = r(c, 4);
  // Undoes a turn about x, then y, then z: the entry at +32, row 2 column 0, is minus the sine of
  // y, and the other two angles are ratios of entries that share the factor cos y.
  wf(c, o, f32(std::atan2(rf(c, m + 36), rf(c, m + 40))));
  wf(c, o + 4, f32(std::asin(std::clamp(-f64(rf(c, m + 32)), -1.0, 1.0))));
  wf(c, o + 8, f32(std::atan2(rf(c, m + 16), rf(c, m))));
}

// A floor probe: the answer in r3; on a hit the point found at r3's output,
// at the floor height the case set.
void floor_probe(rt::Cpu& c) {
  const u32 out = r(c, 3);
  // An empty queue means no floor, and then the output point stays untouched.
  const u32 hit = next_answer(c, kFloorHits).value_or(0);
  c.regs.gpr[3] = hit;
  if (!hit) return;
  wf(c, out, f32(f(c, 1)));
  wf(c, out + 4, rf(c, kFloorY));
  wf(c, out + 8, 0.0f);
}

}  // namespace

void write_matrix(rt::Cpu& c, u32 m, const f32 (&v)[12]) {
  for (u32 i = 0; i < 12; ++i) wf(c, m + 4 * i, v[i]);
}

void write_constants(sub12::Bench& b) {
  const u32 k = 0x804D7BA0;
  b.wf(k + 0x04, 0.0625f);   // K_BA4
  b.wd(k + 0x08, 0.4375);    // K_BA8
  b.wd(k + 0x10, 2.75);      // K_BB0
  b.wd(k + 0x18, 1.125);     // K_BB8
  b.wd(k + 0x38, 0.015625);  // K_BD8
  b.wf(k + 0x40, 0.75f);     // K_BE0
  b.wd(k + 0x48, 0.3);       // K_BE8
  b.wf(k + 0x50, 0.2f);      // K_BF0
  b.wf(k + 0x54, 0.01f);     // K_BF4
  b.wf(k + 0x58, -0.01f);    // K_BF8
  b.wf(k + 0x5C, 0.96875f);  // K_BFC
}

void set_answers(sub12::Bench& b, u32 queue, const std::vector<u32>& answers) {
  // Each queue has 0x400 bytes up to the next address in use, so after the two header words 254
  // answers fit.
  b.w32(queue, u32(answers.size()));
  b.w32(queue + 4, 0);
  for (u32 i = 0; i < answers.size(); ++i) b.w32(queue + 8 + 4 * i, answers[i]);
}

std::vector<u32> logged_returns(sub12::Bench& b) {
  std::vector<u32> returns;
  for (u32 i = 0; i < b.r32(kReturns); ++i) returns.push_back(b.r32(kReturns + 4 + 4 * i));
  return returns;
}

std::unique_ptr<sub12::Bench> make_bench() {
  auto b = std::make_unique<sub12::Bench>(guest_code_sub16_chain_solver(),
                                          std::vector<std::string_view>{"vantor/lb/lb_00F9"});
  const auto add = [&](u32 addr, u32 ints, u32 floats, sub12::Bench::Effect effect) {
    b->callee(addr, ints, floats, [effect](rt::Cpu& c) {
      log_return(c);
      effect(c);
    });
  };
  add(guest::TUL_JObjSetMtxDirtySub, 1, 0,
      [](rt::Cpu& c) { rt::write32(c, r(c, 3) + 0x14, rt::read32(c, r(c, 3) + 0x14) | 0x40); });
  add(guest::TUL_JObjSetupMatrixSub, 1, 0, [](rt::Cpu& c) {
    const u32 j = r(c, 3);
    rt::write32(c, j + 0x14, rt::read32(c, j + 0x14) & ~0x40u);
    write_matrix(c, j + 0x44, {0.0f, -1.0f, 0.0f, 5.5f, 1.0f, 0.0f, 0.0f, -2.25f, 0.0f, 0.0f, 2.0f, 0.125f});
  });
  add(callee::TUL_JObjClearFlagsAll, 2, 0,
      [](rt::Cpu& c) { rt::write32(c, r(c, 3) + 0x14, rt::read32(c, r(c, 3) + 0x14) & ~r(c, 4)); });
  add(guest::__assert, 3, 0, [](rt::Cpu&) { vozaz("assertion reported"); });
  add(callee::PSMTXIdentity, 1, 0, [](rt::Cpu& c) { write_matrix(c, r(c, 3), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}); });
  add(callee::PSMTXCopy, 2, 0, [](rt::Cpu& c) {
    for (u32 i = 0; i < 48; i += 4) rt::write32(c, r(c, 4) + i, rt::read32(c, r(c, 3) + i));
  });
  add(callee::PSMTXConcat, 3, 0, concat);
  add(callee::PSMTXTrans, 1, 3, [](rt::Cpu& c) {
    write_matrix(c, r(c, 3), {1, 0, 0, f32(f(c, 1)), 0, 1, 0, f32(f(c, 2)), 0, 0, 1, f32(f(c, 3))});
  });
  add(callee::PSMTXScale, 1, 3, [](rt::Cpu& c) {
    write_matrix(c, r(c, 3), {f32(f(c, 1)), 0, 0, 0, 0, f32(f(c, 2)), 0, 0, 0, 0, f32(f(c, 3)), 0});
  });
  // Not a true rotation: a fixed function of the three angles is enough.
  add(callee::lbVector_CreateEulerMatrix, 2, 0, [](rt::Cpu& c) {
    const u32 e = r(c, 4);
    const f32 x = rf(c, e), y = rf(c, e + 4), z = rf(c, e + 8);
    write_matrix(c, r(c, 3), {1, x, 0, 0, y, 1, 0, 0, 0, z, 1, 0});
  });
  add(guest::PSMTXMultVec, 3, 0, [](rt::Cpu& c) {
    const u32 m = r(c, 3), o = r(c, 5);
    f64 v[3];
    read_vec(c, r(c, 4), v);
    for (u32 i = 0; i < 3; ++i) {
      const f64 row[3] = {rf(c, m + 16 * i), rf(c, m + 16 * i + 4), rf(c, m + 16 * i + 8)};
      wf(c, o + 4 * i, f32(dot(row, v) + rf(c, m + 16 * i + 12)));
    }
  });
  add(callee::PSMTXTranspose, 2, 0, transpose);
  add(callee::PSMTXQuat, 2, 0, quat_matrix);
  add(callee::PSVECCrossProduct, 3, 0, sub12::effects::vec_cross);
  add(callee::lbVector_Normalize, 1, 0, normalize_in_place);
  add(callee::lbVector_Angle, 2, 0, angle);
  add(callee::lbVector_RotateAboutUnitAxis, 2, 1, rotate);
  add(callee::sinf, 0, 1, [](rt::Cpu& c) { set_f1(c, f32(std::sin(f(c, 1)))); });
  add(callee::atan2f, 0, 2, sub12::effects::atan2f);
  add(callee::lbColl_80005C44, 4, 2, [](rt::Cpu& c) { c.regs.gpr[3] = next_answer(c, kSphereHits).value_or(0); });
  // Both probes draw on the one kFloorHits queue, so a case lists its hits in call order whichever
  // probe the solver picks.
  add(callee::lb_800103D8, 1, 5, floor_probe);
  add(callee::mpCheckFloor, 8, 5, floor_probe);
  // The wind at the point r3: a direction that depends on it, and the
  // strength the case set.
  add(callee::lb_800101C8, 2, 0, [](rt::Cpu& c) {
    const u32 p = r(c, 3), o = r(c, 4);
    wf(c, o, 1.0f);
    wf(c, o + 4, 0.25f * rf(c, p + 4));
    wf(c, o + 8, -0.5f + rf(c, p + 8) / 8);
    set_f1(c, rf(c, kWindStrength));
  });
  add(guest::EulerToQuat, 2, 0, [](rt::Cpu& c) {
    f64 e[3];
    read_vec(c, r(c, 3), e);
    // Composes the turns in the same x, y, z order that matrix_euler takes apart; three zero
    // angles give (0, 0, 0, 1).
    const f64 cx = std::cos(e[0] / 2), sx = std::sin(e[0] / 2), cy = std::cos(e[1] / 2), sy = std::sin(e[1] / 2);
    const f64 cz = std::cos(e[2] / 2), sz = std::sin(e[2] / 2);
    const u32 q = r(c, 4);
    wf(c, q, f32(sx * cy * cz - cx * sy * sz));
    wf(c, q + 4, f32(cx * sy * cz + sx * cy * sz));
    wf(c, q + 8, f32(cx * cy * sz - sx * sy * cz));
    wf(c, q + 12, f32(cx * cy * cz + sx * sy * sz));
  });
  add(callee::TUL_QuatLib_8037ECE0, 2, 1, axis_angle_quat);
  add(callee::TUL_QuatLib_8037EC4C, 3, 0, quat_mul);
  add(callee::TUL_QuatLib_8037EB28, 2, 0, matrix_euler);
  return b;
}

}  // namespace korv::game::sub16_tests::chain
