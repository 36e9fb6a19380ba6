// Formatting a card: the five system blocks of an empty card built in the
// system area, then erased and written block by block from the completion
// callback.
#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/records/card_file_system.h"
#include "game/shared/card_calls.h"
#include "game/shared/card_serial.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_card_CARDFormat {
namespace {

namespace at {
constexpr u32 FormatCallback = 0x80356970;
constexpr u32 __CARDFormatRegionAsync = 0x80356AB4;
constexpr u32 CARDFormatAsync = 0x8035710C;
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 DCStoreRange = 0x80344840;
constexpr u32 OSGetFontEncode = 0x8034730C;
constexpr u32 __OSLockSram = 0x80348D3C;
constexpr u32 __OSUnlockSram = 0x803490FC;
constexpr u32 __OSLockSramEx = 0x80348D98;
constexpr u32 __OSUnlockSramEx = 0x80349120;
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 __CARDDefaultApiCallback = 0x80352270;
constexpr u32 __CARDEraseSector = 0x80353004;
constexpr u32 __CARDWrite = 0x8035493C;
constexpr u32 __CARDCheckSum = 0x80355020;
}  // namespace at

namespace ccb = card_control_block;
namespace area = card_system_area;

constexpr u32 kVideoRegister = 0xCC00206E;
constexpr u32 kFlashIdBytes = 12;
constexpr u32 kUnrolledSerialBytes = 8;
// Phases 0 to 4 erase the block of that number and phases 5 to 9 write block phase - 5, so both
// limits follow from kSystemBlocks.
constexpr u32 kLastErase = 4;
constexpr u32 kLastWrite = 9;
constexpr u32 kSystemBlocks = 5;

// The completion of each erase and write (r3 channel, r4 result): blocks 0
// to 4 erased, then written; after the last, copy 0 of each table current.
void FormatCallback(Cpu& cpu) {
  constexpr u32 F = at::FormatCallback;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 channel = cpu.regs.gpr[3];
  u32 result = cpu.regs.gpr[4];
  const u32 b = ccb::of_channel(channel);
  if (i32(result) >= 0) {
    // The phase is raised before it is used. It was 0 for the erase already started, so the first
    // completion makes it 1 and erases block 1, the fifth makes it 5 and writes block 0, and the
    // tenth makes it 10 and reaches the final copies.
    set_word(cpu, b + ccb::mountPhase, word(cpu, b + ccb::mountPhase) + 1);
    const i32 step = i32(word(cpu, b + ccb::mountPhase));
    const u32 system = word(cpu, b + ccb::workBuffer);
    if (step <= i32(kLastErase)) {
      result = call_args<F, at::__CARDEraseSector>(cpu, channel, word(cpu, b + ccb::sectorBytes) * u32(step),
                                                   at::FormatCallback);
      // A started operation leaves the control block held and the callback stored for the next
      // completion. A refused one falls through to the common end.
      if (i32(result) >= 0) return;
    } else if (step <= i32(kLastWrite)) {
      const u32 block = u32(step) - kSystemBlocks;
      // On the card the blocks lie one sector apart, in the work buffer kBlockBytes apart, so the
      // two offsets use different factors.
      result = call_args<F, at::__CARDWrite>(cpu, channel, word(cpu, b + ccb::sectorBytes) * block, area::kBlockBytes,
                                             system + area::kBlockBytes * block, at::FormatCallback);
      if (i32(result) >= 0) return;
    } else {
      // Copy 1 is copied over copy 0, so both directory blocks in memory now match; the table
      // below gets the same treatment. Nothing is written to the card here.
      set_word(cpu, b + ccb::dirBlock, system + area::dir0);
      call_args<F, at::memcpy, 0>(cpu, word(cpu, b + ccb::dirBlock), system + area::dir1, area::kBlockBytes);
      set_word(cpu, b + ccb::fatBlock, system + area::fat0);
      call_args<F, at::memcpy, 1>(cpu, word(cpu, b + ccb::fatBlock), system + area::fat1, area::kBlockBytes);
    }
  }
  // Success and failure both end here. The field is cleared before the call, so an operation
  // started inside the callback can store its own. No zero test is needed, as
  // __CARDFormatRegionAsync stores a default for 0.
  const u32 callback = word(cpu, b + ccb::operationCallback);
  set_word(cpu, b + ccb::operationCallback, 0);
  card::put_control_block<F>(cpu, b, result);
  call_callback(cpu, callback, channel, result);
}

// Calls in build_header are also made under this function's address. A callee used in several
// places takes a number for each, such as memset 0, 1 and 2.
constexpr u32 F = at::__CARDFormatRegionAsync;

// The header: the slot's flash identity mixed into the serial by the
// card-serial sequence seeded with the time, the SRAM and video words, the
// card's size and the encoding, and its checksums.
void build_header(Cpu& cpu, u32 channel, u32 b, u32 header, u32 encoding) {
  // Header bytes that no later line stores stay 0xFF.
  call_args<F, at::memset, 0>(cpu, header, 0xFF, area::kBlockBytes);
  const u32 video = rt::read16(cpu, kVideoRegister);
  rt::write16(cpu, header + card_header::encoding, u16(encoding));
  const u32 sram = call_args<F, at::__OSLockSram>(cpu);
  set_word(cpu, header + card_header::sram_word_0c, word(cpu, sram + 0x0C));
  set_word(cpu, header + card_header::sram_byte_12, rt::read8(cpu, sram + 0x12));
  // The 0 goes with a record that was only read; the mount passes 1 after storing a flash ID.
  call_args<F, at::__OSUnlockSram>(cpu, 0);
  call_args<F, at::OSGetTime>(cpu);
  // The 64-bit time comes back with its high word in r3 and its low word in r4, so it is taken
  // before another call replaces them.
  const u64 time = (u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4];
  u64 state = time;
  const u32 flash = call_args<F, at::__OSLockSramEx>(cpu) + kFlashIdBytes * channel;
  const UnnamedCallees& shifts = unnamed_callees<F>(cpu);
  for (u32 i = 0; i < kFlashIdBytes; ++i) {
    // The first eight bytes are one unrolled pass; the last four a loop.
    const u32 site = i < kUnrolledSerialBytes ? 2 * i : 2 * kUnrolledSerialBytes;
    state = card::serial_step(cpu, shifts, site, state);
    // The byte stored uses the state between the two steps. The second step is cut to kSerialMask,
    // so only the very first step sees the full 64-bit time.
    rt::write8(cpu, header + card_header::serial + i, u8(rt::read8(cpu, flash + i) + u32(state)));
    state = u32(card::serial_step(cpu, shifts, site + 1, state)) & card::kSerialMask;
  }
  call_args<F, at::__OSUnlockSramEx>(cpu, 0);
  set_word(cpu, header + card_header::video_reg, video);
  set_word(cpu, header + card_header::format_time + 4, u32(time));
  set_word(cpu, header + card_header::format_time, u32(time >> 32));
  rt::write16(cpu, header + card_header::device_id, 0);
  rt::write16(cpu, header + card_header::size_mbits, rt::read16(cpu, b + ccb::sizeMbits));
  // The sums come after the field stores; a new field within the checked range must be stored
  // above this call.
  call_args<F, at::__CARDCheckSum, 0>(cpu, header, card_header::kChecked, header + card_header::checksum,
                                      header + card_header::checksum_inv);
}

// r3 channel, r4 encoding (its low 16 bits), r5 callback or 0: the system
// blocks of an empty card built and the first erase started; r3 = its start
// result or the control block's refusal.
void __CARDFormatRegionAsync(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 channel = r.gpr[3];
  const u32 encoding = r.gpr[4];
  const u32 callback = r.gpr[5];
  const SavedFrame frame = enter_saved_frame(cpu, 88, 18, 32);
  const u32 sp = r.gpr[1];
  u32 result = card::get_control_block<F>(cpu, channel, sp + 24);
  if (i32(result) >= 0) {
    const u32 b = word(cpu, sp + 24);
    const u32 system = word(cpu, b + ccb::workBuffer);
    build_header(cpu, channel, b, system + area::header, encoding);
    for (u32 i = 0; i < 2; ++i) {
      // Block 0 is the header, blocks 1 and 2 the directories, blocks 3 and 4 the allocation
      // tables.
      const u32 dir = system + area::kBlockBytes * (i + 1);
      // CARDDeleteAsync fills a removed entry with the same 0xFF, so all entries start out unused.
      call_args<F, at::memset, 1>(cpu, dir, 0xFF, area::kBlockBytes);
      rt::write16(cpu, dir + card_dir::update_counter, u16(i));
      call_args<F, at::__CARDCheckSum, 1>(cpu, dir, card_dir::kChecked, dir + card_dir::checksum,
                                          dir + card_dir::checksum_inv);
    }
    for (u32 i = 0; i < 2; ++i) {
      const u32 fat = system + area::kBlockBytes * (i + 3);
      call_args<F, at::memset, 2>(cpu, fat, 0, area::kBlockBytes);
      rt::write16(cpu, fat + card_fat::update_counter, u16(i));
      // The five system blocks are not free: a card of 4 megabits with 0x2000-byte sectors has 64
      // sectors, leaving 59. The mount refuses fewer than 8, so the subtraction cannot wrap.
      rt::write16(cpu, fat + card_fat::free_blocks, u16(rt::read16(cpu, b + ccb::sectorCount) - 5));
      // Block 4 is the last system block.
      rt::write16(cpu, fat + card_fat::last_alloc, 4);
      // The checksum sits at the start of this block, so summing begins at the update counter.
      call_args<F, at::__CARDCheckSum, 2>(cpu, fat + card_fat::update_counter, card_fat::kChecked, fat,
                                          fat + card_fat::checksum_inv);
    }
    set_word(cpu, b + ccb::operationCallback, callback != 0 ? callback : at::__CARDDefaultApiCallback);
    // The finished blocks are flushed from the data cache to main memory once, before any
    // operation starts. FormatCallback does not flush again, so later changes could miss the card.
    call_args<F, at::DCStoreRange>(cpu, word(cpu, b + ccb::workBuffer), area::kBytes);
    // This must precede the erase, whose completion raises the phase.
    set_word(cpu, b + ccb::mountPhase, 0);
    result = call_args<F, at::__CARDEraseSector>(
        cpu, channel, word(cpu, b + ccb::sectorBytes) * word(cpu, b + ccb::mountPhase), at::FormatCallback);
    // A refused start is reported through r3 alone; the callback is not called here.
    if (i32(result) < 0) card::put_control_block<F>(cpu, b, result);
  }
  r.gpr[3] = result;
  leave_saved_frame(cpu, frame);
}

// r3 channel, r4 callback or 0: a format in the console's encoding.
void CARDFormatAsync(Cpu& cpu) {
  constexpr u32 G = at::CARDFormatAsync;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 channel = cpu.regs.gpr[3];
  const u32 callback = cpu.regs.gpr[4];
  const u32 encoding = call_args<G, at::OSGetFontEncode>(cpu) & 0xFFFF;
  // The inner call's r3 is left in place as this function's result.
  call_args<G, at::__CARDFormatRegionAsync>(cpu, channel, encoding, callback);
}

// Entries must stay in ascending address order, which the assertion below checks at compile time.
constexpr Port kPorts[] = {
    {at::FormatCallback, FormatCallback, rt::return_kind::none},
    {at::__CARDFormatRegionAsync, __CARDFormatRegionAsync, rt::return_kind::r3},
    {at::CARDFormatAsync, CARDFormatAsync, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDFormat
