// The raw pad renewal under PadAlwaysUseMasterIndex, in lockstep with its
// guest code: with the game's word a reading goes to the write index's
// entry, with the code's to the read index's, the count and the write index
// rising either way; a full queue follows its overflow rule, absent
// controllers are probed and the reset switch is followed.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "lockstep_expect.h"
#include "patched_fixture.h"
#include "rt/access.h"
#include "rt/call.h"
#include "testing/fatal_text.h"

const korv::testing::GuestCode& guest_code_patched_pad_raw();

namespace korv::game::patched_pad_raw {
namespace {

constexpr u32 kRenewal = 0x803769FC, kSite = 0x80376A88;
constexpr u32 kLib = 0x804C1F78, kQueue = 0x80780000, kPadBit = 0x803B9570;
constexpr u32 kReading = 0x80790000;  // the reading PADRead answers with, 48 bytes
constexpr u32 kReset = 0x80790040, kSwitch = 0x80790044;

void read_pads(rt::Cpu& c) {
  for (u32 i = 0; i < 48; ++i) rt::write8(c, c.regs.gpr[3] + i, rt::read8(c, kReading + i));
}
void reset_pads(rt::Cpu& c) { rt::write32(c, kReset, c.regs.gpr[3]); }
void reset_switch(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kSwitch); }
void nothing(rt::Cpu&) {}

struct PatchedPadRaw : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  rt::Cpu& cpu() { return bench.cpu(); }
  PatchedPadRaw() {
    bench.load(guest_code_patched_pad_raw());
    bench.register_port(0x803786F0, nothing, rt::return_kind::none);
    bench.register_port(0x8034DA00, read_pads, rt::return_kind::none);
    bench.register_port(0x8034D5E8, reset_pads, rt::return_kind::none);
    bench.register_port(0x80348A70, reset_switch, rt::return_kind::r3);
    const patched::PatchedFunction& row = patched_fixture::row("TUL_PadRenewRawStatus");
    bench.register_port(row.guest_address, row.host, rt::return_kind::none);
    rt::write32(cpu(), kLib + 8, kQueue);
    // Port p has the bit 0x80000000 >> p, so a probe of port 2 shows as 0x20000000 and one of all
    // four as 0xF0000000.
    for (u32 p = 0; p < 4; ++p) rt::write32(cpu(), kPadBit + 4 * p, 0x80000000u >> p);
  }
  // A reading with the given error bytes, port p's buttons 0x100 << p.
  void reading(std::initializer_list<i8> errors) {
    u32 p = 0;
    for (const i8 e : errors) {
      // The filler covers the whole 12-byte record, so it has to come before the buttons at offset
      // 0 and the error byte at offset 10.
      for (u32 k = 0; k < 12; ++k) rt::write8(cpu(), kReading + 12 * p + k, u8(0x30 + k));
      rt::write16(cpu(), kReading + 12 * p, u16(0x100 << p));
      rt::write8(cpu(), kReading + 12 * p + 10, u8(e));
      ++p;
    }
  }
  void queue(u8 length, u8 read, u8 write, u8 count, u8 rule) {
    // Each byte holds its own offset, which makes old buttons predictable: entry 1, port 0 starts
    // at 48 and reads 0x3031.
    for (u32 i = 0; i < 48 * 4; ++i) rt::write8(cpu(), kQueue + i, u8(i));
    const u8 bytes[] = {length, read, write, count, rule};
    for (u32 i = 0; i < 5; ++i) rt::write8(cpu(), kLib + i, bytes[i]);
  }
  u8 lib(u32 field) { return rt::read8(cpu(), kLib + field); }
  u16 buttons(u32 entry, u32 port) { return rt::read16(cpu(), kQueue + 48 * entry + 12 * port); }
  void run(const char* what, u32 flag) {
    // Cleared first, so that a mask found afterwards comes from this run and 0 means no probe.
    rt::write32(cpu(), kReset, 0);
    testing::expect_clean_check(bench, checked, what, kRenewal, {flag});
  }
};

TEST_F(PatchedPadRaw, TheEntryFollowsTheSite) {
  reading({0, 0, -1, 0});
  for (const bool code : {false, true}) {
    SCOPED_TRACE(code ? "the code's word" : "the game's word");
    // The words differ in their last byte, 1 or 2, which are also the offsets of the read and
    // write index in the header that queue() fills.
    rt::write32(cpu(), kSite, code ? 0x881F0001 : 0x881F0002);
    queue(4, 1, 3, 2, 0);
    run("stored", 0);
    const u32 entry = code ? 1 : 3;
    EXPECT_EQ(buttons(entry, 1), 0x200u);
    EXPECT_EQ(lib(1), 1u);
    EXPECT_EQ(lib(2), 0u) << "the write index goes round either way";
    EXPECT_EQ(lib(3), 3u);
    EXPECT_EQ(rt::read32(cpu(), kReset), 0x20000000u) << "port 2 probed";
  }
}

TEST_F(PatchedPadRaw, FullQueuesAndAbsentControllers) {
  rt::write32(cpu(), kSite, 0x881F0002);
  reading({-1, -1, -1, -1});
  queue(4, 1, 3, 2, 0);
  run("nothing answers, the reading dropped", 1);
  EXPECT_EQ(lib(3), 2u);
  EXPECT_EQ(rt::read32(cpu(), kReset), 0u);
  // The queue is not set up again, so a count of 3 also shows that the run before stored nothing.
  // The flag decides: 1 drops a reading without any controller, 0 stores it and probes.
  run("nothing answers, stored all the same", 0);
  EXPECT_EQ(lib(3), 3u);
  EXPECT_EQ(rt::read32(cpu(), kReset), 0xF0000000u);

  reading({0, 0, 0, 0});
  queue(4, 1, 1, 4, 2);
  run("full, the new reading dropped", 0);
  EXPECT_EQ(lib(1), 1u);
  EXPECT_EQ(lib(2), 1u);
  EXPECT_EQ(buttons(1, 0), u16(48 << 8 | 49));
  queue(1, 0, 0, 1, 0);
  run("full of one, its buttons carried on", 0);
  EXPECT_EQ(buttons(0, 0), u16(0x0001 | 0x0100));
  queue(4, 2, 2, 4, 0);
  run("full, the oldest dropped with its buttons kept", 0);
  // Entry 2 was the oldest and takes the new reading, so the read index moves to 3. Its old port 1
  // buttons, 0x6C6D, are merged into entry 3's 0x9C9D, giving 0xFCFD.
  EXPECT_EQ(lib(1), 3u);
  EXPECT_EQ(buttons(3, 1), u16(0x9C9D | 0x6C6D)) << "the replaced entry's buttons on the oldest left";
  EXPECT_EQ(buttons(2, 1), 0x200u);
  queue(4, 2, 2, 4, 1);
  run("full, the oldest dropped", 0);
  EXPECT_EQ(lib(1), 3u);
  EXPECT_EQ(lib(2), 3u);
}

TEST_F(PatchedPadRaw, TheResetSwitchAndAThirdWord) {
  rt::write32(cpu(), kSite, 0x881F0001);
  reading({0, 0, 0, 0});
  // The four runs below each store a reading, which just fills the four entries without reaching
  // the overflow rule.
  queue(4, 0, 0, 0, 0);
  rt::write8(cpu(), kLib + 0x2B, 0);
  rt::write32(cpu(), kSwitch, 1);
  run("pressed", 0);
  EXPECT_EQ(lib(0x2A), 1u);
  run("held", 0);
  // The byte at 0x2A follows the switch, while the one at 0x2B is set by the release after a press
  // and stays set on the next run.
  rt::write32(cpu(), kSwitch, 0);
  run("let go", 0);
  EXPECT_EQ(lib(0x2A), 0u);
  EXPECT_EQ(lib(0x2B), 1u);
  run("later", 0);
  EXPECT_EQ(lib(0x2B), 1u);
  rt::write32(cpu(), kSite, 0);
  cpu().regs.gpr[3] = 0;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { rt::call_guest(cpu(), kRenewal, testing::kReturnAddress); }),
            "TUL_PadRenewRawStatus: unknown word 0x00000000 at 0x80376a88");
}

}  // namespace
}  // namespace korv::game::patched_pad_raw
