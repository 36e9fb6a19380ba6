/*
 * Checks the state a new Cpu starts with and the rules for attaching things to it. Backend and
 * MMIO may be set once, the first address namer and return resolver win, and a later extension of
 * the same type replaces the earlier one. The remaining tests cover lookups that depend on such
 * hooks or on address ranges: address descriptions, the stack floor and word flags. Each test
 * builds its own Cpu, so nothing attached in one reaches another.
 */
#include <gtest/gtest.h>

#include "rt/cpu.h"
#include "rt/cpu_host.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::rt {
namespace {

// Does nothing in each override; it exists only so that there is a backend object to attach.
struct NullBackend : Backend {
  void call(Cpu&, u32) override {}
  void resume(Cpu&, u32, u32) override {}
  u64 instruction_count() const override { return 0; }
};

struct NullMmio : Mmio {
  u32 read(Cpu&, u32, u32) override { return 0; }
  void write(Cpu&, u32, u32, u32) override {}
};

TEST(Cpu, StartsEmpty) {
  auto cpu = new_cpu();
  EXPECT_EQ(cpu->memory.flags, 0);
  EXPECT_EQ(cpu->memory.ram[0x1803FFF], 0);
  EXPECT_EQ(cpu->regs.gpr[1], 0u);
  EXPECT_FALSE(cpu->host->backend);
  EXPECT_FALSE(cpu->host->mmio);
  EXPECT_EQ(cpu->watch_on, 0);
  EXPECT_EQ(cpu->call_depth, 0u);
  EXPECT_EQ(other_spr(*cpu, 1008), 0u);  // never written
  set_other_spr(*cpu, 1008, 7);
  EXPECT_EQ(other_spr(*cpu, 1008), 7u);
}

TEST(Cpu, SecondBackendOrMmioIsFatal) {
  auto cpu = new_cpu();
  set_backend(*cpu, std::make_unique<NullBackend>());
  EXPECT_EQ(fatal_text_of([&] { set_backend(*cpu, std::make_unique<NullBackend>()); }), "backend already set");
  set_mmio(*cpu, std::make_unique<NullMmio>());
  EXPECT_EQ(fatal_text_of([&] { set_mmio(*cpu, std::make_unique<NullMmio>()); }), "MMIO already set");
}

TEST(Cpu, FirstNamerAndResolverStay) {
  auto cpu = new_cpu();
  set_address_namer(*cpu, [](u32 a) -> std::optional<std::string> {
    if (a == 0x80003100) return "memset";
    return std::nullopt;
  });
  // This second namer is ignored without an error, unlike a second backend, which is fatal.
  set_address_namer(*cpu, [](u32) -> std::optional<std::string> { return "second"; });
  EXPECT_EQ(describe_address(*cpu, 0x80003100), "memset");
  set_return_resolver(*cpu, [](u32) { return std::optional<std::pair<u32, u32>>({1, 2}); });
  set_return_resolver(*cpu, [](u32) { return std::optional<std::pair<u32, u32>>({3, 4}); });
  EXPECT_EQ(cpu->host->return_resolver(0)->first, 1u);
}

TEST(Cpu, DescribeAddressFallsBackToHex) {
  auto cpu = new_cpu();
  EXPECT_EQ(describe_address(*cpu, 0x80003100), "0x80003100");
  EXPECT_EQ(describe_address(*cpu, 0x1C), "0x0000001C");
  EXPECT_EQ(describe_address(*cpu, 0x8006e7b8), "0x8006E7B8");
  set_address_namer(*cpu, [](u32) -> std::optional<std::string> { return std::nullopt; });
  EXPECT_EQ(describe_address(*cpu, 0x1C), "0x0000001C");
}

TEST(Cpu, StackFloor) {
  auto cpu = new_cpu();
  EXPECT_EQ(stack_floor(*cpu, 0x80400000, 0x100), 0x803FFF00u);
  // 0x10 - 0x100 would wrap around in 32 bits; the result stops at 0 instead.
  EXPECT_EQ(stack_floor(*cpu, 0x10, 0x100), 0u);
  // With bounds set, 0x80400000 - 0x100 = 0x803FFF00 falls below the stack's low end and is raised
  // to 0x803FFF80, while a size of 0x40 stays inside and is not adjusted. A top outside the bounds
  // gets the plain subtraction.
  set_stack_bounds(*cpu, [](Cpu&) { return std::optional<std::pair<u32, u32>>({0x803FFF80, 0x80400000}); });
  EXPECT_EQ(stack_floor(*cpu, 0x80400000, 0x100), 0x803FFF80u);  // kept inside the stack
  EXPECT_EQ(stack_floor(*cpu, 0x80400000, 0x40), 0x803FFFC0u);
  EXPECT_EQ(stack_floor(*cpu, 0x80500000, 0x100), 0x804FFF00u);  // top outside the bounds
}

struct Sdk {
  // This text is what the fatal message prints when the extension is absent.
  static constexpr std::string_view kTypeName = "korv_sdk::Sdk";
  int value = 0;
};

TEST(Cpu, ExtensionMap) {
  auto cpu = new_cpu();
  EXPECT_EQ(fatal_text_of([&] { get_extension<Sdk>(*cpu); }), "no korv_sdk::Sdk in this context");
  auto sdk = insert_extension(*cpu, std::make_shared<Sdk>(Sdk{5}));
  auto again = get_extension<Sdk>(*cpu);
  EXPECT_EQ(again.get(), sdk.get());
  EXPECT_EQ(again->value, 5);
  // The map lets go of the first object, but the shared pointer in again still owns it, so its
  // value remains 5.
  insert_extension(*cpu, std::make_shared<Sdk>(Sdk{6}));  // replaces the earlier one
  EXPECT_EQ(get_extension<Sdk>(*cpu)->value, 6);
  EXPECT_EQ(again->value, 5);  // an old handle stays valid
}

TEST(Cpu, WordFlagsCoverMainRamOnly) {
  auto cpu = new_cpu();
  ASSERT_NE(word_flag(*cpu, 0x80003100), nullptr);
  EXPECT_EQ(word_flag(*cpu, 0x80003100), word_flag(*cpu, 0xC0003100));  // both views share one byte
  EXPECT_EQ(word_flag(*cpu, 0x80003101), word_flag(*cpu, 0x80003100));
  EXPECT_NE(word_flag(*cpu, 0x817FFFFC), nullptr);
  // Four bytes from 0x817FFFFD would run past 0x81800000, so there is no flag, although an
  // unaligned address further down, such as 0x80003101, finds the flag of its word.
  EXPECT_EQ(word_flag(*cpu, 0x817FFFFD), nullptr);
  EXPECT_EQ(word_flag(*cpu, 0xE0000000), nullptr);
  EXPECT_EQ(word_flag(*cpu, 0xCC000000), nullptr);
  EXPECT_EQ(word_flag(*cpu, 0x00003100), nullptr);
}

}  // namespace
}  // namespace korv::rt
