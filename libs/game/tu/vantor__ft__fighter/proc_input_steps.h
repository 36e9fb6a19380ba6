#pragma once
// The input process in the four stretches that lie between the places where
// the replay playback codes patch it, so that its playback variant runs the
// same steps around its patch sites. Each takes the fighter record.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_fighter {

// Last frame's values rolled over; this frame's sticks, trigger and buttons
// read from the controller port or the computer player, with their dead
// zones, the trigger bit and the Z shortcut.
void read_frame_input(Cpu& cpu, u32 fp);
// Pressed and released buttons, the stick tilt counters and the neutral
// circle's reset of the stick counters.
void derive_stick_counters(Cpu& cpu, u32 fp);
// The trigger counters and the button press counters.
void count_trigger_and_buttons(Cpu& cpu, u32 fp);
// The input reset when it is due and, unless presses accumulate, the
// escape step, the three closing calls and the state's input callback.
void close_input_frame(Cpu& cpu, u32 fp, u32 gobj);

}  // namespace korv::game::tu::u_vantor_ft_fighter
