// The ship stage's frame and set-up on the port fixture: the map-object
// creation from its table entry, the small shared callbacks, the stage
// set-up with its first pause, its two light passes, and the ship-event
// spawner in both modes (kinds, sets, the countdown and its call sites).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/stage_drennic_fixture.h"
#include "rt/access.h"

// Nested in the fixture's namespace so that its names come first.
namespace korv::game::stage_drennic_fixture {
namespace stage_drennic_setup_test {
namespace {

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 kSetUp = 0x80203B18, kLightFlags = 0x80203DD0, kSpawner = 0x8020362C;

// Adds nothing to the fixture but gives these tests a suite of their own. No calls are planted
// here, so they check arguments, order and stores, while the planted fixtures further down also
// check which site made a call.
struct DrennicSetUp : DrennicFixture {};

TEST_F(DrennicSetUp, CreationReportsAnObjectItCannotHave) {
  // Id 9 gets no object, yet its table entry has an on-init. If creation went on after the
  // failure, the call to 0x80700000 would show it.
  uncreatable = {9};
  f.set_u32(kCallbacks + 20 * 9, 0x80700000);
  // In the PowerPC calling convention a variadic call uses condition bit 6 to say whether
  // floating-point registers carry arguments. Starting with every bit set means the routine has to
  // clear it itself for float_args to be false.
  f.cpu().regs.cr = 0xFFFFFFFF;
  call(kCreate, {9});
  EXPECT_EQ(r3(), 0u);
  const auto report = f.calls_to(OSReport);
  ASSERT_EQ(report.size(), 1u);
  // The number passed to arg is the register, so arg(3) is the first argument. The report gets its
  // format, the unit's file name, 571 and the id that failed.
  EXPECT_EQ(report[0].arg(3), 0x803E5500u);
  EXPECT_EQ(report[0].arg(4), kUnitFile);
  EXPECT_EQ(report[0].arg(5), 571u);
  EXPECT_EQ(report[0].arg(6), 9u);
  EXPECT_FALSE(report[0].float_args());
  EXPECT_TRUE(f.calls_to(GObj_SetupGXLink).empty());
  EXPECT_TRUE(f.calls_to(0x80700000).empty());
}

TEST_F(DrennicSetUp, CreationAppliesTheEntryInItsOrder) {
  struct Case {
    std::string what;
    u32 id, on_init, proc, remove;
  };
  // The first case has low bits set in all three pointers because each is treated differently:
  // dropped when the on-init is called, but kept when the process and the on-remove are stored or
  // passed on.
  const std::vector<Case> cases = {
      {"full entry, low bits on the on-init", 6, 0x80710003, 0x80720002, 0x80730001},
      {"empty entry", 3, 0, 0, 0},
      {"process only", 11, 0, 0x80720001, 0},
      {"on-remove only", 14, 0, 0, 0x80730000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // An entry is five words, 20 bytes, so id 6 starts 120 bytes into the table.
    const u32 e = kCallbacks + 20 * k.id, gp = ground(k.id);
    f.set_u32(e + 0, k.on_init);
    // The words at +4 and +16 play no part in creation. Their patterns would turn up in the stores
    // or arguments if one were read in place of its neighbour.
    f.set_u32(e + 4, 0x11111111);
    f.set_u32(e + 8, k.proc);
    f.set_u32(e + 12, k.remove);
    f.set_u32(e + 16, 0x22222222);
    // Old values in the record: the first two must be cleared in every case, while the one at
    // +0x1C may change only when the entry has an on-remove.
    f.set_u32(gp + 0x08, 0xAAAAAAAA);
    f.set_u32(gp + 0x0C, 0xBBBBBBBB);
    f.set_u32(gp + 0x1C, 0x77777777);
    // The on-init sets the callbacks the creation cleared: they stay.
    const u32 init = k.on_init & ~3u;
    if (init != 0) f.stub(init, [gp](rt::Cpu& c) { rt::write32(c, gp + 0x08, 0x80740000); });
    const auto log = call_and_log(kCreate, {k.id});
    EXPECT_EQ(r3(), gobj(k.id));
    EXPECT_EQ(word(gp + 0x08), init != 0 ? 0x80740000u : 0u);
    EXPECT_EQ(word(gp + 0x0C), 0u);
    EXPECT_EQ(word(gp + 0x1C), k.remove != 0 ? k.remove : 0x77777777u);
    const auto link = f.calls_to(GObj_SetupGXLink);
    ASSERT_EQ(link.size(), 1u);
    EXPECT_EQ(link[0].arg(3), gobj(k.id));
    EXPECT_EQ(link[0].arg(4), grDisplay_801C5DB0);
    EXPECT_EQ(link[0].arg(5), 3u);
    EXPECT_EQ(link[0].arg(6), 0u);
    if (init != 0) {
      EXPECT_EQ(args_of(init), (std::vector<u32>{gobj(k.id)}));
    }
    const auto proc = f.calls_to(TUL_GObj_SetupProc);
    if (k.proc != 0) {
      ASSERT_EQ(proc.size(), 1u);
      EXPECT_EQ(proc[0].arg(3), gobj(k.id));
      EXPECT_EQ(proc[0].arg(4), k.proc);  // as stored, low bits kept
      EXPECT_EQ(proc[0].arg(5), 4u);
    } else {
      EXPECT_TRUE(proc.empty());
    }
    std::vector<u32> order = {GObj_SetupGXLink};
    if (init != 0) order.push_back(init);
    if (k.proc != 0) order.push_back(TUL_GObj_SetupProc);
    // With no on-init the filter needs some other address in its place; 1 is one that nothing
    // calls.
    EXPECT_EQ(order_of({GObj_SetupGXLink, init == 0 ? 1u : init, TUL_GObj_SetupProc}), order);
    // The record's stores: update_cb, late_update_cb, then remove_cb.
    std::vector<std::string> record;
    // The first five hex digits select the 4 KB block that holds this record, leaving out stores
    // made elsewhere.
    for (const auto& s : testing::store_texts(log))
      if (s.rfind(fmt_hex(gp).substr(0, 5), 0) == 0) record.push_back(s);
    // The on-remove is stored before the on-init runs, and the on-init's own store comes last.
    // Clearing the callbacks after that call would wipe out what it had just set.
    std::vector<std::string> want = {fmt_hex(gp + 0x08) + ": 00000000", fmt_hex(gp + 0x0C) + ": 00000000"};
    if (k.remove != 0) want.push_back(fmt_hex(gp + 0x1C) + ": " + fmt_hex(k.remove));
    if (init != 0) want.push_back(fmt_hex(gp + 0x08) + ": 80740000");
    EXPECT_EQ(record, want);
  }
}

TEST_F(DrennicSetUp, SmallCallbacksDoTheirOneThing) {
  // Fourteen routines that do nothing at all: both argument registers come back as they went in,
  // with no call and no store.
  const u32 empties[] = {0x80203B14, 0x80203FCC, 0x80203FD0, 0x802040AC, 0x802040B0, 0x80204424, 0x80204B84,
                         0x80204CE0, 0x80204F1C, 0x802056AC, 0x80205AD0, 0x80206870, 0x80206B90, 0x80206BEC};
  // Thirteen routines that only return 0. Because r3 starts non-zero, this can be told from
  // leaving it alone, and r4 must still be unchanged.
  const u32 zeros[] = {0x80203EA4, 0x80203FC4, 0x802040A4, 0x8020427C, 0x80204544, 0x80204CE4, 0x80204EF4,
                       0x802052D8, 0x80205750, 0x80205DF0, 0x80206B68, 0x80206BBC, 0x80206D74};
  for (const u32 fn : empties) {
    SCOPED_TRACE(fmt_hex(fn));
    f.clear_calls();
    const auto log = call_and_log(fn, {0x12345678, 0x9ABCDEF0});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(r3(), 0x12345678u);
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x9ABCDEF0u);
  }
  for (const u32 fn : zeros) {
    SCOPED_TRACE(fmt_hex(fn));
    f.clear_calls();
    const auto log = call_and_log(fn, {0x12345678, 0x9ABCDEF0});
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(f.cpu().regs.gpr[4], 0x9ABCDEF0u);
  }
  f.clear_calls();
  // The generator is given 0 whatever the callback received, here 0x55.
  call(0x80203E80, {0x55});
  EXPECT_EQ(args_of(grYelkGenerator_801CAE04), (std::vector<u32>{0}));
  f.clear_calls();
  // The callback passes on the number in the object's own record rather than a fixed one; 0x85 is
  // an id no object in these tests has.
  f.set_u32(ground(0) + 0x14, 0x85);
  call(0x80203F98, {gobj(0)});
  const auto anim = f.calls_to(grAnime_801C8138);
  ASSERT_EQ(anim.size(), 1u);
  EXPECT_EQ(anim[0].arg(3), gobj(0));
  EXPECT_EQ(anim[0].arg(4), 0x85u);
  EXPECT_EQ(anim[0].arg(5), 0u);
  f.clear_calls();
  call(0x80204DB0);
  EXPECT_EQ(order_of({ifStatus_802F68F0, un_802FF620}), (std::vector<u32>{ifStatus_802F68F0, un_802FF620}));
  f.clear_calls();
  call(0x80204EFC, {gobj(9)});
  EXPECT_EQ(args_of(Ground_UpdateMapColl), (std::vector<u32>{gobj(9)}));
  EXPECT_EQ(f.calls().size(), 1u);
}

// The set-up with its calls planted in their guest order.
struct DrennicStageSetUp : DrennicFixture {
  // Each pair is a callee and how many call sites it has in the set-up. Tests name a site by its
  // index among those of the same callee, so site 1 of TUL_Randi is the second of two. This tells
  // apart branches that make the same call.
  const std::vector<u32> planted = layout({{Ground_GetYakumonoParam, 1},
                                           {kCreate, 5},
                                           {Stage_80225194, 1},
                                           {TUL_Randi, 2},
                                           {grAnime_801C8138, 1},
                                           {Ground_801C39C0, 1},
                                           {Ground_801C3BB4, 1},
                                           {lb_80011A50, 2},
                                           {mpLib_80057BC0, 2},
                                           {Ground_801C498C, 1},
                                           {TUL_AObjSetFlags, 1},
                                           {TUL_ForeachAnim, 2}});
  DrennicStageSetUp() {
    plant_calls(f, kSetUp, planted);
    // Creation runs for real here, as the Ground_GetStageGObj calls it makes show. Its entries are
    // therefore watched instead of being read from the stubbed calls.
    watch(kCreate);
  }
};

TEST_F(DrennicStageSetUp, MakesItsObjectsAndSetsTheStageFlags) {
  // 0x89 has bit 0x08 on and 0x04 off. Clearing the first gives 0x81 and setting the second gives
  // 0x85, with 0x80 and 0x01 untouched.
  f.set_u8(kStageFlags, 0x89);
  for (u32 s = 0; s < 3; ++s)
    for (const u32 t : {kSlotShips, kSlotKinds, kSlotSets}) f.set_u32(t + 4 * s, 0xEEEEEEEE);
  // The global starts empty so that the check after the run proves the set-up stored the parameter
  // block.
  f.set_u32(kParamGlobal, 0);
  const auto log = call_and_log(kSetUp);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageFlags), 0x85);
  // The ids in the order they are made. Object 0 comes before object 5, whose record receives a
  // pointer to it at +0xC4.
  EXPECT_EQ(args_of(Ground_GetStageGObj), (std::vector<u32>{4, 0, 5, 9, 7}));
  EXPECT_EQ(word(ground(5) + 0xC4), gobj(0));
  const auto anim = f.calls_to(grAnime_801C8138);
  ASSERT_EQ(anim.size(), 1u);
  EXPECT_EQ(anim[0].arg(3), gobj(7));
  EXPECT_EQ(anim[0].arg(4), 7u);
  EXPECT_EQ(anim[0].arg(5), 0u);
  EXPECT_EQ(args_of(mpLib_80057BC0), (std::vector<u32>{3, 4}));
  EXPECT_EQ(order_of({Ground_801C39C0, Ground_801C3BB4, lb_80011A50, mpLib_80057BC0}),
            (std::vector<u32>{Ground_801C39C0, Ground_801C3BB4, lb_80011A50, lb_80011A50, mpLib_80057BC0,
                              mpLib_80057BC0}));
  // The slot tables are cleared slot by slot: ship, kind, set.
  std::vector<std::string> slots;
  // This prefix covers all nine slot words, from 803E5368 to 803E5388. Only the address is kept,
  // as the zero values are checked separately below.
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("803E53", 0) == 0) slots.push_back(s.substr(0, 8));
  EXPECT_EQ(slots, (std::vector<std::string>{"803E5368", "803E5374", "803E5380", "803E536C", "803E5378", "803E5384",
                                             "803E5370", "803E537C", "803E5388"}));
  for (u32 s = 0; s < 3; ++s)
    for (const u32 t : {kSlotShips, kSlotKinds, kSlotSets}) EXPECT_EQ(word(t + 4 * s), 0u);
  // The five creations come from five separate sites in turn, not from one site in a loop.
  EXPECT_EQ(watched_offsets(kSetUp, kCreate), site_offsets(planted, kCreate, {0, 1, 2, 3, 4}));
  EXPECT_EQ(return_offsets(kSetUp, mpLib_80057BC0), site_offsets(planted, mpLib_80057BC0, {0, 1}));
  EXPECT_EQ(return_offsets(kSetUp, lb_80011A50), site_offsets(planted, lb_80011A50, {0, 1}));
}

TEST_F(DrennicStageSetUp, FlagChangesKeepTheOtherBits) {
  // The starting values have the two changing bits both off, both on, and only 0x08 on; 0xF3 has
  // all bits but those two and becomes 0xF7.
  for (const u8 before : {u8(0x00), u8(0xFF), u8(0x08), u8(0xF3)}) {
    f.set_u8(kStageFlags, before);
    call(kSetUp);
    EXPECT_EQ(byte(kStageFlags), u8((before & ~0x08) | 0x04)) << int(before);
  }
}

TEST_F(DrennicStageSetUp, HandsTheTwoDirectionalLightsTheirValues) {
  std::vector<std::vector<f32>> vectors;
  // Both calls pass the same vector address, which the set-up fills again in between. The stub
  // must read the three floats during the call, since afterwards only the second vector would be
  // left.
  f.stub(lb_80011A50, [&](rt::Cpu& c) {
    std::vector<f32> v;
    for (u32 k = 0; k < 3; ++k) v.push_back(single(rt::read32(c, c.regs.gpr[3] + 4 * k)));
    vectors.push_back(v);
  });
  call(kSetUp);
  const auto lights = f.calls_to(lb_80011A50);
  ASSERT_EQ(lights.size(), 2u);
  EXPECT_EQ(vectors[0], (std::vector<f32>{-1.0f, 1.0f, -1.0f}));
  EXPECT_EQ(vectors[1], (std::vector<f32>{1.0f, 1.0f, -1.0f}));
  // About 1.0472, written as bits because the comparison is exact. Its low 29 bits are zero, as in
  // any normal single-precision value widened to double.
  const f64 third = std::bit_cast<f64>(u64(0x3FF0C15240000000));
  // The two lights differ only in f4 and f6: -100000 and 0 for the first, 0 and 100000 for the
  // second.
  const std::vector<f64> want[2] = {{1.0, 0.0, third, -100000.0, 10000.0, 0.0, -100000.0},
                                    {1.0, 0.0, third, 0.0, 10000.0, 100000.0, -100000.0}};
  for (u32 n = 0; n < 2; ++n) {
    EXPECT_EQ(lights[n].arg(4), 0xFFFFFFFFu);
    EXPECT_EQ(lights[n].arg(3), lights[0].arg(3));
    for (u32 k = 0; k < 7; ++k) EXPECT_EQ(lights[n].farg(k + 1), want[n][k]) << n << " f" << k + 1;
  }
}

TEST_F(DrennicStageSetUp, FirstPauseByMode) {
  struct Case {
    std::string what;
    u32 selected;
    f32 a, b;
    std::vector<u32> draws_n;  // the TUL_Randi arguments
    std::vector<u32> sites;
    u32 answer, countdown, busy;
  };
  // The pause is the lower truncated bound plus a draw below the difference. For 300 and 180 that
  // is 180 + 7 = 187, drawn at site 1 because the second bound is lower. -2.5 and 3.9 truncate to
  // -2 and 3, so the range is 5 and a draw of 4 gives 2. NaN converts to 0x80000000; the
  // difference wraps to 0x80000005 and a draw of 3 ends at 0x80000003. Equal bounds need no draw,
  // and busy mode takes a fixed 120.
  const std::vector<Case> cases = {
      {"busy mode", 233, 300.0f, 180.0f, {}, {}, 0, 120, 1},
      {"second bound below", 0, 300.0f, 180.0f, {120}, {1}, 7, 187, 0},
      {"second bound above", 232, 180.0f, 300.0f, {120}, {0}, 9, 189, 0},
      {"fractions truncated", 234, -2.5f, 3.9f, {5}, {0}, 4, 2, 0},
      {"equal after truncation", 1, 7.9f, 7.1f, {}, {}, 0, 7, 0},
      {"NaN first bound", 0, kNaN, 5.0f, {0x80000005}, {0}, 3, 0x80000003, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    selected = k.selected;
    f.set_f32(kParams + 0x00, k.a);
    f.set_f32(kParams + 0x04, k.b);
    // Neither mode's value, so the set-up has to write the word in both cases, the 0 as well as
    // the 1.
    f.set_u32(kBusy, 0xCCCCCCCC);
    draws = {k.answer};
    call(kSetUp);
    EXPECT_EQ(word(kBusy), k.busy);
    EXPECT_EQ(word(kCountdown), k.countdown);
    EXPECT_EQ(args_of(TUL_Randi), k.draws_n);
    EXPECT_EQ(return_offsets(kSetUp, TUL_Randi), site_offsets(planted, TUL_Randi, k.sites));
  }
}

TEST_F(DrennicStageSetUp, MarksTheLightAnimationsLightByLight) {
  constexpr u32 kLightGObj = 0x80B00000, kA = 0x80B01000, kB = 0x80B02000, kC = 0x80B03000;
  f.stub(Ground_801C498C, [](rt::Cpu& c) { c.regs.gpr[3] = kLightGObj; });
  // Three lights chained through +0x0C. The first has an animation state, a position and an
  // interest, and the others lack some of these, so every pointer must be tested by itself and a
  // missing one must not end the walk.
  f.set_u32(kLightGObj + 40, kA);
  f.set_u32(kA + 0x48, 0x80B10000);
  f.set_u32(kA + 0x18, 0x80B11000);
  f.set_u32(kA + 0x1C, 0x80B12000);
  f.set_u32(kA + 0x0C, kB);
  f.set_u32(kB + 0x1C, 0x80B22000);  // interest only
  f.set_u32(kB + 0x0C, kC);
  f.set_u32(kC + 0x48, 0x80B30000);  // animation state only
  f.cpu().regs.cr = 0xFFFFFFFF;
  call(kSetUp);
  // The animation states at +0x48 are flagged by a direct call, so the second light, which has
  // none, does not appear.
  EXPECT_EQ(args_of(TUL_AObjSetFlags), (std::vector<u32>{0x80B10000, 0x80B30000}));
  EXPECT_EQ(args_of(TUL_AObjSetFlags, 4), (std::vector<u32>{0x20000000, 0x20000000}));
  // Position and interest objects are walked instead, with the flag function handed over as a
  // callback. The first light gives two calls and the second one, three in total.
  const auto each = f.calls_to(TUL_ForeachAnim);
  ASSERT_EQ(each.size(), 3u);
  const u32 objects[] = {0x80B11000, 0x80B12000, 0x80B22000};
  for (u32 n = 0; n < 3; ++n) {
    EXPECT_EQ(each[n].arg(3), objects[n]);
    EXPECT_EQ(each[n].arg(4), 12u);
    EXPECT_EQ(each[n].arg(5), 0xFFFFu);
    EXPECT_EQ(each[n].arg(6), TUL_AObjSetFlags);
    EXPECT_EQ(each[n].arg(7), 3u);
    EXPECT_EQ(each[n].arg(8), 0x20000000u);
    EXPECT_FALSE(each[n].float_args());
  }
  // Position then interest: two sites.
  EXPECT_EQ(return_offsets(kSetUp, TUL_ForeachAnim), site_offsets(planted, TUL_ForeachAnim, {0, 1, 1}));
  f.clear_calls();
  // With no light object the set-up must skip the whole walk instead of reading a first light from
  // address 0.
  f.stub(Ground_801C498C, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  call(kSetUp);
  EXPECT_TRUE(f.calls_to(TUL_AObjSetFlags).empty());
  EXPECT_TRUE(f.calls_to(TUL_ForeachAnim).empty());
}

TEST_F(DrennicSetUp, LightFlagPassStopsAtTheFirstClassifier12) {
  constexpr u32 kHead = 0x80B40000, kL1 = 0x80B41000, kL2 = 0x80B42000;
  f.set_u32(0x804D782C, kHead);
  f.set_u32(kHead + 12, gobj(10));
  f.set_u16(gobj(10), 0x010C);  // a classifier that only shares its low byte
  // This light must stay unvisited: comparing just the low byte of 0x010C with 12 would let it
  // through.
  f.set_u32(gobj(10) + 40, 0x80B4F000);
  f.set_u32(gobj(10) + 8, gobj(11));
  f.set_u16(gobj(11), 12);
  f.set_u32(gobj(11) + 40, kL1);
  // The matching object has two lights, and both must be reached before the pass ends.
  f.set_u32(kL1 + 0x0C, kL2);
  f.set_u32(gobj(11) + 8, gobj(12));
  // A second object of the right class, with its own light. It proves that the pass stops after
  // the first match; going on would make a third call.
  f.set_u16(gobj(12), 12);
  f.set_u32(gobj(12) + 40, 0x80B43000);
  f.cpu().regs.cr = 0xFFFFFFFF;
  call(kLightFlags);
  const auto each = f.calls_to(TUL_ForeachAnim);
  ASSERT_EQ(each.size(), 2u);
  for (u32 n = 0; n < 2; ++n) {
    EXPECT_EQ(each[n].arg(3), n == 0 ? kL1 : kL2);
    EXPECT_EQ(each[n].arg(4), 7u);
    EXPECT_EQ(each[n].arg(5), 0xFFFFu);
    EXPECT_EQ(each[n].arg(6), TUL_AObjSetFlags);
    EXPECT_EQ(each[n].arg(7), 3u);
    EXPECT_EQ(each[n].arg(8), 0x20000000u);
    EXPECT_FALSE(each[n].float_args());
  }
  f.clear_calls();
  // Now the list holds 0x010C, 13 and 11, none of which match. The pass walks to the end, marked
  // by the null link set below, and calls nothing.
  f.set_u16(gobj(11), 13);
  f.set_u16(gobj(12), 11);
  f.set_u32(gobj(12) + 8, 0);
  call(kLightFlags);
  EXPECT_TRUE(f.calls().empty());
}

// The spawner with its calls planted in their guest order.
struct DrennicSpawner : DrennicFixture {
  // The six TUL_Randi sites are, in order, the pause with ordered and with reversed bounds, the
  // normal mode's short and full kind choice, and the busy mode's full and short kind choice. For
  // the map object and the creation, site 0 belongs to the normal mode and site 1 to the busy
  // mode.
  const std::vector<u32> planted =
      layout({{TUL_Randi, 6}, {Ground_GetMapGObj, 2}, {TUL_Randf, 1}, {kCreate, 2}});
  DrennicSpawner() {
    plant_calls(f, kSpawner, planted);
    watch(kCreate);
    // Object 7 is the one the spawner asks for its flags; the tests set them in the byte at +0xE0
    // of its record.
    map_gobjs[7] = gobj(7);
    f.set_f32(kParams + 0x08, 30.0f);
    f.set_f32(kParams + 0x0C, 50.0f);
    f.set_f32(kParams + 0x10, 0.25f);
  }
  // Runs one step of the spawner with both records emptied, so that the checks see nothing from
  // earlier steps.
  void spawn() {
    f.clear_calls();
    watched.clear();
    call(kSpawner);
  }
};

TEST_F(DrennicSpawner, NormalModeRedrawsThePauseWhileAnEventFlies) {
  struct Case {
    std::string what;
    f32 a, b;
    std::vector<u32> n, sites;
    u32 answer, countdown;
  };
  // 30 and 50 give a range of 20, and a draw of 4 makes 34. The reversed pair truncates to 50 and
  // 30 and draws at the other site, giving 30 + 6 = 36. 40.5 and 40 are equal once truncated, so
  // the pause is 40 without a draw.
  const std::vector<Case> cases = {{"ordered bounds", 30.0f, 50.0f, {20}, {0}, 4, 34},
                                   {"reversed bounds", 50.9f, 30.2f, {20}, {1}, 6, 36},
                                   {"equal bounds", 40.5f, 40.0f, {}, {}, 0, 40}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kSlotShips, gobj(12));
    // Far below zero, so a spawner that went by the count instead of the flying ship would start
    // an event.
    f.set_u32(kCountdown, 0xFFFFFF00);
    f.set_f32(kParams + 0x08, k.a);
    f.set_f32(kParams + 0x0C, k.b);
    draws = {k.answer};
    spawn();
    EXPECT_EQ(word(kCountdown), k.countdown);
    EXPECT_EQ(args_of(TUL_Randi), k.n);
    EXPECT_EQ(return_offsets(kSpawner, TUL_Randi), site_offsets(planted, TUL_Randi, k.sites));
    // While a ship flies, the flags are not even asked for.
    EXPECT_TRUE(f.calls_to(Ground_GetMapGObj).empty());
    EXPECT_TRUE(f.calls_to(Ground_GetStageGObj).empty());
  }
}

TEST_F(DrennicSpawner, NormalModeCountsDownAndWaitsForGroupA) {
  // From 2 the count only drops to 1, so it is too early to look at the flags.
  f.set_u32(kCountdown, 2);
  spawn();
  EXPECT_EQ(word(kCountdown), 1u);
  EXPECT_TRUE(f.calls_to(Ground_GetMapGObj).empty());
  // Each flag of group A holds events back; the count goes on below 0.
  for (const u8 flag : {u8(0x80), u8(0x40), u8(0x20), u8(0xFF)}) {
    f.set_u32(kCountdown, 1);
    f.set_u8(ground(7) + 0xE0, flag);
    spawn();
    EXPECT_EQ(word(kCountdown), 0u) << int(flag);
    // The second step goes from 0 to -1 and is held back again. The test to start is therefore not
    // limited to the one step that reaches 0, and a held event can still start once the flags
    // clear.
    spawn();
    EXPECT_EQ(word(kCountdown), 0xFFFFFFFFu) << int(flag);
    EXPECT_TRUE(f.calls_to(TUL_Randi).empty());
    EXPECT_TRUE(f.calls_to(Ground_GetStageGObj).empty());
  }
}

TEST_F(DrennicSpawner, NormalModeChoosesANewKindAndSet) {
  struct Case {
    std::string what;
    u8 flags;
    u32 last_kind, last_set;
    f32 chance;
    f64 rnd;
    std::vector<u32> answers;
    u32 n, site, kind, set;
    bool randf;
  };
  // The kind is the draw plus one, drawn again while it equals the last kind: after kind 5 a draw
  // of 4 is refused and 7 gives kind 8. Set 1 is chosen only when the random value is above the
  // chance, so equality and NaN both lead to set 4. After set 4 no random value is drawn and set 1
  // follows. A group B flag (0x10, 0x08 or 0x04) cuts the range from 11 kinds to 4.
  const std::vector<Case> cases = {
      {"any kind, set 4 by chance", 0x00, 5, 1, 0.25f, 0.1, {4, 7}, 11, 3, 8, 4, true},
      {"any kind, set 1 by chance", 0x03, 11, 0, 0.25f, 0.3, {10, 0}, 11, 3, 1, 1, true},
      {"equal chance gives set 4", 0x00, 1, 1, 0.5f, 0.5, {5}, 11, 3, 6, 4, true},
      {"NaN chance gives set 4", 0x00, 1, 1, kNaN, 0.9, {5}, 11, 3, 6, 4, true},
      {"set 4 never twice", 0x00, 2, 4, 0.9f, 0.0, {1, 2}, 11, 3, 3, 1, false},
      {"group B: kinds 1 to 4", 0x10, 2, 1, 0.25f, 0.9, {1, 3}, 4, 2, 4, 1, true},
      {"group B flag 4", 0x08, 3, 1, 0.25f, 0.9, {0}, 4, 2, 1, 1, true},
      {"group B flag 5", 0x04, 3, 1, 0.25f, 0.9, {2, 2, 3}, 4, 2, 4, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kCountdown, 1);
    f.set_u8(ground(7) + 0xE0, k.flags);
    f.set_u32(kSlotShips, 0);
    f.set_u32(kSlotKinds, k.last_kind);
    f.set_u32(kSlotSets, k.last_set);
    // Starts at 2 so that the normal mode's choice of slot 0 shows as a change.
    f.set_u32(kCurrentSlot, 2);
    f.set_f32(kParams + 0x10, k.chance);
    randf = k.rnd;
    draws = {k.answers.begin(), k.answers.end()};
    f.clear_calls();
    watched.clear();
    const auto log = call_and_log(kSpawner);
    // Every draw must use the same range and the same site, and there must be exactly as many as
    // answers listed. A missed repeat or one draw too many fails here.
    EXPECT_EQ(args_of(TUL_Randi), std::vector<u32>(k.answers.size(), k.n));
    EXPECT_EQ(return_offsets(kSpawner, TUL_Randi), site_offsets(planted, TUL_Randi, std::vector<u32>(k.answers.size(), k.site)));
    EXPECT_EQ(f.calls_to(TUL_Randf).size(), k.randf ? 1u : 0u);
    EXPECT_EQ(word(kCurrentSlot), 0u);
    EXPECT_EQ(word(kSlotKinds), k.kind);
    EXPECT_EQ(word(kSlotSets), k.set);
    EXPECT_EQ(args_of(Ground_GetStageGObj), (std::vector<u32>{2}));
    EXPECT_EQ(word(kSlotShips), gobj(2));
    EXPECT_EQ(word(kCountdown), 0u);
    EXPECT_EQ(args_of(Ground_GetMapGObj), (std::vector<u32>{7}));
    EXPECT_EQ(return_offsets(kSpawner, Ground_GetMapGObj), site_offsets(planted, Ground_GetMapGObj, {0}));
    EXPECT_EQ(watched_offsets(kSpawner, kCreate), site_offsets(planted, kCreate, {0}));
    // The slot, the kind and the set, in this order, then the new ship.
    std::vector<std::string> stores;
    // Keeps stores to the slot tables and to the current-slot word, which lies in another region
    // and needs its own prefix.
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("803E53", 0) == 0 || s.rfind("804D6A34", 0) == 0) stores.push_back(s.substr(0, 8));
    EXPECT_EQ(stores, (std::vector<std::string>{"804D6A34", "803E5374", "803E5380", "803E5368"}));
  }
}

TEST_F(DrennicSpawner, NormalModeWithNoShipMadeLeavesTheSlotEmpty) {
  // The ship is object 2, so its creation fails. The kind is still recorded, but the slot's ship
  // stays 0 and the slot does not count as flying.
  uncreatable = {2};
  f.set_u32(kCountdown, 1);
  f.set_u32(kSlotShips, 0);
  // A last set of 4 settles the new set without a random value, leaving one draw of 0 for kind 1.
  f.set_u32(kSlotSets, 4);
  draws = {0};
  spawn();
  EXPECT_EQ(word(kSlotShips), 0u);
  EXPECT_EQ(word(kSlotKinds), 1u);
}

TEST_F(DrennicSpawner, BusyModeWaitsWhileAllSlotsFly) {
  f.set_u32(kBusy, 1);
  for (u32 s = 0; s < 3; ++s) f.set_u32(kSlotShips + 4 * s, gobj(12 + s));
  // While all three slots are taken, the count is put back to 10 on each step, whatever it was
  // before. No other call is made.
  f.set_u32(kCountdown, 0xFFFFFFF0);
  spawn();
  EXPECT_EQ(word(kCountdown), 10u);
  EXPECT_TRUE(f.calls().empty());
  // A slot frees: the count runs down, the event starts at 0.
  f.set_u32(kSlotShips + 4, 0);
  // Nine steps bring the count from 10 to 1 without an event; the tenth, after the loop, reaches 0
  // and starts one.
  for (u32 n = 9; n > 0; --n) {
    spawn();
    EXPECT_EQ(word(kCountdown), n);
    EXPECT_TRUE(f.calls_to(Ground_GetStageGObj).empty());
  }
  f.set_u32(kSlotKinds, 9);
  f.set_u32(kSlotKinds + 4, 0);
  f.set_u32(kSlotKinds + 8, 9);
  // The draw of 8 gives kind 9, which slots 0 and 2 already have, so the draw of 4 is used and
  // gives kind 5. Slot 1 was the free one and its set is the slot number plus one, 2.
  draws = {8, 4};
  spawn();
  EXPECT_EQ(word(kCountdown), 0u);
  EXPECT_EQ(word(kCurrentSlot), 1u);
  EXPECT_EQ(word(kSlotKinds + 4), 5u);
  EXPECT_EQ(word(kSlotSets + 4), 2u);
  EXPECT_EQ(word(kSlotShips + 4), gobj(2));
}

TEST_F(DrennicSpawner, BusyModeKindRules) {
  struct Case {
    std::string what;
    u32 ships[3], kinds[3];
    u8 flags;
    std::vector<u32> answers;
    u32 n, site, slot, kind;
    bool asks_flags;
  };
  const u32 s12 = gobj(12), s13 = gobj(13);
  // A flying ship of kind 3 or 7 counts as a platform ship; kinds 0, 8 and 9 do not. Beside one,
  // the draw has a range of 4 and the kind is the draw plus 8: in the first case 1 gives 9,
  // refused because slot 2 still lists it, and 2 gives 10. Otherwise the draw plus one is used: 8,
  // 3 and 5 give kinds 9, 4 and 6, all listed, and 0 gives 1. An empty slot's old kind still
  // blocks a repeat but does not make a platform ship.
  const std::vector<Case> cases = {
      {"platform ship flying: shooters only", {s12, 0, 0}, {3, 0, 9}, 0x00, {1, 2}, 4, 5, 1, 10, true},
      {"shooter flying: any new kind", {s12, 0, 0}, {9, 4, 6}, 0x00, {8, 3, 5, 0}, 11, 4, 1, 1, false},
      {"kind 7 is a platform ship", {0, s12, s13}, {2, 7, 8}, 0x00, {3}, 4, 5, 0, 11, true},
      {"kind 0 is not, flags unread", {0, s12, s13}, {2, 0, 8}, 0x80, {1, 0}, 11, 4, 0, 1, false},
      {"a platform kind without ship", {0, 0, s13}, {1, 3, 8}, 0x00, {2, 3}, 11, 4, 0, 4, false},
      {"shooter beside: any kind", {0, s12, 0}, {5, 9, 0}, 0x02, {6}, 11, 4, 0, 7, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kBusy, 1);
    f.set_u32(kCountdown, 1);
    // Two of the cases that never ask for the flags set some anyway, so reading them by mistake
    // could change the outcome.
    f.set_u8(ground(7) + 0xE0, k.flags);
    for (u32 s = 0; s < 3; ++s) {
      f.set_u32(kSlotShips + 4 * s, k.ships[s]);
      f.set_u32(kSlotKinds + 4 * s, k.kinds[s]);
      f.set_u32(kSlotSets + 4 * s, 0xEE);
    }
    draws = {k.answers.begin(), k.answers.end()};
    f.clear_calls();
    watched.clear();
    const auto log = call_and_log(kSpawner);
    EXPECT_EQ(args_of(TUL_Randi), std::vector<u32>(k.answers.size(), k.n));
    EXPECT_EQ(return_offsets(kSpawner, TUL_Randi), site_offsets(planted, TUL_Randi, std::vector<u32>(k.answers.size(), k.site)));
    // The flags matter only beside a platform ship; in the other cases the map object must not be
    // requested at all.
    EXPECT_EQ(args_of(Ground_GetMapGObj), k.asks_flags ? std::vector<u32>{7} : std::vector<u32>{});
    if (k.asks_flags) {
      EXPECT_EQ(return_offsets(kSpawner, Ground_GetMapGObj), site_offsets(planted, Ground_GetMapGObj, {1}));
    }
    // The lowest empty slot is taken: slot 1 when only slot 0 has a ship, and slot 0 when both 0
    // and 1 are empty.
    EXPECT_EQ(word(kCurrentSlot), k.slot);
    EXPECT_EQ(word(kSlotKinds + 4 * k.slot), k.kind);
    // Unlike the normal mode, the set is not drawn: it is the slot number plus one.
    EXPECT_EQ(word(kSlotSets + 4 * k.slot), k.slot + 1);
    EXPECT_EQ(word(kSlotShips + 4 * k.slot), gobj(2));
    EXPECT_EQ(watched_offsets(kSpawner, kCreate), site_offsets(planted, kCreate, {1}));
    std::vector<std::string> stores;
    for (const auto& s : testing::store_texts(log))
      if (s.rfind("803E53", 0) == 0 || s.rfind("804D6A34", 0) == 0) stores.push_back(s.substr(0, 8));
    EXPECT_EQ(stores, (std::vector<std::string>{"804D6A34", fmt_hex(kSlotKinds + 4 * k.slot),
                                                fmt_hex(kSlotSets + 4 * k.slot), fmt_hex(kSlotShips + 4 * k.slot)}));
  }
}

TEST_F(DrennicSpawner, BusyModeHoldsShootersBackWhileAnyFlagIsOn) {
  // All six flags of groups A and B are tried one by one. In normal mode a group B flag only
  // narrows the choice of kinds, but here any of them stops the event.
  for (const u8 flag : {u8(0x80), u8(0x40), u8(0x20), u8(0x10), u8(0x08), u8(0x04)}) {
    f.set_u32(kBusy, 1);
    f.set_u32(kCountdown, 1);
    f.set_u8(ground(7) + 0xE0, flag);
    f.set_u32(kSlotShips, gobj(12));
    // Kind 1 in flight makes slot 0 a platform ship, which is what brings the flags into play.
    f.set_u32(kSlotKinds, 1);
    f.set_u32(kSlotShips + 4, 0);
    // A marker for the free slot: it has to survive, as the spawner must give up before it writes
    // a kind. The countdown still moves on to 0.
    f.set_u32(kSlotKinds + 4, 0xAB);
    spawn();
    EXPECT_EQ(word(kCountdown), 0u) << int(flag);
    EXPECT_TRUE(f.calls_to(TUL_Randi).empty());
    EXPECT_EQ(word(kSlotKinds + 4), 0xABu);
    EXPECT_TRUE(f.calls_to(Ground_GetStageGObj).empty());
  }
}

}  // namespace
}  // namespace stage_drennic_setup_test
}  // namespace korv::game::stage_drennic_fixture
