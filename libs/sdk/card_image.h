#pragma once
// Writing memory-card images back to their files. Each file-backed card has
// one writer thread that waits for a burst of changes to end (100 ms without
// another, at most about a second), then writes the whole image to a
// temporary file beside the card and renames it over the card file, so that
// the card file always holds a whole image, the old one or the new one. A
// card reached through symbolic links is written where they end; a
// read-only card file is never written.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace korv::sdk {

// The image bytes of one card (kCardSize of them), shared by the game thread
// and the card's writer; the lock is held only while bytes are copied or
// changed.
struct CardBytes {
  std::mutex lock;
  std::vector<std::uint8_t> bytes;
};

struct CardWriterTiming {
  std::chrono::milliseconds quiet{100};   // a burst ends after this long without a change
  std::chrono::milliseconds limit{1000};  // a burst is written at the latest after this long
};

// The write-back record of one card file. Lock order: the card list, then
// `lock`, then the image's lock.
struct CardImage {
  std::filesystem::path path;
  std::shared_ptr<CardBytes> image;
  CardWriterTiming timing;

  std::mutex lock;
  std::uint64_t changes = 0;  // completed write or erase commands
  std::uint64_t written = 0;  // the value of `changes` the last file write covered
  bool writing = false;
  std::condition_variable wake;  // after every change and every file write

  bool read_only_reported = false;  // set by the write-back that found the file read-only
};

// What a write-back of a read-only card file prints after "memory card {}: ".
inline constexpr const char* kReadOnlyCardText = "the file is read-only; the game's saves are not written to it";

// Makes the record of a card file, starts its writer thread (named "memory
// card", never joined) and adds it to the process-wide card list.
std::shared_ptr<CardImage> start_card_writer(std::filesystem::path path, std::shared_ptr<CardBytes> image,
                                             CardWriterTiming timing);

// One more change of the image: wakes the writer.
void note_card_change(CardImage& card);

// Writes every changed card of the card list now, on the calling thread,
// after any write in progress.
void flush_memory_cards();

// The same without waiting on a holder (for the fatal-error path): a card
// whose record or image stays in use for more than a moment (about 100 ms) is
// skipped.
void try_flush_memory_cards();

// The temporary file a card is written to before the rename: the card path
// with its extension replaced by "tmp".
std::filesystem::path card_temporary_path(const std::filesystem::path& path);

}  // namespace korv::sdk
