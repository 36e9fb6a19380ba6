#pragma once
// The runtime of one run, built on the game thread in a fixed order: the
// guest CPU context with its interpreter and symbol services, the main
// executable, input recordings, memory cards, the console services, the
// environment settings and the hooks they install, the replay device, the
// selected units and the replay-playback variants.
#include <filesystem>
#include <memory>
#include <optional>

#include "disc/dol.h"
#include "disc/image.h"
#include "files/temporary_file.h"
#include "rt/cpu.h"
#include "run/inputs_file.h"
#include "run/options.h"
#include "run/replay_run.h"
#include "run/units.h"

namespace korv::ppc {
class Interpreter;
}
namespace korv::sdk {
struct Sdk;
}

namespace korv::run {

struct RunSetup {
  std::unique_ptr<rt::Cpu> cpu;
  std::shared_ptr<ppc::Interpreter> interp;
  std::optional<disc::Dol> executable;  // none when the main executable could not be read or checked
  std::shared_ptr<sdk::Sdk> sdk;
  files::TemporaryFile playback_card_copy;  // the temporary card of a played recording
  PortedUnits ported;
  ReplayRun replay;
  // Set once lockstep checking has begun; injected blocks loaded from then
  // on are checked too.
  std::shared_ptr<bool> lockstep_started = std::make_shared<bool>(false);
};

// The temporary copy of a played-back recording's card: the system's
// temporary folder, "korvane-playback-{process id}.card".
std::filesystem::path playback_card_copy_path();

// Builds the run. Failures are fatal: "memory card {}: {}" for a card image,
// "{}: {}" for the playback card copy and the replay file, and those of the
// recordings and the bench; the
// playback card copy is removed again when the set-up fails after making it.
RunSetup set_up_run(const RunOptions& options, disc::DiscImage disc);

}  // namespace korv::run
