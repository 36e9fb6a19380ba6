/*
 * Tests controller recordings from both ends: the bytes written and parsed, the recorder that
 * appends each pad read to a file, and the playback that hands the reads out again. A recording is
 * opened with create_recording_file, fed through PadRecorder and finished with
 * flush_input_recording; the file is passed to neither of the last two, so it is state they share
 * within the process. Most expected bytes come from the same header and entry functions the tests
 * exercise, and the layout test ties those to literal values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bare_sdk.h"
#include "files/host_file.h"
#include "rt/cpu.h"
#include "run/inputs.h"
#include "run/inputs_file.h"
#include "sdk/events.h"
#include "sdk/sdk.h"
#include "testing/fatal_text.h"
#include "testing/temp_path.h"

using korv::testing::fatal_text_of;

namespace korv::run {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Pads that change with n in three fields on three ports. The fixed values cover the awkward
// cases: a negative stick, an unplugged port and a trigger above 127, which would come back wrong
// if its sign were mistaken.
sdk::Pads sample_pads(int n) {
  sdk::Pads pads{};
  pads[0].buttons = static_cast<std::uint16_t>(0x1234 + n);
  pads[0].stick_x = -100;
  pads[1].substick_y = static_cast<std::int8_t>(n);
  pads[2].connected = false;
  pads[3].trigger_l = 200;
  pads[3].analog_b = static_cast<std::uint8_t>(n * 3);
  return pads;
}

// Encodes each read against the one before it, so equal neighbours shrink to a single byte. The
// reads A, A, B take 21 header bytes, then 45, 1 and 45, which makes 112.
Bytes recording_of(const std::vector<sdk::Pads>& reads, std::uint64_t rate = 0, std::uint8_t flags = 0) {
  Bytes bytes = recording_header(rate, flags);
  std::optional<sdk::Pads> previous;
  for (const sdk::Pads& read : reads) {
    append_read_entry(bytes, read, previous);
    previous = read;
  }
  return bytes;
}

class InputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korv::testing::temp_path("korv_inputs");
    // A run that was cut short may have left its folder behind; old files there would change what
    // these tests see.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }
  Bytes file(const char* name) const { return std::get<Bytes>(files::read_file_bytes(dir_ / name)); }

  fs::path dir_;
};

TEST(InputsFileTest, HeaderAndEntriesHaveTheirLayout) {
  sdk::Pads pads = sample_pads(1);
  const Bytes bytes = recording_of({pads, pads}, 0x0102030405060708, kFlagAudioMixing | kFlagCardFile);
  // After the eight magic bytes come the version in four bytes and the rate in eight, both with
  // the low byte first. The last byte is 3 because both flags are set.
  const Bytes header = {'K', 'O', 'R', 'V', 'I', 'N', 'P', '1', 1, 0, 0, 0, 8, 7, 6, 5, 4, 3, 2, 1, 3};
  ASSERT_EQ(bytes.size(), 21u + 45u + 1u);  // two identical reads: 1 + 44 bytes, then 0
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 21), header);
  EXPECT_EQ(bytes[21], 1);
  // Port 1: connected, buttons big-endian, then stick x.
  EXPECT_EQ(Bytes(bytes.begin() + 22, bytes.begin() + 26), (Bytes{1, 0x12, 0x35, 0x9C}));
  // Each port takes 11 of the 44 bytes and starts with its connected flag, so port 3 begins 22
  // bytes after port 1.
  EXPECT_EQ(bytes[22 + 2 * 11], 0);  // port 3 unplugged
  EXPECT_EQ(bytes.back(), 0);
}

TEST(InputsFileTest, LoadsWhatWasWritten) {
  const std::vector<sdk::Pads> reads = {sample_pads(1), sample_pads(1), sample_pads(2), sample_pads(5)};
  const LoadedRecording loaded = parse_input_recording("x.inputs", recording_of(reads, 3'000'000, kFlagAudioMixing));
  ASSERT_EQ(loaded.reads.size(), reads.size());
  for (std::size_t i = 0; i < reads.size(); ++i) EXPECT_TRUE(same_pads(loaded.reads[i], reads[i])) << i;
  EXPECT_EQ(loaded.disc_rate, 3'000'000u);
  EXPECT_TRUE(loaded.audio_mixing);
  EXPECT_FALSE(loaded.card_path);
}

TEST(InputsFileTest, HeaderFieldsOfTheLoadedRecording) {
  const LoadedRecording unlimited = parse_input_recording("dir/x.inputs", recording_header(0, kFlagCardFile));
  // A rate of 0 in the header loads as no rate, not as a rate of zero.
  EXPECT_FALSE(unlimited.disc_rate);
  EXPECT_FALSE(unlimited.audio_mixing);
  EXPECT_TRUE(unlimited.reads.empty());
  // The card path is the recording's own path with the extension replaced. It is given only when
  // the header has the card flag.
  EXPECT_EQ(unlimited.card_path, (fs::path("dir") / "x.card").string());
}

TEST(InputsFileTest, FirstRepeatIsFourDisconnectedPads) {
  Bytes bytes = recording_header(0, 0);
  // A 0 byte repeats the previous read, and here there is none to repeat.
  bytes.push_back(0);
  const LoadedRecording loaded = parse_input_recording("x", bytes);
  ASSERT_EQ(loaded.reads.size(), 1u);
  sdk::Pads disconnected{};
  for (sdk::Pad& pad : disconnected) pad.connected = false;
  EXPECT_TRUE(same_pads(loaded.reads[0], disconnected));
}

TEST(InputsFileTest, ConnectedFlagIsNormalised) {
  Bytes bytes = recording_of({sample_pads(0)});
  // Byte 22 is port 1's connected flag, after the 21 header bytes and the entry's marker.
  bytes[22] = 7;
  EXPECT_TRUE(parse_input_recording("x", bytes).reads[0][0].connected);
}

TEST(InputsFileTest, CutOffEntryIsDropped) {
  Bytes bytes = recording_of({sample_pads(1), sample_pads(2)});
  // Marker 1 calls for 44 bytes of pads, but only 30 follow. The two complete reads before it must
  // survive.
  bytes.push_back(1);
  bytes.insert(bytes.end(), 30, 0x55);
  const LoadedRecording loaded = parse_input_recording("x", bytes);
  ASSERT_EQ(loaded.reads.size(), 2u);
  EXPECT_TRUE(same_pads(loaded.reads[1], sample_pads(2)));
}

TEST(InputsFileTest, MalformedRecordingsAreFatal) {
  // The header and one full entry make 66 bytes. The 34 zeros after them parse as repeats, so the
  // parser gets as far as the marker at byte 100 and must name that offset.
  Bytes bad_marker = recording_of({sample_pads(1)});
  bad_marker.insert(bad_marker.end(), 100 - bad_marker.size(), 0);  // repeats up to byte 99
  bad_marker.push_back(2);
  Bytes version_2 = recording_header(0, 0);
  version_2[8] = 2;
  Bytes twenty = recording_header(0, 0);
  twenty.pop_back();
  Bytes wrong_magic = recording_header(0, 0);
  wrong_magic[7] = '2';
  const struct {
    Bytes bytes;
    const char* text;
  } cases[] = {
      {{}, "r.inputs: not a controller recording"},
      {twenty, "r.inputs: not a controller recording"},
      {wrong_magic, "r.inputs: not a controller recording"},
      {version_2, "r.inputs: recording version 2"},
      {bad_marker, "r.inputs: bad read marker 2 at byte 100"},
  };
  for (const auto& c : cases) EXPECT_EQ(fatal_text_of([&] { parse_input_recording("r.inputs", c.bytes); }), c.text);
}

TEST_F(InputsTest, UnreadableRecordingIsFatalWithItsPath) {
  const std::string text = fatal_text_of([&] { load_input_recording(path("none.inputs")); });
  EXPECT_TRUE(text.starts_with(path("none.inputs") + ": ")) << text;
  // The reason after the path comes from the system and can differ, so the test only asks that
  // there is one.
  EXPECT_GT(text.size(), path("none.inputs").size() + 2);
}

// The recorder flushes after every 120 reads, so that a killed process keeps
// them; the rest reaches the file with the final flush.
TEST_F(InputsTest, RecorderFlushesEvery120Reads) {
  auto cpu = rt::new_cpu();
  create_recording_file(path("r.inputs"), std::nullopt, true);
  PadRecorder recorder;
  std::vector<sdk::Pads> reads;
  for (int i = 0; i < 130; ++i) {
    sdk::Pads pads = sample_pads(i / 2);  // every other read repeats
    const sdk::Pads seen = pads;
    recorder(*cpu, pads);
    EXPECT_TRUE(same_pads(pads, seen));  // the recorder leaves the pads alone
    reads.push_back(seen);
  }
  const Bytes expected = recording_of(reads, 0, kFlagAudioMixing);
  const Bytes first_120 = recording_of(std::vector<sdk::Pads>(reads.begin(), reads.begin() + 120), 0, kFlagAudioMixing);
  // No flush has been asked for yet, so the file ends at read 120. The last ten reads, five full
  // entries and five repeats or 230 bytes, are still in memory.
  EXPECT_EQ(file("r.inputs"), first_120);
  flush_input_recording();
  EXPECT_EQ(file("r.inputs"), expected);
  // Played back, the reads are the recorded ones.
  const LoadedRecording loaded = load_input_recording(path("r.inputs"));
  ASSERT_EQ(loaded.reads.size(), reads.size());
  for (std::size_t i = 0; i < reads.size(); ++i) EXPECT_TRUE(same_pads(loaded.reads[i], reads[i])) << i;
}

#ifdef __linux__
// A write the system refuses is never lost without a word: the recorder
// keeps the bytes, a flush reports them unwritten, and once 8 KiB wait the
// recording stops the run.
TEST_F(InputsTest, RecordingThatCannotBeWrittenIsNeverSilentlyShort) {
  auto cpu = rt::new_cpu();
  // This device opens like a file but refuses each write for lack of space, so the failure shows
  // at the flush and not at creation.
  create_recording_file("/dev/full", std::nullopt, false);
  PadRecorder recorder;
  sdk::Pads pads = sample_pads(0);
  // The reads are all equal, so only 195 bytes wait afterwards: 21 for the header, 45 for the
  // first read and 129 repeats. That is far below the limit that stops the run.
  for (int i = 0; i < 130; ++i) recorder(*cpu, pads);  // the flush at 120 fails
  EXPECT_EQ(flush_input_recording(), RecordingFlush::unwritten);
  const std::string text = fatal_text_of([&] {
    // The first read equals the last one recorded and adds one byte; the other 199 add 45 each.
    // With the 195 bytes already waiting that comes to 9151, so the limit of 8192 is passed before
    // the loop ends.
    for (int i = 0; i < 200; ++i) {
      sdk::Pads changed = sample_pads(i);
      recorder(*cpu, changed);
    }
  });
  EXPECT_EQ(text, "writing the recording");
}
#endif

TEST_F(InputsTest, RecordingNeverReplacesAFileTheRunReads) {
  std::ofstream(dir_ / "played.inputs") << "x";
  std::ofstream(dir_ / "card.raw") << "x";
  std::error_code error;
  // Not every file system has hard links. Where the link cannot be made, the last row falls back
  // to the played file's own name.
  fs::create_hard_link(dir_ / "played.inputs", dir_ / "other-name.inputs", error);
  const bool linked = !error;
  // played.card is listed but not created, so the row that would write it must be refused by its
  // path; there is no file on disk to compare.
  const std::vector<FileReadByTheRun> read = {
      {"--inputs", path("played.inputs")}, {"--inputs", path("played.card")}, {"--card-b", path("card.raw")}};
  // The same file under another spelling, which a plain comparison of the strings would miss.
  const std::string dotted = (dir_ / "." / "played.inputs").string();
  const struct {
    std::string recording;
    bool keeps_a_card;
    std::string text;  // empty: allowed
  } cases[] = {
      {path("played.inputs"), false,
       "--record " + path("played.inputs") + ": the run reads that file (--inputs " + path("played.inputs") + ")"},
      {dotted, false, "--record " + dotted + ": the run reads that file (--inputs " + path("played.inputs") + ")"},
      {path("card.raw"), false,
       "--record " + path("card.raw") + ": the run reads that file (--card-b " + path("card.raw") + ")"},
      // Its card file would replace the played recording's card.
      {path("played.new"), true,
       "--record " + path("played.new") + ": its card file " + path("played.card") + " is read by the run (--inputs " +
           path("played.card") + ")"},
      {path("played.new"), false, ""},
      {path("new.inputs"), true, ""},
      {linked ? path("other-name.inputs") : path("played.inputs"), false,
       "--record " + (linked ? path("other-name.inputs") : path("played.inputs")) +
           ": the run reads that file (--inputs " + path("played.inputs") + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recording);
    if (c.text.empty()) {
      // An allowed row only has to return: a fatal stop would escape as an exception and fail the
      // test.
      refuse_recording_over_read_files(c.recording, c.keeps_a_card, read);
    } else {
      EXPECT_EQ(fatal_text_of([&] { refuse_recording_over_read_files(c.recording, c.keeps_a_card, read); }), c.text);
    }
  }
}

TEST_F(InputsTest, HeaderNotesTheRateAndACardBeside) {
  // The card must be there before the recording is created, because the header's card flag depends
  // on finding it.
  std::ofstream(dir_ / "r.card") << "card";
  create_recording_file(path("r.inputs"), 1234, false);
  flush_input_recording();
  EXPECT_EQ(file("r.inputs"), recording_header(1234, kFlagCardFile));
}

TEST_F(InputsTest, UncreatableRecordingIsFatal) {
  // Missing parent folders are not created on the way; the stop names the path that was asked for.
  const std::string text = fatal_text_of([&] { create_recording_file(path("no/such/r.inputs"), std::nullopt, true); });
  EXPECT_TRUE(text.starts_with(path("no/such/r.inputs") + ": ")) << text;
}

TEST_F(InputsTest, CardIsKeptBesideTheRecording) {
  std::ofstream(dir_ / "card.raw") << "the card";
  // A card left from an earlier recording must be replaced, not kept or appended to.
  std::ofstream(dir_ / "r.card") << "an older card";
  keep_card_with_recording(path("r.inputs"), path("card.raw"));
  EXPECT_EQ(file("r.card"), file("card.raw"));
  // Without a card file there is nothing to keep.
  keep_card_with_recording(path("s.inputs"), path("missing.raw"));
  EXPECT_FALSE(fs::exists(dir_ / "s.card"));
}

TEST_F(InputsTest, CardThatCannotBeKeptIsFatal) {
  std::ofstream(dir_ / "card.raw") << "the card";
  const std::string text = fatal_text_of([&] { keep_card_with_recording(path("no/r.inputs"), path("card.raw")); });
  EXPECT_TRUE(text.starts_with("keeping " + path("card.raw") + ": ")) << text;
}

// Playback needs the console services for its stop event.
class PlaybackTest : public ::testing::Test {
 protected:
  std::vector<sdk::SdkEvent> events() { return bare_.events(); }

  // Declared before cpu_, which is initialised from it and points to a CPU that this member owns.
  BareSdk bare_;
  rt::Cpu* cpu_ = bare_.cpu.get();
};

TEST_F(PlaybackTest, PlaysTheReadsThenHoldsTheLastAndStopsASecondLater) {
  RecordedReads reads;
  reads.push_back(sample_pads(1));
  reads.push_back(sample_pads(2));
  PadPlayback playback(std::move(reads));
  sdk::Pads pads{};
  playback(*cpu_, pads);
  EXPECT_TRUE(same_pads(pads, sample_pads(1)));
  playback(*cpu_, pads);
  EXPECT_TRUE(same_pads(pads, sample_pads(2)));
  EXPECT_TRUE(events().empty());

  cpu_->regs.timebase = 5000;
  // Live pads unlike the last recorded read, so that holding that read can be told from leaving
  // the pads alone.
  pads = sample_pads(9);
  ::testing::internal::CaptureStderr();
  playback(*cpu_, pads);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "inputs: the recording's 2 reads are played; stopping in a second\n");
  EXPECT_TRUE(same_pads(pads, sample_pads(2)));
  ASSERT_EQ(events().size(), 1u);
  // The stop is due one second after the read that ran past the end, counted in timebase ticks:
  // 5000 + 40,500,000.
  EXPECT_EQ(events()[0].due, 5000u + 40'500'000u);
  // The action is called by hand, since nothing here advances the time to the event.
  EXPECT_THROW(events()[0].action(*cpu_), QuietStop);

  // Only the first read past the end schedules the stop.
  playback(*cpu_, pads);
  EXPECT_EQ(events().size(), 1u);
}

TEST_F(PlaybackTest, EmptyRecordingLeavesTheLivePads) {
  // With no last read to hold, the pads pass through unchanged, but the first read still schedules
  // the stop.
  PadPlayback playback{RecordedReads{}};
  sdk::Pads pads = sample_pads(4);
  ::testing::internal::CaptureStderr();
  playback(*cpu_, pads);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "inputs: the recording's 0 reads are played; stopping in a second\n");
  EXPECT_TRUE(same_pads(pads, sample_pads(4)));
  EXPECT_EQ(events().size(), 1u);
}

}  // namespace
}  // namespace korv::run
