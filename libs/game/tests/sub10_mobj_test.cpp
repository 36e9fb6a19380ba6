// Material objects and their animation: the class record, creation and
// loading, release and amnesia, the setters, the engine-wide shadow and toon
// textures, and the material animation with its tracks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "ppc/fp_single.h"
#include "sub10_materials.h"

namespace korv::game::sub10 {
namespace {

using namespace mo;
using Calls = std::vector<std::vector<u32>>;

// M, kMat and kPe lie 0x100 apart, well beyond the 32, 20 and 12 bytes the tests use at them, so a
// store to one record cannot pass for a store to another.
constexpr u32 M = 0x80660000, kMat = 0x80660100, kPe = 0x80660200, kDesc = 0x80650000, kClassX = 0x80670000;
constexpr u32 kParent = 0x80672000, kSlotStub = 0x80671000;
constexpr u32 T1 = 0x80680000, T2 = 0x80680100, T3 = 0x80680200;

u32 piece(u32 n) { return kFirstPiece + n * kPieceStep; }

// A material at M with its colour record and the tests' class.
void put_mobj(RenderMachine& m, u32 render_mode) {
  // Everything not set below stays zero, so by default the material has no texture (+8),
  // pixel-engine description (+0x10) or animation (+0x14).
  for (u32 i = 0; i < 32; i += 4) m.w32(M + i, 0);
  m.w32(M, kClassX);
  m.w32(M + 4, render_mode);
  m.w32(M + 0x0C, kMat);
  // Byte i holds 0x10 + i, so each byte differs and an untouched one can be recognised: byte 7
  // must still read 0x17 after the diffuse setter.
  for (u32 i = 0; i < 20; ++i) m.w8(kMat + i, u8(0x10 + i));
}

TEST(MObjInfoInit, FillsTheClassRecord) {
  MaterialMachine t;
  // The vectors are compared in order, so this fixes the order of the stores as well as their
  // values: slot +0x4C is written before +0x40.
  EXPECT_EQ(t.m.stores(MObjInfoInit),
            (std::vector<std::string>{store(tulMObj + 0x30, MObjRelease, 4), store(tulMObj + 0x38, MObjAmnesia, 4),
                                      store(tulMObj + 0x3C, TUL_MObjSetup, 4), store(tulMObj + 0x4C, TUL_MObjUnset, 4),
                                      store(tulMObj + 0x40, MObjLoad, 4), store(tulMObj + 0x44, MObjMakeTExp, 4),
                                      store(tulMObj + 0x48, MObjSetupTev, 4)}));
  EXPECT_EQ(t.m.calls_to(eng::tulInitClassInfo, 6), (Calls{{tulMObj, tulClass, 0x80405F90, 0x80405FA8, 80, 32}}));
}

TEST(TUL_MObjAlloc, OfTheDefaultClass) {
  // With a zero default the class passed to tulNew is tulMObj; otherwise it is the default itself.
  for (const u32 def : {0u, kClassX}) {
    MaterialMachine t;
    t.m.w32(kDefaultClass, def);
    // Register 3 carries both the first argument and the return value in the PowerPC calling
    // convention, so a stub answers by writing it.
    t.m.engine().stub(eng::tulNew, [](rt::Cpu& c) { c.regs.gpr[3] = M; });
    EXPECT_EQ(t.m.call(TUL_MObjAlloc), M);
    EXPECT_EQ(t.m.calls_to(eng::tulNew, 1), (Calls{{def != 0 ? def : tulMObj}}));
    t.m.engine().stub(eng::tulNew, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    EXPECT_EQ(t.m.stop_of(TUL_MObjAlloc), t.assert_of(915, 0x80405FAC));
  }
}

TEST(TUL_MaterialAlloc, AClearedRecordWithTheDefaultAlpha) {
  MaterialMachine t;
  // The default alpha is read from this guest word, so the record must end up with exactly the
  // value planted here.
  t.m.w32(0x804DE430, 0x3F2AAAAB);
  // Filling the block with 0xEE first makes a byte that was never cleared show up below.
  for (u32 i = 0; i < 20; ++i) t.m.w8(piece(0) + i, 0xEE);
  EXPECT_EQ(t.m.call(TUL_MaterialAlloc), piece(0));
  EXPECT_EQ(t.m.calls_to(at::memset, 3), (Calls{{piece(0), 0, 20}}));
  EXPECT_EQ(stand_in_log(t.m.cpu())[0], (Logged{at::tulAllocMemPiece, 20, piece(0), 0, 0}));
  // The alpha word sits big-endian at bytes 12 to 15: i = 12 shifts by 24 and gives 0x3F, i = 13
  // gives 0x2A, then 0xAA and 0xAB. Every other byte must be 0.
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(t.m.r8(piece(0) + i), i >= 12 && i < 16 ? u8(0x3F2AAAAB >> (8 * (15 - i))) : 0);
  t.m.w32(0x807F0000, 0);  // the heap answers 0
  EXPECT_EQ(t.m.stop_of(TUL_MaterialAlloc), t.assert_of(943, 0x804D5CF8));
  // The allocation's assertion and the clearing each return to their own site.
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), TUL_MaterialAlloc, at::assert_), (std::vector<u32>{8}));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), TUL_MaterialAlloc, at::memset), (std::vector<u32>{12}));
}

TEST(MObjLoad, FillsANewMaterial) {
  for (const bool pe : {false, true}) {
    SCOPED_TRACE(pe);
    MaterialMachine t;
    put_mobj(t.m, 0);
    // The two old values tell untouched from cleared: +0x10 must keep 0x12345678 when there is no
    // pixel-engine description, while +0x14 must become 0 either way.
    t.m.w32(M + 0x10, 0x12345678);
    t.m.w32(M + 0x14, 0x9999);
    t.m.engine().stub(to::TUL_TObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = T1; });
    t.m.engine().stub(TUL_MaterialAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80661000; });
    // Loading ORs 0x1000 into the description's flags, so 0x44000002 becomes 0x44001002.
    t.m.w32(kDesc + 4, 0x44000002);
    t.m.w32(kDesc + 8, 0x80640000);
    t.m.w32(kDesc + 0x0C, 0x80640100);
    t.m.w32(kDesc + 0x14, pe ? 0x80640200 : 0);
    EXPECT_EQ(t.m.call(MObjLoad, {M, kDesc}), 0u);
    EXPECT_EQ(t.m.calls_to(to::TUL_TObjLoadDesc, 1), (Calls{{0x80640000}}));
    EXPECT_EQ(t.m.r32(M + 8), T1);
    EXPECT_EQ(t.m.r32(M + 0x0C), 0x80661000u);
    EXPECT_EQ(t.m.r32(M + 4), 0x44001002u) << "the toon bit always";
    EXPECT_EQ(t.m.r32(M + 0x14), 0u);
    std::vector<std::vector<u32>> copies{{0x80661000, 0x80640100, 20}};
    // TUL_MaterialAlloc is stubbed here and takes nothing from the heap, which is why the 12-byte
    // pixel-engine copy lands in piece(0).
    if (pe) copies.push_back({piece(0), 0x80640200, 12});
    EXPECT_EQ(t.m.calls_to(eng::memcpy, 3), copies);
    // The material's copy and the pixel-engine description's each from their own site.
    EXPECT_EQ(testing::return_offsets(t.m.engine().fixture(), MObjLoad, eng::memcpy),
              (pe ? std::vector<u32>{12, 28} : std::vector<u32>{12}));
    EXPECT_EQ(t.m.r32(M + 0x10), pe ? piece(0) : 0x12345678u) << "no description: not written";
  }
}

TEST(TUL_MObjLoadDesc, MakesLoadsAndCompiles) {
  struct Case {
    u32 name;
    u32 cls;
  };
  // The three cases are a class name that is found, one that is not, and no name at all. Only the
  // first goes through tulNew; the other two fall back to TUL_MObjAlloc.
  for (const Case c : {Case{0x80640300, kClassX}, Case{0x80640310, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.name);
    MaterialMachine t;
    sub8::Engine& e = t.m.engine();
    e.stub(eng::tulSearchClassInfo, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x80640300 ? kClassX : 0; });
    // The stub stores its class argument in the object's first word as a real allocation would,
    // because the load step is then found through that word, at slot +0x40.
    e.stub(eng::tulNew, [](rt::Cpu& cpu) {
      rt::write32(cpu, M, cpu.regs.gpr[3]);
      cpu.regs.gpr[3] = M;
    });
    e.stub(TUL_MObjAlloc, [](rt::Cpu& cpu) {
      rt::write32(cpu, M, tulMObj);
      cpu.regs.gpr[3] = M;
    });
    e.stub(TUL_MObjCompileTev);
    e.stub(kSlotStub);
    // Both classes lead to the same stub, so the expected order differs between cases only in how
    // the object was made.
    t.m.w32(kClassX + 0x40, kSlotStub);
    t.m.w32(tulMObj + 0x40, kSlotStub);
    t.m.w32(kDesc, c.name);
    e.mark();
    EXPECT_EQ(t.m.call(TUL_MObjLoadDesc, {kDesc}), M);
    EXPECT_EQ(e.order({eng::tulNew, TUL_MObjAlloc, kSlotStub, TUL_MObjCompileTev}),
              (std::vector<u32>{c.cls != 0 ? eng::tulNew : TUL_MObjAlloc, kSlotStub, TUL_MObjCompileTev}));
    EXPECT_EQ(t.m.calls_to(kSlotStub, 2), (Calls{{M, kDesc}}));
    EXPECT_EQ(t.m.calls_to(TUL_MObjCompileTev, 1), (Calls{{M}}));
  }
  MaterialMachine t;
  t.m.engine().mark();
  // A null description returns 0 before any call is made.
  EXPECT_EQ(t.m.call(TUL_MObjLoadDesc, {0}), 0u);
  EXPECT_TRUE(t.m.engine().fixture().calls().empty());
  t.m.engine().stub(eng::tulSearchClassInfo, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kClassX; });
  // A class that is found but cannot be instantiated stops on the assertion; it does not fall back
  // to the default class.
  t.m.engine().stub(eng::tulNew, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  t.m.w32(kDesc, 0x80640300);
  EXPECT_EQ(t.m.stop_of(TUL_MObjLoadDesc, {kDesc}), t.assert_of(353, 0x80405FAC));
}

TEST(MObjRelease, FreesWhatTheMaterialOwnsThenTheParents) {
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full);
    MaterialMachine t;
    put_mobj(t.m, 0);
    t.m.w32(M + 8, T1);
    t.m.w32(M + 0x14, full ? 0x80667000 : 0);
    t.m.w32(M + 0x18, full ? 0x80667100 : 0);
    t.m.w32(M + 0x1C, full ? 0x80667200 : 0);
    t.m.w32(M + 0x10, full ? kPe : 0);
    // The parent is planted in tulMObj although the object's own class is kClassX: release takes
    // the parent from the material class record and calls its slot +0x30 last.
    t.m.w32(tulMObj + 0x14, kParent);
    t.m.w32(kParent + 0x30, kSlotStub);
    sub8::Engine& e = t.m.engine();
    for (const u32 f : {at::TUL_TExpFreeTevDesc, at::TUL_TExpFreeList, kSlotStub}) e.stub(f);
    e.mark();
    t.m.call(MObjRelease, {M});
    // These two calls are made even for a bare material, and TUL_AObjRemove then receives 0. The
    // TExp frees happen only when their fields are set.
    std::vector<u32> want{eng::TUL_AObjRemove, to::TUL_TObjRemoveAll};
    if (full) {
      want.push_back(at::TUL_TExpFreeTevDesc);
      want.push_back(at::TUL_TExpFreeList);
    }
    want.push_back(kSlotStub);
    EXPECT_EQ(e.order({eng::TUL_AObjRemove, to::TUL_TObjRemoveAll, at::TUL_TExpFreeTevDesc, at::TUL_TExpFreeList, kSlotStub}),
              want);
    EXPECT_EQ(t.m.calls_to(eng::TUL_AObjRemove, 1), (Calls{{full ? 0x80667000u : 0u}}));
    EXPECT_EQ(t.m.calls_to(to::TUL_TObjRemoveAll, 1), (Calls{{T1}}));
    std::vector<Logged> frees;
    for (const Logged& l : stand_in_log(t.m.cpu()))
      if (l.target == at::tulFreeMemPiece) frees.push_back(l);
    std::vector<Logged> want_frees{{at::tulFreeMemPiece, kMat, 20, 0, 0}};
    if (full) want_frees.push_back({at::tulFreeMemPiece, kPe, 12, 0, 0});
    EXPECT_EQ(frees, want_frees);
    EXPECT_EQ(testing::return_offsets(t.m.engine().fixture(), MObjRelease, at::tulFreeMemPiece),
              (full ? std::vector<u32>{8, 28} : std::vector<u32>{8}));
    if (full) {
      EXPECT_EQ(t.m.calls_to(at::TUL_TExpFreeTevDesc, 1), (Calls{{0x80667100}}));
      EXPECT_EQ(t.m.calls_to(at::TUL_TExpFreeList, 3), (Calls{{0x80667200, 7, 1}}));
    }
    EXPECT_EQ(t.m.calls_to(kSlotStub, 1), (Calls{{M}}));
    // Release does not zero the pointers it has freed, so the object must not be used through them
    // afterwards.
    EXPECT_EQ(t.m.r32(M + 0x18), full ? 0x80667100u : 0u) << "the fields are left";
  }
}

TEST(MObjAmnesia, ForgetsTheEngineWideTextures) {
  struct Case {
    u32 info, def;
    bool clears_default, clears_textures;
  };
  // The default class is forgotten when it is the class passed in, and the toon and shadow
  // textures only when that class is tulMObj itself. The parent's slot +0x38 is called in all
  // three cases.
  for (const Case c : {Case{tulMObj, tulMObj, true, true}, Case{kClassX, kClassX, true, false},
                       Case{kClassX, 0, false, false}}) {
    MaterialMachine t;
    t.m.w32(kDefaultClass, c.def);
    t.m.w32(kToon, T1);
    t.m.w32(kShadows, T2);
    t.m.w32(tulMObj + 0x14, kParent);
    t.m.w32(kParent + 0x38, kSlotStub);
    t.m.engine().stub(kSlotStub);
    const std::vector<std::string> s = t.m.stores(MObjAmnesia, {c.info});
    EXPECT_EQ(t.m.r32(kDefaultClass), c.clears_default ? 0u : c.def);
    EXPECT_EQ(t.m.r32(kToon), c.clears_textures ? 0u : T1);
    EXPECT_EQ(t.m.r32(kShadows), c.clears_textures ? 0u : T2);
    if (c.clears_textures) {
      ASSERT_GE(s.size(), 2u);
      // Only the last two stores are compared, because clearing the default class comes before
      // them.
      EXPECT_EQ(std::vector<std::string>(s.end() - 2, s.end()),
                (std::vector<std::string>{store(kToon, 0, 4), store(kShadows, 0, 4)}));
    }
    EXPECT_EQ(t.m.calls_to(kSlotStub, 1), (Calls{{c.info}}));
  }
}

TEST(TUL_MObjRemove, ReleasesThenDestroysThroughItsClass) {
  MaterialMachine t;
  put_mobj(t.m, 0);
  t.m.w32(kClassX + 0x30, kSlotStub);
  t.m.w32(kClassX + 0x34, kSlotStub + 0x40);
  // Release switches the object to a class at kClassX + 0x100. Destruction must then go to that
  // class's +0x34 slot, kSlotStub + 0x80, and not to the kSlotStub + 0x40 that was there at the
  // start.
  t.m.engine().stub(kSlotStub, [](rt::Cpu& c) { rt::write32(c, M, kClassX + 0x100); });  // a class change
  t.m.w32(kClassX + 0x100 + 0x34, kSlotStub + 0x80);
  t.m.engine().stub(kSlotStub + 0x80);
  t.m.call(TUL_MObjRemove, {M});
  EXPECT_EQ(t.m.calls_to(kSlotStub, 1), (Calls{{M}}));
  EXPECT_EQ(t.m.calls_to(kSlotStub + 0x80, 1), (Calls{{M}})) << "the class word read again";
  // A null material is ignored, so the release count stays at one.
  t.m.call(TUL_MObjRemove, {0});
  EXPECT_EQ(t.m.calls_to(kSlotStub, 1).size(), 1u);
}

TEST(MaterialSetters, FlagsAlphaAndDiffuse) {
  MaterialMachine t;
  put_mobj(t.m, 0x00F0000F);
  t.m.call(TUL_MObjSetFlags, {M, 0x100});
  t.m.call(TUL_MObjClearFlags, {M, 0x0F});
  // 0x00F0000F with 0x100 set is 0x00F0010F, and clearing 0x0F leaves 0x00F00100.
  EXPECT_EQ(t.m.r32(M + 4), 0x00F00100u);
  EXPECT_TRUE(t.m.stores(TUL_MObjSetFlags, {0, 1}).empty());
  EXPECT_TRUE(t.m.stores(TUL_MObjClearFlags, {0, 1}).empty());
  // The alpha arrives as a double in floating-point register 1 and is stored as a single, so 0.1
  // becomes 0x3DCCCCCD.
  t.m.cpu().regs.fpr[1].ps0 = 0.1;
  EXPECT_EQ(t.m.stores(TUL_MObjSetAlpha, {M}), (std::vector<std::string>{store(kMat + 0x0C, 0x3DCCCCCD, 4)}))
      << "rounded to single first";
  // Each component is cut to its low byte, not clamped: 0x1A1 is stored as 0xA1 and 0x3C3 as 0xC3.
  EXPECT_EQ(t.m.stores(TUL_MObjSetDiffuseColor, {M, 0x1A1, 0xB2, 0x3C3}),
            (std::vector<std::string>{store(kMat + 4, 0xA1, 1), store(kMat + 5, 0xB2, 1), store(kMat + 6, 0xC3, 1)}));
  EXPECT_EQ(t.m.r8(kMat + 7), 0x17) << "the alpha byte kept";
  EXPECT_EQ(t.m.stores(TUL_MObjSetCurrent, {M}), (std::vector<std::string>{store(kCurrentMObj, M, 4)}));
  t.m.w32(M + 8, T1);
  EXPECT_EQ(t.m.call(TUL_MObjGetTObj, {M}), T1);
  EXPECT_EQ(t.m.call(TUL_MObjGetTObj, {0}), 0u);
  // The second argument, 0x1234, has no effect on the call: TUL_TObjSetup receives a null texture.
  t.m.call(TUL_MObjUnset, {M, 0x1234});
  EXPECT_EQ(t.m.calls_to(to::TUL_TObjSetup, 1), (Calls{{0}}));
}

TEST(ShadowTextures, AddedOnceNewestFirstAndDeleted) {
  MaterialMachine t;
  t.m.w32(kShadows, 0);
  // The word at +8 is the list link. The filler proves that adding to an empty list writes a
  // terminating 0 instead of relying on one being there.
  for (const u32 x : {T1, T2, T3}) t.m.w32(x + 8, 0xEEEEEEEE);
  t.m.call(TUL_MObjAddShadowTexture, {T1});
  t.m.call(TUL_MObjAddShadowTexture, {T2});
  EXPECT_TRUE(t.m.stores(TUL_MObjAddShadowTexture, {T1}).empty()) << "already in the list";
  EXPECT_EQ(t.m.r32(kShadows), T2);
  EXPECT_EQ(t.m.r32(T2 + 8), T1);
  EXPECT_EQ(t.m.r32(T1 + 8), 0u);
  EXPECT_EQ(t.m.stop_of(TUL_MObjAddShadowTexture, {0}), t.assert_of(990, 0x804D5CFC));
  EXPECT_TRUE(t.m.stores(TUL_MObjDeleteShadowTexture, {T3}).empty()) << "not in the list";
  // The list is now T3, T2, T1. Deleting T2 has to join T3 to T1 and also clear T2's own link, so
  // that T2 can be added again.
  t.m.call(TUL_MObjAddShadowTexture, {T3});
  t.m.call(TUL_MObjDeleteShadowTexture, {T2});
  EXPECT_EQ(t.m.r32(kShadows), T3);
  EXPECT_EQ(t.m.r32(T3 + 8), T1);
  EXPECT_EQ(t.m.r32(T2 + 8), 0u);
  t.m.call(TUL_MObjAddShadowTexture, {T2});
  // Passing 0 to the delete function empties the whole list, here T2, T3, T1, whereas passing 0 to
  // the add function asserts.
  t.m.call(TUL_MObjDeleteShadowTexture, {0});
  EXPECT_EQ(t.m.r32(kShadows), 0u);
  for (const u32 x : {T1, T2, T3}) EXPECT_EQ(t.m.r32(x + 8), 0u) << "every former member's next cleared";
}

TEST(TUL_MObjSetToonTextureImage, LoadsTheToonTextureOnce) {
  MaterialMachine t;
  t.m.w32(kToon, 0);
  t.m.engine().stub(to::TUL_TObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = T1; });
  t.m.call(TUL_MObjSetToonTextureImage, {0x80640000});
  // On the first call the image goes into the description before it is loaded, and into the new
  // texture at +0x58 as well.
  EXPECT_EQ(t.m.r32(kToonDesc + 0x4C), 0x80640000u);
  EXPECT_EQ(t.m.calls_to(to::TUL_TObjLoadDesc, 1), (Calls{{kToonDesc}}));
  EXPECT_EQ(t.m.r32(kToon), T1);
  EXPECT_EQ(t.m.r32(T1 + 0x58), 0x80640000u);
  // Once kToon is set, a further call loads nothing and only replaces the image pointer in the
  // existing texture.
  t.m.call(TUL_MObjSetToonTextureImage, {0x80640100});
  EXPECT_EQ(t.m.calls_to(to::TUL_TObjLoadDesc, 1).size(), 1u);
  EXPECT_EQ(t.m.r32(T1 + 0x58), 0x80640100u);
  EXPECT_EQ(t.m.r32(kToonDesc + 0x4C), 0x80640000u) << "the description keeps the first image";
  MaterialMachine f;
  f.m.w32(kToon, 0);
  // A failed load prints a report and then stops on the assertion.
  f.m.engine().stub(to::TUL_TObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  EXPECT_EQ(f.m.stop_of(TUL_MObjSetToonTextureImage, {0x80640000}), f.assert_of(760, 0x80405F60));
  EXPECT_EQ(f.m.calls_to(eng::OSReport, 1), (Calls{{0x80405F40}}));
}

TEST(MObjUpdateFunc, AppliesOneTrack) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 type;
    f32 v;
    i32 at;  // offset in the colour record, or 0x100 + offset in the pixel-engine description; -1 nothing
    u8 byte;
  };
  // Colour tracks are scaled by 255, truncated toward zero and cut to the low byte, with no
  // clamping. So 0.5 gives 127.5 and stores 127; 1.5 gives 382, 0x17E, and stores 0x7E; -0.5 gives
  // -127 and stores 0x81. The conversion saturates, so 3e9 ends as 0x7FFFFFFF and stores 0xFF,
  // while NaN converts to 0x80000000 and stores 0. Types 0 and 14 lie outside the range and store
  // nothing.
  for (const Case c : std::vector<Case>{
           {1, 1.0f, 0, 255}, {2, 0.5f, 1, 127}, {3, 1.5f, 2, 0x7E}, {4, -0.5f, 4, 0x81}, {5, nan, 5, 0},
           {6, 0.25f, 6, 63}, {7, 1.0f, 8, 255}, {9, 2.0f, 10, 254}, {11, 1.0f, 0x101, 255}, {12, 0.5f, 0x102, 127},
           {13, 3e9f, 0x103, 0xFF}, {0, 1.0f, -1, 0}, {14, 1.0f, -1, 0}}) {
    SCOPED_TRACE(c.type);
    MaterialMachine t;
    put_mobj(t.m, 0);
    t.m.w32(M + 0x10, kPe);
    t.m.wf(0x80650100, c.v);
    const std::vector<std::string> s = t.m.stores(MObjUpdateFunc, {M, c.type, 0x80650100});
    if (c.at < 0) {
      EXPECT_TRUE(s.empty());
    } else {
      // Splits the coded offset: 0x102 means byte 2 of the pixel-engine description, while 5 means
      // byte 5 of the colour record.
      const u32 addr = c.at >= 0x100 ? kPe + u32(c.at - 0x100) : kMat + u32(c.at);
      EXPECT_EQ(s, (std::vector<std::string>{store(addr, c.byte, 1)}));
    }
  }
  MaterialMachine t;
  put_mobj(t.m, 0);
  t.m.wf(0x80650100, 0.25f);
  // Type 10 differs from the colour tracks: it stores a whole float, one minus the track value, so
  // 0.25 gives 0.75.
  EXPECT_EQ(t.m.stores(MObjUpdateFunc, {M, 10, 0x80650100}),
            (std::vector<std::string>{store(kMat + 0x0C, std::bit_cast<u32>(0.75f), 4)}));
  t.m.wf(0x80650100, 1.0f);
  t.m.call(MObjUpdateFunc, {M, 10, 0x80650100});
  EXPECT_EQ(t.m.r32(kMat + 0x0C), 0u) << "1 - 1 = +0";
  // Neighbouring singles just below 1 are about 6e-8 apart, so 1 - 1e-9 rounds back to exactly 1.
  t.m.wf(0x80650100, 1e-9f);
  t.m.call(MObjUpdateFunc, {M, 10, 0x80650100});
  EXPECT_EQ(t.m.r32(kMat + 0x0C), 0x3F800000u) << "single-precision subtraction";
  EXPECT_TRUE(t.m.stores(MObjUpdateFunc, {M, 11, 0x80650100}).empty()) << "no pixel-engine description";
  EXPECT_TRUE(t.m.stores(MObjUpdateFunc, {0, 1, 0x80650100}).empty());
}

TEST(MaterialAnimation, AddRequestRemoveAndAdvance) {
  MaterialMachine t;
  sub8::Engine& e = t.m.engine();
  put_mobj(t.m, 0);
  t.m.w32(M + 8, T1);
  // The material starts with an animation of its own, so adding one has to replace it.
  t.m.w32(M + 0x14, 0x80667000);
  e.stub(eng::TUL_AObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80667100; });
  t.m.w32(kDesc + 4, 0x80640000);
  t.m.w32(kDesc + 8, 0x80640100);
  // A null description or a null material makes the call do nothing, which the empty load list
  // confirms.
  t.m.call(TUL_MObjAddAnim, {M, 0});
  t.m.call(TUL_MObjAddAnim, {0, kDesc});
  EXPECT_TRUE(t.m.calls_to(eng::TUL_AObjLoadDesc, 1).empty());
  t.m.call(TUL_MObjAddAnim, {M, kDesc});
  EXPECT_EQ(t.m.calls_to(eng::TUL_AObjRemove, 1), (Calls{{0x80667000}}));
  EXPECT_EQ(t.m.calls_to(eng::TUL_AObjLoadDesc, 1), (Calls{{0x80640000}}));
  EXPECT_EQ(t.m.r32(M + 0x14), 0x80667100u);
  EXPECT_EQ(t.m.calls_to(to::TUL_TObjAddAnimAll, 2), (Calls{{T1, 0x80640100}}));

  // The excess over 2 is too small for a single, so both the material's and the textures' requests
  // must receive exactly 2.0.
  t.m.cpu().regs.fpr[1].ps0 = 2.0000000001;
  t.m.call(TUL_MObjReqAnim, {M});
  auto req = e.fixture().calls_to(eng::TUL_AObjReqAnim);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].arg(3), 0x80667100u);
  EXPECT_EQ(req[0].farg(1), 2.0);
  auto tex = e.fixture().calls_to(to::TUL_TObjReqAnimAllByFlags);
  ASSERT_EQ(tex.size(), 1u);
  // TUL_MObjReqAnim takes no flags from its caller and passes 0x7FF on to the textures.
  EXPECT_EQ(tex[0].arg(4), 0x7FFu);
  EXPECT_EQ(tex[0].farg(1), 2.0);
  // Bit 0x4 selects the material's own animation. The flags go to the textures unchanged whether
  // or not that bit is set.
  t.m.call(TUL_MObjReqAnimByFlags, {M, 0x10});
  EXPECT_EQ(e.fixture().calls_to(eng::TUL_AObjReqAnim).size(), 1u) << "without 0x4 only the textures";
  EXPECT_EQ(e.fixture().calls_to(to::TUL_TObjReqAnimAllByFlags).back().arg(4), 0x10u);
  t.m.call(TUL_MObjReqAnimByFlags, {M, 0x4});
  EXPECT_EQ(e.fixture().calls_to(eng::TUL_AObjReqAnim).size(), 2u);
  EXPECT_EQ(e.fixture().calls_to(to::TUL_TObjReqAnimAllByFlags).size(), 3u) << "always passed on";

  e.mark();
  t.m.call(TUL_MObjAnim, {M});
  // The interpreter is given the material and MObjUpdateFunc as the callback, which is how track
  // values reach the colour record and the pixel-engine description.
  EXPECT_EQ(t.m.calls_to(eng::TUL_AObjInterpretAnim, 3), (Calls{{0x80667100, M, MObjUpdateFunc}}));
  EXPECT_EQ(t.m.calls_to(to::TUL_TObjAnimAll, 1), (Calls{{T1}}));
  t.m.call(TUL_MObjAnim, {0});
  EXPECT_EQ(t.m.calls_to(to::TUL_TObjAnimAll, 1).size(), 1u);

  t.m.call(TUL_MObjRemoveAnimByFlags, {M, 0x10});
  EXPECT_EQ(t.m.r32(M + 0x14), 0x80667100u) << "0x10 alone keeps the material's own";
  EXPECT_EQ(t.m.calls_to(to::TUL_TObjRemoveAnimAll, 1), (Calls{{T1}}));
  // Removal with 0x4 alone drops the material's own animation, zeroes its pointer and leaves the
  // textures alone, so their removal count stays at one. This is unlike a request, which reaches
  // the textures even with 0x4 alone.
  t.m.call(TUL_MObjRemoveAnimByFlags, {M, 0x4});
  EXPECT_EQ(t.m.r32(M + 0x14), 0u);
  EXPECT_EQ(t.m.calls_to(eng::TUL_AObjRemove, 1).back(), (std::vector<u32>{0x80667100}));
  EXPECT_EQ(t.m.calls_to(to::TUL_TObjRemoveAnimAll, 1).size(), 1u);
}

}  // namespace
}  // namespace korv::game::sub10
