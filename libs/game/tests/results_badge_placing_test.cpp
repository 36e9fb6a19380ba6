// The results screen's place badges on the port fixture: one badge per
// placed player with the model set of its place, standing at the position
// handed in, and the matrix-dirty test of that write, which here looks at
// flag 0x40000000 (not 0x40) beside 0x00800000.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::results_badge_placing_test {
namespace {

constexpr u32 fn_80176D3C = 0x80176D3C;
constexpr u32 GObj_Create = 0x803901F0, TUL_JObjLoadJoint = 0x80370E44, TUL_GObjObject_80390A70 = 0x80390A70,
              GObj_SetupGXLink = 0x8039069C, gm_8016895C = 0x8016895C, TUL_JObjReqAnimAll = 0x8036F8BC,
              TUL_JObjAnimAll = 0x80370928, TUL_GObj_SetupProc = 0x8038FD54, fn_80179F6C = 0x80179F6C,
              TUL_JObjSetMtxDirtySub = 0x803732E8, assert_fn = 0x80388220;
constexpr u32 kState = 0x8046DBE8, kMatch = 0x80A00000, kModels = 0x80A40000, kPositions = 0x80A48000;
constexpr u32 kJoints = 0x80B00000;

u32 player(u32 i) { return kMatch + 0x58 + 168 * i; }
constexpr u32 set_of_place(u32 p) { return 0x80A41000 + 0x100 * p; }
constexpr u32 joint(u32 n) { return kJoints + 0x1000 * n; }

TEST(ResultsBadgePlacing, BadgesByPlaceAndTheirDirtyTest) {
  struct Case {
    const char* what;
    u32 flags;
    bool dirties;
  };
  const Case cases[] = {
      {"flag 0x40 alone: dirtied", 0x40, true},
      {"0x40000000 without 0x00800000: already dirty", 0x40000000, false},
      {"0x40000000 with 0x00800000: dirtied", 0x40800000, true},
      {"translation-only joint", 0x02000040, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::PortFixture f;
    f.register_unit("vantor/gm/gmresult");
    u32 loaded = 0;
    f.stub(GObj_Create, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80C00000 + 0x100 * u32(f.calls_to(GObj_Create).size()); });
    f.stub(TUL_JObjLoadJoint, [&](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = joint(loaded);
      rt::write32(cpu, joint(loaded) + 0x14, c.flags);
      ++loaded;
    });
    for (const u32 a : {TUL_GObjObject_80390A70, GObj_SetupGXLink, gm_8016895C, TUL_JObjReqAnimAll, TUL_JObjAnimAll,
                        TUL_GObj_SetupProc, fn_80179F6C, TUL_JObjSetMtxDirtySub})
      f.stub(a);
    f.stub(assert_fn, [](rt::Cpu&) { FAIL() << "assertion reached"; });
    f.set_u32(kState + 0x94, kMatch);
    f.set_u32(kState + 0x14, kModels - 0x10);  // the screen's model list, read through
    f.set_u32(kModels - 0x10, kModels);
    for (u32 p = 1; p <= 3; ++p) {
      f.set_u32(kModels + 4 * p, set_of_place(p));
      f.set_u32(set_of_place(p), 0x80A50000 + p);
    }
    f.set_u8(kMatch + 4, 2);  // a normal end
    f.set_u8(kMatch + 6, 0);  // no teams
    // Player 0 second, 1 absent, 2 unplaced, 3 fifth (shown as third).
    const u8 type[4] = {0, 3, 1, 0}, rank[4] = {2, 1, 0, 5};
    for (u32 i = 0; i < 4; ++i) {
      f.set_u8(player(i), type[i]);
      f.set_u8(player(i) + 5, rank[i]);
    }
    for (u32 w = 0; w < 12; ++w) f.set_u32(kPositions + 4 * w, 0x41000000 + w);
    f.cpu().regs.gpr[3] = kPositions;
    f.call(fn_80176D3C);

    std::vector<u32> sets, owners;
    for (const auto& l : f.calls_to(TUL_JObjLoadJoint)) sets.push_back(l.arg(3));
    for (const auto& r : f.calls_to(fn_80179F6C)) owners.push_back(r.arg(3));
    EXPECT_EQ(sets, (std::vector<u32>{0x80A50002, 0x80A50001}));  // places 2 and 3: sets 2 and 1
    EXPECT_EQ(owners, (std::vector<u32>{0, 3}));
    // Player 0 at position 0, player 3 at position 3.
    for (u32 w = 0; w < 3; ++w) {
      EXPECT_EQ(rt::read32(f.cpu(), joint(0) + 0x38 + 4 * w), 0x41000000 + w);
      EXPECT_EQ(rt::read32(f.cpu(), joint(1) + 0x38 + 4 * w), 0x41000000 + 9 + w);
    }
    std::vector<u32> dirtied;
    for (const auto& d : f.calls_to(TUL_JObjSetMtxDirtySub)) dirtied.push_back(d.arg(3));
    std::vector<u32> want;
    if (c.dirties) want = {joint(0), joint(1)};
    EXPECT_EQ(dirtied, want);
  }
}

}  // namespace
}  // namespace korv::game::results_badge_placing_test
