#pragma once
// Replay event streams: one command byte after another, each followed by its
// payload. The stream opens with a payload-size table (command 0x35: a
// length byte L, then (L - 1) / 3 entries of a command byte and its payload
// size as a big-endian u16), which gives the size of every later command;
// another table may follow and adds to it. Multi-byte fields are big-endian
// and unaligned.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/ints.h"

namespace korv::replay {

namespace command {
inline constexpr u8 kSplit = 0x10;  // a 512-byte chunk of a longer event
inline constexpr u8 kPayloadSizes = 0x35;
inline constexpr u8 kGameStart = 0x36;
inline constexpr u8 kPreFrame = 0x37;
inline constexpr u8 kPostFrame = 0x38;
inline constexpr u8 kGameEnd = 0x39;
inline constexpr u8 kFrameStart = 0x3A;
inline constexpr u8 kItem = 0x3B;
inline constexpr u8 kFrameEnd = 0x3C;
inline constexpr u8 kCodeList = 0x3D;  // carried in split messages
inline constexpr u8 kIgnored = 0x3E;   // a transfer that begins with it is dropped
inline constexpr u8 kPlatformHeight = 0x3F;
inline constexpr u8 kStageInfo = 0x40;
inline constexpr u8 kStageForm = 0x41;
}  // namespace command

// Events whose payload begins with the frame number (s32).
bool carries_frame(u8 command);

// The split message: 512 data bytes, the u16 count of them used, the
// command they make up, a last-chunk flag.
inline constexpr u32 kSplitData = 512;
inline constexpr u32 kSplitPayload = kSplitData + 4;

// Payload sizes by command; none for a command no table declared.
class PayloadSizes {
 public:
  std::optional<u32> of(u8 command) const;
  void set(u8 command, u32 size) { sizes_[command] = size; }

 private:
  std::array<std::optional<u32>, 256> sizes_{};
};

// The entries of a payload-size table: `table` is the bytes after the 0x35
// (the length byte first). Refused (nothing) when the length byte is 0 or
// leaves part of an entry, or when the bytes are fewer than it says.
std::optional<std::vector<std::pair<u8, u16>>> payload_size_entries(std::span<const u8> table);

struct Event {
  u8 command = 0;
  u32 offset = 0;  // of the command byte in the stream
  u32 size = 0;    // of the payload
  i32 frame = 0;   // when carries_frame(command)
};

// The events of a stream in order, as far as they go; `error` tells why the
// split stopped before the end (empty when it did not), `stopped_at` where.
struct EventSplit {
  std::vector<Event> events;
  std::string error;
  u32 stopped_at = 0;
};
EventSplit split_events(std::span<const u8> stream);

inline u32 load_be32(std::span<const u8> bytes, u32 at) {
  return u32(bytes[at]) << 24 | u32(bytes[at + 1]) << 16 | u32(bytes[at + 2]) << 8 | bytes[at + 3];
}
inline u16 load_be16(std::span<const u8> bytes, u32 at) { return u16(bytes[at] << 8 | bytes[at + 1]); }
inline void append_be32(std::vector<u8>& out, u32 value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(u8(value >> shift));
}

}  // namespace korv::replay
