/*
 * Cuts a raw stream into events in one forward pass, learning payload sizes from the tables as it
 * meets them, so a size must be declared before the first event that uses it. Events point into
 * the stream by offset and copy no payload. The first problem ends the pass, and the events found
 * up to there are still returned.
 */
#include "replay/events.h"

#include <fmt/format.h>

#include <algorithm>

namespace korv::replay {

bool carries_frame(u8 command) {
  return (command >= command::kPreFrame && command <= command::kPostFrame) ||
         (command >= command::kFrameStart && command <= command::kFrameEnd) ||
         (command >= command::kPlatformHeight && command <= command::kStageForm);
}

std::optional<u32> PayloadSizes::of(u8 command) const { return sizes_[command]; }

std::optional<std::vector<std::pair<u8, u16>>> payload_size_entries(std::span<const u8> table) {
  // The length byte counts itself: 7 means two entries of three bytes, and 1 is a valid table
  // without entries.
  if (table.empty() || table[0] == 0 || (table[0] - 1) % 3 != 0 || table.size() < table[0]) return std::nullopt;
  std::vector<std::pair<u8, u16>> entries;
  for (u32 at = 1; at < table[0]; at += 3) entries.emplace_back(table[at], load_be16(table, at + 1));
  return entries;
}

EventSplit split_events(std::span<const u8> stream) {
  EventSplit split;
  PayloadSizes sizes;
  u32 at = 0;
  const auto stop = [&](std::string why) {
    split.error = std::move(why);
    split.stopped_at = at;
    return split;
  };
  while (at < stream.size()) {
    const u8 command = stream[at];
    const u32 rest = u32(stream.size()) - at - 1;
    u32 size = 0;
    if (command == command::kPayloadSizes) {
      // The length byte is also the payload size. With the minimum of 1, a missing byte fails the
      // cut-short check below, and a 0 reaches payload_size_entries, which refuses it.
      size = rest == 0 ? 1 : std::max<u32>(stream[at + 1], 1);
    } else if (const std::optional<u32> declared = sizes.of(command)) {
      size = *declared;
    } else {
      return stop(fmt::format("command {:#04x} at byte {}, which no payload-size table declared", command, at));
    }
    if (size > rest)
      return stop(fmt::format("event {:#04x} at byte {} cut short: {} of its {} bytes", command, at, rest, size));
    if (command == command::kPayloadSizes) {
      const auto entries = payload_size_entries(stream.subspan(at + 1, size));
      if (!entries) return stop(fmt::format("a malformed payload-size table at byte {}", at));
      // A command declared again takes its latest size, for the events after this table.
      for (const auto& [declared, bytes] : *entries) sizes.set(declared, bytes);
    }
    Event event{command, at, size, 0};
    if (carries_frame(command)) {
      // A declared size below four would make load_be32 read into the next event.
      if (size < 4)
        return stop(fmt::format("event {:#04x} at byte {} of {} bytes, too short for its frame", command, at, size));
      event.frame = i32(load_be32(stream, at + 1));
    }
    split.events.push_back(event);
    at += 1 + size;
  }
  split.stopped_at = at;
  return split;
}

}  // namespace korv::replay
