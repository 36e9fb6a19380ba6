// The easy intro's render callbacks on the port fixture: the capture that
// shows one copy at a time and copies it out, the second camera's two
// callbacks with their render links, the sprite camera's depth quad and its
// GX set-up and vertices, and the copies' player slots with the arguments
// the guest tables give no count for.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::gm_intro_easy_render {
namespace {

namespace at {
// Runs ported guest functions against stubbed callees and checks which calls they make, in what
// order, with which arguments and from which call site. A test first plants the callees' sites in
// the guest function, then seeds guest memory and registers, calls the function and compares the
// recorded calls with a list built by hand. The order of planting matters, because return offsets
// such as 8 and 12 follow from it. The capture and the second camera's callbacks share the camera
// object, the copy-count byte and a stub whose r3 result decides whether the camera became
// current.
constexpr u32 Camera_800313E0 = 0x800313E0;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_80032828 = 0x80032828;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_SetModelScale = 0x80033B3C;
constexpr u32 Player_SetFlagsBit5 = 0x800359A8;
constexpr u32 Player_800366DC = 0x800366DC;
constexpr u32 Player_80037054 = 0x80037054;
constexpr u32 fn_801851C0 = 0x801851C0;
constexpr u32 fn_801852FC = 0x801852FC;
constexpr u32 fn_80185408 = 0x80185408;
constexpr u32 fn_8018564C = 0x8018564C;
constexpr u32 fn_8018569C = 0x8018569C;
constexpr u32 fn_8018575C = 0x8018575C;
constexpr u32 GXSetVtxDesc = 0x8033BF00;
constexpr u32 GXClearVtxDesc = 0x8033C3C8;
constexpr u32 GXSetVtxAttrFmt = 0x8033C414;
constexpr u32 GXSetNumTexGens = 0x8033CB78;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 GXSetCullMode = 0x8033D350;
constexpr u32 GXSetNumChans = 0x8033E55C;
constexpr u32 GXSetChanCtrl = 0x8033E5A8;
constexpr u32 GXSetTevOp = 0x8033FDC4;
constexpr u32 GXSetAlphaCompare = 0x8034051C;
constexpr u32 GXSetTevOrder = 0x803405F0;
constexpr u32 GXSetNumTevStages = 0x80340790;
constexpr u32 GXSetBlendMode = 0x80340C3C;
constexpr u32 GXSetColorUpdate = 0x80340D40;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 GXSetProjection = 0x803412BC;
constexpr u32 GXLoadPosMtxImm = 0x80341494;
constexpr u32 GXSetCurrentMtx = 0x80341510;
constexpr u32 MTXOrtho = 0x80342CBC;
constexpr u32 TUL_ImageDescCopyFromEFB = 0x80361374;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_SObjLib_803A54EC = 0x803A54EC;
}  // namespace at

// Guest addresses of single bytes: they are seeded with set_u8, so a neighbour such as the
// captured flag right after the count must not be overwritten by a wider store.
constexpr u32 kCount = 0x80473688, kCaptured = 0x80473689, kKindB = 0x8047369C, kFlagB = 0x804736A8;
constexpr u32 kCamera = 0x80C00000, kCObj = 0x80C00100;

// Takes register numbers, so 3 is the first integer argument, and prints values without leading
// zeros, unlike the eight-digit text of call_text. Float arguments are counted from the first
// float register and follow the integers.
std::string line(const testing::StubCall& c, std::vector<u32> ints, u32 floats = 0) {
  std::string args;
  for (const u32 r : ints) args += fmt::format("{}{:X}", args.empty() ? "" : ", ", c.arg(r));
  for (u32 k = 0; k < floats; ++k) args += fmt::format("{}{}", args.empty() ? "" : ", ", c.f[k]);
  return fmt::format("{:08X}({})", c.target, args);
}
// The calls with the argument registers the steps pass.
std::vector<std::string> lines(const testing::PortFixture& f) {
  // Maps a callee to its integer registers and its number of floats. Camera_800313E0 lists r3, r5
  // and r6, so the content of r4 is not compared for it.
  const std::map<u32, std::pair<std::vector<u32>, u32>> args = {
      {at::Player_800366DC, {{3, 4}, 0}},
      {at::Camera_800313E0, {{3, 5, 6}, 0}},
      {at::TUL_ImageDescCopyFromEFB, {{3, 4, 5, 6, 7}, 0}},
      {at::Player_SetPadPort, {{3, 4}, 0}},
      {at::Player_SetCostumeId, {{3, 4}, 0}},
      {at::Player_SetFacingDirection, {{3}, 1}},
      {at::Player_SetModelScale, {{3}, 1}},
      {at::Player_SetFlagsBit5, {{3, 4}, 0}}};
  std::vector<std::string> out;
  for (const auto& c : f.calls()) {
    const auto it = args.find(c.target);
    // A callee without an entry falls back to call_text, which is why expected lists mix short
    // values such as "1" with padded ones such as "00000001".
    out.push_back(it != args.end() ? line(c, it->second.first, it->second.second) : testing::call_text(c));
  }
  return out;
}

struct GmIntroEasyRender : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_1832");
    // The word at 0x28 of the camera object is what the callbacks must hand to TUL_CObjSetCurrent;
    // each test that makes that call expects kCObj as its argument.
    f.set_u32(kCamera + 0x28, kCObj);
  }
};

TEST_F(GmIntroEasyRender, TheCaptureShowsOneCopyAtATimeAndCopiesItOut) {
  // Sites take one word each in list order, and a return offset is four bytes past its site. The
  // current call is word 0, so the two Player_800366DC sites return at 8 and 12, and the two image
  // copies, words 5 and 6, return at 24 and 28.
  stub_and_plant_copies(f, at::fn_801852FC,
                        {{at::TUL_CObjSetCurrent, 1}, {at::Player_800366DC, 2}, {at::Camera_800313E0, 1},
                         {at::TUL_StateInvalidate, 1}, {at::TUL_ImageDescCopyFromEFB, 2}, {at::TUL_CObjEndCurrent, 1}});
  // The result 0x100 has a zero low byte, so a test of that byte alone would wrongly skip the
  // drawing. With no copies the camera is still made current and ended, with nothing between; with
  // a result of 0 nothing follows the first call.
  const struct {
    u8 count;
    u32 current;
  } cases[] = {{2, 1}, {3, 0x100}, {0, 1}, {3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{} copies, current {}", c.count, c.current));
    f.clear_calls();
    // Stubbed anew for each case because the result comes from the case; the reference stays valid
    // as the call is made within the same pass of the loop.
    f.stub(at::TUL_CObjSetCurrent, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.current; });
    f.set_u8(kCount, c.count);
    // Cleared before the call, so the 1 read back at the end must have been stored by this run.
    f.set_u8(kCaptured, 0);
    f.cpu().regs.gpr[3] = kCamera;
    f.call(at::fn_801852FC);
    std::vector<std::string> expected = {fmt::format("80368458({:08X})", kCObj)};
    // The sites: the copy shown (8) and the others hidden (12); the colour copy (24), then the depth copy (28).
    std::vector<u32> shown_at, copied_at;
    if (c.current != 0) {
      for (u32 j = 0; j < c.count; ++j) {
        // Slot 0 is included and stays hidden throughout. With two copies the first pass gives 0,
        // 1, 0 for slots 0 to 2 and the second gives 0, 0, 1.
        for (u32 i = 0; i <= c.count; ++i) {
          expected.push_back(fmt::format("800366DC({:X}, {:X})", i, i == j + 1 ? 1 : 0));
          shown_at.push_back(i == j + 1 ? 8 : 12);
        }
        expected.push_back(fmt::format("800313E0({:X}, 0, 1)", kCamera));
        expected.push_back("80361FC4(FFFFFFFF)");
        // Image descriptors are 24 bytes apart. Three colour ones fill 0x804735E8 up to
        // 0x80473630, where the depth ones begin, so copy j uses the same index in both rows. The
        // last two arguments tell the copies apart: 0, 0 for colour and 1, 1 for depth.
        expected.push_back(fmt::format("80361374({:X}, 82, 0, 0, 0)", 0x804735E8 + 24 * j));
        expected.push_back(fmt::format("80361374({:X}, 82, 0, 1, 1)", 0x80473630 + 24 * j));
        copied_at.insert(copied_at.end(), {24, 28});
      }
      expected.push_back("80368608()");
    }
    EXPECT_EQ(lines(f), expected);
    EXPECT_EQ(testing::return_offsets(f, at::fn_801852FC, at::Player_800366DC), shown_at);
    EXPECT_EQ(testing::return_offsets(f, at::fn_801852FC, at::TUL_ImageDescCopyFromEFB), copied_at);
    EXPECT_EQ(rt::read8(f.cpu(), kCaptured), 1u) << "set whether or not the camera was made current";
  }
}

TEST_F(GmIntroEasyRender, TheSecondCamerasCallbacksDrawLinks0And12) {
  // Both callbacks get the same planted layout, although the second one makes no slot calls, so
  // one set of expected offsets serves them both.
  for (const u32 fn : {at::fn_8018569C, at::fn_8018575C})
    stub_and_plant_copies(f, fn,
                          {{at::TUL_CObjSetCurrent, 1}, {at::Player_800366DC, 2}, {at::Camera_800313E0, 1},
                           {at::TUL_GObj_80390ED0, 1}, {at::TUL_CObjEndCurrent, 1}});
  // A count of 0 still shows slot 0 through the first callback. The result 0x80000000 is negative
  // when read as signed, so the check on it has to be for non-zero and not for greater than zero.
  const struct {
    u32 fn;
    u32 current;
    u8 count;
    bool shows_slot_0;
  } cases[] = {{at::fn_8018569C, 1, 2, true}, {at::fn_8018569C, 1, 0, true}, {at::fn_8018569C, 0, 2, false},
               {at::fn_8018575C, 0x80000000, 3, false}, {at::fn_8018575C, 0, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X} current {} copies {}", c.fn, c.current, c.count));
    f.clear_calls();
    f.stub(at::TUL_CObjSetCurrent, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.current; });
    f.set_u8(kCount, c.count);
    // Marker values: when the camera does not become current, both words must keep them, which
    // proves the render links were not written.
    f.set_u32(kCamera + 0x20, 0xAAAAAAAA);
    f.set_u32(kCamera + 0x24, 0xBBBBBBBB);
    f.cpu().regs.gpr[3] = kCamera;
    f.call(c.fn);
    std::vector<std::string> expected = {fmt::format("80368458({:08X})", kCObj)};
    std::vector<u32> shown_at;  // slot 0 shown from the first site (8), the others hidden from the second (12)
    if (c.current != 0) {
      if (c.shows_slot_0)
        for (u32 i = 0; i <= c.count; ++i) {
          expected.push_back(fmt::format("800366DC({:X}, {:X})", i, i == 0 ? 1 : 0));
          shown_at.push_back(i == 0 ? 8 : 12);
        }
      // The camera call and the draw come after the slots are set, since the draw has to see slot
      // 0 shown and the others hidden.
      expected.push_back(fmt::format("800313E0({:X}, 0, 1)", kCamera));
      expected.push_back(fmt::format("80390ED0({:08X}, 00000007)", kCamera));
      expected.push_back("80368608()");
    }
    EXPECT_EQ(lines(f), expected);
    EXPECT_EQ(rt::read32(f.cpu(), kCamera + 0x20), c.current ? 0u : 0xAAAAAAAAu);
    // Low word of the link mask, with the high word at 0x20 cleared: bit 0 gives 1 and bit 12
    // gives 0x1000, together 0x1001.
    EXPECT_EQ(rt::read32(f.cpu(), kCamera + 0x24), c.current ? 0x1001u : 0xBBBBBBBBu);
    EXPECT_EQ(testing::return_offsets(f, c.fn, at::Player_800366DC), shown_at);
  }
}

TEST_F(GmIntroEasyRender, TheSpriteCameraFillsTheDepthQuadThenDrawsTheSprites) {
  // The depth quad is planted first and must be called first, ahead of the sprites that are drawn
  // in the second call.
  stub_and_plant_copies(f, at::fn_8018564C, {{at::fn_80185408, 1}, {at::TUL_SObjLib_803A54EC, 1}});
  f.cpu().regs.gpr[3] = kCamera;
  f.call(at::fn_8018564C);
  const auto& calls = f.calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].target, at::fn_80185408);
  EXPECT_EQ(calls[0].arg(3), 0x00FC8000u);
  // The quad takes its two y values before its two x values, so this is y from 0 to 480 and x from
  // 200 to 640.
  EXPECT_EQ((std::vector<f64>{calls[0].farg(1), calls[0].farg(2), calls[0].farg(3), calls[0].farg(4)}),
            (std::vector<f64>{0.0, 480.0, 200.0, 640.0}));
  // The stack pointer seen by the callee shows that the caller has opened a frame of 24 bytes, as
  // the guest function does.
  EXPECT_EQ(calls[0].sp, testing::kStackTop - 24);
  EXPECT_EQ(testing::call_text(calls[1]), fmt::format("803A54EC({:08X}, 00000007)", kCamera));
}

TEST_F(GmIntroEasyRender, TheDepthQuadsStateAndVertices) {
  // The list is the call order and also the site order. GXSetColorUpdate stands in it twice, as
  // words 10 and 19, so its sites return at 4 * 10 + 4 = 44 and 4 * 19 + 4 = 80.
  const std::vector<u32> gx = {at::GXSetNumChans, at::GXSetChanCtrl, at::GXSetNumTexGens, at::GXSetZMode,
                               at::GXSetNumTevStages, at::GXSetTevOrder, at::GXSetTevOp, at::GXSetCullMode,
                               at::GXSetAlphaCompare, at::GXSetBlendMode, at::GXSetColorUpdate, at::GXClearVtxDesc,
                               at::GXSetVtxAttrFmt, at::GXSetVtxDesc, at::GXLoadPosMtxImm, at::GXSetCurrentMtx,
                               at::MTXOrtho, at::GXSetProjection, at::GXBegin, at::GXSetColorUpdate,
                               at::TUL_StateInvalidate};
  for (const u32 callee : gx) f.stub(callee);
  plant_calls(f, at::fn_80185408, gx);
  std::vector<std::size_t> writes_at_colour_update;
  // Replaces the plain stub and notes how many hardware writes were logged at each colour update,
  // which places the vertices relative to the two calls.
  f.stub(at::GXSetColorUpdate, [&](rt::Cpu&) { writes_at_colour_update.push_back(f.mmio_log.size()); });
  // y values f1, f2; x values f3, f4: doubles that no single holds, a NaN
  // whose payload shortens. Each goes out as the guest's stfs stores it: cut
  // to single in the console's mode, rounded in the host's.
  const f64 y0 = 0.1, y1 = std::bit_cast<f64>(0x7FF8000020000000ull), x0 = -2.5, x1 = 1e30;
  // The second half of each paired register holds 9.0, a value that appears in no expected vertex,
  // so using the wrong half would show.
  f.cpu().regs.fpr[1] = {y0, 9.0};
  f.cpu().regs.fpr[2] = {y1, 9.0};
  f.cpu().regs.fpr[3] = {x0, 9.0};
  f.cpu().regs.fpr[4] = {x1, 9.0};
  f.call(at::fn_80185408);
  // The function's frame is 160 bytes, and the projection matrix lies 0x1C into it; the same
  // address must go to MTXOrtho and then to GXSetProjection.
  const u32 sp = testing::kStackTop - 160;
  EXPECT_EQ(testing::call_texts(f),
            (std::vector<std::string>{
                "8033E55C(00000001)",
                "8033E5A8(00000004, 00000000, 00000000, 00000001, 00000000, 00000000, 00000002)",
                "8033CB78(00000000)", "80340DC0(00000001, 00000003, 00000001)", "80340790(00000001)",
                "803405F0(00000000, 000000FF, 000000FF, 000000FF)", "8033FDC4(00000000, 00000004)",
                "8033D350(00000000)", "8034051C(00000007, 00000000, 00000001, 00000007, 00000000)",
                "80340C3C(00000000, 00000004, 00000005, 00000000)", "80340D40(00000000)", "8033C3C8()",
                "8033C414(00000000, 00000009, 00000001, 00000004, 00000000)", "8033BF00(00000009, 00000001)",
                "80341494(80406DF0, 00000000)", "80341510(00000000)",
                fmt::format("80342CBC({:08X}, 0, 480, 0, 640, 0, 5000)", sp + 0x1C),
                fmt::format("803412BC({:08X}, 00000001)", sp + 0x1C), "8033D0DC(00000080, 00000000, 00000004)",
                "80340D40(00000001)", "80361FC4(FFFFFFFF)"}));
  // Colour writes off before the quad and on again after it, each from its own site.
  EXPECT_EQ(testing::return_offsets(f, at::fn_80185408, at::GXSetColorUpdate), (std::vector<u32>{44, 80}));
  // The NaN keeps its quiet bit, and payload bit 29 of the double becomes bit 0 of the single,
  // hence 0x7FC00001. -2.5 and -4932 are exact as singles, so a plain cast gives their bits.
  const u32 fy0 = ppc::stfs_bits(y0), fy1 = 0x7FC00001, fx0 = std::bit_cast<u32>(f32(x0));
  const u32 fx1 = ppc::stfs_bits(x1), z = std::bit_cast<u32>(-4932.0f);
  // Cutting and rounding differ here: 0.1 rounds to 0x3DCCCCCD but is cut to 0x3DCCCCCC, and 1e30
  // rounds to 0x7149F2CA but is cut to 0x7149F2C9.
  EXPECT_EQ(fy0, 0x3DCCCCCCu);
  EXPECT_EQ(fx1, 0x7149F2C9u);
  std::vector<std::string> vertices;
  // The corners go round the quad: x0 y0, x1 y0, x1 y1, x0 y1. Each sends three words, which makes
  // 12 writes to the graphics FIFO.
  for (const u32 v : {fx0, fy0, z, fx1, fy0, z, fx1, fy1, z, fx0, fy1, z})
    vertices.push_back(fmt::format("write CC008000 4 {:X}", v));
  EXPECT_EQ(f.mmio_log, vertices);
  EXPECT_EQ(writes_at_colour_update, (std::vector<std::size_t>{0, 12})) << "the vertices between the two colour updates";
}

TEST_F(GmIntroEasyRender, EachCopysSlotInCallOrder) {
  const std::vector<u32> slot = {at::Player_SetPlayerCharacter, at::Player_SetPadPort, at::Player_SetSlottype,
                                 at::Player_SetFacingDirection, at::Player_SetCostumeId, at::Player_80032768,
                                 at::Player_80032828, at::Player_SetModelScale, at::Player_SetFlagsBit5,
                                 at::Player_80037054};
  stub_and_plant_copies(f, at::fn_801851C0, slot, 1);
  std::vector<std::string> positions;
  // Reads the position while the call is running, because the argument points into the caller's
  // stack frame and the same address, sp + 8, is used for both slots.
  f.stub(at::Player_80032768, [&](rt::Cpu& c) {
    positions.push_back(fmt::format("{:08X} {:08X} {:08X}", rt::read32(c, c.regs.gpr[4]), rt::read32(c, c.regs.gpr[4] + 4),
                                    rt::read32(c, c.regs.gpr[4] + 8)));
  });
  // Makes the result depend on the slot, so the value left in r3 at the end tells which slot's
  // result was returned.
  f.stub(at::Player_80037054, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80C10000 + c.regs.gpr[3]; });
  const u32 kind = 0x13;
  f.set_u8(kKindB, kind);
  // The high bit is set on purpose: the flags must arrive as E5, and a sign-extended byte would
  // arrive as FFFFFFE5.
  f.set_u8(kFlagB, 0xE5);
  f.set_u8(kCount, 2);
  f.set_f32(0x804DA540, -0.75f);
  // Both tables are indexed by the kind, with 4 bytes for a scale and 12 for a position. Kind 0x13
  // reads its scale at 0x803D9294 and its position at 0x803D939C.
  f.set_f32(0x803D9248 + 4 * kind, 0.625f);
  f.set_u32(0x803D92B8 + 12 * kind, 0x11111111);
  f.set_u32(0x803D92B8 + 12 * kind + 4, 0x22222222);
  f.set_u32(0x803D92B8 + 12 * kind + 8, 0x33333333);
  f.call(at::fn_801851C0);
  const u32 sp = testing::kStackTop - 56;
  std::vector<std::string> expected;
  // Copies take slots from 1 up, and the costume is the slot less one, so slots 1 and 2 wear
  // costumes 0 and 1.
  for (u32 s = 1; s <= 2; ++s)
    for (const std::string& text :
         {fmt::format("800323A0({:08X}, 00000013)", s), fmt::format("800334CC({:X}, 0)", s),
          fmt::format("8003254C({:08X}, 00000002)", s), fmt::format("80033094({:X}, -0.75)", s),
          fmt::format("80033208({:X}, {:X})", s, s - 1), fmt::format("80032768({:08X}, {:08X})", s, sp + 8),
          fmt::format("80033B3C({:X}, 0.625)", s), fmt::format("800359A8({:X}, E5)", s),
          fmt::format("80037054({:08X}, 00000006)", s)})
      expected.push_back(text);
  EXPECT_EQ(lines(f), expected) << "no offset call for a kind other than 14";
  EXPECT_EQ(positions, (std::vector<std::string>(2, "11111111 22222222 33333333")));
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x80C10002u) << "the last slot's result";
}

}  // namespace
}  // namespace korv::game::gm_intro_easy_render
