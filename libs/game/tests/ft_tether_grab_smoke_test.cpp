// The tether grabs on the port fixture: the grab step's kind test, refused
// and accepted spawns, the launch with its line check and sound, the
// grapple's effects along the tether on its fixed frames, and the air grab's
// input check, slowed fall, ledge reach and timeline ends.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_tether_grab_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAttributes = 0x80630000;
constexpr u32 kParts = 0x80660000;
constexpr u32 kHand = 0x80670000;
constexpr u32 kItem = 0x80700000;
constexpr u32 kItemRecord = 0x80710000;
constexpr u32 kItemData = 0x80720000;
constexpr u32 kItemAttributes = 0x80730000;
constexpr u32 kBoneIndex = 0x8007500C, kPosition = 0x8000B1CC, kMatrix = 0x80373078, kLineCheck = 0x800524DC;
constexpr u32 kEndGrab = 0x8008A2BC, kSound = 0x80088148;
constexpr u32 kTethrinSpawn = 0x802A2BA4, kTethrinLaunch = 0x802A78B8, kTethrinState4 = 0x802A77DC,
              kTethrinRemove = 0x802A2B10;
constexpr u32 kGrappleSpawn = 0x802B7C18, kGrappleLaunch = 0x802BAAE4, kGrappleState4 = 0x802BAA58,
              kGrappleRemove = 0x802B7B84;
constexpr u32 kRandf = 0x80380528, kEffect = 0x8005FDDC;
// This is 2^52 + 2^31, the bias PowerPC code subtracts to turn a signed integer into a double. The
// steps need it in their constant pool because the timeline frames are stored as integers.
constexpr f64 kIntBias = std::bit_cast<f64>(u64{0x4330000080000000});

// The fighter, hand and item that these tests start from. The empty TestBody makes the fixture a
// concrete class, so a test can build one as a local and each loop case starts from fresh guest
// memory.
struct TetherWorld : ft_state_test::FighterStateFixture {
  void TestBody() override {}
  TetherWorld() {
    f.set_u32(kFighter + 0x2D4, kAttributes);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Entry 0 and the entry at 0x330 both name the same joint, so a lookup through either one ends
    // at kHand.
    f.set_u32(kParts, kHand);
    f.set_u32(kParts + 0x330, kHand);
    // The numbers differ so that a mixed-up argument shows: the launch test expects 2.0 inside the
    // line's end x, 4.0 as its height and the 1.5 from 0x6F4 as its start x.
    f.set_f32(kHand + 0x50, 2.0f);
    f.set_f32(kHand + 0x60, 4.0f);
    set_field(0x38, 1.0f);
    set_field(0x6F4, 1.5f);
    f.set_u32(kItem + 0x2C, kItemRecord);
    f.set_u32(kItemRecord + 0xC4, kItemData);
    f.set_u32(kItemData + 4, kItemAttributes);
    f.set_f32(kItemAttributes + 0x38, 3.0f);
    f.set_f32(kItemAttributes + 0x40, 5.0f);
  }
  // The timeline words of a state from `first`: spawn, launch, state 4, end.
  void timeline(u32 first, std::vector<u32> frames) {
    // Frames go in as integer words, 4 bytes apart: timeline(0x84, {5, 8, 12, 20}) puts the spawn
    // frame at 0x84 and the end frame at 0x90.
    for (u32 i = 0; i < frames.size(); ++i) f.set_u32(kAttributes + first + 4 * i, frames[i]);
  }
  f32 vector_x = 0;
  f32 vector_y = 0;
  // Copies the launch vector while the call is running, since r4 points at guest memory that the
  // step may reuse afterwards. Both values stay 0 if the launch is never called.
  void capture_vector(u32 launch) {
    stand_in(launch, [this](rt::Cpu& cpu) {
      vector_x = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4]));
      vector_y = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4));
    });
  }
};

// fn_800D8EC8, the tethrin's step in the grab, with every call it makes.
struct TethrinCatch : TetherWorld {
  static constexpr u32 kStep = 0x800D8EC8;
  TethrinCatch() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D8E");
    // The order matters, because tests tell repeated callees apart by their index here: the end of
    // the grab is site 3 after a refused spawn and site 8 after a blocked line, and the removals
    // are sites 7 and 13.
    plant(kStep, {kBoneIndex, kPosition, kTethrinSpawn, kEndGrab, kBoneIndex, kMatrix, kLineCheck, kTethrinRemove,
                  kEndGrab, kTethrinLaunch, kSound, kTethrinState4, kSound, kTethrinRemove});
    // Constants the step reads from guest memory. The launch test sees 10.0 again as the reach of
    // the line check and 0.25 as the upward part of the launch vector.
    f.set_f64(0x804D9048, 1.0);
    f.set_f64(0x804D9050, 10.0);
    f.set_f32(0x804D9058, 0.25f);
    f.set_f64(0x804D9060, kIntBias);
    f.set_u32(kFighter + 4, 20);
    f.set_u32(kAttributes + 0xBC, 0x77);
    timeline(0x84, {5, 8, 12, 20});
  }
  // The step advances the frame counter before comparing it with the timeline, so the counter
  // starts one lower: step_to(5.0f) stores 4.0, and the step then writes 5.0 and spawns.
  void step_to(f32 frame) {
    set_field(0x2340, frame - 1.0f);
    run(kStep);
  }
};

TEST(TetherGrabStep, OtherKindsDoNothingButTheirFrame) {
  TethrinCatch t;
  // The frame is that of the spawn event, so only the kind can keep the step from calling
  // anything.
  t.f.set_u32(kFighter + 4, 13);
  t.step_to(5.0f);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(t.f.calls().empty());
  EXPECT_TRUE(t.fighter_stores().empty());
}

// The spawn gets no answer here, which the step takes as a refusal: it ends the grab and returns
// 1.
TEST(TetherGrabStep, RefusedSpawnEndsTheGrabWithoutCallbacks) {
  TethrinCatch t;
  t.set_field(0x2C, -1.0f);
  t.step_to(5.0f);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
  const auto spawn = t.f.calls_to(kTethrinSpawn);
  ASSERT_EQ(spawn.size(), 1u);
  EXPECT_EQ(spawn[0].arg(3), kGObj);
  EXPECT_EQ(spawn[0].arg(5), 0x77u);
  EXPECT_EQ(spawn[0].farg(1), -1.0);
  EXPECT_EQ(t.f.calls_to(kPosition).at(0).arg(3), kHand);
  // The position lookup writes to the same address that the spawn then reads, so the item starts
  // at the hand.
  EXPECT_EQ(t.f.calls_to(kPosition).at(0).arg(5), spawn[0].arg(4));
  EXPECT_EQ(t.f.calls_to(kEndGrab).at(0).lr, ft_state_test::FighterStateFixture::site(TethrinCatch::kStep, 3));
  // Neither the item slot nor the callback slot may be filled when there is no item to clean up
  // later.
  EXPECT_EQ(t.word(0x21B4), 0u);
  EXPECT_EQ(t.word(0x2238), 0u);
}

TEST(TetherGrabStep, SpawnKeepsTheItemAndItsCallbacksInOrder) {
  TethrinCatch t;
  t.answer(kTethrinSpawn, kItem);
  t.step_to(5.0f);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  // The whole list is compared, so order counts as well as values. The first store is the frame,
  // 0x40A00000 being 5.0f, then come the item and its three callbacks.
  EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{"80612340: 40A00000", "80612238: 80700000",
                                                          "806121B4: 802A7AF0", "806121E0: 802A7AAC",
                                                          "806121B8: 802A7B34"}));
}

TEST(TetherGrabStep, LaunchChecksTheLineAheadOfTheHandThenFires) {
  for (const u32 blocked : {0u, 1u}) {
    SCOPED_TRACE(blocked);
    TethrinCatch t;
    // The launch works on an item spawned on an earlier frame, so the slot is filled by hand.
    t.f.set_u32(kFighter + 0x2238, kItem);
    t.set_field(0x2C, -1.0f);
    t.answer(kLineCheck, blocked);
    t.capture_vector(kTethrinLaunch);
    t.step_to(8.0f);
    const auto line = t.f.calls_to(kLineCheck);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].farg(1), 1.5);
    EXPECT_EQ(line[0].farg(2), 4.0);
    EXPECT_EQ(line[0].farg(3), -8.0);  // 10 x -1 x 1 + 2
    EXPECT_EQ(line[0].farg(4), 4.0);
    EXPECT_EQ(line[0].arg(7), 0xFFFFFFFFu);
    EXPECT_EQ(line[0].arg(8), 0xFFFFFFFFu);
    // A return of 1 means the grab has ended, so here it matches the answer of the line check.
    EXPECT_EQ(t.f.cpu().regs.gpr[3], blocked);
    // A blocked line removes the item and ends the grab once, with no launch and no sound.
    if (blocked) {
      EXPECT_EQ(t.f.calls_to(kTethrinRemove).at(0).arg(3), kItem);
      EXPECT_EQ(t.f.calls_to(kEndGrab).size(), 1u);
      EXPECT_TRUE(t.f.calls_to(kTethrinLaunch).empty());
      EXPECT_TRUE(t.f.calls_to(kSound).empty());
      continue;
    }
    // Facing -1 times the item's speed of 3.0 gives -3.0. The upward part does not depend on
    // facing.
    EXPECT_EQ(t.vector_x, -3.0f);
    EXPECT_EQ(t.vector_y, 0.25f);
    const auto sound = t.f.calls_to(kSound);
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arg(3), kFighter);
    EXPECT_EQ(sound[0].arg(4), 70073u);
    EXPECT_EQ(sound[0].arg(5), 127u);
    EXPECT_EQ(sound[0].arg(6), 64u);
  }
}

TEST(TetherGrabStep, LaterEventsFireOnlyOnTheirExactFrame) {
  struct Case {
    f32 frame;
    u32 kind;
    u32 call;
    u32 sound;
  };
  // The two kinds share the call on frame 12 but play different sounds. A zero call or sound means
  // that none is expected.
  for (const Case c : {Case{12.0f, 6, kTethrinState4, 160076}, Case{12.0f, 20, kTethrinState4, 70076},
                       Case{20.0f, 6, kTethrinRemove, 0}, Case{12.5f, 6, 0, 0}, Case{21.0f, 6, 0, 0}}) {
    SCOPED_TRACE(c.frame);
    TethrinCatch t;
    t.f.set_u32(kFighter + 4, c.kind);
    t.f.set_u32(kFighter + 0x2238, kItem);
    t.step_to(c.frame);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
    std::vector<u32> expected;
    if (c.call) expected.push_back(c.call);
    if (c.sound) expected.push_back(kSound);
    EXPECT_EQ(t.order(), expected);
    if (c.sound) {
      EXPECT_EQ(t.f.calls_to(kSound).at(0).arg(4), c.sound);
    }
    // Site 13 is the removal at the end of the timeline, as opposed to site 7, the one after a
    // blocked line.
    if (c.call == kTethrinRemove) {
      EXPECT_EQ(t.f.calls_to(kTethrinRemove).at(0).lr,
                ft_state_test::FighterStateFixture::site(TethrinCatch::kStep, 13));
    }
  }
}

// Two steps mark the tether on different frames. Frame 32 brings an effect in the first and none
// in the second, so the frames cannot be shared between them.
TEST(TetherGrabStep, GrappleMarksItsTetherOnItsFixedFrames) {
  struct Case {
    u32 step;
    u32 first;
    f32 frame;
    bool effect;
  };
  for (const Case c : {Case{0x800D9558, 0x9C, 20.0f, true}, Case{0x800D9558, 0x9C, 32.0f, true},
                       Case{0x800D9558, 0x9C, 21.0f, false}, Case{0x800D9930, 0xAC, 32.0f, false},
                       Case{0x800D9930, 0xAC, 29.0f, true}}) {
    SCOPED_TRACE(c.step);
    SCOPED_TRACE(c.frame);
    TetherWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D95");
    t.plant(c.step, {kMatrix, kRandf, kRandf, kRandf, kEffect, kGrappleLaunch, kGrappleState4, kGrappleRemove});
    t.f.set_f64(0x804D9068, 1.0);
    t.f.set_f64(0x804D9090, kIntBias);
    t.f.set_f64(0x804D9070, 2.0);
    t.f.set_f32(0x804D9078, 0.5f);
    t.f.set_u32(kFighter + 4, 13);
    t.f.set_u32(kFighter + 0x223C, kItem);
    // None of the timeline frames is one of the tested frames, so any call seen comes from the
    // effect code alone.
    t.timeline(c.first, {5, 40, 41, 50});
    // The effect's position is reached through a chain: item record, segment, segment object,
    // joint. The joint is placed at (1, 2, 3) so that swapped axes would show.
    constexpr u32 kSegment = 0x80740000, kSegmentGObj = 0x80750000, kSegmentJoint = 0x80760000;
    t.f.set_u32(kItemRecord + 0xDD4, kSegment);
    t.f.set_u32(kSegment + 0x1D0, kSegmentGObj);
    t.f.set_u32(kSegmentGObj + 0x28, kSegmentJoint);
    for (u32 i = 0; i < 3; ++i) t.f.set_f32(kSegmentJoint + 0x50 + 0x10 * i, f32(i + 1));
    // Each draw of 0.75 has to end up as an offset of 0.5, as 2.0 x (0.75 - 0.5) gives, which
    // moves (1, 2, 3) to (1.5, 2.5, 3.5). Both halves of the paired register are set.
    t.stand_in(kRandf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.75, 0.75}; });
    std::vector<f32> at;
    // The position is passed by address in r5, so it is read during the call.
    t.stand_in(kEffect, [&](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) at.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[5] + 4 * i)));
    });
    t.set_field(0x2340, c.frame - 1.0f);
    t.run(c.step);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
    if (!c.effect) {
      EXPECT_TRUE(t.f.calls().empty());
      continue;
    }
    EXPECT_EQ(t.order(), (std::vector<u32>{kRandf, kRandf, kRandf, kEffect}));
    const auto effect = t.f.calls_to(kEffect);
    EXPECT_EQ(effect.at(0).arg(3), 1011u);
    EXPECT_EQ(effect.at(0).arg(4), kSegmentGObj);
    EXPECT_FALSE(effect.at(0).float_args());
    EXPECT_EQ(at, (std::vector<f32>{1.5f, 2.5f, 3.5f}));
  }
}

// The entry at 0x800D9C64 tests the kind and does nothing for kind 20. The one at 0x800D9C98
// removes the grapple with that same kind still set, so its callers must know that one is out.
TEST(TetherGrabCleanUp, RemovalByKindAndTheKindCodesCleanUp) {
  TetherWorld t;
  t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D95");
  t.plant(0x800D9C98, {kGrappleRemove});
  t.plant(0x800D9C64, {kGrappleRemove});
  t.f.set_u32(kFighter + 4, 20);
  t.run(0x800D9C64);
  EXPECT_TRUE(t.f.calls().empty());  // not the grapple's kind
  t.f.set_u32(kFighter + 0x223C, kItem);
  t.f.set_u32(kFighter + 0x21DC, 1);
  t.run(0x800D9C98);
  EXPECT_EQ(t.f.calls_to(kGrappleRemove).at(0).arg(3), kItem);
  // Removal clears the item slot and three callback slots, storing zero even in those that were
  // already zero.
  EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{"8061223C: 00000000", "806121E4: 00000000",
                                                          "806121F0: 00000000", "806121DC: 00000000"}));
}

TEST(TetherGrabCleanUp, GrappleFreeTest) {
  struct Case {
    u32 kind;
    u32 grapple;
    u32 tethrin;
    u32 result;
  };
  // For kind 13 the answer turns on the grapple slot. A tethrin held by kind 6 still leaves the
  // result at 1.
  for (const Case c : {Case{13, kItem, 0, 0}, Case{13, 0, 0, 1}, Case{6, 0, kItem, 1}}) {
    TetherWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0D8E");
    t.f.set_u32(kFighter + 4, c.kind);
    t.f.set_u32(kFighter + 0x223C, c.grapple);
    t.f.set_u32(kFighter + 0x2238, c.tethrin);
    t.run(0x800D952C);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
  }
}

TEST(AirGrab, InputCheckNeedsTheKindTheInputsAndNoTetherOut) {
  struct Case {
    u32 kind;
    u32 slot;  // a callback slot set, or 0
    u32 held_item;
    u32 held;
    u32 pressed;
    u8 lock;
    u32 result;
  };
  // The first two rows pass. Each later row spoils a single condition: the kind, a callback still
  // set, a held item, the held button, the pressed button, or the lock bit.
  const Case cases[] = {
      {6, 0, 0, 0x80000000, 0x100, 0, 1},  {13, 0, 0, 0x80000000, 0x100, 0, 1},
      {2, 0, 0, 0x80000000, 0x100, 0, 0},  {20, 0x21E0, 0, 0x80000000, 0x100, 0, 0},
      {20, 0, 1, 0x80000000, 0x100, 0, 0}, {20, 0, 0, 0x40000000, 0x100, 0, 0},
      {20, 0, 0, 0x80000000, 0x200, 0, 0}, {20, 0, 0, 0x80000000, 0x100, 0x02, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TetherWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_AirCatch");
    t.plant(0x800C3B10, {0x800C3BE8});
    t.f.set_u32(kFighter + 4, c.kind);
    if (c.slot) t.f.set_u32(kFighter + c.slot, 0x80123456);
    t.f.set_u32(kFighter + 0x1974, c.held_item);
    t.f.set_u32(kFighter + 0x65C, c.held);
    t.f.set_u32(kFighter + 0x668, c.pressed);
    t.f.set_u8(kFighter + 0x2228, c.lock);
    t.run(0x800C3B10);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.result);
    EXPECT_EQ(t.f.calls_to(0x800C3BE8).size(), c.result);
    // Accepting the input sets bit 0x02, which by the last row refuses a further grab. A refusal
    // leaves the bit as it was.
    EXPECT_EQ(t.byte(0x2228) & 0x02, c.result ? 0x02 : c.lock);
  }
}

TEST(AirGrab, EarlyDownwardFallUsesAFifthOfTheGravity) {
  struct Case {
    f32 frames;
    f32 dy;
    f64 gravity;
  };
  // The slow fall needs both a frame below 20 and downward speed: 19 qualifies, 20 does not, and
  // neither does a dy of zero. The product 0.2 x 0.5 is rounded to single before widening, so a
  // plain 0.1 would not compare equal.
  for (const Case c : {Case{19.0f, -0.1f, f64(f32(0.2 * 0.5))}, Case{20.0f, -0.1f, 0.5}, Case{3.0f, 0.0f, 0.5}}) {
    SCOPED_TRACE(c.frames);
    TetherWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_AirCatch");
    constexpr u32 kPhys = 0x800C438C, kFall = 0x8007D494;
    t.plant(kPhys, {0x8007D528, 0x8007D4E4, kFall, 0x8007D268});
    t.set_field(0x2340, c.frames);
    t.set_field(0xCC, c.dy);
    t.set_field(0x16C, 0.5f);
    t.set_field(0x170, 3.0f);
    t.run(kPhys);
    const auto fall = t.f.calls_to(kFall);
    ASSERT_EQ(fall.size(), 1u);
    EXPECT_EQ(fall[0].farg(1), c.gravity);
    EXPECT_EQ(fall[0].farg(2), 3.0);
    // Whichever gravity applies, this call must come last.
    EXPECT_EQ(t.order().back(), 0x8007D268u);
  }
}

TEST(AirGrab, LedgeReachSearchesTheFacingSideOnAWiderCopy) {
  struct Case {
    f32 facing;
    u32 search;
    u32 line;
    u32 flag;
  };
  // A facing of 0 goes with the second search, so only a positive facing is shown to take the
  // first. Each side has its own line and its own flag.
  for (const Case c : {Case{1.0f, 0x80044164, 0x734, 0x01000000}, Case{0.0f, 0x800443C4, 0x730, 0x02000000}}) {
    SCOPED_TRACE(c.facing);
    TetherWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_AirCatch");
    t.plant(0x800C3A14, {0x80044164, 0x800443C4});
    t.set_field(0x2C, c.facing);
    t.set_field(0x6F0 + 0x58, 1.0f);
    t.set_field(0x80, 2.0f);
    // A bit set beforehand shows that the flag is added to the word: 0x10 becomes 0x01000010 in
    // the first case.
    t.f.set_u32(kFighter + 0x824, 0x10);
    f32 widened = 0;
    // The width must be read before r3 is overwritten, since r3 carries the copy's address in and
    // the search result out. Answering 1 reports a ledge found.
    t.stand_in(c.search, [&](rt::Cpu& cpu) {
      widened = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[3] + 0x58));
      cpu.regs.gpr[3] = 1;
    });
    t.run(0x800C3A14);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
    ASSERT_EQ(t.f.calls_to(c.search).size(), 1u);
    EXPECT_EQ(t.f.calls_to(c.search)[0].arg(4), kFighter + c.line);
    EXPECT_EQ(widened, 6.0f);
    EXPECT_EQ(t.field(0x6F0 + 0x58), 1.0f);  // the fighter's own record is untouched
    EXPECT_EQ(t.word(0x824), 0x10 | c.flag);
    // Catching the ledge clears the speed of 2.0 set above.
    EXPECT_EQ(t.field(0x80), 0.0f);
  }
}

// After a blocked launch the function returns before its end-of-animation check. After a refused
// spawn it goes on to that check, so the helpless state can be entered twice in one run.
TEST(AirGrab, BlockedLaunchSkipsTheEndCheckAndARefusedSpawnDoesNot) {
  constexpr u32 kAnim = 0x800C3D6C, kFrames = 0x8006F238, kHelpless = 0x800968C8;
  for (const bool blocked : {false, true}) {
    SCOPED_TRACE(blocked);
    TetherWorld t;
    t.f.register_unit("vantor/ft/kinds/ftCommon/ftCo_AirCatch");
    t.plant(kAnim, {kBoneIndex, kPosition, kTethrinSpawn, kHelpless, kBoneIndex, kMatrix, kLineCheck, kTethrinRemove,
                    kHelpless, kTethrinLaunch, kSound, kTethrinState4, kSound, kTethrinRemove, kPosition,
                    kGrappleSpawn, kHelpless, kMatrix, kLineCheck, kGrappleRemove, kHelpless, kGrappleLaunch,
                    kGrappleState4, kGrappleRemove, kFrames, kHelpless});
    t.f.set_f64(0x804D8D08, 1.0);
    t.f.set_f64(0x804D8D10, 10.0);
    t.f.set_f64(0x804D8D20, kIntBias);
    t.f.set_u32(kFighter + 4, 6);
    t.timeline(0xA4, {5, 8, 12, 20});
    t.f.set_u32(kFighter + 0x2238, kItem);
    // The answer is set in both cases but matters only in the blocked one, where the counter goes
    // from 7 to 8 and reaches the launch. In the other it goes from 4 to 5 and reaches the spawn.
    t.answer(kLineCheck, 1);
    t.set_field(0x2340, blocked ? 7.0f : 4.0f);
    t.run(kAnim);
    const auto helpless = t.f.calls_to(kHelpless);
    EXPECT_EQ(t.f.calls_to(kFrames).size(), blocked ? 0u : 1u);
    ASSERT_EQ(helpless.size(), blocked ? 1u : 2u);
    // Return addresses tell the causes apart: site 3 follows the refused spawn, site 8 the blocked
    // line, and site 25 the end check.
    EXPECT_EQ(helpless[0].lr, ft_state_test::FighterStateFixture::site(kAnim, blocked ? 8 : 3));
    if (!blocked) {
      EXPECT_EQ(helpless[1].lr, ft_state_test::FighterStateFixture::site(kAnim, 25));
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_tether_grab_smoke
