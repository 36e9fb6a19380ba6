// Display objects: flags, the current object, loading a chain with its
// material's pass bits, allocation, removal and release through class slots,
// the class record, the animation fan-out to materials and polygons, and the
// display through the material and polygon slots.
#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "sub11_fixture.h"
#include "testing/fatal_text.h"

// Drives the display-object functions by their guest addresses on an emulated CPU, passing
// arguments in r3 upward and reading results back from registers, memory and the log of stores.
// The first and larger part builds small object graphs in guest memory, stubs the callees, and
// pins call order, arguments, stack frame size and stores by hand-written expectations. The last
// part describes scenes as data and runs them through a bench that compares a function with its
// guest code. Both parts share one object layout and one class-record layout, so an offset changed
// in one builder has to be changed in the others too.
const korv::testing::GuestCode& guest_code_sub11_dobj();

namespace korv::game::sub11_tests {
namespace {

namespace at {
// Functions of the unit itself come first. The TUL_PObj entries are callees that the tests stub,
// and the last three are data words. The tests call by address, so a wrong constant here runs or
// watches something else without a compile error.
constexpr u32 TUL_DObjSetCurrent = 0x8035DD98;
constexpr u32 TUL_DObjGetFlags = 0x8035DDA0;
constexpr u32 TUL_DObjSetFlags = 0x8035DDB8;
constexpr u32 TUL_DObjClearFlags = 0x8035DDD0;
constexpr u32 TUL_DObjModifyFlags = 0x8035DDE8;
constexpr u32 TUL_DObjRemoveAnimAllByFlags = 0x8035DE08;
constexpr u32 TUL_DObjAddAnimAll = 0x8035DEA0;
constexpr u32 TUL_DObjReqAnimAllByFlags = 0x8035DF58;
constexpr u32 TUL_DObjReqAnimAll = 0x8035DFD8;
constexpr u32 TUL_DObjAnimAll = 0x8035E04C;
constexpr u32 DObjLoad = 0x8035E0A4;
constexpr u32 TUL_DObjLoadDesc = 0x8035E1B4;
constexpr u32 TUL_DObjRemoveAll = 0x8035E24C;
constexpr u32 TUL_DObjAlloc = 0x8035E2C0;
constexpr u32 TUL_DObjResolveRefsAll = 0x8035E31C;
constexpr u32 TUL_DObjDisp = 0x8035E388;
constexpr u32 DObjRelease = 0x8035E440;
constexpr u32 DObjAmnesia = 0x8035E49C;
constexpr u32 DObjInfoInit = 0x8035E4E4;
constexpr u32 TUL_PObjLoadDesc = 0x8036BE64;
constexpr u32 TUL_PObjAnimAll = 0x8036BB40;
constexpr u32 TUL_PObjAddAnimAll = 0x8036B978;
constexpr u32 TUL_PObjReqAnimAllByFlags = 0x8036BA6C;
constexpr u32 TUL_PObjRemoveAnimAllByFlags = 0x8036B8E8;
constexpr u32 TUL_PObjRemoveAll = 0x8036BEFC;
constexpr u32 TUL_PObjResolveRefsAll = 0x8036C124;
// Base of the class record. Slot addresses elsewhere are sums on it: release is at +0x30, so
// 0x80405480, and load is at +0x40, so 0x80405490.
constexpr u32 tulDObj = 0x80405450;
// Holds the class to allocate when a description names none. Zero means that tulDObj is used, as
// the DObjAlloc test shows.
constexpr u32 default_class = 0x804D75A0;
constexpr u32 current_dobj = 0x804D75A4;
}  // namespace at

constexpr u32 kFile = 0x804D5C78;
constexpr u32 kAllocMessage = 0x80405564;
constexpr u32 kReportFormat = 0x80405494;
constexpr u32 kVozazMessage = 0x80405454;
constexpr const char* kUnit = "tulcore/baselib/dobj";

// Fake slot functions of the classes these tests build.
constexpr u32 kRelease = 0x80510000;
// The slot addresses are 0x100 apart so that a test can use address + 4 as a second,
// distinguishable function for the same slot, as the removal and display tests do.
constexpr u32 kDestroy = 0x80510100;
constexpr u32 kForget = 0x80510200;
constexpr u32 kSetup = 0x80510300;
constexpr u32 kUnset = 0x80510400;
constexpr u32 kDisplay = 0x80510500;
constexpr u32 kLoad = 0x80510600;

// Stack pointer on entry to a call. Expectations of the form kTop - 24 therefore state the frame
// size of the function under test, seen from inside its callee.
constexpr u32 kTop = testing::kStackTop;

// Fixture for the hand-written expectations. An object is 0x18 bytes: class at +0x00, next at
// +0x04, material at +0x08, polygons at +0x0C, animation state at +0x10 and flags at +0x14. The
// constructor loads the unit's guest code, so a test can call by address as soon as it has built
// its data.
struct Dobj : Sub11Fixture {
  Dobj() : Sub11Fixture({kUnit}) {
    load(guest_code_sub11_dobj());
    stub_stops();
  }
  // A display object with its fields; the class word names `cls`.
  u32 dobj(u32 cls, u32 mobj = 0, u32 pobj = 0, u32 aobj = 0, u32 flags = 0) {
    // The next word at +0x04 is not written here. A chain ends at the zero that the last object's
    // allocation leaves there.
    const u32 d = alloc(0x18);
    set_u32(d + 0x00, cls);
    set_u32(d + 0x08, mobj);
    set_u32(d + 0x0C, pobj);
    set_u32(d + 0x10, aobj);
    set_u32(d + 0x14, flags);
    return d;
  }
  // A chain of display objects linked through +0x04.
  std::vector<u32> chain(u32 n, u32 cls = 0) {
    std::vector<u32> out;
    // The field values are recognisable numbers, not allocated objects: object 2 gets material
    // 0x80620200, polygons 0x80630200 and animation state 0x80640200. They suit tests whose
    // callees are stubs, while display needs real materials and polygons because it reads their
    // class words.
    for (u32 i = 0; i < n; ++i) out.push_back(dobj(cls, 0x80620000 + 0x100 * i, 0x80630000 + 0x100 * i,
                                                   0x80640000 + 0x100 * i));
    // Written as i + 1 < n because n is unsigned: with n = 0, n - 1 would wrap and the loop would
    // index an empty vector.
    for (u32 i = 0; i + 1 < n; ++i) set_u32(out[i] + 0x04, out[i + 1]);
    return out;
  }
};

// ---- flags and the current object -----------------------------------------

TEST(DObjFlags, EachOperationChangesOnlyTheWordAtPlus14) {
  // One call with the flags word before and after it. r4 holds the bits or the new value, and r5
  // is the mask, which matters to the modify function alone.
  struct Case {
    const char* name;
    u32 fn, before, r4, r5, after;
  };
  // Modify computes (before & ~mask) | (value & mask). Moving the pass: 0x3 & ~0xE leaves 0x1, and
  // adding 0x8 gives 0x9. In the 0xF0F0F0F0 case the value has 0xFF in the second lowest byte, but
  // the mask is 0 there, so that byte stays 0xF0 and the result is 0xF000F0FF.
  const Case cases[] = {
      {"set", at::TUL_DObjSetFlags, 0x00000003, 0x80000010, 0, 0x80000013},
      {"set nothing", at::TUL_DObjSetFlags, 0x00000005, 0, 0, 0x00000005},
      {"clear", at::TUL_DObjClearFlags, 0xFFFFFFFF, 0x00000009, 0, 0xFFFFFFF6},
      {"clear bits not set", at::TUL_DObjClearFlags, 0x00000006, 0x00000009, 0, 0x00000006},
      {"modify moves the pass", at::TUL_DObjModifyFlags, 0x00000003, 0x00000008, 0x0000000E, 0x00000009},
      {"modify keeps value bits outside the mask", at::TUL_DObjModifyFlags, 0xF0F0F0F0, 0x0000FFFF, 0x00FF00FF,
       0xF000F0FF},
      {"modify with an empty mask", at::TUL_DObjModifyFlags, 0x12345678, 0xFFFFFFFF, 0, 0x12345678},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dobj f;
    // The neighbouring fields get distinct nonzero patterns, and the flags word is the last field
    // of the object.
    const u32 d = f.dobj(0x80405450, 0x11111111, 0x22222222, 0x33333333, c.before);
    const auto log = f.call_with(c.fn, {d, c.r4, c.r5});
    EXPECT_EQ(f.word(d + 0x14), c.after);
    // Exactly one store is expected, even where the value does not change: setting no bits on 0x5
    // still writes 0x5 back.
    EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{store(d + 0x14, c.after)}));
    EXPECT_EQ(f.cpu().regs.gpr[1], kTop);
  }
}

TEST(DObjFlags, NullObjectsTouchNoMemoryAndGetFlagsAnswersTheWordOrZero) {
  // The second and third arguments are all ones, so a function that went on past the null test
  // would have bits to write.
  for (const u32 fn : {at::TUL_DObjSetFlags, at::TUL_DObjClearFlags, at::TUL_DObjModifyFlags, at::TUL_DObjGetFlags}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    Dobj f;
    const auto log = f.call_with(fn, {0, 0xFFFFFFFF, 0xFFFFFFFF});
    // The log is checked unfiltered here, without stores_off_stack, so the null path may not even
    // write a stack frame.
    EXPECT_TRUE(log.empty());
    if (fn == at::TUL_DObjGetFlags) {
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    }
  }
  Dobj f;
  // The top bit is set so that the full 32-bit word has to come back, not just the low flag bits.
  const u32 d = f.dobj(0, 0, 0, 0, 0x8000000E);
  f.call_with(at::TUL_DObjGetFlags, {d});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x8000000Eu);
}

TEST(DObjSetCurrent, StoresR3AsItIsZeroIncluded) {
  // Both calls use one fixture, so the second stores zero over a nonzero pointer and shows that
  // zero is not filtered out.
  Dobj f;
  EXPECT_EQ(stores_off_stack(f.call_with(at::TUL_DObjSetCurrent, {0x80612340})),
            (std::vector<std::string>{store(at::current_dobj, 0x80612340)}));
  EXPECT_EQ(stores_off_stack(f.call_with(at::TUL_DObjSetCurrent, {0})),
            (std::vector<std::string>{store(at::current_dobj, 0)}));
}

// ---- loading ----------------------------------------------------------------

struct LoadCase {
  const char* name;
  u32 render_mode;  // 0xFFFFFFFF: no material
  u32 pass_bits;    // 0xFFFFFFFF: flags not written
};

TEST(DObjLoad, BuildsTheRestOfTheChainMaterialAndPolygonsThenThePassBitsFromTheRenderMode) {
  // Two bits of the render mode decide the pass. With neither 0x40000000 nor 0x20000000 set the
  // result is 0x2, with the first alone 0x8, and with both 0x4. 0x9FFFFFFF is the complement of
  // the pair, so it must act like zero. The second bit alone stops the program and has its own
  // test below.
  const LoadCase cases[] = {
      {"neither bit: opaque", 0x00000000, 0x2},
      {"other bits do not count", 0x9FFFFFFF, 0x2},
      {"0x40000000: texture edge", 0x40000000, 0x8},
      {"both bits: translucent", 0x60000000, 0x4},
      {"both bits among others", 0xFFFFFFFF, 0x4},
      {"no material: no pass bits", 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Dobj f;
    constexpr u32 kNext = 0x80650000, kPobj = 0x80652000;
    // Both words must hold the marker to mean no material. A render mode of 0xFFFFFFFF is also a
    // real case here, with both bits set among others, and that one needs a material to read from.
    const bool material = !(c.render_mode == 0xFFFFFFFF && c.pass_bits == 0xFFFFFFFF);
    const u32 mobj = material ? f.alloc(0x20) : 0;
    if (material) f.set_u32(mobj + 0x04, c.render_mode);
    f.stub_r3(at::TUL_DObjLoadDesc, kNext);
    f.stub_r3(a::TUL_MObjLoadDesc, mobj);
    f.stub_r3(at::TUL_PObjLoadDesc, kPobj);
    // The starting flags carry bits outside the pass mask 0xE, and these have to survive: the
    // opaque case ends at 0xFFFF0F03 and the translucent one at 0xFFFF0F05.
    const u32 d = f.dobj(at::tulDObj, 0, 0, 0, 0xFFFF0F01);
    const u32 desc = f.alloc(0x10);
    f.set_u32(desc + 0x04, 0x80660000);
    f.set_u32(desc + 0x08, 0x80661000);
    f.set_u32(desc + 0x0C, 0x80662000);
    const auto log = f.call_with(at::DObjLoad, {d, desc});
    // The next description is loaded before this object's own material and polygons. The rest of a
    // chain is therefore finished first, although the object itself was allocated earlier.
    EXPECT_EQ(f.targets(), (std::vector<u32>{at::TUL_DObjLoadDesc, a::TUL_MObjLoadDesc, at::TUL_PObjLoadDesc}));
    EXPECT_EQ(f.calls()[0].arg(3), 0x80660000u);
    EXPECT_EQ(f.calls()[1].arg(3), 0x80661000u);
    EXPECT_EQ(f.calls()[2].arg(3), 0x80662000u);
    for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.sp, kTop - 24);
    // The three pointer stores come in this order, with the flags store last. Without a material
    // there is no flags store at all, because the render mode is read from the material.
    std::vector<std::string> expected = {store(d + 0x04, kNext), store(d + 0x08, mobj), store(d + 0x0C, kPobj)};
    if (c.pass_bits != 0xFFFFFFFF) expected.push_back(store(d + 0x14, (0xFFFF0F01 & ~0xEu) | c.pass_bits));
    EXPECT_EQ(stores_off_stack(log), expected);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
}

TEST(DObjLoad, ARenderModeWithOnlyBit29ReportsTheModeAndStopsWithoutWritingTheFlags) {
  Dobj f;
  const u32 mobj = f.alloc(0x20);
  // 0xA0000123 & 0x60000000 is 0x20000000, the one combination without a pass. The remaining bits
  // check that the report receives the whole mode, not the masked part.
  f.set_u32(mobj + 0x04, 0xA0000123);
  f.stub_r3(at::TUL_DObjLoadDesc, 0);
  f.stub_r3(a::TUL_MObjLoadDesc, mobj);
  f.stub_r3(at::TUL_PObjLoadDesc, 0);
  f.stub(a::OSReport);
  const u32 d = f.dobj(at::tulDObj, 0, 0, 0, 0x5);
  const u32 desc = f.alloc(0x10);
  // For a variadic call, the PowerPC calling convention uses a condition register bit to say
  // whether floating-point arguments were passed. Filling the register with ones means that the
  // function has to clear that bit itself before it calls OSReport, which float_args() then
  // confirms.
  f.cpu().regs.cr = 0xFFFFFFFF;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(at::DObjLoad, {d, desc}); }),
            vozaz_text(kFile, 312, kVozazMessage));
  const auto reports = f.calls_to(a::OSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), kReportFormat);
  EXPECT_EQ(reports[0].arg(4), 0xA0000123u);
  EXPECT_FALSE(reports[0].float_args());
  // The stop comes before the flags store, so the original word is still in place.
  EXPECT_EQ(f.word(d + 0x14), 0x5u);
}

struct LoadDescCase {
  const char* name;
  u32 class_name;      // word at desc+0x00
  u32 found_class;     // tulSearchClassInfo's answer
  bool made;           // tulNew of the found class gives an object
  std::vector<u32> calls;
};

TEST(DObjLoadDesc, ANamedClassIsMadeWithTulNewOtherwiseTheDefaultAllocationThenTheLoadSlot) {
  // The lookup runs only for a nonzero name. If it finds nothing, allocation falls back to the
  // default path instead of failing, and in the three cases the new object's load slot is called
  // last.
  const LoadDescCase cases[] = {
      {"no name", 0, 0, true, {at::TUL_DObjAlloc, kLoad}},
      {"a name of no class", 0x80670000, 0, true, {a::tulSearchClassInfo, at::TUL_DObjAlloc, kLoad}},
      {"a name of a class", 0x80670000, 0x80671000, true, {a::tulSearchClassInfo, a::tulNew, kLoad}},
  };
  for (const LoadDescCase& c : cases) {
    SCOPED_TRACE(c.name);
    Dobj f;
    // The record has just the load slot at +0x40 filled in, and 0x44 bytes is the smallest size
    // that holds that word.
    const u32 cls = f.make_class({{0x40, kLoad}}, 0x44);
    const u32 d = f.dobj(cls);
    f.stub_r3(a::tulSearchClassInfo, c.found_class);
    f.stub_r3(a::tulNew, d);
    f.stub_r3(at::TUL_DObjAlloc, d);
    // The load slot answers a value that differs from the object, so a function that simply passed
    // on r3 after the call would be caught.
    f.stub_r3(kLoad, 0x7777);
    const u32 desc = f.alloc(0x10);
    f.set_u32(desc + 0x00, c.class_name);
    f.call_with(at::TUL_DObjLoadDesc, {desc});
    EXPECT_EQ(f.targets(), c.calls);
    if (c.class_name != 0) {
      EXPECT_EQ(f.calls_to(a::tulSearchClassInfo)[0].arg(3), c.class_name);
    }
    if (c.found_class != 0) {
      EXPECT_EQ(f.calls_to(a::tulNew)[0].arg(3), c.found_class);
    }
    const auto load = f.calls_to(kLoad);
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(load[0].arg(3), d);
    EXPECT_EQ(load[0].arg(4), desc);
    EXPECT_EQ(load[0].sp, kTop - 24);
    EXPECT_EQ(f.cpu().regs.gpr[3], d) << "the object, not the load slot's result";
  }
}

TEST(DObjLoadDesc, ANullDescriptionMakesNothingAndAFailedTulNewAsserts) {
  {
    Dobj f;
    f.stub_all({a::tulSearchClassInfo, a::tulNew, at::TUL_DObjAlloc});
    // A null description gives back zero without a call. This is what ends the recursion along a
    // chain, since the last description has zero in its next word.
    f.cpu().regs.gpr[3] = 0;
    f.call(at::TUL_DObjLoadDesc);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
  Dobj f;
  f.stub_r3(a::tulSearchClassInfo, 0x80671000);
  // The class is found but the allocation answers zero. Execution has to stop at the assertion,
  // before the load slot is read through a null object.
  f.stub_r3(a::tulNew, 0);
  const u32 desc = f.alloc(0x10);
  f.set_u32(desc, 0x80670000);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(at::TUL_DObjLoadDesc, {desc}); }),
            assert_text(kFile, 378, kAllocMessage));
}

TEST(DObjLoadDesc, AChainOfThreeDescriptionsLoadsInDescriptionOrderWithEachMaterialsPass) {
  Dobj f;
  // DObjLoad and the allocation are the unit's own ports; tulNew hands out
  // zero-filled objects of the class asked for.
  std::vector<u32> made;
  // r3 is both the class argument and the result, so the class word is written before r3 is
  // replaced. The vector records allocation order, which here is also description order.
  f.stub(a::tulNew, [&](rt::Cpu& c) {
    const u32 obj = f.alloc(0x18);
    rt::write32(c, obj, c.regs.gpr[3]);
    made.push_back(obj);
    c.regs.gpr[3] = obj;
  });
  const u32 modes[] = {0x60000000, 0x00000000, 0x40000000};
  std::vector<u32> materials;
  for (const u32 mode : modes) {
    materials.push_back(f.alloc(0x20));
    f.set_u32(materials.back() + 0x04, mode);
  }
  // This slot closes the recursion: TUL_DObjLoadDesc calls the object's load slot, DObjLoad calls
  // TUL_DObjLoadDesc for the next description, and so on to the end. The record is filled by hand
  // because DObjInfoInit does not run in this test.
  f.set_u32(at::tulDObj + 0x40, at::DObjLoad);  // as DObjInfoInit leaves it
  f.set_u32(at::tulDObj + 0x00, 0);
  f.set_u32(at::tulDObj + 0x04, 1);  // initialised
  std::vector<u32> descs;
  for (u32 i = 0; i < 3; ++i) descs.push_back(f.alloc(0x10));
  for (u32 i = 0; i < 3; ++i) {
    f.set_u32(descs[i] + 0x04, i + 1 < 3 ? descs[i + 1] : 0);
    // The material description is an index in disguise: the stub below subtracts 0x80680000 and
    // returns the material with that number, so description 1 yields materials[1].
    f.set_u32(descs[i] + 0x08, 0x80680000 + i);
    f.set_u32(descs[i] + 0x0C, 0);
  }
  f.stub(a::TUL_MObjLoadDesc, [&](rt::Cpu& c) { c.regs.gpr[3] = materials[c.regs.gpr[3] - 0x80680000]; });
  f.stub_r3(at::TUL_PObjLoadDesc, 0);
  f.call_with(at::TUL_DObjLoadDesc, {descs[0]});
  ASSERT_EQ(made.size(), 3u);
  const u32 first = f.cpu().regs.gpr[3];
  EXPECT_EQ(first, made[0]);
  // The passes follow from the modes above: 0x60000000 gives 0x4, zero gives 0x2 and 0x40000000
  // gives 0x8. The whole flags word can be compared because the objects start zero-filled.
  const u32 passes[] = {0x4, 0x2, 0x8};
  u32 d = first;
  for (u32 i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(f.word(d + 0x00), at::tulDObj);
    EXPECT_EQ(f.word(d + 0x08), materials[i]);
    EXPECT_EQ(f.word(d + 0x14), passes[i]);
    d = f.word(d + 0x04);
  }
  // After three steps the next word must be zero, so the chain is no longer than its descriptions.
  EXPECT_EQ(d, 0u);
}

TEST(DObjAlloc, MakesTheDefaultClassOrTulDObjAndAssertsAFailure) {
  // A zero default selects tulDObj, and a nonzero one is passed to tulNew unchanged.
  for (const u32 dflt : {0u, 0x80690000u}) {
    SCOPED_TRACE(fmt::format("default {:08X}", dflt));
    Dobj f;
    f.set_u32(at::default_class, dflt);
    f.stub_r3(a::tulNew, 0x80691000);
    f.call(at::TUL_DObjAlloc);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), dflt != 0 ? dflt : at::tulDObj);
    EXPECT_EQ(f.calls()[0].sp, kTop - 16);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80691000u);
  }
  Dobj f;
  f.stub_r3(a::tulNew, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(at::TUL_DObjAlloc); }), assert_text(kFile, 525, kAllocMessage));
}

// ---- removal, release, forgetting, the class record --------------------------

TEST(DObjRemoveAll, ReleasesAndDestroysEachObjectReadingNextFirstAndTheClassAgainForDestroy) {
  Dobj f;
  const u32 cls_a = f.make_class({{0x30, kRelease}, {0x34, kDestroy}});
  const u32 cls_b = f.make_class({{0x30, kRelease + 4}, {0x34, kDestroy + 4}});
  const auto ds = f.chain(3, cls_a);
  // The first release rewrites its object's next word and class word.
  f.stub(kRelease, [&](rt::Cpu& c) {
    if (c.regs.gpr[3] == ds[0]) {
      rt::write32(c, ds[0] + 0x04, 0);
      rt::write32(c, ds[0] + 0x00, cls_b);
    }
  });
  f.call_with(at::TUL_DObjRemoveAll, {ds[0]});
  EXPECT_EQ(f.targets(), (std::vector<u32>{kRelease, kDestroy + 4, kRelease, kDestroy, kRelease, kDestroy}));
  // Release and destroy receive the same object in turn, and the next object is not touched until
  // both are done.
  const std::vector<u32> objects = {ds[0], ds[0], ds[1], ds[1], ds[2], ds[2]};
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(f.calls()[i].arg(3), objects[i]) << i;
  EXPECT_EQ(f.calls()[0].sp, kTop - 24);
}

TEST(DObjRemoveAll, ANullChainCallsNothing) {
  Dobj f;
  f.call_with(at::TUL_DObjRemoveAll, {0});
  EXPECT_TRUE(f.calls().empty());
}

TEST(DObjRelease, HandsItsThreeFieldsOnAsTheyAreAndEndsInTheParentsRelease) {
  for (const bool zeros : {false, true}) {
    SCOPED_TRACE(zeros ? "null fields" : "fields set");
    Dobj f;
    const u32 parent = f.make_class({{0x30, kRelease}});
    // The word at +0x14 of the class record points to the parent record. It has to be set by hand,
    // since the release chains through it.
    f.set_u32(at::tulDObj + 0x14, parent);
    f.stub_all({a::TUL_MObjRemove, at::TUL_PObjRemoveAll, a::TUL_AObjRemove});
    const u32 d = zeros ? f.dobj(at::tulDObj) : f.dobj(at::tulDObj, 0x80620000, 0x80630000, 0x80640000, 7);
    const auto log = f.call_with(at::DObjRelease, {d});
    // The null case expects the same four calls as the filled one: the function does not test its
    // fields but leaves zero to the callees. The parent's release runs last, after the fields have
    // been handed over.
    EXPECT_EQ(f.targets(), (std::vector<u32>{a::TUL_MObjRemove, at::TUL_PObjRemoveAll, a::TUL_AObjRemove, kRelease}));
    EXPECT_EQ(f.calls()[0].arg(3), zeros ? 0 : 0x80620000u);
    EXPECT_EQ(f.calls()[1].arg(3), zeros ? 0 : 0x80630000u);
    EXPECT_EQ(f.calls()[2].arg(3), zeros ? 0 : 0x80640000u);
    EXPECT_EQ(f.calls()[3].arg(3), d);
    EXPECT_EQ(f.calls()[0].sp, kTop - 24);
    EXPECT_TRUE(stores_off_stack(log).empty()) << "the fields are not cleared";
  }
}

TEST(DObjAmnesia, DropsTheDefaultClassOnlyWhenItIsTheForgottenRecordAndCallsTheParentsForget) {
  for (const bool same : {true, false}) {
    SCOPED_TRACE(same ? "the default class" : "another class");
    Dobj f;
    const u32 parent = f.make_class({{0x38, kForget}});
    f.set_u32(at::tulDObj + 0x14, parent);
    f.set_u32(at::default_class, 0x806A0000);
    // The argument is a class record, not an object. It is compared with the default class word,
    // which is cleared on a match and otherwise not written. The parent's forget slot is called
    // either way.
    const u32 info = same ? 0x806A0000 : 0x806B0000;
    const auto log = f.call_with(at::DObjAmnesia, {info});
    EXPECT_EQ(f.word(at::default_class), same ? 0 : 0x806A0000u);
    EXPECT_EQ(stores_off_stack(log).size(), same ? 1u : 0u);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, kForget);
    EXPECT_EQ(f.calls()[0].arg(3), info);
    EXPECT_EQ(f.calls()[0].sp, kTop - 8);
  }
}

TEST(DObjInfoInit, InitialisesTulDObjFromTulClassThenStoresItsFourSlotsInOrder) {
  Dobj f;
  f.stub(a::tulInitClassInfo);
  const auto log = f.call(at::DObjInfoInit);
  ASSERT_EQ(f.calls().size(), 1u);
  const testing::StubCall& init = f.calls()[0];
  // The last two arguments are sizes that have to agree with the layouts used here: 68 is 0x44, a
  // record that ends just after the load slot at +0x40, and 24 is 0x18, one display object.
  EXPECT_EQ((std::vector<u32>{init.arg(3), init.arg(4), init.arg(5), init.arg(6), init.arg(7), init.arg(8)}),
            (std::vector<u32>{at::tulDObj, a::tulClass, 0x80405548, 0x80405560, 68, 24}));
  EXPECT_EQ(init.sp, kTop - 16);
  // The stores land at +0x30, +0x38, +0x3C and +0x40 of the record. The destroy slot at +0x34 is
  // not among them, so this function leaves it as tulInitClassInfo set it.
  EXPECT_EQ(stores_off_stack(log),
            (std::vector<std::string>{store(0x80405480, at::DObjRelease), store(0x80405488, at::DObjAmnesia),
                                      store(0x8040548C, at::TUL_DObjDisp), store(0x80405490, at::DObjLoad)}));
}

// ---- animation fan-out ----------------------------------------------------------

TEST(DObjAddAnimAll, ElementIOfEachListGoesToObjectIAndShorterListsLeaveZero) {
  Dobj f;
  f.stub_all({at::TUL_PObjAddAnimAll, a::TUL_MObjAddAnim});
  const auto ds = f.chain(3);
  const u32 ma = f.alloc(0x10);  // a material list of one element
  const u32 sa = f.alloc(0x10);  // a shape list of two elements
  const u32 sa2 = f.alloc(0x10);
  // A list element has its next pointer at +0x00 and its payload at +0x04. The material list is a
  // single element whose next word stays zero.
  f.set_u32(sa + 0x00, sa2);
  f.set_u32(sa + 0x04, 0x806C0000);
  f.set_u32(sa2 + 0x04, 0x806C1000);
  f.call_with(at::TUL_DObjAddAnimAll, {ds[0], ma, sa});
  const std::vector<u32> order = {at::TUL_PObjAddAnimAll, a::TUL_MObjAddAnim, at::TUL_PObjAddAnimAll,
                                  a::TUL_MObjAddAnim, at::TUL_PObjAddAnimAll, a::TUL_MObjAddAnim};
  ASSERT_EQ(f.targets(), order);
  // The two lists are handed on differently: polygons get the payload of the shape element, while
  // the material gets the address of the list element itself. Object 1 still has shape payload
  // 0x806C1000 but no material element, so it gets zero there, and object 2 gets zero for both.
  const u32 expected[6][2] = {{0x80630000, 0x806C0000}, {0x80620000, ma},        {0x80630100, 0x806C1000},
                              {0x80620100, 0},          {0x80630200, 0},          {0x80620200, 0}};
  for (u32 i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.calls()[i].arg(3), expected[i][0]);
    EXPECT_EQ(f.calls()[i].arg(4), expected[i][1]);
    EXPECT_EQ(f.calls()[i].sp, kTop - 40);
  }
}

TEST(DObjAddAnimAll, ANullChainCallsNothing) {
  Dobj f;
  f.stub_all({at::TUL_PObjAddAnimAll, a::TUL_MObjAddAnim});
  // The lists are nonzero on purpose: the walk is governed by the objects, and leftover list
  // elements cause no calls.
  f.call_with(at::TUL_DObjAddAnimAll, {0, 0x806C0000, 0x806C1000});
  EXPECT_TRUE(f.calls().empty());
}

TEST(DObjReqAnimAll, PassesTheSingleFrameAndTheMaskToPolygonsThenMaterial) {
  struct Case {
    const char* name;
    u32 fn;
    u32 mask;      // r4 given
    u32 passed;    // mask passed on
    f64 frame;
    f64 expected;  // f1 passed on
  };
  // The low 29 bits of this NaN are zero, so its payload fits a single-precision value and can
  // pass through one unchanged. 0x1p-140 in the cases below is likewise exact as a single, though
  // subnormal there.
  const f64 nan = std::bit_cast<f64>(u64(0xFFF8765420000000));
  // The by-flags function hands its mask on. The other one ignores r4 and passes 0x7FF, so a given
  // 0x3 or 0 arrives as 0x7FF.
  const Case cases[] = {
      {"by flags", at::TUL_DObjReqAnimAllByFlags, 0x14, 0x14, 12.5, 12.5},
      {"by flags, a small frame", at::TUL_DObjReqAnimAllByFlags, 0x7F7, 0x7F7, 0x1p-140, 0x1p-140},
      {"all", at::TUL_DObjReqAnimAll, 0x3, 0x7FF, -3.0, -3.0},
      {"all, minus zero", at::TUL_DObjReqAnimAll, 0, 0x7FF, -0.0, -0.0},
      {"all, a NaN frame", at::TUL_DObjReqAnimAll, 0, 0x7FF, nan, nan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dobj f;
    f.stub_all({at::TUL_PObjReqAnimAllByFlags, a::TUL_MObjReqAnimByFlags});
    const auto ds = f.chain(2);
    f.cpu().regs.fpr[1] = {c.frame, c.frame};
    f.call_with(c.fn, {ds[0], c.mask});
    ASSERT_EQ(f.targets(), (std::vector<u32>{at::TUL_PObjReqAnimAllByFlags, a::TUL_MObjReqAnimByFlags,
                                             at::TUL_PObjReqAnimAllByFlags, a::TUL_MObjReqAnimByFlags}));
    const u32 objects[] = {0x80630000, 0x80620000, 0x80630100, 0x80620100};
    for (u32 i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(f.calls()[i].arg(3), objects[i]);
      EXPECT_EQ(f.calls()[i].arg(4), c.passed);
      // Bits are compared, not values: a NaN is unequal to itself, and minus zero equals plus
      // zero, so an ordinary comparison would fail on the first and miss a lost sign on the
      // second.
      EXPECT_EQ(std::bit_cast<u64>(f.calls()[i].farg(1)), std::bit_cast<u64>(c.expected));
    }
  }
}

TEST(DObjRemoveAnimAllByFlags, Mask2DropsEachOwnStateThenHandsTheMaskToPolygonsAndMaterial) {
  // 0x7FD is 0x7FF without bit 2, so it shows that no other bit in it touches the object's own
  // state. Mask 0x2 gives three calls and one store for each of the two objects, and 0x7FD gives
  // two calls and no store.
  for (const u32 mask : {0x2u, 0x7FDu, 0x7FFu}) {
    SCOPED_TRACE(fmt::format("mask {:X}", mask));
    Dobj f;
    f.stub_all({a::TUL_AObjRemove, at::TUL_PObjRemoveAnimAllByFlags, a::TUL_MObjRemoveAnimByFlags});
    const auto ds = f.chain(2);
    const auto log = f.call_with(at::TUL_DObjRemoveAnimAllByFlags, {ds[0], mask});
    const bool own = (mask & 2) != 0;
    std::vector<u32> expected;
    std::vector<std::string> stores;
    for (u32 i = 0; i < 2; ++i) {
      if (own) {
        expected.push_back(a::TUL_AObjRemove);
        stores.push_back(store(ds[i] + 0x10, 0));
      }
      expected.push_back(at::TUL_PObjRemoveAnimAllByFlags);
      expected.push_back(a::TUL_MObjRemoveAnimByFlags);
    }
    EXPECT_EQ(f.targets(), expected);
    EXPECT_EQ(stores_off_stack(log), stores);
    for (const testing::StubCall& call : f.calls()) {
      if (call.target == a::TUL_AObjRemove) continue;
      // The mask goes on whole, including the 0x2 bit that the object has already acted on.
      EXPECT_EQ(call.arg(4), mask);
    }
    if (own) {
      EXPECT_EQ(f.calls_to(a::TUL_AObjRemove)[1].arg(3), 0x80640100u);
      EXPECT_EQ(f.word(ds[1] + 0x10), 0u);
    }
    EXPECT_EQ(f.calls_to(at::TUL_PObjRemoveAnimAllByFlags)[0].arg(3), 0x80630000u);
    EXPECT_EQ(f.calls_to(a::TUL_MObjRemoveAnimByFlags)[1].arg(3), 0x80620100u);
    EXPECT_EQ(f.calls()[0].sp, kTop - 32);
  }
}

TEST(DObjAnimAll, AdvancesEachObjectsPolygonsThenMaterialAndKeepsR31) {
  Dobj f;
  f.stub_all({at::TUL_PObjAnimAll, a::TUL_MObjAnim});
  const auto ds = f.chain(3);
  // r31 belongs to the caller under the PowerPC calling convention. The function uses it across
  // its calls, so it must save the value in its frame and restore it before it returns.
  f.cpu().regs.gpr[31] = 0x31313131;
  f.call_with(at::TUL_DObjAnimAll, {ds[0]});
  ASSERT_EQ(f.targets(), (std::vector<u32>{at::TUL_PObjAnimAll, a::TUL_MObjAnim, at::TUL_PObjAnimAll, a::TUL_MObjAnim,
                                           at::TUL_PObjAnimAll, a::TUL_MObjAnim}));
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(f.calls()[2 * i].arg(3), 0x80630000 + 0x100 * i);
    EXPECT_EQ(f.calls()[2 * i + 1].arg(3), 0x80620000 + 0x100 * i);
  }
  EXPECT_EQ(f.calls()[0].sp, kTop - 24);
  EXPECT_EQ(f.word(kTop - 24 + 20), 0x31313131u) << "r31 saved at 20(r1)";
  EXPECT_EQ(f.cpu().regs.gpr[31], 0x31313131u);
  // A new fixture is needed because the call log of the first one already has six entries.
  Dobj empty;
  empty.stub_all({at::TUL_PObjAnimAll, a::TUL_MObjAnim});
  empty.call_with(at::TUL_DObjAnimAll, {0});
  EXPECT_TRUE(empty.calls().empty());
}

TEST(DObjResolveRefsAll, WalksObjectsAndDescriptionsInStepToTheEndOfTheShorter) {
  // Three objects meet fewer, equally many and more descriptions. With five the walk stops after
  // three calls, and with one it stops after the first.
  for (const u32 n_desc : {1u, 2u, 3u, 5u}) {
    SCOPED_TRACE(fmt::format("{} descriptions", n_desc));
    Dobj f;
    f.stub(at::TUL_PObjResolveRefsAll);
    const auto ds = f.chain(3);
    std::vector<u32> descs;
    for (u32 i = 0; i < n_desc; ++i) descs.push_back(f.alloc(0x10));
    for (u32 i = 0; i < n_desc; ++i) {
      f.set_u32(descs[i] + 0x04, i + 1 < n_desc ? descs[i + 1] : 0);
      f.set_u32(descs[i] + 0x0C, 0x806D0000 + i);
    }
    f.call_with(at::TUL_DObjResolveRefsAll, {ds[0], descs[0]});
    const auto calls = f.calls_to(at::TUL_PObjResolveRefsAll);
    ASSERT_EQ(calls.size(), std::min(n_desc, 3u));
    for (u32 i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].arg(3), 0x80630000 + 0x100 * i);
      EXPECT_EQ(calls[i].arg(4), 0x806D0000 + i);
    }
  }
  Dobj f;
  f.stub(at::TUL_PObjResolveRefsAll);
  // The nonzero argument is just a number with no list behind it. One null side is enough to end
  // the walk before a call is made.
  f.call_with(at::TUL_DObjResolveRefsAll, {0x80630000, 0});
  f.call_with(at::TUL_DObjResolveRefsAll, {0, 0x80630000});
  EXPECT_TRUE(f.calls().empty());
}

// ---- display --------------------------------------------------------------------

TEST(DObjDisp, SetsUpTheMaterialDrawsEachPolygonThroughItsSlotAndUnsetsTheMaterial) {
  // Bit 0x04000000 skips the material's setup and unset. 0xFBFFFFFF is its complement, which shows
  // that no other bit has that effect.
  for (const u32 mode : {0x00000000u, 0xFBFFFFFFu, 0x04000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(fmt::format("mode {:08X}", mode));
    Dobj f;
    f.stub_all({a::TUL_MObjSetCurrent});
    const u32 mcls = f.make_class({{0x3C, kSetup}, {0x4C, kUnset}});
    // The two polygons have different classes, so the display slot must be looked up from each
    // polygon's own class word and not kept from the first.
    const u32 pcls_a = f.make_class({{0x3C, kDisplay}});
    const u32 pcls_b = f.make_class({{0x3C, kDisplay + 4}});
    const u32 m = f.alloc(0x20);
    f.set_u32(m, mcls);
    const u32 p1 = f.alloc(0x18), p2 = f.alloc(0x18);
    f.set_u32(p1, pcls_a);
    f.set_u32(p1 + 0x04, p2);
    f.set_u32(p2, pcls_b);
    const u32 d = f.dobj(at::tulDObj, m, p1);
    f.call_with(at::TUL_DObjDisp, {d, 0x806E0000, 0x806E1000, mode});
    const bool material = (mode & 0x04000000) == 0;
    std::vector<u32> expected = {a::TUL_MObjSetCurrent};
    if (material) expected.push_back(kSetup);
    expected.push_back(kDisplay);
    expected.push_back(kDisplay + 4);
    if (material) expected.push_back(kUnset);
    expected.push_back(a::TUL_MObjSetCurrent);
    ASSERT_EQ(f.targets(), expected);
    const auto& calls = f.calls();
    // The current material is set and cleared even when its setup is skipped, so these two calls
    // frame the drawing in both modes.
    EXPECT_EQ(calls.front().arg(3), m);
    EXPECT_EQ(calls.back().arg(3), 0u);
    // Set before the drawing, cleared from the site after it.
    EXPECT_EQ(testing::return_offsets(f, at::TUL_DObjDisp, a::TUL_MObjSetCurrent), (std::vector<u32>{40, 164}));
    for (const testing::StubCall& call : calls) {
      EXPECT_EQ(call.sp, kTop - 48);
      if (call.target == kSetup || call.target == kUnset) {
        EXPECT_EQ(call.arg(3), m);
        EXPECT_EQ(call.arg(4), mode);
      }
      if (call.target == kDisplay || call.target == kDisplay + 4) {
        EXPECT_EQ(call.arg(3), call.target == kDisplay ? p1 : p2);
        EXPECT_EQ(call.arg(4), 0x806E0000u);
        EXPECT_EQ(call.arg(5), 0x806E1000u);
        EXPECT_EQ(call.arg(6), mode);
      }
    }
  }
}

TEST(DObjDisp, WithTheSkipBitAnObjectWithoutMaterialOrPolygonsStillSetsAndClearsTheCurrentMaterial) {
  Dobj f;
  f.stub(a::TUL_MObjSetCurrent);
  const u32 d = f.dobj(at::tulDObj);
  // The skip bit is needed because the material is null: setup would otherwise be looked up
  // through its class word. The null is still passed to TUL_MObjSetCurrent, once before and once
  // after an empty polygon walk.
  f.call_with(at::TUL_DObjDisp, {d, 0, 0, 0x04000000});
  EXPECT_EQ(f.targets(), (std::vector<u32>{a::TUL_MObjSetCurrent, a::TUL_MObjSetCurrent}));
  EXPECT_EQ(f.calls()[0].arg(3), 0u);
}


// ---- lockstep against the unit's guest code --------------------------------------

struct DobjScene {
  const char* name;
  u32 fn;
  std::function<std::vector<u32>(Sub11Bench&)> prepare;  // gives r3 onward
  // Loaded into f1 before the call in each scene, and given explicitly by the two animation
  // requests.
  f64 f1 = 0.0;
};

// Shares its base with the slot functions of bench_chain but does not collide with them, since
// their lowest address is base + 0x30.
constexpr u32 kLoadSlot = 0x80520000;

// A chain of n display objects of a class whose slots are logging callees.
std::vector<u32> bench_chain(Sub11Bench& b, u32 n) {
  const u32 cls = b.alloc(0x50);
  // The slot offset is part of the function address, so a logged call to 0x80520034 can be read as
  // the destroy slot.
  for (const u32 off : {0x30u, 0x34u, 0x3Cu, 0x40u, 0x4Cu}) b.set_u32(cls + off, 0x80520000 + off);
  const u32 mcls = b.alloc(0x50);
  b.set_u32(mcls + 0x3C, 0x80530000);
  b.set_u32(mcls + 0x4C, 0x80530004);
  std::vector<u32> out;
  for (u32 i = 0; i < n; ++i) {
    // Unlike the fixture's chain, materials and polygons are real allocations with class words,
    // because the display scenes read the slots through them. Polygons share the objects' class,
    // so they are drawn through 0x8052003C.
    const u32 d = b.alloc(0x18), m = b.alloc(0x20), p = b.alloc(0x18);
    b.set_u32(d, cls);
    b.set_u32(d + 0x08, m);
    b.set_u32(d + 0x0C, p);
    b.set_u32(d + 0x10, 0x80540000 + i);
    // The flags differ from object to object: 0x3, 0x13, 0x23. The clear scene takes the second
    // one, where removing 0x12 from 0x13 leaves 0x1.
    b.set_u32(d + 0x14, 0x10 * i + 3);
    b.set_u32(m, mcls);
    b.set_u32(p, cls);
    out.push_back(d);
  }
  for (u32 i = 0; i + 1 < n; ++i) b.set_u32(out[i] + 0x04, out[i + 1]);
  return out;
}

// A description chain whose materials have the given render modes.
u32 bench_descriptions(Sub11Bench& b, std::initializer_list<u32> modes) {
  u32 first = 0, prev = 0;
  for (const u32 mode : modes) {
    const u32 desc = b.alloc(0x10), mdesc = b.alloc(0x10);
    b.set_u32(mdesc + 0x04, mode);
    b.set_u32(desc + 0x08, mdesc);
    // Small modes also work as labels for the polygon description: modes 1 and 2 in the resolve
    // scene give 0x80550001 and 0x80550002.
    b.set_u32(desc + 0x0C, 0x80550000 + mode % 0x1000);
    // The first description has no predecessor to link from and becomes the result. An empty list
    // returns zero.
    if (prev) b.set_u32(prev + 0x04, desc);
    else first = desc;
    prev = desc;
  }
  return first;
}

// Scenes hold functions instead of finished arguments because the guest addresses exist only once
// a bench has allocated them. Captureless lambdas keep a scene free of state from the ones before
// it.
std::vector<DobjScene> dobj_scenes() {
  return {
      {"get flags", at::TUL_DObjGetFlags, [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 1)[0]}; }},
      {"get flags of 0", at::TUL_DObjGetFlags, [](Sub11Bench&) { return std::vector<u32>{0}; }},
      {"set flags", at::TUL_DObjSetFlags, [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 1)[0], 0xF0}; }},
      {"clear flags", at::TUL_DObjClearFlags, [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 2)[1], 0x12}; }},
      {"modify flags", at::TUL_DObjModifyFlags,
       [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 1)[0], 0x8, 0xE}; }},
      {"modify flags of 0", at::TUL_DObjModifyFlags, [](Sub11Bench&) { return std::vector<u32>{0, 0x8, 0xE}; }},
      {"set current", at::TUL_DObjSetCurrent, [](Sub11Bench&) { return std::vector<u32>{0x80612345}; }},
      {"remove animations, mask 0x2", at::TUL_DObjRemoveAnimAllByFlags,
       [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 3)[0], 0x2}; }},
      {"remove animations, mask 0x7FD", at::TUL_DObjRemoveAnimAllByFlags,
       [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 2)[0], 0x7FD}; }},
      {"add animations", at::TUL_DObjAddAnimAll,
       [](Sub11Bench& b) {
         const u32 ma = b.alloc(8), sa = b.alloc(8), sa2 = b.alloc(8);
         b.set_u32(sa, sa2);
         b.set_u32(sa + 4, 0x80560000);
         b.set_u32(sa2 + 4, 0x80560004);
         return std::vector<u32>{bench_chain(b, 3)[0], ma, sa};
       }},
      {"add animations to 0", at::TUL_DObjAddAnimAll, [](Sub11Bench&) { return std::vector<u32>{0, 1, 2}; }},
      {"request by flags", at::TUL_DObjReqAnimAllByFlags,
       [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 2)[0], 0x14}; }, 7.25},
      {"request all", at::TUL_DObjReqAnimAll, [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 3)[0], 5}; },
       -0.0},
      {"advance", at::TUL_DObjAnimAll, [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 3)[0]}; }},
      {"advance 0", at::TUL_DObjAnimAll, [](Sub11Bench&) { return std::vector<u32>{0}; }},
      {"load, translucent", at::DObjLoad,
       [](Sub11Bench& b) {
         const u32 m = b.alloc(0x20);
         b.set_u32(m + 0x04, 0x60000000);
         b.answer(a::TUL_MObjLoadDesc, m);
         return std::vector<u32>{bench_chain(b, 1)[0], bench_descriptions(b, {0})};
       }},
      {"load, no material", at::DObjLoad,
       [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 1)[0], bench_descriptions(b, {0})}; }},
      {"load a chain of three through the default class", at::TUL_DObjLoadDesc,
       [](Sub11Bench& b) {
         // Points the default record's load slot at the unit's own DObjLoad, so that this scene
         // runs the whole recursion. The named-class scene below ends at a logged callee instead.
         b.set_u32(at::tulDObj + 0x40, at::DObjLoad);
         return std::vector<u32>{bench_descriptions(b, {0x60000000, 0x00000000, 0x40000000})};
       }},
      {"load a named class", at::TUL_DObjLoadDesc,
       [](Sub11Bench& b) {
         const u32 cls = b.alloc(0x50);
         b.set_u32(cls + 0x40, kLoadSlot);
         b.answer(a::tulSearchClassInfo, cls);
         const u32 desc = bench_descriptions(b, {0});
         b.set_u32(desc, 0x80570000);
         return std::vector<u32>{desc};
       }},
      {"load 0", at::TUL_DObjLoadDesc, [](Sub11Bench&) { return std::vector<u32>{0}; }},
      {"allocate, default class", at::TUL_DObjAlloc,
       [](Sub11Bench& b) {
         b.set_u32(at::default_class, 0x80580000);
         return std::vector<u32>{};
       }},
      {"allocate", at::TUL_DObjAlloc, [](Sub11Bench&) { return std::vector<u32>{}; }},
      {"remove all", at::TUL_DObjRemoveAll, [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 3)[0]}; }},
      {"resolve, shorter descriptions", at::TUL_DObjResolveRefsAll,
       [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 3)[0], bench_descriptions(b, {1, 2})}; }},
      {"display", at::TUL_DObjDisp,
       [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 1)[0], 0x80590000, 0x80591000, 0x12345678}; }},
      {"display without material", at::TUL_DObjDisp,
       [](Sub11Bench& b) { return std::vector<u32>{bench_chain(b, 1)[0], 0x80590000, 0x80591000, 0x04000000}; }},
      {"release", at::DObjRelease,
       [](Sub11Bench& b) {
         const u32 parent = b.alloc(0x50);
         b.set_u32(parent + 0x30, 0x805A0000);
         b.set_u32(at::tulDObj + 0x14, parent);
         return std::vector<u32>{bench_chain(b, 1)[0]};
       }},
      {"forget the default class", at::DObjAmnesia,
       [](Sub11Bench& b) {
         const u32 parent = b.alloc(0x50);
         b.set_u32(parent + 0x38, 0x805A0004);
         b.set_u32(at::tulDObj + 0x14, parent);
         // Default and argument are equal here, so the word is cleared. The next scene passes
         // 0x805C0000 against the same default and must leave it alone.
         b.set_u32(at::default_class, 0x805B0000);
         return std::vector<u32>{0x805B0000};
       }},
      {"forget another class", at::DObjAmnesia,
       [](Sub11Bench& b) {
         const u32 parent = b.alloc(0x50);
         b.set_u32(parent + 0x38, 0x805A0004);
         b.set_u32(at::tulDObj + 0x14, parent);
         b.set_u32(at::default_class, 0x805B0000);
         return std::vector<u32>{0x805C0000};
       }},
      {"class record", at::DObjInfoInit, [](Sub11Bench&) { return std::vector<u32>{}; }},
  };
}

TEST(DObjLockstep, EveryFunctionMatchesItsGuestCode) {
  for (const DobjScene& scene : dobj_scenes()) {
    SCOPED_TRACE(scene.name);
    // A new bench for each scene keeps memory, answers and logged calls from carrying over.
    Sub11Bench b;
    b.load(guest_code_sub11_dobj());
    b.register_unit(kUnit);
    b.logged(1, false, {a::TUL_MObjSetCurrent, a::TUL_MObjAnim, a::TUL_MObjLoadDesc, a::TUL_MObjRemove,
                        a::TUL_AObjRemove, at::TUL_PObjAnimAll, at::TUL_PObjLoadDesc, at::TUL_PObjRemoveAll,
                        a::tulSearchClassInfo, 0x80520030, 0x80520034, 0x805A0000, 0x805A0004});
    b.logged(2, false, {a::OSReport, a::TUL_MObjRemoveAnimByFlags, a::TUL_MObjAddAnim, at::TUL_PObjRemoveAnimAllByFlags,
                        at::TUL_PObjAddAnimAll, at::TUL_PObjResolveRefsAll, kLoadSlot, 0x80520040, 0x80530000,
                        0x80530004});
    // The true flag is given just to the two request functions, the callees that receive the frame
    // in f1 as well as integer arguments.
    b.logged(2, true, {a::TUL_MObjReqAnimByFlags, at::TUL_PObjReqAnimAllByFlags});
    b.logged(4, false, {0x8052003C, a::tulInitClassInfo});
    // Preparation has to come before the registers are filled, since it allocates the objects
    // whose addresses become the arguments.
    const std::vector<u32> args = scene.prepare(b);
    b.cpu().regs.fpr[1] = {scene.f1, scene.f1};
    // Integer arguments start at r3 under the PowerPC calling convention, so a scene's second
    // value lands in r4.
    u32 r = 3;
    for (const u32 arg : args) b.cpu().regs.gpr[r++] = arg;
    const testing::CheckResult result = sub6_tests::check_once(b, scene.fn);
    // One completed check is required, because an empty list of mismatches would also result if no
    // comparison had taken place.
    EXPECT_EQ(result.checks, 1u);
    EXPECT_EQ(result.uninitialized, 0u);
    EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests
