// The pedestal scene's models and cameras on the port fixture: the models'
// GObjs, joints and hung digit trees with the counter's start digits (over
// the initial words past its last digit), the missing marker's frame, the
// frame locals, the two stops; the two cameras with their links, the two
// texts' language-dependent layout and the camera procs in their order.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::ty_figupon_scene_objects_test {
namespace {

namespace at {
// These addresses serve as stub keys and as expected argument values. 80306BB8, 803068E0,
// 80314BE4, 803168DC, 80316BF8 and 80316C24 are never stubbed here, because the tests only look
// for them as callbacks passed to the link and proc calls.
constexpr u32 lbLang_IsSavedLanguageJP = 0x8000AE58;
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 lb_8001204C = 0x8001204C;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 gm_801623D8 = 0x801623D8;
constexpr u32 Toy_80304B0C = 0x80304B0C;
constexpr u32 Toy_80304B94 = 0x80304B94;
constexpr u32 Toy_803068E0 = 0x803068E0;
constexpr u32 Toy_80306BB8 = 0x80306BB8;
constexpr u32 Toy_803083D8 = 0x803083D8;
constexpr u32 _tyFigupon_80314AA8 = 0x80314AA8;
constexpr u32 _tyFigupon_80314B54 = 0x80314B54;
constexpr u32 _tyFigupon_80314BE4 = 0x80314BE4;
constexpr u32 _tyFigupon_803168DC = 0x803168DC;
constexpr u32 _tyFigupon_80316BF8 = 0x80316BF8;
constexpr u32 _tyFigupon_80316C24 = 0x80316C24;
constexpr u32 _tyFigupon_8031753C = 0x8031753C;
constexpr u32 _tyFigupon_80317A60 = 0x80317A60;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 OSVozaz = 0x80345728;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjAddChild = 0x803717A8;
constexpr u32 TUL_ArchiveGetPublicAddress = 0x80380358;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390CD4 = 0x80390CD4;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
}  // namespace at

// The code reaches the two records through guest globals: 804D6EF4 holds kData in both fixtures,
// and 804D6EF0 holds kObjs in the camera fixture only. kArchive is in turn found at kData + 0x50.
constexpr u32 kObjs = 0x80500000, kData = 0x80500100, kArchive = 0x80580000;
// Four initial words that the model builder copies into its frame before it writes the counter's
// digits over them.
constexpr u32 kDigitInit = 0x803B8974;
constexpr u32 kJointCallback = 0x80391070;

// Layout fields are compared as raw words, so an expected float has to match to the last bit and
// not just within a tolerance.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Collects one guest register over all calls to the target, in call order. The register number is
// the guest's own, so 3 is the first argument. A callee that was never called gives an empty
// vector, which lets one comparison check count, order and values together.
std::vector<u32> args_of(const testing::PortFixture& f, u32 target, u32 reg) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls_to(target)) out.push_back(c.arg(reg));
  return out;
}

// Runs the model builder at 8031753C against stubs that give each lookup, loaded joint and GObj
// its own address, so a handle found in a later argument tells which call it came from. The stubs
// capture this, so a test can change counter, owned or per_class between runs without stubbing
// again.
struct PedestalModels : ::testing::Test {
  testing::PortFixture f;
  // With these defaults the missing count is 6 classes x 3 - 10 = 8.
  u32 counter = 0, owned = 10, per_class = 3, lookups = 0, loads = 0, gobjs = 0, fill = 0;
  void SetUp() override {
    f.register_unit("vantor/ty/tyfigupon");
    // The number beside a callee is not the number of calls a run makes: TUL_JObjAddChild has 4
    // here, while the build test sees nine calls to it.
    stub_and_plant_copies(f, at::_tyFigupon_8031753C,
                          {{at::OSReport, 2},
                           {at::OSVozaz, 2},
                           {at::TUL_GObjFree, 1},
                           {at::TUL_ArchiveGetPublicAddress, 7},
                           {at::GObj_Create, 4},
                           {at::TUL_JObjLoadJoint, 7},
                           {at::TUL_GObjObject_80390A70, 3},
                           {at::GObj_SetupGXLink, 3},
                           {at::lb_8001204C, 2},
                           {at::_tyFigupon_80314AA8, 8},
                           {at::Toy_803083D8, 1},
                           {at::TUL_GObj_SetupProc, 1},
                           {at::TUL_GObj_80390CD4, 1},
                           {at::TUL_JObjAddChild, 4},
                           {at::TUL_JObjReqAnimAll, 5},
                           {at::TUL_JObjAnimAll, 5},
                           {at::gm_801623D8, 1},
                           {at::_tyFigupon_80314B54, 1},
                           {at::Toy_80304B0C, 1},
                           {at::Toy_80304B94, 1}});
    // The count goes up before it is used, so the first answers end in 0100 and the base address
    // itself is never returned. The third GObj, for example, is 80620300.
    f.stub(at::TUL_ArchiveGetPublicAddress, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80600000 + 0x100 * ++lookups; });
    f.stub(at::TUL_JObjLoadJoint, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80610000 + 0x100 * ++loads; });
    f.stub(at::GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80620000 + 0x100 * ++gobjs; });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80630000; });
    // The joint picker fills the 13 joints (or the one extra joint).
    f.stub(at::lb_8001204C, [this](rt::Cpu& c) {
      // Writes as many joint addresses as the caller asks for in r6, starting at the address in
      // r4. The first pick therefore puts joint(0) to joint(12) at kData + 0x10 up to kData +
      // 0x40.
      for (u32 i = 0; i < c.regs.gpr[6]; ++i) rt::write32(c, c.regs.gpr[4] + 4 * i, 0x80640000 + 0x100 * (i + fill));
      // Moves the second pick to joint(20), or 80641400, which cannot be mistaken for one of the
      // 13 joints of the first pick. run() has to set fill back to 0, or the next run would number
      // its main joints from 20.
      fill = 20;
    });
    f.stub(at::gm_801623D8, [this](rt::Cpu& c) { c.regs.gpr[3] = counter; });
    f.stub(at::_tyFigupon_80314B54, [this](rt::Cpu& c) { c.regs.gpr[3] = owned; });
    // Each class asked about counts as enabled, so the total is simply per_class times the number
    // of classes asked.
    f.stub(at::Toy_80304B0C, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(at::Toy_80304B94, [this](rt::Cpu& c) { c.regs.gpr[3] = per_class; });
    f.set_u32(0x804D6EF4, kData);
    f.set_u32(kData + 0x50, kArchive);
    // Kind byte that must come back as the second argument of TUL_GObjObject_80390A70.
    f.set_u8(0x804D7849, 0x0B);
    // The values differ from one another and the last is no digit, so a word the code should leave
    // alone can be told from one it wrote.
    const u32 init[4] = {6, 8, 7, 0x12345678};
    for (u32 i = 0; i < 4; ++i) f.set_u32(kDigitInit + 4 * i, init[i]);
  }
  // Returns the base of the builder's 96-byte stack frame, worked out from the stack pointer
  // before the call. The frame has been given up by then, but its memory still holds the locals,
  // so tests must read them before anything else runs on that stack.
  u32 run() {
    f.clear_calls();
    // Restarting the counts makes the n-th handle the same in each run, which the fixed addresses
    // in the tests depend on.
    lookups = loads = gobjs = fill = 0;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(at::_tyFigupon_8031753C);
    return sp - 96;
  }
  // Address the picker stub gives for the k-th joint; it must stay in step with the formula in
  // that stub.
  static u32 joint(u32 k) { return 0x80640000 + 0x100 * k; }
  // The frame each tree hung under joints[first..] started at.
  std::vector<f64> hung_frames(u32 first, u32 count) {
    // Joins two call lists: the child hung under each wanted joint is looked up among the
    // animation requests, and the frame of each match is kept. A joint without a child, or a child
    // never started, adds nothing, so the vector comes out short and the comparison fails.
    std::vector<f64> out;
    for (u32 i = 0; i < count; ++i)
      for (const testing::StubCall& add : f.calls_to(at::TUL_JObjAddChild))
        if (add.arg(3) == joint(first + i))
          for (const testing::StubCall& req : f.calls_to(at::TUL_JObjReqAnimAll))
            if (req.arg(3) == add.arg(4)) out.push_back(req.farg(1));
    return out;
  }
};

// The words are the digits of counter / 10, lowest first, and a word w starts its wheel at frame
// 50 - 5w, except that 0 starts at 0. For 1234 the quotient 123 gives 3, 2, 1 and the frames 35,
// 40, 45. For 100 the quotient 10 writes only 0 and 1, so the third word stays 7 and its wheel
// starts at 15. With 9 the quotient is 0 and still one digit is written.
TEST_F(PedestalModels, CounterDigitsStartTheWheels) {
  const struct {
    u32 counter;
    std::vector<u32> words;
    std::vector<f64> frames;
  } cases[] = {
      {0, {0, 8, 7, 0x12345678}, {0.0, 10.0, 15.0}},     {9, {0, 8, 7, 0x12345678}, {0.0, 10.0, 15.0}},
      {1234, {3, 2, 1, 0x12345678}, {35.0, 40.0, 45.0}}, {9999, {9, 9, 9, 0x12345678}, {5.0, 5.0, 5.0}},
      {100, {0, 1, 7, 0x12345678}, {0.0, 45.0, 15.0}},   {550, {5, 5, 7, 0x12345678}, {25.0, 25.0, 15.0}},
  };
  for (const auto& c : cases) {
    counter = c.counter;
    // The previous run left its first GObj here, and the builder frees what it finds in this
    // field; zero gives every case the same fresh start.
    f.set_u32(kData + 0x00, 0);
    const u32 sp = run();
    std::vector<u32> words;
    // The word copy begins 16 bytes into the frame. The fourth word lies past the three digits and
    // has to keep its initial value even for 9999.
    for (u32 i = 0; i < 4; ++i) words.push_back(rt::read32(f.cpu(), sp + 16 + 4 * i));
    EXPECT_EQ(words, c.words) << c.counter;
    // The three wheels hang under joints 3, 4 and 5, lowest digit first.
    EXPECT_EQ(hung_frames(3, 3), c.frames) << c.counter;
  }
}

TEST_F(PedestalModels, BuildsTheModelsAndHangsTheTrees) {
  counter = 1234;
  // An older model GObj in the record, which must be freed once before its field is filled again.
  f.set_u32(kData + 0x00, 0x80650000);
  const u32 sp = run();
  EXPECT_EQ(args_of(f, at::TUL_GObjFree, 3), std::vector<u32>{0x80650000});
  // The order of the lookups also fixes which 806xxx00 answer belongs to which name.
  EXPECT_EQ(args_of(f, at::TUL_ArchiveGetPublicAddress, 4),
            (std::vector<u32>{0x803FEA10, 0x803FEA2C, 0x803FEA68, 0x803FEC58, 0x803FECDC, 0x803FED88, 0x803FEE10}));
  for (const u32 a : args_of(f, at::TUL_ArchiveGetPublicAddress, 3)) EXPECT_EQ(a, kArchive);
  // The four GObjs are stored in the order they were made, the first one over the pointer that was
  // just freed.
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x00), 0x80620100u);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x04), 0x80620200u);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x08), 0x80620300u);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x0C), 0x80620400u);
  // Only three of the four GObjs get a render link; the one stored at kData + 0x0C has none.
  EXPECT_EQ(args_of(f, at::GObj_SetupGXLink, 3), (std::vector<u32>{0x80620100, 0x80620200, 0x80620300}));
  EXPECT_EQ(args_of(f, at::GObj_SetupGXLink, 4), (std::vector<u32>{kJointCallback, kJointCallback, kJointCallback}));
  EXPECT_EQ(args_of(f, at::GObj_SetupGXLink, 5), (std::vector<u32>{60, 60, 60}));
  // The last argument sets the first GObj apart from the other two, which share the callback and
  // the link 60.
  EXPECT_EQ(args_of(f, at::GObj_SetupGXLink, 6), (std::vector<u32>{1, 0, 0}));
  EXPECT_EQ(args_of(f, at::TUL_GObjObject_80390A70, 4), (std::vector<u32>{0x0B, 0x0B, 0x0B}));
  const std::vector<testing::StubCall> picks = f.calls_to(at::lb_8001204C);
  ASSERT_EQ(picks.size(), 2u);
  // The 13 joints are picked from the first joint loaded, so this call must come after that load
  // and before anything is hung under them.
  EXPECT_EQ((std::vector<u32>{picks[0].arg(3), picks[0].arg(4), picks[0].arg(5), picks[0].arg(6)}),
            (std::vector<u32>{0x80610100, kData + 0x10, 0x803FEB88, 13}));
  // The single extra joint comes from the ninth load, hence 80610900, and is kept at kData + 0x48,
  // clear of the 13 words that end at kData + 0x43.
  EXPECT_EQ((std::vector<u32>{picks[1].arg(3), picks[1].arg(4), picks[1].arg(5), picks[1].arg(6)}),
            (std::vector<u32>{0x80610900, kData + 0x48, 0x804D5AA0, 1}));
  // The attached animations, in order.
  const std::vector<u32> anim_joints = args_of(f, at::_tyFigupon_80314AA8, 3);
  // Entries 4, 5, 7, 11 and 12 are not compared below, so a change there shows only through the
  // total of 13 calls.
  const std::vector<u32> mat = args_of(f, at::_tyFigupon_80314AA8, 5);
  EXPECT_EQ(anim_joints.size(), 13u);
  // Joint 12 is animated in place: it is the first to get an animation, and no tree is hung under
  // it.
  EXPECT_EQ(anim_joints[0], joint(12));
  EXPECT_EQ(mat[0], 0x803FEBC8u);
  // The first attachment passes 0 here and only its r5 address is set.
  EXPECT_EQ(args_of(f, at::_tyFigupon_80314AA8, 4)[0], 0u);
  EXPECT_EQ(mat[1], 0x803FEC10u);
  EXPECT_EQ(mat[2], 0x803FEAA4u);
  EXPECT_EQ(mat[3], 0x803FEC94u);
  EXPECT_EQ(mat[6], 0x803FED18u);
  EXPECT_EQ(anim_joints[8], joint(8));
  EXPECT_EQ(mat[8], 0x803FED60u);
  EXPECT_EQ(mat[9], 0x803FEDC4u);
  EXPECT_EQ(mat[10], 0x803FEE4Cu);
  // Joint 12 is also the one given to this call, together with the value 999.
  EXPECT_EQ(args_of(f, at::Toy_803083D8, 4), std::vector<u32>{999});
  EXPECT_EQ(args_of(f, at::Toy_803083D8, 3), std::vector<u32>{joint(12)});
  // The second GObj alone gets a per-frame proc, and the call to TUL_GObj_80390CD4 names the same
  // GObj.
  EXPECT_EQ(args_of(f, at::TUL_GObj_SetupProc, 3), std::vector<u32>{0x80620200});
  EXPECT_EQ(args_of(f, at::TUL_GObj_SetupProc, 4), std::vector<u32>{at::Toy_80306BB8});
  EXPECT_EQ(args_of(f, at::TUL_GObj_80390CD4, 3), std::vector<u32>{0x80620200});
  // Trees under joints 0, 3-5, 6-7 and 9-11; joint 8 and 12 keep no child.
  std::vector<u32> parents = args_of(f, at::TUL_JObjAddChild, 3);
  EXPECT_EQ(parents, (std::vector<u32>{joint(0), joint(3), joint(4), joint(5), joint(6), joint(7), joint(9), joint(10),
                                       joint(11)}));
  // Unlike the wheels, the trees under joints 0, 6, 7 and 9 to 11 start at frame 0 whatever the
  // counter is, here 1234.
  EXPECT_EQ(hung_frames(0, 1), std::vector<f64>{0.0});
  EXPECT_EQ(hung_frames(6, 2), (std::vector<f64>{0.0, 0.0}));
  EXPECT_EQ(hung_frames(9, 3), (std::vector<f64>{0.0, 0.0, 0.0}));
  // The frame keeps the render callback and the missing count: 6 x 3 - 10.
  EXPECT_EQ(rt::read32(f.cpu(), sp + 12), kJointCallback);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 8), 8u);
  EXPECT_TRUE(f.calls_to(at::OSReport).empty());
}

// The extra joint's frame is 1 only when exactly nothing is missing: 6 x 3 - 18 = 0. With 10 owned
// 8 are missing, and with 30 the difference is -12; both give frame 0, so the test is for equality
// with zero and not for "none left".
TEST_F(PedestalModels, MissingMarkerFrameFollowsTheCount) {
  const struct {
    u32 owned, per_class;
    f64 frame;
  } cases[] = {{18, 3, 1.0}, {10, 3, 0.0}, {30, 3, 0.0}};
  for (const auto& c : cases) {
    owned = c.owned;
    per_class = c.per_class;
    run();
    // Read back from the record and not written as a constant, so the check follows the joint that
    // the code itself kept.
    const u32 extra = rt::read32(f.cpu(), kData + 0x48);
    std::vector<f64> frames;
    for (const testing::StubCall& r : f.calls_to(at::TUL_JObjReqAnimAll))
      if (r.arg(3) == extra) frames.push_back(r.farg(1));
    EXPECT_EQ(frames, std::vector<f64>{c.frame}) << c.owned;
    // Classes 2 to 7 are asked about once each, in rising order; these are the six classes behind
    // the factor 6.
    EXPECT_EQ(args_of(f, at::Toy_80304B0C, 3), (std::vector<u32>{2, 3, 4, 5, 6, 7}));
  }
}

TEST_F(PedestalModels, MissingMainModelReportsAndBuildsNothing) {
  // Every lookup fails here, but the first one is the main model's, so its name 803FEA10 is the
  // one reported.
  f.stub(at::TUL_ArchiveGetPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  run();
  // at(0) throws when there was no call, so a run without a report fails here and does not read
  // past the end.
  const testing::StubCall report = f.calls_to(at::OSReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803FEE94u);
  EXPECT_EQ(report.arg(4), 0x803FEA10u);
  // OSReport is variadic, and on this ABI the caller tells it through a condition bit whether
  // floats are passed. None are, so the bit must be clear.
  EXPECT_FALSE(report.float_args());
  const testing::StubCall stop = f.calls_to(at::OSVozaz).at(0);
  // The middle argument tells the two stops apart, 1552 here and 1372 for the missing archive; the
  // other two arguments are the same.
  EXPECT_EQ((std::vector<u32>{stop.arg(3), stop.arg(4), stop.arg(5)}),
            (std::vector<u32>{0x803FEB30, 1552, 0x803B8958}));
  EXPECT_FALSE(stop.float_args());
  // The stop has to come before the first GObj is made.
  EXPECT_TRUE(f.calls_to(at::GObj_Create).empty());
}

TEST_F(PedestalModels, MissingArchiveIsReportedFirst) {
  // Clears the archive pointer that SetUp placed in the record. The lookup stub would still
  // answer, so the report must come from a check of the pointer itself.
  f.set_u32(kData + 0x50, 0);
  run();
  // Only the first report and the first stop are compared, which is what shows that the archive is
  // checked ahead of the model.
  EXPECT_EQ(args_of(f, at::OSReport, 3).at(0), 0x803FEBA4u);
  const testing::StubCall stop = f.calls_to(at::OSVozaz).at(0);
  EXPECT_EQ((std::vector<u32>{stop.arg(3), stop.arg(4), stop.arg(5)}),
            (std::vector<u32>{0x803FEB30, 1372, 0x803B8958}));
  EXPECT_FALSE(stop.float_args());
}

// ---- The cameras and texts ----

struct PedestalCameras : ::testing::Test {
  testing::PortFixture f;
  // jp and us are the answers to the two language questions; both 0 stands for any other language.
  u32 jp = 0, us = 0, gobjs = 0, texts = 0, canvases = 0;
  void SetUp() override {
    f.register_unit("vantor/ty/tyfigupon");
    stub_and_plant_copies(f, at::_tyFigupon_80317A60,
                          {{at::TUL_ArchiveGetPublicAddress, 1},
                           {at::GObj_Create, 2},
                           {at::lb_80013B14, 2},
                           {at::TUL_GObjObject_80390A70, 2},
                           {at::GObj_SetupGXLinkMax, 2},
                           {at::lbLang_IsSavedLanguageJP, 1},
                           {at::TUL_SisLib_803A62A0, 2},
                           {at::TUL_SisLib_803A611C, 2},
                           {at::TUL_SisLib_803A5ACC, 2},
                           {at::lbLang_IsSavedLanguageUS, 3},
                           {at::TUL_SisLib_803A6368, 1},
                           {at::TUL_GObj_SetupProc, 4},
                           {at::TUL_GObj_80390CD4, 1}});
    f.stub(at::TUL_ArchiveGetPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80660000; });
    f.stub(at::GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80670000 + 0x100 * gobjs++; });
    // Returning the argument plus 0x1000 keeps source and result apart: 80660000 becomes 80661000,
    // so a test can see which of the two was stored and which was passed on.
    f.stub(at::lb_80013B14, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x1000; });
    f.stub(at::lbLang_IsSavedLanguageJP, [this](rt::Cpu& c) { c.regs.gpr[3] = jp; });
    f.stub(at::lbLang_IsSavedLanguageUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us; });
    // Canvas numbers start at 5, so an index that was left at 0 or assumed to start there cannot
    // pass.
    f.stub(at::TUL_SisLib_803A611C, [this](rt::Cpu& c) { c.regs.gpr[3] = 5 + canvases++; });
    f.stub(at::TUL_SisLib_803A5ACC, [this](rt::Cpu& c) {
      const u32 t = 0x80680000 + 0x100 * texts++;
      // Fills the text with 1.0f, so a field the code never writes reads as 3F800000. It also
      // wipes what the previous language wrote, since each run gets the same two blocks again.
      for (u32 o = 0; o < 0xA0; o += 4) rt::write32(c, t + o, 0x3F800000);
      // The words holding the byte switches start at 0, so a switch that reads 1 later was set by
      // the code.
      rt::write32(c, t + 0x48, 0);
      rt::write32(c, t + 0x4C, 0);
      c.regs.gpr[3] = t;
    });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) {
      // Puts the byte back to all ones on each proc set-up, so the value read after the run shows
      // only what was done to it after the last of the four calls.
      rt::write8(c, 0x80690000 + 0x0D, 0xFF);
      c.regs.gpr[3] = 0x80690000;
    });
    f.set_u32(0x804D6EF0, kObjs);
    f.set_u32(0x804D6EF4, kData);
    f.set_u32(kData + 0x50, kArchive);
    f.set_u8(0x804D784B, 0x0C);
    f.set_u32(0x804D783C, 3);
  }
  void run() {
    f.clear_calls();
    // The addresses written out in the tests hold only while these counts restart with each run.
    gobjs = texts = canvases = 0;
    f.call(at::_tyFigupon_80317A60);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
};

TEST_F(PedestalCameras, BothCamerasWithTheirLinksAndProcs) {
  run();
  // Handles in the order of creation: the stub counts up after use, so the first camera gets the
  // base address.
  constexpr u32 main = 0x80670000, pedestal = 0x80670100;
  EXPECT_EQ(f.calls_to(at::TUL_ArchiveGetPublicAddress).at(0).arg(4), 0x803FE5E8u);
  EXPECT_EQ(f.calls_to(at::TUL_ArchiveGetPublicAddress).at(0).arg(3), kArchive);
  EXPECT_EQ(word(kObjs + 0x00), main);
  EXPECT_EQ(word(kObjs + 0x04), pedestal);
  // One description comes from the archive and the other from a fixed address in the game's data.
  EXPECT_EQ(args_of(f, at::lb_80013B14, 3), (std::vector<u32>{0x80660000, 0x803FEEFC}));
  // The globals keep the source addresses, while the cameras are given the converted ones ending
  // in 1000 and FEFC.
  EXPECT_EQ(word(0x804D6F04), 0x80660000u);
  EXPECT_EQ(word(0x804D6F08), 0x803FEEFCu);
  EXPECT_EQ(args_of(f, at::TUL_GObjObject_80390A70, 3), (std::vector<u32>{main, pedestal}));
  EXPECT_EQ(args_of(f, at::TUL_GObjObject_80390A70, 4), (std::vector<u32>{0x0C, 0x0C}));
  EXPECT_EQ(args_of(f, at::TUL_GObjObject_80390A70, 5), (std::vector<u32>{0x80661000, 0x803FFEFC}));
  EXPECT_EQ(args_of(f, at::GObj_SetupGXLinkMax, 4), (std::vector<u32>{at::_tyFigupon_80314BE4, at::Toy_803068E0}));
  EXPECT_EQ(args_of(f, at::GObj_SetupGXLinkMax, 5), (std::vector<u32>{0, 0}));
  // Seen as a mask with one bit for each link, this has bits 52, 60 and 62 set; 60 is the link of
  // the models and 62 appears in the canvas calls. The pedestal camera has bits 55, 57, 58 and 61,
  // so the two share no link.
  EXPECT_EQ(rt::read64(f.cpu(), main + 0x20), 0x5010000000000000u);
  EXPECT_EQ(rt::read64(f.cpu(), pedestal + 0x20), 0x2680000000000000u);
  // The main camera gets three procs and the pedestal camera one, set up between the main camera's
  // second and third. 803168DC is used for both cameras.
  EXPECT_EQ(args_of(f, at::TUL_GObj_SetupProc, 3), (std::vector<u32>{main, main, pedestal, main}));
  EXPECT_EQ(args_of(f, at::TUL_GObj_SetupProc, 4),
            (std::vector<u32>{at::_tyFigupon_80316C24, at::_tyFigupon_803168DC, at::_tyFigupon_803168DC,
                              at::_tyFigupon_80316BF8}));
  EXPECT_EQ(rt::read8(f.cpu(), 0x80690000 + 0x0D), 0xFFu) << "pass field 3 from the phase";
  EXPECT_EQ(args_of(f, at::TUL_GObj_80390CD4, 3), std::vector<u32>{main});
  // The canvases and texts.
  const std::vector<testing::StubCall> canvas = f.calls_to(at::TUL_SisLib_803A611C);
  ASSERT_EQ(canvas.size(), 2u);
  // All captured argument registers are compared. The two canvases differ only in the third
  // argument, 11 against 13.
  EXPECT_EQ((std::vector<u32>(canvas[0].r.begin(), canvas[0].r.end())),
            (std::vector<u32>{0, main, 11, 11, 0, 62, 0, 0}));
  EXPECT_EQ((std::vector<u32>(canvas[1].r.begin(), canvas[1].r.end())),
            (std::vector<u32>{0, main, 13, 11, 0, 62, 0, 0}));
  EXPECT_EQ(word(0x804D6EFC), 5u);
  EXPECT_EQ(word(0x804D6F00), 6u);
  const std::vector<testing::StubCall> made = f.calls_to(at::TUL_SisLib_803A5ACC);
  ASSERT_EQ(made.size(), 2u);
  // Each text must be made on its own canvas, so the number returned by the canvas call has to
  // reach the matching text call.
  EXPECT_EQ(made[0].arg(4), 5u);
  EXPECT_EQ(made[1].arg(4), 6u);
  // Kept as f32 and widened for the comparison, because the callee receives single-precision
  // values: 5.2f widened is not equal to the double 5.2.
  const f32 name_box[5] = {5.2f, 5.2f, 17.2f, 448.0f, 64.0f}, notice_box[5] = {-13.2f, 9.4f, 17.2f, 320.0f, 32.0f};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(made[0].farg(1 + i), f64(name_box[i])) << i;
    EXPECT_EQ(made[1].farg(1 + i), f64(notice_box[i])) << i;
  }
  EXPECT_EQ(word(kObjs + 0x14), 0x80680000u);
  EXPECT_EQ(word(kObjs + 0x18), 0x80680100u);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6368).at(0).arg(3), 0x80680100u);
  // The call on the second text must follow its creation, as it takes the handle just returned.
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6368).at(0).arg(4), 316u);
  EXPECT_EQ(word(kObjs + 0x10), 0u);
  EXPECT_EQ(word(kObjs + 0x24), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kObjs + 0x28), 8u);
  EXPECT_EQ(rt::read8(f.cpu(), 0x80680100 + 0x4D), 1u);
}

// Only the US layout changes the scales, the name's switch at +0x49 and the notice's position.
// Japanese differs from the other languages in the message file and symbol alone.
TEST_F(PedestalCameras, TextLayoutByLanguage) {
  struct Case {
    std::string what;
    u32 jp, us;
    std::vector<u32> message;               // file, symbol
    u32 name_x34, name_x38, name_switch_1;  // name text
    u32 notice_x34, notice_x38, notice_x, notice_y;
  };
  // The notice position for US is given as words because it lies one float step nearer zero than
  // -13.6f and 9.6f, whose own bits end in 9A. The 1.0f entries equal the stub's fill, so a
  // position written for the wrong language would show.
  const std::vector<Case> cases = {
      {"Japanese",
       1,
       0,
       {0x803FEF34, 0x803FEF40},
       bits(2.0f),
       bits(1.0f),
       0,
       bits(1.0f),
       bits(1.0f),
       bits(1.0f),
       bits(1.0f)},
      {"US", 0, 1, {0x803FEF4C, 0x803FEF58}, bits(1.6f), bits(0.7f), 1, bits(0.8f), bits(0.8f), 0xC1599999, 0x41199999},
      {"other",
       0,
       0,
       {0x803FEF4C, 0x803FEF58},
       bits(2.0f),
       bits(1.0f),
       0,
       bits(1.0f),
       bits(1.0f),
       bits(1.0f),
       bits(1.0f)},
  };
  constexpr u32 name = 0x80680000, notice = 0x80680100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    jp = c.jp;
    us = c.us;
    run();
    const testing::StubCall load = f.calls_to(at::TUL_SisLib_803A62A0).at(0);
    EXPECT_EQ(load.arg(3), 0u);
    EXPECT_EQ((std::vector<u32>{load.arg(4), load.arg(5)}), c.message);
    EXPECT_EQ(word(name + 0x34), c.name_x34);
    EXPECT_EQ(word(name + 0x38), c.name_x38);
    // This word and the next have no column in the table: they must be the same for each language,
    // as must the notice's pair further down.
    EXPECT_EQ(word(name + 0x24), 0x3CC08312u);
    EXPECT_EQ(word(name + 0x28), 0x3D926E98u);
    EXPECT_EQ(rt::read8(f.cpu(), name + 0x48), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), name + 0x49), c.name_switch_1);
    EXPECT_EQ(rt::read8(f.cpu(), name + 0x4A), 1u);
    EXPECT_EQ(word(notice + 0x24), 0x3CDD2F1Bu);
    EXPECT_EQ(word(notice + 0x28), 0x3CE56042u);
    // The same switch offset is 1 on the notice in all three cases, while on the name it depends
    // on the language.
    EXPECT_EQ(rt::read8(f.cpu(), notice + 0x49), 1u);
    EXPECT_EQ(word(notice + 0x34), c.notice_x34);
    EXPECT_EQ(word(notice + 0x38), c.notice_x38);
    EXPECT_EQ(word(notice + 0x00), c.notice_x);
    EXPECT_EQ(word(notice + 0x04), c.notice_y);
  }
}

}  // namespace
}  // namespace korv::game::ty_figupon_scene_objects_test
