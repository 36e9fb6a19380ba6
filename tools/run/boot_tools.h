#pragma once
// The tools that start after the boot, just before the guest entry call
// (STATE_TRACE, AUDIO_TRACE, AUDIO_TIMELINE), and their finishing, which
// comes after the run however it ended.
#include "rt/cpu.h"

namespace korv::run {

void start_boot_tools(rt::Cpu& cpu);

// finish_state_trace, finish_audio_probe, finish_audio_dump,
// finish_timeline_log, then finish_timeline_dump for each of the timeline's
// two streams; each does nothing for a tool that was not started.
void finish_boot_tools();

}  // namespace korv::run
