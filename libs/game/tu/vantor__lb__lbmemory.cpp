// The game's memory regions in main memory and ARAM: best-fit blocks of 32
// bytes kept in address order, compaction that moves them down one at a time
// (an alarm-driven copier in main memory, the transfer queue in ARAM), and the
// ARAM region left free at start-up.
#include "game/port.h"
#include "game/records/os_low_memory.h"
#include "game/shared/alarm_calls.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_lb_lbmemory {
namespace {

namespace at {
constexpr u32 lbMemory_80014E24 = 0x80014E24;
constexpr u32 lbMemory_80014EEC = 0x80014EEC;
constexpr u32 lbMemory_80014F7C = 0x80014F7C;
constexpr u32 lbMemory_80014FC8 = 0x80014FC8;
constexpr u32 lbMemFreeToHeap = 0x800150F0;
constexpr u32 fn_80015184 = 0x80015184;
constexpr u32 lbMemory_8001529C = 0x8001529C;
constexpr u32 lbMemory_80015320 = 0x80015320;
constexpr u32 lbMemory_800154BC = 0x800154BC;
constexpr u32 lbMemory_800154D4 = 0x800154D4;
constexpr u32 lbMemory_800155A4 = 0x800155A4;
constexpr u32 lbMemory_8001564C = 0x8001564C;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 ARAlloc = 0x80350DC0;
constexpr u32 ARFree = 0x80350E28;
constexpr u32 ARGetSize = 0x80350F90;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_DevComRequest = 0x8038F6D4;
constexpr u32 lbMemory_804318B0 = 0x804318B0;  // the unit's state
}  // namespace at

// The unit's state.
constexpr u32 kState = at::lbMemory_804318B0;
constexpr u32 aram_low = kState + 0x000;
constexpr u32 aram_high = kState + 0x004;
// Room for kBlocks records: 131 * 12 = 0x624 bytes, which ends exactly at free_blocks (0x008 +
// 0x624 = 0x62C). The region pool fits its space the same way, 6 * 16 = 0x60 bytes up to 0x698.
constexpr u32 block_pool = kState + 0x008;
constexpr u32 free_blocks = kState + 0x62C;
constexpr u32 blocks_in_use = kState + 0x630;
constexpr u32 blocks_peak = kState + 0x634;
constexpr u32 region_pool = kState + 0x638;
constexpr u32 free_regions = kState + 0x698;
constexpr u32 aram_region = kState + 0x69C;
constexpr u32 mover_alarm = kState + 0x6A0;
constexpr u32 mover_source = kState + 0x6C8;
constexpr u32 mover_destination = kState + 0x6CC;
// Nonzero while the copier has a move under way; 0 marks it idle.
constexpr u32 mover_length = kState + 0x6D0;
constexpr u32 mover_copied = kState + 0x6D4;
constexpr u32 mover_argument = kState + 0x6D8;
constexpr u32 mover_done = kState + 0x6DC;
constexpr u32 finish_argument = kState + 0x6E0;
// The address where the next block should start once everything below it is packed. There is one
// cursor and one finish function for all regions, so only one compaction can run at a time.
constexpr u32 compact_cursor = kState + 0x6E4;
constexpr u32 finish_function = kState + 0x6E8;
constexpr u32 kBlocks = 131;
constexpr u32 kRegions = 6;

// MemRegion, 16 bytes.
namespace mem_region {
constexpr u32 chain = 0x0;
constexpr u32 start = 0x4;
constexpr u32 end = 0x8;
constexpr u32 first = 0xC;
constexpr u32 kBytes = 16;
}  // namespace mem_region

// MemBlock, 12 bytes.
namespace mem_block {
// Has to stay at offset 0: the list walks treat a block's own address as the address of the link
// to its successor, just as region + first is the link to the first block.
constexpr u32 chain = 0x0;
constexpr u32 address = 0x4;
constexpr u32 size = 0x8;
constexpr u32 kBytes = 12;
}  // namespace mem_block

constexpr u32 kAramLimit = 0x1000000;
// Main memory addresses have this bit set and ARAM addresses have it clear, which is how the code
// tells them apart.
constexpr u32 kMainMemory = 0x80000000;
// Starting value for the smallest remainder in the best-fit search; a gap leaving more than this
// is not taken.
constexpr u32 kNoCandidate = 0x40000000;
constexpr u32 kMoverPiece = 0x19000;
constexpr u32 kAramToAram = 0x1B;

constexpr u32 kFile = 0x803BA2C0;
constexpr u32 kFreeFormat = 0x803BA344;
struct Check {
  u32 line;
  u32 message;
};
constexpr Check kNoFreeRegion{123, 0x803BA2CC};
constexpr Check kOutsideAram{128, 0x803BA2DC};
constexpr Check kNoRegion{149, 0x804D3788};
constexpr Check kNoFreeBlock{204, 0x803BA328};
constexpr Check kNoGap{233, 0x803BA338};
constexpr Check kNotABlock{283, 0x804D3790};
constexpr Check kMoverIdle{295, 0x804D3794};
constexpr Check kMoverBusy{335, 0x803BA368};
constexpr Check kMoveFailed{392, 0x803BA374};

// K separates several calls to __assert made from the same function.
template <u32 Caller, u32 K = 0>
void fail(Cpu& cpu, const Check& check) {
  call_args<Caller, at::__assert, K>(cpu, kFile, check.line, check.message);
}

// Takes the head region off the free list for [start, end): the steps both
// region creators make themselves.
template <u32 Caller>
u32 take_region(Cpu& cpu, u32 start, u32 end) {
  if (word(cpu, free_regions) == 0) fail<Caller, 0>(cpu, kNoFreeRegion);
  // Only a range with both ends in ARAM is held against the ARAM bounds; main memory ranges are
  // taken as given.
  if ((start & kMainMemory) == 0 && (end & kMainMemory) == 0 &&
      (start < word(cpu, aram_low) || end > word(cpu, aram_high)))
    fail<Caller, 1>(cpu, kOutsideAram);
  const u32 region = word(cpu, free_regions);
  // The next free region must be saved as the new head before the line below clears the link.
  set_word(cpu, free_regions, word(cpu, region + mem_region::chain));
  set_word(cpu, region + mem_region::chain, 0);
  set_word(cpu, region + mem_region::start, start);
  set_word(cpu, region + mem_region::end, end);
  set_word(cpu, region + mem_region::first, 0);
  return region;
}

// Gives a region's blocks (in reverse order) and the region back to the pools.
template <u32 Caller>
void release_region(Cpu& cpu, u32 region) {
  if (region == 0) fail<Caller>(cpu, kNoRegion);
  for (u32 b = word(cpu, region + mem_region::first); b != 0;) {
    // Read first, because the block's link is about to be reused for the free list.
    const u32 next = word(cpu, b + mem_block::chain);
    set_word(cpu, b + mem_block::chain, word(cpu, free_blocks));
    set_word(cpu, free_blocks, b);
    set_word(cpu, blocks_in_use, word(cpu, blocks_in_use) - 1);
    b = next;
  }
  set_word(cpu, region + mem_region::chain, word(cpu, free_regions));
  set_word(cpu, free_regions, region);
}

void lbMemory_80014E24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  cpu.regs.gpr[3] = take_region<at::lbMemory_80014E24>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

void lbMemory_80014EEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  release_region<at::lbMemory_80014EEC>(cpu, cpu.regs.gpr[3]);
}

void lbMemory_80014F7C(Cpu& cpu) {
  // Adds up the gaps before, between and after the blocks, which relies on the list being in
  // address order. For a region 0x1000 to 0x2000 with blocks at 0x1000 (0x200 bytes) and 0x1400
  // (0x100 bytes), the gaps are 0, 0x200 and 0xB00, giving 0xD00.
  const u32 region = cpu.regs.gpr[3];
  u32 cursor = word(cpu, region + mem_region::start);
  u32 free = 0;
  for (u32 b = word(cpu, region + mem_region::first); b != 0; b = word(cpu, b + mem_block::chain)) {
    free += word(cpu, b + mem_block::address) - cursor;
    cursor = word(cpu, b + mem_block::address) + word(cpu, b + mem_block::size);
  }
  cpu.regs.gpr[3] = free + (word(cpu, region + mem_region::end) - cursor);
}

// Best fit; r24-r31 hold what the guest keeps in them, for the callee of a
// failed check.
void lbMemory_80014FC8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 56, 24, 24);
  const u32 region = r.gpr[3];
  r.gpr[24] = region;
  r.gpr[27] = free_blocks;
  r.gpr[28] = kFile;
  r.gpr[29] = kState;
  if (word(cpu, free_blocks) == 0) fail<at::lbMemory_80014FC8, 0>(cpu, kNoFreeBlock);
  // Rounds up to a multiple of 32: 33 becomes 64, and 64 stays 64.
  const u32 size = (r.gpr[4] + 31) & ~31u;
  r.gpr[30] = size;
  u32 cursor = word(cpu, region + mem_region::start);
  u32 slot = region + mem_region::first;
  u32 best_left = kNoCandidate;
  u32 best_slot = 0;
  // Begins with the caller's r31 so that the register is unchanged if no gap fits and the check
  // below fails.
  u32 best = r.gpr[31];
  for (;;) {
    const u32 b = word(cpu, slot);
    const u32 next = b != 0 ? word(cpu, b + mem_block::address) : word(cpu, region + mem_region::end);
    const u32 gap = next - cursor;
    // Because of <=, the later of two equally good gaps wins. For 0x40 bytes and gaps of 0x80,
    // 0x60 and 0x60, the third is chosen.
    if (gap >= size && gap - size <= best_left) {
      best_left = gap - size;
      best = cursor;
      best_slot = slot;
    }
    // The test comes after the gap is judged, so the space between the last block and the region's
    // end is considered too.
    if (b == 0) break;
    cursor = word(cpu, b + mem_block::address) + word(cpu, b + mem_block::size);
    slot = b;
  }
  r.gpr[25] = best_left;
  r.gpr[26] = best_slot;
  r.gpr[31] = best;
  if (best_slot == 0) fail<at::lbMemory_80014FC8, 1>(cpu, kNoGap);
  const u32 n = word(cpu, free_blocks);
  set_word(cpu, free_blocks, word(cpu, n + mem_block::chain));
  set_word(cpu, n + mem_block::size, size);
  set_word(cpu, n + mem_block::address, best);
  // Linking the new block in at the slot where its gap was found keeps the list in address order,
  // which the gap sums and compaction depend on.
  set_word(cpu, n + mem_block::chain, word(cpu, best_slot));
  set_word(cpu, best_slot, n);
  const u32 count = word(cpu, blocks_in_use) + 1;
  set_word(cpu, blocks_in_use, count);
  if (i32(count) > i32(word(cpu, blocks_peak))) set_word(cpu, blocks_peak, count);
  // Returns the MemBlock record; the caller reads the address from it.
  r.gpr[3] = n;
  leave_saved_frame(cpu, frame);
}

void lbMemFreeToHeap(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 region = cpu.regs.gpr[3];
  const u32 address = cpu.regs.gpr[4];
  // Looks for a block that starts exactly at the address; one that points inside a block is not
  // found and ends in the report and the failed check below.
  for (u32 slot = region + mem_region::first, b; (b = word(cpu, slot)) != 0; slot = b) {
    if (word(cpu, b + mem_block::address) != address) continue;
    set_word(cpu, slot, word(cpu, b + mem_block::chain));
    set_word(cpu, b + mem_block::chain, word(cpu, free_blocks));
    set_word(cpu, free_blocks, b);
    set_word(cpu, blocks_in_use, word(cpu, blocks_in_use) - 1);
    return;
  }
  clear_float_args_flag(cpu);
  call_args<at::lbMemFreeToHeap, at::OSReport>(cpu, kFreeFormat, address);
  fail<at::lbMemFreeToHeap>(cpu, kNotABlock);
}

// The time base ticks at a quarter of the bus clock, so bus_clock / 4000 is one millisecond. At
// 162 MHz that is 40500 ticks, or 121500 for three.
u64 three_milliseconds(Cpu& cpu) { return u64((word(cpu, os_low_memory::bus_clock) / 4000) * 3); }

// The copier's alarm: the next piece of at most 100 KiB, then the completion
// or the next alarm.
void fn_80015184(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (word(cpu, mover_length) == 0) fail<at::fn_80015184>(cpu, kMoverIdle);
  const u32 copied = word(cpu, mover_copied);
  const u32 left = word(cpu, mover_length) - copied;
  // A move of 0x30000 bytes takes two alarms, 0x19000 and then 0x17000. Compaction moves blocks
  // down, so copying the pieces from low to high does not overwrite source bytes still to be read.
  const u32 n = left < kMoverPiece ? left : kMoverPiece;
  call_args<at::fn_80015184, at::memcpy>(cpu, word(cpu, mover_destination) + copied, word(cpu, mover_source) + copied,
                                         n);
  set_word(cpu, mover_copied, word(cpu, mover_copied) + n);
  if (word(cpu, mover_copied) == word(cpu, mover_length)) {
    // Must be cleared before the completion is called, because lbMemory_80015320 may start the
    // next move at once and checks that the copier is idle.
    set_word(cpu, mover_length, 0);
    // Matches the arguments lbMemory_80015320 reads: the next block in r4 and a zero error word in
    // r6.
    set_args(cpu, {0, word(cpu, mover_argument), 0, 0});
    call_pointer_from<at::fn_80015184>(cpu, word(cpu, mover_done));
    return;
  }
  create_alarm_from<at::fn_80015184>(cpu, mover_alarm);
  set_alarm_from<at::fn_80015184>(cpu, mover_alarm, three_milliseconds(cpu), at::fn_80015184);
}

// Skips the blocks already packed at the region's start and hands the first one with a gap before
// it to lbMemory_80015320. Returns 1 if a move was started; if it returns 0 the finish function is
// not called.
void lbMemory_8001529C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 region = cpu.regs.gpr[3];
  set_word(cpu, finish_function, cpu.regs.gpr[4]);
  set_word(cpu, finish_argument, cpu.regs.gpr[5]);
  set_word(cpu, compact_cursor, word(cpu, region + mem_region::start));
  for (u32 b = word(cpu, region + mem_region::first); b != 0; b = word(cpu, b + mem_block::chain)) {
    if (word(cpu, b + mem_block::address) != word(cpu, compact_cursor)) {
      call_args<at::lbMemory_8001529C, at::lbMemory_80015320>(cpu, 0, b, 0, 0);
      cpu.regs.gpr[3] = 1;
      return;
    }
    set_word(cpu, compact_cursor, word(cpu, b + mem_block::address) + word(cpu, b + mem_block::size));
  }
  cpu.regs.gpr[3] = 0;
}

template <u32 K>
void finish(Cpu& cpu) {
  cpu.regs.gpr[3] = word(cpu, finish_argument);
  call_pointer_from<at::lbMemory_80015320, K>(cpu, word(cpu, finish_function));
}

// Moves one block and names itself as the completion, so that each finished move starts the next
// until the list ends and finish runs. r4 is the block to treat next and a nonzero r6 reports a
// failed move.
void lbMemory_80015320(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  u32 block = cpu.regs.gpr[4];
  if (cpu.regs.gpr[6] != 0) fail<at::lbMemory_80015320, 0>(cpu, kMoveFailed);
  if (block == 0) return finish<0>(cpu);
  // Blocks that already sit at the cursor need no copy. Two are stepped over here, and the call to
  // itself goes on with the one after them.
  if (word(cpu, block + mem_block::address) == word(cpu, compact_cursor)) {
    set_word(cpu, compact_cursor, word(cpu, block + mem_block::address) + word(cpu, block + mem_block::size));
    block = word(cpu, block + mem_block::chain);
    if (block == 0) return finish<1>(cpu);
    if (word(cpu, block + mem_block::address) == word(cpu, compact_cursor)) {
      set_word(cpu, compact_cursor, word(cpu, block + mem_block::address) + word(cpu, block + mem_block::size));
      call_args<at::lbMemory_80015320, at::lbMemory_80015320>(cpu, 0, word(cpu, block + mem_block::chain), 0, 0);
      return;
    }
  }
  // The old address is kept because the record is changed before the data has moved. Until the
  // move completes, the record points to a place that is still being filled. With the cursor at
  // 0x1200, a 0x100-byte block at 0x1400 gets address 0x1200 and the cursor becomes 0x1300.
  const u32 old = word(cpu, block + mem_block::address);
  set_word(cpu, block + mem_block::address, word(cpu, compact_cursor));
  set_word(cpu, compact_cursor, word(cpu, block + mem_block::address) + word(cpu, block + mem_block::size));
  const u32 length = (word(cpu, block + mem_block::size) + 31) & ~31u;
  const u32 moved = word(cpu, block + mem_block::address);
  // Chosen now and passed to the completion, so this block must stay in the list until the move is
  // done.
  const u32 next = word(cpu, block + mem_block::chain);
  if ((moved & kMainMemory) == 0) {
    call_args<at::lbMemory_80015320, at::TUL_DevComRequest>(cpu, 0, old, moved, length, kAramToAram, 1,
                                                            at::lbMemory_80015320, next);
    return;
  }
  // The copier's fields are filled with interrupts off so that they are seen only as a complete
  // set.
  const u32 level = disable_interrupts_from<at::lbMemory_80015320>(cpu);
  if (word(cpu, mover_length) != 0) fail<at::lbMemory_80015320, 1>(cpu, kMoverBusy);
  set_word(cpu, mover_source, old);
  set_word(cpu, mover_destination, moved);
  set_word(cpu, mover_length, length);
  set_word(cpu, mover_copied, 0);
  set_word(cpu, mover_argument, next);
  set_word(cpu, mover_done, at::lbMemory_80015320);
  restore_interrupts_from<at::lbMemory_80015320>(cpu, level);
  create_alarm_from<at::lbMemory_80015320>(cpu, mover_alarm);
  set_alarm_from<at::lbMemory_80015320>(cpu, mover_alarm, three_milliseconds(cpu), at::fn_80015184);
}

void lbMemory_800154BC(Cpu& cpu) {
  set_word(cpu, cpu.regs.gpr[3], word(cpu, aram_low));
  set_word(cpu, cpu.regs.gpr[4], word(cpu, aram_high));
}

void lbMemory_800154D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // Remembered so that lbMemory_800155A4 can release it. An earlier region must be released first,
  // or its record would be lost to the pool.
  set_word(cpu, aram_region, take_region<at::lbMemory_800154D4>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]));
  cpu.regs.gpr[3] = word(cpu, aram_region);
}

void lbMemory_800155A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  release_region<at::lbMemory_800155A4>(cpu, word(cpu, aram_region));
  // A second release without a new region then fails the check in release_region.
  set_word(cpu, aram_region, 0);
}

void lbMemory_8001564C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Allocating 32 bytes and freeing them at once yields the lowest ARAM address not yet taken
  // through ARAlloc, without keeping the memory.
  set_word(cpu, aram_low, call_args<at::lbMemory_8001564C, at::ARAlloc>(cpu, 32));
  call_args<at::lbMemory_8001564C, at::ARFree>(cpu, cpu.regs.gpr[1] + 20);
  u32 high = call_from<at::lbMemory_8001564C, at::ARGetSize, 0>(cpu);
  // Caps the region at 16 MiB even if ARGetSize reports more.
  high = high > kAramLimit ? kAramLimit : call_from<at::lbMemory_8001564C, at::ARGetSize, 1>(cpu);
  set_word(cpu, aram_high, high);
  set_word(cpu, free_blocks, block_pool);
  // Chains the records in order; the last one is ended with 0 after the loop.
  for (u32 i = 0; i + 1 < kBlocks; ++i)
    set_word(cpu, block_pool + mem_block::kBytes * i + mem_block::chain, block_pool + mem_block::kBytes * (i + 1));
  set_word(cpu, block_pool + mem_block::kBytes * (kBlocks - 1) + mem_block::chain, 0);
  set_word(cpu, blocks_peak, 0);
  set_word(cpu, blocks_in_use, 0);
  set_word(cpu, free_regions, region_pool);
  for (u32 j = 0; j + 1 < kRegions; ++j)
    set_word(cpu, region_pool + mem_region::kBytes * j + mem_region::chain, region_pool + mem_region::kBytes * (j + 1));
  set_word(cpu, region_pool + mem_region::kBytes * (kRegions - 1) + mem_region::chain, 0);
  set_word(cpu, aram_region, 0);
  // Needs the ARAM bounds and the region pool set up above, since taking a region checks the one
  // and draws on the other. lbHeap_80015900 later replaces this region with a smaller or equal
  // one.
  set_word(cpu, aram_region,
           call_args<at::lbMemory_8001564C, at::lbMemory_80014E24>(cpu, word(cpu, aram_low), word(cpu, aram_high)));
  set_word(cpu, mover_length, 0);
}

constexpr Port kPorts[] = {
    {at::lbMemory_80014E24, lbMemory_80014E24, rt::return_kind::r3},
    {at::lbMemory_80014EEC, lbMemory_80014EEC, rt::return_kind::none},
    {at::lbMemory_80014F7C, lbMemory_80014F7C, rt::return_kind::r3},
    {at::lbMemory_80014FC8, lbMemory_80014FC8, rt::return_kind::r3},
    {at::lbMemFreeToHeap, lbMemFreeToHeap, rt::return_kind::none},
    {at::fn_80015184, fn_80015184, rt::return_kind::none},
    {at::lbMemory_8001529C, lbMemory_8001529C, rt::return_kind::r3},
    {at::lbMemory_80015320, lbMemory_80015320, rt::return_kind::none},
    {at::lbMemory_800154BC, lbMemory_800154BC, rt::return_kind::none},
    {at::lbMemory_800154D4, lbMemory_800154D4, rt::return_kind::r3},
    {at::lbMemory_800155A4, lbMemory_800155A4, rt::return_kind::none},
    {at::lbMemory_8001564C, lbMemory_8001564C, rt::return_kind::none},
};
// The build fails if a port is added out of address order.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbmemory
