// The icon table for this visit: icons 2 and 19 trade places by whether
// fighter kind 7 is unlocked, every icon records its kind's unlock state, and
// each icon's joint is shown, hidden or posed in its locked look.
#include "game/shared/jobj_accessors.h"
#include "game/tu/vantor__mn__mncharsel/screen_build_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build {
namespace {

constexpr u32 kTradingKind = 7;
constexpr u32 kTradedLow = 2;
constexpr u32 kTradedHigh = 19;
constexpr u32 kIconHandling = 0x803F10D4;  // 25 words: the block that handles each icon
constexpr u32 kHiddenWhileLocked = 0x80264868;
constexpr u32 kOrdinary = 0x802648D0;
constexpr u32 kPlacedHeight = 0x804DC598;  // singles: the joint heights of the traded icons
constexpr u32 kOtherHeight = 0x804DC59C;
constexpr u32 kPlacedTop = 0x804DC4A8;  // area bounds of the icon the unlocked kind places
constexpr u32 kPlacedBottom = 0x804DC4AC;
constexpr u32 kOtherTop = 0x804DC434;
constexpr u32 kOtherBottom = 0x804DC5A0;
constexpr u32 kShownFrame = 0x804DC578;   // double: a shown hidden-while-locked icon
constexpr u32 kLockedFrame = 0x804DC5A8;  // double: the locked look
constexpr u8 kUnlocked = 2;
constexpr u32 kLastIcon = 24;

u32 icon_joint_index(Build& b, u32 icon) {
  return rt::read8(b.cpu, icon + (b.slots() == 1 ? cs::icon::joint_solo : cs::icon::joint_multi));
}

void trade_icons(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  const bool unlocked = b.call<at::gm_IsCKindUnlocked, 0>({kTradingKind}) != 0;
  r.gpr[17] = unlocked ? kTradedHigh : kTradedLow;
  r.gpr[18] = unlocked ? kTradedLow : kTradedHigh;

  r.gpr[0] = r.gpr[17] * cs::icon::kSize;
  r.gpr[4] = b.data(kIcons) + r.gpr[0];
  b.find_joint<0>(b.menu_root(), kJointSlot, icon_joint_index(b, r.gpr[4]));
  r.gpr[20] = b.slot_word();
  b.set_translate<1, 0>(r.gpr[20], tul_jobj::translate + 4, b.single(kPlacedHeight), kTranslateYLine);
  r.gpr[0] = r.gpr[17] * cs::icon::kSize;
  r.gpr[20] = b.data(kIcons + cs::icon::y_max);
  r.gpr[21] = b.data(kIcons + cs::icon::y_min);
  store_f32(cpu, r.gpr[20] + r.gpr[0], b.single(kPlacedTop));
  store_f32(cpu, r.gpr[21] + r.gpr[0], b.single(kPlacedBottom));

  r.gpr[0] = r.gpr[18] * cs::icon::kSize;
  b.find_joint<1>(b.menu_root(), kJointSlot, icon_joint_index(b, b.data(kIcons) + r.gpr[0]));
  r.gpr[17] = b.slot_word();
  b.set_translate<2, 1>(r.gpr[17], tul_jobj::translate + 4, b.single(kOtherHeight), kTranslateYLine);
  r.gpr[4] = r.gpr[18] * cs::icon::kSize;
  store_f32(cpu, r.gpr[20] + r.gpr[4], b.single(kOtherTop));
  r.gpr[17] = 0;
  r.gpr[0] = 0;
  store_f32(cpu, r.gpr[21] + r.gpr[4], b.single(kOtherBottom));
}

// An icon hidden while its kind is locked; unlocked, its parent's
// animations shown at their frame.
void hidden_while_locked(Build& b, u32 icon, u32 joint) {
  rt::Cpu& cpu = b.cpu;
  if (rt::read8(cpu, icon + cs::icon::unlocked) == 0) {
    b.call<at::TUL_JObjSetFlags, 0>({joint, tul_jobj::JObjFlagHidden});
    return;
  }
  const u32 parent = jobj_parent_or_null(cpu, joint);
  rt::write32(cpu, b.sp(kJointSlot), parent);
  b.r.gpr[0] = kUnlocked;
  rt::write8(cpu, icon + cs::icon::unlocked, kUnlocked);
  b.request_anim<1>(parent, 0xFFFF, sda2_f64(cpu, kShownFrame));
  b.call<at::TUL_JObjAnimAll, 2>({b.slot_word()});
}

void ordinary(Build& b, u32 icon, u32 joint) {
  rt::Cpu& cpu = b.cpu;
  if (rt::read8(cpu, icon + cs::icon::unlocked) != 0) {
    b.r.gpr[0] = kUnlocked;
    rt::write8(cpu, icon + cs::icon::unlocked, kUnlocked);
    return;
  }
  b.request_anim<2>(joint, 0xFFFF, sda2_f64(cpu, kLockedFrame));
  b.call<at::TUL_JObjAnimAll, 3>({joint});
}

}  // namespace

u32 icon_table(Build& b) {
  rt::Cpu& cpu = b.cpu;
  rt::Regs& r = b.r;
  trade_icons(b);
  r.gpr[22] = at::TUL_AObjReqAnim;
  r.gpr[23] = kIconHandling;
  r.gpr[18] = 0;
  r.gpr[21] = 0x10000;
  r.gpr[20] = b.data(kIcons);
  for (; i32(r.gpr[17]) <= i32(kLastIcon); r.gpr[20] += cs::icon::kSize, ++r.gpr[17], r.gpr[18] += 4) {
    const u32 icon = r.gpr[20];
    const u32 unlocked = b.call<at::gm_IsCKindUnlocked, 1>({rt::read8(cpu, icon + cs::icon::kind)});
    rt::write8(cpu, icon + cs::icon::unlocked, u8(unlocked));
    r.gpr[0] = 0;
    rt::write8(cpu, icon + cs::icon::refresh, 0);
    b.find_joint<2>(b.menu_root(), kJointSlot, icon_joint_index(b, icon));
    const u32 joint = b.slot_word();
    u32 handling = kOrdinary;
    if (r.gpr[17] <= kLastIcon) {
      handling = rt::read32(cpu, r.gpr[23] + r.gpr[18]);
      r.gpr[0] = handling;
      r.ctr = handling;
    }
    if (handling == kHiddenWhileLocked)
      hidden_while_locked(b, icon, joint);
    else if (handling == kOrdinary)
      ordinary(b, icon, joint);
    else
      return handling;  // a target the two handlings are not: the block loop decides
  }
  return block::mode_models;
}

}  // namespace korv::game::tu::u_vantor_mn_mncharsel::screen_build
