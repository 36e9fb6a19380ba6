// The bonus event recorders in one table: each one's condition, and which
// bonus it sets or counts for which slot; the team test of the push-off pair
// and the first-holder search.
#include <array>
#include <limits>
#include <vector>

#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

// Drives each bonus recorder with chosen registers and compares the bonus operations it issues
// with a table row. The set and add routines are stubs, so the recorded calls are themselves the
// result, and ops() turns the new ones into Op values after each row. The answers that steer a
// recorder come from the fixture's holder and teams fields, which the stubs read at call time and
// which must therefore be set before the call.
constexpr u32 kSetCount = 0x80038788, kAddOne = 0x80038824, kBonusWord = 0x80039418, kTeams = 0x8016B168,
              kGetTeam = 0x80033370;

// A bonus operation as recorded: set (slot, id, 1) or add one (slot, id).
struct Op {
  bool set;
  u32 slot, id;
  // Lets whole vectors be compared, so the order of the operations counts as well as their
  // contents.
  bool operator==(const Op&) const = default;
};

struct BonusEvents : Sub23b {
  BonusEvents() {
    f.register_unit("vantor/pl/plbonuslib");
    f.stub(kSetCount);
    f.stub(kAddOne);
    // Answers 1 for the one slot in holder. The default 99 matches no slot, so nobody holds the
    // bonus.
    f.stub(kBonusWord, [this](rt::Cpu& c) { c.regs.gpr[3] = holder == c.regs.gpr[3] ? 1 : 0; });
    f.stub(kTeams, [this](rt::Cpu& c) { c.regs.gpr[3] = teams; });
    // Pairs the slots into teams: 4 and 5 are both team 2, while 1 is team 0.
    f.stub(kGetTeam, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] / 2; });
    for (const u32 fn : {0x8003E0E8u, 0x8003EA40u, 0x8003FE1Cu, 0x8003FE40u, 0x8004065Cu}) plant_bl_calls(f, fn, {kAddOne});
    for (const u32 fn : {0x8003E114u, 0x8003FDA0u, 0x8003FDF4u, 0x80040614u}) plant_bl_calls(f, fn, {kSetCount});
    plant_bl_calls(f, 0x800403C0, {kGetStats, kSetCount});
    plant_bl_calls(f, 0x8003E058, {kAddOne, kTeams, kGetTeam, kGetTeam, kAddOne});
    for (const u32 fn : {0x8003FE64u, 0x8003FED0u}) plant_bl_calls(f, fn, {kBonusWord, kSetCount});
    // The limit for bonus 65; the next line is the limit for bonus 45. Both limits are themselves
    // accepted.
    f.set_f32(kCommonData + 0x84, 3.0f);
    f.set_f32(kCommonData + 0x4C, 10.0f);
  }
  // The bonus operations since the last look.
  std::vector<Op> ops() {
    std::vector<Op> out;
    const auto& calls = f.calls();
    // Starts where the last look ended, because the log keeps the calls of earlier rows. Lookups
    // and team queries are passed over.
    for (size_t i = seen; i < calls.size(); ++i) {
      const auto& c = calls[i];
      if (c.target == kSetCount) {
        EXPECT_EQ(c.arg(5), 1u);
        out.push_back({true, c.arg(3), c.arg(4)});
      }
      if (c.target == kAddOne) out.push_back({false, c.arg(3), c.arg(4)});
    }
    seen = calls.size();
    return out;
  }
  u32 holder = 99, teams = 0;
  size_t seen = 0;
};

TEST_F(BonusEvents, EachRecorderTestsItsConditionAndOperatesItsBonus) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    const char* what;
    u32 fn;
    std::array<u32, 5> r;
    f64 f1;
    u32 holder, teams;
    std::vector<Op> ops;
  };
  // Registers are listed from r3 on. Bonus 65 needs f1 at or below 3.0, and bonus 45 needs a
  // nonzero f1 at or below 10.0; NaN fails both. Bonus 155 needs r6 clear and r5 equal to r7. The
  // pair at 0x8003E058 first counts 63 for r5, then 62 for r3 unless r3 is 6 or, in team mode,
  // shares r5's team. Any nonzero answer means team mode.
  for (const Case& c : std::vector<Case>{
           {"64 when the flag is clear", 0x8003E0E8, {2, 0}, 0, 99, 0, {{false, 2, 64}}},
           {"64 not with a flag", 0x8003E0E8, {2, 1}, 0, 99, 0, {}},
           {"65 at the threshold", 0x8003E114, {3, 7}, 3.0, 99, 0, {{true, 3, 65}}},
           {"65 not above", 0x8003E114, {3, 7}, 3.5, 99, 0, {}},
           {"65 not for a NaN", 0x8003E114, {3, 7}, nan, 99, 0, {}},
           {"155 when the victim is the record's slot", 0x8003EA40, {1, 1, 4, 0, 4}, 0, 99, 0, {{false, 1, 155}}},
           {"155 not for a second victim", 0x8003EA40, {1, 0, 4, 1, 4}, 0, 99, 0, {}},
           {"155 not for another slot", 0x8003EA40, {1, 0, 4, 0, 5}, 0, 99, 0, {}},
           {"91 set", 0x8003FDA0, {5}, 0, 99, 0, {{true, 5, 91}}},
           {"196 set", 0x8003FDF4, {0}, 0, 99, 0, {{true, 0, 196}}},
           {"10 counted", 0x8003FE1C, {4}, 0, 99, 0, {{false, 4, 10}}},
           {"75 counted", 0x8003FE40, {4}, 0, 99, 0, {{false, 4, 75}}},
           {"197 set after the lookup", 0x800403C0, {2}, 0, 99, 0, {{true, 2, 197}}},
           {"45 under the threshold", 0x80040614, {1, 9}, 10.0, 99, 0, {{true, 1, 45}}},
           {"45 not for 0.0", 0x80040614, {1, 9}, 0.0, 99, 0, {}},
           {"45 not for -0.0", 0x80040614, {1, 9}, -0.0, 99, 0, {}},
           {"45 not for a NaN", 0x80040614, {1, 9}, nan, 99, 0, {}},
           {"45 for a negative value", 0x80040614, {1, 9}, -1.0, 99, 0, {{true, 1, 45}}},
           {"120 when the flag is clear", 0x8004065C, {3, 0}, 0, 99, 0, {{false, 3, 120}}},
           {"120 not with a flag", 0x8004065C, {3, 2}, 0, 99, 0, {}},
           {"26 to the first holder", 0x8003FE64, {1}, 0, 99, 0, {{true, 1, 26}}},
           {"26 already held", 0x8003FE64, {1}, 0, 3, 0, {}},
           {"130 to the first holder", 0x8003FED0, {2, 0}, 0, 99, 0, {{true, 2, 130}}},
           {"130 not with a flag", 0x8003FED0, {2, 1}, 0, 99, 0, {}},
           {"62 and 63", 0x8003E058, {1, 9, 4, 9}, 0, 99, 0, {{false, 4, 63}, {false, 1, 62}}},
           {"no other player: only 63", 0x8003E058, {6, 9, 4, 9}, 0, 99, 0, {{false, 4, 63}}},
           {"a team mate in team mode: only 63", 0x8003E058, {5, 9, 4, 9}, 0, 99, 1, {{false, 4, 63}}},
           {"team mode answered 2", 0x8003E058, {5, 9, 4, 9}, 0, 99, 2, {{false, 4, 63}}},
           {"team mode answered the sign bit", 0x8003E058, {5, 9, 4, 9}, 0, 99, 0x80000000, {{false, 4, 63}}},
           {"another team in team mode", 0x8003E058, {1, 9, 4, 9}, 0, 99, 1, {{false, 4, 63}, {false, 1, 62}}},
           {"oneself outside team mode", 0x8003E058, {4, 9, 4, 9}, 0, 99, 0, {{false, 4, 63}, {false, 4, 62}}},
       }) {
    SCOPED_TRACE(c.what);
    holder = c.holder;
    teams = c.teams;
    const size_t looked = f.calls_to(kBonusWord).size();
    for (u32 i = 0; i < 5; ++i) regs().gpr[3 + i] = c.r[i];
    regs().fpr[1].ps0 = c.f1;
    f.call(c.fn);
    EXPECT_EQ(ops(), c.ops);
    if (c.fn == 0x8003FE64 && c.holder == 3) {
      // The search stops at the first holder.
      const auto searched = f.calls_to(kBonusWord);
      // With slot 3 as holder, slots 0 to 3 are asked and slots 4 and 5 are not: four more lookups
      // than before the row.
      ASSERT_EQ(searched.size(), looked + 4);
      for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(searched[looked + i].arg(3), i);
        EXPECT_EQ(searched[looked + i].arg(4), 26u);
      }
    }
  }
  // The first two team queries must come from the row with slots 5 and 4 in team mode. Had the
  // earlier rows outside team mode asked for teams, slot 1 or 6 would show up here.
  const auto teams_asked = f.calls_to(kGetTeam);
  ASSERT_GE(teams_asked.size(), 2u);
  EXPECT_EQ(teams_asked[0].arg(3), 4u);  // r5 first, then r3
  EXPECT_EQ(teams_asked[1].arg(3), 5u);
}

}  // namespace
}  // namespace korv::game::sub23b
