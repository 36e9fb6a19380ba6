// The easy intro on the port fixture: the scene entries, the overlay proc's
// counter, digits and frame-70 sound, the two teams' pose procs, the
// costume copies and their sprites, and the unit's square root.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_intro_easy_smoke {
namespace {

namespace at {
// These are guest addresses, not host pointers. The tests use them both to start a routine and to
// stub or plant the routines it calls, so the address, not the label, decides what is intercepted.
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_800121FC = 0x800121FC;
constexpr u32 lbAudioAx_800236B8 = 0x800236B8;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_80032828 = 0x80032828;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_SetModelScale = 0x80033B3C;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_SetFlagsBit5 = 0x800359A8;
constexpr u32 Player_80037054 = 0x80037054;
constexpr u32 gm_80167858 = 0x80167858;
constexpr u32 gm_80168C5C = 0x80168C5C;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 fn_8018325C = 0x8018325C;
constexpr u32 fn_80184138 = 0x80184138;
constexpr u32 fn_80184AB8 = 0x80184AB8;
constexpr u32 fn_801851C0 = 0x801851C0;
constexpr u32 fn_801855BC = 0x801855BC;
constexpr u32 fn_801857C4 = 0x801857C4;
constexpr u32 fn_801859C8 = 0x801859C8;
constexpr u32 fn_80185A0C = 0x80185A0C;
constexpr u32 fn_80186634 = 0x80186634;
constexpr u32 gm_Scene_IntroEasy_OnFrame = 0x80186DFC;
constexpr u32 gm_Scene_IntroEasy_OnEnter = 0x80186E30;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjGXLink_8039084C = 0x8039084C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_SObjLib_803A477C = 0x803A477C;
constexpr u32 TUL_SObjLib_803A55DC = 0x803A55DC;
}  // namespace at

// The three blocks are neighbours in guest memory: kCostume is kWork + 0x40, and kCopy is kCostume
// + 0xA4, just past the costume bytes at +0xA0 and +0xA1 that later tests use. A store running
// past the end of one lands in the next.
constexpr u32 kWork = 0x804735A8, kCostume = 0x804735E8, kCopy = 0x8047368C;
// kFrame is a 16-bit counter. kSound holds a sound handle, with 0xFFFFFFFF meaning none. kParams
// holds a pointer, so it must be given a block's address before a pose proc runs.
constexpr u32 kFrame = kWork + 0x38, kSound = 0x804D6608, kParams = 0x804D6604;
constexpr u32 kEnter = 0x80500000;

// GoogleTest builds a new fixture object for each test, so f starts over every time. Inside one
// test, memory and recorded calls stay until overwritten or cleared, which is why the case loops
// reset their words and call clear_calls.
struct IntroEasy : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gm_1832"); }
  // Reinterprets the stored word instead of converting it, so comparisons see exactly the single
  // the port wrote.
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  void set_vec(u32 addr, f32 x, f32 y, f32 z) {
    f.set_f32(addr, x);
    f.set_f32(addr + 4, y);
    f.set_f32(addr + 8, z);
  }
};

// Kind 26 at record offset 0x10 or 0x11 makes OnEnter set the end flag in kWork and do nothing
// else. At offset 0x12 it has no such effect, which the third case checks. The second half shows
// OnFrame acting on that flag.
TEST_F(IntroEasy, EnterEndsAtOnceForKind26InTeamBsFirstTwoEntriesElseCopiesAndSetsUp) {
  stub_and_plant_copies(f, at::gm_Scene_IntroEasy_OnEnter, {{at::fn_80186634, 1}, {at::gm_80167858, 1},
                                                             {at::gm_80168F88, 1}});
  stub_and_plant_copies(f, at::gm_Scene_IntroEasy_OnFrame, {{at::lbAudioAx_800236DC, 1}, {at::gm_801A4B60, 1}});
  const struct {
    u8 kinds[3];
    bool at_once;
  } cases[] = {{{26, 2, 3}, true}, {{4, 26, 3}, true}, {{4, 5, 26}, false}};
  for (const auto& c : cases) {
    f.clear_calls();
    std::vector<u8> record(32);
    // Gives each byte its own value, 0x40 to 0x5F, so a byte copied to the wrong place is noticed.
    // The fields the test cares about are then overwritten.
    for (u32 k = 0; k < 32; ++k) record[k] = u8(0x40 + k);
    record[0x08] = 0xFF;  // the rumble port, sign-extended on its way
    // This byte also has its top bit set but must arrive as 0x87, while its neighbour 0xFF arrives
    // as 0xFFFFFFFF. The pair tells a signed byte read from an unsigned one.
    record[0x09] = 0x87;
    for (u32 k = 0; k < 3; ++k) record[0x10 + k] = c.kinds[k];
    f.set_bytes(kEnter, record);
    // Fills four bytes more than the 32-byte record. The byte at +32 must still be 0xAB
    // afterwards, or the copy ran too long.
    f.set_bytes(kCopy, std::vector<u8>(36, 0xAB));
    f.set_u32(kWork, 0);
    // The 77 and the sound word below are markers: the early exit has to leave them alone, the
    // normal path has to replace them with 0 and 0xFFFFFFFF.
    f.set_u16(kFrame, 77);
    f.set_u32(kSound, 0x12345678);
    f.cpu().regs.gpr[3] = kEnter;
    f.call(at::gm_Scene_IntroEasy_OnEnter);
    if (c.at_once) {
      EXPECT_EQ(rt::read32(f.cpu(), kWork), 1u);
      EXPECT_EQ(rt::read16(f.cpu(), kFrame), 77u);
      EXPECT_EQ(rt::read8(f.cpu(), kCopy), 0xABu);
      EXPECT_EQ(rt::read32(f.cpu(), kSound), 0x12345678u);
      EXPECT_TRUE(f.calls().empty());
    } else {
      EXPECT_EQ(rt::read32(f.cpu(), kWork), 0u);
      EXPECT_EQ(rt::read16(f.cpu(), kFrame), 0u);
      for (u32 k = 0; k < 32; ++k) EXPECT_EQ(rt::read8(f.cpu(), kCopy + k), record[k]) << k;
      EXPECT_EQ(rt::read8(f.cpu(), kCopy + 32), 0xABu) << "the copy is 32 bytes";
      EXPECT_EQ(rt::read32(f.cpu(), kSound), 0xFFFFFFFFu);
      ASSERT_EQ(f.calls_to(at::fn_80186634).size(), 1u);
      EXPECT_EQ(f.calls_to(at::fn_80186634)[0].arg(3), kEnter);
      const testing::StubCall rumble = f.calls_to(at::gm_80167858).at(0);
      EXPECT_EQ(rumble.arg(3), 0xFFFFFFFFu);
      EXPECT_EQ(rumble.arg(4), 0x87u);
      EXPECT_EQ(rumble.arg(5), 11u);
      EXPECT_EQ(rumble.arg(6), 45u);
    }
  }
  f.clear_calls();
  f.set_u32(kWork, 0);
  f.call(at::gm_Scene_IntroEasy_OnFrame);
  EXPECT_TRUE(f.calls().empty());
  // OnFrame reads the flag without clearing it, so two frames give two requests and two audio
  // calls.
  f.set_u32(kWork, 1);
  f.call(at::gm_Scene_IntroEasy_OnFrame);
  f.call(at::gm_Scene_IntroEasy_OnFrame);
  EXPECT_EQ(f.calls_to(at::gm_801A4B60).size(), 2u) << "the end is asked for on every frame the flag is set";
  EXPECT_EQ(f.calls_to(at::lbAudioAx_800236DC).size(), 2u);
}

// The overlay's joint tree: joint n at kJoints + 0x100 n, each with its
// display, material and texture objects.
constexpr u32 kOverlay = 0x80510000, kRoot = 0x80510100, kJoints = 0x80520000;
// Each joint's 0x100-byte slot also holds its display object at +0x20, material at +0x30 and
// texture at +0x40. For joint 18 the texture is 0x80520000 + 0x1200 + 0x40 = 0x80521240.
constexpr u32 texture_of(u32 n) { return kJoints + 0x100 * n + 0x40; }

// Adds a small joint tree and stubs whose answers depend on their arguments, so a wrong joint
// index or sound id shows up in the results and not just in the call list.
struct IntroEasyOverlay : IntroEasy {
  void SetUp() override {
    IntroEasy::SetUp();
    stub_and_plant_copies(f, at::fn_80184AB8,
                          {{at::TUL_JObjAnimAll, 1}, {at::lb_80011E24, 3}, {at::TUL_TObjReqAnimAll, 4},
                           {at::TUL_AObjSetRate, 4}, {at::lbAudioAx_800237A8, 4}, {at::lbAudioAx_800236B8, 1},
                           {at::gm_80168C5C, 1}});
    // Answers a joint look-up by writing the address for the index in r5 through the output
    // pointer in r4, the layout that texture_of relies on.
    f.stub(at::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], kJoints + 0x100 * cpu.regs.gpr[5]); });
    // Derives the returned handle from the sound id: 510051 gives 0x5000 + 51 = 0x5033. The word
    // later found in kSound therefore proves which sound's handle was stored.
    f.stub(at::lbAudioAx_800237A8, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x5000 + cpu.regs.gpr[3] % 1000; });
    f.set_u32(kOverlay + 0x28, kRoot);
    // Builds the pointer chain for the two digit joints: joint +0x18 to display, display +0x08 to
    // material, material +0x08 to texture, texture +0x64 to its animation object. A missing link
    // would send the proc through a null pointer.
    for (const u32 n : {18u, 19u}) {
      const u32 j = kJoints + 0x100 * n;
      f.set_u32(j + 0x18, j + 0x20);
      f.set_u32(j + 0x20 + 0x08, j + 0x30);
      f.set_u32(j + 0x30 + 0x08, texture_of(n));
      f.set_u32(texture_of(n) + 0x64, 0x80530000 + n);
    }
  }
  // Runs the proc once from a given counter value. The proc counts up before it tests the frame,
  // so a check of frame 70 starts from 69 and one of frame 100 from 99.
  void run(u16 frame) {
    f.set_u16(kFrame, frame);
    f.cpu().regs.gpr[3] = kOverlay;
    f.call(at::fn_80184AB8);
  }
};

TEST_F(IntroEasyOverlay, CountsTo140ThenSetsTheEndFlag) {
  f.set_u32(kCopy, 3);
  f.set_u32(kWork, 0);
  // From 139 the counter reaches 140 with the flag still clear. The next call finds 140 already
  // there, leaves it and sets the flag. The joint tree is animated on both calls.
  run(139);
  EXPECT_EQ(rt::read16(f.cpu(), kFrame), 140u);
  EXPECT_EQ(rt::read32(f.cpu(), kWork), 0u);
  EXPECT_TRUE(f.calls_to(at::TUL_TObjReqAnimAll).empty()) << "variant 3 shows no digits";
  run(140);
  EXPECT_EQ(rt::read16(f.cpu(), kFrame), 140u);
  EXPECT_EQ(rt::read32(f.cpu(), kWork), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll).size(), 2u);
}

TEST_F(IntroEasyOverlay, DigitsOfTheNumber) {
  f.set_u32(kCopy, 0);
  const struct {
    u8 n;
    // A number below 10 puts its digit on joint 18 and frame 10 on joint 19, so 9 gives 9 and 10.
    // From 10 upwards the frames are the quotient and remainder: 47 gives 4 and 7.
    f64 tens, ones;
  } cases[] = {{9, 9, 10}, {10, 1, 0}, {0, 0, 10}, {47, 4, 7}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(kCopy + 0x0A, c.n);
    run(20);
    const auto frames = f.calls_to(at::TUL_TObjReqAnimAll);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].arg(3), texture_of(18));
    EXPECT_EQ(frames[0].farg(1), c.tens) << int(c.n);
    EXPECT_EQ(frames[1].arg(3), texture_of(19));
    EXPECT_EQ(frames[1].farg(1), c.ones) << int(c.n);
    // A rate of 0 holds the texture on the requested frame, so later animation calls don't run
    // through the digits.
    for (const auto& rate : f.calls_to(at::TUL_AObjSetRate)) EXPECT_EQ(rate.farg(1), 0.0);
    EXPECT_EQ(f.calls_to(at::TUL_AObjSetRate)[1].arg(3), 0x80530000u + 19);
  }
}

// Variants 1 and 4 give sound 510051, tried once with the flag clear and once with it set. Variant
// 0 needs the flag: set, it gives 510023, and clear, it gives silence and leaves kSound at
// 0xFFFFFFFF.
TEST_F(IntroEasyOverlay, SoundOfFrame70ByVariantAndItsStopAtFrame100) {
  const struct {
    u32 variant;
    u8 flag;
    u32 sound;  // 0: none
  } cases[] = {{1, 0, 510051}, {4, 1, 510051}, {2, 1, 510007}, {0, 1, 510023}, {0, 0, 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kCopy, c.variant);
    f.set_u8(kCopy + 0x1C, c.flag);
    f.set_u32(kSound, 0xFFFFFFFF);
    run(69);
    const auto sounds = f.calls_to(at::lbAudioAx_800237A8);
    if (c.sound == 0) {
      EXPECT_TRUE(sounds.empty());
      EXPECT_EQ(rt::read32(f.cpu(), kSound), 0xFFFFFFFFu);
      continue;
    }
    ASSERT_EQ(sounds.size(), 1u) << c.variant;
    EXPECT_EQ(sounds[0].arg(3), c.sound);
    EXPECT_EQ(sounds[0].arg(4), 127u);
    EXPECT_EQ(sounds[0].arg(5), 64u);
    EXPECT_EQ(rt::read32(f.cpu(), kSound), 0x5000 + c.sound % 1000);
  }
  // The last case was silent, so kSound still holds 0xFFFFFFFF here. Frame 100 must then make no
  // stop call, yet still pass the byte at kCopy + 0x10, zero-extended, to gm_80168C5C.
  f.clear_calls();
  f.set_u8(kCopy + 0x10, 0x9C);
  run(99);
  EXPECT_TRUE(f.calls_to(at::lbAudioAx_800236B8).empty()) << "no sound was started";
  EXPECT_EQ(f.calls_to(at::gm_80168C5C).at(0).arg(3), 0x9Cu);
  f.set_u32(kSound, 0x4444);
  run(99);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_800236B8).at(0).arg(3), 0x4444u);
}

// Pose procs: a fighter GObj whose joint J is posed from the anchor and the
// parameter block, and a partner entity that copies the result.
constexpr u32 kFighter = 0x80540000, kJ = 0x80540100, kPartner = 0x80540200, kJ2 = 0x80540300;
// kD stands for the parameter block and is reached through the pointer in kParams. It holds the
// team tables first and the per-kind records after them.
constexpr u32 kAnchor = 0x80540400, kExtra = 0x80540500, kD = 0x80550000;

struct IntroEasyPose : IntroEasy {
  void SetUp() override {
    IntroEasy::SetUp();
    f.stub(at::TUL_JObjSetMtxDirtySub);
    // Answers with the posed fighter for slot 4 alone. Other slots get an unrelated entity, so
    // asking for the wrong slot doesn't find the fighter whose partner should follow.
    f.stub(at::Player_GetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 4 ? kFighter : 0x80549000; });
    f.stub(at::Player_GetEntityAtIndex, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kPartner; });
    for (const u32 fn : {at::fn_8018325C, at::fn_80184138})
      plant_call_counts(f, fn,
                        {{at::TUL_JObjSetMtxDirtySub, 20}, {at::Player_GetEntity, 1}, {at::Player_GetEntityAtIndex, 1}});
    f.set_u32(kFighter + 0x28, kJ);
    f.set_u32(kPartner + 0x28, kJ2);
    f.set_u32(kParams, kD);
    // The anchor's three coordinates differ, so a swapped axis changes the result. The extra joint
    // starts at 7, 7, 7 to show whether a proc has written it.
    set_vec(kAnchor + 0x38, 10, 20, 30);
    set_vec(kExtra + 0x38, 7, 7, 7);
    // Kind 3's record and its extra record.
    set_vec(kD + 0xC0, 7.0f, 3.0f, 1.5f);
    // With the vector above, kind 3 has offsets 7 and 3 and scale factors 1.5, 0.5 and 4. The
    // factors are multiplied by the team scale: 2 gives 3, 1, 8.
    f.set_f32(kD + 0xCC, 0.5f);
    f.set_f32(kD + 0xD0, 4.0f);
    set_vec(kD + 0x3B8, 0.5f, -1.0f, 3.0f);
  }
  void expect_vec(u32 addr, f32 x, f32 y, f32 z, const char* what) {
    EXPECT_EQ(f32_at(addr), x) << what;
    EXPECT_EQ(f32_at(addr + 4), y) << what;
    EXPECT_EQ(f32_at(addr + 8), z) << what;
  }
};

// The expected x is 10 + 7 - 1.5 = 15.5 and y is 20 + 3 + 0.25 = 23.25. The second pass must give
// the same numbers, so the pose is computed from the anchor and not added to the last result.
TEST_F(IntroEasyPose, TeamAOffsetsFromTheAnchorAndThePartnerCopies) {
  f.set_u32(kWork + 0x04, kAnchor);
  f.set_u32(kWork + 0x0C, kExtra);
  f.set_u32(kCopy, 0);
  f.set_u8(kCopy + 0x0B, 2);      // team A of two
  f.set_u8(kCopy + 0x0D + 1, 3);  // fighter 1 is kind 3
  // The team tables hold nine floats each, indexed by 3 * (team size - 1) + slot. Size 2 and slot
  // 1 give entry 4, which is offset 0x10 in the x table, 0x34 in the y table and 0x58 in the scale
  // table.
  f.set_f32(kD + 0x10, 1.5f);     // x offset of slot 1 in a team of two
  f.set_f32(kD + 0x34, 0.25f);    // y offset
  f.set_f32(kD + 0x58, 2.0f);     // scale
  for (const u16 frame : {80, 81}) {
    f.set_u16(kFrame, frame);
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 1;
    f.call(at::fn_8018325C);
    expect_vec(kJ + 0x38, 15.5f, 23.25f, 20.0f, "translation");
    expect_vec(kJ + 0x2C, 3.0f, 1.0f, 8.0f, "scale");
    expect_vec(kJ2 + 0x38, 15.5f, 23.25f, 20.0f, "partner's translation");
    expect_vec(kJ2 + 0x2C, 3.0f, 1.0f, 8.0f, "partner's scale");
    if (frame == 80) {
      expect_vec(kExtra + 0x38, 7, 7, 7, "the extra joint waits to frame 81");
    } else {
      expect_vec(kExtra + 0x38, -1.0f, 0.0f, 5.0f, "extra joint");
      // Compares the raw word of 2.8 in single precision, so a scale that is merely close doesn't
      // pass.
      EXPECT_EQ(rt::read32(f.cpu(), kExtra + 0x2C), 0x40333333u);
      EXPECT_EQ(rt::read32(f.cpu(), kExtra + 0x30), 0x40333333u);
    }
  }
}

// Team B takes x the other way from the anchor: 10 - 7 + 1.5 = 4.5. Variant 2 adds the kind's
// extra record, 0.5 to x and -1 to y, and its third value 3 replaces the team scale 2, so 1.5,
// 0.5, 4 become 4.5, 1.5, 12.
TEST_F(IntroEasyPose, TeamBMirrorsAndTakesTheKindsExtraRecordInVariant2) {
  f.set_u32(kWork + 0x08, kAnchor);
  f.set_u8(kCopy + 0x0C, 3);      // team B of three
  f.set_u8(kCopy + 0x10 + 2, 3);  // fighter 2 is kind 3
  // Size 3 and slot 2 give table entry 3 * 2 + 2 = 8, hence offsets 0x20, 0x44 and 0x68.
  f.set_f32(kD + 0x20, 1.5f);
  f.set_f32(kD + 0x44, 0.25f);
  f.set_f32(kD + 0x68, 2.0f);
  const struct {
    u32 variant;
    f32 x, y, sx, sy, sz;
  } cases[] = {{0, 4.5f, 23.25f, 3.0f, 1.0f, 8.0f}, {2, 5.0f, 22.25f, 4.5f, 1.5f, 12.0f}};
  for (const auto& c : cases) {
    f.set_u32(kCopy, c.variant);
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = 2;
    f.call(at::fn_80184138);
    expect_vec(kJ + 0x38, c.x, c.y, 0.0f, "translation");
    expect_vec(kJ + 0x2C, c.sx, c.sy, c.sz, "scale");
    expect_vec(kJ2 + 0x38, c.x, c.y, 0.0f, "partner's translation");
  }
}

TEST_F(IntroEasy, SquareRoot) {
  // Plants a recognisable value in the word the routine returns for negative and NaN input, so
  // those cases can be told from a computed root.
  f.set_f32(0x80400770, 1234.5f);
  const struct {
    f64 x, root;
  } cases[] = {{10.0, std::sqrt(10.0)}, {4.0, 2.0}, {0.0, 0.0}, {-0.0, 0.0}, {-1.0, 1234.5}, {NAN, 1234.5}};
  for (const auto& c : cases) {
    f.cpu().regs.fpr[1] = {c.x, c.x};
    f.call(at::fn_801855BC);
    const f64 root = f.cpu().regs.fpr[1].ps0;
    EXPECT_NEAR(root, c.root, 1e-12) << c.x;
    // Negative zero compares equal to zero, so the sign needs its own check: an input of -0.0 must
    // give a root with the sign bit clear.
    EXPECT_FALSE(std::signbit(root)) << c.x;
  }
  f.cpu().regs.fpr[1] = {10.0, 10.0};
  f.call(at::fn_801855BC);
  EXPECT_EQ(int(f.cpu().regs.fpr[1].ps0), 3) << "the sprite grid's three columns";
}

// Variant 4: the builder's records and the copies it creates.
TEST_F(IntroEasy, CostumeCopiesSequenceAndKerrathOffset) {
  // Lists the builder's call sites in order, one entry per site and not per run. The two
  // lb_800121FC sites run once for each costume copy, so the recorded count is twice the number of
  // copies.
  const std::vector<u32> builder = {at::GObj_Create, at::TUL_SObjLib_803A55DC, at::TUL_GObjGXLink_8039084C,
                                    at::GObj_SetupGXLinkMax, at::GObj_Create, at::TUL_GObjObject_80390A70,
                                    at::GObj_SetupGXLink, at::TUL_GObj_SetupProc, at::gm_GetNumCostumesForCKind,
                                    at::lb_800121FC, at::lb_800121FC, at::GObj_Create, at::TUL_GObj_SetupProc,
                                    at::GObj_Create, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70,
                                    at::GObj_SetupGXLinkMax, at::fn_801851C0};
  plant_calls(f, at::fn_80185A0C, builder);
  // fn_801851C0 stays real because its player calls are what the test reads. It gets its own stubs
  // and planted calls below.
  for (const u32 c : builder)
    if (c != at::fn_801851C0) f.stub(c);
  stub_and_plant_copies(f, at::fn_801851C0,
                        {at::Player_SetPlayerCharacter, at::Player_SetPadPort, at::Player_SetSlottype,
                         at::Player_SetFacingDirection, at::Player_SetCostumeId, at::Player_80032768,
                         at::Player_80032828, at::Player_SetModelScale, at::Player_SetFlagsBit5,
                         at::Player_80037054}, 1);
  std::vector<f32> moved_to;
  // Reads the position while the call is in progress, since the vector behind r5 belongs to the
  // caller and may be reused for the next copy.
  f.stub(at::Player_80032828, [&](rt::Cpu& cpu) {
    for (u32 w = 0; w < 3; ++w) moved_to.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[5] + 4 * w)));
  });
  u32 next = 0x80560000;
  f.stub(at::GObj_Create, [&next](rt::Cpu& cpu) { cpu.regs.gpr[3] = next += 0x100; });
  f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80570000; });
  f.set_u8(0x80570000 + 0x0D, 0xFF);
  // The value 6 is binary 110, so its low two bits are 10. Placed in bits 5 and 4 of a byte that
  // starts as 0xFF, they clear bit 4 alone and give 0xEF.
  f.set_u32(0x804D783C, 0x6);  // low bits 10
  f.set_u32(0x804D6600, 0x80580000);
  f.set_u32(0x80580004, 0x80580010);
  f.set_u32(0x80580010, 0x80580020);
  const u32 kind = 14;
  f.set_u8(kCopy + 0x10, kind);
  f.set_u8(kCopy + 0x1C, 0x91);
  // The first vector is kind 14's offset and the next is the first entry of the position table.
  // Their sum is 1.5, 2.25, -1, the place expected for the first copy.
  set_vec(0x803D92B8 + 12 * kind, 1.0f, 2.0f, 3.0f);
  set_vec(0x803D9408, 0.5f, 0.25f, -4.0f);
  f.set_f32(0x803D9248 + 4 * kind, 1.25f);
  const struct {
    u32 costumes, copies;
    // The ten entries run up through the copies and back with both ends repeated: three copies
    // give 0 1 2 2 1 0 and start again. The copy count is the low byte of the costume count capped
    // at 3, so 0x101 makes one copy. With no copies the entries simply count up.
    std::vector<u8> sequence;
  } cases[] = {{5, 3, {0, 1, 2, 2, 1, 0, 0, 1, 2, 2}},
               {2, 2, {0, 1, 1, 0, 0, 1, 1, 0, 0, 1}},
               {0x101, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
               {0, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}};
  for (const auto& c : cases) {
    f.clear_calls();
    moved_to.clear();
    f.stub(at::gm_GetNumCostumesForCKind, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.costumes; });
    f.call(at::fn_80185A0C);
    EXPECT_EQ(rt::read8(f.cpu(), kCostume + 0xA0), c.copies);
    for (u32 k = 0; k < 10; ++k) EXPECT_EQ(rt::read8(f.cpu(), kCostume + 0x90 + k), c.sequence[k]) << k;
    EXPECT_EQ(rt::read8(f.cpu(), 0x80570000 + 0x0D), 0xEFu) << "proc bits 4 and 5 from the engine word";
    EXPECT_EQ(f.calls_to(at::lb_800121FC).size(), 2 * c.copies);
    const auto slots = f.calls_to(at::Player_SetPlayerCharacter);
    ASSERT_EQ(slots.size(), c.copies);
    const auto moved = f.calls_to(at::Player_80032828);
    ASSERT_EQ(moved.size(), c.copies);
    for (u32 j = 0; j < c.copies; ++j) {
      // Copies occupy player slots from 1 upwards, while their costume ids start at 0.
      EXPECT_EQ(slots[j].arg(3), j + 1);
      EXPECT_EQ(slots[j].arg(4), kind);
      EXPECT_EQ(f.calls_to(at::Player_SetCostumeId)[j].arg(4), j);
      EXPECT_EQ(f.calls_to(at::Player_SetFlagsBit5)[j].arg(4), 0x91u);
      EXPECT_EQ(f.calls_to(at::Player_SetModelScale)[j].farg(1), 1.25);
      EXPECT_EQ(moved[j].arg(4), 1u);
    }
    // The guard is needed because moved_to is empty when no copy is made, and taking three
    // elements from it would read past the end.
    if (c.copies != 0) {
      EXPECT_EQ(std::vector<f32>(moved_to.begin(), moved_to.begin() + 3), (std::vector<f32>{1.5f, 2.25f, -1.0f})) << "the table position plus the kind's offset";
    } else {
      EXPECT_EQ(f.cpu().regs.gpr[3], 0x803E0000u) << "no copy made";
    }
    const u32 capture = rt::read32(f.cpu(), 0x804D65F0);
    // The mask is 64 bits with its low word at +0x24, so 0x61 sets bits 0, 5 and 6, and the high
    // word at +0x20 must be zero.
    EXPECT_EQ(rt::read32(f.cpu(), capture + 0x24), 0x61u);
    EXPECT_EQ(rt::read32(f.cpu(), capture + 0x20), 0u);
  }
}

TEST_F(IntroEasy, SpritesInAJitteredGridThenRevealedOneEveryEightFrames) {
  // fn_801855BC is planted but not stubbed, so the real square root chooses the column count for
  // the ten sprites.
  plant_calls(f, at::fn_801857C4,
              {at::TUL_GObjFree, at::TUL_SObjLib_803A477C, at::fn_801855BC, at::TUL_Randf, at::TUL_Randf,
               at::TUL_GObjFree});
  f.stub(at::TUL_GObjFree);
  std::vector<u32> descriptors;
  u32 next = 0x80590000;
  f.stub(at::TUL_SObjLib_803A477C, [&](rt::Cpu& cpu) {
    const u32 d = cpu.regs.gpr[4];
    descriptors.push_back(rt::read32(cpu, d));
    descriptors.push_back(rt::read32(cpu, d + 8));
    cpu.regs.gpr[3] = next += 0x100;
  });
  // A constant 0.5 makes the jitter predictable: half of 10 adds 5 to both coordinates.
  f.stub(at::TUL_Randf, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {0.5, 0.5}; });
  f.set_f32(0x804DA580, 100.0f);  // left
  f.set_f32(0x804DA584, 400.0f);  // width
  f.set_f32(0x804DA588, 10.0f);   // jitter
  f.set_f32(0x804DA58C, 50.0f);   // top
  f.set_f32(0x804DA590, 300.0f);  // height
  // These are the usual PowerPC integer-to-double constants: 2^52 for unsigned values and, on the
  // next line, 2^52 + 2^31 for signed ones. Without them the grid coordinates would be wrong.
  f.set_f64(0x804DA598, 4503599627370496.0);
  f.set_f64(0x804DA560, 4503601774854144.0);
  const std::vector<u8> sequence = {0, 1, 2, 2, 1, 0, 0, 1, 2, 2};
  f.set_bytes(kCostume + 0x90, sequence);
  f.set_u32(kCostume + 0x9C, 0x805A0000);
  f.set_u32(0x804D65F0, 0x805B0000);
  constexpr u32 kBuilder = 0x805C0000;

  f.set_u8(kCostume + 0xA1, 0);
  f.cpu().regs.gpr[3] = kBuilder;
  f.call(at::fn_801857C4);
  EXPECT_TRUE(f.calls().empty()) << "nothing before the capture";

  f.set_u8(kCostume + 0xA1, 1);
  // Presets a flag bit in every sprite before the proc runs. The result 0x109 shows that 0x9 is
  // added without losing 0x100.
  for (u32 k = 0; k < 10; ++k) f.set_u32(0x80590100 + 0x100 * k + 0x40, 0x100);
  f.cpu().regs.gpr[3] = kBuilder;
  f.call(at::fn_801857C4);
  const auto frees = f.calls_to(at::TUL_GObjFree);
  ASSERT_EQ(frees.size(), 2u);
  EXPECT_EQ(frees[0].arg(3), 0x805B0000u) << "the capture camera first";
  EXPECT_EQ(frees[1].arg(3), kBuilder);
  ASSERT_EQ(f.calls_to(at::TUL_SObjLib_803A477C).size(), 10u);
  for (u32 k = 0; k < 10; ++k) {
    const u32 s = 0x80590100 + 0x100 * k;
    // Two tables of three 24-byte records lie back to back, 0x48 apart, and the sequence entry
    // picks the record in both. Sprite 3 uses copy 2, so its records are at kCostume + 0x30 and
    // kCostume + 0x78.
    EXPECT_EQ(descriptors[2 * k], kCostume + 24 * sequence[k]);
    EXPECT_EQ(descriptors[2 * k + 1], kCostume + 0x48 + 24 * sequence[k]);
    // The grid has three columns and a step of 100 both ways. Sprite 4 is in column 1 of row 1, at
    // 205, 155, and sprite 9 is alone in row 3, at 105, 355.
    EXPECT_EQ(f32_at(s + 0x10), 105.0f + 100.0f * f32(k % 3)) << k;
    EXPECT_EQ(f32_at(s + 0x14), 55.0f + 100.0f * f32(k / 3)) << k;
    // Countdowns start at 1 and rise by 8, so sprite 9 gets 73.
    EXPECT_EQ(rt::read32(f.cpu(), s + 0x48), 1 + 8 * k);
    EXPECT_EQ(rt::read32(f.cpu(), s + 0x40), 0x109u);
  }

  // The reveal proc over a chain of three sprites.
  constexpr u32 kSprites = 0x805D0000, kA = 0x805D0100, kB = 0x805D0200, kC = 0x805D0300;
  f.set_u32(kSprites + 0x28, kA);
  f.set_u32(kA + 4, kB);
  f.set_u32(kB + 4, kC);
  f.set_u32(kC + 4, 0);
  // Covers the three situations of the reveal proc: finished, about to finish, and still waiting.
  // A countdown going from 1 to 0 clears flag bit 0, turning 0x9 into 0x8, while 5 becomes 4 and
  // keeps its flags.
  const u32 countdowns[] = {0, 1, 5};
  const u32 chain[] = {kA, kB, kC};
  for (u32 i = 0; i < 3; ++i) {
    f.set_u32(chain[i] + 0x48, countdowns[i]);
    f.set_u32(chain[i] + 0x40, 0x9);
  }
  f.cpu().regs.gpr[3] = kSprites;
  f.call(at::fn_801859C8);
  EXPECT_EQ(rt::read32(f.cpu(), kA + 0x40), 0x9u) << "a finished countdown is left alone";
  EXPECT_EQ(rt::read32(f.cpu(), kB + 0x48), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kB + 0x40), 0x8u);
  EXPECT_EQ(rt::read32(f.cpu(), kC + 0x48), 4u);
  EXPECT_EQ(rt::read32(f.cpu(), kC + 0x40), 0x9u);
}

}  // namespace
}  // namespace korv::game::gm_intro_easy_smoke
