// Item record initialisation in lockstep against guest code written from its
// steps: the kind binding at the edges of the four ranges and the missing
// kind data, the whole record over attribute bytes that set and clear every
// copied flag, the serial counters, the team of each kind of owner and the
// pickup-range flag; the Spawned call with and without a callback. The
// record starts filled with a pattern, so a field left out shows.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_record_init();

namespace korv::game::item_record_init_lockstep_test {
namespace {

constexpr u32 kBind = 0x80267978, kInit = 0x80267AA8, kSpawned = 0x8026A810, kSerial = 0x8026AE60;
constexpr u32 kLog = 0x80900000;     // count, then target, r3, r4, CR bit 6, f1 (single), LR per call
constexpr u32 kAnswer = 0x80920000;  // the pickup-range answer
constexpr u32 kGObj = 0x80A10000, kItem = 0x80A20000, kDesc = 0x80A30000, kKindData = 0x80A40000,
              kAttrs = 0x80A41000, kModelRef = 0x80A42000, kCommon = 0x80A43000, kArrays = 0x80A50000,
              kFighterOwner = 0x80B00000, kItemOwner = 0x80B10000, kOtherOwner = 0x80B20000,
              kCallback = 0x80C00000;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

void log_call(rt::Cpu& c, u32 target, u32 args) {
  // The log has columns for r3 and r4 alone, so the argument count is capped at two.
  testing::log_guest_call(c, kLog, target, args < 2 ? args : 2, target == 0x80275158, true);
}
template <u32 Target, u32 Args>
void logged(rt::Cpu& c) {
  log_call(c, Target, Args);
}
void is_fighter(rt::Cpu& c) {
  // Logging has to come first: r3 carries the argument in and the result out, so the next line
  // destroys the value to be logged.
  log_call(c, 0x80086960, 1);
  // Yes is answered with 7 rather than 1, so code that compares the result with 1 instead of
  // testing for nonzero takes another path.
  c.regs.gpr[3] = c.regs.gpr[3] == kFighterOwner ? 7 : 0;
}
void is_item(rt::Cpu& c) {
  log_call(c, 0x80272D1C, 1);
  c.regs.gpr[3] = c.regs.gpr[3] == kItemOwner;
}
void fighter_team(rt::Cpu& c) {
  log_call(c, 0x80086EB4, 1);
  // The upper bytes are filled on purpose: a store of the low byte keeps 3, a wider one shows the
  // rest.
  c.regs.gpr[3] = 0x12345603;
}
void item_team(rt::Cpu& c) {
  log_call(c, 0x8026B7B0, 1);
  // Low byte 2, low halfword 0x0102, so the width at which the team is kept is visible here too.
  c.regs.gpr[3] = 0x77000102;
}
void pickup_range(rt::Cpu& c) {
  log_call(c, 0x80225B20, 0);
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}

struct ItemRecordInitLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  ItemRecordInitLockstep() {
    bench.load(guest_code_item_record_init());
    bench.register_unit("vantor/it/item");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x803456A8, logged<0x803456A8, 1>, rt::return_kind::none},
        {0x80388220, logged<0x80388220, 2>, rt::return_kind::none},
        {0x80275158, logged<0x80275158, 1>, rt::return_kind::none},
        {0x80275474, logged<0x80275474, 1>, rt::return_kind::none},
        {0x80275504, logged<0x80275504, 1>, rt::return_kind::none},
        {0x80274EF8, logged<0x80274EF8, 1>, rt::return_kind::none},
        {0x80279B64, logged<0x80279B64, 1>, rt::return_kind::none},
        {0x80086960, is_fighter, rt::return_kind::r3},
        {0x80272D1C, is_item, rt::return_kind::r3},
        {0x80086EB4, fighter_team, rt::return_kind::r3},
        {0x8026B7B0, item_team, rt::return_kind::r3},
        {0x80225B20, pickup_range, rt::return_kind::r3},
        {kCallback, logged<kCallback, 2>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    rt::write32(c, kLog, 0);
    rt::write32(c, 0x804DF9E0 - 0x7F00, bits(0.0f));
    rt::write32(c, 0x804DF9E0 - 0x7EFC, bits(1.0f));
    // High word 0x43300000 over a zero low word is 2^52 as a double. Putting an unsigned integer n
    // in the low word gives 2^52 + n, and subtracting this constant leaves n.
    rt::write64(c, 0x804DF9E0 - 0x7EF8, 0x4330000000000000);
    rt::write64(c, 0x804DC640, 0x4330000000000000);  // the unit's own copy of the bias
    rt::write32(c, kGObj + 0x2C, kItem);
    // kind data arrays of the four ranges, each entry pointing at the one
    // kind data record
    rt::write32(c, 0x804D6D24, kArrays);
    rt::write32(c, 0x804D6D38, kArrays + 0x400);
    rt::write32(c, 0x804D6D30, kArrays + 0x800);
    // Each array holds 256 words, which is 0x400 bytes, so the three in kArrays touch without
    // overlapping. The fourth sits at a fixed address with no pointer to it set here. Entry 29 is
    // null in all four and stands for missing kind data.
    for (u32 i = 0; i < 0x100; ++i)
      for (const u32 base : {kArrays, kArrays + 0x400, kArrays + 0x800, 0x804A0F60u})
        rt::write32(c, base + 4 * i, i == 29 ? 0 : kKindData);
    // Each 60-byte row gets a first word that names its table and row: row 2 of 0x803F14C4 holds
    // 0x80D014C6. A wrong table or index therefore gives a different value. Some tables run into
    // the next one, but at other offsets within the row, so no word written here is overwritten.
    for (const u32 table : {0x803F14C4u, 0x803F3100u, 0x803F23CCu, 0x803F4D20u})
      for (u32 i = 0; i < 118; ++i) rt::write32(c, table + 60 * i, 0x80D00000 + table % 0x10000 + i);
    rt::write32(c, kKindData, kAttrs);
    rt::write32(c, kKindData + 0x10, kModelRef);
    rt::write32(c, kModelRef, 0x80E00000);
    // Each word encodes its own offset, so swapped fields show: offset 4 holds 0x3F040004. Read as
    // singles they run from 0.5 to just above 1.0, all ordinary numbers.
    for (u32 i = 0; i < 0x84; i += 4) rt::write32(c, kAttrs + i, 0x3F000000 + i * 0x10001);
    rt::write32(c, 0x804D6D28, kCommon);
    // With the top bit set, a signed and an unsigned reading of this word differ.
    rt::write32(c, kCommon + 0x30, 0x80000001);
    rt::write32(c, 0x804D6D10, 5);
    for (u32 i = 8; i < 0x44; i += 4) rt::write32(c, kDesc + i, 0xD0000000 + i);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void expect_clean(u32 addr, u32 r3, u32 r4 = 0) {
    testing::expect_clean_check(bench, checked, "", addr, {r3, r4});
  }
  void fill_item(u32 pattern) {
    // The offset is mixed into the pattern, so neighbouring words differ and a copy from the wrong
    // field is visible. For large offsets the product wraps, which is well defined for u32.
    for (u32 i = 0; i < 0xFCC; i += 4) rt::write32(cpu(), kItem + i, pattern ^ (i * 0x01010101));
  }
};

TEST_F(ItemRecordInitLockstep, KindBindingAtTheRangeEdges) {
  // Both sides of each border are taken: 42 and 43, 160 and 161, 207 and 208. Kind 237 is 208 +
  // 29, matching the null entry 29 of the arrays, and 0xFFFFFFFF lies beyond every range.
  for (const u32 kind : {0u, 42u, 43u, 160u, 161u, 207u, 208u, 237u, 237u - 29u + 29u, 208u + 29u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(kind);
    // Filled again for each kind, so that a binding left by the previous one cannot pass for a new
    // one.
    fill_item(0x5A5A5A5A);
    rt::write32(cpu(), kItem + 0x10, kind);
    expect_clean(kBind, kGObj);
  }
}

TEST_F(ItemRecordInitLockstep, RecordOverAttributesOwnersAndCounters) {
  rt::Cpu& c = cpu();
  struct Case {
    u8 attr_byte;
    u32 owner, pickup, pattern, serial;
  };
  // The owners cover none, fighter, item and neither. Serial 0xFFFFFFFF wraps to 0 when raised by
  // one, and 0x7FFFFFFF crosses the signed limit.
  const Case cases[] = {
      {0x00, 0, 0, 0xFFFFFFFF, 5},           {0xFF, kFighterOwner, 1, 0x00000000, 0xFFFFFFFF},
      {0x20, kItemOwner, 0, 0xA5A5A5A5, 0},  {0xC0, kOtherOwner, 7, 0x5A5A5A5A, 0x7FFFFFFF},
      {0x16, kFighterOwner, 0, 0x12345678, 1}, {0x88, kItemOwner, 1, 0xEDCBA987, 2},
      {0x41, 0, 1, 0xFFFFFFFF, 3},           {0x80, kOtherOwner, 0, 0x00000000, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.attr_byte) << " " << k.owner << " " << k.pickup << " " << k.pattern);
    fill_item(k.pattern);
    rt::write32(c, kDesc, k.owner);
    // Gives 50 to 52, all inside the 43 to 160 range: serial 5 leaves remainder 2 and yields 52.
    rt::write32(c, kDesc + 8, 50 + k.serial % 3);
    rt::write8(c, kAttrs + 1, k.attr_byte);
    rt::write32(c, kAnswer, k.pickup);
    rt::write32(c, 0x804D6D10, k.serial);
    expect_clean(kInit, kGObj, kDesc);
  }
}

TEST_F(ItemRecordInitLockstep, SpawnedCallbackAndSecondSerial) {
  rt::Cpu& c = cpu();
  rt::write32(c, kItem + 0xB8, 0x803F3100);
  for (const u32 cb : {kCallback + 3, 0u}) {
    rt::write32(c, 0x803F3104, cb);
    expect_clean(kSpawned, kGObj, 0x4444);
  }
  for (const u32 serial : {0u, 7u, 0xFFFFFFFFu, 0x7FFFFFFFu}) {
    SCOPED_TRACE(serial);
    rt::write32(c, 0x804D6D14, serial);
    expect_clean(kSerial, 0x3333);
  }
}

}  // namespace
}  // namespace korv::game::item_record_init_lockstep_test
