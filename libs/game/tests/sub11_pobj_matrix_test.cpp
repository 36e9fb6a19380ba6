// Polygon matrix set-up: the mark table, the rigid, shared-vertex and
// envelope set-ups with the matrix mode of the current joint, and the
// choice among them by polygon kind.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"
#include "sub11_pobj.h"
#include "testing/fatal_text.h"

namespace korv::game::sub11_tests {
namespace {

using namespace pobj;
// The frame sizes of the three set-ups are taken off this: 96 for the rigid one, 216 for the
// shared-vertex one and 256 for the envelope one. The expected addresses of their matrices on the
// stack depend on it too.
constexpr u32 kTop = testing::kStackTop;
// The two matrices are bare addresses without contents, because the callees that would read them
// are stubs and the tests compare which pointer is handed on.
constexpr u32 kVmtx = 0x806E0000;
constexpr u32 kPmtx = 0x806E0100;

// One call as "TARGET(r3, r4, r5)" for the GX and matrix callees.
std::string call_text(const testing::StubCall& c, u32 n) {
  // The count n must match the callee's own arguments, since a larger one would print registers
  // left over from earlier work.
  std::string out = fmt::format("{:08X}(", c.target);
  for (u32 i = 0; i < n; ++i) out += fmt::format("{}{:X}", i ? ", " : "", c.arg(3 + i));
  return out + ")";
}

struct MtxScene {
  // The value 1 stands for the joint that MtxFixture allocates, whose address is not known when
  // the scene is written.
  u32 current = 0;      // TUL_JObjGetCurrent's answer
  u32 flags = 0;        // the current joint's flags
  // These tell whether the query for a texture of kind 1 or of kind 2 finds one.
  bool t1 = false, t2 = false;
};

// A fixture whose matrix callees record, with the current joint and the
// texture queries answered as the scene says and the load counter at 40.
struct MtxFixture : PobjFixture {
  u32 joint = 0;
  MtxFixture(const MtxScene& scene) {
    joint = alloc(0x88);
    // The joint's flags are at 0x14. Bit 0x80 asks for normal matrices, and 0x40 without
    // 0x00800000 marks a joint whose matrix must be rebuilt.
    set_u32(joint + 0x14, scene.flags);
    const u32 current = scene.current == 1 ? joint : scene.current;
    stub_r3(TUL_JObjGetCurrent, current);
    // The answers are copied so that the stub can hold them by value. The scene is a reference to
    // an argument that may be gone by the time the stub runs.
    const bool t1 = scene.t1, t2 = scene.t2;
    stub(a::_TUL_TObjGetCurrentByType, [t1, t2](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[4] == 1 ? (t1 ? 0x80690001 : 0) : c.regs.gpr[4] == 2 ? (t2 ? 0x80690002 : 0) : 0xBAD;
    });
    stub_all({a::GXSetCurrentMtx, a::GXLoadPosMtxImm, a::GXLoadNrmMtxImm, a::GXLoadTexMtxImm,
              a::TUL_MtxInverseTranspose, a::PSMTXConcat, TUL_JObjSetupMatrixSub, a::TUL_MtxScaledAdd,
              a::TUL_PerfCountEnvelopeBlending});
    // Index n maps to matrix slot 3n here, and to 30 + 3n for textures below, so n = 1 gives 3 and
    // 33, the slots the expectations name.
    stub(a::TUL_Index2PosNrmMtx, [](rt::Cpu& c) { c.regs.gpr[3] = 3 * c.regs.gpr[3]; });
    stub(a::TUL_Index2TexMtx, [](rt::Cpu& c) { c.regs.gpr[3] = 30 + 3 * c.regs.gpr[3]; });
    // Starting from 40 instead of 0 tells a counter that is added to from one that is overwritten.
    // loads() takes the 40 off again.
    set_u32(a::TUL_PerfMatrixLoads, 40);
  }
  void mark(u32 entry, u32 object, u32 mark_word) {
    // An entry is two words, the object and then its mark, so entry 1 starts 8 bytes after entry
    // 0.
    set_u32(mtx_mark + 8 * entry, object);
    set_u32(mtx_mark + 8 * entry + 4, mark_word);
  }
  // Joint, texture and counter calls are left out, so the sequence of matrix work can be compared
  // without them. Those calls are checked separately where they matter.
  std::vector<std::string> gx_calls() {
    std::vector<std::string> out;
    for (const testing::StubCall& c : calls()) {
      if (c.target == a::GXSetCurrentMtx) out.push_back(call_text(c, 1));
      if (c.target == a::GXLoadPosMtxImm || c.target == a::GXLoadNrmMtxImm) out.push_back(call_text(c, 2));
      if (c.target == a::GXLoadTexMtxImm) out.push_back(call_text(c, 3));
      if (c.target == a::TUL_MtxInverseTranspose || c.target == a::PSMTXConcat)
        out.push_back(call_text(c, c.target == a::PSMTXConcat ? 3 : 2));
    }
    return out;
  }
  u32 loads() { return word(a::TUL_PerfMatrixLoads) - 40; }
};

std::string set_current(u32 slot) { return fmt::format("{:08X}({:X})", a::GXSetCurrentMtx, slot); }
std::string pos(u32 m, u32 slot) { return fmt::format("{:08X}({:X}, {:X})", a::GXLoadPosMtxImm, m, slot); }
std::string nrm(u32 m, u32 slot) { return fmt::format("{:08X}({:X}, {:X})", a::GXLoadNrmMtxImm, m, slot); }
// The last argument, the matrix type, is fixed at 0 in the text, so a load with another type would
// fail the comparison.
std::string tex(u32 m, u32 id) { return fmt::format("{:08X}({:X}, {:X}, 0)", a::GXLoadTexMtxImm, m, id); }
std::string inv(u32 from, u32 to) { return fmt::format("{:08X}({:X}, {:X})", a::TUL_MtxInverseTranspose, from, to); }
std::string concat(u32 x, u32 y, u32 out) { return fmt::format("{:08X}({:X}, {:X}, {:X})", a::PSMTXConcat, x, y, out); }

// ---- the mark table ------------------------------------------------------------

TEST(PObjMtxMark, ClearStoresBothEntriesSetStoresOneGetCopiesOneOrZero) {
  {
    PobjFixture f;
    EXPECT_EQ(stores_off_stack(f.call_with(TUL_PObjClearMtxMark, {0x806A0000, 2})),
              (std::vector<std::string>{store(mtx_mark, 0x806A0000), store(mtx_mark + 4, 2),
                                        store(mtx_mark + 8, 0x806A0000), store(mtx_mark + 12, 2)}));
  }
  // Index 2 is the first outside the table, and 0xFFFFFFFF is -1 when read as signed. Both must be
  // refused without any store.
  for (const u32 index : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(fmt::format("index {:X}", index));
    PobjFixture f;
    const auto log = f.call_with(TUL_PObjSetMtxMark, {index, 0x806A0000, 1});
    if (index < 2) {
      EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{store(mtx_mark + 8 * index, 0x806A0000),
                                                                 store(mtx_mark + 8 * index + 4, 1)}));
    } else {
      EXPECT_TRUE(log.empty()) << fmt::format("{}", fmt::join(testing::store_texts(log), ", ")) << " (a leaf)";
    }
  }
}

TEST(PObjGetMtxMark, CopiesTheEntryObjectThenMarkOrZerosAndAssertsNullAddresses) {
  // In 32 bits 8 * 0x80000000 is 0, so an index used without its range check would land on entry 0
  // and copy that instead of zeros.
  for (const u32 index : {0u, 1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(fmt::format("index {:X}", index));
    PobjFixture f;
    f.set_u32(mtx_mark + 0, 0x806A0000);
    f.set_u32(mtx_mark + 4, 1);
    f.set_u32(mtx_mark + 8, 0x806B0000);
    f.set_u32(mtx_mark + 12, 2);
    const u32 out = f.alloc(8);
    // The outputs hold a value that is neither an entry nor zero, so both words must really be
    // replaced, even for an index out of range.
    f.set_u32(out, 0xEEEEEEEE);
    f.set_u32(out + 4, 0xEEEEEEEE);
    const auto log = f.call_with(TUL_PObjGetMtxMark, {index, out, out + 4});
    const u32 obj = index == 0 ? 0x806A0000 : index == 1 ? 0x806B0000 : 0;
    const u32 mark = index == 0 ? 1 : index == 1 ? 2 : 0;
    EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{store(out, obj), store(out + 4, mark)}));
  }
  for (const bool object : {true, false}) {
    SCOPED_TRACE(object ? "null object address" : "null mark address");
    PobjFixture f;
    const u32 out = f.alloc(8);
    // One address is null at a time. Each has its own line, message and call site, so the test
    // tells which of the two checks stopped.
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_PObjGetMtxMark, {0, object ? 0 : out, object ? out : 0}); }),
              assert_text(kFile, object ? 1655 : 1656, object ? 0x804D5D78 : 0x804D5D7C));
    EXPECT_EQ(testing::return_offsets(f, TUL_PObjGetMtxMark, a::__assert), (std::vector<u32>{object ? 12u : 16u}));
  }
}

// ---- rigid ------------------------------------------------------------------------

struct RigidCase {
  const char* name;
  MtxScene scene;
  u32 mark_object;  // 1: the current joint
  u32 mark;
  u32 mode;
  // The argument is the address of the normal matrix in the function's frame, which the expected
  // calls name as output and then as input.
  std::vector<std::string> (*expected)(u32 nm);
  u32 loads;
  // False means that the set-up must finish without asking for any current texture.
  bool queries;
};

TEST(SetupRigidModelMtx, LoadsPositionNormalAndTextureMatricesByTheMarkAndTheMatrixMode) {
  // The 96-byte frame holds the matrix at 0x20. Moving it in the frame changes the address that
  // the inverse and the loads must name.
  const u32 nm = kTop - 96 + 0x20;
  const RigidCase cases[] = {
      {"the mark names the joint: nothing loaded", {1, 0x80, true, true}, 1, 1, 0, [](u32) {
         // Mark 1 with the matching joint means that the slots are still good, so even a lit joint
         // with both textures loads nothing.
         return std::vector<std::string>{};
       }, 0, false},
      {"mark 2: position only", {1, 0, false, false}, 1, 2, 0, [](u32) {
         // The object matches, but mark 2 does not count as loaded, and the position matrix goes
         // in again.
         return std::vector<std::string>{set_current(0), pos(kPmtx, 0)};
       }, 1, true},
      {"another joint's mark", {1, 0, false, false}, 0x806A0000, 1, 0, [](u32) {
         return std::vector<std::string>{set_current(0), pos(kPmtx, 0)};
       }, 1, true},
      {"lit: normal matrix", {1, 0x80, false, false}, 0, 0, 0, [](u32 nm) {
         // Bit 0x80 of the joint's flags brings in the normal matrix. It is built as the inverse
         // transpose of the position matrix in the frame and then loaded to slot 0.
         return std::vector<std::string>{set_current(0), pos(kPmtx, 0), inv(kPmtx, nm), nrm(nm, 0)};
       }, 2, true},
      {"kind-1 texture, unlit: texture matrix only", {1, 0, true, false}, 0, 0, 0, [](u32 nm) {
         // The inverse is needed for the texture matrix too, so it is computed although the joint
         // is unlit and no normal matrix is loaded.
         return std::vector<std::string>{set_current(0), pos(kPmtx, 0), inv(kPmtx, nm), tex(nm, 30)};
       }, 2, true},
      {"kind-2 texture, lit", {1, 0x80, false, true}, 0, 0, 0, [](u32 nm) {
         return std::vector<std::string>{set_current(0), pos(kPmtx, 0), inv(kPmtx, nm), nrm(nm, 0), tex(nm, 30)};
       }, 3, true},
      {"both textures, other flags", {1, 0xFFFFFF7F, true, true}, 0, 0, 0, [](u32 nm) {
         // With each flag set except 0x80 the joint is still unlit. Two textures share the one
         // matrix at 30, so the count is 2 and not 3.
         return std::vector<std::string>{set_current(0), pos(kPmtx, 0), inv(kPmtx, nm), tex(nm, 30)};
       }, 2, true},
      {"the skip bit: position only, no texture query", {1, 0x80, true, true}, 0, 0, 0x04000000, [](u32) {
         // The mode 0x04000000 overrides both the lighting flag and the textures here. The
         // shared-vertex set-up differs: with the same bit it still loads normals for a lit joint.
         return std::vector<std::string>{set_current(0), pos(kPmtx, 0)};
       }, 1, false},
  };
  for (const RigidCase& c : cases) {
    SCOPED_TRACE(c.name);
    MtxFixture f(c.scene);
    f.mark(0, c.mark_object == 1 ? f.joint : c.mark_object, c.mark);
    // Entry 1 names the joint with mark 1 in each case. The cases that load anyway show that the
    // rigid set-up goes by entry 0.
    f.mark(1, f.joint, 1);
    // The first two arguments are junk addresses, because the result must depend on the position
    // matrix and the mode alone.
    const auto log = f.call_with(SetupRigidModelMtx, {0xDEAD0001, 0xDEAD0002, kPmtx, c.mode});
    EXPECT_EQ(f.gx_calls(), c.expected(nm));
    EXPECT_EQ(f.loads(), c.loads);
    const auto queries = f.calls_to(a::_TUL_TObjGetCurrentByType);
    // Both kinds are asked for even when the first is found, so the number of queries is two or
    // none, never one.
    ASSERT_EQ(queries.size(), c.queries ? 2u : 0u);
    if (c.queries) {
      EXPECT_EQ(queries[0].arg(3), 0u);
      EXPECT_EQ(queries[0].arg(4), 1u);
      EXPECT_EQ(queries[1].arg(4), 2u);
      EXPECT_EQ(testing::return_offsets(f, SetupRigidModelMtx, a::_TUL_TObjGetCurrentByType),
                (std::vector<u32>{24, 28}))
          << "the first kind's query, then the second's";
    }
    EXPECT_EQ(f.calls()[0].target, TUL_JObjGetCurrent);
    for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.sp, kTop - 96);
    // The mark is copied into the frame.
    const std::vector<std::string> copied = {store(kTop - 96 + 8, c.mark_object == 1 ? f.joint : c.mark_object),
                                             store(kTop - 96 + 12, c.mark)};
    std::vector<std::string> stack;
    for (const std::string& s : testing::store_texts(log))
      if (s == copied[0] || s == copied[1]) stack.push_back(s);
    // The object is stored before the mark, each once, which is the order in which
    // TUL_PObjGetMtxMark writes its outputs.
    EXPECT_EQ(stack, copied);
  }
}

// ---- shared vertex ---------------------------------------------------------------

struct SharedCase {
  const char* name;
  MtxScene scene;
  u32 m0_object, m0_mark;  // entry 0; object 1: the current joint, 2: the second joint
  u32 m1_object, m1_mark;  // entry 1
  u32 mode;
  u32 second_flags;        // of the polygon's own joint
  // Each word stands for one step, with the slot number at its end. "refresh" is not among the GX
  // calls and is compared with the rebuild calls further down.
  std::vector<std::string> expected_kinds;  // "pos0", "nrm0", "tex30", "refresh", "pos3", ...
};

TEST(SetupSharedVtxModelMtx, ReloadsBothSlotsWhenEitherMarkIsStaleWithTheTexturesOfEither) {
  // A slot is good when its mark is 1, or when its mark is 0 and it names its own joint; mark 2 is
  // stale even for the right joint. One stale slot makes both reload. The flags 0x40 ask for a
  // rebuild of the second joint, and 0x00800040 do not.
  const SharedCase cases[] = {
      {"both marks hold their joints: nothing", {1, 0x80, true, true}, 1, 0, 2, 0, 0, 0x40, {}},
      {"both marks are 1: nothing", {1, 0x80, true, true}, 0x806A0000, 1, 0x806A0000, 1, 0, 0x40, {}},
      {"slot 0 stale, unlit, no textures", {1, 0, false, false}, 0x806A0000, 0, 2, 0, 0, 0x40,
       {"set0", "pos0", "inv0", "refresh", "concat", "pos3", "inv3"}},
      {"slot 3 stale, lit, kind-1 texture", {1, 0x80, true, false}, 1, 0, 0, 2, 0, 0x00,
       {"set0", "pos0", "inv0", "nrm0", "tex30", "concat", "pos3", "inv3", "nrm3", "tex33"}},
      {"both stale, the second joint clean and fixed", {1, 0, false, false}, 0, 0, 0, 0, 0, 0x00800040,
       {"set0", "pos0", "inv0", "tex30", "concat", "pos3", "inv3", "tex33"}},
      {"slot 0 stale, skip bit, unlit", {1, 0x0, false, true}, 0, 0, 2, 0, 0x04000000, 0x40,
       {"set0", "pos0", "inv0", "refresh", "concat", "pos3", "inv3"}},
      {"slot 3 stale makes both texture matrices load", {1, 0x80, false, false}, 1, 0, 0, 0, 0, 0x0,
       {"set0", "pos0", "inv0", "nrm0", "tex30", "concat", "pos3", "inv3", "nrm3", "tex33"}},
      {"slot 0 stale, skip bit, lit", {1, 0x80, true, true}, 0, 2, 2, 2, 0x04000000, 0x0,
       {"set0", "pos0", "inv0", "nrm0", "concat", "pos3", "inv3", "nrm3"}},
  };
  for (const SharedCase& c : cases) {
    SCOPED_TRACE(c.name);
    MtxFixture f(c.scene);
    const u32 second = f.alloc(0x88);
    f.set_u32(second + 0x14, c.second_flags);
    // Joints get their addresses when the case runs, so the table uses 1 and 2 for them. Other
    // values, such as 0x806A0000, are taken as they are.
    const auto who = [&](u32 o) { return o == 1 ? f.joint : o == 2 ? second : o; };
    f.mark(0, who(c.m0_object), c.m0_mark);
    f.mark(1, who(c.m1_object), c.m1_mark);
    // The payload of this polygon is its own joint, the second one. The first joint is the current
    // one and comes from TUL_JObjGetCurrent.
    const u32 p = f.polygon(tulPObj, 0, second);
    f.call_with(SetupSharedVtxModelMtx, {p, kVmtx, kPmtx, c.mode});
    // The three matrices lie 0x30 = 48 bytes apart in the 216-byte frame, the size of three rows
    // of four singles.
    const u32 mv3 = kTop - 216 + 0x24, n3 = kTop - 216 + 0x54, n0 = kTop - 216 + 0x84;
    std::vector<std::string> expected;
    // Position, normal and texture loads count, while inverses, the product and the choice of the
    // current matrix do not. The unlit row without textures therefore adds 2, and the fully loaded
    // one 6.
    u32 loads = 0;
    for (const std::string& k : c.expected_kinds) {
      if (k == "set0") expected.push_back(set_current(0));
      if (k == "pos0") expected.push_back(pos(kPmtx, 0)), ++loads;
      if (k == "inv0") expected.push_back(inv(kPmtx, n0));
      if (k == "nrm0") expected.push_back(nrm(n0, 0)), ++loads;
      if (k == "tex30") expected.push_back(tex(n0, 30)), ++loads;
      // Slot 3 gets the view matrix times the second joint's own matrix at 0x44, while slot 0
      // takes the position matrix that was passed in.
      if (k == "concat") expected.push_back(concat(kVmtx, second + 0x44, mv3));
      if (k == "pos3") expected.push_back(pos(mv3, 3)), ++loads;
      if (k == "inv3") expected.push_back(inv(mv3, n3));
      if (k == "nrm3") expected.push_back(nrm(n3, 3)), ++loads;
      if (k == "tex33") expected.push_back(tex(n3, 33)), ++loads;
    }
    EXPECT_EQ(f.gx_calls(), expected);
    EXPECT_EQ(f.loads(), loads);
    // Slot 0's loads return after the first site of each, slot 3's after the second.
    std::map<u32, std::vector<u32>> offsets;
    // Slot 0 and slot 3 call the same functions from separate places. The offsets tell them apart
    // even if the arguments were swapped as well.
    const std::map<std::string, std::pair<u32, u32>> sites{
        {"pos0", {a::GXLoadPosMtxImm, 28}}, {"inv0", {a::TUL_MtxInverseTranspose, 32}},
        {"nrm0", {a::GXLoadNrmMtxImm, 36}}, {"tex30", {a::GXLoadTexMtxImm, 40}},
        {"pos3", {a::GXLoadPosMtxImm, 52}}, {"inv3", {a::TUL_MtxInverseTranspose, 56}},
        {"nrm3", {a::GXLoadNrmMtxImm, 60}}, {"tex33", {a::GXLoadTexMtxImm, 64}}};
    for (const std::string& k : c.expected_kinds)
      if (const auto it = sites.find(k); it != sites.end()) offsets[it->second.first].push_back(it->second.second);
    // A callee missing from the case gets an empty list from the map, so the comparison also
    // proves that it was not called.
    for (const u32 callee : {a::GXLoadPosMtxImm, a::TUL_MtxInverseTranspose, a::GXLoadNrmMtxImm, a::GXLoadTexMtxImm})
      EXPECT_EQ(testing::return_offsets(f, SetupSharedVtxModelMtx, callee), offsets[callee]) << fmt::format("{:08X}", callee);
    const bool refresh = std::find(c.expected_kinds.begin(), c.expected_kinds.end(), "refresh") != c.expected_kinds.end();
    const auto rebuilds = f.calls_to(TUL_JObjSetupMatrixSub);
    ASSERT_EQ(rebuilds.size(), refresh ? 1u : 0u);
    if (refresh) {
      EXPECT_EQ(rebuilds[0].arg(3), second);
    }
    // Cases that stop at good marks, or that carry the skip bit, are left out, as the pair of
    // queries is expected only when textures matter.
    if (!c.expected_kinds.empty() && !(c.mode & 0x04000000)) {
      EXPECT_EQ(f.calls_to(a::_TUL_TObjGetCurrentByType).size(), 2u);
      EXPECT_EQ(testing::return_offsets(f, SetupSharedVtxModelMtx, a::_TUL_TObjGetCurrentByType),
                (std::vector<u32>{16, 20}));
    }
    // A case whose slots are both good may return without calling anything, so the frame is
    // checked only if a call exists.
    if (!f.calls().empty()) {
      EXPECT_EQ(f.calls()[0].sp, kTop - 216);
    }
  }
}

TEST(SetupSharedVtxModelMtx, TheModeIsAskedBeforeAnyMatrixIsLoaded) {
  MtxFixture f({1, 0x80, true, true});
  const u32 second = f.alloc(0x88);
  f.mark(0, 0, 0);
  f.mark(1, 0, 0);
  f.call_with(SetupSharedVtxModelMtx, {f.polygon(tulPObj, 0, second), kVmtx, kPmtx, 0});
  // The listed matrix callees are left out of the result. What remains must be the current joint,
  // the two texture queries and the choice of the current matrix, in this order.
  EXPECT_EQ(f.targets({a::PSMTXConcat, a::TUL_MtxInverseTranspose, a::GXLoadNrmMtxImm, a::GXLoadTexMtxImm,
                       a::GXLoadPosMtxImm}),
            (std::vector<u32>{TUL_JObjGetCurrent, a::_TUL_TObjGetCurrentByType, a::_TUL_TObjGetCurrentByType,
                              a::GXSetCurrentMtx}));
}

// ---- envelope ---------------------------------------------------------------------

struct Entry {
  // The special value gives an entry with a null joint, and cannot be mistaken for the flags that
  // the cases use.
  u32 joint_flags;  // 0xFFFFFFFF: no joint in the entry
  u32 weight;
  // Without a bind pose the pointer at 0x78 of the joint is left unset, which the blend must
  // notice.
  bool bind_pose = true;
};

// An envelope list of the given envelopes on fresh joints; the joints in
// order of the entries.
u32 envelope_list(MtxFixture& f, const std::vector<std::vector<Entry>>& envelopes, std::vector<u32>& joints) {
  // Two levels of linked lists are built. A node holds the next node and its first entry; an entry
  // holds the next entry, the joint at 4 and the weight at 8. Both keep their given order.
  u32 first = 0, prev = 0;
  for (const auto& env : envelopes) {
    const u32 node = f.alloc(8);
    u32 head = 0, tail = 0;
    for (const Entry& e : env) {
      const u32 entry = f.alloc(12);
      u32 j = 0;
      if (e.joint_flags != 0xFFFFFFFF) {
        j = f.alloc(0x88);
        f.set_u32(j + 0x14, e.joint_flags);
        if (e.bind_pose) f.set_u32(j + 0x78, f.alloc(48));
      }
      // A missing joint is recorded as 0, which keeps the positions in this list in step with the
      // entries.
      joints.push_back(j);
      f.set_u32(entry + 4, j);
      f.set_u32(entry + 8, e.weight);
      // The link is at offset 0 of the previous entry. The first one has no predecessor and
      // becomes the head, so an envelope without entries leaves the head null.
      if (tail) f.set_u32(tail, entry);
      else head = entry;
      tail = entry;
    }
    f.set_u32(node + 4, head);
    if (prev) f.set_u32(prev, node);
    else first = node;
    prev = node;
  }
  return first;
}

TEST(SetupEnvelopeModelMtx, AFullWeightUsesTheJointMatrixAndLessBlendsEveryEntryWithFusedAdds) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    u32 node_mtx;  // _TUL_mkEnvelopeModelNodeMtx's answer
  };
  const f32 nan = std::bit_cast<f32>(u32(0x7FC00000));
  // The unblended path needs a weight of at least 1.0. 0x3F7FFFFF is the largest single below it
  // and blends, and a NaN fails the comparison and blends too. The three weights 0.5, 0.25 and
  // -0.25 add up to 0.5, so no sum of 1 is required.
  const Case cases[] = {
      {"weight 1.0, no node matrix", {{0x40, 0x3F800000}}, 0},
      {"weight 2.0 counts as full", {{0x0, 0x40000000}}, 0},
      {"weight 1.0 with a node matrix", {{0x00800040, 0x3F800000}}, 0x806F0000},
      {"weight 0.99999994 blends one entry", {{0x40, 0x3F7FFFFF}}, 0},
      {"a NaN weight blends", {{0x0, std::bit_cast<u32>(nan)}}, 0},
      {"three entries with a node matrix", {{0x40, 0x3F000000}, {0x0, 0x3E800000}, {0x00800040, 0xBE800000}},
       0x806F0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MtxFixture f({1, 0, false, false});
    f.stub_r3(_TUL_mkEnvelopeModelNodeMtx, c.node_mtx);
    std::vector<u32> joints;
    const u32 list = envelope_list(f, {c.entries}, joints);
    const u32 p = f.polygon(tulPObj, 0x2000, list);
    // The table starts with both slots marked as loaded, so the reset checked at the end cannot be
    // there by chance.
    f.mark(0, 0x11111111, 1);
    f.mark(1, 0x22222222, 1);
    // The position matrix is a junk address, since each envelope's matrix is made from the view
    // matrix and its joints.
    const auto log = f.call_with(SetupEnvelopeModelMtx, {p, kVmtx, 0xDEAD0000, 0x0});
    // M receives the matrix to load, A the blended or combined one and N the buffer offered to
    // _TUL_mkEnvelopeModelNodeMtx. Each is 48 bytes, at 0x28, 0x58 and 0x88 of the 256-byte frame.
    const u32 M = kTop - 256 + 0x28, A = kTop - 256 + 0x58, N = kTop - 256 + 0x88;
    const bool single = c.entries.size() == 1 && (c.entries[0].weight == 0x3F800000 || c.entries[0].weight == 0x40000000);
    std::vector<std::string> expected;
    std::vector<u32> concat_offsets;  // the single joint's, each blended entry's, the node's, the view's
    u32 v = 0;
    if (single) {
      const u32 j = joints[0];
      // With a node matrix the full-weight joint is first multiplied by its bind pose. Without one
      // its own matrix is used as it stands, and the bind pose is not needed.
      if (c.node_mtx != 0) {
        expected.push_back(concat(j + 0x44, f.word(j + 0x78), A));
        concat_offsets.push_back(40);
        v = A;
      } else {
        v = j + 0x44;
      }
    } else {
      // Each blended entry overwrites M with its joint's matrix times the bind pose. The scaled
      // add then has to gather it into A before the next entry reuses M.
      for (const u32 j : joints) expected.push_back(concat(j + 0x44, f.word(j + 0x78), M));
      concat_offsets.insert(concat_offsets.end(), joints.size(), 60);
      v = A;
    }
    // The node matrix goes on the right, and the product is written to A. For a blend, input and
    // output are then the same matrix.
    if (c.node_mtx != 0) expected.push_back(concat(v, c.node_mtx, A)), concat_offsets.push_back(72);
    // The view matrix is applied last and on the left, and the result in M is what goes into slot
    // 0.
    expected.push_back(concat(kVmtx, v, M));
    concat_offsets.push_back(76);
    expected.push_back(pos(M, 0));
    EXPECT_EQ(f.gx_calls(), expected);
    EXPECT_EQ(f.loads(), 1u);
    const auto node = f.calls_to(_TUL_mkEnvelopeModelNodeMtx);
    ASSERT_EQ(node.size(), 1u);
    EXPECT_EQ(node[0].arg(3), f.joint);
    EXPECT_EQ(node[0].arg(4), N);
    const auto counts = f.calls_to(a::TUL_PerfCountEnvelopeBlending);
    ASSERT_EQ(counts.size(), 1u);
    // The counter call is made for a full weight as well, with 0, and otherwise with the number of
    // blended entries.
    EXPECT_EQ(counts[0].arg(3), single ? 0u : u32(c.entries.size()));
    // Each joint of the envelope is brought up to date when dirty and not fixed.
    std::vector<u32> rebuilt, dirty;
    for (const testing::StubCall& call : f.calls_to(TUL_JObjSetupMatrixSub)) rebuilt.push_back(call.arg(3));
    for (std::size_t i = 0; i < joints.size(); ++i)
      if ((c.entries[i].joint_flags & 0x00800040) == 0x40) dirty.push_back(joints[i]);
    EXPECT_EQ(rebuilt, dirty);
    EXPECT_EQ(testing::return_offsets(f, SetupEnvelopeModelMtx, a::PSMTXConcat), concat_offsets);
    EXPECT_EQ(testing::return_offsets(f, SetupEnvelopeModelMtx, TUL_JObjSetupMatrixSub),
              std::vector<u32>(dirty.size(), single ? 36 : 56))
        << "the single joint's refresh, or each blended entry's";
    EXPECT_EQ(testing::return_offsets(f, SetupEnvelopeModelMtx, a::_TUL_TObjGetCurrentByType),
              (std::vector<u32>{16, 20}));
    const auto adds = f.calls_to(a::TUL_MtxScaledAdd);
    ASSERT_EQ(adds.size(), single ? 0u : c.entries.size());
    for (std::size_t i = 0; i < adds.size(); ++i) {
      // M is the scaled input, and A is both the sum so far and the output, so A has to be cleared
      // before the first entry.
      EXPECT_EQ((std::vector<u32>{adds[i].arg(3), adds[i].arg(4), adds[i].arg(5)}), (std::vector<u32>{M, A, A}));
      // The weight is a single widened to a double in the register. Comparing bits lets the NaN
      // case be checked, which an ordinary comparison would fail.
      EXPECT_EQ(std::bit_cast<u64>(adds[i].farg(1)), std::bit_cast<u64>(f64(std::bit_cast<f32>(c.entries[i].weight))));
    }
    // The marks say both slots hold nothing that may be kept; a blend starts
    // from zeros stored from the last element down.
    std::vector<std::string> marks, zeros;
    for (const std::string& s : testing::store_texts(log)) {
      // Both entries of the mark table lie at addresses starting with 804C09, so the prefix picks
      // their four words out of the stores.
      if (s.starts_with("804C09")) marks.push_back(s);
      for (u32 k = 0; k < 12; ++k)
        if (s == store(A + 4 * (11 - k), 0)) zeros.push_back(s);
    }
    // Object 0 with mark 2 makes a following rigid or shared-vertex set-up reload, because the
    // envelopes have overwritten the slots.
    EXPECT_EQ(marks, (std::vector<std::string>{store(mtx_mark, 0), store(mtx_mark + 4, 2), store(mtx_mark + 8, 0),
                                               store(mtx_mark + 12, 2)}));
    std::vector<std::string> expected_zeros;
    if (!single)
      for (u32 k = 0; k < 12; ++k) expected_zeros.push_back(store(A + 4 * (11 - k), 0));
    EXPECT_EQ(zeros, expected_zeros);
  }
}

TEST(SetupEnvelopeModelMtx, TenEnvelopesAtMostEachInSlot3nWithItsNormalAndTextureMatrices) {
  MtxFixture f({1, 0x80, true, false});
  f.stub_r3(_TUL_mkEnvelopeModelNodeMtx, 0);
  // Eleven envelopes are given, one more than are used. Each has one full-weight joint with clear
  // flags, which avoids blending and rebuilds and leaves the slot numbers as the thing tested.
  std::vector<std::vector<Entry>> envelopes(11, std::vector<Entry>{{0x0, 0x3F800000}});
  std::vector<u32> joints;
  const u32 list = envelope_list(f, envelopes, joints);
  f.call_with(SetupEnvelopeModelMtx, {f.polygon(tulPObj, 0x2000, list), kVmtx, kPmtx, 0});
  const u32 M = kTop - 256 + 0x28, A = kTop - 256 + 0x58;
  std::vector<std::string> expected;
  // Envelope n goes to slot 3n and to texture matrix 30 + 3n, so the last one, n = 9, uses 27 and
  // 57. The eleventh must leave no trace.
  for (u32 n = 0; n < 10; ++n) {
    expected.push_back(concat(kVmtx, joints[n] + 0x44, M));
    expected.push_back(pos(M, 3 * n));
    // A is free here, as a full weight without a node matrix does not use it, and it serves as the
    // output for the inverse transpose.
    expected.push_back(inv(M, A));
    expected.push_back(nrm(A, 3 * n));
    expected.push_back(tex(A, 30 + 3 * n));
  }
  EXPECT_EQ(f.gx_calls(), expected);
  // Ten envelopes load three matrices each, position, normal and texture.
  EXPECT_EQ(f.loads(), 30u);
  EXPECT_EQ(f.calls_to(a::TUL_Index2PosNrmMtx).size(), 10u);
  EXPECT_EQ(f.calls_to(a::TUL_Index2TexMtx).size(), 10u);
}

TEST(SetupEnvelopeModelMtx, BrokenEnvelopesAssert) {
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    u32 line, message;
  };
  // The weights are 0.5 to force the blending path, where joints and bind poses are needed. In the
  // second row the first entry is sound, so the check must be made per entry and not just at the
  // head.
  const Case cases[] = {
      {"a node without entries", {}, 1872, 0x80406418},
      {"an entry without joint", {{0x0, 0x3F000000}, {0xFFFFFFFF, 0x3F000000}}, 1892, 0x804066B0},
      {"a joint without bind pose", {{0x0, 0x3F000000, false}}, 1896, 0x804066C0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MtxFixture f({1, 0, false, false});
    f.stub_r3(_TUL_mkEnvelopeModelNodeMtx, 0);
    std::vector<u32> joints;
    // The list holds a single envelope with the fault under test, and the line and message tell
    // which of the three checks stopped.
    const u32 list = envelope_list(f, {c.entries}, joints);
    EXPECT_EQ(korv::testing::fatal_text_of(
                  [&] { f.call_with(SetupEnvelopeModelMtx, {f.polygon(tulPObj, 0x2000, list), kVmtx, kPmtx, 0}); }),
              assert_text(kFile, c.line, c.message));
  }
}

// ---- the choice by kind ----------------------------------------------------------

TEST(PObjSetupMtx, CallsTheSetUpOfThePolygonsKindWithItsFourArguments) {
  struct Case {
    const char* name;
    u16 flags;
    u32 payload;
    u32 expected;  // 0: none
    u32 ret;       // its return offset: the shape set's, the envelope's, the shared vertex's, the rigid one's
  };
  // The kind is flags & 0x3000. Kind 0 splits by the payload: null gives the rigid set-up, and a
  // joint gives the shared-vertex one. 0xC000 and 0x2FFF show that the other bits do not matter,
  // and kind 0x3000 calls nothing.
  const Case cases[] = {
      {"rigid without own joint", 0x0000, 0, SetupRigidModelMtx, 24},
      {"rigid with its own joint", 0xC000, 0x806A0000, SetupSharedVtxModelMtx, 20},
      {"shape set", 0x1000, 0x806A0000, SetupRigidModelMtx, 12},
      {"envelope", 0x2FFF, 0x806A0000, SetupEnvelopeModelMtx, 16},
      {"no binding", 0x3000, 0x806A0000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PobjFixture f;
    f.stub_all({SetupRigidModelMtx, SetupSharedVtxModelMtx, SetupEnvelopeModelMtx});
    const u32 p = f.polygon(tulPObj, c.flags, c.payload);
    // The mode 0x12345678 has no meaning for the choice and just has to arrive unchanged in the
    // callee's fourth argument.
    f.call_with(PObjSetupMtx, {p, kVmtx, kPmtx, 0x12345678});
    ASSERT_EQ(f.calls().size(), c.expected ? 1u : 0u);
    if (c.expected) {
      const testing::StubCall& call = f.calls()[0];
      EXPECT_EQ(call.target, c.expected);
      EXPECT_EQ((std::vector<u32>{call.arg(3), call.arg(4), call.arg(5), call.arg(6)}),
                (std::vector<u32>{p, kVmtx, kPmtx, 0x12345678}));
      EXPECT_EQ(call.sp, kTop - 8);
      // The shape set and the plain rigid polygon reach the same function from two places, and
      // this offset is what tells 12 from 24.
      EXPECT_EQ(call.lr - PObjSetupMtx, c.ret);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests
