// Stage positions and the small state queries on the port fixture: joints,
// derived positions and fall-backs, the camera-object slots, the counters and
// the flag word.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "engine_smoke.h"

namespace korv::game::sub36_tests {
namespace {

using testing::PortFixture;

constexpr u32 Ground_801C1D6C = 0x801C1D6C;
constexpr u32 Ground_801C1DE4 = 0x801C1DE4;
constexpr u32 Ground_801C20D0 = 0x801C20D0;
constexpr u32 Ground_801C2BD4 = 0x801C2BD4;
constexpr u32 Ground_801C2C8C = 0x801C2C8C;
constexpr u32 Ground_801C2CF4 = 0x801C2CF4;
constexpr u32 Ground_801C2D24 = 0x801C2D24;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 assert_ = 0x80388220;

constexpr u32 kStageInfo = 0x8049E6C8;
constexpr u32 kJoints = 0x80520000;  // fake joints: each holds its world position
constexpr u32 kOut = 0x80530000;
// Fills the output beforehand, so that a position left unwritten can be told from one written as
// zero.
constexpr f32 kSentinel = -1234.5f;
using Vec = std::array<f32, 3>;
constexpr Vec kCameraOffset = {7.5f, -3.25f, 0.125f};

// Gives each index its own coordinates, so that taking the wrong joint shows in the result. The
// fractions are not exact in single precision, which makes the midpoint checks sensitive to
// rounding.
Vec position_of(u32 index) {
  return {f32(index) * 1.5f + 0.1f, f32(index) * -2.0f + 0.3f, f32(index) + 1000.7f};
}

struct Bench {
  PortFixture f;
  Bench() {
    f.register_unit("vantor/gr/ground");
    // The position function is listed among its own callees because fall-backs and midpoints may
    // call it again. It has no stub, so such a call runs the real function.
    engine_smoke::plant_bl_calls(f, Ground_801C2D24, {Ground_801C2D24, lb_8000B1CC, lbVector_Add,
                                                  Stage_UnkSetVec3TCam_Offset});
    engine_smoke::plant_bl_calls(f, Ground_801C2BD4, {assert_});
    // Stands in for the read of a joint's world position: it copies three words from the fake
    // joint in r3 to the vector in r5. The words are copied as bits, so no rounding can creep in
    // here.
    f.stub(lb_8000B1CC, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, rt::read32(c, c.regs.gpr[3] + 4 * k));
    });
    // Adds in place: the vector in r3 is both the first operand and the destination.
    f.stub(lbVector_Add, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) {
        const f32 a = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * k));
        const f32 b = std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + 4 * k));
        rt::write32(c, c.regs.gpr[3] + 4 * k, std::bit_cast<u32>(a + b));
      }
    });
    f.stub(Stage_UnkSetVec3TCam_Offset, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[3] + 4 * k, std::bit_cast<u32>(kCameraOffset[k]));
    });
    // This assert returns, so a test can see what the function does after reporting, including
    // whether it restores the stack pointer.
    f.stub(assert_);
    // Clears the joint words for positions 0 to 260. They end at offset 0x694, where the
    // camera-object slots begin, so a larger count would run into those.
    for (u32 i = 0; i < 261; ++i) f.set_u32(kStageInfo + 0x280 + 4 * i, 0);
    for (u32 k = 0; k < 3; ++k) f.set_f32(kOut + 4 * k, kSentinel);
  }
  // Writes the position into a fake joint and points the table word at it. A position without this
  // call keeps a zero word, which is how a missing joint looks to the code.
  void joint(u32 index, Vec at) {
    const u32 j = kJoints + 16 * index;
    for (u32 k = 0; k < 3; ++k) f.set_f32(j + 4 * k, at[k]);
    f.set_u32(kStageInfo + 0x280 + 4 * index, j);
  }
  void joint(u32 index) { joint(index, position_of(index)); }
  Vec out() {
    Vec v;
    for (u32 k = 0; k < 3; ++k) v[k] = std::bit_cast<f32>(rt::read32(f.cpu(), kOut + 4 * k));
    return v;
  }
  // Returns 1 when a position was written and 0 when the output was left alone. The stack pointer
  // is checked here, so every use of the helper covers it.
  u32 position(u32 index) {
    f.cpu().regs.gpr[3] = index;
    f.cpu().regs.gpr[4] = kOut;
    f.call(Ground_801C2D24);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
};

// Computes the expected value in the order add, then halve. The results are compared bit for bit,
// so the rounding of the sum has to agree. The midpoint of a point with itself is that point
// exactly.
Vec midpoint(Vec a, Vec b) {
  Vec m;
  for (u32 k = 0; k < 3; ++k) m[k] = (a[k] + b[k]) * 0.5f;
  return m;
}

constexpr Vec kUntouched = {kSentinel, kSentinel, kSentinel};

TEST(StagePosition, JointsFallBacksAndDerivedPositions) {
  const Vec p148 = position_of(148);
  const Vec raised = {p148[0], p148[1] + 50.0f, p148[2]};
  struct Case {
    const char* name;
    u32 index;
    std::vector<u32> joints;
    u32 result;
    Vec want;
  };
  // The joints listed are the only ones present. Fall-backs can chain: for 9 with just its own
  // joint, 6 goes to 4, 4 goes to the camera offset and so does 7, and the midpoint of two equal
  // offsets is the offset again. Position 200 has no fall-back, so it fails even though 0 and 4
  // have joints.
  const std::vector<Case> cases = {
      {"0 without a joint", 0, {}, 0, kUntouched},
      {"0 with a joint", 0, {0}, 1, position_of(0)},
      {"260 with a joint", 260, {260}, 1, position_of(260)},
      {"200 without a joint", 200, {0, 4}, 0, kUntouched},
      {"2 falls back to 0", 2, {0}, 1, position_of(0)},
      {"3 without 0", 3, {4}, 0, kUntouched},
      {"1 with its own joint", 1, {0, 1}, 1, position_of(1)},
      {"6 falls back to 4", 6, {4}, 1, position_of(4)},
      {"7 falls back to the camera offset", 7, {0}, 1, kCameraOffset},
      {"4 without a joint is the camera offset", 4, {}, 1, kCameraOffset},
      {"9 without 4, 6, 7 is the camera offset", 9, {9}, 1, kCameraOffset},
      {"9 is the midpoint of 6 and 7, not its own joint", 9, {6, 7, 9}, 1, midpoint(position_of(6), position_of(7))},
      {"8 is the midpoint of 4 and 5, not its own joint", 8, {4, 5, 8}, 1, midpoint(position_of(4), position_of(5))},
      {"8 with 5 falling back to 4", 8, {4}, 1, position_of(4)},
      {"127 with its own joint", 127, {127, 148}, 1, position_of(127)},
      {"127 is 148 raised by 50", 127, {148, 0}, 1, raised},
      {"127 without 148 falls back to 0", 127, {0}, 1, position_of(0)},
      {"127 without 148 or 0", 127, {}, 0, kUntouched},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    for (const u32 j : c.joints) b.joint(j);
    EXPECT_EQ(b.position(c.index), c.result);
    const Vec got = b.out();
    // Comparing bits tells -0 from 0, which an ordinary floating-point comparison would not.
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(std::bit_cast<u32>(got[k]), std::bit_cast<u32>(c.want[k])) << k;
  }
}

TEST(StagePosition, RaisedPointIsASingleAddOfFifty) {
  Bench b;
  // Singles of this size are 4 apart. 33554436 + 50 = 33554486 lies halfway between two of them
  // and goes to the even one, 33554488. Two adds of 25 would give 33554460 and then 33554484, so
  // the result proves a single add.
  b.joint(148, {1.0f, 16777216.0f * 2.0f + 4.0f, 0.0f});  // y + 50 rounds to 33554488 in single precision
  EXPECT_EQ(b.position(127), 1u);
  EXPECT_EQ(b.out()[1], 33554488.0f);
}

TEST(StagePosition, MidpointAddsIntoOutputFromTheFramesLocalVector) {
  // Each row holds the derived position, its two source joints and the offset of the local vector
  // in the 56-byte frame. For 9 the vector is at the stack top - 56 + 0x14, that is 36 bytes below
  // the top.
  for (const auto& [index, first, second, local] :
       std::vector<std::array<u32, 4>>{{9, 6, 7, 0x14}, {8, 4, 5, 0x20}}) {
    SCOPED_TRACE(index);
    Bench b;
    b.joint(first);
    b.joint(second);
    b.position(index);
    const auto reads = b.f.calls_to(lb_8000B1CC);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].arg(3), kJoints + 16 * first);
    EXPECT_EQ(reads[0].arg(4), 0u);
    // The first point is read straight into the output; the second goes to the local vector and is
    // then added to it.
    EXPECT_EQ(reads[0].arg(5), kOut);
    EXPECT_EQ(reads[1].arg(3), kJoints + 16 * second);
    EXPECT_EQ(reads[1].arg(5), testing::kStackTop - 56 + local);
    const auto adds = b.f.calls_to(lbVector_Add);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].arg(3), kOut);
    EXPECT_EQ(adds[0].arg(4), testing::kStackTop - 56 + local);
    // Each call returns into the position function's own code.
    for (const testing::StubCall& call : b.f.calls()) {
      EXPECT_GT(call.lr, Ground_801C2D24);
      EXPECT_LT(call.lr, Ground_801C2D24 + 0x400);
    }
  }
}

TEST(StagePosition, JointOfAPositionIsTheTableWord) {
  Bench b;
  // 260 is the last position in the table. The word is returned as it stands and the empty write
  // log shows that nothing is stored.
  b.f.set_u32(kStageInfo + 0x280 + 4 * 260, 0x80ABCDE0);
  b.f.cpu().regs.gpr[3] = 260;
  EXPECT_TRUE(b.f.call(Ground_801C2CF4).empty());
  EXPECT_EQ(b.f.cpu().regs.gpr[3], 0x80ABCDE0u);
}

TEST(StageFlagWord, OrsTheMaskIn) {
  Bench b;
  // Bit 0x20 is set in both operands. An or gives 0x61 in the low byte, whereas an addition would
  // give 0x81.
  b.f.set_u32(kStageInfo + 0x84, 0x10000021);
  b.f.cpu().regs.gpr[3] = 0x40000060;
  EXPECT_EQ(testing::store_texts(b.f.call(Ground_801C1D6C)), std::vector<std::string>{"8049E74C: 50000061"});
}

TEST(StageTargetCounters, StoresRemainingThenTotalSignExtended) {
  Bench b;
  // Both halfwords have their top bit set, so zero extension would fail: 0xFFFF must become -1 and
  // 0x8001 must become 0xFFFF8001.
  b.f.set_u16(kStageInfo + 0x6D2, 0x8001);  // total
  b.f.set_u16(kStageInfo + 0x6D4, 0xFFFF);  // remaining
  b.f.cpu().regs.gpr[3] = 0x80540000;
  b.f.cpu().regs.gpr[4] = 0x80540010;
  EXPECT_EQ(testing::store_texts(b.f.call(Ground_801C1DE4)),
            (std::vector<std::string>{"80540000: FFFFFFFF", "80540010: FFFF8001"}));
}

// A load widens the bits without arithmetic. The signalling NaN 0x7F800001 therefore keeps its
// quiet bit clear, where a host conversion would normally set it. The smallest denormal, 2^-149,
// becomes a normal double with exponent field 0x36A, since 0x36A - 1023 is -149.
TEST(StageCameraValue, IsTheSingleWidenedAsALoadWidensIt) {
  for (const auto& [bits, want] : std::vector<std::pair<u32, u64>>{{0x3E4CCCCD, 0x3FC99999A0000000},
                                                                   {0x7F800001, 0x7FF0000020000000},
                                                                   {0x00000001, 0x36A0000000000000},
                                                                   {0xC1F00000, 0xC03E000000000000}}) {
    SCOPED_TRACE(bits);
    Bench b;
    b.f.set_u32(kStageInfo + 0x18, bits);
    EXPECT_TRUE(b.f.call(Ground_801C20D0).empty());
    EXPECT_EQ(std::bit_cast<u64>(b.f.cpu().regs.fpr[1].ps0), want);
  }
}

TEST(StageCameraObjects, RegistersOnceIntoTheFirstFreeSlotAndAssertsWhenFull) {
  constexpr u32 kSlots = kStageInfo + 0x694;
  struct Case {
    const char* name;
    std::array<u32, 4> before;
    u32 object;
    std::vector<std::string> stores;
    bool asserts;
  };
  // The whole table is searched for the object before a free slot is taken: with the object in the
  // last slot, nothing is stored although the first is empty. An object of 0 equals an empty slot
  // and so counts as already present.
  const std::vector<Case> cases = {
      {"empty", {0, 0, 0, 0}, 0x80700000, {"8049ED5C: 80700000"}, false},
      {"first free after a hole", {0x1, 0, 0x2, 0}, 0x80700000, {"8049ED60: 80700000"}, false},
      {"present after a hole", {0, 0, 0, 0x80700000}, 0x80700000, {}, false},
      {"zero with a free slot", {0x1, 0, 0x2, 0x3}, 0, {}, false},
      {"last slot", {0x1, 0x2, 0x3, 0}, 0x80700000, {"8049ED68: 80700000"}, false},
      {"full", {0x1, 0x2, 0x3, 0x4}, 0x80700000, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    for (u32 k = 0; k < 4; ++k) b.f.set_u32(kSlots + 4 * k, c.before[k]);
    b.f.cpu().regs.gpr[3] = c.object;
    std::vector<std::string> stores;
    // Keeps the stores into the stage data and drops those into the stack frame.
    for (const std::string& s : testing::store_texts(b.f.call(Ground_801C2BD4)))
      if (s.rfind("8049", 0) == 0) stores.push_back(s);
    EXPECT_EQ(stores, c.stores);
    const auto asserts = b.f.calls_to(assert_);
    ASSERT_EQ(asserts.size(), c.asserts ? 1u : 0u);
    if (c.asserts) {
      EXPECT_EQ(asserts[0].arg(3), 0x803E00C0u);
      EXPECT_EQ(asserts[0].arg(4), 2381u);
      EXPECT_EQ(asserts[0].arg(5), 0x803E0220u);
    }
    EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(StageCameraObjects, MembershipTestsTheFourSlots) {
  constexpr u32 kSlots = kStageInfo + 0x694;
  // Every slot is matched once, in the order third, first, second, fourth. The second slot is
  // empty, so asking for 0 answers 1.
  for (const auto& [object, want] : std::vector<std::pair<u32, u32>>{
           {0x80700000, 1}, {0x80700004, 1}, {0x80700008, 0}, {0, 1}, {0x8070000C, 1}}) {
    SCOPED_TRACE(object);
    Bench b;
    const std::array<u32, 4> slots = {0x80700004, 0, 0x80700000, 0x8070000C};
    for (u32 k = 0; k < 4; ++k) b.f.set_u32(kSlots + 4 * k, slots[k]);
    b.f.cpu().regs.gpr[3] = object;
    EXPECT_TRUE(b.f.call(Ground_801C2C8C).empty());
    EXPECT_EQ(b.f.cpu().regs.gpr[3], want);
  }
}

}  // namespace
}  // namespace korv::game::sub36_tests
