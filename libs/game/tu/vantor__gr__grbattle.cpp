// The battle stage: its floor with collision, the scenery set chosen by the
// game mode and the stage picked, the demo fight's joint positions, and the
// background that now and then swaps one scenery model for another.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ground_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/map_collision_on_inits.h"
#include "game/shared/stage_collision_pass.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grbattle {
namespace {

namespace at {
// These values are guest addresses. The calls below use them as targets, some of them name text or
// tables handed on as arguments, and kPorts uses those of this unit's own routines as its keys.
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 gm_8016B3D8 = 0x8016B3D8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_801C2CF4 = 0x801C2CF4;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C4A08 = 0x801C4A08;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grMaterial_801C94D8 = 0x801C94D8;
constexpr u32 grMaterial_801C9604 = 0x801C9604;
constexpr u32 grLib_801C96E8 = 0x801C96E8;
constexpr u32 grLib_801C9A10 = 0x801C9A10;
constexpr u32 grLib_801C9A70 = 0x801C9A70;
constexpr u32 grBattle_OnDemoInit = 0x80219C98;
constexpr u32 grBattle_OnInit = 0x80219CA4;
constexpr u32 grBattle_OnLoad = 0x80219D54;
constexpr u32 grBattle_OnStart = 0x80219D58;
constexpr u32 grBattle_80219D7C = 0x80219D7C;
constexpr u32 grBattle_80219D84 = 0x80219D84;
constexpr u32 grBattle_GObj0_Callback0 = 0x80219E6C;
constexpr u32 grBattle_GObj0_Callback1 = 0x8021A10C;
constexpr u32 grBattle_GObj0_Callback2 = 0x8021A114;
constexpr u32 grBattle_GObj0_Callback3 = 0x8021A118;
constexpr u32 grBattle_GObj6_Callback0 = 0x8021A11C;
constexpr u32 grBattle_GObj6_Callback1 = 0x8021A16C;
constexpr u32 grBattle_GObj6_Callback2 = 0x8021A174;
constexpr u32 grBattle_GObj6_Callback3 = 0x8021A198;
constexpr u32 grBattle_GObj5_Callback0 = 0x8021A19C;
constexpr u32 grBattle_GObj5_Callback1 = 0x8021A1FC;
constexpr u32 grBattle_GObj5_Callback2 = 0x8021A204;
constexpr u32 grBattle_GObj5_Callback3 = 0x8021A208;
constexpr u32 grBattle_GObj1_Callback0 = 0x8021A20C;
constexpr u32 grBattle_GObj1_Callback1 = 0x8021A264;
constexpr u32 grBattle_GObj1_Callback2 = 0x8021A26C;
constexpr u32 grBattle_GObj1_Callback3 = 0x8021A270;
constexpr u32 grBattle_GObj2_Callback0 = 0x8021A274;
constexpr u32 grBattle_GObj2_Callback1 = 0x8021A2CC;
constexpr u32 grBattle_GObj2_Callback2 = 0x8021A2D4;
constexpr u32 grBattle_GObj2_Callback3 = 0x8021A2D8;
constexpr u32 grBattle_GObj4_Callback0 = 0x8021A2DC;
constexpr u32 grBattle_GObj4_Callback1 = 0x8021A334;
constexpr u32 grBattle_GObj4_Callback2 = 0x8021A33C;
constexpr u32 grBattle_GObj4_Callback3 = 0x8021A340;
constexpr u32 grBattle_BG_Callback0 = 0x8021A344;
constexpr u32 grBattle_BG_Callback1 = 0x8021A3B4;
constexpr u32 grBattle_BG_Callback2 = 0x8021A3BC;
constexpr u32 grBattle_BG_Callback3 = 0x8021A60C;
constexpr u32 grBattle_OnTouchLine = 0x8021A610;
constexpr u32 grBattle_OnCheckShadowRender = 0x8021A618;
constexpr u32 Stage_80225194 = 0x80225194;
constexpr u32 TUL_JObjGetFlags = 0x80371CE8;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grNBa_StageCallbacks = 0x803E7DA0;
constexpr u32 lbl_803E7E6C = 0x803E7E6C;  // the failed-creation report
constexpr u32 lbl_803E7E90 = 0x803E7E90;  // the unit's file name
constexpr u32 lbl_803E7E9C = 0x803E7E9C;  // no scenery model found
constexpr u32 lbl_804D4950 = 0x804D4950;  // the joint header's file name
constexpr u32 lbl_804D4958 = 0x804D4958;  // a null joint
constexpr u32 lbl_804D4960 = 0x804D4960;  // a missing scenery model
}  // namespace at

// The unit's globals: the demo-fight mark and its yakumono_param.
constexpr u32 kDemoFight = 0x804D6AC8;
// This address holds a pointer to the parameter block, not the block itself, so param_word reads
// the pointer first and then the word at the offset.
constexpr u32 kParameterBlock = 0x804D6ACC;
constexpr u32 kStageFlags = 0x8049E754;  // stage_info +0x8C

namespace param {
// start_swap hands the word at +4 to the model that leaves and the word at +0 to the one that
// comes in; exchanging the two would swap the two effects.
constexpr u32 incoming_material = 0x00, outgoing_material = 0x04;
}

// The background's Ground fields (s32).
namespace cycle {
// These are byte offsets into the background's Ground record. incoming and outgoing hold map
// object numbers, not object pointers, so each use looks the object up again through
// Ground_GetMapGObj.
constexpr u32 state = 0xC4, incoming = 0xC8, outgoing = 0xCC, countdown = 0xD0;
// The states run in a ring: waiting, animating, swapping, then waiting again.
// grBattle_BG_Callback2 makes the moves, with start_swap making the one to kSwapping.
constexpr u32 kWaiting = 0, kAnimating = 1, kSwapping = 2;
// As an s32 this is -1, which matches no entry of kScenery, so it can mark that no swap has taken
// place yet.
constexpr u32 kNone = 0xFFFFFFFF;
// A wait is the base plus a random part below the range. A draw of 0 gives 2400 and a draw of 1199
// gives 3599 calls' worth of countdown.
constexpr u32 kWaitBase = 2400, kWaitRange = 1200;
constexpr u32 kCandidates = 0x20;  // three s16 in the frame
// These are the map objects that share scenery_on_init in kPorts. Three different numbers are
// needed, because start_swap redraws until the new model differs from the old one.
constexpr u16 kScenery[] = {1, 2, 4};
}  // namespace cycle

constexpr JointHeaderTexts kJoint{at::lbl_804D4950, at::lbl_804D4958, 0};
constexpr u32 kReportLine = 232, kSetTranslationLine = 916;
constexpr u32 kNoSceneryLine = 527, kNoOutgoingLine = 535, kNoIncomingLine = 539, kOutgoingGoneLine = 546;
// Either of these stage numbers sends grBattle_OnInit to object 5 in place of the background and
// its first scenery model.
constexpr u32 kStageWithoutCycleA = 273, kStageWithoutCycleB = 245;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;

constexpr MapObjectTable kMapObjects{at::grNBa_StageCallbacks, at::lbl_803E7E6C, at::lbl_803E7E90, kReportLine, 4};

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 param_word(Cpu& cpu, u32 offset) { return rt::read32(cpu, rt::read32(cpu, kParameterBlock) + offset); }
// The word comes back unsigned, so a test for a negative value needs a cast to i32, as the
// countdown has.
u32 field(Cpu& cpu, u32 gp, u32 offset) { return rt::read32(cpu, gp + offset); }
void set_field(Cpu& cpu, u32 gp, u32 offset, u32 value) { rt::write32(cpu, gp + offset, value); }

// ---- Stage set-up and creation ----

void grBattle_OnDemoInit(Cpu& cpu) { rt::write8(cpu, kDemoFight, 1); }

// Objects 0 and 6 are requested in every case. Between them come either 3 and 1, the background
// with its first scenery model, or 5 alone, which has no cycle. Objects 2 and 4 are not requested
// here; they come in later through start_swap.
void grBattle_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  keep_parameter_block<kBody>(cpu, kParameterBlock);
  // The two calls set separate bits of one byte, 0x0C together, and leave its other bits to
  // whoever else uses them.
  set_byte_bits(cpu, kStageFlags, 0x08);
  set_byte_bits(cpu, kStageFlags, 0x04);
  // The last template number tells apart several calls to one target inside a routine. It counts
  // in the order the calls stand, here 0 to 4 across both branches.
  call_from<kBody, at::grBattle_80219D84, 0>(cpu, {0});
  // The stage is asked for only if the first call returned 0. With 0 and stage 273 the second test
  // fails and object 5 is chosen; with 0 and stage 100 all three tests hold and the cycle is set
  // up.
  if (call_from<kBody, at::gm_8016B3D8>(cpu) == 0 &&
      call_from<kBody, at::Stage_80225194, 0>(cpu) != kStageWithoutCycleA &&
      call_from<kBody, at::Stage_80225194, 1>(cpu) != kStageWithoutCycleB) {
    call_from<kBody, at::grBattle_80219D84, 1>(cpu, {3});
    // Object 1 is the first entry of kScenery, so the first swap finds it in its search and takes
    // it as the model to send away.
    call_from<kBody, at::grBattle_80219D84, 2>(cpu, {1});
  } else {
    call_from<kBody, at::grBattle_80219D84, 3>(cpu, {5});
  }
  call_from<kBody, at::grBattle_80219D84, 4>(cpu, {6});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  call_from<kBody, at::grLib_801C9A10>(cpu);
  // The mark is cleared last because grBattle_GObj0_Callback0 reads it. A mark set by
  // grBattle_OnDemoInit thus holds during the creations above and does not carry over into the
  // next set-up.
  rt::write8(cpu, kDemoFight, 0);
}

// The created object is left in r3, and start_swap reads it there as its incoming model, with 0
// meaning that nothing was made.
void grBattle_80219D84(Cpu& cpu) { create_map_object<at::grBattle_80219D84, 32>(cpu, kMapObjects); }

// ---- Map objects ----

// Point I of the stage's joint table moved to the position saved for it.
template <u32 I>
void move_demo_point(Cpu& cpu, u32 v) {
  call_from<kBody, at::grLib_801C9A70, I>(cpu, {I, v});
  const u32 joint = call_from<kBody, at::Ground_801C2CF4, I>(cpu, {I});
  set_joint_vector3<kBody, I, I>(cpu, kJoint, joint, tul_jobj::translate, v, kSetTranslationLine, 0, 0);
}

// The floor model; in a demo fight it also moves the stage's first four
// points to the positions saved for them.
void grBattle_GObj0_Callback0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  // gobj is taken from r3 before any call, since calls pass their own arguments and results
  // through that register. v is a scratch vector in this routine's frame, filled anew for each
  // point.
  const u32 gobj = r3(cpu), v = cpu.regs.gpr[1] + 0x08;
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, gobj_user_data(cpu, gobj)), 0});
  // Outside a demo fight the animation started above is the whole of the set-up, and the joints
  // keep the places the model gives them.
  if (rt::read8(cpu, kDemoFight) == 0) return;
  move_demo_point<0>(cpu, v);
  move_demo_point<1>(cpu, v);
  move_demo_point<2>(cpu, v);
  move_demo_point<3>(cpu, v);
}

// A scenery model: its first animation, its materials set up, pass 2.
void scenery_on_init(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r3(cpu), root = gobj_object(cpu, gobj), gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, gp), 0});
  call_from<kBody, at::grMaterial_801C94D8>(cpu, {root});
  set_render_pass(cpu, gp, 2);
}

// ---- The background (map object 3) and its scenery cycle ----

template <u32 K>
u32 draw_wait(Cpu& cpu) {
  // K names the call site: the first wait is drawn in the init callback, the later ones in the
  // update callback, where site 0 already belongs to the draw in start_swap.
  return call_from<kBody, at::TUL_Randi, K>(cpu, {cycle::kWaitRange}) + cycle::kWaitBase;
}

// The background starts hidden and waiting. outgoing is not set here because start_swap writes it
// before anything reads it.
void grBattle_BG_Callback0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gobj = r3(cpu), root = gobj_object(cpu, gobj), gp = gobj_user_data(cpu, gobj);
  set_render_pass(cpu, gp, 2);
  set_field(cpu, gp, cycle::state, cycle::kWaiting);
  set_field(cpu, gp, cycle::countdown, draw_wait<rt::kSoleSite>(cpu));
  set_field(cpu, gp, cycle::incoming, cycle::kNone);
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, kHidden});
}

// The K-th of the background's asserts, at `line` with `expression`.
template <u32 K>
void cycle_assert(Cpu& cpu, u32 line, u32 expression) {
  call_from<kBody, at::__assert, K>(cpu, {at::lbl_803E7E90, line, expression});
}

// The animation has run out: the outgoing model starts to fade, another
// one picked at random is made and starts to appear.
void start_swap(Cpu& cpu, u32 gp, u32 candidates) {
  // The numbers are read back from the guest frame as signed 16-bit values and widened, so they
  // compare equal to the 32-bit fields they are stored in.
  const auto candidate = [&](u32 i) { return u32(i32(i16(rt::read16(cpu, candidates + 2 * i)))); };
  // This is true for the first swap alone. Afterwards incoming still names the model that came in
  // last, which is the one now standing on the stage.
  if (field(cpu, gp, cycle::incoming) == cycle::kNone) {
    u32 i = 0;
    // The candidates are tried in the order 1, 2, 4 and the first that exists wins. After
    // grBattle_OnInit has made object 1, i stays 0.
    for (; i < 3; ++i) {
      if (call_from<kBody, at::Ground_GetMapGObj, 0>(cpu, {candidate(i)}) != 0) {
        set_field(cpu, gp, cycle::incoming, candidate(i));
        break;
      }
    }
    if (i == 3) cycle_assert<0>(cpu, kNoSceneryLine, at::lbl_803E7E9C);
  }
  // The old value has to be saved first, because the draw below overwrites incoming.
  set_field(cpu, gp, cycle::outgoing, field(cpu, gp, cycle::incoming));
  // A draw equal to the outgoing model is thrown away. With outgoing 1, a draw of 0 gives 1 again
  // and is repeated, while a draw of 2 gives 4 and is kept.
  do {
    set_field(cpu, gp, cycle::incoming, candidate(call_from<kBody, at::TUL_Randi, 0>(cpu, {3})));
  } while (field(cpu, gp, cycle::incoming) == field(cpu, gp, cycle::outgoing));
  const u32 out = call_from<kBody, at::Ground_GetMapGObj, 1>(cpu, {field(cpu, gp, cycle::outgoing)});
  if (out == 0) cycle_assert<1>(cpu, kNoOutgoingLine, at::lbl_804D4960);
  call_from<kBody, at::grMaterial_801C9604, 0>(cpu, {out, param_word(cpu, param::outgoing_material), 0});
  const u32 in = call_from<kBody, at::grBattle_80219D84>(cpu, {field(cpu, gp, cycle::incoming)});
  if (in == 0) cycle_assert<2>(cpu, kNoIncomingLine, at::lbl_804D4960);
  call_from<kBody, at::grMaterial_801C9604, 1>(cpu, {in, param_word(cpu, param::incoming_material), 0});
  set_field(cpu, gp, cycle::state, cycle::kSwapping);
}

// Each call handles one state and leaves any change of state to be acted on by the next call. The
// site numbers of start_swap and this routine run on from one another, since start_swap is a part
// of it.
void grBattle_BG_Callback2(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gobj = r3(cpu), root = gobj_object(cpu, gobj), gp = gobj_user_data(cpu, gobj);
  const u32 candidates = cpu.regs.gpr[1] + cycle::kCandidates;
  // The candidate list is written to the frame on each call, before the state is known, and
  // start_swap reads it from there.
  for (u32 i = 0; i < 3; ++i) rt::write16(cpu, candidates + 2 * i, cycle::kScenery[i]);
  switch (field(cpu, gp, cycle::state)) {
    case cycle::kWaiting: {
      // The value before the decrement is tested, as a signed number. A countdown of 2 lets three
      // calls pass with t at 2, 1 and 0, and the fourth, with t at -1, starts the animation.
      const u32 t = field(cpu, gp, cycle::countdown);
      set_field(cpu, gp, cycle::countdown, t - 1);
      if (i32(t) < 0) {
        set_field(cpu, gp, cycle::state, cycle::kAnimating);
        call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, gp), 0});
      }
      break;
    }
    case cycle::kAnimating:
      // The tree was hidden by the init callback or by the last swap. It is shown on the first
      // call in this state, after the animation has been started, and the flag test spares the
      // later calls.
      if (call_from<kBody, at::TUL_JObjGetFlags>(cpu, {root}) & kHidden)
        call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {root, kHidden});
      // A result of 0 keeps the background in this state; any other result starts the swap in the
      // same call.
      if (call_from<kBody, at::grAnime_801C83D0>(cpu, {gobj, 0, 7}) == 0) break;
      start_swap(cpu, gp, candidates);
      break;
    case cycle::kSwapping: {
      // The object is looked up by number on each call, as the record keeps no pointer to it.
      const u32 out = call_from<kBody, at::Ground_GetMapGObj, 2>(cpu, {field(cpu, gp, cycle::outgoing)});
      if (out == 0) cycle_assert<3>(cpu, kOutgoingGoneLine, at::lbl_804D4960);
      // While this returns 0 the outgoing model is left in place and the state does not change, so
      // both scenery models exist side by side.
      if (call_from<kBody, at::grLib_801C96E8>(cpu, {out}) == 0) break;
      call_from<kBody, at::Ground_801C4A08>(cpu, {out});
      // The background is hidden again for the next wait. incoming is left alone on purpose: the
      // next start_swap takes it as the model to send away.
      call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root, kHidden});
      set_field(cpu, gp, cycle::state, cycle::kWaiting);
      set_field(cpu, gp, cycle::countdown, draw_wait<1>(cpu));
      break;
    }
    default: break;
  }
}

namespace rk = rt::return_kind;

// Each entry ties a guest address to the function that runs for it and names the register that
// carries its result. Objects 1, 2 and 4 share one init function, so a change to it reaches all
// three.
constexpr Port kPorts[] = {
    {at::grBattle_OnDemoInit, grBattle_OnDemoInit, rk::none},
    {at::grBattle_OnInit, grBattle_OnInit, rk::none},
    {at::grBattle_OnLoad, rt::empty_port, rk::none},
    {at::grBattle_OnStart, start_enemy_generator, rk::none},
    {at::grBattle_80219D7C, rt::return_zero_port, rk::r3},
    {at::grBattle_80219D84, grBattle_80219D84, rk::r3},
    {at::grBattle_GObj0_Callback0, grBattle_GObj0_Callback0, rk::none},
    {at::grBattle_GObj0_Callback1, rt::return_zero_port, rk::r3},
    {at::grBattle_GObj0_Callback2, rt::empty_port, rk::none},
    {at::grBattle_GObj0_Callback3, rt::empty_port, rk::none},
    {at::grBattle_GObj6_Callback0, map_collision_and_animation_on_init, rk::none},
    {at::grBattle_GObj6_Callback1, rt::return_zero_port, rk::r3},
    {at::grBattle_GObj6_Callback2, update_map_collision_and_wind, rk::none},
    {at::grBattle_GObj6_Callback3, rt::empty_port, rk::none},
    {at::grBattle_GObj5_Callback0, map_collision_animation_in_pass<2>, rk::none},
    {at::grBattle_GObj5_Callback1, rt::return_zero_port, rk::r3},
    {at::grBattle_GObj5_Callback2, rt::empty_port, rk::none},
    {at::grBattle_GObj5_Callback3, rt::empty_port, rk::none},
    {at::grBattle_GObj1_Callback0, scenery_on_init, rk::none},
    {at::grBattle_GObj1_Callback1, rt::return_zero_port, rk::r3},
    {at::grBattle_GObj1_Callback2, rt::empty_port, rk::none},
    {at::grBattle_GObj1_Callback3, rt::empty_port, rk::none},
    {at::grBattle_GObj2_Callback0, scenery_on_init, rk::none},
    {at::grBattle_GObj2_Callback1, rt::return_zero_port, rk::r3},
    {at::grBattle_GObj2_Callback2, rt::empty_port, rk::none},
    {at::grBattle_GObj2_Callback3, rt::empty_port, rk::none},
    {at::grBattle_GObj4_Callback0, scenery_on_init, rk::none},
    {at::grBattle_GObj4_Callback1, rt::return_zero_port, rk::r3},
    {at::grBattle_GObj4_Callback2, rt::empty_port, rk::none},
    {at::grBattle_GObj4_Callback3, rt::empty_port, rk::none},
    {at::grBattle_BG_Callback0, grBattle_BG_Callback0, rk::none},
    {at::grBattle_BG_Callback1, rt::return_zero_port, rk::r3},
    {at::grBattle_BG_Callback2, grBattle_BG_Callback2, rk::none},
    {at::grBattle_BG_Callback3, rt::empty_port, rk::none},
    {at::grBattle_OnTouchLine, rt::return_zero_port, rk::r3},
    {at::grBattle_OnCheckShadowRender, rt::return_one_port, rk::r3},
};
// An entry added out of address order stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grbattle
