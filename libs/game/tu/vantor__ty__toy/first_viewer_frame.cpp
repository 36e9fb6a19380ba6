// The ordinary trophy viewer's per-frame proc: the loop over its guest
// blocks, and the blocks of the frame's start: the guest frame and the
// long-lived registers, the eye's distance from the fixed point, the four
// stick axes of the four ports each through the dead zone, the input
// hold-off, the exit command, the state dispatch, the camera transitions
// and the epilogue.
#include "game/records/toy.h"
#include "game/tu/vantor__ty__toy/first_viewer_blocks.h"
#include "game/tu/vantor__ty__toy/ports.h"

namespace korv::game::tu::u_vantor_ty_toy {

namespace first_viewer {
namespace {

constexpr u32 kSavedGprs = 536;
constexpr u32 kSavedFprs = 576;  // f27 .. f31, 8 bytes each
// The stick sampling and its dead zones lie between these.
constexpr u32 kSticksStart = 0x8030946C, kSticksEnd = 0x803099C8;
constexpr u32 kAxisMainX = 32, kAxisMainY = 36, kAxisSecondX = 40, kAxisSecondY = 44;

// One stick axis of the four ports: the port steps' blocks (load, negate,
// keep, compare), the hit's call and return blocks, and the registers of
// the value, its magnitude and the reference value.
struct StickGroup {
  u32 axis;
  u32 field;  // where its end block keeps the value
  u32 load[4];
  u32 negate[4];
  u32 keep[4];
  u32 compare[4];
  u32 hit[4];   // 0: a hit goes straight to the end block
  u32 back[4];  // the hit's return addresses
  u32 end;
  u32 value, magnitude, reference;
};

constexpr StickGroup kGroups[4] = {
    {kAxisMainX,
     toy::viewer::stick_x,
     {0x8030946C, 0x803094AC, 0x803094D8, 0x80309504},
     {0x80309498, 0x803094C4, 0x803094F0, 0x8030951C},
     {0x803094A0, 0x803094CC, 0x803094F8, 0x80309524},
     {0x803094A4, 0x803094D0, 0x803094FC, 0x80309528},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     0x8030952C,
     1,
     3,
     2},
    {kAxisMainY,
     toy::viewer::stick_y,
     {0x8030952C, 0x80309578, 0x803095B0, 0x803095E8},
     {0x80309558, 0x80309590, 0x803095C8, 0x80309600},
     {0x80309560, 0x80309598, 0x803095D0, 0x80309608},
     {0x80309564, 0x8030959C, 0x803095D4, 0x8030960C},
     {0x8030956C, 0x803095A4, 0x803095DC, 0x80309614},
     {0x80309574, 0x803095AC, 0x803095E4, 0x8030961C},
     0x8030961C,
     27,
     2,
     1},
    {kAxisSecondX,
     toy::viewer::cstick_x,
     {0x80309708, 0x80309750, 0x80309788, 0x803097C0},
     {0x80309730, 0x80309768, 0x803097A0, 0x803097D8},
     {0x80309738, 0x80309770, 0x803097A8, 0x803097E0},
     {0x8030973C, 0x80309774, 0x803097AC, 0x803097E4},
     {0x80309744, 0x8030977C, 0x803097B4, 0x803097EC},
     {0x8030974C, 0x80309784, 0x803097BC, 0x803097F4},
     0x803097F4,
     27,
     2,
     1},
    {kAxisSecondY,
     toy::viewer::cstick_y,
     {0x803097F4, 0x80309840, 0x80309878, 0x803098B0},
     {0x80309820, 0x80309858, 0x80309890, 0x803098C8},
     {0x80309828, 0x80309860, 0x80309898, 0x803098D0},
     {0x8030982C, 0x80309864, 0x8030989C, 0x803098D4},
     {0x80309834, 0x8030986C, 0x803098A4, 0x803098DC},
     {0x8030983C, 0x80309874, 0x803098AC, 0x803098E4},
     0x803098E4,
     27,
     2,
     1},
};

// The dead zone of one field: its band tests, the zero store, the sign
// choice and the shift-and-divide.
struct DeadZone {
  u32 field;
  u32 band_low, band_high, zero, sign, plus, minus, compute, next;
  // The zero block of the first field has room for the store alone: it
  // stores the register that has held the reference value since the
  // prologue. The others load the value afresh into f0.
  bool zero_kept;
};

constexpr DeadZone kDeadZones[4] = {
    {toy::viewer::stick_x, 0x8030961C, 0x8030963C, 0x80309648, 0x80309650, 0x8030965C, 0x80309664, 0x80309668,
     0x80309698, true},
    {toy::viewer::stick_y, 0x80309698, 0x803096A8, 0x803096B4, 0x803096C0, 0x803096CC, 0x803096D4, 0x803096D8,
     0x80309708, false},
    {toy::viewer::cstick_x, 0x803098E4, 0x803098F8, 0x80309904, 0x80309910, 0x8030991C, 0x80309924, 0x80309928,
     0x80309958, false},
    {toy::viewer::cstick_y, 0x80309958, 0x80309968, 0x80309974, 0x80309980, 0x8030998C, 0x80309994, 0x80309998,
     0x803099C8, false},
};

// A group's end block keeps the value in its field first.
void store_finished(Cpu& cpu, const StickGroup& g) { stfs(cpu, g.value, viewer(cpu, g.field)); }

// The group that ends at pc.
const StickGroup* group_ending_at(u32 pc) {
  for (const StickGroup& g : kGroups)
    if (g.end == pc) return &g;
  return nullptr;
}

bool stick_block(Cpu& cpu, u32& pc) {
  rt::Regs& r = cpu.regs;
  for (u32 gi = 0; gi < 4; ++gi) {
    const StickGroup& g = kGroups[gi];
    for (u32 p = 0; p < 4; ++p) {
      if (pc == g.load[p]) {
        if (const StickGroup* done = group_ending_at(pc)) store_finished(cpu, *done);
        if (pc == 0x8030946C) fmr(cpu, fEyeDistance, 1);
        r.gpr[3] = at::TUL_PadCopyStatus + kPadStride * p;
        r.gpr[4] = kPadStride * p;
        lfs(cpu, g.value, r.gpr[3] + g.axis);
        lfs_const(cpu, g.reference, at::zero_ref);
        if (p == 0) lfs_const(cpu, 0, at::axis_threshold);
        fcmpu(cpu, g.value, g.reference);
        pc = cr0_lt(cpu) ? g.negate[p] : g.keep[p];
        return true;
      }
      if (pc == g.negate[p]) {
        cpu.regs.fpr[g.magnitude].ps0 = ppc::fneg(fr(cpu, g.value));
        pc = g.compare[p];
        return true;
      }
      if (pc == g.keep[p]) {
        fmr(cpu, g.magnitude, g.value);
        pc = g.compare[p];
        return true;
      }
      if (pc == g.compare[p]) {
        fcmpu(cpu, g.magnitude, 0);
        const u32 miss = p < 3 ? g.load[p + 1] : g.end;
        if (g.hit[0] == 0) {
          pc = cr0_gt(cpu) ? g.end : miss;
        } else {
          pc = cr0_gt(cpu) ? g.hit[p] : miss;
        }
        return true;
      }
      if (g.hit[0] != 0 && pc == g.hit[p]) {
        r.gpr[3] = p;
        pc = call_block(cpu, at::gm_801677E8, g.back[p]);
        return true;
      }
      if (g.hit[0] != 0 && p < 3 && pc == g.back[p]) {
        pc = g.end;
        return true;
      }
    }
  }
  return false;
}

bool dead_zone_block(Cpu& cpu, u32& pc) {
  rt::Regs& r = cpu.regs;
  for (const DeadZone& d : kDeadZones) {
    const u32 field = viewer(cpu, d.field);
    if (pc == d.band_low) {
      if (const StickGroup* done = group_ending_at(pc)) store_finished(cpu, *done);
      if (pc == kGroups[1].end) {
        // The pan steps start every frame at rest.
        lfs_const(cpu, 0, at::zero_ref);
        stfs(cpu, 0, viewer(cpu, toy::viewer::pan_y));
        stfs(cpu, 0, viewer(cpu, toy::viewer::pan_x));
      }
      lfs(cpu, 4, field);
      lfs_const(cpu, 0, at::dead_low);
      fcmpu(cpu, 4, 0);
      pc = cr0_gt(cpu) ? d.band_high : d.sign;
      return true;
    }
    if (pc == d.band_high) {
      lfs_const(cpu, 0, at::dead_high);
      fcmpu(cpu, 4, 0);
      pc = cr0_lt(cpu) ? d.zero : d.sign;
      return true;
    }
    if (pc == d.zero) {
      if (d.zero_kept) {
        stfs(cpu, fZoomed, field);
      } else {
        lfs_const(cpu, 0, at::zero_ref);
        stfs(cpu, 0, field);
      }
      pc = d.next;
      return true;
    }
    if (pc == d.sign) {
      lfs_const(cpu, 0, at::zero_ref);
      fcmpu(cpu, 4, 0);
      pc = cr0_gt(cpu) ? d.plus : d.minus;
      return true;
    }
    if (pc == d.plus || pc == d.minus) {
      r.gpr[0] = pc == d.plus ? 1 : 0xFFFFFFFF;
      pc = d.compute;
      return true;
    }
    if (pc == d.compute) {
      // x - U * s, divided by V: the value shifted towards zero.
      const u32 slot = r.gpr[1] + kConvertSlot;
      r.gpr[0] ^= 0x80000000u;
      rt::write32(cpu, slot + 4, r.gpr[0]);
      lfd(cpu, 2, sda2_address(cpu, at::int_to_float_bias));
      lfs_const(cpu, 3, at::dead_high);
      r.gpr[0] = 0x43300000;
      rt::write32(cpu, slot, r.gpr[0]);
      lfs_const(cpu, 0, at::dead_scale);
      lfd(cpu, 1, slot);
      set_single(cpu, 1, ppc::fsubs(fr(cpu, 1), fr(cpu, 2)));
      set_single(cpu, 1, ppc::fnmsubs(fr(cpu, 3), fr(cpu, 1), fr(cpu, 4)));
      set_single(cpu, 0, ppc::fdivs(fr(cpu, 1), fr(cpu, 0)));
      stfs(cpu, 0, field);
      pc = d.next;
      return true;
    }
  }
  return false;
}

void prologue(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  auto& g = r.gpr;
  g[0] = r.lr;
  save_gpr(cpu, 0, 4);
  open_frame(cpu, kFrameSize);
  save_fpr(cpu, 31, kSavedFprs + 32);
  g[4] = g[1] + kEyeSlot;
  save_fpr(cpu, 30, kSavedFprs + 24);
  save_fpr(cpu, 29, kSavedFprs + 16);
  save_fpr(cpu, 28, kSavedFprs + 8);
  save_fpr(cpu, 27, kSavedFprs);
  save_gprs(cpu, 22, kSavedGprs);
  g[rRing] = g[3];
  lfs_const(cpu, fZoomed, at::zero_ref);
  g[rCamera] = rt::read32(cpu, g[3] + 40);
  g[3] = 0x804A0000;
  fmr(cpu, fPanned, fZoomed);
  g[rGlobals] = toy::globals_base;
  fmr(cpu, fSwitchOn, fZoomed);
  g[rScene] = sda_word(cpu, toy::sbss::Toy_sbss_804D6ED8);
  g[3] = g[rCamera];
  g[rViewer] = sda_word(cpu, toy::sbss::_Toy_sbss_804D6E68);
  g[rDisplay] = g[rGlobals] + (toy::Toy_804A2AA8 - toy::globals_base);
  g[rLights] = sda_word(cpu, toy::sbss::Toy_sbss_804D6ED4);
}

}  // namespace

u32 frame_start_block(Cpu& cpu, u32 pc) {
  rt::Regs& r = cpu.regs;
  auto& g = r.gpr;
  if (pc >= kSticksStart && pc < kSticksEnd && (stick_block(cpu, pc) || dead_zone_block(cpu, pc))) return pc;
  switch (pc) {
    case 0x80309404:
      prologue(cpu);
      return call_block(cpu, at::TUL_CObjGetEyePosition, 0x80309460);
    case 0x80309460:
      g[3] = g[1] + kEyeSlot;
      g[4] = 0;
      return call_block(cpu, at::_Toy_80309338, 0x8030946C);

    // The input hold-off: the frame only counts it down and runs the orbit.
    case 0x803099C8:
      g[3] = rt::read8(cpu, viewer(cpu, toy::viewer::input_hold_off));
      g[0] = ppc::record(r, u32(i32(i8(u8(g[3])))));
      return g[0] == 0 ? 0x803099EC : 0x803099D4;
    case 0x803099D4:
      g[0] = g[3] - 1;
      rt::write8(cpu, viewer(cpu, toy::viewer::input_hold_off), u8(g[0]));
      return orbit_at_rest(cpu, 0x803099E8);
    case 0x803099E8: return kEpilogue;

    // The exit command leaves the whole scene.
    case 0x803099EC: return call_block(cpu, at::mn_8022F218, 0x803099F0);
    case 0x803099F0:
      ppc::cmpw(r, 0, g[3], 0);
      return g[3] == 0 ? 0x80309A28 : 0x803099F8;
    case 0x803099F8:
      g[3] = 0;
      return call_block(cpu, at::lbAudioAx_80024030, 0x80309A00);
    case 0x80309A00:
      g[3] = sda_word(cpu, at::TUL_GObj_CurrentInvokedProc);
      return call_block(cpu, at::TUL_GObjProc_RemoveProc, 0x80309A08);
    case 0x80309A08:
      g[3] = 1;
      return call_block(cpu, at::Toy_80310660, 0x80309A10);
    case 0x80309A10:
      g[3] = g[rRing];
      return call_block(cpu, at::TUL_GObj_80390CD4, 0x80309A18);
    case 0x80309A18: return call_block(cpu, at::mn_8022F268, 0x80309A1C);
    case 0x80309A1C:
      g[0] = 1;
      rt::write8(cpu, g[rGlobals] + (toy::Toy_804A284C - toy::globals_base) + toy::state::exit_request, u8(g[0]));
      return kEpilogue;

    // The state dispatch on the signed state byte.
    case 0x80309A28:
      g[0] = u32(i32(i8(rt::read8(cpu, viewer(cpu, toy::viewer::state)))));
      ppc::cmpw(r, 0, g[0], 2);
      if (g[0] == 2) return 0x80309E38;
      return i32(g[0]) > 2 ? 0x80309A4C : 0x80309A3C;
    case 0x80309A3C:
      ppc::cmpw(r, 0, g[0], 0);
      if (g[0] == 0) return 0x80309A58;
      return i32(g[0]) > 0 ? 0x80309A44 : 0x80309A48;
    case 0x80309A44: return 0x80309E28;
    case 0x80309A48: return kGate;
    case 0x80309A4C:
      ppc::cmpw(r, 0, g[0], 4);
      return i32(g[0]) < 4 ? 0x80309A54 : kGate;
    case 0x80309A54: return 0x80309E28;

    // The camera transitions of states 1 and 3.
    case 0x80309E28:
      g[3] = g[rCamera];
      return call_block(cpu, at::_Toy_80308F04, 0x80309E30);
    case 0x80309E30:
      lfs_const(cpu, fSwitchOn, at::zero_ref);
      return kGate;
    default: unknown_block(pc);
  }
}

}  // namespace first_viewer

void _Toy_80309404(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  u32 pc = at::_Toy_80309404;
  for (;;) {
    if (pc == first_viewer::kEpilogue) break;
    if (pc < 0x80309A58 || pc == 0x80309E28 || pc == 0x80309E30) {
      pc = first_viewer::frame_start_block(cpu, pc);
    } else if (pc < 0x80309E38) {
      pc = first_viewer::browsing_block(cpu, pc);
    } else if (pc < 0x8030AB00) {
      pc = first_viewer::free_view_block(cpu, pc);
    } else if (pc < 0x8030AD60 || (pc >= 0x8030AF64 && pc < 0x8030B010)) {
      pc = first_viewer::orbit_switch_block(cpu, pc);
    } else if (pc < 0x8030B31C) {
      pc = first_viewer::ring_step_block(cpu, pc);
    } else {
      pc = first_viewer::frame_end_block(cpu, pc);
    }
  }
  // The epilogue: r22 .. r31, LR, f31 .. f27, the frame.
  restore_gprs(cpu, 22, first_viewer::kSavedGprs);
  restore_gpr(cpu, 0, first_viewer::kFrameSize + 4);
  for (u32 n = 31; n >= 27; --n) restore_fpr(cpu, n, first_viewer::kSavedFprs + 8 * (n - 27));
  cpu.regs.gpr[1] += first_viewer::kFrameSize;
  cpu.regs.lr = cpu.regs.gpr[0];
  leave_block_port(cpu, entry_lr);
}

}  // namespace korv::game::tu::u_vantor_ty_toy
