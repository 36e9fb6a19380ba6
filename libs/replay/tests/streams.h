/*
 * Builds replay streams byte by byte for the tests. A Stream opens with the size table, and its
 * methods append one event or a run of them and return the stream, so calls chain in the order the
 * events should lie. The free functions make the payloads, with numbers stored big-endian. Nothing
 * here checks order, repeats or sizes, which lets tests build malformed streams with the same
 * calls.
 */
#pragma once
// Replay streams for the tests, laid out as the recording codes send them:
// the payload-size table of the game-information message, the game-start
// event, the code list in split messages, then per-frame events.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "base/ints.h"
#include "replay/events.h"

namespace korv::replay::testing {

using Bytes = std::vector<u8>;

// Uses at(), so a write past the payload's end throws instead of growing it.
inline void put8(Bytes& b, u32 at, u8 v) { b.at(at) = v; }
inline void put16(Bytes& b, u32 at, u16 v) {
  put8(b, at, u8(v >> 8));
  put8(b, at + 1, u8(v));
}
inline void put32(Bytes& b, u32 at, u32 v) {
  put16(b, at, u16(v >> 16));
  put16(b, at + 2, u16(v));
}

// The sizes the recording declares (the code list's is its length's low 16 bits).
inline constexpr u16 kGameStartSize = 0x2F8, kPreFrameSize = 0x42, kPostFrameSize = 0x54, kGameEndSize = 6,
                     kFrameStartSize = 0xC, kItemSize = 0x2C, kFrameEndSize = 8, kSplitSize = 0x204;

// Each entry is a command byte and a 16-bit size that leaves the command byte out.
inline Bytes size_table(u16 code_list_size, u16 pre_frame_size = kPreFrameSize) {
  const std::pair<u8, u16> entries[] = {{command::kGameStart, kGameStartSize},
                                        {command::kPreFrame, pre_frame_size},
                                        {command::kPostFrame, kPostFrameSize},
                                        {command::kGameEnd, kGameEndSize},
                                        {command::kFrameStart, kFrameStartSize},
                                        {command::kItem, kItemSize},
                                        {command::kFrameEnd, kFrameEndSize},
                                        {command::kCodeList, code_list_size},
                                        {command::kSplit, kSplitSize},
                                        {command::kPlatformHeight, 9},
                                        {command::kStageInfo, 5},
                                        {command::kStageForm, 8}};
  // The length byte counts itself and three bytes per entry: 12 entries give 37, and the whole
  // table takes 38 bytes. Being one byte, it has room for 84 entries at most.
  Bytes table = {command::kPayloadSizes, u8(1 + 3 * std::size(entries))};
  for (const auto& [command, size] : entries) {
    table.push_back(command);
    table.push_back(u8(size >> 8));
    table.push_back(u8(size));
  }
  return table;
}

// A payload of `size` zero bytes with the frame number in front.
inline Bytes framed(i32 frame, u32 size) {
  Bytes payload(size, 0);
  // Negative frames are stored as two's complement: -123 becomes FF FF FF 85.
  put32(payload, 0, u32(frame));
  return payload;
}

inline Bytes game_start_payload(std::array<u8, 4> version = {3, 19, 0, 0}) {
  Bytes payload(kGameStartSize, 0);
  for (u32 i = 0; i < 4; ++i) payload[i] = version[i];
  return payload;
}

// The slot counts from 0, so port 1 is slot 0. The size must be at least 6, as bytes 4 and 5 are
// written without a bounds check.
inline Bytes fighter_payload(i32 frame, u8 slot, bool follower, u32 size) {
  Bytes payload = framed(frame, size);
  payload[4] = slot;
  payload[5] = follower ? 1 : 0;
  return payload;
}

class Stream {
 public:
  // The code list size must equal the length later given to code_list, or read_replay refuses the
  // stream; 0 suits streams without a list.
  explicit Stream(u16 code_list_size = 0, u16 pre_frame_size = kPreFrameSize)
      : bytes(size_table(code_list_size, pre_frame_size)) {}

  Stream& event(u8 command, const Bytes& payload) {
    bytes.push_back(command);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return *this;
  }
  Stream& game_start(const Bytes& payload = game_start_payload()) { return event(command::kGameStart, payload); }
  // The code list as split messages of 512 bytes, the last flagged.
  Stream& code_list(std::span<const u8> list) {
    u32 offset = 0;
    // Shared by all messages, so behind the used bytes of a short last message lie leftovers of
    // the one before. Only the count tells where its data ends.
    Bytes chunk(kSplitSize, 0);
    do {
      // For 520 bytes this gives 512, then 8. The loop tests at its end, so an empty list still
      // sends one message, with count 0 and the last flag set.
      const u32 used = std::min<u32>(u32(list.size()) - offset, kSplitData);
      std::copy_n(list.begin() + offset, used, chunk.begin());
      put16(chunk, kSplitData, u16(used));
      chunk[kSplitData + 2] = command::kCodeList;
      chunk[kSplitData + 3] = offset + kSplitData >= list.size() ? 1 : 0;
      event(command::kSplit, chunk);
      offset += kSplitData;
    } while (offset < list.size());
    return *this;
  }
  Stream& pre_frame(i32 frame, u8 slot, bool follower = false) {
    return event(command::kPreFrame, fighter_payload(frame, slot, follower, kPreFrameSize));
  }
  Stream& post_frame(i32 frame, u8 slot, bool follower = false) {
    return event(command::kPostFrame, fighter_payload(frame, slot, follower, kPostFrameSize));
  }
  Stream& frame_start(i32 frame, u32 seed) {
    Bytes payload = framed(frame, kFrameStartSize);
    put32(payload, 4, seed);
    return event(command::kFrameStart, payload);
  }
  Stream& frame_end(i32 frame) { return event(command::kFrameEnd, framed(frame, kFrameEndSize)); }
  // The payload is written out in full and must stay kGameEndSize, 6 bytes, long.
  Stream& game_end() { return event(command::kGameEnd, Bytes{2, 0xFF, 1, 2, 0xFF, 0xFF}); }
  // One whole frame: its start, port 1's pre- and post-frame events, its end.
  Stream& frame(i32 number, u32 seed = 0) {
    return frame_start(number, seed).pre_frame(number, 0).post_frame(number, 0).frame_end(number);
  }

  Bytes bytes;
};

}  // namespace korv::replay::testing
