// The reciprocal square root and the arcsine and arccosine built on it: the
// C library's two words for arguments out of the root's domain, the calls
// and their arguments, then lockstep with the guest code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// The unusual constants: 0.375 for a negative or NaN argument, -2.5 for zero.
TEST(Sub15Rsqrt, TakesTheLibraryWordsOutsideItsDomain) {
  struct Case {
    const char* name;
    u32 x;
    f32 expected;
  };
  const Case cases[] = {
      {"+0", 0x00000000, -2.5f},          {"-0", 0x80000000, -2.5f},   {"-1", bits(-1.0f), 0.375f},
      {"-infinity", 0xFF800000, 0.375f},  {"NaN", 0x7FC00123, 0.375f}, {"-NaN", 0xFF812345, 0.375f},
      {"-subnormal", 0x80000001, 0.375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unusual constants tell the two special words apart from each other and from anything the
    // root itself could produce, which is not negative.
    auto f = fixture({kTrigUnit}, Pool::unusual);
    set_single_arg(f->cpu(), 1, c.x);
    const auto log = f->call(at::lb_sqrtf);
    EXPECT_EQ(f1(f->cpu()), f64(c.expected));
    EXPECT_TRUE(log.empty());  // no frame, no store
  }
}

TEST(Sub15Rsqrt, IsTheReciprocalOfTheRoot) {
  struct Case {
    f32 x;
    f64 near;
  };
  // The tolerance below is relative, because the results run from 0.5 to 1.0e15; for 1.0e-30 it
  // comes to 1.0e9.
  for (const Case& c : {Case{4.0f, 0.5}, Case{0.25f, 2.0}, Case{2.0f, 0.70710678}, Case{1.0e-30f, 1.0e15}}) {
    SCOPED_TRACE(c.x);
    auto f = fixture({kTrigUnit});
    set_single_arg(f->cpu(), 1, bits(c.x));
    f->call(at::lb_sqrtf);
    EXPECT_NEAR(f1(f->cpu()), c.near, c.near * 1.0e-6);
  }
  // +infinity: the estimate 0 times infinity in the first step.
  auto f = fixture({kTrigUnit});
  set_single_arg(f->cpu(), 1, 0x7F800000);
  f->call(at::lb_sqrtf);
  EXPECT_TRUE(ppc::is_nan(f1(f->cpu())));
}

// atanf's stand-in returns 0.25; acosf is 1.5707964 - atanf(x·R(1 - x·x)).
TEST(Sub15Acos, CallsAtanfWithXTimesTheReciprocalRoot) {
  struct Case {
    const char* name;
    u32 x;
    f32 argument;  // of atanf
  };
  // The root's argument is 1 - x·x. For 1 it is 0, so the zero word gives 1 * -2.5 = -2.5; for 2
  // it is -3, so the negative word gives 2 * 0.375 = 0.75; for -3 it is -8 and gives -3 * 0.375 =
  // -1.125.
  const Case cases[] = {
      {"1: the zero word", bits(1.0f), -2.5f},
      {"-1", bits(-1.0f), 2.5f},
      {"2: the negative word", bits(2.0f), 0.75f},
      {"-3", bits(-3.0f), -1.125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kTrigUnit}, Pool::unusual);
    f->stub(at::atanf, [](rt::Cpu& g) { g.regs.fpr[1] = {0.25, 0.25}; });
    set_single_arg(f->cpu(), 1, c.x);
    f->call(at::acosf);
    // One recorded call means that acosf works out the reciprocal root in its own body, unlike
    // asinf, which calls lb_sqrtf first.
    ASSERT_EQ(f->calls().size(), 1u);
    EXPECT_EQ(f->calls()[0].farg(1), f64(c.argument));
    // The quarter turn is the ordinary 1.57079637 even with the unusual constants in place.
    EXPECT_EQ(f1_single(f->cpu()), bits(1.57079637f - 0.25f));
    EXPECT_EQ(f->cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub15Acos, ANanArgumentReachesAtanfAsANan) {
  auto f = fixture({kTrigUnit});
  f->stub(at::atanf);
  set_single_arg(f->cpu(), 1, 0x7FC00042);
  f->call(at::acosf);
  ASSERT_EQ(f->calls().size(), 1u);
  EXPECT_TRUE(ppc::is_nan(f->calls()[0].farg(1)));
}

TEST(Sub15Asin, CallsTheRootThenAtanf) {
  struct Case {
    const char* name;
    u32 x;
    f32 root_argument, root, atan_argument;
  };
  // The root column is made up, not the true reciprocal root, so the product shows that asinf
  // really uses the returned value: for -0.5 the root gets 1 - 0.25 = 0.75, answers 2, and atanf
  // must get -0.5 * 2 = -1.
  const Case cases[] = {
      {"0.5", bits(0.5f), 0.75f, 0.5f, 0.25f},
      {"-0.5", bits(-0.5f), 0.75f, 2.0f, -1.0f},
      {"1", bits(1.0f), 0.0f, 3.0f, 3.0f},
      {"-2", bits(-2.0f), -3.0f, 0.5f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kTrigUnit});
    f->stub(at::lb_sqrtf, [&](rt::Cpu& g) { g.regs.fpr[1] = {c.root, c.root}; });
    f->stub(at::atanf, [](rt::Cpu& g) { g.regs.fpr[1] = {0.125, 0.125}; });
    set_single_arg(f->cpu(), 1, c.x);
    f->call(at::asinf);
    ASSERT_EQ(f->calls().size(), 2u);
    EXPECT_EQ(f->calls()[0].target, at::lb_sqrtf);
    EXPECT_EQ(f->calls()[0].farg(1), f64(c.root_argument));
    EXPECT_EQ(f->calls()[1].target, at::atanf);
    EXPECT_EQ(f->calls()[1].farg(1), f64(c.atan_argument));
    // atanf's result is asinf's result, with nothing added or negated after the call.
    EXPECT_EQ(f1(f->cpu()), 0.125);
    EXPECT_EQ(f->cpu().regs.gpr[1], testing::kStackTop);
  }
}

// At |x| = 1 both take the root's zero word, here through the real root.
TEST(Sub15Asin, AtOneTheRootGivesTheZeroWord) {
  // Both functions must hand atanf 1 * -2.5, although one reaches the root by a call and the other
  // inline.
  for (const u32 fn : {at::asinf, at::acosf}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    auto f = fixture({kTrigUnit}, Pool::unusual);
    f->stub(at::atanf);
    set_single_arg(f->cpu(), 1, bits(1.0f));
    f->call(fn);
    ASSERT_EQ(f->calls_to(at::atanf).size(), 1u);
    EXPECT_EQ(f->calls_to(at::atanf)[0].farg(1), -2.5);
  }
}

// The frames: acosf 8 bytes, asinf 24, each writing only its back chain
// (and the LR save word of the caller's frame).
TEST(Sub15Asin, FramesHoldOnlyTheBackChain) {
  struct Case {
    u32 fn, size;
  };
  for (const Case& c : {Case{at::acosf, 8}, Case{at::asinf, 24}}) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    auto f = fixture({kTrigUnit});
    f->stub(at::atanf);
    f->stub(at::lb_sqrtf);
    set_single_arg(f->cpu(), 1, bits(0.5f));
    // Every store has to match one of two forms. The back chain is checked with its value, the LR
    // save word by its address alone, so a spilled register or float in the frame fails the test.
    for (const std::string& s : testing::store_texts(f->call(c.fn))) {
      const bool back_chain = s == fmt::format("{:08X}: {:08X}", testing::kStackTop - c.size, testing::kStackTop);
      const bool lr_save = s.starts_with(fmt::format("{:08X}:", testing::kStackTop + 4));
      EXPECT_TRUE(back_chain || lr_save) << s;
    }
  }
}

// Collects arguments on both sides of the domain's ends: the singles next to 1, random values from
// -1.2 to 1.2, raw bit patterns of any size, and doubles that have no exact single form and so
// show where a value is rounded.
std::vector<ArgGroup> domain_args(u64 seed) {
  ArgGroup edges{"edges", {}};
  for (const u32 x : special_bits()) edges.args.push_back(widened(x));
  for (const f32 x : {1.0f, -1.0f, 0.99999994f, -0.99999994f, 1.0000001f, 0.5f, 0.70710677f, 1.0e-20f})
    edges.args.push_back(widened(bits(x)));
  ArgGroup random{"random", {}};
  for (const u32 x : random_in(seed, 3000, -1.2, 1.2)) random.args.push_back(widened(x));
  for (const u32 x : random_bits(seed + 1, 1500)) random.args.push_back(widened(x));
  ArgGroup doubles{"doubles that are no singles", {}};
  for (const f64 x : {0.1, -0.3333333333, 0.9999999999, 1.0000000001, 1.0e-45}) doubles.args.push_back(ppc::bits_of(x));
  return {edges, random, doubles};
}

TEST(Sub15Asin, EveryFunctionMatchesItsGuestCode) {
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kTrigUnit}, pool);
    for (const u32 fn : {at::lb_sqrtf, at::asinf, at::acosf}) {
      SCOPED_TRACE(fmt::format("{:08X}", fn));
      // The seed includes the function's address, so the three functions get different random
      // arguments, while every constant pool repeats the same ones for a given function.
      expect_lockstep(*b, fn, domain_args(0xA51F + fn));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub15_tests
