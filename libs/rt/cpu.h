#pragma once
// The guest CPU context: the whole state of the emulated processor for one
// running game. One per run, owned and used by the game thread only, passed by
// reference to every port, runtime routine and console service. What the
// inline paths of ports read lives here; the rest hangs off `host`
// (rt/cpu_host.h), so that this header stays light.
#include "base/guarded.h"
#include "base/light_vector.h"
#include "mem/memory.h"
#include "rt/fn_table.h"
#include "rt/regs.h"

namespace korv::rt {

struct CpuHost;

struct CallStackEntry {
  u32 target;
  u32 sp;
};

inline constexpr u8 kJumpOwnerPort = 0;         // the port that called setjmp catches
inline constexpr u8 kJumpOwnerInterpreter = 1;  // made by the runtime setjmp, caught by interpret

// interp_switches bits.
inline constexpr u8 kRecordingCoverage = 1;
inline constexpr u8 kMarkingCodeWords = 2;
inline constexpr u8 kGatheringDecisions = 4;

// word_flags bits.
inline constexpr u8 kWordHasEntry = 1;
inline constexpr u8 kWordHasHooks = 2;
inline constexpr u8 kWordPrologueScanned = 4;
inline constexpr u8 kWordPrologueStoresLr = 8;
inline constexpr u32 kWordFlagCount = mem::kRamSize / 4;

// The guest code the direct port table covers: every guest function lies in
// the first 4 MiB of main RAM.
inline constexpr u32 kDirectPortBase = 0x80000000;
inline constexpr u32 kDirectPortWords = 0x400000 / 4;

// call_budget when no budget bounds the calls.
inline constexpr u64 kNoCallBudget = ~u64(0);

struct Cpu {
  Cpu();
  ~Cpu();
  Cpu(const Cpu&) = delete;
  Cpu& operator=(const Cpu&) = delete;

  const u64 serial;  // this Cpu among all made by the process, from 1
  mem::Memory memory;
  u8* word_flags;    // kWordFlagCount bytes, see word_flag()
  Regs regs;
  Guarded<FnTable> fn_table;
  // A copy of the table for dispatch's common case: by word of the code
  // range, the host function of an unpinned entry in FnMode port, null for
  // every other address (fn_table.cpp keeps it in step).
  HostFn* direct_ports;
  CpuHost* const host;

  // Guest calls: the running ports (innermost last), the calls whose return
  // address call_indirect could not find, the budget and depth, the pending
  // jump of a function that left without returning.
  LightVector<u32> fn_stack;
  LightVector<CallStackEntry> call_stack;
  u64 call_budget = kNoCallBudget;
  u32 call_depth = 0;
  u32 pending_jump = 0;
  u32 pending_jump_target = 0;

  // The developer's write watch: [addr, addr + len), none while len is 0.
  u32 write_watch_addr = 0;
  u32 write_watch_len = 0;

  // Modes of the lockstep layer.
  u8 in_check = 0;
  u8 lockstep_side = 0;
  u8 strict = 0;
  u8 call_recording = 0;
  u8 lockstep_suspended = 0;
  // Set while a device or host function runs for a recorded effect, so that
  // effects it causes itself are performed.
  u8 lockstep_in_device = 0;

  // What the interpreter records as it runs (kRecordingCoverage ...); it
  // changes only through restart_coverage, restore_coverage, set_code_range
  // and set_gatherer, so that the interpreter tests one byte per instruction.
  u8 interp_switches = 0;

  // The calling-convention check is on (rt/convention.h): the interpreter
  // notes calls and returns.
  u8 convention_check = 0;

  // Check switches the accessors and frames test.
  u8 watch_on = 0;
  u8 saved_checks = 0;
  u8 saved_insn = 0;
  u8 interpreting = 0;
  u8 zero_fill = 0;
};

// Whether addr has a direct_ports slot (a word of the code range), at index
// (addr - kDirectPortBase) >> 2.
inline bool has_direct_port(u32 addr) { return ((addr - kDirectPortBase) & ~((kDirectPortWords - 1) << 2)) == 0; }

// The word_flags byte of a main-RAM address (cached or uncached view), or
// null for addresses that have none (locked cache, hardware, unmapped).
inline u8* word_flag(Cpu& cpu, u32 addr) {
  const u32 low = addr & 0x3FFFFFFF;
  if (!(addr & 0x80000000u) || low >= mem::kRamSize - 3) return nullptr;
  return &cpu.word_flags[low >> 2];
}

}  // namespace korv::rt
