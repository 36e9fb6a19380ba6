// The launcher stage on the port fixture: its map-object creation and small
// callbacks, the loader and start, the collision object's on-init, the
// background figure (wait draw, placement beyond the view's edges), and the
// launcher's capture, fire-now and release.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/stage_oldmobrath_fixture.h"
#include "rt/access.h"

// Nested in the fixture's namespace so that its names come first.
namespace korv::game::stage_oldmobrath_fixture {
namespace stage_oldmobrath_stage_test {
namespace {

// Checks the stage's functions at their edges, where a comparison, a conversion width or the order
// of steps could go wrong. The shared fixture supplies the objects, stubs and random answers; a
// test sets fields, runs one function and compares memory, recorded call arguments and call order.
// Where stores matter, the call is run with a log of guest writes. Where one function has several
// calls to the same target, call instructions are planted in guest memory and return addresses
// tell the sites apart. Each run starts with an empty call record, so counts inside loops belong
// to one pass.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 kLoader = 0x8020F46C, kStart = 0x8020F4E8, kCollisionInit = 0x8020F654;
constexpr u32 kFigureInit = 0x8021005C, kFigure = 0x802100FC;
// The capture address is also the callback that the start function hands to the device call.
constexpr u32 kCapture = 0x80210454, kFireNow = 0x802105AC, kRelease = 0x802105C8;

struct OldMobrathStage : OldMobrathFixture {};

TEST_F(OldMobrathStage, CreationReportsAndAppliesTheEntry) {
  // No object is available, so creation must report and return 0 without linking anything.
  f.stub(Ground_GetStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // With every condition bit set beforehand, the flag that marks float arguments in a variadic
  // call is clear at the report only if the guest code clears it.
  f.cpu().regs.cr = 0xFFFFFFFF;
  run(kCreate, {3});
  EXPECT_EQ(r3(), 0u);
  const auto report = f.calls_to(OSReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803E661Cu);
  EXPECT_EQ(report[0].arg(4), kUnitFile);
  EXPECT_EQ(report[0].arg(5), 213u);
  EXPECT_EQ(report[0].arg(6), 3u);
  EXPECT_FALSE(report[0].float_args());
  EXPECT_TRUE(f.calls_to(GObj_SetupGXLink).empty());
  f.stub(Ground_GetStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = gobj(c.regs.gpr[3]); });
  // Callback entries are 20 bytes apart, so object 2 has its entry at +40.
  const u32 e = kCallbacks + 20 * 2, gp = ground(2);
  // The low bits are set on purpose. A branch through the link register ignores the lowest two, so
  // the stub at 0x80740000 is reached, while the 0x80750003 below is just an argument and arrives
  // unchanged.
  f.set_u32(e + 0, 0x80740002);
  f.set_u32(e + 8, 0x80750003);
  f.set_u32(e + 12, 0x80760000);
  // Nonzero marks in both fields, so that a clearing store can be seen.
  f.set_u32(gp + 0x08, 1);
  f.set_u32(gp + 0x0C, 1);
  // The on-init callback writes the field that creation clears. Its value survives, which shows
  // that the clearing comes before the callback and is not repeated after it.
  f.stub(0x80740000, [gp](rt::Cpu& c) { rt::write32(c, gp + 0x0C, 0x80770000); });
  run(kCreate, {2});
  EXPECT_EQ(r3(), gobj(2));
  EXPECT_EQ(word(gp + 0x08), 0u);
  EXPECT_EQ(word(gp + 0x0C), 0x80770000u);
  EXPECT_EQ(word(gp + 0x1C), 0x80760000u);
  const auto link = f.calls_to(GObj_SetupGXLink);
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link[0].arg(3), gobj(2));
  EXPECT_EQ(link[0].arg(4), grDisplay_801C5DB0);
  EXPECT_EQ(link[0].arg(5), 3u);
  EXPECT_EQ(link[0].arg(6), 0u);
  EXPECT_EQ(args_of(0x80740000), (std::vector<u32>{gobj(2)}));
  const auto proc = f.calls_to(TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  EXPECT_EQ(proc[0].arg(3), gobj(2));
  EXPECT_EQ(proc[0].arg(4), 0x80750003u);
  EXPECT_EQ(proc[0].arg(5), 4u);
  // The display link comes first, then on-init, and the per-frame procedure last, so on-init has
  // run before the procedure is attached.
  EXPECT_EQ(order_of({GObj_SetupGXLink, 0x80740000, TUL_GObj_SetupProc}),
            (std::vector<u32>{GObj_SetupGXLink, 0x80740000, TUL_GObj_SetupProc}));
}

TEST_F(OldMobrathStage, SmallCallbacks) {
  // These do nothing at all: no store, no call, and r3 comes back as it went in.
  for (const u32 fn : {0x8020F468u, 0x8020F4E4u, 0x8020F64Cu, 0x8020F650u, 0x8020F6E0u, 0x80210058u, 0x80210450u}) {
    f.clear_calls();
    const auto log = call_and_log(fn, {0x12345678, 0x9ABCDEF0});
    EXPECT_TRUE(log.empty()) << fmt_hex(fn);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(r3(), 0x12345678u);
  }
  // These differ from the group above only in returning 0; r4 shows that the other argument is
  // left alone.
  for (const u32 fn : {0x8020F524u, 0x8020F644u, 0x8020F6B4u, 0x8020F880u, 0x802100F4u, 0x80210780u}) {
    f.clear_calls();
    const auto log = call_and_log(fn, {0x12345678, 0x9ABCDEF0});
    EXPECT_TRUE(log.empty()) << fmt_hex(fn);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x9ABCDEF0u);
  }
  // The word at +0x14 of the record is passed on as the animation call's second argument.
  f.set_u32(ground(0) + 0x14, 0x90);
  run(0x8020F618, {gobj(0)});
  const auto anim = f.calls_to(grAnime_801C8138);
  ASSERT_EQ(anim.size(), 1u);
  EXPECT_EQ(anim[0].arg(3), gobj(0));
  EXPECT_EQ(anim[0].arg(4), 0x90u);
  EXPECT_EQ(anim[0].arg(5), 0u);
  // Map collision, then the list step with the registers the first call left.
  f.stub(Ground_UpdateMapColl, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4321; });
  run(0x8020F6BC, {gobj(3)});
  EXPECT_EQ(order_of({Ground_UpdateMapColl, lb_800115F4}), (std::vector<u32>{Ground_UpdateMapColl, lb_800115F4}));
  EXPECT_EQ(args_of(Ground_UpdateMapColl), (std::vector<u32>{gobj(3)}));
  EXPECT_EQ(args_of(lb_800115F4), (std::vector<u32>{0x4321}));
}

TEST_F(OldMobrathStage, AboveJointTest) {
  constexpr u32 kP = 0x80B00000, kJ = 0x80B10000;
  // The joint's height is 10, the value that the rows below straddle.
  positions[kJ] = {0.0f, 10.0f, 0.0f};
  struct Case {
    f32 y;
    u32 answer;
  };
  // The comparison is strict: 10.5 is above, 10 itself is not. A NaN height compares false and so
  // answers 0.
  for (const Case k : {Case{10.5f, 1}, {10.0f, 0}, {9.0f, 0}, {kNaN, 0}, {1.0e30f, 1}}) {
    f.set_f32(kP + 4, k.y);
    // The second argument has no influence, so it carries a junk value.
    run(0x80210788, {kP, 0xDEADBEEF, kJ});
    EXPECT_EQ(r3(), k.answer) << k.y;
    const auto where = f.calls_to(lb_8000B1CC);
    ASSERT_EQ(where.size(), 1u);
    EXPECT_EQ(where[0].arg(3), kJ);
    EXPECT_EQ(where[0].arg(4), 0u);
    // The joint's position is written to a local at +20 of a 40-byte frame, and the height is read
    // back from there.
    EXPECT_EQ(where[0].arg(5) - where[0].sp, 20u);
    EXPECT_EQ(where[0].sp, testing::kStackTop - 40);
  }
  // NaN on the joint's side also has to answer 0.
  positions[kJ] = {0.0f, kNaN, 0.0f};
  f.set_f32(kP + 4, 5.0f);
  run(0x80210788, {kP, 0, kJ});
  EXPECT_EQ(r3(), 0u);
}

TEST_F(OldMobrathStage, LoaderMakesItsObjectsInOrder) {
  std::vector<u32> param_at_creation;
  // Notes the parameter pointer at the moment of each creation. On-init code reads parameters
  // through it, so it has to be stored before the first object is made.
  f.stub(Ground_GetStageGObj, [&](rt::Cpu& c) {
    param_at_creation.push_back(rt::read32(c, kParamGlobal));
    c.regs.gpr[3] = gobj(c.regs.gpr[3]);
  });
  // The loader's calls in step order; the creator watched as it begins.
  const std::vector<u32> planted = {Ground_GetYakumonoParam, kCreate,        kCreate, kCreate, kCreate,
                                    Ground_801C39C0,         Ground_801C3BB4};
  // Without real call instructions at these places the return addresses would not identify the
  // site.
  plant_calls(f, kLoader, planted);
  watch(kCreate);
  // The starting values cover both bits, set and clear: 0x00 and 0x08 both end as 0x04, while 0xFF
  // and 0xF3 both end as 0xF7.
  for (const u8 before : {u8(0x00), u8(0xFF), u8(0x08), u8(0xF3)}) {
    // Reset for each pass, or the pointer from the previous pass would hide a late store.
    f.set_u32(kParamGlobal, 0);
    f.set_u8(kStageFlags, before);
    param_at_creation.clear();
    run(kLoader);
    EXPECT_EQ(word(kParamGlobal), kParams);
    EXPECT_EQ(byte(kStageFlags), u8((before & ~0x08) | 0x04)) << int(before);
    EXPECT_EQ(param_at_creation, std::vector<u32>(4, kParams));
    EXPECT_EQ(order_of({Ground_801C39C0, Ground_801C3BB4}), (std::vector<u32>{Ground_801C39C0, Ground_801C3BB4}));
    // The object order comes from the link calls, which run only when an object was handed out.
    EXPECT_EQ(args_of(GObj_SetupGXLink), (std::vector<u32>{gobj(0), gobj(3), gobj(1), gobj(2)}));
    // Objects 0, 3, 1 and 2, each from its own site.
    std::vector<u32> made_from;
    // The return address less the loader's start gives an offset that can be compared with the
    // planted sites.
    for (const auto& c : watched) made_from.push_back(c.lr - kLoader);
    EXPECT_EQ(made_from, site_offsets(planted, kCreate, {0, 1, 2, 3}));
  }
}

TEST_F(OldMobrathStage, StartMakesTheLauncherADevice) {
  // The launcher is map object 1; the device must receive that object and no other.
  map_gobjs[1] = gobj(1);
  run(kStart);
  EXPECT_EQ(args_of(Ground_GetMapGObj), (std::vector<u32>{1}));
  const auto device = f.calls_to(ftCo_800C0764);
  ASSERT_EQ(device.size(), 1u);
  EXPECT_EQ(device[0].arg(3), gobj(1));
  EXPECT_EQ(device[0].arg(4), 2u);
  EXPECT_EQ(device[0].arg(5), kCapture);
  EXPECT_EQ(args_of(grYelkGenerator_801CAE04), (std::vector<u32>{0}));
  EXPECT_EQ(order_of({ftCo_800C0764, grYelkGenerator_801CAE04}),
            (std::vector<u32>{ftCo_800C0764, grYelkGenerator_801CAE04}));
}

TEST_F(OldMobrathStage, CollisionObjectOnInit) {
  const u32 gp = ground(3);
  f.set_u32(gp + 0x14, 0x93);
  // Bit 0x04 is added and the others are kept: 0x00 becomes 0x04 and 0xFB becomes 0xFF.
  for (const u8 before : {u8(0x00), u8(0xFB)}) {
    f.set_u8(gp + 0x10, before);
    run(kCollisionInit, {gobj(3)});
    const auto coll = f.calls_to(Ground_InitMapColl);
    ASSERT_EQ(coll.size(), 1u);
    EXPECT_EQ(coll[0].arg(3), root(3));
    EXPECT_EQ(coll[0].arg(4), 0x93u);
    const auto anim = f.calls_to(grAnime_801C8138);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), gobj(3));
    EXPECT_EQ(anim[0].arg(4), 0x93u);
    EXPECT_EQ(anim[0].arg(5), 0u);
    EXPECT_EQ(byte(gp + 0x10), u8(before | 0x04));
  }
}

// The background figure (object 2), its wait bounds at P+0 and P+2.
struct OldMobrathFigure : OldMobrathFixture {
  // Pairs of a call target and its number of sites in the figure function. The assertion and dirty
  // calls have three each, one for every coordinate setter. Of the two integer draws, the first
  // picks the side and the second renews the wait.
  const std::vector<u32> planted = layout({{grAnime_801C8138, 1},
                                           {TUL_Randf, 1},
                                           {kAssert, 3},
                                           {TUL_JObjSetMtxDirtySub, 3},
                                           {Camera_800307D0, 1},
                                           {TUL_Randi, 2},
                                           {Ground_801C3FA4, 1},
                                           {TUL_JObjClearFlagsAll, 1},
                                           {grAnime_801C83D0, 1},
                                           {TUL_JObjSetFlagsAll, 1}});
  // The view's edges, read when the stub runs, so a test can change them between passes.
  f32 left = -350.0f, right = 350.0f;
  OldMobrathFigure() {
    plant_calls(f, kFigure, planted);
    // The middle argument gets 11, a value found in no expected coordinate, so a mix-up of the
    // three outputs would show in x.
    f.stub(Camera_800307D0, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], bits(11.0f));
      rt::write32(c, c.regs.gpr[3], bits(left));
      rt::write32(c, c.regs.gpr[5], bits(right));
    });
    f.set_u32(ground(2) + 0x14, 0x92);
    // The spread of the figure's height about 70.
    f.set_f32(kParams + 4, 12.5f);
  }
};

TEST_F(OldMobrathFigure, WaitDraw) {
  // The bounds are p0 and p2, n lists the ranges asked of the random call, answer is what it gives
  // back, and timer is the expected 32-bit wait.
  struct Case {
    std::string what;
    u16 p0, p2;
    std::vector<u32> n;
    u32 answer, timer;
  };
  const std::vector<Case> cases = {
      {"ordered", 30, 10, {20}, 7, 17},
      {"reversed", 10, 30, {20}, 7, 17},
      {"equal", 25, 25, {}, 0, 25},
      {"negative bounds", 5, 0xFFF6, {15}, 3, 0xFFFFFFF9},
      {"the widest range", 0x7FFF, 0x8000, {65535}, 65534, 32766},
      {"zero", 0, 0, {}, 0, 0},
  };
  // The bounds are signed halfwords in either order, and the draw is added to the smaller. With 5
  // and 0xFFF6 (-10) the range is 15, and -10 + 3 = -7, or 0xFFFFFFF9. The widest range, 65535,
  // needs 32-bit arithmetic: -32768 + 65534 = 32766.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u16(kParams + 0, k.p0);
    f.set_u16(kParams + 2, k.p2);
    // A filler that matches no expected wait, so a missing store fails even in the row that
    // expects zero.
    f.set_u32(ground(2) + 0xC4, 0x5A5A5A5A);
    draws = {k.answer};
    run(kFigureInit, {gobj(2)});
    EXPECT_EQ(args_of(TUL_JObjSetFlagsAll), (std::vector<u32>{root(2)}));
    EXPECT_EQ(args_of(TUL_JObjSetFlagsAll, 4), (std::vector<u32>{0x10}));
    EXPECT_EQ(args_of(TUL_Randi), k.n);
    EXPECT_EQ(word(ground(2) + 0xC4), k.timer);
  }
}

TEST_F(OldMobrathFigure, CountsDownAndAppearsBeyondAnEdge) {
  // Side 1 is the right and shows numbered joint 3; side 0 is the left and shows joint 1.
  struct Case {
    std::string what;
    u32 timer;
    f64 rnd;
    u32 side;
    f32 left, right;
    f32 x, y;
    u32 variant;
  };
  const std::vector<Case> cases = {
      {"right, beyond 200", 1, 0.25, 1, -350.0f, 350.0f, 350.0f, 63.75f, 3},
      {"right, within 200", 1, 0.0, 1, -350.0f, 120.0f, 200.0f, 57.5f, 3},
      {"right, exactly 200", 1, 0.75, 1, -350.0f, 200.0f, 200.0f, 76.25f, 3},
      {"right, NaN edge", 1, 0.25, 1, -350.0f, kNaN, 200.0f, 63.75f, 3},
      {"left, beyond -200", 1, 0.25, 0, -350.0f, 350.0f, -350.0f, 63.75f, 1},
      {"left, within -200", 1, 0.25, 0, -100.0f, 350.0f, -200.0f, 63.75f, 1},
      {"left, exactly -200", 1, 0.25, 0, -200.0f, 350.0f, -200.0f, 63.75f, 1},
      {"left, NaN edge", 1, 0.25, 0, kNaN, 350.0f, -200.0f, 63.75f, 1},
  };
  // x is the view's edge, but at least 200 from the centre: an edge of 350 is used as it is, 120
  // becomes 200. A NaN edge fails the comparison and falls back to 200 or -200. The height is 70 +
  // 12.5 * (2 * rnd - 1), so rnd 0.25 gives 63.75 and 0.0 gives 57.5.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const u32 gp = ground(2);
    f.set_u32(gp + 0xC4, k.timer);
    randf = k.rnd;
    left = k.left;
    right = k.right;
    draws = {k.side};
    // Fills x, y and z with a pattern, so each must be written anew in this pass.
    for (u32 o = 0x38; o < 0x44; o += 4) f.set_u32(root(2) + o, 0x7F7F7F7F);
    // Empties the record before the logged call, so the counts below cover this pass alone.
    f.clear_calls();
    const auto log = call_and_log(kFigure, {gobj(2)});
    // A timer of 1 reaches 0, and the figure appears within the same call.
    EXPECT_EQ(word(gp + 0xC4), 0u);
    const auto anim = f.calls_to(grAnime_801C8138);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(4), 0x92u);
    EXPECT_EQ(anim[0].arg(5), 0u);
    EXPECT_EQ(flt(root(2) + 0x3C), k.y);
    EXPECT_EQ(flt(root(2) + 0x40), -200.0f);
    EXPECT_EQ(flt(root(2) + 0x38), k.x);
    // y, then z, then x.
    std::vector<u32> joint_stores;
    // Keeps only stores into the root joint; stack and record writes are in the log too.
    for (const auto& e : log)
      if (e.addr >= root(2) && e.addr < root(2) + 0x100) joint_stores.push_back(e.addr - root(2));
    EXPECT_EQ(joint_stores, (std::vector<u32>{0x3C, 0x40, 0x38}));
    const auto view = f.calls_to(Camera_800307D0);
    ASSERT_EQ(view.size(), 1u);
    EXPECT_EQ(view[0].arg(3) - view[0].sp, 32u);
    EXPECT_EQ(view[0].arg(4) - view[0].sp, 24u);
    EXPECT_EQ(view[0].arg(5) - view[0].sp, 28u);
    // A draw over 2 decides the side, and the next check ties it to the first of the two sites.
    EXPECT_EQ(args_of(TUL_Randi), (std::vector<u32>{2}));
    EXPECT_EQ(offsets(kFigure, TUL_Randi), site_offsets(planted, TUL_Randi, {0}));
    const auto numbered = f.calls_to(Ground_801C3FA4);
    ASSERT_EQ(numbered.size(), 1u);
    EXPECT_EQ(numbered[0].arg(3), gobj(2));
    EXPECT_EQ(numbered[0].arg(4), k.variant);
    // Showing means clearing flag 0x10 on the chosen variant's joint, the same flag that hiding
    // sets on the root.
    EXPECT_EQ(args_of(TUL_JObjClearFlagsAll), (std::vector<u32>{joint(2, k.variant)}));
    EXPECT_EQ(args_of(TUL_JObjClearFlagsAll, 4), (std::vector<u32>{0x10}));
    EXPECT_EQ(f.calls_to(TUL_JObjSetMtxDirtySub).size(), 3u);
    // The end of the animation is not asked for in the frame that starts it.
    EXPECT_TRUE(f.calls_to(grAnime_801C83D0).empty());
  }
}

TEST_F(OldMobrathFigure, WaitingAndShownStates) {
  const u32 gp = ground(2);
  // Waiting: one less, nothing else.
  f.set_u32(gp + 0xC4, 5);
  run(kFigure, {gobj(2)});
  EXPECT_EQ(word(gp + 0xC4), 4u);
  EXPECT_TRUE(f.calls().empty());
  // Shown, animation running: asks and waits.
  for (const u32 t : {0u, 0xFFFFFFFFu, 0x80000000u}) {
    f.set_u32(gp + 0xC4, t);
    run(kFigure, {gobj(2)});
    const auto ended = f.calls_to(grAnime_801C83D0);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].arg(3), gobj(2));
    EXPECT_EQ(ended[0].arg(4), 0u);
    EXPECT_EQ(ended[0].arg(5), 7u);
    EXPECT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(word(gp + 0xC4), t);
  }
  // Animation ended: hidden and a new wait drawn at the second site.
  f.stub(grAnime_801C83D0, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  f.set_u16(kParams + 0, 90);
  f.set_u16(kParams + 2, 40);
  draws = {13};
  f.set_u32(gp + 0xC4, 0);
  run(kFigure, {gobj(2)});
  EXPECT_EQ(args_of(TUL_JObjSetFlagsAll), (std::vector<u32>{root(2)}));
  EXPECT_EQ(args_of(TUL_Randi), (std::vector<u32>{50}));
  EXPECT_EQ(offsets(kFigure, TUL_Randi), site_offsets(planted, TUL_Randi, {1}));
  // The range is 90 - 40 = 50, and 40 + 13 = 53.
  EXPECT_EQ(word(gp + 0xC4), 53u);
}

TEST_F(OldMobrathFigure, JointSetterDirtyRule) {
  struct Case {
    u32 flags, dirty;
  };
  // A setter makes the dirty call when 0x02000000 is clear and, besides, either 0x00800000 is set
  // or 0x40 is clear. So 0x40 alone suppresses it, but 0x00800040 does not. The stub leaves the
  // flags as they are, so all three setters decide alike: 3 calls or 0.
  for (const Case k : {Case{0, 3}, {0x40, 0}, {0x00800040, 3}, {0x02000000, 0}, {0x00800000, 3}}) {
    f.set_u32(root(2) + 0x14, k.flags);
    f.set_u32(ground(2) + 0xC4, 1);
    draws = {0};
    run(kFigure, {gobj(2)});
    EXPECT_EQ(args_of(TUL_JObjSetMtxDirtySub), std::vector<u32>(k.dirty, root(2))) << fmt_hex(k.flags);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(OldMobrathFigure, NullRootReportsAtItsFirstSetter) {
  // The object's root pointer is cleared, while the timer of 1 still leads into placement.
  f.set_u32(gobj(2) + 0x28, 0);
  f.set_u32(ground(2) + 0xC4, 1);
  f.clear_calls();
  EXPECT_ANY_THROW(call_and_log(kFigure, {gobj(2)}));
  const auto fail = f.calls_to(kAssert);
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].arg(3), kJointFile);
  EXPECT_EQ(fail[0].arg(4), 947u);
  EXPECT_EQ(fail[0].arg(5), kNullJoint);
  // Placement starts with y, so the null check of that setter, the first of the three sites, is
  // the one to report. The call does not come back normally, and no later site adds a report.
  EXPECT_EQ(offsets(kFigure, kAssert), site_offsets(planted, kAssert, {0}));
}

// The launcher (object 1) and a fighter.
struct OldMobrathCapture : OldMobrathFixture {
  // A 3-4-5 triangle: the distance is 5, just inside the radius of 5.5 set below.
  std::vector<f32> launcher = {0.0f, 0.0f, 0.0f}, fighter = {3.0f, 4.0f, 0.0f};
  OldMobrathCapture() {
    // The position goes out through r3 and one more float through r4. Both vectors are read at
    // call time, so a test can move either side between passes.
    f.stub(Ground_801C4DA0, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[3] + 4 * k, bits(launcher[k]));
      rt::write32(c, c.regs.gpr[4], bits(0.5f));
      c.regs.gpr[3] = 1;
    });
    f.stub(ftLib_GetPos, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, bits(fighter[k]));
    });
    f.set_f32(kParams + 16, 5.5f);
    f.set_f32(kParams + 8, 30.0f);
    f.set_f32(kParams + 12, 90.0f);
    f.set_u32(kParams + 108, 0x6C);
  }
};

TEST_F(OldMobrathCapture, TakesAFighterWithinTheRadius) {
  const u32 gp = ground(1);
  randf = 0.5;
  // All condition bits start set, so the effect call's float-argument flag is clear only if the
  // capture code clears it.
  f.cpu().regs.cr = 0xFFFFFFFF;
  f.clear_calls();
  const auto log = call_and_log(kCapture, {gobj(1), kFighter});
  EXPECT_EQ(r3(), 1u);
  // 30 + 0.5 * (90 - 30) = 60.
  EXPECT_EQ(half(gp + kHoldTimer), 60u);
  EXPECT_EQ(word(gp + kOccupant), kFighter);
  EXPECT_EQ(half(gp + kLaunchState), 1u);
  std::vector<u32> fields;
  // Keeps the stores into the launcher's record, in order. The state comes last, after the hold
  // time and occupant that go with it.
  for (const auto& e : log)
    if (e.addr >= gp && e.addr < gp + 0x204) fields.push_back(e.addr - gp);
  EXPECT_EQ(fields, (std::vector<u32>{kHoldTimer, kOccupant, kLaunchState}));
  const auto pub = f.calls_to(Ground_801C4DA0);
  ASSERT_EQ(pub.size(), 1u);
  EXPECT_EQ(pub[0].arg(3) - pub[0].sp, 40u);
  EXPECT_EQ(pub[0].arg(4) - pub[0].sp, 24u);
  const auto pos = f.calls_to(ftLib_GetPos);
  ASSERT_EQ(pos.size(), 1u);
  EXPECT_EQ(pos[0].arg(3), kFighter);
  // The fighter's position lands at +28 of the frame; the effect call below receives that same
  // address, so the effect appears at the fighter.
  EXPECT_EQ(pos[0].arg(4) - pos[0].sp, 28u);
  const auto sound = f.calls_to(Ground_801C5440);
  ASSERT_EQ(sound.size(), 1u);
  EXPECT_EQ(sound[0].arg(3), gp);
  EXPECT_EQ(sound[0].arg(4), 0u);
  EXPECT_EQ(sound[0].arg(5), 297u);
  const auto anim = f.calls_to(grAnime_801C7FF8);
  ASSERT_EQ(anim.size(), 1u);
  EXPECT_EQ(anim[0].arg(3), gobj(1));
  EXPECT_EQ(anim[0].arg(4), 2u);
  EXPECT_EQ(anim[0].arg(5), 7u);
  EXPECT_EQ(anim[0].arg(6), 1u);
  EXPECT_EQ(anim[0].farg(1), 0.0);
  EXPECT_EQ(anim[0].farg(2), 1.0);
  const auto material = f.calls_to(grMaterial_801C9604);
  ASSERT_EQ(material.size(), 1u);
  EXPECT_EQ(material[0].arg(3), gobj(1));
  EXPECT_EQ(material[0].arg(4), 0x6Cu);
  EXPECT_EQ(material[0].arg(5), 0u);
  const auto effect = f.calls_to(efSync_Spawn);
  ASSERT_EQ(effect.size(), 1u);
  EXPECT_EQ(effect[0].arg(3), 1029u);
  EXPECT_EQ(effect[0].arg(4), gobj(1));
  EXPECT_EQ(effect[0].arg(5) - effect[0].sp, 28u);
  EXPECT_FALSE(effect[0].float_args());
  const auto rumble = f.calls_to(ftLib_StartRumble);
  ASSERT_EQ(rumble.size(), 1u);
  EXPECT_EQ(rumble[0].arg(3), kFighter);
  EXPECT_EQ(rumble[0].arg(4), 13u);
  EXPECT_EQ(rumble[0].arg(5), 30u);
  // Both positions are read and the hold time drawn before anything is heard or seen, so a refused
  // fighter causes no sound, animation or rumble.
  EXPECT_EQ(order_of({Ground_801C4DA0, ftLib_GetPos, TUL_Randf, Ground_801C5440, grAnime_801C7FF8,
                      grMaterial_801C9604, efSync_Spawn, ftLib_StartRumble}),
            (std::vector<u32>{Ground_801C4DA0, ftLib_GetPos, TUL_Randf, Ground_801C5440, grAnime_801C7FF8,
                              grMaterial_801C9604, efSync_Spawn, ftLib_StartRumble}));
}

TEST_F(OldMobrathCapture, DistanceAgainstTheRadius) {
  struct Case {
    std::string what;
    std::vector<f32> l, q;
    f32 radius;
    bool taken;
  };
  const std::vector<Case> cases = {
      {"inside", {0, 0, 0}, {3, 4, 0}, 5.5f, true},
      {"exactly on the radius", {0, 0, 0}, {3, 4, 0}, 5.0f, false},
      {"on it in z", {1, 1, 13}, {1, 1, 0}, 13.0f, false},
      {"inside in z", {1, 1, 12.9f}, {1, 1, 0}, 13.0f, true},
      {"outside", {10, 0, 0}, {-10, 0, 0}, 19.5f, false},
      {"negative radius counts squared", {0, 0, 0}, {3, 4, 0}, -5.5f, true},
      {"NaN radius", {0, 0, 0}, {3, 4, 0}, kNaN, false},
      {"NaN position", {0, 0, 0}, {kNaN, 4, 0}, 5.5f, false},
  };
  // Squares are compared, strictly: 25 against 30.25 takes the fighter, 25 against 25 does not.
  // Squaring also makes a radius of -5.5 act like 5.5. The rows along z show that the third
  // coordinate counts, and NaN on either side refuses.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    launcher = k.l;
    fighter = k.q;
    f.set_f32(kParams + 16, k.radius);
    // A row that captures leaves state 1, which would make the next row refuse for the wrong
    // reason.
    f.set_u16(ground(1) + kLaunchState, 0);
    run(kCapture, {gobj(1), kFighter});
    EXPECT_EQ(r3(), k.taken ? 1u : 0u);
    EXPECT_EQ(half(ground(1) + kLaunchState), k.taken ? 1u : 0u);
    EXPECT_EQ(f.calls_to(TUL_Randf).size(), k.taken ? 1u : 0u);
  }
}

TEST_F(OldMobrathCapture, HoldTime) {
  struct Case {
    f32 lo, hi;
    f64 rnd;
    u16 timer;
  };
  // The time is lo + rnd * (hi - lo), cut toward zero and stored in 16 bits. So 45.7 gives 45,
  // -5.5 gives -5 (0xFFFB), and 70000 wraps to 4464. NaN converts to 0x80000000, whose low half is
  // 0. Bounds in reverse order work too: 90 - 0.25 * 60 = 75.
  for (const Case k : {Case{30, 90, 0.5, 60}, {45.7f, 45.7f, 0.75, 45}, {45.7f, 45.7f, 0.0, 45},
                       {70000, 70000, 0.5, u16(70000)}, {kNaN, 10, 0.5, 0}, {-5.5f, -5.5f, 0.5, 0xFFFB},
                       {90, 30, 0.25, 75}}) {
    f.set_f32(kParams + 8, k.lo);
    f.set_f32(kParams + 12, k.hi);
    randf = k.rnd;
    f.set_u16(ground(1) + kLaunchState, 0);
    run(kCapture, {gobj(1), kFighter});
    EXPECT_EQ(half(ground(1) + kHoldTimer), k.timer) << k.lo << " " << k.hi;
    // Unlike the integer waits, equal bounds still cost one random draw here.
    EXPECT_EQ(f.calls_to(TUL_Randf).size(), 1u);
  }
}

TEST_F(OldMobrathCapture, RefusedWhileNotEmpty) {
  // 0x100 has a zero low byte, so it is refused only if the whole halfword is compared.
  for (const u16 state : {u16(1), u16(2), u16(3), u16(4), u16(0x100)}) {
    f.set_u16(ground(1) + kLaunchState, state);
    f.set_u32(ground(1) + kOccupant, 0x80A20000);
    run(kCapture, {gobj(1), kFighter});
    EXPECT_EQ(r3(), 0u) << state;
    // The state is tested before positions are fetched, so a refusal makes no call at all.
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(word(ground(1) + kOccupant), 0x80A20000u);
  }
}

TEST_F(OldMobrathCapture, FireNowOnlyWhileHolding) {
  // 0x101 would pass for 1 if only its low byte were read; it has to stay unchanged.
  for (const u16 state : {u16(0), u16(1), u16(2), u16(3), u16(4), u16(0x101)}) {
    f.set_u16(ground(1) + kLaunchState, state);
    f.set_u16(ground(1) + kHoldTimer, 33);
    const auto log = call_and_log(kFireNow, {gobj(1)});
    EXPECT_EQ(half(ground(1) + kLaunchState), state == 1 ? 2u : state) << state;
    EXPECT_EQ(log.size(), state == 1 ? 1u : 0u);  // no frame, one store at most
    // Firing now moves the state alone; the remaining hold time is not touched.
    EXPECT_EQ(half(ground(1) + kHoldTimer), 33u);
  }
}

TEST_F(OldMobrathCapture, ReleaseWhileHoldingAFighterInList8) {
  struct Case {
    std::string what;
    u16 state;
    u8 list;
    bool released;
  };
  // Release needs state 1 and 8 in the fighter's byte +2, each compared at full width: 0x101 and
  // 0x88 are there to catch a masked comparison.
  const std::vector<Case> cases = {{"holding, list 8", 1, 8, true},
                                   {"holding, list 9", 1, 9, false},
                                   {"holding, list 0x88", 1, 0x88, false},
                                   {"state 2", 2, 8, false},
                                   {"state 0", 0, 8, false},
                                   {"state 0x101", 0x101, 8, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u16(ground(1) + kLaunchState, k.state);
    f.set_u32(ground(1) + kOccupant, kFighter);
    f.set_u8(kFighter + 2, k.list);
    run(kRelease, {gobj(1)});
    // Anything but a full match leaves state and occupant as they were, and the material is not
    // reset.
    EXPECT_EQ(half(ground(1) + kLaunchState), k.released ? 0u : k.state);
    EXPECT_EQ(word(ground(1) + kOccupant), k.released ? 0u : kFighter);
    EXPECT_EQ(args_of(grMaterial_801C95C4), k.released ? std::vector<u32>{gobj(1)} : std::vector<u32>{});
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(OldMobrathCapture, ReleaseWithoutOccupantAsserts) {
  f.set_u16(ground(1) + kLaunchState, 1);
  // Holding with no occupant breaks the rule that the two go together.
  f.set_u32(ground(1) + kOccupant, 0);
  run(kRelease, {gobj(1)});
  const auto fail = f.calls_to(kAssert);
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_EQ(fail[0].arg(3), kUnitFile);
  EXPECT_EQ(fail[0].arg(4), 751u);
  EXPECT_EQ(fail[0].arg(5), kNoOccupant);
  // After the report nothing is released: the state stays at 1 and the material call is not
  // reached.
  EXPECT_EQ(half(ground(1) + kLaunchState), 1u);
  EXPECT_TRUE(f.calls_to(grMaterial_801C95C4).empty());
}

}  // namespace
}  // namespace stage_oldmobrath_stage_test
}  // namespace korv::game::stage_oldmobrath_fixture
