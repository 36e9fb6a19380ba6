// The thunder jolt's corner piece on the port fixture where lockstep cannot
// go: a reflection angle no turn of 2pi changes loops for ever in the
// guest, the seeding ignores a null object without reading through it, and
// missing or quaternion joints stop at their assertion lines.
#include <gtest/gtest.h>

#include <limits>

#include "projectile_test_fixture.h"

namespace korv::game::item_thunder_jolt_air_stops_test {
namespace item_thunder_jolt_air_stops_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::stop_text;

// Checks the calls that stop or must do nothing, which a comparison of two finished runs cannot
// cover. The base fixture turns an assertion into an AssertStop exception and a hopeless loop into
// a stop text, so a test can go on after either. The joint table is set up whole, and each case
// then spoils one word of it, of the object or of the root.
constexpr u32 kSeed = 0x802B3F88, kAnim = 0x802B4450, kReflected = 0x802B46C8;
constexpr u32 kJoints = 0x80668000, kJoint4 = 0x80668100, kJoint6 = 0x80668200;

struct JoltAirStops : Projectile {
  JoltAirStops() : Projectile({"vantor/it/kinds/itzorviktjoltair"}) {
    stub_all({0x8000B1CC, 0x80022C30, 0x80326240, 0x803263D4, 0x80268B18, 0x80268E5C, 0x802694CC, 0x8026AF0C,
              0x8026B3A8, 0x802725D4, 0x80272940, 0x802B3368, 0x802B3544, 0x80225DD8, 0x803732E8});
    f.set_u32(kItem + 0xBBC, kJoints);
    f.set_u32(kJoints + 0x10, kJoint4);
    f.set_u32(kJoints + 0x18, kJoint6);
  }
};

TEST_F(JoltAirStops, AnAngleTheTurnCannotMoveLoopsForEver) {
  // Infinity stays infinite whatever is added. Near 1e30 neighbouring singles lie more than 1e22
  // apart, so adding 2pi rounds back to the same number and the angle never reaches the range.
  for (const f32 root_x : {std::numeric_limits<f32>::infinity(), -std::numeric_limits<f32>::infinity(), -1e30f}) {
    SCOPED_TRACE(root_x);
    f.set_f32(kItem + 0x2C, -1.0f);
    f.set_f32(kRoot + 0x1C, root_x);
    f.set_f32(kJoint4 + 0x1C, 0.0f);
    EXPECT_EQ(stop_text([&] { run(kReflected); }), "the guest loops forever in 0x802b46c8");
  }
}

TEST_F(JoltAirStops, SeedingANullObjectDoesNothing) {
  f.clear_calls();
  f.cpu().regs.gpr[3] = 0;
  const mem::WriteLog log = f.call(kSeed);
  EXPECT_TRUE(f.calls().empty());
  // Only writes in the top 0x100 bytes of the stack are accepted, which leaves room for the
  // routine's own frame. A write through the null object would have a low address and fail.
  for (const mem::WriteLogEntry& e : log) EXPECT_GE(e.addr, testing::kStackTop - 0x100) << std::hex << e.addr;
}

TEST_F(JoltAirStops, MissingAndQuaternionJointsStopAtTheirLines) {
  struct Case {
    const char* what;
    // at is the address of the word to spoil and value what to put there; line and message are
    // what the assertion should be called with.
    u32 fn, at, value, line, message;
  };
  const Case cases[] = {
      {"animation without a root", kAnim, kGObj + 0x28, 0, 639, 0x804D54C0},
      {"animation in quaternions", kAnim, kRoot + 0x14, 0x20000, 640, 0x803F71F4},
      {"reflection without a root", kReflected, kGObj + 0x28, 0, 715, 0x804D54C0},
      {"reflection without joint 4", kReflected, kJoints + 0x10, 0, 715, 0x804D54C0},
      {"seeding without a root", kSeed, kGObj + 0x28, 0, 916, 0x804D54C0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Kept so that the word can be put back after the stop, or the next row would meet two faults
    // at once.
    const u32 kept = word(k.at);
    f.set_u32(k.at, k.value);
    f.set_u32(kItem + 0xDD8, 0);
    try {
      f.clear_calls();
      f.cpu().regs.gpr[3] = kGObj;
      // The seeding takes its position, block and direction from r4 to r6. They point into the
      // item itself so that its copies have memory to read.
      f.cpu().regs.gpr[4] = kItem + 0x4C;
      f.cpu().regs.gpr[5] = kItem + 0x378;
      f.cpu().regs.gpr[6] = kItem + 0xDE8;
      f.call(k.fn);
      // Reached only when the call returns, which means that no assertion stopped it.
      ADD_FAILURE() << "no stop";
    } catch (const AssertStop& stop) {
      EXPECT_EQ(stop.line, k.line);
      const auto a = f.calls_to(projectile_smoke::kAssert).at(0);
      EXPECT_EQ(a.arg(3), 0x804D54B8u);
      EXPECT_EQ(a.arg(5), k.message);
    }
    f.set_u32(k.at, kept);
  }
}

}  // namespace
}  // namespace item_thunder_jolt_air_stops_test
}  // namespace korv::game::item_thunder_jolt_air_stops_test
