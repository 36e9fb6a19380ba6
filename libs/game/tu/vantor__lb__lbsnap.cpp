// Match snapshots on the memory card: the captured picture encoded with the
// stage, item and fighter kinds, a banner and a dated comment; per-slot lists
// of the card's snapshot files with card-change detection; and the
// descriptions handed to the card tasks that save, load and delete them.
#include "game/port.h"
#include "game/shared/guest_int64.h"
#include "game/shared/sdk_clock.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_lb_lbsnap {
namespace {

namespace at {
// Guest addresses, not host pointers. The function ones also serve as template arguments that name
// the caller and the callee of a guest call.
constexpr u32 lbLang_IsSettingJP = 0x8000ADB4;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbCardNew_DeleteSnap = 0x8001B99C;
constexpr u32 lb_8001BB48 = 0x8001BB48;
constexpr u32 lb_8001BF04 = 0x8001BF04;
constexpr u32 lb_8001BFD8 = 0x8001BFD8;
constexpr u32 lb_8001C0F4 = 0x8001C0F4;
constexpr u32 lb_8001C4A8 = 0x8001C4A8;
constexpr u32 lbSnap_8001D2BC = 0x8001D2BC;
constexpr u32 lbSnap_8001D338 = 0x8001D338;
constexpr u32 lbSnap_8001D350 = 0x8001D350;
constexpr u32 lbSnap_8001D394 = 0x8001D394;
constexpr u32 lbSnap_8001D3B0 = 0x8001D3B0;
constexpr u32 lbSnap_8001D3CC = 0x8001D3CC;
constexpr u32 lbSnap_8001D3E8 = 0x8001D3E8;
constexpr u32 lbSnap_8001D40C = 0x8001D40C;
constexpr u32 lbSnap_8001D4A4 = 0x8001D4A4;
constexpr u32 lbSnap_8001D5FC = 0x8001D5FC;
constexpr u32 lbSnap_8001D7B0 = 0x8001D7B0;
constexpr u32 lbSnap_8001DA5C = 0x8001DA5C;
constexpr u32 lbSnap_8001DC0C = 0x8001DC0C;
constexpr u32 lbSnap_8001DE8C = 0x8001DE8C;
constexpr u32 lbSnap_8001DF20 = 0x8001DF20;
constexpr u32 lbSnap_8001DF6C = 0x8001DF6C;
constexpr u32 lbSnap_8001E058 = 0x8001E058;
constexpr u32 lbSnap_8001E204 = 0x8001E204;
constexpr u32 lbSnap_8001E210 = 0x8001E210;
constexpr u32 lbSnap_8001E218 = 0x8001E218;
constexpr u32 lbSnap_8001E27C = 0x8001E27C;
constexpr u32 lbSnap_8001E290 = 0x8001E290;
constexpr u32 ft_GetFtKindMask = 0x80087C1C;
constexpr u32 gm_GetStKind = 0x8016B004;
constexpr u32 it_8026C47C = 0x8026C47C;
constexpr u32 __div2i = 0x80322A08;
constexpr u32 sprintf = 0x80323CF4;
constexpr u32 DCFlushRange = 0x8034480C;
constexpr u32 OSGetTime = 0x8034C3F0;
constexpr u32 OSTicksToCalendarTime = 0x8034C668;
constexpr u32 CARDProbe = 0x80355F5C;
constexpr u32 __assert = 0x80388220;
constexpr u32 tul_803B51C8 = 0x803B51C8;
constexpr u32 tul_803B5C2C = 0x803B5C2C;
constexpr u32 tul_803B6BE4 = 0x803B6BE4;
constexpr u32 lbSnap_803BACC8 = 0x803BACC8;  // the card-file description
constexpr u32 lbSnap_80433380 = 0x80433380;  // the unit's state
}  // namespace at

// The unit's state.
constexpr u32 snapshot = at::lbSnap_80433380 + 0;
// The comment takes the 64 bytes from +4 up to the graphics pointer at +68, so kCommentBytes can't
// grow without moving the fields after it.
constexpr u32 comment = at::lbSnap_80433380 + 4;
constexpr u32 graphics = at::lbSnap_80433380 + 68;  // banner image at +0, icon image at +4
// A pointer to the lists, which live in the caller's work area; it is zero after lbSnap_8001E27C.
constexpr u32 slot_lists = at::lbSnap_80433380 + 72;
// One word per slot: the last CARDProbe result, against which lbSnap_8001D2BC compares the next
// one.
constexpr u32 probes = at::lbSnap_80433380 + 76;
// One word per slot, set when a probe result differs and kept until the slot's list is read again
// or lbSnap_8001E290 resets it.
constexpr u32 changed = at::lbSnap_80433380 + 84;
constexpr u32 kCommentBytes = 64;
constexpr u32 kSlots = 2;

// The card-file description: icon information, then the region list.
constexpr u32 kIconInfo = at::lbSnap_803BACC8;
constexpr u32 kRegions = at::lbSnap_803BACC8 + 20;
constexpr u32 region0_size = kRegions + 0;
constexpr u32 region0_data = kRegions + 8;

// SnapSlotList, 1032 bytes.
namespace slot_list {
constexpr u32 status = 0;
constexpr u32 count = 4;
constexpr u32 word_a = 8;
constexpr u32 word_b = 12;
// The number is a word at +0, the end mark a halfword at +4 and the value a halfword at +6 of each
// entry.
constexpr u32 entries = 16;  // SnapListEntry, 8 bytes: number, end mark, value
// 16 bytes of header plus 127 entries of 8 bytes: 16 + 1016 = 1032. It is also the stride from
// slot 0's list to slot 1's.
constexpr u32 kBytes = 1032;
constexpr u32 kEntries = 127;
}  // namespace slot_list
constexpr u32 kEndMark = 0xFFFF;
// As with other nonzero statuses, this one makes list_is_valid refuse a task until lbSnap_8001D40C
// reads the list successfully.
constexpr u32 kStale = 8;

// SnapshotData.
namespace snapshot_data {
constexpr u32 format = 0;
constexpr u32 width = 4;
constexpr u32 height = 6;
constexpr u32 quality = 8;
constexpr u32 encoded_size = 12;
constexpr u32 stage = 16;
constexpr u32 item_kinds = 20;
constexpr u32 fighter_kinds = 52;
constexpr u32 image = 56;
// The 56-byte header and the image area come to 256056 bytes; 256064 is the next multiple of 32.
constexpr u32 kBytes = 256064;
constexpr u32 kImageBytes = 256000;
constexpr u32 kPresent = 4;
}  // namespace snapshot_data
// Holds both slot lists, 2 * 1032 = 2064 bytes, with 48 bytes to spare.
constexpr u32 kWorkAreaBytes = 2112;

// The formats, titles and other strings below are given by guest address, since the guest
// functions read them from guest memory.
constexpr u32 kNameFormat = 0x804D3828;
// Callers that keep several names in one frame space them 36 bytes apart, which leaves room for
// these 33.
constexpr u32 kNameBytes = 33;
constexpr u32 kCommentFormat = 0x803BAD74;
constexpr u32 kTitleJapanese = 0x803BAD1C;
constexpr u32 kTitleOther = 0x803BAD48;
constexpr u32 kGraphicsFile = 0x803BAD90;
constexpr u32 kGraphicsSymbol = 0x803BAD9C;
constexpr u32 kFile = 0x803BACF4;
constexpr u32 kIndexCondition = 0x803BAD00;
constexpr u32 kIndexLine = 410;

// Reads the pointer anew on each call, so it needs the work area set by lbSnap_8001E218.
u32 list_of(Cpu& cpu, u32 slot) { return rt::read32(cpu, slot_lists) + slot_list::kBytes * slot; }
u32 data(Cpu& cpu) { return rt::read32(cpu, snapshot); }
u32 entry_number(Cpu& cpu, u32 list, u32 index) { return rt::read32(cpu, list + slot_list::entries + 8 * index); }

// A valid list turns stale when its card changed; a task starts only on a
// valid one.
u32 checked_status(Cpu& cpu, u32 slot) {
  const u32 list = list_of(cpu, slot);
  // Only a zero status is replaced; an error status from the last read stays as it is. The changed
  // flag isn't cleared here, so the change remains visible through lbSnap_8001D338.
  if (rt::read32(cpu, list + slot_list::status) == 0 && rt::read32(cpu, changed + 4 * slot) != 0)
    rt::write32(cpu, list + slot_list::status, kStale);
  return rt::read32(cpu, list + slot_list::status);
}

// The status check of a function that starts a card task: false, with the
// status in r3, when the list is not valid.
bool list_is_valid(Cpu& cpu, u32 slot) {
  const u32 status = checked_status(cpu, slot);
  if (status == 0) return true;
  cpu.regs.gpr[3] = status;
  return false;
}

// The 64-bit tick count is divided by the tick rate and the quotient cut to 32 bits, which drops
// the fraction of a second.
template <u32 Caller>
u32 seconds_now(Cpu& cpu) {
  call_from<Caller, at::OSGetTime>(cpu);
  const u64 time = r3_r4(cpu);
  return u32(divide_from<Caller, at::__div2i>(cpu, time, ticks_per_second(cpu)));
}

// K tells apart calls to the same function from one Caller, as in lbSnap_8001D7B0, which prints
// two entry names.
template <u32 Caller, u32 K = 0>
void print_name(Cpu& cpu, u32 buffer, u32 number) {
  rt::guest_memset(cpu, buffer, 0, kNameBytes);
  // sprintf is variadic, and the PowerPC convention has a condition bit that tells it whether
  // floating-point arguments were passed; here there are none.
  clear_float_args_flag(cpu);
  call_args<Caller, at::sprintf, K>(cpu, buffer, kNameFormat, number);
}

// The file name of a listed entry, printed into a buffer of the caller's frame.
template <u32 Caller, u32 K = 0>
void entry_name(Cpu& cpu, u32 slot, u32 index, u32 buffer) {
  const u32 list = list_of(cpu, slot);
  if (i32(index) >= i32(rt::read32(cpu, list + slot_list::count)))
    call_args<Caller, at::__assert, K>(cpu, kFile, kIndexLine, kIndexCondition);
  print_name<Caller, K>(cpu, buffer, entry_number(cpu, list_of(cpu, slot), index));
}

// The graphics word points to a record of two pointers, so each image is reached through two
// reads. The record must have been loaded by lbSnap_8001E218.
void graphics_images(Cpu& cpu, u32& banner, u32& icon) {
  const u32 record = rt::read32(cpu, graphics);
  banner = rt::read32(cpu, record);
  icon = rt::read32(cpu, record + 4);
}

// The region covers the header and only the encoded part of the image area: an encoded size of
// 40000 gives 40056 bytes. encoded_size must therefore be set before this is called.
void describe_region(Cpu& cpu) {
  rt::write32(cpu, region0_size, rt::read32(cpu, data(cpu) + snapshot_data::encoded_size) + snapshot_data::image);
  rt::write32(cpu, region0_data, data(cpu));
}

// Polls both slots. Any difference between two probe results counts, so a removal marks the slot
// as much as an insertion does. The flag is only ever set here, so a later unchanged probe doesn't
// hide an earlier change.
void lbSnap_8001D2BC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  for (u32 slot = 0; slot < kSlots; ++slot) {
    const u32 before = rt::read32(cpu, probes + 4 * slot);
    rt::write32(cpu, probes + 4 * slot, call_args<at::lbSnap_8001D2BC, at::CARDProbe>(cpu, slot));
    if (rt::read32(cpu, probes + 4 * slot) != before) rt::write32(cpu, changed + 4 * slot, 1);
  }
}

void lbSnap_8001D338(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, changed + 4 * cpu.regs.gpr[3]); }
void lbSnap_8001D350(Cpu& cpu) { cpu.regs.gpr[3] = checked_status(cpu, cpu.regs.gpr[3]); }
// The count is meaningful only after lbSnap_8001D40C has succeeded for the slot; a failed read
// leaves the previous count in place.
void lbSnap_8001D394(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, list_of(cpu, cpu.regs.gpr[3]) + slot_list::count); }
void lbSnap_8001D3B0(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, list_of(cpu, cpu.regs.gpr[3]) + slot_list::word_a); }
void lbSnap_8001D3CC(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, list_of(cpu, cpu.regs.gpr[3]) + slot_list::word_b); }
void lbSnap_8001D3E8(Cpu& cpu) {
  // 22 is the entries' offset 16 plus 6, the value halfword of entry r4. The index isn't checked
  // against the count.
  cpu.regs.gpr[3] = rt::read16(cpu, list_of(cpu, cpu.regs.gpr[3]) + 22 + 8 * cpu.regs.gpr[4]);
}

// Rereads a slot's list from the card and returns its new status. This is the way back to a valid
// list after a card change or a task that made it stale.
void lbSnap_8001D40C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 slot = cpu.regs.gpr[3];
  // Cleared before the read, so a change recorded after this point still turns the new list stale;
  // clearing it afterwards could lose that change.
  rt::write32(cpu, changed + 4 * slot, 0);
  const u32 list = list_of(cpu, slot);
  rt::write32(cpu, list + slot_list::status,
              call_args<at::lbSnap_8001D40C, at::lb_8001BFD8>(cpu, slot, list + slot_list::entries,
                                                              list + slot_list::word_a, list + slot_list::word_b));
  if (rt::read32(cpu, list + slot_list::status) == 0) {
    // The count is the index of the first entry with the end mark: a mark in entry 3 gives 3, one
    // in entry 0 gives an empty list. Without a mark the scan stops at 127, the end of the list.
    u32 n = 0;
    while (n < slot_list::kEntries && rt::read16(cpu, list + slot_list::entries + 8 * n + 4) != kEndMark) ++n;
    rt::write32(cpu, list + slot_list::count, n);
  }
  cpu.regs.gpr[3] = rt::read32(cpu, list + slot_list::status);
}

// A name no listed snapshot has: the seconds of the clock, counted up past
// every number already on the card.
void lbSnap_8001D4A4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 slot = cpu.regs.gpr[3], buffer = cpu.regs.gpr[4];
  u32 candidate = seconds_now<at::lbSnap_8001D4A4>(cpu);
  const u32 list = list_of(cpu, slot);
  // The loop restarts after each bump because an entry already passed may equal the new candidate.
  // With entries 101, 100 and a clock of 100, the second entry bumps it to 101, the rescan finds
  // 101 first and bumps it to 102, and a full pass then accepts 102.
  for (i32 i = 0; i < i32(rt::read32(cpu, list + slot_list::count));) {
    if (entry_number(cpu, list, u32(i)) == candidate) {
      ++candidate;
      i = 0;
    } else {
      ++i;
    }
  }
  print_name<at::lbSnap_8001D4A4>(cpu, buffer, candidate);
}

// Starts the deletion of entry r4 on slot r3. The return value is either the status that blocked
// it or what lbCardNew_DeleteSnap leaves in r3.
void lbSnap_8001D5FC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 slot = cpu.regs.gpr[3], index = cpu.regs.gpr[4];
  if (!list_is_valid(cpu, slot)) return;
  const u32 name = cpu.regs.gpr[1] + 28;
  entry_name<at::lbSnap_8001D5FC>(cpu, slot, index, name);
  // Marked before the task starts, since the entries may no longer match the card; further tasks
  // on this slot are refused until the list is read again.
  rt::write32(cpu, list_of(cpu, slot) + slot_list::status, kStale);
  call_args<at::lbSnap_8001D5FC, at::lbCardNew_DeleteSnap>(cpu, slot, name, 0);
}

// Hands lb_8001C0F4 the names of two listed files and a third name that no listed file has. All
// three are built from the list while it is still valid.
void lbSnap_8001D7B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 slot = cpu.regs.gpr[3], first = cpu.regs.gpr[4], second = cpu.regs.gpr[5];
  if (!list_is_valid(cpu, slot)) return;
  const u32 sp = cpu.regs.gpr[1];
  entry_name<at::lbSnap_8001D7B0, 0>(cpu, slot, first, sp + 108);
  entry_name<at::lbSnap_8001D7B0, 1>(cpu, slot, second, sp + 72);
  call_args<at::lbSnap_8001D7B0, at::lbSnap_8001D4A4>(cpu, slot, sp + 36);
  rt::write32(cpu, list_of(cpu, slot) + slot_list::status, kStale);
  call_args<at::lbSnap_8001D7B0, at::lb_8001C0F4>(cpu, slot, sp + 108, sp + 72, sp + 36, 0);
}

// A texel of a picture of 16-bit texels in 4x4 tiles, `tiles` tiles a row.
u32 texel(u32 base, u32 tiles, u32 x, u32 y) {
  // A tile is 4 rows of 4 texels, 32 bytes. With 160 tiles a row, x = 96, y = 138 is row 2 of tile
  // 24 + 34 * 160 = 5464, so the offset is 16 + 5464 * 32 = 174864.
  return base + (y & 3) * 8 + (x & 3) * 2 + ((x >> 2) + (y >> 2) * tiles) * 32;
}
// A 5-6-5 colour as an opaque 5-5-5 one.
u16 opaque_555(u32 c) { return u16((c & 0x1F) | ((c >> 1) & 0x7FE0) | 0x8000); }

// Draws a small version of the picture into the loaded banner by picking single texels, without
// averaging. It fills columns 16 to 79 of the 96-wide banner over all 32 rows and leaves the
// columns on both sides as they were.
void lbSnap_8001DA5C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 source = cpu.regs.gpr[3];
  const u32 banner = rt::read32(cpu, rt::read32(cpu, graphics));
  constexpr u32 kSourceTiles = 160, kBannerTiles = 24, kRows = 32, kPairs = 32;
  for (u32 y = 0; y < kRows; ++y) {
    // Spreads 32 rows over 204 source rows from 138 on: y = 0 reads row 138 and y = 31 reads row
    // 138 + 6324 / 32 = 335.
    const u32 sy = 138 + (204 * y) / 32;
    for (u32 k = 0; k < kPairs; ++k) {
      // Each pass writes two neighbouring columns whose sources lie 7 apart, so source columns run
      // from 96 to 537. The conversion drops the lowest green bit and sets the top bit: 0x07E0
      // becomes 0x83E0.
      rt::write16(cpu, texel(banner, kBannerTiles, 16 + 2 * k, y),
                  opaque_555(rt::read16(cpu, texel(source, kSourceTiles, 96 + 14 * k, sy))));
      rt::write16(cpu, texel(banner, kBannerTiles, 17 + 2 * k, y),
                  opaque_555(rt::read16(cpu, texel(source, kSourceTiles, 103 + 14 * k, sy))));
    }
  }
}

// Fills the snapshot buffer from the picture at r3, then makes the banner and comment that a save
// will use. Returns 1 when the encoder reported a nonzero size, else 0; the banner and comment are
// made in both cases.
void lbSnap_8001DC0C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 source = cpu.regs.gpr[3];
  const u32 calendar = cpu.regs.gpr[1] + 20;
  // lbSnap_8001DE8C decodes only a buffer that carries this mark.
  rt::write32(cpu, data(cpu) + snapshot_data::format, snapshot_data::kPresent);
  rt::write16(cpu, data(cpu) + snapshot_data::width, 640);
  rt::write16(cpu, data(cpu) + snapshot_data::height, 480);
  const u32 stage = call_from<at::lbSnap_8001DC0C, at::gm_GetStKind>(cpu);
  rt::write16(cpu, data(cpu) + snapshot_data::stage, u16(stage));
  call_args<at::lbSnap_8001DC0C, at::it_8026C47C>(cpu, data(cpu) + snapshot_data::item_kinds);
  const u32 fighter_kinds = call_from<at::lbSnap_8001DC0C, at::ft_GetFtKindMask>(cpu);
  rt::write32(cpu, data(cpu) + snapshot_data::fighter_kinds, fighter_kinds);
  rt::write8(cpu, data(cpu) + snapshot_data::quality, 3);
  // The quality goes to tul_803B5C2C ahead of the encoding call, which doesn't take it as an
  // argument.
  call_args<at::lbSnap_8001DC0C, at::tul_803B5C2C>(cpu, rt::read8(cpu, data(cpu) + snapshot_data::quality));
  const u32 encoded = call_args<at::lbSnap_8001DC0C, at::tul_803B51C8>(
      cpu, source, rt::read16(cpu, data(cpu) + snapshot_data::width),
      rt::read16(cpu, data(cpu) + snapshot_data::height), data(cpu) + snapshot_data::image, snapshot_data::kImageBytes);
  rt::write32(cpu, data(cpu) + snapshot_data::encoded_size, encoded);
  const u32 result = rt::read32(cpu, data(cpu) + snapshot_data::encoded_size);
  call_args<at::lbSnap_8001DC0C, at::lbSnap_8001DA5C>(cpu, source);
  const u32 seconds = seconds_now<at::lbSnap_8001DC0C>(cpu);
  // Whole seconds turned back into ticks. The cast comes before the multiplication so that the
  // product is formed in 64 bits and doesn't wrap.
  const u64 ticks = u64(seconds) * ticks_per_second(cpu);
  // A 64-bit argument takes a register pair with the high half first, hence the split.
  call_args<at::lbSnap_8001DC0C, at::OSTicksToCalendarTime>(cpu, u32(ticks >> 32), u32(ticks), calendar);
  rt::guest_memset(cpu, comment, 0, kCommentBytes);
  const u32 title = call_from<at::lbSnap_8001DC0C, at::lbLang_IsSettingJP>(cpu) != 0 ? kTitleJapanese : kTitleOther;
  clear_float_args_flag(cpu);
  // The calendar fields are passed as month, day, hour, minute and second. The month counts from
  // 0, so January's 0 is printed as 1.
  call_args<at::lbSnap_8001DC0C, at::sprintf>(cpu, comment, kCommentFormat, title, rt::read32(cpu, calendar + 16) + 1,
                                              rt::read32(cpu, calendar + 12), rt::read32(cpu, calendar + 8),
                                              rt::read32(cpu, calendar + 4), rt::read32(cpu, calendar));
  cpu.regs.gpr[3] = result != 0;
}

// Decodes the buffer's image into the memory at r3 and returns 1 on success. It returns 0 without
// touching the destination when the format mark is absent.
void lbSnap_8001DE8C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 destination = cpu.regs.gpr[3];
  if (rt::read32(cpu, data(cpu) + snapshot_data::format) != snapshot_data::kPresent) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 decoded = call_args<at::lbSnap_8001DE8C, at::tul_803B6BE4>(
      cpu, data(cpu) + snapshot_data::image, rt::read32(cpu, data(cpu) + snapshot_data::encoded_size), destination);
  // Two bytes a texel: a 640 by 480 picture gives 614400 bytes.
  const u32 bytes =
      rt::read16(cpu, data(cpu) + snapshot_data::height) * rt::read16(cpu, data(cpu) + snapshot_data::width) * 2;
  // Writes the decoded texels out of the data cache, since hardware that reads main memory
  // directly would otherwise see old contents.
  call_args<at::lbSnap_8001DE8C, at::DCFlushRange>(cpu, destination, bytes);
  cpu.regs.gpr[3] = decoded != 0;
}

// The region is described afresh first, because its size depends on the snapshot now in the
// buffer. The result of lb_8001C4A8 stays in r3 as the return value.
void lbSnap_8001DF20(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  describe_region(cpu);
  call_args<at::lbSnap_8001DF20, at::lb_8001C4A8>(cpu, kRegions, kIconInfo);
}

// Starts the save of the current snapshot under a new name. lbSnap_8001DC0C must have run first,
// as the encoded size, the comment and the banner all come from it.
void lbSnap_8001DF6C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 slot = cpu.regs.gpr[3];
  if (!list_is_valid(cpu, slot)) return;
  const u32 name = cpu.regs.gpr[1] + 20;
  // Making the list stale before choosing the name does no harm: lbSnap_8001D4A4 reads the count
  // and entries without checking the status.
  rt::write32(cpu, list_of(cpu, slot) + slot_list::status, kStale);
  call_args<at::lbSnap_8001DF6C, at::lbSnap_8001D4A4>(cpu, slot, name);
  describe_region(cpu);
  u32 banner, icon;
  graphics_images(cpu, banner, icon);
  call_args<at::lbSnap_8001DF6C, at::lb_8001BB48>(cpu, slot, name, kRegions, kIconInfo, comment, banner, icon, 0);
}

// Starts the load of entry r4 into the snapshot buffer. The list keeps its status, unlike in the
// save and delete paths.
void lbSnap_8001E058(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 slot = cpu.regs.gpr[3], index = cpu.regs.gpr[4];
  if (!list_is_valid(cpu, slot)) return;
  const u32 name = cpu.regs.gpr[1] + 28;
  entry_name<at::lbSnap_8001E058>(cpu, slot, index, name);
  // Only the destination is set. The encoded size in the buffer belongs to the contents before the
  // load, so no region size is derived from it here.
  rt::write32(cpu, region0_data, data(cpu));
  u32 banner, icon;
  graphics_images(cpu, banner, icon);
  call_args<at::lbSnap_8001E058, at::lb_8001BF04>(cpu, slot, name, kRegions, comment, banner, icon, 0);
}

// The sizes of the two buffers lbSnap_8001E218 takes: the snapshot in r3 and the work area in r4.
void lbSnap_8001E204(Cpu& cpu) { cpu.regs.gpr[3] = snapshot_data::kBytes; }
void lbSnap_8001E210(Cpu& cpu) { cpu.regs.gpr[3] = kWorkAreaBytes; }

// Takes over the caller's two buffers and requests the banner and icon graphics. This must come
// before any function that reads the snapshot or a slot list.
void lbSnap_8001E218(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 work = cpu.regs.gpr[4];
  rt::write32(cpu, snapshot, cpu.regs.gpr[3]);
  rt::write32(cpu, slot_lists, work);
  // Both lists start stale because the work area holds no entries yet; each slot needs
  // lbSnap_8001D40C before a task can start.
  rt::write32(cpu, work + slot_list::status, kStale);
  rt::write32(cpu, work + slot_list::kBytes + slot_list::status, kStale);
  clear_float_args_flag(cpu);
  // Passes the address of the graphics word, not its value, so that the record's address can be
  // stored there.
  call_args<at::lbSnap_8001E218, at::lbArchive_80016DBC>(cpu, kGraphicsFile, graphics, kGraphicsSymbol, 0);
}

// Drops the pointers without freeing the buffers, which remain the caller's. The graphics pointer,
// probes and changed flags are kept.
void lbSnap_8001E27C(Cpu& cpu) {
  rt::write32(cpu, snapshot, 0);
  rt::write32(cpu, slot_lists, 0);
}

void lbSnap_8001E290(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  rt::write32(cpu, graphics, 0);
  for (u32 slot = 0; slot < kSlots; ++slot) {
    // Records the present card state as the baseline, so the first poll reports only changes made
    // after this point.
    rt::write32(cpu, probes + 4 * slot, call_args<at::lbSnap_8001E290, at::CARDProbe>(cpu, slot));
    rt::write32(cpu, changed + 4 * slot, 0);
  }
}

// Pairs each guest address with its implementation and says whether r3 carries a result. A
// function that sets r3 for its caller needs return_kind::r3.
constexpr Port kPorts[] = {
    {at::lbSnap_8001D2BC, lbSnap_8001D2BC, rt::return_kind::none},
    {at::lbSnap_8001D338, lbSnap_8001D338, rt::return_kind::r3},
    {at::lbSnap_8001D350, lbSnap_8001D350, rt::return_kind::r3},
    {at::lbSnap_8001D394, lbSnap_8001D394, rt::return_kind::r3},
    {at::lbSnap_8001D3B0, lbSnap_8001D3B0, rt::return_kind::r3},
    {at::lbSnap_8001D3CC, lbSnap_8001D3CC, rt::return_kind::r3},
    {at::lbSnap_8001D3E8, lbSnap_8001D3E8, rt::return_kind::r3},
    {at::lbSnap_8001D40C, lbSnap_8001D40C, rt::return_kind::r3},
    {at::lbSnap_8001D4A4, lbSnap_8001D4A4, rt::return_kind::none},
    {at::lbSnap_8001D5FC, lbSnap_8001D5FC, rt::return_kind::r3},
    {at::lbSnap_8001D7B0, lbSnap_8001D7B0, rt::return_kind::r3},
    {at::lbSnap_8001DA5C, lbSnap_8001DA5C, rt::return_kind::none},
    {at::lbSnap_8001DC0C, lbSnap_8001DC0C, rt::return_kind::r3},
    {at::lbSnap_8001DE8C, lbSnap_8001DE8C, rt::return_kind::r3},
    {at::lbSnap_8001DF20, lbSnap_8001DF20, rt::return_kind::r3},
    {at::lbSnap_8001DF6C, lbSnap_8001DF6C, rt::return_kind::r3},
    {at::lbSnap_8001E058, lbSnap_8001E058, rt::return_kind::r3},
    {at::lbSnap_8001E204, lbSnap_8001E204, rt::return_kind::r3},
    {at::lbSnap_8001E210, lbSnap_8001E210, rt::return_kind::r3},
    {at::lbSnap_8001E218, lbSnap_8001E218, rt::return_kind::none},
    {at::lbSnap_8001E27C, lbSnap_8001E27C, rt::return_kind::none},
    {at::lbSnap_8001E290, lbSnap_8001E290, rt::return_kind::none},
};
// Entries must stay in ascending address order; one added out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbsnap
