#pragma once
// The particle drawing's lockstep bench: the drawing's guest code written
// from its steps, the unit's port, and every callee as a stand-in that logs
// its arguments, its return address and the data it is handed into guest
// memory (so that a difference there fails the check), with the effects the
// drawing reads back; the scene of particles, constants and records the
// cases draw.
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

inline f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
// What GXGetProjectionv hands out: the projection type (3.0, equal to the
// constant Z, is perspective), then six parameters.
constexpr u32 kProjection = 0x807B1000;
// What the light queries answer, call after call: a count, then the answers
// (the attenuation masks, the lights of id 256), and the diffuse mask.
constexpr u32 kAttnAnswers = 0x807B2000, kLightAnswers = 0x807B2040, kDiffuseMask = 0x807B2080;

// A sort-key bit that makes the psSetupTev stand-in clear the particle's
// environment-colour bit, as the TEV set-up may.
constexpr u32 kDropsEnvironment = 0x02000000;

// The answer of the n-th call of a query, counted in guest memory.
inline u32 next_answer(rt::Cpu& c, u32 list) {
  const u32 n = rt::read32(c, list);
  rt::write32(c, list, n + 1);
  return rt::read32(c, list + 4 + 4 * n);
}
// The texture object a GXInitTexObj stand-in leaves: its arguments and the kind.
inline void fill_texture_object(rt::Cpu& c, u32 kind) {
  for (u32 i = 0; i < 7; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, c.regs.gpr[4 + i]);
  rt::write32(c, c.regs.gpr[3] + 28, kind);
}

inline void write_singles(rt::Cpu& c, u32 at, const f32* v, u32 n) {
  for (u32 i = 0; i < n; ++i) rt::write32(c, at + 4 * i, sub6_tests::bits(v[i]));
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
  } else if constexpr (Target == 0x803A3A5C) {  // psSetupTev: drops the environment colour of some particles
    const u32 flags = rt::read32(c, r3 + 4);
    if (flags & kDropsEnvironment) rt::write32(c, r3 + 4, flags & ~0x80u);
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
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4 + i], sub6_tests::bits(kTornado[i]));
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
  } else if constexpr (Target == 0x8039FB74) {  // getColorMatAmb
    rt::write32(c, r4, rt::read32(c, r3 + 124));
    rt::write32(c, c.regs.gpr[5], rt::read32(c, r3 + 128));
  } else if constexpr (Target == 0x803653EC) {  // TUL_LObjGetLightMaskAttnFunc
    c.regs.gpr[3] = next_answer(c, kAttnAnswers);
  } else if constexpr (Target == 0x803653E4) {  // TUL_LObjGetLightMaskDiffuse
    c.regs.gpr[3] = rt::read32(c, kDiffuseMask);
  } else if constexpr (Target == 0x8036540C) {  // TUL_LObjGetActiveByID
    c.regs.gpr[3] = next_answer(c, kLightAnswers);
  } else if constexpr (Target == 0x8037A780) {  // TUL_MulColor: the light's colour logged, bytes multiplied
    rt::write32(c, e + 68, rt::read32(c, r4));
    u32 out = 0;
    for (u32 i = 0; i < 4; ++i) out = out << 8 | (rt::read8(c, r3 + i) * rt::read8(c, r4 + i)) >> 8;
    rt::write32(c, c.regs.gpr[5], out);
  } else if constexpr (Target == 0x8033F024) {  // GXInitTlutObj
    for (u32 i = 0; i < 3; ++i) rt::write32(c, r3 + 4 * i, c.regs.gpr[4 + i]);
  } else if constexpr (Target == 0x8033E9B0) {  // GXInitTexObj
    fill_texture_object(c, 1);
  } else if constexpr (Target == 0x8033EC24) {  // GXInitTexObjCI, the TLUT name in the caller's stack word
    rt::write32(c, e + 64, rt::read32(c, c.regs.gpr[1] + 8));
    fill_texture_object(c, 2);
  } else if constexpr (Target == 0x80342668) {  // PSMTXScale
    const f32 m[12] = {f32(c.regs.fpr[1].ps0), 0, 0, 0, 0, f32(c.regs.fpr[2].ps0), 0, 0, 0, 0, f32(c.regs.fpr[3].ps0), 0};
    write_singles(c, r3, m, 12);
  }
}

struct StandIn {
  u32 addr;
  rt::HostFn fn;
};
inline constexpr StandIn kStandIns[] = {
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
    {0x80340C3C, stand_in<0x80340C3C, 4>},        {0x803456A8, stand_in<0x803456A8, 1, 9>},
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
    {0x8039FB74, stand_in<0x8039FB74, 3>},     {0x803653EC, stand_in<0x803653EC, 0>},
    {0x803653E4, stand_in<0x803653E4, 0>},     {0x8036540C, stand_in<0x8036540C, 1>},
    {0x8037A780, stand_in<0x8037A780, 3, 1>},  {0x8033D240, stand_in<0x8033D240, 2>},
    {0x8033D298, stand_in<0x8033D298, 2>},     {0x8033F024, stand_in<0x8033F024, 4>},
    {0x8033F06C, stand_in<0x8033F06C, 2, 3>},  {0x8033E9B0, stand_in<0x8033E9B0, 8>},
    {0x8033EC24, stand_in<0x8033EC24, 8>},     {0x8033EC6C, stand_in<0x8033EC6C, 8, 0, 3, 3>},
    {0x8033EFD0, stand_in<0x8033EFD0, 2, 8>},  {0x80388220, stand_in<0x80388220, 3, 3>},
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

class Sub40PsdispLockBench : public ::testing::TestWithParam<u8> {
 protected:
  Sub40PsdispLockBench() : scope(GetParam()), bench(sub6_tests::bench_with_hardware(hardware)) {
    bench->load(guest_code_sub40_psdisp_lock());
    bench->register_unit("tulcore/baselib/psdisp");
    for (const StandIn& s : kStandIns) bench->register_port(s.addr, s.fn, rt::return_kind::r3_r4_f1);
  }
  rt::Cpu& c() { return bench->cpu(); }
  void f32_at(u32 a, f32 x) { rt::write32(c(), a, sub6_tests::bits(x)); }
  // How often the drawing called target, from the stand-ins' log.
  u32 calls_to(u32 target) {
    u32 n = 0;
    for (u32 i = 0, count = rt::read32(c(), kLog); i < count; ++i) n += rt::read32(c(), kLog + 16 + 128 * i) == target;
    return n;
  }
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
    for (u32 i = 0; i < 12; ++i) rt::write32(c(), 0x803B9628 + 4 * i, sub6_tests::bits(0.5f + f32(i)));
    rt::write32(c(), kLog, 0);
    for (const u32 list : {kAttnAnswers, kLightAnswers}) rt::write32(c(), list, 0);
    rt::write32(c(), kDiffuseMask, 0x00A5);
    // The unselected-blend report and the assertion's file name and expression.
    for (u32 i = 0; i < 36; ++i) rt::write8(c(), 0x8040C370 + i, u8("blend mode not supported, ignored..."[i]));
    for (u32 i = 0; i < 12; ++i) rt::write8(c(), 0x8040C394 + i, u8("psdisp.c\0\0\0\0"[i]));
    rt::write16(c(), 0x804D6384, 0x3000);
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
    for (u32 n = 0; n < k.particles.size(); ++n) {
      const Particle& p = k.particles[n];
      const u32 a = P + 0x100 * n;
      for (u32 i = 0; i < 0x98; ++i) rt::write8(c(), a + i, u8(i * 29 + 7 * n));
      rt::write32(c(), a, n + 1 < k.particles.size() ? a + 0x100 : 0);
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

}  // namespace korv::game::sub40_tests
