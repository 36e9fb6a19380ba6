// The random item spawner's per-frame step and its spawn point on the port
// fixture: the debug switch that holds the timer, the countdown that fires
// only at exactly zero, the kind drawn, the free point, the description of
// the new item, its appear effect, and the re-armed interval with its stage
// factor, which every step that fired re-arms whatever became of the spawn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_core34_block_calls.h"
#include "item_fp_oracles.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::bits;

// Both functions belong to the unit under test. The step calls the point function, so most tests
// replace the latter with a stub and only the last one runs it for real.
constexpr u32 kStep = 0x8026C88C, kPoint = 0x8026CB3C;
constexpr u32 kEnabled = 0x80225D54, kDrawKind = 0x8026C75C, kFacing = 0x8026B684, kCreate = 0x80268B18;
constexpr u32 kEffect = 0x8005FDDC, kAppeared = 0x80274ED8, kFrequency = 0x8016AE80, kRandf = 0x80380528;
constexpr u32 kStageId = 0x80225194, kStageFactor = 0x801C2AE8, kStagePoint = 0x80224FDC, kInside = 0x8004D024;
// The word at kState is the timer, and the address just behind it is what the step passes when it
// draws a kind. kNew stands for the created item, and kOut is a buffer for the point function.
constexpr u32 kState = 0x804A0E30, kCommon = 0x80560000, kNew = 0x80700000, kOut = 0x80A9E000;

using item_fp::truncated;

// The fields are the answers of the stubs, read when the call happens, so a test changes them
// between construction and the step. The defaults lead to a complete spawn.
struct Scene {
  testing::PortFixture f;
  u32 enabled = 1, kind = 7, point_free = 1, made = kNew;
  i32 frequency = 3, min = 100, max = 300;
  f32 draw = 0.25f, factor = 1.5f;
  std::vector<u8> desc;

  // With the spawn point as a stand-in, or as the unit's own.
  explicit Scene(bool point_stand_in = true) {
    f.register_unit("vantor/it/itspawn");
    // Each pair gives the address a call returns to, followed by its target, so the branch itself
    // is one word before the first number. Calls in direct succession, such as the three from
    // 0x8026C98C, are therefore four bytes apart.
    plant_block_calls(f, {{0x8026C8B0, kEnabled},
                          {0x8026C8D8, kDrawKind},
                          {0x8026C8F4, kPoint},
                          {0x8026C91C, kFacing},
                          {0x8026C95C, kCreate},
                          {0x8026C98C, kEffect},
                          {0x8026C990, kAppeared},
                          {0x8026C994, kFrequency},
                          {0x8026C9A8, kRandf},
                          {0x8026C9FC, kStageId},
                          {0x8026CA00, kStageFactor}});
    plant_block_calls(f, {{0x8026CB54, kStagePoint}, {0x8026CB74, kInside}});
    f.stub(kEnabled, [this](rt::Cpu& c) { c.regs.gpr[3] = enabled; });
    f.stub(kDrawKind, [this](rt::Cpu& c) { c.regs.gpr[3] = kind; });
    if (point_stand_in)
      f.stub(kPoint, [this](rt::Cpu& c) {
        // Writes 10, 11 and 12 through the pointer it was given, so the test can see where the
        // step keeps the point and where it copies it.
        for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits(10.0f + f32(i)));
        c.regs.gpr[3] = point_free;
      });
    // This double lies between two singles and nearer to the one further from zero. Rounding would
    // give 0xBF800001 and cutting gives 0xBF800000, so the stored word shows which of the two
    // happened.
    f.stub(kFacing, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0000001, -1.0000001}; });
    // The description lives in the step's stack frame, so its 0x48 bytes are copied while the call
    // is running; later calls may reuse that memory. An answer of 0 means that no item was made.
    f.stub(kCreate, [this](rt::Cpu& c) {
      desc.clear();
      for (u32 o = 0; o < 0x48; ++o) desc.push_back(rt::read8(c, c.regs.gpr[3] + o));
      c.regs.gpr[3] = made;
    });
    f.stub(kEffect);
    f.stub(kAppeared);
    f.stub(kFrequency, [this](rt::Cpu& c) { c.regs.gpr[3] = u32(frequency); });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(draw), f64(draw)}; });
    f.stub(kStageId, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1F; });
    f.stub(kStageFactor, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(factor), f64(factor)}; });
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(0x804DC6A0, 0.0f);
    // The double 2^52 + 2^31, which the step subtracts to turn an integer into a float. An integer
    // with its sign bit flipped is placed in the low word under 0x43300000; for 100 the low word
    // is 0x80000064, and the subtraction leaves exactly 100.
    rt::write64(f.cpu(), 0x804DC698, 0x4330000080000000ull);
  }
  // The table at +0xFC holds pairs of minimum and maximum, eight bytes for each frequency.
  // Frequency 3 uses +0x114 and +0x118.
  void set_interval() {
    f.set_u32(kCommon + 0xFC + 8 * u32(frequency), u32(min));
    f.set_u32(kCommon + 0x100 + 8 * u32(frequency), u32(max));
  }
  // Writes the interval table from the fields first, so they must be set before this is called.
  // The timer is planted as it stands before the countdown.
  void step(i32 timer) {
    set_interval();
    f.set_u32(kState, u32(timer));
    // The stack byte that takes the flag bit, with the other bits set.
    f.set_u8(f.cpu().regs.gpr[1] - 152 + 12 + 0x44, 0x35);
    f.cpu().regs.gpr[3] = 0x80710000;
    f.call(kStep);
  }
  i32 timer() { return i32(rt::read32(f.cpu(), kState)); }
  // Follows the step's arithmetic in the same order, because each rounding can change the result:
  // one fused multiply-add, cut to an integer, back to single, times the factor, cut again. The
  // defaults give 200 * 0.25 + 100 = 150, and 150 * 1.5 = 225.
  i32 interval() const { return truncated(f32(truncated(std::fmaf(f32(max - min), draw, f32(min)))) * factor); }
};

// A step that fired must end with these four calls in this order, whether or not an item came of
// it.
const std::vector<u32> kRearm{kFrequency, kRandf, kStageId, kStageFactor};

std::vector<u32> then_rearm(std::vector<u32> calls) {
  calls.insert(calls.end(), kRearm.begin(), kRearm.end());
  return calls;
}

TEST(ItemCore34SpawnerStep, TheCountdown) {
  struct Case {
    const char* what;
    u32 enabled;
    i32 timer, after;
    bool fires;
  };
  // The timer is lowered first and then compared with zero, so 1 fires while 0 goes on to -1 and
  // keeps falling. With spawns off it is not lowered at all.
  const Case cases[] = {{"spawns off: the timer holds", 0, 1, 1, false},
                        {"counting down", 1, 5, 4, false},
                        {"a zero timer goes below", 1, 0, -1, false},
                        {"a negative timer never fires", 1, -7, -8, false},
                        {"one fires", 1, 1, 0, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.enabled = k.enabled;
    // This value means that no kind was drawn, which keeps the firing row down to the draw and the
    // re-arming.
    s.kind = 0xFFFFFFFF;
    s.step(k.timer);
    if (k.fires) {
      EXPECT_EQ(sub27_tests::call_targets(s.f), then_rearm({kEnabled, kDrawKind}));
      // The countdown reaches the 0 given in the table, but the new interval of 225 has replaced
      // it by the time the step returns.
      EXPECT_EQ(s.timer(), s.interval());
      EXPECT_EQ(s.f.calls_to(kDrawKind).at(0).arg(3), kState + 4);
    } else {
      EXPECT_EQ(sub27_tests::call_targets(s.f), std::vector<u32>{kEnabled});
      EXPECT_EQ(s.timer(), k.after);
    }
  }
}

TEST(ItemCore34SpawnerStep, ASpawnDescribesTheItemAndShowsTheEffect) {
  Scene s;
  // The step's frame begins 152 bytes below the caller's stack pointer, and the item description
  // starts 12 bytes into it. These offsets must follow the port if its frame layout changes.
  const u32 frame = s.f.cpu().regs.gpr[1] - 152, d = frame + 12;
  s.step(1);
  EXPECT_EQ(sub27_tests::call_targets(s.f), then_rearm({kEnabled, kDrawKind, kPoint, kFacing, kCreate, kEffect, kAppeared}));
  // The point is written straight into the description at +0x20, and the facing call reads it
  // there, so the point has to be found before the facing is asked for.
  EXPECT_EQ(s.f.calls_to(kPoint).at(0).arg(3), d + 0x20);
  EXPECT_EQ(s.f.calls_to(kFacing).at(0).arg(3), d + 0x20);
  EXPECT_EQ(s.f.calls_to(kCreate).at(0).arg(3), d);
  ASSERT_EQ(s.desc.size(), 0x48u);
  // Joins four bytes with the highest first, the byte order of the emulated memory.
  auto word = [&](u32 o) { return u32(s.desc[o]) << 24 | u32(s.desc[o + 1]) << 16 | u32(s.desc[o + 2]) << 8 | s.desc[o + 3]; };
  EXPECT_EQ(word(0x00), 0u);
  EXPECT_EQ(word(0x04), 0u);
  EXPECT_EQ(word(0x08), 7u);
  for (u32 i = 0; i < 3; ++i) {
    // The same point appears twice, at +0x14 and +0x20, and the three words after the second copy
    // are zero.
    EXPECT_EQ(word(0x14 + 4 * i), bits(10.0f + f32(i))) << i;
    EXPECT_EQ(word(0x20 + 4 * i), bits(10.0f + f32(i))) << i;
    EXPECT_EQ(word(0x2C + 4 * i), 0u) << i;
  }
  // Stored as stfs stores a double: the fraction cut, not rounded.
  EXPECT_EQ(word(0x38), 0xBF800000u);
  EXPECT_EQ(s.desc[0x3C], 0);
  EXPECT_EQ(s.desc[0x3D], 0);
  EXPECT_EQ(word(0x40), 0u);
  // The byte held 0x35 before the step, and 0x35 with 0x80 added is 0xB5: the step sets the top
  // bit and keeps the other seven as it found them.
  EXPECT_EQ(s.desc[0x44], 0xB5);
  const auto fx = s.f.calls_to(kEffect);
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_EQ(fx[0].arg(3), 1056u);
  EXPECT_EQ(fx[0].arg(4), kNew);
  EXPECT_EQ(fx[0].arg(5), d + 0x20);
  EXPECT_FALSE(fx[0].float_args());
  // Every call returns to the block after it.
  for (const testing::StubCall& c : s.f.calls()) EXPECT_EQ(rt::read32(s.f.cpu(), c.lr - 4) >> 26, 18u) << std::hex << c.target;
  EXPECT_EQ(s.timer(), s.interval());
}

TEST(ItemCore34SpawnerStep, AFailedSpawnStillRearms) {
  struct Case {
    const char* what;
    u32 kind, point_free, made;
    std::vector<u32> calls;
  };
  // Each row breaks off one stage later than the row before, and everything after the failure is
  // left out up to the re-arming. Neither the effect nor the appear call may happen without an
  // item.
  const Case cases[] = {
      {"no kind", 0xFFFFFFFF, 1, kNew, {kEnabled, kDrawKind}},
      {"no free point", 7, 0, kNew, {kEnabled, kDrawKind, kPoint}},
      {"the creation failed", 7, 1, 0, {kEnabled, kDrawKind, kPoint, kFacing, kCreate}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.kind = k.kind;
    s.point_free = k.point_free;
    s.made = k.made;
    s.step(1);
    EXPECT_EQ(sub27_tests::call_targets(s.f), then_rearm(k.calls));
    EXPECT_EQ(s.timer(), s.interval());
  }
}

TEST(ItemCore34SpawnerStep, TheInterval) {
  struct Case {
    i32 frequency, min, max;
    f32 draw, factor;
  };
  // The rows include equal bounds, a minimum above the maximum (50 and 10), a negative interval
  // and fractions that get cut: 10 and 40 with a draw of 0.5 give 25, and 25 * 1.5 = 37.5 becomes
  // 37. In the last row the maximum rounds to 2^31 as a single, beyond the largest i32, so the
  // conversion back to an integer has to cope with overflow.
  const Case cases[] = {{0, 30, 30, 0.9f, 1.0f},      {2, 10, 40, 0.5f, 1.5f},     {1, 100, 300, 0.7f, 0.75f},
                        {4, 50, 10, 0.3f, 1.0f},      {3, 600, 1200, 0.99f, 0.01f}, {1, -20, 20, 0.1f, 2.0f},
                        {5, 0, 0x7FFFFFF0, 1.0f, 4.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.min << " " << k.max << " " << k.draw << " " << k.factor);
    Scene s;
    s.frequency = k.frequency;
    s.min = k.min;
    s.max = k.max;
    s.draw = k.draw;
    s.factor = k.factor;
    s.kind = 0xFFFFFFFF;
    s.step(1);
    EXPECT_EQ(s.timer(), s.interval());
    EXPECT_EQ(s.f.calls_to(kStageFactor).at(0).arg(3), 0x1Fu);
    // The conversions go through the frame's scratch doubles.
    const u32 frame = s.f.cpu().regs.gpr[1] - 152;
    EXPECT_EQ(rt::read32(s.f.cpu(), frame + 120), 0x43300000u);
    // The low word holds the integer with its sign bit flipped: a minimum of 10 is stored as
    // 0x8000000A, and a difference of -40 as 0x7FFFFFD8.
    EXPECT_EQ(rt::read32(s.f.cpu(), frame + 124), u32(k.min) ^ 0x80000000u);
    EXPECT_EQ(rt::read32(s.f.cpu(), frame + 132), u32(k.max - k.min) ^ 0x80000000u);
    EXPECT_EQ(rt::read32(s.f.cpu(), frame + 108), u32(truncated(std::fmaf(f32(k.max - k.min), k.draw, f32(k.min)))) ^ 0x80000000u);
  }
}

TEST(ItemCore34SpawnerStep, TheSpawnPoint) {
  struct Case {
    u32 stage_point, inside, result;
  };
  // The point is accepted only if the stage supplied one and the inside check answered zero. The
  // 0x80 row shows that any nonzero answer rejects it, not just 1.
  for (const Case& k : {Case{0, 0, 0}, Case{1, 0, 1}, Case{1, 1, 0}, Case{1, 0x80, 0}}) {
    SCOPED_TRACE(::testing::Message() << k.stage_point << " " << k.inside);
    // Passing false leaves the point function without a stub, so the ported code runs and the two
    // functions it calls are stubbed here instead.
    Scene s(false);
    s.f.stub(kStagePoint, [&k](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], bits(3.0f));
      rt::write32(c, c.regs.gpr[3] + 4, bits(4.0f));
      c.regs.gpr[3] = k.stage_point;
    });
    s.f.stub(kInside, [&k](rt::Cpu& c) { c.regs.gpr[3] = k.inside; });
    // The stage stub writes only x and y, so this marker shows what the point function itself does
    // to the third word.
    s.f.set_u32(kOut + 8, 0x12345678);
    s.f.cpu().regs.gpr[3] = kOut;
    s.f.call(kPoint);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], k.result);
    EXPECT_EQ(s.f.calls_to(kStagePoint).at(0).arg(3), kOut);
    EXPECT_EQ(s.f.calls_to(kStagePoint).at(0).lr, 0x8026CB54u);
    // With a point from the stage, the third coordinate is set to zero; without one, the function
    // gives up before touching it and never asks the inside check.
    EXPECT_EQ(rt::read32(s.f.cpu(), kOut + 8), k.stage_point ? 0u : 0x12345678u);
    const auto inside = s.f.calls_to(kInside);
    ASSERT_EQ(inside.size(), k.stage_point ? 1u : 0u);
    if (k.stage_point) {
      EXPECT_EQ(inside[0].arg(3), kOut);
      EXPECT_EQ(inside[0].lr, 0x8026CB74u);
    }
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
