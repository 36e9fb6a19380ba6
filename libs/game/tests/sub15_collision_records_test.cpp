// The hit capsule's records: the already-hit tables (record, remove, tick,
// clear, search, copy), the state words, the hit values from a descriptor,
// the hit sound, the body capsule refresh and the joint-matrix update;
// stores and calls on the port fixture, then lockstep with the guest code.
#include <gtest/gtest.h>

#include <random>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// Places a hit capsule, and where needed a hurt capsule, joint or descriptor, in scratch guest
// memory, loads the argument registers from r3 up and calls one function through the fixture.
// Results are read from r3, from memory and from the store log the call returns, so the order and
// width of stores can be checked too. The named cases come first, each case on a fixture of its
// own so that nothing carries over. The last two tests feed seeded random rows to a bench to
// compare port and guest code.
constexpr u32 kHit = kScratch;  // 0x138 bytes
constexpr u32 kHit2 = kScratch + 0x200;
constexpr u32 kHurt = kScratch + 0x400;  // 0x4C bytes
constexpr u32 kJoint = kScratch + 0x500;
constexpr u32 kDesc = kScratch + 0x600;
// A table is 12 entries of 8 bytes, so the first ends where the second starts: 0x74 + 0x60 = 0xD4.
// The second ends at 0x134. Each table has its own cursor, a single byte.
constexpr u32 kTable1 = 0x74, kTable2 = 0xD4, kCursor1 = 0x44, kCursor2 = 0x45;
// (0xA5C3 >> 4) & 0xFF = 0x5C. The digits on both sides are non-zero, so a shift that is off by
// one bit gives something other than kRehit.
constexpr u16 kFlagsHalf = 0xA5C3;  // bits 4..11: re-hit interval 0x5C
constexpr u32 kRehit = 0x5C;

// One slot as it lies in guest memory, object at +0 and timer at +4. Object 0 marks the slot free
// whatever the timer holds. Equality includes the timer, so stale timers in free slots are
// compared as well.
struct Entry {
  u32 object, timer;
  bool operator==(const Entry&) const = default;
};
using Table = std::array<Entry, 12>;

void put_table(rt::Cpu& cpu, u32 table, const Table& t) {
  for (u32 i = 0; i < 12; ++i) {
    rt::write32(cpu, kHit + table + 8 * i, t[i].object);
    rt::write32(cpu, kHit + table + 8 * i + 4, t[i].timer);
  }
}
Table table_at(rt::Cpu& cpu, u32 table, u32 hit = kHit) {
  Table t;
  for (u32 i = 0; i < 12; ++i) t[i] = {rt::read32(cpu, hit + table + 8 * i), rt::read32(cpu, hit + table + 8 * i + 4)};
  return t;
}
// With a non-zero base no slot is free, and every slot differs: full_table(0x81000100) holds
// 0x81000103 and timer 103 in slot 3, so a shifted entry shows up.
Table full_table(u32 base) {
  Table t;
  for (u32 i = 0; i < 12; ++i) t[i] = {base + i, 100 + i};
  return t;
}

// The state word must be non-zero or the tick does nothing, and recording takes its re-hit
// interval from the flags half. Tables and cursors are left to the test.
std::unique_ptr<testing::PortFixture> capsule() {
  auto f = fixture({kCollisionUnit});
  f->set_u16(kHit + 0x40, kFlagsHalf);
  f->set_u32(kHit, 1);
  return f;
}

// One recording call and what it must leave in the table that fn works on. The result in r3 is 0
// when the object was already there and 1 when it was entered.
struct RecordCase {
  const char* name;
  u32 fn;
  Table before;
  u8 cursor;
  u32 kind, object;
  u32 result;
  Table after;
  u8 cursor_after;
};

std::vector<RecordCase> record_cases() {
  // Slots 1 and 3 to 11 are free, so an entry landing in slot 1 shows that the lowest free slot is
  // taken and the cursor at 5 ignored. The leftover 0x33 must be replaced even when the new timer
  // is 0.
  Table some{};
  some[0] = {0x81000000, 7};
  some[2] = {0x81000010, 9};  // slot 1 free, stale timer 0
  some[1] = {0, 0x33};
  Table full = full_table(0x81000100);
  std::vector<RecordCase> cases;
  auto with = [](Table t, u32 i, Entry e) {
    t[i] = e;
    return t;
  };
  const u32 first = 0x80008688, second = 0x80008820;
  // The class decides the timer through a mask that differs by function: in the first, classes 2,
  // 4, 7 and 8 load 0x5C while 0, 1, 3, 9 and -1 do not; in the second, 5 does and 4 does not.
  // Outside the mask a present object keeps its timer, but a new one gets 0.
  cases.push_back({"present, class 2: the timer reloaded", first, some, 5, 2, 0x81000010, 0,
                   with(some, 2, {0x81000010, kRehit}), 5});
  cases.push_back({"present, class 1: nothing", first, some, 5, 1, 0x81000010, 0, some, 5});
  cases.push_back({"present, class 9 is never in the mask", first, some, 5, 9, 0x81000010, 0, some, 5});
  cases.push_back({"present, class -1", first, some, 5, 0xFFFFFFFF, 0x81000000, 0, some, 5});
  cases.push_back({"free slot below the cursor, class 4", first, some, 5, 4, 0x81000020, 1,
                   with(some, 1, {0x81000020, kRehit}), 5});
  cases.push_back({"free slot, class 3: timer 0", first, some, 5, 3, 0x81000020, 1, with(some, 1, {0x81000020, 0}), 5});
  cases.push_back({"second table: class 4 is not in its mask", second, some, 5, 4, 0x81000020, 1,
                   with(some, 1, {0x81000020, 0}), 5});
  cases.push_back({"second table: class 5", second, some, 5, 5, 0x81000020, 1, with(some, 1, {0x81000020, kRehit}), 5});
  // The search for the object compares plain words, so 0 matches free slot 1. Its timer goes from
  // 0x33 to 0x5C, and the result is 0 as for any entry already present.
  cases.push_back({"object 0 finds the free slot as present", first, some, 5, 8, 0, 0, with(some, 1, {0, kRehit}), 5});
  // Only with no slot free does the cursor matter: its entry is overwritten and it moves on, 5 to
  // 6 here and 11 to 0 in the next case.
  cases.push_back(
      {"full: the cursor's slot", first, full, 5, 7, 0x81000999, 1, with(full, 5, {0x81000999, kRehit}), 6});
  cases.push_back({"full: the cursor wraps", first, full, 11, 0, 0x81000999, 1, with(full, 11, {0x81000999, 0}), 0});
  return cases;
}

TEST(Sub15Victims, RecordingFillsTheLowestFreeSlotOrTheCursorsSlot) {
  for (const RecordCase& c : record_cases()) {
    SCOPED_TRACE(c.name);
    auto f = capsule();
    rt::Cpu& cpu = f->cpu();
    const bool second = c.fn == at::lbColl_80008820;
    const u32 table = second ? kTable2 : kTable1, other = second ? kTable1 : kTable2;
    const u32 cursor = second ? kCursor2 : kCursor1;
    put_table(cpu, table, c.before);
    put_table(cpu, other, full_table(0x82000000));
    rt::write8(cpu, kHit + cursor, c.cursor);
    rt::write8(cpu, kHit + (second ? kCursor1 : kCursor2), 3);
    cpu.regs.gpr[3] = kHit;
    cpu.regs.gpr[4] = c.kind;
    cpu.regs.gpr[5] = c.object;
    EXPECT_TRUE(f->call(c.fn).size() <= 4);  // object, timer, cursor twice at most
    EXPECT_EQ(cpu.regs.gpr[3], c.result);
    EXPECT_EQ(table_at(cpu, table), c.after);
    EXPECT_EQ(rt::read8(cpu, kHit + cursor), c.cursor_after);
    EXPECT_EQ(table_at(cpu, other), full_table(0x82000000));
    EXPECT_EQ(rt::read8(cpu, kHit + (second ? kCursor1 : kCursor2)), 3);
  }
}

TEST(Sub15Victims, TheCursorAdvancesThroughEverySlotAndWraps) {
  auto f = capsule();
  rt::Cpu& cpu = f->cpu();
  put_table(cpu, kTable1, full_table(0x81000100));
  rt::write8(cpu, kHit + kCursor1, 0);
  // None of the new objects is in the table and no slot is free, so each call goes by the cursor.
  // n = 11 fills slot 11 and wraps the cursor to 0; n = 12 then puts 0x8100100C into slot 0.
  for (u32 n = 0; n < 13; ++n) {
    cpu.regs.gpr[3] = kHit;
    cpu.regs.gpr[4] = 1;
    cpu.regs.gpr[5] = 0x81001000 + n;
    f->call(at::lbColl_80008688);
    EXPECT_EQ(rt::read8(cpu, kHit + kCursor1), (n + 1) % 12) << n;
  }
  const Table t = table_at(cpu, kTable1);
  EXPECT_EQ(t[0].object, 0x8100100Cu);  // the thirteenth over the first
  for (u32 i = 1; i < 12; ++i) EXPECT_EQ(t[i].object, 0x81001000 + i);
}

TEST(Sub15Victims, ClearingWritesObjectsAndCursorsInOrderAndKeepsTimers) {
  auto f = capsule();
  rt::Cpu& cpu = f->cpu();
  put_table(cpu, kTable1, full_table(0x81000100));
  put_table(cpu, kTable2, full_table(0x81000200));
  cpu.regs.gpr[3] = kHit;
  const auto log = f->call(at::lbColl_80008440);
  // Stores are compared as address and value text, the digits giving the width: eight for an
  // object word, two for a cursor byte. The list must match in full, so a store to a timer in
  // either table fails here.
  std::vector<std::string> expected;
  for (u32 i = 0; i < 12; ++i) expected.push_back(fmt::format("{:08X}: 00000000", kHit + kTable1 + 8 * i));
  expected.push_back(fmt::format("{:08X}: 00", kHit + kCursor1));
  for (u32 i = 0; i < 12; ++i) expected.push_back(fmt::format("{:08X}: 00000000", kHit + kTable2 + 8 * i));
  expected.push_back(fmt::format("{:08X}: 00", kHit + kCursor2));
  EXPECT_EQ(testing::store_texts(log), expected);
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(table_at(cpu, kTable1)[i].timer, 100 + i);
}

TEST(Sub15Victims, RemovingClearsEveryCopyInTheFirstTableOnly) {
  auto f = capsule();
  rt::Cpu& cpu = f->cpu();
  Table t = full_table(0x81000100);
  // Copies in slots 3 and 9 show that the scan goes on after its first match. The timers of
  // removed entries stay, hence exactly two stores.
  t[3].object = t[9].object = 0x81000777;
  put_table(cpu, kTable1, t);
  Table u = full_table(0x81000200);
  u[4].object = 0x81000777;
  put_table(cpu, kTable2, u);
  cpu.regs.gpr[3] = kHit;
  cpu.regs.gpr[4] = 0x81000777;
  const auto log = f->call(at::lbColl_800089B8);
  t[3].object = t[9].object = 0;
  EXPECT_EQ(table_at(cpu, kTable1), t);
  EXPECT_EQ(table_at(cpu, kTable2), u);
  EXPECT_EQ(log.size(), 2u);
}

TEST(Sub15Victims, TheTickCountsTimersDownAndFreesExpiredEntries) {
  auto f = capsule();
  rt::Cpu& cpu = f->cpu();
  // An expiring entry loses its object in the tick that brings its timer from 1 to 0. Timer 0
  // means no expiry and must not be decremented, which would wrap it to 0xFFFFFFFF. The entry in u
  // covers the second table and the last slot.
  Table t{};
  t[0] = {0x81000001, 1};  // expires now
  t[1] = {0x81000002, 5};
  t[2] = {0x81000003, 0};  // never expires
  t[3] = {0, 7};           // free, stale timer: skipped
  Table u{};
  u[11] = {0x81000004, 1};
  put_table(cpu, kTable1, t);
  put_table(cpu, kTable2, u);
  cpu.regs.gpr[3] = kHit;
  f->call(at::lbColl_80008A5C);
  Table t_after = t;
  t_after[0] = {0, 0};
  t_after[1].timer = 4;
  Table u_after = u;
  u_after[11] = {0, 0};
  EXPECT_EQ(table_at(cpu, kTable1), t_after);
  EXPECT_EQ(table_at(cpu, kTable2), u_after);
  // An inactive capsule is left alone.
  put_table(cpu, kTable1, t);
  // The first table was just refilled with running timers, so the empty log comes from state 0 and
  // not from a lack of work.
  f->set_u32(kHit, 0);
  EXPECT_TRUE(f->call(at::lbColl_80008A5C).empty());
}

TEST(Sub15Victims, SearchLooksInTheFirstTableOnly) {
  struct Case {
    const char* name;
    u32 key;
    u32 expected;
    u32 index;  // where the scan stopped, 12 when it found nothing
  };
  const Case cases[] = {
      {"entry 0", 0x81000100, 1, 0},
      {"entry 11", 0x8100010B, 1, 11},
      {"only in the second table", 0x81000205, 0, 12},
      {"absent", 0x81009999, 0, 12},
      {"0 with a free entry", 0, 1, 6},
      {"in entries 3 and 8: the first", 0x81000103, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = capsule();
    rt::Cpu& cpu = f->cpu();
    Table t = full_table(0x81000100);
    // Only key 0 needs a free slot, which it matches like any other object word. Slot 8 repeats
    // the object of slot 3, so key 0x81000103 must stop at 3.
    if (c.key == 0) t[6].object = 0;
    t[8].object = 0x81000103;
    put_table(cpu, kTable1, t);
    put_table(cpu, kTable2, full_table(0x81000200));
    cpu.regs.gpr[3] = c.key;
    cpu.regs.gpr[4] = kHit;
    EXPECT_TRUE(f->call(at::lbColl_8000ACFC).empty());
    EXPECT_EQ(cpu.regs.gpr[3], c.expected);
    // The scan leaves its index in r5: where it stopped.
    EXPECT_EQ(cpu.regs.gpr[5], c.index);
  }
}

TEST(Sub15Victims, CopyingTakesBothTablesInterleavedThenTheCursors) {
  auto f = capsule();
  rt::Cpu& cpu = f->cpu();
  put_table(cpu, kTable1, full_table(0x81000100));
  put_table(cpu, kTable2, full_table(0x81000200));
  rt::write8(cpu, kHit + kCursor1, 4);
  rt::write8(cpu, kHit + kCursor2, 9);
  // Words the copy leaves alone keep this pattern; two of them are sampled below.
  for (u32 i = 0; i < 0x138; i += 4) rt::write32(cpu, kHit2 + i, 0xEEEEEEEE);
  cpu.regs.gpr[3] = kHit;
  cpu.regs.gpr[4] = kHit2;
  const auto log = f->call(at::lbColl_CopyHitCapsule);
  EXPECT_EQ(table_at(cpu, kTable1, kHit2), full_table(0x81000100));
  EXPECT_EQ(table_at(cpu, kTable2, kHit2), full_table(0x81000200));
  EXPECT_EQ(rt::read8(cpu, kHit2 + kCursor1), 4);
  EXPECT_EQ(rt::read8(cpu, kHit2 + kCursor2), 9);
  EXPECT_EQ(rt::read32(cpu, kHit2), 0xEEEEEEEEu);         // state untouched
  EXPECT_EQ(rt::read32(cpu, kHit2 + 0x1C), 0xEEEEEEEEu);  // radius untouched
  // Entry by entry, first table then second, then the two cursor bytes.
  std::vector<u32> entries;
  for (const mem::WriteLogEntry& e : log) {
    // Maps a store address to its place in the copy order: entry i of the first table becomes 2i,
    // of the second 2i + 1, and a cursor 100 plus its offset. Offset 0xDC gives (0xDC - 0xD4) / 8
    // * 2 + 1 = 3. Repeats in a row are merged, so an entry may be stored whole or in pieces.
    const u32 at_entry = e.addr - kHit2;
    const u32 entry = at_entry >= kTable1
                          ? (at_entry < kTable2 ? (at_entry - kTable1) / 8 * 2 : (at_entry - kTable2) / 8 * 2 + 1)
                          : 100 + at_entry;
    if (entries.empty() || entries.back() != entry) entries.push_back(entry);
  }
  std::vector<u32> expected;
  for (u32 i = 0; i < 24; ++i) expected.push_back(i);
  expected.push_back(100 + kCursor1);
  expected.push_back(100 + kCursor2);
  EXPECT_EQ(entries, expected);
}

TEST(Sub15Victims, CopyingOntoItselfWritesEveryByteBackUnchanged) {
  auto f = capsule();
  rt::Cpu& cpu = f->cpu();
  put_table(cpu, kTable1, full_table(0x81000100));
  put_table(cpu, kTable2, full_table(0x81000200));
  cpu.regs.gpr[3] = kHit;
  cpu.regs.gpr[4] = kHit;
  const auto log = f->call(at::lbColl_CopyHitCapsule);
  std::size_t bytes = 0;
  for (const mem::WriteLogEntry& e : log) bytes += e.data.size();
  // 24 entries of 8 bytes and two cursor bytes make 194, so equal source and target must not lead
  // to an early return.
  EXPECT_EQ(bytes, 24u * 8 + 2);
  EXPECT_EQ(table_at(cpu, kTable1), full_table(0x81000100));
}

TEST(Sub15HitCapsule, StateWordsAreOneStoreEach) {
  for (const u32 fn : {at::lbColl_80008428, at::lbColl_80008434}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    auto f = capsule();
    f->set_u32(kHit, 0x12345678);
    f->cpu().regs.gpr[3] = kHit;
    const auto log = f->call(fn);
    EXPECT_EQ(testing::store_texts(log),
              (std::vector<std::string>{fmt::format("{:08X}: {:08X}", kHit, fn == at::lbColl_80008428 ? 0 : 1)}));
  }
}

TEST(Sub15HitCapsule, HitValuesComeFromTheDescriptorInOrder) {
  struct Case {
    u32 damage, as_float;
  };
  // The damage is converted as unsigned and rounded to the nearest single: 0xFFFFFFFF becomes
  // 4294967296.0, not -1.0, and 16777217, halfway between two singles, becomes 16777216.0.
  for (const Case& c : {Case{0xFFFFFFFF, 0x4F800000}, Case{16777217, 0x4B800000}, Case{13, 0x41500000}, Case{0, 0}}) {
    SCOPED_TRACE(c.damage);
    auto f = capsule();
    rt::Cpu& cpu = f->cpu();
    for (u32 i = 0; i < 0x48; i += 4) rt::write32(cpu, kHit + i, 0xEEEEEEEE);
    for (u32 i = 0; i < 9; ++i) rt::write32(cpu, kDesc + 4 * i, 0xD0000000 + i);
    rt::write32(cpu, kDesc + 4, c.damage);
    cpu.regs.gpr[3] = kHit;
    cpu.regs.gpr[4] = kDesc;
    std::vector<std::string> stores;
    // Stores at addresses beginning with 816 or 817 are left out of the comparison. The rest must
    // match in order, with the damage stored as a float at 0x0C early on and as the plain integer
    // at 0x08 last.
    for (const std::string& s : testing::store_texts(f->call(at::lbColl_80008D30)))
      if (!s.starts_with("816") && !s.starts_with("817")) stores.push_back(s);
    const auto st = [](u32 off, u32 v) { return fmt::format("{:08X}: {:08X}", kHit + off, v); };
    EXPECT_EQ(stores, (std::vector<std::string>{st(0x00, 0xD0000000), st(0x0C, c.as_float), st(0x20, 0xD0000002),
                                                st(0x24, 0xD0000003), st(0x28, 0xD0000004), st(0x2C, 0xD0000005),
                                                st(0x30, 0xD0000006), st(0x38, 0xD0000007), st(0x3C, 0xD0000008),
                                                st(0x08, c.damage)}));
    for (const u32 untouched : {0x04u, 0x10u, 0x14u, 0x18u, 0x1Cu, 0x34u, 0x40u, 0x44u})
      EXPECT_EQ(rt::read32(cpu, kHit + untouched), 0xEEEEEEEEu) << untouched;
  }
}

TEST(Sub15HitCapsule, TheHitSoundComesFromTheTableByKindAndLevel) {
  struct Case {
    const char* name;
    u32 kind, level;
    u32 id_at;
    u32 group;
  };
  // A kind has a row of three words and the level picks the word: kind 13, level 2 lies at 12 * 13
  // + 8 = 0xA4. The neighbouring cases show that both values must match before r4 is passed on
  // instead of -1. Kind 20, level 7 is not clamped and reads 268 bytes in.
  const Case cases[] = {
      {"kind 13, level 2: the caller's group", 13, 2, 0x803B9924, 0x4242},
      {"kind 13, level 1", 13, 1, 0x803B9880 + 12 * 13 + 4, 0xFFFFFFFF},
      {"kind 0, level 2", 0, 2, 0x803B9880 + 8, 0xFFFFFFFF},
      {"kind 5, level 1", 5, 1, 0x803B9880 + 12 * 5 + 4, 0xFFFFFFFF},
      {"out of the table", 20, 7, 0x803B9880 + 12 * 20 + 28, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = capsule();
    // Word i holds 1000 + i, so the id tells which word was read: 0x803B9924 is word 41 and gives
    // 1041. The out-of-table case reads word 67, still inside the fill.
    for (u32 i = 0; i < 80; ++i) f->set_u32(0x803B9880 + 4 * i, 1000 + i);
    f->stub(at::lbAudioAx_80024184, [](rt::Cpu& g) { g.regs.gpr[3] = 0xCAFE; });
    f->set_u32(kHit + 0x3C, c.kind);
    f->set_u32(kHit + 0x38, c.level);
    f->cpu().regs.gpr[3] = kHit;
    f->cpu().regs.gpr[4] = 0x4242;
    f->call(at::lbColl_80005BB0);
    ASSERT_EQ(f->calls().size(), 1u);
    const testing::StubCall& call = f->calls()[0];
    EXPECT_EQ(call.arg(3), 1000 + (c.id_at - 0x803B9880) / 4);
    EXPECT_EQ(call.arg(4), 0x7Fu);
    EXPECT_EQ(call.arg(5), 0x40u);
    EXPECT_EQ(call.arg(6), c.group);
    EXPECT_EQ(f->cpu().regs.gpr[3], 0xCAFEu);
    EXPECT_EQ(f->cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub15HurtCapsule, RefreshComputesBothEndsOnceAndSetsTheFlag) {
  auto f = fixture({kCollisionUnit});
  rt::Cpu& cpu = f->cpu();
  f->stub(at::lb_8000B1CC, [](rt::Cpu& g) { put_vec(g, g.regs.gpr[5], {9, 9, 9}); });
  f->set_u32(kHurt + 0x20, kJoint);
  f->set_u8(kHurt + 0x24, 0x35);  // flag clear, other bits set
  cpu.regs.gpr[3] = kHurt;
  f->call(at::lbColl_800083C4);
  ASSERT_EQ(f->calls().size(), 2u);
  EXPECT_EQ((std::array<u32, 3>{f->calls()[0].arg(3), f->calls()[0].arg(4), f->calls()[0].arg(5)}),
            (std::array<u32, 3>{kJoint, kHurt + 0x04, kHurt + 0x28}));
  EXPECT_EQ((std::array<u32, 3>{f->calls()[1].arg(3), f->calls()[1].arg(4), f->calls()[1].arg(5)}),
            (std::array<u32, 3>{kJoint, kHurt + 0x10, kHurt + 0x34}));
  // 0x35 | 0x80 = 0xB5: the top bit marks the ends as computed and the other bits survive. The
  // ends are computed again only once that bit is cleared, as in the last round below. The call
  // count runs on through the rounds: 2, 2, 4.
  EXPECT_EQ(rt::read8(cpu, kHurt + 0x24), 0xB5);
  // Again: the flag holds, no call.
  cpu.regs.gpr[3] = kHurt;
  f->call(at::lbColl_800083C4);
  EXPECT_EQ(f->calls().size(), 2u);
  // A joint of 0 is passed on as it is.
  f->set_u32(kHurt + 0x20, 0);
  f->set_u8(kHurt + 0x24, 0);
  cpu.regs.gpr[3] = kHurt;
  f->call(at::lbColl_800083C4);
  ASSERT_EQ(f->calls().size(), 4u);
  EXPECT_EQ(f->calls()[2].arg(3), 0u);
}

TEST(Sub15JointMatrix, CallsTheUpdateOnlyForAStaleUpdatableMatrix) {
  struct Case {
    const char* name;
    u32 joint, flags;
    bool calls;
  };
  // The update runs when 0x40 is set and 0x00800000 is clear. The third case sets every bit but
  // the exempting one and the last clears just these two, so the remaining bits must have no
  // influence.
  const Case cases[] = {
      {"null joint", 0, 0, false},
      {"stale", kJoint, 0x40, true},
      {"stale, other bits", kJoint, 0xFF7FFFFF, true},
      {"stale but exempt", kJoint, 0x00800040, false},
      {"current", kJoint, 0xFFFFFFBF & ~0x00800000u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kCollisionUnit});
    rt::Cpu& cpu = f->cpu();
    f->stub(at::TUL_JObjSetupMatrixSub);
    f->stub(at::__assert);
    f->set_u32(kJoint + 0x14, c.flags);
    cpu.regs.gpr[3] = c.joint;
    cpu.regs.gpr[31] = 0x31313131;
    const auto log = f->call(at::TUL_JObjSetupMatrix);
    ASSERT_EQ(f->calls().size(), c.calls ? 1u : 0u);
    if (c.calls) {
      EXPECT_EQ(f->calls()[0].target, at::TUL_JObjSetupMatrixSub);
      EXPECT_EQ(f->calls()[0].arg(3), kJoint);
      EXPECT_EQ(f->calls()[0].lr, 0x80007DC4u);
    }
    EXPECT_EQ(cpu.regs.gpr[31], 0x31313131u);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    // The prologue's stores: LR (the runtime's and the guest's), the back chain, r31.
    std::vector<std::string> stores;
    for (const std::string& s : testing::store_texts(log))
      if (s != fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress) &&
          !s.starts_with(fmt::format("{:08X}:", testing::kStackTop - 24 + 4)))
        stores.push_back(s);
    // The same two stores are expected whether or not the update is called, null joint included:
    // the back chain of a 24-byte frame and r31 at +20.
    EXPECT_EQ(stores,
              (std::vector<std::string>{fmt::format("{:08X}: {:08X}", testing::kStackTop - 24, testing::kStackTop),
                                        fmt::format("{:08X}: 31313131", testing::kStackTop - 24 + 20)}));
  }
}

// Tables of random objects from a small set (so searches meet), random
// timers, cursors, kinds and flags, in lockstep.
TEST(Sub15Victims, EveryFunctionMatchesItsGuestCode) {
  std::mt19937_64 random(0x71C7);
  struct Row {
    std::array<u32, 48> words;
    u8 cursors[2];
    u16 flags;
    u32 state, kind, object;
  };
  std::vector<Row> rows;
  // Every third row has no free slot, which leads recording to the cursor. Timers run from 0 to 3,
  // so the tick can meet expiry, counting and no expiry. Table objects come from 20 values and
  // searched ones from 24, so the top four are in no table.
  for (int n = 0; n < 600; ++n) {
    Row r;
    const bool full = n % 3 == 0;
    for (u32 i = 0; i < 48; i += 2) {
      r.words[i] = (full || random() % 3) ? 0x81000000 + u32(random() % 20) : 0;
      r.words[i + 1] = u32(random() % 4 == 0 ? 0 : random() % 4);
    }
    r.cursors[0] = u8(random() % 12);
    r.cursors[1] = u8(random() % 12);
    r.flags = u16(random());
    r.state = u32(random() % 3);
    r.kind = n % 7 == 0 ? u32(random()) : u32(random() % 11);
    r.object = n % 9 == 0 ? 0 : 0x81000000 + u32(random() % 24);
    rows.push_back(r);
  }
  auto b = bench({kCollisionUnit});
  const u32 functions[] = {at::lbColl_80008440,       at::lbColl_80008688, at::lbColl_80008820,
                           at::lbColl_800089B8,       at::lbColl_80008A5C, at::lbColl_8000ACFC,
                           at::lbColl_CopyHitCapsule, at::lbColl_80008428, at::lbColl_80008434};
  for (const u32 fn : functions) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    expect_rows(
        *b, fn, rows.size(),
        [&](rt::Cpu& cpu, std::size_t i) {
          const Row& r = rows[i];
          rt::write32(cpu, kHit, r.state);
          rt::write16(cpu, kHit + 0x40, r.flags);
          rt::write8(cpu, kHit + kCursor1, r.cursors[0]);
          rt::write8(cpu, kHit + kCursor2, r.cursors[1]);
          for (u32 k = 0; k < 24; ++k) rt::write32(cpu, kHit + kTable1 + 4 * k, r.words[k]);
          for (u32 k = 0; k < 24; ++k) rt::write32(cpu, kHit + kTable2 + 4 * k, r.words[24 + k]);
          for (u32 k = 0; k < 0x138; k += 4) rt::write32(cpu, kHit2 + k, u32(k));
          // Argument order differs by function: search takes the object in r3 and the capsule in
          // r4, removal the object in r4, copying its target in r4, and recording the kind in r4
          // with the object in r5.
          cpu.regs.gpr[3] = fn == at::lbColl_8000ACFC ? r.object : kHit;
          cpu.regs.gpr[4] = fn == at::lbColl_8000ACFC         ? kHit
                            : fn == at::lbColl_CopyHitCapsule ? (i % 5 == 0 ? kHit : kHit2)
                            : fn == at::lbColl_800089B8       ? r.object
                                                              : r.kind;
          cpu.regs.gpr[5] = r.object;
        },
        "tables");
  }
}

TEST(Sub15HitCapsule, ValuesSoundAndRefreshMatchTheirGuestCode) {
  std::mt19937_64 random(0x8D30);
  auto b = bench({kCollisionUnit});
  for (u32 i = 0; i < 80; ++i) rt::write32(b->cpu(), 0x803B9880 + 4 * i, 2000 + i);
  // 16777217 and 16777219 are ties that round to 16777216 and 16777220, and 0x7FFFFFC0 is a tie
  // that rounds up to 0x80000000. The values with the top bit set tell unsigned from signed
  // conversion.
  const std::vector<u32> damages = {0, 1, 0xFFFFFFFF, 16777217, 16777219, 0x80000001, 0x7FFFFFC0, 33554435};
  expect_rows(
      *b, at::lbColl_80008D30, 200,
      [&](rt::Cpu& cpu, std::size_t i) {
        for (u32 k = 0; k < 9; ++k) rt::write32(cpu, kDesc + 4 * k, u32(random()));
        rt::write32(cpu, kDesc + 4, i < damages.size() ? damages[i] : u32(random()));
        cpu.regs.gpr[3] = kHit;
        cpu.regs.gpr[4] = kDesc;
      },
      "descriptors");
  expect_rows(
      *b, at::lbColl_80005BB0, 100,
      [&](rt::Cpu& cpu, std::size_t i) {
        // Forcing kind 13 makes the special pair with level 2 frequent. Kind 13 and level 2 reach
        // word 41 at most, inside the 80 words filled above.
        rt::write32(cpu, kHit + 0x3C, i % 3 == 0 ? 13 : u32(random() % 14));
        rt::write32(cpu, kHit + 0x38, u32(random() % 3));
        cpu.regs.gpr[3] = kHit;
        cpu.regs.gpr[4] = u32(random());
      },
      "kinds and levels");
  expect_rows(
      *b, at::lbColl_800083C4, 60,
      [&](rt::Cpu& cpu, std::size_t i) {
        for (u32 k = 0; k < 12; ++k) rt::write32(cpu, kJoint + 0x44 + 4 * k, bits(f32(k % 5) - 1.5f));
        for (u32 k = 0; k < 0x4C; k += 4) rt::write32(cpu, kHurt + k, bits(f32(k) * 0.25f));
        // The loop above has put floats over the whole capsule, so the joint pointer and the flag
        // byte must be written after it.
        rt::write32(cpu, kHurt + 0x20, kJoint);
        rt::write8(cpu, kHurt + 0x24, u8(random()));
        cpu.regs.gpr[3] = kHurt;
        (void)i;
      },
      "body capsules");
  expect_rows(
      *b, at::TUL_JObjSetupMatrix, 60,
      [&](rt::Cpu& cpu, std::size_t i) {
        rt::write32(cpu, kJoint + 0x14, u32(random()) & (i % 2 ? 0xFFFFFFFF : 0x00800040));
        cpu.regs.gpr[3] = i % 7 == 0 ? 0 : kJoint;
      },
      "joints");
}

}  // namespace
}  // namespace korv::game::sub15_tests
