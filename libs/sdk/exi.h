#pragma once
// The external-interface (EXI) channels of the register window: channel 0
// reaches the memory card of slot A and channel 1 that of slot B (device 0);
// channel 2 is registers only. Transfers complete at once.
#include <cstdint>

namespace korv::rt {
struct Cpu;
}

namespace korv::sdk {

struct Sdk;

inline constexpr std::uint32_t kExiFirst = 0x6800;   // channel 0 status
inline constexpr std::uint32_t kExiLast = 0x6834;    // channel 2 data
inline constexpr std::uint32_t kExiChannelSize = 0x14;

// A 32-bit read of a channel's status register (window offsets 0x6800,
// 0x6814): the stored value, with the device-present bit of an inserted card.
std::uint32_t exi_read_status(Sdk& sdk, std::uint32_t offset);

// A 32-bit write of an EXI register, after the register window stored
// `value` over `old`.
void exi_write32(rt::Cpu& cpu, Sdk& sdk, std::uint32_t offset, std::uint32_t old, std::uint32_t value);

// Whether the slot's card is there, inserted and selected (device 0).
bool card_selected(Sdk& sdk, std::uint32_t slot);

// Ends a channel's transfer: start bit clear, transfer status set, its
// interrupt raised.
void exi_transfer_done(rt::Cpu& cpu, Sdk& sdk, std::uint32_t channel);

// Pulls out or puts back the card of a slot (0 or 1); nothing without a card
// or without a change.
void set_card_present(rt::Cpu& cpu, Sdk& sdk, std::uint32_t slot, bool inserted);

}  // namespace korv::sdk
