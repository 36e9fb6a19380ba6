// The engine's memory-card save manager: client requests in one ring, the
// card commands they break into in another, an executor that starts one
// asynchronous card call at a time and a completion callback that checks and
// records what the card did; save files of checksummed, scrambled blocks in
// segments kept mirrored, rotated through spare blocks or rewritten in place
// (the request operations, the executor and the completion callback in files
// of their own under tulcore__baselib__card/).
#include "game/tu/tulcore__baselib__card/card_steps.h"
#include "game/tu/tulcore__baselib__card/completion.h"
#include "game/tu/tulcore__baselib__card/executor.h"
#include "game/tu/tulcore__baselib__card/file_operations.h"
#include "game/tu/tulcore__baselib__card/reconcile.h"
#include "game/tu/tulcore__baselib__card/requests.h"
#include "game/tu/tulcore__baselib__card/segment_operations.h"

namespace korv::game::tu::u_tulcore_baselib_card {
namespace {

// ---- The command ring.

// Appends the 36-byte command at r3 at curr_tail; r3 = 0, or -265 when the
// ring is full (the tail has met the head while its slot is in use or a
// card call is in flight). The first append after the drained state makes
// the executor running again.
void fn_803AC168(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 record = r.gpr[3];
  const u32 level = call<at::OSDisableInterrupts>(cpu);
  const u32 h = word(cpu, at::curr_head);
  const i32 state = sword(cpu, at::tul_804D799C);
  const u32 head_kind = word(cpu, command_at(h) + command::kind);
  call<at::OSRestoreInterrupts>(cpu, {level});
  if (state != kDrained && word(cpu, at::curr_tail) == h && (state != kRunning || head_kind != 0)) {
    r.gpr[3] = u32(kRingFull);
    return;
  }
  const u32 t = word(cpu, at::curr_tail);
  set_word(cpu, at::curr_tail, next_index(t, command::kRing));
  guest_memcpy(cpu, command_at(t), record, command::kBytes);
  if (state == kDrained) set_word(cpu, at::tul_804D799C, kRunning);
  r.gpr[3] = 0;
}

// r3 desc, r4 physical block n: queues the read of n's block header.
void fn_803AC258(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 d = r.gpr[3];
  const u32 n = r.gpr[4];
  const u32 record = r.gpr[1] + 16;
  fill(cpu, record,
       {{command::kind, kReadBlockHeader},
        {command::desc, d},
        {command::w16, n},
        {command::w20, 0},
        {command::w24, 0},
        {command::w32, 0}});
  set_word(cpu, record + command::w28, call<at::fn_803ACBE8>(cpu, {d, n}));
  r.gpr[3] = u32(append(cpu, record));
}

// r3 desc: queues the block-map reconciliation that ends an open.
void fn_803AC2A4(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 record = r.gpr[1] + 12;
  fill(cpu, record, {{command::kind, kReconcile}, {command::desc, r.gpr[3]}});
  r.gpr[3] = u32(append(cpu, record));
}

void fn_803AC2D4(Cpu& cpu) { set_mark(cpu); }
void fn_803AC2E0(Cpu& cpu) { roll_back(cpu); }
void fn_803AC334(Cpu& cpu) { set_word(cpu, at::tul_804D7998, -1); }

// ---- Descriptors and their geometry.

// r3 an 18-byte icon information block: r3 = the header bytes it describes
// (the 64-byte comment, the banner, the icons up to the first without a
// speed, and one shared palette for paletted icons).
void tul_803AC340(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 p = r.gpr[3];
  r.gpr[0] = rt::read8(cpu, p);
  r.gpr[5] = banner_bytes(r.gpr[0]);
  r.gpr[6] = 0;
  r.gpr[7] = 0;
  for (r.gpr[8] = 0, r.gpr[4] = p; r.gpr[8] < desc::kIcons; ++r.gpr[8], ++r.gpr[4]) {
    r.gpr[0] = rt::read8(cpu, r.gpr[4] + 10);
    if (r.gpr[0] == 0) break;
    r.gpr[0] = rt::read8(cpu, r.gpr[4] + 2);
    if (r.gpr[0] == 2) {
      r.gpr[6] += 2048;
    } else if (r.gpr[0] == 1) {
      r.gpr[6] += 1024;
      r.gpr[7] = 1;
    }
  }
  if (r.gpr[7] != 0) r.gpr[6] += 512;
  r.gpr[3] = r.gpr[5] + r.gpr[6] + desc::kCommentBytes;
}

// r3 desc, r4 segment i: r6 its kind, r5 its size, r7 its buffer.
void tul_803AC3E0(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 i = r.gpr[4];
  set_word(cpu, r.gpr[3] + desc::segment_kind + 4 * i, r.gpr[6]);
  set_word(cpu, r.gpr[3] + desc::segment_size + 4 * i, r.gpr[5]);
  set_word(cpu, r.gpr[3] + desc::segment_buffer + 4 * i, r.gpr[7]);
}

// r3 desc, r4 destination, r5 segment cur: the three 4-byte segment entries
// of a block header (segment index, 2-bit kind, 22-bit size) around cur.
void fn_803AC3F8(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 d = r.gpr[3];
  const i32 cur = i32(r.gpr[5]);
  i32 first = cur + 1 < 9 && segment_size(cpu, d, u32(cur + 1)) != 0 ? cur - 1 : cur - 2;
  if (first < 0) first = 0;
  for (u32 i = 0; i < 3; ++i) {
    const u32 index = u32(first) + i;
    const u32 entry = r.gpr[4] + 4 * i;
    const u32 size = word(cpu, d + desc::segment_size + 4 * index);
    rt::write8(cpu, entry, u8(index));
    rt::write8(cpu, entry + 1,
               u8(((word(cpu, d + desc::segment_kind + 4 * index) << 6) & 0xFF) | ((size >> 16) & 0x3F)));
    rt::write8(cpu, entry + 2, u8(size >> 8));
    rt::write8(cpu, entry + 3, u8(size));
  }
}

// r3 desc, r4 three segment entries: the kinds and sizes of the segments
// still without a size taken from them.
void tul_803AC558(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 d = r.gpr[3];
  for (u32 e = r.gpr[4]; e < r.gpr[4] + 12; e += 4) {
    const u32 b0 = rt::read8(cpu, e);
    const u32 b1 = rt::read8(cpu, e + 1);
    const u32 b2 = rt::read8(cpu, e + 2);
    const u32 b3 = rt::read8(cpu, e + 3);
    const u32 size = ((b1 & 0x3F) << 16) | (b2 << 8) | b3;
    if (size == 0 || word(cpu, d + desc::segment_size + 4 * b0) != 0) continue;
    set_word(cpu, d + desc::segment_kind + 4 * b0, b1 >> 6);
    set_word(cpu, d + desc::segment_size + 4 * b0, size);
  }
}

// r3 desc, r4 segment i: r3 = the blocks it occupies.
void fn_803AC634(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 d = r.gpr[3];
  r.gpr[3] = blocks_of(geometry(cpu, d), r.gpr[4], segment_size(cpu, d, r.gpr[4]));
}

// r3 desc, r4 n: r3 = the logical block at which segment n begins (0 for n
// = 0 or n above 8); an empty segment 0 still takes logical block 0.
void fn_803AC6B8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 d = r.gpr[3];
  const i32 n = i32(r.gpr[4]);
  if (n == 0 || n >= 9) {
    r.gpr[3] = 0;
    return;
  }
  const Geometry g = geometry(cpu, d);
  u32 total = segment_size(cpu, d, 0) <= 0 ? 1 : blocks_of(g, 0, segment_size(cpu, d, 0));
  for (i32 i = 1; i < n; ++i) total += blocks_of(g, u32(i), segment_size(cpu, d, u32(i)));
  r.gpr[3] = total;
}

// r3 desc: r3 = the physical blocks the file needs after physical block 0:
// segment 0's spill, two copies of a mirrored segment, one of the others,
// and the spare blocks (as many as the largest kind-1 segment, at least one
// for kind-2 segments).
void fn_803AC7DC(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 d = r.gpr[3];
  const Geometry g = geometry(cpu, d);
  u32 count = 0;
  i32 spare = 0;
  if (const i32 z = segment_size(cpu, d, 0); z > 0) {
    const i32 spill = i32(u32(z) - g.room());
    if (spill > 0) count = ppc::divwu(u32(spill) + g.B - 33, g.payload());
  }
  for (u32 i = 1; i < desc::kSegments; ++i) {
    const i32 z = segment_size(cpu, d, i);
    if (z <= 0) continue;
    const u32 n = blocks_of(g, i, z);
    switch (sword(cpu, d + desc::segment_kind + 4 * i)) {
      case 0: count += 2 * n; break;
      case 1:
        count += n;
        if (spare < i32(n)) spare = i32(n);
        break;
      case 2:
        count += n;
        if (spare < 1) spare = 1;
        break;
      case 3: count += n; break;
      default: break;
    }
  }
  r.gpr[3] = count + u32(spare);
}

// r3 = the order of generations r3 and r4 (positive: r4 is the older).
void fn_803ACB74(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = u32(generation_order(i32(r.gpr[3]), i32(r.gpr[4])));
}

// r3 desc, r4 physical block n: r3 = n's byte offset in the file.
void fn_803ACBE8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  r.gpr[3] = geometry(cpu, r.gpr[3]).offset(r.gpr[4]);
}

// ---- Synchronous block input and output.

// r3 desc, r4 physical block j, r5 logical block, r6 generation, r7 the
// payload, r8 its length: r3 = 0 when j already holds exactly these, 1 when
// it differs or is damaged, or CARDRead's failure.
void fn_803ACC0C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const KeptGprs kept(cpu, 22, 40);
  for (u32 n = 3; n <= 8; ++n) r.gpr[n + 23] = r.gpr[n];
  const u32 d = r.gpr[26];
  const u32 j = r.gpr[27];
  const u32 count = r.gpr[31];
  i32 result = 0;
  if (count != 0) {
    const Geometry g = geometry(cpu, d);
    result = read_whole_block(cpu, d, g.offset(j));
    if (result >= 0) {
      const u32 p = word(cpu, d + desc::work_buffer) + (j == 0 ? g.first_header() : 0);
      const bool same = decrypt(cpu, p, g.B - (j == 0 ? g.first_header() : 0)) >= 0 &&
                        ((u32(rt::read8(cpu, p + 16)) << 8) | rt::read8(cpu, p + 17)) == r.gpr[28] &&
                        rt::read8(cpu, p + 18) == r.gpr[29] &&
                        guest_memcmp(cpu, r.gpr[30], p + kBlockHeader, count) == 0;
      result = same ? 0 : 1;
    }
  }
  r.gpr[3] = u32(result);
}

// r3 desc, r4 the banner image, r5 the icon images: r3 = 0 when the header
// blocks on the card hold the comment and these images, 1 when not, or
// CARDRead's failure.
void fn_803ACD58(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const KeptGprs kept(cpu, 22, 24);
  r.gpr[26] = r.gpr[3];
  r.gpr[27] = r.gpr[4];
  r.gpr[28] = r.gpr[5];
  const u32 d = r.gpr[26];
  const u32 banner = banner_bytes(rt::read8(cpu, d + desc::icon_info));
  const u32 images = banner + desc::kCommentBytes;
  i32 result = 0;
  for (u32 k = 0; k < geometry(cpu, d).header_blocks() && result == 0; ++k) {
    const Geometry g = geometry(cpu, d);
    const i32 read = read_whole_block(cpu, d, g.B * k);
    if (read < 0) {
      result = read;
      break;
    }
    const u32 buf = word(cpu, d + desc::work_buffer);
    if (k == 0) {
      const bool same = guest_memcmp(cpu, buf, d + desc::comment, desc::kCommentBytes, 0) == 0 &&
                        (i32(banner) < 1 || guest_memcmp(cpu, buf + desc::kCommentBytes, r.gpr[27], banner, 1) == 0) &&
                        guest_memcmp(cpu, buf + images, r.gpr[28], (g.H > g.B ? g.B : g.H) - images, 2) == 0;
      result = same ? 0 : 1;
    } else {
      const u32 rest = g.H - g.B * k;
      result = guest_memcmp(cpu, buf, r.gpr[28] + g.B * k - images, rest > g.B ? g.B : rest, 3) == 0 ? 0 : 1;
    }
  }
  r.gpr[3] = u32(result);
}

// r3 desc, r4 r5 r6 three destination words: one header-block read per
// header block; r3 = 0 or the refusal of the ring.
void fn_803ACF30(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  r.gpr[3] = u32(queue_header_reads(cpu, r.gpr[3], r.gpr[1] + 28, r.gpr[4], r.gpr[5], r.gpr[6]));
}

// r3 desc, r4 physical block j, r5 logical block, r6 generation, r7 the
// payload, r8 its length, r9 the segment for the entries: the block built,
// scrambled and written; physical block 0 keeps the header bytes before its
// block header as read. r3 = CARDWrite's result, a CARDRead failure, or -257
// for physical block 0 under another logical block than 0.
void fn_803ACFC0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const KeptGprs kept(cpu, 21, 52);
  r.gpr[24] = r.gpr[3];
  r.gpr[25] = r.gpr[5];
  r.gpr[26] = r.gpr[6];
  r.gpr[21] = r.gpr[7];
  r.gpr[27] = r.gpr[8];
  r.gpr[28] = r.gpr[9];
  const u32 d = r.gpr[24];
  const u32 j = r.gpr[4];
  const Geometry g = geometry(cpu, d);
  const u32 offset = g.offset(j);
  u32 skip = 0;
  if (j == 0) {
    if (r.gpr[25] != 0) {
      r.gpr[3] = u32(kRefused);
      return;
    }
    skip = g.first_header();
    if (const i32 read = read_whole_block(cpu, d, offset); read < 0) {
      r.gpr[3] = u32(read);
      return;
    }
  }
  const u32 p = word(cpu, d + desc::work_buffer) + skip;
  const i32 length = i32(r.gpr[27]);
  if (length > 0) guest_memcpy(cpu, p + kBlockHeader, r.gpr[21], u32(length));
  if (const u32 tail = g.B - skip - u32(length) - kBlockHeader; tail != 0)
    guest_memset(cpu, p + kBlockHeader + u32(length), 0, tail, 0);
  guest_memset(cpu, p, 0, kBlockHeader, 1);
  rt::write8(cpu, p + 16, u8(i32(r.gpr[25]) >> 8));
  rt::write8(cpu, p + 17, u8(r.gpr[25]));
  rt::write8(cpu, p + 18, u8(r.gpr[26]));
  call<at::fn_803AC3F8>(cpu, {d, p + 19, r.gpr[28]});
  call<at::TUL_Encrypt>(cpu, {p, g.B - skip});
  r.gpr[3] = u32(write_whole_block(cpu, d, offset));
}

constexpr Port kPorts[] = {
    {at::tul_803A949C, tul_803A949C, rt::return_kind::none},
    {at::fn_803AA790, fn_803AA790, rt::return_kind::r3},
    {at::tul_803AAA48, tul_803AAA48, rt::return_kind::none},
    {at::fn_803AC168, fn_803AC168, rt::return_kind::r3},
    {at::fn_803AC258, fn_803AC258, rt::return_kind::r3},
    {at::fn_803AC2A4, fn_803AC2A4, rt::return_kind::r3},
    {at::fn_803AC2D4, fn_803AC2D4, rt::return_kind::none},
    {at::fn_803AC2E0, fn_803AC2E0, rt::return_kind::none},
    {at::fn_803AC334, fn_803AC334, rt::return_kind::none},
    {at::tul_803AC340, tul_803AC340, rt::return_kind::r3},
    {at::tul_803AC3E0, tul_803AC3E0, rt::return_kind::none},
    {at::fn_803AC3F8, fn_803AC3F8, rt::return_kind::none},
    {at::tul_803AC558, tul_803AC558, rt::return_kind::none},
    {at::fn_803AC634, fn_803AC634, rt::return_kind::r3},
    {at::fn_803AC6B8, fn_803AC6B8, rt::return_kind::r3},
    {at::fn_803AC7DC, fn_803AC7DC, rt::return_kind::r3},
    {at::fn_803ACB74, fn_803ACB74, rt::return_kind::r3},
    {at::fn_803ACBE8, fn_803ACBE8, rt::return_kind::r3},
    {at::fn_803ACC0C, fn_803ACC0C, rt::return_kind::r3},
    {at::fn_803ACD58, fn_803ACD58, rt::return_kind::r3},
    {at::fn_803ACF30, fn_803ACF30, rt::return_kind::r3},
    {at::fn_803ACFC0, fn_803ACFC0, rt::return_kind::r3},
    {at::fn_803AD16C, fn_803AD16C, rt::return_kind::r3},
    {at::fn_803ADE4C, fn_803ADE4C, rt::return_kind::r3},
    {at::fn_803ADF90, fn_803ADF90, rt::return_kind::r3},
    {at::fn_803AE7F8, fn_803AE7F8, rt::return_kind::r3},
    {at::fn_803AF3F0, fn_803AF3F0, rt::return_kind::r3},
    {at::fn_803B0120, fn_803B0120, rt::return_kind::r3},
    {at::fn_803B0E9C, fn_803B0E9C, rt::return_kind::r3},
    {at::fn_803B1338, fn_803B1338, rt::return_kind::r3},
    {at::fn_803B1F78, fn_803B1F78, rt::return_kind::r3},
    {at::fn_803B21E8, fn_803B21E8, rt::return_kind::r3},
    {at::tul_803B2374, tul_803B2374, rt::return_kind::none},
    {at::tul_803B24E4, tul_803B24E4, rt::return_kind::none},
    {at::tul_803B2550, tul_803B2550, rt::return_kind::r3},
    {at::tul_803B2674, tul_803B2674, rt::return_kind::r3},
    {at::fn_803B26CC, fn_803B26CC, rt::return_kind::r3},
    {at::tul_803B27F4, tul_803B27F4, rt::return_kind::r3},
    {at::tul_803B286C, tul_803B286C, rt::return_kind::r3},
    {at::tul_803B2928, tul_803B2928, rt::return_kind::r3},
    {at::tul_803B29D8, tul_803B29D8, rt::return_kind::r3},
    {at::tul_803B2A4C, tul_803B2A4C, rt::return_kind::r3},
    {at::tul_SetCardIconInfo, tul_SetCardIconInfo, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_card
