#pragma once
// The graphics FIFO as the guest feeds it: bytes written to the write-gather
// address collect into 32-byte bursts, which land in guest memory at the
// processor interface's FIFO write pointer and move the command processor's
// FIFO pointers; the bursts the command processor reads go to the GX part.
#include <span>

#include "sdk/hw.h"

namespace korv::sdk {

// A write of `size` bytes of `value` (most significant first) to the
// write-gather address, as the register handler takes it.
void fifo_write(rt::Cpu& cpu, Sdk& sdk, korv::u32 size, korv::u32 value);

// The Sdk's gather from its start to its end: while it is open (the Sdk
// lives and no BP register is traced), the Cpu's accessors append to it in
// place and hand it each burst; set_bp_trace opens or closes it again.
void open_fifo_gather(Sdk& sdk);
void close_fifo_gather(Sdk& sdk);

// Pixel-engine signals met by the GX part while it read the CP FIFO, in
// order: 0 a finish; (token << 16) | (interrupt << 8) | 1 a token. They set
// the PE token register and status bits and raise the enabled interrupts.
void apply_pe_signals(rt::Cpu& cpu, Sdk& sdk, std::span<const korv::u32> signals);

}  // namespace korv::sdk
