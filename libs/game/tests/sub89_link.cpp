#include "sub89_link.h"

#include <bit>

#include "sdk/printf.h"
#include "sub89_call_sites.h"

namespace korv::game::sub89 {

u32 stack_arg(rt::Cpu& cpu, u32 k) { return rt::read32(cpu, cpu.regs.gpr[1] + 8 + 4 * k); }

std::string format_of(rt::Cpu& cpu, u32 format, u32 first) {
  sdk::VaCursor args = sdk::variadic_cursor(cpu, first);
  return sdk::guest_printf(cpu, format, args);
}

Link::Link(const std::vector<std::string_view>& units) : sub8::Engine(units) {
  plant_subsystem_calls(cpu());
  w32(os::kBusClock, 162000000);
  stub(os::OSGetTick, [this](rt::Cpu& c) {
    c.regs.gpr[3] = tick;
    tick += 16;
  });
  stub(os::OSReport, [this](rt::Cpu& c) { reports.push_back({c.regs.gpr[3], format_of(c, c.regs.gpr[3], 4)}); });
  stub(os::sprintf, [](rt::Cpu& c) {
    const std::string s = format_of(c, c.regs.gpr[4], 5);
    for (std::size_t i = 0; i <= s.size(); ++i) rt::write8(c, c.regs.gpr[3] + u32(i), i < s.size() ? u8(s[i]) : 0);
    c.regs.gpr[3] = u32(s.size());
  });
  stub(os::strlen, [](rt::Cpu& c) {
    u32 n = 0;
    while (rt::read8(c, c.regs.gpr[3] + n) != 0) ++n;
    c.regs.gpr[3] = n;
    c.regs.gpr[4] = n;
  });
  stub(os::strcpy, [](rt::Cpu& c) {
    for (u32 i = 0;; ++i) {
      const u8 b = rt::read8(c, c.regs.gpr[4] + i);
      rt::write8(c, c.regs.gpr[3] + i, b);
      if (b == 0) break;
    }
  });
  stub(os::DCFlushRange);
  stub(os::DCInvalidateRange);
}

void Link::answers(u32 addr, std::vector<u32> r3) {
  stub(addr, [r3 = std::move(r3), n = std::size_t(0)](rt::Cpu& c) mutable {
    c.regs.gpr[3] = r3[std::min(n, r3.size() - 1)];
    ++n;
  });
}

std::vector<u32> Link::report_formats() const {
  std::vector<u32> out;
  for (const Report& r : reports) out.push_back(r.format);
  return out;
}

f32 Link::rf(u32 a) { return std::bit_cast<f32>(r32(a)); }
void Link::wf(u32 a, f32 v) { w32(a, std::bit_cast<u32>(v)); }

void Link::text(u32 a, std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) w8(a + u32(i), u8(s[i]));
  w8(a + u32(s.size()), 0);
}

std::string Link::str(u32 a) { return sdk::read_guest_string(cpu(), a); }

std::vector<u8> Link::bytes(u32 a, u32 n) {
  std::vector<u8> out;
  for (u32 i = 0; i < n; ++i) out.push_back(r8(a + i));
  return out;
}

}  // namespace korv::game::sub89
