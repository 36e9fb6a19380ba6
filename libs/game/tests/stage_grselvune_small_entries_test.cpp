// The Selvune stage's small entries on the port fixture: the animated
// objects' on-inits (draw-mode field with its other bits, the callbacks
// cleared), the platform entry's on-init, the reflection layer's on-init
// (its link moved to 2, its mirror joints hidden, in order) and the
// point-drawn object with each of its look-ups missing.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_grselvune_small_entries_test {
namespace {

constexpr u32 kEntryA = 0x801CBDD4, kEntryB = 0x801CBE10, kEntryD = 0x801CC33C, kEntryE = 0x801CCA14;
constexpr u32 kLayerInit = 0x801CCA64, kPoints = 0x801CCB18, kPointsDraw = 0x801CCB90;
constexpr u32 kAnim = 0x801C8138, kGxUnlink = 0x8039084C, kGxLink = 0x8039069C, kJointOf = 0x801C3FA4;
constexpr u32 kHide = 0x80371D9C, kArchive = 0x801C6324, kPublic = 0x80380358, kModel = 0x801C1A20;
constexpr u32 kPointSize = 0x80361C60, kDisplay = 0x801C5DB0;

constexpr u32 kGObj = 0x80601000, kGround = 0x80602000, kJoints = 0x80606000;
// The top bit is set so that an index narrowed on its way to the animation call would no longer
// compare equal.
constexpr u32 kIndex = 0x80000007;

// Gives each joint number an address of its own, so an address in a call tells which joint was
// fetched: joint 2 is 0x80606200.
u32 joint_at(u32 n) { return kJoints + 0x100 * n; }

struct SelvuneSmallEntries : ::testing::Test {
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  SelvuneSmallEntries() {
    f.register_unit("vantor/gr/grselvune");
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGround + 0x14, kIndex);
  }
  void call_with(u32 fn, u32 r3) {
    cpu.regs.gpr[3] = r3;
    f.call(fn);
  }
  u32 word(u32 addr) { return rt::read32(cpu, addr); }
  // The calls in the order they were made, for comparing a whole sequence at once.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(SelvuneSmallEntries, AnimatedObjectsAndThePlatformEntry) {
  for (const u32 fn : {kEntryA, kEntryB, kEntryE}) stub_and_plant(f, fn, {kAnim});
  struct Case {
    u32 fn;
    // Entry B sets the top three bits to 001 and keeps the lower five, so 0xFF becomes 0x3F. The
    // other two entries leave the byte alone.
    u8 want_11;  // from 0xFF
    bool clears;
  };
  for (const Case k : {Case{kEntryA, 0xFF, false}, Case{kEntryB, 0x3F, false}, Case{kEntryE, 0xFF, true}}) {
    f.clear_calls();
    f.set_u8(kGround + 0x11, 0xFF);
    // Non-zero markers, so that a cleared callback differs from one that was not written.
    f.set_u32(kGround + 0x08, 0x11);
    f.set_u32(kGround + 0x0C, 0x22);
    call_with(k.fn, kGObj);
    const auto anim = f.calls_to(kAnim).at(0);
    EXPECT_EQ(anim.arg(3), kGObj);
    EXPECT_EQ(anim.arg(4), kIndex);
    EXPECT_EQ(anim.arg(5), 0u);
    EXPECT_EQ(rt::read8(cpu, kGround + 0x11), k.want_11) << std::hex << k.fn;
    EXPECT_EQ(word(kGround + 0x08), k.clears ? 0u : 0x11u);
    EXPECT_EQ(word(kGround + 0x0C), k.clears ? 0u : 0x22u);
  }
  // The opposite start. From 0xFF one sees bits being cleared and the rest kept; only from 0x00
  // does one see that 0x20 is set.
  f.set_u8(kGround + 0x11, 0x00);
  call_with(kEntryB, kGObj);
  EXPECT_EQ(rt::read8(cpu, kGround + 0x11), 0x20);

  f.clear_calls();
  f.set_u32(kGround + 0x08, 0x11);
  f.set_u32(kGround + 0x0C, 0x22);
  const auto log = [&] {
    cpu.regs.gpr[3] = kGObj;
    return f.call(kEntryD);
  }();
  EXPECT_TRUE(f.calls().empty());
  // The whole store list is compared, so the entry may write these two words and nothing else.
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"80602008: 00000000", "8060200C: 00000000"}));
}

TEST_F(SelvuneSmallEntries, ReflectionLayerOnInit) {
  stub_and_plant_copies(f, kLayerInit, {{kAnim, 1}, {kGxUnlink, 1}, {kGxLink, 1}, {kJointOf, 2}, {kHide, 2}});
  // Answers by the joint number in r4, which lets the checks below tie each hide and each stored
  // word to its joint.
  f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = joint_at(c.regs.gpr[4]); });
  f.set_u32(kGround + 0x08, 0x11);
  f.set_u32(kGround + 0x0C, 0x22);
  call_with(kLayerInit, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnim, kGxUnlink, kGxLink, kJointOf, kHide, kJointOf, kHide}));
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  EXPECT_EQ(f.calls_to(kAnim).at(0).arg(4), kIndex);
  EXPECT_EQ(f.calls_to(kGxUnlink).at(0).arg(3), kGObj);
  const auto link = f.calls_to(kGxLink).at(0);
  // Registers past the fourth argument are compared with themselves, which leaves them out of the
  // check.
  EXPECT_EQ(link.r, (std::array<u32, 8>{kGObj, kDisplay, 2, 0, link.r[4], link.r[5], link.r[6], link.r[7]}));
  const auto hides = f.calls_to(kHide);
  EXPECT_EQ(hides.at(0).arg(3), joint_at(2));
  EXPECT_EQ(hides.at(0).arg(4), 0x10u);
  EXPECT_EQ(hides.at(1).arg(3), joint_at(3));
  // The two joints are kept in the layer's record, where the main object's process reads them
  // every time it runs.
  EXPECT_EQ(word(kGround + 0xC4), joint_at(2));
  EXPECT_EQ(word(kGround + 0xC8), joint_at(3));
  // Joint 2's fetch and hide from the first sites, joint 3's from the second.
  EXPECT_EQ(testing::return_offsets(f, kLayerInit, kJointOf), (std::vector<u32>{16, 20}));
  // The planted calls follow the list given above, four bytes each, and a return offset points
  // just past its call. After one call each for the first three targets, the joint look-ups return
  // to 16 and 20 and the hides to 24 and 28.
  EXPECT_EQ(testing::return_offsets(f, kLayerInit, kHide), (std::vector<u32>{24, 28}));
}

// Each look-up feeds the next: archive, model data, object, then the draw link. A zero answer ends
// the chain, so every row expects one call fewer than a full pass or the full pass itself, apart
// from the first, which stops two calls short.
TEST_F(SelvuneSmallEntries, PointDrawnObjectStopsAtEachMissingStep) {
  constexpr u32 kArchiveWord = 0x8060B200, kObject = 0x8060B400, kObjectGround = 0x8060B500;
  stub_and_plant_copies(f, kPoints, {{kArchive, 1}, {kPublic, 1}, {kModel, 1}, {kGxLink, 1}});
  f.stub(kArchive, [](rt::Cpu& c) { c.regs.gpr[3] = kArchiveWord; });
  // The archive look-up answers the address of a word, and it is the content of that word that
  // goes to the symbol look-up.
  f.set_u32(kArchiveWord, 0x8060B300);
  f.set_u32(kObject + 0x2C, kObjectGround);
  struct Case {
    u32 model, object;
    std::vector<u32> calls;
  };
  for (const Case& k : {Case{0, kObject, {kArchive, kPublic}}, Case{0x8060B600, 0, {kArchive, kPublic, kModel}},
                        Case{0x8060B600, kObject, {kArchive, kPublic, kModel, kGxLink}}}) {
    f.clear_calls();
    f.stub(kPublic, [m = k.model](rt::Cpu& c) { c.regs.gpr[3] = m; });
    f.stub(kModel, [o = k.object](rt::Cpu& c) { c.regs.gpr[3] = o; });
    f.set_u8(kObjectGround + 0x11, 0xBF);
    call_with(kPoints, 0x12345678);
    EXPECT_EQ(targets(), k.calls);
    EXPECT_EQ(f.calls_to(kPublic).at(0).arg(3), 0x8060B300u);
    EXPECT_EQ(f.calls_to(kPublic).at(0).arg(4), 0x803E0EE4u);
    if (k.calls.size() < 4) {
      // A chain that stops early must not touch the draw-mode byte.
      EXPECT_EQ(rt::read8(cpu, kObjectGround + 0x11), 0xBF);
      continue;
    }
    EXPECT_EQ(f.calls_to(kModel).at(0).arg(3), k.model);
    const auto link = f.calls_to(kGxLink).at(0);
    EXPECT_EQ(link.r, (std::array<u32, 8>{kObject, kPointsDraw, 3, 0, link.r[4], link.r[5], link.r[6], link.r[7]}));
    // The top three bits become 010 and the lower five stay, taking 0xBF to 0x5F.
    EXPECT_EQ(rt::read8(cpu, kObjectGround + 0x11), 0x5F);
  }

  stub_and_plant(f, kPointsDraw, {kPointSize, kDisplay});
  f.clear_calls();
  // The drawing routine has to carry this argument across the point-size call, which passes its
  // own 0 in r4, and then hand it on unchanged.
  cpu.regs.gpr[4] = 0x80000002;
  call_with(kPointsDraw, kObject);
  EXPECT_EQ(targets(), (std::vector<u32>{kPointSize, kDisplay}));
  EXPECT_EQ(f.calls_to(kPointSize).at(0).arg(3), 18u);
  EXPECT_EQ(f.calls_to(kPointSize).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kDisplay).at(0).arg(3), kObject);
  EXPECT_EQ(f.calls_to(kDisplay).at(0).arg(4), 0x80000002u);
}

}  // namespace
}  // namespace korv::game::stage_grselvune_small_entries_test
