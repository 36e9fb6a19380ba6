#pragma once
// The write-back of a changed directory or allocation table of a memory
// card, shared by the directory and block units: the copy's counter raised
// and its checksums sealed, its 8 KiB block erased and written, then the
// other in-memory copy made current and brought up to date, and the
// update's callback told.
#include "game/records/card_control_block.h"
#include "game/records/card_file_system.h"
#include "game/shared/card_calls.h"
#include "game/shared/guest_calls.h"

namespace korv::game::card {

namespace at {
constexpr u32 memcpy = 0x800031F4;
constexpr u32 DCStoreRange = 0x80344840;
constexpr u32 __CARDEraseSector = 0x80353004;
constexpr u32 __CARDWrite = 0x8035493C;
constexpr u32 __CARDCheckSum = 0x80355020;
}  // namespace at

// Where one table lies: the block's pointer to the current copy, the two
// copies in the system area, and the fields its seal covers.
struct Table {
  u32 current;  // control-block field
  u32 copy_a;   // offsets in the system area
  u32 copy_b;
  u32 counter;  // offsets in a copy
  u32 sealed;   // the first byte sealed; kSealedBytes of them
  u32 checksum;
  u32 checksum_inv;
};
inline constexpr u32 kSealedBytes = 0x1FFC;
inline constexpr Table kDirectory = {.current = card_control_block::dirBlock,
                                     .copy_a = card_system_area::dir0,
                                     .copy_b = card_system_area::dir1,
                                     .counter = card_dir::update_counter,
                                     .sealed = 0,
                                     .checksum = card_dir::checksum,
                                     .checksum_inv = card_dir::checksum_inv};
inline constexpr Table kAllocation = {.current = card_control_block::fatBlock,
                                      .copy_a = card_system_area::fat0,
                                      .copy_b = card_system_area::fat1,
                                      .counter = card_fat::update_counter,
                                      .sealed = card_fat::update_counter,
                                      .checksum = card_fat::checksum,
                                      .checksum_inv = card_fat::checksum_inv};

// The card address of an in-memory copy's own block.
inline u32 copy_address(rt::Cpu& cpu, u32 b, u32 copy) {
  const u32 area = rt::read32(cpu, b + card_control_block::workBuffer);
  return rt::read32(cpu, b + card_control_block::sectorBytes) * ((copy - area) >> 13);
}

// Counter, seal, cache store, callback word, then the erase with
// EraseCallback; the erase's start result.
template <u32 Function, u32 EraseCallback>
u32 start_update(rt::Cpu& cpu, const Table& t, u32 channel, u32 copy, u32 callback) {
  const u32 b = card_control_block::of_channel(channel);
  rt::write16(cpu, copy + t.counter, u16(rt::read16(cpu, copy + t.counter) + 1));
  call_args<Function, at::__CARDCheckSum>(cpu, copy + t.sealed, kSealedBytes, copy + t.checksum, copy + t.checksum_inv);
  call_args<Function, at::DCStoreRange>(cpu, copy, card_system_area::kBlockBytes);
  rt::write32(cpu, b + card_control_block::update_callback, callback);
  return call_args<Function, at::__CARDEraseSector>(cpu, channel, copy_address(cpu, b, copy), EraseCallback);
}

// The end of an update with result r: the block given back unless an
// operation's callback will do it, then the update's callback.
template <u32 Function>
void finish_update(rt::Cpu& cpu, u32 channel, u32 result) {
  const u32 b = card_control_block::of_channel(channel);
  if (rt::read32(cpu, b + card_control_block::operationCallback) == 0) put_control_block<Function>(cpu, b, result);
  const u32 callback = rt::read32(cpu, b + card_control_block::update_callback);
  if (callback == 0) return;
  rt::write32(cpu, b + card_control_block::update_callback, 0);
  call_callback(cpu, callback, channel, result);
}

// The erase of the copy's block ended (r3 channel, r4 result): the whole
// copy is written with WriteCallback.
template <u32 Function, u32 WriteCallback>
void erase_done(rt::Cpu& cpu, const Table& t) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3];
  u32 result = cpu.regs.gpr[4];
  if (i32(result) >= 0) {
    const u32 b = card_control_block::of_channel(channel);
    const u32 copy = rt::read32(cpu, b + t.current);
    result = call_args<Function, at::__CARDWrite>(cpu, channel, copy_address(cpu, b, copy),
                                                  card_system_area::kBlockBytes, copy, WriteCallback);
    if (i32(result) >= 0) return;
  }
  finish_update<Function>(cpu, channel, result);
}

// The write ended (r3 channel, r4 result): on success the other copy
// becomes current and receives the written bytes.
template <u32 Function>
void write_done(rt::Cpu& cpu, const Table& t) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  const u32 result = cpu.regs.gpr[4];
  if (i32(result) >= 0) {
    const u32 b = card_control_block::of_channel(channel);
    const u32 area = rt::read32(cpu, b + card_control_block::workBuffer);
    const u32 a = area + t.copy_a;
    const u32 other = area + t.copy_b;
    const bool at_a = rt::read32(cpu, b + t.current) == a;
    const u32 fresh = at_a ? other : a;
    const u32 old = at_a ? a : other;
    rt::write32(cpu, b + t.current, fresh);
    call_args<Function, at::memcpy>(cpu, fresh, old, card_system_area::kBlockBytes);
  }
  finish_update<Function>(cpu, channel, result);
}

}  // namespace korv::game::card
