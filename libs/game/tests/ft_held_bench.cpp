#include "ft_held_bench.h"

#include <string>
#include <tuple>

#include "lockstep_expect.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_held_pulled();
const korv::testing::GuestCode& guest_code_ft_held_wait();
const korv::testing::GuestCode& guest_code_ft_held_cut();
const korv::testing::GuestCode& guest_code_ft_thrown_victim();
const korv::testing::GuestCode& guest_code_ft_thrown_landing();

namespace korv::game::held_bench {
namespace {

// The enumerator's position is its word's place, so mash_answer, at position 2, is read from
// kAnswers + 8. Adding an enumerator in the middle moves the later words for this reader and for
// set_answer alike.
u32 answer(rt::Cpu& c, Answer a) { return rt::read32(c, kAnswers + 4 * a); }
f32 single_at(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }
void f1_result(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }
u32 record_of(rt::Cpu& c, u32 gobj) { return rt::read32(c, gobj + 0x2C); }

void nothing(rt::Cpu&) {}
template <Answer A>
void answers(rt::Cpu& c) {
  c.regs.gpr[3] = answer(c, A);
}
template <Answer A>
void float_answers(rt::Cpu& c) {
  // The word holds a single's bit pattern and is not converted as a number: 0x3F800000 answers
  // 1.0.
  f1_result(c, std::bit_cast<f32>(answer(c, A)));
}
// The aerial and landing check chains: the K-th accepts when told.
template <Answer A, u32 K>
void accepts(rt::Cpu& c) {
  // K starts at 1 in the table, so an answer of 0 makes the whole chain refuse, while 3 lets only
  // the third aerial check return 1.
  c.regs.gpr[3] = answer(c, A) == K ? 1 : 0;
}

// The world point of a joint is kept in the joint at +0x50.
void joint_point(rt::Cpu& c) {
  // r3 is the joint and r5 the destination. The three coordinates move as raw words, so a NaN
  // placed by a test arrives with its bits unchanged.
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, c.regs.gpr[5] + i, rt::read32(c, c.regs.gpr[3] + 0x50 + i));
}
// Answers the part number plus one, so part 2 leads to entry 3 and the joint at 0x300. A caller
// that used the part number itself as the index would reach another joint.
void bone_index(rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 1; }
void init_grab(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x1A4C, bits(f32(c.regs.fpr[1].ps0))); }
void grab_mash(rt::Cpu& c) {
  const u32 timer = c.regs.gpr[3] + 0x1A4C;
  const u32 mashed = answer(c, mash_answer);
  // A timer of 5.0 with f1 at 1.0 becomes 4.0 when the answer is nonzero and stays 5.0 when it is
  // zero. The timer's address was taken from r3 beforehand, since the result replaces it below.
  if (mashed) rt::write32(c, timer, bits(single_at(c, timer) - f32(c.regs.fpr[1].ps0)));
  c.regs.gpr[3] = mashed;
}
// Takes the fighter's object in r3 and finds the record through it, unlike takes_off and lands,
// which get the record itself.
void change_state(rt::Cpu& c) {
  const u32 fp = record_of(c, c.regs.gpr[3]);
  rt::write32(c, fp + 0x10, c.regs.gpr[4]);
  rt::write32(c, fp + 0x21A8, kStateColl);
  if (const u32 situation = answer(c, situation_answer)) rt::write32(c, fp + 0xE0, situation - 1);
}
void grab_immunity(rt::Cpu& c) { rt::write16(c, c.regs.gpr[3] + 0x1A6A, u16(c.regs.gpr[4])); }
void takes_off(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0xE0, 1); }
void lands(rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0xE0, 0); }
// The hurtbox descriptor is copied out of the caller's frame, where the
// comparison sees it.
void hurtbox_init(rt::Cpu& c) {
  // Ten words go to kAnswers + 0x100, past the seventeen answer words, which end at 0x44, so the
  // copy cannot change an answer.
  for (u32 i = 0; i < 40; i += 4) rt::write32(c, kAnswers + 0x100 + i, rt::read32(c, c.regs.gpr[5] + i));
}
// Reports success each time, so a floor that fails has to come from the other floor answers or
// from the offset itself.
void floor_offset(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[5], answer(c, floor_offset_answer));
  c.regs.gpr[3] = 1;
}

struct StandIn {
  u32 addr;
  rt::HostFn fn;
  rt::ReturnKind kind;
};
constexpr rt::ReturnKind none = rt::return_kind::none, r3 = rt::return_kind::r3, f1 = rt::return_kind::f1;
// Rows that share an answer move together: both collision passes read pass_answer, and the eight
// aerial checks compare check_answer with their own number, so at most one of them accepts. The
// kind has to match the function, since it names the register the result comes back in.
const StandIn kStandIns[] = {
    {0x80033BB8, answers<player_answer>, r3},           // Player_80033BB8
    {0x80033798, answers<handicap_answer>, r3},         // Player_GetHandicap
    {0x8007DB58, nothing, none},                        // ftCommon_8007DB58
    {0x8009750C, nothing, none},                        // ftCo_8009750C
    {0x800DD168, nothing, none},                        // ftCo_800DD168
    {0x8007DBCC, init_grab, none},                      // ftCommon_InitGrab
    // Fighter_ChangeMotionState, clearing the callback words as the real one does.
    {0x800693AC, state_change_lockstep::changes_fighter_state<change_state>, none},
    {0x8006EBA4, nothing, none},                        // ftAnim_8006EBA4
    {0x8007E2FC, nothing, none},                        // ftCommon_8007E2FC
    {0x8007E2F4, grab_immunity, none},                  // ftCommon_8007E2F4
    {0x8000B1CC, joint_point, none},                    // lb_8000B1CC
    {0x8007500C, bone_index, r3},                       // ftParts_GetBoneIndex
    {0x80083C00, nothing, none},                        // ft_80083C00
    {0x8008403C, nothing, none},                        // ft_8008403C
    {0x8007D7FC, lands, none},                          // ftCommon_8007D7FC
    {0x8007D5D4, takes_off, none},                      // ftCommon_8007D5D4
    {0x8007D5BC, nothing, none},                        // ftCommon_UnlockECB
    {0x80388220, nothing, none},                        // __assert
    {0x803732E8, nothing, none},                        // TUL_JObjSetMtxDirtySub
    {0x8007584C, nothing, none},                        // ftParts_JObjSetRotation
    {0x8000C1C0, nothing, none},                        // lb_8000C1C0
    {0x8006F368, answers<constraint_answer>, r3},       // ftAnim_8006F368
    {0x8006DF0C, nothing, none},                        // ftAnim_8006DF0C
    {kStateColl, nothing, none},                        // the state's collision callback
    {0x8007DC08, grab_mash, r3},                        // ftCommon_GrabMash
    {0x8006F190, nothing, none},                        // ftAnim_SetAnimRate
    {0x800DA698, nothing, none},                        // ftCo_800DA698
    {0x8007EBAC, nothing, none},                        // ftCommon_8007EBAC
    {0x802A7840, nothing, none},                        // it_802A7840
    {0x802BAA94, nothing, none},                        // it_802BAA94
    {0x8007B0C0, nothing, none},                        // ftColl_8007B0C0
    {0x8007B5AC, hurtbox_init, none},                   // ftColl_HurtboxInit
    {0x8007F694, float_answers<scale_answer>, f1},      // ftCommon_GetModelScale
    {0x8012BAC0, float_answers<radius_answer>, f1},     // ftUv_Init_8012BAC0
    {0x8006F238, answers<frames_answer>, r3},           // ftAnim_IsFramesRemaining
    {0x800CC730, nothing, none},                        // ftCo_Fall_Enter
    {0x8007D494, nothing, none},                        // ftCommon_Fall
    {0x8007D268, nothing, none},                        // ftCommon_CalcSelfAccel_Drift
    {0x80082B78, nothing, none},                        // ftCo_AirCatchHit_Coll
    {0x8009665C, accepts<check_answer, 1>, r3},         // ftCo_SpecialAir_CheckInput
    {0x80095328, accepts<check_answer, 2>, r3},         // ftCo_80095328
    {0x800D7100, accepts<check_answer, 3>, r3},         // ftCo_800D7100
    {0x800C3B10, accepts<check_answer, 4>, r3},         // ftCo_800C3B10
    {0x80099A58, accepts<check_answer, 5>, r3},         // ftCo_80099A58
    {0x8008CD68, accepts<check_answer, 6>, r3},         // ftCo_AttackAir_CheckItemThrowInput
    {0x800D705C, accepts<check_answer, 7>, r3},         // ftCo_800D705C
    {0x800CB870, accepts<check_answer, 8>, r3},         // ftCo_800CB870
    {0x8007D92C, nothing, none},                        // ftCommon_8007D92C
    {0x80084DB0, nothing, none},                        // ft_80084DB0
    {0x8007C930, nothing, none},                        // ftCommon_CalcGroundAccel_Deaccel
    {0x8007CB74, nothing, none},                        // ftCommon_SetSelfMovementFromGroundedMovement
    {0x80083910, nothing, none},                        // ft_80083910
    {0x800841B8, nothing, none},                        // ft_800841B8
    {0x8006CFBC, nothing, none},                        // Fighter_UnkSetFlag_8006CFBC
    {0x80067BB4, nothing, none},                        // Fighter_UpdateModelScale
    {0x8000C390, nothing, none},                        // lb_8000C390
    {0x80054ED8, answers<line_ok_answer>, r3},          // mpLib_80054ED8
    {0x8005199C, answers<floor_line_answer>, r3},       // mpLib_8005199C_Floor
    {0x80054F68, answers<connected_answer>, r3},        // mpLinesConnected
    {0x8004DD90, floor_offset, r3},                     // mpLib_8004DD90_Floor
    {0x80043680, nothing, none},                        // mpColl_80043680
    {0x80043670, nothing, none},                        // mpColl_80043670
    {0x80048654, answers<pass_answer>, r3},             // mpColl_80048654
    {0x800477E0, answers<pass_answer>, r3},             // mpColl_800477E0
    {0x8007B62C, nothing, none},                        // ftColl_8007B62C
    {0x8007891C, nothing, none},                        // ftColl_8007891C
    {0x80079C70, float_answers<knockback_answer>, f1},  // ftColl_80079C70
    {0x80078710, nothing, none},                        // ftColl_80078710
    {0x8006CC30, nothing, none},                        // Fighter_UnkTakeDamage_8006CC30
    {0x8008D930, nothing, none},                        // ftCo_Damage_CalcKnockback
    {0x8008E908, nothing, none},                        // ftCo_8008E908
    {0x8007E358, nothing, none},                        // ftCommon_8007E358
    {0x8007E3EC, nothing, none},                        // ftCommon_8007E3EC
    {0x80040614, nothing, none},                        // pl_80040614
    {0x800761C8, nothing, none},                        // ftCamera_UpdateCameraBox
    {0x800762F4, nothing, none},                        // ftCamera_800762F4
    {0x8007B8CC, nothing, none},                        // ftColl_8007B8CC
    {0x8008DCE0, nothing, none},                        // ftCo_8008DCE0
    {0x8008E5A4, nothing, none},                        // ftCo_8008E5A4
    {0x80098928, accepts<tech_answer, 1>, r3},          // ftCo_80098928
    {0x8009872C, accepts<tech_answer, 2>, r3},          // ftCo_8009872C
    {0x80097D40, nothing, none},                        // ftCo_80097D40
};

void set_f32(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }

}  // namespace

HeldBench::HeldBench() {
  // The mode outlives the bench, so the destructor sets it back to kConsoleSemantics.
  ppc::set_fp_mode(GetParam());
  for (const korv::testing::GuestCode* code :
       {&guest_code_ft_held_pulled(), &guest_code_ft_held_wait(), &guest_code_ft_held_cut(),
        &guest_code_ft_thrown_victim(), &guest_code_ft_thrown_landing()})
    bench.load(*code);
  for (const char* unit : {"ftCo_CapturePulled", "ftCo_CaptureWait", "ftCo_CaptureJump", "ftCo_0DC2", "ftCo_CaptureCut",
                           "ftCo_Thrown", "ftCo_Damage"})
    bench.register_unit(std::string("vantor/ft/kinds/ftCommon/") + unit);
  for (const StandIn& s : kStandIns) bench.register_port(s.addr, s.fn, s.kind);

  rt::Cpu& c = cpu();
  rt::write32(c, 0x804D6554, kCommon);
  set_f32(c, kLiterals, 0.0f);
  set_f32(c, kLiterals + 4, 1.0f);
  rt::write64(c, kLiterals + 8, 0x4330000080000000ull);
  rt::write64(c, kLiterals + 16, std::bit_cast<u64>(1.0));
  set_f32(c, 0x804D90D0, 0.0f);
  // Object and record point at each other, at +0x2C and at word 0, so either leads to the other.
  // Sixty parts entries, 16 bytes apart, hold joints 0x100 apart, the last at offset 0x3B00, which
  // stays inside the 0x10000 between the two joint areas.
  for (const auto& [gobj, fp, parts, joints, root] :
       {std::tuple{kVictimGObj, kVictim, kVictimParts, kVictimJoints, kVictimRoot},
        std::tuple{kGrabberGObj, kGrabber, kGrabberParts, kGrabberJoints, kGrabberRoot}}) {
    rt::write32(c, gobj + 0x2C, fp);
    rt::write32(c, gobj + 0x28, root);
    rt::write32(c, fp, gobj);
    rt::write32(c, fp + 0x5E8, parts);
    for (u32 i = 0; i < 60; ++i) rt::write32(c, parts + 16 * i, joints + 0x100 * i);
  }
  set_word(0x1A58, kGrabberGObj);
  set_word(0x1A5C, kGrabberGObj);
  set_grabber_word(0x1A58, kVictimGObj);
  set_grabber_word(0x2358, kHoldJoint);
  set(0x2C, 1.0f);
  // Opposite to the victim's facing, so that taking the wrong fighter's sign shows.
  set_grabber(0x2C, -1.0f);
  // Values with bits below a single's rounding, so that a step rounded
  // otherwise, unfused or in another order shows.
  set(0x38, 1.1f);
  set(0x1A74, 3.3000002f);
  set(0x1A78, -0.70000005f);
  // The victim stands at about 10.1, 17.8, 25.5 and the grabber at 12.3, 10.4, 8.5; no value
  // repeats, so a swapped axis or fighter shows.
  for (u32 i = 0; i < 3; ++i) {
    set(0xB0 + 4 * i, 10.1f + 7.7f * f32(i));
    set_grabber(0xB0 + 4 * i, 12.3f - 1.9f * f32(i));
  }
  place_joint(kHoldJoint, 14.100001f, 20.7f, -0.3f);
  place_joint(kVictimJoints + 0x300, 11.9f, 17.300001f, 0.9f);
  set(0x894, 6.5f);
  set(0x1830, 47.3f);
  const f32 breakout[] = {90.000008f, 1.3333334f, 4.1f, 0.70000005f, 3.3f, 0.111111f};
  for (u32 i = 0; i < 6; ++i) set_common(0x354 + 4 * i, breakout[i]);
  set_common(0x36C, 0.45f);
  set_common(0x370, 1.6000001f);
  set_common(0x374, 1.2f);
  set_common(0x378, 2.7f);
  // Times the victim's 1.1 at 0x38 this makes a lift limit of about 0.935. The default hold point
  // at 20.7 is 3.4 above the grip point at 17.3, so the victim is lifted unless a test moves a
  // joint.
  set_common(0x3C4, 0.85f);
  rt::write8(c, kVictim + 0xC, 2);
  rt::write8(c, kGrabber + 0xC, 1);
}

// Writes the three words that joint_point copies out; the joint's flags at +0x14 and its
// translation at +0x38 are left alone.
void HeldBench::place_joint(u32 joint, f32 x, f32 y, f32 z) {
  set_f32(cpu(), joint + 0x50, x);
  set_f32(cpu(), joint + 0x54, y);
  set_f32(cpu(), joint + 0x58, z);
}

// Reads the byte first so that the neighbouring flags survive: mask 0x20 turns 0xC1 into 0xE1 when
// on, and 0xE1 into 0xC1 when off.
void HeldBench::set_bits(u32 offset, u8 mask, bool on) {
  const u8 b = rt::read8(cpu(), kVictim + offset);
  rt::write8(cpu(), kVictim + offset, on ? u8(b | mask) : u8(b & ~mask));
}

// The returned word is the call's result, which the snap test compares with 1 or 0. The counts map
// lives as long as the fixture, so the checks within one test share it.
u32 HeldBench::check(std::string_view what, u32 addr, std::initializer_list<u32> args) {
  return testing::expect_clean_check(bench, counts, what, addr, args);
}

}  // namespace korv::game::held_bench
