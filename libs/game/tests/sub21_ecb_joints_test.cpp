// The ECB from skeleton joints on the port fixture: the rectangle of the six
// measured joints, the margin, the minimum sizes (half of the measured size,
// 4.0 at least), the horizontal and vertical limits by load flag, the
// one-shot reset of the current box and the copy saved before the load.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 mpColl_LoadECB_JObj = 0x800424DC;
}  // namespace at

constexpr u32 kRecord = 0x80400000;
constexpr u32 kJoints = 0x80420000;  // joint n at kJoints + 0x100 * n
// The position is not zero, so a target box that is not taken relative to it fails: joints lying
// exactly on the position must give a box around 0, not around (5, 7).
constexpr f32 kPx = 5.0f;
constexpr f32 kPy = 7.0f;

using Box = std::array<f32, 8>;  // top x, y, bottom x, y, right x, y, left x, y
using Offsets = std::array<std::array<f32, 2>, 6>;

// Value initialisation makes all six offsets zero.
const Offsets kAtPosition{};

f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// One load on its own fixture. The caller may plant further record fields before run, which leaves
// alone those it does not set itself; the reset test relies on that.
struct Load {
  PortFixture f;
  std::vector<u32> joints_measured;
  Box target{};

  void run(const Offsets& joints, u32 flags, f32 offset = 0.0f, f32 min_height = 10.0f, f32 min_width = 10.0f) {
    f.register_unit("vantor/mp/mpcoll");
    f.set_f32(kRecord + 0x04, kPx);
    f.set_f32(kRecord + 0x08, kPy);
    f.set_u32(kRecord + 0x108, 0x80499990);  // not measured
    for (u32 i = 0; i < 6; ++i) f.set_u32(kRecord + 0x10C + 4 * i, kJoints + 0x100 * i);
    f.set_f32(kRecord + 0x124, offset);
    f.set_f32(kRecord + 0x128, min_height);
    f.set_f32(kRecord + 0x12C, min_width);
    // Stands in for the joint position query: r3 is the joint and r5 the output vector. The joint
    // index comes from the address, so 0x80420300 is joint 3. The third component is 123.0, which
    // would show in the target if it were mixed in.
    f.stub(at::lb_8000B1CC, [this, joints](rt::Cpu& cpu) {
      const u32 i = (cpu.regs.gpr[3] - kJoints) / 0x100;
      joints_measured.push_back(cpu.regs.gpr[3]);
      const u32 out = cpu.regs.gpr[5];
      rt::write32(cpu, out, std::bit_cast<u32>(kPx + joints[i][0]));
      rt::write32(cpu, out + 4, std::bit_cast<u32>(kPy + joints[i][1]));
      rt::write32(cpu, out + 8, std::bit_cast<u32>(123.0f));
    });
    f.cpu().regs.gpr[3] = kRecord;
    f.cpu().regs.gpr[4] = flags;
    f.call(at::mpColl_LoadECB_JObj);
    // The target box is copied out as the guest stored it, in the field order of Box.
    for (u32 i = 0; i < 8; ++i) target[i] = f32_at(f.cpu(), kRecord + 0x84 + 4 * i);
  }
};

TEST(Sub21EcbJoints, TargetByFlagsAndSizes) {
  struct Case {
    const char* name;
    Offsets joints;
    u32 flags;
    f32 offset, min_height, min_width;
    Box expected;
  };
  // The joints span x -6 to 4.5 and reach up to 12. Without the margin (bit 0x04) the box has
  // those sides; with it the sides move out by 2 to -8 and 6.5 and the top to 14. The bottom is
  // expected at 0 although one joint lies 2 below the position. The side points sit at half height
  // plus the offset: 12 / 2 + 0.5 = 6.5.
  const Offsets spread{{{-3.0f, 1.0f}, {4.5f, 9.0f}, {1.0f, -2.0f}, {-6.0f, 3.0f}, {2.0f, 12.0f}, {0.5f, 5.0f}}};
  // The measured width is 3. Half of it, 1.5, is below 4, so the width becomes 4, centred on the
  // position: -2 to 2, not around the joints' own middle of 1.5.
  const Offsets narrow{{{0.0f, 0.0f}, {3.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 0.0f}, {3.0f, 0.0f}}};
  // The middle is 0.25, so a height of 2 around it would start at -0.75, below the position. The
  // box is expected at 0 to 2 instead.
  const Offsets low{{{0.0f, 0.0f}, {0.0f, 0.5f}, {0.0f, 0.25f}, {0.0f, 0.0f}, {0.0f, 0.5f}, {0.0f, 0.0f}}};
  // The same shape 10 higher: the middle is 10.25 and one unit either side gives 9.25 to 11.25,
  // with no need to move the box up.
  const Offsets high{{{0.0f, 10.0f}, {0.0f, 10.5f}, {0.0f, 10.25f}, {0.0f, 10.0f}, {0.0f, 10.5f}, {0.0f, 10.0f}}};
  const Case cases[] = {
      {"at the position, 0x12", kAtPosition, 0x12, 0.0f, 10.0f, 10.0f, {0, 2, 0, 0, 2, 1, -2, 1}},
      {"at the position, 0x06", kAtPosition, 0x06, 0.75f, 10.0f, 10.0f, {0, 0, 0, 0, 2, 0.75f, -2, 0.75f}},
      {"0x08 fixes the sides", spread, 0x08, 0.0f, 10.0f, 10.0f, {0, 14, 0, 0, 1, 7, -1, 7}},
      {"0x11: 0 .. 2", spread, 0x11, 0.0f, 10.0f, 10.0f, {0, 2, 0, 0, 6.5f, 1, -8, 1}},
      {"spread, no margin", spread, 0x06, 0.5f, 10.0f, 10.0f, {0, 12, 0, 0, 4.5f, 6.5f, -6, 6.5f}},
      {"spread, margin (0x02 tests nothing)", spread, 0x02, 0.5f, 10.0f, 10.0f, {0, 14, 0, 0, 6.5f, 7.5f, -8, 7.5f}},
      {"spread, 0x01: bottom at the position", spread, 0x05, 0.0f, 10.0f, 10.0f, {0, 12, 0, 0, 4.5f, 6, -6, 6}},
      {"narrow: half the measured width, not the minimum", narrow, 0x04, 0.0f, 1.0f, 10.0f, {0, 0, 0, 0, 2, 0, -2, 0}},
      {"a minimum width below 4 acts as 4", narrow, 0x04, 0.0f, 1.0f, 2.0f, {0, 0, 0, 0, 2, 0, -2, 0}},
      {"a negative minimum width acts as 4", narrow, 0x04, 0.0f, 1.0f, -5.0f, {0, 0, 0, 0, 2, 0, -2, 0}},
      {"0x10 below the position: 0 .. 2", low, 0x14, 0.0f, 4.0f, 4.0f, {0, 2, 0, 0, 2, 1, -2, 1}},
      {"0x10 around the middle", high, 0x14, 0.0f, 4.0f, 4.0f, {0, 11.25f, 0, 9.25f, 2, 10.25f, -2, 10.25f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load l;
    l.run(c.joints, c.flags, c.offset, c.min_height, c.min_width);
    for (u32 i = 0; i < 8; ++i) {
      // Comparing bits makes the sign of a zero count as well.
      EXPECT_EQ(std::bit_cast<u32>(l.target[i]), std::bit_cast<u32>(c.expected[i]))
          << "field " << i << ": " << l.target[i] << " want " << c.expected[i];
    }
    std::vector<u32> expected_joints;
    for (u32 i = 0; i < 6; ++i) expected_joints.push_back(kJoints + 0x100 * i);
    // The whole list is compared, so the order, a repeated joint and the joint word at 0x108 being
    // measured would all show.
    EXPECT_EQ(l.joints_measured, expected_joints);
    for (const auto& call : l.f.calls()) {
      EXPECT_EQ(call.arg(4), 0u);
      // Each query writes to the same vector, 24 bytes into the routine's 96-byte frame, so a
      // joint's result has to be used before the next call.
      EXPECT_EQ(call.arg(5), kStackTop - 96 + 24);
    }
    EXPECT_EQ(l.f.cpu().regs.gpr[1], kStackTop);
  }
}

TEST(Sub21EcbJoints, ResetRequestSavedCopyAndUnsetBit) {
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset requested" : "no reset");
    Load l;
    // The eight values are distinct and none is zero, so a cleared, skipped or misplaced field can
    // be told apart.
    for (u32 i = 0; i < 8; ++i) l.f.set_f32(kRecord + 0xA4 + 4 * i, 1.5f + f32(i));
    // Bit 0x20 is the reset request. It must be gone after the load, 0x31 becoming 0x11, while
    // bits 0x10 and 0x01 stay.
    l.f.set_u32(kRecord + 0x130, reset ? 0x00000031 : 0x00000011);
    // Bit 0x80 marks that no box has been loaded yet. The load clears it and must leave the
    // neighbouring 0x04 alone.
    l.f.set_u8(kRecord + 0x34, 0x80 | 0x04);
    l.run(kAtPosition, 0x12);
    for (u32 i = 0; i < 8; ++i) {
      // The saved copy at 0xE4 has to match the current box after the reset, so the reset comes
      // before the copy: with a request both hold zeros.
      const f32 before = reset ? 0.0f : 1.5f + f32(i);
      EXPECT_EQ(f32_at(l.f.cpu(), kRecord + 0xA4 + 4 * i), before) << i;
      EXPECT_EQ(f32_at(l.f.cpu(), kRecord + 0xE4 + 4 * i), before) << i;
    }
    EXPECT_EQ(rt::read32(l.f.cpu(), kRecord + 0x130), 0x00000011u);
    EXPECT_EQ(rt::read8(l.f.cpu(), kRecord + 0x34), 0x04u);
  }
}

}  // namespace
}  // namespace korv::game::sub21_tests
