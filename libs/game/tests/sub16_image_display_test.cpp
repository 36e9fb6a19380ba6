// Framebuffer capture and image drawing, and scene lights and cameras from
// descriptors, on the port fixture.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"
#include "testing/fatal_text.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

namespace at {
constexpr u32 lb_80011AC4 = 0x80011AC4, lb_800121FC = 0x800121FC, lb_800122C8 = 0x800122C8;
constexpr u32 lb_8001271C = 0x8001271C, lb_8001285C = 0x8001285C, lb_80013B14 = 0x80013B14;
}  // namespace at

namespace callee {
constexpr u32 lbDvd_GetPreloadedArchive = 0x80017EBC, TUL_ImageDescCopyFromEFB = 0x80361374;
constexpr u32 GXGetTexBufferSize = 0x8033E78C, TUL_MemAlloc = 0x8037F1E4;
constexpr u32 GXInitTexObj = 0x8033E9B0, GXGetTexObjFmt = 0x8033EE20, GXLoadTexObj = 0x8033EFD0;
constexpr u32 GXGetTexObjWidth = 0x8033EE00, GXGetTexObjHeight = 0x8033EE10, GXBegin = 0x8033D0DC;
constexpr u32 GXClearVtxDesc = 0x8033C3C8, GXSetCullMode = 0x8033D350, GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXSetNumTevStages = 0x80340790, GXSetZMode = 0x80340DC0, GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetVtxDesc = 0x8033BF00, GXSetTevOrder = 0x803405F0, GXSetTevColorIn = 0x8033FF68;
constexpr u32 GXSetTevColorOp = 0x8034006C, GXSetBlendMode = 0x80340C3C;
constexpr u32 TUL_LObjLoadDesc = 0x803672DC, TUL_LObjAddAnimAll = 0x803673D8;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590, TUL_CObjGetProjectionType = 0x8036A12C;
constexpr u32 TUL_CObjGetAspect = 0x80369C0C, TUL_CObjSetAspect = 0x80369C30;
constexpr u32 TUL_CObjGetScissor = 0x80369FD8, TUL_CObjSetScissor = 0x80369FF4;
}  // namespace callee

constexpr u32 kDesc = 0x80610000, kTex = 0x80611000;

// Test bench over the port fixture with the image display unit registered. The tests build a new
// one for each case, so stubs, the call log and planted memory do not carry over. r() returns a
// reference into the CPU's registers, so the same accessor sets arguments before a call and reads
// results after it.
struct Bench {
  PortFixture f;
  Bench() { f.register_unit("vantor/lb/lbspdisplay"); }
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

// ---- capture and drawing

TEST(ImageCapture, PreparingADescriptorFillsItsFieldsAndAllocatesTheBuffer) {
  // The file argument is a register whose low halfword counts as a signed number: 0x10005 asks for
  // file 5, 0xFFFF for file -1, and 0 means no archive call at all. The buffer is allocated
  // whenever the descriptor still has no pixels after that step.
  struct Case {
    const char* name;
    u32 file;
    u32 preloaded;  // what the archive call answers
    bool allocates;
  };
  const Case cases[] = {{"no file", 0, 0, true},
                        {"preloaded file 5", 0x10005, 0x80700000, false},
                        {"file -1 not preloaded", 0xFFFF, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    // The size answered is deliberately not a multiple of 32: 0x1001 must reach the allocator
    // rounded up to 0x1020.
    b.f.stub(callee::GXGetTexBufferSize, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x1001; });
    b.f.stub(callee::TUL_MemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80710000; });
    b.f.stub(callee::lbDvd_GetPreloadedArchive, [p = c.preloaded](rt::Cpu& cpu) { cpu.regs.gpr[3] = p; });
    b.r(3) = kDesc;
    b.r(4) = 0x30280;  // 640 in the low halfword
    b.r(5) = 0x201E0;  // 480
    b.r(6) = 4;
    b.r(7) = c.file;
    const auto log = b.f.call(at::lb_800121FC);
    EXPECT_EQ(b.r(3), kDesc);
    // Stores are compared as text in the order they are made. The digits show the width of the
    // store: four for the halfwords at +4 and +6, eight for words. The format at +8 is written
    // after the three zeroed words, so reordering the port's stores fails here.
    auto w = [](u32 off, const char* v) { return fmt::format("{:08X}: {}", kDesc + off, v); };
    std::vector<std::string> expected = {w(4, "0280"), w(6, "01E0"), w(12, "00000000"), w(16, "00000000"),
                                         w(20, "00000000"), w(8, "00000004")};
    // The archive's answer is stored even when it is null. For file -1 the first word is therefore
    // written twice: 00000000 from the archive call, then 80710000 from the allocator.
    if (c.file) expected.push_back(fmt::format("{:08X}: {:08X}", kDesc, c.preloaded));
    if (c.allocates) expected.push_back(w(0, "80710000"));
    EXPECT_EQ(heap_stores(log), expected);
    // Each pair gives a callee and how many integer arguments its text shows. The count has to
    // match the number of values given to call_text for the same callee, or the strings differ.
    std::vector<std::pair<u32, u32>> ints = {{callee::GXGetTexBufferSize, 5},
                                             {callee::lbDvd_GetPreloadedArchive, 1},
                                             {callee::TUL_MemAlloc, 1}};
    std::vector<std::string> calls = {call_text(callee::GXGetTexBufferSize, {640, 480, 4, 0, 0})};
    if (c.file) calls.push_back(call_text(callee::lbDvd_GetPreloadedArchive, {c.file == 0xFFFF ? 0xFFFFFFFF : 5}));
    if (c.allocates) calls.push_back(call_text(callee::TUL_MemAlloc, {0x1020}));
    EXPECT_EQ(call_texts(b.f, ints), calls);
  }
}

TEST(ImageCapture, PreparingADescriptorThatHasPixelsIsAsserted) {
  Bench b;
  // The stub ends the run with a fatal message instead of returning, so the port does not go on
  // past the assertion. fatal_text_of hands that message back for the comparison.
  b.f.stub(guest::__assert, [](rt::Cpu&) { vozaz("assertion reported"); });
  // A nonzero first word means that the descriptor already owns pixels, which is the state the
  // port refuses.
  b.f.set_u32(kDesc, 0x80700000);
  b.r(3) = kDesc;
  EXPECT_EQ(korv::testing::fatal_text_of([&] { b.f.call(at::lb_800121FC); }), "assertion reported");
  EXPECT_EQ(call_texts(b.f, {{guest::__assert, 3}}),
            std::vector<std::string>{call_text(guest::__assert, {0x803BA1C0, 41, 0x803BA1D0})});
}

TEST(ImageCapture, CopyPassesTheLowHalfwordsAndTheClearByte) {
  Bench b;
  b.f.stub(callee::TUL_ImageDescCopyFromEFB);
  b.r(3) = kDesc;
  // Each argument carries extra high bits that have to be dropped: 0x12345 becomes 0x2345,
  // 0xFFFF0010 becomes 0x10, and 0x101 in r6 keeps only its low byte, 1.
  b.r(4) = 0x12345;
  b.r(5) = 0xFFFF0010;
  b.r(6) = 0x101;
  b.f.call(at::lb_800122C8);
  EXPECT_EQ(call_texts(b.f, {{callee::TUL_ImageDescCopyFromEFB, 5}}),
            std::vector<std::string>{call_text(callee::TUL_ImageDescCopyFromEFB, {kDesc, 0x2345, 0x10, 1, 1})});
}

TEST(ImageDrawing, BindingSetsUpOneTexturedBlendedStage) {
  Bench b;
  // One table drives both the stubbing and the comparison: every callee in it is stubbed below,
  // and its count decides how many arguments are printed. A callee added to the port's sequence
  // needs an entry here as well as in the planted calls.
  const std::vector<std::pair<u32, u32>> ints = {
      {callee::GXInitTexObj, 8},     {callee::GXGetTexObjFmt, 1},   {callee::GXClearVtxDesc, 0},
      {callee::GXSetCullMode, 1},    {callee::GXSetNumTexGens, 1},  {callee::GXSetNumTevStages, 1},
      {callee::GXSetZMode, 3},       {callee::GXLoadTexObj, 2},     {callee::GXSetVtxAttrFmt, 5},
      {callee::GXSetVtxDesc, 2},     {callee::GXSetTevOrder, 4},    {callee::GXSetTevColorIn, 5},
      {callee::GXSetTevColorOp, 6},  {callee::GXSetBlendMode, 4}};
  for (const auto& [addr, n] : ints) b.f.stub(addr);
  // The guest code's calls, for the ports that look up a call's return address.
  sub8::plant_calls(b.f.cpu(), {at::lb_8001285C,
                                {callee::GXInitTexObj, callee::GXGetTexObjFmt, callee::GXClearVtxDesc,
                                 callee::GXSetCullMode, callee::GXSetNumTexGens, callee::GXSetNumTevStages,
                                 callee::GXSetZMode, callee::GXLoadTexObj, callee::GXSetVtxAttrFmt,
                                 callee::GXSetVtxDesc, callee::GXSetVtxAttrFmt, callee::GXSetVtxDesc,
                                 callee::GXSetTevOrder, callee::GXSetTevColorIn, callee::GXSetTevColorOp,
                                 callee::GXSetBlendMode}});
  b.f.set_u32(kDesc, 0x80700000);
  b.f.set_u16(kDesc + 4, 320);
  b.f.set_u16(kDesc + 6, 240);
  b.f.set_u32(kDesc + 8, 6);
  // Only the low byte of this word counts. 0x1234501 must arrive as 1 in the last argument of
  // GXInitTexObj; passing the whole word or its low halfword, 0x4501, would fail.
  b.f.set_u32(kDesc + 12, 0x1234501);
  b.r(3) = kDesc;
  b.r(4) = kTex;
  b.f.call(at::lb_8001285C);
  EXPECT_EQ(call_texts(b.f, ints),
            (std::vector<std::string>{
                call_text(callee::GXInitTexObj, {kTex, 0x80700000, 320, 240, 6, 0, 0, 1}),
                call_text(callee::GXGetTexObjFmt, {kTex}), call_text(callee::GXClearVtxDesc, {}),
                call_text(callee::GXSetCullMode, {2}), call_text(callee::GXSetNumTexGens, {1}),
                call_text(callee::GXSetNumTevStages, {1}), call_text(callee::GXSetZMode, {0, 7, 0}),
                call_text(callee::GXLoadTexObj, {kTex, 0}), call_text(callee::GXSetVtxAttrFmt, {0, 9, 0, 4, 0}),
                call_text(callee::GXSetVtxDesc, {9, 1}), call_text(callee::GXSetVtxAttrFmt, {0, 13, 1, 4, 0}),
                call_text(callee::GXSetVtxDesc, {13, 1}), call_text(callee::GXSetTevOrder, {0, 0, 0, 4}),
                call_text(callee::GXSetTevColorIn, {0, 15, 15, 12, 8}),
                call_text(callee::GXSetTevColorOp, {0, 0, 0, 0, 1, 0}),
                call_text(callee::GXSetBlendMode, {1, 4, 5, 0})}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(b.f, 0x8001285Cu, 0x8033BF00u), (std::vector<u32>{40, 48}));
  // The offsets follow from the planted list, one four-byte call after another from the start of
  // the function. GXSetVtxAttrFmt is the ninth and eleventh call, so it returns to 9 * 4 = 36 and
  // 11 * 4 = 44; GXSetVtxDesc, tenth and twelfth, returns to 40 and 48.
  EXPECT_EQ(testing::return_offsets(b.f, 0x8001285Cu, 0x8033C414u), (std::vector<u32>{36, 44}));
}

TEST(ImageDrawing, QuadSendsPositionsAndCoordinatesScaledToTheTexture) {
  struct Case {
    const char* name;
    u32 tw, th;
    f32 x, y, w, h, sx, sy;
    f32 s_end, t_end;
  };
  const Case cases[] = {{"whole image", 128, 64, 10, 20, 128, 64, 1, 1, 1.0f, 1.0f},
                        {"part, scaled", 128, 64, 0, 0, 100, 32, 2, 0.5f, 0.5f, 0.78125f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    // Both size getters answer with junk in the high halfword, so a width of 128 comes back as
    // 0xFFFF0080. The port must cut the result to 16 bits before it converts it to a float, or the
    // texture coordinates come out wrong.
    b.f.stub(callee::GXGetTexObjWidth, [tw = c.tw](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xFFFF0000 | tw; });
    b.f.stub(callee::GXGetTexObjHeight, [th = c.th](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xABCD0000 | th; });
    b.f.stub(callee::GXBegin);
    b.r(3) = kTex;
    const f32 args[6] = {c.x, c.y, c.w, c.h, c.sx, c.sy};
    // Floating-point arguments start at f1, so x, y, width, height and the two scales go to f1 to
    // f6 in that order.
    for (u32 i = 0; i < 6; ++i) b.f.cpu().regs.fpr[1 + i].ps0 = args[i];
    b.f.call(at::lb_8001271C);
    EXPECT_EQ(call_texts(b.f, {{callee::GXGetTexObjWidth, 1}, {callee::GXGetTexObjHeight, 1}, {callee::GXBegin, 3}}),
              (std::vector<std::string>{call_text(callee::GXGetTexObjWidth, {kTex}),
                                        call_text(callee::GXGetTexObjHeight, {kTex}),
                                        call_text(callee::GXBegin, {0x80, 0, 4})}));
    // The far corner is the origin plus the scaled size. The second case gives 0 + 100 * 2 = 200
    // and 0 + 32 * 0.5 = 16. The scales change the positions only, not the texture coordinates.
    const f32 x1 = c.x + c.w * c.sx, y1 = c.y + c.h * c.sy;
    // Vertex data does not go through a callee but is written straight to the graphics FIFO at
    // CC008000, so it is checked in the MMIO log. Four vertices of x, y, s and t make sixteen
    // four-byte writes, matching the count of 4 given to GXBegin. Values are compared by their
    // bits and y is negated: the second case's y of 0 must be sent as negative zero, 80000000.
    std::vector<std::string> fifo;
    for (const auto& v : std::vector<std::array<f32, 4>>{
             {c.x, -c.y, 0, 0}, {x1, -c.y, c.s_end, 0}, {x1, -y1, c.s_end, c.t_end}, {c.x, -y1, 0, c.t_end}})
      for (const f32 value : v) fifo.push_back(fmt::format("write CC008000 4 {:X}", std::bit_cast<u32>(value)));
    EXPECT_EQ(b.f.mmio_log, fifo);
  }
}

// ---- lights and cameras

TEST(SceneLights, LightsAreLoadedInOrderAnimatedAndChained) {
  // One light covers the list without any link to write; three cover an animated light in the
  // middle and two links.
  for (const u32 n : {1u, 3u}) {
    SCOPED_TRACE(n);
    Bench b;
    const u32 array = 0x80620000, entries = 0x80621000, anims = 0x80622000;
    for (u32 i = 0; i < n; ++i) {
      const u32 e = entries + 8 * i;
      // The argument is a null-terminated array of pointers to entries. An entry's first word is
      // the light descriptor, and its second, if set, points to a list of animations.
      b.f.set_u32(array + 4 * i, e);
      b.f.set_u32(e, 0x80630000 + 0x100 * i);
      // The middle light has an animation, the others none.
      if (i == 1) {
        b.f.set_u32(e + 4, anims);
        // The port has to follow the list and pass the word found in it, 0x80640000, not the
        // address of the list.
        b.f.set_u32(anims, 0x80640000);
      }
    }
    b.f.set_u32(array + 4 * n, 0);
    // The count sits behind a shared pointer because a lambda that is not mutable cannot change
    // its own captured values, but it can change what a captured pointer refers to.
    auto loaded = std::make_shared<u32>(0);
    b.f.stub(callee::TUL_LObjLoadDesc, [loaded](rt::Cpu& cpu) {
      const u32 light = 0x80650000 + 0x100 * (*loaded)++;
      // The stub fills the new light's link with a marker, so that a link the port leaves alone
      // can be told from one it clears. The marker also lands in the store log and is filtered out
      // again below.
      rt::write32(cpu, light + 12, 0xDDDDDDDD);
      cpu.regs.gpr[3] = light;
    });
    b.f.stub(callee::TUL_LObjAddAnimAll);
    b.r(3) = array;
    // r31 is a register that a called function must preserve. The port may use it for its own work
    // but has to bring this value back.
    b.r(31) = 0x31313131;
    const auto log = b.f.call(at::lb_80011AC4);
    // The result is the first light loaded, the head of the chain, and not the last one handled.
    EXPECT_EQ(b.r(3), 0x80650000u);
    EXPECT_EQ(b.r(31), 0x31313131u);
    std::vector<std::string> expected;
    for (u32 i = 0; i < n; ++i) {
      expected.push_back(call_text(callee::TUL_LObjLoadDesc, {0x80630000 + 0x100 * i}));
      if (i == 1) expected.push_back(call_text(callee::TUL_LObjAddAnimAll, {0x80650100, 0x80640000}));
    }
    EXPECT_EQ(call_texts(b.f, {{callee::TUL_LObjLoadDesc, 1}, {callee::TUL_LObjAddAnimAll, 2}}), expected);
    std::vector<std::string> links;
    for (const std::string& s : heap_stores(log))
      if (s.find(": DDDDDDDD") == std::string::npos) links.push_back(s);
    std::vector<std::string> expected_links;
    // Each light after the first is stored into the link at +12 of the one before it. With three
    // lights that gives 8065000C: 80650100 and then 8065010C: 80650200; with one light nothing is
    // expected.
    for (u32 i = 1; i < n; ++i)
      expected_links.push_back(fmt::format("{:08X}: {:08X}", 0x80650000 + 0x100 * (i - 1) + 12, 0x80650000 + 0x100 * i));
    EXPECT_EQ(links, expected_links);
    EXPECT_EQ(b.word(0x80650000 + 0x100 * (n - 1) + 12), 0xDDDDDDDDu) << "the last light's link is left";
  }
}

TEST(SceneCameras, CameraAspectIsWidenedAndTheScissorClampedToTheScreen) {
  // Aspects are given as the bits of a single so that the value is exact. The scissor values are
  // left, right, top and bottom; the right edge is limited to 640 and the bottom to 480, while 5
  // and 7 in the last case pass through unchanged.
  struct Case {
    const char* name;
    u32 type;
    u32 aspect_bits;
    bool widened;
    u16 scissor[4];
    u16 clamped[4];
  };
  const Case cases[] = {
      {"perspective at 1.18", 1, 0x3F970A3D, true, {0, 700, 0, 500}, {0, 640, 0, 480}},
      {"perspective at 1.3333", 1, 0x3FAAAA8F, false, {0, 640, 0, 480}, {0, 640, 0, 480}},
      {"orthographic", 3, 0x3F970A3D, false, {5, 641, 7, 481}, {5, 640, 7, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    // Being constexpr, the address can be used in the load stub below without being captured.
    constexpr u32 kCam = 0x80660000;
    b.f.stub(callee::TUL_CObjLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kCam; });
    b.f.stub(callee::TUL_CObjGetProjectionType, [t = c.type](rt::Cpu& cpu) { cpu.regs.gpr[3] = t; });
    b.f.stub(callee::TUL_CObjGetAspect, [a = c.aspect_bits](rt::Cpu& cpu) {
      const f64 v = std::bit_cast<f32>(a);
      // Both halves of the paired-single register are set, as a load of a single leaves them on
      // this CPU.
      cpu.regs.fpr[1] = {v, v};
    });
    // Capturing the array this way keeps only a pointer to its first element. That holds because
    // the case table outlives the call. The stub writes four halfwords through r4, the port's own
    // buffer.
    b.f.stub(callee::TUL_CObjGetScissor, [s = c.scissor](rt::Cpu& cpu) {
      for (u32 i = 0; i < 4; ++i) rt::write16(cpu, cpu.regs.gpr[4] + 2 * i, s[i]);
    });
    // The halfwords are copied out during the call because they lie in the port's stack frame;
    // only the address would be left in the call log.
    auto set = std::make_shared<std::vector<u16>>();
    b.f.stub(callee::TUL_CObjSetScissor, [set](rt::Cpu& cpu) {
      for (u32 i = 0; i < 4; ++i) set->push_back(rt::read16(cpu, cpu.regs.gpr[4] + 2 * i));
    });
    b.f.stub(callee::TUL_CObjSetAspect);
    b.r(3) = 0x80670000;
    b.f.call(at::lb_80013B14);
    EXPECT_EQ(b.r(3), kCam);
    // The port's frame is 32 bytes, and the scissor buffer lies 12 bytes into it. The getter and
    // the setter must both receive that same address, so the values are clamped in place.
    const u32 sp = kStackTop - 32;
    std::vector<std::string> expected = {call_text(callee::TUL_CObjLoadDesc, {0x80670000}),
                                         call_text(callee::TUL_CObjGetProjectionType, {kCam})};
    // The aspect is asked for only with projection type 1. The orthographic case carries the same
    // 1.18 bits as the widened one, so a port that skipped the type test would make extra calls
    // here.
    if (c.type == 1) expected.push_back(call_text(callee::TUL_CObjGetAspect, {kCam}));
    if (c.widened) expected.push_back(call_text(callee::TUL_CObjSetAspect, {kCam}));
    expected.push_back(call_text(callee::TUL_CObjGetScissor, {kCam, sp + 12}));
    expected.push_back(call_text(callee::TUL_CObjSetScissor, {kCam, sp + 12}));
    EXPECT_EQ(call_texts(b.f, {{callee::TUL_CObjLoadDesc, 1}, {callee::TUL_CObjGetProjectionType, 1},
                               {callee::TUL_CObjGetAspect, 1}, {callee::TUL_CObjSetAspect, 1},
                               {callee::TUL_CObjGetScissor, 2}, {callee::TUL_CObjSetScissor, 2}}),
              expected);
    if (c.widened) {
      // The new aspect is a floating-point argument, which the call text does not show, so it is
      // checked apart. From 1.18 the port must pass about 1.2173, exactly equal to this single
      // once widened to double.
      EXPECT_EQ(b.f.calls_to(callee::TUL_CObjSetAspect)[0].farg(1), f64(std::bit_cast<f32>(0x3F9BD194u)));
    }
    EXPECT_EQ(*set, std::vector<u16>(std::begin(c.clamped), std::end(c.clamped)));
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
