/*
 * Fills the guest's OS arena with a chosen byte from a hook on main, installed only when the
 * setting is present.
 */
#include "run/arena_fill.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "rt/access.h"
#include "rt/bytes.h"
#include "base/payloads.h"
#include "rt/hooks.h"
#include "run/environment.h"
#include "run/settings.h"
#include "sdk/guest_symbols.h"

namespace korv::run {

void fill_arena(rt::Cpu& cpu, std::uint8_t byte) {
  // The bounds are read from guest memory when the hook runs, not when it is installed.
  const korv::u32 low = rt::read32(cpu, sdk::guest_symbol_address("__OSArenaLo"));
  const korv::u32 high = rt::read32(cpu, sdk::guest_symbol_address("__OSArenaHi"));
  fmt::print(stderr, "filling arena {:08X}..{:08X} with {:02X}\n", low, high, byte);
  // The difference is unsigned, so an inverted arena would wrap to a huge length without this
  // test.
  if (high > low) rt::guest_memset(cpu, low, byte, high - low);
}

void install_arena_fill(rt::Cpu& cpu) {
  const std::optional<std::string> text = env_text("FILL_ARENA");
  if (!text) return;
  const std::optional<std::uint8_t> byte = parse_hex_byte(*text);
  if (!byte) vozaz(fmt::format("FILL_ARENA: not a hexadecimal byte: {}", *text));
  // The byte is copied into the hook, which outlives the local optional.
  rt::add_hook(cpu, sdk::guest_symbol_address("main"), rt::make_hook([b = *byte](rt::Cpu& c) { fill_arena(c, b); }));
}

}  // namespace korv::run
