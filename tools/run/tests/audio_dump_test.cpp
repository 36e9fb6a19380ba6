#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "bare_sdk.h"
#include "run/audio_dump.h"
#include "sdk/hw_audio.h"
#include "testing/fatal_text.h"
#include "testing/temp_path.h"

#ifdef __linux__
#include <csignal>
#include <sys/resource.h>

using korv::testing::fatal_text_of;
#endif

namespace korv::run {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The header of a file with `data_size` bytes of frames, field by field.
Bytes expected_header(std::uint32_t data_size) {
  const std::uint32_t riff_size = data_size + 36;
  Bytes h = {'R', 'I', 'F', 'F'};
  for (int i = 0; i < 4; ++i) h.push_back(std::uint8_t(riff_size >> (8 * i)));
  const Bytes format = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                        16, 0, 0, 0,            // format chunk size
                        1, 0,                   // PCM
                        2, 0,                   // channels
                        0x00, 0x7D, 0, 0,       // 32,000 frames per second
                        0x00, 0xF4, 0x01, 0,    // 128,000 bytes per second
                        4, 0,                   // bytes per frame
                        16, 0,                  // bits per sample
                        'd', 'a', 't', 'a'};
  h.insert(h.end(), format.begin(), format.end());
  for (int i = 0; i < 4; ++i) h.push_back(std::uint8_t(data_size >> (8 * i)));
  return h;
}

void send(BareSdk& bare, const Bytes& batch) {
  const auto sink = bare.sdk->audio.audio_sink.borrow();
  (**sink)(batch);
}

TEST(AudioDumpTest, EveryBatchIsAppendedAndTheHeaderKeptRight) {
  const std::filesystem::path path = korv::testing::temp_path("korv_audio_dump").concat(".wav");
  BareSdk bare;
  install_audio_dump(*bare.sdk, path.string());
  EXPECT_EQ(file_bytes(path), expected_header(0));

  // Guest frames hold the right sample, then the left, big-endian; the file
  // holds left, then right, little-endian.
  send(bare, {0x12, 0x34, 0xFF, 0xFE, 0x00, 0x01, 0x80, 0x00});
  Bytes expected = expected_header(8);
  expected.insert(expected.end(), {0xFE, 0xFF, 0x34, 0x12, 0x00, 0x80, 0x01, 0x00});
  EXPECT_EQ(file_bytes(path), expected);

  send(bare, {});
  EXPECT_EQ(file_bytes(path), expected);

  send(bare, {0x7F, 0xFF, 0x80, 0x01});
  expected = expected_header(12);
  expected.insert(expected.end(), {0xFE, 0xFF, 0x34, 0x12, 0x00, 0x80, 0x01, 0x00, 0x01, 0x80, 0xFF, 0x7F});
  EXPECT_EQ(file_bytes(path), expected);

  // Another sink takes over; the dump keeps what it has.
  sdk::set_audio_sink(*bare.sdk, [](std::span<const std::uint8_t>) {});
  send(bare, {1, 2, 3, 4});
  EXPECT_EQ(file_bytes(path), expected);
  std::filesystem::remove(path);
}

TEST(AudioDumpTest, SizesPastTheirFieldsStayAtTheLargest) {
  const auto header = wav_header(std::uint64_t(1) << 31);
  EXPECT_EQ(Bytes(header.begin(), header.end()), expected_header(0xFFFFFFFF - 36));
}

#ifdef __linux__
TEST(AudioDumpTest, WriteFailuresStopTheRun) {
  BareSdk bare;
  EXPECT_EQ(fatal_text_of([&] { install_audio_dump(*bare.sdk, "/dev/full"); }),
            "/dev/full: " + std::generic_category().message(ENOSPC));

  // A file-size limit lets the header through but not the frames.
  const std::filesystem::path path = korv::testing::temp_path("korv_audio_dump_limit").concat(".wav");
  install_audio_dump(*bare.sdk, path.string());
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit limited = saved;
  limited.rlim_cur = 60;
  setrlimit(RLIMIT_FSIZE, &limited);
  const std::string text = fatal_text_of([&] { send(bare, Bytes(32, 0)); });
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_EQ(text, "writing AUDIO_OUT: " + std::generic_category().message(EFBIG));
  std::filesystem::remove(path);
}
#endif

}  // namespace
}  // namespace korv::run
