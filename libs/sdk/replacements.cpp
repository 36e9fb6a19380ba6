/*
 * Resolves each replacement's guest name to its address and puts the host function there.
 */
#include "sdk/replacements.h"

#include "sdk/guest_symbols.h"

namespace korv::sdk {

void install_replacements(rt::Cpu& cpu, std::span<const Replacement> replacements) {
  for (const Replacement& entry : replacements) rt::override_fn(cpu, guest_symbol_address(entry.name), entry.host);
}

}  // namespace korv::sdk
