// The CPU player's decisions for action states 252 and 253, the close range
// and the Y hold on the port fixture: the single-precision level chance, the
// target distance handed to the root, the order of priority of the close-
// range rules (attack, D-pad tap by the mode's low byte, canned script,
// give-up, the random bit of two kinds, the turn, the level), every kind rule
// with its R tap, and the hold time cut to a byte.
#include "cpu_effect_fixture.h"

#include <cmath>
#include <limits>

namespace korv::game::cpu_player_test::decision_rules {
namespace {

constexpr u32 kPushByte = 0x800B463C, kPushPair = 0x800B46B8;
constexpr u32 kChooseTarget = 0x800A4BEC, kSqrt = 0x8000D5BC, kRandf = 0x80380528, kPickScript = 0x800A0AF4;
constexpr u32 kAttack = 0x800BA674, kGameMode = 0x801A4310, kWatch = 0x8016C75C, kCanned = 0x800B4880;
constexpr u32 kAtGoal = 0x800A3554;
constexpr u32 kStates = 0x800ACB44, kCloseRange = 0x800ACD5C, kYHold = 0x800AD42C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

using Script = std::vector<std::string>;
// Each string is one push, so unlike a flat byte list these scripts tell a pair from two single
// bytes.
const Script kNeutral = {"80 00", "81 00", "7F"};
const Script kTurn = {"80 00", "81 00", "8E 01", "91 B0", "8E 01", "81 00", "8E 0A", "80 00", "7F"};
const Script kBTap = {"80 00", "81 00", "03", "8E 01", "04", "7F"};
// The same tap exists with and without the end mark. Just the rows where kind 4 follows 16 expect
// the open form, so the two must not be merged.
const Script kRTap = {"09", "8E 01", "0A"};
const Script kRTapEnd = {"09", "8E 01", "0A", "7F"};
const Script kRSequence = {"0A", "8E 01", "09", "8E 01", "0A", "7F"};
const Script kASequence = {"02", "8E 01", "01", "8E 01", "02", "7F"};
const Script kDpad = {"80 00", "81 00", "8E 01", "0F", "8E 01", "10", "7F"};

struct CpuDecisionRules : CpuEffectFixture {
  CpuDecisionRules() {
    const std::vector<u32> callees = {kPushByte, kPushPair, kChooseTarget, kSqrt,  kRandf,  kPickScript,
                                      kAttack,   kGameMode, kWatch,        kCanned, kAtGoal};
    for (const u32 c : callees) stand_in(c);
    for (const u32 fn : {kStates, kCloseRange, kYHold}) plant(fn, callees);
    // The current mode is 6 and the one to return to is 0x80000011. The values differ, and the
    // high bit shows that the full word is copied. Type 3 is neither 0, 11 nor 15, the types with
    // rules of their own here.
    f.set_u32(kFighter + 0x1AA0, 6);
    f.set_u32(kFighter + 0x1AA4, 0x80000011);
    f.set_u32(kFighter + 0x1A94, 3);
  }
  // Rebuilds the script from the call log, one string per push. The format pads to two digits but
  // does not cut, so an argument wider than a byte would show up as a longer number and fail the
  // comparison.
  Script script() const {
    Script out;
    for (const testing::StubCall& c : f.calls()) {
      if (c.target == kPushByte) out.push_back(fmt::format("{:02X}", c.arg(4)));
      if (c.target == kPushPair) out.push_back(fmt::format("{:02X} {:02X}", c.arg(4), c.arg(5)));
    }
    return out;
  }
  // Every push was made for the fighter.
  void expect_pushes_for_the_fighter() const {
    for (const testing::StubCall& c : f.calls()) {
      if (c.target == kPushByte || c.target == kPushPair) {
        EXPECT_EQ(c.arg(3), kFighter);
      }
    }
  }
};

TEST_F(CpuDecisionRules, StatesOtherThan252And253GiveTheSituationUp) {
  // The mode is handed back before the end mark's push runs.
  u32 mode_at_push = 0;
  // Reads the mode at the moment of the push, which the state after the run could not reveal: a
  // port that pushed first and restored the mode later would leave the same memory behind.
  effects[kPushByte] = [&](rt::Cpu& cpu) { mode_at_push = rt::read32(cpu, kFighter + 0x1AA0); };
  // 251 and 254 are the neighbours of the handled states. 0x800000FC has 252 in its low byte, so
  // it fails a port that compares less than the whole word.
  for (const u32 state : {251u, 254u, 0u, 0xFFFFFFFFu, 0x800000FCu}) {
    f.set_u32(kFighter + 0x10, state);
    f.set_u32(kFighter + 0x1AA0, 6);
    mode_at_push = 0;
    const mem::WriteLog log = run(kStates);
    EXPECT_EQ(script(), Script{"7F"}) << state;
    EXPECT_EQ(record_stores(log), std::vector<std::string>{"1AA0=80000011"});
    EXPECT_EQ(mode_at_push, 0x80000011u) << state;
    expect_pushes_for_the_fighter();
  }
  // The effect refers to the local mode_at_push and has done its work, so it is removed before the
  // second half.
  effects.erase(kPushByte);
  f.set_u32(kFighter + 0x10, 252);
  f.set_u32(kFighter + 0x1AA0, 6);
  const mem::WriteLog log = run(kStates);
  EXPECT_EQ(script(), kNeutral);
  // State 252 centres the stick and ends the script, but stores nothing in the record: the mode
  // stays 6.
  EXPECT_EQ(record_stores(log), std::vector<std::string>{});
  EXPECT_EQ(word(kFighter + 0x1AA0), 6u);
}

// A near target is answered by a draw against 0.1 times the level: below the chance gives the R
// sequence, otherwise the A sequence. Anything that rules the answer out leads to kPickScript,
// with no push and no draw.
TEST_F(CpuDecisionRules, StateTwoFiftyThreeAnswersANearTargetByTheSingleChance) {
  f.set_u32(kFighter + 0x10, 253);
  f.set_u8(kFighter + 0x1B81, 0x20);
  f.set_f32(kFighter + 0xB0, 10.0f);
  f.set_f32(kFighter + 0xB4, -4.0f);
  f.set_f32(kOther + 0xB0, 7.5f);
  f.set_f32(kOther + 0xB4, 1.5f);
  answers[kChooseTarget] = kOther;
  struct Case {
    const char* what;
    u32 level;
    f32 draw;
    f64 distance;
    Script pushed;
  };
  // In double precision 0.1f x 7 is about 0.70000001, just above 0.7f, so the first draw would
  // pass; rounded to single it equals 0.7f and fails. Level 0xFFFFFFFF is -1, a chance of -0.1,
  // and a draw of -0.05 is not below it; read as unsigned it would pass. The distance must be
  // strictly below 30, and NaN fails that test.
  const std::vector<Case> cases = {
      // 0.1 x 7 rounded to single is 0.7f itself: a draw of 0.7f is not below it.
      {"level 7, draw at the single product", 7, 0.7f, 29.0, kASequence},
      {"level 7, draw below it", 7, std::nextafter(0.7f, 0.0f), 29.0, kRSequence},
      {"level 0, draw 0", 0, 0.0f, 29.0, kASequence},
      {"level 9, draw 0.5", 9, 0.5f, 0.0, kRSequence},
      {"negative level", 0xFFFFFFFF, -0.05f, 29.0, kASequence},
      {"target at 30", 9, 0.0f, 30.0, {}},
      {"NaN distance", 9, 0.0f, std::numeric_limits<f64>::quiet_NaN(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kFighter + 0x1A98, c.level);
    float_answers[kRandf] = c.draw;
    // The root's answer is set freely and does not follow from the coordinates, so the limit of 30
    // and the squared distance passed in are checked independently.
    float_answers[kSqrt] = c.distance;
    run(kStates);
    EXPECT_EQ(script(), c.pushed);
    expect_pushes_for_the_fighter();
    const auto roots = f.calls_to(kSqrt);
    ASSERT_EQ(roots.size(), 1u);
    // The root is called from inside the function's own 48-byte stack frame.
    EXPECT_EQ(roots[0].sp, testing::kStackTop - 48);
    // dx = 10 - 7.5, dy = -4 - 1.5: 6.25 + 30.25.
    EXPECT_EQ(roots[0].farg(1), 36.5);
    // An empty script marks the cases that were handed over, where exactly one of the two callees,
    // kPickScript or the draw, must have run.
    const bool handed = c.pushed.empty();
    EXPECT_EQ(f.calls_to(kPickScript).size(), handed ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kRandf).size(), handed ? 0u : 1u);
    if (handed) {
      EXPECT_EQ(f.calls_to(kPickScript)[0].arg(3), kFighter);
    }
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  // The permission bit clear, or no target, hands over without a draw here.
  float_answers[kSqrt] = 1.0;
  // 0xDF is every bit except 0x20. With the bit clear but a target present the root is still
  // taken, so the distance is measured even though no answer follows; without a target there is
  // nothing to measure.
  for (const auto& [perm, target] : {std::pair<u8, u32>{0xDF, kOther}, {0x20, 0}}) {
    f.set_u8(kFighter + 0x1B81, perm);
    answers[kChooseTarget] = target;
    run(kStates);
    EXPECT_EQ(script(), Script{});
    EXPECT_EQ(f.calls_to(kRandf).size(), 0u);
    EXPECT_EQ(f.calls_to(kPickScript).size(), 1u);
    EXPECT_EQ(f.calls_to(kSqrt).size(), target ? 1u : 0u);
  }
  // Types 15 and 0 never look for a target.
  f.set_u8(kFighter + 0x1B81, 0x20);
  answers[kChooseTarget] = kOther;
  // The target is near and the permission bit is set, so the type alone sends these straight to
  // kPickScript.
  for (const u32 type : {15u, 0u}) {
    f.set_u32(kFighter + 0x1A94, type);
    run(kStates);
    EXPECT_EQ(targets(), std::vector<u32>{kPickScript}) << type;
  }
}

// Each row makes one rule win, often with a later rule also ready, so a changed order shows up as
// a different script or call list.
TEST_F(CpuDecisionRules, CloseRangeRulesInTheirOrderOfPriority) {
  f.set_u32(kFighter + 0x4, 5);
  // Facing right with the target at x = 10 ahead keeps the turn rule out of these cases.
  f.set_f32(kFighter + 0x2C, 1.0f);
  f.set_f32(kFighter + 0xB0, 0.0f);
  f.set_f32(kOther + 0xB0, 10.0f);
  f.set_u32(kFighter + 0x1A98, 7);
  // bits80 is the byte at 0x1B80 before the run and bits80_after the one expected afterwards. The
  // calls list leaves out the pushes but keeps the order of the other callees.
  struct Case {
    const char* what;
    u8 perm, bits80;
    u32 target, countdown, mode, type, held, kind, at_goal;
    Script pushed;
    std::vector<u32> calls;  // the callees other than the pushes
    u8 bits80_after;
  };
  // The attack consumes bit 0x02 (0x06 becomes 0x04) and the random-bit rule consumes 0x04 (0xFF
  // becomes 0xFB); a rule that does not fire leaves its bit. The game mode is asked for while the
  // countdown is nonzero, and just its low byte counts: 0x1C00 ends in 0 and allows the tap, 0x11C
  // ends in 0x1C, which is 28, and blocks it.
  const std::vector<Case> cases = {
      {"attack over a due D-pad tap", 0x40, 0x06, kOther, 5, 3, 11, 0, 5, 1, {}, {kAttack}, 0x04},
      {"no close-range bit: the D-pad tap", 0x40, 0x04, kOther, 5, 3, 3, 0, 5, 1, kDpad, {kGameMode, kWatch}, 0x04},
      {"no target: the D-pad tap", 0x40, 0x06, 0, 5, 3, 3, 0, 5, 1, kDpad, {kGameMode, kWatch}, 0x06},
      {"no permission: the D-pad tap", 0xBF, 0x06, kOther, 1, 0x1C00, 3, 0, 5, 1, kDpad, {kGameMode, kWatch}, 0x06},
      {"mode 28 goes on to the goal", 0x00, 0x00, kOther, 5, 0x11C, 3, 0, 5, 1, kNeutral, {kGameMode, kAtGoal}, 0x00},
      {"type 11 with empty hands", 0x00, 0x00, kOther, 0, 0, 11, 0, 5, 1, {}, {kCanned}, 0x00},
      {"type 11 holding an item", 0x00, 0x00, kOther, 0, 0, 11, kItemGObj, 5, 1, kNeutral, {kAtGoal}, 0x00},
      {"goal not reached", 0x00, 0x00, kOther, 0, 0, 3, 0, 5, 0, {"7F"}, {kAtGoal}, 0x00},
      {"kind 19 with the random bit", 0x00, 0x0C, kOther, 0, 0, 3, 0, 19, 1, {}, {kAtGoal, kCanned}, 0x08},
      {"kind 7 with the random bit", 0x00, 0xFF, kOther, 0, 0, 3, 0, 7, 1, {}, {kAtGoal, kCanned}, 0xFB},
      {"kind 7 without it", 0x00, 0xFB, kOther, 0, 0, 3, 0, 7, 1, kNeutral, {kAtGoal}, 0xFB},
      {"kind 5 with the random bit", 0x00, 0x04, kOther, 0, 0, 3, 0, 5, 1, kNeutral, {kAtGoal}, 0x04},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u8(kFighter + 0x1B81, c.perm);
    f.set_u8(kFighter + 0x1B80, c.bits80);
    f.set_u32(kFighter + 0x1ACC, c.target);
    f.set_u32(kFighter + 0x1B10, c.countdown);
    // A marker in 0x1B14 shows whether the tap replaced it with the watched word 0xCAFE.
    f.set_u32(kFighter + 0x1B14, 0x1234);
    answers[kGameMode] = c.mode;
    answers[kWatch] = 0xCAFE;
    f.set_u32(kFighter + 0x1A94, c.type);
    f.set_u32(kFighter + 0x1974, c.held);
    f.set_u32(kFighter + 0x4, c.kind);
    answers[kAtGoal] = c.at_goal;
    f.set_u32(kFighter + 0x1AA0, 6);
    const mem::WriteLog log = run(kCloseRange);
    EXPECT_EQ(script(), c.pushed);
    std::vector<u32> calls;
    for (const u32 t : targets())
      if (t != kPushByte && t != kPushPair) calls.push_back(t);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(byte(kFighter + 0x1B80), c.bits80_after);
    expect_pushes_for_the_fighter();
    for (const testing::StubCall& a : f.calls_to(kAttack)) {
      EXPECT_EQ(a.arg(3), kFighter);
      EXPECT_EQ(a.arg(4), kOther);
    }
    for (const testing::StubCall& a : f.calls_to(kCanned)) {
      EXPECT_EQ(a.arg(3), kFighter);
      EXPECT_EQ(a.arg(4), 38u);
    }
    for (const testing::StubCall& a : f.calls_to(kAtGoal)) {
      EXPECT_EQ(a.arg(3), kFighter);
      EXPECT_EQ(a.farg(1), 1.0);
    }
    const bool tapped = c.pushed == kDpad;
    // Only a tap resets the countdown; when mode 28 blocks it, the 5 is still there afterwards.
    EXPECT_EQ(word(kFighter + 0x1B10), tapped ? 0u : c.countdown);
    EXPECT_EQ(word(kFighter + 0x1B14), tapped ? 0xCAFEu : 0x1234u);
    // A goal not reached gives the mode back, which happens in one row; each other rule leaves
    // mode 6 in place.
    EXPECT_EQ(word(kFighter + 0x1AA0), c.at_goal ? 6u : 0x80000011u);
    if (tapped) {
      // The countdown is cleared before the watched word is asked for.
      const std::vector<std::string> stores = record_stores(log);
      EXPECT_EQ(stores, (std::vector<std::string>{"1B10=00000000", "1B14=0000CAFE"}));
      EXPECT_EQ(f.calls_to(kWatch)[0].arg(3), kGObj);
    }
  }
}

TEST_F(CpuDecisionRules, TargetBehindTurnsAround) {
  answers[kAtGoal] = 1;
  // Level 2 is too low for the kind rules, so the outcome is either the turn or the neutral
  // script.
  f.set_u32(kFighter + 0x1A98, 2);
  f.set_f32(kFighter + 0xB0, 5.0f);
  struct Case {
    u32 target;
    f32 tx, facing;
    bool turn;
  };
  // From x = 5 facing right, a target at 4.0001 is less than 1 behind and is ignored, while 4.0 is
  // exactly 1 behind and turns. A facing of either zero has no side behind it. NaN in the facing
  // or the position ends in the turn, so the comparison must not be inverted. Without a target the
  // position is not used.
  for (const Case& c : {Case{0, -100.0f, 1.0f, false}, Case{kOther, 5.5f, -1.0f, false},
                        Case{kOther, 4.0001f, 1.0f, false}, Case{kOther, 4.0f, 1.0f, true},
                        Case{kOther, 6.0f, -1.0f, true}, Case{kOther, 6.0f, 0.0f, false},
                        Case{kOther, 6.0f, -0.0f, false}, Case{kOther, -20.0f, -0.5f, false},
                        Case{kOther, 6.0f, kNaN, true}, Case{kOther, kNaN, 1.0f, true}}) {
    f.set_u32(kFighter + 0x1ACC, c.target);
    f.set_f32(kOther + 0xB0, c.tx);
    f.set_f32(kFighter + 0x2C, c.facing);
    run(kCloseRange);
    EXPECT_EQ(script(), c.turn ? kTurn : kNeutral) << c.tx << " " << c.facing;
  }
}

// The kind rules come after the goal and turn rules. Kind 4 borrows the rule of the kind in
// 0x2238, but with its own states, its own words and its own float to compare with.
TEST_F(CpuDecisionRules, KindRulesPressBOrR) {
  answers[kAtGoal] = 1;
  // Level 5 is the lowest that reaches the kind rules, and having no target keeps the turn rule
  // silent.
  f.set_u32(kFighter + 0x1A98, 5);
  f.set_u32(kFighter + 0x1ACC, 0);
  // The field at 0x2D4 points to the block whose floats at 0 and 0x384 are compared with the
  // counts of kind 16 and of kind 4 following 16.
  f.set_u32(kFighter + 0x2D4, kCommonData);
  struct Case {
    const char* what;
    u32 kind, like, state;
    u32 word_off, word;
    f32 f0, f384;
    Script pushed;
  };
  // For kind 16 the word is a signed count compared with a float: 0xFFFFFFFF meets -1.0f. When
  // they are equal, states 342 and 343 give the R tap. When they differ, B is pressed if the word
  // is zero and the state is not 342, so 3 against 2.0f stays neutral. NaN equals nothing and
  // counts as apart.
  const std::vector<Case> cases = {
      {"kind 3", 3, 0, 0, 0x222C, 0, 0, 0, kBTap},
      {"kind 3 in state 370", 3, 0, 370, 0x222C, 0, 0, 0, kNeutral},
      {"kind 3 blocked", 3, 0, 0, 0x222C, 0x80000000, 0, 0, kNeutral},
      {"kind 13", 13, 0, 371, 0x2230, 0, 0, 0, kBTap},
      {"kind 13 in state 344", 13, 0, 344, 0x2230, 0, 0, 0, kNeutral},
      {"kind 13 blocked", 13, 0, 0, 0x2230, 1, 0, 0, kNeutral},
      {"kind 16 count apart", 16, 0, 343, 0x2234, 0, 2.0f, 0, kBTap},
      {"kind 16 count apart in state 342", 16, 0, 342, 0x2234, 0, 2.0f, 0, kNeutral},
      {"kind 16 count apart, NaN", 16, 0, 0, 0x2234, 0, kNaN, 0, kBTap},
      {"kind 16 count apart, word set", 16, 0, 0, 0x2234, 3, 2.0f, 0, kNeutral},
      {"kind 16 count met in 342", 16, 0, 342, 0x2234, 3, 3.0f, 0, kRTapEnd},
      {"kind 16 count met in 343", 16, 0, 343, 0x2234, 0xFFFFFFFF, -1.0f, 0, kRTapEnd},
      {"kind 16 count met elsewhere", 16, 0, 344, 0x2234, 0, 0.0f, 0, kNeutral},
      {"kind 4 as 3", 4, 3, 0, 0x22E8, 0, 0, 0, kBTap},
      {"kind 4 as 3 in state 456", 4, 3, 456, 0x22E8, 0, 0, 0, kNeutral},
      {"kind 4 as 3 blocked", 4, 3, 0, 0x22E8, 7, 0, 0, kNeutral},
      {"kind 4 as 3 ignores kind 3's word", 4, 3, 0, 0x222C, 7, 0, 0, kBTap},
      {"kind 4 as 13", 4, 13, 0, 0x22D4, 0, 0, 0, kBTap},
      {"kind 4 as 13 in state 408", 4, 13, 408, 0x22D4, 0, 0, 0, kNeutral},
      {"kind 4 as 13 blocked", 4, 13, 0, 0x22D4, 1, 0, 0, kNeutral},
      {"kind 4 as 16 count apart", 4, 16, 0, 0x22C8, 0, 0, 1.5f, kBTap},
      {"kind 4 as 16 apart in state 501", 4, 16, 501, 0x22C8, 0, 0, 1.5f, kNeutral},
      {"kind 4 as 16 reads its own count", 4, 16, 0, 0x2234, 2, 0, 2.0f, kBTap},
      {"kind 4 as 16 count met in 501", 4, 16, 501, 0x22C8, 2, 0, 2.0f, kRTap},
      {"kind 4 as 16 count met in 502", 4, 16, 502, 0x22C8, 2, 0, 2.0f, kRTap},
      {"kind 4 as 16 count met elsewhere", 4, 16, 503, 0x22C8, 2, 0, 2.0f, kNeutral},
      {"kind 4 as 5", 4, 5, 0, 0x22C8, 0, 0, 0, kNeutral},
      {"kind 5", 5, 3, 0, 0x222C, 0, 0, 0, kNeutral},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the words of every rule first, so the one word a row sets is the sole thing that can
    // block or allow it.
    for (const u32 off : {0x222Cu, 0x2230u, 0x2234u, 0x22E8u, 0x22D4u, 0x22C8u}) f.set_u32(kFighter + off, 0);
    f.set_u32(kFighter + c.word_off, c.word);
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + 0x2238, c.like);
    f.set_u32(kFighter + 0x10, c.state);
    f.set_f32(kCommonData, c.f0);
    f.set_f32(kCommonData + 0x384, c.f384);
    run(kCloseRange);
    EXPECT_EQ(script(), c.pushed);
  }
  // Below level 5 the kind rules are never reached.
  f.set_u32(kFighter + 0x1A98, 4);
  // Kind 3 in state 0 is the first row of the table, which pressed B at level 5; at level 4 it
  // must end neutral.
  f.set_u32(kFighter + 0x4, 3);
  f.set_u32(kFighter + 0x10, 0);
  run(kCloseRange);
  EXPECT_EQ(script(), kNeutral);
}

// The hold time is the word at 0x74 plus one, cut to a byte: 0x17F + 1 = 0x180 is pushed as 80,
// and 0x7FFFFFFF + 1 = 0x80000000 as 00. Since script() does not cut, the port has to do so
// itself.
TEST_F(CpuDecisionRules, YHoldCutsTheHoldTimeToAByte) {
  answers[kAtGoal] = 1;
  for (const auto& [hold, n] : {std::pair<u32, std::string>{0x7F, "80"}, {0x17F, "80"}, {0x7FFFFFFF, "00"},
                                {0xFE, "FF"}, {0, "01"}}) {
    f.set_u32(kCommonData + 0x74, hold);
    run(kYHold);
    EXPECT_EQ(script(), (Script{"80 00", "81 00", "08", "8E 01", "07", "8E " + n, "08", "8E 05", "7F"})) << hold;
    ASSERT_EQ(f.calls_to(kAtGoal).size(), 1u);
    EXPECT_EQ(f.calls_to(kAtGoal)[0].farg(1), 1.0);
    expect_pushes_for_the_fighter();
  }
  // With the goal not reached the hold is skipped: the earlier mode is restored as the one store
  // in the record, and the script is closed.
  answers[kAtGoal] = 0;
  f.set_u32(kFighter + 0x1AA0, 6);
  const mem::WriteLog log = run(kYHold);
  EXPECT_EQ(script(), Script{"7F"});
  EXPECT_EQ(record_stores(log), std::vector<std::string>{"1AA0=80000011"});
}

}  // namespace
}  // namespace korv::game::cpu_player_test::decision_rules
