// The full-screen colour overlay: fades to and from a colour, fixed colours,
// and the camera and drawing objects that update and draw its quad.
#include <bit>

#include "game/port.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/gx_fifo.h"
#include "game/shared/gx_vertex.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_lb_lbbgflash {
namespace {

namespace at {
// Guest addresses. The unit's own functions come first: they key the kPorts table, and fn_8001FEC4
// and fn_800204C8 are also handed to the object library by address as callbacks.
constexpr u32 fn_8001FC08 = 0x8001FC08;
constexpr u32 fn_8001FEC4 = 0x8001FEC4;
constexpr u32 fn_800204C8 = 0x800204C8;
constexpr u32 lbBgFlash_800205F0 = 0x800205F0;
constexpr u32 lbBgFlash_8002063C = 0x8002063C;
constexpr u32 lbBgFlash_80020688 = 0x80020688;
constexpr u32 lbBgFlash_800206D4 = 0x800206D4;
constexpr u32 lbBgFlash_InitState = 0x8002087C;
constexpr u32 fn_800208B0 = 0x800208B0;
constexpr u32 lbBgFlash_800208EC = 0x800208EC;
constexpr u32 lbBgFlash_800209F4 = 0x800209F4;
constexpr u32 GXBegin = 0x8033D0DC;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 tul_80391A04 = 0x80391A04;
constexpr u32 lbl_803BB028 = 0x803BB028;  // the overlay camera's description
constexpr u32 lbl_80433658 = 0x80433658;  // the overlay state
constexpr u32 lbl_804D3840 = 0x804D3840;  // colours of the preset fades
constexpr u32 lbl_804D3844 = 0x804D3844;
constexpr u32 lbl_804D3848 = 0x804D3848;
constexpr u32 lbl_804D384C = 0x804D384C;
constexpr u32 TUL_GObj_CameraKind = 0x804D784B;
}  // namespace at

// The overlay state record.
constexpr u32 kState = at::lbl_80433658;
// The three colours are four bytes each, one per channel; level and step are four floats each, so
// channel c sits at level + 4 * c and step + 4 * c.
constexpr u32 from_color = 0x04;
constexpr u32 to_color = 0x08;
constexpr u32 draw_color = 0x0C;
constexpr u32 level = 0x10;
constexpr u32 step = 0x20;
constexpr u32 draw_gobj = 0x40;
constexpr u32 camera_gobj = 0x44;
// fn_800204C8 advances the fade in modes below 3, so modes 0 and 2 both move and mode 5 holds its
// colour.
constexpr u32 kModeFading = 2;
constexpr u32 kModePreset = 0;
constexpr u32 kModeFixed = 5;
constexpr u32 kOverlayLink = 16;
constexpr u32 gobj_gx_link_mask = 0x20;

// The flag takes bit 0 and the mode the seven bits after it, so the two share one byte of the
// state and are written separately.
void set_hidden(Cpu& cpu, u32 hidden) { rt::write_bits(cpu, kState, 0, 0, 1, hidden); }
void set_mode(Cpu& cpu, u32 mode) { rt::write_bits(cpu, kState, 0, 1, 7, mode); }
u32 mode(Cpu& cpu) { return u32(rt::read_bits(cpu, kState, 0, 1, 7, false)); }
bool hidden(Cpu& cpu) { return rt::read_bits(cpu, kState, 0, 0, 1, false) != 0; }

// The comparison is signed: 0, 1 and negative counts all give 1, which keeps the division in
// start_fade away from zero.
u32 frames_at_least_one(u32 frames) { return i32(frames) >= 2 ? frames : 1; }

// from and to are guest addresses of four-byte colours. Each channel gets a float level that
// begins at its from byte and a step of (to - from) / frames; fn_8001FC08 then adds the steps.
void start_fade(Cpu& cpu, u32 from, u32 to, u32 frames) {
  rt::Frame frame = rt::frame_enter(cpu, 0x78);
  const u32 n = frames_at_least_one(frames);
  set_hidden(cpu, 0);
  set_mode(cpu, kModeFading);
  rt::guest_memmove(cpu, kState + from_color, from, 4);
  // Copies from the state's own from_color, so the line above has to run first. The overlay shows
  // the starting colour until the first update.
  rt::guest_memmove(cpu, kState + draw_color, kState + from_color, 4);
  rt::guest_memmove(cpu, kState + to_color, to, 4);
  constexpr u32 F = at::lbBgFlash_800206D4;
  // The index argument numbers the conversions of this function: 0 to 3 here, 4 for the frame
  // count and 5 to 8 for the differences.
  for (u32 c = 0; c < 4; ++c)
    store_f32(cpu, kState + level + 4 * c, int_to_float<F>(cpu, c, rt::read8(cpu, from + c), false));
  const f64 count = ppc::frsp(int_to_float<F>(cpu, 4, n, true));
  for (u32 c = 0; c < 4; ++c) {
    // The difference may be negative, so it is converted as signed. From 255 to 0 in 30 frames
    // gives a step of -8.5.
    const u32 d = u32(i32(rt::read8(cpu, to + c)) - i32(rt::read8(cpu, from + c)));
    store_f32(cpu, kState + step + 4 * c, ppc::fdivs(int_to_float<F>(cpu, 5 + c, d, true), count));
  }
}

void lbBgFlash_800206D4(Cpu& cpu) { start_fade(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]); }

// From and To are colour addresses. The common fade sets mode 2, so mode 0 has to be written after
// the call; the fade itself runs the same way in both modes.
template <u32 From, u32 To>
void preset_fade(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<kBody, at::lbBgFlash_800206D4>(cpu, From, To, frames_at_least_one(cpu.regs.gpr[3]));
  set_mode(cpu, kModePreset);
}

// This fade starts from the colour on which lbBgFlash_80020688 ends, and it ends on the same
// colour as lbBgFlash_8002063C.
void lbBgFlash_800205F0(Cpu& cpu) { preset_fade<at::lbl_804D3848, at::lbl_804D3840>(cpu); }
void lbBgFlash_8002063C(Cpu& cpu) { preset_fade<at::lbl_804D3844, at::lbl_804D3840>(cpu); }
void lbBgFlash_80020688(Cpu& cpu) { preset_fade<at::lbl_804D384C, at::lbl_804D3848>(cpu); }

// r3 is the address of a four-byte colour. Mode 5 makes fn_800204C8 return early, so the colour
// stays until something else sets it.
void lbBgFlash_InitState(Cpu& cpu) {
  set_hidden(cpu, 0);
  set_mode(cpu, kModeFixed);
  rt::guest_memmove(cpu, kState + draw_color, cpu.regs.gpr[3], 4);
}

// Black with the low byte of r3 as the fourth colour byte, held in the same way as a colour from
// lbBgFlash_InitState.
void fn_800208B0(Cpu& cpu) {
  set_hidden(cpu, 0);
  set_mode(cpu, kModeFixed);
  for (const u32 c : {2u, 1u, 0u}) rt::write8(cpu, kState + draw_color + c, 0);
  rt::write8(cpu, kState + draw_color + 3, u8(cpu.regs.gpr[3]));
}

// One frame of the fade: each level moves by its step and stops on its target.
void fn_8001FC08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x10);
  rt::Regs& r = cpu.regs;
  for (u32 c = 0; c < 4; ++c) {
    const f64 s = f32_at(cpu, kState + step + 4 * c);
    const f64 l = f32_at(cpu, kState + level + 4 * c);
    const f64 t = int_to_float<at::fn_8001FC08>(cpu, c, rt::read8(cpu, kState + to_color + c), false);
    const f64 sum = ppc::fadds(l, s);
    // Condition bit 1 is "greater than". A step of zero counts as not rising and ends on the
    // target through the other comparison.
    ppc::fcmp(r, 0, s, 0.0);
    const bool rising = (r.cr & rt::cr_bit(1)) != 0;
    // The operands swap with the direction, so one test serves both. At level 250, step 8.5 and
    // target 255 the sum 258.5 is past the target and 255 is stored; at level 240 the sum 248.5 is
    // kept.
    ppc::fcmp(r, 0, rising ? t : sum, rising ? sum : t);
    const bool short_of_target = (r.cr & rt::cr_bit(1)) != 0;
    store_f32(cpu, kState + level + 4 * c, short_of_target ? sum : t);
  }
}

void fn_800204C8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x38);
  // Fixed colours leave here, before stale levels could overwrite draw_color.
  if (mode(cpu) >= 3) return;
  call_from<kBody, at::fn_8001FC08>(cpu);
  for (u32 c = 0; c < 4; ++c) {
    const f64 l = f32_at(cpu, kState + level + 4 * c);
    // Only the drawn byte loses the fraction. The float level keeps it, so a step such as 8.5 does
    // not drift.
    rt::write8(cpu, kState + draw_color + c, u8(u32(float_to_int<at::fn_800204C8>(cpu, c, l))));
  }
}

// The quad over the whole 640 x 480 screen in the overlay camera's coordinates.
void fn_8001FEC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x90);
  if (hidden(cpu)) return;
  call_with_floats(cpu, at::tul_80391A04, {1}, {1.0, 1.0});
  const u32 rgba = rt::read32(cpu, kState + draw_color);
  // Primitive 0x80 is GX_QUADS, with vertex format 0 and four vertices. The loop below has to send
  // exactly four, each as two floats and four colour bytes.
  call_args<kBody, at::GXBegin>(cpu, 0x80, 0, 4);
  constexpr f32 kCorners[4][2] = {{0, 0}, {640, 0}, {640, -480}, {0, -480}};
  for (const auto& corner : kCorners) {
    gx_fifo_u32(cpu, std::bit_cast<u32>(corner[0]));
    gx_fifo_u32(cpu, std::bit_cast<u32>(corner[1]));
    gx_write_4u8(cpu, rgba >> 24, rgba >> 16, rgba >> 8, rgba);
  }
}

// Creates the camera and the drawing object and keeps both addresses in the state. priority goes
// to both GX link calls.
void create_overlay_objects(Cpu& cpu, u32 priority) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  rt::write32(cpu, kState + camera_gobj, call_args<kBody, at::GObj_Create, 0>(cpu, 20, 22, 0));
  const u32 camera = call_args<kBody, at::TUL_CObjLoadDesc>(cpu, at::lbl_803BB028);
  call_args<kBody, at::TUL_GObjObject_80390A70>(cpu, rt::read32(cpu, kState + camera_gobj),
                                                 rt::read8(cpu, at::TUL_GObj_CameraKind), camera);
  call_args<kBody, at::GObj_SetupGXLinkMax>(cpu, rt::read32(cpu, kState + camera_gobj), at::TUL_GObj_803910D8,
                                             priority);
  // Bit 16 of the camera's mask pairs with link 16 given to the drawing object below; both come
  // from kOverlayLink and have to change together.
  rt::write64(cpu, rt::read32(cpu, kState + camera_gobj) + gobj_gx_link_mask, u64(1) << kOverlayLink);
  rt::write32(cpu, kState + draw_gobj, call_args<kBody, at::GObj_Create, 1>(cpu, 21, 22, 2));
  call_args<kBody, at::GObj_SetupGXLink>(cpu, rt::read32(cpu, kState + draw_gobj), at::fn_8001FEC4, kOverlayLink,
                                          priority);
  call_args<kBody, at::TUL_GObj_SetupProc>(cpu, rt::read32(cpu, kState + draw_gobj), at::fn_800204C8, 0);
  // Nothing is drawn until a fade or a fixed colour clears the flag.
  set_hidden(cpu, 1);
  set_mode(cpu, kModePreset);
}

// Only the low byte of r3 is the priority: 0x10A gives 10.
void lbBgFlash_800208EC(Cpu& cpu) { create_overlay_objects(cpu, u8(cpu.regs.gpr[3])); }
void lbBgFlash_800209F4(Cpu& cpu) { create_overlay_objects(cpu, 10); }

// Entries ascend by guest address, which the assertion below checks, so a new one goes in at its
// address and not at the end.
constexpr Port kPorts[] = {
    {at::fn_8001FC08, fn_8001FC08, rt::return_kind::none},
    {at::fn_8001FEC4, fn_8001FEC4, rt::return_kind::none},
    {at::fn_800204C8, fn_800204C8, rt::return_kind::none},
    {at::lbBgFlash_800205F0, lbBgFlash_800205F0, rt::return_kind::none},
    {at::lbBgFlash_8002063C, lbBgFlash_8002063C, rt::return_kind::none},
    {at::lbBgFlash_80020688, lbBgFlash_80020688, rt::return_kind::none},
    {at::lbBgFlash_800206D4, lbBgFlash_800206D4, rt::return_kind::none},
    {at::lbBgFlash_InitState, lbBgFlash_InitState, rt::return_kind::none},
    {at::fn_800208B0, fn_800208B0, rt::return_kind::none},
    {at::lbBgFlash_800208EC, lbBgFlash_800208EC, rt::return_kind::none},
    {at::lbBgFlash_800209F4, lbBgFlash_800209F4, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbbgflash
