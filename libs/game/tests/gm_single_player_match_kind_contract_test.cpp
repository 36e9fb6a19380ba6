// The match-kind byte of the current single-player mode's run record, read by
// the match standings through the run-record accessor, both ported and
// nothing standing in between: only a mode without a record gives the
// accessor's -1, which the standings read as 1; every stored byte, 0xFF and
// the bytes at and above 0x80 included, reaches them zero-extended.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"

namespace korv::game::single_player_match_kind_contract {
namespace {

constexpr u32 kStandingsKind = 0x80171A88, kRecordMatchKind = 0x8017E0E4;
constexpr u32 kAdventureData = 0x8017E424, kAllStarData = 0x8017EB30;
constexpr u32 kInSinglePlayer = 0x8016B41C, kCurrentMode = 0x801A4310;
constexpr u32 kMatchKind = 0x0C;
// Classic, adventure and all-star modes and where their run records live.
constexpr u32 kClassic = 3, kAdventure = 4, kAllStar = 5;
constexpr u32 kClassicRecord = 0x80472CB0, kAdventureRecord = 0x80472C30, kAllStarRecord = 0x80473A18;

struct Scene {
  testing::PortFixture f;
  u32 mode = 0, in_single_player = 1;
  Scene() {
    f.register_unit("vantor/gm/gm_16F1");
    f.register_unit("vantor/gm/gm_17DB");
    f.register_unit("vantor/gm/gm_17E4");
    f.register_unit("vantor/gm/gm_17EB");
    plant_calls(f, kStandingsKind, {kInSinglePlayer, kRecordMatchKind});
    plant_calls(f, kRecordMatchKind, {kCurrentMode, kAdventureData, kAllStarData});
    f.stub(kInSinglePlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = in_single_player; });
    f.stub(kCurrentMode, [this](rt::Cpu& c) { c.regs.gpr[3] = mode; });
  }
  u32 standings_kind() {
    f.cpu().regs.gpr[3] = 0xDEADBEEF;
    f.call(kStandingsKind);
    return f.cpu().regs.gpr[3];
  }
};

TEST(SinglePlayerMatchKindContract, EveryStoredByteReachesTheStandingsZeroExtended) {
  struct Mode {
    u32 mode, record;
  };
  constexpr Mode kModes[] = {{kClassic, kClassicRecord}, {kAdventure, kAdventureRecord}, {kAllStar, kAllStarRecord}};
  constexpr u8 kBytes[] = {0x00, 0x01, 0x08, 0x7F, 0x80, 0xFE, 0xFF};
  for (const Mode& m : kModes) {
    for (const u8 b : kBytes) {
      SCOPED_TRACE(::testing::Message() << "mode " << m.mode << " byte " << int(b));
      Scene s;
      s.mode = m.mode;
      s.f.set_u8(m.record + kMatchKind, b);
      EXPECT_EQ(s.standings_kind(), u32(b));
    }
  }
}

TEST(SinglePlayerMatchKindContract, OnlyAModeWithoutARecordReadsAsOne) {
  // Modes 2 and 6 border the three with records; 0x103 has the low byte of
  // classic, which is all the accessor looks at.
  struct Case {
    u32 mode;
    u32 expected;
  };
  constexpr Case kCases[] = {{2, 1}, {6, 1}, {0x103, 0xFF}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mode);
    Scene s;
    s.mode = c.mode;
    s.f.set_u8(kClassicRecord + kMatchKind, 0xFF);
    EXPECT_EQ(s.standings_kind(), c.expected);
  }
}

TEST(SinglePlayerMatchKindContract, OutsideTheSinglePlayerModesTheRecordIsNotAsked) {
  Scene s;
  s.in_single_player = 0;
  s.mode = kAllStar;
  s.f.set_u8(kAllStarRecord + kMatchKind, 0xFF);
  EXPECT_EQ(s.standings_kind(), 0u);
  EXPECT_TRUE(s.f.calls_to(kCurrentMode).empty());
}

}  // namespace
}  // namespace korv::game::single_player_match_kind_contract
