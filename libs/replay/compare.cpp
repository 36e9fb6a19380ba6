/*
 * Compares two event streams and reports what differs, what is missing or extra, and what the
 * second stream did not get far enough to show. read_side reduces each stream to a Side: its
 * compared events, each under a Key, and how far its frames are complete. compare_replays then
 * looks up each original event by Key in the produced side and compares the pair through the field
 * table of its Kind. The completed frame of each side decides whether an unpaired event counts as
 * a difference, so a run that stops early is not flooded with missing events.
 */
#include "replay/compare.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>

#include "replay/events.h"

namespace korv::replay {

namespace {

// Sets how many bytes a field takes and how it is printed; equality is decided on the raw bytes
// whatever the width.
enum class Width : u8 { byte, half, word, single, two_singles, four_bytes };

// Offset 0 is the byte after the command. For events with a frame the tables start past the frame
// number, and for player events past port and follower as well, since the Key already matches
// those.
struct Field {
  const char* name;
  u32 offset;  // in the payload
  Width width;
};

constexpr Field kPreFrame[] = {
    {"random seed", 6, Width::word},    {"action state", 10, Width::half},   {"position x", 12, Width::single},
    {"position y", 16, Width::single},  {"facing", 20, Width::single},       {"joystick x", 24, Width::single},
    {"joystick y", 28, Width::single},  {"c-stick x", 32, Width::single},    {"c-stick y", 36, Width::single},
    {"trigger", 40, Width::single},     {"buttons", 44, Width::word},        {"physical buttons", 48, Width::half},
    {"physical L", 50, Width::single},  {"physical R", 54, Width::single},   {"raw joystick x", 58, Width::byte},
    {"percent", 59, Width::single},     {"raw joystick y", 63, Width::byte}, {"raw c-stick x", 64, Width::byte},
    {"raw c-stick y", 65, Width::byte},
};

constexpr Field kPostFrame[] = {
    {"character", 6, Width::byte},
    {"action state", 7, Width::half},
    {"position x", 9, Width::single},
    {"position y", 13, Width::single},
    {"facing", 17, Width::single},
    {"percent", 21, Width::single},
    {"shield", 25, Width::single},
    {"last attack landed", 29, Width::byte},
    {"combo count", 30, Width::byte},
    {"last hit by", 31, Width::byte},
    {"stocks", 32, Width::byte},
    {"action frame", 33, Width::single},
    {"state flags 1", 37, Width::byte},
    {"state flags 2", 38, Width::byte},
    {"state flags 3", 39, Width::byte},
    {"state flags 4", 40, Width::byte},
    {"state flags 5", 41, Width::byte},
    {"hitstun", 42, Width::single},
    {"airborne", 46, Width::byte},
    {"ground", 47, Width::half},
    {"jumps", 49, Width::byte},
    {"l-cancel", 50, Width::byte},
    {"hurtbox", 51, Width::byte},
    {"self air x speed", 52, Width::single},
    {"self y speed", 56, Width::single},
    {"attack x speed", 60, Width::single},
    {"attack y speed", 64, Width::single},
    {"self ground x speed", 68, Width::single},
    {"hitlag", 72, Width::single},
    {"animation", 76, Width::word},
    {"hit by instance", 80, Width::half},
    {"instance", 82, Width::half},
};

constexpr Field kGameEnd[] = {
    {"end kind", 0, Width::byte},         {"quitting player", 1, Width::byte},  {"port 1 placement", 2, Width::byte},
    {"port 2 placement", 3, Width::byte}, {"port 3 placement", 4, Width::byte}, {"port 4 placement", 5, Width::byte},
};

constexpr Field kFrameStart[] = {{"random seed", 4, Width::word}, {"scene frame", 8, Width::word}};

constexpr Field kItem[] = {
    {"type", 4, Width::half},
    {"state", 6, Width::byte},
    {"facing", 7, Width::single},
    {"velocity", 11, Width::two_singles},
    {"position", 19, Width::two_singles},
    {"damage", 27, Width::half},
    {"timer", 29, Width::single},
    {"spawn id", 33, Width::word},
    {"misc", 37, Width::four_bytes},
    {"owner", 41, Width::byte},
    {"instance", 42, Width::half},
};

constexpr Field kFrameEnd[] = {{"second frame number", 4, Width::word}};

struct Kind {
  u8 command;
  const char* name;
  std::span<const Field> fields;
};

// read_side skips a command that has no entry here, and payload bytes that no field table covers
// are not compared.
constexpr Kind kKinds[] = {
    {command::kPreFrame, "pre-frame", kPreFrame},
    {command::kPostFrame, "post-frame", kPostFrame},
    {command::kGameEnd, "game end", kGameEnd},
    {command::kFrameStart, "frame start", kFrameStart},
    {command::kItem, "item", kItem},
    {command::kFrameEnd, "frame end", kFrameEnd},
};

const Kind* kind_of(u8 command) {
  for (const Kind& kind : kKinds)
    if (kind.command == command) return &kind;
  return nullptr;
}

bool per_player(u8 command) { return command == command::kPreFrame || command == command::kPostFrame; }

u32 width_bytes(Width width) {
  switch (width) {
    case Width::byte: return 1;
    case Width::half: return 2;
    case Width::word:
    case Width::single:
    case Width::four_bytes: return 4;
    case Width::two_singles: return 8;
  }
  return 0;
}

std::string single_text(u32 bits) {
  const float value = std::bit_cast<float>(bits);
  // NaNs with different bits count as different, so the bits are shown; otherwise the report could
  // read "nan -> nan".
  if (std::isnan(value)) return fmt::format("nan({:#010x})", bits);
  return fmt::format("{}", value);
}

std::string value_text(std::span<const u8> payload, const Field& field) {
  // A payload may end before a field. One of 76 bytes holds the post-frame's hitlag (72 to 75) but
  // not its animation, which starts at 76.
  if (u64(field.offset) + width_bytes(field.width) > payload.size()) return "(none)";
  const u32 at = field.offset;
  switch (field.width) {
    case Width::byte: return fmt::format("{}", payload[at]);
    case Width::half: return fmt::format("{}", load_be16(payload, at));
    case Width::word: return fmt::format("{}", load_be32(payload, at));
    case Width::single: return single_text(load_be32(payload, at));
    case Width::two_singles:
      return fmt::format("({}, {})", single_text(load_be32(payload, at)), single_text(load_be32(payload, at + 4)));
    case Width::four_bytes:
      return fmt::format("{:02x} {:02x} {:02x} {:02x}", payload[at], payload[at + 1], payload[at + 2], payload[at + 3]);
  }
  return {};
}

// A field that both payloads lack is equal, and one that a single payload lacks differs. The
// comparison is bytewise, so 0.0 and -0.0 differ while two NaNs with the same bits are equal.
bool same_field(std::span<const u8> a, std::span<const u8> b, const Field& field) {
  const u64 end = u64(field.offset) + width_bytes(field.width);
  const bool in_a = end <= a.size();
  const bool in_b = end <= b.size();
  if (in_a != in_b) return false;
  return !in_a || std::equal(a.begin() + field.offset, a.begin() + end, b.begin() + field.offset);
}

// Stands in for the frame in the key of a game end, so that game ends pair up even when the two
// runs stop at different frames.
constexpr i32 kNoFrame = std::numeric_limits<i32>::min();

// What pairs an event with its counterpart.
using Key = std::tuple<u8, i32, u8, bool, u32>;  // command, frame, port, follower, ordinal

// The compared events of one stream, in order.
struct Side {
  struct Entry {
    Key key;
    const Kind* kind;
    i32 frame;  // the frame it belongs to (the game end: the last frame before it)
    u8 port;
    bool follower;
    u32 ordinal;
    // A view into the stream given to read_side, which must outlive the Side.
    std::span<const u8> payload;
  };
  std::vector<Entry> entries;
  std::optional<i32> last_frame;
  // True once the highest frame so far has had its frame end.
  bool frame_end_of_last = false;
  bool game_end = false;

  // The last frame whose events are all in the stream.
  std::optional<i64> complete_through() const {
    if (!last_frame) return std::nullopt;
    // Without its frame end the last frame may be cut off, so only the one before it counts. The
    // i64 keeps the subtraction from overflowing at the lowest i32.
    return frame_end_of_last ? *last_frame : i64(*last_frame) - 1;
  }
};

Side read_side(std::span<const u8> stream) {
  Side side;
  // Numbers events that agree in command, frame, port and follower. A frame sent twice thus pairs
  // first with first and second with second, and no two entries of a Side share a key.
  std::map<std::tuple<u8, i32, u8, bool>, u32> counts;
  for (const Event& event : split_events(stream).events) {
    if (carries_frame(event.command)) {
      // Has to run before last_frame is raised below. After frame 10, its end and an event of
      // frame 11, the flag is false again and complete_through gives 10.
      if (!side.last_frame || event.frame > *side.last_frame) side.frame_end_of_last = false;
      side.last_frame = std::max(side.last_frame.value_or(event.frame), event.frame);
      if (event.command == command::kFrameEnd && event.frame == *side.last_frame) side.frame_end_of_last = true;
    }
    const Kind* kind = kind_of(event.command);
    if (kind == nullptr) continue;
    const std::span<const u8> payload = stream.subspan(event.offset + 1, event.size);
    // Port and follower are payload bytes 4 and 5; a player event too short to hold them is filed
    // under port 0, not a follower.
    const bool player = per_player(event.command) && payload.size() >= 6;
    const u8 port = player ? payload[4] : 0;
    const bool follower = player && payload[5] != 0;
    const bool game_end = event.command == command::kGameEnd;
    if (game_end) side.game_end = true;
    const i32 key_frame = game_end ? kNoFrame : event.frame;
    const u32 ordinal = counts[{event.command, key_frame, port, follower}]++;
    // A game end takes the highest frame seen before it, which places it in reports and in the
    // reach checks though its key has no frame.
    const i32 frame = game_end ? side.last_frame.value_or(-124) : event.frame;
    side.entries.push_back(
        {Key{event.command, key_frame, port, follower, ordinal}, kind, frame, port, follower, ordinal, payload});
  }
  return side;
}

std::string label(const Side::Entry& e) {
  // Ports and ordinals count from 0 inside and from 1 in the text: port 1 prints as "port 2".
  if (per_player(e.kind->command))
    return fmt::format("frame {}: {} port {}{}", e.frame, e.kind->name, e.port + 1, e.follower ? " follower" : "");
  if (e.kind->command == command::kItem) return fmt::format("frame {}: item {}", e.frame, e.ordinal + 1);
  return fmt::format("frame {}: {}", e.frame, e.kind->name);
}

ReplayDifference whole_event(const Side::Entry& e, const char* field) {
  return {fmt::format("{}: {}", label(e), field), e.kind->name, field, e.frame};
}

// With no completed frame nothing is within reach.
bool within(std::optional<i64> through, i32 frame) { return through && frame <= *through; }

}  // namespace

ReplayComparison compare_replays(std::span<const u8> original, std::span<const u8> produced) {
  const Side was = read_side(original);
  const Side now = read_side(produced);
  std::map<Key, std::size_t> produced_at;
  for (std::size_t i = 0; i < now.entries.size(); ++i) produced_at.emplace(now.entries[i].key, i);
  std::vector<bool> matched(now.entries.size(), false);

  ReplayComparison result;
  // The last frame the produced stream holds whole; past it, an absent event proves nothing.
  const std::optional<i64> reached = now.complete_through();
  for (const Side::Entry& e : was.entries) {
    const auto found = produced_at.find(e.key);
    const bool is_game_end = e.kind->command == command::kGameEnd;
    if (found == produced_at.end()) {
      // If the original has three items in frame 12 and the produced stream two, the third is
      // missing when frame 12 was completed and not reached otherwise.
      if (within(reached, e.frame))
        result.differences.push_back(whole_event(e, "missing"));
      else
        result.not_reached.push_back({e.kind->name, e.frame, e.port});
      continue;
    }
    // A pair in an unfinished frame is not judged, even though both events exist. A game end is
    // exempt, as it may follow a frame that never got its end.
    if (!is_game_end && !within(reached, e.frame)) {
      result.not_reached.push_back({e.kind->name, e.frame, e.port});
      continue;
    }
    const Side::Entry& other = now.entries[found->second];
    // Keeps the event out of the search for extras below.
    matched[found->second] = true;
    ++result.compared;
    result.last_frame = std::max(result.last_frame, e.frame);
    for (const Field& field : e.kind->fields)
      if (!same_field(e.payload, other.payload, field))
        result.differences.push_back({fmt::format("{}: {} {} -> {}", label(e), field.name, value_text(e.payload, field),
                                                  value_text(other.payload, field)),
                                      e.kind->name, field.name, e.frame});
  }
  // What only the new run has, inside the frames the original holds whole.
  const std::optional<i64> held = was.game_end ? std::optional<i64>(was.last_frame) : was.complete_through();
  // A game end closes the original, so its last frame then counts as whole even without a frame
  // end. Extras must also lie within the produced stream's completed frames, which leaves out the
  // pairs skipped above as not reached.
  for (std::size_t i = 0; i < now.entries.size(); ++i)
    if (!matched[i] && within(held, now.entries[i].frame) && within(reached, now.entries[i].frame))
      result.differences.push_back(whole_event(now.entries[i], "extra"));
  return result;
}

}  // namespace korv::replay
