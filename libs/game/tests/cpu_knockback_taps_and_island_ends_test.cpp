// The CPU player's stick steering across the knockback, its R taps in
// kind-specific action states, and its goal choice at the island ends, with
// the command writers and the island searches as stand-ins.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "cpu_decision_fixture.h"
#include "guest_branch.h"

namespace korv::game::cpu_knockback_taps_and_island_ends_test {
namespace {

using cpu_player_test::kFighter;
using Pushes = std::vector<std::vector<u32>>;

constexpr u32 kFp = kFighter;
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kPush1 = 0x800B463C, kPush2 = 0x800B46B8;
constexpr u32 kLeftEnds = 0x800A4038, kRightEnds = 0x800A3908;
constexpr u32 kKnockback = 0x800AC5A0, kRTaps = 0x800ADC28, kEndGoal = 0x800A8DE4;

// The knockback constants at unusual values.
constexpr u32 kW1 = 0x804D8870, kW2 = 0x804D8874, kU = 0x804D8808, kS = 0x804D888C;

// Records each command as a small vector of bytes, so a test compares the whole sequence at once.
// The constructor leaves a fighter that steers: status bit 0x10 set, level 9 and counter 119. A
// test changes only the fields it is about.
class CpuKnockbackTapsAndEnds : public cpu_player_test::CpuPlayerFixture {
 protected:
  CpuKnockbackTapsAndEnds() {
    // Only the byte a writer stores counts.
    f.stub(kPush1, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4] & 0xFF}); });
    f.stub(kPush2, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4] & 0xFF, c.regs.gpr[5] & 0xFF}); });
    stubbed[kPush1] = stubbed[kPush2] = true;
    // One list of planted calls, eight to the two-byte writer and then eight to the one-byte
    // writer, serves both the knockback and the R taps.
    std::vector<u32> writers;
    writers.insert(writers.end(), 8, kPush2);
    writers.insert(writers.end(), 8, kPush1);
    plant(kKnockback, writers, {kPush1, kPush2});
    plant(kRTaps, writers, {kPush1, kPush2});
    plant(kEndGoal, {kLeftEnds, kLeftEnds, kLeftEnds, kRightEnds, kRightEnds, kRightEnds});
    // The window runs from 0.5 to 1.5. The length 1.25 times the scale 80 gives a deflection of at
    // most 100, which fits a signed byte.
    f.set_f32(kW1, 1.5f);
    f.set_f32(kW2, 0.5f);
    f.set_f32(kU, 1.25f);
    f.set_f32(kS, 80.0f);
    f.set_u8(kFp + 0x221A, 0x10);
    f.set_u32(kFp + 0x1A98, 9);
    f.set_u32(kFp + 0x1B04, 119);
  }
  // r30 as the caller leaves it: only the knockback's dead zone reads it.
  void go(u32 fn, u32 r5 = 0, u32 r30 = 0x30000030) {
    pushes.clear();
    f.cpu().regs.gpr[30] = r30;
    run(fn, kFp, 0, r5);
    EXPECT_EQ(f.cpu().regs.gpr[1], kTop);
  }
  Pushes pushes;
};

// --- Knockback steering ---

u32 truncated_byte(f32 v) { return u32(i32(v)) & 0xFF; }

struct SteerCase {
  const char* name;
  f32 vx, vy;
};

TEST_F(CpuKnockbackTapsAndEnds, StickAcrossTheKnockback) {
  const SteerCase cases[] = {
      {"right and up", 3.0f, 4.0f},   {"left and up", -3.0f, 4.0f},  {"right and down", 3.0f, -4.0f},
      {"straight up", 0.0f, 5.0f},    {"odd length", 1.0f, 2.0f},    {"long", -7.5f, -1.25f},
      {"at W1", 1.5f, 0.0f},          {"at W2", 0.0f, 0.5f},
  };
  // Level and counter stay as the constructor set them, so every row passes the chance test and
  // the result depends on the velocity alone.
  for (const SteerCase& c : cases) {
    f.set_f32(kFp + 0x8C, c.vx);
    f.set_f32(kFp + 0x90, c.vy);
    go(kKnockback, 0x12345687, 0xABCDEF9A);
    // Only vy * vy is rounded before the sum; the square of vx enters fmaf unrounded. Two plainly
    // rounded products could differ in the last bit of the speed.
    const f32 p = std::sqrt(std::fmaf(c.vx, c.vx, c.vy * c.vy));
    const f32 l = 1.25f / p, x = c.vx * l, y = c.vy * l;
    u32 stick_x, stick_y;
    // The stick stands at a right angle to the flight, turned so that its Y part is never
    // negative. For (3, 4) the scaled vector is (0.75, 1), giving X = -80, stored as 0xB0, and Y =
    // 60. For (-3, 4) it gives X = 80 and Y = 60. A vx of zero takes the second branch.
    if (c.vx > 0.0f) {
      stick_x = truncated_byte(80.0f * -y);
      stick_y = truncated_byte(80.0f * x);
    } else {
      stick_x = truncated_byte(80.0f * y);
      stick_y = truncated_byte(80.0f * -x);
    }
    EXPECT_EQ(pushes, (Pushes{{0x80, stick_x}, {0x81, stick_y}, {0x8E, 1}, {0x7F}})) << c.name;
  }
}

TEST_F(CpuKnockbackTapsAndEnds, SpeedInsideTheWindowPushesTheLeftoverRegisters) {
  f.set_f32(kFp + 0x8C, 0.6f);
  f.set_f32(kFp + 0x90, 0.8f);
  // Bit 0x40 asks for R, which appears as 0x09 between the stick commands and the wait.
  f.set_u8(kFp + 0x1B82, 0x40);
  go(kKnockback, 0x12345687, 0xABCDEF9A);
  EXPECT_EQ(pushes, (Pushes{{0x80, 0x87}, {0x81, 0x9A}, {0x09}, {0x8E, 1}, {0x7F}}));
  // The square root went through its stack slot.
  EXPECT_EQ(word(kTop - 48 + 12), std::bit_cast<u32>(std::sqrt(std::fmaf(0.6f, 0.6f, 0.8f * 0.8f))));
}

TEST_F(CpuKnockbackTapsAndEnds, ChanceByLevelAndCounter) {
  f.set_f32(kFp + 0x8C, 3.0f);
  f.set_f32(kFp + 0x90, 4.0f);
  struct Case {
    u32 level;
    i32 counter;
    bool steers;
  };
  // All thirteen rows fit the rule that the stick steers when counter % 120 is greater than 120 -
  // 12 * level, with the remainder keeping the counter's sign. Level 9 needs more than 12, so 13
  // and 133 pass while 12 and -107 fail. Level 11 needs more than -12, so 0 and -11 pass. For
  // 0x7FFFFFFF the remainder is 7, for 0x7FFFFFE4 it is 100.
  const Case cases[] = {{0, 119, false}, {0, -1, false},  {9, 13, true},   {9, 12, false}, {9, 133, true},
                        {9, -107, false}, {5, 61, true},  {5, 60, false},  {11, 0, true},  {11, -11, true},
                        {11, -13, false}, {9, 0x7FFFFFFF, false}, {9, 0x7FFFFFE4, true}};
  for (const Case& c : cases) {
    f.set_u32(kFp + 0x1A98, c.level);
    f.set_u32(kFp + 0x1B04, u32(c.counter));
    go(kKnockback);
    // A failed chance still pushes a stick position, the centre. The steered result for (3, 4) is
    // 0xB0 and 60, so the two cannot be confused.
    const Pushes centred = {{0x80, 0}, {0x81, 0}, {0x8E, 1}, {0x7F}};
    if (c.steers) {
      EXPECT_NE(pushes, centred) << c.level << " " << c.counter;
    } else {
      EXPECT_EQ(pushes, centred) << c.level << " " << c.counter;
    }
  }
}

TEST_F(CpuKnockbackTapsAndEnds, GiveUpWithoutTheStatusBit) {
  // Every bit but 0x10 is set, so no other status bit can stand in for it. The R request below is
  // set too and must go unanswered.
  f.set_u8(kFp + 0x221A, 0xEF);
  f.set_u8(kFp + 0x1B82, 0xFF);
  // The high bit shows that the whole word is copied to 0x1AA0, not just a low part of it.
  f.set_u32(kFp + 0x1AA4, 0x80000021);
  f.set_u32(kFp + 0x1AA0, 3);
  go(kKnockback);
  EXPECT_EQ(pushes, (Pushes{{0x0A}, {0x7F}}));
  EXPECT_EQ(word(kFp + 0x1AA0), 0x80000021u);
  // With the bit, the situation stays and R is pressed on request.
  f.set_u8(kFp + 0x221A, 0x10);
  // Level 0 fails the chance test, which shows that the R press does not depend on steering.
  f.set_u32(kFp + 0x1A98, 0);
  go(kKnockback);
  EXPECT_EQ(pushes, (Pushes{{0x80, 0}, {0x81, 0}, {0x09}, {0x8E, 1}, {0x7F}}));
  // Every bit but 0x40: no other bit of this byte may press R.
  f.set_u8(kFp + 0x1B82, 0xBF);
  go(kKnockback);
  EXPECT_EQ(pushes, (Pushes{{0x80, 0}, {0x81, 0}, {0x8E, 1}, {0x7F}}));
}

TEST_F(CpuKnockbackTapsAndEnds, KnockbackReadsItsConstantsFromMemory) {
  f.set_f32(kFp + 0x8C, 3.0f);
  f.set_f32(kFp + 0x90, 4.0f);
  f.set_f32(kS, 40.0f);
  f.set_f32(kU, 2.5f);
  go(kKnockback);
  // l = 2.5 / 5: X = 1.5, Y = 2; stick X = 40 x -2, stick Y = 40 x 1.5.
  EXPECT_EQ(pushes, (Pushes{{0x80, 0xB0}, {0x81, 60}, {0x8E, 1}, {0x7F}}));
  // A window that holds 5: the leftover registers.
  f.set_f32(kW1, 5.5f);
  f.set_f32(kW2, 4.5f);
  // The speed is still 5, now between 4.5 and 5.5, so the constants are read again on this run.
  go(kKnockback, 0x11, 0x22);
  EXPECT_EQ(pushes, (Pushes{{0x80, 0x11}, {0x81, 0x22}, {0x8E, 1}, {0x7F}}));
}

// --- R taps ---

TEST_F(CpuKnockbackTapsAndEnds, RTapsByKindAndState) {
  const Pushes short_tap = {{0x09}, {0x8E, 1}, {0x0A}};
  // The long tap is the short one with one more wait after the release.
  const Pushes long_tap = {{0x09}, {0x8E, 1}, {0x0A}, {0x8E, 1}};
  struct Case {
    u32 mode;
    i32 kind, followed, state;
    Pushes expected;
  };
  // Kind 4 goes by the kind at 0x2238 but has action states of its own: following 3 it taps in
  // state 456, not in 370 where kind 3 taps. It also gets the long tap there, while kind 3 gets
  // the short one. Mode 10 silences the taps and mode 9 does not.
  const Case cases[] = {
      {0, 3, 0, 370, short_tap},  {0, 3, 0, 344, {}},        {10, 3, 0, 370, {}},
      {9, 3, 0, 370, short_tap},  {0, 13, 0, 344, long_tap}, {0, 13, 0, 342, {}},
      {0, 16, 0, 342, long_tap},  {0, 16, 0, 343, long_tap}, {0, 16, 0, 344, {}},
      {0, 4, 3, 456, long_tap},   {0, 4, 3, 370, {}},        {0, 4, 13, 408, long_tap},
      {0, 4, 13, 344, {}},        {0, 4, 16, 501, long_tap}, {0, 4, 16, 502, long_tap},
      {0, 4, 16, 342, {}},        {0, 4, 4, 456, {}},        {10, 4, 16, 501, {}},
      {0, 5, 3, 370, {}},         {0, 0, 0, 370, {}},        {0, -3, 0, 370, {}},
  };
  for (const Case& c : cases) {
    f.set_u32(kFp + 0x1AA0, c.mode);
    f.set_u32(kFp + 0x4, u32(c.kind));
    f.set_u32(kFp + 0x2238, u32(c.followed));
    f.set_u32(kFp + 0x10, u32(c.state));
    go(kRTaps);
    EXPECT_EQ(pushes, c.expected) << c.mode << " " << c.kind << " " << c.followed << " " << c.state;
  }
}

// --- Goal choice at the island ends ---

struct EndCase {
  const char* name;
  f32 facing;
  u32 first_left, first_right;  // the answers of the first-found searches
  std::vector<std::pair<u32, u32>> calls;  // (search, r4)
};

TEST_F(CpuKnockbackTapsAndEnds, IslandEndSearchOrder) {
  // Only a facing above zero starts with the left ends; zero and NaN take the other order. A third
  // call, with r4 = 0, goes back to the side asked first once both searches with r4 = 1 have
  // answered 0. The answer 0x100 has a zero low byte, so the whole word must be tested.
  const EndCase cases[] = {
      {"right: left end found", 1.0f, 1, 1, {{kLeftEnds, 1}}},
      {"right: right end found", 1.0f, 0, 1, {{kLeftEnds, 1}, {kRightEnds, 1}}},
      {"right: none, nearest left", 1.0f, 0, 0, {{kLeftEnds, 1}, {kRightEnds, 1}, {kLeftEnds, 0}}},
      {"left: right end found", -1.0f, 1, 1, {{kRightEnds, 1}}},
      {"left: none, nearest right", -1.0f, 0, 0, {{kRightEnds, 1}, {kLeftEnds, 1}, {kRightEnds, 0}}},
      {"facing 0", 0.0f, 0, 0, {{kRightEnds, 1}, {kLeftEnds, 1}, {kRightEnds, 0}}},
      {"facing NaN", NAN, 1, 0, {{kRightEnds, 1}, {kLeftEnds, 1}}},
      {"answer 0x100 counts", 1.0f, 0x100, 0, {{kLeftEnds, 1}}},
  };
  for (const EndCase& c : cases) {
    u32 distance_at_call = 0;
    const auto answer = [&](u32 first) {
      // The answer is captured by value because the parameter is gone once this returns. The
      // distance is captured by reference, so both searches share one record of it, and the stubs
      // are set anew for each case.
      return [&, first](rt::Cpu& cpu) {
        // Zero means nothing recorded yet, so only the first search fills it in. This proves that
        // the distance is stored before any search runs.
        if (distance_at_call == 0) distance_at_call = rt::read32(cpu, kFp + 0x1AE4);
        cpu.regs.gpr[3] = cpu.regs.gpr[4] == 1 ? first : 0x5A;
      };
    };
    f.stub(kLeftEnds, answer(c.first_left));
    f.stub(kRightEnds, answer(c.first_right));
    f.set_f32(kFp + 0x2C, c.facing);
    // Every bit but 0x20, so the 0xFF expected afterwards means that this bit was set and no other
    // was lost.
    f.set_u8(kFp + 0x1B82, 0xDF);
    f.set_u32(kFp + 0x1AE4, 0);
    go(kEndGoal);
    std::vector<std::pair<u32, u32>> calls;
    for (const testing::StubCall& call : f.calls()) {
      calls.push_back({call.target, call.arg(4)});
      EXPECT_EQ(call.arg(3), kFp) << c.name;
    }
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_EQ(distance_at_call, std::bit_cast<u32>(10000.0f)) << c.name;
    EXPECT_EQ(byte(kFp + 0x1B82), 0xFF) << c.name;
  }
}

TEST_F(CpuKnockbackTapsAndEnds, IslandEndBitSetDoesNothing) {
  f.set_u8(kFp + 0x1B82, 0x20);
  f.set_u32(kFp + 0x1AE4, 0x1234);
  const mem::WriteLog log = run(kEndGoal);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(word(kFp + 0x1AE4), 0x1234u);
  // Writes outside the 0x2400 bytes of the fighter are allowed, such as those to the stack.
  for (const mem::WriteLogEntry& e : log) EXPECT_TRUE(e.addr < kFp || e.addr >= kFp + 0x2400) << std::hex << e.addr;
  // The bit is set by a byte store that changes only it.
  f.set_u8(kFp + 0x1B82, 0x5F);
  const mem::WriteLog second = run(kEndGoal);
  std::vector<std::vector<u8>> stores;
  for (const mem::WriteLogEntry& e : second)
    if (e.addr == kFp + 0x1B82) stores.push_back(e.data);
  // One store of one byte: 0x5F with bit 0x20 added is 0x7F. A wider store starting here would
  // fail on its data length, and a second store on the count.
  EXPECT_EQ(stores, (std::vector<std::vector<u8>>{{0x7F}}));
}

}  // namespace
}  // namespace korv::game::cpu_knockback_taps_and_island_ends_test
