// The request operations on segments: opening a file, reading a segment, and
// saving one mirrored, through spare blocks or in place.
#include "game/tu/tulcore__baselib__card/segment_operations.h"

#include "game/tu/tulcore__baselib__card/card_steps.h"

namespace korv::game::tu::u_tulcore_baselib_card {

// r3 desc, r4 the file number, r5 callback: opening a file queued (its
// status and geometry, then the reads of its header and block headers).
void fn_803ADE4C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 d = r.gpr[3];
  const u32 number = r.gpr[4];
  const u32 cb = r.gpr[5];
  set_mark(cpu);
  const u32 status_record = r.gpr[1] + 72;
  fill(cpu, status_record, {{command::kind, kOpenStatus}, {command::desc, d}, {command::w8, number}});
  if (const i32 result = append_in_batch(cpu, status_record, 0); result < 0) {
    r.gpr[3] = u32(result);
    return;
  }
  const u32 reads_record = r.gpr[1] + 36;
  fill(cpu, reads_record, {{command::kind, kOpenReads}, {command::desc, d}});
  if (const i32 result = append_in_batch(cpu, reads_record, 1); result < 0) {
    r.gpr[3] = u32(result);
    return;
  }
  activate(cpu, kActiveOpen, d, cb, 0);
  r.gpr[3] = 0;
}

namespace {

// How a segment operation stands: desc, segment, queue or direct mode.
struct SegmentCall {
  Cpu& cpu;
  u32 d;
  u32 i;
  u32 buffer;  // destination or source
  bool queued;
  u32 cb;
};

// Segment i's first logical block, size and block count, and N, as every
// segment operation finds them before it looks at the block map.
struct SegmentPlan {
  u32 f;
  i32 z;
  u32 n;
  i32 N;
};
SegmentPlan plan_segment(const SegmentCall& s) {
  Cpu& cpu = s.cpu;
  SegmentPlan p;
  p.f = first_logical_block(cpu, s.d, s.i);
  p.z = segment_size(cpu, s.d, s.i);
  p.n = blocks_of(geometry(cpu, s.d), s.i, p.z);
  p.N = i32(data_blocks_call(cpu, s.d));
  return p;
}

SegmentCall segment_call(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  return {cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6] != 0, r.gpr[7]};
}

// Direct mode only: false (the operation refuses with -264) while a card
// call of the executor is in flight.
bool may_run(const SegmentCall& s) { return s.queued || guarded_state(s.cpu) != kInFlight; }

// Queue mode: the mark set; direct mode: the file opened (false with the
// open's failure in `result`).
bool begin_transfer(const SegmentCall& s, i32& result) {
  if (s.queued) {
    set_mark(s.cpu);
    return true;
  }
  result = open_file(s.cpu, s.d);
  return result >= 0;
}

// A block's share of the segment's bytes: full blocks carry `length`, the
// last one what is left.
struct Chunk {
  bool full;
  u32 count;
};

// How the segment operations tell a full block (the block's payload length)
// from the last one (the bytes left): unsigned for the mirrored and
// spare-block writes, signed for the plain write and the read.
enum class FullTest : u8 { unsigned_compare, signed_compare };

// Walks the blocks of a segment of z bytes from src: for k while k < n and
// bytes are left, visit(k, bytes, chunk) with the chunk of block k (full:
// length_of(k) bytes, else what is left); false from visit stops the walk
// (and is returned).
template <class LengthOf, class Visit>
bool each_chunk(u32 n, i32 z, u32 src, FullTest test, LengthOf length_of, Visit visit) {
  u32 rem = u32(z);
  u32 p = src;
  for (u32 k = 0; k < n && i32(rem) > 0; ++k) {
    const u32 length = length_of(k);
    const bool full = test == FullTest::unsigned_compare ? rem > length : i32(rem) > i32(length);
    if (!visit(k, p, Chunk{full, full ? length : rem})) return false;
    if (full) {
      rem -= length;
      p += length;
    } else {
      rem = 0;
    }
  }
  return true;
}

}  // namespace

// r3 desc, r4 segment, r5 destination, r6 queue mode, r7 callback: one
// segment read; every block of it must be present and of one generation.
// Queue mode queues a block read per block and makes the request active;
// direct mode reads, checks and copies them itself.
void fn_803ADF90(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 592);
  const KeptGprs kept(cpu, 15, 524);
  const SegmentCall s = segment_call(cpu);
  const auto finish = [&](i32 result) { r.gpr[3] = u32(result); };
  if (!may_run(s)) return finish(kExecutorBusy);
  const SegmentPlan plan = plan_segment(s);
  const FrameTable table{cpu, r.gpr[1] + 260};
  for (u32 k = 0; k < plan.n; ++k) table.put(k, -1);
  i32 reference = -1;
  i32 error = 0;
  for (i32 j = 1; j <= plan.N; ++j) {
    const i32 at_block = sword(cpu, map_entry(s.d, u32(j))) - i32(plan.f);
    if (at_block < 0 || at_block >= i32(plan.n)) continue;
    const i32 x = sword(cpu, generation_entry(s.d, u32(j)));
    if (reference < 0) {
      reference = x;
    } else {
      if (x != reference) error = kMixedGenerations;
      if (generation_order(reference, x) > 0) reference = x;
    }
    table.put(u32(at_block), j);
  }
  if (s.i == 0 && sword(cpu, map_entry(s.d, 0)) == 0) {
    table.put(0, 0);
    if (reference >= 0 && sword(cpu, generation_entry(s.d, 0)) != reference) error = kMixedGenerations;
  }
  for (u32 k = 0; k < plan.n; ++k) {
    if (table[k] < 0) {
      error = kBlockMissing;
      break;
    }
  }
  if (error != 0) return finish(error);
  i32 result = 0;
  if (!begin_transfer(s, result)) return finish(result);
  const auto length_of = [&](u32 k) {
    const Geometry g = geometry(cpu, s.d);
    return s.i == 0 && k == 0 ? g.room() : g.payload();
  };
  const bool walked = each_chunk(
      plan.n, plan.z, s.buffer, FullTest::signed_compare, length_of, [&](u32 k, u32 destination, const Chunk& chunk) {
        const Geometry g = geometry(cpu, s.d);
        const u32 j = u32(table[k]);
        if (s.queued) {
          const u32 record = r.gpr[1] + (chunk.full ? 148 : 68);
          fill(cpu, record,
               {{command::kind, kReadBlock},
                {command::desc, s.d},
                {command::w16, j},
                {command::w20, 0},
                {command::w24, destination},
                {command::w28, g.offset(j)},
                {command::w32, chunk.count}});
          result = append_in_batch(cpu, record);
          return result >= 0;
        }
        // A block that fails does not stop the reads.
        const u32 skip = j == 0 ? g.first_header() : 0;
        const u32 buf = word(cpu, s.d + desc::work_buffer);
        if (read_whole_block(cpu, s.d, g.offset(j)) < 0 || decrypt(cpu, buf + skip, g.B - skip) < 0) {
          error = kBlockMissing;
        } else if (chunk.count != 0 && destination != 0) {
          guest_memcpy(cpu, destination, buf + skip + kBlockHeader, chunk.count);
        }
        return true;
      });
  if (!walked) return finish(result);
  if (s.queued) {
    activate(cpu, kActiveRead, s.d, s.cb, s.i);
    return finish(0);
  }
  if (close_file(cpu, s.d) < 0) return finish(kCloseFailed);
  finish(error);
}

namespace {

// The frame records a segment write builds its commands in: kind 5 for a
// full and a last block, kind 6, kind 1 for a full and a last block.
struct WriteRecords {
  u32 compare_full, compare_last, end_of_compares, write_full, write_last;
};

// Where a segment write's calls sit among its guest calls to each callee:
// the appends, the closes and the direct block writes of each step.
struct WriteSites {
  u32 compare_append, marker_append, free_append, read_append, write_append;
  u32 compare_close, end_close, free_close, write_close;
  u32 free_block, write_block;
};

// Queues the compare of block `logical` (in physical block j) with the
// caller's bytes; false with the ring rolled back when it did not fit.
bool queue_compare(const SegmentCall& s, const WriteRecords& at, u32 site, u32 j, u32 logical, i32 newest, u32 bytes,
                   const Chunk& chunk, i32& result) {
  if (chunk.count == 0) return true;
  Cpu& cpu = s.cpu;
  const u32 record = cpu.regs.gpr[1] + (chunk.full ? at.compare_full : at.compare_last);
  fill(cpu, record,
       {{command::kind, kCompareBlock},
        {command::desc, s.d},
        {command::w16, logical},
        {command::w20, u32(newest)},
        {command::w24, bytes},
        {command::w32, chunk.count},
        {command::w28, geometry(cpu, s.d).offset(j)}});
  result = append_in_batch(cpu, record, site);
  return result >= 0;
}

bool queue_end_of_compares(const SegmentCall& s, const WriteRecords& at, u32 site, i32& result) {
  const u32 record = s.cpu.regs.gpr[1] + at.end_of_compares;
  fill(s.cpu, record, {{command::kind, kEndOfCompares}, {command::desc, s.d}});
  result = append_in_batch(s.cpu, record, site);
  return result >= 0;
}

// Queues the write of block `logical` with generation `generation` into
// physical block j (record at r1 + record_offset).
bool queue_write(const SegmentCall& s, u32 record_offset, u32 site, u32 j, u32 logical, u32 generation, u32 bytes,
                 u32 count, i32& result) {
  Cpu& cpu = s.cpu;
  const u32 record = cpu.regs.gpr[1] + record_offset;
  fill(cpu, record,
       {{command::kind, kWriteBlock},
        {command::desc, s.d},
        {command::w12, j},
        {command::w16, logical},
        {command::w20, generation},
        {command::w24, bytes},
        {command::w32, count},
        {command::w28, geometry(cpu, s.d).offset(j)},
        {command::w8, s.i}});
  result = append_in_batch(cpu, record, site);
  return result >= 0;
}

// Direct mode: fn_803ACC0C for one block (0 same, 1 differs, negative failed).
i32 compare_block_now(const SegmentCall& s, u32 j, u32 logical, i32 newest, u32 bytes, u32 count) {
  return i32(call<at::fn_803ACC0C>(s.cpu, {s.d, j, logical, u32(newest), bytes, count}));
}

// Direct mode: fn_803ACFC0 for one block, recorded in the block map (a
// failed block is unusable).
i32 write_block_now(const SegmentCall& s, u32 site, u32 j, u32 logical, u32 generation, u32 bytes, u32 count) {
  Cpu& cpu = s.cpu;
  const i32 result = i32(call<at::fn_803ACFC0>(cpu, {s.d, j, logical, generation, bytes, count, s.i}, site));
  if (result < 0) {
    mark_unusable(cpu, s.d, j);
  } else {
    set_word(cpu, map_entry(s.d, j), logical);
    set_word(cpu, generation_entry(s.d, j), generation);
  }
  return result;
}

// Frees a surplus stale copy: queued as a kind-1 command, or written empty
// at once (its block-map entries freed whatever the write gave).
bool free_copy(const SegmentCall& s, u32 record_offset, const WriteSites& sites, u32 j, i32& result) {
  Cpu& cpu = s.cpu;
  if (s.queued) {
    const u32 record = cpu.regs.gpr[1] + record_offset;
    fill(cpu, record,
         {{command::kind, kWriteBlock},
          {command::desc, s.d},
          {command::w12, j},
          {command::w16, kNoLogicalBlock},
          {command::w20, 0},
          {command::w24, 0},
          {command::w32, 0},
          {command::w28, geometry(cpu, s.d).offset(j)},
          {command::w8, s.i}});
    result = append_in_batch(cpu, record, sites.free_append);
    return result >= 0;
  }
  const i32 written = i32(call<at::fn_803ACFC0>(cpu, {s.d, j, kNoLogicalBlock, 0, 0, 0, s.i}, sites.free_block));
  mark_unusable(cpu, s.d, j);
  if (written >= 0) return true;
  close_file(cpu, s.d, sites.free_close);
  result = written;
  return false;
}

u32 next_generation(i32 newest) { return u32(newest + 1) & 0xFF; }

// The frame of an operation: r1 lowered and the registers it keeps saved,
// both back on every return.
struct OperationFrame {
  rt::Frame frame;
  KeptGprs kept;
  OperationFrame(Cpu& cpu, u32 size, u32 first, u32 offset)
      : frame(rt::frame_enter(cpu, size)), kept(cpu, first, offset) {}
};

void clear_lists(u32 n, const FrameTable& a, const FrameTable& b) {
  for (u32 k = 0; k < n; ++k) {
    a.put(k, -1);
    b.put(k, -1);
  }
}

// The compare phase over the copies of a segment that is whole: queue mode
// queues the compares and the end marker; direct mode compares at once and
// stops at the first difference. Gives what the write does next: go on
// writing (nullopt), or return the given result (1 when every block matched
// in direct mode; the file is then closed).
template <class LengthOf>
std::optional<i32> compare_copies(const SegmentCall& s, const SegmentPlan& plan,
                                  std::initializer_list<const FrameTable*> copies, i32 newest, FullTest test,
                                  LengthOf length_of, const WriteRecords& records, const WriteSites& sites) {
  Cpu& cpu = s.cpu;
  i32 result = 0;
  bool differs = false;
  for (const FrameTable* copy : copies) {
    const bool walked =
        each_chunk(plan.n, plan.z, s.buffer, test, length_of, [&](u32 k, u32 bytes, const Chunk& chunk) {
          const u32 j = u32((*copy)[k]);
          if (s.queued)
            return queue_compare(s, records, sites.compare_append, j, plan.f + k, newest, bytes, chunk, result);
          result = compare_block_now(s, j, plan.f + k, newest, bytes, chunk.count);
          differs = result > 0;
          return result == 0;
        });
    if (!walked) break;
  }
  if (result < 0) {
    if (!s.queued) close_file(cpu, s.d, sites.compare_close);
    return result;
  }
  if (s.queued) {
    if (!queue_end_of_compares(s, records, sites.marker_append, result)) return result;
    return std::nullopt;
  }
  if (differs) return std::nullopt;
  return close_file(cpu, s.d, sites.end_close) < 0 ? kCloseFailed : kUnchanged;
}

// How a segment write writes one copy: its full-block test, its records,
// and (plain writes) the records of the read of physical block 0 queued
// before that block's write (0: none).
struct CopyWrite {
  FullTest test;
  u32 write_full, write_last;
  u32 read_full, read_last;
};

// The caller's bytes written with `generation` into the physical blocks of
// `blocks` (a -1 is passed over): queued, or at once with the block map
// kept. False with `result` set: the rolled-back append, or (the file
// closed) the failed write's result or `direct_failure` in its place.
template <class LengthOf>
bool write_copy(const SegmentCall& s, const SegmentPlan& plan, const FrameTable& blocks, u32 generation,
                const CopyWrite& how, const WriteSites& sites, LengthOf length_of, std::optional<i32> direct_failure,
                i32& result) {
  Cpu& cpu = s.cpu;
  return each_chunk(plan.n, plan.z, s.buffer, how.test, length_of, [&](u32 k, u32 bytes, const Chunk& chunk) {
    const i32 j = blocks[k];
    if (j < 0) return true;
    if (s.queued) {
      if (j == 0 && how.read_full != 0) {
        const u32 record = cpu.regs.gpr[1] + (chunk.full ? how.read_full : how.read_last);
        fill(cpu, record,
             {{command::kind, kReadBlock},
              {command::desc, s.d},
              {command::w16, 0},
              {command::w20, 0},
              {command::w24, 0},
              {command::w32, 0},
              {command::w28, geometry(cpu, s.d).offset(0)}});
        append(cpu, record, sites.read_append);
      }
      return queue_write(s, chunk.full ? how.write_full : how.write_last, sites.write_append, u32(j), plan.f + k,
                         generation, bytes, chunk.count, result);
    }
    const i32 written = write_block_now(s, sites.write_block, u32(j), plan.f + k, generation, bytes, chunk.count);
    if (written >= 0) return true;
    close_file(cpu, s.d, sites.write_close);
    result = direct_failure.value_or(written);
    return false;
  });
}

// The blocks of a segment of the spare-block and plain writes, as physical
// blocks 1 to N show them: the current copy (current[logical] = the highest
// block holding it) and the newest generation among it, the segment's own
// stale copies and the other free blocks, in ascending order. For a plain
// segment 0 a block other than physical block 0 that claims logical block 0
// is a stale copy too.
struct Blocks {
  i32 newest;
  u32 stale = 0;   // entries of the stale list
  u32 spares = 0;  // entries of the spare list
};
Blocks find_blocks(const SegmentCall& s, const SegmentPlan& plan, i32 newest, bool zero_is_stale,
                   const FrameTable& current, const FrameTable& stale, const FrameTable& spares) {
  Cpu& cpu = s.cpu;
  Blocks found{newest};
  for (i32 j = 1; j <= plan.N; ++j) {
    const i32 v = sword(cpu, map_entry(s.d, u32(j)));
    if (v >= 0) {
      const i32 p = v - i32(plan.f);
      if (zero_is_stale && p == 0) {
        stale.put(found.stale++, j);
      } else if (p >= 0 && p < i32(plan.n)) {
        const i32 x = sword(cpu, generation_entry(s.d, u32(j)));
        if (generation_order(found.newest, x) < 0) found.newest = x;
        current.put(u32(p), j);
      }
    } else if (const i32 p = -(v + i32(plan.f)); p >= 0 && p < i32(plan.n)) {
      stale.put(found.stale++, j);
    } else {
      spares.put(found.spares++, j);
    }
  }
  return found;
}

// Whether every block of `blocks` is present with generation `newest`.
bool of_generation(Cpu& cpu, u32 d, u32 n, const FrameTable& blocks, i32 newest) {
  for (u32 k = 0; k < n; ++k)
    if (blocks[k] < 0 || sword(cpu, generation_entry(d, u32(blocks[k]))) != newest) return false;
  return true;
}

}  // namespace

// r3 desc, r4 segment, r5 source, r6 queue mode, r7 callback: a mirrored
// segment saved: both copies of every block compared when both are whole
// and of the newest generation, then rewritten in place with the next one
// (first copies, then second copies); a missing copy takes a free block.
void fn_803AE7F8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const OperationFrame frame(cpu, 1272, 14, 1200);
  const SegmentCall s = segment_call(cpu);
  const u32 sp = r.gpr[1];
  const u32 result_word = sp + 1196;
  set_word(cpu, sp + 1192, s.cb);
  set_word(cpu, result_word, 0u);
  const auto finish = [&](i32 result) { r.gpr[3] = u32(result); };
  if (!may_run(s)) return finish(kExecutorBusy);
  const SegmentPlan plan = plan_segment(s);
  const FrameTable first{cpu, sp + 424};
  const FrameTable second{cpu, sp + 680};
  const FrameTable free_blocks{cpu, sp + 936};
  clear_lists(plan.n, first, second);
  i32 newest = -1;
  u32 free_count = 0;
  for (i32 j = 1; j <= plan.N; ++j) {
    const i32 v = sword(cpu, map_entry(s.d, u32(j)));
    if (v < 0) {
      free_blocks.put(free_count++, j);
      continue;
    }
    const i32 p = v - i32(plan.f);
    if (p < 0 || p >= i32(plan.n)) continue;
    const i32 x = sword(cpu, generation_entry(s.d, u32(j)));
    if (generation_order(newest, x) < 0) newest = x;
    (first[u32(p)] < 0 ? first : second).put(u32(p), j);
  }
  // Whole: both copies of every block, in turn, of the newest generation.
  bool whole = true;
  for (u32 k = 0; k < plan.n && whole; ++k)
    whole = first[k] >= 0 && sword(cpu, generation_entry(s.d, u32(first[k]))) == newest && second[k] >= 0 &&
            sword(cpu, generation_entry(s.d, u32(second[k]))) == newest;
  for (u32 k = 0; k < plan.n; ++k) {
    if (first[k] < 0) {
      if (free_count == 0) return finish(kRefused);
      first.put(k, free_blocks[--free_count]);
    }
    if (second[k] < 0) {
      if (free_count == 0) {
        set_word(cpu, result_word, kCopyMissing);
      } else {
        second.put(k, free_blocks[--free_count]);
      }
    }
  }
  i32 result = 0;
  if (!begin_transfer(s, result)) return finish(result);
  constexpr WriteRecords records{292, 252, 356, 172, 92};
  constexpr CopyWrite how{FullTest::unsigned_compare, records.write_full, records.write_last, 0, 0};
  constexpr WriteSites sites{.compare_append = 0,
                             .marker_append = 1,
                             .free_append = 0,
                             .read_append = 0,
                             .write_append = 2,
                             .compare_close = 0,
                             .end_close = 1,
                             .free_close = 0,
                             .write_close = 3,
                             .free_block = 0,
                             .write_block = 0};
  constexpr u32 kFinalClose = 2;
  const auto length_of = [&](u32) { return geometry(cpu, s.d).payload(); };
  if (whole) {
    if (const std::optional<i32> done =
            compare_copies(s, plan, {&first, &second}, newest, how.test, length_of, records, sites))
      return finish(*done);
  }
  const u32 generation = next_generation(newest);
  if (!write_copy(s, plan, first, generation, how, sites, length_of, kMixedGenerations, result) ||
      !write_copy(s, plan, second, generation, how, sites, length_of, kCopyMissing, result))
    return finish(result);
  const i32 outcome = sword(cpu, result_word);
  if (s.queued) {
    activate(cpu, kActiveMirrored, s.d, s.cb, s.i);
    return finish(outcome);
  }
  if (close_file(cpu, s.d, kFinalClose) < 0) return finish(outcome != 0 ? outcome : kCloseFailed);
  finish(outcome);
}

namespace {

// The frame lists of the spare-block and plain writes: the current copy,
// the stale copies (the spare-block write's targets), the spare blocks.
struct CopyLists {
  FrameTable current, stale, spares;
  CopyLists(Cpu& cpu, u32 sp) : current{cpu, sp + 512}, stale{cpu, sp + 768}, spares{cpu, sp + 1024} {}
};

// The first steps of the spare-block and plain writes: the executor state
// checked (direct mode), the segment planned, the mark set or the file
// opened, the lists cleared; false with the refusal in `result`.
bool start_copy_write(const SegmentCall& s, const CopyLists& lists, SegmentPlan& plan, i32& result) {
  if (!may_run(s)) {
    result = kExecutorBusy;
    return false;
  }
  plan = plan_segment(s);
  if (!begin_transfer(s, result)) return false;
  clear_lists(plan.n, lists.current, lists.stale);
  return true;
}

// A spare-block or plain write from its first steps: its result.
template <class Body>
i32 copy_write(Cpu& cpu, Body body) {
  const SegmentCall s = segment_call(cpu);
  const CopyLists lists{cpu, cpu.regs.gpr[1]};
  SegmentPlan plan;
  if (i32 result = 0; !start_copy_write(s, lists, plan, result)) return result;
  return body(s, lists, plan);
}

// r3 desc, r4 segment, r5 source, r6 queue mode, r7 callback: a segment of
// spare blocks saved as a new copy with the next generation, into the
// segment's stale copies first, then spare blocks (from the end of their
// list), and only then over the current copy; stale copies beyond the need
// are freed. Direct mode marks the old copy stale at the end.
i32 save_spare_copy(const SegmentCall& s, const CopyLists& lists, const SegmentPlan& plan) {
  Cpu& cpu = s.cpu;
  const FrameTable& current = lists.current;
  const FrameTable& targets = lists.stale;
  const FrameTable& spares = lists.spares;
  i32 result = 0;
  const Blocks found = find_blocks(s, plan, -1, false, current, targets, spares);
  constexpr WriteRecords records{392, 352, 452, 192, 112};
  constexpr CopyWrite how{FullTest::unsigned_compare, records.write_full, records.write_last, 0, 0};
  constexpr u32 kFreeRecord = 272;
  constexpr WriteSites sites{.compare_append = 1,
                             .marker_append = 2,
                             .free_append = 0,
                             .read_append = 0,
                             .write_append = 3,
                             .compare_close = 0,
                             .end_close = 1,
                             .free_close = 2,
                             .write_close = 5,
                             .free_block = 0,
                             .write_block = 1};
  constexpr u32 kFinalClose = 3;
  constexpr u32 kRefusedClose = 4;
  const auto length_of = [&](u32) { return geometry(cpu, s.d).payload(); };
  if (of_generation(cpu, s.d, plan.n, current, found.newest)) {
    if (const std::optional<i32> done =
            compare_copies(s, plan, {&current}, found.newest, how.test, length_of, records, sites))
      return *done;
  }
  // The targets: the stale copies (those beyond the need freed), then the
  // spare blocks, then the current copy's own blocks.
  u32 t = found.stale;
  if (t > plan.n) {
    for (u32 k = plan.n; k < t; ++k)
      if (!free_copy(s, kFreeRecord, sites, u32(targets[k]), result)) return result;
  } else if (t < plan.n) {
    for (u32 spare = found.spares; t < plan.n && spare > 0;) targets.put(t++, spares[--spare]);
    for (u32 k = 0; k < plan.n && t < plan.n; ++k) {
      if (current[k] < 0) continue;
      targets.put(t++, current[k]);
      current.put(k, -1);
    }
    if (t < plan.n) {
      if (!s.queued) close_file(cpu, s.d, kRefusedClose);
      return kRefused;
    }
  }
  if (!write_copy(s, plan, targets, next_generation(found.newest), how, sites, length_of, std::nullopt, result))
    return result;
  if (s.queued) {
    activate(cpu, kActiveSpare, s.d, s.cb, s.i);
    return 0;
  }
  for (u32 k = 0; k < plan.n; ++k)
    if (const i32 j = current[k]; j >= 0) set_word(cpu, map_entry(s.d, u32(j)), -sword(cpu, map_entry(s.d, u32(j))));
  return close_file(cpu, s.d, kFinalClose) < 0 ? kCloseFailed : 0;
}

}  // namespace

void fn_803AF3F0(Cpu& cpu) {
  const OperationFrame frame(cpu, 1352, 14, 1280);
  cpu.regs.gpr[3] = u32(copy_write(cpu, save_spare_copy));
}

namespace {

// r3 desc, r4 segment, r5 source, r6 queue mode, r7 callback: a plain
// segment saved in place: a missing block takes one of the segment's stale
// copies or a spare block; the blocks compared when the copy is whole and of
// one generation; leftover stale copies freed; every block rewritten with
// the next generation. Logical block 0 always lives in physical block 0,
// which is read before it is written (queue mode: a kind-2 command).
i32 save_plain_copy(const SegmentCall& s, const CopyLists& lists, const SegmentPlan& plan) {
  Cpu& cpu = s.cpu;
  constexpr u32 kRefusedClose = 0;
  constexpr u32 kFinalClose = 5;
  const FrameTable& current = lists.current;
  const FrameTable& stale = lists.stale;
  const FrameTable& spares = lists.spares;
  i32 result = 0;
  i32 newest = -1;
  bool whole = true;
  if (s.i == 0) {
    // Logical block 0 is physical block 0's, whatever the map says.
    if (sword(cpu, map_entry(s.d, 0)) == 0) {
      newest = sword(cpu, generation_entry(s.d, 0));
    } else {
      whole = false;
    }
    current.put(0, 0);
  }
  Blocks found = find_blocks(s, plan, newest, s.i == 0, current, stale, spares);
  for (u32 k = 0; k < plan.n; ++k) {
    if (current[k] >= 0) continue;
    whole = false;
    if (found.stale > 0) {
      current.put(k, stale[--found.stale]);
      stale.put(found.stale, -1);
    } else if (found.spares > 0) {
      current.put(k, spares[--found.spares]);
      spares.put(found.spares, -1);
    } else {
      if (!s.queued) close_file(cpu, s.d, kRefusedClose);
      return kRefused;
    }
  }
  constexpr WriteRecords records{392, 352, 452, 192, 112};
  constexpr CopyWrite how{FullTest::signed_compare, records.write_full, records.write_last, 232, 152};
  constexpr u32 kFreeRecord = 272;
  constexpr WriteSites sites{.compare_append = 0,
                             .marker_append = 1,
                             .free_append = 2,
                             .read_append = 3,
                             .write_append = 4,
                             .compare_close = 1,
                             .end_close = 2,
                             .free_close = 3,
                             .write_close = 4,
                             .free_block = 0,
                             .write_block = 1};
  const auto length_of = [&](u32 k) {
    const Geometry g = geometry(cpu, s.d);
    return plan.f + k == 0 ? g.room() : g.payload();
  };
  if (whole && of_generation(cpu, s.d, plan.n, current, found.newest)) {
    if (const std::optional<i32> done =
            compare_copies(s, plan, {&current}, found.newest, how.test, length_of, records, sites))
      return *done;
  }
  while (found.stale > 0)
    if (!free_copy(s, kFreeRecord, sites, u32(stale[--found.stale]), result)) return result;
  if (!write_copy(s, plan, current, next_generation(found.newest), how, sites, length_of, std::nullopt, result))
    return result;
  if (s.queued) {
    activate(cpu, kActivePlain, s.d, s.cb, s.i);
    return 0;
  }
  return close_file(cpu, s.d, kFinalClose) < 0 ? kCloseFailed : 0;
}

}  // namespace

void fn_803B0120(Cpu& cpu) {
  const OperationFrame frame(cpu, 1352, 14, 1280);
  cpu.regs.gpr[3] = u32(copy_write(cpu, save_plain_copy));
}

}  // namespace korv::game::tu::u_tulcore_baselib_card
