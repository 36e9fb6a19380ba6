// The CPU player's chase behaviour modes (special target or chase, item of
// interest, close-range flag, movement step), the periodic random mode, the
// walk-forward decision and the held-item throw decision, with their
// searches, planners and command writers as stand-ins.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "cpu_decision_fixture.h"
#include "guest_branch.h"

namespace korv::game::cpu_chase_modes_and_forward_decisions_test {
namespace {

using cpu_player_test::kFighter;
using cpu_player_test::kItem;
using cpu_player_test::kItemGObj;
using cpu_player_test::kOther;
using cpu_player_test::kRanges;
using Pushes = std::vector<std::vector<u32>>;

constexpr u32 kFp = kFighter;
constexpr u32 kTop = testing::kStackTop;
// Island record that the kIslandOfLine stub hands out. The walk tests fill only its two ends, the
// left x at +0x8 and the right x at +0x14.
constexpr u32 kIsland = 0x80660000;

// The three push writers differ in how many arguments follow r3: one, two or three. Their stubs
// record those words in one shared list, so the length of an entry tells which writer was called.
constexpr u32 kPush1 = 0x800B463C, kPush2 = 0x800B46B8, kPush3 = 0x800B4778, kCanned = 0x800B4880;
constexpr u32 kRandf = 0x80380528, kSqrtf = 0x8000D5BC, kAngle = 0x8000D008, kIslandOfLine = 0x8005AB54;
constexpr u32 kStageSituation = 0x800A229C, kStageFrame = 0x800AE7AC, kSpecialTarget = 0x800A5CE0;
constexpr u32 kCloseRange = 0x800A20A0, kNextToTarget = 0x800A80E4, kFallback = 0x800A4BEC;
constexpr u32 kItemSearch = 0x800A5F4C, kSecondItem = 0x800A648C, kHeldUp = 0x800A1C44;
constexpr u32 kToItem = 0x800A866C, kToFollow = 0x800A53DC, kToFighter = 0x800A75DC, kCoreStep = 0x800ADE48;
constexpr u32 kRoamGoal = 0x800A8940, kJumpForward = 0x800A0384;
constexpr u32 kRamp = 0x800AA320;

// Entry points under test. The four on this line are run through kMembers, one table for all their
// shared steps; the three on the next line have tests of their own.
constexpr u32 kChase = 0x800B17D0, kChaseNoLowBit = 0x800B1AB8, kChaseFetch = 0x800B1EF0, kCloseChase = 0x800B1478;
constexpr u32 kRoamMode = 0x800B1DA0, kWalkForward = 0x800AD54C, kThrow = 0x800AD7FC;

// Writer calls expected when the fighter turns back, shared by the walk and throw tests. The whole
// list is compared, so order and repeats count: {0x8E, 1} must appear both before and after {0x91,
// 0xB0}.
const Pushes kTurnBack = {{0x80, 0}, {0x81, 0}, {0x8E, 1}, {0x91, 0xB0}, {0x8E, 1},
                          {0x81, 0}, {0x8E, 0x0A}, {0x80, 0}, {0x7F}};

// Fixture that plants the seven functions with their callees and then runs one of them per go(). A
// test sets answers and fighter memory, calls go(), and checks three results: the returned write
// log, the list of writer calls in pushes, and the remaining calls through callees() and count().
// Fighter memory carries over from one run to the next within a test, so each loop sets again the
// words its case depends on.
class CpuChaseModes : public cpu_player_test::CpuPlayerFixture {
 protected:
  // The push and square-root handlers are installed and marked in stubbed before the first plant()
  // call, because these callees need handlers that do more than return a fixed answer.
  CpuChaseModes() {
    f.stub(kPush1, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4]}); });
    f.stub(kPush2, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4], c.regs.gpr[5]}); });
    f.stub(kPush3, [this](rt::Cpu& c) { pushes.push_back({c.regs.gpr[4], c.regs.gpr[5], c.regs.gpr[6]}); });
    stubbed[kPush1] = stubbed[kPush2] = stubbed[kPush3] = true;
    // Rounds the operand to single precision before taking the root and puts the result in both
    // halves of f1, so a 3 by 4 offset gives exactly 5 and the limit cases can test equality.
    f.stub(kSqrtf, [](rt::Cpu& c) {
      const f64 r = f64(std::sqrt(f32(c.regs.fpr[1].ps0)));
      c.regs.fpr[1] = {r, r};
    });
    stubbed[kSqrtf] = true;
    // One callee list serves all four modes, although they do not all reach every entry: the close
    // chase makes no kStageSituation call.
    const std::vector<u32> mode_callees = {kStageSituation, kStageFrame, kSpecialTarget, kCloseRange, kNextToTarget,
                                           kCoreStep, kCoreStep, kFallback, kItemSearch, kSecondItem, kHeldUp,
                                           kSqrtf, kToItem, kToFollow, kToFighter};
    for (const u32 mode : {kChase, kChaseNoLowBit, kChaseFetch, kCloseChase}) plant(mode, mode_callees);
    plant(kRoamMode, {kFallback, kRandf, kRoamGoal, kCoreStep});
    std::vector<u32> walk = {kRamp, kIslandOfLine, kIslandOfLine, kRandf, kJumpForward};
    walk.insert(walk.end(), 24, kPush2);
    walk.insert(walk.end(), 6, kPush1);
    walk.insert(walk.end(), 3, kPush3);
    plant(kWalkForward, walk, {kRamp, kPush1, kPush2, kPush3});
    std::vector<u32> throws = {kSqrtf, kAngle, kAngle, kCanned, kCanned, kCanned, kCanned, kCanned, kCanned,
                               kCanned, kCanned, kCanned};
    throws.insert(throws.end(), 10, kPush2);
    throws.insert(throws.end(), 4, kPush1);
    plant(kThrow, throws, {kPush1, kPush2, kSqrtf});
  }

  // Clears the recorded pushes first, so they belong to this run alone, and checks that the
  // function gave back its whole stack frame: r1 must again equal kTop on return.
  mem::WriteLog go(u32 fn) {
    pushes.clear();
    mem::WriteLog log = run(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], kTop);
    return log;
  }
  // Targets called, in order, without the push writers. Those are compared with their arguments
  // through pushes, and leaving them in would bury the order of the searches and planners.
  std::vector<u32> callees() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls())
      if (c.target != kPush1 && c.target != kPush2 && c.target != kPush3) out.push_back(c.target);
    return out;
  }
  u32 count(u32 target) const { return u32(f.calls_to(target).size()); }

  Pushes pushes;
};

// The stores of a write log to the behaviour bytes and the interest word, in
// order, as (offset, value).
std::vector<std::pair<u32, u32>> bit_stores(const mem::WriteLog& log) {
  std::vector<std::pair<u32, u32>> out;
  for (const mem::WriteLogEntry& e : log) {
    // The subtraction is unsigned, so a store below the fighter, such as one to the stack or to
    // another object, wraps or lands on an offset that matches none of the three and is dropped.
    const u32 off = e.addr - kFp;
    // The size test keeps byte stores only. A wider store covering these bytes would be missing
    // from the result and so fail the comparison with row().
    if ((off == 0x1B80 || off == 0x1B81) && e.data.size() == 1) out.push_back({off, e.data[0]});
    // Guest words are big-endian, so the first logged byte is the highest: 00 00 00 01 becomes 1.
    if (off == 0x1AB4 && e.data.size() == 4)
      out.push_back({off, u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3]});
  }
  return out;
}

// The stores of one row of bit writes: bit 0x80 of +0x1B80, then the +0x1B81
// bits 0x20, 0x08, 0x10, 0x04, 0x02, 0x01 with the interest word before 0x40.
std::vector<std::pair<u32, u32>> row(u8 b80, u8 b81, bool behaviour, const std::vector<bool>& bits,
                                     bool interest, bool b40) {
  // Every bit is its own load, change and store, so each entry holds the byte as it stands after
  // that step, even if nothing changed. From b80 0x03 and b81 0x95 with behaviour set, six false
  // bits and b40 set, the stores are 0x83, then 0x95, 0x95, 0x85, 0x81, 0x81, 0x80 and 0xC0.
  std::vector<std::pair<u32, u32>> out;
  b80 = behaviour ? u8(b80 | 0x80) : u8(b80 & ~0x80);
  out.push_back({0x1B80, b80});
  // The store order is not the order of bit values: 0x08 comes before 0x10. The bits argument is
  // indexed in this order too.
  const u8 order[] = {0x20, 0x08, 0x10, 0x04, 0x02, 0x01};
  for (u32 k = 0; k < 6; ++k) {
    b81 = bits[k] ? u8(b81 | order[k]) : u8(b81 & ~order[k]);
    out.push_back({0x1B81, b81});
  }
  if (interest) out.push_back({0x1AB4, 1});
  b81 = b40 ? u8(b81 | 0x40) : u8(b81 & ~0x40);
  out.push_back({0x1B81, b81});
  return out;
}

// One chase mode and the points where it differs from the others. The behaviour, bits and interest
// fields describe the chase branch only; with a special target all four modes write the same row.
struct Member {
  const char* name;
  u32 fn;
  // Value of bit 0x80 of +0x1B80 in the chase branch.
  bool behaviour;
  std::vector<bool> bits;  // 0x20, 0x08, 0x10, 0x04, 0x02, 0x01
  // Whether the chase branch stores 1 to +0x1AB4; if not, the old word must survive.
  bool interest;
  // Whether the mode first asks kStageSituation, whose nonzero answer ends the run early.
  bool stage_step;
  // Whether a held item still rules out walking to the found item after the search has succeeded.
  bool rereads_held_item;
};

const Member kMembers[] = {
    {"chase", kChase, false, {true, true, true, true, true, true}, true, true, true},
    {"chase without 0x04", kChaseNoLowBit, false, {true, true, true, false, true, true}, true, true, true},
    {"chase and fetch", kChaseFetch, false, {true, true, false, true, false, true}, false, true, false},
    {"close chase", kCloseChase, true, {true, true, true, true, true, true}, false, false, false},
};

// A nonzero kSpecialTarget answer becomes the target at +0x1ACC and skips the fallback and both
// item searches, so the sentinels in +0x1AD4 and +0x1AD8 must stay. Mode 2 differs from both 3 and
// 4, which zeroes +0x1AE8, and since it is not 4, bit 0x20 of +0x1B82 goes from 0xFF to 0xDF.
TEST_F(CpuChaseModes, SpecialTargetBranchOfEveryMember) {
  for (const Member& m : kMembers) {
    answers[kSpecialTarget] = kOther;
    f.set_u8(kFp + 0x1B80, 0x03);
    f.set_u8(kFp + 0x1B81, 0x95);
    f.set_u8(kFp + 0x1B82, 0xFF);
    f.set_u32(kFp + 0x1AD4, 0x11111111);
    f.set_u32(kFp + 0x1AD8, 0x22222222);
    f.set_u32(kFp + 0x1AB4, 0x33);
    f.set_u32(kFp + 0x1AA0, 2);
    f.set_u32(kFp + 0x1AA8, 3);
    f.set_u32(kFp + 0x1AA4, 4);
    f.set_u32(kFp + 0x1AE8, 77);
    const mem::WriteLog log = go(m.fn);
    EXPECT_EQ(bit_stores(log), row(0x03, 0x95, true, {false, false, false, false, false, false}, false, true))
        << m.name;
    std::vector<u32> expected = {kSpecialTarget, kCloseRange, kNextToTarget, kCoreStep};
    // The stage question comes before the target search, and its zero answer lets the mode carry
    // on.
    if (m.stage_step) expected.insert(expected.begin(), kStageSituation);
    EXPECT_EQ(callees(), expected) << m.name;
    EXPECT_EQ(word(kFp + 0x1ACC), kOther) << m.name;
    EXPECT_EQ(word(kFp + 0x1AD4), 0x11111111u) << m.name;
    EXPECT_EQ(word(kFp + 0x1AD8), 0x22222222u) << m.name;
    EXPECT_EQ(word(kFp + 0x1AE8), 0u) << m.name;
    EXPECT_EQ(byte(kFp + 0x1B82), 0xDF) << m.name;
    for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.arg(3), kFp) << m.name;
  }
}

// Without a special target the fallback supplies +0x1ACC and the two item searches fill +0x1AD4
// and +0x1AD8. For the close chase, +0x1B81 starts at 0x40 and passes through 0x60, 0x68, 0x78,
// 0x7C, 0x7E and 0x7F before bit 0x40 is cleared, leaving 0x3F.
TEST_F(CpuChaseModes, ChaseBranchBitsOfEveryMember) {
  for (const Member& m : kMembers) {
    answers[kSpecialTarget] = 0;
    answers[kFallback] = kOther;
    answers[kItemSearch] = kItem;
    answers[kSecondItem] = 0x80123456;
    f.set_u8(kFp + 0x1B80, 0xC2);
    f.set_u8(kFp + 0x1B81, 0x40);
    f.set_u32(kFp + 0x1AB4, 0x33);
    f.set_u32(kFp + 0x1974, 0);
    const mem::WriteLog log = go(m.fn);
    auto expected = row(0xC2, 0x40, m.behaviour, m.bits, m.interest, false);
    if (m.fn == kCloseChase) expected.push_back({0x1B80, 0xC0});  // the close-range flag: no target near
    EXPECT_EQ(bit_stores(log), expected) << m.name;
    EXPECT_EQ(word(kFp + 0x1ACC), kOther) << m.name;
    EXPECT_EQ(word(kFp + 0x1AD4), kItem) << m.name;
    EXPECT_EQ(word(kFp + 0x1AD8), 0x80123456u) << m.name;
    // 0x33 is the value set before the run, so it shows that a mode without the interest store
    // leaves the word alone.
    EXPECT_EQ(word(kFp + 0x1AB4), m.interest ? 1u : 0x33u) << m.name;
    const auto search = f.calls_to(kItemSearch);
    ASSERT_EQ(search.size(), 1u) << m.name;
    EXPECT_EQ(search[0].arg(4), 35u) << m.name;
    EXPECT_EQ(count(kToItem), 1u) << m.name;
    EXPECT_EQ(count(kCoreStep), 1u) << m.name;
  }
}

// Any nonzero code hands the fighter to kStageFrame and returns before a behaviour bit or the
// target is written. 0xFFFFFFFF is among the codes so that a test for positive values would not
// pass.
TEST_F(CpuChaseModes, StageSituationTakesTheFrame) {
  for (const Member& m : kMembers) {
    if (!m.stage_step) continue;
    for (const u32 code : {1u, 2u, 0xFFFFFFFFu}) {
      answers[kStageSituation] = code;
      f.set_u8(kFp + 0x1B80, 0x5A);
      f.set_u8(kFp + 0x1B81, 0x5A);
      f.set_u32(kFp + 0x1ACC, 0x44);
      const mem::WriteLog log = go(m.fn);
      EXPECT_EQ(callees(), (std::vector<u32>{kStageSituation, kStageFrame})) << m.name;
      const auto frame = f.calls_to(kStageFrame);
      ASSERT_EQ(frame.size(), 1u);
      EXPECT_EQ(frame[0].arg(3), kFp);
      // Both stage calls receive the same buffer, 40 bytes into the mode's 72-byte stack frame, so
      // what the first call leaves there can be read by the second.
      EXPECT_EQ(frame[0].arg(4), kTop - 72 + 40) << m.name;
      EXPECT_EQ(frame[0].arg(5), code) << m.name;
      EXPECT_EQ(f.calls_to(kStageSituation)[0].arg(4), kTop - 72 + 40) << m.name;
      EXPECT_TRUE(bit_stores(log).empty()) << m.name;
      EXPECT_EQ(word(kFp + 0x1ACC), 0x44u) << m.name;
    }
  }
  // The close chase has no stage step at all.
  answers[kStageSituation] = 1;
  // Even with a nonzero answer waiting, the close chase must run through to its movement step.
  go(kCloseChase);
  EXPECT_EQ(count(kStageSituation), 0u);
  EXPECT_EQ(count(kCoreStep), 1u);
}

// One state of the item rule. The first four fields decide whether an item becomes the interest;
// follow and fallback decide whom the fighter walks to if it does not go for an item.
struct ItemCase {
  const char* name;
  u32 held;  // 0, or the kind of the held item
  bool holding;
  u32 no_items;  // +0x2168
  u32 search;    // the search's answer
  u32 follow;    // ftCo_800A53DC's answer
  u32 fallback;  // the target
};

// The search runs only if +0x2168 is zero and the fighter holds nothing or an item of kind 8, 9 or
// 18. Kind 0x80000008 must fail, so the whole word is compared. Holding kind 8 shows the split
// between modes: all four store the found item, but only the fetch and close modes walk to it,
// while the other two look for a fighter.
TEST_F(CpuChaseModes, ItemOfInterestAndMovementStep) {
  const ItemCase cases[] = {
      {"no held item, an item found", 0, false, 0, kItem, 0, kOther},
      {"no held item, none found, a fighter to follow", 0, false, 0, 0, 0x80777000, kOther},
      {"no held item, none found, nobody to follow", 0, false, 0, 0, 0, kOther},
      {"no held item, none found, no target", 0, false, 0, 0, 0, 0},
      {"items off", 0, false, 0x80000000, kItem, 0, kOther},
      {"holding kind 8", 8, true, 0, kItem, 0, kOther},
      {"holding kind 9", 9, true, 0, kItem, 0x80777000, kOther},
      {"holding kind 18", 18, true, 0, kItem, 0, kOther},
      {"holding kind 7", 7, true, 0, kItem, 0, kOther},
      {"holding kind 0x80000008", 0x80000008, true, 0, kItem, 0, kOther},
  };
  for (const Member& m : kMembers) {
    for (const ItemCase& c : cases) {
      answers[kSpecialTarget] = 0;
      answers[kFallback] = c.fallback;
      answers[kItemSearch] = c.search;
      answers[kToFollow] = c.follow;
      f.set_u32(kFp + 0x1974, c.holding ? kItemGObj : 0);
      f.set_u32(kItem + 0x10, c.held);
      f.set_u32(kFp + 0x2168, c.no_items);
      // The sentinel shows that a skipped search still stores zero; a stale item must not remain
      // the interest.
      f.set_u32(kFp + 0x1AD4, 0x5555);
      go(m.fn);
      const bool kind_passes = !c.holding || c.held == 8 || c.held == 9 || c.held == 18;
      const bool searched = kind_passes && c.no_items == 0;
      const u32 interest = searched ? c.search : 0;
      EXPECT_EQ(count(kItemSearch), searched ? 1u : 0u) << m.name << ": " << c.name;
      EXPECT_EQ(word(kFp + 0x1AD4), interest) << m.name << ": " << c.name;
      // An interest alone is enough for the modes that do not look at the held item again; the
      // others also need empty hands.
      const bool to_item = interest != 0 && (!m.rereads_held_item || !c.holding);
      EXPECT_EQ(count(kToItem), to_item ? 1u : 0u) << m.name << ": " << c.name;
      EXPECT_EQ(count(kToFollow), to_item ? 0u : 1u) << m.name << ": " << c.name;
      const auto walk = f.calls_to(kToFighter);
      ASSERT_EQ(walk.size(), to_item ? 0u : 1u) << m.name << ": " << c.name;
      if (!to_item) {
        EXPECT_EQ(walk[0].arg(3), kFp);
        // The follow answer has priority over the target. With neither, kToFighter is still
        // called, with 0.
        EXPECT_EQ(walk[0].arg(4), c.follow != 0 ? c.follow : c.fallback) << m.name << ": " << c.name;
      }
    }
  }
}

// +0x1AE8 is cleared only if the mode equals neither the requested nor the saved one. Separately,
// mode 4 skips the choice of movement and leaves bit 0x20 of +0x1B82 alone, yet the core step
// still runs.
TEST_F(CpuChaseModes, DetourResetAndTheModeFourGate) {
  struct Case {
    i32 mode, requested, saved;
    bool cleared;
  };
  // The last two cases need whole-word comparisons: -1 must not match a saved 0xFF, and 0x80000004
  // must neither match 4 nor count as mode 4.
  const Case cases[] = {{2, 3, 4, true}, {3, 3, 4, false}, {4, 3, 4, false}, {-1, 1, 0xFF, true},
                        {i32(0x80000004), 4, 4, true}};
  for (const Member& m : kMembers) {
    for (const bool special : {true, false}) {
      for (const Case& c : cases) {
        answers[kSpecialTarget] = special ? kOther : 0;
        f.set_u32(kFp + 0x1AA0, u32(c.mode));
        f.set_u32(kFp + 0x1AA8, u32(c.requested));
        f.set_u32(kFp + 0x1AA4, u32(c.saved));
        f.set_u32(kFp + 0x1AE8, 123);
        f.set_u8(kFp + 0x1B82, 0x3F);
        go(m.fn);
        EXPECT_EQ(word(kFp + 0x1AE8), c.cleared ? 0u : 123u) << m.name << " " << c.mode;
        const bool gated = c.mode == 4;
        EXPECT_EQ(byte(kFp + 0x1B82), gated ? 0x3F : 0x1F) << m.name << " " << c.mode;
        // These three are alternatives, so outside mode 4 exactly one of them is called.
        const u32 moves = count(kNextToTarget) + count(kToItem) + count(kToFighter);
        EXPECT_EQ(moves, gated ? 0u : 1u) << m.name << " " << c.mode;
        EXPECT_EQ(count(kCoreStep), 1u) << m.name << " " << c.mode;
        // The target and second-item searches come before the mode 4 gate, so they run in every
        // mode.
        if (!special) {
          EXPECT_EQ(count(kFallback), 1u);
          EXPECT_EQ(count(kSecondItem), 1u);
        }
      }
    }
  }
}

// Inputs of the close-range flag: two positions, the limit, and the words that rule the flag out
// before any distance is taken.
struct CloseCase {
  const char* name;
  u32 held_up, target, airborne;
  f32 ox, oy, tx, ty, limit;
  bool set;
};

// The flag is set only for a distance strictly below the limit. From (10, 20) to (13, 24) the
// offsets are 3 and 4 and the distance is 5, which passes 5.25 but not 5.0. A NaN on either side
// fails the comparison and clears the flag.
TEST_F(CpuChaseModes, CloseChaseRangeFlag) {
  const CloseCase cases[] = {
      {"near", 0, kOther, 0, 10, 20, 13, 24, 5.25f, true},
      {"at the limit", 0, kOther, 0, 10, 20, 13, 24, 5.0f, false},
      {"held up", 7, kOther, 0, 10, 20, 13, 24, 5.25f, false},
      {"no target", 0, 0, 0, 10, 20, 13, 24, 5.25f, false},
      {"airborne word 2", 0, kOther, 2, 10, 20, 13, 24, 5.25f, false},
      {"NaN distance", 0, kOther, 0, 10, NAN, 13, 24, 5.25f, false},
      {"NaN limit", 0, kOther, 0, 10, 20, 13, 24, NAN, false},
  };
  for (const CloseCase& c : cases) {
    answers[kSpecialTarget] = 0;
    answers[kFallback] = c.target;
    answers[kHeldUp] = c.held_up;
    f.set_u32(kFp + 0x4, 5);
    f.set_u32(kFp + 0xE0, c.airborne);
    f.set_f32(kFp + 0xB0, c.ox);
    f.set_f32(kFp + 0xB4, c.oy);
    f.set_f32(kOther + 0xB0, c.tx);
    f.set_f32(kOther + 0xB4, c.ty);
    f.set_f32(kRanges + 4 * 5, c.limit);
    // The limit is indexed by the fighter's word at +0x4, here 5. The neighbouring entries are
    // large, so an index off by one would set the flag in the cases that expect it clear.
    f.set_f32(kRanges + 4 * 4, 1000.0f);
    f.set_f32(kRanges + 4 * 6, 1000.0f);
    // Starting from all zeros and all ones shows that the flag is written both ways and that the
    // other bits of the byte are kept.
    for (const u8 start : {u8(0x00), u8(0xFF)}) {
      f.set_u8(kFp + 0x1B80, start);
      const mem::WriteLog log = go(kCloseChase);
      // Bit 0x80 of the chase row, then the flag.
      const u8 after_row = u8(start | 0x80);
      const auto stores = bit_stores(log);
      ASSERT_FALSE(stores.empty());
      EXPECT_EQ(stores.back(), (std::pair<u32, u32>{0x1B80, c.set ? u32(after_row | 0x02) : u32(after_row & ~0x02)}))
          << c.name;
      // Being held up, having no target or a nonzero airborne word settles the answer early, so
      // the square root must not be called then.
      const bool measured = c.held_up == 0 && c.target != 0 && c.airborne == 0;
      const auto sq = f.calls_to(kSqrtf);
      ASSERT_EQ(sq.size(), measured ? 1u : 0u) << c.name;
      if (measured) {
        const f32 dy = c.oy - c.ty, dx = c.ox - c.tx;
        // Only dy * dy is rounded on its own; dx * dx enters the sum unrounded, as in a fused
        // multiply-add. A plain sum could differ in the last bit and fail the exact comparison.
        const f32 s = std::fmaf(dx, dx, dy * dy);
        // NaN does not equal itself, so for that case only the number of calls can be checked.
        if (!std::isnan(s)) {
          EXPECT_EQ(sq[0].farg(1), f64(s)) << c.name;
        }
      }
      EXPECT_EQ(count(kHeldUp), 1u);
    }
  }
}

// --- Periodic random mode ---

TEST_F(CpuChaseModes, RoamModeBitsInOrder) {
  // The counter 7 is not a multiple of sixty, so this first run shows the bits alone. +0x1B81 goes
  // from 0x57 through 0x77, 0x7F, 0x6F, 0x6B, 0x69 and 0x68 to 0x28, and the empty fallback answer
  // overwrites the old target with 0.
  answers[kFallback] = 0;
  f.set_u8(kFp + 0x1B80, 0xFF);
  f.set_u8(kFp + 0x1B81, 0x57);
  f.set_u32(kFp + 0x1ACC, 0x99);
  f.set_u32(kFp + 0x1B04, 7);
  const mem::WriteLog log = go(kRoamMode);
  EXPECT_EQ(bit_stores(log), row(0xFF, 0x57, false, {true, true, false, false, false, false}, false, false));
  EXPECT_EQ(word(kFp + 0x1ACC), 0u);
  // Mode 4: no draw even on a multiple of sixty, and +0x1B82 stays.
  f.set_u32(kFp + 0x1AA0, 4);
  f.set_u32(kFp + 0x1B04, 120);
  f.set_u8(kFp + 0x1B82, 0xFF);
  go(kRoamMode);
  EXPECT_EQ(callees(), (std::vector<u32>{kFallback, kCoreStep}));
  EXPECT_EQ(byte(kFp + 0x1B82), 0xFF);
  // The even chance against the constant read from memory (0.25 here).
  f.set_u32(kFp + 0x1AA0, 0);
  // Putting 0.25 in memory proves that the threshold is loaded and not fixed in the code. The
  // comparison is strict, so a roll of 0.25 picks no goal, and neither does NaN.
  f.set_f64(0x804D8830, 0.25);
  for (const f64 u : {0.2, 0.25, 0.3, f64(NAN)}) {
    float_answers[kRandf] = u;
    // The remainder must be signed: -180 is a multiple of sixty, but the same word read as
    // unsigned leaves 16.
    f.set_u32(kFp + 0x1B04, u32(-180));
    go(kRoamMode);
    EXPECT_EQ(count(kRoamGoal), u < 0.25 ? 1u : 0u) << u;
    EXPECT_EQ(byte(kFp + 0x1B82), 0xDF);
  }
}

// --- Walk-forward decision ---

struct WalkCase {
  const char* name;
  // The words at +0xE0 and +0x1A98. Nonzero airborne skips the island and contact checks; level
  // selects the pair pushed with 0xC2.
  u32 airborne, level;
  bool island;
  f32 facing, left, right;  // island ends; the fighter at x = 10
  u32 contact;
  // Answer of the random call, reached only if a contact bit is set.
  f64 roll;
  Pushes expected;
  std::vector<u32> calls;
};

TEST_F(CpuChaseModes, WalkForward) {
  // On the ground {0x81, 0} comes before the 0xC2 entry; in the air the two are swapped.
  const Pushes ramp_ground = {{0x81, 0}, {0xC2, 1, 0x43}, {0x7F}};
  // Facing above zero picks the right end, anything else including NaN the left, and an end less
  // than 5 away on either side means turning back. From x = 10, ends at 14.9 and 5.1 both do,
  // while 15 does not. Next, a bit within 0xFFF of the contact word asks for a roll: below 0.5
  // jumps, otherwise the fighter turns back. Only then does it walk, and only if the second island
  // lookup finds one.
  const WalkCase cases[] = {
      {"airborne: ramp first", 1, 0, false, 1.0f, 0, 0, 0xFFF, 0.0, {{0xC2, 1, 0x43}, {0x81, 0}, {0x7F}}, {}},
      {"airborne at level 8", 1, 8, true, 1.0f, 9, 11, 1, 0.0, {{0xC2, 8, 117}, {0x81, 0}, {0x7F}}, {}},
      {"right end 4.9 ahead: back off", 0, 0, true, 1.0f, -100, 14.9f, 0, 0.0, kTurnBack, {kIslandOfLine}},
      {"right end 4.9 behind: back off", 0, 0, true, 1.0f, -100, 5.1f, 0, 0.0, kTurnBack, {kIslandOfLine}},
      {"right end 5 ahead: walk", 0, 0, true, 1.0f, -100, 15, 0, 0.0, ramp_ground, {kIslandOfLine, kIslandOfLine}},
      {"facing 0: the left end", 0, 0, true, 0.0f, 6, 100, 0, 0.0, kTurnBack, {kIslandOfLine}},
      {"facing NaN: the left end", 0, 0, true, NAN, 6, 100, 0, 0.0, kTurnBack, {kIslandOfLine}},
      {"facing left, far", 0, 0, true, -1.0f, -6, 11, 0, 0.0, ramp_ground, {kIslandOfLine, kIslandOfLine}},
      {"contact, low roll: jump", 0, 0, true, 1.0f, -100, 100, 0x800, 0.49, {},
       {kIslandOfLine, kRandf, kJumpForward}},
      {"contact, roll 0.5: back off", 0, 0, true, 1.0f, -100, 100, 0x001, 0.5, kTurnBack, {kIslandOfLine, kRandf}},
      {"contact, NaN roll: back off", 0, 0, true, 1.0f, -100, 100, 0x010, NAN, kTurnBack, {kIslandOfLine, kRandf}},
      {"contact bits above 0xFFF only", 0, 0, true, 1.0f, -100, 100, 0xF000, 0.0, ramp_ground,
       {kIslandOfLine, kIslandOfLine}},
      {"no island, no contact: nothing", 0, 0, false, 1.0f, 0, 0, 0, 0.0, {}, {kIslandOfLine, kIslandOfLine}},
      {"no island, contact", 0, 0, false, 1.0f, 0, 0, 1, 0.0, {}, {kIslandOfLine, kRandf, kJumpForward}},
  };
  for (const WalkCase& c : cases) {
    f.set_u32(kFp + 0x4, 2);
    f.set_u32(kFp + 0xE0, c.airborne);
    f.set_u32(kFp + 0x1A98, c.level);
    f.set_u32(kFp + 0x83C, 0x9A);
    f.set_f32(kFp + 0x2C, c.facing);
    f.set_f32(kFp + 0xB0, 10.0f);
    f.set_f32(kIsland + 0x8, c.left);
    f.set_f32(kIsland + 0x14, c.right);
    f.set_u32(kFp + 0x824, c.contact);
    answers[kIslandOfLine] = c.island ? kIsland : 0;
    float_answers[kRandf] = c.roll;
    go(kWalkForward);
    EXPECT_EQ(pushes, c.expected) << c.name;
    EXPECT_EQ(callees(), c.calls) << c.name;
    for (const testing::StubCall& call : f.calls_to(kIslandOfLine)) EXPECT_EQ(call.arg(3), 0x9Au) << c.name;
    for (const testing::StubCall& call : f.calls_to(kJumpForward)) EXPECT_EQ(call.arg(3), kFp) << c.name;
  }
}

TEST_F(CpuChaseModes, WalkForwardWithoutARampUsesTheStackWords) {
  // Start of the walk function's 48-byte frame. At level 10 no ramp pair is stored, so the pushed
  // bytes are the low bytes of the words planted at sp + 24 and sp + 20, in that order: 0xF3, then
  // 0xE4.
  const u32 sp = kTop - 48;
  f.set_u32(sp + 24, 0xCAFE01F3);
  f.set_u32(sp + 20, 0xCAFE02E4);
  f.set_u32(kFp + 0x1A98, 10);
  f.set_u32(kFp + 0xE0, 1);
  go(kWalkForward);
  EXPECT_EQ(pushes, (Pushes{{0xC2, 0xF3, 0xE4}, {0x81, 0}, {0x7F}}));
  f.set_u32(kFp + 0xE0, 0);
  // With 11 at +0x4 the pair is set again at the same level, to 64 and 127, so the planted stack
  // words no longer show.
  f.set_u32(kFp + 0x4, 11);
  answers[kIslandOfLine] = kIsland;
  f.set_f32(kFp + 0x2C, 1.0f);
  f.set_f32(kIsland + 0x14, 1000.0f);
  go(kWalkForward);
  EXPECT_EQ(pushes, (Pushes{{0x81, 0}, {0xC2, 64, 127}, {0x7F}}));
}

// --- Held-item throw decision ---

struct ThrowCase {
  const char* name;
  u32 type;
  bool target;
  f32 tx, ty;  // the target's position; the fighter at (10, 20)
  f32 facing;
  i32 kind;
  f64 angle;
  u32 script;  // 0: none
  bool turned;
};

// Without a target the kind alone decides: 0, 3 and 34 give script 14, others 40. With one, an
// angle above the steep limit gives 13 and below its negative 14; within the level limit and ahead
// gives 15; the rest, NaN included, fall back to the kind. Type 29 uses 43, 44 and 42 instead, and
// turns back if the target is behind.
TEST_F(CpuChaseModes, ThrowScriptByAngleKindAndType) {
  // About 75 and 15 degrees in radians. Both comparisons are strict, so an angle exactly at a
  // limit belongs to the range between them.
  constexpr f64 kSteep = 1.3089969288557768, kLevel = 0.26179938577115536;
  const ThrowCase cases[] = {
      {"no target, kind 0", 3, false, 0, 0, 1, 0, 0, 14, false},
      {"no target, kind 3", 29, false, 0, 0, 1, 3, 0, 14, false},
      {"no target, kind 34", 3, false, 0, 0, 1, 34, 0, 14, false},
      {"no target, kind 35", 3, false, 0, 0, 1, 35, 0, 40, false},
      {"no target, kind -1", 3, false, 0, 0, 1, -1, 0, 40, false},
      {"no target, kind 1", 3, false, 0, 0, 1, 1, 0, 40, false},
      {"steep up", 3, true, 30, 90, -1, 1, 1.31, 13, false},
      {"at the steep limit, behind", 3, true, 30, 90, -1, 3, kSteep, 14, false},
      {"steep down", 3, true, 30, -90, 1, 1, -1.31, 14, false},
      {"at minus the steep limit, ahead", 3, true, 30, -90, 1, 7, -kSteep, 40, false},
      {"level ahead", 3, true, 30, 22, 1, 1, 0.2, 15, false},
      {"level ahead, negative angle", 3, true, 30, 18, 1, 1, -0.26, 15, false},
      {"at the level limit", 3, true, 30, 28, 1, 34, kLevel, 14, false},
      {"level behind", 3, true, -30, 22, 1, 1, 0.2, 40, false},
      {"level, target within 1 behind", 3, true, 9.25f, 22, 1, 1, 0.2, 15, false},
      {"NaN angle", 3, true, 30, 22, 1, 1, NAN, 40, false},
      {"type 29 up", 29, true, 30, 90, 1, 1, 1.31, 43, false},
      {"type 29 down", 29, true, 30, -90, 1, 1, -1.31, 44, false},
      {"type 29 level", 29, true, 30, 22, 1, 1, 0.2, 42, false},
      {"type 29 at the steep limit", 29, true, 30, 22, 1, 1, kSteep, 42, false},
      {"type 29 behind: turn", 29, true, -30, 22, 1, 1, 0.2, 0, true},
  };
  for (const ThrowCase& c : cases) {
    f.set_u32(kFp + 0x1974, kItemGObj);
    f.set_u32(kItem + 0x10, u32(c.kind));
    f.set_u32(kFp + 0x1ACC, c.target ? kOther : 0);
    f.set_u32(kFp + 0x1A94, c.type);
    f.set_f32(kFp + 0xB0, 10.0f);
    f.set_f32(kFp + 0xB4, 20.0f);
    f.set_f32(kFp + 0x2C, c.facing);
    f.set_f32(kOther + 0xB0, c.tx);
    f.set_f32(kOther + 0xB4, c.ty);
    // Two different modes, so the final value of +0x1AA0 tells whether the saved mode was
    // restored. A throw restores it; a turn-back leaves 0x0F for a later attempt.
    f.set_u32(kFp + 0x1AA4, 0x1D);
    f.set_u32(kFp + 0x1AA0, 0x0F);
    float_answers[kAngle] = c.angle;
    go(kThrow);
    const auto canned = f.calls_to(kCanned);
    if (c.script == 0) {
      EXPECT_TRUE(canned.empty()) << c.name;
    } else {
      ASSERT_EQ(canned.size(), 1u) << c.name;
      EXPECT_EQ(canned[0].arg(3), kFp);
      EXPECT_EQ(canned[0].arg(4), c.script) << c.name;
    }
    EXPECT_EQ(pushes, c.turned ? kTurnBack : Pushes{}) << c.name;
    EXPECT_EQ(word(kFp + 0x1AA0), c.turned ? 0x0Fu : 0x1Du) << c.name;
    // The angle: the height difference and the absolute distance across.
    const auto angle = f.calls_to(kAngle);
    // Type 29 tests the side first, so a turn-back happens before any angle is requested.
    const bool angled = c.target && !(c.type == 29 && c.turned);
    ASSERT_EQ(angle.size(), angled ? 1u : 0u) << c.name;
    if (angled) {
      EXPECT_EQ(angle[0].farg(1), f64(c.ty - 20.0f)) << c.name;
      EXPECT_EQ(angle[0].farg(2), std::fabs(f64(c.tx - 10.0f))) << c.name;
    }
    // Only the other types measure the distance, and throw it away.
    const auto sq = f.calls_to(kSqrtf);
    ASSERT_EQ(sq.size(), c.target && c.type != 29 ? 1u : 0u) << c.name;
    if (!sq.empty()) {
      // The offsets here run from target to fighter, opposite to those of the angle. Squaring
      // removes the sign, but the fused rounding still has to match.
      const f32 dx = 10.0f - c.tx, dy = 20.0f - c.ty;
      EXPECT_EQ(sq[0].farg(1), f64(std::fmaf(dx, dx, dy * dy))) << c.name;
    }
  }
}

// With no held item the target is not looked at: the run closes the command list with {0x7F} and
// copies the saved mode back as a whole word, high bit included.
TEST_F(CpuChaseModes, ThrowWithoutAHeldItemOnlyGivesBack) {
  f.set_u32(kFp + 0x1974, 0);
  f.set_u32(kFp + 0x1ACC, kOther);
  f.set_u32(kFp + 0x1AA4, 0x80000001);
  f.set_u32(kFp + 0x1AA0, 9);
  const mem::WriteLog log = go(kThrow);
  EXPECT_EQ(pushes, (Pushes{{0x7F}}));
  EXPECT_TRUE(callees().empty());
  EXPECT_EQ(word(kFp + 0x1AA0), 0x80000001u);
}

// The order matters: the script must still see the old mode 9, and the saved 6 arrives only
// afterwards. As mode_at_script starts at 0, reading 9 also proves that the stub ran.
TEST_F(CpuChaseModes, ThrowGivesBackAfterTheScript) {
  f.set_u32(kFp + 0x1974, kItemGObj);
  f.set_u32(kItem + 0x10, 0);
  f.set_u32(kFp + 0x1ACC, 0);
  f.set_u32(kFp + 0x1AA4, 6);
  f.set_u32(kFp + 0x1AA0, 9);
  u32 mode_at_script = 0;
  f.stub(kCanned, [&](rt::Cpu& c) { mode_at_script = rt::read32(c, kFp + 0x1AA0); });
  go(kThrow);
  EXPECT_EQ(mode_at_script, 9u);
  EXPECT_EQ(word(kFp + 0x1AA0), 6u);
}

}  // namespace
}  // namespace korv::game::cpu_chase_modes_and_forward_decisions_test
