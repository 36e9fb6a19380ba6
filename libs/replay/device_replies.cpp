#include <algorithm>

#include "replay/device.h"

namespace korv::replay {

namespace {

// A PlaybackPlayerFrame field: where it goes, where the pre-frame payload
// holds it, its width.
struct PlayerField {
  u32 to;
  u32 from;
  u32 width;
};
constexpr PlayerField kPlayerFields[] = {
    {0x00, 6, 4},  {0x04, 24, 4}, {0x08, 28, 4}, {0x0C, 32, 4}, {0x10, 36, 4}, {0x14, 40, 4},
    {0x18, 44, 4}, {0x1C, 12, 4}, {0x20, 16, 4}, {0x24, 20, 4}, {0x2A, 10, 2},  // the action state, zero-extended
    {0x2C, 58, 1}, {0x2D, 63, 1}, {0x2E, 59, 4}, {0x32, 64, 1}, {0x33, 65, 1},
};
constexpr u32 kPercentField = 0x2E;

// Copies `width` bytes of `from` at `at` to `to`, or reports that `from` is too short.
bool copy_field(std::span<const u8> from, u32 at, u32 width, u8* to) {
  if (u64(at) + width > from.size()) return false;
  std::copy_n(from.begin() + at, width, to);
  return true;
}

void put_be32(u8* to, u32 value) {
  for (int i = 0; i < 4; ++i) to[i] = u8(value >> (24 - 8 * i));
}

bool version_1_3_or_later(const std::array<u8, 4>& version) {
  return version[0] > 1 || (version[0] == 1 && version[1] > 2);
}

}  // namespace

std::vector<u8> game_info_reply(const Device& device) {
  const Replay& replay = device.replay;
  std::vector<u8> out(kGameInfoReplySize, 0);
  out[0] = 1;
  if (replay.game_start) {
    const auto start = std::span(replay.stream).subspan(*replay.game_start, replay.game_start_size);
    copy_field(start, game_start::kSeed, 4, &out[0x001]);
    copy_field(start, game_start::kMatchStart, game_start::kMatchStartSize, &out[0x005]);
    for (u32 i = 0; i < 4; ++i) {
      // A player whose first frame shows internal character 7 started as kind 0x13.
      u8* player = &out[0x005 + 0x60 + 36 * i];
      if (player[1] != 3 && (player[0] == 0x12 || player[0] == 0x13) && replay.first_characters[i] == 7)
        player[0] = 0x13;
    }
    if (replay.version[0] != 0) copy_field(start, game_start::kPlayerWords, 32, &out[0x13D]);
    copy_field(start, game_start::kNameTags, 64, &out[0x15D]);
    copy_field(start, game_start::kAfterTags, 1, &out[0x19D]);
    out[0x19E] = version_1_3_or_later(replay.version) ? 1 : 0;
    copy_field(start, game_start::kAfterTags + 1, 1, &out[0x19F]);
    copy_field(start, game_start::kDisplayNames, 4 * 31, &out[0x1A1]);
  }
  put_be32(&out[0x21D], u32(replay_codes_reply(device).size()));
  return out;
}

std::vector<u8> frame_reply(Device& device, i32 number) {
  const Replay& replay = device.replay;
  const ReplayFrame* frame = replay.frame(number);
  // The replay is read whole, so a frame it lacks or holds only in part
  // never comes: it ends the replay as a frame past its end does.
  if (frame == nullptr || !frame->complete) {
    device.terminated = true;
    return {2};
  }
  if (!device.latest_served || number > *device.latest_served) {
    ++device.frames_read;
    device.latest_served = number;
  }
  std::vector<u8> out(kFrameReplySize, 0);
  out[0] = 1;
  if (frame->frame_start) {
    out[2] = 1;
    copy_field(std::span(replay.stream).subspan(*frame->frame_start), 4, 4, &out[3]);
  }
  for (u32 fighter = 0; fighter < 8; ++fighter) {
    if (!frame->pre_frame[fighter]) continue;
    const auto event = std::span(replay.stream).subspan(*frame->pre_frame[fighter], frame->pre_frame_size[fighter]);
    u8* record = &out[7 + kPlayerFrameSize * fighter];
    for (const PlayerField& field : kPlayerFields)
      if (!copy_field(event, field.from, field.width, record + field.to) && field.to == kPercentField)
        put_be32(record + field.to, 0xFFFFFFFF);
  }
  return out;
}

std::vector<u8> stock_steal_reply(const Device& device, i32 number, u8 port) {
  const ReplayFrame* frame = device.replay.frame(number);
  return {u8(frame != nullptr && frame->pre_frame[2 * (port & 3)] ? 1 : 0)};
}

std::vector<u8> replay_codes_reply(const Device& device) {
  std::vector<u8> list = encode_code_list(device.codes.replay.codes);
  append_be32(list, kEndFirst);
  append_be32(list, kEndSecond);
  return list;
}

}  // namespace korv::replay
