#pragma once
// The replay comparison: the events of a replay as the game produced them
// again, set against the original's, field by field. Events pair up by their
// kind, frame, port and follower flag (items and frame starts and ends by
// their order in the frame, the game end by its order in the stream); the
// original's events past the last frame the produced stream completed are
// not reached. Only the pre-frame, post-frame, game-end, frame-start, item
// and frame-end events are compared.
#include <span>
#include <string>
#include <vector>

#include "base/ints.h"

namespace korv::replay {

struct ReplayDifference {
  std::string text;   // "frame 12: post-frame port 2: position x 1.5 -> 1.75"
  std::string kind;   // "post-frame"
  std::string field;  // "position x"; "missing" or "extra" for an event only one stream has
  i32 frame = 0;
};

struct UnreachedEvent {
  std::string kind;
  i32 frame = 0;
  u8 port = 0;  // from 0; 0 for events of no player
};

struct ReplayComparison {
  u64 compared = 0;       // original events that the produced stream has
  i32 last_frame = -124;  // the highest frame among them (-124 with none)
  std::vector<UnreachedEvent> not_reached;
  std::vector<ReplayDifference> differences;
};

// Both are event streams (events.h); each is read as far as it parses.
ReplayComparison compare_replays(std::span<const u8> original, std::span<const u8> produced);

}  // namespace korv::replay
