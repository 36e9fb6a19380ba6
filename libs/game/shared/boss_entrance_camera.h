#pragma once
// The camera script of a boss's entrance, the same guest code for each boss
// kind with its own camera values, tracking point and step table: called
// once a frame with r3 = the boss's GObj (40-byte frame), it runs the step
// of the phase word (+0x2340; above 9, compared unsigned, nothing): the
// opening on the nearest opponent, three camera moves that each wait for
// the last to finish, timed changes on the countdown (+0x2348) and the
// hand-back to the standard camera. r4 holds the GObj from the entry on.
#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::game::boss_entrance_camera {

struct Script {
  u32 self;  // the script's guest address
  // The twelve camera singles, read through r2, in the executable's order:
  // the second zoom of the opening first, then the eleven of the run.
  u32 values[12];
  u32 tracking_point;  // the guest function the camera follows
  // The guest table of each phase's step and the steps it may name; 0 when
  // the phase itself picks its step.
  u32 step_table;
  u32 steps[10];
};

void run_camera_script(rt::Cpu& cpu, const Script& script);

}  // namespace korv::game::boss_entrance_camera
