// The versus mode's select screens and match entry on the port fixture: the
// kept selection copied into and out of the screens' records, the sound
// masks gathered on the way out, and the match's start record built with its
// rules bits, the two callbacks and the last set-up calls.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "gm_match_call_trace.h"
#include "rt/access.h"

namespace korv::game::vs_flow_select_screens {
namespace {

using gm_match_call_trace::Stand;
using gm_match_call_trace::Trace;

constexpr u32 kEnterCss = 0x801A5618, kExitCss = 0x801A5680, kEnterSss = 0x801A5754, kExitSss = 0x801A57A8,
              kEnterVs = 0x801A583C, kEnterSd = 0x801A5C3C;
constexpr u32 kEnterData = 0x801A427C, kExitData = 0x801A4284, kPreload = 0x800174BC, kChangeMode = 0x801A42F8,
              kFighterMask = 0x80026E84, kRelease = 0x80026F2C, kRequest = 0x8002702C, kLoad = 0x80027168,
              kSssPrep = 0x80167FC4, kNextState = 0x801A42A0, kStageMask = 0x80026EBC, kVsPrep = 0x80167BC8,
              kSubColors = 0x801B0348, kRumble = 0x8016F088, kAnnouncer = 0x80168FC4, kSuddenDeath = 0x801B0474;
constexpr u32 kRulesHook = 0x80500000, kPlayerHook = 0x80500100;
constexpr u32 kSceneEntry = 0x80480000, REC = 0x80700000, VS = 0x80710000;

const Stand kNames[] = {
    {kEnterData, "enter_data", 1}, {kExitData, "exit_data", 1},      {kPreload, "preload", 0},
    {kChangeMode, "change_mode", 1}, {kFighterMask, "fighter_mask", 1}, {kRelease, "release", 1},
    {kRequest, "request", 0},      {kLoad, "load", 0},                {kSssPrep, "sss_prep", 1},
    {kNextState, "next_state", 1}, {kStageMask, "stage_mask", 1},     {kVsPrep, "vs_prep", 1},
    {kSubColors, "sub_colors", 1}, {kRumble, "rumble", 1},            {kAnnouncer, "announcer", 0},
    {kSuddenDeath, "sudden_death", 2}, {kRulesHook, "rules_hook", 2}, {kPlayerHook, "player_hook", 2},
};


struct Screens {
  testing::PortFixture f;
  std::vector<std::string> at_hook;  // what the callbacks saw of the record
  Screens() {
    f.register_unit("vantor/gm/gmvsvantor");
    plant_calls(f, kEnterCss, {kEnterData, kPreload});
    plant_calls(f, kExitCss, {kExitData, kChangeMode, kFighterMask, kRelease, kRequest, kLoad});
    plant_calls(f, kEnterSss, {kEnterData, kSssPrep});
    plant_calls(f, kExitSss, {kExitData, kNextState, kRelease, kStageMask, kRequest, kLoad});
    plant_calls(f, kEnterVs, {kEnterData, kVsPrep, 0, 0, kSubColors, kRumble, kAnnouncer});
    plant_calls(f, kEnterSd, {kEnterData, 0, 0, kSubColors, kRumble, kSuddenDeath});
    for (const Stand& n : kNames) f.stub(n.addr);
    f.stub(kEnterData, [](rt::Cpu& c) { c.regs.gpr[3] = REC; });
    f.stub(kExitData, [](rt::Cpu& c) { c.regs.gpr[3] = REC; });
    // A fighter's mask: one bit per kind in each word, the kind's byte sign-extended.
    f.stub(kFighterMask, [](rt::Cpu& c) {
      const u32 k = c.regs.gpr[3];
      c.regs.gpr[3] = 1u << (k % 32);
      c.regs.gpr[4] = 0x100u << (k % 23);
    });
    f.stub(kStageMask, [](rt::Cpu& c) {
      const u32 stage = c.regs.gpr[3];
      c.regs.gpr[3] = 0xA0000000 | stage;
      c.regs.gpr[4] = 0x0B000000 | stage;
    });
    f.stub(kRulesHook, [this](rt::Cpu& c) {
      at_hook.push_back(fmt::format("rules byte2 {:02X} byte4 {:02X} player0 {:02X}", rt::read8(c, REC + 2),
                                    rt::read8(c, REC + 4), rt::read8(c, REC + 0x60)));
    });
    f.stub(kPlayerHook, [this](rt::Cpu& c) {
      if (at_hook.empty() || at_hook.back().rfind("player", 0) != 0)
        at_hook.push_back(fmt::format("player last {:02X}", rt::read8(c, REC + 0x60 + 36 * 5 + 35)));
    });
    for (u32 k = 0; k < 328; ++k) f.set_u8(REC + k, 0xEE);
    for (u32 k = 0; k < 320; ++k) f.set_u8(VS + k, u8(0x13 + 11 * k));
  }
  Trace run(u32 fn, std::vector<u32> args) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kSceneEntry;
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[4 + i] = args[i];
    last = f.call(fn);
    Trace out = gm_match_call_trace::trace_of(f.calls(), kNames);
    // The request's mask stands in r5:r6 (r4 is not an argument).
    const auto requests = f.calls_to(kRequest);
    u32 n = 0;
    for (auto& t : out)
      if (t == "request") {
        const auto& k = requests[n++];
        t += fmt::format(" {:X} {:X}:{:X}", k.arg(3), k.arg(5), k.arg(6));
      }
    return out;
  }
  bool same(u32 a, u32 b, u32 n) {
    for (u32 k = 0; k < n; ++k)
      if (rt::read8(f.cpu(), a + k) != rt::read8(f.cpu(), b + k)) return false;
    return true;
  }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  mem::WriteLog last;
};

TEST(VsFlowSelectScreens, CharacterSelectEnterRecord) {
  Screens t;
  EXPECT_EQ(t.run(kEnterCss, {VS, 0x3C7}), (Trace{fmt::format("enter_data {:X}", kSceneEntry), "preload"}));
  EXPECT_EQ(t.u8_at(REC + 2), 0xC7u);
  EXPECT_EQ(rt::read32(t.f.cpu(), REC + 4), 0x804D6730u);
  EXPECT_TRUE(t.same(REC + 8, VS, 320));
  EXPECT_EQ(t.u8_at(REC + 3), 0xEEu);
  ASSERT_GE(t.last.size(), 2u);
  // The variant byte, then the KO counts' address, then the copy.
  std::vector<u32> order;
  for (const auto& e : t.last)
    if (e.addr >= REC && e.addr < REC + 328 && (order.empty() || order.back() != e.addr)) order.push_back(e.addr);
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(order[0], REC + 2);
  EXPECT_EQ(order[1], REC + 4);
  EXPECT_GE(order[2], REC + 8);
}

TEST(VsFlowSelectScreens, CharacterSelectExit) {
  // Backing out of the versus mode: the major mode changes, nothing is copied or loaded.
  Screens t;
  t.f.set_u8(REC + 3, 2);
  EXPECT_EQ(t.run(kExitCss, {VS}), (Trace{fmt::format("exit_data {:X}", kSceneEntry), "change_mode 1"}));
  EXPECT_EQ(t.u8_at(VS), 0x13u);

  // Going on: the selection comes back and the fighters' sound banks are requested.
  Screens u;
  u.f.set_u8(REC + 3, 1);
  const u8 kinds[6] = {2, 0xFE, 9, 33, 40, 2};
  u32 hi = 0, lo = 0;
  for (u32 i = 0; i < 6; ++i) {
    u.f.set_u8(REC + 0x70 + 36 * i, kinds[i]);
    const u32 k = u32(i32(i8(kinds[i])));
    hi |= 1u << (k % 32);
    lo |= 0x100u << (k % 23);
  }
  Trace want{fmt::format("exit_data {:X}", kSceneEntry)};
  for (u32 i = 0; i < 6; ++i) want.push_back(fmt::format("fighter_mask {:X}", u32(i32(i8(kinds[i])))));
  want.insert(want.end(), {"release 14", fmt::format("request 4 {:X}:{:X}", hi, lo), "load"});
  EXPECT_EQ(u.run(kExitCss, {VS}), want);
  EXPECT_TRUE(u.same(VS, REC + 8, 320));
}

TEST(VsFlowSelectScreens, StageSelectEnterAndExit) {
  Screens t;
  EXPECT_EQ(t.run(kEnterSss, {VS}), (Trace{fmt::format("enter_data {:X}", kSceneEntry), "sss_prep 80700000"}));
  EXPECT_TRUE(t.same(REC + 8, VS, 320));

  // Backed out: back to the scene given, the selection kept.
  Screens u;
  u.f.set_u8(REC + 4, 0);
  EXPECT_EQ(u.run(kExitSss, {VS, 0x1FE}), (Trace{fmt::format("exit_data {:X}", kSceneEntry), "next_state FE"}));
  EXPECT_EQ(u.u8_at(VS), 0x13u);

  // A stage chosen: the stage kind is read from the selection after the copy.
  Screens w;
  w.f.set_u8(REC + 4, 0x40);
  w.f.set_u16(REC + 8 + 0x16, 0x0123);
  w.f.set_u16(VS + 0x16, 0x0456);
  EXPECT_EQ(w.run(kExitSss, {VS, 0}), (Trace{fmt::format("exit_data {:X}", kSceneEntry), "release 18",
                                             "stage_mask 123", "request 8 A0000123:B000123", "load"}));
  EXPECT_TRUE(w.same(VS, REC + 8, 320));
}

struct MatchCase {
  u32 fn;
  u8 rules0;
  u32 rules_hook, player_hook;
  u8 byte2, byte4;  // the built rules' bytes 2 and 4
  Trace calls;
  std::vector<std::string> seen;
};

TEST(VsFlowSelectScreens, MatchStartRecordBuiltFromTheSelection) {
  const std::string enter = fmt::format("enter_data {:X}", kSceneEntry);
  std::vector<std::string> players;
  for (u32 i = 0; i < 6; ++i)
    players.push_back(fmt::format("player_hook {:X} {:X}", REC + 0x60 + 36 * i, VS + 0x68 + 36 * i));
  auto with = [](Trace head, const std::vector<std::string>& mid, Trace tail) {
    head.insert(head.end(), mid.begin(), mid.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const u8 last_player = u8(0x13 + 11 * (0x68 + 36 * 5 + 35));
  const MatchCase cases[] = {
      // Kind 1 sets bits 16 and 33; the rules hook sees them, before the players are copied.
      {kEnterVs, 0x3F, kRulesHook | 3, kPlayerHook | 1, 0x80, 0x40,
       with({enter, "vs_prep 80710000", "rules_hook 80700000 80710008"}, players,
            {"sub_colors 80700000", "rumble 80700000", "announcer"}),
       {"rules byte2 80 byte4 40 player0 EE", fmt::format("player last {:02X}", last_player)}},
      // Kind 2 sets bit 33 alone; no callbacks.
      {kEnterVs, 0x40, 0, 0, 0x00, 0x40,
       {enter, "vs_prep 80710000", "sub_colors 80700000", "rumble 80700000", "announcer"}, {}},
      // Sudden death sets no bits and ends with its own start record.
      {kEnterSd, 0x3F, kRulesHook, kPlayerHook, 0x00, 0x00,
       with({enter, "rules_hook 80700000 80710008"}, players,
            {"sub_colors 80700000", "rumble 80700000", "sudden_death 80700000 80479DA4"}),
       {"rules byte2 00 byte4 00 player0 EE", fmt::format("player last {:02X}", last_player)}},
  };
  for (const MatchCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " " << int(c.rules0) << " " << c.rules_hook);
    Screens t;
    t.f.set_u8(VS + 8 + 0, c.rules0);
    t.f.set_u8(VS + 8 + 2, 0x00);
    t.f.set_u8(VS + 8 + 4, 0x00);
    EXPECT_EQ(t.run(c.fn, {VS, c.rules_hook, c.player_hook}), c.calls);
    EXPECT_EQ(t.at_hook, c.seen);
    EXPECT_EQ(t.u8_at(REC + 0), c.rules0);
    EXPECT_EQ(t.u8_at(REC + 2), c.byte2);
    EXPECT_EQ(t.u8_at(REC + 4), c.byte4);
    EXPECT_TRUE(t.same(REC + 5, VS + 8 + 5, 96 - 5));
    EXPECT_TRUE(t.same(REC + 0x60, VS + 0x68, 6 * 36));
    // The kept selection stays as it was.
    EXPECT_EQ(t.u8_at(VS + 8 + 2), 0x00u);
    EXPECT_EQ(t.u8_at(VS + 8 + 4), 0x00u);
    // Each callback returns after its own call through a pointer.
    const u32 base = c.fn == kEnterVs ? 2 : 1;
    if (c.rules_hook != 0) {
      EXPECT_EQ(t.f.calls_to(kRulesHook).at(0).lr, c.fn + 4 * base + 4);
    }
    for (const auto& k : t.f.calls_to(kPlayerHook)) EXPECT_EQ(k.lr, c.fn + 4 * (base + 1) + 4);
  }
}

}  // namespace
}  // namespace korv::game::vs_flow_select_screens
