// The fighter devices and the element-15 sum on the port fixture: the wind
// offset summed over the first table, the catching objects of the second,
// the damaging objects of the third with the fighter's hurt state, the
// entries past the count that no reader visits, and the sum over log 0.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using item_smoke::kCallback;
using sub26_tests::bits;
using sub26_tests::store;

// The first four are the readers under test, and the rest are stubbed callees. The tables' own
// test function is reached through a pointer, not by name.
constexpr u32 ftColl_GetWindOffsetVec = 0x8007B924;
constexpr u32 ftColl_8007BA0C = 0x8007BA0C;
constexpr u32 ftColl_8007BAC0 = 0x8007BAC0;
constexpr u32 ftColl_8007BBCC = 0x8007BBCC;
constexpr u32 ftCo_800C0A28 = 0x800C0A28;
constexpr u32 ftCo_800C0874 = 0x800C0874;
constexpr u32 ftCo_800C08A0 = 0x800C08A0;
constexpr u32 ftCo_800C0B20 = 0x800C0B20;
constexpr u32 gm_8016B1C4 = 0x8016B1C4;
constexpr u32 it_8026B1D4 = 0x8026B1D4;

// Three tables with 12-byte entries, each with a separate count. They lie close together: one wind
// entry fits before kBury starts, and two entries fit there before kHarm.
constexpr u32 kWind = 0x80459A68, kWindCount = 0x804D6578;
constexpr u32 kBury = 0x80459A74, kBuryCount = 0x804D6574;
constexpr u32 kHarm = 0x80459A8C, kHarmCount = 0x804D6570;
constexpr u32 kLog0 = 0x80459278, kLog0Count = 0x804D6558;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000;
constexpr u32 kOut = 0x80550000;
constexpr u32 kObject = 0x80610000, kObject2 = 0x80620000;
constexpr u32 kTest = 0x80C00000;  // the objects' test function
constexpr u32 kDamageRecord = 0x80560000;

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    // The lists give each reader's call sites in order, with kCallback standing for the call
    // through the entry's pointer. The tests find a site by its return address, entry + 4 for the
    // first, + 8 for the second and so on.
    item_smoke::plant(f, ftColl_GetWindOffsetVec, {ftCo_800C0A28, kCallback});
    item_smoke::plant(f, ftColl_8007BA0C, {ftCo_800C0A28, kCallback, ftCo_800C0874});
    item_smoke::plant(f, ftColl_8007BAC0, {gm_8016B1C4, ftCo_800C0A28, kCallback, ftCo_800C08A0, ftCo_800C0B20});
    item_smoke::plant(f, ftColl_8007BBCC, {it_8026B1D4});
    f.stub(ftCo_800C0A28, [this](rt::Cpu& c) { c.regs.gpr[3] = may_act; });
    f.stub(ftCo_800C0874);
    f.stub(ftCo_800C08A0);
    f.stub(ftCo_800C0B20);
    f.stub(gm_8016B1C4, [this](rt::Cpu& c) { c.regs.gpr[3] = rule; });
    // An item hit is worth exactly 1.0, a value the rounding in the sum test depends on.
    f.stub(it_8026B1D4, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    // Plays the object's own test for all three tables. What it writes through r5 depends on the
    // reader, so the fill flags must match the table: a vector for wind, a record pointer for
    // damage, and nothing for catching.
    f.stub(kTest, [this](rt::Cpu& c) {
      if (fill_wind) {
        rt::write32(c, c.regs.gpr[5] + 0, bits(1.5f));
        rt::write32(c, c.regs.gpr[5] + 4, bits(-2.25f));
        rt::write32(c, c.regs.gpr[5] + 8, bits(0.125f));
      }
      if (fill_record) rt::write32(c, c.regs.gpr[5], kDamageRecord);
      c.regs.gpr[3] = test_answer;
    });
    f.set_u32(kGObj + 0x2C, kF);
  }
  // Writes one entry: the object at +0, where zero marks a free entry, its type at +4 and the test
  // function at +8.
  void entry(u32 table, u32 i, u32 object, u32 type) {
    f.set_u32(table + 12 * i + 0, object);
    f.set_u32(table + 12 * i + 4, type);
    f.set_u32(table + 12 * i + 8, kTest | 3);  // the low bits are cleared before the call
  }
  // Sets r3 and r4 the same way for each reader, though only the wind test checks what is written
  // at kOut. The result is the list of data stores, empty for a reader that changes no memory
  // itself.
  std::vector<std::string> call(u32 fn) {
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kOut;
    return data_stores(f.call(fn));
  }
  testing::PortFixture f;
  // The stubs read these when called, so a test sets them after building the Scene and before
  // call().
  u32 may_act = 1, rule = 0, test_answer = 1;
  bool fill_wind = true, fill_record = false;
};

// Checks the question put to ftCo_800C0A28 before an object's test function runs: fighter, object
// and type, asked from the given call site.
void expect_may_act(const testing::StubCall& call, u32 object, u32 type, u32 lr) {
  EXPECT_EQ(call.target, ftCo_800C0A28);
  EXPECT_EQ(call.arg(3), kGObj);
  EXPECT_EQ(call.arg(4), object);
  EXPECT_EQ(call.arg(5), type);
  EXPECT_EQ(call.lr, lr);
}

TEST(Sub27Devices, TheWindOffsetIsClearedThenSummedOverTheTable) {
  struct Case {
    const char* what;
    u8 flags2224;
    u32 count, object, may_act, answer;
    bool tested, summed;
  };
  // The gates in the order they act: the fighter's 0x08 flag, the count, a free entry, the may-act
  // answer and the object's own answer. Each row after the first closes one of them, and tested
  // and summed say how far the reader got.
  const Case cases[] = {
      {"a wind that blows", 0x00, 1, kObject, 1, 1, true, true},
      {"exempt fighter", 0x08, 1, kObject, 1, 1, false, false},
      {"no entries counted", 0xF7, 0, kObject, 1, 1, false, false},
      {"a free entry", 0x00, 1, 0, 1, 1, false, false},
      {"the object may not act", 0x00, 1, kObject, 0, 1, false, false},
      {"the object fills nothing", 0x00, 1, kObject, 1, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.may_act = c.may_act;
    s.test_answer = c.answer;
    s.f.set_u8(kF + 0x2224, c.flags2224);
    s.f.set_u32(kWindCount, c.count);
    s.entry(kWind, 0, c.object, 0x77);
    // Filled with 9.0 beforehand, so a component that was not cleared would show in the sums.
    for (u32 k = 0; k < 3; ++k) s.f.set_f32(kOut + 4 * k, 9.0f);
    // The clear runs from z down to x and happens in every case, even for an exempt fighter, so
    // the caller gets a zero vector when no wind applies.
    std::vector<std::string> expected{store(kOut + 8, 0), store(kOut + 4, 0), store(kOut + 0, 0)};
    if (c.summed) {
      // The sum is written from x up to z, the reverse of the clear. With a single entry added to
      // zero it equals the vector the stub supplied.
      expected.push_back(store(kOut + 0, bits(1.5f)));
      expected.push_back(store(kOut + 4, bits(-2.25f)));
      expected.push_back(store(kOut + 8, bits(0.125f)));
    }
    EXPECT_EQ(s.call(ftColl_GetWindOffsetVec), expected);
    const bool asked = c.flags2224 != 0x08 && c.count != 0 && c.object != 0;
    // The blowing wind makes 1 + 1 = 2 calls; an object that may not act makes 1 + 0.
    ASSERT_EQ(s.f.calls().size(), u32(asked) + u32(c.tested));
    if (asked) expect_may_act(s.f.calls()[0], kObject, 0x77, ftColl_GetWindOffsetVec + 4);
    if (c.tested) {
      const testing::StubCall& test = s.f.calls()[1];
      EXPECT_EQ(test.target, kTest);
      EXPECT_EQ(test.arg(3), kObject);
      EXPECT_EQ(test.arg(4), kGObj);
      // The object fills a vector in the reader's own frame and not the caller's output, so its
      // answer can be checked before anything is added.
      EXPECT_EQ(test.arg(5), test.sp + 0x14);
      EXPECT_EQ(test.lr, ftColl_GetWindOffsetVec + 8);
    }
  }
}

TEST(Sub27Devices, ACatchingObjectTakesTheFighterIn) {
  struct Case {
    const char* what;
    u8 flags2219;
    u32 count;
    u32 answer;
    std::vector<u32> targets;
  };
  // Entry 0 is free and entry 1 holds the object, so a catch proves that the scan goes on past a
  // free entry. With a count of 1 it stops before the object although the entry is filled in. Flag
  // 0x40 ends the scan before any question is asked.
  const Case cases[] = {
      {"the second entry catches", 0x00, 2, 1, {ftCo_800C0A28, kTest, ftCo_800C0874}},
      {"the object declines", 0x00, 2, 0, {ftCo_800C0A28, kTest}},
      {"the second entry lies past the count", 0x00, 1, 1, {}},
      {"the fighter cannot be caught", 0x40, 2, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.test_answer = c.answer;
    // The stub must not write through r5 here, since this test expects no output from the object.
    s.fill_wind = false;
    s.f.set_u8(kF + 0x2219, c.flags2219);
    s.f.set_u32(kBuryCount, c.count);
    s.entry(kBury, 0, 0, 1);
    s.entry(kBury, 1, kObject2, 2);
    EXPECT_TRUE(s.call(ftColl_8007BA0C).empty());
    EXPECT_EQ(call_targets(s.f), c.targets);
    // Cases without calls leave here, because the lines below index the recorded calls.
    if (c.targets.empty()) continue;
    expect_may_act(s.f.calls()[0], kObject2, 2, ftColl_8007BA0C + 4);
    EXPECT_EQ(s.f.calls()[1].arg(3), kObject2);
    EXPECT_EQ(s.f.calls()[1].arg(4), kGObj);
    EXPECT_EQ(s.f.calls()[1].lr, ftColl_8007BA0C + 8);
    if (c.targets.size() < 3) continue;
    EXPECT_EQ(s.f.calls()[2].arg(3), kGObj);
    // The catch gets the fighter first and the object second, the reverse of the test function's
    // order, followed by the entry's type.
    EXPECT_EQ(s.f.calls()[2].arg(4), kObject2);
    EXPECT_EQ(s.f.calls()[2].arg(5), 2u);
    EXPECT_EQ(s.f.calls()[2].lr, ftColl_8007BA0C + 12);
  }
}

TEST(Sub27Devices, ADamagingObjectAppliesOnlyToAnUnprotectedFighter) {
  struct Case {
    const char* what;
    u32 rule;
    u8 flags221D;
    u32 scripted, timed;
    u32 answer;
    std::vector<u32> targets;
  };
  // The rule is asked first, and a nonzero answer ends everything. Otherwise the object is tested
  // even for a protected fighter, and protection only holds back the two calls after it. Bit 0x02
  // protects while 0xFD, the other seven bits, does not, and the timed word is signed, so
  // 0xFFFFFFFF is -1 and gives no protection. On a miss ftCo_800C08A0 is skipped, but
  // ftCo_800C0B20 still runs.
  const Case cases[] = {
      {"unprotected, the object hits",
       0,
       0x00,
       0,
       0,
       1,
       {gm_8016B1C4, ftCo_800C0A28, kTest, ftCo_800C08A0, ftCo_800C0B20}},
      {"unprotected, the object misses", 0, 0xFD, 0, 0, 0, {gm_8016B1C4, ftCo_800C0A28, kTest, ftCo_800C0B20}},
      {"a negative timed state protects nothing",
       0,
       0x00,
       0,
       0xFFFFFFFF,
       1,
       {gm_8016B1C4, ftCo_800C0A28, kTest, ftCo_800C08A0, ftCo_800C0B20}},
      {"item-granted hurt state", 0, 0x02, 0, 0, 1, {gm_8016B1C4, ftCo_800C0A28, kTest}},
      {"scripted hurt state", 0, 0x00, 1, 0, 1, {gm_8016B1C4, ftCo_800C0A28, kTest}},
      {"timed hurt state", 0, 0x00, 0, 2, 1, {gm_8016B1C4, ftCo_800C0A28, kTest}},
      {"the match rule stops it all", 1, 0x00, 0, 0, 1, {gm_8016B1C4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.rule = c.rule;
    s.test_answer = c.answer;
    s.fill_wind = false;
    // Makes the object's test hand back a record pointer through r5, which must then arrive
    // unchanged in ftCo_800C08A0.
    s.fill_record = true;
    s.f.set_u8(kF + 0x221D, c.flags221D);
    s.f.set_u32(kF + 0x1988, c.scripted);
    s.f.set_u32(kF + 0x198C, c.timed);
    s.f.set_u32(kHarmCount, 1);
    s.entry(kHarm, 0, kObject, 3);
    EXPECT_TRUE(s.call(ftColl_8007BAC0).empty());
    EXPECT_EQ(call_targets(s.f), c.targets);
    const auto& calls = s.f.calls();
    EXPECT_EQ(calls[0].lr, ftColl_8007BAC0 + 4);
    // Only the rule was asked, so there are no further calls to index.
    if (calls.size() == 1) continue;
    expect_may_act(calls[1], kObject, 3, ftColl_8007BAC0 + 8);
    EXPECT_EQ(calls[2].arg(3), kObject);
    EXPECT_EQ(calls[2].arg(4), kGObj);
    // The record pointer comes back in a local of the reader's frame.
    EXPECT_EQ(calls[2].arg(5), calls[2].sp + 0x18);
    EXPECT_EQ(calls[2].lr, ftColl_8007BAC0 + 12);
    for (std::size_t i = 3; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(3), kGObj);
      if (calls[i].target == ftCo_800C08A0) {
        EXPECT_EQ(calls[i].arg(4), kObject);
        EXPECT_EQ(calls[i].arg(5), kDamageRecord);
        EXPECT_EQ(calls[i].arg(6), 3u);
        EXPECT_EQ(calls[i].lr, ftColl_8007BAC0 + 16);
      } else {
        // The return address is entry + 20 on a hit and on a miss alike: one shared call site,
        // reached with or without the damage call before it.
        EXPECT_EQ(calls[i].lr, ftColl_8007BAC0 + 20);
      }
    }
  }
}

TEST(Sub27Devices, TheElement15SumAddsFighterAndItemHitsInSingles) {
  struct Entry {
    u32 kind, element;
    f32 damage;
  };
  struct Case {
    const char* what;
    std::vector<Entry> entries;
    f32 sum;
    u32 item_calls;
  };
  // The second case is built around 2^24, where singles are 2 apart. 16777216 + 1 (the item)
  // rounds back to 16777216, and adding 2 gives 16777218. Summing in double and rounding at the
  // end would give 16777220. Kind 3 and element 14 entries add nothing.
  const Case cases[] = {
      {"empty log", {}, 0.0f, 0},
      {"a fighter and an item hit, summed in single precision",
       {{1, 15, 16777216.0f}, {2, 15, 0.0f}, {3, 15, 5.0f}, {1, 14, 7.0f}, {2, 14, 0.0f}, {1, 15, 2.0f}},
       16777218.0f,
       1},
      {"kind 3 only", {{3, 15, 5.0f}}, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u32(kLog0Count, u32(c.entries.size()));
    for (u32 i = 0; i < c.entries.size(); ++i) {
      // Log entries are 40 bytes apart. Each gets a hit record of its own, holding its element at
      // +0x30 and its damage at +0x0C.
      const u32 l = kLog0 + 40 * i, h = 0x80570000 + 0x200 * i;
      s.f.set_u32(l + 0x00, c.entries[i].kind);
      s.f.set_u32(l + 0x08, 0x80580000 + i);
      s.f.set_u32(l + 0x0C, h);
      s.f.set_u32(h + 0x30, c.entries[i].element);
      s.f.set_f32(h + 0x0C, c.entries[i].damage);
    }
    // A leftover value in the return register, so an empty log passes only if the reader really
    // loads zero.
    s.f.cpu().regs.fpr[1] = {-7.0, -7.0};
    EXPECT_TRUE(s.call(ftColl_8007BBCC).empty());
    EXPECT_EQ(std::bit_cast<u64>(s.f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(f64(c.sum)));
    const auto items = s.f.calls_to(it_8026B1D4);
    ASSERT_EQ(items.size(), c.item_calls);
    for (const testing::StubCall& call : items) {
      // Entry 1 is the only item hit with element 15, hence the object 0x80580000 + 1 and the
      // record 0x80570000 + 0x200.
      EXPECT_EQ(call.arg(3), 0x80580001u);
      EXPECT_EQ(call.arg(4), 0x80570200u);
      EXPECT_EQ(call.lr, ftColl_8007BBCC + 4);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
