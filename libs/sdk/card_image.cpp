#include "sdk/card_image.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <thread>
#include <utility>

#include "files/host_file.h"
#include "base/payloads.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace korv::sdk {
namespace {

struct CardList {
  std::mutex lock;
  std::vector<std::shared_ptr<CardImage>> cards;
};

// Never destroyed: writer threads outlive the end of main.
CardList& card_list() {
  static CardList* list = new CardList;
  return *list;
}

// Two cards in one folder whose names differ only in their extension share a
// temporary file; their writes take turns so that neither renames the
// other's half-written image.
std::mutex& file_write_lock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

// The card file is replaced whole at the end of its links, so that a card
// reached through a symbolic link is updated where the link points; a
// read-only card is left as it is, with one message.
void replace_card_file(CardImage& card, const std::vector<std::uint8_t>& bytes) {
  const std::filesystem::path target = files::link_target(card.path);
  if (files::is_read_only(target)) {
    if (!card.read_only_reported)
      fmt::print(stderr, "memory card {}: {}\n", card.path.string(), kReadOnlyCardText);
    card.read_only_reported = true;
    return;
  }
  const auto replaced = files::replace_file(target, card_temporary_path(target), bytes);
  if (const files::FileError* error = std::get_if<files::FileError>(&replaced))
    fmt::print(stderr, "memory card {}: {}\n", card.path.string(), error->text);
}

// For the fatal path: a lock held for a moment (a writer between its waits,
// the game thread copying bytes) is worth a few tries over about 100 ms; one
// held longer belongs to a holder that may never let go, and is given up.
bool lock_soon(std::unique_lock<std::mutex>& lock) {
  for (int tries = 0; tries < 100; ++tries) {
    if (lock.try_lock()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void name_this_thread() {
#if defined(_WIN32)
  SetThreadDescription(GetCurrentThread(), L"memory card");
#elif defined(__APPLE__)
  pthread_setname_np("memory card");
#else
  pthread_setname_np(pthread_self(), "memory card");
#endif
}

// Entered and left with `held` locking card.lock; releases it for the copy
// and the file operations. With `blocking` false an image or file in use
// makes it give up without writing.
void write_card_image(CardImage& card, std::unique_lock<std::mutex>& held, bool blocking) {
  card.writing = true;
  const std::uint64_t covered = card.changes;
  held.unlock();

  bool done = false;
  bool copied = false;
  std::vector<std::uint8_t> copy;
  {
    std::unique_lock image(card.image->lock, std::defer_lock);
    if (blocking) image.lock();
    else (void)lock_soon(image);
    if (image.owns_lock()) {
      copy = card.image->bytes;
      copied = true;
    }
  }
  if (copied) {
    std::unique_lock file(file_write_lock(), std::defer_lock);
    if (blocking) file.lock();
    else (void)lock_soon(file);
    if (file.owns_lock()) {
      replace_card_file(card, copy);
      done = true;
    }
  }

  held.lock();
  card.writing = false;
  // A failed write is not retried: its changes count as written.
  if (done) card.written = std::max(card.written, covered);
  card.wake.notify_all();
}

void writer_loop(const std::shared_ptr<CardImage>& card) {
  name_this_thread();
  std::unique_lock held(card->lock);
  for (;;) {
    card->wake.wait(held, [&] { return card->changes != card->written && !card->writing; });
    const auto begun = std::chrono::steady_clock::now();
    for (;;) {
      const std::uint64_t before = card->changes;
      const bool moved = card->wake.wait_for(held, card->timing.quiet, [&] { return card->changes != before; });
      if (!moved || std::chrono::steady_clock::now() - begun >= card->timing.limit) break;
    }
    if (card->writing || card->changes == card->written) continue;
    write_card_image(*card, held, true);
  }
}

}  // namespace

std::filesystem::path card_temporary_path(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary.replace_extension("tmp");
  // A card that is itself named *.tmp must not be written in place.
  if (temporary == path) temporary += ".tmp";
  return temporary;
}

std::shared_ptr<CardImage> start_card_writer(std::filesystem::path path, std::shared_ptr<CardBytes> image,
                                             CardWriterTiming timing) {
  auto card = std::make_shared<CardImage>();
  card->path = std::move(path);
  card->image = std::move(image);
  card->timing = timing;
  try {
    std::thread(writer_loop, card).detach();
  } catch (const std::system_error&) {
    vozaz("the memory card's thread");
  }
  std::lock_guard list(card_list().lock);
  card_list().cards.push_back(card);
  return card;
}

void note_card_change(CardImage& card) {
  std::lock_guard held(card.lock);
  ++card.changes;
  card.wake.notify_all();
}

void flush_memory_cards() {
  std::lock_guard list(card_list().lock);
  for (const auto& card : card_list().cards) {
    std::unique_lock held(card->lock);
    card->wake.wait(held, [&] { return !card->writing; });
    if (card->changes != card->written) write_card_image(*card, held, true);
  }
}

void try_flush_memory_cards() {
  std::unique_lock list(card_list().lock, std::defer_lock);
  if (!lock_soon(list)) return;
  for (const auto& card : card_list().cards) {
    std::unique_lock held(card->lock, std::defer_lock);
    if (!lock_soon(held) || card->writing || card->changes == card->written) continue;
    write_card_image(*card, held, false);
  }
}

}  // namespace korv::sdk
