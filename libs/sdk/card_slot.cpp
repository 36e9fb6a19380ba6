/*
 * Answers a memory card's commands from an image held in memory. The bytes sent since the select
 * are used twice: card_read answers identify, read and status from them while the card stays
 * selected, and card_execute takes them at the deselect to run the commands that change something.
 * When card_execute returns true, card_mark_changed has to follow, since it ends the busy state
 * and tells the writer. The image is shared with that writer, so once a slot is open its bytes are
 * touched only under the image's lock.
 */
#include "sdk/card_slot.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <system_error>
#include <utility>

#include "files/host_file.h"
#include "base/ints.h"

namespace korv::sdk {
namespace {

constexpr u8 kCardIdentifier[4] = {0x00, 0x00, 0x00, 0x04};
constexpr u8 kStatusChanging = 0x80;

std::shared_ptr<CardBytes> blank_image() {
  auto image = std::make_shared<CardBytes>();
  image->bytes.assign(kCardSize, 0xFF);
  return image;
}

void fill(CardSlot& slot, u32 offset, u32 count, u8 value) {
  std::lock_guard held(slot.image->lock);
  std::fill_n(slot.image->bytes.begin() + offset, count, value);
}

}  // namespace

std::variant<std::shared_ptr<CardBytes>, CardOpenError> read_card_image(const std::filesystem::path& path) {
  // No file can ever be made at an empty path.
  if (path.empty()) return CardOpenError{std::generic_category().message(ENOENT)};
  auto image = blank_image();
  std::error_code status_error;
  const auto status = std::filesystem::status(path, status_error);
  if (status_error || status.type() == std::filesystem::file_type::not_found) return image;
  // Longer files are cut to the card's size, shorter ones filled up with
  // 0xFF (the blank image already is).
  auto file = files::read_file_bytes(path, kCardSize);
  if (const files::FileError* error = std::get_if<files::FileError>(&file)) return CardOpenError{error->text};
  const std::vector<u8>& bytes = std::get<std::vector<u8>>(file);
  // The copy has no bound of its own: it relies on the kCardSize limit given to the read above.
  std::copy(bytes.begin(), bytes.end(), image->bytes.begin());
  return image;
}

std::variant<std::shared_ptr<CardSlot>, CardOpenError> open_memory_card(
    const std::optional<std::filesystem::path>& path, CardWriterTiming timing) {
  auto slot = std::make_shared<CardSlot>();
  if (!path) {
    slot->image = blank_image();
    return slot;
  }
  auto image = read_card_image(*path);
  if (const CardOpenError* error = std::get_if<CardOpenError>(&image)) return *error;
  slot->image = std::get<std::shared_ptr<CardBytes>>(std::move(image));
  slot->writer = start_card_writer(*path, slot->image, timing);
  return slot;
}

// Both resets are needed: card_execute empties the command but leaves the position, and a stale
// position would shift the next command's answers.
void card_select(CardSlot& slot) {
  slot.command.borrow_mut()->clear();
  slot.position = 0;
}

void card_write(CardSlot& slot, std::span<const u8> bytes) {
  auto command = slot.command.borrow_mut();
  // The inner min keeps the subtraction from wrapping below zero. With 130 bytes held and 10
  // arriving, room is 3, so 3 are kept and 7 dropped.
  const std::size_t room = kCardCommandLimit - std::min<std::size_t>(command->size(), kCardCommandLimit);
  command->insert(command->end(), bytes.begin(), bytes.begin() + std::min(room, bytes.size()));
}

std::vector<u8> card_read(CardSlot& slot, u32 count) {
  std::vector<u8> out(count, 0);
  const u32 p = u32(slot.position);
  // The position moves on even when there is no command or an unknown one, and the answer is then
  // zeros.
  slot.position += count;
  auto command = slot.command.borrow();
  if (command->empty()) return out;
  const std::vector<u8>& c = *command;
  switch (c[0]) {
    case 0x00:  // identify
      // Past the fourth byte the answer stays zero: 4 bytes read from position 2 give 00 04 00 00.
      // The sum is 64 bits wide so that it cannot wrap.
      for (u32 i = 0; i < count && u64(p) + i < sizeof kCardIdentifier; ++i) out[i] = kCardIdentifier[p + i];
      break;
    case 0x52: {  // read
      if (c.size() < 5) break;
      // Command bytes 52 01 02 01 05 give 0x20000 + 0x400 + 0x80 + 5 = 0x20485, and p carries on
      // from earlier reads.
      const u32 address = ((u32(c[1]) & 0x7F) << 17) + (u32(c[2]) << 9) + ((u32(c[3]) & 0x03) << 7) +
                          (u32(c[4]) & 0x7F) + p;
      std::lock_guard held(slot.image->lock);
      // The mask wraps a read at the card's end back to its start, which needs kCardSize to be a
      // power of two.
      for (u32 i = 0; i < count; ++i) out[i] = slot.image->bytes[(address + i) & (kCardSize - 1)];
      break;
    }
    case 0x83:  // status
      std::fill(out.begin(), out.end(), slot.status);
      break;
    default:
      break;
  }
  return out;
}

bool card_execute(CardSlot& slot) {
  // Taking the bytes out means a second call without new ones does nothing.
  const std::vector<u8> c = std::exchange(*slot.command.borrow_mut(), {});
  if (c.empty()) return false;
  const std::size_t length = c.size();
  switch (c[0]) {
    case 0x81:  // interrupt enable
      if (length >= 2) slot.interrupt_enable = c[1] & 1;
      return false;
    case 0x89:  // clear status
      slot.status &= 0x41;
      return false;
    case 0xF1: {  // erase sector
      if (length < 3) return false;
      // The mask rounds down to a multiple of 0x2000: bytes 01 15 give 0x22A00, which becomes
      // 0x22000.
      const u32 sector = ((u32(c[1]) << 17) | (u32(c[2]) << 9)) & 0x7E000;
      fill(slot, sector, kCardBlockSize, 0xFF);
      break;
    }
    case 0xF2: {  // program
      if (length < 5) return false;
      const u32 address = ((u32(c[1]) & 0x03) << 17) | (u32(c[2]) << 9) | ((u32(c[3]) & 0x03) << 7) |
                          (u32(c[4]) & 0x7F);
      // Unlike a read, a program does not wrap: 20 data bytes sent to an address 16 below the
      // card's end store 16.
      const u32 count = std::min<u32>({u32(length - 5), kCardSize - address, 128});
      std::lock_guard held(slot.image->lock);
      std::copy_n(c.begin() + 5, count, slot.image->bytes.begin() + address);
      break;
    }
    case 0xF4:  // erase card
      if (length < 3) return false;
      fill(slot, 0, kCardSize, 0xFF);
      break;
    default:
      return false;
  }
  slot.status |= kStatusChanging;
  return true;
}

void card_mark_changed(CardSlot& slot) {
  slot.status &= u8(~kStatusChanging);
  if (slot.writer) note_card_change(*slot.writer);
}

std::optional<CardFlashId> card_flash_id(const CardSlot& slot) {
  // The span points into the image itself, so the lock must last until the header has been
  // examined.
  std::lock_guard held(slot.image->lock);
  return flash_id_of_header(std::span(slot.image->bytes).first(0x200));
}

}  // namespace korv::sdk
