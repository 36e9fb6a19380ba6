// Writing a card file: whole sectors from a sector-aligned offset, each
// erased and then written, along the file's allocation-table chain; after
// the last, the entry's time stamped and the directory written back.
#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/records/card_file_system.h"
#include "game/shared/card_calls.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_card_CARDWrite {
namespace {

namespace at {
constexpr u32 WriteCallback = 0x80357ED0;
constexpr u32 EraseCallback = 0x80358040;
constexpr u32 CARDWriteAsync = 0x803580F0;
constexpr u32 CARDWrite = 0x80358204;
constexpr u32 DCStoreRange = 0x80344840;
constexpr u32 __CARDDefaultApiCallback = 0x80352270;
constexpr u32 __CARDEraseSector = 0x80353004;
constexpr u32 __CARDWrite = 0x8035493C;
constexpr u32 __CARDUpdateDir = 0x80354F5C;
constexpr u32 __CARDAccess = 0x803571BC;
constexpr u32 __CARDSeek = 0x80357A58;
}  // namespace at

namespace ccb = card_control_block;
namespace handle = card_file_handle;

// The end of a write with result r: the block given back, then the caller's
// callback. After the directory update refused to start the callback has
// already been handed on (the word is 0), and nothing is called.
template <u32 Function>
void end_write(Cpu& cpu, u32 channel, u32 b, u32 result) {
  const u32 callback = word(cpu, b + ccb::operationCallback);
  set_word(cpu, b + ccb::operationCallback, 0);
  card::put_control_block<Function>(cpu, b, result);
  if (callback != 0) call_callback(cpu, callback, channel, result);
}

// A sector's erase ended (r3 channel, r4 result): the sector is written.
void EraseCallback(Cpu& cpu) {
  constexpr u32 F = at::EraseCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  u32 result = cpu.regs.gpr[4];
  const u32 b = ccb::of_channel(channel);
  if (i32(result) >= 0) {
    const u32 h = word(cpu, b + ccb::file_handle);
    const u32 sector = word(cpu, b + ccb::sectorBytes);
    result = call_args<F, at::__CARDWrite>(cpu, channel, sector * rt::read16(cpu, h + handle::block), sector,
                                           word(cpu, b + ccb::memAddress), at::WriteCallback);
    if (i32(result) >= 0) return;
  }
  end_write<F>(cpu, channel, b, result);
}

// A sector's write ended (r3 channel, r4 result): the next sector's erase,
// or after the last the time stamp and the directory update, which releases
// the block and calls the caller's callback.
void WriteCallback(Cpu& cpu) {
  constexpr u32 F = at::WriteCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  u32 result = cpu.regs.gpr[4];
  const u32 b = ccb::of_channel(channel);
  if (i32(result) >= 0) {
    const u32 h = word(cpu, b + ccb::file_handle);
    if (i32(word(cpu, h + handle::remaining)) < 0) {
      result = card::kCanceled;
    } else {
      set_word(cpu, h + handle::remaining, word(cpu, h + handle::remaining) - word(cpu, b + ccb::sectorBytes));
      if (i32(word(cpu, h + handle::remaining)) <= 0) {
        const u32 dir = card::dir_block<F>(cpu, b);
        const u32 file_no = word(cpu, h + handle::file_no);
        const u32 seconds = card::seconds_now<F>(cpu);
        set_word(cpu, dir + card_dir::kEntryBytes * file_no + card_dir_entry::mod_time, seconds);
        const u32 callback = word(cpu, b + ccb::operationCallback);
        set_word(cpu, b + ccb::operationCallback, 0);
        result = call_args<F, at::__CARDUpdateDir>(cpu, channel, callback);
      } else {
        const u32 fat = card::fat_block<F>(cpu, b);
        set_word(cpu, h + handle::offset, word(cpu, h + handle::offset) + word(cpu, b + ccb::sectorBytes));
        rt::write16(cpu, h + handle::block, rt::read16(cpu, fat + 2 * rt::read16(cpu, h + handle::block)));
        const u32 block = rt::read16(cpu, h + handle::block);
        if (block < card_system_area::kFirstDataBlock || block >= rt::read16(cpu, b + ccb::sectorCount)) {
          result = card::kBroken;
        } else {
          result = call_args<F, at::__CARDEraseSector>(cpu, channel, word(cpu, b + ccb::sectorBytes) * block,
                                                       at::EraseCallback);
        }
      }
      if (i32(result) >= 0) return;
    }
  }
  end_write<F>(cpu, channel, b, result);
}

// r3 handle, r4 buffer, r5 length, r6 offset (whole sectors), r7 callback
// or 0; r3 = 0 when the first sector's erase started.
void CARDWriteAsync(Cpu& cpu) {
  constexpr u32 F = at::CARDWriteAsync;
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 h = cpu.regs.gpr[3];
  const u32 buffer = cpu.regs.gpr[4];
  const u32 length = cpu.regs.gpr[5];
  const u32 offset = cpu.regs.gpr[6];
  const u32 callback = cpu.regs.gpr[7];
  const u32 slot = cpu.regs.gpr[1] + 28;
  u32 result = call_args<F, at::__CARDSeek>(cpu, h, length, offset, slot);
  if (i32(result) < 0) return;
  const u32 b = word(cpu, slot);
  if ((offset & (word(cpu, b + ccb::sectorBytes) - 1)) != 0) {
    cpu.regs.gpr[3] = card::put_control_block<F, 0>(cpu, b, card::kFatal);
    return;
  }
  if ((length & (word(cpu, b + ccb::sectorBytes) - 1)) != 0) {
    cpu.regs.gpr[3] = card::put_control_block<F, 1>(cpu, b, card::kFatal);
    return;
  }
  const u32 dir = card::dir_block<F>(cpu, b);
  const u32 e = dir + card_dir::kEntryBytes * word(cpu, h + handle::file_no);
  result = call_args<F, at::__CARDAccess>(cpu, b, e);
  if (i32(result) < 0) {
    cpu.regs.gpr[3] = card::put_control_block<F, 2>(cpu, b, result);
    return;
  }
  call_args<F, at::DCStoreRange>(cpu, buffer, length);
  set_word(cpu, b + ccb::operationCallback, callback != 0 ? callback : at::__CARDDefaultApiCallback);
  set_word(cpu, b + ccb::memAddress, buffer);
  result = call_args<F, at::__CARDEraseSector>(cpu, word(cpu, h + handle::channel),
                                               word(cpu, b + ccb::sectorBytes) * rt::read16(cpu, h + handle::block),
                                               at::EraseCallback);
  if (i32(result) < 0) card::put_control_block<F, 3>(cpu, b, result);
  cpu.regs.gpr[3] = result;
}

// r3 handle, r4 buffer, r5 length, r6 offset: the write and its wait.
void CARDWrite(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  card::transfer_and_wait<at::CARDWrite, at::CARDWriteAsync>(cpu);
}

constexpr Port kPorts[] = {
    {at::WriteCallback, WriteCallback, rt::return_kind::none},
    {at::EraseCallback, EraseCallback, rt::return_kind::none},
    {at::CARDWriteAsync, CARDWriteAsync, rt::return_kind::r3},
    {at::CARDWrite, CARDWrite, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDWrite
