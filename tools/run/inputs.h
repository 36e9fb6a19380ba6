#pragma once
// Input recordings as pad hooks: the recorder writes every controller read
// of the game into a recording file, the playback hands a loaded recording
// to the game in place of live input.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "run/inputs_file.h"

namespace korv::rt {
struct Cpu;
}
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

// The recorder flushes its file after every this many reads.
inline constexpr std::uint64_t kRecordingFlushReads = 120;

// The fatal text of a recording that could not be written.
inline constexpr const char* kRecordingWriteFailed = "writing the recording";

// Copies the memory-card file, when it exists, beside the recording under
// the recording's name with the extension "card". Fatal "keeping {}: {}".
void keep_card_with_recording(const std::string& recording_path, const std::string& card_path);

// A file the run reads, named by the option that gives it.
struct FileReadByTheRun {
  std::string_view option;
  std::string path;
};

// A recording never replaces a file the run reads, nor does the card kept
// beside it (`keeps_a_card`), by path or by identity. Fatal "--record {}: the
// run reads that file ({} {})" and "--record {}: its card file {} is read by
// the run ({} {})".
void refuse_recording_over_read_files(const std::string& recording_path, bool keeps_a_card,
                                      std::span<const FileReadByTheRun> read);

// Creates (or truncates) the recording file and writes its header: the
// disc read rate (0 for unlimited), the audio-mixing switch, and whether the
// card file beside it exists now. The file becomes the one the recorder
// writes, replacing (and flushing) an earlier one. Fatal "{}: {}" when it
// cannot be made.
void create_recording_file(const std::string& path, std::optional<std::uint64_t> disc_rate, bool audio_mixing);

// create_recording_file with the Sdk's disc read rate and audio-mixing
// switch, then the recorder as the Sdk's pad hook.
void start_input_recording(sdk::Sdk& sdk, const std::string& path);

// The recorder itself, for the hook: one entry per read, a flush after
// every 120 reads. Leaves the pads as they are. Bytes a flush could not
// write are kept; once 8 KiB wait, a failed write is fatal "writing the
// recording".
class PadRecorder {
 public:
  void operator()(rt::Cpu& cpu, sdk::Pads& pads);

 private:
  std::optional<sdk::Pads> previous_;
  std::uint64_t reads_ = 0;
};

// What a flush of the recording came to.
enum class RecordingFlush : std::uint8_t {
  whole,      // every byte is written, or nothing is recorded
  unwritten,  // the system did not take some bytes; they are kept
  in_use,     // another thread was writing it right now: nothing was tried
};

// Flushes the recording unless another thread is writing it right now.
RecordingFlush flush_input_recording();

// Plays the reads in order, then holds the last one (with no reads the live
// pads stay). At the first read past the end it prints "inputs: the
// recording's {} reads are played; stopping in a second" and schedules the
// run's quiet stop one emulated second later.
class PadPlayback {
 public:
  explicit PadPlayback(RecordedReads reads) : reads_(std::move(reads)) {}
  void operator()(rt::Cpu& cpu, sdk::Pads& pads);

 private:
  RecordedReads reads_;
  std::uint64_t next_ = 0;
};

// Installs the playback of `reads` as the Sdk's pad hook.
void start_input_playback(sdk::Sdk& sdk, RecordedReads reads);

}  // namespace korv::run
