// The start and end of a match on the port fixture: the status display's
// callbacks around the clock, the end actions with the single-player record
// check, the end delay with the hand-off of the results, the bonus yes/no,
// the mode's result hook and the per-player bonus blocks.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_match_call_trace.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_start_end {
namespace {

using gm_match_call_trace::Stand;
using gm_match_call_trace::Trace;
using testing::PortFixture;

// kRecord is C + 0x24C, so the record's bytes 4 and 6 are the C + 0x250 and C + 0x252 that the end
// delay tests watch.
constexpr u32 C = 0x8046B6A0, kRecord = 0x8046B8EC;
constexpr u32 kStartShown = 0x8016B7B4, kStartDisplay = 0x8016B7F8, kClockOn = 0x8016B784, kEndShown = 0x8016B88C,
              kEndActions = 0x8016C7F0, kEndDelay = 0x8016D634, kBonusYes = 0x8016D538, kResultHook = 0x8016C46C,
              kBonusBlocks = 0x8016C4F4;
constexpr u32 kGround1154 = 0x801C1154, kArd4084 = 0x801D4084, kArd410C = 0x801D410C, kNametagShow = 0x802FD404,
              kEnableInput = 0x800868A4, kStage52E4 = 0x802252E4, kArd4040 = 0x801D4040, kStatus = 0x802F6EA4,
              kNametagHide = 0x802FD428, kArd4150 = 0x801D4150, kGround1158 = 0x801C1158, kArd40C8 = 0x801D40C8,
              kRumbleOff = 0x80378208, kRumbleOn = 0x80378090, kAudio36DC = 0x800236DC, kAudio3694 = 0x80023694,
              kAudio4C84 = 0x80024C84, kFreeCountdown = 0x802F4248, kNametag = 0x8003556C, kPadPort = 0x8003345C,
              kNameCue = 0x80167858, kQuake = 0x80030E44, kMode = 0x801A4310, kAdventure = 0x801B6320,
              kAllStar = 0x8017EB30, kSelKind = 0x80164024, kRecordOf = 0x8015D438, kRecordSeen = 0x8015D450,
              kStageWords = 0x801C1DE4, kRecordSet = 0x8015D48C, kEventEnd = 0x80182B5C, kBonusPl = 0x80040688,
              kScene4B1C = 0x801A4B1C, kStocks = 0x80033BD8, kNametagOff = 0x802FD668, kHudOff = 0x802F3A64,
              kClearPause = 0x801A4674, kSetPause = 0x801A4634, kMemmove = 0x80323938, kFill = 0x80166378,
              kFollowUp = 0x80180630, kSpFlag = 0x8017DF90, kSceneIndex = 0x801A42C4, kQueueFlag = 0x801693A8,
              kSpEntry = 0x8017DEC8, kPlBonus = 0x80039450, kEarned = 0x80170110, kValue = 0x8016FAD4,
              kBonusId = 0x8016F1F0, kHook5 = 0x8018A364, kHook4 = 0x8017E8A4, kHook3 = 0x8017EE40;
// kBlrl is the PowerPC instruction that calls through the link register. It stands in for the call
// through the rules' pointer, which has no fixed target to plant.
constexpr u32 kEndCallback = 0x80500000, kBlrl = 0x4E800021;

// kMemmove, kEarned, kBonusId and kValue have no row here, so the stub loop does not reach them.
// They are stubbed separately, and the expected traces do not list them.
const Stand kStands[] = {
    {kGround1154, "ground_1154", 0}, {kArd4084, "ard_4084", 0},       {kArd410C, "ard_410C", 0},
    {kNametagShow, "nametag_show", 0}, {kEnableInput, "enable_input", 0}, {kStage52E4, "stage_52E4", 2},
    {kArd4040, "ard_4040", 0},       {kStatus, "status", 6},          {kNametagHide, "nametag_hide", 0},
    {kArd4150, "ard_4150", 0},       {kGround1158, "ground_1158", 0}, {kArd40C8, "ard_40C8", 0},
    {kRumbleOff, "rumble_off", 0},   {kRumbleOn, "rumble_on", 1},     {kAudio36DC, "audio_36DC", 0},
    {kAudio3694, "audio_3694", 0},   {kAudio4C84, "audio_4C84", 0},   {kFreeCountdown, "free_countdown", 0},
    {kNametag, "nametag", 1},        {kPadPort, "pad_port", 1},       {kNameCue, "name_cue", 4},
    {kQuake, "quake", 2},            {kMode, "mode", 0},              {kAdventure, "adventure", 0},
    {kAllStar, "all_star", 0},       {kSelKind, "sel_kind", 1},       {kRecordOf, "record_of", 1},
    {kRecordSeen, "record_seen", 1}, {kStageWords, "stage_words", 2}, {kRecordSet, "record_set", 1},
    {kEventEnd, "event_end", 0},     {kBonusPl, "bonus_pl", 3},       {kScene4B1C, "scene_4B1C", 0},
    {kStocks, "stocks", 1},          {kNametagOff, "nametag_off", 0}, {kHudOff, "hud_off", 0},
    {kClearPause, "clear_pause", 1}, {kSetPause, "set_pause", 1},     {kFill, "fill", 1},
    {kFollowUp, "follow_up", 5},     {kSpFlag, "sp_flag", 0},         {kSceneIndex, "scene_index", 0},
    {kQueueFlag, "queue_flag", 0},   {kSpEntry, "sp_entry", 1},       {kPlBonus, "pl_bonus", 1},
    {kHook5, "hook5", 1},            {kHook4, "hook4", 1},            {kHook3, "hook3", 1},
    {kEndCallback, "end_callback", 1}, {kBonusYes, "bonus_yes", 0},   {kResultHook, "result_hook", 1},
    {kBonusBlocks, "bonus_blocks", 1},
};

// The guest order of the end actions' calls, after the call through the rules' pointer.
const std::vector<u32> kEndActionsOrder = {
    kRumbleOff, kRumbleOn,  kRumbleOn, kRumbleOn,   kRumbleOn,   kAudio36DC, kAudio3694, kAudio4C84,
    kFreeCountdown, kNametag, kPadPort, kNameCue,   kQuake,      kMode,      kMode,      kAdventure,
    kAllStar,   kMode,      kSelKind,  kRecordOf,   kRecordSeen, kStageWords, kRecordSet, kNametag,
    kPadPort,   kNameCue,   kMode,     kNametag,    kPadPort,    kNameCue,   kMode,      kEventEnd};

// An answer list: each call takes the next answer, the last one repeats.
struct Answers {
  // {5, 3, 15, 7} answers 5, 3, 15, 7, 7 and so on, which lets a test give successive queries of
  // one call different answers. An empty list answers 0.
  std::vector<u32> v;
  u32 next() {
    if (v.empty()) return 0;
    const u32 a = v.front();
    if (v.size() > 1) v.erase(v.begin());
    return a;
  }
};

// Counterpart of a whole match around one function under test. Addresses in `real` keep the port's
// code, the rest are stubbed, and the answers come from the fields below, read when the stub is
// called.
struct Match {
  PortFixture f;
  Answers modes, sp_flags, stocks;
  u32 scene_index = 0, queue_flag = 0, bonus_yes = 0, sp_entry = 0x80520000;
  u32 adventure = 0x80510000, all_star = 0x80510010, record = 0x80510020;
  u32 record_set = 0;
  i32 stage_word = 0;
  // 0xFF means that no stub has sampled the clock yet, which neither a stopped (0) nor a running
  // (1) clock can be mistaken for.
  u8 running_at_call = 0xFF;  // clock_running when the stage heard of it
  explicit Match(std::vector<u32> real) {
    f.register_unit("vantor/gm/gmvs");
    plant_calls(f, kStartShown, {kGround1154, kArd4084, kArd410C, kNametagShow});
    plant_calls(f, kStartDisplay, {kEnableInput, kStage52E4, kArd4040, kStatus, kNametagHide});
    plant_calls(f, kClockOn, {kArd4150});
    plant_calls(f, kEndShown, {kGround1158, kArd40C8});
    // The call through the pointer takes the first instruction, so the planted list starts one
    // word later. Positions in it are counted from kEndActions + 4, while the callback itself
    // returns to kEndActions + 4.
    f.set_u32(kEndActions, kBlrl);
    plant_calls(f, kEndActions + 4, kEndActionsOrder);
    plant_calls(f, kEndDelay, {kMode, kBonusYes, kBonusPl, kScene4B1C, kStocks, kNametagOff, kHudOff, kClearPause,
                               kSetPause, kMemmove, kFill, kResultHook, kBonusBlocks, kFollowUp});
    plant_calls(f, kBonusYes, {kMode, kSpFlag, kSceneIndex, kQueueFlag, kSpFlag, kSpEntry});
    plant_calls(f, kResultHook, {kMode, kHook5, kHook4, kHook3});
    plant_calls(f, kBonusBlocks, {kPlBonus, kEarned, kBonusId, kValue});
    for (const Stand& s : kStands) {
      bool keep = false;
      for (const u32 r : real) keep = keep || r == s.addr;
      if (!keep) f.stub(s.addr);
    }
    // From here on the handlers replace the plain stubs set in the loop, so they have to come
    // after it.
    f.stub(kMemmove);
    f.stub(kMode, [this](rt::Cpu& c) { c.regs.gpr[3] = modes.next(); });
    f.stub(kSpFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = sp_flags.next(); });
    f.stub(kStocks, [this](rt::Cpu& c) { c.regs.gpr[3] = stocks.next(); });
    f.stub(kSceneIndex, [this](rt::Cpu& c) { c.regs.gpr[3] = scene_index; });
    f.stub(kQueueFlag, [this](rt::Cpu& c) { c.regs.gpr[3] = queue_flag; });
    f.stub(kSpEntry, [this](rt::Cpu& c) { c.regs.gpr[3] = sp_entry; });
    // The high byte of 0x1207 is there to be dropped: name_cue must receive 7. The 0x33 from the
    // pad port query becomes its first argument.
    f.stub(kNametag, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1207; });
    f.stub(kPadPort, [](rt::Cpu& c) { c.regs.gpr[3] = 0x33; });
    f.stub(kAdventure, [this](rt::Cpu& c) { c.regs.gpr[3] = adventure; });
    f.stub(kAllStar, [this](rt::Cpu& c) { c.regs.gpr[3] = all_star; });
    // The answer carries 0x44 in its second byte, and the callers must pass on the low byte alone:
    // kind 0x0E gives 0x443E, and record_of then gets 3E.
    f.stub(kSelKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4430 + (c.regs.gpr[3] & 0xFF); });
    f.stub(kRecordOf, [this](rt::Cpu& c) { c.regs.gpr[3] = record; });
    f.stub(kRecordSet, [this](rt::Cpu& c) { c.regs.gpr[3] = record_set; });
    // The callee answers through two pointers, in r3 and r4. The first word is the one a case
    // varies; the second is a constant filler.
    f.stub(kStageWords, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], u32(stage_word));
      rt::write32(c, c.regs.gpr[4], 0x77);
    });
    // Without this condition the canned answer would replace the real function in the test that
    // runs it.
    if (std::find(real.begin(), real.end(), kBonusYes) == real.end())
      f.stub(kBonusYes, [this](rt::Cpu& c) { c.regs.gpr[3] = bonus_yes; });
    f.stub(kArd4150, [this](rt::Cpu& c) { running_at_call = rt::read8(c, C + 5); });
    f.stub(kArd40C8, [this](rt::Cpu& c) { running_at_call = rt::read8(c, C + 5); });
  }
  // Arguments go to r3 upwards. Guest memory is left as the previous run left it, which the status
  // display test relies on.
  Trace run(u32 fn, std::vector<u32> args = {}) {
    f.clear_calls();
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(fn);
    return gm_match_call_trace::trace_of(f.calls(), kStands);
  }
  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  // Gives the list positions from which the last run called `callee`. Skipped calls do not shift
  // them, so they identify the site when one callee has several.
  std::vector<u32> sites(u32 fn, u32 callee) const {
    std::vector<u32> out;
    for (const auto& k : f.calls())
      if (k.target == callee) out.push_back((k.lr - fn - 4) / 4);
    return out;
  }
};


TEST(GmMatchStartEnd, StatusDisplayCallbacks) {
  Match m({kStartShown, kStartDisplay, kClockOn, kEndShown});
  // 3 and 0x103 share their low byte but must take different branches, so the argument is compared
  // as a whole word.
  EXPECT_EQ(m.run(kStartShown, {3}), (Trace{"ground_1154", "ard_4084", "nametag_show"}));
  EXPECT_EQ(m.run(kStartShown, {0x103}), (Trace{"ground_1154", "ard_410C", "nametag_show"}));

  m.f.set_u16(C + 0x24D6, 0x8123);
  // The two values are complements, so a test of a bit other than 0x10 would swap the results.
  // Set, the status is 8; clear, it is 4.
  for (const u8 rules1 : {u8(0x10), u8(0xEF)}) {
    SCOPED_TRACE(int(rules1));
    m.f.set_u8(C + 0x24C9, rules1);  // bit 11 (0x10): no start display
    EXPECT_EQ(m.run(kStartDisplay),
              (Trace{"enable_input", "stage_52E4 8123 0", "ard_4040",
                     fmt::format("status {} FFFFFFFF FFFFFFFF 0 0 8016B784", rules1 == 0x10 ? 8 : 4), "nametag_hide"}));
  }

  m.f.set_u8(C + 5, 0);
  EXPECT_EQ(m.run(kClockOn), (Trace{"ard_4150"}));
  EXPECT_EQ(m.running_at_call, 1u);  // the clock runs before the stage hears of it
  EXPECT_EQ(m.u8_at(C + 5), 1u);

  // The clock is still running from the step before. ard_40C8 must see 1 and the byte must be 0
  // afterwards, so the stop comes after that call, the mirror image of the start.
  EXPECT_EQ(m.run(kEndShown, {0}), (Trace{"ground_1158", "ard_40C8"}));
  EXPECT_EQ(m.running_at_call, 1u);
  EXPECT_EQ(m.u8_at(C + 5), 0u);
  // The clock is started again so that the stop can be seen a second time. The argument 0x100 has
  // a zero low byte but still suppresses ard_40C8.
  m.f.set_u8(C + 5, 1);
  EXPECT_EQ(m.run(kEndShown, {0x100}), (Trace{"ground_1158"}));
  EXPECT_EQ(m.u8_at(C + 5), 0u);
}

TEST(GmMatchEndActions, CallsInOrderFromTheirSites) {
  struct Case {
    u32 callback;
    u8 end_reason, rules1, rules4;  // rules bytes 1 (bit 13: 0x04) and 4 (bit 35: 0x10)
    Trace calls;
  };
  const Trace rumble{"rumble_off", "rumble_on 0", "rumble_on 1", "rumble_on 2", "rumble_on 3"};
  const Trace sounds{"audio_3694", "audio_4C84", "free_countdown"};
  const Trace stock_out{"nametag 0", "pad_port 0", "name_cue 33 7 D 0", "quake 4 0"};
  const Trace modes{"mode", "mode", "mode", "mode"};
  auto join = [](std::initializer_list<Trace> parts) {
    Trace out;
    for (const Trace& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // Bit 0x04 of rules byte 1 drops audio_36DC. The stock-out cue needs both end reason 4 and bit
  // 0x10 of rules byte 4: the second row has the reason without the bit, the third the bit without
  // the reason. The first row's pointer has its low bits set and must still reach the callback,
  // which gets the end reason.
  const Case cases[] = {
      {kEndCallback | 3, 4, 0xFB, 0x10, join({{"end_callback 4"}, rumble, {"audio_36DC"}, sounds, stock_out, modes})},
      {0, 4, 0x04, 0xEF, join({rumble, sounds, modes})},
      {kEndCallback, 3, 0x00, 0xFF, join({{"end_callback 3"}, rumble, {"audio_36DC"}, sounds, modes})},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.callback << " " << int(k.end_reason));
    Match m({kEndActions});
    // Mode 7 triggers none of the mode-specific work, so the four mode queries run with nothing
    // between them.
    m.modes = {{7}};
    m.f.set_u32(C + 0x2518, k.callback);
    m.f.set_u8(C + 8, k.end_reason);
    m.f.set_u8(C + 0x24C9, k.rules1);
    m.f.set_u8(C + 0x24CC, k.rules4);
    EXPECT_EQ(m.run(kEndActions), k.calls);
    EXPECT_EQ(m.sites(kEndActions + 4, kRumbleOn), (std::vector<u32>{1, 2, 3, 4}));
    EXPECT_EQ(m.sites(kEndActions + 4, kMode), (std::vector<u32>{13, 14, 26, 30}));
    if (k.callback != 0) {
      ASSERT_EQ(m.f.calls_to(kEndCallback).size(), 1u);
      EXPECT_EQ(m.f.calls_to(kEndCallback)[0].lr, kEndActions + 4);
    }
    // name_cue can be called from positions 11, 25 and 29. The trace alone does not tell which, so
    // the position is checked as well.
    if (k.rules4 == 0x10) {
      EXPECT_EQ(m.sites(kEndActions + 4, kNameCue), (std::vector<u32>{11}));
    }
  }
}

TEST(GmMatchEndActions, SinglePlayerRecordCheck) {
  struct Case {
    std::vector<u32> modes;
    u16 stage;
    i32 x;
    u32 k;
    u32 frames, record;
    bool checked;
    u8 kind;  // the character kind handed on
    u32 id_a, id_b;
    u8 value_c;
  };
  // The id written for a new record. Rows that expect it also expect the name cue from the record
  // check.
  constexpr u32 kNew = 40001;
  // Mode 15 is checked with stage 0, mode 3 on stages 33 and 58 but not on 32 or 59. With a stage
  // word of 0, a zero record_set answer makes the run a record even at 500 frames against 100;
  // otherwise the frames must be strictly fewer, so 99 passes and 100 does not. A stage word of 5
  // leaves 329 and 40 instead, and -1 changes nothing.
  const Case cases[] = {
      {{15}, 0, 0, 0, 500, 100, true, 0x0E, kNew, 325, 0x11},
      {{15}, 0, 0, 0x100, 99, 100, true, 0x0E, kNew, 325, 0x11},  // k is taken whole
      {{3}, 33, 0, 1, 99, 100, true, 0x1D, kNew, 325, 0x11},
      {{3}, 58, 0, 1, 100, 100, true, 0x1D, 0x11, 0x11, 0x11},
      {{3}, 32, 0, 0, 0, 100, false, 0, 0x11, 0x11, 0x11},
      {{3}, 59, 0, 0, 0, 100, false, 0, 0x11, 0x11, 0x11},
      {{15}, 0, 5, 0, 0, 100, true, 0x0E, 0x11, 329, 40},
      {{15}, 0, -1, 0, 0, 100, true, 0x0E, 0x11, 0x11, 0x11},
      // The third query decides whose kind: here the adventure's.
      {{5, 3, 15, 7}, 40, 0, 0, 0, 100, true, 0x0E, kNew, 325, 0x11},
      {{5, 4}, 40, 0, 0, 0, 100, false, 0, 0x11, 0x11, 0x11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.modes[0] << " stage " << c.stage << " x " << c.x << " k " << c.k);
    Match m({kEndActions});
    m.modes = {c.modes};
    m.f.set_u16(C + 0x24D6, c.stage);
    // Clearing bit 0x10 matters because the stock-out cue makes the same nametag, pad_port and
    // name_cue calls as a new record and would blur the comparison.
    m.f.set_u8(C + 0x24CC, 0xEF);  // no stock-out cue
    m.f.set_u32(C + 0x24, c.frames);
    m.f.set_u32(m.record, c.record);
    m.f.set_u8(m.adventure, 0x0E);
    m.f.set_u8(m.all_star, 0x1D);
    // 0x11 is planted in the three result fields so that a row expecting 0x11 proves that the
    // field was not written.
    m.f.set_u32(C + 0x10, 0x11);
    m.f.set_u32(C + 0x14, 0x11);
    m.f.set_u8(C + 0x18, 0x11);
    m.stage_word = c.x;
    m.record_set = c.k;
    const Trace got = m.run(kEndActions);
    Trace check;
    // The calls common to every end of a match are dropped, leaving those of the record check, or
    // nothing when the check was not made.
    for (const auto& t : got)
      if (t != "mode" && t.rfind("rumble", 0) != 0 && t.rfind("audio", 0) != 0 && t != "free_countdown")
        check.push_back(t);
    Trace want;
    if (c.checked) {
      // Low byte of the sel_kind answer, 0x4430 + kind. For kind 0x1D that is 0x4D.
      const u32 s = 0x30 + c.kind;
      want = {"adventure", "all_star", fmt::format("sel_kind {:X}", c.kind), fmt::format("record_of {:X}", s),
              fmt::format("record_seen {:X}", s)};
      const auto words = m.f.calls_to(kStageWords);
      ASSERT_EQ(words.size(), 1u);
      want.push_back(fmt::format("stage_words {:X} {:X}", words[0].arg(3), words[0].arg(4)));
      // The two result words live in the caller's stack frame, so their addresses are compared
      // with the stack pointer at the call and not with constants.
      EXPECT_EQ(words[0].arg(3), words[0].sp + 0x24);
      EXPECT_EQ(words[0].arg(4), words[0].sp + 0x20);
      want.push_back(fmt::format("record_set {:X}", s));
      if (c.id_a == kNew) want.insert(want.end(), {"nametag 0", "pad_port 0", "name_cue 33 7 D 5A"});
    }
    EXPECT_EQ(check, want);
    EXPECT_EQ(m.u32_at(C + 0x10), c.id_a);
    EXPECT_EQ(m.u32_at(C + 0x14), c.id_b);
    EXPECT_EQ(m.u8_at(C + 0x18), c.value_c);
    if (c.id_a == kNew) {
      EXPECT_EQ(m.sites(kEndActions + 4, kNameCue), (std::vector<u32>{25}));
    }
  }
}

TEST(GmMatchEndActions, LateModeCalls) {
  struct Case {
    u32 mode, id_a;
    Trace tail;  // after the four sounds
  };
  // Mode 43 gives the name cue for id 40001 but not for 40000. Modes 33 and 38 reach event_end
  // while 32 and 39 do not, and 0x121 counts as 33 because its low byte is 0x21.
  const Case cases[] = {
      {43, 40001, {"mode", "mode", "mode", "nametag 0", "pad_port 0", "name_cue 33 7 D 5A", "mode"}},
      {43, 40000, {"mode", "mode", "mode", "mode"}},
      {33, 0, {"mode", "mode", "mode", "mode", "event_end"}},
      {38, 0, {"mode", "mode", "mode", "mode", "event_end"}},
      {0x121, 0, {"mode", "mode", "mode", "mode", "event_end"}},
      {32, 0, {"mode", "mode", "mode", "mode"}},
      {39, 0, {"mode", "mode", "mode", "mode"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.id_a);
    Match m({kEndActions});
    m.modes = {{c.mode}};
    m.f.set_u8(C + 0x24C9, 0x04);
    m.f.set_u32(C + 0x10, c.id_a);
    const Trace got = m.run(kEndActions);
    // The first 8 entries are the five rumble calls, two audio calls and free_countdown. Bit 0x04,
    // set above, keeps audio_36DC out; without it the offset would be 9.
    EXPECT_EQ(Trace(got.begin() + 8, got.end()), c.tail);
    if (c.tail.size() == 7) {
      EXPECT_EQ(m.sites(kEndActions + 4, kNameCue), (std::vector<u32>{29}));
      EXPECT_EQ(m.sites(kEndActions + 4, kNametag), (std::vector<u32>{27}));
    }
  }
}

// The end delay: rules byte 0xD frames, then the hand-off or the way out.
struct Delay : Match {
  // The counter starts at 3 with a delay of 2, so the first run is already past the wait and acts.
  // 0xE6 and 0xCAFE0001 are markers that must come back as arguments of bonus_pl and follow_up.
  Delay() : Match({kEndDelay}) {
    f.set_u8(C + 0x24D5, 2);
    f.set_u8(C + 0x30, 3);
    f.set_u8(C + 0x0D, 0xE6);
    f.set_u32(C + 0x24E0, 0xCAFE0001);
    f.set_u8(C + 0x24D0, 0x5A);  // team mode
    f.set_u8(C + 8, 2);
    f.set_u8(C + 0x24CC, 0x08 | 0x04);  // bits 36 and 37
    f.set_u8(C + 0x24D1, 1);            // goal kind
  }
};

TEST(GmMatchEndDelay, CountsUpToTheDelay) {
  Delay d;
  d.f.set_u8(C + 0x30, 0);
  // The counter is compared before it is raised: 0, 1 and 2 do not exceed the delay of 2, so three
  // calls just count. The fourth finds 3, acts, and leaves 4.
  for (u32 k = 1; k <= 3; ++k) {
    EXPECT_EQ(d.run(kEndDelay), Trace{}) << k;
    EXPECT_EQ(d.u8_at(C + 0x30), k);
    EXPECT_EQ(d.u8_at(C + 0), 0u);
  }
  d.modes = {{6}};
  EXPECT_FALSE(d.run(kEndDelay).empty());
  EXPECT_EQ(d.u8_at(C + 0x30), 4u);
  EXPECT_EQ(d.u8_at(C + 0), 2u);
}

TEST(GmMatchEndDelay, HandOffOrLeave) {
  struct Case {
    u32 mode;
    u8 rules4;  // bit 36 (0x08) hands off, bit 37 (0x04) goes to the follow-up screen
    u8 end_reason, goal;
    std::vector<u32> stocks;
    u8 filled;
    u8 state;
    Trace calls;
  };
  const Trace hand{"nametag_off", "hud_off", "clear_pause 4", "set_pause 5"};
  const Trace fill{"fill 8046B8EC", "result_hook 8046B8EC", "bonus_blocks 8046B8EC"};
  auto join = [](std::initializer_list<Trace> parts) {
    Trace out;
    for (const Trace& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  // Bit 0x08 of rules byte 4 is needed for the hand-off, and end reason 1 prevents it. Goal kind 0
  // also asks for the stocks, and 0xFFFFFFFF leaves like 0 does, so the count is signed. End
  // reasons 7 and 8 skip the bonus blocks, and a record already filled skips all of the filling.
  // In follow_up the third argument is the goal kind and the fourth is bit 0x04.
  const Case cases[] = {
      {6, 0x0C, 2, 1, {}, 0, 2, join({{"mode", "scene_4B1C"}, hand, fill, {"follow_up CAFE0001 0 1 1 8046B8EC"}})},
      {4, 0x08, 2, 1, {}, 0, 2,
       join({{"mode", "bonus_yes", "bonus_pl 0 E6 0", "scene_4B1C"}, hand, fill, {"follow_up CAFE0001 0 1 0 8046B8EC"}})},
      {6, 0x0C, 7, 1, {}, 0, 2,
       join({{"mode", "scene_4B1C"}, hand, {"fill 8046B8EC", "result_hook 8046B8EC"},
             {"follow_up CAFE0001 0 1 1 8046B8EC"}})},
      {6, 0x0C, 8, 1, {}, 0, 2,
       join({{"mode", "scene_4B1C"}, hand, {"fill 8046B8EC", "result_hook 8046B8EC"},
             {"follow_up CAFE0001 0 1 1 8046B8EC"}})},
      {6, 0x0C, 2, 1, {}, 1, 2, join({{"mode", "scene_4B1C"}, hand, {"follow_up CAFE0001 0 1 1 8046B8EC"}})},
      {6, 0x0C, 2, 0, {1}, 0, 2,
       join({{"mode", "scene_4B1C", "stocks 0"}, hand, fill, {"follow_up CAFE0001 0 0 1 8046B8EC"}})},
      {6, 0x0C, 2, 0, {0}, 0, 3, {"mode", "scene_4B1C", "stocks 0"}},
      {6, 0x0C, 2, 0, {0xFFFFFFFF}, 0, 3, {"mode", "scene_4B1C", "stocks 0"}},
      {6, 0x0C, 1, 1, {1}, 0, 3, {"mode", "scene_4B1C"}},
      {6, 0xF7, 2, 1, {1}, 0, 3, {"mode", "scene_4B1C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << int(c.rules4) << " reason " << int(c.end_reason) << " goal "
                                      << int(c.goal) << " filled " << int(c.filled));
    Delay d;
    d.modes = {{c.mode}};
    d.stocks = {c.stocks};
    d.f.set_u8(C + 0x24CC, c.rules4);
    d.f.set_u8(C + 8, c.end_reason);
    d.f.set_u8(C + 0x24D1, c.goal);
    d.f.set_u8(C + 0x0E, c.filled);
    // 0xEE marks the record's end reason and team mode, so a case that must not fill the record
    // can show that they were left alone.
    d.f.set_u8(C + 0x250, 0xEE);
    d.f.set_u8(C + 0x252, 0xEE);
    d.f.clear_calls();
    // The fixture is called directly, since run() discards the log of accesses that the order
    // check below needs.
    const auto log = d.f.call(kEndDelay);
    const Trace got = gm_match_call_trace::trace_of(d.f.calls(), kStands);
    // result_taken, the record's team mode and end reason, result_filled, state; not the record's copy
    // onto itself, which runs from its first byte to its last.
    std::vector<u32> order;
    // The copy touches C + 0x250 and C + 0x252 as well, because they lie 4 and 6 bytes into the
    // record. Without this flag those accesses would be taken for the separate stores. 8827 is the
    // offset of the copy's last byte.
    bool in_copy = false;
    for (const auto& e : log) {
      if (e.addr == kRecord) in_copy = true;
      if (!in_copy && (e.addr == C + 9 || e.addr == C + 0x252 || e.addr == C + 0x250 || e.addr == C + 0x0E || e.addr == C))
        order.push_back(e.addr - C);
      if (e.addr == kRecord + 8827) in_copy = false;
    }
    if (c.state == 3) {
      EXPECT_EQ(order, (std::vector<u32>{0}));
    } else if (c.filled == 0) {
      // result_filled follows the record's fields, and the state comes last, after everything it
      // announces is in place.
      EXPECT_EQ(order, (std::vector<u32>{9, 0x252, 0x250, 0x0E, 0}));
    } else {
      EXPECT_EQ(order, (std::vector<u32>{9, 0}));
    }
    EXPECT_EQ(got, c.calls);
    EXPECT_EQ(d.u8_at(C + 0), c.state);
    const bool handed = c.state == 2;
    EXPECT_EQ(d.u8_at(C + 9), handed ? 1u : 0u);
    EXPECT_EQ(d.u8_at(C + 0x0E), handed ? 1u : c.filled);
    const bool filled_now = handed && c.filled == 0;
    EXPECT_EQ(d.u8_at(C + 0x252), filled_now ? 0x5Au : 0xEEu);
    EXPECT_EQ(d.u8_at(C + 0x250), filled_now ? c.end_reason : 0xEEu);
  }
}

TEST(GmMatchBonusYes, AnswerOfTheSinglePlayerModes) {
  struct Case {
    u32 mode;
    std::vector<u32> sp_flags;
    u32 scene;
    u8 goal_mode;
    u32 queue_flag;
    u8 rules5;    // bit 41: 0x40
    u8 entry8;    // byte 8 of the single-player entry: 0x20 says no
    u32 result;
    Trace calls;
  };
  // Modes 2 and 6 answer yes at once. In modes 3 to 5 a nonzero low byte from sp_flag, or scene 73
  // (0x149 has the same low byte), skips the goal questions. Goal mode 1 also asks the queue flag,
  // where 0x100 counts as set, and bit 0x40 says no too. A no does not end the function: sp_flag
  // is still asked a second time, and if its low byte is set the entry's bit 0x20 can refuse.
  const Case cases[] = {
      {2, {0}, 0, 0, 0, 0x40, 0x20, 1, {"mode"}},
      {6, {0}, 0, 0, 0, 0x40, 0x20, 1, {"mode"}},
      {3, {0, 0}, 73, 0, 0, 0x40, 0, 1, {"mode", "sp_flag", "scene_index", "sp_flag"}},
      {3, {0, 0}, 0x149, 0, 0, 0x40, 0, 1, {"mode", "sp_flag", "scene_index", "sp_flag"}},
      {4, {0, 0}, 72, 1, 0, 0xBF, 0, 1, {"mode", "sp_flag", "scene_index", "queue_flag", "sp_flag"}},
      {4, {0, 0}, 72, 1, 0, 0x40, 0, 0, {"mode", "sp_flag", "scene_index", "queue_flag", "sp_flag"}},
      {5, {0, 0}, 72, 1, 0x100, 0xBF, 0, 0, {"mode", "sp_flag", "scene_index", "queue_flag", "sp_flag"}},
      {5, {0, 0}, 72, 2, 1, 0x40, 0, 0, {"mode", "sp_flag", "scene_index", "sp_flag"}},
      {5, {0, 0}, 72, 0, 1, 0xBF, 0, 1, {"mode", "sp_flag", "scene_index", "sp_flag"}},
      {3, {2, 1}, 73, 0, 0, 0xBF, 0x20, 0, {"mode", "sp_flag", "sp_flag", "sp_entry 1"}},
      {3, {0x102, 0x101}, 73, 0, 0, 0xBF, 0xDF, 1, {"mode", "sp_flag", "sp_flag", "sp_entry 1"}},
      {3, {0x100, 0x101}, 73, 0, 0, 0xBF, 0x20, 0, {"mode", "sp_flag", "scene_index", "sp_flag", "sp_entry 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.sp_flags[0] << " scene " << c.scene << " goal "
                                      << int(c.goal_mode) << " queue " << c.queue_flag << " " << int(c.rules5));
    Match m({kBonusYes});
    m.modes = {{c.mode}};
    m.sp_flags = {c.sp_flags};
    m.scene_index = c.scene;
    m.queue_flag = c.queue_flag;
    m.f.set_u8(C + 7, c.goal_mode);
    m.f.set_u8(C + 0x24CD, c.rules5);
    m.f.set_u8(m.sp_entry + 8, c.entry8);
    EXPECT_EQ(m.run(kBonusYes), c.calls);
    EXPECT_EQ(m.f.cpu().regs.gpr[3], c.result);
    if (c.calls.size() > 1) {
      // Positions 1 and 4 are the two sp_flag queries, so neither may be dropped or merged even
      // though they call the same address.
      EXPECT_EQ(m.sites(kBonusYes, kSpFlag), (std::vector<u32>{1, 4}));
    }
  }
}

TEST(GmMatchResultHook, TheModesOwnHookOnceTheResultsAreTaken) {
  constexpr u32 kRec = 0x80700000;
  struct Case {
    u8 taken;
    u32 mode;
    Trace calls;
  };
  // Nothing is asked until byte 9 is nonzero; 2 serves as well as 1. The mode is matched by its
  // low byte, so 0x303 picks hook3, and mode 6 has no hook.
  const Case cases[] = {
      {0, 5, {}},
      {1, 5, {"mode", "hook5 80700000"}},
      {2, 4, {"mode", "hook4 80700000"}},
      {1, 0x303, {"mode", "hook3 80700000"}},
      {1, 6, {"mode"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int(c.taken) << " " << c.mode);
    Match m({kResultHook});
    m.modes = {{c.mode}};
    m.f.set_u8(C + 9, c.taken);
    EXPECT_EQ(m.run(kResultHook, {kRec}), c.calls);
  }
}

TEST(GmMatchBonusBlocks, EarnedFlagsAndValuesOfEachPlayer) {
  constexpr u32 kRec = 0x80700000;
  Match m({kBonusBlocks});
  // Type 3 marks a slot without a player, and 0x83 must not be taken for it: slots 0, 2, 4 and 5
  // are handled.
  const u8 slot_types[6] = {0, 3, 2, 3, 1, 0x83};
  for (u32 i = 0; i < 6; ++i) m.f.set_u8(kRec + 0x58 + 168 * i, slot_types[i]);
  for (u32 i = 0; i < 6; ++i)
    for (u32 k = 0; k < 1288; ++k) m.f.set_u8(kRec + 0x44C + 1288 * i + k, 0xEE);
  // Earned when k is not a multiple of 3 (the answer's low byte); the bonus
  // id and value carry k and the player.
  m.f.stub(kEarned, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] % 3 == 0 ? 0x100 : 0x200 + c.regs.gpr[4]; });
  m.f.stub(kBonusId, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1000 + 2 * c.regs.gpr[3]; });
  // Packs the id and the player into one word: for bonus 2 of player 4 the id is 0x1004 and the
  // value 0x100404.
  m.f.stub(kValue, [](rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[4] << 8) + c.regs.gpr[6]; });
  m.f.clear_calls();
  m.f.cpu().regs.gpr[3] = kRec;
  m.f.call(kBonusBlocks);
  std::vector<u32> players;
  for (const auto& k : m.f.calls_to(kPlBonus)) players.push_back(k.arg(3));
  EXPECT_EQ(players, (std::vector<u32>{0, 2, 4, 5}));
  // Each earned query: the record, k, 2 and the player.
  u32 n = 0;
  for (const auto& k : m.f.calls_to(kEarned)) {
    // The queries must come player by player with 257 in a row, so query 300 belongs to the second
    // player handled, slot 2, and bonus 43.
    const u32 i = players[n / 257], b = n % 257;
    EXPECT_EQ(k.arg(3), kRec);
    EXPECT_EQ(k.arg(4), b);
    EXPECT_EQ(k.arg(5), 2u);
    EXPECT_EQ(k.arg(6), i);
    ++n;
  }
  EXPECT_EQ(n, 4u * 257);
  for (const auto& k : m.f.calls_to(kValue)) {
    EXPECT_EQ(k.arg(3), kRec);
    EXPECT_EQ(k.arg(5), 2u);
  }
  for (u32 i = 0; i < 6; ++i) {
    const u32 block = kRec + 0x44C + 1288 * i;
    const bool played = slot_types[i] != 3;
    // The sample has multiples of 3 (0, 3, 255), ordinary earned ones (1, 2, 128) and the last
    // index, 256, which is not a multiple of 3 but still counts as not earned.
    for (u32 b : {0u, 1u, 2u, 3u, 128u, 255u, 256u}) {
      SCOPED_TRACE(::testing::Message() << "player " << i << " bonus " << b);
      const bool earned = b % 3 != 0 && u8(0x200 + b) != 0;  // 256: the low byte of 0x300 is 0
      // The flag byte keeps the low byte of the answer and is not reduced to 1: bonus 128 stores
      // 0x80. A bonus that was not earned is cleared to 0, while a skipped slot keeps its 0xEE
      // fill.
      EXPECT_EQ(m.u8_at(block + b), played ? (earned ? u8(0x200 + b) : 0u) : 0xEEu);
      EXPECT_EQ(m.u32_at(block + 0x104 + 4 * b),
                played ? (earned ? ((0x1000 + 2 * b) << 8) + i : 0u) : 0xEEEEEEEEu);
    }
    // The 257 flag bytes end at 0x100 and the words start at 0x104, so three bytes of padding must
    // stay untouched. 0x104 + 4 * 257 is 1288, the size of a block.
    for (u32 g = 257; g < 0x104; ++g) EXPECT_EQ(m.u8_at(block + g), 0xEEu);
  }
}

}  // namespace
}  // namespace korv::game::gm_match_start_end
