#pragma once
// Shared pieces of the model, animation and render helper tests: the guest
// addresses of the engine callees the helpers call, fixture records placed in
// a free stretch of guest memory, and the stores of a call outside the stack.
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "mem/journal.h"
#include "rt/cpu.h"

namespace korv::game::sub16_tests {

namespace guest {
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_LObjGetFlags = 0x8036539C;
constexpr u32 TUL_JObjWalkTree = 0x8036F0F0;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjPrependRObj = 0x80371C68;
constexpr u32 TUL_JObjDeleteRObj = 0x80371C98;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_RObjSetFlags = 0x8037AE90;
constexpr u32 TUL_RObjGetByType = 0x8037AEA8;
constexpr u32 TUL_RObjRemove = 0x8037C334;
constexpr u32 TUL_RObjAlloc = 0x8037C444;
constexpr u32 TUL_RObjSetConstraintObj = 0x8037CC90;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 __assert = 0x80388220;
constexpr u32 EulerToQuat = 0x8037EE0C;
constexpr u32 TUL_QuatLib_8037EF28 = 0x8037EF28;
}  // namespace guest

// Zero-filled records handed out one after another from a stretch of guest
// memory no port or test code uses.
class Records {
 public:
  explicit Records(rt::Cpu& cpu, u32 base = 0x80600000) : cpu_(cpu), next_(base) {}
  u32 take(u32 size);
  void write32(u32 addr, u32 value);

 private:
  rt::Cpu& cpu_;
  u32 next_;
};

// A joint record (0xC0 bytes) with its flags word set.
u32 new_joint(Records& records, u32 flags = 0);
// Links children under parent: parent +0x10, each child's parent +0x0C and
// next sibling +0x08.
void adopt(rt::Cpu& cpu, u32 parent, const std::vector<u32>& children);

// The stores of a log outside the fixture's stack, "ADDR: BYTES".
std::vector<std::string> heap_stores(const mem::WriteLog& log);
// The stores of a log inside the fixture's stack, "ADDR: BYTES".
std::vector<std::string> stack_stores(const mem::WriteLog& log);

// Stand-ins with no effect at each address.
void stub_all(testing::PortFixture& f, const std::vector<u32>& callees);
// The fixture's calls as "TARGET(r3, r4, ...)" in hexadecimal, each with as
// many integer arguments as `ints` gives for its target (0 when absent).
std::vector<std::string> call_texts(const testing::PortFixture& f, const std::vector<std::pair<u32, u32>>& ints);
// "TARGET(a, b, ...)" for an expected call.
std::string call_text(u32 target, const std::vector<u32>& args);

// The bits of f1's first half.
u64 f1_bits(const rt::Cpu& cpu);

}  // namespace korv::game::sub16_tests
