// The still picture: loading and decoding it once into its planes (a
// rejected picture converts nothing), its sprite and the render callback's
// three plane textures; on the port fixture.
#include <gtest/gtest.h>

#include "sub14c_services.h"

namespace korv::game::sub14c {
namespace {

using Calls = std::vector<std::vector<u32>>;
constexpr u32 L = 0x804335B8, kSprite = 0x8001F890, kRender = 0x8001F928, kLoad = 0x8001FAA0;
constexpr u32 kFile = 0x80980000, kName = 0x80640000;

// Each function is listed with its callees in call order. A callee stands once per call site, not
// once per name, so TUL_MemAlloc appears five times under kLoad; the return offsets checked in the
// first test depend on these positions.
struct Still : Services {
  Still()
      : Services(
            {"vantor/lb/lb_01F8"},
            {{kSprite, {ext::SObjCreate}},
             {kRender, {ext::GXInitTexObj, ext::GXInitTexObjLOD, ext::GXLoadTexObj, ext::SObjDraw}},
             {kLoad,
              {ext::ZMVInit, ext::lbFile_80016760, sub8::fn::TUL_MemAlloc, sub8::os::DCInvalidateRange,
               sub8::fn::TUL_MemAlloc, sub8::os::DCInvalidateRange, sub8::fn::TUL_MemAlloc, sub8::os::DCInvalidateRange,
               sub8::fn::TUL_MemAlloc, sub8::os::memset, ext::ZMVReadHeader, ext::ZMVWorkSize, sub8::fn::TUL_MemAlloc,
               ext::ZMVVideoDecode, ext::ZMVRows640, ext::ZMVRows, sub8::fn::TUL_Free, sub8::fn::TUL_Free}}}) {
    // The file loader answers through the pointers in r4 and r5. The test later finds the two
    // values in L + 0x94 and L + 0x98, which shows that both outputs were taken over.
    stub(ext::lbFile_80016760, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], kFile);
      rt::write32(c, c.regs.gpr[5], 0x4321);
    });
    answer(ext::ZMVWorkSize, 0x2400);
  }
};

TEST(StillPicture, LoadsAndDecodesOnce) {
  struct Case {
    const char* what;
    u32 w, h, decoded;
  } const cases[] = {{"640 wide", 640, 480, 0x80990000},
                     {"560 x 416", 560, 416, 0x80990000},
                     {"a rejected picture converts nothing", 560, 416, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Still s;
    const u32 decoded = c.decoded;
    s.stub(ext::ZMVVideoDecode, [decoded](rt::Cpu& cpu) { cpu.regs.gpr[3] = decoded; });
    // The upper halves of the size arguments carry junk bits (0x10000 and 0x20000). The expected
    // 16-bit fields and plane sizes show that just the low halves may count.
    s.call(kLoad, {kName, 0x10000 | c.w, 0x20000 | c.h});
    EXPECT_EQ((std::vector<u32>{s.r16(L + 0x6C), s.r16(L + 0x6E)}), (std::vector<u32>{c.w, c.h}));
    // The first plane has one byte per pixel and the other two a quarter of that: 640 x 480 gives
    // 307200, 76800 and 76800 bytes.
    const u32 plane = c.w * c.h;
    EXPECT_EQ(s.calls_to(sub8::fn::TUL_MemAlloc, 1), (Calls{{plane}, {plane >> 2}, {plane >> 2}, {12}, {0x2400}}));
    const auto& b = s.blocks();
    ASSERT_EQ(b.size(), 5u);
    const u32 y = b[0].addr, u = b[1].addr, v = b[2].addr, info = b[3].addr, work = b[4].addr;
    EXPECT_EQ((std::vector<u32>{s.r32(L + 0x20), s.r32(L + 0x44), s.r32(L + 0x68), s.r32(L + 0x94), s.r32(L + 0x98)}),
              (std::vector<u32>{y, u, v, kFile, 0x4321}));
    EXPECT_EQ(s.calls_to(ext::lbFile_80016760, 3), (Calls{{kName, 0x8043364C, 0x80433650}}));
    EXPECT_EQ(s.calls_to(sub8::os::DCInvalidateRange, 2), (Calls{{y, plane}, {u, plane >> 2}, {v, plane >> 2}}));
    // The load function's frame is 88 bytes, so its locals can still be read below the stack top
    // after it has returned: a 28-byte record at +24, whose first two halfwords are the width and
    // height.
    const u32 sp = testing::kStackTop - 88;
    EXPECT_EQ(s.calls_to(sub8::os::memset, 3), (Calls{{sp + 24, 0, 28}}));
    EXPECT_EQ((std::vector<u32>{s.r16(sp + 24), s.r16(sp + 26)}), (std::vector<u32>{c.w, c.h}));
    EXPECT_EQ(s.calls_to(ext::ZMVReadHeader, 2), (Calls{{kFile, info}}));
    EXPECT_EQ(s.calls_to(ext::ZMVWorkSize, 2), (Calls{{info, c.h}}));
    EXPECT_EQ(s.calls_to(ext::ZMVVideoDecode, 5), (Calls{{sp + 24, sp + 20, work, kFile, info}}));
    // A decoded picture goes through exactly one row converter, chosen by whether the width is
    // 640; a decoder result of 0 leads to neither.
    const Calls rows640 = c.decoded && c.w == 640 ? Calls{{c.decoded, y, u, v}} : Calls{};
    const Calls rows = c.decoded && c.w != 640 ? Calls{{c.decoded, y, u, v, c.w}} : Calls{};
    EXPECT_EQ(s.calls_to(ext::ZMVRows640, 4), rows640);
    EXPECT_EQ(s.calls_to(ext::ZMVRows, 5), rows);
    EXPECT_TRUE(s.calls_to(sub8::os::DCStoreRange, 1).empty());
    // The information record and the work area are freed in the rejected case too, while the three
    // planes stay allocated.
    EXPECT_EQ(s.calls_to(sub8::fn::TUL_Free, 1), (Calls{{info}, {work}}));
    EXPECT_EQ(s.calls_to(ext::ZMVInit, 1).size(), 1u);
    // Each plane's allocation and invalidation, the information record's and
    // the work area's allocations, their frees: every call from its own site.
    const auto sites = [&](u32 callee) { return testing::return_offsets(s.fixture(), kLoad, callee); };
    // A return offset is 4 * (position in the constructor's list + 1): the first TUL_MemAlloc is
    // at position 2 and gives 12, the last at position 12 and gives 52. Inserting a callee in that
    // list shifts every later number here.
    EXPECT_EQ(sites(sub8::fn::TUL_MemAlloc), (std::vector<u32>{12, 20, 28, 36, 52}));
    EXPECT_EQ(sites(sub8::os::DCInvalidateRange), (std::vector<u32>{16, 24, 32}));
    EXPECT_EQ(sites(sub8::fn::TUL_Free), (std::vector<u32>{68, 72}));
  }
}

TEST(StillPicture, SpriteHasNoImageOfItsOwn) {
  Still s;
  s.w16(L + 0x6C, 560);
  s.w16(L + 0x6E, 416);
  s.answer(ext::SObjCreate, 0x809A0000);
  // Bits already set in the created object's word must survive: 0x101 becomes 0x111, so 0x10 is
  // OR-ed in, not stored over the word.
  s.w32(0x809A0040, 0x00000101);
  const auto stores = sub8::off_stack(s.stores(kSprite, {0x809B0000}));
  EXPECT_EQ(s.r(3), 0x809A0000u);
  EXPECT_EQ(stores, (std::vector<std::string>{w32(L + 0x70, 0), w16(L + 0x74, 560), w16(L + 0x76, 416),
                                              w32(L + 0x78, 6), w32(L + 0x7C, 0), wf(L + 0x84, 0.0f),
                                              wf(L + 0x80, 0.0f), w32(L + 0x88, 0x80433628), w32(L + 0x8C, 0),
                                              w32(L + 0x90, 0x809A0000), w32(0x809A0040, 0x00000111)}));
  EXPECT_EQ(s.calls_to(ext::SObjCreate, 6), (Calls{{0x809B0000, 0x80433640, 0, 0, 0x80, 0}}));
}

TEST(StillPicture, RenderLoadsThreePlaneTexturesThenDraws) {
  Still s;
  // Odd sizes show that the halves round down: 561 x 417 gives 280 x 208 for the second and third
  // textures.
  s.w16(L + 0x6C, 561);
  s.w16(L + 0x6E, 417);
  s.w32(L + 0x20, 0x809C0000);
  s.w32(L + 0x44, 0x809D0000);
  s.w32(L + 0x68, 0x809E0000);
  s.call(kRender, {0x809B0000, 1});
  // The texture objects lie 0x24 bytes apart from L on, each followed at +0x20 by its plane's
  // address, which is why the planes were written to L + 0x20, L + 0x44 and L + 0x68.
  EXPECT_EQ(s.calls_to(ext::GXInitTexObj, 8), (Calls{{0x804335B8, 0x809C0000, 561, 417, 1, 0, 0, 0},
                                                     {0x804335DC, 0x809D0000, 280, 208, 1, 0, 0, 0},
                                                     {0x80433600, 0x809E0000, 280, 208, 1, 0, 0, 0}}));
  // This loop would pass with no calls at all; the list compared after it is what proves there
  // were three.
  for (const auto& l : s.fixture().calls_to(ext::GXInitTexObjLOD)) {
    EXPECT_EQ((std::vector<u32>{l.arg(4), l.arg(5), l.arg(6), l.arg(7), l.arg(8)}), (std::vector<u32>{0, 0, 0, 0, 0}));
    EXPECT_EQ((std::vector<f64>{l.farg(1), l.farg(2), l.farg(3)}), (std::vector<f64>{0, 0, 0}));
  }
  EXPECT_EQ(s.calls_to(ext::GXInitTexObjLOD, 1), (Calls{{0x804335B8}, {0x804335DC}, {0x80433600}}));
  EXPECT_EQ(s.calls_to(ext::GXLoadTexObj, 2), (Calls{{0x804335B8, 0}, {0x804335DC, 1}, {0x80433600, 2}}));
  EXPECT_EQ(s.calls_to(ext::SObjDraw, 2), (Calls{{0x809B0000, 1}}));
  EXPECT_TRUE(s.calls_to(ext::ZMVVideoDecode, 1).empty());
}

}  // namespace
}  // namespace korv::game::sub14c
