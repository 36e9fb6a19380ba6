// The CPU player's frame on the port fixture: the per-frame entry, the mode
// dispatcher through its table, the surroundings checks, the behaviour by
// CPU type through its table and the two standard behaviours, each on its
// main path.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "testing/fatal_text.h"

namespace korv::game::cpu_frame_smoke_test {
namespace cpu_frame_smoke_test {
namespace {

constexpr u32 kFp = 0x80800000, kGObj = 0x80810000, kItemGObj = 0x80811000, kItem = 0x80812000;
// Tables of code addresses, four bytes a word, indexed by the mode and by the type. The second
// begins 0x50 bytes after the first, which leaves room for 20 mode words, 0 to 19.
constexpr u32 kModeTable = 0x803C5C98, kTypeTable = 0x803C5CE8;

// The unit's functions.
constexpr u32 kBehaviourNear = 0x800B21C8, kBehaviourItem = 0x800B24B8, kDispatch = 0x800B2790;
constexpr u32 kByType = 0x800B2AFC, kSurroundings = 0x800B33B0, kEntry = 0x800B3900;

// Callees.
constexpr u32 kCheckFloor = 0x8004F008, kCheckCeiling = 0x8004F8A4, kGetSpeed = 0x800567C0;
constexpr u32 kTimer600 = 0x800A0CB0, kSpecialLine = 0x800A1B38, kHeldBack = 0x800A1C44, kSetGoal = 0x800A1F3C;
constexpr u32 kInReach = 0x800A20A0, kSituation = 0x800A229C, kChooseTarget = 0x800A4BEC, kOtherTarget = 0x800A53DC;
constexpr u32 kSpecialTarget = 0x800A5CE0, kChooseItem = 0x800A5F4C, kWatchItem = 0x800A648C;
constexpr u32 kHeadFor = 0x800A75DC, kNearTarget = 0x800A80E4, kToItem = 0x800A866C;
constexpr u32 kCommonStep = 0x800ADC28, kReaction = 0x800ADE48, kSituationMode = 0x800AE7AC;
constexpr u32 kPostStep = 0x800B0AF4, kInterpreter = 0x800B3E04, kResetWrite = 0x800B462C, kPush = 0x800B463C;
constexpr u32 kPush2 = 0x800B46B8, kStart = 0x800B49F4, kReset = 0x800B4A78, kDrift = 0x801C9E60;
constexpr u32 kPelvornD90 = 0x801E2D90, kPelvornE50 = 0x801E2E50, kTremlow = 0x801EF844, kBramwick = 0x801FCAAC;
constexpr u32 kDrennic = 0x80206D10, kRandf = 0x80380528;
constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80;
constexpr u32 kSqrtf = 0x8000D5BC;

// Writes PowerPC bl words one after another from the start of the function, in list order, so that
// the port finds its call sites in guest memory. The mask keeps the signed, word-aligned distance
// from the word itself. In kDispatch the first target is 0x800B462C - 0x800B2790 = 0x1E9C ahead,
// which gives 0x48001E9D; the second lies 0x4B6C behind its word and becomes 0x4BFFB495.
void plant_calls(testing::PortFixture& f, u32 function, std::initializer_list<std::pair<u32, u32>> calls) {
  u32 pc = function;
  for (const auto& [target, count] : calls)
    for (u32 k = 0; k < count; ++k, pc += 4) f.set_u32(pc, 0x48000001 | ((target - pc) & 0x03FFFFFC));
}

struct FrameSmoke : ::testing::Test {
  testing::PortFixture f;

  // The blanket stubs that return 0 in r3 come first. The zone, random, root and floor stubs after
  // them sit at other addresses, so none of them replaces another. The ports under test are left
  // unstubbed and get planted call sites instead.
  FrameSmoke() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    for (const u32 s : {kCheckCeiling, kGetSpeed, kTimer600, kSpecialLine, kHeldBack, kSetGoal, kInReach, kSituation,
                        kChooseTarget, kOtherTarget, kSpecialTarget, kChooseItem, kWatchItem, kHeadFor, kNearTarget,
                        kToItem, kCommonStep, kReaction, kSituationMode, kPostStep, kInterpreter, kResetWrite, kPush,
                        kPush2, kStart, kReset, kDrift, kPelvornD90, kPelvornE50, kTremlow, kBramwick, kDrennic})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    const auto zone = [this](u32 at, f32 v) { f.stub(at, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; }); };
    zone(kLeft, -200);
    zone(kRight, 200);
    zone(kBottom, -150);
    zone(kTop, 200);
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kSqrtf, [](rt::Cpu& c) { c.regs.fpr[1] = {3.0, 3.0}; });
    // A floor 5 below the top of every probe, on line 7.
    f.stub(kCheckFloor, [](rt::Cpu& c) {
      // r3 points at the result point and r4 at the line number. The floor's y is the probe's top
      // less 5, so a probe started at 28 finds a floor at 23; the third coordinate is left as it
      // was.
      rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(f32(c.regs.fpr[1].ps0)));
      rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(f32(c.regs.fpr[2].ps0) - 5.0f));
      rt::write32(c, c.regs.gpr[4], 7);
      c.regs.gpr[3] = 1;
    });
    plant_calls(f, kDispatch, {{kResetWrite, 1}, {kCommonStep, 1}, {kPush, 10}, {kPush2, 6}, {kStart, 1}});
    plant_calls(f, kSurroundings, {{kRandf, 3}, {kCheckFloor, 2}, {kSpecialLine, 1}, {kLeft, 1}, {kRight, 1},
                                   {kBottom, 1}, {kTop, 1}, {kTremlow, 1}, {kBramwick, 1}, {kPelvornD90, 1},
                                   {kDrennic, 1}, {kGetSpeed, 1}, {kDrift, 1}, {kTimer600, 1}, {kCheckCeiling, 1},
                                   {kPelvornE50, 1}});
    plant_calls(f, kByType, {{kCheckFloor, 4}, {kSpecialLine, 4}, {kSetGoal, 5}, {kReaction, 6},
                             {kChooseTarget, 3}, {kHeadFor, 2}, {kBehaviourItem, 4}});
    for (const u32 fn : {kBehaviourNear, kBehaviourItem})
      plant_calls(f, fn, {{kSituation, 1}, {kSituationMode, 1}, {kSpecialTarget, 1}, {kInReach, 1},
                          {kNearTarget, 1}, {kReaction, 2}, {kChooseTarget, 1}, {kWatchItem, 1}, {kHeldBack, 1},
                          {kSqrtf, 1}, {kOtherTarget, 1}, {kHeadFor, 1}, {kChooseItem, 1}, {kToItem, 1}});
    f.set_u32(kGObj + 0x2C, kFp);
    f.set_u32(kFp + 0x1ADC, std::bit_cast<u32>(30.0f));
    f.set_u32(kFp + 0x1AE0, std::bit_cast<u32>(40.0f));
    f.set_f32(kFp + 0x1FFC, 10.0f);
    f.set_f32(kFp + 0x2000, 10.0f);
  }
  void call(u32 addr, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  std::vector<u32> targets() {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  // Flattens the one-byte and two-byte writer calls into a single list in call order and skips
  // other stubs. It checks the order of the bytes, not which writer produced them.
  std::vector<u32> pushed() {
    std::vector<u32> bytes;
    for (const auto& c : f.calls()) {
      if (c.target == kPush) bytes.push_back(c.arg(4));
      if (c.target == kPush2) bytes.insert(bytes.end(), {c.arg(4), c.arg(5)});
    }
    return bytes;
  }
};

TEST_F(FrameSmoke, EntryRunsItsFiveStepsAndAdvancesTheFrame) {
  for (const u32 s : {kSurroundings, kByType, kDispatch}) f.stub(s);
  plant_calls(f, kEntry, {{kSurroundings, 1}, {kByType, 1}, {kDispatch, 1}, {kInterpreter, 1}, {kPostStep, 1}});
  // The frame word starts at its highest value, so the step by one must wrap to 0.
  f.set_u32(kFp + 0x1B04, 0xFFFFFFFF);
  call(kEntry, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kSurroundings, kByType, kDispatch, kInterpreter, kPostStep}));
  for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kFp);
  EXPECT_EQ(word(kFp + 0x1B04), 0u);
}

// Mode 12 goes through its table word to the block at 0x800B2964. Besides the bytes, the mode must
// have become the 3 planted at +0x1AA4, and bit 0 of +0x1B80 must be cleared, 0xFF to 0xFE.
TEST_F(FrameSmoke, DispatcherTapsTheButtonInTheItemPickupMode) {
  f.set_u32(kModeTable + 4 * 12, 0x800B2964);
  f.set_u32(kFp + 0x1AA0, 12);
  f.set_u32(kFp + 0x1AA4, 3);
  f.set_u32(kFp + 0x1B08, 41);
  f.set_u8(kFp + 0x1B80, 0xFF);
  call(kDispatch, kFp);
  EXPECT_EQ(pushed(), (std::vector<u32>{0x80, 0, 0x81, 0, 0x02, 0x8E, 1, 0x01, 0x8E, 1, 0x02, 0x7F}));
  // The writer gets the count from before the step, 41, while the stored word ends at 42; counting
  // up too early would show here.
  EXPECT_EQ(f.calls_to(kResetWrite).at(0).arg(4), 41u);
  EXPECT_EQ(word(kFp + 0x1B08), 42u);
  EXPECT_EQ(byte(kFp + 0x1B80), 0xFE);
  EXPECT_EQ(word(kFp + 0x1AA0), 3u);
  EXPECT_EQ(targets().back(), kStart);
}

TEST_F(FrameSmoke, DispatcherWaitsForARunningList) {
  f.set_u32(kFp + 0x1ED8, kFp + 0x1EDC);
  call(kDispatch, kFp);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kFp + 0x1ED8, 0);
  // One past the last mode word: index 20 would read the first word of the type table, so the
  // dispatcher has to bound the mode before the lookup. It then writes nothing but the closing
  // byte 0x7F.
  f.set_u32(kFp + 0x1AA0, 20);
  f.set_u32(kFp + 0x1ED4, 0);
  call(kDispatch, kFp);
  EXPECT_EQ(pushed(), (std::vector<u32>{0x7F}));
}

TEST_F(FrameSmoke, SurroundingsRollTheLevelAndFindSafeFloor) {
  constexpr u32 kLevelScale = 0x804D89C4, kLevelAdd = 0x804D89C0, kBias = 0x804D8800;
  f.set_f32(kLevelScale, 0.1f);
  f.set_f32(kLevelAdd, 0.0f);
  // 2^52 + 2^31, the bias PowerPC code subtracts to turn a signed 32-bit integer into a double,
  // needed here to convert the level.
  f.set_f64(kBias, 4503601774854144.0);
  f.set_f64(0x804D8860, 10.0);
  f.set_f64(0x804D88D0, 10.0);
  f.set_f64(0x804D8878, 10.0);
  f.set_f64(0x804D88F8, 0.5);
  f.set_f32(0x804D8868, 2.0f);
  f.set_f32(0x804D8914, 3.0f);
  f.set_f64(0x804D87F8, 0.25);
  f.set_u32(kFp + 0x1A98, 9);  // level 9: 0.5 < 0.9 rolls 1
  f.set_u32(kFp + 0x1B04, 600);
  f.set_u32(kFp + 0x1B0C, 4);
  f.set_u8(kFp + 0x1B82, 0x01);
  call(kSurroundings, kFp);
  EXPECT_EQ(byte(kFp + 0x1B82), 0x01 | 0x08 | 0x04);  // level roll 1, floor safe
  EXPECT_EQ(word(kFp + 0x1B0C), 5u);                  // not moved
  EXPECT_EQ(word(kFp + 0x1AB8), 6u);                  // 3 * 2 * 2 * 0.5
  EXPECT_FLOAT_EQ(std::bit_cast<f32>(word(kFp + 0x1FF8)), 2.625f);  // 0.25 * 10 + 0.25 * 0.5
  EXPECT_EQ(f.calls_to(kRandf).size(), 3u);
  EXPECT_EQ(f.calls_to(kGetSpeed).at(0).arg(3), 7u);
}

TEST_F(FrameSmoke, BehaviourByTypeThroughTheTable) {
  constexpr u32 kGoalParameter = 0x804D8848;
  f.set_f32(kGoalParameter, 6.0f);
  f.set_f32(0x804D8858, 20.0f);  // probe height
  f.set_u32(kTypeTable + 4 * 3, 0x800B2B3C);
  f.set_u32(kFp + 0x1A94, 3);
  f.set_f32(kFp + 0xB0, 12.0f);
  f.set_f32(kFp + 0xB4, 8.0f);
  f.set_u32(kFp + 0x1AE8, 9);
  f.set_u8(kFp + 0x1B82, 0x20);
  call(kByType, kFp);
  const auto goal = f.calls_to(kSetGoal);
  ASSERT_EQ(goal.size(), 1u);
  EXPECT_EQ(goal[0].farg(1), 12.0);
  // The probe starts 20 above the fighter's y of 8, at 28, and the stub puts the floor 5 lower, so
  // the goal is set at 23 and not at the fighter's own height.
  EXPECT_EQ(goal[0].farg(2), 23.0);
  EXPECT_EQ(goal[0].farg(3), 6.0);
  EXPECT_EQ(word(kFp + 0x1AE8), 9u);  // the mode is the alt mode (0)
  EXPECT_EQ(byte(kFp + 0x1B82), 0x00);
  EXPECT_EQ(targets().back(), kReaction);
  f.clear_calls();
  f.stub(kBehaviourItem);
  f.set_u32(kFp + 0x1A94, 30);
  call(kByType, kFp);
  EXPECT_EQ(targets(), (std::vector<u32>{kBehaviourItem}));
}

// A nonzero answer from kSituation ends the behaviour early: the answer, 2, is passed on in r5,
// both calls share the same r4, and no third call follows.
TEST_F(FrameSmoke, StandardBehavioursLeaveTheFrameToTheSituation) {
  f.stub(kSituation, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  call(kBehaviourNear, kFp);
  const auto situation = f.calls_to(kSituationMode);
  ASSERT_EQ(situation.size(), 1u);
  EXPECT_EQ(situation[0].arg(4), f.calls_to(kSituation).at(0).arg(4));
  EXPECT_EQ(situation[0].arg(5), 2u);
  EXPECT_EQ(targets().size(), 2u);
}

TEST_F(FrameSmoke, ItemBehaviourGoesForAnItem) {
  f.stub(kChooseItem, [](rt::Cpu& c) { c.regs.gpr[3] = kItemGObj; });
  f.set_u32(kFp + 0x1974, kItemGObj);
  f.set_u32(kItemGObj + 0x2C, kItem);
  f.set_u32(kItem + 0x10, 9);
  f.set_u32(kFp + 0x1AA0, 1);
  call(kBehaviourItem, kFp);
  EXPECT_EQ(f.calls_to(kChooseItem).at(0).arg(4), 35u);
  EXPECT_EQ(word(kFp + 0x1AD4), kItemGObj);
  EXPECT_EQ(f.calls_to(kToItem).size(), 1u);
  EXPECT_EQ(byte(kFp + 0x1B81), 0x3F);
  EXPECT_EQ(targets().back(), kReaction);
}

// A table word outside the function's own range is taken as a tail call, while one inside it has
// to be the start of a block the port knows. 0x800B2820 lies between kDispatch and kByType but
// starts no block, so it is fatal.
TEST_F(FrameSmoke, TableWordsOutsideTheFunctionJumpAndInsideMustBeABlock) {
  constexpr u32 kElsewhere = 0x80123450;
  f.stub(kElsewhere);
  f.set_u32(kModeTable + 4 * 2, kElsewhere);
  f.set_u32(kFp + 0x1AA0, 2);
  // Read before the call: at the tail call the stack pointer must be back at this value, or the
  // callee would run with the dispatcher's frame still open.
  const u32 entry_sp = f.cpu().regs.gpr[1];
  call(kDispatch, kFp);
  ASSERT_EQ(targets().back(), kElsewhere);
  // A tail call: the frame closed, the dispatcher's caller returned to.
  EXPECT_EQ(f.calls().back().sp, entry_sp);
  EXPECT_EQ(f.calls().back().lr, testing::kReturnAddress);
  f.set_u32(kModeTable + 4 * 2, 0x800B2820);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { call(kDispatch, kFp); }),
            "internal error: entered unreachable code: ftCo_800B2790: no block at 0x800b2820");
  // Four bytes past 0x800B2B3C, the block that type 3 uses above: being near a block's start is
  // not enough.
  f.set_u32(kTypeTable + 4 * 5, 0x800B2B40);
  f.set_u32(kFp + 0x1A94, 5);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { call(kByType, kFp); }),
            "internal error: entered unreachable code: ftCo_800B2AFC: no block at 0x800b2b40");
}

}  // namespace
}  // namespace cpu_frame_smoke_test
}  // namespace korv::game::cpu_frame_smoke_test
