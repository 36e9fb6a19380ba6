/*
 * Turns the PAD_UNPLUG list into one flag per controller port, then clears the connected flag of
 * the pads so marked and leaves the others as they are.
 */
#include "run/pad_unplug.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "base/payloads.h"
#include "run/environment.h"
#include "run/settings.h"
#include "sdk/sdk.h"

namespace korv::run {

PortFlags parse_pad_unplug() {
  constexpr std::string_view kSyntax = "PAD_UNPLUG=PORT[,...]";
  PortFlags unplugged{};
  const std::optional<std::string> text = env_text("PAD_UNPLUG");
  if (!text) return unplugged;
  for (const std::string_view item : comma_items(*text)) {
    const u8 port = checked_decimal<u8>(item, kSyntax);
    // The bound is tested before the array is indexed: 3 sets the last flag, 4 ends the run. A
    // repeated port just sets its flag again.
    if (port >= unplugged.size()) vozaz(fmt::format("{}: no port {}", kSyntax, port));
    unplugged[port] = 1;
  }
  return unplugged;
}

void apply_pad_unplug_setting(sdk::Sdk& sdk) {
  const PortFlags unplugged = parse_pad_unplug();
  auto pads = sdk.pads.borrow_mut();
  for (std::size_t port = 0; port < unplugged.size(); ++port)
    if (unplugged[port]) (*pads)[port].connected = false;
}

}  // namespace korv::run
