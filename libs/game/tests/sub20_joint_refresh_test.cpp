// The refresh of a collision joint from its model joint: the counter and the
// previous positions always; hiding while the model joint is hidden; the
// uniform path (one fused multiply-add per coordinate) and the general path
// (a matrix product per vertex, a rotated box from four corners); the early
// stop on unmoved vertices; the line kinds, the unhide and the island
// refresh after.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "rt/access.h"
#include "sub19_remap_query_fixture.h"

namespace korv::game::sub19_tests {
namespace {

// Runs the guest joint refresh on one small joint and compares the result with values worked out
// on the host. The fixture plants the function, lays out joint, vertices and globals, and replaces
// each callee with a stub that appends a text to a shared order list. A test adjusts flags, matrix
// or positions, calls refresh() once, then checks the list, the vertices, the box and the joint's
// flags. Since the stubs mostly just record, effects such as clearing the hidden bit do not happen
// unless a test installs its own stub.
constexpr u32 mpLib_80055E9C = 0x80055E9C, mpJointHide = 0x8005541C, mpJointUnhide = 0x800557D0,
              mpJointUpdateDynamics = 0x80055C5C, mpIsland_8005B334 = 0x8005B334, TUL_JObjGetFlags = 0x80371CE8,
              TUL_JObjSetupMatrixSub = 0x80373078, TUL_JObjSetupMatrix = 0x80007D68, PSMTXMultVec = 0x80342AA8;
constexpr u32 kJoint = addr::kJoints + 52, kDesc = addr::kJointDescs + 40, kJObj = 0x80690000;
constexpr u32 kCounter = 0x804D64AC;

using Matrix = std::array<std::array<f32, 4>, 3>;

// Joint 1 with vertices 4 .. 5 (base (1, 2) and (-3, 0.5)), a base box
// (-4, -1) .. (2, 3), its model joint at kJObj.
class RefreshJointFixture : public StageFixture {
 public:
  // The answer of the flags query stub. It is separate from the model joint's flags word at +0x14
  // in guest memory, which a test sets on its own.
  u32 model_flags = 0;
  // Calls in the order they were made, with their arguments where the stub records them, so a test
  // can compare sequence and arguments in one step.
  std::vector<std::string> order;

  RefreshJointFixture() {
    plant(mpLib_80055E9C, {TUL_JObjGetFlags, mpJointHide, mpIsland_8005B334, TUL_JObjSetupMatrixSub,
                           TUL_JObjSetupMatrix, PSMTXMultVec, mpJointUpdateDynamics, mpJointUnhide, addr::assert_});
    set_u32(kJoint + 4, kDesc);
    set_u32(kJoint + 8, 0x10000);
    set_u32(kJoint + 0x20, kJObj);
    set_u16(kJoint + 0xE, 0x0102);
    set_u16(kDesc + 0x24, 4);
    set_u16(kDesc + 0x26, 2);
    const f32 box[] = {-4, -1, 2, 3};
    for (u32 k = 0; k < 4; ++k) set_f32(kDesc + 0x14 + 4 * k, box[k]);
    const f32 base[][2] = {{1, 2}, {-3, 0.5f}};
    for (u32 v = 0; v < 2; ++v) {
      const u32 at = addr::kVtx + 24 * (4 + v);
      set_f32(at + 0, base[v][0]);
      set_f32(at + 4, base[v][1]);
      set_f32(at + 8, 7.0f + f32(v));
      set_f32(at + 12, -7.0f - f32(v));
      set_f32(at + 16, 99.0f);
      set_f32(at + 20, 98.0f);
    }
    // Starts at 41 so that refresh() can expect 42.
    set_u32(kCounter, 41);
    set_f32(0x804D8050, 0.0f);  // Z
    set_f32(0x804D80A8, 0.5f);  // the box margin
    set_u32(0x804D64CC, 0);
    // Makes a stub that records the name and r3, the joint index. The returned lambda keeps the
    // bare name pointer, so pass string literals, which outlive the fixture.
    const auto log_call = [this](const char* name) {
      return
          [this, name](rt::Cpu& c) { order.push_back(std::string(name) + "(" + std::to_string(c.regs.gpr[3]) + ")"); };
    };
    stub(TUL_JObjGetFlags, [this](rt::Cpu& c) {
      order.push_back("GetFlags");
      c.regs.gpr[3] = model_flags;
    });
    stub(mpJointHide, log_call("Hide"));
    stub(mpJointUnhide, log_call("Unhide"));
    stub(mpJointUpdateDynamics, log_call("UpdateDynamics"));
    stub(TUL_JObjSetupMatrixSub, [this](rt::Cpu&) { order.push_back("SetupMatrixSub"); });
    stub(TUL_JObjSetupMatrix, [this](rt::Cpu&) { order.push_back("SetupMatrix"); });
    // The four arguments are the joint, its first vertex, its vertex count and the moving
    // argument, so "Island(1, 4, 2, 0)" means joint 1, vertices 4 and 5, not moving.
    stub(mpIsland_8005B334, [this](rt::Cpu& c) {
      order.push_back("Island(" + std::to_string(c.regs.gpr[3]) + ", " + std::to_string(c.regs.gpr[4]) + ", " +
                      std::to_string(c.regs.gpr[5]) + ", " + std::to_string(c.regs.gpr[6]) + ")");
    });
    // The product with the model matrix, in singles.
    stub(PSMTXMultVec, [this](rt::Cpu& c) {
      order.push_back("MultVec");
      EXPECT_EQ(c.regs.gpr[3], kJObj + 0x44);
      // The whole input vector is read before the first store, so the result stays right if the
      // output address equals the input address.
      const u32 v = c.regs.gpr[4], o = c.regs.gpr[5];
      const f32 x = get_f32(c, v), y = get_f32(c, v + 4), z = get_f32(c, v + 8);
      for (u32 r = 0; r < 3; ++r) {
        const auto m = [&](u32 k) { return get_f32(c, kJObj + 0x44 + 16 * r + 4 * k); };
        put_f32(c, o + 4 * r, m(0) * x + m(1) * y + m(2) * z + m(3));
      }
    });
  }
  void matrix(const Matrix& m) {
    for (u32 r = 0; r < 3; ++r)
      for (u32 k = 0; k < 4; ++k) set_f32(kJObj + 0x44 + 16 * r + 4 * k, m[r][k]);
  }
  // Order is low x, low y, high x, high y, the same as the base box at +0x14 of the descriptor.
  std::array<f32, 4> box() {
    return {get_f32(cpu(), kJoint + 0x10), get_f32(cpu(), kJoint + 0x14), get_f32(cpu(), kJoint + 0x18),
            get_f32(cpu(), kJoint + 0x1C)};
  }
  f32 vtx(u32 v, u32 offset) { return get_f32(cpu(), addr::kVtx + 24 * v + offset); }
  // Good for one call per fixture: the counter is expected to be exactly 42, and a second call
  // would leave 43. It also checks in each test that the guest stack pointer comes back.
  void refresh() {
    cpu().regs.gpr[3] = 1;
    call(mpLib_80055E9C);
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
    EXPECT_EQ(rt::read32(cpu(), kCounter), 42u);
  }
};

TEST(JointRefresh, StaticJointOnlyCountsAndRemembers) {
  RefreshJointFixture f;
  // A null model joint pointer is what makes the joint static.
  f.set_u32(kJoint + 0x20, 0);
  f.refresh();
  // Not even the model joint's flags are queried, yet the vertices' previous positions are still
  // replaced, 99 becoming 7 for vertex 4.
  EXPECT_TRUE(f.order.empty());
  for (u32 v = 4; v < 6; ++v) {
    EXPECT_EQ(f.vtx(v, 16), f.vtx(v, 8));
    EXPECT_EQ(f.vtx(v, 20), f.vtx(v, 12));
  }
}

// On the first hidden refresh the joint is hidden and its islands rebuilt with moving argument 0.
// With bit 0x40000 already set, the flags query is the only call, so neither step is repeated each
// frame.
TEST(JointRefresh, HiddenModelJoint) {
  for (const bool already : {false, true}) {
    SCOPED_TRACE(already);
    RefreshJointFixture f;
    f.model_flags = 0x10;
    if (already) f.set_u32(kJoint + 8, 0x50000);
    // The hide sets the joint's hidden bit, as the real one does.
    f.stub(mpJointHide, [&f](rt::Cpu& c) {
      f.order.push_back("Hide(" + std::to_string(c.regs.gpr[3]) + ")");
      rt::write32(c, kJoint + 8, rt::read32(c, kJoint + 8) | 0x40000);
    });
    f.refresh();
    const std::vector<std::string> want = already
                                              ? std::vector<std::string>{"GetFlags"}
                                              : std::vector<std::string>{"GetFlags", "Hide(1)", "Island(1, 4, 2, 0)"};
    EXPECT_EQ(f.order, want);
    // The previous position is taken before the hidden check ends the refresh: it goes from 99 to
    // 7 while the current position stays at 7.
    EXPECT_EQ(f.vtx(4, 16), 7.0f);
    EXPECT_EQ(f.vtx(4, 8), 7.0f);
  }
}

TEST(JointRefresh, UniformPath) {
  RefreshJointFixture f;
  // The model joint's flags word in memory asks for the sub-matrix set-up;
  // the flags query answered before (0) has no say in it.
  f.set_u32(kJObj + 0x14, 0x40);
  f.set_u32(kJoint + 8, 0x40400);  // hidden and B10: the uniform path writes the box anyway
  // The off-diagonal terms would show if they were used: vertex 4, base (1, 2), lands at x = 1 *
  // 1.5 + 10 = 11.5, but adding 2 * 0.25 would make it 12.
  f.matrix({{{1.5f, 0.25f, 0, 10}, {0.125f, 1.5f, 0, -20}, {0, 0, 1.5f, 0}}});
  f.refresh();
  EXPECT_EQ(f.order, (std::vector<std::string>{"GetFlags", "SetupMatrixSub", "SetupMatrix", "UpdateDynamics(1)",
                                               "Unhide(1)", "Island(1, 4, 2, 0)"}));
  // The expectation uses a fused multiply-add because the result has to match to the bit, with one
  // rounding instead of two.
  EXPECT_EQ(f.vtx(4, 8), std::fmaf(1, 1.5f, 10));
  EXPECT_EQ(f.vtx(4, 12), std::fmaf(2, 1.5f, -20));
  EXPECT_EQ(f.vtx(5, 8), std::fmaf(-3, 1.5f, 10));
  EXPECT_EQ(f.vtx(5, 12), std::fmaf(0.5f, 1.5f, -20));
  EXPECT_EQ(f.vtx(4, 16), 7.0f);  // the position before
  // With margin 0.5 the corner (-4, -1) goes to (4, -21.5) and then (3.5, -22), and the corner (2,
  // 3) to (13, -15.5) and then (13.5, -15).
  EXPECT_EQ(f.box(), (std::array<f32, 4>{std::fmaf(-4, 1.5f, 10) - 0.5f, std::fmaf(-1, 1.5f, -20) - 0.5f,
                                         0.5f + std::fmaf(2, 1.5f, 10), 0.5f + std::fmaf(3, 1.5f, -20)}));
  // The hidden bit 0x40000 is still there because the unhide stub only records its call. That bit
  // also fits the moving argument of 0 above.
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 8), 0x40500u);   // animated; no rotation looked at
  EXPECT_EQ(rt::read16(f.cpu(), kJoint + 0xE), 0x8102u);  // marked
}

// Expected flags gain 0x100 in each case and 0x200 only where off-diagonal terms are present. Bit
// 0x400 stops the box from being written, but the vertices still move.
TEST(JointRefresh, GeneralPath) {
  struct Case {
    const char* name;
    Matrix m;
    u32 flags, want_flags;
    bool box_written;
  };
  const Case cases[] = {
      {"a stretch: two corners", {{{2, 0, 0, 1}, {0, 3, 0, 0}, {0, 0, 1, 0}}}, 0x10000, 0x10100, true},
      {"a rotation: four corners", {{{0, -1, 0, 0}, {1, 0, 0, 5}, {0, 0, 1, 0}}}, 0x10000, 0x10300, true},
      {"B10 keeps the box", {{{2, 0, 0, 1}, {0, 3, 0, 0}, {0, 0, 1, 0}}}, 0x10400, 0x10500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefreshJointFixture f;
    f.set_u32(kJoint + 8, c.flags);
    // A recognisable filler: the case that keeps the box expects these four values back, and a box
    // written by mistake would replace them.
    for (u32 k = 0; k < 4; ++k) f.set_f32(kJoint + 0x10 + 4 * k, 555.0f);
    f.matrix(c.m);
    f.refresh();
    // Uses the same terms in the same order as the product stub, with z = 0, so the singles can be
    // compared exactly.
    const auto apply = [&](f32 x, f32 y) {
      return std::array<f32, 2>{c.m[0][0] * x + c.m[0][1] * y + c.m[0][2] * 0.0f + c.m[0][3],
                                c.m[1][0] * x + c.m[1][1] * y + c.m[1][2] * 0.0f + c.m[1][3]};
    };
    EXPECT_EQ(f.vtx(4, 8), apply(1, 2)[0]);
    EXPECT_EQ(f.vtx(4, 12), apply(1, 2)[1]);
    EXPECT_EQ(f.vtx(5, 8), apply(-3, 0.5f)[0]);
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 8), c.want_flags);
    const bool rotated = c.want_flags & 0x200;
    std::array<f32, 4> want{555, 555, 555, 555};
    if (c.box_written) {
      const auto c1 = apply(-4, -1), c2 = apply(2, 3), c3 = apply(2, -1), c4 = apply(-4, 3);
      // Without rotation the two transformed corners are used as they come. The stretch sends (-4,
      // -1) to (-7, -3) and (2, 3) to (5, 9), which the margin widens to (-7.5, -3.5) and (5.5,
      // 9.5).
      want = {c1[0], c1[1], c2[0], c2[1]};
      // A quarter turn moves the extremes to other corners, so all four are needed: they land on
      // (1, 1), (-3, 7), (1, 7) and (-3, 1), giving (-3.5, 0.5) to (1.5, 7.5) with the margin.
      if (rotated) {
        want[0] = std::min({c2[0], c3[0], c4[0], c1[0]});
        want[2] = std::max({c1[0], c3[0], c4[0], c2[0]});
        want[1] = std::min({c2[1], c3[1], c4[1], c1[1]});
        want[3] = std::max({c1[1], c3[1], c4[1], c2[1]});
      }
      want = {want[0] - 0.5f, want[1] - 0.5f, want[2] + 0.5f, want[3] + 0.5f};
    }
    EXPECT_EQ(f.box(), want);
    u32 products = 0;
    for (const auto& s : f.order) products += s == "MultVec";
    // Two products for the vertices plus one for each box corner: 4 for the stretch, 6 for the
    // rotation and 2 when the box is kept.
    EXPECT_EQ(products, 2u + (c.box_written ? (rotated ? 4u : 2u) : 0u));
    EXPECT_EQ(f.order.back(), "Island(1, 4, 2, 1)");
  }
}

// Once two vertices are found where the matrix puts them, the rest are taken as unmoved too. Base
// (1, 2) lands on (7, -7) and (-3, 0.5) on (3, -8.5), both equal to the current positions set
// below.
TEST(JointRefresh, EarlyStopOnUnmovedVertices) {
  RefreshJointFixture f;
  f.set_u32(0x804D64CC, 1);
  f.set_u16(kDesc + 0x26, 3);                               // vertices 4 .. 6
  f.matrix({{{1, 0, 0, 6}, {0, 1, 0, -9}, {0, 0, 2, 0}}});  // not uniform: the general path
  // Vertices 4 and 5 land where they are; vertex 6 would move.
  f.set_f32(addr::kVtx + 24 * 4 + 8, 7);
  f.set_f32(addr::kVtx + 24 * 4 + 12, -7);
  f.set_f32(addr::kVtx + 24 * 5 + 8, 3);
  f.set_f32(addr::kVtx + 24 * 5 + 12, -8.5f);
  f.set_f32(addr::kVtx + 24 * 6 + 8, 1);
  f.set_f32(addr::kVtx + 24 * 6 + 12, 1);
  // Base x 50 would land at 56, far from the current 1, so the unchanged position proves that
  // vertex 6 was never reached.
  f.set_f32(addr::kVtx + 24 * 6 + 0, 50);
  for (u32 k = 0; k < 4; ++k) f.set_f32(kJoint + 0x10 + 4 * k, 555.0f);
  f.refresh();
  EXPECT_EQ(f.vtx(6, 8), 1.0f);
  // Stopping early also skips the later steps: bit 0x100 is not set, the box keeps its filler and
  // the dynamics update is not called. The island rebuild still runs, with the full count of 3.
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 8), 0x10000u);
  EXPECT_EQ(f.box(), (std::array<f32, 4>{555, 555, 555, 555}));
  EXPECT_EQ(f.order.back(), "Island(1, 4, 3, 1)");
  for (const auto& s : f.order) EXPECT_NE(s, "UpdateDynamics(1)");
}

}  // namespace
}  // namespace korv::game::sub19_tests
