// The results scene's enter callback on the port fixture: the state reset
// and its copied flags, the page count and the starting pages, the bonus
// page lists (counted, reported for humans only, or emptied), the winner's
// rumble and victory music, the data file and its missing-symbol reports,
// the light and process objects (and the reports and assertions of their
// failures), and the panel models of present slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::results_scene_enter_test {
namespace {

constexpr u32 OnEnter = 0x80177368;
constexpr u32 memzero = 0x8000C160, fn_801701B8 = 0x801701B8, fn_8016F140 = 0x8016F140, fn_801771C0 = 0x801771C0,
              lb_80014574 = 0x80014574, un_802FF1B4 = 0x802FF1B4, lbArchive_80016DBC = 0x80016DBC,
              OSReport = 0x803456A8, fn_80176A6C = 0x80176A6C, GObj_Create = 0x803901F0, lb_80011AC4 = 0x80011AC4,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C, TUL_GObj_SetupProc = 0x8038FD54,
              assert_fn = 0x80388220, fn_80176F60 = 0x80176F60, fn_8017AA78 = 0x8017AA78, fn_8017A004 = 0x8017A004,
              fn_80160400 = 0x80160400, lbAudioAx_80023F28 = 0x80023F28, fn_8017A9B4 = 0x8017A9B4,
              fn_8017A67C = 0x8017A67C, fn_8017A318 = 0x8017A318;
constexpr u32 kState = 0x8046DBE8, kBonusLists = 0x8046E190, kEnter = 0x80A00000, kMatch = kEnter + 8;

u32 player(u32 s) { return kMatch + 0x58 + 168 * s; }
u32 bonus_block(u32 s) { return kMatch + 0x44C + 1288 * s; }

struct Case {
  const char* what;
  u8 results_flags, end_reason, result_kind;
  u32 no_bonus;
  std::array<u8, 4> slot_type;
  std::array<u32, 4> bonuses;  // earned per slot
  u8 shown, rumble_bits;      // the shown winner; byte +3 of its entry
  bool symbols;
};

class ResultsSceneEnter : public ::testing::Test {
 protected:
  ResultsSceneEnter() {
    f.register_unit("vantor/gm/gmresult");
    f.stub(memzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    f.stub(fn_801701B8, [this](rt::Cpu& c) { c.regs.gpr[3] = k->no_bonus; });
    f.stub(fn_801771C0, [this](rt::Cpu& c) { rt::write8(c, c.regs.gpr[3] + 6, k->shown); });
    f.stub(lbArchive_80016DBC, [this](rt::Cpu& c) {
      // (A missing first symbol would have the light read from address 8.)
      rt::write32(c, c.regs.gpr[4], 0x80A80000);
      rt::write32(c, c.regs.gpr[6], k->symbols ? 0x80A90000 : 0);
      c.regs.gpr[3] = 0x80AA0000;
    });
    f.stub(GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80AB0000 + 0x100 * (u32(f.calls_to(GObj_Create).size()) - 1); });
    f.stub(lb_80011AC4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80AC0000; });
    f.stub(fn_80160400, [](rt::Cpu& c) { c.regs.gpr[3] = 0x6000 + c.regs.gpr[3]; });
    f.stub(fn_8017A67C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x67C00 + c.regs.gpr[5]; });
    f.stub(fn_8017A318, [](rt::Cpu& c) { c.regs.gpr[3] = 0x31800 + c.regs.gpr[3]; });
    f.stub(assert_fn, [](rt::Cpu&) { FAIL() << "assertion reached"; });
    for (const u32 a : {fn_8016F140, lb_80014574, un_802FF1B4, OSReport, fn_80176A6C, TUL_GObjObject_80390A70,
                        GObj_SetupGXLink, TUL_GObj_SetupProc, fn_80176F60, fn_8017AA78, fn_8017A004,
                        lbAudioAx_80023F28, fn_8017A9B4})
      f.stub(a);
    f.set_u8(0x804D784A, 0x4C);
    // The sites of the callees called from several places: the five reports
    // (two missing symbols, three failures) at 0..16, the two creations at 20
    // and 24, the three assertions at 28..36.
    plant_call_counts(f, OnEnter, {{OSReport, 5}, {GObj_Create, 2}, {assert_fn, 3}});
  }
  void run(const Case& c) {
    k = &c;
    // Old state everywhere, so that the reset shows.
    for (u32 i = 0; i < 1448; i += 4) f.set_u32(kState + i, 0xA5A5A5A5);
    for (u32 i = 0; i < 32; i += 4) f.set_u32(kBonusLists + i, 0xA5A5A5A5);
    f.set_u8(kEnter, c.results_flags);
    f.set_u32(kEnter + 1, 0x01020304);
    f.set_u8(kMatch + 4, c.end_reason);
    f.set_u8(kMatch + 5, c.result_kind);
    for (u32 s = 0; s < 4; ++s) {
      f.set_u8(player(s), c.slot_type[s]);
      f.set_u8(player(s) + 1, u8(0xF0 + s));  // negative kinds: sign-extended
      f.set_u8(player(s) + 3, s == c.shown ? c.rumble_bits : u8(0x40 * s + 0x0C + 3));
      for (u32 j = 0; j < 256; ++j) f.set_u8(bonus_block(s) + j, 0);
      for (u32 n = 0; n < c.bonuses[s]; ++n) f.set_u8(bonus_block(s) + (n * 37 + s) % 256, u8(n + 1));
    }
    f.clear_calls();
    f.cpu().regs.gpr[3] = kEnter;
    f.call(OnEnter);
  }
  testing::PortFixture f;
  const Case* k = nullptr;
};

TEST_F(ResultsSceneEnter, Builds) {
  const Case cases[] = {
      {"a normal end", 0x80, 2, 0, 0, {0, 1, 3, 0}, {2, 3, 1, 0}, 1, 0x02, true},
      {"result kind 3: every panel on page 2", 0x40, 1, 3, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0x02, true},
      {"a quit: two pages, no rumble, no music", 0xC0, 7, 3, 0, {0, 0, 3, 3}, {1, 1, 0, 0}, 0, 0x02, true},
      {"Z on the pause screen", 0x00, 8, 0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 2, 0x02, true},
      {"no bonus page contents", 0x00, 2, 0, 1, {0, 0, 0, 0}, {4, 4, 4, 4}, 0, 0x02, true},
      {"no bonus page contents, flag byte 2", 0x00, 2, 0, 2, {0, 0, 0, 0}, {4, 4, 4, 4}, 0, 0x02, true},
      {"no bonus page contents, flag byte 0x80", 0x00, 2, 0, 0x80, {0, 0, 0, 0}, {4, 4, 4, 4}, 0, 0x02, true},
      {"127 bonuses: the low byte of the row count", 0x00, 2, 0, 0, {1, 0, 0, 0}, {127, 200, 0, 1}, 3, 0xFD, true},
      {"a computer winner gets no rumble", 0x00, 2, 0, 0, {0, 1, 0, 0}, {0, 0, 0, 0}, 1, 0x02, true},
      {"a missing symbol reported", 0x00, 2, 0, 0, {3, 3, 3, 0}, {0, 0, 0, 0}, 3, 0x00, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    run(c);
    rt::Cpu& cpu = f.cpu();
    const bool quit = c.end_reason == 7 || c.end_reason == 8;
    // The flags: bit 0 cleared, bits 4 and 5 from the record's bits 0 and 1.
    EXPECT_EQ(rt::read8(cpu, kState), ((c.results_flags & 0x80) ? 0x08 : 0) | ((c.results_flags & 0x40) ? 0x04 : 0));
    EXPECT_EQ(rt::read8(cpu, kState + 1), 0);
    EXPECT_EQ(rt::read32(cpu, kState + 0x94), kMatch);
    EXPECT_EQ(rt::read8(cpu, kState + 2), quit ? 2 : 3);
    for (u32 s = 0; s < 4; ++s)
      EXPECT_EQ(rt::read8(cpu, kState + 0x99 + 216 * s), !quit && c.result_kind == 3 ? 2 : 0) << s;
    for (u32 s = 0; s < 4; ++s) {
      EXPECT_EQ(rt::read8(cpu, kBonusLists + 8 * s), 2);
      EXPECT_EQ(rt::read8(cpu, kBonusLists + 8 * s + 1), c.no_bonus ? 0 : u8(2 * c.bonuses[s] + 2)) << s;
    }
    // Each bonus of a human is reported, in index order.
    std::vector<u32> reported, expected;
    for (const auto& r : f.calls_to(fn_8016F140)) reported.push_back(r.arg(3));
    if (!c.no_bonus)
      for (u32 s = 0; s < 4; ++s) {
        if (c.slot_type[s] != 0) continue;
        std::vector<u32> js;
        for (u32 n = 0; n < c.bonuses[s]; ++n) js.push_back((n * 37 + s) % 256);
        std::sort(js.begin(), js.end());
        expected.insert(expected.end(), js.begin(), js.end());
      }
    EXPECT_EQ(reported, expected);
    const auto rumble = f.calls_to(lb_80014574);
    const bool rumbles = c.slot_type[c.shown] == 0 && !quit && (c.rumble_bits & 0x02);
    ASSERT_EQ(rumble.size(), rumbles ? 1u : 0u);
    if (rumbles) {
      EXPECT_EQ((std::vector<u32>{rumble[0].arg(3), rumble[0].arg(4), rumble[0].arg(5), rumble[0].arg(6)}),
                (std::vector<u32>{c.shown, 3, 32, 0}));
    }
    const auto archive = f.calls_to(lbArchive_80016DBC).at(0);
    EXPECT_EQ((std::vector<u32>{archive.arg(3), archive.arg(4), archive.arg(5), archive.arg(6), archive.arg(7),
                                archive.arg(8)}),
              (std::vector<u32>{0x804D3F70, kState + 0x10, 0x804D3F78, kState + 0x14, 0x804D3F80, 0}));
    EXPECT_FALSE(archive.float_args());
    EXPECT_EQ(rt::read32(cpu, 0x804D65B8), 0x80AA0000u);
    const auto reports = f.calls_to(OSReport);
    ASSERT_EQ(reports.size(), c.symbols ? 0u : 1u);
    for (const auto& r : reports) EXPECT_EQ((std::vector<u32>{r.arg(3), r.arg(4)}), (std::vector<u32>{0x803D6898, 0x804D3F70}));
    // Only the second symbol is missing here: its report's own site.
    EXPECT_EQ(testing::return_offsets(f, OnEnter, OSReport), c.symbols ? std::vector<u32>{} : std::vector<u32>{8});
    // The light, then the process object with the screen's process.
    const auto created = f.calls_to(GObj_Create);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ((std::vector<u32>{created[0].arg(3), created[0].arg(4), created[0].arg(5)}), (std::vector<u32>{11, 3, 0}));
    EXPECT_EQ((std::vector<u32>{created[1].arg(3), created[1].arg(4), created[1].arg(5)}), (std::vector<u32>{14, 15, 0}));
    EXPECT_EQ(rt::read32(cpu, kState + 0x18), 0x80AB0100u);
    const auto proc = f.calls_to(TUL_GObj_SetupProc).at(0);
    EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}), (std::vector<u32>{0x80AB0100, 0x80179350, 0}));
    const auto light = f.calls_to(TUL_GObjObject_80390A70).at(0);
    EXPECT_EQ((std::vector<u32>{light.arg(3), light.arg(4), light.arg(5)}), (std::vector<u32>{0x80AB0000, 0x4C, 0x80AC0000}));
    const auto link = f.calls_to(GObj_SetupGXLink).at(0);
    EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
              (std::vector<u32>{0x80AB0000, 0x80391044, 10, 0}));
    EXPECT_EQ(f.calls_to(fn_8017AA78).at(0).arg(3), kEnter + 1);
    EXPECT_EQ(f.calls_to(fn_8017A004).size(), 1u);
    // Music for the shown winner's kind unless the match was quit.
    const auto music = f.calls_to(lbAudioAx_80023F28);
    ASSERT_EQ(music.size(), quit ? 0u : 1u);
    if (!quit) {
      EXPECT_EQ(f.calls_to(fn_80160400).at(0).arg(3), u32(i32(i8(0xF0 + c.shown))));
      EXPECT_EQ(music[0].arg(3), 0x6000 + u32(i32(i8(0xF0 + c.shown))));
    }
    // Panel models of the present slots.
    std::vector<u32> models, expected_models;
    for (const auto& m : f.calls_to(fn_8017A67C)) {
      models.push_back(m.arg(5));
      EXPECT_EQ(m.arg(3), u32(i32(i8(0xF0 + m.arg(5)))));
      const u8 byte3 = m.arg(5) == c.shown ? c.rumble_bits : u8(0x40 * m.arg(5) + 0x0C + 3);
      EXPECT_EQ(m.arg(4), u32(byte3 >> 2));
    }
    for (u32 s = 0; s < 4; ++s)
      if (c.slot_type[s] != 3) expected_models.push_back(s);
    EXPECT_EQ(models, expected_models);
    for (u32 s = 0; s < 4; ++s) {
      const bool present = c.slot_type[s] != 3;
      EXPECT_EQ(rt::read32(cpu, kState + 0xA0 + 216 * s), present ? 0x67C00 + s : 0u);
      EXPECT_EQ(rt::read32(cpu, kState + 0xA4 + 216 * s), present ? 0x31800 + s : 0u);
    }
    std::vector<u32> prepared;
    for (const auto& m : f.calls_to(fn_8017A9B4)) prepared.push_back(m.arg(3));
    EXPECT_EQ(prepared, expected_models);
  }
}

TEST_F(ResultsSceneEnter, FailedObjectsAreReportedAndAsserted) {
  // Each failure reports its text, then asserts with its source line; the
  // stand-in assertion returns, so the build goes on as the guest's would not.
  struct Fail {
    const char* what;
    u32 failed_create;  // 1-based index of the GObj_Create that returns 0; 0 none
    bool no_light;
    u32 text, line;
    u32 report_return, assert_return;  // each failure's report and assertion from sites of its own
  };
  const Fail fails[] = {
      {"no light object", 1, false, 0x803D6974, 1676, 12, 32},
      {"no light data", 0, true, 0x803D69A0, 1679, 16, 36},
      {"no process object", 2, false, 0x803D69CC, 1698, 20, 40},
  };
  const Case c{"a normal end", 0x80, 2, 0, 0, {0, 1, 3, 0}, {2, 3, 1, 0}, 1, 0x02, true};
  for (const Fail& x : fails) {
    SCOPED_TRACE(x.what);
    std::vector<std::vector<u32>> asserts;
    f.stub(assert_fn, [&](rt::Cpu& cpu) {
      asserts.push_back({cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]});
    });
    f.stub(GObj_Create, [this, &x](rt::Cpu& cpu) {
      const u32 n = u32(f.calls_to(GObj_Create).size());
      cpu.regs.gpr[3] = n == x.failed_create ? 0 : 0x80AB0000 + 0x100 * (n - 1);
    });
    f.stub(lb_80011AC4, [&x](rt::Cpu& cpu) { cpu.regs.gpr[3] = x.no_light ? 0 : 0x80AC0000; });
    run(c);
    const auto reports = f.calls_to(OSReport);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].arg(3), x.text);
    EXPECT_EQ(asserts, (std::vector<std::vector<u32>>{{0x803D6934, x.line, 0x804D3FB0}}));
    // The report comes first.
    const auto& calls = f.calls();
    const auto report_at = std::find_if(calls.begin(), calls.end(), [](const auto& k) { return k.target == OSReport; });
    ASSERT_NE(report_at + 1, calls.end());
    EXPECT_EQ((report_at + 1)->target, assert_fn);
    EXPECT_EQ(testing::return_offsets(f, OnEnter, OSReport), (std::vector<u32>{x.report_return}));
    EXPECT_EQ(testing::return_offsets(f, OnEnter, assert_fn), (std::vector<u32>{x.assert_return}));
    EXPECT_EQ(testing::return_offsets(f, OnEnter, GObj_Create), (std::vector<u32>{24, 28}));
    if (x.failed_create == 2) {
      EXPECT_EQ(rt::read32(f.cpu(), kState + 0x18), 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::results_scene_enter_test
