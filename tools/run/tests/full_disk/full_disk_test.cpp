// The run's files on a full disk: nothing is lost and nothing is left
// behind. Runs inside a small file system of its own (testing/small_fs.sh).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "rt/cpu_host.h"
#include "run/inputs.h"
#include "run/inputs_file.h"
#include "sdk/card_slot.h"

namespace korv::run {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("KORV_SMALL_FS");
    if (!folder) GTEST_SKIP() << "no small file system of its own (run through testing/small_fs.sh)";
    dir_ = folder;
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
  }

  static Bytes read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Fills the file system with `filler` up to its last byte (or up to
  // `limit` bytes).
  void fill(std::size_t limit = SIZE_MAX) const {
    std::FILE* file = std::fopen((dir_ / "filler").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::setvbuf(file, nullptr, _IONBF, 0);
    const std::vector<char> block(4096, 'f');
    for (std::size_t done = 0; done < limit && std::fwrite(block.data(), 1, block.size(), file) == block.size();)
      done += block.size();
    std::fclose(file);
  }

  fs::path dir_;
};

// A write-back that finds no room keeps the old card whole, says why and
// leaves no partial temporary file; the next one, with room, is written.
TEST_F(FullDiskTest, CardWriteBackWithoutRoomKeepsTheCard) {
  const fs::path card = dir_ / "card.raw";
  const Bytes kept(sdk::kCardSize, 0x11);
  write(card, kept);
  fill(fs::space(dir_).available - sdk::kCardSize / 2);
  auto slot = std::get<std::shared_ptr<sdk::CardSlot>>(
      sdk::open_memory_card(card, {std::chrono::hours(1), std::chrono::hours(1)}));
  const auto change = [&](std::uint8_t value) {
    sdk::card_select(*slot);
    sdk::card_write(*slot, Bytes{0xF2, 0, 0, 0, 0, value});
    ASSERT_TRUE(sdk::card_execute(*slot));
    sdk::card_mark_changed(*slot);
  };
  change(0x22);
  ::testing::internal::CaptureStderr();
  sdk::flush_memory_cards();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "memory card " + card.string() + ": " + std::generic_category().message(ENOSPC) + "\n");
  EXPECT_EQ(read(card), kept);
  EXPECT_FALSE(fs::exists(dir_ / "card.tmp"));

  fs::remove(dir_ / "filler");
  change(0x33);
  sdk::flush_memory_cards();
  EXPECT_EQ(read(card)[0], 0x33);
  EXPECT_FALSE(fs::exists(dir_ / "card.tmp"));
}

// A recording that finds no room keeps its bytes until there is room: a
// flush reports them unwritten, and a later flush writes them all.
TEST_F(FullDiskTest, RecordingKeepsItsBytesUntilThereIsRoom) {
  fill();
  const fs::path path = dir_ / "r.inputs";
  create_recording_file(path.string(), std::nullopt, true);
  auto cpu = rt::new_cpu();
  PadRecorder recorder;
  Bytes expected = recording_header(0, kFlagAudioMixing);
  std::optional<sdk::Pads> previous;
  for (int i = 0; i < 130; ++i) {
    sdk::Pads pads{};
    pads[0].buttons = std::uint16_t(i / 3);
    append_read_entry(expected, pads, previous);
    previous = pads;
    recorder(*cpu, pads);
  }
  EXPECT_EQ(flush_input_recording(), RecordingFlush::unwritten);
  EXPECT_EQ(fs::file_size(path), 0u);

  fs::remove(dir_ / "filler");
  EXPECT_EQ(flush_input_recording(), RecordingFlush::whole);
  EXPECT_EQ(read(path), expected);
}

}  // namespace
}  // namespace korv::run
