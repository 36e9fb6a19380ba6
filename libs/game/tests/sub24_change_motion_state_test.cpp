// The fighter's action-state change: every call at its guest return
// address, in order, for a change that releases everything the old state
// held and starts an animation with motion and a part snap; and a change
// that keeps everything and starts no animation.
#include <gtest/gtest.h>

#include <utility>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

// Drives the state change at kChange on a prepared fighter whose outside calls are all stubbed,
// then checks the calls made and the fields left behind. The fixture's constructor builds the
// state, animation, blend and part tables; each test adjusts the fighter and calls change(), which
// loads the argument registers and runs the guest address. Stubs log target, return address and
// arguments. That log grows through a whole test, so tests that loop compare its size before and
// after each change. A stub set later in a test takes the place of the constructor's.
constexpr u32 kChange = 0x800693AC;
constexpr u32 kMtxDirty = 0x803732E8, kQueueFlush = 0x80067624, kAttackOff = 0x8007AFF8, kHammer = 0x8007C114,
              kHurtA = 0x8007B62C, kHurtB = 0x8007B0C0, kHurtC = 0x8007B4E0, kPartsOff = 0x80074A8C,
              kAnimOff = 0x80070654, kParasol = 0x8007E994, kParasolSet = 0x8007E83C, kAnimA = 0x80070F28,
              kAnimB = 0x80070E74, kRumbleStop = 0x8007ECD4, kCollA = 0x8007B6EC, kCollB = 0x8007B760,
              kE2F4 = 0x8007E2F4, kFloorSkip = 0x8004CBF4, kDEEA8 = 0x800DEEA8, kShowHeld = 0x8007F578,
              kC0134 = 0x800C0134, kEffectsOff = 0x8007DB24, kRemoveAll = 0x80371590, kSlotNotice = 0x8003FE1C,
              kSlotGround = 0x80040330, kF884 = 0x80088884, kF8E0 = 0x800888E0, kF7CC = 0x800887CC,
              kRotX = 0x8007592C, kRotY = 0x80075AF0, kRotZ = 0x80075CB4, kAttackId = 0x800890D0,
              kMoveInfo = 0x800895E0, kColourAnim = 0x800C8B2C, kSlotMove = 0x80037C60, kBlendSetUp = 0x8009E7B4,
              kAnimLoad = 0x80085CD8, kSourceColl = 0x8007B8CC, kAnimStart = 0x8006EBE8, kAnimStep = 0x8006E9B4,
              kSetRotation = 0x8007584C, kScriptResume = 0x8007349C, kScriptFrame = 0x80073354,
              kScriptPrep = 0x800C0408, kScriptStart = 0x80073240, kAnimStop = 0x80070758,
              kClampGroundVel = 0x8007CC78;
constexpr u32 kLeaveState = 0x80123400;
// The blocks are 0x10000 apart. Common entry 340, the highest one filled in, starts at 340 * 32 =
// 0x2A80, well short of the next block.
constexpr u32 kCommonTable = 0x80860000, kKindTable = 0x80870000, kAnimEntries = 0x80880000,
              kBlendEntries = 0x80890000, kParts = 0x808A0000, kJointA = 0x808B0000, kJointB = 0x808C0000,
              kOldJoints = 0x808D0000, kAnimJoint2 = 0x808E0000;
constexpr u32 kRotYFactor = 0x804D8270;

struct ChangeMotionState : FighterFixture, ::testing::Test {
  ChangeMotionState() {
    // These stubs only log the call. kParasol, kMoveInfo and kAnimStep are left out because the
    // change depends on what they return or write, so they get stubs of their own below.
    stub_all({kMtxDirty, kQueueFlush, kAttackOff, kHammer, kHurtA, kHurtB, kHurtC, kPartsOff, kAnimOff, kParasolSet,
              kAnimA, kAnimB, kRumbleStop, kCollA, kCollB, kE2F4, kFloorSkip, kDEEA8, kShowHeld, kC0134, kEffectsOff,
              kRemoveAll, kSlotNotice, kSlotGround, kF884, kF8E0, kF7CC, kRotX, kRotY, kRotZ, kAttackId,
              kColourAnim, kSlotMove, kBlendSetUp, kAnimLoad, kSourceColl, kAnimStart, kSetRotation,
              kScriptResume, kScriptFrame, kScriptPrep, kScriptStart, kAnimStop, kClampGroundVel, kLeaveState,
              kAssert});
    // The answer 3 is neither 0xFFFFFFFF nor 6, so the change asks a second time and then calls
    // kParasolSet with 6.
    f.stub(kParasol, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
    // The move word's second byte asks for both colour animations.
    f.stub(kMoveInfo, [](rt::Cpu& c) { rt::write8(c, kFighter + 0x2071, 0x06); });
    // The animation step leaves motion speeds the state change then seeds from.
    f.stub(kAnimStep, [](rt::Cpu& c) {
      // The two speeds differ so that the final velocity shows which of them was applied last.
      rt::write32(c, kFighter + 0x6AC, std::bit_cast<u32>(2.5f));
      rt::write32(c, kFighter + 0x6E0, std::bit_cast<u32>(1.5f));
    });
    // Multiplied by the facing of -1 set below, this gives the -0.5 that the first test expects
    // kRotY to receive.
    f.set_f64(kRotYFactor, 0.5);
    f.set_u32(kCommon + 0x134, 0x11223344);
    // The halves differ so that the 16-bit store into x2098 shows which one was taken; the first
    // test expects the low half, 0x5555.
    f.set_u32(kCommon + 0x4CC, 0xAAAA5555);
    f.set_u32(kCommon + 0x814, 0);
    // Ids below 341 index the common table. Higher ones index the kind table after 341 is
    // subtracted, so 343 gives entry 2.
    set_word(fighter::common_state_count, 341);
    set_word(fighter::common_state_table, kCommonTable);
    set_word(fighter::kind_state_table, kKindTable);
    set_word(fighter::kind_data_0c, kAnimEntries);
    set_word(fighter::kind_data_10, kBlendEntries);
    set_word(fighter::kind, 9);
    set_byte(fighter::player_slot, 2);
    // Facing left as -1 makes a missing multiplication by the facing show up as a wrong sign.
    set_field(fighter::facing_dir, -1.0f);
    set_field(fighter::cur_pos, 1.0f);
    set_field(fighter::cur_pos + 4, 2.0f);
    set_field(fighter::cur_pos + 8, 3.0f);
    set_word(fighter::move_info, 0x0BADF00D);
    // The first test expects this 7.0 as an argument of kSlotGround and 0 in the field afterwards,
    // so it has to be read before it is cleared.
    set_field(fighter::x2140, 7.0f);
    set_word(fighter::anim_jobj_2, kAnimJoint2);
    // Kind state 343 = kind table entry 2: animation 3, move word, attack
    // byte, flags 0xC0, callbacks.
    const u32 entry = kKindTable + 2 * 32;
    f.set_u32(entry, 3);
    f.set_u32(entry + 4, 0x12345678);
    f.set_u8(entry + 8, 0x2A);
    f.set_u8(entry + 9, 0xC0);
    // The five callbacks fill the entry from 0x0C to its end at 0x20, in the order animation,
    // input, physics, map, camera. Their values are 0x10 apart, so two swapped slots would be
    // noticed.
    for (u32 i = 0; i < 5; ++i) f.set_u32(entry + 0x0C + 4 * i, 0x80100010 + 0x10 * i);
    // Animation entries are 24 bytes, so entry 3 starts at 72. Its word at 0x0C ends up in
    // script_ptr and the one at 0x10 in anim_flags.
    f.set_u32(kAnimEntries + 3 * 24 + 0x0C, 0x80990000);
    f.set_u32(kAnimEntries + 3 * 24 + 0x10, 0x84000000);
    // Blend entries are 2 bytes, so entry 3 is at offset 6. The 7 is the blend length used when
    // the caller passes 0.
    f.set_u8(kBlendEntries + 3 * 2, 7);
    // Common state 5: no animation.
    f.set_u32(kCommonTable + 5 * 32, 0xFFFFFFFF);
    // Model part 1 for the snap: main joint A, joint B.
    set_word(fighter::parts, kParts);
    // Part entries are 16 bytes, with joint A first and joint B 4 bytes later, so part 1 begins at
    // offset 16.
    f.set_u32(kParts + 16, kJointA);
    f.set_u32(kParts + 20, kJointB);
    // Joint B gets four rotation words and three position words, each with its own value, so that
    // the snap onto joint A can be checked word by word.
    for (u32 i = 0; i < 4; ++i) f.set_u32(kJointB + 0x1C + 4 * i, 0x3F000000 + i);
    for (u32 i = 0; i < 3; ++i) f.set_u32(kJointB + 0x38 + 4 * i, 0x40000000 + i);
    (void)kOldJoints;
  }
  // Integer and floating-point arguments are counted separately in the guest's calling convention,
  // so the object, id, keep mask and a zero go in r3 to r6 while start, rate and blend go in f1 to
  // f3.
  void change(u32 id, u32 keep, f64 start, f64 rate, f64 blend) {
    cpu().regs.gpr[3] = kGObj;
    cpu().regs.gpr[4] = id;
    cpu().regs.gpr[5] = keep;
    cpu().regs.gpr[6] = 0;
    cpu().regs.fpr[1].ps0 = start;
    cpu().regs.fpr[2].ps0 = rate;
    cpu().regs.fpr[3].ps0 = blend;
    f.call(kChange);
  }
  // Pairing each target with its return address tells apart several calls to one function, such as
  // the five to kRumbleStop. The return address is that of the instruction after the call, so
  // 0x80069498 belongs to a call at 0x80069494.
  std::vector<std::pair<u32, u32>> calls_with_returns() const {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : f.calls()) out.emplace_back(c.target, c.lr);
    return out;
  }
  // Finds the first logged call to the target. Where a later call matters, as with the second
  // kColourAnim, the tests index f.calls_to instead.
  const testing::StubCall& only(u32 target) {
    const auto& all = f.calls();
    const auto it = std::find_if(all.begin(), all.end(), [&](const testing::StubCall& c) { return c.target == target; });
    EXPECT_NE(it, all.end()) << std::hex << target;
    return *it;
  }
};

TEST_F(ChangeMotionState, ReleasingEverythingOnTheGroundCallsEachServiceAtItsReturnAddress) {
  set_word(fighter::ground_or_air, 0);
  // The 0x2219, x1988 and 0x221A values are the same in the keep-everything test, where
  // kAttackOff, kHammer, kHurtA, kHurtB, kPartsOff and kAnimOff are not called. These values alone
  // therefore do not bring about those releases.
  set_byte(0x2219, 0x10 | 0x08 | 0x80);
  set_word(fighter::x1988, 1);
  set_byte(0x221A, 0x04 | 0x02);
  set_byte(0x221D, 0x20);
  set_byte(0x221E, 0x01);
  set_byte(0x2221, 0x40 | 0x08);
  set_word(fighter::item_guard_word, 5);
  set_byte(0x2220, 0x08);
  set_byte(0x221C, 0x02);
  set_byte(0x221F, 0x08);
  set_word(fighter::x20A0, 0x80AB0000);
  set_byte(0x2227, 0x08);
  set_word(fighter::last_attacker_timer, 0xFFFFFFFF);
  set_byte(0x2226, 0x08);
  set_word(fighter::cb_leave_state, kLeaveState);
  set_word(fighter::cb_anim, 0x80555550);
  set_word(fighter::anim_id, 44);
  u32 seen_cb_anim = 0, seen_anim_id = 0, seen_state = 0;
  // The values are captured during the callback because the change later overwrites cb_anim and
  // anim_id, and nothing read afterwards could show the order.
  f.stub(kLeaveState, [&](rt::Cpu& c) {
    seen_cb_anim = rt::read32(c, kFighter + fighter::cb_anim);
    seen_anim_id = rt::read32(c, kFighter + fighter::anim_id);
    seen_state = rt::read32(c, kFighter + fighter::motion_state_id);
  });
  // These flags belong to the old animation. The change replaces the whole word with entry 3's
  // 0x84000000, but the part snap still takes place.
  set_word(fighter::anim_ready, 1);
  set_byte(fighter::anim_flags, 0x80);
  f.set_u16(kFighter + fighter::anim_flags + 2, 0x0040);
  // A keep mask of 0 keeps nothing. Start 4, rate 1 and blend 5 are all different, so mixed-up
  // arguments would show.
  change(343, 0, 4.0, 1.0, 5.0);

  // The whole list is compared, so an extra, missing or reordered call fails, and so does one made
  // from a different place.
  const std::vector<std::pair<u32, u32>> want = {
      {kMtxDirty, 0x80069498},    {kQueueFlush, 0x800694A4},  {kAttackOff, 0x800694C0},  {kHammer, 0x800694D4},
      {kHurtA, 0x80069504},       {kHurtB, 0x8006951C},       {kHurtC, 0x80069530},      {kPartsOff, 0x8006954C},
      {kAnimOff, 0x80069568},     {kParasol, 0x80069588},     {kParasol, 0x80069598},    {kParasolSet, 0x800695B0},
      {kAnimA, 0x800695B8},       {kAnimB, 0x800695C0},       {kRumbleStop, 0x800695CC}, {kRumbleStop, 0x800695D8},
      {kRumbleStop, 0x800695E4},  {kRumbleStop, 0x800695F8},  {kRumbleStop, 0x80069604}, {kCollA, 0x80069620},
      {kCollB, 0x80069630},       {kE2F4, 0x8006964C},        {kFloorSkip, 0x80069838},  {kDEEA8, 0x80069840},
      {kC0134, 0x800698DC},       {kEffectsOff, 0x800698F8},  {kRemoveAll, 0x80069910},  {kSlotNotice, 0x800699A0},
      {kSlotGround, 0x800699D0},  {kF884, 0x80069A24},        {kF8E0, 0x80069A2C},       {kF7CC, 0x80069A34},
      {kRotX, 0x80069AAC},        {kRotY, 0x80069AC8},        {kRotZ, 0x80069AD8},       {kAttackId, 0x80069B64},
      {kMoveInfo, 0x80069B70},    {kColourAnim, 0x80069BA8},  {kColourAnim, 0x80069BC4}, {kLeaveState, 0x80069BDC},
      {kSlotMove, 0x80069BF8},    {kBlendSetUp, 0x80069CD8},  {kAnimLoad, 0x80069D18},   {kAnimStart, 0x80069D8C},
      {kAnimStep, 0x80069D94},    {kAnimStep, 0x80069E88},    {kMtxDirty, 0x80069F68},   {kSetRotation, 0x80069FB0},
      {kScriptFrame, 0x8006A0C0}};
  EXPECT_EQ(calls_with_returns(), want);

  // The leave callback still sees the old slots and animation, the new id.
  EXPECT_EQ(seen_cb_anim, 0x80555550u);
  EXPECT_EQ(seen_anim_id, 44u);
  EXPECT_EQ(seen_state, 343u);
  // Arguments.
  EXPECT_EQ(f.calls()[0].arg(3), kRoot);
  EXPECT_EQ(only(kQueueFlush).arg(4), kFighter + 0x60C);
  EXPECT_EQ(only(kHurtA).arg(4), 0u);
  EXPECT_EQ(only(kParasolSet).arg(4), 6u);
  // The ids are in call order. With everything kept, only the first three of these five call sites
  // are reached.
  const std::vector<u32> rumbles = {7, 8, 36, 1, 25};
  const auto stops = f.calls_to(kRumbleStop);
  for (size_t i = 0; i < stops.size(); ++i) EXPECT_EQ(stops[i].arg(4), rumbles[i]);
  EXPECT_EQ(only(kCollB).arg(4), 0x11223344u);
  EXPECT_EQ(only(kE2F4).arg(3), kFighter);
  EXPECT_EQ(only(kFloorSkip).arg(3), kFighter + 0x6F0);
  EXPECT_EQ(only(kRemoveAll).arg(3), 0x80AB0000u);
  EXPECT_EQ(only(kSlotNotice).arg(3), 2u);
  EXPECT_EQ(only(kSlotNotice).arg(4), 1u);
  EXPECT_EQ(only(kSlotGround).farg(1), 7.0);
  EXPECT_EQ(only(kRotY).farg(1), -0.5);
  EXPECT_EQ(only(kAttackId).arg(4), 0x2Au);
  EXPECT_EQ(only(kMoveInfo).arg(4), 0x12345678u);
  EXPECT_EQ(f.calls_to(kColourAnim)[1].arg(4), 127u);
  EXPECT_EQ(only(kLeaveState).arg(3), kGObj);
  EXPECT_EQ(only(kSlotMove).arg(4), 0x0BADF00Du);
  // Animation 3 times 2 bytes per blend entry gives the offset 6.
  EXPECT_EQ(only(kBlendSetUp).arg(4), kBlendEntries + 6);
  EXPECT_EQ(only(kAnimLoad).arg(4), kFighter);
  EXPECT_EQ(only(kAnimLoad).arg(5), 3u);
  const auto& start = only(kAnimStart);
  // A start other than 0 begins one rate step early, 4 - 1 = 3, and the kAnimStep call that
  // follows brings the animation up to the requested frame.
  EXPECT_EQ(start.farg(1), 3.0);
  EXPECT_EQ(start.farg(2), 1.0);
  EXPECT_EQ(start.farg(3), 5.0);
  EXPECT_EQ(f.calls_to(kMtxDirty)[1].arg(3), kJointA);
  const auto& rot = only(kSetRotation);
  EXPECT_EQ(rot.arg(3), kJointA);
  // The rotation is handed over through a copy in the change's own 160-byte stack frame, at
  // offsets 52 to 64. The frame has been released by now, but its bytes are still in guest memory.
  EXPECT_EQ(rot.arg(4), rot.sp + 52);
  EXPECT_EQ(rt::read32(cpu(), rot.sp + 52), 0x3F000000u);
  EXPECT_EQ(rt::read32(cpu(), rot.sp + 64), 0x3F000003u);
  EXPECT_EQ(rot.sp, testing::kStackTop - 160);

  // Stores.
  EXPECT_EQ(word(fighter::motion_state_id), 343u);
  EXPECT_EQ(field(fighter::spawn_facing_dir), -1.0f);
  // This is the middle coordinate of cur_pos; using 1, 2 and 3 for the three makes it
  // identifiable.
  EXPECT_EQ(f32_at(kRoot + 0x3C), 2.0f);
  // The last of joint B's three position words, copied to the same offset in joint A.
  EXPECT_EQ(rt::read32(cpu(), kJointA + 0x40), 0x40000002u);
  EXPECT_EQ(word(fighter::item_guard_word), 0u);
  EXPECT_EQ(byte(0x2220) & 0x08, 0);
  EXPECT_EQ(byte(0x2221) & 0x48, 0);
  EXPECT_EQ(byte(0x221C) & 0x02, 0);
  EXPECT_EQ(rt::read16(cpu(), kFighter + fighter::x2098), 0x5555u);
  EXPECT_EQ(word(fighter::x222C), 1u);
  EXPECT_EQ(word(fighter::x213C), 0xFFFFFFFFu);
  EXPECT_EQ(word(fighter::x2180), 6u);
  EXPECT_EQ(field(fighter::x2140), 0.0f);
  EXPECT_EQ(byte(0x2227) & 0x08, 0);
  EXPECT_EQ(byte(fighter::x2100), 0xFF);
  EXPECT_EQ(field(fighter::x0100), -1.0f);
  // The timer was set to 0xFFFFFFFF above, so the 1 must have been written by the change.
  EXPECT_EQ(word(fighter::last_attacker_timer), 1u);
  EXPECT_EQ(byte(0x2225) & 0x30, 0x30);
  EXPECT_EQ(byte(0x221E) & 0x18, 0x18);
  EXPECT_EQ(word(fighter::cb_leave_state), 0u);
  EXPECT_EQ(word(fighter::anim_id), 3u);
  EXPECT_EQ(word(fighter::anim_flags), 0x84000000u);
  EXPECT_EQ(word(fighter::script_ptr), 0x80990000u);
  EXPECT_EQ(word(fighter::script_aux), 0u);
  EXPECT_EQ(field(fighter::anim_frame), 3.0f);
  // The script timer is the negated start frame, without the one-step shift that anim_frame has.
  EXPECT_EQ(field(fighter::script_timer), -4.0f);
  EXPECT_EQ(field(fighter::pulse_value), 1.0f);
  // Seeded from anim_motion_b last (1.5 x facing), after anim_motion_a.
  EXPECT_EQ(field(fighter::self_vel), -1.5f);
  EXPECT_EQ(field(fighter::ground_vel), -1.5f);
  EXPECT_EQ(word(fighter::cb_anim), 0x80100010u);
  EXPECT_EQ(word(fighter::cb_input), 0x80100020u);
  EXPECT_EQ(word(fighter::cb_physics), 0x80100030u);
  EXPECT_EQ(word(fighter::cb_map), 0x80100040u);
  EXPECT_EQ(word(fighter::cb_camera), 0x80100050u);
  // The guest stack pointer must be back where it began once the change returns.
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(ChangeMotionState, KeepingEverythingInTheAirStartsNoAnimation) {
  set_word(fighter::ground_or_air, 1);
  set_byte(0x2219, 0x10 | 0x08 | 0x80);
  set_word(fighter::x1988, 1);
  set_byte(0x221A, 0x04 | 0x02);
  set_byte(0x221C, 0x02);
  // Both x20A0 and x2098 hold nonzero values so that the checks below can tell a kept field from a
  // cleared one.
  set_word(fighter::x20A0, 0x80AB0000);
  set_word(fighter::x2098, 0x12340000);
  set_byte(fighter::anim_flags, 0x04);
  set_field(fighter::attr_ground_vel_limit, 9.0f);
  // These five callbacks are cleared even when every keep bit is set, so they start out nonzero to
  // make the clearing visible.
  for (const u32 cb : {fighter::cb_attack_hit, fighter::cb_shield_hit, fighter::cb_enter_hitlag,
                       fighter::cb_take_damage, fighter::cb_detect})
    set_word(cb, 0x80777777);
  change(5, 0xFFFFFFFF, 2.0, 1.0, 0.0);

  // With no animation to play, the list ends in two kAnimStop calls and the velocity clamp, and
  // has no load, start, step or script call.
  const std::vector<std::pair<u32, u32>> want = {
      {kMtxDirty, 0x80069498},   {kQueueFlush, 0x800694A4}, {kHurtC, 0x80069530},      {kAnimA, 0x800695B8},
      {kAnimB, 0x800695C0},      {kRumbleStop, 0x800695CC}, {kRumbleStop, 0x800695D8}, {kRumbleStop, 0x800695E4},
      {kE2F4, 0x8006964C},       {kFloorSkip, 0x80069838},  {kDEEA8, 0x80069840},      {kShowHeld, 0x80069884},
      {kRotX, 0x80069AAC},       {kRotY, 0x80069AC8},       {kRotZ, 0x80069AD8},       {kAttackId, 0x80069B64},
      {kMoveInfo, 0x80069B70},   {kAnimStop, 0x8006A0FC},   {kAnimStop, 0x8006A104},   {kClampGroundVel, 0x8006A138}};
  EXPECT_EQ(calls_with_returns(), want);
  EXPECT_EQ(f.calls_to(kAnimStop)[0].arg(3), kRoot);
  EXPECT_EQ(f.calls_to(kAnimStop)[1].arg(3), kAnimJoint2);
  EXPECT_EQ(only(kClampGroundVel).farg(1), 9.0);
  EXPECT_EQ(word(fighter::anim_id), 0xFFFFFFFFu);
  EXPECT_EQ(word(fighter::anim_flags), 0u);
  EXPECT_EQ(word(fighter::script_ptr), 0u);
  EXPECT_EQ(byte(0x221C) & 0x02, 0x02);
  EXPECT_EQ(word(fighter::x2098), 0x12340000u);
  EXPECT_EQ(word(fighter::x20A0), 0x80AB0000u);
  EXPECT_EQ(field(fighter::x0100), 0.0f);
  EXPECT_EQ(word(fighter::x222C), 0u);
  // The frame is still worked out as 2 - 1 = 1, although no animation is started.
  EXPECT_EQ(field(fighter::anim_frame), 1.0f);
  for (const u32 cb : {fighter::cb_attack_hit, fighter::cb_shield_hit, fighter::cb_enter_hitlag,
                       fighter::cb_take_damage, fighter::cb_detect})
    EXPECT_EQ(word(cb), 0u) << std::hex << cb;
  // Only the first word of common entry 5 was filled in, so its callback slots are zero.
  EXPECT_EQ(word(fighter::cb_anim), 0u);
}

TEST_F(ChangeMotionState, StartFrameAndBlendRules) {
  struct Case {
    const char* what;
    f64 start, blend;
    u32 anim_ready, keep;
    bool started;
    f64 want_f1, want_f2, want_f3;
    std::vector<u32> script;
  };
  // All cases use rate 1.5. A start of 0 is passed on unshifted, and the script is prepared and
  // started afresh. A start of 6 becomes 6 - 1.5 = 4.5, and the script is brought to that frame
  // instead. Blend 0 takes the table's 7, and -1 becomes 0. Keep bit 0x4000 selects kScriptResume.
  // Bit 0x200000 leaves the start at 6 and passes a rate of 0. When anim_ready is 0 the script
  // call is still made, and the three wanted arguments go unused.
  const Case cases[] = {
      {"from the start, default blend", 0.0, 0.0, 1, 0, true, 0.0, 1.5, 7.0, {kScriptPrep, kScriptStart}},
      {"unset blend asks for none", 0.0, -1.0, 1, 0, true, 0.0, 1.5, 0.0, {kScriptPrep, kScriptStart}},
      {"mid-animation", 6.0, 2.0, 1, 0, true, 4.5, 1.5, 2.0, {kScriptFrame}},
      {"not ready: no start", 6.0, 2.0, 0, 0, false, 0, 0, 0, {kScriptFrame}},
      {"script resumed", 6.0, 2.0, 1, 0x4000, true, 4.5, 1.5, 2.0, {kScriptResume}},
      {"pulse replaces the rate", 6.0, 2.0, 1, 0x200000, true, 6.0, 0.0, 2.0, {kScriptFrame}},
  };
  set_word(fighter::ground_or_air, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    set_word(fighter::anim_ready, c.anim_ready);
    // The log still holds the calls of earlier cases, so only entries from this index on belong to
    // this one.
    const size_t before = f.calls().size();
    change(343, c.keep, c.start, 1.5, c.blend);
    std::vector<u32> script;
    std::vector<testing::StubCall> starts;
    for (size_t i = before; i < f.calls().size(); ++i) {
      const auto& call = f.calls()[i];
      if (call.target == kScriptPrep || call.target == kScriptStart || call.target == kScriptFrame ||
          call.target == kScriptResume)
        script.push_back(call.target);
      if (call.target == kAnimStart) starts.push_back(call);
    }
    EXPECT_EQ(script, c.script);
    // This has to stop the test on a mismatch, because starts[0] is read next.
    ASSERT_EQ(starts.size(), c.started ? 1u : 0u);
    if (c.started) {
      EXPECT_EQ(starts[0].farg(1), c.want_f1);
      EXPECT_EQ(starts[0].farg(2), c.want_f2);
      EXPECT_EQ(starts[0].farg(3), c.want_f3);
      // Starting from 0 and starting partway are separate call sites in the change, and the return
      // address shows which one ran.
      EXPECT_EQ(starts[0].lr, c.start == 0.0 ? 0x80069E78u : 0x80069D8Cu);
    }
    // For a start of 0 the negated value is -0.0, which compares equal to 0.0, so either sign of
    // zero passes.
    EXPECT_EQ(field(fighter::script_timer), f32(-c.start));
    // anim_frame uses the caller's rate even under the pulse.
    EXPECT_EQ(field(fighter::anim_frame), f32(c.start - 1.5));
    EXPECT_EQ(byte(0x2223) & 0x80, c.keep == 0x200000 ? 0x80 : 0);
    if (c.keep == 0x200000) {
      EXPECT_EQ(byte(fighter::pulse_timer), 20);
    }
    // The pulse bit is cleared by hand so that a following case cannot inherit it.
    set_byte(0x2223, 0);
  }
}

TEST_F(ChangeMotionState, StateIdsPickTheCommonOrTheKindTable) {
  // 340 is the last common id and 341 the first kind id, which lands on kind entry 0. Both entries
  // name no animation, and their input callbacks at 0x10 differ to show which table was read.
  f.set_u32(kCommonTable + 340 * 32, 0xFFFFFFFF);
  f.set_u32(kCommonTable + 340 * 32 + 0x10, 0x80200000);
  f.set_u32(kKindTable, 0xFFFFFFFF);
  f.set_u32(kKindTable + 0x10, 0x80300000);
  for (const auto& [id, input] : {std::pair{340u, 0x80200000u}, std::pair{341u, 0x80300000u}}) {
    SCOPED_TRACE(id);
    change(id, 0x20000000, 0.0, 1.0, 0.0);
    EXPECT_EQ(word(fighter::cb_input), input);
  }
}

TEST_F(ChangeMotionState, FallingIdsOutsideTheAttackRangeResetX196C) {
  // The ids sit on both sides of each end of the range 14 to 17, and 0xFFFFFFFF is -1 when read as
  // signed.
  for (const u32 id : {13u, 14u, 17u, 18u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(id);
    // For 0xFFFFFFFF the product wraps to -32, so this entry is written at 0x8085FFE0, just below
    // the table.
    f.set_u32(kCommonTable + id * 32, 0xFFFFFFFF);
    // The field is set again for every id, since a zero left by the previous id would otherwise
    // pass as a reset.
    set_field(fighter::x196C, 3.0f);
    change(id, 0x20000000, 0.0, 1.0, 0.0);
    EXPECT_EQ(field(fighter::x196C), id >= 14 && id <= 17 ? 3.0f : 0.0f);
  }
}

TEST_F(ChangeMotionState, ParasolIsCheckedOnceWhenAbsentAndLeftAtSix) {
  for (const u32 status : {0xFFFFFFFFu, 6u}) {
    SCOPED_TRACE(status);
    f.stub(kParasol, [status](rt::Cpu& c) { c.regs.gpr[3] = status; });
    const size_t asked = f.calls_to(kParasol).size(), set = f.calls_to(kParasolSet).size();
    change(5, 0x20000000, 0.0, 1.0, 0.0);
    // An answer of 0xFFFFFFFF ends the matter after one call. An answer of 6 leads to a second
    // call, which finds 6 already in place, so nothing is set.
    EXPECT_EQ(f.calls_to(kParasol).size() - asked, status == 6 ? 2u : 1u);
    EXPECT_EQ(f.calls_to(kParasolSet).size(), set);
  }
}

TEST_F(ChangeMotionState, RootJointMatrixIsMarkedDirtyOnlyWhenTheEngineWould) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  // Either 0x02000000 or 0x40 alone prevents the call, but 0x40 together with 0x00800000 allows it
  // again.
  for (const Case& c : {Case{0, true}, Case{0x02000000, false}, Case{0x40, false}, Case{0x00800040, true}}) {
    SCOPED_TRACE(c.flags);
    f.set_u32(kRoot + 0x14, c.flags);
    const size_t before = f.calls_to(kMtxDirty).size();
    // State 5 has no animation and so no part snap, which would add a kMtxDirty call of its own
    // for joint A.
    change(5, 0x20000000, 0.0, 1.0, 0.0);
    EXPECT_EQ(f.calls_to(kMtxDirty).size() - before, c.dirty ? 1u : 0u);
  }
}

// The guest assertion does not return; the stand-in stops the run there.
struct GuestAssert {};

TEST_F(ChangeMotionState, FighterWithoutRootJointAsserts) {
  // The word at 0x28 of the object is its root joint pointer, set to null here.
  f.set_u32(kGObj + 0x28, 0);
  f.stub(kAssert, [](rt::Cpu&) { throw GuestAssert{}; });
  EXPECT_THROW(change(5, 0, 0.0, 1.0, 0.0), GuestAssert);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D3A00u);
  // The numbers 916 here and 979 in the next test, together with the return addresses, tell the
  // two assertions apart.
  EXPECT_EQ(asserts[0].arg(4), 916u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D3A08u);
  EXPECT_EQ(asserts[0].lr, 0x80069410u);
  // The new id is stored before the root joint is checked, so it is already visible when the
  // assertion fires.
  EXPECT_EQ(word(fighter::motion_state_id), 5u);
}

TEST_F(ChangeMotionState, MissingPartJointAsserts) {
  // With anim_ready at 0 no animation is started, yet the part snap is still reached through the
  // 0x0040 flag set below.
  set_word(fighter::anim_ready, 0);
  set_byte(fighter::anim_flags, 0);
  f.set_u16(kFighter + fighter::anim_flags + 2, 0x0040);
  // Clears only joint B of part 1; joint A stays valid, so the assertion must come from the
  // missing joint B.
  f.set_u32(kParts + 20, 0);
  f.stub(kAssert, [](rt::Cpu&) { throw GuestAssert{}; });
  EXPECT_THROW(change(343, 0, 0.0, 1.0, 0.0), GuestAssert);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(4), 979u);
  EXPECT_EQ(asserts[0].lr, 0x80069EC4u);
}

}  // namespace
}  // namespace korv::game::sub24
