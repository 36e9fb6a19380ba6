#pragma once
// The outcome of the two runs of a lockstep check and their differences:
// failure texts, result registers by ReturnKind, and the memory pages either
// run changed.
#include <array>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "mem/journal.h"
#include "mem/memory.h"
#include "rt/cpu.h"

namespace korv::rt {

// A called function as a call trace shows it.
struct TracedCall {
  std::string target;  // described
  std::array<u32, 4> args{};
  bool operator==(const TracedCall&) const = default;
};

struct RegMismatch {
  std::string name;
  u64 original = 0;
  u64 port = 0;
  bool operator==(const RegMismatch&) const = default;
};

struct MemMismatch {
  u32 addr = 0;
  std::vector<u8> original;
  std::vector<u8> port;
  bool operator==(const MemMismatch&) const = default;
};

struct VozazMismatch {
  std::optional<std::string> original;
  std::optional<std::string> port;
  bool operator==(const VozazMismatch&) const = default;
};

struct CallMismatch {
  u64 index = 0;
  std::optional<TracedCall> original;
  std::optional<TracedCall> port;
  bool operator==(const CallMismatch&) const = default;
};

using Mismatch = std::variant<RegMismatch, MemMismatch, VozazMismatch, CallMismatch>;

// The debug form: the kind and its fields by name.
std::string mismatch_debug(const Mismatch& mismatch);

using PageCopies = std::map<u32, std::unique_ptr<mem::Page>>;

// What one run of a check left.
struct RunOutcome {
  std::optional<std::string> failure;
  Regs regs;
  const mem::Journal* journal = nullptr;  // pages as at entry
  PageCopies pages;                       // the same pages as the run left them
};

// The current contents of every page the journal names.
PageCopies copy_journal_pages(const mem::Memory& memory, const mem::Journal& journal);

// The failure text of an unwinding payload.
std::string describe_vozaz(const std::exception_ptr& payload);
// Failures compare by this key: the text before " (in ", every unmapped
// access being the same "memory fault".
std::string vozaz_key(const std::string& text);
// A call of a function that never returns, or an unmapped access.
bool is_expected_failure(const std::exception_ptr& payload);

// Failures, then r1 and the result registers, then memory pages outside the
// caller's stack window and the jump buffers.
std::vector<Mismatch> compare_return_regs(Cpu& cpu, const RunOutcome& original, const RunOutcome& port,
                                          ReturnKind kind, u32 entry_r1);

}  // namespace korv::rt
