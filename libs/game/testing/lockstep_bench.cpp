/*
 * Sets up a Cpu on which a port and the interpreted guest code run the same call, and turns their
 * disagreements into texts. Tests load code and register ports first, then call check, which arms
 * the watch, makes the call in lockstep, disarms the watch and compares the two runs it recorded.
 * The list of loaded code serves several steps: it names addresses, bounds a function's code,
 * tells a test's own function from a guest function and decides whether a frame is judged by the
 * guest tables.
 */
#include "game/testing/lockstep_bench.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "base/payloads.h"
#include "game/guest_data.h"
#include "game/testing/callee_saved.h"
#include "game/testing/check_differences.h"
#include "game/testing/check_watch.h"
#include "game/testing/port_fixture.h"
#include "game/testing/side_cost.h"
#include "game/testing/tables_frame.h"
#include "game/unit_table.h"
#include "ppc/interp.h"
#include "rt/bytes.h"
#include "rt/call.h"
#include "rt/check_stats.h"
#include "rt/fn_lookup.h"
#include "rt/fn_table.h"
#include "rt/jump.h"
#include "rt/lockstep.h"
#include "rt/lockstep_state.h"
#include "rt/lockstep_watch.h"
#include "rt/mismatch.h"
#include "rt/prologue_scan.h"
#include "rt/symbols.h"

namespace korv::game::testing {

LockstepBench::LockstepBench() : cpu_(rt::new_cpu()) {
  rt::Cpu& c = *cpu_;
  interpreter_ = ppc::install_interpreter(c);
  seed_callee_saved(c.regs);
  c.regs.gpr[1] = kStackTop;
  c.regs.gpr[2] = kSda2Base;
  c.regs.gpr[13] = kSdaBase;
  rt::set_return_resolver(c, rt::function_code_range);
  rt::set_address_namer(c, [this](u32 addr) -> std::optional<std::string> {
    // Loaded symbols are asked before the built-in ones, so a function a test places at a guest
    // address appears in texts under the test's name.
    for (const korv::testing::GuestCode* code : loaded_)
      for (const korv::testing::GuestSymbol* s = code->symbols; s->name; ++s)
        if (s->addr == addr) return std::string(s->name);
    return rt::builtin_symbols().symbol_name_at(addr);
  });
  // Every mismatch of every call is told, not only a function's first.
  rt::lockstep_state(c).keep_count = ~u64(0);
  // Call traces send every call through the path the watch sees.
  c.call_recording = 1;
  watch_ = std::make_shared<BenchWatch>([this](u32 addr, bool through_pointer) {
    // A call through a pointer may also reach code the guest tables do not
    // know (a callback a test placed, named or not): it is a callee all the
    // same, which the port calls too.
    for (const auto& [lo, hi] : inline_code_)
      if (addr >= lo && addr < hi) return false;
    if (through_pointer && !rt::function_code_range(addr)) return true;
    return is_guest_function(addr);
  });
  rt::set_check_watch(c, watch_);
}

LockstepBench::~LockstepBench() = default;

// The bytes are written to guest memory, but the list keeps a pointer to the object itself, so the
// caller must keep it alive as long as the bench.
void LockstepBench::load(const korv::testing::GuestCode& code) {
  rt::write_bytes(*cpu_, code.base, code.bytes);
  loaded_.push_back(&code);
}

void LockstepBench::register_unit(std::string_view unit) {
  for (const Unit& entry : unit_table())
    if (entry.name == unit) return entry.register_tu(*cpu_);
  vozaz(std::string("no unit ") + std::string(unit) + " in the unit table");
}

void LockstepBench::register_port(u32 addr, rt::HostFn host, rt::ReturnKind kind) {
  rt::register_fn(*cpu_, addr, host, kind);
}

// The range is half open: an address equal to hi is already outside it.
void LockstepBench::add_inline_code(u32 lo, u32 hi) { inline_code_.emplace_back(lo, hi); }

void LockstepBench::leave_stack_argument_open(u32 callee, u32 reg) { open_slots_.arguments.emplace_back(callee, reg); }

void LockstepBench::leave_stack_arguments_open(u32 addr) { open_functions_.push_back(addr); }

void LockstepBench::allow_entry_area(u32 addr) { entry_area_functions_.push_back(addr); }

std::pair<u32, u32> LockstepBench::code_range(u32 addr) const {
  if (const rt::ReturnResolver& resolve = cpu_->host->return_resolver)
    if (const std::optional<std::pair<u32, u32>> range = resolve(addr)) return *range;
  // A function the guest tables do not know ends at the next symbol of the
  // code that holds it.
  for (const korv::testing::GuestCode* code : loaded_) {
    const u32 end = code->base + u32(code->bytes.size());
    if (addr < code->base || addr >= end) continue;
    // The nearest later symbol wins, whatever the order of the table. With code from 0x80001000 to
    // 0x80001040 and a second symbol at 0x80001020, the function at 0x80001000 ends at 0x80001020,
    // and the one at 0x80001020 at the end of the code.
    u32 hi = end;
    for (const korv::testing::GuestSymbol* s = code->symbols; s->name; ++s)
      if (s->addr > addr && s->addr < hi) hi = s->addr;
    return {addr, hi};
  }
  // An address neither the tables nor the loaded code know counts as a single instruction.
  return {addr, addr + 4};
}

bool LockstepBench::is_guest_function(u32 addr) const {
  if (!rt::function_code_range(addr)) return false;
  const auto entries = rt::builtin_symbols().entries();
  // The binary search relies on the entries being sorted by address. Several names can share one
  // address, so named_there walks on from the first of them.
  const auto first = std::lower_bound(entries.begin(), entries.end(), addr,
                                      [](const rt::GuestSymbol& s, u32 a) { return s.addr < a; });
  const auto named_there = [&](std::string_view name) {
    for (auto it = first; it != entries.end() && it->addr == addr; ++it)
      if (it->name == name) return true;
    return false;
  };
  for (const korv::testing::GuestCode* code : loaded_)
    for (const korv::testing::GuestSymbol* s = code->symbols; s->name; ++s)
      if (s->addr == addr && !named_there(s->name)) return false;
  return true;
}

const korv::testing::GuestCode* LockstepBench::code_at(u32 addr) const {
  // Code loaded later lies over what came before.
  for (auto it = loaded_.rbegin(); it != loaded_.rend(); ++it)
    if (addr >= (*it)->base && addr - (*it)->base + 4 <= (*it)->bytes.size()) return *it;
  return nullptr;
}

FrameReference LockstepBench::frame_reference(u32 addr) {
  FrameReference reference;
  // The code that runs for the function: a leading b (a trampoline to a
  // body laid out elsewhere) is followed.
  u32 at = addr;
  const korv::testing::GuestCode* code = code_at(at);
  // The limit of four hops ends the walk even when branches lead back to each other.
  for (u32 hops = 0; code && hops < 4; ++hops) {
    const unsigned char* w = code->bytes.data() + (at - code->base);
    const u32 word = u32(w[0]) << 24 | u32(w[1]) << 16 | u32(w[2]) << 8 | w[3];
    // The mask keeps the opcode and the two lowest bits, so only a relative branch without link
    // passes. A bl or an absolute branch is taken as the function's own code.
    if ((word & 0xFC000003) != 0x48000000) break;
    // Shifting left by 6 drops the opcode, and the signed shift back extends the sign of the
    // offset: 0x4BFFFFF0 becomes 0xFFFFFC00, then -16.
    at += u32(i32(word << 6) >> 6);
    code = code_at(at);
  }
  // A branch that leaves the loaded code makes code null, and the reference then stays at its
  // defaults, with the guest run as the measure.
  reference.from_tables = code && code->compiled_at(at);
  if (!reference.from_tables) return reference;
  // The tables are asked for the function's own address, not for the place the branches led to.
  reference.frame = tables_frame(addr);
  u8 flag = 0;
  reference.lr_saved =
      reference.frame.value_or(0) != 0 && (rt::scan_prologue(*cpu_, addr, flag) & rt::kWordPrologueStoresLr);
  return reference;
}

namespace {

// For the length of one check: strict mode, with every registered function
// but the checked one allowed to run on the interpreted side.
class StrictCheck {
 public:
  // When on is false nothing is touched, and the destructor has nothing to restore either.
  StrictCheck(rt::Cpu& cpu, u32 addr, bool on) : cpu_(cpu), strict_(cpu.strict) {
    if (!on) return;
    std::set<u32>& allowed = rt::lockstep_state(cpu).allowed_ports;
    allowed_ = allowed;
    for (const u32 registered : rt::registered_addresses(cpu))
      if (registered != addr) allowed.insert(registered);
    cpu.strict = 1;
    on_ = true;
  }
  ~StrictCheck() {
    if (!on_) return;
    cpu_.strict = strict_;
    // The saved set goes back whole, so the ports allowed for this check do not stay allowed for a
    // later one.
    rt::lockstep_state(cpu_).allowed_ports = std::move(allowed_);
  }
  StrictCheck(const StrictCheck&) = delete;
  StrictCheck& operator=(const StrictCheck&) = delete;

 private:
  rt::Cpu& cpu_;
  u8 strict_;
  bool on_ = false;
  std::set<u32> allowed_;
};

}  // namespace

CheckResult LockstepBench::check(u32 addr) {
  rt::Cpu& c = *cpu_;
  const std::pair<u32, u32> range = code_range(addr);
  // This lives to the end of the check, so the earlier mode returns also when the check leaves by
  // an exception.
  const StrictCheck strict(c, addr, strict_);
  watch_->arm(c, addr, range.first, range.second);
  rt::set_fn_mode(c, addr, rt::fn_mode::lockstep);
  rt::LockstepState& state = rt::lockstep_state(c);
  // Reports of earlier checks stay in the list, so only those from this index on belong to this
  // call: with 3 kept before and 5 after, reports 3 and 4 are read.
  const std::size_t kept_before = state.kept_reports.size();
  std::exception_ptr stop;
  try {
    const auto checked_call = [&] { rt::call_guest(c, addr, kReturnAddress); };
    if (side_cost_on())
      measure_sides(c, addr, checked_call);
    else
      checked_call();
  } catch (...) {
    // The stop is held back rather than passed on at once, because the watch must still be
    // disarmed, the mode reset and the mismatches gathered.
    stop = std::current_exception();
  }
  const bool compared = watch_->disarm(c);
  // Back in port mode, the function is no longer checked itself when a later check of another
  // function calls it.
  rt::set_fn_mode(c, addr, rt::fn_mode::port);
  if (stop) stop = rt::pass_quiet_stop(stop);

  CheckResult result;
  result.checks = state.stats[addr].checks;
  result.uninitialized = state.stats[addr].uninitialized;
  for (std::size_t i = kept_before; i < state.kept_reports.size(); ++i)
    for (const rt::Mismatch& m : state.kept_reports[i].mismatches) result.mismatches.push_back(rt::mismatch_debug(m));
  const std::string name = rt::describe_address(c, addr);
  if (compared) {
    const FrameReference reference = frame_reference(addr);
    // A copy is changed here, so every_call holds for this function only and the bench's own
    // settings stay as the test made them.
    OpenStackSlots open = open_slots_;
    open.every_call = reference.from_tables ||
                      std::find(open_functions_.begin(), open_functions_.end(), addr) != open_functions_.end();
    const bool entry_area =
        std::find(entry_area_functions_.begin(), entry_area_functions_.end(), addr) != entry_area_functions_.end();
    const SeenRun port = entry_area ? without_entry_area(watch_->port()) : watch_->port();
    for (const std::string& text :
         call_differences(c, range.first, range.second, watch_->original(), port, open, reference))
      result.mismatches.push_back(name + ": " + text);
    for (const std::string& text : frame_differences(watch_->original(), port, reference))
      result.mismatches.push_back(name + ": " + text);
    // Registers are compared on the port's run as recorded, since the entry area only shifts where
    // the frame facts are measured from.
    for (const std::string& text : register_differences(watch_->original(), watch_->port()))
      result.mismatches.push_back(name + ": " + text);
    // Each side's registers at its return against its own entry: guest code
    // that leaves one changed does not excuse a port that does too.
    for (const auto& [side, run] : {std::pair{"port", &watch_->port()}, std::pair{"guest code", &watch_->original()}})
      if (!run->failed)
        for (const std::string& text : callee_saved_differences(c, addr, side, run->entry_saved, run->return_saved))
          result.mismatches.push_back(name + ": " + text);
    for (const std::string& text : watch_->callee_faults()) result.mismatches.push_back(name + ": " + text);
  }
  if (stop) {
    // A stop without mismatches is passed on unchanged, so a test that expects it can catch the
    // original exception.
    if (result.mismatches.empty()) std::rethrow_exception(stop);
    vozaz(fmt::format("the check of {} stopped at {:?}, with mismatches:\n{}", rt::describe_address(c, addr),
                      rt::describe_vozaz(stop), fmt::join(result.mismatches, "\n")));
  }
  return result;
}

}  // namespace korv::game::testing
