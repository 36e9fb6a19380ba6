// The statistics getters in one table: base, field and result register of
// each, the float-to-unsigned conversions through the runtime's routine, the
// two ratios with their zero guard, and the two recorders beside them.
#include <bit>
#include <vector>

#include "ppc/fp_single.h"
#include "sub23b_fixture.h"

namespace korv::game::sub23b {
namespace {

using engine_smoke::plant_bl_calls;

constexpr u32 kToUnsigned = 0x803228C0, kCounterRow = 0x800386D8;

// The kind fixes where the result appears: a word in r3, a single widened in f1, and for
// to_unsigned a single that passes through f1 to the conversion routine and comes back in r3.
enum class Kind { word, single, to_unsigned };
struct Getter {
  u32 fn;
  bool action_base;  // the base is the action statistics, S + 0x2C
  // Counted from S even when the base is the action statistics. The row with 0x2C therefore reads
  // the first word of that base, and 0x384 lies 0x358 into it.
  u32 offset;        // from S
  Kind kind;
};

constexpr Getter kGetters[] = {
    {0x80040870, false, 0xCF8, Kind::single},      {0x80040894, false, 0xD40, Kind::word},
    {0x800408B8, false, 0xD48, Kind::word},        {0x800408DC, false, 0xCB4, Kind::word},
    {0x80040900, true, 0x384, Kind::word},         {0x80040924, true, 0x2C, Kind::word},
    {0x80040A30, true, 0x1C4, Kind::word},         {0x80040A54, true, 0x1C0, Kind::word},
    {0x80040A78, true, 0xFC, Kind::word},          {0x80040B18, true, 0x1C8, Kind::word},
    {0x80040B3C, false, 0xC6C, Kind::to_unsigned}, {0x80040B64, false, 0xC60, Kind::to_unsigned},
    {0x80040BD8, false, 0xC68, Kind::word},        {0x80040BFC, false, 0xC64, Kind::to_unsigned},
    {0x80040C24, false, 0xD74, Kind::single},      {0x80040C48, false, 0xD78, Kind::single},
    {0x80040C6C, false, 0xD7C, Kind::single},      {0x80040C90, false, 0xD80, Kind::single},
    {0x80040CB4, false, 0xD24, Kind::word},        {0x80040CD8, false, 0xD20, Kind::word},
    {0x80040CFC, false, 0xD04, Kind::word},        {0x80040D20, false, 0xD68, Kind::word},
    {0x80040D44, false, 0xD84, Kind::single},      {0x80040D68, false, 0xD88, Kind::single},
    {0x80040DB8, false, 0xCB0, Kind::word},
};

// Slot 4 is filled with words that differ by their own offset, so a field that was not set by the
// test still gives away its address.
struct Getters : Sub23b {
  Getters() {
    f.register_unit("vantor/pl/plbonuslib");
    // Folds the check of the argument into the answer: the low bit is 1 only when f1 arrived as
    // exactly 2.5, so a getter passing another value returns 0xC0DE0000.
    f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = 0xC0DE0000 | u32(c.regs.fpr[1].ps0 == 2.5); });
    f.stub(kCounterRow, [this](rt::Cpu& c) { c.regs.gpr[3] = word(c.regs.gpr[3] + 0x3E8 + 4 * c.regs.gpr[4]); });
    for (u32 o = 0; o < 0xDD4; o += 4) f.set_u32(stats_of(4) + o, 0x40200000 + o);  // 2.5 and up as floats
  }
};

TEST_F(Getters, EachGetterReturnsItsFieldFromItsBase) {
  for (const Getter& g : kGetters) {
    SCOPED_TRACE(g.fn);
    const u32 base_fn = g.action_base ? kGetActionStats : kGetStats;
    if (g.kind == Kind::to_unsigned) {
      plant_bl_calls(f, g.fn, {base_fn, kToUnsigned});
    } else {
      plant_bl_calls(f, g.fn, {base_fn});
    }
    // The word pattern has its top bit set and includes the offset, so reading a neighbouring word
    // gives another number.
    f.set_u32(stats_of(4) + g.offset, g.kind == Kind::word ? 0x9ABCDEF0 + g.offset : 0x40200000);
    const size_t before = f.calls_to(base_fn).size();
    // A wrong value is left in f1 so that a getter which never loads its field cannot pass by
    // chance.
    regs().fpr[1].ps0 = -7.0;
    regs().gpr[3] = 4;
    f.call(g.fn);
    ASSERT_EQ(f.calls_to(base_fn).size(), before + 1);
    EXPECT_EQ(f.calls_to(base_fn).back().arg(3), 4u);
    // The accessor is the first planted call and returns at 4; the conversion is the second and
    // returns at 8.
    EXPECT_EQ(f.calls_to(base_fn).back().lr, g.fn + 4);
    switch (g.kind) {
      case Kind::word: EXPECT_EQ(regs().gpr[3], 0x9ABCDEF0 + g.offset); break;
      case Kind::single: EXPECT_EQ(regs().fpr[1].ps0, 2.5); break;
      case Kind::to_unsigned:
        EXPECT_EQ(regs().gpr[3], 0xC0DE0001u);
        EXPECT_EQ(f.calls_to(kToUnsigned).back().lr, g.fn + 8);
        break;
    }
  }
}

TEST_F(Getters, SingleGettersHandTheStoredValueOnWidened) {
  plant_bl_calls(f, 0x80040C24, {kGetStats});
  // In order: a signalling NaN, minus infinity, the smallest subnormal, minus zero and the single
  // nearest 0.1. The results are compared as bits because a NaN never equals itself and minus zero
  // equals plus zero.
  for (const u32 bits : {0x7FA00001u, 0xFF800000u, 0x00000001u, 0x80000000u, 0x3DCCCCCDu}) {
    SCOPED_TRACE(bits);
    f.set_u32(stats_of(4) + 0xD74, bits);
    call(0x80040C24, {4});
    // A signalling NaN stays signalling, as the guest's single load widens it.
    EXPECT_EQ(std::bit_cast<u64>(regs().fpr[1].ps0), std::bit_cast<u64>(ppc::single_to_double(bits)));
  }
}

TEST_F(Getters, SumsDifferencesAndTheCounterRow) {
  const u32 a = stats_of(4) + 0x2C;
  plant_bl_calls(f, 0x80040A04, {kGetActionStats});
  plant_bl_calls(f, 0x80040A9C, {kGetActionStats});
  plant_bl_calls(f, 0x80040AF0, {kGetActionStats, kCounterRow});
  // The first word minus the one at 0x198: 3 - 5 wraps to 0xFFFFFFFE.
  f.set_u32(a, 3);
  f.set_u32(a + 0x198, 5);
  call(0x80040A04, {4});
  EXPECT_EQ(regs().gpr[3], 0xFFFFFFFEu);
  u32 sum = 0;
  // Two words below the summed range and one above it are filled as well, so a loop that starts
  // early or runs long changes the result. The nine values from 53 to 61 add up to 0x120000201,
  // which wraps to 0x20000201.
  for (u32 k = 51; k <= 62; ++k) f.set_u32(a + 4 + 4 * k, 0x20000000 * (k % 3) + k);
  for (u32 k = 53; k <= 61; ++k) sum += 0x20000000 * (k % 3) + k;
  call(0x80040A9C, {4});
  EXPECT_EQ(regs().gpr[3], sum);
  // The stub reads at 0x3E8 + 4 * index, and index 112 gives 0x3E8 + 0x1C0 = 0x5A8.
  f.set_u32(a + 0x5A8, 0x1234);
  call(0x80040AF0, {4});
  EXPECT_EQ(regs().gpr[3], 0x1234u);
  ASSERT_EQ(f.calls_to(kCounterRow).size(), 1u);
  EXPECT_EQ(f.calls_to(kCounterRow)[0].arg(3), a);
  EXPECT_EQ(f.calls_to(kCounterRow)[0].arg(4), 112u);
  EXPECT_EQ(f.calls_to(kCounterRow)[0].lr, 0x80040AF0u + 8);
}

TEST_F(Getters, RatiosDivideInSingleAndGuardAZeroDenominator) {
  plant_bl_calls(f, 0x800407C8, {kGetStats});
  plant_bl_calls(f, 0x80040948, {kGetActionStats, kGetActionStats});
  struct Case {
    u32 num, den;
  };
  // A zero denominator must give plus zero, also for 0 / 0. 0xFFFFFFFF has to convert as unsigned,
  // to 4294967296.0. 16777217 is 2^24 + 1, which a single cannot hold, so it rounds to 16777216
  // before the division; dividing in double would give other bits.
  for (const Case& c : {Case{7, 0}, Case{0, 0}, Case{1, 3}, Case{0xFFFFFFFF, 3}, Case{16777217, 1}, Case{2, 16777217}}) {
    SCOPED_TRACE(c.num);
    SCOPED_TRACE(c.den);
    const f64 expected = c.den == 0 ? 0.0 : f64(f32(c.num) / f32(c.den));
    f.set_u32(stats_of(4) + 0xCF0, c.num);
    f.set_u32(stats_of(4) + 0xCEC, c.den);
    // The stale -1.0 shows up if the zero guard returns without loading f1.
    regs().fpr[1].ps0 = -1.0;
    call(0x800407C8, {4});
    EXPECT_EQ(std::bit_cast<u64>(regs().fpr[1].ps0), std::bit_cast<u64>(expected));
    f.set_u32(stats_of(4) + 0x384, c.num);
    f.set_u32(stats_of(4) + 0x2C, c.den);
    regs().fpr[1].ps0 = -1.0;
    call(0x80040948, {4});
    EXPECT_EQ(std::bit_cast<u64>(regs().fpr[1].ps0), std::bit_cast<u64>(expected));
  }
  // This ratio asks for the base twice, once for each operand, and does so in the two rows with a
  // zero denominator as well: six rows give six pairs.
  const auto sites = f.calls_to(kGetActionStats);
  ASSERT_GE(sites.size(), 2u);
  EXPECT_EQ(sites[0].lr, 0x80040948u + 4);
  EXPECT_EQ(sites[1].lr, 0x80040948u + 8);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80040948u, 0x800361D4u),
            (std::vector<u32>{4, 8, 4, 8, 4, 8, 4, 8, 4, 8, 4, 8}));
}

TEST_F(Getters, TheTwoRecordersAdd) {
  plant_bl_calls(f, 0x80040B8C, {kGetStats});
  plant_bl_calls(f, 0x80040D8C, {kGetStats});
  // The sum is 32 bits wide and wraps: 0xFFFFFFFE + 5 = 3.
  f.set_u32(stats_of(4) + 0xC68, 0xFFFFFFFE);
  call(0x80040B8C, {4, 1, 5});  // the second fighter records nothing
  EXPECT_EQ(word(stats_of(4) + 0xC68), 0xFFFFFFFEu);
  call(0x80040B8C, {4, 0, 5});
  EXPECT_EQ(word(stats_of(4) + 0xC68), 3u);
  EXPECT_EQ(f.calls_to(kGetStats).size(), 2u);  // the slot test runs either way
  f.set_u32(stats_of(4) + 0xCB0, 41);
  // The 0xFFFF in r4 is not added; the count goes up by one, from 41 to 42.
  call(0x80040D8C, {4, 0xFFFF});
  EXPECT_EQ(word(stats_of(4) + 0xCB0), 42u);
}

}  // namespace
}  // namespace korv::game::sub23b
