// The leg pass of the ground alignment on the port fixture: the shared
// lengths, each switched leg's chain record with its joints, positions and
// target, the floor height step, the solver only when the target moved (and
// the lengths it leaves for the second leg), the end joint's turn toward the
// floor normal, and the joints' rotations put back as they were.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;

constexpr u32 kAlign = 0x80089B08, kTarget = 0x8008998C;
constexpr u32 kJointPos = 0x8000B1CC, kDiff = 0x8000D4F8, kNormalize = 0x8000D2EC, kAdd = 0x8000D46C;
constexpr u32 kSolve = 0x80021410, kTurnEnd = 0x80020E38, kDebugWord = 0x804D4AF8;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000, kKind = 0x80520000, kParams = 0x80521000, kParts = 0x80522000;
constexpr u32 kJoint0 = 0x80530000;  // joint n at kJoint0 + 0x100 n

f32 single(rt::Cpu& c, u32 at) { return std::bit_cast<f32>(rt::read32(c, at)); }

struct Scene {
  testing::PortFixture f;
  u32 moved = 1;                        // what the target step answers
  std::vector<std::array<f32, 3>> target_seen;  // the target when the height step was asked
  std::vector<std::array<u32, 2>> lengths_seen;

  Scene() {
    f.register_unit("vantor/ft/ft_0899");
    // Both legs' calls, the first leg's before the second's.
    std::vector<u32> calls;
    for (int leg = 0; leg < 2; ++leg)
      for (const u32 t : {kJointPos, kJointPos, kJointPos, kDiff, kNormalize, kAdd, kTarget, kSolve, kTurnEnd})
        calls.push_back(t);
    for (u32 i = 0; i < calls.size(); ++i) f.set_u32(kAlign + 4 * i, 0x48000001 | ((calls[i] - (kAlign + 4 * i)) & 0x03FFFFFC));
    f.set_u32(kDebugWord, 0x10);
    f.set_u32(kGObj + 0x2C, kF);
    f.set_u32(kF + 0x00, kGObj);
    f.set_f32(kF + 0x38, 1.25f);
    f.set_u32(kF + 0x10C, kKind);
    f.set_u32(kKind + 0x58, kParams);
    f.set_u32(kF + 0x5E8, kParts);
    const u8 index[6] = {3, 5, 4, 6, 7, 9};  // A, A', B, B', C, C'
    for (u32 i = 0; i < 6; ++i) f.set_u8(kParams + 8 * (i / 2) + (i % 2), index[i]);
    f.set_f32(kParams + 0x04, 2.0f);
    f.set_f32(kParams + 0x0C, 1.5f);
    f.set_f32(kParams + 0x18, 0.25f);
    for (u32 n = 0; n < 12; ++n) {
      f.set_u32(kParts + 16 * n, joint(n));
      for (u32 b = 0; b < 16; b += 4) f.set_u32(joint(n) + 0x1C + b, 0x1000 * n + b);
    }
    // Joint n stands at (n, 10 - n, 0.5): C - B points down and to the side.
    f.stub(kJointPos, [](rt::Cpu& c) {
      const u32 n = (c.regs.gpr[3] - kJoint0) / 0x100;
      rt::write32(c, c.regs.gpr[5], bits(f32(n)));
      rt::write32(c, c.regs.gpr[5] + 4, bits(10.0f - f32(n)));
      rt::write32(c, c.regs.gpr[5] + 8, bits(0.5f));
    });
    f.stub(kDiff, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; i += 4)
        rt::write32(c, c.regs.gpr[5] + i, bits(single(c, c.regs.gpr[3] + i) - single(c, c.regs.gpr[4] + i)));
    });
    f.stub(kNormalize, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[3];
      const f32 x = single(c, v), y = single(c, v + 4), z = single(c, v + 8), n = std::sqrt(x * x + y * y + z * z);
      for (u32 i = 0; i < 3; ++i) rt::write32(c, v + 4 * i, bits(single(c, v + 4 * i) / n));
    });
    f.stub(kAdd, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; i += 4)
        rt::write32(c, c.regs.gpr[3] + i, bits(single(c, c.regs.gpr[3] + i) + single(c, c.regs.gpr[4] + i)));
    });
    f.stub(kTarget, [this](rt::Cpu& c) {
      const u32 chain = c.regs.gpr[4];
      target_seen.push_back({single(c, chain + 0x3C), single(c, chain + 0x40), single(c, chain + 0x44)});
      lengths_seen.push_back({rt::read32(c, chain + 0x48), rt::read32(c, chain + 0x4C)});
      rt::write32(c, c.regs.gpr[5], bits(0.6f));
      rt::write32(c, c.regs.gpr[5] + 4, bits(0.8f));
      c.regs.gpr[3] = moved;
    });
    // The solver and the end-joint turn rewrite the rotations; the solver
    // also leaves its own lengths in the record.
    f.stub(kSolve, [](rt::Cpu& c) {
      const u32 chain = c.regs.gpr[3];
      for (u32 j = 0; j < 3; ++j) rt::write32(c, rt::read32(c, chain + 4 * j) + 0x1C, 0xDEAD0000 + j);
      rt::write32(c, chain + 0x48, bits(9.0f));
      rt::write32(c, chain + 0x4C, bits(7.0f));
    });
    f.stub(kTurnEnd, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x24, 0xBEEF); });
  }
  static u32 joint(u32 n) { return kJoint0 + 0x100 * n; }
  void run(u8 switches) {
    f.set_u8(kF + 0x221D, switches);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kAlign);
  }
};

// The target of a leg whose B and C are joints b and c: B plus the unit
// vector from B to C times the lower length k.
std::array<f32, 3> target(u32 b, u32 c, f32 k) {
  const f32 dx = f32(c) - f32(b), dy = (10.0f - f32(c)) - (10.0f - f32(b)), dz = 0.0f;
  const f32 n = std::sqrt(dx * dx + dy * dy + dz * dz);
  return {dx / n * k + f32(b), dy / n * k + (10.0f - f32(b)), dz / n * k + 0.5f};
}

TEST(Sub27LegPass, TheChainOfEachSwitchedLeg) {
  struct Case {
    const char* what;
    u8 switches;
    u32 moved;
    std::vector<u32> legs;  // 0 first, 1 second
  };
  const Case cases[] = {{"first leg, moved", 0x80, 1, {0}},
                        {"first leg, moved, answered 2", 0x80, 2, {0}},
                        {"both legs, moved, answered the sign bit", 0xC0, 0x80000000, {0, 1}},
                        {"first leg, floor level", 0x80, 0, {0}},
                        {"second leg only", 0x40, 1, {1}},
                        {"both legs", 0xC0, 1, {0, 1}},
                        {"both legs, first not moved", 0xC0, 0, {0, 1}}};
  const u32 a[2] = {3, 5}, b[2] = {4, 6}, c[2] = {7, 9};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.moved = k.moved;
    const u32 sp = s.f.cpu().regs.gpr[1] - 0x130, chain = sp + 0xA8;
    s.run(k.switches);
    rt::Cpu& cpu = s.f.cpu();
    const f32 upper = 2.0f * 1.25f, lower = 1.25f * (1.5f + 0.25f);
    const auto pos = s.f.calls_to(kJointPos);
    ASSERT_EQ(pos.size(), 3 * k.legs.size());
    const auto height = s.f.calls_to(kTarget);
    ASSERT_EQ(height.size(), k.legs.size());
    const auto turn = s.f.calls_to(kTurnEnd);
    ASSERT_EQ(turn.size(), k.legs.size());
    EXPECT_EQ(s.f.calls_to(kSolve).size(), k.moved ? k.legs.size() : 0u);
    for (u32 i = 0; i < k.legs.size(); ++i) {
      const u32 leg = k.legs[i];
      SCOPED_TRACE(leg);
      const u32 joints[3] = {a[leg], b[leg], c[leg]};
      for (u32 j = 0; j < 3; ++j) {
        EXPECT_EQ(pos[3 * i + j].arg(3), Scene::joint(joints[j]));
        EXPECT_EQ(pos[3 * i + j].arg(4), 0u);
        EXPECT_EQ(pos[3 * i + j].arg(5), chain + 0x0C + 12 * j);
      }
      // The second leg's lengths are what the first leg's solver left.
      const bool solved_before = i == 1 && k.moved;
      const f32 k_len = solved_before ? 7.0f : lower;
      EXPECT_EQ(s.lengths_seen[i][0], bits(solved_before ? 9.0f : upper));
      EXPECT_EQ(s.lengths_seen[i][1], bits(k_len));
      const auto want = target(b[leg], c[leg], k_len);
      for (u32 x = 0; x < 3; ++x) EXPECT_EQ(bits(s.target_seen[i][x]), bits(want[x])) << x;
      EXPECT_EQ(height[i].arg(3), kF);
      EXPECT_EQ(height[i].arg(4), chain);
      EXPECT_EQ(height[i].arg(5), sp + 0x9C);
      EXPECT_EQ(turn[i].arg(3), Scene::joint(c[leg]));
      EXPECT_EQ(turn[i].arg(4), sp + 0x9C);
      EXPECT_EQ(bits(f32(turn[i].farg(1))), 0x3EB2B8C2u);
      EXPECT_EQ(bits(f32(turn[i].farg(2))), 0x3EB2B8C2u);
      EXPECT_EQ(turn[i].farg(3), leg ? 1.0 : -1.0);
    }
    const u32 last = k.legs.back();
    EXPECT_EQ(rt::read32(cpu, chain + 0x00), Scene::joint(a[last]));
    EXPECT_EQ(rt::read32(cpu, chain + 0x04), Scene::joint(b[last]));
    EXPECT_EQ(rt::read32(cpu, chain + 0x08), Scene::joint(c[last]));
    EXPECT_EQ(rt::read32(cpu, chain + 0x50), 0x3FC90FDBu);
    EXPECT_EQ(rt::read32(cpu, chain + 0x54), 0x3F9C61AAu);
    // Every rotation is back as it was, whatever the solver and turn wrote.
    for (u32 n = 0; n < 12; ++n)
      for (u32 o = 0; o < 16; o += 4) EXPECT_EQ(rt::read32(cpu, Scene::joint(n) + 0x1C + o), 0x1000 * n + o) << n;
    // The saved copies lie in the frame, leg by leg.
    const u32 copies[2][3] = {{0x8C, 0x7C, 0x6C}, {0x5C, 0x4C, 0x3C}};
    for (const u32 leg : k.legs) {
      const u32 joints[3] = {a[leg], b[leg], c[leg]};
      for (u32 j = 0; j < 3; ++j) EXPECT_EQ(rt::read32(cpu, sp + copies[leg][j]), 0x1000 * joints[j]) << leg << " " << j;
    }
    // Each leg has its own calls in the guest code, the first leg's first.
    EXPECT_EQ(pos[0].lr, kAlign + 4 + 36 * k.legs[0]);
    EXPECT_EQ(height.back().lr, kAlign + 4 + 36 * last + 24);
  }
}

TEST(Sub27LegPass, NoLegsWithoutTheDebugWordSwitchesOrGround) {
  struct Case {
    const char* what;
    u32 debug, situation;
    u8 suppress, switches;
  };
  const Case cases[] = {{"debug word 0", 0, 0, 0, 0xC0},
                        {"in the air", 1, 1, 0, 0xC0},
                        {"suppressed", 1, 0, 0x04, 0xC0},
                        {"no leg switched", 1, 0, 0, 0x3F}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.f.set_u32(kDebugWord, k.debug);
    s.f.set_u32(kF + 0xE0, k.situation);
    s.f.set_u8(kF + 0x2219, k.suppress);
    s.run(k.switches);
    EXPECT_TRUE(s.f.calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
