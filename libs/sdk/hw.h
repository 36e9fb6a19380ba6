#pragma once
// The 64 KiB hardware register window at 0xCC000000 and the device state
// behind it. The register file holds one entry per halfword; registers with
// behaviour act on top of it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rt/cpu.h"
#include "base/guarded.h"
#include "rt/cpu_host.h"

namespace korv::sdk {

// A memory-card slot's device state and image (sdk/card_slot.h).
struct CardSlot;
struct Sdk;

inline constexpr korv::u32 kHardwareBase = 0xCC000000;
inline constexpr korv::u32 kRegFileEntries = 0x8000;
using RegFile = std::array<korv::u16, kRegFileEntries>;

// The FIFO bytes short of a 32-byte burst, shared with the register handler
// so that the Cpu's accessors append to them in place (rt::WriteGather).
// `sdk` is the Sdk they belong to while it lives.
struct FifoGather : rt::WriteGather {
  Sdk* sdk = nullptr;
};

struct Hardware {
  Hardware();  // reads DVD_RETRY
  // One gather per Sdk.
  Hardware(const Hardware&) = delete;
  Hardware& operator=(const Hardware&) = delete;

  std::array<std::shared_ptr<CardSlot>, 2> cards;  // slot A (EXI channel 0), slot B; null: no card
  Guarded<RegFile> reg_file;
  std::shared_ptr<FifoGather> fifo_gather;
  std::optional<korv::u64> disc_rate;   // bytes per second; none: fixed command delay
  korv::u64 field_count = 0;            // video fields begun
  korv::u64 frame_start = 0;            // tick at which the current frame began
  std::optional<korv::u32> disc_fault;  // drive error of the next sector read
  korv::u32 dvd_retry = 0;              // every n-th sector read fails; 0 never
  korv::u32 disc_reads = 0;             // sector reads counted against dvd_retry
  korv::u32 disc_error = 0;             // the drive's current error code
  bool cover_open = false;

  // Memory cards: whether the card of each slot is inserted (a removed card
  // stays in `cards`).
  std::array<bool, 2> card_inserted{true, true};
};

// DVD_RETRY: an optional "+" and decimal digits that fit in 32 bits; anything
// else (or nothing) is 0.
korv::u32 parse_dvd_retry(const char* text);

// Register-file access by window offset, without side effects. A 32-bit
// register keeps its high half at the lower offset; the command processor's
// FIFO registers keep their low half there. On a borrowed register file, or
// on the Hardware's, borrowed for the one access.
inline korv::u16 read_reg16(const RegFile& regs, korv::u32 offset) { return regs[(offset & 0xFFFF) >> 1]; }
inline void write_reg16(RegFile& regs, korv::u32 offset, korv::u16 value) { regs[(offset & 0xFFFF) >> 1] = value; }
inline korv::u32 read_reg32(const RegFile& regs, korv::u32 offset) {
  return korv::u32(read_reg16(regs, offset)) << 16 | read_reg16(regs, offset + 2);
}
inline void write_reg32(RegFile& regs, korv::u32 offset, korv::u32 value) {
  write_reg16(regs, offset, korv::u16(value >> 16));
  write_reg16(regs, offset + 2, korv::u16(value));
}
inline korv::u32 read_cp_reg32(const RegFile& regs, korv::u32 offset) {
  return korv::u32(read_reg16(regs, offset + 2)) << 16 | read_reg16(regs, offset);
}
inline void write_cp_reg32(RegFile& regs, korv::u32 offset, korv::u32 value) {
  write_reg16(regs, offset, korv::u16(value));
  write_reg16(regs, offset + 2, korv::u16(value >> 16));
}

inline korv::u16 read_reg16(Hardware& hw, korv::u32 offset) { return read_reg16(*hw.reg_file.borrow(), offset); }
inline void write_reg16(Hardware& hw, korv::u32 offset, korv::u16 value) {
  write_reg16(*hw.reg_file.borrow_mut(), offset, value);
}
inline korv::u32 read_reg32(Hardware& hw, korv::u32 offset) { return read_reg32(*hw.reg_file.borrow(), offset); }
inline void write_reg32(Hardware& hw, korv::u32 offset, korv::u32 value) {
  write_reg32(*hw.reg_file.borrow_mut(), offset, value);
}
inline korv::u32 read_cp_reg32(Hardware& hw, korv::u32 offset) { return read_cp_reg32(*hw.reg_file.borrow(), offset); }
inline void write_cp_reg32(Hardware& hw, korv::u32 offset, korv::u32 value) {
  write_cp_reg32(*hw.reg_file.borrow_mut(), offset, value);
}

// Guest accesses of 1, 2 or 4 bytes in the window. A read first moves the
// time base by 8 ticks.
korv::u32 mmio_read(rt::Cpu& cpu, Sdk& sdk, korv::u32 addr, korv::u32 size);
void mmio_write(rt::Cpu& cpu, Sdk& sdk, korv::u32 addr, korv::u32 size, korv::u32 value);

// The Cpu's handler of the window; it holds the Sdk only weakly.
std::unique_ptr<rt::Mmio> new_sdk_mmio(std::weak_ptr<Sdk> sdk);

// The timed event of video field n, which begins at tick n * 675,675.
void video_field(rt::Cpu& cpu, korv::u64 n);

}  // namespace korv::sdk
