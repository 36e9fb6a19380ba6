// The child process of the memory-card crash test: opens the card file given
// as its argument and rewrites it without end, each image filled with one
// byte one above the byte of the image before, until it is killed.
#include <cstdio>
#include <mutex>
#include <variant>

#include "sdk/card_slot.h"

int main(int argc, char** argv) {
  using namespace korv::sdk;
  if (argc != 2) return 2;
  auto opened = open_memory_card(std::filesystem::path(argv[1]),
                                 CardWriterTiming{std::chrono::milliseconds(1), std::chrono::milliseconds(3)});
  auto* slot = std::get_if<std::shared_ptr<CardSlot>>(&opened);
  if (!slot) return 3;
  CardSlot& card = **slot;
  for (;;) {
    {
      std::lock_guard held(card.image->lock);
      const std::uint8_t next = std::uint8_t(card.image->bytes[0] + 1);
      std::fill(card.image->bytes.begin(), card.image->bytes.end(), next);
    }
    card_mark_changed(card);
    // The writer thread and this flush both write, so a kill finds either
    // of them in the middle of a write.
    flush_memory_cards();
  }
}
