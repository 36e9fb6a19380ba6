#pragma once
// The address of a guest table that a function's code forms itself, with
// no call to find it by: lis rN, hi followed by addi rM, rN, lo (the first
// such pair from the function's start), read from the code in memory once
// per Cpu. Fatal when the code holds no such pair.
#include "rt/cpu.h"

namespace korv::game {

struct BuiltAddress {
  u64 cpu_serial = 0;
  u32 address = 0;
};

[[gnu::cold]] void find_built_address(rt::Cpu& cpu, BuiltAddress& site, u32 function);

template <u32 Function>
inline u32 built_address(rt::Cpu& cpu) {
  static BuiltAddress site;
  if (site.cpu_serial != cpu.serial) [[unlikely]]
    find_built_address(cpu, site, Function);
  return site.address;
}

// The same for a table in the small data that the code takes the address of
// with addi rN, r13, offset (the first such instruction from the function's
// start, up to its blr): the offset is kept, the address formed from r13 as
// it is now.
struct SmallDataOffset {
  u64 cpu_serial = 0;
  i32 offset = 0;
};

[[gnu::cold]] void find_small_data_offset(rt::Cpu& cpu, SmallDataOffset& site, u32 function);

template <u32 Function>
inline u32 small_data_address(rt::Cpu& cpu) {
  static SmallDataOffset site;
  if (site.cpu_serial != cpu.serial) [[unlikely]]
    find_small_data_offset(cpu, site, Function);
  return cpu.regs.gpr[13] + u32(site.offset);
}

}  // namespace korv::game
