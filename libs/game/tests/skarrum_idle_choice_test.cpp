// The second boss's idle unit on the port fixture: the idle entries and their
// anchor, the return to idle, the home start, and the idle Anim callback's
// sound, countdown, category chain, attack table reads and attack starts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::skarrum_idle_choice_test {
namespace skarrum_idle_choice_test {
namespace {

// Runs the idle routines against planted tables, attributes and stubbed callees, then checks the
// fighter's words, the order of the calls and the call sites they came from. A frame of the idle
// callback first deals with a pending sound, then either runs the debug controls or counts the
// wait down. When the wait drops below zero it draws a new wait, picks a category and an attack id
// from the table, and starts that attack; otherwise it looks at the end of the animation. The idle
// entries share the state at +0x10, the last entered state at +0x2258 and the anchor at +0x2240
// with it. Fighter memory persists between runs within a test, so the cases plant again what an
// earlier run changed.
constexpr u32 kGObj = 0x80600000, kFp = 0x80610000, kKindData = 0x80630000, kAttrs = 0x80640000;
constexpr u32 kTable = 0x803D4878;

// Callees.
constexpr u32 kSlotType = 0x8003241C, kFloorLeft = 0x80054158, kChange = 0x800693AC, kPrime = 0x8006EBA4,
              kRemaining = 0x8006F238, kRandf = 0x80380528, kRandi = 0x80380580, kStage = 0x80225194,
              kMove = 0x8015BA34, kWaitDraw = 0x8015BD24, kPartnerDown = 0x8015C2E0, kIdleSound = 0x8015C5F8,
              kEntrance = 0x8015B174, kPursuit = 0x80157DF8, kChase = 0x80158B3C, kBackCrush = 0x801597F0,
              kGrab = 0x80159F40;

// Functions under test.
constexpr u32 kFirstState = 0x80155FCC, kEnter341 = 0x80156018, kEnter342 = 0x801560D8, kReturnToIdle = 0x80156198,
              kHomeStart = 0x80156310, kIdleAnim = 0x80156404, kDebug = 0x80156AD8;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The Anim callback's calls as the guest steps make them, one site per step.
std::vector<u32> anim_sites() {
  // Order and repeats matter, because site_offset counts the occurrences of a target. The three
  // kRandi sites are the four-column draw, the five-column draw and the list draw, in that order.
  std::vector<u32> code = {kSlotType, kIdleSound, kDebug,        kRemaining,   kChange, kEnter342, kEnter341,
                           kWaitDraw, kPartnerDown, kRandi,      kRandi,       kRandi,  kFloorLeft, kFloorLeft,
                           kRandf,    kRandf};
  // Twelve move sites, numbered 0 to 11 in the tests: 0 and 1 for the floor edge moves, 7 for the
  // random point, and the others for points read from the attributes.
  for (int i = 0; i < 12; ++i) code.push_back(kMove);
  code.insert(code.end(), {kPursuit, kChase, kBackCrush, kBackCrush, kGrab});
  return code;
}

// Offset after the n-th bl (0-based) to `target` in the planted Anim code.
u32 site_offset(u32 target, u32 n) {
  const auto code = anim_sites();
  // The count goes down just on a match, since the right side of && is skipped otherwise. The list
  // draw is n = 2 of kRandi at index 11, which gives 4 * 11 + 4 = 48, the return address after
  // that bl.
  for (u32 i = 0; i < code.size(); ++i)
    if (code[i] == target && n-- == 0) return 4 * i + 4;
  // Real offsets start at 4, so 0 cannot be mistaken for a site.
  return 0;
}

// Holds the planted fighter, the stubs and the values they answer with. gtest builds a new one for
// each test, but rows looped over inside a test share it.
struct SkarrumIdle : ::testing::Test {
  SkarrumIdle() {
    f.register_unit("vantor/ft/kinds/ftSkarrum/ftskarrumwait10");
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    for (const u32 c : {kChange, kPrime, kMove, kWaitDraw, kIdleSound, kEntrance, kPursuit, kChase, kBackCrush,
                        kGrab, kDebug})
      f.stub(c);
    // The stubs capture the fixture and read its members when called, so a test can change an
    // answer after construction without registering the stub again.
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_type; });
    f.stub(kRemaining, [this](rt::Cpu& c) { c.regs.gpr[3] = frames_left; });
    f.stub(kPartnerDown, [this](rt::Cpu& c) { c.regs.gpr[3] = partner_down; });
    f.stub(kStage, [this](rt::Cpu& c) { c.regs.gpr[3] = stage; });
    // Draws are taken from the front of the queue, and an empty queue answers 0. A draw that a
    // test did not plan for therefore yields 0 and does not fail by itself; the call checks have
    // to catch it.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.pop_front();
    });
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 r = randf.empty() ? 0.0 : randf.front();
      if (!randf.empty()) randf.pop_front();
      c.regs.fpr[1] = {r, r};
    });
    // Writes a whole point through r4. Its height of 12.0 differs from the heights planted in the
    // floor edge test, so a height that was not replaced shows up there.
    f.stub(kFloorLeft, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(-77.5f));
      rt::write32(c, c.regs.gpr[4] + 4, bits(12.0f));
      rt::write32(c, c.regs.gpr[4] + 8, bits(0.0f));
    });
    plant_calls(f, kIdleAnim, anim_sites());
    plant_calls(f, kReturnToIdle, {kChange});
    plant_calls(f, kHomeStart, {kChange});
    plant_calls(f, kEnter341, {kChange});
    plant_calls(f, kEnter342, {kChange});
    plant_calls(f, kFirstState, {kStage, kHomeStart, kEntrance});
    // A level and divisor that show in the wait draw's arguments.
    f.set_u32(kFp + 0x1A98, 7);
    f.set_f32(kFp + 0x2238, 2.5f);
    f.set_u32(kAttrs + 0x00, 90);
    f.set_u32(kAttrs + 0x04, 0xFFFFFFF6);  // -10
    f.set_u32(kAttrs + 0x08, 40);
    // The category test sets the counter at +0x2254 to this same 6 when it expects category 2 to
    // be forced; its lower counts still go through the draw.
    f.set_u32(kAttrs + 0x0C, 6);
    f.set_u32(kFp + 0x10, 341);
    f.set_u32(kFp + 0x2258, 341);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  // Clearing the log first means that the checks after a run see that run's calls alone. Memory is
  // not cleared.
  mem::WriteLog run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(function);
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // A frame on which the wait runs out and the draws give category c's entry.
  void choose(u32 id) {
    // 0.25 - 1 is -0.75, below zero, so this frame makes a choice. The counter at 0 stays under
    // the limit, and the current category 1 selects the table row.
    f.set_f32(kFp + 0x223C, 0.25f);
    f.set_u32(kFp + 0x2254, 0);
    f.set_u32(kFp + 0x224C, 1);
    f.set_u8(kTable + 0x68 + 5 * 1 + 3, 4);  // row 1, column 3 -> category 4
    // Categories have two bytes each from +0x5C, first position and then count, so category 4 has
    // its pair at +0x64 and +0x65.
    f.set_u8(kTable + 0x5C + 8, 2);          // category 4 starts at list position 2
    f.set_u8(kTable + 0x5D + 8, 3);
    f.set_u8(kTable + 0x48 + 2 + 1, 9);  // second entry of the category: id index 9
    f.set_u32(kTable + 4 * 9, id);
    // The first draw picks column 3 and the second the entry at offset 1 in the category, which
    // leads to position 3, index 9 and the id stored at +0x24 of the table.
    randi = {3, 1};
    run(kIdleAnim);
  }
  // Checks a whole state change, including the two zero integer arguments, the rate of 1.0 and the
  // zero third float, so callers give just the state and the start frame.
  void expect_change(const testing::StubCall& c, u32 state, f64 start) {
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), state);
    EXPECT_EQ(c.arg(5), 0u);
    EXPECT_EQ(c.arg(6), 0u);
    EXPECT_EQ(c.farg(1), start);
    EXPECT_EQ(c.farg(2), 1.0);
    EXPECT_EQ(c.farg(3), 0.0);
  }
  testing::PortFixture f;
  u32 slot_type = 1, frames_left = 5, partner_down = 0, stage = 7;
  std::deque<u32> randi;
  std::deque<f64> randf;
};

TEST_F(SkarrumIdle, IdleEntriesKeepOrSetTheAnchorAndTakeOverTheHoverFrame) {
  struct Row {
    u32 entry, state_before, last_entered;
    u32 state;
    bool resumes_frame;  // start frame taken from +0x894
    bool snaps_back;     // position restored from the anchor
  };
  // Two separate words decide. The position snaps back when +0x10 holds 341 or 342, and the frame
  // carries on when +0x2258 holds the entry's own hover, 388 or 389. 0x80000155 is 341 in its low
  // bits yet does not count as an idle state.
  const Row rows[] = {
      {kEnter341, 341, 341, 341, false, true},  {kEnter341, 342, 388, 341, true, true},
      {kEnter341, 350, 389, 341, false, false}, {kEnter341, 0x80000155, 388, 341, true, false},
      {kEnter342, 342, 389, 342, true, true},   {kEnter342, 341, 388, 342, false, true},
      {kEnter342, 389, 342, 342, false, false}, {kEnter342, 343, 389, 342, true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << std::hex << row.entry << " from " << std::dec << row.state_before);
    f.set_u32(kFp + 0x10, row.state_before);
    f.set_u32(kFp + 0x2258, row.last_entered);
    f.set_f32(kFp + 0x894, 17.25f);
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kFp + 0xB0 + 4 * i, 1.5f + f32(i));
      f.set_f32(kFp + 0x2240 + 4 * i, -30.0f - f32(i));
    }
    run(row.entry);
    ASSERT_EQ(targets(), (std::vector<u32>{kChange}));  // no first frame of its own
    expect_change(f.calls()[0], row.state, row.resumes_frame ? 17.25 : 0.0);
    EXPECT_EQ(word(kFp + 0x2258), row.state);
    for (u32 i = 0; i < 3; ++i) {
      // Position and anchor agree after an entry in both cases: for i = 1 they are -31.0 when the
      // anchor is restored and 2.5 when the current position becomes the new anchor.
      const f32 expected = row.snaps_back ? -30.0f - f32(i) : 1.5f + f32(i);
      EXPECT_EQ(single(kFp + 0xB0 + 4 * i), expected);
      EXPECT_EQ(single(kFp + 0x2240 + 4 * i), expected);
    }
  }
}

TEST_F(SkarrumIdle, ReturnToIdleClearsTheSoundAndPicksTheIdleByTheHoverLeft) {
  struct Row {
    u32 last_entered, state;
    bool resumes_frame;
  };
  // After 389 the 342 entry runs, and 389 is also 342's own hover: its frame carries on.
  const Row rows[] = {{389, 342, true}, {388, 341, true}, {342, 341, false}, {0, 341, false}};
  // The state at +0x10 stays 389 in these rows while the result varies, so the choice follows
  // +0x2258. 389 leads to 342, and the other values lead to 341.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.last_entered);
    f.set_u32(kFp + 0x10, 389);
    f.set_u32(kFp + 0x2258, row.last_entered);
    f.set_u32(kFp + 0x2204, 0x80);
    f.set_f32(kFp + 0x894, 6.5f);
    f.set_f32(kFp + 0xB0, 44.0f);
    run(kReturnToIdle);
    ASSERT_EQ(targets(), (std::vector<u32>{kChange}));
    expect_change(f.calls()[0], row.state, row.resumes_frame ? 6.5 : 0.0);
    EXPECT_EQ(word(kFp + 0x2204), 0u);
    EXPECT_EQ(word(kFp + 0x2258), row.state);
    EXPECT_EQ(single(kFp + 0x2240), 44.0f);  // arriving from a hover sets a new anchor
  }
}

TEST_F(SkarrumIdle, HomeStartMakesTheHomeTheAnchor) {
  f.set_u32(kFp + 0x10, 341);
  // With 388 recorded, a 341 entry would resume at frame 9.0. The expected start of 0.0 shows that
  // the home start does not carry a hover frame over.
  f.set_u32(kFp + 0x2258, 388);
  f.set_u32(kFp + 0x2204, 3);
  f.set_f32(kFp + 0x894, 9.0f);
  f.set_f32(kAttrs + 0x18, -120.25f);
  f.set_f32(kAttrs + 0x1C, 33.5f);
  // The home has no third coordinate in the attributes, so this 4.0 must stay in the position and
  // also reach the anchor.
  f.set_f32(kFp + 0xB8, 4.0f);
  f.set_f32(kFp + 0x2240, 999.0f);
  // With 341 still in the state field the anchor would win over the home position.
  run(kHomeStart);
  ASSERT_EQ(targets(), (std::vector<u32>{kChange}));
  expect_change(f.calls()[0], 341, 0.0);
  EXPECT_EQ(word(kFp + 0x2204), 0u);
  EXPECT_EQ(word(kFp + 0x2258), 341u);
  // The stubbed state change leaves +0x10 alone, so the 387 stored by the home start can still be
  // seen. As it is not an idle state, the home position becomes the anchor and the old 999.0 is
  // dropped.
  EXPECT_EQ(word(kFp + 0x10), 387u);
  EXPECT_EQ(single(kFp + 0xB0), -120.25f);
  EXPECT_EQ(single(kFp + 0xB4), 33.5f);
  EXPECT_EQ(single(kFp + 0xB8), 4.0f);
  EXPECT_EQ(single(kFp + 0x2240), -120.25f);
  EXPECT_EQ(single(kFp + 0x2244), 33.5f);
  EXPECT_EQ(single(kFp + 0x2248), 4.0f);
}

TEST_F(SkarrumIdle, FirstStateStartsAtHomeOnlyOnStage251) {
  f.stub(kHomeStart);
  // 0x800000FB ends in the byte 0xFB, which is 251, but the whole word is compared, so it takes
  // the entrance like the other stages.
  for (const u32 s : {251u, 250u, 0u, 0x800000FBu}) {
    SCOPED_TRACE(s);
    stage = s;
    run(kFirstState);
    const u32 started = s == 251 ? kHomeStart : kEntrance;
    EXPECT_EQ(targets(), (std::vector<u32>{kStage, started}));
    EXPECT_EQ(f.calls_to(started).at(0).arg(3), kGObj);
  }
}

TEST_F(SkarrumIdle, CountdownChoosesOnlyBelowZero) {
  struct Row {
    f32 wait, after;
    bool chooses;
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // One is subtracted before the test against zero. 1.0 gives exactly 0.0 and does not choose,
  // while 1e-8f rounds to -1.0 in single precision and does. A NaN is not below zero, so it goes
  // to the animation step.
  const Row rows[] = {{1.0f, 0.0f, false}, {0.0f, -1.0f, true},  {1.5f, 0.5f, false},
                      {1e-8f, -1.0f, true}, {-5.0f, -6.0f, true}, {nan, nan, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.wait);
    f.set_f32(kFp + 0x223C, row.wait);
    f.set_u8(kFp + 0x221D, 0x08);  // no attack start, only the choice
    run(kIdleAnim);
    if (std::isnan(row.after))
      EXPECT_TRUE(std::isnan(single(kFp + 0x223C)));
    else
      EXPECT_EQ(single(kFp + 0x223C), row.after);
    EXPECT_EQ(f.calls_to(kWaitDraw).size(), row.chooses ? 1u : 0u);
    // The animation-end step runs only on frames without a choice.
    EXPECT_EQ(f.calls_to(kRemaining).size(), row.chooses ? 0u : 1u);
  }
}

TEST_F(SkarrumIdle, NewWaitIsDrawnFromTheKindDataBlock) {
  f.set_f32(kFp + 0x223C, 0.5f);
  f.set_u8(kFp + 0x221D, 0x08);
  // The fighter's own attribute copy must not be read.
  f.set_u32(kFp + 0x2D4, 0x80700000);
  run(kIdleAnim);
  const auto draw = f.calls_to(kWaitDraw).at(0);
  EXPECT_EQ(draw.arg(3), 7u);
  EXPECT_EQ(draw.arg(4), kFp + 0x223C);
  // The attribute words are not passed in memory order: +0x00 goes to r5, +0x08 to r6 and +0x04 to
  // r7, which gives 90, 40 and -10.
  EXPECT_EQ(draw.arg(5), 90u);
  EXPECT_EQ(draw.arg(6), 40u);
  EXPECT_EQ(draw.arg(7), 0xFFFFFFF6u);
  EXPECT_EQ(draw.farg(1), 2.5);
}

TEST_F(SkarrumIdle, PendingSoundIsPlayedEveryFrameAndCleared) {
  struct Row {
    u32 slot;
    f32 wait;
  };
  // The rows cover a frame with a choice, a frame without one, the human slot 0 and a further slot
  // type. The sound step comes before the paths split, so the first two calls are the same in
  // each.
  for (const Row row : {Row{1, 0.5f}, Row{1, 9.0f}, Row{0, 0.5f}, Row{2, 0.5f}}) {
    SCOPED_TRACE(::testing::Message() << row.slot << " " << row.wait);
    slot_type = row.slot;
    // The low byte is zero, so a test of that byte alone would miss the request.
    f.set_u32(kFp + 0x2204, 0xFFFFFF00);
    f.set_f32(kFp + 0x223C, row.wait);
    f.set_u8(kFp + 0x221D, 0x08);
    // 0x83 has its top bit set, so a sign-extended read would pass 0xFFFFFF83 to the slot query.
    f.set_u8(kFp + 0x0C, 0x83);
    run(kIdleAnim);
    const auto t = targets();
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], kSlotType);
    EXPECT_EQ(f.calls()[0].arg(3), 0x83u);
    EXPECT_EQ(t[1], kIdleSound);
    EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(word(kFp + 0x2204), 0u);
  }
  // No request, no sound.
  slot_type = 1;
  // The last row left +0x2204 cleared, so this run starts without a request.
  f.set_f32(kFp + 0x223C, 9.0f);
  run(kIdleAnim);
  EXPECT_TRUE(f.calls_to(kIdleSound).empty());
}

TEST_F(SkarrumIdle, HumanSlotRunsTheDebugControlsAndFreezesTheWait) {
  slot_type = 0;
  f.set_f32(kFp + 0x223C, 0.5f);
  // No frames left sends the run into the animation-end step, and the state 500 set below keeps
  // that step from changing anything.
  frames_left = 0;
  f.set_u32(kFp + 0x10, 500);  // not an idle state: the animation-end step does nothing
  run(kIdleAnim);
  EXPECT_EQ(targets(), (std::vector<u32>{kSlotType, kDebug, kRemaining}));
  EXPECT_EQ(f.calls_to(kDebug).at(0).arg(3), kGObj);
  EXPECT_EQ(single(kFp + 0x223C), 0.5f);
}

TEST_F(SkarrumIdle, AnimationEndSwitchesBetweenTheIdleStates) {
  struct Row {
    u32 state, last_entered, frames;
    std::vector<u32> calls;
    u32 sound_after;
  };
  // 341 moves on to 342 through a state change made in the callback itself. 342 goes through an
  // entry, the 342 one when the last entered state is 389 and the 341 one otherwise, and the sound
  // word is cleared first. 0x80000000 counts as frames remaining, because just zero means the end.
  const Row rows[] = {
      {341, 341, 0, {kSlotType, kRemaining, kChange}, 5},
      {341, 389, 0, {kSlotType, kRemaining, kChange}, 5},
      {342, 389, 0, {kSlotType, kRemaining, kEnter342}, 0},
      {342, 388, 0, {kSlotType, kRemaining, kEnter341}, 0},
      {342, 342, 0, {kSlotType, kRemaining, kEnter341}, 0},
      {343, 389, 0, {kSlotType, kRemaining}, 5},
      {341, 341, 1, {kSlotType, kRemaining}, 5},
      {342, 389, 0x80000000, {kSlotType, kRemaining}, 5},
  };
  // Stubbing the two entries makes them appear as calls, so the rows can tell them apart from the
  // change made in the callback itself.
  f.stub(kEnter341);
  f.stub(kEnter342);
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.state << " " << row.last_entered << " " << row.frames);
    // The sound request is raised after the sound step, so only the end step can clear it.
    f.stub(kRemaining, [frames = row.frames](rt::Cpu& c) {
      rt::write32(c, kFp + 0x2204, 5);
      c.regs.gpr[3] = frames;
    });
    f.set_u32(kFp + 0x2204, 0);
    f.set_u32(kFp + 0x10, row.state);
    f.set_u32(kFp + 0x2258, row.last_entered);
    f.set_f32(kFp + 0x894, 3.75f);
    // A long wait keeps the countdown above zero, so the frame reaches the animation-end step.
    f.set_f32(kFp + 0x223C, 50.0f);
    f.set_f32(kFp + 0xB0, 8.0f);
    f.set_f32(kFp + 0x2240, -8.0f);
    frames_left = row.frames;
    run(kIdleAnim);
    EXPECT_EQ(targets(), row.calls);
    EXPECT_EQ(word(kFp + 0x2204), row.sound_after);
    if (row.calls.back() == kChange) {
      expect_change(f.calls().back(), 342, row.last_entered == 389 ? 3.75 : 0.0);
      EXPECT_EQ(word(kFp + 0x2258), 342u);
      EXPECT_EQ(single(kFp + 0xB0), -8.0f);  // snapped back to the anchor
    } else if (row.calls.size() == 3) {
      EXPECT_EQ(f.calls().back().arg(3), kGObj);
    }
  }
}

TEST_F(SkarrumIdle, CategoryChainReadsTheTransitionTableAndTheList) {
  struct Row {
    u32 partner_down;
    u32 column_draw;  // count passed to the first draw
  };
  // A partner that is down cuts the first draw from five columns to four. 0x100 has a zero low
  // byte and still counts, so the whole word is tested.
  for (const Row row : {Row{0, 5}, Row{1, 4}, Row{0x100, 4}}) {
    SCOPED_TRACE(row.partner_down);
    partner_down = row.partner_down;
    f.set_u8(kFp + 0x221D, 0x08);
    f.set_u32(kFp + 0x2254, 2);
    f.set_f32(kFp + 0x223C, 0.0f);
    f.set_u32(kFp + 0x224C, 5);
    // A row has five bytes from +0x68, so row 5 and column 3 lie at 0x68 + 25 + 3 = 0x84.
    f.set_u8(kTable + 0x68 + 5 * 5 + 3, 3);  // row 5, column 3 -> category 3
    f.set_u8(kTable + 0x5C + 6, 0x83);        // first list position 0x83, beyond the table
    f.set_u8(kTable + 0x5D + 6, 0x90);        // entry count read unsigned
    // Read unsigned, position 0x83 plus draw 1 lies at 0x48 + 0x84 = 0xCC, and the index 0x95
    // found there leads to the id at 4 * 0x95 = 0x254. Signed reads would go below the table.
    f.set_u8(kTable + 0x48 + 0x83 + 1, 0x95);
    f.set_u32(kTable + 4 * 0x95, 0x12345);
    randi = {3, 1};
    run(kIdleAnim);
    EXPECT_EQ(f.calls_to(kPartnerDown).size(), 1u);
    const auto draws = f.calls_to(kRandi);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].arg(3), row.column_draw);
    EXPECT_EQ(draws[1].arg(3), 0x90u);
    // The column's draw from its own site (four columns or five), the list's from the third.
    EXPECT_EQ(return_offsets(f, kIdleAnim, kRandi),
              (std::vector<u32>{site_offset(kRandi, row.partner_down != 0 ? 0 : 1), site_offset(kRandi, 2)}));
    EXPECT_EQ(word(kFp + 0x224C), 3u);
    EXPECT_EQ(word(kFp + 0x2250), 0x12345u);
    EXPECT_EQ(word(kFp + 0x2254), 3u);
  }
}

TEST_F(SkarrumIdle, CategoryTwoResetsTheRepeatCounter) {
  // Drawn: the counter resets.
  f.set_u8(kFp + 0x221D, 0x08);
  f.set_f32(kFp + 0x223C, -2.0f);
  // 4 is below the limit, so the category is still drawn. Drawing category 2 takes the counter to
  // 0 and not to 5.
  f.set_u32(kFp + 0x2254, 4);
  f.set_u32(kFp + 0x224C, 0);
  f.set_u8(kTable + 0x68 + 1, 2);
  f.set_u8(kTable + 0x5C + 4, 0);
  f.set_u8(kTable + 0x5D + 4, 1);
  f.set_u8(kTable + 0x48, 4);
  f.set_u32(kTable + 16, 355);
  randi = {1, 0};
  run(kIdleAnim);
  EXPECT_EQ(word(kFp + 0x2254), 0u);
  EXPECT_EQ(word(kFp + 0x224C), 2u);
  EXPECT_EQ(word(kFp + 0x2250), 355u);

  // At the limit: forced, no partner query, only the list draw.
  f.set_f32(kFp + 0x223C, -2.0f);
  f.set_u32(kFp + 0x2254, 6);
  // The table row and the id index are still those of the first half. Setting the category back to
  // 0 shows that the 2 checked below was written by this run.
  f.set_u32(kFp + 0x224C, 0);
  f.set_u8(kTable + 0x5D + 4, 0);  // an empty category gives its first position
  randi = {0};
  run(kIdleAnim);
  EXPECT_TRUE(f.calls_to(kPartnerDown).empty());
  ASSERT_EQ(f.calls_to(kRandi).size(), 1u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 0u);
  EXPECT_EQ(return_offsets(f, kIdleAnim, kRandi), (std::vector<u32>{site_offset(kRandi, 2)}));
  EXPECT_EQ(word(kFp + 0x2254), 0u);
  EXPECT_EQ(word(kFp + 0x224C), 2u);
  EXPECT_EQ(word(kFp + 0x2250), 355u);
}

TEST_F(SkarrumIdle, InputDisabledRecordsTheChoiceButStartsNothing) {
  // Bit 0x08 blocks the attack start, and the added high bits show that it is tested by itself.
  // The second part sets the other seven bits and expects the move.
  f.set_u8(kFp + 0x221D, 0x08 | 0xF0);
  choose(347);
  EXPECT_EQ(targets(), (std::vector<u32>{kSlotType, kWaitDraw, kPartnerDown, kRandi, kRandi}));
  EXPECT_EQ(word(kFp + 0x224C), 4u);
  EXPECT_EQ(word(kFp + 0x2250), 347u);
  // The other bits of the byte do not stop it.
  f.set_u8(kFp + 0x221D, 0xF7);
  choose(347);
  EXPECT_EQ(f.calls_to(kMove).size(), 1u);
}

TEST_F(SkarrumIdle, MovesGoToTheirPointsThroughTheirOwnSites) {
  struct Row {
    u32 id;
    u32 follow_up;
    u32 x_at, y_at;  // attribute offsets (0: from the floor line)
    u32 site;        // which move call of the function
  };
  const Row rows[] = {
      {347, 0x8015746C, 0x2C, 0x30, 2},   {349, 0x8015755C, 0x34, 0x38, 3},   {351, 0x801578E8, 0x6C, 0x70, 4},
      {354, 0x80157C50, 0x80, 0x84, 5},   {357, 0x80158144, 0x4C, 0x50, 6},   {361, 0x801587B0, 0x98, 0x9C, 8},
      {377, 0x8015AAC8, 0x104, 0x108, 9}, {378, 0x8015AAC8, 0x10C, 0x110, 10}, {379, 0x8015AAC8, 0x114, 0x118, 11},
  };
  // An attribute's value names its own offset: the word at 0x2C is 44 + 0.125 = 44.125. A point
  // read from the wrong offset therefore gives a wrong number.
  for (u32 off = 0x18; off < 0x124; off += 4) f.set_f32(kAttrs + off, f32(off) + 0.125f);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    f.set_u8(kFp + 0x221D, 0);
    choose(row.id);
    ASSERT_EQ(f.calls_to(kMove).size(), 1u);
    const auto move = f.calls_to(kMove)[0];
    EXPECT_EQ(move.arg(3), kGObj);
    EXPECT_EQ(move.arg(4), row.follow_up);
    // The point is passed by address and lies at +0x24 of an 80-byte stack frame. It can still be
    // read after the run, because nothing has overwritten it.
    EXPECT_EQ(move.arg(5), testing::kStackTop - 80 + 0x24);
    EXPECT_EQ(word(move.arg(5)), bits(f32(row.x_at) + 0.125f));
    EXPECT_EQ(word(move.arg(5) + 4), bits(f32(row.y_at) + 0.125f));
    EXPECT_EQ(word(move.arg(5) + 8), 0u);
    EXPECT_EQ(return_offsets(f, kIdleAnim, kMove), (std::vector<u32>{site_offset(kMove, row.site)}));
    EXPECT_EQ(word(kFp + 0x2250), row.id);
  }
}

TEST_F(SkarrumIdle, FloorEdgeMovesTakeTheLeftEndAndTheirOwnHeight) {
  struct Row {
    u32 id, follow_up, y_at, site;
  };
  f.set_f32(kAttrs + 0x20, 61.0f);
  f.set_f32(kAttrs + 0x24, -14.5f);
  for (const Row row : {Row{343, 0x80156F6C, 0x20, 0}, Row{345, 0x80157080, 0x24, 1}}) {
    SCOPED_TRACE(row.id);
    choose(row.id);
    ASSERT_EQ(f.calls_to(kFloorLeft).size(), 1u);
    const auto floor = f.calls_to(kFloorLeft)[0];
    EXPECT_EQ(floor.arg(3), 0u);
    EXPECT_EQ(floor.arg(4), testing::kStackTop - 80 + 0x24);
    EXPECT_EQ(return_offsets(f, kIdleAnim, kFloorLeft), (std::vector<u32>{site_offset(kFloorLeft, row.site)}));
    const auto move = f.calls_to(kMove).at(0);
    EXPECT_EQ(move.arg(4), row.follow_up);
    EXPECT_EQ(word(move.arg(5)), bits(-77.5f));
    // The height comes from the attributes, 61.0 or -14.5, and replaces the 12.0 that the floor
    // stub wrote, while the x of -77.5 is kept.
    EXPECT_EQ(word(move.arg(5) + 4), word(kAttrs + row.y_at));
    EXPECT_EQ(word(move.arg(5) + 8), 0u);
    EXPECT_EQ(return_offsets(f, kIdleAnim, kMove), (std::vector<u32>{site_offset(kMove, row.site)}));
  }
}

TEST_F(SkarrumIdle, RandomPointLiesAroundTheCentre) {
  f.set_f32(kAttrs + 0x88, 10.0f);
  f.set_f32(kAttrs + 0x8C, -20.0f);
  f.set_f32(kAttrs + 0x90, 3.0f);
  f.set_f32(kAttrs + 0x94, 0.1f);
  struct Row {
    f64 rx, ry;
  };
  for (const Row row : {Row{0.25, 0.75}, Row{0.0, 0.9999999}, Row{0.3333333, 0.1}}) {
    SCOPED_TRACE(row.rx);
    choose(359);
    // choose() leaves the random floats to the test: run again with them.
    f.set_f32(kFp + 0x223C, 0.25f);
    f.set_u32(kFp + 0x2254, 0);
    // The first run moved the category to 4. The planted table byte is in row 1, so the category
    // has to go back to 1 before the second run.
    f.set_u32(kFp + 0x224C, 1);
    randi = {3, 1};
    randf = {row.rx, row.ry};
    run(kIdleAnim);
    // Computes centre - half + 2 * half * r with the roundings in the order the result depends on:
    // the product to single, a fused multiply-add to single, then the subtraction. For half 3,
    // centre 10 and r 0.25 this gives 0.75, 11.5 and 8.5. Folding the steps together could change
    // the last bit for values such as 0.1.
    const auto axis = [](f32 half, f32 centre, f64 r) {
      const f32 product = f32(f64(half) * r);
      const f32 spread = f32(std::fma(2.0, f64(product), f64(centre)));
      return f32(f64(spread) - f64(half));
    };
    const auto move = f.calls_to(kMove).at(0);
    EXPECT_EQ(move.arg(4), 0x801582D8u);
    EXPECT_EQ(single(move.arg(5)), axis(3.0f, 10.0f, row.rx));
    EXPECT_EQ(single(move.arg(5) + 4), axis(0.1f, -20.0f, row.ry));
    EXPECT_EQ(word(move.arg(5) + 8), 0u);
    EXPECT_EQ(return_offsets(f, kIdleAnim, kRandf), (std::vector<u32>{site_offset(kRandf, 0), site_offset(kRandf, 1)}));
    EXPECT_EQ(return_offsets(f, kIdleAnim, kMove), (std::vector<u32>{site_offset(kMove, 7)}));
  }
}

TEST_F(SkarrumIdle, DirectAttacksAreEnteredWithoutAMove) {
  struct Row {
    u32 id, entry, second_arg, site;
  };
  // 368 and 369 enter the same attack. 372 and 373 share an entry too, but pass different second
  // arguments from two call sites. A second argument of 0 in a row means that it is not checked.
  const Row rows[] = {
      {355, kPursuit, 0, 0},           {368, kChase, 0, 0},           {369, kChase, 0, 0},
      {372, kBackCrush, 0x80159908, 0}, {373, kBackCrush, 0x80159AA4, 1}, {374, kGrab, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    choose(row.id);
    EXPECT_TRUE(f.calls_to(kMove).empty());
    ASSERT_EQ(f.calls_to(row.entry).size(), 1u);
    const auto entry = f.calls_to(row.entry)[0];
    EXPECT_EQ(entry.arg(3), kGObj);
    if (row.second_arg != 0) {
      EXPECT_EQ(entry.arg(4), row.second_arg);
    }
    EXPECT_EQ(return_offsets(f, kIdleAnim, row.entry), (std::vector<u32>{site_offset(row.entry, row.site)}));
    EXPECT_EQ(targets().back(), row.entry);
  }
}

TEST_F(SkarrumIdle, UnlistedIdsAndTheLastTagPositionStartNothing) {
  for (u32 off = 0x11C; off <= 0x120; off += 4) f.set_f32(kAttrs + off, f32(off) - 0.5f);
  // 344, 0 and 0xFFFFFFFF match no attack. 380 writes its point to the stack but starts no move,
  // so its call list is the same as theirs.
  for (const u32 id : {380u, 344u, 0u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(id);
    // The marker hides what an earlier run left in the frame, so for 380 the x found there
    // afterwards was written by this run.
    f.set_u32(testing::kStackTop - 80 + 0x24, 0xDEADBEEF);
    choose(id);
    EXPECT_EQ(targets(), (std::vector<u32>{kSlotType, kWaitDraw, kPartnerDown, kRandi, kRandi}));
    EXPECT_EQ(word(kFp + 0x2250), id);
    if (id == 380) {
      // 0x11C is 284, so the planted value is 283.5; the next word gives 288 - 0.5 = 287.5.
      EXPECT_EQ(single(testing::kStackTop - 80 + 0x24), f32(0x11C) - 0.5f);
      EXPECT_EQ(single(testing::kStackTop - 80 + 0x28), f32(0x120) - 0.5f);
      EXPECT_EQ(word(testing::kStackTop - 80 + 0x2C), 0u);
    }
  }
}

TEST_F(SkarrumIdle, EndOf342RunsThePortedIdleEntry) {
  // The Anim callback with the idle entries themselves, not stand-ins.
  struct Row {
    u32 last_entered, state;
    f64 start;
  };
  // 389 and 388 are the hovers of 342 and 341, so both rows resume at 3.75. The last row holds no
  // hover and starts at 0.0.
  for (const Row row : {Row{389, 342, 3.75}, Row{388, 341, 3.75}, Row{341, 341, 0.0}}) {
    SCOPED_TRACE(row.last_entered);
    f.set_u32(kFp + 0x10, 342);
    f.set_u32(kFp + 0x2258, row.last_entered);
    f.set_u32(kFp + 0x2204, 0);
    f.set_f32(kFp + 0x894, 3.75f);
    f.set_f32(kFp + 0x223C, 50.0f);
    f.set_f32(kFp + 0xB0, 8.0f);
    f.set_f32(kFp + 0x2240, -8.0f);
    frames_left = 0;
    run(kIdleAnim);
    // The entries run as ported code here and so do not appear among the calls; the state change
    // they make does.
    ASSERT_EQ(targets(), (std::vector<u32>{kSlotType, kRemaining, kChange}));
    expect_change(f.calls()[2], row.state, row.start);
    // Offset 4 is the return address after the first bl planted in the entry. It shows that the
    // change came from that entry and not from the change site in the callback.
    EXPECT_EQ(return_offsets(f, row.state == 342 ? kEnter342 : kEnter341, kChange), (std::vector<u32>{4}));
    EXPECT_EQ(word(kFp + 0x2258), row.state);
    EXPECT_EQ(single(kFp + 0xB0), -8.0f);
  }
}

}  // namespace
}  // namespace skarrum_idle_choice_test
}  // namespace korv::game::skarrum_idle_choice_test
