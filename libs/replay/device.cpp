/*
 * Runs the device's side of the transfer protocol. device_write cuts a transfer into commands by
 * the sizes in device.sizes; handle answers the device's own, leaving at most one reply pending,
 * and record appends the others to the produced stream. device_reply later hands out the pending
 * reply and notes where a served code list lands in guest memory. make_device must come first,
 * since it fills in the sizes and code sets the rest relies on.
 */
#include "replay/device.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "replay/bootloader.h"

namespace korv::replay {

namespace {

// The payload of 0x75 and 0xD0 is whatever of the transfer follows them.
constexpr u32 kRestOfTransfer = 0xFFFFFFFF;

// Lets the device's own commands be cut out of a transfer before a payload-size table has arrived.
void set_default_sizes(PayloadSizes& sizes) {
  using namespace device_command;
  for (const auto& [command, size] : {std::pair{kGameInfo, kRestOfTransfer},
                                      {kFrame, 4u},
                                      {kUnsupported77, 6u},
                                      {kReplayReady, 0u},
                                      {kStockSteal, 5u},
                                      {kReplayCodes, 0u},
                                      {kUnsupportedD0, kRestOfTransfer},
                                      {kUnsupportedD1, 64u},
                                      {kUnsupportedD2, 64u},
                                      {kPlaybackLength, 0u},
                                      {kPlaybackCodes, 4u}})
    sizes.set(command, size);
}

// The bytes of payload a command of the device's own reads: a payload-size
// table may have declared it shorter.
u32 payload_read(u8 command) {
  if (command == device_command::kFrame) return 4;
  if (command == device_command::kStockSteal) return 5;
  return 0;
}

// Replaces a reply still pending. The list is set each time, so a plain reply cannot later move a
// code set's address in device_reply.
void make_pending(Device& device, std::vector<u8> reply, Device::ReplyList list = Device::ReplyList::none) {
  device.reply = std::move(reply);
  device.reply_list = list;
}

// Runs one of the device's own commands; false for a command to record.
bool handle(Device& device, u8 command, std::span<const u8> payload) {
  using namespace device_command;
  switch (command) {
    case kGameInfo: make_pending(device, game_info_reply(device)); return true;
    case kFrame: {
      const i32 frame = i32(load_be32(payload, 0));
      // Added as unsigned so that extreme frames wrap instead of overflowing: frame -123 gives 1,
      // and current_frame undoes it.
      device.frame_counter = u32(frame) + u32(kFrameCounterOffset);
      make_pending(device, frame_reply(device, frame));
      return true;
    }
    case kReplayReady:
      // The first query is answered 1, later ones 0.
      make_pending(device, {u8(device.replay_announced ? 0 : 1)});
      device.replay_announced = true;
      return true;
    case kStockSteal:
      make_pending(device, stock_steal_reply(device, i32(load_be32(payload, 0)), payload[4]));
      return true;
    case kReplayCodes: make_pending(device, replay_codes_reply(device), Device::ReplyList::replay); return true;
    case kPlaybackLength: {
      std::vector<u8> length;
      // The byte length of the list kPlaybackCodes serves, as a big-endian word.
      append_be32(length, u32(build_patch_list(device.codes).size()));
      make_pending(device, std::move(length));
      return true;
    }
    case kPlaybackCodes: make_pending(device, build_patch_list(device.codes), Device::ReplyList::playback); return true;
    case kUnsupported77:
    case kUnsupportedD0:
    case kUnsupportedD1:
    case kUnsupportedD2:
      // Counts as handled, so it is not recorded; a reply already pending stays.
      device.messages.push_back(fmt::format("unsupported replay command {:#04x}", command));
      return true;
    default: return false;
  }
}

// The event includes its command byte, so its frame is at offset 1. device_write has checked that
// those four bytes exist.
void record(Device& device, std::span<const u8> event) {
  device.produced.insert(device.produced.end(), event.begin(), event.end());
  const u8 command = event[0];
  if (command == command::kGameEnd) device.game_ended = true;
  // The counter wraps as the guest's own does; frames near the ends of the
  // range must not overflow.
  if (carries_frame(command)) device.frame_counter = load_be32(event, 1) + u32(kFrameCounterOffset);
}

// The addresses of the codes this program writes itself.
std::vector<PatchCode> without_own_codes(std::vector<PatchCode> codes, std::span<const PatchCode> bootloader,
                                         std::span<const PatchCode> playback) {
  // Disabled codes do not count: the replay's own code at such an address stays.
  std::set<u32> own;
  for (const auto set : {bootloader, playback})
    for (const PatchCode& code : set)
      if (code.enabled) own.insert(code.address());
  std::erase_if(codes, [&](const PatchCode& code) { return own.contains(code.address()); });
  return codes;
}

}  // namespace

Device make_device(Replay replay, std::vector<PatchCode> bootloader, std::vector<PatchCode> playback) {
  Device device;
  // Must precede the moves below, which empty both sets and the replay.
  device.codes.replay.codes = without_own_codes(replay.codes, bootloader, playback);
  device.codes.bootloader = CodeSet{std::move(bootloader), kBootloaderLines};
  device.codes.playback = CodeSet{std::move(playback), 0};
  device.replay = std::move(replay);
  set_default_sizes(device.sizes);
  return device;
}

void device_write(Device& device, std::span<const u8> transfer) {
  // A leading kIgnored drops the whole transfer, not just one command.
  if (transfer.empty() || transfer[0] == command::kIgnored) return;
  u32 at = 0;
  while (at < transfer.size()) {
    const u8 command = transfer[at];
    const u32 rest = u32(transfer.size()) - at - 1;
    u32 size = 0;
    if (command == command::kPayloadSizes) {
      // The table's first payload byte is its size and counts itself. If that byte is absent, size
      // 1 exceeds the rest of 0 and the table is reported as cut short.
      size = rest == 0 ? 1 : transfer[at + 1];
    } else if (const std::optional<u32> declared = device.sizes.of(command)) {
      size = *declared == kRestOfTransfer ? rest : *declared;
    } else {
      // Without a size the next command cannot be found, so the rest of the transfer is dropped;
      // commands before it have already taken effect.
      device.messages.push_back(fmt::format("unknown replay command {:#04x}", command));
      return;
    }
    if (device.trace) fmt::print(stderr, "replay command {:#04x}, {} bytes\n", command, size);
    if (size > rest) {
      device.messages.push_back(
          fmt::format("replay command {:#04x} cut short: {} of its {} bytes", command, rest, size));
      return;
    }
    // Guards the fixed offsets handle reads, such as the port at payload[4].
    if (size < payload_read(command)) {
      device.messages.push_back(
          fmt::format("replay command {:#04x} of {} bytes, too short for its payload", command, size));
      return;
    }
    const std::span<const u8> event = transfer.subspan(at, 1 + size);
    const std::span<const u8> payload = event.subspan(1);
    if (command == command::kPayloadSizes) {
      const auto entries = payload_size_entries(payload);
      if (!entries) {
        device.messages.push_back(fmt::format("a malformed payload-size table of {} bytes", size));
        return;
      }
      // New sizes apply from the next command on, even within this transfer. The table is recorded
      // too, ahead of the events it describes.
      for (const auto& [declared, bytes] : *entries) device.sizes.set(declared, bytes);
      device.produced.insert(device.produced.end(), event.begin(), event.end());
    } else if (!handle(device, command, payload)) {
      if (carries_frame(command) && size < 4) {
        device.messages.push_back(
            fmt::format("replay event {:#04x} of {} bytes, too short for its frame", command, size));
        return;
      }
      record(device, event);
    }
    at += 1 + size;
  }
}

// The pointer is into device.reply and holds until a command replaces the reply. Received at
// 0x80500000, a playback list sets loaded_at to 0x80500008, a replay list to 0x80500000 itself;
// receiving again elsewhere moves it.
const std::vector<u8>* device_reply(Device& device, u32 at) {
  if (!device.reply) return nullptr;
  if (device.reply_list == Device::ReplyList::playback) device.codes.playback.loaded_at = at + 8;
  if (device.reply_list == Device::ReplyList::replay) device.codes.replay.loaded_at = at;
  return &*device.reply;
}

}  // namespace korv::replay
