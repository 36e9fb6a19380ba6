// Reference objects: the two pools, flags and look-ups, loading a list from
// descriptors (the payload of each type, the order of allocations and
// fills, two descriptors per guest call), binding joint identifiers,
// removal, the constraint target, forgetting the argument buffer, and the
// default expression function.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub9_anim.h"
#include "sub9_lockstep.h"

namespace korv::game::sub9 {
namespace {

using namespace robj;
using Calls = std::vector<std::vector<u32>>;
// The stack pointer at entry to a guest call. Saves are checked relative to it: the return address
// goes to kTop + 4 and a frame of n bytes puts the old pointer at kTop - n.
constexpr u32 kTop = testing::kStackTop;

// Fixture for one unit: calls that leave it go to stubs that record their arguments, so a test
// reads both guest memory and the call record. Functions inside the unit run for real unless a
// test stubs them by name.
struct Refs : Anim {
  Refs() : Anim({"tulcore/baselib/robj"}) {
    for (const u32 f : {ext::TUL_JObjUnrefThis, ext::AObjRemove, ext::AObjLoadDesc, ext::AObjInterpretAnim,
                        ext::AObjReqAnim, ext::TUL_JObjSetupMatrixSub})
      stub(f);
    // Zero means "not found" here and "not a joint" in the next line, so the failure paths need no
    // set-up, while a test of the success path has to supply its own answer first.
    answer(ext::TUL_IDGetDataFromTable, 0);
    answer(ext::tulObjIsDescendantOf, 0);
  }
  // An object at `at`: next, flags, payload words, aobj.
  void object(u32 at, u32 next, u32 flags, std::vector<u32> payload = {0, 0, 0, 0}, u32 aobj = 0) {
    // A record is seven words: next at 0, flags at 4, four payload words from 8 and the animation
    // state at 0x18. A payload of fewer than four words leaves the rest as they were in memory.
    put_words(cpu(), at, {next, flags});
    put_words(cpu(), at + 8, payload);
    w32(at + 0x18, aobj);
  }
};

TEST(TUL_RObjPools, InitGetAllocAndFree) {
  Refs s;
  s.call(InitAllocData);
  // The arguments are pool, record size and alignment. The 28 bytes are just enough for the state
  // word at 0x18, the last of the seven.
  EXPECT_EQ(s.calls_to(ext::TUL_ObjAllocInit, 3), (Calls{{kPool, 28, 4}, {kRvaluePool, 12, 4}}));
  EXPECT_EQ(s.sites(InitAllocData, ext::TUL_ObjAllocInit), (std::vector<u32>{0, 1}));
  EXPECT_EQ(s.call(GetAllocData), kPool);
  EXPECT_EQ(s.call(RvalueGetAllocData), kRvaluePool);
  // r31 belongs to the caller, so Alloc must save it and put it back. The odd pattern makes the
  // save recognisable among the stack stores, at kTop - 4.
  s.cpu().regs.gpr[31] = 0x31313131;
  const std::vector<std::string> stores = s.stores(Alloc);
  const u32 o = s.cpu().regs.gpr[3];
  EXPECT_EQ(o, s.allocated().at(0));
  EXPECT_EQ(s.calls_to(ext::TUL_ObjAlloc, 1), (Calls{{kPool}}));
  EXPECT_EQ(s.calls_to(ext::memset, 3), (Calls{{o, 0, 28}}));
  EXPECT_EQ(get_words(s.cpu(), o, 7), std::vector<u32>(7, 0)) << "an expression of subtype 0, disabled";
  for (const std::string& w :
       {fmt::format("{:08X}: {:08X}", kTop + 4, testing::kReturnAddress),
        fmt::format("{:08X}: {:08X}", kTop - 16, kTop), fmt::format("{:08X}: 31313131", kTop - 4)})
    EXPECT_NE(std::find(stores.begin(), stores.end(), w), stores.end()) << w;
  EXPECT_EQ(s.cpu().regs.gpr[31], 0x31313131u);
  s.call(Free, {o});
  s.call(Free, {0});
  EXPECT_EQ(s.freed(), (Calls{{kPool, o}, {kPool, 0}})) << "no null test";
  // With no room left the allocator yields no record, and Alloc must stop with its assertion
  // before it clears anything.
  s.pool_room(0);
  EXPECT_EQ(s.stop_of(Alloc), sub8::assert_text(kFile, 1032, kAllocText));
  // Each call returns to the guest block after it: the test of the result
  // at 0x8037C460, the clearing at 0x8037C478, the exit at 0x8037C488.
  EXPECT_EQ(testing::return_offsets(s.fixture(), Alloc, ext::TUL_ObjAlloc), (std::vector<u32>{0x1C, 0x1C}));
  // Alloc has run twice by now. The first run skipped the assertion and the second stopped in it,
  // so the assertion and memset each appear once, while TUL_ObjAlloc appears twice.
  EXPECT_EQ(testing::return_offsets(s.fixture(), Alloc, ext::assert_), (std::vector<u32>{0x34}));
  EXPECT_EQ(testing::return_offsets(s.fixture(), Alloc, ext::memset), (std::vector<u32>{0x44}));
}

TEST(TUL_RObjLookups, SetFlagsAndGetByType) {
  Refs s;
  s.w32(kData + 4, 0x00000005);
  // The mask is ORed in: 0x00000005 with 0x90000001 gives 0x90000005, so bit 2 survives although
  // the mask lacks it.
  s.call(SetFlags, {kData, 0x90000001});
  EXPECT_EQ(s.r32(kData + 4), 0x90000005u);
  // A null object is accepted: even with every mask bit set, nothing outside the stack is written.
  EXPECT_TRUE(sub8::off_stack(s.stores(SetFlags, {0, 0xFFFFFFFF})).empty());
  // A list: disabled joint ref, enabled limit, enabled joint ref of
  // subtype 3, enabled joint ref of subtype 1, enabled IK pair.
  const u32 A = kData, B = A + 0x20, C = B + 0x20, D = C + 0x20, E = D + 0x20;
  s.object(A, B, JOINT | 1);
  s.object(B, C, ENABLED | LIMIT | 1);
  s.object(C, D, ENABLED | JOINT | 3);
  s.object(D, E, ENABLED | JOINT | 1);
  s.object(E, 0, ENABLED | IK);
  struct Case {
    u32 type, subtype, found;
  };
  // Subtype 0 in the query matches whatever subtype the object has, so JOINT with 0 finds C, the
  // first enabled joint reference. JOINT with 1 finds D and not A, which has the same type and
  // subtype but is disabled. Type 0 asks for an expression, and the list has none.
  for (const Case c : {Case{JOINT, 0, C}, Case{JOINT, 1, D}, Case{JOINT, 3, C}, Case{JOINT, 2, 0}, Case{IK, 0, E},
                       Case{LIMIT, 1, B}, Case{LIMIT, 2, 0}, Case{0, 0, 0}, Case{0x70000000, 0, 0}}) {
    SCOPED_TRACE(fmt::format("type {:08X} subtype {}", c.type, c.subtype));
    EXPECT_EQ(s.call(GetByType, {A, c.type, c.subtype}), c.found);
  }
  EXPECT_EQ(s.call(GetByType, {0, JOINT, 0}), 0u);
}

struct Desc {
  u32 flags, data;
};

TEST(TUL_RObjLoadDesc, ThePayloadOfEachType) {
  constexpr u32 D = 0x806A0000, P = 0x806A1000;
  // One descriptor and the record it must give. exp_loader names the function that has to receive
  // the payload's address and the descriptor's data; the other loader must then stay uncalled.
  struct Case {
    std::string name;
    Desc desc;
    u32 flags_after;
    std::vector<u32> payload;  // the words at +8, +0xC
    u32 exp_loader;            // 0: none
  };
  // Rotation limits come in degrees and are stored in radians: 90 * 0.017453292 gives 0x3FC90FDB.
  // Subtypes 0 and 7 lie outside the converted range 1 to 6, and their word is copied bit for bit,
  // which the NaN pattern shows. A byte-code expression loses its type bits and becomes an
  // ordinary expression, 0xB0000005 to 0x80000005. A joint reference leaves its payload zero,
  // because ResolveRefsAll binds the identifier later.
  const std::vector<Case> cases{
      {"an expression", {ENABLED | 7, P}, ENABLED | 7, {0, 0}, expLoadDesc},
      {"a byte-code expression", {0xB0000005, P}, 0x80000005, {0, 0}, bcexpLoadDesc},
      {"a joint reference", {ENABLED | JOINT | 2, 0x1234}, ENABLED | JOINT | 2, {0, 0}, 0},
      {"a rotation limit of 90 degrees", {LIMIT | 3, bits(90.0f)}, LIMIT | 3, {0x3FC90FDB, 0}, 0},
      {"the last rotation limit", {LIMIT | 6, bits(-45.0f)}, LIMIT | 6, {bits(f32(0.017453292f * -45.0f)), 0}, 0},
      {"a limit of subtype 0", {LIMIT, 0x42B40001}, LIMIT, {0x42B40001, 0}, 0},
      {"a limit of subtype 7", {LIMIT | 7, 0x7FC00001}, LIMIT | 7, {0x7FC00001, 0}, 0},
      {"an IK pair", {ENABLED | IK | 9, P}, ENABLED | IK | 9, {bits(0.25f), bits(-8.5f)}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Refs s;
    s.stub(expLoadDesc);
    s.stub(bcexpLoadDesc);
    // For the IK pair the descriptor's data is a pointer, and the two floats behind it are copied
    // into the record. The limits keep their value in the data word itself.
    put_floats(s.cpu(), P, {0.25f, -8.5f});
    // A descriptor is three words: next, flags, data.
    put_words(s.cpu(), D, {0, c.desc.flags, c.desc.data});
    const u32 o = s.call(LoadDesc, {D});
    ASSERT_EQ(o, s.allocated().at(0));
    EXPECT_EQ(s.r32(o), 0u);
    EXPECT_EQ(s.r32(o + 4), c.flags_after);
    EXPECT_EQ(get_words(s.cpu(), o + 8, 2), c.payload);
    EXPECT_EQ(s.r32(o + 0x18), 0u);
    for (const u32 loader : {expLoadDesc, bcexpLoadDesc})
      EXPECT_EQ(s.calls_to(loader, 2), loader == c.exp_loader ? (Calls{{o + 8, c.desc.data}}) : Calls{});
  }
  // The enabled bit is not part of the type: 0xF0000000 is type 0x70000000 with that bit set, and
  // it stops in the same way.
  for (const u32 type : {0x50000000u, 0x60000000u, 0x70000000u, 0xF0000000u}) {
    Refs s;
    put_words(s.cpu(), D, {0, type, 0});
    EXPECT_EQ(s.stop_of(LoadDesc, {D}), fmt::format("TUL_Vozaz({:#010x}, 960, {:#010x})", kFile, 0x80406EF8));
  }
  Refs s;
  // A null descriptor gives a null list and takes nothing from the pool. This also ends the
  // recursion when the number of descriptors is even.
  EXPECT_EQ(s.call(LoadDesc, {0}), 0u);
  EXPECT_TRUE(s.allocated().empty());
}

TEST(TUL_RObjLoadDesc, AllocatesInChainOrderAndFillsFromTheEnd) {
  constexpr u32 D = 0x806A0000;
  struct Case {
    u32 n;
    std::vector<u32> alloc_sps;  // of TUL_ObjAlloc, below the top
    u32 frames;                  // nested 24-byte frames
  };
  // Each LoadDesc call takes two descriptors in a 24-byte frame, and Alloc adds 16 bytes. The
  // first pair is therefore allocated at 24 + 16 = 40 below the top, the second at 48 + 16 = 64
  // and a fifth at 72 + 16 = 88. After a full pair the function calls itself even for a null rest,
  // so two descriptors already open two frames, while three need no more than that.
  for (const Case& c : {Case{1, {40}, 1}, Case{2, {40, 40}, 2}, Case{3, {40, 40, 64}, 2}, Case{4, {40, 40, 64, 64}, 3},
                        Case{5, {40, 40, 64, 64, 88}, 3}}) {
    SCOPED_TRACE(fmt::format("{} descriptors", c.n));
    Refs s;
    for (u32 i = 0; i < c.n; ++i)
      put_words(s.cpu(), D + 16 * i, {i + 1 < c.n ? D + 16 * (i + 1) : 0, LIMIT | 1, bits(f32(i + 1))});
    const std::vector<std::string> stores = s.stores(LoadDesc, {D});
    const std::vector<u32>& objs = s.allocated();
    ASSERT_EQ(objs.size(), c.n);
    std::vector<u32> sps;
    for (const testing::StubCall& call : s.calls_of(ext::TUL_ObjAlloc)) sps.push_back(kTop - call.sp);
    EXPECT_EQ(sps, c.alloc_sps);
    // Each frame stores its caller's stack pointer at its own lowest word. Finding that back link
    // for k, or missing it, tells how deep the recursion went.
    for (u32 k = 1; k <= 3; ++k)
      EXPECT_EQ(std::find(stores.begin(), stores.end(),
                          fmt::format("{:08X}: {:08X}", kTop - 24 * k, kTop - 24 * (k - 1))) != stores.end(),
                k <= c.frames)
          << "frame " << k;
    // The list in order, each limit converted.
    u32 o = objs[0];
    // Walking by the next words proves the links as well as the payloads: object i must hold i + 1
    // degrees in radians, and the last next word must be null.
    for (u32 i = 0; i < c.n; ++i) {
      EXPECT_EQ(o, objs[i]);
      EXPECT_EQ(s.r32(o + 8), bits(f32(0.017453292f * f32(i + 1))));
      o = s.r32(o);
    }
    EXPECT_EQ(o, 0u);
    // The payloads, last first; every payload after the last allocation.
    std::vector<u32> payload_order;
    // Each store is a text of address and value. A word store is 8 + 2 + 8 = 18 characters long,
    // so the length test leaves out wider stores to the same address.
    for (const std::string& st : stores) {
      const u32 a = u32(std::stoul(st.substr(0, 8), nullptr, 16));
      for (u32 i = 0; i < c.n; ++i)
        if (a == objs[i] + 8 && st.size() == 18) payload_order.push_back(i);
    }
    std::vector<u32> want;
    // For three descriptors the expected order is 2, 1, 0: the payloads are filled as the
    // recursion unwinds.
    for (u32 i = c.n; i > 0; --i) want.push_back(i - 1);
    EXPECT_EQ(payload_order, want);
  }
}

TEST(TUL_RObjResolveRefsAll, BindsJointsAndExpressionInputsInStep) {
  constexpr u32 J1 = 0x806B0000, J2 = 0x806B0100, Old = 0x806B0200, RV = 0x806C0000, RD = 0x806C1000;
  constexpr u32 A = kData, B = A + 0x20, C = B + 0x20, D = C + 0x20;
  constexpr u32 DA = 0x806A0000, DB = DA + 16, DC = DB + 16, ED = 0x806A1000;
  Refs s;
  s.stub(RvalueResolveRefsAll);
  // A already holds a joint, which must be given back before the new one is bound.
  s.object(A, B, ENABLED | JOINT | 1, {Old, 0, 0, 0});
  s.object(B, C, 0x00000005, {0x806D0000, RV, 0, 0});  // an expression
  s.object(C, D, LIMIT | 3, {0x3F800000, 0, 0, 0});    // consumes its descriptor
  s.object(D, 0, JOINT | 4, {0, 0, 0, 0});             // beyond the descriptors
  put_words(s.cpu(), DA, {DB, 0xFFFFFFFF, 0x77});
  put_words(s.cpu(), DB, {DC, JOINT, ED});  // the object's type counts, not the descriptor's
  put_words(s.cpu(), DC, {0, JOINT, 0x99});
  // The resolver follows the expression descriptor's data to ED and passes on the word at ED + 4,
  // together with the object's own input list from its second payload word.
  put_words(s.cpu(), ED, {0, RD});
  // The count of individual references is a half-word at offset 6 of the joint; binding takes it
  // from 4 to 5.
  s.w16(J1 + 6, 4);
  // The identifier arrives in r4. Any identifier other than 0x77 yields J2, so a look-up with the
  // wrong one would leave the wrong joint in A.
  s.stub(ext::TUL_IDGetDataFromTable, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 0x77 ? J1 : J2; });
  s.mark();
  s.call(ResolveRefsAll, {A, DA});
  EXPECT_EQ(s.calls_to(ext::TUL_JObjUnrefThis, 1), (Calls{{Old}}));
  // One look-up only: the limit C uses up its descriptor without searching for 0x99, and D has no
  // descriptor.
  EXPECT_EQ(s.calls_to(ext::TUL_IDGetDataFromTable, 3), (Calls{{0, 0x77, 0}}));
  EXPECT_EQ(s.r32(A + 8), J1);
  EXPECT_EQ(s.r16(J1 + 6), 5) << "one individual reference";
  EXPECT_EQ(s.calls_to(RvalueResolveRefsAll, 2), (Calls{{RV, RD}}));
  EXPECT_EQ(s.r32(C + 8), 0x3F800000u);
  EXPECT_EQ(s.r32(D + 8), 0u) << "no descriptor left for it";
  EXPECT_EQ(s.order({ext::TUL_JObjUnrefThis, ext::TUL_IDGetDataFromTable, RvalueResolveRefsAll}),
            (std::vector<u32>{ext::TUL_JObjUnrefThis, ext::TUL_IDGetDataFromTable, RvalueResolveRefsAll}));
  // Failures: an identifier not in the table; a count that wraps.
  Refs f;
  f.object(A, 0, JOINT | 1);
  put_words(f.cpu(), DA, {0, 0, 0x55});
  EXPECT_EQ(f.stop_of(ResolveRefsAll, {A, DA}), sub8::assert_text(kFile, 883, 0x80406EB4));
  f.answer(ext::TUL_IDGetDataFromTable, J1);
  // Adding one to 0xFFFF wraps to 0. The new count is stored before it is tested, which is why
  // memory reads 0 after the stop.
  f.w16(J1 + 6, 0xFFFF);
  EXPECT_EQ(f.stop_of(ResolveRefsAll, {A, DA}), sub8::assert_text(kObjFile, 158, kRefText));
  EXPECT_EQ(f.r16(J1 + 6), 0);
  f.mark();
  // The walk ends as soon as either list is null, before anything is released or looked up.
  f.call(ResolveRefsAll, {0, DA});
  f.call(ResolveRefsAll, {A, 0});
  EXPECT_TRUE(f.order({ext::TUL_JObjUnrefThis, ext::TUL_IDGetDataFromTable}).empty());
}

TEST(TUL_RObjRemove, ReleasesWhatTheTypeHoldsThenTheStateAndTheRecord) {
  constexpr u32 J = 0x806B0000, RV = 0x806C0000, AO = 0x806E0000;
  struct Case {
    std::string name;
    u32 flags;
    std::vector<u32> released;  // the first call and its argument
  };
  const std::vector<Case> cases{
      {"an expression", ENABLED | 3, {RvalueRemoveAll, RV}},
      {"a joint reference", JOINT | 1, {ext::TUL_JObjUnrefThis, J}},
      {"a limit", LIMIT | 1, {}},
      {"an IK pair", IK, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each type runs with and without an animation state, because the call that removes the state
    // is made in both cases.
    for (const u32 aobj : {AO, 0u}) {
      Refs s;
      s.stub(RvalueRemoveAll);
      // Both payload words are filled and the next word is not null. Releasing the wrong word for
      // a type, or going on to the next object, would show in the recorded calls.
      s.object(kData, 0x806F0000, c.flags, {J, RV, 0, 0}, aobj);
      s.mark();
      s.call(Remove, {kData});
      std::vector<u32> want;
      if (!c.released.empty()) want.push_back(c.released[0]);
      want.push_back(ext::AObjRemove);
      want.push_back(ext::TUL_ObjFree);
      EXPECT_EQ(s.order({RvalueRemoveAll, ext::TUL_JObjUnrefThis, ext::AObjRemove, ext::TUL_ObjFree}), want);
      if (!c.released.empty()) {
        EXPECT_EQ(s.calls_to(c.released[0], 1), (Calls{{c.released[1]}}));
      }
      EXPECT_EQ(s.calls_to(ext::AObjRemove, 1), (Calls{{aobj}})) << "also for no state";
      EXPECT_EQ(s.freed(), (Calls{{kPool, kData}}));
    }
  }
  Refs s;
  s.mark();
  s.call(Remove, {0});
  EXPECT_TRUE(s.order({ext::AObjRemove, ext::TUL_ObjFree}).empty());
}

TEST(TUL_RObjRemoveAll, ReadsEachNextBeforeTheRecordIsFreed) {
  Refs s;
  const u32 A = kData, B = A + 0x20, C = B + 0x20;
  s.object(A, B, JOINT, {0x806B0000, 0, 0, 0}, 0x806E0000);
  s.object(B, C, LIMIT);
  s.object(C, 0, 0x00000001, {0, 0x806C0000, 0, 0});
  s.stub(RvalueRemoveAll);
  // The pool writes its free-list link into each freed record.
  s.stub(ext::TUL_ObjFree, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0xDEAD0000); });
  // Had the walk read next after the free, it would continue at 0xDEAD0000 and not at B. The word
  // must therefore be fetched while the record is still owned.
  s.call(RemoveAll, {A});
  EXPECT_EQ(s.freed(), (Calls{{kPool, A}, {kPool, B}, {kPool, C}}));
  EXPECT_EQ(s.calls_to(ext::AObjRemove, 1), (Calls{{0x806E0000}, {0}, {0}}));
  EXPECT_EQ(s.calls_to(ext::TUL_JObjUnrefThis, 1), (Calls{{0x806B0000}}));
  EXPECT_EQ(s.calls_to(RvalueRemoveAll, 1), (Calls{{0x806C0000}}));
  s.call(RemoveAll, {0});
  EXPECT_EQ(s.freed().size(), 3u);
}

TEST(TUL_RObjSetConstraintObj, TakesAJointAndRefusesAnythingElse) {
  constexpr u32 J = 0x806B0000, Old = 0x806B0100;
  Refs s;
  s.object(kData, 0, ENABLED | JOINT | 1, {Old, 0, 0, 0});
  s.w16(J + 6, 2);
  s.answer(ext::tulObjIsDescendantOf, 0x80000000);  // any nonzero answer is a joint
  s.call(SetConstraintObj, {kData, J});
  EXPECT_EQ(s.calls_to(ext::TUL_JObjUnrefThis, 1), (Calls{{Old}}));
  EXPECT_EQ(s.calls_to(ext::tulObjIsDescendantOf, 2), (Calls{{J, ext::tulJObj}}));
  EXPECT_EQ(s.r32(kData + 8), J);
  EXPECT_EQ(s.r16(J + 6), 3);
  EXPECT_EQ(s.r32(kData + 4), ENABLED | JOINT | 1) << "flags untouched";
  // Without a previous joint nothing is given back.
  s.w32(kData + 8, 0);
  // The same joint is set again with the word cleared by hand, so the total of releases stays at
  // one.
  s.call(SetConstraintObj, {kData, J});
  EXPECT_EQ(s.calls_to(ext::TUL_JObjUnrefThis, 1).size(), 1u);
  s.w16(J + 6, 0xFFFF);
  s.w32(kData + 8, 0);
  EXPECT_EQ(s.stop_of(SetConstraintObj, {kData, J}), sub8::assert_text(kObjFile, 158, kRefText));
  // Two assertions in this function call the same routine, and the index of the call site tells
  // them apart: 0 for the count, 1 for the type test.
  EXPECT_EQ(s.sites(SetConstraintObj, ext::assert_), (std::vector<u32>{0})) << "the reference count's assertion";
  // Not a joint: the previous one is dropped and the word cleared first.
  Refs n;
  // This fixture keeps the default answer 0, so the new object fails the type test. By then the
  // old joint is already released, and the cleared word keeps no pointer to it.
  n.object(kData, 0, JOINT | 1, {Old, 0, 0, 0});
  n.mark();
  EXPECT_EQ(n.stop_of(SetConstraintObj, {kData, 0x806B0300}), sub8::assert_text(kFile, 1376, 0x80406EF4));
  EXPECT_EQ(n.sites(SetConstraintObj, ext::assert_), (std::vector<u32>{1})) << "the not-a-joint assertion";
  EXPECT_EQ(n.r32(kData + 8), 0u);
  EXPECT_EQ(n.calls_to(sub8::os::OSReport, 1), (Calls{{0x80406FA8}}));
  EXPECT_EQ(n.order({ext::TUL_JObjUnrefThis, ext::tulObjIsDescendantOf, sub8::os::OSReport}),
            (std::vector<u32>{ext::TUL_JObjUnrefThis, ext::tulObjIsDescendantOf, sub8::os::OSReport}));
  // A null object: nothing at all.
  n.mark();
  n.call(SetConstraintObj, {0, J});
  EXPECT_TRUE(n.order({ext::TUL_JObjUnrefThis, ext::tulObjIsDescendantOf, sub8::os::OSReport}).empty());
}

TEST(_TUL_RObjForgetMemory, ClearsTheBufferInsideTheRange) {
  struct Case {
    u32 buffer, low, high;
    bool cleared;
  };
  // The range is half open: a buffer equal to low is cleared and one equal to high is kept. The
  // last case has a null buffer inside [0, 1) and still expects both stores, so null gets no
  // special treatment.
  for (const Case c : {Case{0x80500000, 0x80500000, 0x80600000, true}, Case{0x80600000, 0x80500000, 0x80600000, false},
                       Case{0x805FFFFC, 0x80500000, 0x80600000, true}, Case{0x804FFFFC, 0x80500000, 0x80600000, false},
                       Case{0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, false}, Case{0x90000000, 0x80000000, 0xFFFFFFFF, true},
                       Case{0, 0, 1, true}}) {
    SCOPED_TRACE(fmt::format("buffer {:08X} in [{:08X}, {:08X})", c.buffer, c.low, c.high));
    Refs s;
    s.w32(kArgBuf, c.buffer);
    s.w32(kArgBufSize, 100);
    const std::vector<std::string> stores = s.stores(ForgetMemory, {c.low, c.high});
    EXPECT_EQ(s.r32(kArgBuf), c.cleared ? 0 : c.buffer);
    EXPECT_EQ(s.r32(kArgBufSize), c.cleared ? 0u : 100u);
    // Pointer and size are cleared together or not at all. The exact count also shows that the
    // function saves nothing on the stack.
    EXPECT_EQ(stores.size(), c.cleared ? 2u : 0u);
  }
}

TEST(dummy_func, ZeroInTheFirstHalfOnly) {
  Refs s;
  for (const u32 r3 : {0u, 0x80000000u, 0xFFFFFFFFu}) {
    s.cpu().regs.fpr[1] = {-7.5, 3.25};
    EXPECT_TRUE(s.stores(dummy_func, {r3}).empty());
    // Comparing the bits tells +0 from -0, which an ordinary comparison would take as equal. The
    // second half of the register must keep its 3.25.
    EXPECT_EQ(std::bit_cast<u64>(s.cpu().regs.fpr[1].ps0), 0u);
    EXPECT_EQ(s.cpu().regs.fpr[1].ps1, 3.25);
    EXPECT_EQ(s.cpu().regs.gpr[1], kTop);
  }
}

}  // namespace
}  // namespace korv::game::sub9
