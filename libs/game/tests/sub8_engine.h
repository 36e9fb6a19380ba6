#pragma once
// A machine for the engine core's ports: the units under test registered over
// stand-ins for everything they call (C library helpers with host bodies, a
// bump heap behind the engine and OS allocators, interrupt masking, reports,
// and an assertion that stops the call with a text naming its arguments),
// the engine's guest addresses, and small readers of guest records.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub8 {

// Guest functions outside the engine core that its units call.
namespace os {
inline constexpr u32 memset = 0x80003100;
inline constexpr u32 memcpy = 0x800031F4;
inline constexpr u32 strcmp = 0x803258E8;
inline constexpr u32 va_arg = 0x80322620;
inline constexpr u32 shl2i = 0x80322D30;
inline constexpr u32 shr2u = 0x80322D54;
inline constexpr u32 cvt_sll_flt = 0x80322DA0;
inline constexpr u32 OSDisableInterrupts = 0x80347364;
inline constexpr u32 OSRestoreInterrupts = 0x8034738C;
inline constexpr u32 OSReport = 0x803456A8;
inline constexpr u32 OSVozaz = 0x80345728;
inline constexpr u32 OSSaveContext = 0x803450F4;
inline constexpr u32 OSGetArenaHi = 0x803444C8;
inline constexpr u32 OSGetArenaLo = 0x803444D0;
inline constexpr u32 OSSetArenaLo = 0x803444E0;
inline constexpr u32 OSSetCurrentHeap = 0x80344068;
inline constexpr u32 OSInitAlloc = 0x80344078;
inline constexpr u32 OSCreateHeap = 0x803440E8;
inline constexpr u32 OSDestroyHeap = 0x80344154;
inline constexpr u32 OSCheckHeap = 0x80344168;
inline constexpr u32 OSAllocFromHeap = 0x80343EF0;
inline constexpr u32 OSFreeToHeap = 0x80343FEC;
inline constexpr u32 OSGetTime = 0x8034C3F0;
inline constexpr u32 OSGetPhysicalMemSize = 0x80347BE4;
inline constexpr u32 OSGetConsoleSimulatedMemSize = 0x80347BF0;
inline constexpr u32 OSGetResetSwitchState = 0x80348A70;
inline constexpr u32 DCInvalidateRange = 0x803447DC;
inline constexpr u32 DCStoreRange = 0x80344840;
}  // namespace os

// The engine core's own functions that tests call or stand in for.
namespace fn {
inline constexpr u32 assert_ = 0x80388220;  // __assert
inline constexpr u32 TUL_Vozaz = 0x80388278;
inline constexpr u32 TUL_GetHeap = 0x80375404;
inline constexpr u32 TUL_Free = 0x8037F1B0;
inline constexpr u32 TUL_MemAlloc = 0x8037F1E4;
inline constexpr u32 TUL_ObjSetHeap = 0x8037A94C;
inline constexpr u32 TUL_ObjAllocAddFree = 0x8037A968;
inline constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
inline constexpr u32 TUL_ObjFree = 0x8037AD20;
inline constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
inline constexpr u32 TUL_ObjAllocForgetMemory = 0x8037AE28;
}  // namespace fn

inline constexpr u32 kHeapHandle = 0x00000003;  // what the stand-in TUL_GetHeap answers
inline constexpr u32 kHeapBase = 0x81000000;    // the bump heap behind both allocators
inline constexpr u32 kHeapEnd = 0x81600000;

class Engine {
 public:
  // The units, then the stand-ins at every address where no unit registered
  // a port.
  explicit Engine(const std::vector<std::string_view>& units);

  testing::PortFixture& fixture() { return fixture_; }
  rt::Cpu& cpu() { return fixture_.cpu(); }

  // Sets r3, r4, ... from args, calls addr and answers r3.
  u32 call(u32 addr, std::initializer_list<u32> args = {});
  // The stores of that call, as store_texts gives them.
  std::vector<std::string> stores(u32 addr, std::initializer_list<u32> args = {});
  // The text of the fatal stop the call ends in (a test failure when it returns).
  std::string stop_of(u32 addr, std::initializer_list<u32> args = {});

  // A stand-in at addr (replacing a port or another stand-in).
  void stub(u32 addr, std::function<void(rt::Cpu&)> effect = nullptr);
  // A stand-in that only answers r3.
  void answer(u32 addr, u32 r3);
  // The calls made to addr so far, with the first n argument registers.
  std::vector<std::vector<u32>> calls_to(u32 addr, u32 n) const;
  // From here on for order(): calls before the mark are not counted.
  void mark() { mark_ = fixture_.calls().size(); }
  // The targets of the stand-in calls since the mark that are among those
  // listed, in order.
  std::vector<u32> order(std::initializer_list<u32> targets) const;
  // The site numbers (from 0: the bl words to `callee` in the guest code
  // before it) of the calls of `callee` made from `function`, in order: two
  // swapped sites show here.
  std::vector<u32> sites(u32 function, u32 callee);

  // The bump heap: every block handed out (address, size) in order; a limit
  // below which the allocators answer 0.
  struct Block {
    u32 addr;
    u32 size;
  };
  const std::vector<Block>& blocks() const { return blocks_; }
  void heap_room(u32 bytes) { heap_end_ = heap_next_ + bytes; }

  u8 r8(u32 a) { return rt::read8(cpu(), a); }
  u16 r16(u32 a) { return rt::read16(cpu(), a); }
  u32 r32(u32 a) { return rt::read32(cpu(), a); }
  void w8(u32 a, u8 v) { rt::write8(cpu(), a, v); }
  void w16(u32 a, u16 v) { rt::write16(cpu(), a, v); }
  void w32(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  void fill(u32 a, u32 n, u8 v);

 private:
  u32 bump(u32 size);
  void default_stub(u32 addr, std::function<void(rt::Cpu&)> effect = nullptr);

  testing::PortFixture fixture_;
  std::vector<Block> blocks_;
  std::size_t mark_ = 0;
  u32 heap_next_ = kHeapBase;
  u32 heap_end_ = kHeapEnd;
};

// The stores of a store list outside the stack (frames and saved registers
// of the call and its callees).
std::vector<std::string> off_stack(const std::vector<std::string>& stores);

// "__assert(0x804084b8, 168, 0x804084c4)": the stop of the stand-in assertion.
std::string assert_text(u32 file, u32 line, u32 expression);

// A stand-in body that calls guest function target with r3.. = args and
// keeps the caller's registers (the callee's r3 is left in r3).
void call_from_stub(rt::Cpu& cpu, u32 target, std::initializer_list<u32> args);

}  // namespace korv::game::sub8
