// The stage select's small procs on the port fixture: the selection marker
// (out of view for an odd pair icon that is hidden and for no icon, else on
// the icon's world position with the icon's scale; its animation restarted
// every 10 frames while choosing and every frame after a confirm), the
// background's 250-frame loop on a signed counter, the fog callback, and the
// creation of a highlight (its model object, record, process, and the
// appearing frame only for a selectable icon).
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_select_marker_test {
namespace {

// Runs four small guest routines of the stage select with their callees stubbed, and checks the
// calls they make and the fields they write. The fixture lays out one object with its joint at
// +0x28 and its record at +0x2C, a table of 30 icons and a table of model sets, whose pointers
// tell which entry was used. The marker, background and fog routines take that object in r3. The
// highlight creation takes an icon index there instead and gets its object, joint and record from
// stubs. Reaching the assert fails a test, except in the one that removes the joint and replaces
// that stub.
constexpr u32 fn_8025A560 = 0x8025A560, fn_8025A91C = 0x8025A91C, fn_8025A974 = 0x8025A974,
              create_highlight = 0x80259ED8, fn_80259D84 = 0x80259D84;
constexpr u32 lb_8000B1CC = 0x8000B1CC, TUL_FogSet = 0x8037D970, TUL_Free = 0x8037F1B0, TUL_MemAlloc = 0x8037F1E4,
              GObj_InitUserData = 0x80390B68, TUL_JObjAddAnimAll = 0x8036FB5C, mn_8022EAE0 = 0x8022EAE0,
              TUL_ForeachAnim = 0x80364C08, TUL_JObjReqAnimAllByFlags = 0x8036F7B0, TUL_JObjReqAnimAll = 0x8036F8BC,
              TUL_JObjAnimAll = 0x80370928, TUL_JObjLoadJoint = 0x80370E44, TUL_JObjSetMtxDirtySub = 0x803732E8,
              assert_fn = 0x80388220, TUL_GObj_SetupProc = 0x8038FD54, GObj_Create = 0x803901F0,
              GObj_SetupGXLink = 0x8039069C, TUL_GObjObject_80390A70 = 0x80390A70,
              TUL_GObj_JObjCallback = 0x80391070, TUL_AObjStopAnim = 0x8036414C;
constexpr u32 kCurrent = 0x804D6CAE, kState = 0x804D6CAF, kLoop = 0x804D6CA8, kModels = 0x804D6C98;
constexpr u32 kIcons = 0x803F06D0, kJObjKind = 0x804D7849;
constexpr u32 kGObj = 0x80A00000, kJoint = 0x80A00100, kRec = 0x80A00200, kSets = 0x80A10000;
constexpr u32 kNewGObj = 0x80A20000, kNewJoint = 0x80A20100, kNewRec = 0x80A20200;

// A row is 28 bytes. The tests use the icon's joint at +0, its state at +8 (0 hidden, 1 locked, 2
// and up selectable), its picture index at +9 and its two scale factors at +20 and +24.
constexpr u32 icon(u32 i) { return kIcons + 28 * i; }
// Joints lie 0x100 apart, so the low 16 bits alone identify the icon; the position stub below
// relies on that.
constexpr u32 icon_joint(u32 i) { return 0x80A30000 + 0x100 * i; }

class StageSelectMarker : public ::testing::Test {
 protected:
  StageSelectMarker() {
    f.register_unit("vantor/mn/mnstagesel");
    for (const u32 a : {TUL_FogSet, TUL_ForeachAnim, TUL_JObjReqAnimAllByFlags, TUL_JObjReqAnimAll, TUL_JObjAnimAll,
                        TUL_JObjSetMtxDirtySub, TUL_GObj_SetupProc, GObj_SetupGXLink, TUL_GObjObject_80390A70,
                        TUL_JObjAddAnimAll, GObj_InitUserData})
      f.stub(a);
    // FAIL returns from the lambda only, so the guest routine carries on after the failure is
    // recorded.
    f.stub(assert_fn, [](rt::Cpu&) { FAIL() << "assertion reached"; });
    // The icon's world position: x from its joint, y a fixed odd value.
    f.stub(lb_8000B1CC, [](rt::Cpu& c) {
      // The result goes out through the pointer in r5. x comes to 16 per icon: icon 12's joint
      // ends in 0x0C00, and 3072 / 16 is 192. No icon lands on 100, the out of view position.
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(f32(c.regs.gpr[3] & 0xFFFF) / 16.0f));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(-7.375f));
      rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(99.0f));
    });
    // The creation stubs hand back fixed addresses in r3, so later calls can be checked for the
    // right object, joint and record.
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kNewGObj; });
    f.stub(TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kNewJoint; });
    f.stub(TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kNewRec; });
    // The calls in step order. The marker: translation x out of view for a
    // hidden pair icon, then for no icon, then the four writes on an icon
    // (each with its assert and mark), then the animation restart.
    plant_calls(f, fn_8025A560,
                {assert_fn, TUL_JObjSetMtxDirtySub, assert_fn, TUL_JObjSetMtxDirtySub, lb_8000B1CC, assert_fn,
                 TUL_JObjSetMtxDirtySub, assert_fn, TUL_JObjSetMtxDirtySub, assert_fn, TUL_JObjSetMtxDirtySub,
                 assert_fn, TUL_JObjSetMtxDirtySub, TUL_JObjReqAnimAll, TUL_JObjAnimAll});
    // The highlight: its model object, its record and proc, its picture.
    plant_calls(f, create_highlight,
                {GObj_Create, TUL_JObjLoadJoint, TUL_GObjObject_80390A70, GObj_SetupGXLink, TUL_GObj_SetupProc,
                 TUL_JObjAddAnimAll, TUL_MemAlloc, GObj_InitUserData, TUL_GObj_SetupProc, TUL_JObjReqAnimAll,
                 TUL_JObjReqAnimAllByFlags, TUL_JObjAnimAll, TUL_ForeachAnim});
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kRec);
    f.set_u32(kJoint + 0x14, 0x02000000);  // translations leave the matrix alone
    // The highlight's attach call passes this byte on as its second argument, which is the 3c in
    // the expected text.
    f.set_u8(kJObjKind, 0x3C);
    f.set_u32(kModels, kSets);
    // Eleven sets of four words, where word w holds 0x80B00000 + 0x10 * w, so an address names the
    // word it was read from. The highlight takes the fourth set, words 12 to 15, which is
    // 0x80B000C0 to 0x80B000F0.
    for (u32 w = 0; w < 4 * 11; ++w) f.set_u32(kSets + 4 * w, 0x80B00000 + 0x10 * w);
    for (u32 i = 0; i < 30; ++i) {
      f.set_u32(icon(i), icon_joint(i));
      f.set_u8(icon(i) + 8, 2);
      f.set_u8(icon(i) + 9, u8(i + 3));
      // The steps are powers of two, so the sums are exact in single precision and can be compared
      // for equality. Icon 4, for example, gets 1.0 here and 1.5 on the next line.
      f.set_f32(icon(i) + 20, 0.5f + 0.125f * f32(i));
      f.set_f32(icon(i) + 24, 1.25f + 0.0625f * f32(i));
    }
  }
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  testing::PortFixture f;
};

TEST_F(StageSelectMarker, MarkerPlacementByIcon) {
  struct Case {
    const char* what;
    u8 current, state;
    bool on_icon;
  };
  // A hidden odd icon sends the marker away at 5 and 21 but not at 23, so the pair rule ends
  // between those two. Being locked is enough to keep the marker on the icon. 30 and 200 lie past
  // the 30 rows and must not be used to look one up.
  const Case cases[] = {
      {"odd pair icon hidden", 5, 0, false},
      {"odd pair icon 21 hidden", 21, 0, false},
      {"odd pair icon locked", 5, 1, true},
      {"even pair icon hidden", 4, 0, true},
      {"odd single icon hidden", 23, 0, true},
      {"selectable", 12, 2, true},
      {"random icon", 29, 2, true},
      {"no icon", 30, 2, false},
      {"past the table", 200, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    // The fill shows which fields were written. Out of view, only translation x at +0x38 changes,
    // to 100, while the scale at +0x2C and +0x30 and translation y at +0x3C must keep it.
    for (const u32 o : {0x2Cu, 0x30u, 0x38u, 0x3Cu}) f.set_u32(kJoint + o, 0x7F7F7F7F);
    f.set_u8(kCurrent, c.current);
    // The guard keeps the setup inside the table, as 30 and 200 have no row to write to.
    if (c.current < 30) f.set_u8(icon(c.current) + 8, c.state);
    f.set_u8(kState, 1);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn_8025A560);
    const auto where = f.calls_to(lb_8000B1CC);
    if (c.on_icon) {
      ASSERT_EQ(where.size(), 1u);
      EXPECT_EQ(where[0].arg(3), icon_joint(c.current));
      EXPECT_EQ(where[0].arg(4), 0u);
      // The position is received in a vector on the routine's own stack, 16 bytes above its stack
      // pointer.
      EXPECT_EQ(where[0].arg(5), where[0].sp + 16);
      EXPECT_EQ(single(kJoint + 0x38), f32(icon_joint(c.current) & 0xFFFF) / 16.0f);
      EXPECT_EQ(single(kJoint + 0x3C), -7.375f);
      EXPECT_EQ(single(kJoint + 0x2C), 0.5f + 0.125f * f32(c.current));
      EXPECT_EQ(single(kJoint + 0x30), 1.25f + 0.0625f * f32(c.current));
    } else {
      EXPECT_TRUE(where.empty());
      EXPECT_EQ(single(kJoint + 0x38), 100.0f);
      for (const u32 o : {0x2Cu, 0x30u, 0x3Cu}) EXPECT_EQ(rt::read32(f.cpu(), kJoint + o), 0x7F7F7F7Fu);
    }
    // One fixture serves the whole loop, so the icon goes back to selectable and the cases stay
    // independent of each other.
    if (c.current < 30) f.set_u8(icon(c.current) + 8, 2);
  }
}

TEST_F(StageSelectMarker, MarkerDirtiesAJointWhoseMatrixIsClean) {
  struct Case {
    const char* what;
    u8 current, state;
    // Return offsets of the marks, 4 bytes per planted call. On an icon they are the 7th, 9th,
    // 11th and 13th calls, so 28, 36, 44 and 52. The single write out of view is marked by the 2nd
    // call (8) for a hidden pair icon and by the 4th (16) for no icon.
    std::vector<u32> sites;
  };
  const Case cases[] = {
      // The stub leaves the flags clean, so each of the four writes marks it.
      {"on an icon", 12, 2, {28, 36, 44, 52}},
      {"odd pair icon hidden", 5, 0, {8}},
      {"no icon", 30, 2, {16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    // Clears the 0x02000000 set by the fixture, under which the writes leave the matrix unmarked.
    f.set_u32(kJoint + 0x14, 0);
    f.set_u8(kCurrent, c.current);
    if (c.current < 30) f.set_u8(icon(c.current) + 8, c.state);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn_8025A560);
    const auto dirty = f.calls_to(TUL_JObjSetMtxDirtySub);
    EXPECT_EQ(dirty.size(), c.sites.size());
    for (const auto& d : dirty) EXPECT_EQ(d.arg(3), kJoint);
    EXPECT_EQ(testing::return_offsets(f, fn_8025A560, TUL_JObjSetMtxDirtySub), c.sites);
    if (c.current < 30) f.set_u8(icon(c.current) + 8, 2);
  }
}

TEST_F(StageSelectMarker, MarkerWithoutAJointAssertsAtItsFirstWrite) {
  struct AssertStop {};
  // Throwing leaves the guest routine at the assert. A stub that returned would let it go on and
  // write through the null joint.
  f.stub(assert_fn, [](rt::Cpu&) { throw AssertStop{}; });
  f.set_u32(kGObj + 0x28, 0);
  struct Case {
    const char* what;
    u8 current, state;
    u32 line, site;
  };
  // The asserted line is 932 in all three cases, so only the return site tells which write
  // stopped. Each site is 4 below that write's mark: 4, 12 and 24 against 8, 16 and 28.
  const Case cases[] = {
      {"odd pair icon hidden", 5, 0, 932, 4},
      {"no icon", 30, 2, 932, 12},
      {"on an icon", 12, 2, 932, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u8(kCurrent, c.current);
    if (c.current < 30) f.set_u8(icon(c.current) + 8, c.state);
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(fn_8025A560), AssertStop);
    const auto a = f.calls_to(assert_fn);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ((std::vector<u32>{a[0].arg(3), a[0].arg(4), a[0].arg(5)}),
              (std::vector<u32>{0x804D50A4, c.line, 0x804D50AC}));
    EXPECT_EQ(a[0].lr - fn_8025A560, c.site);
    if (c.current < 30) f.set_u8(icon(c.current) + 8, 2);
  }
}

TEST_F(StageSelectMarker, MarkerAnimationRestartsEveryTenFramesWhileChoosing) {
  struct Case {
    u8 state;
    u32 counter_before, counter_after;
    bool restarts;
  };
  // In state 0 the counter is raised first and compared afterwards: 8 becomes 9 without a restart,
  // while 9 becomes 10, goes back to 0 and restarts. In states 1 and 2 the counter stays at 3 and
  // the restart comes regardless of it.
  const Case cases[] = {
      {0, 0, 1, false},  {0, 8, 9, false},   {0, 9, 0, true},
      {0, 0xFFFFFFF0, 0xFFFFFFF1, false},  // negative counts stay below 10
      {0, 0x7FFFFFFF, 0x80000000, false},  // wraps to negative: still below 10
      {1, 3, 3, true},   {2, 3, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << int(c.state) << " counter " << c.counter_before);
    f.clear_calls();
    // With no icon the marker just goes out of view, so these cases need no icon state or
    // position.
    f.set_u8(kCurrent, 30);
    f.set_u8(kState, c.state);
    f.set_u32(kRec, c.counter_before);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn_8025A560);
    EXPECT_EQ(rt::read32(f.cpu(), kRec), c.counter_after);
    const auto req = f.calls_to(TUL_JObjReqAnimAll);
    const auto anim = f.calls_to(TUL_JObjAnimAll);
    EXPECT_EQ(req.size(), c.restarts ? 1u : 0u);
    EXPECT_EQ(anim.size(), c.restarts ? 1u : 0u);
    if (c.restarts) {
      EXPECT_EQ(req[0].arg(3), kJoint);
      EXPECT_EQ(req[0].farg(1), 0.0);
      EXPECT_EQ(anim[0].arg(3), kJoint);
    }
  }
}

TEST_F(StageSelectMarker, BackgroundLoopsEvery250Frames) {
  struct Case {
    u32 before, after;
    bool restarts;
  };
  // The counter is raised, then compared with 250: 248 becomes 249 and stays, 249 restarts, and
  // 300 goes to 0 as well. 0xFFFFFFFF also ends at 0, but by counting up from -1, so only the call
  // list tells it from a restart.
  const Case cases[] = {{0, 1, false},          {248, 249, false}, {249, 0, true},       {300, 0, true},
                        {0xFFFFFFFF, 0, false}, {0x7FFFFFFF, 0x80000000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    f.clear_calls();
    // This counter is a global, unlike the marker's, which sits in its object's record.
    f.set_u32(kLoop, c.before);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(fn_8025A91C);
    EXPECT_EQ(rt::read32(f.cpu(), kLoop), c.after);
    std::vector<std::string> seen;
    // Only the request's float argument is compared. The other calls get a fixed -1, which keeps
    // leftover register contents out of the text.
    for (const auto& call : f.calls())
      seen.push_back(fmt::format("{:x} {:x} {}", call.target, call.arg(3), call.target == TUL_JObjReqAnimAll ? call.farg(1) : -1.0));
    std::vector<std::string> want;
    if (c.restarts)
      want = {fmt::format("{:x} {:x} 0", TUL_JObjReqAnimAll, kJoint), fmt::format("{:x} {:x} -1", TUL_JObjAnimAll, kJoint)};
    EXPECT_EQ(seen, want);
  }
}

TEST_F(StageSelectMarker, FogCallbackSetsTheObjectsFog) {
  // A fog object keeps its fog at +0x28, where the other objects here keep their joint. The
  // address is used nowhere else in the fixture, so finding it in the call shows that the pointer
  // was passed on unchanged.
  f.set_u32(kGObj + 0x28, 0x80A05550);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(fn_8025A974);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].target, TUL_FogSet);
  EXPECT_EQ(f.calls()[0].arg(3), 0x80A05550u);
}

TEST_F(StageSelectMarker, HighlightCreation) {
  struct Case {
    const char* what;
    u32 index;
    u8 state, anim_index;
    bool animates;
  };
  // State 5 shows that the test is for 2 or more, not for exactly 2. In the last case 0x10007 is
  // not below 30 as a whole, so nothing is animated, although its low half names selectable icon 7
  // and 7 is what the record keeps.
  const Case cases[] = {
      {"selectable", 7, 2, 13, true},
      {"selectable, state above 2", 0, 5, 0, true},
      {"locked", 7, 1, 13, false},
      {"hidden", 7, 0, 13, false},
      {"no icon", 30, 2, 13, false},
      {"index tested whole, kept as 16 bits", 0x10007, 2, 255, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    // The record starts as all ones, so the zeros expected at the end must have been stored by the
    // routine itself.
    f.set_u32(kNewRec, 0xFFFFFFFF);
    f.set_u32(kNewRec + 4, 0xFFFFFFFF);
    // For 0x10007 the slot is 7. Making that icon selectable means a routine that cut the index to
    // 16 bits before testing it would animate and fail the case.
    const u32 slot = c.index & 0xFFFF;
    if (slot < 30) {
      f.set_u8(icon(slot) + 8, c.state);
      f.set_u8(icon(slot) + 9, c.anim_index);
    }
    f.cpu().regs.gpr[3] = c.index;
    f.call(create_highlight);
    // Each call becomes one line of text, so a single comparison covers both the order and the
    // arguments.
    std::vector<std::string> seen;
    for (const auto& call : f.calls()) {
      switch (call.target) {
        case GObj_Create: seen.push_back(fmt::format("create {} {} {}", call.arg(3), call.arg(4), call.arg(5))); break;
        case TUL_JObjLoadJoint: seen.push_back(fmt::format("load {:x}", call.arg(3))); break;
        case TUL_GObjObject_80390A70:
          seen.push_back(fmt::format("attach {:x} {:x} {:x}", call.arg(3), call.arg(4), call.arg(5)));
          break;
        case GObj_SetupGXLink:
          seen.push_back(fmt::format("gx {:x} {:x} {} {}", call.arg(3), call.arg(4), call.arg(5), call.arg(6)));
          break;
        case TUL_GObj_SetupProc:
          seen.push_back(fmt::format("proc {:x} {:x} {}", call.arg(3), call.arg(4), call.arg(5)));
          break;
        case TUL_JObjAddAnimAll:
          seen.push_back(fmt::format("anims {:x} {:x} {:x} {:x}", call.arg(3), call.arg(4), call.arg(5), call.arg(6)));
          break;
        case TUL_MemAlloc: seen.push_back(fmt::format("alloc {}", call.arg(3))); break;
        case GObj_InitUserData:
          seen.push_back(fmt::format("user {:x} {} {:x} {:x}", call.arg(3), call.arg(4), call.arg(5), call.arg(6)));
          break;
        case TUL_JObjReqAnimAll: seen.push_back(fmt::format("request {:x} {}", call.arg(3), call.farg(1))); break;
        case TUL_JObjReqAnimAllByFlags:
          seen.push_back(fmt::format("frame {:x} {} {}", call.arg(3), call.arg(4), call.farg(1)));
          break;
        case TUL_JObjAnimAll: seen.push_back(fmt::format("animate {:x}", call.arg(3))); break;
        case TUL_ForeachAnim:
          seen.push_back(fmt::format("stop {:x} {} {:x} {:x} {} {} {} {}", call.arg(3), call.arg(4), call.arg(5),
                                     call.arg(6), call.arg(7), call.arg(8), call.arg(9), call.float_args()));
          break;
        // A target without a case of its own still adds a line, so an unexpected call breaks the
        // comparison instead of going unnoticed.
        default: seen.push_back(fmt::format("? {:x}", call.target));
      }
    }
    // Steps made for any index. The 8 bytes allocated hold the icon and phase as 16 bits each and
    // a 32-bit frame count, and TUL_Free is handed over together with the record as its release
    // function.
    std::vector<std::string> want{
        "create 4 5 128",
        fmt::format("load {:x}", 0x80B00000 + 0x10 * 12),
        fmt::format("attach {:x} 3c {:x}", kNewGObj, kNewJoint),
        fmt::format("gx {:x} {:x} 4 132", kNewGObj, TUL_GObj_JObjCallback),
        fmt::format("proc {:x} {:x} 1", kNewGObj, mn_8022EAE0),
        fmt::format("anims {:x} {:x} {:x} {:x}", kNewJoint, 0x80B00000 + 0x10 * 13, 0x80B00000 + 0x10 * 14,
                    0x80B00000 + 0x10 * 15),
        "alloc 8",
        fmt::format("user {:x} 4 {:x} {:x}", kNewGObj, TUL_Free, kNewRec),
        fmt::format("proc {:x} {:x} 1", kNewGObj, fn_80259D84),
    };
    if (c.animates) {
      // 20 times the picture index, through an integer.
      want.push_back(fmt::format("request {:x} 0", kNewJoint));
      // Picture 13 gives frame 260 and picture 0 gives frame 0. The product is formed in int, so a
      // picture index of 13 or more doesn't wrap at 8 bits.
      want.push_back(fmt::format("frame {:x} 16 {}", kNewJoint, f64(20 * c.anim_index)));
      want.push_back(fmt::format("animate {:x}", kNewJoint));
      // The stop has to come after the animate call, once the requested frame has been applied.
      // The closing false is what float_args() reports for this call.
      want.push_back(fmt::format("stop {:x} 6 400 {:x} 6 0 0 false", kNewJoint, TUL_AObjStopAnim));
    }
    EXPECT_EQ(seen, want);
    // The model object's proc from the first site, the highlight's own from the second.
    EXPECT_EQ(testing::return_offsets(f, create_highlight, TUL_GObj_SetupProc), (std::vector<u32>{20, 36}));
    // The index is cut to 16 bits here: 0x10007 is kept as 7, while 30 stays 30. Phase and frame
    // count both start at 0, the state in which the highlight's own proc begins its appearing
    // phase.
    EXPECT_EQ(rt::read16(f.cpu(), kNewRec), u16(c.index));
    EXPECT_EQ(rt::read16(f.cpu(), kNewRec + 2), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kNewRec + 4), 0u);
  }
}

}  // namespace
}  // namespace korv::game::stage_select_marker_test
