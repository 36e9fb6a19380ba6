// The replay device's protocol: every command it answers, byte for byte,
// what it records, and how a malformed transfer is reported.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <string>
#include <vector>

#include "replay/device.h"
#include "streams.h"

namespace korv::replay {
namespace {

using testing::Bytes;
using testing::put16;
using testing::put32;
using testing::Stream;

// Wraps the stream in a file header and reads it back, so the tests get a Replay built by the same
// reader as real files. If the reader refuses the stream, its description is logged as a failure
// and std::get then throws, which ends the test.
Replay parsed(const Bytes& stream) {
  auto result = read_replay(replay_file_bytes(stream));
  if (auto* error = std::get_if<ReplayError>(&result)) ADD_FAILURE() << error->description;
  return std::get<Replay>(std::move(result));
}

// Both code lists are empty by default, so a test that passes none sees the codes of the replay
// alone.
Device device_for(const Stream& stream, std::vector<PatchCode> bootloader = {}, std::vector<PatchCode> playback = {}) {
  return make_device(parsed(stream.bytes), std::move(bootloader), std::move(playback));
}

// Returns a copy, which stays valid when a later write replaces the device's reply. No reply
// becomes an empty vector. Since a reply stays until another replaces it, a command that sets none
// would show the previous answer here.
Bytes reply_to(Device& device, const Bytes& transfer) {
  device_write(device, transfer);
  const std::vector<u8>* reply = device_reply(device, 0x80400000);
  return reply ? *reply : Bytes{};
}

Bytes frame_request(u8 command, i32 frame) {
  Bytes request = {command, 0, 0, 0, 0};
  // Negative frames travel in two's complement: -123 is sent as 0xFFFFFF85.
  put32(request, 1, u32(frame));
  return request;
}

// A byte pattern that differs from one offset to the next.
void fill(Bytes& bytes, u32 from, u32 to, u8 seed) {
  // 13 is odd, so the values repeat only after 256 bytes, and a field copied from a nearby wrong
  // offset shows. The end `to` is not filled.
  for (u32 i = from; i < to; ++i) bytes[i] = u8(seed + 13 * i);
}

TEST(ReplayDevice, AnswersGameInformationByteForByte) {
  Bytes start = testing::game_start_payload({1, 3, 7, 9});
  // Filling starts at 4 to keep the version bytes. It must come before the player bytes are set
  // below, or it would overwrite them.
  fill(start, 4, 0x2F8, 0x21);
  // The match start record holds its four 36-byte player records from offset 0x60.
  const u32 players = game_start::kMatchStart + 0x60;
  // The rows vary one condition at a time: in them, kind 0x12 turns into 0x13 only where the slot
  // type is not 3 and the first post-frame character is 7.
  const struct {
    u8 kind, slot_type, first_character, sent_kind;
  } players_of[] = {
      {0x12, 0, 7, 0x13},  // marked: becomes 0x13
      {0x12, 3, 7, 0x12},  // no player there
      {0x13, 1, 7, 0x13},
      {0x12, 0, 5, 0x12},  // another character on the first frame
  };
  for (u32 i = 0; i < 4; ++i) {
    start[players + 36 * i] = players_of[i].kind;
    start[players + 36 * i + 1] = players_of[i].slot_type;
  }
  Stream stream;
  stream.game_start(start);
  // Even the slot without a player gets a post-frame event with character 7, so its slot type
  // alone must keep the kind unchanged.
  for (u32 i = 0; i < 4; ++i) {
    Bytes post = testing::fighter_payload(-123, u8(i), false, testing::kPostFrameSize);
    post[6] = players_of[i].first_character;
    stream.event(command::kPostFrame, post);
  }
  stream.frame_end(-123);
  Replay replay = parsed(stream.bytes);
  // The codes are set on the parsed replay directly, which spares the stream the split messages
  // that would carry them.
  replay.codes = {PatchCode{0x04001000, 1, {}, true}, PatchCode{0xC2002000, 1, {0x38600007, 0}, true}};
  Device device = make_device(replay, {}, {});

  // The layout is 1 + 4 + 312 + 32 + 64 bytes, four single bytes from 0x19D, 124 bytes of names
  // and a 4-byte length, 0x221 in all. The byte at 0x1A0 stays zero.
  Bytes expected(0x221, 0);
  expected[0] = 1;
  std::copy_n(&start[0x13C], 4, &expected[0x001]);
  std::copy_n(&start[0x004], 312, &expected[0x005]);
  // This must follow the copy of the whole match start record, which puts the original kinds at
  // the same places.
  for (u32 i = 0; i < 4; ++i) expected[0x005 + 0x60 + 36 * i] = players_of[i].sent_kind;
  std::copy_n(&start[0x140], 32, &expected[0x13D]);
  std::copy_n(&start[0x160], 64, &expected[0x15D]);
  expected[0x19D] = start[0x1A0];
  expected[0x19E] = 1;  // version 1.3
  expected[0x19F] = start[0x1A1];
  std::copy_n(&start[0x1A4], 124, &expected[0x1A1]);
  put32(expected, 0x21D, 8 + 16 + 8);  // the two codes and the end code
  // The command's twelve bytes after it are not read.
  Bytes request(13, 0xEE);
  request[0] = device_command::kGameInfo;
  EXPECT_EQ(reply_to(device, request), expected);
}

TEST(ReplayDevice, GameInformationFollowsTheReplaysVersion) {
  const struct {
    std::array<u8, 4> version;
    u8 later_than_1_2;
    bool player_words;
  } cases[] = {{{0, 9, 0, 0}, 0, false},
               {{1, 2, 9, 9}, 0, true},
               {{1, 3, 0, 0}, 1, true},
               {{2, 0, 0, 0}, 1, true},
               {{3, 19, 0, 0}, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(version_text(c.version));
    Bytes start = testing::game_start_payload(c.version);
    // The pattern is not zero throughout, so 32 zero bytes in the reply can only mean that the
    // words were left out.
    fill(start, game_start::kPlayerWords, game_start::kPlayerWords + 32, 0x40);
    Device device = device_for(Stream().game_start(start));
    const Bytes reply = reply_to(device, {device_command::kGameInfo});
    // An assertion, because the slices below would run past the end of a shorter reply.
    ASSERT_EQ(reply.size(), 0x221u);
    EXPECT_EQ(reply[0x19E], c.later_than_1_2);
    EXPECT_EQ(Bytes(reply.begin() + 0x13D, reply.begin() + 0x15D),
              c.player_words ? Bytes(start.begin() + 0x140, start.begin() + 0x160) : Bytes(32, 0));
    EXPECT_EQ(load_be32(reply, 0x21D), 8u);  // an empty list still has its end code
  }
}

// The PlaybackPlayerFrame of a pre-frame payload: (record offset, payload offset, width).
Bytes player_frame(const Bytes& pre) {
  // Starts out zeroed, so the two bytes at 0x28, which no field covers, and most fields missing
  // from a short payload are expected as zero.
  Bytes record(0x34, 0);
  const u32 fields[][3] = {{0x00, 0x06, 4}, {0x04, 0x18, 4}, {0x08, 0x1C, 4}, {0x0C, 0x20, 4},
                           {0x10, 0x24, 4}, {0x14, 0x28, 4}, {0x18, 0x2C, 4}, {0x1C, 0x0C, 4},
                           {0x20, 0x10, 4}, {0x24, 0x14, 4}, {0x2A, 0x0A, 2}, {0x2C, 0x3A, 1},
                           {0x2D, 0x3F, 1}, {0x2E, 0x3B, 4}, {0x32, 0x40, 1}, {0x33, 0x41, 1}};
  for (const auto& f : fields)
    if (f[1] + f[2] <= pre.size()) std::copy_n(&pre[f[1]], f[2], &record[f[0]]);
  // The four-byte field at payload offset 0x3B needs 0x3F bytes. With a payload of 0x3E it is
  // absent, and the record then holds all ones there instead of zero.
  if (pre.size() < 0x3F) put32(record, 0x2E, 0xFFFFFFFF);
  return record;
}

TEST(ReplayDevice, AnswersAFrameWithEveryFightersRecord) {
  for (const u16 pre_size : {u16(0x42), u16(0x3E)}) {
    SCOPED_TRACE(pre_size);
    Stream stream(0, pre_size);
    stream.game_start().frame_start(-123, 0xCAFEF00D);
    Bytes leader = testing::fighter_payload(-123, 0, false, pre_size);
    // Bytes 0 to 5 hold the frame number, port and follower flag, by which the event is sorted to
    // its fighter; the pattern must leave them alone.
    fill(leader, 6, pre_size, 0x11);
    Bytes follower = testing::fighter_payload(-123, 0, true, pre_size);
    fill(follower, 6, pre_size, 0x55);
    Bytes fourth = testing::fighter_payload(-123, 3, false, pre_size);
    fill(fourth, 6, pre_size, 0x99);
    // The follower is written before its leader, so records placed in order of arrival would end
    // up swapped.
    stream.event(command::kPreFrame, follower).event(command::kPreFrame, leader).event(command::kPreFrame, fourth);
    stream.frame_end(-123);
    Device device = device_for(stream);
    // Seven bytes of head and four ports of 2 * 0x34 = 0x68 bytes each: 7 + 4 * 0x68 = 0x1A7.
    Bytes expected(0x1A7, 0);
    expected[0] = 1;
    // Byte 2 says that the frame has a seed, which follows at offset 3.
    expected[2] = 1;
    put32(expected, 3, 0xCAFEF00D);
    const Bytes records[] = {player_frame(leader), player_frame(follower), player_frame(fourth)};
    std::copy(records[0].begin(), records[0].end(), &expected[7]);
    std::copy(records[1].begin(), records[1].end(), &expected[7 + 0x34]);
    // Records go by port, so port 3 starts at 7 + 3 * 0x68, and the unused ports and followers
    // before it stay zero.
    std::copy(records[2].begin(), records[2].end(), &expected[7 + 3 * 0x68]);
    EXPECT_EQ(reply_to(device, frame_request(device_command::kFrame, -123)), expected);
    EXPECT_EQ(device.frames_read, 1u);
    EXPECT_EQ(device.current_frame(), -123);
    EXPECT_FALSE(device.terminated);
  }
}

TEST(ReplayDevice, AFrameWithoutStartHasNoSeed) {
  Device device = device_for(Stream().game_start().pre_frame(-123, 1).frame_end(-123));
  const Bytes reply = reply_to(device, frame_request(device_command::kFrame, -123));
  ASSERT_EQ(reply.size(), 0x1A7u);
  // Byte 0 still reports a frame; the seed flag and the four seed bytes are zero.
  EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 7), (Bytes{1, 0, 0, 0, 0, 0, 0}));
}

TEST(ReplayDevice, EndsTheReplayForAFrameItWillNeverHave) {
  // In the cut-short case frame -122 has events, but neither a frame end nor anything later
  // follows, so it is not complete and is treated like a frame that does not exist.
  const struct {
    const char* what;
    Bytes stream;
    i32 frame;
  } cases[] = {
      {"past the last frame", Stream().game_start().frame(-123).bytes, -122},
      {"before the first frame", Stream().game_start().frame(-100).bytes, -123},
      {"the last frame cut short", Stream().game_start().frame(-123).pre_frame(-122, 0).bytes, -122},
      {"no frames", Stream().game_start().bytes, -123},
      {"a frame missing", Stream().game_start().frame(-123).frame(-121).game_end().bytes, -122},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Device device = make_device(parsed(c.stream), {}, {});
    // The end is a single byte 2, not a full-size frame reply, and it also marks the device as
    // terminated.
    EXPECT_EQ(reply_to(device, frame_request(device_command::kFrame, c.frame)), Bytes{2});
    EXPECT_TRUE(device.terminated);
    EXPECT_EQ(device.frames_read, 0u);
  }
}

TEST(ReplayDevice, CountsEachFrameReadOnce) {
  Device device = device_for(Stream().game_start().frame(-123).frame(-122).frame(-121));
  // Frame -123 is asked for three times, once after a later frame. Repeats and steps back neither
  // raise the count nor end the replay.
  for (const i32 frame : {-123, -123, -122, -123, -121})
    device_write(device, frame_request(device_command::kFrame, frame));
  EXPECT_EQ(device.frames_read, 3u);
  EXPECT_FALSE(device.terminated);
}

TEST(ReplayDevice, AnnouncesTheReplayOnce) {
  Device device = device_for(Stream().game_start());
  EXPECT_EQ(reply_to(device, {device_command::kReplayReady}), Bytes{1});
  EXPECT_EQ(reply_to(device, {device_command::kReplayReady}), Bytes{0});
  EXPECT_EQ(reply_to(device, {device_command::kReplayReady}), Bytes{0});
}

TEST(ReplayDevice, AnswersStockStealsByPortRecord) {
  // Port 1 has a leader's pre-frame record, port 2 only a follower's.
  Device device = device_for(Stream().game_start().pre_frame(-123, 1).pre_frame(-123, 2, true).frame_end(-123));
  const auto ask = [&](i32 frame, u8 port) {
    Bytes request = frame_request(device_command::kStockSteal, frame);
    request.push_back(port);
    return reply_to(device, request);
  };
  EXPECT_EQ(ask(-123, 1), Bytes{1});
  EXPECT_EQ(ask(-123, 5), Bytes{1});  // port 5 & 3
  EXPECT_EQ(ask(-123, 0), Bytes{0});
  EXPECT_EQ(ask(-123, 2), Bytes{0});  // a follower's record is not the port's
  // A frame the replay does not have is answered with 0 here, and unlike a frame request it does
  // not terminate the device.
  EXPECT_EQ(ask(-122, 1), Bytes{0});
  EXPECT_FALSE(device.terminated);
}

TEST(ReplayDevice, ServesTheReplaysCodesWithoutThoseItWritesItself) {
  Replay replay = parsed(Stream().game_start().bytes);
  // Two codes drop out. 0x04004000 is in the bootloader set, though with another value, and
  // 0xC2002000 is in the playback set with other data. 0x04001000 stays because its playback twin
  // is disabled, and 0x05003000 because no set has it.
  replay.codes = {PatchCode{0x04001000, 1, {}, true}, PatchCode{0xC2002000, 1, {0x38600007, 0}, true},
                  PatchCode{0x05003000, 3, {}, true}, PatchCode{0x04004000, 4, {}, true}};
  const std::vector<PatchCode> bootloader = {PatchCode{0x04004000, 9, {}, true}};
  const std::vector<PatchCode> playback = {PatchCode{0xC2002000, 1, {0x38600001, 0}, true},
                                           PatchCode{0x04001000, 1, {}, false}};
  Device device = make_device(replay, bootloader, playback);
  Bytes expected;
  for (const u32 w : {0x04001000u, 1u, 0x05003000u, 3u, 0xFF000000u, 0u}) append_be32(expected, w);
  EXPECT_EQ(reply_to(device, {device_command::kReplayCodes}), expected);
  // The length in the game information counts the list as served, after the removals: three lines,
  // 24 bytes.
  EXPECT_EQ(load_be32(reply_to(device, {device_command::kGameInfo}), 0x21D), expected.size());
}

TEST(ReplayDevice, ServesThePlaybackSetAndItsLength) {
  const std::vector<PatchCode> playback = {PatchCode{0x04001000, 2, {}, true},
                                           PatchCode{0xC2001008, 1, {0x38600007, 0}, true}};
  // The replay brings no codes, so the list holds the playback set alone: 8 bytes of opening
  // words, 8 + 16 of codes and 8 of end code make 40.
  Device device = make_device(parsed(Stream().game_start().bytes), {}, playback);
  Bytes list;
  for (const u32 w : {0x00D0C0DEu, 0x00D0C0DEu, 0x04001000u, 2u, 0xC2001008u, 1u, 0x38600007u, 0u, 0xFF000000u, 0u})
    append_be32(list, w);
  EXPECT_EQ(reply_to(device, {device_command::kPlaybackLength}), (Bytes{0, 0, 0, 40}));
  EXPECT_EQ(reply_to(device, {device_command::kPlaybackCodes, 0x80, 0x50, 0x00, 0x00}), list);
}

TEST(ReplayDevice, RecordsTheEventsItDoesNotAnswer) {
  // An empty Replay is enough here, since recording takes its event sizes from the table written
  // to the device.
  Device device = make_device(Replay{}, {}, {});
  const Bytes table = testing::size_table(8);
  Bytes start = {command::kGameStart};
  const Bytes payload = testing::game_start_payload();
  start.insert(start.end(), payload.begin(), payload.end());
  // Table and game start go out in one transfer, the table first, because it declares the size of
  // the event after it.
  Bytes first = table;
  first.insert(first.end(), start.begin(), start.end());
  device_write(device, first);
  const Bytes frame = Stream().frame(-123, 5).bytes;
  // The stream's own table is cut off, as the device already has one and would record it a second
  // time.
  device_write(device, Bytes(frame.begin() + u32(table.size()), frame.end()));
  EXPECT_EQ(device.current_frame(), -123);
  EXPECT_FALSE(device.game_ended);
  device_write(device, Bytes{command::kGameEnd, 2, 0xFF, 0, 1, 2, 3});
  EXPECT_TRUE(device.game_ended);
  Bytes expected = first;
  expected.insert(expected.end(), frame.begin() + u32(table.size()), frame.end());
  for (const u8 b : Bytes{command::kGameEnd, 2, 0xFF, 0, 1, 2, 3}) expected.push_back(b);
  // What is recorded equals the writes joined together, command bytes included, no matter how they
  // were split into transfers.
  EXPECT_EQ(device.produced, expected);
  EXPECT_EQ(device.bytes_recorded(), expected.size());
  EXPECT_TRUE(device.messages.empty());
  // What it recorded is a replay of its own.
  EXPECT_EQ(parsed(device.produced).frame_count(), 1u);
}

TEST(ReplayDevice, FollowsFramesAtTheEndsOfTheirRange) {
  // At the largest and smallest i32 a step to the next or previous frame would overflow, which is
  // undefined for signed integers.
  for (const i32 frame : {std::numeric_limits<i32>::max(), std::numeric_limits<i32>::min(), -124, 0}) {
    SCOPED_TRACE(frame);
    Device device = make_device(Replay{}, {}, {});
    device_write(device, testing::size_table(8));
    // The replay is empty and has no such frame, yet the request still moves current_frame().
    device_write(device, frame_request(device_command::kFrame, frame));
    EXPECT_EQ(device.current_frame(), frame);
    const Bytes end = Stream().frame_end(frame).bytes;
    device_write(device, Bytes(end.begin() + u32(testing::size_table(8).size()), end.end()));
    EXPECT_EQ(device.current_frame(), frame);
  }
}

TEST(ReplayDevice, RefusesItsOwnCommandsDeclaredTooShort) {
  for (const u8 command : {device_command::kFrame, device_command::kStockSteal}) {
    SCOPED_TRACE(int(command));
    Device device = make_device(Replay{}, {}, {});
    // The length byte 4 counts itself and one entry: a command and its two-byte size, here 2. A
    // frame number alone needs four bytes, so the declared size cannot hold a request.
    device_write(device, Bytes{command::kPayloadSizes, 4, command, 0, 2});
    device_write(device, Bytes{command, 0, 0, device_command::kReplayReady});
    ASSERT_EQ(device.messages.size(), 1u);
    EXPECT_EQ(device.messages[0], fmt::format("replay command {:#04x} of 2 bytes, too short", command));
    EXPECT_FALSE(device.reply);  // and nothing after it in the transfer ran
  }
}

TEST(ReplayDevice, KeepsAReplyUntilACommandReplacesIt) {
  Device device = make_device(Replay{}, {}, {});
  device_write(device, testing::size_table(0));
  EXPECT_EQ(device_reply(device, 0), nullptr);
  device_write(device, Bytes{device_command::kReplayReady});
  // Recorded events, a repeated table among them, leave the reply as it is.
  device_write(device, Stream().frame(-123).bytes);
  ASSERT_NE(device_reply(device, 0), nullptr);
  EXPECT_EQ(*device_reply(device, 0), Bytes{1});
  // Several commands in one transfer: the last reply stands.
  device_write(device, Bytes{device_command::kReplayReady, device_command::kPlaybackLength});
  // The second announcement would answer 0, but the length replaces it: 16 bytes for an empty set,
  // 8 of opening words and 8 of end code.
  EXPECT_EQ(*device_reply(device, 0), (Bytes{0, 0, 0, 16}));
}

TEST(ReplayDevice, ReportsWhatItCannotRun) {
  // Processing stops at the first fault, while events completed before it stay recorded: a game
  // end counts 7 bytes and a one-entry table 5, command bytes included. The sizes in the messages
  // leave the command byte out. A table of 3 bytes is malformed because its length byte leaves
  // two, and an entry takes three. After kIgnored the undeclared 0x42 bytes raise no message.
  const struct {
    Bytes transfer;
    std::vector<std::string> messages;
    std::size_t recorded;  // bytes appended
  } cases[] = {
      {{0x77, 1, 2, 3, 4, 5, 6, device_command::kReplayReady}, {"unsupported replay command 0x77"}, 0},
      {{0xD0, 1, 2, 3}, {"unsupported replay command 0xd0"}, 0},
      {Bytes(65, 0xD1), {"unsupported replay command 0xd1"}, 0},
      {[] {
         Bytes b(65, 0);
         b[0] = 0xD2;
         return b;
       }(),
       {"unsupported replay command 0xd2"},
       0},
      {{0x42, command::kGameEnd, 1, 2, 3, 4, 5, 6}, {"unknown replay command 0x42"}, 0},
      {{command::kGameEnd, 1, 2, 3, 4, 5, 6, 0x42, command::kGameEnd}, {"unknown replay command 0x42"}, 7},
      {{command::kGameEnd, 1, 2}, {"replay command 0x39 cut short: 2 of its 6 bytes"}, 0},
      {{device_command::kFrame, 0, 0}, {"replay command 0x76 cut short: 2 of its 4 bytes"}, 0},
      {{command::kPayloadSizes, 5, 0x42, 0}, {"replay command 0x35 cut short: 3 of its 5 bytes"}, 0},
      {{command::kPayloadSizes, 3, 0x42, 0}, {"a malformed payload-size table of 3 bytes"}, 0},
      {{command::kPayloadSizes, 4, command::kPreFrame, 0, 1, command::kPreFrame, 9},
       {"replay command 0x37 of 1 bytes, too short"},
       5},
      {{command::kPayloadSizes, 4, device_command::kFrame, 0, 2, device_command::kFrame, 1, 2},
       {"replay command 0x76 of 2 bytes, too short"},
       5},
      {{command::kPayloadSizes, 4, device_command::kStockSteal, 0, 4, device_command::kStockSteal, 1, 2, 3, 4},
       {"replay command 0x89 of 4 bytes, too short"},
       5},
      {{command::kIgnored, 0x42, 0x42}, {}, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    Device device = make_device(Replay{}, {}, {});
    // The table is recorded too, so the size is taken after this write to count the transfer under
    // test alone.
    device_write(device, testing::size_table(0));
    const std::size_t before = device.produced.size();
    device_write(device, cases[i].transfer);
    EXPECT_EQ(device.messages, cases[i].messages);
    EXPECT_EQ(device.produced.size() - before, cases[i].recorded);
  }
}

TEST(ReplayDevice, TracesEveryCommand) {
  Device device = make_device(Replay{}, {}, {});
  device.trace = true;
  ::testing::internal::CaptureStderr();
  // The traced 4 bytes are the table's length byte and its one entry; the command byte is not
  // counted. Two commands in one transfer give two trace lines.
  device_write(device, Bytes{command::kPayloadSizes, 4, command::kGameEnd, 0, 6, device_command::kReplayReady});
  // Game information is traced with the 2 bytes that are there and is not reported as cut short.
  device_write(device, Bytes{device_command::kGameInfo, 0, 0});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "replay command 0x35, 4 bytes\nreplay command 0x88, 0 bytes\nreplay command 0x75, 2 bytes\n");
}

}  // namespace
}  // namespace korv::replay
