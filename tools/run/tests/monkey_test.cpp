// The random input as the game sees it: the status records the replaced
// controller read writes into guest memory.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "bare_sdk.h"
#include "rt/bytes.h"
#include "run/monkey.h"
#include "run/pad_unplug.h"
#include "scoped_env.h"
#include "sdk/pads.h"

namespace korv::run {
namespace {

using Env = std::vector<std::pair<std::string, std::string>>;
using Records = std::vector<std::vector<u8>>;  // per read, the four 12-byte records

// Guest address passed to the read in r3 and then read back from, so both uses have to name the
// same place.
constexpr u32 kRecords = 0x80400000;
// The 0xFF at byte 10 is the record's error field, -1 as a signed byte. Buttons, sticks and
// triggers are zero.
const std::vector<u8> kNoController = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0};

// Each call builds its own guest and starts the random input again, so results of two calls can be
// compared from their first read on. The environment settings are in place before the setup calls
// and last through the reads.
Records pad_reads(u64 seed, const Env& settings, int reads, bool scripted_matches = false) {
  BareSdk bare;
  ScopedEnv env(settings);
  apply_pad_unplug_setting(*bare.sdk);
  start_monkey(*bare.sdk, seed, scripted_matches);
  Records records;
  for (int read = 0; read < reads; ++read) {
    // In the PowerPC calling convention r3 carries the first argument and also the result, so the
    // address is loaded again for each read.
    bare.cpu->regs.gpr[3] = kRecords;
    sdk::hle_pad_read(*bare.cpu);
    records.push_back(rt::read_guest_bytes(*bare.cpu, kRecords, 0, 4 * sdk::kPadStatusSize));
  }
  return records;
}

std::vector<u8> port_record(const std::vector<u8>& read, u32 port) {
  // Port 2, for example, takes bytes 24 to 35 of the 48.
  const auto first = read.begin() + sdk::kPadStatusSize * port;
  return std::vector<u8>(first, first + sdk::kPadStatusSize);
}

u16 buttons(const std::vector<u8>& read, u32 port) {
  // Guest memory is big-endian: bytes 0x02, 0x00 give 0x0200.
  return u16(read[sdk::kPadStatusSize * port] << 8 | read[sdk::kPadStatusSize * port + 1]);
}

TEST(MonkeyTest, OneSeedGivesOneSequenceOfRecords) {
  // Forty reads at the default hold are six full holds and four reads of a seventh, so changes are
  // due at reads 6, 12 and so on up to 36, and nowhere between.
  const Records first = pad_reads(5, {}, 40);
  EXPECT_EQ(pad_reads(5, {}, 40), first);
  EXPECT_NE(pad_reads(6, {}, 40), first);
  // Each drawn state holds for six reads by default, for MONKEY_HOLD reads
  // when it is set.
  for (std::size_t read = 1; read < first.size(); ++read)
    EXPECT_EQ(first[read] == first[read - 1], read % kDefaultMonkeyHold != 0) << read;
  const Records every_read = pad_reads(5, {{"MONKEY_HOLD", "1"}}, 10);
  for (std::size_t read = 1; read < every_read.size(); ++read) EXPECT_NE(every_read[read], every_read[read - 1]);
  // A hold of 0 behaves as a hold of 1.
  EXPECT_EQ(pad_reads(5, {{"MONKEY_HOLD", "0"}}, 10), every_read);
}

TEST(MonkeyTest, UnpluggedPortsStayEmptyAndThePlayedOnesMove) {
  const Records reads = pad_reads(9, {{"PAD_UNPLUG", "0,2"}}, 60);
  bool port1_moved = false;
  for (const std::vector<u8>& read : reads) {
    EXPECT_EQ(port_record(read, 0), kNoController);
    EXPECT_EQ(port_record(read, 2), kNoController);
    EXPECT_NE(port_record(read, 3), kNoController);
    // Neighbouring reads within one hold are equal, so one difference from the first read anywhere
    // in the sixty is enough.
    port1_moved = port1_moved || port_record(read, 1) != port_record(reads.front(), 1);
  }
  EXPECT_TRUE(port1_moved);
}

TEST(MonkeyTest, BAndStartArePressedOnlyWhenAllowed) {
  constexpr u16 kB = 0x0200;
  constexpr u16 kStart = 0x1000;
  // Combines the buttons of every port over all reads, so a single press anywhere leaves its bit
  // set.
  const auto pressed = [](const Records& reads) {
    u16 any = 0;
    for (const std::vector<u8>& read : reads)
      for (u32 port = 0; port < 4; ++port) any |= buttons(read, port);
    return any;
  };
  const Env hold_one = {{"MONKEY_HOLD", "1"}};
  EXPECT_EQ(pressed(pad_reads(3, hold_one, 100)) & (kB | kStart), kStart);
  // MONKEY_B allows B by being set at all, even to an empty value.
  EXPECT_EQ(pressed(pad_reads(3, {{"MONKEY_HOLD", "1"}, {"MONKEY_B", ""}}, 100)) & (kB | kStart), kB | kStart);
  // With scripted matches neither button may appear.
  EXPECT_EQ(pressed(pad_reads(3, hold_one, 100, true)) & (kB | kStart), 0);
}

}  // namespace
}  // namespace korv::run
