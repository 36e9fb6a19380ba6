// Fighter model matrices on the port fixture: the scale-correction matrix of
// the fighter joint class, the polygon class's choice of set-up, the rigid
// and shared-vertex set-ups' marks and loads, the envelope set-up's
// ten-matrix limit, and the small class helpers.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_model_matrices_test {
namespace {

// Runs guest routines by address on an emulated PowerPC and judges them by the calls they make and
// the memory they leave. MtxRig links a global pointer to a fighter, stubs the callees and gives
// each expected call its own return address. A test writes the fields its case turns on, puts
// arguments in gpr 3 and up, calls one address and reads the call log. The matrix callees are
// stubs, so the checks follow matrix addresses from one call to the next rather than matrix
// contents.
constexpr u32 kMakePos = 0x800735BC, kSetupMtx = 0x80074048, kRigid = 0x80073830, kShared = 0x800739B8;
constexpr u32 kEnvelope = 0x80073CA8, kToJObj = 0x80073758, kPObjOn = 0x80074148, kPObjOff = 0x80074170;
constexpr u32 kSetState = 0x80074A4C, kGetState = 0x80074A74;

// The rig stubs these callees, so their arguments can be read but their work is not done. A
// routine that needs an answer from one of them gets it from the stub's body.
constexpr u32 kScale = 0x80342668, kConcat = 0x80342204, kInverse = 0x80379310, kAssert = 0x80388220;
constexpr u32 kCurrent = 0x80372314, kGetMark = 0x8036E080, kSetMark = 0x8036E04C, kClearMark = 0x8036E034;
constexpr u32 kCurMtx = 0x80341510, kPosMtx = 0x80341494, kNrmMtx = 0x803414D0, kTexMtx = 0x8034154C;
constexpr u32 kTObjByType = 0x8035EE68, kInvTranspose = 0x80379A20, kNodeMtx = 0x803742AC;
constexpr u32 kPosNrmId = 0x8037A8AC, kTexId = 0x80360F24, kScaledAdd = 0x8037A54C, kBlendCount = 0x8037E3A0;
constexpr u32 kSetupMatrix = 0x80373078, kChangeClass = 0x80382400, kPObjDefault = 0x8036BF70;

// A matrix of three rows of four floats takes 0x30 bytes, so the byte at +0x30 lies just behind
// it. Its top bit, 0x80, says that the matrix is valid: the position routine sets or clears it and
// the set-ups read it.
constexpr u32 kCorrection = 0x80459240;
// Goes up by one for each position, normal or texture matrix loaded, so a rigid set-up that loads
// one of each adds 3.
constexpr u32 kCounter = 0x80407224;
constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kJoint = 0x80520000;
constexpr u32 kParentPos = 0x80530000, kParentSetup = 0x80531000;
constexpr u32 kM = 0x80540000, kV = 0x80541000, kPObj = 0x80542000;

// Owns one machine with its memory and call log. Table tests that count calls build a new rig for
// each row, because the log would otherwise still hold the calls of the row before.
struct MtxRig {
  MtxRig() {
    f.register_unit("vantor/ft/ftparts");
    // The position routine reaches the scale through this chain: the global holds the object, the
    // object's word at +0x2C the fighter, and the fighter's float at +0x3C the scale.
    f.set_u32(0x804D7814, kGObj);
    f.set_u32(kGObj + 0x2C, kFighter);
    // Both parent methods are called through pointers whose low bits are set here on purpose. A
    // PowerPC branch through a register ignores the two lowest bits, so 0x80530001 must still
    // arrive at 0x80530000, the address the tests look for.
    f.set_u32(0x8040674C, kParentPos | 1);
    f.set_u32(0x804063D8, kParentSetup | 2);
    // These stubs have no body. A test that needs output from one, such as the slot marks or a
    // thrown assertion, stubs the address again before its call.
    for (u32 a : {kScale, kConcat, kInverse, kAssert, kGetMark, kSetMark, kClearMark, kCurMtx, kPosMtx, kNrmMtx,
                  kTexMtx, kInvTranspose, kScaledAdd, kBlendCount, kSetupMatrix, kChangeClass, kPObjDefault,
                  kParentPos, kParentSetup})
      f.stub(a);
    f.stub(kCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
    // The answers are read through the captured pointer when the stub runs, so a test may set t1
    // and t2 after construction. The rig must therefore stay at the address where it was built.
    f.stub(kTObjByType, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 1 ? t1 : t2; });
    // Zero means that there is no model-node matrix, which keeps the envelope on its shorter path
    // unless a test replaces this stub.
    f.stub(kNodeMtx, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    // Turns a matrix index into a load id. A position matrix has three rows, so index 9, the tenth
    // matrix, gets id 27.
    f.stub(kPosNrmId, [](rt::Cpu& c) { c.regs.gpr[3] = 3 * c.regs.gpr[3]; });
    f.stub(kTexId, [](rt::Cpu& c) { c.regs.gpr[3] = 30 + 3 * c.regs.gpr[3]; });
    using skeleton_test::kPointerCall;
    using skeleton_test::plant_calls;
    // The place in the list fixes the return address: entry n returns to the routine's start plus
    // 4 * (n + 1). The two kConcat entries here are 5 and 7, so they return to +24 and +32, which
    // tells the two calls apart.
    plant_calls(f, kMakePos, {kPointerCall, kAssert, kAssert, kAssert, kScale, kConcat, kInverse, kConcat});
    // The rigid set-up stands here twice because two branches reach it: entry 2 for geometry kind
    // 0 and entry 3 for kind 1.
    plant_calls(f, kSetupMtx, {kPointerCall, kShared, kRigid, kRigid, kEnvelope});
    plant_calls(f, kRigid, {kCurrent, kGetMark, kSetMark, kCurMtx, kPosMtx, kTObjByType, kTObjByType, kConcat,
                            kInvTranspose, kNrmMtx, kTexMtx});
    // Tests refer to these entries by number: 2 and 3 are the texture queries, 6 and 7 the list
    // checks, 8 the refresh inside a blend and 13 the refresh of a single joint. Inserting an
    // entry shifts the numbers passed to site().
    plant_calls(f, kEnvelope, {kCurrent, kClearMark, kTObjByType, kTObjByType, kNodeMtx, kPosNrmId, kAssert, kAssert,
                               kSetupMatrix, kAssert, kAssert, kConcat, kScaledAdd, kSetupMatrix, kConcat,
                               kBlendCount, kConcat, kConcat, kPosMtx, kConcat, kInvTranspose, kNrmMtx, kTexId,
                               kTexMtx});
    plant_calls(f, kToJObj, {kChangeClass});
    plant_calls(f, kPObjOn, {kPObjDefault});
    plant_calls(f, kPObjOff, {kPObjDefault});
  }
  // Runs the envelope pass over the shape whose element list starts at
  // `elements`, for the view matrix in `mode`.
  void run_envelope(u32 elements, u32 mode) {
    // The same word holds the second joint for the shared-vertex set-up. Which reading applies
    // depends on the geometry kind in the flags at +0xC.
    f.set_u32(kPObj + 0x14, elements);
    auto& r = f.cpu().regs;
    r.gpr[3] = kPObj;
    r.gpr[4] = kV;
    r.gpr[6] = mode;
    f.call(kEnvelope);
  }
  u32 t1 = 0, t2 = 0;
  testing::PortFixture f;
};

class FtModelMatrices : public ::testing::Test, public MtxRig {};

TEST_F(FtModelMatrices, PositionMatrixWithoutCorrectionClearsTheValidBit) {
  // A scale of exactly 1 needs no correction, so the parent's matrix is the whole result.
  f.set_f32(kFighter + 0x3C, 1.0f);
  // 0xC1 holds the valid bit and two unrelated bits. Clearing just the valid bit must leave 0x41,
  // which shows that the neighbours survive.
  f.set_u8(kCorrection + 0x30, 0xC1);
  auto& r = f.cpu().regs;
  r.gpr[3] = kJoint;
  r.gpr[4] = 0x1234;
  r.gpr[5] = kM;
  f.call(kMakePos);
  ASSERT_EQ(f.calls_to(kParentPos).size(), 1u);
  const auto p = f.calls_to(kParentPos)[0];
  EXPECT_EQ(p.arg(3), kJoint);
  EXPECT_EQ(p.arg(4), 0x1234u);
  EXPECT_EQ(p.arg(5), kM);
  EXPECT_EQ(rt::read8(f.cpu(), kCorrection + 0x30), 0x41);
  EXPECT_TRUE(f.calls_to(kScale).empty());
}

TEST_F(FtModelMatrices, PositionMatrixBuildsTheCorrectionFromTheInverseScale) {
  // NaN compares unequal to 1, so it has to take the same path as a real scale of 2 and build the
  // correction.
  for (const f32 s : {2.0f, std::numeric_limits<f32>::quiet_NaN()}) {
    MtxRig x;
    x.f.set_f32(kFighter + 0x3C, s);
    x.f.set_u8(kCorrection + 0x30, 0x01);
    x.f.set_f32(kJoint + 0x2C, 3.0f);
    x.f.set_f32(kJoint + 0x30, 0.5f);
    x.f.set_f32(kJoint + 0x34, 7.0f);
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kJoint;
    r.gpr[5] = kM;
    x.f.call(kMakePos);
    ASSERT_EQ(x.f.calls_to(kScale).size(), 1u) << s;
    const auto sc = x.f.calls_to(kScale)[0];
    EXPECT_EQ(sc.arg(3), sc.sp + 0x2C);
    // The reciprocal is taken in single precision and then widened, so the expected value is
    // f64(1.0f / 3.0f) and not the double 1.0 / 3.0.
    EXPECT_EQ(sc.farg(1), f64(1.0f / 3.0f));
    EXPECT_EQ(sc.farg(2), 2.0);
    EXPECT_EQ(sc.farg(3), f64(1.0f / 7.0f));
    std::vector<std::string> order;
    for (const auto& c : x.f.calls()) {
      if (c.target == kConcat) order.push_back(fmt::format("concat {:08X} {:08X} {:08X}", c.arg(3), c.arg(4), c.arg(5)));
      if (c.target == kInverse) order.push_back(fmt::format("inverse {:08X} {:08X}", c.arg(3), c.arg(4)));
    }
    const u32 tmp = sc.sp + 0x2C;
    // The correction becomes M times the inverse scale times the inverse of M. One stack matrix
    // serves twice: it first holds the scale and is then overwritten by the inverse, so the first
    // product has to be finished before the inversion.
    EXPECT_EQ(order, (std::vector<std::string>{fmt::format("concat {:08X} {:08X} {:08X}", kM, tmp, kCorrection),
                                               fmt::format("inverse {:08X} {:08X}", kM, tmp),
                                               fmt::format("concat {:08X} {:08X} {:08X}", kCorrection, tmp, kCorrection)}));
    EXPECT_EQ(rt::read8(x.f.cpu(), kCorrection + 0x30), 0x81);
    EXPECT_TRUE(x.f.calls_to(kAssert).empty());
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(x.f, 0x800735BCu, 0x80342204u), (std::vector<u32>{24, 32}));
  }
}

// A null joint with a scale correction to make stops at the first of the
// three scale reads' checks (z, line 901): the parent's matrix is made first.
TEST_F(FtModelMatrices, PositionMatrixOfANullJointStopsAtTheFirstScaleRead) {
  f.set_f32(kFighter + 0x3C, 2.0f);
  // The throw ends the guest call at the assertion. With the rig's plain stub the routine would go
  // on to the next scale reads and log further assertions.
  f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  auto& r = f.cpu().regs;
  r.gpr[3] = 0;
  r.gpr[5] = kM;
  EXPECT_THROW(f.call(kMakePos), std::runtime_error);
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kParentPos);
  const testing::StubCall stop = f.calls()[1];
  EXPECT_EQ(stop.target, kAssert);
  EXPECT_EQ(stop.arg(3), 0x804D3A30u);
  EXPECT_EQ(stop.arg(4), 901u);
  EXPECT_EQ(stop.arg(5), 0x803C0A00u);
  // Entry 1 is the first of the three planted assertions, so the return address shows which of the
  // scale checks fired.
  EXPECT_EQ(stop.lr, skeleton_test::site(kMakePos, 1));
}

TEST_F(FtModelMatrices, PolygonSetUpFollowsTheCorrectionBitAndTheGeometryKind) {
  struct Case {
    u8 valid;
    u16 flags;
    u32 second;
    u32 target;  // 0: none
  };
  // Bits 0x3000 of the flags choose the kind: 0 is shared when the word at +0x14 is set and rigid
  // when it is null, 0x1000 is rigid either way, 0x2000 is the envelope and 0x3000 makes no call.
  // 0x2FFF and 0xC000 show that the other bits are ignored. A clear valid bit goes to the parent
  // before the kind matters.
  const Case cases[] = {
      {0x00, 0x2000, 0, kParentSetup}, {0x80, 0x0000, 0x80550000, kShared}, {0x80, 0x0000, 0, kRigid},
      {0x80, 0x1000, 0x80550000, kRigid}, {0x80, 0x2FFF, 0, kEnvelope},    {0x80, 0x3000, 0, 0},
      {0x80, 0xC000, 0x80550000, kShared},
  };
  for (const Case& c : cases) {
    MtxRig x;
    // The three set-ups are stubbed as well, so that the choice runs alone and the log holds one
    // call at most.
    for (u32 t : {kShared, kRigid, kEnvelope}) x.f.stub(t);
    x.f.set_u8(kCorrection + 0x30, c.valid);
    x.f.set_u16(kPObj + 0xC, c.flags);
    x.f.set_u32(kPObj + 0x14, c.second);
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kPObj;
    r.gpr[4] = kV;
    r.gpr[5] = kM;
    r.gpr[6] = 0x04000000;
    x.f.call(kSetupMtx);
    const std::string label = fmt::format("{:02X} {:04X} {:X}", c.valid, c.flags, c.second);
    ASSERT_EQ(x.f.calls().size(), c.target ? 1u : 0u) << label;
    if (!c.target) continue;
    const auto call = x.f.calls()[0];
    EXPECT_EQ(call.target, c.target) << label;
    // The four arguments must arrive unchanged whichever set-up is chosen, the parent's included.
    EXPECT_EQ(call.arg(3), kPObj);
    EXPECT_EQ(call.arg(4), kV);
    EXPECT_EQ(call.arg(5), kM);
    EXPECT_EQ(call.arg(6), 0x04000000u);
    // The rigid set-up of kind 0 from the first of its sites, kind 1's from the second.
    if (c.target == kRigid) {
      EXPECT_EQ(call.lr, skeleton_test::site(kSetupMtx, (c.flags & 0x3000) == 0 ? 2 : 3)) << label;
    }
  }
}

TEST_F(FtModelMatrices, RigidSetUpSkipsAMarkedJointAndLoadsByMatrixMode) {
  struct Case {
    u32 marked, type, mode, joint_flags, t1, t2;
    u8 valid;
    u32 positions, normals, textures, counted;
    bool corrected;
  };
  // A slot is skipped when it holds this joint and type 1 together; type 2 on the same joint loads
  // again. Joint bit 0x80 is needed to load a normal, but a texture matrix is still loaded without
  // it, from the same computed normal matrix.
  const Case cases[] = {
      {kJoint, 1, 0, 0x80, 1, 1, 0x80, 0, 0, 0, 0, false},           // already loaded for this joint
      {kJoint, 2, 0x04000000, 0x80, 1, 1, 0x80, 1, 0, 0, 1, false},  // no normals in this render mode
      {0, 1, 0, 0x80, 1, 0, 0x80, 1, 1, 1, 3, true},                  // mode 3
      {0, 1, 0, 0x00, 1, 0, 0x00, 1, 0, 1, 2, false},                 // normal computed, not loaded
      {0, 0, 0, 0x80000080, 0, 0, 0x80, 1, 1, 0, 2, true},            // mode 1 from the joint's top bit
      {0, 0, 0, 0x00000080, 0, 0, 0x80, 1, 0, 0, 1, false},           // mode 0
      {0, 0, 0, 0x00000080, 0, 5, 0x80, 1, 1, 1, 3, true},            // mode 5
  };
  for (const Case& c : cases) {
    MtxRig x;
    x.t1 = c.t1;
    x.t2 = c.t2;
    // The mark is returned through two pointers, the joint by gpr 4 and the type by gpr 5.
    x.f.stub(kGetMark, [c](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], c.marked);
      rt::write32(cpu, cpu.regs.gpr[5], c.type);
    });
    x.f.set_u32(kJoint + 0x14, c.joint_flags);
    x.f.set_u8(kCorrection + 0x30, c.valid);
    // Starting at 40 shows that the routine adds to the counter and does not store a fresh count.
    x.f.set_u32(kCounter, 40);
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kPObj;
    r.gpr[5] = kM;
    r.gpr[6] = c.mode;
    x.f.call(kRigid);
    const std::string label = fmt::format("{:X}/{} mode {:X} flags {:X}", c.marked, c.type, c.mode, c.joint_flags);
    EXPECT_EQ(x.f.calls_to(kPosMtx).size(), c.positions) << label;
    EXPECT_EQ(x.f.calls_to(kNrmMtx).size(), c.normals) << label;
    EXPECT_EQ(x.f.calls_to(kTexMtx).size(), c.textures) << label;
    EXPECT_EQ(rt::read32(x.f.cpu(), kCounter), 40 + c.counted) << label;
    // The matrix mode asks for type 1, then type 2, each from its own site.
    for (const auto& t : x.f.calls_to(kTObjByType)) {
      EXPECT_EQ(t.arg(3), 0u) << label;
      EXPECT_EQ(t.lr, skeleton_test::site(kRigid, t.arg(4) == 1 ? 5 : 6)) << label;
    }
    // The texture queries are made only for render mode 0 and only when the joint is not skipped,
    // so a nonzero mode must leave the log without them.
    EXPECT_EQ(x.f.calls_to(kTObjByType).size(), c.mode == 0 && c.positions ? 2u : 0u) << label;
    const auto get = x.f.calls_to(kGetMark).at(0);
    EXPECT_EQ(get.arg(3), 0u);
    EXPECT_EQ(get.arg(4), get.sp + 0x50);
    EXPECT_EQ(get.arg(5), get.sp + 0x4C);
    if (!c.positions) {
      EXPECT_TRUE(x.f.calls_to(kSetMark).empty()) << label;
      continue;
    }
    const auto set = x.f.calls_to(kSetMark).at(0);
    EXPECT_EQ(set.arg(3), 0u);
    EXPECT_EQ(set.arg(4), kJoint);
    // Type 1 with the current joint is the pair that the skip looks for, so the next polygon on
    // the same joint can leave its matrices as they are.
    EXPECT_EQ(set.arg(5), 1u);
    EXPECT_EQ(x.f.calls_to(kPosMtx)[0].arg(3), kM);
    EXPECT_EQ(x.f.calls_to(kPosMtx)[0].arg(4), 0u);
    EXPECT_EQ(x.f.calls_to(kCurMtx).at(0).arg(3), 0u);
    const bool any_normal = !x.f.calls_to(kInvTranspose).empty();
    if (any_normal) {
      const auto it = x.f.calls_to(kInvTranspose)[0];
      // With the valid bit set, the correction is first multiplied with the position matrix into a
      // stack matrix, and the normal matrix is derived from that product. Without it the position
      // matrix is used directly.
      EXPECT_EQ(it.arg(3), c.corrected ? it.sp + 0x18 : kM) << label;
      EXPECT_EQ(it.arg(4), it.sp + 0x54) << label;
      if (c.corrected) {
        const auto cc = x.f.calls_to(kConcat).at(0);
        EXPECT_EQ(cc.arg(3), kCorrection);
        EXPECT_EQ(cc.arg(4), kM);
        EXPECT_EQ(cc.arg(5), cc.sp + 0x18);
      }
    }
    if (c.normals) {
      EXPECT_EQ(x.f.calls_to(kNrmMtx)[0].arg(3), x.f.calls_to(kNrmMtx)[0].sp + 0x54);
      EXPECT_EQ(x.f.calls_to(kNrmMtx)[0].arg(4), 0u);
    }
    if (c.textures) {
      const auto t = x.f.calls_to(kTexMtx)[0];
      // The texture load takes the same inverse-transposed matrix as the normal load, which is why
      // that matrix is computed even when no normal is loaded.
      EXPECT_EQ(t.arg(3), t.sp + 0x54);
      EXPECT_EQ(t.arg(4), 30u);
      EXPECT_EQ(t.arg(5), 0u);
    }
  }
}

// The shared-vertex set-up marks both matrix slots, then loads the position,
// normal and texture matrices of the current joint (slot 0) and of the second
// joint (slot 3) whenever either slot needs them. Its calls are planted in
// the order of its steps, so that each call's site shows which step made it.
TEST_F(FtModelMatrices, SharedVertexSetUpMarksBothSlotsAndLoadsBothMatrices) {
  constexpr u32 kSecond = 0x80550000;
  using skeleton_test::plant_calls;
  using skeleton_test::site;
  // Entries 0 to 4 read and write the marks, 5 and 6 ask for the matrix mode, 7 to 12 load the
  // first joint and 13 to 19 refresh and load the second.
  const std::vector<u32> planted = {kCurrent, kGetMark, kSetMark, kGetMark,      kSetMark, kTObjByType, kTObjByType,
                                    kCurMtx,  kPosMtx,  kConcat,  kInvTranspose, kNrmMtx,  kTexMtx,     kSetupMatrix,
                                    kConcat,  kPosMtx,  kConcat,  kInvTranspose, kNrmMtx,  kTexMtx};
  struct Case {
    const char* what;
    u32 marked0, type0, marked1, type1;  // what the two slots hold
    u32 mode, t1, t2, joint_flags, second_flags;
    u8 valid;                // the scale correction's bit
    std::vector<u32> calls;  // positions in `planted`, in call order
    u32 counted;
  };
  // These five steps run in each row: the marks are rewritten even when nothing has to be loaded.
  const std::vector<u32> marks = {0, 1, 2, 3, 4};
  auto then = [&marks](std::vector<u32> more) {
    std::vector<u32> all = marks;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  // Here a slot asks for a load only when its joint and its type both differ, unlike in the rigid
  // set-up. In the second row slot 0 matches by joint and slot 1 by type, so neither loads. A need
  // in one slot loads both joints.
  const Case cases[] = {
      {"both slots hold their joints", kJoint, 1, kSecond, 1, 0, 1, 1, 0x80, 0x40, 0x80, marks, 0},
      {"slot 0 holds its joint with another type", kJoint, 0, 0, 1, 0, 1, 1, 0x80, 0x40, 0x80, marks, 0},
      {"slot 1 holds its joint with another type", 0, 1, kSecond, 0, 0, 1, 1, 0x80, 0x40, 0x80, marks, 0},
      {"slot 0 needs, positions and normals only", 0, 0, kSecond, 1, 0x04000000, 1, 1, 0x80, 0x40, 0x00,
       then({7, 8, 10, 11, 13, 14, 15, 17, 18}), 4},
      {"slot 1 needs, mode 3 with the correction", kJoint, 1, 0, 0, 0, 1, 0, 0x80, 0x40, 0x80,
       then({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}), 6},
      {"both need, mode 5, no normal loads, second joint held", 0, 0, 0, 0, 0, 0, 1, 0x00, 0x00800040, 0x00,
       then({5, 6, 7, 8, 10, 12, 14, 15, 17, 19}), 4},
      {"slot 0 needs, mode 1 from the joint's top bit", 0, 0, kSecond, 1, 0, 0, 0, 0x80000080, 0x40, 0x00,
       then({5, 6, 7, 8, 10, 11, 13, 14, 15, 17, 18}), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MtxRig x;
    plant_calls(x.f, kShared, planted);
    x.t1 = c.t1;
    x.t2 = c.t2;
    x.f.stub(kGetMark, [c](rt::Cpu& cpu) {
      const bool second = cpu.regs.gpr[3] == 1;
      rt::write32(cpu, cpu.regs.gpr[4], second ? c.marked1 : c.marked0);
      rt::write32(cpu, cpu.regs.gpr[5], second ? c.type1 : c.type0);
    });
    x.f.set_u32(kJoint + 0x14, c.joint_flags);
    x.f.set_u32(kSecond + 0x14, c.second_flags);
    x.f.set_u32(kPObj + 0x14, kSecond);
    x.f.set_u8(kCorrection + 0x30, c.valid);
    x.f.set_u32(kCounter, 40);
    auto& r = x.f.cpu().regs;
    r.gpr[3] = kPObj;
    r.gpr[4] = kV;
    r.gpr[5] = kM;
    r.gpr[6] = c.mode;
    x.f.call(kShared);
    std::vector<std::pair<u32, u32>> got, want;
    for (const auto& call : x.f.calls()) got.emplace_back(call.target, call.lr);
    for (const u32 n : c.calls) want.emplace_back(planted[n], site(kShared, n));
    EXPECT_EQ(got, want);
    EXPECT_EQ(rt::read32(x.f.cpu(), kCounter), 40 + c.counted);
    // The routine's frame is 312 bytes, so its locals have fixed addresses that can be named
    // without first reading sp from a call.
    const u32 sp = testing::kStackTop - 312;
    const auto gets = x.f.calls_to(kGetMark), sets = x.f.calls_to(kSetMark);
    ASSERT_EQ(gets.size(), 2u);
    ASSERT_EQ(sets.size(), 2u);
    for (u32 slot = 0; slot < 2; ++slot) {
      EXPECT_EQ(gets[slot].arg(3), slot);
      // Both reads write into the same two locals, so the answer for slot 0 has to be judged
      // before slot 1 is read.
      EXPECT_EQ(gets[slot].arg(4), sp + 0x80);
      EXPECT_EQ(gets[slot].arg(5), sp + 0x7C);
      EXPECT_EQ(sets[slot].arg(3), slot);
      EXPECT_EQ(sets[slot].arg(4), slot == 0 ? kJoint : kSecond);
      EXPECT_EQ(sets[slot].arg(5), 1u);
    }
    const auto pos = x.f.calls_to(kPosMtx);
    if (pos.empty()) continue;
    ASSERT_EQ(pos.size(), 2u);
    EXPECT_EQ(pos[0].arg(3), kM);
    EXPECT_EQ(pos[0].arg(4), 0u);
    EXPECT_EQ(pos[1].arg(3), sp + 0x84);
    EXPECT_EQ(pos[1].arg(4), 3u);
    EXPECT_EQ(x.f.calls_to(kCurMtx).at(0).arg(3), 0u);
    // The second joint's world matrix after the view matrix.
    const auto concats = x.f.calls_to(kConcat);
    // With the correction the first product belongs to the first joint's normal, which moves the
    // second joint's world matrix from product 0 to product 1.
    const auto& world = concats.at(c.valid ? 1 : 0);
    EXPECT_EQ(world.arg(3), kV);
    EXPECT_EQ(world.arg(4), kSecond + 0x44);
    EXPECT_EQ(world.arg(5), sp + 0x84);
    // Each normal matrix from its own source into its own slot of the frame.
    const auto inv = x.f.calls_to(kInvTranspose);
    ASSERT_EQ(inv.size(), 2u);
    EXPECT_EQ(inv[0].arg(3), c.valid ? sp + 0x48 : kM);
    EXPECT_EQ(inv[0].arg(4), sp + 0xE4);
    EXPECT_EQ(inv[1].arg(3), c.valid ? sp + 0x18 : sp + 0x84);
    EXPECT_EQ(inv[1].arg(4), sp + 0xB4);
    if (c.valid) {
      EXPECT_EQ(concats[0].arg(3), kCorrection);
      EXPECT_EQ(concats[0].arg(4), kM);
      EXPECT_EQ(concats[0].arg(5), sp + 0x48);
      EXPECT_EQ(concats[2].arg(3), kCorrection);
      EXPECT_EQ(concats[2].arg(4), sp + 0x84);
      EXPECT_EQ(concats[2].arg(5), sp + 0x18);
    }
    const auto nrm = x.f.calls_to(kNrmMtx);
    for (u32 k = 0; k < nrm.size(); ++k) {
      EXPECT_EQ(nrm[k].arg(3), k == 0 ? sp + 0xE4 : sp + 0xB4);
      EXPECT_EQ(nrm[k].arg(4), k == 0 ? 0u : 3u);
    }
    const auto tex = x.f.calls_to(kTexMtx);
    for (u32 k = 0; k < tex.size(); ++k) {
      EXPECT_EQ(tex[k].arg(3), k == 0 ? sp + 0xE4 : sp + 0xB4);
      EXPECT_EQ(tex[k].arg(4), k == 0 ? 30u : 33u);
      EXPECT_EQ(tex[k].arg(5), 0u);
    }
    // A refresh is made for the second joint alone. The row with flags 0x00800040 expects none,
    // since bit 0x00800000 holds the matrix as it is.
    for (const auto& s : x.f.calls_to(kSetupMatrix)) EXPECT_EQ(s.arg(3), kSecond);
  }
}

TEST_F(FtModelMatrices, EnvelopeLoadsAtMostTenMatrices) {
  // Eleven elements, each with one weight entry of weight 1.0 and its joint.
  constexpr u32 kElements = 0x80560000, kWeights = 0x80561000, kJoints = 0x80570000;
  for (u32 i = 0; i < 11; ++i) {
    const u32 e = kElements + 0x10 * i, w = kWeights + 0x10 * i, j = kJoints + 0x100 * i;
    // Elements and weight entries are linked through their first word. An element's second word
    // leads to its weights, and a weight entry holds the joint at +4 and the weight at +8.
    f.set_u32(e + 0x0, i + 1 < 11 ? e + 0x10 : 0);
    f.set_u32(e + 0x4, w);
    f.set_u32(w + 0x0, 0);
    f.set_u32(w + 0x4, j);
    f.set_f32(w + 0x8, 1.0f);
    f.set_u32(j + 0x14, 0x00800000);  // held: no refresh
  }
  run_envelope(kElements, 0x04000000);  // positions only
  const auto pos = f.calls_to(kPosMtx);
  ASSERT_EQ(pos.size(), 10u);
  // The ids run 0, 3, 6 up to 27. The eleventh element would need id 30, where the texture matrix
  // ids begin.
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(pos[i].arg(4), 3 * i) << i;
  // Weight 1.0 without a model-node matrix: view x the world matrix itself.
  std::vector<std::string> concats;
  for (const auto& c : f.calls_to(kConcat)) concats.push_back(fmt::format("{:08X} {:08X}", c.arg(3), c.arg(4)));
  ASSERT_EQ(concats.size(), 10u);
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(concats[i], fmt::format("{:08X} {:08X}", kV, kJoints + 0x100 * i + 0x44));
  EXPECT_TRUE(f.calls_to(kNrmMtx).empty());
  EXPECT_TRUE(f.calls_to(kTexMtx).empty());
  EXPECT_TRUE(f.calls_to(kSetupMatrix).empty());
  // The envelope loads into the same ids that the marks describe. A mark left behind would let a
  // later rigid set-up skip a load that it needs.
  const auto clear = f.calls_to(kClearMark).at(0);
  EXPECT_EQ(clear.arg(3), 0u);
  EXPECT_EQ(clear.arg(4), 2u);
  ASSERT_EQ(f.calls_to(kBlendCount).size(), 10u);
  EXPECT_EQ(f.calls_to(kBlendCount)[0].arg(3), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kCounter), 10u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80073CA8u, 0x80342204u),
            (std::vector<u32>{72, 72, 72, 72, 72, 72, 72, 72, 72, 72}));
}

TEST_F(FtModelMatrices, EnvelopeWithAModelNodeMatrixAppliesTheInverseBindAndTheNode) {
  // One element taking one joint whole; the node matrix is any nonzero address.
  constexpr u32 kElements = 0x80560000, kWeights = 0x80561000, kJoints = 0x80570000, kNode = 0x80590000;
  // Replaces the rig's zero answer, so the routine takes the path with a model node.
  f.stub(kNodeMtx, [](rt::Cpu& c) { c.regs.gpr[3] = kNode; });
  f.set_u32(kElements, 0);
  f.set_u32(kElements + 4, kWeights);
  f.set_u32(kWeights, 0);
  f.set_u32(kWeights + 4, kJoints);
  f.set_f32(kWeights + 8, 1.0f);
  f.set_u32(kJoints + 0x14, 0x00800000);  // held: no refresh
  f.set_u32(kJoints + 0x78, 0x80580000);
  run_envelope(kElements, 0x04000000);  // positions only
  const auto node = f.calls_to(kNodeMtx);
  ASSERT_EQ(node.size(), 1u);
  EXPECT_EQ(node[0].arg(3), kJoint);
  const u32 sp = node[0].sp;
  EXPECT_EQ(node[0].arg(4), sp + 0xAC);
  std::vector<std::string> concats;
  for (const auto& c : f.calls_to(kConcat))
    concats.push_back(fmt::format("{:08X} {:08X} {:08X}", c.arg(3), c.arg(4), c.arg(5)));
  // The joint's world matrix at +0x44 is multiplied by the matrix that its word at +0x78 points
  // to, then by the node, and the view comes last. The first two products share sp + 0x7C, and the
  // load takes the third from sp + 0x4C.
  EXPECT_EQ(concats, (std::vector<std::string>{
                         fmt::format("{:08X} {:08X} {:08X}", kJoints + 0x44, 0x80580000, sp + 0x7C),
                         fmt::format("{:08X} {:08X} {:08X}", sp + 0x7C, kNode, sp + 0x7C),
                         fmt::format("{:08X} {:08X} {:08X}", kV, sp + 0x7C, sp + 0x4C),
                     }));
  ASSERT_EQ(f.calls_to(kPosMtx).size(), 1u);
  EXPECT_EQ(f.calls_to(kPosMtx)[0].arg(3), sp + 0x4C);
}

TEST_F(FtModelMatrices, EnvelopeRefreshesBlendedAndSingleJointsFromTheirOwnSites) {
  // Element 0 blends two joints at weight 0.5 each; element 1 takes one
  // joint whole. Every joint wants its matrix set up.
  constexpr u32 kElements = 0x80560000, kWeights = 0x80561000, kJoints = 0x80570000;
  const u32 e0 = kElements, e1 = kElements + 0x10;
  const u32 w0 = kWeights, w1 = kWeights + 0x10, w2 = kWeights + 0x20;
  const u32 ja = kJoints, jb = kJoints + 0x100, jc = kJoints + 0x200;
  f.set_u32(e0, e1);
  f.set_u32(e0 + 4, w0);
  f.set_u32(e1, 0);
  f.set_u32(e1 + 4, w2);
  f.set_u32(w0, w1);
  f.set_u32(w0 + 4, ja);
  f.set_f32(w0 + 8, 0.5f);
  f.set_u32(w1, 0);
  f.set_u32(w1 + 4, jb);
  f.set_f32(w1 + 8, 0.5f);
  f.set_u32(w2, 0);
  f.set_u32(w2 + 4, jc);
  f.set_f32(w2 + 8, 1.0f);
  for (const u32 j : {ja, jb, jc}) {
    // Bit 0x40 without 0x00800000 asks for a refresh, so each of the three joints must be set up
    // before its matrix is used.
    f.set_u32(j + 0x14, 0x40);
    f.set_u32(j + 0x78, 0x80580000);
  }
  t1 = 1;
  run_envelope(kElements, 0);
  using skeleton_test::site;
  // The matrix mode's two queries, type 1 first.
  const auto types = f.calls_to(kTObjByType);
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].arg(4), 1u);
  EXPECT_EQ(types[0].lr, site(kEnvelope, 2));
  EXPECT_EQ(types[1].arg(4), 2u);
  EXPECT_EQ(types[1].lr, site(kEnvelope, 3));
  // The blend's refreshes from the first site, the single joint's from the second.
  const auto refresh = f.calls_to(kSetupMatrix);
  ASSERT_EQ(refresh.size(), 3u);
  // Entries 8 and 13 return to +36 and +56, so the order of joints and the branch that handled
  // each are checked together.
  const u32 joints[] = {ja, jb, jc}, sites[] = {8, 8, 13};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(refresh[k].arg(3), joints[k]) << k;
    EXPECT_EQ(refresh[k].lr, site(kEnvelope, sites[k])) << k;
  }
  const auto counts = f.calls_to(kBlendCount);
  ASSERT_EQ(counts.size(), 2u);
  // The count is the number of joints blended: 2 for the first element, and 0 for a joint taken
  // whole at weight 1.
  EXPECT_EQ(counts[0].arg(3), 2u);
  EXPECT_EQ(counts[1].arg(3), 0u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

// The envelope's list checks stop the set-up from their own sites: an
// element without weight entries at the first (line 328), a blended entry
// without a joint at the second (348). The two checks of the joint's matrix
// addresses (351, 352) need a joint at the top of the address space, whose
// reads cannot be mapped.
TEST_F(FtModelMatrices, EnvelopeListChecksStopFromTheirOwnSites) {
  constexpr u32 kElements = 0x80560000, kWeights = 0x80561000;
  struct Case {
    const char* what;
    u32 weights, line, text, planted_at;
  } const cases[] = {
      {"no weight entries", 0, 328, 0x803C0A14, 6},
      {"a blended entry without a joint", kWeights, 348, 0x803C0A20, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MtxRig x;
    x.f.set_u32(kElements, 0);
    x.f.set_u32(kElements + 4, c.weights);
    x.f.set_u32(kWeights, 0);
    x.f.set_u32(kWeights + 4, 0);
    // One entry at weight 0.5 already takes the blended path, so the weight decides it and not the
    // number of entries.
    x.f.set_f32(kWeights + 8, 0.5f);
    x.f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    EXPECT_THROW(x.run_envelope(kElements, 0), std::runtime_error);
    const std::vector<testing::StubCall> stops = x.f.calls_to(kAssert);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].arg(3), 0x803C0A08u);
    EXPECT_EQ(stops[0].arg(4), c.line);
    EXPECT_EQ(stops[0].arg(5), c.text);
    EXPECT_EQ(stops[0].lr, skeleton_test::site(kEnvelope, c.planted_at));
    EXPECT_TRUE(x.f.calls_to(kPosMtx).empty());
  }
}

TEST_F(FtModelMatrices, ClassHelpersAndRequestedPartStates) {
  f.cpu().regs.gpr[3] = 0x80580000;
  f.call(kToJObj);
  EXPECT_EQ(f.calls_to(kChangeClass).at(0).arg(3), 0x80580000u);
  EXPECT_EQ(f.calls_to(kChangeClass).at(0).arg(4), 0x803C08F8u);
  f.call(kPObjOn);
  f.call(kPObjOff);
  const auto d = f.calls_to(kPObjDefault);
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].arg(3), 0x803C0998u);
  EXPECT_EQ(d[1].arg(3), 0u);
  // Requested states: stored as a byte, read back sign-extended.
  auto& r = f.cpu().regs;
  struct Case {
    u32 state, read;
  };
  // Only the low byte is kept and it is read back as signed: 0x180 is stored as 0x80 and comes
  // back as 0xFFFFFF80.
  for (const Case c : {Case{255, 0xFFFFFFFF}, Case{0x7F, 0x7F}, Case{0x180, 0xFFFFFF80}}) {
    // The bit 0x01 set beforehand must survive, so recording a request turns the byte into 0x21.
    f.set_u8(kFighter + 0x221D, 0x01);
    r.gpr[3] = kGObj;
    r.gpr[4] = 3;
    r.gpr[5] = c.state;
    f.call(kSetState);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x221D), 0x21);
    r.gpr[3] = kGObj;
    r.gpr[4] = 3;
    f.call(kGetState);
    EXPECT_EQ(r.gpr[3], c.read) << c.state;
    // The states lie in pairs of bytes from +0x5F4, so index 3 is found at 3 * 2 = 6. The request
    // goes into the first byte of its pair.
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x5F4 + 6), u8(c.state));
  }
}

}  // namespace
}  // namespace korv::game::ft_skeleton_model_matrices_test
