// One joint at a time: hiding and showing it with its lines (in the range
// order floor, ceiling, left wall, right wall, dynamic), the B10 flag, the
// callback getters, and the island refresh with its moving flag.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

// Every test here prepares simulated memory, loads the joint number 2 into r3, runs one routine by
// its address and checks what it left behind. The hide, unhide and flag tests compare the complete
// store log, so an extra, missing or reordered write fails. The getters take two output addresses
// in r4 and r5. The island routines are judged by the arguments that a stub records, because the
// island call is replaced.
constexpr u32 mpJointHide = 0x8005541C, mpJointUnhide = 0x800557D0, mpLib_80055E24 = 0x80055E24,
              mpLib_8005667C = 0x8005667C, mpJointSetB10 = 0x800580AC, mpJointGetCb1 = 0x800580FC,
              mpJointGetCb2 = 0x800581BC;
constexpr u32 mpJointUpdateDynamics = 0x80055C5C, mpIsland_8005B334 = 0x8005B334;
constexpr u32 kOut = 0x80680000;

// Joint 2's ranges: floor 10..11, ceiling none (0xFFFF), right wall 20,
// left wall 15..16, dynamic 0; vertices 3..5.
class JointState : public StageFixture {
 public:
  static constexpr u32 kJoint = addr::kJoints + 52 * 2, kDesc = addr::kJointDescs + 40 * 2;
  JointState() {
    set_u32(kJoint + 4, kDesc);
    set_u32(kJoint + 8, 0x10123);
    const i16 ranges[5][2] = {{10, 2}, {12, -1}, {20, 1}, {15, 2}, {30, 0}};
    for (u32 r = 0; r < 5; ++r) {
      set_u16(kDesc + 4 * r, u16(ranges[r][0]));
      set_u16(kDesc + 4 * r + 2, u16(ranges[r][1]));
    }
    set_u16(kDesc + 0x24, 3);
    set_u16(kDesc + 0x26, 3);
    for (u32 i = 0; i < 32; ++i) set_u32(line_flags_at(i), 0x10080 | (i & 0xF));
    // The current position is at +8 and +12, the previous one at +16 and +20. The 99 and 98 differ
    // from every current value, so a copied vertex can be told from an untouched one.
    for (u32 v = 0; v < 8; ++v) {
      const u32 at = addr::kVtx + 24 * v;
      set_f32(at + 8, f32(v) + 0.5f);
      set_f32(at + 12, -f32(v));
      set_f32(at + 16, 99.0f);
      set_f32(at + 20, 98.0f);
    }
    // These two words survive only if the position is copied bit for bit, without arithmetic or
    // flushing to zero.
    set_u32(addr::kVtx + 24 * 4 + 8, 0x7FC01234);   // a NaN with a payload
    set_u32(addr::kVtx + 24 * 5 + 12, 0x00000003);  // a denormal
  }
  u32 flags() { return rt::read32(cpu(), kJoint + 8); }
};

TEST(JointHiding, HideSetsTheJointThenItsLinesInRangeOrder) {
  JointState f;
  f.cpu().regs.gpr[3] = 2;
  const auto log = f.call(mpJointHide);
  // Hiding adds 0x40000 and keeps the rest, the 0x10000 bit included: 0x10123 becomes 0x50123.
  std::vector<std::string> expected{"80630070: 00050123"};
  for (const u32 line : {10u, 11u, 15u, 16u, 20u})
    expected.push_back(fmt::format("{:08X}: {:08X}", f.line_flags_at(line), 0x50080 | (line & 0xF)));
  EXPECT_EQ(testing::store_texts(log), expected);
}

TEST(JointHiding, UnhideClearsThemAndResetsThePreviousPositions) {
  JointState f;
  f.set_u32(JointState::kJoint + 8, 0x50123);
  for (const u32 line : {10u, 11u, 15u, 16u, 20u}) f.set_u32(f.line_flags_at(line), 0x50080 | (line & 0xF));
  f.cpu().regs.gpr[3] = 2;
  const auto log = f.call(mpJointUnhide);
  std::vector<std::string> expected{"80630070: 00010123"};
  for (const u32 line : {10u, 11u, 15u, 16u, 20u})
    expected.push_back(fmt::format("{:08X}: {:08X}", f.line_flags_at(line), 0x10080 | (line & 0xF)));
  // After the flags, each vertex of the run gets its current x and then y stored as the previous
  // position; vertex 3 gets 3.5 and -3.0.
  for (u32 v = 3; v < 6; ++v) {
    const u32 at = addr::kVtx + 24 * v;
    expected.push_back(fmt::format("{:08X}: {:08X}", at + 16, rt::read32(f.cpu(), at + 8)));
    expected.push_back(fmt::format("{:08X}: {:08X}", at + 20, rt::read32(f.cpu(), at + 12)));
  }
  EXPECT_EQ(testing::store_texts(log), expected);
  EXPECT_EQ(rt::read32(f.cpu(), addr::kVtx + 24 * 4 + 16), 0x7FC01234u);
  EXPECT_EQ(rt::read32(f.cpu(), addr::kVtx + 24 * 5 + 20), 0x00000003u);
  // Vertex 6 is the first one past the run of three, so it keeps its marker.
  EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), addr::kVtx + 24 * 6 + 16)), 99.0f);
}

TEST(JointFlags, B10AndTheCallbackGetters) {
  JointState f;
  f.cpu().regs.gpr[3] = 2;
  // The only change is the added 0x400: 0x10123 becomes 0x10523.
  EXPECT_EQ(testing::store_texts(f.call(mpJointSetB10)), (std::vector<std::string>{"80630070: 00010523"}));
  const u32 words[] = {0x80123450, 0xCAFE0001, 0x80123460, 0xCAFE0002};
  for (u32 k = 0; k < 4; ++k) f.set_u32(JointState::kJoint + 0x24 + 4 * k, words[k]);
  for (const bool second : {false, true}) {
    SCOPED_TRACE(second ? "cb2" : "cb1");
    f.cpu().regs.gpr[3] = 2;
    // The first output lies above the second, so the log shows that the word at +0x24 (or +0x2C
    // for the second getter) goes to r4's address first, and the word after it to r5's.
    f.cpu().regs.gpr[4] = kOut + 4;
    f.cpu().regs.gpr[5] = kOut;
    const auto log = f.call(second ? mpJointGetCb2 : mpJointGetCb1);
    EXPECT_EQ(testing::store_texts(log),
              (std::vector<std::string>{fmt::format("80680004: {:08X}", words[second ? 2 : 0]),
                                        fmt::format("80680000: {:08X}", words[second ? 3 : 1])}));
  }
}

TEST(JointIslands, RefreshPassesTheVertexRunAndTheMovingFlag) {
  struct Case {
    u32 flags, moving;
  };
  // The moving argument is 1 only with 0x10000 set and both 0x40000 and 0x800 clear. The last case
  // sets every other bit to show that none of them matters.
  const Case cases[] = {{0x10000, 1}, {0x10123, 1}, {0x00000, 0}, {0x50000, 0}, {0x10800, 0}, {0xFFFBF7FF, 1}};
  for (const bool dynamics : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} flags {:#x}", dynamics ? "mpLib_80055E24" : "mpLib_8005667C", c.flags));
      JointState f;
      f.set_u32(JointState::kJoint + 8, c.flags);
      // The count is a signed halfword, so 0xFFFE must reach the island call as 0xFFFFFFFE.
      f.set_u16(JointState::kDesc + 0x26, 0xFFFE);
      // The dynamics update moves the joint array: the joint is found through
      // the address read before it.
      f.stub(mpJointUpdateDynamics, [](rt::Cpu& cpu) { rt::write32(cpu, addr::groundCollJoint, 0x80640000); });
      f.stub(mpIsland_8005B334);
      f.plant(mpLib_80055E24, {mpJointUpdateDynamics, mpIsland_8005B334});
      f.plant(mpLib_8005667C, {mpIsland_8005B334});
      f.cpu().regs.gpr[3] = 2;
      f.call(dynamics ? mpLib_80055E24 : mpLib_8005667C);
      EXPECT_EQ(f.calls_to(mpJointUpdateDynamics).size(), dynamics ? 1u : 0u);
      if (dynamics) {
        EXPECT_EQ(f.calls_to(mpJointUpdateDynamics)[0].arg(3), 2u);
        EXPECT_EQ(f.calls_to(mpJointUpdateDynamics)[0].sp, testing::kStackTop - 24);
      }
      const auto islands = f.calls_to(mpIsland_8005B334);
      ASSERT_EQ(islands.size(), 1u);
      EXPECT_EQ(islands[0].arg(3), 2u);
      EXPECT_EQ(islands[0].arg(4), 3u);
      EXPECT_EQ(islands[0].arg(5), 0xFFFFFFFEu);
      EXPECT_EQ(islands[0].arg(6), c.moving);
      EXPECT_EQ(islands[0].sp, testing::kStackTop - (dynamics ? 24 : 8));
      EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    }
}

}  // namespace
}  // namespace korv::game::sub19_tests
