// The joint helper unit's constraint builders, its TEV register allocators and
// their code tables, and the light search, on the port fixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "sub16_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
constexpr u32 lb_8000C1C0 = 0x8000C1C0;
constexpr u32 lb_8000C228 = 0x8000C228;
constexpr u32 lb_8000C290 = 0x8000C290;
constexpr u32 lb_8000C2F8 = 0x8000C2F8;
constexpr u32 lb_8000C390 = 0x8000C390;
constexpr u32 lb_8000C420 = 0x8000C420;
constexpr u32 lbGetFreeColorRegImpl = 0x8000CB60;
constexpr u32 lbGetFreeColorRegister = 0x8000CC5C;
constexpr u32 lb_8000CC8C = 0x8000CC8C;
constexpr u32 lb_8000CCA4 = 0x8000CCA4;
constexpr u32 lbGetFreeAlphaRegImpl = 0x8000CCBC;
constexpr u32 lbGetFreeAlphaRegister = 0x8000CD60;
constexpr u32 lb_8000CD90 = 0x8000CD90;
constexpr u32 lb_8000CDA8 = 0x8000CDA8;
constexpr u32 lb_8000CDC0 = 0x8000CDC0;
}  // namespace at

// Bench with the joint helper unit registered. rec hands out guest records and is built from f's
// CPU, so f has to be declared before it.
struct Bench {
  PortFixture f;
  Records rec{f.cpu()};
  Bench() { f.register_unit("vantor/lb/lb_00B0"); }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Renders the whole call log in order, showing r3 and r4 whatever number of arguments the callee
  // takes. Where a callee takes fewer, the register holds a leftover, and the tests replace that
  // part before comparing.
  std::vector<std::string> call_texts() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls()) out.push_back(fmt::format("{:08X}({:08X}, {:08X})", c.target, c.arg(3), c.arg(4)));
    return out;
  }
};

std::string call_text(u32 target, u32 a, u32 b) { return fmt::format("{:08X}({:08X}, {:08X})", target, a, b); }

// ---- constraints

// Stand-ins for the reference-object calls: objects come from a list of
// addresses; the r4 of every call is recorded.
void stub_robj_calls(Bench& b, std::vector<u32> objects) {
  auto next = std::make_shared<std::size_t>(0);
  // at() throws if the port allocates more objects than the test listed. A listed address may be
  // 0, which plays a failed allocation.
  b.f.stub(guest::TUL_RObjAlloc, [objects, next](rt::Cpu& c) { c.regs.gpr[3] = objects.at((*next)++); });
  for (const u32 callee : {guest::TUL_RObjSetFlags, guest::TUL_RObjSetConstraintObj, guest::TUL_JObjPrependRObj})
    b.f.stub(callee);
}

TEST(JointConstraints, JointReferencesAreAllocatedFlaggedTiedAndPrepended) {
  // The flags list the references expected from each function, in order. 0x90000000 is the valid
  // bit together with the joint reference type, and the low bits are the kind.
  struct Case {
    const char* name;
    u32 fn;
    std::vector<u32> flags;
  };
  const Case cases[] = {{"kind 1", at::lb_8000C1C0, {0x90000001}},
                        {"kind 2", at::lb_8000C228, {0x90000002}},
                        {"kind 4", at::lb_8000C290, {0x90000004}},
                        {"kinds 1 then 4", at::lb_8000C2F8, {0x90000001, 0x90000004}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    const std::vector<u32> objects = {0x80650000, 0x80650100};
    stub_robj_calls(b, objects);
    b.r(3) = 0x80640000;
    b.r(4) = 0x80641000;
    const auto log = b.f.call(c.fn);
    std::vector<std::string> expected;
    // Each reference goes through all four calls before the next is begun. Kinds 1 then 4
    // therefore give eight calls, not two allocations followed by the rest.
    for (std::size_t i = 0; i < c.flags.size(); ++i) {
      expected.push_back(call_text(guest::TUL_RObjAlloc, 0x80640000, 0x80641000));
      expected.push_back(call_text(guest::TUL_RObjSetFlags, objects[i], c.flags[i]));
      expected.push_back(call_text(guest::TUL_RObjSetConstraintObj, objects[i], 0x80641000));
      expected.push_back(call_text(guest::TUL_JObjPrependRObj, 0x80640000, objects[i]));
    }
    // The allocator takes no arguments: its r3 and r4 are whatever was left.
    std::vector<std::string> got = b.call_texts();
    // Only entries that really are allocator calls are overwritten, so a call in the wrong place
    // still fails. Checking both sizes keeps a log of unexpected length from being indexed out of
    // range; the comparison then reports it.
    for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i)
      if (b.f.calls()[i].target == guest::TUL_RObjAlloc) got[i] = expected[i];
    EXPECT_EQ(got, expected);
    // The port itself writes nothing to the heap here; changes to the objects are left to the
    // callees.
    EXPECT_TRUE(heap_stores(log).empty());
    EXPECT_EQ(b.r(1), kStackTop);
  }
}

TEST(JointConstraints, LimitObjectGetsTheKindWithTheLimitTypeAndTheValueAsASingle) {
  // The second round makes the allocator answer null. The flag and prepend calls are still
  // expected with that null; only the direct store of the value is left out.
  for (const u32 object : {0x80650000u, 0u}) {
    SCOPED_TRACE(object);
    Bench b;
    stub_robj_calls(b, {object});
    b.r(3) = 0x80640000;
    b.r(4) = 3;
    // The limit arrives as a double, 0.5, and must be stored as a single, 3F000000, at +8 of the
    // object.
    b.f.cpu().regs.fpr[1].ps0 = 0.5;
    const auto log = b.f.call(at::lb_8000C420);
    const std::vector<std::string> calls = b.call_texts();
    // This has to stop the test on failure, because the entries are indexed right after it. The
    // first entry is the allocator call, whose arguments are leftovers and are not compared.
    ASSERT_EQ(calls.size(), 3u);
    // The limit type, 3 in r4, is combined with 0xA0000000, the valid bit and the limit kind.
    EXPECT_EQ(calls[1], call_text(guest::TUL_RObjSetFlags, object, 0xA0000003));
    EXPECT_EQ(calls[2], call_text(guest::TUL_JObjPrependRObj, 0x80640000, object));
    if (object) {
      EXPECT_EQ(heap_stores(log), std::vector<std::string>{fmt::format("{:08X}: 3F000000", object + 8)});
    } else {
      EXPECT_TRUE(heap_stores(log).empty()) << "nothing stored through a null object";
    }
  }
}

// A joint's reference list: each object's flags and whether it is a joint
// reference that the removal takes out.
TEST(JointConstraints, RemovalTakesOutEveryJointReferenceAndKeepsTheRest) {
  struct Case {
    const char* name;
    std::vector<u32> flags;
  };
  const Case cases[] = {
      {"empty list", {}},
      {"reference, limit, reference", {0x90000001, 0xA0000003, 0x90000004}},
      {"reference without the valid bit", {0x10000001, 0x90000002}},
      {"limits only", {0xA0000001, 0xA0000002}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    const u32 joint = new_joint(b.rec);
    std::vector<u32> objects;
    for (const u32 flags : c.flags) {
      // An object holds its successor at +0 and its flags at +4. The joint's list head, set below,
      // is at +0x80 and is left alone for the empty list.
      const u32 o = b.rec.take(0x20);
      rt::write32(b.f.cpu(), o + 4, flags);
      if (!objects.empty()) rt::write32(b.f.cpu(), objects.back(), o);
      objects.push_back(o);
    }
    if (!objects.empty()) rt::write32(b.f.cpu(), joint + 0x80, objects.front());
    // Searches from the object in r3 onward, that object included, for one with the valid bit set
    // and 0x10000000 in the type bits. A flag word of 0x10000001 is passed over for lack of the
    // valid bit. The answer is null at the end of the list.
    b.f.stub(guest::TUL_RObjGetByType, [](rt::Cpu& c) {
      u32 o = c.regs.gpr[3];
      while (o && !((rt::read32(c, o + 4) & 0x80000000) && (rt::read32(c, o + 4) & 0x70000000) == 0x10000000))
        o = rt::read32(c, o);
      c.regs.gpr[3] = o;
    });
    // Taking an object out clears its link, as the list code does: a port
    // that read the successor afterwards would stop early.
    b.f.stub(guest::TUL_JObjDeleteRObj, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0); });
    b.f.stub(guest::TUL_RObjRemove);
    b.r(3) = joint;
    b.f.call(at::lb_8000C390);
    std::vector<std::string> expected;
    // Works out the expected calls from the flags alone. For reference, limit, reference: the
    // search from the first object finds it, the search from the second finds the third, and a
    // last search from null finds nothing. That makes three searches and two removals; even the
    // empty list gets one search.
    u32 from = objects.empty() ? 0 : objects.front();
    // The bound includes the size itself, so that the final search that finds nothing is expected
    // too when the last object was taken out.
    for (std::size_t i = 0; i <= objects.size(); ++i) {
      u32 found = 0;
      std::size_t k = i;
      for (; k < objects.size(); ++k)
        if ((c.flags[k] & 0xF0000000) == 0x90000000) {
          found = objects[k];
          break;
        }
      expected.push_back(call_text(guest::TUL_RObjGetByType, from, 0x10000000));
      if (!found) break;
      expected.push_back(call_text(guest::TUL_JObjDeleteRObj, joint, found));
      expected.push_back(call_text(guest::TUL_RObjRemove, found, 0x10000000));
      // The next search starts at the successor the removed object had before its link was
      // cleared, or at null after the last one.
      from = k + 1 < objects.size() ? objects[k + 1] : 0;
      i = k;
    }
    std::vector<std::string> got = b.call_texts();
    // TUL_RObjRemove takes one argument; its r4 is left over.
    for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i)
      if (b.f.calls()[i].target == guest::TUL_RObjRemove) got[i] = got[i].substr(0, 18) + expected[i].substr(18);
    EXPECT_EQ(got, expected);
    // The third argument does not appear in the call text, so it is checked here: no search passes
    // anything but zero in r5.
    for (const auto& call : b.f.calls_to(guest::TUL_RObjGetByType)) EXPECT_EQ(call.arg(5), 0u);
  }
}

TEST(JointConstraints, RemovalFromNoJointReportsTheAssertion) {
  Bench b;
  // The stub leaves through a fatal message, so the port does not go on to read a list head
  // through the null joint.
  b.f.stub(guest::__assert, [](rt::Cpu&) { vozaz("assertion reported"); });
  b.r(3) = 0;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { b.f.call(at::lb_8000C390); }), "assertion reported");
  const auto calls = b.f.calls_to(guest::__assert);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), 0x804D3710u);
  EXPECT_EQ(calls[0].arg(4), 405u);
  EXPECT_EQ(calls[0].arg(5), 0x804D3718u);
}

// ---- TEV registers

// Colour output codes 0-3 map to registers 5, 2, 6, 0; alpha codes to 3, 6,
// 1, 4 (unusual maps, so that a built-in table shows).
struct TevBench : Bench {
  // Plants the two output code tables in guest memory before any call, since the allocators turn a
  // stage's codes into registers through them.
  TevBench() {
    const u32 colour[4] = {5, 2, 6, 0}, alpha[4] = {3, 6, 1, 4};
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(0x803B9FF0 + 4 * i, colour[i]);
      f.set_u32(0x803BA030 + 4 * i, alpha[i]);
    }
  }
  // Stage descriptions with the given colour and alpha output codes.
  u32 stages(const std::vector<std::pair<u32, u32>>& codes) {
    // Builds a linked list in the order given, with the successor at +0, and returns its head. An
    // empty list gives null. Only the output codes are filled in: colour at +0x38 and alpha at
    // +0x5C.
    u32 head = 0, prev = 0;
    for (const auto& [colour, alpha] : codes) {
      const u32 t = rec.take(120);
      f.set_u32(t + 0x38, colour);
      f.set_u32(t + 0x5C, alpha);
      if (prev) f.set_u32(prev, t); else head = t;
      prev = t;
    }
    return head;
  }
  // Expression nodes with the given register bytes.
  u32 nodes(const std::vector<u8>& regs) {
    // Built like the stage list, but these nodes keep their successor at +4 and the register in a
    // single byte at +0x14.
    u32 head = 0, prev = 0;
    for (const u8 reg : regs) {
      const u32 x = rec.take(0x20);
      f.set_u8(x + 0x14, reg);
      if (prev) f.set_u32(prev + 4, x); else head = x;
      prev = x;
    }
    return head;
  }
};

TEST(TevRegisters, ColourRegisterIsTheFirstUnusedFromTheStartUpToSix) {
  struct Case {
    const char* name;
    i32 start;
    std::vector<std::pair<u32, u32>> stages;  // colour, alpha output codes
    std::vector<u8> expressions, extra;
    u32 expected;
  };
  // The answer is the first register from start to 6 that no list marks, or -1. Stage codes 3 and
  // 1 mark registers 0 and 2 through the table, so the search from 0 gives 1. Codes 0 to 3 mark 5,
  // 2, 6 and 0; with 1, 3 and 4 from expressions only seven is left, and the answer is -1.
  const Case cases[] = {
      {"nothing used", 0, {}, {}, {}, 0},
      {"nothing used, from 4", 4, {}, {}, {}, 4},
      {"start above six", 7, {}, {}, {}, 0xFFFFFFFF},
      {"stage codes through the table", 0, {{3, 0}, {1, 0}}, {}, {}, 1},
      {"expression bytes", 0, {}, {0, 1, 2}, {}, 3},
      {"bytes above seven mark nothing", 0, {}, {0xFF, 8, 0x80}, {}, 0},
      {"extra list", 2, {}, {}, {2, 3}, 4},
      {"register seven is never handed out", 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {1, 3, 4}, {}, 0xFFFFFFFF},
      {"all but seven, seven free", 0, {}, {0, 1, 2, 3, 4, 5, 6}, {}, 0xFFFFFFFF},
      {"marked twice", 0, {{3, 0}}, {0}, {0, 1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs through both entry points and must give the same answer. The worker takes the
    // three lists in r4 to r6; the wrapper takes an object with the stages at +0x18 and the
    // expressions at +0x1C, and the extra list in r5.
    for (const bool wrapper : {false, true}) {
      TevBench b;
      const u32 t = b.stages(c.stages), x = b.nodes(c.expressions), e = b.nodes(c.extra);
      b.r(3) = u32(c.start);
      if (wrapper) {
        const u32 m = b.rec.take(0x20);
        b.f.set_u32(m + 0x18, t);
        b.f.set_u32(m + 0x1C, x);
        b.r(4) = m;
        b.r(5) = e;
        b.f.call(at::lbGetFreeColorRegister);
      } else {
        b.r(4) = t;
        b.r(5) = x;
        b.r(6) = e;
        b.f.call(at::lbGetFreeColorRegImpl);
      }
      EXPECT_EQ(b.r(3), c.expected) << (wrapper ? "wrapper" : "worker");
    }
  }
}

TEST(TevRegisters, AlphaRegisterCountsOnlyTheStagesAlphaCodes) {
  struct Case {
    const char* name;
    i32 start;
    std::vector<std::pair<u32, u32>> stages;
    u32 expected;
  };
  // Alpha codes 0 to 3 mark registers 3, 6, 1 and 4. In the third case the search starts at 3,
  // finds 3 and 4 taken and returns 5. In the fourth, codes 2 and 0 mark 1 and 3, so the search
  // from 1 returns 2.
  const Case cases[] = {{"nothing used", 0, {}, 0},
                        {"alpha codes through the table", 0, {{0, 0}, {0, 2}}, 0},
                        {"codes mark 3, 6, 1, 4", 3, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 0}}, 5},
                        {"from one", 1, {{0, 2}, {0, 0}}, 2},
                        {"start seven", 7, {}, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TevBench b;
    const u32 m = b.rec.take(0x20);
    b.f.set_u32(m + 0x18, b.stages(c.stages));
    // If these constants counted, they would take registers 0 to 2 and the first case would answer
    // 3 instead of 0. The extra list in r5 must be ignored in the same way.
    b.f.set_u32(m + 0x1C, b.nodes({0, 1, 2}));  // colour constants: no part here
    b.r(3) = u32(c.start);
    b.r(4) = m;
    b.r(5) = b.nodes({0});
    b.f.call(at::lbGetFreeAlphaRegister);
    EXPECT_EQ(b.r(3), c.expected);
  }
}

TEST(TevRegisters, WorkerClearsItsEightInUseWordsFirstThenMarksInListOrder) {
  TevBench b;
  const u32 t = b.stages({{0, 0}}), x = b.nodes({3}), e = b.nodes({1});
  // The worker's frame is 0x48 bytes, with eight in-use words starting 0x24 into it.
  const u32 sp = kStackTop - 0x48, use = sp + 0x24;
  // The words are filled with junk first, so a port that relied on a clean stack would see every
  // register as taken.
  for (u32 i = 0; i < 8; ++i) b.f.set_u32(use + 4 * i, 0x77);
  b.r(3) = 0;
  b.r(4) = t;
  b.r(5) = x;
  b.r(6) = e;
  const auto log = b.f.call(at::lbGetFreeColorRegImpl);
  // The first store is the saved stack pointer at the bottom of the new frame. Eight clears
  // follow, and then the marks: 3 from the expression, 5 from stage code 0 through the table, and
  // 1 from the extra list.
  std::vector<std::string> expected = {fmt::format("{:08X}: {:08X}", sp, kStackTop)};
  for (u32 i = 0; i < 8; ++i) expected.push_back(fmt::format("{:08X}: 00000000", use + 4 * i));
  for (const u32 reg : {3u, 5u, 1u}) expected.push_back(fmt::format("{:08X}: 00000001", use + 4 * reg));
  EXPECT_EQ(stack_stores(log), expected);
  EXPECT_EQ(b.r(3), 0u);
  EXPECT_EQ(b.r(1), kStackTop);
}

TEST(TevRegisters, CodeLookupsReadTheirTablesWithoutABoundCheck) {
  struct Case {
    const char* name;
    u32 fn, table;
  };
  const Case cases[] = {{"colour input", at::lb_8000CC8C, 0x803B9FC0},
                        {"second colour code", at::lb_8000CCA4, 0x803B9FE0},
                        {"alpha input", at::lb_8000CD90, 0x803BA000},
                        {"second alpha code", at::lb_8000CDA8, 0x803BA020}};
  for (const Case& c : cases) {
    // Index 5 is past the four codes that the output tables hold, and it must still simply read
    // the word at table + 20.
    for (const u32 index : {0u, 3u, 5u}) {
      SCOPED_TRACE(fmt::format("{} {}", c.name, index));
      Bench b;
      // Each entry names its table and index: entry 3 of the table at 0x803B9FC0 is 0xC0DE0FC3. A
      // lookup in the wrong table or with the wrong scaling therefore cannot match.
      for (u32 i = 0; i < 8; ++i) b.f.set_u32(c.table + 4 * i, 0xC0DE0000 + (c.table & 0xFFF) + i);
      b.r(3) = index;
      // The store log must be empty, so the lookup does not even set up a stack frame.
      EXPECT_TRUE(b.f.call(c.fn).empty());
      EXPECT_EQ(b.r(3), 0xC0DE0000 + (c.table & 0xFFF) + index);
    }
  }
}

// ---- light search

TEST(LightSearch, FindsTheFirstKindZeroLightWithoutTheExclusionFlagElseLeavesR3AsItWas) {
  // The low two bits of flags are the kind, and only kind 0 leads to a call. The light then
  // qualifies if bit 0x20 is clear in the answer, not in the stored flags: 0x0021 and 0x0120
  // exclude, 0x0040 does not.
  struct Light {
    u16 flags;  // at +0x08
    u16 answer;  // what the flags call answers
  };
  struct Case {
    const char* name;
    std::vector<Light> lights;
    i32 found;  // index of the light returned, -1 none
    u32 calls;
    u32 r3_when_none;  // 0: the list head
  };
  // When nothing qualifies, r3 keeps whatever was last put there. Without a call that is the list
  // head; after one it is the flags answer, such as 0x21. In the last case the kind 3 light that
  // follows makes no call, so 0x120 remains.
  const Case cases[] = {
      {"empty list", {}, -1, 0, 0},
      {"first qualifies", {{0x0000, 0x0000}, {0x0000, 0x0000}}, 0, 1, 0},
      {"kinds 1 only", {{0x0001, 0}, {0x0003, 0}}, -1, 0, 0},
      {"excluded", {{0x0020, 0x0021}}, -1, 1, 0x21},
      {"kinds skipped without a call", {{0x0002, 0}, {0x0040, 0x0040}, {0x0001, 0}}, 1, 1, 0},
      {"excluded then kind 3", {{0x0000, 0x0120}, {0x0003, 0}}, -1, 1, 0x120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    std::vector<u32> lights;
    for (const Light& l : c.lights) {
      const u32 o = b.rec.take(0x20);
      b.f.set_u16(o + 8, l.flags);
      // Lights are linked through the word at +0x0C.
      if (!lights.empty()) b.f.set_u32(lights.back() + 0x0C, o);
      lights.push_back(o);
    }
    std::vector<Light> ls = c.lights;
    // Answers by the light's address, not by call order, and overwrites r3 as the real call's
    // result would. That is how a leftover answer can end up as the search's own result.
    b.f.stub(guest::TUL_LObjGetFlags, [lights, ls](rt::Cpu& cpu) {
      for (std::size_t i = 0; i < lights.size(); ++i)
        if (lights[i] == cpu.regs.gpr[3]) cpu.regs.gpr[3] = ls[i].answer;
    });
    const u32 head = lights.empty() ? 0 : lights.front();
    b.r(3) = head;
    b.r(31) = 0x1F1F1F1F;
    b.f.call(at::lb_8000CDC0);
    const auto calls = b.f.calls_to(guest::TUL_LObjGetFlags);
    EXPECT_EQ(calls.size(), c.calls);
    // The calls must return to the guest's one call site, 0x2C bytes into the function, whichever
    // light they are for.
    for (const auto& call : calls) EXPECT_EQ(call.lr, 0x8000CDECu);
    if (c.found >= 0) {
      EXPECT_EQ(b.r(3), lights[std::size_t(c.found)]);
    } else {
      EXPECT_EQ(b.r(3), c.r3_when_none ? c.r3_when_none : head);
    }
    EXPECT_EQ(b.r(31), 0x1F1F1F1Fu);
    // The frame is 24 bytes and r31 is kept at +20, the word just below the caller's stack
    // pointer. The port must really store it there, besides restoring the register.
    EXPECT_EQ(b.word(kStackTop - 24 + 20), 0x1F1F1F1Fu) << "r31 saved in the frame";
    EXPECT_EQ(b.r(1), kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
