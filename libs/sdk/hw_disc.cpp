/*
 * Emulates the disc drive's command interface. A guest write with the start bit takes a snapshot
 * of the command registers and schedules its completion; the work itself, including the disc read
 * and the copy to guest memory, happens when that event fires. Success and drive errors both end
 * in finish_command, which clears the start bit, sets the matching status bit and raises the
 * interrupt if the guest enabled it. Drive errors can come from an open cover, a one-time fault or
 * the periodic retry setting.
 */
#include "sdk/hw_disc.h"

#include <array>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "sdk/events.h"
#include "sdk/sdk.h"

namespace korv::sdk {

namespace {

constexpr u32 kDmaAddressMask = 0x03FFFFE0;

// DI status bits.
constexpr u32 kErrorEnable = 0x02;
constexpr u32 kErrorStatus = 0x04;
constexpr u32 kTransferEnable = 0x08;
constexpr u32 kTransferStatus = 0x10;
constexpr u32 kStatusBits = 0x54;
// DI cover bits.
constexpr u32 kCoverEnable = 0x02;
constexpr u32 kCoverStatus = 0x04;

constexpr u8 kReadCommand = 0xA8;
constexpr u8 kReadDiscIdMode = 0x40;
constexpr u8 kSeekCommand = 0xAB;
constexpr u8 kRequestErrorCommand = 0xE0;
constexpr u8 kAudioStatusCommand = 0xE2;
constexpr u8 kStopMotorCommand = 0xE3;
constexpr u8 kInquiryCommand = 0x12;

constexpr std::array<u8, 32> kDriveInfo = {0x00, 0x02, 0x00, 0x06, 0x20, 0x02, 0x04, 0x02};

u8 command_byte(const DiscCommand& command) { return u8(command.words[0] >> 24); }

// The DMA of `bytes` to the command's destination, then the address and
// length registers as the transfer leaves them.
void dma_to_guest(Cpu& cpu, Hardware& hw, const DiscCommand& command, std::span<const u8> bytes) {
  const u32 destination = command.address | 0x80000000u;
  // A true result means the write failed.
  if (rt::try_write_bytes(cpu, destination, bytes)) unmapped_access(destination, u32(bytes.size()), true);
  // The address register ends just past the data: 0x1000 with 0x800 bytes becomes 0x1800, with
  // nothing left to transfer.
  write_reg32(hw, kDiDmaAddress, command.address + u32(bytes.size()));
  write_reg32(hw, kDiDmaLength, 0);
}

void read_to_guest(Cpu& cpu, Sdk& sdk, const DiscCommand& command, u64 offset) {
  // A destination outside main memory is refused before anything is read.
  u32 unused;
  const u32 destination = command.address | 0x80000000u;
  // The range check also comes before read_disc allocates a buffer of the guest's chosen length.
  if (!mem::map_range(destination, command.length, unused)) unmapped_access(destination, command.length, true);
  const std::vector<u8> bytes = read_disc(sdk, offset, command.length);
  dma_to_guest(cpu, sdk.hw, command, bytes);
}

void finish_command(Cpu& cpu, Sdk& sdk, std::optional<u32> error) {
  Hardware& hw = sdk.hw;
  // The start bit is cleared before the interrupt is raised, so a handler sees the drive idle.
  write_reg32(hw, kDiControl, read_reg32(hw, kDiControl) & ~1u);
  const u32 status = read_reg32(hw, kDiStatus);
  if (error) {
    hw.disc_error = *error;
    write_reg32(hw, kDiStatus, status | kErrorStatus);
    if (status & kErrorEnable) raise_interrupt(cpu, sdk, kCauseDisc);
  } else {
    write_reg32(hw, kDiStatus, status | kTransferStatus);
    if (status & kTransferEnable) raise_interrupt(cpu, sdk, kCauseDisc);
  }
}

}  // namespace

void write_di_status(Hardware& hw, u32 old, u32 value) {
  // Status bits written with 1 are cleared, those written with 0 stay, and the rest is stored as
  // written. With 0x14 held, writing 0x1A leaves 0x0E: bit 0x10 is acknowledged and 0x04 remains.
  write_reg32(hw, kDiStatus, (value & ~kStatusBits) | (old & ~value & kStatusBits));
}

void write_di_cover(Hardware& hw, u32 old, u32 value) {
  write_reg32(hw, kDiCover, (value & ~kCoverStatus) | (old & ~value & kCoverStatus));
}

// Bit 0 reflects the live cover state, whatever was stored there.
u32 read_di_cover(Hardware& hw) { return (read_reg32(hw, kDiCover) & ~1u) | u32(hw.cover_open); }

void start_disc_command(Cpu& cpu, Sdk& sdk) {
  Hardware& hw = sdk.hw;
  // The command is copied now, so register writes made before completion do not alter the one
  // under way.
  const DiscCommand command{read_reg32(hw, kDiDmaAddress) & kDmaAddressMask,
                            {read_reg32(hw, kDiCommand0), read_reg32(hw, kDiCommand1), read_reg32(hw, kDiCommand2)},
                            read_reg32(hw, kDiDmaLength)};
  u64 delay = kDiscCommandTicks;
  // A rate of 0 means no rate, as an unset one does.
  if (command_byte(command) == kReadCommand && hw.disc_rate && *hw.disc_rate != 0)
    delay += u64(command.length) * kTicksPerSecond / *hw.disc_rate;
  schedule_event(sdk, cpu.regs.timebase + delay, [command](Cpu& c) { disc_command_done(c, command); });
}

void disc_command_done(Cpu& cpu, const DiscCommand& command) {
  const std::shared_ptr<Sdk> sdk = get_sdk(cpu);
  Hardware& hw = sdk->hw;
  const u8 c = command_byte(command);
  // The cover is checked at completion, so opening it while a command is pending fails that
  // command. Asking for the error code must still work, or the guest could not learn why.
  if (hw.cover_open && c != kRequestErrorCommand && c != kStopMotorCommand) {
    finish_command(cpu, *sdk, kDiscErrorCoverOpen);
    return;
  }
  switch (c) {
    case kReadCommand:
      if ((command.words[0] & 0xFF) == kReadDiscIdMode) {
        // This read starts at disc offset 0 and goes past the fault and retry checks, so it is not
        // counted as a sector read.
        read_to_guest(cpu, *sdk, command, 0);
      } else if (hw.disc_fault) {
        const u32 fault = *hw.disc_fault;
        // Cleared before finishing, so one injected fault fails exactly one read.
        hw.disc_fault.reset();
        finish_command(cpu, *sdk, fault);
        return;
      } else if (hw.dvd_retry != 0 && ++hw.disc_reads % hw.dvd_retry == 0) {
        // With dvd_retry at 3, the third, sixth and ninth counted reads fail. Reads that met an
        // injected fault are not counted.
        finish_command(cpu, *sdk, kDiscErrorRetry);
        return;
      } else {
        // The command gives the offset in 4-byte units; widening first keeps 0x40000000 * 4 from
        // overflowing 32 bits.
        read_to_guest(cpu, *sdk, command, u64(command.words[1]) * 4);
      }
      break;
    case kSeekCommand:
    case 0xE1:
    case kStopMotorCommand:
    case 0xE4: break;
    case kRequestErrorCommand:
      write_reg32(hw, kDiImmediate, hw.disc_error);
      // The error code is handed over once; a second request reads 0 unless another error came
      // between.
      hw.disc_error = 0;
      break;
    case kAudioStatusCommand: write_reg32(hw, kDiImmediate, 0); break;
    case kInquiryCommand:
      // Copies the shorter of the requested length and the 32 bytes available.
      dma_to_guest(cpu, hw, command, std::span(kDriveInfo).first(std::min<u32>(command.length, kDriveInfo.size())));
      break;
    default:
      vozaz(fmt::format("unsupported DVD command 0x{:02X} ([{:08X}, {:08X}, {:08X}])", c, command.words[0],
                            command.words[1], command.words[2]));
  }
  // Reached only by commands that succeeded; the failing cases have already finished and returned.
  finish_command(cpu, *sdk, std::nullopt);
}

void set_disc_cover(Cpu& cpu, Sdk& sdk, bool open) {
  Hardware& hw = sdk.hw;
  // Repeating the current state sets no status bit and raises no interrupt; only a real change
  // does.
  if (hw.cover_open == open) return;
  hw.cover_open = open;
  const u32 cover = read_reg32(hw, kDiCover) | kCoverStatus;
  write_reg32(hw, kDiCover, cover);
  if (cover & kCoverEnable) raise_interrupt(cpu, sdk, kCauseDisc);
}

std::vector<u8> read_disc(Sdk& sdk, u64 offset, u32 length) {
  std::vector<u8> bytes(length);
  std::optional<disc::IoError> error;
  {
    // The inner scope releases the disc image before a failure is reported.
    auto image = sdk.disc.borrow_mut();
    error = disc::read_disc_at(*image, offset, bytes);
  }
  if (error) vozaz(fmt::format("disc read of {} bytes at {:#x}: {}", length, offset, error->text));
  return bytes;
}

}  // namespace korv::sdk
