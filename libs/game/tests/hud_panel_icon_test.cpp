// The damage panel's character icon on the port fixture: the icon kinds that
// share one icon frame, the frame offset by 0.5 in single precision, the
// object created once and reused, the placement at the player's HUD position
// moved right by 0.25, and the colour queries in their order with the colour
// bytes taken from the word the colour lookup returns. Then the panel's
// rebuild: its glyph table and rest positions, the unit sign's frame and the
// previous value set so that the first display run sees a change.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_panel_icon {
namespace {

namespace at {
// These guest addresses serve three purposes: to stub a callee, to enter the unit through f.call,
// and to recognise a function passed as an argument, as when ifStatus_802F5E50 is expected in r4
// of GObj_SetupGXLink. A wrong number would therefore miss its function in all three.
constexpr u32 lb_8000C07C = 0x8000C07C;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 gm_80160854 = 0x80160854;
constexpr u32 gm_80160968 = 0x80160968;
constexpr u32 gm_80168B34 = 0x80168B34;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 ifAll_GetPlayerHUDPosition = 0x802F3424;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifStatus_802F5E50 = 0x802F5E50;
constexpr u32 ifStatus_802F61FC = 0x802F61FC;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_TObjAddAnimAll = 0x8035E708;
constexpr u32 TUL_TObjReqAnimAll = 0x8035E800;
constexpr u32 TUL_JObjRemoveAnim = 0x8036F644;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 Player_GetMoreFlagsBit2 = 0x80034634;
constexpr u32 ifStatus_802F4EDC = 0x802F4EDC;
constexpr u32 ifStatus_802F5B48 = 0x802F5B48;
constexpr u32 ifStatus_802F5EC0 = 0x802F5EC0;
constexpr u32 ifStatus_802F6194 = 0x802F6194;
constexpr u32 TUL_TObjAnim = 0x8035EB6C;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
}  // namespace at

// Player records lie 100 bytes apart from kInfo, so kRec is the record at index 4 and must agree
// with the 4 that the tests pass in r4. Six records fill the first 600 bytes. The model pointers
// used below, at 608 and 616 to 628, come after them.
constexpr u32 kInfo = 0x804A10C8, kRec = kInfo + 100 * 4;
// Each address is the base of a small hand-built object in guest memory. They are far enough apart
// that the offsets written from one base never reach the next.
constexpr u32 kGObj = 0x80500000, kRoot = 0x80510000, kChild = 0x80511000, kTex = 0x80512000;
constexpr u32 kMaterial = 0x80513000, kHudPos = 0x80514000;

// Reads the guest word and reinterprets its bits without conversion, so the comparisons with
// EXPECT_EQ are exact to the last bit.
f32 get(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// Runs the icon build, ifStatus_802F61FC, with its outside callees stubbed and a minimal tree of
// object, joint, child, texture and material in guest memory. Tests change kind or a stub, call
// build(), then read the recorded calls and the memory the build wrote.
struct HudPanelIcon : ::testing::Test {
  testing::PortFixture f;
  u32 kind = 0;
  // 6.1 has no exact binary form, so the sum with 0.5 shows whether it was rounded to single. As a
  // double the sum is about 6.6, as a single about 6.5999999, and the two compare unequal.
  f64 frame = 6.1;
  HudPanelIcon() {
    // The unit has to be registered before any stub is set, because registering puts the unit's
    // own functions in place and would undo a stub on one of them.
    f.register_unit("vantor/if/ifstatus");
    for (const u32 a : {at::lb_8000C07C, at::OSReport, at::TUL_TObjReqAnimAll, at::TUL_TObjAnim, at::TUL_AObjSetRate,
                        at::TUL_JObjSetMtxDirtySub, at::__assert, at::GObj_SetupGXLink, at::TUL_GObjObject_80390A70,
                        at::ifAll_GetArchive})
      f.stub(a);
    // The stub reads the member through this at call time, so a test can change kind between
    // builds without stubbing again.
    f.stub(at::Player_GetPlayerCharacter, [this](rt::Cpu& c) { c.regs.gpr[3] = kind; });
    // The four queries return 0x101, 0x202, 0x303 and 0x404. The low bytes differ, which shows
    // which query fed which argument of the colour lookup, and the non-zero second byte shows
    // whether the value was cut to 8 bits on the way.
    f.stub(at::Player_GetPlayerSlotType, [](rt::Cpu& c) { c.regs.gpr[3] = 0x101; });
    f.stub(at::gm_8016B168, [](rt::Cpu& c) { c.regs.gpr[3] = 0x202; });
    f.stub(at::Player_GetTeam, [](rt::Cpu& c) { c.regs.gpr[3] = 0x303; });
    f.stub(at::Player_GetPadPort, [](rt::Cpu& c) { c.regs.gpr[3] = 0x404; });
    f.stub(at::gm_80160854, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80515000; });
    // The four bytes of the colour word differ from one another and from the material's
    // 0x11223344, so a swapped, missing or surplus byte shows in the stored colour.
    f.stub(at::gm_80160968, [](rt::Cpu& c) { c.regs.gpr[3] = 0xC1C2C3C4; });
    // A floating-point result is returned in f1. Both halves of the paired register are filled, so
    // the value is the same whichever half is read.
    f.stub(at::gm_80168B34, [this](rt::Cpu& c) { c.regs.fpr[1] = {frame, frame}; });
    f.stub(at::ifAll_GetPlayerHUDPosition, [](rt::Cpu& c) { c.regs.gpr[3] = kHudPos; });
    f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    // The order and the counts here fix the address of every planted call, one 4-byte bl after
    // another. OSReport follows 2 + 2 + 2 sites and so starts at offset 24, __assert at 36 and
    // TUL_JObjSetMtxDirtySub at 140. Inserting an entry or changing a count moves the return
    // offsets that the later tests expect.
    plant_call_counts(f, at::ifStatus_802F61FC,
                      {{at::Player_GetPlayerCharacter, 2},
                       {at::ifAll_GetArchive, 2},
                       {at::GObj_Create, 2},
                       {at::OSReport, 3},
                       {at::__assert, 8},
                       {at::TUL_JObjLoadJoint, 2},
                       {at::TUL_GObjObject_80390A70, 2},
                       {at::GObj_SetupGXLink, 2},
                       {at::lb_8000C07C, 2},
                       {at::gm_80168B34, 2},
                       {at::TUL_TObjReqAnimAll, 2},
                       {at::TUL_AObjSetRate, 2},
                       {at::TUL_TObjAnim, 2},
                       {at::ifAll_GetPlayerHUDPosition, 2},
                       {at::TUL_JObjSetMtxDirtySub, 4},
                       {at::Player_GetPlayerSlotType, 2},
                       {at::gm_8016B168, 2},
                       {at::Player_GetTeam, 2},
                       {at::Player_GetPadPort, 2},
                       {at::gm_80160854, 2},
                       {at::gm_80160968, 2}});
    // The build reaches its data by following pointers: the object's word at 0x28 gives the root
    // joint, the root's 0x10 the child, and the child's 0x18 a chain whose last link holds the
    // texture at 8 and the material at 0x0C. A missing link would leave the build without a
    // texture or material to work on.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kChild);
    // With this flag the joint takes no matrix marking, which keeps those calls out of the tests
    // that do not look at them. The placement test overwrites it.
    f.set_u32(kRoot + 0x14, 0x02000000);
    f.set_u32(kChild + 0x18, kChild + 0x40);
    f.set_u32(kChild + 0x40 + 8, kChild + 0x80);
    f.set_u32(kChild + 0x80 + 8, kTex);
    f.set_u32(kChild + 0x80 + 0x0C, kMaterial);
    f.set_u32(kTex + 0x64, 0x80516000);
    f.set_u32(kMaterial + 4, 0x11223344);
    f.set_f32(kHudPos + 0, -12.3f);
    f.set_f32(kHudPos + 4, 4.5f);
    f.set_f32(kHudPos + 8, 0.7f);
    // Four different pointers, so that a mix-up shows: the first goes to TUL_JObjLoadJoint, the
    // other three in this order to lb_8000C07C as r5, r6 and r7.
    f.set_u32(kInfo + 616, 0x80517000);
    f.set_u32(kInfo + 620, 0x80517100);
    f.set_u32(kInfo + 624, 0x80517200);
    f.set_u32(kInfo + 628, 0x80517300);
  }
  // Clears the recorded calls first, so counts and indices refer to this build alone. The record
  // is left as it is: once a build has stored its object at offset 4, the next one takes the reuse
  // path.
  void build() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kRec;
    f.cpu().regs.gpr[4] = 4;
    f.call(at::ifStatus_802F61FC);
  }
};

// Kinds 26, 29 and 30 must reach the frame lookup as 27. The neighbours 25, 28 and 31 pass
// unchanged, which rules out a mapping by range such as 26 to 30.
TEST_F(HudPanelIcon, KindsSharingOneIconFrame) {
  struct Case {
    u32 kind, passed;
  };
  for (const Case k :
       {Case{26, 27}, Case{29, 27}, Case{30, 27}, Case{28, 28}, Case{27, 27}, Case{31, 31}, Case{0, 0}, Case{25, 25}}) {
    SCOPED_TRACE(k.kind);
    kind = k.kind;
    build();
    const auto q = f.calls_to(at::gm_80168B34);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].arg(3), k.passed);
    EXPECT_EQ(q[0].arg(4), 0u);
    EXPECT_EQ(q[0].arg(5), 0u);
    // The mapped kind, not the one the query returned, must also be found in the word 64 bytes
    // below the stack top after the call. For kind 29 that word is 27.
    EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop - 72 + 8), k.passed);
    EXPECT_EQ(f.calls_to(at::Player_GetPlayerCharacter)[0].arg(3), 4u);
  }
}

TEST_F(HudPanelIcon, CreatedOnceFramedPlacedAndColoured) {
  kind = 3;
  build();
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kRec + 4), kGObj);
  const auto gx = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(gx.size(), 1u);
  EXPECT_EQ(gx[0].arg(4), at::ifStatus_802F5E50);
  EXPECT_EQ(gx[0].arg(5), 11u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80517000u);
  // The first call is copied out of the returned list, so the checks that follow do not depend on
  // the list staying alive.
  const auto add = f.calls_to(at::lb_8000C07C)[0];
  EXPECT_EQ(add.arg(3), kRoot);
  EXPECT_EQ(add.arg(4), 0u);
  EXPECT_EQ(add.arg(5), 0x80517100u);
  EXPECT_EQ(add.arg(6), 0x80517200u);
  EXPECT_EQ(add.arg(7), 0x80517300u);
  const auto req = f.calls_to(at::TUL_TObjReqAnimAll);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].arg(3), kTex);
  EXPECT_EQ(req[0].farg(1), f64(f32(0.5 + 6.1)));  // the sum rounded once to single
  const auto rate = f.calls_to(at::TUL_AObjSetRate);
  ASSERT_EQ(rate.size(), 1u);
  EXPECT_EQ(rate[0].arg(3), 0x80516000u);
  // The register holds a double, but the constant has single precision, and f64(0.1f) differs from
  // the double 0.1.
  EXPECT_EQ(rate[0].farg(1), f64(0.1f));
  EXPECT_EQ(f.calls_to(at::TUL_TObjAnim)[0].arg(3), kTex);
  EXPECT_EQ(f.calls_to(at::ifAll_GetPlayerHUDPosition)[0].arg(3), 4u);
  // Only x is moved. The expected value is computed in single precision like the port's, giving
  // about -12.05, while y and z must arrive bit for bit.
  EXPECT_EQ(get(f.cpu(), kRoot + 0x38), -12.3f + 0.25f);
  EXPECT_EQ(get(f.cpu(), kRoot + 0x3C), 4.5f);
  EXPECT_EQ(get(f.cpu(), kRoot + 0x40), 0.7f);
  // Slot type, match switch, team, pad port; their low bytes go to the lookup.
  std::vector<u32> order;
  // The four queries go to different functions, so their relative order can only be seen in the
  // complete call list, filtered down to these targets.
  for (const auto& c : f.calls())
    if (c.target == at::Player_GetPlayerSlotType || c.target == at::gm_8016B168 || c.target == at::Player_GetTeam ||
        c.target == at::Player_GetPadPort)
      order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::Player_GetPlayerSlotType, at::gm_8016B168, at::Player_GetTeam,
                                     at::Player_GetPadPort}));
  const auto lookup = f.calls_to(at::gm_80160854);
  ASSERT_EQ(lookup.size(), 1u);
  // The lookup takes the values in the reverse of the order they were asked for: pad port 0x404 as
  // 4, team 0x303 as 3, match switch 0x202 as 2 and slot type 0x101 as 1.
  EXPECT_EQ(lookup[0].arg(3), 0x04u);
  EXPECT_EQ(lookup[0].arg(4), 0x03u);
  EXPECT_EQ(lookup[0].arg(5), 0x02u);
  EXPECT_EQ(lookup[0].arg(6), 0x01u);
  EXPECT_EQ(f.calls_to(at::gm_80160968)[0].arg(3), 0x80515000u);
  // The top three bytes come from 0xC1C2C3C4 and the last one from the old 0x11223344, so the
  // build must not store the word as a whole.
  EXPECT_EQ(rt::read32(f.cpu(), kMaterial + 4), 0xC1C2C344u);  // alpha untouched
  // A second build reuses the object.
  build();
  // The object stored at kRec + 4 by the first build must be found again. Creating a second one
  // would replace the pointer in the record and leave the first object without an owner there.
  EXPECT_TRUE(f.calls_to(at::GObj_Create).empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_TRUE(f.calls_to(at::OSReport).empty());
}

TEST_F(HudPanelIcon, RebuiltPanelSetsThePreviousValueForTheFirstRun) {
  for (const u32 a : {at::TUL_TObjAddAnimAll, at::TUL_JObjRemoveAnim, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll})
    f.stub(a);
  f.stub(at::Player_GetMoreFlagsBit2, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // 0xEEEE is neither of the expected previous values 0 and 1, so the check also fails if the
  // display function is never reached.
  u16 damage = 0, seen_prev = 0xEEEE;
  // These two stubs take the place of the value refresh and the display run. The first writes the
  // current value at offset 10 and the second notes what stands at offset 12 when it is called, so
  // the rebuild must set the previous value between the two calls.
  f.stub(at::ifStatus_802F5B48, [&damage](rt::Cpu& c) { rt::write16(c, kRec + 10, damage); });
  f.stub(at::ifStatus_802F4EDC, [&seen_prev](rt::Cpu& c) { seen_prev = rt::read16(c, kRec + 12); });
  // The sites before TUL_GObj_SetupProc add up to 53, which puts its two calls at 53 * 4 = 212 and
  // at 216. The return offsets checked at the end of this test rest on that sum.
  plant_call_counts(f, at::ifStatus_802F5EC0,
                    {{at::GObj_Create, 2},
                     {at::TUL_JObjLoadJoint, 2},
                     {at::TUL_GObjObject_80390A70, 2},
                     {at::GObj_SetupGXLink, 2},
                     {at::TUL_JObjRemoveAnim, 2},
                     {at::lb_8000C07C, 2},
                     {at::TUL_JObjReqAnimAll, 2},
                     {at::TUL_JObjAnimAll, 2},
                     {at::ifAll_GetPlayerHUDPosition, 2},
                     {at::__assert, 12},
                     {at::TUL_JObjSetMtxDirtySub, 4},
                     {at::ifStatus_802F6194, 5},
                     {at::TUL_TObjAddAnimAll, 2},
                     {at::Player_GetMoreFlagsBit2, 2},
                     {at::TUL_TObjReqAnimAll, 2},
                     {at::TUL_AObjSetRate, 2},
                     {at::TUL_TObjAnim, 2},
                     {at::ifStatus_802F5B48, 2},
                     {at::ifStatus_802F4EDC, 2},
                     {at::TUL_GObj_SetupProc, 2}});
  // Four glyph children of the panel's root, the last with a texture chain;
  // the material animation list's fourth child gives its texture animation.
  const u32 root = 0x80520000, glyph = 0x80521000, list = 0x80522000;
  // A non-zero object in the record makes the rebuild reuse it. The word is set back to 0 further
  // down to take the creating path.
  f.set_u32(kRec + 0, kGObj + 0x100);
  f.set_u32(kGObj + 0x100 + 0x28, root);
  f.set_u32(root + 0x14, 0x02000000);
  f.set_u32(root + 0x10, glyph);
  for (u32 g = 0; g < 4; ++g) {
    // Glyph joints are linked through offset 8, and the last link is 0. The rest positions differ
    // for each glyph and are exact in binary, for example x = 2.5 and y = -2.75 for the fourth, so
    // they can be compared without tolerance.
    const u32 j = glyph + 0x200 * g;
    f.set_u32(j + 8, g < 3 ? j + 0x200 : 0);
    f.set_f32(j + 0x38, 1.5f * f32(g) - 2.0f);
    f.set_f32(j + 0x3C, 0.25f - f32(g));
  }
  // The sign is the fourth glyph itself, at 3 * 0x200 = 0x600. Its texture hangs three pointers
  // down at sign + 0xC0, and the word at 0x64 there points to its animation object.
  const u32 sign = glyph + 0x600;
  f.set_u32(sign + 0x18, sign + 0x40);
  f.set_u32(sign + 0x40 + 8, sign + 0x80);
  f.set_u32(sign + 0x80 + 8, sign + 0xC0);
  f.set_u32(sign + 0xC0 + 0x64, sign + 0x180);
  f.set_u32(kInfo + 608, list);
  f.set_u32(list, list + 0x10);
  f.set_u32(list + 0x10, list + 0x100);
  // Each node holds its next sibling at 4 and its material animation at 8, whose own word at 8 is
  // the texture animation. The fourth gives 0x80523300, and the others differ so that picking the
  // wrong child shows.
  for (u32 ch = 0; ch < 4; ++ch) {
    f.set_u32(list + 0x100 + 0x10 * ch + 4, ch < 3 ? list + 0x100 + 0x10 * (ch + 1) : 0);
    f.set_u32(list + 0x100 + 0x10 * ch + 8, list + 0x300 + 0x10 * ch);
    f.set_u32(list + 0x300 + 0x10 * ch + 8, 0x80523000 + 0x100 * ch);
  }
  f.set_u8(kRec + 16, 0xFF);
  f.set_u8(kRec + 8, 2);  // the record's slot, which the sign's query takes, against r4 = 4
  // The previous value must differ from the current one each time: 0 gets 1, while 1 and 999 get
  // 0. The value 1 matters because a previous value fixed at 1 would pass for 0 and 999 but hide
  // the change here.
  for (const u16 d : {u16(0), u16(1), u16(999)}) {
    SCOPED_TRACE(d);
    damage = d;
    f.clear_calls();
    f.cpu().regs.gpr[3] = kRec;
    f.cpu().regs.gpr[4] = 4;
    f.call(at::ifStatus_802F5EC0);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj + 0x100);
    EXPECT_TRUE(f.calls_to(at::GObj_Create).empty());
    EXPECT_EQ(seen_prev, d == 0 ? 1u : 0u);
    // The index occupies the bits 0x06, so 0xFF becomes 0xF9 and the neighbouring flags must
    // survive.
    EXPECT_EQ(rt::read8(f.cpu(), kRec + 16), 0xF9u);  // the animation index cleared
    for (u32 g = 0; g < 4; ++g) {
      // The record keeps the glyph joints from offset 84, their rest x from 20 and rest y from 36,
      // four words each. The last joint pointer ends exactly at the record's 100 bytes.
      EXPECT_EQ(rt::read32(f.cpu(), kRec + 84 + 4 * g), glyph + 0x200 * g);
      EXPECT_EQ(get(f.cpu(), kRec + 20 + 4 * g), 1.5f * f32(g) - 2.0f);
      EXPECT_EQ(get(f.cpu(), kRec + 36 + 4 * g), 0.25f - f32(g));
    }
    const auto sign_anim = f.calls_to(at::TUL_TObjAddAnimAll);
    ASSERT_EQ(sign_anim.size(), 1u);
    EXPECT_EQ(sign_anim[0].arg(3), sign + 0xC0);
    EXPECT_EQ(sign_anim[0].arg(4), 0x80523300u);
    EXPECT_EQ(f.calls_to(at::TUL_TObjReqAnimAll)[0].farg(1), 1.0);  // a hit-point panel's sign
    EXPECT_EQ(f.calls_to(at::Player_GetMoreFlagsBit2)[0].arg(3), 2u);
    EXPECT_EQ(f.calls_to(at::ifAll_GetPlayerHUDPosition)[0].arg(3), 4u);
    const auto run = f.calls_to(at::ifStatus_802F4EDC);
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].arg(3), kGObj + 0x100);
    EXPECT_EQ(f.calls_to(at::ifStatus_802F5B48)[0].arg(3), kGObj + 0x100);
    const auto add = f.calls_to(at::lb_8000C07C)[0];
    EXPECT_EQ(add.arg(3), root);
    EXPECT_EQ(add.arg(4), 0u);
  }
  // A first build creates the object and gives it its two procs, the value
  // refresh first, each from its own site (the planted bls at 212 and 216).
  f.stub(at::TUL_GObj_SetupProc);
  // The create and load stubs now return the panel's object and root, so the first build runs over
  // the same glyph tree as the rebuilds above.
  f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj + 0x100; });
  f.stub(at::TUL_JObjLoadJoint, [root](rt::Cpu& c) { c.regs.gpr[3] = root; });
  f.set_u32(kRec + 0, 0);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kRec;
  f.cpu().regs.gpr[4] = 4;
  f.call(at::ifStatus_802F5EC0);
  EXPECT_EQ(rt::read32(f.cpu(), kRec + 0), kGObj + 0x100);
  const auto procs = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(procs.size(), 2u);
  EXPECT_EQ((std::vector<u32>{procs[0].arg(3), procs[0].arg(4), procs[0].arg(5)}),
            (std::vector<u32>{kGObj + 0x100, at::ifStatus_802F5B48, 17}));
  EXPECT_EQ((std::vector<u32>{procs[1].arg(3), procs[1].arg(4), procs[1].arg(5)}),
            (std::vector<u32>{kGObj + 0x100, at::ifStatus_802F4EDC, 17}));
  EXPECT_EQ(testing::return_offsets(f, at::ifStatus_802F5EC0, at::TUL_GObj_SetupProc),
            (std::vector<u32>{216, 220}));
}

// The icon's placement and its move right each mark the matrix from a site
// of their own, unless the joint's flags say it is already marked (bit
// 0x00800000 clear with 0x40 set) or it takes no marking (0x02000000).
TEST_F(HudPanelIcon, PlacementAndOffsetMarkTheMatrixFromTheirOwnSites) {
  struct Case {
    u32 flags;
    std::vector<u32> returns;  // the planted bls of the marking stand at 140..152
  };
  // The pair 0 and 0x00800040 must mark twice, the pair 0x40 and 0x02000000 not at all. Bit 0x40
  // alone suppresses the marking, but with 0x00800000 beside it the marking takes place again.
  for (const Case& k : {Case{0, {144, 148}}, Case{0x00800040, {144, 148}}, Case{0x00000040, {}},
                        Case{0x02000000, {}}}) {
    SCOPED_TRACE(k.flags);
    f.set_u32(kRoot + 0x14, k.flags);
    build();
    for (const auto& c : f.calls_to(at::TUL_JObjSetMtxDirtySub)) EXPECT_EQ(c.arg(3), kRoot);
    // Of the four planted sites the first two are used: the bl at 140 returns to 144 and the one
    // at 144 to 148. Counting the calls alone would not tell one site called twice from two sites.
    EXPECT_EQ(testing::return_offsets(f, at::ifStatus_802F61FC, at::TUL_JObjSetMtxDirtySub), k.returns);
  }
}

// A failed object creation or joint load is reported and then asserted, with
// the unit's file string and the line of the step that failed.
TEST_F(HudPanelIcon, CreationFailuresReportThenAssert) {
  struct AssertStop {};
  struct Case {
    const char* name;
    u32 gobj, joint;
    u32 message, line;
  };
  const Case cases[] = {
      {"no object", 0, kRoot, 0x803F95CC, 778},
      {"no joint", kGObj, 0, 0x803F9600, 782},
  };
  // Throwing leaves the port at the assertion. A stub that returned would let the build run on
  // with the null object or joint, and the assertion would no longer be the last recorded call.
  f.stub(at::__assert, [](rt::Cpu&) { throw AssertStop{}; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture refers to an element of cases, which has to live as long as the stubs can be
    // called. That is why the array is declared outside the loop.
    f.stub(at::GObj_Create, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.gobj; });
    f.stub(at::TUL_JObjLoadJoint, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.joint; });
    f.clear_calls();
    f.cpu().regs.gpr[3] = kRec;
    f.cpu().regs.gpr[4] = 4;
    EXPECT_THROW(f.call(at::ifStatus_802F61FC), AssertStop);
    const auto& calls = f.calls();
    // Stops the test here if fewer than two calls were made, since size() - 2 is unsigned and
    // would wrap round to a huge index.
    ASSERT_GE(calls.size(), 2u);
    const auto& report = calls[calls.size() - 2];
    const auto& stop = calls.back();
    EXPECT_EQ(report.target, at::OSReport);
    EXPECT_EQ(report.arg(3), c.message);
    EXPECT_EQ(stop.target, at::__assert);
    EXPECT_EQ((std::vector<u32>{stop.arg(3), stop.arg(4), stop.arg(5)}),
              (std::vector<u32>{0x803F95F4, c.line, 0x804D57C0}));
    EXPECT_EQ(f.calls_to(at::OSReport).size(), 1u);
    // A failed build must leave no object in the record. The next case relies on this too, because
    // a pointer left here would send it down the reuse path past the creation it is meant to fail.
    EXPECT_EQ(rt::read32(f.cpu(), kRec + 4), 0u);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F61FCu, 0x803456A8u), (std::vector<u32>{32}));
  // Only the calls of the last case, the missing joint, are left at this point. It uses the second
  // site of both callees: OSReport's bl at 28 returns to 32, and __assert's at 40 returns to 44.
  EXPECT_EQ(testing::return_offsets(f, 0x802F61FCu, 0x80388220u), (std::vector<u32>{44}));
}

}  // namespace
}  // namespace korv::game::hud_panel_icon
