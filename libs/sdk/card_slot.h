#pragma once
// A memory-card slot: the card's image and its side of the EXI protocol.
// The guest selects the card, sends a command (and data), reads answers, and
// deselects it, which runs the command.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/guarded.h"
#include "sdk/card_format.h"
#include "sdk/card_image.h"

namespace korv::sdk {

inline constexpr std::uint8_t kCardStatusAtOpen = 0x41;
// No command looks past its first 133 bytes (a program command's address and
// 128 data bytes), so a longer transfer keeps only those.
inline constexpr std::uint32_t kCardCommandLimit = 5 + 128;

struct CardSlot {
  std::shared_ptr<CardBytes> image;
  std::shared_ptr<CardImage> writer;  // none: the card has no file and is never written back
  Guarded<std::vector<std::uint8_t>> command;  // bytes sent since the card was selected
  std::uint64_t position = 0;                      // bytes read since the card was selected
  std::uint8_t status = kCardStatusAtOpen;
  std::uint8_t interrupt_enable = 0;               // set by command 0x81
};

// Why a card file could not be opened: the system's error text.
struct CardOpenError {
  std::string text;
};

// The image of a card file: its first kCardSize bytes, filled up with 0xFF
// when it is shorter; blank (all 0xFF) when the file's status cannot be read,
// since the first write-back creates it. A file that exists but cannot be
// read (a directory, a named pipe, a device) is an error, and so is an empty
// path, where no file can ever be made.
std::variant<std::shared_ptr<CardBytes>, CardOpenError> read_card_image(const std::filesystem::path& path);

// The card of a file (read_card_image; nothing is ever written to a file it
// refuses) with a writer thread, or without a path a blank card that is
// never written back.
std::variant<std::shared_ptr<CardSlot>, CardOpenError> open_memory_card(
    const std::optional<std::filesystem::path>& path, CardWriterTiming timing = {});

void card_select(CardSlot& slot);
void card_write(CardSlot& slot, std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> card_read(CardSlot& slot, std::uint32_t count);
// Runs the command sent since the select; true when it changed the image.
bool card_execute(CardSlot& slot);
// After a command that changed the image: the status shows no change in
// progress, and the writer learns of the change.
void card_mark_changed(CardSlot& slot);

// The flash ID recorded in the card's header, or none when the header
// checksums are wrong.
std::optional<CardFlashId> card_flash_id(const CardSlot& slot);

}  // namespace korv::sdk
