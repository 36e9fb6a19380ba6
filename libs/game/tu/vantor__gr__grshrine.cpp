// The stage shrine: its set-up with one wind source, two scenery objects
// and a scenery object whose collision follows its animation.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_call.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grshrine {
namespace {

namespace at {
// These are guest addresses. They serve twice: as the targets of the calls below and, for this
// unit's own routines, as the keys of kPorts. Changing one here therefore changes both the call
// and the registration.
constexpr u32 lb_80011A50 = 0x80011A50;
constexpr u32 Ground_801C10B8 = 0x801C10B8;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grShrine_80201C60 = 0x80201C60;
constexpr u32 grShrine_80201C64 = 0x80201C64;
constexpr u32 grShrine_UnkStage0_OnLoad = 0x80201CF0;
constexpr u32 grShrine_UnkStage0_OnStart = 0x80201CF4;
constexpr u32 grShrine_80201D18 = 0x80201D18;
constexpr u32 grShrine_80201D20 = 0x80201D20;
constexpr u32 stageGObj0_OnInit = 0x80201E08;
constexpr u32 grShrine_80201E34 = 0x80201E34;
constexpr u32 grShrine_80201E3C = 0x80201E3C;
constexpr u32 grShrine_80201E40 = 0x80201E40;
constexpr u32 grShrine_80201E44 = 0x80201E44;
constexpr u32 grShrine_80201E88 = 0x80201E88;
constexpr u32 grShrine_80201E90 = 0x80201E90;
constexpr u32 grShrine_80201E94 = 0x80201E94;
constexpr u32 grShrine_80201E98 = 0x80201E98;
constexpr u32 grShrine_80201E9C = 0x80201E9C;
constexpr u32 grShrine_80201F14 = 0x80201F14;
constexpr u32 grShrine_80201F1C = 0x80201F1C;
constexpr u32 grShrine_80201F40 = 0x80201F40;
constexpr u32 grShrine_80201F44 = 0x80201F44;
constexpr u32 grShrine_80201F4C = 0x80201F4C;
constexpr u32 grSh_StageCallbacks = 0x803E50E8;
constexpr u32 lbl_803E5164 = 0x803E5164;  // the failed-creation report
constexpr u32 lbl_803E5188 = 0x803E5188;  // the unit's file name
constexpr u32 yakumono_param = 0x804D6A18;
}  // namespace at

constexpr u32 kReportLine = 205;
constexpr u32 kAnyWindOwner = ~0u;
constexpr f64 kWindStrength = 0.5, kWindBound = 10000.0, kPi = 3.141592653589793;

constexpr MapObjectTable kMapObjects{at::grSh_StageCallbacks, at::lbl_803E5164, at::lbl_803E5188, kReportLine, 4};

// The set-up: the objects, the camera and blast limits, then a wind source
// blowing along x, its direction vector in this frame.
void grShrine_80201C64(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // r1 is read after the frame is entered, so the three singles of the vector lie at 0x0C to 0x17
  // of the new 32-byte frame. Read earlier, it would still be the caller's stack pointer.
  const u32 direction = cpu.regs.gpr[1] + 0x0C;
  keep_parameter_block<kBody>(cpu, at::yakumono_param);
  // The numbers in braces are the map object ids 0, 1 and 2. The last template argument numbers
  // the call site, since one body calls the same routine three times.
  call_from<kBody, at::grShrine_80201D20, 0>(cpu, {0});
  call_from<kBody, at::grShrine_80201D20, 1>(cpu, {1});
  call_from<kBody, at::grShrine_80201D20, 2>(cpu, {2});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
  store_f32(cpu, direction + 0, kWindStrength);
  store_f32(cpu, direction + 4, 0.0);
  store_f32(cpu, direction + 8, 0.0);
  // A third of pi is about 1.0472, or 60 degrees. The quotient is rounded to single precision
  // before it is passed on with the other floats.
  const f64 spread = ppc::frsp(ppc::fdiv(kPi, 3.0));
  call_with_floats(cpu, at::lb_80011A50, {direction, kAnyWindOwner},
                   {kWindStrength, 0.0, spread, -kWindBound, kWindBound, kWindBound, -kWindBound});
}

void grShrine_80201D20(Cpu& cpu) { create_map_object<at::grShrine_80201D20, 32>(cpu, kMapObjects); }

// r3 brings the object. Its user data is the Ground record and its object word is the root joint.
// The collision is initialised from the root first, then the animation is started, and
// Ground_UpdateMapColl comes after both, so that it finds the collision set up and the animation
// in place.
void grShrine_80201E9C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = rt::read32(cpu, gobj + tul_gobj::user_data);
  const u32 root = rt::read32(cpu, gobj + tul_gobj::object);
  call_from<kBody, at::Ground_InitMapColl>(cpu, {root, rt::read32(cpu, record + ground::map_index)});
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, rt::read32(cpu, record + ground::map_index), 0});
  // The routine handed over here is an empty port in kPorts, so a call to it has no effect, but
  // its address is registered like the others.
  call_from<kBody, at::Ground_801C10B8>(cpu, {gobj, at::grShrine_80201E98});
  call_from<kBody, at::Ground_UpdateMapColl>(cpu, {gobj});
  set_byte_bits(cpu, record + ground::draw_flags, 0x04);
}

namespace rk = rt::return_kind;

// A row ties a guest address to the host routine that answers for it, and its last entry tells
// whether a result comes back in r3. Rows that do nothing share empty_port, and those that answer
// 0 share return_zero_port.
constexpr Port kPorts[] = {
    {at::grShrine_80201C60, rt::empty_port, rk::none},
    {at::grShrine_80201C64, grShrine_80201C64, rk::none},
    {at::grShrine_UnkStage0_OnLoad, rt::empty_port, rk::none},
    {at::grShrine_UnkStage0_OnStart, start_enemy_generator, rk::none},
    {at::grShrine_80201D18, rt::return_zero_port, rk::r3},
    {at::grShrine_80201D20, grShrine_80201D20, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grShrine_80201E34, rt::return_zero_port, rk::r3},
    {at::grShrine_80201E3C, rt::empty_port, rk::none},
    {at::grShrine_80201E40, rt::empty_port, rk::none},
    {at::grShrine_80201E44, first_animation_in_pass<at::grShrine_80201E44, 2, 24>, rk::none},
    {at::grShrine_80201E88, rt::return_zero_port, rk::r3},
    {at::grShrine_80201E90, rt::empty_port, rk::none},
    {at::grShrine_80201E94, rt::empty_port, rk::none},
    {at::grShrine_80201E98, rt::empty_port, rk::none},
    {at::grShrine_80201E9C, grShrine_80201E9C, rk::none},
    {at::grShrine_80201F14, rt::return_zero_port, rk::r3},
    {at::grShrine_80201F1C, update_map_collision_and_wind, rk::none},
    {at::grShrine_80201F40, rt::empty_port, rk::none},
    {at::grShrine_80201F44, rt::return_zero_port, rk::r3},
    {at::grShrine_80201F4C, point_above_joint<40, 0x14>, rk::r3},
};
// The rows must stay in ascending address order. A row added in the wrong place stops the build
// here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grshrine
