/*
 * Reads a replay file in three stages: header checks, a split of the stream into events, and a
 * walk over those events that fills in the Replay. Positions are kept as offsets into the Replay's
 * own stream, so they hold as long as its bytes stay unchanged. ReplayBuilder carries what one
 * event leaves for later ones, such as declared sizes and a code list still being gathered from
 * chunks. A failure at any stage yields an error and no partial Replay.
 */
#include "replay/replay_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <bitset>

namespace korv::replay {

namespace {

u64 load_le(std::span<const u8> bytes, u32 at, u32 n) {
  u64 value = 0;
  // The cast has to come before the shift: a u8 promotes to int, which is too narrow for shifts of
  // 32 and more.
  for (u32 i = 0; i < n; ++i) value |= u64(bytes[at + i]) << (8 * i);
  return value;
}

void append_le(std::vector<u8>& out, u64 value, u32 n) {
  for (u32 i = 0; i < n; ++i) out.push_back(u8(value >> (8 * i)));
}

// Walks the events of a split stream into a Replay; the first problem ends it.
class ReplayBuilder {
 public:
  explicit ReplayBuilder(Replay& replay) : r_(replay) {}

  std::optional<std::string> add(const Event& event) {
    const std::span<const u8> payload = std::span(r_.stream).subspan(event.offset + 1, event.size);
    // Runs before the switch, so in the cases for frame-carrying events frames.back() exists and
    // is the event's own frame.
    if (carries_frame(event.command)) {
      if (auto error = enter_frame(event)) return error;
    }
    switch (event.command) {
      // The sizes are collected again here because code_list() compares a list with the size
      // declared for it.
      case command::kPayloadSizes:
        // split_events has read the table already.
        if (const auto entries = payload_size_entries(payload))
          for (const auto& [declared, bytes] : *entries) sizes_.set(declared, bytes);
        return std::nullopt;
      case command::kGameStart: return game_start(event, payload);
      case command::kSplit: return split(event, payload);
      case command::kCodeList:
        if (chunks_) return fmt::format("a code list at byte {} inside split messages", event.offset);
        return code_list(event, std::vector<u8>(payload.begin(), payload.end()));
      case command::kPreFrame: return pre_frame(event, payload);
      case command::kPostFrame:
        // Payload bytes 0 to 3 hold the frame, 4 the slot and 5 the follower flag, so reading
        // payload[6] takes a size above 6.
        if (event.frame == kFirstFrame && event.size > 6 && payload[4] < 4 && payload[5] == 0)
          r_.first_characters[payload[4]] = payload[6];
        return std::nullopt;
      case command::kFrameStart:
        // If a frame has several frame starts, the offset of the first one stays.
        if (!r_.frames.back().frame_start) r_.frames.back().frame_start = event.offset + 1;
        return std::nullopt;
      case command::kFrameEnd: r_.frames.back().complete = true; return std::nullopt;
      case command::kGameEnd:
        if (r_.game_end) return fmt::format("a second game end at byte {}", event.offset);
        r_.game_end = true;
        // A game end carries no frame number, so enter_frame has not run for it and there may be
        // no frame yet.
        if (!r_.frames.empty()) r_.frames.back().complete = true;
        return std::nullopt;
      default: return std::nullopt;
    }
  }

  std::optional<std::string> finish() {
    if (chunks_)
      return fmt::format("the code list is cut short: its split messages stop after {} bytes", chunks_->size());
    if (!r_.game_start) return "no game start event";
    return std::nullopt;
  }

 private:
  static constexpr i32 kFirstFrame = -123;

  // Frame numbers may repeat or skip ahead but not go back: -123, -123, -121 gives two frames. The
  // binary search in Replay::frame depends on the ascending order without duplicates that this
  // keeps.
  std::optional<std::string> enter_frame(const Event& event) {
    if (!r_.frames.empty() && event.frame < r_.frames.back().number)
      return fmt::format("frame {} at byte {} after frame {}", event.frame, event.offset, r_.frames.back().number);
    if (r_.frames.empty() || event.frame > r_.frames.back().number) {
      // A later frame closes the one before it, even when no frame end event came.
      if (!r_.frames.empty()) r_.frames.back().complete = true;
      r_.frames.emplace_back().number = event.frame;
      fighters_.reset();
    }
    return std::nullopt;
  }

  std::optional<std::string> game_start(const Event& event, std::span<const u8> payload) {
    if (r_.game_start) return fmt::format("a second game start at byte {}", event.offset);
    r_.game_start = event.offset + 1;
    r_.game_start_size = event.size;
    for (u32 i = 0; i < 4 && i < payload.size(); ++i) r_.version[i] = payload[game_start::kVersion + i];
    return std::nullopt;
  }

  std::optional<std::string> split(const Event& event, std::span<const u8> payload) {
    if (event.size < 4) return fmt::format("split message at byte {} of {} bytes, too short", event.offset, event.size);
    // The last four bytes are a trailer. In a 516-byte payload the data has room for 512 bytes,
    // the count lies at 512, the command at 514 and the last-chunk flag at 515.
    const u32 room = event.size - 4;
    const u32 used = load_be16(payload, room);
    if (used > room)
      return fmt::format("split message at byte {} says it holds {} bytes, it has room for {}", event.offset, used,
                         room);
    if (payload[room + 2] != command::kCodeList)
      return fmt::format("split message at byte {} carries event {:#04x}, not a code list", event.offset,
                         payload[room + 2]);
    // Set even when the chunk uses 0 bytes, so finish() notices a list whose last chunk did not
    // come.
    if (!chunks_) chunks_.emplace();
    chunks_->insert(chunks_->end(), payload.begin(), payload.begin() + used);
    if (payload[room + 3] == 0) return std::nullopt;
    std::vector<u8> list = std::move(*chunks_);
    // Moving the vector out leaves the optional engaged; without the reset finish() would report a
    // complete list as cut short.
    chunks_.reset();
    return code_list(event, std::move(list));
  }

  std::optional<std::string> code_list(const Event& event, std::vector<u8> list) {
    if (have_codes_) return fmt::format("a second code list at byte {}", event.offset);
    have_codes_ = true;
    // Table sizes are u16, so a longer list is compared by its low 16 bits: one of 70000 bytes
    // must be declared as 4464. With no declared size the comparison is skipped.
    if (const std::optional<u32> declared = sizes_.of(command::kCodeList);
        declared && *declared != (list.size() & 0xFFFF))
      return fmt::format("the code list of {} bytes ending at byte {} does not have the size its table gives, {}",
                         list.size(), event.offset, *declared);
    auto codes = decode_code_list(list);
    if (auto* error = std::get_if<CodeListError>(&codes)) return fmt::format("its code list: {}", error->description);
    r_.codes = std::get<std::vector<PatchCode>>(std::move(codes));
    return std::nullopt;
  }

  std::optional<std::string> pre_frame(const Event& event, std::span<const u8> payload) {
    if (event.size < 6)
      return fmt::format("pre-frame event at byte {} of {} bytes, too short", event.offset, event.size);
    const u32 slot = payload[4];
    const bool follower = payload[5] != 0;
    // Two indices per slot: slot 2 gives 4, or 5 for its follower. The slot is a full byte, so the
    // highest index is 2 * 255 + 1 = 511, which fits the 512 bits of fighters_.
    const std::size_t fighter = 2 * slot + (follower ? 1 : 0);
    if (fighters_.test(fighter))
      return fmt::format("a second pre-frame event of port {}{} in frame {} at byte {}", slot + 1,
                         follower ? " (follower)" : "", event.frame, event.offset);
    fighters_.set(fighter);
    // Slots from 4 up take part in the duplicate check, but their offsets are not stored.
    if (slot < 4) {
      r_.frames.back().pre_frame[fighter] = event.offset + 1;
      r_.frames.back().pre_frame_size[fighter] = event.size;
    }
    return std::nullopt;
  }

  Replay& r_;
  PayloadSizes sizes_;
  std::bitset<512> fighters_;  // (slot, follower) pairs seen in the current frame
  std::optional<std::vector<u8>> chunks_;
  bool have_codes_ = false;
};

}  // namespace

const ReplayFrame* Replay::frame(i32 number) const {
  const auto it =
      std::lower_bound(frames.begin(), frames.end(), number, [](const ReplayFrame& f, i32 n) { return f.number < n; });
  return it != frames.end() && it->number == number ? &*it : nullptr;
}

std::variant<Replay, ReplayError> read_replay(std::span<const u8> file) {
  if (file.size() < kReplayHeaderSize || !std::equal(kReplayMagic.begin(), kReplayMagic.end(), file.begin()))
    return ReplayError{"not a replay file"};
  if (const u64 version = load_le(file, 8, 4); version != kReplayFileVersion)
    return ReplayError{fmt::format("replay file version {}", version)};
  const u64 length = load_le(file, 12, 8);
  const u64 held = file.size() - kReplayHeaderSize;
  if (length > held) return ReplayError{fmt::format("cut short: {} of its {} stream bytes", held, length)};
  if (length < held) return ReplayError{fmt::format("{} bytes after its stream", held - length)};
  Replay replay;
  replay.stream.assign(file.begin() + kReplayHeaderSize, file.end());
  // Splits the copied stream and not the file, so event offsets count from the first byte after
  // the header.
  EventSplit split = split_events(replay.stream);
  if (!split.error.empty()) return ReplayError{split.error};
  // A first command other than the table has no declared size and has already failed in
  // split_events, so what remains to catch here is an empty stream.
  if (split.events.empty() || split.events.front().command != command::kPayloadSizes)
    return ReplayError{"its stream does not open with a payload-size table"};
  replay.events = std::move(split.events);
  ReplayBuilder builder(replay);
  for (const Event& event : replay.events)
    if (auto error = builder.add(event)) return ReplayError{std::move(*error)};
  if (auto error = builder.finish()) return ReplayError{std::move(*error)};
  return replay;
}

std::vector<u8> replay_file_bytes(std::span<const u8> stream) {
  std::vector<u8> file(kReplayMagic.begin(), kReplayMagic.end());
  append_le(file, kReplayFileVersion, 4);
  // The length covers the stream alone; read_replay refuses a file that holds more or fewer bytes
  // after the header than this says.
  append_le(file, stream.size(), 8);
  file.insert(file.end(), stream.begin(), stream.end());
  return file;
}

std::string version_text(const std::array<u8, 4>& version) {
  return fmt::format("[{}, {}, {}, {}]", version[0], version[1], version[2], version[3]);
}

}  // namespace korv::replay
