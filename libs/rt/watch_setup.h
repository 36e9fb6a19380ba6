#pragma once
// What the tools switch on of the memory watch: the read log, the shadow of
// written stack bytes, the developer's write watch and the handler of reads
// of unwritten stack.
#include <memory>
#include <vector>

#include "rt/cpu_host.h"

namespace korv::rt {

void start_read_log(Cpu& cpu);
std::vector<u32> take_read_log(Cpu& cpu);
void drop_shadow_range(Cpu& cpu);

void set_write_watch(Cpu& cpu, u32 addr, u32 len, std::shared_ptr<RangeCallback> callback);
void set_unwritten_read_handler(Cpu& cpu, RangeCallback handler);
// Every frame of fixed size opened below r1 (frame_enter, a block-dispatched
// port's open_frame, the interpreter's stwu and stwux of r1) is told to the
// observer (none removes it); the frames of the common path stay as cheap.
// A frame of run-time size (frame_alloca) has no checks and is not told.
void set_frame_observer(Cpu& cpu, FrameObserver observer);

}  // namespace korv::rt
