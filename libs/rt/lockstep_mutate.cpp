/*
 * Repeats a checked call with changed inputs, to bring the port and the interpreted code into
 * paths the original call did not take. run_mutations rebuilds the entry state of the clean check,
 * changes it either at one directed target through apply_site or at random in arguments and
 * memory, runs lockstep_call and rolls everything back. The choices come from draw, which reads
 * the generator in the lockstep state or, for directed changes, a forced number that counts
 * through the possibilities. Guest memory is changed only between begin_journal and end_journal,
 * so that each round can be undone.
 */
#include "rt/lockstep_mutate.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

#include "mem/journal.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/call.h"
#include "rt/cpu_host.h"
#include "rt/lockstep.h"
#include "rt/lockstep_state.h"
#include "rt/sprs.h"

namespace korv::rt {

namespace {

// Applies to integer and float arguments alike when no counts are listed for the address.
constexpr u8 kDefaultArgs = 8;

bool is_ram_pointer(u32 v) { return v >= 0x80000000u && v <= 0x817FFFFFu; }
bool is_hardware(u32 v) { return (v & 0xFFFF0000u) == 0xCC000000u; }

// A double as the change texts show it: the shortest digits that read back
// to the value, never in exponent form; "NaN" and "inf" spelled out.
std::string float_text(f64 x) {
  // The scientific form is taken apart into digits and exponent, and the point is placed anew.
  // 1234.5 has digits 12345 and exponent 3, so the point goes after four digits; 0.05 has digit 5
  // and exponent -2, which puts one zero after the point.
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
  char buf[64];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  std::string sci(buf, end);
  std::string sign;
  if (sci[0] == '-') {
    sign = "-";
    sci.erase(0, 1);
  }
  const std::size_t e = sci.find('e');
  std::string digits = sci.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const int exponent = std::stoi(sci.substr(e + 1));
  const int n = int(digits.size());
  std::string text;
  if (exponent >= n - 1) {
    text = digits + std::string(std::size_t(exponent - (n - 1)), '0');
  } else if (exponent >= 0) {
    text = digits.substr(0, std::size_t(exponent + 1)) + "." + digits.substr(std::size_t(exponent + 1));
  } else {
    text = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
  }
  return sign + text;
}

bool in_ranges(const std::vector<std::pair<u32, u32>>& ranges, u32 addr) {
  for (const auto& [lo, hi] : ranges)
    if (addr >= lo && addr < hi) return true;
  return false;
}

bool is_code_word(const Cpu& cpu, u32 addr) {
  if (cpu.host->code_words.empty() || !is_ram_pointer(addr)) return false;
  // The map holds one bit for each 4-byte word from 0x80000000 on: 0x80000104 is word 65, which is
  // bit 1 of the second 64-bit entry.
  const u32 bit = (addr >> 2) & 0x7FFFFF;
  return cpu.host->code_words[bit / 64] >> (bit % 64) & 1;
}

bool in_code_range(const Cpu& cpu, u32 addr) { return addr >= cpu.host->code_lo && addr < cpu.host->code_hi; }

// Guest data that may be changed: RAM outside code and the read-only ranges.
bool is_mutable(Cpu& cpu, u32 addr) {
  return is_ram_pointer(addr) && !in_code_range(cpu, addr) && !is_code_word(cpu, addr) &&
         !in_ranges(lockstep_state(cpu).read_only_ranges, addr);
}

u32 random_single_nan(Cpu& cpu) {
  const u32 sign = u32(draw(cpu) & 1) << 31;
  // The fraction is 1 to 0x7FFFFF and never 0, since an all-ones exponent with a zero fraction
  // would be an infinity.
  return sign | 0x7F800000u | u32(1 + draw(cpu) % 0x7FFFFF);
}

u64 splitmix_finish(u64 v) {
  v ^= v >> 30;
  v *= 0xBF58476D1CE4E5B9ull;
  v ^= v >> 27;
  v *= 0x94D049BB133111EBull;
  v ^= v >> 31;
  // Zero is replaced because an xorshift generator that starts at 0 never leaves it.
  return v ? v : 1;
}

StopArgCounts arg_counts(const Cpu& cpu, u32 addr) {
  if (auto it = cpu.host->stop_arg_counts.find(addr); it != cpu.host->stop_arg_counts.end()) return it->second;
  return {kDefaultArgs, kDefaultArgs};
}

// An integer argument, reshaped like the value it replaces.
u32 shaped_like(u32 old, u32 v) {
  // Keeps a small value small and a small negative value in its sign-extended form. For an old
  // value of 0, v - 1 is 0xFFFFFFFF and comes out as 0xFF; for an old value of 0xFFFFFFF0, a v of
  // 0x80 comes out as 0xFFFFFF80.
  if (old < 256) return v & 0xFF;
  if (old <= 0xFFFF) return v & 0xFFFF;
  if (old > 0xFFFFFF7Fu) return u32(i32(std::int8_t(v)));
  if (old > 0xFFFF7FFFu) return u32(i32(std::int16_t(v)));
  return v;
}

void mutate_int_args(Cpu& cpu, u32 addr, std::vector<std::string>& changes) {
  const u32 count = std::min<u32>(arg_counts(cpu, addr).int_args, 8);
  for (u32 n = 3; n < 3 + count; ++n) {
    const u32 v = cpu.regs.gpr[n];
    if (is_ram_pointer(v)) {
      // A pointer stays; the bytes behind it change.
      const u64 k = draw(cpu) % 3;
      // One to three tries within the first 128 bytes behind the pointer; mutate_byte may turn
      // down any of them, so there can be fewer changes.
      for (u64 j = 0; j <= k; ++j) mutate_byte(cpu, v + u32(draw(cpu) & 0x7F), changes);
      continue;
    }
    // Hardware addresses stay as they are, and other plain values change about one time in three.
    if (is_hardware(v) || draw(cpu) % 3 != 0) continue;
    u32 next = v;
    switch (draw(cpu) % 6) {
      case 0: next = 0; break;
      case 1: next = 1; break;
      case 2: next = v + 1; break;
      case 3: next = v - 1; break;
      case 4: next = v ^ (1u << (draw(cpu) & 7)); break;
      default: next = u32(draw(cpu) % 64); break;
    }
    next = shaped_like(v, next);
    cpu.regs.gpr[n] = next;
    changes.push_back(fmt::format("r{} 0x{:X}->0x{:X}", n, v, next));
  }
}

void mutate_read_words(Cpu& cpu, const std::vector<u32>& reads, std::vector<std::string>& changes) {
  if (reads.empty()) return;
  const u64 k = draw(cpu) % 3;
  for (u64 j = 0; j <= k; ++j) {
    // The addresses come from the clean run's reads, so a change lands on data the function is
    // known to look at.
    const u32 x = reads[draw(cpu) % reads.size()];
    if (draw(cpu) % 4 != 0) {
      mutate_byte(cpu, x + u32(draw(cpu) & 3), changes);
      continue;
    }
    if (!is_ram_pointer(x) || is_code_word(cpu, x) || in_ranges(lockstep_state(cpu).read_only_ranges, x)) continue;
    const u32 old = read32(cpu, x);
    // A stored pointer is kept, since a NaN in its place would send later accesses to a wild
    // address.
    if (is_ram_pointer(old)) continue;
    const u32 nan = random_single_nan(cpu);
    write32(cpu, x, nan);
    changes.push_back(fmt::format("0x{:08X} {:08X}->{:08X}", x, old, nan));
  }
}

void mutate_float_args(Cpu& cpu, u32 addr, std::vector<std::string>& changes) {
  const u32 count = std::min<u32>(arg_counts(cpu, addr).fp_args, 8);
  for (u32 n = 1; n <= count; ++n) {
    if (draw(cpu) % 3 != 0) continue;
    const f64 x = cpu.regs.fpr[n].ps0;
    f64 next;
    switch (draw(cpu) % 6) {
      case 0: next = 0.0; break;
      case 1: next = 1.0; break;
      case 2: next = -x; break;
      case 3: next = 2 * x; break;
      case 4: next = x / 2; break;
      default: {
        const u64 sign = (draw(cpu) & 1) << 63;
        // A double has 29 more fraction bits than a single, so the shift gives a NaN whose
        // fraction fits a single exactly.
        const u64 fraction = u64(1 + draw(cpu) % 0x7FFFFF) << 29;
        next = std::bit_cast<f64>(sign | 0x7FF0000000000000ull | fraction);
        break;
      }
    }
    cpu.regs.fpr[n].ps0 = next;
    changes.push_back(fmt::format("f{} {}->{}", n, float_text(x), float_text(next)));
  }
}

void undirected_mutation(Cpu& cpu, u32 addr, const std::vector<u32>& reads, std::vector<std::string>& changes) {
  // All three draw from one generator, so changing their order or number of draws changes every
  // later choice for the same seed.
  mutate_int_args(cpu, addr, changes);
  mutate_read_words(cpu, reads, changes);
  mutate_float_args(cpu, addr, changes);
}

// Writes pages back through the journal, so the mutated check's journal can
// undo them.
void write_pages_journaled(Cpu& cpu, const mem::Journal& pages) {
  for (const auto& [page, copy] : pages.pages) {
    const u32 offset = page * mem::kPageSize;
    const u32 len = std::min<u32>(mem::kPageSize, mem::kMemorySize - offset);
    // Page offsets count through RAM first and the locked cache after it, while the journal wants
    // guest addresses: offset 0x3000 in RAM becomes 0x80003000.
    const u32 guest = offset < mem::kRamSize ? 0x80000000u | offset : offset - mem::kRamSize + mem::kLockedCacheBase;
    // This must come before the copy, while memory still holds the old bytes.
    if (cpu.memory.flags) mem::journal_page(cpu.memory, guest, copy->data(), len);
    std::memcpy(cpu.memory.ram + offset, copy->data(), len);
  }
}

// The list must not be empty, because its size is the divisor; loads_at returns null for an empty
// one.
u32 pick(Cpu& cpu, const std::vector<u32>& candidates) { return candidates[draw(cpu) % candidates.size()]; }

const std::vector<u32>* loads_at(LockstepState& state, u32 pc) {
  auto it = state.loads_by_pc.find(pc);
  return it == state.loads_by_pc.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace

// A forced draw gives the same number on each call and leaves the generator alone. The divisor
// lets one forced number settle two choices: with 4 addresses and a forced 5, the address is 5 % 4
// = 1 and the value draw is 5 / 4 = 1.
u64 draw(Cpu& cpu, u64 divisor) {
  LockstepState& state = lockstep_state(cpu);
  if (state.forced_draw) return *state.forced_draw / std::max<u64>(divisor, 1);
  u64 x = state.rng ? state.rng : 1;
  x ^= x << 13;
  x ^= x >> 7;
  x ^= x << 17;
  state.rng = x;
  return x;
}

u32 mutation_value(Cpu& cpu, u32 old, u32 operand, u32 op, u32 range, u64 divisor) {
  switch (op) {
    case target_op::xor_with: return old ^ operand;
    // The result lies in operand up to operand + range - 1, and a range of 0 counts as 1.
    case target_op::range: return operand + u32(draw(cpu, divisor) % std::max<u32>(range, 1));
    case target_op::float_pattern:
      switch (draw(cpu, divisor) % 8) {
        case 0: return 0;
        case 1: return 0x3F800000;
        case 2: return 0xBF800000;
        case 3: return old ^ 0x80000000u;
        case 4: return std::bit_cast<u32>(std::bit_cast<f32>(old) * 2.0f);
        case 5: return std::bit_cast<u32>(std::bit_cast<f32>(old) * 0.5f);
        case 6: return 0x49742400;
        default: return 0xC9742400;
      }
    default:
      // A pointer compared with 0 becomes exactly null, as -1 or 1 would be neither null nor a
      // usable pointer. Otherwise the result is at the operand or right beside it: 10 gives 9, 10
      // or 11, which covers both sides of a comparison.
      if (operand == 0 && is_ram_pointer(old)) return 0;
      switch (draw(cpu, divisor) % 3) {
        case 0: return operand - 1;
        case 1: return operand;
        default: return operand + 1;
      }
  }
}

void mutate_byte(Cpu& cpu, u32 addr, std::vector<std::string>& changes) {
  if (!is_mutable(cpu, addr)) return;
  const u32 word_addr = addr & ~3u;
  u32 offset;
  if (!mem::map_access(word_addr, 4, offset)) return;
  // A word that holds a pointer is left alone, so that the function does not follow a damaged
  // address.
  if (is_ram_pointer(mem::load_be32(cpu.memory.ram + offset))) return;
  const u8 old = read8(cpu, addr);
  // Half the time the byte is drawn anew, which may repeat the old value; otherwise exactly one
  // bit flips.
  const u8 next = (draw(cpu) & 1) ? u8(draw(cpu)) : u8(old ^ (1u << (draw(cpu) & 7)));
  write8(cpu, addr, next);
  // A word that would read as a hardware address is not a plausible input.
  if ((mem::load_be32(cpu.memory.ram + offset) >> 16) == 0xCC00) {
    write8(cpu, addr, old);
    return;
  }
  changes.push_back(fmt::format("0x{:08X} {:02X}->{:02X}", addr, old, next));
}

u32 site_value(u32 size, Cpu& cpu, u32 addr) { return read_sized(size, cpu, addr); }

// Returns the text of the change, or nullopt with the guest state untouched when the target cannot
// be used, for instance because no address was gathered for its instruction or the data may not
// change. The halves of target.b depend on the kind: size and operand for a load, second
// instruction address and size for a pair, operand and operation for a compare.
std::optional<std::string> apply_site(Cpu& cpu, u32 addr, std::size_t target_index, u64 divisor) {
  LockstepState& state = lockstep_state(cpu);
  const auto targets = state.directed_targets.find(addr);
  if (targets == state.directed_targets.end() || target_index >= targets->second.size()) return std::nullopt;
  const LockstepTarget target = targets->second[target_index];
  const u32 b_low = u32(target.b);
  const u32 b_high = u32(target.b >> 32);
  switch (target.kind) {
    case target_kind::reg: {
      if (target.b >= 32) return std::nullopt;
      const u32 old = cpu.regs.gpr[target.b];
      const u32 next = mutation_value(cpu, old, target.a, target.op, target.c, divisor);
      cpu.regs.gpr[target.b] = next;
      return fmt::format("r{} 0x{:X}->0x{:X}", target.b, old, next);
    }
    case target_kind::load: {
      const std::vector<u32>* candidates = loads_at(state, target.a);
      if (!candidates) return std::nullopt;
      const u32 x = pick(cpu, *candidates);
      if (!is_mutable(cpu, x)) return std::nullopt;
      const u32 old = site_value(b_low, cpu, x);
      // The number of candidates is the divisor, so rising forced draws try each address with one
      // value before the next value: with 4 addresses and three values, draws 0 to 3 use the first
      // value, 4 to 7 the second and 8 to 11 the third.
      const u32 next = mutation_value(cpu, old, b_high, target.op, target.c, candidates->size());
      write_sized(b_low, cpu, x, next);
      return fmt::format("0x{:08X} 0x{:X}->0x{:X}", x, old, next);
    }
    case target_kind::load_pair: {
      const std::vector<u32>* xs = loads_at(state, target.a);
      const std::vector<u32>* ys = loads_at(state, b_low);
      if (!xs || !ys) return std::nullopt;
      const u32 x = pick(cpu, *xs);
      const u32 y = pick(cpu, *ys);
      if (!is_mutable(cpu, x)) return std::nullopt;
      const u32 old = site_value(b_high, cpu, x);
      // The value at y serves as the operand, so x ends up equal to it or one away, which suits
      // code that compares the two loads.
      const u32 next = mutation_value(cpu, old, site_value(b_high, cpu, y), target_op::equal, 0, divisor);
      write_sized(b_high, cpu, x, next);
      return fmt::format("0x{:08X} 0x{:X}->0x{:X} (as 0x{:08X})", x, old, next, y);
    }
    case target_kind::compare: {
      const std::vector<u32>* candidates = loads_at(state, target.a);
      if (!candidates) return std::nullopt;
      const u32 x = pick(cpu, *candidates);
      // The record supplies the access size, so an address without one for this very compare
      // cannot be changed.
      const auto record = state.compare_records.find({target.a, x});
      if (record == state.compare_records.end() || !is_mutable(cpu, x)) return std::nullopt;
      const u32 size = record->second.size;
      const u32 old = site_value(size, cpu, x);
      const u32 next = mutation_value(cpu, old, b_low, b_high, target.c, divisor);
      write_sized(size, cpu, x, next);
      return fmt::format("0x{:08X} 0x{:X}->0x{:X} (for the compare at 0x{:08X})", x, old, next, target.a);
    }
    default: {
      static constexpr u32 kResults[4] = {0, 1, 0xFFFFFFFF, 2};
      const u64 r = draw(cpu, divisor) % 6;
      // The first four outcomes are fixed values, the fifth is 0 to 15 and the last 0 to 255. A
      // forced draw of 4 with divisor 1 gives r3 4 and, through the last float case, f1 4 - 100 =
      // -96.
      const u32 r3 = r < 4 ? kResults[r] : r == 4 ? u32(draw(cpu, divisor) % 16) : u32(draw(cpu, divisor) % 256);
      static constexpr f64 kFloats[4] = {0.0, 1.0, -1.0, 0.5};
      const u64 f = draw(cpu, divisor) % 5;
      const f64 f1 = f < 4 ? kFloats[f] : f64(i64(draw(cpu, divisor) % 200) - 100);
      // Nothing in guest memory or registers changes here; the stub stands until it is used or
      // run_mutations clears it after the check.
      cpu.host->one_shot_stub = OneShotStub{target.a, r3, f1};
      return fmt::format("{} returns r3 0x{:X}, f1 {}", describe_address(cpu, target.a), r3, float_text(f1));
    }
  }
}

void run_mutations(Cpu& cpu, u32 addr, HostFn port, ReturnKind kind, const CleanCheck& clean) {
  LockstepState& state = lockstep_state(cpu);
  // A replayed strict call that asked for mutations stays strict afterwards;
  // a clean check of the running game goes back to normal checks.
  const bool replayed_strict = cpu.strict && state.strict_mutation;
  const u8 strict_mutation = state.strict_mutation;
  cpu.strict = 1;
  state.strict_mutation = 0;
  // The seed is fixed the first time and kept, so later passes do not depend on how far the
  // generator has run.
  if (state.seed == 0) state.seed = state.rng ? state.rng : 1;
  // Counts from 1 for each address, so that another pass over the same function makes different
  // changes.
  const u64 pass = ++state.mutation_passes[addr];
  const u64 base = u64(addr) * 0x9E3779B97F4A7C15ull ^ pass * 0xBF58476D1CE4E5B9ull;
  const auto targets = state.directed_targets.find(addr);
  const std::size_t n_targets = targets == state.directed_targets.end() ? 0 : targets->second.size();
  std::exception_ptr failure;
  for (u32 i = 0; i < state.mutate_count && !failure; ++i) {
    // Each round starts the generator from its own number, so its choices do not depend on how
    // many draws earlier rounds made.
    state.rng = splitmix_finish(u64(i) * 0x94D049BB133111EBull ^ base ^ state.seed);
    // The journal has to be open before the entry pages are written, or the rollback below would
    // not undo them.
    mem::begin_journal(cpu.memory);
    write_pages_journaled(cpu, *clean.entry_pages);
    restore_regs(cpu.regs, *clean.entry_regs);
    (void)take_pending_jump(cpu);
    std::vector<std::string> changes;
    // Odd rounds change inputs at random; even rounds go through the targets when directed changes
    // are on and there are any.
    if (i % 2 == 1 || n_targets == 0 || !state.directed) {
      undirected_mutation(cpu, addr, clean.read_log, changes);
    } else {
      // With 3 targets, rounds 0, 2 and 4 take targets 0, 1 and 2 with a forced draw of 0, and
      // round 6 returns to target 0 with a forced draw of 1.
      const std::size_t index = i / 2;
      state.forced_draw = index / n_targets;
      if (auto change = apply_site(cpu, addr, index % n_targets, 1)) changes.push_back(*std::move(change));
      // Must be cleared before the check, or later draws would all return the forced number.
      state.forced_draw.reset();
    }
    // Reports at or beyond this index were added by this round, and only those get a line about
    // the changed inputs.
    const std::size_t reports = state.kept_reports.size();
    try {
      lockstep_call(cpu, addr, port, kind);
    } catch (...) {
      // Held back so that this round is still rolled back and the registers and flags restored;
      // the loop then ends and the failure is rethrown last.
      failure = std::current_exception();
    }
    // A stub the round never reached would otherwise answer a call in the next one.
    cpu.host->one_shot_stub.reset();
    for (std::size_t r = reports; r < state.kept_reports.size(); ++r) {
      const std::string line = fmt::format("  {} call {} had its inputs changed: {}\n", describe_address(cpu, addr),
                                           state.kept_reports[r].check_number, fmt::join(changes, ", "));
      std::fputs(line.c_str(), stderr);
    }
    mem::Journal mutated = mem::end_journal(cpu.memory);
    // The round's own changes are undone first and the clean check's final pages put back last, so
    // that their bytes are the ones that remain.
    mem::rollback_journal(cpu.memory, mutated);
    mem::rollback_journal(cpu.memory, *clean.final_pages);
  }
  restore_regs(cpu.regs, *clean.final_regs);
  (void)take_pending_jump(cpu);
  // The rounds may have left a pending jump of their own, so it is dropped above and the one from
  // the clean check, if there was one, is set again.
  if (clean.jump) set_pending_jump(cpu, *clean.jump);
  cpu.strict = replayed_strict;
  state.strict_mutation = strict_mutation;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace korv::rt
