// The results fighter view's set-up on the port fixture: the engine set-up
// calls in order with their arguments, the shared scratch image, the copy of
// the match result, the flag bits, layout tables and per-player defaults in
// their store order (and end kind 7 placing everyone second), the scene
// light handed from the results scene data, and each player's two snapshot
// images sized by placing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "stub_call_args.h"

namespace korv::game::results_scene_setup_test {
namespace {

constexpr u32 fn_8017AA78 = 0x8017AA78, fn_8017A004 = 0x8017A004, fn_8017A9B4 = 0x8017A9B4;
constexpr u32 memzero = 0x8000C160, lbBgFlash_800208EC = 0x800208EC, Camera_Init = 0x80028B9C, lb_8000FCDC = 0x8000FCDC,
              mpColl_80041C78 = 0x80041C78, Ground_801C0378 = 0x801C0378, Stage_802251E8 = 0x802251E8,
              Stage_8022524C = 0x8022524C, Item_80266FA8 = 0x80266FA8, Item_80266FCC = 0x80266FCC,
              efLib_Init = 0x8005B4B8, efAsync_LoadSync = 0x8006737C, ftDemo_ObjAllocInit = 0x800BEB28,
              Player_InitAllPlayers = 0x80036D58, lb_800121FC = 0x800121FC, fn_80174274 = 0x80174274,
              GObj_Create = 0x803901F0, lb_80011AC4 = 0x80011AC4, TUL_GObjObject_80390A70 = 0x80390A70,
              GObj_SetupGXLink = 0x8039069C;

// The regions of the view touch: the result copy starts at +0x28 and its 8828 (0x227C) bytes end
// at +0x22A4, exactly where the inset X table begins. A copy one byte too long would therefore run
// into the layout tables.
constexpr u32 kImages = 0x8046E1B0, kView = 0x8046E3AC, kResults = kView + 0x28, kResultsSize = 8828;
// Four 24-byte descriptors for the full images, followed directly by four for the insets (0x104 +
// 4 * 24 = 0x164) and then the scratch image at 0x1C4. The 260 bytes the set-up clears end right
// where full(0) starts.
constexpr u32 full(u32 i) { return kImages + 0x104 + 24 * i; }
constexpr u32 inset(u32 i) { return kImages + 0x164 + 24 * i; }
constexpr u32 kScratch = kImages + 0x1C4;
constexpr u32 kInsetX = kView + 0x22A4, kInsetY = kView + 0x22AC, kSnapWidth = kView + 0x22B4,
              kInsetWidth = kView + 0x22BC, kSnapHeight = kView + 0x22C4, kInsetHeight = kView + 0x22CC,
              kWinnerShift = kView + 0x22D4, kBlock = kView + 0x22F4;
constexpr u32 kSource = 0x80A00000, kOverrides = 0x80A10000;
// Two adjacent 32-byte tables, eight bytes per player: kScoreTable is copied to kWinnerShift and
// kBlockTable to kBlock.
constexpr u32 kScoreTable = 0x803D7038, kBlockTable = 0x803D7018;
// The six layout tables and the view field each fills, in the set-up's order.
constexpr std::array<std::array<u32, 2>, 6> kTables = {{{0x804D3FD0, kSnapWidth},
                                                        {0x804D3FD8, kSnapHeight},
                                                        {0x804D3FE0, kInsetWidth},
                                                        {0x804D3FE8, kInsetHeight},
                                                        {0x804D3FF0, kInsetY},
                                                        {0x804D3FF8, kInsetX}}};

u32 source_player(u32 i) { return kSource + 0x58 + 168 * i; }
u32 player(u32 i) { return kResults + 0x58 + 168 * i; }
u32 team(u32 t) { return kResults + 0x24 + 12 * t; }
// Multiplying by the odd number 7 gives 256 different bytes before the pattern repeats, so a byte
// copied from a nearby wrong offset does not match.
u8 pattern(u32 n) { return u8(n * 7 + 3); }

// Holds the stubbed engine, a patterned match result at kSource and the recordings the tests
// compare. Tests of the whole set-up go through run_setup; those of fn_8017A004 and fn_8017A9B4
// write the state these read and call them directly.
class SceneSetup : public ::testing::Test {
 protected:
  SceneSetup() {
    f.register_unit("vantor/gm/gm_1798");
    for (const u32 a : {memzero, lbBgFlash_800208EC, Camera_Init, lb_8000FCDC, mpColl_80041C78, Ground_801C0378,
                        Stage_802251E8, Stage_8022524C, Item_80266FA8, Item_80266FCC, efLib_Init, efAsync_LoadSync,
                        ftDemo_ObjAllocInit, Player_InitAllPlayers, TUL_GObjObject_80390A70, GObj_SetupGXLink})
      f.stub(a);
    // The image set-up records the address word it was handed.
    f.stub(lb_800121FC, [this](rt::Cpu& c) {
      // Read during the call, because the word's value at that moment is what shows whether it was
      // cleared beforehand.
      image_words.push_back(rt::read32(c, c.regs.gpr[3]));
      // When the full image is being filled, this samples the inset's word of the same player,
      // which shows whether that one has been cleared yet. For other descriptors it reads an
      // unrelated address, just to keep the two vectors the same length.
      other_words.push_back(rt::read32(c, c.regs.gpr[3] == full(image_player) ? inset(image_player) : 0x80A20000));
    });
    // The set-up takes the address of the match result from this call's return value, so the stub
    // points it at the patterned bytes.
    f.stub(fn_80174274, [](rt::Cpu& c) { c.regs.gpr[3] = kSource; });
    std::vector<u8> source(kResultsSize + 4);
    for (u32 n = 0; n < source.size(); ++n) source[n] = pattern(n);
    f.set_bytes(kSource, source);
  }
  // Writes the inputs and stale destination values, then runs the set-up with the override bytes'
  // address in r3 and keeps the log of its writes. Other source bytes a test changed beforehand
  // stay as they are, apart from the end kind and the four team numbers.
  void run_setup(u8 end_kind, const std::array<u8, 4>& teams) {
    f.set_u8(kSource + 0x04, end_kind);
    for (u32 i = 0; i < 4; ++i) f.set_u8(source_player(i) + 0x07, teams[i]);
    f.set_bytes(kOverrides, {0x00, 0x03, 0xFF, 0x01});
    // Each table gets a byte range of its own, such as 0x30 to 0x37 for table 2, so a table
    // landing in another's field shows. The two 32-byte tables below use 0x80 to 0x9F and 0xC0 to
    // 0xDF.
    for (u32 n = 0; n < 6; ++n)
      for (u32 b = 0; b < 8; ++b) f.set_u8(kTables[n][0] + b, u8(0x10 * (n + 1) + b));
    for (u32 b = 0; b < 32; ++b) {
      f.set_u8(kScoreTable + b, u8(0x80 + b));
      f.set_u8(kBlockTable + b, u8(0xC0 + b));
    }
    // The flags, the per-player bytes and halfwords and the scratch word start nonzero; otherwise
    // a store of zero that was left out would go unnoticed.
    f.set_u8(kView, 0xFF);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(kView + 0x01 + i, 1);
      f.set_u16(kView + 0x06 + 2 * i, 0xFFFF);
    }
    f.set_u32(kScratch, 0xFFFFFFFF);
    f.cpu().regs.gpr[3] = kOverrides;
    log = f.call(fn_8017AA78);
  }
  testing::PortFixture f;
  mem::WriteLog log;
  std::vector<u32> image_words, other_words;
  // The player whose inset word the image stub samples. It has to be set before fn_8017A9B4 is
  // called for that player.
  u32 image_player = 0;
};

TEST_F(SceneSetup, EngineSetUpCallsInOrder) {
  run_setup(2, {0, 1, 2, 3});
  // The whole list is compared, so an added, dropped or swapped engine call fails the test.
  // Fetching the match result comes last, after the scratch image.
  const std::vector<u32> order = testing::callees(f);
  EXPECT_EQ(order,
            (std::vector<u32>{memzero, lbBgFlash_800208EC, Camera_Init, lb_8000FCDC, mpColl_80041C78, Ground_801C0378,
                              Stage_802251E8, Stage_8022524C, Item_80266FA8, Item_80266FCC, efLib_Init,
                              efAsync_LoadSync, ftDemo_ObjAllocInit, Player_InitAllPlayers, lb_800121FC, fn_80174274}));
  EXPECT_EQ(testing::int_args(f.calls_to(memzero).at(0), 2), (std::vector<u32>{kImages, 260}));
  EXPECT_EQ(f.calls_to(lbBgFlash_800208EC).at(0).arg(3), 6u);
  EXPECT_EQ(f.calls_to(Camera_Init).at(0).arg(3), 8u);
  EXPECT_EQ(f.calls_to(Ground_801C0378).at(0).arg(3), 64u);
  EXPECT_EQ(testing::int_args(f.calls_to(Stage_802251E8).at(0), 2), (std::vector<u32>{0, 0}));
  EXPECT_EQ(f.calls_to(efAsync_LoadSync).at(0).arg(3), 0u);
  // The scratch image: its address word cleared before the descriptor is filled.
  EXPECT_EQ(testing::int_args(f.calls_to(lb_800121FC).at(0), 5), (std::vector<u32>{kScratch, 100, 152, 5, 0}));
  // run_setup left 0xFFFFFFFF in this word, so a zero here means the clearing store ran before the
  // call.
  EXPECT_EQ(image_words, (std::vector<u32>{0}));
}

TEST_F(SceneSetup, ResultCopyFlagsTablesAndPlayerDefaults) {
  // What the set-up leaves to the next results screen: poses, kinds, panel
  // and inset joints, and the images' descriptors.
  const std::vector<u32> kept = {kView + 0x0E, kView + 0x14, kView + 0x20, 0x8046E38C, 0x8046E398,
                                 0x8046E39C,   0x8046E3A8,   full(0),      inset(3)};
  // Every mark contains its own address, so a value moved from one kept field to another is
  // noticed as well as an overwritten one.
  for (const u32 a : kept) f.set_u32(a, 0x5A000000 | a);
  run_setup(2, {0, 1, 2, 3});
  for (const u32 a : kept) EXPECT_EQ(rt::read32(f.cpu(), a), 0x5A000000 | a) << std::hex << a;
  // End kind 2 leaves the placings alone, so the copy must equal the source in every byte. The
  // loop stops at the first difference to avoid thousands of failures from one shifted copy.
  for (u32 n = 0; n < kResultsSize; ++n)
    if (rt::read8(f.cpu(), kResults + n) != rt::read8(f.cpu(), kSource + n)) {
      ADD_FAILURE() << "result byte " << n;
      break;
    }
  // The byte started as 0xFF: the bits 0xEF are cleared and 0x10 stays set.
  EXPECT_EQ(rt::read8(f.cpu(), kView), 0x10u);
  for (u32 n = 0; n < 6; ++n)
    for (u32 b = 0; b < 8; ++b) EXPECT_EQ(rt::read8(f.cpu(), kTables[n][1] + b), 0x10 * (n + 1) + b) << n;
  const std::array<u8, 4> overrides = {0x00, 0x03, 0xFF, 0x01};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(rt::read8(f.cpu(), kView + 0x01 + i), 0u) << i;
    EXPECT_EQ(rt::read16(f.cpu(), kView + 0x06 + 2 * i), 0u) << i;
    // The override bytes arrive unchanged, including 0x00 and 0xFF.
    EXPECT_EQ(rt::read8(f.cpu(), kView + 0x24 + i), overrides[i]) << i;
  }
  for (u32 b = 0; b < 32; ++b) {
    EXPECT_EQ(rt::read8(f.cpu(), kWinnerShift + b), 0x80 + b) << b;
    EXPECT_EQ(rt::read8(f.cpu(), kBlock + b), 0xC0 + b) << b;
  }

  // After the copy: the flag byte in three steps (phase, insets_ready,
  // losers_moved), the tables in order, then each player's fields in turn.
  auto label = [](u32 a) -> std::string {
    if (a == kView) return "flags";
    for (u32 n = 0; n < 6; ++n)
      if (a >= kTables[n][1] && a < kTables[n][1] + 8) return "table" + std::to_string(n);
    for (u32 i = 0; i < 4; ++i) {
      const std::string p = std::to_string(i);
      if (a == kView + 0x01 + i) return "taken" + p;
      if (a == kView + 0x24 + i) return "override" + p;
      if (a >= kView + 0x06 + 2 * i && a < kView + 0x08 + 2 * i) return "half" + p;
      if (a >= kWinnerShift + 8 * i && a < kWinnerShift + 8 * i + 8) return "shift" + p;
      if (a >= kBlock + 8 * i && a < kBlock + 8 * i + 8) return "block" + p;
    }
    // A store outside the known fields gets this label, which is not in the expected list, so a
    // stray write after the copy fails the test.
    return "other";
  };
  std::vector<std::string> seen;
  std::vector<u32> flag_values;
  bool after_copy = false;
  // Reduces the write log to a sequence of field names. Everything before the first store to the
  // flag byte is skipped, which leaves out the copy, and so are stores in the top 0x100 bytes of
  // the stack.
  for (const auto& w : log) {
    if (w.addr == kView) {
      after_copy = true;
      flag_values.push_back(w.data.at(0));
    }
    if (!after_copy || (w.addr >= testing::kStackTop - 0x100 && w.addr < testing::kStackTop)) continue;
    const std::string l = label(w.addr);
    // Consecutive stores to one field count once, so the comparison does not depend on whether
    // eight bytes are moved as words, halfwords or bytes.
    if (seen.empty() || seen.back() != l) seen.push_back(l);
  }
  // From 0xFF, the first store clears the top three bits (0x1F), the second clears 0x0C (0x13) and
  // the third clears 0x03 (0x10).
  EXPECT_EQ(flag_values, (std::vector<u32>{0x1F, 0x13, 0x10}));
  std::vector<std::string> expected = {"flags", "table0", "table1", "table2", "table3", "table4", "table5"};
  // One player's five fields are finished before the next player's begin; a loop per field would
  // give a different sequence.
  for (u32 i = 0; i < 4; ++i)
    for (const char* l : {"taken", "override", "half", "shift", "block"}) expected.push_back(l + std::to_string(i));
  EXPECT_EQ(seen, expected);
}

TEST_F(SceneSetup, PlacingsOnlyChangeOnEndKindSeven) {
  struct Case {
    const char* what;
    u8 end_kind;
  };
  // End kind 7 runs first, so the later cases also show that a fresh copy replaces the placings it
  // forced.
  for (const Case& k : {Case{"end kind 7: everyone second", 7}, Case{"end kind 6 keeps the placings", 6},
                        Case{"end kind 8 keeps the placings", 8}}) {
    SCOPED_TRACE(k.what);
    // Player 1 is absent and on team 3; team 1 has no player.
    f.set_u8(source_player(1), 3);
    // Team mode is off, yet end kind 7 still changes the team placings.
    f.set_u8(kSource + 0x06, 0);
    run_setup(k.end_kind, {0, 3, 2, 0});
    const bool seven = k.end_kind == 7;
    for (u32 i = 0; i < 4; ++i)
      EXPECT_EQ(rt::read8(f.cpu(), player(i) + 0x05), seven ? 1u : pattern(0x58 + 168 * i + 5)) << i;
    for (const u32 t : {0u, 2u, 3u}) EXPECT_EQ(rt::read8(f.cpu(), team(t)), seven ? 1u : pattern(0x24 + 12 * t)) << t;
    // Teams are reached through the players' team numbers, so team 1, which nobody is on, keeps
    // its copied byte, pattern(48) = 83, even with end kind 7.
    EXPECT_EQ(rt::read8(f.cpu(), team(1)), pattern(0x24 + 12));
  }
}

TEST_F(SceneSetup, SceneLightFromTheResultsSceneData) {
  struct Case {
    const char* what;
    u32 gobj, lobj;
  };
  constexpr u32 kSceneData = 0x80A30000, kLightDesc = 0x80A31000;
  // With both results null, the same four calls are expected and the zeros are passed along. The
  // enter callback's own light differs: its failures are reported and asserted.
  for (const Case& k : {Case{"created", 0x80A40000, 0x80A50000}, Case{"nothing created is passed on", 0, 0}}) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(0x8046DBE8 + 0x10, kSceneData);
    f.set_u32(kSceneData + 8, kLightDesc);
    // The top bit is set, so the expected argument 0xA7 also proves zero extension; a signed load
    // would pass 0xFFFFFFA7.
    f.set_u8(0x804D784A, 0xA7);
    f.stub(GObj_Create, [&](rt::Cpu& c) { c.regs.gpr[3] = k.gobj; });
    f.stub(lb_80011AC4, [&](rt::Cpu& c) { c.regs.gpr[3] = k.lobj; });
    f.call(fn_8017A004);
    const std::vector<u32> order = testing::callees(f);
    EXPECT_EQ(order, (std::vector<u32>{GObj_Create, lb_80011AC4, TUL_GObjObject_80390A70, GObj_SetupGXLink}));
    EXPECT_EQ(testing::int_args(f.calls_to(GObj_Create).at(0), 3), (std::vector<u32>{11, 3, 0}));
    EXPECT_EQ(f.calls_to(lb_80011AC4).at(0).arg(3), kLightDesc);
    EXPECT_EQ(testing::int_args(f.calls_to(TUL_GObjObject_80390A70).at(0), 3),
              (std::vector<u32>{k.gobj, 0xA7, k.lobj}));
    // The last two arguments are both 0 here, while the enter callback links its light with 10 and
    // 0.
    EXPECT_EQ(testing::int_args(f.calls_to(GObj_SetupGXLink).at(0), 4), (std::vector<u32>{k.gobj, 0x80391044, 0, 0}));
  }
}

// The placing comes from the player's own byte when the team mode byte is zero and from the
// player's team otherwise. It then indexes all four size tables.
TEST_F(SceneSetup, SnapshotImagesSizedByPlacing) {
  struct Case {
    const char* what;
    u32 i;
    u8 team_mode, own_place, team_index, team_place;
    u32 placing;
  };
  // The own and team places differ except where noted by the expected placing: player 3 with own
  // place 0 on team 2, placed 3, must use entry 3, giving 0xFFF0 by 0x0050 and an inset of 0x0010
  // by 0x0018.
  const Case cases[] = {
      {"a winner", 0, 0, 0, 1, 2, 0},
      {"third place", 2, 0, 2, 0, 0, 2},
      {"team mode: the team's place", 3, 1, 0, 2, 3, 3},
      {"team mode 2 places by team too", 1, 2, 3, 1, 1, 1},
  };
  // Each table has at least one entry with the top bit set, and the cases reach all four placings,
  // so sizes must be read as unsigned: 0xFFF0 is 65520, not -16.
  const std::array<u16, 4> sw = {0x00A0, 0x8070, 0x0060, 0xFFF0}, sh = {0x00C8, 0x0090, 0x9000, 0x0050},
                           iw = {0x0040, 0x0030, 0x8020, 0x0010}, ih = {0x8048, 0x0038, 0x0028, 0x0018};
  // The set-up does not run in this test, so the view's tables are written directly.
  for (u32 p = 0; p < 4; ++p) {
    f.set_u16(kSnapWidth + 2 * p, sw[p]);
    f.set_u16(kSnapHeight + 2 * p, sh[p]);
    f.set_u16(kInsetWidth + 2 * p, iw[p]);
    f.set_u16(kInsetHeight + 2 * p, ih[p]);
  }
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    image_words.clear();
    other_words.clear();
    image_player = k.i;
    f.set_u32(full(k.i), 0x81000000);
    f.set_u32(inset(k.i), 0x81100000);
    f.set_u8(kResults + 0x06, k.team_mode);
    f.set_u8(player(k.i) + 0x05, k.own_place);
    f.set_u8(player(k.i) + 0x07, k.team_index);
    f.set_u8(team(k.team_index), k.team_place);
    f.cpu().regs.gpr[3] = k.i;
    f.call(fn_8017A9B4);
    const auto c = f.calls_to(lb_800121FC);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(testing::int_args(c[0], 5), (std::vector<u32>{full(k.i), sw[k.placing], sh[k.placing], 5, 0}));
    EXPECT_EQ(testing::int_args(c[1], 5), (std::vector<u32>{inset(k.i), iw[k.placing], ih[k.placing], 5, 0}));
    // Each address word is cleared just before its own descriptor is filled.
    EXPECT_EQ(image_words, (std::vector<u32>{0, 0}));
    // The inset's word still holds its old value while the full image is being filled, so the two
    // clears cannot both come first.
    EXPECT_EQ(other_words.at(0), 0x81100000u);
  }
}

}  // namespace
}  // namespace korv::game::results_scene_setup_test
