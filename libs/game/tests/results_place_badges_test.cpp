// The results screen's place badges on the port fixture: which players get
// one, which model set each place takes, the position copied into the
// badge's joint, and when the joint's matrix is marked dirty.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/records/match_result.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::results_place_badges_test {
namespace {

namespace mr = match_result;

// Runs fn_80176D3C on a match record built in guest memory and checks what it asks of the stubbed
// object and joint functions. The constructor lays out the match, the model table and the
// positions; a test then writes its players and flags_for before run(), because the joint stub
// reads flags_for during the call. The call log gives badge owners, model sets and dirty marks,
// while guest memory gives the positions stored in the joints. run() clears the log first, which
// also restarts the stubs' numbering of objects and joints.
constexpr u32 fn_80176D3C = 0x80176D3C;
constexpr u32 GObj_Create = 0x803901F0, TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C,
              TUL_GObj_SetupProc = 0x8038FD54, TUL_JObjLoadJoint = 0x80370E44, TUL_JObjReqAnimAll = 0x8036F8BC,
              TUL_JObjAnimAll = 0x80370928, TUL_JObjSetMtxDirtySub = 0x803732E8, assert_fn = 0x80388220,
              gm_8016895C = 0x8016895C, fn_80179F6C = 0x80179F6C;
constexpr u32 kScreenModels = 0x8046DBFC, kMatchEndPtr = 0x8046DC7C;
constexpr u32 kMatch = 0x80A00000, kModels = 0x80A80000, kPositions = 0x80A90000, kJoints = 0x80B00000;

class PlaceBadges : public ::testing::Test {
 protected:
  PlaceBadges() {
    f.register_unit("vantor/gm/gmresult");
    for (u32 stub : {GObj_SetupGXLink, TUL_GObj_SetupProc, TUL_JObjReqAnimAll, TUL_JObjAnimAll,
                     TUL_JObjSetMtxDirtySub, TUL_GObjObject_80390A70, gm_8016895C, fn_80179F6C})
      f.stub(stub);
    // FAIL returns from this handler only, so the test is marked as failed without being stopped
    // at this point.
    f.stub(assert_fn, [](rt::Cpu&) { FAIL() << "assertion reached"; });
    f.stub(GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80B80000 + 0x100 * u32(f.calls_to(GObj_Create).size()); });
    // Joint k loaded has the flags of flags_for[k].
    f.stub(TUL_JObjLoadJoint, [this](rt::Cpu& c) {
      // The current call is already in the log when its handler runs, so the first joint has k = 0
      // and lands at kJoints itself.
      const u32 k = u32(f.calls_to(TUL_JObjLoadJoint).size()) - 1;
      const u32 j = kJoints + 0x100 * k;
      rt::write32(c, j + 0x14, k < flags_for.size() ? flags_for[k] : 0);
      c.regs.gpr[3] = j;
    });
    f.set_u32(kMatchEndPtr, kMatch);
    // The field points at the word that holds the model table.
    f.set_u32(kScreenModels, kModels - 4);
    f.set_u32(kModels - 4, kModels);
    // D[1..3]: the sets of places 3, 2, 1, each a joint description word.
    for (u32 n = 0; n < 4; ++n) {
      // Entry n leads to a word holding 0x80C00000 + n, so the argument of TUL_JObjLoadJoint tells
      // which entry was used: 0x80C00003 is entry 3, the set of place 1.
      f.set_u32(kModels + 4 * n, kModels + 0x100 * (n + 1));
      f.set_u32(kModels + 0x100 * (n + 1), 0x80C00000 + n);
    }
    // Twelve different words, three for each of four players, so a position taken from another
    // player or axis fails the comparison.
    for (u32 i = 0; i < 12; ++i) f.set_u32(kPositions + 4 * i, 0x41000000 + 0x10000 * i);
  }
  void player(u32 i, u8 slot_type, u8 standing, u8 team = 0) {
    f.set_u8(mr::player(kMatch, i) + mr::player_result::slot_type, slot_type);
    f.set_u8(mr::player(kMatch, i) + mr::player_result::rank, standing);
    f.set_u8(mr::player(kMatch, i) + mr::player_result::team, team);
  }
  void run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kPositions;
    f.call(fn_80176D3C);
  }

  testing::PortFixture f;
  // Indexed by the order of loading, not by player slot; a joint past the end gets flags 0.
  std::vector<u32> flags_for;
};

TEST_F(PlaceBadges, PlacesAndTheirModelSets) {
  struct Case {
    u8 end_code, team_match;
    std::array<u8, 4> slot_type, standing;
    std::vector<u32> players, sets;  // badge owners and their joint descriptions
  };
  // With end code 0 a standing of 0 gets no badge, and 9 takes the same set as place 3. With end
  // code 7 the standings 0, 4 and 1 all take the set of place 1, while 8 treats the same players
  // as code 0 would. Slot type 3 gets no badge in these cases.
  const Case cases[] = {
      {0, 0, {0, 0, 0, 0}, {1, 2, 3, 9}, {0, 1, 2, 3}, {0x80C00003, 0x80C00002, 0x80C00001, 0x80C00001}},
      {0, 0, {0, 3, 1, 0}, {0, 1, 2, 1}, {2, 3}, {0x80C00002, 0x80C00003}},
      {7, 0, {0, 0, 3, 0}, {0, 4, 2, 1}, {0, 1, 3}, {0x80C00003, 0x80C00003, 0x80C00003}},
      {8, 0, {0, 0, 3, 0}, {0, 4, 2, 1}, {1, 3}, {0x80C00001, 0x80C00003}},
      // Team match: the place of each player's team (team t has rank 3 - t).
      {0, 1, {0, 0, 0, 3}, {1, 1, 1, 1}, {0, 1, 2}, {0x80C00001, 0x80C00002, 0x80C00003}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "end " << int(k.end_code) << " team " << int(k.team_match));
    f.set_u8(kMatch + mr::end_code, k.end_code);
    f.set_u8(kMatch + mr::team_match, k.team_match);
    // The ranks are 3, 2, 1, 0 and, by wraparound, 255. They are written for the non-team cases
    // too, where the standings must still decide.
    for (u32 t = 0; t < 5; ++t) f.set_u8(mr::team(kMatch, t) + mr::team_result::rank, static_cast<u8>(3 - t));
    for (u32 i = 0; i < 4; ++i) player(i, k.slot_type[i], k.standing[i], static_cast<u8>(i));
    flags_for = {0x02000000, 0x02000000, 0x02000000, 0x02000000};
    run();
    std::vector<u32> owners, sets;
    for (const auto& c : f.calls_to(fn_80179F6C)) owners.push_back(c.arg(3));
    for (const auto& c : f.calls_to(TUL_JObjLoadJoint)) sets.push_back(c.arg(3));
    EXPECT_EQ(owners, k.players);
    EXPECT_EQ(sets, k.sets);
    const auto creates = f.calls_to(GObj_Create);
    ASSERT_EQ(creates.size(), k.players.size());
    for (const auto& c : creates) EXPECT_EQ((std::vector<u32>{c.arg(3), c.arg(4), c.arg(5)}), (std::vector<u32>{14, 15, 0}));
    // Each badge joint holds its player's position.
    for (u32 n = 0; n < k.players.size(); ++n) {
      // n counts badges and players[n] is the slot: in the second case joint 0 must hold the
      // position of player 2, found at kPositions + 24.
      const u32 j = kJoints + 0x100 * n, p = kPositions + 12 * k.players[n];
      for (u32 w = 0; w < 3; ++w) EXPECT_EQ(rt::read32(f.cpu(), j + 0x38 + 4 * w), rt::read32(f.cpu(), p + 4 * w));
    }
  }
}

TEST_F(PlaceBadges, MatrixDirtyTest) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  const Case cases[] = {
      {0x00000000, true},  {0x02000000, false}, {0x40000000, false}, {0x40800000, true},
      {0x00000040, true},  {0x00800040, true},  {0x42000000, false}, {0x00800000, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.flags);
    f.set_u8(kMatch + mr::end_code, 0);
    f.set_u8(kMatch + mr::team_match, 0);
    player(0, 0, 1);
    // Slot type 3 leaves player 0 as the only badge owner, so flags_for[0] belongs to the one
    // joint loaded, at kJoints.
    for (u32 i = 1; i < 4; ++i) player(i, 3, 1);
    flags_for = {k.flags};
    run();
    const auto dirty = f.calls_to(TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(dirty.size(), k.dirty ? 1u : 0u);
    if (k.dirty) {
      EXPECT_EQ(dirty[0].arg(3), kJoints);
    }
  }
}

}  // namespace
}  // namespace korv::game::results_place_badges_test
