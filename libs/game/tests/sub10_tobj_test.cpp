// Texture objects: the class record, allocation, loading from descriptions,
// palettes and TEV records, release and amnesia, removal of a list, image
// descriptors and the framebuffer copy, the conversions, and the animation:
// descriptions by map id, requests and the update tracks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "sub10_textures.h"

namespace korv::game::sub10 {
namespace {

using namespace tx;
using Calls = std::vector<std::vector<u32>>;

// The texture addresses lie 0x100 apart. The last field touched below is the word at +0xA8, so a
// record ends at 0xAC and neighbours in a chain can't overlap.
constexpr u32 T1 = 0x80680000, T2 = 0x80680100, T3 = 0x80680200, kDesc = 0x80650000, kParent = 0x80672000;
constexpr u32 kSlot = 0x80671000;

u32 piece(u32 n) { return kFirstPiece + n * kPieceStep; }
// Keeps the call order and the whole log entry, so a comparison checks the address and size of a
// free as well as its place in the sequence.
std::vector<Logged> frees(RenderMachine& m) {
  std::vector<Logged> out;
  for (const Logged& l : stand_in_log(m.cpu()))
    if (l.target == at::tulFreeMemPiece) out.push_back(l);
  return out;
}

// The stores are compared in order: the slot at +0x3C is written last, after +0x44. The offsets
// matter to the tests below, which plant their own functions at +0x30, +0x38 and +0x40 of a class
// record.
TEST(TObjInfoInit, FillsTheClassRecord) {
  TextureMachine t;
  EXPECT_EQ(t.m.stores(TObjInfoInit),
            (std::vector<std::string>{store(tulTObj + 0x30, TObjRelease, 4), store(tulTObj + 0x38, TObjAmnesia, 4),
                                      store(tulTObj + 0x40, TObjLoad, 4), store(tulTObj + 0x44, TObjMakeTExp, 4),
                                      store(tulTObj + 0x3C, MakeTextureMtx, 4)}));
  // The two sizes agree with the offsets in use: 72 is 0x48, just past the slot at +0x44, and 172
  // is 0xAC, just past the object's word at +0xA8.
  EXPECT_EQ(t.m.calls_to(eng::tulInitClassInfo, 6), (Calls{{tulTObj, tulObj, 0x80405A14, 0x80405A2C, 72, 172}}));
}

TEST(TextureAllocation, ObjectsAndPieces) {
  TextureMachine t;
  // A default class of 0 falls back to tulTObj; a nonzero one is passed to tulNew as it stands.
  // Both rounds share one machine, hence back() to pick the latest call.
  for (const u32 def : {0u, kTexClass}) {
    t.m.w32(kDefaultClass, def);
    t.m.engine().stub(eng::tulNew, [](rt::Cpu& c) { c.regs.gpr[3] = T1; });
    EXPECT_EQ(t.m.call(TUL_TObjAlloc), T1);
    EXPECT_EQ(t.m.calls_to(eng::tulNew, 1).back(), (std::vector<u32>{def != 0 ? def : tulTObj}));
  }
  t.m.engine().stub(eng::tulNew, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  EXPECT_EQ(t.m.stop_of(TUL_TObjAlloc), t.assert_of(2040, 0x804D5CB8));
  struct Case {
    u32 fn, size, line, message;
  };
  // The three allocators share one pattern and differ in piece size, assertion line and message.
  for (const Case c : {Case{TUL_TlutAlloc, 16, 2069, 0x804D5CAC}, Case{TUL_TObjTevAlloc, 32, 2112, 0x804D5CBC},
                       Case{TUL_ImageDescAlloc, 24, 2155, 0x804D5CC0}}) {
    SCOPED_TRACE(c.fn);
    TextureMachine a;
    for (u32 i = 0; i < 32; ++i) a.m.w8(piece(0) + i, 0xEE);
    EXPECT_EQ(a.m.call(c.fn), piece(0));
    EXPECT_EQ(a.m.calls_to(at::memset, 3), (Calls{{piece(0), 0, c.size}}));
    // The allocation must be the first logged call, with the size going in and the piece coming
    // out; the clearing then works on that result.
    EXPECT_EQ(stand_in_log(a.m.cpu())[0], (Logged{at::tulAllocMemPiece, c.size, piece(0), 0, 0}));
    // With this word at 0 the allocation fails, and the same call now ends in its assertion
    // instead of returning null.
    a.m.w32(0x807F0000, 0);
    EXPECT_EQ(a.m.stop_of(c.fn), a.assert_of(c.line, c.message));
    // The allocation's assertion and the clearing each return to their own site.
    EXPECT_EQ(testing::return_offsets(a.m.fixture(), c.fn, at::assert_), (std::vector<u32>{8}));
    EXPECT_EQ(testing::return_offsets(a.m.fixture(), c.fn, at::memset), (std::vector<u32>{12}));
  }
}

TEST(TextureDescriptions, PalettesAndTevRecordsAreCopied) {
  // Both copiers treat a null description as a valid request for nothing: they return 0 before
  // allocating.
  for (const auto& [fn, size] : std::vector<std::pair<u32, u32>>{{TUL_TlutLoadDesc, 16}, {TUL_TObjTevLoadDesc, 32}}) {
    SCOPED_TRACE(fn);
    TextureMachine t;
    EXPECT_EQ(t.m.call(fn, {0}), 0u);
    EXPECT_TRUE(stand_in_log(t.m.cpu()).empty()) << "nothing allocated";
    // A different value in each byte, 0x40 up to 0x5F for the 32-byte record, makes a shifted or
    // shortened copy show up.
    for (u32 i = 0; i < size; ++i) t.m.w8(kDesc + i, u8(0x40 + i));
    EXPECT_EQ(t.m.call(fn, {kDesc}), piece(0));
    for (u32 i = 0; i < size; ++i) EXPECT_EQ(t.m.r8(piece(0) + i), 0x40 + i);
    EXPECT_EQ(t.m.calls_to(eng::memcpy, 3), (Calls{{piece(0), kDesc, size}}));
  }
  TextureMachine t;
  t.m.call(TUL_TlutRemove, {0});
  t.m.call(TUL_TlutRemove, {T1});
  t.m.call(TUL_ImageDescFree, {0});
  // Two of the three calls reach the allocator. TUL_TlutRemove skips a null, while
  // TUL_ImageDescFree passes its null on with size 24.
  EXPECT_EQ(frees(t.m), (std::vector<Logged>{{at::tulFreeMemPiece, T1, 16, 0, 0}, {at::tulFreeMemPiece, 0, 24, 0, 0}}));
}

TEST(TObjLoad, FillsTheTextureFromItsDescription) {
  TextureMachine t;
  sub8::Engine& e = t.m.engine();
  // The nested loaders are replaced by fixed results, so this test sees which description pointer
  // each one receives and where its result is stored. The texture's own loader handles the next
  // description, and T2 becomes the link at +0x08.
  e.stub(TUL_TObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 0 : T2; });
  e.stub(TUL_TlutLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690000; });
  e.stub(TUL_TObjTevLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80690100; });
  t.texture(T1, 0);
  // Each word holds its own offset in the low digits, so an expected value names its source:
  // 0xD0000034 at T1 + 0x40 came from offset 0x34 of the description.
  for (u32 i = 0; i < 92; i += 4) t.m.w32(kDesc + i, 0xD0000000 + i);
  // Arithmetic or a float conversion could flush a denormal or change a NaN's payload. These two
  // values prove that the words are moved as raw bits.
  t.m.w32(kDesc + 0x10, 0x00000001);  // a denormal rotation
  t.m.w32(kDesc + 0x14, 0x7FC00001);  // a NaN
  t.m.w32(kDesc + 0x3C, 0x05060000);
  t.m.w32(kDesc + 0x40, 0x00F3001F);
  EXPECT_EQ(t.m.call(TObjLoad, {T1, kDesc}), 0u);
  EXPECT_EQ(t.m.calls_to(TUL_TObjLoadDesc, 1), (Calls{{0xD0000004}}));
  EXPECT_EQ(t.m.r32(T1 + 0x08), T2);
  EXPECT_EQ(t.m.r32(T1 + 0x0C), 0xD0000008u);
  EXPECT_EQ(t.m.r32(T1 + 0x10), 0xD000000Cu);
  // A constant set by the loader, not a copy: no word of the description holds 60.
  EXPECT_EQ(t.m.r32(T1 + 0x14), 60u);
  EXPECT_EQ(t.m.r32(T1 + 0x18), 0x00000001u) << "bit for bit";
  EXPECT_EQ(t.m.r32(T1 + 0x1C), 0x7FC00001u);
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(t.m.r32(T1 + 0x28 + 4 * i), 0xD000001Cu + 4 * i);
  EXPECT_EQ(t.m.r32(T1 + 0x40), 0xD0000034u);
  EXPECT_EQ(t.m.r32(T1 + 0x44), 0xD0000038u);
  // Two neighbouring bytes of the description, 5 and 6, land side by side and read back as one
  // halfword.
  EXPECT_EQ(t.m.r16(T1 + 0x48), 0x0506);
  // Bit 0x80000000 is added to the description's flags: 0x00F3001F becomes 0x80F3001F.
  // TObjUpdateFunc sets the same bit when a track changes a matrix input.
  EXPECT_EQ(t.m.r32(T1 + 0x4C), 0x80F3001Fu) << "the flags with the matrix out of date";
  EXPECT_EQ(t.m.r32(T1 + 0x50), 0xD0000044u);
  EXPECT_EQ(t.m.r32(T1 + 0x54), 0xD0000048u);
  EXPECT_EQ(t.m.r32(T1 + 0x58), 0xD000004Cu);
  EXPECT_EQ(t.m.calls_to(TUL_TlutLoadDesc, 1), (Calls{{0xD0000050}}));
  EXPECT_EQ(t.m.r32(T1 + 0x5C), 0x80690000u);
  EXPECT_EQ(t.m.r32(T1 + 0x60), 0xD0000054u);
  // A loaded texture starts without an animation, and the byte at +0x70 starts at 255, the value
  // TUL_TObjAddAnim also restores.
  EXPECT_EQ(t.m.r32(T1 + 0x64), 0u);
  EXPECT_EQ(t.m.r8(T1 + 0x70), 255);
  EXPECT_EQ(t.m.calls_to(TUL_TObjTevLoadDesc, 1), (Calls{{0xD0000058}}));
  EXPECT_EQ(t.m.r32(T1 + 0xA8), 0x80690100u);
}

TEST(TUL_TObjLoadDesc, ByClassNameThenTheLoadSlot) {
  struct Case {
    u32 name;
    bool named;
  };
  // A known name, an unknown name and no name at all. The last two both fall back to
  // TUL_TObjAlloc, so an unknown class name is not an error.
  for (const Case c : {Case{0x80640000, true}, Case{0x80640010, false}, Case{0, false}}) {
    SCOPED_TRACE(c.name);
    TextureMachine t;
    sub8::Engine& e = t.m.engine();
    e.stub(eng::tulSearchClassInfo, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x80640000 ? kTexClass : 0; });
    e.stub(eng::tulNew, [](rt::Cpu& cpu) {
      // The stub has to write the class pointer at the start of the object, because the loader
      // finds the load function through the object's class, at slot +0x40.
      rt::write32(cpu, T1, cpu.regs.gpr[3]);
      cpu.regs.gpr[3] = T1;
    });
    e.stub(TUL_TObjAlloc, [](rt::Cpu& cpu) {
      rt::write32(cpu, T2, kTexClass);
      cpu.regs.gpr[3] = T2;
    });
    t.m.w32(kTexClass + 0x40, kSlot);
    e.stub(kSlot);
    t.m.w32(kDesc, c.name);
    EXPECT_EQ(t.m.call(TUL_TObjLoadDesc, {kDesc}), c.named ? T1 : T2);
    EXPECT_EQ(t.m.calls_to(kSlot, 2), (Calls{{c.named ? T1 : T2, kDesc}}));
  }
  TextureMachine t;
  EXPECT_EQ(t.m.call(TUL_TObjLoadDesc, {0}), 0u);
  // Here the class is found but the object can't be created. That does not fall back to the
  // default allocation; it stops at the assertion.
  t.m.engine().stub(eng::tulSearchClassInfo, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kTexClass; });
  t.m.engine().stub(eng::tulNew, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  t.m.w32(kDesc, 0x80640000);
  EXPECT_EQ(t.m.stop_of(TUL_TObjLoadDesc, {kDesc}), t.assert_of(468, 0x80405A30));
}

TEST(TObjRelease, FreesWhatTheTextureOwns) {
  struct Case {
    u32 tlut, tev;
    std::vector<u32> table;  // 0-ended; empty: no table
  };
  // The second case has a table whose first entry is 0: no entry is freed, not even the one after
  // the 0, yet the table itself still is.
  for (const Case& c : std::vector<Case>{{0x80690000, 0x80690100, {0x80690200, 0x80690300, 0}},
                                         {0, 0, {0, 0x80690200}},
                                         {0, 0x80690100, {}}}) {
    TextureMachine t;
    t.texture(T1, 0);
    t.m.w32(T1 + 0x64, 0x80667000);
    t.m.w32(T1 + 0x5C, c.tlut);
    t.m.w32(T1 + 0xA8, c.tev);
    // The image pointer is set but appears in no expected free, so the texture must leave it
    // alone.
    t.m.w32(T1 + 0x58, 0x80640000);
    if (!c.table.empty()) {
      t.m.w32(T1 + 0x6C, 0x80691000);
      for (u32 i = 0; i < c.table.size(); ++i) t.m.w32(0x80691000 + 4 * i, c.table[i]);
    }
    // The parent is reached through tulTObj's record at +0x14, and its release slot at +0x30
    // receives the same texture after or besides the frees checked here.
    t.m.w32(tulTObj + 0x14, kParent);
    t.m.w32(kParent + 0x30, kSlot);
    t.m.engine().stub(kSlot);
    t.m.call(TObjRelease, {T1});
    EXPECT_EQ(t.m.calls_to(eng::TUL_AObjRemove, 1), (Calls{{0x80667000}}));
    std::vector<Logged> want;
    if (c.tlut) want.push_back({at::tulFreeMemPiece, c.tlut, 16, 0, 0});
    if (c.tev) want.push_back({at::tulFreeMemPiece, c.tev, 32, 0, 0});
    for (const u32 e : c.table) {
      if (e == 0) break;
      want.push_back({at::tulFreeMemPiece, e, 16, 0, 0});
    }
    EXPECT_EQ(frees(t.m), want) << "the table's entries up to the first 0";
    // The palette's free, the TEV record's, then the table's loop, each from its own call.
    std::vector<u32> free_sites;
    // The numbers are indices of call sites within TObjRelease. The first case gives 0, 1, 2, 2,
    // since the loop frees both palettes from one call.
    if (c.tlut) free_sites.push_back(0);
    if (c.tev) free_sites.push_back(1);
    for (std::size_t i = 0; i < c.table.size() && c.table[i] != 0; ++i) free_sites.push_back(2);
    EXPECT_EQ(t.m.sites(TObjRelease, at::tulFreeMemPiece), free_sites);
    const Calls table_freed = c.table.empty() ? Calls{} : Calls{{0x80691000}};
    EXPECT_EQ(t.m.calls_to(eng::TUL_Free, 1), table_freed);
    EXPECT_EQ(t.m.calls_to(kSlot, 1), (Calls{{T1}}));
  }
}

TEST(TObjAmnesia, ForgetsTheUnitsGlobals) {
  struct Case {
    u32 info, def;
    bool clears_default, clears_head;
  };
  // Two independent tests: the default class is cleared when it equals the given class, and the
  // head when the given class is tulTObj. The second case clears just the default, the third
  // neither.
  for (const Case c : {Case{tulTObj, tulTObj, true, true}, Case{kTexClass, kTexClass, true, false},
                       Case{kTexClass, 0, false, false}}) {
    TextureMachine t;
    t.m.w32(kDefaultClass, c.def);
    t.m.w32(kHead, T1);
    t.m.w32(tulTObj + 0x14, kParent);
    t.m.w32(kParent + 0x38, kSlot);
    t.m.engine().stub(kSlot);
    t.m.call(TObjAmnesia, {c.info});
    EXPECT_EQ(t.m.r32(kDefaultClass), c.clears_default ? 0u : c.def);
    EXPECT_EQ(t.m.r32(kHead), c.clears_head ? 0u : T1);
    // The parent's amnesia slot at +0x38 is called in all three cases with the class originally
    // given, whatever was cleared.
    EXPECT_EQ(t.m.calls_to(kSlot, 1), (Calls{{c.info}}));
  }
}

TEST(TUL_TObjRemoveAll, ReleaseThenDestroyEachReadingNextFirst) {
  TextureMachine t;
  t.texture(T1, 0, 0, T2);
  t.texture(T2, 0, 0, T3);
  t.texture(T3, 0, 0, 0);
  // Zeroing the link at +8 during release would end the walk after T1 if the next pointer were
  // read afterwards. Reaching T3 shows that it is fetched first.
  t.m.engine().stub(kTexRelease, [&t](rt::Cpu& c) {
    t.slots.push_back(fmt::format("release {:#x}", c.regs.gpr[3]));
    rt::write32(c, c.regs.gpr[3] + 8, 0);  // a release that forgets next
  });
  t.m.call(TUL_TObjRemoveAll, {T1});
  EXPECT_EQ(t.slots, (std::vector<std::string>{"release 0x80680000", "destroy 0x80680000", "release 0x80680100",
                                               "destroy 0x80680100", "release 0x80680200", "destroy 0x80680200"}));
  t.slots.clear();
  t.m.call(TUL_TObjRemoveAll, {0});
  t.m.call(TUL_TObjFree, {0});
  EXPECT_TRUE(t.slots.empty());
  // TUL_TObjFree destroys without releasing, so what the texture owns has to be released
  // separately, as TUL_TObjRemoveAll does.
  t.m.call(TUL_TObjFree, {T2});
  EXPECT_EQ(t.slots, (std::vector<std::string>{"destroy 0x80680100"}));
  // The release stub cleared this link during the walk above, so it is set again before being
  // read.
  t.m.w32(T1 + 8, T3);
  EXPECT_EQ(t.m.call(TUL_TObjGetNext, {T1}), T3);
  EXPECT_EQ(t.m.call(TUL_TObjGetNext, {0}), 0u);
}

TEST(TUL_ImageDescCopyFromEFB, CopiesTheFramebufferRectangle) {
  struct Case {
    u32 clear, sync;
    std::vector<std::string> want;
  };
  // The middle case separates the two flags: 0x100 has a zero low byte, so it doesn't clear, but
  // it is nonzero as a whole word, so it does sync.
  for (const Case& c : std::vector<Case>{
           {1, 1,
            {"GXSetTexCopySrc(0x2345, 0x6789, 0x40, 0x20)", "GXSetTexCopyDst(0x40, 0x20, 0x6, 0x1)",
             "GXCopyTex(0x80640000, 0x1)", "GXPixModeSync()", "GXInvalidateTexAll()"}},
           {0x100, 0x100,
            {"GXSetTexCopySrc(0x2345, 0x6789, 0x40, 0x20)", "GXSetTexCopyDst(0x40, 0x20, 0x6, 0x1)",
             "GXCopyTex(0x80640000, 0x0)", "GXPixModeSync()", "GXInvalidateTexAll()"}},
           {0, 0,
            {"GXSetTexCopySrc(0x2345, 0x6789, 0x40, 0x20)", "GXSetTexCopyDst(0x40, 0x20, 0x6, 0x1)",
             "GXCopyTex(0x80640000, 0x0)"}},
       }) {
    SCOPED_TRACE(c.clear);
    TextureMachine t;
    t.m.w32(kDesc, 0x80640000);
    t.m.w16(kDesc + 4, 0x40);
    t.m.w16(kDesc + 6, 0x20);
    t.m.w32(kDesc + 8, 6);
    // Any nonzero value would not do as a check if it were 1: the 5 stored here must reach
    // GXSetTexCopyDst as 1.
    t.m.w32(kDesc + 12, 5);
    // The coordinates are wider than 16 bits on purpose. 0x12345 and 0xF6789 arrive at
    // GXSetTexCopySrc as 0x2345 and 0x6789.
    t.m.call(TUL_ImageDescCopyFromEFB, {kDesc, 0x12345, 0xF6789, c.clear, c.sync});
    EXPECT_EQ(t.m.gx_calls(), c.want);
    // The depth state is set just for a copy that clears, judged by the low byte alone.
    const Calls zmode = (c.clear & 0xFF) ? Calls{{1, 3, 1}} : Calls{};
    EXPECT_EQ(t.m.calls_to(st::TUL_StateSetZMode, 3), zmode);
  }
  TextureMachine t;
  t.m.call(TUL_ImageDescCopyFromEFB, {0, 1, 2, 1, 1});
  EXPECT_TRUE(t.m.gx_calls().empty());
}

TEST(TextureConversions, EnumerationsAndIndices) {
  struct Case {
    u32 fn, arg, want;
    std::string stop;  // empty: valid
  };
  TextureMachine s;
  const std::string a = "__assert";
  // The matrix conversions step by 3 from 30: index 10 gives 30 + 3 * 10 = 60, and 57 goes back to
  // (57 - 30) / 3 = 9. A value between steps, such as 31, is rejected.
  for (const Case& c : std::vector<Case>{
           {TUL_TGTex2Index, 4, 0, ""}, {TUL_TGTex2Index, 11, 7, ""}, {TUL_TGTex2Index, 3, 4, s.assert_of(1701, 0x804D5CA8)},
           {TUL_TexCoordID2TexGenSrc, 6, 18, ""}, {TUL_TexCoordID2TexGenSrc, 7, 12, s.assert_of(1738, 0x804D5CA8)},
           {TUL_TexCoord2Index, 7, 7, ""}, {TUL_TexCoord2Index, 8, 0, s.assert_of(1776, 0x804D5CA8)},
           {TUL_Index2TexCoord, 3, 3, ""}, {TUL_Index2TexCoord, 0xFFFFFFFF, 0, s.assert_of(1800, 0x804D5CA8)},
           {TUL_Index2TexMap, 7, 7, ""}, {TUL_Index2TexMap, 8, 0, s.assert_of(1915, 0x804D5CA8)},
           {TUL_TexMap2Index, 0, 0, ""}, {TUL_TexMap2Index, 255, 0, s.assert_of(1939, 0x804D5CA8)},
           {TUL_Index2TexMtx, 0, 30, ""}, {TUL_Index2TexMtx, 10, 60, ""},
           {TUL_Index2TexMtx, 11, 60, s.vozaz_of(1877, 0x80405574)},
           {TUL_TexMtx2Index, 30, 0, ""}, {TUL_TexMtx2Index, 57, 9, ""}, {TUL_TexMtx2Index, 60, 10, ""},
           {TUL_TexMtx2Index, 31, 0xFFFFFFFF, s.vozaz_of(1845, 0x804058B8)},
           {TUL_TexMapID2PTTexMtx, 7, 85, ""}, {TUL_TexMapID2PTTexMtx, 8, 0, s.vozaz_of(574, 0x8040562C)},
       }) {
    SCOPED_TRACE(fmt::format("{:#x}({:#x})", c.fn, c.arg));
    TextureMachine t;
    // An invalid argument is run twice: first to see where it stops, then with both stopping
    // functions stubbed so that execution goes on and the fallback result can be checked. Index
    // 11, for example, yields 60.
    if (!c.stop.empty()) {
      EXPECT_EQ(t.m.stop_of(c.fn, {c.arg}), c.stop);
      t.m.engine().stub(eng::assert_);
      t.m.engine().stub(eng::TUL_Vozaz);
    }
    EXPECT_EQ(t.m.call(c.fn, {c.arg}), c.want);
  }
  TextureMachine t;
  t.m.engine().stub(eng::TUL_Vozaz);
  t.m.call(TUL_Index2TexMtx, {12});
  EXPECT_EQ(t.m.calls_to(eng::OSReport, 2), (Calls{{0x80405958, 12}})) << "the index reported first";
}

// The description list is searched for the texture's map id, here 3. A match replaces the old
// animation and palette table; the first description, for map 2, must be passed over.
TEST(TUL_TObjAddAnim, TheDescriptionOfTheTexturesMapId) {
  TextureMachine t;
  sub8::Engine& e = t.m.engine();
  t.texture(T1, 0, 3);
  t.m.w32(T1 + 0x64, 0x80667000);
  t.m.w32(T1 + 0x6C, 0x80691000);
  t.m.w32(0x80691000, 0x80692000);
  t.m.w32(0x80691004, 0x80692100);
  t.m.w32(0x80691008, 0);
  t.m.w8(T1 + 0x70, 4);
  e.stub(eng::TUL_AObjLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80667100; });
  // The result is derived from the argument, so a table entry shows which description it came
  // from: 0x80640300 becomes 0x80641300.
  e.stub(TUL_TlutLoadDesc, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x1000; });
  // Two descriptions; the second names map 3 with two palettes.
  const u32 d1 = kDesc, d2 = kDesc + 0x20;
  t.m.w32(d1, d2);
  t.m.w32(d1 + 4, 2);
  t.m.w32(d2, 0);
  t.m.w32(d2 + 4, 3);
  t.m.w32(d2 + 8, 0x80640000);
  t.m.w32(d2 + 0x0C, 0x80640100);
  t.m.w32(d2 + 0x10, 0x80640200);
  t.m.w32(0x80640200, 0x80640300);
  t.m.w32(0x80640204, 0x80640310);
  // The palette count is a halfword of its own; the list of palette descriptions at 0x80640200 has
  // no terminator here.
  t.m.w16(d2 + 0x16, 2);
  t.m.call(TUL_TObjAddAnim, {T1, d1});
  EXPECT_EQ(t.m.calls_to(eng::TUL_AObjRemove, 1), (Calls{{0x80667000}}));
  EXPECT_EQ(t.m.r32(T1 + 0x64), 0x80667100u);
  EXPECT_EQ(t.m.calls_to(eng::TUL_AObjLoadDesc, 1), (Calls{{0x80640000}}));
  EXPECT_EQ(t.m.r32(T1 + 0x68), 0x80640100u);
  // The old palettes go back as 16-byte pieces, up to the 0 entry, while the table that held them
  // goes through TUL_Free.
  EXPECT_EQ(frees(t.m), (std::vector<Logged>{{at::tulFreeMemPiece, 0x80692000, 16, 0, 0},
                                             {at::tulFreeMemPiece, 0x80692100, 16, 0, 0}}));
  EXPECT_EQ(t.m.calls_to(eng::TUL_Free, 1), (Calls{{0x80691000}}));
  // Two palettes need three words, 4 * (2 + 1) = 12 bytes. The extra word is the closing 0 that
  // TObjRelease relies on to stop its loop.
  EXPECT_EQ(t.m.calls_to(eng::TUL_MemAlloc, 1), (Calls{{12}}));
  const u32 table = t.m.r32(T1 + 0x6C);
  EXPECT_EQ(t.m.r32(table), 0x80641300u);
  EXPECT_EQ(t.m.r32(table + 4), 0x80641310u);
  EXPECT_EQ(t.m.r32(table + 8), 0u);
  EXPECT_EQ(t.m.r8(T1 + 0x70), 255);
  // No palettes: no table; no matching description: nothing.
  t.m.w16(d2 + 0x16, 0);
  t.m.call(TUL_TObjAddAnim, {T1, d1});
  EXPECT_EQ(t.m.r32(T1 + 0x6C), 0u);
  // Map id 5 matches neither description. The lookup then has to leave the existing animation and
  // palette state untouched, so not a single store is expected.
  t.m.w32(T1 + 0x0C, 5);
  t.m.w8(T1 + 0x70, 7);
  t.m.w32(T1 + 0x64, 0x1234);
  EXPECT_TRUE(t.m.stores(TUL_TObjAddAnim, {T1, d1}).empty());
  EXPECT_TRUE(t.m.stores(TUL_TObjAddAnim, {0, d1}).empty());
}

TEST(TextureAnimation, ChainsRequestsAndRemoval) {
  TextureMachine t;
  sub8::Engine& e = t.m.engine();
  // T1 carries an animation and T2 none, which shows how the chain functions treat a texture
  // without one.
  t.texture(T1, 0, 1, T2);
  t.texture(T2, 0, 2, 0);
  t.m.w32(T1 + 0x64, 0x80667000);
  t.m.w32(T2 + 0x64, 0);
  e.stub(TUL_TObjAddAnim);
  t.m.call(TUL_TObjAddAnimAll, {T1, kDesc});
  EXPECT_EQ(t.m.calls_to(TUL_TObjAddAnim, 2), (Calls{{T1, kDesc}, {T2, kDesc}}));
  // The requested frame travels in a floating-point register and is slightly above 3, so that
  // rounding to single precision is visible.
  t.m.cpu().regs.fpr[1].ps0 = 3.0000000001;
  // 0x7EF has every bit below 0x800 except 0x10, the bit that selects textures; the next call
  // passes exactly that bit.
  t.m.call(TUL_TObjReqAnimAllByFlags, {T1, 0x7EF});
  EXPECT_TRUE(e.fixture().calls_to(eng::TUL_AObjReqAnim).empty()) << "no texture bit";
  t.m.call(TUL_TObjReqAnimAllByFlags, {T1, 0x10});
  t.m.call(TUL_TObjReqAnimAll, {T1});
  t.m.call(TUL_TObjReqAnim, {T2});
  t.m.call(TUL_TObjReqAnim, {0});
  const auto req = e.fixture().calls_to(eng::TUL_AObjReqAnim);
  ASSERT_EQ(req.size(), 5u);
  // Two requests from the flagged call, two from TUL_TObjReqAnimAll and one for T2 alone. The null
  // texture adds none, but a null animation is still passed on.
  const std::vector<u32> states{0x80667000, 0, 0x80667000, 0, 0};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(req[i].arg(3), states[i]) << i;
    EXPECT_EQ(req[i].farg(1), 3.0) << "the frame as a single";
  }
  // One call for T1, none for null, then one for each texture in the chain. TObjUpdateFunc goes
  // along as the callback, with the texture as its object.
  t.m.call(TUL_TObjAnim, {T1});
  t.m.call(TUL_TObjAnim, {0});
  t.m.call(TUL_TObjAnimAll, {T1});
  EXPECT_EQ(t.m.calls_to(eng::TUL_AObjInterpretAnim, 3),
            (Calls{{0x80667000, T1, TObjUpdateFunc}, {0x80667000, T1, TObjUpdateFunc}, {0, T2, TObjUpdateFunc}}));
  t.m.call(TUL_TObjRemoveAnimAll, {T1});
  EXPECT_EQ(t.m.calls_to(eng::TUL_AObjRemove, 1), (Calls{{0x80667000}, {0}})) << "also for no animation";
  EXPECT_EQ(t.m.r32(T1 + 0x64), 0u);
}

TEST(TObjUpdateFunc, AppliesOneTrack) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 type;
    f32 v;
    std::vector<std::string> stores;
  };
  const u32 lod = 0x80693000, tev = 0x80694000;
  // Float stores are compared by bit pattern, as the store log records integers.
  const auto word = [](u32 a, f32 v) { return store(a, std::bit_cast<u32>(v), 4); };
  // Expected after the tracks that change a matrix input, types 2 to 8: the texture's flags are 3,
  // and with the out-of-date bit they become 0x80000003.
  const std::string dirty = store(T1 + 0x4C, 0x80000003, 4);
  // Table indices are truncated toward zero: 2.9 picks entry 2 and -0.5 entry 0. Type 10 keeps the
  // low byte, 300 - 256 = 44. The colour tracks scale by 255, truncate and keep the low byte: 0.5
  // gives 127, 1.5 gives 382 - 256 = 126, and -0.25 gives -63, stored as 193. They write to the
  // TEV record at the type plus 4, so type 23 goes to +0x1B.
  for (const Case& c : std::vector<Case>{
           {1, 2.9f, {store(T1 + 0x58, 0x80640020, 4)}},
           {1, -0.5f, {store(T1 + 0x58, 0x80640000, 4)}},
           {1, 1.0f, {}},  // a zero entry
           {2, 0.25f, {word(T1 + 0x34, 0.25f), dirty}},
           {3, 0.25f, {word(T1 + 0x38, 0.25f), dirty}},
           {4, 2.0f, {word(T1 + 0x28, 2.0f), dirty}},
           {5, 2.0f, {word(T1 + 0x2C, 2.0f), dirty}},
           {6, 1.5f, {word(T1 + 0x18, 1.5f), dirty}},
           {7, 1.5f, {word(T1 + 0x1C, 1.5f), dirty}},
           {8, 1.5f, {word(T1 + 0x20, 1.5f), dirty}},
           {9, 0.5f, {word(T1 + 0x50, 0.5f)}},
           {24, 0.5f, {word(T1 + 0x50, 0.5f)}},
           {10, 300.0f, {store(T1 + 0x70, 44, 1)}},
           {11, 0.75f, {word(lod + 4, 0.75f)}},
           {12, 1.0f, {store(tev + 0x10, 255, 1)}},
           {15, 0.5f, {store(tev + 0x13, 127, 1)}},
           {16, 1.5f, {store(tev + 0x14, 126, 1)}},
           {23, -0.25f, {store(tev + 0x1B, 193, 1)}},
           {20, nan, {store(tev + 0x18, 0, 1)}},
           {0, 1.0f, {}},
           {25, 1.0f, {}},
       }) {
    SCOPED_TRACE(fmt::format("type {} value {}", c.type, c.v));
    TextureMachine t;
    t.texture(T1, 3);
    t.m.w32(T1 + 0x68, 0x80691000);
    t.m.w32(0x80691000, 0x80640000);
    t.m.w32(0x80691004, 0);
    t.m.w32(0x80691008, 0x80640020);
    t.m.w32(T1 + 0x6C, 0x80691100);
    t.m.w32(T1 + 0x60, lod);
    t.m.w32(T1 + 0xA8, tev);
    t.m.wf(0x80650100, c.v);
    // The complete list of stores is compared, so a track that also touched another field would
    // fail, as would an unknown type that stored anything.
    EXPECT_EQ(t.m.stores(TObjUpdateFunc, {T1, c.type, 0x80650100}), c.stores);
  }
  TextureMachine t;
  t.texture(T1, 0);
  t.m.wf(0x80650100, 1.0f);
  // The two missing tables are handled differently: an image track without its table stops at an
  // assertion, while a palette track without one is ignored.
  EXPECT_EQ(t.m.stop_of(TObjUpdateFunc, {T1, 1, 0x80650100}), t.assert_of(276, 0x804055B8)) << "no image table";
  EXPECT_TRUE(t.m.stores(TObjUpdateFunc, {T1, 10, 0x80650100}).empty()) << "no palette table";
  EXPECT_TRUE(t.m.stores(TObjUpdateFunc, {0, 2, 0x80650100}).empty());
}

}  // namespace
}  // namespace korv::game::sub10
