// The bench: its settings, the transfer hook that records the replay the
// game sends, the replay file it writes, its reference, and its codes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bare_sdk.h"
#include "mem/journal.h"
#include "replay/bootloader.h"
#include "replay/device.h"
#include "replay/embedded_codes.h"
#include "replay/events.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/dispatch.h"
#include "rt/fn_lookup.h"
#include "rt/hooks.h"
#include "run/bench.h"
#include "run/inputs_file.h"
#include "run/matches_players.h"
#include "scoped_env.h"
#include "sdk/guest_symbols.h"
#include "sdk/pads.h"
#include "testing/fatal_text.h"
#include "testing/temp_path.h"

namespace korv::run {
namespace {

using Bytes = std::vector<u8>;
using Env = std::vector<std::pair<std::string, std::string>>;
using korv::testing::fatal_text_of;

// The guest address the tests pass in r3: the data of a transfer, the pad statuses and the start
// block all lie here, so a test that reuses it must fill it again first.
constexpr u32 kBuffer = 0x80400000;

// A scratch folder for one test, removed with all it holds at the end. The tests declare it first,
// so it is destroyed last, after the Cpu and the bench that may use its files.
struct BenchFiles {
  BenchFiles() : dir(korv::testing::temp_path("korv_bench")) { std::filesystem::create_directories(dir); }
  ~BenchFiles() { std::filesystem::remove_all(dir); }
  std::string write(const std::string& name, std::string_view text) const {
    const std::string path = (dir / name).string();
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    return path;
  }
  // Only composes the path and creates nothing, which also serves for naming files that must be
  // missing.
  std::string path(const std::string& name) const { return (dir / name).string(); }
  std::filesystem::path dir;
};

// A file that can't be opened gives empty bytes, so a missing output shows up as a failed
// comparison.
Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// One whole recording as the recording codes send it: the payload sizes, the
// game start, one frame's start and end.
Bytes recording() {
  // The 10 counts itself and three entries of three bytes, each a command and its payload size
  // with the high byte first: 0x02F8 is 760. The sizes leave out the command byte. The stream must
  // keep to them, as the replay reader is later run on it.
  Bytes stream = {replay::command::kPayloadSizes,
                  10,
                  replay::command::kGameStart,
                  0x02,
                  0xF8,
                  replay::command::kFrameStart,
                  0,
                  12,
                  replay::command::kFrameEnd,
                  0,
                  8};
  stream.push_back(replay::command::kGameStart);
  stream.resize(stream.size() + 0x2F8, 0);
  for (const u8 command : {replay::command::kFrameStart, replay::command::kFrameEnd}) {
    stream.push_back(command);
    for (const u8 b : {0xFF, 0xFF, 0xFF, 0x85}) stream.push_back(b);  // frame -123
    // The four bytes of the frame number are already in, so 8 more make the 12 announced for a
    // frame start and 4 more the 8 for a frame end.
    stream.resize(stream.size() + (command == replay::command::kFrameStart ? 8 : 4), 0);
  }
  return stream;
}

// Calls the transfer routine as the game would, with buffer, length and direction in r3 to r5.
// Direction 1 sends the buffer to the device, 0 fills it with the device's reply.
void call_transfer(rt::Cpu& cpu, u32 length, u32 direction) {
  cpu.regs.gpr[3] = kBuffer;
  cpu.regs.gpr[4] = length;
  cpu.regs.gpr[5] = direction;
  rt::dispatch(cpu, replay::kTransferRoutine);
}

// BENCH_SLP alone must not switch the bench on: there is no bench object, and no function is
// registered at the transfer routine.
TEST(BenchTest, NothingWithoutCodes) {
  BareSdk bare;
  ScopedEnv env(Env{{"BENCH_SLP", "x"}});
  EXPECT_EQ(setup_bench(*bare.cpu, *bare.sdk), nullptr);
  EXPECT_FALSE(rt::lookup_fn(*bare.cpu, replay::kTransferRoutine));
}

TEST(BenchTest, RecordsWhatTheGameSendsAndWritesItAsAReplayFile) {
  BenchFiles files;
  BareSdk bare;
  ScopedEnv env(
      Env{{"BENCH_CODES", files.write("codes.ini", "04001000 00000001\n")}, {"BENCH_SLP", files.path("bench.replay")}});
  const std::shared_ptr<Bench> bench = setup_bench(*bare.cpu, *bare.sdk);
  ASSERT_NE(bench, nullptr);
  ASSERT_NE(bench->device, nullptr);
  EXPECT_FALSE(bench->has_reference());
  EXPECT_TRUE(rt::lookup_fn(*bare.cpu, replay::kTransferRoutine)->pinned);
  const Bytes stream = recording();
  rt::write_bytes(*bare.cpu, kBuffer, stream);
  call_transfer(*bare.cpu, u32(stream.size()), 1);
  // The device must keep the sent bytes unchanged, the size table included, because the replay
  // file is made from them.
  EXPECT_EQ(bench->device->produced, stream);

  ::testing::internal::CaptureStderr();
  write_replay_file(*bench);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  const Bytes file = read_file(files.path("bench.replay"));
  EXPECT_EQ(printed, fmt::format("bench: wrote {} ({} bytes)\n", files.path("bench.replay"), file.size()));
  // Reading the file back checks the container as well as the stream: the one pair of frame start
  // and frame end must count as one frame.
  auto read = replay::read_replay(file);
  ASSERT_TRUE(std::holds_alternative<replay::Replay>(read)) << std::get<replay::ReplayError>(read).description;
  EXPECT_EQ(std::get<replay::Replay>(read).stream, stream);
  EXPECT_EQ(std::get<replay::Replay>(read).frame_count(), 1u);
}

TEST(BenchTest, TheHookStoresRepliesWithWrite8CutOrFilledWithZeros) {
  BenchFiles files;
  BareSdk bare;
  ScopedEnv env(Env{{"BENCH_CODES", files.write("codes.ini", "")}, {"BENCH_SLP", files.path("bench.replay")}});
  const std::shared_ptr<Bench> bench = setup_bench(*bare.cpu, *bare.sdk);
  // 0xAA marks bytes that nobody stored, which tells an untouched byte from a stored zero.
  rt::write_bytes(*bare.cpu, kBuffer, Bytes(8, 0xAA));
  // No reply yet: nothing is stored.
  call_transfer(*bare.cpu, 8, 0);
  EXPECT_EQ(rt::read_guest_bytes(*bare.cpu, kBuffer, 0, 8), Bytes(8, 0xAA));
  // A one-byte send asks for the playback length, so that the device has a reply waiting for the
  // next read.
  rt::write8(*bare.cpu, kBuffer, replay::device_command::kPlaybackLength);
  call_transfer(*bare.cpu, 1, 1);
  rt::write_bytes(*bare.cpu, kBuffer, Bytes(8, 0xAA));
  // The log starts after the buffer is filled, so it holds the hook's stores alone. Six entries at
  // rising addresses for a 6-byte read show that each byte is stored by itself.
  mem::begin_write_log(bare.cpu->memory);
  call_transfer(*bare.cpu, 6, 0);
  const mem::WriteLog log = mem::end_write_log(bare.cpu->memory);
  // The length reply has 16 in its fourth byte, the rest of the six bytes is zero, and the two
  // bytes past the requested length keep 0xAA.
  EXPECT_EQ(rt::read_guest_bytes(*bare.cpu, kBuffer, 0, 8), (Bytes{0, 0, 0, 16, 0, 0, 0xAA, 0xAA}));
  ASSERT_EQ(log.size(), 6u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(log[i].addr, kBuffer + i);
  rt::write_bytes(*bare.cpu, kBuffer, Bytes(8, 0xAA));
  call_transfer(*bare.cpu, 3, 0);
  // A 3-byte read ends before the byte that held 16, and the fourth byte of the buffer stays as it
  // was.
  EXPECT_EQ(rt::read_guest_bytes(*bare.cpu, kBuffer, 0, 8), (Bytes{0, 0, 0, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
}

TEST(BenchTest, AnEarlierRecordingIsTheReferenceAndStays) {
  BenchFiles files;
  BareSdk bare;
  // The reference has to be a well-formed replay file, since setup_bench parses it when the file
  // BENCH_SLP names already exists.
  const Bytes reference = replay::replay_file_bytes(recording());
  const std::string path = files.write("bench.replay", std::string(reference.begin(), reference.end()));
  ScopedEnv env(Env{{"BENCH_CODES", files.write("codes.ini", "")}, {"BENCH_SLP", path}});
  const std::shared_ptr<Bench> bench = setup_bench(*bare.cpu, *bare.sdk);
  ASSERT_TRUE(bench->has_reference());
  EXPECT_EQ(bench->reference->stream, recording());
  ::testing::internal::CaptureStderr();
  write_replay_file(*bench);
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(read_file(path), reference);
  // No transfer was made in this test, so the new recording is the file of an empty stream. It
  // goes beside the reference under ".new", and the reference keeps its bytes.
  EXPECT_EQ(read_file(path + ".new"), replay::replay_file_bytes({}));
}

TEST(BenchTest, RefusesFilesItCannotRead) {
  BenchFiles files;
  const std::string codes = files.write("codes.ini", "");
  const std::string not_replay = files.write("bench.replay", "something else");
  const struct {
    Env env;
    std::string error;
  } cases[] = {
      {{{"BENCH_CODES", files.path("missing.ini")}}, files.path("missing.ini") + ": "},
      {{{"BENCH_CODES", files.write("bad.ini", "[G]\nenabled = perhaps\n")}},
       files.path("bad.ini") + ": line 2: enabled = perhaps: not yes or no"},
      {{{"BENCH_CODES", codes}, {"BENCH_SLP", not_replay}}, not_replay + ": not a replay file"},
      {{{"BENCH_CODES", codes}, {"BENCH_PADS", files.path("missing.inputs")}}, files.path("missing.inputs") + ": "},
  };
  // Every case gets a fresh Cpu and environment, so nothing a failed setup left behind reaches the
  // next one. Only the start of the message is compared, as the text after a missing file's name
  // comes from the system.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    BareSdk bare;
    ScopedEnv env(c.env);
    EXPECT_TRUE(fatal_text_of([&] { setup_bench(*bare.cpu, *bare.sdk); }).starts_with(c.error));
  }
}

TEST(BenchTest, WritesItsCodesBehindTheBootloaderSet) {
  BenchFiles files;
  BareSdk bare;
  ScopedEnv env(
      Env{{"BENCH_CODES", files.write("codes.ini", "04001000 12345678\n[Off]\nenabled=no\n04001004 00000001\n")}});
  const std::shared_ptr<Bench> bench = setup_bench(*bare.cpu, *bare.sdk);
  ASSERT_NE(bench, nullptr);
  // BENCH_SLP is not set here, so the codes work without a recording device.
  EXPECT_EQ(bench->device, nullptr);
  apply_bench_codes(*bench, *bare.cpu);
  // The line "04001000 12345678" stores the second word at 0x80001000. The group with enabled=no
  // leaves 0x80001004 at zero.
  EXPECT_EQ(rt::read32(*bare.cpu, 0x80001000), 0x12345678u);
  EXPECT_EQ(rt::read32(*bare.cpu, 0x80001004), 0u);
  u32 lines = replay::kBootloaderLines;
  for (const replay::PatchCode& code : replay::bootloader_codes())
    if (code.enabled) lines += code.size();
  EXPECT_EQ(rt::read32(*bare.cpu, lines), 0x04001000u);
  EXPECT_EQ(rt::read32(*bare.cpu, lines + 8), 0u);  // the switched-off group takes no lines
  // Without a device nothing is written.
  write_replay_file(*bench);
}

TEST(BenchTest, PlaysPadsAndMakesComputerPlayers) {
  BenchFiles files;
  BareSdk bare;
  sdk::Pads pads{};
  // Only the pad at index 2 has a button down, so the check below also proves that the recorded
  // pads keep their places.
  pads[2].buttons = sdk::pad_button::kA;
  Bytes recording = recording_header(0, 0);
  append_read_entry(recording, pads, std::nullopt);
  ScopedEnv env(Env{{"BENCH_CODES", files.write("codes.ini", "")},
                    {"BENCH_PADS", files.write("pads.inputs", std::string(recording.begin(), recording.end()))},
                    {"BENCH_AI", ""}});
  // The returned bench is not kept, yet the pads and the player hook must still work afterwards.
  setup_bench(*bare.cpu, *bare.sdk);
  bare.cpu->regs.gpr[3] = kBuffer;
  sdk::hle_pad_read(*bare.cpu);
  EXPECT_EQ(rt::read16(*bare.cpu, kBuffer + 2 * sdk::kPadStatusSize), sdk::pad_button::kA);
  // Clears the pad statuses out of the shared buffer before the two slot types are set.
  rt::guest_memset(*bare.cpu, kBuffer, 0, 312);
  rt::write8(*bare.cpu, start_player(kBuffer, 1) + kPlayerSlotType, kHumanPlayer);
  rt::write8(*bare.cpu, start_player(kBuffer, 2) + kPlayerSlotType, kNoPlayer);
  // The hook finds the start block through r3, so the register is set again after the pad read.
  bare.cpu->regs.gpr[3] = kBuffer;
  rt::run_hooks(*bare.cpu, sdk::guest_symbol_address("fn_8016E730"));
  // The human in slot 1 becomes a computer player, while slot 2, which holds no player, must stay
  // empty.
  EXPECT_EQ(rt::read8(*bare.cpu, start_player(kBuffer, 1) + kPlayerSlotType), kComputerPlayer);
  EXPECT_EQ(rt::read8(*bare.cpu, start_player(kBuffer, 2) + kPlayerSlotType), kNoPlayer);
}

}  // namespace
}  // namespace korv::run
