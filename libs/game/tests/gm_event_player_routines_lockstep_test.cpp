// The event mode's preload routine, its player-record copy and its random
// draw in lockstep against guest code written from their steps: slot ranges
// with signed bounds, kinds at and above 0x80, the sound masks as register
// pairs, every flag bit of the copy over both default patterns, unusual
// singles, and lists with and without their end mark.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_gm_event_player_routines_lockstep();

namespace korv::game::gm_event_player_routines_lockstep_test {
namespace {

constexpr u32 kPreload = 0x801BA938;
constexpr u32 kCopy = 0x801BAB40;
constexpr u32 kDraw = 0x801BAC9C;
constexpr u32 kSaveBlock = 0x80500000;
constexpr u32 kTable = 0x80520000;
constexpr u32 kEvent = 0x80530000;
constexpr u32 kList = 0x80530300;
constexpr u32 kCache = 0x80570000;
constexpr u32 kRecord = 0x80574000;
constexpr u32 kStart = 0x80590000;
constexpr u32 kDst = 0x80580000;
constexpr u32 kSrc = 0x80581000;
constexpr u32 kAnswers = 0x80A00000;

namespace rk = rt::return_kind;
u32 answer(rt::Cpu& c, u32 k) { return rt::read32(c, kAnswers + 4 * k); }
void cache(rt::Cpu& c) { c.regs.gpr[3] = kCache; }
// Masks by call: r3 and r4 from the answers, one pair per call in turn.
void mask(rt::Cpu& c) {
  // The counter in word 0 selects the pair. On the third call n is 2, so r3 comes from word 5 and
  // r4 from word 6; a fifth call would start over with the first pair.
  const u32 n = answer(c, 0);
  rt::write32(c, kAnswers, n + 1);
  c.regs.gpr[3] = answer(c, 1 + 2 * (n % 4));
  c.regs.gpr[4] = answer(c, 2 + 2 * (n % 4));
}
void stage_mask(rt::Cpu& c) {
  c.regs.gpr[3] = answer(c, 9);
  c.regs.gpr[4] = answer(c, 10);
}
// Fills the whole 36-byte entry with one byte, so whatever the copy does not overwrite keeps a
// known pattern.
void defaults(rt::Cpu& c) {
  const u8 v = u8(answer(c, 11));
  for (u32 i = 0; i < 36; ++i) rt::write8(c, c.regs.gpr[3] + i, v);
}
void enter_data(rt::Cpu& c) { c.regs.gpr[3] = kStart; }
// The pick is returned without regard to the range asked for, so each case must choose one that
// fits its number of candidates.
void randi(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 12); }
void nothing(rt::Cpu&) {}

struct GmEventPlayerRoutinesLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  GmEventPlayerRoutinesLockstep() {
    bench.load(guest_code_gm_event_player_routines_lockstep());
    bench.register_unit("vantor/gm/gmevent");
    bench.register_port(0x8001822C, cache, rk::r3);
    // The sound masks are 64 bits wide and come back in two registers, with the high word in r3
    // and the low word in r4. The return kind has to name both.
    bench.register_port(0x80026E84, mask, rk::r3_r4);
    bench.register_port(0x80026EBC, stage_mask, rk::r3_r4);
    bench.register_port(0x8016795C, defaults, rk::none);
    bench.register_port(0x801A427C, enter_data, rk::r3);
    bench.register_port(0x80380580, randi, rk::r3);
    for (const u32 a : {0x80018254u, 0x80026F2Cu, 0x8002702Cu, 0x80027168u}) bench.register_port(a, nothing, rk::none);
    rt::write32(cpu(), 0x804D3EE0, kSaveBlock);
    rt::write32(cpu(), 0x804D6900, kTable);
    // The event number is above 0x7F, so the table index has to be unsigned: entry 0x85 is at
    // offset 0x214. From there the pointer at +4 of the event leads to the list of kinds.
    rt::write8(cpu(), kSaveBlock + 0x535, 0x85);
    rt::write32(cpu(), kTable + 4 * 0x85, kEvent);
    rt::write32(cpu(), kEvent + 4, kList);
    // These are words 0 to 10 of the answers. Words 11 and 12 are written by the tests that need
    // them.
    const u32 masks[] = {0, 0x1, 0x80000002, 0x10, 0x40, 0x100, 0x800, 0x80000000, 0x1000, 0x00008000, 0x00000040};
    for (u32 k = 0; k < std::size(masks); ++k) rt::write32(cpu(), kAnswers + 4 * k, masks[k]);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
};

// The slot range runs from first up to but not including end, with signed bounds. With end at
// 0xFFFFFFFF no slot may be visited, whereas an unsigned comparison would run far beyond the four
// slots.
TEST_F(GmEventPlayerRoutinesLockstep, Preload) {
  struct Case {
    const char* what;
    std::vector<u8> kinds, costumes;
    u8 flag;
    u32 first, end, with_stage;
  } cases[] = {
      {"all four", {0x05, 0x21, 0x04, 0x84}, {0x81, 2, 3, 0xF0}, 1, 0, 4, 1},
      {"later slots, flag clear", {0x04, 0x04, 0x04, 0x04}, {1, 2, 3, 4}, 0, 1, 4, 0},
      {"flag 0x80", {0x04, 0x04, 0x21, 0x21}, {1, 2, 3, 4}, 0x80, 0, 4, 1},
      {"empty range", {0x05, 0x06, 0x07, 0x08}, {0, 0, 0, 0}, 1, 2, 2, 1},
      {"end below first", {0x05, 0x06, 0x07, 0x08}, {0, 0, 0, 0}, 1, 3, 1, 0},
      {"negative end", {0x05, 0x06, 0x07, 0x08}, {0, 0, 0, 0}, 1, 0, 0xFFFFFFFF, 1},
      {"all empty", {0x21, 0x21, 0x21, 0x21}, {9, 9, 9, 9}, 1, 0, 4, 1},
  };
  for (const Case& c : cases) {
    // The cache is refilled for each case, so bytes left by the case before cannot hide a missing
    // store.
    for (u32 i = 0; i < 0x40; ++i) rt::write8(cpu(), kCache + i, 0xCC);
    for (u32 i = 0; i < 4; ++i) {
      rt::write8(cpu(), kRecord + 0x4C + i, c.kinds[i]);
      rt::write8(cpu(), kRecord + 0x50 + i, c.costumes[i]);
    }
    rt::write8(cpu(), kRecord + 0x45, c.flag);
    rt::write32(cpu(), kRecord + 0x48, 0x00000120);
    // The mask counter goes back to zero so that each case begins with the first mask pair.
    rt::write32(cpu(), kAnswers, 0);
    auto& r = cpu().regs.gpr;
    r[6] = c.with_stage;
    // Registers r26 to r31 belong to the caller under the PowerPC calling convention. Each gets
    // its own value here and must hold it again after the call.
    for (u32 n = 26; n < 32; ++n) r[n] = 0x26260000 + n;
    testing::expect_clean_check(bench, checked, c.what, kPreload, {kRecord, c.first, c.end, c.with_stage});
    for (u32 n = 26; n < 32; ++n) EXPECT_EQ(r[n], 0x26260000 + n) << c.what;
  }
}

// The two default patterns and the opposite flag bits show both kinds of error: a bit that is
// copied but should be kept, and one that is kept but should be copied.
TEST_F(GmEventPlayerRoutinesLockstep, PlayerRecordCopy) {
  struct Case {
    const char* what;
    u8 defaults, bits;
    // The words are bit patterns of singles and include denormals, negative zero, the largest
    // finite value and both infinities. Loading and storing them must not change a bit.
    u32 f0, f1, f2;
  } cases[] = {
      {"clear defaults, all bits", 0x00, 0xFF, 0x3FC00000, 0x00000001, 0x80000000},
      {"set defaults, no bits", 0xFF, 0x00, 0x7F7FFFFF, 0x807FFFFF, 0x00000000},
      {"alternate", 0xAA, 0x55, 0xC1200000, 0x3F800000, 0x42F60000},
      {"alternate the other way", 0x55, 0xAA, 0x00800000, 0xFF800000, 0x7F800000},
      {"top and lowest mapped", 0x00, 0x84, 0x3F000000, 0x3F000000, 0x3F000000},
  };
  for (const Case& c : cases) {
    rt::write32(cpu(), kAnswers + 4 * 11, c.defaults);
    // The source bytes differ from one another, so two swapped fields would show. The byte at +8
    // carries the flag bits of the case.
    const u8 src[] = {0x87, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, c.bits, 0x99, 0x9A, 0x9B};
    for (u32 i = 0; i < std::size(src); ++i) rt::write8(cpu(), kSrc + i, src[i]);
    rt::write16(cpu(), kSrc + 0x0C, 0x8234);
    rt::write16(cpu(), kSrc + 0x0E, 0xF678);
    rt::write32(cpu(), kSrc + 0x10, c.f0);
    rt::write32(cpu(), kSrc + 0x14, c.f1);
    rt::write32(cpu(), kSrc + 0x18, c.f2);
    auto& r = cpu().regs.gpr;
    r[30] = 0x30303030;
    r[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, c.what, kCopy, {kDst, kSrc});
    EXPECT_EQ(r[30], 0x30303030u) << c.what;
    EXPECT_EQ(r[31], 0x31313131u) << c.what;
  }
}

// Kinds already held by the first entries are left out before the draw. With two entries compared,
// 0x06 and 0x02 drop out and 0x90 and 0x07 remain, so pick 1 means 0x07. A negative count compares
// none.
TEST_F(GmEventPlayerRoutinesLockstep, RandomDraw) {
  struct Case {
    const char* what;
    std::vector<u8> list;
    std::vector<u8> entry_kinds;
    u32 entries, pick;
  } cases[] = {
      {"none in use", {0x02, 0x90, 0x06, 0x07, 0x21}, {0x21}, 0, 3},
      {"first entries in use", {0x02, 0x90, 0x06, 0x07, 0x21}, {0x06, 0x02, 0x07}, 2, 1},
      {"three compared", {0x02, 0x90, 0x06, 0x07, 0x21}, {0x06, 0x02, 0x07}, 3, 0},
      {"negative count", {0x02, 0x90, 0x06, 0x07, 0x21}, {0x06, 0x02, 0x07}, 0xFFFFFFFF, 2},
      {"high bytes", {0xFE, 0x80, 0xC0, 0x21}, {0x80}, 1, 1},
  };
  for (const Case& c : cases) {
    for (u32 j = 0; j < c.list.size(); ++j) rt::write8(cpu(), kList + j, c.list[j]);
    // The entries are 36 bytes apart with the kind at +60 of the start data. Unused ones get 0x21,
    // which ends the list and so can never equal a candidate.
    for (u32 i = 0; i < 6; ++i)
      rt::write8(cpu(), kStart + 0x60 + 36 * i, i < c.entry_kinds.size() ? c.entry_kinds[i] : 0x21);
    rt::write32(cpu(), kAnswers + 4 * 12, c.pick);
    auto& r = cpu().regs.gpr;
    for (u32 n = 27; n < 32; ++n) r[n] = 0x27270000 + n;
    testing::expect_clean_check(bench, checked, c.what, kDraw, {0x80560000, c.entries});
    for (u32 n = 27; n < 32; ++n) EXPECT_EQ(r[n], 0x27270000 + n) << c.what;
  }
  // A list of 40 kinds without its end mark: 33 candidates.
  for (u32 j = 0; j < 40; ++j) rt::write8(cpu(), kList + j, u8(0x40 + j));
  // Pick 32 is the last valid index when 33 kinds are read, and it stands for kind 0x60.
  rt::write32(cpu(), kAnswers + 4 * 12, 32);
  testing::expect_clean_check(bench, checked, "no end mark", kDraw, {0x80560000, 0});
}

}  // namespace
}  // namespace korv::game::gm_event_player_routines_lockstep_test
