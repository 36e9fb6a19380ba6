// The fighter's camera subject: its position, focus point, facing sign and
// extents filled from the fighter and the kind's camera extents.
#include "game/port.h"
#include "game/records/camera.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ftcamera {
namespace {

namespace at {
constexpr u32 ftCamera_80076018 = 0x80076018;
constexpr u32 ftCamera_80076064 = 0x80076064;
constexpr u32 ftCamera_UpdateCameraBox = 0x800761C8;
constexpr u32 ftCamera_800762F4 = 0x800762F4;
constexpr u32 ftCamera_80076320 = 0x80076320;
constexpr u32 ftLib_GetCameraBonePos = 0x800866DC;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 Stage_GetCamFixedZoom = 0x80224B08;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 Stage_UnkSetVec3TCam_Offset = 0x80224BF8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace f = fighter;
namespace box = camera_box;

namespace texts {
constexpr u32 kFile = 0x803C0C08;
constexpr u32 kNonZeroSpan = 0x803C0C14;
}  // namespace texts

// Number of f32 values in one set of extents; a buffer for them takes 24 bytes.
constexpr u32 kExtents = 6;
// Byte offsets into the camera box, like the box:: names. The first takes 1.0 or -1.0 for the
// facing, the second is the start of three consecutive f32 that receive extents 3 to 5.
constexpr u32 facing_sign = 0x28;
constexpr u32 target_e3 = 0x48;

// Each word is loaded, multiplied and stored before the next is read, so source and destination
// may be the same block.
void scaled_copy(Cpu& cpu, u32 source, u32 destination, f64 scale) {
  for (u32 i = 0; i < kExtents; ++i)
    store_f32(cpu, destination + 4 * i, ppc::fmuls(f32_at(cpu, source + 4 * i), scale));
}

// Source in r3, destination in r4 and factor in f1.
void ftCamera_80076018(Cpu& cpu) { scaled_copy(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.fpr[1].ps0); }

// The kind's extents times the fighter's scale into the buffer.
void scaled_extents(Cpu& cpu, u32 fp, u32 buffer) {
  scaled_copy(cpu, rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + fighter_kind_data::camera_box_source), buffer,
              f32_at(cpu, fp + f::scale));
}

// The i-th value of a scaled set, with i from 0 to 5.
f64 e(Cpu& cpu, u32 buffer, u32 i) { return f32_at(cpu, buffer + 4 * i); }

// Fills the two horizontal target extents. When the facing flips, the two values swap places and
// change sign, and the zoom stays on extent 1. With extents 1 and 2 at 10 and -6 and a zoom of
// 1.0, facing 1.0 stores (-6, 10) and the other facing stores (-10, 6).
template <u32 Self>
void mirror_by_facing(Cpu& cpu, u32 fp, u32 b, u32 extents) {
  // Only a facing of exactly 1.0 counts here; every other value is treated as the opposite
  // direction.
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + f::facing_dir), 1.0)) {
    store_f32(cpu, b + box::target_extents, e(cpu, extents, 2));
    // The zoom comes back in f1 and is used in the next statement, before another call can replace
    // it.
    call_from<Self, at::Stage_GetCamFixedZoom, 0>(cpu);
    store_f32(cpu, b + box::target_extents + 4, ppc::fmuls(e(cpu, extents, 1), cpu.regs.fpr[1].ps0));
    store_f32(cpu, b + facing_sign, 1.0);
    return;
  }
  call_from<Self, at::Stage_GetCamFixedZoom, 1>(cpu);
  store_f32(cpu, b + box::target_extents, ppc::fmuls(ppc::fneg(e(cpu, extents, 1)), cpu.regs.fpr[1].ps0));
  store_f32(cpu, b + box::target_extents + 4, ppc::fneg(e(cpu, extents, 2)));
  store_f32(cpu, b + facing_sign, -1.0);
}

// Uses the fighter's position with y raised by extent 0, which already includes the fighter's
// scale.
void store_subject(Cpu& cpu, u32 fp, u32 b, u32 extents) {
  store_f32(cpu, b + box::pos, f32_at(cpu, fp + f::cur_pos));
  store_f32(cpu, b + box::pos + 4, ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), e(cpu, extents, 0)));
  store_f32(cpu, b + box::pos + 8, f32_at(cpu, fp + f::cur_pos + 8));
}

// Full setup of the box. It expects the fighter data itself in r3, while the update functions
// below expect the GObj.
void ftCamera_80076064(Cpu& cpu) {
  constexpr u32 self = at::ftCamera_80076064;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = cpu.regs.gpr[3];
  const u32 b = rt::read32(cpu, fp + f::camera_box);
  // Extent buffer in this function's frame: 24 bytes from 0xC, within the 48 entered.
  const u32 extents = cpu.regs.gpr[1] + 0xC;
  scaled_extents(cpu, fp, extents);
  rt::write32(cpu, b + box::kind, 0);
  mirror_by_facing<self>(cpu, fp, b, extents);
  // Extents 3, 4 and 5 land at offsets 0, 4 and 8 from target_e3.
  for (const u32 i : {3u, 4u, 5u}) store_f32(cpu, b + target_e3 + 4 * (i - 3), e(cpu, extents, i));
  // The extents outside the target fields begin equal to the targets. These copies must follow the
  // code that fills the targets.
  rt::guest_memmove(cpu, b + box::extent_left, b + box::target_extents, 8);
  rt::guest_memmove(cpu, b + box::extent_top, b + target_e3, 12);
  store_subject(cpu, fp, b, extents);
  // No bone position has been looked up yet, so the subject position stands in for it.
  rt::guest_memmove(cpu, b + box::bone_pos, b + box::pos, 12);
}

// Refreshes the subject of an existing box. It rewrites the horizontal targets, facing sign,
// position and bone position, but leaves the box kind, extents 3 to 5 and the non-target extents
// as they are.
void ftCamera_UpdateCameraBox(Cpu& cpu) {
  constexpr u32 self = at::ftCamera_UpdateCameraBox;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 b = rt::read32(cpu, fp + f::camera_box);
  const u32 extents = cpu.regs.gpr[1] + 0x10;
  scaled_extents(cpu, fp, extents);
  mirror_by_facing<self>(cpu, fp, b, extents);
  store_subject(cpu, fp, b, extents);
  // Clears the top bit of the flag byte and keeps the other seven.
  rt::write8(cpu, b + box::flags, u8(rt::read8(cpu, b + box::flags) & 0x7F));
  call_from<self, at::ftLib_GetCameraBonePos>(cpu, {gobj, b + box::bone_pos});
}

// Refreshes only the bone position and leaves the rest of the box alone.
void ftCamera_800762F4(Cpu& cpu) {
  constexpr u32 self = at::ftCamera_800762F4;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<self, at::ftLib_GetCameraBonePos>(
      cpu, {gobj, rt::read32(cpu, gobj_user_data(cpu, gobj) + f::camera_box) + box::bone_pos});
}

// Runs the normal update, then replaces the subject's x and y with values derived from the stage's
// top limits.
void ftCamera_80076320(Cpu& cpu) {
  constexpr u32 self = at::ftCamera_80076320;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 b = rt::read32(cpu, gobj_user_data(cpu, gobj) + f::camera_box);
  const u32 offset = cpu.regs.gpr[1] + 0x10;
  // Has to come first: it writes the position from the fighter, which is then rescaled below. Run
  // later, it would undo that.
  call_from<self, at::ftCamera_UpdateCameraBox>(cpu, {gobj});
  call_from<self, at::Stage_UnkSetVec3TCam_Offset>(cpu, {offset});
  const auto oy = [&] { return f32_at(cpu, offset + 4); };
  call_from<self, at::Stage_GetBlastZoneTopOffset, 0>(cpu);
  // This span is the divisor for x below, so zero is asserted against before it is used.
  if (fcmp_equal(cpu.regs, ppc::fsubs(cpu.regs.fpr[1].ps0, oy()), 0.0))
    call_from<self, at::__assert>(cpu, {texts::kFile, 137, texts::kNonZeroSpan});
  call_from<self, at::Stage_GetBlastZoneTopOffset, 1>(cpu);
  // Copied out of f1 at once, because the next stage call returns its own value there.
  const f64 a = ppc::fsubs(cpu.regs.fpr[1].ps0, oy());
  call_from<self, at::Stage_GetCamBoundsTopOffset>(cpu);
  const f64 c = ppc::fsubs(cpu.regs.fpr[1].ps0, oy());
  // Scales x by the ratio of the two heights above the stage offset. With blast zone top 200,
  // camera top 150 and offset y 0, an x of 100 becomes 75.
  store_f32(cpu, b + box::pos, ppc::fdivs(ppc::fmuls(f32_at(cpu, b + box::pos), c), a));
  call_from<self, at::Stage_GetBlastZoneTopOffset, 2>(cpu);
  // The y is the blast zone top as returned, without taking off the offset.
  store_f32(cpu, b + box::pos + 4, cpu.regs.fpr[1].ps0);
}

constexpr game::Port kPorts[] = {
    {at::ftCamera_80076018, ftCamera_80076018, rt::return_kind::none},
    {at::ftCamera_80076064, ftCamera_80076064, rt::return_kind::none},
    {at::ftCamera_UpdateCameraBox, ftCamera_UpdateCameraBox, rt::return_kind::none},
    {at::ftCamera_800762F4, ftCamera_800762F4, rt::return_kind::none},
    {at::ftCamera_80076320, ftCamera_80076320, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftcamera
