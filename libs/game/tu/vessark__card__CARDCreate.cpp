// Creating a card file: a free directory entry reserved for a name of this
// game, a chain of blocks allocated, then the entry completed, the caller's
// handle opened and the directory written.
#include "game/port.h"
#include "game/records/card_control_block.h"
#include "game/records/card_file_system.h"
#include "game/shared/card_calls.h"
#include "game/shared/guest_calls.h"
#include "game/shared/unnamed_callee.h"

namespace korv::game::tu::u_vessark_card_CARDCreate {
namespace {

namespace at {
constexpr u32 CreateCallbackFat = 0x80357708;
constexpr u32 CARDCreateAsync = 0x80357838;
constexpr u32 memcpy = 0x800031F4;
constexpr u32 memcmp = 0x803238C8;
constexpr u32 __CARDDefaultApiCallback = 0x80352270;
constexpr u32 __CARDAllocBlock = 0x80354B5C;
constexpr u32 __CARDUpdateDir = 0x80354F5C;
constexpr u32 __CARDCompareFileName = 0x80357154;
}  // namespace at

namespace ccb = card_control_block;
namespace entry = card_dir_entry;
namespace handle = card_file_handle;

// The C library's strlen and strncpy, in the order CARDCreateAsync first
// calls them.
constexpr u32 kStrlen = 0;
constexpr u32 kStrncpy = 1;
constexpr u32 kNoEntry = 0xFFFF;

// The allocation table's write ended (r3 channel, r4 result): the entry
// becomes this game's public file with its first block, the handle opens on
// it and the directory is written, whose completion calls the callback.
void CreateCallbackFat(Cpu& cpu) {
  constexpr u32 F = at::CreateCallbackFat;
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 channel = cpu.regs.gpr[3];
  u32 result = cpu.regs.gpr[4];
  const u32 b = ccb::of_channel(channel);
  const u32 callback = word(cpu, b + ccb::operationCallback);
  set_word(cpu, b + ccb::operationCallback, 0);
  if (i32(result) >= 0) {
    const u32 dir = card::dir_block<F>(cpu, b);
    const u32 e = dir + card_dir::kEntryBytes * rt::read16(cpu, b + ccb::new_file_no);
    const u32 identity = word(cpu, b + ccb::diskId);
    call_args<F, at::memcpy, 0>(cpu, e + entry::game_code, identity, 4);
    call_args<F, at::memcpy, 1>(cpu, e + entry::maker_code, identity + 4, 2);
    rt::write8(cpu, e + entry::attributes, entry::kPublic);
    rt::write8(cpu, e + entry::copy_count, 0);
    rt::write16(cpu, e + entry::first_block, rt::read16(cpu, b + ccb::alloc_start));
    rt::write8(cpu, e + entry::banner_flags, 0);
    set_word(cpu, e + entry::image_offset, 0xFFFFFFFF);
    rt::write16(cpu, e + entry::icon_formats, 0);
    rt::write16(cpu, e + entry::icon_speeds, 0);
    set_word(cpu, e + entry::comment_offset, 0xFFFFFFFF);
    rt::write16(cpu, e + entry::icon_speeds, u16((rt::read16(cpu, e + entry::icon_speeds) & ~3u) | 1));
    const u32 h = word(cpu, b + ccb::file_handle);
    set_word(cpu, h + handle::offset, 0);
    rt::write16(cpu, h + handle::block, rt::read16(cpu, e + entry::first_block));
    set_word(cpu, e + entry::mod_time, card::seconds_now<F>(cpu));
    result = call_args<F, at::__CARDUpdateDir>(cpu, channel, callback);
    if (i32(result) >= 0) return;
  }
  card::put_control_block<F>(cpu, b, result);
  if (callback != 0) call_callback(cpu, callback, channel, result);
}

constexpr u32 F = at::CARDCreateAsync;

// The directory searched: the lowest unused entry, or -7 for a file of
// this game with the name (the block given back with it).
bool find_free_entry(Cpu& cpu, u32 b, u32 dir, u32 name, u32& result) {
  rt::Regs& r = cpu.regs;
  r.gpr[30] = kNoEntry;
  const u32 identity = word(cpu, b + ccb::diskId);
  for (r.gpr[23] = 0; u16(r.gpr[23]) < card_dir::kEntries; ++r.gpr[23]) {
    r.gpr[24] = dir + card_dir::kEntryBytes * r.gpr[23];
    const u32 e = r.gpr[24];
    if (rt::read8(cpu, e) == entry::kUnused) {
      if (u16(r.gpr[30]) == kNoEntry) r.gpr[30] = r.gpr[23];
      continue;
    }
    // The codes are compared even without a disc identity.
    if (call_args<F, at::memcmp, 0>(cpu, e + entry::game_code, identity, 4) == 0 &&
        call_args<F, at::memcmp, 1>(cpu, e + entry::maker_code, identity + 4, 2) == 0 &&
        call_args<F, at::__CARDCompareFileName>(cpu, e, name) != 0) {
      result = card::put_control_block<F, 0>(cpu, b, card::kExists);
      return false;
    }
  }
  return true;
}

// r3 channel, r4 name, r5 size in bytes, r6 handle, r7 callback or 0; r3 =
// 0 when the allocation started, else an error.
void CARDCreateAsync(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 72, 23, 36);
  r.gpr[25] = r.gpr[3];
  r.gpr[26] = r.gpr[4];
  r.gpr[27] = r.gpr[5];
  r.gpr[28] = r.gpr[6];
  r.gpr[29] = r.gpr[7];
  const u32 channel = r.gpr[25];
  const u32 name = r.gpr[26];
  const u32 size = r.gpr[27];
  const u32 h = r.gpr[28];
  const u32 callback = r.gpr[29];
  const u32 slot = r.gpr[1] + 28;
  const UnnamedCallees& library = unnamed_callees<F>(cpu);
  u32 result;
  r.gpr[3] = name;
  call_unnamed(cpu, library, kStrlen, 0);
  if (r.gpr[3] > entry::kNameBytes) {
    result = card::kNameTooLong;
  } else if (result = card::get_control_block<F>(cpu, channel, slot); i32(result) >= 0) {
    const u32 b = word(cpu, slot);
    const u32 sector = word(cpu, b + ccb::sectorBytes);
    if (size == 0 || ppc::divwu(size, sector) * sector != size) {
      // The block stays held.
      result = card::kFatal;
    } else if (r.gpr[31] = card::dir_block<F>(cpu, b); find_free_entry(cpu, b, r.gpr[31], name, result)) {
      const u32 free = r.gpr[30];
      if (u16(free) == kNoEntry) {
        result = card::put_control_block<F, 1>(cpu, b, card::kNoEntry);
      } else if (sector * rt::read16(cpu, card::fat_block<F>(cpu, b) + card_fat::free_blocks) < size) {
        result = card::put_control_block<F, 2>(cpu, b, card::kInsufficientSpace);
      } else {
        set_word(cpu, b + ccb::operationCallback, callback != 0 ? callback : at::__CARDDefaultApiCallback);
        const u32 e = r.gpr[31] + card_dir::kEntryBytes * free;
        rt::write16(cpu, b + ccb::new_file_no, u16(free));
        rt::write16(cpu, e + entry::file_blocks, u16(ppc::divwu(size, sector)));
        r.gpr[3] = e + entry::file_name;
        r.gpr[4] = name;
        r.gpr[5] = entry::kNameBytes;
        call_unnamed(cpu, library, kStrncpy, 0);
        set_word(cpu, b + ccb::file_handle, h);
        set_word(cpu, h + handle::channel, channel);
        set_word(cpu, h + handle::file_no, free);
        r.gpr[29] = free;
        result = call_args<F, at::__CARDAllocBlock>(cpu, channel, ppc::divwu(size, sector), at::CreateCallbackFat);
        if (i32(result) < 0) result = card::put_control_block<F, 3>(cpu, b, result);
      }
    }
  }
  r.gpr[3] = result;
  leave_saved_frame(cpu, frame);
}

constexpr Port kPorts[] = {
    {at::CreateCallbackFat, CreateCallbackFat, rt::return_kind::none},
    {at::CARDCreateAsync, CARDCreateAsync, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_card_CARDCreate
