// The header, whole-file and descriptor operations: the header blocks
// written, every block rewritten, a file created and its status updated.
#include "game/tu/tulcore__baselib__card/file_operations.h"

#include "game/tu/tulcore__baselib__card/card_steps.h"

namespace korv::game::tu::u_tulcore_baselib_card {

// r3 desc, r4 banner image, r5 icon images, r6 new file, r7 queue mode: the
// header blocks (comment, banner, icons and the checksum table of the
// header blocks behind them) written. An existing file's header is compared
// first (queue mode: a compare per header block and the end marker); r3 = 0,
// 1 in direct mode when the card already holds this header, or a failure.
void fn_803B0E9C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 360);
  const KeptGprs kept(cpu, 21, 316);
  const u32 d = r.gpr[3];
  const u32 banner_image = r.gpr[4];
  const u32 icon_images = r.gpr[5];
  const bool new_file = r.gpr[6] != 0;
  const bool queued = r.gpr[7] != 0;
  const u32 sp = r.gpr[1];
  const auto finish = [&](i32 result) { r.gpr[3] = u32(result); };
  set_word(cpu, d + desc::header_bytes, call<at::tul_803AC340>(cpu, {d + desc::icon_info}));
  if (!new_file) {
    if (queued) {
      for (u32 k = 0; k < geometry(cpu, d).header_blocks(); ++k) {
        fill(cpu, sp + 52,
             {{command::kind, kCompareHeader},
              {command::desc, d},
              {command::w8, k},
              {command::w12, banner_image},
              {command::w16, icon_images}});
        if (const i32 appended = append(cpu, sp + 52, 0); appended < 0) return finish(appended);
      }
      fill(cpu, sp + 224, {{command::kind, kEndOfCompares}, {command::desc, d}});
      if (const i32 appended = append(cpu, sp + 224, 1); appended < 0) return finish(appended);
    } else {
      const i32 compared = i32(call<at::fn_803ACD58>(cpu, {d, banner_image, icon_images}));
      if (compared < 0) return finish(compared);
      if (compared == 0) return finish(kUnchanged);
    }
  }
  if (queued) {
    for (u32 k = 0; k < geometry(cpu, d).header_blocks(); ++k) {
      const Geometry g = geometry(cpu, d);
      if (k + 1 == g.header_blocks()) {
        // The last header block also carries physical block 0: a new file's
        // is cleared, an existing file's read before it is built.
        i32 appended;
        if (new_file) {
          fill(cpu, sp + 188,
               {{command::kind, kClearBytes},
                {command::desc, d},
                {command::w8, 0},
                {command::w16, 0},
                {command::w20, 0},
                {command::w24, word(cpu, d + desc::work_buffer)},
                {command::w28, 0},
                {command::w32, g.B}});
          appended = append(cpu, sp + 188, 2);
        } else {
          fill(cpu, sp + 148,
               {{command::kind, kReadBlock},
                {command::desc, d},
                {command::w16, u32(-1)},
                {command::w20, 0},
                {command::w24, 0},
                {command::w28, g.B * k},
                {command::w32, segment_size(cpu, d, 0) >= 1 ? 1u : 0u}});
          appended = append(cpu, sp + 148, 4);
        }
        if (appended < 0) return finish(appended);
      }
      fill(cpu, sp + 104,
           {{command::kind, kWriteHeader},
            {command::desc, d},
            {command::w8, k},
            {command::w12, banner_image},
            {command::w16, icon_images}});
      if (const i32 appended = append(cpu, sp + 104, 3); appended < 0) return finish(appended);
    }
    return finish(0);
  }
  const Geometry g = geometry(cpu, d);
  const u32 buf = word(cpu, d + desc::work_buffer);
  // Each step has its own guest call sites in the block that holds physical
  // block 0 and in the others; the banner's copy has one per format.
  const auto prepare = [&](u32 k, bool first) {
    if (new_file) {
      guest_memset(cpu, buf, 0, g.B, first ? 1 : 2);
      return 0;
    }
    return read_whole_block(cpu, d, g.B * k, first ? 0 : 1);
  };
  if (g.H + 48 < g.B) {
    if (const i32 read = prepare(0, true); read < 0) return finish(read);
  }
  guest_memcpy(cpu, buf, d + desc::comment, desc::kCommentBytes, 0);
  u32 p = desc::kCommentBytes;
  if (const u8 format = rt::read8(cpu, d + desc::icon_info); banner_bytes(format) != 0) {
    guest_memcpy(cpu, buf + desc::kCommentBytes, banner_image, banner_bytes(format), format == 2 ? 1 : 4);
    p += banner_bytes(format);
  }
  const u32 table = sp + 260;
  guest_memset(cpu, table, 0, kTableBytes, 0);
  u32 t = 0;
  u32 k = 0;
  i32 rem = i32(g.H - p);
  u32 source = icon_images;
  while (rem >= 0) {
    if (p + u32(rem) <= g.B) {
      guest_memcpy(cpu, buf + p, source, u32(rem), 2);
      p += u32(rem);
      checksum(cpu, buf, p, table + t, 0);
      guest_memcpy(cpu, buf + p, table, kTableBytes, 3);
      rem = -1;
      if (const i32 written = write_whole_block(cpu, d, g.B * k, 0); written < 0) return finish(written);
      t += kDigestBytes;
      ++k;
    } else {
      const u32 n = g.B - p;
      guest_memcpy(cpu, buf + p, source, n, 5);
      checksum(cpu, buf, g.B, table + t, 1);
      source += n;
      rem -= i32(n);
      if (const i32 written = write_whole_block(cpu, d, g.B * k, 1); written < 0) return finish(written);
      p = 0;
      t += kDigestBytes;
      ++k;
      if (rem + 48 < i32(g.H)) {
        if (const i32 read = prepare(k, false); read < 0) return finish(read);
      }
    }
  }
  finish(0);
}

namespace {

// The frame records of fn_803B1338, one pair (kind 2, kind 1) per place
// that writes a block (the kind-2 record is used for physical block 0 only).
namespace all_blocks {
struct Place {
  u32 read, write;
};
constexpr Place kFirstEmpty{864, 824};  // physical block 0, segment 0 without a buffer
constexpr Place kFirst{784, 744};
constexpr Place kSegmentZeroEmpty{704, 664};  // further blocks of segment 0
constexpr Place kSegmentZero{624, 584};
constexpr Place kSegmentEmpty{544, 504};  // segments 1 to 8
constexpr Place kSegment{464, 424};
constexpr u32 kSpare = 344;
constexpr Place kSecondCopyEmpty{304, 264};
constexpr Place kSecondCopy{224, 184};
// Where each place's calls sit among the guest's calls to fn_803AC168 (the
// read and the write appended) and to fn_803ACFC0; the further blocks of
// segment 0 never reach physical block 0, so their read has no site.
struct Sites {
  u32 read, write, block;
};
constexpr Sites kSegmentSites{0, 1, 2};
constexpr Sites kFirstSites{2, 3, 0};
constexpr Sites kSegmentZeroSites{rt::kSoleSite, 4, 1};
constexpr Sites kSecondCopySites{5, 6, 4};
constexpr u32 kSpareAppendSite = 7;
constexpr u32 kSpareBlockSite = 3;
}  // namespace all_blocks

// The writer of every data block of a new file, in one of its modes.
struct AllBlocks {
  Cpu& cpu;
  u32 d;
  bool queued;
  u32 sp;

  // One block written (direct) or queued: physical block j under logical
  // block L, from segment i's buffer at `used` (none: an empty payload).
  i32 write(u32 j, u32 logical, u32 i, u32& used, all_blocks::Place buffered, all_blocks::Place empty,
            all_blocks::Sites sites) {
    const Geometry g = geometry(cpu, d);
    const u32 buffer = word(cpu, d + desc::segment_buffer + 4 * i);
    const all_blocks::Place at = buffer != 0 ? buffered : empty;
    u32 source = 0;
    u32 length = 0;
    if (buffer != 0) {
      source = buffer + used;
      length = j == 0 ? g.room() : g.payload();
      used += length;
    }
    if (!queued) return i32(call<at::fn_803ACFC0>(cpu, {d, j, logical, 0, source, length, i}, sites.block));
    if (j == 0) {
      if (logical != 0) return kRefused;
      fill(cpu, sp + at.read,
           {{command::kind, kReadBlock},
            {command::desc, d},
            {command::w16, 0},
            {command::w20, 0},
            {command::w24, 0},
            {command::w28, g.offset(0)},
            {command::w32, 0}});
      append(cpu, sp + at.read, sites.read);
    }
    fill(cpu, sp + at.write,
         {{command::kind, kWriteBlock},
          {command::desc, d},
          {command::w8, i},
          {command::w12, j},
          {command::w16, logical},
          {command::w20, 0},
          {command::w24, source},
          {command::w28, g.offset(j)},
          {command::w32, length}});
    return append(cpu, sp + at.write, sites.write);
  }

  // write() with the block map kept in direct mode; false with the failure.
  bool written(u32 j, u32 logical, u32 i, u32& used, all_blocks::Place buffered, all_blocks::Place empty,
               all_blocks::Sites sites, i32& result) {
    result = write(j, logical, i, used, buffered, empty, sites);
    if (queued) return result >= 0;
    if (result >= 0) {
      set_word(cpu, map_entry(d, j), logical);
      set_word(cpu, generation_entry(d, j), 0u);
      return true;
    }
    mark_unusable(cpu, d, j);
    return false;
  }
};

}  // namespace

// r3 desc, r4 queue mode: every data block of a newly created file: segment
// 0 from physical block 0 on, segments 1 to 8, the spare blocks, then the
// second copies of the mirrored segments, each in the next physical block,
// generation 0. r3 = 0 or the first failure.
void fn_803B1338(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 1040);
  const KeptGprs kept(cpu, 17, 980);
  r.gpr[31] = r.gpr[3];
  r.gpr[21] = r.gpr[4];
  AllBlocks all{cpu, r.gpr[31], r.gpr[21] != 0, r.gpr[1]};
  const u32 d = all.d;
  const auto finish = [&](i32 result) { r.gpr[3] = u32(result); };
  const auto blocks = [&](u32 i) { return blocks_of(geometry(cpu, d), i, segment_size(cpu, d, i)); };
  u32& spare = r.gpr[20];
  u32& logical = r.gpr[29];
  u32& physical = r.gpr[30];
  spare = 0;
  logical = 1;
  physical = 1;
  i32 result = 0;
  if (const u32 n0 = blocks(0); n0 != 0) {
    u32 used = 0;
    result = all.write(0, 0, 0, used, all_blocks::kFirst, all_blocks::kFirstEmpty, all_blocks::kFirstSites);
    if (all.queued ? result < 0 : result < 0 && result != kDamaged) {
      if (!all.queued) mark_unusable(cpu, d, 0);
      return finish(result);
    }
    for (u32 b = 1; b < n0; ++b, ++logical, ++physical)
      if (!all.written(physical, logical, 0, used, all_blocks::kSegmentZero, all_blocks::kSegmentZeroEmpty,
                       all_blocks::kSegmentZeroSites, result))
        return finish(result);
  }
  for (u32 i = 1; i < desc::kSegments; ++i) {
    const u32 n = blocks(i);
    if (i32(n) < 1) continue;
    u32 used = 0;
    for (u32 b = 0; b < n; ++b, ++logical, ++physical)
      if (!all.written(physical, logical, i, used, all_blocks::kSegment, all_blocks::kSegmentEmpty,
                       all_blocks::kSegmentSites, result))
        return finish(result);
    const i32 kind = sword(cpu, d + desc::segment_kind + 4 * i);
    if (kind == 2 && i32(spare) < 1) spare = 1;
    if (kind == 1 && i32(spare) < i32(n)) spare = n;
  }
  for (u32 b = 0; b < spare; ++b, ++physical) {
    const Geometry g = geometry(cpu, d);
    if (all.queued) {
      const u32 record = r.gpr[1] + all_blocks::kSpare;
      fill(cpu, record,
           {{command::kind, kWriteBlock},
            {command::desc, d},
            {command::w8, kSpareSegment},
            {command::w12, physical},
            {command::w16, kNoLogicalBlock},
            {command::w20, 0},
            {command::w24, 0},
            {command::w28, g.offset(physical)},
            {command::w32, 0}});
      if (const i32 appended = append(cpu, record, all_blocks::kSpareAppendSite); appended < 0) return finish(appended);
    } else {
      const i32 written = i32(call<at::fn_803ACFC0>(cpu, {d, physical, kNoLogicalBlock, 0, 0, 0, kSpareSegment},
                                                    all_blocks::kSpareBlockSite));
      mark_unusable(cpu, d, physical);
      if (written < 0) return finish(written);
    }
  }
  u32 counter = segment_size(cpu, d, 0) >= 1 ? blocks(0) : 1;
  for (u32 i = 1; i < desc::kSegments; ++i) {
    const u32 n = blocks(i);
    if (i32(n) < 1) continue;
    switch (sword(cpu, d + desc::segment_kind + 4 * i)) {
      case 0: {
        u32 used = 0;
        for (u32 b = 0; b < n; ++b, ++counter, ++physical)
          if (!all.written(physical, counter, i, used, all_blocks::kSecondCopy, all_blocks::kSecondCopyEmpty,
                           all_blocks::kSecondCopySites, result))
            return finish(result);
        break;
      }
      case 1:
      case 2:
      case 3: counter += n; break;
      default: break;
    }
  }
  finish(0);
}

namespace {

// The last command of a create or status batch, the status write, and the
// request made active; `site` numbers its append among the caller's.
i32 end_with_status(Cpu& cpu, u32 d, u32 record, u32 kind, u32 cb, u32 site = rt::kSoleSite) {
  fill(cpu, record, {{command::kind, kWriteStatus}, {command::desc, d}});
  if (const i32 appended = append_in_batch(cpu, record, site); appended < 0) return appended;
  activate(cpu, kind, d, cb, 0);
  return 0;
}

// The header queued (fn_803B0E9C in queue mode), the batch rolled back when
// it fails.
i32 queue_header(Cpu& cpu, u32 d, u32 banner_image, u32 icon_images, u32 new_file) {
  const i32 result = i32(call<at::fn_803B0E9C>(cpu, {d, banner_image, icon_images, new_file, 1}));
  return result < 0 ? rolled_back(cpu, result) : result;
}

i32 queue_create(Cpu& cpu, u32 sp, u32 d, u32 name, u32 banner_image, u32 icon_images, u32 cb) {
  set_mark(cpu);
  const u32 blocks = call<at::tul_803B2674>(cpu, {d});
  fill(cpu, sp + 76,
       {{command::kind, kCreateFile},
        {command::desc, d},
        {command::w8, name},
        {command::w12, blocks * word(cpu, d + desc::block_size)}});
  if (const i32 appended = append_in_batch(cpu, sp + 76, 0); appended < 0) return appended;
  if (const i32 x = queue_header(cpu, d, banner_image, icon_images, 1); x < 0) return x;
  if (const i32 x = i32(call<at::fn_803B1338>(cpu, {d, 1})); x < 0) return rolled_back(cpu, x);
  return end_with_status(cpu, d, sp + 40, kActiveCreate, cb, 1);
}

}  // namespace

// r3 desc, r4 file name, r5 banner image, r6 icon images, r7 callback: a
// new file's creation queued: created at its size, its header, every data
// block, its status.
void fn_803B1F78(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 136);
  r.gpr[3] = u32(queue_create(cpu, r.gpr[1], r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]));
}

namespace {

i32 queue_status_update(Cpu& cpu, u32 sp, u32 d, u32 banner_image, u32 icon_images, u32 cb) {
  set_mark(cpu);
  if (const i32 x = queue_header(cpu, d, banner_image, icon_images, 0); x < 0) return x;
  return end_with_status(cpu, d, sp + 32, kActiveStatus, cb);
}

}  // namespace

// r3 desc, r4 banner image, r5 icon images, r6 callback: an existing file's
// header (when it changed) and status rewritten, queued.
void fn_803B21E8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  r.gpr[3] = u32(queue_status_update(cpu, r.gpr[1], r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6]));
}

}  // namespace korv::game::tu::u_tulcore_baselib_card
