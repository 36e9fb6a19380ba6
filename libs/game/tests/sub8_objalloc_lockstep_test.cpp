// The object pools' ports in lockstep with guest code written from the same
// steps: a run of initialisations, allocations, frees and growths from the
// heap and the arena, with both ceilings, each call checked.
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "sub8_engine.h"

// The guest half of every comparison comes from this code, which Pools loads into a bench beside
// the objalloc unit's ports. Each check call then runs one function by address and hands back its
// result, so a test is a sequence in which pool records, the list of pools and the arena carry
// over from one call to the next. The callees are small host functions over a bump-allocated heap,
// which keeps their answers the same for both sides.
const korv::testing::GuestCode& guest_code_sub8_objalloc();

namespace korv::game::sub8 {
namespace {

constexpr u32 obj_heap = 0x80406E48;
// The stand-in heap's next address lives in guest memory, so that the
// check's rollback between its two runs takes it back too.
constexpr u32 kHeapNext = 0x807F0000;
u32 g_free_bytes = 0;

void host_memset(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
}
void host_mem_alloc(rt::Cpu& c) {
  const u32 size = c.regs.gpr[3], next = rt::read32(c, kHeapNext);
  // Refuses a size that is zero or negative as a signed word, as well as one that would pass the
  // heap's end.
  if (i32(size) <= 0 || next + size > kHeapEnd) {
    c.regs.gpr[3] = 0;
    return;
  }
  c.regs.gpr[3] = next;
  // Keeps blocks on 8-byte boundaries: a 12-byte block moves an aligned cursor on by 16.
  rt::write32(c, kHeapNext, (next + size + 7) & ~7u);
}
void host_get_heap(rt::Cpu& c) { c.regs.gpr[3] = kHeapHandle; }
void host_check_heap(rt::Cpu& c) { c.regs.gpr[3] = g_free_bytes; }

class Pools {
 public:
  Pools() {
    bench_.load(guest_code_sub8_objalloc());
    bench_.register_unit("tulcore/baselib/objalloc");
    bench_.register_port(os::memset, host_memset, rt::return_kind::r3);
    bench_.register_port(fn::TUL_MemAlloc, host_mem_alloc, rt::return_kind::r3);
    bench_.register_port(fn::TUL_GetHeap, host_get_heap, rt::return_kind::r3);
    bench_.register_port(os::OSCheckHeap, host_check_heap, rt::return_kind::r3);
    // Both this cursor and the free-byte count are reset here, so that no test inherits the heap
    // state of the one before.
    rt::write32(cpu(), kHeapNext, kHeapBase);
    g_free_bytes = 0;
  }
  rt::Cpu& cpu() { return bench_.cpu(); }
  u32 check(const char* what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench_, checks_, what, addr, args);
  }

 private:
  testing::LockstepBench bench_;
  std::map<u32, u64> checks_;
};

constexpr u32 P = 0x804C2400, Q = 0x804C2440;

TEST(ObjAllocLockstep, AllocationsAndFreesFromTheHeap) {
  Pools p;
  p.check("init P", fn::TUL_ObjAllocInit, {P, 10, 4});
  p.check("init Q", fn::TUL_ObjAllocInit, {Q, 0x38, 8});
  std::vector<u32> objs;
  for (u32 i = 0; i < 5; ++i) objs.push_back(p.check("alloc P", fn::TUL_ObjAlloc, {P}));
  objs.push_back(p.check("alloc Q", fn::TUL_ObjAlloc, {Q}));
  p.check("free", fn::TUL_ObjFree, {P, objs[1]});
  p.check("free", fn::TUL_ObjFree, {P, objs[3]});
  // The last object freed comes back first, so this pops objs[3] and leaves objs[1] at the head.
  p.check("alloc from the free list", fn::TUL_ObjAlloc, {P});
  p.check("add several", fn::TUL_ObjAllocAddFree, {P, 9});
  p.check("add one", fn::TUL_ObjAllocAddFree, {Q, 1});
  // P is already registered and sits behind Q, so this run takes the branch that unlinks a record
  // from further down the list.
  p.check("init P again", fn::TUL_ObjAllocInit, {P, 16, 16});
  p.check("alloc after the re-init", fn::TUL_ObjAlloc, {P});
  p.check("forget", fn::TUL_ObjAllocForgetMemory, {0, 0});
  p.check("init Q alone", fn::TUL_ObjAllocInit, {Q, 8, 4});
  // Q has just been initialised and has no free objects, so its next allocation must grow and
  // meets the exhausted heap.
  rt::write32(p.cpu(), kHeapNext, kHeapEnd);
  p.check("alloc with no heap left", fn::TUL_ObjAlloc, {Q});
}

TEST(ObjAllocLockstep, TheArenaAndTheCeilings) {
  Pools p;
  p.check("init", fn::TUL_ObjAllocInit, {P, 12, 8});
  p.check("arena", fn::TUL_ObjSetHeap, {0x100, 0x80700000});
  rt::write32(p.cpu(), obj_heap + 4, 0x80700005);
  // Objects are 16 bytes here. The cursor rounds up to 0x80700008 and four objects move it to
  // 0x80700048, which leaves 184 bytes. The request for 40 is therefore cut to 11 objects, and the
  // 8 bytes then left are too few for the next request.
  p.check("add from an unaligned cursor", fn::TUL_ObjAllocAddFree, {P, 4});
  p.check("add more than fit", fn::TUL_ObjAllocAddFree, {P, 40});
  p.check("add from a full arena", fn::TUL_ObjAllocAddFree, {P, 1});
  // 0x807000FD rounds up to 0x80700100, exactly the arena's end, so nothing can be carved.
  rt::write32(p.cpu(), obj_heap + 4, 0x807000FD);
  p.check("add past the end", fn::TUL_ObjAllocAddFree, {P, 1});
  for (u32 i = 0; i < 3; ++i) p.check("alloc", fn::TUL_ObjAlloc, {P});

  // A start address of 0 is what sends later growth to the heap.
  p.check("back to the heap", fn::TUL_ObjSetHeap, {0, 0});
  p.check("init Q", fn::TUL_ObjAllocInit, {Q, 16, 4});
  rt::write32(p.cpu(), Q, 0x80000000);
  rt::write32(p.cpu(), Q + 20, 2);
  for (u32 i = 0; i < 3; ++i) p.check("alloc under a count ceiling", fn::TUL_ObjAlloc, {Q});
  rt::write32(p.cpu(), Q, 0x40000000);
  rt::write32(p.cpu(), Q + 24, 100);
  // Q enters with 2 used and none free. 200 lets it grow to 3; 100 fixes the ceiling at 3 and
  // refuses; 50 keeps it; 101 clears it and gives a fourth; 0xFFFFFFFF compares as unsigned, so it
  // gives a fifth.
  for (const u32 f : {200u, 100u, 50u, 101u, 0xFFFFFFFFu}) {
    g_free_bytes = f;
    p.check(fmt::format("alloc under a heap ceiling, {} bytes free", f).c_str(), fn::TUL_ObjAlloc, {Q});
  }
}

}  // namespace
}  // namespace korv::game::sub8
