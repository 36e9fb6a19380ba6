#pragma once
// The form every replay-playback variant, stub and injected-code block takes:
// a loop over a program counter whose values are the guest function's own
// addresses and, for injected code, pseudo addresses (0xE0000000 + k x
// 0x100000 + byte offset, k numbering the function's inserts in code-list
// order). Each patch site's word is read whenever its block runs, so codes
// written later are obeyed, and the injected code's real address is taken
// from the live branch. This header holds the per-call state, the site
// checks, the calls and exits of injected code, and the fatal stops.
#include <array>

#include "game/patched/table.h"
#include "game/port.h"

namespace korv::game::patched {

// An insert of the variant: its site and the injected code's word count.
struct InsertWindow {
  u32 site;
  u32 words;
};

// What a variant was compiled with. The own code of a stub or block is the
// single word at its site.
struct VariantForm {
  const char* name;
  u32 start;
  u32 size;
  std::array<InsertWindow, 4> inserts;  // by k
  u32 insert_count;
};

constexpr u32 kInjectedWindows = 0xE0000000;
constexpr u32 kWindowSize = 0x100000;
constexpr u32 window(u32 k) { return kInjectedWindows + k * kWindowSize; }

// The stops: "{name}: unknown word 0x{word:08x} at 0x{site:08x}", "{name}:
// called before playback set it up", "{name}: ran off a block at 0x{pc:08x}"
// and the "no block at" stop of block-dispatched ports.
[[noreturn]] void unknown_word(const char* name, u32 word, u32 site);
[[noreturn]] void not_set_up(const char* name);
[[noreturn]] void ran_off(const char* name, u32 pc);

// Whether a write site holds the code's word (true) or the function's own
// (false); any other word stops the run.
inline bool site_written(Cpu& cpu, const char* name, u32 site, u32 own, u32 code_word) {
  const u32 w = rt::read32(cpu, site);
  if (w == own) return false;
  if (w == code_word) return true;
  unknown_word(name, w, site);
}

class Variant {
 public:
  Variant(Cpu& cpu, const VariantForm& form)
      : pc(form.start), cpu_(cpu), form_(form), entry_return_(cpu.regs.lr & ~3u) {}

  Cpu& cpu() const { return cpu_; }
  u32 entry_return() const { return entry_return_; }
  u32 base(u32 k) const { return bases_[k]; }
  // The guest address of injected word `offset` of insert k.
  u32 real(u32 k, u32 offset) const { return bases_[k] + offset; }

  // A write site: false for the function's own word, true for the code's
  // word; any other word stops the run.
  bool written(u32 site, u32 own, u32 code_word) const { return site_written(cpu_, form_.name, site, own, code_word); }
  // Insert k's site in the function's own code: false for the function's own
  // word; for a branch, the base is taken and pc moves to the injected code.
  bool inserted(u32 k, u32 own) {
    const u32 site = form_.inserts[k].site;
    const u32 w = site_word(site);
    if (w == own) return false;
    if (!is_plain_branch(w)) unknown_word(form_.name, w, site);
    bases_[k] = branch_target(site, w);
    pc = window(k);
    return true;
  }
  // The site of a stub or injected block, whose only content is the branch
  // to its code: pc moves to the code's entry at `offset`.
  void enter_code(u32 offset) {
    const u32 site = form_.inserts[0].site;
    const u32 w = site_word(site);
    if (w == 0) not_set_up(form_.name);
    if (!is_plain_branch(w)) unknown_word(form_.name, w, site);
    bases_[0] = branch_target(site, w);
    pc = window(0) + offset;
  }

  // bl, bctrl, blrl to a guest function from injected word `offset` of insert
  // k: the return address is the real address of the next word, and pc moves
  // to that word's pseudo address.
  void call(u32 target, u32 k, u32 next_offset) {
    rt::call_guest(cpu_, target & ~3u, real(k, next_offset));
    pc = window(k) + next_offset;
  }
  // The absolute call of injected code: lis r12, ori r12, mtctr r12, bctrl.
  void call_absolute(u32 target, u32 k, u32 next_offset) {
    cpu_.regs.gpr[12] = target;
    cpu_.regs.ctr = target;
    call(target, k, next_offset);
  }
  // bl from injected code to a target inside the same code: LR gets the real
  // address of the next word, pc the target's pseudo address.
  void local_call(u32 k, u32 next_offset, u32 target_offset) {
    cpu_.regs.lr = real(k, next_offset);
    pc = window(k) + target_offset;
  }
  // blrl in injected code: the target from LR, LR the real address of the
  // next word. True when the target lies in the own code or a known injected
  // code (pc moves there); false once the target was called as a guest
  // function.
  bool blrl(u32 k, u32 next_offset) {
    const u32 target = cpu_.regs.lr & ~3u;
    cpu_.regs.lr = real(k, next_offset);
    if (locate(target)) return true;
    rt::call_guest(cpu_, target, cpu_.regs.lr);
    return false;
  }
  // blr or bctr in injected code to `target` (LR or CTR): true when the host
  // function is to return (to its caller, or after leaving by jump_guest).
  bool exit_to(u32 target) {
    target &= ~3u;
    if (target == entry_return_) return true;
    if (locate(target)) return false;
    rt::jump_guest(cpu_, target);
    return true;
  }
  // blr in the function's own code: back to the caller, or on as a tail call.
  void own_return() const {
    const u32 target = cpu_.regs.lr & ~3u;
    if (target != entry_return_) rt::tail_call_guest(cpu_, target);
  }

  [[noreturn]] void no_block() const { game::no_block(form_.name, pc); }
  [[noreturn]] void ran_off_block(u32 block) const { ran_off(form_.name, block); }

  u32 pc;

 private:
  u32 site_word(u32 site) const { return rt::read32(cpu_, site); }
  // pc for a target in the own code or a known injected code.
  bool locate(u32 target) {
    if (target - form_.start < form_.size) {
      pc = target;
      return true;
    }
    for (u32 k = 0; k < form_.insert_count; ++k) {
      const u32 b = bases_[k];
      if (b != 0 && target - b < 4 * form_.inserts[k].words) {
        pc = window(k) + (target - b);
        return true;
      }
    }
    return false;
  }

  Cpu& cpu_;
  const VariantForm& form_;
  u32 entry_return_;
  std::array<u32, 4> bases_{};
};

// What a stretch of injected code that a variant shares with its
// injected-code blocks did: pc is at its next block, the call is over, or pc
// is at none of its blocks.
enum class Step : u8 { next, done, none };

// After a shared stretch: true when the call is over; a pc at none of the
// stretch's blocks stops the run.
inline bool call_over(const Variant& v, Step step) {
  if (step == Step::none) v.no_block();
  return step == Step::done;
}

// An injected-code block that guest code enters at its address: through the
// patch site's branch into the code at `entry`, then block by block through
// the shared stretch until the call is over.
template <typename Blocks>
void run_injected_block(Cpu& cpu, const VariantForm& form, u32 entry, Blocks blocks) {
  Variant v(cpu, form);
  for (;;) {
    if (v.pc == form.start) {
      v.enter_code(entry);
      continue;
    }
    if (call_over(v, blocks(v))) return;
  }
}

}  // namespace korv::game::patched
