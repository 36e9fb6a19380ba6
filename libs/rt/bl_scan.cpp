/*
 * Finds call sites by decoding guest instruction words. Each query walks [lo, hi) through
 * for_each_word with a lambda that tests a word and either carries on or ends the walk. Words come
 * straight from RAM, not through read32, so a scan sets off no memory watch.
 */
#include "rt/bl_scan.h"

#include <algorithm>

namespace korv::rt {

namespace {

constexpr u32 kBranchMask = 0xFC000003;
constexpr u32 kBranch = 0x48000000;
constexpr u32 kBranchAndLink = 0x48000001;
constexpr u32 kBlrl = 0x4E800021;
constexpr u32 kBctrl = 0x4E800421;

// Sign-extends the 26-bit byte displacement by shifting it up to bit 31 and back: 0x4BFFFFFD at
// 0x80001000 gives -4, so 0x80000FFC.
u32 branch_target(u32 addr, u32 word) { return addr + u32(i32((word & 0x03FFFFFC) << 6) >> 6); }

// Whether `word` at `addr` is a bl to target (relative, with link).
bool is_call_to(u32 addr, u32 word, u32 target) {
  return (word & kBranchMask) == kBranchAndLink && branch_target(addr, word) == target;
}

// Calls visit(addr, word) for each word of [lo, hi) in guest memory, in
// ascending order, until it returns false.
template <class Visit>
void for_each_word(const Cpu& cpu, u32 lo, u32 hi, Visit visit) {
  // A partial last word counts as a whole one: 6 bytes give 2 words. The 64-bit sum keeps the
  // rounding from wrapping.
  const u64 words = hi > lo ? (u64(hi) - lo + 3) / 4 : 0;
  for (u64 i = 0; i < words; ++i) {
    const u32 addr = lo + u32(4 * i);
    u32 offset;
    if (!mem::map_access(addr, 4, offset)) continue;
    if (!visit(addr, mem::load_be32(cpu.memory.ram + offset))) return;
  }
}

template <class Match>
BlScan scan_calls(const Cpu& cpu, u32 lo, u32 hi, u32 k, Match match) {
  BlScan scan;
  for_each_word(cpu, lo, hi, [&](u32 addr, u32 word) {
    if (match(addr, word)) {
      // Tested before the increment, so k counts from 0; the walk goes on because count must cover
      // the whole range.
      if (scan.count == k) scan.return_address = addr + 4;
      ++scan.count;
    }
    return true;
  });
  return scan;
}

}  // namespace

BlScan scan_bl(const Cpu& cpu, u32 lo, u32 hi, u32 target, u32 k) {
  return scan_calls(cpu, lo, hi, k, [target](u32 addr, u32 word) { return is_call_to(addr, word, target); });
}

BlScan scan_indirect_calls(const Cpu& cpu, u32 lo, u32 hi, u32 k) {
  return scan_calls(cpu, lo, hi, k, [](u32, u32 word) { return word == kBlrl || word == kBctrl; });
}

u32 last_branch_target(const Cpu& cpu, u32 lo, u32 hi) {
  u32 target = 0;
  for_each_word(cpu, lo, hi, [&](u32 addr, u32 word) {
    if ((word & kBranchMask) == kBranch) target = branch_target(addr, word);
    return true;
  });
  return target;
}

// The result keeps count 0 both when anchor is never called and when its call is the first bl.
BlBefore call_before(const Cpu& cpu, u32 lo, u32 hi, u32 anchor) {
  BlBefore previous;
  BlBefore found;
  for_each_word(cpu, lo, hi, [&](u32 addr, u32 word) {
    if ((word & kBranchMask) != kBranchAndLink) return true;
    const u32 target = branch_target(addr, word);
    if (target == anchor) {
      found = previous;
      return false;
    }
    previous = BlBefore{1, target, addr + 4};
    return true;
  });
  return found;
}

BlBefore first_call_outside(const Cpu& cpu, u32 lo, u32 hi, std::span<const u32> known) {
  BlBefore found;
  for_each_word(cpu, lo, hi, [&](u32 addr, u32 word) {
    if ((word & kBranchMask) != kBranchAndLink) return true;
    const u32 target = branch_target(addr, word);
    if (std::find(known.begin(), known.end(), target) != known.end()) return true;
    found = BlBefore{1, target, addr + 4};
    return false;
  });
  return found;
}

}  // namespace korv::rt
