#pragma once
// Replay files. A file holds the event stream of one game (events.h) exactly
// as the replay device records it, behind a 20-byte header:
//   "KORVRPLY", version (u32, 1), the stream's length in bytes (u64),
// both integers little-endian; nothing follows the stream. The stream opens
// with its payload-size table; the game-start event (0x36) gives the
// replay's version (its first four payload bytes), its seed, match start
// record and names; split messages (0x10) carry the code list (0x3D); the
// per-frame events follow in frame order, the game-end event (0x39) last.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "replay/events.h"
#include "replay/patch_codes.h"

namespace korv::replay {

inline constexpr std::array<u8, 8> kReplayMagic = {'K', 'O', 'R', 'V', 'R', 'P', 'L', 'Y'};
inline constexpr u32 kReplayFileVersion = 1;
inline constexpr u32 kReplayHeaderSize = 20;

// Payload offsets of the game-start event.
namespace game_start {
inline constexpr u32 kVersion = 0x000;     // 4 bytes
inline constexpr u32 kMatchStart = 0x004;  // the 312-byte match start record
inline constexpr u32 kMatchStartSize = 312;
inline constexpr u32 kSeed = 0x13C;
inline constexpr u32 kPlayerWords = 0x140;   // 8 u32, two a player
inline constexpr u32 kNameTags = 0x160;      // 4 x 16 bytes
inline constexpr u32 kAfterTags = 0x1A0;     // two bytes
inline constexpr u32 kDisplayNames = 0x1A4;  // 4 x 31 bytes
}  // namespace game_start

// One frame of the replay: where its events lie in the stream.
struct ReplayFrame {
  i32 number = 0;
  std::optional<u32> frame_start;                 // payload offset of its 0x3A event
  std::array<std::optional<u32>, 8> pre_frame{};  // payload offsets, [2 * port + follower], ports 0 to 3
  std::array<u32, 8> pre_frame_size{};
  bool complete = false;  // a frame-end event, a later frame or the game end follows it
};

struct Replay {
  std::array<u8, 4> version{};
  std::vector<u8> stream;
  std::vector<Event> events;
  std::vector<ReplayFrame> frames;  // ascending
  std::optional<u32> game_start;    // payload offset of the 0x36 event
  u32 game_start_size = 0;
  bool game_end = false;
  std::array<std::optional<u8>, 4> first_characters{};  // the post-frame character of frame -123, ports 0 to 3
  std::vector<PatchCode> codes;                         // the code list the replay carries

  u32 frame_count() const { return u32(frames.size()); }
  const ReplayFrame* frame(i32 number) const;
};

struct ReplayError {
  std::string description;
};

// The replay in a replay file. Refused, with what is wrong and where: another
// magic or file version, a stream cut short or followed by bytes, a stream
// that does not open with its payload-size table, a malformed table, a
// command no table declared, an event cut short, a missing or second game
// start, a frame number lower than the one before, two pre-frame events of
// one fighter in a frame, split messages that do not add up to one whole
// code list, and a code list that decode_code_list refuses.
std::variant<Replay, ReplayError> read_replay(std::span<const u8> file);

// The replay file of a stream.
std::vector<u8> replay_file_bytes(std::span<const u8> stream);

// "[3, 19, 0, 0]": a version as the run prints it.
std::string version_text(const std::array<u8, 4>& version);

}  // namespace korv::replay
