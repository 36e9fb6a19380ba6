// Player placement and the match-start hooks on the port fixture: several
// winners, the respawn lanes with their offsets and timers, placement with
// its facing direction and the calls it hands the slot's values to, a
// knocked-out player placed again or taken out, and the small globals.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_placement_test {
namespace {

// Guest addresses of the functions the tests run. fn_8016719C calls fn_80167638, which stays real
// in the placement test, while AKnockedOutPlayer replaces fn_8016719C itself with a stub.
constexpr u32 gm_MatchHasMultipleWinners = 0x80167140, fn_80167194 = 0x80167194, fn_8016719C = 0x8016719C,
              gm_80167320 = 0x80167320, gm_80167470 = 0x80167470, fn_8016758C = 0x8016758C,
              fn_80167638 = 0x80167638, gm_801677C0 = 0x801677C0, gm_801677E8 = 0x801677E8,
              gm_801677F0 = 0x801677F0;
// Callees that the fixture's constructor stubs, so a test sees them as recorded calls with their
// arguments instead of running them.
constexpr u32 gmVs_GetSceneState = 0x8016AE44, gm_GetStKind = 0x8016B004, Stage_80224DC8 = 0x80224DC8,
              Ground_801C5774 = 0x801C5774, Stage_80224E38 = 0x80224E38, Ground_801C38BC = 0x801C38BC,
              Camera_8002F3AC = 0x8002F3AC, SetSpawnPlatformPos = 0x80032D80, Player_80032FA4 = 0x80032FA4,
              SetSomePos = 0x80032EA0, CamBoundsTop = 0x80224A80, Player_80032768 = 0x80032768,
              SetFacing = 0x80033094, SetHPByIndex = 0x80034418, Player_80032070 = 0x80032070,
              ifStatus_802F6508 = 0x802F6508, Camera_800310E8 = 0x800310E8, GetCharacter = 0x80032330,
              GetFlagsBit1 = 0x8003565C, Player_80031EBC = 0x80031EBC, SetSlottype = 0x8003254C,
              fn_80169550 = 0x80169550, gm_8016A1F8 = 0x8016A1F8, fn_80169444 = 0x80169444,
              ifStatus_802F6788 = 0x802F6788, gm_8016A164 = 0x8016A164, gm_8016B094 = 0x8016B094,
              gm_8016B0E8 = 0x8016B0E8, GetStocks = 0x80033BD8, GetCostume = 0x80033198, gm_8016AC44 = 0x8016AC44,
              gm_GetCurrentGameMode = 0x801A4310, gm_801B97C4 = 0x801B97C4;
// gm_801674C4 and the callees that SinglePlayerRecordSetUp stubs for it; the fixture's constructor
// leaves these alone.
constexpr u32 gm_801674C4 = 0x801674C4, gm_1601_GetUnkData = 0x80169364, fn_80169574 = 0x80169574,
              fn_80169900 = 0x80169900, fn_8016989C = 0x8016989C, fn_8016A09C = 0x8016A09C, fn_80169434 = 0x80169434;
constexpr u32 kController = 0x8046B6A0, kStageInfo = 0x8049E6C8, kGlobal = 0x804D6598;
// Records of 14 bytes from +0x38, so lane(2) is kController + 0x54. The index is a lane for the
// timer at +0x08 and the character byte at +0x09, but a player's slot for the halfword at +0x06
// and the flags at +0x0C.
constexpr u32 lane(u32 h) { return kController + 0x38 + 14 * h; }

// Comparing bit patterns lets a NaN equal itself and tells -0 from +0, which a float comparison
// would not.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// The stubs capture the fixture and read its fields at call time, so a test steers the guest code
// by setting fields such as own_camera or stocks before a run, then checks the recorded calls, the
// guest memory and the write log.
class Placement : public ::testing::Test {
 protected:
  Placement() {
    f.register_unit("vantor/gm/gm_1601");
    // Returns the same base that lane() uses, so the guest code works on the records the tests
    // write and read.
    f.stub(gmVs_GetSceneState, [](rt::Cpu& c) { c.regs.gpr[3] = kController; });
    f.stub(gm_GetStKind, [this](rt::Cpu& c) { c.regs.gpr[3] = stage_kind; });
    f.stub(Stage_80224DC8, [this](rt::Cpu& c) { c.regs.gpr[3] = own_camera; });
    f.stub(Ground_801C5774, [](rt::Cpu& c) { c.regs.gpr[3] = 0x44; });
    // Writes the spawn point through the pointer in r3. Only x varies between cases; y and z are
    // fixed so that the positions handed on later can be recognised.
    f.stub(Stage_80224E38, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3], bits(spawn_x));
      rt::write32(c, c.regs.gpr[3] + 4, bits(7.5f));
      rt::write32(c, c.regs.gpr[3] + 8, bits(-1.25f));
    });
    f.stub(CamBoundsTop, [](rt::Cpu& c) { c.regs.fpr[1] = {123.5, 123.5}; });
    // The slot is mixed into the low byte under a filled high byte: slot 2 gives 0xAB12. A caller
    // that should keep one byte must end up with 0x12.
    f.stub(GetCharacter, [](rt::Cpu& c) { c.regs.gpr[3] = 0xAB00 | (0x10 + c.regs.gpr[3]); });
    // Bit 0x80 is set so that sign extension shows: slot 2 gives 0xCD82, whose low byte becomes
    // 0xFFFFFF82 when extended as signed and 0x82 when not.
    f.stub(GetCostume, [](rt::Cpu& c) { c.regs.gpr[3] = 0xCD80 | c.regs.gpr[3]; });
    // One bit per slot, so a test can have several players out at once.
    f.stub(GetFlagsBit1, [this](rt::Cpu& c) { c.regs.gpr[3] = (out_flags >> c.regs.gpr[3]) & 1; });
    f.stub(gm_8016A1F8, [this](rt::Cpu& c) { c.regs.gpr[3] = t_flag; });
    f.stub(fn_80169444, [this](rt::Cpu& c) { c.regs.gpr[3] = all_out; });
    f.stub(gm_8016B094, [this](rt::Cpu& c) { c.regs.gpr[3] = stock_match; });
    f.stub(gm_8016B0E8, [this](rt::Cpu& c) { c.regs.gpr[3] = rule_bit; });
    f.stub(GetStocks, [this](rt::Cpu& c) { c.regs.gpr[3] = stocks; });
    f.stub(gm_GetCurrentGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    for (const u32 s : {Ground_801C38BC, Camera_8002F3AC, Player_80032FA4, SetSomePos, SetFacing, SetHPByIndex,
                        Player_80032070, ifStatus_802F6508, Camera_800310E8, Player_80031EBC, SetSlottype,
                        fn_80169550, ifStatus_802F6788, gm_8016A164, gm_8016AC44, gm_801B97C4})
      f.stub(s);
    // The placement's two positions as they are when handed over.
    f.stub(SetSpawnPlatformPos, [this](rt::Cpu& c) { handed_p = read_vec(c, c.regs.gpr[4]); });
    f.stub(Player_80032768, [this](rt::Cpu& c) { handed_top = read_vec(c, c.regs.gpr[4]); });
    // The order within these lists matters, and a callee appears once per call site. The return
    // offsets expected below are four times the one-based position in the list: the fourth entry
    // returns at +16, the fifth at +20.
    plant_calls(f, gm_MatchHasMultipleWinners, {fn_80167194});
    plant_calls(f, fn_8016719C,
                {gmVs_GetSceneState, gm_GetStKind, Stage_80224DC8, Ground_801C5774, Stage_80224E38, Ground_801C38BC,
                 Camera_8002F3AC, fn_80167638, SetSpawnPlatformPos, Player_80032FA4, SetSomePos, CamBoundsTop,
                 Player_80032768, SetFacing, SetHPByIndex, Player_80032070, ifStatus_802F6508, Camera_800310E8});
    plant_calls(f, fn_80167638,
                {gmVs_GetSceneState, GetCharacter, Stage_80224E38, Stage_80224E38, gmVs_GetSceneState});
    plant_calls(f, fn_8016758C, {gmVs_GetSceneState});
    plant_calls(f, gm_80167320,
                {GetFlagsBit1, Player_80031EBC, SetSlottype, fn_80169550, gm_8016A1F8, fn_80169444, GetFlagsBit1,
                 ifStatus_802F6788, Player_80031EBC, SetSlottype, gm_8016A164, gm_8016B094, gm_8016B0E8, GetStocks,
                 gm_GetStKind, Stage_80224DC8, fn_8016719C, GetCostume, GetCharacter, gm_8016AC44});
    plant_calls(f, gm_80167470, {gm_GetCurrentGameMode, gm_801B97C4});
  }
  // Reads the raw words during the call, for comparison with bits().
  static std::vector<u32> read_vec(rt::Cpu& c, u32 a) {
    return {rt::read32(c, a), rt::read32(c, a + 4), rt::read32(c, a + 8)};
  }
  // Sets r3 to r5 and returns r3; a test that needs r6 or r7 sets them on the cpu beforehand. The
  // expectations count on the calls and the write log covering the latest run alone.
  u32 run(u32 addr, u32 r3 = 0, u32 r4 = 0, u32 r5 = 0) { return gm_records::call_with(f, addr, {r3, r4, r5}, &log); }
  std::vector<u32> targets() const { return gm_records::call_targets(f); }

  testing::PortFixture f;
  mem::WriteLog log;
  u32 stage_kind = 5, own_camera = 0, t_flag = 0, all_out = 0, stock_match = 0, rule_bit = 0, stocks = 0,
      game_mode = 2, out_flags = 0;
  f32 spawn_x = -3.0f;
  std::vector<u32> handed_p, handed_top;
};

// The team count at +0x0E decides when the byte at +0x06 is exactly 1, otherwise the player count
// at +0x0D does: teams 2 with two players and one team still gives 1. More than one winner gives
// 1, except that end value 7 gives 0 whatever the counts.
TEST_F(Placement, SeveralWinners) {
  constexpr u32 r = 0x80800000;
  struct Case {
    u8 end, teams, players, team_count;
    u32 result;
  } const cases[] = {
      {7, 0, 3, 3, 0}, {7, 1, 3, 3, 0}, {1, 1, 1, 2, 1}, {1, 1, 3, 1, 0},
      {8, 0, 2, 0, 1}, {0, 0, 1, 3, 0}, {0, 2, 2, 1, 1},
  };
  for (const Case& c : cases) {
    f.set_bytes(r, {0, 0, 0, 0, c.end, 0, c.teams});
    f.set_u8(r + 0x0D, c.players);
    f.set_u8(r + 0x0E, c.team_count);
    EXPECT_EQ(run(gm_MatchHasMultipleWinners, r), c.result)
        << fmt::format("end {} teams {} players {} teams first {}", c.end, c.teams, c.players, c.team_count);
  }
  // The top bit is set to show that the count comes back zero-extended.
  f.set_u8(r + 0x0D, 0xC3);
  EXPECT_EQ(run(fn_80167194, r), 0xC3u);
}

// fn_80167638 takes the first lane whose timer is zero, restarts that timer at 144 and stores the
// lane's x offset at D. With timers 1, 2, 0 it picks lane 2 and offset -16. When no lane is free
// it falls back to lane 0 with offset 0, restarting a timer that was still running.
TEST_F(Placement, RespawnLanes) {
  constexpr u32 P = 0x80810000, D = 0x80810010;
  struct Case {
    const char* what;
    std::vector<u8> timers;
    u32 lane;
    f32 dx;
  } const cases[] = {
      {"first lane free", {0, 0, 0, 0, 0, 0}, 0, 0.0f},
      {"lane 1", {144, 0, 0, 0, 0, 0}, 1, 16.0f},
      {"lane 2", {1, 2, 0, 0, 0, 0}, 2, -16.0f},
      {"lane 3", {1, 2, 3, 0, 9, 0}, 3, 32.0f},
      {"lane 4 offset 0", {1, 2, 3, 4, 0, 0}, 4, 0.0f},
      {"lane 5 offset 0", {1, 2, 3, 4, 5, 0}, 5, 0.0f},
      {"all taken: lane 0 again", {9, 8, 7, 6, 5, 4}, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 0xF7 sets the other seven bits, so the lane path must depend on bit 0x08 being clear.
    f.set_u8(kStageInfo + 0x8C, 0xF7);  // no spawn point of each player's own
    for (u32 h = 0; h < 6; ++h) {
      f.set_u8(lane(h) + 0x08, c.timers[h]);
      // A marker that no expected character byte equals, so a store to the wrong lane is noticed.
      f.set_u8(lane(h) + 0x09, 0xEE);
    }
    // Filled with ones because y and z are expected to be zero: they must be written, not merely
    // left alone.
    f.set_bytes(D, std::vector<u8>(12, 0xFF));
    // On the lane path the result is spawn point 0, not the player's slot 2, and the stage call
    // below gets the same 0.
    EXPECT_EQ(run(fn_80167638, 2, P, D), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), D), bits(c.dx));
    EXPECT_EQ(rt::read32(f.cpu(), D + 4), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), D + 8), 0u);
    for (u32 h = 0; h < 6; ++h) {
      // Just one timer may change. In the last case lane 0 goes from 9 back to 144 while the
      // others keep their values.
      EXPECT_EQ(rt::read8(f.cpu(), lane(h) + 0x08), h == c.lane ? 144 : c.timers[h]) << h;
      // 0x12 is the low byte of the 0xAB12 that the character stub returns for slot 2.
      EXPECT_EQ(rt::read8(f.cpu(), lane(h) + 0x09), h == c.lane ? 0x12 : 0xEE) << h;
    }
    const auto placed = f.calls_to(Stage_80224E38);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].arg(3), P);
    EXPECT_EQ(placed[0].arg(4), 0u);
    // The scene state read again for the lane's stores, and the lane's placement, from their own sites.
    EXPECT_EQ(testing::return_offsets(f, fn_80167638, gmVs_GetSceneState), (std::vector<u32>{4, 20}));
    EXPECT_EQ(testing::return_offsets(f, fn_80167638, Stage_80224E38), std::vector<u32>{16});
  }

  // A spawn point of each player's own: no lane is taken.
  f.set_u8(kStageInfo + 0x8C, 0x08);
  // With every lane free, a lane would be taken if bit 0x08 were ignored.
  for (u32 h = 0; h < 6; ++h) f.set_u8(lane(h) + 0x08, 0);
  f.set_bytes(D, std::vector<u8>(12, 0xFF));
  // Here the player's slot is the spawn point, so 3 is both returned and passed to the stage call.
  EXPECT_EQ(run(fn_80167638, 3, P, D), 3u);
  EXPECT_EQ(f.calls_to(Stage_80224E38)[0].arg(4), 3u);
  EXPECT_EQ(testing::return_offsets(f, fn_80167638, gmVs_GetSceneState), std::vector<u32>{4});
  EXPECT_EQ(testing::return_offsets(f, fn_80167638, Stage_80224E38), std::vector<u32>{12});
  // The log holds stores to other places too, so it is narrowed to the offset vector. The zeros
  // are expected in the order z, y, x.
  std::vector<u32> d_stores;
  for (const auto& e : log)
    if (e.addr >= D && e.addr < D + 12) d_stores.push_back(e.addr - D);
  EXPECT_EQ(d_stores, (std::vector<u32>{8, 4, 0}));
  for (u32 h = 0; h < 6; ++h) EXPECT_EQ(rt::read8(f.cpu(), lane(h) + 0x08), 0);

  // The countdown takes one from each running timer and stops at zero instead of wrapping to 255.
  // The timer is an unsigned byte: 255 becomes 254.
  const std::vector<u8> timers{0, 1, 144, 255, 0, 2}, counted{0, 0, 143, 254, 0, 1};
  for (u32 h = 0; h < 6; ++h) f.set_u8(lane(h) + 0x08, timers[h]);
  run(fn_8016758C);
  for (u32 h = 0; h < 6; ++h) EXPECT_EQ(rt::read8(f.cpu(), lane(h) + 0x08), counted[h]) << h;
}

// fn_8016719C(slot, k) gets its position from the stage when Stage_80224DC8 answers nonzero,
// otherwise from fn_80167638, and adds the x offset. Facing follows the final x: zero or above
// gives -1, anything else gives 1, including NaN. In the lane case -20 + 16 = -4, so the player
// faces 1.
TEST_F(Placement, PlacingAPlayer) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    u32 own_camera, stage_kind, k;
    f32 spawn_x;
    u8 stage_flags, slot_flags;
    f32 facing;
    f32 placed_x;
  } const cases[] = {
      {"stage camera, left of centre", 1, 5, 0, -3.0f, 0x00, 0x00, 1.0f, -3.0f},
      {"stage camera at centre", 1, 5, 0, 0.0f, 0x00, 0x80, -1.0f, 0.0f},
      {"stage camera at negative zero", 1, 5, 0, -0.0f, 0x04, 0x00, -1.0f, 0.0f},  // -0 + 0 is +0
      {"unordered position", 1, 76, 0, nan, 0x00, 0x00, 1.0f, nan},
      {"second fighter", 1, 5, 1, 4.0f, 0x00, 0x80, -1.0f, 4.0f},
      {"respawn lane", 0, 5, 0, -20.0f, 0x00, 0x00, 1.0f, -4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    own_camera = c.own_camera;
    // The filled upper half must be dropped: the stage call is expected to get the low halfword,
    // and the comparison with 76 must still match.
    stage_kind = 0xFFFF0000 | c.stage_kind;
    spawn_x = c.spawn_x;
    f.set_u8(kStageInfo + 0x8C, c.stage_flags);
    for (u32 h = 0; h < 6; ++h) f.set_u8(lane(h) + 0x08, h == 0 ? 1 : 0);  // lane 1: +16
    // The slot's halfword at +0x06, which must reach SetHPByIndex as its third argument.
    f.set_u16(lane(2) + 0x06, 0x1234);
    f.set_u8(lane(2) + 0x0C, c.slot_flags);
    // Emptied so that a missing call fails the size checks instead of passing on the previous
    // case's position.
    handed_p.clear();
    handed_top.clear();
    run(fn_8016719C, 2, c.k);

    std::vector<u32> want{gmVs_GetSceneState, gm_GetStKind, Stage_80224DC8};
    if (c.own_camera) {
      want.insert(want.end(), {Ground_801C5774, Stage_80224E38});
      // These two calls are made for k = 0 on a stage other than 76. The NaN case uses 76, which
      // also keeps it away from the float comparison of the arguments below.
      if (c.k == 0 && c.stage_kind != 76) want.insert(want.end(), {Ground_801C38BC, Camera_8002F3AC});
    } else {
      // The four calls come from fn_80167638, which runs for real here and so does not appear in
      // the list itself.
      want.insert(want.end(), {gmVs_GetSceneState, GetCharacter, Stage_80224E38, gmVs_GetSceneState});
    }
    want.push_back(SetSpawnPlatformPos);
    // Stage flag 0x04 suppresses both calls, while the hand-over of the spawn platform position
    // stays.
    if ((c.stage_flags & 0x04) == 0) want.insert(want.end(), {Player_80032FA4, SetSomePos});
    want.insert(want.end(), {CamBoundsTop, Player_80032768, SetFacing, SetHPByIndex, Player_80032070});
    // k = 1 skips the status call, and with it the camera call, even when the slot's 0x80 flag is
    // set as in the second fighter case.
    if (c.k != 1) {
      want.push_back(ifStatus_802F6508);
      if (c.slot_flags & 0x80) want.push_back(Camera_800310E8);
    }
    EXPECT_EQ(targets(), want);

    ASSERT_EQ(handed_p.size(), 3u);
    EXPECT_EQ(handed_p[0], bits(c.placed_x));
    EXPECT_EQ(handed_p[1], bits(7.5f));
    ASSERT_EQ(handed_top.size(), 3u);
    EXPECT_EQ(handed_top[0], bits(c.placed_x));
    EXPECT_EQ(handed_top[1], bits(123.5f));
    EXPECT_EQ(handed_top[2], bits(-1.25f));
    // The calls left after this filter take the player's slot as their first argument; the ones
    // skipped take something else or nothing.
    for (const auto& call : f.calls()) {
      if (call.target == gm_GetStKind || call.target == gmVs_GetSceneState || call.target == Ground_801C5774 ||
          call.target == Stage_80224DC8 ||
          call.target == Stage_80224E38 || call.target == CamBoundsTop || call.target == Camera_8002F3AC ||
          call.target == Camera_800310E8 || call.target == Ground_801C38BC)
        continue;
      EXPECT_EQ(call.arg(3), 2u) << fmt::format("{:08X}", call.target);
    }
    EXPECT_EQ(f.calls_to(Stage_80224DC8)[0].arg(3), c.stage_kind);
    EXPECT_EQ(f.calls_to(SetFacing)[0].farg(1), c.facing);
    const auto hp = f.calls_to(SetHPByIndex)[0];
    EXPECT_EQ(hp.arg(4), c.k);
    EXPECT_EQ(hp.arg(5), 0x1234u);
    EXPECT_EQ(f.calls_to(Player_80032070)[0].arg(4), c.k);
    if ((c.stage_flags & 0x04) == 0) {
      // The spawn point index comes from Ground_801C5774 on the stage path, and from fn_80167638's
      // result, 0, on the lane path.
      EXPECT_EQ(f.calls_to(Player_80032FA4)[0].arg(4), c.own_camera ? 0x44u : 0u);
    }
    if (c.own_camera && c.k == 0 && c.stage_kind != 76) {
      const auto g = f.calls_to(Ground_801C38BC)[0];
      EXPECT_EQ(static_cast<f32>(g.farg(1)), c.spawn_x);
      EXPECT_EQ(g.farg(2), 7.5);
    }
    // Placing reads the flag byte but must not clear the 0x80 bit.
    EXPECT_EQ(rt::read8(f.cpu(), lane(2) + 0x0C), c.slot_flags);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80167638u, 0x80224E38u), (std::vector<u32>{16}));
}

// gm_80167320(slot, k) first asks whether the player is out. If so, k = 0 takes the slot out and k
// = 1 does nothing more. If not, stocks are looked up when gm_8016B094 or gm_8016B0E8 answers
// nonzero, and with none left gm_8016AC44 is called instead of placing the player.
TEST_F(Placement, AKnockedOutPlayer) {
  struct Case {
    const char* what;
    u32 out_flags, k, t, all_out, stock_match, rule_bit, stocks;
    std::vector<u32> calls;
  } const cases[] = {
      {"out, second fighter", 1u << 2, 1, 0, 0, 0, 0, 0, {GetFlagsBit1}},
      {"out", 1u << 2, 0, 0, 0, 0, 0, 0, {GetFlagsBit1, Player_80031EBC, SetSlottype, fn_80169550}},
      {"no stock rule: placed again", 0, 0, 0, 0, 0, 0, 0,
       {GetFlagsBit1, gm_8016A1F8, gm_8016B094, gm_8016B0E8, gm_GetStKind, Stage_80224DC8, fn_8016719C}},
      {"stocks left", 0, 1, 1, 1, 1, 0, 2,
       {GetFlagsBit1, gm_8016A1F8, gm_8016B094, GetStocks, gm_GetStKind, Stage_80224DC8, fn_8016719C}},
      {"no stock left", 0, 0, 0, 0, 0, 1, 0,
       {GetFlagsBit1, gm_8016A1F8, gm_8016B094, gm_8016B0E8, GetStocks, GetCostume, GetCharacter, gm_8016AC44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    out_flags = c.out_flags;
    t_flag = c.t;
    all_out = c.all_out;
    stock_match = c.stock_match;
    rule_bit = c.rule_bit;
    stocks = c.stocks;
    // Stubbed so that placing shows as one call whose slot and k can be checked; the stub also
    // holds for the slot 0 run below.
    f.stub(fn_8016719C);
    run(gm_80167320, 2, c.k);
    EXPECT_EQ(targets(), c.calls);
    for (const auto& call : f.calls()) {
      if (call.target == SetSlottype) {
        EXPECT_EQ(call.arg(4), 3u);
      }
      if (call.target == fn_8016719C) {
        EXPECT_EQ(call.arg(3), 2u);
        EXPECT_EQ(call.arg(4), c.k);
      }
      if (call.target == gm_8016AC44) {
        EXPECT_EQ(call.arg(3), 0x12u);
        EXPECT_EQ(call.arg(4), 0xFFFFFF82u);  // the costume's low byte, sign-extended
      }
    }
  }

  // Slot 0 when the match ends for everyone: slots 1-5 leave, the out ones
  // with their status.
  out_flags = (1u << 2) | (1u << 5);
  // The stocks left case had this flag set for slot 2 without a call to fn_80169444, so that check
  // belongs to slot 0.
  t_flag = 1;
  all_out = 1;
  stock_match = 0;
  rule_bit = 0;
  run(gm_80167320, 0, 0);
  std::vector<u32> want{GetFlagsBit1, gm_8016A1F8, fn_80169444};
  for (u32 i = 1; i <= 5; ++i) {
    // Each of the slots 1 to 5 is asked and given its slot type; slots 2 and 5, the ones out, get
    // two more calls in between.
    want.push_back(GetFlagsBit1);
    if (out_flags >> i & 1) want.insert(want.end(), {ifStatus_802F6788, Player_80031EBC});
    want.push_back(SetSlottype);
  }
  // After the others have left, slot 0 carries on along the ordinary path and is placed, since no
  // stock rule applies.
  want.insert(want.end(), {gm_8016A164, gm_8016B094, gm_8016B0E8, gm_GetStKind, Stage_80224DC8, fn_8016719C});
  EXPECT_EQ(targets(), want);
  EXPECT_EQ(f.calls_to(fn_80169444)[0].arg(3), 2u);
  std::vector<u32> left;
  for (const auto& call : f.calls_to(SetSlottype)) left.push_back(call.arg(3));
  EXPECT_EQ(left, (std::vector<u32>{1, 2, 3, 4, 5}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80167320u, 0x80031EBCu), (std::vector<u32>{36, 36}));
  // The loop's SetSlottype is the tenth planted call, hence 40 for each of five slots; the
  // single-player exit would return at 12.
  EXPECT_EQ(testing::return_offsets(f, 0x80167320u, 0x8003254Cu), (std::vector<u32>{40, 40, 40, 40, 40}));
  EXPECT_EQ(testing::return_offsets(f, 0x80167320u, 0x8003565Cu), (std::vector<u32>{4, 28, 28, 28, 28, 28}));
}

// gm_801674C4 fills the record that gm_1601_GetUnkData returns from five arguments. The byte
// arguments carry extra high bits, which must be cut off: 0x1C1 is stored as 0xC1.
TEST_F(Placement, SinglePlayerRecordSetUp) {
  constexpr u32 u = 0x80830000;
  f.stub(gm_1601_GetUnkData, [](rt::Cpu& c) { c.regs.gpr[3] = u; });
  for (const u32 s : {fn_80169574, fn_80169900, fn_8016989C, fn_8016A09C, fn_80169434}) f.stub(s);
  plant_calls(f, gm_801674C4,
              {gm_1601_GetUnkData, fn_80169574, fn_80169900, GetCostume, GetCharacter, fn_8016989C, fn_8016A09C,
               fn_80169434});
  // The 0x0F background shows which bytes stay untouched, and that +0x10 gains bit 0x20 while
  // keeping the rest: 0x0F becomes 0x2F.
  f.set_bytes(u, std::vector<u8>(0x24, 0x0F));
  f.set_u8(u + 0x0D, 0x5D);
  // The fourth and fifth arguments, set here because run() passes just three.
  f.cpu().regs.gpr[6] = 0x3AA;
  f.cpu().regs.gpr[7] = 0x12345678;
  run(gm_801674C4, 0x1C1, 0x2C2, 0x3C3);
  EXPECT_EQ(targets(), (std::vector<u32>{gm_1601_GetUnkData, fn_80169574, fn_80169900, GetCostume, GetCharacter,
                                         fn_8016989C, fn_8016A09C, fn_80169434}));
  const std::vector<u8> head{0xC1, 33, 33, 0x0F, 0x0F, 0x0F, 0x0F, 0xC2, 0xC2, 0xC3, 0xAA};
  for (u32 k = 0; k < head.size(); ++k) EXPECT_EQ(rt::read8(f.cpu(), u + k), head[k]) << k;
  EXPECT_EQ(rt::read8(f.cpu(), u + 0x10), 0x2F);
  const auto a = f.calls_to(fn_80169574)[0];
  EXPECT_EQ(a.arg(3), 0xC2u);  // the byte at +0x07, as just stored
  EXPECT_EQ(a.arg(4), u + 0x20);
  const auto b = f.calls_to(fn_80169900)[0];
  EXPECT_EQ(b.arg(3), 0x5Du);  // the byte at +0x0D
  EXPECT_EQ(b.arg(4), u);
  EXPECT_EQ(b.arg(5), u + 0xA2);
  EXPECT_EQ(b.arg(6), u + 0x20);
  EXPECT_EQ(f.calls_to(GetCostume)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(GetCharacter)[0].arg(3), 0u);
  // Both bytes are passed zero-extended, so the costume arrives as 0x80, unlike the sign-extended
  // one given to gm_8016AC44.
  const auto c = f.calls_to(fn_8016989C)[0];
  EXPECT_EQ(c.arg(3), u);
  EXPECT_EQ(c.arg(4), 0x10u);  // the character's low byte
  EXPECT_EQ(c.arg(5), 0x80u);  // the costume's low byte
  EXPECT_EQ(c.arg(6), u + 0xA2);
  EXPECT_EQ(c.arg(7), u + 0x20);
  EXPECT_EQ(f.calls_to(fn_80169434)[0].arg(3), 0x12345678u);
}

TEST_F(Placement, HooksAndGlobals) {
  // gm_80167470 passes its arguments on in game mode 31; in mode 2, tried below, it makes no such
  // call.
  game_mode = 31;
  for (const u32 flag : {0u, 1u}) {
    run(gm_80167470, 0x1234, flag);
    ASSERT_EQ(f.calls_to(gm_801B97C4).size(), 1u);
    EXPECT_EQ(testing::call_text(f.calls_to(gm_801B97C4)[0]), fmt::format("801B97C4(00001234, {:08X})", flag))
        << "the player and the knocked-out fighter's flag, passed on";
  }
  game_mode = 2;
  run(gm_80167470, 0x1234);
  EXPECT_TRUE(f.calls_to(gm_801B97C4).empty());

  // Bytes 0-3, then the word pair at +0x18, then the one at +0x10.
  constexpr u32 r = 0x80820000;
  f.set_bytes(r, std::vector<u8>(0x24, 0x77));
  run(gm_801677C0, r);
  std::vector<u32> stored;
  // Stores are split into bytes, so the check fixes the order and extent of the clearing but not
  // the width of each store.
  for (const auto& e : log)
    for (u32 k = 0; k < e.data.size(); ++k) {
      EXPECT_EQ(e.data[k], 0);
      stored.push_back(e.addr + k - r);
    }
  std::vector<u32> want{0, 1, 2, 3};
  for (u32 k = 0x18; k < 0x20; ++k) want.push_back(k);
  for (u32 k = 0x10; k < 0x18; ++k) want.push_back(k);
  EXPECT_EQ(stored, want);
  for (u32 k = 0; k < 0x24; ++k) {
    // The gap from +0x04 to +0x0F and the bytes from +0x20 on must keep their old contents.
    const bool cleared = k < 4 || (k >= 0x10 && k < 0x20);
    EXPECT_EQ(rt::read8(f.cpu(), r + k), cleared ? 0 : 0x77) << k;
  }

  run(gm_801677E8, 0x1AB);
  EXPECT_EQ(rt::read8(f.cpu(), kGlobal), 0xAB);
  f.cpu().regs.gpr[3] = 0xFFFFFFFF;
  EXPECT_EQ(run(gm_801677F0) & 0xFF, 0xABu);
}

}  // namespace
}  // namespace korv::game::gm_records_placement_test
