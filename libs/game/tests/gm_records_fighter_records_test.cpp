// The per-fighter records on the port fixture, one row per family member:
// getters, raising setters with equal scores, sums that wrap (with their
// fetches), any and all flags with early exits, the lowest level byte, the
// count-or-time records with the time split, and the training record with
// its copy in the totals.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "gm_records_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_records_fighter_records_test {
namespace {

constexpr u32 gm_CKindToSelKind = 0x80164024, gmMainLib_8015EDBC = 0x8015EDBC;
constexpr u32 kRecords = 0x80900000, kTotals = 0x80A00000;
// Records are 0xAC bytes apart and the tests use 25 of them, selectors 0 to 24.
constexpr u32 record(u32 s) { return kRecords + 0xAC * s; }

// Flag accessors by bit (counted from the halfword's top) and field accessors.
constexpr u32 kFlagAccessor[7] = {0x8015D48C, 0x8015D6BC, 0x8015D710, 0x8015D764, 0x8015D0D8, 0x8015D200, 0x8015D328};
struct Field {
  u32 accessor, offset;
};
constexpr Field kTraining{0x8015D7EC, 0x7E}, kLevel1{0x8015D194, 0x80}, kLevel2{0x8015D2BC, 0x81},
    kLevel3{0x8015D3E4, 0x82}, kFourth{0x8015D06C, 0x84}, kScore1{0x8015D0C0, 0x88}, kScore2{0x8015D1E8, 0x8C},
    kScore3{0x8015D310, 0x90}, kRecord1{0x8015D438, 0x94}, kRecord2{0x8015D6A4, 0x98}, kRecord3{0x8015D6F8, 0x9C},
    k3Min{0x8015D74C, 0xA0}, k15Min{0x8015D7A4, 0xA2}, kEndless{0x8015D7BC, 0xA4}, kCruel{0x8015D7D4, 0xA8};
const Field kFields[] = {kTraining, kLevel1, kLevel2, kLevel3, kFourth,  kScore1, kScore2, kScore3,
                         kRecord1,  kRecord2, kRecord3, k3Min,  k15Min, kEndless, kCruel};

class FighterRecords : public ::testing::Test {
 protected:
  FighterRecords() {
    f.register_unit("vantor/gm/gm_1601");
    // A stubbed accessor answers the address of its field, not the value, so the port does its own
    // loads and stores on guest memory. Just the low byte of the selector counts: 0x107 leads to
    // record 7.
    for (const Field& fd : kFields) {
      const u32 off = fd.offset;
      f.stub(fd.accessor, [off](rt::Cpu& c) { c.regs.gpr[3] = record(c.regs.gpr[3] & 0xFF) + off; });
    }
    for (u32 bit = 0; bit < 7; ++bit)
      f.stub(kFlagAccessor[bit], [bit](rt::Cpu& c) {
        // Bit 0 is the top bit of the halfword at +0x7C, hence the shift by 15 - bit: bit 2 is
        // moved down by 13 and stands for mask 0x2000.
        c.regs.gpr[3] = (rt::read16(c, record(c.regs.gpr[3] & 0xFF) + 0x7C) >> (15 - bit)) & 1;
      });
    // Kind 6 becomes 0x4409. The extra high bits show that a selector need not arrive as a clean
    // byte; the accessor stubs mask it to record 9.
    f.stub(gm_CKindToSelKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4400 | ((c.regs.gpr[3] + 3) & 0xFF); });
    f.stub(gmMainLib_8015EDBC, [](rt::Cpu& c) { c.regs.gpr[3] = kTotals; });
    f.set_bytes(kRecords, std::vector<u8>(0xAC * 25, 0));
  }
  // Guest code for the port's call sites: each callee twice, in order.
  void sites(u32 fn, std::vector<u32> callees) {
    std::vector<u32> twice;
    for (const u32 c : callees) twice.insert(twice.end(), {c, c});
    plant_calls(f, fn, twice);
  }
  u32 run(u32 addr, u32 r3 = 0, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
    return gm_records::call_with(f, addr, {r3, r4, r5, r6, r7}, &log);
  }
  // Counts the log entries below the 64 KiB stack area, so that saved registers and other frame
  // stores don't hide whether the function wrote to records or output bytes.
  u32 guest_stores() const {
    u32 n = 0;
    for (const auto& e : log)
      if (e.addr < testing::kStackTop - 0x10000) ++n;
    return n;
  }
  void flags(u32 s, u16 v) { f.set_u16(record(s) + 0x7C, v); }

  testing::PortFixture f;
  mem::WriteLog log;
};

TEST_F(FighterRecords, GettersSettersAndSums) {
  struct Getter {
    u32 fn;
    Field field;
    bool half;
  } const getters[] = {
      {0x80162BD8, kScore1, false}, {0x80162DD4, kScore2, false}, {0x80162FD0, kScore3, false},
      {0x801631CC, kFourth, false}, {0x80163EB4, kEndless, false}, {0x80163F2C, kCruel, false},
      {0x80163274, kTraining, true}, {0x80163DC4, k3Min, true},     {0x80163E3C, k15Min, true},
  };
  for (const Getter& g : getters) {
    SCOPED_TRACE(fmt::format("{:08X}", g.fn));
    sites(g.fn, {g.field.accessor});
    // The guest is big-endian, so a halfword getter finds 0xFEDC at the field's address, while a
    // word getter finds all of 0xFEDCBA98.
    f.set_u32(record(7) + g.field.offset, 0xFEDCBA98);
    EXPECT_EQ(run(g.fn, 0x107), g.half ? 0xFEDCu : 0xFEDCBA98u);
    EXPECT_EQ(f.calls()[0].arg(3) & 0xFF, 7u);
  }

  struct Setter {
    u32 fn;
    Field field;
  } const setters[] = {{0x80162BFC, kScore1}, {0x80162DF8, kScore2}, {0x80162FF4, kScore3}};
  for (const Setter& st : setters) {
    SCOPED_TRACE(fmt::format("{:08X}", st.fn));
    sites(st.fn, {gm_CKindToSelKind, st.field.accessor});
    const u32 p = record(9) + st.field.offset;  // kind 6 is SelKind 9
    f.set_u32(p, 1000);
    // An equal score is no improvement: the answer is 0 and nothing is stored, not even the same
    // value again.
    EXPECT_EQ(run(st.fn, 0x106, 1000), 0u);
    EXPECT_EQ(guest_stores(), 0u);
    EXPECT_EQ(run(st.fn, 6, 999), 0u);
    // 0x80000000 beats 1000 just when the scores are compared unsigned; as a signed number it
    // would be negative and be refused.
    EXPECT_EQ(run(st.fn, 6, 0x80000000), 1u);
    EXPECT_EQ(rt::read32(f.cpu(), p), 0x80000000u);
    EXPECT_EQ(f.calls_to(gm_CKindToSelKind)[0].arg(3), 6u);
  }

  struct Sum {
    u32 fn;
    Field field;
    bool half, double_fetch;
  } const sums[] = {
      {0x80162C48, kScore1, false, true},  {0x80162E44, kScore2, false, true},  {0x80163040, kScore3, false, true},
      {0x801631F0, kFourth, false, true},  {0x80163DE8, k3Min, true, false},    {0x80163E60, k15Min, true, false},
      {0x80163ED8, kEndless, false, false}, {0x80163F50, kCruel, false, false},
  };
  for (const Sum& sm : sums) {
    SCOPED_TRACE(fmt::format("{:08X}", sm.fn));
    sites(sm.fn, {sm.field.accessor});
    u32 want = 0;
    for (u32 s = 0; s < 25; ++s) {
      // The word values add up to 24 * 0x10000000 + 300, which wraps to 0x8000012C. The halfwords
      // add up to 25 * 0xF000 + 300 = 1536300, which shows that the total is kept in 32 bits and
      // not 16.
      const u32 v = sm.half ? 0xF000u + s : 0x10000000u * (s % 3) + s;
      if (sm.half)
        f.set_u16(record(s) + sm.field.offset, static_cast<u16>(v));
      else
        f.set_u32(record(s) + sm.field.offset, v);
      want += v;
    }
    EXPECT_EQ(run(sm.fn), want);
    const auto calls = f.calls_to(sm.field.accessor);
    ASSERT_EQ(calls.size(), sm.double_fetch ? 50u : 25u);
    // With a double fetch, calls 0 and 1 ask for record 0, calls 2 and 3 for record 1, and so on,
    // hence k / 2.
    for (u32 k = 0; k < calls.size(); ++k) EXPECT_EQ(calls[k].arg(3), sm.double_fetch ? k / 2 : k);
    // The discarded fetch comes from the first site, the summed one from the second.
    for (u32 k = 0; k < calls.size(); ++k)
      EXPECT_EQ(calls[k].lr, sm.fn + (sm.double_fetch && k % 2 == 1 ? 8u : 4u)) << k;
  }
}

TEST_F(FighterRecords, FlagsAndLevels) {
  struct Fold {
    u32 fn;
    u32 bit;
    bool all;
  } const folds[] = {
      {0x80162CCC, 4, false}, {0x80162EC8, 5, false}, {0x801630C4, 6, false}, {0x80163D24, 2, false},
      {0x80163D74, 3, false}, {0x80162D1C, 4, true},  {0x80162F18, 5, true},  {0x80163114, 6, true},
  };
  for (const Fold& fo : folds) {
    SCOPED_TRACE(fmt::format("{:08X}", fo.fn));
    sites(fo.fn, {kFlagAccessor[fo.bit]});
    const u16 mask = static_cast<u16>(0x8000 >> fo.bit);
    // For an "any" fold every other flag is set and the tested one clear, so reading a wrong bit
    // would answer 1. For an "all" fold everything is set at first.
    for (u32 s = 0; s < 25; ++s) flags(s, fo.all ? 0xFFFF : static_cast<u16>(~mask));
    EXPECT_EQ(run(fo.fn), fo.all ? 1u : 0u);
    EXPECT_EQ(f.calls().size(), 25u);
    // Record 10 alone is changed to decide the fold: one set flag settles "any", one clear flag
    // settles "all". Records 0 to 10 make the 11 calls expected below.
    flags(10, fo.all ? static_cast<u16>(~mask) : mask);
    EXPECT_EQ(run(fo.fn), fo.all ? 0u : 1u);
    EXPECT_EQ(f.calls().size(), 11u);  // stops at the record that decides
  }
  struct NotFlag {
    u32 fn, bit;
  } const not_flags[] = {{0x8016365C, 1}, {0x801639C0, 2}};
  for (const NotFlag& nf : not_flags) {
    sites(nf.fn, {kFlagAccessor[nf.bit]});
    // These two functions answer the opposite of the flag. Setting just that bit must give 0, and
    // setting every bit but that one must give 1.
    flags(4, static_cast<u16>(0x8000 >> nf.bit));
    EXPECT_EQ(run(nf.fn, 0x104), 0u);
    flags(4, static_cast<u16>(~(0x8000 >> nf.bit)));
    EXPECT_EQ(run(nf.fn, 4), 1u);
  }

  struct Level {
    u32 fn;
    Field field;
  } const levels[] = {{0x80162D6C, kLevel1}, {0x80162F68, kLevel2}, {0x80163164, kLevel3}};
  for (const Level& lv : levels) {
    SCOPED_TRACE(fmt::format("{:08X}", lv.fn));
    sites(lv.fn, {lv.field.accessor});
    // Record 0 holds 4 and the others more, yet no second fetch happens, so the search starts from
    // 4 and replaces it only by something strictly lower.
    for (u32 s = 0; s < 25; ++s) f.set_u8(record(s) + lv.field.offset, static_cast<u8>(4 + s));
    EXPECT_EQ(run(lv.fn) & 0xFF, 4u);
    EXPECT_EQ(f.calls().size(), 25u);  // nothing below 4: one fetch each
    f.set_u8(record(3) + lv.field.offset, 2);
    f.set_u8(record(20) + lv.field.offset, 0);
    EXPECT_EQ(run(lv.fn) & 0xFF, 0u);
    // The two extra fetches follow records 3 and 20. Records 0 to 3 make calls 0 to 3, call 4 is
    // the refetch at +8, records 4 to 20 make calls 5 to 21, and call 22 is the second refetch.
    EXPECT_EQ(f.calls().size(), 27u);  // a second fetch for each new lowest
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(f, lv.fn, lv.field.accessor),
              (std::vector<u32>{4, 4, 4, 4, 8, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8, 4, 4, 4, 4}));
  }
  // The last run, named: gm_80163164 asks its accessor from its two sites.
  EXPECT_EQ(testing::return_offsets(f, 0x80163164u, 0x8015D3E4u),
            (std::vector<u32>{4, 4, 4, 4, 8, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8, 4, 4, 4, 4}));
}

// Scales the 0 to 59 frames left within a second to 0 to 99 and truncates: 30 gives 2970 / 59 =
// 50.3, so 50, and 59 gives exactly 99. The casts keep each step in single precision.
u8 hundredths(u32 t) { return static_cast<u8>(static_cast<u32>(static_cast<f32>(static_cast<f32>(t % 60) * 99.0f) / 59.0f)); }

TEST_F(FighterRecords, CountOrTimeRecords) {
  // In each family one field holds either a count or a time, and the flag says which: set means a
  // time, clear means a count.
  struct Family {
    u32 count, one_time, total;
    Field field;
    u32 bit;
  } const families[] = {{0x8016332C, 0x80163374, 0x801634D4, kRecord1, 0},
                        {0x80163690, 0x801636D8, 0x80163838, kRecord2, 1},
                        {0x801639F4, 0x80163A3C, 0x80163B9C, kRecord3, 2}};
  constexpr u32 out = 0x80B00000;
  for (const Family& fa : families) {
    SCOPED_TRACE(fmt::format("record at +{:#x}", fa.field.offset));
    const u16 flag = static_cast<u16>(0x8000 >> fa.bit);
    for (const u32 fn : {fa.count, fa.one_time, fa.total}) sites(fn, {kFlagAccessor[fa.bit], fa.field.accessor});

    f.set_u32(record(5) + fa.field.offset, 4321);
    flags(5, static_cast<u16>(~flag));
    EXPECT_EQ(run(fa.count, 5), 4321u);
    flags(5, flag);
    // With the flag set there is no count to give, so the answer is 0xFFFFFFFF and the field's
    // accessor isn't called at all.
    EXPECT_EQ(run(fa.count, 5), 0xFFFFFFFFu);
    EXPECT_TRUE(f.calls_to(fa.field.accessor).empty());

    // One record's time: every split the edge cases name, one byte each.
    struct Split {
      u32 t;
      std::vector<u8> parts;
    } const splits[] = {{216000, {1, 0, 0, 0}},        {59, {0, 0, 0, 99}},         {1, {0, 0, 0, 1}},
                        {30, {0, 0, 0, 50}},           {3600 * 61 + 61, {1, 1, 1, hundredths(61)}},
                        {216000u * 300, {300 & 0xFF, 0, 0, 0}}, {0xFFFFFFFF, {0, 0, 0, 0}}};
    for (const Split& sp : splits) {
      const u32 t = sp.t;
      // For the largest time the parts are computed here and the row's own list isn't read. The
      // hours are 19884, which is cut to 0xAC.
      const std::vector<u8> want = t == 0xFFFFFFFF ? std::vector<u8>{static_cast<u8>(t / 216000),
                                                                     static_cast<u8>(t / 3600 % 60),
                                                                     static_cast<u8>(t / 60 % 60), hundredths(t)}
                                                   : sp.parts;
      f.set_u32(record(5) + fa.field.offset, t);
      // The 0xEE filling makes an untouched byte visible, including the one just after the four
      // outputs.
      f.set_bytes(out, std::vector<u8>(8, 0xEE));
      run(fa.one_time, 5, out, out + 1, out + 2, out + 3);
      for (u32 k = 0; k < 4; ++k) EXPECT_EQ(rt::read8(f.cpu(), out + k), want[k]) << fmt::format("{} part {}", t, k);
      EXPECT_EQ(rt::read8(f.cpu(), out + 4), 0xEE);
    }
    f.set_bytes(out, std::vector<u8>(8, 0xEE));
    // Each output pointer is tested on its own, so a null one skips its part while the others are
    // still written.
    run(fa.one_time, 5, out, 0, out + 2, 0);
    EXPECT_EQ(rt::read8(f.cpu(), out + 1), 0xEE);
    EXPECT_EQ(rt::read8(f.cpu(), out + 3), 0xEE);
    run(fa.one_time, 5, 0, 0, 0, 0);
    EXPECT_EQ(guest_stores(), 0u);
    EXPECT_EQ(f.calls_to(fa.field.accessor).size(), 1u);  // still read
    flags(5, static_cast<u16>(~flag));
    // With the flag clear the record isn't a time: the outputs stay as they are and the field
    // isn't read.
    run(fa.one_time, 5, out, out, out, out);
    EXPECT_EQ(guest_stores(), 0u);
    EXPECT_TRUE(f.calls_to(fa.field.accessor).empty());

    // Total time of all 25.
    u32 sum = 0;
    for (u32 s = 0; s < 25; ++s) {
      flags(s, flag);
      // The sum is 25 * 0x0A000000 + 3601 * 300 = 4195384300. It fits in 32 bits but is above
      // 0x7FFFFFFF, so a signed division would give wrong parts.
      f.set_u32(record(s) + fa.field.offset, 0x0A000000u + 3601 * s);
      sum += 0x0A000000u + 3601 * s;
    }
    f.set_bytes(out, std::vector<u8>(8, 0xEE));
    EXPECT_EQ(run(fa.total, out, out + 1, out + 2, out + 3), 1u);
    const std::vector<u8> want{static_cast<u8>(sum / 216000), static_cast<u8>(sum / 3600 % 60),
                               static_cast<u8>(sum / 60 % 60), hundredths(sum)};
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(rt::read8(f.cpu(), out + k), want[k]) << k;
    EXPECT_EQ(run(fa.total, 0, 0, 0, 0), 1u);
    EXPECT_EQ(guest_stores(), 0u);
    // A single record without a time makes the total invalid. Records 0 to 7 are asked, which is 8
    // flag calls, then the function answers 0 and writes none of the outputs.
    flags(7, static_cast<u16>(~flag));
    f.set_bytes(out, std::vector<u8>(8, 0xEE));
    EXPECT_EQ(run(fa.total, out, out + 1, out + 2, out + 3), 0u);
    EXPECT_EQ(guest_stores(), 0u);
    EXPECT_EQ(f.calls_to(kFlagAccessor[fa.bit]).size(), 8u);
  }
}

TEST_F(FighterRecords, TrainingRecordAndItsCopy) {
  constexpr u32 gm_80163298 = 0x80163298;
  plant_calls(f, gm_80163298, {gm_CKindToSelKind, kTraining.accessor, gmMainLib_8015EDBC, gmMainLib_8015EDBC});
  // The value is cut to 16 bits first: 0x10064 counts as 100. Record and copy are then raised
  // independently, so 500 leaves a record of 600 alone but lifts the copy from 450 to 500. The
  // result tells just whether the record rose. In the last row 0xFFFF beats 0xFFFE but not the
  // 32-bit copy 0x20000.
  struct Case {
    u32 value;
    u16 record;
    u32 copy;
    u32 result;
    u16 record_after;
    u32 copy_after;
  } const cases[] = {
      {500, 400, 450, 1, 500, 500},   {500, 600, 450, 0, 600, 500},    {500, 500, 500, 0, 500, 500},
      {0x10064, 50, 0, 1, 100, 100},  {0x1FFFF, 0xFFFE, 0x20000, 1, 0xFFFF, 0x20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("value {:#x}", c.value));
    const u32 s = 11;  // kind 8
    f.set_u16(record(s) + 0x7E, c.record);
    f.set_u32(kTotals + 0x114 + 4 * s, c.copy);
    EXPECT_EQ(run(gm_80163298, 0x108, c.value), c.result);
    EXPECT_EQ(rt::read16(f.cpu(), record(s) + 0x7E), c.record_after);
    EXPECT_EQ(rt::read32(f.cpu(), kTotals + 0x114 + 4 * s), c.copy_after);
    // The totals are fetched once to compare and again just to store. The last row leaves the copy
    // alone, so one return offset remains for the check after the loop.
    EXPECT_EQ(f.calls_to(gmMainLib_8015EDBC).size(), c.copy_after != c.copy ? 2u : 1u);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80163298u, 0x8015EDBCu), (std::vector<u32>{12}));
}

}  // namespace
}  // namespace korv::game::gm_records_fighter_records_test
