/*
 * Compares what the interpreted run and the port run of one check left behind and renders the
 * differences as text. compare_return_regs settles failures or registers first, then compares
 * memory page by page. A run's page contents come from the copies copy_journal_pages took or, for
 * a page it never touched, from the other run's journal. Failures arrive as exception payloads,
 * become text and are compared by a shortened key.
 */
#include "rt/mismatch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <set>

#include <fmt/format.h>

#include "base/payloads.h"
#include "mem/journal.h"
#include "rt/cpu_host.h"

namespace korv::rt {

namespace {

constexpr u32 kStackWindow = 0x10000;
constexpr u32 kJmpBufSkip = 280;

std::string debug_text(const std::optional<std::string>& text) {
  return text ? fmt::format("Some({:?})", *text) : "None";
}

std::string debug_call(const std::optional<TracedCall>& call) {
  if (!call) return "None";
  return fmt::format("Some({} [{:08X}])", call->target, fmt::join(call->args, ", "));
}

std::string debug_bytes(const std::vector<u8>& bytes) { return fmt::format("[{:02X}]", fmt::join(bytes, ", ")); }

// Guest address of a buffer offset.
u32 guest_address(u32 offset) {
  // Offsets past RAM belong to the locked cache. RAM offset 0x1234 becomes 0x80001234, and
  // kRamSize itself becomes kLockedCacheBase.
  return offset < mem::kRamSize ? offset | 0x80000000u : offset - mem::kRamSize + mem::kLockedCacheBase;
}

// at() throws when neither run knows the page. compare_pages passes only pages named by one of the
// journals, so a run's copies must cover every page in its own journal.
const mem::Page& page_of(const RunOutcome& run, const RunOutcome& other, u32 page) {
  if (auto it = run.pages.find(page); it != run.pages.end()) return *it->second;
  // Untouched by this run: as at entry, which the other run's journal holds.
  return *other.journal->pages.at(page);
}

// The caller's stack window as RAM offsets.
std::pair<u32, u32> stack_window(Cpu& cpu, u32 entry_r1) {
  const u32 top = entry_r1 & 0x3FFFFFFF;
  u32 low = top > kStackWindow ? top - kStackWindow : 0;
  if (cpu.host->stack_bounds) {
    if (auto bounds = cpu.host->stack_bounds(cpu)) {
      // The bounds are tested against the offset, as the window is.
      if (bounds->first <= top && top <= bounds->second && low < bounds->first) low = bounds->first;
    }
  }
  // Reaches eight bytes above r1 because a PowerPC callee saves LR at 4(r1), in its caller's
  // frame. With r1 at 0x80300000 and no bounds, the window runs from 0x2F0000 up to, not
  // including, 0x300008.
  return {low, top + 8};
}

void compare_pages(Cpu& cpu, const RunOutcome& original, const RunOutcome& port, u32 entry_r1,
                   std::vector<Mismatch>& out) {
  std::set<u32> pages;
  for (const auto& [page, copy] : original.journal->pages) pages.insert(page);
  for (const auto& [page, copy] : port.journal->pages) pages.insert(page);
  if (pages.empty()) return;
  const std::pair<u32, u32> window = stack_window(cpu, entry_r1);
  const u32 window_lo = window.first;
  const u32 window_hi = window.second;
  std::vector<u32> jmp_bufs;
  for (u32 buf : cpu.host->setjmp_buffers) jmp_bufs.push_back(buf & 0x3FFFFFFF);
  // Differences in the stack window, or within 280 bytes from the start of a setjmp buffer, start
  // no report. The subtraction is unsigned, so an offset below the buffer wraps to a huge value
  // and fails the test.
  const auto skipped = [&](u32 offset) {
    if (offset >= window_lo && offset < window_hi) return true;
    for (u32 buf : jmp_bufs)
      if (offset - buf < kJmpBufSkip) return true;
    return false;
  };
  for (u32 page : pages) {
    const mem::Page& a = page_of(original, port, page);
    const mem::Page& b = page_of(port, original, page);
    if (std::memcmp(a.data(), b.data(), mem::kPageSize) == 0) continue;
    const u32 base = page * mem::kPageSize;
    u32 i = 0;
    while (i < mem::kPageSize) {
      // Equal stretches go by eight bytes at a time.
      if ((i & 7) == 0 && std::memcmp(a.data() + i, b.data() + i, 8) == 0) {
        i += 8;
        continue;
      }
      if (a[i] == b[i] || skipped(base + i)) {
        ++i;
        continue;
      }
      u32 m = i;
      while (m < mem::kPageSize && a[m] != b[m]) ++m;
      // Widened to whole words, so bytes 5 and 6 differing give start 4 and end 8. Going on at end
      // keeps the next run from overlapping this one.
      const u32 start = i & ~3u;
      const u32 end = std::min<u32>((m + 3) & ~3u, mem::kPageSize);
      MemMismatch run{guest_address(base + start), std::vector<u8>(a.begin() + start, a.begin() + end),
                      std::vector<u8>(b.begin() + start, b.begin() + end)};
      out.emplace_back(std::in_place_type<MemMismatch>, std::move(run));
      i = end;
    }
  }
}

void compare_reg(std::vector<Mismatch>& out, const char* name, u64 original, u64 port) {
  if (original != port) out.push_back(RegMismatch{name, original, port});
}

}  // namespace

std::string mismatch_debug(const Mismatch& mismatch) {
  struct Visitor {
    std::string operator()(const RegMismatch& m) const {
      return fmt::format("Reg {{ name: {:?}, original: 0x{:X}, port: 0x{:X} }}", m.name, m.original, m.port);
    }
    std::string operator()(const MemMismatch& m) const {
      return fmt::format("Mem {{ addr: 0x{:08X}, original: {}, port: {} }}", m.addr, debug_bytes(m.original),
                         debug_bytes(m.port));
    }
    std::string operator()(const VozazMismatch& m) const {
      return fmt::format("Vozaz {{ original: {}, port: {} }}", debug_text(m.original), debug_text(m.port));
    }
    std::string operator()(const CallMismatch& m) const {
      return fmt::format("Call {{ index: {}, original: {}, port: {} }}", m.index, debug_call(m.original),
                         debug_call(m.port));
    }
  };
  return std::visit(Visitor{}, mismatch);
}

// Must run before memory is put back as it was at entry, since it copies what the pages hold now.
PageCopies copy_journal_pages(const mem::Memory& memory, const mem::Journal& journal) {
  PageCopies pages;
  for (const auto& [page, saved] : journal.pages) pages.emplace(page, mem::copy_page(memory, page));
  return pages;
}

std::string describe_vozaz(const std::exception_ptr& payload) {
  if (!payload) return "vozaz";
  // Rethrowing is how the type inside an exception_ptr is found, so each known payload gets its
  // own catch. A null or unknown payload gives the bare word.
  try {
    std::rethrow_exception(payload);
  } catch (const GuestLongjmp& jump) {
    return fmt::format("longjmp to 0x{:08X} with {}", jump.buf, i32(jump.value));
  } catch (const NeverReturns& call) {
    return fmt::format("called 0x{:08X}, which never returns, with ({})", call.target, call.args);
  } catch (const UnmappedAccess& access) {
    return access.text();
  } catch (const FatalText& fatal) {
    return fatal.text;
  } catch (const CheckStop& stop) {
    return stop.message;
  } catch (...) {
    return "vozaz";
  }
}

std::string vozaz_key(const std::string& text) {
  // Without that marker find returns npos and substr keeps the whole text.
  std::string key = text.substr(0, text.find(" (in "));
  if (key.size() > 8 && key.starts_with("unmapped ")) return "memory fault";
  return key;
}

bool is_expected_failure(const std::exception_ptr& payload) {
  if (!payload) return false;
  try {
    std::rethrow_exception(payload);
  } catch (const NeverReturns&) {
    return true;
  } catch (...) {
  }
  return describe_vozaz(payload).starts_with("unmapped ");
}

std::vector<Mismatch> compare_return_regs(Cpu& cpu, const RunOutcome& original, const RunOutcome& port,
                                          ReturnKind kind, u32 entry_r1) {
  std::vector<Mismatch> out;
  // A failed run did not return, so result registers are not compared. Two failures with the same
  // key are agreement; a failure on one side only is reported.
  if (original.failure || port.failure) {
    if (!(original.failure && port.failure && vozaz_key(*original.failure) == vozaz_key(*port.failure)))
      out.push_back(VozazMismatch{original.failure, port.failure});
  } else {
    const Regs& a = original.regs;
    const Regs& b = port.regs;
    compare_reg(out, "r1", a.gpr[1], b.gpr[1]);
    // Compared as bits, so identical NaNs agree while 0.0 and -0.0 differ.
    const auto f1 = [](const Regs& r) { return std::bit_cast<u64>(r.fpr[1].ps0); };
    switch (kind) {
      case return_kind::none: break;
      case return_kind::r3: compare_reg(out, "r3", a.gpr[3], b.gpr[3]); break;
      // Bits above the result's width may hold leftovers: 0x1FF and 0x2FF agree as bytes.
      case return_kind::r3_byte: compare_reg(out, "r3", a.gpr[3] & 0xFF, b.gpr[3] & 0xFF); break;
      case return_kind::r3_half: compare_reg(out, "r3", a.gpr[3] & 0xFFFF, b.gpr[3] & 0xFFFF); break;
      case return_kind::r3_r4:
        compare_reg(out, "r3", a.gpr[3], b.gpr[3]);
        compare_reg(out, "r4", a.gpr[4], b.gpr[4]);
        break;
      case return_kind::f1: compare_reg(out, "f1", f1(a), f1(b)); break;
      default:
        compare_reg(out, "r3", a.gpr[3], b.gpr[3]);
        compare_reg(out, "r4", a.gpr[4], b.gpr[4]);
        compare_reg(out, "f1", f1(a), f1(b));
        break;
    }
  }
  // Done after failures too, so both outcomes need their journal and pages set even then.
  compare_pages(cpu, original, port, entry_r1, out);
  return out;
}

}  // namespace korv::rt
