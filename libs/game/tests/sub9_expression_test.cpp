// Expressions: loading an expression and its value references from a
// descriptor, releasing and binding the references, and evaluating the
// expression: the argument count, the shared buffer, the joint values each
// property bit gathers, the native function or the byte code, the scaling
// of the result and its delivery.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>

#include <fmt/format.h>

#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub9_anim.h"
#include "sub9_lockstep.h"

namespace korv::game::sub9 {
namespace {

using namespace robj;
using Calls = std::vector<std::vector<u32>>;
// Frame addresses in these tests count down from here. The loaders' frame is 56 bytes and
// expEvaluate's is 152, so the loaders' local at r1 + 24 lies at kTop - 32.
constexpr u32 kTop = testing::kStackTop;
// The record at E is 16 bytes: the function or program at +0, the first value reference at +4, the
// argument count at +8 and the byte-code flag in the byte at +12. Desc holds two words, the
// function and the address of the array; an array element is two words, properties and id.
constexpr u32 E = kData, Desc = 0x806A0000, Arr = 0x806A1000, F = 0x806F0000;
constexpr u32 kObject = 0x806B8000, kUpdate = 0x806C0000;

struct Exprs : Anim {
  Exprs() : Anim({"tulcore/baselib/robj"}) {
    stub(ext::TUL_JObjUnrefThis);
    // The lookup answers 0 until a test sets something else; that default is what drives
    // RvalueResolveRefsAll into its first assertion below.
    answer(ext::TUL_IDGetDataFromTable, 0);
  }
};

TEST(expLoadDesc, TheFunctionTheReferencesAndTheCount) {
  struct Case {
    std::string name;
    u32 loader, func;
    std::vector<std::pair<u32, u32>> elements;  // properties, id (the last id 0 ends)
    bool no_rvalues;
    u32 func_after;
    u8 is_bytecode;
  };
  // The id alone ends an array: in the first case the element with properties 0 and id 12 still
  // gives a record, while 0xDEAD with id 0 gives none. A missing native function is replaced by
  // dummy_func, but a missing program stays 0.
  const std::vector<Case> cases{
      {"native", expLoadDesc, F, {{0x7, 11}, {0, 12}, {0x00100000, 13}, {0xDEAD, 0}}, false, F, 0},
      {"native without a function", expLoadDesc, 0, {{1, 5}, {1, 0}}, false, dummy_func, 0},
      {"byte code", bcexpLoadDesc, 0x80654320, {{0x30, 9}, {0, 0}}, false, 0x80654320, 1},
      {"byte code without a program", bcexpLoadDesc, 0, {{0, 0}}, false, 0, 1},
      {"no value references", expLoadDesc, F, {}, true, F, 0},
      {"an empty array", expLoadDesc, F, {{0x3, 0}}, false, F, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Exprs s;
    // Filling with 0xCC exposes any byte the loader leaves alone, as the padding at +13 to +15 and
    // the head of an empty list have to read 0.
    s.fill(E, 16, 0xCC);
    put_words(s.cpu(), Desc, {c.func, c.no_rvalues ? 0 : Arr});
    for (u32 i = 0; i < c.elements.size(); ++i)
      put_words(s.cpu(), Arr + 8 * i, {c.elements[i].first, c.elements[i].second});
    const std::vector<std::string> stores = s.stores(c.loader, {E, Desc});
    EXPECT_EQ(s.r32(E), c.func_after);
    EXPECT_EQ(s.r32(E + 8), 0xFFFFFFFFu) << "counted at the first evaluation";
    EXPECT_EQ(s.r8(E + 12), c.is_bytecode);
    EXPECT_EQ(s.r8(E + 13) | s.r8(E + 14) | s.r8(E + 15), 0);
    // The list: one element per descriptor element before the terminator.
    u32 rv = s.r32(E + 4);
    std::vector<u32> properties;
    // Walking the links from the head must give the properties in array order, so linking new
    // records in front of the list would fail here.
    while (rv) {
      EXPECT_EQ(s.r32(rv + 8), 0u) << "not bound yet";
      properties.push_back(s.r32(rv + 4));
      rv = s.r32(rv);
    }
    std::vector<u32> want;
    for (const auto& [p, id] : c.elements)
      if (id)
        want.push_back(p);
      else
        break;
    EXPECT_EQ(properties, want);
    const Calls allocs = s.calls_to(ext::TUL_ObjAlloc, 1);
    EXPECT_EQ(allocs, Calls(want.size(), std::vector<u32>{kRvaluePool}));
    // The expression is cleared before the first record is, and a record is 12 bytes: next,
    // properties and joint.
    Calls memsets{{E, 0, 16}};
    for (const u32 r : s.allocated()) memsets.push_back({r, 0, 12});
    EXPECT_EQ(s.calls_to(ext::memset, 3), memsets);
    // Site numbers follow the order of the call sites in the loader. Three references give {0, 1,
    // 1, 1}.
    std::vector<u32> memset_sites(1 + want.size(), 1);
    memset_sites[0] = 0;
    EXPECT_EQ(s.sites(c.loader, ext::memset), memset_sites)
        << "the expression cleared from the first site, each element from the second";
    // The list head is built in the frame's local at r1 + 24.
    const u32 local = kTop - 56 + 24;
    EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: 00000000", local)), stores.end());
    if (!want.empty()) {
      EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: {:08X}", local, s.allocated()[0])),
                stores.end());
    }
  }
  // No descriptor: 16 zero bytes.
  Exprs s;
  s.fill(E, 16, 0xCC);
  s.call(expLoadDesc, {E, 0});
  EXPECT_EQ(get_words(s.cpu(), E, 4), std::vector<u32>(4, 0));
  // Without this second fill the zeros of the previous call would satisfy the next check.
  s.fill(E, 16, 0xCC);
  s.call(bcexpLoadDesc, {E, 0});
  EXPECT_EQ(get_words(s.cpu(), E, 4), std::vector<u32>(4, 0));
  // The pool runs out.
  put_words(s.cpu(), Desc, {F, Arr});
  put_words(s.cpu(), Arr, {1, 1, 2, 2, 0, 0});
  // There is room for one record but the array asks for two, so the second allocation fails and
  // stops at the assertion.
  s.pool_room(1);
  EXPECT_EQ(s.stop_of(expLoadDesc, {E, Desc}), sub8::assert_text(kFile, 1224, 0x804D5EDC));
}

TEST(TUL_RvalueRemoveAll, GivesBackEachJointAndRecord) {
  constexpr u32 R1 = 0x806D0000, R2 = 0x806D0010, R3 = 0x806D0020;
  Exprs s;
  // The words are next, properties and joint. R2 has no joint, and the release is still expected
  // to be called for it, with 0.
  put_words(s.cpu(), R1, {R2, 1, 0x806B0000});
  put_words(s.cpu(), R2, {R3, 2, 0});
  put_words(s.cpu(), R3, {0, 3, 0x806B0100});
  // The stub overwrites the first word of the freed record, which is its link. The walk must
  // therefore read next before giving the record back; reading it afterwards would continue at
  // 0xDEAD0000.
  s.stub(ext::TUL_ObjFree, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0xDEAD0000); });
  s.mark();
  s.call(RvalueRemoveAll, {R1});
  EXPECT_EQ(s.calls_to(ext::TUL_JObjUnrefThis, 1), (Calls{{0x806B0000}, {0}, {0x806B0100}}));
  EXPECT_EQ(s.freed(), (Calls{{kRvaluePool, R1}, {kRvaluePool, R2}, {kRvaluePool, R3}}));
  EXPECT_EQ(s.order({ext::TUL_JObjUnrefThis, ext::TUL_ObjFree}),
            (std::vector<u32>{ext::TUL_JObjUnrefThis, ext::TUL_ObjFree, ext::TUL_JObjUnrefThis, ext::TUL_ObjFree,
                              ext::TUL_JObjUnrefThis, ext::TUL_ObjFree}));
  // A null list frees nothing, so the count stays at the three records from before.
  s.call(RvalueRemoveAll, {0});
  EXPECT_EQ(s.freed().size(), 3u);
}

TEST(TUL_RvalueResolveRefsAll, BindsInStepToTheShorterEnd) {
  constexpr u32 R1 = 0x806D0000, R2 = 0x806D0010, R3 = 0x806D0020, J = 0x806B0000, Old = 0x806B0100;
  struct Case {
    std::string name;
    u32 elements;  // descriptor elements before the terminator
    u32 list;      // list length
  };
  for (const Case& c : {Case{"as many", 3, 3}, Case{"fewer descriptors", 2, 3}, Case{"a shorter list", 3, 2}}) {
    SCOPED_TRACE(c.name);
    Exprs s;
    const u32 rvs[3] = {R1, R2, R3};
    // The third record is filled even when the list links just two, to show that a record outside
    // the list keeps Old.
    for (u32 i = 0; i < 3; ++i) put_words(s.cpu(), rvs[i], {i + 1 < c.list ? rvs[i + 1] : 0, 0x10, Old});
    for (u32 i = 0; i < 4; ++i) put_words(s.cpu(), Arr + 8 * i, {0xFFFF, i < c.elements ? 0x100 + i : 0});
    // The id arrives in r4 and its low digit picks the joint: 0x102 gives J + 8.
    s.stub(ext::TUL_IDGetDataFromTable, [](rt::Cpu& cc) { cc.regs.gpr[3] = J + 4 * (cc.regs.gpr[4] & 0xF); });
    // The halfword at +6 is a joint's reference count. These joints overlap, being 4 bytes apart,
    // but their counts at J + 6, J + 10 and J + 14 do not, and they start at 0, 10 and 20.
    for (u32 i = 0; i < 3; ++i) s.w16(J + 4 * i + 6, u16(10 * i));
    // A recognisable r31 shows that the caller's value is saved at the top of the frame and
    // restored on return.
    s.cpu().regs.gpr[31] = 0x31313131;
    const std::vector<std::string> stores = s.stores(RvalueResolveRefsAll, {R1, Arr});
    const u32 n = std::min(c.elements, c.list);
    // Binding releases the joint held before, once per bound reference, and adds one to the count
    // of the joint that replaces it.
    EXPECT_EQ(s.calls_to(ext::TUL_JObjUnrefThis, 1), Calls(n, std::vector<u32>{Old}));
    Calls lookups;
    for (u32 i = 0; i < n; ++i) lookups.push_back({0, 0x100 + i, 0});
    EXPECT_EQ(s.calls_to(ext::TUL_IDGetDataFromTable, 3), lookups);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(s.r32(rvs[i] + 8), i < n ? J + 4 * i : Old) << i;
      EXPECT_EQ(s.r16(J + 4 * i + 6), 10 * i + (i < n ? 1 : 0)) << i;
    }
    EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: 31313131", kTop - 4)), stores.end());
    EXPECT_EQ(s.cpu().regs.gpr[31], 0x31313131u);
  }
  Exprs s;
  put_words(s.cpu(), R1, {0, 0, 0});
  put_words(s.cpu(), Arr, {0, 0x55, 0, 0});
  // The fixture's lookup still answers 0 here, so a descriptor id without an object stops the
  // call.
  EXPECT_EQ(s.stop_of(RvalueResolveRefsAll, {R1, Arr}), sub8::assert_text(kFile, 1333, 0x80406F98));
  s.answer(ext::TUL_IDGetDataFromTable, J);
  // A count already at 0xFFFF has no room for another reference, and the call stops in the
  // assertion of the joint's file.
  s.w16(J + 6, 0xFFFF);
  EXPECT_EQ(s.stop_of(RvalueResolveRefsAll, {R1, Arr}), sub8::assert_text(kObjFile, 158, kRefText));
  // Each assertion returns to the block after it: the re-read, then the step to the next element.
  EXPECT_EQ(testing::return_offsets(s.fixture(), RvalueResolveRefsAll, ext::assert_),
            (std::vector<u32>{0x8037CC20 - RvalueResolveRefsAll, 0x8037CC58 - RvalueResolveRefsAll}));
  s.mark();
  s.call(RvalueResolveRefsAll, {R1, 0});
  s.call(RvalueResolveRefsAll, {0, Arr});
  EXPECT_TRUE(s.order({ext::TUL_JObjUnrefThis, ext::TUL_IDGetDataFromTable}).empty());
}

// Evaluation.

constexpr f32 kRotValue = 0.75f, kResValue = 2.5f;
constexpr u32 kBuffer = 0x806E0000;

// Runs expEvaluate with its callees replaced. The native function returns result, the callback
// records the word it is pointed to, and the matrix helpers number their calls so that a gathered
// value tells which call and which component it came from.
struct Evaluation : Exprs {
  Evaluation() {
    put_floats(cpu(), kRot, {kRotValue});
    put_floats(cpu(), kRes, {kResValue});
    stub(ext::TUL_GetNbBits, [](rt::Cpu& c) { c.regs.gpr[3] = u32(std::popcount(c.regs.gpr[3])); });
    stub(ext::TUL_JObjSetupMatrixSub);
    stub(F, [this](rt::Cpu& c) { set_f(1, result); });
    // The pointer in r5 leads into the evaluator's stack frame, so the word has to be copied
    // during the call.
    stub(kUpdate, [this](rt::Cpu& c) { delivered.push_back(rt::read32(c, c.regs.gpr[5])); });
    // Call n writes 3n - 2, 3n - 1 and 3n. Taking x from the first call, y from the second and z
    // from the third gives 1, 5 and 9.
    stub(ext::TUL_MtxGetRotation, [this](rt::Cpu& c) {
      ++rotations;
      put_floats(c, c.regs.gpr[4], {f32(3 * rotations - 2), f32(3 * rotations - 1), f32(3 * rotations)});
    });
    // The same scheme in tens: the calls write 10 20 30, 40 50 60 and 70 80 90, of which 10, 50
    // and 90 are used.
    stub(ext::TUL_MtxGetScale, [this](rt::Cpu& c) {
      ++scales;
      put_floats(c, c.regs.gpr[4], {f32(30 * scales - 20), f32(30 * scales - 10), f32(30 * scales)});
    });
  }
  // A joint whose every value names its offset.
  void joint(u32 j, u32 flags) {
    fill(j, 0x88, 0);
    w32(j + 0x14, flags);
    // The float at 0x1C is 28 and the one at 0x38 is 56, so a wrong offset gives a wrong number.
    for (u32 off = 0x1C; off < 0x74; off += 4) wf(j + off, f32(off));
  }
  void expression(u32 func, u32 rvalues, u32 nb_args, u8 is_bytecode = 0) {
    // Guest memory is big-endian, so shifting the flag by 24 puts it into the byte at +12.
    put_words(cpu(), E, {func, rvalues, nb_args, u32(is_bytecode) << 24});
  }
  void evaluate(u32 subtype) {
    delivered.clear();
    call(expEvaluate, {E, subtype, kObject, kUpdate});
  }
  std::vector<f32> buffer(u32 n) {
    std::vector<f32> out;
    for (u32 i = 0; i < n; ++i) out.push_back(rf(kBuffer + 4 * i));
    return out;
  }
  f64 result = 3.25;
  u32 rotations = 0, scales = 0;
  std::vector<u32> delivered;
};

TEST(expEvaluate, AnEmptyListStillAllocatesTheBufferAndCalls) {
  Evaluation s;
  // A count of 0xFFFFFFFF means not counted yet; with no references the evaluation replaces it by
  // 0.
  s.expression(F, 0, 0xFFFFFFFF);
  s.evaluate(0);
  EXPECT_EQ(s.r32(E + 8), 0u) << "nb_args";
  EXPECT_TRUE(s.calls_of(ext::TUL_GetNbBits).empty());
  ASSERT_EQ(s.blocks().size(), 1u);
  // The default size is 100 arguments of 4 bytes.
  EXPECT_EQ(s.blocks()[0].size, 400u);
  EXPECT_EQ(s.r32(kArgBuf), s.blocks()[0].addr);
  EXPECT_EQ(s.r32(kArgBufSize), 100u);
  EXPECT_EQ(s.calls_of(F).at(0).arg(3), s.blocks()[0].addr);
  const std::vector<testing::StubCall> updates = s.calls_of(kUpdate);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ((std::vector<u32>{updates[0].arg(3), updates[0].arg(4), updates[0].arg(5)}),
            (std::vector<u32>{kObject, 0, kTop - 152 + 28}));
  EXPECT_EQ(s.delivered, (std::vector<u32>{bits(3.25f)}));
  // The buffer is reused.
  s.evaluate(0);
  EXPECT_EQ(s.blocks().size(), 1u);
  // A size already set is kept.
  Evaluation t;
  // A size of 7 already in place gives a block of 7 * 4 = 28 bytes instead of 400.
  t.w32(kArgBufSize, 7);
  t.expression(F, 0, 0);
  t.evaluate(0);
  ASSERT_EQ(t.blocks().size(), 1u);
  EXPECT_EQ(t.blocks()[0].size, 28u);
  EXPECT_EQ(t.r32(kArgBufSize), 7u);
}

TEST(expEvaluate, TooManyArgumentsStopBeforeAnyValue) {
  // 101 is the first count above the limit of 100. 0x80000000 would pass a signed comparison, so
  // it shows that the count is compared unsigned.
  for (const u32 nb : {101u, 0x80000000u}) {
    Evaluation s;
    s.w32(kArgBuf, kBuffer);
    s.w32(kArgBufSize, 100);
    s.joint(0x806B0000, 0x40);
    put_words(s.cpu(), 0x806D0000, {0, 1, 0x806B0000});
    s.expression(F, 0x806D0000, nb);
    s.mark();
    EXPECT_EQ(s.stop_of(expEvaluate, {E, 0, kObject, kUpdate}),
              fmt::format("TUL_Vozaz({:#010x}, 1118, {:#010x})", kFile, 0x804D5ED8));
    EXPECT_EQ(s.calls_to(sub8::os::OSReport, 3), (Calls{{0x80406F2C, nb, 100}}));
    EXPECT_TRUE(s.calls_of(ext::TUL_JObjSetupMatrixSub).empty());
  }
}

TEST(expEvaluate, EachPropertyBitAppendsItsValueInBitOrder) {
  constexpr u32 J1 = 0x806B0000, J2 = 0x806B0100, R1 = 0x806D0000, R2 = 0x806D0010;
  Evaluation s;
  s.w32(kArgBuf, kBuffer);
  s.w32(kArgBufSize, 100);
  // The pattern covers 24 slots, more than the 20 values written, so the first slot after them can
  // be checked.
  s.fill(kBuffer, 4 * 24, 0x11);
  s.joint(J1, 0x40);
  s.joint(J2, 0x00800040);
  // Every gathering bit, and 0x8 and 0x400, which count but append nothing.
  const u32 all = 0x03F703F7 | 0x8 | 0x400;
  put_words(s.cpu(), R1, {R2, all, J1});
  // Bits 0 and 4 select the x rotation and the x translation, the last two values in the expected
  // buffer.
  put_words(s.cpu(), R2, {0, 0x00000011, J2});
  s.expression(F, R1, 0xFFFFFFFF);
  s.evaluate(0);
  // The first reference has 20 bits set, two of which append nothing, and the second has 2. The
  // count is thus 22 although 20 values are gathered.
  EXPECT_EQ(s.r32(E + 8), u32(std::popcount(all)) + 2);
  EXPECT_EQ(s.calls_to(ext::TUL_JObjSetupMatrixSub, 1), (Calls{{J1}})) << "not for a joint with 0x00800000";
  const auto rot = [](f32 v) { return f32(ppc::fmuls(kRotValue, v)); };
  const std::vector<f32> want{
      rot(0x1C), rot(0x20), rot(0x24),  // rotation
      0x38,      0x3C,      0x40,       // translation
      0x2C,      0x30,      0x34,       // scale
      rot(1),    rot(5),    rot(9),     // the matrix rotation, one call per component
      0x50,      0x60,      0x70,       // the matrix translation
      10,        50,        90,         // the matrix scale, one call per component
      rot(0x1C), 0x38,                  // the second reference
  };
  EXPECT_EQ(s.buffer(u32(want.size())), want);
  EXPECT_EQ(s.r32(kBuffer + 4 * u32(want.size())), 0x11111111u) << "the slots of 0x8 and 0x400 stay";
  const std::vector<testing::StubCall> r = s.calls_of(ext::TUL_MtxGetRotation);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ((std::vector<u32>{r[0].arg(3), r[0].arg(4)}), (std::vector<u32>{J1 + 0x44, kTop - 152 + 44}));
  EXPECT_EQ(s.calls_of(ext::TUL_MtxGetScale).at(2).arg(4), kTop - 152 + 60);
  // Counted once per expression.
  s.evaluate(0);
  EXPECT_EQ(s.calls_of(ext::TUL_GetNbBits).size(), 2u);
  // Bit 31: the loop runs to the last bit, which appends nothing.
  put_words(s.cpu(), R1, {0, 0x80000001, J1});
  // The count is set back to 0xFFFFFFFF because the changed properties would otherwise be
  // evaluated with the old 22.
  s.expression(F, R1, 0xFFFFFFFF);
  s.fill(kBuffer, 8, 0x22);
  s.evaluate(0);
  EXPECT_EQ(s.r32(E + 8), 2u);
  EXPECT_EQ(s.buffer(1), (std::vector<f32>{rot(0x1C)}));
  EXPECT_EQ(s.r32(kBuffer + 4), 0x22222222u);
  // A reference without its joint.
  put_words(s.cpu(), R1, {0, 1, 0});
  EXPECT_EQ(s.stop_of(expEvaluate, {E, 0, kObject, kUpdate}), sub8::assert_text(kFile, 1127, 0x804D5EC8));
}

TEST(expEvaluate, ByteCodeOrNativeAndTheScaledResult) {
  struct Case {
    u32 subtype;
    bool scaled;
  };
  for (const bool bytecode : {false, true})
    for (const Case c :
         {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, false}, Case{0x0FFFFFFF, false}}) {
      SCOPED_TRACE(fmt::format("byte code {} subtype {:X}", bytecode, c.subtype));
      Evaluation s;
      s.w32(kArgBuf, kBuffer);
      s.w32(kArgBufSize, 100);
      // Any subtype but 1, 2 and 3 delivers the stored single as it is. For those three the factor
      // is applied to the single read back, not to the double: 1/3 first becomes 0x3EAAAAAB and is
      // then multiplied by 2.5.
      s.result = 1.0 / 3.0;  // no single: stored as the single store stores it
      s.stub(ext::TUL_ByteCodeEval, [&](rt::Cpu& cc) { set_f(cc, 1, s.result); });
      s.expression(bytecode ? 0x80654320 : F, 0, 0, bytecode);
      s.evaluate(c.subtype);
      const u32 raw = ppc::stfs_bits(1.0 / 3.0);
      EXPECT_EQ(s.delivered,
                (std::vector<u32>{c.scaled ? ppc::stfs_bits(ppc::fmuls(kResValue, ppc::single_to_double(raw))) : raw}));
      EXPECT_EQ(s.calls_to(ext::TUL_ByteCodeEval, 3), bytecode ? (Calls{{0x80654320, kBuffer, 0}}) : Calls{});
      EXPECT_EQ(s.calls_of(F).size(), bytecode ? 0u : 1u);
      EXPECT_EQ(s.calls_of(kUpdate).at(0).arg(4), c.subtype);
      // Each call returns to the block after its own: the evaluator's or the
      // native function's, then the callback's (the epilogue).
      const u32 result_return = bytecode ? s.calls_of(ext::TUL_ByteCodeEval).at(0).lr : s.calls_of(F).at(0).lr;
      EXPECT_EQ(result_return, bytecode ? 0x8037C8E8u : 0x8037C900u);
      EXPECT_EQ(s.calls_of(kUpdate).at(0).lr, 0x8037C938u);
    }
  // The default function gives 0.
  Evaluation s;
  s.w32(kArgBuf, kBuffer);
  s.w32(kArgBufSize, 100);
  // This is the function expLoadDesc puts in when the descriptor names none. Its own code runs
  // here, and subtype 2 shows that the scaled 0 is still the word 0.
  s.expression(dummy_func, 0, 0);
  s.evaluate(2);
  EXPECT_EQ(s.delivered, (std::vector<u32>{0}));
}

}  // namespace
}  // namespace korv::game::sub9
