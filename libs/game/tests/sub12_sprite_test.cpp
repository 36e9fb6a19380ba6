// Sprites: the pool, creation from descriptions (palette, depth image,
// texture coordinates), the per-GObj lists in priority order, removal, the
// layer camera and its render callback, the list callback, and the draw
// routine's stages, formats and quad.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp.h"
#include "sub12_engine.h"

namespace korv::game::sub12::sprite {
namespace {

using Words = std::vector<u32>;
using testing::kStackTop;

// Addresses in the emulated machine's memory. The first three lines name the routines that tests
// enter with m.call; Insert, Remove, Create, Draw and CameraCallback also serve as the origin when
// a test asks which of a routine's own call sites made a call.
constexpr u32 InitPool = 0x803A44A4, Insert = 0x803A44D4, Remove = 0x803A466C, RemoveRest = 0x803A4740;
constexpr u32 Create = 0x803A477C, ListCallback = 0x803A49E0, Draw = 0x803A4A68, CameraCallback = 0x803A54EC;
constexpr u32 LayerCamera = 0x803A55DC;
// Data the routines read by address. Tests must fill the words a routine uses: kKind is the byte
// stored as the GObj's object kind, kFar feeds the camera's far plane, and kM and kK are a double
// and a float that Draw computes with.
constexpr u32 kPool = 0x804D10E0, kKind = 0x804D7960, kFar = 0x804DEA98, kM = 0x804DEA78, kK = 0x804DEA94;
constexpr u32 kFormats = 0x8040C3DC;
// Camera routines called by LayerCamera and CameraCallback. They are replaced by stubs here, so
// the tests check the arguments and order of these calls and not what they do to a camera.
constexpr u32 SetCurrent = 0x80368458, EndCurrent = 0x80368608, GetCurrent = 0x8036A288, GetViewingMtx = 0x803695F0;
constexpr u32 CObjAlloc = 0x8036A290, SetProjectionType = 0x8036A144, SetViewport = 0x8036A058;
constexpr u32 SetScissor = 0x80369FF4, SetEyePosition = 0x803687F0, SetInterest = 0x80368718, SetRoll = 0x803699C0;
constexpr u32 SetNear = 0x80369FA0, SetFar = 0x80369FC8, SetOrtho = 0x8036A194;

// TUL_SObj.
constexpr u32 next = 0x04, prev = 0x08, owner = 0x0C, x = 0x10, y = 0x14, angle = 0x18, scale_x = 0x1C;
// Mind the field sizes: width and height are halfwords, s0 to t1 are floats, and priority is one
// byte. The record is 0x9C bytes long. Its texture object at 0x50, palette object at 0x70 and
// depth texture object at 0x7C have no names here and appear as plain offsets.
constexpr u32 scale_y = 0x20, s0 = 0x24, t0 = 0x28, s1 = 0x2C, t1 = 0x30, width = 0x34, height = 0x36;
constexpr u32 colour0 = 0x38, colour1 = 0x3C, flags = 0x40, priority = 0x44, pre_draw = 0x4C;

constexpr u32 G = 0x80600000, kSprites = 0x80610000, D = 0x80620000, I = 0x80620100, Pal = 0x80620200;
constexpr u32 Z = 0x80620300;

// Shared fixture. Each instance has its own Machine and its own allocation count, so one test can
// build a second or third Sprites to start again from an empty GObj. The addresses are the same in
// all of them; an address from one instance must be used with that instance's machine.
struct Sprites {
  Machine m{{"tulcore/baselib/sobjlib"}};
  u32 made = 0;
  Sprites() {
    // An arbitrary value that tests can recognise: after an insertion the GObj's kind byte must
    // hold 0x2A, which shows that the kind was read from kKind.
    m.w8(kKind, 0x2A);
    m.fill(G, 0x40, 0);
    // 0xFF in the kind byte means that nothing is attached. The detach stub relies on it, and
    // without it the first insertion would seem to find an object of kind 0.
    m.w8(G + 6, 0xFF);
    // The GObj's attached object, kept as the scheduler keeps it.
    m.stub(g::GObjAttach, [this](rt::Cpu& c) {
      // The kind goes to byte 6 and the object to word 0x28. For a sprite list that word is the
      // head of the list, which is where list() starts.
      m.w8(c.regs.gpr[3] + 6, u8(c.regs.gpr[4]));
      m.w32(c.regs.gpr[3] + 0x28, c.regs.gpr[5]);
    });
    // Detaching returns the object that was attached and clears the GObj. With kind 0xFF it
    // returns 0 and changes nothing, which matters because the insertion routine may detach twice
    // in a row.
    m.stub(g::GObjDetach, [this](rt::Cpu& c) {
      const u32 gobj = c.regs.gpr[3];
      if (m.r8(gobj + 6) == 0xFF) {
        c.regs.gpr[3] = 0;
        return;
      }
      m.w8(gobj + 6, 0xFF);
      c.regs.gpr[3] = m.r32(gobj + 0x28);
      m.w32(gobj + 0x28, 0);
    });
    m.stub(g::TUL_ObjAlloc, [this](rt::Cpu& c) {
      // Sprites come 0x100 apart and are not reused: the first is 0x80610000, the second
      // 0x80610100. Tests can therefore name a sprite's address before it is created.
      c.regs.gpr[3] = kSprites + 0x100 * made++;
      // The whole record is filled with 0xEE, so a field that creation fails to set shows up as
      // 0xEE bytes and cannot pass for a zero.
      m.fill(c.regs.gpr[3], 0x9C, 0xEE);
    });
    m.quiet({g::TUL_ObjFree, g::GXInitTlutObj, g::GXInitTexObjCI, g::GXInitTexObj});
    // Both answers carry a bit above the low halfword. The caller must cut them to 16 bits, giving
    // 128 and 64; used whole, 0x10080 would make the texture coordinates far too small.
    m.answer(g::GXGetTexObjWidth, 0x10080);
    m.answer(g::GXGetTexObjHeight, 0x20040);
    // The description is three pointers: image, palette, depth image. A null palette selects the
    // direct-colour path, and tests that want a colour-indexed texture overwrite the second word
    // before creating.
    m.w32(D, I);
    m.w32(D + 4, 0);
    m.w32(D + 8, Z);
    // An image is a data pointer, two halfwords for width and height, a format word and a last
    // word of which only the low byte is passed on: 0x1234 must arrive as 0x34.
    m.w32(I, 0x80630000);
    m.w16(I + 4, 100);
    m.w16(I + 6, 50);
    m.w32(I + 8, 9);
    m.w32(I + 12, 0x1234);
    m.w32(Z, 0x80640000);
    m.w16(Z + 4, 16);
    m.w16(Z + 6, 8);
    m.w32(Z + 8, 0x16);
    m.w32(Z + 12, 0x0101);
  }
  // The priority and depth arguments carry high bits that must be ignored. create(7) passes 0x307
  // and must store priority 7; the default depth passes 0x200, whose low byte is 0 and so asks for
  // no depth image, while depth 1 passes 0x201 and asks for one.
  u32 create(u32 pri, u32 depth = 0) { return m.call(Create, {G, D, 1, 2, 0x300 + pri, 0x200 + depth}); }
  // Follows the next links from the GObj's attached object. The walk stops at eleven entries, so
  // links that form a ring give a failed comparison instead of a test that hangs.
  std::vector<u32> list() {
    std::vector<u32> out;
    for (u32 s = m.r32(G + 0x28); s; s = m.r32(s + next)) {
      out.push_back(s);
      if (out.size() > 10) break;
    }
    return out;
  }
};

TEST(TUL_SObjLib_803A44A4, SetsUpThePoolOfSprites) {
  Sprites t;
  t.m.quiet({g::TUL_ObjAllocInit});
  t.m.call(InitPool);
  // 156 is the 0x9C bytes of one sprite record, the same size the allocation stub fills.
  EXPECT_EQ(t.m.calls_to(g::TUL_ObjAllocInit, 3), (Calls{{kPool, 156, 4}}));
}

TEST(TUL_SObjLib_803A477C, InitialisesTheTextureAndTheRecordThenLinksIt) {
  Sprites t;
  Machine& m = t.m;
  const u32 s = t.create(7);
  EXPECT_EQ(s, kSprites);
  // The wrap arguments 1 and 2 come straight from the create call; data, size, format and the last
  // argument come from the image. The texture object lies inside the sprite at 0x50, so it lives
  // exactly as long as the sprite does.
  EXPECT_EQ(m.calls_to(g::GXInitTexObj, 8), (Calls{{s + 0x50, 0x80630000, 100, 50, 9, 1, 2, 0x34}}));
  EXPECT_TRUE(m.at(g::GXInitTlutObj).empty() && m.at(g::GXInitTexObjCI).empty());
  // Both colours start as four 0xFF bytes each, checked together because colour1 directly follows
  // colour0.
  EXPECT_EQ(m.rbytes(s + colour0, 8), std::vector<u8>(8, 0xFF));
  EXPECT_EQ(m.r32(s + flags), 0u);
  EXPECT_EQ(m.r32(s + owner), G);
  EXPECT_EQ(m.r32(s + pre_draw), 0u);
  EXPECT_EQ(m.r16(s + width), 100);
  EXPECT_EQ(m.r16(s + height), 50);
  // Five floats in a row from x: position 0, 0, angle 0, then both scales 1.
  EXPECT_EQ(m.rvec(s + x, 5), (std::vector<f32>{0, 0, 0, 1, 1}));
  EXPECT_EQ(m.rvec(s + s0, 2), (std::vector<f32>{0, 0}));
  // The far texture coordinates are image size over texture size, formed as a single-precision
  // reciprocal and then a product. Here 100/128 and 50/64 both give 0.78125. The expectation
  // repeats the same two steps so that rounding matches bit for bit.
  const f64 rs = ppc::fdivs(1.0, 128), rt = ppc::fdivs(1.0, 64);
  EXPECT_EQ(m.r32(s + s1), ppc::stfs_bits(ppc::fmuls(100, rs)));
  EXPECT_EQ(m.r32(s + t1), ppc::stfs_bits(ppc::fmuls(50, rt)));
  EXPECT_EQ(m.r8(s + priority), 7);
  // Creation ends by inserting the sprite, so the first one becomes the GObj's attached object,
  // with the kind from kKind.
  EXPECT_EQ(m.r32(G + 0x28), s);
  EXPECT_EQ(m.r8(G + 6), 0x2A);
}

TEST(TUL_SObjLib_803A477C, StoresTheFieldsInOrder) {
  Sprites t;
  Machine& m = t.m;
  // Each store is rendered as an address and its bytes, in the order made, with stack writes
  // dropped. The length of the text also fixes the store's width: "FF" is a byte, "0064" a
  // halfword, "3F800000" a word.
  const Strings stores = off_stack(m.stores(Create, {G, D, 1, 2, 7, 0}));
  const auto at = [](u32 off, const char* bytes) { return fmt::format("{:08X}: {}", kSprites + off, bytes); };
  Strings expected{at(0x00, "00000000"), at(prev, "00000000"),  at(next, "00000000"),    at(y, "00000000"),
                   at(x, "00000000"),    at(angle, "00000000"), at(scale_y, "3F800000"), at(scale_x, "3F800000")};
  // The two colours are written one byte at a time from the last byte, 0x3F, down to the first,
  // 0x38.
  for (u32 b = 0x3F; b >= 0x38; --b) expected.push_back(at(b, "FF"));
  for (const u32 off : {flags, 0x48u, pre_draw}) expected.push_back(at(off, "00000000"));
  expected.push_back(fmt::format("{:08X}: {:08X}", kSprites + owner, G));
  expected.push_back(at(width, "0064"));
  expected.push_back(at(height, "0032"));
  expected.push_back(at(s0, "00000000"));
  expected.push_back(at(t0, "00000000"));
  expected.push_back(fmt::format("{:08X}: {:08X}", kSprites + s1, ppc::stfs_bits(ppc::fmuls(100, ppc::fdivs(1, 128)))));
  expected.push_back(fmt::format("{:08X}: {:08X}", kSprites + t1, ppc::stfs_bits(ppc::fmuls(50, ppc::fdivs(1, 64)))));
  // The stand-in pool's fill comes first.
  const auto first = std::find(stores.begin(), stores.end(), at(0x00, "00000000"));
  // The range built on the next line would run past the end of the stores if the first zero store
  // were missing or too few followed it. This assertion stops the test before that. Stores made
  // after the expected run are not compared.
  ASSERT_GE(stores.end() - first, std::ptrdiff_t(expected.size()));
  EXPECT_EQ(Strings(first, first + std::ptrdiff_t(expected.size())), expected);
}

TEST(TUL_SObjLib_803A477C, APaletteMakesAColourIndexedTextureWithTheSlotOnTheStack) {
  Sprites t;
  Machine& m = t.m;
  // A palette is a data pointer, a format word, a slot word and a halfword entry count. The slot
  // goes to the texture and not to the palette object.
  m.w32(D + 4, Pal);
  m.w32(Pal, 0x80650000);
  m.w32(Pal + 4, 2);
  m.w32(Pal + 8, 5);
  m.w16(Pal + 12, 256);
  u32 slot_word = 0;
  // The slot is the ninth argument. The PowerPC convention passes eight integer arguments in
  // registers and puts the next at r1 + 8, so it has to be read while the call is in progress; the
  // frame is gone once create returns.
  m.stub(g::GXInitTexObjCI, [&](rt::Cpu& c) { slot_word = m.r32(c.regs.gpr[1] + 8); });
  const u32 s = t.create(1);
  EXPECT_EQ(m.calls_to(g::GXInitTlutObj, 4), (Calls{{s + 0x70, 0x80650000, 2, 256}}));
  EXPECT_EQ(m.calls_to(g::GXInitTexObjCI, 8), (Calls{{s + 0x50, 0x80630000, 100, 50, 9, 1, 2, 0x34}}));
  EXPECT_EQ(slot_word, 5u);
  EXPECT_TRUE(m.at(g::GXInitTexObj).empty());
}

TEST(TUL_SObjLib_803A477C, ADepthImageInitialisesTheSecondTextureAndSetsItsFlag) {
  Sprites t;
  Machine& m = t.m;
  // Depth 1 becomes 0x201, whose low byte is set. The depth texture object at 0x7C is then
  // initialised with the same wrap modes as the image, and flag 4 is what later tells Draw to use
  // it.
  const u32 s = t.create(1, 1);
  EXPECT_EQ(m.calls_to(g::GXInitTexObj, 8),
            (Calls{{s + 0x50, 0x80630000, 100, 50, 9, 1, 2, 0x34}, {s + 0x7C, 0x80640000, 16, 8, 0x16, 1, 2, 0x01}}));
  EXPECT_EQ(m.sites(Create, g::GXInitTexObj), (std::vector<u32>{0, 1})) << "the image's texture, then the depth's";
  EXPECT_EQ(m.r32(s + flags), 4u);
  Sprites u;
  // With a null depth pointer, the only way through is not to follow it. The argument below
  // becomes 0x300, whose low byte is 0, so this also shows that the higher bits do not ask for a
  // depth image.
  u.m.w32(D + 8, 0);  // not read without the flag
  u.create(1, 0x100);
  EXPECT_EQ(u.m.at(g::GXInitTexObj).size(), 1u);
}

TEST(TUL_SObjLib_803A477C, AnEmptyPoolAsserts) {
  Sprites t;
  t.m.answer(g::TUL_ObjAlloc, 0);
  // A null sprite must stop creation at an assertion before any field is written through it.
  // stop_of returns the text on which the run ended, matched here by file, line number and
  // condition.
  EXPECT_EQ(t.m.stop_of(Create, {G, D, 1, 2, 3, 0}), assert_text(0x8040C3B0, 287, 0x804D6388));
}

TEST(TUL_SObjLib_803A44D4, KeepsEachListInPriorityOrderWithLaterEqualsLater) {
  Sprites t;
  // Smaller priorities come first, and an equal one goes behind those already there. The list
  // grows as a, then b a, then b a c, then b a c d; e has priority 2 like b and lands between b
  // and a.
  const u32 a = t.create(5), b = t.create(2), c = t.create(5), d = t.create(9), e = t.create(2);
  EXPECT_EQ(t.list(), (std::vector<u32>{b, e, a, c, d}));
  // The back links are checked as well: the head has no previous sprite and the tail no next one.
  // A wrong prev would leave list() correct and do its damage only when a sprite is removed.
  EXPECT_EQ(t.m.r32(b + prev), 0u);
  EXPECT_EQ(t.m.r32(e + prev), b);
  EXPECT_EQ(t.m.r32(d + prev), c);
  EXPECT_EQ(t.m.r32(d + next), 0u);
  EXPECT_EQ(t.m.r8(G + 6), 0x2A);
}

TEST(TUL_SObjLib_803A44D4, ReinsertingMovesASpriteToItsNewPlace) {
  Sprites t;
  const u32 a = t.create(1), b = t.create(2), c = t.create(3);
  // The three creations also ran Insert, so their calls are cleared; otherwise the call sites
  // below would include them.
  t.m.fixture().clear_calls();
  // The priority is cut to its low byte: 0x104 is stored as 4, which is past c's 3. As a was the
  // head, b must become the attached object before a is placed again.
  t.m.call(Insert, {G, a, 0x104});  // the head moves to the end
  EXPECT_EQ(t.list(), (std::vector<u32>{b, c, a}));
  EXPECT_EQ(t.m.r32(b + prev), 0u);
  EXPECT_EQ(t.m.r8(a + priority), 4);
  // The head's unlinking hands the list on from its own sites.
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Insert, g::GObjDetach), (std::vector<u32>{4}));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Insert, g::GObjAttach), (std::vector<u32>{8}));
  t.m.fixture().clear_calls();
  // In the list b, c, a the sprite c is not the head, so unlinking it needs no call on the GObj.
  // The calls come only from putting it in front of b, which has to replace the attached object.
  t.m.call(Insert, {G, c, 0});  // the middle to the front
  EXPECT_EQ(t.list(), (std::vector<u32>{c, b, a}));
  // A new head is attached from the last sites.
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Insert, g::GObjDetach), (std::vector<u32>{24}));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Insert, g::GObjAttach), (std::vector<u32>{28}));
  EXPECT_EQ(t.m.r32(G + 0x28), c);
  EXPECT_EQ(t.m.r32(c + owner), G);
}

TEST(TUL_SObjLib_803A44D4, ALoneAttachedSpriteIsDetachedThenAttachedAgain) {
  Sprites t;
  const u32 a = t.create(4);
  t.m.fixture().clear_calls();
  t.m.mark();
  t.m.call(Insert, {G, a, 6});
  // The second detach finds the kind already 0xFF and returns 0, which is how the insertion learns
  // that the list is empty.
  EXPECT_EQ(t.m.order({g::GObjDetach, g::GObjAttach}), (std::vector<u32>{g::GObjDetach, g::GObjDetach, g::GObjAttach}));
  // Detached as a sprite in no list, then attached into the empty list.
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Insert, g::GObjDetach), (std::vector<u32>{12, 16}));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Insert, g::GObjAttach), (std::vector<u32>{20}));
  EXPECT_EQ(t.list(), (std::vector<u32>{a}));
  EXPECT_EQ(t.m.r8(a + priority), 6);
}

TEST(TUL_SObjLib_803A466C, RemovesFromTheListAndReturnsToThePool) {
  Sprites t;
  const u32 a = t.create(1), b = t.create(2);
  t.m.fixture().clear_calls();
  // Removing the head must hand the list to b, clear b's prev and only then leave a unused. If the
  // GObj kept pointing to a, drawing would start at a record already returned to the pool.
  t.m.call(Remove, {a});
  EXPECT_EQ(t.list(), (std::vector<u32>{b})) << "the other becomes the attached object";
  EXPECT_EQ(t.m.r32(b + prev), 0u);
  EXPECT_EQ(t.m.calls_to(g::TUL_ObjFree, 2), (Calls{{kPool, a}}));
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Remove, g::GObjDetach), (std::vector<u32>{8})) << "a head";
  t.m.fixture().clear_calls();
  // With no sprite left there is nothing to attach, so the GObj ends with kind 0xFF and a null
  // object, not with an attached empty list.
  t.m.call(Remove, {b});
  EXPECT_EQ(t.m.r8(G + 6), 0xFF) << "the only sprite: detached";
  EXPECT_EQ(t.m.r32(G + 0x28), 0u);
  EXPECT_EQ(testing::return_offsets(t.m.fixture(), Remove, g::GObjDetach), (std::vector<u32>{4})) << "a lone sprite";
  Sprites u;
  const u32 lone = u.create(1);
  // A lone sprite has no neighbours, so only the owner's attached object tells whether the GObj
  // holds it. If that object is something else, the GObj must be left alone, but the sprite still
  // goes back to the pool.
  u.m.w32(G + 0x28, 0x80699999);  // not its owner's attached object
  u.m.mark();
  u.m.call(Remove, {lone});
  EXPECT_TRUE(u.m.order({g::GObjDetach, g::GObjAttach}).empty());
  EXPECT_EQ(u.m.calls_to(g::TUL_ObjFree, 2).back(), (std::vector<u32>{kPool, lone}));
  Sprites v;
  // A null sprite is accepted and does nothing, so nothing reaches the pool.
  v.m.call(Remove, {0});
  EXPECT_TRUE(v.m.at(g::TUL_ObjFree).empty());
}

// Starting from the head empties the whole list. The sprites are freed in list order, and the GObj
// must end detached just as after removing a last sprite on its own.
TEST(TUL_SObjLib_803A4740, FreesTheSpriteAndEveryOneAfterIt) {
  Sprites t;
  const u32 a = t.create(1), b = t.create(2), c = t.create(3);
  t.m.call(RemoveRest, {a});
  EXPECT_EQ(t.m.calls_to(g::TUL_ObjFree, 2), (Calls{{kPool, a}, {kPool, b}, {kPool, c}}));
  EXPECT_EQ(t.m.r32(G + 0x28), 0u);
  EXPECT_EQ(t.m.r8(G + 6), 0xFF);
}

TEST(TUL_SObjLib_803A55DC, MakesAnOrthographicLayerCameraOfTheSize) {
  Sprites t;
  Machine& m = t.m;
  constexpr u32 C = 0x80660000;
  m.answer(CObjAlloc, C);
  // An odd value that is exact in single precision, so the far plane can be compared exactly and
  // can only have come from kFar.
  m.wf(kFar, 1234.5f);
  m.w8(g::GObjCameraKind, 0x0B);
  // The rectangles and vectors lie in LayerCamera's stack frame and are passed by pointer. The
  // stubs copy them during the call, since the memory means nothing after the return.
  std::vector<std::vector<u8>> rects;
  std::vector<std::vector<f32>> vectors;
  for (const u32 f : {SetViewport, SetScissor})
    m.stub(f, [&](rt::Cpu& c) { rects.push_back(m.rbytes(c.regs.gpr[4], 8)); });
  for (const u32 f : {SetEyePosition, SetInterest})
    m.stub(f, [&](rt::Cpu& c) { vectors.push_back(m.rvec(c.regs.gpr[4])); });
  m.quiet({SetProjectionType, SetRoll, SetNear, SetFar, SetOrtho, g::GObj_SetupGXLinkMax});
  m.mark();
  // Width and height are cut to 16 bits: 0x10280 becomes 640 and 0x201E0 becomes 480. The last
  // argument, 11, must reach the GObj's link set-up unchanged.
  m.call(LayerCamera, {G, 0x10280, 0x201E0, 11});
  EXPECT_EQ(m.order({CObjAlloc, SetProjectionType, SetViewport, SetScissor, SetEyePosition, SetInterest, SetRoll,
                     SetNear, SetFar, SetOrtho, g::GObjAttach, g::GObj_SetupGXLinkMax}),
            (std::vector<u32>{CObjAlloc, SetProjectionType, SetViewport, SetScissor, SetEyePosition, SetInterest,
                              SetRoll, SetNear, SetFar, SetOrtho, g::GObjAttach, g::GObj_SetupGXLinkMax}));
  // The routine's frame is 144 bytes. The viewport and scissor rectangles are two separate copies
  // in it with equal contents, and the eye and interest vectors lie below them.
  const u32 sp = kStackTop - 144;
  EXPECT_EQ(m.calls_to(SetProjectionType, 2), (Calls{{C, 3}}));
  EXPECT_EQ(m.calls_to(SetViewport, 2), (Calls{{C, sp + 52}}));
  EXPECT_EQ(m.calls_to(SetScissor, 2), (Calls{{C, sp + 44}}));
  EXPECT_EQ(rects,
            (std::vector<std::vector<u8>>{{0, 0, 0x02, 0x80, 0, 0, 0x01, 0xE0}, {0, 0, 0x02, 0x80, 0, 0, 0x01, 0xE0}}));
  EXPECT_EQ(m.calls_to(SetEyePosition, 2), (Calls{{C, sp + 32}}));
  EXPECT_EQ(m.calls_to(SetInterest, 2), (Calls{{C, sp + 20}}));
  EXPECT_EQ(vectors, (std::vector<std::vector<f32>>{{0, 0, 1}, {0, 0, 0}}));
  EXPECT_EQ(m.at(SetRoll).front().farg(1), 0.0);
  EXPECT_EQ(m.at(SetNear).front().farg(1), 0.0);
  EXPECT_EQ(m.at(SetFar).front().farg(1), 1234.5);
  const testing::StubCall ortho = m.at(SetOrtho).front();
  // The view spans 0 to -480 vertically and 0 to 640 horizontally. Draw writes negated y values to
  // fit this, so a sprite's own y grows downwards from the top of the screen. The two must change
  // together.
  EXPECT_EQ((std::vector<f64>{ortho.farg(1), ortho.farg(2), ortho.farg(3), ortho.farg(4)}),
            (std::vector<f64>{0, -480, 0, 640}));
  EXPECT_EQ(m.calls_to(g::GObjAttach, 3), (Calls{{G, 0x0B, C}}));
  EXPECT_EQ(m.calls_to(g::GObj_SetupGXLinkMax, 3), (Calls{{G, CameraCallback, 11}}));
}

TEST(TUL_SObjLib_803A54EC, RendersTheLinksThroughTheCurrentCameraThenResetsTheState) {
  Sprites t;
  Machine& m = t.m;
  m.w32(G + 0x28, 0x80660000);
  m.answer(SetCurrent, 1);
  // A different address from the object attached to G. The viewing matrix must be asked of the
  // camera that GetCurrent returns, and the check on GetViewingMtx would fail if the GObj's own
  // object were used.
  m.answer(GetCurrent, 0x80670000);
  m.quiet({g::GXSetCurrentMtx, GetViewingMtx, g::GXLoadPosMtxImm, g::GXSetTexCoordGen2, g::TUL_SetupChannel,
           g::TUL_StateSetNumChans, g::TUL_GObj_80390ED0, EndCurrent, g::TUL_StateInvalidate, g::TUL_StateSetZMode,
           g::OSReport});
  m.mark();
  m.call(CameraCallback, {G, 7});
  const u32 sp = kStackTop - 72;
  EXPECT_EQ(m.calls_to(SetCurrent, 1), (Calls{{0x80660000}}));
  EXPECT_EQ(m.calls_to(GetViewingMtx, 2), (Calls{{0x80670000, sp + 16}}));
  EXPECT_EQ(m.calls_to(g::GXLoadPosMtxImm, 2), (Calls{{sp + 16, 0}}));
  // The two coordinates differ only in their index. Both are generated from the same source, so a
  // sprite's second texture is mapped with the one pair of coordinates that each vertex carries.
  EXPECT_EQ(m.calls_to(g::GXSetTexCoordGen2, 6), (Calls{{0, 1, 4, 60, 0, 125}, {1, 1, 4, 60, 0, 125}}));
  EXPECT_EQ(m.calls_to(g::TUL_SetupChannel, 1), (Calls{{0x8040C418}, {0x8040C448}}));
  EXPECT_EQ(m.sites(CameraCallback, g::GXSetTexCoordGen2), (std::vector<u32>{0, 1})) << "coordinate 0, then 1";
  EXPECT_EQ(m.sites(CameraCallback, g::TUL_SetupChannel), (std::vector<u32>{0, 1}))
      << "the first description, then the second";
  EXPECT_EQ(m.calls_to(g::TUL_StateSetNumChans, 1), (Calls{{1}}));
  EXPECT_EQ(m.calls_to(g::TUL_GObj_80390ED0, 2), (Calls{{G, 1}}));
  // The matrix slot is chosen before the links are rendered, the camera is ended after them, and
  // the render state is invalidated before the Z mode is set again.
  EXPECT_EQ(
      m.order({g::GXSetCurrentMtx, g::TUL_GObj_80390ED0, EndCurrent, g::TUL_StateInvalidate, g::TUL_StateSetZMode}),
      (std::vector<u32>{g::GXSetCurrentMtx, g::TUL_GObj_80390ED0, EndCurrent, g::TUL_StateInvalidate,
                        g::TUL_StateSetZMode}));
  EXPECT_EQ(m.calls_to(g::TUL_StateInvalidate, 1), (Calls{{0xFFFFFFFF}}));
  EXPECT_EQ(m.calls_to(g::TUL_StateSetZMode, 3), (Calls{{1, 3, 1}}));
  EXPECT_TRUE(m.at(g::OSReport).empty());
}

TEST(TUL_SObjLib_803A54EC, ACameraThatCannotBeMadeCurrentIsReported) {
  Sprites t;
  Machine& m = t.m;
  m.answer(SetCurrent, 0);
  m.quiet({g::TUL_StateInvalidate, g::TUL_StateSetZMode, g::OSReport});
  m.call(CameraCallback, {G, 0});
  EXPECT_EQ(m.calls_to(g::OSReport, 1), (Calls{{0x8040C478}}));
  // OSReport takes variable arguments, and a PowerPC caller must signal whether any are floats.
  // This message has none, so the signal must be clear.
  EXPECT_FALSE(m.at(g::OSReport).front().float_args());
  // The failing path skips the links but still restores the Z mode, so whatever is drawn next
  // starts from the same setting as after a successful render.
  EXPECT_EQ(m.calls_to(g::TUL_StateSetZMode, 3), (Calls{{1, 3, 1}}));
  EXPECT_TRUE(m.at(g::TUL_GObj_80390ED0).empty());
}

TEST(TUL_SObjLib_803A49E0, DrawsTheListFromItsHeadWithEachPreDrawCallbackFirst) {
  Sprites t;
  Machine& m = t.m;
  const u32 a = t.create(1), b = t.create(2), c = t.create(3);
  // A PowerPC branch ignores the low two bits of its target, so 0x80680001 here and 0x80680003
  // below both enter the stub at 0x80680000.
  m.w32(b + pre_draw, 0x80680001);
  m.quiet({0x80680000});
  m.stub(Draw, [&](rt::Cpu& cpu) {
    // Drawing a relinks it past b, so b must not be drawn. Reading next before the draw would
    // still visit b and give three draws.
    if (cpu.regs.gpr[3] == a) m.w32(a + next, c);  // next is read after the draw
  });
  m.mark();
  m.call(ListCallback, {G, 9});
  EXPECT_EQ(m.calls_to(Draw, 1), (Calls{{a}, {c}}));
  Sprites u;
  const u32 p = u.create(1), q = u.create(2);
  u.m.w32(q + pre_draw, 0x80680003);
  u.m.quiet({0x80680000, Draw});
  u.m.mark();
  u.m.call(ListCallback, {G, 0});
  // p has no callback and is drawn at once; q's callback runs between the two draws. It is given
  // the sprite, so it can change state for that sprite alone.
  EXPECT_EQ(u.m.order({0x80680000, Draw}), (std::vector<u32>{Draw, 0x80680000, Draw}));
  EXPECT_EQ(u.m.calls_to(0x80680000, 1), (Calls{{q}}));
  EXPECT_EQ(u.m.calls_to(Draw, 1), (Calls{{p}, {q}}));
}

TEST(TUL_SObjLib_803A49E0, AGObjWhoseObjectIsNoSpriteListIsReported) {
  Sprites t;
  Machine& m = t.m;
  t.create(1);
  // The sprite list is still attached, but its kind now disagrees with kKind. The callback must go
  // by the kind, as following next through another type of object would read unrelated memory.
  m.w8(G + 6, 3);
  m.quiet({g::OSReport, Draw});
  m.call(ListCallback, {G, 0});
  EXPECT_EQ(m.calls_to(g::OSReport, 1), (Calls{{0x8040C3BC}}));
  EXPECT_TRUE(m.at(Draw).empty());
  Sprites u;
  u.m.quiet({g::OSReport, Draw});
  u.m.call(ListCallback, {G, 0});
  EXPECT_TRUE(u.m.at(g::OSReport).empty()) << "no object: nothing drawn, nothing reported";
}

// A sprite of `format` with the given flags, drawn with sinf and cosf of
// the angle standing in.
struct Drawing : Sprites {
  u32 s = 0;
  // Each entry is a TEV register and the colour word passed for it. GXSetTevColor gets a pointer
  // into Draw's frame, so the word is copied at the time of the call.
  std::vector<Words> tev_colours;
  // The sprite is made by the real Create, then its fields are overwritten. The flags are set
  // directly, so a depth flag here does not mean that a depth image was ever initialised.
  Drawing(u32 format, u32 sprite_flags, f32 a = 0) {
    s = create(1);
    // This is 2 to the power 52, as used by the usual PowerPC conversion of an unsigned integer:
    // the integer is placed in the low word of such a double and 2^52 is subtracted. Without it
    // the width and height would turn into wrong floats.
    m.wd(kM, ppc::double_of(0x4330000000000000));
    m.wf(kK, 0.5f);
    m.w32(s + flags, sprite_flags);
    m.wf(s + angle, a);
    m.wf(s + x, 100);
    m.wf(s + y, 50);
    m.w16(s + width, 64);
    m.w16(s + height, 32);
    m.w32(s + colour0, 0x11223344);
    m.w32(s + colour1, 0x55667788);
    m.w32(s + s1, bits(0.5f));
    m.w32(s + t1, bits(0.25f));
    // Draw jumps through a table of 15 entries indexed by texture format. Formats 0 to 3 have
    // blocks of their own, and 4 to 14 share one target. Formats above 14 must be caught before
    // the table is read.
    for (u32 f = 0; f < 15; ++f) m.w32(kFormats + 4 * f, 0x803A5350);
    m.w32(kFormats + 0, 0x803A512C);
    m.w32(kFormats + 4, 0x803A51C0);
    m.w32(kFormats + 8, 0x803A5254);
    m.w32(kFormats + 12, 0x803A52D4);
    // The upper 24 bits are set to show that only the low byte counts. Format 2 is answered as
    // 0xFFFFFF02 and must still choose the third entry.
    m.answer(g::GXGetTexObjFmt, 0xFFFFFF00 | format);
    // Both halves of the register are set, since single-precision results fill the pair. The value
    // is rounded to f32 first, and tests that predict vertices must round it likewise.
    m.stub(g::sinf, [a](rt::Cpu& c) { c.regs.fpr[1] = {f64(f32(std::sin(a))), f64(f32(std::sin(a)))}; });
    m.stub(g::cosf, [a](rt::Cpu& c) { c.regs.fpr[1] = {f64(f32(std::cos(a))), f64(f32(std::cos(a)))}; });
    m.stub(g::GXSetTevColor, [this](rt::Cpu& c) { tev_colours.push_back({c.regs.gpr[3], m.r32(c.regs.gpr[4])}); });
    m.quiet({g::GXClearVtxDesc,        g::GXSetZTexture,     g::TUL_StateSetZMode, g::TUL_StateSetZCompLoc,
             g::GXSetCullMode,         g::GXSetNumTexGens,   g::GXSetNumTevStages, g::GXLoadTlut,
             g::GXLoadTexObj,          g::GXSetVtxAttrFmt,   g::GXSetVtxDesc,      g::GXSetColorUpdate,
             g::GXSetAlphaUpdate,      g::GXSetTevOrder,     g::GXSetTevColorIn,   g::GXSetTevColorOp,
             g::GXSetTevAlphaIn,       g::GXSetTevAlphaOp,   g::GXSetTevKColorSel, g::GXSetTevKAlphaSel,
             g::GXSetTevSwapMode,      g::GXSetAlphaCompare, g::GXSetTevColorS10,  g::GXSetTevKColor,
             g::GXSetTevSwapModeTable, g::GXSetBlendMode,    g::GXBegin,           g::TUL_StateInvalidate,
             g::TUL_StateInitTev,      g::TUL_ClearVtxDesc});
    // The recorded order starts here, so order() reports only what Draw does and not the creation
    // above.
    m.mark();
  }
  void draw() { m.call(Draw, {s}); }
};

TEST(TUL_SObjLib_803A4A68, AHiddenSpriteWritesOnlyItsFrame) {
  Drawing t(0, 0x01);
  // Flag 1 is tested before anything else: no texture query, no graphics call and no write to the
  // FIFO. A hidden sprite thus leaves the graphics state as it was.
  EXPECT_TRUE(off_stack(t.m.stores(Draw, {t.s})).empty());
  EXPECT_TRUE(t.m.order({g::GXGetTexObjFmt, g::GXClearVtxDesc, g::GXBegin}).empty());
  EXPECT_TRUE(t.m.fifo().empty());
}

TEST(TUL_SObjLib_803A4A68, ACentredSpritesQuadIsItsRotatedBoxInScreenCoordinates) {
  Drawing t(0, 0x02);
  t.draw();
  // With flag 2 the position is the centre. Half of 64 by 32 around (100, 50) gives x from 68 to
  // 132 and y from 34 to 66, negated for the camera. Each vertex is x, y, s, t, and the corners
  // run top left, top right, bottom right, bottom left.
  EXPECT_EQ(t.m.fifo(), (Words{bits(68), bits(-34), 0, 0, bits(132), bits(-34), bits(0.5f), 0, bits(132), bits(-66),
                               bits(0.5f), bits(0.25f), bits(68), bits(-66), 0, bits(0.25f)}));
  EXPECT_EQ(t.m.calls_to(g::GXBegin, 3), (Calls{{0x80, 0, 4}}));
}

TEST(TUL_SObjLib_803A4A68, ARotatedTopLeftAnchoredSpriteFollowsTheProducts) {
  const f32 a = 0.7f;
  Drawing t(0, 0, a);
  t.m.wf(t.s + x, 10);
  t.m.wf(t.s + y, 20);
  t.m.wf(t.s + scale_x, 1.5f);
  t.m.wf(t.s + scale_y, 0.75f);
  t.draw();
  // Without flag 2 the position is the unrotated top left corner, and the turn is about the
  // centre. The scaled size is 96 by 24, so the centre is (10 + 48, 20 + 12), or (58, 32).
  const f64 K = 0.5, sn = f32(std::sin(a)), cs = f32(std::cos(a));
  const f64 W = ppc::fmuls(64, 1.5), H = ppc::fmuls(32, 0.75);
  // These are fused operations with a single rounding. Writing the sums and products as plain C++
  // arithmetic could differ in the last bit, and the FIFO words are compared exactly.
  const f64 cx = ppc::fmadds(W, K, 10), cy = ppc::fmadds(H, K, 20);
  const f64 c1 = ppc::fmuls(K, sn), c2 = ppc::fmuls(K, ppc::fneg(cs));
  const f64 A = ppc::fmuls(c1, W), B = ppc::fmuls(c2, W), C = ppc::fmuls(c1, H), Dd = ppc::fmuls(c2, H);
  // Partial sums shared by the corners: p and q serve the top edge, u and v the bottom one. Adding
  // or subtracting A and B then moves along the edge to its left or right end.
  const f64 p = ppc::fadds(cy, Dd), q = ppc::fadds(cx, C), u = ppc::fsubs(cy, Dd), v = ppc::fsubs(cx, C);
  const u32 S0 = 0, T0 = 0, S1 = bits(0.5f), T1 = bits(0.25f);
  const auto w = [](f64 value) { return ppc::stfs_bits(value); };
  EXPECT_EQ(t.m.fifo(),
            (Words{w(ppc::fadds(B, q)), w(ppc::fneg(ppc::fsubs(p, A))), S0, T0, w(ppc::fsubs(q, B)),
                   w(ppc::fneg(ppc::fadds(A, p))), S1, T0, w(ppc::fsubs(v, B)), w(ppc::fneg(ppc::fadds(A, u))), S1, T1,
                   w(ppc::fadds(B, v)), w(ppc::fneg(ppc::fsubs(u, A))), S0, T1}));
  EXPECT_EQ(t.m.at(g::sinf).front().farg(1), f64(a));
  EXPECT_EQ(t.m.at(g::cosf).front().farg(1), f64(a));
}

TEST(TUL_SObjLib_803A4A68, ASingleTextureSpriteBlendsByItsFormatsBlock) {
  // One row per texture format. An empty list means that the format makes no such call, which is
  // as much a part of the expectation as the arguments are.
  struct Case {
    u32 format;
    std::vector<Words> colours;
    Calls colour_in, alpha_in;
    Calls tev_colour_args;  // register and the frame copy's address
    std::vector<u32> colour_sites, stage_sites;  // GXSetTevColor's; each TEV input and operation's
  };
  const u32 sp = kStackTop - 200;
  // Formats 0 and 1 load both colours, colour0 into register 1 and colour1 into register 2.
  // Formats 2 and 3 load only colour1, into register 1. The last four rows change no TEV colour or
  // input; 15 and 0xFF lie beyond the table.
  const std::vector<Case> cases{
      {0,
       {{1, 0x11223344}, {2, 0x55667788}},
       {{0, 2, 4, 8, 15}},
       {{0, 7, 7, 7, 4}},
       {{1, sp + 72}, {2, sp + 68}},
       {1, 2},
       {6}},
      {1,
       {{1, 0x11223344}, {2, 0x55667788}},
       {{0, 2, 4, 8, 15}},
       {{0, 7, 7, 7, 4}},
       {{1, sp + 64}, {2, sp + 60}},
       {3, 4},
       {7}},
      {2, {{1, 0x55667788}}, {{0, 15, 8, 2, 15}}, {{0, 7, 7, 7, 1}}, {{1, sp + 56}}, {5}, {8}},
      {3, {{1, 0x55667788}}, {{0, 15, 8, 2, 15}}, {{0, 7, 4, 1, 7}}, {{1, sp + 52}}, {6}, {9}},
      {8, {}, {}, {}, {}, {}, {}},
      {14, {}, {}, {}, {}, {}, {}},
      {15, {}, {}, {}, {}, {}, {}},
      {0xFF, {}, {}, {}, {}, {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("format {}", c.format));
    Drawing t(c.format, 0);
    t.draw();
    EXPECT_EQ(t.tev_colours, c.colours);
    EXPECT_EQ(t.m.calls_to(g::GXSetTevColor, 2), c.tev_colour_args);
    EXPECT_EQ(t.m.calls_to(g::GXSetTevColorIn, 5), c.colour_in);
    EXPECT_EQ(t.m.calls_to(g::GXSetTevAlphaIn, 5), c.alpha_in);
    EXPECT_EQ(t.m.calls_to(g::GXSetBlendMode, 4), (Calls{{1, 4, 5, 0}}));
    // Of the formats in this table only 8 loads the sprite's palette; format 9 has a test of its
    // own.
    EXPECT_EQ(t.m.calls_to(g::GXLoadTlut, 2), (c.format == 8 ? Calls{{t.s + 0x70, 0}} : Calls{}));
    EXPECT_EQ(t.m.calls_to(g::GXLoadTexObj, 2), (Calls{{t.s + 0x50, 0}}));
    // Without a depth image the quad is drawn with Z mode {1, 7, 0}, and the closing call returns
    // it to {1, 3, 1}, the same values CameraCallback ends with.
    EXPECT_EQ(t.m.calls_to(g::TUL_StateSetZMode, 3), (Calls{{1, 7, 0}, {1, 3, 1}}));
    EXPECT_EQ(t.m.calls_to(g::GXSetNumTevStages, 1), (Calls{{1}}));
    EXPECT_EQ(t.m.calls_to(g::GXSetTevOrder, 4), (Calls{{0, 0, 0, 4}}));
    EXPECT_EQ(t.m.fifo().size(), 16u);
    // Each format's block has calls of its own; the blend mode after them is the last block's.
    EXPECT_EQ(t.m.sites(Draw, g::GXSetTevColor), c.colour_sites);
    for (const u32 fn : {g::GXSetTevColorIn, g::GXSetTevColorOp, g::GXSetTevAlphaIn, g::GXSetTevAlphaOp})
      EXPECT_EQ(t.m.sites(Draw, fn), c.stage_sites) << fmt::format("{:08X}", fn);
    EXPECT_EQ(t.m.sites(Draw, g::GXSetBlendMode), std::vector<u32>{2});
    EXPECT_EQ(t.m.sites(Draw, g::GXSetTevOrder), std::vector<u32>{4});
    EXPECT_EQ(t.m.sites(Draw, g::GXSetAlphaCompare), std::vector<u32>{1});
    EXPECT_EQ(t.m.sites(Draw, g::TUL_StateSetZMode), (std::vector<u32>{2, 3})) << "no depth image, then the closing one";
    EXPECT_EQ(t.m.sites(Draw, g::GXSetNumTevStages), std::vector<u32>{2});
    EXPECT_EQ(t.m.sites(Draw, g::GXSetCullMode), std::vector<u32>{1});
  }
}

TEST(TUL_SObjLib_803A4A68, AFormatNineSpriteLoadsItsPaletteBeforeTheTexture) {
  Drawing t(9, 0);
  t.draw();
  EXPECT_EQ(t.m.order({g::GXLoadTlut, g::GXLoadTexObj}), (std::vector<u32>{g::GXLoadTlut, g::GXLoadTexObj}));
  // Format 10 marks the upper limit: 8 and 9 load a palette, while 10 must not, as this sprite's
  // palette object was never initialised.
  Drawing u(10, 0);
  u.draw();
  EXPECT_TRUE(u.m.at(g::GXLoadTlut).empty());
}

TEST(TUL_SObjLib_803A4A68, TheSetUpAndTheClosingCallsComeInOrder) {
  Drawing t(0, 0);
  t.draw();
  // The first list selects the functions to watch; the second is the expected sequence of their
  // calls. It includes both vertex attributes, each given its format and then its descriptor, and
  // the Z mode set once before the quad and once at the very end.
  EXPECT_EQ(t.m.order({g::GXGetTexObjFmt,
                       g::GXClearVtxDesc,
                       g::TUL_StateSetZMode,
                       g::GXSetCullMode,
                       g::GXSetNumTexGens,
                       g::GXSetNumTevStages,
                       g::GXLoadTexObj,
                       g::GXSetVtxAttrFmt,
                       g::GXSetVtxDesc,
                       g::GXSetColorUpdate,
                       g::GXSetAlphaUpdate,
                       g::GXSetTevOrder,
                       g::GXSetAlphaCompare,
                       g::GXSetBlendMode,
                       g::sinf,
                       g::cosf,
                       g::GXBegin,
                       g::TUL_StateInvalidate,
                       g::TUL_StateInitTev,
                       g::TUL_ClearVtxDesc}),
            (std::vector<u32>{g::GXGetTexObjFmt,
                              g::GXClearVtxDesc,
                              g::TUL_StateSetZMode,
                              g::GXSetCullMode,
                              g::GXSetNumTexGens,
                              g::GXSetNumTevStages,
                              g::GXLoadTexObj,
                              g::GXSetVtxAttrFmt,
                              g::GXSetVtxDesc,
                              g::GXSetVtxAttrFmt,
                              g::GXSetVtxDesc,
                              g::GXSetColorUpdate,
                              g::GXSetAlphaUpdate,
                              g::GXSetTevOrder,
                              g::GXSetAlphaCompare,
                              g::GXSetBlendMode,
                              g::sinf,
                              g::cosf,
                              g::GXBegin,
                              g::TUL_StateInvalidate,
                              g::TUL_StateInitTev,
                              g::TUL_ClearVtxDesc,
                              g::TUL_StateSetZMode}));
  // Two attributes are declared, 9 and 13. Together they make up the four words per vertex that
  // the quad tests read from the FIFO, so a change here must be matched by the vertex writes.
  EXPECT_EQ(t.m.calls_to(g::GXSetVtxAttrFmt, 5), (Calls{{0, 9, 0, 4, 0}, {0, 13, 1, 4, 0}}));
  EXPECT_EQ(t.m.calls_to(g::GXSetVtxDesc, 2), (Calls{{9, 1}, {13, 1}}));
  EXPECT_EQ(t.m.calls_to(g::GXSetAlphaCompare, 5), (Calls{{7, 0, 1, 7, 0}}));
  EXPECT_EQ(t.m.calls_to(g::TUL_StateInvalidate, 1), (Calls{{0xFFFFFFFF}}));
}

TEST(TUL_SObjLib_803A4A68, ADepthImageSwitchesTheZTextureOnAroundTheQuad) {
  // Flag 4 turns the depth texture on. Flag 8 changes only the third Z mode argument, from 1 to 0,
  // and is tried here together with 4.
  for (const u32 f : {0x04u, 0x0Cu}) {
    SCOPED_TRACE(fmt::format("flags {:#x}", f));
    Drawing t(0, f);
    t.draw();
    // 0x16 is supplied by Draw itself, as this sprite was created without a depth image. The
    // second call switches the Z texture off again, so it does not affect what is drawn later.
    EXPECT_EQ(t.m.calls_to(g::GXSetZTexture, 3), (Calls{{2, 0x16, 0}, {0, 0x16, 0}}));
    EXPECT_EQ(t.m.calls_to(g::TUL_StateSetZMode, 3), (Calls{{1, 1, f & 8 ? 0u : 1u}, {1, 3, 1}}));
    EXPECT_EQ(t.m.calls_to(g::TUL_StateSetZCompLoc, 1), (Calls{{0}}));
    EXPECT_EQ(t.m.calls_to(g::GXSetNumTevStages, 1), (Calls{{2}}));
    EXPECT_EQ(t.m.calls_to(g::GXLoadTexObj, 2), (Calls{{t.s + 0x50, 0}, {t.s + 0x7C, 1}}));
    EXPECT_EQ(t.m.calls_to(g::GXSetTevOrder, 4), (Calls{{0, 0, 0, 4}, {1, 0, 1, 4}}));
    // The format is 0, which would otherwise load both colours. The depth flag takes precedence
    // over the format's block: only colour1 is loaded, and a second stage is added that samples
    // texture 1.
    EXPECT_EQ(t.tev_colours, (std::vector<Words>{{1, 0x55667788}}));
    EXPECT_EQ(t.m.calls_to(g::GXSetTevColor, 2), (Calls{{1, kStackTop - 200 + 76}}));
    EXPECT_EQ(t.m.calls_to(g::GXSetTevColorIn, 5), (Calls{{0, 15, 8, 2, 15}, {1, 15, 15, 15, 0}}));
    EXPECT_EQ(t.m.calls_to(g::GXSetBlendMode, 4), (Calls{{1, 4, 5, 0}}));
    EXPECT_EQ(t.m.order({g::GXSetZTexture, g::GXBegin, g::TUL_StateInvalidate}),
              (std::vector<u32>{g::GXSetZTexture, g::GXBegin, g::GXSetZTexture, g::TUL_StateInvalidate}));
    EXPECT_EQ(t.m.sites(Draw, g::GXSetZTexture), (std::vector<u32>{0, 1})) << "on before the quad, off after it";
    EXPECT_EQ(t.m.sites(Draw, g::TUL_StateSetZMode), (std::vector<u32>{f & 8 ? 0u : 1u, 3u}));
    EXPECT_EQ(t.m.sites(Draw, g::GXLoadTexObj), (std::vector<u32>{0, 1})) << "the sprite's image, then the depth image";
    EXPECT_EQ(t.m.sites(Draw, g::GXSetTevOrder), (std::vector<u32>{4, 5}));
    EXPECT_EQ(t.m.sites(Draw, g::GXSetTevColor), std::vector<u32>{0});
    for (const u32 fn : {g::GXSetTevColorIn, g::GXSetTevColorOp, g::GXSetTevAlphaIn, g::GXSetTevAlphaOp})
      EXPECT_EQ(t.m.sites(Draw, fn), (std::vector<u32>{4, 5})) << fmt::format("{:08X}", fn);
    EXPECT_EQ(t.m.sites(Draw, g::GXSetBlendMode), std::vector<u32>{1});
    EXPECT_EQ(t.m.sites(Draw, g::GXSetNumTevStages), std::vector<u32>{0});
  }
}

TEST(TUL_SObjLib_803A4A68, CompositeModeProgramsFourStagesAndLoadsNoTexture) {
  Drawing t(0, 0x10);
  t.m.w32(0x804DEA80, 0x01020304);
  t.m.w32(0x804DEA84, 0x05060708);
  t.m.w32(0x804DEA88, 0xA0A1A2A3);
  t.draw();
  // With flag 0x10 Draw loads no texture of its own. The stages sample maps 1, 2 and 0, so they
  // use whatever was loaded there before the draw, for example by the sprite's pre-draw callback.
  EXPECT_TRUE(t.m.at(g::GXLoadTexObj).empty());
  EXPECT_EQ(t.m.calls_to(g::GXSetNumTexGens, 1), (Calls{{2}}));
  EXPECT_EQ(t.m.calls_to(g::GXSetNumTevStages, 1), (Calls{{4}}));
  EXPECT_EQ(t.m.calls_to(g::GXSetTevOrder, 4),
            (Calls{{0, 1, 1, 0xFF}, {1, 1, 2, 0xFF}, {2, 0, 0, 0xFF}, {3, 0xFF, 0xFF, 0xFF}}));
  // The constant colour selections skip stage 2, and the constant alpha selections cover only
  // stages 0 and 1. The call site numbers below therefore count calls, not stages.
  EXPECT_EQ(t.m.calls_to(g::GXSetTevKColorSel, 2), (Calls{{0, 12}, {1, 13}, {3, 14}}));
  EXPECT_EQ(t.m.calls_to(g::GXSetTevKAlphaSel, 2), (Calls{{0, 28}, {1, 29}}));
  // The colours are copied into Draw's 200-byte frame and passed by address, each copy at its own
  // offset. These checks pin the register and the address.
  EXPECT_EQ(t.m.calls_to(g::GXSetTevColorS10, 2), (Calls{{1, kStackTop - 200 + 112}}));
  EXPECT_EQ(t.m.calls_to(g::GXSetTevKColor, 2),
            (Calls{{0, kStackTop - 200 + 100}, {1, kStackTop - 200 + 92}, {2, kStackTop - 200 + 84}}));
  EXPECT_EQ(t.m.calls_to(g::GXSetTevSwapModeTable, 5), (Calls{{0, 0, 1, 2, 3}}));
  // The composite uses a blend mode different from the {1, 4, 5, 0} of the other paths. This comes
  // from a call site of its own, so changing one path leaves the other alone.
  EXPECT_EQ(t.m.calls_to(g::GXSetBlendMode, 4), (Calls{{0, 1, 0, 0}}));
  EXPECT_EQ(t.m.calls_to(g::TUL_StateSetZMode, 3), (Calls{{1, 7, 0}, {1, 3, 1}}));
  EXPECT_EQ(t.m.fifo().size(), 16u);
  // The four stages each from their own calls.
  for (const u32 fn : {g::GXSetTevOrder, g::GXSetTevColorIn, g::GXSetTevColorOp, g::GXSetTevAlphaIn,
                       g::GXSetTevAlphaOp, g::GXSetTevSwapMode})
    EXPECT_EQ(t.m.sites(Draw, fn), (std::vector<u32>{0, 1, 2, 3})) << fmt::format("{:08X}", fn);
  EXPECT_EQ(t.m.sites(Draw, g::GXSetTevKColorSel), (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(t.m.sites(Draw, g::GXSetTevKAlphaSel), (std::vector<u32>{0, 1}));
  EXPECT_EQ(t.m.sites(Draw, g::GXSetTevKColor), (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(t.m.sites(Draw, g::GXSetBlendMode), std::vector<u32>{0});
  EXPECT_EQ(t.m.sites(Draw, g::GXSetAlphaCompare), std::vector<u32>{0});
  EXPECT_EQ(t.m.sites(Draw, g::GXSetNumTevStages), std::vector<u32>{1});
  EXPECT_EQ(t.m.sites(Draw, g::TUL_StateSetZMode), (std::vector<u32>{2, 3}));
}

TEST(TUL_SObjLib_803A4A68, DepthAndCompositeTogetherUseTheDepthCountsWithTheCompositeStages) {
  Drawing t(0, 0x14);
  t.draw();
  // With both flags set the depth flag decides the counts, one coordinate and two stages, though
  // the composite block still programs four. The composite flag decides the textures, so neither
  // the image nor the depth image is loaded, yet the Z texture is still switched on and off.
  EXPECT_EQ(t.m.calls_to(g::GXSetNumTexGens, 1), (Calls{{1}}));
  EXPECT_EQ(t.m.calls_to(g::GXSetNumTevStages, 1), (Calls{{2}}));
  EXPECT_EQ(t.m.calls_to(g::GXSetTevOrder, 4).size(), 4u);
  EXPECT_TRUE(t.m.at(g::GXLoadTexObj).empty());
  EXPECT_EQ(t.m.calls_to(g::GXSetZTexture, 3), (Calls{{2, 0x16, 0}, {0, 0x16, 0}}));
}

}  // namespace
}  // namespace korv::game::sub12::sprite
