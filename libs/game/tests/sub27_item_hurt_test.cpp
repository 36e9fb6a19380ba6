// An item's attack capsule on a fighter's hurt capsule, on the port fixture:
// the contact-only class with its three item kinds, the reduced hit with its
// refusals and its log-1 entry, and the full hit with the item's record, the
// multipliers, the armour, the protected fighter and the log-0 entry.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;
using sub26_tests::store8;

// Guest addresses of the function under test and of its callees. The scene puts a stub on each
// callee, so these values serve both as branch targets and as keys for finding the recorded calls.
constexpr u32 ftColl_80077C60 = 0x80077C60;
constexpr u32 it_8026FAC4 = 0x8026FAC4;
constexpr u32 it_8026FC00 = 0x8026FC00;
constexpr u32 it_80272818 = 0x80272818;
constexpr u32 ftColl_8007B7FC = 0x8007B7FC;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 pl_8003E17C = 0x8003E17C;
constexpr u32 it_8026B1D4 = 0x8026B1D4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 cvt_fp2unsigned = 0x803228C0;
constexpr u32 ftColl_80078488 = 0x80078488;
constexpr u32 ftColl_80078998 = 0x80078998;
constexpr u32 efSync_Spawn = 0x8005FDDC;

// An entry takes 0x28 bytes and log 1 starts 0x320 bytes after log 0, so 20 entries fill the space
// between them. A 21st entry in log 0 would land on the first of log 1, which is why the full-log
// cases below plant a count of 20.
constexpr u32 kLog0 = 0x80459278, kLog1 = 0x80459598;
constexpr u32 kLog0Count = 0x804D6558, kLog1Count = 0x804D655C;
constexpr u32 kF = 0x80500000, kFGObj = 0x80600000;
constexpr u32 kI = 0x80540000, kIGObj = 0x80640000;
// The item's capsules start at 0x5D4 and are 0x13C bytes apart, so this is capsule 1. Using an
// index other than 0 makes a wrong stride or base show up in the expected addresses.
constexpr u32 kH = kI + 0x5D4 + 0x13C;
// Hurt capsule 3 of the fighter: 0x11A0 + 3 * 0x4C puts it at offset 0x1284.
constexpr u32 kK = kF + 0x11A0 + 3 * 0x4C;
constexpr u32 kAttr = 0x80570000;
constexpr u32 kCommonData = 0x80520000, kItemCommon = 0x80530000;

// The call sites in the order of the steps: the contact-only class, the
// damage, the reduced hit (with its log's report), the full hit (with the
// damage-limit and log reports).
const std::initializer_list<u32> kSites = {
    it_8026FAC4, it_80272818, ftColl_8007B7FC, ft_PlaySFX,      ftCommon_8007EBAC, pl_8003E17C, it_8026B1D4,
    it_8026FC00, OSReport,    kAssert,         cvt_fp2unsigned, ftColl_80078488,   it_8026FAC4, OSReport,
    kAssert,     OSReport,    kAssert,         cvt_fp2unsigned, ftColl_80078998,   efSync_Spawn};

// The fixed eight digits matter, because expected runs of stores are built by joining such words
// without a separator.
std::string word(u32 v) { return fmt::format("{:08X}", v); }

class Scene {
 public:
  // The baseline is an ordinary full hit: 6.5 from the damage stub times the fighter's factor of
  // 1.5, with no armour, no protection and both logs empty. A test changes only what its case
  // needs. The stubs capture this, so a Scene has to stay where it was built.
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    engine_smoke::plant_bl_calls(f, ftColl_80077C60, kSites);
    for (const u32 t : {it_8026FAC4, it_8026FC00, ftColl_8007B7FC, ft_PlaySFX, ftCommon_8007EBAC, pl_8003E17C, OSReport,
                        ftColl_80078488, ftColl_80078998, efSync_Spawn})
      f.stub(t);
    // The default is to return, which lets the code run on. With assert_stops set, the exception
    // leaves the guest call at once, so nothing after the assertion is recorded.
    f.stub(kAssert, [this](rt::Cpu&) {
      if (assert_stops) throw std::runtime_error("assert");
    });
    // 45 is an arbitrary marker. The kind 10 case looks for it again as the second argument of
    // ftColl_8007B7FC.
    f.stub(it_80272818, [](rt::Cpu& c) { c.regs.gpr[3] = 45; });
    // Reads m when the call happens, not when the stub is installed, so a test may set m after
    // building the scene. Both halves of the paired register get the value.
    f.stub(it_8026B1D4, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(m), f64(m)}; });
    // The result carries its input: the high bits mark it as coming from this stub, and the factor
    // 8 keeps eighths visible. An input of 6.5 gives 0xC0000000 | 52, so a log entry's last word
    // tells which value was converted.
    f.stub(cvt_fp2unsigned, [](rt::Cpu& c) { c.regs.gpr[3] = 0xC0000000u | u32(c.regs.fpr[1].ps0 * 8.0); });
    // These two globals hold pointers to the tables of tuning values, so the tables have to be
    // planted along with the pointers.
    f.set_u32(0x804D6554, kCommonData);
    f.set_u32(0x804D6D28, kItemCommon);
    f.set_f32(kItemCommon + 0xD4, 2.0f);
    f.set_f32(kCommonData + 0x128, 1.5f);
    f.set_f32(kCommonData + 0x714, 0.75f);
    f.set_f32(kCommonData + 0x7A8, 2.0f);
    f.set_u32(kI + 0x04, kIGObj);
    f.set_u32(kI + 0x10, 0x33);
    f.set_f32(kI + 0x40, 0.0f);
    f.set_f32(kI + 0x4C, 4.0f);
    f.set_u32(kI + 0xC34, 3);
    f.set_u32(kI + 0xCC, kAttr);
    // The class sits in the bits 0x78. 0x87 has none of them and gives class 0, while 0xA7 in the
    // contact-only test gives (0xA7 >> 3) & 15 = 4. Setting the bits around the field shows that
    // they are masked off.
    f.set_u8(kAttr, 0x87);  // class 0, the other bits set
    f.set_u32(kH + 0x00, 1);
    f.set_f32(kH + 0x0C, 6.75f);
    // The contact position, with three different values so that exchanged coordinates would show.
    // It returns as three words of a log entry, and its address goes to the effect of a protected
    // fighter.
    f.set_f32(kH + 0x64, 1.5f);
    f.set_f32(kH + 0x68, -2.5f);
    f.set_f32(kH + 0x6C, 0.25f);
    f.set_f32(kH + 0x70, 5.0f);  // not a reduced hit
    f.set_u32(kF + 0x00, kFGObj);
    f.set_u8(kF + 0x0C, 2);
    f.set_u32(kF + 0x10, 0x20);
    f.set_f32(kF + 0xB0, 10.0f);
    // The fighter's own damage factor, which turns the 6.5 of the stub into 9.75.
    f.set_f32(kF + 0x182C, 1.5f);
    f.set_f32(kF + 0x1838, 20.0f);
    f.set_u8(kF + 0x221F, 0x08);
    f.set_u8(kF + 0x221C, 0x41);
  }
  u32 run() {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kI;
    c.regs.gpr[4] = kH;
    c.regs.gpr[5] = kF;
    c.regs.gpr[6] = kK;
    // This sets condition register bit 6, which the PowerPC calling convention uses to tell a
    // variadic callee that floating-point arguments are in registers. Starting with it set means
    // that a callee finds it clear only if the code under test cleared it.
    c.regs.cr = 0x02000000;
    // If a stub throws, the assignment never happens and stores stays empty, so a test that
    // expects an exception can check calls but not stores.
    stores = runs(f.call(ftColl_80077C60));
    return c.regs.gpr[3];
  }
  // The site index of each recorded call, by its return address.
  std::vector<u32> sites() const {
    // A call at site i returns to the word after it, at offset 4 * i + 4. Offset 52 therefore
    // gives 52 / 4 - 1 = 12. This separates two calls of the same callee.
    std::vector<u32> out;
    for (const testing::StubCall& call : f.calls()) out.push_back((call.lr - ftColl_80077C60) / 4 - 1);
    return out;
  }
  testing::PortFixture f;
  // The base damage that the it_8026B1D4 stub returns, before the fighter's factor and the other
  // multipliers.
  f32 m = 6.5f;
  bool assert_stops = false;  // as the guest's, which never returns
  std::vector<std::string> stores;
};

// The expected text of one log entry, written as a single run of ten words (0x28 bytes). The value
// stands at offset 0x20 and the converted word at 0x24. Entry 2 of log 0 starts at 0x80459278 +
// 0x50 = 0x804592C8.
std::string entry(u32 log, u32 index, f32 value, u32 word24) {
  return fmt::format("{:08X}: ", log + index * 0x28) + word(2) + word(0x33) + word(kIGObj) + word(kH) + word(kK) +
         word(bits(1.5f)) + word(bits(-2.5f)) + word(bits(0.25f)) + word(bits(value)) + word(word24);
}

// The bit 0x20 at F+0x2224 is the immunity: 0xDF, every other bit, still lets kind 26 through.
// Immunity ends the work after the first call, while an unlisted kind still reaches the last call
// and merely stores nothing. The result is 0 in all cases, so the caller sees no hit.
TEST(Sub27ItemHurt, AContactOnlyItemGivesItsKindsEffectAndNoHit) {
  struct Case {
    const char* what;
    u32 kind;
    u8 flags2224;
    std::vector<std::string> stores;
    std::vector<u32> sites;
  };
  const Case cases[] = {
      {"kind 27", 27, 0x00, {store(kH, 0), store(kF + 0x2010, 8), store(kI + 0xC34, 1)}, {0, 5}},
      {"kind 26", 26, 0xDF, {store(kH, 0), store(kF + 0x200C, 5), store(kI + 0xC34, 1)}, {0, 5}},
      {"kind 10", 10, 0x00, {store(kH, 0), store(kI + 0xC34, 1)}, {0, 1, 2, 3, 4, 5}},
      {"another kind", 11, 0x00, {}, {0, 5}},
      {"the fighter is immune", 27, 0x20, {}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u8(kAttr, 0xA7);  // class 4
    s.f.set_u32(kI + 0x10, c.kind);
    s.f.set_u8(kF + 0x2224, c.flags2224);
    // Distinct starting values for the two counters, so that 4 to 5 and 7 to 8 show which one was
    // raised and that it went up by one.
    s.f.set_u32(kF + 0x200C, 4);
    s.f.set_u32(kF + 0x2010, 7);
    s.f.set_u8(kH + 0x41, 0x04);
    EXPECT_EQ(s.run(), 0u);
    EXPECT_EQ(s.stores, c.stores);
    EXPECT_EQ(s.sites(), c.sites);
    const auto& calls = s.f.calls();
    EXPECT_EQ(calls[0].arg(3), kI);
    EXPECT_EQ(calls[0].arg(4), kH);
    EXPECT_EQ(calls[0].arg(5), 5u);
    EXPECT_EQ(calls[0].arg(6), kF);
    EXPECT_EQ(calls[0].arg(7), 0u);
    for (const testing::StubCall& call : calls) {
      if (call.target == it_80272818) {
        EXPECT_EQ(call.arg(3), kI);
      }
      if (call.target == ftColl_8007B7FC) {
        EXPECT_EQ(call.arg(3), kF);
        EXPECT_EQ(call.arg(4), 45u);
      }
      if (call.target == ft_PlaySFX) {
        EXPECT_EQ(call.arg(3), kF);
        EXPECT_EQ(call.arg(4), 0xF9u);
        EXPECT_EQ(call.arg(5), 0x7Fu);
        EXPECT_EQ(call.arg(6), 0x40u);
      }
      if (call.target == ftCommon_8007EBAC) {
        EXPECT_EQ(call.arg(3), kF);
        EXPECT_EQ(call.arg(4), 0x11u);
        EXPECT_EQ(call.arg(5), 0u);
      }
      if (call.target == pl_8003E17C) {
        EXPECT_EQ(call.arg(3), 2u);
        EXPECT_EQ(call.arg(4), 1u);
        EXPECT_EQ(call.arg(5), kIGObj);
      }
    }
  }
}

// The full list of stores fixes their order as well as their values. A full hit empties log 1
// first, although it held 4 entries, then updates the item, then the fighter, and raises the count
// of log 0 only after the entry is written.
TEST(Sub27ItemHurt, AFullHitRecordsTheItemTakesTheDamageAndLogsIt) {
  Scene s;
  s.f.set_u32(kLog1Count, 4);
  s.f.set_u32(kLog0Count, 2);
  s.f.set_u32(kF + 0x183C, 3);
  EXPECT_EQ(s.run(), 1u);
  const f32 x = 6.5f * 1.5f;  // 9.75
  const std::vector<std::string> expected{
      store(kLog1Count, 0),
      store(kI + 0xC34, 9),
      store(kI + 0xCF4, kFGObj),
      store(kI + 0xCB8, bits(1.0f)),
      store(kF + 0x1838, bits(20.0f + x)) + "00000009",  // and +0x183C
      entry(kLog0, 2, 6.75f, 0xC0000000u | 52),
      store(kLog0Count, 3),
  };
  EXPECT_EQ(s.stores, expected);
  EXPECT_EQ(s.sites(), (std::vector<u32>{6, 12, 17, 18}));
  const auto& calls = s.f.calls();
  EXPECT_EQ(calls[0].arg(3), kIGObj);
  EXPECT_EQ(calls[0].arg(4), kH);
  // This test leaves the byte at H+0x41 alone. The tests that set it to 0x04 expect 5 in this
  // argument.
  EXPECT_EQ(calls[1].arg(5), 0u);  // the victim kind code
  EXPECT_EQ(calls[2].farg(1), 6.5);
  EXPECT_EQ(calls[3].arg(3), kIGObj);
  EXPECT_EQ(calls[3].arg(4), kFGObj);
  // Comparing bit patterns demands the exact single-precision product, where a tolerant comparison
  // would hide a different order of rounding.
  EXPECT_EQ(std::bit_cast<u64>(calls[3].farg(1)), std::bit_cast<u64>(f64(x)));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(s.f, 0x80077C60u, 0x8026FAC4u), (std::vector<u32>{52}));
  EXPECT_EQ(testing::return_offsets(s.f, 0x80077C60u, 0x803228C0u), (std::vector<u32>{72}));
}

TEST(Sub27ItemHurt, TheDamageTakesTheMultipliersAndTheArmour) {
  struct Case {
    const char* what;
    f32 m, factor;
    u32 partner;
    u8 flags221B;
    u32 action;
    u8 flags221C;
    f32 pool;
    f32 statistics;  // the damage handed to the statistics
    bool taken;
    f32 pool_after;
    u8 flags_after;
    u32 largest;
  };
  // The first case is 2.0 x 2.0 x 1.5 x 0.75 = 4.5, the last two factors coming from the common
  // data. For armour, 4.0 against a pool of 10.0 leaves 6.0 and the hit is not taken. Against 3.0
  // the pool ends at -1.0, only the 1.0 left over counts as damage, and the armour bit 0x08 is
  // cleared, yet the largest hit records the whole 4.
  const Case cases[] = {
      {"partner and action state", 2.0f, 2.0f, 0x80700000, 0x00, 0x145, 0x00, 0.0f, 4.5f, true, 0.0f, 0x00, 4},
      {"partner rule ignored", 2.0f, 1.5f, 0x80700000, 0x04, 0x20, 0x00, 0.0f, 3.0f, true, 0.0f, 0x00, 3},
      {"armour soaks it", 4.0f, 1.0f, 0, 0x00, 0x20, 0x49, 10.0f, 4.0f, false, 6.0f, 0x49, 0},
      {"armour breaks", 4.0f, 1.0f, 0, 0x00, 0x20, 0x49, 3.0f, 1.0f, true, -1.0f, 0x41, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.m = c.m;
    s.f.set_f32(kF + 0x182C, c.factor);
    s.f.set_u32(kF + 0x1A58, c.partner);
    s.f.set_u8(kF + 0x221B, c.flags221B);
    s.f.set_u32(kF + 0x10, c.action);
    s.f.set_u8(kF + 0x221C, c.flags221C);
    s.f.set_f32(kF + 0x1834, c.pool);
    s.f.set_u32(kI + 0xC34, 100);
    EXPECT_EQ(s.run(), 1u);
    const auto stats = s.f.calls_to(ftColl_80078998);
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(std::bit_cast<u64>(stats[0].farg(1)), std::bit_cast<u64>(f64(c.statistics)));
    EXPECT_EQ(rt::read32(s.f.cpu(), kF + 0x1834), bits(c.pool_after));
    EXPECT_EQ(rt::read8(s.f.cpu(), kF + 0x221C), c.flags_after);
    EXPECT_EQ(rt::read32(s.f.cpu(), kLog0Count), c.taken ? 1u : 0u);
    EXPECT_EQ(rt::read32(s.f.cpu(), kF + 0x183C), c.largest);
    // The effect takes the place of the damage: it spawns only when the armour absorbed the whole
    // hit.
    EXPECT_EQ(s.f.calls_to(efSync_Spawn).size(), c.taken ? 0u : 1u);
    if (c.taken) {
      EXPECT_EQ(rt::read32(s.f.cpu(), kF + 0x1838), bits(20.0f + c.statistics));
    }
  }
}

// Each of the four protections is set alone, so each is shown to be enough by itself. The hit
// still returns 1 and the item still records its victim, but the store list holds nothing of the
// fighter's and no log entry. The statistics call, site 18, is missing too.
TEST(Sub27ItemHurt, AProtectedFighterTakesNoDamageButTheItemRecordsAndTheEffectSpawns) {
  struct Case {
    const char* what;
    u32 scripted, timed;
    u8 flags221D;
    u32 capsule_state;
  };
  const Case cases[] = {
      {"scripted hurt state", 1, 0, 0, 0},
      {"timed hurt state", 0, 2, 0, 0},
      {"item-granted hurt state", 0, 0, 0x02, 0},
      {"capsule state 1", 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.m = 0.4f / 1.5f;
    s.f.set_f32(kF + 0x182C, 1.5f);
    s.f.set_u32(kI + 0xC34, 0);
    s.f.set_u32(kF + 0x1988, c.scripted);
    s.f.set_u32(kF + 0x198C, c.timed);
    s.f.set_u8(kF + 0x221D, c.flags221D);
    s.f.set_u32(kK, c.capsule_state);
    EXPECT_EQ(s.run(), 1u);
    // 0.4 beats a record of 0 and is written truncated to 0.
    EXPECT_EQ(s.stores, (std::vector<std::string>{store(kLog1Count, 0), store(kI + 0xC34, 0), store(kI + 0xCF4, kFGObj),
                                                  store(kI + 0xCB8, bits(1.0f))}));
    EXPECT_EQ(s.sites(), (std::vector<u32>{6, 12, 19}));
    const testing::StubCall& effect = s.f.calls().back();
    EXPECT_EQ(effect.arg(3), 0x41Cu);
    EXPECT_EQ(effect.arg(4), 0u);
    EXPECT_EQ(effect.arg(5), kH + 0x64);
    EXPECT_FALSE(effect.float_args());
  }
}

// The damage is cut to a whole number before it is halved: 10.5 becomes 10 and gives 5.0. A half
// between 0 and 1 is raised to 1.0, so 1.0 stays 1.0, while 0.5 is cut to 0 and stays 0. The
// complete store list also shows that the fighter's damage at F+0x1838 is untouched.
TEST(Sub27ItemHurt, AReducedHitLogsHalfTheDamageInLogOne) {
  struct Case {
    const char* what;
    f32 m, factor;  // X = m x factor
    f32 half;
    u32 largest;  // F+0x1840 after (from 0)
    f32 g;        // the value converted for the entry's last word
  };
  const Case cases[] = {
      {"3.0: half is 1.5", 3.0f, 1.0f, 1.5f, 1, 1.0f},
      {"7 x 1.5: half of 10", 7.0f, 1.5f, 5.0f, 5, 3.0f},
      {"1.0: half is 1.0", 1.0f, 1.0f, 1.0f, 1, 1.0f},
      {"0.5: half is 0.0", 0.5f, 1.0f, 0.0f, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.m = c.m;
    s.f.set_f32(kF + 0x182C, c.factor);
    s.f.set_f32(kH + 0x70, 1.0f);
    s.f.set_u32(kLog1Count, 1);
    s.f.set_u8(kH + 0x41, 0x04);
    EXPECT_EQ(s.run(), 1u);
    std::vector<std::string> expected;
    // The record is written only when beaten. A half of 0.0 does not beat 0, so that case has no
    // such store but still gets its entry.
    if (c.largest) expected.push_back(store(kF + 0x1840, c.largest));
    expected.push_back(entry(kLog1, 1, c.half, 0xC0000000u | u32(c.g * 8.0f)));
    expected.push_back(store(kLog1Count, 2));
    EXPECT_EQ(s.stores, expected);
    EXPECT_EQ(s.sites(), (std::vector<u32>{6, 7, 10, 11}));
    const auto& calls = s.f.calls();
    EXPECT_EQ(calls[1].arg(3), kI);
    EXPECT_EQ(calls[1].arg(4), kH);
    EXPECT_EQ(calls[1].arg(5), 5u);
    EXPECT_EQ(calls[1].arg(6), kF);
    EXPECT_EQ(calls[2].farg(1), f64(c.g));
    EXPECT_EQ(calls[3].arg(3), kF);
  }
}

// The refusals come after the damage has been asked for, hence the lone site 6. Protection is
// different: the hit is accepted with 1 and goes through sites 7 and 11, and only the conversion
// and the entry drop out.
TEST(Sub27ItemHurt, AReducedHitIsRefusedOrLeftUnlogged) {
  struct Case {
    const char* what;
    u32 log0;
    f32 refusal;    // F+0x189C
    bool in_table;  // F stands in entry 11 of the second victim table
    u32 scripted;
    u32 result;
    std::vector<u32> sites;
  };
  const Case cases[] = {
      {"log 0 holds an entry", 1, 0.0f, false, 0, 0, {6}},
      {"refusal value", 0, 0.5f, false, 0, 0, {6}},
      {"already a second victim", 0, 0.0f, true, 0, 0, {6}},
      {"protected: no entry, still the sound", 0, 0.0f, false, 1, 1, {6, 7, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_f32(kH + 0x70, 1.0f);
    s.f.set_u32(kLog0Count, c.log0);
    s.f.set_f32(kF + 0x189C, c.refusal);
    // The fighter in the second word of an entry does not count.
    s.f.set_u32(kH + 0xD4 + 8 * 3 + 4, kF);
    if (c.in_table) s.f.set_u32(kH + 0xD4 + 8 * 11, kF);
    s.f.set_u32(kF + 0x1988, c.scripted);
    EXPECT_EQ(s.run(), c.result);
    EXPECT_TRUE(s.stores.empty());
    EXPECT_EQ(s.sites(), c.sites);
  }
}

// Each report and assertion from its own site, with its own message and
// line: a full log 1 on a reduced hit, a damage above 500 on a full hit, a
// full log 0.
TEST(Sub27ItemHurt, EachReportAndAssertionFromItsOwnSite) {
  struct Case {
    const char* what;
    bool reduced;
    f32 m;  // X = m x 1.5
    u32 log0, log1;
    u32 message, line;
    std::vector<u32> sites;
  };
  const Case cases[] = {
      {"log 1 full", true, 6.5f, 0, 20, 0x803C0C98, 272, {6, 7, 8, 9}},
      {"damage above 500", false, 400.0f, 0, 0, 0x803C0C58, 183, {6, 12, 13, 14}},
      {"log 0 full", false, 6.5f, 20, 0, 0x803C0C80, 227, {6, 12, 15, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.assert_stops = true;
    s.m = c.m;
    if (c.reduced) s.f.set_f32(kH + 0x70, 1.0f);
    s.f.set_u32(kLog0Count, c.log0);
    s.f.set_u32(kLog1Count, c.log1);
    // The exception stands for a guest assertion that does not return. Without it the code would
    // go on past a full log or an excessive damage, and the list of sites would not end at the
    // assertion.
    EXPECT_THROW(s.run(), std::runtime_error);
    EXPECT_EQ(s.sites(), c.sites);
    const auto report = s.f.calls_to(OSReport);
    const auto assertion = s.f.calls_to(kAssert);
    ASSERT_EQ(report.size(), 1u);
    ASSERT_EQ(assertion.size(), 1u);
    EXPECT_EQ(report[0].arg(3), c.message);
    // The damage report passes its value, 400 x 1.5 = 600, in a floating-point register. The two
    // log reports pass the count of 20 as an integer.
    if (c.line == 183)
      EXPECT_EQ(report[0].farg(1), 600.0);
    else
      EXPECT_EQ(report[0].arg(4), 20u);
    EXPECT_EQ((std::vector<u32>{assertion[0].arg(3), assertion[0].arg(4), assertion[0].arg(5)}),
              (std::vector<u32>{0x803C0C74, c.line, 0x804D3A68}));
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
