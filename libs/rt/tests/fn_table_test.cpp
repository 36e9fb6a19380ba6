/*
 * Tests the table that maps guest addresses to host functions: entries go in and change through
 * register_fn, override_fn, pin_fn, set_fn_mode and unregister_fn, and the result is read back
 * with lookup_fn and the flag byte from word_flag. The precedence cases run from a table, each on
 * a fresh Cpu, so no entry or pin carries over to the next. Further tests cover addresses outside
 * main RAM, the order of the address list, the text made from argument registers, and the counts
 * of interpreted functions.
 */
#include <gtest/gtest.h>

#include "call_fixture.h"
#include "rt/bytes.h"
#include "rt/dispatch.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"

namespace korv::rt {
namespace {

// Only the addresses of these two matter: the tests store and compare them but never call them.
void host_a(Cpu&) {}
void host_b(Cpu&) {}

// Lies in main RAM, so it has the flag byte that is read after each precedence case.
constexpr u32 kAddr = 0x80004000;

struct RegistrationCase {
  const char* name;
  std::function<void(Cpu&)> steps;
  // Empty when the steps must leave no entry behind.
  std::optional<FnEntry> expected;
};

bool same_entry(const FnEntry& a, const FnEntry& b) {
  return a.host == b.host && a.kind == b.kind && a.mode == b.mode && a.pinned == b.pinned;
}

TEST(FnTable, RegistrationPrecedenceAndPins) {
  const RegistrationCase cases[] = {
      {"register", [](Cpu& c) { register_fn(c, kAddr, host_a, return_kind::r3); },
       FnEntry{host_a, return_kind::r3, fn_mode::port, false}},
      {"register over a pinned entry leaves it",
       [](Cpu& c) {
         // The second register_fn is ignored as a whole: host_a, f1, the interpret mode and the
         // pin all stay.
         register_fn(c, kAddr, host_a, return_kind::f1);
         set_fn_mode(c, kAddr, fn_mode::interpret);
         pin_fn(c, kAddr);
         register_fn(c, kAddr, host_b, return_kind::r3);
       },
       FnEntry{host_a, return_kind::f1, fn_mode::interpret, true}},
      {"register over an unpinned entry resets its mode",
       [](Cpu& c) {
         // Without a pin the last registration wins, and the lockstep mode set for host_a does not
         // pass to host_b.
         register_fn(c, kAddr, host_a, return_kind::f1);
         set_fn_mode(c, kAddr, fn_mode::lockstep);
         register_fn(c, kAddr, host_b, return_kind::none);
       },
       FnEntry{host_b, return_kind::none, fn_mode::port, false}},
      {"override replaces a pinned entry and unpins it",
       [](Cpu& c) {
         // override_fn takes no return kind, so the entry gets r3_r4_f1 in place of f1.
         register_fn(c, kAddr, host_a, return_kind::f1);
         set_fn_mode(c, kAddr, fn_mode::lockstep);
         pin_fn(c, kAddr);
         override_fn(c, kAddr, host_b);
       },
       FnEntry{host_b, return_kind::r3_r4_f1, fn_mode::port, false}},
      {"pin and set_fn_mode without an entry do nothing",
       [](Cpu& c) {
         pin_fn(c, kAddr);
         set_fn_mode(c, kAddr, fn_mode::lockstep);
       },
       std::nullopt},
      {"a pinned entry can be unregistered",
       [](Cpu& c) {
         register_fn(c, kAddr, host_a, return_kind::r3);
         pin_fn(c, kAddr);
         unregister_fn(c, kAddr);
       },
       std::nullopt},
      {"a pin does not survive unregistering",
       [](Cpu& c) {
         // If the pin outlived its entry, the second register_fn would be ignored, as in the
         // pinned case above.
         register_fn(c, kAddr, host_a, return_kind::r3);
         pin_fn(c, kAddr);
         unregister_fn(c, kAddr);
         register_fn(c, kAddr, host_b, return_kind::r3_half);
       },
       FnEntry{host_b, return_kind::r3_half, fn_mode::port, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto cpu = new_cpu();
    c.steps(*cpu);
    const std::optional<FnEntry> entry = lookup_fn(*cpu, kAddr);
    ASSERT_EQ(entry.has_value(), c.expected.has_value());
    if (entry) {
      EXPECT_TRUE(same_entry(*entry, *c.expected));
    }
    // The flag bit has to agree with the table after every sequence, including those that end with
    // no entry.
    EXPECT_EQ((*word_flag(*cpu, kAddr) & kWordHasEntry) != 0, c.expected.has_value());
  }
}

TEST(FnTable, EntriesOutsideMainRamHaveNoFlagByte) {
  auto cpu = new_cpu();
  register_fn(*cpu, 0xE0000100, host_a, return_kind::r3);
  override_fn(*cpu, 0xE0000200, host_b);
  EXPECT_TRUE(lookup_fn(*cpu, 0xE0000100));
  EXPECT_TRUE(lookup_fn(*cpu, 0xE0000200));
  unregister_fn(*cpu, 0xE0000100);
  EXPECT_FALSE(lookup_fn(*cpu, 0xE0000100));
  // The uncached view shares the flag byte of the cached one.
  register_fn(*cpu, 0xC0004000, host_a, return_kind::r3);
  EXPECT_TRUE(*word_flag(*cpu, 0x80004000) & kWordHasEntry);
}

TEST(FnTable, RegisteredAddressesAscend) {
  auto cpu = new_cpu();
  for (const u32 addr : {0x80300000u, 0x80003100u, 0xE0000000u, 0x80100000u})
    register_fn(*cpu, addr, host_a, return_kind::r3);
  // The order is by unsigned address, not by registration: 0x80300000 went in first and comes out
  // third.
  EXPECT_EQ(registered_addresses(*cpu), (std::vector<u32>{0x80003100, 0x80100000, 0x80300000, 0xE0000000}));
}

TEST(FnTable, DescribesArgumentRegisters) {
  auto cpu = new_cpu();
  const std::string hi = "Hi\n";
  // The extra byte is the terminating zero, which ends the guest text.
  write_bytes(*cpu, 0x80200000, std::span(reinterpret_cast<const u8*>(hi.c_str()), hi.size() + 1));
  const std::string odd = "say \"a\\b\"\t";
  write_bytes(*cpu, 0x80200100, std::span(reinterpret_cast<const u8*>(odd.c_str()), odd.size() + 1));
  auto& r = cpu->regs.gpr;
  r[3] = 0;
  r[4] = 0x80200000;
  r[5] = 0x80200100;
  r[6] = 0x803FFF00;  // inside the stack range
  r[7] = 0x80400000;  // the range's end is outside it: an empty text there
  r[8] = 0xDEADBEEF;
  // The register range is half open: 3 to 9 describes r3 to r8, six texts. The last two arguments
  // bound the stack range, also half open.
  EXPECT_EQ(describe_arg_registers(*cpu, 3, 9, 0x803F0000, 0x80400000),
            (std::vector<std::string>{"0x0", "\"Hi\\n\"", "\"say \\\"a\\\\b\\\"\\t\"", "a local", "\"\"",
                                      "0xDEADBEEF"}));
  // 0 counts as a local when it lies in the range.
  EXPECT_EQ(describe_arg_registers(*cpu, 3, 4, 0, 0x100), std::vector<std::string>{"a local"});
  // Equal bounds name no register at all.
  EXPECT_TRUE(describe_arg_registers(*cpu, 5, 5, 0, 0).empty());
}

class InterpretCounts : public CallTest {};

TEST_F(InterpretCounts, CountOnlyAfterTheFirstClear) {
  with_interpreter();
  const u32 a = guest_fn("empty_a");
  const u32 b = guest_fn("empty_b");
  const u32 c = guest_fn("empty_c");
  interpret(*cpu, a);
  EXPECT_TRUE(interpret_counts(*cpu).empty());
  clear_interpret_counts(*cpu);
  for (const u32 addr : {c, b, a, c, b}) interpret(*cpu, addr);
  // The highest count comes first. The run of a before the first clear is not counted, so a has 1;
  // b and c tie at 2, and b is listed first although c ran first.
  EXPECT_EQ(interpret_counts(*cpu), (std::vector<std::pair<u32, u64>>{{b, 2}, {c, 2}, {a, 1}}));
  clear_interpret_counts(*cpu);
  EXPECT_TRUE(interpret_counts(*cpu).empty());
}

}  // namespace
}  // namespace korv::rt
