// The single-player record panel on the port fixture: the texts written per
// screen kind when shown and when hidden (counts and medals, numbers or
// times, distances, scores), the time formats by hours and the total joint
// shown or hidden by the total getter.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::css_panel_record {
namespace {

namespace at {
constexpr u32 panel = 0x8025C020;
constexpr u32 find_joint = 0x80011E24, foreach_anim = 0x80364C08, anim_all = 0x80370928, set_flags = 0x80371D00,
              clear_flags = 0x80371F00, set_flags_all = 0x80371D9C, clear_flags_all = 0x80371F9C,
              text = 0x803A70A0, IsJP = 0x8000AE58;
}  // namespace at

// the getters, each answering a value of its own (set per case where it matters)
const std::vector<u32> kGetters = {
    0x8015D194, 0x80162BD8, 0x8015D0D8, 0x80162C48, 0x80162D1C, 0x80162D6C, 0x8015D2BC, 0x80162DD4, 0x8015D200,
    0x80162E44, 0x80162F18, 0x80162F68, 0x8015D3E4, 0x80162FD0, 0x8015D328, 0x80163040, 0x80163114, 0x80163164,
    0x8016332C, 0x80163374, 0x801634D4, 0x8016365C, 0x80163690, 0x801636D8, 0x80163838, 0x801639C0, 0x801639F4,
    0x80163A3C, 0x80163B9C, 0x801631CC, 0x801631F0, 0x80163DC4, 0x80163DE8, 0x80163E3C, 0x80163E60, 0x80163EB4,
    0x80163ED8, 0x80163F2C, 0x80163F50, 0x80163274};

constexpr u32 kRecord = 0x80480000, kMedal = 0x80488000;
constexpr u32 kPortState = 0x803F0DFC, kIcons = 0x803F0B24;
constexpr u32 kChar1 = 0x80710000, kChar2 = 0x80710100, kTotal1 = 0x80710200, kTotal2 = 0x80710300;
constexpr u32 kMenuRoot = 0x80720000, kRecordRoot = 0x80730000;
constexpr u32 kJoints = 0x80900000;  // joint i of a root at kJoints + 0x100 i + (root & 0xF0000)
constexpr u8 kKind = 0x0B;           // the character kind of panel 0

std::string text_name(u32 t) {
  switch (t) {
    case kChar1: return "c1";
    case kChar2: return "c2";
    case kTotal1: return "t1";
    case kTotal2: return "t2";
  }
  return fmt::format("{:X}", t);
}

struct CssRecordPanel : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, u32> answers;  // getter -> r3
  std::array<u8, 4> char_time{0, 12, 34, 56}, total_time{1, 2, 3, 4};
  u32 japanese = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    std::vector<std::pair<u32, u32>> copies = {{at::text, 72},        {at::find_joint, 12}, {at::foreach_anim, 16},
                                               {at::anim_all, 8},     {at::set_flags, 8},   {at::clear_flags, 8},
                                               {at::set_flags_all, 4}, {at::clear_flags_all, 4}, {at::IsJP, 16}};
    for (u32 g : kGetters) copies.push_back({g, 2});
    stub_and_plant_copies(f, at::panel, copies);
    f.stub(at::find_joint, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], kJoints + (c.regs.gpr[3] & 0xF0000) + 0x100 * (c.regs.gpr[5] & 0xFF));
    });
    f.stub(at::IsJP, [this](rt::Cpu& c) { c.regs.gpr[3] = japanese; });
    for (u32 g : kGetters) f.stub(g, [this, g](rt::Cpu& c) { c.regs.gpr[3] = answers.count(g) ? answers[g] : 0; });
    // the time getters write hours, minutes, seconds and hundredths through their address arguments
    for (u32 g : {0x80163374u, 0x801636D8u, 0x80163A3Cu})
      f.stub(g, [this, g](rt::Cpu& c) {
        for (u32 k = 0; k < 4; ++k) rt::write8(c, c.regs.gpr[4 + k], char_time[k]);
        c.regs.gpr[3] = answers.count(g) ? answers[g] : 0;
      });
    for (u32 g : {0x801634D4u, 0x80163838u, 0x80163B9Cu})
      f.stub(g, [this, g](rt::Cpu& c) {
        for (u32 k = 0; k < 4; ++k) rt::write8(c, c.regs.gpr[3 + k], total_time[k]);
        c.regs.gpr[3] = answers.count(g) ? answers[g] : 0;
      });
    f.set_u32(0x804D6CB0, kRecord);
    f.set_u32(0x804D6CDC, kChar1);
    f.set_u32(0x804D6CE0, kChar2);
    f.set_u32(0x804D6CE4, kTotal1);
    f.set_u32(0x804D6CE8, kTotal2);
    f.set_u32(0x804D6CC0, kMenuRoot);
    f.set_u32(0x804D6CC8, kRecordRoot);
    f.set_u8(kPortState + 0x0E, 5);
    f.set_u8(kIcons + 28 * 5, kKind);
    f.set_u8(kMedal, 2);
  }
  // the text calls as "text format args; "
  std::string texts() const {
    const std::map<u32, std::pair<const char*, u32>> formats = {
        {0, {"empty", 0}},      {0x804D50F0, {"F0", 1}},    {0x804D50F8, {"F8", 1}},   {0x804D5100, {"N15jp", 1}},
        {0x804D5108, {"N15", 1}}, {0x804D5110, {"D", 0}},   {0x804D5118, {"N23", 1}},  {0x803F0FB4, {"Njp", 1}},
        {0x803F0FC0, {"N", 1}}, {0x803F0F8C, {"MS", 2}},    {0x803F0F98, {"HMS", 3}},  {0x803F0FA0, {"HS", 1}},
        {0x803F0FA8, {"OVER", 0}}, {0x804D50EC, {"OVERB", 0}}};
    std::string out;
    for (const auto& c : f.calls_to(at::text)) {
      EXPECT_EQ(c.arg(4), 0u);
      const auto it = formats.find(c.arg(5));
      if (it == formats.end()) {
        out += fmt::format("{} ?{:X}; ", text_name(c.arg(3)), c.arg(5));
        continue;
      }
      out += fmt::format("{} {}", text_name(c.arg(3)), it->second.first);
      for (u32 k = 0; k < it->second.second; ++k) out += fmt::format(" {}", c.arg(6 + k));
      if (c.arg(5) == 0x804D5110) {
        out += fmt::format(" {}", c.farg(1));
        EXPECT_TRUE(c.float_args());
      } else {
        EXPECT_FALSE(c.float_args());
      }
      out += "; ";
    }
    return out;
  }
  void run(u8 kind, u32 hide) {
    f.clear_calls();
    f.set_u8(kRecord + 2, kind);
    f.cpu().regs.gpr[3] = hide;
    f.call(at::panel);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  bool flag_call(u32 callee, u32 joint) const {
    for (const auto& c : f.calls_to(callee))
      if (c.arg(3) == joint && c.arg(4) == 0x10) return true;
    return false;
  }
};

constexpr u32 menu_joint(u32 i) { return kJoints + (kMenuRoot & 0xF0000) + 0x100 * i; }
constexpr u32 record_joint(u32 i) { return kJoints + (kRecordRoot & 0xF0000) + 0x100 * i; }

TEST_F(CssRecordPanel, MedalKindsCountsAndMedalJoints) {
  struct Case {
    u8 kind;
    u32 medal, count, flag, total, overall, overall_medal;
  };
  const Case cases[] = {
      {11, 0x8015D194, 0x80162BD8, 0x8015D0D8, 0x80162C48, 0x80162D1C, 0x80162D6C},
      {12, 0x8015D2BC, 0x80162DD4, 0x8015D200, 0x80162E44, 0x80162F18, 0x80162F68},
      {13, 0x8015D3E4, 0x80162FD0, 0x8015D328, 0x80163040, 0x80163114, 0x80163164},
  };
  for (const auto& c : cases) {
    for (const bool flags : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " flags " << flags);
      answers = {{c.medal, kMedal}, {c.count, 41}, {c.flag, flags ? 1u : 0u}, {c.total, 42},
                 {c.overall, flags ? 1u : 0u}, {c.overall_medal, 0x103}};
      run(c.kind, 0);
      EXPECT_EQ(texts(), "c1 F0 41; t1 F8 42; ");
      EXPECT_EQ(flag_call(at::clear_flags, menu_joint(66)), flags);
      EXPECT_EQ(flag_call(at::clear_flags, menu_joint(67)), flags);
      EXPECT_FALSE(flag_call(at::set_flags, menu_joint(66)));
      // Each kind's code (with stack slots of its own) shows the character's medal
      // from its first site and the overall medal from its second; kind 11's
      // come first (the clears are planted after 116 sites of the texts,
      // look-ups, animations and sets).
      const u32 first = 116 + 2 * (c.kind - 11u);
      EXPECT_EQ(testing::return_offsets(f, at::panel, at::clear_flags),
                flags ? (std::vector<u32>{4 * (first + 1), 4 * (first + 2)}) : std::vector<u32>{});
      // the medal joints posed at their value + 1 with the material mask
      std::vector<f64> frames;
      for (const auto& a : f.calls_to(at::foreach_anim))
        if (a.float_args()) {
          EXPECT_EQ(a.arg(5), 0x80u);
          frames.push_back(a.farg(1));
        }
      EXPECT_EQ(frames, flags ? (std::vector<f64>{3.0, 4.0}) : (std::vector<f64>{3.0}));
      for (const auto& g : {c.medal, c.count, c.flag}) EXPECT_EQ(f.calls_to(g).at(0).arg(3), kKind);

      // hidden: the character's lines emptied, its medal hidden, the totals still written
      run(c.kind, 1);
      EXPECT_EQ(texts(), "c1 empty; c2 empty; t1 F8 42; ");
      EXPECT_TRUE(flag_call(at::set_flags, menu_joint(66)));
      EXPECT_FALSE(flag_call(at::clear_flags, menu_joint(66)));
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025C020u, 0x80011E24u), (std::vector<u32>{308}));
  EXPECT_EQ(testing::return_offsets(f, 0x8025C020u, 0x80364C08u), (std::vector<u32>{372, 376}));
  EXPECT_EQ(testing::return_offsets(f, 0x8025C020u, 0x80370928u), (std::vector<u32>{420}));
}

TEST_F(CssRecordPanel, NumberOrTimeKindsAndTheTotalTime) {
  struct Case {
    u8 kind;
    std::map<u32, u32> answers;
    std::array<u8, 4> char_time, total_time;
    u32 japanese;
    std::string shown, hidden;
    bool total_joint_shown;
  };
  const Case cases[] = {
      {15, {{0x8016332C, 0xFFFFFFFF}, {0x801634D4, 1}}, {0, 12, 34, 56}, {1, 2, 3, 4}, 0,
       "c1 MS 12 34; c2 HS 56; t1 HMS 1 2 3; t2 HS 4; ", "c1 empty; c2 empty; t1 HMS 1 2 3; t2 HS 4; ", true},
      {15, {{0x8016332C, 77}, {0x801634D4, 1}}, {0, 0, 0, 0}, {0, 9, 8, 7}, 0,
       "c1 N15 77; t1 MS 9 8; t2 HS 7; ", "c1 empty; c2 empty; t1 MS 9 8; t2 HS 7; ", true},
      {15, {{0x8016332C, 77}, {0x801634D4, 0}}, {0, 0, 0, 0}, {0, 9, 8, 7}, 1, "c1 N15jp 77; t1 empty; t2 empty; ",
       "c1 empty; c2 empty; t1 empty; t2 empty; ", false},
      {17, {{0x8016365C, 1}, {0x80163690, 88}, {0x80163838, 0}}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0,
       "c1 N 88; t1 empty; t2 empty; ", "c1 empty; c2 empty; t1 empty; t2 empty; ", false},
      {17, {{0x8016365C, 0}, {0x80163838, 5}}, {99, 1, 2, 3}, {100, 4, 5, 6}, 1,
       "c1 HMS 99 1 2; c2 HS 3; t1 OVER; t2 OVERB; ", "c1 empty; c2 empty; t1 OVER; t2 OVERB; ", true},
      {18, {{0x801639C0, 0}, {0x80163B9C, 1}}, {100, 1, 2, 3}, {0, 5, 6, 7}, 0,
       "c1 OVER; c2 OVERB; t1 MS 5 6; t2 HS 7; ", "c1 empty; c2 empty; t1 MS 5 6; t2 HS 7; ", true},
      {18, {{0x801639C0, 3}, {0x801639F4, 0x12345}, {0x80163B9C, 1}}, {0, 0, 0, 0}, {0, 5, 6, 7}, 1,
       "c1 Njp 74565; t1 MS 5 6; t2 HS 7; ", "c1 empty; c2 empty; t1 MS 5 6; t2 HS 7; ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " -> " << c.shown);
    answers = c.answers;
    char_time = c.char_time;
    total_time = c.total_time;
    japanese = c.japanese;
    for (const u32 hide : {0u, 1u}) {
      run(c.kind, hide);
      EXPECT_EQ(texts(), hide ? c.hidden : c.shown) << hide;
      const u32 j3 = record_joint(3);
      EXPECT_EQ(flag_call(at::clear_flags_all, j3), c.total_joint_shown);
      EXPECT_EQ(flag_call(at::set_flags_all, j3), !c.total_joint_shown);
      // Each kind shows or hides the total time's tree from sites of its own
      // (kinds 15, 17, 18 in turn; the planted hides from 496, the shows from 512).
      const u32 site = c.kind == 15 ? 0 : c.kind == 17 ? 1 : 2;
      const std::vector<u32> at_site{(c.total_joint_shown ? 516u : 500u) + 4 * site};
      EXPECT_EQ(testing::return_offsets(f, at::panel, at::clear_flags_all),
                c.total_joint_shown ? at_site : std::vector<u32>{});
      EXPECT_EQ(testing::return_offsets(f, at::panel, at::set_flags_all),
                c.total_joint_shown ? std::vector<u32>{} : at_site);
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025C020u, 0x80371F9Cu), (std::vector<u32>{524}));
}

TEST_F(CssRecordPanel, DistancesInTenths) {
  const auto feet = [](u32 d) {
    const f32 m = (f32(d) / 30.4788f) * 10.0f;
    return f64(f32(i32(m)) / 10.0f);
  };
  const auto metres = [](u32 d) {
    const f32 m = (f32(d) / 100.0f) * 10.0f;
    return f64(f32(i32(m)) / 10.0f);
  };
  for (const u32 jp : {0u, 1u}) {
    for (const auto& [d, total] : {std::pair<u32, u32>{1234, 5000}, {0, 7}, {99999, 31}}) {
      SCOPED_TRACE(::testing::Message() << "jp " << jp << " " << d);
      japanese = jp;
      answers = {{0x801631CC, d}, {0x801631F0, total}};
      run(16, 0);
      const auto show = jp ? metres : feet;
      EXPECT_EQ(texts(), fmt::format("c1 D {}; t1 D {}; ", show(d), show(total)));
      EXPECT_EQ(f.calls_to(0x801631CC).at(0).arg(3), kKind);
      run(16, 1);
      EXPECT_EQ(texts(), fmt::format("c1 empty; c2 empty; t1 D {}; ", show(total)));
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025C020u, 0x8000AE58u), (std::vector<u32>{540}));
}

TEST_F(CssRecordPanel, ScoreKindsAndTheTwoPlayerKind) {
  struct Case {
    u8 kind;
    u32 character, total;
    u32 answer;
    std::string shown;
  };
  const Case cases[] = {
      {19, 0x80163DC4, 0x80163DE8, 0x12345, "c1 N 9029; t1 N 999; "},  // the low halfword
      {20, 0x80163E3C, 0x80163E60, 0xFFFF0007, "c1 N 7; t1 N 999; "},
      {21, 0x80163EB4, 0x80163ED8, 0x12345, "c1 N 74565; t1 N 999; "},  // the whole word
      {22, 0x80163F2C, 0x80163F50, 0x80000001, "c1 N 2147483649; t1 N 999; "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    answers = {{c.character, c.answer}, {c.total, 999}};
    run(c.kind, 0);
    EXPECT_EQ(texts(), c.shown);
    EXPECT_EQ(f.calls_to(c.character).at(0).arg(3), kKind);
    run(c.kind, 1);
    EXPECT_EQ(texts(), "c1 empty; c2 empty; t1 N 999; ");
  }
  answers = {{0x80163274, 0x50007}};
  run(23, 0);
  EXPECT_EQ(texts(), "c1 N23 7; ");
  run(23, 1);
  EXPECT_EQ(texts(), "c1 empty; c2 empty; ");
  // kinds without a record display
  for (const u8 kind : {0, 10, 14, 24, 255}) {
    SCOPED_TRACE(int(kind));
    run(kind, 0);
    EXPECT_EQ(texts(), "");
    run(kind, 1);
    EXPECT_EQ(texts(), "c1 empty; c2 empty; ");
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8025C020u, 0x803A70A0u), (std::vector<u32>{4, 8}));
}

TEST_F(CssRecordPanel, HidingSkipsCharacterTextsThatWereNotMade) {
  f.set_u32(0x804D6CDC, 0);
  run(14, 1);
  EXPECT_EQ(texts(), "c2 empty; ");
  f.set_u32(0x804D6CE0, 0);
  run(14, 1);
  EXPECT_EQ(texts(), "");
}

}  // namespace
}  // namespace korv::game::css_panel_record
