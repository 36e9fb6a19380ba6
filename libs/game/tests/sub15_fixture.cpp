#include "sub15_fixture.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <random>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/fn_table.h"

namespace korv::game::sub15_tests {

namespace {

// Rounds to single before storing, so the table code can compute in double and hand over the
// unrounded value.
void put_f32(rt::Cpu& cpu, u32 addr, f64 value) { rt::write32(cpu, addr, bits(f32(value))); }
void put_f64(rt::Cpu& cpu, u32 addr, f64 value) { rt::write64(cpu, addr, ppc::bits_of(value)); }

// The arctangent table: c1..c6 at +4, p at +28, q at +52, v at +76 (i = -1
// first), u at +104, s at +132, w at +156. Realistic rows reduce |x| about
// c_i = tan(k·pi/16), k = 2..6: (x - c)/(1 + xc) = (s + w) - (p + q)/(x + w + s)
// with s + w = 1/c and p + q = (1 + c²)/c², and add atan(c) = u + v.
void write_atan_table(rt::Cpu& cpu) {
  const u32 t = at::atanf_lookup;
  // Read as a single this marker is about -6e18, so a step that picks up a word it should not
  // gives a wildly wrong angle.
  for (u32 i = 0; i < 46; ++i) rt::write32(cpu, t + 4 * i, 0xDEADBEEF);  // words no step reads
  // The first terms of the series atan(x) = x - x³/3 + x⁵/5 - ..., without the leading x.
  const f64 coefficients[6] = {-1.0 / 3, 1.0 / 5, -1.0 / 7, 1.0 / 9, -1.0 / 11, 1.0 / 13};
  for (u32 i = 0; i < 6; ++i) put_f32(cpu, t + 4 + 4 * i, coefficients[i]);
  // The row i = -1 stands for an argument that was not reduced, so both parts of the angle to add
  // back are 0.
  put_f32(cpu, t + 76, 0.0);
  put_f32(cpu, t + 104, 0.0);
  for (u32 i = 0; i < 5; ++i) {
    // For i = 2 the angle is pi/4, so c = 1, 1/c = 1 and k = 2, and the reduction reads (x - 1)/(x
    // + 1) = 1 - 2/(x + 1).
    const f64 angle = (i + 2) * std::numbers::pi / 16;
    const f64 c = std::tan(angle);
    const f64 k = (1 + c * c) / (c * c);
    // These are the high parts, rounded to single. The stores below pair each with the remainder
    // the rounding lost, so the two singles together carry more digits than one could.
    const f32 w = f32(1 / c), p = f32(k), u = f32(angle);
    put_f32(cpu, t + 156 + 4 * i, w);
    put_f32(cpu, t + 132 + 4 * i, 1 / c - w);
    put_f32(cpu, t + 28 + 4 * i, p);
    put_f32(cpu, t + 52 + 4 * i, k - p);
    // The offsets 108 and 80 lie one word past the starts of u and v because the first word of
    // each belongs to the row i = -1.
    put_f32(cpu, t + 108 + 4 * i, u);
    put_f32(cpu, t + 80 + 4 * i, angle - u);
  }
}

// Values that have no exact short decimal are written as bit patterns, so no conversion on the
// host can shift their last bit.
void write_realistic(rt::Cpu& cpu) {
  put_f32(cpu, vec_pool::zero, 0.0);
  put_f64(cpu, vec_pool::half, 0.5);
  put_f64(cpu, vec_pool::three, 3.0);
  put_f32(cpu, vec_pool::one, 1.0);
  rt::write32(cpu, vec_pool::epsilon, 0x3727C5AC);  // 1e-5
  put_f32(cpu, vec_pool::lower, -1.0);
  rt::write64(cpu, vec_pool::pi, 0x400921FB54442D18);
  rt::write64(cpu, vec_pool::two_pi, 0x401921FB54442D18);
  rt::write64(cpu, vec_pool::minus_pi, 0xC00921FB54442D18);
  rt::write32(cpu, vec_pool::k1, 0x3F7CE486);
  rt::write32(cpu, vec_pool::k3, 0x3E1EFF5C);
  rt::write32(cpu, vec_pool::k5, 0x3BB8E8EA);
  rt::write64(cpu, vec_pool::half_pi, 0x3FF921FB54442D18);

  put_f32(cpu, trig_pool::both_set_x, 0.0);
  rt::write32(cpu, trig_pool::both_set_result, 0xBFC90FDB);
  rt::write32(cpu, trig_pool::half_turn, 0x40490FDB);
  put_f32(cpu, trig_pool::x_bound, 0.0);
  rt::write32(cpu, trig_pool::quarter_turn, 0x3FC90FDB);
  put_f32(cpu, trig_pool::numerator, 1.0);
  put_f32(cpu, trig_pool::reciprocal_threshold, 4.0);
  put_f32(cpu, trig_pool::small_threshold, 0.0625);
  write_atan_table(cpu);
  // A quiet NaN and positive infinity, in that order.
  rt::write32(cpu, at::MSL_TrigF_80400770, 0x7FC00000);
  rt::write32(cpu, at::MSL_TrigF_80400774, 0x7F800000);

  rt::write32(cpu, coll_pool::eps_hi, 0x3727C5AC);
  // The same magnitude as eps_hi with the sign bit set, so the tolerance is symmetric about zero
  // here.
  rt::write32(cpu, coll_pool::eps_lo, 0xB727C5AC);
  put_f32(cpu, coll_pool::t_start, 0.0);
  put_f64(cpu, coll_pool::t_hi, 1.0);
  put_f32(cpu, coll_pool::t_end, 1.0);
  put_f64(cpu, coll_pool::t_lo, 0.0);
  put_f64(cpu, coll_pool::mid, 0.5);
}

// Sets the same constants as write_realistic to values that differ from the real ones. A port that
// used a literal where the guest code reads memory would then disagree with it.
void write_unusual(rt::Cpu& cpu) {
  put_f32(cpu, vec_pool::zero, 0.0078125);
  put_f64(cpu, vec_pool::half, 0.4375);
  put_f64(cpu, vec_pool::three, 3.125);
  put_f32(cpu, vec_pool::one, 0.9375);
  put_f32(cpu, vec_pool::epsilon, 0.001);
  put_f32(cpu, vec_pool::lower, -0.8125);
  put_f64(cpu, vec_pool::pi, 3.0);
  // Neither twice the pi above nor, in the next line, its negative: a port that derived one of
  // these constants from another would be noticed.
  put_f64(cpu, vec_pool::two_pi, 6.25);
  put_f64(cpu, vec_pool::minus_pi, -3.125);
  put_f32(cpu, vec_pool::k1, 0.96875);
  put_f32(cpu, vec_pool::k3, 0.171875);
  put_f32(cpu, vec_pool::k5, 0.0078125);
  put_f64(cpu, vec_pool::half_pi, 1.5);  // the pool's pi / 2: one value for both readings

  put_f32(cpu, trig_pool::both_set_x, -2.0);
  put_f32(cpu, trig_pool::both_set_result, 7.0);
  put_f32(cpu, trig_pool::half_turn, 3.0);
  put_f32(cpu, trig_pool::x_bound, 0.25);
  put_f32(cpu, trig_pool::quarter_turn, 1.25);
  put_f32(cpu, trig_pool::numerator, 0.75);
  put_f32(cpu, trig_pool::reciprocal_threshold, 16.0);
  put_f32(cpu, trig_pool::small_threshold, 0.3);
  // The fixed seed gives the same table on each run. All 46 words get a value here, including
  // those that the realistic table leaves as markers.
  std::mt19937_64 random(0x5EED0015);
  std::uniform_real_distribution<f64> value(-2.0, 2.0);
  for (u32 i = 0; i < 46; ++i) put_f32(cpu, at::atanf_lookup + 4 * i, value(random));
  put_f32(cpu, at::MSL_TrigF_80400770, 0.375);
  put_f32(cpu, at::MSL_TrigF_80400774, -2.5);

  put_f32(cpu, coll_pool::eps_hi, 0.01);
  put_f32(cpu, coll_pool::eps_lo, -0.02);
  // The start and end differ from the bounds t_lo and t_hi, which they equal in the realistic set,
  // so mixing up the two pairs changes the result.
  put_f32(cpu, coll_pool::t_start, 0.125);
  put_f64(cpu, coll_pool::t_hi, 0.875);
  put_f32(cpu, coll_pool::t_end, 0.75);
  put_f64(cpu, coll_pool::t_lo, 0.0625);
  put_f64(cpu, coll_pool::mid, 0.375);
}

// A NaN of its own for word n: both signs, quiet and signalling.
u32 nan_word(u32 n) { return (n % 2 ? 0x80000000u : 0) | (n % 3 == 0 ? 0x7FC00000u : 0x7F800000u) | ((n + 1) * 0x111); }
// The payload is never zero, which would make an infinity. For n = 7, the first double written, 8
// * 0x1111111 shifted left by 20 gives 0xFFF0888888800000: negative because n is odd, and
// signalling because the top fraction bit is clear.
u64 nan_double(u32 n) { return (n % 2 ? ppc::kSignBit : 0) | 0x7FF0000000000000ull | ((n + 1) * 0x1111111ull << 20); }

void write_nan_payloads(rt::Cpu& cpu) {
  // One counter runs through the whole function, so the constants get different payloads and a NaN
  // in a result tells which operand it came from. Inserting a constant changes the payloads of
  // those after it.
  u32 n = 0;
  for (const u32 addr :
       {vec_pool::zero, vec_pool::one, vec_pool::epsilon, vec_pool::lower, vec_pool::k1, vec_pool::k3, vec_pool::k5})
    rt::write32(cpu, addr, nan_word(n++));
  for (const u32 addr :
       {vec_pool::half, vec_pool::three, vec_pool::pi, vec_pool::two_pi, vec_pool::minus_pi, vec_pool::half_pi})
    rt::write64(cpu, addr, nan_double(n++));
  // Walks the words from the first to the last trig constant inclusive, so anything lying between
  // the named ones becomes a NaN too.
  for (u32 addr = trig_pool::both_set_x; addr <= trig_pool::small_threshold; addr += 4)
    rt::write32(cpu, addr, nan_word(n++));
  for (u32 i = 0; i < 46; ++i) rt::write32(cpu, at::atanf_lookup + 4 * i, nan_word(n++));
  rt::write32(cpu, at::MSL_TrigF_80400770, nan_word(n++));
  rt::write32(cpu, at::MSL_TrigF_80400774, nan_word(n++));
  for (const u32 addr : {coll_pool::eps_hi, coll_pool::eps_lo, coll_pool::t_start, coll_pool::t_end})
    rt::write32(cpu, addr, nan_word(n++));
  for (const u32 addr : {coll_pool::t_hi, coll_pool::t_lo, coll_pool::mid}) rt::write64(cpu, addr, nan_double(n++));
}

// Host stand-ins for callees of later waves: deterministic, so that the
// interpreted run and the port's run of a check see the same effects.

// The affine inverse by Gauss-Jordan in doubles, each element rounded to single.
void mtx_inverse_stand_in(rt::Cpu& cpu) {
  // The source is read in full before the first store, so both registers may name the same matrix.
  const u32 src = cpu.regs.gpr[3], dst = cpu.regs.gpr[4];
  f64 m[3][8];
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 4; ++c) m[r][c] = single(rt::read32(cpu, src + 16 * r + 4 * c));
    for (u32 c = 0; c < 3; ++c) m[r][4 + c] = r == c ? 1.0 : 0.0;
    m[r][7] = 0.0;
  }
  // Partial pivoting: the row with the largest entry in column c is moved up before dividing,
  // which avoids a zero pivot where another row can serve and limits rounding error.
  for (u32 c = 0; c < 3; ++c) {
    u32 pivot = c;
    for (u32 r = c + 1; r < 3; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
    std::swap(m[c], m[pivot]);
    const f64 p = m[c][c];
    // The second test is true for a NaN alone. With either kind of unusable pivot the result is
    // the identity with a zero translation.
    if (p == 0 || p != p) {
      for (u32 r = 0; r < 3; ++r)
        for (u32 k = 0; k < 4; ++k) rt::write32(cpu, dst + 16 * r + 4 * k, bits(r == k ? 1.0f : 0.0f));
      return;
    }
    for (u32 k = 0; k < 8; ++k) m[c][k] /= p;
    for (u32 r = 0; r < 3; ++r) {
      if (r == c) continue;
      const f64 f = m[r][c];
      for (u32 k = 0; k < 8; ++k) m[r][k] -= f * m[c][k];
    }
  }
  for (u32 r = 0; r < 3; ++r) {
    f64 t = 0;
    for (u32 k = 0; k < 3; ++k) t -= m[r][4 + k] * m[k][3];
    for (u32 k = 0; k < 3; ++k) rt::write32(cpu, dst + 16 * r + 4 * k, bits(f32(m[r][4 + k])));
    rt::write32(cpu, dst + 16 * r + 12, bits(f32(t)));
  }
}

// Does nothing and returns, so after a call to __assert the code carries on with the statement
// that follows it.
void return_stand_in(rt::Cpu&) {}

void projection_type_stand_in(rt::Cpu& cpu) {
  const u32 camera = cpu.regs.gpr[3];
  // A null camera answers 1 without touching memory; otherwise the answer is the byte at +0x50,
  // extended with zeros.
  cpu.regs.gpr[3] = camera == 0 ? 1 : rt::read8(cpu, camera + 0x50);
}
void viewing_mtx_ptr_stand_in(rt::Cpu& cpu) { cpu.regs.gpr[3] += 0x54; }
// The camera's eye, up vector and interest: 12 bytes of the camera record
// past its viewing matrix.
void copy_camera_vector(rt::Cpu& cpu, u32 offset) {
  // Whole words are copied from the record in r3 to the address in r4, so NaN payloads and signed
  // zeros survive.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, cpu.regs.gpr[4] + i, rt::read32(cpu, cpu.regs.gpr[3] + offset + i));
}
void eye_stand_in(rt::Cpu& cpu) { copy_camera_vector(cpu, 0x90); }
void up_stand_in(rt::Cpu& cpu) { copy_camera_vector(cpu, 0x9C); }
void interest_stand_in(rt::Cpu& cpu) { copy_camera_vector(cpu, 0xA8); }

// The joint's world matrix (+0x44) applied to the point, in doubles.
void joint_point_stand_in(rt::Cpu& cpu) {
  const u32 joint = cpu.regs.gpr[3], point = cpu.regs.gpr[4], out = cpu.regs.gpr[5];
  f64 p[3];
  for (u32 i = 0; i < 3; ++i) p[i] = single(rt::read32(cpu, point + 4 * i));
  // The results wait here until all three rows are done, so the output may be the same vector as
  // the point. Each is rounded to single once, after its sum in double.
  f32 r[3];
  for (u32 row = 0; row < 3; ++row) {
    f64 sum = single(rt::read32(cpu, joint + 0x44 + 16 * row + 12));
    for (u32 k = 0; k < 3; ++k) sum += single(rt::read32(cpu, joint + 0x44 + 16 * row + 4 * k)) * p[k];
    r[row] = f32(sum);
  }
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, out + 4 * i, bits(r[i]));
}

// The answer depends on the argument, so passing a wrong one shows up in the result.
void sound_stand_in(rt::Cpu& cpu) { cpu.regs.gpr[3] += 0x1000; }

// A 4x4 matrix from the floating-point arguments: element i is
// f(i mod n) + i / 8 for the n arguments of MTXPerspective (4) and MTXOrtho (6).
void fill_projection(rt::Cpu& cpu, u32 arguments) {
  // Element 5 is f2 + 0.625 with four arguments and f6 + 0.625 with six. The added eighths keep
  // elements fed by the same argument apart.
  for (u32 i = 0; i < 16; ++i)
    rt::write32(cpu, cpu.regs.gpr[3] + 4 * i, bits(f32(cpu.regs.fpr[1 + i % arguments].ps0 + i / 8.0)));
}
void perspective_stand_in(rt::Cpu& cpu) { fill_projection(cpu, 4); }
void ortho_stand_in(rt::Cpu& cpu) { fill_projection(cpu, 6); }
// A view matrix from the eye (r4), up (r5) and target (r6): rows of the
// three vectors, each with 1 as translation.
void look_at_stand_in(rt::Cpu& cpu) {
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 3; ++c)
      rt::write32(cpu, cpu.regs.gpr[3] + 16 * r + 4 * c, rt::read32(cpu, cpu.regs.gpr[4 + r] + 4 * c));
    rt::write32(cpu, cpu.regs.gpr[3] + 16 * r + 12, bits(1.0f));
  }
}

}  // namespace

const char* pool_name(Pool pool) {
  switch (pool) {
    case Pool::realistic: return "realistic constants";
    case Pool::unusual: return "unusual constants";
    case Pool::nan_payloads: return "NaN constants";
  }
  return "?";
}

// The three sets cover the same named constants, so calling this again with another pool replaces
// the earlier values.
void write_pools(rt::Cpu& cpu, Pool pool) {
  switch (pool) {
    case Pool::realistic: return write_realistic(cpu);
    case Pool::unusual: return write_unusual(cpu);
    case Pool::nan_payloads: return write_nan_payloads(cpu);
  }
}

namespace {

// The collision unit's code reaches past the vector unit's (its long bodies
// lie beyond it), so it goes first and the vector unit's code over its gap.
std::vector<const korv::testing::GuestCode*> guest_code() {
  return {&guest_code_sub15_collision(), &guest_code_sub15_vector(), &guest_code_sub15_trig()};
}

}  // namespace

std::unique_ptr<testing::LockstepBench> bench(std::initializer_list<const char*> units, Pool pool) {
  auto b = std::make_unique<testing::LockstepBench>();
  for (const korv::testing::GuestCode* code : guest_code()) b->load(*code);
  for (const char* unit : {"vessark/mtx/mtx", "vessark/mtx/mtxvec", "vessark/mtx/vec", "vessark/gx/GXTransform"})
    b->register_unit(unit);
  struct StandIn {
    u32 addr;
    rt::HostFn host;
    rt::ReturnKind kind;
  };
  // Functions that deliver through a pointer have the kind none; r3 marks those that return a
  // value.
  const StandIn stand_ins[] = {
      {at::TUL_MtxInverse, mtx_inverse_stand_in, rt::return_kind::none},
      {at::__assert, return_stand_in, rt::return_kind::none},
      {at::TUL_CObjGetProjectionType, projection_type_stand_in, rt::return_kind::r3},
      {at::TUL_CObjGetViewingMtxPtr, viewing_mtx_ptr_stand_in, rt::return_kind::r3},
      {at::TUL_CObjGetEyePosition, eye_stand_in, rt::return_kind::none},
      {at::TUL_CObjGetUpVector, up_stand_in, rt::return_kind::none},
      {at::TUL_CObjGetInterest, interest_stand_in, rt::return_kind::none},
      {at::lb_8000B1CC, joint_point_stand_in, rt::return_kind::none},
      {at::TUL_JObjSetupMatrixSub, return_stand_in, rt::return_kind::none},
      {at::lbAudioAx_80024184, sound_stand_in, rt::return_kind::r3},
      {at::MTXPerspective, perspective_stand_in, rt::return_kind::none},
      {at::MTXOrtho, ortho_stand_in, rt::return_kind::none},
      {at::C_MTXLookAt, look_at_stand_in, rt::return_kind::none},
  };
  for (const StandIn& s : stand_ins) b->register_port(s.addr, s.host, s.kind);
  for (const char* unit : units) b->register_unit(unit);
  write_pools(b->cpu(), pool);
  return b;
}

std::unique_ptr<testing::PortFixture> fixture(std::initializer_list<const char*> units, Pool pool) {
  auto f = std::make_unique<testing::PortFixture>();
  for (const korv::testing::GuestCode* code : guest_code()) rt::write_bytes(f->cpu(), code->base, code->bytes);
  write_pools(f->cpu(), pool);
  for (const char* unit : units) f->register_unit(unit);
  return f;
}

// Reinterprets the bits without converting the number, as does single() in the other direction.
u32 bits(f32 x) { return std::bit_cast<u32>(x); }
f32 single(u32 b) { return std::bit_cast<f32>(b); }

void put_vec(rt::Cpu& cpu, u32 addr, std::array<f32, 3> v) {
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, addr + 4 * i, bits(v[i]));
}
// Takes raw words, for inputs such as signalling NaNs that passing through float values could
// alter.
void put_vec_bits(rt::Cpu& cpu, u32 addr, std::array<u32, 3> v) {
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, addr + 4 * i, v[i]);
}
std::array<u32, 3> vec_bits(rt::Cpu& cpu, u32 addr) {
  return {rt::read32(cpu, addr), rt::read32(cpu, addr + 4), rt::read32(cpu, addr + 8)};
}
std::array<f32, 3> vec(rt::Cpu& cpu, u32 addr) {
  const auto b = vec_bits(cpu, addr);
  return {single(b[0]), single(b[1]), single(b[2])};
}
f32 f32_at(rt::Cpu& cpu, u32 addr) { return single(rt::read32(cpu, addr)); }

void set_single_arg(rt::Cpu& cpu, u32 fpr, u32 single_bits) {
  // A floating-point register holds doubles, so the single is widened first; both halves are then
  // set, as a single-precision load does when paired singles are enabled.
  const f64 v = ppc::single_to_double(single_bits);
  cpu.regs.fpr[fpr] = {v, v};
}
void set_double_arg(rt::Cpu& cpu, u32 fpr, f64 value) { cpu.regs.fpr[fpr] = {value, value}; }
f64 f1(rt::Cpu& cpu) { return cpu.regs.fpr[1].ps0; }
// Uses the conversion of a single-precision store, giving the word that guest code would leave in
// memory instead of the outcome of a C++ cast.
u32 f1_single(rt::Cpu& cpu) { return ppc::stfs_bits(cpu.regs.fpr[1].ps0); }

std::vector<u32> special_bits() {
  // Zeros, infinities, quiet and signalling NaNs, denormals, the edges of the normal range and
  // ordinary numbers. 0x3727C5AC and 0xB727C5AC equal the realistic epsilons, so comparisons with
  // those meet their equal case.
  return {0x00000000, 0x80000000, 0x7F800000, 0xFF800000, 0x7FC00000, 0xFFC00000, 0x7FC00001, 0xFFC12345, 0x7FFFFFFF,
          0x7F800001, 0xFF812345, 0x7FA00000, 0x00000001, 0x80000001, 0x007FFFFF, 0x807FFFFF, 0x00400000, 0x00800000,
          0x80800000, 0x7F7FFFFF, 0xFF7FFFFF, 0x3F800000, 0xBF800000, 0x3F000000, 0xBF000000, 0x40000000, 0xC0400000,
          0x3DCCCCCD, 0x40490FDB, 0xC0490FDB, 0x3FC90FDB, 0x42C80000, 0x3727C5AC, 0xB727C5AC, 0x33800000, 0x4B800001};
}

std::vector<u32> random_bits(u64 seed, std::size_t count) {
  std::mt19937_64 random(seed);
  std::vector<u32> out;
  // The low half of each draw can be any bit pattern, so NaNs, infinities and denormals occur too.
  for (std::size_t i = 0; i < count; ++i) out.push_back(u32(random()));
  return out;
}

std::vector<u32> random_in(u64 seed, std::size_t count, f64 lo, f64 hi) {
  std::mt19937_64 random(seed);
  // The C++ standard fixes the engine's sequence but not this distribution's method, so another
  // standard library may produce other values from the same seed.
  std::uniform_real_distribution<f64> value(lo, hi);
  std::vector<u32> out;
  // The draw stays below hi as a double, but rounding to single can still yield hi itself.
  for (std::size_t i = 0; i < count; ++i) out.push_back(bits(f32(value(random))));
  return out;
}

// Gives 2n rows, alternating between arbitrary bit patterns and values within the range. Arbitrary
// patterns seldom have exponents close enough to interact, which the moderate rows make up for.
// For n = 10, each source supplies 60 words and the result has 20 rows.
std::vector<std::array<VecBits, 2>> random_vector_pairs(u64 seed, std::size_t n, f64 range) {
  const std::vector<u32> any = random_bits(seed, 6 * n);
  const std::vector<u32> moderate = random_in(seed + 1, 6 * n, -range, range);
  std::vector<std::array<VecBits, 2>> rows;
  for (std::size_t i = 0; i < 6 * n; i += 6) {
    for (const std::vector<u32>* v : {&any, &moderate}) {
      const std::vector<u32>& w = *v;
      rows.push_back({VecBits{w[i], w[i + 1], w[i + 2]}, VecBits{w[i + 3], w[i + 4], w[i + 5]}});
    }
  }
  return rows;
}

WrittenBytes::WrittenBytes(const mem::WriteLog& log) {
  // Later stores replace earlier ones byte by byte, which leaves the final contents whatever the
  // widths and overlaps of the stores.
  for (const mem::WriteLogEntry& e : log)
    for (std::size_t i = 0; i < e.data.size(); ++i) bytes_[e.addr + u32(i)] = e.data[i];
}
bool WrittenBytes::written(u32 addr) const {
  // One stored byte out of the four is enough.
  for (u32 i = 0; i < 4; ++i)
    if (bytes_.count(addr + i)) return true;
  return false;
}
u32 WrittenBytes::word(u32 addr) const {
  u32 w = 0;
  for (u32 i = 0; i < 4; ++i) {
    const auto it = bytes_.find(addr + i);
    // Bytes that were not stored count as 0, so a lone 0x12 at addr gives 0x12000000. Ask
    // written() first to tell a stored zero from no store.
    w = w << 8 | (it == bytes_.end() ? 0 : it->second);
  }
  return w;
}

void expect_rows(testing::LockstepBench& bench, u32 addr, std::size_t rows,
                 const std::function<void(rt::Cpu&, std::size_t)>& put, const std::string& what) {
  ArgGroup group{what, {}};
  // The arguments are the row numbers from 0 to rows - 1, which put turns into registers and
  // memory, so a failing argument names its row.
  for (std::size_t i = 0; i < rows; ++i) group.args.push_back(i);
  expect_lockstep(bench, addr, {group}, [&](rt::Cpu& cpu, u64 i) { put(cpu, std::size_t(i)); });
}

}  // namespace korv::game::sub15_tests
