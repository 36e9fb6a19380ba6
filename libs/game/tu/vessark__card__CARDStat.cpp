// A card file's status: the entry's names, size, time and image fields
// copied out, the places of its banner, icons and palettes derived from the
// image formats, and the image and comment fields written back.
#include <optional>

#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/records/card_file_status.h"
#include "game/records/card_file_system.h"
#include "game/shared/card_calls.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vessark_card_CARDStat {
namespace {

namespace at {
constexpr u32 UpdateIconOffsets = 0x80358400;
constexpr u32 CARDGetStatus = 0x803585F8;
constexpr u32 CARDSetStatusAsync = 0x80358724;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 __CARDUpdateDir = 0x80354F5C;
constexpr u32 __CARDAccess = 0x803571BC;
constexpr u32 __CARDIsPublic = 0x80357254;
}  // namespace at

namespace ccb = card_control_block;
namespace entry = card_dir_entry;
namespace file_status = card_file_status;

constexpr u32 kNone = 0xFFFFFFFF;
constexpr u32 kLastFileNo = 126;
constexpr u32 kIcons = 8;
constexpr u32 kIconsPerPass = 4;
// Image formats (2 bits): 1 with a palette, 2 without.
constexpr u32 kPaletted = 1;
constexpr u32 kDirect = 2;

// r3 entry, r4 status: where the banner, its palette, each icon, the icons'
// palette and the data lie in the file, laid out from the entry's
// image_offset by the entry's formats.
void UpdateIconOffsets(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const u32 e = r.gpr[3];
  const u32 status = r.gpr[4];
  u32 p = word(cpu, e + entry::image_offset);
  if (p == kNone) {
    rt::write8(cpu, status + file_status::banner_flags, 0);
    p = 0;
    rt::write16(cpu, status + file_status::icon_formats, 0);
    rt::write16(cpu, status + file_status::icon_speeds, 0);
  }
  switch (rt::read8(cpu, e + entry::banner_flags) & 3) {
    case kPaletted:
      set_word(cpu, status + file_status::banner_offset, p);
      set_word(cpu, status + file_status::banner_palette_offset, p + 3072);
      p += 3584;
      break;
    case kDirect:
      set_word(cpu, status + file_status::banner_offset, p);
      set_word(cpu, status + file_status::banner_palette_offset, kNone);
      p += 6144;
      break;
    default:
      set_word(cpu, status + file_status::banner_offset, kNone);
      set_word(cpu, status + file_status::banner_palette_offset, kNone);
  }
  // The guest's loop takes four icons a pass, twice.
  bool palette = false;
  r.ctr = kIcons / kIconsPerPass;
  for (u32 i = 0; i < kIcons; ++i) {
    const u32 format = (rt::read16(cpu, e + entry::icon_formats) >> (2 * i)) & 3;
    const u32 slot = status + file_status::icon_offset + 4 * i;
    if (format == kPaletted) {
      set_word(cpu, slot, p);
      p += 1024;
      palette = true;
    } else if (format == kDirect) {
      set_word(cpu, slot, p);
      p += 2048;
    } else {
      set_word(cpu, slot, kNone);
    }
    if (i % kIconsPerPass == kIconsPerPass - 1) --r.ctr;
  }
  if (palette) {
    set_word(cpu, status + file_status::icon_palette_offset, p);
    p += 512;
  } else {
    set_word(cpu, status + file_status::icon_palette_offset, kNone);
  }
  set_word(cpu, status + file_status::data_offset, p);
  leave_block_port(cpu, entry_lr);
}

// r3 channel, r4 entry number, r5 status: the file's status (another game's
// public file included); r3 = 0 or an error.
void CARDGetStatus(Cpu& cpu) {
  constexpr u32 F = at::CARDGetStatus;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3];
  const u32 file_no = cpu.regs.gpr[4];
  const u32 status = cpu.regs.gpr[5];
  if (file_no > kLastFileNo) {
    cpu.regs.gpr[3] = card::kFatal;
    return;
  }
  const u32 slot = cpu.regs.gpr[1] + 20;
  const std::optional<u32> taken = card::take_control_block<F>(cpu, channel, slot);
  if (!taken) return;
  const u32 b = *taken;
  const u32 e = card::dir_block<F>(cpu, b) + card_dir::kEntryBytes * file_no;
  u32 result = call_args<F, at::__CARDAccess>(cpu, b, e);
  if (result == card::kNoPermission) result = call_args<F, at::__CARDIsPublic>(cpu, e);
  if (i32(result) >= 0) {
    call_args<F, at::memcpy, 0>(cpu, status + file_status::game_code, e + entry::game_code, 4);
    call_args<F, at::memcpy, 1>(cpu, status + file_status::maker_code, e + entry::maker_code, 2);
    set_word(cpu, status + file_status::file_bytes,
        rt::read16(cpu, e + entry::file_blocks) * word(cpu, b + ccb::sectorBytes));
    call_args<F, at::memcpy, 2>(cpu, status + file_status::file_name, e + entry::file_name, entry::kNameBytes);
    set_word(cpu, status + file_status::mod_time, word(cpu, e + entry::mod_time));
    rt::write8(cpu, status + file_status::banner_flags, rt::read8(cpu, e + entry::banner_flags));
    set_word(cpu, status + file_status::image_offset, word(cpu, e + entry::image_offset));
    rt::write16(cpu, status + file_status::icon_formats, rt::read16(cpu, e + entry::icon_formats));
    rt::write16(cpu, status + file_status::icon_speeds, rt::read16(cpu, e + entry::icon_speeds));
    set_word(cpu, status + file_status::comment_offset, word(cpu, e + entry::comment_offset));
    call_args<F, at::UpdateIconOffsets>(cpu, e, status);
  }
  cpu.regs.gpr[3] = card::put_control_block<F>(cpu, b, result);
}

// r3 channel, r4 entry number, r5 status, r6 callback or 0: the status's
// image and comment fields into this game's entry, its time stamped and the
// directory written; r3 = 0 when the write started.
void CARDSetStatusAsync(Cpu& cpu) {
  constexpr u32 F = at::CARDSetStatusAsync;
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 channel = cpu.regs.gpr[3];
  const u32 file_no = cpu.regs.gpr[4];
  const u32 status = cpu.regs.gpr[5];
  const u32 callback = cpu.regs.gpr[6];
  const u32 image = word(cpu, status + file_status::image_offset);
  const u32 comment = word(cpu, status + file_status::comment_offset);
  // Images begin in the file's first 512 bytes; a comment at least 64 bytes
  // before the end of an 8 KiB block.
  if (file_no > kLastFileNo || (image != kNone && image > 511) || (comment != kNone && (comment & 0x1FFF) > 0x1FC0)) {
    cpu.regs.gpr[3] = card::kFatal;
    return;
  }
  const u32 slot = cpu.regs.gpr[1] + 24;
  const std::optional<u32> taken = card::take_control_block<F>(cpu, channel, slot);
  if (!taken) return;
  const u32 b = *taken;
  const u32 e = card::dir_block<F>(cpu, b) + card_dir::kEntryBytes * file_no;
  u32 result = call_args<F, at::__CARDAccess>(cpu, b, e);
  if (i32(result) < 0) {
    cpu.regs.gpr[3] = card::put_control_block<F, 0>(cpu, b, result);
    return;
  }
  rt::write8(cpu, e + entry::banner_flags, rt::read8(cpu, status + file_status::banner_flags));
  set_word(cpu, e + entry::image_offset, word(cpu, status + file_status::image_offset));
  rt::write16(cpu, e + entry::icon_formats, rt::read16(cpu, status + file_status::icon_formats));
  rt::write16(cpu, e + entry::icon_speeds, rt::read16(cpu, status + file_status::icon_speeds));
  set_word(cpu, e + entry::comment_offset, word(cpu, status + file_status::comment_offset));
  call_args<F, at::UpdateIconOffsets>(cpu, e, status);
  if (word(cpu, e + entry::image_offset) == kNone)
    rt::write16(cpu, e + entry::icon_speeds, u16((rt::read16(cpu, e + entry::icon_speeds) & ~3u) | 1));
  set_word(cpu, e + entry::mod_time, card::seconds_now<F>(cpu));
  result = call_args<F, at::__CARDUpdateDir>(cpu, channel, callback);
  if (i32(result) < 0) card::put_control_block<F, 1>(cpu, b, result);
  cpu.regs.gpr[3] = result;
}

constexpr Port kPorts[] = {
    {at::UpdateIconOffsets, UpdateIconOffsets, rt::return_kind::none},
    {at::CARDGetStatus, CARDGetStatus, rt::return_kind::r3},
    {at::CARDSetStatusAsync, CARDSetStatusAsync, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDStat
