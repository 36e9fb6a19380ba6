#pragma once
// What the lockstep tests of the kind-item, swing and parasol states share:
// stand-ins that answer r3 from words in guest memory (or do nothing), and a
// table of cases run once in each floating-point mode.
#include <gtest/gtest.h>

#include <cstddef>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "rt/access.h"

namespace korv::game::item_state_lockstep {

inline constexpr u32 kAnswers = 0x80980000;

template <u32 Slot>
void answers(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * Slot);
}
inline void nothing(rt::Cpu&) {}

// Runs fn on each case in the console's and then the host's floating-point
// mode, traced by the case's `what`.
template <typename Case, std::size_t N, typename Fn>
void in_both_modes(const Case (&cases)[N], Fn&& fn) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.what));
      fn(c);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace korv::game::item_state_lockstep
