#pragma once
// Every registered port against the guest frame the manifest gives for its
// address: the frame the port opens first (learnt by the frame probe) is of
// the manifest's size, or none where the manifest says the guest opens none.
#include <span>
#include <string>
#include <vector>

#include "game/testing/manifest.h"
#include "game/unit_table.h"

namespace korv::game::testing {

struct FrameDifference {
  std::string unit;
  u32 addr = 0;
  std::string name;
  std::string port;  // "24 bytes", or "no frame before ..."
  std::string data;  // "32 bytes" or "none"
  std::string refs;
  // "name (0x........, unit): the port opens ..., the data gives ... (refs ...)"
  std::string text() const;
};

struct FrameTableCheck {
  std::size_t compared = 0;  // registered addresses whose row gives a frame or none
  // A frame of another size than the row's, or one where the row gives none.
  std::vector<FrameDifference> differences;
  // No frame opened before the port stopped or returned on the probe's path,
  // where the row gives one: another path may open it.
  std::vector<FrameDifference> unopened;
};

FrameTableCheck check_frame_table(const Manifest& manifest, std::span<const Unit> units);

}  // namespace korv::game::testing
