// The item's landing decisions and line probes on the port fixture: the
// break roll on the first floor touch only, with its sure break and its
// odds; the rest test's snap to zero, rest speed and exceptions; the landing
// finish that settles the item or hands it to the kind; the chain that stops
// at the first 0; and the probes' arguments and their copy of the crossing.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

// The first five decide the landing: it_8026DBC8 is the chain that calls it_8026DDFC, it_8026DC24
// and it_8026DD5C in turn. The next three are the line probes.
constexpr u32 it_8026DBC8 = 0x8026DBC8, it_8026DC24 = 0x8026DC24, it_8026DD5C = 0x8026DD5C, it_8026DDFC = 0x8026DDFC,
              it_8026DE98 = 0x8026DE98;
constexpr u32 it_8026E9A4 = 0x8026E9A4, it_8026EA20 = 0x8026EA20, it_8026EA9C = 0x8026EA9C;
constexpr u32 TUL_Randi = 0x80380580, Item_8026A8EC = 0x8026A8EC, it_80274658 = 0x80274658, it_80275DFC = 0x80275DFC,
              it_802762B0 = 0x802762B0, it_80277040 = 0x80277040, it_80274740 = 0x80274740, it_80276CEC = 0x80276CEC,
              Item_8026ADC0 = 0x8026ADC0, it_802734B4 = 0x802734B4, it_802725D4 = 0x802725D4,
              mpCheckAllRemap = 0x800524DC;

constexpr u32 kGObj = 0x80640000, kItem = 0x80540000, kLogic = 0x80550000, kAttrs = 0x80551000;
constexpr u32 kCommon = 0x80560000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Holds one item with its attribute and common tables, and the answers the stubs give. The stubs
// capture this, so a Scene must not be copied or moved.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/itgroundcoll");
    for (const u32 fn : {it_8026DDFC, it_8026DE98}) engine_smoke::plant_bl_calls(f, fn, {TUL_Randi, Item_8026A8EC});
    engine_smoke::plant_bl_calls(f, it_8026DC24, {it_80274658, it_80275DFC});
    engine_smoke::plant_bl_calls(f, it_8026DD5C,
                              {it_802762B0, it_80277040, it_80274740, it_80276CEC, Item_8026ADC0, it_802734B4});
    // The chain's callees in call order; the chain test derives each expected return address from
    // the position in this list.
    engine_smoke::plant_bl_calls(f, it_8026DBC8, {it_8026DDFC, it_8026DC24, it_802725D4, it_8026DD5C});
    for (const u32 fn : {it_8026E9A4, it_8026EA20, it_8026EA9C}) engine_smoke::plant_bl_calls(f, fn, {mpCheckAllRemap});
    f.stub(TUL_Randi, [this](rt::Cpu& c) { c.regs.gpr[3] = draw; });
    for (const u32 t : {Item_8026A8EC, it_80274658, it_80275DFC, it_802762B0, it_80274740, it_80276CEC, Item_8026ADC0,
                        it_802734B4, it_802725D4})
      f.stub(t);
    f.stub(it_80277040, [this](rt::Cpu& c) { c.regs.gpr[3] = ground; });
    // r3 is the output pointer on entry and the answer on return, so the three writes must come
    // before it is overwritten. The point is written whatever the answer, which lets the probe
    // test show that it is copied out for an answer of 1 alone.
    f.stub(mpCheckAllRemap, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[3] + 0, bits(7.0f));
      rt::write32(c, c.regs.gpr[3] + 4, bits(8.0f));
      rt::write32(c, c.regs.gpr[3] + 8, bits(9.0f));
      c.regs.gpr[3] = crossing;
    });
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xB8, kLogic);
    f.set_u32(kItem + 0xCC, kAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_u8(kCommon + 0x48, 0x34);  // break code 3, odds 1 in 4
    // The number that the rest test hands to it_80274658 in f1 during the early touches.
    f.set_f32(kCommon + 0x74, 0.625f);
    f.set_f32(kAttrs + 0x58, 0.5f);
    f.set_f32(kAttrs + 0x5C, 0.25f);
  }
  // Runs a function on the object, keeps the stores it made and returns r3, the yes-or-no answer
  // of the landing functions.
  u32 run(u32 fn) {
    f.cpu().regs.gpr[3] = kGObj;
    stores = sub26_tests::fighter_stores(f.call(fn));
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
  // Defaults for tests that don't care: a draw that misses, a ground answer of yes and a reported
  // crossing.
  u32 draw = 1, ground = 1, crossing = 1;
  std::vector<std::string> stores;
};

TEST(ItemCore34Landing, TheBreakRollComesOnlyWithTheFirstFloorTouch) {
  struct Case {
    const char* what;
    u32 hits, counter, draw;
    bool rolls, breaks;
  };
  // The hits column is the count before this touch. Counter 3 equals the break code and breaks
  // without a draw; counter 5 draws from 4 and breaks on 0. A count of 0xFFFFFFFF wraps to 0 when
  // stored, which is not a first touch, so nothing is rolled.
  const Case cases[] = {
      {"the break code always breaks", 0, 3, 1, false, true},
      {"the odds hit", 0, 5, 0, true, true},
      {"the odds miss", 0, 5, 2, true, false},
      {"no break counter", 0, 0, 0, false, false},
      {"a second touch never rolls", 1, 3, 0, false, false},
      {"a wrapped count", 0xFFFFFFFF, 3, 0, false, false},
  };
  // Both addresses must behave alike, so every case runs on each.
  for (const u32 fn : {it_8026DDFC, it_8026DE98}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{:#x}: {}", fn, c.what));
      Scene s;
      s.draw = c.draw;
      s.f.set_u32(kItem + 0xD50, c.hits);
      s.f.set_u32(kItem + 0xD54, c.counter);
      s.f.set_u32(kItem + 0xD60, 4);
      // 0 means the item was destroyed, and it is this answer that ends the landing chain.
      EXPECT_EQ(s.run(fn), c.breaks ? 0u : 1u);
      // The touch is counted in every case, and the count is stored before the reason 1 replaces
      // the 4 at +0xD60.
      std::vector<std::string> expected{store(kItem + 0xD50, c.hits + 1)};
      if (c.breaks) expected.push_back(store(kItem + 0xD60, 1));
      EXPECT_EQ(s.stores, expected);
      std::vector<u32> targets;
      if (c.rolls) targets.push_back(TUL_Randi);
      if (c.breaks) targets.push_back(Item_8026A8EC);
      ASSERT_EQ(sub27_tests::call_targets(s.f), targets);
      for (const testing::StubCall& call : s.f.calls()) {
        EXPECT_EQ(call.arg(3), call.target == TUL_Randi ? 4u : kGObj);
        EXPECT_EQ(call.lr, it_8026DDFC + (call.target == TUL_Randi ? 4u : 8u));  // one port, one code
      }
    }
  }
}

TEST(ItemCore34Landing, TheRestTestSnapsTinySpeedsAndStopsASlowItem) {
  struct Case {
    const char* what;
    u32 hits;
    f32 vx, vy;
    u8 flags;
    f32 a58, rest;
    bool rests;
    std::vector<std::string> snaps;
  };
  // The rest speed is inclusive: -0.25 against 0.25 rests, -0.3 does not. Speeds of 0.000009 snap
  // to zero while 0.00002 stays. The flag is bit 0x08, and 0xF7 holds all the other bits, so that
  // row rests because of the zero at +0x58 alone.
  const Case cases[] = {
      {"slow on both axes", 0, 0.2f, -0.25f, 0x00, 0.5f, 0.25f, true, {}},
      {"too fast along y", 0, 0.2f, -0.3f, 0x00, 0.5f, 0.25f, false, {}},
      {"tiny speeds snap to zero",
       2,
       -0.000005f,
       0.000009f,
       0x00,
       0.5f,
       0.0f,
       true,
       {store(kItem + 0x40, 0), store(kItem + 0x44, 0)}},
      {"0.00002 is not tiny", 2, 0.00002f, 0.0f, 0x00, 0.5f, 0.0f, false, {store(kItem + 0x44, 0)}},
      {"NaN speed is too fast", 2, kNaN, 0.0f, 0x00, 0.5f, 1.0f, false, {store(kItem + 0x44, 0)}},
      {"the flag always stops", 2, 5.0f, 5.0f, 0x08, 0.5f, 0.25f, true, {}},
      {"a zero +0x58 always stops", 2, 5.0f, 5.0f, 0xF7, 0.0f, 0.25f, true, {}},
      {"a negative zero +0x58 too", 2, 5.0f, 5.0f, 0x00, -0.0f, 0.25f, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u32(kItem + 0xD50, c.hits);
    s.f.set_f32(kItem + 0x40, c.vx);
    s.f.set_f32(kItem + 0x44, c.vy);
    // This third component exceeds the usual rest speed of 0.25 and still doesn't keep the item
    // moving; it is just cleared when the item rests.
    s.f.set_f32(kItem + 0x48, 3.0f);
    s.f.set_u8(kItem + 0xDCD, c.flags);
    s.f.set_f32(kAttrs + 0x58, c.a58);
    s.f.set_f32(kAttrs + 0x5C, c.rest);
    EXPECT_EQ(s.run(it_8026DC24), c.rests ? 1u : 0u);
    // Snaps come first and the final clearing after them, in the order +0x48, +0x44, +0x40. Tiny
    // speeds that then rest therefore give five stores, with two fields written twice.
    std::vector<std::string> expected = c.snaps;
    if (c.rests) {
      for (const u32 o : {0x48u, 0x44u, 0x40u}) expected.push_back(store(kItem + o, 0));
    }
    EXPECT_EQ(s.stores, expected);
    // The two extra calls belong to counts 0 and 1; from 2 on the test makes no calls.
    const bool early = c.hits < 2;
    ASSERT_EQ(s.f.calls().size(), early ? 2u : 0u);
    if (early) {
      EXPECT_EQ(s.f.calls()[0].target, it_80274658);
      EXPECT_EQ(s.f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(s.f.calls()[0].farg(1), 0.625);
      EXPECT_EQ(s.f.calls()[1].target, it_80275DFC);
      EXPECT_EQ(s.f.calls()[1].arg(3), kGObj);
    }
  }
}

TEST(ItemCore34Landing, TheLandingFinishSettlesOrHandsOverToTheKind) {
  struct Case {
    const char* what;
    u32 ground;
    u8 flags;
    u32 event;
    u32 result;
    std::vector<u32> after;  // the calls after the first two
  };
  // Bit 0x10 settles the item even with a ground answer, and 0xEF shows that the other bits don't.
  // A kind with an event gets the item and the result is 0, so the chain reports it as not
  // settled. Item_8026ADC0 is stubbed, so the event address is never entered.
  const Case cases[] = {
      {"no ground answer: settles", 0, 0x00, 0x80C00000, 1, {it_80274740, it_80276CEC}},
      {"the flag settles", 1, 0x10, 0x80C00000, 1, {it_80274740, it_80276CEC}},
      {"the kind's event takes over", 1, 0xEF, 0x80C00000, 0, {Item_8026ADC0}},
      {"no event: the vectors are cleared", 1, 0x00, 0, 1, {it_802734B4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.ground = c.ground;
    s.f.set_u8(kItem + 0xDCD, c.flags);
    s.f.set_u32(kLogic + 0x20, c.event);
    s.f.set_u32(kItem + 0xD50, 3);
    EXPECT_EQ(s.run(it_8026DD5C), c.result);
    // The touch count goes back to 0 on every path, including the handover, so the next floor
    // touch counts as a first one again.
    EXPECT_EQ(s.stores, (std::vector<std::string>{store(kItem + 0xD50, 0)}));
    std::vector<u32> targets{it_802762B0, it_80277040};
    targets.insert(targets.end(), c.after.begin(), c.after.end());
    ASSERT_EQ(sub27_tests::call_targets(s.f), targets);
    EXPECT_EQ(s.f.calls()[0].arg(3), kItem);  // the record
    for (std::size_t i = 1; i < s.f.calls().size(); ++i) EXPECT_EQ(s.f.calls()[i].arg(3), kGObj);
  }
}

TEST(ItemCore34Landing, TheChainStopsAtTheFirstRefusal) {
  struct Case {
    const char* what;
    u32 roll, rest, finish;
    std::vector<u32> targets;
    u32 result;
  };
  // Each row's targets are the start of the same four-call list, cut after the step that answered
  // 0. The answers set for later steps are then unused: in the first row rest and finish are 1,
  // yet the result is 0.
  const Case cases[] = {
      {"destroyed", 0, 1, 1, {it_8026DDFC}, 0},
      {"still bouncing", 1, 0, 1, {it_8026DDFC, it_8026DC24}, 0},
      {"landed and settled", 1, 1, 1, {it_8026DDFC, it_8026DC24, it_802725D4, it_8026DD5C}, 1},
      {"landed and handed over", 1, 1, 0, {it_8026DDFC, it_8026DC24, it_802725D4, it_8026DD5C}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    // These stubs stand in for the real steps, so the chain is tested by their answers alone.
    s.f.stub(it_8026DDFC, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.roll; });
    s.f.stub(it_8026DC24, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.rest; });
    s.f.stub(it_8026DD5C, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.finish; });
    EXPECT_EQ(s.run(it_8026DBC8), c.result);
    ASSERT_EQ(sub27_tests::call_targets(s.f), c.targets);
    for (std::size_t i = 0; i < s.f.calls().size(); ++i) {
      EXPECT_EQ(s.f.calls()[i].arg(3), kGObj);
      EXPECT_EQ(s.f.calls()[i].lr, it_8026DBC8 + 4 * (i + 1));
    }
  }
}

TEST(ItemCore34LineProbes, AReportedCrossingReplacesTheEndPoint) {
  struct Case {
    u32 fn;
    u32 slot;
    bool all_outputs, own_r8;
  };
  // The probes differ in what they forward. The first passes 0 for both optional outputs, the
  // second passes on its r7 and r8, and the third also passes its r9 where the others pass
  // 0xFFFFFFFF.
  const Case probes[] = {
      {it_8026E9A4, 28, false, false}, {it_8026EA20, 36, true, false}, {it_8026EA9C, 40, true, true}};
  for (const Case& p : probes) {
    // Just the answer 1 counts as a crossing: 2 must give 0 and leave the end point alone, the
    // same as 0.
    for (const u32 crossing : {1u, 2u, 0u}) {
      SCOPED_TRACE(fmt::format("{:#x} result {}", p.fn, crossing));
      Scene s;
      s.crossing = crossing;
      constexpr u32 kFrom = 0x80570000, kTo = 0x80570010;
      s.f.set_f32(kFrom, 1.5f);
      s.f.set_f32(kFrom + 4, -2.5f);
      s.f.set_f32(kTo, 3.25f);
      s.f.set_f32(kTo + 4, 4.75f);
      s.f.set_f32(kTo + 8, 0.5f);
      rt::Cpu& c = s.f.cpu();
      c.regs.gpr[3] = kGObj;
      c.regs.gpr[4] = kFrom;
      c.regs.gpr[5] = kTo;
      // Each value ends in the number of its register, so a mix-up in forwarding shows at once:
      // the callee's r6 must still end in 6, while its r4 gets the value ending in 7.
      c.regs.gpr[6] = 0x80580006;
      c.regs.gpr[7] = 0x80580007;
      c.regs.gpr[8] = 0x80580008;
      c.regs.gpr[9] = 0x80580009;
      s.f.call(p.fn);
      EXPECT_EQ(c.regs.gpr[3], crossing == 1 ? 1u : 0u);
      ASSERT_EQ(s.f.calls().size(), 1u);
      const testing::StubCall& q = s.f.calls()[0];
      // The crossing is written to a local on the probe's own stack, at an offset that differs per
      // probe, and not straight to the caller's end point.
      EXPECT_EQ(q.arg(3), q.sp + p.slot);
      EXPECT_EQ(q.arg(4), p.all_outputs ? 0x80580007u : 0u);
      EXPECT_EQ(q.arg(5), p.all_outputs ? 0x80580008u : 0u);
      EXPECT_EQ(q.arg(6), 0x80580006u);
      EXPECT_EQ(q.arg(7), 0xFFFFFFFFu);
      EXPECT_EQ(q.arg(8), p.own_r8 ? 0x80580009u : 0xFFFFFFFFu);
      EXPECT_EQ(q.farg(1), 1.5);
      EXPECT_EQ(q.farg(2), -2.5);
      EXPECT_EQ(q.farg(3), 3.25);
      EXPECT_EQ(q.farg(4), 4.75);
      EXPECT_EQ(q.lr, p.fn + 4);
      // On a crossing all three components are replaced, including the third, which is not among
      // the four coordinates checked above. Otherwise the caller's 3.25, 4.75 and 0.5 must survive
      // although the stub wrote its point.
      const f32 end[3] = {crossing == 1 ? 7.0f : 3.25f, crossing == 1 ? 8.0f : 4.75f, crossing == 1 ? 9.0f : 0.5f};
      for (u32 k = 0; k < 3; ++k) EXPECT_EQ(rt::read32(c, kTo + 4 * k), bits(end[k]));
    }
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
