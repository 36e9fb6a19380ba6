// The emission update in lockstep with guest code written from its blocks,
// in both floating-point modes: the early exit, the frame set-up (joint,
// camera-facing, alignment, polar angles, azimuth steps) and every shape and
// face body. The callees are stand-ins that log their arguments, return pc
// and stack pointer in guest memory, so a wrong argument or return address
// shows as a store mismatch.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

// Declared at global scope, ahead of the namespaces, because the definition it links to has a
// global name. The fixture loads the returned code into the bench, which runs it beside the port.
const korv::testing::GuestCode& guest_code_sub40_emission_lock();

namespace korv::game::sub40_tests {
namespace {

constexpr u32 kUpdate = 0x8039DAD4;
constexpr u32 G = 0x80700000;           // the generator
constexpr u32 kJoint = 0x80710000;      // its joint
constexpr u32 kCamera = 0x80720000;     // psCamera, eye object at +0x100
// The first entry starts at +0x10, so 0x200 entries of 0x80 bytes end at 0x80790010, below
// kRandom. Raising kLogEntries past that room would let the log overwrite the draws.
constexpr u32 kLog = 0x80780000;        // call count, then 128-byte entries
constexpr u32 kLogEntries = 0x200;
constexpr u32 kRandom = 0x807A0000;     // draws made, value count, then singles
constexpr u32 kShapeHook = 0x80735200;  // the callback of the extra shape types
constexpr u32 kPsCamera = 0x804D78F0, kHookSlot = 0x804D78E8;
// The face table's eight words end at 0x8040C280, exactly where the type table starts, so a ninth
// face entry would overwrite the body of type 0.
constexpr u32 kTypeTable = 0x8040C280, kFaceTable = 0x8040C260;
// Addresses of blocks inside the update, which the tables hold as jump targets. They are not
// functions that can be called on their own.
constexpr u32 kRing = 0x8039E1CC, kLine = 0x8039E58C, kPolar = 0x8039E654, kBox = 0x8039E6E8;
constexpr u32 kSphere = 0x8039EAE4, kWholeBox = 0x8039E92C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

namespace callee {
constexpr u32 atan2f = 0x80022C30, cosf = 0x80326240, sinf = 0x803263D4;
constexpr u32 PSMTXIdentity = 0x803421A4, PSMTXCopy = 0x803421D0, PSMTXConcat = 0x80342204;
constexpr u32 PSMTXMultVec = 0x80342AA8, PSVECNormalize = 0x80342DB8, PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_CObjGetUpVector = 0x80368E70, TUL_Randf = 0x80380528, assert_ = 0x80388220;
constexpr u32 tul_80398F0C = 0x80398F0C;
}  // namespace callee

// Singles travel as their 32-bit images, so a signed zero or a NaN reaches guest memory with its
// bits unchanged.
f32 fat(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }
void fput(rt::Cpu& c, u32 a, f32 x) { rt::write32(c, a, std::bit_cast<u32>(x)); }
// Both halves of the paired register get the value, as a single-precision result does on the
// console with paired singles enabled.
void set_f1(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }

// One log entry: callee, LR, r1, the integer arguments from r3, the
// floating-point arguments from f1 (ps0 images), and for the particle
// hand-off the single it takes from the caller's stack.
void log_call(rt::Cpu& c, u32 target, u32 gprs, u32 fprs, bool stack_single = false) {
  // The count goes up even when the log is full, so it still tells how many calls were made while
  // entries from 0x200 on are dropped.
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog, n + 1);
  if (n >= kLogEntries) return;
  // Inside an entry, eight integer arguments fill bytes 12 to 43, eight doubles fill 48 to 111,
  // and the stack single sits at 112, which leaves room in the 128 bytes. More than eight of
  // either kind would overlap.
  const u32 e = kLog + 0x10 + 0x80 * n;
  rt::write32(c, e, target);
  rt::write32(c, e + 4, c.regs.lr);
  rt::write32(c, e + 8, c.regs.gpr[1]);
  for (u32 i = 0; i < gprs; ++i) rt::write32(c, e + 12 + 4 * i, c.regs.gpr[3 + i]);
  for (u32 i = 0; i < fprs; ++i) rt::write64(c, e + 48 + 8 * i, std::bit_cast<u64>(c.regs.fpr[1 + i].ps0));
  // At entry to a callee, r1 + 8 is where the PowerPC calling convention puts the first argument
  // that no longer fits in registers.
  if (stack_single) rt::write32(c, e + 112, rt::read32(c, c.regs.gpr[1] + 8));
}

void randf(rt::Cpu& c) {
  log_call(c, callee::TUL_Randf, 0, 0);
  // The value count must not be 0, since the index is taken modulo it. With the default four
  // values the fifth draw is the first one again, 0.625. The index lives in guest memory, where
  // place() resets it for each case.
  const u32 n = rt::read32(c, kRandom), count = rt::read32(c, kRandom + 4);
  rt::write32(c, kRandom, n + 1);
  set_f1(c, fat(c, kRandom + 8 + 4 * (n % count)));
}
void sine(rt::Cpu& c) {
  // Logging comes first in these functions because the result overwrites f1, which holds the
  // argument.
  log_call(c, callee::sinf, 0, 1);
  set_f1(c, std::sin(f32(c.regs.fpr[1].ps0)));
}
void cosine(rt::Cpu& c) {
  log_call(c, callee::cosf, 0, 1);
  set_f1(c, std::cos(f32(c.regs.fpr[1].ps0)));
}
void arctangent(rt::Cpu& c) {
  log_call(c, callee::atan2f, 0, 2);
  set_f1(c, std::atan2(f32(c.regs.fpr[1].ps0), f32(c.regs.fpr[2].ps0)));
}
void identity(rt::Cpu& c) {
  log_call(c, callee::PSMTXIdentity, 1, 0);
  // The matrix is three rows of four, so indices 0, 5 and 10 are its diagonal.
  for (u32 i = 0; i < 12; ++i) fput(c, c.regs.gpr[3] + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
}
void copy(rt::Cpu& c) {
  log_call(c, callee::PSMTXCopy, 2, 0);
  // Copied as words, without passing through a float, so the bits arrive unchanged.
  for (u32 i = 0; i < 12; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, c.regs.gpr[3] + 4 * i));
}
void concat(rt::Cpu& c) {
  log_call(c, callee::PSMTXConcat, 3, 0);
  // Both inputs are read in full before the first store, so the destination in r5 may be one of
  // the sources.
  f32 a[12], b[12];
  for (u32 i = 0; i < 12; ++i) {
    a[i] = fat(c, c.regs.gpr[3] + 4 * i);
    b[i] = fat(c, c.regs.gpr[4] + 4 * i);
  }
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 4; ++j)
      fput(c, c.regs.gpr[5] + 16 * i + 4 * j,
           a[4 * i] * b[j] + a[4 * i + 1] * b[4 + j] + a[4 * i + 2] * b[8 + j] + (j == 3 ? a[4 * i + 3] : 0.0f));
}
void mult_vec(rt::Cpu& c) {
  log_call(c, callee::PSMTXMultVec, 3, 0);
  // The vector is copied out first, so a caller may transform it in place.
  f32 m[12], v[3];
  for (u32 i = 0; i < 12; ++i) m[i] = fat(c, c.regs.gpr[3] + 4 * i);
  for (u32 i = 0; i < 3; ++i) v[i] = fat(c, c.regs.gpr[4] + 4 * i);
  for (u32 i = 0; i < 3; ++i)
    fput(c, c.regs.gpr[5] + 4 * i, m[4 * i] * v[0] + m[4 * i + 1] * v[1] + m[4 * i + 2] * v[2] + m[4 * i + 3]);
}
void normalize(rt::Cpu& c) {
  log_call(c, callee::PSVECNormalize, 2, 0);
  f32 v[3];
  for (u32 i = 0; i < 3; ++i) v[i] = fat(c, c.regs.gpr[3] + 4 * i);
  // There is no test for a zero length: a zero vector comes out as NaNs, the same bits for whoever
  // calls with it.
  const f32 len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (u32 i = 0; i < 3; ++i) fput(c, c.regs.gpr[4] + 4 * i, v[i] / len);
}
void cross(rt::Cpu& c) {
  log_call(c, callee::PSVECCrossProduct, 3, 0);
  // Local copies again allow the result to replace either operand.
  f32 a[3], b[3];
  for (u32 i = 0; i < 3; ++i) {
    a[i] = fat(c, c.regs.gpr[3] + 4 * i);
    b[i] = fat(c, c.regs.gpr[4] + 4 * i);
  }
  fput(c, c.regs.gpr[5], a[1] * b[2] - a[2] * b[1]);
  fput(c, c.regs.gpr[5] + 4, a[2] * b[0] - a[0] * b[2]);
  fput(c, c.regs.gpr[5] + 8, a[0] * b[1] - a[1] * b[0]);
}
// The camera's up vector: three singles the fixture leaves at camera+0x30.
void up_vector(rt::Cpu& c) {
  log_call(c, callee::TUL_CObjGetUpVector, 2, 0);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, rt::read32(c, c.regs.gpr[3] + 0x30 + 4 * i));
  // Up vector calls are registered as returning r3, so a recognisable value is left there; code
  // that goes on using r3 as if it still held the camera would show.
  c.regs.gpr[3] = 0x5EEDu;
}
// The assertion report comes back here; it installs the camera so that the
// set-up goes on reading psCamera afresh.
void assertion(rt::Cpu& c) {
  // The log entry makes the assertion countable: the camera-facing case without a camera asks for
  // 9 calls where the same case with one asks for 8.
  log_call(c, callee::assert_, 3, 0);
  rt::write32(c, kPsCamera, kCamera);
}
// Takes r3 to r10, f1 to f8 and one more single from the stack, the fullest entry the log has room
// for.
void hand_off(rt::Cpu& c) { log_call(c, callee::tul_80398F0C, 8, 8, true); }
// The extra shape types' callback: logs, emits nothing itself, and takes a
// quarter unit from the accumulator, which the decrement must read afresh.
void shape_hook(rt::Cpu& c) {
  log_call(c, kShapeHook, 2, 0);
  // With the default accumulator of 2.5, the first call leaves 2.25 and the decrement must then
  // give 1.25. A port that kept the old value in a register would store 1.5.
  const u32 accumulator = c.regs.gpr[3] + 0x0C;
  fput(c, accumulator, fat(c, accumulator) - 0.25f);
}

// A host-side description of one case. The defaults give a plain emission; a case changes the
// fields it is about, and place() writes the whole to guest memory.
struct Generator {
  // The low four bits are the type, and the bits above are options: 0x0505 is type 5 with 0x100
  // and 0x400, which the joint frame needs together.
  u16 flags = 0;
  // Bit 0x10000 asks for the camera-facing frame and bit 0x20000 refuses the joint. The default
  // has neither, so cases add them with an or.
  u32 kind = 0x00480000;
  // Enough for two units, with 0.5 left over.
  f32 accumulator = 2.5f;
  std::array<f32, 3> position{10.0f, -20.0f, 30.5f};
  std::array<f32, 3> velocity{0.0f, 0.75f, 0.0f};
  // The signs matter as much as the sizes: a negative radius is taken as fixed instead of drawn,
  // and a negative angle steps the azimuth instead of drawing it for each particle.
  f32 radius = 7.5f, angle = 1.0f;
  // Twelve singles from +0x60, which end where the face mask begins at +0x90. Their meaning
  // depends on the body: shape[2] is the height for the cone but the cap angle for the sphere.
  std::array<f32, 12> shape{0.5f, 2.0f, 1.25f, 1.0f, 0.5f, 0.0f, 0.25f, 2.0f, 0.0f, 0.0f, 0.5f, 3.0f};
  u16 face_mask = 0;
  // Zero stands for no joint, no camera and no callback.
  u32 joint = 0, camera = 0, hook = 0;
  std::array<u32, 9> bodies{kRing, kLine, kPolar, kRing, kRing, kBox, kRing, kRing, kSphere};  // the type table
  // Must hold at least one value, because randf() divides by the count.
  std::vector<f32> draws{0.625f, 0.125f, 0.875f, 0.3125f};
};

// The parameter is the floating-point mode. The constructor loads the guest code, registers the
// callees and plants the constants and tables; run() then places a generator for each case and has
// the bench compare the port with the guest code. Tables and slots that a case may change are
// rewritten by place(), so cases do not depend on their order.
class Sub40EmissionLock : public ::testing::TestWithParam<u8> {
 protected:
  Sub40EmissionLock() {
    ppc::set_fp_mode(GetParam());
    b.load(guest_code_sub40_emission_lock());
    b.register_unit("tulcore/baselib/generator");
    const std::pair<u32, rt::HostFn> f1_results[] = {{callee::TUL_Randf, randf}, {callee::sinf, sine},
                                                     {callee::cosf, cosine}, {callee::atan2f, arctangent}};
    // The return kind names the register that carries the result. These four answer in f1, and the
    // group below reports through memory or not at all.
    for (const auto& [addr, fn] : f1_results) b.register_port(addr, fn, rt::return_kind::f1);
    const std::pair<u32, rt::HostFn> no_results[] = {
        {callee::PSMTXIdentity, identity}, {callee::PSMTXCopy, copy},     {callee::PSMTXConcat, concat},
        {callee::PSMTXMultVec, mult_vec},  {callee::PSVECNormalize, normalize}, {callee::PSVECCrossProduct, cross},
        {callee::assert_, assertion},      {callee::tul_80398F0C, hand_off},    {kShapeHook, shape_hook}};
    for (const auto& [addr, fn] : no_results) b.register_port(addr, fn, rt::return_kind::none);
    b.register_port(callee::TUL_CObjGetUpVector, up_vector, rt::return_kind::r3);
    // Unusual constants, so that a folded 0.0 or 1.0 shows.
    wf(0x804DE9A8, 0.25f);   // S_E9A8
    wf(0x804DE9AC, 1.0f);    // S_E9AC
    wd(0x804DE9B0, 0.5);     // D_E9B0
    wd(0x804DE9B8, 3.0);     // D_E9B8
    wf(0x804DE9C0, 0.875f);  // S_E9C0
    // Also the limit for the cone's pole branch, which RingConeAndCylinder reaches with a radius
    // of -0.125.
    wf(0x804DE9C4, 0.5f);    // S_E9C4
    wf(0x804DE9C8, 1.5f);    // S_E9C8
    wf(0x804DE9CC, -1.5f);   // S_E9CC
    wd(0x804DE9D0, 2.0);     // D_E9D0
    // The sphere cases choose cap angles around this value, using the 0.001 of D_E9F8 as the
    // tolerance. Changing either moves those cases to another branch.
    wd(0x804DE9D8, 3.25);    // D_E9D8
    wd(0x804DE9E0, 6.5);     // D_E9E0
    wd(0x804DE9E8, 1.75);    // D_E9E8
    wf(0x804DE9F0, 0.375f);  // S_E9F0
    wd(0x804DE9F8, 0.001);   // D_E9F8
    // This is the double 2^52 + 2^31, the bias PowerPC code subtracts when it converts a signed
    // integer to floating point. Unlike the constants above it must keep its real value, or
    // converted counts would be wrong.
    rt::write64(cpu(), 0x804DEA00, 0x4330000080000000ull);
    // Indexed by the three face bits; entry 0, with no bit set, is the whole box.
    const u32 faces[8] = {kWholeBox, 0x8039E71C, 0x8039E73C, 0x8039E75C, 0x8039E7B8, 0x8039E7D8, 0x8039E834, 0x8039E890};
    for (u32 i = 0; i < 8; ++i) rt::write32(cpu(), kFaceTable + 4 * i, faces[i]);
    // A joint whose world matrix turns and scales, and a camera with an eye
    // position and an up vector.
    const f32 joint[12] = {0.0f, -2.0f, 0.0f, 5.0f, 2.0f, 0.0f, 0.0f, -6.0f, 0.0f, 0.0f, 2.0f, 7.0f};
    // The rows describe a quarter turn about z with scale 2 and the translation (5, -6, 7), so the
    // point (1, 0, 0) lands on (5, -4, 7). Swapped rows and columns or a lost translation
    // therefore show.
    for (u32 i = 0; i < 12; ++i) wf(kJoint + 0x44 + 4 * i, joint[i]);
    // The camera holds a pointer to its eye object, and the position is at +0x0C inside that
    // object, so two loads are needed to reach it.
    rt::write32(cpu(), kCamera + 0x24, kCamera + 0x100);
    const f32 eye[3] = {-4.0f, 8.0f, 60.0f}, up[3] = {0.125f, 1.0f, -0.25f};
    for (u32 i = 0; i < 3; ++i) {
      wf(kCamera + 0x100 + 0x0C + 4 * i, eye[i]);
      wf(kCamera + 0x30 + 4 * i, up[i]);
    }
  }
  // The mode outlives the fixture, so it is put back for tests that run later in the same process.
  ~Sub40EmissionLock() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
  rt::Cpu& cpu() { return b.cpu(); }
  void wf(u32 a, f32 x) { fput(cpu(), a, x); }
  void wd(u32 a, f64 x) { rt::write64(cpu(), a, std::bit_cast<u64>(x)); }

  void place(const Generator& g) {
    // The fill comes before the fields, since it covers them. Whatever is not set below keeps a
    // recognisable pattern, and a read from a wrong offset does not pass as a harmless zero.
    for (u32 k = 0; k < 0x94; k += 4) rt::write32(cpu(), G + k, 0xA5A5A5A5);
    rt::write32(cpu(), G + 0x04, g.kind);
    wf(G + 0x0C, g.accumulator);
    rt::write32(cpu(), G + 0x10, g.joint);
    rt::write16(cpu(), G + 0x16, g.flags);
    rt::write8(cpu(), G + 0x18, 0x21);
    rt::write8(cpu(), G + 0x19, 5);
    rt::write8(cpu(), G + 0x1A, 0x0C);
    rt::write16(cpu(), G + 0x1E, 0xBEEF);
    rt::write32(cpu(), G + 0x20, 0x8073103C);
    for (u32 i = 0; i < 3; ++i) {
      wf(G + 0x24 + 4 * i, g.position[i]);
      wf(G + 0x30 + 4 * i, g.velocity[i]);
    }
    wf(G + 0x3C, 1.25f);
    wf(G + 0x40, 2.5f);
    wf(G + 0x44, -9.5f);
    wf(G + 0x48, g.radius);
    wf(G + 0x4C, g.angle);
    for (u32 i = 0; i < 12; ++i) wf(G + 0x60 + 4 * i, g.shape[i]);
    rt::write16(cpu(), G + 0x90, g.face_mask);
    // Written for each case, so an entry redirected by one case is back to its default in the
    // next.
    for (u32 i = 0; i < 9; ++i) rt::write32(cpu(), kTypeTable + 4 * i, g.bodies[i]);
    rt::write32(cpu(), kPsCamera, g.camera);
    rt::write32(cpu(), kHookSlot, g.hook);
    // Resetting the count is enough; old entries stay in memory but lie beyond it.
    rt::write32(cpu(), kLog, 0);
    rt::write32(cpu(), kRandom, 0);
    rt::write32(cpu(), kRandom + 4, u32(g.draws.size()));
    for (u32 i = 0; i < g.draws.size(); ++i) wf(kRandom + 8 + 4 * i, g.draws[i]);
    cpu().regs.gpr[3] = G;
    // Registers a callee has to preserve get distinct values, such as 0x1D1D1D1D in r29, so a save
    // or restore that mixes them up shows.
    for (u32 n = 29; n < 32; ++n) cpu().regs.gpr[n] = 0x01010101 * n;
    // The two halves differ, for instance 14.5 and -14 in f14, so restoring just one of them is
    // noticed.
    for (u32 n = 14; n < 32; ++n) cpu().regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }

  // One lockstep call per case; it must also have reached the callees the
  // case is about (the log holds at least `calls` entries).
  struct Case {
    std::string name;
    std::function<void(Generator&)> set;
    // A lower bound, not an exact count. It guards against a case that agrees with the guest code
    // merely because both left early.
    u32 calls;
  };
  void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Generator g;
      c.set(g);
      place(g);
      const auto r = b.check(kUpdate);
      // The bench's count keeps growing over the cases, so the expected value is raised by one per
      // call. A check made outside run() would put the two out of step.
      EXPECT_EQ(r.checks, ++checks);
      EXPECT_EQ(r.uninitialized, 0u);
      EXPECT_TRUE(r.mismatches.empty()) << ::testing::PrintToString(r.mismatches);
      EXPECT_GE(rt::read32(cpu(), kLog), c.calls);
    }
  }

  testing::LockstepBench b;
  u64 checks = 0;
};

// Velocity vectors of the alignment: fast along z (both arctangents), and
// ones near the axes that take the pole angles instead.
constexpr std::array<f32, 3> kAlongZ{0.3f, 0.9f, 2.85f}, kFlatXY{0.6f, 0.8f, 0.0f};
// These differ in nothing but the sign of x, which separates the negative pole angle from the
// positive one.
constexpr std::array<f32, 3> kNearMinusX{-3.0f, 0.2f, 0.9f}, kNearPlusX{3.0f, 0.2f, 0.9f};

TEST_P(Sub40EmissionLock, EarlyExitLoopAndExtraTypes) {
  // A NaN accumulator fails both comparisons: it is not below the unit, so there is no early exit,
  // and it does not reach the unit either, so the loop emits nothing. Type 15 comes from 0xF0FF
  // with its upper bits ignored.
  run({
      {"below the unit", [](Generator& g) { g.accumulator = 0.96875f; }, 0},
      {"exactly one unit", [](Generator& g) { g.accumulator = 1.0f; }, 2},
      {"NaN accumulator: the set-up runs, nothing is emitted", [](Generator& g) { g.accumulator = kNaN; }, 1},
      {"three and a half units", [](Generator& g) { g.accumulator = 3.5f; }, 6},
      {"type 9 without a callback", [](Generator& g) { g.flags = 9; }, 1},
      {"type 12 with the callback", [](Generator& g) { g.flags = 12; g.hook = kShapeHook; }, 3},
      {"type 15, flag bits above", [](Generator& g) { g.flags = 0xF0FF; g.hook = kShapeHook; }, 3},
  });
}

TEST_P(Sub40EmissionLock, FrameSetUp) {
  // Type 1 is the one that must ignore a fast velocity, which the same kAlongZ shows by contrast
  // with type 5.
  const auto line = [](Generator& g) { g.flags = 1; };
  // The still velocity has a squared length of 0.01 + 0.04 + 0.01 = 0.06, under the 0.25 in
  // S_E9A8, so no root is taken. The joint cases then remove one condition at a time: the joint
  // itself, bit 0x400, and the two kind bits that refuse it.
  run({
      {"still velocity: squared speed, no root", [](Generator& g) { g.flags = 5; g.velocity = {0.1f, 0.2f, 0.1f}; }, 2},
      {"NaN velocity", [](Generator& g) { g.flags = 5; g.velocity = {kNaN, 1.0f, 0.0f}; }, 2},
      {"aligned with a fast velocity", [](Generator& g) { g.flags = 5; g.velocity = kAlongZ; }, 9},
      {"theta from the pole of a positive y", [](Generator& g) { g.flags = 5; g.velocity = kFlatXY; }, 8},
      {"both poles, negative", [](Generator& g) { g.flags = 5; g.velocity = kNearMinusX; }, 7},
      {"both poles, positive", [](Generator& g) { g.flags = 5; g.velocity = kNearPlusX; }, 7},
      {"line shape stays unaligned", [&](Generator& g) { line(g); g.velocity = kAlongZ; }, 3},
      {"joint frame", [](Generator& g) { g.flags = 0x0505; g.joint = kJoint; }, 6},
      {"joint frame, then aligned", [](Generator& g) { g.flags = 0x0705; g.joint = kJoint; g.velocity = kAlongZ; }, 12},
      {"joint bit without a joint", [](Generator& g) { g.flags = 0x0505; }, 2},
      {"joint without bit 0x400", [](Generator& g) { g.flags = 0x0105; g.joint = kJoint; }, 2},
      {"joint refused by kind 0x20000", [](Generator& g) { g.flags = 0x0505; g.joint = kJoint; g.kind |= 0x20000; }, 2},
      {"joint refused by kind 0x10000, camera-facing",
       [](Generator& g) { g.flags = 0x0505; g.joint = kJoint; g.kind |= 0x10000; g.camera = kCamera; }, 8},
      {"camera-facing", [](Generator& g) { g.flags = 5; g.kind |= 0x10000; g.camera = kCamera; }, 8},
      {"camera-facing, joint and alignment",
       [](Generator& g) {
         // Type 0 with the joint bits, while the kind asks for the camera frame, so the choice
         // between the two and the alignment after it are exercised together.
         g.flags = 0x0500;
         g.joint = kJoint;
         g.kind = 0x10000;
         g.camera = kCamera;
         g.velocity = kNearMinusX;
       },
       14},
      {"camera-facing without a camera asserts", [](Generator& g) { g.flags = 5; g.kind |= 0x10000; }, 9},
  });
}

TEST_P(Sub40EmissionLock, PolarAnglesAndAzimuthSteps) {
  // The stepped cases mostly use 3.7, which emits three units and leaves 0.7: a step computed from
  // the raw accumulator instead of the whole count would differ. Types 0, 3 and 4 share one way of
  // deriving the step, 6 and 7 another, and the rest divide a full turn.
  run({
      {"polar angles of the identity", [](Generator& g) { g.flags = 2; }, 5},
      {"polar angles of an aligned frame", [](Generator& g) { g.flags = 2; g.velocity = kAlongZ; }, 12},
      {"polar angles at the poles", [](Generator& g) { g.flags = 2; g.velocity = kNearMinusX; }, 10},
      {"polar angles of the camera frame",
       [](Generator& g) {
         g.flags = 2;
         g.kind |= 0x10000;
         g.camera = kCamera;
       },
       10},
      {"polar, no radius draw, stepped azimuth",
       [](Generator& g) {
         g.flags = 2;
         g.radius = -2.0f;
         g.angle = -0.5f;
         g.accumulator = 3.7f;
       },
       8},
      {"polar, random radius and azimuth", [](Generator& g) { g.flags = 2; g.accumulator = 2.0f; }, 8},
      {"range step A, type 0", [](Generator& g) { g.flags = 0; g.angle = -0.5f; g.accumulator = 3.7f; }, 10},
      {"range step A, type 3", [](Generator& g) { g.flags = 3; g.angle = -0.5f; g.accumulator = 3.7f; }, 10},
      {"range step A, type 4", [](Generator& g) { g.flags = 4; g.angle = -0.5f; g.accumulator = 3.7f; }, 10},
      {"range step B, type 6", [](Generator& g) { g.flags = 6; g.angle = -0.5f; g.accumulator = 3.7f; }, 10},
      {"range step B, type 7", [](Generator& g) { g.flags = 7; g.angle = -0.5f; g.accumulator = 3.7f; }, 10},
      {"full turn, type 1", [](Generator& g) { g.flags = 1; g.angle = -0.5f; g.accumulator = 3.7f; }, 8},
      {"full turn, type 5", [](Generator& g) { g.flags = 5; g.angle = -0.5f; g.accumulator = 2.0f; }, 8},
      {"full turn, type 8", [](Generator& g) { g.flags = 8; g.angle = -0.5f; g.accumulator = 2.0f; }, 8},
      {"full turn, type 11", [](Generator& g) { g.flags = 11; g.angle = -0.5f; g.hook = kShapeHook; }, 3},
  });
}

TEST_P(Sub40EmissionLock, RingConeAndCylinder) {
  std::vector<Case> cases;
  // The types whose default table entry is the ring body. The body tells them apart itself, so
  // each goes through the same four variants.
  for (const u16 type : {0, 3, 4, 6, 7}) {
    const std::string t = "type " + std::to_string(type) + ", ";
    cases.push_back({t + "drawn radius, random azimuth", [type](Generator& g) { g.flags = type; }, 8});
    cases.push_back({t + "fixed radius, stepped azimuth",
                     [type](Generator& g) {
                       g.flags = type;
                       g.radius = -3.0f;
                       g.angle = -0.75f;
                       g.accumulator = 3.7f;
                     },
                     12});
    cases.push_back({t + "aligned, draws below the sign reference",
                     [type](Generator& g) {
                       g.flags = type;
                       g.velocity = kAlongZ;
                       // The first two values are under the 0.25 that serves as the sign reference
                       // and the third is above it. Three values also shift the sequence from one
                       // particle to the next when a particle takes a different number of draws.
                       g.draws = {0.125f, 0.0625f, 0.9375f};
                     },
                     12});
    cases.push_back({t + "NaN radius", [type](Generator& g) { g.flags = type; g.radius = kNaN; }, 8});
  }
  // The cone's pole branches: a radius below S_E9C4 in magnitude, a height
  // on either side of the sign reference.
  for (const f32 h : {1.25f, -1.25f}) {
    for (const f32 angle : {1.0f, -0.75f}) {
      cases.push_back({"cone pole, h " + std::to_string(h) + ", angle " + std::to_string(angle),
                       [h, angle](Generator& g) {
                         g.flags = 6;
                         // Negative, so it is used as it stands without a draw, and its magnitude
                         // of 0.125 is under the 0.5 in S_E9C4, which selects the pole branch.
                         g.radius = -0.125f;
                         g.angle = angle;
                         // Heights of 1.25 and -1.25 lie on either side of the 0.25 sign reference
                         // and so pick opposite poles.
                         g.shape[2] = h;
                       },
                       8});
      // The radius keeps its default of 7.5 here, which leads to the arctangent with the same
      // heights and angles.
      cases.push_back({"cone atan, h " + std::to_string(h) + ", angle " + std::to_string(angle),
                       [h, angle](Generator& g) {
                         g.flags = 6;
                         g.angle = angle;
                         g.shape[2] = h;
                       },
                       8});
    }
  }
  run(cases);
}

// The bodies test the type themselves where they must; the type table alone
// says which body a type reaches.
TEST_P(Sub40EmissionLock, BodiesReachedByOtherTypes) {
  // Each case redirects the entry of its own type and leaves the other eight alone. A port that
  // tied a body to its usual type would agree with the guest code elsewhere and fail here.
  run({
      {"type 5 at the ring body: a flat ring", [](Generator& g) { g.flags = 5; g.bodies[5] = kRing; }, 8},
      {"type 2 at the ring body, stepped",
       [](Generator& g) {
         g.flags = 2;
         g.bodies[2] = kRing;
         g.angle = -0.5f;
         g.accumulator = 3.0f;
       },
       12},
      {"type 1 at the polar body: unturned frame angles", [](Generator& g) { g.flags = 1; g.bodies[1] = kPolar; }, 4},
      {"type 6 at the box body", [](Generator& g) { g.flags = 6; g.bodies[6] = kBox; g.face_mask = 7; }, 8},
      {"type 0 at the sphere body", [](Generator& g) { g.flags = 0; g.bodies[0] = kSphere; }, 10},
      {"type 8 at the line body, aligned", [](Generator& g) { g.flags = 8; g.bodies[8] = kLine; g.velocity = kAlongZ; }, 8},
  });
}

TEST_P(Sub40EmissionLock, AzimuthStepOfANaNAccumulator) {
  std::vector<Case> cases;
  // Types 0 and 6 cover the two range steps, 1 and 9 the full turn. Nothing is emitted for a NaN,
  // so what remains to compare is the set-up: the start draw and the step from a NaN turned into a
  // count.
  for (const u16 type : {0, 6, 1, 9}) {
    cases.push_back({"type " + std::to_string(type),
                     [type](Generator& g) {
                       g.flags = type;
                       g.angle = -0.5f;
                       g.accumulator = kNaN;
                     },
                     2});
  }
  run(cases);
}

TEST_P(Sub40EmissionLock, LineAndPolar) {
  // The zero segment gives the line no direction of its own, and the NaN radius and angle check
  // which way the sign tests fall when a comparison is unordered.
  run({
      {"line", [](Generator& g) { g.flags = 1; g.accumulator = 3.0f; }, 10},
      {"line with a zero segment", [](Generator& g) { g.flags = 1; g.shape[0] = g.shape[1] = g.shape[2] = 0.0f; }, 6},
      {"line in a joint frame", [](Generator& g) { g.flags = 0x0501; g.joint = kJoint; }, 8},
      {"polar in a joint frame", [](Generator& g) { g.flags = 0x0502; g.joint = kJoint; g.accumulator = 3.0f; }, 10},
      {"polar with NaN radius and angle", [](Generator& g) { g.flags = 2; g.radius = kNaN; g.angle = kNaN; }, 6},
  });
}

TEST_P(Sub40EmissionLock, BoxFaces) {
  std::vector<Case> cases;
  // Masks 0 to 7 match the eight table entries. 8 and 0xFFFF carry bits above those three, the
  // first with none of the low bits set and the second with all of them.
  for (const u16 mask : {0, 1, 2, 3, 4, 5, 6, 7, 8, 0xFFFF}) {
    cases.push_back({"face mask " + std::to_string(mask),
                     [mask](Generator& g) {
                       g.flags = 5;
                       g.face_mask = mask;
                       g.accumulator = 4.0f;
                       // Five values for four units, so that bodies taking four draws per particle
                       // do not see the same four each time.
                       g.draws = {0.625f, 0.125f, 0.875f, 0.3125f, 0.375f};
                     },
                     20});
  }
  // The masks with more than one face, where the weights have a choice to make; here they give it
  // nothing to go by.
  for (const u16 mask : {3, 5, 6, 7}) {
    cases.push_back({"face mask " + std::to_string(mask) + " with zero weights",
                     [mask](Generator& g) {
                       g.flags = 5;
                       g.face_mask = mask;
                       g.shape[0] = g.shape[1] = g.shape[2] = 0.0f;
                     },
                     10});
  }
  // A negative weight between two positive ones, so adding the weights as they are and adding
  // their magnitudes give different totals, 2.5 and 4.5.
  cases.push_back({"three faces, uneven weights, aligned",
                   [](Generator& g) {
                     g.flags = 5;
                     g.face_mask = 7;
                     g.shape[0] = 3.0f;
                     g.shape[1] = -1.0f;
                     g.shape[2] = 0.5f;
                     g.velocity = kAlongZ;
                     g.accumulator = 4.0f;
                   },
                   20});
  // The squared length is 0.0625 + 0.015625 = 0.078125, under the 0.25 in S_E9A8, whereas the
  // default vector reaches 9.25 and takes the root.
  cases.push_back({"short Ez: no root",
                   [](Generator& g) {
                     g.flags = 5;
                     g.shape[9] = 0.25f;
                     g.shape[10] = 0.125f;
                     g.shape[11] = 0.0f;
                   },
                   8});
  cases.push_back({"zero Ez", [](Generator& g) { g.flags = 5; g.shape[9] = g.shape[10] = g.shape[11] = 0.0f; }, 8});
  run(cases);
}

TEST_P(Sub40EmissionLock, Sphere) {
  // 3.2505 is 0.0005 away from the 3.25 of D_E9D8 and so inside the 0.001 tolerance, while 3.252
  // is 0.002 away and outside. The speeds 2.0 and 0.125 lie on either side of the 0.25 sign
  // reference.
  std::vector<Case> cases;
  // Cap angles: the sign reference itself, within the tolerance of D_E9D8,
  // just outside it, and a plain cap.
  for (const f32 cap : {0.25f, 3.2505f, 3.252f, 1.0f, kNaN}) {
    for (const f32 radius : {7.5f, -2.0f}) {
      for (const f32 speed : {2.0f, 0.125f}) {
        cases.push_back({"cap " + std::to_string(cap) + ", r " + std::to_string(radius) + ", s " + std::to_string(speed),
                         [=](Generator& g) {
                           g.flags = 8;
                           g.shape[0] = speed;
                           g.shape[2] = cap;
                           g.radius = radius;
                           g.accumulator = 3.0f;
                           // The fourth draw equals the sign reference exactly, to exercise the
                           // boundary of comparisons against it.
                           g.draws = {0.625f, 0.125f, 0.875f, 0.25f, 0.5f};
                         },
                         25});
      }
    }
  }
  cases.push_back({"sphere in an aligned joint frame",
                   [](Generator& g) {
                     g.flags = 0x0508;
                     g.joint = kJoint;
                     g.velocity = kAlongZ;
                   },
                   20});
  run(cases);
}

// A type-table address inside the function that starts no block stops the
// port with the function's name and the address.
TEST(Sub40EmissionBlocks, TypeTableAddressWithoutABlockIsFatal) {
  // A plain port fixture is used because the port is meant to stop, which leaves no finished run
  // to compare.
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/generator");
  f.stub(callee::PSMTXIdentity);
  for (u32 k = 0; k < 0x94; k += 4) f.set_u32(G + k, 0);
  f.set_f32(0x804DE9A8, 0.25f);
  f.set_f32(0x804DE9AC, 1.0f);
  // One whole unit, so the loop is entered and the type table is consulted.
  f.set_f32(G + 0x0C, 1.0f);
  // A positive angle needs no start draw during the set-up, so the matrix call is the one callee
  // that needs a stub before the jump fails.
  f.set_f32(G + 0x4C, 1.0f);
  f.set_u16(G + 0x16, 3);
  // Byte 12 is the entry of type 3, and kRing + 4 is the 0x8039e1d0 that the message must name.
  f.set_u32(kTypeTable + 12, kRing + 4);
  f.cpu().regs.gpr[3] = G;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(kUpdate); }),
            "internal error: entered unreachable code: tul_8039DAD4: no block at 0x8039e1d0");
}

// Runs the lockstep cases once per floating-point mode; the block test above is a plain TEST and
// runs once.
INSTANTIATE_TEST_SUITE_P(BothModes, Sub40EmissionLock, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub40_tests
