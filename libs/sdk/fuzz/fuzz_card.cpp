// libFuzzer target for memory-card image files: the input is a card file.
// Reading it, taking the flash ID from its header and serving the card's
// commands from it (the input's first bytes, as a guest would send them)
// must never crash.
#include <algorithm>
#include <memory>
#include <span>
#include <variant>

#include "sdk/card_slot.h"
#include "testing/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korv::sdk;
  auto image = read_card_image(korv::fuzz::scratch_file_with(data, size, ".raw"));
  if (!std::holds_alternative<std::shared_ptr<CardBytes>>(image)) return 0;
  CardSlot slot;  // no writer: nothing goes back to a file
  slot.image = std::get<std::shared_ptr<CardBytes>>(image);
  (void)card_flash_id(slot);

  const std::span<const std::uint8_t> commands(data, std::min<std::size_t>(size, 256));
  for (std::size_t at = 0; at < commands.size();) {
    const std::size_t length = std::min<std::size_t>(commands[at] % 8 + 1, commands.size() - at - 1);
    card_select(slot);
    card_write(slot, commands.subspan(at + 1, length));
    (void)card_read(slot, 16);
    if (card_execute(slot)) card_mark_changed(slot);
    at += length + 1;
  }
  (void)card_flash_id(slot);
  return 0;
}
