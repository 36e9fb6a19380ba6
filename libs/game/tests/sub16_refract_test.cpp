// The refraction effect's set-up and users count, its per-frame projection
// and screen copy, its draw set-up and class hooks, and the polygon class's
// display-list patch, on the port fixture.
#include <gtest/gtest.h>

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
// Tests enter these by address. lbRefract_8002219C and lbRefract_80021CE8 are the exception: they
// appear only as stubs beneath the set-up function.
constexpr u32 lbRefract_80021CE8 = 0x80021CE8;
constexpr u32 lbRefract_8002219C = 0x8002219C;
constexpr u32 lbRefract_800222A4 = 0x800222A4;
constexpr u32 lbRefract_8002247C = 0x8002247C;
constexpr u32 lbRefract_80022560 = 0x80022560;
constexpr u32 lbRefract_800225D4 = 0x800225D4;
constexpr u32 lbRefract_DObjDispReset = 0x80022608;
constexpr u32 fn_80022650 = 0x80022650;
constexpr u32 lbRefract_PObjLoad = 0x800226A8;
constexpr u32 fn_80022940 = 0x80022940;
constexpr u32 lbRefract_80022998 = 0x80022998;
constexpr u32 lbRefract_80022BB8 = 0x80022BB8;
constexpr u32 lbRefSetUnuse = 0x80022BD0;
}  // namespace at

namespace callee {
constexpr u32 memset = 0x80003100;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 GXSetTexCoordGen2 = 0x8033C8A8, GXSetNumTexGens = 0x8033CB78, GXPixModeSync = 0x8033CD1C;
constexpr u32 GXSetTexCopySrc = 0x8033D4C8, GXSetTexCopyDst = 0x8033D5CC, GXCopyTex = 0x8033DCBC;
constexpr u32 GXSetNumChans = 0x8033E55C, GXGetTexBufferSize = 0x8033E78C, GXInvalidateTexAll = 0x8033F270;
constexpr u32 GXSetTevIndirect = 0x8033F758, GXSetIndTexMtx = 0x8033F7F4, GXSetIndTexCoordScale = 0x8033F954;
constexpr u32 GXSetIndTexOrder = 0x8033FB28, GXSetNumIndStages = 0x8033FC60, GXSetTevDirect = 0x8033FC8C;
constexpr u32 GXSetTevColorIn = 0x8033FF68, GXSetTevAlphaIn = 0x8033FFE8, GXSetTevColorOp = 0x8034006C;
constexpr u32 GXSetTevAlphaOp = 0x8034012C, GXSetAlphaCompare = 0x8034051C, GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790, GXSetBlendMode = 0x80340C3C, GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetAlphaUpdate = 0x80340D80, GXSetZMode = 0x80340DC0, GXSetZCompLoc = 0x80340E38;
constexpr u32 GXSetDither = 0x80340F88, GXLoadTexMtxImm = 0x8034154C;
constexpr u32 MTXLightFrustum = 0x803428C0, MTXLightPerspective = 0x80342954, MTXLightOrtho = 0x80342A20;
constexpr u32 DCFlushRange = 0x8034480C, OSReport = 0x803456A8;
constexpr u32 TUL_TObjLoadDesc = 0x8035ED28, TUL_TObjSetup = 0x80360950, TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_CObjGetProjectionType = 0x8036A12C, TUL_MemAlloc = 0x8037F1E4, tulInitClassInfo = 0x80381C18;
constexpr u32 TUL_PObjGetFlags = 0x8036B8D0;
}  // namespace callee

// Four consecutive words, followed at 0x804336E0 by the matrix that the per-frame projection
// writes and the draw set-up loads.
constexpr u32 kUsers = 0x804336D0, kScreen = 0x804336D4, kImages = 0x804336D8, kTObjs = 0x804336DC;
// kRefractData holds a pointer, not the data: the tests point it at kBlock, whose first byte is
// the number of entries.
constexpr u32 kRefractData = 0x804D63E8, kBlock = 0x80640000;
// The template is a 24-byte image description. kTObjDescImage is a field inside the descriptor at
// 0x803BB1A4, 0x4C bytes in, which is why a store here changes what TUL_TObjLoadDesc is given.
constexpr u32 kTemplate = 0x803BB0F8, kTObjDescImage = 0x803BB1F0;

struct Bench {
  PortFixture f;
  Bench() { f.register_unit("vantor/lb/lbrefract"); }
  // Returns a reference, so the same call sets an argument before a run and reads the result after
  // it.
  u32& r(u32 n) { return f.cpu().regs.gpr[n]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

// ---- set-up and users

TEST(RefractSetUp, AllocatesTheScreenTextureTheArraysAndOneOffsetTexturePerEntry) {
  // Zero entries shows which work lies outside the loop; two entries shows the loop's stride and
  // what its last pass leaves behind.
  for (const u32 entries : {0u, 2u}) {
    SCOPED_TRACE(entries);
    Bench b;
    // A non-zero start makes the reset to 0 visible.
    b.f.set_u32(kUsers, 5);
    b.f.set_u32(kRefractData, kBlock);
    b.f.set_u8(kBlock, u8(entries));
    // Byte i holds 0xC0 + i, so each copied byte tells which template offset it came from.
    for (u32 i = 0; i < 24; ++i) b.f.set_u8(kTemplate + i, u8(0xC0 + i));
    b.f.set_u32(kTObjDescImage, 0xDEADBEEF);
    auto allocated = std::make_shared<u32>(0);
    // Block n is 0x80700000 + n * 0x10000, so addresses reveal the order of allocation: screen,
    // object array, image array, then one texture per entry from 0x80730000. The counter is shared
    // because the stub keeps its own copy of the lambda. The blocks serve as addresses only; the
    // memset over the screen is recorded, not carried out.
    b.f.stub(callee::TUL_MemAlloc, [allocated](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000 + 0x10000 * (*allocated)++; });
    // Both answers are two bytes a pixel: 320 * 240 * 2 = 0x25800 and 32 * 32 * 2 = 0x800. The
    // width in r3 is enough to tell the requests apart.
    b.f.stub(callee::GXGetTexBufferSize, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 320 ? 0x25800 : 0x800; });
    auto loaded = std::make_shared<u32>(0);
    b.f.stub(callee::TUL_TObjLoadDesc, [loaded](rt::Cpu& c) { c.regs.gpr[3] = 0x80760000 + 0x100 * (*loaded)++; });
    stub_all(b.f, {callee::lbArchive_LoadSymbols, callee::memset, at::lbRefract_8002219C, at::lbRefract_80021CE8});
    // Lists the call sites in code order, one word each, so the return offset of site n, counted
    // from 0, is 4 * (n + 1). The loop's calls are listed once, since every pass goes through the
    // same sites.
    sub8::plant_calls(b.f.cpu(),
                      {at::lbRefract_800222A4,
                       {callee::lbArchive_LoadSymbols, callee::GXGetTexBufferSize, callee::TUL_MemAlloc, callee::memset,
                        callee::TUL_MemAlloc, callee::TUL_MemAlloc, callee::GXGetTexBufferSize, callee::TUL_MemAlloc,
                        at::lbRefract_8002219C, at::lbRefract_80021CE8, callee::TUL_TObjLoadDesc}});
    const auto log = b.f.call(at::lbRefract_800222A4);
    // With a frame of 88 bytes, sp + 12 is the local image that one helper fills in and the next
    // one draws into its texture; both must receive the same address.
    const u32 sp = kStackTop - 88, screen = 0x80700000, tobjs = 0x80710000, images = 0x80720000;
    std::vector<std::string> expected = {
        call_text(callee::lbArchive_LoadSymbols, {0x803BB200, kRefractData, 0x803BB20C, 0}),
        call_text(callee::GXGetTexBufferSize, {320, 240, 4, 0, 0}),
        call_text(callee::TUL_MemAlloc, {0x25800}),
        call_text(callee::memset, {screen, 0, 0x25800}),
        call_text(callee::TUL_MemAlloc, {entries * 4}),
        call_text(callee::TUL_MemAlloc, {entries * 24})};
    // Each pass finishes its own texture before the next begins: size, block, image set-up,
    // contents, and last the load through the shared descriptor.
    for (u32 i = 0; i < entries; ++i) {
      const u32 image = 0x80730000 + 0x10000 * i;
      expected.push_back(call_text(callee::GXGetTexBufferSize, {32, 32, 3, 0, 0}));
      expected.push_back(call_text(callee::TUL_MemAlloc, {0x800}));
      expected.push_back(call_text(at::lbRefract_8002219C, {sp + 12, image, 3, 32, 32}));
      expected.push_back(call_text(at::lbRefract_80021CE8, {sp + 12, i}));
      expected.push_back(call_text(callee::TUL_TObjLoadDesc, {0x803BB1A4}));
    }
    // The number beside each callee says how many integer arguments to print, and the texts come
    // in call order, so this checks the sequence as well as the values.
    EXPECT_EQ(call_texts(b.f, {{callee::lbArchive_LoadSymbols, 4},
                               {callee::GXGetTexBufferSize, 5},
                               {callee::TUL_MemAlloc, 1},
                               {callee::memset, 3},
                               {at::lbRefract_8002219C, 5},
                               {at::lbRefract_80021CE8, 2},
                               {callee::TUL_TObjLoadDesc, 1}}),
              expected);
    // The screen's size and blocks from sites of their own, every offset texture's from the loop's.
    std::vector<u32> sizes{8}, blocks{12, 20, 24};
    // The first size request is site 1, offset 8, and the loop's is site 6, offset 28. Likewise
    // the allocations sit at 12, 20 and 24 before the loop and at 32 inside it, repeated once per
    // entry.
    sizes.insert(sizes.end(), entries, 28);
    blocks.insert(blocks.end(), entries, 32);
    EXPECT_EQ(testing::return_offsets(b.f, at::lbRefract_800222A4, callee::GXGetTexBufferSize), sizes);
    EXPECT_EQ(testing::return_offsets(b.f, at::lbRefract_800222A4, callee::TUL_MemAlloc), blocks);
    // A caller of a variadic function uses this bit to say whether float registers carry
    // arguments; none do here.
    EXPECT_FALSE(b.f.calls_to(callee::lbArchive_LoadSymbols)[0].float_args()) << "CR bit 6 clear";
    const auto stores = heap_stores(log);
    ASSERT_FALSE(stores.empty());
    EXPECT_EQ(stores.front(), "804336D0: 00000000") << "the users count is reset first";
    EXPECT_EQ(b.word(kUsers), 0u);
    EXPECT_EQ(b.word(kScreen), screen);
    EXPECT_EQ(b.word(kTObjs), tobjs);
    EXPECT_EQ(b.word(kImages), images);
    // Without entries the loop body never runs, so the descriptor's image field keeps its marker
    // and the template keeps its bytes, although the screen block and both arrays are still
    // allocated.
    if (!entries) {
      EXPECT_EQ(b.word(kTObjDescImage), 0xDEADBEEFu);
      EXPECT_EQ(b.word(kTemplate), 0xC0C1C2C3u);
      continue;
    }
    // One descriptor serves both loads, so it ends up pointing at entry 1, which is 24 bytes into
    // the image array.
    EXPECT_EQ(b.word(kTObjDescImage), images + 24) << "the last entry";
    for (u32 i = 0; i < entries; ++i) {
      SCOPED_TRACE(i);
      const u32 entry = images + 24 * i;
      EXPECT_EQ(b.word(tobjs + 4 * i), 0x80760000 + 0x100 * i);
      EXPECT_EQ(b.word(entry), 0x80730000 + 0x10000 * i);
      EXPECT_EQ(rt::read16(b.f.cpu(), entry + 4), 32);
      EXPECT_EQ(rt::read16(b.f.cpu(), entry + 6), 32);
      EXPECT_EQ(b.word(entry + 8), 3u);
      // The first 12 bytes of an entry are its own data pointer, size and format; the other 12
      // come from the template, 0xCC to 0xD7.
      for (u32 k = 0x0C; k < 0x18; ++k) EXPECT_EQ(rt::read8(b.f.cpu(), entry + k), u8(0xC0 + k));
    }
    // With at least one entry the template itself ends up describing the screen texture: 320 by
    // 240 in format 4, the values used to size its block.
    EXPECT_EQ(b.word(kTemplate), screen);
    EXPECT_EQ(rt::read16(b.f.cpu(), kTemplate + 4), 320);
    EXPECT_EQ(rt::read16(b.f.cpu(), kTemplate + 6), 240);
    EXPECT_EQ(b.word(kTemplate + 8), 4u);
  }
}

TEST(RefractUsers, CountRisesAndFallsAndBelowZeroIsReportedAndAsserted) {
  Bench b;
  b.f.stub(callee::OSReport);
  // The stub must not return, just as a real assertion would not; it raises a fatal error whose
  // text fatal_text_of picks up below.
  b.f.stub(guest::__assert, [](rt::Cpu&) { vozaz("assertion reported"); });
  // Two up and one down leave 1, and none of the three calls may report anything.
  b.f.call(at::lbRefract_80022BB8);
  b.f.call(at::lbRefract_80022BB8);
  b.f.call(at::lbRefSetUnuse);
  EXPECT_EQ(b.word(kUsers), 1u);
  EXPECT_TRUE(b.f.calls().empty());
  // From 1 to 0 is still allowed. The single report found at the end shows that this step was
  // silent.
  b.f.call(at::lbRefSetUnuse);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { b.f.call(at::lbRefSetUnuse); }), "assertion reported");
  // The decrement is stored before the check, so the count stays at -1 after the assertion.
  EXPECT_EQ(b.word(kUsers), 0xFFFFFFFFu);
  EXPECT_EQ(call_texts(b.f, {{callee::OSReport, 1}, {guest::__assert, 3}}),
            (std::vector<std::string>{call_text(callee::OSReport, {0x803BB2DC}),
                                      call_text(guest::__assert, {0x803BB2F4, 796, 0x804D3868})}));
}

// ---- per frame

TEST(RefractPerFrame, ProjectionFollowsTheCamerasTypeWhileThereAreUsers) {
  constexpr u32 kCamera = 0x80650000;
  // A callee of 0 stands for no call at all. The floats are the expected f1 onwards, in register
  // order.
  struct Case {
    const char* name;
    u32 users, type, callee;
    std::vector<f64> floats;
  };
  // Type 2 is the frustum and type 1 the perspective; 0 and 3 both come out orthographic, so that
  // is the fallback. The negative count still projects, which means the guard asks for non-zero,
  // not for positive.
  const Case cases[] = {
      {"no users", 0, 2, 0, {}},
      {"frustum", 1, 2, callee::MTXLightFrustum, {3.0, -3.0, -4.0, 4.0, 0.125, 0.5, -0.5, 0.5}},
      {"perspective", 2, 1, callee::MTXLightPerspective, {3.0, -3.0, 0.5, -0.5, 0.5, 0.5}},
      {"orthographic 0", 1, 0, callee::MTXLightOrtho, {3.0, -3.0, -4.0, 4.0, 0.5, -0.5, 0.5, 0.5}},
      {"orthographic 3, negative users",
       0xFFFFFFFF,
       3,
       callee::MTXLightOrtho,
       {3.0, -3.0, -4.0, 4.0, 0.5, -0.5, 0.5, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    b.f.set_u32(kUsers, c.users);
    // Only the frustum takes this word; it shows up as 0.125 in f5.
    b.f.set_f32(kCamera + 0x38, 0.125f);
    const f32 params[4] = {3.0f, -3.0f, -4.0f, 4.0f};
    for (u32 i = 0; i < 4; ++i) b.f.set_f32(kCamera + 0x40 + 4 * i, params[i]);
    b.f.stub(callee::TUL_CObjGetProjectionType, [t = c.type](rt::Cpu& cpu) { cpu.regs.gpr[3] = t; });
    auto stack_word = std::make_shared<u32>(0);
    // Eight floats travel in f1 to f8, so the frustum's ninth goes on the stack at sp + 8. It has
    // to be read inside the stub, while the caller's frame is still live.
    b.f.stub(callee::MTXLightFrustum,
             [stack_word](rt::Cpu& cpu) { *stack_word = rt::read32(cpu, cpu.regs.gpr[1] + 8); });
    stub_all(b.f, {callee::MTXLightPerspective, callee::MTXLightOrtho});
    b.r(3) = kCamera;
    b.f.call(at::lbRefract_8002247C);
    // With no users even the camera's type is not asked for.
    if (!c.callee) {
      EXPECT_TRUE(b.f.calls().empty());
      continue;
    }
    ASSERT_EQ(b.f.calls().size(), 2u);
    EXPECT_EQ(b.f.calls()[0].arg(3), kCamera);
    const auto& m = b.f.calls()[1];
    EXPECT_EQ(m.target, c.callee);
    // The matrix goes to the same address that the draw set-up later loads under id 67.
    EXPECT_EQ(m.arg(3), 0x804336E0u);
    for (std::size_t i = 0; i < c.floats.size(); ++i) EXPECT_EQ(m.farg(u32(i + 1)), c.floats[i]) << "f" << i + 1;
    if (c.callee == callee::MTXLightFrustum) {
      // 0x3F000000 is 0.5 as a single, the last of the nine arguments.
      EXPECT_EQ(*stack_word, 0x3F000000u);
      EXPECT_EQ(m.sp, kStackTop - 32);
    }
  }
}

TEST(RefractPerFrame, ScreenCopyTakesTheWholeFrameIntoTheScreenTextureWhileThereAreUsers) {
  for (const u32 users : {0u, 1u}) {
    SCOPED_TRACE(users);
    Bench b;
    b.f.set_u32(kUsers, users);
    b.f.set_u32(kScreen, 0x80680000);
    // Order matters here: the copy has to be complete before the pixel sync is of use, and the
    // texture cache is dropped last so that later sampling reads the new screen and not stale
    // texels.
    stub_all(b.f, {callee::GXSetTexCopySrc, callee::GXSetTexCopyDst, callee::GXCopyTex, callee::GXPixModeSync,
                   callee::GXInvalidateTexAll});
    b.f.call(at::lbRefract_80022560);
    // The source is 640 by 480 and the destination 320 by 240, matching the block allocated at
    // set-up. The final 1 is the mipmap flag, which halves the image in each direction during the
    // copy.
    const std::vector<std::string> expected =
        users
            ? std::vector<std::string>{call_text(callee::GXSetTexCopySrc, {0, 0, 640, 480}),
                                       call_text(callee::GXSetTexCopyDst, {320, 240, 4, 1}),
                                       call_text(callee::GXCopyTex, {0x80680000, 0}),
                                       call_text(callee::GXPixModeSync, {}), call_text(callee::GXInvalidateTexAll, {})}
            : std::vector<std::string>{};
    EXPECT_EQ(call_texts(b.f, {{callee::GXSetTexCopySrc, 4}, {callee::GXSetTexCopyDst, 4}, {callee::GXCopyTex, 2}}),
              expected);
  }
}

// ---- draw set-up and class hooks

TEST(RefractDraw, SetUpProgramsTheTextureGeneratorsOneTevStageAndOneIndirectStage) {
  // Flag 0x08000000 switches the depth comparison from 3, less or equal, to 7, always. Flag
  // 0x20000000 turns depth writes off. The four cases cover both bits independently, so 0x28000000
  // gives 7 and 0.
  struct Case {
    u32 flags;
    u32 compare, update;
  };
  for (const Case& c : {Case{0, 3, 1}, Case{0x28000000, 7, 0}, Case{0x20000000, 3, 0}, Case{0x08000000, 7, 1}}) {
    SCOPED_TRACE(fmt::format("{:08X}", c.flags));
    Bench b;
    b.f.set_u32(kTObjs, 0x80690000);
    // Entry 3 of the object array, matching the index passed in r5.
    b.f.set_u32(0x80690000 + 4 * 3, 0x806A0300);
    // Pairs each callee with its count of integer arguments. The order matters too: it doubles as
    // the order of the call sites planted below, so a new step must be inserted at its place in
    // the sequence.
    const std::vector<std::pair<u32, u32>> ints = {{callee::TUL_TObjSetup, 1},     {callee::GXSetNumTexGens, 1},
                                                   {callee::GXSetTexCoordGen2, 6}, {callee::GXLoadTexMtxImm, 3},
                                                   {callee::GXSetNumChans, 1},     {callee::GXSetNumTevStages, 1},
                                                   {callee::GXSetTevOrder, 4},     {callee::GXSetTevColorIn, 5},
                                                   {callee::GXSetTevAlphaIn, 5},   {callee::GXSetTevColorOp, 6},
                                                   {callee::GXSetTevAlphaOp, 6},   {callee::GXSetNumIndStages, 1},
                                                   {callee::GXSetIndTexOrder, 3},  {callee::GXSetIndTexCoordScale, 3},
                                                   {callee::GXSetIndTexMtx, 3},    {callee::GXSetTevIndirect, 8},
                                                   {callee::GXSetColorUpdate, 1},  {callee::GXSetAlphaUpdate, 1},
                                                   {callee::GXSetZMode, 3},        {callee::GXSetZCompLoc, 1},
                                                   {callee::GXSetBlendMode, 4},    {callee::GXSetAlphaCompare, 5},
                                                   {callee::GXSetDither, 1}};
    auto indirect_stack = std::make_shared<std::vector<u32>>();
    // GXSetTevIndirect is left out because its last two arguments do not fit in registers; the
    // stub after this loop reads them from the caller's stack.
    for (const auto& [addr, n] : ints)
      if (addr != callee::GXSetTevIndirect) b.f.stub(addr);
    b.f.stub(callee::GXSetTevIndirect, [indirect_stack](rt::Cpu& cpu) {
      *indirect_stack = {rt::read32(cpu, cpu.regs.gpr[1] + 8), rt::read32(cpu, cpu.regs.gpr[1] + 12)};
    });
    // Stale words where the two stack arguments go.
    b.f.set_u32(kStackTop - 40 + 8, 0xEEEEEEEE);
    b.f.set_u32(kStackTop - 40 + 12, 0xEEEEEEEE);
    // No expected call carries this value, so it would show at once if the first argument leaked
    // into one.
    b.r(3) = 0x12345678;
    b.r(4) = c.flags;
    b.r(5) = 3;
    std::vector<u32> code;  // the calls at their guest sites, in the order of the steps
    for (const auto& [addr, n] : ints) {
      code.push_back(addr);
      // These two are called twice in a row, each time from a site of its own, so they need two
      // entries. That puts them at sites 2, 3 and 4, 5, hence the return offsets 12, 16 and 20,
      // 24.
      if (addr == callee::GXSetTexCoordGen2 || addr == callee::GXLoadTexMtxImm) code.push_back(addr);
    }
    sub8::plant_calls(b.f.cpu(), {at::lbRefract_80022998, code});
    b.f.call(at::lbRefract_80022998);
    // Texture coordinate 0 before 1, the texture matrix before the projection.
    EXPECT_EQ(testing::return_offsets(b.f, at::lbRefract_80022998, callee::GXSetTexCoordGen2),
              (std::vector<u32>{12, 16}));
    EXPECT_EQ(testing::return_offsets(b.f, at::lbRefract_80022998, callee::GXLoadTexMtxImm),
              (std::vector<u32>{20, 24}));
    // The pieces must agree with one another: coordinate 0 names matrix 64 and coordinate 1 names
    // 67, the ids the two loads then fill, and the indirect matrix is set in slot 1 before the
    // stage that uses it.
    EXPECT_EQ(call_texts(b.f, ints),
              (std::vector<std::string>{call_text(callee::TUL_TObjSetup, {0x806A0300}),
                                        call_text(callee::GXSetNumTexGens, {2}),
                                        call_text(callee::GXSetTexCoordGen2, {0, 0, 1, 30, 1, 64}),
                                        call_text(callee::GXSetTexCoordGen2, {1, 0, 0, 0, 0, 67}),
                                        call_text(callee::GXLoadTexMtxImm, {0x803BB0B0, 64, 0}),
                                        call_text(callee::GXLoadTexMtxImm, {0x804336E0, 67, 0}),
                                        call_text(callee::GXSetNumChans, {0}),
                                        call_text(callee::GXSetNumTevStages, {1}),
                                        call_text(callee::GXSetTevOrder, {0, 1, 1, 0xFF}),
                                        call_text(callee::GXSetTevColorIn, {0, 15, 15, 15, 8}),
                                        call_text(callee::GXSetTevAlphaIn, {0, 7, 7, 7, 4}),
                                        call_text(callee::GXSetTevColorOp, {0, 0, 0, 0, 0, 0}),
                                        call_text(callee::GXSetTevAlphaOp, {0, 0, 0, 0, 0, 0}),
                                        call_text(callee::GXSetNumIndStages, {1}),
                                        call_text(callee::GXSetIndTexOrder, {0, 0, 0}),
                                        call_text(callee::GXSetIndTexCoordScale, {0, 0, 0}),
                                        call_text(callee::GXSetIndTexMtx, {1, 0x803BB0E0, 1}),
                                        call_text(callee::GXSetTevIndirect, {0, 0, 0, 3, 1, 0, 0, 0}),
                                        call_text(callee::GXSetColorUpdate, {1}),
                                        call_text(callee::GXSetAlphaUpdate, {0}),
                                        call_text(callee::GXSetZMode, {1, c.compare, c.update}),
                                        call_text(callee::GXSetZCompLoc, {1}),
                                        call_text(callee::GXSetBlendMode, {0, 1, 0, 15}),
                                        call_text(callee::GXSetAlphaCompare, {7, 0, 1, 7, 0}),
                                        call_text(callee::GXSetDither, {0})}));
    // Zeros prove that both words were really written, since the stack was filled with 0xEEEEEEEE
    // beforehand.
    EXPECT_EQ(*indirect_stack, (std::vector<u32>{0, 0}));
  }
}

TEST(RefractDraw, ResetsPutTevStageZeroBackToDirectTexturing) {
  const std::vector<std::pair<u32, u32>> ints = {
      {callee::GXSetTevDirect, 1}, {callee::GXSetNumIndStages, 1}, {callee::TUL_StateInvalidate, 1}, {0x80660000, 4}};
  // Shared by both halves: the plain reset makes just these calls, the class hook makes them after
  // its parent's method.
  const std::vector<std::string> reset = {call_text(callee::GXSetTevDirect, {0}),
                                          call_text(callee::GXSetNumIndStages, {0}),
                                          call_text(callee::TUL_StateInvalidate, {0xFFFFFFFF})};
  {
    Bench b;
    stub_all(b.f, {callee::GXSetTevDirect, callee::GXSetNumIndStages, callee::TUL_StateInvalidate});
    b.f.call(at::lbRefract_800225D4);
    EXPECT_EQ(call_texts(b.f, ints), reset);
  }
  Bench b;
  stub_all(b.f, {callee::GXSetTevDirect, callee::GXSetNumIndStages, callee::TUL_StateInvalidate, 0x80660000});
  // The parent class is at 0x80405450 and its method slot 0x3C further on. The low two bits set in
  // the pointer are dropped by the branch, so the stub at 0x80660000 is reached.
  b.f.set_u32(0x8040548C, 0x80660003);
  for (u32 i = 0; i < 4; ++i) b.r(3 + i) = 0x80670000 + i;
  b.f.call(at::lbRefract_DObjDispReset);
  // The parent comes first, with all four arguments unchanged. Resetting before it would take away
  // the indirect stage while the object is still being drawn.
  std::vector<std::string> expected = {call_text(0x80660000, {0x80670000, 0x80670001, 0x80670002, 0x80670003})};
  for (const std::string& s : reset) expected.push_back(s);
  EXPECT_EQ(call_texts(b.f, ints), expected);
}

TEST(RefractDraw, ClassInitialisersDeriveTheClassesAndInstallTheirMethods) {
  struct Case {
    u32 fn;
    std::vector<u32> args;
    u32 slot, method;
  };
  // Each hook goes into the slot its parent uses: 0x803BB218 + 0x3C = 0x803BB254 for the display
  // method, and 0x803BB25C + 0x44 = 0x803BB2A0 for the load method. The methods are the addresses
  // of lbRefract_DObjDispReset and lbRefract_PObjLoad.
  const Case cases[] = {
      {at::fn_80022650, {0x803BB218, 0x80405450, 0x803BB2A4, 0x803BB2BC, 68, 24}, 0x803BB254, 0x80022608},
      {at::fn_80022940, {0x803BB25C, 0x80406398, 0x803BB2A4, 0x803BB2CC, 72, 24}, 0x803BB2A0, 0x800226A8}};
  for (const Case& c : cases) {
    Bench b;
    b.f.stub(callee::tulInitClassInfo);
    const auto log = b.f.call(c.fn);
    EXPECT_EQ(call_texts(b.f, {{callee::tulInitClassInfo, 6}}),
              std::vector<std::string>{call_text(callee::tulInitClassInfo, c.args)});
    // Exactly one store to the heap is expected, since the stubbed class set-up writes nothing
    // itself.
    EXPECT_EQ(heap_stores(log), std::vector<std::string>{fmt::format("{:08X}: {:08X}", c.slot, c.method)});
  }
}

// ---- display-list patch

constexpr u32 kPolygon = 0x80680000, kDescriptor = 0x80681000, kAttributes = 0x80682000, kList = 0x80683000;

TEST(RefractPolygon, LoadPatchesTheLastTextureMatrixIndexOfEachVertex) {
  // Three words of a 24-byte attribute entry, at offsets 0, 4 and 12; the rest of the entry is not
  // set by this test.
  struct Attr {
    u32 attr, type, comp;
  };
  // An empty expected list and one equal to the input differ: the first also demands that no flush
  // takes place, the second that one does.
  struct Case {
    const char* name;
    u32 parent_result, flags;
    std::vector<Attr> layout;
    std::vector<u8> list;      // the display list (one 32-byte block)
    std::vector<u8> expected;  // the list afterwards; empty: untouched and not flushed
    u32 result;
  };
  // Opcode 0x90, the count 2 as a 16-bit number, then two vertices of 7 bytes each, 0x11 to 0x77
  // and 0xA1 to 0xA7, and a 0 that ends the list.
  const std::vector<u8> two_vertices = {0x90, 0x00, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66,
                                        0x77, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0x00};
  // In the 16-bit index case a vertex takes 1 + 1 + 1 + 2 + 2 = 7 bytes. Its byte 0, the matrix
  // index, is copied over byte 2, so 0x33 becomes 0x11 and, 7 bytes later, 0xA3 becomes 0xA1. With
  // a texture index only at byte 1, or with no attribute 0, nothing is patched.
  const Case cases[] = {
      {"parent load fails", 7, 0x2000, {{0, 0, 0}}, two_vertices, {}, 7},
      {"not a patched polygon",
       0,
       0x1000,
       {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {9, 3, 0}, {10, 3, 0}},
       two_vertices,
       {},
       0},
      {"texture index at 1 is too early", 0, 0x2000, {{0, 1, 0}, {1, 1, 0}, {9, 3, 0}}, two_vertices, {}, 0},
      {"no matrix index", 0, 0x2000, {{9, 3, 0}, {1, 1, 0}, {2, 1, 0}}, two_vertices, {}, 0},
      {"matrix, two texture indices, position and normal by 16-bit index",
       0,
       0x2000,
       {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {9, 3, 0}, {10, 3, 0}},
       two_vertices,
       {0x90, 0x00, 0x02, 0x11, 0x22, 0x11, 0x44, 0x55, 0x66, 0x77, 0xA1, 0xA2, 0xA1, 0xA4, 0xA5, 0xA6, 0xA7, 0x00},
       0},
      {"colour sizes",
       0,
       0x2000,
       {{0, 1, 0}, {11, 1, 5}, {12, 2, 0}, {3, 1, 0}, {11, 1, 1}},
       {0x98, 0x00, 0x01, 0x5A, 0x01, 0x02, 0x03, 0x04, 0x05},
       {0x98, 0x00, 0x01, 0x5A, 0x01, 0x5A, 0x03, 0x04, 0x05},
       0},
      {"a NOP first ends the walk",
       0,
       0x2000,
       {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {9, 3, 0}},
       {0x00, 0x90, 0x00, 0x01, 1, 2, 3},
       {0x00, 0x90, 0x00, 0x01, 1, 2, 3},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    // The parent's load slot, 0x80406398 + 0x44. As with the display method, the low bit of the
    // pointer does not change where the branch lands.
    b.f.set_u32(0x804063DC, 0x80690001);
    b.f.stub(0x80690000, [r = c.parent_result](rt::Cpu& cpu) { cpu.regs.gpr[3] = r; });
    // The extra bit makes sure the polygon's kind is picked out of the flags and not compared with
    // the whole word.
    b.f.stub(callee::TUL_PObjGetFlags, [fl = c.flags](rt::Cpu& cpu) { cpu.regs.gpr[3] = fl | 0x40000000; });
    b.f.stub(callee::DCFlushRange);
    for (u32 i = 0; i < c.layout.size(); ++i) {
      b.f.set_u32(kAttributes + 24 * i, c.layout[i].attr);
      b.f.set_u32(kAttributes + 24 * i + 4, c.layout[i].type);
      b.f.set_u32(kAttributes + 24 * i + 12, c.layout[i].comp);
    }
    // Attribute 255 ends the layout; without it the walk would run on into whatever follows.
    b.f.set_u32(kAttributes + 24 * u32(c.layout.size()), 255);
    b.f.set_u32(kDescriptor + 0x08, kAttributes);
    // The list's length in 32-byte blocks, so 1 here gives the flush of 32 bytes checked at the
    // end.
    b.f.set_u16(kDescriptor + 0x0E, 1);
    b.f.set_u32(kDescriptor + 0x10, kList);
    b.f.set_bytes(kList, c.list);
    b.r(3) = kPolygon;
    b.r(4) = kDescriptor;
    b.f.call(at::lbRefract_PObjLoad);
    // A failing parent's answer, 7, is handed back as it is.
    EXPECT_EQ(b.r(3), c.result);
    const auto parent = b.f.calls_to(0x80690000);
    ASSERT_EQ(parent.size(), 1u);
    EXPECT_EQ(parent[0].arg(3), kPolygon);
    EXPECT_EQ(parent[0].arg(4), kDescriptor);
    // After a failed parent load the polygon's flags are not even read.
    EXPECT_EQ(b.f.calls_to(callee::TUL_PObjGetFlags).size(), c.parent_result ? 0u : 1u);
    std::vector<u8> list;
    for (u32 i = 0; i < c.list.size(); ++i) list.push_back(rt::read8(b.f.cpu(), kList + i));
    EXPECT_EQ(list, c.expected.empty() ? c.list : c.expected);
    const auto flush = b.f.calls_to(callee::DCFlushRange);
    // The graphics processor reads the list from memory and not through the CPU's cache, so a
    // patched list must be flushed, once and over its whole length. The list that starts with a
    // NOP is flushed too, although no byte in it changed.
    ASSERT_EQ(flush.size(), c.expected.empty() ? 0u : 1u);
    if (!flush.empty()) {
      EXPECT_EQ(flush[0].arg(3), kList);
      EXPECT_EQ(flush[0].arg(4), 32u);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
