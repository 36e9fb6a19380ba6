// A port's panel plates posed at a frame and shown or hidden; on the
// one-slot screen panel 0 also poses the record plates and its record texts.
#include "game/tu/vantor__mn__mncharsel/guest_addresses.h"
#include "game/tu/vantor__mn__mncharsel/helper_sequences.h"
#include "game/tu/vantor__mn__mncharsel/ports.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {
namespace {

constexpr u32 kHidden = 0x10;
constexpr u32 kMask = 0x400;
constexpr u32 kSoloPlates[2] = {43, 45};
constexpr u32 kPartnerPlates[2] = {4, 6};
constexpr u32 kRecordPlates = 5;
constexpr f64 kRecordPlatesHidden = 185.0;

template <u32 K>
void show_or_hide(Cpu& cpu, u32 joint, bool hide) {
  if (hide)
    call_from<kBody, at::TUL_JObjSetFlags, K>(cpu, {joint, kHidden});
  else
    call_from<kBody, at::TUL_JObjClearFlags, K>(cpu, {joint, kHidden});
}

// Poses the joint first, then sets or clears the hidden flag on the joint that the pose call
// returns. KPose and KFlag number the two call sites separately.
template <u32 KPose, u32 KFlag>
void plate(Cpu& cpu, u32 root, u32 index, f64 frame, u32 slot, bool hide) {
  show_or_hide<KFlag>(cpu, css_joint_anim_frame(cpu, copy_sites(KPose), root, index, kMask, frame, slot), hide);
}

}  // namespace

// r3 is the port, r4 the frame as a signed integer and r5 nonzero to hide. The plates are posed at
// the given frame even when they are being hidden.
void mnCharSel_8025D5AC(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[3];
  const f64 frame_value = ppc::frsp(f64(i32(cpu.regs.gpr[4])));
  const u32 hide_word = cpu.regs.gpr[5];
  const bool hide = hide_word != 0;
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 sp = cpu.regs.gpr[1];
  const u32 menu = rt::read32(cpu, cs::at::mnCharSel_804D6CC0);
  if (slot_count(cpu) == 1 && p == 0) {
    plate<0, 0>(cpu, menu, kSoloPlates[0], frame_value, sp + 24, hide);
    plate<1, 1>(cpu, menu, kSoloPlates[1], frame_value, sp + 32, hide);
    // The record plates are not hidden by flag: hiding poses them at frame 185 instead of the
    // caller's frame. Their five joint indices are bytes of data2.
    for (u32 i = 0; i < kRecordPlates; ++i)
      css_joint_anim_frame(cpu, copy_sites(2), rt::read32(cpu, cs::at::mnCharSel_804D6CC0), rt::read8(cpu, cs::at::data2 + i), kMask,
                              hide ? kRecordPlatesHidden : frame_value, sp + 40);
    // The record texts get the same hide word, so a nonzero value empties the character's lines
    // there while the total is still written.
    call_from<kBody, at::mnCharSel_8025C020>(cpu, {hide_word});
    return;
  }
  // Panel 0 has already returned, so this is the other panel of the one-slot screen. Its plates
  // belong to a separate model with fixed joint indices, not to the port's state.
  if (slot_count(cpu) == 1) {
    const u32 partner = rt::read32(cpu, cs::at::mnCharSel_804D6CC4);
    plate<3, 2>(cpu, partner, kPartnerPlates[0], frame_value, sp + 8, hide);
    plate<4, 3>(cpu, rt::read32(cpu, cs::at::mnCharSel_804D6CC4), kPartnerPlates[1], frame_value, sp + 16, hide);
    return;
  }
  const u32 state = cs::port_state_of(p);
  plate<5, 4>(cpu, menu, rt::read8(cpu, state + cs::port_state::joint_plate), frame_value, sp + 48, hide);
  plate<6, 5>(cpu, rt::read32(cpu, cs::at::mnCharSel_804D6CC0), rt::read8(cpu, state + cs::port_state::joint_colour),
              frame_value, sp + 56, hide);
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
