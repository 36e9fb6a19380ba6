// The arena stage's frame on the port fixture: its set-up, the creation of
// map objects, the start callbacks, the form-file load completion, the
// screen's on-init and state, the three picture sources and their draw
// callbacks, the texture search, the display update and the tint.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grardvale_frame_test {
namespace {

// Runs the stage's ported functions on an emulated CPU and checks their calls, the argument
// registers at those calls and the guest memory they leave. The fixture builds stage objects at
// fixed addresses, stubs the callees and plants call words at the functions' addresses, so a call
// is known by its return offset as well as its order. The functions meet in one screen record:
// init stores a texture and material there, state adds three picture sources, the sources' draw
// callbacks raise a ready bit, and the display update then points the texture at a source and
// tints it.
constexpr u32 kMemzero = 0x8000C160, kImageSetUp = 0x800121FC, kCapture = 0x800122C8, kCameraFromDesc = 0x80013B14;
constexpr u32 kCameraBox = 0x80029020, kJointRemove = 0x80057BC0, kMp581DC = 0x800581DC, kScale = 0x801C0498;
constexpr u32 kStartCb = 0x801C10B8, kStageGObj = 0x801C14D0, kMapGObj = 0x801C2BA4, kMarkers1 = 0x801C39C0;
constexpr u32 kMarkers2 = 0x801C3BB4, kJointN = 0x801C3FA4, kParam = 0x801C49F8, kDraw = 0x801C5DB0;
constexpr u32 kArchive = 0x801C6324, kFileRecord = 0x801C6330, kAnim77FC = 0x801C77FC, kAnim = 0x801C8138;
constexpr u32 kReport = 0x803456A8, kMSet = 0x80362D38, kMClear = 0x80362D50, kTev = 0x8036388C;
constexpr u32 kDiffuse = 0x80363C10, kErase = 0x803676F8, kSetCurrent = 0x80368458, kEndCurrent = 0x80368608;
constexpr u32 kOrtho = 0x8036A194, kJSet = 0x80371D00, kJClear = 0x80371F00, kEraseColor = 0x80374A88;
constexpr u32 kFog = 0x8037D970, kAlloc = 0x8037F1E4, kPublic = 0x80380358, kAssert = 0x80388220;
constexpr u32 kSetupProc = 0x8038FD54, kGObjCreate = 0x803901F0, kGxLink = 0x8039069C, kGxLinkMax = 0x8039075C;
constexpr u32 kObject = 0x80390A70, kUserData = 0x80390B68, kRenderLinks = 0x80390ED0, kHeader = 0x803A5ACC;
constexpr u32 kCanvas = 0x803A611C, kBodyText = 0x803A6754;

// Some of these functions call one another, so a test of the caller stubs the inner one: the
// set-up test replaces kCreate, and the init test replaces kFindTexture and kScreenState. kEnter
// is stubbed here and never run, while kScreenStart and kScreenRender are both run and checked as
// callbacks that init installs.
constexpr u32 kOnInit = 0x801D101C, kCreate = 0x801D10F8, kScreenStart = 0x801D11E4, kScreenInit = 0x801D1290;
constexpr u32 kRelease = 0x801D13C8, kDisplay = 0x801D1EF8, kTint = 0x801D21E4, kScreenState = 0x801D2278;
constexpr u32 kEnter = 0x801D2528, kMakeCanvas = 0x801D2BEC, kMakeArena = 0x801D2D78, kMakeCloseup = 0x801D2E24;
constexpr u32 kCanvasDraw = 0x801D2ED0, kArenaDraw = 0x801D2FD0, kCloseupDraw = 0x801D3084;
constexpr u32 kFindTexture = 0x801D3138, kLoaded = 0x801D4220, kScreenRender = 0x801D5074;

constexpr u32 kStageFlags = 0x8049E754, kParamGlobal = 0x804D6978, kCallbacks = 0x803E126C;
// The objects lie at least 0x10000 apart, which leaves room for what the fixture hangs at +0x100
// and +0x400 of an object.
constexpr u32 kParamBlock = 0x80640000, kScreen = 0x80600000, kManager = 0x80610000, kFormObj = 0x80620000;
constexpr u32 kCanvasObj = 0x80650000, kArenaObj = 0x80660000, kCloseupObj = 0x80670000, kBox = 0x806A0000;
constexpr u32 kTexture = 0x806E0000, kMaterial = 0x806E1000, kNewRecord = 0x80710000;
constexpr u32 kSp = testing::kStackTop;

// Tests compute the record's address with this fixed distance, but the code under test goes
// through the pointer at +0x2C, as the assertion tests show when they set that word to zero.
constexpr u32 rec(u32 gobj) { return gobj + 0x100; }
// Fields of the screen's record used below: +0xC8 texture, +0xCC material, +0xD0 picture data,
// +0xD4, +0xD8 and +0xDC the canvas, arena and close-up sources, +0xE4 mode, +0xE6 wanted part
// mask, +0xE8 mask last applied, +0xF4 camera subject, and bit 0x80 of +0xF8 set once a picture
// has been captured.
constexpr u32 kR = rec(kScreen);

// A guest assertion does not return.
struct ArenaAssertStop {};

// Reinterprets the stored bits as a float without converting the word as an integer, so
// comparisons are against the exact value in guest memory.
f32 single(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// Gives a test a populated screen, default stubs and planted call slots. A test changes single
// fields or stubs an address again afterwards, and the later stub takes the place of the default.
struct ArenaFrame : ::testing::Test {
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  // The kScale stub reads this at call time, so a test can change the scale between runs without
  // installing the stub again.
  f64 scale = 1.0;

  // Fills the two pointers the code follows from an object: +0x28, which leads to what it carries
  // (a joint tree for a model, a camera for the canvas), and +0x2C, its record.
  void gobj(u32 g) {
    f.set_u32(g + 0x28, g + 0x400);
    f.set_u32(g + 0x2C, rec(g));
  }
  // Makes a callee answer with a fixed value in r3, where integer results are returned. The value
  // is captured by copy because the stub runs long after this call has ended.
  void ret(u32 addr, u32 value) {
    f.stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
  }
  // Appends one closing word, so n words take n + 1 slots. It serves kScreenInit, where a word
  // that is not a call sits between the calls; a call at offset 4k returns to 4k + 4.
  void plant_words(u32 at, std::initializer_list<u32> words) {
    for (const u32 w : words) {
      f.set_u32(at, w);
      at += 4;
    }
    f.set_u32(at, 0x4E800020);
  }

  ArenaFrame() {
    f.register_unit("vantor/gr/grardvale");
    for (const u32 g : {kScreen, kManager, kFormObj, kCanvasObj, kArenaObj, kCloseupObj}) gobj(g);
    f.set_u32(rec(kFormObj) + 0x14, 4);
    f.set_u32(kParamGlobal, kParamBlock);
    // These three bytes have their top bit set, so a sign-extending read would reach the colour
    // call as 0xFFFFFF80 and the like. The tint test expects 0x80, 0xFF and 0x81.
    f.set_u8(kParamBlock + 0x1C, 0x80);
    f.set_u8(kParamBlock + 0x1D, 0xFF);
    f.set_u8(kParamBlock + 0x1E, 0x81);
    // The screen looks as if init and state had already run, so the draw, display and tint tests
    // can run alone. The init and state tests zero the fields they expect to see written.
    f.set_u32(kR + 0xC8, kTexture);
    f.set_u32(kR + 0xCC, kMaterial);
    f.set_u32(kR + 0xD4, kCanvasObj);
    f.set_u32(kR + 0xD8, kArenaObj);
    f.set_u32(kR + 0xDC, kCloseupObj);
    // Index 1 gets the screen and other indices the manager, so a function that asks for the wrong
    // index changes the wrong record and fails its flag check.
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? kScreen : kManager; });
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kFormObj; });
    // Both halves of the paired register get the scale, so the result does not depend on which
    // half is read.
    f.stub(kScale, [this](rt::Cpu& c) { c.regs.fpr[1] = {scale, scale}; });
    // Encodes the joint number from r4 in the returned address, 0x40 per joint: joint 6 gives
    // 0x80750180. The display test divides the offset back to learn which joint was shown or
    // hidden.
    f.stub(kJointN, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80750000 + 0x40 * c.regs.gpr[4]; });
    ret(kParam, kParamBlock);
    ret(kCameraBox, kBox);
    ret(kAlloc, kNewRecord);
    ret(kCameraFromDesc, 0x80690000);
    ret(kArchive, 0x806F0000);
    ret(kFileRecord, 0x806F0000);
    ret(kPublic, 0x80720000);
    ret(kHeader, 0x80680000);
    ret(kBodyText, 0x80681000);
    // A nonzero result sends the canvas draw through its rendering branch; its own test also
    // returns 0 to skip it.
    ret(kSetCurrent, 1);
    // For these callees a record of the call is enough. kMemzero is among them, so memory it is
    // asked to clear keeps its earlier contents.
    for (const u32 c :
         {kMemzero,   kImageSetUp, kCapture,   kJointRemove, kMp581DC,  kStartCb,     kMarkers1, kMarkers2,
          kDraw,      kAnim77FC,   kAnim,      kReport,      kMSet,     kMClear,      kTev,      kDiffuse,
          kErase,     kEndCurrent, kOrtho,     kJSet,        kJClear,   kEraseColor,  kFog,      kAssert,
          kSetupProc, kGxLink,     kGxLinkMax, kObject,      kUserData, kRenderLinks, kCanvas})
      f.stub(c);
    f.set_u32(0x806F0000, 0x806F8000);  // the archive word of the file record
    // r4 is 19 for the text canvas and 18 for both captures, so the arena and close-up makers each
    // get kArenaObj back in these tests.
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 19 ? kCanvasObj : kArenaObj; });
    // A list entry is one call slot of four bytes, so the call at index k returns to 4 * (k + 1):
    // the first kCreate, at index 1, returns to 8. Reordering a list moves the return offsets the
    // tests expect.
    plant_calls(f, kOnInit,
                {kParam, kCreate, kCreate, kCreate, kMarkers1, kMarkers2, kJointRemove, kJointRemove, kJointRemove,
                 kJointRemove, kJointRemove, kJointRemove, kMp581DC});
    // The 0 keeps a slot for a call through a pointer, whose target is known only at run time. It
    // is the fourth slot, which is why the callback test expects the return address kCreate + 16.
    plant_calls(f, kCreate, {kStageGObj, kReport, kGxLink, 0, kSetupProc});
    plant_calls(f, kScreenStart, {kCameraBox, kScale});
    // Branch words are relative, so each is built from its own address as well as its target and
    // cannot simply be moved. The sixth word is no call but still takes four bytes, so the search
    // at offset 24 returns to 28 and the second report to 32.
    plant_words(kScreenInit, {bl_word(kScreenInit, kAnim), bl_word(kScreenInit + 4, kAnim77FC),
                              bl_word(kScreenInit + 8, kFileRecord), bl_word(kScreenInit + 12, kPublic),
                              bl_word(kScreenInit + 16, kReport), 0x38A10014, bl_word(kScreenInit + 24, kFindTexture),
                              bl_word(kScreenInit + 28, kReport), bl_word(kScreenInit + 32, kScreenState),
                              bl_word(kScreenInit + 36, kStartCb)});
    plant_calls(f, kScreenState, {kMakeCanvas, kMakeArena, kMakeCloseup, kEnter});
    plant_calls(f, kMakeCanvas,
                {kGObjCreate, kCameraFromDesc, kOrtho, kObject, kGxLinkMax, kAlloc, kUserData, kMemzero, kImageSetUp,
                 kArchive, kCanvas, kPublic, kHeader, kBodyText});
    for (const u32 make : {kMakeArena, kMakeCloseup})
      plant_calls(f, make, {kGObjCreate, kGxLinkMax, kAlloc, kUserData, kMemzero, kImageSetUp});
    // The two kAssert slots stand for a missing object and then a missing record. Here they are
    // the ninth and tenth slots, returning to 36 and 40; in the two shorter draw callbacks they
    // are the third and fourth, returning to 12 and 16.
    plant_calls(
        f, kCanvasDraw,
        {kSetCurrent, kEraseColor, kErase, kFog, kRenderLinks, kEndCurrent, kCapture, kMapGObj, kAssert, kAssert});
    for (const u32 draw : {kArenaDraw, kCloseupDraw}) plant_calls(f, draw, {kCapture, kMapGObj, kAssert, kAssert});
    // Each of the eight parts looks up its joint, then shows or hides it;
    // then the three modes that point the texture tint it.
    std::vector<u32> display;
    // Eight parts of three slots make 24, so the tint calls that follow are slots 25 to 27 and
    // return to 100, 104 and 108.
    for (u32 part = 0; part < 8; ++part) display.insert(display.end(), {kJointN, kJClear, kJSet});
    display.insert(display.end(), {kTint, kTint, kTint});
    plant_calls(f, kDisplay, display);
    // The tinted path uses the first three slots and the untinted path the next two; both end in
    // the last.
    plant_calls(f, kTint, {kMClear, kMSet, kDiffuse, kMSet, kMClear, kTev});
    plant_calls(f, kLoaded, {kAssert, kMapGObj, kAssert, kAssert});
    plant_calls(f, kScreenRender, {kDisplay, kDraw});
  }

  // Loads the arguments into r3 upwards, then calls the function. Registers beyond the given
  // arguments are not reset here, so a test that depends on one must pass it. The returned log
  // holds the guest writes in order.
  mem::WriteLog run(u32 function, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) cpu.regs.gpr[n++] = a;
    return f.call(function);
  }
  // Gathers one register over the calls to a target, in call order. reg is a register number and
  // not an argument index, so 3 means the first integer argument and 4 the second.
  std::vector<u32> args_of(u32 target, u32 reg = 3) const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(reg));
    return out;
  }
  // Reduces the log to its targets, so one comparison catches a missing, extra or swapped call.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// The starting bytes show that bit 0x08 is cleared, bit 0x04 is set and the others are kept: 0x5B
// becomes 0x57. The log is cleared on each pass, so the call checks after the loop describe the
// last pass alone.
TEST_F(ArenaFrame, SetUpCreatesItsObjectsThenLeavesOnlyTheNormalFormsJoints) {
  f.stub(kCreate);
  for (const u8 before : {u8(0xFF), u8(0x00), u8(0x5B)}) {
    f.set_u8(kStageFlags, before);
    f.set_u32(kParamGlobal, 0);
    f.clear_calls();
    run(kOnInit);
    EXPECT_EQ(rt::read8(cpu, kStageFlags), u8((before & ~0x08) | 0x04)) << int(before);
    EXPECT_EQ(rt::read32(cpu, kParamGlobal), kParamBlock);
  }
  EXPECT_EQ(targets(),
            (std::vector<u32>{kParam, kCreate, kCreate, kCreate, kMarkers1, kMarkers2, kJointRemove, kJointRemove,
                              kJointRemove, kJointRemove, kJointRemove, kJointRemove, kMp581DC}));
  EXPECT_EQ(args_of(kCreate), (std::vector<u32>{0, 1, 2}));
  EXPECT_EQ(return_offsets(f, kOnInit, kCreate), (std::vector<u32>{8, 12, 16}));
  // The order matters as well as the set: joint 0 goes last, after 1, 2, 3, 5 and 7. These are
  // slots 7 to 12, hence the return offsets 28 to 48.
  EXPECT_EQ(args_of(kJointRemove), (std::vector<u32>{1, 2, 3, 5, 7, 0}));
  EXPECT_EQ(return_offsets(f, kOnInit, kJointRemove), (std::vector<u32>{28, 32, 36, 40, 44, 48}));
  EXPECT_EQ(f.calls_to(kMp581DC)[0].arg(3), 6u);
  EXPECT_EQ(f.calls_to(kMp581DC)[0].arg(4), 4u);
}

// Without an object the function reports and returns zero at once; the target list shows that no
// link or process follows. The index it was given, 9, travels on as the fourth argument of the
// report.
TEST_F(ArenaFrame, CreationReportsAMissingObjectWithItsLineAndIndex) {
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  run(kCreate, {9});
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  const auto r = f.calls_to(kReport)[0];
  EXPECT_EQ(r.arg(3), 0x803E1368u);
  EXPECT_EQ(r.arg(4), 0x803E138Cu);
  EXPECT_EQ(r.arg(5), 288u);
  EXPECT_EQ(r.arg(6), 9u);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kReport}));
}

// Marker words show which record fields change when the entry holds no callbacks: +0x08 and +0x0C
// are zeroed, while +0x1C, which otherwise takes a word from the entry, keeps 0x33333333. The draw
// link is made all the same, and no process is set up.
TEST_F(ArenaFrame, CreationWithAnEmptyEntryStillClearsAndLinks) {
  f.set_u32(rec(kFormObj) + 0x08, 0x11111111);
  f.set_u32(rec(kFormObj) + 0x0C, 0x22222222);
  f.set_u32(rec(kFormObj) + 0x1C, 0x33333333);
  run(kCreate, {0});
  EXPECT_EQ(cpu.regs.gpr[3], kFormObj);
  EXPECT_EQ(rt::read32(cpu, rec(kFormObj) + 0x08), 0u);
  EXPECT_EQ(rt::read32(cpu, rec(kFormObj) + 0x0C), 0u);
  EXPECT_EQ(rt::read32(cpu, rec(kFormObj) + 0x1C), 0x33333333u);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink}));
  const auto link = f.calls_to(kGxLink)[0];
  EXPECT_EQ(link.arg(3), kFormObj);
  EXPECT_EQ(link.arg(4), kDraw);
  EXPECT_EQ(link.arg(5), 3u);
  EXPECT_EQ(link.arg(6), 0u);
}

TEST_F(ArenaFrame, CreationRunsTheEntrysCallbacksAsItReadsThem) {
  constexpr u32 kInit = 0x80680100;
  // Table entries are 20 bytes long, so index 6 starts 120 bytes into the table.
  const u32 entry = kCallbacks + 20 * 6;
  // A branch through a register ignores the two low bits of the address, so kInit | 2 must still
  // reach the stub at kInit.
  f.set_u32(entry + 0x00, kInit | 2);
  f.set_u32(entry + 0x08, 0x80690000);
  f.set_u32(entry + 0x0C, 0x806A1000);
  // The callback rewrites its own entry, which exposes when the words are read. The record ends
  // with 0x806A1000, the +0x0C word from before the callback, but the process gets 0x806C0000, the
  // +0x08 word from after it. Moving either read across the callback changes a result.
  f.stub(kInit, [entry](rt::Cpu& c) {
    rt::write32(c, entry + 0x0C, 0x806B0000);
    rt::write32(c, entry + 0x08, 0x806C0000);
  });
  run(kCreate, {6});
  EXPECT_EQ(cpu.regs.gpr[3], kFormObj);
  EXPECT_EQ(args_of(kStageGObj), (std::vector<u32>{6}));
  ASSERT_EQ(f.calls_to(kInit).size(), 1u);
  EXPECT_EQ(f.calls_to(kInit)[0].arg(3), kFormObj);
  EXPECT_EQ(f.calls_to(kInit)[0].lr, kCreate + 16);
  EXPECT_EQ(rt::read32(cpu, rec(kFormObj) + 0x1C), 0x806A1000u);
  const auto proc = f.calls_to(kSetupProc);
  ASSERT_EQ(proc.size(), 1u);
  EXPECT_EQ(proc[0].arg(3), kFormObj);
  EXPECT_EQ(proc[0].arg(4), 0x806C0000u);
  EXPECT_EQ(proc[0].arg(5), 4u);
}

TEST_F(ArenaFrame, ScreenStartPlacesItsCameraSubjectInTheStageScale) {
  struct Row {
    f64 scale;
    f32 expect[6];  // +0x14, +0x40, +0x44, +0x48, +0x4C
  };
  // A float widens to double exactly, so the stub hands over the very value the expectations
  // multiply by. Comparison is exact, so every product must come out as the same rounded float;
  // the row with scale 1.0 shows the bare constants.
  const f32 s = 1.1f;
  for (const Row& r : {Row{1.0, {30.0f, -25.0f, 25.0f, 10.0f, -10.0f}},
                       Row{s, {30.0f * s, -25.0f * s, 25.0f * s, 10.0f * s, -10.0f * s}}}) {
    scale = r.scale;
    f.set_u32(kR + 0xF4, 0);
    const auto log = run(kScreenStart, {kScreen});
    EXPECT_EQ(rt::read32(cpu, kR + 0xF4), kBox);
    EXPECT_EQ(rt::read32(cpu, kBox + 0x08), 1u);
    EXPECT_EQ(single(cpu, kBox + 0x10), 0.0f);
    EXPECT_EQ(single(cpu, kBox + 0x18), 0.0f);
    EXPECT_EQ(single(cpu, kBox + 0x14), r.expect[0]);
    EXPECT_EQ(single(cpu, kBox + 0x40), r.expect[1]);
    EXPECT_EQ(single(cpu, kBox + 0x44), r.expect[2]);
    EXPECT_EQ(single(cpu, kBox + 0x48), r.expect[3]);
    EXPECT_EQ(single(cpu, kBox + 0x4C), r.expect[4]);
    // Stack writes and the +0xF4 store are filtered out, leaving the order of writes to the box:
    // +0x08 first, then the rest by rising offset.
    std::vector<u32> order;
    for (const auto& e : log)
      if (e.addr >= kBox && e.addr < kBox + 0x100) order.push_back(e.addr - kBox);
    EXPECT_EQ(order, (std::vector<u32>{0x08, 0x10, 0x14, 0x18, 0x40, 0x44, 0x48, 0x4C}));
  }
  // No camera subject to take: only the zero is kept.
  ret(kCameraBox, 0);
  f.set_u32(kR + 0xF4, 0x12345678);
  f.clear_calls();
  const auto log = run(kScreenStart, {kScreen});
  EXPECT_EQ(rt::read32(cpu, kR + 0xF4), 0u);
  EXPECT_TRUE(f.calls_to(kScale).empty());
  // Writes may go to the +0xF4 word or to addresses from 0x100 below the stack top upwards. A
  // store through the null box would land at a low address and fail here.
  for (const auto& e : log) EXPECT_TRUE(e.addr == kR + 0xF4 || e.addr >= kSp - 0x100) << std::hex << e.addr;
}

// 0xFF becomes 0x7F, 0x80 becomes 0 and 0x41 stays as it is, so the byte is masked and not
// overwritten. The load bit, 0x40, belongs to kLoaded and must survive.
TEST_F(ArenaFrame, ManagerStartClearsOnlyTheHoldBit) {
  for (const u8 before : {u8(0xFF), u8(0x80), u8(0x41)}) {
    f.set_u8(rec(kManager) + 0xC4, before);
    run(kRelease, {kManager});
    EXPECT_EQ(rt::read8(cpu, rec(kManager) + 0xC4), before & 0x7F);
  }
}

// The fourth argument, r6, is the error word: zero means success, and 0x80000000 shows that the
// top bit alone counts as failure. Success turns 0xFF into 0xBF and leaves bit 0x80, which
// kRelease clears.
TEST_F(ArenaFrame, LoadCompletionClearsTheLoadBitAndAssertsOnFailure) {
  f.set_u8(rec(kManager) + 0xC4, 0xFF);
  run(kLoaded, {1, 2, 3, 0});
  EXPECT_EQ(rt::read8(cpu, rec(kManager) + 0xC4), 0xBFu);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  EXPECT_EQ(args_of(kMapGObj), (std::vector<u32>{2}));
  // A failed read.
  f.clear_calls();
  // The default assertion stub returns, so the function runs on after this failure. The manager
  // and its record are both present, which is why exactly one assertion is logged.
  run(kLoaded, {0, 0, 0, 0x80000000});
  ASSERT_EQ(f.calls_to(kAssert).size(), 1u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(3), 0x803E138Cu);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 2409u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(5), 0x803E15D8u);
  EXPECT_EQ(return_offsets(f, kLoaded, kAssert), (std::vector<u32>{4}));
  // No form manager, then no record.
  struct Row {
    u32 object, record, line, text, site;
  };
  // From here the stub throws, because returning from a failed pointer check would let the code go
  // on to use the null pointer. Calls logged before the throw can still be read afterwards.
  f.stub(kAssert, [](rt::Cpu&) { throw ArenaAssertStop{}; });
  for (const Row& r : {Row{0, rec(kManager), 2410, 0x803E15E4, 12}, Row{kManager, 0, 2411, 0x804D4614, 16}}) {
    f.stub(kMapGObj, [o = r.object](rt::Cpu& c) { c.regs.gpr[3] = o; });
    f.set_u32(kManager + 0x2C, r.record);
    f.clear_calls();
    cpu.regs.gpr[6] = 0;
    EXPECT_THROW(f.call(kLoaded), ArenaAssertStop);
    ASSERT_GE(f.calls_to(kAssert).size(), 1u) << r.line;
    EXPECT_EQ(f.calls_to(kAssert)[0].arg(3), 0x803E138Cu);
    EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), r.line);
    EXPECT_EQ(f.calls_to(kAssert)[0].arg(5), r.text);
    EXPECT_EQ(return_offsets(f, kLoaded, kAssert), (std::vector<u32>{r.site})) << r.line;
  }
}

TEST_F(ArenaFrame, ScreenInitFindsItsPictureAndInstallsItsCallbacks) {
  // Like the real search on a hit, the stub writes through the pointer in r5. The material
  // therefore reaches the record by way of the stack word at sp + 0x14, while the texture comes
  // back in r3.
  f.stub(kFindTexture, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], kMaterial);
    c.regs.gpr[3] = kTexture;
  });
  f.stub(kScreenState);
  f.set_u32(kR + 0x14, 1);
  // Starting from 0xFF exposes the mask: the top two bits are cleared and the other six kept,
  // which gives 0x3F.
  f.set_u8(kR + 0x11, 0xFF);
  f.set_u32(kR + 0xC8, 0);
  f.set_u32(kR + 0xCC, 0);
  run(kScreenInit, {kScreen});
  EXPECT_EQ(targets(),
            (std::vector<u32>{kAnim, kAnim77FC, kFileRecord, kPublic, kFindTexture, kScreenState, kStartCb}));
  const auto anim = f.calls_to(kAnim)[0];
  EXPECT_EQ(anim.arg(3), kScreen);
  EXPECT_EQ(anim.arg(4), 1u);
  EXPECT_EQ(anim.arg(5), 0u);
  const auto anim2 = f.calls_to(kAnim77FC)[0];
  EXPECT_EQ(anim2.arg(3), kScreen);
  EXPECT_EQ(anim2.arg(4), 0u);
  EXPECT_EQ(anim2.arg(5), 7u);
  EXPECT_EQ(f.calls_to(kFileRecord)[0].arg(3), 1u);
  // The lookup receives the first word of the file record, 0x806F8000, and not the record's own
  // address, 0x806F0000.
  EXPECT_EQ(f.calls_to(kPublic)[0].arg(3), 0x806F8000u);
  EXPECT_EQ(f.calls_to(kPublic)[0].arg(4), 0x803E139Cu);
  EXPECT_EQ(rt::read32(cpu, kR + 0xD0), 0x80720000u);
  const auto find = f.calls_to(kFindTexture)[0];
  EXPECT_EQ(find.arg(3), kScreen);
  EXPECT_EQ(find.arg(4), 0x80720000u);
  EXPECT_EQ(find.arg(5), find.sp + 0x14);
  EXPECT_EQ(rt::read32(cpu, kR + 0xC8), kTexture);
  EXPECT_EQ(rt::read32(cpu, kR + 0xCC), kMaterial);
  EXPECT_EQ(f.calls_to(kScreenState)[0].arg(3), kScreen);
  EXPECT_EQ(f.calls_to(kStartCb)[0].arg(3), kScreen);
  EXPECT_EQ(f.calls_to(kStartCb)[0].arg(4), kScreenStart);
  EXPECT_EQ(rt::read8(cpu, kR + 0x11), 0x3Fu);
  EXPECT_EQ(rt::read32(cpu, kScreen + 0x1C), kScreenRender);
}

// Neither failure stops the function: the search still runs with a null picture, and the nulls are
// stored at +0xD0 and +0xC8. The return offsets 20 and 32 tell the picture report from the texture
// report.
TEST_F(ArenaFrame, ScreenInitReportsAMissingPictureOrTexture) {
  ret(kPublic, 0);
  ret(kFindTexture, 0);
  f.stub(kScreenState);
  f.set_u32(kR + 0xCC, 0x5A5A5A5A);
  run(kScreenInit, {kScreen});
  EXPECT_EQ(args_of(kReport), (std::vector<u32>{0x803E13D8, 0x803E13F0}));
  EXPECT_EQ(return_offsets(f, kScreenInit, kReport), (std::vector<u32>{20, 32}));
  EXPECT_EQ(rt::read32(cpu, kR + 0xD0), 0u);
  EXPECT_EQ(rt::read32(cpu, kR + 0xC8), 0u);
  EXPECT_EQ(f.calls_to(kFindTexture)[0].arg(4), 0u);
  // The stack word the search did not write goes to +0xCC as it was.
  const u32 slot = f.calls_to(kFindTexture)[0].sp + 0x14;
  EXPECT_EQ(rt::read32(cpu, kR + 0xCC), rt::read32(cpu, slot));
}

// kEnter is stubbed, so +0xE4 still holds the 1 that the state function stores; mode 0 appears as
// the argument passed to kEnter. That call comes after the three makers, so the sources are in the
// record by the time a mode is entered.
TEST_F(ArenaFrame, ScreenStateStartsInModeZeroWithItsSources) {
  f.stub(kEnter);
  ret(kMakeCanvas, kCanvasObj);
  ret(kMakeArena, kArenaObj);
  ret(kMakeCloseup, kCloseupObj);
  // 0xFF must become 0x1F. The three cleared bits include 0x80, the ready bit, so the display
  // update does nothing until a draw callback has captured a picture again.
  f.set_u8(kR + 0xF8, 0xFF);
  f.set_u32(kR + 0xF4, kBox);
  // The patterns catch a store of the wrong width. The halfwords at +0x1A and +0x1C become 200 and
  // 160, the corner that the close-up draw later reads, while the AAAA before them and the BBBB
  // after them must survive.
  f.set_u32(rec(kCloseupObj) + 0x18, 0xAAAAAAAA);
  f.set_u32(rec(kCloseupObj) + 0x1C, 0xBBBBBBBB);
  for (const u32 off : {0xD4u, 0xD8u, 0xDCu}) f.set_u32(kR + off, 0);
  run(kScreenState, {kScreen});
  EXPECT_EQ(rt::read16(cpu, kR + 0xE4), 1u);
  EXPECT_EQ(rt::read16(cpu, kR + 0xE6), 1u);
  EXPECT_EQ(rt::read16(cpu, kR + 0xE8), 0xFFFFu);
  EXPECT_EQ(rt::read8(cpu, kR + 0xF8), 0x1Fu);
  EXPECT_EQ(rt::read16(cpu, kR + 0xEA), 0xFFFFu);
  EXPECT_EQ(rt::read16(cpu, kR + 0xEE), 99u);
  EXPECT_EQ(rt::read16(cpu, kR + 0xF2), 0u);
  EXPECT_EQ(rt::read32(cpu, kR + 0xD4), kCanvasObj);
  EXPECT_EQ(rt::read32(cpu, kR + 0xD8), kArenaObj);
  EXPECT_EQ(rt::read32(cpu, kR + 0xDC), kCloseupObj);
  EXPECT_EQ(rt::read32(cpu, rec(kCloseupObj) + 0x18), 0xAAAA00C8u);
  EXPECT_EQ(rt::read32(cpu, rec(kCloseupObj) + 0x1C), 0x00A0BBBBu);
  EXPECT_EQ(rt::read32(cpu, kR + 0xF4), 0u);
  const auto enter = f.calls_to(kEnter);
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].arg(3), kScreen);
  EXPECT_EQ(enter[0].arg(4), 0u);
  EXPECT_EQ(enter[0].arg(5), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kMakeCanvas, kMakeArena, kMakeCloseup, kEnter}));
}

// The record is 32 bytes, but 24 are zeroed; the last two words, +0x18 and +0x1C, receive the two
// text pointers instead. The size 250 by 160 returns in the projection, the image and both texts,
// so a change to it has to be made in all of them.
TEST_F(ArenaFrame, TextCanvasIsAnOrthographicCameraWithTwoTexts) {
  // The top bit is set, so a sign-extending read of this byte would pass 0xFFFFFF9C to kObject
  // instead of 0x9C.
  f.set_u8(0x804D784B, 0x9C);
  // Starts out nonzero so that the 0.0 found here afterwards must have been written.
  f.set_u32(0x80681000 + 0x08, 0xFFFFFFFF);
  run(kMakeCanvas);
  EXPECT_EQ(cpu.regs.gpr[3], kCanvasObj);
  const auto create = f.calls_to(kGObjCreate)[0];
  EXPECT_EQ(create.arg(3), 17u);
  EXPECT_EQ(create.arg(4), 19u);
  EXPECT_EQ(create.arg(5), 0u);
  EXPECT_EQ(f.calls_to(kCameraFromDesc)[0].arg(3), 0x803E14FCu);
  const auto ortho = f.calls_to(kOrtho)[0];
  EXPECT_EQ(ortho.arg(3), 0x80690000u);
  EXPECT_EQ(ortho.farg(1), 0.0);
  EXPECT_EQ(ortho.farg(2), -160.0);
  EXPECT_EQ(ortho.farg(3), 0.0);
  EXPECT_EQ(ortho.farg(4), 250.0);
  const auto object = f.calls_to(kObject)[0];
  EXPECT_EQ(object.arg(3), kCanvasObj);
  EXPECT_EQ(object.arg(4), 0x9Cu);
  EXPECT_EQ(object.arg(5), 0x80690000u);
  const auto link = f.calls_to(kGxLinkMax)[0];
  EXPECT_EQ(link.arg(3), kCanvasObj);
  EXPECT_EQ(link.arg(4), kCanvasDraw);
  EXPECT_EQ(link.arg(5), 1u);
  EXPECT_EQ(rt::read32(cpu, kCanvasObj + 0x20), 0u);
  EXPECT_EQ(rt::read32(cpu, kCanvasObj + 0x24), 2u);
  EXPECT_EQ(f.calls_to(kAlloc)[0].arg(3), 32u);
  const auto user = f.calls_to(kUserData)[0];
  EXPECT_EQ(user.arg(3), kCanvasObj);
  EXPECT_EQ(user.arg(4), 3u);
  EXPECT_EQ(user.arg(6), kNewRecord);
  EXPECT_EQ(f.calls_to(kMemzero)[0].arg(3), kNewRecord);
  EXPECT_EQ(f.calls_to(kMemzero)[0].arg(4), 24u);
  const auto image = f.calls_to(kImageSetUp)[0];
  EXPECT_EQ((std::vector<u32>{image.arg(3), image.arg(4), image.arg(5), image.arg(6), image.arg(7)}),
            (std::vector<u32>{kNewRecord, 250, 160, 4, 2002}));
  // Eight integer arguments fill r3 to r10, the last registers before further ones would go on the
  // stack.
  const auto canvas = f.calls_to(kCanvas)[0];
  EXPECT_EQ((std::vector<u32>{canvas.arg(3), canvas.arg(4), canvas.arg(5), canvas.arg(6), canvas.arg(7), canvas.arg(8),
                              canvas.arg(9), canvas.arg(10)}),
            (std::vector<u32>{1, kCanvasObj, 9, 13, 0, 1, 0, 1}));
  EXPECT_EQ(f.calls_to(kPublic)[0].arg(3), 0x806F8000u);
  EXPECT_EQ(f.calls_to(kPublic)[0].arg(4), 0x803E1534u);
  EXPECT_EQ(rt::read32(cpu, 0x804D1128), 0x80720000u);
  const auto header = f.calls_to(kHeader)[0];
  EXPECT_EQ(header.arg(3), 1u);
  EXPECT_EQ(header.arg(4), 0u);
  EXPECT_EQ((std::vector<f64>{header.farg(1), header.farg(2), header.farg(3), header.farg(4), header.farg(5)}),
            (std::vector<f64>{0.0, 0.0, 0.0, 250.0, 160.0}));
  EXPECT_EQ(f.calls_to(kBodyText)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(kBodyText)[0].arg(4), 0u);
  EXPECT_EQ(rt::read32(cpu, kNewRecord + 0x18), 0x80680000u);
  EXPECT_EQ(rt::read32(cpu, kNewRecord + 0x1C), 0x80681000u);
  EXPECT_EQ(single(cpu, 0x80681000 + 0x08), 0.0f);
  EXPECT_EQ(single(cpu, 0x80681000 + 0x0C), 250.0f);
  EXPECT_EQ(single(cpu, 0x80681000 + 0x10), 160.0f);
}

TEST_F(ArenaFrame, CapturesAreMadeWithTheirSizesAndFirstState) {
  struct Row {
    u32 make, draw, size, width, height, id;
    u8 flag;
  };
  for (const Row& r : {Row{kMakeArena, kArenaDraw, 28, 640, 406, 2003, 0xFF},
                       Row{kMakeCloseup, kCloseupDraw, 32, 124, 80, 2004, 0x7F}}) {
    // The zeroing covers 24 bytes and stops short of +0x18, so the flag needs its own write.
    // Presetting the opposite value shows bit 0x80 changing alone: 0x7F to 0xFF for the arena,
    // 0xFF to 0x7F for the close-up. The draw callbacks copy while the bit is clear, so the arena
    // starts idle and the close-up copies at its first draw.
    f.set_u8(kNewRecord + 0x18, r.flag == 0xFF ? 0x7F : 0xFF);
    f.clear_calls();
    run(r.make);
    EXPECT_EQ(cpu.regs.gpr[3], kArenaObj);
    const auto create = f.calls_to(kGObjCreate)[0];
    EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{17, 18, 0}));
    const auto link = f.calls_to(kGxLinkMax)[0];
    EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5)}), (std::vector<u32>{kArenaObj, r.draw, 3}));
    EXPECT_EQ(f.calls_to(kAlloc)[0].arg(3), r.size);
    EXPECT_EQ(f.calls_to(kUserData)[0].arg(4), 3u);
    EXPECT_EQ(f.calls_to(kUserData)[0].arg(6), kNewRecord);
    EXPECT_EQ(f.calls_to(kMemzero)[0].arg(4), 24u);
    const auto image = f.calls_to(kImageSetUp)[0];
    EXPECT_EQ((std::vector<u32>{image.arg(3), image.arg(4), image.arg(5), image.arg(6), image.arg(7)}),
              (std::vector<u32>{kNewRecord, r.width, r.height, 4, r.id}));
    EXPECT_EQ(rt::read8(cpu, kNewRecord + 0x18), r.flag);
  }
}

// When the camera cannot be made current, the erase, fog and render calls drop out and so does
// kEndCurrent, which pairs with a successful kSetCurrent. The capture and the ready bit do not
// depend on the camera.
TEST_F(ArenaFrame, TextCanvasDrawsWhenItsCameraIsCurrentAndCapturesAlways) {
  for (const u32 current : {1u, 0u}) {
    ret(kSetCurrent, current);
    f.set_u32(kCanvasObj + 0x28, 0x80690000);
    f.set_u8(kR + 0xF8, 0x00);
    f.clear_calls();
    run(kCanvasDraw, {kCanvasObj, 0});
    if (current) {
      EXPECT_EQ(targets(), (std::vector<u32>{kSetCurrent, kEraseColor, kErase, kFog, kRenderLinks, kEndCurrent,
                                             kCapture, kMapGObj}));
      const auto color = f.calls_to(kEraseColor)[0];
      EXPECT_EQ((std::vector<u32>{color.arg(3), color.arg(4), color.arg(5), color.arg(6)}),
                (std::vector<u32>{0, 0, 0, 1}));
      const auto erase = f.calls_to(kErase)[0];
      EXPECT_EQ((std::vector<u32>{erase.arg(3), erase.arg(4), erase.arg(5), erase.arg(6)}),
                (std::vector<u32>{0x80690000, 1, 0, 0}));
      EXPECT_EQ(f.calls_to(kFog)[0].arg(3), 0u);
      EXPECT_EQ(f.calls_to(kRenderLinks)[0].arg(3), kCanvasObj);
      EXPECT_EQ(f.calls_to(kRenderLinks)[0].arg(4), 7u);
    } else {
      EXPECT_EQ(targets(), (std::vector<u32>{kSetCurrent, kCapture, kMapGObj}));
    }
    EXPECT_EQ(f.calls_to(kSetCurrent)[0].arg(3), 0x80690000u);
    const auto capture = f.calls_to(kCapture)[0];
    EXPECT_EQ((std::vector<u32>{capture.arg(3), capture.arg(4), capture.arg(5), capture.arg(6)}),
              (std::vector<u32>{rec(kCanvasObj), 0, 0, 1}));
    EXPECT_EQ(f.calls_to(kMapGObj)[0].arg(3), 1u);
    EXPECT_EQ(rt::read8(cpu, kR + 0xF8), 0x80u);
  }
}

// Bit 0x80 at +0x18 of a source means that no copy is wanted, and then the callback makes no call
// and leaves the screen alone. With the bit clear it copies once and sets the bit, so one request
// gives one copy.
TEST_F(ArenaFrame, CapturesCopyOnlyWhenAskedAndMarkTheScreen) {
  f.set_u8(rec(kArenaObj) + 0x18, 0x80);
  f.set_u8(kR + 0xF8, 0x00);
  run(kArenaDraw, {kArenaObj, 0});
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read8(cpu, kR + 0xF8), 0x00u);
  f.set_u8(rec(kArenaObj) + 0x18, 0x7F);
  run(kArenaDraw, {kArenaObj, 0});
  auto capture = f.calls_to(kCapture)[0];
  EXPECT_EQ((std::vector<u32>{capture.arg(3), capture.arg(4), capture.arg(5), capture.arg(6)}),
            (std::vector<u32>{rec(kArenaObj), 0, 36, 0}));
  EXPECT_EQ(rt::read8(cpu, rec(kArenaObj) + 0x18), 0xFFu);
  EXPECT_EQ(rt::read8(cpu, kR + 0xF8), 0x80u);
  // The close-up's corner is read as unsigned halfwords.
  f.set_u8(rec(kCloseupObj) + 0x18, 0x00);
  // Both values exceed 0x7FFF, so a signed read would pass 0xFFFFFFDE and 0xFFFF8000 to the
  // capture.
  f.set_u16(rec(kCloseupObj) + 0x1A, 0xFFDE);
  f.set_u16(rec(kCloseupObj) + 0x1C, 0x8000);
  // 0x41 must become 0xC1, which shows that the ready bit is added and the other flags are kept.
  f.set_u8(kR + 0xF8, 0x41);
  f.clear_calls();
  run(kCloseupDraw, {kCloseupObj, 0});
  capture = f.calls_to(kCapture)[0];
  EXPECT_EQ((std::vector<u32>{capture.arg(3), capture.arg(4), capture.arg(5), capture.arg(6)}),
            (std::vector<u32>{rec(kCloseupObj), 0xFFDE, 0x8000, 0}));
  EXPECT_EQ(rt::read8(cpu, rec(kCloseupObj) + 0x18), 0x80u);
  EXPECT_EQ(rt::read8(cpu, kR + 0xF8), 0xC1u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(ArenaFrame, PictureSourcesAssertWithTheirLinesWithoutTheScreen) {
  struct Row {
    u32 draw, object, lines[2], first_site;  // return offset of the missing-object assert
  };
  for (const Row& r : {Row{kCanvasDraw, kCanvasObj, {1746, 1747}, 36}, Row{kArenaDraw, kArenaObj, {1770, 1771}, 12},
                       Row{kCloseupDraw, kCloseupObj, {1795, 1796}, 12}}) {
    for (u32 which = 0; which < 2; ++which) {
      // A clear flag takes the two capture callbacks past their early return; with bit 0x80 set
      // they would never look up the screen.
      f.set_u8(rec(r.object) + 0x18, 0);
      // The first pass finds no screen at all, the second a screen whose record pointer is zero.
      // The second check is one call slot later, so an arena site of 12 becomes 16.
      const u32 screen = which == 0 ? 0 : kScreen;
      f.stub(kMapGObj, [screen](rt::Cpu& c) { c.regs.gpr[3] = screen; });
      f.set_u32(kScreen + 0x2C, which == 0 ? kR : 0);
      f.stub(kAssert, [](rt::Cpu&) { throw ArenaAssertStop{}; });
      f.clear_calls();
      cpu.regs.gpr[3] = r.object;
      EXPECT_THROW(f.call(r.draw), ArenaAssertStop);
      const auto asserts = f.calls_to(kAssert);
      ASSERT_GE(asserts.size(), 1u) << r.lines[which];
      EXPECT_EQ(asserts[0].arg(3), 0x803E138Cu);
      EXPECT_EQ(asserts[0].arg(4), r.lines[which]);
      EXPECT_EQ(asserts[0].arg(5), which == 0 ? 0x803E1548u : 0x804D4604u);
      EXPECT_EQ(return_offsets(f, r.draw, kAssert).at(0), r.first_site + 4 * which) << r.lines[which];
    }
  }
}

// A small joint tree: root -> a (flags 0x4000) -> a1; root -> b (0x1000) -> b1
// (never searched); b -> c.
struct ArenaTree {
  // a, b and c are siblings linked through +0x08, with a as the child of root; a1 and b1 are the
  // children of a and b. The joints are 0x100 apart, and their fields used here end at +0x18.
  static constexpr u32 root = 0x80780000, a = root + 0x100, a1 = root + 0x200, b = root + 0x300;
  static constexpr u32 b1 = root + 0x400, c = root + 0x500;
};

TEST_F(ArenaFrame, TextureSearchWalksTheTreeInItsOrder) {
  using T = ArenaTree;
  const u32 model = 0x80790000;
  f.set_u32(model + 0x28, T::root);
  const auto joint = [&](u32 j, u32 flags, u32 child, u32 next, u32 parent) {
    f.set_u32(j + 0x14, flags);
    f.set_u32(j + 0x10, child);
    f.set_u32(j + 0x08, next);
    f.set_u32(j + 0x0C, parent);
  };
  joint(T::root, 0, T::a, 0, 0);
  joint(T::a, 0x4000, T::a1, T::b, T::root);
  joint(T::a1, 0, 0, 0, T::a);
  joint(T::b, 0x1000, T::b1, T::c, T::root);
  joint(T::b1, 0, 0, 0, T::b);
  joint(T::c, 0x20, 0, 0, T::root);
  // Each joint has one display object whose material has two textures.
  u32 mem = 0x807A0000;
  // Each joint takes 0x200 bytes, with the material at +0x20 and the textures at +0x40 and +0x100.
  // The fixed addresses in the rows depend on the order of these calls: b is the fourth, so its
  // material is 0x807A0620 and its second texture 0x807A0700. The word at +0x58 is what the search
  // compares.
  const auto dress = [&](u32 j, u32 tex1, u32 tex2) {
    const u32 dobj = mem, mobj = mem + 0x20, t1 = mem + 0x40, t2 = mem + 0x100;
    mem += 0x200;
    f.set_u32(j + 0x18, dobj);
    f.set_u32(dobj + 0x08, mobj);
    f.set_u32(mobj + 0x08, t1);
    f.set_u32(t1 + 0x58, tex1);
    f.set_u32(t1 + 0x08, t2);
    f.set_u32(t2 + 0x58, tex2);
    return std::pair{mobj, t2};
  };
  dress(T::root, 1, 2);
  dress(T::a, 3, 4);
  const auto [a1_m, a1_t2] = dress(T::a1, 5, 3);
  dress(T::b, 6, 7);
  dress(T::b1, 8, 8);
  dress(T::c, 9, 9);
  struct Row {
    u32 desc, found, material;
  };
  const u32 root_m = 0x807A0020, root_t2 = 0x807A0100, b_m = 0x807A0620, b_t2 = 0x807A0700;
  // 2 is on root's second texture, so the texture list is followed. 3 is on both a and a1, yet
  // a1's is returned: flag 0x4000 rules out a's own display object but not its child, which is
  // also why 4 misses. 7 on b is found, but 8 below it is not, as 0x1000 stops the descent. 9
  // misses because c has 0x20.
  for (const Row& r :
       {Row{2, root_t2, root_m}, Row{3, a1_t2, a1_m}, Row{7, b_t2, b_m}, Row{8, 0, 0}, Row{9, 0, 0}, Row{4, 0, 0}}) {
    // The marker survives a miss: the output word is written on a hit and otherwise left alone, so
    // a caller cannot take it as null after a failed search.
    f.set_u32(0x807F0000, 0xDEADBEEF);
    run(kFindTexture, {model, r.desc, 0x807F0000});
    EXPECT_EQ(cpu.regs.gpr[3], r.found) << r.desc;
    EXPECT_EQ(rt::read32(cpu, 0x807F0000), r.found ? r.material : 0xDEADBEEF) << r.desc;
  }
  // A display object without a material is passed over.
  f.set_u32(0x807A0000 + 0x08, 0);
  run(kFindTexture, {model, 3, 0x807F0000});
  EXPECT_EQ(cpu.regs.gpr[3], a1_t2);
  // A model without a root joint gives zero, the same answer as a search that finds no match.
  f.set_u32(model + 0x28, 0);
  run(kFindTexture, {model, 3, 0x807F0000});
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
}

TEST_F(ArenaFrame, DisplayUpdateTogglesOnlyChangedPartsInItsOrder) {
  f.stub(kTint);
  // Nothing without a drawn picture.
  f.set_u8(kR + 0xF8, 0x7F);
  f.set_u16(kR + 0xE6, 0x12);
  f.set_u16(kR + 0xE8, 0x34);
  run(kDisplay, {kScreen});
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read16(cpu, kR + 0xE8), 0x34u);
  // Every bit changed: the parts in their order, each shown or hidden.
  f.set_u8(kR + 0xF8, 0x80);
  f.set_u16(kR + 0xE4, 2);
  // Parts are chosen by the bits in which the two masks differ. 0xA5 and 0x5A differ in all of the
  // low eight, so every part is visited, and the bit in 0xA5 then decides between showing and
  // hiding.
  f.set_u16(kR + 0xE6, 0xA5);
  f.set_u16(kR + 0xE8, 0x5A);
  run(kDisplay, {kScreen});
  EXPECT_EQ(args_of(kJointN, 4), (std::vector<u32>{6, 3, 7, 9, 4, 8, 5, 2}));
  std::vector<u32> shown, hidden;
  for (const auto& c : f.calls_to(kJClear)) shown.push_back((c.arg(3) - 0x80750000) / 0x40);
  for (const auto& c : f.calls_to(kJSet)) hidden.push_back((c.arg(3) - 0x80750000) / 0x40);
  EXPECT_EQ(shown, (std::vector<u32>{6, 4, 8, 5}));   // bits 0x01, 0x04, 0x20, 0x80 set in 0xA5
  EXPECT_EQ(hidden, (std::vector<u32>{3, 7, 9, 2}));  // 0x02, 0x08, 0x10, 0x40 clear
  // Part k (in the order above) calls from its own three sites.
  const auto part_site = [](u32 k, u32 slot) { return 4 + 4 * (3 * k + slot); };
  EXPECT_EQ(return_offsets(f, kDisplay, kJointN),
            (std::vector<u32>{part_site(0, 0), part_site(1, 0), part_site(2, 0), part_site(3, 0), part_site(4, 0),
                              part_site(5, 0), part_site(6, 0), part_site(7, 0)}));
  EXPECT_EQ(return_offsets(f, kDisplay, kJClear),
            (std::vector<u32>{part_site(0, 1), part_site(4, 1), part_site(5, 1), part_site(6, 1)}));
  EXPECT_EQ(return_offsets(f, kDisplay, kJSet),
            (std::vector<u32>{part_site(1, 2), part_site(2, 2), part_site(3, 2), part_site(7, 2)}));
  // Flag 0x10 hides a joint, so clearing it shows the part and setting it hides the part.
  for (const auto& c : f.calls_to(kJClear)) EXPECT_EQ(c.arg(4), 0x10u);
  for (const auto& c : f.calls_to(kJSet)) EXPECT_EQ(c.arg(4), 0x10u);
  EXPECT_EQ(rt::read16(cpu, kR + 0xE8), 0xA5u);
  EXPECT_TRUE(f.calls_to(kTint).empty());  // mode 2 keeps the picture
  // Equal masks touch no joint; a missing joint is skipped.
  f.clear_calls();
  // The run before copied 0xA5 into +0xE8, so the masks now agree without further set-up.
  run(kDisplay, {kScreen});
  EXPECT_TRUE(f.calls_to(kJointN).empty());
  // 0xA4 and 0xA5 differ in bit 0x01 alone, which belongs to joint 6. The bit is wanted, so
  // kJClear would follow, but the lookup gives no joint and the call is left out.
  f.set_u16(kR + 0xE8, 0xA4);
  ret(kJointN, 0);
  f.clear_calls();
  run(kDisplay, {kScreen});
  EXPECT_EQ(args_of(kJointN, 4), (std::vector<u32>{6}));
  EXPECT_TRUE(f.calls_to(kJClear).empty());
}

TEST_F(ArenaFrame, DisplayUpdatePointsTheScreenTextureByMode) {
  f.stub(kTint);
  struct Row {
    u16 mode;
    u32 picture;  // 0: left as it was
    u32 tint;
    u32 site;  // return offset of the tint call
  };
  // The canvas is shown untinted, the arena and close-up tinted. Modes 6, 15, 16 and 18 sit next
  // to modes that do point the texture and pin those edges; 0x8000 has the halfword's top bit set
  // and must match no case either. A mode without a picture keeps the earlier pointer and makes no
  // tint call.
  const Row rows[] = {{0, rec(kCanvasObj), 0, 100},
                      {1, rec(kCanvasObj), 0, 100},
                      {9, rec(kCanvasObj), 0, 100},
                      {14, rec(kCanvasObj), 0, 100},
                      {17, rec(kCanvasObj), 0, 100},
                      {7, rec(kArenaObj), 1, 104},
                      {8, rec(kCloseupObj), 1, 108},
                      {2, 0, 0, 0},
                      {6, 0, 0, 0},
                      {15, 0, 0, 0},
                      {16, 0, 0, 0},
                      {18, 0, 0, 0},
                      {0x8000, 0, 0, 0}};
  for (const Row& r : rows) {
    f.set_u8(kR + 0xF8, 0x80);
    f.set_u16(kR + 0xE4, r.mode);
    // Equal masks keep the joint calls out of the way, so the run exercises the texture part
    // alone.
    f.set_u16(kR + 0xE6, 0x40);
    f.set_u16(kR + 0xE8, 0x40);
    // This is the word the texture search matches on. Once it points at a source's record, a
    // search for the earlier value no longer finds this texture, so later updates rely on the
    // pointer kept at +0xC8.
    f.set_u32(kTexture + 0x58, 0x12345678);
    f.clear_calls();
    run(kDisplay, {kScreen});
    EXPECT_EQ(rt::read32(cpu, kTexture + 0x58), r.picture ? r.picture : 0x12345678) << r.mode;
    const auto tint = f.calls_to(kTint);
    ASSERT_EQ(tint.size(), r.picture ? 1u : 0u) << r.mode;
    if (r.picture) {
      EXPECT_EQ(tint[0].arg(3), kScreen);
      EXPECT_EQ(tint[0].arg(4), r.tint);
      EXPECT_EQ(return_offsets(f, kDisplay, kTint), (std::vector<u32>{r.site})) << r.mode;
    }
  }
  // No texture or no source: nothing pointed, no tint.
  for (const u32 off : {0xC8u, 0xD8u}) {
    f.set_u32(kR + 0xC8, kTexture);
    f.set_u32(kR + 0xD8, kArenaObj);
    f.set_u32(kR + off, 0);
    f.set_u16(kR + 0xE4, 7);
    f.clear_calls();
    run(kDisplay, {kScreen});
    EXPECT_TRUE(f.calls_to(kTint).empty()) << off;
  }
}

TEST_F(ArenaFrame, TintSwitchesTheMaterialAndCompilesItLast) {
  // The low byte of 0x100 is zero, so the switch must be tested as a whole word; a byte test would
  // take the untinted path.
  run(kTint, {kScreen, 0x100});
  // kTev comes last on both paths because it works from the flags and colour set before it. The
  // tinted path clears flag 2, sets flag 1 and loads the colour; the untinted one swaps the two
  // flags and leaves the colour alone.
  EXPECT_EQ(targets(), (std::vector<u32>{kMClear, kMSet, kDiffuse, kTev}));
  EXPECT_EQ(f.calls_to(kMClear)[0].arg(3), kMaterial);
  EXPECT_EQ(f.calls_to(kMClear)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kMSet)[0].arg(4), 1u);
  const auto diffuse = f.calls_to(kDiffuse)[0];
  EXPECT_EQ((std::vector<u32>{diffuse.arg(3), diffuse.arg(4), diffuse.arg(5), diffuse.arg(6)}),
            (std::vector<u32>{kMaterial, 0x80, 0xFF, 0x81}));
  EXPECT_EQ(f.calls_to(kTev)[0].arg(3), kMaterial);
  EXPECT_EQ(return_offsets(f, kTint, kMClear), (std::vector<u32>{4}));
  EXPECT_EQ(return_offsets(f, kTint, kMSet), (std::vector<u32>{8}));
  f.clear_calls();
  run(kTint, {kScreen, 0});
  EXPECT_EQ(targets(), (std::vector<u32>{kMSet, kMClear, kTev}));
  EXPECT_EQ(f.calls_to(kMSet)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kMClear)[0].arg(4), 1u);
  EXPECT_EQ(return_offsets(f, kTint, kMSet), (std::vector<u32>{16}));
  EXPECT_EQ(return_offsets(f, kTint, kMClear), (std::vector<u32>{20}));
  // Without a material the function returns before any call, even with the tint switched on.
  f.set_u32(kR + 0xCC, 0);
  f.clear_calls();
  run(kTint, {kScreen, 1});
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(ArenaFrame, ScreenRenderUpdatesThenDrawsWithTheArgumentsItWasGiven) {
  // The stub overwrites r3 and r4, as a callee may, so kScreenRender must keep its arguments
  // across the update to pass the screen and 0x85 on to the draw.
  f.stub(kDisplay, [](rt::Cpu& c) {
    c.regs.gpr[3] = 0;
    c.regs.gpr[4] = 0;
  });
  run(kScreenRender, {kScreen, 0x85});
  EXPECT_EQ(targets(), (std::vector<u32>{kDisplay, kDraw}));
  EXPECT_EQ(f.calls_to(kDisplay)[0].arg(3), kScreen);
  EXPECT_EQ(f.calls_to(kDraw)[0].arg(3), kScreen);
  EXPECT_EQ(f.calls_to(kDraw)[0].arg(4), 0x85u);
  // The draw is called with the 24-byte stack frame still open.
  EXPECT_EQ(f.calls_to(kDraw)[0].sp, kSp - 24);
}

TEST_F(ArenaFrame, PreloadAreasAreReservedForThePicturesAndTheFormFiles) {
  constexpr u32 kTexSize = 0x8033E78C, kPreload = 0x80017740, kReserve = 0x801D511C;
  // The result differs for each picture, so a size can be traced to its area: 250 by 160 gives
  // 40000 + 0x80000000, or 0x80009C40. The high bit checks that the size is passed on as a full
  // word.
  f.stub(kTexSize, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] * c.regs.gpr[4] + 0x80000000; });
  f.stub(kPreload);
  plant_calls(f, kReserve, {kTexSize, kPreload, kTexSize, kPreload, kTexSize, kPreload, kPreload});
  run(kReserve);
  const auto sizes = f.calls_to(kTexSize);
  ASSERT_EQ(sizes.size(), 3u);
  const u32 dims[3][2] = {{250, 160}, {640, 406}, {124, 80}};
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ((std::vector<u32>{sizes[k].arg(3), sizes[k].arg(4), sizes[k].arg(5), sizes[k].arg(6), sizes[k].arg(7)}),
              (std::vector<u32>{dims[k][0], dims[k][1], 4, 0, 0}));
  }
  const auto areas = f.calls_to(kPreload);
  ASSERT_EQ(areas.size(), 4u);
  // The first three identifiers, and the dimensions above, are those the makers pass to
  // kImageSetUp, so both places have to change together. 2005 has a fixed size of 0x50000 and no
  // size call, which is why kPreload takes the last two slots without kTexSize in between.
  const u32 ids[4] = {2002, 2003, 2004, 2005};
  for (u32 k = 0; k < 4; ++k) {
    const u32 size = k < 3 ? dims[k][0] * dims[k][1] + 0x80000000 : 0x50000;
    EXPECT_EQ((std::vector<u32>{areas[k].arg(3), areas[k].arg(4), areas[k].arg(5), areas[k].arg(6), areas[k].arg(7),
                                areas[k].arg(8), areas[k].arg(9), areas[k].arg(10)}),
              (std::vector<u32>{0, ids[k], 4, 4, size, 0, 7, 16}))
        << ids[k];
  }
  EXPECT_EQ(return_offsets(f, kReserve, kTexSize), (std::vector<u32>{4, 12, 20}));
  EXPECT_EQ(return_offsets(f, kReserve, kPreload), (std::vector<u32>{8, 16, 24, 28}));
}

}  // namespace
}  // namespace korv::game::stage_grardvale_frame_test
