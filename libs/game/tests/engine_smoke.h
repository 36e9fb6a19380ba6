#pragma once
// What the engine smoke tests share: `bl` words planted where ports look for
// their call sites, a memset that fills as the C library's does, and the
// engine's pools on an OS heap.
#include <initializer_list>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::engine_smoke {

inline constexpr u32 kMemset = 0x80003100;
inline constexpr u32 kGetHeap = 0x80375404;

// `bl target` words from the start of a function, in the order its port
// makes those calls.
inline void plant_bl_calls(testing::PortFixture& f, u32 function, std::initializer_list<u32> targets) {
  u32 at = function;
  for (const u32 target : targets) {
    f.set_u32(at, bl_word(at, target));
    at += 4;
  }
}

// The OS heap units, the engine's heap allocation and its object pools, with
// memset and the engine's heap handle (heap 0 of a fresh heap table) as
// stand-ins.
inline void set_up_engine_pools(testing::PortFixture& f) {
  constexpr u32 kOSAllocFromHeap = 0x80343EF0;
  constexpr u32 kOSInitAlloc = 0x80344078;
  constexpr u32 kOSCreateHeap = 0x803440E8;
  constexpr u32 kObjAllocAddFree = 0x8037A968;
  constexpr u32 kObjAlloc = 0x8037ABC8;
  constexpr u32 kObjAllocInit = 0x8037AD48;
  constexpr u32 kMemAlloc = 0x8037F1E4;
  f.register_unit("vessark/os/OSAlloc");
  f.register_unit("tulcore/baselib/memory");
  f.register_unit("tulcore/baselib/objalloc");
  plant_bl_calls(f, kMemAlloc, {kGetHeap, kOSAllocFromHeap});
  plant_bl_calls(f, kObjAllocAddFree, {kMemAlloc});
  plant_bl_calls(f, kObjAlloc, {kObjAllocAddFree});
  plant_bl_calls(f, kObjAllocInit, {kMemset});
  f.stub(kMemset, [](rt::Cpu& c) {
    for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
  });
  f.stub(kGetHeap, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = 0x80600000;
  cpu.regs.gpr[4] = 0x80700000;
  cpu.regs.gpr[5] = 2;
  f.call(kOSInitAlloc);
  cpu.regs.gpr[3] = 0x80600040;
  cpu.regs.gpr[4] = 0x80700000;
  f.call(kOSCreateHeap);
}

}  // namespace korv::game::engine_smoke
