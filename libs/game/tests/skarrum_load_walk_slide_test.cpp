// The second boss's load and attribute copy, its floor-edge entry, its walk
// (walk cycle, follow phase, strike) and its slide (restart, push, stop test)
// on the port fixture.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::skarrum_load_walk_slide_test {
namespace skarrum_load_walk_slide_test {
namespace {

// The blocks sit at least 64 KiB apart, so the offsets used here, up to 0x2380 in the record,
// cannot run into the next block.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80630000, kAttrs = 0x80640000;
constexpr u32 kItems = 0x80650000, kBuffer = 0x80660000;
// In bytes: 81 words, which the loops below walk in steps of four.
constexpr u32 kBlockSize = 324;

constexpr u32 kChange = 0x800693AC, kPrime = 0x8006EBA4, kRemaining = 0x8006F238, kRootMotion = 0x80085134,
              kItemData = 0x8026B3F8, kReport = 0x8015BDB4, kWaitDraw = 0x8015BD24, kNearest = 0x8015C244,
              kChaseX = 0x8015C010, kClamp = 0x8015C190;

// The close, follow and strike entries also serve as stubbed callees, so the function that leads
// into them can be tested without running them.
constexpr u32 kOnLoad = 0x80155E1C, kLoadAttrs = 0x80155F8C, kFloorEntry = 0x80156F6C, kSlideEntry = 0x8015764C,
              kSlideAnim = 0x801576B0, kSlidePhys = 0x80157768, kSlideStop = 0x801577B4, kCloseEntry = 0x801577F8,
              kWalkCycleAnim = 0x80157934, kFollowEntry = 0x801579F4, kFollowAnim = 0x80157A40,
              kFollowPhys = 0x80157B00, kStrikeEntry = 0x80157B58;

// Comparing bit patterns tells -0.0 from 0.0 and lets a NaN be matched, which a float comparison
// cannot do.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// The window reaches a little above the stack top because a PowerPC function saves its link
// register in its caller's frame.
bool on_stack(u32 addr) { return addr >= testing::kStackTop - 0x100 && addr < testing::kStackTop + 0x10; }

struct SkarrumLoadWalkSlide : ::testing::Test {
  SkarrumLoadWalkSlide() {
    for (const char* unit : {"vantor/ft/kinds/ftSkarrum/ftskarrum", "vantor/ft/kinds/ftSkarrum/ftskarrumentry",
                             "vantor/ft/kinds/ftSkarrum/ftskarrumsweepwait", "vantor/ft/kinds/ftSkarrum/ftskarrumwalk"})
      f.register_unit(unit);
    // This is the pointer chain the ported code follows: object +0x2C to the record, record +0x10C
    // to the kind data, and from there +4 to the attributes and +0x48 to the item table. Record
    // +0x2D8 names the buffer that the load fills and then publishes at +0x2D4.
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFp + 0x2D8, kBuffer);
    for (const u32 c : {kPrime, kRootMotion, kItemData, kReport, kWaitDraw, kChaseX, kClamp}) f.stub(c);
    f.stub(kChange, [](rt::Cpu& c) { rt::write32(c, kFp + 0x21BC, 0); });  // a state change drops the callback
    // The stub reads the member when it is called, so a test only sets frames_left before run and
    // need not stub again.
    f.stub(kRemaining, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    f.stub(kNearest, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690000; });
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  // Sites name the callees in the order of the function's call instructions, with a repeated
  // callee listed once per call. Recorded calls are dropped first, so targets() shows this run
  // alone. The check on r1 catches a function that returns without releasing its stack frame.
  mem::WriteLog run(u32 function, const std::vector<u32>& sites) {
    plant_calls(f, function, sites);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    auto log = f.call(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return log;
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Only the state number varies between the entries tested here; the other arguments must be
  // exactly these. Tests that pass calls()[size - 2] rely on the animation call following the
  // change directly.
  void expect_change(const testing::StubCall& c, u32 state) {
    EXPECT_EQ(c.target, kChange);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), state);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 0u);
    EXPECT_EQ(c.farg(1), 0.0);
    EXPECT_EQ(c.farg(2), 1.0);
    EXPECT_EQ(c.farg(3), 0.0);
  }
  testing::PortFixture f;
  u32 frames_left = 0;
};

TEST_F(SkarrumLoadWalkSlide, LoadWritesTheRecordInOrder) {
  // Each word gets a different value derived from its offset, so a skipped or shifted word shows
  // in the comparison. The fields the set-up reads are overwritten afterwards.
  for (u32 i = 0; i < kBlockSize; i += 4) f.set_u32(kAttrs + i, 0x11000000 + i);
  f.set_f32(kAttrs + 0x18, -250.5f);
  f.set_f32(kAttrs + 0x1C, 75.25f);
  // These are -16, the lowest s32 plus one and the highest s32. They must reach the draw call
  // unchanged, with +4 and +8 crossing over: +0 goes to r5, +8 to r6 and +4 to r7.
  f.set_u32(kAttrs + 0x00, 0xFFFFFFF0);
  f.set_u32(kAttrs + 0x04, 0x80000001);
  f.set_u32(kAttrs + 0x08, 0x7FFFFFFF);
  // One bit is already set in each flag byte, so the expected stores show that the set-up adds
  // bits and keeps what was there.
  f.set_u8(kFp + 0x2229, 0x20);
  f.set_u8(kFp + 0x222A, 0x01);
  f.set_f32(kFp + 0xB8, 123.0f);
  f.set_u32(kFp + 0x1A98, 9);
  for (u32 i = 0; i < 3; ++i) f.set_u32(kItems + 4 * i, 0x80700000 + 0x100 * i);
  u32 position_x_at_nearest = 0;
  // Reading through r4 during the call shows that the start position is already in the record when
  // the lookup uses it; checking after the run could not show that order.
  f.stub(kNearest, [&](rt::Cpu& c) {
    position_x_at_nearest = rt::read32(c, c.regs.gpr[4]);
    c.regs.gpr[3] = 0x80690000;
  });
  const auto log =
      run(kOnLoad, {kReport, kItemData, kItemData, kItemData, kNearest, kWaitDraw});
  EXPECT_EQ(targets(), (std::vector<u32>{kReport, kItemData, kItemData, kItemData, kNearest, kWaitDraw}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(f.calls()[1 + i].arg(3), 0x80700000 + 0x100 * i);
    EXPECT_EQ(f.calls()[1 + i].arg(4), 127 + i);
  }
  EXPECT_EQ(f.calls()[4].arg(3), kGObj);
  EXPECT_EQ(f.calls()[4].arg(4), kFp + 0xB0);
  EXPECT_EQ(position_x_at_nearest, bits(-250.5f));
  const auto draw = f.calls()[5];
  EXPECT_EQ(draw.arg(3), 1u);
  EXPECT_EQ(draw.arg(4), kFp + 0x223C);
  EXPECT_EQ(draw.arg(5), 0xFFFFFFF0u);
  EXPECT_EQ(draw.arg(6), 0x7FFFFFFFu);
  EXPECT_EQ(draw.arg(7), 0x80000001u);
  EXPECT_EQ(draw.farg(1), 1.0);

  // The copy, then the record's fields in the order the set-up writes them.
  for (u32 i = 0; i < kBlockSize; i += 4) ASSERT_EQ(word(kBuffer + i), word(kAttrs + i)) << i;
  // The word just past the block must stay zero, or the copy ran too far.
  EXPECT_EQ(word(kBuffer + kBlockSize), 0u);
  std::vector<std::string> fields;
  for (const auto& t : testing::store_texts(log)) {
    const u32 addr = u32(std::stoul(t.substr(0, t.find(':')), nullptr, 16));
    // Stack saves and the block copy are left out, so that the list holds the remaining stores in
    // the order they were made.
    if (on_stack(addr) || (addr >= kBuffer && addr < kBuffer + kBlockSize)) continue;
    fields.push_back(t);
  }
  const auto at = [](u32 off, const char* bytes) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%08X: %s", kFp + off, bytes);
    return std::string(buf);
  };
  // The order of stores is part of the contract, including the single flag steps: 0x2229 goes from
  // 0x20 through 0x24, 0x26 and 0x27 to 0x37, and 0x222A from 0x01 through 0x81 to 0xC1. The start
  // position appears as bits: -250.5 is C37A8000 and 75.25 is 42968000.
  const std::vector<std::string> expected = {
      at(0x2D4, "80660000"), at(0x2229, "24"),       at(0x2229, "26"),       at(0x2229, "27"),
      at(0x222A, "81"),      at(0x222A, "C1"),       at(0x2229, "37"),       at(0xB0, "C37A8000"),
      at(0xB4, "42968000"),  at(0xB8, "00000000"),   at(0x2368, "00000000"), at(0x236C, "00000000"),
      at(0x2370, "00000000"), at(0x2374, "00000000"), at(0x2378, "FFFFFFFF"), at(0x237C, "FFFFFFFF"),
      at(0x2380, "FFFFFFFF"), at(0x235C, "00000000"), at(0x2360, "00000000"), at(0x222C, "80690000"),
      at(0x2238, "3F800000"), at(0x224C, "00000000"), at(0x2250, "00000159"), at(0x2254, "00000000"),
      at(0x1A98, "00000001"),
  };
  EXPECT_EQ(fields, expected);
}

// Copies the kind's block over the live block named at +0x2D4 and checks it
// took every source word as it was before the copy.
void expect_reload_to(SkarrumLoadWalkSlide& t, u32 live) {
  for (u32 i = 0; i < kBlockSize + 8; i += 4) t.f.set_u32(kAttrs + i, 0xA0000000 + i);
  // The snapshot has to be taken before the call, because an overlapping live block overwrites
  // part of the source.
  std::vector<u32> source;
  for (u32 i = 0; i < kBlockSize; i += 4) source.push_back(t.word(kAttrs + i));
  // With the live block 8 bytes below the source this word lies inside the source itself, so it is
  // compared with its earlier value and not with zero.
  const u32 after = t.word(live + kBlockSize);
  t.f.set_u32(kFp + 0x2D4, live);
  t.f.set_u32(kBuffer, 0x5555AAAA);
  t.f.clear_calls();
  t.f.cpu().regs.gpr[3] = kGObj;
  t.f.call(kLoadAttrs);
  EXPECT_TRUE(t.f.calls().empty());
  for (u32 i = 0; i < kBlockSize; i += 4) ASSERT_EQ(t.word(live + i), source[i / 4]) << i;
  EXPECT_EQ(t.word(live + kBlockSize), after);
  EXPECT_EQ(t.word(kBuffer), 0x5555AAAAu);  // never the buffer at +0x2D8 itself
}

TEST_F(SkarrumLoadWalkSlide, AttributeCopyGoesToTheLiveBlock) { expect_reload_to(*this, 0x80680000); }

// The copy is one block move: a live block just above or below the source
// still takes every source word as it was before the copy.
TEST_F(SkarrumLoadWalkSlide, AttributeCopyReadsTheWholeSourceFirst) {
  // Eight bytes up, a word-by-word copy from the front would fail: word 0 lands on source word 2
  // before that is read, so live +8 would get 0xA0000000 instead of 0xA0000008. Eight bytes down
  // catches a copy from the back in the same way.
  expect_reload_to(*this, kAttrs + 8);
  expect_reload_to(*this, kAttrs - 8);
}

TEST_F(SkarrumLoadWalkSlide, FloorEdgeEntryTakesOnlyTheHeight) {
  f.set_f32(kAttrs + 0x20, -33.75f);
  f.set_f32(kFp + 0xB0, 41.0f);
  f.set_f32(kFp + 0xB4, 2.0f);
  f.set_f32(kFp + 0x80, 6.0f);
  // The fighter's copy differs: the kind data's block is the one read.
  f.set_u32(kFp + 0x2D4, kBuffer);
  // A decoy: if the entry read the fighter's copy, the height would come out as 999.
  f.set_f32(kBuffer + 0x20, 999.0f);
  u32 height_at_change = 0;
  // The height must still be the old 2.0 while the state changes; the new one is written after
  // that call.
  f.stub(kChange, [&](rt::Cpu& c) { height_at_change = rt::read32(c, kFp + 0xB4); });
  run(kFloorEntry, {kChange, kPrime});
  ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime}));
  expect_change(f.calls()[0], 343);
  EXPECT_EQ(height_at_change, bits(2.0f));
  EXPECT_EQ(single(kFp + 0xB4), -33.75f);
  EXPECT_EQ(single(kFp + 0xB0), 41.0f);
  EXPECT_EQ(single(kFp + 0x80), 6.0f);
}

// The follow count is written only after the follow entry has returned, so the entry still sees
// the old 77. The value 0x80000005 shows that the word is passed on as it is, and 0x80000000
// frames that any non-zero answer counts as still running.
TEST_F(SkarrumLoadWalkSlide, WalkCycleEndStartsTheFollowPhaseWithItsCount) {
  f.set_u32(kAttrs + 0x64, 0x80000005);
  u32 count_at_entry = 0;
  f.stub(kFollowEntry, [&](rt::Cpu& c) { count_at_entry = rt::read32(c, kFp + 0x2348); });
  for (const u32 frames : {0u, 1u, 0x80000000u}) {
    SCOPED_TRACE(frames);
    frames_left = frames;
    f.set_u32(kFp + 0x2348, 77);
    run(kWalkCycleAnim, {kRemaining, kFollowEntry});
    if (frames == 0) {
      ASSERT_EQ(targets(), (std::vector<u32>{kRemaining, kFollowEntry}));
      EXPECT_EQ(f.calls()[1].arg(3), kGObj);
      EXPECT_EQ(count_at_entry, 77u);
      EXPECT_EQ(word(kFp + 0x2348), 0x80000005u);
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kRemaining}));
      EXPECT_EQ(word(kFp + 0x2348), 77u);
    }
  }
}

// The counter is lowered first and then compared with zero, so 1 strikes while 0 wraps to
// 0xFFFFFFFF and does not. The animation is still queried after a strike, and its end changes to
// state 352 in that same call.
TEST_F(SkarrumLoadWalkSlide, FollowPhaseCountsDownToTheStrike) {
  f.stub(kStrikeEntry);
  struct Row {
    u32 count, after;
    u32 frames;
    std::vector<u32> calls;
  };
  const Row rows[] = {
      {1, 0, 5, {kStrikeEntry, kRemaining}},
      {2, 1, 5, {kRemaining}},
      {0, 0xFFFFFFFF, 5, {kRemaining}},
      {0x80000000, 0x7FFFFFFF, 5, {kRemaining}},
      {1, 0, 0, {kStrikeEntry, kRemaining, kChange, kPrime}},
      {7, 6, 0, {kRemaining, kChange, kPrime}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.count << " frames " << row.frames);
    f.set_u32(kFp + 0x2348, row.count);
    frames_left = row.frames;
    run(kFollowAnim, {kStrikeEntry, kRemaining, kChange, kPrime});
    EXPECT_EQ(targets(), row.calls);
    EXPECT_EQ(word(kFp + 0x2348), row.after);
    if (row.calls.back() == kPrime) expect_change(f.calls()[f.calls().size() - 2], 352);
  }
}

TEST_F(SkarrumLoadWalkSlide, FollowPhysicsChasesWithinTheSpeedAndClamps) {
  f.set_f32(kAttrs + 0x68, 13.375f);
  run(kFollowPhys, {kRootMotion, kChaseX, kClamp});
  ASSERT_EQ(targets(), (std::vector<u32>{kRootMotion, kChaseX, kClamp}));
  for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
  // 13.375 is exact in single precision, so the double literal compares equal to the widened
  // argument.
  EXPECT_EQ(f.calls()[1].farg(1), 13.375);
}

TEST_F(SkarrumLoadWalkSlide, StrikeStopsBeforeItsStateChange) {
  f.set_f32(kFp + 0x80, -4.5f);
  f.set_f32(kFp + 0x84, 2.5f);
  // It starts at 1 so that a stub that never ran cannot pass for a zero velocity.
  u32 velocity_at_change = 1;
  f.stub(kChange, [&](rt::Cpu& c) { velocity_at_change = rt::read32(c, kFp + 0x80); });
  run(kStrikeEntry, {kChange, kPrime});
  ASSERT_EQ(targets(), (std::vector<u32>{kChange, kPrime}));
  expect_change(f.calls()[0], 353);
  EXPECT_EQ(velocity_at_change, 0u);
  EXPECT_EQ(word(kFp + 0x80), 0u);
  EXPECT_EQ(single(kFp + 0x84), 2.5f);
}

// The state-change stub clears +0x21BC, so the callback can only be there at the end if it was
// written after the change. Without an entry the old value 0x12345678 must survive.
TEST_F(SkarrumLoadWalkSlide, SlideEntriesInstallTheStopTestAfterTheChange) {
  struct Row {
    u32 function;
    u32 frames;
    bool enters;
  };
  for (const Row row : {Row{kSlideEntry, 9, true}, Row{kSlideAnim, 0, true}, Row{kSlideAnim, 1, false}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.function << " " << row.frames);
    frames_left = row.frames;
    f.set_u32(kFp + 0x21BC, 0x12345678);
    const std::vector<u32> sites = row.function == kSlideAnim ? std::vector<u32>{kRemaining, kChange, kPrime}
                                                              : std::vector<u32>{kChange, kPrime};
    run(row.function, sites);
    if (row.enters) {
      EXPECT_EQ(targets().back(), kPrime);
      expect_change(f.calls()[f.calls().size() - 2], 349);
      EXPECT_EQ(word(kFp + 0x21BC), 0x801577B4u);
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kRemaining}));
      EXPECT_EQ(word(kFp + 0x21BC), 0x12345678u);
    }
  }
}

TEST_F(SkarrumLoadWalkSlide, SlidePushIsAddedInSinglePrecision) {
  struct Row {
    f32 motion, push, expected;
  };
  // In the second row 16777217 has no single-precision form and rounds back to 16777216. The last
  // row must give positive zero, since the bits are compared.
  const Row rows[] = {{1.5f, 2.25f, 3.75f}, {16777216.0f, 1.0f, 16777216.0f}, {-3.0f, 3.0f, 0.0f}};
  for (const Row row : rows) {
    SCOPED_TRACE(row.motion);
    f.set_f32(kAttrs + 0x40, row.push);
    // Root motion replaces the old 100 instead of adding to it, so the push has to come second:
    // 1.5 and then 2.25 gives 3.75, while a push added first would be lost.
    f.stub(kRootMotion, [m = row.motion](rt::Cpu& c) { rt::write32(c, kFp + 0x80, bits(m)); });
    f.set_f32(kFp + 0x80, 100.0f);
    run(kSlidePhys, {kRootMotion});
    EXPECT_EQ(targets(), (std::vector<u32>{kRootMotion}));
    EXPECT_EQ(word(kFp + 0x80), bits(row.expected));
  }
}

TEST_F(SkarrumLoadWalkSlide, SlideStopsOnlyStrictlyBeyondTheLimit) {
  u32 velocity_at_entry = 1;
  f.stub(kCloseEntry, [&](rt::Cpu& c) { velocity_at_entry = rt::read32(c, kFp + 0x80); });
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Row {
    f32 x, limit;
    bool stops;
  };
  // The test is x > limit as an ordered comparison: equality does not stop, nor does a NaN on
  // either side. 10.000001f is the next single above 10, and -5 against -6 shows that the sign
  // counts and not the size.
  const Row rows[] = {{10.0f, 10.0f, false}, {10.000001f, 10.0f, true}, {-5.0f, -6.0f, true},
                      {nan, 10.0f, false},   {10.0f, nan, false},       {9.0f, 10.0f, false}};
  for (const Row row : rows) {
    SCOPED_TRACE(::testing::Message() << row.x << " " << row.limit);
    f.set_f32(kAttrs + 0x3C, row.limit);
    f.set_f32(kFp + 0xB0, row.x);
    f.set_f32(kFp + 0x80, 2.0f);
    velocity_at_entry = 1;
    run(kSlideStop, {kCloseEntry});
    if (row.stops) {
      ASSERT_EQ(targets(), (std::vector<u32>{kCloseEntry}));
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      // The velocity is already zero when the close entry runs, so the next state does not start
      // with the slide's speed.
      EXPECT_EQ(velocity_at_entry, 0u);
      EXPECT_EQ(word(kFp + 0x80), 0u);
    } else {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_EQ(single(kFp + 0x80), 2.0f);
    }
  }
}

}  // namespace
}  // namespace skarrum_load_walk_slide_test
}  // namespace korv::game::skarrum_load_walk_slide_test
