// The arena stage's ports on the port fixture: every registered function is
// reached with a plausible arena (screen, form manager, forms, picture
// sources), runs without an unexpected stop and makes its main stores and
// calls.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grardvale_arena_smoke_test {
namespace {

// Callees.
constexpr u32 kLangJP = 0x8000AE58, kWorldPos = 0x8000B1CC, kMemzero = 0x8000C160, kVecAdd = 0x8000D46C;
constexpr u32 kVecDiff = 0x8000D4F8, kWorldToScreen = 0x8000E210, kLb115F4 = 0x800115F4, kImageSetUp = 0x800121FC;
constexpr u32 kCapture = 0x800122C8, kCameraFromDesc = 0x80013B14, kFileLoad = 0x80016580, kPreload = 0x80017740;
constexpr u32 kPreloaded = 0x80017EBC, kCameraBox = 0x80029020, kMatchCamera = 0x80030A50, kQuake = 0x80030E44;
constexpr u32 kPlayerOut = 0x8003219C, kSlotType = 0x8003241C, kTeam = 0x80033370, kEntity = 0x80034110;
constexpr u32 kMp5667C = 0x8005667C, kMp57528 = 0x80057528, kMp575B0 = 0x800575B0, kJointAdd = 0x80057638;
constexpr u32 kJointRemove = 0x80057BC0, kMp581DC = 0x800581DC, kMp58560 = 0x80058560, kBonePos = 0x80086B90;
constexpr u32 kGm854 = 0x80160854, kGm968 = 0x80160968, kName = 0x80160A60, kCount = 0x801694A0;
constexpr u32 kRules = 0x8016AE50, kSeconds = 0x8016AEEC, kHundredths = 0x8016AF0C, kGmB168 = 0x8016B168;
constexpr u32 kGmB184 = 0x8016B184, kPlaced = 0x8016C6C0, kSinglePlayer = 0x8018841C, kScale = 0x801C0498;
constexpr u32 kStartCb = 0x801C10B8, kStageGObj = 0x801C14D0, kMapGObj = 0x801C2BA4, kInitColl = 0x801C2ED0;
constexpr u32 kUpdateColl = 0x801C2FE0, kRestoreJoints = 0x801C3214, kMarkers1 = 0x801C39C0, kMarkers2 = 0x801C3BB4;
constexpr u32 kJointN = 0x801C3FA4, kParam = 0x801C49F8, kRemove = 0x801C4A08, kSound = 0x801C53EC;
constexpr u32 kDraw = 0x801C5DB0, kArchive = 0x801C6324, kFileRecord = 0x801C6330, kRegisterFile = 0x801C6478;
constexpr u32 kRelease = 0x801C65B0, kAnim77FC = 0x801C77FC, kAnimRate = 0x801C7A04, kAnim = 0x801C8138;
constexpr u32 kEffectAt = 0x801C96F8, kEffectOn = 0x801C9808, kEffectKill = 0x801C9834, kEffectStop = 0x801C9874;
constexpr u32 kEffectsBelow = 0x801C9908, kYelk = 0x801CAE04, kStageId = 0x80225194, kTexSize = 0x8033E78C;
constexpr u32 kReport = 0x803456A8, kMSet = 0x80362D38, kMClear = 0x80362D50, kTev = 0x8036388C;
constexpr u32 kDiffuse = 0x80363C10, kErase = 0x803676F8, kSetCurrent = 0x80368458, kEndCurrent = 0x80368608;
constexpr u32 kOrtho = 0x8036A194, kJSet = 0x80371D00, kJSetAll = 0x80371D9C, kJClear = 0x80371F00;
constexpr u32 kDirty = 0x803732E8, kEraseColor = 0x80374A88, kFog = 0x8037D970, kAlloc = 0x8037F1E4;
constexpr u32 kPublic = 0x80380358, kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220;
constexpr u32 kGObjCreate = 0x803901F0, kGxLink = 0x8039069C, kGxLinkMax = 0x8039075C, kSetupProc = 0x8038FD54;
constexpr u32 kObject = 0x80390A70, kUserData = 0x80390B68, kRenderLinks = 0x80390ED0, kHeader = 0x803A5ACC;
constexpr u32 kCanvas = 0x803A611C, kMessage = 0x803A6368, kCopyMessage = 0x803A6530, kAppendMessage = 0x803A660C;
constexpr u32 kBodyText = 0x803A6754, kAddLine = 0x803A6B98, kEmpty = 0x803A7664;

// The unit's functions.
constexpr u32 kOnDemoInit = 0x801D1018, kOnInit = 0x801D101C, kOnLoad = 0x801D10C8, kOnStart = 0x801D10CC;
constexpr u32 kCreate = 0x801D10F8, kScreenStart = 0x801D11E4, kScreenInit = 0x801D1290, kScreenProc = 0x801D1390;
constexpr u32 kRelease2 = 0x801D13C8, kManagerInit = 0x801D13E0, kManagerProc = 0x801D1520;
constexpr u32 kForm5 = 0x801D1570, kForm5Gone = 0x801D1624, kForm4 = 0x801D1648, kForm4Gone = 0x801D16FC;
constexpr u32 kForm6 = 0x801D1720, kForm6Gone = 0x801D1808, kForm3 = 0x801D1840, kForm3Gone = 0x801D19F8;
constexpr u32 kForm9 = 0x801D1A38, kForm9Proc = 0x801D1B48, kForm9Gone = 0x801D1D84, kParts78 = 0x801D1DE4;
constexpr u32 kBackground = 0x801D1E20, kDisplay = 0x801D1EF8, kTint = 0x801D21E4, kScreenState = 0x801D2278;
constexpr u32 kStep = 0x801D2344, kEnter = 0x801D2528, kChoose = 0x801D2A60, kMakeCanvas = 0x801D2BEC;
constexpr u32 kMakeArena = 0x801D2D78, kMakeCloseup = 0x801D2E24, kCanvasDraw = 0x801D2ED0, kArenaDraw = 0x801D2FD0;
constexpr u32 kCloseupDraw = 0x801D3084, kFindTexture = 0x801D3138, kFrameCloseup = 0x801D32D0;
constexpr u32 kParticipants = 0x801D3460, kCountPage = 0x801D384C, kModeOne = 0x801D39A0, kLabel = 0x801D3A0C;
constexpr u32 kAskLabel = 0x801D3B4C, kStandings = 0x801D3BBC, kEvents = 0x801D3F40, kBlank = 0x801D4194;
constexpr u32 kLoaded = 0x801D4220, kFinishLoad = 0x801D42B8, kUserDataOf = 0x801D4354, kDebris = 0x801D435C;
constexpr u32 kMachine = 0x801D4548, kShowsCloseup = 0x801D4FF8, kScreenRender = 0x801D5074;
constexpr u32 kShadow = 0x801D50C0, kReserve = 0x801D511C;

// Guest data and the fixture's arena.
constexpr u32 kStageInfo = 0x8049E6C8;
constexpr u32 kParamGlobal = 0x804D6978;
// Table of 20-byte entries indexed by object id: entry 4 starts at 0x803E126C + 20 * 4 =
// 0x803E12BC. The creation test fills words 0x0, 0x8 and 0xC of that entry.
constexpr u32 kCallbacks = 0x803E126C;
constexpr u32 kParamBlock = 0x80640000;
// The fixture's objects sit 0x10000 bytes apart, so the record and joint placed inside one can't
// run into the next.
constexpr u32 kScreen = 0x80600000, kManager = 0x80610000, kFormObj = 0x80620000, kPart = 0x80630000;
constexpr u32 kCanvasObj = 0x80650000, kArenaObj = 0x80660000, kCloseupObj = 0x80670000;
// The record lies between the object's head and its joint. The highest record offset used here is
// 0xF8, which for kScreen is 0x806001F8, still below its joint at 0x80600400. Keep new record
// fields under 0x300 or they overwrite the joint.
constexpr u32 kRecordOff = 0x100, kJointOff = 0x400;
constexpr u32 kTextHeader = 0x80680000, kTextBody = 0x80681000, kCamera = 0x80690000, kBox = 0x806A0000;
constexpr u32 kCameraObj = 0x806B0000, kRulesRecord = 0x806C0000, kMessages = 0x806D0000, kTexture = 0x806E0000;
constexpr u32 kMaterial = 0x806E1000, kArchiveWord = 0x806F0000;

u32 rec(u32 gobj) { return gobj + kRecordOff; }
u32 joint(u32 gobj) { return gobj + kJointOff; }

// A code word: a bl to the target, or the raw word given.
struct W {
  u32 target = 0;
  u32 raw = 0;
};
W raw(u32 word) { return {0, word}; }
// These words go in unchanged. Unlike a bl, whose encoding depends on where it is planted, they
// read the same at whatever address they land.
constexpr u32 kAddiR5 = 0x38A10010, kAddiR4 = 0x38810020, kBlrl = 0x4E800021;
// The low half 0xE000 is negative as a signed 16-bit displacement: 0xE000 - 0x10000 = -0x2000. The
// unknown-form test expects r13 - 0x2000 as an assert argument, so this word and that expectation
// must change together.
constexpr u32 kAddiR5Sda = 0x38ADE000;  // addi r5, r13, -0x2000

// Each test gets a new instance: the constructor lays out guest memory, stubs the callees and
// plants the code words, and the test then runs ported functions by address and inspects memory
// and recorded calls. Tests may overwrite fields or replace stubs without affecting one another.
struct Arena : ::testing::Test {
  testing::PortFixture f;
  // A reference into the fixture, so f has to stay declared above it; members are initialised in
  // declaration order.
  rt::Cpu& cpu = f.cpu();

  // Writes the words one after another from the function's address and closes with one fixed word,
  // so a list of n takes n + 1 words. A list must fit before the next planted function: the
  // two-callee request at 0x801D4040 fills 12 of the 0x44 bytes before 0x801D4084.
  void plant(u32 function, std::initializer_list<W> words) {
    u32 at = function;
    for (const W& w : words) {
      // The branch is built from its own address as well as the target, because bl is relative;
      // the same callee gets a different word at each spot.
      f.set_u32(at, w.target != 0 ? bl_word(at, w.target) : w.raw);
      at += 4;
    }
    f.set_u32(at, 0x4E800020);
  }

  // Links a bare guest object to its joint at +0x28 and its record at +0x2C, the two pointers
  // through which the ported code reaches the fields that the tests set and check.
  void gobj(u32 g) {
    f.set_u32(g + 0x28, joint(g));
    f.set_u32(g + 0x2C, rec(g));
    f.set_u32(rec(g) + 0x14, 0);
  }

  // Stubs a callee to answer with a constant in r3, the PowerPC return register. The value is
  // captured by copy because the lambda runs long after this helper has returned.
  void ret(u32 addr, u32 value) {
    f.stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
  }

  Arena() {
    f.register_unit("vantor/gr/grardvale");
    for (const u32 g : {kScreen, kManager, kFormObj, kPart, kCanvasObj, kArenaObj, kCloseupObj}) gobj(g);
    // Primed here so that a test can run a single function without going through kOnInit, which is
    // what stores the kParam result in this global.
    f.set_u32(kParamGlobal, kParamBlock);
    f.set_u32(kParamBlock + 0x00, 10);
    f.set_u32(kParamBlock + 0x04, 20);
    f.set_u32(kParamBlock + 0x14, 4);
    // Writes ones at 0x48, 0x4A, 0x4C and 0x4E; the next line puts a 3 at 0x50, giving five
    // consecutive halfwords.
    for (u32 off = 0x48; off < 0x50; off += 2) f.set_u16(kParamBlock + off, 1);
    f.set_u16(kParamBlock + 0x50, 3);
    // Kept equal to the 16 that the kStageId stub returns, so the two sources of the stage number
    // agree.
    f.set_u32(kStageInfo + 0x88, 16);
    // The screen's record: its sources and its camera subject.
    f.set_u32(rec(kScreen) + 0xD4, kCanvasObj);
    f.set_u32(rec(kScreen) + 0xD8, kArenaObj);
    f.set_u32(rec(kScreen) + 0xDC, kCloseupObj);
    // Nonzero on purpose: the screen init test expects this word to be 0 afterwards, which shows
    // that init itself stores it. The start callback then gets its box from the kCameraBox stub.
    f.set_u32(rec(kScreen) + 0xF4, kBox);
    f.set_u32(rec(kScreen) + 0xC8, kTexture);
    f.set_u32(rec(kScreen) + 0xCC, kMaterial);
    f.set_u32(rec(kCanvasObj) + 0x18, kTextHeader);
    f.set_u32(rec(kCanvasObj) + 0x1C, kTextBody);
    f.set_u32(rec(kManager) + 0xE4, kFormObj);
    f.set_u32(rec(kManager) + 0xE8, kPart);
    // The match camera stub returns kCameraObj, and its +0x28 word leads to these values, so
    // kFrameCloseup works with a 640 by 480 pair.
    f.set_u32(kCameraObj + 0x28, kCamera);
    f.set_f32(kCamera + 0x10, 640.0f);
    f.set_f32(kCamera + 0x18, 480.0f);
    f.set_u32(0x804D1124 + 4, kMessages);
    // kFileRecord and kArchive both return the address of this word, not the archive itself, so
    // one more read is needed to reach 0x80700000.
    f.set_u32(kArchiveWord, 0x80700000);

    ret(kParam, kParamBlock);
    // The id is read from r3 before the answer replaces it. Id 1 gives the screen and other ids
    // give the manager, which is how functions called without an object, such as kAskLabel, still
    // find one.
    f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? kScreen : kManager; });
    // Creation ids differ from the map ids above: here 2 is the manager, and the rest, including
    // the form ids, share kFormObj. A test that creates several forms therefore sees one object
    // written repeatedly.
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 2 ? kManager : kFormObj; });
    ret(kGObjCreate, kCanvasObj);
    // Each allocation returns this same block, so records made one after another overwrite each
    // other. The picture source test has to check a record before it makes the next one.
    ret(kAlloc, 0x80710000);
    ret(kCameraFromDesc, kCamera);
    ret(kFileRecord, kArchiveWord);
    ret(kArchive, kArchiveWord);
    ret(kPublic, 0x80720000);
    ret(kHeader, kTextHeader);
    ret(kBodyText, kTextBody);
    ret(kCameraBox, kBox);
    ret(kMatchCamera, kCameraObj);
    ret(kEntity, 0x80730000);
    ret(kPlayerOut, 0);
    ret(kSlotType, 0);
    ret(kPlaced, 0);
    ret(kEffectAt, 0x80740000);
    ret(kJointN, 0x80750000);
    ret(kRules, kRulesRecord);
    ret(kName, 0x80760000);
    // A fixed 0 makes the random picks repeatable; the manager test's expected form 5 and count of
    // 10 depend on it.
    ret(kRandi, 0);
    ret(kSinglePlayer, 0);
    ret(kStageId, 16);
    ret(kPreloaded, 0);
    ret(kLangJP, 0);
    ret(kGmB184, 0);
    ret(kRegisterFile, 0x80770000);
    ret(kSetCurrent, 1);
    ret(kTexSize, 0x1000);
    // Both halves of the register are set because the CPU's floating-point registers hold pairs.
    // The camera box numbers checked in the start test are those for a scale of 2.
    f.stub(kScale, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    // These stubs are given no answer; tests count their calls or read their arguments. Since
    // kMemzero and kUserData are here too, nothing is cleared and no record gets attached, so
    // objects keep the records that gobj() gave them. kSeconds and kWorldPos are replaced in the
    // tests that need a result.
    for (const u32 c :
         {kWorldPos,     kMemzero,       kVecAdd,      kVecDiff,    kWorldToScreen, kLb115F4,       kImageSetUp,
          kCapture,      kFileLoad,      kPreload,     kQuake,      kTeam,          kMp5667C,       kMp57528,
          kMp575B0,      kJointAdd,      kJointRemove, kMp581DC,    kMp58560,       kBonePos,       kGm854,
          kGm968,        kCount,         kSeconds,     kHundredths, kGmB168,        kStartCb,       kInitColl,
          kUpdateColl,   kRestoreJoints, kMarkers1,    kMarkers2,   kRemove,        kSound,         kDraw,
          kRelease,      kAnim77FC,      kAnimRate,    kAnim,       kEffectOn,      kEffectKill,    kEffectStop,
          kEffectsBelow, kYelk,          kReport,      kMSet,       kMClear,        kTev,           kDiffuse,
          kErase,        kEndCurrent,    kOrtho,       kJSet,       kJSetAll,       kJClear,        kDirty,
          kEraseColor,   kFog,           kAssert,      kGxLink,     kGxLinkMax,     kSetupProc,     kObject,
          kUserData,     kRenderLinks,   kCanvas,      kMessage,    kCopyMessage,   kAppendMessage, kAddLine,
          kEmpty})
      f.stub(c);
    plant_code();
  }

  // Lists each function's callees once, however often they are called: kOnInit names kJointRemove
  // a single time, yet its test expects six removals. When a port gains a callee, add it to that
  // function's list as well as giving it a stub.
  void plant_code() {
    plant(kOnInit, {{kParam}, {kCreate}, {kMarkers1}, {kMarkers2}, {kJointRemove}, {kMp581DC}});
    plant(kOnStart, {{kYelk}});
    // The callbacks come from the table at run time, so there is no fixed address to plant for
    // them; the raw word holds the place of that indirect call.
    plant(kCreate, {{kStageGObj}, {kReport}, {kGxLink}, raw(kBlrl), {kSetupProc}});
    plant(kScreenStart, {{kCameraBox}, {kScale}});
    plant(kScreenInit, {{kAnim},
                        {kAnim77FC},
                        {kFileRecord},
                        {kPublic},
                        {kReport},
                        raw(kAddiR5),
                        {kFindTexture},
                        {kScreenState},
                        {kStartCb}});
    plant(kScreenProc, {{kBackground}, {kStep}});
    plant(kManagerInit, {{kInitColl}, {kAnim}, {kPreloaded}, {kAlloc}, {kCreate}, {kRandi}, {kMp575B0}, {kStartCb}});
    plant(kManagerProc, {{kMachine}, {kLb115F4}, {kUpdateColl}});
    for (const u32 form : {kForm5, kForm4}) plant(form, {{kInitColl}, {kRestoreJoints}, {kJointAdd}, {kAnim}});
    plant(kForm6, {{kInitColl}, {kRestoreJoints}, {kJointAdd}, {kAnim}, raw(kAddiR5), {kEffectAt}});
    plant(kForm3, {{kInitColl}, {kRestoreJoints}, {kJointAdd}, {kAnim}, {kJointN}, {kEffectOn}});
    plant(kForm9, {{kInitColl},
                   {kRestoreJoints},
                   {kJointAdd},
                   {kAnim},
                   {kCreate},
                   {kJointRemove},
                   raw(kAddiR5),
                   {kEffectAt},
                   {kJointN},
                   {kJSetAll}});
    // The per-frame functions of forms 5, 4, 6 and 3, in that order, each lying between its form's
    // init and its removal function. They share a one-callee list, while form 9 has a longer one
    // of its own below.
    for (const u32 proc : {0x801D1604u, 0x801D16DCu, 0x801D17E8u, 0x801D19D8u}) plant(proc, {{kUpdateColl}});
    plant(kForm5Gone, {{kJointRemove}});
    plant(kForm4Gone, {{kJointRemove}});
    plant(kForm6Gone, {{kEffectKill}, {kJointRemove}});
    plant(kForm3Gone, {{kJointN}, {kEffectsBelow}, {kJointRemove}});
    plant(kForm9Proc, {{kAssert}, {kDirty}, {kJointAdd}, {kJointRemove}, {kUpdateColl}, {kMp5667C}});
    plant(kForm9Gone, {{kEffectStop}, {kRemove}, {kJointRemove}});
    plant(kParts78, {{kAnim}});
    plant(kBackground, {{kRandi}, {kScale}, raw(kAddiR5), {kEffectAt}});
    plant(kDisplay, {{kJointN}, {kJClear}, {kJSet}, {kTint}});
    plant(kTint, {{kMClear}, {kMSet}, {kDiffuse}, {kTev}});
    plant(kScreenState, {{kMakeCanvas}, {kMakeArena}, {kMakeCloseup}, {kEnter}});
    plant(
        kStep,
        {{kBlank}, {kModeOne}, {kChoose}, {kEntity}, {kPlayerOut}, {kFrameCloseup}, {kLabel}, {kEvents}, {kStandings}});
    plant(kEnter, {{kSinglePlayer},
                   {kAssert},
                   {kBlank},
                   {kModeOne},
                   {kRandi},
                   {kEntity},
                   {kLabel},
                   {kEvents},
                   {kStandings},
                   {kEmpty},
                   {kMessage}});
    plant(kChoose, {{kRandf}, {kEnter}});
    plant(kMakeCanvas, {{kGObjCreate},
                        {kCameraFromDesc},
                        {kOrtho},
                        {kObject},
                        {kGxLinkMax},
                        {kAlloc},
                        {kUserData},
                        {kMemzero},
                        {kImageSetUp},
                        {kArchive},
                        {kCanvas},
                        {kPublic},
                        {kHeader},
                        {kBodyText}});
    // The arena and close-up makers have the same callees; the test tells them apart by the 0x80
    // bit they leave in the record.
    for (const u32 make : {kMakeArena, kMakeCloseup})
      plant(make, {{kGObjCreate}, {kGxLinkMax}, {kAlloc}, {kUserData}, {kMemzero}, {kImageSetUp}});
    plant(kCanvasDraw, {{kSetCurrent},
                        {kEraseColor},
                        {kErase},
                        {kFog},
                        {kRenderLinks},
                        {kEndCurrent},
                        {kCapture},
                        {kMapGObj},
                        {kAssert}});
    for (const u32 draw : {kArenaDraw, kCloseupDraw}) plant(draw, {{kCapture}, {kMapGObj}, {kAssert}});
    plant(kFrameCloseup,
          {{kMatchCamera}, {kEntity}, {kPlayerOut}, raw(kAddiR4), {kBonePos}, raw(kAddiR5), {kWorldToScreen}});
    plant(kParticipants, {{kAssert},
                          {kEmpty},
                          {kMapGObj},
                          {kCopyMessage},
                          {kAppendMessage},
                          {kMessage},
                          {kLangJP},
                          {kSlotType},
                          {kName},
                          {kAddLine},
                          {kRules},
                          {kSeconds},
                          {kHundredths}});
    plant(kCountPage, {{kCount}, {kAssert}, {kEmpty}, {kLangJP}, {kMessage}, {kAddLine}});
    plant(kModeOne, {{kGmB184}, {kCountPage}, {kParticipants}});
    plant(kLabel, {{kAssert}, {kEmpty}, {kMessage}, {kAddLine}});
    plant(kAskLabel, {{kMapGObj}, {kEnter}});
    plant(kStandings, {{kAssert},
                       {kSlotType},
                       {kPlayerOut},
                       {kEntity},
                       {kPlaced},
                       {kEmpty},
                       {kMessage},
                       {kLangJP},
                       {kGmB168},
                       {kTeam},
                       {kGm854},
                       {kGm968},
                       {kName},
                       {kAddLine}});
    plant(kEvents, {{kAssert}, {kEmpty}, {kMessage}});
    // Five request functions spaced 0x44 bytes apart. They take no object: each looks one up
    // through kMapGObj and then has kEnter to change the mode.
    for (const u32 ask : {0x801D4040u, 0x801D4084u, 0x801D40C8u, 0x801D410Cu, 0x801D4150u})
      plant(ask, {{kMapGObj}, {kEnter}});
    plant(kBlank, {{kAssert}, {kEmpty}, {kMessage}});
    plant(kLoaded, {{kAssert}, {kMapGObj}});
    plant(kFinishLoad, {{kMapGObj}, {kAssert}, {kUserDataOf}, {kRegisterFile}});
    plant(kDebris, {{kRandf}, raw(kAddiR5), {kVecDiff}, {kVecAdd}, {kScale}, {kEffectAt}});
    plant(kMachine, {{kScale},   {kSinglePlayer}, {kStageId},    {kMapGObj}, {kRandi},  raw(kAddiR5Sda), {kAssert},
                     {kRelease}, {kFileLoad},     {kFinishLoad}, {kEnter},   {kSound},  {kDirty},        {kAnimRate},
                     {kCreate},  {kMp57528},      {kDebris},     {kQuake},   {kRemove}, {kMp58560},      {kMp575B0}});
    plant(kShowsCloseup, {{kMapGObj}});
    plant(kScreenRender, {{kDisplay}, {kDraw}});
    plant(kShadow, {{kWorldPos}});
    plant(kReserve, {{kTexSize}, {kPreload}});
  }

  // Reads the word as raw bits and reinterprets it, so no numeric conversion takes place and exact
  // comparison with a literal is meaningful.
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
  // Arguments go into r3 upward. Registers not named keep what the previous call left there, which
  // the trivial callback test relies on when it loads r3 itself before a run without arguments.
  void run(u32 function, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) cpu.regs.gpr[n++] = a;
    f.call(function);
  }
};

TEST_F(Arena, SetUpCreatesTheThreeObjectsAndSetsTheStageFlags) {
  // Starting with 0x08 set and 0x04 clear makes both changes visible: the expected 0x04 needs the
  // first bit dropped and the second raised.
  f.set_u8(kStageInfo + 0x8C, 0x08);
  run(kOnInit);
  EXPECT_EQ(rt::read32(cpu, kParamGlobal), kParamBlock);
  EXPECT_EQ(rt::read8(cpu, kStageInfo + 0x8C), 0x04);
  const auto created = f.calls_to(kStageGObj);
  ASSERT_EQ(created.size(), 3u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(created[i].arg(3), i);
  std::vector<u32> removed;
  for (const auto& c : f.calls_to(kJointRemove)) removed.push_back(c.arg(3));
  // The comparison covers order as well as content, so joint 0 has to come last.
  EXPECT_EQ(removed, (std::vector<u32>{1, 2, 3, 5, 7, 0}));
  ASSERT_EQ(f.calls_to(kMp581DC).size(), 1u);
}

TEST_F(Arena, CreationRunsTheEntryCallbacksOrReportsAFailure) {
  const u32 entry = kCallbacks + 20 * 4;
  // kForm4Gone makes one easily counted call, kJointRemove, which is why it stands in for two
  // callbacks. A count of one means that just one of them ran during creation; the address is also
  // expected in the record at +0x1C.
  f.set_u32(entry + 0x0, kForm4Gone);
  f.set_u32(entry + 0x8, 0x801D16DC);
  f.set_u32(entry + 0xC, kForm4Gone);
  run(kCreate, {4});
  EXPECT_EQ(cpu.regs.gpr[3], kFormObj);
  EXPECT_EQ(rt::read32(cpu, rec(kFormObj) + 0x1C), kForm4Gone);
  ASSERT_EQ(f.calls_to(kSetupProc).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(5), 4u);
  ASSERT_EQ(f.calls_to(kJointRemove).size(), 1u);  // the on-init ran

  // Replaces the stub so that creation fails. Clearing the recorded calls keeps the successful run
  // above out of the counts, and the report must carry the requested id, 7.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.clear_calls();
  run(kCreate, {7});
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  ASSERT_EQ(f.calls_to(kReport).size(), 1u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(5), 288u);
  EXPECT_EQ(f.calls_to(kReport)[0].arg(6), 7u);
}

TEST_F(Arena, ScreenInitPreparesItsSourcesAndEntersModeZero) {
  run(kScreenInit, {kScreen});
  EXPECT_EQ(rt::read32(cpu, kScreen + 0x1C), kScreenRender);
  // The shift leaves the top three bits of the byte, so 0x20 >> 5 = 1 passes whatever the lower
  // five bits hold.
  EXPECT_EQ(rt::read8(cpu, rec(kScreen) + 0x11) >> 5, 1u);
  EXPECT_EQ(rt::read16(cpu, rec(kScreen) + 0xE4), 0u);
  EXPECT_EQ(rt::read16(cpu, rec(kScreen) + 0xE6), 0x40u);
  // This is the shown-parts mask that display compares with +0xE6. At 0xFFFF it differs from the
  // wanted 0x40, so the first display has changes to apply.
  EXPECT_EQ(rt::read16(cpu, rec(kScreen) + 0xE8), 0xFFFFu);
  EXPECT_EQ(rt::read16(cpu, rec(kScreen) + 0xEE), 99u);
  EXPECT_EQ(rt::read32(cpu, rec(kScreen) + 0xF4), 0u);
  EXPECT_EQ(f.calls_to(kReport).size(), 1u);  // the fixture's model has no texture
  ASSERT_EQ(f.calls_to(kStartCb).size(), 1u);
  EXPECT_EQ(f.calls_to(kStartCb)[0].arg(4), kScreenStart);
}

TEST_F(Arena, StartCallbacksPlaceTheCameraBoxAndReleaseTheManager) {
  run(kScreenStart, {kScreen});
  EXPECT_EQ(rt::read32(cpu, kBox + 0x08), 1u);
  EXPECT_EQ(single(kBox + 0x14), 60.0f);
  EXPECT_EQ(single(kBox + 0x40), -50.0f);
  EXPECT_EQ(single(kBox + 0x4C), -20.0f);
  // Bit 0x80 is the hold that manager init sets. With 0x40 and 0x01 also set, 0xC1 must become
  // 0x41, which shows that the release drops the hold and leaves its neighbours alone.
  f.set_u8(rec(kManager) + 0xC4, 0xC1);
  run(kRelease2, {kManager});
  EXPECT_EQ(rt::read8(cpu, rec(kManager) + 0xC4), 0x41);
}

TEST_F(Arena, EveryModeEntersAndStepsWithoutAStop) {
  // Covers modes 0 to 18 inclusive. The mode is checked before the step because kStep can reach
  // kEnter through kChoose and move on to another mode.
  for (u32 mode = 0; mode <= 18; ++mode) {
    run(kEnter, {kScreen, mode, 0});
    EXPECT_EQ(rt::read16(cpu, rec(kScreen) + 0xE4), mode);
    run(kStep, {kScreen});
  }
  run(kEnter, {kScreen, 10, 33});
  EXPECT_EQ(rt::read32(cpu, rec(kScreen) + 0xE0), 33u);
  // The mode is written straight into the record, so kChoose starts from known values without the
  // other stores kEnter makes. The count at +0xF2 must then go from 0 to 1.
  f.set_u16(rec(kScreen) + 0xE4, 3);
  f.set_u16(rec(kScreen) + 0xEA, 7);
  f.set_u16(rec(kScreen) + 0xF2, 0);
  run(kChoose, {kScreen});
  EXPECT_EQ(rt::read16(cpu, rec(kScreen) + 0xF2), 1u);
  run(kScreenProc, {kScreen});
  run(kBackground);
}

TEST_F(Arena, DisplayShowsTheChangedPartsAndPointsTheTexture) {
  f.set_u8(rec(kScreen) + 0xF8, 0x80);
  f.set_u16(rec(kScreen) + 0xE4, 7);
  // Wanted 0x40 against shown 0x41 differs in one bit, 0x01, which has gone from 1 to 0. That
  // gives one kJSet and no kJClear, and the shown mask must end up equal to the wanted one.
  f.set_u16(rec(kScreen) + 0xE6, 0x40);
  f.set_u16(rec(kScreen) + 0xE8, 0x41);
  run(kScreenRender, {kScreen, 2});
  EXPECT_EQ(f.calls_to(kJSet).size(), 1u);
  EXPECT_EQ(f.calls_to(kJClear).size(), 0u);
  EXPECT_EQ(rt::read32(cpu, kTexture + 0x58), rec(kArenaObj));
  EXPECT_EQ(rt::read16(cpu, rec(kScreen) + 0xE8), 0x40u);
  ASSERT_EQ(f.calls_to(kDraw).size(), 1u);
  EXPECT_EQ(f.calls_to(kDraw)[0].arg(4), 2u);
  EXPECT_EQ(f.calls_to(kDiffuse).size(), 1u);
  run(kTint, {kScreen, 0});
  // Calls add up across runs within a test: one kTev from the tint made during the render and one
  // from the direct call.
  EXPECT_EQ(f.calls_to(kTev).size(), 2u);
}

TEST_F(Arena, PictureSourcesAreMadeAndDrawn) {
  run(kMakeCanvas);
  EXPECT_EQ(cpu.regs.gpr[3], kCanvasObj);
  EXPECT_EQ(rt::read32(cpu, 0x804D1124 + 4), 0x80720000u);
  EXPECT_EQ(single(kTextBody + 0x0C), 250.0f);
  run(kMakeArena);
  // kMemzero does nothing here, so the bit set by the arena maker is still in the shared block
  // when the close-up maker runs. Finding it clear afterwards shows that the second maker writes
  // it itself.
  EXPECT_EQ(rt::read8(cpu, 0x80710000 + 0x18) & 0x80, 0x80);
  run(kMakeCloseup);
  EXPECT_EQ(rt::read8(cpu, 0x80710000 + 0x18) & 0x80, 0);
  run(kCanvasDraw, {kCanvasObj, 0});
  EXPECT_EQ(rt::read8(cpu, rec(kScreen) + 0xF8) & 0x80, 0x80);
  // The draws use the records from gobj(), not the allocated block, so the flags are reset there.
  // One capture from each of the three sources makes the expected total of 3.
  f.set_u8(rec(kArenaObj) + 0x18, 0);
  run(kArenaDraw, {kArenaObj, 0});
  f.set_u8(rec(kCloseupObj) + 0x18, 0);
  run(kCloseupDraw, {kCloseupObj, 0});
  EXPECT_EQ(f.calls_to(kCapture).size(), 3u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(Arena, TextureSearchFindsTheDescriptorInAChild) {
  // Builds the smallest tree with a match below the root: root, child, then the chain through
  // +0x18, +0x08 and +0x08 to a texture whose +0x58 holds the descriptor 0x1234. The display test
  // checks the same +0x58 word.
  const u32 root = joint(kPart), child = root + 0x100, dobj = 0x80780000, mobj = 0x80781000, tobj = 0x80782000;
  f.set_u32(root + 0x10, child);
  // The link back to the root lets the search climb out of the child; the second lookup, for
  // 0x9999, needs that to end with 0 after finding nothing.
  f.set_u32(child + 0x0C, root);
  f.set_u32(child + 0x18, dobj);
  f.set_u32(dobj + 0x08, mobj);
  f.set_u32(mobj + 0x08, tobj);
  f.set_u32(tobj + 0x58, 0x1234);
  run(kFindTexture, {kPart, 0x1234, 0x80783000});
  EXPECT_EQ(cpu.regs.gpr[3], tobj);
  // The search has two results: the texture in r3 and the material that owns it, written through
  // the third argument.
  EXPECT_EQ(rt::read32(cpu, 0x80783000), mobj);
  run(kFindTexture, {kPart, 0x9999, 0x80783000});
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
}

TEST_F(Arena, FormManagerInitsAndRunsEveryState) {
  run(kManagerInit, {kManager});
  EXPECT_EQ(rt::read16(cpu, rec(kManager) + 0xDE), 5u);
  EXPECT_EQ(rt::read32(cpu, rec(kManager) + 0xE4), kFormObj);
  EXPECT_EQ(rt::read32(cpu, rec(kManager) + 0xD8), 10u);
  // Masks the two flags that matter: 0x80, the hold, must be on and 0x40, a load in progress, must
  // be off.
  EXPECT_EQ(rt::read8(cpu, rec(kManager) + 0xC4) & 0xC0, 0x80);
  run(kManagerProc, {kManager});
  EXPECT_EQ(rt::read32(cpu, rec(kManager) + 0xD8), 10u);  // held
  // Set again after init so that the states below have a second object to work on.
  f.set_u32(rec(kManager) + 0xE8, kPart);
  for (u32 state = 0; state <= 6; ++state) {
    f.set_u16(rec(kManager) + 0xDC, u16(state));
    // As a signed number this is -1, so the countdown has already run out and each of the seven
    // states does its timed work in a single call.
    f.set_u32(rec(kManager) + 0xD8, 0xFFFFFFFF);
    run(kMachine, {kManager});
  }
  // The counts cover the whole loop. One state of the seven starts a load, and 10 effects are two
  // debris bursts of five, the size checked separately below.
  EXPECT_EQ(f.calls_to(kFileLoad).size(), 1u);
  EXPECT_EQ(f.calls_to(kEffectAt).size(), 10u);  // debris while sinking and rising
  run(kFinishLoad);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);  // the load is still under way
  // The stubbed load never completes, so the test clears the flags by hand. kFinishLoad then
  // returns 1 and stores the registered file at +0xD0.
  f.set_u8(rec(kManager) + 0xC4, 0);
  run(kFinishLoad);
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
  EXPECT_EQ(rt::read32(cpu, rec(kManager) + 0xD0), 0x80770000u);
  run(kUserDataOf, {kManager});
  EXPECT_EQ(cpu.regs.gpr[3], rec(kManager));
  f.clear_calls();
  run(kDebris, {kManager});
  EXPECT_EQ(f.calls_to(kEffectAt).size(), 5u);
  f.set_u8(rec(kManager) + 0xC4, 0x40);
  // The zero arguments carry no object; kLoaded finds the manager through kMapGObj and clears
  // 0x40, the load flag.
  run(kLoaded, {0, 0, 0, 0});
  EXPECT_EQ(rt::read8(cpu, rec(kManager) + 0xC4), 0u);
  run(kReserve);
  EXPECT_EQ(f.calls_to(kPreload).size(), 4u);
}

TEST_F(Arena, AnnouncingAnUnknownFormAssertsWithTheCodesTextThenShowsModeZero) {
  // State 2 announces the form at +0xDE, and 7 is not one it knows. The stubbed assert returns, so
  // the machine carries on: it shows mode 0 and advances to state 3.
  f.set_u16(rec(kManager) + 0xDC, 2);
  f.set_u16(rec(kManager) + 0xDE, 7);
  run(kMachine, {kManager});
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(4), 2663u);
  EXPECT_EQ(asserts[0].arg(5), cpu.regs.gpr[13] - 0x2000);
  ASSERT_EQ(f.calls_to(kMessage).size(), 1u);  // mode 0's blank page
  EXPECT_EQ(rt::read16(cpu, rec(kScreen) + 0xE4), 0u);
  EXPECT_EQ(rt::read16(cpu, rec(kManager) + 0xDC), 3u);
}

TEST_F(Arena, FormsSetUpRunAndGo) {
  // The five inits run on one object, so the record carries over from form to form; the fields
  // that form 9's per-frame function needs are set explicitly afterwards.
  for (const u32 init : {kForm5, kForm4, kForm6, kForm3, kForm9}) run(init, {kFormObj});
  EXPECT_EQ(rt::read8(cpu, rec(kFormObj) + 0x10) & 0x04, 0x04);
  f.set_u32(rec(kFormObj) + 0xCC, kPart);
  f.set_u32(rec(kFormObj) + 0xD0, kPart);
  f.set_u32(rec(kFormObj) + 0xD4, joint(kPart));
  // 0.75 is exact in binary, so the copy from the form's joint to the part's joint can be compared
  // for equality. Both flags in 0xC0 must be gone after the same call.
  f.set_f32(joint(kFormObj) + 0x30, 0.75f);
  f.set_u8(rec(kFormObj) + 0xC4, 0xC0);
  run(kForm9Proc, {kFormObj});
  EXPECT_EQ(single(joint(kPart) + 0x30), 0.75f);
  EXPECT_EQ(rt::read8(cpu, rec(kFormObj) + 0xC4), 0u);
  for (const u32 proc : {0x801D1604u, 0x801D16DCu, 0x801D17E8u, 0x801D19D8u}) run(proc, {kFormObj});
  for (const u32 gone : {kForm5Gone, kForm4Gone, kForm6Gone, kForm3Gone, kForm9Gone}) run(gone, {kFormObj});
  run(kParts78, {kPart});
  // A stubbed assert records the call and returns instead of stopping, so a failed check inside
  // the port would pass unnoticed without this line.
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(Arena, PagesAndRequestsRunOnTheArena) {
  f.set_u32(kRulesRecord + 0x10, 1);
  f.set_u8(kRulesRecord, 0x02);
  // 125 seconds must be split for the last line of the page: 125 / 60 = 2 minutes and 125 % 60 = 5
  // seconds, passed as arguments 5 and 6.
  f.stub(kSeconds, [](rt::Cpu& c) { c.regs.gpr[3] = 125; });
  run(kParticipants, {kScreen});
  const auto lines = f.calls_to(kAddLine);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines.back().arg(5), 2u);
  EXPECT_EQ(lines.back().arg(6), 5u);
  for (const u32 page : {kCountPage, kModeOne, kLabel, kStandings, kBlank}) run(page, {kScreen});
  run(kEvents, {kScreen, 12});
  // The earlier pages have already recorded messages, so the last one is taken; event 12 maps to
  // message 20.
  EXPECT_EQ(f.calls_to(kMessage).back().arg(4), 20u);
  run(kAskLabel, {2, 1});
  EXPECT_EQ(rt::read16(cpu, rec(kScreen) + 0xEE), 2u);
  for (const u32 ask : {0x801D4040u, 0x801D4084u, 0x801D40C8u, 0x801D410Cu, 0x801D4150u}) run(ask);
  // Sets the mode directly instead of depending on whichever of the five requests ran last.
  f.set_u16(rec(kScreen) + 0xE4, 8);
  run(kShowsCloseup, {2});
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
  f.set_u16(rec(kScreen) + 0xEE, 0);
  run(kFrameCloseup, {kScreen});
  EXPECT_EQ(cpu.regs.gpr[3], 0u);  // the fighter at (0, 0) is clamped
  EXPECT_EQ(rt::read16(cpu, rec(kCloseupObj) + 0x1A), 0u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(Arena, TrivialAndSharedCallbacks) {
  cpu.regs.gpr[3] = 5;
  for (const u32 fn : {kOnDemoInit, kOnLoad, 0x801D13C4u, 0x801D156Cu, 0x801D1E18u, 0x801D1E1Cu}) run(fn);
  for (const u32 fn : {0x801D10F0u, 0x801D1388u, 0x801D1518u, 0x801D15FCu, 0x801D16D4u, 0x801D17E0u, 0x801D19D0u,
                       0x801D1B40u, 0x801D1E10u, 0x801D50B8u}) {
    // Reloaded on each pass because the previous function left 0 in r3; without a nonzero start
    // the check would pass for a function that does nothing.
    cpu.regs.gpr[3] = 5;
    run(fn);
    EXPECT_EQ(cpu.regs.gpr[3], 0u);
  }
  run(kOnStart);
  ASSERT_EQ(f.calls_to(kYelk).size(), 1u);
  EXPECT_EQ(f.calls_to(kYelk)[0].arg(3), 0u);
  f.set_f32(0x80790004, 3.0f);
  // Writes the second float of the output vector that r5 points to. With 3.0 in the first
  // argument's own second float and 3.5 here, kShadow must answer 1.
  f.stub(kWorldPos, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(3.5f)); });
  run(kShadow, {0x80790000, 0, 0x80791000});
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
}

}  // namespace
}  // namespace korv::game::stage_grardvale_arena_smoke_test
