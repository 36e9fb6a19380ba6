#pragma once
// A scene's frame loop as the unit's port and the playback variant share it.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gmscene {

// The test of the exit request after a logic frame: true to leave the
// logic frames of the pass.
using ExitTestSite = bool (*)(rt::Cpu& cpu);
// The test of the logic frames run in the pass against those due (r26 and
// r27), before the first and after every other: true to run one more.
using LoopTestSite = bool (*)(rt::Cpu& cpu, u32 run, u32 due);

// gm_801A4D34 with its two tests as sites.
void scene_frame_loop(rt::Cpu& cpu, ExitTestSite exit_test, LoopTestSite loop_test);

}  // namespace korv::game::tu::u_vantor_gm_gmscene
