#include "run/inputs.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <variant>
#include <vector>

#include "base/payloads.h"
#include "files/host_file.h"
#include "rt/cpu.h"
#include "run/file_io.h"
#include "run/stops.h"
#include "run/utf8_text.h"
#include "sdk/events.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

constexpr std::size_t kWriteBufferSize = 8192;

// The open recording, shared by the game thread (which writes it) and any
// thread that flushes it at exit. The file is unbuffered: `pending` is its
// buffer, and bytes leave it only once the system has taken them, so a
// failed write loses nothing and is seen by the next one. `poisoned` is set
// when a write failed while holding the lock. `opened`, read without the
// lock, tells a flush that finds the lock taken whether a recording is there.
struct RecordingWriter {
  std::mutex lock;
  std::atomic<bool> opened{false};
  std::FILE* file = nullptr;
  std::vector<std::uint8_t> pending;
  bool poisoned = false;
};

RecordingWriter& recording_writer() {
  static RecordingWriter writer;
  return writer;
}

// Writes what is pending; false when the system took only part of it (the
// rest stays pending).
bool write_pending(RecordingWriter& writer) {
  const std::size_t written = std::fwrite(writer.pending.data(), 1, writer.pending.size(), writer.file);
  writer.pending.erase(writer.pending.begin(), writer.pending.begin() + static_cast<std::ptrdiff_t>(written));
  std::clearerr(writer.file);
  return writer.pending.empty();
}

}  // namespace

void keep_card_with_recording(const std::string& recording_path, const std::string& card_path) {
  if (!file_exists(path_from_utf8(card_path))) return;
  const auto copied = copy_file_over(path_from_utf8(card_path), path_from_utf8(recording_card_path(recording_path)));
  if (const files::FileError* error = std::get_if<files::FileError>(&copied))
    vozaz(fmt::format("keeping {}: {}", card_path, error->text));
}

void refuse_recording_over_read_files(const std::string& recording_path, bool keeps_a_card,
                                      std::span<const FileReadByTheRun> read) {
  const std::filesystem::path recording = path_from_utf8(recording_path);
  const std::filesystem::path card = path_from_utf8(recording_card_path(recording_path));
  for (const FileReadByTheRun& file : read) {
    const std::filesystem::path path = path_from_utf8(file.path);
    if (files::same_file(recording, path))
      vozaz(fmt::format("--record {}: the run reads that file ({} {})", recording_path, file.option, file.path));
    if (keeps_a_card && files::same_file(card, path))
      vozaz(fmt::format("--record {}: its card file {} is read by the run ({} {})", recording_path,
                        recording_card_path(recording_path), file.option, file.path));
  }
}

void create_recording_file(const std::string& path, std::optional<std::uint64_t> disc_rate, bool audio_mixing) {
  std::FILE* file = create_binary_file(path);
  if (!file) vozaz(fmt::format("{}: {}", path, files::errno_text()));
  std::setvbuf(file, nullptr, _IONBF, 0);
  std::uint8_t flags = audio_mixing ? kFlagAudioMixing : 0;
  if (file_exists(path_from_utf8(recording_card_path(path)))) flags |= kFlagCardFile;
  RecordingWriter& writer = recording_writer();
  std::lock_guard guard(writer.lock);
  // An earlier recording is flushed as it is dropped.
  if (writer.file) {
    write_pending(writer);
    std::fclose(writer.file);
  }
  writer.file = file;
  writer.opened.store(true);
  writer.poisoned = false;  // a failure of the file before is no failure of this one
  writer.pending = recording_header(disc_rate.value_or(0), flags);
  writer.pending.reserve(kWriteBufferSize + kChangedEntrySize);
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
  const std::size_t entry = writer.pending.size();
  append_read_entry(writer.pending, pads, previous_);
  if (writer.pending[entry] == kChangedReadTag) previous_ = pads;
  if (writer.pending.size() >= kWriteBufferSize && !write_pending(writer)) {
    writer.poisoned = true;
    vozaz(kRecordingWriteFailed);
  }
  // A failed flush keeps its bytes for the next write, which sees the failure.
  if (++reads_ % kRecordingFlushReads == 0) write_pending(writer);
}

RecordingFlush flush_input_recording() {
  RecordingWriter& writer = recording_writer();
  std::unique_lock guard(writer.lock, std::try_to_lock);
  if (!guard.owns_lock()) return writer.opened.load() ? RecordingFlush::in_use : RecordingFlush::whole;
  return !writer.file || write_pending(writer) ? RecordingFlush::whole : RecordingFlush::unwritten;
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

void start_input_playback(sdk::Sdk& sdk, RecordedReads reads) { sdk::set_pad_hook(sdk, PadPlayback(std::move(reads))); }

}  // namespace korv::run
