// The camera's one-step entry functions: flag setters and getters (only
// their own bits, only the low bit of the argument), the two-bit fields, the
// mode tests and setters, the transform copies, the quake stop and the
// wrappers that call one camera function with fixed arguments.
#include <gtest/gtest.h>

#include <limits>

#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

struct FlagCase {
  u32 setter, getter;  // 0: none
  u32 byte;
  u8 mask;
};

u8 byte_at(PortFixture& f, u32 offset) { return rt::read8(f.cpu(), cam(offset)); }

// Three starting values expose a setter that disturbs neighbouring bits. For mask 0x20 and a byte
// of 0x5A, setting gives 0x7A and clearing gives 0x5A again.
TEST(Sub37bShims, FlagSettersTouchOnlyTheirBit) {
  const FlagCase cases[] = {
      {0x80030A60, 0x80030A78, 0x399, 0x10}, {0x80030A8C, 0, 0x399, 0x08},
      {0x80030AE0, 0x80030AF8, 0x399, 0x20}, {0x80030B0C, 0x80030B24, 0x399, 0x01},
      {0x80030B38, 0x80030B50, 0x39A, 0x80}, {0x80030B64, 0x80030B7C, 0x39A, 0x40},
      {0x80030B90, 0x80030BA8, 0x39A, 0x20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setter);
    for (u8 before : {u8(0x00), u8(0xFF), u8(0x5A)}) {
      PortFixture f;
      register_camera(f);
      f.set_u8(cam(0x398), before);
      f.set_u8(cam(0x399), before);
      f.set_u8(cam(0x39A), before);
      // 3 has its second bit set as well, so a setter that didn't cut the argument down to one bit
      // could spill into a neighbouring flag.
      f.cpu().regs.gpr[3] = 3;
      f.call(c.setter);
      EXPECT_EQ(byte_at(f, c.byte), u8(before | c.mask));
      if (c.getter) {
        // A leftover value in r3 other than 1, so the getter has to produce the answer itself.
        f.cpu().regs.gpr[3] = 0xFFFF;
        f.call(c.getter);
        EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
      }
      f.cpu().regs.gpr[3] = 2;  // only the low bit counts
      f.call(c.setter);
      EXPECT_EQ(byte_at(f, c.byte), u8(before & ~c.mask));
      if (c.getter) {
        f.call(c.getter);
        EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
      }
      for (u32 other : {0x398u, 0x399u, 0x39Au}) {
        if (other != c.byte) {
          EXPECT_EQ(byte_at(f, other), before) << other;
        }
      }
    }
  }
}

// Bit 0x04 means hidden, so the setter stores the opposite of its argument. Unlike the setters
// above it tests the whole word against zero: 0x100 and 0x80000000 have a clear low bit and still
// make the stage visible.
TEST(Sub37bShims, StageVisibleStoresTheNegation) {
  constexpr u32 kSetVisible = 0x80030AA4, kVisible = 0x80030AC4;
  const struct {
    u32 arg;
    u8 byte;
    u32 visible;
  } cases[] = {{0, 0xFF, 0}, {1, 0xFF & ~0x04, 1}, {0x100, 0xFF & ~0x04, 1}, {0x80000000, 0xFF & ~0x04, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    PortFixture f;
    register_camera(f);
    // The bit starts in the state opposite to the expected one, so each case has to change it.
    f.set_u8(cam(0x399), 0xFB);
    if (c.arg) f.set_u8(cam(0x399), 0xFF);
    f.cpu().regs.gpr[3] = c.arg;
    f.call(kSetVisible);
    EXPECT_EQ(byte_at(f, 0x399), c.byte);
    f.call(kVisible);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.visible);
  }
}

// 5 is cut down to its low two bits, which is 1. In 0x5A the low field then gives 0x59; the field
// at shift 6 already holds 1, so that byte stays 0x5A until 3 is stored.
TEST(Sub37bShims, TwoBitFieldsTakeTheLowTwoBits) {
  const struct {
    u32 setter, getter, byte;
    u8 mask;
    u32 shift;
  } cases[] = {{0x80031074, 0x80031060, 0x398, 0x03, 0}, {0x800310A0, 0x8003108C, 0x399, 0xC0, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setter);
    PortFixture f;
    register_camera(f);
    f.set_u8(cam(c.byte), 0x5A);
    f.cpu().regs.gpr[3] = 5;
    f.call(c.setter);
    EXPECT_EQ(byte_at(f, c.byte), u8((0x5A & ~c.mask) | (1u << c.shift)));
    f.call(c.getter);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
    f.cpu().regs.gpr[3] = 3;
    f.call(c.setter);
    f.call(c.getter);
    EXPECT_EQ(f.cpu().regs.gpr[3], 3u);
  }
}

// The end value alone would also fit a single store, so the store log is compared: six byte stores
// clear 0x80 down to 0x04, and the two low bits survive.
TEST(Sub37bShims, ClearingTheRenderFlagsKeepsThePassField) {
  PortFixture f;
  register_camera(f);
  f.set_u8(cam(0x398), 0xFF);
  f.set_u8(cam(0x399), 0xFF);
  const auto texts = testing::store_texts(f.call(0x800310E8));
  EXPECT_EQ(byte_at(f, 0x398), 0x03u);
  EXPECT_EQ(byte_at(f, 0x399), 0xFFu);
  const std::vector<std::string> want = {"80453000: 7F", "80453000: 3F", "80453000: 1F",
                                         "80453000: 0F", "80453000: 07", "80453000: 03"};
  EXPECT_EQ(texts, want) << "one bit at a time, from the top";
}

// Test i answers 1 for mode 5 + i and 0 for the other modes tried, among them -1 and the modes on
// both sides of the range.
TEST(Sub37bShims, ModeTestsAndSetters) {
  const u32 tests[] = {0x8003010C, 0x80030130, 0x80030154, 0x80030178};
  for (i32 mode = -1; mode <= 9; ++mode) {
    PortFixture f;
    register_camera(f);
    f.set_u32(cam(camera::mode), u32(mode));
    for (u32 i = 0; i < 4; ++i) {
      f.call(tests[i]);
      EXPECT_EQ(f.cpu().regs.gpr[3], u32(mode == i32(5 + i))) << mode << " " << i;
    }
  }
  PortFixture f;
  register_camera(f);
  f.set_u32(cam(camera::mode), 7);
  f.call(0x8002F8F4);
  EXPECT_EQ(word(f, cam(camera::mode)), 4u);
  f.call(0x8002F474);
  EXPECT_EQ(word(f, cam(camera::mode)), 0u);
  f.set_u32(cam(0x000), 0x80612340);
  f.call(0x80030A50);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80612340u);
  for (u8 b : {u8(0x01), u8(0xFE)}) {
    f.set_u8(cam(0x341), b);
    f.call(0x8002F260);
    EXPECT_EQ(f.cpu().regs.gpr[3], u32(b & 1)) << "the transition-done flag";
  }
}

TEST(Sub37bShims, TransformCopiesAndTheQuakeStop) {
  PortFixture f;
  register_camera(f);
  // Each word carries its own index, which shows where a copy came from: the eye is words 6 to 8,
  // at offset 0x18, and the interest is words 0 to 2.
  for (u32 i = 0; i < 14; ++i) f.set_u32(kMain + 4 * i, 0x41000000 + i);
  f.cpu().regs.gpr[3] = 0x80600000;
  f.call(0x80030788);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(f, 0x80600000 + 4 * i), 0x41000006u + i) << "the eye";
  f.cpu().regs.gpr[3] = 0x80600010;
  f.call(0x800307AC);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(word(f, 0x80600010 + 4 * i), 0x41000000u + i) << "the interest";
  // Argument 3 picks the word at 0x8C + 3 * 4 = 0x98 in the camera, guest address 80452D00. A
  // single zero store is expected, so the other four words keep their values.
  for (u32 k = 0; k < 5; ++k) f.set_u32(cam(0x8C + 4 * k), 30 + k);
  f.cpu().regs.gpr[3] = 3;
  const auto texts = testing::store_texts(f.call(0x80031044));
  EXPECT_EQ(texts, (std::vector<std::string>{"80452D00: 00000000"}));
}

TEST(Sub37bShims, WrappersPassTheirFixedArguments) {
  {
    PortFixture f;
    register_camera(f);
    returns_r3(f, 0x80029044, 0x80615550);
    // The caller's 9 must be replaced by 0, while the callee's result comes back unchanged and the
    // stack pointer returns to its old value.
    f.cpu().regs.gpr[3] = 9;
    f.call(0x80029020);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), 0u) << "a box of kind 0";
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80615550u);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  {
    PortFixture f;
    register_camera(f);
    returns_r3(f, 0x80030BBC, 1);
    f.cpu().regs.gpr[3] = 0x80600000;
    f.cpu().regs.gpr[4] = 0x80600100;
    f.call(0x80030CD8);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), 0x8060001Cu) << "the box's bone position";
    EXPECT_EQ(f.calls()[0].arg(4), 0x80600100u);
    EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  }
  // The side bits are turned into a yes or no: 1 when no bit is set, otherwise 0. The caller's 77
  // doesn't reach the callee, which gets margin 0.
  for (u32 bits : {0u, 4u}) {
    PortFixture f;
    register_camera(f);
    returns_r3(f, kSideBits, bits);
    f.cpu().regs.gpr[3] = 0x80600000;
    f.cpu().regs.gpr[4] = 77;
    f.call(0x80031154);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), 0x80600000u);
    EXPECT_EQ(f.calls()[0].arg(4), 0u);
    EXPECT_EQ(f.cpu().regs.gpr[3], u32(bits == 0));
  }
  // The floating-point margin is converted as the PowerPC fctiwz instruction does it: towards
  // zero, so -0.9 gives 0 and -3.5 gives -3, with values out of range held at the 32-bit limits
  // and NaN giving 0x80000000.
  const struct {
    f64 margin;
    u32 passed;
  } truncations[] = {{-0.9, 0},
                     {12.7, 12},
                     {-3.5, 0xFFFFFFFD},
                     {std::numeric_limits<f64>::quiet_NaN(), 0x80000000},
                     {1e10, 0x7FFFFFFF},
                     {-1e10, 0x80000000}};
  for (const auto& t : truncations) {
    SCOPED_TRACE(t.margin);
    PortFixture f;
    register_camera(f);
    returns_r3(f, kSideBits, 1);
    f.cpu().regs.gpr[3] = 0x80600000;
    f.cpu().regs.fpr[1].ps0 = t.margin;
    f.call(0x8003118C);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(4), t.passed);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
  // The two entries call the same function and differ in the third argument. Only the low byte of
  // the first two counts: 0x1FF becomes -1 and 0x102 becomes 2.
  const struct {
    u32 at, third;
  } pause[] = {{0x8002F73C, 0}, {0x8002F760, 1}};
  for (const auto& p : pause) {
    SCOPED_TRACE(p.at);
    PortFixture f;
    register_camera(f);
    f.stub(0x8002F4D4);
    f.cpu().regs.gpr[3] = 0x1FF;
    f.cpu().regs.gpr[4] = 0x102;
    f.call(p.at);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), 0xFFFFFFFFu) << "low byte sign-extended";
    EXPECT_EQ(f.calls()[0].arg(4), 2u);
    EXPECT_EQ(f.calls()[0].arg(5), p.third);
  }
}

}  // namespace
}  // namespace korv::game::sub37b
