/*
 * Records which guest bytes and words loads and stores touch, and reports interpreted loads of
 * saved registers or of unwritten stack. Loads come in through read_watch, stores through
 * write_watch and new stack frames through reset_watched_stack_range. The records live in
 * cpu.host, and switches in Cpu tell which of them are in use. Read log, shadow map and
 * saved-register check share watch_on, so whatever ends one of them works the switch out again
 * from the other two. sync_watches then passes the result on to the memory accessors.
 */
#include "rt/watch.h"
#include "rt/cpu_host.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace korv::rt {

namespace {

// Visits the word addresses of [addr, addr + len).
template <class F>
void for_each_word(u32 addr, u32 len, F&& f) {
  // Rounding down takes in the word that an unaligned range starts in: two bytes at 0x80EFFEFF
  // visit 0x80EFFEFC and 0x80EFFF00.
  const u32 start = addr & ~3u;
  const u32 end = addr + len;
  // A range that runs over the top of the address space has an end below its start and visits
  // nothing.
  if (end <= start) return;
  for (u32 w = start; w < end; w += 4) {
    f(w);
    // After the word 0xFFFFFFFC the addition would wrap w to 0 and the loop would start over.
    if (w > 0xFFFFFFFBu) break;
  }
}

bool word_in_saved_region(const Cpu& cpu, u32 w) {
  return w >= cpu.host->saved_region_lo && w < cpu.host->saved_region_hi;
}

// Bit of the saved-register mark of word w, if w lies in the checked range.
bool saved_mark(const std::vector<u64>& marks, const Cpu& cpu, u32 w, std::size_t& index, u64& bit) {
  if (!word_in_saved_region(cpu, w)) return false;
  // With the range starting at 0x80EFF000, word 0x80EFFF00 is number 0xF00 / 4 = 960, which is bit
  // 0 of marks[15]. index and bit mean something only when the result is true.
  const u32 word = (w - cpu.host->saved_region_lo) / 4;
  index = word / 64;
  bit = u64(1) << (word % 64);
  return index < marks.size();
}

// The back chain at r1, read without the watch hooks, when r1 points into
// RAM or the locked-cache window.
std::optional<u32> back_chain(const Cpu& cpu) {
  u32 offset;
  if (!mem::map_access(cpu.regs.gpr[1], 4, offset)) return std::nullopt;
  return mem::load_be32(cpu.memory.ram + offset);
}

// The accessors' bounds follow watch_on (loads and stores seen) and the
// write watch (stores seen); called after every change of either.
void sync_watches(Cpu& cpu) {
  // Watching loads needs the stores too, because stores clear saved-register marks and fill the
  // shadow map. A write watch alone leaves loads unwatched.
  const u8 stores = cpu.watch_on || cpu.write_watch_len != 0 ? mem::kStoresWatched : 0;
  mem::set_watches(cpu.memory, u8((cpu.watch_on ? mem::kLoadsWatched : 0) | stores));
}

}  // namespace

// The saved-register check comes first, so a load that it stops is not logged and does not reach
// the unwritten-read handler.
void read_watch(Cpu& cpu, u32 addr, u32 size) {
  if (cpu.saved_checks && !cpu.saved_insn && cpu.interpreting) {
    // The result is kept until the block ends, so the marks are no longer borrowed when check_stop
    // is called.
    bool hit = false;
    {
      auto marks = cpu.host->saved_words.borrow();
      for_each_word(addr, size, [&](u32 w) {
        std::size_t index;
        u64 bit;
        if (saved_mark(*marks, cpu, w, index, bit) && ((*marks)[index] & bit)) hit = true;
      });
    }
    if (hit) check_stop("read a saved register");
  }
  {
    auto log = cpu.host->read_log.borrow_mut();
    // Logs the word that the load starts in. Repeated words count towards the limit of 0x10000,
    // since duplicates go only in take_read_log.
    if (*log && (*log)->size() < 0x10000) (*log)->push_back(addr & ~3u);
  }
  bool unwritten = false;
  {
    auto shadow = cpu.host->shadow.borrow();
    if (*shadow && size != 0) {
      const ShadowMap& map = **shadow;
      for (u32 i = 0; i < size; ++i) {
        // For an address below the base the unsigned subtraction wraps to a large offset, so one
        // comparison covers both ends of the map.
        const u32 offset = addr + i - map.base;
        if (offset < map.bytes.size() && map.bytes[offset] != 1) {
          unwritten = true;
          break;
        }
      }
    }
  }
  if (unwritten && cpu.interpreting) {
    // The handler's own loads go unwatched; its cell stays held meanwhile.
    cpu.watch_on = 0;
    sync_watches(cpu);
    {
      auto handler = cpu.host->unwritten_read_handler.borrow();
      if (*handler) (*handler)(cpu, addr, size);
    }
    cpu.watch_on = 1;
    sync_watches(cpu);
  }
}

// Unlike read_watch, this does not look at interpreting: a store by host code also clears marks
// and makes bytes count as written.
void write_watch(Cpu& cpu, u32 addr, u32 size) {
  if (cpu.saved_checks) update_saved_words(cpu, addr, size, false);
  auto shadow = cpu.host->shadow.borrow_mut();
  if (*shadow) {
    ShadowMap& map = **shadow;
    for (u32 i = 0; i < size; ++i) {
      const u32 offset = addr + i - map.base;
      if (offset < map.bytes.size()) map.bytes[offset] = 1;
    }
  }
}

void reset_watched_stack_range(Cpu& cpu, u32 lo, u32 hi) {
  if (cpu.watch_on) clear_shadow(cpu, lo, hi);
  if (lo < hi && cpu.saved_checks) update_saved_words(cpu, lo, hi - lo, false);
  if (lo < hi && cpu.zero_fill) {
    u32 offset;
    const u32 len = hi - lo;
    // A range that is not mapped as a whole is left alone, rather than zeroed in part.
    if (mem::map_range(lo, len, offset)) {
      if (cpu.memory.flags) {
        const std::vector<u8> zeros(len, 0);
        // This has to come before the memset, because the journal keeps the page as it was.
        mem::journal_page(cpu.memory, lo, zeros.data(), len);
      }
      // Writing to RAM directly goes round the write watch and leaves the shadow bytes at 0, so
      // the new frame still counts as unwritten.
      std::memset(cpu.memory.ram + offset, 0, len);
    }
  }
  if (lo < hi && cpu.frame_watch) {
    // A copy: the observer may replace itself, or stop the run.
    const FrameObserver observer = cpu.host->frame_observer;
    observer(cpu, lo, hi);
  }
}

void clear_shadow(Cpu& cpu, u32 lo, u32 hi) {
  if (lo >= hi) return;
  auto shadow = cpu.host->shadow.borrow_mut();
  if (!*shadow) return;
  ShadowMap& map = **shadow;
  // In 64 bits, a map that reaches the top of the address space does not get a wrapped end.
  const u64 map_end = u64(map.base) + map.bytes.size();
  const u64 from = std::max<u64>(lo, map.base);
  const u64 to = std::min<u64>(hi, map_end);
  if (from < to) std::fill(map.bytes.begin() + (from - map.base), map.bytes.begin() + (to - map.base), 0);
}

// Marks cover whole words, so storing a single byte clears the mark of its word. Words outside the
// checked range are passed over.
void update_saved_words(Cpu& cpu, u32 addr, u32 len, bool set) {
  auto marks = cpu.host->saved_words.borrow_mut();
  for_each_word(addr, len, [&](u32 w) {
    std::size_t index;
    u64 bit;
    if (!saved_mark(*marks, cpu, w, index, bit)) return;
    if (set) (*marks)[index] |= bit;
    else (*marks)[index] &= ~bit;
  });
}

void mark_saved_words(Cpu& cpu, u32 addr, u32 len) {
  if (cpu.saved_checks) update_saved_words(cpu, addr, len, true);
}

void start_read_log(Cpu& cpu) {
  *cpu.host->read_log.borrow_mut() = std::vector<u32>{};
  cpu.watch_on = 1;
  sync_watches(cpu);
}

std::vector<u32> take_read_log(Cpu& cpu) {
  std::vector<u32> log;
  {
    auto slot = cpu.host->read_log.borrow_mut();
    if (*slot) log = std::move(**slot);
    slot->reset();
  }
  std::sort(log.begin(), log.end());
  // unique removes equal neighbours only, so the log has to be sorted first.
  log.erase(std::unique(log.begin(), log.end()), log.end());
  cpu.watch_on = cpu.host->shadow.borrow()->has_value() ? 1 : cpu.saved_checks;
  sync_watches(cpu);
  return log;
}

void drop_shadow_range(Cpu& cpu) {
  cpu.host->shadow.borrow_mut()->reset();
  cpu.watch_on = cpu.host->read_log.borrow()->has_value() ? 1 : cpu.saved_checks;
  sync_watches(cpu);
}

void set_write_watch(Cpu& cpu, u32 addr, u32 len, std::shared_ptr<RangeCallback> callback) {
  cpu.write_watch_addr = addr;
  // The length is the switch. watch_on stays as it is, because sync_watches looks at the length
  // separately.
  cpu.write_watch_len = len;
  sync_watches(cpu);
  *cpu.host->write_watch_callback.borrow_mut() = std::move(callback);
}

void set_frame_observer(Cpu& cpu, FrameObserver observer) {
  // Tested before the move below empties observer. frame_watch is 0 for an empty observer, so
  // reset_watched_stack_range does not call one.
  cpu.frame_watch = observer ? 1 : 0;
  cpu.host->frame_observer = std::move(observer);
}

void set_unwritten_read_handler(Cpu& cpu, RangeCallback handler) {
  *cpu.host->unwritten_read_handler.borrow_mut() = std::move(handler);
}

void set_shadow_range(Cpu& cpu, u32 lo, u32 hi) {
  ShadowMap map;
  map.base = lo;
  // Bytes start as 0, meaning unwritten. With hi at or below lo the map is empty and matches no
  // address.
  map.bytes.assign(hi > lo ? hi - lo : 0, 0);
  *cpu.host->shadow.borrow_mut() = std::move(map);
  cpu.watch_on = 1;
  sync_watches(cpu);
}

void set_saved_check_range(Cpu& cpu, u32 lo, u32 hi) {
  // One bit per word, the last partial word included.
  const u32 words = hi > lo ? (hi - lo + 3) / 4 : 0;
  // Rounded up to whole 64-bit groups: a range of 0x1000 bytes has 1024 words and needs 16 of
  // them.
  cpu.host->saved_words.borrow_mut()->assign((words + 63) / 64, 0);
  cpu.host->saved_region_lo = lo;
  cpu.host->saved_region_hi = hi;
  cpu.watch_on = 1;
  sync_watches(cpu);
  cpu.saved_checks = 1;
}

void reset_check_switches(Cpu& cpu) {
  // Ends the saved-register check alone; a read log or shadow map keeps the loads watched.
  cpu.saved_checks = 0;
  cpu.watch_on = (cpu.host->read_log.borrow()->has_value() || cpu.host->shadow.borrow()->has_value()) ? 1 : 0;
  sync_watches(cpu);
}

void note_fpr_save(Cpu& cpu, u32 addr, u32 n) {
  if (!cpu.saved_checks) return;
  const auto b = back_chain(cpu);
  // f31 belongs at 8 bytes below the back chain and f14 at 144 below. A store to any other place
  // is not taken for a save.
  if (!b || addr != *b - 256 + 8 * n) return;
  // Saving register n implies room for n to 31, so n = 14 gives 18. The largest count seen in a
  // frame is kept, which makes the order of the saves unimportant.
  const u32 count = 32 - n;
  if (cpu.host->fpr_save_frame == *b) {
    cpu.host->fpr_save_count = std::max(cpu.host->fpr_save_count, count);
  } else {
    cpu.host->fpr_save_frame = *b;
    cpu.host->fpr_save_count = count;
  }
  update_saved_words(cpu, addr, 8, true);
}

void note_gpr_save(Cpu& cpu, u32 addr, u32 n, u32 len) {
  if (!cpu.saved_checks) return;
  const auto b = back_chain(cpu);
  if (!b) return;
  // The general registers lie below the floating-point ones, so those saves have to be noted
  // first. Without any, r31 is expected at 4 bytes below the back chain; with 18 of them, at 4 +
  // 144 = 148 below.
  const u32 fprs = cpu.host->fpr_save_frame == *b ? cpu.host->fpr_save_count : 0;
  if (addr != *b - 128 + 4 * n - 8 * fprs) return;
  update_saved_words(cpu, addr, len, true);
}

}  // namespace korv::rt
