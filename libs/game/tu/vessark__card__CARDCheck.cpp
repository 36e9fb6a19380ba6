// The checks of a mounted card's system blocks: the checksum rule, the
// header against the slot's flash identity, the choice of the current
// directory and allocation-table copies, and the check-and-repair that
// rebuilds the allocation table from the files' block chains.
#include <array>

#include <optional>

#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/records/card_file_system.h"
#include "game/shared/card_calls.h"
#include "game/shared/card_serial.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_card_CARDCheck {
namespace {

namespace at {
constexpr u32 __CARDCheckSum = 0x80355020;
constexpr u32 VerifyID = 0x803551D0;
constexpr u32 VerifyDir = 0x80355454;
constexpr u32 VerifyFAT = 0x80355694;
constexpr u32 __CARDVerify = 0x80355918;
constexpr u32 CARDCheckExAsync = 0x803559A4;
constexpr u32 CARDCheckAsync = 0x80355F34;
constexpr u32 memset = 0x80003100;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 OSGetFontEncode = 0x8034730C;
constexpr u32 __OSLockSramEx = 0x80348D98;
constexpr u32 __OSUnlockSramEx = 0x80349120;
constexpr u32 __CARDUpdateDir = 0x80354F5C;
constexpr u32 __CARDUpdateFatBlock = 0x80354D10;
constexpr u32 __CARDBlock = 0x804A8B38;
}  // namespace at

namespace ccb = card_control_block;
namespace area = card_system_area;

constexpr u32 kFlashIdBytes = 12;

u32 half(Cpu& cpu, u32 addr) { return rt::read16(cpu, addr); }
void set_half(Cpu& cpu, u32 addr, u32 value) { rt::write16(cpu, addr, u16(value)); }
i32 counter(Cpu& cpu, u32 addr) { return i16(rt::read16(cpu, addr)); }

// The checksum rule with its stores: the sums kept in the two halfwords,
// each pass reading them back; a result of 0xFFFF is stored as 0.
void check_sum(Cpu& cpu, u32 data, u32 length, u32 sum, u32 inv) {
  set_half(cpu, inv, 0);
  set_half(cpu, sum, 0);
  const i32 halfwords = i32(length) / 2;
  for (i32 i = 0; i < halfwords; ++i) {
    const u32 w = half(cpu, data + 2 * u32(i));
    set_half(cpu, sum, half(cpu, sum) + w);
    set_half(cpu, inv, half(cpu, inv) + (~w & 0xFFFF));
  }
  if (half(cpu, sum) == 0xFFFF) set_half(cpu, sum, 0);
  if (half(cpu, inv) == 0xFFFF) set_half(cpu, inv, 0);
}

// The same rule kept in registers, as the allocation-table check inlines it.
struct Sums {
  u32 sum;
  u32 inv;
};
Sums sums(Cpu& cpu, u32 data, u32 length) {
  u32 sum = 0;
  u32 inv = 0;
  for (u32 i = 0; i < length / 2; ++i) {
    const u32 w = half(cpu, data + 2 * i);
    sum += w;
    inv += ~w & 0xFFFF;
  }
  sum &= 0xFFFF;
  inv &= 0xFFFF;
  return {sum == 0xFFFF ? 0 : sum, inv == 0xFFFF ? 0 : inv};
}

// r3 data, r4 length, r5 and r6 the checksum and its inverse (u16).
void __CARDCheckSum(Cpu& cpu) { check_sum(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.gpr[6]); }

// r3 control block: the header sound, of this size, of the console's
// encoding, and its serial that of the slot's flash identity; r3 = 0, -6 or
// -13.
void VerifyID(Cpu& cpu) {
  constexpr u32 F = at::VerifyID;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 b = cpu.regs.gpr[3];
  const u32 sp = cpu.regs.gpr[1];
  const u32 id = word(cpu, b + ccb::workBuffer);
  if (half(cpu, id + card_header::device_id) != 0 ||
      half(cpu, id + card_header::size_mbits) != half(cpu, b + ccb::sizeMbits)) {
    cpu.regs.gpr[3] = card::kBroken;
    return;
  }
  check_sum(cpu, id, card_header::kChecked, sp + 8, sp + 12);
  if (half(cpu, id + card_header::checksum) != half(cpu, sp + 8) ||
      half(cpu, id + card_header::checksum_inv) != half(cpu, sp + 12)) {
    cpu.regs.gpr[3] = card::kBroken;
    return;
  }
  const u32 encoding = call_args<F, at::OSGetFontEncode>(cpu) & 0xFFFF;
  if (encoding != half(cpu, id + card_header::encoding)) {
    cpu.regs.gpr[3] = card::kEncoding;
    return;
  }
  u64 state = rt::read64(cpu, id + card_header::format_time);
  const u32 channel = u32(i32(b - at::__CARDBlock) / i32(ccb::kBytes));
  const u32 flash = call_args<F, at::__OSLockSramEx>(cpu) + kFlashIdBytes * channel;
  const UnnamedCallees& shifts = unnamed_callees<F>(cpu);
  for (u32 i = 0; i < kFlashIdBytes; ++i) {
    state = card::serial_step(cpu, shifts, 0, state);
    if (rt::read8(cpu, id + i) != u8(rt::read8(cpu, flash + i) + u32(state))) {
      call_args<F, at::__OSUnlockSramEx, 0>(cpu, 0);
      cpu.regs.gpr[3] = card::kBroken;
      return;
    }
    state = u32(card::serial_step(cpu, shifts, 1, state)) & card::kSerialMask;
  }
  call_args<F, at::__OSUnlockSramEx, 1>(cpu, 0);
  cpu.regs.gpr[3] = card::kReady;
}

// r3 control block, r4 the word for the current copy's index or 0: the two
// directory copies checked; with both sound and none chosen, the one with
// the smaller counter (copy 1 on a tie) becomes current with the other's
// bytes. r3 = the number of damaged copies.
void VerifyDir(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 b = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 sp = cpu.regs.gpr[1];
  u32 errors = 0;
  u32 current = 0;
  std::array<u32, 2> dir{};
  for (u32 i = 0; i < 2; ++i) {
    dir[i] = word(cpu, b + ccb::workBuffer) + area::kBlockBytes * (i + 1);
    set_word(cpu, sp + 28 + 4 * i, dir[i]);
    const u32 check = dir[i] + card_dir::check;
    set_word(cpu, sp + 20 + 4 * i, check);
    check_sum(cpu, dir[i], card_dir::kChecked, sp + 8, sp + 12);
    if (half(cpu, check + 0x3C) != half(cpu, sp + 8) || half(cpu, check + 0x3E) != half(cpu, sp + 12)) {
      ++errors;
      current = i;
      set_word(cpu, b + ccb::dirBlock, 0);
    }
  }
  if (errors == 0) {
    if (word(cpu, b + ccb::dirBlock) != 0) {
      current = word(cpu, b + ccb::dirBlock) == dir[0] ? 0 : 1;
    } else {
      current = counter(cpu, dir[0] + card_dir::update_counter) >= counter(cpu, dir[1] + card_dir::update_counter);
      set_word(cpu, b + ccb::dirBlock, dir[current]);
      call_args<at::VerifyDir, at::memcpy>(cpu, dir[current], dir[1 - current], area::kBlockBytes);
    }
  }
  if (out != 0) set_word(cpu, out, current);
  cpu.regs.gpr[3] = errors;
}

// The allocation-table copies: as the directory's, a copy whose checksums
// match also needing free_blocks to count its free entries; the sums kept
// in registers.
void VerifyFAT(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 b = r.gpr[3];
  const u32 out = r.gpr[4];
  const SavedFrame frame = enter_saved_frame(cpu, 40, 29, 28);
  const u32 sp = r.gpr[1];
  u32 errors = 0;
  u32 current = 0;
  std::array<u32, 2> fat{};
  for (u32 i = 0; i < 2; ++i) {
    fat[i] = word(cpu, b + ccb::workBuffer) + area::fat0 + area::kBlockBytes * i;
    set_word(cpu, sp + 16 + 4 * i, fat[i]);
    const Sums s = sums(cpu, fat[i] + card_fat::update_counter, card_fat::kChecked);
    bool damaged =
        s.sum != half(cpu, fat[i] + card_fat::checksum) || s.inv != half(cpu, fat[i] + card_fat::checksum_inv);
    if (!damaged) {
      u32 free = 0;
      for (u32 block = area::kFirstDataBlock; block < half(cpu, b + ccb::sectorCount); ++block)
        if (half(cpu, fat[i] + 2 * block) == 0) ++free;
      damaged = free != half(cpu, fat[i] + card_fat::free_blocks);
    }
    if (damaged) {
      set_word(cpu, b + ccb::fatBlock, 0);
      current = i;
      ++errors;
    }
  }
  if (errors == 0) {
    if (word(cpu, b + ccb::fatBlock) != 0) {
      current = word(cpu, b + ccb::fatBlock) == fat[0] ? 0 : 1;
    } else {
      current =
          counter(cpu, fat[0] + card_fat::update_counter) - counter(cpu, fat[1] + card_fat::update_counter) < 0 ? 0 : 1;
      set_word(cpu, b + ccb::fatBlock, fat[current]);
      call_args<at::VerifyFAT, at::memcpy>(cpu, fat[current], fat[1 - current], area::kBlockBytes);
    }
  }
  if (out != 0) set_word(cpu, out, current);
  r.gpr[3] = errors;
  leave_saved_frame(cpu, frame);
}

// r3 control block: the mount's last check; r3 = VerifyID's refusal, -6 for
// a damaged copy, else 0.
void __CARDVerify(Cpu& cpu) {
  constexpr u32 F = at::__CARDVerify;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 b = cpu.regs.gpr[3];
  const u32 id = call_args<F, at::VerifyID, 0>(cpu, b);
  if (i32(id) < 0) {
    cpu.regs.gpr[3] = id;
    return;
  }
  const u32 directory_errors = call_args<F, at::VerifyDir, 0>(cpu, b, 0);
  const u32 errors = directory_errors + call_args<F, at::VerifyFAT, 0>(cpu, b, 0);
  cpu.regs.gpr[3] = errors != 0 ? card::kBroken : card::kReady;
}

// The repair's steps between taking the control block and the write-back;
// a failure gives it back with the result.
class CheckEx {
 public:
  CheckEx(Cpu& cpu, u32 sp) : cpu_(cpu), sp_(sp) {}
  void run();

 private:
  static constexpr u32 F = at::CARDCheckExAsync;
  template <u32 K>
  u32 give_back(u32 result) {
    return card::put_control_block<F, K>(cpu_, card_, result);
  }
  // The word at a frame slot.
  u32 slot(u32 offset) { return word(cpu_, sp_ + offset); }
  u32 dir_copy(u32 i) { return slot(40 + 4 * i); }
  u32 fat_copy(u32 i) { return slot(32 + 4 * i); }
  bool chains_sound(u32 map);
  bool entries_sound(u32 map);

  Cpu& cpu_;
  u32 sp_;
  u32 card_ = 0;
  bool fat_changed_ = false;
  bool dir_repaired_ = false;
  bool fat_repaired_ = false;
};

// Every file's chain walked, each block counted in the scratch map; a block
// out of range or used twice, or a chain of the wrong length, is damage.
bool CheckEx::chains_sound(u32 map) {
  const u32 blocks_at = card_ + ccb::sectorCount;
  for (u32 n = 0; n < card_dir::kEntries; ++n) {
    const u32 e = word(cpu_, card_ + ccb::dirBlock) + card_dir::kEntryBytes * n;
    if (rt::read8(cpu_, e) == card_dir_entry::kUnused) continue;
    u32 block = half(cpu_, e + card_dir_entry::first_block);
    u32 k = 0;
    while (block != card_fat::kLastBlock && k < half(cpu_, e + card_dir_entry::file_blocks)) {
      if (block < area::kFirstDataBlock || block >= half(cpu_, blocks_at)) {
        cpu_.regs.gpr[3] = give_back<2>(card::kBroken);
        return false;
      }
      set_half(cpu_, map + 2 * block, half(cpu_, map + 2 * block) + 1);
      if (half(cpu_, map + 2 * block) > 1) {
        cpu_.regs.gpr[3] = give_back<3>(card::kBroken);
        return false;
      }
      ++k;
      block = half(cpu_, word(cpu_, card_ + ccb::fatBlock) + 2 * block);
    }
    if (k != half(cpu_, e + card_dir_entry::file_blocks) || block != card_fat::kLastBlock) {
      cpu_.regs.gpr[3] = give_back<4>(card::kBroken);
      return false;
    }
  }
  return true;
}

// Blocks no file uses are freed; a used block's entry must be the chain's
// end or a data block; free_blocks is corrected.
bool CheckEx::entries_sound(u32 map) {
  const u32 fat = word(cpu_, card_ + ccb::fatBlock);
  u32 free = 0;
  for (u32 block = area::kFirstDataBlock; block < half(cpu_, card_ + ccb::sectorCount); ++block) {
    const u32 v = half(cpu_, fat + 2 * block);
    if (half(cpu_, map + 2 * block) == 0) {
      if (v != 0) {
        set_half(cpu_, fat + 2 * block, 0);
        fat_changed_ = true;
      }
      ++free;
    } else if (v != card_fat::kLastBlock && !(v >= area::kFirstDataBlock && v < half(cpu_, card_ + ccb::sectorCount))) {
      cpu_.regs.gpr[3] = give_back<5>(card::kBroken);
      return false;
    }
  }
  if (half(cpu_, fat + card_fat::free_blocks) != (free & 0xFFFF)) {
    set_half(cpu_, fat + card_fat::free_blocks, free);
    fat_changed_ = true;
  }
  return true;
}

void CheckEx::run() {
  rt::Regs& r = cpu_.regs;
  const u32 channel = r.gpr[25];
  const u32 xfer = r.gpr[26];
  const u32 callback = r.gpr[27];
  if (xfer != 0) set_word(cpu_, xfer, 0);
  const std::optional<u32> taken = card::take_control_block<F>(cpu_, channel, sp_ + 48);
  if (!taken) return;
  card_ = *taken;
  const u32 id = call_args<F, at::VerifyID, 1>(cpu_, card_);
  if (i32(id) < 0) {
    r.gpr[3] = give_back<0>(id);
    return;
  }
  r.gpr[31] = call_args<F, at::VerifyDir, 1>(cpu_, card_, sp_ + 24);
  const u32 errors = r.gpr[31] + call_args<F, at::VerifyFAT, 1>(cpu_, card_, sp_ + 28);
  if (errors > 1) {
    r.gpr[3] = give_back<1>(card::kBroken);
    return;
  }
  const u32 system = word(cpu_, card_ + ccb::workBuffer);
  set_word(cpu_, sp_ + 40, system + area::dir0);
  set_word(cpu_, sp_ + 32, system + area::fat0);
  set_word(cpu_, sp_ + 44, system + area::dir1);
  set_word(cpu_, sp_ + 36, system + area::fat1);
  if (errors == 1) {
    // The damaged copy is current now; its twin's bytes repair it.
    if (word(cpu_, card_ + ccb::dirBlock) == 0) {
      const u32 d = slot(24);
      set_word(cpu_, card_ + ccb::dirBlock, dir_copy(d));
      call_args<F, at::memcpy, 0>(cpu_, dir_copy(d), dir_copy(1 - d), area::kBlockBytes);
      dir_repaired_ = true;
    } else {
      const u32 f = slot(28);
      set_word(cpu_, card_ + ccb::fatBlock, fat_copy(f));
      call_args<F, at::memcpy, 1>(cpu_, fat_copy(f), fat_copy(1 - f), area::kBlockBytes);
      fat_repaired_ = true;
    }
  }
  r.gpr[29] = dir_repaired_;
  r.gpr[30] = fat_repaired_;
  // The copy that is not current becomes a map of block use counts.
  r.gpr[31] = fat_copy(1 - slot(28));
  const u32 map = r.gpr[31];
  call_args<F, at::memset>(cpu_, map, 0, area::kBlockBytes);
  if (!chains_sound(map) || !entries_sound(map)) return;
  r.gpr[28] = fat_changed_;
  const u32 fat = word(cpu_, card_ + ccb::fatBlock);
  if (fat_changed_)
    check_sum(cpu_, fat + card_fat::update_counter, card_fat::kChecked, fat, fat + card_fat::checksum_inv);
  const u32 f = slot(28);
  call_args<F, at::memcpy, 2>(cpu_, fat_copy(1 - f), fat_copy(f), area::kBlockBytes);

  if (dir_repaired_) {
    // A table changed above stays in memory only.
    if (xfer != 0) set_word(cpu_, xfer, area::kBlockBytes);
    r.gpr[3] = call_args<F, at::__CARDUpdateDir>(cpu_, channel, callback);
  } else if (fat_changed_ || fat_repaired_) {
    if (xfer != 0) set_word(cpu_, xfer, area::kBlockBytes);
    r.gpr[3] = call_args<F, at::__CARDUpdateFatBlock>(cpu_, channel, word(cpu_, card_ + ccb::fatBlock), callback);
  } else {
    give_back<6>(card::kReady);
    if (callback != 0) {
      const u32 level = disable_interrupts_from<F>(cpu_);
      set_args(cpu_, {channel, card::kReady});
      call_pointer_from<F>(cpu_, callback);
      restore_interrupts_from<F>(cpu_, level);
    }
    r.gpr[3] = card::kReady;
  }
}

// r3 channel, r4 the word for the bytes written or 0, r5 callback or 0:
// checks the card, repairs one damaged copy from its twin, rebuilds the
// allocation table and writes back the one table that changed; r3 = 0 or a
// refusal.
void CARDCheckExAsync(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 88, 25, 60);
  r.gpr[25] = r.gpr[3];
  r.gpr[26] = r.gpr[4];
  r.gpr[27] = r.gpr[5];
  r.gpr[28] = 0;
  r.gpr[29] = 0;
  r.gpr[30] = 0;
  CheckEx(cpu, r.gpr[1]).run();
  leave_saved_frame(cpu, frame);
}

// r3 channel, r4 callback or 0.
void CARDCheckAsync(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<at::CARDCheckAsync, at::CARDCheckExAsync>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[1] + 16, cpu.regs.gpr[4]);
}

constexpr Port kPorts[] = {
    {at::__CARDCheckSum, __CARDCheckSum, rt::return_kind::none},
    {at::VerifyID, VerifyID, rt::return_kind::r3},
    {at::VerifyDir, VerifyDir, rt::return_kind::r3},
    {at::VerifyFAT, VerifyFAT, rt::return_kind::r3},
    {at::__CARDVerify, __CARDVerify, rt::return_kind::r3},
    {at::CARDCheckExAsync, CARDCheckExAsync, rt::return_kind::r3},
    {at::CARDCheckAsync, CARDCheckAsync, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDCheck
