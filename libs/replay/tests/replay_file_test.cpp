// Replay files: what a well-formed file gives, and a clear refusal for every
// way a file can be malformed.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "replay/replay_file.h"
#include "streams.h"

namespace korv::replay {
namespace {

using testing::Bytes;
using testing::Stream;

// Wraps the stream in a file header first, so tests state only the events. As with a refused code
// list, the message is recorded before std::get can throw.
Replay parsed(const Bytes& stream) {
  auto result = read_replay(replay_file_bytes(stream));
  if (auto* error = std::get_if<ReplayError>(&result)) ADD_FAILURE() << error->description;
  return std::get<Replay>(std::move(result));
}

// Takes the file bytes as they are, for cases that damage the header; refusal below puts a good
// header in front, so only the stream can be at fault.
std::string refusal_of_file(const Bytes& file) {
  auto result = read_replay(file);
  return std::holds_alternative<Replay>(result) ? "read" : std::get<ReplayError>(result).description;
}
std::string refusal(const Bytes& stream) { return refusal_of_file(replay_file_bytes(stream)); }

// Gives size / 8 word writes, number i storing i at 0x80001000 + 4 * i. A size that is no multiple
// of 8 is rounded down, so pass multiples of 8 when the length must match the size table.
Bytes code_list_of(u32 size) {
  Bytes list;
  for (u32 i = 0; i < size / 8; ++i) {
    append_be32(list, 0x04001000 + 4 * i);
    append_be32(list, i);
  }
  return list;
}

TEST(ReadReplay, GivesVersionFramesCodesAndEvents) {
  // 520 bytes are 65 codes, 8 bytes more than one split message holds, so joining the messages is
  // tested too.
  const Bytes list = code_list_of(520);  // two split messages
  Stream stream(u16(list.size()));
  stream.game_start(testing::game_start_payload({1, 3, 0, 0})).code_list(list);
  Bytes post = testing::fighter_payload(-123, 1, false, testing::kPostFrameSize);
  // Byte 6 of a post-frame payload is what comes back in first_characters for its slot.
  post[6] = 7;
  stream.frame_start(-123, 0x1234).pre_frame(-123, 0).pre_frame(-123, 0, true).pre_frame(-123, 5);
  stream.event(command::kPostFrame, post).frame_end(-123);
  // The post-frame event after the game end is on purpose: events may still follow it within the
  // last frame.
  stream.frame(-122).frame_start(-121, 9).pre_frame(-121, 2).game_end().post_frame(-121, 2);
  const Replay replay = parsed(stream.bytes);
  EXPECT_EQ(replay.version, (std::array<u8, 4>{1, 3, 0, 0}));
  EXPECT_EQ(version_text(replay.version), "[1, 3, 0, 0]");
  EXPECT_EQ(replay.frame_count(), 3u);
  EXPECT_EQ(replay.stream, stream.bytes);
  // The size table counts as event 0, followed by the game start and two split messages, so the
  // first frame start is event 4. The frames add 6, 4 and 4 events, the pre-frame event of slot 5
  // and the game end included: 4 + 14 = 18.
  EXPECT_EQ(replay.events.size(), 18u);
  EXPECT_EQ(replay.events[4].command, command::kFrameStart);
  EXPECT_EQ(replay.events[4].frame, -123);
  ASSERT_EQ(replay.codes.size(), 65u);
  // The last code has i = 64, so its address is 0x1000 + 256 = 0x1100; a lost or misplaced second
  // message would show here.
  EXPECT_EQ(replay.codes[64].first, 0x04001100u);
  EXPECT_TRUE(replay.game_end);
  EXPECT_EQ(replay.first_characters[1], 7);
  EXPECT_FALSE(replay.first_characters[0]);

  const ReplayFrame* first = replay.frame(-123);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->complete);
  EXPECT_TRUE(first->frame_start);
  EXPECT_TRUE(first->pre_frame[0] && first->pre_frame[1]);  // port 1 and its follower
  EXPECT_FALSE(first->pre_frame[2]);
  // The game end completes the frame it falls in.
  EXPECT_TRUE(replay.frame(-121)->complete);
  EXPECT_EQ(replay.frame(-120), nullptr);
}

TEST(ReadReplay, AFrameIsCompleteOnceItsEndOrALaterFrameFollows) {
  Stream stream;
  // Neither frame has an end event. The start of -122 completes -123, while nothing follows to
  // complete -122.
  stream.game_start().frame_start(-123, 0).pre_frame(-123, 0).frame_start(-122, 0).pre_frame(-122, 0);
  const Replay replay = parsed(stream.bytes);
  EXPECT_TRUE(replay.frame(-123)->complete);
  EXPECT_FALSE(replay.frame(-122)->complete);
  EXPECT_FALSE(replay.game_end);
  EXPECT_TRUE(replay.codes.empty());
}

TEST(ReadReplay, RefusesMalformedFiles) {
  // The file is a 20-byte header and then the stream. Each variant below changes one thing in this
  // good file, so only one check can refuse it.
  const Bytes good = replay_file_bytes(Stream().game_start().frame(-123).bytes);
  Bytes magic = good;
  magic[3] = 'X';
  Bytes version = good;
  // Byte 8 is the low byte of the file version.
  version[8] = 2;
  // One byte short: the header still gives good.size() - 20 stream bytes, but only good.size() -
  // 21 are there.
  Bytes cut(good.begin(), good.end() - 1);
  Bytes longer = good;
  longer.push_back(0);
  const struct {
    Bytes file;
    std::string error;
  } cases[] = {
      {{}, "not a replay file"},
      {Bytes(good.begin(), good.begin() + 19), "not a replay file"},
      {magic, "not a replay file"},
      {version, "replay file version 2"},
      {cut, fmt::format("cut short: {} of its {} stream bytes", good.size() - 21, good.size() - 20)},
      {longer, "1 bytes after its stream"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(refusal_of_file(c.file), c.error);
  }
}

TEST(ReadReplay, RefusesMalformedStreams) {
  const Bytes start = Stream().game_start().bytes;
  // Puts the size table and game start in front, so a fault in the parts is found at start.size()
  // or later. A part made from a whole Stream brings its own size table, which is accepted in
  // mid-stream.
  const auto with = [&](std::initializer_list<Bytes> parts) {
    Bytes bytes = start;
    for (const Bytes& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
  };
  // The command byte alone; the payloads below are laid behind it as separate parts.
  const Bytes split_header = {command::kSplit};
  // A split payload is 512 data bytes, a 16-bit count of those used, the carried command at 514
  // and the last-message flag at 515. Here only the count is wrong.
  Bytes oversized(testing::kSplitSize, 0);
  testing::put16(oversized, 512, 513);
  oversized[514] = command::kCodeList;
  Bytes wrong_event = oversized;
  testing::put16(wrong_event, 512, 8);
  wrong_event[514] = 0x3E;
  // A proper first message of 8 bytes whose last flag stays 0, so the list never ends.
  Bytes unfinished = wrong_event;
  unfinished[514] = command::kCodeList;
  // Flagged as last, so the list is whole at 8 bytes, but the table in start declares 0 for it.
  Bytes bad_code = unfinished;
  bad_code[515] = 1;
  testing::put32(bad_code, 0, 0x20001000);
  // The expected offsets add this once for each further Stream in front of the fault. The other
  // terms are event sizes with their command byte: 13 for a frame start, 67 pre-frame, 85
  // post-frame, 9 frame end, 7 game end and 517 for a split message.
  const u32 table = u32(testing::size_table(0).size());
  const struct {
    Bytes stream;
    std::string error;
  } cases[] = {
      {{}, "its stream does not open with a payload-size table"},
      {Bytes{command::kPayloadSizes, 0}, "a malformed payload-size table at byte 0"},
      {Bytes{command::kPayloadSizes, 5, 0x37, 0, 1, 0}, "a malformed payload-size table at byte 0"},
      {Bytes{command::kPayloadSizes, 4, 0x37, 0}, "event 0x35 at byte 0 cut short: 3 of its 4 bytes"},
      {with({{0x42, 0}}), fmt::format("command 0x42 at byte {}, which no payload-size table declared", start.size())},
      {with({{command::kGameEnd, 1, 2}}),
       fmt::format("event 0x39 at byte {} cut short: 2 of its 6 bytes", start.size())},
      {Stream().bytes, "no game start event"},
      {with({Stream().game_start().bytes}), fmt::format("a second game start at byte {}", start.size() + table)},
      {with({Stream().frame(-122).bytes, Stream().frame(-123).bytes}),
       fmt::format("frame -123 at byte {} after frame -122", start.size() + 2 * table + 13 + 67 + 85 + 9)},
      {Stream().game_start().pre_frame(-123, 2).pre_frame(-123, 2).bytes,
       fmt::format("a second pre-frame event of port 3 in frame -123 at byte {}", start.size() + 67)},
      {Stream().game_start().pre_frame(-123, 1, true).pre_frame(-123, 1, true).bytes,
       fmt::format("a second pre-frame event of port 2 (follower) in frame -123 at byte {}", start.size() + 67)},
      {Stream().game_start().game_end().game_end().bytes,
       fmt::format("a second game end at byte {}", start.size() + 7)},
      {with({split_header, oversized}),
       fmt::format("split message at byte {} says it holds 513 bytes, it has room for 512", start.size())},
      {with({split_header, wrong_event}),
       fmt::format("split message at byte {} carries event 0x3e, not a code list", start.size())},
      {with({split_header, unfinished}), "the code list is cut short: its split messages stop after 8 bytes"},
      {with({split_header, bad_code}), "the code list of 8 bytes ending at byte " + std::to_string(start.size()) +
                                           " does not have the size its table gives, 0"},
      {Stream(8).game_start().code_list(Bytes{0xC2, 0, 0x10, 0, 0, 0, 0, 0}).bytes,
       "its code list: at byte 0: code C2001000 00000000: an insert of no lines"},
      {Stream(8).game_start().code_list(code_list_of(8)).code_list(code_list_of(8)).bytes,
       fmt::format("a second code list at byte {}", start.size() + 517)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(refusal(c.stream), c.error);
  }
}

}  // namespace
}  // namespace korv::replay
