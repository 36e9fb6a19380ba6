// Hestor's neutral special: the bow drawn with a charge while the button is
// held, the arrow nocked between the hands and launched with the charge
// reached, the ground and air twins of each phase, and the functions through
// which the bow and the arrow follow their owner or are forgotten.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_hestor.h"
#include "game/shared/fall_or_special_fall.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/saved_registers.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestorspecialn {
namespace {

namespace at {
constexpr u32 ftHt_SpecialN_GetIndex = 0x800ECBC4;
constexpr u32 ftHt_SpecialN_UnsetArrow = 0x800ECC0C;
constexpr u32 ftHt_SpecialN_UnsetFv14 = 0x800ECC6C;
constexpr u32 ftHt_SpecialN_IsActiveAnd2071b6 = 0x800ECCCC;
constexpr u32 ftHt_SpecialN_ProcessFv10 = 0x800ECD04;
constexpr u32 ftHt_SpecialN_ProcessFv14 = 0x800ECD58;
constexpr u32 ftHt_SpecialN_Enter = 0x800ECDAC;
constexpr u32 ftHt_SpecialAirN_Enter = 0x800ECF78;
constexpr u32 ftHt_SpecialNStart_Anim = 0x800ED15C;
constexpr u32 ftHt_SpecialNLoop_Anim = 0x800ED480;
constexpr u32 ftHt_SpecialNEnd_Anim = 0x800ED5B4;
constexpr u32 ftHt_SpecialAirNStart_Anim = 0x800ED72C;
constexpr u32 ftHt_SpecialAirNLoop_Anim = 0x800EDA58;
constexpr u32 ftHt_SpecialAirNEnd_Anim = 0x800EDB8C;
constexpr u32 ftHt_SpecialNStart_IASA = 0x800EDD88;
constexpr u32 ftHt_SpecialNLoop_IASA = 0x800EDE30;
constexpr u32 ftHt_SpecialNEnd_IASA = 0x800EDEAC;
constexpr u32 ftHt_SpecialAirNStart_IASA = 0x800EDEB0;
constexpr u32 ftHt_SpecialAirNLoop_IASA = 0x800EDF58;
constexpr u32 ftHt_SpecialAirNEnd_IASA = 0x800EDFD4;
constexpr u32 ftHt_SpecialNStart_Phys = 0x800EDFD8;
constexpr u32 ftHt_SpecialNLoop_Phys = 0x800EDFF8;
constexpr u32 ftHt_SpecialNEnd_Phys = 0x800EE018;
constexpr u32 ftHt_SpecialAirNStart_Phys = 0x800EE038;
constexpr u32 ftHt_SpecialAirNLoop_Phys = 0x800EE058;
constexpr u32 ftHt_SpecialAirNEnd_Phys = 0x800EE078;
constexpr u32 ftHt_SpecialNStart_Coll = 0x800EE098;
constexpr u32 ftHt_SpecialNLoop_Coll = 0x800EE120;
constexpr u32 ftHt_SpecialNEnd_Coll = 0x800EE1A8;
constexpr u32 ftHt_SpecialAirNStart_Coll = 0x800EE2E0;
constexpr u32 ftHt_SpecialAirNLoop_Coll = 0x800EE368;
constexpr u32 ftHt_SpecialAirNEnd_Coll = 0x800EE3F0;

constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftParts_80074A4C = 0x80074A4C;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ftpickupitem_80094818 = 0x80094818;
constexpr u32 ftHt_Init_BoomerangExists = 0x800EAD64;
constexpr u32 ftHt_800EAF58 = 0x800EAF58;
constexpr u32 it_802A8398 = 0x802A8398;
constexpr u32 it_802A83E0 = 0x802A83E0;
constexpr u32 itHestorArrow_802A850C = 0x802A850C;
constexpr u32 it_802A8A7C = 0x802A8A7C;
constexpr u32 it_802AF1A4 = 0x802AF1A4;
constexpr u32 it_802AF304 = 0x802AF304;
constexpr u32 zero = 0x803B7520;
constexpr u32 zero2 = 0x803B752C;
constexpr u32 zero3 = 0x803B7538;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace h = ft_hestor;
namespace sa = ft_hestor::sa;
namespace sc = state_callbacks;

constexpr u32 kStart = 344, kLoop = 345, kEnd = 346, kAirStart = 347, kAirLoop = 348, kAirEnd = 349;
constexpr u32 kPhaseFlags = 0x40010, kSwitchFlags = 0x0C4C5090;
constexpr u32 kBowHand = 49, kDrawHand = 31;
constexpr u32 kSpecialButton = 0x200;
constexpr u32 kHandGroup = 2;
constexpr u32 kNoPhase = 6;

// The move's variables: the script's three requests, then the state's own.
constexpr u32 arrow_request = 0x2200;    // u32, exactly 1 nocks the arrow
constexpr u32 release_request = 0x2204;  // u32, exactly 1 launches it
constexpr u32 charge_request = 0x2208;   // u32
constexpr u32 unused_request = 0x220C;   // u32, only cleared
constexpr u32 charging = 0x2340;         // f32, 1.0 once the charge request is taken
constexpr u32 charge = 0x2344;           // f32, frames up to the full charge
constexpr u32 aim_angle = 0x2348;        // f32, radians from the drawing hand to the bow hand
constexpr u32 bow_offset = 0x234C;       // f32 x 3: bow hand minus the first part, z 0.0
constexpr u32 hand_updated = 0x2358;     // u32
constexpr FlagBit kHeldItemHidden{0x221E, 0x10};

// The unit's constants: the points' z, the value the arrow keeps, the End
// switches' rate (the z doubling as their blend).
constexpr u32 kLaunchZ = 0x804D9340, kArrowValue = 0x804D9344, kEndSwitchRate = 0x804D9348;

// Vectors of the frames: bow_spawn's, arrow_spawn's, the aim's three.
constexpr u32 kEntrySpawnPoint = 0x44, kStartSpawnPoint = 0x08, kStartAim = 0x18, kLoopAim = 0x08;
constexpr u32 kLaunchPoint = 0x24, kRearPoint = 0x30;

u32 attrs(Cpu& cpu, u32 fp) { return word(cpu, fp + f::special_attrs); }

// Both clean-up slots: a hit, a grab or a knock-out destroys the bow and the
// arrow the move still holds. Every state change of the move clears them.
void install_clean_up(Cpu& cpu, u32 fp) {
  set_word(cpu, fp + f::x21DC, at::ftHt_800EAF58);
  set_word(cpu, fp + f::x21E4, at::ftHt_800EAF58);
}

// Forgets one item reference (the item lives on); the kind's boomerang test
// runs once nothing is referenced any more.
template <u32 Self, u32 Mine, u32 Other, u32 K = rt::kSoleSite>
void ref_release(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fp == 0 || word(cpu, fp + Mine) == 0) return;
  set_word(cpu, fp + Mine, 0);
  if (word(cpu, fp + h::boomerang) == 0 && word(cpu, fp + Other) == 0)
    call_from<Self, at::ftHt_Init_BoomerangExists, K>(cpu, {gobj});
}
template <u32 Self, u32 K = rt::kSoleSite>
void arrow_ref_release(Cpu& cpu, u32 gobj) {
  ref_release<Self, h::arrow, h::bow, K>(cpu, gobj);
}
template <u32 Self, u32 K = rt::kSoleSite>
void bow_ref_release(Cpu& cpu, u32 gobj) {
  ref_release<Self, h::bow, h::arrow, K>(cpu, gobj);
}

// The bow at the bow hand: true when the move cannot go on (a bow still
// referenced, or none made).
template <u32 Self>
bool bow_spawn_failed(Cpu& cpu, u32 gobj, u32 fp, u32 point) {
  if (word(cpu, fp + h::bow) != 0) return true;
  call_from<Self, at::lb_8000B1CC>(cpu, {ft_part_joint<Self, 0>(cpu, fp, kBowHand), 0, point});
  const u32 bone = call_from<Self, part_joint_calls::ftParts_GetBoneIndex, 1>(cpu, {fp, kBowHand});
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 bow = call_from<Self, at::it_802AF1A4>(cpu, {gobj, point, bone, word(cpu, attrs(cpu, fp) + sa::bow_kind)});
  set_word(cpu, fp + h::bow, bow);
  if (bow == 0) return true;
  install_clean_up(cpu, fp);
  return false;
}

// The arrow at the drawing hand on the script's request: true when none
// could be made. A request while an arrow is still referenced stays raised.
template <u32 Self>
bool arrow_spawn_failed(Cpu& cpu, u32 gobj, u32 fp, u32 point) {
  if (word(cpu, fp + arrow_request) != 1 || word(cpu, fp + h::arrow) != 0) return false;
  set_word(cpu, fp + arrow_request, 0);
  call_from<Self, at::lb_8000B1CC, 0>(cpu, {ft_part_joint<Self, 0>(cpu, fp, kDrawHand), 0, point});
  const u32 bone = call_from<Self, part_joint_calls::ftParts_GetBoneIndex, 1>(cpu, {fp, kDrawHand});
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  const u32 arrow =
      call_from<Self, at::it_802A83E0>(cpu, {gobj, point, bone, word(cpu, attrs(cpu, fp) + sa::arrow_kind)});
  set_word(cpu, fp + h::arrow, arrow);
  if (arrow == 0) return true;
  install_clean_up(cpu, fp);
  return false;
}

// The two hands measured in world space (the facing plays no part): the
// bow hand against the first part, the aim from the drawing hand to the bow
// hand, and the nocked arrow placed between them. Its first calls of the
// joint position and the bone index are the caller's Pos-th and Bone-th.
template <u32 Self, u32 Pos, u32 Bone>
void bow_aim_update(Cpu& cpu, u32 gobj, u32 fp, u32 v) {
  const u32 drawing = v, bow = v + 12, first = v + 24;
  copy_words(cpu, drawing, at::zero, 12);
  copy_words(cpu, bow, at::zero2, 12);
  copy_words(cpu, first, at::zero3, 12);
  call_from<Self, at::lb_8000B1CC, Pos>(cpu, {ft_part_joint<Self, Bone>(cpu, fp, kDrawHand), 0, drawing});
  call_from<Self, at::lb_8000B1CC, Pos + 1>(cpu, {ft_part_joint<Self, Bone + 1>(cpu, fp, kBowHand), 0, bow});
  call_from<Self, at::lb_8000B1CC, Pos + 2>(cpu, {word(cpu, word(cpu, fp + f::parts)), 0, first});
  store_f32(cpu, fp + bow_offset, ppc::fsubs(f32_at(cpu, bow), f32_at(cpu, first)));
  store_f32(cpu, fp + bow_offset + 4, ppc::fsubs(f32_at(cpu, bow + 4), f32_at(cpu, first + 4)));
  store_f32(cpu, fp + bow_offset + 8, 0.0);
  set_fpr(cpu.regs, 1, ppc::fsubs(f32_at(cpu, bow + 4), f32_at(cpu, drawing + 4)));
  set_fpr(cpu.regs, 2, ppc::fsubs(f32_at(cpu, bow), f32_at(cpu, drawing)));
  call_from<Self, at::atan2f>(cpu);
  store_f32(cpu, fp + aim_angle, cpu.regs.fpr[1].ps0);
  if (const u32 arrow = word(cpu, fp + h::arrow); arrow != 0)
    call_from<Self, at::it_802A8398>(cpu, {arrow, bow, drawing});
}

// The move given up or over: the wait state on the ground; in the air the
// plain fall, or the special fall with the kind's landing lag.
template <u32 Self, bool Air>
void leave_move(Cpu& cpu, u32 gobj, u32 fp) {
  if constexpr (Air)
    fall_or_special_fall<Self>(cpu, gobj, f32_at(cpu, attrs(cpu, fp) + sa::bow_landing_lag));
  else
    call_from<Self, c::ft_8008A2BC>(cpu, {gobj});
}

// Once per move, on the first End frame with the held item hidden: the hand
// group shows the held item's pose again.
template <u32 Self, u32 K>
void hidden_item_hand_update(Cpu& cpu, u32 gobj, u32 fp) {
  if (!flag(cpu, fp, kHeldItemHidden) || word(cpu, fp + hand_updated) != 0) return;
  set_word(cpu, fp + hand_updated, word(cpu, fp + hand_updated) + 1);
  const u32 pose = word(cpu, fp + f::held_item) != 0 ? 1 : 0;
  call_from<Self, at::ftParts_80074A4C, K>(cpu, {gobj, kHandGroup, pose});
  call_from<Self, at::ftParts_80074B0C, K>(cpu, {gobj, kHandGroup, pose});
}

void ftHt_SpecialN_GetIndex(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj == 0 ? 0 : gobj_user_data(cpu, gobj);
  if (fp == 0 || word(cpu, fp + h::bow) == 0) {
    cpu.regs.gpr[3] = kNoPhase;
    return;
  }
  const u32 phase = word(cpu, fp + f::motion_state_id) - kStart;
  cpu.regs.gpr[3] = phase <= kAirEnd - kStart ? phase : kNoPhase;
}

template <u32 Self, u32 Mine, u32 Other>
void unset_reference(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  ref_release<Self, Mine, Other>(cpu, cpu.regs.gpr[3]);
}

// 1 once the owner has left the move, or its state carries motion flag 0x02.
void ftHt_SpecialN_IsActiveAnd2071b6(Cpu& cpu) {
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (word(cpu, fp + f::motion_state_id) - kStart > kAirEnd - kStart) {
    cpu.regs.gpr[3] = 1;
    return;
  }
  cpu.regs.gpr[3] = (rt::read8(cpu, fp + f::status_nibble_byte) & 0x02) != 0 ? 1 : 0;
}

template <u32 Self, u32 Mine, u32 Destroy>
void destroy_reference(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 item = word(cpu, fp + Mine);
  if (item == 0) return;
  call_from<Self, Destroy>(cpu, {item});
  set_word(cpu, fp + Mine, 0);
  call_from<Self, at::ftHt_Init_BoomerangExists>(cpu, {gobj});
}

template <u32 Self, bool Air>
void enter_bow(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x68);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + charge, 0.0);
  store_f32(cpu, fp + charging, 0.0);
  set_word(cpu, fp + hand_updated, 0);
  for (const u32 request : {unused_request, charge_request, release_request, arrow_request})
    set_word(cpu, fp + request, 0);
  if constexpr (!Air) {
    call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  }
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirStart : kStart, 0);
  install_clean_up(cpu, fp);
  set_fpr(cpu.regs, 1, f32_at(cpu, attrs(cpu, fp) + sa::draw_rate));
  call_from<Self, at::ftAnim_SetAnimRate>(cpu, {gobj});
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  if (!bow_spawn_failed<Self>(cpu, gobj, fp, cpu.regs.gpr[1] + kEntrySpawnPoint)) return;
  arrow_ref_release<Self, 0>(cpu, gobj);
  bow_ref_release<Self, 1>(cpu, gobj);
  leave_move<Self, Air>(cpu, gobj, fp);
}

// The draw: the charge starts on the script's request, the arrow is nocked on
// the other, the aim follows the hands, and the fully drawn loop follows the
// animation. Only the ground twin sets the draw's rate each frame.
template <u32 Self, bool Air>
void start_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Air ? 0x90 : 0x88);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (word(cpu, fp + charge_request) != 0 && fcmp_equal(cpu.regs, f32_at(cpu, fp + charging), 0.0)) {
    store_f32(cpu, fp + charging, 1.0);
    set_word(cpu, fp + charge_request, 0);
  }
  if constexpr (!Air) {
    set_fpr(cpu.regs, 1, f32_at(cpu, attrs(cpu, fp) + sa::draw_rate));
    call_from<Self, at::ftAnim_SetAnimRate>(cpu, {gobj});
  }
  if (arrow_spawn_failed<Self>(cpu, gobj, fp, cpu.regs.gpr[1] + kStartSpawnPoint)) {
    arrow_ref_release<Self, 0>(cpu, gobj);
    bow_ref_release<Self, 1>(cpu, gobj);
    leave_move<Self, Air>(cpu, gobj, fp);
    return;
  }
  bow_aim_update<Self, 1, 2>(cpu, gobj, fp, cpu.regs.gpr[1] + kStartAim);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  sc::change_motion_state<Self>(cpu, gobj, Air ? kAirLoop : kLoop, kPhaseFlags);
  install_clean_up(cpu, fp);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// One host function at both Loop addresses: its calls return after the
// sites of whichever guest copy it stands for.
void loop_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gobj = cpu.regs.gpr[3];
  bow_aim_update<kBody, 0, 0>(cpu, gobj, gobj_user_data(cpu, gobj), cpu.regs.gpr[1] + kLoopAim);
}

// The release's end: on the ground only the bow is forgotten, in the air the
// arrow as well.
template <u32 Self, bool Air>
void end_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Air ? 0x40 : 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!sc::animation_ended<Self>(cpu, gobj)) {
    hidden_item_hand_update<Self, 0>(cpu, gobj, fp);
    return;
  }
  if constexpr (Air) {
    arrow_ref_release<Self, 0>(cpu, gobj);
    bow_ref_release<Self, 1>(cpu, gobj);
  } else {
    bow_ref_release<Self>(cpu, gobj);
  }
  hidden_item_hand_update<Self, 1>(cpu, gobj, fp);
  leave_move<Self, Air>(cpu, gobj, fp);
}

// The charge counts only once the request has been taken; the release comes
// with the button.
template <u32 Self, u32 End>
void start_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (fcmp_equal(cpu.regs, f32_at(cpu, fp + charging), 0.0)) return;
  store_f32(cpu, fp + charge, ppc::fadds(f32_at(cpu, fp + charge), 1.0));
  const f64 full = f32_at(cpu, attrs(cpu, fp) + sa::full_charge);
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + charge), full)) store_f32(cpu, fp + charge, full);
  if ((word(cpu, fp + f::buttons) & kSpecialButton) != 0) return;
  sc::change_motion_state<Self>(cpu, gobj, End, kPhaseFlags);
  install_clean_up(cpu, fp);
}

template <u32 Self, u32 End>
void loop_iasa(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x28);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_f32(cpu, fp + charge, f32_at(cpu, attrs(cpu, fp) + sa::full_charge));
  if ((word(cpu, fp + f::buttons) & kSpecialButton) != 0) return;
  sc::change_motion_state<Self>(cpu, gobj, End, kPhaseFlags);
  install_clean_up(cpu, fp);
}

// Leaving the ground (ToAir) or landing: the twin state at the frame reached,
// the charge, requests and items carried over.
template <u32 Self, bool ToAir>
bool situation_changed(Cpu& cpu, u32 gobj) {
  if constexpr (ToAir)
    return call_from<Self, at::ft_80082708>(cpu, {gobj}) == 0;
  else
    return call_from<Self, at::ft_80081D0C>(cpu, {gobj}) == 1;
}

template <u32 Self, bool ToAir>
void change_situation(Cpu& cpu, u32 fp) {
  call_from<Self, ToAir ? at::ftCommon_8007D5D4 : at::ftCommon_8007D7FC>(cpu, {fp});
}

template <u32 Self, bool ToAir, u32 Twin>
void phase_coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x20);
  const u32 gobj = cpu.regs.gpr[3];
  if (!situation_changed<Self, ToAir>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  change_situation<Self, ToAir>(cpu, fp);
  sc::change_motion_state<Self>(cpu, gobj, Twin, kSwitchFlags, f32_at(cpu, fp + f::anim_frame));
  install_clean_up(cpu, fp);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// The launch on the script's release request while an arrow is nocked, then
// the twin switch, both in one frame when both are due. The held item is put
// back after the launch and picked up again.
template <u32 Self, bool ToAir, u32 Twin>
void end_coll(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x58);
  const KeptGprs kept(cpu, 27, 0x44);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (word(cpu, fp + release_request) == 1 && word(cpu, fp + h::arrow) != 0) {
    set_word(cpu, fp + release_request, 0);
    const u32 launch = cpu.regs.gpr[1] + kLaunchPoint, rear = cpu.regs.gpr[1] + kRearPoint;
    call_from<Self, at::lb_8000B1CC, 0>(cpu, {ft_part_joint<Self, 0>(cpu, fp, kBowHand), 0, launch});
    call_from<Self, at::lb_8000B1CC, 1>(cpu, {ft_part_joint<Self, 1>(cpu, fp, kDrawHand), 0, rear});
    const f64 z = sda2_f32(cpu, kLaunchZ);
    const f64 value = sda2_f32(cpu, kArrowValue);
    store_f32(cpu, rear + 8, z);
    store_f32(cpu, launch + 8, z);
    const u32 held = word(cpu, fp + f::held_item);
    set_fpr(cpu.regs, 1, value);
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + charge));
    set_fpr(cpu.regs, 3, f32_at(cpu, attrs(cpu, fp) + sa::full_charge));
    call_from<Self, at::itHestorArrow_802A850C>(cpu, {word(cpu, fp + h::arrow), launch, rear});
    call_from<Self, at::ftHt_SpecialN_UnsetArrow>(cpu, {gobj});
    set_word(cpu, fp + f::held_item, held);
    call_from<Self, at::ftpickupitem_80094818>(cpu, {gobj, 0});
  }
  if (!situation_changed<Self, ToAir>(cpu, gobj)) return;
  change_situation<Self, ToAir>(cpu, fp);
  sc::change_motion_state<Self>(cpu, gobj, Twin, kSwitchFlags, f32_at(cpu, fp + f::anim_frame),
                                sda2_f32(cpu, kEndSwitchRate), sda2_f32(cpu, kLaunchZ));
  install_clean_up(cpu, fp);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

constexpr Port kPorts[] = {
    {at::ftHt_SpecialN_GetIndex, ftHt_SpecialN_GetIndex, rt::return_kind::r3},
    {at::ftHt_SpecialN_UnsetArrow, unset_reference<at::ftHt_SpecialN_UnsetArrow, h::arrow, h::bow>,
     rt::return_kind::none},
    {at::ftHt_SpecialN_UnsetFv14, unset_reference<at::ftHt_SpecialN_UnsetFv14, h::bow, h::arrow>,
     rt::return_kind::none},
    {at::ftHt_SpecialN_IsActiveAnd2071b6, ftHt_SpecialN_IsActiveAnd2071b6, rt::return_kind::r3},
    {at::ftHt_SpecialN_ProcessFv10, destroy_reference<at::ftHt_SpecialN_ProcessFv10, h::arrow, at::it_802A8A7C>,
     rt::return_kind::none},
    {at::ftHt_SpecialN_ProcessFv14, destroy_reference<at::ftHt_SpecialN_ProcessFv14, h::bow, at::it_802AF304>,
     rt::return_kind::none},
    {at::ftHt_SpecialN_Enter, enter_bow<at::ftHt_SpecialN_Enter, false>, rt::return_kind::none},
    {at::ftHt_SpecialAirN_Enter, enter_bow<at::ftHt_SpecialAirN_Enter, true>, rt::return_kind::none},
    {at::ftHt_SpecialNStart_Anim, start_anim<at::ftHt_SpecialNStart_Anim, false>, rt::return_kind::none},
    {at::ftHt_SpecialNLoop_Anim, loop_anim, rt::return_kind::none},
    {at::ftHt_SpecialNEnd_Anim, end_anim<at::ftHt_SpecialNEnd_Anim, false>, rt::return_kind::none},
    {at::ftHt_SpecialAirNStart_Anim, start_anim<at::ftHt_SpecialAirNStart_Anim, true>, rt::return_kind::none},
    {at::ftHt_SpecialAirNLoop_Anim, loop_anim, rt::return_kind::none},
    {at::ftHt_SpecialAirNEnd_Anim, end_anim<at::ftHt_SpecialAirNEnd_Anim, true>, rt::return_kind::none},
    {at::ftHt_SpecialNStart_IASA, start_iasa<at::ftHt_SpecialNStart_IASA, kEnd>, rt::return_kind::none},
    {at::ftHt_SpecialNLoop_IASA, loop_iasa<at::ftHt_SpecialNLoop_IASA, kEnd>, rt::return_kind::none},
    {at::ftHt_SpecialNEnd_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftHt_SpecialAirNStart_IASA, start_iasa<at::ftHt_SpecialAirNStart_IASA, kAirEnd>, rt::return_kind::none},
    {at::ftHt_SpecialAirNLoop_IASA, loop_iasa<at::ftHt_SpecialAirNLoop_IASA, kAirEnd>, rt::return_kind::none},
    {at::ftHt_SpecialAirNEnd_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftHt_SpecialNStart_Phys, sc::forward<at::ftHt_SpecialNStart_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftHt_SpecialNLoop_Phys, sc::forward<at::ftHt_SpecialNLoop_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftHt_SpecialNEnd_Phys, sc::forward<at::ftHt_SpecialNEnd_Phys, c::ft_80084F3C>, rt::return_kind::none},
    {at::ftHt_SpecialAirNStart_Phys, sc::air_physics, rt::return_kind::none},
    {at::ftHt_SpecialAirNLoop_Phys, sc::air_physics, rt::return_kind::none},
    {at::ftHt_SpecialAirNEnd_Phys, sc::air_physics, rt::return_kind::none},
    {at::ftHt_SpecialNStart_Coll, phase_coll<at::ftHt_SpecialNStart_Coll, true, kAirStart>, rt::return_kind::none},
    {at::ftHt_SpecialNLoop_Coll, phase_coll<at::ftHt_SpecialNLoop_Coll, true, kAirLoop>, rt::return_kind::none},
    {at::ftHt_SpecialNEnd_Coll, end_coll<at::ftHt_SpecialNEnd_Coll, true, kAirEnd>, rt::return_kind::none},
    {at::ftHt_SpecialAirNStart_Coll, phase_coll<at::ftHt_SpecialAirNStart_Coll, false, kStart>, rt::return_kind::none},
    {at::ftHt_SpecialAirNLoop_Coll, phase_coll<at::ftHt_SpecialAirNLoop_Coll, false, kLoop>, rt::return_kind::none},
    {at::ftHt_SpecialAirNEnd_Coll, end_coll<at::ftHt_SpecialAirNEnd_Coll, false, kEnd>, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftHestor_fthestorspecialn
