// The replay comparison: pairing events, the texts and names of the
// differences, events only one stream has, and where the new run stopped.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>

#include "replay/compare.h"
#include "streams.h"

namespace korv::replay {
namespace {

using testing::Bytes;
using testing::put16;
using testing::put32;
using testing::Stream;

using Edit = std::function<void(u8 command, i32 frame, u32 ordinal, Bytes& payload)>;

// Three frames of a two-player match with items, then the game end; `edit`
// may change any payload before it is written.
Bytes match(const Edit& edit = {}) {
  // Each frame gets eight events: its start, two pre-frames, two items, two post-frames and its
  // end. Tests below cut and splice the stream by byte counts, so a change to this order or to an
  // event size must be carried over to them.
  Stream stream;
  stream.game_start();
  // The payload is taken by value, so an edit changes this event's copy alone. An empty Edit tests
  // false, which leaves the stream as built.
  const auto add = [&](u8 command, i32 frame, u32 ordinal, Bytes payload) {
    if (edit) edit(command, frame, ordinal, payload);
    stream.event(command, payload);
  };
  for (i32 frame = -123; frame <= -121; ++frame) {
    Bytes start = testing::framed(frame, testing::kFrameStartSize);
    // u32(frame) wraps for negative frames, and the sum wraps back: frame -123 gives 0x1000 - 123
    // = 0xF85.
    put32(start, 4, 0x1000 + u32(frame));
    add(command::kFrameStart, frame, 0, start);
    for (u8 port = 0; port < 2; ++port) {
      Bytes pre = testing::fighter_payload(frame, port, false, testing::kPreFrameSize);
      // Port 0 gets 1.5 and port 1 gets 3, so the two fighters' positions can be told apart in a
      // difference text.
      put32(pre, 12, std::bit_cast<u32>(1.5f * float(port + 1)));
      add(command::kPreFrame, frame, 0, pre);
    }
    // Both items of a frame have the same payload; the ordinal is what lets an edit pick one of
    // them.
    for (u32 item = 0; item < 2; ++item) add(command::kItem, frame, item, testing::framed(frame, testing::kItemSize));
    for (u8 port = 0; port < 2; ++port)
      add(command::kPostFrame, frame, 0, testing::fighter_payload(frame, port, false, testing::kPostFrameSize));
    add(command::kFrameEnd, frame, 0, testing::framed(frame, testing::kFrameEndSize));
  }
  add(command::kGameEnd, 0, 0, Bytes{2, 0xFF, 0, 1, 0xFF, 0xFF});
  return stream.bytes;
}

// Eight events in each of three frames, plus the game end. The payload-size table and the game
// start are not in the count.
constexpr u64 kMatchEvents = 3 * 8 + 1;

TEST(CompareReplays, ASameRunDiffersNowhere) {
  const ReplayComparison result = compare_replays(match(), match());
  EXPECT_EQ(result.compared, kMatchEvents);
  EXPECT_EQ(result.last_frame, -121);
  EXPECT_TRUE(result.differences.empty());
  EXPECT_TRUE(result.not_reached.empty());
}

TEST(CompareReplays, NamesEachDifferingField) {
  // Each edit changes one field of one event, and so must give exactly one difference. Payload
  // byte 4 is the port counted from 0, while the texts count ports and items from 1.
  const struct {
    Edit edit;
    const char* text;
    const char* kind;
    const char* field;
    i32 frame;
  } cases[] = {
      {[](u8 c, i32 f, u32, Bytes& p) {
         if (c == command::kPreFrame && f == -122 && p[4] == 1) put32(p, 12, std::bit_cast<u32>(-0.25f));
       },
       "frame -122: pre-frame port 2: position x 3 -> -0.25", "pre-frame", "position x", -122},
      {[](u8 c, i32 f, u32, Bytes& p) {
         // A NaN is printed with its bits, so the text still tells which NaN it was.
         if (c == command::kPostFrame && f == -121 && p[4] == 0) put32(p, 21, 0x7FC00001);
       },
       "frame -121: post-frame port 1: percent 0 -> nan(0x7fc00001)", "post-frame", "percent", -121},
      {[](u8 c, i32 f, u32, Bytes& p) {
         // 513 is 0x0201, two unlike bytes: reading them in the wrong order would print 258.
         if (c == command::kPostFrame && f == -123 && p[4] == 1) put16(p, 80, 513);
       },
       "frame -123: post-frame port 2: hit by instance 0 -> 513", "post-frame", "hit by instance", -123},
      {[](u8 c, i32 f, u32 n, Bytes& p) {
         // Offset 15 is the second float of the velocity pair. The pair is one field, so the text
         // shows both halves though one changed.
         if (c == command::kItem && f == -123 && n == 1) put32(p, 15, std::bit_cast<u32>(2.0f));
       },
       "frame -123: item 2: velocity (0, 0) -> (0, 2)", "item", "velocity", -123},
      {[](u8 c, i32 f, u32 n, Bytes& p) {
         // Byte 39 is the third of the four misc bytes, which are printed in hex as a group.
         if (c == command::kItem && f == -122 && n == 0) p[39] = 0xAB;
       },
       "frame -122: item 1: misc 00 00 00 00 -> 00 00 ab 00", "item", "misc", -122},
      {[](u8 c, i32 f, u32, Bytes& p) {
         if (c == command::kFrameStart && f == -121) put32(p, 8, 77);
       },
       "frame -121: frame start: scene frame 0 -> 77", "frame start", "scene frame", -121},
      {[](u8 c, i32 f, u32, Bytes& p) {
         // Offset 4 is the second frame number; the first stays as it was, so the event still
         // pairs with its original.
         if (c == command::kFrameEnd && f == -123) put32(p, 4, 5);
       },
       "frame -123: frame end: second frame number 0 -> 5", "frame end", "second frame number", -123},
      {[](u8 c, i32, u32, Bytes& p) {
         // A game end carries no frame of its own, and the difference is reported under the last
         // frame, -121.
         if (c == command::kGameEnd) p[0] = 7;
       },
       "frame -121: game end: end kind 2 -> 7", "game end", "end kind", -121},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The original is the first argument and the new run the second; the texts read "original ->
    // new" in that order.
    const ReplayComparison result = compare_replays(match(), match(c.edit));
    // An event that differs still counts as compared.
    EXPECT_EQ(result.compared, kMatchEvents);
    ASSERT_EQ(result.differences.size(), 1u);
    EXPECT_EQ(result.differences[0].text, c.text);
    EXPECT_EQ(result.differences[0].kind, c.kind);
    EXPECT_EQ(result.differences[0].field, c.field);
    EXPECT_EQ(result.differences[0].frame, c.frame);
    EXPECT_TRUE(result.not_reached.empty());
  }
}

TEST(CompareReplays, ReportsEventsOnlyOneRunHas) {
  Bytes produced = match();
  // Drop the last frame's second post-frame event, then add a follower.
  const Bytes original = produced;
  Stream extra;
  extra.pre_frame(-121, 0, true);
  // A Stream opens with its payload-size table; skipping that many bytes leaves the bare follower
  // event, ready to be spliced in.
  const Bytes follower(extra.bytes.begin() + u32(testing::size_table(0).size()), extra.bytes.end());
  // Counted back from the end, command bytes included: 7 for the game end, 9 for the frame end and
  // 85 for the post-frame event. An offset is kept rather than an iterator, because erase and
  // insert invalidate iterators.
  const u32 post = u32(produced.size()) - 7 - 9 - 85;
  produced.erase(produced.begin() + post, produced.begin() + post + 85);
  produced.insert(produced.begin() + post, follower.begin(), follower.end());
  const ReplayComparison result = compare_replays(original, produced);
  // The missing event has no partner and drops out of the count, and the extra one does not add to
  // it.
  EXPECT_EQ(result.compared, kMatchEvents - 1);
  ASSERT_EQ(result.differences.size(), 2u);
  EXPECT_EQ(result.differences[0].text, "frame -121: post-frame port 2: missing");
  EXPECT_EQ(result.differences[0].field, "missing");
  EXPECT_EQ(result.differences[1].text, "frame -121: pre-frame port 1 follower: extra");
  EXPECT_EQ(result.differences[1].kind, "pre-frame");
  EXPECT_EQ(result.differences[1].field, "extra");
}

TEST(CompareReplays, WhatTheNewRunStoppedBeforeIsNotReached) {
  // After the table and game start come 416 bytes for frame -123: 13 for its start, 2 * 67
  // pre-frame, 2 * 45 item, 2 * 85 post-frame and 9 for its end. Then 13 + 67 reach just past the
  // first pre-frame event of frame -122.
  const Bytes original = match();
  // The new run stops in frame -122, after its first pre-frame event.
  const Bytes produced(original.begin(), original.begin() + u32(Stream().game_start().bytes.size()) + 416 + 13 + 67);
  const ReplayComparison result = compare_replays(original, produced);
  // Frame -122 is incomplete in the new run, so even its two events that are there stay
  // uncompared: 25 - 8 leaves 17 not reached.
  EXPECT_EQ(result.compared, 8u);
  EXPECT_EQ(result.last_frame, -123);
  EXPECT_TRUE(result.differences.empty());
  ASSERT_EQ(result.not_reached.size(), 17u);
  EXPECT_EQ(result.not_reached[0].kind, "frame start");
  EXPECT_EQ(result.not_reached[0].frame, -122);
  EXPECT_EQ(result.not_reached[2].kind, "pre-frame");
  // The port field counts from 0, unlike the port in the texts.
  EXPECT_EQ(result.not_reached[2].port, 1);
  EXPECT_EQ(result.not_reached[16].kind, "game end");
  EXPECT_EQ(result.not_reached[16].frame, -121);
  // Nothing of the new run is compared before its first whole frame.
  EXPECT_EQ(compare_replays(original, {}).not_reached.size(), kMatchEvents);
}

TEST(CompareReplays, ReadsEachStreamAsFarAsItGoes) {
  Bytes produced = match();
  // Reading stops at the undeclared command, and what came before it is still compared in full.
  produced.push_back(0x42);  // no table declares it
  EXPECT_TRUE(compare_replays(match(), produced).differences.empty());
  // A shorter pre-frame event lacks the fields past its end.
  Stream old(0, 0x0C);
  old.game_start().pre_frame(-123, 0).frame_end(-123);
  Stream now;
  now.game_start().pre_frame(-123, 0).frame_end(-123);
  const ReplayComparison result = compare_replays(old.bytes, now.bytes);
  // Other fields past the short payload may differ as well, so the test checks the first
  // difference and not their number.
  ASSERT_FALSE(result.differences.empty());
  EXPECT_EQ(result.differences[0].text, "frame -123: pre-frame port 1: position x (none) -> 0");
}

}  // namespace
}  // namespace korv::replay
