#pragma once
// The host side of the guest CPU context: the interpreter and hardware
// handler it is attached to, the tools' callbacks, hooks, jump records and
// the checking state (CpuHost, reached through Cpu::host), and the
// operations that attach and find them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/guarded.h"
#include "rt/call.h"
#include "rt/coverage.h"
#include "rt/cpu.h"
#include "rt/write_gather.h"

namespace korv::rt {

// The PowerPC interpreter, as the Cpu sees it.
class Backend {
 public:
  virtual ~Backend() = default;
  // Runs the guest function at `target` to its return.
  virtual void call(Cpu& cpu, u32 target) = 0;
  // Continues interpreting at `pc` until the function entered by the
  // pending call returns (after a caught longjmp). `caller_lr` is the LR that
  // call was entered with: the run ends as the call would have, a return past
  // it leaving the same pending jump.
  virtual void resume(Cpu& cpu, u32 pc, u32 caller_lr) = 0;
  virtual u64 instruction_count() const = 0;
};

// The hardware-register handler for 0xCC000000-0xCC00FFFF.
class Mmio {
 public:
  virtual ~Mmio() = default;
  virtual u32 read(Cpu& cpu, u32 addr, u32 size) = 0;
  virtual void write(Cpu& cpu, u32 addr, u32 size, u32 value) = 0;
  // The handler's byte-stream register, kept alive as long as the handler;
  // none by default. Asked once, when the handler is installed.
  virtual WriteGather* write_gather() { return nullptr; }
};

struct OneShotStub {
  u32 addr;
  u32 r3;
  f64 f1;
};

struct StopArgCounts {
  u8 int_args;
  u8 fp_args;
};

// One byte per guest byte of [base, base + bytes.size()): 1 = written.
struct ShadowMap {
  u32 base = 0;
  std::vector<u8> bytes;
};

// Guest calls: hooks on guest addresses, live setjmps, the calling-convention
// check and the hand-over of FnMode 1 calls to the lockstep layer.
using Hook = std::shared_ptr<const std::function<void(Cpu&)>>;
using HookGate = bool (*)(Cpu&, u32 addr);  // true: skip the hook this time

struct JumpRecord {
  u32 buf;  // guest address of the jump buffer
  u8 owner;
  u64 epoch;        // interpretation that made it (interpreter owner only)
  u64 stack_depth;  // fn_stack length once setjmp has returned (interpreter owner only)
};

// A guest call in progress, as the calling-convention check saw it begin.
struct ConventionRecord {
  std::array<f64, 18> fprs;  // f14-f31, ps0
  std::array<u32, 18> gprs;  // r14-r31
  u32 target;
  u32 lr;
  u32 sp;
};

// Runs a lockstep check of one call in FnMode 1; the lockstep layer decides
// whether the address is already being checked.
using LockstepCall = void (*)(Cpu&, u32 addr, HostFn port, ReturnKind kind);

using AddressNamer = std::function<std::optional<std::string>(u32)>;
using ReturnResolver = std::function<std::optional<std::pair<u32, u32>>(u32 caller)>;
using Loader = std::function<bool(Cpu&, u32)>;
using StackBounds = std::function<std::optional<std::pair<u32, u32>>(Cpu&)>;
using CpuCallback = std::function<void(Cpu&)>;
using ProgressCallback = std::function<void(Cpu&, u32 pc)>;
using RangeCallback = std::function<void(Cpu&, u32 addr, u32 len)>;
// Told of each frame [lo, hi) opened below r1 = hi (rt/watch_setup.h).
using FrameObserver = std::function<void(Cpu&, u32 lo, u32 hi)>;

// The lockstep layer's gathering of decision inputs, shown every instruction
// the interpreter executes while `gathering` is set.
class DecisionGatherer {
 public:
  virtual ~DecisionGatherer() = default;
  // Before the instruction runs: the GPR it gives a new provenance, or -1.
  virtual int before(Cpu& cpu, u32 pc, u32 word) = 0;
  // After it ran: that GPR now holds `value`.
  virtual void after(Cpu& cpu, int gpr, u32 value) = 0;
};

// A call site that call_indirect looked for: the calling port's guest
// address, the target (1 for a call through a pointer) and the site's
// number among the caller's calls to it.
struct CallSiteKey {
  u32 caller;
  u32 target;
  u32 site;
  bool operator==(const CallSiteKey&) const = default;
};
struct CallSiteKeyHash {
  std::size_t operator()(const CallSiteKey& k) const noexcept {
    return std::hash<u64>{}((u64(k.caller) << 32 | k.target) ^ (u64(k.site) << 40));
  }
};

// The answers call_site_cache gave last, by a hash of the key, tested
// before it: the calls of a port in the body form find their return address
// without a look-up in the map, which keeps every answer and is never
// emptied, so that a kept answer always agrees with it.
struct CallSiteAnswer {
  CallSiteKey key{0, 0, 0};
  u8 kept = 0;  // 0 while the slot holds no answer
  u8 found = 0;
  u32 return_address = 0;
};
inline constexpr u32 kCallSiteAnswerBits = 10;
inline u32 call_site_answer_slot(const CallSiteKey& k) {
  return ((k.caller >> 2) * 0x9E3779B1u ^ (k.target >> 2) * 0x85EBCA77u ^ k.site * 0xC2B2AE3Du) >>
         (32 - kCallSiteAnswerBits);
}

struct LockstepState;
struct LockstepStateDeleter {
  void operator()(LockstepState* state) const;
};

// What no inline path reads: the attached interpreter, hardware handler and
// extensions, the tools' callbacks, hooks, jump records and the checking
// state. Behind one pointer so that the Cpu that every port sees stays small
// and its header light.
struct CpuHost {
  std::unique_ptr<Backend> backend;
  std::unique_ptr<Mmio> mmio;
  WriteGather no_write_gather;  // closed: the Cpu's while the handler has none
  AddressNamer address_namer;
  ReturnResolver return_resolver;
  std::unordered_map<CallSiteKey, std::pair<bool, u32>, CallSiteKeyHash> call_site_cache;
  std::array<CallSiteAnswer, std::size_t(1) << kCallSiteAnswerBits> call_site_answers{};
  std::set<u32> stop_addresses;
  std::unordered_map<u32, StopArgCounts> stop_arg_counts;
  std::optional<OneShotStub> one_shot_stub;

  Guarded<std::unordered_map<std::type_index, std::shared_ptr<void>>> extensions;
  std::shared_ptr<ProgressCallback> progress_callback;
  std::shared_ptr<CpuCallback> interrupt_handler;
  std::set<u32> setjmp_buffers;
  u64 epoch = 0;
  u64 epoch_counter = 0;
  std::optional<std::unordered_map<u32, u64>> interpret_counts;
  Loader loader;
  StackBounds stack_bounds;

  // Memory watch and stack checks.
  Guarded<std::optional<ShadowMap>> shadow;
  Guarded<std::optional<std::vector<u32>>> read_log;
  Guarded<std::vector<u64>> saved_words;
  u32 saved_region_lo = 0;
  u32 saved_region_hi = 0;
  u32 fpr_save_frame = 0;
  u32 fpr_save_count = 0;
  Guarded<std::shared_ptr<RangeCallback>> write_watch_callback;
  Guarded<RangeCallback> unwritten_read_handler;
  FrameObserver frame_observer;  // installed while the Cpu's frame_watch is set

  // Hooks, setjmp and the calling-convention check.
  Guarded<std::unordered_map<u32, Hook>> hooks;
  Guarded<std::unordered_map<u32, HookGate>> hook_gates;
  std::vector<JumpRecord> jump_records;                         // newest last
  std::optional<std::vector<ConventionRecord>> convention_log;  // the check is on while present
  u32 convention_violation = 0;                                 // first violation: flag, target
  u32 convention_violation_target = 0;
  Guarded<std::unordered_map<u32, u8>> indirect_arg_counts;  // integer argument registers per target
  LockstepCall lockstep_call = nullptr;                      // none: FnMode 1 runs the port

  // What the interpreter records as it runs: coverage, and for the lockstep
  // layer the words executed outside the guest code range and the gathering
  // of decision inputs. The Cpu's `interp_switches` says which of them are
  // on; it changes only through restart_coverage, restore_coverage,
  // set_code_range and set_gatherer.
  Coverage coverage;
  u32 code_lo = 0;
  u32 code_hi = 0;              // 0: no code range, no code words marked
  std::vector<u64> code_words;  // bit (pc >> 2) & 0x7FFFFF; made on first use
  std::shared_ptr<DecisionGatherer> gatherer;

  // Lockstep checks (rt/lockstep_state.h, made on first use).
  std::unique_ptr<LockstepState, LockstepStateDeleter> lockstep;
};

std::unique_ptr<Cpu> new_cpu();

void set_backend(Cpu& cpu, std::unique_ptr<Backend> backend);
void set_mmio(Cpu& cpu, std::unique_ptr<Mmio> mmio);
void set_address_namer(Cpu& cpu, AddressNamer namer);
void set_return_resolver(Cpu& cpu, ReturnResolver resolver);
void set_loader(Cpu& cpu, Loader loader);
void set_interrupt_handler(Cpu& cpu, std::shared_ptr<CpuCallback> handler);
void set_stack_bounds(Cpu& cpu, StackBounds bounds);

// The Cpu's table of frame sizes read from guest prologues, made on first use.
[[gnu::cold]] u32* make_prologue_frames(Cpu& cpu);

// take_pending_jump for host-side callers: the target, or nothing.
inline std::optional<u32> take_pending_jump(Cpu& cpu) {
  u32 target;
  if (!take_pending_jump(cpu, target)) return std::nullopt;
  return target;
}

// A copy of the running-port stack, innermost last.
std::vector<u32> fn_stack(Cpu& cpu);

// The namer's text for a guest address, else "0x" and eight upper-case digits.
std::string describe_address(Cpu& cpu, u32 addr);

// Lower end of a stack range of `size` bytes below `top`, kept inside the
// current stack's bounds when a provider knows them.
u32 stack_floor(Cpu& cpu, u32 top, u32 size);

// Reads a register held by key (an SPR without a member of its own, or
// segment register n under 0x10000 + n; 0 when never written) and writes one.
u32 other_spr(const Cpu& cpu, u32 spr);
void set_other_spr(Cpu& cpu, u32 spr, u32 value);

// The extension map: objects of any type keyed by their type. T names itself
// with `static constexpr std::string_view kTypeName` for messages.
template <class T>
std::shared_ptr<T> insert_extension(Cpu& cpu, std::shared_ptr<T> value) {
  (*cpu.host->extensions.borrow_mut())[std::type_index(typeid(T))] = value;
  return value;
}

template <class T>
std::shared_ptr<T> find_extension(Cpu& cpu) {
  auto map = cpu.host->extensions.borrow();
  auto it = map->find(std::type_index(typeid(T)));
  return it == map->end() ? nullptr : std::static_pointer_cast<T>(it->second);
}

[[noreturn]] void missing_extension(std::string_view type_name);

template <class T>
std::shared_ptr<T> get_extension(Cpu& cpu) {
  auto found = find_extension<T>(cpu);
  if (!found) missing_extension(T::kTypeName);
  return found;
}

}  // namespace korv::rt
