#pragma once
// Register deltas: the entries changed since the last delta, with their
// current values, for the render threads' copies of the state.
#include <optional>
#include <utility>
#include <vector>

#include "gx/state.h"

namespace korv::gx {

struct TmemBytes {
  u32 offset = 0;
  std::vector<u8> bytes;
  friend bool operator==(const TmemBytes&, const TmemBytes&) = default;
};

struct RegisterDelta {
  std::vector<std::pair<u8, u32>> bp;
  std::vector<std::pair<u8, u32>> cp;
  std::vector<std::pair<u16, u32>> xf;
  std::vector<TmemBytes> tmem;
  std::optional<TevColors> tev_colors;
  friend bool operator==(const RegisterDelta&, const RegisterDelta&) = default;
};

RegisterDelta take_register_delta(GxState& state);

// Writes the delta's values into another state; leaves its hashes and change
// lists alone.
void apply_register_delta(GxState& target, const RegisterDelta& delta);

}  // namespace korv::gx
