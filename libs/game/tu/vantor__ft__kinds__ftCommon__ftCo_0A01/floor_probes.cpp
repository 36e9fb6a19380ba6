// The CPU player's floor probe that skips the stages' special lines.
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/floor_probes.h"

#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/stage_line_filter.h"
#include "rt/call_indirect.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

// All ones is the no-line id. It also fills the three filter arguments of the query, which leaves
// no line or joint out.
constexpr u32 kNone = 0xFFFFFFFF;

// mpCheckFloor with the floats as given (first halves), f5 = +0.0.
u32 check_floor_segment(Cpu& cpu, u32 hit, u32 line, u32 flags, u32 normal, f64 x0, f64 y0, f64 x1, f64 y1,
                        u32 site) {
  rt::Regs& r = cpu.regs;
  r.fpr[1].ps0 = x0;
  r.fpr[2].ps0 = y0;
  r.fpr[3].ps0 = x1;
  r.fpr[4].ps0 = y1;
  r.fpr[5].ps0 = 0.0;
  // Eight integers fill r3 to r10, so the ninth argument travels as a stack word. The next free
  // registers are therefore r11 and, after the five floats, f6.
  set_args(cpu, {hit, line, flags, normal, kNone, kNone, kNone, 0});
  rt::GuestArgs args;
  args.next_gpr = 11;
  args.next_fpr = 6;
  rt::push_stack_word(args, 0);
  rt::call_indirect(cpu, at::mpCheckFloor, std::move(args), site);
  return r.gpr[3];
}

}  // namespace

u32 cpu_check_floor_skip_stage_lines(Cpu& cpu, u32 hit, u32 line, u32 flags, u32 normal, f64 x0, f64 y0, f64 x1,
                                     f64 y1, u32 site) {
  // Presetting the word keeps a stale id from an earlier probe out of the caller's slot until the
  // query writes it.
  set_word(cpu, line, kNone);
  const u32 found = check_floor_segment(cpu, hit, line, flags, normal, float_argument(x0), float_argument(y0),
                                        float_argument(x1), float_argument(y1), site);
  // A miss returns before the line word is read, so the stage filter judges only the line of a
  // floor that was found.
  if (found == 0) return 0;
  return is_stage_line(cpu, word(cpu, line), site) ? 0 : found;
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
