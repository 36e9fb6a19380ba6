// The results screen's winner, winner mark and camera on the port fixture:
// the presented winner of a team match (lowest order key, lowest slot on a
// tie, unchanged without a member), the mark's part selector (fixed part,
// looked-up part, missing key), the mark's set-up with its material frame
// and the badge positions from the mark's first four children, and the
// results camera's render links and text data by language, with the
// failure reports of both object creations.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::results_winner_mark_test {
namespace {

// The first four are run by the tests. fn_80176BF0 is stubbed as well in the mark's set-up, and
// fn_80176D3C is only a stub here, used to capture the positions it is given.
constexpr u32 fn_801771C0 = 0x801771C0, fn_80176BF0 = 0x80176BF0, fn_80176F60 = 0x80176F60,
              fn_80176A6C = 0x80176A6C, fn_80176D3C = 0x80176D3C;
constexpr u32 fn_80165418 = 0x80165418, fn_801654A0 = 0x801654A0, lb_80011E24 = 0x80011E24,
              TUL_JObjSetFlagsAll = 0x80371D9C, GObj_Create = 0x803901F0, TUL_JObjLoadJoint = 0x80370E44,
              TUL_GObjObject_80390A70 = 0x80390A70, GObj_SetupGXLink = 0x8039069C, lb_8000C0E8 = 0x8000C0E8,
              TUL_JObjReqAnimAll = 0x8036F8BC, Player_GetTeam = 0x80033370, gm_80160854 = 0x80160854,
              TUL_AObjSetCurrentFrame = 0x8036533C, TUL_AObjSetRate = 0x8036530C, TUL_MObjAnim = 0x803630FC,
              mn_8022F3D8 = 0x8022F3D8, TUL_GObj_SetupProc = 0x8038FD54, assert_fn = 0x80388220,
              TUL_CObjLoadDesc = 0x8036A590, GObj_SetupGXLinkMax = 0x8039075C, TUL_SisLib_803A611C = 0x803A611C,
              lbLang_IsSavedLanguageUS = 0x8000AE90, TUL_SisLib_803A62A0 = 0x803A62A0, OSReport = 0x803456A8;
constexpr u32 kState = 0x8046DBE8, kMatch = 0x80A00000, kPartTable = 0x803B7B18, kJoints = 0x80B00000;

// Player records are 168 bytes apart from +0x58 of the match; the tests use four of them.
u32 player(u32 i) { return kMatch + 0x58 + 168 * i; }
// Child c of the test's joint 5, linked as first child and next siblings.
u32 child(u32 c) { return kJoints + 0x1000 + 0x100 * c; }
constexpr u32 kJoint5 = kJoints + 0x500;

class ResultsWinnerMark : public ::testing::Test {
 protected:
  ResultsWinnerMark() {
    f.register_unit("vantor/gm/gmresult");
    f.set_u32(kState + 0x94, kMatch);
  }
  // Links n children, with a null first child for n of 0. The last one's sibling is cleared, so
  // longer chains left by an earlier case are cut off: with n of 3, child(2) ends the list even if
  // child(3) is still filled in.
  void link_children(u32 n) {
    f.set_u32(kJoint5 + 0x10, n ? child(0) : 0);
    for (u32 c = 0; c < n; ++c) f.set_u32(child(c) + 0x08, c + 1 < n ? child(c + 1) : 0);
  }
  testing::PortFixture f;
};

// Only team mode 1 searches the slots; otherwise the winner is shown as it is. The search counts
// slots of the winning team whose type is not 3. In the lowest-key case slot 1 has key 0 but is on
// team 0, so slot 2 with key 2 wins over keys 5 and 7.
TEST_F(ResultsWinnerMark, PresentedWinner) {
  struct Case {
    const char* what;
    // shown_before is 9, which is no valid slot, so a shown winner that was left alone can be told
    // from one that was stored.
    u8 team_mode, winner, team, shown_before;
    std::array<u8, 4> slot_type, teams, order_key;
    u8 shown;
  };
  const Case cases[] = {
      {"free-for-all: the winning slot", 0, 2, 1, 9, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, 2},
      {"team mode 2 is no team match", 2, 3, 1, 9, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}, 3},
      {"team: the lowest order key", 1, 0, 1, 9, {0, 0, 0, 0}, {1, 0, 1, 1}, {5, 0, 2, 7}, 2},
      {"team: a tie goes to the lower slot", 1, 0, 1, 9, {0, 0, 0, 0}, {0, 1, 1, 1}, {0, 4, 3, 3}, 2},
      {"team: empty members and other teams do not count", 1, 0, 2, 9, {3, 0, 1, 0}, {2, 2, 0, 2}, {0, 6, 0, 9}, 1},
      {"team: no member present keeps the old value", 1, 0, 3, 9, {3, 0, 0, 0}, {3, 1, 1, 1}, {0, 0, 0, 0}, 9},
      {"team: unsigned keys", 1, 0, 0, 9, {0, 0, 0, 0}, {0, 0, 1, 1}, {0x80, 0x7F, 0, 0}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The answers carry bits above the low byte, 0x1202 for winner 2, and the checks on the state
    // expect only the low byte. The stubs capture k by reference, so they are set again for every
    // case.
    f.stub(fn_80165418, [&](rt::Cpu& c) { c.regs.gpr[3] = 0x1200 + k.winner; });
    f.stub(fn_801654A0, [&](rt::Cpu& c) { c.regs.gpr[3] = 0x3400 + k.team; });
    f.set_u8(kMatch + 0x06, k.team_mode);
    f.set_u8(kState + 0x06, k.shown_before);
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(player(i), k.slot_type[i]);
      f.set_u8(player(i) + 0x07, k.teams[i]);
      f.set_u8(player(i) + 0x06, k.order_key[i]);
    }
    f.clear_calls();
    // The routine takes the state block as its argument and finds the match through the pointer at
    // +0x94.
    f.cpu().regs.gpr[3] = kState;
    f.call(fn_801771C0);
    EXPECT_EQ(rt::read8(f.cpu(), kState + 0x04), k.winner);
    EXPECT_EQ(rt::read8(f.cpu(), kState + 0x05), k.team);
    EXPECT_EQ(rt::read8(f.cpu(), kState + 0x06), k.shown);
    EXPECT_EQ(f.calls_to(fn_80165418).at(0).arg(3), kMatch);
    EXPECT_EQ(f.calls_to(fn_801654A0).at(0).arg(3), kMatch);
  }
}

// The selector keeps one child of joint 5, hides the others and returns the kept one. When no
// child fits, it hides all of them and returns 0; without a joint 5 it returns 0 and hides
// nothing.
TEST_F(ResultsWinnerMark, PartSelector) {
  struct Case {
    const char* what;
    // Only the key's low byte counts: 0x100 + 41 finds key 41, entry 1, and so child 5. With fixed
    // set the table is not used: 0x140 has the low byte 64, entry 24, which would give child 3
    // instead of child 11.
    u32 joint5, children, key, fixed;
    u32 kept;  // child index, or ~0 for none
  };
  // The table: key 40 + n selects child (n * 5) % 13; key 50 twice.
  for (u32 n = 0; n < 33; ++n) {
    f.set_u8(kPartTable + 2 * n, u8(40 + n));
    f.set_u8(kPartTable + 2 * n + 1, u8((n * 5) % 13));
  }
  // Entry 3 now has the same key as entry 10 but selects child 4 where that one selects child 9,
  // so the result shows which of the two was found.
  f.set_u8(kPartTable + 2 * 3, 50);
  f.set_u8(kPartTable + 2 * 3 + 1, 4);
  f.set_u8(kPartTable + 2 * 10 + 1, 9);  // key 50 again, later
  // The 33 entries of two bytes fill offsets 0 to 65. This extra pair would keep child 1 for key
  // 99 if the search ran one entry too far.
  f.set_u8(kPartTable + 66, 99);         // past the table
  f.set_u8(kPartTable + 67, 1);
  const Case cases[] = {
      {"the fixed part: child 11", kJoint5, 13, 0x140, 1, 11},
      {"a key's part", kJoint5, 13, 0x100 + 41, 0, 5},
      {"the last entry", kJoint5, 13, 40 + 32, 0, (32 * 5) % 13},
      {"the first of two entries", kJoint5, 13, 50, 0, 4},
      {"a key past the table: every child hidden", kJoint5, 13, 99, 0, ~0u},
      {"fewer children than the index", kJoint5, 3, 41, 0, ~0u},
      {"no joint 5", 0, 13, 41, 0, ~0u},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    link_children(k.children);
    // The lookup hands its result back through the pointer in gpr 4, not in gpr 3.
    f.stub(lb_80011E24, [&](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], k.joint5); });
    f.stub(TUL_JObjSetFlagsAll);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kJoints;
    f.cpu().regs.gpr[4] = k.key;
    f.cpu().regs.gpr[5] = k.fixed;
    f.call(fn_80176BF0);
    const auto lookup = f.calls_to(lb_80011E24);
    ASSERT_EQ(lookup.size(), 1u);
    EXPECT_EQ((std::vector<u32>{lookup[0].arg(3), lookup[0].arg(5), lookup[0].arg(6)}),
              (std::vector<u32>{kJoints, 5, 0xFFFFFFFF}));
    // The result pointer is a local at +20 in the selector's 40-byte frame.
    EXPECT_EQ(lookup[0].arg(4), testing::kStackTop - 40 + 20);
    std::vector<u32> hidden, expected;
    for (const auto& c : f.calls_to(TUL_JObjSetFlagsAll)) {
      EXPECT_EQ(c.arg(4), 0x10u);
      hidden.push_back(c.arg(3));
    }
    if (k.joint5)
      for (u32 c = 0; c < k.children; ++c)
        if (c != k.kept) expected.push_back(child(c));
    EXPECT_EQ(hidden, expected);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.kept == ~0u || !k.joint5 ? 0u : child(k.kept));
  }
}

// Runs the mark's set-up with its callees stubbed, then checks their arguments. End reasons 7 and
// 8 ask the part selector for the fixed part, and 2 and 3 let the key decide.
TEST_F(ResultsWinnerMark, MarkSetUp) {
  struct Case {
    const char* what;
    u8 end_reason, team_mode, shown, winner;
    u32 v;
    // The value passed to the part selector as its third argument.
    u32 fixed;
  };
  const Case cases[] = {
      {"a normal end", 2, 0, 1, 1, 3, 0},
      {"a team match", 3, 1, 2, 0, 0x105, 0},
      {"a quit: the fixed part", 7, 0, 3, 3, 0, 1},
      {"Z on the pause screen: the fixed part", 8, 1, 0, 2, 2, 1},
  };
  constexpr u32 kModels = 0x80A40000, kMark = kModels + 0x100, kGObj = 0x80A50000, kRoot = kJoints + 0x400,
                kPart = kJoints + 0x800, kDObj = 0x80A60000, kMObj = 0x80A61000, kAObj = 0x80A62000;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u8(kMatch + 0x04, k.end_reason);
    f.set_u8(kMatch + 0x06, k.team_mode);
    f.set_u8(kState + 0x04, k.winner);
    f.set_u8(kState + 0x06, k.shown);
    for (u32 i = 0; i < 4; ++i) {
      // The second and fourth cases have a shown winner that differs from the winner, so they tell
      // apart uses of the two slots.
      f.set_u8(player(i) + 0x00, u8(i == k.winner ? 1 : 0));
      f.set_u8(player(i) + 0x01, u8(0x20 + i));
    }
    f.set_u32(kState + 0x14, kModels - 0x10);
    f.set_u32(kModels - 0x10, kModels);
    f.set_u32(kModels, kMark);
    f.set_u32(kMark, 0x80C00000);
    f.set_u32(kPart + 0x18, kDObj);
    f.set_u32(kDObj + 0x08, kMObj);
    f.set_u32(kMObj + 0x14, kAObj);
    // The mark's root has five children with translations of their own.
    f.set_u32(kRoot + 0x10, child(0));
    // Five children, one more than there are positions: the expected list further down ends with
    // the fourth.
    for (u32 c = 0; c < 5; ++c) {
      f.set_u32(child(c) + 0x08, c + 1 < 5 ? child(c + 1) : 0);
      for (u32 w = 0; w < 3; ++w) f.set_u32(child(c) + 0x38 + 4 * w, 0x41000000 + 0x100 * c + w);
    }
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    f.stub(fn_80176BF0, [](rt::Cpu& c) { c.regs.gpr[3] = kPart; });
    // Adding 0x700 makes the narrowing visible: shown slot 2 gives 0x702, and the colour lookup
    // must receive 2.
    f.stub(Player_GetTeam, [](rt::Cpu& c) { c.regs.gpr[3] = 0x700 + c.regs.gpr[3]; });
    f.stub(gm_80160854, [&](rt::Cpu& c) { c.regs.gpr[3] = k.v; });
    std::vector<u32> positions;
    // The positions live in the frame of the routine under test, so they are copied while the call
    // is in progress; later calls could overwrite that stack space.
    f.stub(fn_80176D3C, [&](rt::Cpu& c) {
      for (u32 w = 0; w < 12; ++w) positions.push_back(rt::read32(c, c.regs.gpr[3] + 4 * w));
    });
    for (const u32 a : {TUL_GObjObject_80390A70, GObj_SetupGXLink, lb_8000C0E8, TUL_JObjReqAnimAll,
                        TUL_AObjSetCurrentFrame, TUL_AObjSetRate, TUL_MObjAnim, mn_8022F3D8, TUL_GObj_SetupProc})
      f.stub(a);
    // FAIL() only returns from the stub, so the failure is recorded and the routine runs on past
    // the assertion.
    f.stub(assert_fn, [](rt::Cpu&) { FAIL() << "assertion reached"; });
    f.set_u8(0x804D7849, 0x5D);
    f.clear_calls();
    f.call(fn_80176F60);
    // The selected part is kept in the state block at +0x20.
    EXPECT_EQ(rt::read32(f.cpu(), kState + 0x20), kPart);
    const auto part = f.calls_to(fn_80176BF0).at(0);
    // Only the low byte of the key is compared, because the selector ignores the rest, as the part
    // selector test shows.
    EXPECT_EQ((std::vector<u32>{part.arg(3), part.arg(4) & 0xFF, part.arg(5)}),
              (std::vector<u32>{kRoot, 0x20u + k.shown, k.fixed}));
    const auto team = f.calls_to(gm_80160854).at(0);
    // The third argument is 1 for team mode 1 alone. The slot and the team both belong to the
    // shown winner, not to the winner.
    EXPECT_EQ((std::vector<u32>{team.arg(3), team.arg(4), team.arg(5), team.arg(6)}),
              (std::vector<u32>{k.shown, (0x700u + k.shown) & 0xFF, k.team_mode == 1 ? 1u : 0u, 1u}));
    const auto frames = f.calls_to(TUL_AObjSetCurrentFrame), rates = f.calls_to(TUL_AObjSetRate);
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(frames[0].arg(3), kAObj);
    // The colour is cut to a byte before 1 is added: 0x105 becomes 5 and gives frame 6.0.
    EXPECT_EQ(frames[0].farg(1), f64(1.0f + f32(k.v & 0xFF)));
    EXPECT_EQ(rates[0].farg(1), 0.0);
    EXPECT_EQ(frames[1].farg(1), 0.0);
    // The material is first evaluated at a held frame with rate 0, then set back to frame 0 at
    // rate 1.
    EXPECT_EQ(rates[1].farg(1), 1.0);
    EXPECT_EQ(f.calls_to(TUL_MObjAnim).at(0).arg(3), kMObj);
    // The material takes frame 1 + v before its animation restarts.
    std::vector<u32> order;
    for (const auto& c : f.calls())
      if (c.target == TUL_AObjSetCurrentFrame || c.target == TUL_AObjSetRate || c.target == TUL_MObjAnim)
        order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{TUL_AObjSetCurrentFrame, TUL_AObjSetRate, TUL_MObjAnim,
                                       TUL_AObjSetCurrentFrame, TUL_AObjSetRate}));
    std::vector<u32> brightness;
    for (const auto& c : f.calls_to(mn_8022F3D8)) {
      EXPECT_EQ(c.arg(3), kPart);
      EXPECT_EQ(c.arg(5), 128u);
      brightness.push_back(c.arg(4));
    }
    // Three calls on the same part with the second argument 4, 5 and 6, in that order, each with
    // 128 as the third.
    EXPECT_EQ(brightness, (std::vector<u32>{4, 5, 6}));
    const auto proc = f.calls_to(TUL_GObj_SetupProc).at(0);
    EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}),
              (std::vector<u32>{kGObj, 0x80176BCC, 0}));
    const auto link = f.calls_to(GObj_SetupGXLink).at(0);
    EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
              (std::vector<u32>{kGObj, 0x80175038, 11, 0}));
    const auto object = f.calls_to(TUL_GObjObject_80390A70).at(0);
    EXPECT_EQ((std::vector<u32>{object.arg(3), object.arg(4), object.arg(5)}),
              (std::vector<u32>{kGObj, 0x5D, kRoot}));
    // The badges stand where the mark's first four children stand.
    std::vector<u32> expected;
    for (u32 c = 0; c < 4; ++c)
      for (u32 w = 0; w < 3; ++w) expected.push_back(0x41000000 + 0x100 * c + w);
    EXPECT_EQ(positions, expected);
    // The positions start at +8 of the routine's 88-byte frame.
    EXPECT_EQ(f.calls_to(fn_80176D3C).at(0).arg(3), testing::kStackTop - 88 + 8);
  }
}

// Creates the camera's object, loads the camera, links it for rendering and sets up the text. A
// null camera is reported and asserted, yet in this test the assertion returns, so the remaining
// steps are checked in that case too.
TEST_F(ResultsWinnerMark, ResultsCamera) {
  struct Case {
    const char* what;
    u8 flags;
    u32 gobj, camera, us;
    // Bit 0x04 of the flags alone decides the mask: 0xFB has every other bit set and still gives
    // 0x4D81, which is links 0, 7, 8, 10, 11 and 14, while 0x04 leaves link 0.
    u64 mask;
    u32 file;
    std::vector<u32> assert_lines;
  };
  const Case cases[] = {
      {"all links, the US file", 0x00, 0x80A70000, 0x80A71000, 1, 0x4D81, 0x803D68D8, {}},
      {"link 0 only, the other file", 0x04, 0x80A70000, 0x80A71000, 0, 1, 0x803D68F4, {}},
      {"the other flags do not count", 0xFB, 0x80A70000, 0x80A71000, 2, 0x4D81, 0x803D68D8, {}},
      {"no camera: reported and asserted", 0x00, 0x80A70000, 0, 1, 0x4D81, 0x803D68D8, {1640}},
  };
  // The two failures' reports at 0 and 4, their assertions at 8 and 12.
  plant_call_counts(f, fn_80176A6C, {{OSReport, 2}, {assert_fn, 2}});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u8(kState, k.flags);
    // Two pointers are followed, from the state's +0x10 to a block and from that block's +4 to a
    // word, and the address stored there is the description the camera is loaded from.
    f.set_u32(kState + 0x10, 0x80A72000);
    f.set_u32(0x80A72000 + 4, 0x80A73000);
    f.set_u32(0x80A73000, 0x80A74000);
    f.set_u8(0x804D784B, 0x3C);
    f.stub(GObj_Create, [&](rt::Cpu& c) { c.regs.gpr[3] = k.gobj; });
    f.stub(TUL_CObjLoadDesc, [&](rt::Cpu& c) { c.regs.gpr[3] = k.camera; });
    f.stub(lbLang_IsSavedLanguageUS, [&](rt::Cpu& c) { c.regs.gpr[3] = k.us; });
    std::vector<u32> lines;
    // Records the line and returns, unlike the throwing stub in the test below, so a failed case
    // still reaches the final checks.
    f.stub(assert_fn, [&](rt::Cpu& c) { lines.push_back(c.regs.gpr[4]); });
    for (const u32 a : {TUL_GObjObject_80390A70, GObj_SetupGXLinkMax, TUL_SisLib_803A611C, TUL_SisLib_803A62A0,
                        OSReport})
      f.stub(a);
    f.clear_calls();
    f.call(fn_80176A6C);
    EXPECT_EQ(lines, k.assert_lines);
    const auto create = f.calls_to(GObj_Create).at(0);
    EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{19, 20, 0}));
    EXPECT_EQ(f.calls_to(TUL_CObjLoadDesc).at(0).arg(3), 0x80A74000u);
    const auto object = f.calls_to(TUL_GObjObject_80390A70).at(0);
    EXPECT_EQ((std::vector<u32>{object.arg(3), object.arg(4), object.arg(5)}),
              (std::vector<u32>{k.gobj, 0x3C, k.camera}));
    const auto link = f.calls_to(GObj_SetupGXLinkMax).at(0);
    EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5)}), (std::vector<u32>{k.gobj, 0x803910D8, 8}));
    // The mask is a 64-bit value in the object at +0x20. The object's address is the same in all
    // cases, and the mask changes between neighbouring cases 1, 2 and 3, so a value left over
    // there would be noticed.
    EXPECT_EQ(rt::read64(f.cpu(), k.gobj + 0x20), k.mask);
    const auto text = f.calls_to(TUL_SisLib_803A611C).at(0);
    EXPECT_EQ((std::vector<u32>{text.arg(3), text.arg(4), text.arg(5), text.arg(6), text.arg(7), text.arg(8),
                                text.arg(9), text.arg(10)}),
              (std::vector<u32>{0, k.gobj, 9, 13, 0, 14, 0, 19}));
    const auto file = f.calls_to(TUL_SisLib_803A62A0).at(0);
    EXPECT_EQ((std::vector<u32>{file.arg(3), file.arg(4), file.arg(5)}), (std::vector<u32>{0, k.file, 0x803D68E4}));
    // The camera is stored even when it is null.
    EXPECT_EQ(rt::read32(f.cpu(), kState + 0x1C), k.camera);
    const auto reports = f.calls_to(OSReport);
    // Every assertion has its own report, so the counts must agree before the first report is
    // read.
    ASSERT_EQ(reports.size(), k.assert_lines.size());
    if (!reports.empty()) {
      EXPECT_EQ(reports[0].arg(3), 0x803D6940u);
      EXPECT_EQ(f.calls_to(assert_fn).at(0).arg(3), 0x803D6934u);
      EXPECT_EQ(f.calls_to(assert_fn).at(0).arg(5), 0x804D3FB0u);
      // The camera's failure from its own sites, the second of each.
      EXPECT_EQ(testing::return_offsets(f, fn_80176A6C, OSReport), (std::vector<u32>{8}));
      EXPECT_EQ(testing::return_offsets(f, fn_80176A6C, assert_fn), (std::vector<u32>{16}));
    }
  }
}

// Here the assertion throws, as the real one does not come back. The camera loader is stubbed with
// a valid answer, so the exact count of three calls shows that it was not reached.
TEST_F(ResultsWinnerMark, ResultsCameraWithoutAnObjectStopsAtOnce) {
  struct AssertStop {};
  f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(TUL_CObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80A71000; });
  f.stub(OSReport);
  f.stub(assert_fn, [](rt::Cpu&) { throw AssertStop{}; });
  plant_call_counts(f, fn_80176A6C, {{OSReport, 2}, {assert_fn, 2}});
  f.set_u32(kState + 0x10, 0x80A72000);
  f.set_u32(0x80A72000 + 4, 0x80A73000);
  f.set_u32(0x80A73000, 0x80A74000);
  f.clear_calls();
  EXPECT_THROW(f.call(fn_80176A6C), AssertStop);
  const auto& calls = f.calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].target, GObj_Create);
  EXPECT_EQ(calls[1].target, OSReport);
  EXPECT_EQ(calls[1].arg(3), 0x803D6900u);
  EXPECT_EQ(calls[2].target, assert_fn);
  EXPECT_EQ((std::vector<u32>{calls[2].arg(3), calls[2].arg(4), calls[2].arg(5)}),
            (std::vector<u32>{0x803D6934, 1634, 0x804D3FB0}));
  // The object's failure from the first site of each.
  EXPECT_EQ(testing::return_offsets(f, fn_80176A6C, OSReport), (std::vector<u32>{4}));
  EXPECT_EQ(testing::return_offsets(f, fn_80176A6C, assert_fn), (std::vector<u32>{12}));
}

}  // namespace
}  // namespace korv::game::results_winner_mark_test
