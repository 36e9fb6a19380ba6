// The joint animation unit on the port fixture: track lists in descriptor
// order, the stop at the first skipped type, and the type-12 track moved first.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::lb_anim_smoke_test {
namespace {

// Exercises the routines that turn a list of 12-byte track descriptors into linked tracks, and the
// one that puts such a list on a joint. A stubbed allocator hands out tracks at known addresses,
// so the tests can check the chain by reading the link in each track's first word. Arguments go in
// through r3 and up, fixture.call runs the routine, and the results are read back from r3 and
// guest memory.
constexpr u32 kInitFrames = 0x8001E560;
constexpr u32 kInitFramesSkipping = 0x8001E60C;
constexpr u32 kAnimateJoint = 0x8001E6D8;
constexpr u32 kFObjAlloc = 0x8036B848;
constexpr u32 kAObjAlloc = 0x8036453C;
constexpr u32 kAObjRemove = 0x803644CC;
constexpr u32 kSetFObj = 0x80364054;
constexpr u32 kJObjSetFlags = 0x80371D00;
constexpr u32 kDescs = 0x80310000;
constexpr u32 kTracks = 0x80320000;

class AnimTracks : public ::testing::Test {
 protected:
  AnimTracks() {
    fixture.register_unit("vantor/lb/lbanim");
    // Tracks come out 0x40 bytes apart in order of allocation: 0x80320000, then 0x80320040, then
    // 0x80320080. The counter therefore also tells how many were made.
    fixture.stub(kFObjAlloc, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTracks + 0x40 * allocated++; });
  }
  // Writes one 12-byte descriptor per type. The word at +8 carries the type in its low byte, so
  // type 12 gives 0x8040000C and a track can be traced back to its descriptor.
  void set_types(const std::vector<u8>& types) {
    u32 d = kDescs;
    for (const u8 t : types) {
      fixture.set_u16(d, 0x0102);
      fixture.set_u8(d + 4, t);
      fixture.set_u32(d + 8, 0x80400000 + t);
      d += 12;
    }
  }
  u32 word(u32 addr) { return rt::read32(fixture.cpu(), addr); }
  u32 allocated = 0;
  testing::PortFixture fixture;
};

TEST_F(AnimTracks, FullBuilderChainsEveryTrackInDescriptorOrder) {
  set_types({1, 5, 12});
  fixture.cpu().regs.gpr[3] = kDescs;
  // Only the low byte counts: 0x103 asks for 3 tracks, and the third one has to end the chain.
  fixture.cpu().regs.gpr[4] = 0x103;
  fixture.call(kInitFrames);
  EXPECT_EQ(fixture.cpu().regs.gpr[3], kTracks);
  EXPECT_EQ(word(kTracks), kTracks + 0x40);
  EXPECT_EQ(word(kTracks + 0x40), kTracks + 0x80);
  EXPECT_EQ(word(kTracks + 0x80), 0u);
  EXPECT_EQ(word(kTracks + 0x80 + 0x08), 0x8040000Cu);
  // The descriptor's halfword is widened to a full word in the track.
  EXPECT_EQ(word(kTracks + 0x0C), 0x0102u);
  EXPECT_EQ(rt::read8(fixture.cpu(), kTracks + 0x40 + 0x13), 5u);
}

TEST_F(AnimTracks, SkippingBuilderStopsAtTheFirstSkippedType) {
  // In the first list type 5 stops the walk after two tracks. In the second the leading 6 stops it
  // at once, although types that would be kept follow.
  for (const auto& [types, made] : {std::pair{std::vector<u8>{1, 2, 5, 8}, 2u},
                                    std::pair{std::vector<u8>{6, 1, 1, 1}, 0u}}) {
    allocated = 0;
    set_types(types);
    // Comes after set_types, which writes the same word. With no track made, the zero that ends
    // the chain lands here, at the address passed in r3, and the pattern makes that store visible.
    fixture.set_u32(kDescs, 0xAAAAAAAA);
    fixture.cpu().regs.gpr[3] = kDescs;
    fixture.cpu().regs.gpr[4] = 4;
    fixture.call(kInitFramesSkipping);
    EXPECT_EQ(allocated, made);
    EXPECT_EQ(fixture.cpu().regs.gpr[3], made == 0 ? 0u : kTracks);
    if (made == 0) EXPECT_EQ(word(kDescs), 0u);
    else EXPECT_EQ(word(kTracks + 0x40), 0u);
  }
}

// The tracks are made in the order 1, 2, 12 and must be linked 12, 1, 2: the third moves to the
// front and the others keep their order.
TEST_F(AnimTracks, JointGetsTheNewAnimationWithTheFirstTypeTwelveTrackAhead) {
  constexpr u32 kJoint = 0x80330000;
  constexpr u32 kAnim = 0x80330100;
  constexpr u32 kNewAObj = 0x80330200;
  set_types({1, 2, 12});
  // An animation already on the joint, which must be handed to the remove call before the new one
  // takes its place.
  fixture.set_u32(kJoint + 0x7C, 0x80330300);
  fixture.set_u32(kAnim, 1);
  fixture.stub(kAObjRemove);
  fixture.stub(kAObjAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kNewAObj; });
  fixture.stub(0x8036401C);
  fixture.stub(0x8036531C);
  fixture.stub(0x8036532C);
  fixture.stub(kSetFObj, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[3] + 0x14, cpu.regs.gpr[4]); });
  fixture.stub(kJObjSetFlags);
  fixture.cpu().regs.gpr[3] = kJoint;
  fixture.cpu().regs.gpr[4] = kAnim;
  fixture.cpu().regs.gpr[5] = kDescs;
  fixture.cpu().regs.gpr[6] = 3;
  fixture.call(kAnimateJoint);
  EXPECT_EQ(word(kJoint + 0x7C), kNewAObj);
  EXPECT_EQ(word(kNewAObj + 0x14), kTracks + 0x80);
  EXPECT_EQ(word(kTracks + 0x80), kTracks);
  EXPECT_EQ(word(kTracks + 0x40), 0u);
  EXPECT_EQ(fixture.calls_to(kAObjRemove)[0].arg(3), 0x80330300u);
  EXPECT_EQ(fixture.calls_to(kJObjSetFlags)[0].arg(4), 8u);
  EXPECT_EQ(fixture.cpu().regs.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace korv::game::lb_anim_smoke_test
