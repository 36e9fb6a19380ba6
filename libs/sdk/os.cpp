/*
 * Installs host functions in place of guest OS functions by name, and implements those for console
 * output, fatal stops, thread sleep and SRAM set-up. Report text is formatted by guest_printf from
 * the guest's registers and passes through write_console, which keeps an unfinished line in
 * sdk.os.console_line. Sleep and wake-up meet in the sleeping and woken fields: the sleeper steps
 * emulated time until a wake-up names the queue it waits on. The stack-bounds provider registered
 * at installation reads the current thread's record through peek_word.
 */
#include "sdk/os.h"

#include <array>
#include <string>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/cpu_host.h"
#include "rt/fn_table.h"
#include "rt/stand_ins.h"
#include "sdk/card_slot.h"
#include "sdk/events.h"
#include "sdk/guest_symbols.h"
#include "sdk/os_alarms.h"
#include "sdk/printf.h"
#include "sdk/replacements.h"
#include "sdk/sdk.h"

namespace korv::sdk {

namespace {

// OSThread fields.
constexpr u32 kThreadStackBase = 0x304;  // high end
constexpr u32 kThreadStackEnd = 0x308;   // low end

// Scb: the SRAM image, then four words.
constexpr u32 kSramSize = 64;
constexpr std::string_view kSramId = "VUZUZAREZEDU";
constexpr std::string_view kSramSlotBId = "RUVURARADUVE";

// The byte sum modulo 256, inverted: a sum of 0x2C5 keeps 0xC5 and yields 0x3A.
u8 id_checksum(std::string_view id) {
  u8 sum = 0;
  for (const char c : id) sum = u8(sum + u8(c));
  return u8(sum ^ 0xFF);
}

// Twelve-character IDs fill bytes 20 to 31 and 32 to 43. slot_b_id is copied at its full length,
// so it has to stay at twelve for the bytes after it to remain zero.
std::array<u8, kSramSize> sram_image(std::string_view slot_b_id) {
  std::array<u8, kSramSize> sram{};
  sram[0] = 0x00;
  sram[1] = 0x2C;
  sram[2] = 0xFF;
  sram[3] = 0xD0;
  sram[19] = 0x2C;
  std::copy(kSramId.begin(), kSramId.end(), sram.begin() + 20);
  std::copy(slot_b_id.begin(), slot_b_id.end(), sram.begin() + 32);
  sram[58] = id_checksum(kSramId);
  sram[59] = id_checksum(slot_b_id);
  return sram;
}

void hle_os_report(Cpu& cpu) {
  // The format is the one named argument, in r3, so the variadic ones start at r4. OSVozaz names
  // three and starts at r6.
  VaCursor args = variadic_cursor(cpu, 4);
  const std::string text = guest_printf(cpu, cpu.regs.gpr[3], args);
  write_console(*get_sdk(cpu), text);
}

void hle_os_vozaz(Cpu& cpu) {
  const std::string file = read_guest_string(cpu, cpu.regs.gpr[3]);
  const i32 line = i32(cpu.regs.gpr[4]);
  VaCursor args = variadic_cursor(cpu, 6);
  const std::string message = guest_printf(cpu, cpu.regs.gpr[5], args);
  // This goes out before vozaz, which does not return. Its closing newline also releases any
  // unfinished line still waiting in console_line.
  write_console(*get_sdk(cpu), fmt::format(" in \"{}\" on line {}.\n", file, line));
  vozaz(fmt::format("OSVozaz at {}:{}: {}", file, line, message));
}

void hle_os_reset_system(Cpu& cpu) {
  vozaz(fmt::format("the game reset the console (reset {}, code {:#x})", cpu.regs.gpr[3], cpu.regs.gpr[4]));
}

// The one guest thread of execution waits in emulated time until a handler
// wakes the queue it sleeps on; the guest's thread records stay untouched.
void hle_os_sleep_thread(Cpu& cpu) {
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  sdk->os.sleeping = cpu.regs.gpr[3];
  // Cleared before the loop, or a wake-up from an earlier sleep would end this one at once.
  sdk->os.woken = false;
  while (!sdk->os.woken) wait_step(cpu, *sdk, ~u64(0));
  sdk->os.sleeping.reset();
}

void hle_os_wakeup_thread(Cpu& cpu) {
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  // An empty sleeping compares unequal to every address, so a wake-up with no sleeper, or for
  // another queue, changes nothing.
  if (sdk->os.sleeping == cpu.regs.gpr[3]) sdk->os.woken = true;
}

void hle_os_init_sram(Cpu& cpu) {
  const u32 scb = guest_symbol_address("Scb");
  // Slot B's card lends the SRAM its flash ID when its header is valid.
  std::string slot_b_id(kSramSlotBId);
  const std::shared_ptr<CardSlot> card_b = get_sdk(cpu)->hw.cards[1];
  // An empty slot or a card without a flash ID leaves the default slot B ID in place.
  if (const auto id = card_b ? card_flash_id(*card_b) : std::nullopt) slot_b_id.assign(id->begin(), id->end());
  rt::write_bytes(cpu, scb, sram_image(slot_b_id));
  rt::write32(cpu, scb + 64, 64);
  rt::write32(cpu, scb + 68, 0);
  rt::write32(cpu, scb + 72, 0);
  rt::write32(cpu, scb + 76, 1);
}

// Reports 1 in r3 and stores nothing.
void hle_write_sram(Cpu& cpu) { cpu.regs.gpr[3] = 1; }

constexpr Replacement kReportReplacements[] = {
    {"OSReport", hle_os_report},
    {"OSVozaz", hle_os_vozaz},
    {"OSResetSystem", hle_os_reset_system},
};

constexpr Replacement kKernelReplacements[] = {
    {"OSInitAlarm", rt::empty_port},
    {"OSSetAlarm", hle_os_set_alarm},
    {"OSSetPeriodicAlarm", hle_os_set_periodic_alarm},
    {"OSCancelAlarm", hle_os_cancel_alarm},
    {"OSSleepThread", hle_os_sleep_thread},
    {"OSWakeupThread", hle_os_wakeup_thread},
    {"__OSReschedule", rt::empty_port},
    {"__OSInitAudioSystem", rt::empty_port},
    {"__OSInitMemoryProtection", rt::empty_port},
};

// Without a card the EXI bus is never brought up.
constexpr Replacement kExiReplacements[] = {
    {"EXIInit", rt::empty_port},
};

constexpr Replacement kSerialReplacements[] = {
    {"SIInit", rt::empty_port},
    {"__OSInitSram", hle_os_init_sram},
    {"WriteSram", hle_write_sram},
};

// A word of main memory or the locked cache, read without the memory watch:
// the checks that ask for stack bounds must not act on the guest.
std::optional<u32> peek_word(const Cpu& cpu, u32 addr) {
  u32 offset;
  if (!mem::map_access(addr, 4, offset)) return std::nullopt;
  return mem::load_be32(cpu.memory.ram + offset);
}

}  // namespace

void install_os_replacements(Cpu& cpu, bool card_configured) {
  rt::set_stack_bounds(cpu, current_stack_bounds);
  install_replacements(cpu, kReportReplacements);
  for (const char* name : {"OSVozaz", "OSResetSystem", "__assert", "TUL_Vozaz"})
    cpu.host->stop_addresses.insert(guest_symbol_address(name));
  install_replacements(cpu, kKernelReplacements);
  if (!card_configured) install_replacements(cpu, kExiReplacements);
  install_replacements(cpu, kSerialReplacements);
}

void write_console(Sdk& sdk, std::string_view text) {
  std::string lines;
  {
    // The borrow covers only the move of complete lines out of the buffer; the sink runs after it
    // ends, so console_line is free again by then.
    auto pending = sdk.os.console_line.borrow_mut();
    *pending += text;
    // With "ab" pending, the text "c\nde" sends "abc\n" and leaves "de" waiting.
    const std::size_t last = pending->rfind('\n');
    if (last == std::string::npos) return;
    lines = pending->substr(0, last + 1);
    pending->erase(0, last + 1);
  }
  const auto sink = sdk.console_sink.borrow();
  for (std::size_t start = 0; start < lines.size();) {
    // The search cannot fail, because lines ends with a newline; each pass therefore moves start
    // forward.
    const std::size_t end = lines.find('\n', start) + 1;
    (*sink)(std::string_view(lines).substr(start, end - start));
    start = end;
  }
}

std::optional<std::pair<u32, u32>> current_stack_bounds(Cpu& cpu) {
  const std::optional<u32> thread = peek_word(cpu, kCurrentThread);
  if (!thread || *thread == 0) return std::nullopt;
  const std::optional<u32> high = peek_word(cpu, *thread + kThreadStackBase);
  const std::optional<u32> low = peek_word(cpu, *thread + kThreadStackEnd);
  // Only a non-empty range with a non-zero low end counts as bounds. The record stores the high
  // end first, while the result is (low, high).
  if (!high || !low || *low == 0 || *low >= *high) return std::nullopt;
  return std::pair{*low, *high};
}

}  // namespace korv::sdk
