// The camera mode's card status scene built by its ported text function over
// the ported survey, slot lines and best-slot choice of the snapshot layer
// (no stand-in between them): the summary composed from the card states, and
// the summary text's placement and the order of its flag bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/guest_branch.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::gm_camera_card_scene_reading {
namespace {

// Builds the scene's texts through the registered units and checks what ends up in guest memory
// and in the call records. The Scene constructor answers the lbSnap_ queries from a pair of Card
// records and turns the TUL_SisLib_ calls into log lines, while the survey, slot line, best-slot
// and digit functions run as ported code. The test fills the cards, adds the text-making stub,
// which must tell slot lines from the summary, and then calls kBuildTexts once. After that it
// compares the stores to the summary text, the arguments of the three text creations and the log
// after the summary is shown.
constexpr u32 kBuildTexts = 0x801A33BC, kLayout = 0x80479C20, kUi = 0x80479BC8, kPlaces = 0x803DA758;
constexpr u32 lbSnap_8001D3B0 = 0x8001D3B0, lbSnap_8001D3CC = 0x8001D3CC, lbSnap_8001D40C = 0x8001D40C,
              TUL_SisLib_803A5ACC = 0x803A5ACC, TUL_SisLib_803A6368 = 0x803A6368, TUL_SisLib_803A6530 = 0x803A6530,
              TUL_SisLib_803A660C = 0x803A660C, kSurvey = 0x801A25C8, kSlotLine = 0x801A2334, kBestSlot = 0x801A253C,
              kCanvas = 0x801A2640, kDigits = 0x801A2224;
constexpr u32 kDigitSets = 0x80701000, kDigitTable = 0x80700000, kSummary = 0x80742000;

struct Card {
  u32 status, blocks, entries;
};

struct Scene {
  testing::PortFixture f;
  std::vector<std::string> log;
  // Indexed by the slot number the guest passes in r3. The stubs below read that index before they
  // overwrite r3 with the answer.
  Card cards[2] = {};
  u32 next_text = 0x80740000;
  Scene() {
    f.register_unit("vantor/gm/gmcamera");
    f.register_unit("vantor/gm/gm_1A33");
    f.stub(lbSnap_8001D40C, [this](rt::Cpu& c) { c.regs.gpr[3] = cards[c.regs.gpr[3]].status; });
    f.stub(lbSnap_8001D3B0, [this](rt::Cpu& c) { c.regs.gpr[3] = cards[c.regs.gpr[3]].blocks; });
    f.stub(lbSnap_8001D3CC, [this](rt::Cpu& c) { c.regs.gpr[3] = cards[c.regs.gpr[3]].entries; });
    f.stub(TUL_SisLib_803A6530, [this](rt::Cpu& c) {
      log.push_back(fmt::format("head {} {}", c.regs.gpr[4], c.regs.gpr[5]));
      // Every message number gets its own buffer, so the digits of message 21 land at 0x80750000 +
      // 0x1500 and cannot mix with those of a slot line.
      c.regs.gpr[3] = 0x80750000 + 0x100 * c.regs.gpr[4];
    });
    f.stub(TUL_SisLib_803A660C, [this](rt::Cpu& c) { log.push_back(fmt::format("tail {} {}", c.regs.gpr[4], c.regs.gpr[5])); });
    // Showing the summary must be told apart from showing a slot line, because the test cuts the
    // log at that entry.
    f.stub(TUL_SisLib_803A6368, [this](rt::Cpu& c) { log.push_back(fmt::format("show {} {}", c.regs.gpr[3] == kSummary ? "summary" : "line", c.regs.gpr[4])); });
    // Guest code holding the call sites of each function in this chain.
    plant_call_counts(f, kBuildTexts, {{kSurvey, 1}, {kSlotLine, 2}, {kBestSlot, 1}, {kCanvas, 1},
                                       {TUL_SisLib_803A5ACC, 1}, {TUL_SisLib_803A6368, 1}, {TUL_SisLib_803A6530, 3},
                                       {kDigits, 1}, {TUL_SisLib_803A660C, 1}});
    plant_call_counts(f, kSurvey, {{lbSnap_8001D40C, 2}, {lbSnap_8001D3B0, 2}, {lbSnap_8001D3CC, 2}});
    plant_call_counts(f, kSlotLine, {{TUL_SisLib_803A5ACC, 1}, {TUL_SisLib_803A6530, 1}, {kDigits, 1},
                                     {TUL_SisLib_803A660C, 1}, {TUL_SisLib_803A6368, 1}});
    f.set_u32(0x804D1130, kDigitSets);
    f.set_u32(kDigitSets + 8, kDigitTable);
    // Digit d is the two-byte glyph 0x3000 + d. Its high byte is nonzero, so a zero byte at a
    // glyph boundary can only be the terminator.
    for (u32 d = 0; d < 10; ++d) f.set_u16(kDigitTable + 2 * d, u16(0x3000 + d));
    // With three blocks needed, a ready card with 2 blocks counts as too full, while 30, 40, 90
    // and 1234 are enough.
    f.set_u32(kUi + 0x20, 3);           // blocks needed
    f.set_u32(kUi + 0x54, 0x8000002A);  // canvas
    // Entry i holds 0.5 + 1.25 * i, a distinct value that single precision holds exactly, so a
    // wrong table index shows up and equality checks are valid.
    for (u32 i = 0; i < 12; ++i) f.set_f32(kPlaces + 4 * i, 0.5f + f32(i) * 1.25f);
  }
  // Steps one glyph at a time and looks for the zero only at glyph boundaries: the glyphs 3004
  // 3000 followed by a zero byte read back as "40".
  std::string digits_at(u32 at) {
    std::string s;
    for (u32 a = at; rt::read8(f.cpu(), a) != 0; a += 2) s += char('0' + (rt::read16(f.cpu(), a) - 0x3000));
    return s;
  }
};

TEST(GmCameraCardSceneReading, TheSummaryFollowsTheBetterSlotAsTheLayerDecidesIt) {
  struct Case {
    const char* what;
    Card a, b;
    std::vector<std::string> summary;  // the calls for message 21 after it is shown
    std::string digits;
  };
  const Case cases[] = {
      {"both usable: the larger count", {0, 40, 1}, {0, 30, 1}, {"head 21 17", "tail 21 18"}, "40"},
      {"only slot A usable", {0, 1234, 1}, {15, 0, 0}, {"head 21 17", "tail 21 18"}, "1234"},
      {"slot A too full, slot B no card", {0, 2, 1}, {15, 0, 0}, {"head 21 19"}, ""},
      {"no free entry gives the general message", {0, 90, 0}, {9, 0, 0}, {"head 21 20"}, ""},
      {"no card in either slot", {15, 0, 0}, {15, 0, 0}, {"head 21 20"}, ""},
      {"card errors", {9, 0, 0}, {12, 0, 0}, {"head 21 20"}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene t;
    t.cards[0] = k.a;
    t.cards[1] = k.b;
    t.next_text = 0x80740000;
    // Slot lines take the first two texts; the summary the third.
    t.f.stub(TUL_SisLib_803A5ACC, [&t](rt::Cpu& c) {
      // The fourth float argument separates the two kinds of text: slot lines pass 640, the
      // summary passes 914.2857.
      const bool summary = c.regs.fpr[4].ps0 != 640.0;
      c.regs.gpr[3] = summary ? kSummary : t.next_text;
      if (!summary) t.next_text += 0x1000;
    });
    const auto log = t.f.call(kBuildTexts);
    // The summary text: placed from the table, flags 4A, 49, 48 in that order.
    std::vector<std::string> summary_stores;
    // The prefix keeps stores from 0x80742000 to 0x807420FF, which drops the slot lines' texts at
    // 0x80740000 and 0x80741000.
    for (const std::string& s : testing::store_texts(log))
      if (s.rfind("807420", 0) == 0) summary_stores.push_back(s);
    // The comparison is ordered, so the three flag bytes must be stored before the two floats.
    // Table entries 8 and 9 give 10.5 and 11.75.
    EXPECT_EQ(summary_stores, (std::vector<std::string>{"8074204A: 01", "80742049: 01", "80742048: 01",
                                                        fmt::format("80742024: {:08X}", std::bit_cast<u32>(0.5f + 8 * 1.25f)),
                                                        fmt::format("80742028: {:08X}", std::bit_cast<u32>(0.5f + 9 * 1.25f))}));
    const auto make = t.f.calls_to(TUL_SisLib_803A5ACC);
    // Stops the test here on a wrong count, since the checks below index up to make[2].
    ASSERT_EQ(make.size(), 3u);
    EXPECT_EQ(make[2].arg(3), 3u);
    EXPECT_EQ(make[2].arg(4), 0x8000002Au);
    EXPECT_EQ(make[2].farg(1), f64(0.5f + 10 * 1.25f));
    EXPECT_EQ(make[2].farg(2), f64(0.5f + 11 * 1.25f));
    EXPECT_EQ(make[2].farg(3), 0.0);
    EXPECT_EQ(make[2].farg(4), 914.2857055664062);
    EXPECT_EQ(make[2].farg(5), 64.0);
    // The slot lines from their own rows of the table.
    EXPECT_EQ(make[0].farg(1), f64(0.5f + 2 * 1.25f));
    // Four table entries separate the two lines: entry 2 gives 3.0 for slot A and entry 6 gives
    // 8.0 for slot B.
    EXPECT_EQ(make[1].farg(1), f64(0.5f + 6 * 1.25f));
    EXPECT_EQ(rt::read32(t.f.cpu(), kLayout + 4), 0x80740000u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kLayout + 8), 0x80741000u);
    EXPECT_EQ(rt::read32(t.f.cpu(), kLayout + 12), kSummary);
    const auto shown = std::find(t.log.begin(), t.log.end(), "show summary 21");
    ASSERT_NE(shown, t.log.end());
    // The slot lines log their own head and tail calls earlier, so only what follows the summary's
    // show entry is compared.
    EXPECT_EQ(std::vector<std::string>(shown + 1, t.log.end()), k.summary);
    if (!k.digits.empty()) {
      EXPECT_EQ(t.digits_at(0x80750000 + 0x100 * 21), k.digits);
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_camera_card_scene_reading
