#pragma once
// The input-recording file: a 21-byte header ("KORVINP1", u32 version 1,
// u64 disc read rate with 0 for unlimited, u8 flags; little-endian), then
// one entry per controller read: the byte 0 for "the same four pads as the
// read before", or the byte 1 and four 11-byte port records (connected,
// big-endian buttons, the eight analog bytes).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/pads.h"

namespace korv::run {

inline constexpr std::string_view kInputsMagic = "KORVINP1";
inline constexpr std::uint32_t kInputsVersion = 1;
inline constexpr std::size_t kInputsHeaderSize = 21;
inline constexpr std::size_t kPortRecordSize = 11;
inline constexpr std::size_t kChangedEntrySize = 1 + 4 * kPortRecordSize;
inline constexpr std::uint8_t kSameReadTag = 0;
inline constexpr std::uint8_t kChangedReadTag = 1;
// Header flags.
inline constexpr std::uint8_t kFlagAudioMixing = 1;  // the recorded run mixed audio
inline constexpr std::uint8_t kFlagCardFile = 2;     // a card file accompanies the recording

// The four pads of one controller read, as the game receives them.
using RecordedRead = sdk::Pads;

// True when the connected flags, buttons and analog bytes all agree.
bool same_pads(const sdk::Pads& a, const sdk::Pads& b);

// The reads of a recording in order, kept as runs of equal reads: an
// unchanged read costs one byte in the file and nothing here, so the memory
// a recording takes follows the size of its file (a deque grows without
// copying what it holds).
class RecordedReads {
 public:
  void push_back(const RecordedRead& read);

  std::uint64_t size() const { return runs_.empty() ? 0 : runs_.back().end; }
  bool empty() const { return runs_.empty(); }
  // The read at `index` (below size()).
  const RecordedRead& operator[](std::uint64_t index) const;
  const RecordedRead& back() const { return runs_.back().read; }

 private:
  struct Run {
    RecordedRead read;
    std::uint64_t end;  // the index after the run's last read
  };
  std::deque<Run> runs_;
};

struct LoadedRecording {
  std::optional<std::uint64_t> disc_rate;  // none: unlimited
  std::optional<std::string> card_path;    // when flag bit 1 is set
  RecordedReads reads;
  bool audio_mixing = false;
};

std::vector<std::uint8_t> recording_header(std::uint64_t disc_rate, std::uint8_t flags);

// Appends the entry of one read: the byte 0 when it repeats `previous`,
// else the byte 1 and the four port records.
void append_read_entry(std::vector<std::uint8_t>& out, const sdk::Pads& pads,
                       const std::optional<sdk::Pads>& previous);

// The recording in `bytes`, read from `path` (named in the errors). Fatal:
// "{}: not a controller recording", "{}: recording version {}", "{}: bad read
// marker {} at byte {}". An entry cut off at the end is dropped.
LoadedRecording parse_input_recording(std::string_view path, std::span<const std::uint8_t> bytes);

// Reads and parses the file; an unreadable file is fatal "{}: {}".
LoadedRecording load_input_recording(const std::string& path);

// The memory-card file beside a recording: its path with the extension "card".
std::string recording_card_path(const std::string& recording_path);

}  // namespace korv::run
