/*
 * Owns the guest memory buffer and runs the journals and the write log that record stores into it.
 * Turning a watch, a journal or the log on or off changes a bit and then recomputes the bounds,
 * which take accesses off the inline path while something wants to see them. journal_page must run
 * before a store changes the buffer, because the pages it saves are what rollback_journal puts
 * back.
 */
#include "mem/memory.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/payloads.h"
#include "base/zeroed_pages.h"
#include "mem/journal.h"
#include "mem/range_copy.h"

namespace korv::mem {

namespace {

void update_bounds(Memory& memory) {
  const bool loads_seen = memory.watches & kLoadsWatched;
  const bool stores_seen = memory.flags != 0 || (memory.watches & kStoresWatched);
  for (u32 i = 0; i < 4; ++i) {
    // For 4-byte accesses this is 0x17FFFFD, so offset 0x17FFFFC, the last that fits in RAM, still
    // passes. A bound of 0 lets no offset through.
    const u32 fast = kRamSize - (1u << i) + 1;
    memory.load_bound[i] = loads_seen ? 0 : fast;
    memory.store_bound[i] = stores_seen ? 0 : fast;
  }
}

}  // namespace

void set_watches(Memory& memory, u8 watches) {
  memory.watches = watches;
  update_bounds(memory);
}

Memory::Memory() : ram(static_cast<u8*>(alloc_zeroed_pages(kMemorySize))) {
  update_bounds(*this);
  try {
    logs = new MemoryLogs;
  } catch (...) {
    // The destructor does not run when the constructor throws, so the buffer has to be freed here.
    free_zeroed_pages(ram, kMemorySize);
    throw;
  }
}

Memory::~Memory() {
  delete logs;
  free_zeroed_pages(ram, kMemorySize);
}

std::string MemError::text() const {
  return fmt::format("unmapped access of {} bytes at 0x{:08X}", len, addr);
}

std::string MemError::debug() const {
  return fmt::format("Unmapped {{ addr: {}, len: {} }}", addr, len);
}

std::optional<MemError> try_read_bytes(const Memory& memory, u32 a, std::span<u8> dest) {
  const u32 len = u32(dest.size());
  u32 offset;
  // The full size is tested first because len keeps only its low 32 bits.
  if (dest.size() > 0xFFFFFFFFu || !map_range(a, len, offset)) return MemError{a, len};
  if (len) std::memcpy(dest.data(), memory.ram + offset, len);
  return std::nullopt;
}

void begin_journal(Memory& memory) {
  // The journal is added before the flag is set, since journal_page expects one whenever the flag
  // is on.
  memory.logs->journals.borrow_mut()->emplace_back();
  memory.flags |= kJournaling;
  update_bounds(memory);
}

Journal end_journal(Memory& memory) {
  auto journals = memory.logs->journals.borrow_mut();
  if (journals->empty()) vozaz("no journal to end");
  Journal popped = std::move(journals->back());
  journals->pop_back();
  if (journals->empty()) {
    memory.flags &= u8(~kJournaling);
    update_bounds(memory);
  } else {
    // The outer journal keeps its own, older copy of a page it already holds.
    auto& outer = journals->back().pages;
    // A page missing from the outer journal had not been stored to since that journal began, so
    // the inner copy also shows its state at the outer start.
    for (const auto& [page, copy] : popped.pages)
      if (!outer.count(page)) outer.emplace(page, std::make_unique<Page>(*copy));
  }
  return popped;
}

void rollback_journal(Memory& memory, const Journal& journal) {
  // This writes to the buffer directly, so a rollback is neither journaled nor logged.
  for (const auto& [page, copy] : journal.pages) {
    const u64 start = u64(page) * kPageSize;
    if (start >= kMemorySize) continue;
    const u64 n = std::min<u64>(kPageSize, kMemorySize - start);
    std::memcpy(memory.ram + start, copy->data(), n);
  }
}

std::unique_ptr<Page> copy_page(const Memory& memory, u32 page) {
  if (page >= kPageCount) vozaz(fmt::format("page {:#x} is outside guest memory", page));
  auto copy = std::make_unique<Page>();
  std::memcpy(copy->data(), memory.ram + u64(page) * kPageSize, kPageSize);
  return copy;
}

void begin_write_log(Memory& memory) {
  if (memory.flags & kWriteLogging) vozaz("write logs do not nest");
  memory.logs->write_log.borrow_mut()->clear();
  memory.flags |= kWriteLogging;
  update_bounds(memory);
}

WriteLog end_write_log(Memory& memory) {
  memory.flags &= u8(~kWriteLogging);
  update_bounds(memory);
  // The exchange leaves an empty log behind, so ending twice returns an empty one the second time.
  return std::exchange(*memory.logs->write_log.borrow_mut(), {});
}

void journal_page(Memory& memory, u32 a, const u8* data, u32 len) {
  if (memory.flags & kJournaling) {
    u32 offset;
    if (!map_range(a, len, offset)) vozaz("a write that was mapped");
    auto journals = memory.logs->journals.borrow_mut();
    if (journals->empty()) vozaz("journaling without a journal");
    auto& pages = journals->back().pages;
    const u32 first = offset / kPageSize;
    // With len 0, offset + len - 1 would step back a byte, so an empty store counts as touching
    // its first page only.
    const u32 last = len ? (offset + len - 1) / kPageSize : first;
    for (u32 page = first; page <= last; ++page) {
      // try_emplace adds nothing for a page already present, which keeps the copy from before the
      // first store.
      auto [it, added] = pages.try_emplace(page);
      if (added) {
        it->second = std::make_unique<Page>();
        std::memcpy(it->second->data(), memory.ram + u64(page) * kPageSize, kPageSize);
      }
    }
  }
  if (memory.flags & kWriteLogging)
    memory.logs->write_log.borrow_mut()->push_back(WriteLogEntry{a, std::vector<u8>(data, data + len)});
}

}  // namespace korv::mem
