// The joint turn about a world-space axis on the port fixture: its calls and
// frame addresses on the quaternion and Euler paths, the negated angle, the
// rotation's block copies and the dirty marking.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

// The turn gets its joint matrix from fn_80020AEC, so JointTurn stubs that call while
// UnscaledJointMatrix runs the function itself.
constexpr u32 fn_80020AEC = 0x80020AEC, fn_8002113C = 0x8002113C;

namespace callee {
constexpr u32 PSMTXTranspose = 0x803422D0, PSMTXMultVec = 0x80342AA8, PSMTXRotAxisRad = 0x80342530;
constexpr u32 TUL_MtxQuat = 0x8037A230, PSMTXConcat = 0x80342204, MatToQuat = 0x8037E708;
constexpr u32 TUL_MkRotationMtx = 0x8037A120, TUL_QuatLib_8037EB28 = 0x8037EB28;
}  // namespace callee

constexpr u32 kJoint = 0x80610000, kAxis = 0x80611000;

TEST(JointTurn, TurnsByTheNegatedAngleAndStoresTheRotationBack) {
  struct Case {
    const char* name;
    u32 flags;
    bool quaternion, marks, rebuilds;
  };
  // Bit 0x20000 selects the quaternion path and 0x40 means stale. A stale joint is rebuilt first
  // and not marked again. 0x00820040 also carries 0x00800000, which overrides the staleness, so
  // that case expects a marking and no rebuild. 0x02000000 suppresses the marking.
  const Case cases[] = {{"Euler", 0, false, true, false},
                        {"Euler, stale", 0x40, false, false, true},
                        {"Euler, no dirty marking", 0x02000000, false, false, false},
                        {"quaternion", 0x20000, true, true, false},
                        {"quaternion, never recomputed", 0x00820040, true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/lb/lb_020A");
    // The guest code's calls, in the order of its steps.
    const u32 a = guest::__assert;
    // A call planted at index i returns to offset 4 * i + 4. The two PSMTXConcat entries sit at 8
    // and 13, which gives the 36 and 56 expected below, so adding or moving an entry changes those
    // numbers.
    sub8::plant_calls(
        f.cpu(), {fn_8002113C,
                  {guest::TUL_JObjSetupMatrixSub, fn_80020AEC, callee::PSMTXTranspose, callee::PSMTXMultVec,
                   callee::PSMTXRotAxisRad, a, a, callee::TUL_MtxQuat, callee::PSMTXConcat, callee::MatToQuat, a, a,
                   callee::TUL_MkRotationMtx, callee::PSMTXConcat, callee::TUL_QuatLib_8037EB28, a, a,
                   guest::TUL_JObjSetMtxDirtySub}});
    f.set_u32(kJoint + 0x14, c.flags);
    // These are signalling NaNs: a copy converted through host floating point could set the quiet
    // bit, turning 0x7FA00000 into 0x7FE00000, and the word comparison would fail.
    for (u32 i = 0; i < 4; ++i) f.set_u32(kJoint + 28 + 4 * i, 0x7FA00000 + i);  // NaN bits travel as words
    stub_all(f, {guest::TUL_JObjSetupMatrixSub, fn_80020AEC, callee::PSMTXTranspose, callee::PSMTXMultVec,
                 callee::PSMTXRotAxisRad, callee::TUL_MtxQuat, callee::PSMTXConcat, callee::TUL_MkRotationMtx,
                 guest::TUL_JObjSetMtxDirtySub});
    // The decomposers write the new rotation into T.
    auto t_of = std::make_shared<std::vector<u32>>();
    for (const u32 decomposer : {callee::MatToQuat, callee::TUL_QuatLib_8037EB28})
      f.stub(decomposer, [t_of](rt::Cpu& cpu) {
        // T is read before it is overwritten, so t_of holds what the guest code copied from the
        // joint. The shared pointer lets the stub fill the vector the test reads after the call.
        for (u32 i = 0; i < 4; ++i) t_of->push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
        for (u32 i = 0; i < 4; ++i) rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, 0x3F000000 + i);
      });
    f.cpu().regs.gpr[3] = kJoint;
    f.cpu().regs.gpr[4] = kAxis;
    f.cpu().regs.fpr[1].ps0 = 1.0 / 3.0;
    f.call(fn_8002113C);
    // T has its own frame slot for each form. The 48-byte matrices at sp + 124, sp + 172 and sp +
    // 220 lie back to back.
    const u32 sp = kStackTop - 288, t = c.quaternion ? sp + 96 : sp + 112;
    std::vector<std::string> expected;
    if (c.rebuilds) expected.push_back(call_text(guest::TUL_JObjSetupMatrixSub, {kJoint}));
    expected.push_back(call_text(fn_80020AEC, {kJoint, sp + 36}));
    expected.push_back(call_text(callee::PSMTXTranspose, {sp + 36, sp + 36}));
    // The transpose of a scale-free rotation is its inverse, so this product takes the world-space
    // axis into the joint's space, and the result at sp + 84 feeds the axis rotation.
    expected.push_back(call_text(callee::PSMTXMultVec, {sp + 36, kAxis, sp + 84}));
    expected.push_back(call_text(callee::PSMTXRotAxisRad, {sp + 172, sp + 84}));
    if (c.quaternion) {
      expected.push_back(call_text(callee::TUL_MtxQuat, {sp + 220, t}));
      expected.push_back(call_text(callee::PSMTXConcat, {sp + 220, sp + 172, sp + 124}));
      expected.push_back(call_text(callee::MatToQuat, {sp + 124, t}));
    } else {
      expected.push_back(call_text(callee::TUL_MkRotationMtx, {sp + 220, t}));
      expected.push_back(call_text(callee::PSMTXConcat, {sp + 220, sp + 172, sp + 124}));
      expected.push_back(call_text(callee::TUL_QuatLib_8037EB28, {sp + 124, t}));
    }
    if (c.marks) expected.push_back(call_text(guest::TUL_JObjSetMtxDirtySub, {kJoint}));
    // Each number is how many integer arguments go into the text, matching the lists above. The
    // angle is a float argument and is checked separately.
    EXPECT_EQ(call_texts(f, {{guest::TUL_JObjSetupMatrixSub, 1},
                             {fn_80020AEC, 2},
                             {callee::PSMTXTranspose, 2},
                             {callee::PSMTXMultVec, 3},
                             {callee::PSMTXRotAxisRad, 2},
                             {callee::TUL_MtxQuat, 2},
                             {callee::PSMTXConcat, 3},
                             {callee::MatToQuat, 2},
                             {callee::TUL_MkRotationMtx, 2},
                             {callee::TUL_QuatLib_8037EB28, 2},
                             {guest::TUL_JObjSetMtxDirtySub, 1}}),
              expected);
    // Each rotation form's product from a site of its own.
    EXPECT_EQ(testing::return_offsets(f, fn_8002113C, callee::PSMTXConcat),
              (std::vector<u32>{c.quaternion ? 36u : 56u}));
    // One third has no exact single, so the expected value differs from the double put in f1 and
    // shows the rounding.
    EXPECT_EQ(f.calls_to(callee::PSMTXRotAxisRad)[0].farg(1), -f64(f32(1.0 / 3.0))) << "minus the angle, as a single";
    EXPECT_EQ(*t_of, (std::vector<u32>{0x7FA00000, 0x7FA00001, 0x7FA00002, 0x7FA00003})) << "the rotation's words in T";
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(f.cpu(), kJoint + 28 + 4 * i), 0x3F000000 + i);
  }
}

// The scale-free matrix asserts a null joint, a joint without a parent and
// an ancestor whose parent is gone when it is read again, each from its own
// site; an assertion does not return.
TEST(UnscaledJointMatrix, EachMissingJointAssertsFromItsOwnSite) {
  constexpr u32 SetupMatrix = 0x80007D68, InverseConcat = 0x80379598, VecMag = 0x80342DFC, Copy = 0x803421D0;
  constexpr u32 kParent = kJoint + 0x100, kGrand = kJoint + 0x200, kOut = 0x80612000;
  constexpr u32 kFileName = 0x804D3850, kNotNull = 0x804D3858;
  const u32 a = guest::__assert;
  // The guest code's calls, in the order of its steps.
  const std::vector<u32> listing{a,           SetupMatrix, a,      SetupMatrix,        InverseConcat,
                                 VecMag,      SetupMatrix, a,      SetupMatrix,        InverseConcat,
                                 SetupMatrix, Copy,        VecMag, callee::PSMTXConcat};
  // Gives the return offset of the k-th assertion, counted from 0, or 0 if there is none. The
  // assertions are at listing indices 0, 2 and 7, so k = 2 gives 4 * 7 + 4 = 32.
  const auto after_assert = [&listing](u32 k) {
    u32 seen = 0;
    for (u32 i = 0; i < listing.size(); ++i)
      if (listing[i] == guest::__assert && seen++ == k) return 4 * i + 4;
    return 0u;
  };
  struct Case {
    const char* name;
    u32 joint;
    bool parent;
    u32 site;
    u32 setups;  // matrix set-ups made before the assertion
  };
  // The last number counts the SetupMatrix entries ahead of that assertion in the listing: none,
  // one, then three.
  const Case cases[] = {{"null joint", 0, false, 0, 0},
                        {"no parent", kJoint, false, 1, 1},
                        {"the ancestor's parent gone when read again", kJoint, true, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/lb/lb_020A");
    sub8::plant_calls(f.cpu(), {fn_80020AEC, listing});
    stub_all(f, {InverseConcat, VecMag, Copy, callee::PSMTXConcat});
    f.set_u32(kJoint + 0x0C, c.parent ? kParent : 0);
    f.set_u32(kParent + 0x0C, kGrand);
    // The ancestor's set-up (the third) takes its parent away.
    f.stub(SetupMatrix, [n = 0](rt::Cpu& cpu) mutable {
      if (++n == 3) rt::write32(cpu, kParent + 0x0C, 0);
    });
    // Throwing leaves the guest code at the assertion, so it cannot run on with the null pointer
    // and make further calls.
    f.stub(a, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    f.cpu().regs.gpr[3] = c.joint;
    f.cpu().regs.gpr[4] = kOut;
    EXPECT_THROW(f.call(fn_80020AEC), std::runtime_error);
    const auto asserts = f.calls_to(a);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].lr, fn_80020AEC + after_assert(c.site));
    // These arguments are the same in all three cases, so the return address is what tells the
    // sites apart.
    EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::vector<u32>{kFileName, 1144, kNotNull}));
    EXPECT_EQ(f.calls_to(SetupMatrix).size(), c.setups);
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
