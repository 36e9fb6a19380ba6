#pragma once
// The card library's calls that most card units make, through the
// dispatcher from the K-th call site in the calling function: taking and
// releasing a channel's control block, the current directory and
// allocation-table copies, and the time stamp of a directory entry (see
// call_from for the sites).
#include <optional>

#include "game/shared/guest_int64.h"

namespace korv::game::card {

namespace at {
constexpr u32 __div2i = 0x80322A08;
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 __CARDSyncCallback = 0x80352274;
constexpr u32 __CARDGetControlBlock = 0x803531B8;
constexpr u32 __CARDPutControlBlock = 0x80353270;
constexpr u32 __CARDSync = 0x80353424;
constexpr u32 __CARDGetFatBlock = 0x803549B8;
constexpr u32 __CARDGetDirBlock = 0x80354DBC;
}  // namespace at

// r3 = 0 with the block's address stored at `block_out`, or the refusal.
template <u32 Function, u32 K = 0>
inline u32 get_control_block(rt::Cpu& cpu, u32 channel, u32 block_out) {
  cpu.regs.gpr[3] = channel;
  cpu.regs.gpr[4] = block_out;
  call_from<Function, at::__CARDGetControlBlock, K>(cpu);
  return cpu.regs.gpr[3];
}

// The channel's block taken, its address read from `block_out`; nothing
// when refused, r3 then holding the refusal for the caller to return.
template <u32 Function, u32 K = 0>
inline std::optional<u32> take_control_block(rt::Cpu& cpu, u32 channel, u32 block_out) {
  if (i32(get_control_block<Function, K>(cpu, channel, block_out)) < 0) return std::nullopt;
  return rt::read32(cpu, block_out);
}

// Records the result in the block and gives it back.
template <u32 Function, u32 K = 0>
inline u32 put_control_block(rt::Cpu& cpu, u32 block, u32 result) {
  cpu.regs.gpr[3] = block;
  cpu.regs.gpr[4] = result;
  call_from<Function, at::__CARDPutControlBlock, K>(cpu);
  return cpu.regs.gpr[3];
}

template <u32 Function, u32 K = 0>
inline u32 dir_block(rt::Cpu& cpu, u32 block) {
  cpu.regs.gpr[3] = block;
  call_from<Function, at::__CARDGetDirBlock, K>(cpu);
  return cpu.regs.gpr[3];
}

template <u32 Function, u32 K = 0>
inline u32 fat_block(rt::Cpu& cpu, u32 block) {
  cpu.regs.gpr[3] = block;
  call_from<Function, at::__CARDGetFatBlock, K>(cpu);
  return cpu.regs.gpr[3];
}

// The time base in seconds, as directory entries keep it: OSGetTime()
// divided by the bus clock's quarter with the guest's 64-bit division.
template <u32 Function>
inline u32 seconds_now(rt::Cpu& cpu) {
  call_from<Function, at::OSGetTime>(cpu);
  return u32(divide_from<Function, at::__div2i>(cpu, r3_r4(cpu), rt::read32(cpu, 0x800000F8) >> 2));
}

// The synchronous form of a file transfer (r3 handle, r4 buffer, r5
// length, r6 offset): the asynchronous one with __CARDSyncCallback, then
// the wait for the channel's block; r3 = the final result.
template <u32 Function, u32 Async>
inline void transfer_and_wait(rt::Cpu& cpu) {
  const u32 handle = cpu.regs.gpr[3];
  cpu.regs.gpr[7] = at::__CARDSyncCallback;
  call_from<Function, Async>(cpu);
  if (i32(cpu.regs.gpr[3]) >= 0) call_from<Function, at::__CARDSync>(cpu, {rt::read32(cpu, handle)});
}

}  // namespace korv::game::card
