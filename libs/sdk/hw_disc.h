#pragma once
// The disc interface: commands are captured when the guest starts them and
// carried out by a timed event over the opened disc image, which then raises
// the disc interrupt. Also the cover, injected read errors and DVD_RETRY.
#include <string>
#include <vector>

#include "sdk/hw.h"

namespace korv::sdk {

inline constexpr korv::u32 kDiStatus = 0x6000;
inline constexpr korv::u32 kDiCover = 0x6004;
inline constexpr korv::u32 kDiCommand0 = 0x6008;
inline constexpr korv::u32 kDiCommand1 = 0x600C;
inline constexpr korv::u32 kDiCommand2 = 0x6010;
inline constexpr korv::u32 kDiDmaAddress = 0x6014;
inline constexpr korv::u32 kDiDmaLength = 0x6018;
inline constexpr korv::u32 kDiControl = 0x601C;
inline constexpr korv::u32 kDiImmediate = 0x6020;

inline constexpr korv::u64 kDiscCommandTicks = 20'250;

// Drive error codes.
inline constexpr korv::u32 kDiscErrorCoverOpen = 0x01023A00;
inline constexpr korv::u32 kDiscErrorRetry = 0x00030200;

// A command as captured when it was started.
struct DiscCommand {
  korv::u32 address;  // DMA address AND 0x03FFFFE0
  korv::u32 words[3];
  korv::u32 length;
};

// The write rules of the status and cover registers (the register already
// holds `value`): status bits written with 1 are cleared.
void write_di_status(Hardware& hw, korv::u32 old, korv::u32 value);
void write_di_cover(Hardware& hw, korv::u32 old, korv::u32 value);
korv::u32 read_di_cover(Hardware& hw);

// DI control was written with its start bit.
void start_disc_command(rt::Cpu& cpu, Sdk& sdk);
// The command's timed event.
void disc_command_done(rt::Cpu& cpu, const DiscCommand& command);

// Opens or closes the cover; a change raises the cover interrupt when enabled.
void set_disc_cover(rt::Cpu& cpu, Sdk& sdk, bool open);

// `length` bytes of the disc image from `offset`; fatal when the image
// cannot serve them.
std::vector<korv::u8> read_disc(Sdk& sdk, korv::u64 offset, korv::u32 length);

}  // namespace korv::sdk
