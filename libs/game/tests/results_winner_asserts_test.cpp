// The results winner mark's and place badges' fatal assertions on the port
// fixture: a mark root with fewer than four children (or none loaded) stops
// at the first missing child after copying the positions before it, and a
// badge stops on a joint that failed to load before a missing position,
// each with its file, line and expression, after the badges before it.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::results_winner_asserts_test {
namespace {

// The first and last of these are run by the tests. fn_80176D3C is also stubbed in the mark test,
// which must show that the badges are not reached, so the fixture's constructor leaves it out.
constexpr u32 fn_80176F60 = 0x80176F60, fn_80176BF0 = 0x80176BF0, fn_80176D3C = 0x80176D3C;
constexpr u32 GObj_Create = 0x803901F0, TUL_JObjLoadJoint = 0x80370E44, TUL_GObjObject_80390A70 = 0x80390A70,
              GObj_SetupGXLink = 0x8039069C, lb_8000C0E8 = 0x8000C0E8, TUL_JObjReqAnimAll = 0x8036F8BC,
              Player_GetTeam = 0x80033370, gm_80160854 = 0x80160854, TUL_AObjSetCurrentFrame = 0x8036533C,
              TUL_AObjSetRate = 0x8036530C, TUL_MObjAnim = 0x803630FC, mn_8022F3D8 = 0x8022F3D8,
              TUL_GObj_SetupProc = 0x8038FD54, TUL_JObjAnimAll = 0x80370928, TUL_JObjSetMtxDirtySub = 0x803732E8,
              gm_8016895C = 0x8016895C, fn_80179F6C = 0x80179F6C, assert_fn = 0x80388220;
// Both functions give the same file and null-joint expression, so only the line, 979 for the mark
// and 916 for the badges, tells their joint assertions apart.
constexpr u32 kFile = 0x804D3FB4, kNullJoint = 0x804D3FBC, kNullVector = 0x803D69F8;
constexpr u32 kState = 0x8046DBE8, kMatch = 0x80A00000, kModels = 0x80A40000, kJoints = 0x80B00000,
              kPositions = 0x80A90000;
// The root at +0x400, the part at +0x800 and the children from +0x1000 keep clear of one another
// and of the badge joint at +0x100.
constexpr u32 kRoot = kJoints + 0x400, kPart = kJoints + 0x800;

u32 player(u32 i) { return kMatch + 0x58 + 168 * i; }
u32 child(u32 c) { return kJoints + 0x1000 + 0x100 * c; }

// Thrown in place of the assertion's return. If the stub returned, the code under test would run
// on with the null joint it had just reported.
struct AssertStop {};

// Builds the match, model and part data once per test, and the tests then vary the joints through
// loaded. The part's links are in place although the mark stops at its children, because its
// set-up is given a part by the stub.
class WinnerAsserts : public ::testing::Test {
 protected:
  WinnerAsserts() {
    f.register_unit("vantor/gm/gmresult");
    f.set_u32(kState + 0x94, kMatch);
    f.set_u32(kState + 0x14, kModels - 0x10);
    f.set_u32(kModels - 0x10, kModels);
    for (u32 n = 0; n < 4; ++n) {
      f.set_u32(kModels + 4 * n, kModels + 0x100 * (n + 1));
      f.set_u32(kModels + 0x100 * (n + 1), 0x80C00000 + n);
    }
    f.set_u32(kPart + 0x18, 0x80A60000);
    f.set_u32(0x80A60000 + 0x08, 0x80A61000);
    f.set_u32(0x80A61000 + 0x14, 0x80A62000);
    for (const u32 a : {TUL_GObjObject_80390A70, GObj_SetupGXLink, lb_8000C0E8, TUL_JObjReqAnimAll, Player_GetTeam,
                        gm_80160854, TUL_AObjSetCurrentFrame, TUL_AObjSetRate, TUL_MObjAnim, mn_8022F3D8,
                        TUL_GObj_SetupProc, TUL_JObjAnimAll, TUL_JObjSetMtxDirtySub, gm_8016895C, fn_80179F6C})
      f.stub(a);
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80A50000; });
    f.stub(fn_80176BF0, [](rt::Cpu& c) { c.regs.gpr[3] = kPart; });
    f.stub(TUL_JObjLoadJoint, [this](rt::Cpu& c) {
      // The call being answered is already counted, hence the minus 1: the first load takes
      // loaded[0]. Loads past the end of the list fail with 0, and clear_calls() starts the list
      // again for the next case.
      const u32 k = u32(f.calls_to(TUL_JObjLoadJoint).size()) - 1;
      c.regs.gpr[3] = k < loaded.size() ? loaded[k] : 0;
    });
    f.stub(assert_fn, [](rt::Cpu&) { throw AssertStop{}; });
  }
  std::vector<u32> assert_args() {
    const auto a = f.calls_to(assert_fn);
    // Anything but exactly one assertion gives an empty result, which fails the comparison with
    // the three expected arguments.
    if (a.size() != 1) return {};
    return {a[0].arg(3), a[0].arg(4), a[0].arg(5)};
  }
  testing::PortFixture f;
  std::vector<u32> loaded;
};

TEST_F(WinnerAsserts, MarkRootWithoutFourChildren) {
  struct Case {
    const char* what;
    bool root;
    u32 children;
  };
  const Case cases[] = {
      {"no root loaded", false, 0}, {"a root without children", true, 0}, {"three children", true, 3}};
  // The mark's frame is 88 bytes, with its four positions of 12 bytes from +8. The test looks
  // there directly, since the stop leaves no result to inspect.
  const u32 sp = testing::kStackTop - 88;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    loaded = {k.root ? kRoot : 0};
    f.set_u32(kRoot + 0x10, k.children ? child(0) : 0);
    for (u32 c = 0; c < k.children; ++c) {
      f.set_u32(child(c) + 0x08, c + 1 < k.children ? child(c + 1) : 0);
      for (u32 w = 0; w < 3; ++w) f.set_u32(child(c) + 0x38 + 4 * w, 0x42000000 + 0x100 * c + w);
    }
    f.stub(fn_80176D3C);
    // The filler marks the words that were not written. After a stop with three children, the
    // first nine words hold translations and the last three still hold 0x55555555.
    for (u32 w = 0; w < 12; ++w) f.set_u32(sp + 8 + 4 * w, 0x55555555);
    EXPECT_THROW(f.call(fn_80176F60), AssertStop);
    EXPECT_EQ(assert_args(), (std::vector<u32>{kFile, 979, kNullJoint}));
    for (u32 c = 0; c < 4; ++c)
      for (u32 w = 0; w < 3; ++w)
        EXPECT_EQ(rt::read32(f.cpu(), sp + 8 + 12 * c + 4 * w),
                  c < k.children ? 0x42000000 + 0x100 * c + w : 0x55555555)
            << c;
    // The stop has to come before the badges are placed, or they would use an incomplete set of
    // positions.
    EXPECT_TRUE(f.calls_to(fn_80176D3C).empty());
  }
}

TEST_F(WinnerAsserts, BadgeWithoutJointOrPosition) {
  struct Case {
    const char* what;
    u32 positions;
    std::vector<u32> joints;  // loaded in turn
    u32 badges_before;        // badges finished before the stop
    std::vector<u32> assertion;
  };
  const Case cases[] = {
      {"the second badge's joint fails to load", kPositions, {kJoints + 0x100, 0}, 1, {kFile, 916, kNullJoint}},
      {"no positions", 0, {kJoints + 0x100}, 0, {kFile, 917, kNullVector}},
      {"no joint is asserted before no position", 0, {0}, 0, {kFile, 916, kNullJoint}},
  };
  for (u32 i = 0; i < 4; ++i) f.set_u8(player(i) + 0x05, 1);
  f.set_u8(player(0), 3);  // badges for players 1 .. 3
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    loaded = k.joints;
    f.set_u32(kJoints + 0x100 + 0x14, 0x02000000);
    f.cpu().regs.gpr[3] = k.positions == 0 ? 0 - 12 : k.positions;  // player 1's position at 0 when none
    EXPECT_THROW(f.call(fn_80176D3C), AssertStop);
    EXPECT_EQ(assert_args(), k.assertion);
    // fn_80179F6C counts the finished badges: in the first case player 1's badge gets that far and
    // player 2's does not, which gives one call here and two links below.
    EXPECT_EQ(f.calls_to(fn_80179F6C).size(), k.badges_before);
    // The failing badge was created and linked before its joint was checked.
    EXPECT_EQ(f.calls_to(GObj_SetupGXLink).size(), k.badges_before + 1);
  }
}

}  // namespace
}  // namespace korv::game::results_winner_asserts_test
