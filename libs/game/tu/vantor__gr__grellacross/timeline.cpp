// The main object's timeline: the stage's events keyed to the main object's
// animation frame (the platform on and off, camera bounds and blast zones,
// the spin object's speed and animation, lights, audio and the hazard
// display).
#include "game/records/gobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__gr__grellacross/addresses.h"
#include "game/tu/vantor__gr__grellacross/fields.h"
#include "game/tu/vantor__gr__grellacross/ports.h"

namespace korv::game::tu::u_vantor_gr_grellacross {

namespace {

namespace mo = main_object;
// Each guest call below names its caller, its callee and, where that callee is called from more
// than one place, a number that tells those places apart. The numbers must stay distinct per
// callee within this routine: the animation rate calls run from 0 to 5, for instance.
constexpr u32 self = at::grEllacross_801F04B8;

// TimelineEntry, 12 bytes.
constexpr u32 kEntryFrame = 0, kEntryCommand = 4, kEntryArgument = 6, kEntryValue = 8;
constexpr u32 kEntrySize = 12;
// The index goes back to 0 on reaching this count, so the last entry read is 131, at byte offset
// 131 * 12 = 1572. Entries added to or dropped from the guest table need this number changed with
// them.
constexpr u32 kEntries = 132;

constexpr u32 kRestartJoint = 26;
constexpr u32 kSpinObject = 29;
constexpr u32 kPlatformJoint = 4;
constexpr u32 kHiddenFlag = 0x10;
constexpr u32 kLightFlag = 0x20;
constexpr u32 kWarningSound = 380010;
constexpr u32 kSpinTarget = 0xCC;

// Read from the record at each use, not kept across guest calls.
u32 spin_gobj(Cpu& cpu, u32 gp) { return rt::read32(cpu, gp + mo::spin_gobj); }

// The rate travels in floating-point register 1, apart from the integer arguments, so it has to be
// set directly before the call.
template <u32 K>
void animation_rate(Cpu& cpu, u32 gobj, u32 joint, u32 kinds, f64 rate) {
  set_fpr(cpu.regs, 1, rate);
  call_args<self, at::grAnime_801C7A04, K>(cpu, gobj, joint, kinds);
}

// Moves one camera bound to v times the stage scale; beyond the bound kept
// at init, the matching blast zone goes out to v plus the kept distance
// between the two. Beyond: v above (Up) or below the kept camera bound.
template <u32 K, u32 CameraSetter, u32 BlastSetter, bool Up>
void camera_bound(Cpu& cpu, u32 gp, f64 v, u32 side) {
  // This call leaves the stage scale in floating-point register 1, where the product then replaces
  // it as the setter's argument.
  call_from<self, at::Ground_801C0498, K>(cpu);
  set_fpr(cpu.regs, 1, ppc::fmuls(v, cpu.regs.fpr[1].ps0));
  call_from<self, CameraSetter, 0>(cpu);
  // side picks one of four kept camera bounds; the four blast zones follow 16 bytes on in the same
  // order, so one index serves both.
  const u32 camera = gp + mo::kept_bounds + 4 * side, blast = camera + 16;
  const f64 kept = f32_at(cpu, camera);
  // v is compared unscaled. When it does not pass the kept bound the blast zone is left as it
  // stands, including where an earlier command moved it, until command 17 restores it.
  if (Up ? !(v > kept) : !(v < kept)) return;
  // With a kept bound of 100, a kept blast zone of 150 and v of 120, the blast zone goes to 120 +
  // (150 - 100) = 170.
  set_fpr(cpu.regs, 1, ppc::fadds(v, ppc::fsubs(f32_at(cpu, blast), f32_at(cpu, camera))));
  call_from<self, BlastSetter, 0>(cpu);
}

// Puts a kept value back as it was stored, without the stage scale that camera_bound applies.
template <u32 Setter>
void restore_bound(Cpu& cpu, u32 field) {
  set_fpr(cpu.regs, 1, f32_at(cpu, field));
  call_from<self, Setter, 1>(cpu);
}

template <u32 K>
void line_flags(Cpu& cpu, u32 line, u32 flags) {
  call_args<self, at::mpLib_80054D68, K>(cpu, line, flags);
}

void run_command(Cpu& cpu, u32 g, u32 gp, u32 command, u32 argument, f64 v) {
  const u32 flags = gp + mo::platform_flags;
  // The argument is stored as 16 bits; commands that take it as signed need 0xFFFF to arrive as
  // -1. The others use the plain unsigned value.
  const u32 signed_argument = u32(i32(i16(u16(argument))));
  // A command without a case here does nothing, yet the caller still steps past its entry.
  switch (command) {
    // The wait is counted in calls of the timeline routine: an argument of 3 makes the next three
    // calls return early and the fourth read entries again.
    case 1: rt::write16(cpu, gp + mo::timeline_wait, u16(argument)); break;
    // Holds joint 0 of both objects at rate 0 while joint 17 of the main object and joint 6 of the
    // spin object run at 1. Command 3 sets joint 0 of both back to 1.
    case 2:
      animation_rate<0>(cpu, g, 0, 1, 0.0);
      animation_rate<1>(cpu, spin_gobj(cpu, gp), 0, 7, 0.0);
      animation_rate<2>(cpu, g, 17, 7, 1.0);
      animation_rate<3>(cpu, spin_gobj(cpu, gp), 6, 7, 1.0);
      break;
    case 3:
      animation_rate<4>(cpu, g, 0, 1, 1.0);
      animation_rate<5>(cpu, spin_gobj(cpu, gp), 0, 7, 1.0);
      break;
    case 4: call_args<self, at::mpLib_80057BC0, 0>(cpu, signed_argument); break;
    case 5: call_args<self, at::mpJointListAdd, 0>(cpu, signed_argument); break;
    case 6: rt::write32(cpu, at::grEc_804D69D4, 0); break;
    case 7: rt::write32(cpu, at::grEc_804D69D4, 1); break;
    case 8:
      // The collision joint and the platform bit change together, here and in command 9, so the
      // bit can stand for the joint's state.
      call_args<self, at::mpLib_80057BC0, 1>(cpu, kPlatformJoint);
      write_byte_bits(cpu, flags, mo::kPlatformOn, 0);
      break;
    case 9:
      call_args<self, at::mpJointListAdd, 1>(cpu, kPlatformJoint);
      write_byte_bits(cpu, flags, mo::kPlatformOn, 1);
      store_f32(cpu, gp + mo::end_b_parameter, v);
      store_f32(cpu, gp + mo::end_a_parameter, v);
      break;
    case 11:
      // A lookup that finds no joint gives 0, and the flag change is then skipped.
      if (const u32 j = call_args<self, at::Ground_801C3FA4, 1>(cpu, spin_gobj(cpu, gp), signed_argument); j != 0)
        call_args<self, at::TUL_JObjSetFlagsAll>(cpu, j, kHiddenFlag);
      break;
    case 12:
      if (const u32 j = call_args<self, at::Ground_801C3FA4, 2>(cpu, spin_gobj(cpu, gp), signed_argument); j != 0)
        call_args<self, at::TUL_JObjClearFlagsAll>(cpu, j, kHiddenFlag);
      break;
    // The last template argument is the outward direction: sides 0 and 3 widen with a greater
    // value, sides 1 and 2 with a smaller one.
    case 13: camera_bound<0, at::Ground_801C3880, at::Ground_801C3980, true>(cpu, gp, v, 0); break;
    case 14: camera_bound<1, at::Ground_801C3890, at::Ground_801C3990, false>(cpu, gp, v, 1); break;
    case 15: camera_bound<2, at::Ground_801C38A0, at::Ground_801C39A0, false>(cpu, gp, v, 2); break;
    case 16: camera_bound<3, at::Ground_801C38AC, at::Ground_801C39B0, true>(cpu, gp, v, 3); break;
    case 17: {
      // Eight floats in a row, four camera bounds and then four blast zones. All are restored,
      // whichever of commands 13 to 16 ran before.
      const u32 kept = gp + mo::kept_bounds;
      restore_bound<at::Ground_801C3880>(cpu, kept);
      restore_bound<at::Ground_801C3890>(cpu, kept + 4);
      restore_bound<at::Ground_801C38A0>(cpu, kept + 8);
      restore_bound<at::Ground_801C38AC>(cpu, kept + 12);
      restore_bound<at::Ground_801C3980>(cpu, kept + 16);
      restore_bound<at::Ground_801C3990>(cpu, kept + 20);
      restore_bound<at::Ground_801C39A0>(cpu, kept + 24);
      restore_bound<at::Ground_801C39B0>(cpu, kept + 28);
      break;
    }
    case 18: write_byte_bits(cpu, flags, mo::kSecondSoundSet, 1); break;
    case 19: write_byte_bits(cpu, flags, mo::kSecondSoundSet, 0); break;
    case 20:
      call_args<self, at::un_802FD604>(cpu, signed_argument);
      call_args<self, at::Ground_801C53EC>(cpu, kWarningSound);
      break;
    case 21:
      call_args<self, at::grMaterial_801C9604, 0>(
          cpu, g, rt::read32(cpu, rt::read32(cpu, at::yakumono_param) + stage_param::main_material), 0);
      break;
    case 22: store_f32(cpu, rt::read32(cpu, spin_gobj(cpu, gp) + tul_gobj::user_data) + kSpinTarget, v); break;
    case 23: call_args<self, at::lbAudioAx_80024D78>(cpu, argument != 0 ? 2 : 1); break;
    case 24: {
      // The map object is looked up afresh, and with none present both the material and the light
      // stay untouched.
      const u32 spin = call_args<self, at::Ground_GetMapGObj>(cpu, kSpinObject);
      if (spin == 0) break;
      if (argument != 0) {
        call_args<self, at::grMaterial_801C9604, 1>(
            cpu, spin, rt::read32(cpu, rt::read32(cpu, at::yakumono_param) + stage_param::spin_material), 0);
        if (const u32 light = rt::read32(cpu, gp + mo::light); light != 0)
          call_args<self, at::TUL_LObjClearFlags>(cpu, light, kLightFlag);
      } else {
        call_args<self, at::grMaterial_801C95C4>(cpu, spin);
        if (const u32 light = rt::read32(cpu, gp + mo::light); light != 0)
          call_args<self, at::TUL_LObjSetFlags>(cpu, light, kLightFlag);
      }
      break;
    }
    case 25:
      line_flags<0>(cpu, 50, argument != 0 ? 12 : 0);
      line_flags<1>(cpu, 52, argument != 0 ? 12 : 0);
      break;
    // Only the low two bits are kept, so an argument of 5 stores 1.
    case 26: write_byte_bits(cpu, flags, mo::kEndShape, argument & 3); break;
    default: break;
  }
}

}  // namespace

// Runs the entries that have come due on the main object's animation. A wait in progress returns
// before the restart check, so a restart is noticed only once the wait has run out.
void grEllacross_801F04B8(Cpu& cpu) {
  const u32 g = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 112);
  const u32 root = rt::read32(cpu, g + tul_gobj::object);
  const u32 gp = rt::read32(cpu, g + tul_gobj::user_data);
  call_args<self, at::Ground_801C3F20>(cpu, root);
  // Taken at once, since later calls reuse this register.
  const f64 now = cpu.regs.fpr[1].ps0;
  if (const i16 wait = i16(rt::read16(cpu, gp + mo::timeline_wait)); wait >= 1) {
    rt::write16(cpu, gp + mo::timeline_wait, u16(wait - 1));
    return;
  }
  const u32 restart_joint = call_args<self, at::Ground_801C3FA4, 0>(cpu, g, kRestartJoint);
  // A nonzero answer starts the timeline over at entry 0 and requests the spin object's animation
  // from frame 1, keeping the two in step.
  if (call_args<self, at::lb_8000B134>(cpu, restart_joint) != 0) {
    rt::write16(cpu, gp + mo::timeline_index, 0);
    set_fpr(cpu.regs, 1, 1.0);
    call_args<self, at::TUL_JObjReqAnimAll>(cpu, rt::read32(cpu, spin_gobj(cpu, gp) + tul_gobj::object));
  }
  for (;;) {
    const i32 index = i16(rt::read16(cpu, gp + mo::timeline_index));
    const u32 entry = at::grEc_803E34E0 + u32(i32(kEntrySize) * index);
    const f64 due = ppc::frsp(f64(i32(rt::read32(cpu, entry + kEntryFrame))));
    // The entry is not consumed, so the next call tests it again. Entries must therefore stand in
    // order of frame: a late one holds back those after it.
    if (!(now >= due)) return;
    const u32 command = rt::read16(cpu, entry + kEntryCommand);
    const u32 argument = rt::read16(cpu, entry + kEntryArgument);
    const f64 value = f32_at(cpu, entry + kEntryValue);
    run_command(cpu, g, gp, command, argument, value);
    rt::write16(cpu, gp + mo::timeline_index, u16(rt::read16(cpu, gp + mo::timeline_index) + 1));
    if (rt::read16(cpu, gp + mo::timeline_index) == kEntries) rt::write16(cpu, gp + mo::timeline_index, 0);
    // The index has already moved on, so after the wait the timeline resumes with the following
    // entry and does not set the same wait again.
    if (command == 1) return;
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grellacross
