// The host routines standing in for the guest's inline square root and its
// inline absolute value through a stack slot: result bits and slot stores
// against the guest's inline code, interpreted, in both floating-point modes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/shared/square_root.h"
#include "game/testing/callee_saved.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "mem/memory.h"
#include "msl_math_fixture.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/call.h"

// The guest's inline sequences, wrapped as functions, are run in an interpreter, and the host
// routines are run on the same processor state and stack slot. Both go through one logging helper
// that returns the result's bits and the memory writes made on the way, so a run compares as a
// pair. One test sweeps groups of special and random arguments through each routine; the others
// pin chosen inputs to written-out results, which would also catch an error shared by both sides.
// The floating-point mode is set by a scope object that must outlive the runs it covers.
const korv::testing::GuestCode& guest_code_square_root();

namespace korv::game::msl_tests {
namespace {

using Stores = std::vector<std::string>;

constexpr u32 kSlot = testing::kStackTop - 16;
// Filled in before each logged run, so a slot that was not written can be recognised by its
// content.
constexpr u32 kUntouched = 0xA5A5A5A5;

// The result is kept as bits because NaNs do not compare equal as floating-point values and the
// two zeros do.
struct Outcome {
  u64 result = 0;
  Stores stores;
};

class InlineCode {
 public:
  InlineCode() { bench_.load(guest_code_square_root()); }

  rt::Cpu& cpu() { return bench_.cpu(); }

  // The guest's inline code wrapped as the function `name`, interpreted.
  Outcome guest(const char* name, u64 x) {
    rt::Cpu& c = cpu();
    // Both halves of the paired register get the argument, so nothing from an earlier run stays in
    // the second half; the answer is read from the first.
    c.regs.fpr[1] = {ppc::double_of(x), ppc::double_of(x)};
    c.regs.gpr[3] = kSlot;
    return logged([&] {
      testing::call_keeping_callee_saved(c, guest_code_square_root().symbol(name), testing::kReturnAddress);
      return c.regs.fpr[1].ps0;
    });
  }

  template <class Body>
  Outcome logged(Body&& body) {
    // The slot is reset before logging begins, otherwise this write would appear among the stores
    // of the routine.
    rt::write32(cpu(), kSlot, kUntouched);
    mem::begin_write_log(cpu().memory);
    const f64 result = body();
    return {ppc::bits_of(result), testing::store_texts(mem::end_write_log(cpu().memory))};
  }

 private:
  testing::LockstepBench bench_;
};

// Gives the host routines one signature so that a single loop can drive them; guest_sqrtf needs
// neither the processor nor the slot, and its wrapper ignores both.
struct Routine {
  const char* name;
  const char* guest;
  f64 (*host)(rt::Cpu&, f64, u32);
};

const Routine kRoutines[] = {
    {"guest_sqrtf", "sqrtf_inline", [](rt::Cpu&, f64 x, u32) { return guest_sqrtf(x); }},
    {"guest_sqrtf_to_slot", "sqrtf_to_slot",
     [](rt::Cpu& cpu, f64 x, u32 slot) { return guest_sqrtf_to_slot(cpu, x, slot); }},
    {"fabsf_in_slot", "fabsf_slot", [](rt::Cpu& cpu, f64 x, u32 slot) { return fabsf_in_slot(cpu, x, slot); }},
};

std::vector<ArgGroup> root_args() {
  ArgGroup subnormals{"subnormal doubles",
                      {0x0000000000000001, 0x0008000000000000, 0x000FFFFFFFFFFFFF, 0x0000000080000000}};
  ArgGroup positive{"random positive singles", {}};
  std::mt19937_64 random(0x5027);
  // The mask is shifted right by 0 to 51 places, leaving between 52 and 1 low bits, so the values
  // spread over the subnormal magnitudes instead of crowding at the top. The exponent bits stay
  // zero throughout.
  for (int n = 0; n < 200; ++n) subnormals.args.push_back(random() & (0x000FFFFFFFFFFFFF >> (random() % 52)));
  // Clearing the top bit of the single removes its sign before it is widened to a double.
  for (int n = 0; n < 2000; ++n) positive.args.push_back(widened(u32(random()) & 0x7FFFFFFF));
  return {special_singles(), non_single_doubles(),         subnormals,
          positive,          random_singles(0x5028, 1000), moderate_singles(0x5029, 500)};
}

TEST(SquareRoot, TheHostRoutinesMatchTheGuestInlineCode) {
  InlineCode code;
  const std::vector<ArgGroup> groups = root_args();
  for (const u8 mode : kBothModes) {
    // Set outside the inner loops, so guest and host run under the same mode; the mode changes
    // some results, as the infinity row of the next test shows.
    const FpModeScope scope(mode);
    for (const Routine& routine : kRoutines) {
      std::size_t failures = 0;
      for (const ArgGroup& group : groups) {
        for (const u64 x : group.args) {
          const Outcome guest = code.guest(routine.guest, x);
          const Outcome host = code.logged([&] { return routine.host(code.cpu(), ppc::double_of(x), kSlot); });
          if (guest.result == host.result && guest.stores == host.stores) continue;
          // Failures past the twelfth are counted but not printed, so a broken routine does not
          // flood the output; the total is still checked below.
          if (++failures > 12) continue;
          ADD_FAILURE() << fmt::format(
              "{}({}) in fp mode {} ({}): {} with stores [{}], the guest code gives {} with [{}]", routine.name,
              hex64(x), mode, group.name, hex64(host.result), fmt::join(host.stores, ", "), hex64(guest.result),
              fmt::join(guest.stores, ", "));
        }
      }
      EXPECT_EQ(failures, 0u) << routine.name << " in fp mode " << int(mode);
    }
  }
}

// Arguments above zero go through the root computation and the others come back unchanged,
// including -0 and a signalling NaN whose quiet bit must stay clear. Infinity counts as above zero
// and yields a NaN whose sign depends on the mode.
TEST(SquareRoot, EdgeArgumentsGiveTheGuestsResults) {
  struct Case {
    const char* name;
    u64 x;
    u64 mode0, mode1;
  };
  const Case cases[] = {
      {"4 gives 2 exactly", ppc::bits_of(4.0), ppc::bits_of(2.0), ppc::bits_of(2.0)},
      {"2 gives the single nearest the root", ppc::bits_of(2.0), widened(0x3FB504F3), widened(0x3FB504F3)},
      {"+inf gives a NaN", 0x7FF0000000000000, 0x7FF8000000000000, 0xFFF8000000000000},
      {"-4 is returned", ppc::bits_of(-4.0), ppc::bits_of(-4.0), ppc::bits_of(-4.0)},
      {"-0 is returned", 0x8000000000000000, 0x8000000000000000, 0x8000000000000000},
      {"+0 is returned", 0, 0, 0},
      {"-inf is returned", 0xFFF0000000000000, 0xFFF0000000000000, 0xFFF0000000000000},
      {"a signalling NaN is returned", 0x7FF0000000000001, 0x7FF0000000000001, 0x7FF0000000000001},
  };
  InlineCode code;
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("{} (fp mode {})", c.name, mode));
      const u64 expected = mode == 0 ? c.mode0 : c.mode1;
      EXPECT_EQ(hex64(ppc::bits_of(guest_sqrtf(ppc::double_of(c.x)))), hex64(expected));
      const Outcome slot = code.logged([&] { return guest_sqrtf_to_slot(code.cpu(), ppc::double_of(c.x), kSlot); });
      EXPECT_EQ(hex64(slot.result), hex64(expected));
      // This is false for a NaN as well as for zero and negatives, so those inputs must leave the
      // slot with its fill pattern. For 4 the slot must hold the single 2.0.
      const bool above_zero = ppc::double_of(c.x) > 0;
      EXPECT_EQ(slot.stores.size(), above_zero ? 1u : 0u) << "the slot is written once, only above zero";
      EXPECT_EQ(rt::read32(code.cpu(), kSlot), above_zero ? ppc::stfs_bits(ppc::double_of(expected)) : kUntouched);
    }
  }
  // The largest single has a finite root; the smallest denormal, a normal double, one too.
  for (const u32 x : {0x7F7FFFFFu, 0x00000001u}) {
    const f64 root = guest_sqrtf(ppc::double_of(widened(x)));
    EXPECT_TRUE(std::isfinite(root) && root > 0) << fmt::format("{:08X}: {}", x, root);
  }
}

// Two stores are expected, in order: the argument narrowed to a single, then the same word with
// its sign bit cleared. For -2.5 that is C0200000, then 40200000. The second store happens even
// when the value was already positive. The result matches the second word widened again, so the
// low bits 0x123 of the NaN are lost.
TEST(SquareRoot, FabsfInSlotStoresTheSingleThenItsAbsoluteValue) {
  struct Case {
    u64 x;
    Stores stores;
    u64 result;
  };
  const std::string slot = fmt::format("{:08X}: ", kSlot);
  const Case cases[] = {
      {ppc::bits_of(-2.5), {slot + "C0200000", slot + "40200000"}, ppc::bits_of(2.5)},
      {ppc::bits_of(1.5), {slot + "3FC00000", slot + "3FC00000"}, ppc::bits_of(1.5)},
      {0x8000000000000000, {slot + "80000000", slot + "00000000"}, 0},
      {0xFFF8000000000123, {slot + "FFC00000", slot + "7FC00000"}, 0x7FF8000000000000},
  };
  InlineCode code;
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("fabsf_in_slot({}) in fp mode {}", hex64(c.x), mode));
      const Outcome out = code.logged([&] { return fabsf_in_slot(code.cpu(), ppc::double_of(c.x), kSlot); });
      EXPECT_EQ(out.stores, c.stores);
      EXPECT_EQ(hex64(out.result), hex64(c.result));
    }
  }
}

}  // namespace
}  // namespace korv::game::msl_tests
