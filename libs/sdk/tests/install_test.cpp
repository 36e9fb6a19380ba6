/*
 * Installs the SDK layer on a new Cpu and checks what it leaves there: services on the host,
 * replaced guest functions in the function table, stop addresses and hooks. Each test builds its
 * own Cpu, so no state passes between them. sdk_install has to run before get_sdk or a guest call
 * by symbol can work. The last two tests cover a Cpu that never had an Sdk and one whose Sdk has
 * been dropped.
 */
#include <gtest/gtest.h>

#include "rt/access.h"
#include "rt/call.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/hooks.h"
#include "rt/sprs.h"
#include "sdk/card_slot.h"
#include "sdk/events.h"
#include "sdk/guest_symbols.h"
#include "sdk/sdk.h"
#include "sdk_fixture.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::sdk {
namespace {

std::shared_ptr<CardSlot> blank_card() { return std::get<std::shared_ptr<CardSlot>>(open_memory_card(std::nullopt)); }

void other_body(Cpu& cpu) { cpu.regs.gpr[3] = 0xBAD; }

constexpr const char* kReplaced[] = {
    "OSReport",       "OSVozaz",        "OSResetSystem",       "OSInitAlarm",       "OSSetAlarm",
    "OSSetPeriodicAlarm", "OSCancelAlarm", "OSSleepThread",     "OSWakeupThread",    "__OSReschedule",
    "__OSInitAudioSystem", "__OSInitMemoryProtection", "SIInit", "__OSInitSram", "WriteSram",
};

TEST(SdkInstall, StoresTheSdkAndItsServices) {
  auto cpu = rt::new_cpu();
  const std::shared_ptr<Sdk> sdk = sdk_install(*cpu, testing::open_pattern_image(), nullptr, nullptr);
  EXPECT_EQ(get_sdk(*cpu), sdk);
  EXPECT_TRUE(cpu->host->mmio);
  EXPECT_TRUE(cpu->host->interrupt_handler);
  EXPECT_TRUE(cpu->host->stack_bounds);
  // The first video field is the only event.
  EXPECT_EQ(os_state_line(*cpu, *sdk),
            "msr 00000000, pending interrupts 00000000, masks 00000000/00000000, next event Some(675675), now 0");
  for (const char* name : kReplaced) {
    const auto entry = rt::lookup_fn(*cpu, guest_symbol_address(name));
    ASSERT_TRUE(entry) << name;
    EXPECT_TRUE(entry->pinned) << name;
    EXPECT_EQ(entry->kind, rt::return_kind::r3_r4_f1) << name;
  }
  for (const char* name : {"OSVozaz", "OSResetSystem", "__assert", "TUL_Vozaz"})
    EXPECT_EQ(cpu->host->stop_addresses.count(guest_symbol_address(name)), 1u) << name;
  // A stop address needs no function behind it: __assert is counted as one above, yet the table
  // has no entry for it.
  EXPECT_FALSE(rt::lookup_fn(*cpu, guest_symbol_address("__assert")));
  EXPECT_EQ(rt::read32(*cpu, 0xCC00302C), 0x246500B1u);
}

TEST(SdkInstall, ReplacementsOutlastLaterRegistrations) {
  auto cpu = rt::new_cpu();
  sdk_install(*cpu, testing::open_pattern_image(), nullptr, nullptr);
  std::vector<std::string> lines;
  testing::capture_console(*get_sdk(*cpu), lines);
  const u32 report = guest_symbol_address("OSReport");
  // The entry from sdk_install is pinned, so this registration must not take effect. If it did,
  // other_body would run, r3 would come back as 0xBAD and no line would be captured.
  rt::register_fn(*cpu, report, other_body, rt::return_kind::none);
  // Stored big-endian, the word gives the bytes 68 69 0A 00, so its last byte also terminates the
  // string.
  rt::write32(*cpu, testing::kScratch, 0x68690A00);  // "hi\n"
  cpu->regs.gpr[1] = testing::kStackTop;
  cpu->regs.gpr[3] = testing::kScratch;
  rt::call_guest(*cpu, report, 0x80001000);
  EXPECT_EQ(lines, (std::vector<std::string>{"hi\n"}));
  EXPECT_EQ(cpu->regs.gpr[3], testing::kScratch);
}

// A card in either slot keeps the guest's EXI start-up and adds the card
// library's idle step.
TEST(SdkInstall, CardConfiguration) {
  // -1 matches neither slot test below, so both card arguments are null in that round.
  for (const int slot : {-1, 0, 1}) {
    SCOPED_TRACE(slot);
    auto cpu = rt::new_cpu();
    const std::shared_ptr<CardSlot> card = blank_card();
    sdk_install(*cpu, testing::open_pattern_image(), slot == 0 ? card : nullptr, slot == 1 ? card : nullptr);
    const bool no_card = slot == -1;
    EXPECT_EQ(rt::lookup_fn(*cpu, guest_symbol_address("EXIInit")).has_value(), no_card);
    EXPECT_EQ(rt::hooks_at(*cpu, guest_symbol_address("tul_803AAA48")).hook != nullptr, !no_card);
    EXPECT_NE(rt::hooks_at(*cpu, guest_symbol_address("lb_800195D0")).hook, nullptr);
  }
}

TEST(SdkInstall, WithoutAnSdkTheServicesStop) {
  auto cpu = rt::new_cpu();
  EXPECT_EQ(fatal_text_of([&] { get_sdk(*cpu); }), "no korv_sdk::Sdk in this context");
}

// The Cpu holds the Sdk only through the extension map; once that handle is
// dropped the register window no longer reaches it, and the interrupt
// handler has nothing left to deliver.
TEST(SdkInstall, ReleasedSdkLeavesTheCpu) {
  auto cpu = rt::new_cpu();
  // The returned shared_ptr is a temporary that dies with this statement. From here on the
  // extension map holds the last strong reference, which is why clearing it makes the weak pointer
  // expire.
  std::weak_ptr<Sdk> weak = sdk_install(*cpu, testing::open_pattern_image(), nullptr, nullptr);
  cpu->host->extensions.borrow_mut()->clear();
  EXPECT_TRUE(weak.expired());
  // Interrupts are enabled and the clock is put ten fields ahead, so the poll has every reason to
  // deliver something. It must still return quietly, whereas the register read after it is fatal.
  cpu->regs.msr = rt::kMsrEE;
  cpu->regs.timebase = 10 * kFieldTicks;
  rt::poll_interrupts(*cpu);
  EXPECT_EQ(fatal_text_of([&] { rt::read16(*cpu, 0xCC002000); }), "the SDK layer outlives its context's MMIO");
}

}  // namespace
}  // namespace korv::sdk
