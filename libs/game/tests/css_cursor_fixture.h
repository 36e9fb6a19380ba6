/*
 * Prepares guest memory and stubs so that a test can run single frames of the cursor process and
 * look at what it called and wrote. SetUp plants the calls of call_layout(), installs the stubs
 * and then writes the constants and a neutral screen. A test changes that screen through pad(),
 * place_cursor(), hold() or direct writes, calls run(), and reads the recorded calls and the
 * records. Return addresses tie a recorded call to its place in the layout through site() and
 * site_from_end(), so the layout and the planted code must stay the same list.
 */
#pragma once
// The cursor process of the character select screen on the port fixture: a
// four-port screen with every record in guest memory, stand-ins for every
// callee, the function's call sites planted in the guest's order per callee
// (so each return address names its site), and constants with values that
// keep the arithmetic exact and make a wrong constant show.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "game/records/char_select.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::css_cursor_fixture {

namespace cs = char_select;

namespace at {
constexpr u32 mnCharSel_CursorThink = 0x802602A0;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 sinf = 0x803263D4;
constexpr u32 cosf = 0x80326240;
constexpr u32 mnCharSel_8025FDEC = 0x8025FDEC;
constexpr u32 mnCharSel_8025FB50 = 0x8025FB50;
constexpr u32 mnCharSel_8025DB34 = 0x8025DB34;
constexpr u32 mnCharSel_8025D5AC = 0x8025D5AC;
constexpr u32 mnCharSel_8025EE8C = 0x8025EE8C;
constexpr u32 mnCharSel_CostumeChange = 0x80260094;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023870 = 0x80023870;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 gm_80168C5C = 0x80168C5C;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 TUL_ForeachAnim = 0x80364C08;
constexpr u32 TUL_GObjGXLink_803909D8 = 0x803909D8;
constexpr u32 TUL_AObjReqAnim = 0x8036410C;
constexpr u32 TUL_AObjStopAnim = 0x8036414C;
constexpr u32 __assert = 0x80388220;
// Data, not a function: pad_of() indexes it in strides of 68 bytes.
constexpr u32 TUL_PadCopyStatus = 0x804C20BC;
}  // namespace at

// The calls of the function per phase in guest address order; a callee's
// K-th entry here is its K-th call site.
inline const std::vector<u32>& call_layout() {
  using namespace at;
  // The position in this list is the address: entry i is planted at the function's start + 4 * i
  // and returns 4 bytes later. Entry 0, the first atan2f, returns to 0x802602A4, and entry 3, the
  // second, to 0x802602B0. Adding or removing an entry moves the return address of all later ones,
  // and swapping two calls of one callee with each other's phase gives both the wrong site.
  static const std::vector<u32> layout = {
      atan2f, sinf, cosf,                                             // stick, one slot
      atan2f, sinf, cosf,                                             // stick, own port
      mnCharSel_8025FDEC, mnCharSel_8025FB50, mnCharSel_8025FDEC,     // controller loss
      mnCharSel_8025FB50, mnCharSel_8025DB34, TUL_JObjSetFlagsAll, TUL_JObjClearFlagsAll,
      lb_80011E24, lb_8000B1CC,                                       // name list box
      mnCharSel_8025FDEC, lbAudioAx_800237A8, mnCharSel_8025DB34,     // put-back
      mnCharSel_8025FB50, gm_GetNumCostumesForCKind, TUL_Randi,       // random spots
      mnCharSel_8025DB34, lbAudioAx_800237A8,
      mnCharSel_8025DB34, lb_80011E24, TUL_ForeachAnim, TUL_GObjGXLink_803909D8,  // icon choice
      lbAudioAx_80023870, gm_80168C5C, lbAudioAx_800237A8,
      mnCharSel_8025D5AC, lbAudioAx_80024030, mnCharSel_8025FDEC,     // away from the icons
      mnCharSel_8025DB34, mnCharSel_CostumeChange,
      gmMainLib_GetGameRules, lb_80011E24, lb_8000B1CC, __assert,     // first handle drag
      TUL_ForeachAnim, TUL_JObjAnimAll, TUL_ForeachAnim, __assert, TUL_JObjSetMtxDirtySub, lbAudioAx_800237A8,
      lb_80011E24, lb_8000B1CC, __assert, TUL_ForeachAnim,            // second handle drag
      TUL_JObjAnimAll, TUL_ForeachAnim, __assert, TUL_JObjSetMtxDirtySub, lbAudioAx_800237A8,
      mnCharSel_CostumeChange,                                        // one-slot costume
      lb_80011E24, __assert, TUL_JObjSetMtxDirtySub, lb_80011E24,     // count decrease
      TUL_JObjClearFlags, TUL_JObjSetFlags, lbAudioAx_80024030,
      lb_80011E24, __assert, TUL_JObjSetMtxDirtySub, lb_80011E24,     // count increase
      TUL_JObjClearFlags, TUL_JObjSetFlags,
      lbAudioAx_80024030, lbAudioAx_80024030,                         // arrow boxes
      mnCharSel_8025FDEC, mnCharSel_8025DB34,                         // rule menu box
      lbAudioAx_80024030, mnCharSel_8025EE8C,                         // team battle box
      mnCharSel_CostumeChange,                                        // own-port costume
      mnCharSel_8025FB50, mnCharSel_8025DB34, lbAudioAx_80024030,     // slot type button
      mnCharSel_8025DB34, lbAudioAx_80024030,                         // team button
      gmMainLib_GetGameRules, lb_80011E24, lb_8000B1CC, lbAudioAx_800237A8,  // handle pick-up
      gmMainLib_GetGameRules, lb_80011E24, lb_8000B1CC, lbAudioAx_800237A8,
      lb_80011E24, lb_8000B1CC, lb_80011E24, lb_8000B1CC,             // name label press
      TUL_GObjGXLink_803909D8, lbAudioAx_800237A8,                    // token pick-up
      TUL_GObjGXLink_803909D8, lbAudioAx_800237A8,                    // own token recall
      mnCharSel_8025DB34, lbAudioAx_80024030, TUL_GObjGXLink_803909D8, lbAudioAx_800237A8,  // icon area
      lb_80011E24, TUL_ForeachAnim, TUL_JObjAnimAll, TUL_ForeachAnim,  // display
      lb_80011E24, TUL_ForeachAnim, TUL_JObjAnimAll, TUL_ForeachAnim,
      __assert, TUL_JObjSetMtxDirtySub, __assert, TUL_JObjSetMtxDirtySub, __assert, TUL_JObjSetMtxDirtySub,
      TUL_JObjAnimAll,
  };
  return layout;
}

// The return address of the K-th call site of target (from 0), or of the
// K-th from the end.
inline u32 site(u32 target, u32 k) {
  // k is only counted down on entries that match the target, because && skips the decrement
  // otherwise. For site(atan2f, 1), entry 0 takes k from 1 to 0 and entry 3 is the hit, giving
  // 0x802602B0.
  const std::vector<u32>& layout = call_layout();
  for (u32 i = 0; i < layout.size(); ++i)
    if (layout[i] == target && k-- == 0) return at::mnCharSel_CursorThink + 4 * i + 4;
  // With fewer than k + 1 sites the result is 0, which is the return address of no planted call,
  // so a comparison with a recorded lr fails.
  return 0;
}
// Counting from the end reaches the display's sites without counting the input phases' calls
// first: k = 1 for lb_80011E24 is the first of the display's two joint searches, and k = 2 for
// __assert the first of its three asserts.
inline u32 site_from_end(u32 target, u32 k) {
  const std::vector<u32>& layout = call_layout();
  // The test comes before the decrement, so the body sees size - 1 down to 0 and the unsigned
  // index does not wrap inside the loop.
  for (u32 i = u32(layout.size()); i-- > 0;)
    if (layout[i] == target && k-- == 0) return at::mnCharSel_CursorThink + 4 * i + 4;
  return 0;
}

// Guest constants of the screen (singles unless marked).
namespace k {
constexpr u32 dead_zone = 0x804DC3E0;
constexpr u32 rest = 0x804DC3E4;          // rest speed, joint z, scroll request, slider low
constexpr u32 signed_bias = 0x804DC3E8;   // double
constexpr u32 unsigned_bias = 0x804DC400;  // double
constexpr u32 label_depth = 0x804DC3F0;
constexpr u32 slider_high = 0x804DC3F4;
constexpr u32 count_anchor_x = 0x804DC450;
constexpr u32 home_offset = 0x804DC454;
constexpr u32 value_offset = 0x804DC460;
constexpr u32 icon_frame = 0x804DC470;    // double
constexpr u32 home_scale = 0x804DC478;    // also the rule box's x upper bound
constexpr u32 home_y = 0x804DC47C;
constexpr u32 speed = 0x804DC480;
constexpr u32 list_top = 0x804DC484;      // also the slider value scale
constexpr u32 list_bottom = 0x804DC488;
constexpr u32 list_right = 0x804DC48C;
constexpr u32 list_left = 0x804DC490;
constexpr u32 y_max = 0x804DC494;
constexpr u32 y_min = 0x804DC498;
constexpr u32 x_max = 0x804DC49C;
constexpr u32 x_min = 0x804DC4A0;
constexpr u32 icons_low = 0x804DC4A4;
constexpr u32 spots_y_high = 0x804DC4A8;
constexpr u32 spots_y_low = 0x804DC4AC;
constexpr u32 spot1_low = 0x804DC4B0;
constexpr u32 spot1_high = 0x804DC4B4;
constexpr u32 spot2_low = 0x804DC4B8;
constexpr u32 spot2_high = 0x804DC4BC;
constexpr u32 handle_dx = 0x804DC4C0;
constexpr u32 handle_dy = 0x804DC4C4;
constexpr u32 back_x = 0x804DC4C8;
constexpr u32 icons_high = 0x804DC4CC;
constexpr u32 rule_x_low = 0x804DC4D0;
constexpr u32 team_box_x = 0x804DC4D4;
constexpr u32 type_y_high = 0x804DC4D8;  // double
constexpr u32 type_y_low = 0x804DC4E0;   // double
constexpr u32 type_y_after = 0x804DC4E8;
constexpr u32 team_y_high = 0x804DC4F0;  // double
constexpr u32 team_y_low = 0x804DC4F8;   // double
constexpr u32 team_y_after = 0x804DC500;
constexpr u32 grab_radius = 0x804DC504;
constexpr u32 label_left = 0x804DC508;
constexpr u32 label_right = 0x804DC50C;
constexpr u32 label_height = 0x804DC510;
constexpr u32 pick_radius = 0x804DC514;
constexpr u32 pick_dx = 0x804DC518;
constexpr u32 pick_dy = 0x804DC51C;
constexpr u32 snap_dx = 0x804DC520;
constexpr u32 snap_dy = 0x804DC524;
}  // namespace k

// The records are packed closely: four cursor objects of 0x40 bytes fill 0x80500780 up to the
// token objects at 0x80500880, and four cursor joints of 0x80 bytes end right at the rules at
// 0x80500C00. A larger stride or a fifth port would overlap the next block.
constexpr u32 kCssRecord = 0x80500000;
constexpr u32 kCssCursors = 0x80500200;     // + 0x20 p
constexpr u32 kCssTokens = 0x80500300;      // + 0x20 i
constexpr u32 kCssNamePanels = 0x80500400;  // + 0x20 p
constexpr u32 kCssLabels = 0x80500500;      // + 0x60 p, TUL_Text
constexpr u32 kCssCursorGObjs = 0x80500780; // + 0x40 p
constexpr u32 kCssTokenGObjs = 0x80500880;  // + 0x40 i
constexpr u32 kCssCursorJoints = 0x80500A00;  // + 0x80 p
constexpr u32 kCssRules = 0x80500C00;
constexpr u32 kCssMenuRoot = 0x80500D00;
// Far enough from the other records for all 256 byte-sized indices, which end at 0x80518000.
constexpr u32 kCssFoundJoints = 0x80510000;  // joint of index j at + 0x80 j
constexpr u32 kCssFrameSize = 0x128;
// Stack pointer of the cursor process once its 0x128-byte frame is open below kStackTop; addresses
// of its stack locals count from here.
constexpr u32 kCssSp = testing::kStackTop - kCssFrameSize;

inline u32 cursor_of(u32 p) { return kCssCursors + 0x20 * p; }
inline u32 token_of(u32 i) { return kCssTokens + 0x20 * i; }
inline u32 name_panel_of(u32 p) { return kCssNamePanels + 0x20 * p; }
inline u32 label_of(u32 p) { return kCssLabels + 0x60 * p; }
inline u32 cursor_gobj(u32 p) { return kCssCursorGObjs + 0x40 * p; }
inline u32 token_gobj(u32 i) { return kCssTokenGObjs + 0x40 * i; }
inline u32 cursor_joint(u32 p) { return kCssCursorJoints + 0x80 * p; }
inline u32 found_joint(u32 index) { return kCssFoundJoints + 0x80 * index; }
inline u32 pad_of(u32 p) { return at::TUL_PadCopyStatus + 68 * p; }
inline u32 port_state(u32 p, u32 field) { return cs::port_state_of(p) + field; }
inline u32 entry_of(u32 p, u32 field) { return cs::player_entry(kCssRecord, p) + field; }
inline u32 port_panel_of(u32 p) { return cs::at::mnCharSel_803F0E8C + cs::port_panel::kSize * p; }

struct CssCursor : ::testing::Test {
  testing::PortFixture f;
  // The three results are read when the stub is called, not when it is installed, so a test can
  // change them at any time before run().
  f32 atan_result = 0.75f;
  f32 sin_result = 0.5f;
  f32 cos_result = -0.25f;
  std::map<u32, std::pair<f32, f32>> joint_positions;  // world x, y of a found joint; others far away

  void SetUp() override {
    f.register_unit("vantor/mn/mncharsel");
    // The calls are planted from the same list that site() searches, which is what makes a
    // recorded lr comparable with its results.
    plant_calls(f, at::mnCharSel_CursorThink, call_layout());
    // These stubs only record the call, while the ones below also give a result or write guest
    // memory. A plain __assert stub returns, so the process would go on after a failed assertion;
    // a test that wants it to stop there has to stub it again with one that throws.
    for (const u32 a : {at::mnCharSel_8025FB50, at::mnCharSel_8025DB34, at::mnCharSel_8025D5AC,
                        at::mnCharSel_8025EE8C, at::mnCharSel_CostumeChange, at::TUL_JObjSetFlagsAll,
                        at::TUL_JObjClearFlagsAll, at::TUL_JObjSetFlags, at::TUL_JObjClearFlags,
                        at::TUL_JObjAnimAll, at::TUL_JObjSetMtxDirtySub, at::lbAudioAx_800237A8,
                        at::lbAudioAx_80023870, at::lbAudioAx_80024030, at::gm_80168C5C, at::TUL_ForeachAnim,
                        at::TUL_GObjGXLink_803909D8, at::__assert})
      f.stub(a);
    f.stub(at::mnCharSel_8025FDEC, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::gmMainLib_GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kCssRules; });
    f.stub(at::gm_GetNumCostumesForCKind, [](rt::Cpu& c) { c.regs.gpr[3] = 6; });
    // A result of 0 makes each random choice repeatable; a test that needs another outcome
    // replaces the stub.
    f.stub(at::TUL_Randi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(at::atan2f, [this](rt::Cpu& c) { set_f1(c, atan_result); });
    f.stub(at::sinf, [this](rt::Cpu& c) { set_f1(c, sin_result); });
    f.stub(at::cosf, [this](rt::Cpu& c) { set_f1(c, cos_result); });
    // The root joint in r3 is ignored and only the low byte of r5 counts, so a search succeeds
    // even from a null root. The joint is both stored through the pointer in r4 and returned in
    // r3.
    f.stub(at::lb_80011E24, [](rt::Cpu& c) {
      const u32 joint = found_joint(c.regs.gpr[5] & 0xFF);
      rt::write32(c, c.regs.gpr[4], joint);
      c.regs.gpr[3] = joint;
    });
    f.stub(at::lb_8000B1CC, [this](rt::Cpu& c) {
      // A joint without an entry is put at (500, 500). The cursor's limits are 40 and 30 here and
      // the pick radii single digits, so such a joint is out of reach and a test has to place the
      // ones it wants hit.
      const auto it = joint_positions.find(c.regs.gpr[3]);
      const std::pair<f32, f32> xy = it == joint_positions.end() ? std::pair<f32, f32>{500, 500} : it->second;
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(xy.first));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(xy.second));
      // z gets a value that no screen constant has, so a z copied from the joint can be told from
      // one taken from a constant.
      rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(99.0f));
    });
    set_constants();
    set_screen();
  }

  static void set_f1(rt::Cpu& c, f32 v) {
    // Both halves of f1 get the value, as after a single-precision instruction on this CPU.
    c.regs.fpr[1].ps0 = v;
    c.regs.fpr[1].ps1 = v;
  }

  void set_constants() {
    f.set_f32(k::dead_zone, 100.0f);
    // One constant with four uses: changing it in a test alters the rest speed, the joint z, the
    // scroll request and the slider's low end together.
    f.set_f32(k::rest, 0.25f);
    // Biases of the PowerPC integer to double conversion, 2^52 + 2^31 for signed and 2^52 for
    // unsigned, which need exactly these values. For a signed -3 the sign bit is flipped, giving
    // the low word 0x7FFFFFFD under the high word 0x43300000; subtracting the signed bias leaves
    // -3.0.
    f.set_f64(k::signed_bias, 4503601774854144.0);
    f.set_f64(k::unsigned_bias, 4503599627370496.0);
    f.set_f32(k::label_depth, 2.0f);
    f.set_f32(k::slider_high, 10.0f);
    f.set_f32(k::count_anchor_x, 7.5f);
    f.set_f32(k::home_offset, 3.0f);
    f.set_f32(k::value_offset, 0.5f);
    f.set_f64(k::icon_frame, 11.0);
    // Also the upper x bound of the rule box, which therefore spans 10 to 16 with rule_x_low.
    f.set_f32(k::home_scale, 16.0f);
    f.set_f32(k::home_y, 1.5f);
    f.set_f32(k::speed, 0.5f);
    // Shared by the name list's top edge and the slider value scale, so the two cannot be varied
    // apart.
    f.set_f32(k::list_top, 4.0f);
    f.set_f32(k::list_bottom, -4.0f);
    f.set_f32(k::list_right, 6.0f);
    f.set_f32(k::list_left, -6.0f);
    f.set_f32(k::y_max, 30.0f);
    f.set_f32(k::y_min, -30.0f);
    f.set_f32(k::x_max, 40.0f);
    f.set_f32(k::x_min, -40.0f);
    // The icon area runs from here to icons_high, -10 to 20, so the cursor's start at y = 0 is
    // inside it while y = -12 is below it.
    f.set_f32(k::icons_low, -10.0f);
    // The two spots lie above the icon area, at y 22 to 25 and x 1 to 3 and 5 to 7. The gap from 3
    // to 5 lets a test aim between them.
    f.set_f32(k::spots_y_high, 25.0f);
    f.set_f32(k::spots_y_low, 22.0f);
    f.set_f32(k::spot1_low, 1.0f);
    f.set_f32(k::spot1_high, 3.0f);
    f.set_f32(k::spot2_low, 5.0f);
    f.set_f32(k::spot2_high, 7.0f);
    f.set_f32(k::handle_dx, 0.5f);
    f.set_f32(k::handle_dy, 1.0f);
    f.set_f32(k::back_x, 35.0f);
    f.set_f32(k::icons_high, 20.0f);
    f.set_f32(k::rule_x_low, 10.0f);
    f.set_f32(k::team_box_x, -20.0f);
    // The slot type band, -28 to -20, and the team band, -18 to -12, do not overlap and both lie
    // between y_min and the icon area. The y values set by type_y_after and team_y_after, -24 and
    // -15, are the middles of their bands.
    f.set_f64(k::type_y_high, -20.0);
    f.set_f64(k::type_y_low, -28.0);
    f.set_f32(k::type_y_after, -24.0f);
    f.set_f64(k::team_y_high, -12.0);
    f.set_f64(k::team_y_low, -18.0);
    f.set_f32(k::team_y_after, -15.0f);
    f.set_f32(k::grab_radius, 4.0f);
    f.set_f32(k::label_left, 3.0f);
    f.set_f32(k::label_right, 3.0f);
    f.set_f32(k::label_height, 1.0f);
    f.set_f32(k::pick_radius, 9.0f);
    f.set_f32(k::pick_dx, 0.5f);
    f.set_f32(k::pick_dy, -0.5f);
    f.set_f32(k::snap_dx, 1.25f);
    f.set_f32(k::snap_dy, -2.0f);
  }

  // Four ports of human players, each token lying on icon 3, every cursor
  // at rest at (0, 0) over the icons; nothing pressed.
  void set_screen() {
    f.set_u32(cs::at::mnCharSel_804D6CB0, kCssRecord);
    f.set_u32(cs::at::mnCharSel_804D6CC0, kCssMenuRoot);
    f.set_u8(kCssRecord + 2, 0);
    f.set_u8(cs::at::mnCharSel_804D6CF5, 4);
    // Zero means no leave request; with one set, the input phases are skipped and only the display
    // runs.
    f.set_u8(cs::at::mnCharSel_804D6CF6, 0);
    f.set_u8(cs::at::mnCharSel_804D6CF0, 0);
    f.set_u8(cs::at::mnCharSel_804D6CF1, 1);
    f.set_u8(cs::at::mnCharSel_804D6CF3, 0);
    f.set_u32(cs::at::mnCharSel_804D6CEC, 0x1235);
    f.set_bytes(cs::at::mnCharSel_804D50C8, {0x01, 0x02, 0x04, 0x08});
    f.set_bytes(cs::at::mnCharSel_804D50E0, {6, 1, 2});
    f.set_u8(kCssRules + 5, 0);
    // Each icon gets its own kind, joints and sound, so a value taken from the wrong entry shows.
    for (u32 k = 0; k < cs::icon::kCount; ++k) {
      const u32 e = cs::icon_of(k);
      f.set_u8(e + cs::icon::kind, u8(k + 1));
      f.set_u8(e + cs::icon::unlocked, 2);
      f.set_u8(e + cs::icon::joint_multi, u8(30 + k));
      f.set_u8(e + cs::icon::joint_solo, u8(60 + k));
      f.set_u32(e + cs::icon::sound, 0x7000 + k);
      // Boxes are 8 wide and 10 apart, so they do not touch. They start at x = 100, past the
      // cursor's limit of 40, so a cursor within its limits is over no icon until a test moves a
      // box.
      f.set_f32(e + cs::icon::x_min, 100.0f + 10.0f * f32(k));
      f.set_f32(e + cs::icon::x_max, 108.0f + 10.0f * f32(k));
      f.set_f32(e + cs::icon::y_max, 18.0f);
      f.set_f32(e + cs::icon::y_min, 12.0f);
    }
    for (u32 p = 0; p < 4; ++p) {
      // The process finds cursors and tokens through these two pointer tables, one word per port.
      f.set_u32(cs::at::mnCharSel_804A0BC0 + 4 * p, cursor_of(p));
      f.set_u32(cs::at::mnCharSel_804A0BD0 + 4 * p, token_of(p));
      f.set_u32(cursor_of(p) + cs::cursor::gobj, cursor_gobj(p));
      f.set_u8(cursor_of(p) + cs::cursor::port, u8(p));
      f.set_u8(cursor_of(p) + cs::cursor::hand_state, cs::cursor::kFreeInside);
      f.set_u8(cursor_of(p) + cs::cursor::held_item, 0);
      f.set_u16(cursor_of(p) + cs::cursor::hover, 0);
      f.set_u16(cursor_of(p) + cs::cursor::back_hold, 0);
      f.set_f32(cursor_of(p) + cs::cursor::x, 0.0f);
      f.set_f32(cursor_of(p) + cs::cursor::y, 0.0f);
      f.set_u32(cursor_gobj(p) + 0x28, cursor_joint(p));
      // run() hands over only the object, so this word leads back to the cursor record. The word
      // at 0x28 is the root joint, and clearing it gives the null joint case.
      f.set_u32(cursor_gobj(p) + 0x2C, cursor_of(p));
      f.set_u32(cursor_joint(p) + 0x14, 0);
      f.set_u32(token_of(p) + cs::token::gobj, token_gobj(p));
      f.set_u8(token_of(p) + cs::token::entry, u8(p));
      f.set_u8(token_of(p) + cs::token::holder, 0);
      // Gives (134, 15), inside the box of icon 3, which spans x 130 to 138 and y 12 to 18.
      f.set_f32(token_of(p) + cs::token::x, 104.0f + 10.0f * 3);
      f.set_f32(token_of(p) + cs::token::y, 15.0f);
      f.set_u32(port_panel_of(p) + cs::port_panel::name_panel, name_panel_of(p));
      f.set_u8(port_panel_of(p) + cs::port_panel::joint_list, u8(20 + p));
      f.set_u8(port_panel_of(p) + cs::port_panel::joint_label, u8(24 + p));
      f.set_u32(name_panel_of(p) + cs::name_panel::label, label_of(p));
      f.set_u8(name_panel_of(p) + cs::name_panel::state, 0);
      f.set_u8(name_panel_of(p) + cs::name_panel::name_shown, 0);
      // Differs from every screen constant, so a scroll request written by the process can be told
      // from this starting value.
      f.set_f32(name_panel_of(p) + cs::name_panel::scroll_request, -7.0f);
      f.set_u8(label_of(p) + 0x4D, 0);
      const u32 s = cs::port_state_of(p);
      // Joint indices do not overlap between ports or uses: 10 to 13 and 14 to 17 for the
      // settings, 20 to 23 for the lists and 24 to 27 for the labels. A searched index therefore
      // names its port.
      f.set_u8(s + cs::port_state::joint_setting_1, u8(10 + p));
      f.set_u8(s + cs::port_state::joint_setting_2, u8(14 + p));
      f.set_u8(s + cs::port_state::team, 0);
      f.set_u8(s + cs::port_state::slot_type, 0);
      // All ports share icon 3, so each needs a costume of its own to start without a clash.
      f.set_u8(s + cs::port_state::costume, u8(p));
      f.set_u8(s + cs::port_state::icon, 3);
      f.set_u8(s + cs::port_state::icon_seen, 3);
      f.set_u8(s + cs::port_state::handle_1_held, 0);
      f.set_u8(s + cs::port_state::handle_2_held, 0);
      // Port 0 gets x -36 to -32 and port 3 gets -6 to -2. The team boxes use the same x ranges,
      // so only the y bands separate the two buttons, and the cursor's start at x = 0 is in none
      // of them.
      f.set_f32(s + cs::port_state::type_x_min, -36.0f + 10.0f * f32(p));
      f.set_f32(s + cs::port_state::type_x_max, -32.0f + 10.0f * f32(p));
      f.set_f32(s + cs::port_state::team_x_min, -36.0f + 10.0f * f32(p));
      f.set_f32(s + cs::port_state::team_x_max, -32.0f + 10.0f * f32(p));
      f.set_u32(pad_of(p) + 0x00, 0);
      f.set_u32(pad_of(p) + 0x08, 0);
      f.set_u8(pad_of(p) + 0x18, 0);
      f.set_u8(pad_of(p) + 0x19, 0);
      f.set_u8(pad_of(p) + 0x41, 0);
      f.set_u8(entry_of(p, 0), u8(4));
    }
    f.set_u8(cs::at::mnCharSel_803F0EBC + cs::solo_panel::joint_list, 50);
    f.set_u8(cs::at::mnCharSel_803F0EBC + cs::solo_panel::joint_label, 51);
  }

  // Inputs of a port's controller for this frame.
  void pad(u32 p, u32 pressed, u32 held = 0, i8 stick_x = 0, i8 stick_y = 0) {
    // Pressed and held are separate words and neither implies the other; a button that is both new
    // and down has to be passed in both. The input stays in place for later frames until it is
    // written again.
    f.set_u32(pad_of(p) + 0x08, pressed);
    f.set_u32(pad_of(p) + 0x00, held);
    // The cast keeps the two's complement byte, so -80 is stored as 0xB0.
    f.set_u8(pad_of(p) + 0x18, u8(stick_x));
    f.set_u8(pad_of(p) + 0x19, u8(stick_y));
  }
  // Writes the position straight into the record; no limit is applied before the next run().
  void place_cursor(u32 p, f32 x, f32 y) {
    f.set_f32(cursor_of(p) + cs::cursor::x, x);
    f.set_f32(cursor_of(p) + cs::cursor::y, y);
  }
  // Sets only the cursor's side. A token's own holder field is left alone and has to be written by
  // the test where the case needs it.
  void hold(u32 p, u8 item) {
    f.set_u8(cursor_of(p) + cs::cursor::hand_state, cs::cursor::kHolding);
    f.set_u8(cursor_of(p) + cs::cursor::held_item, item);
  }

  // One frame of the cursor of port p.
  mem::WriteLog run(u32 p = 0) {
    // Clearing first leaves only this frame's calls in the log. Guest memory is not reset, so two
    // runs in a row act as two successive frames.
    f.clear_calls();
    f.cpu().regs.gpr[3] = cursor_gobj(p);
    return f.call(at::mnCharSel_CursorThink);
  }

  u8 u8_at(u32 a) { return rt::read8(f.cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(f.cpu(), a); }
  u32 u32_at(u32 a) { return rt::read32(f.cpu(), a); }
  f32 f32_at(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
  f32 cursor_x(u32 p = 0) { return f32_at(cursor_of(p) + cs::cursor::x); }
  f32 cursor_y(u32 p = 0) { return f32_at(cursor_of(p) + cs::cursor::y); }
  u8 hand(u32 p = 0) { return u8_at(cursor_of(p) + cs::cursor::hand_state); }

  // The callees called, in order, leaving out the display's tail calls.
  std::vector<u32> targets() const {
    // Every recorded call goes in, the display's included; input_targets() gives the list that
    // stops before the display.
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The calls made before the display's first joint search (the tail).
  std::vector<testing::StubCall> input_calls() const {
    std::vector<testing::StubCall> out;
    // The input phases search joints through the same callee, so the target alone does not mark
    // the start of the display; its return address does. If a stub throws before that point, all
    // recorded calls are returned.
    const u32 tail = site_from_end(at::lb_80011E24, 1);
    for (const testing::StubCall& c : f.calls()) {
      if (c.target == at::lb_80011E24 && c.lr == tail) break;
      out.push_back(c);
    }
    return out;
  }
  std::vector<u32> input_targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : input_calls()) out.push_back(c.target);
    return out;
  }
  // The input calls to target, each with its return address checked
  // against its site.
  std::vector<testing::StubCall> input_calls_to(u32 target) const {
    // Selects by target alone; each entry keeps its lr, which a test can compare with site() or
    // site_from_end().
    std::vector<testing::StubCall> out;
    for (const testing::StubCall& c : input_calls())
      if (c.target == target) out.push_back(c);
    return out;
  }
};

}  // namespace korv::game::css_cursor_fixture
