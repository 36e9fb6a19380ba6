// The pedestal scene's camera set-up on the unit's fixture, in the three
// language settings: both camera GObjs with their descriptions, callbacks
// and 64-bit masks, the message data of the language, the two canvases and
// texts with their single-precision arguments and layout fields, the scene's
// fields, the four procs with their pass fields, every call from its own site
// and every store in order.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ty_figupon_fixture.h"
#include "ty_figupon_reader_calls.h"

namespace korv::game::ty_figupon_cameras_reader_test {
namespace {

using namespace ty_figupon_fixture;
using ty_figupon_reader::expect_calls;
using ty_figupon_reader::Want;

constexpr u32 kSwing = 0x803168DC, kInput = 0x80316C24, kMusicProc = 0x80316BF8;
constexpr u32 kIsUS = 0x8000AE90, kLoadCamera = 0x80013B14, kGXLinkMax = 0x8039075C, kLoadMessages = 0x803A62A0,
              kCanvas = 0x803A611C, kText = 0x803A5ACC, kSetupProc = 0x8038FD54, kPassSync = 0x80390CD4,
              kCreate = 0x803901F0, kPedestalRender = 0x803068E0;
constexpr u32 kArchive = 0x80980000, kDesc = 0x80981000, kCam1 = 0x80982000, kCam2 = 0x80983000;
constexpr u32 kG1 = 0x80984000, kG2 = 0x80985000, kT1 = 0x80986000, kT2 = 0x80987000, kRecords = 0x80988000;
constexpr u32 kPedestalDesc = 0x803FEEFC, kCameraKind = 0x804D784B;

// Float arguments are compared as doubles holding singles: 0x40A66666 is the single nearest 5.2,
// which differs from the double 5.2. Values such as 448.0 are exact in both and can be written
// plainly.
f64 single(u32 bits) { return f64(std::bit_cast<f32>(bits)); }
// A line of the store log, where the number of digits gives the width of the store: w8(kT1 + 0x4A,
// 1) is "8098604A: 01", and a word store of 1 would read 00000001.
std::string w32(u32 a, u32 v) { return fmt::format("{:08X}: {:08X}", a, v); }
std::string w8(u32 a, u32 v) { return fmt::format("{:08X}: {:02X}", a, v); }

// Runs the set-up against stubs that hand out a different object on the first and the second call,
// so each argument and store shows which object it came from. The counters pick the object and jp
// and us are the language answers; the counters must be zero when a run starts.
struct CamerasReading : ::testing::Test {
  FiguponFixture fx{{kCameras}};
  u32 creates = 0, cams = 0, canvases = 0, texts = 0, procs = 0, jp = 0, us = 0;
  CamerasReading() {
    testing::PortFixture& f = fx.f;
    // These are the call sites in code order, not the calls of one run: kLoadMessages stands
    // twice, once for each language branch, and a run passes through one of them.
    plant_calls(f, kCameras,
                {kPublicAddress, kCreate,    kLoadCamera, kAttachObject, kGXLinkMax,    kCreate,     kLoadCamera,
                 kAttachObject,  kGXLinkMax, kIsJapanese, kLoadMessages, kLoadMessages, kCanvas,     kText,
                 kIsUS,          kIsUS,      kCanvas,     kText,         kIsUS,         kSetMessage, kSetupProc,
                 kSetupProc,     kSetupProc, kSetupProc,  kPassSync});
    for (const u32 a : {kGXLinkMax, kLoadMessages, kPassSync}) f.stub(a);
    f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = kDesc; });
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = creates++ == 0 ? kG1 : kG2; });
    f.stub(kLoadCamera, [this](rt::Cpu& c) { c.regs.gpr[3] = cams++ == 0 ? kCam1 : kCam2; });
    f.stub(kIsJapanese, [this](rt::Cpu& c) { c.regs.gpr[3] = jp; });
    f.stub(kIsUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us; });
    // Two unlike canvas numbers, so that the text calls and the stores show which canvas each text
    // belongs to.
    f.stub(kCanvas, [this](rt::Cpu& c) { c.regs.gpr[3] = canvases++ == 0 ? 0x0000A001 : 0x0000B002; });
    f.stub(kText, [this](rt::Cpu& c) { c.regs.gpr[3] = texts++ == 0 ? kT1 : kT2; });
    // Records follow one another 0x20 bytes apart. Four are prepared below, so without a reset of
    // the counter a second run would get records past them.
    f.stub(kSetupProc, [this](rt::Cpu& c) { c.regs.gpr[3] = kRecords + 0x20 * procs++; });
    f.set_u32(kData + 0x50, kArchive);
    // The top bit is set on purpose of the check: the kind must reach the attach call as 0x9C,
    // where a sign-extended byte would give 0xFFFFFF9C.
    f.set_u8(kCameraKind, 0x9C);
    f.set_u32(0x804D783C, 0x00000002);
    for (u32 r = 0; r < 4; ++r) f.set_u8(kRecords + 0x20 * r + 13, 0x0F);
  }
};

TEST_F(CamerasReading, SetsUpBothCamerasTextsAndProcsInEachLanguage) {
  struct Case {
    const char* what;
    u32 jp, us;
  };
  // The US answer has just its top bit set, so it counts as true only if the whole word is tested;
  // its low byte is zero.
  const Case cases[] = {{"Japanese", 1, 0}, {"US", 0, 0x80000000}, {"other", 0, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    fx.f.clear_calls();
    // Without this the second language would start with the stubs already giving kG2, kCam2 and
    // kT2 as first results.
    creates = cams = canvases = texts = procs = 0;
    jp = k.jp;
    us = k.us;
    // The run before left 0x2F in these bytes, which would hide a missing change of the field.
    for (u32 r = 0; r < 4; ++r) fx.f.set_u8(kRecords + 0x20 * r + 13, 0x0F);
    const auto log = fx.run_logged(kCameras, {});
    const bool is_us = k.us != 0, is_jp = k.jp != 0;
    // An entry holds the callee, its integer arguments, its float arguments and which of that
    // callee's planted sites makes the call, counted from zero. The message load is therefore site
    // 0 in Japanese and site 1 otherwise.
    std::vector<Want> want = {
        {kPublicAddress, {kArchive, 0x803FE5E8}, {}, 0},
        {kCreate, {1, 2, 0}, {}, 0},
        {kLoadCamera, {kDesc}, {}, 0},
        {kAttachObject, {kG1, 0x9C, kCam1}, {}, 0},
        {kGXLinkMax, {kG1, kRender, 0}, {}, 0},
        {kCreate, {1, 2, 0}, {}, 1},
        {kLoadCamera, {kPedestalDesc}, {}, 1},
        {kAttachObject, {kG2, 0x9C, kCam2}, {}, 1},
        {kGXLinkMax, {kG2, kPedestalRender, 0}, {}, 1},
        {kIsJapanese, {}, {}, 0},
        is_jp ? Want{kLoadMessages, {0, 0x803FEF34, 0x803FEF40}, {}, 0}
              : Want{kLoadMessages, {0, 0x803FEF4C, 0x803FEF58}, {}, 1},
        {kCanvas, {0, kG1, 11, 11, 0, 62, 0, 0}, {}, 0},
        {kText, {0, 0x0000A001}, {single(0x40A66666), single(0x40A66666), single(0x4189999A), 448.0, 64.0}, 0},
        {kIsUS, {}, {}, 0},
        {kIsUS, {}, {}, 1},
        {kCanvas, {0, kG1, 13, 11, 0, 62, 0, 0}, {}, 1},
        {kText, {0, 0x0000B002}, {single(0xC1533333), single(0x41166666), single(0x4189999A), 320.0, 32.0}, 1},
        {kIsUS, {}, {}, 2},
        {kSetMessage, {kT2, 316}, {}, 0},
        {kSetupProc, {kG1, kInput, 0}, {}, 0},
        {kSetupProc, {kG1, kSwing, 0}, {}, 1},
        {kSetupProc, {kG2, kSwing, 0}, {}, 2},
        {kSetupProc, {kG1, kMusicProc, 0}, {}, 3},
        {kPassSync, {kG1}, {}, 0},
    };
    expect_calls(fx, kCameras, want);
    // Stores are compared in order and by width: the masks at offset 0x20 have sixteen digits
    // because they are single 64-bit stores. Floats appear as their bits, so the first text's
    // scale words are 1.6 and 0.7 for US, 2.0 and 1.0 otherwise.
    std::vector<std::string> stores = {w32(kObjs + 0x00, kG1),
                                       w32(0x804D6F04, kDesc),
                                       fmt::format("{:08X}: 5010000000000000", kG1 + 0x20),
                                       w32(kObjs + 0x04, kG2),
                                       w32(0x804D6F08, kPedestalDesc),
                                       fmt::format("{:08X}: 2680000000000000", kG2 + 0x20),
                                       w32(0x804D6EFC, 0xA001),
                                       w32(kObjs + 0x14, kT1),
                                       w32(kT1 + 0x34, is_us ? 0x3FCCCCCD : 0x40000000),
                                       w32(kT1 + 0x38, is_us ? 0x3F333333 : 0x3F800000),
                                       w32(kT1 + 0x24, 0x3CC08312),
                                       w32(kT1 + 0x28, 0x3D926E98),
                                       w8(kT1 + 0x4A, 1)};
    // Added here because the US store to 0x49 falls between those to 0x4A and 0x48.
    if (is_us) stores.push_back(w8(kT1 + 0x49, 1));
    stores.insert(stores.end(), {w8(kT1 + 0x48, 1), w32(0x804D6F00, 0xB002), w32(kObjs + 0x18, kT2),
                                 w32(kT2 + 0x24, 0x3CDD2F1B), w32(kT2 + 0x28, 0x3CE56042), w8(kT2 + 0x49, 1)});
    // The last two words lie one unit in the last place nearer zero than -13.6f and 9.6f, so
    // decimal literals would not match them.
    if (is_us)
      stores.insert(stores.end(), {w32(kT2 + 0x34, 0x3F4CCCCD), w32(kT2 + 0x38, 0x3F4CCCCD),
                                   w32(kT2 + 0x00, 0xC1599999), w32(kT2 + 0x04, 0x41199999)});
    stores.insert(stores.end(), {w32(kObjs + 0x10, 0), w32(kObjs + 0x24, 0), w8(kObjs + 0x28, 8), w8(kT2 + 0x4D, 1)});
    // The high four bits go from 0 to 2 and the low four stay set, 0x0F to 0x2F, which shows that
    // the rest of the byte is kept.
    for (u32 r = 0; r < 4; ++r) stores.push_back(w8(kRecords + 0x20 * r + 13, 0x2F));
    EXPECT_EQ(FiguponFixture::stores(log), stores);
  }
}

// Every use of a field of the objects record reads it again: a camera GObj
// changed under the set-up is the one it goes on with.
TEST_F(CamerasReading, ReadsTheCameraGObjAgainAtEachUse) {
  constexpr u32 kMoved = 0x80989000;
  // Replaces the fixture's stub. During the first camera load it puts another GObj into the
  // objects record, after kCreate has already returned kG1; a set-up that kept kG1 in a register
  // would fail the checks below.
  fx.f.stub(kLoadCamera, [this](rt::Cpu& c) {
    if (cams++ == 0) rt::write32(c, kObjs + 0x00, kMoved);
    c.regs.gpr[3] = kCam1;
  });
  fx.run(kCameras);
  EXPECT_EQ(fx.calls_to(kAttachObject)[0].arg(3), kMoved);
  EXPECT_EQ(fx.calls_to(kGXLinkMax)[0].arg(3), kMoved);
  EXPECT_EQ(rt::read64(fx.f.cpu(), kMoved + 0x20), 0x5010000000000000ull);
  // The argument index is the register number: the canvas call takes the GObj in r4, the other
  // calls checked here in r3.
  EXPECT_EQ(fx.calls_to(kCanvas)[0].arg(4), kMoved);
  EXPECT_EQ(fx.calls_to(kSetupProc)[0].arg(3), kMoved);
  EXPECT_EQ(fx.calls_to(kPassSync)[0].arg(3), kMoved);
}

// The swing leaves r0 and r5 at the offset and the record of the controller
// it took (controller 3's when all four are inside) when it re-initialises
// the camera from the main camera's description.
TEST(SwingReading, CameraReinitialisedWithTheControllerItTookInR0AndR5) {
  FiguponFixture fx{{}};
  constexpr u32 kInit = 0x8036A55C, kPads = 0x804C20BC;
  for (const u32 a : {kInit, 0x8036885C, 0x803686AC, 0x80342E58, 0x8000D2EC, 0x80342530, 0x80342AA8, 0x80368A08,
                      0x80342D9C, 0x80342D78, 0x803687F0})
    fx.f.stub(a);
  u32 r0 = 0;
  // Takes the place of the plain stub from the loop above and copies r0 at the moment of the call,
  // since the code that follows may overwrite it.
  fx.f.stub(kInit, [&](rt::Cpu& c) { r0 = c.regs.gpr[0]; });
  // The dead zone here is -0.2 to 0.2, so a y of 0.5 is deflected and 0.0 is inside.
  fx.f.set_f32(0x804DDF10, -0.2f);
  fx.f.set_f32(0x804DDEC4, 0.2f);
  fx.f.set_u32(0x804D6F04, 0x80A30000);
  fx.f.set_u32(0x80990000 + 0x28, 0x80991000);
  // With the toggle word at zero the joint trees are left alone.
  fx.f.set_u32(kShown, 0);
  struct Case {
    u32 deflected;  // controller with y at 0.5, 4 for none
    u32 r0;
  };
  // The offset is 68 times the controller's number, so controller 2 gives 136. With none deflected
  // the result is 204, the same as for controller 3, because the search ends on the last record.
  for (const Case k : {Case{4, 204}, Case{0, 0}, Case{1, 68}, Case{2, 136}, Case{3, 204}}) {
    fx.f.clear_calls();
    for (u32 p = 0; p < 4; ++p) {
      fx.f.set_f32(kPads + 68 * p + 0x28, 0.0f);
      // A deflected value of 4 matches no controller, which leaves all four at rest.
      fx.f.set_f32(kPads + 68 * p + 0x2C, p == k.deflected ? 0.5f : 0.0f);
    }
    fx.run(kSwing, {0x80990000});
    const auto init = fx.calls_to(kInit);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].arg(3), 0x80991000u);
    EXPECT_EQ(init[0].arg(4), 0x80A30000u);
    // For controller 2 this is 0x804C20BC + 136 = 0x804C2144, the start of its record and not the
    // address of an axis.
    EXPECT_EQ(init[0].arg(5), kPads + k.r0) << k.deflected;
    EXPECT_EQ(r0, k.r0) << k.deflected;
    EXPECT_EQ(init[0].lr, 0x80316AB8u);
  }
}

}  // namespace
}  // namespace korv::game::ty_figupon_cameras_reader_test
