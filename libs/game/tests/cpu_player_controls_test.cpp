// The CPU player's virtual controller and the routines its decisions share:
// the input accessors, the CPU-control and grab tests, the end mark, the
// inline square root and the wall probe.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "cpu_player_fixture.h"
#include "game/shared/square_root.h"
#include "mem/journal.h"
#include "rt/access.h"

namespace korv::game::cpu_player_controls_test {
namespace {

using cpu_player_fixture::CpuWorld;
namespace w = cpu_player_fixture;

constexpr u32 kAppendByte = 0x800B463C;
constexpr u32 kAppendPair = 0x800B46B8;
constexpr u32 kEndMark = 0x800A0C8C;
constexpr u32 kWallProbe = 0x800A1BA8;
constexpr u32 kRightWall = 0x800509B8;
constexpr u32 kLeftWall = 0x800501CC;
constexpr u32 kFacingConstant = 0x804D8828;
constexpr u32 kIsCpuControlled = 0x800A2040;
constexpr u32 kIsGrabbing = 0x800A3180;
constexpr u32 kButtons = 0x800A198C;

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The stores of a host routine's run, as "ADDR: BYTES".
template <typename Body>
std::vector<std::string> stores_of(CpuWorld& world, Body body) {
  // Stores made before this point, such as the seeding of a slot, are not in the log, so the count
  // covers the body alone.
  mem::begin_write_log(world.f.cpu().memory);
  body();
  return testing::store_texts(mem::end_write_log(world.f.cpu().memory));
}
// Has to match the format of testing::store_texts, eight upper-case hex digits on each side,
// because the tests compare the strings.
std::string store(u32 addr, u32 word) { return fmt::format("{:08X}: {:08X}", addr, word); }

// Stick bytes are signed and scale by sign: 0x80 is -128 / 128 = -1 and 0x7F is 127 / 127 = 1, so
// both ends reach full range. The bytes at 0x1A90 and 0x1A91 are unsigned over 255, so 0xFF gives
// 1 there. Expected values are rounded to single before they are widened, as an exact comparison
// needs.
TEST(CpuPlayerControls, AccessorsNormaliseTheBlockAndWriteOnlyTheBackChain) {
  struct Case {
    u32 fn;
    u32 offset;
    u8 raw;
    f64 expected;
  };
  const Case cases[] = {
      {0x800A17E4, 0x1A8C, 0x80, -1.0},
      {0x800A17E4, 0x1A8C, 0x7F, 1.0},
      {0x800A17E4, 0x1A8C, 0x00, 0.0},
      {0x800A1874, 0x1A8D, 0xFF, -0.0078125},
      {0x800A1874, 0x1A8D, 0xC0, -0.5},
      {0x800A1994, 0x1A8E, 0x01, f64(1.0f / 127.0f)},
      {0x800A1994, 0x1A8E, 0x64, f64(100.0f / 127.0f)},
      {0x800A1A24, 0x1A8F, 0xB0, -0.625},
      {0x800A1A24, 0x1A8F, 0x33, f64(51.0f / 127.0f)},
      {0x800A1904, 0x1A90, 0xFF, 1.0},
      {0x800A1904, 0x1A90, 0x00, 0.0},
      {0x800A1904, 0x1A90, 0x80, f64(f32(128.0 / 255.0))},
      {0x800A1948, 0x1A91, 0xC8, f64(f32(200.0 / 255.0))},
      {0x800A1948, 0x1A91, 0x01, f64(f32(1.0 / 255.0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X} raw {:02X}", c.fn, c.raw));
    CpuWorld world;
    const u32 own = world.add_fighter(0.0f, 0.0f);
    // Neighbouring bytes at values that show a read of the wrong one.
    for (u32 o = 0x1A8C; o <= 0x1A91; ++o) world.f.set_u8(own + o, 0x5A);
    world.f.set_u8(own + c.offset, c.raw);
    rt::Cpu& cpu = world.f.cpu();
    cpu.regs.gpr[3] = own;
    // 77 lies outside the range of results, so a routine that sets nothing is noticed. The second
    // half of the register must come through unchanged.
    cpu.regs.fpr[1] = {77.0, 1234.5};
    const u32 sp = cpu.regs.gpr[1];
    const auto log = world.f.call(c.fn);
    EXPECT_EQ(cpu.regs.fpr[1].ps0, c.expected);
    // Equality treats 0.0 and -0.0 as the same, so the sign is compared on its own; a raw 0 must
    // give positive zero.
    EXPECT_EQ(std::signbit(cpu.regs.fpr[1].ps0), std::signbit(c.expected));
    EXPECT_EQ(cpu.regs.fpr[1].ps1, 1234.5);
    EXPECT_EQ(cpu.regs.gpr[1], sp);
    EXPECT_EQ(cpu.regs.gpr[3], own);
    // The whole log is compared, so this one store, the old stack pointer at the foot of a 24-byte
    // frame, is also the limit of what an accessor may write.
    EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{store(sp - 24, sp)});
  }
}

TEST(CpuPlayerControls, ButtonsComeBackWhole) {
  CpuWorld world;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  // Bits at both ends of the word are set; a result cut to 16 bits would be 0x0301.
  world.f.set_u32(own + 0x1A88, 0x80000301);
  world.f.cpu().regs.gpr[3] = own;
  const auto log = world.f.call(kButtons);
  EXPECT_EQ(world.f.cpu().regs.gpr[3], 0x80000301u);
  EXPECT_TRUE(log.empty());
}

// The answer is 1 when the slot type is exactly 1 and the mode is not 5. Whole words are compared:
// 0x80000005 does not count as 5, nor does a type of 0xFFFFFFFF count as 1.
TEST(CpuPlayerControls, CpuControlAsksTheSlotTypeThenTheMode) {
  struct Case {
    u8 flags_221f;
    u32 slot_type;
    u32 mode;
    // Bit 0x08 of the flag byte, passed on as 0 or 1: 0xF7 has all the other bits set and still
    // gives 0, and 0xFF gives 1 rather than 0xFF.
    u32 expected_r4;
    u32 expected;
  };
  const Case cases[] = {
      {0x08, 1, 0, 1, 1},          {0xF7, 1, 0, 0, 1}, {0x08, 1, 5, 1, 0},
      {0x00, 2, 0, 0, 0},          {0x00, 0, 0, 0, 0}, {0xFF, 1, 0x80000005, 1, 1},
      {0x08, 0xFFFFFFFF, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("flags {:02X} type {} mode {:X}", c.flags_221f, c.slot_type, c.mode));
    CpuWorld world;
    const u32 own = world.add_fighter(0.0f, 0.0f);
    world.f.set_u8(own + 0x0C, 0xC5);  // a slot byte at or above 0x80 shows its widening
    world.f.set_u8(own + 0x221F, c.flags_221f);
    world.f.set_u32(own + 0x1A94, c.mode);
    world.f.stub(w::kPlayerSlotType, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.slot_type; });
    rt::Cpu& cpu = world.f.cpu();
    cpu.regs.gpr[3] = own;
    const u32 sp = cpu.regs.gpr[1];
    const auto log = world.f.call(kIsCpuControlled);
    EXPECT_EQ(cpu.regs.gpr[3], c.expected);
    EXPECT_EQ(cpu.regs.gpr[1], sp);
    const auto calls = world.f.calls_to(w::kPlayerSlotType);
    // Exactly one call is expected in every case, also when the mode alone would decide the
    // answer.
    ASSERT_EQ(calls.size(), 1u);
    // The slot byte is widened without its sign; a signed load would pass 0xFFFFFFC5.
    EXPECT_EQ(calls[0].arg(3), 0xC5u);
    EXPECT_EQ(calls[0].arg(4), c.expected_r4);
    EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{store(sp - 24, sp)});
  }
}

TEST(CpuPlayerControls, GrabbingComparesSigned) {
  struct Case {
    u32 kind;
    u32 state;
    u32 expected;
  };
  // State 216 counts for kind -1. Further states depend on the kind: 351 to 356 for kind 3, 356 to
  // 382 for kind 4, and 350 for kinds 5 and 31. 0x80000161 has the low bits of 353, inside kind
  // 3's range, but is negative and must fail. 216 + 0x100 fails too, which a comparison of low
  // bytes would miss.
  const Case cases[] = {
      {0xFFFFFFFF, 216, 1}, {3, 350, 0},         {3, 351, 1},        {3, 354, 1},          {3, 356, 1},
      {3, 357, 0},          {3, 0x80000161, 0},  {0x80000003, 351, 0}, {4, 355, 0},         {4, 356, 1},
      {4, 382, 1},          {4, 383, 0},         {4, 350, 0},        {5, 350, 1},          {31, 350, 1},
      {5, 351, 0},          {31, 349, 0},        {6, 350, 0},        {3, 216 + 0x100, 0},  {0, 0xFFFFFFFF, 0},
  };
  for (const Case& c : cases) {
    CpuWorld world;
    const u32 own = world.add_fighter(0.0f, 0.0f);
    world.f.set_u32(own + 0x04, c.kind);
    world.f.set_u32(own + 0x10, c.state);
    world.f.cpu().regs.gpr[3] = own;
    const auto log = world.f.call(kIsGrabbing);
    EXPECT_EQ(world.f.cpu().regs.gpr[3], c.expected) << std::hex << c.kind << " " << c.state;
    EXPECT_TRUE(log.empty());
  }
}

// Appenders that spoil the registers a routine must set again for each call.
struct Appends {
  explicit Appends(CpuWorld& world) : world(world) {
    own = world.add_fighter(0.0f, 0.0f);
    const auto spoil = [](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0xBAD00003;
      cpu.regs.gpr[4] = 0xBAD00004;
      cpu.regs.gpr[5] = 0xBAD00005;
    };
    world.f.stub(kAppendByte, spoil);
    world.f.stub(kAppendPair, spoil);
  }
  // The appended commands, each with r3 checked to be the fighter.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& c : world.f.calls()) {
      // Calls to other targets are skipped, so the texts hold the command stream alone: a single
      // byte as two digits, a pair as two such groups.
      if (c.target != kAppendByte && c.target != kAppendPair) continue;
      EXPECT_EQ(c.arg(3), own);
      out.push_back(c.target == kAppendByte ? fmt::format("{:02X}", c.arg(4))
                                            : fmt::format("{:02X} {:02X}", c.arg(4), c.arg(5)));
    }
    return out;
  }
  CpuWorld& world;
  u32 own = 0;
};

TEST(CpuPlayerControls, EndMarkFunctionAppendsForTheFighterInR3) {
  CpuWorld world;
  Appends appends(world);
  rt::Cpu& cpu = world.f.cpu();
  cpu.regs.gpr[3] = appends.own;
  // A leftover value in r4, so the 7F that arrives must have been set by the routine itself.
  cpu.regs.gpr[4] = 0x12345678;
  const u32 sp = cpu.regs.gpr[1];
  const auto log = world.f.call(kEndMark);
  EXPECT_EQ(appends.texts(), std::vector<std::string>{"7F"});
  EXPECT_EQ(cpu.regs.gpr[1], sp);
  // The back chain of an 8-byte frame is the one store allowed; the appender is then called with
  // the stack pointer at that frame.
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{store(sp - 8, sp)});
  EXPECT_EQ(world.f.calls()[0].sp, sp - 8);
}

TEST(CpuPlayerControls, InlineRootStoresOnlyForPositiveValues) {
  struct Case {
    f64 x;
    bool stores;
    u32 slot_after;
  };
  const Case cases[] = {
      {4.0, true, 0x40000000},   {0.0, false, 0xA5A5A5A5}, {-0.0, false, 0xA5A5A5A5},
      {-9.0, false, 0xA5A5A5A5}, {kNaN, false, 0xA5A5A5A5}, {2.0, true, bits(f32(std::sqrt(2.0)))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    CpuWorld world;
    constexpr u32 kSlot = 0x80450200;
    world.f.set_u32(kSlot, 0xA5A5A5A5);
    rt::Cpu& cpu = world.f.cpu();
    f64 got = 0;
    const auto stores = stores_of(world, [&] { got = guest_sqrtf_to_slot(cpu, c.x, kSlot); });
    EXPECT_EQ(rt::read32(cpu, kSlot), c.slot_after);
    EXPECT_EQ(stores.size(), c.stores ? 1u : 0u);
    if (c.stores) {
      EXPECT_EQ(got, f64(std::bit_cast<f32>(c.slot_after)));
    } else if (std::isnan(c.x)) {
      // NaN is unequal even to itself, so it needs its own test.
      EXPECT_TRUE(std::isnan(got));
    } else {
      // Compared as bits, because -0.0 must come back with its sign and would otherwise pass as
      // 0.0.
      EXPECT_EQ(std::bit_cast<u64>(got), std::bit_cast<u64>(c.x));
    }
  }
}

TEST(CpuPlayerControls, WallProbeAsksTheWallOnTheFacedSide) {
  struct Case {
    f32 facing;
    f64 constant;
    u32 wall;
    u32 return_address;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The right wall is asked when the facing is greater than the constant, otherwise the left.
  // Equal values therefore go left, as does a NaN on either side, since the comparison is false.
  // -1 against -2 goes right, which shows that the constant decides and not the sign of the
  // facing.
  const Case cases[] = {
      {0.75f, 0.5, kRightWall, 0x800A1C04}, {0.5f, 0.5, kLeftWall, 0x800A1C34},
      {0.25f, 0.5, kLeftWall, 0x800A1C34},  {-1.0f, -2.0, kRightWall, 0x800A1C04},
      {nan, 0.0, kLeftWall, 0x800A1C34},    {1.0f, kNaN, kLeftWall, 0x800A1C34},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} against {}", c.facing, c.constant));
    CpuWorld world;
    world.f.set_f64(kFacingConstant, c.constant);
    const u32 own = world.add_fighter(1.5f, 2.5f);
    const u32 target = world.add_fighter(-3.25f, 4.75f);
    world.f.set_f32(own + 0x2C, c.facing);
    world.f.set_u32(own + 0x1ACC, target);
    // The other side is stubbed too, with a different answer, so a probe of the wrong wall fails
    // on its result. 0x80000007 must come back whole, not reduced to 0 or 1.
    const u32 other = c.wall == kRightWall ? kLeftWall : kRightWall;
    world.f.stub(c.wall, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80000007; });
    world.f.stub(other, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x0BAD; });
    const u32 sp = world.f.cpu().regs.gpr[1];
    EXPECT_EQ(world.choose(kWallProbe, own), 0x80000007u);
    EXPECT_EQ(world.f.cpu().regs.gpr[1], sp);
    ASSERT_EQ(world.f.calls().size(), 1u);
    const auto& call = world.f.calls()[0];
    EXPECT_EQ(call.target, c.wall);
    // The two walls are called from different places, and the link register shows which of them
    // made the call.
    EXPECT_EQ(call.lr, c.return_address);
    // The routine opens a 48-byte frame; the four output pointers must be these places in it,
    // which do not rise in argument order.
    const u32 frame = sp - 48;
    EXPECT_EQ(call.arg(3), frame + 32);
    EXPECT_EQ(call.arg(4), frame + 16);
    EXPECT_EQ(call.arg(5), frame + 12);
    EXPECT_EQ(call.arg(6), frame + 20);
    EXPECT_EQ(call.arg(7), 0xFFFFFFFFu);
    EXPECT_EQ(call.arg(8), 0xFFFFFFFFu);
    const f64 expected[4] = {1.5, 2.5, -3.25, 4.75};
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(call.farg(i + 1), expected[i]) << i;
      // Loading a single on this processor fills both halves of the register when paired singles
      // are on, so the second half must carry the same coordinate. f_ps1 counts from 0, farg from
      // 1.
      EXPECT_EQ(call.f_ps1[i], expected[i]) << i;
    }
  }
}

// The result is 0 and no wall is asked, yet the frame is set up before the target is tested. Both
// stores of that set-up are expected: the link register at sp + 4, then the back chain at sp - 48.
// Returning early without them would give the right answer and still fail here.
TEST(CpuPlayerControls, WallProbeWithoutATargetStillOpensItsFrame) {
  CpuWorld world;
  world.f.set_f64(kFacingConstant, 0.0);
  const u32 own = world.add_fighter(0.0f, 0.0f);
  world.f.set_u32(own + 0x1ACC, 0);
  rt::Cpu& cpu = world.f.cpu();
  cpu.regs.gpr[3] = own;
  const u32 sp = cpu.regs.gpr[1];
  const auto log = world.f.call(kWallProbe);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  EXPECT_EQ(cpu.regs.gpr[1], sp);
  EXPECT_TRUE(world.f.calls().empty());
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{store(sp + 4, testing::kReturnAddress), store(sp - 48, sp)}));
}

}  // namespace
}  // namespace korv::game::cpu_player_controls_test
