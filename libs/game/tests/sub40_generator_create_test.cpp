// Generator creation from a bank descriptor: validation, the field copy, the
// initial accumulator, the texture-group flag, the shape set-up blocks
// reached through the guest jump table, the hooks and the transform record.
#include <algorithm>
#include <cmath>
#include <limits>

#include "sub40_fixture.h"

namespace korv::game::sub40_tests {
namespace {

constexpr u32 kBank = 3;
constexpr u32 kDescTable = 0x80730000;
constexpr u32 kDesc = 0x80731000;
constexpr u32 kTexTable = 0x80732000;
constexpr u32 kTexGroup = 0x80733000;
constexpr u32 kSrt = 0x80734000;
constexpr u32 kTypeHook = 0x80735000;
constexpr u32 kCreateHook = 0x80735100;
// create() resets the hand-out counter before each call, so every successful creation gets the
// arena's first record, and the logged addresses can be written out as 806000xx.
constexpr u32 G = kArena;  // the record creation gets
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Set-up blocks the fixture's jump table names, by shape type.
constexpr u32 kTwoValues = 0x8039F2C8, kVector = 0x8039F314, kRangeHeight = 0x8039F348, kBox = 0x8039F3A4;
constexpr u32 kSphere = 0x8039F46C, kTail = 0x8039F65C;

class Sub40Create : public Sub40Generators {
 protected:
  // Bank 3 holds five descriptors, so n may be 0 to 4. Entry 1 is left null for the rejection
  // test, and the other four share kDesc, so one describe() changes what each of them yields.
  Sub40Create() {
    f.set_u32(guest::bank_counts + 4 * kBank, 5);
    f.set_u32(guest::bank_descs + 4 * kBank, kDescTable);
    for (u32 n = 0; n < 5; ++n) f.set_u32(kDescTable + 4 * n, n == 1 ? 0 : kDesc);
    f.set_u32(guest::psTexGroupArray + 4 * kBank, kTexTable);
    // The default descriptor has 0x0102 at +0x02 and the record keeps its low byte, 02, so entry 2
    // is the one the texture-group check reads.
    f.set_u32(kTexTable + 4 * 2, kTexGroup);
    f.set_u16(kTexGroup + 0x16, 1);
    const u32 table[9] = {kTwoValues, kVector, kRangeHeight, kBox, kSphere, kTail, kTail, kTail, kTail};
    for (u32 i = 0; i < 9; ++i) f.set_u32(guest::setup_table + 4 * i, table[i]);
    describe(0x0215, 0x00480000, 2.0f);
    // The results alternate between calls, so a test that stores both can tell the first angle
    // from the second. Nothing resets atan_calls here, so the order holds only while calls come in
    // pairs.
    f.stub(guest::atan2f, [this](rt::Cpu& c) {
      c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = atan_results[atan_calls++ % 2];
    });
    // Stores the record in the generator as well as returning it. With srt_made at 0 it plays a
    // transform record that could not be made.
    f.stub(guest::psAddGeneratorAppSRT_begin, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + gen::appSrt, srt_made);
      c.regs.gpr[3] = srt_made;
    });
    f.stub(kTypeHook);
    f.stub(kCreateHook);
    blank(kSrt, 0xB0);
  }

  // Every field gets a different value, so a field copied from the wrong offset shows. The initial
  // clear also wipes the shape values at +0x30 to +0x38. The default velocity 3, 4, 12 has the
  // exact length 13, since 9 + 16 + 144 = 169, which the sphere test relies on.
  void describe(u16 flags, u32 kind, f32 rate) {
    for (u32 i = 0; i < 0x40; ++i) f.set_u8(kDesc + i, 0);
    f.set_u16(kDesc + 0x00, flags);
    f.set_u16(kDesc + 0x02, 0x0102);
    f.set_u16(kDesc + 0x04, 0x1234);
    f.set_u16(kDesc + 0x06, 0xBEEF);
    f.set_u32(kDesc + 0x08, kind);
    f.set_f32(kDesc + 0x0C, 1.25f);
    f.set_f32(kDesc + 0x10, 2.5f);
    velocity(3.0f, 4.0f, 12.0f);
    f.set_f32(kDesc + 0x20, 7.5f);
    f.set_f32(kDesc + 0x24, 0.75f);
    f.set_f32(kDesc + 0x28, rate);
    f.set_f32(kDesc + 0x2C, -9.5f);
  }
  void velocity(f32 x, f32 y, f32 z) {
    f.set_f32(kDesc + 0x14, x);
    f.set_f32(kDesc + 0x18, y);
    f.set_f32(kDesc + 0x1C, z);
  }
  void shape_values(f32 s0, f32 s1, f32 s2) {
    f.set_f32(kDesc + 0x30, s0);
    f.set_f32(kDesc + 0x34, s1);
    f.set_f32(kDesc + 0x38, s2);
  }
  // Passes group, bank and descriptor number in r3 to r5 and returns r3, which is the new record
  // or 0. Resetting `handed` also means the record is filled with garbage again, so nothing
  // carries over from an earlier creation in the same test.
  u32 create(u32 g = 6, u32 b = kBank, u32 n = 4) {
    handed = 0;
    r(3) = g;
    r(4) = b;
    r(5) = n;
    last_log = f.call(guest::tul_8039F05C);
    return r(3);
  }
  // The twelve words end at +0x8C, just before the halfword of shape flags at +0x90, which tests
  // read separately.
  std::vector<u32> shape_words() {
    std::vector<u32> out;
    for (u32 off = gen::shape; off < gen::shape + 0x30; off += 4) out.push_back(u32_at(G + off));
    return out;
  }

  mem::WriteLog last_log;
  f64 atan_results[2] = {0.375, -0.625};
  u32 atan_calls = 0;
  u32 srt_made = kSrt;
};

// Each argument is tried at its first bad value or at the null entry: group 8, bank 65, n equal to
// the count of 5, and n = 1. Creation has to turn these down before it allocates or writes outside
// its stack frame.
TEST_F(Sub40Create, RejectsOutOfRangeArgumentsWithoutAllocating) {
  struct Case {
    const char* name;
    u32 g, b, n;
  };
  for (const Case c : {Case{"group 8", 8, kBank, 0}, Case{"bank 65", 0, 65, 0}, Case{"n at the count", 0, kBank, 5},
                       Case{"descriptor 0", 0, kBank, 1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(create(c.g, c.b, c.n), 0u);
    EXPECT_TRUE(f.calls_to(guest::TUL_ObjAlloc).empty());
    EXPECT_TRUE(stores_outside_stack(last_log).empty());
    EXPECT_EQ(r(1), testing::kStackTop);
  }
  // An exhausted pool is a later failure: the arguments are good and the allocator is reached, but
  // it returns 0. Creation then returns 0 without drawing a random number.
  capacity = 0;
  EXPECT_EQ(create(), 0u);
  EXPECT_TRUE(f.calls_to(guest::TUL_Randf).empty());
}

TEST_F(Sub40Create, CopiesTheDescriptorInTheGuestsStoreOrder) {
  ASSERT_EQ(create(6, kBank, 4), G);
  // From the first field store on (the allocation's own stores come before).
  const auto texts = stores_outside_stack(last_log);
  const auto first = std::find(texts.begin(), texts.end(), "80600016: 0215");
  ASSERT_NE(first, texts.end());
  const std::vector<std::string> rest(first, texts.end());
  // The order is part of the check, not only the values. Position is written from z down to x with
  // 3E800000, which is 0.25, the fixture's value for S_E9A8, so a folded 0.0 would fail. 8073103C
  // is kDesc + 0x3C: the command list is a pointer into the descriptor, not a copy. The word at
  // +0x04 is written twice, first as described and then with bit 0x10 added.
  EXPECT_EQ(rest, (std::vector<std::string>{
                      "80600016: 0215", "80600018: 03", "80600019: 06", "80600004: 00480000", "8060001A: 02",
                      "8060001E: BEEF", "80600014: 1234", "8060002C: 3E800000", "80600028: 3E800000",
                      "80600024: 3E800000", "80600030: 40400000", "80600034: 40800000", "80600038: 41400000",
                      "8060003C: 3FA00000", "80600040: 40200000", "80600044: C1180000", "80600020: 8073103C",
                      "80600048: 40F00000", "8060004C: 3F400000", "80600008: 40000000",
                      "8060000C: 3F200000",  // the random draw
                      "80600004: 00480010",  // texture group in use
                      "80600010: 00000000", "80600050: 00000000"}));
  const auto draws = f.calls_to(guest::TUL_Randf);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].lr, 0x8039F254u);
  EXPECT_EQ(list(), std::vector<u32>{G});
  EXPECT_EQ(r(1), testing::kStackTop);
}

TEST_F(Sub40Create, InitialAccumulatorRules) {
  struct Case {
    const char* name;
    u32 kind;
    f32 rate;
    f32 expected;  // NaN: the random draw
    bool draws;
  };
  // With kind bit 0x100 the start value is one of three constants: 0.8125 from S_EA08, 1.0 from
  // S_E9AC or 0.25 from S_E9A8. Without it, a low rate gives 0.25 and any other rate takes the
  // random draw, 0.625 by default. A NaN rate fails the "below" comparison and so goes the same
  // way as a high rate.
  const std::vector<Case> cases{
      {"0x100, rate not below", 0x100, 0.5f, 0.8125f, false},
      {"0x100, sum above the bound", 0x100, 0.125f, 1.0f, false},
      {"0x100, sum not above", 0x100, -0.5f, 0.25f, false},
      {"0x100, NaN rate", 0x100, kNaN, 0.8125f, false},
      {"rate below", 0, 0.125f, 0.25f, false},
      {"rate not below", 0, 2.0f, 0.625f, true},
      {"NaN rate", 0, kNaN, 0.625f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    describe(0x0005, c.kind, c.rate);
    // The count from earlier cases is subtracted because the fixture keeps the calls of the whole
    // test.
    const size_t draws = f.calls_to(guest::TUL_Randf).size();
    ASSERT_EQ(create(), G);
    EXPECT_EQ(u32_at(G + gen::accumulator), bits(c.expected));
    EXPECT_EQ(f.calls_to(guest::TUL_Randf).size() - draws, c.draws ? 1u : 0u);
  }
}

TEST_F(Sub40Create, TextureGroupFlagNeedsAnEntryAndANonzeroHalfword) {
  struct Case {
    const char* name;
    u32 entry;
    u16 half;
    u32 kind;
  };
  // Both conditions are needed for bit 0x10: 0x00480000 becomes 0x00480010 only when the table
  // entry is nonzero and the halfword at +0x16 of the group is nonzero too.
  for (const Case c : {Case{"in use", kTexGroup, 7, 0x00480010}, Case{"halfword 0", kTexGroup, 0, 0x00480000},
                       Case{"entry 0", 0, 7, 0x00480000}}) {
    SCOPED_TRACE(c.name);
    f.set_u32(kTexTable + 8, c.entry);
    f.set_u16(kTexGroup + 0x16, c.half);
    ASSERT_EQ(create(), G);
    EXPECT_EQ(u32_at(G + gen::kindFlags), c.kind);
  }
}

TEST_F(Sub40Create, SetUpBlocksFillTheShapeWords) {
  const u32 Z = bits(0.25f);  // S_E9A8
  struct Case {
    const char* name;
    u16 type;
    f32 s0, s1, s2;
    std::vector<u32> shape;  // words +0x60 .. +0x8C
    u16 shape_flags;
  };
  // For two values, 6.25 from S_EA0C replaces the second only when both equal the default 0.25; a
  // single 0.25 is copied as it is. The box writes its three sizes, then a 3 by 3 matrix with the
  // sizes on the diagonal and 0.25 elsewhere. Its flags have one bit for each size below 0.25:
  // sizes -1, 2, 0.125 give 1 + 4 = 5. The 0.125 is positive, so a comparison with a literal zero
  // would miss it.
  const std::vector<Case> cases{
      {"two values, both default", 0, 0.25f, 0.25f, 9.0f, {Z, bits(6.25f), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"two values, first default", 0, 0.25f, 2.0f, 9.0f, {Z, bits(2.0f), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"two values, second default", 0, 3.0f, 0.25f, 9.0f, {bits(3.0f), Z, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"vector", 1, -1.0f, 2.0f, -3.0f, {bits(-1.0f), bits(2.0f), bits(-3.0f), 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"range and height", 2, 0.25f, 0.25f, 5.0f, {Z, bits(6.25f), bits(5.0f), 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"range and height, copied", 2, 1.0f, 0.25f, 5.0f, {bits(1.0f), Z, bits(5.0f), 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"box",
       3,
       -1.0f,
       2.0f,
       0.125f,
       {bits(-1.0f), bits(2.0f), bits(0.125f), bits(-1.0f), Z, Z, Z, bits(2.0f), Z, Z, Z, bits(0.125f)},
       5},
      {"box, all above",
       3,
       1.0f,
       2.0f,
       3.0f,
       {bits(1.0f), bits(2.0f), bits(3.0f), bits(1.0f), Z, Z, Z, bits(2.0f), Z, Z, Z, bits(3.0f)},
       0},
      {"box, second below", 3, 1.0f, -2.0f, 3.0f,
       {bits(1.0f), bits(-2.0f), bits(3.0f), bits(1.0f), Z, Z, Z, bits(-2.0f), Z, Z, Z, bits(3.0f)}, 2},
      {"no set-up", 5, 1.0f, 2.0f, 3.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"type above 8 without hook", 9, 1.0f, 2.0f, 3.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    describe(c.type, 0, 2.0f);
    shape_values(c.s0, c.s1, c.s2);
    ASSERT_EQ(create(), G);
    // The pool hands out records full of 0xCD, so the zero words expected here also show that
    // creation cleared the record first.
    EXPECT_EQ(shape_words(), c.shape);
    EXPECT_EQ(u16_at(G + gen::shapeFlags), c.shape_flags);
  }
}

TEST_F(Sub40Create, BoxSetUpStoresInTheGuestsOrder) {
  describe(3, 0, 2.0f);
  shape_values(-1.0f, 2.0f, -3.0f);
  ASSERT_EQ(create(), G);
  const auto texts = stores_outside_stack(last_log);
  const auto first = std::find(texts.begin(), texts.end(), "80600060: BF800000");
  ASSERT_NE(first, texts.end());
  // Each size goes to its plain slot and then to its diagonal slot, and the off-diagonal words
  // follow from the highest address down. The flags are stored in steps, 0, then 1, then 5,
  // because only the first and third sizes are below the bound; a single final store would break
  // the order.
  EXPECT_EQ(std::vector<std::string>(first, texts.end()),
            (std::vector<std::string>{"80600060: BF800000", "8060006C: BF800000", "80600064: 40000000",
                                      "8060007C: 40000000", "80600068: C0400000", "8060008C: C0400000",
                                      "80600088: 3E800000", "80600084: 3E800000", "80600080: 3E800000",
                                      "80600078: 3E800000", "80600074: 3E800000", "80600070: 3E800000",
                                      "80600090: 0000", "80600090: 0001", "80600090: 0005"}));
}

TEST_F(Sub40Create, SphereSetUpFindsSpeedAndAngles) {
  describe(4, 0, 2.0f);
  shape_values(-2.0f, 0.5f, 0.0f);
  ASSERT_EQ(create(), G);
  const auto atans = f.calls_to(guest::atan2f);
  ASSERT_EQ(atans.size(), 2u);
  EXPECT_EQ(atans[0].farg(1), 4.0);
  // Compared in single precision because the guest's square root is rounded to single. The value
  // is the length of x and z together: 9 + 144 = 153.
  EXPECT_EQ(f32(atans[0].farg(2)), f32(std::sqrt(153.0)));
  EXPECT_EQ(atans[0].lr, 0x8039F598u);
  EXPECT_EQ(atans[1].farg(1), 12.0);
  EXPECT_EQ(atans[1].farg(2), 3.0);
  EXPECT_EQ(atans[1].lr, 0x8039F5F8u);
  // s0 below the bound: both the cap angle and the speed are negated.
  EXPECT_EQ(u32_at(G + 0x60), bits(-13.0f));
  EXPECT_EQ(u32_at(G + 0x64), bits(0.375f));
  EXPECT_EQ(u32_at(G + 0x68), bits(2.0f));
  EXPECT_EQ(u32_at(G + 0x6C), bits(-0.625f));
  EXPECT_EQ(u32_at(G + 0x70), bits(0.5f));
}

// With x and z both close to zero the angles come from the constants 1.5 and -1.5 and atan2f is
// never called. The sign of y picks the polar angle, and z against 0.25 picks the azimuth:
// 0.2578125 is just above, 0.02 is below. A NaN y fails the "above" comparison and so counts as
// down.
TEST_F(Sub40Create, SphereSetUpNearTheVerticalAxisTakesTheBuiltInAngles) {
  struct Case {
    const char* name;
    f32 x, y, z;
    u32 polar, azimuth;  // +0x64, +0x6C
  };
  for (const Case c : {Case{"up, z below", 0.01f, 5.0f, 0.02f, bits(1.5f), bits(-1.5f)},
                       Case{"down, z above", -0.01f, -5.0f, 0.0078125f + 0.25f, bits(-1.5f), bits(1.5f)},
                       Case{"NaN y", 0.01f, kNaN, 0.02f, bits(-1.5f), bits(-1.5f)}}) {
    SCOPED_TRACE(c.name);
    describe(4, 0, 2.0f);
    velocity(c.x, c.y, c.z);
    shape_values(1.0f, 0.5f, 0.0f);
    const size_t atans = f.calls_to(guest::atan2f).size();
    ASSERT_EQ(create(), G);
    EXPECT_EQ(f.calls_to(guest::atan2f).size(), atans);
    EXPECT_EQ(u32_at(G + 0x64), c.polar);
    EXPECT_EQ(u32_at(G + 0x6C), c.azimuth);
    EXPECT_EQ(u32_at(G + 0x68), bits(1.0f));
  }
}

// Here x = 3 and z = 4 are far from the axis, with length 5, so the constants are not used even
// though y is NaN. The NaN passes through to atan2f and into the stored speed.
TEST_F(Sub40Create, SphereSetUpWithNaNUpComponentStillAsksForTheAngle) {
  describe(4, 0, 2.0f);
  velocity(3.0f, kNaN, 4.0f);
  shape_values(1.0f, 0.5f, 0.0f);
  ASSERT_EQ(create(), G);
  const auto atans = f.calls_to(guest::atan2f);
  ASSERT_EQ(atans.size(), 2u);
  EXPECT_TRUE(std::isnan(atans[0].farg(1)));
  EXPECT_EQ(atans[0].farg(2), 5.0);
  EXPECT_TRUE(std::isnan(f32_at(G + 0x60)));
}

// Type 12 lies beyond the nine table entries and so goes to the type hook, and kind bit 0x00020000
// asks for the transform record. The creation hook comes last, when the record is already
// attached. Bit 0x0800 joins the flags, turning 0x000C into 0x080C.
TEST_F(Sub40Create, TypeHookTransformRecordAndCreationHookRunInOrder) {
  f.set_u32(guest::setup_hook, kTypeHook);
  f.set_u32(guest::create_hook, kCreateHook);
  describe(0x000C, 0x00020000, 2.0f);
  ASSERT_EQ(create(), G);
  std::vector<u32> order;
  for (const u32 t : targets())
    if (t == kTypeHook || t == guest::psAddGeneratorAppSRT_begin || t == kCreateHook) order.push_back(t);
  EXPECT_EQ(order, (std::vector<u32>{kTypeHook, guest::psAddGeneratorAppSRT_begin, kCreateHook}));
  const auto hook = f.calls_to(kTypeHook);
  EXPECT_EQ(hook[0].arg(3), G);
  EXPECT_EQ(hook[0].lr, 0x8039F65Cu);
  const auto add = f.calls_to(guest::psAddGeneratorAppSRT_begin);
  EXPECT_EQ(add[0].arg(3), G);
  EXPECT_EQ(add[0].arg(4), 0u);
  EXPECT_EQ(add[0].lr, 0x8039F680u);
  const auto made = f.calls_to(kCreateHook);
  EXPECT_EQ(made[0].arg(3), G);
  EXPECT_EQ(made[0].lr, 0x8039F6B4u);
  EXPECT_EQ(u16_at(G + gen::flags), 0x080C);
  EXPECT_EQ(u8_at(kSrt + srt::cameraFacing), 1);
  EXPECT_EQ(u32_at(kSrt + srt::owner), G);
  EXPECT_EQ(r(3), G);
}

// The flag bit 0x0800 is set even when no record comes back, so 0x0005 still becomes 0x0805. A set
// bit therefore does not prove that appSrt is nonzero. The owner and camera-facing fields must not
// be written through the null pointer.
TEST_F(Sub40Create, TransformRecordNotMadeLeavesTheFlagAndTouchesNothing) {
  srt_made = 0;
  describe(0x0005, 0x00020000, 2.0f);
  ASSERT_EQ(create(), G);
  EXPECT_EQ(u16_at(G + gen::flags), 0x0805);
  EXPECT_EQ(u32_at(G + gen::appSrt), 0u);
  EXPECT_EQ(u8_at(kSrt + srt::cameraFacing), 0);
}

}  // namespace
}  // namespace korv::game::sub40_tests
