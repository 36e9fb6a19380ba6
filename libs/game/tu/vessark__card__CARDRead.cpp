// Reading a card file: a byte range of an open file checked and its block
// found along the allocation table (the seek the write uses too), then read
// block by block into the caller's buffer.
#include <optional>

#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/records/card_file_system.h"
#include "game/shared/card_calls.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_card_CARDRead {
namespace {

namespace at {
constexpr u32 __CARDSeek = 0x80357A58;
constexpr u32 ReadCallback = 0x80357C10;
constexpr u32 CARDReadAsync = 0x80357D40;
constexpr u32 CARDRead = 0x80357E88;
constexpr u32 DCInvalidateRange = 0x803447DC;
constexpr u32 __CARDDefaultApiCallback = 0x80352270;
constexpr u32 __CARDRead = 0x803547FC;
constexpr u32 __CARDAccess = 0x803571BC;
constexpr u32 __CARDIsPublic = 0x80357254;
}  // namespace at

namespace ccb = card_control_block;
namespace handle = card_file_handle;
namespace entry = card_dir_entry;

bool data_block(Cpu& cpu, u32 b, u32 block) {
  return block >= card_system_area::kFirstDataBlock && block < rt::read16(cpu, b + ccb::sectorCount);
}

// r3 handle, r4 length, r5 offset, r6 the word for the control block: the
// range checked against the file and the handle moved to the block holding
// the offset; r3 = 0 with the block still held, else the error (the block
// given back with it).
void __CARDSeek(Cpu& cpu) {
  constexpr u32 F = at::__CARDSeek;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 h = cpu.regs.gpr[3];
  const u32 length = cpu.regs.gpr[4];
  const u32 offset = cpu.regs.gpr[5];
  const u32 block_out = cpu.regs.gpr[6];
  const u32 slot = cpu.regs.gpr[1] + 24;
  const std::optional<u32> taken = card::take_control_block<F>(cpu, word(cpu, h + handle::channel), slot);
  if (!taken) return;
  const u32 b = *taken;
  const u32 sector = word(cpu, b + ccb::sectorBytes);
  const u32 blocks = rt::read16(cpu, b + ccb::sectorCount);
  const u32 current = rt::read16(cpu, h + handle::block);
  if (!(current > 4 && current < blocks && i32(word(cpu, h + handle::offset)) < i32(sector * blocks))) {
    cpu.regs.gpr[3] = card::put_control_block<F, 0>(cpu, b, card::kFatal);
    return;
  }
  const u32 dir = card::dir_block<F>(cpu, b);
  const u32 e = dir + card_dir::kEntryBytes * word(cpu, h + handle::file_no);
  const i32 size = i32(sector * rt::read16(cpu, e + entry::file_blocks));
  if (!(i32(offset) < size && i32(offset + length) <= size)) {
    cpu.regs.gpr[3] = card::put_control_block<F, 1>(cpu, b, card::kLimit);
    return;
  }
  set_word(cpu, b + ccb::file_handle, h);
  set_word(cpu, h + handle::remaining, length);
  if (i32(offset) < i32(word(cpu, h + handle::offset))) {
    set_word(cpu, h + handle::offset, 0);
    rt::write16(cpu, h + handle::block, rt::read16(cpu, e + entry::first_block));
    if (!data_block(cpu, b, rt::read16(cpu, h + handle::block))) {
      cpu.regs.gpr[3] = card::put_control_block<F, 2>(cpu, b, card::kBroken);
      return;
    }
  }
  const u32 fat = card::fat_block<F>(cpu, b);
  while (word(cpu, h + handle::offset) < (offset & ~(word(cpu, b + ccb::sectorBytes) - 1))) {
    set_word(cpu, h + handle::offset, word(cpu, h + handle::offset) + word(cpu, b + ccb::sectorBytes));
    rt::write16(cpu, h + handle::block, rt::read16(cpu, fat + 2 * rt::read16(cpu, h + handle::block)));
    if (!data_block(cpu, b, rt::read16(cpu, h + handle::block))) {
      cpu.regs.gpr[3] = card::put_control_block<F, 3>(cpu, b, card::kBroken);
      return;
    }
  }
  set_word(cpu, h + handle::offset, offset);
  set_word(cpu, block_out, b);
  cpu.regs.gpr[3] = card::kReady;
}

// The end of each block's read (r3 channel, r4 result): the next block, or
// the end, where the block is given back and the caller's callback runs.
void ReadCallback(Cpu& cpu) {
  constexpr u32 F = at::ReadCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3];
  u32 result = cpu.regs.gpr[4];
  const u32 b = ccb::of_channel(channel);
  const u32 h = word(cpu, b + ccb::file_handle);
  if (i32(result) >= 0) {
    if (i32(word(cpu, h + handle::remaining)) < 0) {
      result = card::kCanceled;
    } else {
      const u32 sector = word(cpu, b + ccb::sectorBytes);
      const u32 offset = word(cpu, h + handle::offset);
      const u32 step = ((offset + sector) & ~(sector - 1)) - offset;
      set_word(cpu, h + handle::remaining, word(cpu, h + handle::remaining) - step);
      if (i32(word(cpu, h + handle::remaining)) > 0) {
        const u32 fat = card::fat_block<F>(cpu, b);
        set_word(cpu, h + handle::offset, word(cpu, h + handle::offset) + step);
        rt::write16(cpu, h + handle::block, rt::read16(cpu, fat + 2 * rt::read16(cpu, h + handle::block)));
        const u32 block = rt::read16(cpu, h + handle::block);
        if (!data_block(cpu, b, block)) {
          result = card::kBroken;
        } else {
          const u32 remaining = word(cpu, h + handle::remaining);
          const u32 chunk =
              i32(remaining) < i32(word(cpu, b + ccb::sectorBytes)) ? remaining : word(cpu, b + ccb::sectorBytes);
          result = call_args<F, at::__CARDRead>(cpu, channel, word(cpu, b + ccb::sectorBytes) * block, chunk,
                                                word(cpu, b + ccb::memAddress), at::ReadCallback);
          if (i32(result) >= 0) return;
        }
      }
    }
  }
  const u32 callback = word(cpu, b + ccb::operationCallback);
  set_word(cpu, b + ccb::operationCallback, 0);
  card::put_control_block<F>(cpu, b, result);
  call_callback(cpu, callback, channel, result);
}

// r3 handle, r4 buffer, r5 length, r6 offset (both multiples of 512), r7
// callback or 0; r3 = 0 when the first block's read started.
void CARDReadAsync(Cpu& cpu) {
  constexpr u32 F = at::CARDReadAsync;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 h = cpu.regs.gpr[3];
  const u32 buffer = cpu.regs.gpr[4];
  const u32 length = cpu.regs.gpr[5];
  const u32 offset = cpu.regs.gpr[6];
  const u32 callback = cpu.regs.gpr[7];
  if (((length | offset) & 0x1FF) != 0) {
    cpu.regs.gpr[3] = card::kFatal;
    return;
  }
  const u32 slot = cpu.regs.gpr[1] + 28;
  u32 result = call_args<F, at::__CARDSeek>(cpu, h, length, offset, slot);
  if (i32(result) < 0) return;
  const u32 b = word(cpu, slot);
  const u32 dir = card::dir_block<F>(cpu, b);
  const u32 e = dir + card_dir::kEntryBytes * word(cpu, h + handle::file_no);
  result = call_args<F, at::__CARDAccess>(cpu, b, e);
  if (result == card::kNoPermission) result = call_args<F, at::__CARDIsPublic>(cpu, e);
  if (i32(result) < 0) {
    cpu.regs.gpr[3] = card::put_control_block<F, 0>(cpu, b, result);
    return;
  }
  call_args<F, at::DCInvalidateRange>(cpu, buffer, length);
  set_word(cpu, b + ccb::operationCallback, callback != 0 ? callback : at::__CARDDefaultApiCallback);
  const u32 sector = word(cpu, b + ccb::sectorBytes);
  const u32 in_block = word(cpu, h + handle::offset) & (sector - 1);
  const u32 chunk = i32(length) >= i32(sector - in_block) ? sector - in_block : length;
  result = call_args<F, at::__CARDRead>(cpu, word(cpu, h + handle::channel),
                                        sector * rt::read16(cpu, h + handle::block) + in_block, chunk, buffer,
                                        at::ReadCallback);
  if (i32(result) < 0) card::put_control_block<F, 1>(cpu, b, result);
  cpu.regs.gpr[3] = result;
}

// r3 handle, r4 buffer, r5 length, r6 offset: the read and its wait.
void CARDRead(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  card::transfer_and_wait<at::CARDRead, at::CARDReadAsync>(cpu);
}

constexpr Port kPorts[] = {
    {at::__CARDSeek, __CARDSeek, rt::return_kind::r3},
    {at::ReadCallback, ReadCallback, rt::return_kind::none},
    {at::CARDReadAsync, CARDReadAsync, rt::return_kind::r3},
    {at::CARDRead, CARDRead, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDRead
