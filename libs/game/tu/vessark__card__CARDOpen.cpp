// Finding files in a mounted card's directory, the access rule (a game may
// use its own files, and others' public ones), and opening and closing a
// file into the caller's handle.
#include <optional>

#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/records/card_file_system.h"
#include "game/shared/card_calls.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_card_CARDOpen {
namespace {

namespace at {
constexpr u32 __CARDCompareFileName = 0x80357154;
constexpr u32 __CARDAccess = 0x803571BC;
constexpr u32 __CARDIsPublic = 0x80357254;
constexpr u32 __CARDGetFileNo = 0x80357284;
constexpr u32 CARDFastOpen = 0x803573D4;
constexpr u32 CARDOpen = 0x80357534;
constexpr u32 CARDClose = 0x803576AC;
constexpr u32 __CARDIsOpened = 0x80357700;
constexpr u32 memcmp = 0x803238C8;
constexpr u32 __CARDDiskNone = 0x804A8D58;
}  // namespace at

namespace ccb = card_control_block;
namespace entry = card_dir_entry;
namespace handle = card_file_handle;

constexpr u32 kLastFileNo = 126;
constexpr u32 kClosed = 0xFFFFFFFF;

// The entry's file_name against the terminated string at name, byte for
// byte; a 32-byte name on the card matches only a name of exactly 32.
bool same_name(Cpu& cpu, u32 e, u32 name) {
  for (u32 k = 0; k < entry::kNameBytes; ++k) {
    const u8 a = rt::read8(cpu, name + k);
    if (a != rt::read8(cpu, e + entry::file_name + k)) return false;
    if (a == 0) return true;
  }
  return rt::read8(cpu, name + entry::kNameBytes) == 0;
}

// The access rule: an unused entry -4; with no disc identity set every used
// entry 0; else the entry's game and maker codes against the identity's,
// compared by the guest's memcmp (from the K-th pair of its call sites).
template <u32 Function, u32 K = 0>
u32 access(Cpu& cpu, u32 b, u32 e) {
  if (rt::read8(cpu, e) == entry::kUnused) return card::kNoFile;
  const u32 identity = word(cpu, b + ccb::diskId);
  if (identity == at::__CARDDiskNone) return card::kReady;
  if (call_args<Function, at::memcmp, 2 * K>(cpu, e + entry::game_code, identity, 4) != 0) return card::kNoPermission;
  if (call_args<Function, at::memcmp, 2 * K + 1>(cpu, e + entry::maker_code, identity + 4, 2) != 0)
    return card::kNoPermission;
  return card::kReady;
}

u32 public_rule(Cpu& cpu, u32 e) {
  if (rt::read8(cpu, e) == entry::kUnused) return card::kNoFile;
  return (rt::read8(cpu, e + entry::attributes) & entry::kPublic) != 0 ? card::kReady : card::kNoPermission;
}

// A valid first block is a data block of the card.
bool first_block_valid(Cpu& cpu, u32 b, u32 e) {
  const u32 first = rt::read16(cpu, e + entry::first_block);
  return first >= card_system_area::kFirstDataBlock && first < rt::read16(cpu, b + ccb::sectorCount);
}

void open_handle(Cpu& cpu, u32 h, u32 channel, u32 file_no, u32 e) {
  set_word(cpu, h + handle::channel, channel);
  set_word(cpu, h + handle::file_no, file_no);
  set_word(cpu, h + handle::offset, 0);
  rt::write16(cpu, h + handle::block, rt::read16(cpu, e + entry::first_block));
}

// r3 entry, r4 name; r3 = 1 when they match.
void __CARDCompareFileName(Cpu& cpu) { cpu.regs.gpr[3] = same_name(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]) ? 1 : 0; }

// r3 control block, r4 entry; r3 = 0, -4 or -10.
void __CARDAccess(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = access<at::__CARDAccess>(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]);
}

// r3 entry; r3 = 0 for a public file, -4 or -10.
void __CARDIsPublic(Cpu& cpu) { cpu.regs.gpr[3] = public_rule(cpu, cpu.regs.gpr[3]); }

// r3 control block, r4 name, r5 the word for the entry number: the first
// accessible entry of that name; r3 = 0, -3 or -4.
void __CARDGetFileNo(Cpu& cpu) {
  constexpr u32 F = at::__CARDGetFileNo;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 b = cpu.regs.gpr[3];
  const u32 name = cpu.regs.gpr[4];
  const u32 out = cpu.regs.gpr[5];
  if (word(cpu, b + ccb::isAttached) == 0) {
    cpu.regs.gpr[3] = card::kNoCard;
    return;
  }
  const u32 dir = card::dir_block<F>(cpu, b);
  for (u32 n = 0; n < card_dir::kEntries; ++n) {
    const u32 e = dir + card_dir::kEntryBytes * n;
    if (i32(access<F>(cpu, b, e)) < 0) continue;
    if (!same_name(cpu, e, name)) continue;
    set_word(cpu, out, n);
    cpu.regs.gpr[3] = card::kReady;
    return;
  }
  cpu.regs.gpr[3] = card::kNoFile;
}

// r3 channel, r4 entry number, r5 handle: opens by number, another game's
// public file included; r3 = 0 or an error.
void CARDFastOpen(Cpu& cpu) {
  constexpr u32 F = at::CARDFastOpen;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 channel = cpu.regs.gpr[3];
  const u32 file_no = cpu.regs.gpr[4];
  const u32 h = cpu.regs.gpr[5];
  if (file_no > kLastFileNo) {
    cpu.regs.gpr[3] = card::kFatal;
    return;
  }
  set_word(cpu, h + handle::channel, kClosed);
  const u32 slot = cpu.regs.gpr[1] + 20;
  const std::optional<u32> taken = card::take_control_block<F>(cpu, channel, slot);
  if (!taken) return;
  const u32 b = *taken;
  const u32 e = card::dir_block<F>(cpu, b) + card_dir::kEntryBytes * file_no;
  u32 result = access<F>(cpu, b, e);
  if (result == card::kNoPermission) result = public_rule(cpu, e);
  if (i32(result) >= 0) {
    if (first_block_valid(cpu, b, e)) {
      open_handle(cpu, h, channel, file_no, e);
      result = card::kReady;
    } else {
      result = card::kBroken;
    }
  }
  cpu.regs.gpr[3] = card::put_control_block<F>(cpu, b, result);
}

// r3 channel, r4 name, r5 handle: opens this game's file of that name; r3 =
// 0 or an error.
void CARDOpen(Cpu& cpu) {
  constexpr u32 F = at::CARDOpen;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 channel = cpu.regs.gpr[3];
  const u32 name = cpu.regs.gpr[4];
  const u32 h = cpu.regs.gpr[5];
  const u32 sp = cpu.regs.gpr[1];
  set_word(cpu, h + handle::channel, kClosed);
  const std::optional<u32> taken = card::take_control_block<F>(cpu, channel, sp + 20);
  if (!taken) return;
  const u32 b = *taken;
  u32 result = card::kNoFile;
  if (word(cpu, b + ccb::isAttached) == 0) {
    result = card::kNoCard;
  } else {
    const u32 dir = card::dir_block<F, 0>(cpu, b);
    for (u32 n = 0; n < card_dir::kEntries; ++n) {
      const u32 e = dir + card_dir::kEntryBytes * n;
      if (i32(access<F>(cpu, b, e)) < 0) continue;
      if (call_args<F, at::__CARDCompareFileName>(cpu, e, name) == 0) continue;
      set_word(cpu, sp + 8, n);
      const u32 dir_again = card::dir_block<F, 1>(cpu, b);
      const u32 found = dir_again + card_dir::kEntryBytes * word(cpu, sp + 8);
      if (first_block_valid(cpu, b, found)) {
        open_handle(cpu, h, channel, word(cpu, sp + 8), found);
        result = card::kReady;
      } else {
        result = card::kBroken;
      }
      break;
    }
  }
  cpu.regs.gpr[3] = card::put_control_block<F>(cpu, b, result);
}

// r3 handle; r3 = 0, or the refusal of its channel's block (the handle
// then stays as it was).
void CARDClose(Cpu& cpu) {
  constexpr u32 F = at::CARDClose;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 h = cpu.regs.gpr[3];
  const u32 slot = cpu.regs.gpr[1] + 12;
  const std::optional<u32> taken = card::take_control_block<F>(cpu, word(cpu, h + handle::channel), slot);
  if (!taken) return;
  set_word(cpu, h + handle::channel, kClosed);
  cpu.regs.gpr[3] = card::put_control_block<F>(cpu, *taken, card::kReady);
}

constexpr Port kPorts[] = {
    {at::__CARDCompareFileName, __CARDCompareFileName, rt::return_kind::r3},
    {at::__CARDAccess, __CARDAccess, rt::return_kind::r3},
    {at::__CARDIsPublic, __CARDIsPublic, rt::return_kind::r3},
    {at::__CARDGetFileNo, __CARDGetFileNo, rt::return_kind::r3},
    {at::CARDFastOpen, CARDFastOpen, rt::return_kind::r3},
    {at::CARDOpen, CARDOpen, rt::return_kind::r3},
    {at::CARDClose, CARDClose, rt::return_kind::r3},
    {at::__CARDIsOpened, rt::return_zero_port, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDOpen
