// The joint refresh in lockstep with its guest code, in both floating-point
// modes: a static joint, a model joint hidden (first and later), the uniform
// path (off-diagonal terms ignored, signed-zero and negative scales), the
// general path (stretch, mirror, rotated box, NaN terms, B10, no vertices)
// and the early stop on unmoved vertices.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "sub12_bench.h"

const korv::testing::GuestCode& guest_code_sub20_lock();

namespace korv::game::sub20_lock_tests {
namespace {

constexpr u32 mpLib_80055E9C = 0x80055E9C, mpJointHide = 0x8005541C, mpJointUnhide = 0x800557D0,
              mpJointUpdateDynamics = 0x80055C5C, mpIsland_8005B334 = 0x8005B334, TUL_JObjGetFlags = 0x80371CE8,
              TUL_JObjSetupMatrixSub = 0x80373078, TUL_JObjSetupMatrix = 0x80007D68, PSMTXMultVec = 0x80342AA8;
// The joint table starts at kJoints with 52-byte records, so kJoint is joint 1, matching the index
// that set_scene leaves in r3.
constexpr u32 kJoints = 0x80640000, kJoint = kJoints + 52, kDesc = 0x80641000, kVtx = 0x80642000, kJObj = 0x80690000;
// The answer of the model joint's flags query (kept apart from its flags word).
constexpr u32 kModelAnswer = kJObj + 0x100;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

using Matrix = std::array<std::array<f32, 4>, 3>;

// Joint 1 with vertices 4 .. 4 + count - 1, a base box (-4, -1) .. (2, 3.25),
// its model joint at kJObj; the hide stand-in sets the joint's hidden bit.
struct Scene {
  // The default is the identity, whose three equal diagonal terms select the uniform path; a case
  // has to change the diagonal to reach the general one.
  Matrix m{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
  u32 flags = 0x10000;
  u32 model_answer = 0;
  u32 model_flags = 0;
  // Signed, so that a case can pass -2; set_scene stores its low 16 bits, 0xFFFE.
  i16 count = 3;
  u32 early_stop = 0;
  bool static_joint = false;
  // Vertices whose current position is set to where the matrix puts them.
  std::vector<std::array<f32, 2>> current{};
  std::array<f32, 4> base_box{-4, -1, 2, 3.25f};
};

// Multiplies a 3 by 4 matrix, 16 bytes a row, by a point and adds the fourth column. The results
// wait in out until all three rows are done, so the output may overlay the input vector.
void product(rt::Cpu& c) {
  const u32 m = c.regs.gpr[3], v = c.regs.gpr[4], o = c.regs.gpr[5];
  const auto rf = [&](u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); };
  const f32 x = rf(v), y = rf(v + 4), z = rf(v + 8);
  f32 out[3];
  for (u32 r = 0; r < 3; ++r)
    out[r] = rf(m + 16 * r) * x + rf(m + 16 * r + 4) * y + rf(m + 16 * r + 8) * z + rf(m + 16 * r + 12);
  for (u32 r = 0; r < 3; ++r) rt::write32(c, o + 4 * r, std::bit_cast<u32>(out[r]));
}

std::unique_ptr<sub12::Bench> make_bench() {
  auto b = std::make_unique<sub12::Bench>(guest_code_sub20_lock(), std::vector<std::string_view>{"vantor/mp/mplib"});
  b->callee(TUL_JObjGetFlags, 1, 0, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kModelAnswer); });
  b->callee(mpJointHide, 1, 0, [](rt::Cpu& c) { rt::write32(c, kJoint + 8, rt::read32(c, kJoint + 8) | 0x40000); });
  b->callee(mpJointUnhide, 1, 0, [](rt::Cpu& c) { rt::write32(c, kJoint + 8, rt::read32(c, kJoint + 8) & ~0x40000u); });
  b->callee(mpJointUpdateDynamics, 1, 0);
  b->callee(mpIsland_8005B334, 4, 0);
  b->callee(TUL_JObjSetupMatrixSub, 1, 0);
  b->callee(TUL_JObjSetupMatrix, 1, 0);
  b->callee(PSMTXMultVec, 3, 0, product);
  return b;
}

// Fills in the words a run starts from. Vertices are 24 bytes each: base position at +0, current
// at +8, previous at +16. The three pairs hold different values, so a copy from or to the wrong
// pair shows up.
void set_scene(sub12::Bench& b, const Scene& s) {
  b.w32(0x804D64C0, kJoints);
  b.w32(0x804D64B8, kVtx);
  b.w32(0x804D64AC, 41);
  b.w32(0x804D64CC, s.early_stop);
  b.wf(0x804D8050, 0.0f);
  b.wf(0x804D80A8, 0.375f);
  b.w32(kJoint + 4, kDesc);
  b.w32(kJoint + 8, s.flags);
  b.w16(kJoint + 0xE, 0x0102);
  // 555 is far from the corners the finite matrices produce, so a box left unwritten can be told
  // from one computed again.
  for (u32 k = 0; k < 4; ++k) b.wf(kJoint + 0x10 + 4 * k, 555.0f);
  b.w32(kJoint + 0x20, s.static_joint ? 0 : kJObj);
  for (u32 k = 0; k < 4; ++k) b.wf(kDesc + 0x14 + 4 * k, s.base_box[k]);
  b.w16(kDesc + 0x24, 4);
  b.w16(kDesc + 0x26, u16(s.count));
  // 0.1 and -7.3 have no exact single-precision form, so their products round and the order or
  // fusing of operations can show in the last bit.
  const f32 base[][2] = {{1, 2}, {-3, 0.5f}, {0.1f, -7.3f}, {11, 13}};
  for (u32 v = 0; v < 4; ++v) {
    const u32 at = kVtx + 24 * (4 + v);
    b.wf(at, base[v][0]);
    b.wf(at + 4, base[v][1]);
    b.wf(at + 8, 7.0f + f32(v));
    b.wf(at + 12, -7.0f - f32(v));
    b.wf(at + 16, 99.0f);
    b.wf(at + 20, 98.0f);
  }
  // A list shorter than four leaves the remaining vertices at their defaults. With only (7, -7)
  // given, vertex 4 counts as unmoved, while vertex 5 stays at (8, -8) and the matrix puts it at
  // (3, -8.5).
  for (u32 v = 0; v < s.current.size(); ++v) {
    b.wf(kVtx + 24 * (4 + v) + 8, s.current[v][0]);
    b.wf(kVtx + 24 * (4 + v) + 12, s.current[v][1]);
  }
  b.w32(kJObj + 0x14, s.model_flags);
  for (u32 r = 0; r < 3; ++r)
    for (u32 k = 0; k < 4; ++k) b.wf(kJObj + 0x44 + 16 * r + 4 * k, s.m[r][k]);
  b.w32(kModelAnswer, s.model_answer);
  b.w32(sub12::kLog, 0);
  b.cpu().regs.gpr[3] = 1;
}

TEST(JointRefreshLockstep, Paths) {
  struct Case {
    const char* name;
    Scene s;
  };
  // A turn with cosine 0.8 and sine 0.6: the diagonal is 0.8, 0.8, 1, so the terms are not all
  // equal and the off-diagonal ones count.
  const Matrix rotated{{{0.8f, -0.6f, 0, 3}, {0.6f, 0.8f, 0, -5}, {0, 0, 1, 0}}};
  // The cases sit on the borders between paths. -0 and +0 compare equal, so the signed-zero
  // diagonal is still uniform, whereas a NaN is unequal even to itself, so a diagonal of NaNs is
  // not.
  const std::vector<Case> cases{
      {"a static joint", {.static_joint = true}},
      {"hidden for the first time", {.model_answer = 0x10}},
      {"hidden already", {.flags = 0x50000, .model_answer = 0x10}},
      {"uniform with off-diagonal terms, hidden and B10",
       {.m = {{{1.5f, 0.25f, 0, 10.1f}, {0.125f, 1.5f, 0, -20.3f}, {0, 0, 1.5f, 0}}},
        .flags = 0x40400,
        .model_flags = 0x40}},
      {"uniform negative scale, never-recomputed matrix",
       {.m = {{{-2.5f, 0, 0, 0.3f}, {0, -2.5f, 0, 0.7f}, {0, 0, -2.5f, 0}}}, .model_flags = 0x00800040}},
      {"uniform over signed zeros", {.m = {{{-0.0f, 0, 0, 1}, {0, 0.0f, 0, 2}, {0, 0, -0.0f, 0}}}}},
      {"uniform with a NaN translation and no vertices",
       {.m = {{{3, 0, 0, kNaN}, {0, 3, 0, 1}, {0, 0, 3, 0}}}, .count = 0}},
      {"general stretch", {.m = {{{2, 0, 0, 1}, {0, 3, 0, 0}, {0, 0, 1, 0}}}}},
      {"general mirror, box not reordered", {.m = {{{-2, 0, 0, 1}, {0, 3, 0, 0}, {0, 0, 1, 0}}}}},
      {"general rotated box", {.m = rotated, .flags = 0x10800}},
      {"general rotated box, hidden", {.m = rotated, .flags = 0x50000}},
      {"rotation flag kept from before", {.m = {{{2, 0, 0, 1}, {0, 3, 0, 0}, {0, 0, 1, 0}}}, .flags = 0x10200}},
      {"rotated, a NaN in the base box", {.m = rotated, .base_box = {kNaN, -1, 2, kNaN}}},
      {"a NaN on the diagonal", {.m = {{{kNaN, 0, 0, 1}, {0, kNaN, 0, 0}, {0, 0, kNaN, 0}}}}},
      {"a NaN off the diagonal only", {.m = {{{2, 0, 0, 1}, {0, 3, 0, 0}, {0, kNaN, 1, 0}}}}},
      {"B10 keeps the box", {.m = rotated, .flags = 0x10400}},
      {"general, negative count", {.m = rotated, .count = -2}},
      {"early stop after two unmoved vertices",
       {.m = {{{1, 0, 0, 6}, {0, 1, 0, -9}, {0, 0, 2, 0}}},
        .flags = 0x50000,
        .count = 4,
        .early_stop = 1,
        .current = {{7, -7}, {3, -8.5f}, {1, 1}, {6.1f, -16.3f}}}},
      {"early stop switch on, one unmoved vertex",
       {.m = {{{1, 0, 0, 6}, {0, 1, 0, -9}, {0, 0, 2, 0}}}, .early_stop = 1, .current = {{7, -7}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(make_bench, mpLib_80055E9C, [&](sub12::Bench& b) { set_scene(b, c.s); });
  }
}

}  // namespace
}  // namespace korv::game::sub20_lock_tests
