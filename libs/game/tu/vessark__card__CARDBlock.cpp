// The card's block-allocation table: the current in-memory copy, its
// write-back, and the allocation and freeing of files' block chains.
#include "game/port.h"
#include "game/shared/card_table_update.h"

namespace korv::game::tu::u_vessark_card_CARDBlock {
namespace {

namespace at {
constexpr u32 __CARDGetFatBlock = 0x803549B8;
constexpr u32 WriteCallback = 0x803549C0;
constexpr u32 EraseCallback = 0x80354A94;
constexpr u32 __CARDAllocBlock = 0x80354B5C;
constexpr u32 __CARDFreeBlock = 0x80354C74;
constexpr u32 __CARDUpdateFatBlock = 0x80354D10;
}  // namespace at

namespace ccb = card_control_block;

u32 entry(Cpu& cpu, u32 fat, u32 block) { return rt::read16(cpu, fat + 2 * block); }
void set_entry(Cpu& cpu, u32 fat, u32 block, u32 value) { rt::write16(cpu, fat + 2 * block, u16(value)); }

// r3 control block; r3 = its current allocation-table copy.
void __CARDGetFatBlock(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + ccb::fatBlock); }

void WriteCallback(Cpu& cpu) { card::write_done<at::WriteCallback>(cpu, card::kAllocation); }
void EraseCallback(Cpu& cpu) { card::erase_done<at::EraseCallback, at::WriteCallback>(cpu, card::kAllocation); }

// r3 channel, r4 blocks, r5 callback: a chain of free blocks found from the
// one after the last handed out (wrapping to the first data block) and the
// table written; r3 = the write's start, -3, -9 or -6.
void __CARDAllocBlock(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 channel = r.gpr[3];
  u32 count = r.gpr[4];
  const u32 callback = r.gpr[5];
  const SavedFrame frame = enter_saved_frame(cpu, 32, 30, 24);
  const u32 b = ccb::of_channel(channel);
  u32 result;
  if (rt::read32(cpu, b + ccb::isAttached) == 0) {
    result = card::kNoCard;
  } else if (const u32 fat = rt::read32(cpu, b + ccb::fatBlock); entry(cpu, fat, 3) < count) {
    result = card::kInsufficientSpace;
  } else {
    set_entry(cpu, fat, 3, entry(cpu, fat, 3) - count);
    const u32 blocks = rt::read16(cpu, b + ccb::sectorCount);
    u32 start = card_fat::kLastBlock;
    u32 previous = 0;
    u32 block = entry(cpu, fat, 4);
    u32 probes = 0;
    result = card::kReady;
    while (count > 0) {
      ++probes;
      if (i32(blocks - card_system_area::kFirstDataBlock) < i32(u16(probes))) {
        result = card::kBroken;
        break;
      }
      ++block;
      if (u16(block) < card_system_area::kFirstDataBlock || u16(block) >= blocks)
        block = card_system_area::kFirstDataBlock;
      if (entry(cpu, fat, block) != 0) continue;
      if (start == card_fat::kLastBlock)
        start = block;
      else
        set_entry(cpu, fat, previous, block);
      set_entry(cpu, fat, block, card_fat::kLastBlock);
      previous = block;
      --count;
    }
    if (result == card::kReady) {
      set_entry(cpu, fat, 4, block);
      rt::write16(cpu, b + ccb::alloc_start, u16(start));
      result = call_args<at::__CARDAllocBlock, at::__CARDUpdateFatBlock>(cpu, channel, fat, callback);
    }
  }
  r.gpr[3] = result;
  leave_saved_frame(cpu, frame);
}

// r3 channel, r4 first block, r5 callback: the chain's entries cleared and
// the table written; r3 = the write's start, -3, or -6 for a broken chain
// (what was freed stays freed in memory).
void __CARDFreeBlock(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 channel = cpu.regs.gpr[3];
  u32 block = u16(cpu.regs.gpr[4]);
  const u32 callback = cpu.regs.gpr[5];
  const u32 b = ccb::of_channel(channel);
  if (rt::read32(cpu, b + ccb::isAttached) == 0) {
    cpu.regs.gpr[3] = card::kNoCard;
    return;
  }
  const u32 fat = rt::read32(cpu, b + ccb::fatBlock);
  while (block != card_fat::kLastBlock) {
    if (block < card_system_area::kFirstDataBlock || block >= rt::read16(cpu, b + ccb::sectorCount)) {
      cpu.regs.gpr[3] = card::kBroken;
      return;
    }
    const u32 next = entry(cpu, fat, block);
    set_entry(cpu, fat, block, 0);
    set_entry(cpu, fat, 3, entry(cpu, fat, 3) + 1);
    block = next;
  }
  cpu.regs.gpr[3] = call_args<at::__CARDFreeBlock, at::__CARDUpdateFatBlock>(cpu, channel, fat, callback);
}

// r3 channel, r4 the copy to write, r5 callback; the card's presence is
// not tested.
void __CARDUpdateFatBlock(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = card::start_update<at::__CARDUpdateFatBlock, at::EraseCallback>(
      cpu, card::kAllocation, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

constexpr Port kPorts[] = {
    {at::__CARDGetFatBlock, __CARDGetFatBlock, rt::return_kind::r3},
    {at::WriteCallback, WriteCallback, rt::return_kind::none},
    {at::EraseCallback, EraseCallback, rt::return_kind::none},
    {at::__CARDAllocBlock, __CARDAllocBlock, rt::return_kind::r3},
    {at::__CARDFreeBlock, __CARDFreeBlock, rt::return_kind::r3},
    {at::__CARDUpdateFatBlock, __CARDUpdateFatBlock, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDBlock
