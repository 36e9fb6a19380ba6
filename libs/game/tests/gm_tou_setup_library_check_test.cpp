// The setup scene with the tournament library's own ports in place of
// stand-ins, where the two meet on narrow values: label codes handed to the
// label drawer (human and computer numbers, 999 and the halfwords above it,
// saved names by controller kind), the entrant count and the fighter grid's
// "not on the grid" slot -1.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gm_tou_setup_fixture.h"
#include "guest_branch.h"

namespace korv::game::gm_tou_setup_library_check {
namespace {

using namespace gm_tou_setup_fixture;

constexpr u32 kLanguageUs = 0x8000AE90;
constexpr u32 kAddSubText = 0x803A6B98;
constexpr u32 kTemplates = 0x804DA6B4;  // label templates: human {0, 1}, computer {0, 1}
constexpr u32 kHumanTemplate = 0x80668000, kComputerTemplate = 0x80668100;
// The text of name-label slot n (the fixture's text fields from +0x4E0 on).
u32 label_text(u32 n) { return kTexts + 0x1000 + 0x60 * (14 + n); }
u32 saved_name(u32 k) { return 0x80650000 + 32 * k; }

struct TouSetupWithLibrary : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    f.register_unit("vantor/gm/gmtoulib");
    f.stub(kLanguageUs, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kAddSubText);
    // The library's call sites, as its guest code holds them.
    plant_call_counts(f, at::fn_8018ECA8,
                      {{at::gm_GetTournamentData, 1}, {at::GetNameText, 3}, {kLanguageUs, 12}, {kAddSubText, 1}});
    plant_calls(f, at::fn_8018F410, {at::TUL_Randi});
    f.set_u32(kTemplates, kHumanTemplate);
    f.set_u32(kTemplates + 8, kComputerTemplate);
    for (const u32 t : {kHumanTemplate, kComputerTemplate})
      for (u32 k = 0; k < 16; ++k) f.set_u8(t + k, 0x61);
    names = {7, 119};
  }
  void set_entrant(u32 e, u16 label, u8 kind) {
    f.set_u16(entrant(e) + 0x0A, label);
    f.set_u8(entrant(e) + 0x01, kind);
  }
  struct Draw {
    u32 text, string;
    f64 x, y;
    bool operator==(const Draw&) const = default;
  };
  std::vector<Draw> draws() const {
    std::vector<Draw> out;
    for (const testing::StubCall& c : f.calls_to(kAddSubText)) out.push_back({c.arg(3), c.arg(4), c.farg(1), c.farg(2)});
    return out;
  }
};

void PrintTo(const TouSetupWithLibrary::Draw& d, std::ostream* os) {
  *os << std::hex << d.text << " " << d.string << std::dec << " (" << d.x << ", " << d.y << ")";
}

TEST_F(TouSetupWithLibrary, TheSelectedEntrantsLabelGoesToTheTextOfItsKind) {
  const struct {
    const char* what;
    u16 label;
    u8 kind;
    u32 text;    // 0: nothing drawn
    u32 string;  // what is drawn
  } cases[] = {
      {"human number", 803, 0, label_text(3), kHumanTemplate},
      {"computer number", 905, 1, label_text(4), kComputerTemplate},
      {"computer number, kind not consulted", 962, 0, label_text(4), kComputerTemplate},
      {"empty entry", 999, 3, 0, 0},
      {"code past none", 0x8321, 0, 0, 0},
      {"all bits of the halfword", 0xFFFF, 0, 0, 0},
      {"saved name of a person", 7, 0, label_text(3), saved_name(7)},
      {"saved name of a computer entrant", 119, 1, label_text(4), saved_name(119)},
      {"saved name of an empty entry", 119, 3, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    set_state(10);
    f.set_u8(kSetup + 0x02, 4);
    f.set_u8(kSetup + 0x03, 0x21);
    set_entrant(0x25, c.label, c.kind);
    run(at::fn_80190ABC, 5);
    EXPECT_EQ(first_args(at::TUL_SisLib_803A7664), (std::vector<u32>{label_text(3), label_text(4)}));
    std::vector<Draw> expected;
    if (c.text != 0) expected.assign(2, Draw{c.text, c.string, 514.0, 87.0});  // added twice
    EXPECT_EQ(draws(), expected);
  }
}

TEST_F(TouSetupWithLibrary, TheListDrawsTheRowsUpToTheLastShownEntrant) {
  set_state(12);
  f.set_u8(kSetup + 0x03, 2);
  f.set_u8(kSetup + 0x04, 5);
  set_entrant(2, 802, 0);
  set_entrant(3, 901, 1);
  set_entrant(4, 999, 3);
  set_entrant(5, 7, 0);
  set_entrant(6, 804, 0);  // past the last shown
  run(at::fn_80190ABC, 6);
  EXPECT_EQ(first_args(at::TUL_SisLib_803A7664), (std::vector<u32>{label_text(1), label_text(2)}));
  const auto y = [](u32 i) { return f64(std::fmaf(48.6f, f32(i), 183.0f)); };
  const std::vector<Draw> expected = {
      {label_text(1), kHumanTemplate, 143.0, y(0)},    {label_text(1), kHumanTemplate, 143.0, y(0)},
      {label_text(2), kComputerTemplate, 143.0, y(1)}, {label_text(2), kComputerTemplate, 143.0, y(1)},
      {label_text(1), saved_name(7), 143.0, y(3)},     {label_text(1), saved_name(7), 143.0, y(3)},
  };
  EXPECT_EQ(draws(), expected);
  EXPECT_EQ(y(1), f64(231.60001f));
}

// Generated entrants drawn by the library: the first person is 800, the
// first computer entrant 900, the entries beyond the count draw nothing.
TEST_F(TouSetupWithLibrary, GeneratedLabelsReachTheDrawerAsTheirKinds) {
  f.set_u8(kTables + 1, 6);
  set_value(0, 0);
  set_value(2, 1);  // six entrants
  set_value(3, 2);  // two of them people
  set_value(5, 4);
  f.set_u8(kRules + 5, 0);
  f.set_u32(kControllersWord, 2);
  // The library's own fighter draw: every choice available.
  for (u32 c = 0; c < 25; ++c) f.set_u8(kTables + 0x72 + c, 1);
  f.set_u32(0x803D9F0C, 30);
  f.set_u32(0x803D9F10, 31);
  f.set_u32(0x803D9F14, 32);
  run(at::fn_80192938);
  EXPECT_EQ(byte(kTd + 0x2E), 6);
  EXPECT_EQ(byte(kTd + 0x2F), 2);
  for (u32 e = 0; e < 64; ++e) ASSERT_LT(byte(entrant(e) + 0x04), 25) << e;
  f.set_u8(kSetup + 0x03, 0);
  f.set_u8(kSetup + 0x04, 11);
  f.set_u32(kTd, 10);
  f.clear_calls();
  run(at::fn_80190ABC, 6);
  std::vector<u32> texts;
  for (const Draw& d : draws()) texts.push_back(d.text);
  EXPECT_EQ(texts, (std::vector<u32>{label_text(1), label_text(1), label_text(1), label_text(1), label_text(2),
                                     label_text(2), label_text(2), label_text(2), label_text(2), label_text(2),
                                     label_text(2), label_text(2)}));
  EXPECT_EQ(half(entrant(1) + 0x0A), 801);
  EXPECT_EQ(half(entrant(2) + 0x0A), 900);
  EXPECT_EQ(half(entrant(5) + 0x0A), 903);
  EXPECT_EQ(half(entrant(6) + 0x0A), 999);
  EXPECT_EQ(byte(entrant(2) + 0x02), 4);
}

// A fighter that is on no grid slot gives the slot -1: the row of -1 is the
// first row, so left tries slots 3, 2, 1 and 0 there.
TEST_F(TouSetupWithLibrary, AFighterOffTheGridStepsFromSlotMinusOne) {
  for (u32 k = 0; k < 25; ++k) f.set_u8(kTables + 0x59 + k, u8(k < 19 ? k : k + 1));
  for (u32 c = 0; c < 25; ++c) f.set_u8(kTables + 0x72 + c, 1);
  const struct {
    u32 repeat;
    u8 fighter;
  } cases[] = {{kLeft, 3}, {kRight, 0}, {kUp, 19}, {kDown, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.repeat);
    f.clear_calls();
    set_state(11);
    f.set_u8(kSetup + 0x02, 0);
    f.set_u8(kSetup + 0x03, 0);
    f.set_u8(entrant(0) + 0x04, 0x80);  // a choice whose kind is on no slot
    f.set_u8(entrant(0) + 0x08, 3);
    handler(at::fn_801953C8, c.repeat, 0);
    EXPECT_EQ(byte(entrant(0) + 0x04), c.fighter);
    EXPECT_EQ(byte(entrant(0) + 0x08), 0);
    EXPECT_EQ(sounds(), (std::vector<u32>{2}));
  }
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_library_check
