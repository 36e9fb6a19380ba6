// The setup scene's frame, exit and start confirmation as a second reading
// of their rules: which states reach a handler (negative ones none), what the
// busy word and the cycle do, the exit request alone in its frame, the
// bracket's start state, and which direction wins when two are held.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_flow_check {
namespace {

using namespace gm_tou_setup_fixture;

constexpr u32 kHandlerBase = 0x80700000;  // stand-in handler of state s at +0x40s
u32 handler_of(u32 s) { return kHandlerBase + 0x40 * s; }

struct TouSetupFlowCheck : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    for (u32 s = 0; s < 19; ++s) {
      f.stub(handler_of(s));
      // The table's low bits are not part of the address.
      f.set_u32(kHandlers + 4 * s, handler_of(s) | (s % 4));
    }
    f.stub(at::fn_80190ABC);
  }
  std::vector<u32> handlers_called() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls())
      if (c.target >= kHandlerBase && c.target < kHandlerBase + 0x40 * 19) out.push_back((c.target - kHandlerBase) / 0x40);
    return out;
  }
};

TEST_F(TouSetupFlowCheck, TheFrameDispatchesOnlyTheSetupStatesWhileNotBusy) {
  const struct {
    u32 state;
    u32 busy;
    u8 cycle, cycle_after;
    std::vector<u32> handlers;
  } cases[] = {
      {0, 0, 4, 5, {0}},
      {5, 0, 10, 0, {5}},  // the cycle wraps at 11
      {9, 0, 3, 4, {}},    // the entrants are being made: no handler
      {18, 0, 255, 3, {18}},
      {19, 0, 0, 1, {}},  // the bracket scene's states are not ours
      {39, 0, 0, 1, {}},
      {0xFFFFFFFF, 0, 7, 8, {}},  // a negative state has no table entry
      {0x80000000, 0, 7, 8, {}},
      {3, 1, 6, 6, {}},  // busy: neither cycle nor handler
      {3, 0x80000000, 6, 6, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " busy " << c.busy);
    f.clear_calls();
    set_state(c.state);
    f.set_u32(kTd + 0x20, c.busy);
    f.set_u8(kSetup + 0x0A, c.cycle);
    run(at::OnFrame);
    EXPECT_EQ(byte(kSetup + 0x0A), c.cycle_after);
    EXPECT_EQ(handlers_called(), c.handlers);
    EXPECT_EQ(state(), c.state);
    // Both button sets come from the record of all controllers together.
    ASSERT_EQ(f.calls_to(at::fn_8018F674).size(), 1u);
    ASSERT_EQ(f.calls_to(at::fn_8018F640).size(), 1u);
    EXPECT_EQ(f.calls_to(at::fn_8018F674)[0].arg(3), 4u);
    EXPECT_EQ(f.calls_to(at::fn_8018F640)[0].arg(3), 4u);
    if (!c.handlers.empty()) {
      const testing::StubCall h = f.calls_to(handler_of(c.handlers[0]))[0];
      EXPECT_EQ(h.arg(3), kTd);
      EXPECT_EQ(h.arg(4), 0x7002u);  // auto-repeat
      EXPECT_EQ(h.arg(5), 0x5100u);  // newly pressed
    }
  }
}

TEST_F(TouSetupFlowCheck, TheExitRequestLeavesTheModeAndNothingElse) {
  exit_request = 1;
  set_state(2);
  f.set_u8(kSetup + 0x0A, 6);
  run(at::OnFrame);
  EXPECT_TRUE(handlers_called().empty());
  EXPECT_EQ(byte(kSetup + 0x0A), 6);
  EXPECT_EQ(state(), 2u);
  std::vector<std::string> after;
  bool seen = false;
  for (const testing::StubCall& c : f.calls()) {
    if (c.target == at::mn_8022F218) seen = true;
    if (!seen || c.target == at::mn_8022F218) continue;
    // The scene's end takes no argument: its r3 is whatever was left there.
    after.push_back(c.target == at::gm_801A4B60 ? std::string("801A4B60()") : testing::call_text(c));
  }
  const std::vector<std::string> expected = {
      "80024030(00000000)",           "803A5E70()", "8022F138(00000001, 00000008)",
      "8022F138(00000019, 0000001C)", "8022F138(00000012, 00000015)", "8022F268()",
      "801A4B60()",                   "801A42F8(00000001)"};
  EXPECT_EQ(after, expected);
}

TEST_F(TouSetupFlowCheck, ExitReleasesTheArchivesAndHandsTheBracketItsStart) {
  const u32 archives[4] = {0x80661000, 0x80662000, 0x80663000, 0x80664000};
  const u32 words[4] = {0x804D6640, 0x804D6644, 0x804D6648, 0x804D6638};
  for (u32 k = 0; k < 4; ++k) f.set_u32(words[k], archives[k]);
  set_state(17);
  f.set_u8(kTd + 0x2C, 0);
  f.set_u8(kTd + 0x31, 0x55);
  f.set_u8(kSetup + 0x00, 0xC3);
  const mem::WriteLog log = f.call(at::OnExit);
  EXPECT_EQ(first_args(at::lbArchive_80016EFC), (std::vector<u32>{archives[0], archives[1], archives[2], archives[3]}));
  EXPECT_EQ(state(), 19u);
  EXPECT_EQ(byte(kTd + 0x2C), 1);
  EXPECT_EQ(byte(kTd + 0x31), 0xC3);
  std::vector<std::string> stores;
  for (const std::string& s : testing::store_texts(log))
    if (s < "81000000") stores.push_back(s);
  EXPECT_EQ(stores, (std::vector<std::string>{"804771C4: 00000013", "804771F0: 01", "804771F5: C3"}));
}

// The start confirmation: up and down move between the two lines, A or Start
// starts or goes back, B goes back; up held with down acts as up alone.
TEST_F(TouSetupFlowCheck, TheStartConfirmationMovesStartsAndGoesBack) {
  const struct {
    const char* what;
    u32 state, repeat, pressed, variant;
    u32 after;
    std::vector<u32> sounds;
    std::vector<u32> next_scene;
    bool ends;
  } cases[] = {
      {"down to the go-back line", 17, kDown, 0, 0, 18, {2}, {}, false},
      {"down on the go-back line is silent", 18, 0x20000, 0, 0, 18, {}, {}, false},
      {"up to the start line", 18, 0x10000, 0, 0, 17, {2}, {}, false},
      {"up on the start line is silent", 17, kUp, 0, 0, 17, {}, {}, false},
      {"up held with down on the start line", 17, kUp | kDown, 0, 0, 17, {}, {}, false},
      {"A on the start line: the bracket", 17, 0, kA, 0, 17, {1}, {1}, true},
      {"Start on the start line: the alternate scene", 17, 0, gm_tou_setup_fixture::kStart, 2, 17, {1}, {2}, true},
      {"A on the go-back line", 18, 0, kA, 0, 12, {0}, {}, false},
      {"Start on the go-back line", 18, 0, gm_tou_setup_fixture::kStart, 0, 12, {0}, {}, false},
      {"B", 17, 0, kB, 0, 12, {0}, {}, false},
      {"down then A", 17, kDown, kA, 0, 12, {2, 0}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    set_state(c.state);
    set_value(0, i32(c.variant));
    f.set_u8(kTd + 0x2E, 0);
    f.set_u32(kStartMemory, 12);
    handler(at::fn_8019610C, c.repeat, c.pressed);
    EXPECT_EQ(state(), c.after);
    EXPECT_EQ(sounds(), c.sounds);
    EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), c.next_scene);
    EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), c.ends ? 1u : 0u);
    EXPECT_TRUE(refreshes().empty());
  }
}

// Starting the alternate variant copies the seeds of the entrants in play
// and fills the ports of the players from the first entrants, field by field.
TEST_F(TouSetupFlowCheck, TheAlternateStartFillsThePortsFromTheFirstEntrants) {
  set_state(17);
  set_value(0, 1);
  f.set_u8(kTd + 0x2E, 3);
  f.set_u8(kTd + 0x30, 2);
  for (u32 e = 0; e < 4; ++e) {
    const u32 a = entrant(e);
    f.set_u8(a + 0x01, u8(e == 1 ? 1 : 0));
    f.set_u8(a + 0x03, u8(0x83 + e));
    f.set_u8(a + 0x04, u8(0x90 + e));
    f.set_u8(a + 0x06, u8(0xA0 + e));
    f.set_u8(a + 0x08, u8(0xB0 + e));
    f.set_u16(a + 0x0A, u16(0x8321 + e));
    f.set_u8(a + 0x0E, u8(0xE0 + e));
    f.set_u8(a + 0x0F, 0x77);
    f.set_u8(a + 0x10, 0x66);
  }
  cpu().regs.gpr[3] = kTd;
  cpu().regs.gpr[4] = 0;
  cpu().regs.gpr[5] = kA;
  const mem::WriteLog start = f.call(at::fn_8019610C);
  std::vector<std::string> stores;
  for (const std::string& s : testing::store_texts(start))
    if (s < "81000000") stores.push_back(s);
  std::vector<std::string> expected;
  for (u32 e = 0; e < 3; ++e) {
    const u32 a = entrant(e);
    expected.push_back(fmt::format("{:08X}: {:02X}", a + 0x0F, 0xE0 + e));
    expected.push_back(fmt::format("{:08X}: 00", a + 0x10));
    if (e >= 2) continue;
    const u32 p = kTd + 0x4B6 + 10 * e;
    expected.push_back(fmt::format("{:08X}: {:04X}", p + 8, 0x8321 + e));
    expected.push_back(fmt::format("{:08X}: {:02X}", p + 7, 0x83 + e));
    expected.push_back(fmt::format("{:08X}: {:02X}", p + 3, 0x90 + e));
    expected.push_back(fmt::format("{:08X}: {:02X}", p + 2, e == 1 ? 1 : 0));
    expected.push_back(fmt::format("{:08X}: {:02X}", p + 5, 0xB0 + e));
    expected.push_back(fmt::format("{:08X}: {:02X}", p + 4, 0xA0 + e));
  }
  EXPECT_EQ(stores, expected);
  EXPECT_EQ(byte(entrant(3) + 0x0F), 0x77);  // not in play
  EXPECT_EQ(first_args(at::gm_SetNextGameModeStateId), (std::vector<u32>{2}));
}

// The two-way name choice: left on the new-name line does nothing, even
// when right is held with it.
TEST_F(TouSetupFlowCheck, TheNameChoiceTakesTheFirstDirectionHeld) {
  const struct {
    const char* what;
    u32 state, repeat, after;
    std::vector<u32> sounds;
  } cases[] = {
      {"left to the new name", 14, kLeft, 13, {2}},
      {"left on the new name", 13, 0x40000, 13, {}},
      {"right to the saved names", 13, 0x80000, 14, {2}},
      {"right on the saved names", 14, kRight, 14, {}},
      {"left held with right on the new name", 13, kLeft | kRight, 13, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    set_state(c.state);
    handler(at::fn_80195AF0, c.repeat, 0);
    EXPECT_EQ(state(), c.after);
    EXPECT_EQ(sounds(), c.sounds);
  }
}

// A in the two-way name choice: the copy, then the grid or the name entry.
TEST_F(TouSetupFlowCheck, TheNameChoiceOpensTheGridOrTheNameEntry) {
  names = {6};
  const struct {
    const char* what;
    u32 state;
    u8 p, w;
    bool full;
    u32 after;
    u16 label;
    bool entry;
  } cases[] = {
      {"saved names, the name exists", 14, 2, 1, false, 15, 6, false},
      {"saved names, no name there", 14, 3, 1, false, 15, 0x8321, false},
      {"new name", 13, 0, 0, false, 13, 0x8321, true},
      {"new name, the list is full", 13, 0, 0, true, 13, 0x8321, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    set_state(c.state);
    name_list_full = c.full;
    f.set_u8(kSetup + 2, 2);
    f.set_u8(kSetup + 3, 1);
    f.set_u8(kSetup + 5, c.p);
    f.set_u8(kSetup + 6, c.w);
    f.set_u16(entrant(3) + 0x0A, 0x8321);
    f.set_u16(entrant(3) + 0x0C, 0x1111);
    f.set_u32(kTd + 0x20, 0);
    f.set_u32(0x804D6648, 0x80669000);
    handler(at::fn_80195AF0, 0, kA);
    EXPECT_EQ(sounds(), (std::vector<u32>{1}));
    EXPECT_EQ(half(entrant(3) + 0x0C), 0x8321);  // the copy is taken in every case
    EXPECT_EQ(half(entrant(3) + 0x0A), c.label);
    EXPECT_EQ(state(), c.after);
    EXPECT_EQ(refreshes(), c.state == 14 ? std::vector<u32>{4} : std::vector<u32>{});
    EXPECT_EQ(word(kTd + 0x20), c.entry ? 1u : 0u);
    EXPECT_EQ(first_args(at::mnNameNew_8023EA08), c.entry ? std::vector<u32>{0x80669000} : std::vector<u32>{});
    EXPECT_EQ(f.calls_to(at::mn_8022F138).size(), c.entry ? 2u : 0u);
    EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A5E70).size(), c.entry ? 1u : 0u);
  }
  // B puts the name back and returns to the name column; Start saves the state.
  f.clear_calls();
  set_state(14);
  f.set_u16(entrant(3) + 0x0A, 0x8321);
  f.set_u16(entrant(3) + 0x0C, 0x1111);
  handler(at::fn_80195AF0, 0, kB);
  EXPECT_EQ(state(), 12u);
  EXPECT_EQ(half(entrant(3) + 0x0A), 0x1111);
  EXPECT_EQ(refreshes(), (std::vector<u32>{5, 6}));
  EXPECT_EQ(sounds(), (std::vector<u32>{0}));
  f.clear_calls();
  set_state(13);
  handler(at::fn_80195AF0, kRight, gm_tou_setup_fixture::kStart | kA);
  EXPECT_EQ(state(), 17u);
  EXPECT_EQ(word(kStartMemory), 13u);
  EXPECT_TRUE(sounds().empty());
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_flow_check
