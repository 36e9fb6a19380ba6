#pragma once
// The stack temporaries of the guest compiler's number conversions, which
// no description places: found once per Cpu in the converting function's
// guest code. The integer-to-float idiom stores the words 0x43300000 and
// the integer (sign bit flipped when signed) with two stw to d(r1) and
// d+4(r1) and loads them back with lfd from d(r1); fctiwz's register image
// goes out with stfd to d(r1) and its low word comes back with lwz from
// d+4(r1). The port's k-th conversion of a kind uses the k-th site of that
// kind in code order (the last one when the code holds fewer: a loop, or one
// slot shared); with no site in memory (a test without guest code) the value
// is converted in registers only.
#include "game/guest_data.h"
#include "ppc/fp_convert.h"

namespace korv::game {

struct ConversionSite {
  u32 offset = 0;                           // d, from the function's r1
  WordOrder order = WordOrder::high_first;  // integer-to-float: which word is stored first
};

struct ConversionSites {
  static constexpr u32 kMax = 32;
  u64 cpu_serial = 0;
  u32 count = 0;
  ConversionSite sites[kMax];
};

enum class ConversionKind : u8 { int_to_float, float_to_int };

[[gnu::cold]] void find_conversion_sites(rt::Cpu& cpu, ConversionSites& sites, u32 function, ConversionKind kind);

template <u32 Function, ConversionKind Kind>
inline const ConversionSites& conversion_sites(rt::Cpu& cpu) {
  static ConversionSites sites;
  if (sites.cpu_serial != cpu.serial) [[unlikely]]
    find_conversion_sites(cpu, sites, Function, Kind);
  return sites;
}

// The double the guest's idiom yields for `value` (`is_signed`: as an s32),
// through the k-th site of Function: exact, before any rounding of the
// caller's subtraction (fsubs rounds it as to_single would).
template <u32 Function>
inline f64 int_to_float(rt::Cpu& cpu, u32 k, u32 value, bool is_signed) {
  const ConversionSites& sites = conversion_sites<Function, ConversionKind::int_to_float>(cpu);
  const f64 exact = is_signed ? f64(i32(value)) : f64(value);
  if (sites.count == 0) return exact;
  const ConversionSite& site = sites.sites[k < sites.count ? k : sites.count - 1];
  const u32 low = is_signed ? value ^ 0x80000000u : value;
  magic_double(cpu, cpu.regs.gpr[1] + site.offset, low, site.order);
  return exact;
}

// fctiwz of x through the k-th site of Function: the integer of its low word.
template <u32 Function>
inline i32 float_to_int(rt::Cpu& cpu, u32 k, f64 x) {
  const ConversionSites& sites = conversion_sites<Function, ConversionKind::float_to_int>(cpu);
  const u64 image = ppc::bits_of(ppc::fctiwz(x));
  if (sites.count == 0) return i32(u32(image));
  const u32 slot = cpu.regs.gpr[1] + sites.sites[k < sites.count ? k : sites.count - 1].offset;
  rt::write64(cpu, slot, image);
  return i32(rt::read32(cpu, slot + 4));
}

}  // namespace korv::game
