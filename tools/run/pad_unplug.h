#pragma once
// PAD_UNPLUG=PORT[,...]: the controller ports, 0 to 3, that start the run
// unplugged.
#include <array>

#include "base/ints.h"

namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

using PortFlags = std::array<u8, 4>;

// One byte per port, 1 for each listed port; all 0 without PAD_UNPLUG. Items
// are trimmed; a bad one is fatal "PAD_UNPLUG=PORT[,...]: {error}".
PortFlags parse_pad_unplug();

// Clears the connected flag of the Sdk's pad of every listed port.
void apply_pad_unplug_setting(sdk::Sdk& sdk);

}  // namespace korv::run
