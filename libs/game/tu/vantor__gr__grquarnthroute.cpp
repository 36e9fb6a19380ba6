// The quarnth escape route: the camera follows player 1's height, a quake
// starts after a delay, touching the exit ends the route, the scene's lights
// are recoloured once and a trophy may be placed at the start.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/stage_info.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/light_colour_by_value.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/bytes.h"
#include "rt/frame.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grquarnthroute {
namespace {

namespace at {
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Camera_RequestQuake = 0x80030E44;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_801C38BC = 0x801C38BC;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_GetP1Fighter = 0x801C57A4;
constexpr u32 Ground_801C5840 = 0x801C5840;
constexpr u32 Ground_801C5940 = 0x801C5940;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grYelkGenerator_801CAE04 = 0x801CAE04;
constexpr u32 grYelkGenerator_801CAEB0 = 0x801CAEB0;
// From here to grQuarnthRoute_8020B85C are the unit's own functions. They are the keys of kPorts,
// and the unit also calls some of them through these addresses.
constexpr u32 grQuarnthRoute_8020B160 = 0x8020B160;
constexpr u32 grQuarnthRoute_8020B164 = 0x8020B164;
constexpr u32 grQuarnthRoute_8020B1D4 = 0x8020B1D4;
constexpr u32 grQuarnthRoute_8020B1F4 = 0x8020B1F4;
constexpr u32 grQuarnthRoute_8020B258 = 0x8020B258;
constexpr u32 grQuarnthRoute_8020B260 = 0x8020B260;
constexpr u32 stageGObj0_OnInit = 0x8020B348;
constexpr u32 grQuarnthRoute_8020B374 = 0x8020B374;
constexpr u32 grQuarnthRoute_8020B37C = 0x8020B37C;
constexpr u32 grQuarnthRoute_8020B380 = 0x8020B380;
constexpr u32 stageGObj2_OnInit = 0x8020B384;
constexpr u32 grQuarnthRoute_8020B3B0 = 0x8020B3B0;
constexpr u32 grQuarnthRoute_8020B3B8 = 0x8020B3B8;
constexpr u32 grQuarnthRoute_8020B3BC = 0x8020B3BC;
constexpr u32 grQuarnthRoute_8020B3C0 = 0x8020B3C0;
constexpr u32 grQuarnthRoute_8020B424 = 0x8020B424;
constexpr u32 grQuarnthRoute_8020B42C = 0x8020B42C;
constexpr u32 grQuarnthRoute_8020B4D4 = 0x8020B4D4;
constexpr u32 fn_8020B4D8 = 0x8020B4D8;
constexpr u32 grQuarnthRoute_8020B548 = 0x8020B548;
constexpr u32 grQuarnthRoute_8020B854 = 0x8020B854;
constexpr u32 grQuarnthRoute_8020B85C = 0x8020B85C;
constexpr u32 TUL_LObjSetSpot = 0x80366CBC;
constexpr u32 TUL_LObjSetDistAttn = 0x80366CD0;
constexpr u32 TUL_LObjSetPosition = 0x80366CE8;
constexpr u32 TUL_LObjGetPosition = 0x80366D70;
constexpr u32 TUL_LObjSetInterest = 0x80366DB0;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 grQt_Route_803B83A0 = 0x803B83A0;
constexpr u32 grQt_Route_StageCallbacks = 0x803E5DB0;
constexpr u32 lbl_803E5E40 = 0x803E5E40;  // the failed-creation report
constexpr u32 lbl_803E5E64 = 0x803E5E64;  // the unit's file name
constexpr u32 lbl_804D4840 = 0x804D4840;  // no object on the lights' render list
constexpr u32 lbl_804D4848 = 0x804D4848;  // a light without a position
constexpr u32 TUL_GObjGXLinkHead = 0x804D7824;
}  // namespace at

// The unit's yakumono_param: where it keeps the stage parameter block.
constexpr u32 kParameterBlock = 0x804D6A60;
namespace param {
// Both values are read as 32-bit words, although the delay is then kept in 16 bits.
constexpr u32 quake_delay = 0x0, trophy_chance = 0x4;
}
// The exit object's Ground field (s16).
constexpr u32 kQuakeDelay = 0xC4;

// The five positions of the unit's table.
namespace positions {
// Each position is three f32, 12 bytes. The one at offset 0 has no name here;
// grQuarnthRoute_8020B42C copies it as the first value of its local position.
constexpr u32 spot = 0x0C, interest = 0x18, upper = 0x24, lower = 0x30;
}

// The light set-up's frame.
namespace light_frame {
// The locals must not overlap within the frame. Colours take 8 bytes with their copy and positions
// take 12, so the last, current, ends at 0x68, well below 184.
constexpr u32 kSize = 184;
constexpr u32 spot_colour = 0x08, upper_colour = 0x10, lower_colour = 0x18;  // each with its copy 4 bytes on
constexpr u32 lower = 0x20, upper = 0x30, interest = 0x40, spot = 0x4C, current = 0x5C;
}  // namespace light_frame

// TUL_LObj fields.
namespace lobj {
// The low two bits of the flags give the light's kind; next links the lights into a list that ends
// with 0.
constexpr u32 flags = 0x08, next = 0x0C;
constexpr u32 kPoint = 2, kSpot = 3;
}  // namespace lobj

constexpr u32 kReportLine = 197, kLineNoLights = 361, kLineNoPosition = 372;
// An index into a table of 4-byte list heads, so this list's head is 16 bytes in.
constexpr u32 kLightList = 4;
constexpr u32 kExitJoint = 1;
constexpr u32 kExitFlag = 0x10;
constexpr u32 kFighterOwner = 1;
// The split is compared with a light's height as it is read, before any stage scale is applied.
constexpr f64 kLowestCamera = -50.0, kLightSplit = 500.0;
constexpr u32 kUpperColour = 0xFDFDBFFF, kLowerColour = 0x0000F7FF, kSpotColour = 0xFFFFCCFF;

constexpr MapObjectTable kMapObjects{at::grQt_Route_StageCallbacks, at::lbl_803E5E40, at::lbl_803E5E64, kReportLine,
                                     4};

// Returned by reference, because r3 is both the first argument and the result: a caller must copy
// it before making a call that overwrites it.
u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
// The pointer is read again on each use, so it is valid only once grQuarnthRoute_8020B164 has
// stored the parameter block.
u32 params(Cpu& cpu) { return rt::read32(cpu, kParameterBlock); }

// Stage set-up. The parameter block comes first, ahead of the three map objects, because object
// code such as grQuarnthRoute_8020B3C0 reads it through params.
void grQuarnthRoute_8020B164(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  keep_parameter_block<kBody>(cpu, kParameterBlock);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::grQuarnthRoute_8020B260, 0>(cpu, {0});
  call_from<kBody, at::grQuarnthRoute_8020B260, 1>(cpu, {1});
  call_from<kBody, at::grQuarnthRoute_8020B260, 2>(cpu, {2});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

void grQuarnthRoute_8020B1D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<kBody, at::grQuarnthRoute_8020B548>(cpu);
}

// The start: the enemy generator, then, with a chance of one in the
// parameter block's interval, a trophy request.
void grQuarnthRoute_8020B1F4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  call_from<kBody, at::grYelkGenerator_801CAE04>(cpu, {0});
  const u32 chance = rt::read32(cpu, params(cpu) + param::trophy_chance);
  // An interval of 10 draws 0 to 9 and goes on only at 0. An interval of 0 skips the draw, and the
  // request is then made every time.
  if (chance != 0 && call_from<kBody, at::TUL_Randi>(cpu, {chance}) != 0) return;
  // The two calls are kept apart because they run in the order b, t but are passed on as t, b;
  // nested in the braces they would run the other way round.
  const u32 b = call_from<kBody, at::Ground_801C5940>(cpu);
  const u32 t = call_from<kBody, at::Ground_801C5840>(cpu);
  call_from<kBody, at::grYelkGenerator_801CAEB0>(cpu, {t, b});
}

void grQuarnthRoute_8020B260(Cpu& cpu) { create_map_object<at::grQuarnthRoute_8020B260, 32>(cpu, kMapObjects); }

// The exit object: its animation, the exit callback on collision joint 1
// and the frames before the quake.
void grQuarnthRoute_8020B3C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Both are fetched before the first call, as r3 is reused by the calls that follow.
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj);
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, gp + ground::map_index), 0});
  rt::write32(cpu, gp + ground::update_cb, 0);
  rt::write32(cpu, gp + ground::late_update_cb, 0);
  // The callback is handed over as a guest address, with the Ground as its data, so fn_8020B4D8
  // must be listed in kPorts under that same address.
  call_from<kBody, at::mpJointSetCb1>(cpu, {kExitJoint, gp, at::fn_8020B4D8});
  // Only the low 16 bits are kept, and they are read back as signed. A delay above 32767 would
  // turn negative and start the quake on the first frame.
  rt::write16(cpu, gp + kQuakeDelay, u16(rt::read32(cpu, params(cpu) + param::quake_delay)));
}

// Each frame: the camera offset at player 1's height (never below -50),
// then the quake once the delay has run out.
void grQuarnthRoute_8020B42C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), position = cpu.regs.gpr[1] + 0x10;
  rt::guest_memmove(cpu, position, at::grQt_Route_803B83A0, 12);
  // Without a player 1 fighter the camera offset is left as it was, but the quake delay below
  // still runs.
  if (const u32 p1 = call_from<kBody, at::Ground_GetP1Fighter>(cpu); p1 != 0) {
    call_from<kBody, at::ftLib_GetPos>(cpu, {p1, position});
    // A height of -80 becomes -50, while 120 passes unchanged.
    if (fcmp_less(cpu.regs, f32_at(cpu, position + 4), kLowestCamera)) store_f32(cpu, position + 4, kLowestCamera);
    // The sideways part is dropped, so the camera offset follows the fighter in height only.
    store_f32(cpu, position, 0.0);
    call_with_floats(cpu, at::Ground_801C38BC, {}, {f32_at(cpu, position), f32_at(cpu, position + 4)});
  }
  const i16 delay = i16(rt::read16(cpu, gp + kQuakeDelay));
  // The delay stops at 0 and is not counted further. A delay of 2 passes two frames, then the
  // quake is requested on the third and again on each later frame.
  if (delay > 0)
    rt::write16(cpu, gp + kQuakeDelay, u16(delay - 1));
  else
    call_from<kBody, at::Camera_RequestQuake>(cpu, {1, 0});
  call_from<kBody, at::lb_800115F4>(cpu);
}

// Collision joint 1 touched: player 1's fighter with contact kind 1 marks
// the stage as left.
void fn_8020B4D8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // The callback's arguments are taken from r5 and r7 before the first call can overwrite them.
  const u32 coll = cpu.regs.gpr[5], kind = cpu.regs.gpr[7];
  if (rt::read_bits(cpu, coll, 0x34, 1, 4, false) != kFighterOwner) return;
  const u32 p1 = call_from<kBody, at::Ground_GetP1Fighter>(cpu);
  // The first word of the collision record must be player 1's own object, so another fighter on
  // the joint does not end the route.
  if (kind != 1 || p1 != rt::read32(cpu, coll)) return;
  const u32 flags = stage_info::at(stage_info::flags);
  // Setting the bit with an or keeps the other stage flags, and a second touch leaves the word as
  // it is.
  rt::write32(cpu, flags, rt::read32(cpu, flags) | kExitFlag);
}

// Scales three f32 in place, so running it twice on one vector scales it twice. Callers copy the
// vector afresh from the table first.
void scale_position(Cpu& cpu, u32 position, f64 scale) {
  for (u32 k = 0; k < 3; ++k) store_f32(cpu, position + 4 * k, ppc::fmuls(f32_at(cpu, position + 4 * k), scale));
}

// A light moved to a position of the unit's table, scaled (K: the call site).
template <u32 K>
void place_light(Cpu& cpu, u32 light, u32 colour, u32 colour_local, u32 table_position, u32 local, f64 scale) {
  // The order matters: the position is copied, scaled in the frame and only then passed to the
  // light, which leaves the guest table unscaled.
  rt::write32(cpu, colour_local, colour);
  rt::guest_memmove(cpu, local, at::grQt_Route_803B83A0 + table_position, 12);
  set_light_colour_by_value<K>(cpu, light, colour_local, colour_local + 4);
  scale_position(cpu, local, scale);
  call_from<kBody, at::TUL_LObjSetPosition, K>(cpu, {light, local});
}

// The first three lights after the scene's first: point lights by their
// height, the spot light always, recoloured and moved with the stage scale.
void grQuarnthRoute_8020B548(Cpu& cpu) {
  namespace lf = light_frame;
  rt::Frame frame = rt::frame_enter(cpu, lf::kSize);
  const u32 sp = cpu.regs.gpr[1];
  const u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjGXLinkHead) + 4 * kLightList);
  // The lines below read through g without another test, so they count on __assert not returning.
  if (g == 0) call_from<kBody, at::__assert, 0>(cpu, {at::lbl_803E5E64, kLineNoLights, at::lbl_804D4840});
  const u32 first = rt::read32(cpu, g + tul_gobj::object);
  // The first light is passed over. An empty list gives 0 here, and the loop then does nothing.
  u32 cur = first == 0 ? 0 : rt::read32(cpu, first + lobj::next);
  call_from<kBody, at::Ground_801C0498>(cpu);
  // The stage scale comes back in f1 and is saved at once, since later calls may overwrite that
  // register.
  const f64 s = cpu.regs.fpr[1].ps0;
  // Distances take the same scale as the positions, which keeps each light's reach in proportion:
  // at a scale of 0.5 they are 300, 500 and 200.
  const f64 k600 = ppc::fmuls(600.0, s), k1000 = ppc::fmuls(1000.0, s), k400 = ppc::fmuls(400.0, s);
  // The values are rounded to single precision before widening; plain double literals would differ
  // in the low bits.
  const f64 attenuation_point = f64(0.03f), attenuation_spot = f64(0.99f);
  // The count covers lights of each kind, so one that is neither point nor spot is left alone but
  // still uses up one of the three turns.
  for (u32 i = 0; i < 3 && cur != 0; ++i) {
    if (call_from<kBody, at::TUL_LObjGetPosition>(cpu, {cur, sp + lf::current}) == 0)
      call_from<kBody, at::__assert, 1>(cpu, {at::lbl_803E5E64, kLineNoPosition, at::lbl_804D4848});
    const u32 kind = rt::read16(cpu, cur + lobj::flags) & 3;
    if (kind == lobj::kPoint) {
      const f64 y = f32_at(cpu, sp + lf::current + 4);
      // A light at 620 gets the upper set-up and one at 80 the lower. At exactly 500 neither test
      // holds, and the light keeps its colour and place.
      if (fcmp_greater(cpu.regs, y, kLightSplit)) {
        place_light<0>(cpu, cur, kUpperColour, sp + lf::upper_colour, positions::upper, sp + lf::upper, s);
        call_with_floats(cpu, at::TUL_LObjSetDistAttn, {cur, 3}, {k1000, attenuation_point}, 0);
      } else if (fcmp_less(cpu.regs, y, kLightSplit)) {
        place_light<1>(cpu, cur, kLowerColour, sp + lf::lower_colour, positions::lower, sp + lf::lower, s);
        call_with_floats(cpu, at::TUL_LObjSetDistAttn, {cur, 3}, {k400, attenuation_point}, 1);
      }
    } else if (kind == lobj::kSpot) {
      rt::write32(cpu, sp + lf::spot_colour, kSpotColour);
      rt::guest_memmove(cpu, sp + lf::spot, at::grQt_Route_803B83A0 + positions::spot, 12);
      rt::guest_memmove(cpu, sp + lf::interest, at::grQt_Route_803B83A0 + positions::interest, 12);
      set_light_colour_by_value<2>(cpu, cur, sp + lf::spot_colour, sp + lf::spot_colour + 4);
      scale_position(cpu, sp + lf::spot, s);
      call_from<kBody, at::TUL_LObjSetPosition, 2>(cpu, {cur, sp + lf::spot});
      // The interest point is scaled like the position, so the spot light keeps its direction.
      scale_position(cpu, sp + lf::interest, s);
      call_from<kBody, at::TUL_LObjSetInterest>(cpu, {cur, sp + lf::interest});
      call_with_floats(cpu, at::TUL_LObjSetSpot, {cur, 3}, {45.0});
      call_with_floats(cpu, at::TUL_LObjSetDistAttn, {cur, 3}, {k600, attenuation_spot}, 2);
    }
    cur = rt::read32(cpu, cur + lobj::next);
  }
}

namespace rk = rt::return_kind;

// Each row ties a guest address to the host function that runs for it and names the register its
// result comes back in. Shared ports stand in where a function does nothing or returns a constant.
constexpr Port kPorts[] = {
    {at::grQuarnthRoute_8020B160, rt::empty_port, rk::none},
    {at::grQuarnthRoute_8020B164, grQuarnthRoute_8020B164, rk::none},
    {at::grQuarnthRoute_8020B1D4, grQuarnthRoute_8020B1D4, rk::none},
    {at::grQuarnthRoute_8020B1F4, grQuarnthRoute_8020B1F4, rk::none},
    {at::grQuarnthRoute_8020B258, rt::return_zero_port, rk::r3},
    {at::grQuarnthRoute_8020B260, grQuarnthRoute_8020B260, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grQuarnthRoute_8020B374, rt::return_zero_port, rk::r3},
    {at::grQuarnthRoute_8020B37C, rt::empty_port, rk::none},
    {at::grQuarnthRoute_8020B380, rt::empty_port, rk::none},
    {at::stageGObj2_OnInit, play_first_animation, rk::none},
    {at::grQuarnthRoute_8020B3B0, rt::return_zero_port, rk::r3},
    {at::grQuarnthRoute_8020B3B8, rt::empty_port, rk::none},
    {at::grQuarnthRoute_8020B3BC, rt::empty_port, rk::none},
    {at::grQuarnthRoute_8020B3C0, grQuarnthRoute_8020B3C0, rk::none},
    {at::grQuarnthRoute_8020B424, rt::return_zero_port, rk::r3},
    {at::grQuarnthRoute_8020B42C, grQuarnthRoute_8020B42C, rk::none},
    {at::grQuarnthRoute_8020B4D4, rt::empty_port, rk::none},
    {at::fn_8020B4D8, fn_8020B4D8, rk::none},
    {at::grQuarnthRoute_8020B548, grQuarnthRoute_8020B548, rk::none},
    {at::grQuarnthRoute_8020B854, rt::return_zero_port, rk::r3},
    {at::grQuarnthRoute_8020B85C, rt::return_one_port, rk::r3},
};
// The rows must stay in address order; a row added out of place stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

// This is the one function here outside the unnamed namespace, so the rest of the unit is reached
// through the ports it registers.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grquarnthroute
