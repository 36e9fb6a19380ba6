// The more-rules menu's entry and input process on the port fixture: the
// first row and phase by the menu left, one action per frame in the order
// of the bits, the row search with its availability questions per
// candidate, the value steps within the row's bounds, and the leave paths
// with the five saved rule bytes in their order.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/menu_call_log.h"
#include "rt/access.h"

namespace korv::game::menu_more_rules_input {
namespace {

namespace at {
constexpr u32 fn_8023201C = 0x8023201C, mn_802339FC = 0x802339FC, mn_80233218 = 0x80233218;
constexpr u32 mn_80229624 = 0x80229624, lbAudioAx_80024030 = 0x80024030, gm_GetCurrentGameMode = 0x801A4310,
              gmMainLib_GetGameRules = 0x8015CC34, gmMainLib_8015EE0C = 0x8015EE0C,
              gmMainLib_8015EE44 = 0x8015EE44, mnStageSw_80237410 = 0x80237410, mn_8023164C = 0x8023164C,
              mn_80229860 = 0x80229860, mn_8022F4CC = 0x8022F4CC, TUL_GObjFree = 0x80390228,
              GObj_Create = 0x803901F0, TUL_GObj_SetupProc = 0x8038FD54;
// Layout of kState as these tests use it: menu id in byte 0, the menu left in byte 1, cursor as a
// u16 at 2, the row's value at 4, the frame's input bits at 12 and a flag byte at 0x11.
constexpr u32 kState = 0x804A04F0, kLock = 0x804D6BC8, kDisplay = 0x804D6BE0, kBounds = 0x803ED2E8,
              kPhase = 0x804D783C;
}  // namespace at

constexpr u32 kDisplayGObj = 0x80BA0000, kRecord = 0x80BA1000, kRules = 0x80BA2000, kInput = 0x80BA3000,
              kProc = 0x80BA4000;

// One guest set up for the entry and the input process. The stubs capture `this` and read the
// answer fields when called, so a test can set them after construction, but the object must not be
// copied or moved.
struct MoreRules {
  testing::PortFixture f;
  u32 events = 0, mode = 0, ee0c = 1, ee44 = 1;
  std::vector<std::string> log;
  MoreRules() {
    f.register_unit("vantor/mn/mnruleplus");
    // The inner lambda holds its own copy of the text, because the argument is gone by the time
    // the guest makes the call.
    const auto note = [this](std::string what) {
      return [this, what](rt::Cpu&) { log.push_back(what); };
    };
    menu_call_log::stub_menu_events(f, events);
    menu_call_log::stub_sound_and_free(f, log);
    f.stub(at::gm_GetCurrentGameMode, [this](rt::Cpu& c) {
      log.push_back("mode");
      c.regs.gpr[3] = mode;
    });
    // This call leaves no line in the log. Saves are checked through the call sites and the stores
    // into kRules instead.
    f.stub(at::gmMainLib_GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(at::gmMainLib_8015EE0C, [this](rt::Cpu& c) {
      log.push_back("EE0C");
      c.regs.gpr[3] = ee0c;
    });
    f.stub(at::gmMainLib_8015EE44, [this](rt::Cpu& c) {
      log.push_back("EE44");
      c.regs.gpr[3] = ee44;
    });
    f.stub(at::mnStageSw_80237410, note("stage switch"));
    f.stub(at::mn_8023164C, note("rules"));
    f.stub(at::mn_80229860, [this](rt::Cpu& c) { log.push_back(fmt::format("exit {}", c.regs.gpr[3] & 0xFF)); });
    f.stub(at::mn_8022F4CC, note("leave rules"));
    // The page and cursor are read while the builder is being called, which proves that both were
    // stored before it and not after.
    f.stub(at::mn_80233218, [this](rt::Cpu& c) {
      log.push_back(fmt::format("build {} page {} cursor {}", c.regs.gpr[3], rt::read8(c, at::kState),
                                rt::read16(c, at::kState + 2)));
    });
    f.stub(at::GObj_Create, [this](rt::Cpu& c) {
      log.push_back(fmt::format("create {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kInput;
    });
    f.stub(at::TUL_GObj_SetupProc, [this](rt::Cpu& c) {
      log.push_back(fmt::format("proc {:#x} {:#x} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      c.regs.gpr[3] = kProc;
    });
    const std::vector<u32> callees = {
        at::mn_80229624,        at::lbAudioAx_80024030, at::gm_GetCurrentGameMode, at::gmMainLib_GetGameRules,
        at::gmMainLib_8015EE0C, at::gmMainLib_8015EE44, at::mnStageSw_80237410,    at::mn_8023164C,
        at::mn_80229860,        at::mn_8022F4CC,        at::TUL_GObjFree};
    menu_call_log::plant_sites(f, at::fn_8023201C, callees, 8);
    plant_calls(f, at::mn_802339FC, {at::mn_80233218, at::GObj_Create, at::TUL_GObj_SetupProc});
    f.set_u32(at::kDisplay, kDisplayGObj);
    f.set_u32(kDisplayGObj + 44, kRecord);
    f.set_bytes(kRecord, std::vector<u8>(64, 0));
    // A different value for each of rows 0 to 5, so a saved byte tells which row it came from. Row
    // 5's 0x17 is not among the five bytes saved.
    f.set_bytes(kRecord + 2, {0x12, 0x13, 0x14, 0x15, 0x16, 0x17});
    f.set_bytes(kRules, std::vector<u8>(16, 0xC0));
    // Bounds {min, max} of rows 0..4.
    f.set_bytes(at::kBounds, {0, 2, 1, 5, 3, 9, 0, 1, 2, 200, 0xEE, 0xEE});
    // This and the next two seeds differ from what the process writes there (5, then 0 or 1, then
    // 0), so an untouched field can be told from a written one.
    f.set_u16(at::kLock, 0x99);
    f.set_u8(at::kState + 0x11, 0x44);
    f.set_u32(at::kState + 8, 0xFFFFFFFF);
  }
  // Runs one frame. `value` goes into the state only and may differ from the record's byte for
  // that row, which lets a test see which of the two the code used.
  void run(u32 bits, u16 cursor, u8 value) {
    events = bits;
    f.set_u16(at::kState + 2, cursor);
    f.set_u8(at::kState + 4, value);
    f.cpu().regs.gpr[3] = kInput;
    last = f.call(at::fn_8023201C);
  }
  u16 cursor() { return rt::read16(f.cpu(), at::kState + 2); }
  u8 value() { return rt::read8(f.cpu(), at::kState + 4); }
  // The site of each call of `target`: the code holds eight copies of the
  // eleven callees, copy k with each callee's k-th site.
  std::vector<u32> sites(u32 target) const {
    std::vector<u32> out;
    // The return address is one word past the call, and the division drops the callee's place
    // within its copy. The free is callee 10, so its second site is word 21 with the return at
    // word 22: (22 - 1) / 11 = 1.
    for (const auto& c : f.calls_to(target)) out.push_back(((c.lr - at::fn_8023201C) / 4 - 1) / 11);
    return out;
  }
  // The stores of the last run() that fall in the 16 bytes of rules, in the order they were made.
  std::vector<std::string> rule_stores() const {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : last)
      if (e.addr >= kRules && e.addr < kRules + 16) out.push_back(testing::store_texts({e})[0]);
    return out;
  }
  mem::WriteLog last;
};

// Coming from menu 17 gives phase 3 with the cursor on row 5. The other two menus tried give phase
// 1 and row 0.
TEST(MenuMoreRulesEntry, FirstRowAndPhaseByTheMenuLeft) {
  struct Case {
    u8 from;
    u32 phase;
    u16 cursor;
  };
  for (const Case k : {Case{17, 3, 5}, Case{13, 1, 0}, Case{16, 1, 0}}) {
    SCOPED_TRACE(k.from);
    MoreRules t;
    t.f.set_u8(at::kState, k.from);
    t.f.set_u16(at::kState + 2, 0x4444);
    t.f.set_u32(at::kPhase, 0x12345672);
    // All bits are set beforehand, so the 0xEF expected below shows that bit 0x10 alone is cleared
    // and its neighbours are kept.
    t.f.set_u8(kProc + 13, 0xFF);
    t.f.call(at::mn_802339FC);
    EXPECT_EQ(t.log, (std::vector<std::string>{fmt::format("build {} page 15 cursor {}", k.phase, k.cursor),
                                                "create 0 1 128",
                                                fmt::format("proc {:#x} {:#x} 0", kInput, at::fn_8023201C)}));
    EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 1), k.from);
    EXPECT_EQ(rt::read8(t.f.cpu(), kProc + 13), 0xEFu);
  }
}

TEST(MenuMoreRulesInput, ActionsInTheOrderOfTheBits) {
  // A marker, not a logged call: the loop takes it out of the expected log and asks for the five
  // rule stores instead, so its place in the list is not compared.
  const std::string save = "SAVE";
  struct Case {
    const char* what;
    u32 bits;
    u16 cursor;
    u32 mode;
    std::vector<std::string> log;
    bool flag_set, flag_clear, locked;
  };
  // One action is taken per frame, tested in the order A, start, back, directions. A uses up the
  // frame even on a row where it does nothing, so 0x220 on row 2 does not go back. The mode is
  // compared by its low byte: 0x201 counts as mode 1.
  const Case cases[] = {
      {"A on row 5", 0x200, 5, 0, {"sound 1", save, "stage switch", "free 0x80ba3000"}, true, false, true},
      {"A on row 2 does nothing, back too", 0x220, 2, 0, {}, false, false, false},
      {"A on row 0 with a direction", 0x201, 0, 0, {}, false, false, false},
      {"start in mode 1", 0x100, 2, 1, {"sound 1", "mode", save, "exit 2"}, false, false, false},
      {"start elsewhere", 0x100, 2, 0x1B, {"sound 1", "mode", save, "leave rules"}, false, false, false},
      {"start wins over back", 0x120, 2, 0x201, {"sound 1", "mode", save, "exit 2"}, false, false, false},
      {"back", 0x20, 3, 0, {"sound 0", save, "rules", "free 0x80ba3000"}, false, true, true},
      {"back wins over directions", 0x2F, 3, 0, {"sound 0", save, "rules", "free 0x80ba3000"}, false, true, true},
      {"no bits", 0x0, 3, 0, {}, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    MoreRules t;
    t.mode = k.mode;
    t.run(k.bits, k.cursor, 0x13);
    std::vector<std::string> expected;
    bool saves = false;
    for (const auto& e : k.log) {
      if (e == save)
        saves = true;
      else
        expected.push_back(e);
    }
    EXPECT_EQ(t.log, expected);
    if (saves) {
      // The bytes come from the record and not from the live value: with the cursor on row 2 the
      // state holds 0x13, yet 0x14 is saved.
      EXPECT_EQ(t.rule_stores(), (std::vector<std::string>{"80BA2008: 12", "80BA2009: 13", "80BA200A: 14",
                                                            "80BA200B: 15", "80BA200C: 16"}));
    } else {
      EXPECT_TRUE(t.rule_stores().empty());
    }
    // With neither flag expected, the seeded 0x44 must still be there.
    EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 0x11), k.flag_set ? 1 : k.flag_clear ? 0 : 0x44);
    EXPECT_EQ(rt::read16(t.f.cpu(), at::kLock), k.locked ? 5 : 0x99);
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 12), k.bits);
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 8), 0u);
    EXPECT_EQ(t.cursor(), k.cursor);
  }
}

// The rules are saved (five fetches of the rules) from a site of each way
// out, and the GObj freed from
// the A's and the back's own.
TEST(MenuMoreRulesInput, EachWayOutSavesAndFreesFromItsOwnSite) {
  const struct {
    const char* what;
    u32 bits;
    u16 cursor;
    // Copies are counted per callee. Start frees nothing, so back's free is copy 1 while its saves
    // are copy 2.
    std::vector<u32> saves, frees;
  } cases[] = {
      {"A on row 5", 0x200, 5, std::vector<u32>(5, 0), {0}},
      {"start", 0x100, 2, std::vector<u32>(5, 1), {}},
      {"back", 0x20, 3, std::vector<u32>(5, 2), {1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    MoreRules t;
    t.run(k.bits, k.cursor, 0x13);
    EXPECT_EQ(t.sites(at::gmMainLib_GetGameRules), k.saves);
    EXPECT_EQ(t.sites(at::TUL_GObjFree), k.frees);
  }
}

TEST(MenuMoreRulesInput, RowSearchAsksPerCandidate) {
  struct Case {
    const char* what;
    u32 bits, mode, ee0c, ee44;
    u16 cursor, after;
    std::vector<std::string> asked;  // after the sound
  };
  // The mode is asked again for each candidate row. Low byte 27 rules out row 1, a zero from EE0C
  // rules out row 3 and a zero from EE44 rules out row 5. Up from row 0 with EE44 at zero tries 5,
  // is refused, then asks the mode for row 4 and stops there.
  const Case cases[] = {
      {"up", 0x1, 0, 1, 1, 3, 2, {"mode"}},
      {"up onto 3", 0x1, 0, 1, 1, 4, 3, {"mode", "EE0C"}},
      {"up skips 3", 0x1, 0, 0, 1, 4, 2, {"mode", "EE0C", "mode"}},
      {"up from 0 onto 5", 0x1, 0, 1, 1, 0, 5, {"mode", "EE44"}},
      {"up from 0 skips 5", 0x1, 0, 1, 0, 0, 4, {"mode", "EE44", "mode"}},
      {"down from 4 skips 5", 0x2, 0, 1, 0, 4, 0, {"mode", "EE44", "mode"}},
      {"down from 5 wraps", 0x2, 0, 1, 1, 5, 0, {"mode"}},
      {"tournament up skips 1", 0x1, 27, 1, 1, 2, 0, {"mode", "mode"}},
      {"tournament down skips 1", 0x2, 0x11B, 1, 1, 0, 2, {"mode", "mode"}},
      {"mode 1 keeps row 1", 0x1, 1, 1, 1, 2, 1, {"mode"}},
      {"up wins over down", 0x3, 0, 1, 1, 3, 2, {"mode"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    MoreRules t;
    t.mode = k.mode;
    t.ee0c = k.ee0c;
    t.ee44 = k.ee44;
    // 0x77 matches no byte of the record, so the value check below passes only if the new row's
    // value was loaded: landing on row 2 gives 0x14.
    t.run(k.bits, k.cursor, 0x77);
    std::vector<std::string> expected = {"sound 2"};
    expected.insert(expected.end(), k.asked.begin(), k.asked.end());
    EXPECT_EQ(t.log, expected);
    EXPECT_EQ(t.cursor(), k.after);
    EXPECT_EQ(t.value(), rt::read8(t.f.cpu(), kRecord + 2 + k.after));
  }
}

TEST(MenuMoreRulesInput, ValueStepsWithinTheRowsBounds) {
  struct Case {
    u32 bits;
    u16 cursor;
    u8 value, after;
    bool sound;
  };
  // Left at or below the minimum goes to the maximum, and right at or above the maximum goes to
  // the minimum: in row 2, with bounds 3 to 9, 1 becomes 9 and 12 becomes 3. Left from 12 just
  // steps to 11, with no clamp. Row 4 reaches 200, so the comparison must be unsigned. Left wins
  // when both are held, and row 5 has no steps and no sound.
  const Case cases[] = {
      {0x4, 2, 5, 4, true},   {0x4, 2, 3, 9, true},   {0x4, 2, 1, 9, true},    {0x8, 2, 5, 6, true},
      {0x8, 2, 9, 3, true},   {0x8, 2, 12, 3, true},  {0x4, 2, 12, 11, true},  {0xC, 2, 5, 4, true},
      {0x8, 4, 199, 200, true}, {0x8, 4, 200, 2, true}, {0x4, 0, 0, 2, true},  {0x4, 5, 5, 5, false},
      {0x8, 5, 5, 5, false},  {0x10, 2, 5, 5, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("bits {:#x} row {} value {}", k.bits, k.cursor, k.value));
    MoreRules t;
    t.run(k.bits, k.cursor, k.value);
    EXPECT_EQ(t.value(), k.after);
    EXPECT_EQ(t.cursor(), k.cursor);
    EXPECT_EQ(t.log, k.sound ? std::vector<std::string>{"sound 2"} : std::vector<std::string>{});
    // A step changes the live value only; the rule bytes wait for one of the ways out.
    EXPECT_TRUE(t.rule_stores().empty());
  }
}

}  // namespace
}  // namespace korv::game::menu_more_rules_input
