#pragma once
// The guest CPU context: the whole state of the emulated processor for one
// running game. One per run, owned and used by the game thread only, passed by
// reference to every port, runtime routine and console service. What the
// inline paths of ports read lives here; the rest hangs off `host`
// (rt/cpu_host.h), so that this header stays light.
#include <bit>
#include <cstddef>
#include <cstring>

#include "base/guarded.h"
#include "base/light_vector.h"
#include "mem/memory.h"
#include "rt/fn_table.h"
#include "rt/regs.h"

namespace korv::rt {

struct CpuHost;
struct WriteGather;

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
inline constexpr u8 kWatchingSteps = 8;  // a test bench's check watch sees each instruction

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

// A direct_ports slot: the port of a function whose call needs nothing
// prepared but its prologue's LR store (an unpinned entry in FnMode port, no
// hooks, the prologue scanned), and whether that store is made; an empty
// host for every other address.
struct DirectPort {
  HostFn host;
  u8 stores_lr;
};

// call_budget when no budget bounds the calls.
inline constexpr u64 kNoCallBudget = ~u64(0);

// The count of calls left before the run ends (kNoCallBudget: unbounded),
// used as a u64. Kept as its complement, so that no budget is 0 and the
// common call tests it together with its other switches (rt/direct_call.h).
class CallBudget {
 public:
  CallBudget(u64 calls = kNoCallBudget) : complement_(~calls) {}
  CallBudget& operator=(u64 calls) {
    complement_ = ~calls;
    return *this;
  }
  operator u64() const { return ~complement_; }
  CallBudget& operator--() {
    ++complement_;
    return *this;
  }
  // 0 exactly when no budget bounds the calls.
  u64 complement() const { return complement_; }

 private:
  u64 complement_;
};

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
  // What the common call needs of the table and the word flags, by word of
  // the code range (kept in step by fn_table.cpp through sync_direct_port).
  DirectPort* direct_ports;
  CpuHost* const host;

  // Guest calls: the running ports (innermost last), the calls whose return
  // address call_indirect could not find, the budget and depth, the pending
  // jump of a function that left without returning.
  LightVector<u32> fn_stack;
  LightVector<CallStackEntry> call_stack;
  CallBudget call_budget;
  u32 call_depth = 0;
  u32 pending_jump = 0;
  u32 pending_jump_target = 0;

  // The developer's write watch: [addr, addr + len), none while len is 0.
  u32 write_watch_addr = 0;

  // Switches that send a guest call off its common path (enter_call), side
  // by side in one aligned word so that their tests fold into one load: the
  // write watch's length and the memory watch (they would see the callee's
  // LR store), strict mode and the call trace of the lockstep layer, and
  // interpreting (set while the interpreter runs; a port runs with it clear).
  // The memory watch is the word's last byte, so that it, the two stack
  // checks and the frame observer after it, which a port's frame tests, fold
  // into one load too (rt/watch.h).
  alignas(16) u32 write_watch_len = 0;
  u8 strict = 0;
  u8 call_recording = 0;
  u8 interpreting = 0;
  u8 watch_on = 0;
  // Check switches the accessors and frames test (with watch_on above).
  u8 saved_checks = 0;
  u8 zero_fill = 0;
  // A frame observer is installed (rt/watch_setup.h): it sees every frame opened.
  u8 frame_watch = 0;
  u8 saved_insn = 0;

  // Modes of the lockstep layer.
  u8 in_check = 0;
  u8 lockstep_side = 0;
  u8 lockstep_suspended = 0;
  // Set while a device or host function runs for a recorded effect, so that
  // effects it causes itself are performed.
  u8 lockstep_in_device = 0;

  // What the interpreter records as it runs (kRecordingCoverage ...); it
  // changes only through restart_coverage, restore_coverage, set_code_range,
  // set_gatherer and watch_steps, so that the interpreter tests one byte per instruction.
  u8 interp_switches = 0;

  // The calling-convention check is on (rt/convention.h): the interpreter
  // notes calls and returns.
  u8 convention_check = 0;

  // The hardware handler's byte-stream register (rt/write_gather.h), where
  // stores to the write-gather address go; a closed one of the host's own
  // when the handler has none.
  WriteGather* write_gather;

  // The frame sizes ports read from their own guest prologues, by word of
  // the code range (game/shared/guest_frame_size.h): made on first use,
  // 0 where none was read yet.
  u32* prologue_frames = nullptr;
};

// The switches of the common call (write_watch_len .. watch_on) as the one
// word they share: 0 when all are off.
inline u64 call_switch_word(const Cpu& cpu) {
  static_assert(std::endian::native == std::endian::little, "the switches' places in the word");
  u64 word;
  std::memcpy(&word, &cpu.write_watch_len, sizeof word);
  return word;
}
// Where interpreting lies in call_switch_word.
inline constexpr u32 kInterpretingShift = 48;

// The memory watch, the two stack checks and the frame observer after it,
// which a port's frame tests, as one value: 0 when all four are off.
inline u32 frame_check_bits(const Cpu& cpu) {
  u32 word;
  std::memcpy(&word, &cpu.watch_on, sizeof word);
  return word;
}

// Whether addr has a direct_ports slot (a word of the code range), at index
// (addr - kDirectPortBase) >> 2.
inline bool has_direct_port(u32 addr) { return ((addr - kDirectPortBase) & ~((kDirectPortWords - 1) << 2)) == 0; }

// The direct_ports slot of an address that has one. A slot is four times the
// size of the word it stands for, so its byte offset is four times the
// word's: one scaled index, where the slot index would take two shifts more.
inline const DirectPort& direct_port(const Cpu& cpu, u32 addr) {
  static_assert(sizeof(DirectPort) == 16, "a 64-bit host");
  return *reinterpret_cast<const DirectPort*>(reinterpret_cast<const char*>(cpu.direct_ports) +
                                              std::size_t(addr - kDirectPortBase) * 4);
}

// The word_flags byte of a main-RAM address (cached or uncached view), or
// null for addresses that have none (locked cache, hardware, unmapped).
inline u8* word_flag(Cpu& cpu, u32 addr) {
  const u32 low = addr & 0x3FFFFFFF;
  if (!(addr & 0x80000000u) || low >= mem::kRamSize - 3) return nullptr;
  return &cpu.word_flags[low >> 2];
}

}  // namespace korv::rt
