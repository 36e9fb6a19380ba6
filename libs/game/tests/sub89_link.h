#pragma once
// A machine for the ports of the development host link and the engine's debug
// tools: the engine core's test machine (C library routines with host bodies,
// a bump heap, interrupt masking) with, in addition, the guest code of each
// function of the subsystem as far as its port looks at it (its calls, in the
// order of its steps), a time base that moves 16 ticks per read, reports and
// sprintf formatted as the guest's would be, and cache upkeep.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "sub89_symbols.h"
#include "sub8_engine.h"

namespace korv::game::sub89 {

// One report as the guest console would print it.
struct Report {
  u32 format;
  std::string text;
};

class Link : public sub8::Engine {
 public:
  explicit Link(const std::vector<std::string_view>& units);

  // A stand-in that answers r3 with each value in turn, the last one from
  // then on.
  void answers(u32 addr, std::vector<u32> r3);
  // How often addr was called so far.
  std::size_t count(u32 addr) const { return fixture_const().calls_to(addr).size(); }

  // Reports made through OSReport since the start, formatted.
  std::vector<Report> reports;
  std::vector<u32> report_formats() const;
  // The time base the stand-in OSGetTick answers; it moves on 16 per read.
  u32 tick = 0x00100000;
  // Sets the bus clock word so that a second is `ticks` time-base ticks.
  void ticks_per_second(u32 ticks) { w32(os::kBusClock, ticks * 4); }

  f32 rf(u32 a);
  const testing::PortFixture& fixture_const() const { return const_cast<Link*>(this)->fixture(); }
  void wf(u32 a, f32 v);
  void text(u32 a, std::string_view s);  // with its NUL
  std::string str(u32 a);
  std::vector<u8> bytes(u32 a, u32 n);
};

// A word of guest stack that a caller passed beyond r10: the k-th (from 0) at
// the callee's r1 + 8 + 4k.
u32 stack_arg(rt::Cpu& cpu, u32 k);

// The text that guest printf makes of the format at `format` with the
// variadic arguments from register r(first) on.
std::string format_of(rt::Cpu& cpu, u32 format, u32 first);

}  // namespace korv::game::sub89
