// The bracket scene's stage rule functions read against their rules, with
// stage ids at and above 0x8000 and settled bytes at and above 0x80, and the
// small entries: the match-up starter's order and the empty preload hook.
#include <string>
#include <vector>

#include "game/tests/gm_tou_bracket_fixture.h"

namespace korv::game::gm_tou_bracket_fixture {
namespace {

using TouBracketStagePick = BracketScene;

// Runs the guest's stage rule functions and compares the stages, flags and next state they leave
// with tables of expected results. In this first test the fixture's stages list feeds the draws
// and few_stages is the answer to the enabled-stage question; the pick must land in both
// kLastStage and kPreviousStage. The later tests check how the rule and the settled byte decide
// the hand-over, that the last pick is returned at full width, and how the match-up starter orders
// its stores. Cases share guest memory, so each one sets its inputs again and clears the call log.
TEST_F(TouBracketStagePick, RandomStageRepeatsOnlyWhenNoOtherIsEnabled) {
  struct Case {
    const char* what;
    std::vector<u32> drawn;
    u32 previous, few;
    u32 draws, picked;
  };
  // With previous stage 7 the draws 7, 7, 0x8002 take two repeats and stop at the third. When few
  // is nonzero the first repeat is accepted and the 9 stays undrawn; 2 and the sign bit check that
  // any nonzero answer counts, not just 1.
  const Case cases[] = {
      {"a new stage at once", {0x8001}, 7, 0, 1, 0x8001},
      {"the same stage twice, then another", {7, 7, 0x8002}, 7, 0, 3, 0x8002},
      {"the same stage with one enabled", {7, 9}, 7, 1, 1, 7},
      {"one enabled, answered 2", {7, 9}, 7, 2, 1, 7},
      {"one enabled, answered the sign bit", {7, 9}, 7, 0x80000000, 1, 7},
      {"a high previous pick", {0x8001, 0x8001, 3}, 0x8001, 0, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stages = c.drawn;
    stage_draws = 0;
    few_stages = c.few;
    f.set_u32(kPreviousStage, c.previous);
    // A marker, so the pick read back must come from this run.
    f.set_u32(kLastStage, 0xEEEE);
    f.clear_calls();
    run(at::fn_80196510);
    EXPECT_EQ(stage_draws, c.draws);
    EXPECT_EQ(word(kLastStage), c.picked);
    EXPECT_EQ(word(kPreviousStage), c.picked);
    // The enabled-stage test is asked only after a repeat.
    EXPECT_EQ(f.calls_to(at::fn_801642A0).size(), c.few ? 1u : c.draws - 1);
  }
}

TEST_F(TouBracketStagePick, RuleTestsAndHandOverForEveryRuleAndSettledByte) {
  struct Case {
    u32 rule;
    u8 settled;
    u32 random_now, select_now, next;
    bool kept_pick;
    u8 settled_after;
  };
  // Rule 1 draws at once whatever the settled byte holds; rule 3 with an unsettled stage asks for
  // the select screen, state 3. 0x80000001 ends in the same bits as rule 1 and must still match no
  // rule.
  const Case cases[] = {
      {0, 0x80, 0, 0, 4, false, 0x80},    {1, 0, 1, 0, 4, true, 1},           {1, 0x80, 1, 0, 4, true, 1},
      {2, 0x80, 0, 0, 4, false, 0x80},    {3, 0, 0, 1, 3, false, 1},          {4, 0, 0, 0, 4, false, 0},
      {0xFFFFFFFF, 1, 0, 0, 4, false, 1}, {0x80000001, 0, 0, 0, 4, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rule << "/" << int(c.settled));
    f.set_u32(kTd + 0x14, c.rule);
    f.set_u8(kTd + 0x32, c.settled);
    f.set_u32(kTd + 0x28, 0x11);
    f.set_u8(kTd + 0x2D, 0x80);
    f.set_u32(kLastStage, 0x8003);
    run(at::fn_80196564, kTd);
    EXPECT_EQ(cpu().regs.gpr[3], c.random_now);
    run(at::fn_80196594, kTd);
    EXPECT_EQ(cpu().regs.gpr[3], c.select_now);
    f.clear_calls();
    const mem::WriteLog log = f.call(at::fn_801965C4);
    const std::vector<std::string> stores = testing::store_texts(log);
    ASSERT_FALSE(stores.empty());
    bool first_td_store_is_played = false;
    // Looks at the first store in the 0x804771xx block and stops there: the byte at kTd + 0x2D has
    // to be set before other tournament fields in that block.
    for (const std::string& s : stores)
      if (s.rfind("804771", 0) == 0) {
        first_td_store_is_played = s == "804771F1: 01";
        break;
      }
    EXPECT_TRUE(first_td_store_is_played);
    EXPECT_EQ(byte(kTd + 0x2D), 1);
    // Under rule 1 the last pick is copied in unsigned, so 0x8003 must not turn into 0xFFFF8003;
    // otherwise the old 0x11 stays.
    EXPECT_EQ(word(kTd + 0x28), c.kept_pick ? 0x8003u : 0x11u);
    EXPECT_EQ(byte(kTd + 0x32), c.settled_after);
    EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), (std::vector<u32>{c.next}));
    EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 1u);
  }
}

TEST_F(TouBracketStagePick, LastPickIsHandedBackWholeWithoutAFrame) {
  // Both halves hold bits, so a halfword load, signed or not, would return a different value.
  f.set_u32(kLastStage, 0x80008001);
  const u32 sp = cpu().regs.gpr[1];
  cpu().regs.gpr[3] = 0x12345678;
  f.call(at::fn_8019655C);
  EXPECT_EQ(cpu().regs.gpr[3], 0x80008001u);
  EXPECT_EQ(cpu().regs.gpr[1], sp);
}

TEST_F(TouBracketStagePick, MatchUpStarterBuildsThenSetsTheStateAndCounter) {
  f.set_u8(kTd + 0x30, 0);
  // The state begins at 27, so the stored 0x1C (28) is a visible change.
  set_state(27);
  f.set_u32(kBs, 0x99);
  cpu().regs.gpr[3] = kTd;
  const mem::WriteLog log = f.call(at::fn_8019B81C);
  std::vector<std::string> kept;
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("804771C4:", 0) == 0 || s.rfind("804799D8:", 0) == 0) kept.push_back(s);
  // The reset clears the counter, the build leaves it, then state and counter.
  ASSERT_GE(kept.size(), 3u);
  EXPECT_EQ(kept.front(), "804799D8: 00000000");
  // The state is written next to last and the counter is cleared after it, so zeroing the counter
  // is the final step.
  EXPECT_EQ(kept[kept.size() - 2], "804771C4: 0000001C");
  EXPECT_EQ(kept.back(), "804799D8: 00000000");
  EXPECT_EQ(f.calls_to(at::fn_80190174).size(), 1u);  // the match-up screen was built
}

TEST_F(TouBracketStagePick, PreloadHookDoesNothing) {
  cpu().regs.gpr[3] = 0x80001234;
  const u32 sp = cpu().regs.gpr[1];
  const mem::WriteLog log = f.call(at::fn_8019BA04);
  EXPECT_TRUE(testing::store_texts(log).empty());
  // No store and no call, and r3 comes back as it went in.
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(cpu().regs.gpr[3], 0x80001234u);
  EXPECT_EQ(cpu().regs.gpr[1], sp);
}

}  // namespace
}  // namespace korv::game::gm_tou_bracket_fixture
