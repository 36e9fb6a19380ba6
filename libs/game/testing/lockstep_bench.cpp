#include "game/testing/lockstep_bench.h"

#include "game/guest_data.h"
#include "game/testing/port_fixture.h"
#include "game/testing/side_cost.h"
#include "game/unit_table.h"
#include "ppc/interp.h"
#include "rt/bytes.h"
#include "rt/call.h"
#include "rt/check_stats.h"
#include "rt/fn_table.h"
#include "rt/jump.h"
#include "rt/lockstep_state.h"
#include "rt/mismatch.h"
#include "rt/symbols.h"

namespace korv::game::testing {

LockstepBench::LockstepBench() : cpu_(rt::new_cpu()) {
  rt::Cpu& c = *cpu_;
  interpreter_ = ppc::install_interpreter(c);
  c.regs.gpr[1] = kStackTop;
  c.regs.gpr[2] = kSda2Base;
  c.regs.gpr[13] = kSdaBase;
  rt::set_return_resolver(c, rt::function_code_range);
  rt::set_address_namer(c, [this](u32 addr) -> std::optional<std::string> {
    for (const korv::testing::GuestCode* code : loaded_)
      for (const korv::testing::GuestSymbol* s = code->symbols; s->name; ++s)
        if (s->addr == addr) return std::string(s->name);
    return rt::builtin_symbols().symbol_name_at(addr);
  });
  // Every mismatch of every call is told, not only a function's first.
  rt::lockstep_state(c).keep_count = ~u64(0);
}

LockstepBench::~LockstepBench() = default;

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

CheckResult LockstepBench::check(u32 addr) {
  rt::set_fn_mode(*cpu_, addr, rt::fn_mode::lockstep);
  rt::LockstepState& state = rt::lockstep_state(*cpu_);
  const std::size_t kept_before = state.kept_reports.size();
  const auto checked_call = [&] { rt::call_guest(*cpu_, addr, kReturnAddress); };
  if (side_cost_on()) measure_sides(*cpu_, addr, checked_call);
  else checked_call();
  rt::set_fn_mode(*cpu_, addr, rt::fn_mode::port);
  CheckResult result;
  result.checks = state.stats[addr].checks;
  result.uninitialized = state.stats[addr].uninitialized;
  for (std::size_t i = kept_before; i < state.kept_reports.size(); ++i)
    for (const rt::Mismatch& m : state.kept_reports[i].mismatches) result.mismatches.push_back(rt::mismatch_debug(m));
  return result;
}

}  // namespace korv::game::testing
