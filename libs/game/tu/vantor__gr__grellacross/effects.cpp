// The hazard item's sound, the effect starter that binds a particle effect
// to a car's joint at the stage's scale, and the platform lines' values.
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gr__grellacross/addresses.h"
#include "game/tu/vantor__gr__grellacross/fields.h"
#include "game/tu/vantor__gr__grellacross/ports.h"

namespace korv::game::tu::u_vantor_gr_grellacross {

namespace {

// Runs three guest routines on the guest registers: a fixed sound request, a particle effect
// starter and a lookup from a collision line to a stage parameter. The starter is a chain of
// blocks keyed by guest address: it makes a generator, takes or adds its transform, scales that
// transform, then rewrites the generator's flags and links the two. A null from either creating
// call goes straight to the common exit. The lookup answers in r3 and reads through the parameter
// pointer that the stage init stores.
constexpr u32 kHazardSound = 380000;

// The effect starter's blocks.
namespace effect_block {
constexpr u32 entry = 0x801F2AB0;
constexpr u32 made = 0x801F2AE4;
constexpr u32 has_transform = 0x801F2AEC;
constexpr u32 add_transform = 0x801F2AF8;
constexpr u32 transform_added = 0x801F2B04;
constexpr u32 scale = 0x801F2B0C;
constexpr u32 scaled = 0x801F2B18;
constexpr u32 leave = 0x801F2B40;
constexpr u32 kFrame = 24;
}  // namespace effect_block

// The generator and its application transform.
constexpr u32 kGeneratorFlags = 0x16, kGeneratorTransform = 0x54;
constexpr u32 kTransformGenerator = 0x04, kTransformScale = 0x24, kTransformByte = 0xA2;

}  // namespace

void grEllacross_801F1A0C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_args<at::grEllacross_801F1A0C, at::Ground_801C53EC>(cpu, kHazardSound);
}

void grEllacross_801F2AB0(Cpu& cpu) {
  namespace b = effect_block;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = b::entry;
  for (;;) {
    switch (pc) {
      case b::entry:
        r.gpr[0] = r.lr;
        save_gpr(cpu, 0, 4);
        r.gpr[5] = 0x10620000;
        r.gpr[0] = r.gpr[5] + 0x4DD3;
        // 0x10624DD3 is 2^38 / 1000 rounded up, so the product's high word shifted right by 6 is
        // r3 / 1000: 380000 gives 24320, then 380.
        r.gpr[0] = ppc::mulhw(r.gpr[0], r.gpr[3]);
        open_frame(cpu, b::kFrame);
        save_gpr(cpu, 31, 20);
        r.gpr[0] = ppc::srawi(r, r.gpr[0], 6);
        save_gpr(cpu, 30, 16);
        // Adding the sign bit rounds a negative quotient toward zero: -1 is still -1 after the
        // shift, then becomes 0.
        r.gpr[6] = r.gpr[0] >> 31;
        // The second argument moves to r5 before the quotient takes r4; r3 still holds the
        // undivided first argument for the call.
        r.gpr[5] = r.gpr[4];
        r.gpr[4] = r.gpr[0] + r.gpr[6];
        rt::call_guest(cpu, at::grLib_801C9808, b::made);
        pc = b::made;
        break;
      case b::made:
        r.gpr[31] = ppc::record(r, r.gpr[3]);
        pc = r.gpr[3] == 0 ? b::leave : b::has_transform;
        break;
      case b::has_transform:
        r.gpr[30] = rt::read32(cpu, r.gpr[31] + kGeneratorTransform);
        ppc::cmplw(r, 0, r.gpr[30], 0);
        pc = r.gpr[30] != 0 ? b::scale : b::add_transform;
        break;
      case b::add_transform:
        r.gpr[3] = r.gpr[31];
        r.gpr[4] = 0;
        rt::call_guest(cpu, at::psAddGeneratorAppSRT_begin, b::transform_added);
        pc = b::transform_added;
        break;
      case b::transform_added:
        // Without a transform there is nothing to scale, and the generator's flags stay as they
        // were made.
        r.gpr[30] = ppc::record(r, r.gpr[3]);
        pc = r.gpr[3] == 0 ? b::leave : b::scale;
        break;
      case b::scale:
        r.gpr[0] = 0;
        rt::write8(cpu, r.gpr[30] + kTransformByte, 0);
        rt::call_guest(cpu, at::Ground_801C0498, b::scaled);
        pc = b::scaled;
        break;
      case b::scaled:
        // One factor, left in f1 by the call before, fills all three scale words.
        rt::write32(cpu, r.gpr[30] + kTransformScale + 8, ppc::stfs_bits(r.fpr[1].ps0));
        rt::write32(cpu, r.gpr[30] + kTransformScale + 4, ppc::stfs_bits(r.fpr[1].ps0));
        rt::write32(cpu, r.gpr[30] + kTransformScale, ppc::stfs_bits(r.fpr[1].ps0));
        // Bits 0x0200 and 0x0400 go off, then 0x0800 goes on: 0x0605 becomes 0x0005, then 0x0805.
        r.gpr[0] = rt::read16(cpu, r.gpr[31] + kGeneratorFlags) & 0xF9FF;
        rt::write16(cpu, r.gpr[31] + kGeneratorFlags, u16(r.gpr[0]));
        r.gpr[0] = rt::read16(cpu, r.gpr[31] + kGeneratorFlags) | 0x0800;
        rt::write16(cpu, r.gpr[31] + kGeneratorFlags, u16(r.gpr[0]));
        rt::write32(cpu, r.gpr[30] + kTransformGenerator, r.gpr[31]);
        pc = b::leave;
        break;
      case b::leave:
        // The link register was saved at offset 4 before the 24-byte frame opened, so from inside
        // the frame it lies at 28.
        restore_gpr(cpu, 0, b::kFrame + 4);
        restore_gpr(cpu, 31, 20);
        restore_gpr(cpu, 30, 16);
        r.gpr[1] += b::kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("grEllacross_801F2AB0", pc);
    }
  }
}

void grEllacross_801F2BBC(Cpu& cpu) {
  const u32 line = cpu.regs.gpr[3];
  u32 value = 0;
  if (rt::read32(cpu, at::grEc_804D69D4) == 1) {
    if (line == 49 || line == 53)
      value = rt::read32(cpu, rt::read32(cpu, at::yakumono_param) + stage_param::end_line_value);
    else if (line >= 50 && line <= 52)
      value = rt::read32(cpu, rt::read32(cpu, at::yakumono_param) + stage_param::middle_line_value);
  }
  cpu.regs.gpr[3] = value;
}

}  // namespace korv::game::tu::u_vantor_gr_grellacross
