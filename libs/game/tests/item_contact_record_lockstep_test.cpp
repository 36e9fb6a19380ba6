// The surface an item touched last in lockstep against guest code laid out
// from its blocks: each contact group alone, several at once (the later
// group wins), none (the GObj address is what the line id gets), and the
// summary-overflow bit carried into the tests' condition field.
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_contact_record();

namespace korv::game::item_contact_record_lockstep_test {
namespace {

constexpr u32 kContact = 0x80276CEC;
constexpr u32 kGObj = 0x80920000, kItem = 0x80930000;
constexpr u32 kColl = kItem + 0x378;

TEST(ContactRecordLockstep, TheLastTouchedGroupWins) {
  struct Case {
    u32 flags;
    u32 line;  // the line id recorded
    u32 so;    // XER's summary overflow
  };
  for (const Case c : {Case{0, kGObj, 0}, Case{0x01, 0xA160, 0}, Case{0x20, 0xA160, 1}, Case{0x040, 0xA174, 0},
                       Case{0x2000, 0xA188, 0}, Case{0x10000, 0xA14C, 0}, Case{0x8000, 0xA14C, 1},
                       Case{0x3F | 0xFC0, 0xA174, 0}, Case{0x1F0FF, 0xA14C, 0}, Case{0xFFFE0000, kGObj, 1}}) {
    SCOPED_TRACE(fmt::format("flags {:#x}", c.flags));
    testing::LockstepBench bench;
    std::map<u32, u64> checked;
    bench.load(guest_code_item_contact_record());
    bench.register_unit("vantor/it/itmaplib");
    rt::Cpu& cpu = bench.cpu();
    rt::write32(cpu, kGObj + 0x2C, kItem);
    rt::write32(cpu, kColl + 0x134, c.flags);
    // A line id and three distinct normal words per group.
    for (const u32 line : {0x14Cu, 0x160u, 0x174u, 0x188u}) {
      rt::write32(cpu, kColl + line, 0xA000 + line);
      for (u32 k = 0; k < 3; ++k) rt::write32(cpu, kColl + line + 8 + 4 * k, 0x3F800000 + line * 16 + k);
    }
    for (u32 k = 0; k < 3; ++k) rt::write32(cpu, kItem + 0xAC + 4 * k, 0x7F7F0000 + k);
    cpu.regs.xer = c.so ? 0x80000000 : 0;
    testing::expect_clean_check(bench, checked, "", kContact, {kGObj});
    EXPECT_EQ(rt::read32(cpu, kItem + 0xC2C), c.line);
    if (c.line == kGObj) {
      EXPECT_EQ(rt::read32(cpu, kItem + 0xAC), 0x7F7F0000u);
    } else {
      EXPECT_EQ(rt::read32(cpu, kItem + 0xAC), 0x3F800000 + (c.line - 0xA000) * 16);
    }
  }
}

}  // namespace
}  // namespace korv::game::item_contact_record_lockstep_test
