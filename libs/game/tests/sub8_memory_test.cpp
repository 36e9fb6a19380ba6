// The engine heap's allocation and release on the OS heap the engine named
// current, and the base object's class record.
#include <gtest/gtest.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;
constexpr u32 ObjInfoInit = 0x8037E6C4, tulInitClassInfo = 0x80381C18;

// The size is compared as a signed number: 0x80000000 is the most negative value, so it is refused
// like -5 rather than taken as 2 GiB. The heap is not even asked for.
TEST(TUL_MemAlloc, SizesOfZeroOrLessAnswerZeroAndCallNothing) {
  for (const u32 size : {0u, u32(-5), 0x80000000u}) {
    Engine e({"tulcore/baselib/memory"});
    e.cpu().regs.gpr[3] = 0x1234;
    EXPECT_EQ(e.call(fn::TUL_MemAlloc, {size}), 0u);
    EXPECT_TRUE(e.fixture().calls().empty());
  }
}

TEST(TUL_MemAlloc, AllocatesFromTheHeapNamedAtEachCall) {
  Engine e({"tulcore/baselib/memory"});
  const u32 a = e.call(fn::TUL_MemAlloc, {0x40});
  // Changing the answer between the calls shows that the handle is not kept from the first one.
  // The size goes through unrounded, as the 1 in the record shows.
  e.answer(fn::TUL_GetHeap, 7);
  const u32 b = e.call(fn::TUL_MemAlloc, {1});
  EXPECT_EQ(a, kHeapBase);
  EXPECT_EQ(b, kHeapBase + 0x40);
  EXPECT_EQ(e.calls_to(os::OSAllocFromHeap, 2), (Calls{{kHeapHandle, 0x40}, {7, 1}}));
  EXPECT_EQ(e.order({fn::TUL_GetHeap, os::OSAllocFromHeap}),
            (std::vector<u32>{fn::TUL_GetHeap, os::OSAllocFromHeap, fn::TUL_GetHeap, os::OSAllocFromHeap}));
}

TEST(TUL_MemAlloc, AssertsWhenTheHeapIsExhausted) {
  Engine e({"tulcore/baselib/memory"});
  // The request is one byte more than the room left.
  e.heap_room(0x20);
  EXPECT_EQ(e.stop_of(fn::TUL_MemAlloc, {0x21}), assert_text(0x80407300, 52, 0x804D5F70));
  // With the assertion stubbed to return, the code after it runs.
  e.stub(fn::assert_);
  EXPECT_EQ(e.call(fn::TUL_MemAlloc, {0x21}), 0u) << "should the assertion return, the result stays 0";
}

TEST(TUL_Free, GivesTheBlockBackToTheCurrentHeapWithoutATest) {
  Engine e({"tulcore/baselib/memory"});
  e.call(fn::TUL_Free, {0x81000040});
  e.answer(fn::TUL_GetHeap, 9);
  // A null block is passed on to the OS like any other address.
  e.call(fn::TUL_Free, {0});
  EXPECT_EQ(e.calls_to(os::OSFreeToHeap, 2), (Calls{{kHeapHandle, 0x81000040}, {9, 0}}));
}

TEST(ObjInfoInit, InitialisesTheBaseObjectClassUnderTheRoot) {
  Engine e({"tulcore/baselib/object"});
  // The class unit is not loaded here, so the call is recorded with its six arguments instead of
  // being run.
  e.stub(tulInitClassInfo);
  e.call(ObjInfoInit);
  EXPECT_EQ(e.calls_to(tulInitClassInfo, 6), (Calls{{0x804072A8, 0x80407590, 0x804072E4, 0x804D5F68, 60, 8}}));
  EXPECT_EQ(e.fixture().calls().size(), 1u);
}

}  // namespace
}  // namespace korv::game::sub8
