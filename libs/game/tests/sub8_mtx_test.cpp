// The matrix unit's pools and allocators, and what its inverses write and
// call around the arithmetic (which the lockstep tests cover): the scratch
// word, the singular cases and the copies made for in-place work.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;
constexpr u32 Inverse = 0x80379310, InverseConcat = 0x80379598, InverseTranspose = 0x80379A20;
constexpr u32 MtxQuat = 0x8037A230, VecAlloc = 0x8037A610, VecFree = 0x8037A65C, MtxAlloc = 0x8037A68C;
constexpr u32 MtxFree = 0x8037A6D8, VecGet = 0x8037A708, VecInit = 0x8037A714, MtxGet = 0x8037A744;
constexpr u32 MtxInit = 0x8037A750;
constexpr u32 PSMTXIdentity = 0x803421A4, PSMTXCopy = 0x803421D0, PSMTXQuat = 0x80342690;
// The two pool records lie back to back: 0x804C233C - 0x804C2310 is 0x2C, the 44 bytes that
// TUL_ObjAllocInit clears for one pool.
constexpr u32 kVecPool = 0x804C2310, kMtxPool = 0x804C233C;
// Three slots 64 bytes apart, so 3x4 matrices of 48 bytes cannot overlap. The scratch-word test
// also relies on their common 8070 prefix to tell a result from a stack store.
constexpr u32 A = 0x80700000, B = 0x80700040, D = 0x80700080;

TEST(MtxPools, GettersInitialisersAndFrees) {
  Engine e({"tulcore/baselib/mtx"});
  e.stub(fn::TUL_ObjAllocInit);
  e.stub(fn::TUL_ObjFree);
  EXPECT_EQ(e.call(VecGet), kVecPool);
  EXPECT_EQ(e.call(MtxGet), kMtxPool);
  e.call(VecInit);
  e.call(MtxInit);
  // A vector object is 3 floats, 12 bytes, and a matrix object is 3 rows of 4 floats, 48 bytes.
  EXPECT_EQ(e.calls_to(fn::TUL_ObjAllocInit, 3), (Calls{{kVecPool, 12, 4}, {kMtxPool, 48, 4}}));
  e.call(VecFree, {0});
  e.call(MtxFree, {0});
  // This check has to precede the two frees below, because the record of stub calls keeps growing
  // through the test.
  EXPECT_TRUE(e.calls_to(fn::TUL_ObjFree, 2).empty()) << "0 is ignored";
  e.call(VecFree, {0x80710000});
  e.call(MtxFree, {0x80720000});
  EXPECT_EQ(e.calls_to(fn::TUL_ObjFree, 2), (Calls{{kVecPool, 0x80710000}, {kMtxPool, 0x80720000}}));
}

TEST(MtxAllocators, TakeFromTheirPoolAndAssertOnNothing) {
  struct Case {
    u32 fn, pool, line, expr;
  };
  // The two allocators share the file name in their assertion text but differ in line and
  // expression, so each case carries its own.
  for (const Case c : {Case{VecAlloc, kVecPool, 821, 0x804D5E98}, Case{MtxAlloc, kMtxPool, 852, 0x804D5E9C}}) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    Engine e({"tulcore/baselib/mtx"});
    e.answer(fn::TUL_ObjAlloc, 0x80730000);
    EXPECT_EQ(e.call(c.fn), 0x80730000u);
    EXPECT_EQ(e.calls_to(fn::TUL_ObjAlloc, 1), (Calls{{c.pool}}));
    // The stack pointer seen by the callee pins the allocator's frame at 16 bytes.
    EXPECT_EQ(e.fixture().calls_to(fn::TUL_ObjAlloc).front().sp, testing::kStackTop - 16);
    EXPECT_TRUE(off_stack(e.stores(c.fn)).empty()) << "the object is not written";
    e.answer(fn::TUL_ObjAlloc, 0);
    EXPECT_EQ(e.stop_of(c.fn), assert_text(0x804D5E90, c.line, c.expr));
    // With the assertion stubbed, execution runs on past it and the pool's 0 reaches the caller.
    e.stub(fn::assert_);
    EXPECT_EQ(e.call(c.fn), 0u) << "should the assertion return";
  }
}

void put(Engine& e, u32 at, const std::vector<f32>& m) {
  for (u32 i = 0; i < m.size(); ++i) e.w32(at + 4 * i, std::bit_cast<u32>(m[i]));
}
// Row 2 is twice row 1, so the determinant of the left 3x3 part is 1*4 - 2*2 = 0, exact in floats
// because the entries are small whole numbers.
const std::vector<f32> kSingular{1, 2, 3, 4, 2, 4, 6, 8, 0, 0, 1, 5};
// The diagonal 2, 4, 0.5 has determinant 4, so this one can be inverted; 3, -8 and 1 are the
// translation column.
const std::vector<f32> kRegular{2, 0, 0, 3, 0, 4, 0, -8, 0, 0, 0.5f, 1};

TEST(MtxInverses, WriteTheScratchWordTwiceBeforeAnyResult) {
  for (const u32 fn : {Inverse, InverseTranspose, InverseConcat}) {
    for (const bool singular : {false, true}) {
      SCOPED_TRACE(fmt::format("{:08X} {}", fn, singular ? "singular" : "regular"));
      Engine e({"tulcore/baselib/mtx", "vessark/mtx/mtx"});
      put(e, A, singular ? kSingular : kRegular);
      put(e, B, kRegular);
      // The concat form takes B in r4 and its target in r5, while the other two take the target in
      // r4, hence the choice of the second argument.
      const std::vector<std::string> stores = e.stores(fn, {A, fn == InverseConcat ? B : D, D});
      const u32 frame = fn == InverseConcat ? 128 : 96;
      // A store is listed as eight address digits, a colon, a space and the value, so this prefix
      // is 10 characters long and substr(10) below leaves the value. The word sits 8 bytes into
      // the frame.
      const std::string scratch = fmt::format("{:08X}: ", testing::kStackTop - frame + 8);
      std::vector<std::string> words;
      std::size_t first_result = stores.size();
      for (std::size_t i = 0; i < stores.size(); ++i) {
        if (stores[i].compare(0, 10, scratch) == 0) words.push_back(stores[i].substr(10));
        // stores.size() stands for "no result yet", so only the first store to a matrix slot sets
        // the index.
        if (stores[i].compare(0, 4, "8070") == 0 && first_result == stores.size()) first_result = i;
      }
      ASSERT_EQ(words.size(), 2u);
      const u32 det = u32(std::stoul(words[0], nullptr, 16));
      // Masking with 0x7FFFFFFF clears the float's sign bit: -4, 0xC0800000, would become 4,
      // 0x40800000.
      EXPECT_EQ(u32(std::stoul(words[1], nullptr, 16)), det & 0x7FFFFFFF);
      for (std::size_t i = first_result; i < stores.size(); ++i)
        EXPECT_NE(stores[i].compare(0, 10, scratch), 0) << "after a result";
    }
  }
}

TEST(MtxInverses, TheSingularCases) {
  struct Case {
    const char* what;
    u32 fn, r3, r4, r5;
    // The argument lists expected at the two helpers: the target for identity, source then target
    // for copy. An empty list means no call at all.
    std::vector<std::vector<u32>> identity, copy;
  };
  const Case cases[] = {
      {"inverse: the identity", Inverse, A, D, 0, {{D}}, {}},
      {"transpose: a copy of A", InverseTranspose, A, D, 0, {}, {{A, D}}},
      {"transpose in place: nothing", InverseTranspose, A, A, 0, {}, {}},
      {"concat: a copy of B", InverseConcat, A, B, D, {}, {{B, D}}},
      {"concat onto B: nothing", InverseConcat, A, B, B, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e({"tulcore/baselib/mtx"});
    e.stub(PSMTXIdentity);
    e.stub(PSMTXCopy);
    put(e, A, kSingular);
    // With both helpers stubbed, a store outside the stack could only come from the inverse
    // itself, so an empty list shows that it leaves the whole result to them.
    EXPECT_TRUE(off_stack(e.stores(c.fn, {c.r3, c.r4, c.r5})).empty());
    EXPECT_EQ(e.calls_to(PSMTXIdentity, 1), c.identity);
    EXPECT_EQ(e.calls_to(PSMTXCopy, 2), c.copy);
  }
}

TEST(MtxInverses, InPlaceWorkGoesThroughACopyInTheFrame) {
  struct Case {
    const char* what;
    u32 fn, r3, r4, r5;
    std::vector<std::vector<u32>> copies;
  };
  const u32 f96 = testing::kStackTop - 96, f128 = testing::kStackTop - 128;
  // The plain and transposed forms copy the source into the frame first and then work from that
  // copy. The concat form does the reverse: it builds the product in the frame and copies it out
  // last, and so it needs this when the target is either operand.
  const Case cases[] = {
      {"inverse in place", Inverse, A, A, 0, {{A, f96 + 28}}},
      {"inverse", Inverse, A, D, 0, {}},
      {"transpose in place", InverseTranspose, A, A, 0, {{A, f96 + 28}}},
      {"concat onto A", InverseConcat, A, B, A, {{f128 + 32, A}}},
      {"concat onto B", InverseConcat, A, B, B, {{f128 + 32, B}}},
      {"concat elsewhere", InverseConcat, A, B, D, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e({"tulcore/baselib/mtx"});
    e.stub(PSMTXCopy);
    put(e, A, kRegular);
    put(e, B, kRegular);
    e.call(c.fn, {c.r3, c.r4, c.r5});
    EXPECT_EQ(e.calls_to(PSMTXCopy, 2), c.copies);
  }
}

TEST(TUL_MtxQuat, PassesItsArgumentsOn) {
  Engine e({"tulcore/baselib/mtx"});
  e.stub(PSMTXQuat);
  e.call(MtxQuat, {D, A});
  EXPECT_EQ(e.calls_to(PSMTXQuat, 2), (Calls{{D, A}}));
  // The wrapper has opened only an 8-byte frame when it makes the call.
  EXPECT_EQ(e.fixture().calls_to(PSMTXQuat).front().sp, testing::kStackTop - 8);
}

}  // namespace
}  // namespace korv::game::sub8
