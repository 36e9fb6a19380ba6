#pragma once
// Where the game waits for something only time brings, emulated time runs
// on instead: idle steps move it at every entry of a busy-wait function,
// wait points until a condition on guest memory holds.
#include "rt/cpu.h"

namespace korv::sdk {

// A wait point's condition; reads guest memory and changes nothing.
using WaitCondition = bool (*)(rt::Cpu&);

bool pstream_start_ready(rt::Cpu& cpu);
bool sfx_load_ready(rt::Cpu& cpu);
bool xfb_flush_ready(rt::Cpu& cpu);
bool arq_request_ready(rt::Cpu& cpu);
bool movie_ready(rt::Cpu& cpu);
bool devcom_ready(rt::Cpu& cpu);

// One wait step of 10,125 ticks.
void idle_step(rt::Cpu& cpu);
// Wait steps of 10,125 ticks until the condition holds.
void wait_until_ready(rt::Cpu& cpu, WaitCondition condition);

// Hooks the idle-step functions (the memory-card one only with a card) and
// the six wait points.
void install_wait_points(rt::Cpu& cpu, bool card_configured);

}  // namespace korv::sdk
