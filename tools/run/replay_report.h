#pragma once
// The replay checks of the end of a run: the replay that --replay played
// against the stream the game sent back, and the bench's recording against
// its reference.
#include <optional>
#include <string>

#include "run/replay_run.h"

namespace korv::run {

// The replay device's messages and counts, the replay check with the known
// list of --known and the difference list of --write-known (a write failure
// is fatal "{path}: {error}"), then the bench's file and its check. False
// when a check found a difference no known line covers, or events the run
// did not reach.
bool report_replays(const ReplayRun& replay, const std::optional<std::string>& known_file,
                    const std::optional<std::string>& write_known_file);

}  // namespace korv::run
