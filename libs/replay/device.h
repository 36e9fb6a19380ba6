#pragma once
// The replay device: what the playback and recording codes talk to through
// the transfer routine at 0x800055F0. A transfer the guest sends is a run of
// commands, each a command byte and its payload; the device answers its own
// commands (game information, frames, stock steals, code lists) with a reply
// that the next receiving transfer reads, and appends every other command to
// the stream it records. It plays one replay, read whole from its file.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ints.h"
#include "replay/events.h"
#include "replay/patch_codes.h"
#include "replay/replay_file.h"

namespace korv::rt {
struct Cpu;
}

namespace korv::replay {

// The device's own commands.
namespace device_command {
inline constexpr u8 kGameInfo = 0x75;
inline constexpr u8 kFrame = 0x76;
inline constexpr u8 kUnsupported77 = 0x77;
inline constexpr u8 kReplayReady = 0x88;
inline constexpr u8 kStockSteal = 0x89;
inline constexpr u8 kReplayCodes = 0x8A;
inline constexpr u8 kUnsupportedD0 = 0xD0;
inline constexpr u8 kUnsupportedD1 = 0xD1;
inline constexpr u8 kUnsupportedD2 = 0xD2;
inline constexpr u8 kPlaybackLength = 0xD3;
inline constexpr u8 kPlaybackCodes = 0xD4;
}  // namespace device_command

inline constexpr u32 kTransferRoutine = 0x800055F0;
inline constexpr u32 kGameInfoReplySize = 0x221;
inline constexpr u32 kFrameReplySize = 0x1A7;
inline constexpr u32 kPlayerFrameSize = 0x34;
// The device counts frames from 124 before the first one.
inline constexpr i32 kFrameCounterOffset = 124;

struct Device {
  static constexpr std::string_view kTypeName = "korv_replay::device::Device";

  Replay replay;      // the replay played; empty for a device that only records
  DeviceCodes codes;  // the bootloader set, the playback set, the replay's own codes

  // What the run reports and watches.
  std::vector<std::string> messages;  // errors, in the order they happened
  u32 frames_read = 0;                // replay frames handed to the game
  bool terminated = false;            // a frame past the end was asked for
  bool game_ended = false;            // the game sent its game-end event
  std::vector<u8> produced;           // the stream the game recorded
  u32 frame_counter = 0;              // the game's latest frame + 124
  bool trace = false;                 // print every command (REPLAY_TRACE)

  const std::vector<u8>& original() const { return replay.stream; }
  u64 bytes_recorded() const { return produced.size(); }
  i32 current_frame() const { return i32(frame_counter - u32(kFrameCounterOffset)); }

  // The protocol state.
  PayloadSizes sizes;
  std::optional<std::vector<u8>> reply;  // pending until a command replaces it
  enum class ReplyList : u8 { none, playback, replay } reply_list = ReplyList::none;
  bool replay_announced = false;     // a 0x88 was answered
  std::optional<i32> latest_served;  // the highest frame handed to the game
};

// The device's replies, as the commands make them pending.
std::vector<u8> game_info_reply(const Device& device);
std::vector<u8> frame_reply(Device& device, i32 frame);
std::vector<u8> stock_steal_reply(const Device& device, i32 frame, u8 port);
std::vector<u8> replay_codes_reply(const Device& device);

// A device for `replay` with the code sets: the replay's own codes join them
// without those at the addresses of the two sets (which this program writes
// itself); the bootloader set lies at 0x80002000 (apply_bootloader).
Device make_device(Replay replay, std::vector<PatchCode> bootloader, std::vector<PatchCode> playback);

// One transfer sent by the guest.
void device_write(Device& device, std::span<const u8> transfer);

// The pending reply for a receiving transfer into guest memory at `at`
// (which tells the device where a code list it served now lies), or null
// when none is pending. It stays pending.
const std::vector<u8>* device_reply(Device& device, u32 at);

// The transfer routine's body for `device`: r3 a guest buffer, r4 its length,
// r5 the direction (1 sends the r4 bytes at r3, read with read8; anything
// else receives: the reply's bytes are stored with write8, ascending). No
// result register.
void transfer(rt::Cpu& cpu, Device& device);

// The transfer routine of the replay device in the Cpu's extension map.
void replay_dma(rt::Cpu& cpu);

// Makes the device for `replay` with the built-in code sets, keeps it in the
// Cpu's extension map and serves 0x800055F0 with replay_dma, pinned.
std::shared_ptr<Device> install_replay_device(rt::Cpu& cpu, Replay replay);

}  // namespace korv::replay
