// The CPU player's virtual controller, its end mark and its wall probe, on
// the port fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpu_player_fixture.h"
#include "ppc/fp_arith.h"

namespace korv::game::cpu_player_input_smoke {
namespace {

using cpu_player_fixture::CpuWorld;
namespace w = cpu_player_fixture;

// Runs the CPU player's input functions by guest address and checks the registers they leave
// behind. A case builds its own CpuWorld, writes the raw fields at their record offsets, puts the
// record in r3 and calls the port. The answer is then read from r3 or f1, or from the calls the
// stubs recorded. Where the stack pointer is read before a call, it must either come back
// unchanged or locate the callee's frame.
constexpr u32 kAppendByte = 0x800B463C;
constexpr u32 kAppendPair = 0x800B46B8;
constexpr u32 kEndMark = 0x800A0C8C;
constexpr u32 kWallProbe = 0x800A1BA8;
constexpr u32 kRightWall = 0x800509B8;
constexpr u32 kLeftWall = 0x800501CC;

// Seeds the second half of f1 with 1234.5 and expects it back, so a port that writes both halves
// of the register fails here.
f64 f1_after(CpuWorld& world, u32 fn, u32 record) {
  world.f.cpu().regs.gpr[3] = record;
  world.f.cpu().regs.fpr[1] = {0.0, 1234.5};
  world.f.call(fn);
  EXPECT_EQ(world.f.cpu().regs.fpr[1].ps1, 1234.5);
  return world.f.cpu().regs.fpr[1].ps0;
}

TEST(CpuPlayerInput, SticksAndTriggersAreNormalised) {
  struct Case {
    u32 fn;
    u32 offset;
    u8 raw;
    f64 expected;
  };
  // Raw stick bytes are signed and scale by side: 0x80 is -128 and gives -1.0, 0xFF is -1 and
  // gives -1/128 = -0.0078125, while 1 gives 1/127 rounded to single. The last two rows are
  // unsigned, over 255.
  const Case cases[] = {
      {0x800A17E4, 0x1A8C, 0x80, -1.0},
      {0x800A17E4, 0x1A8C, 127, 1.0},
      {0x800A1874, 0x1A8D, 0xFF, -0.0078125},
      {0x800A1994, 0x1A8E, 1, ppc::fdivs(1.0, 127.0)},
      {0x800A1A24, 0x1A8F, 0, 0.0},
      {0x800A1904, 0x1A90, 255, 1.0},
      {0x800A1948, 0x1A91, 128, f64(f32(128.0 / 255.0))},
  };
  for (const Case& c : cases) {
    CpuWorld world;
    const u32 own = world.add_fighter(0.0f, 0.0f);
    world.f.set_u8(own + c.offset, c.raw);
    const u32 sp = world.f.cpu().regs.gpr[1];
    EXPECT_EQ(f1_after(world, c.fn, own), c.expected) << std::hex << c.fn << " " << u32(c.raw);
    EXPECT_EQ(world.f.cpu().regs.gpr[1], sp);
  }
}

TEST(CpuPlayerInput, CpuControlNeedsACpuSlotAndAModeOtherThanFive) {
  struct Case {
    bool cpu_slot;
    u32 cpu_type;
    u32 expected;
  };
  for (const Case& c : {Case{true, 0, 1}, Case{true, 5, 0}, Case{false, 0, 0}}) {
    CpuWorld world;
    const u32 own = world.add_fighter(0.0f, 0.0f);
    world.f.set_u8(own + 0x221F, 0x08);
    world.f.set_u32(own + 0x1A94, c.cpu_type);
    // cpu_slots holds player slots, not gobjs; the first fighter added has slot 0.
    if (c.cpu_slot) world.cpu_slots.insert(0);
    world.f.cpu().regs.gpr[3] = own;
    world.f.call(0x800A2040);
    EXPECT_EQ(world.f.cpu().regs.gpr[3], c.expected);
    const auto calls = world.f.calls_to(w::kPlayerSlotType);
    // The slot type is asked exactly once in each case, even when mode 5 alone would settle the
    // answer.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), 0u);
    EXPECT_EQ(calls[0].arg(4), 1u);
  }
}

TEST(CpuPlayerInput, GrabbingStatesByKind) {
  struct Case {
    u32 kind;
    u32 state;
    u32 expected;
  };
  // The rows sit on the edges of the ranges: kind 3 answers from 351 to 356, kind 4 from 356 to
  // 382. State 350 counts for kinds 5 and 31 but not for kind 3.
  const Case cases[] = {{0, 216, 1}, {3, 350, 0}, {3, 351, 1}, {3, 356, 1}, {3, 357, 0}, {4, 355, 0},
                        {4, 356, 1}, {4, 382, 1}, {4, 383, 0}, {5, 350, 1}, {31, 350, 1}, {5, 351, 0}};
  for (const Case& c : cases) {
    CpuWorld world;
    const u32 own = world.add_fighter(0.0f, 0.0f);
    world.f.set_u32(own + 0x04, c.kind);
    world.f.set_u32(own + 0x10, c.state);
    world.f.cpu().regs.gpr[3] = own;
    world.f.call(0x800A3180);
    EXPECT_EQ(world.f.cpu().regs.gpr[3], c.expected) << c.kind << " " << c.state;
  }
}

// Gives one string per recorded call, so a pair and two single bytes stay distinguishable.
std::vector<std::string> appended(const CpuWorld& world) {
  std::vector<std::string> out;
  for (const auto& c : world.f.calls()) {
    if (c.target == kAppendByte) out.push_back(fmt::format("{:02X}", c.arg(4)));
    if (c.target == kAppendPair) out.push_back(fmt::format("{:02X} {:02X}", c.arg(4), c.arg(5)));
  }
  return out;
}

TEST(CpuPlayerInput, TheEndMarkIsAppendedForTheFighterInR3) {
  CpuWorld world;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  world.f.stub(kAppendByte);
  world.f.cpu().regs.gpr[3] = own;
  const u32 sp = world.f.cpu().regs.gpr[1];
  world.f.call(kEndMark);
  ASSERT_EQ(world.f.calls().size(), 1u);
  EXPECT_EQ(world.f.calls()[0].arg(3), own);
  EXPECT_EQ(appended(world), std::vector<std::string>{"7F"});
  EXPECT_EQ(world.f.cpu().regs.gpr[1], sp);
}

TEST(CpuPlayerInput, WallProbeAsksTheFacedSide) {
  struct Case {
    f32 facing;
    u32 wall;
  };
  for (const Case& c : {Case{1.0f, kRightWall}, Case{0.0f, kLeftWall}, Case{-1.0f, kLeftWall}}) {
    CpuWorld world;
    world.f.set_f64(0x804D8828, 0.0);
    const u32 own = world.add_fighter(1.0f, 2.0f);
    const u32 target = world.add_fighter(3.0f, 4.0f);
    world.f.set_f32(own + 0x2C, c.facing);
    world.f.stub(c.wall, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 7; });
    // With no target the probe must return before asking about a wall; the single call counted
    // below proves it.
    EXPECT_EQ(world.choose(kWallProbe, own), 0u);  // no target yet
    world.f.set_u32(own + 0x1ACC, target);
    const u32 sp = world.f.cpu().regs.gpr[1];
    EXPECT_EQ(world.choose(kWallProbe, own), 7u);
    const auto calls = world.f.calls_to(c.wall);
    ASSERT_EQ(calls.size(), 1u);
    // The port's frame is 48 bytes below the caller's stack pointer, and these four arguments
    // point to slots inside it.
    EXPECT_EQ(calls[0].arg(3), sp - 48 + 32);
    EXPECT_EQ(calls[0].arg(4), sp - 48 + 16);
    EXPECT_EQ(calls[0].arg(5), sp - 48 + 12);
    EXPECT_EQ(calls[0].arg(6), sp - 48 + 20);
    EXPECT_EQ(calls[0].arg(7), 0xFFFFFFFFu);
    // The probed line starts at the fighter's x of 1 and ends at the target's y of 4.
    EXPECT_EQ(calls[0].farg(1), 1.0);
    EXPECT_EQ(calls[0].farg(4), 4.0);
  }
}

}  // namespace
}  // namespace korv::game::cpu_player_input_smoke
