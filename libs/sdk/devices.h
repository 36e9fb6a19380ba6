#pragma once
// Installation of the replaced controller, serial, memory-card and DSP functions.
#include <cstdint>

namespace korv::rt {
struct Cpu;
}

namespace korv::sdk {

// Replaces the guest controller and serial functions, and, when no card
// image is configured in either slot, the memory-card library with answers
// of a missing card; then the DSP functions.
void install_pad_card_replacements(rt::Cpu& cpu, bool card_configured);

// The memory-card library's answer when no card is inserted.
inline constexpr std::uint32_t kCardResultNoCard = std::uint32_t(-3);

}  // namespace korv::sdk
