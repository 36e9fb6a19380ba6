#include "sub89_link.h"

#include <bit>
#include <cstring>

#include <fmt/printf.h>

#include "sub89_call_sites.h"

namespace korv::game::sub89 {

// The first two words at r1 are the back chain and the saved link register, hence the 8.
u32 stack_arg(rt::Cpu& cpu, u32 k) { return rt::read32(cpu, cpu.regs.gpr[1] + 8 + 4 * k); }

namespace {

// Where the next variadic argument comes from: the integer registers up to
// r10, the floating-point registers up to f8 when CR bit 6 says the caller
// passed some, then the caller's stack words.
struct Arguments {
  rt::Cpu& cpu;
  u32 gpr;
  u32 fpr;
  u32 stack;
  u32 word() {
    if (gpr <= 10) return cpu.regs.gpr[gpr++];
    const u32 v = rt::read32(cpu, stack);
    stack += 4;
    return v;
  }
  f64 dbl() {
    if (fpr <= 8) return cpu.regs.fpr[fpr++].ps0;
    // A double on the stack is aligned to 8 bytes, so a position ending in 4 or C skips one word
    // first.
    stack = (stack + 7) & ~7u;
    const u64 v = rt::read64(cpu, stack);
    stack += 8;
    return std::bit_cast<f64>(v);
  }
};

std::string guest_string(rt::Cpu& cpu, u32 addr) {
  std::string s;
  // The limit ends the read when guest memory holds no NUL.
  for (u32 i = 0; i < 4096; ++i) {
    const u8 b = rt::read8(cpu, addr + i);
    if (b == 0) break;
    s.push_back(char(b));
  }
  return s;
}

}  // namespace

std::string format_of(rt::Cpu& cpu, u32 format, u32 first) {
  // Starting at 9, past f8, sends every double to the stack when CR bit 6 is clear.
  Arguments args{cpu, first, (cpu.regs.cr & 0x02000000) ? 1u : 9u, cpu.regs.gpr[1] + 8};
  const std::string f = guest_string(cpu, format);
  std::string out;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (f[i] != '%') {
      out.push_back(f[i]);
      continue;
    }
    // One conversion: flags, width, precision and length, then its letter.
    std::size_t j = i + 1;
    while (j < f.size() && std::strchr("-+ #0123456789.hlLjzt", f[j])) ++j;
    if (j >= f.size()) break;
    std::string spec = f.substr(i, j - i);
    // Length letters are dropped because the host values passed on are plain 32-bit words or
    // doubles: %ld becomes %d.
    std::erase_if(spec, [](char c) { return c == 'h' || c == 'l' || c == 'L' || c == 'j' || c == 'z' || c == 't'; });
    const char conv = f[j];
    spec.push_back(conv);
    switch (conv) {
      case '%': out.push_back('%'); break;
      case 'd':
      // The cast decides the sign: 0xFFFFFFFF prints as -1 here but as 4294967295 under %u.
      case 'i': out += fmt::sprintf(spec, i32(args.word())); break;
      case 'u':
      case 'x':
      case 'X':
      case 'o':
      case 'c': out += fmt::sprintf(spec, args.word()); break;
      case 'p': out += fmt::sprintf("%#x", args.word()); break;
      case 's': out += fmt::sprintf(spec, guest_string(cpu, args.word())); break;
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G': out += fmt::sprintf(spec, args.dbl()); break;
      default: out += spec; break;
    }
    i = j;
  }
  return out;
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
    // Runs one step past the text to write the closing NUL, which the answered length leaves out.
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
    // With the values 5 and 7 the answers are 5, 7, 7 and so on. The list must not be empty,
    // because size() - 1 would wrap and the index would point at nothing.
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

std::string Link::str(u32 a) { return guest_string(cpu(), a); }

std::vector<u8> Link::bytes(u32 a, u32 n) {
  std::vector<u8> out;
  for (u32 i = 0; i < n; ++i) out.push_back(r8(a + i));
  return out;
}

}  // namespace korv::game::sub89
