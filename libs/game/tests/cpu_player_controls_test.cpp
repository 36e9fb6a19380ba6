// The CPU player's virtual controller and the routines its decisions share:
// the input accessors, the CPU-control and grab tests, the target point
// writer, the fixed command sequences, the distance and facing probes, the
// wall probe, and the blast-zone and island-end tests.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "cpu_player_fixture.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/blast_margin_tests.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/cpu_command_sequences.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/cpu_input_routines.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/fighter_probes.h"
#include "game/shared/square_root.h"
#include "mem/journal.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "rt/access.h"

namespace korv::game::cpu_player_controls_test {
namespace {

using cpu_player_fixture::CpuWorld;
namespace w = cpu_player_fixture;
namespace unit = tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01;

constexpr u32 kAppendByte = 0x800B463C;
constexpr u32 kAppendPair = 0x800B46B8;
constexpr u32 kEndMark = 0x800A0C8C;
constexpr u32 kWallProbe = 0x800A1BA8;
constexpr u32 kRightWall = 0x800509B8;
constexpr u32 kLeftWall = 0x800501CC;
constexpr u32 kFacingConstant = 0x804D8828;
constexpr u32 kCosf = 0x80326240;
constexpr u32 kSinf = 0x803263D4;
constexpr u32 kIslandOf = 0x8005AB54;
constexpr u32 kIsCpuControlled = 0x800A2040;
constexpr u32 kIsGrabbing = 0x800A3180;
constexpr u32 kButtons = 0x800A198C;

constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The stores of a host routine's run, as "ADDR: BYTES".
template <typename Body>
std::vector<std::string> stores_of(CpuWorld& world, Body body) {
  mem::begin_write_log(world.f.cpu().memory);
  body();
  return testing::store_texts(mem::end_write_log(world.f.cpu().memory));
}
std::string store(u32 addr, u32 word) { return fmt::format("{:08X}: {:08X}", addr, word); }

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
    cpu.regs.fpr[1] = {77.0, 1234.5};
    const u32 sp = cpu.regs.gpr[1];
    const auto log = world.f.call(c.fn);
    EXPECT_EQ(cpu.regs.fpr[1].ps0, c.expected);
    EXPECT_EQ(std::signbit(cpu.regs.fpr[1].ps0), std::signbit(c.expected));
    EXPECT_EQ(cpu.regs.fpr[1].ps1, 1234.5);
    EXPECT_EQ(cpu.regs.gpr[1], sp);
    EXPECT_EQ(cpu.regs.gpr[3], own);
    EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{store(sp - 24, sp)});
  }
}

TEST(CpuPlayerControls, ButtonsComeBackWhole) {
  CpuWorld world;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  world.f.set_u32(own + 0x1A88, 0x80000301);
  world.f.cpu().regs.gpr[3] = own;
  const auto log = world.f.call(kButtons);
  EXPECT_EQ(world.f.cpu().regs.gpr[3], 0x80000301u);
  EXPECT_TRUE(log.empty());
}

TEST(CpuPlayerControls, CpuControlAsksTheSlotTypeThenTheMode) {
  struct Case {
    u8 flags_221f;
    u32 slot_type;
    u32 mode;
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
    ASSERT_EQ(calls.size(), 1u);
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

TEST(CpuPlayerControls, FieldTestsOfOtherPorts) {
  CpuWorld world;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  rt::Cpu& cpu = world.f.cpu();
  for (const auto& [word, expected] : {std::pair{0xFFFFF000u, false}, {0x00000800u, true}, {0x00001001u, true}}) {
    world.f.set_u32(own + 0x824, word);
    EXPECT_EQ(unit::low12_bits_at_2084(cpu, own), expected) << std::hex << word;
  }
  for (const auto& [state, expected] : {std::pair{245u, true}, {246u, true}, {244u, false}, {247u, false},
                                        {0x100F5u, false}}) {
    world.f.set_u32(own + 0x10, state);
    EXPECT_EQ(unit::word16_is_245_or_246(cpu, own), expected) << state;
  }
  world.f.set_u32(own + 0x170, 0xC0490FDB);
  EXPECT_EQ(unit::load_float_368(cpu, own), f64(std::bit_cast<f32>(0xC0490FDBu)));
}

TEST(CpuPlayerControls, TargetPointWriterStoresInItsOrder) {
  CpuWorld world;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  rt::Cpu& cpu = world.f.cpu();
  world.f.set_u32(own + 0x1ADC, 0x7F800001);  // a signalling NaN is copied bit for bit
  world.f.set_u32(own + 0x1AE0, 0xFF812345);
  const auto stores = stores_of(world, [&] { unit::cpu_set_target_point(cpu, own, 0.1, 1e300); });
  EXPECT_EQ(stores, (std::vector<std::string>{store(own + 0x1AE8, 300), store(own + 0x1AEC, 0x7F800001),
                                              store(own + 0x1AF0, 0xFF812345), store(own + 0x1ADC, 0x3DCCCCCD),
                                              store(own + 0x1AE0, 0x7F800000), store(own + 0x1AC0, 0x40A00000)}));
  unit::cpu_set_target_point(cpu, own, -3.0, 4.0);
  EXPECT_EQ(rt::read32(cpu, own + 0x1AEC), 0x3DCCCCCDu);
  EXPECT_EQ(rt::read32(cpu, own + 0x1AF0), 0x7F800000u);
  EXPECT_EQ(rt::read32(cpu, own + 0x1ADC), bits(-3.0f));
  EXPECT_EQ(rt::read32(cpu, own + 0x1AE0), bits(4.0f));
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

TEST(CpuPlayerControls, FixedSequencesAppendTheirCommandsInOrder) {
  using Routine = void (*)(rt::Cpu&, u32, unit::CommandSites);
  const struct {
    const char* name;
    Routine routine;
    std::vector<std::string> commands;
  } cases[] = {
      {"tap", unit::cpu_cmds_02_8e01_01_8e01_02_7f, {"02", "8E 01", "01", "8E 01", "02", "7F"}},
      {"turn", unit::cpu_cmds_8000_8100_8e01_91b0_8e01_8100_8e0a_8000_7f,
       {"80 00", "81 00", "8E 01", "91 B0", "8E 01", "81 00", "8E 0A", "80 00", "7F"}},
      {"shield tap", unit::cpu_cmds_09_8e01_0a, {"09", "8E 01", "0A"}},
      {"up", unit::cpu_cmds_8000_817f_8e01_8100_7f, {"80 00", "81 7F", "8E 01", "81 00", "7F"}},
      {"button", unit::cpu_cmds_8000_8100_03_8e01_04_7f, {"80 00", "81 00", "03", "8E 01", "04", "7F"}},
      {"toward target", unit::cpu_cmds_8158_9058_8801_04_907f_7f,
       {"81 58", "90 58", "88 01", "04", "90 7F", "7F"}},
      {"forward", unit::cpu_cmds_8100_8000_8e01_917f_8e01_8000_7f,
       {"81 00", "80 00", "8E 01", "91 7F", "8E 01", "80 00", "7F"}},
      {"jump", unit::cpu_cmds_8e0a_08_8e01_07_8e0a_08_8e01_7f,
       {"8E 0A", "08", "8E 01", "07", "8E 0A", "08", "8E 01", "7F"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CpuWorld world;
    Appends appends(world);
    const auto stores = stores_of(world, [&] { c.routine(world.f.cpu(), appends.own, {0, 0}); });
    EXPECT_EQ(appends.texts(), c.commands);
    EXPECT_TRUE(stores.empty());
  }
}

TEST(CpuPlayerControls, RewindCopiesTheWordBeforeTheEndMark) {
  CpuWorld world;
  Appends appends(world);
  rt::Cpu& cpu = world.f.cpu();
  world.f.set_u32(appends.own + 0x1AA0, 0x11111111);
  world.f.set_u32(appends.own + 0x1AA4, 0x80000009);
  u32 word_at_append = 0;
  world.f.stub(kAppendByte, [&](rt::Cpu& c) { word_at_append = rt::read32(c, appends.own + 0x1AA0); });
  const auto stores = stores_of(world, [&] { unit::cpu_cmds_rewind_7f(cpu, appends.own, {0, 0}); });
  EXPECT_EQ(appends.texts(), std::vector<std::string>{"7F"});
  EXPECT_EQ(word_at_append, 0x80000009u);
  EXPECT_EQ(stores, std::vector<std::string>{store(appends.own + 0x1AA0, 0x80000009)});
  EXPECT_EQ(rt::read32(cpu, appends.own + 0x1AA4), 0x80000009u);
}

TEST(CpuPlayerControls, StickAngleFromTheGuestTrigonometry) {
  struct Case {
    f64 angle;
    f64 cos, sin;
    u32 frames;
    std::vector<std::string> commands;
  };
  const Case cases[] = {
      {0.0, 1.0, 0.0, 10, {"80 7F", "81 00", "8E 0A"}},
      {3.141592653589793, -1.0, 1.2246e-16, 0x105, {"80 81", "81 00", "8E 105"}},
      {0.7, 0.5, -0.5, 0, {"80 3F", "81 C1", "8E 00"}},
      {1.0, kNaN, -kNaN, 1, {"80 00", "81 00", "8E 01"}},
      {2.0, 1e30, -1e30, 0xFFFFFFFF, {"80 FF", "81 00", "8E FFFFFFFF"}},
      {-2.0, 3.0, -3.0, 0x80, {"80 7D", "81 83", "8E 80"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    CpuWorld world;
    Appends appends(world);
    rt::Cpu& cpu = world.f.cpu();
    world.f.stub(kCosf, [&](rt::Cpu& r) { r.regs.fpr[1] = {c.cos, 555.0}; });
    world.f.stub(kSinf, [&](rt::Cpu& r) { r.regs.fpr[1] = {c.sin, 666.0}; });
    cpu.regs.fpr[1] = {0.0, 444.0};
    unit::cpu_cmds_stick_angle(cpu, appends.own, c.angle, c.frames, {0, 0});
    EXPECT_EQ(appends.texts(), c.commands);
    const auto cos_calls = world.f.calls_to(kCosf), sin_calls = world.f.calls_to(kSinf);
    ASSERT_EQ(cos_calls.size(), 1u);
    ASSERT_EQ(sin_calls.size(), 1u);
    const f64 a1 = f64(f32(c.angle));
    EXPECT_EQ(cos_calls[0].farg(1), a1);
    EXPECT_EQ(cos_calls[0].f_ps1[0], 444.0);
    EXPECT_EQ(sin_calls[0].farg(1), a1);
    EXPECT_EQ(sin_calls[0].f_ps1[0], 555.0);
    // cosf before the x append, sinf before the y append.
    const auto& calls = world.f.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].target, kCosf);
    EXPECT_EQ(calls[2].target, kSinf);
    EXPECT_TRUE(std::isnan(c.sin) ? std::isnan(cpu.regs.fpr[1].ps0) : cpu.regs.fpr[1].ps0 == c.sin);
    EXPECT_EQ(cpu.regs.fpr[1].ps1, 666.0);
  }
}

TEST(CpuPlayerControls, StickAngleRoundsTheAngleToSingle) {
  CpuWorld world;
  Appends appends(world);
  rt::Cpu& cpu = world.f.cpu();
  world.f.stub(kCosf, [](rt::Cpu& r) { r.regs.fpr[1] = {0.0, 0.0}; });
  world.f.stub(kSinf, [](rt::Cpu& r) { r.regs.fpr[1] = {0.0, 0.0}; });
  unit::cpu_cmds_stick_angle(cpu, appends.own, 0.1, 3, {0, 0});
  EXPECT_EQ(std::bit_cast<u64>(world.f.calls_to(kCosf)[0].farg(1)), std::bit_cast<u64>(f64(0.1f)));
  world.f.clear_calls();
  unit::cpu_cmds_stick_angle(cpu, appends.own, kNaN, 3, {0, 0});
  EXPECT_TRUE(std::isnan(world.f.calls_to(kCosf)[0].farg(1)));
  EXPECT_TRUE(std::isnan(world.f.calls_to(kSinf)[0].farg(1)));
}

TEST(CpuPlayerControls, EndMarkFunctionAppendsForTheFighterInR3) {
  CpuWorld world;
  Appends appends(world);
  rt::Cpu& cpu = world.f.cpu();
  cpu.regs.gpr[3] = appends.own;
  cpu.regs.gpr[4] = 0x12345678;
  const u32 sp = cpu.regs.gpr[1];
  const auto log = world.f.call(kEndMark);
  EXPECT_EQ(appends.texts(), std::vector<std::string>{"7F"});
  EXPECT_EQ(cpu.regs.gpr[1], sp);
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{store(sp - 8, sp)});
  EXPECT_EQ(world.f.calls()[0].sp, sp - 8);
}

TEST(CpuPlayerControls, DistanceHandsTheFusedSquareToSqrtf) {
  CpuWorld world;
  const u32 a = world.add_fighter(0.1f, 0.7f);
  const u32 b = world.add_fighter(1.3f, -2.9f);
  world.f.stub(w::kSqrtf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {42.25, 42.25}; });
  rt::Cpu& cpu = world.f.cpu();
  EXPECT_EQ(unit::cpu_fighter_distance(cpu, a, b), 42.25);
  const f64 dx = ppc::fsubs(f64(0.1f), f64(1.3f)), dy = ppc::fsubs(f64(0.7f), f64(-2.9f));
  const f64 square = ppc::fmadds(dx, dx, ppc::fmuls(dy, dy));
  ASSERT_EQ(world.f.calls_to(w::kSqrtf).size(), 1u);
  EXPECT_EQ(world.f.calls_to(w::kSqrtf)[0].farg(1), square);
  // b to a gives the same square through differences of the other sign.
  world.f.clear_calls();
  unit::cpu_fighter_distance(cpu, b, a);
  EXPECT_EQ(world.f.calls_to(w::kSqrtf)[0].farg(1), square);
  // A fighter with itself: +0.0.
  world.f.clear_calls();
  world.f.set_f32(a + 0xB0, -5.5f);
  unit::cpu_fighter_distance(cpu, a, a);
  EXPECT_EQ(world.f.calls_to(w::kSqrtf)[0].farg(1), 0.0);
  EXPECT_FALSE(std::signbit(world.f.calls_to(w::kSqrtf)[0].farg(1)));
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
      EXPECT_TRUE(std::isnan(got));
    } else {
      EXPECT_EQ(std::bit_cast<u64>(got), std::bit_cast<u64>(c.x));
    }
  }
}

TEST(CpuPlayerControls, TargetFighterAheadWithItsDeadZone) {
  struct Case {
    f32 facing;
    f32 target_x;  // the fighter stands at x = 10
    bool has_target;
    bool expected;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Case cases[] = {
      {1.0f, 0.0f, false, true},  {1.0f, 9.5f, true, true},    {1.0f, 8.0f, true, false},
      {1.0f, 12.0f, true, true},  {1.0f, 9.0f, true, false},   {-1.0f, 11.0f, true, false},
      {-1.0f, 8.0f, true, true},  {0.0f, 8.0f, true, true},    {1.0f, nan, true, false},
      {nan, 12.0f, true, false},  {nan, 10.5f, true, true},    {-1.0f, 10.99f, true, true},
  };
  for (const Case& c : cases) {
    CpuWorld world;
    const u32 own = world.add_fighter(10.0f, 0.0f);
    const u32 target = world.add_fighter(c.target_x, 0.0f);
    world.f.set_f32(own + 0x2C, c.facing);
    world.f.set_u32(own + 0x1ACC, c.has_target ? target : 0);
    EXPECT_EQ(unit::cpu_target_fighter_ahead(world.f.cpu(), own), c.expected) << c.facing << " " << c.target_x;
  }
}

TEST(CpuPlayerControls, TargetPointAheadGivesItsProduct) {
  struct Case {
    f32 facing, target_x;  // the fighter stands at x = 2.5
    bool ahead;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Case cases[] = {{-1.0f, 5.5f, false}, {1.0f, 5.5f, true}, {0.3f, 2.5f, true},
                        {0.3f, 2.7f, true},   {-0.3f, 2.7f, false}, {nan, 1.0f, false}};
  for (const Case& c : cases) {
    CpuWorld world;
    const u32 own = world.add_fighter(2.5f, 0.0f);
    world.f.set_f32(own + 0x2C, c.facing);
    world.f.set_f32(own + 0x1ADC, c.target_x);
    const auto got = unit::cpu_target_x_ahead(world.f.cpu(), own);
    const f64 product = ppc::fmuls(f64(c.facing), ppc::fsubs(f64(c.target_x), 2.5));
    EXPECT_EQ(got.ahead, c.ahead) << c.facing << " " << c.target_x;
    if (std::isnan(product)) {
      EXPECT_TRUE(std::isnan(got.product));
    } else {
      EXPECT_EQ(got.product, product);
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
    const u32 other = c.wall == kRightWall ? kLeftWall : kRightWall;
    world.f.stub(c.wall, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80000007; });
    world.f.stub(other, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x0BAD; });
    const u32 sp = world.f.cpu().regs.gpr[1];
    EXPECT_EQ(world.choose(kWallProbe, own), 0x80000007u);
    EXPECT_EQ(world.f.cpu().regs.gpr[1], sp);
    ASSERT_EQ(world.f.calls().size(), 1u);
    const auto& call = world.f.calls()[0];
    EXPECT_EQ(call.target, c.wall);
    EXPECT_EQ(call.lr, c.return_address);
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
      EXPECT_EQ(call.f_ps1[i], expected[i]) << i;
    }
  }
}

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

// The blast zones of the fixture: left -100, right 100, bottom -50, top 80;
// the margins here: x 10, y 12.
struct BlastCase {
  std::string what;
  f64 x, y;
  u32 expected;
  std::vector<u32> getters;  // in order
};

std::vector<u32> getter_calls(const CpuWorld& world) {
  std::vector<u32> out;
  for (const auto& c : world.f.calls()) out.push_back(c.target);
  return out;
}

TEST(CpuPlayerControls, BlastMarginTestsStopAtTheFirstSideBeyond) {
  const std::vector<u32> all = {w::kBlastLeft, w::kBlastRight, w::kBlastBottom, w::kBlastTop};
  const std::vector<u32> two = {w::kBlastLeft, w::kBlastRight};
  const std::vector<u32> three = {w::kBlastLeft, w::kBlastRight, w::kBlastBottom};
  const std::vector<BlastCase> cases = {
      {"inside", 0, 0, 0, all},
      {"on the left and bottom limits", -90, -38, 0, all},
      {"on the right and top limits", 90, 68, 0, all},
      {"past the left", -90.0001, 0, 1, {w::kBlastLeft}},
      {"past the right", 90.0001, 0, 1, two},
      {"past the bottom", 0, -38.0001, 1, three},
      {"past the top", 0, 68.0001, 1, all},
      {"both NaN", kNaN, kNaN, 0, all},
      {"x NaN, y past the bottom", kNaN, -40, 1, three},
      {"x past the left, y NaN", -95, kNaN, 1, {w::kBlastLeft}},
  };
  for (const BlastCase& c : cases) {
    SCOPED_TRACE(c.what);
    CpuWorld world;
    const u32 own = world.add_fighter(0.0f, 0.0f);
    world.f.set_f32(own + 0x2000, 12.0f);
    rt::Cpu& cpu = world.f.cpu();
    constexpr u32 kVec = 0x80450000;
    world.f.set_f32(kVec, f32(c.x));
    world.f.set_f32(kVec + 4, f32(c.y));
    const u32 r3 = cpu.regs.gpr[3] = 0x13572468;
    EXPECT_EQ(unit::cpu_outside_blast_margin(cpu, own, c.x, c.y), c.expected);
    EXPECT_EQ(getter_calls(world), c.getters);
    world.f.clear_calls();
    EXPECT_EQ(unit::cpu_outside_blast_margin_cpu_block(cpu, own, own + 0x1A88, c.x, c.y), c.expected);
    EXPECT_EQ(getter_calls(world), c.getters);
    world.f.clear_calls();
    EXPECT_EQ(unit::cpu_outside_blast_margin_vec(cpu, own, kVec), c.expected);
    EXPECT_EQ(getter_calls(world), c.getters);
    EXPECT_EQ(cpu.regs.gpr[3], r3);
  }
}

TEST(CpuPlayerControls, BlastMarginBoundsAreSingleSums) {
  // -100 + 0.1f rounds to single below the double sum: a point between the
  // two is inside.
  CpuWorld world;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  world.f.set_f32(own + 0x1FFC, 0.1f);
  rt::Cpu& cpu = world.f.cpu();
  const f64 single_bound = ppc::fadds(f64(0.1f), -100.0);
  const f64 double_bound = f64(0.1f) + -100.0;
  ASSERT_LT(single_bound, double_bound);
  const f64 between = (single_bound + double_bound) / 2;
  EXPECT_EQ(unit::cpu_outside_blast_margin(cpu, own, between, 0.0), 0u);
  EXPECT_EQ(unit::cpu_outside_blast_margin(cpu, own, single_bound - 1e-5, 0.0), 1u);
  // The right bound: 100 - 0.1f.
  const f64 right = ppc::fsubs(100.0, f64(0.1f));
  EXPECT_EQ(unit::cpu_outside_blast_margin(cpu, own, right, 0.0), 0u);
  EXPECT_EQ(unit::cpu_outside_blast_margin(cpu, own, right + 1e-5, 0.0), 1u);
}

TEST(CpuPlayerControls, BlastMarginsAreReadAfterEachGetter) {
  // Each getter moves the margins (and the vector's point); the side after it
  // sees the new values.
  struct Case {
    std::string what;
    f64 x, y;
    u32 expected_plain, expected_vec;
  };
  const std::vector<Case> cases = {
      {"the left margin after its getter", -80, 0, 1, 1},  // left margin 30: bound -70
      {"the right margin anew", 65, 0, 1, 1},              // right margin 40: bound 60
      {"the y margin anew for the top", 0, 45, 1, 1},      // top margin 40: bound 40
      {"inside all moved bounds", 0, 0, 0, 1},             // the vector's point moves out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool vec : {false, true}) {
      CpuWorld world;
      const u32 own = world.add_fighter(0.0f, 0.0f);
      constexpr u32 kVec = 0x80450000;
      world.f.set_f32(kVec, f32(c.x));
      world.f.set_f32(kVec + 4, f32(c.y));
      const auto set = [&](u32 addr, f32 v) { return [addr, v](rt::Cpu& cpu) { rt::write32(cpu, addr, bits(v)); }; };
      const auto edge_and = [](f64 edge, auto effect) {
        return [edge, effect](rt::Cpu& cpu) {
          effect(cpu);
          cpu.regs.fpr[1] = {edge, edge};
        };
      };
      world.f.stub(w::kBlastLeft, edge_and(-100.0, set(own + 0x1FFC, 30.0f)));
      world.f.stub(w::kBlastRight, edge_and(100.0, set(own + 0x1FFC, 40.0f)));
      world.f.stub(w::kBlastBottom, edge_and(-50.0, set(own + 0x2000, 12.0f)));
      // The top getter also moves the vector's y past any bound: the vector
      // form reads it anew.
      world.f.stub(w::kBlastTop, edge_and(80.0, [&](rt::Cpu& cpu) {
                     rt::write32(cpu, own + 0x2000, bits(40.0f));
                     rt::write32(cpu, kVec + 4, bits(c.what == "inside all moved bounds" ? 500.0f : f32(c.y)));
                   }));
      rt::Cpu& cpu = world.f.cpu();
      const u32 got = vec ? unit::cpu_outside_blast_margin_vec(cpu, own, kVec)
                          : unit::cpu_outside_blast_margin(cpu, own, c.x, c.y);
      EXPECT_EQ(got, vec ? c.expected_vec : c.expected_plain) << (vec ? "vector" : "plain");
    }
  }
}

TEST(CpuPlayerControls, BlastMarginVectorXIsReadAnewForTheRightSide) {
  CpuWorld world;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  constexpr u32 kVec = 0x80450000;
  world.f.set_f32(kVec, 0.0f);
  world.f.set_f32(kVec + 4, 0.0f);
  world.f.stub(w::kBlastLeft, [](rt::Cpu& cpu) {
    rt::write32(cpu, kVec, bits(95.0f));
    cpu.regs.fpr[1] = {-100.0, -100.0};
  });
  world.f.stub(w::kBlastBottom, [](rt::Cpu& cpu) {
    rt::write32(cpu, kVec, bits(0.0f));
    cpu.regs.fpr[1] = {-50.0, -50.0};
  });
  EXPECT_EQ(unit::cpu_outside_blast_margin_vec(world.f.cpu(), own, kVec), 1u);
  EXPECT_EQ(getter_calls(world), (std::vector<u32>{w::kBlastLeft, w::kBlastRight}));
}

TEST(CpuPlayerControls, BlockFormReadsTheRightAndYMarginsThroughTheBlock) {
  // A block address apart from the record's own shows which margin is read
  // where: left from the record, right and y through the block.
  struct Case {
    f64 x, y;
    u32 expected;
  };
  const Case cases[] = {
      {-85, 0, 0},   // left bound -90 (record margin 10), not -60
      {-95, 0, 1},
      {65, 0, 1},    // right bound 60 (block margin 40)
      {55, 0, 0},
      {0, -35, 1},   // bottom bound -30 (block margin 20)
      {0, -25, 0},
      {0, 65, 1},    // top bound 60
      {0, 55, 0},
  };
  for (const Case& c : cases) {
    CpuWorld world;
    const u32 own = world.add_fighter(0.0f, 0.0f);
    constexpr u32 kBlock = 0x80440000;
    world.f.set_f32(kBlock + 0x574, 40.0f);
    world.f.set_f32(kBlock + 0x578, 20.0f);
    world.f.set_f32(own + 0x2000, 2.0f);
    EXPECT_EQ(unit::cpu_outside_blast_margin_cpu_block(world.f.cpu(), own, kBlock, c.x, c.y), c.expected)
        << c.x << " " << c.y;
  }
}

TEST(CpuPlayerControls, IslandEndOnTheFacedSide) {
  constexpr u32 kIsland = 0x80450100;
  constexpr u32 kLine = 0x80000123;
  struct Case {
    std::string what;
    f32 facing, x;
    u32 airborne;
    bool island;
    u32 expected;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The island runs from -20 to 30.
  const std::vector<Case> cases = {
      {"facing right, 4.99 from the right end", 1.0f, 25.01f, 0, true, 1},
      {"facing right, exactly 5 from it", 1.0f, 25.0f, 0, true, 0},
      {"facing right, past the right end", 1.0f, 34.99f, 0, true, 1},
      {"facing right, 5 past it", 1.0f, 35.0f, 0, true, 0},
      {"facing right near the left end", 1.0f, -19.0f, 0, true, 0},
      {"facing zero is measured at the left end", 0.0f, -19.0f, 0, true, 1},
      {"facing NaN is measured at the left end", nan, -24.99f, 0, true, 1},
      {"facing left, exactly 5 in", -1.0f, -15.0f, 0, true, 0},
      {"facing left near the right end", -1.0f, 29.0f, 0, true, 0},
      {"no island", 1.0f, 29.0f, 0, false, 0},
      {"airborne", 1.0f, 29.0f, 1, true, 0},
      {"ground_or_air 2 is grounded", 1.0f, 29.0f, 2, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CpuWorld world;
    const u32 own = world.add_fighter(c.x, 0.0f);
    world.f.set_f32(own + 0x2C, c.facing);
    world.f.set_u32(own + 0xE0, c.airborne);
    world.f.set_u32(own + 0x83C, kLine);
    world.f.set_f32(kIsland + 0x08, -20.0f);
    world.f.set_f32(kIsland + 0x14, 30.0f);
    world.f.stub(kIslandOf, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.island ? kIsland : 0; });
    rt::Cpu& cpu = world.f.cpu();
    cpu.regs.gpr[3] = 0x2468ACE0;
    EXPECT_EQ(unit::cpu_eval_ground_island(cpu, own), c.expected);
    if (c.airborne == 1) {
      EXPECT_TRUE(world.f.calls().empty());
      EXPECT_EQ(cpu.regs.gpr[3], 0x2468ACE0u);
    } else {
      const auto calls = world.f.calls_to(kIslandOf);
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].arg(3), kLine);
      EXPECT_EQ(cpu.regs.gpr[3], c.island ? kIsland : 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::cpu_player_controls_test
