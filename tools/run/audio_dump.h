#pragma once
// AUDIO_OUT: every audio batch of the run appended to a WAV file of 16-bit
// stereo PCM at 32,000 frames per second, whose header is brought up to date
// after every batch so that the file is whole wherever the run stops.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

inline constexpr std::size_t kWavHeaderSize = 44;

// The header of a file of `frames` frames. Sizes past the 32-bit fields
// stay at their largest value.
std::array<std::uint8_t, kWavHeaderSize> wav_header(std::uint64_t frames);

// A batch's frames (each a big-endian right sample, then a big-endian left
// sample) as WAV data: left, then right, each little-endian.
void append_wav_frames(std::span<const std::uint8_t> batch, std::vector<std::uint8_t>& out);

// Creates (or truncates) the file, writes the header of no frames and makes
// the writer the Sdk's audio sink. Fatal "{path}: {error}" when the file or
// its header cannot be written; a later failure is fatal "writing AUDIO_OUT:
// {error}". The file is closed when the sink is released.
void install_audio_dump(sdk::Sdk& sdk, const std::string& path);

// install_audio_dump of the file AUDIO_OUT names, when it is set.
void install_audio_dump_setting(sdk::Sdk& sdk);

}  // namespace korv::run
