/*
 * Reads the CALLS, WATCH_ADDR and WATCH settings and installs hooks and write callbacks that print
 * to stderr; a setting that is absent installs nothing. A call print takes the place of the hook
 * at its address and runs that hook itself. The write watches give the Cpu a shared callback that
 * describes each write reported to it. The frame watch also chains a hook on Fighter_procInput,
 * which looks up the fighter's record anew and aims the watch at it.
 */
#include "run/watch_settings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <optional>
#include <string>

#include "base/payloads.h"
#include "mem/memory.h"
#include "ppc/interp.h"
#include "replay/device.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "rt/hooks.h"
#include "rt/watch.h"
#include "rt/watch_setup.h"
#include "run/address_names.h"
#include "run/address_sets.h"
#include "run/environment.h"
#include "run/hook_chain.h"
#include "run/register_texts.h"
#include "run/replay_run.h"
#include "run/settings.h"
#include "sdk/guest_symbols.h"

namespace korv::run {
namespace {

constexpr korv::u32 kDefaultWatchLength = 4;
constexpr std::size_t kPortsShown = 3;

// The fighter watch: a player slot's record, the fighter object in it, the
// fighter record that object holds.
constexpr korv::u32 kPlayerSlotSize = 3728;
constexpr korv::u32 kSlotFighterObject = 176;
constexpr korv::u32 kObjectFighterRecord = 44;
constexpr korv::u32 kFighterWatchLength = 4;
constexpr std::size_t kJumpsShown = 4;

// Stands in for the hook it displaced. It keeps its own copy of that hook and its gate, because
// the originals are removed from the address before this one is added.
class CallPrint {
 public:
  CallPrint(std::string name, rt::HooksAt wrapped) : name_(std::move(name)), wrapped_(std::move(wrapped)) {}

  void operator()(rt::Cpu& cpu, korv::u32 addr) const {
    // A gate that answers true means the hook is skipped, so the wrapped hook runs when it exists
    // and its gate is absent or answers false. This is settled before printing because the line
    // tells whether the hook will run.
    const bool runs_wrapped = wrapped_.hook && !(wrapped_.gate && wrapped_.gate(cpu, addr));
    const auto& r = cpu.regs.gpr;
    fmt::print(stderr, "{}: {}({:08X}, {:08X}, {:08X}, {:08X}) from {}{}\n", time_label(cpu), name_, r[3], r[4], r[5],
               r[6], rt::describe_address(cpu, cpu.regs.lr), runs_wrapped ? " [hooked]" : "");
    // Runs after the print, so the registers shown are those the call came in with, not what the
    // hook left behind.
    if (runs_wrapped) (*wrapped_.hook)(cpu);
  }

 private:
  std::string name_;
  rt::HooksAt wrapped_;
};

// The n bytes now at addr, as one number in upper-case hexadecimal; bytes
// outside memory read as "??".
std::string bytes_now_at(rt::Cpu& cpu, korv::u32 addr, korv::u32 n) {
  std::string text;
  for (korv::u32 i = 0; i < n; ++i) {
    korv::u32 offset;
    if (mem::map_access(addr + i, 1, offset))
      fmt::format_to(std::back_inserter(text), "{:02X}", cpu.memory.ram[offset]);
    else
      text += "??";
  }
  return text;
}

// A WATCH item: hexadecimal after "0x", else decimal; taken to 32 bits.
korv::u32 watch_item(std::string_view item) {
  const std::optional<std::int64_t> value =
      item.starts_with("0x") ? parse_digits<std::int64_t>(item.substr(2), 16) : parse_digits<std::int64_t>(item, 10);
  if (!value) vozaz(fmt::format("WATCH: not a number: {}", item));
  // Keeps the low 32 bits: 0x100000004 becomes 4.
  return korv::u32(*value);
}

// Both ends belong to the window. They are signed like the replay's frame number, so an item of
// 0xFFFFFFFF means frame -1.
struct FrameWindow {
  korv::i32 first;
  korv::i32 last;
};

}  // namespace

void install_call_prints(rt::Cpu& cpu) {
  const std::optional<std::string> list = env_text("CALLS");
  if (!list) return;
  for (const std::string_view item : comma_items(*list)) {
    const korv::u32 addr = address_or_name(item);
    // The hooks must be fetched before they are removed, or there would be nothing left to run. An
    // address listed twice gets a print wrapped around the first print, so each call prints two
    // lines.
    const rt::HooksAt wrapped = rt::hooks_at(cpu, addr);
    rt::remove_hooks(cpu, addr);
    rt::add_hook(cpu, addr,
                 rt::make_hook([print = CallPrint(rt::describe_address(cpu, addr), wrapped), addr](rt::Cpu& c) {
                   print(c, addr);
                 }));
  }
}

void install_write_watch_setting(rt::Cpu& cpu, std::shared_ptr<const ppc::Interpreter> interp) {
  const std::optional<std::string> value = env_text("WATCH_ADDR");
  if (!value) return;
  const std::string_view text = *value;
  const std::size_t comma = text.find(',');
  // Without a comma, find gives npos and substr takes the whole text. "80001000" thus watches 4
  // bytes and "80001000,8" watches 8.
  const std::optional<korv::u32> addr = parse_setting_address(text.substr(0, comma));
  if (!addr) vozaz(fmt::format("WATCH_ADDR=addr[,len]: not a hexadecimal address: {}", text.substr(0, comma)));
  korv::u32 length = kDefaultWatchLength;
  if (comma != std::string_view::npos) {
    const std::string_view length_text = text.substr(comma + 1);
    const auto parsed = parse_decimal<korv::u32>(length_text);
    if (!std::holds_alternative<korv::u32>(parsed))
      vozaz(fmt::format("WATCH_ADDR: not a decimal length: {}", length_text));
    length = std::get<korv::u32>(parsed);
  }
  auto print = std::make_shared<rt::RangeCallback>([interp](rt::Cpu& c, korv::u32 at, korv::u32 n) {
    const bool original_side = c.lockstep_side == 1 || c.lockstep_side == 2;
    fmt::print(stderr, "write {} to {:08X} at {} (ports: {}){}\n", bytes_now_at(c, at, n), at,
               rt::describe_address(c, interp->pc()), fmt::join(name_call_stack(c, c.fn_stack, kPortsShown), " < "),
               original_side ? " [original side]" : "");
  });
  rt::set_write_watch(cpu, *addr, length, std::move(print));
}

void install_frame_watch_setting(rt::Cpu& cpu, std::shared_ptr<const replay::Device> device,
                                 std::shared_ptr<const ppc::Interpreter> interp) {
  const std::optional<std::string> value = env_text("WATCH");
  if (!value) return;
  const std::vector<std::string_view> items = comma_items(*value);
  // Items after the fourth are accepted and not read.
  if (items.size() < 4) vozaz(fmt::format("WATCH=PORT,OFFSET,FIRST,LAST: {} items, not 4", items.size()));
  const korv::u32 port = watch_item(items[0]);
  const korv::u32 offset = watch_item(items[1]);
  const FrameWindow window{korv::i32(watch_item(items[2])), korv::i32(watch_item(items[3]))};

  auto print = std::make_shared<rt::RangeCallback>([device, interp, window](rt::Cpu& c, korv::u32 at, korv::u32 n) {
    const korv::i32 frame = device->current_frame();
    // The window filters the printing, not the watch: the watch stays set outside these frames,
    // and its callback returns here.
    if (frame < window.first || frame > window.last) return;
    fmt::print(stderr, "frame {}: write {} to {:08X} at {}\n", frame, bytes_now_at(c, at, n), at,
               rt::describe_address(c, interp->pc()));
    fmt::print(stderr, "    {}\n", fmt::join(fpr_strings(c, 0, 4), " "));
    const std::vector<ppc::TakenBranch> jumps = interp->recent_branches();
    for (std::size_t i = 0; i < jumps.size() && i < kJumpsShown; ++i) {
      // The newest branch is at the end, so this counts back from there: with 10 recorded, indexes
      // 9, 8, 7 and 6 are printed.
      const ppc::TakenBranch& jump = jumps[jumps.size() - 1 - i];
      fmt::print(stderr, "    after {} -> {}\n", rt::describe_address(c, jump.from), rt::describe_address(c, jump.to));
    }
  });
  // Nothing is watched before the first fighter is found.
  rt::set_write_watch(cpu, 0, 0, print);
  // The address of the slot's object pointer, which stays the same for the whole run. Port 2 gives
  // 2 * 3728 + 176, or 7632 bytes past the start of the table.
  const korv::u32 slot = sdk::guest_symbol_address("player_slots") + port * kPlayerSlotSize + kSlotFighterObject;
  // Behind a hook already there (CALLS), so that both run.
  chain_hook(cpu, sdk::guest_symbol_address("Fighter_procInput"), [slot, offset, print](rt::Cpu& c) {
    // Read on each entry rather than once, since the slot may be empty at first and may hold
    // another object later.
    const korv::u32 object = rt::read32(c, slot);
    if (object == 0) return;
    const korv::u32 record = rt::read32(c, object + kObjectFighterRecord);
    // The same shared callback goes in each time; only the watched address follows the record.
    rt::set_write_watch(c, record + offset, kFighterWatchLength, print);
  });
}

}  // namespace korv::run
