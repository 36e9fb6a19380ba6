// Limits: each subtype's case block, reached through the game's table,
// clamps one joint value to its bound; the matrix is rebuilt when any case
// ran; table words outside the function are followed, those inside it that
// start no block stop the run.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub9_anim.h"
#include "sub9_lockstep.h"
#include "testing/fatal_text.h"

namespace korv::game::sub9 {
namespace {

using namespace robj;
using Calls = std::vector<std::vector<u32>>;
constexpr u32 kTop = testing::kStackTop;
constexpr u32 J = 0x806B0000, A = kData, B = A + 0x20, C = B + 0x20;
const f32 kNaN = single(0x7FC04321);

// The case blocks in table order: subtype 1 the minimum of rotation x, 2 its
// maximum, ... 11 and 12 the two blocks that clamp translation y again.
constexpr u32 kCaseBlocks[12] = {0x8037BE58, 0x8037BE70, 0x8037BE88, 0x8037BEA0, 0x8037BEB8, 0x8037BED0,
                                 0x8037BEE8, 0x8037BF00, 0x8037BF18, 0x8037BF30, 0x8037BF48, 0x8037BF60};
constexpr u32 kField[12] = {0x1C, 0x1C, 0x20, 0x20, 0x24, 0x24, 0x38, 0x38, 0x3C, 0x3C, 0x3C, 0x3C};

struct Limits : Anim {
  Limits() : Anim({"tulcore/baselib/robj"}) {
    stub(ext::TUL_JObjMakeMatrix);
    w32(kLimitTable, 0x8037BF74);  // subtype 0: the block after every case
    for (u32 i = 0; i < 12; ++i) w32(kLimitTable + 4 * (i + 1), kCaseBlocks[i]);
    fill(J, 0x88, 0);
    for (const u32 off : {0x1Cu, 0x20u, 0x24u, 0x38u, 0x3Cu, 0x40u}) wf(J + off, 7.0f);
  }
  void limit(u32 at, u32 next, u32 flags, f32 bound) { put_words(cpu(), at, {next, flags, bits(bound)}); }
  std::vector<std::string> resolve(u32 list) { return stores(resolveLimits, {list, J, 0x806C0000}); }
};

TEST(resolveLimits, EachCaseClampsItsField) {
  struct Value {
    f32 value, bound;
    bool fires_min, fires_max;
  };
  const std::vector<Value> values{{-1, 0, true, false}, {1, 0, false, true}, {0, 0, false, false},
                                  {kNaN, 0, false, false}, {1, kNaN, false, false}, {-0.0f, 0.0f, false, false}};
  for (u32 subtype = 1; subtype <= 12; ++subtype)
    for (const Value& v : values) {
      SCOPED_TRACE(fmt::format("subtype {} value {} bound {}", subtype, v.value, v.bound));
      Limits s;
      s.wf(J + kField[subtype - 1], v.value);
      s.limit(A, 0, LIMIT | subtype, v.bound);
      const std::vector<std::string> stores = s.resolve(A);
      const bool fires = subtype % 2 ? v.fires_min : v.fires_max;
      const u32 field = kField[subtype - 1];
      EXPECT_EQ(s.r32(J + field), bits(fires ? v.bound : v.value));
      for (const u32 off : {0x1Cu, 0x20u, 0x24u, 0x38u, 0x3Cu, 0x40u})
        if (off != field) {
          EXPECT_EQ(s.rf(J + off), 7.0f) << fmt::format("{:X}", off);
        }
      EXPECT_EQ(sub8::off_stack(stores).size(), fires ? 1u : 0u) << "one store when it fires";
      EXPECT_EQ(s.calls_to(ext::TUL_JObjMakeMatrix, 1), (Calls{{J}})) << "rebuilt whenever a case ran";
    }
}

TEST(resolveLimits, ListsInOrderWhateverTheEnabledBit) {
  // A minimum of 5 then a maximum of 3 on rotation y: the later wins.
  Limits s;
  s.wf(J + 0x20, 0);
  s.limit(A, B, LIMIT | 3, 5);                    // disabled, still applied
  put_words(s.cpu(), B, {C, ENABLED | JOINT | 1, 0});  // passed over
  s.limit(C, 0, ENABLED | LIMIT | 4, 3);
  s.resolve(A);
  EXPECT_EQ(s.rf(J + 0x20), 3.0f);
  s.wf(J + 0x20, 0);
  s.limit(A, B, LIMIT | 4, 3);
  s.limit(C, 0, LIMIT | 3, 5);
  s.resolve(A);
  EXPECT_EQ(s.rf(J + 0x20), 5.0f);
  EXPECT_EQ(s.calls_of(ext::TUL_JObjMakeMatrix).size(), 2u);
}

TEST(resolveLimits, NoCaseNoMatrix) {
  Limits s;
  // No limit at all: the joint is not even read (its address is unmapped).
  put_words(s.cpu(), A, {B, ENABLED | JOINT | 1, 0});
  put_words(s.cpu(), B, {0, 0x00000003, 0});
  EXPECT_TRUE(sub8::off_stack(s.stores(resolveLimits, {A, 0x00001000, 0})).empty());
  EXPECT_TRUE(s.calls_of(ext::TUL_JObjMakeMatrix).empty());
  EXPECT_TRUE(sub8::off_stack(s.stores(resolveLimits, {0, J, 0})).empty());
  // A subtype above 12 runs no case.
  for (const u32 subtype : {13u, 0x0FFFFFFFu}) {
    s.limit(A, 0, LIMIT | subtype, 100);
    EXPECT_TRUE(sub8::off_stack(s.resolve(A)).empty());
  }
  EXPECT_TRUE(s.calls_of(ext::TUL_JObjMakeMatrix).empty());
  // A table word that leads straight to the block after the cases.
  s.limit(A, 0, LIMIT, 100);
  s.resolve(A);
  EXPECT_EQ(s.calls_of(ext::TUL_JObjMakeMatrix).size(), 1u);
}

TEST(resolveLimits, TheFrameTheNullJointAndTheTableWords) {
  Limits s;
  s.limit(A, 0, LIMIT | 1, 9);
  for (u32 i = 29; i < 32; ++i) s.cpu().regs.gpr[i] = 0x29000000 + i;
  const std::vector<std::string> stores = s.resolve(A);
  for (const std::string& w : {fmt::format("{:08X}: {:08X}", kTop + 4, testing::kReturnAddress),
                               fmt::format("{:08X}: {:08X}", kTop - 40, kTop), fmt::format("{:08X}: 2900001F", kTop - 4),
                               fmt::format("{:08X}: 2900001E", kTop - 8), fmt::format("{:08X}: 2900001D", kTop - 12)})
    EXPECT_NE(std::find(stores.begin(), stores.end(), w), stores.end()) << w;
  for (u32 i = 29; i < 32; ++i) EXPECT_EQ(s.cpu().regs.gpr[i], 0x29000000 + i);
  EXPECT_EQ(s.cpu().regs.gpr[1], kTop);
  EXPECT_EQ(s.stop_of(resolveLimits, {A, 0, 0}), sub8::assert_text(kFile, 737, 0x804D5EC8));
  // A word inside the function that starts no block.
  Limits n;
  n.limit(A, 0, LIMIT | 2, 9);
  n.w32(kLimitTable + 8, 0x8037BE5C);
  n.cpu().regs.gpr[3] = A;
  n.cpu().regs.gpr[4] = J;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { n.fixture().call(resolveLimits); }),
            "internal error: entered unreachable code: resolveLimits: no block at 0x8037be5c");
  // The low two bits of a word are dropped.
  Limits l;
  l.limit(A, 0, LIMIT | 2, 1);
  l.w32(kLimitTable + 8, 0x8037BE70 | 3);
  l.resolve(A);
  EXPECT_EQ(l.rf(J + 0x1C), 1.0f);
  // A word outside the function is a tail call: the run continues there
  // with the frame closed, r29-r31 back and the caller's return address.
  Limits t;
  t.stub(0x806F0000);
  t.limit(A, 0, LIMIT | 2, 9);
  t.w32(kLimitTable + 8, 0x806F0000);
  for (u32 i = 29; i < 32; ++i) t.cpu().regs.gpr[i] = 0x29000000 + i;
  t.call(resolveLimits, {A, J, 0});
  const std::vector<testing::StubCall> there = t.calls_of(0x806F0000);
  ASSERT_EQ(there.size(), 1u);
  EXPECT_EQ(there[0].sp, kTop);
  EXPECT_EQ(there[0].lr, testing::kReturnAddress);
  for (u32 i = 29; i < 32; ++i) EXPECT_EQ(t.cpu().regs.gpr[i], 0x29000000 + i);
  EXPECT_TRUE(t.calls_of(ext::TUL_JObjMakeMatrix).empty());
}

}  // namespace
}  // namespace korv::game::sub9
