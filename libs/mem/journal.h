#pragma once
// The page journals and the write log of guest memory: what the lockstep
// checks roll back and compare.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "base/guarded.h"
#include "mem/memory.h"

namespace korv::mem {

using Page = std::array<u8, kPageSize>;

// Pages of the buffer as they were before the first store into each while
// this journal was the innermost one, by page index (buffer offset / 4096).
struct Journal {
  std::map<u32, std::unique_ptr<Page>> pages;
};

struct WriteLogEntry {
  u32 addr;              // as the store used it, in whichever view
  std::vector<u8> data;  // the stored bytes in memory order
};

using WriteLog = std::vector<WriteLogEntry>;

struct MemoryLogs {
  Guarded<std::vector<Journal>> journals;  // innermost last
  Guarded<WriteLog> write_log;
};

// Journals.
void begin_journal(Memory& memory);
Journal end_journal(Memory& memory);
void rollback_journal(Memory& memory, const Journal& journal);
std::unique_ptr<Page> copy_page(const Memory& memory, u32 page);

// Write logs.
void begin_write_log(Memory& memory);
WriteLog end_write_log(Memory& memory);

}  // namespace korv::mem
