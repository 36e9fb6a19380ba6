// The ship stage's ships on the port fixture: the main ship's on-init,
// match-start callback and process (the stage-228 conversation), the ship
// event's on-init, reference point and process, and the ship platform's
// on-init and process (plane test, tilt wrap, drawing limit).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/stage_drennic_fixture.h"
#include "rt/access.h"

// Nested in the fixture's namespace so that its names come first.
namespace korv::game::stage_drennic_fixture {
namespace stage_drennic_ships_test {
namespace {

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Guest addresses of the routines under test and of guest routines they call. Besides being
// called, an entry address is the base for call-site checks: a recorded link register minus it
// gives a return offset, to be compared with site_offsets. A wrong base therefore breaks every
// site expectation for that routine, even where its arguments are right.
constexpr u32 kShipInit = 0x802040F0, kMatchStart = 0x802040B4, kShipProcess = 0x80204284;
constexpr u32 kEventInit = 0x80204F20, kReference = 0x802052E0, kEventProcess = 0x802053B0;
constexpr u32 kPlatformInit = 0x802056B0, kPlatformProcess = 0x80205758;
constexpr u32 kOutside = 0x80205DF8, kOutsideMargin = 0x80205E84, kSpawner = 0x8020362C;

struct DrennicShips : DrennicFixture {
  // Blast zones x in [-100, 100], y in [-80, 120].
  DrennicShips() {
    // The four offsets come back in f1, with both halves of the paired register set alike. They
    // give the bounds that the outside tests of the ship event measure against, so moving one
    // shifts the x values chosen in the entry step cases.
    f.stub(Stage_GetBlastZoneRightOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
    f.stub(Stage_GetBlastZoneLeftOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {-100.0, -100.0}; });
    f.stub(Stage_GetBlastZoneTopOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {120.0, 120.0}; });
    f.stub(Stage_GetBlastZoneBottomOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {-80.0, -80.0}; });
  }
  // Clears both records first, the stubbed calls and the watched guest calls, so that counts and
  // orders belong to this one call. Guest memory is left as the test set it. Tests that need the
  // store log use call_and_log instead and clear the records themselves where earlier calls would
  // disturb the counts.
  void run(u32 fn, std::initializer_list<u32> args) {
    f.clear_calls();
    watched.clear();
    call(fn, args);
  }
};

TEST_F(DrennicShips, MainShipOnInitStartsItsAnimationsAndOrdersItsJoints) {
  // Each pair is a callee and the number of call sites planted for it. site_offsets later picks
  // sites by index from 0 for one callee, so the checks can tell which of several calls to the
  // same function was made.
  const std::vector<u32> planted = layout({{Ground_InitMapColl, 1},
                                           {grAnime_801C7FF8, 6},
                                           {grAnime_801C8098, 1},
                                           {Ground_801C10B8, 1},
                                           {Ground_801C3FA4, 2},
                                           {lb_8000B1CC, 2}});
  plant_calls(f, kShipInit, planted);
  struct Case {
    std::string what;
    f32 y2, y3;
    bool swapped;
  };
  // The joints change places only if joint 3 is strictly higher: 4 against 9 swaps, 5 against 5
  // does not. A comparison with NaN is false, so the NaN case must keep the order too; a test
  // written as "not lower or equal" would swap there.
  const std::vector<Case> cases = {{"joint 3 higher", 4.0f, 9.0f, true},
                                   {"joint 2 higher", 9.0f, 4.0f, false},
                                   {"equal heights", 5.0f, 5.0f, false},
                                   {"NaN height", 5.0f, kNaN, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const u32 gp = ground(5);
    // The three values are recognisable starting contents: 0x85 must reach Ground_InitMapColl
    // unchanged, 0xA1 must keep its other bits when one is set, and 0x1234 must be replaced by the
    // idle timer value.
    f.set_u32(gp + 0x14, 0x85);
    f.set_u8(gp + 0x10, 0xA1);
    f.set_u32(gp + 0xC8, 0x1234);
    positions[joint(5, 2)] = {1.0f, k.y2, 0.0f};
    positions[joint(5, 3)] = {2.0f, k.y3, 0.0f};
    // Called on the spot, so that the records are cleared before each case and the log can still
    // be const.
    const auto log = [&] {
      f.clear_calls();
      return call_and_log(kShipInit, {gobj(5)});
    }();
    const auto coll = f.calls_to(Ground_InitMapColl);
    ASSERT_EQ(coll.size(), 1u);
    EXPECT_EQ(coll[0].arg(3), root(5));
    EXPECT_EQ(coll[0].arg(4), 0x85u);
    struct Anim {
      u32 target, r4, r6;
    };
    // The expected starts in order, as callee, r4 and r6; r5 is 7 for each. The second start goes
    // through the other callee, which is why the order across both has to be checked.
    const Anim anims[] = {{grAnime_801C7FF8, 0, 0}, {grAnime_801C8098, 0, 1}, {grAnime_801C7FF8, 11, 2},
                          {grAnime_801C7FF8, 13, 2}, {grAnime_801C7FF8, 15, 2}, {grAnime_801C7FF8, 4, 3},
                          {grAnime_801C7FF8, 7, 3}};
    std::vector<testing::StubCall> seen;
    // Walks the whole call list, since calls_to would give each callee separately and lose how the
    // two interleave.
    for (const auto& c : f.calls())
      if (c.target == grAnime_801C7FF8 || c.target == grAnime_801C8098) seen.push_back(c);
    ASSERT_EQ(seen.size(), 7u);
    for (u32 n = 0; n < 7; ++n) {
      EXPECT_EQ(seen[n].target, anims[n].target) << n;
      EXPECT_EQ(seen[n].arg(3), gobj(5));
      EXPECT_EQ(seen[n].arg(4), anims[n].r4) << n;
      EXPECT_EQ(seen[n].arg(5), 7u);
      EXPECT_EQ(seen[n].arg(6), anims[n].r6) << n;
      EXPECT_EQ(seen[n].farg(1), 0.0);
      EXPECT_EQ(seen[n].farg(2), 1.0);
    }
    EXPECT_EQ(return_offsets(kShipInit, grAnime_801C7FF8), site_offsets(planted, grAnime_801C7FF8, {0, 1, 2, 3, 4, 5}));
    const auto defer = f.calls_to(Ground_801C10B8);
    ASSERT_EQ(defer.size(), 1u);
    EXPECT_EQ(defer[0].arg(3), gobj(5));
    EXPECT_EQ(defer[0].arg(4), kMatchStart);
    // 0xFFFFFFFF is the idle value of the conversation timer. The match-start callback replaces it
    // with 1 on stage 228, and the process leaves it alone.
    EXPECT_EQ(word(gp + 0xC8), 0xFFFFFFFFu);
    EXPECT_EQ(args_of(Ground_801C3FA4, 4), (std::vector<u32>{2, 3}));
    const auto where = f.calls_to(lb_8000B1CC);
    ASSERT_EQ(where.size(), 2u);
    EXPECT_EQ(where[0].arg(3), joint(5, 2));
    // The two positions go to separate stack buffers, 0x20 and 0x14 above the stack pointer. They
    // lie 12 bytes apart, just the size of one vector of three floats, so the second result does
    // not overwrite the first before the heights are compared.
    EXPECT_EQ(where[0].arg(5) - where[0].sp, 0x20u);
    EXPECT_EQ(where[1].arg(3), joint(5, 3));
    EXPECT_EQ(where[1].arg(5) - where[1].sp, 0x14u);
    EXPECT_EQ(where[0].arg(4), 0u);
    EXPECT_EQ(return_offsets(kShipInit, lb_8000B1CC), site_offsets(planted, lb_8000B1CC, {0, 1}));
    EXPECT_EQ(return_offsets(kShipInit, Ground_801C3FA4), site_offsets(planted, Ground_801C3FA4, {0, 1}));
    // After the init, 0xCC holds the higher joint and 0xD0 the lower one. On a tie or a NaN they
    // hold joint 2 and joint 3 in that order.
    EXPECT_EQ(word(gp + 0xCC), k.swapped ? joint(5, 3) : joint(5, 2));
    EXPECT_EQ(word(gp + 0xD0), k.swapped ? joint(5, 2) : joint(5, 3));
    // Final values alone would not show how the order came about. The stores to the two fields
    // must be joint 2 and joint 3 first, in every case, and then two more stores for a swap: four
    // in the first case, two in the others.
    std::vector<std::string> fields;
    for (const auto& s : testing::store_texts(log))
      if (s.rfind(fmt_hex(gp + 0xCC), 0) == 0 || s.rfind(fmt_hex(gp + 0xD0), 0) == 0) fields.push_back(s);
    std::vector<std::string> want = {fmt_hex(gp + 0xCC) + ": " + fmt_hex(joint(5, 2)),
                                     fmt_hex(gp + 0xD0) + ": " + fmt_hex(joint(5, 3))};
    if (k.swapped) {
      want.push_back(fmt_hex(gp + 0xCC) + ": " + fmt_hex(joint(5, 3)));
      want.push_back(fmt_hex(gp + 0xD0) + ": " + fmt_hex(joint(5, 2)));
    }
    EXPECT_EQ(fields, want);
    // 0xA1 becomes 0xA5: bit 0x04 is set and the other bits of the byte survive.
    EXPECT_EQ(byte(gp + 0x10), 0xA5);
  }
}

TEST_F(DrennicShips, MatchStartArmsTheConversationOnStage228Only) {
  // 228 + 0x100 is 484, or 0x1E4, whose low byte equals that of 228. It catches a comparison that
  // looks at one byte only; 227 and 229 catch a range test.
  for (const u32 value : {228u, 227u, 229u, 0u, 228u + 0x100}) {
    selected = value;
    // Reset to idle for each value, because the callback must leave the word untouched on other
    // stages and a 1 left from stage 228 would hide that.
    f.set_u32(ground(5) + 0xC8, 0xFFFFFFFF);
    run(kMatchStart, {gobj(5)});
    EXPECT_EQ(word(ground(5) + 0xC8), value == 228 ? 1u : 0xFFFFFFFFu) << value;
  }
}

// The main ship's process with the spawner only redrawing its pause.
struct DrennicMainShipProcess : DrennicShips {
  const std::vector<u32> planted = layout({{kAssert, 4},
                                           {TUL_JObjSetMtxDirtySub, 1},
                                           {Ground_801C39C0, 1},
                                           {Ground_801C3BB4, 1},
                                           {ifStatus_802F6898, 2},
                                           {un_802FF570, 2},
                                           {kCreate, 1},
                                           {grPelvorn_801E25C4, 1},
                                           {Ground_GetMapGObj, 1},
                                           {ifStatus_802F68F0, 1},
                                           {un_802FF620, 1},
                                           {lb_800115F4, 1},
                                           {kSpawner, 1},
                                           {Ground_UpdateMapColl, 1}});
  DrennicMainShipProcess() {
    plant_calls(f, kShipProcess, planted);
    // The spawner is guest code, so its calls are looked up in watched and not among the stub
    // calls.
    watch(kSpawner);
    // The object at 0xC4 is the follower: the process copies the translation of root(5) into
    // root(0). The three components differ, so that a swapped or repeated one shows.
    f.set_u32(ground(5) + 0xC4, gobj(0));
    f.set_u32(kSlotShips, gobj(12));
    f.set_f32(kParams + 0x08, 40.0f);
    f.set_f32(kParams + 0x0C, 40.0f);
    f.set_f32(root(5) + 0x38, 12.5f);
    f.set_f32(root(5) + 0x3C, -3.25f);
    f.set_f32(root(5) + 0x40, 1.0e-3f);
  }
};

TEST_F(DrennicMainShipProcess, FollowerTakesTheShipsTranslation) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // The flags decide whether the follower's matrix is marked dirty after the copy. With 0x02000000
  // set it is not, even if 0x00800000 is set too. Without it, the mark is skipped only when 0x40
  // is set and 0x00800000 is clear: 0x40 gives no call, 0x00800040 gives one. The translation is
  // written in all five cases.
  for (const Case k : {Case{0x00000000, true}, {0x00000040, false}, {0x00800040, true}, {0x02000000, false},
                       {0x02800000, false}}) {
    SCOPED_TRACE(fmt_hex(k.flags));
    f.set_u32(root(0) + 0x14, k.flags);
    // The fill differs from each expected value, so a component that was not copied cannot pass by
    // chance.
    for (u32 o = 0x38; o < 0x44; o += 4) f.set_u32(root(0) + o, 0x7F7F7F7F);
    // With the timer idle the conversation branch stays out of the way, which the missing
    // ifStatus_802F6898 call below confirms.
    f.set_u32(ground(5) + 0xC8, 0xFFFFFFFF);
    run(kShipProcess, {gobj(5)});
    EXPECT_EQ(word(root(0) + 0x38), bits(12.5f));
    EXPECT_EQ(word(root(0) + 0x3C), bits(-3.25f));
    EXPECT_EQ(word(root(0) + 0x40), bits(1.0e-3f));
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    EXPECT_EQ(args_of(TUL_JObjSetMtxDirtySub), k.dirty ? std::vector<u32>{root(0)} : std::vector<u32>{});
    // Equal lists mean that each of the four is called once and in this order, with the collision
    // update last, after the translation has been read and copied.
    EXPECT_EQ(order_of({Ground_801C39C0, Ground_801C3BB4, lb_800115F4, Ground_UpdateMapColl}),
              (std::vector<u32>{Ground_801C39C0, Ground_801C3BB4, lb_800115F4, Ground_UpdateMapColl}));
    EXPECT_EQ(args_of(Ground_UpdateMapColl), (std::vector<u32>{gobj(5)}));
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0].lr - kShipProcess, site_offsets(planted, kSpawner, {0})[0]);
    EXPECT_TRUE(f.calls_to(ifStatus_802F6898).empty());
    EXPECT_EQ(word(ground(5) + 0xC8), 0xFFFFFFFFu);
  }
}

TEST_F(DrennicMainShipProcess, ConversationTimerCountsAndShowsTheConversation) {
  struct Case {
    std::string what;
    u32 timer, after;
    bool object1, creatable;
    u32 hides;  // site of the hide pair, or ~0 for none
    bool talk, shows;
  };
  // Only a timer above 0 counts, so 0 and the idle value stay as they are. 59 counts to 60, hides
  // through the first pair of sites and tries to make object 1. Past that, the process hides
  // through the second pair each frame and looks object 1 up: with it, 60 goes to 61; without it,
  // 75 falls back to idle and the show pair runs.
  const std::vector<Case> cases = {
      {"idle", 0xFFFFFFFF, 0xFFFFFFFF, false, true, ~0u, false, false},
      {"zero is never counted", 0, 0, false, true, ~0u, false, false},
      {"counting", 1, 2, false, true, ~0u, false, false},
      {"frame 60 makes the object", 59, 60, false, true, 0, true, false},
      {"frame 60 without an object", 59, 60, false, false, 0, false, false},
      {"shown while object 1 exists", 60, 61, true, true, 1, false, false},
      {"object 1 gone", 75, 0xFFFFFFFF, false, true, 1, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(ground(5) + 0xC8, k.timer);
    map_gobjs[1] = k.object1 ? gobj(1) : 0;
    // Makes the creation of object 1 fail. The timer must still reach 60, and grPelvorn_801E25C4
    // must not be called with a missing object.
    uncreatable = k.creatable ? std::set<u32>{} : std::set<u32>{1};
    run(kShipProcess, {gobj(5)});
    EXPECT_EQ(word(ground(5) + 0xC8), k.after);
    if (k.hides == ~0u) {
      EXPECT_TRUE(f.calls_to(ifStatus_802F6898).empty());
      EXPECT_TRUE(f.calls_to(un_802FF570).empty());
    } else {
      EXPECT_EQ(order_of({ifStatus_802F6898, un_802FF570}), (std::vector<u32>{ifStatus_802F6898, un_802FF570}));
      EXPECT_EQ(return_offsets(kShipProcess, ifStatus_802F6898), site_offsets(planted, ifStatus_802F6898, {k.hides}));
      EXPECT_EQ(return_offsets(kShipProcess, un_802FF570), site_offsets(planted, un_802FF570, {k.hides}));
    }
    const auto talk = f.calls_to(grPelvorn_801E25C4);
    if (k.talk) {
      ASSERT_EQ(talk.size(), 1u);
      EXPECT_EQ(talk[0].arg(3), gobj(1));
      // The second argument points into the record of the new object 1 and not into that of the
      // main ship.
      EXPECT_EQ(talk[0].arg(4), ground(1) + 0xC4);
      EXPECT_EQ(talk[0].arg(5), 4u);
      EXPECT_EQ(talk[0].arg(6), 6u);
      EXPECT_EQ(talk[0].arg(7), 440012u);
    } else {
      EXPECT_TRUE(talk.empty());
    }
    const std::vector<u32> one = {1}, none = {};
    // Separates the two ways to object 1: it is created on frame 60 only, and merely looked up on
    // later frames. Mixing them up would make a second object or end the conversation early.
    EXPECT_EQ(args_of(Ground_GetStageGObj), k.hides == 0 ? one : none);
    EXPECT_EQ(args_of(Ground_GetMapGObj), k.hides == 1 ? one : none);
    EXPECT_EQ(order_of({ifStatus_802F68F0, un_802FF620}),
              k.shows ? (std::vector<u32>{ifStatus_802F68F0, un_802FF620}) : none);
    // The spawner runs once per frame whatever the conversation does.
    EXPECT_EQ(watched.size(), 1u);
  }
}

// The ship event in slot 2 with the ship body of set 3 (object 11).
struct DrennicShipEvent : DrennicShips {
  // The six dirty sites are two groups of three, one site for each scale component. Kinds 8 to 11
  // use sites 0 to 2, kinds 1 to 7 use sites 3 to 5.
  const std::vector<u32> init_planted =
      layout({{kCreate, 1}, {OSReport, 1}, {Ground_801C0498, 1}, {kAssert, 12}, {TUL_JObjSetMtxDirtySub, 6}});
  const std::vector<u32> process_planted = layout({{Ground_801C4A08, 2},
                                                   {grAnime_801C8138, 1},
                                                   {kReference, 2},
                                                   {kAssert, 2},
                                                   {TUL_JObjSetMtxDirtySub, 1},
                                                   {kOutside, 1},
                                                   {kOutsideMargin, 2},
                                                   {lbAudioAx_800237A8, 2},
                                                   {grAnime_801C83D0, 1}});
  DrennicShipEvent() {
    plant_calls(f, kEventInit, init_planted);
    plant_calls(f, kEventProcess, process_planted);
    // These are guest routines reached from the code under test. Watching them gives their
    // arguments and link registers, which the stub call list does not hold.
    watch(kCreate);
    watch(kReference);
    watch(kOutside);
    watch(kOutsideMargin);
    // The tables hold 4-byte words and are read in a chain: current slot 2 gives kSlotSets + 8,
    // which holds set 3; set 3 gives kBodyIds + 12, which holds object 11. Changing one of these
    // values means moving the others along.
    f.set_u32(kCurrentSlot, 2);
    f.set_u32(kSlotSets + 8, 3);
    f.set_u32(kBodyIds + 12, 11);
    // The reference point is taken from joint 5 of this object, so the process tests need it to be
    // found.
    map_gobjs[5] = gobj(5);
  }
};

TEST_F(DrennicShipEvent, OnInitTakesTheSlotMakesTheBodyAndScales) {
  struct Case {
    std::string what;
    u32 kind;
    bool scaled, third_scaled;
    std::vector<u32> dirty_sites;
  };
  // The kinds sit on the edges of the two ranges, 1 to 7 and 8 to 11, with 0 and 12 just outside.
  // Both ranges scale x and y alike; only the first gives z an extra factor.
  const std::vector<Case> cases = {
      {"kind 1", 1, true, true, {3, 4, 5}},      {"kind 7", 7, true, true, {3, 4, 5}},
      {"kind 8", 8, true, false, {0, 1, 2}},     {"kind 11", 11, true, false, {0, 1, 2}},
      {"kind 0: no scale", 0, false, false, {}}, {"kind 12: no scale", 12, false, false, {}},
  };
  stage_scale = 2.5;
  f.set_f32(kParams + 0x34, 1.2f);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kSlotKinds + 8, k.kind);
    f.set_u32(kSlotShips + 8, 0);
    // Recognisable old contents for each word the init should replace. The case loop reuses the
    // same objects, so without a reset the results of one kind would pass for those of the next.
    f.set_u8(ground(11) + 0x10, 0xFF);
    f.set_u32(ground(11) + 0xC8, 0xEEEE);
    for (u32 o = 0x2C; o < 0x38; o += 4) f.set_u32(root(2) + o, 0x7F7F7F7F);
    f.set_u32(ground(2) + 0xD4, 0x55);
    f.set_u32(ground(2) + 0xD8, 0x55);
    f.clear_calls();
    watched.clear();
    const auto log = call_and_log(kEventInit, {gobj(2)});
    EXPECT_EQ(word(ground(2) + 0xC8), 2u);
    EXPECT_EQ(word(kSlotShips + 8), gobj(2));
    // The first eight characters of a store text are its address. The ship must note its slot
    // number and then enter itself in the slot table before it stores anything else outside the
    // stack.
    std::vector<std::string> first;
    for (const auto& s : stores_outside_stack(log)) first.push_back(s.substr(0, 8));
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], fmt_hex(ground(2) + 0xC8));
    EXPECT_EQ(first[1], fmt_hex(kSlotShips + 8));
    EXPECT_EQ(args_of(Ground_GetStageGObj), (std::vector<u32>{11}));
    // 0xFF becomes 0xDF: only bit 0x20 of the body's flag byte is cleared.
    EXPECT_EQ(byte(ground(11) + 0x10), 0xDF);
    EXPECT_EQ(word(ground(11) + 0xC8), 2u);
    EXPECT_TRUE(f.calls_to(OSReport).empty());
    // The product is formed in double and rounded once to single, about 2.5 * 1.2 = 3. The
    // comparison is by bits, so the expectation has to round in the same way.
    const f32 s = 2.5f, z = f32(2.5 * f64(1.2f));
    EXPECT_EQ(word(root(2) + 0x2C), k.scaled ? bits(s) : 0x7F7F7F7Fu);
    EXPECT_EQ(word(root(2) + 0x30), k.scaled ? bits(s) : 0x7F7F7F7Fu);
    // Unscaled kinds keep the fill, kinds 1 to 7 get the product, and kinds 8 to 11 get the plain
    // stage scale.
    EXPECT_EQ(word(root(2) + 0x34), !k.scaled ? 0x7F7F7F7Fu : bits(k.third_scaled ? z : s));
    EXPECT_EQ(return_offsets(kEventInit, TUL_JObjSetMtxDirtySub),
              site_offsets(init_planted, TUL_JObjSetMtxDirtySub, k.dirty_sites));
    EXPECT_EQ(word(ground(2) + 0xD4), 1u);
    EXPECT_EQ(word(ground(2) + 0xD8), 0u);
  }
}

TEST_F(DrennicShipEvent, OnInitCopesWithoutItsBody) {
  f.set_u32(kSlotKinds + 8, 9);
  uncreatable = {11};
  f.set_u8(ground(11) + 0x10, 0xFF);
  run(kEventInit, {gobj(2)});
  EXPECT_EQ(byte(ground(11) + 0x10), 0xFF);
  // One report is made, but not with 0x803E5604, the argument expected for a body that exists
  // without a record. The init then goes on: the scale and the word at 0xD4 are still written.
  EXPECT_TRUE(f.calls_to(OSReport).size() == 1u && f.calls_to(OSReport)[0].arg(3) != 0x803E5604);
  EXPECT_EQ(word(root(2) + 0x2C), bits(2.0f));
  EXPECT_EQ(word(ground(2) + 0xD4), 1u);
}

// A mend: the guest clears the body's flag through its record before it
// tests the record for 0, which with no record is a store to address 0x10
// (unmapped: a crash). The port makes only the report.
TEST_F(DrennicShipEvent, MendedOnInitWithABodyWithoutRecordReportsWithoutStoringThroughAddressZero) {
  f.set_u32(kSlotKinds + 8, 9);
  // The entries are 20 bytes long, so 20 * 11 reaches the first word of object 11's entry. The
  // routine entered there runs while the body is being made and zeroes its record pointer at 0x2C,
  // which gives an object without a record.
  f.set_u32(kCallbacks + 20 * 11, 0x80740000);
  f.stub(0x80740000, [](rt::Cpu& c) { rt::write32(c, gobj(11) + 0x2C, 0); });
  // On PowerPC a condition register bit tells a variadic callee whether float arguments are
  // passed. With all bits set beforehand, float_args() can be false below only if the call clears
  // that bit itself.
  f.cpu().regs.cr = 0xFFFFFFFF;
  const auto log = call_and_log(kEventInit, {gobj(2)});
  // The addresses are eight upper-case hex digits, so comparing them as text orders them like
  // numbers. A store through a null record would show as 00000010 and fail here.
  for (const auto& s : stores_outside_stack(log)) EXPECT_GE(s.substr(0, 8), std::string("80000000")) << s;
  EXPECT_EQ(word(ground(2) + 0xD4), 1u);
  EXPECT_EQ(word(ground(2) + 0xD8), 0u);
  const auto report = f.calls_to(OSReport);
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].arg(3), 0x803E5604u);
  EXPECT_FALSE(report[0].float_args());
  EXPECT_EQ(return_offsets(kEventInit, OSReport), site_offsets(init_planted, OSReport, {0}));
}

TEST_F(DrennicShipEvent, ReferencePointIsJoint5PlusTheKindsOffset) {
  constexpr u32 kR = 0x80B00000;
  for (u32 o = 0; o < 12; o += 4) f.set_u32(kR + o, 0x7F7F7F7F);
  // With no object the result is the zero vector, stored from z down to x, and no stubbed function
  // is called. The full store list also shows that nothing else outside the stack is written.
  const auto log = call_and_log(kReference, {0, kR});
  EXPECT_EQ(stores_outside_stack(log), (std::vector<std::string>{"80B00008: 00000000", "80B00004: 00000000",
                                                                 "80B00000: 00000000"}));
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(ground(2) + 0xC8, 1);
  // Slot 1 holds kind 6, and an offset entry is three floats, so the entry starts at 12 * 6 = 72
  // bytes into the table.
  f.set_u32(kSlotKinds + 4, 6);
  f.set_f32(kOffsets + 12 * 6 + 0, 3.0f);
  f.set_f32(kOffsets + 12 * 6 + 4, -0.1f);
  f.set_f32(kOffsets + 12 * 6 + 8, 250.0f);
  positions[joint(5, 5)] = {1.0e8f, 0.3f, -1000.0f};
  run(kReference, {gobj(2), kR});
  EXPECT_EQ(args_of(Ground_GetMapGObj), (std::vector<u32>{5}));
  const auto numbered = f.calls_to(Ground_801C3FA4);
  ASSERT_EQ(numbered.size(), 1u);
  EXPECT_EQ(numbered[0].arg(3), gobj(5));
  EXPECT_EQ(numbered[0].arg(4), 5u);
  const auto where = f.calls_to(lb_8000B1CC);
  ASSERT_EQ(where.size(), 1u);
  EXPECT_EQ(where[0].arg(3), joint(5, 5));
  EXPECT_EQ(where[0].arg(4), 0u);
  EXPECT_EQ(where[0].arg(5) - where[0].sp, 0x24u);
  // The sum is rounded to single. Near 1.0e8 neighbouring singles are 8 apart, so adding 3 changes
  // nothing; z gives the plain case, -1000 + 250 = -750.
  EXPECT_EQ(flt(kR + 0), 1.0e8f + 3.0f);
  EXPECT_EQ(flt(kR + 4), 0.3f + -0.1f);
  EXPECT_EQ(flt(kR + 8), -750.0f);
}

TEST_F(DrennicShipEvent, ProcessLeavesASlotItLost) {
  f.set_u32(ground(2) + 0xC8, 1);
  // Slot 1 now names another object, so this ship no longer owns it. It must pass itself to
  // Ground_801C4A08 and return at once, leaving the new owner's entry in place and its own 0xD4
  // still set.
  f.set_u32(kSlotShips + 4, gobj(12));
  f.set_u32(ground(2) + 0xD4, 1);
  run(kEventProcess, {gobj(2)});
  EXPECT_EQ(args_of(Ground_801C4A08), (std::vector<u32>{gobj(2)}));
  EXPECT_EQ(return_offsets(kEventProcess, Ground_801C4A08), site_offsets(process_planted, Ground_801C4A08, {0}));
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(word(ground(2) + 0xD4), 1u);
  EXPECT_EQ(word(kSlotShips + 4), gobj(12));
}

TEST_F(DrennicShipEvent, ProcessStartsTheKindsAnimationFirst) {
  f.set_u32(ground(2) + 0xC8, 1);
  f.set_u32(kSlotShips + 4, gobj(2));
  f.set_u32(kSlotKinds + 4, 10);
  // The table is indexed by kind in 4-byte words: kind 10 is at offset 40.
  f.set_u32(kAnimTable + 40, 0x2A);
  f.set_u32(ground(2) + 0x14, 0x82);
  f.set_u32(ground(2) + 0xD4, 1);
  // Makes the end test answer that the animation is over. If the process went on to it in the
  // frame that starts the animation, the slot would be emptied; the single stub call and the
  // untouched slot show that it returns first.
  f.stub(grAnime_801C83D0, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  run(kEventProcess, {gobj(2)});
  EXPECT_EQ(word(ground(2) + 0xD4), 0u);
  const auto anim = f.calls_to(grAnime_801C8138);
  ASSERT_EQ(anim.size(), 1u);
  EXPECT_EQ(anim[0].arg(3), gobj(2));
  EXPECT_EQ(anim[0].arg(4), 0x82u);
  EXPECT_EQ(anim[0].arg(5), 0x2Au);
  EXPECT_EQ(f.calls().size(), 1u);
  // Neither the reference point nor the outside tests run in the starting frame, so the entry step
  // begins one frame later.
  EXPECT_TRUE(watched.empty());
  EXPECT_EQ(word(kSlotShips + 4), gobj(2));
}

TEST_F(DrennicShipEvent, ProcessEntryStepByStateAndKind) {
  struct Case {
    std::string what;
    u32 kind, state;
    f32 x;  // the reference point's x (joint 5 at y 0, z 0, offsets 0)
    u32 after;
    std::vector<u32> sounds, sound_sites;
    bool outside_called;
    std::vector<u32> margin_sites;
  };
  // State 0 waits until the point is not outside the blast zones, and x = 100, right on the bound,
  // already counts as inside. State 1 waits for the stricter margin test: 90 is still in the band,
  // 79 is past it. State 2 turns to 3 once the point is back in the band, at 81. Sounds belong to
  // the steps 0 to 1 and 2 to 3 only. State 3 and unknown states stay put.
  const std::vector<Case> cases = {
      {"0, outside", 3, 0, 150.0f, 0, {}, {}, true, {}},
      {"0, entering", 3, 0, 0.0f, 1, {439232}, {0}, true, {}},
      {"0, on the bound", 9, 0, 100.0f, 1, {439232}, {0}, true, {}},
      {"1, within the margin band", 5, 1, 90.0f, 1, {}, {}, false, {0}},
      {"1, well inside", 8, 1, 79.0f, 2, {}, {}, false, {0}},
      {"2, still inside", 2, 2, 79.0f, 2, {}, {}, false, {1}},
      {"2, leaving", 11, 2, 81.0f, 3, {439234}, {1}, false, {1}},
      {"3, done", 4, 3, 0.0f, 3, {}, {}, false, {}},
      {"other state", 4, 7, 0.0f, 7, {}, {}, false, {}},
      {"kind 0: no entry step", 0, 0, 0.0f, 0, {}, {}, false, {}},
      {"kind 12: no entry step", 12, 0, 0.0f, 0, {}, {}, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(ground(2) + 0xC8, 0);
    f.set_u32(kSlotShips, gobj(2));
    f.set_u32(kSlotKinds, k.kind);
    f.set_u32(ground(2) + 0xD4, 0);
    f.set_u32(ground(2) + 0xD8, k.state);
    // A non-zero rotation, so that the shooters' reset to 0 can be told from a platform kind that
    // leaves it alone.
    f.set_f32(root(2) + 0x20, 1.5f);
    f.set_u32(root(2) + 0x14, 0);
    positions[joint(5, 5)] = {k.x, 0.0f, 0.0f};
    run(kEventProcess, {gobj(2)});
    EXPECT_EQ(word(ground(2) + 0xD8), k.after);
    EXPECT_EQ(args_of(lbAudioAx_800237A8), k.sounds);
    for (const auto& s : f.calls_to(lbAudioAx_800237A8)) {
      EXPECT_EQ(s.arg(4), 127u);
      EXPECT_EQ(s.arg(5), 64u);
    }
    EXPECT_EQ(return_offsets(kEventProcess, lbAudioAx_800237A8),
              site_offsets(process_planted, lbAudioAx_800237A8, k.sound_sites));
    // The two kind ranges take separate branches, each with its own reference call site and its
    // own stack buffer, 0x28 or 0x1C above the stack pointer. Other kinds compute no reference
    // point at all.
    const bool platform = k.kind >= 1 && k.kind <= 7, shooter = k.kind >= 8 && k.kind <= 11;
    u32 refs = 0;
    for (const auto& c : watched)
      if (c.target == kReference) {
        ++refs;
        EXPECT_EQ(c.arg(3), gobj(2));
        EXPECT_EQ(c.arg(4) - c.sp, platform ? 0x28u : 0x1Cu);
        EXPECT_EQ(c.lr - kEventProcess, site_offsets(process_planted, kReference, {platform ? 0u : 1u})[0]);
      }
    EXPECT_EQ(refs, platform || shooter ? 1u : 0u);
    // Shooters hold their rotation Y at 0.
    EXPECT_EQ(word(root(2) + 0x20), shooter ? 0u : bits(1.5f));
    EXPECT_EQ(watched_offsets(kEventProcess, kOutside).size(), k.outside_called ? 1u : 0u);
    EXPECT_EQ(watched_offsets(kEventProcess, kOutsideMargin), site_offsets(process_planted, kOutsideMargin, k.margin_sites));
    // The end test runs whatever the kind.
    const auto ended = f.calls_to(grAnime_801C83D0);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].arg(3), gobj(2));
    EXPECT_EQ(ended[0].arg(4), 0u);
    EXPECT_EQ(ended[0].arg(5), 7u);
    EXPECT_TRUE(f.calls_to(Ground_801C4A08).empty());
    EXPECT_EQ(word(kSlotShips), gobj(2));
  }
}

TEST_F(DrennicShipEvent, ProcessEndsWithItsAnimation) {
  f.set_u32(ground(2) + 0xC8, 2);
  f.set_u32(kSlotShips + 8, gobj(2));
  // Kind 12 has no entry step, so only the end test is left to act.
  f.set_u32(kSlotKinds + 8, 12);
  f.set_u32(ground(2) + 0xD4, 0);
  // 0x100 has a zero low byte: the result must be tested as a whole word, or the end would be
  // missed.
  f.stub(grAnime_801C83D0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100; });
  run(kEventProcess, {gobj(2)});
  EXPECT_EQ(word(kSlotShips + 8), 0u);
  EXPECT_EQ(args_of(Ground_801C4A08), (std::vector<u32>{gobj(2)}));
  // The second site is the ending by animation; the first belongs to a ship that lost its slot.
  // Only the ending by animation empties the slot.
  EXPECT_EQ(return_offsets(kEventProcess, Ground_801C4A08), site_offsets(process_planted, Ground_801C4A08, {1}));
}

// The platform (object 3) of slot 1 with set 2.
struct DrennicPlatform : DrennicShips {
  const std::vector<u32> planted = layout({{Ground_InitMapColl, 2}, {mpJointListAdd, 1}});
  DrennicPlatform() {
    plant_calls(f, kPlatformInit, planted);
    // Again a chain of word tables: slot 1 gives kSlotSets + 4, which holds set 2, and set 2 gives
    // kPlatformJoints + 8, which holds collision joint 0x17. The process test below expects the
    // same joint to be given back.
    f.set_u32(kCurrentSlot, 1);
    f.set_u32(kSlotSets + 4, 2);
    f.set_u32(kPlatformJoints + 8, 0x17);
    f.set_u32(ground(3) + 0x14, 0x83);
  }
};

TEST_F(DrennicPlatform, OnInitAddsItsCollisionJoint) {
  for (u32 o = 0xC8; o < 0xEC; o += 4) f.set_u32(ground(3) + o, 0x7F7F7F7F);
  const auto log = call_and_log(kPlatformInit, {gobj(3)});
  // The collision is set up once before and once after the joint is added, with the same arguments
  // both times, so the order of the three calls matters as well as their number.
  EXPECT_EQ(order_of({Ground_InitMapColl, mpJointListAdd}),
            (std::vector<u32>{Ground_InitMapColl, mpJointListAdd, Ground_InitMapColl}));
  for (const auto& c : f.calls_to(Ground_InitMapColl)) {
    EXPECT_EQ(c.arg(3), root(3));
    EXPECT_EQ(c.arg(4), 0x83u);
  }
  EXPECT_EQ(return_offsets(kPlatformInit, Ground_InitMapColl), site_offsets(planted, Ground_InitMapColl, {0, 1}));
  EXPECT_EQ(args_of(mpJointListAdd), (std::vector<u32>{0x17}));
  std::vector<std::string> stores;
  for (const auto& s : stores_outside_stack(log)) stores.push_back(s);
  const u32 gp = ground(3);
  // The complete store list in order: the slot number at 0xC8, then zeros. 0xCC, 0xD4 and 0xD8 are
  // not in it, so the init leaves their old contents alone.
  EXPECT_EQ(stores, (std::vector<std::string>{fmt_hex(gp + 0xC8) + ": 00000001", fmt_hex(gp + 0xD0) + ": 00000000",
                                              fmt_hex(gp + 0xDC) + ": 00000000", fmt_hex(gp + 0xE8) + ": 00000000",
                                              fmt_hex(gp + 0xE4) + ": 00000000", fmt_hex(gp + 0xE0) + ": 00000000"}));
}

TEST_F(DrennicPlatform, ProcessOverPlaneAndTilt) {
  struct Case {
    std::string what;
    u32 z, angle;       // bits
    u32 z_after, angle_after;
    bool near, drawn;
  };
  auto b = [](f32 v) { return bits(v); };
  // The wrap in double against 2pi, each step rounded to single as it is stored.
  auto wrapped = [](f32 a) {
    // Rounding after each step matters. Wrapping in double throughout, or subtracting a multiple
    // of 2pi at once, could differ in the last bit, and the results are compared by bits.
    f64 x = f64(a);
    const f64 pi = 3.141592653589793, two_pi = 6.283185307179586;
    while (x < -pi) x = f64(f32(x + two_pi));
    while (x > pi) x = f64(f32(x - two_pi));
    return bits(f32(x));
  };
  // Near means a z strictly between -50 and 50; then z becomes 0 and the tilt is wrapped.
  // Otherwise, NaN included, both stay and the platform is hidden, so 7.0 is not wrapped at z 50.
  // Near platforms are drawn only with a tilt strictly within pi/3, about 1.047: 19.0 wraps to
  // about 0.15 and is drawn, 20.0 to about 1.15 and is not. Single pi is slightly above double pi,
  // so it wraps once to the negative side.
  const std::vector<Case> cases = {
      {"near, small tilt", b(10.0f), b(0.5f), 0, b(0.5f), true, true},
      {"z 49.99 snapped", b(49.99f), b(-0.5f), 0, b(-0.5f), true, true},
      {"z -49.99 snapped", b(-49.99f), b(1.0f), 0, b(1.0f), true, true},
      {"z 50 not near", b(50.0f), b(7.0f), b(50.0f), b(7.0f), false, false},
      {"z -50 not near", b(-50.0f), b(0.0f), b(-50.0f), b(0.0f), false, false},
      {"z NaN not near", 0x7FC00001, b(0.0f), 0x7FC00001, b(0.0f), false, false},
      {"7.0 wraps once", 0, b(7.0f), 0, 0x3F37812B, true, true},
      {"19.0 wraps thrice", 0, b(19.0f), 0, wrapped(19.0f), true, true},
      {"-19.0 wraps up", 0, b(-19.0f), 0, wrapped(-19.0f), true, true},
      {"20.0 wraps past the limit", 0, b(20.0f), 0, wrapped(20.0f), true, false},
      {"single pi", 0, 0x40490FDB, 0, 0xC0490FDA, true, false},
      {"single -pi", 0, 0xC0490FDB, 0, 0x40490FDA, true, false},
      {"single pi/3 is the limit", 0, 0x3F860A92, 0, 0x3F860A92, true, false},
      {"-pi/3", 0, 0xBF860A92, 0, 0xBF860A92, true, false},
      {"just below pi/3", 0, 0x3F860A91, 0, 0x3F860A91, true, true},
      {"-0.0", 0, 0x80000000, 0, 0x80000000, true, true},
      {"NaN tilt", 0, 0xFFC00000, 0, 0xFFC00000, true, false},
  };
  f.set_u32(ground(3) + 0xC8, 1);
  // The slot must hold a ship, or the process would give up its joint and never reach the plane
  // test.
  f.set_u32(kSlotShips + 4, gobj(2));
  f.set_f32(kParams + 0x34, 1.5f);
  stage_scale = 2.0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const u32 gp = ground(3);
    f.set_u32(gp + 0xE8, k.z);
    f.set_u32(gp + 0xDC, k.angle);
    f.set_f32(gp + 0xE0, 4.0f);
    f.set_f32(gp + 0xE4, -7.5f);
    for (u32 o = 0x2C; o < 0x44; o += 4) f.set_u32(root(3) + o, 0x7F7F7F7F);
    run(kPlatformProcess, {gobj(3)});
    EXPECT_EQ(word(gp + 0xE8), k.z_after);
    EXPECT_EQ(word(gp + 0xDC), k.angle_after);
    // Drawing is switched by flag 0x10 on the root, cleared to draw and set to hide. Just one of
    // the two calls is made each frame, so a platform that was hidden comes back without further
    // state.
    EXPECT_EQ(args_of(TUL_JObjClearFlagsAll), k.drawn ? std::vector<u32>{root(3)} : std::vector<u32>{});
    EXPECT_EQ(args_of(TUL_JObjSetFlagsAll), k.drawn ? std::vector<u32>{} : std::vector<u32>{root(3)});
    for (const auto& c : f.calls()) {
      if (c.target == TUL_JObjClearFlagsAll || c.target == TUL_JObjSetFlagsAll) {
        EXPECT_EQ(c.arg(4), 0x10u);
      }
    }
    EXPECT_EQ(word(root(3) + 0x38), bits(4.0f));
    EXPECT_EQ(word(root(3) + 0x3C), bits(-7.5f));
    // The root takes z after the snap, so a platform at 49.99 is placed at 0 in the same frame.
    EXPECT_EQ(word(root(3) + 0x40), k.z_after);
    // Each component is the stage scale times the parameter at 0x34: 2.0 * 1.5 = 3.0.
    for (u32 o = 0x2C; o < 0x38; o += 4) EXPECT_EQ(word(root(3) + o), bits(3.0f));
    // Collision is updated for hidden platforms too; the drawing limit affects only the flag.
    EXPECT_EQ(args_of(Ground_UpdateMapColl), (std::vector<u32>{gobj(3)}));
    EXPECT_TRUE(f.calls_to(Ground_801C4A08).empty());
    EXPECT_TRUE(f.calls_to(mpLib_80057BC0).empty());
  }
}

TEST_F(DrennicPlatform, ProcessGivesItsJointBackWhenTheSlotEmpties) {
  const u32 gp = ground(3);
  f.set_u32(gp + 0xC8, 1);
  f.set_u32(kSlotShips + 4, 0);
  f.set_u32(kSlotShips, gobj(2));  // another slot's ship is no help
  f.set_f32(gp + 0xE0, 4.0f);
  for (u32 o = 0x2C; o < 0x44; o += 4) f.set_u32(root(3) + o, 0x7F7F7F7F);
  run(kPlatformProcess, {gobj(3)});
  // The collision joint goes back before the object is passed to Ground_801C4A08.
  EXPECT_EQ(order_of({mpLib_80057BC0, Ground_801C4A08}), (std::vector<u32>{mpLib_80057BC0, Ground_801C4A08}));
  EXPECT_EQ(args_of(mpLib_80057BC0), (std::vector<u32>{0x17}));
  EXPECT_EQ(args_of(Ground_801C4A08), (std::vector<u32>{gobj(3)}));
  // No further calls, and the root keeps its fill: the process returns before it writes scale or
  // translation, although 0xE0 holds a position it could have copied.
  EXPECT_EQ(f.calls().size(), 2u);
  for (u32 o = 0x2C; o < 0x44; o += 4) EXPECT_EQ(word(root(3) + o), 0x7F7F7F7Fu);
}

}  // namespace
}  // namespace stage_drennic_ships_test
}  // namespace korv::game::stage_drennic_fixture
