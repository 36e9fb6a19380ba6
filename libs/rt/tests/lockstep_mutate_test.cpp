// Mutated and directed lockstep checks of the fixture function mixer.
#include "rt/lockstep_mutate.h"

#include "lockstep_fixture.h"

namespace korv::rt {
namespace {

constexpr u32 kRecord = 0x80005100;  // mixer's {a, b, result}

// Works as r3 = b * r4 + a while b, taken as signed, is below 100, and gives big_result otherwise.
// With a = 3, b = 5 and r4 = 10 that is 53. The two ports below differ just in big_result, so they
// part only once b reaches 100.
void mixer_body(Cpu& cpu, u32 big_result) {
  auto& r = cpu.regs.gpr;
  // Noted before any store, so each run of the port logs the inputs it was handed, changed or not.
  // Tests count runs by the length of this list.
  host_log(cpu).port_inputs.push_back(
      fmt::format("{:08X} {:08X} {:08X} {:08X}", r[3], r[4], read32(cpu, r[3]), read32(cpu, r[3] + 4)));
  r[5] = read32(cpu, r[3]);
  r[6] = read32(cpu, r[3] + 4);
  r[7] = i32(r[6]) < 100 ? r[6] * r[4] + r[5] : big_result;
  // The result is stored through r3 before r3 itself becomes the return value; swapping the two
  // lines would lose the record's address.
  write32(cpu, r[3] + 8, r[7]);
  r[3] = r[7];
}
void mixer_port(Cpu& cpu) { mixer_body(cpu, 1); }
// Wrong on the path the clean inputs never take.
void mixer_wrong_when_big(Cpu& cpu) { mixer_body(cpu, 2); }

// Readies a machine for one call of mixer with `mutations` changed runs on top of the clean one.
// The inputs take the small path and give 53; a test that needs another a or b overwrites the
// record afterwards, before the call.
void set_up_mixer(Machine& m, HostFn port, u64 seed, u32 mutations) {
  m.port("mixer", port, return_kind::r3);
  m.cpu->host->stop_arg_counts[sym("mixer")] = StopArgCounts{2, 0};
  m.state().rng = seed;
  m.state().mutate_count = mutations;
  m.state().keep_count = 100;
  write32(*m.cpu, kRecord, 3);
  write32(*m.cpu, kRecord + 4, 5);
  m.cpu->regs.gpr[3] = kRecord;
  m.cpu->regs.gpr[4] = 10;
}

// Machines a and b share a seed, `other` has its own, and `clean` runs with no mutations as the
// reference for the final state.
TEST(LockstepMutations, TheSameSeedGivesTheSameMutationsAndTheCleanState) {
  Machine a, b, other, clean;
  set_up_mixer(a, &mixer_port, 12345, 8);
  set_up_mixer(b, &mixer_port, 12345, 8);
  set_up_mixer(other, &mixer_port, 999, 8);
  set_up_mixer(clean, &mixer_port, 12345, 0);
  for (Machine* m : {&a, &b, &other, &clean}) m->call("mixer");

  // One clean run plus the 8 mutated ones. Entry 0 is the clean run, which is why the later
  // comparisons are made against it.
  ASSERT_EQ(a.log().port_inputs.size(), 9u);
  EXPECT_EQ(a.log().port_inputs, b.log().port_inputs);
  EXPECT_NE(a.log().port_inputs, other.log().port_inputs);
  EXPECT_EQ(a.log().port_inputs[0], "80005100 0000000A 00000003 00000005");
  std::size_t changed = 0;
  // Adds 1 for each run whose inputs differ from the clean ones. Only a count above zero is
  // required, as a mutation may leave these four words as they were.
  for (const std::string& inputs : a.log().port_inputs) changed += inputs != a.log().port_inputs[0];
  EXPECT_GT(changed, 0u);
  // A pointer argument is never replaced.
  for (const std::string& inputs : a.log().port_inputs) EXPECT_TRUE(inputs.starts_with("80005100 "));

  EXPECT_EQ(a.stats("mixer").checks, 9u);
  EXPECT_EQ(a.stats("mixer").strict_mismatches, 0u);
  // Counts calls that were followed by mutations, not single mutated runs: 8 mutations after one
  // call still make 1.
  EXPECT_EQ(a.state().mutation_passes[sym("mixer")], 1u);
  EXPECT_EQ(a.cpu->strict, 0);
  EXPECT_EQ(clean.log().port_inputs.size(), 1u);
  // The mutated runs must leave no trace: registers and memory end as on the machine that ran
  // none.
  expect_same_state(*a.cpu, *clean.cpu);
}

// The port is wrong only for b of 100 or more, so the clean check with b = 5 passes, and the fault
// shows only if a mutation pushes b over the limit of the compare.
TEST(LockstepMutations, DirectedMutationFlipsTheCompareItGathered) {
  Machine m;
  set_up_mixer(m, &mixer_wrong_when_big, 7, 3);
  const u32 compare = sym("mixer_compare");
  m.state().directed = 1;
  m.state().directed_targets[sym("mixer")] = {LockstepTarget{target_kind::compare, compare, 100, 0, 0}};
  ::testing::internal::CaptureStderr();
  m.call("mixer");
  const std::string err = ::testing::internal::GetCapturedStderr();

  // The clean run ties the compare to the address its value was loaded from. That address is what
  // a directed mutation then rewrites, 5 to 0x64 (100) here.
  EXPECT_EQ(m.state().loads_by_pc[compare], (std::vector<u32>{kRecord + 4}));
  const auto seen = m.state().compare_records.find({compare, kRecord + 4});
  ASSERT_NE(seen, m.state().compare_records.end());
  EXPECT_EQ(seen->second.value, 5u);
  EXPECT_EQ(seen->second.size, 4u);
  // Pass 0 makes b 99, pass 2 makes it 100: the port's other path.
  EXPECT_NE(err.find(fmt::format("  mixer call 4 had its inputs changed: 0x80005104 0x5->0x64 (for the compare at "
                                 "0x{:08X})\n",
                                 compare)),
            std::string::npos)
      << err;
  // A mismatch under changed inputs counts as strict and leaves the ordinary count at 0. Call 1 is
  // the clean check, so call 4 in the message is the third mutated one, pass 2.
  EXPECT_GE(m.stats("mixer").strict_mismatches, 1u);
  EXPECT_EQ(m.stats("mixer").mismatches, 0u);
  ASSERT_FALSE(m.state().kept_reports.empty());
  EXPECT_TRUE(m.state().kept_reports.back().strict);
  // The mutated b has been put back, and r3 holds the clean result, 5 * 10 + 3 = 53.
  EXPECT_EQ(read32(*m.cpu, kRecord + 4), 5u);
  EXPECT_EQ(m.cpu->regs.gpr[3], 53u);
}

TEST(LockstepMutations, GatheringNotesLoadsAtListedInstructions) {
  Machine m;
  set_up_mixer(m, &mixer_port, 7, 1);
  // For a load target the high half of the packed operand is the base value, 100, and the last
  // field is the range, 3.
  m.state().directed_targets[sym("mixer")] = {
      LockstepTarget{target_kind::load, sym("mixer_load_b"), (u64(100) << 32) | 4, target_op::range, 3}};
  m.call("mixer");
  EXPECT_EQ(m.state().loads_by_pc[sym("mixer_load_b")], (std::vector<u32>{kRecord + 4}));
  EXPECT_TRUE(m.state().compare_records.empty());  // no compare target: no value tracing

  // Directed: forced draws pick the candidate and the value.
  m.state().forced_draw = 1;
  // The call above has to come first, since it gathers the address that is changed here. Draw 1
  // gives 100 + 1 % 3 = 101, or 0x65. With one target listed, asking for index 1 finds nothing.
  EXPECT_EQ(apply_site(*m.cpu, sym("mixer"), 0, 1), "0x80005104 0x5->0x65");
  EXPECT_EQ(read32(*m.cpu, kRecord + 4), 101u);
  EXPECT_EQ(apply_site(*m.cpu, sym("mixer"), 1, 1), std::nullopt);
}

// A load compared with another load: b is set to a (within one) and the
// port's other path shows.
TEST(LockstepMutations, DirectedMutationSetsALoadToAnotherLoadsValue) {
  // With a = 150 and b = 5 the clean run still takes the small path and returns 5 * 10 + 150 =
  // 200. Setting b to a - 1 = 149 (0x95) crosses 100 and reaches the wrong branch.
  Machine m;
  set_up_mixer(m, &mixer_wrong_when_big, 7, 1);
  write32(*m.cpu, kRecord, 150);  // a; b stays 5
  const u32 load_b = sym("mixer_load_b");
  const u32 load_a = sym("mixer");
  m.state().directed = 1;
  m.state().directed_targets[sym("mixer")] = {
      LockstepTarget{target_kind::load_pair, load_b, (u64(4) << 32) | load_a, 0, 0}};
  ::testing::internal::CaptureStderr();
  m.call("mixer");
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(m.state().loads_by_pc[load_b], (std::vector<u32>{kRecord + 4}));
  EXPECT_EQ(m.state().loads_by_pc[load_a], (std::vector<u32>{kRecord}));
  // The one mutated check is directed, its draw forced to 0: a - 1.
  EXPECT_NE(err.find("  mixer call 2 had its inputs changed: 0x80005104 0x5->0x95 (as 0x80005100)\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(m.stats("mixer").strict_mismatches, 1u);
  EXPECT_EQ(read32(*m.cpu, kRecord + 4), 5u);
  EXPECT_EQ(m.cpu->regs.gpr[3], 200u);

  // Within one either way, and a byte-sized pair.
  const struct {
    u64 forced;
    u32 size;
    u32 a, b;
    std::string text;
    u32 b_after;
  } cases[] = {
      {1, 4, 150, 5, "0x80005104 0x5->0x96 (as 0x80005100)", 150},
      {2, 4, 150, 5, "0x80005104 0x5->0x97 (as 0x80005100)", 151},
      {1, 1, 0x11223344, 0x55667788, "0x80005104 0x55->0x11 (as 0x80005100)", 0x11667788},
  };
  // A load pair packs the access size in the high half and the other load's address in the low
  // half. The new value is a + draw - 1. With size 1 only the first byte in memory changes, the
  // top one of the big-endian word: 0x55667788 becomes 0x11667788.
  for (const auto& c : cases) {
    write32(*m.cpu, kRecord, c.a);
    write32(*m.cpu, kRecord + 4, c.b);
    m.state().directed_targets[sym("mixer")] = {
        LockstepTarget{target_kind::load_pair, load_b, (u64(c.size) << 32) | load_a, 0, 0}};
    m.state().forced_draw = c.forced;
    EXPECT_EQ(apply_site(*m.cpu, sym("mixer"), 0, 1), c.text);
    EXPECT_EQ(read32(*m.cpu, kRecord + 4), c.b_after) << c.text;
    EXPECT_EQ(read32(*m.cpu, kRecord), c.a);
  }
}

// A register target holds its operand in the second field and the register number in the third. No
// call is made first, because a register needs no gathered address. Range gives 0x20 + 11 % 8 =
// 0x23, and equal gives 0x40 + 2 - 1 = 0x41.
TEST(LockstepMutations, DirectedRegisterTargets) {
  Machine m;
  Cpu& cpu = *m.cpu;
  const struct {
    LockstepTarget target;
    u64 forced;
    std::optional<std::string> text;
    u32 r5;
  } cases[] = {
      {{target_kind::reg, 0x10, 5, target_op::xor_with, 0}, 0, "r5 0x64->0x74", 0x74},
      {{target_kind::reg, 0x20, 5, target_op::range, 8}, 11, "r5 0x64->0x23", 0x23},
      {{target_kind::reg, 0x40, 5, target_op::equal, 0}, 2, "r5 0x64->0x41", 0x41},
      {{target_kind::reg, 0, 5, target_op::float_pattern, 0}, 1, "r5 0x64->0x3F800000", 0x3F800000},
      {{target_kind::reg, 0x10, 32, target_op::xor_with, 0}, 0, std::nullopt, 100},  // no register 32
  };
  for (const auto& c : cases) {
    cpu.regs.gpr[5] = 100;
    m.state().directed_targets[sym("leaf")] = {c.target};
    m.state().forced_draw = c.forced;
    EXPECT_EQ(apply_site(cpu, sym("leaf"), 0, 1), c.text);
    EXPECT_EQ(cpu.regs.gpr[5], c.r5);
  }
}

TEST(LockstepMutations, MutateByteRules) {
  Machine m;
  std::vector<std::string> changes;
  m.state().forced_draw = 0;  // even: flip bit 0
  write32(*m.cpu, 0x80005200, 0xCD001234);
  // An even draw would turn the leading 0xCD into 0xCC, so the byte is left alone.
  mutate_byte(*m.cpu, 0x80005200, changes);  // would read as a hardware address
  EXPECT_EQ(read32(*m.cpu, 0x80005200), 0xCD001234u);
  write32(*m.cpu, 0x80005204, 0x80001000);
  // This is the last byte of the word at 0x80005204, so the pointer test looks at the whole
  // aligned word around the byte.
  mutate_byte(*m.cpu, 0x80005207, changes);  // the word is a pointer
  EXPECT_EQ(read32(*m.cpu, 0x80005204), 0x80001000u);
  mutate_byte(*m.cpu, 0xE0000000, changes);  // not RAM
  m.state().read_only_ranges = {{0x80005300, 0x80005310}};
  mutate_byte(*m.cpu, 0x80005304, changes);
  // None of the four refused bytes may add an entry; the list names only bytes that did change.
  EXPECT_TRUE(changes.empty());
  write32(*m.cpu, 0x80005208, 0x12345678);
  mutate_byte(*m.cpu, 0x80005208, changes);
  m.state().forced_draw = 0x4B;  // odd: this byte
  mutate_byte(*m.cpu, 0x8000520B, changes);
  EXPECT_EQ(changes, (std::vector<std::string>{"0x80005208 12->13", "0x8000520B 78->4B"}));
  EXPECT_EQ(read32(*m.cpu, 0x80005208), 0x1334564Bu);
}

TEST(LockstepMutations, MutationValues) {
  Machine m;
  Cpu& cpu = *m.cpu;
  struct Case {
    u64 forced;
    u32 old, operand, op, range;
    u64 divisor;
    u32 expected;
  };
  // Range is operand + draw / divisor % range: 14 / 2 = 7, 7 % 5 = 2, so 10 becomes 12. The float
  // draws 3, 4 and 5 negate, double and halve the old 1.5. Equal is operand + draw - 1, but the
  // old value 0x80001000 with operand 0 gives 0, not 0xFFFFFFFF.
  const std::vector<Case> cases = {
      {0, 0xF0, 0x0F, target_op::xor_with, 0, 1, 0xFF},
      {7, 0, 10, target_op::range, 5, 1, 12},
      {7, 0, 10, target_op::range, 0, 1, 10},  // a range of 0 counts as 1
      {14, 0, 10, target_op::range, 5, 2, 12},  // the forced draw is divided
      {1, 0, 0, target_op::float_pattern, 0, 1, 0x3F800000},
      {3, 0x3FC00000, 0, target_op::float_pattern, 0, 1, 0xBFC00000},
      {4, 0x3FC00000, 0, target_op::float_pattern, 0, 1, 0x40400000},
      {5, 0x3FC00000, 0, target_op::float_pattern, 0, 1, 0x3F400000},
      {7, 0, 0, target_op::float_pattern, 0, 1, 0xC9742400},
      {0, 0x80001000, 0, target_op::equal, 0, 1, 0},
      {0, 5, 100, target_op::equal, 0, 1, 99},
      {2, 5, 100, target_op::equal, 0, 1, 101},
  };
  for (const Case& c : cases) {
    m.state().forced_draw = c.forced;
    EXPECT_EQ(mutation_value(cpu, c.old, c.operand, c.op, c.range, c.divisor), c.expected)
        << "op " << c.op << " forced " << c.forced;
  }
  // A forced draw would hide the generator, so it is cleared first. A xorshift state of 0 would
  // stay 0 for ever. From 1, shifts of 13 left, 7 right and 17 left give 0x2001, 0x2041 and then
  // 0x40822041.
  m.state().forced_draw.reset();
  m.state().rng = 0;  // 0 is replaced by 1 before the draw
  EXPECT_EQ(draw(cpu), 0x40822041u);
}

TEST(LockstepMutations, CalleeResultsBecomeTheOneShotStub) {
  Machine m;
  m.state().directed_targets[sym("leaf")] = {LockstepTarget{target_kind::call, sym("pinned"), 0, 0, 0}};
  const std::vector<std::pair<u64, std::string>> cases = {
      {0, "pinned returns r3 0x0, f1 0"},
      {3, "pinned returns r3 0x2, f1 0.5"},
      {9, "pinned returns r3 0x2, f1 -91"},
      {4, "pinned returns r3 0x4, f1 -96"},
  };
  // One draw settles both results. For draws 4 and 9, f1 is the draw less 100: -96 and -91.
  for (const auto& [forced, text] : cases) {
    m.state().forced_draw = forced;
    EXPECT_EQ(apply_site(*m.cpu, sym("leaf"), 0, 1), text);
  }
  ASSERT_TRUE(m.cpu->host->one_shot_stub);
  EXPECT_EQ(m.cpu->host->one_shot_stub->addr, sym("pinned"));
}

TEST(LockstepMutations, NoMutationsNoReadLog) {
  // A fresh machine for each count, so the call and check totals start from zero.
  for (u32 mutations : {0u, 1u}) {
    Machine m;
    m.port("callpin", [](Cpu& cpu) {
      Frame frame = frame_enter(cpu, 16);
      call_guest(cpu, sym("pinned"), sym("callpin_after"));
      cpu.regs.gpr[3] += 100;
    }, return_kind::r3);
    m.state().mutate_count = mutations;
    m.call("callpin");
    // pinned_host sets this flag when it finds a read log active during its call, which must
    // happen only if mutated checks are to follow.
    EXPECT_EQ(m.log().read_log_seen, mutations != 0);
    EXPECT_EQ(m.log().pinned_calls, 1u);  // the mutated checks stub it
    EXPECT_EQ(m.stats("callpin").checks, 1u + mutations);
  }
}

}  // namespace
}  // namespace korv::rt
