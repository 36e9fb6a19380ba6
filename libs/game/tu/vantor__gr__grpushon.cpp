// The push-on stage of the single-player modes: a camera that follows player
// 1, enemy fighters from the stage's generator, areas that hand fighters a
// value, moving joints whose contact the stage reports, and lights that keep
// the five nearest to player 1 on.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/colour_argument.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/light_colour_by_value.h"
#include "game/shared/square_root.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/straight_port_calls.h"
#include "game/shared/word_copy.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grpushon {
namespace {

namespace at {
// Guest addresses. Code addresses serve as template arguments that name a caller and its callee,
// or travel as plain words when a function is handed over as a callback; data addresses are read
// through cpu.
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Sub = 0x8000D4C4;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Camera_8002F3AC = 0x8002F3AC;
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpJointFromLine = 0x80056B6C;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftCo_800C07F8 = 0x800C07F8;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C3880 = 0x801C3880;
constexpr u32 Ground_801C3890 = 0x801C3890;
constexpr u32 Ground_801C38A0 = 0x801C38A0;
constexpr u32 Ground_801C38AC = 0x801C38AC;
constexpr u32 Ground_801C38BC = 0x801C38BC;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3D44 = 0x801C3D44;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_GetP1Fighter = 0x801C57A4;
constexpr u32 Ground_801C5840 = 0x801C5840;
constexpr u32 Ground_801C5940 = 0x801C5940;
constexpr u32 grAnime_801C752C = 0x801C752C;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grYelkGenerator_801CAE04 = 0x801CAE04;
constexpr u32 grYelkGenerator_801CAEB0 = 0x801CAEB0;
constexpr u32 grPushOn_802182C4 = 0x802182C4;
constexpr u32 grPushOn_802182C8 = 0x802182C8;
constexpr u32 grPushOn_80218330 = 0x80218330;
constexpr u32 grPushOn_80218378 = 0x80218378;
constexpr u32 grPushOn_802183DC = 0x802183DC;
constexpr u32 grPushOn_802183E4 = 0x802183E4;
constexpr u32 grPushOn_802184CC = 0x802184CC;
constexpr u32 grPushOn_80218590 = 0x80218590;
constexpr u32 grPushOn_80218598 = 0x80218598;
constexpr u32 grPushOn_8021859C = 0x8021859C;
constexpr u32 grPushOn_802185A0 = 0x802185A0;
constexpr u32 grPushOn_80218670 = 0x80218670;
constexpr u32 fn_80218678 = 0x80218678;
constexpr u32 grPushOn_802186C8 = 0x802186C8;
constexpr u32 grPushOn_802187A4 = 0x802187A4;
constexpr u32 grPushOn_802187A8 = 0x802187A8;
constexpr u32 grPushOn_80218880 = 0x80218880;
constexpr u32 grPushOn_80218888 = 0x80218888;
constexpr u32 grPushOn_80218ED0 = 0x80218ED0;
constexpr u32 grPushOn_80218ED4 = 0x80218ED4;
constexpr u32 grPushOn_80218FC0 = 0x80218FC0;
constexpr u32 fn_802190A0 = 0x802190A0;
constexpr u32 grPushOn_802190D0 = 0x802190D0;
constexpr u32 grPushOn_80219204 = 0x80219204;
constexpr u32 grPushOn_80219230 = 0x80219230;
constexpr u32 fn_802192A4 = 0x802192A4;
constexpr u32 grPushOn_80219458 = 0x80219458;
constexpr u32 grPushOn_80219528 = 0x80219528;
constexpr u32 Stage_GetCamBoundsLeftOffset = 0x80224A54;
constexpr u32 Stage_GetCamBoundsRightOffset = 0x80224A68;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamBoundsBottomOffset = 0x80224A98;
constexpr u32 Stage_GetBlastZoneRightOffset = 0x80224B38;
constexpr u32 Stage_GetBlastZoneLeftOffset = 0x80224B50;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_GetBlastZoneBottomOffset = 0x80224B80;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 TUL_AObjSetFlags = 0x8036401C;
constexpr u32 TUL_LObjGetFlags = 0x8036539C;
constexpr u32 TUL_LObjSetFlags = 0x803653B4;
constexpr u32 TUL_LObjClearFlags = 0x803653CC;
constexpr u32 TUL_LObjGetColor = 0x80366CB0;
constexpr u32 TUL_LObjSetDistAttn = 0x80366CD0;
constexpr u32 TUL_LObjSetPosition = 0x80366CE8;
constexpr u32 TUL_LObjGetPosition = 0x80366D70;
constexpr u32 TUL_LObjSetInterest = 0x80366DB0;
constexpr u32 TUL_LObjGetInterest = 0x80366E38;
constexpr u32 TUL_LObjLoadDesc = 0x803672DC;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grPushOn_803B8440 = 0x803B8440;
constexpr u32 grPushOn_803B844C = 0x803B844C;
constexpr u32 grPushOn_803B8458 = 0x803B8458;
constexpr u32 grPushOn_803B8464 = 0x803B8464;
constexpr u32 grPushOn_StageCallbacks = 0x803E7AC8;
constexpr u32 lbl_803E7B44 = 0x803E7B44;  // the failed-creation report
constexpr u32 lbl_803E7B68 = 0x803E7B68;  // the unit's file name
constexpr u32 grPushOn_803E7B74 = 0x803E7B74;
constexpr u32 grPushOn_803E7B90 = 0x803E7B90;
constexpr u32 light_configs = 0x803E7BAC;
constexpr u32 lbl_803E7CA8 = 0x803E7CA8;  // a light that is no point light
constexpr u32 grPushOn_803E7CCC = 0x803E7CCC;
constexpr u32 lbl_804D4930 = 0x804D4930;  // a key missing from the value table
constexpr u32 yakumono_param = 0x804D6AB8;
constexpr u32 TUL_GObjGXLinkHead = 0x804D7824;
}  // namespace at

// The stage's parameter block.
namespace param {
// fn_802192A4 writes this word to its output when a fighter stands in an area.
constexpr u32 area_value = 0x00;
constexpr u32 joint1_line_value = 0x04;
constexpr u32 joint2_line_values = 0x08;  // by line kind 1, 2, 4, 8
// A count n: grPushOn_80218378 goes on to the spawn when a draw from n gives 0. A count of 0 skips
// the draw and spawns each time.
constexpr u32 spawn_odds = 0x18;
constexpr u32 key_values = 0x10C;  // {s32 key, u32 value}, ended by key -1
// Upper limit of the search, used when the end key does not stop it sooner. 33 entries of 8 bytes
// run from 0x10C up to 0x214.
constexpr u32 kKeyValues = 33;
}  // namespace param

// Map object 1: bit 0x80 of the byte, a qualifying contact this frame.
constexpr u32 contact_flag = 0xC4;

// Map object 2: the light rig.
namespace rig {
// The two lists share one index: entry i of lights and entry i of light_flags describe the same
// light. Each takes 20 * 4 = 0x50 bytes, which puts light_count at 0x118 + 0x50 = 0x168.
constexpr u32 light_gobj = 0xC4;
constexpr u32 lights = 0xC8;        // 20 words
constexpr u32 light_flags = 0x118;  // 20 words
constexpr u32 light_count = 0x168;
// The aim and mirror lights are held apart from the lists, so the ranking by distance does not see
// them.
constexpr u32 aim_light = 0x16C;
constexpr u32 mirror_light = 0x170;
}  // namespace rig

namespace lobj {
constexpr u32 flags = 0x08;  // u16: bits 0-1 the kind
constexpr u32 next = 0x0C;
constexpr u16 kKindMask = 3;
constexpr u32 kSkipped = 0x20;  // the engine's light set-up leaves the light out
constexpr u32 kAimed = 0x400;
}  // namespace lobj

namespace light_config {
constexpr u32 colour = 0x00;
constexpr u32 position = 0x04;
// The record stores the second attenuation value before the first, while TUL_LObjSetDistAttn takes
// the first one first.
constexpr u32 attn_second = 0x10;
constexpr u32 attn_first = 0x14;
constexpr u32 attn_function = 0x18;
constexpr u32 kSize = 28;
// An inclusive index, so nine settings are used. They fill 9 * 28 = 0xFC bytes from light_configs
// and end exactly where lbl_803E7CA8 begins.
constexpr u32 kLast = 8;
}  // namespace light_config

constexpr u32 kReportLine = 222;
constexpr u32 kKeyAssertLine = 861, kLightKindAssertLine = 698;
constexpr u32 kDeviceKind = 3;
constexpr u32 kFirstContactJoint = 3, kContactJoints = 3;
constexpr u32 kOnLights = 5;
constexpr u32 kNoLine = 0xFFFFFFFF, kNoKey = 0xFFFFFFFF;
// Starting minimum of the distance sort: a finite single below it replaces it at the first
// comparison.
constexpr f64 kLargestSingle = 3.4028234663852886e38;

constexpr MapObjectTable kMapObjects{at::grPushOn_StageCallbacks, at::lbl_803E7B44, at::lbl_803E7B68, kReportLine, 4};

// r3 carries both the first argument and the result, so a function must copy its argument to a
// local before its first call overwrites the register.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
// The pointer is read anew from guest memory at each use and is not cached on the host side.
u32 parameter_block(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }

// Makes map objects 0 and 1, after the parameter block's address word has been dealt with, because
// parameter_block depends on that word. Map object 2 is left to grPushOn_80218330.
void grPushOn_802182C8(Cpu& cpu) {
  constexpr u32 F = at::grPushOn_802182C8;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  keep_parameter_block<F>(cpu, at::yakumono_param);
  mark_stage_with_own_objects(cpu);
  // The last template number tells apart several call sites of the same callee within one
  // function. A callee with a single site goes without it.
  call_from<F, at::grPushOn_802183E4, 0>(cpu, {0});
  call_from<F, at::grPushOn_802183E4, 1>(cpu, {1});
  call_from<F, at::mpLib_80057BC0>(cpu, {0});
}

// Makes the light rig, then puts the camera offset on player 1. Without a fighter only the camera
// part is skipped, since the rig is made first. The height is passed on as it is here, whereas
// grPushOn_802186C8 limits it.
void grPushOn_80218330(Cpu& cpu) {
  constexpr u32 F = at::grPushOn_80218330;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 position = cpu.regs.gpr[1] + 8;
  call_from<F, at::grPushOn_802183E4>(cpu, {2});
  const u32 fighter = call_from<F, at::Ground_GetP1Fighter>(cpu);
  if (fighter == 0) return;
  call_from<F, at::ftLib_GetPos>(cpu, {fighter, position});
  call_with_singles<F, at::Ground_801C38BC>(cpu, {}, {f32_at(cpu, position), f32_at(cpu, position + 4)});
  call_from<F, at::Camera_8002F3AC>(cpu);
}

void grPushOn_80218378(Cpu& cpu) {
  constexpr u32 F = at::grPushOn_80218378;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Runs ahead of the odds test, so this generator step does not depend on the draw.
  call_from<F, at::grYelkGenerator_801CAE04>(cpu, {0});
  const u32 odds = rt::read32(cpu, parameter_block(cpu) + param::spawn_odds);
  if (odds != 0 && call_from<F, at::TUL_Randi>(cpu, {odds}) != 0) return;
  // The second argument of the spawn call is fetched first. Locals keep the two calls in this
  // order.
  const u32 a = call_from<F, at::Ground_801C5940>(cpu);
  const u32 b = call_from<F, at::Ground_801C5840>(cpu);
  call_from<F, at::grYelkGenerator_801CAEB0>(cpu, {b, a});
}

void grPushOn_802183E4(Cpu& cpu) { create_map_object<at::grPushOn_802183E4, 32>(cpu, kMapObjects); }

// One camera bound halfway between the camera bounds and the blast zone,
// relative to the camera offset component `offset`.
template <u32 F, u32 BlastZone, u32 CameraBound, u32 Setter>
void halfway_bound(Cpu& cpu, u32 offset) {
  // Gives 0.5 * (bound + blast) - offset. With a camera bound of 100, a blast zone of 200 and an
  // offset of 10, the setter gets 140. The multiply and subtract are one fused step with a single
  // rounding, so splitting them could change the last bit.
  const f64 blast = call_for_float<F, BlastZone>(cpu);
  const f64 bound = call_for_float<F, CameraBound>(cpu);
  call_with_singles<F, Setter>(cpu, {}, {ppc::fmsubs(0.5, ppc::fadds(bound, blast), f32_at(cpu, offset))});
}

void grPushOn_802184CC(Cpu& cpu) {
  constexpr u32 F = at::grPushOn_802184CC;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu);
  const u32 offset = cpu.regs.gpr[1] + 0x10;
  call_from<F, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gobj_user_data(cpu, gobj) + ground::map_index), 0});
  call_from<F, at::Ground_801C39C0>(cpu);
  call_from<F, at::Ground_801C3BB4>(cpu);
  call_from<F, at::Stage_UnkSetVec3TCam_Offset>(cpu, {offset});
  // Top and bottom are measured against the offset's y, left and right against its x. The offset
  // must have been fetched before the four calls below.
  const u32 x = offset, y = offset + 4;
  halfway_bound<F, at::Stage_GetBlastZoneTopOffset, at::Stage_GetCamBoundsTopOffset, at::Ground_801C3880>(cpu, y);
  halfway_bound<F, at::Stage_GetBlastZoneBottomOffset, at::Stage_GetCamBoundsBottomOffset, at::Ground_801C3890>(cpu, y);
  halfway_bound<F, at::Stage_GetBlastZoneLeftOffset, at::Stage_GetCamBoundsLeftOffset, at::Ground_801C38A0>(cpu, x);
  halfway_bound<F, at::Stage_GetBlastZoneRightOffset, at::Stage_GetCamBoundsRightOffset, at::Ground_801C38AC>(cpu, x);
}

// Sets up map object 1: the fighter device that tests the areas, the animation, and the contact
// callback on its joints.
void grPushOn_802185A0(Cpu& cpu) {
  constexpr u32 F = at::grPushOn_802185A0;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu);
  const u32 gp = gobj_user_data(cpu, gobj);
  call_from<F, at::ftCo_800C07F8>(cpu, {gobj, kDeviceKind, at::fn_802192A4});
  call_from<F, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  // The address of TUL_AObjSetFlags is passed as data here, not called. The arguments are set by
  // hand so that the flag for float arguments can be cleared between loading them and making the
  // call; all six are integers.
  set_args(cpu, {gobj_object(cpu, gobj), 1, 0x77A4, at::TUL_AObjSetFlags, 3, 0x20000000});
  clear_float_args_flag(cpu);
  call_from<F, at::grAnime_801C752C>(cpu);
  // Cleared before the callbacks are attached, so that no bit left in the user data reads as a
  // contact.
  clear_byte_bits(cpu, gp + contact_flag, 0x80);
  // Covers joints 3, 4 and 5. The user data address given here is what fn_802190A0 receives in r3,
  // which is how it finds the flag without looking up the object.
  for (u32 i = 0; i < kContactJoints; ++i)
    call_from<F, at::mpJointSetCb1>(cpu, {kFirstContactJoint + i, gp, at::fn_802190A0});
}

// The stage core's check: whether map object 1 had a qualifying contact.
void fn_80218678(Cpu& cpu) {
  // Receives no object, so it looks up map object 1 by its index. A missing object or missing user
  // data answers 0, the same as no contact.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 g = call_from<at::fn_80218678, at::Ground_GetMapGObj>(cpu, {1});
  const u32 gp = g == 0 ? 0 : gobj_user_data(cpu, g);
  r3(cpu) = gp == 0 ? 0 : read_byte_bits(cpu, gp + contact_flag, 0x80);
}

// The camera offset on player 1, kept between 0 and 800 stage units high.
void grPushOn_802186C8(Cpu& cpu) {
  constexpr u32 F = at::grPushOn_802186C8;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gp = gobj_user_data(cpu, r3(cpu));
  const u32 p = cpu.regs.gpr[1] + 0x18;
  copy_words(cpu, p, at::grPushOn_803B8440, 12);
  // Hands over the address of the contact check, which reads the flag that is cleared at the end
  // of this function.
  call_with_singles<F, at::Ground_801C3D44>(cpu, {at::fn_80218678}, {25.0, 20.0});
  if (const u32 fighter = call_from<F, at::Ground_GetP1Fighter>(cpu); fighter != 0) {
    call_from<F, at::ftLib_GetPos>(cpu, {fighter, p});
    // The result is dropped here and in the next call because the lower limit is 0 at whatever
    // scale. The calls themselves are still made.
    call_for_float<F, at::Ground_801C0498, 0>(cpu);
    if (fcmp_greater(cpu.regs, 0.0, f32_at(cpu, p + 4))) {
      call_for_float<F, at::Ground_801C0498, 1>(cpu);
      store_f32(cpu, p + 4, 0.0);
    } else {
      // The upper limit grows with the stage scale. At a scale of 0.5 the top is 400, so a height
      // of 500 becomes 400 and a height of 300 stays. The scale is fetched again for the store.
      const f64 top = ppc::fmuls(800.0, call_for_float<F, at::Ground_801C0498, 2>(cpu));
      if (fcmp_less(cpu.regs, top, f32_at(cpu, p + 4)))
        store_f32(cpu, p + 4, ppc::fmuls(800.0, call_for_float<F, at::Ground_801C0498, 3>(cpu)));
    }
    call_with_singles<F, at::Ground_801C38BC>(cpu, {}, {f32_at(cpu, p), f32_at(cpu, p + 4)});
  }
  call_from<F, at::lb_800115F4>(cpu);
  // Must stay last: a contact recorded since the previous update can still be read during the
  // calls above, and clearing it here limits it to one update.
  clear_byte_bits(cpu, gp + contact_flag, 0x80);
}

// Builds the light rig in a fixed order: settings, then the lists, then the two extra lights, and
// finally one update called directly, so that the lights are ranked and the extra ones placed
// before the next regular update.
void grPushOn_802187A8(Cpu& cpu) {
  constexpr u32 F = at::grPushOn_802187A8;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = r3(cpu);
  const u32 d = gobj_user_data(cpu, gobj);
  // The stage's lights are the first object of render link 4.
  rt::write32(cpu, d + rig::light_gobj, rt::read32(cpu, rt::read32(cpu, at::TUL_GObjGXLinkHead) + 0x10));
  // Comes before the lists are built, so the flags recorded below are the ones this call leaves
  // behind.
  call_from<F, at::grPushOn_802190D0>(cpu, {rt::read32(cpu, d + rig::light_gobj)});
  rt::write32(cpu, d + rig::light_count, 0);
  // Follows the chain from its first light. light_count in guest memory is both the write index
  // and the final length, so it goes up only after both entries are written.
  for (u32 light = rt::read32(cpu, rt::read32(cpu, d + rig::light_gobj) + tul_gobj::object); light != 0;
       light = rt::read32(cpu, light + lobj::next)) {
    rt::write32(cpu, d + rig::lights + 4 * rt::read32(cpu, d + rig::light_count), light);
    const u32 flags = call_from<F, at::TUL_LObjGetFlags>(cpu, {light});
    rt::write32(cpu, d + rig::light_flags + 4 * rt::read32(cpu, d + rig::light_count), flags);
    rt::write32(cpu, d + rig::light_count, rt::read32(cpu, d + rig::light_count) + 1);
  }
  // Both lights are appended after the walk above. Appended earlier, they would enter the lists
  // and be ranked, switched and counted with the stage's own lights.
  rt::write32(cpu, d + rig::aim_light,
              call_from<F, at::grPushOn_80218ED4>(cpu, {rt::read32(cpu, d + rig::light_gobj)}));
  rt::write32(cpu, d + rig::mirror_light,
              call_from<F, at::grPushOn_80218FC0>(cpu, {rt::read32(cpu, d + rig::light_gobj)}));
  call_from<F, at::grPushOn_80218888>(cpu, {gobj});
}

// Each frame: the five lights nearest to player 1 on, the aim light 20
// units from player 1 towards the lights above, the mirror light a copy of
// the second nearest light.
void grPushOn_80218888(Cpu& cpu) {
  constexpr u32 F = at::grPushOn_80218888;
  rt::Frame frame = rt::frame_enter(cpu, 0x190);
  const u32 gobj = r3(cpu);
  const u32 d = gobj_user_data(cpu, gobj);
  const u32 sp = cpu.regs.gpr[1];
  const u32 copy_out = sp + 0x08, copy_after = sp + 0x0C, second = sp + 0x2C, colour = sp + 0x38, sum = sp + 0x3C,
            line_at = sp + 0x48, point_at = sp + 0x54, dist = sp + 0x60, order = sp + 0xB0, v = sp + 0x100,
            p = sp + 0x10C;
  // light_at and distance_at take a rank, not a list index, and go through order. If order holds
  // 0, 3, 1, then light_at(1) is lights[3]. dist itself stays in list order throughout.
  auto count = [&] { return i32(rt::read32(cpu, d + rig::light_count)); };
  auto light_at = [&](u32 k) { return rt::read32(cpu, d + rig::lights + 4 * rt::read32(cpu, order + 4 * k)); };
  auto distance_at = [&](u32 k) { return f32_at(cpu, dist + 4 * rt::read32(cpu, order + 4 * k)); };

  if (const u32 fighter = call_from<F, at::Ground_GetP1Fighter>(cpu); fighter != 0) {
    call_from<F, at::ftLib_GetPos>(cpu, {fighter, p});
  } else {
    // With no fighter the update still runs, with the origin in place of player 1.
    store_f32(cpu, p + 8, 0.0);
    store_f32(cpu, p + 4, 0.0);
    store_f32(cpu, p, 0.0);
  }
  if (rt::read32(cpu, d + rig::light_gobj) == 0) return;

  for (u32 i = 0; i32(i) < count(); ++i) {
    const u32 light = rt::read32(cpu, d + rig::lights + 4 * i);
    // A light of kind 0 has no distance worked out and keeps -100, which the lower limit below
    // raises to 10. It therefore ranks among the nearest.
    f64 distance = -100.0;
    switch (rt::read16(cpu, light + lobj::flags) & lobj::kKindMask) {
      case 1:
      case 2: {
        call_from<F, at::TUL_LObjGetPosition, 0>(cpu, {light, point_at});
        // Only x and y count; depth is left out. Offsets of 30 and 40 give a distance of 50.
        const f64 dx = ppc::fsubs(f32_at(cpu, p), f32_at(cpu, point_at));
        const f64 dy = ppc::fsubs(f32_at(cpu, p + 4), f32_at(cpu, point_at + 4));
        distance = ppc::frsp(guest_sqrtf(ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy))));
        break;
      }
      case 3:
        call_from<F, at::TUL_LObjGetPosition, 1>(cpu, {light, line_at});
        // Kind 3 is measured by horizontal distance alone, with the sign removed.
        distance = ppc::fsubs(f32_at(cpu, p), f32_at(cpu, line_at));
        if (fcmp_less(cpu.regs, distance, 0.0)) distance = ppc::fneg(distance);
        break;
      default: break;
    }
    store_f32(cpu, dist + 4 * i, distance);
    // The lower limit of 10 keeps the divisor of the weights further down above zero. All lights
    // closer than that count as equally near.
    if (fcmp_greater(cpu.regs, 10.0, f32_at(cpu, dist + 4 * i))) store_f32(cpu, dist + 4 * i, 10.0);
    // The order starts as the identity, which the sort below needs because it reads distances
    // through it.
    rt::write32(cpu, order + 4 * i, i);
  }

  // Selection sort of the order by distance; k starts at 0, so a pass that
  // finds nothing below the largest single swaps with the first entry.
  for (u32 j = 0; i32(j) < count(); ++j) {
    f64 least = kLargestSingle;
    u32 k = 0;
    const i32 n = count();
    for (u32 m = j; i32(m) < n; ++m) {
      // Strictly greater, so among equal distances the one met first in the pass wins. Distances
      // 10, 80, 10, 40 give the order 0, 2, 3, 1.
      if (fcmp_greater(cpu.regs, least, distance_at(m))) {
        k = m;
        least = distance_at(m);
      }
    }
    const u32 x = rt::read32(cpu, order + 4 * j), y = rt::read32(cpu, order + 4 * k);
    rt::write32(cpu, order + 4 * j, y);
    rt::write32(cpu, order + 4 * k, x);
  }

  // Ranks 0 to 4 have the flag cleared and later ranks have it set, on every update, so a light
  // comes back as soon as it is among the five again.
  for (u32 k = 0; i32(k) < count(); ++k) {
    if (k >= kOnLights)
      call_from<F, at::TUL_LObjSetFlags, 0>(cpu, {light_at(k), lobj::kSkipped});
    else
      call_from<F, at::TUL_LObjClearFlags>(cpu, {light_at(k), lobj::kSkipped});
  }

  copy_words(cpu, sum, at::grPushOn_803B844C, 12);
  // Rank 0 is left out of the direction. Weights are relative to rank 1: it weighs 1, and with
  // rank 1 at 40 a light at 80 weighs 0.5.
  const f64 nearest = distance_at(1);
  for (u32 n = 1; i32(n) < count(); ++n) {
    // A light that yields no position adds nothing to the sum.
    if (call_from<F, at::TUL_LObjGetPosition, 2>(cpu, {light_at(n), v}) == 0) continue;
    f64 w = ppc::fdivs(nearest, distance_at(n));
    // Turns v into the offset from player 1 to the light. Its height must be tested before v is
    // normalised, as the limit of 100 is in stage units. A light 60 above with a weight of 0.5
    // ends at 0.5 * 0.6 = 0.3.
    call_from<F, at::lbVector_Sub>(cpu, {v, p});
    // Lights below player 1 add nothing, those less than 100 above in
    // proportion to their height.
    if (fcmp_less(cpu.regs, f32_at(cpu, v + 4), 100.0))
      w = fcmp_less(cpu.regs, f32_at(cpu, v + 4), 0.0) ? 0.0 : ppc::fmuls(w, ppc::fdivs(f32_at(cpu, v + 4), 100.0));
    call_from<F, at::lbVector_Normalize, 0>(cpu, {v});
    // v has length 1 at this point, so the light adds a vector whose length is its weight, however
    // far away it is.
    for (u32 c = 0; c < 3; ++c) store_f32(cpu, v + 4 * c, ppc::fmuls(f32_at(cpu, v + 4 * c), w));
    call_from<F, at::lbVector_Add, 0>(cpu, {sum, v});
  }

  const f64 ax = f32_at(cpu, sum), ay = f32_at(cpu, sum + 4), az = f32_at(cpu, sum + 8);
  const f64 length = guest_sqrtf(ppc::fadds(ppc::fmuls(az, az), ppc::fadds(ppc::fmuls(ax, ax), ppc::fmuls(ay, ay))));
  // When the weighted directions are all zero or cancel out, there is nothing to normalise.
  // Setting y to 100 makes the result point upwards: a zero sum becomes (0, 1, 0) and then (0, 20,
  // 0).
  if (fcmp_less(cpu.regs, length, f64(0.01f))) store_f32(cpu, sum + 4, 100.0);
  call_from<F, at::lbVector_Normalize, 1>(cpu, {sum});
  for (u32 c = 0; c < 3; ++c) store_f32(cpu, sum + 4 * c, ppc::fmuls(f32_at(cpu, sum + 4 * c), 20.0));
  // Up to here sum is a direction of length 20; adding player 1's position makes it a place on the
  // stage.
  call_from<F, at::lbVector_Add, 1>(cpu, {sum, p});

  const u32 aim = rt::read32(cpu, d + rig::aim_light);
  // The light sits at the computed point and has player 1 as its interest, so it faces the fighter
  // from the side where the light is strongest. The kSkipped flag it got when it was made is not
  // touched here.
  call_from<F, at::TUL_LObjSetPosition, 0>(cpu, {aim, sum});
  call_from<F, at::TUL_LObjSetInterest, 0>(cpu, {aim, p});
  call_from<F, at::TUL_LObjSetFlags, 1>(cpu, {aim, lobj::kAimed});

  // The mirror light fades out as the third nearest light comes as near as
  // the second.
  const f64 gap = ppc::fsubs(distance_at(2), distance_at(1));
  call_from<F, at::TUL_LObjGetColor>(cpu, {light_at(1), colour});
  // A gap of 25 gives a share of 0.5, and a channel of 201 becomes 100 because the fraction is cut
  // off. At a gap of 0 the colour is black, so when the second and third lights trade ranks the
  // mirror light changes place while dark. From 50 upwards the colour is unchanged.
  if (fcmp_less(cpu.regs, ppc::fsubs(distance_at(2), distance_at(1)), 50.0)) {
    const f64 share = ppc::fdivs(gap, 50.0);
    // Scales three of the four colour bytes; the fourth stays as TUL_LObjGetColor delivered it.
    for (u32 c = 0; c < 3; ++c)
      rt::write8(cpu, colour + c, u8(u32(ppc::truncate_to_i32(ppc::fmuls(f64(rt::read8(cpu, colour + c)), share)))));
  }
  const u32 mirror = rt::read32(cpu, d + rig::mirror_light);
  set_light_colour_by_value(cpu, mirror, colour, copy_out);
  copy_colour(cpu, copy_after, colour);

  // A light without a position puts the mirror light at the origin, and the interest below has the
  // same fallback.
  if (call_from<F, at::TUL_LObjGetPosition, 3>(cpu, {light_at(1), second}) == 0) {
    store_f32(cpu, second + 8, 0.0);
    store_f32(cpu, second + 4, 0.0);
    store_f32(cpu, second, 0.0);
  }
  call_from<F, at::TUL_LObjSetPosition, 1>(cpu, {mirror, second});
  // Reuses the buffer of the position, so the position must already have been handed to the mirror
  // light.
  if (call_from<F, at::TUL_LObjGetInterest>(cpu, {light_at(1), second}) == 0) {
    store_f32(cpu, second + 8, 0.0);
    store_f32(cpu, second + 4, 0.0);
    store_f32(cpu, second, 0.0);
  }
  call_from<F, at::TUL_LObjSetInterest, 1>(cpu, {mirror, second});

  // Replaces all the mirror light's flags, the kind bits included, then clears bit 4 and sets bit
  // 8: a source value of 6 becomes 2 and then 0xA. It has to follow the ranking loop, which clears
  // kSkipped on this light first.
  rt::write16(cpu, mirror + lobj::flags, rt::read16(cpu, light_at(1) + lobj::flags));
  rt::write16(cpu, mirror + lobj::flags, u16(rt::read16(cpu, mirror + lobj::flags) & ~4u));
  rt::write16(cpu, mirror + lobj::flags, u16(rt::read16(cpu, mirror + lobj::flags) | 8u));
}

// A light of the descriptor at `Desc` appended to the chain of the light
// object r3, placed at `Position`; r3 = the light, or 0.
template <u32 F, u32 Desc, u32 Position, bool SwitchedOff>
void append_light(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // An absent light object or an empty chain returns 0 before anything is loaded, as there would
  // be no light to append to.
  const u32 light_gobj = r3(cpu);
  u32 last = light_gobj == 0 ? 0 : rt::read32(cpu, light_gobj + tul_gobj::object);
  if (last == 0) {
    r3(cpu) = 0;
    return;
  }
  while (rt::read32(cpu, last + lobj::next) != 0) last = rt::read32(cpu, last + lobj::next);
  // The chain is changed only when loading succeeds. On failure it keeps its old end and the
  // caller gets 0.
  const u32 light = call_from<F, at::TUL_LObjLoadDesc>(cpu, {Desc});
  if (light != 0) {
    // The position is copied into the frame, so the call works on a copy and not on the constant
    // data.
    const u32 position = cpu.regs.gpr[1] + 0x14;
    copy_words(cpu, position, Position, 12);
    rt::write32(cpu, last + lobj::next, light);
    call_from<F, at::TUL_LObjSetPosition>(cpu, {light, position});
    if constexpr (SwitchedOff) call_from<F, at::TUL_LObjSetFlags>(cpu, {light, lobj::kSkipped});
  }
  r3(cpu) = light;
}

// Makes the aim light, which starts with kSkipped set.
void grPushOn_80218ED4(Cpu& cpu) {
  append_light<at::grPushOn_80218ED4, at::grPushOn_803E7B74, at::grPushOn_803B8458, true>(cpu);
}

// Makes the mirror light. It follows the aim light in the chain, as grPushOn_802187A8 makes that
// one first. It needs no starting flag, since each update overwrites its flags.
void grPushOn_80218FC0(Cpu& cpu) {
  append_light<at::grPushOn_80218FC0, at::grPushOn_803E7B90, at::grPushOn_803B8464, false>(cpu);
}

// Collision joints 3 to 5 of map object 1: a contact of kind 1 or 2 by an
// object whose owner field (byte +0x34 under 0x78) is 1.
void fn_802190A0(Cpu& cpu) {
  // The owner field starts at bit 3, so owner 1 reads as 0x08 under the mask. A byte of 0x8B
  // passes, because its other bits are ignored. The flag is only set here; clearing is left to
  // grPushOn_802186C8.
  const u32 gp = cpu.regs.gpr[3], coll = cpu.regs.gpr[5], contact = cpu.regs.gpr[7];
  if ((contact == 1 || contact == 2) && (rt::read8(cpu, coll + 0x34) & 0x78) == 0x08)
    set_byte_bits(cpu, gp + contact_flag, 0x80);
}

// The settings of light_configs for the lights after the first, at most
// nine, positions and first attenuation scaled with the stage.
void grPushOn_802190D0(Cpu& cpu) {
  constexpr u32 F = at::grPushOn_802190D0;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  // Read before the scale is fetched, as that call overwrites r3.
  const u32 first = rt::read32(cpu, r3(cpu) + tul_gobj::object);
  const f64 scale = call_for_float<F, at::Ground_801C0498>(cpu);
  u32 light = first == 0 ? 0 : rt::read32(cpu, first + lobj::next);
  u32 e = at::light_configs;
  // Stops at the end of the chain or after nine lights, whichever comes first. Light and setting
  // advance together, so the chain's order decides which setting a light gets.
  for (u32 i = 0; light != 0 && i <= light_config::kLast; ++i, e += light_config::kSize) {
    if ((rt::read16(cpu, light + lobj::flags) & lobj::kKindMask) != 2)
      call_from<F, at::__assert>(cpu, {at::lbl_803E7B68, kLightKindAssertLine, at::lbl_803E7CA8});
    // Overwrites the whole half word: kind 2 plus bit 4, with all other flags dropped.
    rt::write16(cpu, light + lobj::flags, 6);
    copy_colour(cpu, sp + 0x08, e + light_config::colour);
    set_light_colour_by_value(cpu, light, sp + 0x08, sp + 0x0C);
    const u32 position = sp + 0x14;
    copy_words(cpu, position, e + light_config::position, 12);
    for (u32 c = 0; c < 3; ++c) store_f32(cpu, position + 4 * c, ppc::fmuls(f32_at(cpu, position + 4 * c), scale));
    call_from<F, at::TUL_LObjSetPosition>(cpu, {light, position});
    // The first attenuation value is multiplied by the scale like the positions, so the light's
    // reach keeps pace with them. The second is passed on unscaled.
    call_with_singles<F, at::TUL_LObjSetDistAttn>(
        cpu, {light, rt::read32(cpu, e + light_config::attn_function)},
        {ppc::fmuls(scale, f32_at(cpu, e + light_config::attn_first)), f32_at(cpu, e + light_config::attn_second)});
    light = rt::read32(cpu, light + lobj::next);
  }
}

// The pair of key n: [r4] the word, [r5] the half beside it, sign-extended.
void grPushOn_80219204(Cpu& cpu) {
  // Entries are 8 bytes and the keys do not start at 0. Key 153 gives 1224 - 1196 = 0x1C, just
  // after spawn_odds, and key 182 gives 0x104, the last one before key_values at 0x10C. The key is
  // not checked, so callers must keep to that range.
  const u32 entry = parameter_block(cpu) + 8 * cpu.regs.gpr[3] - 0x4AC;
  rt::write32(cpu, cpu.regs.gpr[4], rt::read32(cpu, entry));
  // The half is signed: 0xFFFE is stored as 0xFFFFFFFE, that is -2.
  rt::write32(cpu, cpu.regs.gpr[5], u32(i32(i16(rt::read16(cpu, entry + 4)))));
}

// Looks up a key by linear search, and the first match wins. The end key is tested before the
// match, so a search for -1 finds nothing. A missing key goes to the assertion, and the result is
// 0 if that returns.
void grPushOn_80219230(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 key = r3(cpu);
  const u32 table = parameter_block(cpu) + param::key_values;
  for (u32 i = 0; i < param::kKeyValues; ++i) {
    const u32 k = rt::read32(cpu, table + 8 * i);
    if (k == kNoKey) break;
    if (k == key) {
      r3(cpu) = rt::read32(cpu, table + 8 * i + 4);
      return;
    }
  }
  call_from<at::grPushOn_80219230, at::__assert>(cpu, {at::lbl_803E7B68, kKeyAssertLine, at::lbl_804D4930});
  r3(cpu) = 0;
}

// The fighter device: a fighter inside one of the four areas (edges
// excluded) gets the stage's value.
void fn_802192A4(Cpu& cpu) {
  constexpr u32 F = at::fn_802192A4;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fighter = cpu.regs.gpr[4], out = cpu.regs.gpr[5];
  const u32 p = cpu.regs.gpr[1] + 0x14;
  const f64 s = call_for_float<F, at::Ground_801C0498>(cpu);
  call_from<F, at::ftLib_GetPos>(cpu, {fighter, p});
  for (u32 i = 0; i < 4; ++i) {
    // Each area is three floats: left, right and top. The bottom is 50 below the top, taken before
    // scaling. At a scale of 2 the area -20, 20, 100 covers x from -40 to 40 and y from 100 to
    // 200.
    const u32 e = at::grPushOn_803E7CCC + 12 * i;
    const f64 x = f32_at(cpu, p), y = f32_at(cpu, p + 4), top = f32_at(cpu, e + 8);
    if (fcmp_less(cpu.regs, ppc::fmuls(s, f32_at(cpu, e)), x) &&
        fcmp_greater(cpu.regs, ppc::fmuls(s, f32_at(cpu, e + 4)), x) &&
        fcmp_less(cpu.regs, ppc::fmuls(s, ppc::fadds(-50.0, top)), y) &&
        fcmp_greater(cpu.regs, ppc::fmuls(s, top), y)) {
      // The output is written on a hit only, and r3 tells the caller whether it was. The first
      // matching area ends the search.
      rt::write32(cpu, out, rt::read32(cpu, parameter_block(cpu) + param::area_value));
      r3(cpu) = 1;
      return;
    }
  }
  r3(cpu) = 0;
}

// The value of a collision line: joint 1's lines one value, joint 2's by
// their kind.
void grPushOn_80219458(Cpu& cpu) {
  constexpr u32 F = at::grPushOn_80219458;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 line = r3(cpu);
  // Answered before the joint lookup, so the marker for no line is not passed on as a line number.
  if (line == kNoLine) {
    r3(cpu) = 0;
    return;
  }
  const u32 joint = call_from<F, at::mpJointFromLine>(cpu, {line});
  // Stays 0 for lines of other joints and for kinds not listed below.
  u32 result = 0;
  if (joint == 1) {
    // The kind is fetched but has no influence on the value for joint 1.
    call_from<F, at::mpLineGetKind, 0>(cpu, {line});
    result = rt::read32(cpu, parameter_block(cpu) + param::joint1_line_value);
  } else if (joint == 2) {
    const u32 kind = call_from<F, at::mpLineGetKind, 1>(cpu, {line});
    const u32 base = parameter_block(cpu) + param::joint2_line_values;
    // Kinds are single bits, while the values lie in consecutive words. Kind 4 is the third bit
    // and so reads base + 8, offset 0x10 of the parameter block.
    switch (kind) {
      case 1: result = rt::read32(cpu, base); break;
      case 2: result = rt::read32(cpu, base + 4); break;
      case 4: result = rt::read32(cpu, base + 8); break;
      case 8: result = rt::read32(cpu, base + 12); break;
      default: break;
    }
  }
  r3(cpu) = result;
}

namespace rk = rt::return_kind;

// Ties each guest address to its host function and states whether a result is left in r3. Entries
// must stay in ascending address order, which the assertion below checks at compile time.
// Addresses with an empty or constant port still need their entry here.
constexpr Port kPorts[] = {
    {at::grPushOn_802182C4, rt::empty_port, rk::none},
    {at::grPushOn_802182C8, grPushOn_802182C8, rk::none},
    {at::grPushOn_80218330, grPushOn_80218330, rk::none},
    {at::grPushOn_80218378, grPushOn_80218378, rk::none},
    {at::grPushOn_802183DC, rt::return_zero_port, rk::r3},
    {at::grPushOn_802183E4, grPushOn_802183E4, rk::r3},
    {at::grPushOn_802184CC, grPushOn_802184CC, rk::none},
    {at::grPushOn_80218590, rt::return_zero_port, rk::r3},
    {at::grPushOn_80218598, rt::empty_port, rk::none},
    {at::grPushOn_8021859C, rt::empty_port, rk::none},
    {at::grPushOn_802185A0, grPushOn_802185A0, rk::none},
    {at::grPushOn_80218670, rt::return_zero_port, rk::r3},
    {at::fn_80218678, fn_80218678, rk::r3},
    {at::grPushOn_802186C8, grPushOn_802186C8, rk::none},
    {at::grPushOn_802187A4, rt::empty_port, rk::none},
    {at::grPushOn_802187A8, grPushOn_802187A8, rk::none},
    {at::grPushOn_80218880, rt::return_zero_port, rk::r3},
    {at::grPushOn_80218888, grPushOn_80218888, rk::none},
    {at::grPushOn_80218ED0, rt::empty_port, rk::none},
    {at::grPushOn_80218ED4, grPushOn_80218ED4, rk::r3},
    {at::grPushOn_80218FC0, grPushOn_80218FC0, rk::r3},
    {at::fn_802190A0, fn_802190A0, rk::none},
    {at::grPushOn_802190D0, grPushOn_802190D0, rk::none},
    {at::grPushOn_80219204, grPushOn_80219204, rk::none},
    {at::grPushOn_80219230, grPushOn_80219230, rk::r3},
    {at::fn_802192A4, fn_802192A4, rk::r3},
    {at::grPushOn_80219458, grPushOn_80219458, rk::r3},
    {at::grPushOn_80219528, rt::return_one_port, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

// The one name visible outside the unnamed namespace; the functions above are handed out through
// the table.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grpushon
