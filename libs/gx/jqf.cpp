/*
 * Collects a command stream frame by frame and lays it out as a jqf file. A log starts from a copy
 * of the registers and texture memory, gathers FIFO bytes and memory updates in its current frame,
 * and moves that frame to the finished list when it ends; only finished frames are written.
 * Writing leaves zeros for the header and frame table, whose offsets depend on the data behind
 * them, and seeks back to fill them in, so the output stream must be seekable.
 */
#include "gx/jqf.h"

#include <algorithm>
#include <cstring>
#include <ostream>

namespace korv::gx {

namespace {

constexpr u64 kHeaderSize = 128;
constexpr u64 kFrameEntrySize = 64;
constexpr u64 kUpdateRecordSize = 24;
constexpr char kGameId[6] = {'V', 'N', 'T', 'R', '7', '7'};

// Little-endian fields into a fixed block.
struct Block {
  std::vector<u8> bytes;
  explicit Block(std::size_t size) : bytes(size, 0) {}
  // Storing byte by byte keeps the file independent of the host's byte order. The index is not
  // checked, so the whole field must fit in the block.
  void put32(std::size_t at, u32 v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = u8(v >> (8 * i));
  }
  void put64(std::size_t at, u64 v) {
    for (int i = 0; i < 8; ++i) bytes[at + i] = u8(v >> (8 * i));
  }
};

void write_bytes(std::ostream& out, std::span<const u8> bytes) {
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void write_words(std::ostream& out, std::span<const u32> words) {
  std::vector<u8> bytes(words.size() * 4);
  for (std::size_t i = 0; i < words.size(); ++i)
    for (int b = 0; b < 4; ++b) bytes[4 * i + b] = u8(words[i] >> (8 * b));
  write_bytes(out, bytes);
}

}  // namespace

FifoLog new_fifo_log(const GxState& state) {
  FifoLog log;
  log.bp = state.bp;
  log.cp = state.cp;
  log.xf.assign(state.xf.begin(), state.xf.end());
  log.texture_memory = state.tmem;
  // make_unique zeroes the array, so memory that is still zero at its first read produces no
  // update.
  log.shadow = std::make_unique<u8[]>(kShadowSize);
  return log;
}

void log_fifo_bytes(FifoLog& log, std::span<const u8> bytes) {
  log.current.fifo.insert(log.current.fifo.end(), bytes.begin(), bytes.end());
}

void log_memory_update(FifoLog& log, u32 address, std::span<const u8> bytes, u8 kind, u32 position) {
  // The sum is taken in 64 bits so that a high address cannot wrap. A read of 32 bytes at
  // 0x17FFFF0 is cut to 16; one that starts at or past the limit, or is empty, returns below.
  const u64 end = std::min<u64>(u64(address) + bytes.size(), kShadowSize);
  if (address >= end) return;
  const std::size_t n = std::size_t(end - address);
  u8* shadow = log.shadow.get() + address;
  // One differing byte is enough to record the whole clipped range, not just the part that
  // changed.
  if (std::memcmp(shadow, bytes.data(), n) == 0) return;
  std::memcpy(shadow, bytes.data(), n);
  log.current.updates.push_back({{bytes.begin(), bytes.begin() + std::ptrdiff_t(n)}, position, address, kind});
}

void end_log_frame(FifoLog& log, u32 fifo_base, u32 fifo_end) {
  log.current.fifo_base = fifo_base;
  log.current.fifo_end = fifo_end;
  log.frames.push_back(std::move(log.current));
  // Moving empties the vectors but leaves the bounds in place, so a fresh frame is assigned.
  log.current = LogFrame{};
}

bool write_jqf(const FifoLog& log, std::ostream& out) {
  const u64 frame_count = log.frames.size();
  // These offsets must follow the order of the writes below. With two frames, BP starts at 128 + 2
  // * 64 = 256, CP at 1280, XF memory at 2304, the XF registers at 18688 and texture memory at
  // 19040.
  const u64 bp_offset = kHeaderSize + kFrameEntrySize * frame_count;
  const u64 cp_offset = bp_offset + 256 * 4;
  const u64 xf_memory_offset = cp_offset + 256 * 4;
  const u64 xf_registers_offset = xf_memory_offset + kXfMemoryWords * 4;
  const u64 tmem_offset = xf_registers_offset + kJqfXfRegisterWords * 4;

  write_bytes(out, std::vector<u8>(bp_offset, 0));
  write_words(out, log.bp);
  write_words(out, log.cp);
  std::vector<u32> xf_memory(kXfMemoryWords, 0);
  std::vector<u32> xf_registers(kJqfXfRegisterWords, 0);
  for (std::size_t i = 0; i < log.xf.size(); ++i) {
    if (i < kXfMemoryWords) xf_memory[i] = log.xf[i];
    else if (i - kXfMemoryWords < kJqfXfRegisterWords) xf_registers[i - kXfMemoryWords] = log.xf[i];
  }
  write_words(out, xf_memory);
  write_words(out, xf_registers);
  write_bytes(out, log.texture_memory);

  std::vector<Block> entries;
  // Tracks the file position by hand, so each write in the loop needs its matching addition. A
  // frame at 1000 with 64 FIFO bytes and one 32-byte update has its data at 1064 and its record
  // table at 1096, and the next frame starts at 1120.
  u64 offset = tmem_offset + log.texture_memory.size();
  for (const LogFrame& frame : log.frames) {
    Block entry(kFrameEntrySize);
    entry.put64(0, offset);
    entry.put32(8, u32(frame.fifo.size()));
    entry.put32(12, frame.fifo_base);
    entry.put32(16, frame.fifo_end);
    write_bytes(out, frame.fifo);
    offset += frame.fifo.size();
    // The table follows the update data because each record holds the offset at which its data was
    // written. Bytes 21-23 of a record stay zero.
    Block records(kUpdateRecordSize * frame.updates.size());
    for (std::size_t i = 0; i < frame.updates.size(); ++i) {
      const MemoryUpdate& update = frame.updates[i];
      const std::size_t at = kUpdateRecordSize * i;
      records.put32(at, update.position);
      records.put32(at + 4, update.address);
      records.put64(at + 8, offset);
      records.put32(at + 16, u32(update.data.size()));
      records.bytes[at + 20] = update.kind;
      write_bytes(out, update.data);
      offset += update.data.size();
    }
    entry.put64(20, offset);
    entry.put32(28, u32(frame.updates.size()));
    write_bytes(out, records.bytes);
    offset += records.bytes.size();
    entries.push_back(std::move(entry));
  }

  Block header(kHeaderSize);
  header.put32(0x00, kJqfIdentifier);
  header.put32(0x04, kJqfVersion);
  header.put32(0x08, kJqfMinimumReader);
  header.put64(0x0C, bp_offset);
  header.put32(0x14, 256);
  header.put64(0x18, cp_offset);
  header.put32(0x20, 256);
  header.put64(0x24, xf_memory_offset);
  header.put32(0x2C, kXfMemoryWords);
  header.put64(0x30, xf_registers_offset);
  header.put32(0x38, kJqfXfRegisterWords);
  header.put64(0x3C, kHeaderSize);
  header.put32(0x44, u32(frame_count));
  header.put32(0x48, 0);
  header.put64(0x4C, tmem_offset);
  header.put32(0x54, u32(log.texture_memory.size()));
  header.put32(0x58, kShadowSize);
  header.put32(0x5C, 0);
  std::memcpy(header.bytes.data() + 0x60, kGameId, sizeof kGameId);

  out.seekp(0);
  write_bytes(out, header.bytes);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    out.seekp(std::streamoff(kHeaderSize + kFrameEntrySize * k));
    write_bytes(out, entries[k].bytes);
  }
  out.flush();
  // A failed stream stays failed through later writes and seeks, so this one test covers them all;
  // flushing first brings out errors from buffered bytes.
  return bool(out);
}

}  // namespace korv::gx
