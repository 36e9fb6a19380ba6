// The trophy scene's timed models, overlay, lights, camera reset, mode
// sound, file and order look-ups, info texts, trophy display and its bases,
// light and fog objects and the empty light orbit on the port fixture: the
// arguments each port hands its callees, the order of its stores, its empty
// and zero branches and its failure reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "game/shared/fpr_value.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_scene_reader_test {
namespace ty_toy_scene_reader {
namespace {

using testing::PortFixture;
using testing::StubCall;

// The unit's functions.
constexpr u32 kTimedPlay = 0x80306B18, kModelProc = 0x80306BB8, kLightProc = 0x80306C5C, kModeSound = 0x80306D14,
              kLights = 0x80306D70, kLightChain = 0x80306EEC, kLightAndFog = 0x80307018, kOrbit = 0x8030715C,
              kCameraReset = 0x80307828, kOverlay = 0x803078E4, kBaseAdd = 0x80307BA0, kBaseLook = 0x80307F64,
              kFileInfo = 0x8030813C, kNameText = 0x803082F8, kOrderId = 0x80308354, kInfoTexts = 0x803084A0,
              kTrophyModel = 0x803087F4, kTrophyField = 0x803060BC, kTextIndex = 0x803063D4, kFogDraw = 0x80306A0C;
// Their callees.
constexpr u32 kIsSavedJP = 0x8000AE58, kRelease = 0x80016EFC, kLoadSymbols = 0x80016C64, kLoadArchive = 0x80016DBC, kSound = 0x800237A8,
              kDevCursor = 0x80302A3C, kDevErase = 0x80302BB0, kDevPrint = 0x80302BE4, kSprintf = 0x80323CF4,
              kOSReport = 0x803456A8, kLAnimAll = 0x80365678, kLSetPos = 0x80366CE8, kLSetInt = 0x80366DB0,
              kCGetInt = 0x803686AC, kCSetInt = 0x80368718, kCSetEye = 0x803687F0, kCGetUp = 0x80368E70,
              kCGetLeft = 0x803692E8, kReqAnimAll = 0x8036F8BC, kLoadJoint = 0x80370E44, kAddChild = 0x803717A8,
              kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C, kJointAlloc = 0x8037210C,
              kDirtySub = 0x803732E8, kFogLoad = 0x8037DC38, kPublic = 0x80380358, kAssert = 0x80388220,
              kSetupProc = 0x8038FD54, kRemoveAllProcs = 0x8038FED4, kGObjCreate = 0x803901F0,
              kGObjFree = 0x80390228, kGxLink = 0x8039069C, kAttach = 0x80390A70, kProcBits = 0x80390CD4,
              kLObjDraw = 0x80391044, kJObjDraw = 0x80391070, kMakeSprite = 0x803A477C, kSpriteDraw = 0x803A49E0,
              kMakeText = 0x803A5ACC, kSetText = 0x803A6368, kVecScale = 0x80342D9C, kVecAdd = 0x80342D54,
              kRotRad = 0x80342418, kMultVec = 0x80342AFC;
// Records and data.
constexpr u32 kDisplay = 0x804A2AA8, kMode = 0x804A284C;
// Addresses of words that hold pointers, not of the records themselves: a test plants its record's
// address in the word and then fills the record. A base archive word of 0 means the archive has
// yet to be loaded, and a window word of 0 suppresses the developer line.
constexpr u32 kViewerWord = 0x804D6E68, kLightRecordWord = 0x804D6ED4, kModelsWord = 0x804D6ED8,
              kInfoWord = 0x804D6EE0, kBaseArchiveWord = 0x804D6EC8, kDevWindowWord = 0x804D6E9C;
// First and third arguments of the unit's own assertions, with the number between them telling the
// assertions apart. The turn assertion in the trophy display uses a different pair.
constexpr u32 kFileName = 0x804D5A48, kAssertText = 0x804D5A50;
// One-byte kinds handed on when an object is attached. The tests plant values from 0x80 up and
// expect them zero-extended, so a signed byte read would fail.
constexpr u32 kJObjKind = 0x804D7849, kLightKind = 0x804D784A, kFogKind = 0x804D7848;

// Reinterprets the stored bits without converting them, so comparisons see exactly the single the
// guest wrote.
f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// The callees in call order. Comparing the whole list catches a missing, extra or swapped call in
// one check.
std::vector<u32> targets(const PortFixture& f) {
  std::vector<u32> t;
  for (const StubCall& c : f.calls()) t.push_back(c.target);
  return t;
}

// The list starts at r3, so args(c, 2) is r3 and r4, whereas arg(3) names its register by number.
// n must not exceed the registers recorded; the largest use here is 8, for r3 to r10.
std::vector<u32> args(const StubCall& c, u32 n) { return std::vector<u32>(c.r.begin(), c.r.begin() + n); }

// The double the integer-to-single idiom subtracts, as the game's data holds it.
void set_bias(PortFixture& f) { f.set_f64(0x804DDCD0, std::bit_cast<f64>(u64(0x4330000080000000))); }

// The addresses of the stores of a log that fall in [lo, hi), in order.
std::vector<u32> stores_in(const mem::WriteLog& log, u32 lo, u32 hi) {
  // A store counts by its first address, the upper bound is excluded and repeated stores stay in
  // the list, so an expected list fixes both the order and the number of stores.
  std::vector<u32> out;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= lo && e.addr < hi) out.push_back(e.addr);
  return out;
}

// A timed play: nothing without user data; else the model is shown, its
// animation asked from the start frame as a single, the timer set (frames
// before the show flag) and the model proc installed, its proc the result.
TEST(TyToySceneReader, TimedPlayStartsTheTimer) {
  struct Case {
    // A user address of 0 stands for an object without user data. frame is the value expected in
    // f1 once start has been through single precision.
    u32 user;
    u32 start;
    f64 frame;
  };
  constexpr u32 kGObj = 0x80710000, kUser = 0x80711000, kJoint = 0x80712000;
  for (const Case& k : {Case{0, 5, 0}, Case{kUser, 0xFFFFFFFF, -1.0}, Case{kUser, 16777217, 16777216.0},
                        Case{kUser, 0x80000000, -2147483648.0}, Case{kUser, 0, 0.0}}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    // The integer conversion reads its bias from guest memory, so the constant must be in place
    // before the call for f1 to hold the start frame.
    set_bias(f);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, k.user);
    // Both words start with recognisable garbage, so the final values can only come from the
    // play's own stores.
    f.set_u32(kUser + 4, 0xAAAAAAAA);
    f.set_u32(kUser + 8, 0xBBBBBBBB);
    stub_and_plant(f, kTimedPlay, {kClearFlagsAll, kReqAnimAll, kSetupProc, kProcBits});
    // Replaces the plain stub just installed with one that gives a result, which the test expects
    // back in r3 at the end.
    f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80713000; });
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = k.start;
    // The timer has its top bit set and the show flag is wider than a byte, so a store that
    // narrows either of them fails the comparison below.
    f.cpu().regs.gpr[5] = 0x80000003;
    f.cpu().regs.gpr[6] = 0x8765;
    const u32 sp = f.cpu().regs.gpr[1];
    const mem::WriteLog log = f.call(kTimedPlay);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    // Without user data the call must answer 0 and touch no callee. The stack pointer has been
    // checked already, so this early way out is covered for that too.
    if (k.user == 0) {
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80713000u) << k.start;
    ASSERT_EQ(targets(f), (std::vector<u32>{kClearFlagsAll, kReqAnimAll, kSetupProc, kProcBits}));
    EXPECT_EQ(args(f.calls()[0], 2), (std::vector<u32>{kJoint, 0x10}));
    EXPECT_EQ(f.calls()[1].arg(3), kJoint);
    // For 16777217 the expected argument is 16777216. A start frame kept in double precision would
    // arrive as 16777217 and fail.
    EXPECT_EQ(f.calls()[1].farg(1), k.frame) << k.start;
    EXPECT_EQ(args(f.calls()[2], 3), (std::vector<u32>{kGObj, kModelProc, 0}));
    EXPECT_EQ(f.calls()[3].arg(3), kGObj);
    // Frames left first, then the show flag.
    EXPECT_EQ(stores_in(log, kUser, kUser + 16), (std::vector<u32>{kUser + 8, kUser + 4}));
    EXPECT_EQ(rt::read32(f.cpu(), kUser + 8), 0x80000003u);
    EXPECT_EQ(rt::read32(f.cpu(), kUser + 4), 0x8765u);
  }
}

// The overlay: the two position tables are copied into the frame on every
// call; the archive is loaded once with the seven names (the last of them
// and their receiving words on the stack), the sprites made on the overlay
// object and placed by the language asked again for each sprite made.
TEST(TyToySceneReader, OverlayBuiltOnceAndPlacedPerSprite) {
  constexpr u32 kModels = 0x80720000, kOverlayGObj = 0x80721000;
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  set_bias(f);
  f.set_u32(kModelsWord, kModels);
  // Each table holds seven x and y pairs. Entry 3 of the Japanese one is the y of sprite 1, and
  // 0xFFFFFFF9 is -7 as a signed word, so an unsigned conversion would give a huge coordinate.
  for (u32 i = 0; i < 14; ++i) {
    f.set_u32(0x803B8864 + 4 * i, 0x100 + i);                       // other languages
    f.set_u32(0x803B889C + 4 * i, i == 3 ? 0xFFFFFFF9u : 0x200 + i);  // Japanese
  }
  // Entry 6 is the x of sprite 3. As a single 16777217 becomes 16777216, which the check on that
  // sprite expects.
  f.set_u32(0x803B8864 + 4 * 6, 16777217);
  for (u32 i = 0; i < 7; ++i) f.set_u32(0x803FE108 + 4 * i, 0x80722000 + 0x10 * i);
  // The language: Japanese for the file, then no, yes, no, ... per sprite.
  u32 asked = 0;
  f.stub(kIsSavedJP, [&](rt::Cpu& c) { c.regs.gpr[3] = asked++ % 2 == 0 ? 1 : 0; });
  // Fills the seven receiving words as the real loader would: four addresses come in r4, r6, r8
  // and r10, the other three from the caller's stack. Each word gets 0x80730000 plus its own
  // offset in the frame, so a descriptor seen later tells which word it was read from.
  f.stub(kLoadSymbols, [](rt::Cpu& c) {
    const u32 sp = c.regs.gpr[1];
    for (const u32 r : {4u, 6u, 8u, 10u}) rt::write32(c, c.regs.gpr[r], 0x80730000 + c.regs.gpr[r] - sp);
    for (u32 k = 0; k < 3; ++k) {
      // Names and receiving words alternate on the stack from sp + 8 on, so the receiving words
      // lie at +0x0C, +0x14 and +0x1C.
      const u32 slot = rt::read32(c, sp + 0x0C + 8 * k);
      rt::write32(c, slot, 0x80730000 + slot - sp);
    }
    c.regs.gpr[3] = 0x80740000;
  });
  f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kOverlayGObj; });
  f.stub(kGxLink);
  // Sprite 2 is not made.
  f.stub(kMakeSprite, [](rt::Cpu& c) {
    // Recovers the sprite number from the descriptor: the first receiving word is at frame + 0x98,
    // so 0x80730098 is sprite 0 and 0x807300A0 is sprite 2. That one answers 0, and the overlay
    // has to go on with the next without placing it.
    const u32 i = (c.regs.gpr[4] - 0x80730000 - 0x98) / 4;
    c.regs.gpr[3] = i == 2 ? 0 : 0x80750000 + 0x100 * i;
  });
  // The counts are places in the code, not calls made: the sprite call is counted once although
  // the loop runs it seven times, and the language question twice although it is asked seven
  // times.
  plant_call_counts(f, kOverlay, {{kIsSavedJP, 2}, {kLoadSymbols, 1}, {kGObjCreate, 1}, {kGxLink, 1}, {kMakeSprite, 1}});
  // The frame is read after the function has returned. Its contents are still there because
  // nothing has used the stack below sp since.
  const u32 sp = f.cpu().regs.gpr[1], frame = sp - 240;
  f.call(kOverlay);
  EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  // Each copy takes 14 words, 0x38 bytes, so the Japanese one at +0x28 ends where the other begins
  // at +0x60, and that one ends at +0x98, where the receiving words start.
  for (u32 i = 0; i < 14; ++i) {
    EXPECT_EQ(rt::read32(f.cpu(), frame + 0x60 + 4 * i), rt::read32(f.cpu(), 0x803B8864 + 4 * i)) << i;
    EXPECT_EQ(rt::read32(f.cpu(), frame + 0x28 + 4 * i), rt::read32(f.cpu(), 0x803B889C + 4 * i)) << i;
  }
  const auto loads = f.calls_to(kLoadSymbols);
  ASSERT_EQ(loads.size(), 1u);
  const StubCall& load = loads[0];
  EXPECT_EQ(args(load, 8), (std::vector<u32>{0x803FE338, frame + 0x98, 0x80722000, frame + 0x9C, 0x80722010,
                                              frame + 0xA0, 0x80722020, frame + 0xA4}));
  EXPECT_FALSE(load.float_args());
  EXPECT_EQ(load.sp, frame);
  // Eight arguments fit into r3 to r10, the last of them being the address for name 3. The name
  // itself is therefore the first word on the stack, followed by the remaining address and name
  // pairs and the 0 that ends the list.
  const u32 stacked[] = {0x80722030, frame + 0xA8, 0x80722040, frame + 0xAC,
                         0x80722050, frame + 0xB0, 0x80722060, 0};
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(rt::read32(f.cpu(), frame + 8 + 4 * k), stacked[k]) << k;
  EXPECT_EQ(rt::read32(f.cpu(), kModels + 0x58), 0x80740000u);
  EXPECT_EQ(rt::read32(f.cpu(), kModels + 0x0C), kOverlayGObj);
  ASSERT_EQ(f.calls_to(kGObjCreate).size(), 1u);
  EXPECT_EQ(args(f.calls_to(kGObjCreate)[0], 3), (std::vector<u32>{5, 6, 0}));
  EXPECT_EQ(args(f.calls_to(kGxLink)[0], 4), (std::vector<u32>{kOverlayGObj, kSpriteDraw, 56, 0}));
  const auto sprites = f.calls_to(kMakeSprite);
  // All seven sprites are requested, including the one that is not made: a failed sprite does not
  // end the loop.
  ASSERT_EQ(sprites.size(), 7u);
  for (u32 i = 0; i < 7; ++i)
    EXPECT_EQ(args(sprites[i], 6), (std::vector<u32>{kOverlayGObj, 0x80730000 + 0x98 + 4 * i, 0, 0, 128, 0})) << i;
  // One language question for the file and one for each of the six sprites made.
  EXPECT_EQ(asked, 7u);
  // Sprites 0, 1, 3, 4, 5, 6 are answered no, yes, no, yes, no, yes.
  const u32 made[] = {0, 1, 3, 4, 5, 6};
  for (u32 n = 0; n < 6; ++n) {
    const u32 i = made[n], s = 0x80750000 + 0x100 * i;
    // The table follows n, the count of sprites made, and not the sprite number. Skipping sprite 2
    // shifts the alternation: sprite 1 is answered yes and uses the Japanese table, sprite 3 is
    // answered no and uses the other.
    const u32 table = n % 2 == 0 ? 0x803B8864 : 0x803B889C;
    const f32 x = f32(i32(rt::read32(f.cpu(), table + 8 * i)));
    const f32 y = f32(i32(rt::read32(f.cpu(), table + 8 * i + 4)));
    EXPECT_EQ(f32_at(f.cpu(), s + 0x10), x) << i;
    EXPECT_EQ(f32_at(f.cpu(), s + 0x14), y) << i;
  }
  // Sprite 1 takes its y from Japanese entry 3, the planted -7; the next line checks the rounded
  // entry 6 on sprite 3.
  EXPECT_EQ(f32_at(f.cpu(), 0x80750100 + 0x14), -7.0f);
  EXPECT_EQ(f32_at(f.cpu(), 0x80750300 + 0x10), 16777216.0f);

  // Once built: only the copies, no call.
  f.clear_calls();
  // Wipes the first call's copy. The stack pointer is the same again, so the second call uses the
  // same frame, and the values found afterwards must have been copied anew.
  for (u32 i = 0; i < 14; ++i) f.set_u32(frame + 0x28 + 4 * i, 0);
  f.call(kOverlay);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(rt::read32(f.cpu(), frame + 0x28 + 4 * 3), 0xFFFFFFF9u);
  EXPECT_EQ(rt::read32(f.cpu(), frame + 0x28 + 4 * 13), 0x20Du);

  // Another saved language loads the other file.
  PortFixture g;
  g.register_unit("vantor/ty/toy");
  // The models record is the same address as above but in a fresh fixture, where the overlay has
  // yet to be built. No bias is planted: no sprite is made here, so no position is converted.
  g.set_u32(kModelsWord, kModels);
  g.stub(kIsSavedJP, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  g.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80740000; });
  g.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kOverlayGObj; });
  g.stub(kGxLink);
  g.stub(kMakeSprite, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  plant_call_counts(g, kOverlay, {{kIsSavedJP, 2}, {kLoadSymbols, 1}, {kGObjCreate, 1}, {kGxLink, 1}, {kMakeSprite, 1}});
  g.call(kOverlay);
  EXPECT_EQ(g.calls_to(kLoadSymbols)[0].arg(3), 0x803FE348u);
  // With every sprite failing, the question for the file is the only one left.
  EXPECT_EQ(g.calls_to(kIsSavedJP).size(), 1u);
}

// The lights of background b: with an archive and a light object the old
// object goes and the set is looked up in the archive; otherwise the light
// file is loaded again; a set found makes the object, with its proc only
// when a light is animated; a set missing is reported and asserted.
TEST(TyToySceneReader, LightsOfABackground) {
  constexpr u32 kScene = 0x80760000, kOld = 0x80761000, kNew = 0x80762000, kChain = 0x80763000;
  struct Case {
    const char* what;
    // set is the light set's address, 0 when it is not found, by whichever way it is fetched.
    // animated is the flag the light chain stub reports back.
    u32 archive, light_gobj, set, animated;
  };
  // The look-up needs both the archive and the old object. With one of them alone the file is
  // loaded again, which the second and third rows hold fast. An animated flag of 0x80000000 has a
  // low byte of 0, so it must be tested as a whole word.
  for (const Case& k : {Case{"archive and object: looked up", 0x80764000, kOld, 0x80765000, 1},
                        Case{"archive, no object: loaded again", 0x80764000, 0, 0x80765000, 0},
                        Case{"object, no archive: loaded", 0, kOld, 0x80765000, 0x80000000},
                        Case{"looked up, missing", 0x80764000, kOld, 0, 0},
                        Case{"loaded, missing", 0, 0, 0, 0}}) {
    SCOPED_TRACE(k.what);
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(kLightRecordWord, kScene);
    f.set_u32(kScene + 0x04, k.light_gobj);
    f.set_u32(kScene + 0x0C, k.archive);
    // A background's row is 12 bytes and starts with the number of its light set; a set's row is 8
    // bytes and starts with its name. Background 3 with set 4 makes a mix-up of the two numbers
    // visible.
    f.set_u32(0x803FDE14 + 12 * 3, 4);  // background 3 uses light set 4
    f.set_u32(0x803FDDE4 + 8 * 4, 0x80766000);
    f.set_u8(kLightKind, 0x87);
    f.stub(kPublic, [&](rt::Cpu& c) { c.regs.gpr[3] = k.set; });
    // The same set reaches the caller by another route here: the look-up answers it in r3, while
    // the load writes it through the pointer in r4 and answers the archive.
    f.stub(kLoadArchive, [&](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], k.set);
      c.regs.gpr[3] = 0x80767000;
    });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kNew; });
    // The chain reports an animated light through its second argument, and the chain itself comes
    // back in r3.
    f.stub(kLightChain, [&](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], k.animated);
      c.regs.gpr[3] = kChain;
    });
    for (const u32 a : {kRemoveAllProcs, kGObjFree, kAttach, kGxLink, kSetupProc, kProcBits, kOSReport, kAssert}) f.stub(a);
    plant_calls(f, kLights,
                {kRemoveAllProcs, kGObjFree, kPublic, kLoadArchive, kGObjCreate, kLightChain, kAttach, kGxLink,
                 kSetupProc, kProcBits, kOSReport, kAssert});
    f.cpu().regs.gpr[3] = 3;
    f.cpu().regs.gpr[29] = 0x29292929;
    f.cpu().regs.gpr[30] = 0x30303030;
    f.cpu().regs.gpr[31] = 0x31313131;
    // A variadic call tells through a condition bit whether it passes float arguments. Starting
    // with every bit set means the calls below must clear it themselves for float_args to be
    // false.
    f.cpu().regs.cr = 0xFFFFFFFF;
    const u32 sp = f.cpu().regs.gpr[1], frame = sp - 48;
    f.call(kLights);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    // The guest's frame: back chain, LR and the three saved registers.
    EXPECT_EQ(rt::read32(f.cpu(), frame), sp);
    EXPECT_EQ(rt::read32(f.cpu(), sp + 4), testing::kReturnAddress);
    EXPECT_EQ(rt::read32(f.cpu(), frame + 44), 0x31313131u);
    EXPECT_EQ(rt::read32(f.cpu(), frame + 40), 0x30303030u);
    EXPECT_EQ(rt::read32(f.cpu(), frame + 36), 0x29292929u);
    EXPECT_EQ(f.cpu().regs.gpr[31], 0x31313131u);
    std::vector<u32> want;
    // The old object is only taken down on the look-up path. Its procs go before the object is
    // freed, and the look-up comes last.
    const bool replace = k.archive != 0 && k.light_gobj != 0;
    if (replace) want = {kRemoveAllProcs, kGObjFree, kPublic};
    else want = {kLoadArchive};
    if (k.set != 0) {
      want.insert(want.end(), {kGObjCreate, kLightChain, kAttach, kGxLink});
      if (k.animated) want.insert(want.end(), {kSetupProc, kProcBits});
    } else {
      want.insert(want.end(), {kOSReport, kAssert});
    }
    EXPECT_EQ(targets(f), want);
    if (replace) {
      EXPECT_EQ(f.calls()[0].arg(3), kOld);
      EXPECT_EQ(f.calls()[1].arg(3), kOld);
      EXPECT_EQ(args(f.calls()[2], 2), (std::vector<u32>{k.archive, 0x80766000}));
      // A look-up leaves the archive word alone, while a load replaces it. The latter holds even
      // when the set is then missing, since that check stands outside the test for k.set.
      EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x0C), k.archive);
    } else {
      const StubCall load = f.calls_to(kLoadArchive)[0];
      EXPECT_EQ(args(load, 4), (std::vector<u32>{0x803FDD18, frame + 0x14, 0x80766000, 0}));
      EXPECT_FALSE(load.float_args());
      EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x0C), 0x80767000u);
    }
    if (k.set != 0) {
      EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x04), kNew);
      EXPECT_EQ(args(f.calls_to(kGObjCreate)[0], 3), (std::vector<u32>{2, 1, 0}));
      // The flag word at frame + 0x0C is the one the chain stub writes, so this ties the reported
      // value to the branch that installs the proc.
      EXPECT_EQ(args(f.calls_to(kLightChain)[0], 2), (std::vector<u32>{k.set, frame + 0x0C}));
      EXPECT_EQ(args(f.calls_to(kAttach)[0], 3), (std::vector<u32>{kNew, 0x87, kChain}));
      EXPECT_EQ(args(f.calls_to(kGxLink)[0], 4), (std::vector<u32>{kNew, kLObjDraw, 55, 0}));
      if (k.animated) {
        EXPECT_EQ(args(f.calls_to(kSetupProc)[0], 3), (std::vector<u32>{kNew, kLightProc, 0}));
        EXPECT_EQ(f.calls_to(kProcBits)[0].arg(3), kNew);
      }
    } else {
      // Once the old object has been freed its word must be 0, or the record would keep pointing
      // at it. On the load path the word is left as it was.
      EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x04), replace ? 0u : k.light_gobj);
      EXPECT_EQ(args(f.calls_to(kOSReport)[0], 2), (std::vector<u32>{0x803FE364, 0x80766000}));
      EXPECT_EQ(args(f.calls_to(kAssert)[0], 3), (std::vector<u32>{kFileName, 2253, kAssertText}));
    }
  }
}

// The light proc puts each light of the scene's light object back at its
// recorded position and interest, then animates the proc's own object.
TEST(TyToySceneReader, LightProcRestoresThenAnimates) {
  constexpr u32 kScene = 0x80770000, kSceneLights = 0x80771000, kOwn = 0x80772000;
  // With an empty chain only the animation call remains; three lights give six restoring calls
  // before it.
  for (const u32 n : {0u, 3u}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(kLightRecordWord, kScene);
    f.set_u32(kScene + 0x04, kSceneLights);
    f.set_u32(kSceneLights + 0x28, n == 0 ? 0 : 0x80773000);
    // Lights are linked through the word at +0x0C, and the last one holds 0.
    for (u32 i = 0; i < n; ++i) f.set_u32(0x80773000 + 0x100 * i + 0x0C, i + 1 < n ? 0x80773000 + 0x100 * (i + 1) : 0);
    // The proc's own lights differ from the scene's, so the test can tell which object is restored
    // and which is animated.
    f.set_u32(kOwn + 0x28, 0x80774000);
    stub_and_plant(f, kLightProc, {kLSetPos, kLSetInt, kLAnimAll});
    f.cpu().regs.gpr[3] = kOwn;
    f.call(kLightProc);
    std::vector<u32> want;
    for (u32 i = 0; i < n; ++i) want.insert(want.end(), {kLSetPos, kLSetInt});
    want.push_back(kLAnimAll);
    ASSERT_EQ(targets(f), want);
    for (u32 i = 0; i < n; ++i) {
      // Positions start at +0x1C and interests at +0x7C, 12 bytes each. The gap of 0x60 bytes has
      // room for eight positions. Light 2, for example, uses +0x34 and +0x94.
      EXPECT_EQ(args(f.calls()[2 * i], 2), (std::vector<u32>{0x80773000 + 0x100 * i, kScene + 0x1C + 12 * i}));
      EXPECT_EQ(args(f.calls()[2 * i + 1], 2), (std::vector<u32>{0x80773000 + 0x100 * i, kScene + 0x7C + 12 * i}));
    }
    EXPECT_EQ(f.calls().back().arg(3), 0x80774000u);
  }
}

// The camera reset: the interest from the reset point, the angles and the
// kept fields by the keep flag, then distance and offset in their order.
TEST(TyToySceneReader, CameraResetKeepsOrClears) {
  constexpr u32 kViewer = 0x80780000, kScene = 0x80781000, kCamGObj = 0x80782000, kCam = 0x80783000;
  // 0x100 has a low byte of 0 and still means keep, so the flag has to be tested as a whole word.
  for (const u32 keep : {0u, 0x100u}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(kViewerWord, kViewer);
    f.set_u32(kLightRecordWord, kScene);
    f.set_u32(kViewer + 0x08, kCamGObj);
    f.set_u32(kCamGObj + 0x28, kCam);
    // Each word holds a tag with its own offset, so an untouched field is recognised by value.
    // Only +8 must be real, because the camera is reached through it.
    for (u32 o = 0; o < 100; o += 4) f.set_u32(kViewer + o, o == 8 ? kCamGObj : 0xEEEE0000 + o);
    for (u32 o = 0x10; o < 0x1C; o += 4) f.set_u32(kScene + o, 0xDDDD0000 + o);
    f.set_f32(0x803B8858, 1.5f);
    f.set_f32(0x803B885C, -2.25f);
    // 1e-40 is below the smallest normal single, so a copy that flushes such numbers to zero would
    // lose it.
    f.set_f32(0x803B8860, 1e-40f);
    std::vector<u32> seen;
    // The vector lives in the function's own frame, so the stub copies it while the call is under
    // way. Words rather than floats are kept, to compare the exact bits.
    f.stub(kCSetInt, [&](rt::Cpu& c) {
      for (u32 w = 0; w < 3; ++w) seen.push_back(rt::read32(c, c.regs.gpr[4] + 4 * w));
    });
    plant_calls(f, kCameraReset, {kCSetInt});
    f.cpu().regs.gpr[3] = keep;
    const u32 sp = f.cpu().regs.gpr[1];
    const mem::WriteLog log = f.call(kCameraReset);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(args(f.calls()[0], 2), (std::vector<u32>{kCam, sp - 48 + 0x18}));
    EXPECT_EQ(seen, (std::vector<u32>{std::bit_cast<u32>(1.5f), std::bit_cast<u32>(-2.25f), std::bit_cast<u32>(1e-40f)}));
    // Viewer fields are listed by their offset and scene fields by 0x1000 plus theirs, so 0x1014
    // is the scene's +0x14.
    std::vector<u32> order;
    for (const u32 a : stores_in(log, kViewer, kViewer + 100)) order.push_back(a - kViewer);
    for (const u32 a : stores_in(log, kScene, kScene + 0x20)) order.push_back(0x1000 + a - kScene);
    // Viewer fields first (in order), then the scene's, as the log holds them per range.
    if (keep) {
      EXPECT_EQ(order, (std::vector<u32>{0x18, 0x20, 0x2C, 0x28, 0x24, 0x1014}));
      // The three kept fields, +0x1C and +0x58 of the viewer and +0x18 of the scene, must still
      // hold their tags. Without the flag the other branch expects all three cleared.
      EXPECT_EQ(rt::read32(f.cpu(), kViewer + 0x1C), 0xEEEE001Cu);
      EXPECT_EQ(rt::read32(f.cpu(), kViewer + 0x58), 0xEEEE0058u);
      EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x18), 0xDDDD0018u);
    } else {
      EXPECT_EQ(order, (std::vector<u32>{0x58, 0x1C, 0x18, 0x20, 0x2C, 0x28, 0x24, 0x1018, 0x1014}));
      EXPECT_EQ(rt::read32(f.cpu(), kViewer + 0x58), 0u);
      EXPECT_EQ(rt::read32(f.cpu(), kViewer + 0x1C), 0u);
      EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x18), 0u);
    }
    // Across both records: the angle before the scene's +0x14, distance after.
    const std::vector<u32> both = stores_in(log, kViewer, kScene + 0x20);
    std::vector<u32> fields;
    for (const u32 a : both) fields.push_back(a);
    const auto at = [&](u32 a) { return std::find(fields.begin(), fields.end(), a) - fields.begin(); };
    // Pins the interleaving: the viewer's +0x18, then the scene's +0x14, then the distance at
    // +0x20.
    EXPECT_LT(at(kViewer + 0x18), at(kScene + 0x14));
    EXPECT_LT(at(kScene + 0x14), at(kViewer + 0x20));
    EXPECT_EQ(f32_at(f.cpu(), kViewer + 0x20), 38.0f);
    for (const u32 o : {0x18u, 0x24u, 0x28u, 0x2Cu}) EXPECT_EQ(rt::read32(f.cpu(), kViewer + o), 0u) << o;
    EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x14), 0u);
    // +0x10 lies just below the cleared fields and must keep its tag.
    EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x10), 0xDDDD0010u);
  }
}

// The trophy mode's sound: 170 in mode 1, 171 in mode 2, none otherwise.
TEST(TyToySceneReader, ModeSound) {
  // 0x81 and 0x82 carry the low bits of modes 1 and 2 but must stay silent, so the comparison has
  // to use the whole byte.
  for (const u32 mode : {0u, 1u, 2u, 3u, 0x81u, 0x82u}) {
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u8(kMode, u8(mode));
    // The neighbouring byte holds 2, a mode with a sound. Code reading one byte too far would play
    // 171 in every round, including those that must be silent.
    f.set_u8(kMode + 1, 2);
    // The sound is listed twice because it is called from two places, of which at most one runs.
    stub_and_plant(f, kModeSound, {kSound, kSound});
    f.call(kModeSound);
    if (mode == 1 || mode == 2) {
      ASSERT_EQ(f.calls().size(), 1u) << mode;
      EXPECT_EQ(args(f.calls()[0], 3), (std::vector<u32>{mode == 1 ? 170u : 171u, 127, 64}));
    } else {
      EXPECT_TRUE(f.calls().empty()) << mode;
    }
  }
}

// The file look-up keeps the guest's frame; an id in both tables under the
// US setting gives the US entry, also the last one.
TEST(TyToySceneReader, FileLookupFrameAndLastUsEntry) {
  constexpr u32 kUs = 0x80790000, kMain = 0x80791000;
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  f.set_u32(0x804D6EA4, kUs);
  f.set_u32(0x804D6EA8, kMain);
  // Entries are 84 bytes. Both tables start with the same ids, so for ids 0x300 to 0x303 only the
  // order of search decides which entry is returned.
  for (u32 i = 0; i < 5; ++i) f.set_u32(kUs + 84 * i, 0x300 + i);
  for (u32 i = 0; i < 293; ++i) f.set_u32(kMain + 84 * i, 0x300 + i);
  // The same id is put in the last US entry and in entry 7 of the main table. A search that stops
  // one US entry early would answer the main one.
  f.set_u32(kUs + 4 * 84, 0xFFFFFFFF);
  f.set_u32(kMain + 7 * 84, 0xFFFFFFFF);
  stub_and_plant(f, kFileInfo, {0x8000ADD4, kOSReport, kAssert});
  // The setting is nonzero only above its low byte and still has to select the US table.
  f.stub(0x8000ADD4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100; });
  f.cpu().regs.gpr[29] = 0x29;
  f.cpu().regs.gpr[30] = 0x30;
  f.cpu().regs.gpr[31] = 0x31;
  const u32 sp = f.cpu().regs.gpr[1];
  // 0xFFFFFFFF is found 336 bytes into the US table and 0x303 252 bytes into it. 0x305 is missing
  // there, so the search falls through to entry 5 of the main table.
  for (const auto& [id, want] : {std::pair{0xFFFFFFFFu, kUs + 4 * 84}, std::pair{0x303u, kUs + 3 * 84},
                                 std::pair{0x305u, kMain + 5 * 84}}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = id;
    f.call(kFileInfo);
    EXPECT_EQ(f.cpu().regs.gpr[3], want) << id;
    EXPECT_TRUE(f.calls_to(kOSReport).empty());
  }
  // Reads the frame left behind by the last look-up: 32 bytes, with the back chain at its start,
  // the return address in the caller's frame and r29 to r31 in its last three words.
  EXPECT_EQ(rt::read32(f.cpu(), sp + 4), testing::kReturnAddress);
  EXPECT_EQ(rt::read32(f.cpu(), sp - 32), sp);
  EXPECT_EQ(rt::read32(f.cpu(), sp - 32 + 28), 0x31u);
  EXPECT_EQ(rt::read32(f.cpu(), sp - 32 + 24), 0x30u);
  EXPECT_EQ(rt::read32(f.cpu(), sp - 32 + 20), 0x29u);
  EXPECT_EQ(f.cpu().regs.gpr[29], 0x29u);
  EXPECT_EQ(f.cpu().regs.gpr[30], 0x30u);
  EXPECT_EQ(f.cpu().regs.gpr[31], 0x31u);
}

// The name text of a position with the ported order look-up between: an
// id at or above 0x8000 reaches the text index sign-extended, and a missing
// one is reported without float arguments.
TEST(TyToySceneReader, NameTextThroughTheOrderLookUp) {
  constexpr u32 kOrder = 0x807A0000, kTable = 0x807A1000;
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  f.set_u32(0x804D6EDC, kOrder);
  f.set_u32(0x804D6EC4, kTable);
  // The order table holds halfwords. Position 9 gives 0x8123, which sign-extends to 0xFFFF8123,
  // the id planted in row 100 of the table of 36-byte rows.
  f.set_u16(kOrder + 2 * 9, 0x8123);
  f.set_u16(kOrder + 2 * 10, 0x0042);
  for (u32 i = 0; i < 293; ++i) f.set_u32(kTable + 36 * i, i);
  f.set_u32(kTable + 36 * 100, 0xFFFF8123);
  f.stub(kTextIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0x777; });
  f.stub(kOSReport);
  f.stub(kAssert);
  // Only the leaves are stubbed: the name text runs the real order look-up, which in turn calls
  // the report and assert stubs when an id is missing.
  plant_calls(f, kOrderId, {kOSReport, kAssert});
  plant_calls(f, kNameText, {kOrderId, kTextIndex});
  // Only the low halfword, 9, is the position. Using the whole register as an index would read
  // 0x20012 bytes into the order table.
  f.cpu().regs.gpr[3] = 0x10009;
  f.call(kNameText);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x777u);
  ASSERT_EQ(targets(f), (std::vector<u32>{kTextIndex}));
  EXPECT_EQ(args(f.calls()[0], 3), (std::vector<u32>{0xFFFF8123, 2, 296}));
  // 0x42 is entry 0x42 of the table: found.
  f.clear_calls();
  f.cpu().regs.gpr[3] = 10;
  f.call(kNameText);
  EXPECT_EQ(args(f.calls()[0], 3), (std::vector<u32>{0x42, 2, 296}));
  // Missing: reported, asserted, and the text index asked for id 0.
  f.set_u32(kTable + 36 * 0x42, 0x9999);
  f.clear_calls();
  f.cpu().regs.cr = 0xFFFFFFFF;
  f.cpu().regs.gpr[3] = 10;
  f.call(kNameText);
  ASSERT_EQ(targets(f), (std::vector<u32>{kOSReport, kAssert, kTextIndex}));
  EXPECT_FALSE(f.calls()[0].float_args());
  EXPECT_EQ(args(f.calls()[1], 3), (std::vector<u32>{kFileName, 3114, kAssertText}));
  // The assert stub returns, so the call goes on and its last step runs with id 0. This fixes what
  // the look-up answers after a failure.
  EXPECT_EQ(f.calls()[2].arg(3), 0u);
}

// The position register reaches the order look-up whole: the look-up reads
// its low halfword itself.
TEST(TyToySceneReader, NameTextHandsThePositionOnAsItCame) {
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  f.stub(kOrderId, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFF8005; });
  f.stub(kTextIndex);
  // A stubbed look-up isolates the hand-over: the upper halfword 0xABCD must still be there when
  // the look-up is called, and its answer must go on to the text index unchanged.
  f.cpu().regs.gpr[3] = 0xABCD8009;
  f.call(kNameText);
  ASSERT_EQ(targets(f), (std::vector<u32>{kOrderId, kTextIndex}));
  EXPECT_EQ(f.calls()[0].arg(3), 0xABCD8009u);
  EXPECT_EQ(args(f.calls()[1], 3), (std::vector<u32>{0xFFFF8005, 2, 296}));
}

// A model slot with the ported file look-up between: an id whose low
// halfword is at or above 0x8000 is looked up sign-extended and stored as
// its halfword.
TEST(TyToySceneReader, ModelSlotThroughTheFileLookUp) {
  constexpr u32 kMain = 0x807A8000, kSlot = 0x807A9000;
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  f.set_u32(0x804D6EA8, kMain);
  for (u32 i = 0; i < 293; ++i) f.set_u32(kMain + 84 * i, i);
  // Two rows differ only in how the halfword 0xA345 is widened. The sign-extended row 200 is the
  // right one; a zero-extended id would find row 201.
  f.set_u32(kMain + 84 * 200, 0xFFFFA345);
  f.set_u32(kMain + 84 * 201, 0x0000A345);
  f.stub(0x8000ADD4, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kOSReport);
  f.stub(kAssert);
  f.stub(kRelease);
  plant_calls(f, kFileInfo, {0x8000ADD4, kOSReport, kAssert});
  plant_calls(f, 0x80308250, {kFileInfo, kRelease, kLoadSymbols});
  f.cpu().regs.gpr[3] = kSlot;
  f.cpu().regs.gpr[4] = 0x0001A345;
  f.cpu().regs.gpr[5] = 0;
  f.call(0x80308250);
  EXPECT_TRUE(f.calls_to(kOSReport).empty());
  // The slot keeps two pointers into the record found, to its +4 and +36. Together with the
  // halfword id below they show that row 200 was used.
  EXPECT_EQ(rt::read32(f.cpu(), kSlot + 8), kMain + 84 * 200 + 4);
  EXPECT_EQ(rt::read32(f.cpu(), kSlot + 12), kMain + 84 * 200 + 36);
  EXPECT_EQ(rt::read16(f.cpu(), kSlot + 16), 0xA345u);
}

// The info texts: each made only while its word is 0 (the second and third
// lines together), every field of the Japanese layout and the order of the
// stores into each new text.
TEST(TyToySceneReader, InfoTextsEachMadeOnItsOwnWord) {
  constexpr u32 kInfo = 0x807B0000;
  struct Case {
    const char* what;
    // The values planted in the name, description and second-line words. A 0 means the text is
    // still to be made, so the zeros in a row decide its list of banks.
    u32 name, description, line2;
    std::vector<u32> made;  // banks of the texts made, in order
    u32 language_asks;
  };
  // One language question is asked for each block that is made: the name, the description, or the
  // second and third lines together. Making the name and the lines therefore asks twice but makes
  // three texts.
  for (const Case& k : {Case{"description only", 0x807C0000, 0, 0x807C0200, {3}, 1},
                        Case{"name and lines", 0, 0x807C0100, 0, {0, 3, 3}, 2},
                        Case{"lines only", 0x807C0000, 0x807C0100, 0, {3, 3}, 1}}) {
    SCOPED_TRACE(k.what);
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(kInfoWord, kInfo);
    f.set_u32(0x804DDCFC, 0xFFBA00FF);
    f.set_u32(kInfo + 0x144, k.name);
    f.set_u32(kInfo + 0x148, k.description);
    f.set_u32(kInfo + 0x14C, k.line2);
    // When the second line is missing the third line's word is deliberately nonzero. Both must
    // still be made, which shows that the second line's word alone decides and the third's old
    // value is overwritten.
    f.set_u32(kInfo + 0x150, k.line2 ? 0x807C0300 : 0x12345678);
    // Each text made gets the next address, 0x100 further on, so the order in which they are made
    // can be read from the addresses.
    u32 next = 0x807D0000;
    f.stub(kMakeText, [&](rt::Cpu& c) {
      c.regs.gpr[3] = next;
      next += 0x100;
    });
    f.stub(kIsSavedJP, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80; });
    // Hands the entry number back as its answer, so it can be recognised as the second argument of
    // the text-setting call.
    f.stub(kTextIndex, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[5]; });
    f.stub(kSetText);
    plant_call_counts(f, kInfoTexts, {{kIsSavedJP, 3}, {kMakeText, 5}, {kTextIndex, 4}, {kSetText, 4}});
    f.cpu().regs.gpr[3] = 0x11;
    const mem::WriteLog log = f.call(kInfoTexts);
    const auto made = f.calls_to(kMakeText);
    ASSERT_EQ(made.size(), k.made.size());
    for (u32 i = 0; i < made.size(); ++i) EXPECT_EQ(made[i].arg(3), k.made[i]);
    EXPECT_EQ(f.calls_to(kIsSavedJP).size(), k.language_asks);
    const auto set = f.calls_to(kSetText);
    ASSERT_EQ(set.size(), 4u);
    const u32 words[] = {kInfo + 0x144, kInfo + 0x148, kInfo + 0x14C, kInfo + 0x150};
    const u32 entries[] = {296, 884, 890, 896};
    // All four texts are set on every call, the ones that already existed as well as the new ones,
    // and each through the word that now holds it.
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(set[i].arg(3), rt::read32(f.cpu(), words[i])) << i;
      EXPECT_EQ(set[i].arg(4), entries[i]) << i;
    }
    u32 t = 0x807D0000;
    if (k.name == 0) {
      // The colour may be copied a byte or a word at a time.
      std::vector<u32> order;
      for (u32 a : stores_in(log, t, t + 0x100)) {
        // Stores to the second, third and fourth colour bytes are folded onto the first, and equal
        // neighbours are then dropped, so four byte stores and one word store give the same list.
        if (a > t + 0x30 && a < t + 0x34) a = t + 0x30;
        if (order.empty() || order.back() != a) order.push_back(a);
      }
      EXPECT_EQ(order, (std::vector<u32>{t + 0x48, t + 0x4A, t + 0x30, t + 0x24, t + 0x28, t + 0x34, t + 0x38}));
      EXPECT_EQ(rt::read32(f.cpu(), t + 0x30), 0xFFBA00FFu);
      EXPECT_EQ(f32_at(f.cpu(), t + 0x28), 0.103f);
      EXPECT_EQ(f32_at(f.cpu(), t + 0x34), 2.0f);
      EXPECT_EQ(f32_at(f.cpu(), t + 0x38), 1.0f);
      EXPECT_EQ(rt::read8(f.cpu(), t + 0x48), 1u);
      EXPECT_EQ(rt::read8(f.cpu(), t + 0x4A), 1u);
      t += 0x100;
    }
    if (k.description == 0) {
      // The description's text is the second one made when the name is made too, otherwise the
      // first. The argument is the single nearest to -5.1 widened to double, which differs from
      // the double -5.1.
      EXPECT_EQ(made[k.name == 0 ? 1 : 0].farg(2), f64(-5.1f));
      EXPECT_EQ(stores_in(log, t, t + 0x100), (std::vector<u32>{t + 0x24, t + 0x28, t + 0x48, t + 0x49}));
      EXPECT_EQ(f32_at(f.cpu(), t + 0x24), 0.035f);
      EXPECT_EQ(f32_at(f.cpu(), t + 0x28), 0.034f);
      t += 0x100;
    }
    if (k.line2 == 0) {
      const u32 a = t, b = t + 0x100;
      std::vector<u32> order;
      // One list over both texts is needed because the stores alternate between them. Two separate
      // lists would lose that order.
      for (const mem::WriteLogEntry& e : log)
        if ((e.addr >= a && e.addr < a + 0x100) || (e.addr >= b && e.addr < b + 0x100)) order.push_back(e.addr);
      EXPECT_EQ(order, (std::vector<u32>{a + 0x24, a + 0x28, b + 0x24, b + 0x28, a + 0x49, b + 0x49, a + 0x34, a + 0x38,
                                         b + 0x34, b + 0x38, a + 0x48, b + 0x48, a + 0x4A, b + 0x4A}));
      for (const u32 line : {a, b}) {
        EXPECT_EQ(f32_at(f.cpu(), line + 0x24), 0.03f);
        EXPECT_EQ(f32_at(f.cpu(), line + 0x28), 0.03f);
        EXPECT_EQ(f32_at(f.cpu(), line + 0x34), 1.0f);
        EXPECT_EQ(f32_at(f.cpu(), line + 0x38), 1.0f);
        EXPECT_EQ(rt::read8(f.cpu(), line + 0x49), 1u);
        EXPECT_EQ(rt::read8(f.cpu(), line + 0x48), 1u);
        EXPECT_EQ(rt::read8(f.cpu(), line + 0x4A), 0u);
      }
      // The stale 0x12345678 planted in this word has been replaced by the second of the two new
      // lines.
      EXPECT_EQ(rt::read32(f.cpu(), kInfo + 0x150), b);
    }
  }
}

// The trophy display world: a ring node, the file record, the archives and
// the stand-ins of the display's callees.
struct DisplayWorld {
  // A test adjusts the world after construction, either through f or by stubbing a callee again,
  // and then calls the build with kNode in r3.
  PortFixture f;
  static constexpr u32 kNode = 0x807E0000, kRecord = 0x807E1000, kDisplayGObj = 0x807E2000, kRoot = 0x807E3000,
                       kModel = 0x807E4000, kDesc = 0x807E5000, kText = 0x807E6000, kWindow = 0x807E7000;
  // Indexed by the field number asked for: 0 to 2 are the position, 3 is the scale and 5 the turn,
  // while 4 is asked for here only by the developer line. The values are exact in single
  // precision, so the checks can compare for equality.
  std::vector<f64> answers = {10.0, -20.5, 0.25, 1.75, 3.5, 90.0};
  DisplayWorld(u32 archive, u32 old_display, u32 window, u32 flags) {
    f.register_unit("vantor/ty/toy");
    // The node's two words and the display's slots start with distinct markers, so the test can
    // tell whether the kept values were used or overwritten.
    f.set_u32(kNode + 8, 0x88888888);
    f.set_u32(kNode + 12, 0xCCCCCCCC);
    // As a signed halfword this id is negative, so callees must receive it as 0xFFFF8123 while the
    // halfword stored stays 0x8123.
    f.set_u16(kNode + 16, 0x8123);
    f.set_u32(kNode + 20, archive);
    f.set_u32(kDisplay, old_display);
    f.set_u32(kDisplay + 4, 0x44444444);
    f.set_u32(kDisplay + 8, 0x55555555);
    f.set_u8(kDisplay + 14, 0x77);
    f.set_u32(kDevWindowWord, window);
    f.set_u8(kJObjKind, 0x93);
    // The factor applied to the turn: the answer 90 becomes 45.
    f.set_f32(0x804DDCEC, 0.5f);
    f.set_u32(kModel + 20, flags);
    f.stub(kFileInfo, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = 0x807E8000; });
    f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = kDesc; });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kDisplayGObj; });
    f.stub(kJointAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    u32 bases = 0;
    // The lambda keeps its own counter, so the first base is 0x807E9000 and the second 0x807E9100.
    // That lets the test see which of them is hidden.
    f.stub(kBaseAdd, [bases](rt::Cpu& c) mutable { c.regs.gpr[3] = 0x807E9000 + 0x100 * bases++; });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kModel; });
    // The stub holds a pointer to this object, so a world must not be copied or moved after
    // construction. The field number is not range-checked; 0 to 5 are valid.
    f.stub(kTrophyField, [this](rt::Cpu& c) { set_fpr(c.regs, 1, answers[c.regs.gpr[4]]); });
    // Sets the 0x40 bit in the joint's flags, which is what keeps the following stores from
    // marking the matrix again.
    f.stub(kDirtySub, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 20, rt::read32(c, c.regs.gpr[3] + 20) | 0x40); });
    for (const u32 a : {kRelease, kGObjFree, kAddChild, kAttach, kGxLink, kDevErase, kDevCursor, kSprintf, kDevPrint,
                        kSetFlagsAll, kOSReport, kAssert})
      f.stub(a);
  }
};

// The display build: the node's archive loaded only when missing, the old
// display freed and its slots cleared in order, the new tree built and the
// model placed from the trophy's values, the matrix marked only while the
// flags say so, the developer line printed when the window exists, and the
// second base hidden.
TEST(TyToySceneReader, TrophyDisplayBuild) {
  struct Case {
    const char* what;
    u32 archive, old_display, window, flags;
    u32 dirty_marks;  // 1: the first store only, 7: every store
  };
  // The flags decide the marks. From 0 the first mark sets 0x40 and later stores skip it, giving
  // 1. 0x02000000 suppresses marking, giving 0. 0x40 alone counts as already dirty, also 0. With
  // 0x800000 next to it the 0x40 is ignored, so each of the seven stores marks.
  for (const Case& k : {Case{"loaded, no window, marks once", 0, 0x807EA000, 0, 0, 1},
                        Case{"kept archive, no old display", 0x807EB000, 0, 0, 0x02000000, 0},
                        Case{"window, flags 0x800040 mark every store", 0x807EB000, 0x807EA000, DisplayWorld::kWindow,
                             0x00800040, 7},
                        Case{"already dirty", 0, 0, 0, 0x40, 0}}) {
    SCOPED_TRACE(k.what);
    DisplayWorld w(k.archive, k.old_display, k.window, k.flags);
    PortFixture& f = w.f;
    f.cpu().regs.gpr[3] = DisplayWorld::kNode;
    const u32 sp = f.cpu().regs.gpr[1], frame = sp - 168;
    const mem::WriteLog log = f.call(kTrophyModel);
    EXPECT_EQ(f.cpu().regs.gpr[3], DisplayWorld::kDisplayGObj);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    std::vector<u32> want;
    if (k.archive == 0) want = {kFileInfo, kLoadSymbols};
    want.push_back(kPublic);
    if (k.old_display) want.push_back(kGObjFree);
    want.insert(want.end(), {kGObjCreate, kJointAlloc, kBaseAdd, kLoadJoint, kAddChild, kAttach, kGxLink});
    // Position x, y, z and scale x ask the trophy; scale y and z reuse it; the turn asks.
    for (u32 store = 0; store < 7; ++store) {
      if (store < 4 || store == 6) want.push_back(kTrophyField);
      if (store < k.dirty_marks) want.push_back(kDirtySub);
    }
    if (k.window)
      want.insert(want.end(), {kDevErase, kDevCursor, kTrophyField, kTrophyField, kTrophyField, kTrophyField,
                               kTrophyField, kTrophyField, kSprintf, kDevPrint});
    want.insert(want.end(), {kBaseAdd, kSetFlagsAll});
    EXPECT_EQ(targets(f), want);
    if (k.archive == 0) {
      EXPECT_EQ(f.calls_to(kFileInfo)[0].arg(3), 0xFFFF8123u);
      const StubCall load = f.calls_to(kLoadSymbols)[0];
      EXPECT_EQ(args(load, 4),
                (std::vector<u32>{DisplayWorld::kRecord + 4, frame + 12, DisplayWorld::kRecord + 36, 0}));
      EXPECT_FALSE(load.float_args());
      EXPECT_EQ(rt::read32(f.cpu(), DisplayWorld::kNode + 8), DisplayWorld::kRecord + 4);
      EXPECT_EQ(rt::read32(f.cpu(), DisplayWorld::kNode + 12), DisplayWorld::kRecord + 36);
      EXPECT_EQ(rt::read32(f.cpu(), DisplayWorld::kNode + 20), 0x807E8000u);
      // The word at +16, the id, is stored again with the value it already had, so it appears in
      // the log although its contents do not change.
      EXPECT_EQ(stores_in(log, DisplayWorld::kNode, DisplayWorld::kNode + 24),
                (std::vector<u32>{DisplayWorld::kNode + 8, DisplayWorld::kNode + 12, DisplayWorld::kNode + 16,
                                  DisplayWorld::kNode + 20}));
      EXPECT_EQ(args(f.calls_to(kPublic)[0], 2), (std::vector<u32>{0x807E8000, DisplayWorld::kRecord + 36}));
    } else {
      EXPECT_TRUE(stores_in(log, DisplayWorld::kNode, DisplayWorld::kNode + 24).empty());
      // With a kept archive the symbol name comes from the node's own word at +12. In the loading
      // case that word has just been filled with record + 36, and the look-up uses the new value.
      EXPECT_EQ(args(f.calls_to(kPublic)[0], 2), (std::vector<u32>{k.archive, 0xCCCCCCCC}));
    }
    EXPECT_EQ(rt::read16(f.cpu(), DisplayWorld::kNode + 16), 0x8123u);
    if (k.old_display) {
      EXPECT_EQ(f.calls_to(kGObjFree)[0].arg(3), k.old_display);
      const std::vector<u32> slots = stores_in(log, kDisplay, kDisplay + 12);
      ASSERT_GE(slots.size(), 3u);
      // Only the first three stores are compared, because the build later stores the new display
      // into the first slot again. The third slot is cleared before the second.
      EXPECT_EQ(std::vector<u32>(slots.begin(), slots.begin() + 3),
                (std::vector<u32>{kDisplay, kDisplay + 8, kDisplay + 4}));
    }
    EXPECT_EQ(args(f.calls_to(kGObjCreate)[0], 3), (std::vector<u32>{6, 7, 0}));
    EXPECT_EQ(rt::read32(f.cpu(), kDisplay), DisplayWorld::kDisplayGObj);
    EXPECT_EQ(rt::read16(f.cpu(), kDisplay + 12), 0x8123u);
    const auto bases = f.calls_to(kBaseAdd);
    ASSERT_EQ(bases.size(), 2u);
    // Both bases hang under the same new root and get the sign-extended id.
    for (const StubCall& b : bases) EXPECT_EQ(args(b, 2), (std::vector<u32>{DisplayWorld::kRoot, 0xFFFF8123}));
    EXPECT_EQ(f.calls_to(kLoadJoint)[0].arg(3), DisplayWorld::kDesc);
    EXPECT_EQ(args(f.calls_to(kAddChild)[0], 2), (std::vector<u32>{DisplayWorld::kRoot, DisplayWorld::kModel}));
    EXPECT_EQ(args(f.calls_to(kAttach)[0], 3), (std::vector<u32>{DisplayWorld::kDisplayGObj, 0x93, DisplayWorld::kRoot}));
    EXPECT_EQ(args(f.calls_to(kGxLink)[0], 4), (std::vector<u32>{DisplayWorld::kDisplayGObj, kJObjDraw, 57, 0}));
    const auto fields = f.calls_to(kTrophyField);
    // The five fields asked for while placing the model. Field 4 is absent: the trophy's model
    // does not use it.
    const u32 placement[] = {0, 1, 2, 3, 5};
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(args(fields[i], 2), (std::vector<u32>{0xFFFF8123, placement[i]})) << i;
    const u32 m = DisplayWorld::kModel;
    EXPECT_EQ(f32_at(f.cpu(), m + 56), 10.0f);
    EXPECT_EQ(f32_at(f.cpu(), m + 60), -20.5f);
    EXPECT_EQ(f32_at(f.cpu(), m + 64), 0.25f);
    for (const u32 o : {44u, 48u, 52u}) EXPECT_EQ(f32_at(f.cpu(), m + o), 1.75f);
    // 90 from the trophy times the planted factor 0.5, stored at +32 as the last of the seven
    // stores.
    EXPECT_EQ(f32_at(f.cpu(), m + 32), 45.0f);
    EXPECT_EQ(stores_in(log, m + 32, m + 68),
              (std::vector<u32>{m + 56, m + 60, m + 64, m + 44, m + 48, m + 52, m + 32}));
    EXPECT_EQ(f.calls_to(kDirtySub).size(), k.dirty_marks);
    for (const StubCall& mark : f.calls_to(kDirtySub)) EXPECT_EQ(mark.arg(3), m);
    if (k.window) {
      EXPECT_EQ(f.calls_to(kDevErase)[0].arg(3), k.window);
      EXPECT_EQ(args(f.calls_to(kDevCursor)[0], 3), (std::vector<u32>{k.window, 0, 0}));
      // The fields are fetched from 5 down to 0 but printed from 0 up, so f1 holds field 0
      // although it was asked for last. The first five entries of fields belong to the placement,
      // hence the offset of 5.
      const u32 printed[] = {5, 4, 3, 2, 1, 0};
      for (u32 i = 0; i < 6; ++i) EXPECT_EQ(fields[5 + i].arg(4), printed[i]);
      const StubCall line = f.calls_to(kSprintf)[0];
      EXPECT_EQ(args(line, 2), (std::vector<u32>{frame + 16, 0x803FE2A4}));
      EXPECT_TRUE(line.float_args());
      for (u32 n = 0; n < 6; ++n) EXPECT_EQ(line.farg(n + 1), w.answers[n]) << n;
      EXPECT_EQ(args(f.calls_to(kDevPrint)[0], 2), (std::vector<u32>{k.window, frame + 16}));
    }
    // Flag 16 goes to the second base only. It is the same flag the timed play clears to show its
    // model.
    EXPECT_EQ(args(f.calls_to(kSetFlagsAll)[0], 2), (std::vector<u32>{0x807E9100, 16}));
    // The selector byte, planted as 0x77, is back at 0, so it names the first base, the one left
    // visible.
    EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 14), 0u);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

// A turn on a joint whose 0x20000 flag is set is asserted at 661 and
// stored all the same; a model symbol missing leaves the display as it was.
TEST(TyToySceneReader, TrophyDisplayTurnAssertAndMissingModel) {
  {
    // 0x02000000 keeps the matrix marks out of the way, and 0x20000 is the flag that triggers the
    // assertion.
    DisplayWorld w(0x807EB000, 0, 0, 0x02020000);
    w.f.cpu().regs.gpr[3] = DisplayWorld::kNode;
    w.f.call(kTrophyModel);
    const auto asserts = w.f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(args(asserts[0], 3), (std::vector<u32>{0x804D5A64, 661, 0x803FE4A4}));
    // The return address ties the assertion to one particular call in the guest's code, which the
    // arguments alone would not.
    EXPECT_EQ(asserts[0].lr, 0x80308C5Cu);
    EXPECT_EQ(f32_at(w.f.cpu(), DisplayWorld::kModel + 32), 45.0f);
  }
  // Gives the failing build an old display and a developer window, so that wrongly freeing the one
  // or printing to the other would show in the call list.
  DisplayWorld w(0x807EB000, 0x807EA000, DisplayWorld::kWindow, 0);
  w.f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  w.f.cpu().regs.gpr[3] = DisplayWorld::kNode;
  w.f.cpu().regs.cr = 0xFFFFFFFF;
  const mem::WriteLog log = w.f.call(kTrophyModel);
  EXPECT_EQ(targets(w.f), (std::vector<u32>{kPublic, kOSReport, kAssert}));
  EXPECT_EQ(w.f.calls()[1].arg(3), 0x803FE4CCu);
  EXPECT_FALSE(w.f.calls()[1].float_args());
  EXPECT_EQ(args(w.f.calls()[2], 3), (std::vector<u32>{kFileName, 3358, kAssertText}));
  // After the report the function still returns, and its result is the display that was there
  // before.
  EXPECT_EQ(w.f.cpu().regs.gpr[3], 0x807EA000u);
  EXPECT_TRUE(stores_in(log, kDisplay, kDisplay + 20).empty());
}

// A base copy: the base archive loaded once (then looked up), the joint put
// under the parent in the first free slot, raised, the look set to 2
// without animation, and scaled by the trophy's value 4.
TEST(TyToySceneReader, BaseCopy) {
  struct Case {
    const char* what;
    // slot0 is the first base slot as the copy finds it, index the slot it is expected to choose.
    u32 archive, slot0, flags;
    u32 index, dirty_marks;
  };
  // The first row marks once, because the stub's 0x40 stops the three scale stores from marking
  // again. The second has marking suppressed. In the third the 0x800000 flag makes every store
  // mark, one for the height and three for the scale.
  for (const Case& k : {Case{"first base, archive loaded", 0, 0, 0, 0, 1},
                        Case{"second base, archive kept, never marked", 0x807F0000, 0x807F1000, 0x02000000, 1, 0},
                        Case{"marks while 0x800000 is set", 0x807F0000, 0, 0x00800040, 0, 4}}) {
    SCOPED_TRACE(k.what);
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    constexpr u32 kParent = 0x807F2000, kJoint = 0x807F3000;
    f.set_u32(kBaseArchiveWord, k.archive);
    f.set_u32(kDisplay + 4, k.slot0);
    // The second slot is nonzero in every row, yet the second row expects it to be replaced. The
    // choice therefore depends on the first slot alone.
    f.set_u32(kDisplay + 8, 0x99999999);
    f.set_u8(kDisplay + 15, 0x55);
    // The height added to the joint: 1.25 + 0.375 = 1.625, exact in single precision.
    f.set_f32(0x804DDCF8, 0.375f);
    f.set_u32(kJoint + 20, k.flags);
    f.set_f32(kJoint + 60, 1.25f);
    f.stub(kLoadSymbols, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], 0x807F4000);
      c.regs.gpr[3] = 0x807F5000;
    });
    f.stub(kPublic, [](rt::Cpu& c) { c.regs.gpr[3] = 0x807F4000; });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
    f.stub(kTrophyField, [](rt::Cpu& c) { set_fpr(c.regs, 1, -0.625); });
    // A mark that leaves the flags alone when 0x800000 is set keeps marking.
    f.stub(kDirtySub, [](rt::Cpu& c) {
      const u32 flags = rt::read32(c, c.regs.gpr[3] + 20);
      if (!(flags & 0x00800000)) rt::write32(c, c.regs.gpr[3] + 20, flags | 0x40);
    });
    for (const u32 a : {kAddChild, kBaseLook, kAssert}) f.stub(a);
    f.cpu().regs.gpr[3] = kParent;
    // Bit 16 is set on top of the halfword 0x8123. The trophy value must be asked for with
    // 0xFFFF8123, so the upper half is dropped and the sign extended.
    f.cpu().regs.gpr[4] = 0x00018123;
    const u32 sp = f.cpu().regs.gpr[1], frame = sp - 48;
    const mem::WriteLog log = f.call(kBaseAdd);
    EXPECT_EQ(f.cpu().regs.gpr[3], kJoint);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    std::vector<u32> want = {k.archive ? kPublic : kLoadSymbols, kLoadJoint, kAddChild};
    if (k.dirty_marks) want.push_back(kDirtySub);
    want.insert(want.end(), {kBaseLook, kTrophyField});
    // The loop starts at 1 because the first mark, for the height, comes before the look is set.
    // The remaining ones follow the scale stores.
    for (u32 i = 1; i < k.dirty_marks; ++i) want.push_back(kDirtySub);
    EXPECT_EQ(targets(f), want);
    if (k.archive) {
      EXPECT_EQ(args(f.calls_to(kPublic)[0], 2), (std::vector<u32>{k.archive, 0x803FDE68}));
      // Both ways leave the joint description in the same frame word: the load writes it there
      // itself, while the looked-up address is stored by the caller.
      EXPECT_EQ(rt::read32(f.cpu(), frame + 16), 0x807F4000u);
    } else {
      const StubCall load = f.calls_to(kLoadSymbols)[0];
      EXPECT_EQ(args(load, 4), (std::vector<u32>{0x803FDE5C, frame + 16, 0x803FDE68, 0}));
      EXPECT_FALSE(load.float_args());
      EXPECT_EQ(rt::read32(f.cpu(), kBaseArchiveWord), 0x807F5000u);
    }
    EXPECT_EQ(f.calls_to(kLoadJoint)[0].arg(3), 0x807F4000u);
    EXPECT_EQ(args(f.calls_to(kAddChild)[0], 2), (std::vector<u32>{kParent, kJoint}));
    EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 14), k.index);
    EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 4 + 4 * k.index), kJoint);
    // The slot not chosen must keep what it held: the marker 0x99999999 when the first is filled,
    // the old base when the second is.
    EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 4 + 4 * (1 - k.index)), k.index ? k.slot0 : 0x99999999u);
    EXPECT_EQ(f32_at(f.cpu(), kJoint + 60), 1.625f);
    EXPECT_EQ(args(f.calls_to(kBaseLook)[0], 2), (std::vector<u32>{2, 0}));
    // The look bytes are stored from the highest address down: current, target, then the count,
    // which replaces the planted 0x55 with 0 so that no fade is under way.
    EXPECT_EQ(stores_in(log, kDisplay + 15, kDisplay + 18),
              (std::vector<u32>{kDisplay + 17, kDisplay + 16, kDisplay + 15}));
    EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 15), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 16), 2u);
    EXPECT_EQ(rt::read8(f.cpu(), kDisplay + 17), 2u);
    EXPECT_EQ(args(f.calls_to(kTrophyField)[0], 2), (std::vector<u32>{0xFFFF8123, 4}));
    for (const u32 o : {44u, 48u, 52u}) EXPECT_EQ(f32_at(f.cpu(), kJoint + o), -0.625f) << o;
    EXPECT_EQ(stores_in(log, kJoint + 44, kJoint + 64),
              (std::vector<u32>{kJoint + 60, kJoint + 44, kJoint + 48, kJoint + 52}));
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

// The scene's light and fog objects: the light list looked up (after the
// report when the archive is missing), the light object made when it is
// found, the fog only in its variant, every call returning where the
// guest's calls do.
TEST(TyToySceneReader, LightAndFogObjects) {
  constexpr u32 kModels = 0x80800000, kRecord = 0x80801000;
  struct Case {
    const char* what;
    // list is what the look-up answers even when archive is 0, so the last row can show that the
    // function carries on after its report.
    u32 archive, list;
    u8 fog;
  };
  for (const Case& k : {Case{"no archive, no list", 0, 0, 1}, Case{"list, no fog", 0x80802000, 0x80803000, 0},
                        Case{"list and fog (a byte above 0x7F)", 0x80802000, 0x80803000, 0x80},
                        Case{"no archive, but a list", 0, 0x80803000, 1}}) {
    SCOPED_TRACE(k.what);
    PortFixture f;
    f.register_unit("vantor/ty/toy");
    f.set_u32(kModelsWord, kModels);
    f.set_u32(kLightRecordWord, kRecord);
    f.set_u32(kModels + 80, k.archive);
    // The word for the fog object starts with a marker that must survive in each row where no fog
    // is made.
    f.set_u32(kRecord + 8, 0xF0F0F0F0);
    // The fog variant is a byte. 0x80 is nonzero but negative when signed, so a test for "greater
    // than 0" on a signed byte would leave the fog out.
    f.set_u8(0x804D6E50, k.fog);
    f.set_u8(kLightKind, 0x8A);
    f.set_u8(kFogKind, 0x8B);
    for (u32 i = 0; i < 5; ++i) f.set_u32(0x803B8844 + 4 * i, 0xF0000000 + i);
    f.stub(kPublic, [&](rt::Cpu& c) { c.regs.gpr[3] = k.list; });
    u32 made = 0;
    // Objects are numbered as they are made, so the lights get 0x80804000 and the fog, made
    // second, 0x80804100.
    f.stub(kGObjCreate, [&](rt::Cpu& c) { c.regs.gpr[3] = 0x80804000 + 0x100 * made++; });
    f.stub(kLightChain, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80805000; });
    std::vector<u32> fog_desc;
    // The five description words are copied inside the stub because they lie in the caller's
    // frame, where later calls may overwrite them.
    f.stub(kFogLoad, [&](rt::Cpu& c) {
      for (u32 i = 0; i < 5; ++i) fog_desc.push_back(rt::read32(c, c.regs.gpr[3] + 4 * i));
      c.regs.gpr[3] = 0x80806000;
    });
    for (const u32 a : {kOSReport, kAssert, kAttach, kGxLink}) f.stub(a);
    f.cpu().regs.cr = 0xFFFFFFFF;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(kLightAndFog);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
    std::vector<std::pair<u32, u32>> want;  // target, return address
    // The assert stub returns, so the look-up is expected even without an archive and is then
    // handed the 0.
    if (k.archive == 0) want = {{kOSReport, 0x80307050}, {kAssert, 0x80307060}};
    want.push_back({kPublic, 0x80307070});
    if (k.list) {
      want.insert(want.end(), {{kGObjCreate, 0x80307088}, {kLightChain, 0x80307098}, {kAttach, 0x803070A8},
                               {kGxLink, 0x803070C0}});
      if (k.fog)
        want.insert(want.end(), {{kFogLoad, 0x80307104}, {kGObjCreate, 0x80307118}, {kAttach, 0x8030712C},
                                 {kGxLink, 0x80307144}});
    }
    // Pairs each call with its return address, so two calls of the same callee, such as the two
    // that create objects, are told apart by where they come from.
    std::vector<std::pair<u32, u32>> got;
    for (const StubCall& c : f.calls()) got.push_back({c.target, c.lr});
    EXPECT_EQ(got, want);
    if (k.archive == 0) {
      EXPECT_EQ(f.calls()[0].arg(3), 0x803FE3B8u);
      EXPECT_FALSE(f.calls()[0].float_args());
      EXPECT_EQ(args(f.calls()[1], 3), (std::vector<u32>{kFileName, 2322, kAssertText}));
    }
    EXPECT_EQ(args(f.calls_to(kPublic)[0], 2), (std::vector<u32>{k.archive, 0x803FE3DC}));
    if (!k.list) {
      // Without a list nothing more is made, and the fog byte of 1 in this row makes no
      // difference.
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 8), 0xF0F0F0F0u);
      continue;
    }
    const auto creates = f.calls_to(kGObjCreate);
    EXPECT_EQ(args(creates[0], 3), (std::vector<u32>{2, 3, 0}));
    EXPECT_EQ(rt::read32(f.cpu(), kRecord), 0x80804000u);
    // A flag address of 0 tells the light chain that nobody wants to know whether a light is
    // animated; no light proc is installed on this object.
    EXPECT_EQ(args(f.calls_to(kLightChain)[0], 2), (std::vector<u32>{k.list, 0}));
    const auto attach = f.calls_to(kAttach);
    const auto links = f.calls_to(kGxLink);
    EXPECT_EQ(args(attach[0], 3), (std::vector<u32>{0x80804000, 0x8A, 0x80805000}));
    EXPECT_EQ(args(links[0], 4), (std::vector<u32>{0x80804000, kLObjDraw, 54, 0}));
    if (!k.fog) {
      EXPECT_EQ(rt::read32(f.cpu(), kRecord + 8), 0xF0F0F0F0u);
      continue;
    }
    // The description handed to the fog loader is the copy at +8 of the function's 56-byte frame,
    // not the table it was copied from.
    EXPECT_EQ(f.calls_to(kFogLoad)[0].arg(3), sp - 56 + 8);
    EXPECT_EQ(fog_desc, (std::vector<u32>{0xF0000000, 0xF0000001, 0xF0000002, 0xF0000003, 0xF0000004}));
    EXPECT_EQ(args(creates[1], 3), (std::vector<u32>{3, 4, 0}));
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + 8), 0x80804100u);
    EXPECT_EQ(args(attach[1], 3), (std::vector<u32>{0x80804100, 0x8B, 0x80806000}));
    EXPECT_EQ(args(links[1], 4), (std::vector<u32>{0x80804100, kFogDraw, 53, 0}));
  }
}

// An empty light chain ends the orbit after the eye is set; the camera's
// calls return where the guest's do.
TEST(TyToySceneReader, OrbitWithAnEmptyLightChain) {
  PortFixture f;
  f.register_unit("vantor/ty/toy");
  constexpr u32 kViewer = 0x80810000, kRecord = 0x80811000, kCamGObj = 0x80812000, kLightGObj = 0x80813000,
                kCam = 0x80814000;
  f.set_u32(kViewerWord, kViewer);
  f.set_u32(kLightRecordWord, kRecord);
  f.set_u32(kViewer + 8, kCamGObj);
  f.set_u32(kCamGObj + 40, kCam);
  f.set_u32(kRecord + 4, kLightGObj);
  // The light object exists but its chain is empty. The function must notice this after the camera
  // work and not follow the 0.
  f.set_u32(kLightGObj + 40, 0);
  f.set_f32(0x804DDCE4, -100.0f);
  f.set_f32(0x804DDCE8, 100.0f);
  // These stubs write no vectors back, so the test pins only the order of the calls and their
  // return addresses, not the positions computed.
  for (const u32 a : {kCGetInt, kCGetUp, kVecScale, kVecAdd, kCGetLeft, kCSetInt, kRotRad, kMultVec, kCSetEye}) f.stub(a);
  f.call(kOrbit);
  std::vector<std::pair<u32, u32>> got;
  for (const StubCall& c : f.calls()) got.push_back({c.target, c.lr});
  // Nothing follows the setting of the eye, which is the proof that the light part was left out.
  // Callees used twice appear with different return addresses.
  EXPECT_EQ(got, (std::vector<std::pair<u32, u32>>{
                     {kCGetInt, 0x80307198}, {kCGetInt, 0x803071A4}, {kCGetUp, 0x803071B0}, {kVecScale, 0x803071C0},
                     {kVecAdd, 0x803071D0}, {kCGetLeft, 0x803071DC}, {kVecScale, 0x803071EC}, {kVecAdd, 0x803071FC},
                     {kCSetInt, 0x80307268}, {kRotRad, 0x80307294}, {kMultVec, 0x803072A4}, {kRotRad, 0x803072C0},
                     {kMultVec, 0x803072D0}, {kCSetEye, 0x8030730C}}));
  EXPECT_EQ(f.calls()[0].arg(3), kCam);
}

}  // namespace
}  // namespace ty_toy_scene_reader
}  // namespace korv::game::ty_toy_scene_reader_test
