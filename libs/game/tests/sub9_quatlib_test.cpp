// The quaternion unit: matrices, Euler angles and axis-angle pairs to
// quaternions, a matrix to Euler angles, the product and the interpolation,
// in lockstep with guest code written from their steps over edge inputs
// (half turns, ties, scaled and degenerate columns, NaNs, infinities,
// subnormals, inputs that are also the output) in both floating-point modes;
// and the known results, the branch choices, the calls and the stack words.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/guest_data.h"
#include "game/shared/square_root.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "msl_math_fixture.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "rt/access.h"
#include "sub6_fixture.h"
#include "sub9_lockstep.h"

const korv::testing::GuestCode& guest_code_sub9_quatlib();

namespace korv::game::sub9 {
namespace {

using msl_tests::FpModeScope;
using msl_tests::kBothModes;

constexpr u32 MatToQuat = 0x8037E708, MatToEuler = 0x8037EB28, QuatMul = 0x8037EC4C;
constexpr u32 AxisAngleToQuat = 0x8037ECE0, EulerToQuat = 0x8037EE0C, QuatSlerp = 0x8037EF28;
constexpr u32 sinf = 0x803263D4, cosf = 0x80326240, acosf = 0x80022D1C, atan2f = 0x80022C30;
// C4 is the word after C1. C2, C3, C6 and C5 also lie back to back in that order, with eight bytes
// each for the doubles at C3 and C6.
constexpr u32 C1 = 0x804DE738, C2 = 0x804DE74C, C3 = 0x804DE750, C4 = 0x804DE73C, C5 = 0x804DE760;
constexpr u32 C6 = 0x804DE758;

// The buffers are 0x100 bytes apart, so a 48-byte matrix in one cannot reach the next.
constexpr u32 In = 0x80700000, In2 = 0x80700100, Out = 0x80700200;

f32 fl(u32 b) { return std::bit_cast<f32>(b); }
u32 bits(f32 x) { return std::bit_cast<u32>(x); }
const f32 kNaN = fl(0x7FC0ABCD), kInf = std::numeric_limits<f32>::infinity();
const f32 kPi = std::numbers::pi_v<f32>;

// The math the unit calls: host functions rounded to single; atan2f also
// logs its second argument (in the record's r5 and r6 words).
void sin_effect(rt::Cpu& c) { set_f(c, 1, f64(std::sin(f32(c.regs.fpr[1].ps0)))); }
void cos_effect(rt::Cpu& c) { set_f(c, 1, f64(std::cos(f32(c.regs.fpr[1].ps0)))); }
void acos_effect(rt::Cpu& c) { set_f(c, 1, f64(std::acos(f32(c.regs.fpr[1].ps0)))); }
void atan2_stand_in(rt::Cpu& c) {
  // log_call must run first: it records f1 before the result replaces it, and it makes the record
  // that last_call_record then finds. Byte 12 of that record is its fourth word, after the target,
  // r3 and r4.
  log_call(c, atan2f, 0, true);
  const u64 f2 = std::bit_cast<u64>(c.regs.fpr[2].ps0);
  put_words(c, last_call_record(c) + 12, {u32(f2 >> 32), u32(f2)});
  set_f(c, 1, f64(std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0))));
}

// Two sets of values for the constant words in guest memory. The second set shifts them, so a
// routine that used built-in values instead of reading the words would give other results.
enum class Consts { standard, unusual };

void write_consts(rt::Cpu& cpu, Consts c) {
  const bool s = c == Consts::standard;
  // Two singles go in at C1, so the second lands on C4: the t threshold of the opposite case
  // becomes 0.5 or 0.375.
  put_floats(cpu, C1, {s ? 1.0f : 1.0000001f, s ? 0.5f : 0.375f});
  put_floats(cpu, C2, {s ? 1e-3f : 0.0625f});
  rt::write64(cpu, C3, std::bit_cast<u64>(s ? 1.0 : 0.99999999999));
  rt::write64(cpu, C6, std::bit_cast<u64>(s ? std::numbers::pi / 2 : 1.5707963267949 + 3e-9));
  put_floats(cpu, C5, {s ? 1.0f : 2.0000002f});
}

class QuatBench : public LoggedBench {
 public:
  explicit QuatBench(Consts c) {
    bench_.load(guest_code_sub9_quatlib());
    bench_.register_unit("tulcore/baselib/quatlib");
    bench_.register_port(sinf, logged_callee<sinf, 0, true, sin_effect>, rt::return_kind::f1);
    bench_.register_port(cosf, logged_callee<cosf, 0, true, cos_effect>, rt::return_kind::f1);
    bench_.register_port(acosf, logged_callee<acosf, 0, true, acos_effect>, rt::return_kind::f1);
    bench_.register_port(atan2f, atan2_stand_in, rt::return_kind::f1);
    write_consts(cpu(), c);
    // The guest code's stand-ins for the ports' immediates.
    for (u32 i = 0; const f64 d : {0.0, 0.5, 3.0, 1.0e-5, 1.1754943508222875e-38})
      rt::write64(cpu(), kSda2Base + 0x600 + 8 * i++, std::bit_cast<u64>(d));
    // The five doubles above fill 40 bytes from 0x600, so these singles start at 0x628. The
    // offsets must agree with the loads in the guest code.
    put_floats(cpu(), kSda2Base + 0x628, {1.0f, 0.5f});
  }
  // Marks the output first, so that a missing store cannot be hidden by an equal result left from
  // an earlier check. This hides the base method and does not override it: a call through a
  // LoggedBench reference would skip the marking.
  void check(u32 addr, const std::string& what) {
    put_words(cpu(), Out, {0xDEAD0000, 0xDEAD0001, 0xDEAD0002, 0xDEAD0003});
    LoggedBench::check(addr, what);
  }
};

using M = std::array<f32, 12>;  // rows of four; column 3 never read
// Element (r, c) lands at index 4r + c. The fourth column gets distinct nonzero values, so a stray
// read of it could change a result.
M rows(std::array<f32, 9> r) { return {r[0], r[1], r[2], 7.5f, r[3], r[4], r[5], -7.5f, r[6], r[7], r[8], 0.25f}; }
// The scales multiply whole columns, so they become the column lengths, up to sign. A single
// negative scale turns the rotation into a reflection.
M rotation(f32 ax, f32 ay, f32 az, f32 s0 = 1, f32 s1 = 1, f32 s2 = 1) {
  // Rz Ry Rx, with each column scaled.
  const f32 cx = std::cos(ax), sx = std::sin(ax), cy = std::cos(ay), sy = std::sin(ay), cz = std::cos(az),
            sz = std::sin(az);
  return rows({cz * cy * s0, (cz * sy * sx - sz * cx) * s1, (cz * sy * cx + sz * sx) * s2,  //
               sz * cy * s0, (sz * sy * sx + cz * cx) * s1, (sz * sy * cx - cz * sx) * s2,  //
               -sy * s0, cy * sx * s1, cy * cx * s2});
}

// The lockstep messages name a matrix by its index here, so adding entries at the end keeps the
// older numbers.
std::vector<M> matrices() {
  const f32 sub = fl(0x00000007);
  return {
      rows({1, 0, 0, 0, 1, 0, 0, 0, 1}),           // identity
      rows({1, 0, 0, 0, -1, 0, 0, 0, -1}),         // half turn about x
      rows({-1, 0, 0, 0, 1, 0, 0, 0, -1}),         // about y
      rows({-1, 0, 0, 0, -1, 0, 0, 0, 1}),         // about z
      rows({0, 1, 0, 1, 0, 0, 0, 0, -1}),          // about the diagonal: a tie
      rows({-1, 0, 0, 0, -1, 0, 0, 0, -1}),        // ties everywhere
      rows({0, 0, 1, 0, 1, 0, -1, 0, 0}),          // quarter turn about y
      rows({0, 0, 0, 0, 0, 0, 0, 0, 0}),           // all zero
      rotation(0.3f, -1.1f, 2.5f),                 rotation(0.3f, -1.1f, 2.5f, 2, 3, 0.5f),
      rotation(2.9f, 0.2f, -3.0f),                 rotation(-3.1f, 1.5f, 0.1f, 1e-20f, 1e20f, 1),
      rotation(1.0f, kPi / 2, 0.5f),               rotation(0.7f, 0.7f, 0.7f, -1, 1, 1),
      rows({kNaN, 0, 0, 0, 1, 0, 0, 0, 1}),        rows({1, 0, 0, 0, 1, kNaN, 0, 0, 1}),
      rows({kInf, 0, 0, 0, 1, 0, 0, 0, 1}),        rows({sub, 0, 0, 0, sub, 0, 0, 0, sub}),
      rows({-0.0f, 0, 0, 0, -0.0f, 0, 0, 0, 1}),   rows({fl(0x3727C5AC), 0, 0.5f, 0, 1, 0, 0.25f, 0.5f, 1}),
      rows({3e38f, 3e38f, 0, 3e38f, -3e38f, 0, 0, 0, 1}),
  };
}

void put_matrix(rt::Cpu& cpu, u32 at, const M& m) { put_floats(cpu, at, std::vector<f32>(m.begin(), m.end())); }

TEST(QuatLockstep, MatrixToQuaternionAndToEulerAngles) {
  for (const u8 mode : kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const FpModeScope scope(mode);
    QuatBench b(Consts::standard);
    const std::vector<M> ms = matrices();
    for (std::size_t n = 0; n < ms.size(); ++n) {
      for (const u32 fn : {MatToQuat, MatToEuler}) {
        // Input and argument registers are set again for both functions, because a run returns its
        // result in r3, which would otherwise serve as the next matrix address.
        put_matrix(b.cpu(), In, ms[n]);
        b.cpu().regs.gpr[3] = In;
        b.cpu().regs.gpr[4] = Out;
        b.check(fn, fmt::format("{:08X} matrix {}", fn, n));
      }
    }
  }
}

// Other tests pick entries by index, so the order matters: 5 and 6 are negatives of each other, 5
// and 7 are nearly equal, and 8 holds a NaN. In entry 5 the squares of x, y and z add up to 0.14,
// which leaves 0.86 for the square of w.
std::vector<std::array<f32, 4>> quaternions() {
  const f32 h = std::sqrt(0.5f), sub = fl(0x00000003);
  return {{0, 0, 0, 1},
          {0, std::sin(0.4f), 0, std::cos(0.4f)},
          {0.5f, -0.5f, 0.5f, 0.5f},
          {h, 0, 0, h},
          {0, 0, -h, h},
          {0.1f, 0.2f, 0.3f, std::sqrt(1 - 0.14f)},
          {-0.1f, -0.2f, -0.3f, -std::sqrt(1 - 0.14f)},
          {0.10001f, 0.2f, 0.3f, std::sqrt(1 - 0.14f)},
          {kNaN, 0, 0, 1},
          {0, 0, 0, kInf},
          {sub, -sub, 0, -0.0f},
          {3e30f, 3e30f, -3e30f, 1}};
}

TEST(QuatLockstep, ProductWithAndWithoutAliasing) {
  for (const u8 mode : kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const FpModeScope scope(mode);
    QuatBench b(Consts::standard);
    const auto qs = quaternions();
    for (std::size_t i = 0; i < qs.size(); ++i)
      for (std::size_t j = 0; j < qs.size(); ++j)
        for (const u32 out : {Out, In, In2}) {
          // Both operands are written again for each output choice, since a run with out equal to
          // In or In2 has replaced one of them.
          put_floats(b.cpu(), In, {qs[i][0], qs[i][1], qs[i][2], qs[i][3]});
          put_floats(b.cpu(), In2, {qs[j][0], qs[j][1], qs[j][2], qs[j][3]});
          b.cpu().regs.gpr[3] = In;
          b.cpu().regs.gpr[4] = In2;
          b.cpu().regs.gpr[5] = out;
          b.check(QuatMul, fmt::format("q{} q{} out {:08X}", i, j, out));
        }
  }
}

TEST(QuatLockstep, EulerAnglesAndAxisAngleToQuaternion) {
  const f32 sub = fl(0x00000009);
  // The lengths probe the single range: 1e-20 squared is 1e-40, a subnormal; 0x1F800000 is 2^-64,
  // whose square 2^-128 is subnormal too; 3e20 squared is 9e40, beyond the largest single.
  const std::vector<std::array<f32, 3>> vectors{
      {0, 0, 0},    {0.3f, -1.1f, 2.5f}, {kPi, 0, 0},       {0, 0, 2},        {1e-20f, 1e-20f, 1e-20f},
      {1e-19f, 0, 0}, {sub, 0, 0},       {kNaN, 1, 0},      {kInf, 0, 0},     {3e20f, 4e20f, 0},
      {-0.0f, -0.0f, -0.0f}, {1, 1, 1}, {fl(0x1F800000), 0, 0}};
  // The angles go into f1 as doubles, so 1e300 reaches the routine although no finite single can
  // hold it.
  const std::vector<f64> angles{0.0, 1.0, -2.5, std::numbers::pi, 0.1, f64(kNaN), f64(kInf), 1e300, -0.0};
  for (const u8 mode : kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const FpModeScope scope(mode);
    QuatBench b(Consts::standard);
    for (std::size_t n = 0; n < vectors.size(); ++n)
      for (const u32 out : {Out, In}) {
        const auto& v = vectors[n];
        // The input has three elements. The fourth word is where w lands when the output lies over
        // the input, so it starts from a known value.
        put_floats(b.cpu(), In, {v[0], v[1], v[2], 0.125f});
        b.cpu().regs.gpr[3] = In;
        b.cpu().regs.gpr[4] = out;
        b.check(EulerToQuat, fmt::format("angles {} out {:08X}", n, out));
        for (const f64 angle : angles) {
          put_floats(b.cpu(), In, {v[0], v[1], v[2], 0.125f});
          b.cpu().regs.gpr[3] = In;
          b.cpu().regs.gpr[4] = out;
          set_f(b.cpu(), 1, angle);
          b.check(AxisAngleToQuat, fmt::format("axis {} angle {} out {:08X}", n, angle, out));
        }
      }
  }
}

TEST(QuatLockstep, InterpolationOverItsThreeCases) {
  // 0.5 and 0.375 are the two values write_consts gives C4, so for either set of constants one t
  // lies exactly on the threshold.
  const std::vector<f64> ts{0.0, 0.25, 0.5, 0.375, 0.75, 1.0, -0.5, 1.5, 0.1, f64(kNaN), f64(kInf), -0.0};
  for (const u8 mode : kBothModes) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    const FpModeScope scope(mode);
    for (const Consts consts : {Consts::standard, Consts::unusual}) {
      QuatBench b(consts);
      const auto qs = quaternions();
      for (std::size_t i = 0; i < qs.size(); ++i)
        for (std::size_t j = 0; j < qs.size(); ++j)
          for (const u32 out : {Out, In, In2})
            for (const f64 t : ts) {
              put_floats(b.cpu(), In, {qs[i][0], qs[i][1], qs[i][2], qs[i][3]});
              put_floats(b.cpu(), In2, {qs[j][0], qs[j][1], qs[j][2], qs[j][3]});
              b.cpu().regs.gpr[3] = In;
              b.cpu().regs.gpr[4] = In2;
              b.cpu().regs.gpr[5] = out;
              set_f(b.cpu(), 1, t);
              b.check(QuatSlerp, fmt::format("consts {} q{} q{} out {:08X} t {}", int(consts), i, j, out, t));
            }
    }
  }
}

TEST(QuatLockstep, InterpolationLeavesTheRegistersAsItsGuestCode) {
  // The block-dispatched port's registers: every GPR, both halves of every
  // FPR, CR and FPSCR as its guest code leaves them, and its frame (the LR
  // word above it holds what each run was entered with).
  QuatBench b(Consts::standard);
  const auto qs = quaternions();
  struct Case {
    std::size_t q1, q2;
    f64 t;
  };
  // Normal, near, opposite below and above C4, a NaN cosine.
  for (const Case c : {Case{0, 1, 0.25}, Case{5, 7, 0.6}, Case{5, 6, 0.25}, Case{5, 6, 0.75}, Case{8, 1, 0.5}}) {
    SCOPED_TRACE(fmt::format("q{} q{} t {}", c.q1, c.q2, c.t));
    // The callback sets the log count, the operands and the registers itself, so a run does not
    // depend on what the earlier cases left behind.
    const auto differences = sub6_tests::port_guest_differences(
        b.bench(), QuatSlerp,
        [&](rt::Cpu& cpu) {
          put_words(cpu, kCallLog, {0});
          put_floats(cpu, In, {qs[c.q1][0], qs[c.q1][1], qs[c.q1][2], qs[c.q1][3]});
          put_floats(cpu, In2, {qs[c.q2][0], qs[c.q2][1], qs[c.q2][2], qs[c.q2][3]});
          // The halves differ from each other and from register to register, so a register that is
          // lost, swapped or restored in just one half shows up as a difference.
          for (u32 i = 0; i < 32; ++i) cpu.regs.fpr[i] = {f64(i) + 0.5, -f64(i) - 0.25};
          cpu.regs.gpr[3] = In;
          cpu.regs.gpr[4] = In2;
          cpu.regs.gpr[5] = Out;
          for (u32 i = 29; i < 32; ++i) cpu.regs.gpr[i] = 0x29000000 + i;
          // Comes after the loop, which also writes f1.
          cpu.regs.fpr[1] = {c.t, 99.0};
        },
        testing::kStackTop - 72, testing::kStackTop);
    EXPECT_TRUE(differences.empty()) << fmt::format("{}", fmt::join(differences, "\n"));
  }
}

// Behaviour on the port fixture.

struct Quats {
  testing::PortFixture f;
  explicit Quats(Consts c = Consts::standard) {
    f.register_unit("tulcore/baselib/quatlib");
    write_consts(f.cpu(), c);
    f.stub(sinf, sin_effect);
    f.stub(cosf, cos_effect);
    f.stub(acosf, acos_effect);
    f.stub(atan2f, [](rt::Cpu& c) {
      set_f(c, 1, f64(std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0))));
    });
  }
  rt::Cpu& cpu() { return f.cpu(); }
  std::vector<f32> floats(u32 at, u32 n) {
    std::vector<f32> out;
    for (const u32 w : get_words(cpu(), at, n)) out.push_back(fl(w));
    return out;
  }
  // Integer arguments go to r3 upward, and the result is r3 after the call. The log member holds
  // the stores of the latest run alone, while the fixture's list of calls keeps growing from run
  // to run.
  u32 run(u32 addr, std::initializer_list<u32> args, f64 f1 = 0) {
    u32 i = 3;
    for (const u32 a : args) cpu().regs.gpr[i++] = a;
    set_f(cpu(), 1, f1);
    put_words(cpu(), Out, {0xDEAD0000, 0xDEAD0001, 0xDEAD0002, 0xDEAD0003});
    log = f.call(addr);
    return cpu().regs.gpr[3];
  }
  // The words of a frame of `size` bytes that the call stored, by offset.
  std::map<u32, u32> frame_words(u32 size) const {
    // Covers the frame and the eight bytes above it, where the LR word sits: for size 72 it
    // appears at offset 76. An eight-byte store is split into two big-endian words, so a double at
    // 40 gives entries 40 and 44. A later store to an offset replaces the earlier one, and stores
    // under four bytes are left out.
    std::map<u32, u32> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= testing::kStackTop - size && e.addr < testing::kStackTop + 8 && e.data.size() >= 4)
        for (u32 i = 0; i + 4 <= e.data.size(); i += 4)
          out[e.addr + i - (testing::kStackTop - size)] =
              u32(e.data[i]) << 24 | u32(e.data[i + 1]) << 16 | u32(e.data[i + 2]) << 8 | e.data[i + 3];
    return out;
  }
  std::vector<std::string> out_stores() const {
    // The prefix takes in 0x80700200 to 0x807002FF, so it has to change along with Out. Results
    // written over In or In2 do not appear here.
    std::vector<std::string> out;
    for (const std::string& s : testing::store_texts(log))
      if (s.starts_with("807002")) out.push_back(s);
    return out;
  }
  mem::WriteLog log;
};

TEST(MatToQuat, KnownRotationsAndTheirPaths) {
  const f32 h = fl(0x3F3504F3);  // the single nearest to the root of 0.5
  struct Case {
    std::string name;
    M m;
    std::array<f32, 4> q;
    bool positive_trace;
  };
  // The trace picks the path: the identity has 3, while the half turns have -1, for example 1 - 1
  // - 1 about x. The diagonal half turn swaps x and y, so its quaternion has equal x and y.
  const std::vector<Case> cases{
      {"identity", rows({1, 0, 0, 0, 1, 0, 0, 0, 1}), {0, 0, 0, 1}, true},
      {"half turn about x", rows({1, 0, 0, 0, -1, 0, 0, 0, -1}), {1, 0, 0, 0}, false},
      {"half turn about y", rows({-1, 0, 0, 0, 1, 0, 0, 0, -1}), {0, 1, 0, 0}, false},
      {"half turn about z", rows({-1, 0, 0, 0, -1, 0, 0, 0, 1}), {0, 0, 1, 0}, false},
      {"half turn about the diagonal", rows({0, 1, 0, 1, 0, 0, 0, 0, -1}), {h, h, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quats q;
    put_matrix(q.cpu(), In, c.m);
    EXPECT_EQ(q.run(MatToQuat, {In, Out}), 0u);
    EXPECT_EQ(q.floats(Out, 4), (std::vector<f32>{c.q[0], c.q[1], c.q[2], c.q[3]}));
    // Offsets 36 to 44 hold the three column lengths, 48 to 56 the table that leads from axis 0 to
    // 1, from 1 to 2 and from 2 to 0.
    const std::map<u32, u32> w = q.frame_words(72);
    EXPECT_EQ(w.at(0), testing::kStackTop) << "back chain";
    EXPECT_EQ((std::vector<u32>{w.at(48), w.at(52), w.at(56)}), (std::vector<u32>{1, 2, 0})) << "the next-axis table";
    EXPECT_EQ((std::vector<u32>{w.at(36), w.at(40), w.at(44)}), (std::vector<u32>{bits(1), bits(1), bits(1)}));
    // Offsets 60 to 68 receive x, y and z when the trace is not positive. The other path leaves
    // them unwritten, so the counts add up to 0.
    EXPECT_EQ(w.count(60) + w.count(64) + w.count(68), c.positive_trace ? 0u : 3u);
    if (!c.positive_trace) {
      EXPECT_EQ((std::vector<u32>{w.at(60), w.at(64), w.at(68)}),
                (std::vector<u32>{bits(c.q[0]), bits(c.q[1]), bits(c.q[2])}));
    }
    EXPECT_TRUE(q.f.calls().empty());
    EXPECT_EQ(q.cpu().regs.gpr[1], testing::kStackTop);
  }
  // w on the positive-trace path is written first, then x, y, z.
  Quats q;
  put_matrix(q.cpu(), In, rotation(0.3f, -0.2f, 0.1f));
  q.run(MatToQuat, {In, Out});
  const std::vector<std::string> out = q.out_stores();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_TRUE(out[0].starts_with("8070020C") && out[1].starts_with("80700200") && out[3].starts_with("80700208"));
}

TEST(MatToQuat, ScaledColumnsGiveTheQuaternionOfTheRotation) {
  // The first two rotations have negative traces, about -0.85 and -0.97, and the third a positive
  // one, so the scaling is tried on both paths.
  for (const auto& a : {std::array<f32, 3>{0.3f, -1.1f, 2.5f}, {2.9f, 0.2f, -3.0f}, {0.05f, 0.1f, 0.15f}}) {
    SCOPED_TRACE(fmt::format("{} {} {}", a[0], a[1], a[2]));
    Quats q;
    put_matrix(q.cpu(), In, rotation(a[0], a[1], a[2]));
    q.run(MatToQuat, {In, Out});
    const std::vector<f32> plain = q.floats(Out, 4);
    put_matrix(q.cpu(), In, rotation(a[0], a[1], a[2], 2, 3, 0.5f));
    q.run(MatToQuat, {In, Out});
    const std::vector<f32> scaled = q.floats(Out, 4);
    for (u32 i = 0; i < 4; ++i) EXPECT_NEAR(scaled[i], plain[i], 2e-6) << i;
    const std::map<u32, u32> w = q.frame_words(72);
    // These frame words are the column lengths, here the scales 2, 3 and 0.5 passed to rotation.
    EXPECT_NEAR(fl(w.at(36)), 2, 1e-6);
    EXPECT_NEAR(fl(w.at(40)), 3, 1e-6);
    EXPECT_NEAR(fl(w.at(44)), 0.5, 1e-6);
  }
}

// A column-0 pair whose guest root is exactly the single nearest to 1e-5.
f32 column_for_root(u32 root_bits) {
  // Squaring and rooting both round, so the wanted single need not map to itself. The loop tries
  // 128 neighbours, from 64 steps below to 63 above, and the function gives NaN when none of them
  // has the wanted root.
  for (u32 b = root_bits - 64; b < root_bits + 64; ++b) {
    const f64 v = f64(fl(b));
    if (std::bit_cast<u32>(f32(game::guest_sqrtf(ppc::fmuls(v, v)))) == root_bits) return fl(b);
  }
  return kNaN;
}

TEST(MatToEuler, TheBranchComparesWithTheDouble1em5) {
  struct Case {
    std::string name;
    M m;
    bool second_branch;
  };
  // 0x3727C5AC is about 9.9999997e-6, slightly under the double 1e-5, so a column length equal to
  // it belongs to the second branch.
  const f32 near = column_for_root(0x3727C5AC);
  ASSERT_FALSE(std::isnan(near));
  const std::vector<Case> cases{
      {"a general rotation", rotation(0.3f, -1.1f, 2.5f), false},
      {"a quarter turn about y", rows({0, 0, 1, 0, 1, 0, -1, 0, 0}), true},
      {"c the single nearest to 1e-5", rows({near, 0, 0.5f, 0, 1, -0.25f, 0.75f, 0.5f, 1}), true},
      {"c just above it", rows({fl(bits(near) + 2), 0, 0.5f, 0, 1, -0.25f, 0.75f, 0.5f, 1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Quats q;
    put_matrix(q.cpu(), In, c.m);
    EXPECT_EQ(q.run(MatToEuler, {In, Out}), 0u);
    const auto& m = c.m;  // m[r][c] at 4r + c
    // Computed with the guest's rounding, so that the atan2f arguments below can be compared
    // exactly.
    const f32 cc = fl(bits(f32(game::guest_sqrtf(ppc::fadds(ppc::fmuls(m[0], m[0]), ppc::fmuls(m[4], m[4]))))));
    // Argument pairs in call order. Near a quarter turn about y, m[0] and m[4] almost vanish and
    // cannot give z, so x comes from other elements and z is set to 0 without a third call.
    std::vector<std::pair<f64, f64>> want;
    if (c.second_branch)
      want = {{-m[6], m[5]}, {-m[8], cc}};
    else
      want = {{m[9], m[10]}, {-m[8], cc}, {m[4], m[0]}};
    const std::vector<testing::StubCall> calls = q.f.calls_to(atan2f);
    ASSERT_EQ(calls.size(), want.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
      // Compares bits, because -0 == 0 would hold: the quarter turn passes -m[6] = -0, and the
      // sign of that zero becomes the sign of x.
      EXPECT_EQ(std::bit_cast<u64>(calls[i].farg(1)), std::bit_cast<u64>(want[i].first)) << i;
      EXPECT_EQ(std::bit_cast<u64>(calls[i].farg(2)), std::bit_cast<u64>(want[i].second)) << i;
    }
    if (c.second_branch) {
      EXPECT_EQ(rt::read32(q.cpu(), Out + 8), 0u) << "z = 0";
    }
    EXPECT_EQ(q.out_stores().size(), 3u);
  }
  // The quarter turn: x = atan2f(-0, 1), y = atan2f(1, 0).
  Quats q;
  put_matrix(q.cpu(), In, rows({0, 0, 1, 0, 1, 0, -1, 0, 0}));
  q.run(MatToEuler, {In, Out});
  EXPECT_EQ(get_words(q.cpu(), Out, 3), (std::vector<u32>{0x80000000, bits(kPi / 2), 0}));
}

TEST(QuatMul, TheProductAndItsAliases) {
  struct Case {
    std::array<f32, 4> a, b, ab;
  };
  // The last case in numbers: x is 4*5 + 1*8 + 2*7 - 3*6 = 24 and w is 4*8 - 1*5 - 2*6 - 3*7 = -6.
  // The values are exact in singles, so they can be compared for equality.
  for (const Case& c : {Case{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},    // i j = k
                        Case{{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}},   // j i = -k
                        Case{{0, 0, 0, 1}, {0.5f, -0.5f, 0.25f, 2}, {0.5f, -0.5f, 0.25f, 2}},
                        Case{{1, 2, 3, 4}, {5, 6, 7, 8}, {24, 48, 48, -6}}}) {
    // A result written over an operand must still come from the original values: an x stored too
    // early would spoil the other components.
    for (const u32 out : {Out, In, In2}) {
      SCOPED_TRACE(fmt::format("({} {} {} {}) out {:08X}", c.a[0], c.a[1], c.a[2], c.a[3], out));
      Quats q;
      put_floats(q.cpu(), In, {c.a[0], c.a[1], c.a[2], c.a[3]});
      put_floats(q.cpu(), In2, {c.b[0], c.b[1], c.b[2], c.b[3]});
      EXPECT_EQ(q.run(QuatMul, {In, In2, out}), 0u);
      EXPECT_EQ(q.floats(out, 4), (std::vector<f32>{c.ab[0], c.ab[1], c.ab[2], c.ab[3]}));
      // Comparing the whole map also rules out a saved LR, which would show at offset 60, and
      // saved registers.
      EXPECT_EQ(q.frame_words(56), (std::map<u32, u32>{{0, testing::kStackTop}})) << "the back chain only";
    }
  }
}

TEST(AxisAngleToQuat, AShortAxisIsRefusedWithMinusOne) {
  struct Case {
    std::array<f32, 3> axis;
    bool short_axis;
  };
  // The 1e-23 axis counts as short because its squares, 1e-46, round to zero as singles, while
  // 1e-20 squared is 1e-40, which a subnormal can still hold. A NaN is not less than anything, so
  // that axis is accepted.
  for (const Case& c : {Case{{0, 0, 0}, true}, Case{{1e-23f, 1e-23f, 1e-23f}, true}, Case{{1e-20f, 1e-20f, 1e-20f}, false}, Case{{-0.0f, 0, 0}, true},
                        Case{{1e-19f, 0, 0}, false}, Case{{0, 0, 2}, false}, Case{{kNaN, 0, 0}, false}}) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.axis[0], c.axis[1], c.axis[2]));
    Quats q;
    put_floats(q.cpu(), In, {c.axis[0], c.axis[1], c.axis[2]});
    const u32 r3 = q.run(AxisAngleToQuat, {In, Out}, 1.0);
    // A refused axis leaves the output as it was and reaches neither cosf nor sinf.
    EXPECT_EQ(r3, c.short_axis ? 0xFFFFFFFFu : 0u);
    EXPECT_EQ(q.out_stores().size(), c.short_axis ? 0u : 4u);
    EXPECT_EQ(q.f.calls().size(), c.short_axis ? 0u : 2u);
    EXPECT_EQ(q.cpu().regs.gpr[1], testing::kStackTop);
  }
  // A half turn about z: (0, 0, sin(pi/2), cos(pi/2)), cosf first, both at
  // 0.5 times the angle, w stored first.
  Quats q;
  // The length 2 has to be divided out: otherwise z would be 2 and not sin(pi/2) = 1.
  put_floats(q.cpu(), In, {0, 0, 2});
  q.run(AxisAngleToQuat, {In, Out}, f64(kPi));
  const std::vector<testing::StubCall> calls = q.f.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target, cosf);
  EXPECT_EQ(calls[1].target, sinf);
  EXPECT_EQ(calls[0].farg(1), f64(kPi / 2));
  EXPECT_EQ(calls[1].farg(1), f64(kPi / 2));
  EXPECT_EQ(q.floats(Out, 4), (std::vector<f32>{0, 0, 1, std::cos(kPi / 2)}));
  EXPECT_TRUE(q.out_stores()[0].starts_with("8070020C"));
  // The angle is taken as the guest's single multiply takes it.
  q.run(AxisAngleToQuat, {In, Out}, 0.1);
  // 0.1 arrives as a double, and the rounding to single happens on the product. The last call in
  // the list is the sinf call of the newest run.
  EXPECT_EQ(q.f.calls().back().farg(1), ppc::fmuls(0.5, 0.1));
}

TEST(EulerToQuat, SixCallsThenTheProducts) {
  Quats q;
  put_floats(q.cpu(), In, {0, 0, 0});
  EXPECT_EQ(q.run(EulerToQuat, {In, Out}), 0u);
  EXPECT_EQ(q.floats(Out, 4), (std::vector<f32>{0, 0, 0, 1}));
  put_floats(q.cpu(), In, {0.5f, -1.25f, 3.0f});
  // The call list still holds the six calls of the zero-angle run, so the new ones are counted
  // from here.
  const std::size_t before = q.f.calls().size();
  q.run(EulerToQuat, {In, In});  // the output over its own input
  const std::vector<testing::StubCall>& calls = q.f.calls();
  ASSERT_EQ(calls.size() - before, 6u);
  // The halves of 0.5, -1.25 and 3 are exact in binary, so the arguments can be compared for
  // equality.
  const std::vector<std::pair<u32, f64>> want{{cosf, 0.25}, {cosf, -0.625}, {cosf, 1.5},
                                              {sinf, 0.25}, {sinf, -0.625}, {sinf, 1.5}};
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(calls[before + i].target, want[i].first) << i;
    EXPECT_EQ(calls[before + i].farg(1), want[i].second) << i;
  }
  const std::vector<f32> got = q.floats(In, 4);
  put_floats(q.cpu(), In, {0.5f, -1.25f, 3.0f});
  q.run(EulerToQuat, {In, Out});
  EXPECT_EQ(q.floats(Out, 4), got) << "the same result in place";
  const std::vector<std::string> out = q.out_stores();
  ASSERT_EQ(out.size(), 4u);
  EXPECT_TRUE(out[0].starts_with("8070020C") && out[1].starts_with("80700200") && out[2].starts_with("80700204"))
      << "w, x, y, z";
}

TEST(QuatSlerp, CallsReturnToTheirBlocksAndTheFrameKeepsTheRegisters) {
  struct Case {
    std::string name;
    std::array<f32, 4> q1, q2;
    f32 t;
    std::vector<std::pair<u32, u32>> calls;  // target, return address
    // Four stores for a plain result, eight in the opposite case, which writes the perpendicular
    // quaternion and then the blend over it.
    u32 out_stores;
  };
  const f32 s = std::sin(0.4f), c = std::cos(0.4f);
  // The return addresses tell which block made a call. A NaN t is not below C4 and so takes the
  // upper block. A NaN cosine ends up in the opposite case, where its t of 0.25 picks the lower
  // block. The near case calls no math function.
  const std::vector<Case> cases{
      {"normal",
       {0, 0, 0, 1},
       {0, s, 0, c},
       0.25f,
       {{acosf, 0x8037EFB4}, {sinf, 0x8037EFBC}, {sinf, 0x8037EFD0}, {sinf, 0x8037EFDC}},
       4},
      {"near", {0, 0, 0, 1}, {0, 0, 0, 1}, 0.25f, {}, 4},
      {"opposite below C4", {0, 0, 0, 1}, {0, 0, 0, -1}, 0.25f, {{sinf, 0x8037F094}, {sinf, 0x8037F0A8}}, 8},
      {"opposite from C4 on", {0, 0, 0, 1}, {0, 0, 0, -1}, 0.5f, {{sinf, 0x8037F11C}, {sinf, 0x8037F130}}, 8},
      {"opposite with a NaN t", {0, 0, 0, 1}, {0, 0, 0, -1}, kNaN, {{sinf, 0x8037F11C}, {sinf, 0x8037F130}}, 8},
      {"a NaN cosine is opposite", {kNaN, 0, 0, 1}, {0, 0, 0, 1}, 0.25f, {{sinf, 0x8037F094}, {sinf, 0x8037F0A8}}, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Quats q;
    rt::Cpu& cpu = q.cpu();
    put_floats(cpu, In, {k.q1[0], k.q1[1], k.q1[2], k.q1[3]});
    put_floats(cpu, In2, {k.q2[0], k.q2[1], k.q2[2], k.q2[3]});
    for (u32 i = 28; i < 32; ++i) cpu.regs.fpr[i] = {f64(i) + 0.125, -7.0};
    for (u32 i = 29; i < 32; ++i) cpu.regs.gpr[i] = 0x29000000 + i;
    EXPECT_EQ(q.run(QuatSlerp, {In, In2, Out}, f64(k.t)), 0u);
    std::vector<std::pair<u32, u32>> calls;
    for (const testing::StubCall& sc : q.f.calls()) calls.emplace_back(sc.target, sc.lr);
    EXPECT_EQ(calls, k.calls);
    EXPECT_EQ(q.out_stores().size(), k.out_stores);
    const std::map<u32, u32> w = q.frame_words(72);
    EXPECT_EQ(w.at(0), testing::kStackTop);
    EXPECT_EQ(w.at(76), testing::kReturnAddress) << "LR at the caller's frame";
    // The saved registers fill the frame up to its end: r29 to r31 take offsets 28 to 39, and f28
    // to f31 take eight bytes each from 40 to 71, high word first.
    for (u32 i = 28; i < 32; ++i) {
      const u64 d = std::bit_cast<u64>(f64(i) + 0.125);
      EXPECT_EQ(w.at(40 + 8 * (i - 28)), u32(d >> 32)) << "f" << i;
      EXPECT_EQ(w.at(44 + 8 * (i - 28)), u32(d)) << "f" << i;
      EXPECT_EQ(cpu.regs.fpr[i].ps0, f64(i) + 0.125) << "f" << i << " restored";
    }
    for (u32 i = 29; i < 32; ++i) {
      EXPECT_EQ(w.at(28 + 4 * (i - 29)), 0x29000000 + i);
      EXPECT_EQ(cpu.regs.gpr[i], 0x29000000 + i);
    }
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(cpu.regs.lr, testing::kReturnAddress);
  }
}

TEST(QuatSlerp, OppositeCaseStoresThePerpendicularFirst) {
  Quats q;
  put_floats(q.cpu(), In, {0.5f, -0.25f, 0.125f, 2});
  // q2 is the negative of q1, which selects the opposite case. The first four stores are then (-y,
  // x, -w, z) of q1, that is (0.25, 0.5, -2, 0.125).
  put_floats(q.cpu(), In2, {-0.5f, 0.25f, -0.125f, -2});
  q.run(QuatSlerp, {In, In2, Out}, 0.25);
  const std::vector<std::string> out = q.out_stores();
  ASSERT_EQ(out.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(out.begin(), out.begin() + 4),
            (std::vector<std::string>{fmt::format("80700200: {:08X}", bits(0.25f)),
                                      fmt::format("80700204: {:08X}", bits(0.5f)),
                                      fmt::format("80700208: {:08X}", bits(-2.0f)),
                                      fmt::format("8070020C: {:08X}", bits(0.125f))}));
  // The blend reads the perpendicular words in place of q1 when out is q1.
  put_floats(q.cpu(), In, {0.5f, -0.25f, 0.125f, 2});
  q.cpu().regs.gpr[5] = In;
  // In place, x is stored as -y = 0.25 before the old x is read, so y gets 0.25 where the separate
  // output got 0.5. Likewise z becomes -2, and w then copies that -2.
  q.run(QuatSlerp, {In, In2, In}, 0.25);
  // The weights for t = 0.25 are the sines of 0.75 and 0.25 of a quarter turn, with the argument
  // narrowed to single as in sin_effect.
  const f64 wa = f64(std::sin(f32(std::numbers::pi / 2 * (1 - 0.25f)))), wb = f64(std::sin(f32(std::numbers::pi / 2 * 0.25f)));
  // q1 as read by the blend: (-y, -y, -w, -w) of the original.
  const std::array<f32, 4> seen{0.25f, 0.25f, -2, -2}, q2{-0.5f, 0.25f, -0.125f, -2};
  // The second product is rounded to single first, and the fused multiply-add then rounds once, so
  // a plain sum of two products could differ in the last bit.
  for (u32 i = 0; i < 4; ++i)
    EXPECT_EQ(fl(rt::read32(q.cpu(), In + 4 * i)), f32(ppc::fmadds(wa, seen[i], ppc::fmuls(wb, q2[i])))) << i;
}

}  // namespace
}  // namespace korv::game::sub9
