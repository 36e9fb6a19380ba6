#pragma once
// LOCKSTEP_UNINIT: the reads of stack bytes that the interpreted code had
// not written since its frame was entered, counted by reading instruction,
// and their report at the end of the run.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ints.h"

namespace korv::rt {
struct Cpu;
}
namespace korv::ppc {
class Interpreter;
}

namespace korv::run {

struct UnwrittenRead {
  korv::u64 count = 0;
  korv::u32 offset = 0;            // the first read's address minus r1
  korv::u32 length = 0;            // the first read's size
  std::vector<korv::u32> callers;  // at most three
};

class UnwrittenReads {
 public:
  explicit UnwrittenReads(std::shared_ptr<const ppc::Interpreter> interp) : interp_(std::move(interp)) {}

  // One read: under the interpreter's instruction address, with LR (or, when
  // LR is the return sentinel, the innermost running function) as caller.
  void record(rt::Cpu& cpu, korv::u32 addr, korv::u32 length);

  const std::map<korv::u32, UnwrittenRead>& reads() const { return reads_; }

 private:
  std::shared_ptr<const ppc::Interpreter> interp_;
  std::map<korv::u32, UnwrittenRead> reads_;  // by reading instruction
};

// Makes the recorder the Cpu's handler of unwritten stack reads.
std::shared_ptr<UnwrittenReads> record_unwritten_reads(rt::Cpu& cpu, std::shared_ptr<const ppc::Interpreter> interp);

// "reads of stack the original never wrote, by instruction:" and a line per
// instruction, in ascending address order; nothing when there were none.
std::vector<std::string> stack_read_report(rt::Cpu& cpu, const UnwrittenReads& reads);

}  // namespace korv::run
