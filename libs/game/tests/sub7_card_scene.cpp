#include "sub7_card_scene.h"

#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::card_testing {

// Adds up big-endian words modulo 0x10000, and their complements separately. Words 0x0001 and
// 0x0002 give {0x0003, 0xFFFB}. An odd last byte is ignored, and a length of 0 gives {0, 0}.
std::array<u16, 2> checksums(const std::vector<u8>& bytes, u32 begin, u32 length) {
  u16 sum = 0, inv = 0;
  for (u32 i = 0; i + 1 < length; i += 2) {
    const u16 w = be16(bytes, begin + i);
    sum = u16(sum + w);
    inv = u16(inv + u16(~w));
  }
  // A total of 0xFFFF is stored as 0, so neither result is ever 0xFFFF.
  if (sum == 0xFFFF) sum = 0;
  if (inv == 0xFFFF) inv = 0;
  return {sum, inv};
}

void set_be16(std::vector<u8>& bytes, u32 at, u16 value) {
  bytes[at] = u8(value >> 8);
  bytes[at + 1] = u8(value);
}

u16 be16(const std::vector<u8>& bytes, u32 at) { return u16(bytes[at] << 8 | bytes[at + 1]); }

void seal_dir(std::vector<u8>& dir) {
  const std::array<u16, 2> s = checksums(dir, 0, 0x1FFC);
  set_be16(dir, 0x1FFC, s[0]);
  set_be16(dir, 0x1FFE, s[1]);
}

// The table keeps its checksums in front, so the sum starts at byte 4 and runs to the end of the
// block at 0x2000.
void seal_fat(std::vector<u8>& fat) {
  const std::array<u16, 2> s = checksums(fat, 4, 0x1FFC);
  set_be16(fat, 0, s[0]);
  set_be16(fat, 2, s[1]);
}

std::vector<u8> formatted_dir(i16 counter) {
  std::vector<u8> dir(0x2000, 0xFF);
  set_be16(dir, 0x1FFA, u16(counter));
  seal_dir(dir);
  return dir;
}

std::vector<u8> formatted_fat(i16 counter, u32 card_blocks) {
  std::vector<u8> fat(0x2000, 0);
  set_be16(fat, 4, u16(counter));
  // The header, two directories and two tables take blocks 0 to 4, so 64 blocks leave 59 for
  // files.
  set_be16(fat, 6, u16(card_blocks - 5));
  set_be16(fat, 8, 4);
  seal_fat(fat);
  return fat;
}

std::vector<u8> entry_bytes(const FileEntry& e) {
  // Bytes that no field below covers, 0x06 and 0x3A to 0x3B, keep this 0xFF.
  std::vector<u8> b(64, 0xFF);
  for (u32 i = 0; i < 6; ++i) b[i] = e.owner[i];
  b[entry::banner_flags] = e.banner_flags;
  // The name is zero-padded and cut at 32 bytes; a full-length name has no terminator.
  for (u32 i = 0; i < 32; ++i) b[entry::file_name + i] = i < e.name.size() ? u8(e.name[i]) : 0;
  const auto put32 = [&](u32 at, u32 v) {
    for (u32 i = 0; i < 4; ++i) b[at + i] = u8(v >> (24 - 8 * i));
  };
  put32(entry::mod_time, e.mod_time);
  put32(entry::image_offset, e.image_offset);
  set_be16(b, entry::icon_formats, e.icon_formats);
  set_be16(b, entry::icon_speeds, e.icon_speeds);
  b[entry::attributes] = e.attributes;
  b[entry::copy_count] = 0;
  set_be16(b, entry::first_block, e.first_block);
  set_be16(b, entry::file_blocks, e.file_blocks);
  put32(entry::comment_offset, e.comment_offset);
  return b;
}

namespace {

void shr2i_effect(rt::Cpu& c) {
  const i64 v = i64(u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]);
  const i64 r = v >> (c.regs.gpr[5] & 63);
  c.regs.gpr[3] = u32(u64(r) >> 32);
  c.regs.gpr[4] = u32(r);
}

void div2i_effect(rt::Cpu& c) {
  const i64 a = i64(u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]);
  const i64 b = i64(u64(c.regs.gpr[5]) << 32 | c.regs.gpr[6]);
  // A zero divisor yields 0 here, since dividing by it on the host would be undefined.
  const i64 q = b == 0 ? 0 : a / b;
  c.regs.gpr[3] = u32(u64(q) >> 32);
  c.regs.gpr[4] = u32(q);
}

}  // namespace

CardMachine::CardMachine(bool lockstep, std::initializer_list<std::string_view> units) : DriverMachine(lockstep) {
  load(guest_code_sub7_card());
  for (const std::string_view unit : units) register_unit(unit);
  using namespace driver_testing;
  stub(guest::memcpy, memcpy_effect);
  stub(guest::memset, memset_effect);
  stub(guest::memcmp, memcmp_effect);
  stub(guest::strlen, strlen_effect);
  stub(guest::strncpy, strncpy_effect);
  stub(guest::__shr2i, shr2i_effect);
  stub(guest::__div2i, div2i_effect);
  for (const u32 addr : {guest::DCStoreRange, guest::DCFlushRange, guest::DCInvalidateRange, guest::OSRestoreInterrupts,
                         guest::__OSUnlockSram, guest::__OSUnlockSramEx})
    stub(addr);
  stub_result(guest::OSDisableInterrupts, 1);
  stub_result(guest::__OSLockSram, kSramBase);
  stub_result(guest::__OSLockSramEx, kSram);
  stub_result(guest::OSGetFontEncode, 1);
  stub(kCallback);
  forget_calls();

  set_bytes(kDiskId, {kGame.begin(), kGame.end()});
  for (u32 chan = 0; chan < 2; ++chan) {
    set_block_u32(cb::disk_id, kDiskId, chan);
    set_block_u32(cb::status, chan == 0 ? 0 : 0xFFFFFFFD, chan);
  }
  set_block_u32(cb::present, 1);
  // 64 blocks of 0x2000 bytes are 512 KiB, which is 4 Mbit; keep the three values in step.
  set_block_u16(cb::size_mbits, 4);
  set_block_u32(cb::sector_size, kSectorSize);
  set_block_u16(cb::card_blocks, kCardBlocks);
  set_block_u32(cb::system_area, kSystemArea);
  set_block_u32(cb::step, 7);
  fill(kHeader, 0x2000, 0xFF);
  put_block(kDir0, formatted_dir(1));
  put_block(kDir1, formatted_dir(1));
  put_block(kFat0, formatted_fat(1));
  put_block(kFat1, formatted_fat(1));
  set_block_u32(cb::current_dir, kDir0);
  set_block_u32(cb::current_fat, kFat0);
}

void CardMachine::stub_checksum() {
  stub(guest::__CARDCheckSum, [](rt::Cpu& c) {
    const u32 data = c.regs.gpr[3], length = c.regs.gpr[4];
    std::vector<u8> bytes(length);
    for (u32 i = 0; i < length; ++i) bytes[i] = rt::read8(c, data + i);
    const std::array<u16, 2> s = checksums(bytes, 0, length);
    rt::write16(c, c.regs.gpr[6], s[1]);
    rt::write16(c, c.regs.gpr[5], s[0]);
  });
}

void CardMachine::claim_control_blocks() {
  stub(guest::__CARDPutControlBlock, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4]; });
  if (lockstep()) return;
  stub(guest::__CARDGetControlBlock, [](rt::Cpu& c) {
    const u32 chan = c.regs.gpr[3], word = c.regs.gpr[4];
    const u32 card = block_of(chan);
    // The channel is tested first, so no control block past the second is read.
    if (chan > 1 || rt::read32(c, card + cb::disk_id) == 0) {
      c.regs.gpr[3] = u32(-128);
    } else if (rt::read32(c, card + cb::present) == 0) {
      c.regs.gpr[3] = u32(-3);
    } else if (rt::read32(c, card + cb::status) == u32(-1)) {
      c.regs.gpr[3] = u32(-1);
    } else {
      rt::write32(c, card + cb::status, u32(-1));
      rt::write32(c, card + cb::done_callback, 0);
      rt::write32(c, word, card);
      c.regs.gpr[3] = 0;
    }
  });
}

void CardMachine::put_entry(u32 dir, u32 n, const FileEntry& e) { set_bytes(dir + 64 * n, entry_bytes(e)); }

void CardMachine::reseal_dir(u32 dir) {
  std::vector<u8> bytes = block_bytes(dir);
  seal_dir(bytes);
  put_block(dir, bytes);
}

void CardMachine::reseal_fat(u32 fat) {
  std::vector<u8> bytes = block_bytes(fat);
  seal_fat(bytes);
  put_block(fat, bytes);
}

// Copy 0 is sealed before it is copied, so both copies carry valid checksums. Changes made only to
// copy 1 are lost.
void CardMachine::mirror_tables() {
  reseal_dir(kDir0);
  reseal_fat(kFat0);
  put_block(kDir1, block_bytes(kDir0));
  put_block(kFat1, block_bytes(kFat0));
  set_block_u32(cb::current_dir, kDir0);
  set_block_u32(cb::current_fat, kFat0);
}

}  // namespace korv::game::card_testing
