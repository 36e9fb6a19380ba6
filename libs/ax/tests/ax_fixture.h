#pragma once
// A guest machine and an ARAM for mixer tests, with big-endian pokes and
// peeks straight into guest RAM.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ax/ax_memory.h"
#include "ax/pb.h"
#include "mem/memory.h"
#include "rt/cpu.h"
#include "base/payloads.h"
#include "rt/cpu_host.h"

namespace ax_test {

using namespace korv;
using namespace korv::ax;

struct AxFixture {
  std::unique_ptr<korv::rt::Cpu> cpu = korv::rt::new_cpu();
  std::vector<u8> aram = std::vector<u8>(kAramSize);

  AxMemory memory() { return AxMemory{*cpu, aram}; }

  u8* ram(u32 guest) { return cpu->memory.ram + (guest & 0x1FFFFFF); }
  void put16(u32 guest, u16 v) { korv::mem::store_be16(ram(guest), v); }
  void put32(u32 guest, u32 v) { korv::mem::store_be32(ram(guest), v); }
  u16 get16(u32 guest) { return korv::mem::load_be16(ram(guest)); }
  u32 get32(u32 guest) { return korv::mem::load_be32(ram(guest)); }
  i32 sample(u32 guest, u32 i) { return i32(get32(guest + 4 * i)); }

  void put_words(u32 guest, const std::vector<u16>& words) {
    for (size_t i = 0; i < words.size(); ++i) put16(guest + 2 * u32(i), words[i]);
  }

  // 16-bit samples at ARAM sample address `at`.
  void put_aram16(u32 at, const std::vector<i16>& samples) {
    for (size_t i = 0; i < samples.size(); ++i) korv::mem::store_be16(&aram[2 * (at + i)], u16(samples[i]));
  }
};

}  // namespace ax_test
