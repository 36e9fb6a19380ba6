// The quarnth stage's hazard capsule fitting in lockstep against guest code
// written from its steps, in both floating-point modes: the counting pass
// and its stop at the third element, the farthest pair and its tie rules,
// the growing pass on both sides with the square roots through their frame
// slots, the single-element capsule, the assertions' paths and NaN inputs.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Checks the capsule fitting by running guest code and the port on the same memory and comparing
// them step by step. Each case lists table elements and a few constants; run() builds a bench,
// writes those values where the function reads them and lets the bench report mismatches. No
// expected capsule is written down, since the guest code is the reference.
const korv::testing::GuestCode& guest_code_stage_grquarnth_capsule_lockstep();

namespace korv::game::stage_grquarnth_capsule_lockstep_test {
namespace {

constexpr u32 kCapsule = 0x801DBB60, kTable = 0x8049F170, kHazard = 0x80640000;
constexpr u32 kSda2 = 0x804DF9E0, kSda = 0x804DB6A0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void nothing(rt::Cpu&) {}

// One table entry to fill: the state byte goes to +0, x to +8, y to +12 and size to +24 of the
// 36-byte entry with this index.
struct Element {
  u32 index;
  u8 state;
  f32 x, y, size;
};

// The last three values replace constants the function loads from memory, so a case can reach
// branches that the usual 0, 0 and 1 do not.
struct Case {
  std::string what;
  std::vector<Element> elements;
  u32 gobj = kHazard;
  f32 m0 = 0.0f, z = 0.0f, l = 1.0f;
};

void run(const Case& c) {
  game::testing::LockstepBench b;
  b.load(guest_code_stage_grquarnth_capsule_lockstep());
  b.register_unit("vantor/gr/grquarnth");
  // A call to any of these four returns at once without changing anything, so the fitting alone
  // decides what is stored.
  for (const u32 callee : {0x80388220u, 0x801C8DE0u, 0x801C8E08u, 0x801C8E28u})
    b.register_port(callee, nothing, rt::return_kind::none);
  rt::Cpu& cpu = b.cpu();
  // The guest code addresses its constants relative to r2 and r13, so both must be set before the
  // run.
  cpu.regs.gpr[2] = kSda2;
  cpu.regs.gpr[13] = kSda;
  const auto single = [&](u32 a, f32 v) { rt::write32(cpu, a, std::bit_cast<u32>(v)); };
  const auto dbl = [&](u32 a, f64 v) {
    // Guest memory is big-endian, so the high word of a double goes to the lower address.
    const u64 w = std::bit_cast<u64>(v);
    rt::write32(cpu, a, u32(w >> 32));
    rt::write32(cpu, a + 4, u32(w));
  };
  single(0x804DB128, c.m0);
  single(0x804DB088, c.z);
  single(0x804DB138, c.l);
  dbl(0x804DB130, 1.2);
  single(0x804DB098, 1.0f);
  single(0x804DB118, 0.5f);
  single(0x804DB110, 0.01f);
  dbl(0x804DB0A8, 0.5);
  dbl(0x804DB0E8, 3.0);
  for (u32 i = 0; i < 20; ++i)
    for (u32 o = 0; o < 36; o += 4) rt::write32(cpu, kTable + 36 * i + o, 0);
  for (const Element& e : c.elements) {
    const u32 a = kTable + 36 * e.index;
    rt::write8(cpu, a, e.state);
    single(a + 8, e.x);
    single(a + 12, e.y);
    single(a + 24, e.size);
  }
  cpu.regs.gpr[3] = c.gobj;
  const auto r = b.check(kCapsule);
  // Without this check, a bench that compared nothing would pass with an empty mismatch list.
  EXPECT_GT(r.checks, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

TEST(StageGrquarnthCapsuleLockstep, FitsAsTheGuest) {
  // In the first case entries 0 and 6 are active and entry 3 has state 4, yet none of them counts.
  // The close pairs lie about 0.56 apart, less than their sizes.
  std::vector<Case> cases = {
      {"nothing counted", {{0, 1, 0, 0, 1}, {6, 1, 5, 5, 1}, {3, 4, 1, 1, 1}}},
      {"one element", {{11, 1, 7.3f, -2.1f, 3.7f}}},
      {"two far apart", {{3, 1, 0, 0, 0.5f}, {9, 1, 10, 0, 0.5f}}},
      {"grows on both sides",
       {{2, 1, 0, 0, 0.7f}, {5, 1, 13.1f, 1.7f, 0.9f}, {8, 1, 3.3f, 4.1f, 1.3f}, {12, 1, 9.9f, -3.7f, 1.1f}}},
      {"beyond the ends",
       {{1, 1, 2, 2, 0.4f}, {4, 1, 8, 3, 0.6f}, {7, 1, -3, 1, 1.9f}, {15, 1, 12.5f, 4, 2.3f}, {19, 1, 5, 9, 0.2f}}},
      {"close pair: the larger one", {{3, 1, 0, 0, 2.0f}, {9, 1, 0.5f, 0.25f, 1.0f}}},
      {"close pair: ties pick j", {{3, 1, 0, 0, 1.5f}, {9, 1, 0.5f, 0.25f, 1.5f}}},
      {"all at one point", {{2, 1, 3, 3, 1}, {4, 1, 3, 3, 2}, {9, 1, 3, 3, 3}, {11, 1, 3, 3, 4}}, kHazard, 0.5f},
      {"below the floor asserts", {{2, 1, 3, 3, 1}, {4, 1, 3, 3, 1}}, kHazard, -1.0f, 5.0f},
      {"no item", {{2, 1, 3, 3, 1}}, 0},
      {"NaN positions", {{2, 1, kNaN, 3, 1}, {4, 1, 9, kNaN, 1}, {8, 1, 1, 2, 1}, {13, 1, 20, 2, kNaN}}},
      {"a point within E", {{3, 1, 0, 0, 0.5f}, {9, 1, 10, 0, 0.5f}, {10, 1, 0.001f, 0.5f, 3.0f}}},
  };
  // A denser table, each element a little off a line.
  Case dense{"dense", {}};
  // Entries 5, 10 and 15 get state 2, which leaves 15 active ones. The remainder of i * i by 7 is
  // 0, 1, 2 or 4, so y strays from the line by at most 0.44.
  for (u32 i = 1; i < 20; ++i)
    if (i != 6)
      dense.elements.push_back(
          {i, u8(i % 5 == 0 ? 2 : 1), 1.37f * f32(i), 0.11f * f32(i * i % 7), 0.3f + 0.07f * f32(i)});
  cases.push_back(dense);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) { run(c); });
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_capsule_lockstep_test
