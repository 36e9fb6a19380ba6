// The joint turn about a world-space axis on the port fixture: its calls and
// frame addresses on the quaternion and Euler paths, the negated angle, the
// rotation's block copies and the dirty marking.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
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
    sub8::plant_calls(
        f.cpu(), {fn_8002113C,
                  {guest::TUL_JObjSetupMatrixSub, fn_80020AEC, callee::PSMTXTranspose, callee::PSMTXMultVec,
                   callee::PSMTXRotAxisRad, a, a, callee::TUL_MtxQuat, callee::PSMTXConcat, callee::MatToQuat, a, a,
                   callee::TUL_MkRotationMtx, callee::PSMTXConcat, callee::TUL_QuatLib_8037EB28, a, a,
                   guest::TUL_JObjSetMtxDirtySub}});
    f.set_u32(kJoint + 0x14, c.flags);
    for (u32 i = 0; i < 4; ++i) f.set_u32(kJoint + 28 + 4 * i, 0x7FA00000 + i);  // NaN bits travel as words
    stub_all(f, {guest::TUL_JObjSetupMatrixSub, fn_80020AEC, callee::PSMTXTranspose, callee::PSMTXMultVec,
                 callee::PSMTXRotAxisRad, callee::TUL_MtxQuat, callee::PSMTXConcat, callee::TUL_MkRotationMtx,
                 guest::TUL_JObjSetMtxDirtySub});
    // The decomposers write the new rotation into T.
    auto t_of = std::make_shared<std::vector<u32>>();
    for (const u32 decomposer : {callee::MatToQuat, callee::TUL_QuatLib_8037EB28})
      f.stub(decomposer, [t_of](rt::Cpu& cpu) {
        for (u32 i = 0; i < 4; ++i) t_of->push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
        for (u32 i = 0; i < 4; ++i) rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, 0x3F000000 + i);
      });
    f.cpu().regs.gpr[3] = kJoint;
    f.cpu().regs.gpr[4] = kAxis;
    f.cpu().regs.fpr[1].ps0 = 1.0 / 3.0;
    f.call(fn_8002113C);
    const u32 sp = kStackTop - 288, t = c.quaternion ? sp + 96 : sp + 112;
    std::vector<std::string> expected;
    if (c.rebuilds) expected.push_back(call_text(guest::TUL_JObjSetupMatrixSub, {kJoint}));
    expected.push_back(call_text(fn_80020AEC, {kJoint, sp + 36}));
    expected.push_back(call_text(callee::PSMTXTranspose, {sp + 36, sp + 36}));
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
    EXPECT_EQ(f.calls_to(callee::PSMTXRotAxisRad)[0].farg(1), -f64(f32(1.0 / 3.0))) << "minus the angle, as a single";
    EXPECT_EQ(*t_of, (std::vector<u32>{0x7FA00000, 0x7FA00001, 0x7FA00002, 0x7FA00003})) << "the rotation's words in T";
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(f.cpu(), kJoint + 28 + 4 * i), 0x3F000000 + i);
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
