// The results screen's fighter creation on the port fixture: no archive,
// the paired kinds, the facing, a winner's pose by held buttons, the random
// draw even under a preset pose, a loser's pose 4 with its scale from the
// name-tag height, the heights 100 per player, and what is recorded.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::results_fighter_pose_test {
namespace {

// Runs the ported function once per case with its callees stubbed, then checks the recorded calls,
// the bytes stored in the view and the returned value. The fixture fills the constant tables and
// installs stubs whose answers carry their arguments onward, so a wrong argument shows in a later
// call. run() writes one case into guest memory and makes the call. The stubs look up archive,
// random and height in the fixture only when called, so these must be set before the call is made.
constexpr u32 fn_8017A67C = 0x8017A67C;
constexpr u32 gm_80160438 = 0x80160438, lbArchive_LoadArchive = 0x80016BE0, Player_80036E20 = 0x80036E20,
              Player_SetPlayerCharacter = 0x800323A0, Player_SetCostumeId = 0x80033208,
              Player_SetPadPort = 0x800334CC, Player_SetSlottype = 0x8003254C,
              Player_SetFacingDirection = 0x80033094, TUL_Randi = 0x80380580, Player_80036F34 = 0x80036F34,
              Player_800360D8 = 0x800360D8, Player_SetScale = 0x80032C38, Player_80032A04 = 0x80032A04,
              Player_GetEntity = 0x80034110;
constexpr u32 kView = 0x8046E3AC, kResults = 0x8046E3D4, kPositions = 0x803B7B68, kScale = 0x803D6A18,
              kWinnerScale = 0x803D7058, kPads = 0x804C20BC;


// Everything up to height is input; created_kind and pose are the expected results. pose_override
// counts from one, with 0 for no preset, so 3 asks for pose 2.
struct Case {
  const char* what;
  u32 kind, i;
  u8 placing, byte2, pose_override;
  u32 held, random;
  f32 height;
  u32 created_kind, pose;
};

class ResultsFighterPose : public ::testing::Test {
 protected:
  ResultsFighterPose() {
    f.register_unit("vantor/gm/gm_1798");
    // The answer carries the kind: kind 5 gives 0x80C00005, which the loader stub below turns into
    // 0x80C01005. The creation call therefore shows which kind's archive it was handed.
    f.stub(gm_80160438, [this](rt::Cpu& c) { c.regs.gpr[3] = archive ? 0x80C00000 + c.regs.gpr[3] : 0; });
    f.stub(lbArchive_LoadArchive, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x1000; });
    f.stub(TUL_Randi, [this](rt::Cpu& c) { c.regs.gpr[3] = random; });
    f.stub(Player_800360D8, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(height), f64(height)}; });
    f.stub(Player_GetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80E00000 + c.regs.gpr[3]; });
    // r4 points at three words. They are copied during the call, because the caller may reuse that
    // memory once the stub has returned.
    f.stub(Player_80032A04, [this](rt::Cpu& c) {
      for (u32 w = 0; w < 3; ++w) placed.push_back(rt::read32(c, c.regs.gpr[4] + 4 * w));
    });
    for (const u32 a : {Player_80036E20, Player_SetPlayerCharacter, Player_SetCostumeId, Player_SetPadPort,
                        Player_SetSlottype, Player_SetFacingDirection, Player_80036F34, Player_SetScale})
      f.stub(a);
    // A loser's three words come first, then a winner's. The middle word of each is a filler that
    // must not turn up in a placing, since the height is worked out from the player index.
    const u32 pos[] = {0x3F000000, 0x11111111, 0x40400000, 0xC1200000, 0x22222222, 0x41F00000};
    for (u32 w = 0; w < 6; ++w) f.set_u32(kPositions + 0x74 + 4 * w, pos[w]);
    // Indexed by placing: 0.8125 belongs to placing 2 and 0.7 to placing 3. Entry 0 goes unused,
    // because a winner is scaled from another table.
    const f32 factors[] = {1.0f, 0.95f, 0.8125f, 0.7f};
    for (u32 n = 0; n < 4; ++n) f.set_f32(kPositions + 0x8C + 4 * n, factors[n]);
    // The loser's factor sits at 0x2C in a 48-byte record per kind, the winner's in a packed table
    // of one float per kind. Different slopes keep the two from being confused.
    for (u32 kind = 0; kind < 26; ++kind) {
      f.set_f32(kScale + 48 * kind + 0x2C, 0.9f + 0.013f * f32(kind));
      f.set_f32(kWinnerScale + 4 * kind, 0.6f + 0.021f * f32(kind));
    }
    // With no team mode set, the player's own placing byte decides who is a winner.
    f.set_u8(kResults + 0x06, 0);
    // The guest code's call sites, callee by callee in the order of the steps.
    plant_call_counts(f, fn_8017A67C,
                      {{gm_80160438, 2}, {lbArchive_LoadArchive, 1}, {Player_80036E20, 1},
                       {Player_SetPlayerCharacter, 1}, {Player_SetCostumeId, 1}, {Player_SetPadPort, 1},
                       {Player_SetSlottype, 1}, {Player_SetFacingDirection, 1}, {TUL_Randi, 1},
                       {Player_80036F34, 2}, {Player_800360D8, 1}, {Player_SetScale, 2}, {Player_80032A04, 2},
                       {Player_GetEntity, 1}});
  }
  // The return address of the k-th planted site (counted over all callees).
  static u32 site(u32 k) { return fn_8017A67C + 4 * (k + 1); }
  // One fixture serves all the cases, so the recorded calls and placed must be emptied here.
  // Otherwise the counts and at(0) look-ups would see an earlier case.
  void run(const Case& k) {
    placed.clear();
    random = k.random;
    height = k.height;
    const u32 p = kResults + 0x58 + 168 * k.i;
    f.set_u8(p + 0x05, k.placing);
    f.set_u8(p + 0x02, k.byte2);
    f.set_u8(kView + 0x24 + k.i, k.pose_override);
    f.set_u32(kPads + 68 * k.i, k.held);
    // 0xEE marks the pose and kind as unwritten, which lets the test without an archive prove that
    // neither was stored.
    f.set_u8(kView + 0x0E + k.i, 0xEE);
    f.set_u32(kView + 0x14 + 4 * k.i, 0xEEEEEEEE);
    f.clear_calls();
    f.cpu().regs.gpr[3] = k.kind;
    f.cpu().regs.gpr[4] = 0x15;
    f.cpu().regs.gpr[5] = k.i;
    f.call(fn_8017A67C);
  }
  testing::PortFixture f;
  bool archive = true;
  u32 random = 0;
  f32 height = 1.0f;
  std::vector<u32> placed;
};

TEST_F(ResultsFighterPose, PosesScalesAndPlaces) {
  // Buttons are tried in the order 0x200, 0x800, 0x400 for poses 0, 1, 2, so 0xC00 gives pose 1.
  // The first two cases answer 2 from the random stub, so a drawn pose would not pass for a chosen
  // one.
  const Case cases[] = {
      {"a winner holding 0x200 and 0x800", 5, 0, 0, 0, 0, 0xA00, 2, 1.0f, 5, 0},
      {"0x800 and 0x400", 5, 1, 0, 0, 0, 0xC00, 2, 1.0f, 5, 1},
      {"0x400", 3, 2, 0, 0, 0, 0x400, 2, 1.0f, 3, 2},
      {"no button: a random pose", 7, 3, 0, 0, 0, 0x1000, 1, 1.0f, 7, 1},
      {"a preset pose after the random draw", 7, 0, 0, 0, 3, 0, 0, 1.0f, 7, 2},
      {"a preset pose over a button", 7, 1, 0, 0, 1, 0x200, 0, 1.0f, 7, 0},
      {"kind 18 with byte 7 becomes 19", 18, 2, 0, 7, 0, 0x200, 0, 1.0f, 19, 0},
      {"kind 19 without it becomes 18", 19, 2, 0, 6, 0, 0x200, 0, 1.0f, 18, 0},
      {"a loser: pose 4 scaled by its height", 4, 1, 2, 0, 0, 0x200, 0, 17.5f, 4, 4},
      {"a loser in third place, kind 3", 3, 3, 3, 0, 1, 0, 0, 13.25f, 3, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    run(k);
    rt::Cpu& c = f.cpu();
    EXPECT_EQ(c.regs.gpr[3], 0x80E00000 + k.i);
    EXPECT_EQ(rt::read8(c, kView + 0x0E + k.i), k.pose);
    EXPECT_EQ(rt::read32(c, kView + 0x14 + 4 * k.i), k.created_kind);
    // The second archive lookup uses the kind as changed.
    const auto lookups = f.calls_to(gm_80160438);
    ASSERT_EQ(lookups.size(), 2u);
    EXPECT_EQ(lookups[0].arg(3), k.kind);
    EXPECT_EQ(lookups[1].arg(3), k.created_kind);
    EXPECT_EQ(f.calls_to(lbArchive_LoadArchive).at(0).arg(3), 0x80C00000 + k.created_kind);
    const auto made = f.calls_to(Player_80036E20).at(0);
    EXPECT_EQ((std::vector<u32>{made.arg(3), made.arg(4), made.arg(5)}),
              (std::vector<u32>{k.created_kind, 0x80C01000 + k.created_kind, 0}));
    EXPECT_EQ(f.calls_to(Player_SetPlayerCharacter).at(0).arg(4), k.created_kind);
    EXPECT_EQ(f.calls_to(Player_SetCostumeId).at(0).arg(4), 0x15u);
    EXPECT_EQ(f.calls_to(Player_SetPadPort).at(0).arg(4), k.i);
    EXPECT_EQ(f.calls_to(Player_SetSlottype).at(0).arg(4), 2u);
    EXPECT_EQ(f.calls_to(Player_SetFacingDirection).at(0).farg(1), k.created_kind == 3 ? -1.0 : 0.0);
    const bool winner = k.placing == 0;
    // 0xE00 covers the three pose buttons; 0x1000 lies outside it and so still leads to a draw.
    // The preset plays no part here: it replaces the pose but does not prevent the draw.
    const bool buttons = (k.held & 0xE00) != 0;
    EXPECT_EQ(f.calls_to(TUL_Randi).size(), winner && !buttons ? 1u : 0u);
    if (winner && !buttons) {
      EXPECT_EQ(f.calls_to(TUL_Randi)[0].arg(3), 3u);
    }
    EXPECT_EQ(f.calls_to(Player_80036F34).at(0).arg(4), k.pose);
    const f32 y = 100.0f * f32(k.i + 1);
    // Compared exactly, so the grouping of the float products matters. Kind 4 at placing 2 with
    // height 17.5 gives 0.952 * (0.8125 * (20 / 17.5)), about 0.884; a winner of kind 5 gives 1.8
    // * 0.705, about 1.269.
    const f64 scale = f32(winner ? 1.8f * (0.6f + 0.021f * f32(k.created_kind))
                                 : (0.9f + 0.013f * f32(k.created_kind)) *
                                       (std::vector<f32>{1.0f, 0.95f, 0.8125f, 0.7f}[k.placing] * (20.0f / k.height)));
    EXPECT_EQ(f.calls_to(Player_SetScale).at(0).farg(1), scale);
    EXPECT_EQ(placed, winner ? (std::vector<u32>{0xC1200000, std::bit_cast<u32>(y), 0x41F00000})
                             : (std::vector<u32>{0x3F000000, std::bit_cast<u32>(y), 0x40400000}));
    // A winner is placed and scaled before its creation, a loser after.
    std::vector<u32> order;
    for (const auto& call : f.calls())
      if (call.target == Player_80036F34 || call.target == Player_SetScale || call.target == Player_80032A04)
        order.push_back(call.target);
    EXPECT_EQ(order, winner ? (std::vector<u32>{Player_80032A04, Player_SetScale, Player_80036F34})
                            : (std::vector<u32>{Player_80036F34, Player_SetScale, Player_80032A04}));
    // The two archive look-ups from their own sites; a loser's creation, scale and
    // placing from the first site of each, a winner's from the second.
    EXPECT_EQ(lookups[0].lr, site(0));
    EXPECT_EQ(lookups[1].lr, site(1));
    // Sites are counted through the planted list: nine calls up to the facing direction take 0 to
    // 8 and the random draw takes 9, so the two creation sites are 10 and 11.
    EXPECT_EQ(f.calls_to(Player_80036F34).at(0).lr, site(winner ? 11 : 10));
    EXPECT_EQ(f.calls_to(Player_SetScale).at(0).lr, site(winner ? 14 : 13));
    EXPECT_EQ(f.calls_to(Player_80032A04).at(0).lr, site(winner ? 16 : 15));
  }
}

// A failed first look-up must end the function at once: it returns 0, makes no further call and
// leaves the stored pose and kind alone.
TEST_F(ResultsFighterPose, NoArchive) {
  archive = false;
  run({"no archive", 9, 2, 0, 0, 0, 0x200, 0, 1.0f, 9, 0});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kView + 0x0E + 2), 0xEE);
  EXPECT_EQ(rt::read32(f.cpu(), kView + 0x14 + 8), 0xEEEEEEEEu);
}

}  // namespace
}  // namespace korv::game::results_fighter_pose_test
