/*
 * Snapshots the state of one guest call, turns it into a flat little-endian byte string and back,
 * and puts it into a Cpu again. capture_call fills a CallCapture from guest memory and the given
 * registers, write_call_capture sends its fields through Writer, and parse_call_capture reads them
 * through Reader into a fresh one. The format has no field tags, so the writer and the parser must
 * name the same fields in the same order and widths. restore_call_capture puts back only memory
 * and registers; target, strict and stub are left for the caller to apply.
 */
#include "rt/call_capture.h"

#include <bit>
#include <cstring>
#include <map>
#include <new>

#include "mem/memory.h"
#include "mem/range_copy.h"
#include "rt/cpu_host.h"
#include "rt/sprs.h"

namespace korv::rt {

namespace {

constexpr char kMagic[8] = {'K', 'O', 'R', 'V', 'C', 'A', 'L', 'L'};

class Writer {
 public:
  explicit Writer(std::size_t reserve) { out_.reserve(reserve); }
  void u32le(u32 v) {
    // Shifting makes the byte order independent of the host: 0x80003100 is stored as 00 31 00 80.
    for (int i = 0; i < 4; ++i) out_.push_back(u8(v >> (8 * i)));
  }
  void u64le(u64 v) {
    u32le(u32(v));
    u32le(u32(v >> 32));
  }
  // Goes by bit pattern, so NaN payloads and the sign of zero survive the round trip.
  void f64le(f64 v) { u64le(std::bit_cast<u64>(v)); }
  void bytes(const void* data, std::size_t n) {
    const u8* p = static_cast<const u8*>(data);
    out_.insert(out_.end(), p, p + n);
  }
  std::vector<u8> take() { return std::move(out_); }

 private:
  std::vector<u8> out_;
};

// Reads fields in order; every read checks the length first and fails
// (false) from then on once the input is too short.
class Reader {
 public:
  explicit Reader(std::span<const u8> in) : in_(in) {}
  bool take(std::size_t n, const u8*& p) {
    // pos_ never exceeds the size, so the subtraction cannot wrap, while a test of pos_ + n could.
    if (in_.size() - pos_ < n) return false;
    p = in_.data() + pos_;
    pos_ += n;
    return true;
  }
  bool u32le(u32& v) {
    const u8* p;
    if (!take(4, p)) return false;
    v = u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24;
    return true;
  }
  bool u64le(u64& v) {
    u32 lo, hi;
    if (!u32le(lo) || !u32le(hi)) return false;
    v = u64(hi) << 32 | lo;
    return true;
  }
  bool f64le(f64& v) {
    u64 bits;
    if (!u64le(bits)) return false;
    v = std::bit_cast<f64>(bits);
    return true;
  }
  bool bytes(u32 n, std::vector<u8>& out) {
    const u8* p;
    // The length is checked before anything is allocated, so a claimed length of 0xFFFFFFFF in a
    // short input just fails.
    if (!take(n, p)) return false;
    out.assign(p, p + n);
    return true;
  }

 private:
  std::span<const u8> in_;
  std::size_t pos_ = 0;
};

std::vector<u8> zeroed_image(std::size_t size) {
  try {
    return std::vector<u8>(size);
  } catch (const std::bad_alloc&) {
    vozaz("out of memory for a call capture");
  }
}

// guest_addr and offset must name the same place, once as the guest sees it and once within
// memory.ram. An image shorter than the region leaves the rest of the region as it was.
void restore_image(Cpu& cpu, u32 guest_addr, u32 offset, u32 region_size, const std::vector<u8>& image) {
  if (image.size() > region_size) return;
  const u32 len = u32(image.size());
  // Journaling has to come before the copy, while ram still holds the old bytes.
  if (cpu.memory.flags) mem::journal_page(cpu.memory, guest_addr, image.data(), len);
  if (len) std::memcpy(cpu.memory.ram + offset, image.data(), len);
}

}  // namespace

CallCapture capture_call(Cpu& cpu, u32 target, const Regs& regs) {
  CallCapture capture;
  // The results of the reads below are ignored; image bytes that a read does not fill stay zero.
  capture.ram = zeroed_image(mem::kRamSize);
  capture.locked_cache = zeroed_image(mem::kLockedCacheSize);
  (void)mem::try_read_bytes(cpu.memory, 0x80000000u, capture.ram);
  (void)mem::try_read_bytes(cpu.memory, mem::kLockedCacheBase, capture.locked_cache);
  capture.regs = clone_regs(regs);
  capture.strict = cpu.strict != 0;
  capture.stub = cpu.host->one_shot_stub;
  capture.target = target;
  return capture;
}

std::vector<u8> write_call_capture(const CallCapture& capture) {
  // The extra 1024 bytes are only a reserve for the header and registers; a longer list of SPRs
  // makes the vector grow.
  Writer w(capture.ram.size() + capture.locked_cache.size() + 1024);
  w.bytes(kMagic, sizeof kMagic);
  w.u32le(kCallCaptureVersion);
  w.u32le(capture.target);
  w.u32le(capture.strict ? 1 : 0);
  // The stub's fields are written even when there is none, which keeps the header's layout fixed.
  // This flag, not a zero address, tells the parser whether a stub exists.
  w.u32le(capture.stub ? 1 : 0);
  w.u32le(capture.stub ? capture.stub->addr : 0);
  w.u32le(capture.stub ? capture.stub->r3 : 0);
  w.f64le(capture.stub ? capture.stub->f1 : 0.0);
  const Regs& r = capture.regs;
  for (u32 v : r.gpr) w.u32le(v);
  for (const Fpr& f : r.fpr) {
    w.f64le(f.ps0);
    w.f64le(f.ps1);
  }
  for (u32 v : {r.cr, r.lr, r.ctr, r.xer, r.fpscr, r.msr}) w.u32le(v);
  for (u32 v : r.gqr) w.u32le(v);
  w.u64le(r.timebase);
  // The registers that hold a value, by ascending key.
  u32 written = 0;
  // The count precedes the pairs in the file, so a first pass only counts; both passes must visit
  // the same entries.
  for_each_keyed_spr(r, [&](u32, u32) { ++written; });
  w.u32le(written);
  for_each_keyed_spr(r, [&](u32 key, u32 value) {
    w.u32le(key);
    w.u32le(value);
  });
  w.u32le(u32(capture.ram.size()));
  w.u32le(u32(capture.locked_cache.size()));
  w.bytes(capture.ram.data(), capture.ram.size());
  w.bytes(capture.locked_cache.data(), capture.locked_cache.size());
  return w.take();
}

std::optional<CallCapture> parse_call_capture(std::span<const u8> bytes) {
  Reader in(bytes);
  const u8* magic;
  if (!in.take(sizeof kMagic, magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return std::nullopt;
  u32 version;
  if (!in.u32le(version) || version != kCallCaptureVersion) return std::nullopt;
  CallCapture capture;
  u32 strict, has_stub;
  OneShotStub stub{};
  // The || chain reads strictly left to right and stops at the first short read, so the order of
  // the terms is the file layout.
  if (!in.u32le(capture.target) || !in.u32le(strict) || !in.u32le(has_stub) || !in.u32le(stub.addr) ||
      !in.u32le(stub.r3) || !in.f64le(stub.f1))
    return std::nullopt;
  capture.strict = strict != 0;
  if (has_stub) capture.stub = stub;
  Regs& r = capture.regs;
  for (u32& v : r.gpr)
    if (!in.u32le(v)) return std::nullopt;
  for (Fpr& f : r.fpr)
    if (!in.f64le(f.ps0) || !in.f64le(f.ps1)) return std::nullopt;
  for (u32* v : {&r.cr, &r.lr, &r.ctr, &r.xer, &r.fpscr, &r.msr})
    if (!in.u32le(*v)) return std::nullopt;
  for (u32& v : r.gqr)
    if (!in.u32le(v)) return std::nullopt;
  u32 spr_count;
  if (!in.u64le(r.timebase) || !in.u32le(spr_count)) return std::nullopt;
  // Any key is taken; a repeated key keeps the last value. Keys outside the
  // SPR and segment ranges are gathered first, so that a long list of them
  // does not sort itself entry by entry.
  std::map<u32, u32> rare;
  // Nothing is allocated from spr_count itself; a count larger than the input can hold ends at the
  // first pair that comes up short.
  for (u32 i = 0; i < spr_count; ++i) {
    u32 key, value;
    if (!in.u32le(key) || !in.u32le(value)) return std::nullopt;
    // The unsigned subtraction tests both ends of the segment range at once: a key one below
    // kSegmentKeyBase wraps to 0xFFFFFFFF and fails.
    if (key < kSprCount || key - kSegmentKeyBase < kSegmentCount) set_keyed_spr(r, key, value);
    else rare[key] = value;
  }
  // The map yields ascending keys, so the entries are appended in that order. A zero is left out:
  // a key given as 5 and later as 0 leaves no entry.
  for (const auto& [key, value] : rare)
    if (value != 0) r.rare_sprs.push_back({key, value});
  u32 ram_len, cache_len;
  if (!in.u32le(ram_len) || !in.u32le(cache_len) || !in.bytes(ram_len, capture.ram) ||
      !in.bytes(cache_len, capture.locked_cache))
    return std::nullopt;
  return capture;
}

void restore_call_capture(const CallCapture& capture, Cpu& cpu) {
  restore_image(cpu, 0x80000000u, 0, mem::kRamSize, capture.ram);
  // The locked cache lies directly behind main RAM in memory.ram, hence kRamSize as its offset.
  restore_image(cpu, mem::kLockedCacheBase, mem::kRamSize, mem::kLockedCacheSize, capture.locked_cache);
  restore_regs(cpu.regs, capture.regs);
}

}  // namespace korv::rt
