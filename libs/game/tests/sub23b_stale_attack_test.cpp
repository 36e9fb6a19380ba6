// The stale-move queue and the two attack counters: counters that skip 0 and
// stay apart, the ring of ten attacks keyed by id and instance, the owner
// credit of item hits, and the resets' stores.
#include <array>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kInitInstance = 0x8003715C, kResetQueue = 0x80037168, kIncrementInstance = 0x80037208,
              kFromFighter = 0x8003722C, kFromItem = 0x800373CC;
constexpr u32 kInitAttackNumber = 0x80037590, kResetActionStats = 0x8003759C, kNextAttackNumber = 0x80037B08;
constexpr u32 kInstanceCounter = 0x804D6478, kAttackNumberCounter = 0x804D6480;
constexpr u32 kIsFighter = 0x80086960;

constexpr u32 kAttacker = 0x80700000, kFighter = 0x80710000, kVictim = 0x80720000;
constexpr u32 kItem = 0x80730000, kItemRecord = 0x80740000, kOwner = 0x80750000, kOwnerFighter = 0x80760000;

// Two chains lead to a slot number. An attacker's word at +0x2C points to its fighter data, whose
// byte at +0x0C is the slot, here 3. An item's word at +0x2C points to its record, the word at
// +0x518 there is the owner, and the owner leads on to slot 4 in the fighter's way. The slots
// differ so that a credit to the wrong one shows.
struct StaleQueue : Sub23b {
  StaleQueue() {
    f.register_unit("vantor/pl/plstale");
    f.register_unit("vantor/pl/plattack");
    plant_bl_calls(f, kFromFighter, {kGetQueue});
    plant_bl_calls(f, kFromItem, {kIsFighter, kGetQueue});
    plant_bl_calls(f, kResetQueue, {kGetQueue});
    plant_bl_calls(f, kResetActionStats, {kGetActionStats});
    // The answer is 1 for the owner alone, and only while the switch is on, so a recorder that
    // asked about the item itself would be told no.
    f.stub(kIsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kOwner && owner_is_fighter; });
    f.set_u32(kAttacker + 0x2C, kFighter);
    f.set_u8(kFighter + 0x0C, 3);
    f.set_u32(kItem + 0x2C, kItemRecord);
    f.set_u32(kItemRecord + 0x518, kOwner);
    f.set_u32(kOwner + 0x2C, kOwnerFighter);
    f.set_u8(kOwnerFighter + 0x0C, 4);
  }
  // The id is written as a full word and the instance as a halfword. The width matters, since one
  // test uses an id that does not fit in 16 bits.
  void fighter_hit(u32 attack, u16 instance, u32 victim = kVictim) {
    f.set_u32(kFighter + 0x2068, attack);
    f.set_u16(kFighter + 0x206C, instance);
    call(kFromFighter, {kAttacker, victim});
  }
  void item_hit(u32 attack, u16 instance, u32 victim = kVictim) {
    f.set_u32(kItemRecord + 0xD88, attack);
    f.set_u16(kItemRecord + 0xD8C, instance);
    call(kFromItem, {kItem, victim});
  }
  // The queue of slot s as (next_index, ten id:instance words).
  std::array<u32, 11> queue(u32 slot) {
    // The queue sits at the very start of a slot's statistics. A word read from an entry has the
    // id in its high half and the instance in its low half, so attack 12 with instance 112 reads
    // as 0x000C0070.
    std::array<u32, 11> q{};
    for (u32 i = 0; i < 11; ++i) q[i] = word(stats_of(slot) + 4 * i);
    return q;
  }
  bool owner_is_fighter = true;
};

TEST_F(StaleQueue, CountersHandOutNumbersSkippingZeroAndStayApart) {
  struct Counter {
    u32 init, next, counter, other;
    const char* init_store;
  };
  // Each pass runs one counter while the other holds 0x1234, which must still be there at the end.
  // Starting from 0x7777 shows that the init function overwrites the counter, with a single
  // halfword store of 1.
  for (const Counter& c :
       {Counter{kInitInstance, kIncrementInstance, kInstanceCounter, kAttackNumberCounter, "804D6478: 0001"},
        Counter{kInitAttackNumber, kNextAttackNumber, kAttackNumberCounter, kInstanceCounter, "804D6480: 0001"}}) {
    SCOPED_TRACE(c.next);
    f.set_u16(c.other, 0x1234);
    f.set_u16(c.counter, 0x7777);
    EXPECT_EQ(testing::store_texts(f.call(c.init)), std::vector<std::string>{c.init_store});
    for (const u32 expected : {1u, 2u}) {
      f.call(c.next);
      // The number handed out is the one held before the step: after init the two calls give 1 and
      // 2, and 3 is left for the next caller.
      EXPECT_EQ(regs().gpr[3] & 0xFFFF, expected);
    }
    EXPECT_EQ(half(c.counter), 3u);
    // 65535 is handed out and the counter goes on at 1; a never started
    // counter hands out 0 once.
    for (const auto& [start, handed, after] : {std::array<u32, 3>{65535, 65535, 1}, {0, 0, 1}, {0x8000, 0x8000, 0x8001}}) {
      SCOPED_TRACE(start);
      f.set_u16(c.counter, u16(start));
      f.call(c.next);
      EXPECT_EQ(regs().gpr[3] & 0xFFFF, handed);
      // The start 0x8000 is what tells the two kinds of load apart: a sign-extending one would
      // return 0xFFFF8000.
      EXPECT_EQ(regs().gpr[3], handed) << "a halfword load, zero-extended";
      EXPECT_EQ(half(c.counter), after);
    }
    EXPECT_EQ(half(c.other), 0x1234u);
  }
}

TEST_F(StaleQueue, TheRingKeepsTheTenLatestAttacksOfTheAttackersSlot) {
  // The ids start at 2 because attack 1 is not recorded. Ids 2 to 11 fill entries 0 to 9, then 12
  // wraps round to entry 0 and leaves the index at 1. Entry 9 therefore still holds 11 with
  // instance 111.
  for (u32 n = 2; n <= 12; ++n) fighter_hit(n, u16(100 + n));
  const auto q = queue(3);
  EXPECT_EQ(q[0], 1u);
  EXPECT_EQ(q[1], (12u << 16) | 112u);  // the eleventh attack took entry 0
  for (u32 i = 1; i < 10; ++i) EXPECT_EQ(q[1 + i], ((2 + i) << 16) | (102 + i)) << i;
  EXPECT_EQ(f.calls_to(kGetQueue).size(), 11u);
  for (const auto& c : f.calls_to(kGetQueue)) {
    EXPECT_EQ(c.arg(3), 3u);
    EXPECT_EQ(c.lr, kFromFighter + 4);
  }
}

// An attack is skipped when its id and instance both match an entry already in the ring. The
// opening hit and the eight cases make nine hits, and the self hit returns before the accessor,
// which gives the eight accessor calls expected at the end.
TEST_F(StaleQueue, AnAttackIsEnteredOncePerInstance) {
  struct Case {
    const char* what;
    u32 attack;
    u16 instance;
    u32 victim;
    bool entered;
  };
  // Each case follows the ones before on the same queue, which starts with
  // attack 7 instance 9 in entry 0 and nine entries never written.
  fighter_hit(7, 9);
  // The order of the cases matters, as each sees the entries of those before it. An unwritten
  // entry is all zero and so equals id 0 with instance 0. The wide id 0x10030 is stored as 0x0030
  // but looked up with all 32 bits, so the lookup misses and the same attack is entered twice.
  for (const Case& c : {Case{"same attack, other victim", 7, 9, kVictim + 0x100, false},
                        Case{"same attack, new instance", 7, 10, kVictim, true},
                        Case{"attack 1 is never recorded", 1, 55, kVictim, false},
                        Case{"hitting oneself records nothing", 20, 21, kAttacker, false},
                        Case{"id 0 instance 0 matches an unwritten entry", 0, 0, kVictim, false},
                        Case{"id 0 with an instance is new", 0, 5, kVictim, true},
                        Case{"a wide id is kept as its low half", 0x10030, 6, kVictim, true},
                        Case{"and is never found again", 0x10030, 6, kVictim, true}}) {
    SCOPED_TRACE(c.what);
    const u32 before = word(stats_of(3));
    // The hit is written out here because fighter_hit drops the store log, which the rejected
    // cases need: they must not write to any slot, not even a value that was already there.
    const auto log = [&] {
      f.set_u32(kFighter + 0x2068, c.attack);
      f.set_u16(kFighter + 0x206C, c.instance);
      return call(kFromFighter, {kAttacker, c.victim});
    }();
    if (!c.entered) {
      EXPECT_EQ(stores_in(log, stats_of(0), stats_of(6)), std::vector<std::string>{});
      continue;
    }
    // The four accepted cases take the index from 1 to 5, so before + 1 needs no wrap at 10.
    EXPECT_EQ(word(stats_of(3)), before + 1);
    EXPECT_EQ(word(stats_of(3) + 4 + 4 * before), ((c.attack & 0xFFFF) << 16) | c.instance);
  }
  // The slot accessor runs for attack 1 too (its slot check), not for a self hit.
  EXPECT_EQ(f.calls_to(kGetQueue).size(), 8u);
}

TEST_F(StaleQueue, ANewEntryIsStoredIdInstanceThenIndex) {
  f.set_u32(stats_of(3), 9);
  fighter_hit(0x42, 0x77);
  const auto log = [&] {
    // The index goes back to 9 so that the logged hit lands in the last entry, at +4 + 36 = +0x28,
    // and its index store shows the wrap to 0. Id and instance are two halfword stores, and the
    // index follows once the entry is complete.
    f.set_u32(stats_of(3), 9);
    f.set_u32(stats_of(3) + 4 + 36, 0);
    f.set_u32(kFighter + 0x2068, 0x43);
    f.set_u16(kFighter + 0x206C, 0x78);
    return call(kFromFighter, {kAttacker, kVictim});
  }();
  EXPECT_EQ(stores_in(log, stats_of(0), stats_of(6)),
            (std::vector<std::string>{"80606028: 0043", "8060602A: 0078", "80606000: 00000000"}));
}

TEST_F(StaleQueue, ItemHitsAreCreditedToTheOwnersSlot) {
  struct Case {
    const char* what;
    bool owner_fighter;
    u32 victim;
    bool entered;
  };
  for (const Case& c : {Case{"owner is a fighter", true, kVictim, true},
                        Case{"the item hit its owner", true, kOwner, false},
                        Case{"the owner is no fighter", false, kVictim, false}}) {
    SCOPED_TRACE(c.what);
    owner_is_fighter = c.owner_fighter;
    const u32 before = word(stats_of(4));
    const size_t checks = f.calls_to(kIsFighter).size();
    // After the first case the index is 1, so both refused hits carry instance 41, which is not in
    // the queue. They are thus refused for their victim or owner and not as repeats of the entry
    // with instance 40.
    item_hit(30, u16(40 + before), c.victim);
    EXPECT_EQ(f.calls_to(kIsFighter).size(), checks + 1);  // asked in every case
    EXPECT_EQ(f.calls_to(kIsFighter).back().arg(3), kOwner);
    EXPECT_EQ(f.calls_to(kIsFighter).back().lr, kFromItem + 4);
    EXPECT_EQ(word(stats_of(4)), before + (c.entered ? 1 : 0));
  }
  EXPECT_EQ(word(stats_of(4) + 4), (30u << 16) | 40u);
  ASSERT_FALSE(f.calls_to(kGetQueue).empty());
  EXPECT_EQ(f.calls_to(kGetQueue)[0].arg(3), 4u);
  EXPECT_EQ(f.calls_to(kGetQueue)[0].lr, kFromItem + 8);
  // Slot 3 belongs to kAttacker, which takes no part in an item hit.
  EXPECT_EQ(queue(3)[0], 0u);
}

TEST_F(StaleQueue, ResetClearsTheWholeQueueIndexFirst) {
  for (u32 i = 0; i < 11; ++i) f.set_u32(stats_of(2) + 4 * i, 0xA5A5A5A5);
  // This word lies just past the ten entries, where the action statistics begin. It catches a
  // clear that runs one entry too far.
  f.set_u32(stats_of(2) + 44, 0xCAFEF00D);
  const auto log = call(kResetQueue, {2});
  // The reset makes 21 stores: the index as one word, then id and instance of every entry as
  // separate halfwords. Merging the two halves into one word store would leave the same memory but
  // fail here.
  std::vector<std::string> expected{"80604000: 00000000"};
  for (u32 i = 0; i < 10; ++i) {
    expected.push_back(fmt::format("{:08X}: 0000", stats_of(2) + 4 + 4 * i));
    expected.push_back(fmt::format("{:08X}: 0000", stats_of(2) + 6 + 4 * i));
  }
  EXPECT_EQ(stores_in(log, stats_of(0), stats_of(6)), expected);
  EXPECT_EQ(word(stats_of(2) + 44), 0xCAFEF00Du);
  ASSERT_EQ(f.calls_to(kGetQueue).size(), 1u);
  EXPECT_EQ(f.calls_to(kGetQueue)[0].arg(3), 2u);
  EXPECT_EQ(f.calls_to(kGetQueue)[0].lr, kResetQueue + 4);
}

// The block starts at +0x2C, right behind the 44 bytes of the queue. It is filled with ones first,
// so a field that the reset skips stays visible.
TEST_F(StaleQueue, ActionStatsResetZeroesTalliesInItsOrderAndKeepsTheRest) {
  const u32 b = stats_of(1) + 0x2C;
  for (u32 o = 0; o < 0x5C0; o += 4) f.set_u32(b + o, 0xFFFFFFFF);
  f.set_u8(b + 0x5BC, 0xFA);
  const auto log = call(kResetActionStats, {1});
  std::vector<u32> order;
  for (const auto& w : log)
    if (w.addr >= b && w.addr < b + 0x5C0) order.push_back(w.addr - b);
  std::vector<u32> expected;
  // Each tally takes 428 bytes, or 0x1AC, which gives the three starts; the third ends at 0x504,
  // where the 100 single bytes begin. Within a tally the 100 counters are cleared before the word
  // in front of them.
  for (const u32 tally : {0x000u, 0x1ACu, 0x358u}) {
    for (u32 k = 0; k < 100; ++k) expected.push_back(tally + 4 + 4 * k);
    expected.push_back(tally);
    for (u32 i = 0; i < 5; ++i) expected.push_back(tally + 404 + 4 * i);
    expected.push_back(tally + 424);
  }
  for (u32 k = 0; k < 100; ++k) expected.push_back(0x504 + k);
  // The word at 0x570 is cleared before the one at 0x56C, so this list must not be sorted.
  for (const u32 o : {0x568u, 0x570u, 0x56Cu}) expected.push_back(o);
  for (u32 o = 0x574; o <= 0x5B4; o += 4) expected.push_back(o);
  // The byte at 0x5BC is written four times, and the result keeps its low four bits: 0xFA becomes
  // 0x0A. The word at 0x5B8 before it and the byte after it are left alone.
  for (u32 i = 0; i < 4; ++i) expected.push_back(0x5BC);
  EXPECT_EQ(order, expected);
  for (u32 o = 0; o < 0x5B8; o += 4) ASSERT_EQ(word(b + o), 0u) << o;
  EXPECT_EQ(word(b + 0x5B8), 0xFFFFFFFFu);
  EXPECT_EQ(byte(b + 0x5BC), 0x0Au);
  EXPECT_EQ(byte(b + 0x5BD), 0xFFu);
  ASSERT_EQ(f.calls_to(kGetActionStats).size(), 1u);
  EXPECT_EQ(f.calls_to(kGetActionStats)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(kGetActionStats)[0].lr, kResetActionStats + 4);
}

}  // namespace
}  // namespace korv::game::sub23b
