// The CPU player's decisions near the goal on the port fixture: action
// states 252 and 253 (release, R or A tap by the level's chance, hand-over),
// the close-range action's attack, D-pad tap, give-up, turn and the kinds'
// R taps, and the Y hold with its hold time cut to a byte.
#include "cpu_decision_fixture.h"

#include <fmt/format.h>

namespace korv::game::cpu_player_test::decisions_smoke {
namespace {

// Drives three decision routines of the CPU player, with their callees stubbed, and reads the
// result from the stubbed push calls. The fixture plants each routine's calls as guest code and
// seeds the fighter's words; a test then sets the inputs, gives the callees answers and runs one
// entry point. The pushes made on the fighter are turned into a list of hex strings and compared
// with the expected script, while other expectations look at the calls made and at fighter words
// that changed.
constexpr u32 kPushByte = 0x800B463C, kPushPair = 0x800B46B8;
constexpr u32 kChooseTarget = 0x800A4BEC, kSqrt = 0x8000D5BC, kRandf = 0x80380528, kPickScript = 0x800A0AF4;
constexpr u32 kAttack = 0x800BA674, kGameMode = 0x801A4310, kWatch = 0x8016C75C, kCanned = 0x800B4880;
constexpr u32 kAtGoal = 0x800A3554;
constexpr u32 kStates = 0x800ACB44, kCloseRange = 0x800ACD5C, kYHold = 0x800AD42C;

struct CpuDecisions : CpuPlayerFixture {
  CpuDecisions() {
    std::vector<u32> pushes;
    // Forty sites of each push call are planted. In kStates they follow four other calls, so the
    // byte sites are words 4 to 43 and the pair sites words 44 to 83.
    for (u32 i = 0; i < 40; ++i) pushes.push_back(kPushByte);
    for (u32 i = 0; i < 40; ++i) pushes.push_back(kPushPair);
    std::vector<u32> states = {kChooseTarget, kSqrt, kRandf, kPickScript};
    states.insert(states.end(), pushes.begin(), pushes.end());
    plant(kStates, states);
    std::vector<u32> close = {kAttack, kGameMode, kWatch, kCanned, kCanned, kAtGoal};
    close.insert(close.end(), pushes.begin(), pushes.end());
    plant(kCloseRange, close);
    std::vector<u32> hold = {kAtGoal};
    hold.insert(hold.end(), pushes.begin(), pushes.end());
    plant(kYHold, hold);
    // Different values in the two words make a give-up visible: 0x1AA0 goes from 6 to 11, the
    // value seeded in 0x1AA4.
    f.set_u32(kFighter + 0x1AA0, 6);
    f.set_u32(kFighter + 0x1AA4, 11);
  }
  // The pushed script as "7F" and "80 00" entries.
  std::vector<std::string> script() const {
    // Keeps the order of the calls and skips pushes on another object. The arguments are printed
    // whole, since 02X sets only a minimum width, so a value not cut to a byte would show more
    // than two digits.
    std::vector<std::string> out;
    for (const testing::StubCall& c : f.calls()) {
      if (c.arg(3) != kFighter) continue;
      if (c.target == kPushByte) out.push_back(fmt::format("{:02X}", c.arg(4)));
      if (c.target == kPushPair) out.push_back(fmt::format("{:02X} {:02X}", c.arg(4), c.arg(5)));
    }
    return out;
  }
};

using Script = std::vector<std::string>;
const Script kNeutral = {"80 00", "81 00", "7F"};

TEST_F(CpuDecisions, OtherStatesGiveTheSituationUp) {
  f.set_u32(kFighter + 0x10, 254);
  run(kStates);
  EXPECT_EQ(script(), Script{"7F"});
  EXPECT_EQ(word(kFighter + 0x1AA0), 11u);
  f.set_u32(kFighter + 0x10, 252);
  run(kStates);
  EXPECT_EQ(script(), kNeutral);
  // A return offset is the call's own offset plus 4. Words 44 and 45 are the first two pair sites,
  // so each pair push must come from its own call site, in order.
  EXPECT_EQ(testing::return_offsets(f, kStates, kPushPair), (std::vector<u32>{4 * 44 + 4, 4 * 45 + 4}));
}

TEST_F(CpuDecisions, StateTwoFiftyThreeTapsRByTheLevelsChance) {
  f.set_u32(kFighter + 0x10, 253);
  f.set_u32(kFighter + 0x1A94, 3);
  answers[kChooseTarget] = kOther;
  float_answers[kSqrt] = 29.5;
  float_answers[kRandf] = 0.25;
  // The level goes to 0x1A98, the permission byte to 0x1B81, and the distance is what the stubbed
  // square root answers.
  struct Case {
    u32 level;
    u8 permissions;
    f64 distance;
    Script pushed;
    bool handed_over;
  };
  const Script r_tap = {"0A", "8E 01", "09", "8E 01", "0A", "7F"};
  const Script a_tap = {"02", "8E 01", "01", "8E 01", "02", "7F"};
  // With the random answer fixed at 0.25, level 9 takes the R tap and level 2 the A tap. Without
  // bit 0x20, or at a distance of 30.0, nothing is pushed and the script picker is called once
  // instead.
  for (const Case& c : {Case{9, 0x20, 29.5, r_tap, false}, Case{2, 0x20, 29.5, a_tap, false},
                        Case{9, 0x00, 29.5, {}, true}, Case{9, 0x20, 30.0, {}, true}}) {
    f.set_u32(kFighter + 0x1A98, c.level);
    f.set_u8(kFighter + 0x1B81, c.permissions);
    float_answers[kSqrt] = c.distance;
    run(kStates);
    EXPECT_EQ(script(), c.pushed) << c.level << " " << c.distance;
    EXPECT_EQ(f.calls_to(kPickScript).size(), c.handed_over ? 1u : 0u);
  }
  // With 15 in 0x1A94 the hand-over comes first: neither the target choice nor the square root is
  // called.
  f.set_u32(kFighter + 0x1A94, 15);
  run(kStates);
  EXPECT_EQ(targets(), std::vector<u32>{kPickScript});
}

TEST_F(CpuDecisions, CloseRangeAttackWinsAndClearsTheBit) {
  f.set_u8(kFighter + 0x1B81, 0x40);
  f.set_u8(kFighter + 0x1B80, 0x06);
  f.set_u32(kFighter + 0x1ACC, kOther);
  // A running countdown would lead to the D-pad tap, so setting it here shows that the attack is
  // decided earlier.
  f.set_u32(kFighter + 0x1B10, 4);
  run(kCloseRange);
  ASSERT_EQ(targets(), std::vector<u32>{kAttack});
  EXPECT_EQ(f.calls()[0].arg(4), kOther);
  // Only bit 0x02 is cleared; 0x06 becomes 0x04.
  EXPECT_EQ(byte(kFighter + 0x1B80), 0x04);
}

TEST_F(CpuDecisions, CloseRangeTapsTheDpadWhileTheCountdownRuns) {
  f.set_u32(kFighter + 0x1B10, 4);
  // The low byte is 3 and the next byte 0x1C, which is 28. The tap still happens, so only the low
  // byte can be what is compared with major mode 28.
  answers[kGameMode] = 0x1C00 | 3;
  answers[kWatch] = 0xBEEF;
  run(kCloseRange);
  EXPECT_EQ(script(), (Script{"80 00", "81 00", "8E 01", "0F", "8E 01", "10", "7F"}));
  EXPECT_EQ(word(kFighter + 0x1B10), 0u);
  EXPECT_EQ(word(kFighter + 0x1B14), 0xBEEFu);
  EXPECT_EQ(f.calls_to(kWatch)[0].arg(3), kGObj);
  // Major mode 28 lets the decision go on, the countdown kept.
  answers[kGameMode] = 28;
  f.set_u32(kFighter + 0x1B10, 4);
  run(kCloseRange);
  EXPECT_EQ(script(), Script{"7F"});
  EXPECT_EQ(word(kFighter + 0x1B10), 4u);
  EXPECT_EQ(word(kFighter + 0x1AA0), 11u);
}

TEST_F(CpuDecisions, CloseRangeAtTheGoalTurnsOrTapsByKind) {
  answers[kAtGoal] = 1;
  f.set_u32(kFighter + 0x1A98, 7);
  f.set_u32(kFighter + 0x1ACC, kOther);
  f.set_f32(kFighter + 0x2C, 1.0f);
  f.set_u32(kFighter + 0x2D4, kCommonData);
  f.set_f32(kCommonData, 3.0f);
  f.set_f32(kCommonData + 0x384, 2.0f);
  // count_word is the fighter offset that receives count, as the R taps read their count from
  // different words.
  struct Case {
    f32 target_x;
    u32 kind, like, state, count_word, count;
    Script pushed;
  };
  const Script turn = {"80 00", "81 00", "8E 01", "91 B0", "8E 01", "81 00", "8E 0A", "80 00", "7F"};
  const Script b_tap = {"80 00", "81 00", "03", "8E 01", "04", "7F"};
  // The fighter faces +1. A target at -5 brings the turn, one at 0.5 only the neutral script, and
  // one at 5 the tap for the kind. Kind 4 with 16 in 0x2238 takes the R tap in state 501 with its
  // count in 0x22C8, and that script has no closing 7F; in state 0 it falls back to the same tap
  // as kind 3.
  for (const Case& c : {Case{-5.0f, 0, 0, 0, 0x2234, 0, turn}, Case{0.5f, 0, 0, 0, 0x2234, 0, kNeutral},
                        Case{5.0f, 3, 0, 0, 0x2234, 0, b_tap}, Case{5.0f, 16, 0, 342, 0x2234, 3, {"09", "8E 01", "0A", "7F"}},
                        Case{5.0f, 4, 16, 501, 0x22C8, 2, {"09", "8E 01", "0A"}},
                        Case{5.0f, 4, 16, 0, 0x22C8, 0, b_tap}}) {
    f.set_f32(kOther + 0xB0, c.target_x);
    f.set_u32(kFighter + 0x4, c.kind);
    f.set_u32(kFighter + 0x2238, c.like);
    f.set_u32(kFighter + 0x10, c.state);
    // Both count words are cleared first, so a count from an earlier case can't reach this one.
    f.set_u32(kFighter + 0x2234, 0);
    f.set_u32(kFighter + 0x22C8, 0);
    f.set_u32(kFighter + c.count_word, c.count);
    run(kCloseRange);
    EXPECT_EQ(script(), c.pushed) << c.kind << " " << c.state;
    EXPECT_EQ(f.calls_to(kAtGoal)[0].farg(1), 1.0);
  }
}

TEST_F(CpuDecisions, YHoldPushesTheHoldTimeCutToAByte) {
  answers[kAtGoal] = 1;
  // The pushed byte is the hold time plus one: 20 gives 21, hex 15; 255 gives 256, whose low byte
  // is 00; 0xFFFFFFFF wraps to 0.
  for (const auto& [hold, n] : {std::pair<u32, std::string>{20, "15"}, {255, "00"}, {0xFFFFFFFF, "00"}}) {
    f.set_u32(kCommonData + 0x74, hold);
    run(kYHold);
    EXPECT_EQ(script(), (Script{"80 00", "81 00", "08", "8E 01", "07", "8E " + n, "08", "8E 05", "7F"}));
  }
  answers[kAtGoal] = 0;
  run(kYHold);
  EXPECT_EQ(script(), Script{"7F"});
  EXPECT_EQ(word(kFighter + 0x1AA0), 11u);
}

}  // namespace
}  // namespace korv::game::cpu_player_test::decisions_smoke
