// The stage hazard warning on the port fixture: the switches, showing for a
// count of frames, the per-frame count-down and render test, creating the
// warning (the mode-0 shift by 18 with its assertions) and the three stage
// entry points.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/hud_call_trace.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::hud_hazard_test {
namespace {

namespace at {
// Guest entry points of the unit under test. They lie close together, 0x308 bytes from first to
// last, which matters for the call traces below.
constexpr u32 un_802FD604 = 0x802FD604, un_802FD65C = 0x802FD65C, un_802FD668 = 0x802FD668, un_802FD674 = 0x802FD674,
              fn_802FD680 = 0x802FD680, fn_802FD6CC = 0x802FD6CC, un_802FD704 = 0x802FD704, un_802FD708 = 0x802FD708,
              un_802FD8A0 = 0x802FD8A0, un_802FD8C4 = 0x802FD8C4, un_802FD8E8 = 0x802FD8E8, un_802FD90C = 0x802FD90C;
// These are engine functions to be stubbed, except TUL_GObj_JObjKind, which is the address of a
// byte that creation reads.
constexpr u32 GObj_Create = 0x803901F0, TUL_JObjLoadJoint = 0x80370E44, TUL_GObjObject_80390A70 = 0x80390A70,
              GObj_SetupGXLink = 0x8039069C, gm_8016895C = 0x8016895C, TUL_GObj_SetupProc = 0x8038FD54,
              TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928, TUL_JObjSetMtxDirtySub = 0x803732E8,
              assert_ = 0x80388220, TUL_GObj_JObjCallback = 0x80391070, TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

// The unit's state is four adjacent words. The expected store texts below spell these addresses
// out as strings, so a change here must be made there too.
constexpr u32 kGObjWord = 0x804D6D80, kCount = 0x804D6D84, kActive = 0x804D6D88, kHidden = 0x804D6D8C;
constexpr u32 kG = 0x80940000, kJoint = 0x80920000, kSet = 0x80950000;

// Holds just the name that the shared engine table lacks; trace looks here first and falls back to
// that table.
const std::map<u32, std::string>& names() {
  static const std::map<u32, std::string> n = {
      {at::un_802FD708, "create_warning"},
  };
  return n;
}

// Thrown by the assertion stub to leave the guest call at once. A stub that returned would let the
// function carry on with the zero joint it had just rejected.
struct AssertStop {};

// Sets up the state shared by the tests: planted call sites, stubs that return a fixed GObj and
// joint, and a GObj already pointing to that joint.
struct HudHazard : ::testing::Test {
  testing::PortFixture f;
  // What the load stub returns, read at the time of the call, so a test can set it to 0 without a
  // new stub. The GObj's own link at +0x28 stays kJoint.
  u32 joint = kJoint;
  void SetUp() override {
    f.register_unit("vantor/if/ifhazard");
    using hud_call_trace::plant;
    const u32 as = at::assert_;
    plant(f, at::un_802FD604, {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
    plant(f, at::fn_802FD680, {at::TUL_JObjAnimAll});
    plant(f, at::fn_802FD6CC, {at::TUL_GObj_JObjCallback});
    // The position in this list is the site number a trace prints. The four assertions take sites
    // 6 to 9, so the dirty call appears as dirty@10 even when none of them fires.
    plant(f, at::un_802FD708,
          {at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C,
           at::TUL_GObj_SetupProc, as, as, as, as, at::TUL_JObjSetMtxDirtySub});
    for (u32 a : {at::un_802FD8A0, at::un_802FD8C4, at::un_802FD8E8}) plant(f, a, {at::un_802FD708});
    f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kG; });
    f.stub(at::TUL_JObjLoadJoint, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = joint; });
    f.stub(at::assert_, [](rt::Cpu&) { throw AssertStop{}; });
    for (u32 a : {at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C, at::TUL_GObj_SetupProc,
                  at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjSetMtxDirtySub, at::TUL_GObj_JObjCallback})
      f.stub(a);
    f.set_u32(kG + 0x28, kJoint);
    f.set_u8(at::TUL_GObj_JObjKind, 0x3A);
  }
  std::string trace(u32 addr) { return hud_call_trace::trace(f, addr, names()); }
  mem::WriteLog run(u32 addr, u32 r3 = 0, u32 r4 = 0) {
    // Clearing matters because a trace accepts return addresses up to 0x400 past the function, a
    // range that reaches over its neighbours in this unit. Calls left from an earlier run would
    // show up under the wrong function.
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    return f.call(addr);
  }
  // the stores outside the stack
  static std::vector<std::string> globals(const mem::WriteLog& log) {
    // Stores whose address text starts with 816 are taken as stack traffic and dropped. The rest
    // keep their order, so tests can check which word is written first.
    std::vector<std::string> out;
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("816", 0) != 0) out.push_back(s);
    return out;
  }
};

// The argument 0x1234 appears in no expected store: the switches write a fixed 0 or 1. The
// comparison uses the unfiltered log, so even a stack store would fail it.
TEST_F(HudHazard, SwitchesAndEmptyFunctions) {
  struct Case {
    u32 addr;
    std::vector<std::string> stores;
  };
  const Case cases[] = {
      {at::un_802FD65C, {"804D6D88: 00000000"}},
      {at::un_802FD668, {"804D6D8C: 00000001"}},
      {at::un_802FD674, {"804D6D8C: 00000000"}},
      {at::un_802FD704, {}},
      {at::un_802FD90C, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(testing::store_texts(run(c.addr, 0x1234)), c.stores) << std::hex << c.addr;
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(HudHazard, ShowRestartsTheAnimation) {
  // Showing reaches the joint through this word and then the GObj's +0x28, so a warning must exist
  // before it can be shown.
  f.set_u32(kGObjWord, kG);
  // The count is stored unchanged, including 0 and 0xFFFFFFFF; what those mean is decided by the
  // per-frame function in the next test.
  for (const u32 frames : {0u, 90u, 0xFFFFFFFFu}) {
    f.set_u32(kCount, 77);
    const auto log = run(at::un_802FD604, frames);
    EXPECT_EQ(trace(at::un_802FD604), "req@0 anim@1 ");
    EXPECT_EQ(f.calls()[0].arg(3), kJoint);
    EXPECT_EQ(f.calls()[0].farg(1), 0.0);
    EXPECT_EQ(f.calls()[1].arg(3), kJoint);
    EXPECT_EQ(globals(log), std::vector<std::string>({fmt::format("804D6D84: {:08X}", frames), "804D6D88: 00000001"}));
  }
}

TEST_F(HudHazard, ProcCountsDownAndRenderTestsBothWords) {
  struct Case {
    u32 count, active;
    u32 count_after, active_after;
  };
  // The active word is cleared on the step from 1 to 0, while a count that is already 0 stays put
  // and leaves it alone. The last row shows that the count also runs down while the warning is
  // inactive, and the animation advances in all rows.
  const Case cases[] = {
      {0, 1, 0, 1},  // shown until switched off
      {1, 1, 0, 0},
      {5, 1, 4, 1},
      {0xFFFFFFFF, 1, 0xFFFFFFFE, 1},  // a negative count only tested for zero
      {0x80000000, 1, 0x7FFFFFFF, 1},
      {2, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    f.set_u32(kCount, c.count);
    f.set_u32(kActive, c.active);
    run(at::fn_802FD680, kG);
    EXPECT_EQ(rt::read32(f.cpu(), kCount), c.count_after);
    EXPECT_EQ(rt::read32(f.cpu(), kActive), c.active_after);
    EXPECT_EQ(trace(at::fn_802FD680), "anim@0 ");
    EXPECT_EQ(f.calls()[0].arg(3), kJoint);
  }
  struct Draw {
    u32 hidden, active;
    bool drawn;
  };
  // The 0x100 rows show that both words are tested whole: a test of the low byte would take them
  // for 0. Drawing needs a nonzero active word and a zero hidden word.
  const Draw draws[] = {{0, 1, true}, {0, 0x100, true}, {0, 0, false}, {1, 1, false}, {0x100, 1, false}};
  for (const Draw& d : draws) {
    f.set_u32(kHidden, d.hidden);
    f.set_u32(kActive, d.active);
    run(at::fn_802FD6CC, kG, 2);
    EXPECT_EQ(trace(at::fn_802FD6CC), d.drawn ? "draw@0 " : "") << d.hidden << " " << d.active;
    if (d.drawn) {
      EXPECT_EQ(f.calls()[0].arg(3), kG);
      EXPECT_EQ(f.calls()[0].arg(4), 2u);
    }
  }
}

TEST_F(HudHazard, CreationAndTheModeZeroShift) {
  f.set_u32(kSet, 0x80960000);  // the set's joint description
  struct Case {
    u32 mode, flags;
    std::string tail;
  };
  // Only mode 0 moves the joint and may mark it dirty. Flag 0x40 alone or 0x02000000 suppresses
  // the dirty call, but 0x40 together with 0x00800000 does not.
  const Case cases[] = {
      {0, 0, "dirty@10 "}, {0, 0x40, ""}, {0, 0x02000000, ""}, {0, 0x00800040, "dirty@10 "}, {1, 0, ""}, {2, 0, ""},
  };
  // Raw single bits, so that the untouched y and z can be compared bit for bit. The x is about
  // -30.33 and becomes about -12.33 after the shift.
  const u32 x = 0xC1F2A3B4, y = 0x40123456, z = 0x3F800001;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    f.set_u32(kJoint + 0x14, c.flags);
    f.set_u32(kJoint + 0x38, x);
    f.set_u32(kJoint + 0x3C, y);
    f.set_u32(kJoint + 0x40, z);
    f.set_u32(kActive, 1);
    f.set_u32(kHidden, 1);
    const auto log = run(at::un_802FD708, kSet, c.mode);
    EXPECT_EQ(trace(at::un_802FD708), "create@0 load@1 attach@2 link@3 anims@4 proc@5 " + c.tail);
    const auto& k = f.calls();
    EXPECT_EQ(std::vector<u32>({k[0].arg(3), k[0].arg(4), k[0].arg(5)}), std::vector<u32>({14, 15, 0}));
    EXPECT_EQ(k[1].arg(3), 0x80960000u);
    EXPECT_EQ(std::vector<u32>({k[2].arg(3), k[2].arg(4), k[2].arg(5)}), std::vector<u32>({kG, 0x3A, kJoint}));
    // Creation registers the render function here and the per-frame function at the proc call
    // below, the same two that the previous test runs directly.
    EXPECT_EQ(std::vector<u32>({k[3].arg(3), k[3].arg(4), k[3].arg(5), k[3].arg(6)}),
              std::vector<u32>({kG, at::fn_802FD6CC, 11, 0}));
    EXPECT_EQ(std::vector<u32>({k[4].arg(3), k[4].arg(4), k[4].arg(5)}), std::vector<u32>({kJoint, kSet, 0}));
    EXPECT_EQ(std::vector<u32>({k[5].arg(3), k[5].arg(4), k[5].arg(5)}), std::vector<u32>({kG, at::fn_802FD680, 17}));
    if (!c.tail.empty()) {
      EXPECT_EQ(k[6].arg(3), kJoint);
    }
    // The expected value goes through the same single-precision add and store conversion as the
    // guest, since a plain double sum could differ in the last bit.
    const u32 new_x = c.mode == 0 ? ppc::stfs_bits(ppc::fadds(ppc::single_to_double(x), 18.0)) : x;
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x38), new_x);
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x3C), y);
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x40), z);
    const auto g = globals(log);
    ASSERT_GE(g.size(), 3u);
    // Both switches are cleared before the new GObj is stored. Only the first three stores are
    // compared, because mode 0 also writes the joint's x.
    EXPECT_EQ(std::vector<std::string>(g.begin(), g.begin() + 3),
              std::vector<std::string>({"804D6D88: 00000000", "804D6D8C: 00000000", "804D6D80: 80940000"}));
  }
  // a zero joint asserts at the read of the translation
  joint = 0;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kSet;
  f.cpu().regs.gpr[4] = 0;
  EXPECT_THROW(f.call(at::un_802FD708), AssertStop);
  const auto a = f.calls().back();
  EXPECT_EQ(a.target, at::assert_);
  EXPECT_EQ(std::vector<u32>({a.arg(3), a.arg(4), a.arg(5)}), std::vector<u32>({0x804D5810, 979, 0x804D5818}));
  // The return address lies seven words in, just after site 6, so it is the first of the four
  // planted assertions that fired.
  EXPECT_EQ(a.lr, at::un_802FD708 + 4 * 7);
  // modes 1 and 2 make no assertion on a zero joint
  for (const u32 mode : {1u, 2u}) {
    // The joint is still 0 from above, which is what gives this loop its meaning. An assertion
    // would also throw out of run.
    run(at::un_802FD708, kSet, mode);
    EXPECT_TRUE(f.calls_to(at::assert_).empty());
  }
}

TEST_F(HudHazard, EachStageEntryPassesItsMode) {
  // Replaces the creation function itself, so the test sees only what the three entry points pass
  // on.
  f.stub(at::un_802FD708);
  const std::pair<u32, u32> cases[] = {{at::un_802FD8A0, 0}, {at::un_802FD8C4, 1}, {at::un_802FD8E8, 2}};
  for (const auto& [addr, mode] : cases) {
    // The 0x55 in r4 must be overwritten by the entry's own mode, while the set in r3 passes
    // through.
    run(addr, kSet, 0x55);
    EXPECT_EQ(trace(addr), "create_warning@0 ");
    EXPECT_EQ(f.calls()[0].arg(3), kSet);
    EXPECT_EQ(f.calls()[0].arg(4), mode);
  }
}

}  // namespace
}  // namespace korv::game::hud_hazard_test
