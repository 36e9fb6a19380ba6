/*
 * Streams the game's audio into a WAV file through an audio sink. Each batch is converted to
 * little-endian left-right frames and written at the end, then the header is rewritten with the
 * new frame count. The sink owns the writer and the writer owns the file, so releasing the sink
 * closes it.
 */
#include "run/audio_dump.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "base/payloads.h"
#include "run/environment.h"
#include "run/file_io.h"
#include "sdk/hw_audio.h"
#include "sdk/sdk.h"

namespace korv::run {
namespace {

constexpr std::uint32_t kFrameRate = 32'000;
constexpr std::uint32_t kFrameBytes = 4;
constexpr std::uint64_t kLargestSize = 0xFFFFFFFF;

void put_u16(std::uint8_t* out, std::uint16_t value) {
  out[0] = std::uint8_t(value);
  out[1] = std::uint8_t(value >> 8);
}

void put_u32(std::uint8_t* out, std::uint32_t value) {
  put_u16(out, std::uint16_t(value));
  put_u16(out + 2, std::uint16_t(value >> 16));
}

class WavWriter {
 public:
  explicit WavWriter(std::FILE* file) : file_(file) {}
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter() { std::fclose(file_); }

  // Expects the file position to be at the end of the data, which the installer and each earlier
  // append leave so.
  void append(std::span<const std::uint8_t> batch) {
    data_.clear();
    append_wav_frames(batch, data_);
    if (std::fwrite(data_.data(), 1, data_.size(), file_) != data_.size()) fail();
    // The division drops a trailing partial frame just as append_wav_frames does, so the header's
    // count matches the data.
    frames_ += batch.size() / kFrameBytes;
    const auto header = wav_header(frames_);
    // Seeking writes out what the buffer holds, so the file on disk is whole
    // after every batch.
    if (std::fseek(file_, 0, SEEK_SET) != 0) fail();
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) fail();
    // Returns to the end, or the next batch would overwrite the audio after the header.
    if (std::fseek(file_, 0, SEEK_END) != 0) fail();
  }

 private:
  [[noreturn]] static void fail() { vozaz(fmt::format("writing AUDIO_OUT: {}", files::errno_text())); }

  std::FILE* file_;
  std::uint64_t frames_ = 0;
  std::vector<std::uint8_t> data_;  // reused for every batch
};

}  // namespace

std::array<std::uint8_t, kWavHeaderSize> wav_header(std::uint64_t frames) {
  // The RIFF size is the data size plus the 36 header bytes that follow it, so the cap leaves room
  // for them: one frame gives 4 and 40, and the largest data size gives 0xFFFFFFFF without
  // wrapping.
  const std::uint64_t data_size = std::min(frames * kFrameBytes, kLargestSize - 36);
  std::array<std::uint8_t, kWavHeaderSize> h{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  put_u32(&h[4], std::uint32_t(data_size + 36));
  put_u32(&h[16], 16);  // format chunk size
  put_u16(&h[20], 1);   // PCM
  put_u16(&h[22], 2);   // channels
  put_u32(&h[24], kFrameRate);
  // Bytes per second: 32,000 * 4 = 128,000.
  put_u32(&h[28], kFrameRate * kFrameBytes);
  put_u16(&h[32], kFrameBytes);
  put_u16(&h[34], 16);  // bits per sample
  h[36] = 'd';
  h[37] = 'a';
  h[38] = 't';
  h[39] = 'a';
  put_u32(&h[40], std::uint32_t(data_size));
  return h;
}

void append_wav_frames(std::span<const std::uint8_t> batch, std::vector<std::uint8_t>& out) {
  for (std::size_t at = 0; at + kFrameBytes <= batch.size(); at += kFrameBytes) {
    const std::uint8_t* frame = batch.data() + at;
    // Reversing all four bytes swaps the channels and the byte order at once: 12 34 56 78 (right
    // 1234, left 5678) becomes 78 56 34 12.
    out.insert(out.end(), {frame[3], frame[2], frame[1], frame[0]});
  }
}

void install_audio_dump(sdk::Sdk& sdk, const std::string& path) {
  std::FILE* file = create_binary_file(path);
  if (!file) vozaz(fmt::format("{}: {}", path, files::errno_text()));
  const auto header = wav_header(0);
  // The flush puts the empty header on disk before any batch arrives and brings a write error out
  // here.
  if (std::fwrite(header.data(), 1, header.size(), file) != header.size() || std::fflush(file) != 0) {
    // The error text is taken before fclose, which may change errno.
    const std::string error = files::errno_text();
    std::fclose(file);
    vozaz(fmt::format("{}: {}", path, error));
  }
  auto writer = std::make_shared<WavWriter>(file);
  sdk::set_audio_sink(sdk, [writer](std::span<const std::uint8_t> batch) { writer->append(batch); });
}

void install_audio_dump_setting(sdk::Sdk& sdk) {
  if (const std::optional<std::string> path = env_text("AUDIO_OUT")) install_audio_dump(sdk, *path);
}

}  // namespace korv::run
