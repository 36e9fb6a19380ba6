// The particle drawing in lockstep with guest code written from its steps:
// whole calls through the frame, the render state of unlit particles and the
// view-space and world-space quad paths (plain quad, shape, trail quad and
// trail shape, each angle source, both projections, tornado last positions,
// the skips at depth Z), in both floating-point modes. Every
// callee is a stand-in that logs its arguments, its return address and the
// data it is handed into guest memory, so a difference there fails the check.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "ppc/fp.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "sub6_fixture.h"

const korv::testing::GuestCode& guest_code_sub40_psdisp_lock();

namespace korv::game::sub40_tests {
namespace {

using sub6_tests::bits;

constexpr u32 psDispParticles = 0x803A0088;
constexpr u32 kLog = 0x80770000;  // call count, then 128-byte entries
constexpr u32 kCamera = 0x80790000, kShapes = 0x807B0000, kTexGroups = 0x807B0800, kFogObject = 0x80123450;
constexpr u32 P = 0x80780000, Q = P + 0x100, R = P + 0x200, kRecord = 0x807C0000;

constexpr std::array<f32, 12> kView{1.5f, -0.25f, 0.75f, 4.0f, 0.125f, 2.0f, -1.0f, -3.5f, 0.5f, 0.3f, -1.25f, 7.0f};
constexpr std::array<f32, 12> kInverse{0.2f, 1.1f, -0.7f, 1.0f, -0.4f, 0.9f, 0.33f, 2.0f, 1.7f, -0.6f, 0.05f, 3.0f};
constexpr std::array<f32, 12> kRotation{0.8f, -0.6f, 0.1f, 9.0f, 0.6f, 0.8f, -0.2f, 9.0f, 0.05f, 0.15f, 0.95f, 9.0f};
constexpr std::array<f32, 3> kTornado{1.0625f, -1.875f, 3.3f};
constexpr std::array<f32, 12> kLocal{2.0f, 0.0f, 0.25f, 0.5f, 0.0f, 0.75f, -3.0f, -1.0f, 0.125f, 1.5f, 0.0f, 2.0f};
constexpr std::array<f32, 3> kScale{1.25f, 0.8f, 2.5f};

f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
// What GXGetProjectionv hands out: the projection type (3.0, equal to the
// constant Z, is perspective), then six parameters.
constexpr u32 kProjection = 0x807B1000;

void write_singles(rt::Cpu& c, u32 at, const f32* v, u32 n) {
  for (u32 i = 0; i < n; ++i) rt::write32(c, at + 4 * i, bits(v[i]));
}

// Logs the call (callee, LR, its `Ints` integer and `Floats` float arguments
// and `Words` words at the address in r`From`), then performs the callee's
// effect that the drawing reads back.
template <u32 Target, u32 Ints, u32 Words = 0, u32 From = 3, u32 Floats = 0>
void stand_in(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog);
  const u32 e = kLog + 16 + 128 * n;
  rt::write32(c, kLog, n + 1);
  rt::write32(c, e, Target);
  rt::write32(c, e + 4, c.regs.lr);
  for (u32 i = 0; i < Ints; ++i) rt::write32(c, e + 8 + 4 * i, c.regs.gpr[3 + i]);
  for (u32 i = 0; i < Floats; ++i) rt::write64(c, e + 40 + 8 * i, ppc::bits_of(c.regs.fpr[1 + i].ps0));
  for (u32 i = 0; i < Words; ++i) rt::write32(c, e + 64 + 4 * i, rt::read32(c, c.regs.gpr[From] + 4 * i));
  const u32 r3 = c.regs.gpr[3], r4 = c.regs.gpr[4];
  if constexpr (Target == 0x8039FC70) {  // particleSort: the list as it stands, one part
    rt::write32(c, c.regs.gpr[5], P);
    rt::write32(c, c.regs.gpr[6], P);
  } else if constexpr (Target == 0x8036A288) {
    c.regs.gpr[3] = kCamera;
  } else if constexpr (Target == 0x803695F0) {
    write_singles(c, r4, kView.data(), 12);
  } else if constexpr (Target == 0x80342320) {
    write_singles(c, r4, kInverse.data(), 12);
  } else if constexpr (Target == 0x80341390) {
    for (u32 i = 0; i < 7; ++i) rt::write32(c, r3 + 4 * i, rt::read32(c, kProjection + 4 * i));
  } else if constexpr (Target == 0x8039FA28) {  // getColorPrimEnv
    rt::write32(c, r4, 0x11223344 + rt::read32(c, c.regs.gpr[3] + 18));
    rt::write32(c, c.regs.gpr[5], 0x55667788);
  } else if constexpr (Target == 0x8039F89C) {  // calcTornadoLastPos
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4 + i], bits(kTornado[i]));
  } else if constexpr (Target == 0x80022C30) {  // atan2f
    const f64 y = f32(std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0)));
    c.regs.fpr[1] = {y, y};
  } else if constexpr (Target == 0x80342530) {  // PSMTXRotAxisRad
    write_singles(c, r3, kRotation.data(), 12);
  } else if constexpr (Target == 0x8037A250) {  // TUL_MtxSRT
    write_singles(c, r3, kLocal.data(), 12);
  } else if constexpr (Target == 0x80342204) {  // PSMTXConcat, a 3x4 product read before it is written
    f32 a[12], b[12], out[12];
    for (u32 i = 0; i < 12; ++i) {
      a[i] = single_at(c, r3 + 4 * i);
      b[i] = single_at(c, r4 + 4 * i);
    }
    for (u32 i = 0; i < 3; ++i)
      for (u32 j = 0; j < 4; ++j)
        out[4 * i + j] = a[4 * i] * b[j] + a[4 * i + 1] * b[4 + j] + a[4 * i + 2] * b[8 + j] + (j == 3 ? a[4 * i + 3] : 0.0f);
    write_singles(c, c.regs.gpr[5], out, 12);
  } else if constexpr (Target == 0x803421A4) {  // PSMTXIdentity
    const f32 m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    write_singles(c, r3, m, 12);
  } else if constexpr (Target == 0x80379F88) {  // TUL_MtxGetScale
    write_singles(c, r4, kScale.data(), 3);
  } else if constexpr (Target == 0x803421D0) {  // PSMTXCopy
    for (u32 i = 0; i < 12; ++i) rt::write32(c, r4 + 4 * i, rt::read32(c, r3 + 4 * i));
  } else if constexpr (Target == 0x803263D4 || Target == 0x80326240) {  // sinf, cosf
    const f32 x = f32(c.regs.fpr[1].ps0);
    const f64 y = Target == 0x803263D4 ? std::sin(x) : std::cos(x);
    c.regs.fpr[1] = {f64(f32(y)), f64(f32(y))};
  } else if constexpr (Target == 0x80342668) {  // PSMTXScale
    const f32 m[12] = {f32(c.regs.fpr[1].ps0), 0, 0, 0, 0, f32(c.regs.fpr[2].ps0), 0, 0, 0, 0, f32(c.regs.fpr[3].ps0), 0};
    write_singles(c, r3, m, 12);
  }
}

struct StandIn {
  u32 addr;
  rt::HostFn fn;
};
constexpr StandIn kStandIns[] = {
    {0x8039FC70, stand_in<0x8039FC70, 4>},        {0x803A3A50, stand_in<0x803A3A50, 0>},
    {0x803A3920, stand_in<0x803A3920, 0>},        {0x803A3A5C, stand_in<0x803A3A5C, 1, 2>},
    {0x8037D970, stand_in<0x8037D970, 1>},        {0x8033E3F4, stand_in<0x8033E3F4, 2, 1, 4>},
    {0x8033E28C, stand_in<0x8033E28C, 2, 1, 4>},  {0x803401EC, stand_in<0x803401EC, 2, 1, 4>},
    {0x80340E38, stand_in<0x80340E38, 1>},        {0x8036A288, stand_in<0x8036A288, 0>},
    {0x803695F0, stand_in<0x803695F0, 2>},        {0x80342320, stand_in<0x80342320, 2>},
    {0x80341390, stand_in<0x80341390, 1>},        {0x80341494, stand_in<0x80341494, 2, 12>},
    {0x80341510, stand_in<0x80341510, 1>},        {0x8033D2EC, stand_in<0x8033D2EC, 3>},
    {0x8033D350, stand_in<0x8033D350, 1>},        {0x8033C80C, stand_in<0x8033C80C, 3>},
    {0x8033C414, stand_in<0x8033C414, 5>},        {0x80361FC4, stand_in<0x80361FC4, 1>},
    {0x80340C3C, stand_in<0x80340C3C, 4>},        {0x803456A8, stand_in<0x803456A8, 1>},
    {0x8034051C, stand_in<0x8034051C, 5>},        {0x8033E55C, stand_in<0x8033E55C, 1>},
    {0x8033E5A8, stand_in<0x8033E5A8, 7>},        {0x8039FA28, stand_in<0x8039FA28, 3>},
    {0x80340DC0, stand_in<0x80340DC0, 3>},        {0x80342668, stand_in<0x80342668, 1, 0, 3, 3>},
    {0x8034154C, stand_in<0x8034154C, 3, 12>},    {0x8033C8A8, stand_in<0x8033C8A8, 6>},
    {0x8039F89C, stand_in<0x8039F89C, 4>},        {0x80022C30, stand_in<0x80022C30, 0, 0, 3, 2>},
    {0x80342530, stand_in<0x80342530, 2, 3, 4, 1>},  {0x8039F78C, stand_in<0x8039F78C, 1>},
    {0x8033D0DC, stand_in<0x8033D0DC, 3>},     {0x8037A250, stand_in<0x8037A250, 5>},
    {0x80342204, stand_in<0x80342204, 3, 12>}, {0x803421A4, stand_in<0x803421A4, 1>},
    {0x80379F88, stand_in<0x80379F88, 2>},     {0x803421D0, stand_in<0x803421D0, 2>},
    {0x803263D4, stand_in<0x803263D4, 0, 0, 3, 1>}, {0x80326240, stand_in<0x80326240, 0, 0, 3, 1>},
};

// One call of the drawing and the particles it walks.
struct Particle {
  u32 flags;
  f32 size = 1.75f;
  f32 angle = 0.5f;
  std::array<f32, 3> move{0.125f, -0.5f, 0.3f};
  f32 tail = 0.5f;  // the alpha factor at the last position
};
struct Case {
  const char* name;
  std::vector<Particle> particles;  // chained in this order
  f32 projection = 1.0f;
  bool shape = false;
  u32 pass = 2;
  f32 ey = 1e-6f;
  f32 move_scale = 1.0f;
  // World space: the position, or the last position, placed at the view depth Z.
  enum { anywhere, position_at_z, last_at_z } depth = anywhere;
};

// The transform record of a view-space case: brought up to date this frame
// (stale, state 1), in state 2 facing the camera, or already stamped with its
// view matrix's last row given.
// A record in state 2 with a small local matrix has column lengths not above
// Z, taken without a square root.
enum class Record { stale, facing, stamped, small };
struct ViewCase {
  Case drawing;
  Record record;
  std::array<f32, 4> row2{0.5f, 0.3f, -1.25f, 7.0f};
  bool last_in_world_space = false;  // the last particle carries no record
  bool skipped = false;              // a depth at Z: nothing drawn
};

class Sub40PsdispLockQuads : public ::testing::TestWithParam<u8> {
 protected:
  Sub40PsdispLockQuads() : scope(GetParam()), bench(sub6_tests::bench_with_hardware(hardware)) {
    bench->load(guest_code_sub40_psdisp_lock());
    bench->register_unit("tulcore/baselib/psdisp");
    for (const StandIn& s : kStandIns) bench->register_port(s.addr, s.fn, rt::return_kind::r3_r4_f1);
  }
  rt::Cpu& c() { return bench->cpu(); }
  void f32_at(u32 a, f32 x) { rt::write32(c(), a, bits(x)); }
  void f64_at(u32 a, f64 x) { rt::write64(c(), a, ppc::bits_of(x)); }

  void scene(const Case& k) {
    const f32 constants[] = {3.0f, 0.5f, 2.0f, 1.0f};  // Z, size threshold, shape scale, mirror
    write_singles(c(), 0x804DEA10, constants, 4);
    f64_at(0x804DEA20, 0.5);
    f64_at(0x804DEA28, 3.0);
    f64_at(0x804DEA30, 10.0);
    f32_at(0x804DEA38, 300.0f);  // trail-shape alpha at t = 0
    f32_at(0x804DEA3C, 6.0f);
    f32_at(0x804DEA40, 2.5f);  // Kp
    f32_at(0x804DEA44, k.ey);
    f32_at(0x804DEA48, 0.25f);
    f32_at(0x804DEA4C, -0.25f);
    f64_at(0x804DEA50, 1e-4);
    f32_at(0x804DEA58, 0.5f);
    rt::write64(c(), 0x804DEA60, 0x4330000000000000ull);
    rt::write8(c(), 0x804D6380, 9);
    rt::write32(c(), 0x804D7908, kFogObject);
    rt::write32(c(), 0x804D7948, 5);  // a matrix id the set-up replaces
    const f32 projection[7] = {k.projection, 1.25f, -0.5f, 0.8f, 0.1f, -1.0f, 0.0f};
    write_singles(c(), kProjection, projection, 7);
    for (u32 i = 0; i < 12; ++i) rt::write32(c(), 0x803B9628 + 4 * i, bits(0.5f + f32(i)));
    rt::write32(c(), kLog, 0);
    // Bank 0: no texture-group record; texture group 0, index 0 name a shape
    // list of a triangle, a primitive without vertices and a line.
    rt::write32(c(), 0x804D0B50, kTexGroups);
    rt::write32(c(), kTexGroups, 0);
    rt::write32(c(), 0x804D0C54, k.shape ? kShapes : 0);
    rt::write32(c(), kShapes, kShapes + 0x100);
    rt::write32(c(), kShapes + 0x104, kShapes + 0x200);
    const u32 list = kShapes + 0x200;
    rt::write32(c(), list, 3);
    const u8 primitives[][2] = {{0x90, 3}, {0x98, 0}, {0xA8, 2}};
    const f32 st[] = {0.0f, 1.0f, 1.0f, 0.25f, 0.75f, -0.5f, 0.4f, 1.6f, 0.1f, 0.0f};
    u32 at = list + 4, v = 0;
    for (const auto& p : primitives) {
      rt::write8(c(), at, p[0]);
      rt::write8(c(), at + 1, p[1]);
      rt::write16(c(), at + 2, 0xBEEF);
      at += 4;
      for (u32 i = 0; i < p[1]; ++i, at += 8, ++v) {
        f32_at(at, st[2 * v]);
        f32_at(at + 4, st[2 * v + 1]);
      }
    }
    const u32 records[] = {P, Q, R};
    for (u32 n = 0; n < k.particles.size(); ++n) {
      const Particle& p = k.particles[n];
      const u32 a = records[n];
      for (u32 i = 0; i < 0x98; ++i) rt::write8(c(), a + i, u8(i * 29 + 7 * n));
      rt::write32(c(), a, n + 1 < k.particles.size() ? records[n + 1] : 0);
      rt::write32(c(), a + 4, p.flags);
      rt::write32(c(), a + 8, 0);  // bank, group, index 0; palette
      rt::write16(c(), a + 84, 0);
      rt::write8(c(), a + 86, 0x5A);
      f32_at(a + 64, 1.5f);
      f32_at(a + 68, -2.25f);
      f32_at(a + 72, 4.0f + f32(n));
      f32_at(a + 76, p.size);
      f32_at(a + 80, p.angle);
      for (u32 i = 0; i < 3; ++i) f32_at(a + 44 + 4 * i, p.move[i] * k.move_scale);
      f32_at(a + 132, p.tail);
      rt::write32(c(), a + 140, 0);
    }
    rt::Regs& regs = c().regs;
    regs.gpr[3] = 1;
    regs.gpr[4] = k.pass;
    regs.gpr[19] = 0x0F0F0F0F;  // the previous flags before any particle, fog bit set
    for (const u32 r : {0u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u}) regs.gpr[r] = 0x1000 * r + 0x37;
  }

  void record(const ViewCase& v) {
    for (u32 i = 0; i < 0xA4; ++i) rt::write8(c(), kRecord + i, u8(i * 13 + 5));
    const f32 srt[9] = {0.5f, -1.0f, 2.0f, 0.1f, 0.2f, 0.3f, 1.5f, 1.5f, 0.75f};
    write_singles(c(), kRecord + 8, srt, 3);
    write_singles(c(), kRecord + 20, srt + 3, 3);
    write_singles(c(), kRecord + 36, srt + 6, 3);
    std::array<f32, 12> local = kLocal;  // kept in state 2
    if (v.record == Record::small)
      for (f32& x : local) x *= 0.0625f;
    write_singles(c(), kRecord + 52, local.data(), 12);
    rt::write8(c(), kRecord + 48, v.record == Record::facing || v.record == Record::small ? 2 : 1);
    rt::write8(c(), kRecord + 49, v.record == Record::stamped ? 9 : 0x42);
    rt::write8(c(), kRecord + 162, v.record == Record::facing ? 1 : 0);
    const f32 rows01[8] = {0.75f, -1.5f, 0.5f, 2.0f, 1.25f, 0.25f, -0.75f, -3.0f};
    write_singles(c(), kRecord + 100, rows01, 8);
    write_singles(c(), kRecord + 132, v.row2.data(), 4);
    f32_at(kRecord + 148, 1.375f);
    f32_at(kRecord + 152, 0.625f);
    for (const u32 a : {P, Q, R}) rt::write32(c(), a + 140, kRecord);
    if (v.last_in_world_space) rt::write32(c(), (std::array<u32, 3>{P, Q, R})[v.drawing.particles.size() - 1] + 140, 0);
  }

  sub6_tests::FpModeScope scope;
  sub6_tests::Hardware hardware;
  std::unique_ptr<testing::LockstepBench> bench;
};

TEST_P(Sub40PsdispLockQuads, WorldSpaceQuadPathsMatchTheGuestCode) {
  constexpr u32 kTrail = 0x00100000, kAligned = 0x00200000, kTextured = 0x400, kWhite = 0x80;
  constexpr u32 kMirror = 0x00040000 | 0x00080000 | 0x60, kFog = 0x01000000;
  const Case cases[] = {
      {"quad turned by its own angle", {{0}}},
      {"quad without a turn, textured", {{kTextured | 0x00040000, 1.75f, 0.0f}}},
      {"quad, angle at the threshold", {{0, 1.75f, 1e-4f}}},
      {"shape turned by its own angle, mirrored", {{kTextured | kMirror, 1.25f, 0.3f}}, 1.0f, true},
      {"shape without texture", {{0, 1.25f, -0.7f}}, 1.0f, true},
      {"trail quad, orthographic", {{kTrail}}},
      {"trail quad, white, textured", {{kTrail | kWhite | kTextured | 0x00080000}}},
      {"trail quad, perspective, aligned", {{kTrail | kAligned | kTextured}}, 3.0f},
      {"aligned quad, perspective", {{kAligned, 1.75f, 0.2f}}, 3.0f},
      {"tornado trail, orthographic", {{kTrail | 4}}},
      {"tornado trail, perspective", {{kTrail | 4 | kTextured}}, 3.0f},
      {"trail shape, textured", {{kTrail | kTextured | 0x00040000, 1.5f, 0.5f, {0.125f, -0.5f, 0.3f}, 0.25f}},
       1.0f, true},
      {"trail shape at its position", {{kTrail, 1.5f, 0.5f, {0.0f, 0.0f, 0.0f}, 0.75f}}, 1.0f, true},
      {"no screen motion: the angle Ab", {{kAligned, 1.75f, 0.0f, {0.0f, 0.0f, 0.0f}}}},
      {"screen motion below Ey with dx at least Z: Aa", {{kAligned | kTrail}}, 1.0f, false, 2, 1e6f, 40.0f},
      {"perspective, position at the depth Z", {{kTrail, 1.75f, 0.5f, {0.0f, 0.0f, 0.0f}}}, 3.0f, false, 2, 1e-6f,
       1.0f, Case::position_at_z},
      {"perspective, last position at the depth Z", {{kTrail, 1.75f, 0.5f, {0.0f, 0.0f, 0.5f}}}, 3.0f, false, 2,
       1e-6f, 1.0f, Case::last_at_z},
      {"three particles: skipped one, fog on", {{0}, {kFog, 0.25f}, {kFog | kTrail}}},
      {"pass 1: depth-writing particles", {{8}, {8 | kTrail}, {0}}, 1.0f, false, 1},
      {"pass 0: the frame number only", {{0}}, 1.0f, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    scene(k);
    if (k.depth != Case::anywhere) {
      // The position, or the last position half a unit below it, at the view
      // depth Z: the z for which the view matrix's row 2 gives exactly 3.
      auto depth = [](f32 z) {
        return ppc::fadds(kView[11], ppc::fmadds(kView[10], z, ppc::fmadds(kView[8], 1.5f, ppc::fmuls(kView[9], -2.25f))));
      };
      f32 z = 3.0f;
      while (depth(z) > 3.0) z = std::nextafter(z, 10.0f);
      ASSERT_EQ(depth(z), 3.0);
      f32_at(P + 72, k.depth == Case::last_at_z ? z + 0.5f : z);
    }
    hardware.log.clear();
    sub6_tests::expect_clean_check(*bench, psDispParticles);
    EXPECT_EQ(hardware.log.empty(), k.depth != Case::anywhere || k.pass == 0) << "vertices sent";
    if (k.pass == 0) EXPECT_EQ(rt::read32(c(), kLog), 0u);
    else EXPECT_GT(rt::read32(c(), kLog), 20u) << "calls made";
  }
}

TEST_P(Sub40PsdispLockQuads, ViewSpaceQuadPathsMatchTheGuestCode) {
  constexpr u32 kTrail = 0x00100000, kAligned = 0x00200000, kTextured = 0x400, kWhite = 0x80;
  constexpr u32 kMirror = 0x00040000 | 0x00080000 | 0x60;
  const ViewCase cases[] = {
      {{"quad, record brought up to date", {{0}}}, Record::stale},
      {{"quad, record facing the camera, textured", {{kTextured | 0x00080000}}}, Record::facing},
      {{"quad without a turn, record of this frame", {{0, 1.75f, 0.0f}}}, Record::stamped},
      {{"shape, mirrored", {{kTextured | kMirror, 1.25f, 0.3f}}, 1.0f, true}, Record::stale},
      {{"shape without texture", {{0, 1.25f, -0.7f}}, 1.0f, true}, Record::stamped},
      {{"trail quad, orthographic", {{kTrail}}}, Record::stale},
      {{"trail quad, white, textured", {{kTrail | kWhite | kTextured | 0x00040000}}}, Record::stamped},
      {{"trail quad, perspective, aligned", {{kTrail | kAligned | kTextured}}, 3.0f}, Record::stale},
      {{"aligned quad, perspective", {{kAligned, 1.75f, 0.2f}}, 3.0f}, Record::stamped},
      {{"tornado trail, orthographic", {{kTrail | 4}}}, Record::stale},
      {{"tornado trail, perspective", {{kTrail | 4 | kTextured}}, 3.0f}, Record::stale},
      {{"trail shape, textured", {{kTrail | kTextured | 0x00040000, 1.5f, 0.5f, {0.125f, -0.5f, 0.3f}, 0.25f}}, 1.0f,
        true},
       Record::stale},
      {{"trail shape at its position", {{kTrail, 1.5f, 0.5f, {0.0f, 0.0f, 0.0f}, 0.75f}}, 1.0f, true}, Record::stamped},
      {{"no screen motion: the angle Ab", {{kAligned, 1.75f, 0.0f, {0.0f, 0.0f, 0.0f}}}}, Record::stamped},
      {{"screen motion below Ey: Aa or Ab", {{kAligned | kTrail}}, 1.0f, false, 2, 1e6f, 40.0f}, Record::stamped},
      {{"perspective, position at the depth Z", {{kTrail}}, 3.0f}, Record::stamped, {0.0f, 1.0f, 0.0f, 5.25f},
       false, true},
      {{"perspective, last position at the depth Z", {{kTrail}}, 3.0f}, Record::stamped, {0.0f, 1.0f, 0.0f, 4.75f},
       false, true},
      {{"two particles sharing the record", {{0}, {kTrail | kTextured}}}, Record::stale},
      {{"record in state 2, short columns", {{kTrail}}}, Record::small},
      {{"NaN angle", {{0, 1.75f, std::numeric_limits<f32>::quiet_NaN()}}}, Record::stamped},
      {{"view-space then world-space particle", {{kTrail}, {0}}}, Record::stale, {0.5f, 0.3f, -1.25f, 7.0f}, true},
  };
  for (const ViewCase& v : cases) {
    SCOPED_TRACE(v.drawing.name);
    scene(v.drawing);
    record(v);
    hardware.log.clear();
    sub6_tests::expect_clean_check(*bench, psDispParticles);
    EXPECT_EQ(hardware.log.empty(), v.skipped) << "vertices sent";
    EXPECT_GT(rt::read32(c(), kLog), 20u) << "calls made";
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, Sub40PsdispLockQuads, ::testing::ValuesIn(sub6_tests::kBothModes));

}  // namespace
}  // namespace korv::game::sub40_tests
