// The slope tilt of a standing fighter and the alignment switches on the port
// fixture: the floor angle signed by the facing, the neighbour rule of short
// lines, the limit from the common data, the cases that do nothing, and the
// switch bits across the byte boundary with the reset of the tilt.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;

// Feeds one guest function a floor line, its end points and its two neighbours through stubs, then
// reads the tilt from the recorded ftPartSetRotX call. The fighter's own floor angle comes first;
// the line's ends decide whether it is short, and only then are the neighbours asked for their
// kind and normal. The chosen angle is limited and signed before it is handed over. A second
// function writes the switch bits that gate the first one. Since the arctangent stub returns x,
// the tests write angles in radians straight into the normals.
constexpr u32 ft_80089B08 = 0x80089B08;
constexpr u32 ft_8008A1B8 = 0x8008A1B8;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 mpLineGetNext = 0x8004DB78;
constexpr u32 mpLineGetPrev = 0x8004DC04;
constexpr u32 mpLineGetV1Pos = 0x80054B14;
constexpr u32 mpLineGetV0Pos = 0x80054BC0;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpLineGetNormal = 0x80054DFC;
constexpr u32 ftPartSetRotX = 0x8007592C;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
constexpr u32 kCommonData = 0x80520000;
constexpr i32 kLine = 7, kNext = 8, kPrev = 6;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ft_0899");
    engine_smoke::plant_bl_calls(f, ft_80089B08,
                              {atan2f, mpLineGetV1Pos, mpLineGetV0Pos, mpLineGetNext, mpLineGetKind, mpLineGetNormal,
                               atan2f, mpLineGetPrev, mpLineGetKind, mpLineGetNormal, atan2f, ftPartSetRotX});
    engine_smoke::plant_bl_calls(f, ft_8008A1B8, {ftPartSetRotX});
    // The arctangent stand-in answers its first argument: the "angle" of a
    // normal is its x.
    f.stub(atan2f, [](rt::Cpu& c) { c.regs.fpr[1] = {c.regs.fpr[1].ps0, c.regs.fpr[1].ps0}; });
    // One end sits at (length, 0) and the other at the origin, so the line is exactly as long as
    // the length field.
    f.stub(mpLineGetV1Pos, [this](rt::Cpu& c) { put(c, c.regs.gpr[4], length, 0.0f); });
    f.stub(mpLineGetV0Pos, [this](rt::Cpu& c) { put(c, c.regs.gpr[4], 0.0f, 0.0f); });
    f.stub(mpLineGetNext, [this](rt::Cpu& c) { c.regs.gpr[3] = u32(next); });
    f.stub(mpLineGetPrev, [this](rt::Cpu& c) { c.regs.gpr[3] = u32(prev); });
    // The line number in r3 tells the neighbours apart: kNext gets the next line's kind and any
    // other number the previous line's.
    f.stub(mpLineGetKind, [this](rt::Cpu& c) {
      c.regs.gpr[3] = i32(c.regs.gpr[3]) == kNext ? next_kind : prev_kind;
    });
    f.stub(mpLineGetNormal, [this](rt::Cpu& c) {
      put(c, c.regs.gpr[4], i32(c.regs.gpr[3]) == kNext ? next_angle : prev_angle, 1.0f);
    });
    f.stub(ftPartSetRotX);
    f.set_u32(0x804D6554, kCommonData);
    f.set_f32(kCommonData + 0x804, 30.0f);
    f.set_u32(kGObj + 0x2C, kF);
    f.set_f32(kF + 0x2C, 1.0f);
    f.set_u32(kF + 0x83C, u32(kLine));
    f.set_f32(kF + 0x848, 0.98f);
    // Bit 0x01 is the tilt switch; with it clear the function returns before its first call.
    f.set_u8(kF + 0x221C, 0x01);
  }
  static void put(rt::Cpu& c, u32 at, f32 x, f32 y) {
    rt::write32(c, at, bits(x));
    rt::write32(c, at + 4, bits(y));
    rt::write32(c, at + 8, 0);
  }
  void run(f32 own_angle) {
    f.set_f32(kF + 0x844, own_angle);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(ft_80089B08);
  }
  std::vector<u32> targets() const { return call_targets(f); }
  // Narrows the recorded double back to a float and returns its bits, so that the sign of zero and
  // the last bit count. At least one ftPartSetRotX call must have been made.
  u32 tilt() const { return std::bit_cast<u32>(f32(f.calls_to(ftPartSetRotX).back().farg(1))); }

  testing::PortFixture f;
  f32 length = 100.0f, next_angle = 0.4f, prev_angle = 0.2f;
  i32 next = kNext, prev = kPrev;
  u32 next_kind = 1, prev_kind = 1;
};

class Sub27SlopeTilt : public ::testing::Test, public Scene {};

TEST_F(Sub27SlopeTilt, ALongLineTiltsByItsOwnAngleSignedByTheFacing) {
  f.set_f32(kF + 0x2C, -1.0f);
  run(0.1f);
  // A length of 100 is past the short-line rule, so neither neighbour is looked up.
  EXPECT_EQ(targets(), (std::vector<u32>{atan2f, mpLineGetV1Pos, mpLineGetV0Pos, ftPartSetRotX}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].farg(1), f64(0.1f));
  EXPECT_EQ(c[0].farg(2), f64(0.98f));
  EXPECT_EQ(c[1].arg(3), u32(kLine));
  // The two end points go to separate 12-byte vectors on the function's stack, at 0x30 and 0x24.
  EXPECT_EQ(c[1].arg(4), c[1].sp + 0x30);
  EXPECT_EQ(c[2].arg(3), u32(kLine));
  EXPECT_EQ(c[2].arg(4), c[2].sp + 0x24);
  EXPECT_EQ(c[3].arg(3), kF);
  EXPECT_EQ(c[3].arg(4), 0u);
  EXPECT_EQ(tilt(), bits(-1.0f * 0.1f));
}

struct Neighbours {
  const char* what;
  u32 next_kind, prev_kind;
  i32 next, prev;
  f32 own;
  f32 want;
};

TEST_F(Sub27SlopeTilt, AShortLineTakesItsNeighboursAngleWhenItDiffersEnough) {
  // fma rounds the sum only once, which the bit comparison needs; the result is about 0.3, half of
  // 0.2 + 0.4.
  const f32 both = 0.5f * std::fma(1.0f, 0.2f, 0.4f);
  // Only bit 0 of the kind marks a floor, so 3 counts and 0xFE does not. A next floor alone gives
  // its full 0.4, while a previous floor alone is halved to 0.1. The own angle survives small
  // differences: 0.14 against 0 is about 8 degrees and is kept, 0.21 is about 12 and gives way to
  // 0.
  const Neighbours cases[] = {
      {"both floors", 1, 1, kNext, kPrev, 0.05f, both},
      {"only the next", 1, 0, kNext, kPrev, 0.05f, 0.4f},
      {"only the previous, halved", 0xFE, 3, kNext, kPrev, 0.3f, 0.5f * std::fma(1.0f, 0.2f, 0.0f)},
      {"no neighbour line", 1, 1, -1, -1, 0.21f, 0.0f},
      {"no floor neighbour, 12 degrees", 0, 0, kNext, kPrev, 0.21f, 0.0f},
      {"no floor neighbour, 8 degrees", 0, 0, kNext, kPrev, 0.14f, 0.14f},
      {"close enough keeps the own angle", 1, 1, kNext, kPrev, 0.2f, 0.2f},
  };
  for (const Neighbours& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.length = 2.0f;
    s.next_kind = c.next_kind;
    s.prev_kind = c.prev_kind;
    s.next = c.next;
    s.prev = c.prev;
    s.run(c.own);
    EXPECT_EQ(s.tilt(), bits(c.want));
    EXPECT_EQ(s.f.calls_to(mpLineGetNext)[0].arg(3), u32(kLine));
    EXPECT_EQ(s.f.calls_to(mpLineGetPrev)[0].arg(3), u32(kLine));
    for (const auto& n : s.f.calls_to(mpLineGetNormal)) EXPECT_EQ(n.arg(4), n.sp + 0x14);
  }
}

TEST_F(Sub27SlopeTilt, ADegenerateLineIsShort) {
  // The line has no extent but still takes the neighbour path. With no floor on either side the
  // neighbour angle is 0, and the own 0.3, about 17 degrees, is too far from it to be kept.
  length = 0.0f;
  next_kind = 0;
  prev_kind = 0;
  run(0.3f);
  EXPECT_EQ(tilt(), bits(0.0f));
  EXPECT_EQ(f.calls_to(mpLineGetNext).size(), 1u);
}

TEST_F(Sub27SlopeTilt, TheTiltIsLimitedKeepingItsSign) {
  // The common data holds the limit in degrees, so 30 becomes about 0.5236 radians: 1.0 is cut to
  // it, while 0.5 lies just below and passes.
  const f32 lim = 0.017453292f * 30.0f;
  struct Case {
    f32 own, want;
  };
  const Case cases[] = {{1.0f, lim}, {-1.0f, -lim}, {0.5f, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own);
    Scene s;
    s.run(c.own);
    EXPECT_EQ(s.tilt(), bits(c.want));
  }
  Scene n;
  // NaN fails both limit comparisons and comes through as NaN, which is tested as a value unequal
  // to itself because its exact bits are not fixed here.
  n.run(kNaN);
  const f32 got = std::bit_cast<f32>(n.tilt());
  EXPECT_TRUE(got != got);
}

TEST_F(Sub27SlopeTilt, NothingRunsInTheAirWhenSuppressedOrSwitchedOff) {
  struct Case {
    const char* what;
    u32 addr, value;
    bool byte;
  };
  const Case cases[] = {{"airborne", kF + 0xE0, 1, false},
                        {"suppressed", kF + 0x2219, 0x04, true},
                        {"tilt switch off", kF + 0x221C, 0xFE, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    if (c.byte)
      s.f.set_u8(c.addr, u8(c.value));
    else
      s.f.set_u32(c.addr, c.value);
    // The function is called directly and not through run(), which would discard the write log
    // that has to be empty.
    s.f.cpu().regs.gpr[3] = kGObj;
    const auto stores = data_stores(s.f.call(ft_80089B08));
    EXPECT_TRUE(s.f.calls().empty());
    EXPECT_TRUE(stores.empty());
  }
}

TEST_F(Sub27SlopeTilt, TheSwitchesCrossTheByteBoundary) {
  struct Case {
    u32 value;
    u8 want21C, want21D;
    bool resets;
  };
  // Only the low three bits of the value count: bit 2 goes to the lowest bit of 0x221C and bits 1
  // and 0 to the top two of 0x221D. 0x3FFFFFA ends in binary 010, so 0x3F becomes 0xBF and the
  // tilt switch stays clear. The tilt is reset to 0 whenever bit 2 is clear, even if the switch
  // was already off.
  const Case cases[] = {{0, 0xFE, 0x3F, true}, {4, 0xFF, 0x3F, false}, {0xF8, 0xFE, 0x3F, true},
                        {3, 0xFE, 0xFF, true}, {7, 0xFF, 0xFF, false}, {0x3FFFFFA, 0xFE, 0xBF, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Scene s;
    s.f.set_u8(kF + 0x221C, 0xFE);
    s.f.set_u8(kF + 0x221D, 0x3F);
    s.f.cpu().regs.gpr[3] = kGObj;
    s.f.cpu().regs.gpr[4] = c.value;
    const auto stores = runs(s.f.call(ft_8008A1B8));
    // Both bytes are expected in the log even for value 0, where they match what was there before.
    EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: {:02X}{:02X}", kF + 0x221C, c.want21C,
                                                            c.want21D)}));
    const auto reset = s.f.calls_to(ftPartSetRotX);
    ASSERT_EQ(reset.size(), c.resets ? 1u : 0u);
    if (c.resets) {
      EXPECT_EQ(reset[0].arg(3), kF);
      EXPECT_EQ(reset[0].arg(4), 0u);
      EXPECT_EQ(reset[0].farg(1), 0.0);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
