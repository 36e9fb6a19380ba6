/*
 * Turns three environment settings into tool starts, each independent of the others, with the
 * setting's text handed on as the path or folder. Finishing looks at no setting and calls every
 * finisher in a fixed order.
 */
#include "run/boot_tools.h"

#include <optional>
#include <string>

#include "run/audio_probe.h"
#include "run/audio_timeline.h"
#include "run/environment.h"
#include "run/trace.h"

namespace korv::run {

void start_boot_tools(rt::Cpu& cpu) {
  if (const std::optional<std::string> path = env_text("STATE_TRACE")) start_state_trace(cpu, *path);
  if (const std::optional<std::string> path = env_text("AUDIO_TRACE")) start_audio_probe(cpu, *path);
  if (const std::optional<std::string> folder = env_text("AUDIO_TIMELINE")) start_audio_timeline(cpu, *folder);
}

void finish_boot_tools() {
  finish_state_trace();
  finish_audio_probe();
  finish_audio_dump();
  finish_timeline_log();
  finish_timeline_dump();
  finish_timeline_dump();
}

}  // namespace korv::run
