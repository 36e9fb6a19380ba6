#include "ft_grab_lockstep_bench.h"

namespace korv::game::grab_lockstep {

namespace {

// A fighter whose parts 2, the hold bone and part 52 are joints first, +1, +2.
void fighter(Bench& b, u32 gobj, u32 fp, u32 kind_data, u32 attr, u32 bones, u32 parts, u32 partner, u32 root,
             u32 first) {
  // The object and its fighter point at each other, so guest code can start from either one.
  b.u32_at(gobj + 0x2C, fp);
  b.u32_at(gobj + 0x28, root);
  b.u32_at(fp, gobj);
  b.u32_at(fp + 0x10C, kind_data);
  b.u32_at(kind_data, attr);
  b.u32_at(kind_data + 8, bones);
  b.u8_at(bones + 0x11, kHoldBone);
  b.u32_at(fp + 0x5E8, parts);
  // Entries are 16 bytes. The hold bone's joint sits at 16 * kHoldBone, while the joints of parts
  // 2 and 52 sit one entry past their numbers, at 48 and 848. A kHoldBone of 3 or 53 would make
  // two of these writes collide.
  b.u32_at(parts + 16 * 3, joint(first));
  b.u32_at(parts + 16 * kHoldBone, joint(first + 1));
  b.u32_at(parts + 16 * 53, joint(first + 2));
  b.u32_at(fp + 0x1A58, partner);
  b.u32_at(fp + 0x1A5C, partner);
}

}  // namespace

Bench::Bench(u8 mode) {
  ppc::set_fp_mode(mode);
  bench.load(guest_code_ft_grab_start());
  bench.load(guest_code_ft_grab_hold());
  bench.load(guest_code_ft_throws());
  for (const char* unit : {"vantor/ft/kinds/ftCommon/ftCo_Catch", "vantor/ft/kinds/ftCommon/ftCo_CatchPull",
                           "vantor/ft/kinds/ftCommon/ftCo_CatchWait", "vantor/ft/kinds/ftCommon/ftCo_CatchAttack",
                           "vantor/ft/kinds/ftCommon/ftCo_CatchCut", "vantor/ft/kinds/ftCommon/ftCo_Throw"})
    bench.register_unit(unit);
  using namespace rt::return_kind;
  // The address appears twice in most rows, as the key and as the template argument, and the two
  // must stay equal. The return kind has to fit the function: answers rows use r3 and answers_f1
  // rows use f1. Some rows share an answer, such as kTether for 0x800D8EC8 and 0x800D9228, so
  // setting it changes both.
  const struct {
    u32 addr;
    rt::HostFn fn;
    rt::ReturnKind kind;
  } stand_ins[] = {
      {0x800693AC, change_state, none},
      {0x8006F190, logged<0x8006F190, 1, 1>, none},
      {0x8006EBA4, animation_step, none},
      {0x802A7840, logged<0x802A7840, 1>, none},
      {0x802BAA94, logged<0x802BAA94, 1>, none},
      {0x8006F238, answers<0x8006F238, 1, kFramesLeft>, r3},
      {0x8007C930, logged<0x8007C930, 1, 1>, none},
      {0x8007CB74, logged<0x8007CB74, 1>, none},
      {0x800841B8, logged<0x800841B8, 2>, none},
      {0x800DC920, logged<0x800DC920, 2>, none},
      {0x800CC730, logged<0x800CC730, 1>, none},
      {0x8000B1CC, joint_position, none},
      {0x8007500C, bone_index, r3},
      {0x800676F0, effect_spawn, none},
      {0x8007EBAC, logged<0x8007EBAC, 3>, none},
      {0x8007E2F4, logged<0x8007E2F4, 2>, none},
      {0x800DB6C8, logged<0x800DB6C8, 1>, none},
      {0x802A7AAC, logged<0x802A7AAC, 1>, none},
      {0x802BAC3C, logged<0x802BAC3C, 1>, none},
      {0x800DC750, logged<0x800DC750, 1>, none},
      {0x8007D92C, logged<0x8007D92C, 1>, none},
      {0x80084DB0, logged<0x80084DB0, 1>, none},
      {0x80084104, logged<0x80084104, 1>, none},
      {0x8008370C, logged<0x8008370C, 2>, none},
      {0x800951D0, answers<0x800951D0, 1, kItemCatch>, r3},
      {0x80095254, answers<0x80095254, 1, kItemDash>, r3},
      {0x800952DC, answers<0x800952DC, 1, kItemDashAttack>, r3},
      {0x800D952C, answers<0x800D952C, 1, kGrappleOut>, r3},
      {0x800948A8, logged<0x800948A8, 2>, none},
      {0x80094694, logged<0x80094694, 3>, none},
      {0x8007E2D0, logged<0x8007E2D0, 5>, none},
      {0x800D8EC8, answers<0x800D8EC8, 1, kTether>, r3},
      {0x800D9228, answers<0x800D9228, 1, kTether>, r3},
      {0x800D9558, answers<0x800D9558, 1, kGrapple>, r3},
      {0x800D9930, answers<0x800D9930, 1, kGrapple>, r3},
      {0x8008A2BC, logged<0x8008A2BC, 1>, none},
      {0x80085030, logged<0x80085030, 1, 2>, none},
      {0x800D949C, logged<0x800D949C, 1>, none},
      {0x800D9C64, logged<0x800D9C64, 1>, none},
      {0x800DF7F4, answers<0x800DF7F4, 1, kCStick>, r3},
      {0x800DF844, answers<0x800DF844, 1, kUpInput>, r3},
      {0x800DF878, answers<0x800DF878, 1, kDownInput>, r3},
      {0x800DE3FC, logged<0x800DE3FC, 2, 1>, none},
      {0x801287C4, logged<0x801287C4, 2, 1>, none},
      {0x8007B7A4, logged<0x8007B7A4, 2>, none},
      {0x80040614, logged<0x80040614, 2, 1>, none},
      {0x800DE7C0, logged<0x800DE7C0, 3>, none},
      {0x800DE920, logged<0x800DE920, 1, 1>, none},
      {0x800DE974, logged<0x800DE974, 1>, none},
      {0x8007D7FC, logged<0x8007D7FC, 1>, none},
      {0x80054CEC, answers<0x80054CEC, 1, kLineFlags>, r3},
      {0x800762F4, logged<0x800762F4, 1>, none},
      {0x800761C8, logged<0x800761C8, 1>, none},
      {0x80148B78, logged<0x80148B78, 1>, none},
      {0x800E6CDC, logged<0x800E6CDC, 1>, none},
      {0x8009B56C, logged<0x8009B56C, 1>, none},
      {0x80085134, logged<0x80085134, 1>, none},
      {0x80085004, logged<0x80085004, 1>, none},
      {0x80083C00, logged<0x80083C00, 2>, none},
      {0x80083B68, logged<0x80083B68, 1>, none},
      {0x80083CE4, logged<0x80083CE4, 3>, none},
      {0x80388220, failed_assertion, none},
      {0x803732E8, logged<0x803732E8, 1>, none},
      {0x8007891C, logged<0x8007891C, 2, 1>, none},
      {0x8007B62C, logged<0x8007B62C, 2>, none},
      {0x8007B868, answers<0x8007B868, 1, kNoCredit>, r3},
      {0x80076640, logged<0x80076640, 2>, none},
      {0x800339E0, answers_f1<0x800339E0, 1, kDefense>, f1},
      {0x800338F4, answers_f1<0x800338F4, 1, kAttack>, f1},
      {0x8016B248, answers_f1<0x8016B248, 0, kMatchRatio>, f1},
      {0x80079AB0, answers_f1<0x80079AB0, 3, kKnockback>, f1},
      {0x80078710, logged<0x80078710, 3>, none},
      {0x8007EE0C, logged<0x8007EE0C, 2>, none},
      {0x8008D930, logged<0x8008D930, 1>, none},
      {0x8007D5D4, logged<0x8007D5D4, 1>, none},
      {0x8000C390, logged<0x8000C390, 1>, none},
      {0x80043670, frame_logged<0x80043670, 1, 0, 0x3C, 0x1C>, none},
      {0x8007D5BC, logged<0x8007D5BC, 1>, none},
      {0x800471F8, logged<0x800471F8, 1>, none},
      {0x800DCFD4, logged<0x800DCFD4, 1>, none},
      {0x80008D30, build_capsule, none},
      {0x800788D4, logged<0x800788D4, 1>, none},
      {0x8006CC30, frame_logged<0x8006CC30, 1, 1, 0x14, 0x40>, none},
      {0x8008E908, logged<0x8008E908, 1, 1>, none},
      {kAnimCallback, logged<kAnimCallback, 1>, none},
  };
  for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
  rt::Cpu& c = cpu();
  // r2 and r13 are the small data bases in the PowerPC embedded convention. Guest code reaches its
  // constants at offsets from them, so the constants written below are placed relative to
  // kSmallData.
  c.regs.gpr[2] = kSmallData;
  c.regs.gpr[13] = kSmallData2;
  // The two halves of each paired register get different values, for example 3.25 and -3.0 in f3.
  // A result that picks up a stale register or the wrong half then stands out.
  for (u32 n = 0; n < 14; ++n) c.regs.fpr[n] = {f64(n) + 0.25, -f64(n)};
  // The logs live in guest memory, and clearing their first words here starts them afresh for this
  // bench.
  u32_at(testing::kDamageCallLog, 0);
  u32_at(kFrameLog, 0);
  u32_at(kStackLog, 0);
  // Guest code finds the common data through this global pointer, so the fields set further down
  // depend on it.
  u32_at(0x804D6554, kCommonData);
  set(kSmallData - 0x7F00, 0.0f);
  set(kSmallData - 0x7EFC, 1.0f);
  set(kSmallData - 0x7EF8, 0.5f);
  // These are the usual PowerPC constants for turning an integer into a double, 2^52 for unsigned
  // and 2^52 + 2^31 for signed values. A signed 3 becomes the double with words 0x43300000 and
  // 0x80000003, and subtracting the second constant leaves 3.0.
  rt::write64(c, kSmallData - 0x7EF0, 0x4330000000000000ull);
  rt::write64(c, kSmallData - 0x7EE8, 0x4330000080000000ull);
  // The first fighter uses joints 0 to 2 with root 20, the second joints 10 to 12 with root 21, so
  // no joint is shared.
  fighter(*this, kGA, kA, kKindA, kAttrA, kBonesA, kPartsA, kGB, joint(20), 0);
  fighter(*this, kGB, kB, kKindB, kAttrB, kBonesB, kPartsB, kGA, joint(21), 10);
  // Covers joints 0 to 23, which includes 22 for the tether item. The three values change with the
  // index, so no two joints match: joint 1 gets 1.875, 6.625 and -0.8125.
  for (u32 k = 0; k < 24; ++k) {
    set(joint(k) + 0x50, 1.5f + 0.375f * f32(k));
    set(joint(k) + 0x54, 7.25f - 0.625f * f32(k));
    set(joint(k) + 0x58, -0.8125f * f32(k));
  }
  // Kinds 9 and 12 are not among those that the pull treats specially, 14 and 20. A caller must
  // change the kind to reach those paths.
  u32_at(kA + 0x4, 9);
  u32_at(kB + 0x4, 12);
  u8_at(kA + 0xC, 1);
  u8_at(kB + 0xC, 3);
  u32_at(kA + 0x10, 216);
  set(kA + 0x2C, 1.0f);
  set(kB + 0x2C, -1.0f);
  set(kA + 0x38, 1.15f);
  set(kB + 0x38, 0.85f);
  for (const u32 fp : {kA, kB}) {
    set(fp + 0xEC, 3.3f);
    set(fp + 0x80, -0.7f);
    set(fp + 0x84, 2.9f);
    set(fp + 0xB0, 12.5f);
    set(fp + 0xB4, -3.75f);
    set(fp + 0xB8, 0.625f);
    set(fp + 0x798, 4.3f);
    set(fp + 0x7A0, 9.1f);
    set(fp + 0x894, 13.0f);
  }
  u8_at(kA + 0x221B, 0x04);
  set(kA + 0x2170, 1.3f);
  set(kA + 0x118, 1.75f);
  set(kA + 0x128, 0.083f);
  // Joint 1 is this fighter's hold bone, so the field already holds what a finished pull would
  // have stored.
  u32_at(kA + 0x2358, joint(1));
  // Set for any kind, but of use to the late start only once the kind is 14. The state 216 and
  // frame 13 written above lie outside that case too, so a caller has to change them as well.
  u32_at(kA + 0x2D4, kSpecial14);
  // the throw's hit record and the frozen root step
  u32_at(kA + 0xDFC, 0x55);
  set(kA + 0xE00, 7.9f);
  u32_at(kA + 0xE14, 45);
  u32_at(kA + 0xE24, 3);
  set(kA + 0x6A4, 1.1f);
  set(kA + 0x6A8, -2.3f);
  set(kA + 0x6AC, 0.7f);
  set(kB + 0x1A4C, 33.5f);
  set(kB + 0x1A70, 0.45f);
  set(kB + 0x1A74, 2.35f);
  set(kB + 0x1A78, -1.65f);
  set(kB + 0x2174, 0.3f);
  set(kB + 0x2178, 5.7f);
  set(kB + 0x217C, -0.9f);
  set(kA + 0x2174, -0.3f);
  set(kA + 0x2178, 1.7f);
  set(kA + 0x217C, 0.9f);
  // kind attributes: the rate flags and the victim's weight attribute
  u8_at(kAttrA + 0x180, 0x00);
  set(kAttrB + 0x88, 1.07f);
  set(kAttrA + 0x88, 0.93f);
  set(kB + 0x198, 2.5f);
  set(kA + 0x198, 1.8f);
  // kind 14's late-start window
  set(kSpecial14 + 0x124, 4.0f);
  set(kSpecial14 + 0x128, 9.0f);
  // The bytes run from 200 to 249, all above the signed range, so a signed read would turn them
  // negative. The window from 4 to 9 reaches indexes 0 to 4.
  for (u32 i = 0; i < 8; ++i) u8_at(kSpecial14 + 0x12C + i, u8(200 + 7 * i));
  // the tether item
  u32_at(kItemGObj + 0x2C, kItem);
  // The item is complete here, but neither fighter's +0x2238 is set to it in this constructor.
  u32_at(kItem + 0xDE0, joint(22));
  // common data
  common(0x64, 0.37f);
  common(0x98, 0.6625f);
  common(0xAC, 0.6875f);
  common(0xB0, -0.6875f);
  common(0x10C, 0.73f);
  // The horizontal and vertical limits of the hold-distance check.
  common(0x34C, 4.5f);
  common(0x350, 3.25f);
  // An integer among floats, so it is written as a raw word.
  u32_at(kCommonData + 0x348, 7);
  // The release speeds: +0x370 along the ground, +0x374 and +0x378 for the two air components.
  common(0x370, 1.7f);
  common(0x374, 1.3f);
  common(0x378, 2.1f);
  common(0x37C, 0.11f);
  // the common hit's descriptor: its +0x8 word, +0xC damage, +0x20 angle, +0x30 attribute
  for (u32 i = 0; i < 0x40; i += 4) u32_at(kCommonData + 0x380 + i, 0x01010101u * (i + 1));
  // Must follow the fill loop, which would overwrite it. The fill gives each word its own repeated
  // byte, such as 0x05050505 at +0x384, so a read from a wrong offset shows.
  u32_at(kCommonData + 0x388, 0x66);
  set(kCommonData + 0x38C, 11.5f);
  u32_at(kCommonData + 0x3A0, 361);
  u32_at(kCommonData + 0x3B0, 4);
  // answers
  answer(kFramesLeft, 1);
  // None of these factors is 1, so leaving one out of a product changes the result.
  answer_f(kDefense, 0.95f);
  answer_f(kAttack, 1.05f);
  answer_f(kMatchRatio, 1.1f);
  answer_f(kKnockback, 83.7f);
  u32_at(kA + 0x21A0, kAnimCallback);
}

}  // namespace korv::game::grab_lockstep
