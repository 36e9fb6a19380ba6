#pragma once
// The guest OS's words in low memory: what the boot leaves there, the
// interrupt mask words and handler tables, the current context and thread,
// and the clocks every OS unit reads.
#include "base/ints.h"

namespace korv::game::os_low_memory {

// Boot information.
constexpr u32 boot_info = 0x80000000;
constexpr u32 physical_memory_size = 0x80000028;
constexpr u32 console_type = 0x8000002C;
constexpr u32 boot_arena_lo = 0x80000030;
constexpr u32 boot_arena_hi = 0x80000034;
constexpr u32 debugger_interface = 0x80000040;
constexpr u32 simulated_memory_size = 0x800000F0;
constexpr u32 second_boot_info = 0x800000F4;
constexpr u32 bus_clock = 0x800000F8;  // Hz; the time base counts at a quarter of it

// Interrupts: a set bit (0x80000000 >> n) in either word closes interrupt n.
constexpr u32 user_interrupt_mask = 0x800000C4;
constexpr u32 other_interrupt_mask = 0x800000C8;
constexpr u32 exception_handlers = 0x80003000;  // exception n at + 4n
constexpr u32 interrupt_handlers = 0x80003040;  // interrupt n at + 4n

constexpr u32 video_standard = 0x800000CC;

// Contexts and threads.
constexpr u32 current_context_physical = 0x800000C0;
constexpr u32 current_context = 0x800000D4;
constexpr u32 fpu_context = 0x800000D8;     // the context whose floating-point registers are live
constexpr u32 active_threads = 0x800000DC;  // an OSThreadQueue: head, then tail at + 4
constexpr u32 current_thread = 0x800000E4;

constexpr u32 exi_probe_start = 0x800030C0;  // channel c at + 4c
constexpr u32 system_time_bias = 0x800030D8;

// The mask bit of OS interrupt n.
constexpr u32 interrupt_bit(u32 n) { return 0x80000000u >> n; }

}  // namespace korv::game::os_low_memory
