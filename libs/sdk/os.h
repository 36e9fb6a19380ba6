#pragma once
// Guest OS functions that cannot work, or would work badly, without threads,
// processor exceptions or real time: console output, fatal errors and
// resets, alarms, thread sleep and wake-up, and the start-up of devices the
// services emulate at register level or not at all. Each is replaced by a
// host function, so that its guest body never runs.
#include <optional>
#include <string_view>
#include <utility>

#include "rt/cpu.h"

namespace korv::sdk {

struct Sdk;

// Low memory of the OS.
inline constexpr korv::u32 kCurrentThread = 0x800000E4;
inline constexpr korv::u32 kSystemTimeBias = 0x800030D8;  // s64 ticks from the epoch to time-base zero

// The stack-bounds provider, the replacements and the stop addresses.
// EXIInit keeps its guest body when a memory card is configured.
void install_os_replacements(rt::Cpu& cpu, bool card_configured);

// Guest console output: complete lines go to the console sink, the rest
// waits for its newline.
void write_console(Sdk& sdk, std::string_view text);

// The current guest thread's stack as (low, high), when its record says.
std::optional<std::pair<korv::u32, korv::u32>> current_stack_bounds(rt::Cpu& cpu);

}  // namespace korv::sdk
