#pragma once
// The FIFO-log recorder: the command stream of consecutive frames with the
// GX state at its start and every piece of guest memory the commands read,
// written as a jqf file.
#include <iosfwd>
#include <memory>
#include <span>
#include <vector>

#include "gx/state.h"

namespace korv::gx {

inline constexpr u32 kJqfIdentifier = 0x1F0E5A3C;
inline constexpr u32 kJqfVersion = 6;
inline constexpr u32 kJqfMinimumReader = 1;
inline constexpr u32 kJqfXfRegisterWords = 88;
inline constexpr u8 kMemoryReadByCommands = 4;
inline constexpr u32 kShadowSize = 0x1800000;

struct MemoryUpdate {
  std::vector<u8> data;
  u32 position = 0;  // FIFO bytes of its frame recorded before it
  u32 address = 0;   // physical, below kShadowSize
  u8 kind = kMemoryReadByCommands;
  friend bool operator==(const MemoryUpdate&, const MemoryUpdate&) = default;
};

struct LogFrame {
  std::vector<u8> fifo;
  std::vector<MemoryUpdate> updates;
  u32 fifo_base = 0;
  u32 fifo_end = 0;
};

struct FifoLog {
  BpRegisters bp{};
  CpRegisters cp{};
  std::vector<u32> xf;
  std::vector<u8> texture_memory;
  std::vector<LogFrame> frames;
  LogFrame current;
  // The recorder's view of main RAM; starts all zero.
  std::unique_ptr<u8[]> shadow;
};

// A recorder holding copies of the state's registers and texture memory.
FifoLog new_fifo_log(const GxState& state);

void log_fifo_bytes(FifoLog& log, std::span<const u8> bytes);

// Records the bytes read at a physical address when they differ from what
// the recorder saw there last (the part below 0x1800000 only).
void log_memory_update(FifoLog& log, u32 address, std::span<const u8> bytes, u8 kind, u32 position);

// Closes the current frame with the FIFO bounds.
void end_log_frame(FifoLog& log, u32 fifo_base, u32 fifo_end);

// Writes the jqf file; false when the stream failed.
bool write_jqf(const FifoLog& log, std::ostream& out);

}  // namespace korv::gx
