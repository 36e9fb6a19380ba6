// The completion callback of the asynchronous card calls: what each command
// kind's call did, checked and recorded, and the command finished.
#include "game/tu/tulcore__baselib__card/completion.h"

#include "game/tu/tulcore__baselib__card/card_steps.h"

namespace korv::game::tu::u_tulcore_baselib_card {
namespace {

// Its handler entries by the command kind they finish, and its finish step.
namespace completion {
constexpr u32 kRead = 0x803A9504;           // kind 2
constexpr u32 kMoveSource = 0x803A972C;     // kind 15
constexpr u32 kCompare = 0x803A97CC;        // kind 5
constexpr u32 kCompareHeader = 0x803A9AA8;  // kind 10
constexpr u32 kReadHeader = 0x803A9E54;     // kind 11
constexpr u32 kWrite = 0x803AA20C;          // kind 1
constexpr u32 kMoveTarget = 0x803AA350;     // kind 16, a copy of kind 1's code
constexpr u32 kCreate = 0x803AA494;         // kind 7
constexpr u32 kStatus = 0x803AA524;         // kind 8
constexpr u32 kWriteHeader = 0x803AA534;    // kind 9
constexpr u32 kOpenRead = 0x803AA594;       // kind 13
constexpr u32 kFinish = 0x803AA748;
constexpr u32 kLastKind = 16;
constexpr u32 kFrame = 96;
constexpr u32 kFirstSaved = 26;
constexpr u32 kSaveArea = 72;
}  // namespace completion

// The command at curr_head being finished, with the result R of its card
// call; each handler ends in the finish step. The handlers' calls are
// numbered by their sites in the callback's code, handler after handler.
struct Finishing {
  Cpu& cpu;
  u32 c;  // the command
  u32 d;  // its CardSaveDesc
  i32 R;
  u32 arg(u32 offset) const { return word(cpu, c + offset); }
  u32 buffer() const { return word(cpu, d + desc::work_buffer); }
  Geometry geometry() const { return u_tulcore_baselib_card::geometry(cpu, d); }
  void store(i32 value) const { set_word(cpu, at::curr_result, value); }
  // The card call failed: the file closed and its result stored.
  bool card_failed(u32 site) const {
    if (R == 0) return false;
    close_file(cpu, d, site);
    store(R);
    return true;
  }
  // The file closed (the busy retry of the close step); false, with the close
  // result stored, when closing failed.
  bool closed(u32 site) const {
    const i32 result = close_file(cpu, d, site);
    if (result >= 0) return true;
    store(result);
    return false;
  }
};

// Kinds 1 and 16 have a copy of this handler each: `close` is the first of
// its two closes.
void finish_write(const Finishing& f, u32 close) {
  Cpu& cpu = f.cpu;
  if (f.R != 0) {
    mark_unusable(cpu, f.d, f.arg(command::w12));
    close_file(cpu, f.d, close);
    f.store(f.R);
    return;
  }
  const u32 k = f.arg(command::w12);
  if (f.arg(command::w16) == kNoLogicalBlock) {
    mark_unusable(cpu, f.d, k);
  } else {
    set_word(cpu, map_entry(f.d, k), f.arg(command::w16));
    set_word(cpu, generation_entry(f.d, f.arg(command::w12)), f.arg(command::w20));
  }
  f.closed(close + 1);
}

void finish_create(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(24)) return;
  set_word(cpu, f.d + desc::file_number, word(cpu, f.d + desc::record_file_number));
  if (const i32 number = sword(cpu, f.d + desc::file_number); number < 0) f.store(number);
  f.closed(25);
}

// Kind 9: a header block written; only its result and the close.
void finish_transfer(const Finishing& f) {
  if (f.card_failed(26)) return;
  f.closed(27);
}

// Kind 2: one physical block read; checked and its payload copied out.
void finish_read(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(0)) return;
  const i32 j = i32(f.arg(command::w16));
  if (j < 0) {
    // A header block read whole into the work buffer: nothing to check.
    if (close_file(cpu, f.d, 1) < 0) f.store(f.R);
    return;
  }
  const Geometry g = f.geometry();
  const u32 skip = j == 0 ? g.first_header() : 0;
  if (j == 0 && i32(f.arg(command::w32)) < 1) {
    f.closed(2);
    return;
  }
  // Block 0 and the later blocks have their own code.
  const u32 later = j == 0 ? 0 : 1;
  if (decrypt(cpu, f.buffer() + skip, g.B - skip, later) < 0) {
    close_file(cpu, f.d, 3 + 2 * later);
    f.store(kDamaged);
    return;
  }
  const u32 destination = f.arg(command::w24);
  if (destination != 0 && (j == 0 || i32(f.arg(command::w32)) >= 1))
    guest_memcpy(cpu, destination, f.buffer() + skip + kBlockHeader, f.arg(command::w32), later);
  f.closed(4 + 2 * later);
}

// Kind 15: the source block of a move, left unscrambled in the work buffer.
void finish_move_source(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(7)) return;
  if (decrypt(cpu, f.buffer(), f.geometry().B, 2) < 0) {
    close_file(cpu, f.d, 8);
    f.store(kDamaged);
    return;
  }
  f.closed(9);
}

// Kind 5: a block compared with the caller's data; a difference (or a
// damaged block) leaves 2 in curr_result.
void finish_compare(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(10)) return;
  const Geometry g = f.geometry();
  u32 p = f.buffer();
  // The later blocks' code comes first, then block 0's.
  const bool first = f.arg(command::w16) == 0;
  if (first) {
    if (i32(f.arg(command::w32)) < 1) {
      f.closed(13);
      return;
    }
    p += g.first_header();
  }
  if (decrypt(cpu, p, g.B - (p - f.buffer()), first ? 4 : 3) < 0) {
    close_file(cpu, f.d, first ? 14 : 11);
    f.store(kDiffers);
    return;
  }
  if (!f.closed(first ? 15 : 12)) return;
  const u32 logical = (u32(rt::read8(cpu, p + 16)) << 8) | rt::read8(cpu, p + 17);
  if (logical != f.arg(command::w16) || rt::read8(cpu, p + 18) != f.arg(command::w20)) {
    f.store(kDiffers);
    return;
  }
  const i32 n = i32(f.arg(command::w32));
  if (n <= 0) return;
  if (guest_memcmp(cpu, f.arg(command::w24), p + kBlockHeader, u32(n), 0) != 0) f.store(kDiffers);
}

// Kind 13: a block header read while a file is opened, recorded in the
// block map (a block that fails its check, or names a logical block it
// cannot hold, is unusable).
void finish_open_read(const Finishing& f) {
  Cpu& cpu = f.cpu;
  const u32 s = f.arg(command::w16);
  close_file(cpu, f.d, 28);
  if (f.R != 0) {
    mark_unusable(cpu, f.d, s);
    return;
  }
  const Geometry g = f.geometry();
  const u32 p = f.buffer() + (s == 0 ? g.first_header() : 0);
  const u32 later = s == 0 ? 0 : 1;  // block 0 has its own code
  if (decrypt(cpu, p, g.B - (p - f.buffer()), 5 + later) < 0) {
    mark_unusable(cpu, f.d, s);
    return;
  }
  set_word(cpu, map_entry(f.d, s), (u32(rt::read8(cpu, p + 16)) << 8) | rt::read8(cpu, p + 17));
  const i32 logical = sword(cpu, map_entry(f.d, s));
  const bool unusable = s == 0 ? logical != 0 : sword(cpu, f.d + desc::data_blocks) < logical;
  if (unusable) {
    mark_unusable(cpu, f.d, s);
    return;
  }
  set_word(cpu, generation_entry(f.d, s), u32(rt::read8(cpu, p + 18)));
  call<at::tul_803AC558>(cpu, {f.d, p + 19}, later);
}

// Where header block k of the header region lies against the images: the
// header bytes from the block's start and the block's place in the icons.
struct HeaderBlock {
  Geometry g;
  u32 k;
  u32 banner;  // banner bytes
  u32 rest;    // H - B k
  u32 icons;   // B k - banner - 64: offset into the icon images
  u32 buf;     // the block as read
  u32 slot;    // its checksum's slot
};
HeaderBlock header_block(const Finishing& f) {
  HeaderBlock h;
  h.g = f.geometry();
  h.k = f.arg(command::w8);
  h.banner = banner_bytes(rt::read8(f.cpu, f.d + desc::icon_info));
  h.rest = h.g.H - h.g.B * h.k;
  h.icons = h.g.B * h.k - h.banner - desc::kCommentBytes;
  h.buf = f.buffer();
  h.slot = f.d + desc::checksums + kDigestBytes * h.k;
  return h;
}

// Kind 10: a header block on the card compared with the new comment and
// images, its checksum kept, the table compared at the header's end; the
// first difference leaves 2.
void finish_compare_header(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(16) || !f.closed(17)) return;
  const HeaderBlock h = header_block(f);
  const Geometry& g = h.g;
  const u32 buf = h.buf;
  const u32 slot = h.slot;
  const auto differs = [&](u32 a, u32 b, u32 n, u32 site) {
    if (guest_memcmp(cpu, a, b, n, site) == 0) return false;
    f.store(kDiffers);
    return true;
  };
  // Block 0 and the later blocks have their own code: the header's last
  // block has its checksum and table compare in each.
  u32 end;  // the header bytes in this block
  u32 sum_site;
  u32 table_site;
  if (h.k == 0) {
    if (differs(buf, f.d + desc::comment, desc::kCommentBytes, 1)) return;
    if (i32(h.banner) > 0 && differs(buf + desc::kCommentBytes, f.arg(command::w12), h.banner, 2)) return;
    const u32 p = h.banner + desc::kCommentBytes;
    if (g.B < g.H) {
      if (differs(buf + p, f.arg(command::w16), g.B - p, 3)) return;
      checksum(cpu, buf, g.B, slot, 0);
      return;
    }
    if (differs(buf + p, f.arg(command::w16), g.H - p, 4)) return;
    end = g.H;
    sum_site = 1;
    table_site = 5;
  } else {
    if (g.B < h.rest) {
      if (differs(buf, f.arg(command::w16) + h.icons, g.B, 6)) return;
      checksum(cpu, buf, g.B, slot, 2);
      return;
    }
    if (differs(buf, f.arg(command::w16) + h.icons, h.rest, 7)) return;
    end = h.rest;
    sum_site = 3;
    table_site = 8;
  }
  checksum(cpu, buf, end, slot, sum_site);
  differs(buf + end, f.d + desc::checksums, kTableBytes, table_site);
}

// Kind 11: a header block's share of the comment, banner and icons copied
// to the requester, its checksum kept, the table checked at the header's end.
void finish_read_header(const Finishing& f) {
  Cpu& cpu = f.cpu;
  if (f.card_failed(18) || !f.closed(19)) return;
  const HeaderBlock h = header_block(f);
  const Geometry& g = h.g;
  const u32 buf = h.buf;
  const u32 slot = h.slot;
  const auto copy_icons = [&](u32 to, u32 from, u32 n, u32 site) {
    if (f.arg(command::w20) != 0) guest_memcpy(cpu, f.arg(command::w20) + to, from, n, site);
  };
  // Block 0 and the later blocks have their own code, as in kind 10.
  u32 end;
  u32 sum_site;
  u32 table_site;
  if (h.k == 0) {
    if (f.arg(command::w12) != 0) guest_memcpy(cpu, f.arg(command::w12), buf, desc::kCommentBytes, 2);
    if (i32(h.banner) > 0 && f.arg(command::w16) != 0)
      guest_memcpy(cpu, f.arg(command::w16), buf + desc::kCommentBytes, h.banner, 3);
    const u32 p = h.banner + desc::kCommentBytes;
    if (g.B < g.H) {
      copy_icons(0, buf + p, g.B - p, 4);
      checksum(cpu, buf, g.B, slot, 4);
      return;
    }
    copy_icons(0, buf + p, g.H - p, 5);
    end = g.H;
    sum_site = 5;
    table_site = 9;
  } else {
    if (g.B < h.rest) {
      copy_icons(h.icons, buf, g.B, 6);
      checksum(cpu, buf, g.B, slot, 6);
      return;
    }
    copy_icons(h.icons, buf, h.rest, 7);
    end = h.rest;
    sum_site = 7;
    table_site = 10;
  }
  checksum(cpu, buf, end, slot, sum_site);
  if (guest_memcmp(cpu, buf + end, f.d + desc::checksums, kTableBytes, table_site) != 0) f.store(kHeaderMismatch);
}

// The command slot freed, the state back to running, curr_head on.
void finish_command(Cpu& cpu) {
  const u32 h = word(cpu, at::curr_head);
  set_word(cpu, command_at(h) + command::kind, 0u);
  set_word(cpu, at::tul_804D799C, kRunning);
  set_word(cpu, at::curr_head, next_index(h, command::kRing));
}

}  // namespace

// r3 channel (unused), r4 the card call's result. Acts only while a call of
// the executor is in flight: finishes the command at curr_head by its kind
// through the handler table of the guest's data.
void tul_803A949C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, completion::kFrame, completion::kFirstSaved, completion::kSaveArea);
  r.gpr[26] = r.gpr[4];
  r.gpr[31] = at::active_requests;
  if (sword(cpu, at::tul_804D799C) == kInFlight) {
    const u32 c = command_at(word(cpu, at::curr_head));
    const Finishing f{cpu, c, word(cpu, c + command::desc), i32(r.gpr[26])};
    r.gpr[28] = f.d;
    const u32 kind = word(cpu, c + command::kind);
    if (kind <= completion::kLastKind) {
      const u32 handler = word(cpu, at::completion_handlers + 4 * kind);
      r.ctr = handler;
      switch (handler) {
        case completion::kRead: finish_read(f); break;
        case completion::kMoveSource: finish_move_source(f); break;
        case completion::kCompare: finish_compare(f); break;
        case completion::kCompareHeader: finish_compare_header(f); break;
        case completion::kReadHeader: finish_read_header(f); break;
        case completion::kWrite: finish_write(f, 20); break;
        case completion::kMoveTarget: finish_write(f, 22); break;
        case completion::kCreate: finish_create(f); break;
        case completion::kStatus:
          if (f.R != 0) f.store(f.R);
          break;
        case completion::kWriteHeader: finish_transfer(f); break;
        case completion::kOpenRead: finish_open_read(f); break;
        case completion::kFinish: break;
        default:
          if (handler >= at::tul_803A949C && handler < at::fn_803AA790) no_block("tul_803A949C", handler);
          // A handler outside the function: the guest's computed branch goes
          // there with this frame still open.
          rt::tail_call_guest(cpu, handler);
          return;
      }
    }
    finish_command(cpu);
  }
  leave_saved_frame(cpu, frame);
}

}  // namespace korv::game::tu::u_tulcore_baselib_card
