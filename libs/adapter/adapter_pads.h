#pragma once
// The newest adapter report as the game's controllers: each controller is
// measured against its rest values from when it appeared, which holding
// X, Y and Start for three seconds takes anew.
#include <array>
#include <optional>

#include "adapter/adapter_shared.h"
#include "sdk/pads.h"

namespace korv::adapter {

using AdapterPads = std::array<std::optional<sdk::Pad>, kAdapterPorts>;

// Once per field on the game thread. A port without a controller is none;
// without a report every port is none and every calibration is forgotten.
AdapterPads decode_adapter_pads(AdapterShared& shared, MonotonicTime now);

}  // namespace korv::adapter
