// Clamping of the controller records: each stick to an octagon beyond its
// dead zone, each trigger to a range, by the limits of ClampRegion.
#include "game/port.h"

namespace korv::game::tu::u_vessark_pad_PadClamp {
namespace {

namespace at {
constexpr u32 ClampStick = 0x8034CB50;
constexpr u32 PADClamp = 0x8034CC80;
constexpr u32 ClampRegion = 0x804D5C30;
}  // namespace at

// ClampRegion bytes.
namespace clamp_region {
constexpr u32 trigger_min = 0;
constexpr u32 trigger_max = 1;
constexpr u32 stick_min = 2;
constexpr u32 stick_max = 3;
constexpr u32 stick_diagonal = 4;
constexpr u32 substick_min = 5;
constexpr u32 substick_max = 6;
constexpr u32 substick_diagonal = 7;
}  // namespace clamp_region

// PADStatus fields.
namespace pad_status {
constexpr u32 stickX = 2;
constexpr u32 substickX = 4;
constexpr u32 triggerL = 6;
constexpr u32 triggerR = 7;
constexpr u32 err = 10;
constexpr u32 kBytes = 12;
}  // namespace pad_status

constexpr u32 kPads = 4;

i32 signed_byte(u32 v) { return i32(i8(u8(v))); }

// r3, r4: the x and y bytes; r5 the axis maximum, r6 the diagonal maximum,
// r7 the dead zone, each a sign-extended byte.
void ClampStick(Cpu& cpu) {
  const u32 x_at = cpu.regs.gpr[3];
  const u32 y_at = cpu.regs.gpr[4];
  const i32 max = signed_byte(cpu.regs.gpr[5]);
  const i32 xy = signed_byte(cpu.regs.gpr[6]);
  const i32 min = signed_byte(cpu.regs.gpr[7]);
  const i32 x = signed_byte(rt::read8(cpu, x_at));
  const i32 y = signed_byte(rt::read8(cpu, y_at));
  const i32 ax = x < 0 ? -x : x;
  const i32 ay = y < 0 ? -y : y;
  i32 cx;
  i32 cy;
  if (ax > min) {
    cx = ax - min;
    cy = ay - min > 0 ? ay - min : 0;
  } else {
    if (u32(ay) <= u32(min)) {
      rt::write8(cpu, y_at, 0);
      rt::write8(cpu, x_at, 0);
      return;
    }
    cx = 0;
    cy = ay - min;
  }
  const i32 w = xy * max;
  const i32 d = cx * xy < cy * xy ? cy * xy + cx * (max - xy) : cx * xy + cy * (max - xy);
  if (w < d) {
    cx = signed_byte(ppc::divw(u32(cx * w), u32(d)));
    cy = signed_byte(ppc::divw(u32(cy * w), u32(d)));
  }
  rt::write8(cpu, x_at, u8(x < 0 ? -cx : cx));
  rt::write8(cpu, y_at, u8(y < 0 ? -cy : cy));
}

void clamp_trigger(Cpu& cpu, u32 t) {
  if (rt::read8(cpu, t) <= rt::read8(cpu, at::ClampRegion + clamp_region::trigger_min)) {
    rt::write8(cpu, t, 0);
    return;
  }
  if (rt::read8(cpu, at::ClampRegion + clamp_region::trigger_max) < rt::read8(cpu, t))
    rt::write8(cpu, t, rt::read8(cpu, at::ClampRegion + clamp_region::trigger_max));
  rt::write8(cpu, t, u8(rt::read8(cpu, t) - rt::read8(cpu, at::ClampRegion + clamp_region::trigger_min)));
}

// The stick at record + x_field / + x_field + 1 with the limits at the three
// ClampRegion bytes, read in the order maximum, diagonal, dead zone.
template <u32 K>
void clamp_stick(Cpu& cpu, u32 record, u32 x_field, u32 max_byte, u32 diagonal_byte, u32 min_byte) {
  cpu.regs.gpr[3] = record + x_field;
  cpu.regs.gpr[4] = record + x_field + 1;
  cpu.regs.gpr[5] = u32(signed_byte(rt::read8(cpu, at::ClampRegion + max_byte)));
  cpu.regs.gpr[6] = u32(signed_byte(rt::read8(cpu, at::ClampRegion + diagonal_byte)));
  cpu.regs.gpr[7] = u32(signed_byte(rt::read8(cpu, at::ClampRegion + min_byte)));
  call_guest_at_bl<at::PADClamp, at::ClampStick, K>(cpu);
}

// r3: the four records; only valid ones (err 0) are clamped.
void PADClamp(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 records = cpu.regs.gpr[3];
  for (u32 i = 0; i < kPads; ++i) {
    const u32 record = records + pad_status::kBytes * i;
    if (rt::read8(cpu, record + pad_status::err) != 0) continue;
    clamp_stick<0>(cpu, record, pad_status::stickX, clamp_region::stick_max, clamp_region::stick_diagonal,
                   clamp_region::stick_min);
    clamp_stick<1>(cpu, record, pad_status::substickX, clamp_region::substick_max, clamp_region::substick_diagonal,
                   clamp_region::substick_min);
    clamp_trigger(cpu, record + pad_status::triggerL);
    clamp_trigger(cpu, record + pad_status::triggerR);
  }
}

constexpr Port kPorts[] = {
    {at::ClampStick, ClampStick, rt::return_kind::none},
    {at::PADClamp, PADClamp, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_pad_PadClamp
