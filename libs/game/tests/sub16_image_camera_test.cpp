// The image display camera object: its creation with an orthographic screen
// camera and display record, and the two setters, on the port fixture.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

// The tests enter the guest code through lb_800138CC, lb_800138D8, lb_800138EC and fn_80013614.
// The last is also the render callback that creation is expected to install by default, and
// fn_800138AC is checked only as an argument.
constexpr u32 lb_800138CC = 0x800138CC, lb_800138D8 = 0x800138D8, lb_800138EC = 0x800138EC;
constexpr u32 fn_80013614 = 0x80013614, fn_800138AC = 0x800138AC;

namespace callee {
constexpr u32 GObj_Create = 0x803901F0, TUL_CObjAlloc = 0x8036A290, TUL_CObjSetProjectionType = 0x8036A144;
constexpr u32 TUL_CObjSetViewport = 0x8036A058, TUL_CObjSetScissor = 0x80369FF4, TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjSetInterest = 0x80368718, TUL_CObjSetRoll = 0x803699C0, TUL_CObjSetNear = 0x80369FA0;
constexpr u32 TUL_CObjSetFar = 0x80369FC8, TUL_CObjSetOrtho = 0x8036A194, TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_MemAlloc = 0x8037F1E4, GObj_InitUserData = 0x80390B68, GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_CObjSetCurrent = 0x80368458, TUL_StateSetZMode = 0x80361BB8, GXSetCurrentMtx = 0x80341510;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288, TUL_CObjGetViewingMtx = 0x803695F0, GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8, TUL_SetupChannel = 0x803620A4, TUL_StateSetNumChans = 0x803623D0;
constexpr u32 GXSetScissor = 0x8034175C, lb_8001285C = 0x8001285C, lb_8001271C = 0x8001271C;
constexpr u32 lb_80012994 = 0x80012994, GXSetTevColor = 0x803401EC, GXSetTevAlphaIn = 0x8033FFE8;
constexpr u32 GXSetTevAlphaOp = 0x8034012C, TUL_StateInvalidate = 0x80361FC4;
}  // namespace callee

// Fixed guest addresses, 0x1000 apart so that the fields the tests touch cannot overlap. The
// creation stubs return the first three, which lets the expected calls name them directly.
constexpr u32 kGObj = 0x80610000, kCamera = 0x80611000, kUser = 0x80612000, kImage = 0x80613000;

TEST(ImageCamera, CreationBuildsAScreenCameraAndTheDisplayRecord) {
  // A render argument of 0 must select fn_80013614 as the callback given to GObj_SetupGXLinkMax; a
  // nonzero one must be passed on unchanged.
  for (const u32 render : {0u, 0x80700000u}) {
    SCOPED_TRACE(render);
    PortFixture f;
    f.register_unit("vantor/lb/lbspdisplay");
    // The allocating stubs leave their result in r3, the PowerPC return register, so each later
    // call can be checked for receiving the right object.
    f.stub(callee::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(callee::TUL_CObjAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
    f.stub(callee::TUL_MemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kUser; });
    f.stub(callee::GObj_SetupGXLinkMax, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // The shared pointer lets the stub's copied lambda and the test see one vector. The four
    // halfwords are read while the call runs, because r4 points into the creation function's stack
    // frame. A second viewport call would append four more values and fail the comparison.
    auto viewport = std::make_shared<std::vector<u16>>();
    f.stub(callee::TUL_CObjSetViewport, [viewport](rt::Cpu& c) {
      for (u32 i = 0; i < 4; ++i) viewport->push_back(rt::read16(c, c.regs.gpr[4] + 2 * i));
    });
    auto scissor = std::make_shared<std::vector<u16>>();
    f.stub(callee::TUL_CObjSetScissor, [scissor](rt::Cpu& c) {
      for (u32 i = 0; i < 4; ++i) scissor->push_back(rt::read16(c, c.regs.gpr[4] + 2 * i));
    });
    stub_all(f, {callee::TUL_CObjSetProjectionType, callee::TUL_CObjSetEyePosition, callee::TUL_CObjSetInterest,
                 callee::TUL_CObjSetRoll, callee::TUL_CObjSetNear, callee::TUL_CObjSetFar, callee::TUL_CObjSetOrtho,
                 callee::TUL_GObjObject_80390A70, callee::GObj_InitUserData});
    // Unusual constants and data, so that a built-in value shows.
    f.set_f32(0x804D7C08, 0.125f);
    // The 0.125 above is expected as the roll, the near distance and the first and third ortho
    // arguments. 900 is the far distance, and -480.5 and 640.25 are the second and fourth ortho
    // arguments.
    f.set_f32(0x804D7C3C, 900.0f);
    f.set_f32(0x804D7C40, -480.5f);
    f.set_f32(0x804D7C44, 640.25f);
    // Two source vectors of three words, for the eye position and the interest. Each word has its
    // own value, so a swapped vector or component shows up when the stack copies are read back.
    for (u32 i = 0; i < 3; ++i) {
      f.set_u32(0x803B72A8 + 4 * i, 0x41000000 + i);
      f.set_u32(0x803B72B4 + 4 * i, 0x42000000 + i);
    }
    // This byte must come back as the second argument of TUL_GObjObject_80390A70, which shows that
    // it is read from memory at run time.
    f.set_u8(0x804D784B, 0x0B);
    // Marker values in two fields of the display record that creation must not write; they are
    // checked again at the end.
    f.set_u8(kUser + 17, 0x77);
    f.set_u32(kUser + 32, 0x12345678);
    f.cpu().regs.gpr[3] = kImage;
    f.cpu().regs.gpr[4] = render;
    f.cpu().regs.gpr[5] = 9;
    // Wider than a byte on purpose: the record keeps the low eight bits, so 0x1C0 must end up as
    // 0xC0 at +16.
    f.cpu().regs.gpr[6] = 0x1C0;
    const f64 floats[4] = {10.0, 20.0, 1.5, 0.75};
    for (u32 i = 0; i < 4; ++i) f.cpu().regs.fpr[1 + i].ps0 = floats[i];
    // f31 is callee-saved in the PowerPC calling convention, so the marker has to survive the call
    // even if the function uses the register.
    f.cpu().regs.fpr[31].ps0 = -31.0;
    f.call(lb_800138EC);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_EQ(f.cpu().regs.fpr[31].ps0, -31.0) << "f31 restored";
    // The creation function's frame is 192 bytes, so its stack pointer during the call lies that
    // far below the fixture's top. The offsets 72, 64, 52 and 40 locate the viewport, scissor, eye
    // and interest copies in it.
    const u32 sp = kStackTop - 192;
    // Compares the whole call sequence, order included. The counts cover integer arguments only,
    // and TUL_CObjAlloc, which has no entry, prints empty parentheses. Float arguments are checked
    // separately below.
    EXPECT_EQ(
        call_texts(f, {{callee::GObj_Create, 3},
                       {callee::TUL_CObjSetProjectionType, 2},
                       {callee::TUL_CObjSetViewport, 2},
                       {callee::TUL_CObjSetScissor, 2},
                       {callee::TUL_CObjSetEyePosition, 2},
                       {callee::TUL_CObjSetInterest, 2},
                       {callee::TUL_CObjSetRoll, 1},
                       {callee::TUL_CObjSetNear, 1},
                       {callee::TUL_CObjSetFar, 1},
                       {callee::TUL_CObjSetOrtho, 1},
                       {callee::TUL_GObjObject_80390A70, 3},
                       {callee::TUL_MemAlloc, 1},
                       {callee::GObj_InitUserData, 4},
                       {callee::GObj_SetupGXLinkMax, 3}}),
        (std::vector<std::string>{
            call_text(callee::GObj_Create, {14, 15, 0}), call_text(callee::TUL_CObjAlloc, {}),
            call_text(callee::TUL_CObjSetProjectionType, {kCamera, 3}),
            call_text(callee::TUL_CObjSetViewport, {kCamera, sp + 72}),
            call_text(callee::TUL_CObjSetScissor, {kCamera, sp + 64}),
            call_text(callee::TUL_CObjSetEyePosition, {kCamera, sp + 52}),
            call_text(callee::TUL_CObjSetInterest, {kCamera, sp + 40}), call_text(callee::TUL_CObjSetRoll, {kCamera}),
            call_text(callee::TUL_CObjSetNear, {kCamera}), call_text(callee::TUL_CObjSetFar, {kCamera}),
            call_text(callee::TUL_CObjSetOrtho, {kCamera}),
            call_text(callee::TUL_GObjObject_80390A70, {kGObj, 0x0B, kCamera}), call_text(callee::TUL_MemAlloc, {36}),
            call_text(callee::GObj_InitUserData, {kGObj, 0, fn_800138AC, kUser}),
            call_text(callee::GObj_SetupGXLinkMax, {kGObj, render ? render : fn_80013614, 9})}));
    EXPECT_EQ(*viewport, (std::vector<u16>{0, 640, 0, 480}));
    EXPECT_EQ(*scissor, (std::vector<u16>{0, 640, 0, 480}));
    EXPECT_EQ(f.calls_to(callee::TUL_CObjSetRoll)[0].farg(1), 0.125);
    EXPECT_EQ(f.calls_to(callee::TUL_CObjSetNear)[0].farg(1), 0.125);
    EXPECT_EQ(f.calls_to(callee::TUL_CObjSetFar)[0].farg(1), 900.0);
    const auto ortho = f.calls_to(callee::TUL_CObjSetOrtho)[0];
    EXPECT_EQ(ortho.farg(1), 0.125);
    EXPECT_EQ(ortho.farg(2), -480.5);
    EXPECT_EQ(ortho.farg(3), 0.125);
    EXPECT_EQ(ortho.farg(4), 640.25);
    // The frame has been released by now, but its bytes are still in guest memory because no other
    // guest code has run since the call.
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(rt::read32(f.cpu(), sp + 52 + 4 * i), 0x41000000 + i);
      EXPECT_EQ(rt::read32(f.cpu(), sp + 40 + 4 * i), 0x42000000 + i);
    }
    // The four values are exact in single precision, so narrowing them from the double registers
    // loses nothing and their bit patterns can be compared.
    const f32 fields[4] = {10.0f, 20.0f, 1.5f, 0.75f};
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(f.cpu(), kUser + 4 * i), std::bit_cast<u32>(fields[i]));
    EXPECT_EQ(rt::read8(f.cpu(), kUser + 16), 0xC0);
    EXPECT_EQ(rt::read8(f.cpu(), kUser + 17), 0x77) << "the blur step is left";
    // Mode 0 and a null callback word are the starting state: the render callback draws plainly
    // and calls nothing first until the two setters change these fields.
    EXPECT_EQ(rt::read8(f.cpu(), kUser + 18), 0);
    EXPECT_EQ(rt::read32(f.cpu(), kUser + 24), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kUser + 28), kImage);
    EXPECT_EQ(rt::read32(f.cpu(), kUser + 32), 0x12345678u) << "the colour factor is left";
  }
}

TEST(ImageCamera, SettersWriteTheCallbackAndTheBlurredMode) {
  PortFixture f;
  f.register_unit("vantor/lb/lbspdisplay");
  // Both setters take the object in r3 and reach the display record through the pointer at +44, so
  // the test needs no creation call.
  f.set_u32(kGObj + 44, kUser);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 0x80700003;
  // Comparing the full list of stores outside the stack also proves that the setter writes nothing
  // else there.
  EXPECT_EQ(heap_stores(f.call(lb_800138CC)), std::vector<std::string>{fmt::format("{:08X}: 80700003", kUser + 24)});
  f.cpu().regs.gpr[3] = kGObj;
  // Only the low byte is kept, so 0x1234 stores 0x34 at +17. The mode byte 1 at +18 is expected
  // first, since the log keeps the order of the stores.
  f.cpu().regs.gpr[4] = 0x1234;
  EXPECT_EQ(heap_stores(f.call(lb_800138D8)),
            (std::vector<std::string>{fmt::format("{:08X}: 01", kUser + 18), fmt::format("{:08X}: 34", kUser + 17)}));
}

// The render callback: the pre-draw callback, the camera and channel set-up,
// then one plain copy, or the blurred drawing (clipped when a factor is set).
TEST(ImageCamera, RenderCallbackDrawsPlainlyOrBlurred) {
  struct Case {
    const char* name;
    // Mode 1 alone is expected to blur; the case with 7 checks that another nonzero value still
    // draws plainly.
    u8 mode;
    f32 factor;
    // The value 0x80700003 must arrive as a call to 0x80700000, because a PowerPC branch through a
    // register ignores the two low address bits.
    u32 pre_draw;
  };
  const Case cases[] = {{"plain, no pre-draw callback", 0, 0.0f, 0},
                        {"plain, pre-draw callback", 7, 0.0f, 0x80700003},
                        {"blurred, no factor", 1, 0.0f, 0},
                        {"blurred, factor", 1, 0.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PortFixture f;
    f.register_unit("vantor/lb/lbspdisplay");
    namespace k = callee;
    // Serves twice: as the list of addresses to stub and as the integer argument counts for
    // call_texts. GXSetTevColor counts one argument because its second is a pointer to the colour,
    // whose alpha is captured separately.
    const std::vector<std::pair<u32, u32>> ints = {{0x80700000, 1},
                                                   {k::TUL_CObjSetCurrent, 1},
                                                   {k::TUL_StateSetZMode, 3},
                                                   {k::GXSetCurrentMtx, 1},
                                                   {k::TUL_CObjGetCurrent, 0},
                                                   {k::TUL_CObjGetViewingMtx, 2},
                                                   {k::GXLoadPosMtxImm, 2},
                                                   {k::GXSetTexCoordGen2, 6},
                                                   {k::TUL_SetupChannel, 1},
                                                   {k::TUL_StateSetNumChans, 1},
                                                   {k::GXSetScissor, 4},
                                                   {k::lb_8001285C, 2},
                                                   {k::GXSetTevColor, 1},
                                                   {k::GXSetTevAlphaIn, 5},
                                                   {k::GXSetTevAlphaOp, 6},
                                                   {k::lb_8001271C, 1},
                                                   {k::lb_80012994, 3},
                                                   {k::TUL_StateInvalidate, 1}};
    // The two skipped callees get stubs of their own below, one to return a camera and one to
    // record the alpha.
    for (const auto& [addr, n] : ints)
      if (addr != k::TUL_CObjGetCurrent && addr != k::GXSetTevColor) f.stub(addr);
    // The guest code's calls in the order of its steps.
    sub8::plant_calls(
        f.cpu(),
        {fn_80013614,
         {sub8::kThroughPointer, k::TUL_CObjSetCurrent, k::TUL_StateSetZMode, k::GXSetCurrentMtx, k::TUL_CObjGetCurrent,
          k::TUL_CObjGetViewingMtx, k::GXLoadPosMtxImm, k::GXSetTexCoordGen2, k::TUL_SetupChannel, k::TUL_SetupChannel,
          k::TUL_StateSetNumChans, k::GXSetScissor, k::lb_80012994, k::lb_8001285C, k::GXSetTevColor,
          k::GXSetTevAlphaIn, k::GXSetTevAlphaOp, k::lb_8001271C, k::TUL_StateInvalidate}});
    // Returns an address other than the object's own camera, so the viewing matrix call passes
    // only if it uses the camera returned here.
    f.stub(k::TUL_CObjGetCurrent, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kCamera + 0x800; });
    auto alpha = std::make_shared<u32>(0);
    // Reads the fourth byte of the colour, its alpha, at the moment of the call, while the pointer
    // in r4 is known to be valid.
    f.stub(k::GXSetTevColor, [alpha](rt::Cpu& cpu) { *alpha = rt::read8(cpu, cpu.regs.gpr[4] + 3); });
    // The render callback finds the camera at +40 of the object and the display record at +44.
    f.set_u32(kGObj + 40, kCamera);
    f.set_u32(kGObj + 44, kUser);
    const f32 fields[4] = {12.0f, 34.0f, 1.5f, 0.5f};
    for (u32 i = 0; i < 4; ++i) f.set_f32(kUser + 4 * i, fields[i]);
    // The byte at +16 becomes the colour's alpha in a plain drawing and the second integer
    // argument of lb_80012994 in a blurred one. The byte at +17 is that function's third argument.
    f.set_u8(kUser + 16, 0xAB);
    f.set_u8(kUser + 17, 0x40);
    f.set_u8(kUser + 18, c.mode);
    f.set_u32(kUser + 24, c.pre_draw);
    f.set_u32(kUser + 28, kImage);
    f.set_f32(kUser + 32, c.factor);
    // Image width and height as halfwords; the plain drawing passes them on as the floats 160 and
    // 120.
    f.set_u16(kImage + 4, 160);
    f.set_u16(kImage + 6, 120);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 3;
    f.call(fn_80013614);
    const bool blurred = c.mode == 1;
    // The frame is 240 bytes, and the two branches keep the viewing matrix in different slots of
    // it: +112 when blurred, +64 when plain. The matrix address in the expected calls therefore
    // depends on the mode.
    const u32 sp = kStackTop - 240, mtx = blurred ? sp + 112 : sp + 64;
    std::vector<std::string> expected;
    // The pre-draw callback comes before all camera set-up and receives the object; a null word
    // means no call at all.
    if (c.pre_draw) expected.push_back(call_text(0x80700000, {kGObj}));
    for (const std::string& s :
         {call_text(k::TUL_CObjSetCurrent, {kCamera}), call_text(k::TUL_StateSetZMode, {0, 7, 0}),
          call_text(k::GXSetCurrentMtx, {0}), call_text(k::TUL_CObjGetCurrent, {}),
          call_text(k::TUL_CObjGetViewingMtx, {kCamera + 0x800, mtx}), call_text(k::GXLoadPosMtxImm, {mtx, 0}),
          call_text(k::GXSetTexCoordGen2, {0, 1, 4, 60, 0, 125}), call_text(k::TUL_SetupChannel, {0x803BA1E8}),
          call_text(k::TUL_SetupChannel, {0x803BA218}), call_text(k::TUL_StateSetNumChans, {1})})
      expected.push_back(s);
    if (blurred) {
      // The clip has to be set before the drawing it limits, and a factor of exactly 0 leaves the
      // scissor call out.
      if (c.factor != 0.0f) expected.push_back(call_text(k::GXSetScissor, {0, 110, 640, 290}));
      expected.push_back(call_text(k::lb_80012994, {kImage, 0xAB, 0x40}));
    } else {
      // The same stack block at +32 is passed to lb_8001285C first and to lb_8001271C for the
      // drawing, with the colour and alpha stages set in between. The state invalidation comes
      // last, after the drawing.
      expected.push_back(call_text(k::lb_8001285C, {kImage, sp + 32}));
      expected.push_back(call_text(k::GXSetTevColor, {1}));
      expected.push_back(call_text(k::GXSetTevAlphaIn, {0, 4, 7, 1, 7}));
      expected.push_back(call_text(k::GXSetTevAlphaOp, {0, 0, 0, 0, 1, 0}));
      expected.push_back(call_text(k::lb_8001271C, {sp + 32}));
      expected.push_back(call_text(k::TUL_StateInvalidate, {2}));
    }
    // The planted list has its two TUL_SetupChannel sites at positions 8 and 9, counted from zero.
    // With four bytes per call and the return address just after it, they return to offsets 36 and
    // 40, which tells the two calls apart by site.
    EXPECT_EQ(call_texts(f, ints), expected);
    // Channel 0's set-up from the first site, channel 1's from the second.
    EXPECT_EQ(testing::return_offsets(f, fn_80013614, k::TUL_SetupChannel), (std::vector<u32>{36, 40}));
    // The blurred drawing takes the record's four floats unchanged in f1 to f4 and the factor in
    // f5.
    if (blurred) {
      const auto blur = f.calls_to(k::lb_80012994)[0];
      for (u32 i = 0; i < 4; ++i) EXPECT_EQ(blur.farg(1 + i), f64(fields[i]));
      EXPECT_EQ(blur.farg(5), f64(c.factor));
    } else {
      EXPECT_EQ(*alpha, 0xABu);
      // The plain drawing puts the image size between the record's floats: 12 and 34 in f1 and f2,
      // 160 and 120 in f3 and f4, then 1.5 and 0.5 in f5 and f6.
      const auto draw = f.calls_to(k::lb_8001271C)[0];
      const f64 args[6] = {12.0, 34.0, 160.0, 120.0, 1.5, 0.5};
      for (u32 i = 0; i < 6; ++i) EXPECT_EQ(draw.farg(1 + i), args[i]) << "f" << i + 1;
    }
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
