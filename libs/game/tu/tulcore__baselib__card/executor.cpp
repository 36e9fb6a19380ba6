// The command executor: one asynchronous card call at a time from the command
// ring, by the body of each command kind.
#include "game/tu/tulcore__baselib__card/executor.h"

#include "game/tu/tulcore__baselib__card/card_steps.h"

namespace korv::game::tu::u_tulcore_baselib_card {
namespace {

// Its blocks: the loop top, the body of each command kind (by the kind
// table of the guest's data) and the return path; its frame.
namespace executor {
constexpr u32 kLoopTop = 0x803AAA98;
constexpr u32 kTurnover = 0x803AAB44;       // an empty slot: the request ends, the next one starts
constexpr u32 kCompareRead = 0x803AAD30;    // kind 5
constexpr u32 kHeaderRead = 0x803AAE5C;     // kind 11
constexpr u32 kHeaderCompare = 0x803AAF78;  // kind 10
constexpr u32 kFlip = 0x803AB0C8;           // kind 6
constexpr u32 kBlockRead = 0x803AB130;      // kind 2
constexpr u32 kMoveRead = 0x803AB25C;       // kind 15
constexpr u32 kClear = 0x803AB388;          // kind 4
constexpr u32 kBlockWrite = 0x803AB3CC;     // kind 1
constexpr u32 kMoveWrite = 0x803AB614;      // kind 16
constexpr u32 kCreate = 0x803AB750;         // kind 7
constexpr u32 kStatusWrite = 0x803AB7CC;    // kind 8
constexpr u32 kHeaderWrite = 0x803ABA74;    // kind 9
constexpr u32 kStatusRead = 0x803ABD64;     // kind 12
constexpr u32 kOpenRead = 0x803ABF50;       // kind 13
constexpr u32 kReconcile = 0x803AC038;      // kind 14
constexpr u32 kExpand = 0x803AC080;         // kind 17
constexpr u32 kReturn = 0x803AC154;
constexpr u32 kLastKind = 17;
constexpr u32 kFrame = 600;
constexpr u32 kFirstSaved = 15;
constexpr u32 kSaveArea = 532;
constexpr u32 kStatus = 112;   // a card status record (status read)
constexpr u32 kScratch = 224;  // 64 words (turnover)
constexpr u32 kKindTable = 520;
constexpr u32 kCallback = 524;
// A body that starts a card call: the slot of its interrupt level and its
// site numbers among the executor's calls, in the order of the bodies in its
// code: its file calls (open, transfer baseline, close), its interrupt
// bracket, its card call and the checksum-table clear of a header read.
struct Body {
  u32 level_slot;
  u32 file;
  u32 guard;
  u32 start;
  u32 clear = rt::kSoleSite;
};
constexpr Body kCompareReadSites{480, 0, 1, 0};
constexpr Body kHeaderReadSites{484, 1, 2, 1, 0};
constexpr Body kHeaderCompareSites{488, 2, 3, 2, 1};
constexpr Body kBlockReadSites{492, 3, 4, 3};
constexpr Body kMoveReadSites{496, 4, 5, 4};
constexpr Body kBlockWriteSites{500, 5, 6, 0};
constexpr Body kMoveWriteSites{504, 6, 7, 1};
constexpr Body kCreateSites{508, rt::kSoleSite, 8, rt::kSoleSite};
constexpr Body kHeaderWriteSites{512, 7, 10, 2};
constexpr Body kOpenReadSites{516, 8, 11, 5};
// The other numbered sites: the loop top's bracket, the status write's.
constexpr u32 kTopGuard = 0;
constexpr u32 kStatusWriteGuard = 9;
}  // namespace executor

// Where a body goes on: the loop top, the return path, or nowhere (it left
// the function by a tail call).
enum class Next : u8 { loop, leave, gone };

// The command at curr_head as a body of the executor sees it.
struct Executing {
  Cpu& cpu;
  u32 c;  // the command (r31)
  u32 d;  // its CardSaveDesc
  u32 arg(u32 offset) const { return word(cpu, c + offset); }
  u32 block_size() const { return word(cpu, d + desc::block_size); }
  u32 buffer() const { return word(cpu, d + desc::work_buffer); }
  u32 slot(u32 offset) const { return cpu.regs.gpr[1] + offset; }
};

// The command freed and curr_head moved on.
Next retire(Cpu& cpu) {
  const u32 h = word(cpu, at::curr_head);
  set_word(cpu, command_at(h) + command::kind, 0u);
  set_word(cpu, at::curr_head, next_index(h, command::kRing));
  return Next::loop;
}

bool skipped(Cpu& cpu, i32 skip) { return sword(cpu, at::curr_result) == skip; }

// The file opened for the command (r27 channel, r30 file number, r28 the
// file record); false with the result stored when it failed.
bool opened(const Executing& e, const executor::Body& body) {
  rt::Regs& r = e.cpu.regs;
  r.gpr[27] = word(e.cpu, e.d + desc::channel);
  r.gpr[30] = word(e.cpu, e.d + desc::file_number);
  r.gpr[28] = e.d + desc::file_record;
  const i32 result = card_call<at::CARDFastOpen>(e.cpu, {r.gpr[27], r.gpr[30], r.gpr[28]}, body.file);
  if (result >= 0) return true;
  set(e.cpu, at::curr_result, result);
  return false;
}

void note_transferred(const Executing& e, const executor::Body& body) {
  set(e.cpu, at::tul_804D798C,
      call<at::CARDGetXferredBytes>(e.cpu, {word(e.cpu, e.d + desc::channel)}, body.file));
}

// The card call started with interrupts disabled and the state set to in
// flight before they come back; the completion callback then finishes the
// command. A start that fails stores its result and closes the file again
// (`opened`: the body opened it).
template <u32 Start>
Next start(const Executing& e, const executor::Body& body, std::initializer_list<u32> args, bool opened) {
  Cpu& cpu = e.cpu;
  const u32 level = call<at::OSDisableInterrupts>(cpu, {}, body.guard);
  set_word(cpu, e.slot(body.level_slot), level);
  const i32 result = card_call<Start>(cpu, args, body.start);
  cpu.regs.gpr[30] = u32(result);
  set_word(cpu, at::tul_804D799C, kInFlight);
  call<at::OSRestoreInterrupts>(cpu, {word(cpu, e.slot(body.level_slot))}, body.guard);
  if (result >= 0) return Next::leave;
  cpu.regs.gpr[29] = 0;
  set_word(cpu, at::curr_result, result);
  set_word(cpu, at::tul_804D799C, kRunning);
  if (opened) close_file(cpu, e.d, body.file);
  return Next::loop;
}

// One block of the file read into the work buffer at the command's offset
// (kinds 5, 2, 15 and 13), or header block k at B k (kinds 11 and 10).
Next read_block(const Executing& e, i32 skip, const executor::Body& body, u32 callback, bool baseline, bool header) {
  if (skip != 0 && skipped(e.cpu, skip)) return retire(e.cpu);
  if (!opened(e, body)) return Next::loop;
  if (baseline) note_transferred(e, body);
  u32 offset = e.arg(command::w28);
  if (header) {
    if (e.arg(command::w8) == 0) guest_memset(e.cpu, e.d + desc::checksums, 0, kTableBytes, body.clear);
    offset = e.block_size() * e.arg(command::w8);
  }
  return start<at::CARDReadAsync>(e, body,
                                  {e.d + desc::file_record, e.buffer(), e.block_size(), offset, callback}, true);
}

// Kind 1: a physical block built (payload, zero fill, block header),
// scrambled and written.
Next write_block(const Executing& e, u32 callback) {
  Cpu& cpu = e.cpu;
  if (skipped(cpu, kUnchanged)) return retire(cpu);
  if (!opened(e, executor::kBlockWriteSites)) return Next::loop;
  const Geometry g = geometry(cpu, e.d);
  const u32 o = i32(e.arg(command::w16)) > 0 ? 0 : g.first_header();
  const u32 p = e.buffer() + o;
  const u32 length = e.arg(command::w32);
  if (i32(length) >= 1 && e.arg(command::w24) != 0) guest_memcpy(cpu, p + kBlockHeader, e.arg(command::w24), length, 0);
  if (const u32 rest = g.B - o - length - kBlockHeader; rest != 0)
    guest_memset(cpu, p + kBlockHeader + length, 0, rest, 3);
  guest_memset(cpu, p, 0, kBlockHeader, 4);
  const u32 logical = e.arg(command::w16);
  rt::write8(cpu, p + 16, u8(i32(logical) >> 8));
  rt::write8(cpu, p + 17, u8(logical));
  rt::write8(cpu, p + 18, u8(e.arg(command::w20)));
  call<at::fn_803AC3F8>(cpu, {e.d, p + 19, e.arg(command::w8)});
  call<at::TUL_Encrypt>(cpu, {p, g.B - o}, 0);
  note_transferred(e, executor::kBlockWriteSites);
  return start<at::CARDWriteAsync>(e, executor::kBlockWriteSites,
                                   {e.d + desc::file_record, e.buffer(), g.B, e.arg(command::w28), callback}, true);
}

// Kind 16: the moved block, still in the work buffer, scrambled again and
// written to its new place.
Next write_moved_block(const Executing& e, u32 callback) {
  if (skipped(e.cpu, kUnchanged)) return retire(e.cpu);
  if (!opened(e, executor::kMoveWriteSites)) return Next::loop;
  call<at::TUL_Encrypt>(e.cpu, {e.buffer(), e.block_size()}, 1);
  note_transferred(e, executor::kMoveWriteSites);
  return start<at::CARDWriteAsync>(e, executor::kMoveWriteSites,
                                   {e.d + desc::file_record, e.buffer(), e.block_size(), e.arg(command::w28), callback},
                                   true);
}

// Kind 8: the file's status read, its comment, banner and icon fields set
// from the icon information, and written back.
Next write_status(const Executing& e, u32 callback) {
  Cpu& cpu = e.cpu;
  if (skipped(cpu, kUnchanged)) return retire(cpu);
  const u32 st = e.d + desc::status;
  const i32 read =
      card_call<at::CARDGetStatus>(cpu, {word(cpu, e.d + desc::channel), word(cpu, e.d + desc::file_number), st}, 0);
  if (read < 0) {
    set_word(cpu, at::curr_result, read);
    return Next::loop;
  }
  set_word(cpu, st + status::comment_offset, 0u);
  set_word(cpu, st + status::image_offset, u32(desc::kCommentBytes));
  rt::write8(cpu, st + status::banner_flags,
             u8((rt::read8(cpu, st + status::banner_flags) & 0xFC) | rt::read8(cpu, e.d + desc::icon_info)));
  u32 i = 0;
  for (; i < desc::kIcons && rt::read8(cpu, e.d + desc::icon_speeds + i) != 0; ++i) {
    const u32 m = 3u << (2 * i);
    rt::write16(cpu, st + status::icon_formats,
                u16((rt::read16(cpu, st + status::icon_formats) & ~m) |
                    (u32(rt::read8(cpu, e.d + desc::icon_formats + i)) << (2 * i))));
    rt::write16(cpu, st + status::icon_speeds,
                u16((rt::read16(cpu, st + status::icon_speeds) & ~m) |
                    (u32(rt::read8(cpu, e.d + desc::icon_speeds + i)) << (2 * i))));
  }
  for (; i < desc::kIcons; ++i) {
    const u32 m = 3u << (2 * i);
    rt::write16(cpu, st + status::icon_formats, u16(rt::read16(cpu, st + status::icon_formats) & ~m));
    rt::write16(cpu, st + status::icon_speeds, u16(rt::read16(cpu, st + status::icon_speeds) & ~m));
  }
  const u32 level = call<at::OSDisableInterrupts>(cpu, {}, executor::kStatusWriteGuard);
  cpu.regs.gpr[25] = level;
  const i32 result = card_call<at::CARDSetStatusAsync>(
      cpu, {word(cpu, e.d + desc::channel), word(cpu, e.d + desc::file_number), st, callback});
  set_word(cpu, at::tul_804D799C, kInFlight);
  call<at::OSRestoreInterrupts>(cpu, {level}, executor::kStatusWriteGuard);
  if (result >= 0) return Next::leave;
  set_word(cpu, at::curr_result, result);
  set_word(cpu, at::tul_804D799C, kRunning);
  return Next::loop;
}

// Kind 9: header block k built from the comment, the banner and the icons,
// its checksum kept, the table behind the header's last bytes; written plain.
Next write_header(const Executing& e, u32 callback) {
  Cpu& cpu = e.cpu;
  if (skipped(cpu, kUnchanged)) return retire(cpu);
  if (!opened(e, executor::kHeaderWriteSites)) return Next::loop;
  const Geometry g = geometry(cpu, e.d);
  const u32 buf = e.buffer();
  const u32 banner = banner_bytes(rt::read8(cpu, e.d + desc::icon_info));
  const u32 k = e.arg(command::w8);
  const u32 slot = e.d + desc::checksums + kDigestBytes * k;
  if (k == 0) {
    guest_memcpy(cpu, buf, e.d + desc::comment, desc::kCommentBytes, 1);
    if (i32(banner) >= 1) guest_memcpy(cpu, buf + desc::kCommentBytes, e.arg(command::w12), banner, 2);
    const u32 p = desc::kCommentBytes + banner;
    guest_memset(cpu, e.d + desc::checksums, 0, kTableBytes, 5);
    if (g.H > g.B) {
      guest_memcpy(cpu, buf + p, e.arg(command::w16), g.B - p, 3);
      checksum(cpu, buf, g.B, slot, 0);
    } else {
      guest_memcpy(cpu, buf + p, e.arg(command::w16), g.H - p, 4);
      checksum(cpu, buf, g.H, slot, 1);
      guest_memcpy(cpu, buf + g.H, e.d + desc::checksums, kTableBytes, 5);
    }
  } else {
    const u32 left = g.H - g.B * k;
    const u32 source = e.arg(command::w16) + g.B * k - banner - desc::kCommentBytes;
    if (left > g.B) {
      guest_memcpy(cpu, buf, source, g.B, 6);
      checksum(cpu, buf, g.B, slot, 2);
    } else {
      guest_memcpy(cpu, buf, source, left, 7);
      checksum(cpu, buf, left, slot, 3);
      guest_memcpy(cpu, buf + left, e.d + desc::checksums, kTableBytes, 8);
    }
  }
  const executor::Body& body = executor::kHeaderWriteSites;
  const u32 level = call<at::OSDisableInterrupts>(cpu, {}, body.guard);
  set_word(cpu, e.slot(body.level_slot), level);
  const i32 result =
      card_call<at::CARDWriteAsync>(cpu, {e.d + desc::file_record, buf, g.B, g.B * k, callback}, body.start);
  set_word(cpu, at::tul_804D799C, kInFlight);
  call<at::OSRestoreInterrupts>(cpu, {word(cpu, e.slot(body.level_slot))}, body.guard);
  if (result >= 0) return Next::leave;
  // This body closes the file before it stores the result.
  set_word(cpu, at::tul_804D799C, kRunning);
  close_file(cpu, e.d, body.file);
  set_word(cpu, at::curr_result, result);
  return Next::loop;
}

// Kind 12: the first step of opening a file: its status read, the icon
// information and geometry taken from it; a file whose icons do not follow
// the comment at 64 is not one of this manager's.
Next read_status(const Executing& e) {
  Cpu& cpu = e.cpu;
  set_word(cpu, e.d + desc::file_number, e.arg(command::w8));
  const u32 st = e.slot(executor::kStatus);
  const i32 read =
      card_call<at::CARDGetStatus>(cpu, {word(cpu, e.d + desc::channel), word(cpu, e.d + desc::file_number), st}, 1);
  if (read < 0) {
    set_word(cpu, at::curr_result, read);
    set_word(cpu, at::tul_804D799C, kRunning);
    return Next::loop;
  }
  rt::write8(cpu, e.d + desc::icon_info, u8(rt::read8(cpu, st + status::banner_flags) & 3));
  for (u32 i = 0; i < desc::kIcons; ++i) {
    rt::write8(cpu, e.d + desc::icon_formats + i, u8((rt::read16(cpu, st + status::icon_formats) >> (2 * i)) & 3));
    rt::write8(cpu, e.d + desc::icon_speeds + i, u8((rt::read16(cpu, st + status::icon_speeds) >> (2 * i)) & 3));
  }
  set_word(cpu, e.d + desc::header_bytes, call<at::tul_803AC340>(cpu, {e.d + desc::icon_info}));
  const Geometry g = geometry(cpu, e.d);
  set_word(cpu, e.d + desc::data_blocks, ppc::divwu(word(cpu, st + status::file_bytes), g.B) - g.header_blocks());
  if (word(cpu, st + status::image_offset) == desc::kCommentBytes) return retire(cpu);
  set_word(cpu, at::curr_result, kForeignFile);
  set_word(cpu, at::tul_804D799C, kRunning);
  return Next::loop;
}

// Kind 17: the reads of an opened file queued under their own mark: the
// header blocks, the block header of every physical block, the
// reconciliation; all of them withdrawn when one does not fit.
Next expand_open(const Executing& e) {
  Cpu& cpu = e.cpu;
  rt::Regs& r = cpu.regs;
  call<at::fn_803AC2D4>(cpu);
  i32 result = i32(call<at::fn_803ACF30>(cpu, {e.d, 0, 0, 0}));
  r.gpr[25] = u32(result);
  for (u32 i = 0; result >= 0 && i32(i) <= sword(cpu, e.d + desc::data_blocks); ++i) {
    result = i32(call<at::fn_803AC258>(cpu, {e.d, i}));
    r.gpr[29] = u32(result);
  }
  if (result >= 0) {
    result = i32(call<at::fn_803AC2A4>(cpu, {e.d}));
    r.gpr[25] = u32(result);
  }
  if (result >= 0) {
    call<at::fn_803AC334>(cpu);
    return retire(cpu);
  }
  call<at::fn_803AC2E0>(cpu);
  set_word(cpu, at::curr_result, result);
  set_word(cpu, at::tul_804D799C, kRunning);
  return Next::loop;
}

// The end of a spare-block segment write: of several physical blocks that
// hold one logical block of the segment, the newest generation keeps it and
// the others are dropped by a negated block-map entry.
void drop_older_copies(Cpu& cpu, u32 p, u32 segment) {
  const u32 base = call<at::fn_803AC6B8>(cpu, {p, segment});
  const i32 count = i32(call<at::fn_803AC634>(cpu, {p, segment}));
  const i32 n = i32(call<at::fn_803AC7DC>(cpu, {p}));
  const FrameTable scratch{cpu, cpu.regs.gpr[1] + executor::kScratch};
  for (i32 k = 0; k < count; ++k) scratch.put(u32(k), -1);
  for (i32 i = 1; i <= n; ++i) {
    const i32 v = sword(cpu, map_entry(p, u32(i)));
    if (v < 0) continue;
    const i32 dd = v - i32(base);
    if (dd < 0 || dd >= count) continue;
    const i32 j = scratch[u32(dd)];
    if (j < 0) {
      scratch.put(u32(dd), i);
      continue;
    }
    const i32 order = i32(
        call<at::fn_803ACB74>(cpu, {word(cpu, generation_entry(p, u32(j))), word(cpu, generation_entry(p, u32(i)))}));
    if (order < 0) {
      set_word(cpu, map_entry(p, u32(j)), -sword(cpu, map_entry(p, u32(j))));
      scratch.put(u32(dd), i);
    } else {
      set_word(cpu, map_entry(p, u32(i)), -sword(cpu, map_entry(p, u32(i))));
    }
  }
}

// An empty slot at curr_head: the active request (if any) ends with its
// callback, and the next waiting request is dispatched.
Next turnover(Cpu& cpu) {
  const u32 a = at::active_requests;
  if (word(cpu, a + active::kind) != 0) {
    if (word(cpu, a + active::kind) == kActiveSpare)
      drop_older_copies(cpu, word(cpu, a + active::desc), word(cpu, a + active::argument));
    if (const u32 callback = word(cpu, a + active::callback); callback != 0)
      call_callback(cpu, callback, word(cpu, a + active::argument), word(cpu, at::curr_result));
    set_word(cpu, a + active::kind, 0u);
  }
  set_word(cpu, at::curr_result, 0u);
  set_word(cpu, at::tul_804D799C, kDrained);
  const u32 rd = word(cpu, at::tul_804D7990);
  if (rd == word(cpu, at::tul_804D7994) && word(cpu, request_at(rd) + request::kind) == 0) return Next::leave;
  if (i32(call<at::fn_803AA790>(cpu)) < 0) return Next::leave;
  set_word(cpu, at::tul_804D799C, kRunning);
  return Next::loop;
}

// One pass of the executor's loop from its top.
Next execute_next(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 level = call<at::OSDisableInterrupts>(cpu, {}, executor::kTopGuard);
  const bool in_flight = sword(cpu, at::tul_804D799C) == kInFlight;
  call<at::OSRestoreInterrupts>(cpu, {level}, executor::kTopGuard);
  if (in_flight) return Next::leave;
  if (sword(cpu, at::curr_result) < 0) {
    // A failed request: the rest of its commands are dropped.
    for (u32 h = word(cpu, at::curr_head); word(cpu, command_at(h) + command::kind) != 0;
         h = word(cpu, at::curr_head)) {
      set_word(cpu, command_at(h) + command::kind, 0u);
      set_word(cpu, at::curr_head, next_index(h, command::kRing));
    }
  }
  r.gpr[31] = command_at(word(cpu, at::curr_head));
  const u32 kind = word(cpu, r.gpr[31] + command::kind);
  if (kind > executor::kLastKind) return Next::leave;
  const u32 body = word(cpu, at::command_bodies + 4 * kind);
  r.ctr = body;
  const Executing e{cpu, r.gpr[31], word(cpu, r.gpr[31] + command::desc)};
  const u32 callback = word(cpu, e.slot(executor::kCallback));
  switch (body) {
    case executor::kLoopTop: return Next::loop;
    case executor::kTurnover: return turnover(cpu);
    case executor::kCompareRead: return read_block(e, kDiffers, executor::kCompareReadSites, r.gpr[23], true, false);
    case executor::kHeaderRead: return read_block(e, 0, executor::kHeaderReadSites, r.gpr[23], true, true);
    case executor::kHeaderCompare: return read_block(e, kDiffers, executor::kHeaderCompareSites, r.gpr[23], true, true);
    case executor::kFlip:
      set_word(cpu, at::curr_result, sword(cpu, at::curr_result) == kDiffers ? 0 : kUnchanged);
      return retire(cpu);
    case executor::kBlockRead: return read_block(e, kUnchanged, executor::kBlockReadSites, r.gpr[21], true, false);
    case executor::kMoveRead: return read_block(e, kUnchanged, executor::kMoveReadSites, r.gpr[20], true, false);
    case executor::kClear:
      if (!skipped(cpu, kUnchanged)) guest_memset(cpu, e.arg(command::w24), 0, e.arg(command::w32), 2);
      return retire(cpu);
    case executor::kBlockWrite: return write_block(e, r.gpr[19]);
    case executor::kMoveWrite: return write_moved_block(e, r.gpr[18]);
    case executor::kCreate:
      return start<at::CARDCreateAsync>(
          e, executor::kCreateSites,
          {word(cpu, e.d + desc::channel), e.arg(command::w8), e.arg(command::w12), e.d + desc::file_record, r.gpr[17]},
          false);
    case executor::kStatusWrite: return write_status(e, r.gpr[16]);
    case executor::kHeaderWrite: return write_header(e, r.gpr[15]);
    case executor::kStatusRead: return read_status(e);
    case executor::kOpenRead: return read_block(e, 0, executor::kOpenReadSites, callback, false, false);
    case executor::kReconcile: {
      const i32 result = i32(call<at::fn_803AD16C>(cpu, {e.d}));
      if (result >= 0) return retire(cpu);
      set_word(cpu, at::curr_result, result);
      set_word(cpu, at::tul_804D799C, kRunning);
      return Next::loop;
    }
    case executor::kExpand: return expand_open(e);
    case executor::kReturn: return Next::leave;
    default:
      if (body >= at::tul_803AAA48 && body < at::fn_803AC168) no_block("tul_803AAA48", body);
      // A body outside the function: the guest's computed branch goes there
      // with this frame still open.
      rt::tail_call_guest(cpu, body);
      return Next::gone;
  }
}

}  // namespace

// Carries out the queued card commands until one starts a card call, the
// rings are empty, or a request cannot start.
void tul_803AAA48(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, executor::kFrame, executor::kFirstSaved, executor::kSaveArea);
  for (const u32 n : {15u, 16u, 17u, 18u, 19u, 20u, 21u, 23u}) r.gpr[n] = at::tul_803A949C;
  r.gpr[22] = at::active_requests;
  r.gpr[24] = at::active_requests + 4;
  set_word(cpu, r.gpr[1] + executor::kKindTable, at::command_bodies);
  set_word(cpu, r.gpr[1] + executor::kCallback, at::tul_803A949C);
  Next next = Next::loop;
  while (next == Next::loop) next = execute_next(cpu);
  if (next == Next::gone) return;
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_tulcore_baselib_card
