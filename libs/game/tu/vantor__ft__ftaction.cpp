// The fighter's action-script commands: capsules, effects and sounds, flags
// and variables, fighter services, and the skip handlers that only step over
// a command.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/hit_capsule.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/tu/vantor__ft__ftaction/command_fields.h"

namespace korv::game::tu::u_vantor_ft_ftaction {
namespace {

namespace at {
constexpr u32 ftAction_80071028 = 0x80071028;
constexpr u32 ftAction_800711DC = 0x800711DC;
constexpr u32 ftAction_8007121C = 0x8007121C;
constexpr u32 ftAction_800715EC = 0x800715EC;
constexpr u32 ftAction_8007162C = 0x8007162C;
constexpr u32 ftAction_8007168C = 0x8007168C;
constexpr u32 ftAction_8007169C = 0x8007169C;
constexpr u32 ftAction_800716F8 = 0x800716F8;
constexpr u32 ftAction_80071708 = 0x80071708;
constexpr u32 ftAction_80071774 = 0x80071774;
constexpr u32 ftAction_80071784 = 0x80071784;
constexpr u32 ftAction_800717C8 = 0x800717C8;
constexpr u32 ftAction_800717D8 = 0x800717D8;
constexpr u32 ftAction_80071810 = 0x80071810;
constexpr u32 ftAction_80071820 = 0x80071820;
constexpr u32 ftAction_800718A4 = 0x800718A4;
constexpr u32 ftAction_80071908 = 0x80071908;
constexpr u32 ftAction_8007192C = 0x8007192C;
constexpr u32 ftAction_80071950 = 0x80071950;
constexpr u32 ftAction_80071974 = 0x80071974;
constexpr u32 ftAction_80071998 = 0x80071998;
constexpr u32 ftAction_80071A14 = 0x80071A14;
constexpr u32 ftAction_80071A58 = 0x80071A58;
constexpr u32 ftAction_80071A9C = 0x80071A9C;
constexpr u32 ftAction_80071AE8 = 0x80071AE8;
constexpr u32 ftAction_80071B28 = 0x80071B28;
constexpr u32 ftAction_80071B50 = 0x80071B50;
constexpr u32 ftAction_80071CA4 = 0x80071CA4;
constexpr u32 ftAction_80071CCC = 0x80071CCC;
constexpr u32 ftAction_80071D30 = 0x80071D30;
constexpr u32 ftAction_80071D40 = 0x80071D40;
constexpr u32 ftAction_80071D94 = 0x80071D94;
constexpr u32 ftAction_80071DCC = 0x80071DCC;
constexpr u32 ftAction_80071E04 = 0x80071E04;
constexpr u32 ftAction_80071F0C = 0x80071F0C;
constexpr u32 ftAction_80071F34 = 0x80071F34;
constexpr u32 ftAction_80071F78 = 0x80071F78;
constexpr u32 ftAction_80071FA0 = 0x80071FA0;
constexpr u32 ftAction_80071FC8 = 0x80071FC8;
constexpr u32 ftAction_80072E24 = 0x80072E24;
constexpr u32 ftAction_80072FE0 = 0x80072FE0;
constexpr u32 ftParts_80074A8C = 0x80074A8C;
constexpr u32 ftParts_80074ACC = 0x80074ACC;
constexpr u32 ftParts_80074B0C = 0x80074B0C;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftColl_800768A0 = 0x800768A0;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftColl_8007AC9C = 0x8007AC9C;
constexpr u32 ftColl_8007AD18 = 0x8007AD18;
constexpr u32 ftColl_8007AFC8 = 0x8007AFC8;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_8007B128 = 0x8007B128;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D60C = 0x8007D60C;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007F5CC = 0x8007F5CC;
constexpr u32 ftCommon_80080484 = 0x80080484;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_800881D8 = 0x800881D8;
constexpr u32 ft_80088328 = 0x80088328;
constexpr u32 ft_80088478 = 0x80088478;
constexpr u32 ft_80088510 = 0x80088510;
constexpr u32 ft_800885A8 = 0x800885A8;
constexpr u32 ft_80088640 = 0x80088640;
constexpr u32 ft_80088770 = 0x80088770;
constexpr u32 ft_800887CC = 0x800887CC;
constexpr u32 ft_80088828 = 0x80088828;
constexpr u32 ft_80088884 = 0x80088884;
constexpr u32 ft_800888E0 = 0x800888E0;
constexpr u32 ft_8008893C = 0x8008893C;
constexpr u32 ft_800889F4 = 0x800889F4;
constexpr u32 ftCo_8009F834 = 0x8009F834;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 ftAction_random_sound_table = 0x803C08C0;
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
}  // namespace at

namespace f = fighter;
namespace cap = hit_capsule;

constexpr u32 kSecondCapsules = 0x0DF4;
constexpr u32 kScriptVariables = 0x2200;
constexpr u32 kProcPriority = 0xC;  // u8 of a TUL_GObjProc
constexpr u32 kLatePriority = 10;
constexpr u32 kOwnPart = 0x12;      // u8 of the kind's part-index record
constexpr u32 kCapsuleX134 = 0x134;

// Fighter flags the commands set; named by where they live.
constexpr FlagBit kFlag2210_80{f::x2210, 0x80};
constexpr FlagBit kFlag2210_40{f::x2210, 0x40};
constexpr FlagBit kFlag2210_20{f::x2210, 0x20};
constexpr FlagBit kFlag2210_10{f::x2210, 0x10};
constexpr FlagBit kFlag2210_08{f::x2210, 0x08};
constexpr FlagBit kFlag2218_80{0x2218, 0x80};
constexpr FlagBit kFlag2218_40{0x2218, 0x40};
constexpr FlagBit kFlag2218_20{0x2218, 0x20};

u32 fighter_of(Cpu& cpu) { return gobj_user_data(cpu, cpu.regs.gpr[3]); }
u32 capsule(u32 fp, u32 i) { return fp + f::hitboxes + cap::kFighterSize * i; }

// The skip handlers: n words stepped over.
void ftAction_800711DC(Cpu& cpu) { steps(cpu, cpu.regs.gpr[4], 5); }
void ftAction_8007168C(Cpu& cpu) { step(cpu, cpu.regs.gpr[4]); }
void ftAction_80071CA4(Cpu& cpu) { steps(cpu, cpu.regs.gpr[4], 3); }

void ftAction_80071028(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80071028;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  if (flag(cpu, fp, f::is_hidden)) {
    call_from<self, at::ftAction_800711DC>(cpu, {gobj, cs});
    return;
  }
  const u32 part =
      field_bit(cpu, cs, 16)
          ? rt::read8(cpu, rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + fighter_kind_data::part_index_record) +
                               kOwnPart)
          : field(cpu, cs, 6, 13);
  const u32 flag1 = field(cpu, cs, 14, 14);
  const u32 flag2 = field(cpu, cs, 15, 15);
  step(cpu, cs);
  const u32 effect = field(cpu, cs, 0, 15);
  const u32 parameter = field(cpu, cs, 16, 31);
  step(cpu, cs);
  const u32 offset = cpu.regs.gpr[1] + 0x20;
  const u32 range = cpu.regs.gpr[1] + 0x14;
  store_f32(cpu, offset, scaled(signed_field(cpu, cs, 0, 15)));
  store_f32(cpu, offset + 4, scaled(signed_field(cpu, cs, 16, 31)));
  step(cpu, cs);
  store_f32(cpu, offset + 8, scaled(signed_field(cpu, cs, 0, 15)));
  store_f32(cpu, range, scaled(field(cpu, cs, 16, 31)));
  step(cpu, cs);
  store_f32(cpu, range + 4, scaled(field(cpu, cs, 0, 15)));
  store_f32(cpu, range + 8, scaled(field(cpu, cs, 16, 31)));
  step(cpu, cs);
  set_fpr(cpu.regs, 1, f64(parameter));
  call_from<self, at::ftCo_8009F834>(cpu, {gobj, effect, part, flag1, flag2, offset, range});
}

void ftAction_8007121C(Cpu& cpu) {
  constexpr u32 self = at::ftAction_8007121C;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  const bool conditional = (rt::read8(cpu, script_pointer(cpu, cs) + 15) & 0x08) != 0;
  if (conditional && rt::read32(cpu, fp + f::x1198) == 0) {
    call_from<self, at::ftAction_800715EC>(cpu, {gobj, cs});
    call_from<self, at::ftCommon_80080484>(cpu, {fp});
    return;
  }
  const u32 id = field(cpu, cs, 9, 11);
  const u32 c = capsule(fp, field(cpu, cs, 6, 8));
  if (!(rt::read32(cpu, c + cap::state) != 0 && rt::read32(cpu, c + cap::x04) == id)) {
    rt::write32(cpu, c + cap::x04, id);
    rt::write32(cpu, c + cap::state, 1);
    set_flag(cpu, fp, f::attack_hitboxes_active, true);
    call_from<self, at::ftColl_800768A0>(cpu, {fp, c});
  }
  u32 part = field(cpu, cs, 13, 20);
  u32 parts;
  if (field_bit(cpu, cs, 21)) {
    parts = rt::read32(cpu, fp + f::parts);
    part = call_from<self, at::ftParts_GetBoneIndex>(cpu, {fp, part});
  } else {
    parts = rt::read32(cpu, fp + f::parts);
  }
  rt::write32(cpu, c + cap::jobj, rt::read32(cpu, parts + 16 * part));
  call_from<self, at::ftColl_8007ABD0>(cpu, {c, field(cpu, cs, 22, 31), gobj});
  step(cpu, cs);
  store_f32(cpu, c + cap::radius, scaled(field(cpu, cs, 0, 15)));
  store_f32(cpu, c + cap::offset, scaled(signed_field(cpu, cs, 16, 31)));
  step(cpu, cs);
  store_f32(cpu, c + cap::offset + 4, scaled(signed_field(cpu, cs, 0, 15)));
  store_f32(cpu, c + cap::offset + 8, scaled(signed_field(cpu, cs, 16, 31)));
  step(cpu, cs);
  call_from<self, at::ftColl_8007AC9C>(cpu, {c, field(cpu, cs, 0, 8), gobj});
  rt::write32(cpu, c + cap::growth_percent, field(cpu, cs, 9, 17));
  rt::write32(cpu, c + cap::fixed_strength, field(cpu, cs, 18, 26));
  set_flag(cpu, c, {0x43, 0x80}, field_bit(cpu, cs, 27));
  set_flag(cpu, c, {0x43, 0x40}, field_bit(cpu, cs, 29));
  set_flag(cpu, c, {0x40, 0x80}, field_bit(cpu, cs, 30));
  set_flag(cpu, c, {0x40, 0x40}, field_bit(cpu, cs, 31));
  step(cpu, cs);
  rt::write32(cpu, c + cap::base_strength, field(cpu, cs, 0, 8));
  rt::write32(cpu, c + cap::hit_param_b, field(cpu, cs, 9, 13));
  rt::write32(cpu, c + 0x34, u32(signed_field(cpu, cs, 14, 21)));
  rt::write32(cpu, c + cap::hit_sound_level, field(cpu, cs, 22, 24));
  rt::write32(cpu, c + cap::hit_sound_kind, field(cpu, cs, 25, 29));
  set_flag(cpu, c, {0x40, 0x20}, field_bit(cpu, cs, 31));
  set_flag(cpu, c, {0x40, 0x10}, field_bit(cpu, cs, 30));
  step(cpu, cs);
  set_flag(cpu, c, {0x42, 0x04}, true);
  set_flag(cpu, c, {0x42, 0x01}, true);
  set_flag(cpu, c, {0x41, 0x08}, false);
  set_flag(cpu, c, {0x41, 0x02}, false);
  set_flag(cpu, c, {0x41, 0x04}, false);
  set_flag(cpu, c, {0x42, 0x80}, false);
  set_flag(cpu, c, {0x42, 0x08}, false);
  set_flag(cpu, c, {0x41, 0x01}, false);
  // Read at the pointer as it now stands: the first word of the next command.
  set_flag(cpu, c, {kCapsuleX134, 0x80}, field_bit(cpu, cs, 12));
  set_flag(cpu, c, {0x42, 0x40}, true);
  set_flag(cpu, c, {0x42, 0x20}, false);
  set_flag(cpu, c, {0x43, 0x20}, false);
  const u32 proc = rt::read32(cpu, at::TUL_GObj_CurrentInvokedProc);
  if (proc != 0 && rt::read8(cpu, proc + kProcPriority) >= kLatePriority)
    call_from<self, at::ftColl_8007AD18>(cpu, {fp, c});
  call_from<self, at::ftCommon_80080484>(cpu, {fp});
}

void ftAction_8007162C(Cpu& cpu) {
  constexpr u32 self = at::ftAction_8007162C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftColl_8007ABD0>(cpu, {capsule(fp, field(cpu, cs, 6, 8)), field(cpu, cs, 9, 31), gobj});
  step(cpu, cs);
}

void ftAction_8007169C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  store_f32(cpu, capsule(fp, field(cpu, cs, 6, 8)) + cap::radius, scaled(field(cpu, cs, 9, 31)));
  step(cpu, cs);
}

void ftAction_80071708(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  const u32 c = capsule(fighter_of(cpu), field(cpu, cs, 6, 29));
  const bool v = field_bit(cpu, cs, 31);
  set_flag(cpu, c, {0x42, u8(field_bit(cpu, cs, 30) ? 0x01 : 0x04)}, v);
  step(cpu, cs);
}

// One-word service commands: the call, then the step.
template <u32 Self, u32 Target, u32 Frame>
void service(Cpu& cpu, std::initializer_list<u32> args) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 cs = cpu.regs.gpr[4];
  call_from<Self, Target>(cpu, args);
  step(cpu, cs);
}

void ftAction_80071784(Cpu& cpu) {
  service<at::ftAction_80071784, at::ftColl_8007AFC8, 24>(cpu, {cpu.regs.gpr[3], field(cpu, cpu.regs.gpr[4], 6, 31)});
}
void ftAction_800717D8(Cpu& cpu) { service<at::ftAction_800717D8, at::ftColl_8007AFF8, 24>(cpu, {cpu.regs.gpr[3]}); }

void ftAction_80071820(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  rt::write32(cpu, fighter_of(cpu) + kScriptVariables + 4 * field(cpu, cs, 6, 7), field(cpu, cs, 8, 31));
  step(cpu, cs);
}

void ftAction_800718A4(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  const u32 s = field(cpu, cs, 6, 31);
  if (s == 1) {
    set_flag(cpu, fp, kFlag2210_08, true);
  } else if (s == 0) {
    set_flag(cpu, fp, kFlag2210_10, true);
    store_f32(cpu, fp + f::x2214, f32_at(cpu, cs));
  }
  step(cpu, cs);
}

template <FlagBit Bit>
void set_fighter_flag(Cpu& cpu) {
  set_flag(cpu, fighter_of(cpu), Bit, true);
  step(cpu, cpu.regs.gpr[4]);
}
void ftAction_80071908(Cpu& cpu) { set_fighter_flag<kFlag2210_40>(cpu); }
void ftAction_8007192C(Cpu& cpu) { set_fighter_flag<kFlag2210_20>(cpu); }
void ftAction_80071950(Cpu& cpu) { set_fighter_flag<kFlag2218_80>(cpu); }
void ftAction_80071974(Cpu& cpu) { set_fighter_flag<kFlag2210_80>(cpu); }

void ftAction_80071998(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80071998;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  switch (field(cpu, cs, 6, 31)) {
    case 0: call_from<self, at::ftCommon_8007D7FC>(cpu, {fp}); break;
    case 1: call_from<self, at::ftCommon_8007D5D4>(cpu, {fp}); break;
    case 2: call_from<self, at::ftCommon_8007D60C>(cpu, {fp}); break;
    default: break;
  }
  step(cpu, cs);
}

void ftAction_80071A14(Cpu& cpu) {
  service<at::ftAction_80071A14, at::ftColl_8007B62C, 24>(cpu, {cpu.regs.gpr[3], field(cpu, cpu.regs.gpr[4], 6, 31)});
}
void ftAction_80071A58(Cpu& cpu) {
  service<at::ftAction_80071A58, at::ftColl_8007B0C0, 24>(cpu, {cpu.regs.gpr[3], field(cpu, cpu.regs.gpr[4], 6, 31)});
}
void ftAction_80071A9C(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  service<at::ftAction_80071A9C, at::ftColl_8007B128, 24>(
      cpu, {cpu.regs.gpr[3], field(cpu, cs, 6, 13), field(cpu, cs, 14, 31)});
}

void ftAction_80071AE8(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  if (field(cpu, cs, 6, 31) == 0 || rt::read32(cpu, fp + f::attached_item_a) != 0)
    set_flag(cpu, fp, kFlag2218_40, true);
  step(cpu, cs);
}

template <FlagBit Bit>
void copy_fighter_flag(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  set_flag(cpu, fighter_of(cpu), Bit, field_bit(cpu, cs, 31));
  step(cpu, cs);
}
void ftAction_80071B28(Cpu& cpu) { copy_fighter_flag<kFlag2218_20>(cpu); }

// Sound channels: the start function of kinds 0-6 and the release function
// of kinds 10-15.
template <u32 Self>
void start_channel(Cpu& cpu, u32 kind, u32 fp, u32 id, u32 a, u32 b) {
  switch (kind) {
    case 0: call_from<Self, at::ft_PlaySFX>(cpu, {fp, id, a, b}); break;
    case 1: call_from<Self, at::ft_80088478>(cpu, {fp, id, a, b}); break;
    case 2: call_from<Self, at::ft_800881D8>(cpu, {fp, id, a, b}); break;
    case 3: call_from<Self, at::ft_80088510>(cpu, {fp, id, a, b}); break;
    case 4: call_from<Self, at::ft_800885A8>(cpu, {fp, id, a, b}); break;
    case 5: call_from<Self, at::ft_80088640>(cpu, {fp, id, a, b}); break;
    case 6: call_from<Self, at::ft_80088328>(cpu, {fp, id, a, b}); break;
    default: break;
  }
}

void ftAction_80071B50(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80071B50;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  const u32 kind = field(cpu, cs, 6, 13);
  step(cpu, cs);
  if (kind <= 6) {
    const u32 id = field(cpu, cs, 0, 31);
    step(cpu, cs);
    start_channel<self>(cpu, kind, fp, id, field(cpu, cs, 16, 23), field(cpu, cs, 24, 31));
  } else if (kind >= 10 && kind <= 15) {
    step(cpu, cs);
    switch (kind) {
      case 10: call_from<self, at::ft_80088828>(cpu, {fp}); break;
      case 11: call_from<self, at::ft_80088770>(cpu, {fp}); break;
      case 12: call_from<self, at::ft_80088884>(cpu, {fp}); break;
      case 13: call_from<self, at::ft_800888E0>(cpu, {fp}); break;
      case 14: call_from<self, at::ft_8008893C>(cpu, {fp}); break;
      default: call_from<self, at::ft_800887CC>(cpu, {fp}); break;
    }
  }
  step(cpu, cs);
}

void ftAction_80071CCC(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80071CCC;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  const u32 voice = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + fighter_kind_data::voice_record);
  const u32 list = rt::read32(cpu, voice);
  if (list != 0) call_from<self, at::ft_800889F4>(cpu, {fp, list});
  step(cpu, cs);
}

void ftAction_80071D40(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  service<at::ftAction_80071D40, at::ftParts_80074B0C, 24>(
      cpu, {cpu.regs.gpr[3], u32(signed_field(cpu, cs, 6, 12)), u32(signed_field(cpu, cs, 13, 31))});
}
void ftAction_80071D94(Cpu& cpu) { service<at::ftAction_80071D94, at::ftParts_80074A8C, 24>(cpu, {cpu.regs.gpr[3]}); }
void ftAction_80071DCC(Cpu& cpu) { service<at::ftAction_80071DCC, at::ftParts_80074ACC, 24>(cpu, {cpu.regs.gpr[3]}); }

void ftAction_80071E04(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80071E04;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const u32 c = gobj_user_data(cpu, gobj) + kSecondCapsules + cap::kFighterSize * field(cpu, cs, 6, 8);
  call_from<self, at::ftColl_8007ABD0>(cpu, {c, field(cpu, cs, 9, 31), gobj});
  step(cpu, cs);
  call_from<self, at::ftColl_8007AC9C>(cpu, {c, field(cpu, cs, 0, 8), gobj});
  rt::write32(cpu, c + cap::growth_percent, field(cpu, cs, 9, 17));
  rt::write32(cpu, c + cap::fixed_strength, field(cpu, cs, 18, 26));
  step(cpu, cs);
  rt::write32(cpu, c + cap::base_strength, field(cpu, cs, 0, 8));
  rt::write32(cpu, c + cap::hit_param_b, field(cpu, cs, 9, 12));
  rt::write32(cpu, c + cap::hit_sound_level, field(cpu, cs, 13, 15));
  rt::write32(cpu, c + cap::hit_sound_kind, field(cpu, cs, 16, 19));
  step(cpu, cs);
}

void ftAction_80071F34(Cpu& cpu) {
  service<at::ftAction_80071F34, at::ftCommon_8007F5CC, 32>(cpu, {cpu.regs.gpr[3], field(cpu, cpu.regs.gpr[4], 6, 31)});
}
void ftAction_80071F78(Cpu& cpu) { copy_fighter_flag<f::show_other_items>(cpu); }
void ftAction_80071FA0(Cpu& cpu) { copy_fighter_flag<f::hide_items>(cpu); }

// The random sound command keeps the guest's registers: r26 the command
// state, r31 the fighter, r27 the sound id (the caller's r27 when the draw
// passes the six candidates); the channel is reached through the guest's
// jump table.
void ftAction_80071FC8(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80071FC8;
  constexpr u32 kEnd = 0x800722C8;
  rt::Regs& r = cpu.regs;
  const SavedFrame saved = enter_saved_frame(cpu, 48, 26, 24);
  const u32 entry_r27 = r.gpr[27];
  r.gpr[26] = r.gpr[4];
  r.gpr[31] = gobj_user_data(cpu, r.gpr[3]);
  const u32 cs = r.gpr[26];
  const u32 a = field(cpu, cs, 6, 13);
  const u32 b = field(cpu, cs, 14, 21);
  const u32 channel = field(cpu, cs, 22, 25);
  const u32 n = field(cpu, cs, 26, 31);
  step(cpu, cs);
  const u32 k = call_from<self, at::TUL_Randi>(cpu, {n});
  if (k <= 5) {
    steps(cpu, cs, k);
    r.gpr[27] = rt::read32(cpu, script_pointer(cpu, cs));
    steps(cpu, cs, 6 - k);
  } else {
    rt::check_unset_register(cpu);
    r.gpr[27] = entry_r27;
    step(cpu, cs);
  }
  ppc::cmplw(r, 0, channel, 7);
  if (channel < 7) {
    const u32 block = rt::read32(cpu, at::ftAction_random_sound_table + 4 * channel);
    const u32 fp = r.gpr[31];
    const u32 id = r.gpr[27];
    constexpr u32 kBlocks[] = {0x80072210, 0x80072228, 0x80072240, 0x80072258, 0x80072270, 0x80072288, 0x800722A0};
    u32 kind = 7;
    for (u32 i = 0; i < 7; ++i)
      if (block == kBlocks[i]) kind = i;
    if (kind < 7) {
      start_channel<self>(cpu, kind, fp, id, a, b);
    } else if (block < self || block >= kEnd) {
      restore_gprs(cpu, 26, 24);
      leave_frame(cpu, 48);
      rt::tail_call_guest(cpu, block);
      return;
    } else {
      no_block("ftAction_80071FC8", block);
    }
  }
  leave_saved_frame(cpu, saved);
}


constexpr game::Port kPorts[] = {
    {at::ftAction_80071028, ftAction_80071028, rt::return_kind::none},
    {at::ftAction_800711DC, ftAction_800711DC, rt::return_kind::none},
    {at::ftAction_8007121C, ftAction_8007121C, rt::return_kind::none},
    {at::ftAction_800715EC, ftAction_800711DC, rt::return_kind::none},
    {at::ftAction_8007162C, ftAction_8007162C, rt::return_kind::none},
    {at::ftAction_8007168C, ftAction_8007168C, rt::return_kind::none},
    {at::ftAction_8007169C, ftAction_8007169C, rt::return_kind::none},
    {at::ftAction_800716F8, ftAction_8007168C, rt::return_kind::none},
    {at::ftAction_80071708, ftAction_80071708, rt::return_kind::none},
    {at::ftAction_80071774, ftAction_8007168C, rt::return_kind::none},
    {at::ftAction_80071784, ftAction_80071784, rt::return_kind::none},
    {at::ftAction_800717C8, ftAction_8007168C, rt::return_kind::none},
    {at::ftAction_800717D8, ftAction_800717D8, rt::return_kind::none},
    {at::ftAction_80071810, ftAction_8007168C, rt::return_kind::none},
    {at::ftAction_80071820, ftAction_80071820, rt::return_kind::none},
    {at::ftAction_800718A4, ftAction_800718A4, rt::return_kind::none},
    {at::ftAction_80071908, ftAction_80071908, rt::return_kind::none},
    {at::ftAction_8007192C, ftAction_8007192C, rt::return_kind::none},
    {at::ftAction_80071950, ftAction_80071950, rt::return_kind::none},
    {at::ftAction_80071974, ftAction_80071974, rt::return_kind::none},
    {at::ftAction_80071998, ftAction_80071998, rt::return_kind::none},
    {at::ftAction_80071A14, ftAction_80071A14, rt::return_kind::none},
    {at::ftAction_80071A58, ftAction_80071A58, rt::return_kind::none},
    {at::ftAction_80071A9C, ftAction_80071A9C, rt::return_kind::none},
    {at::ftAction_80071AE8, ftAction_80071AE8, rt::return_kind::none},
    {at::ftAction_80071B28, ftAction_80071B28, rt::return_kind::none},
    {at::ftAction_80071B50, ftAction_80071B50, rt::return_kind::none},
    {at::ftAction_80071CA4, ftAction_80071CA4, rt::return_kind::none},
    {at::ftAction_80071CCC, ftAction_80071CCC, rt::return_kind::none},
    {at::ftAction_80071D30, ftAction_8007168C, rt::return_kind::none},
    {at::ftAction_80071D40, ftAction_80071D40, rt::return_kind::none},
    {at::ftAction_80071D94, ftAction_80071D94, rt::return_kind::none},
    {at::ftAction_80071DCC, ftAction_80071DCC, rt::return_kind::none},
    {at::ftAction_80071E04, ftAction_80071E04, rt::return_kind::none},
    {at::ftAction_80071F0C, ftAction_80071CA4, rt::return_kind::none},
    {at::ftAction_80071F34, ftAction_80071F34, rt::return_kind::none},
    {at::ftAction_80071F78, ftAction_80071F78, rt::return_kind::none},
    {at::ftAction_80071FA0, ftAction_80071FA0, rt::return_kind::none},
    {at::ftAction_80071FC8, ftAction_80071FC8, rt::return_kind::none},
    {at::ftAction_80072E24, ftAction_80071CA4, rt::return_kind::none},
    {at::ftAction_80072FE0, ftAction_80071CA4, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftaction
