#include "run/inputs.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>
#include <variant>
#include <vector>

#include "rt/cpu.h"
#include "base/payloads.h"
#include "run/file_io.h"
#include "run/stops.h"
#include "run/utf8_text.h"
#include "sdk/events.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

constexpr std::size_t kWriteBufferSize = 8192;

// The open recording, shared by the game thread (which writes it) and any
// thread that flushes it at exit. `poisoned` is set when a write failed
// while holding the lock.
struct RecordingWriter {
  std::mutex lock;
  std::FILE* file = nullptr;
  bool poisoned = false;
};

RecordingWriter& recording_writer() {
  static RecordingWriter writer;
  return writer;
}

}  // namespace

void keep_card_with_recording(const std::string& recording_path, const std::string& card_path) {
  if (!file_exists(path_from_utf8(card_path))) return;
  const auto copied = copy_file_over(path_from_utf8(card_path), path_from_utf8(recording_card_path(recording_path)));
  if (const FileError* error = std::get_if<FileError>(&copied))
    vozaz(fmt::format("keeping {}: {}", card_path, error->text));
}

void create_recording_file(const std::string& path, std::optional<std::uint64_t> disc_rate, bool audio_mixing) {
  std::FILE* file = create_binary_file(path);
  if (!file) vozaz(fmt::format("{}: {}", path, system_error_text()));
  std::setvbuf(file, nullptr, _IOFBF, kWriteBufferSize);
  std::uint8_t flags = audio_mixing ? kFlagAudioMixing : 0;
  if (file_exists(path_from_utf8(recording_card_path(path)))) flags |= kFlagCardFile;
  const std::vector<std::uint8_t> header = recording_header(disc_rate.value_or(0), flags);
  if (std::fwrite(header.data(), 1, header.size(), file) != header.size()) {
    const std::string error = system_error_text();
    std::fclose(file);
    vozaz(fmt::format("{}: {}", path, error));
  }
  {
    RecordingWriter& writer = recording_writer();
    std::lock_guard guard(writer.lock);
    if (writer.file) std::fclose(writer.file);
    writer.file = file;
  }
}

void start_input_recording(sdk::Sdk& sdk, const std::string& path) {
  create_recording_file(path, sdk.hw.disc_rate, sdk.dsp.audio_mixing);
  sdk::set_pad_hook(sdk, PadRecorder{});
}

void PadRecorder::operator()(rt::Cpu&, sdk::Pads& pads) {
  RecordingWriter& writer = recording_writer();
  std::lock_guard guard(writer.lock);
  if (writer.poisoned) vozaz("the input recording's lock is poisoned");
  if (!writer.file) return;
  std::vector<std::uint8_t> entry;
  entry.reserve(kChangedEntrySize);
  append_read_entry(entry, pads, previous_);
  if (entry.front() == kChangedReadTag) previous_ = pads;
  if (std::fwrite(entry.data(), 1, entry.size(), writer.file) != entry.size()) {
    writer.poisoned = true;
    vozaz("writing the recording");
  }
  if (++reads_ % kRecordingFlushReads == 0) std::fflush(writer.file);
}

void flush_input_recording() {
  RecordingWriter& writer = recording_writer();
  std::unique_lock guard(writer.lock, std::try_to_lock);
  if (guard.owns_lock() && writer.file) std::fflush(writer.file);
}

void PadPlayback::operator()(rt::Cpu& cpu, sdk::Pads& pads) {
  if (next_ < reads_.size()) {
    pads = reads_[next_];
  } else if (!reads_.empty()) {
    pads = reads_.back();
  }
  if (next_ == reads_.size()) {
    fmt::print(stderr, "inputs: the recording's {} reads are played; stopping in a second\n", reads_.size());
    sdk::schedule_event(*sdk::get_sdk(cpu), cpu.regs.timebase + sdk::kTicksPerSecond, recording_end_stop);
  }
  ++next_;
}

void start_input_playback(sdk::Sdk& sdk, std::vector<RecordedRead> reads) {
  sdk::set_pad_hook(sdk, PadPlayback(std::move(reads)));
}

}  // namespace korv::run
