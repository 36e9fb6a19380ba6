// The joint world position: its paths on the port fixture (calls, return
// addresses, stores, the missing-result assertion) and in lockstep with its
// guest code in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "sub12_bench.h"
#include "sub16_fixture.h"
#include "sub16_joint_stand_ins.h"
#include "testing/fatal_text.h"

// Declared at global scope, outside the test namespaces, to match where it is defined. Only the
// lockstep bench uses it.
const korv::testing::GuestCode& guest_code_sub16_joint_blend();

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

// Takes the joint in r3, an offset vector in r4 and the result vector in r5. The joint and the
// offset may each be null, and every such combination selects its own path.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
// The function compares offset and rotation components with the first constant and scale
// components with the second, so both must be laid in memory before any run.
constexpr u32 kZ = 0x804D7A58, kS1 = 0x804D7A5C;
// The result starts right behind the three words of the offset, so the two vectors are adjacent
// but do not overlap.
constexpr u32 kJoint = 0x80600000, kParent = 0x80600100, kOffset = 0x80600200, kResult = 0x80600210;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// A joint whose rotation words are Z-like and scale S1-like by choice, with a
// translation and a world matrix of unusual values.
struct JointShape {
  // The defaults describe a parentless joint on the identity path: three rotation words equal to Z
  // and three scale words equal to S1.
  bool parent = false;
  u32 flags = 0;
  // The fourth word differs from Z on purpose. The identity cases still take the identity path
  // with it, which shows that only the first three words are compared.
  f32 rot[4] = {0.25f, 0.25f, 0.25f, 7.0f};
  f32 scale[3] = {1.5f, 1.5f, 1.5f};
};

// The writer is a parameter so that the port fixture and the lockstep bench receive the same
// joint, word for word.
template <class Set32>
void lay_joint(Set32 set, const JointShape& j) {
  set(kJoint + 0x0C, j.parent ? kParent : 0);
  set(kJoint + 0x14, j.flags);
  for (u32 i = 0; i < 4; ++i) set(kJoint + 0x1C + 4 * i, std::bit_cast<u32>(j.rot[i]));
  for (u32 i = 0; i < 3; ++i) set(kJoint + 0x2C + 4 * i, std::bit_cast<u32>(j.scale[i]));
  const f32 translation[3] = {3.0f, -4.5f, 1.0e-3f};
  for (u32 i = 0; i < 3; ++i) set(kJoint + 0x38 + 4 * i, std::bit_cast<u32>(translation[i]));
  // Cell i holds 0.75 i - 2, so no two cells agree. The translation column, cells 3, 7 and 11,
  // reads 0.25, 3.25 and 6.25, the values expected when a parented joint is asked without an
  // offset.
  for (u32 i = 0; i < 12; ++i) set(kJoint + 0x44 + 4 * i, std::bit_cast<u32>(f32(i) * 0.75f - 2.0f));
}

// Z = 0.25 and S1 = 1.5: values that differ from the game's likely 0 and 1.
template <class Set32>
void lay_constants(Set32 set) {
  set(kZ, std::bit_cast<u32>(0.25f));
  set(kS1, std::bit_cast<u32>(1.5f));
}

struct Fixture {
  PortFixture f;
  explicit Fixture(const JointShape& j) {
    f.register_unit("vantor/lb/lb_00B0");
    // Both callees are only recorded and compute nothing, so these tests check arguments and
    // return addresses rather than the multiplied vector.
    for (const u32 callee : {guest::TUL_JObjSetupMatrixSub, guest::PSMTXMultVec}) f.stub(callee);
    // The stub leaves through vozaz instead of returning, and the missing-result test reads this
    // text back.
    f.stub(guest::__assert, [](rt::Cpu&) { vozaz("assertion reported"); });
    auto set = [this](u32 a, u32 v) { f.set_u32(a, v); };
    lay_constants(set);
    lay_joint(set, j);
  }
  mem::WriteLog run(u32 joint, u32 offset, u32 result) {
    f.cpu().regs.gpr[3] = joint;
    f.cpu().regs.gpr[4] = offset;
    f.cpu().regs.gpr[5] = result;
    return f.call(lb_8000B1CC);
  }
  void offset(f32 x, f32 y, f32 z) {
    f.set_f32(kOffset, x);
    f.set_f32(kOffset + 4, y);
    f.set_f32(kOffset + 8, z);
  }
  std::vector<std::string> calls() const {
    std::vector<std::string> out;
    // The return address identifies the call site, which separates the two multiplications at
    // 0x8000B2CC and 0x8000B4E0.
    for (const auto& c : f.calls()) out.push_back(fmt::format("{:08X} lr {:08X}", c.target, c.lr));
    return out;
  }
};

// Uses the same format and the same ';' after each item as joined() over calls(), so comparing two
// strings checks targets, return addresses, order and number at once.
std::string calls_of(std::vector<std::pair<u32, u32>> list) {
  std::string out;
  for (const auto& [t, lr] : list) out += fmt::format("{:08X} lr {:08X};", t, lr);
  return out;
}

std::string joined(const std::vector<std::string>& v) {
  std::string out;
  for (const std::string& s : v) out += s + ";";
  return out;
}

TEST(JointWorldPosition, EachPathMakesItsCallsWithItsReturnAddresses) {
  const u32 setup = guest::TUL_JObjSetupMatrixSub, mult = guest::PSMTXMultVec;
  struct Case {
    const char* name;
    JointShape joint;
    bool offset;
    f32 v[3];
    std::vector<std::pair<u32, u32>> calls;
  };
  // Flag 0x40 marks a stale matrix and 0x00800000 forbids recomputing it, so setup is called for
  // 0x40 but not for 0x00800040. An offset with all components equal to Z skips the
  // multiplication, while a NaN compares unequal and forces it. Root joints on the translation
  // paths call nothing even when stale, because they do not read the matrix.
  const Case cases[] = {
      {"parented, stale, offset", {true, 0x40}, true, {1, 2, 3}, {{setup, 0x8000B270}, {mult, 0x8000B2CC}}},
      {"parented, never recomputed", {true, 0x00800040}, true, {1, 2, 3}, {{mult, 0x8000B2CC}}},
      {"parented, up to date", {true, 0}, true, {1, 2, 3}, {{mult, 0x8000B2CC}}},
      {"parented, no offset", {true, 0x40}, false, {}, {{setup, 0x8000B270}}},
      {"parented, offset equal to Z", {true, 0x40}, true, {0.25f, 0.25f, 0.25f}, {{setup, 0x8000B270}}},
      {"parented, NaN offset", {true, 0}, true, {0.25f, kNaN, 0.25f}, {{mult, 0x8000B2CC}}},
      {"root, no offset, stale", {false, 0x40}, false, {}, {}},
      {"root, identity, stale", {false, 0x40}, true, {1, 2, 3}, {}},
      {"root, scaled, stale", {false, 0x40, {0.25f, 0.25f, 0.25f, 0}, {1.5f, 2.0f, 1.5f}}, true, {1, 2, 3},
       {{setup, 0x8000B4D0}, {mult, 0x8000B4E0}}},
      {"root, rotated, up to date", {false, 0, {0.25f, 0.5f, 0.25f, 0}}, true, {1, 2, 3}, {{mult, 0x8000B4E0}}},
      {"root, NaN rotation, never recomputed", {false, 0x00800040, {kNaN, 0.25f, 0.25f, 0}}, true, {1, 2, 3},
       {{mult, 0x8000B4E0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx(c.joint);
    // The vector is written even for cases that pass a null offset, so only the argument in r4
    // selects the path.
    fx.offset(c.v[0], c.v[1], c.v[2]);
    fx.run(kJoint, c.offset ? kOffset : 0, kResult);
    EXPECT_EQ(joined(fx.calls()), calls_of(c.calls));
    for (const auto& call : fx.f.calls()) {
      // Setup receives the joint itself, the multiplication the matrix inside it at +0x44.
      EXPECT_EQ(call.arg(3), call.target == mult ? kJoint + 0x44 : kJoint);
      if (call.target == mult) {
        EXPECT_EQ(call.arg(4), kOffset);
        EXPECT_EQ(call.arg(5), kResult);
      }
    }
    // Whichever path ran, the stack pointer must be back where the call found it.
    EXPECT_EQ(fx.f.cpu().regs.gpr[1], kStackTop);
  }
}

TEST(JointWorldPosition, StoresOfEachPathInOrder) {
  // One helper takes a float value and the other raw bits; the second is needed where a NaN
  // payload or a denormal has to be spelled exactly.
  auto w = [](u32 a, f32 v) { return fmt::format("{:08X}: {:08X}", a, std::bit_cast<u32>(v)); };
  auto wb = [](u32 a, u32 v) { return fmt::format("{:08X}: {:08X}", a, v); };
  // The function's frame is 0x40 bytes, and the saved registers and vector copies below are given
  // as offsets from its base.
  const u32 sp = kStackTop - 0x40;
  struct Case {
    const char* name;
    JointShape joint;
    u32 joint_arg, offset_arg;
    std::vector<std::string> heap, frame;  // frame: the stores after the saved registers
  };
  const JointShape root{};
  // The identity path stores the translation first and then the sums over it, which makes six heap
  // stores. Adding the offset gives 3.0 + NaN, which keeps the NaN's bits, then -4.5 + -0.0 =
  // -4.5, and 1.0e-3 plus the smallest denormal, which rounds back to 1.0e-3. Before that, the
  // path copies four rotation words to sp + 0x20 and three scale words to sp + 0x14, in that
  // order.
  const Case cases[] = {
      {"no joint: the offset's words, NaN bits kept",
       {},
       0,
       kOffset,
       {wb(kResult, 0x7FC00123), wb(kResult + 4, 0x80000000), wb(kResult + 8, 0x00000001)},
       {}},
      {"parented, no offset: the matrix column",
       {true, 0},
       kJoint,
       0,
       {w(kResult, 0.25f), w(kResult + 4, 3.25f), w(kResult + 8, 6.25f)},
       {}},
      {"root, no offset: the translation", root, kJoint, 0,
       {w(kResult, 3.0f), w(kResult + 4, -4.5f), w(kResult + 8, 1.0e-3f)}, {}},
      {"root, identity: translation, then the sums",
       root,
       kJoint,
       kOffset,
       {w(kResult, 3.0f), w(kResult + 4, -4.5f), w(kResult + 8, 1.0e-3f), wb(kResult, 0x7FC00123),
        w(kResult + 4, -4.5f), w(kResult + 8, 1.0e-3f)},
       {w(sp + 0x20, 0.25f), w(sp + 0x24, 0.25f), w(sp + 0x28, 0.25f), w(sp + 0x2C, 7.0f), w(sp + 0x14, 1.5f),
        w(sp + 0x18, 1.5f), w(sp + 0x1C, 1.5f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture fx(c.joint);
    // A quiet NaN with a payload, negative zero and the smallest denormal: values that a copy
    // through float arithmetic could change but a word copy must not.
    fx.f.set_u32(kOffset, 0x7FC00123);
    fx.f.set_u32(kOffset + 4, 0x80000000);
    fx.f.set_u32(kOffset + 8, 0x00000001);
    // r29 to r31 belong to the caller. Recognizable values let the frame check see them saved and
    // the checks at the end see them restored.
    fx.f.cpu().regs.gpr[29] = 0x29292929;
    fx.f.cpu().regs.gpr[30] = 0x30303030;
    fx.f.cpu().regs.gpr[31] = 0x31313131;
    const auto log = fx.run(c.joint_arg, c.offset_arg, kResult);
    EXPECT_EQ(heap_stores(log), c.heap);
    std::vector<std::string> frame = stack_stores(log);
    // The LR word (stored by the runtime too), the back chain, r31, r30, r29.
    std::vector<std::string> expected = {wb(sp, kStackTop), wb(sp + 0x3C, 0x31313131), wb(sp + 0x38, 0x30303030),
                                         wb(sp + 0x34, 0x29292929)};
    for (const std::string& s : c.frame) expected.push_back(s);
    // Stores to the LR slot are dropped because the runtime writes there as well; its final
    // content is checked separately below.
    std::erase_if(frame, [](const std::string& s) { return s.rfind(fmt::format("{:08X}", kStackTop + 4), 0) == 0; });
    EXPECT_EQ(frame, expected);
    EXPECT_EQ(rt::read32(fx.f.cpu(), kStackTop + 4), testing::kReturnAddress);
    EXPECT_EQ(fx.f.cpu().regs.gpr[31], 0x31313131u);
    EXPECT_EQ(fx.f.cpu().regs.gpr[29], 0x29292929u);
  }
}

// The translation is stored over the offset before the sums are formed, so the given 100, 200 and
// 300 are lost and each component is added to itself: 3.0 gives 6.0 and -4.5 gives -9.0. A port
// that reads the offset early would give 103.0 for x.
TEST(JointWorldPosition, SameOffsetAndResultOnTheIdentityPathDoublesTheTranslation) {
  Fixture fx(JointShape{});
  fx.offset(100.0f, 200.0f, 300.0f);
  fx.run(kJoint, kOffset, kOffset);
  EXPECT_EQ(rt::read32(fx.f.cpu(), kOffset), std::bit_cast<u32>(6.0f));
  EXPECT_EQ(rt::read32(fx.f.cpu(), kOffset + 4), std::bit_cast<u32>(-9.0f));
  EXPECT_EQ(rt::read32(fx.f.cpu(), kOffset + 8), std::bit_cast<u32>(2.0e-3f));
}

TEST(JointWorldPosition, MissingResultOnATranslationPathIsAsserted) {
  struct Case {
    const char* name;
    bool offset;
    u32 lr;
  };
  // These are the two paths on which a parentless joint stores its translation. Both pass the
  // assertion the same three arguments, so the return address alone tells which one reported.
  for (const Case& c : {Case{"no offset", false, 0x8000B334}, Case{"identity", true, 0x8000B43C}}) {
    SCOPED_TRACE(c.name);
    Fixture fx(JointShape{});
    fx.offset(1, 2, 3);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { fx.run(kJoint, c.offset ? kOffset : 0, 0); }),
              "assertion reported");
    const auto calls = fx.f.calls_to(guest::__assert);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), 0x804D3710u);
    EXPECT_EQ(calls[0].arg(4), 980u);
    EXPECT_EQ(calls[0].arg(5), 0x803BA040u);
    EXPECT_EQ(calls[0].lr, c.lr);
  }
}

// ---- lockstep

std::unique_ptr<sub12::Bench> make_bench() {
  auto b = std::make_unique<sub12::Bench>(guest_code_sub16_joint_blend(),
                                          std::vector<std::string_view>{"vantor/lb/lb_00B0"});
  add_joint_stand_ins(*b);
  lay_constants([&](u32 a, u32 v) { b->w32(a, v); });
  return b;
}

TEST(JointWorldPositionLockstep, EveryPathMatchesItsGuestCode) {
  struct Case {
    const char* name;
    JointShape joint;
    bool has_joint, offset;
    f32 v[3];
    bool same_vectors;
    // Replaces Z by 0.0 for one case, so that signed zeros can be compared with it.
    bool zero_z = false;
  };
  // With Z at zero, -0.0 and 0.0 both compare equal to it: the rotation of signed zeros still
  // counts as identity, and the offset of signed zeros still skips the multiplication. A
  // comparison of bits would take the other path in both cases.
  const Case cases[] = {
      {"no joint", {}, false, true, {kNaN, -0.0f, 1.0e-40f}, false},
      {"parented, stale, offset", {true, 0x40}, true, true, {1, 2, 3}, false},
      {"parented, never recomputed", {true, 0x00800040}, true, true, {1, 2, 3}, false},
      {"parented, no offset", {true, 0x40}, true, false, {}, false},
      {"parented, offset equal to Z", {true, 0x40}, true, true, {0.25f, 0.25f, 0.25f}, false},
      {"parented, NaN offset", {true, 0}, true, true, {0.25f, kNaN, 0.25f}, false},
      {"root, no offset", {false, 0x40}, true, false, {}, false},
      {"root, identity", {false, 0x40}, true, true, {1.0e30f, -4.5f, -1.0e-3f}, false},
      {"root, identity, same vectors", {false, 0x40}, true, true, {1, 2, 3}, true},
      {"root, signed zeros against a zero Z", {false, 0, {-0.0f, 0.0f, -0.0f, kNaN}}, true, true, {1, 2, 3}, false,
       true},
      {"parented, negative zero offset against a zero Z", {true, 0x40}, true, true, {-0.0f, 0.0f, -0.0f}, false,
       true},
      {"root, scaled, stale", {false, 0x40, {0.25f, 0.25f, 0.25f, 0}, {1.5f, 1.5f, kNaN}}, true, true, {1, 2, 3},
       false},
      {"root, rotated", {false, 0, {0.25f, 0.5f, 0.25f, 0}}, true, true, {1, 2, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The callback prepares a bench completely, memory as well as registers, because nothing
    // carries over from the previous case.
    sub12::check_both_modes(make_bench, lb_8000B1CC, [&](sub12::Bench& b) {
      lay_joint([&](u32 a, u32 v) { b.w32(a, v); }, c.joint);
      b.vec(kOffset, c.v[0], c.v[1], c.v[2]);
      b.cpu().regs.gpr[3] = c.has_joint ? kJoint : 0;
      b.cpu().regs.gpr[4] = c.offset ? kOffset : 0;
      // Passing the offset's address as the result repeats the aliasing case, this time against
      // the guest code.
      b.cpu().regs.gpr[5] = c.same_vectors ? kOffset : kResult;
      // Has to run after make_bench, which has already laid 0.25 at this address.
      if (c.zero_z) b.w32(kZ, 0);
    });
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
