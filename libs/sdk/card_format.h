#pragma once
// The console's memory-card format, as far as the host needs it: the size of
// an image, the data checksum, a freshly formatted card and the flash ID
// recorded in a card's header.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace korv::sdk {

// A 4-megabit card: 64 blocks of 8 KiB.
inline constexpr std::uint32_t kCardSize = 0x80000;
inline constexpr std::uint32_t kCardBlockSize = 0x2000;

// The slot string of slot A, which a freshly formatted card carries as its
// serial (and the console's SRAM as slot A's flash ID).
inline constexpr char kSlotAFlashId[] = "VUZUZAREZEDU";

// The card-serial sequence with which the guest card library scrambles the
// serial when it formats a card: one step is s * M + C (mod 2^64), shifted
// right arithmetically by K; after the second step of each byte only the
// masked low bits are kept. C is below 2^K, so a seed of 0 stays 0.
inline constexpr std::uint64_t kCardSerialMultiplier = 0x41C64E6D;
inline constexpr std::uint64_t kCardSerialIncrement = 0x3039;
inline constexpr unsigned kCardSerialShift = 16;
inline constexpr std::uint64_t kCardSerialMask = 0x7FFF;

using CardFlashId = std::array<std::uint8_t, 12>;

// The card format's data checksum over big-endian u16 words: the sum and the
// sum of the inverted words, modulo 0x10000, with 0xFFFF stored as 0.
std::pair<std::uint16_t, std::uint16_t> card_checksum(std::span<const std::uint8_t> bytes);

// A freshly formatted, empty card image of kCardSize bytes.
std::vector<std::uint8_t> format_memory_card();

// The flash ID of the console that formatted the card whose image starts with
// `header` (at least 0x200 bytes), or none when the header checksums are wrong.
std::optional<CardFlashId> flash_id_of_header(std::span<const std::uint8_t> header);

}  // namespace korv::sdk
