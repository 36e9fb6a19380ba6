// The fighter's action-script commands: capsules, effects and sounds, flags
// and variables, fighter services, and the skip handlers that only step over
// a command.
#include <iterator>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/hit_capsule.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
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
constexpr u32 ftAction_800722C8 = 0x800722C8;
constexpr u32 ftAction_80072320 = 0x80072320;
constexpr u32 ftAction_800726C0 = 0x800726C0;
constexpr u32 ftAction_800726F4 = 0x800726F4;
constexpr u32 ftAction_800727C8 = 0x800727C8;
constexpr u32 ftAction_8007283C = 0x8007283C;
constexpr u32 ftAction_80072894 = 0x80072894;
constexpr u32 ftAction_800728F8 = 0x800728F8;
constexpr u32 ftAction_8007296C = 0x8007296C;
constexpr u32 ftAction_8007297C = 0x8007297C;
constexpr u32 ftAction_800729C4 = 0x800729C4;
constexpr u32 ftAction_800729D4 = 0x800729D4;
constexpr u32 ftAction_80072A4C = 0x80072A4C;
constexpr u32 ftAction_80072A5C = 0x80072A5C;
constexpr u32 ftAction_80072AAC = 0x80072AAC;
constexpr u32 ftAction_80072ABC = 0x80072ABC;
constexpr u32 ftAction_80072B04 = 0x80072B04;
constexpr u32 ftAction_80072B14 = 0x80072B14;
constexpr u32 ftAction_80072B3C = 0x80072B3C;
constexpr u32 ftAction_80072B84 = 0x80072B84;
constexpr u32 ftAction_80072B94 = 0x80072B94;
constexpr u32 ftAction_80072BE4 = 0x80072BE4;
constexpr u32 ftAction_80072BF4 = 0x80072BF4;
constexpr u32 ftAction_80072C5C = 0x80072C5C;
constexpr u32 ftAction_80072C6C = 0x80072C6C;
constexpr u32 ftAction_80072CB0 = 0x80072CB0;
constexpr u32 ftAction_80072CD8 = 0x80072CD8;
constexpr u32 ftAction_80072E24 = 0x80072E24;
constexpr u32 ftAction_80072E4C = 0x80072E4C;
constexpr u32 ftAction_80072FE0 = 0x80072FE0;
constexpr u32 ftAction_80073008 = 0x80073008;
constexpr u32 ftAction_8007309C = 0x8007309C;
constexpr u32 ftAction_800730B8 = 0x800730B8;
constexpr u32 ftAction_80073108 = 0x80073108;
constexpr u32 ftAction_80073118 = 0x80073118;
constexpr u32 ftAction_8007320C = 0x8007320C;
constexpr u32 ftAction_80073240 = 0x80073240;
constexpr u32 ftAction_80073354 = 0x80073354;
constexpr u32 ftAction_8007349C = 0x8007349C;
constexpr u32 Command_Execute = 0x80005B64;
constexpr u32 lbAudioAx_800263E8 = 0x800263E8;
constexpr u32 lbAudioAx_800264E4 = 0x800264E4;
constexpr u32 Fighter_TakeDamage_8006CC7C = 0x8006CC7C;
constexpr u32 ftAnim_800704F0 = 0x800704F0;
constexpr u32 ftAnim_ApplyPartAnim = 0x80070B88;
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
constexpr u32 ftCommon_8007E83C = 0x8007E83C;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 ftCommon_8007EC30 = 0x8007EC30;
constexpr u32 ftCommon_8007ECD4 = 0x8007ECD4;
constexpr u32 ftCommon_8007EEC8 = 0x8007EEC8;
constexpr u32 ftCommon_8007EF5C = 0x8007EF5C;
constexpr u32 ftCommon_8007F5CC = 0x8007F5CC;
constexpr u32 ftCommon_80080484 = 0x80080484;
constexpr u32 ft_80084BFC = 0x80084BFC;
constexpr u32 ft_80084C38 = 0x80084C38;
constexpr u32 ft_80087D0C = 0x80087D0C;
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
constexpr u32 ft_8008A1B8 = 0x8008A1B8;
constexpr u32 ftCo_8009E318 = 0x8009E318;
constexpr u32 ftCo_8009E714 = 0x8009E714;
constexpr u32 ftCo_8009F834 = 0x8009F834;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_800C0200 = 0x800C0200;
constexpr u32 ftCo_800C8B60 = 0x800C8B60;
constexpr u32 ftCo_800DEE84 = 0x800DEE84;
constexpr u32 TUL_Randi = 0x80380580;
// Two handler tables and a length table, all starting at opcode 10. The first two lie 0xC4 bytes
// apart, which is room for 49 words, or opcodes 10 to 58.
constexpr u32 ftAction_803C06E8 = 0x803C06E8;
constexpr u32 ftAction_803C07AC = 0x803C07AC;
constexpr u32 ftAction_803C0870 = 0x803C0870;
constexpr u32 ftAction_random_sound_table = 0x803C08C0;
constexpr u32 ftAction_positioned_sound_table = 0x803C08DC;
// This address serves twice: the first of the three position values is also the wait threshold of
// the script runners. The pause marker is the word right after the three, at +12.
constexpr u32 position_values = 0x804D82B8;  // three f32
constexpr u32 wait_threshold = 0x804D82B8;   // f32
constexpr u32 pause_marker = 0x804D82C4;     // f32
constexpr u32 TUL_GObj_CurrentInvokedProc = 0x804D7838;
}  // namespace at

namespace f = fighter;
namespace cap = hit_capsule;

// Start of a second capsule array in the fighter, filled by ftAction_80071E04 with the same
// element size as the main one.
constexpr u32 kSecondCapsules = 0x0DF4;
// Four words, since the command that writes them has a two-bit index.
constexpr u32 kScriptVariables = 0x2200;
constexpr u32 kProcPriority = 0xC;  // u8 of a TUL_GObjProc
// Procs at this priority or above make ftAction_8007121C call ftColl_8007AD18 for the new capsule
// itself.
constexpr u32 kLatePriority = 10;
constexpr u32 kOwnPart = 0x12;  // u8 of the kind's part-index record
constexpr u32 kCapsuleX134 = 0x134;
constexpr u32 kScriptClock = 0x4;  // CommandState f32
// The handler and length tables have no entries for lower opcodes, so an opcode has this
// subtracted before it indexes them.
constexpr u32 kFirstFighterOpcode = 10;
constexpr i32 kLimitedKindA = 13;
constexpr i32 kLimitedKindB = 24;

// Fighter flags the commands set; named by where they live.
constexpr FlagBit kFlag2210_80{f::x2210, 0x80};
// Each flag is a byte offset and a mask. The 2210 group lies in the word that the catch-up runner
// zeroes.
constexpr FlagBit kFlag2210_40{f::x2210, 0x40};
constexpr FlagBit kFlag2210_20{f::x2210, 0x20};
constexpr FlagBit kFlag2210_10{f::x2210, 0x10};
constexpr FlagBit kFlag2210_08{f::x2210, 0x08};
constexpr FlagBit kFlag2218_80{0x2218, 0x80};
constexpr FlagBit kFlag2218_40{0x2218, 0x40};
constexpr FlagBit kFlag2218_20{0x2218, 0x20};
constexpr FlagBit kFlag2101_01{0x2101, 0x01};

// Reads r3 as it stands, so it has to be called before any guest call replaces the entity there.
u32 fighter_of(Cpu& cpu) { return gobj_user_data(cpu, cpu.regs.gpr[3]); }
u32 capsule(u32 fp, u32 i) { return fp + f::hitboxes + cap::kFighterSize * i; }

// Spawns an effect from a five-word command: part and flags, effect and parameter, then three
// signed offsets and three unsigned ranges. The hidden-fighter path also passes over five words,
// so the script stays aligned either way.
void ftAction_80071028(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80071028;
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  // A hidden fighter gets no effect; the skip handler still has to move the script past the
  // command.
  if (flag(cpu, fp, f::is_hidden)) {
    call_from<self, at::ftAction_800711DC>(cpu, {gobj, cs});
    return;
  }
  // Fields count bits from the top of the word, and the opcode takes bits 0 to 5. With bit 16 set,
  // the part comes from the fighter kind's own record and the part number in the command is
  // ignored.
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
  // Two three-float vectors inside this frame: the range fills 0x14 to 0x1F and the offset 0x20 to
  // 0x2B, so they touch without overlapping.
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
  // The parameter is an integer in the script but is passed as a float in f1, outside the integer
  // argument list.
  set_fpr(cpu.regs, 1, f64(parameter));
  call_from<self, at::ftCo_8009F834>(cpu, {gobj, effect, part, flag1, flag2, offset, range});
}

// The skip handlers step over a command of fixed length and do nothing else.
void ftAction_800711DC(Cpu& cpu) { steps(cpu, cpu.regs.gpr[4], 5); }

// Sets up one of the fighter's hit capsules from a five-word command. The capsule is claimed
// first, then each word fills its share of the fields, then the remaining flags get fixed values.
// The skip path ends with the same ftCommon_80080484 call as the full path.
void ftAction_8007121C(Cpu& cpu) {
  constexpr u32 self = at::ftAction_8007121C;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Looks ahead to bit 28 of the fourth word, which is why the flags read from that word further
  // down jump from 27 to 29. The test must come before any step, because the skip handler counts
  // from the start of the command.
  const bool conditional = (rt::read8(cpu, script_pointer(cpu, cs) + 15) & 0x08) != 0;
  if (conditional && rt::read32(cpu, fp + f::x1198) == 0) {
    call_from<self, at::ftAction_800715EC>(cpu, {gobj, cs});
    call_from<self, at::ftCommon_80080484, 0>(cpu, {fp});
    return;
  }
  const u32 id = field(cpu, cs, 9, 11);
  const u32 c = capsule(fp, field(cpu, cs, 6, 8));
  // An active capsule with the same id keeps its identity: its values are refreshed below, but it
  // does not go through ftColl_800768A0 again. An inactive capsule or a new id starts afresh.
  if (!(rt::read32(cpu, c + cap::state) != 0 && rt::read32(cpu, c + cap::x04) == id)) {
    rt::write32(cpu, c + cap::x04, id);
    rt::write32(cpu, c + cap::state, 1);
    set_flag(cpu, fp, f::attack_hitboxes_active, true);
    call_from<self, at::ftColl_800768A0>(cpu, {fp, c});
  }
  u32 part = field(cpu, cs, 13, 20);
  u32 parts;
  // With bit 21 set, the part number is first translated by ftParts_GetBoneIndex; otherwise it
  // indexes the part array directly.
  if (field_bit(cpu, cs, 21)) {
    parts = rt::read32(cpu, fp + f::parts);
    part = call_from<self, at::ftParts_GetBoneIndex>(cpu, {fp, part});
  } else {
    parts = rt::read32(cpu, fp + f::parts);
  }
  // Part entries are 16 bytes long and begin with the joint, so part 3 is read at +48.
  rt::write32(cpu, c + cap::jobj, rt::read32(cpu, parts + 16 * part));
  // This field has 10 bits, so it reaches 1023 at most; ftAction_8007162C passes 23 bits to the
  // same function.
  call_from<self, at::ftColl_8007ABD0>(cpu, {c, field(cpu, cs, 22, 31), gobj});
  step(cpu, cs);
  // The radius is read unsigned, while the three offsets are signed and can point either way from
  // the joint.
  store_f32(cpu, c + cap::radius, scaled(field(cpu, cs, 0, 15)));
  store_f32(cpu, c + cap::offset, scaled(signed_field(cpu, cs, 16, 31)));
  step(cpu, cs);
  store_f32(cpu, c + cap::offset + 4, scaled(signed_field(cpu, cs, 0, 15)));
  store_f32(cpu, c + cap::offset + 8, scaled(signed_field(cpu, cs, 16, 31)));
  step(cpu, cs);
  call_from<self, at::ftColl_8007AC9C>(cpu, {c, field(cpu, cs, 0, 8), gobj});
  rt::write32(cpu, c + cap::growth_percent, field(cpu, cs, 9, 17));
  rt::write32(cpu, c + cap::fixed_strength, field(cpu, cs, 18, 26));
  // The braces give a byte offset within the capsule and a mask, so several of these flags share
  // one byte.
  set_flag(cpu, c, {0x43, 0x80}, field_bit(cpu, cs, 27));
  set_flag(cpu, c, {0x43, 0x40}, field_bit(cpu, cs, 29));
  set_flag(cpu, c, {0x40, 0x80}, field_bit(cpu, cs, 30));
  set_flag(cpu, c, {0x40, 0x40}, field_bit(cpu, cs, 31));
  step(cpu, cs);
  rt::write32(cpu, c + cap::base_strength, field(cpu, cs, 0, 8));
  rt::write32(cpu, c + cap::hit_param_b, field(cpu, cs, 9, 13));
  // Sign-extended from 8 bits, giving -128 to 127, unlike the unsigned fields around it.
  rt::write32(cpu, c + 0x34, u32(signed_field(cpu, cs, 14, 21)));
  rt::write32(cpu, c + cap::hit_sound_level, field(cpu, cs, 22, 24));
  rt::write32(cpu, c + cap::hit_sound_kind, field(cpu, cs, 25, 29));
  set_flag(cpu, c, {0x40, 0x20}, field_bit(cpu, cs, 31));
  set_flag(cpu, c, {0x40, 0x10}, field_bit(cpu, cs, 30));
  step(cpu, cs);
  // These flags do not come from the script. They are rewritten on each run so that a reused
  // capsule does not keep earlier settings; ftAction_80071708 can change the 0x04 and 0x01 bits of
  // byte 0x42 afterwards.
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
  // The pointer is tested for zero first, since the priority byte is read through it.
  if (proc != 0 && rt::read8(cpu, proc + kProcPriority) >= kLatePriority)
    call_from<self, at::ftColl_8007AD18>(cpu, {fp, c});
  call_from<self, at::ftCommon_80080484, 1>(cpu, {fp});
}

// Sends a new value for an existing capsule to ftColl_8007ABD0, the call capsule setup uses, and
// leaves the capsule's other fields to that function. One word long.
void ftAction_8007162C(Cpu& cpu) {
  constexpr u32 self = at::ftAction_8007162C;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The arguments are decoded from the current word, so the step has to come after the call.
  call_from<self, at::ftColl_8007ABD0>(cpu, {capsule(fp, field(cpu, cs, 6, 8)), field(cpu, cs, 9, 31), gobj});
  step(cpu, cs);
}

// Skips one word. The port table installs this same function for several guest addresses.
void ftAction_8007168C(Cpu& cpu) { step(cpu, cpu.regs.gpr[4]); }

// Replaces the radius of a capsule in place, without touching its state or id, so a script can
// resize it while it is active.
void ftAction_8007169C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  store_f32(cpu, capsule(fp, field(cpu, cs, 6, 8)) + cap::radius, scaled(field(cpu, cs, 9, 31)));
  step(cpu, cs);
}

// Bit 30 picks the flag and bit 31 is its new value. Low bits 10 clear flag 0x01, and low bits 01
// set flag 0x04.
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
  // The caller builds the arguments before this runs, while r3 and r4 still hold the entity and
  // the command state; float arguments are also put in their registers beforehand. The frame size
  // is a parameter because the guest functions differ in it.
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  // Held in a local because the service may change r4, and the step afterwards still needs the
  // command state.
  const u32 cs = cpu.regs.gpr[4];
  call_from<Self, Target>(cpu, args);
  step(cpu, cs);
}

// Bits 6 to 31 form a single 26-bit operand, read before the service moves the script on.
void ftAction_80071784(Cpu& cpu) {
  service<at::ftAction_80071784, at::ftColl_8007AFC8, 24>(cpu, {cpu.regs.gpr[3], field(cpu, cpu.regs.gpr[4], 6, 31)});
}
void ftAction_800717D8(Cpu& cpu) { service<at::ftAction_800717D8, at::ftColl_8007AFF8, 24>(cpu, {cpu.regs.gpr[3]}); }

// Index 2 writes the word at 0x2208. The value is an unsigned 24-bit number.
void ftAction_80071820(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  rt::write32(cpu, fighter_of(cpu) + kScriptVariables + 4 * field(cpu, cs, 6, 7), field(cpu, cs, 8, 31));
  step(cpu, cs);
}

// Operand 1 sets one flag. Operand 0 sets another and also keeps the script's current timer, the
// first float of the command state, in x2214. Other operands just step.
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
  // Can set its flag but not clear it. The flags in x2210 last until the catch-up runner zeroes
  // that word.
  set_flag(cpu, fighter_of(cpu), Bit, true);
  step(cpu, cpu.regs.gpr[4]);
}
void ftAction_80071908(Cpu& cpu) { set_fighter_flag<kFlag2210_40>(cpu); }
void ftAction_8007192C(Cpu& cpu) { set_fighter_flag<kFlag2210_20>(cpu); }
void ftAction_80071950(Cpu& cpu) { set_fighter_flag<kFlag2218_80>(cpu); }
void ftAction_80071974(Cpu& cpu) { set_fighter_flag<kFlag2210_80>(cpu); }

// The operand picks one of three fighter services. Other values call nothing, but the command is
// still stepped over.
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
// Carries two operands in its one word: 8 bits, then 18 bits.
void ftAction_80071A9C(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  service<at::ftAction_80071A9C, at::ftColl_8007B128, 24>(
      cpu, {cpu.regs.gpr[3], field(cpu, cs, 6, 13), field(cpu, cs, 14, 31)});
}

// Operand 0 sets the flag unconditionally; other operands set it when the fighter has an attached
// item in the first slot.
void ftAction_80071AE8(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  if (field(cpu, cs, 6, 31) == 0 || rt::read32(cpu, fp + f::attached_item_a) != 0)
    set_flag(cpu, fp, kFlag2218_40, true);
  step(cpu, cs);
}

template <FlagBit Bit>
void copy_fighter_flag(Cpu& cpu) {
  // Unlike set_fighter_flag, this can also clear: bit 31 is copied into the flag.
  const u32 cs = cpu.regs.gpr[4];
  set_flag(cpu, fighter_of(cpu), Bit, field_bit(cpu, cs, 31));
  step(cpu, cs);
}
void ftAction_80071B28(Cpu& cpu) { copy_fighter_flag<kFlag2218_20>(cpu); }

// Sound channels: the start function of kinds 0-6 and the release function
// of kinds 10-15.
template <u32 Self>
void start_channel(Cpu& cpu, u32 kind, u32 fp, u32 id, u32 a, u32 b) {
  // The targets all take the same four arguments. Each kind has its own call so that the return
  // address belongs to the calling guest function; kinds above 6 start nothing.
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

// The sound command: the first word holds the kind, and for kinds 0 to 6 the second is the sound
// id and the third has two byte parameters in its low half. The surface commands also call it,
// with a command state of their own.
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
    // The parameters are read from the third word, so this has to come before the final step.
    start_channel<self>(cpu, kind, fp, id, field(cpu, cs, 16, 23), field(cpu, cs, 24, 31));
  } else if (kind >= 10 && kind <= 15) {
    // Release kinds use none of the second word, which is stepped over to keep the command at
    // three words.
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

// Skips three words, the length of a sound command of kinds 0 to 6; the port table reuses it for
// other three-word commands.
void ftAction_80071CA4(Cpu& cpu) { steps(cpu, cpu.regs.gpr[4], 3); }

void ftAction_80071CCC(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80071CCC;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  const u32 voice = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + fighter_kind_data::voice_record);
  const u32 list = rt::read32(cpu, voice);
  // A fighter kind without a list has 0 here, and then nothing is played.
  if (list != 0) call_from<self, at::ft_800889F4>(cpu, {fp, list});
  step(cpu, cs);
}

// Both operands are signed: 7 bits give -64 to 63, and the other has 19 bits.
void ftAction_80071D40(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  service<at::ftAction_80071D40, at::ftParts_80074B0C, 24>(
      cpu, {cpu.regs.gpr[3], u32(signed_field(cpu, cs, 6, 12)), u32(signed_field(cpu, cs, 13, 31))});
}
void ftAction_80071D94(Cpu& cpu) { service<at::ftAction_80071D94, at::ftParts_80074A8C, 24>(cpu, {cpu.regs.gpr[3]}); }
void ftAction_80071DCC(Cpu& cpu) { service<at::ftAction_80071DCC, at::ftParts_80074ACC, 24>(cpu, {cpu.regs.gpr[3]}); }

// Three-word setup for the second capsule array. It fills damage and knockback values like
// ftAction_8007121C, but takes no radius, offset or part and does not change the capsule's state.
void ftAction_80071E04(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80071E04;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  // The same stride as capsule(), from the other base.
  const u32 c = gobj_user_data(cpu, gobj) + kSecondCapsules + cap::kFighterSize * field(cpu, cs, 6, 8);
  call_from<self, at::ftColl_8007ABD0>(cpu, {c, field(cpu, cs, 9, 31), gobj});
  step(cpu, cs);
  call_from<self, at::ftColl_8007AC9C>(cpu, {c, field(cpu, cs, 0, 8), gobj});
  rt::write32(cpu, c + cap::growth_percent, field(cpu, cs, 9, 17));
  rt::write32(cpu, c + cap::fixed_strength, field(cpu, cs, 18, 26));
  step(cpu, cs);
  rt::write32(cpu, c + cap::base_strength, field(cpu, cs, 0, 8));
  // This field and the sound kind below have 4 bits here but 5 in ftAction_8007121C, so the two
  // layouts cannot be exchanged.
  rt::write32(cpu, c + cap::hit_param_b, field(cpu, cs, 9, 12));
  rt::write32(cpu, c + cap::hit_sound_level, field(cpu, cs, 13, 15));
  rt::write32(cpu, c + cap::hit_sound_kind, field(cpu, cs, 16, 19));
  step(cpu, cs);
}

void ftAction_80071F34(Cpu& cpu) {
  service<at::ftAction_80071F34, at::ftCommon_8007F5CC, 32>(cpu, {cpu.regs.gpr[3], field(cpu, cpu.regs.gpr[4], 6, 31)});
}
// Bit 31 gives the new value, so one command covers both showing and not showing.
void ftAction_80071F78(Cpu& cpu) { copy_fighter_flag<f::show_other_items>(cpu); }
void ftAction_80071FA0(Cpu& cpu) { copy_fighter_flag<f::hide_items>(cpu); }

// The random sound command keeps the guest's registers: r26 the command
// state, r31 the fighter, r27 the sound id (the caller's r27 when the draw
// passes the six candidates); the channel is reached through the guest's
// jump table.
void ftAction_80071FC8(Cpu& cpu) {
  // The command is a header word followed by six candidate ids. The header holds two sound
  // parameters, the channel and the number to draw from.
  constexpr u32 self = at::ftAction_80071FC8;
  constexpr u32 kEnd = 0x800722C8;
  rt::Regs& r = cpu.regs;
  // Saves the caller's registers from r26 up, because the lines below overwrite them.
  const SavedFrame saved = enter_saved_frame(cpu, 48, 26, 24);
  // Taken before r27 is reused, since it becomes the sound id when the draw is above 5.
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
  // For k = 2 the script moves two words, reads the id there, then moves four more. The two moves
  // add up to six, so the command takes seven words for each draw from 0 to 5.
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
    // The channel's code address is read from guest memory and then matched with the known blocks,
    // so a changed table entry is followed, not assumed.
    const u32 block = rt::read32(cpu, at::ftAction_random_sound_table + 4 * channel);
    const u32 fp = r.gpr[31];
    const u32 id = r.gpr[27];
    // Listed in kind order, so the position of a match is the kind that start_channel expects. The
    // blocks are 0x18 bytes apart.
    constexpr u32 kBlocks[] = {0x80072210, 0x80072228, 0x80072240, 0x80072258, 0x80072270, 0x80072288, 0x800722A0};
    u32 kind = 7;
    for (u32 i = 0; i < 7; ++i)
      if (block == kBlocks[i]) kind = i;
    if (kind < 7) {
      start_channel<self>(cpu, kind, fp, id, a, b);
    } else {
      // An unknown address within this function has no counterpart here and is reported through
      // no_block. An address elsewhere is run as guest code, with this frame and the saved
      // registers still in place.
      if (block >= self && block < kEnd) no_block("ftAction_80071FC8", block);
      rt::jump_guest(cpu, block);
      return;
    }
  }
  leave_saved_frame(cpu, saved);
}

// One header and six candidate words, the full length of the random sound command.
void ftAction_800722C8(Cpu& cpu) { steps(cpu, cpu.regs.gpr[4], 7); }

// The positioned sound command keeps the guest's registers: r27 the entity,
// r28 the command state, r29 the channel kind, r30 the 10-bit field, r31 the
// fighter, f31 the position value; the channel's case block is reached
// through the guest's jump table.
void ftAction_80072320(Cpu& cpu) {
  // Plays a sound at a chosen position value and stores the result in the fighter, in a field
  // picked by the channel kind. All four words are read before the kind is checked, so the script
  // has moved past the command on each path out.
  constexpr u32 self = at::ftAction_80072320;
  constexpr u32 kEnd = self + 928;
  rt::Regs& r = cpu.regs;
  const SavedFrame saved = enter_saved_frame(cpu, 64, 27, 36);
  save_fpr(cpu, 31, 56);
  r.gpr[27] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  r.gpr[31] = gobj_user_data(cpu, r.gpr[27]);
  const u32 gobj = r.gpr[27];
  const u32 cs = r.gpr[28];
  const u32 fp = r.gpr[31];
  // The first word packs everything that selects: a 10-bit field after the opcode, then the
  // channel kind in byte 2 and the position selector in byte 3.
  const u32 selector = rt::read8(cpu, script_pointer(cpu, cs) + 3);
  r.gpr[30] = rt::read16(cpu, script_pointer(cpu, cs)) & 0x3FF;
  r.gpr[29] = rt::read8(cpu, script_pointer(cpu, cs) + 2);
  switch (selector) {
    case 0: set_fpr(r, 31, sda2_f32(cpu, at::position_values)); break;
    case 1: set_fpr(r, 31, sda2_f32(cpu, at::position_values + 4)); break;
    case 2: set_fpr(r, 31, sda2_f32(cpu, at::position_values + 8)); break;
    // Selector 3 uses the facing direction, so the value follows the side the fighter faces.
    case 3: set_fpr(r, 31, f32_at(cpu, fp + f::facing_dir)); break;
    default: break;
  }
  // For a larger selector the switch writes nothing, and f31 still holds what the caller left in
  // it.
  const bool caller_f31 = selector > 3;
  step(cpu, cs);
  // The id in the script is not used directly; ft_80087D0C translates it for this fighter.
  const u32 id = call_from<self, at::ft_80087D0C>(cpu, {fp, rt::read32(cpu, script_pointer(cpu, cs))});
  step(cpu, cs);
  // The third word supplies its low half, and the fourth its two lowest bytes.
  const u32 half = rt::read16(cpu, script_pointer(cpu, cs) + 2);
  step(cpu, cs);
  const u32 b8 = rt::read8(cpu, script_pointer(cpu, cs) + 2);
  const u32 b9 = rt::read8(cpu, script_pointer(cpu, cs) + 3);
  step(cpu, cs);
  const u32 kind = r.gpr[29];
  ppc::cmplw(r, 0, kind, 6);
  const auto leave = [&] {
    // f31 is stored inside the frame, so it has to be restored before the frame is given up.
    restore_fpr(cpu, 31, 56);
    leave_saved_frame(cpu, saved);
  };
  if (kind > 6) return leave();
  const u32 block = rt::read32(cpu, at::ftAction_positioned_sound_table + 4 * kind);
  // One row per guest case block: its address, the base of its group number, the fighter field
  // that receives the result, and whether the kind test below applies.
  struct Case {
    u32 block;
    u32 base;  // of the group word; kNoGroup passes 0
    u32 handle;
    bool conditional;
  };
  constexpr u32 kNoGroup = 0xFFFFFFFF;
  // The rows follow block order, and the row number later picks the return address, so moving a
  // row would give its calls the wrong one.
  constexpr Case kCases[] = {{0x80072408, kNoGroup, f::x2160, false}, {0x8007243C, 54, f::x214C, false},
                             {0x80072480, 30, f::x2144, true},        {0x80072530, 66, f::x2150, false},
                             {0x80072574, 78, f::x2154, false},       {0x800725B8, 90, f::x2158, false},
                             {0x800725FC, 42, f::x2148, true}};
  const Case* chosen = nullptr;
  for (const Case& c : kCases)
    if (c.block == block) chosen = &c;
  // Handled as in the random sound command: unknown blocks inside the function are reported, and
  // others run as guest code on this frame.
  if (chosen == nullptr) {
    if (block >= self && block < kEnd) no_block("ftAction_80072320", block);
    rt::jump_guest(cpu, block);
    return;
  }
  // For the two conditional channels, a set flag lets kinds 13 and 24 through and makes other
  // kinds leave with no sound and the stored handle unchanged.
  if (chosen->conditional && flag(cpu, fp, f::slot_more_flag_bit1_spawn)) {
    const i32 k = i32(rt::read32(cpu, fp + f::kind));
    if (!(k == kLimitedKindB || (k < kLimitedKindB && k == kLimitedKindA))) return leave();
  }
  // Group is base plus player slot, plus one for a sub-fighter: base 54 with slot 2 gives 56, or
  // 57 for the sub-fighter.
  const u32 group = chosen->base == kNoGroup ? 0
                                             : rt::read8(cpu, fp + f::player_slot) + chosen->base +
                                                   (flag(cpu, fp, f::is_sub_fighter) ? 1 : 0);
  // The ninth and tenth integer arguments. The PowerPC convention passes eight in r3 to r10 and
  // the rest on the stack, starting at r1 + 8.
  rt::write32(cpu, r.gpr[1] + 8, group);
  rt::write32(cpu, r.gpr[1] + 12, 0xFFFFFFFF);
  if (caller_f31) rt::check_unset_register(cpu);
  r.fpr[1].ps0 = r.fpr[31].ps0;
  // Each case block makes its own pair of calls, in the blocks' order.
  constexpr u32 kSites = std::size(kCases);
  // The row number of the chosen case, used to find the return address after that block's own
  // call.
  const u32 site = u32(chosen - kCases);
  set_args(cpu, {gobj, r.gpr[30], id, 127, 127, b8, b9, half});
  rt::call_guest(cpu, at::lbAudioAx_800263E8, return_after_bl_number<self, at::lbAudioAx_800263E8, kSites>(cpu, site));
  // The first call's result in r3 is the argument of the second, so nothing may change r3 between
  // them.
  set_args(cpu, {r.gpr[3]});
  rt::call_guest(cpu, at::lbAudioAx_800264E4, return_after_bl_number<self, at::lbAudioAx_800264E4, kSites>(cpu, site));
  // What the second call returns is kept in the channel's own field, replacing the previous value.
  rt::write32(cpu, fp + chosen->handle, r.gpr[3]);
  leave();
}

// Skips four words, as long as the positioned sound command.
void ftAction_800726C0(Cpu& cpu) { steps(cpu, cpu.regs.gpr[4], 4); }

// Applies one signed 11-bit value to one part, or to two when bit 6 is set. The part numbers are
// signed 7-bit fields.
void ftAction_800726F4(Cpu& cpu) {
  constexpr u32 self = at::ftAction_800726F4;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const u32 first = u32(signed_field(cpu, cs, 7, 13));
  set_fpr(cpu.regs, 1, f64(signed_field(cpu, cs, 21, 31)));
  call_from<self, at::ftAnim_800704F0, 0>(cpu, {gobj, first});
  if (field_bit(cpu, cs, 6)) {
    const u32 second = u32(signed_field(cpu, cs, 14, 20));
    // f1 is set again because a called function is free to overwrite it under the PowerPC
    // convention.
    set_fpr(cpu.regs, 1, f64(signed_field(cpu, cs, 21, 31)));
    call_from<self, at::ftAnim_800704F0, 1>(cpu, {gobj, second});
  }
  step(cpu, cs);
}

// f1 gets the low 12 bits as an unsigned number; the two part operands are signed 7-bit fields.
// The float is set before service, which handles just the integer arguments.
void ftAction_800727C8(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  set_fpr(cpu.regs, 1, f64(field(cpu, cs, 20, 31)));
  service<at::ftAction_800727C8, at::ftAnim_ApplyPartAnim, 32>(
      cpu, {cpu.regs.gpr[3], u32(signed_field(cpu, cs, 6, 12)), u32(signed_field(cpu, cs, 13, 19))});
}

// Makes the same call as ftAction_800727C8 with f1 fixed at 0, so the low bits of the word go
// unused.
void ftAction_8007283C(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  set_fpr(cpu.regs, 1, 0.0);
  service<at::ftAction_8007283C, at::ftAnim_ApplyPartAnim, 24>(
      cpu, {cpu.regs.gpr[3], u32(signed_field(cpu, cs, 6, 12)), u32(signed_field(cpu, cs, 13, 19))});
}

// Splits the operand into two 13-bit halves, the first passed as an integer and the second as a
// float.
void ftAction_80072894(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  const u32 a = field(cpu, cs, 6, 18);
  set_fpr(cpu.regs, 1, f64(field(cpu, cs, 19, 31)));
  service<at::ftAction_80072894, at::ftCommon_8007E83C, 32>(cpu, {cpu.regs.gpr[3], a});
}

// Starts a rumble. With bit 6 set the call names no fighter; otherwise it is made for this one.
// The other two operands are the same in both cases.
void ftAction_800728F8(Cpu& cpu) {
  constexpr u32 self = at::ftAction_800728F8;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  const bool every = field_bit(cpu, cs, 6);
  const u32 a = field(cpu, cs, 7, 18);
  const u32 b = field(cpu, cs, 19, 31);
  if (every)
    call_from<self, at::ftCommon_8007EC30>(cpu, {a, b});
  else
    call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, a, b});
  step(cpu, cs);
}

// The later one-word skip: the same steps as ftAction_8007168C, kept apart as the guest keeps it.
void ftAction_8007296C(Cpu& cpu) { step(cpu, cpu.regs.gpr[4]); }

// Passes the fighter record where many of the commands here pass the entity. ftCommon_8007ECD4 is
// also what ends the attack charge's rumble.
void ftAction_8007297C(Cpu& cpu) {
  const u32 fp = fighter_of(cpu);
  service<at::ftAction_8007297C, at::ftCommon_8007ECD4, 32>(cpu, {fp, field(cpu, cpu.regs.gpr[4], 6, 31)});
}

// Bits 6 and 7 choose the service: 0 passes both operands, 1 passes the first, and 2 and 3 call
// nothing. The command takes one word in each case.
void ftAction_800729D4(Cpu& cpu) {
  constexpr u32 self = at::ftAction_800729D4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  const u32 a = field(cpu, cs, 8, 17);
  const u32 b = field(cpu, cs, 18, 31);
  switch (field(cpu, cs, 6, 7)) {
    case 0: call_from<self, at::ftCommon_8007EEC8>(cpu, {fp, a, b}); break;
    case 1: call_from<self, at::ftCommon_8007EF5C>(cpu, {fp, a}); break;
    default: break;
  }
  step(cpu, cs);
}

// Starts a colour animation through the call the attack charge uses; ftAction_80072ABC below is
// the counterpart that stops one by the same 8-bit id.
void ftAction_80072A5C(Cpu& cpu) {
  const u32 fp = fighter_of(cpu);
  const u32 cs = cpu.regs.gpr[4];
  service<at::ftAction_80072A5C, at::ftCo_800BFFD0, 32>(cpu, {fp, field(cpu, cs, 6, 13), field(cpu, cs, 14, 31)});
}

void ftAction_80072ABC(Cpu& cpu) {
  const u32 fp = fighter_of(cpu);
  service<at::ftAction_80072ABC, at::ftCo_800C0200, 24>(cpu, {fp, field(cpu, cpu.regs.gpr[4], 6, 13)});
}

void ftAction_80072B14(Cpu& cpu) { copy_fighter_flag<f::hide_shadow>(cpu); }

// Keeps the low byte of a signed 25-bit operand, so -1 is stored as 0xFF, and copies bit 6 into a
// flag in the byte after it.
void ftAction_80072B3C(Cpu& cpu) {
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = fighter_of(cpu);
  rt::write8(cpu, fp + f::x2100, u8(signed_field(cpu, cs, 7, 31)));
  set_flag(cpu, fp, kFlag2101_01, field_bit(cpu, cs, 6));
  step(cpu, cs);
}

// The current animation frame goes along in f1, and the operand is signed.
void ftAction_80072B94(Cpu& cpu) {
  const u32 fp = fighter_of(cpu);
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::anim_frame));
  service<at::ftAction_80072B94, at::ftCo_8009E318, 32>(
      cpu, {cpu.regs.gpr[3], u32(signed_field(cpu, cpu.regs.gpr[4], 6, 31))});
}

// The damage is a signed whole number in the script, converted to single precision for f1.
void ftAction_80072BF4(Cpu& cpu) {
  const u32 fp = fighter_of(cpu);
  set_fpr(cpu.regs, 1, ppc::frsp(f64(signed_field(cpu, cpu.regs.gpr[4], 6, 31))));
  service<at::ftAction_80072BF4, at::Fighter_TakeDamage_8006CC7C, 40>(cpu, {fp});
}

void ftAction_80072C6C(Cpu& cpu) {
  service<at::ftAction_80072C6C, at::ft_8008A1B8, 24>(cpu, {cpu.regs.gpr[3], field(cpu, cpu.regs.gpr[4], 6, 31)});
}

// Bit 31 of the command sets or clears the flag, through the same template as the other copied
// flags.
void ftAction_80072CB0(Cpu& cpu) { copy_fighter_flag<f::state_flag_v>(cpu); }

// The surface commands' frame: the reported words, a local command state
// over an assembled three-word sound command, and the two effect vectors.
namespace surface {
// Offsets from r1 while a surface command runs. The vectors take 12 bytes each, the built command
// three words from 36, and the local command state 48 to 83; growing one item would run into the
// next.
constexpr u32 second_vector = 12;
constexpr u32 first_vector = 24;
constexpr u32 command = 36;
constexpr u32 state = 48;
constexpr u32 effect = 84;
constexpr u32 own_sound = 88;
constexpr u32 sound = 92;
constexpr u32 kFrame = 120;
// Marks a missing sound or effect in the words the surface query fills. Zero is not treated as
// missing.
constexpr u32 kNone = 0xFFFFFFFF;
}  // namespace surface

template <u32 Self>
void play_surface_sound(Cpu& cpu, u32 gobj, u32 cs, u32 s) {
  namespace sf = surface;
  // Builds a copy of the script's sound command with the second word, the sound id, replaced by
  // the surface's. The kind and the parameters stay as the script gave them.
  rt::write32(cpu, s + sf::state + kScriptPointer, s + sf::command);
  rt::write32(cpu, s + sf::command, rt::read32(cpu, script_pointer(cpu, cs)));
  rt::write32(cpu, s + sf::command + 4, rt::read32(cpu, s + sf::sound));
  rt::write32(cpu, s + sf::command + 8, rt::read32(cpu, script_pointer(cpu, cs) + 8));
  // Runs on the local command state, so the steps made there do not move the script itself.
  call_from<Self, at::ftAction_80071B50, 0>(cpu, {gobj, s + sf::state});
}

void zero_vectors(Cpu& cpu, u32 s) {
  // Covers both vectors, 12 to 23 and 24 to 35, starting with the last element and alternating
  // between the two.
  for (const u32 o : {32u, 20u, 28u, 16u, 24u, 12u}) store_f32(cpu, s + o, 0.0);
}

// A sound command that lets the surface under the fighter add its own sound and effect. The
// script's three words are used up once, at the end, whether its own sound plays or not.
void ftAction_80072CD8(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80072CD8;
  namespace sf = surface;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::Frame frame = rt::frame_enter(cpu, sf::kFrame);
  const u32 s = cpu.regs.gpr[1];
  // Set beforehand, so the script's own sound plays unless the query clears this word.
  rt::write32(cpu, s + sf::own_sound, 1);
  // The query receives the addresses of the three words. A zero result means the sound and effect
  // words are not looked at.
  if (call_from<self, at::ft_80084BFC>(cpu, {gobj, s + sf::sound, s + sf::own_sound, s + sf::effect}) != 0) {
    if (rt::read32(cpu, s + sf::sound) != sf::kNone) play_surface_sound<self>(cpu, gobj, cs, s);
    if (rt::read32(cpu, s + sf::effect) != sf::kNone) {
      zero_vectors(cpu, s);
      const u32 record = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + fighter_kind_data::part_index_record);
      // Bit 14 chooses between two neighbouring part numbers in the fighter kind's record.
      const u32 part = rt::read8(cpu, record + (field_bit(cpu, cs, 14) ? 0x14 : 0x13));
      set_fpr(cpu.regs, 1, 0.0);
      call_from<self, at::ftCo_8009F834>(
          cpu, {gobj, rt::read32(cpu, s + sf::effect), part, 0, 0, s + sf::first_vector, s + sf::second_vector});
    }
  }
  // The sound handler moves the script three words as it plays; the other branch moves it the same
  // distance without playing.
  if (rt::read32(cpu, s + sf::own_sound) != 0)
    call_from<self, at::ftAction_80071B50, 1>(cpu, {gobj, cs});
  else
    steps(cpu, cs, 3);
}

// Like ftAction_80072CD8, but an effect is spawned on each run, with an id from the script when
// the surface names none, and a rumble always follows.
void ftAction_80072E4C(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80072E4C;
  namespace sf = surface;
  constexpr u32 kSurfaceSound = 70;
  constexpr u32 kRumbleKind = 22;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::Frame frame = rt::frame_enter(cpu, sf::kFrame);
  const u32 s = cpu.regs.gpr[1];
  rt::write32(cpu, s + sf::own_sound, 1);
  // Preset so that the fallback below applies even if the query leaves this word alone.
  rt::write32(cpu, s + sf::effect, sf::kNone);
  // The lowest bit of this field silences the surface sound and the script's sound, but not the
  // fixed sound, the effect or the rumble.
  const bool quiet = (field(cpu, cs, 8, 15) & 1) != 0;
  const u32 valid = call_from<self, at::ft_80084C38>(cpu, {gobj, s + sf::sound, s + sf::own_sound, s + sf::effect});
  if (!quiet && valid != 0 && rt::read32(cpu, s + sf::sound) != sf::kNone) play_surface_sound<self>(cpu, gobj, cs, s);
  // The fallback effect is the low half of the command's first word, so the script must not have
  // moved yet.
  if (rt::read32(cpu, s + sf::effect) == sf::kNone)
    rt::write32(cpu, s + sf::effect, rt::read16(cpu, script_pointer(cpu, cs) + 2));
  zero_vectors(cpu, s);
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::ftCo_8009F834>(
      cpu, {gobj, rt::read32(cpu, s + sf::effect), 0, 0, 0, s + sf::first_vector, s + sf::second_vector});
  if (rt::read32(cpu, s + sf::own_sound) != 0) {
    call_from<self, at::ft_PlaySFX>(cpu, {fp, kSurfaceSound, 127, 64});
    // This call also moves the script past its three words, which the condition below takes into
    // account.
    if (!quiet) call_from<self, at::ftAction_80071B50, 1>(cpu, {gobj, cs});
  }
  // True in exactly the cases where the sound handler above did not run on the script, so the
  // pointer moves three words on each path and never six.
  if (quiet || rt::read32(cpu, s + sf::own_sound) == 0) steps(cpu, cs, 3);
  call_from<self, at::ftCommon_8007EBAC>(cpu, {fp, kRumbleKind, 0});
}

// Arms the attack charge from two words: the limit in frames goes in f1, the scaled multiplier in
// f2, and the colour animation from the second word's top byte in r4. These are the registers
// ftCo_800DEE84 reads.
void ftAction_80073008(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80073008;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const f64 f2 = scaled(field(cpu, cs, 16, 31));
  const f64 f1 = f64(field(cpu, cs, 6, 15));
  step(cpu, cs);
  const u32 byte = field(cpu, cs, 0, 7);
  step(cpu, cs);
  set_fpr(cpu.regs, 1, f1);
  set_fpr(cpu.regs, 2, f2);
  call_from<self, at::ftCo_800DEE84>(cpu, {gobj, byte});
}

// Skips two words, the length of the charge command.
void ftAction_8007309C(Cpu& cpu) { steps(cpu, cpu.regs.gpr[4], 2); }

// Two operands from one word: a single bit, then 8 bits. The fighter record is passed, not the
// entity.
void ftAction_800730B8(Cpu& cpu) {
  const u32 fp = fighter_of(cpu);
  const u32 cs = cpu.regs.gpr[4];
  service<at::ftAction_800730B8, at::ftCo_800C8B60, 32>(cpu, {fp, field(cpu, cs, 6, 6), field(cpu, cs, 7, 14)});
}

// Gathers a part, five scaled signed values and a signed 16-bit number from four words. Nothing is
// called until the last word has been read.
void ftAction_80073118(Cpu& cpu) {
  constexpr u32 self = at::ftAction_80073118;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 cs = cpu.regs.gpr[4];
  const u32 part = field(cpu, cs, 24, 31);
  step(cpu, cs);
  const f64 a = scaled(signed_field(cpu, cs, 0, 15));
  const f64 b = scaled(signed_field(cpu, cs, 16, 31));
  step(cpu, cs);
  const f64 c = scaled(signed_field(cpu, cs, 0, 15));
  const f64 d = scaled(signed_field(cpu, cs, 16, 31));
  step(cpu, cs);
  const u32 n = u32(signed_field(cpu, cs, 0, 15));
  const f64 e = scaled(signed_field(cpu, cs, 16, 31));
  step(cpu, cs);
  // The five values go to f1 through f5 in the order they were read, except that the integer n
  // sits between d and e in the script.
  u32 i = 1;
  for (const f64 v : {a, b, c, d, e}) set_fpr(cpu.regs, i++, v);
  call_from<self, at::ftCo_8009E714>(cpu, {gobj, part, n});
}

// The script runners: the clock, the count-down, then commands until the
// script waits, pauses or ends. The catch-up runner also clears the command
// flag word, at entry and after each command whose new wait is already due.
template <u32 Self, u32 Table, bool CatchUp>
void run_script(Cpu& cpu) {
  // The frame size is taken from the guest prologue.
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, Self));
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The command state lies inside the fighter, starting at the timer: the timer is its first float
  // and the clock the second.
  const u32 cs = fp + f::script_timer;
  const auto timer = [&] { return f32_at(cpu, cs); };
  // Refreshed before the script pointer is tested, so the clock is current even when no script is
  // running.
  store_f32(cpu, cs + kScriptClock, ppc::fadds(f32_at(cpu, fp + f::anim_frame), f32_at(cpu, fp + f::anim_frame_aux)));
  // Also comes before that test, so the command flags are dropped on frames without a script.
  if constexpr (CatchUp) rt::write32(cpu, fp + f::x2210, 0);
  if (script_pointer(cpu, cs) == 0) return;
  // The pause marker is a signal, not an amount of time; subtracting from it could spoil the
  // equality tests below.
  if (!fcmp_equal(r, timer(), f32_at(cpu, at::pause_marker)))
    store_f32(cpu, cs, ppc::fsubs(timer(), f32_at(cpu, fp + f::pulse_value)));
  const f64 pause = f32_at(cpu, at::pause_marker);
  const f64 threshold = f32_at(cpu, at::wait_threshold);
  // A command may end the script by zeroing the pointer, so it is read again on each pass.
  while (script_pointer(cpu, cs) != 0) {
    if (fcmp_equal(r, timer(), pause)) {
      const f64 clock = f32_at(cpu, cs + kScriptClock);
      // A paused script waits until the clock is smaller than one frame's advance, as it is just
      // after a restart. At rate 1, clock 12 keeps waiting, while clock 0.25 resumes with the
      // timer at -0.25, so the part of a frame already passed is counted.
      if (fcmp_greater_or_equal(r, clock, f32_at(cpu, fp + f::pulse_value))) return;
      store_f32(cpu, cs, ppc::fneg(clock));
    } else if (fcmp_greater(r, timer(), threshold)) {
      return;
    }
    // The opcode is the top six bits of the command: a first byte of 0x2C gives 11.
    const u32 opcode = rt::read8(cpu, script_pointer(cpu, cs)) >> 2;
    const f64 before = CatchUp ? timer() : 0.0;
    // A zero result means the shared interpreter did not take the opcode, which then goes to the
    // fighter table: opcode 11 uses the table's second word.
    if (call_from<Self, at::Command_Execute>(cpu, {cs, opcode}) == 0) {
      // Handlers take the entity in r3 and the command state in r4. Both have to be set again
      // because the call above used those registers.
      set_args(cpu, {gobj, cs});
      call_pointer_from<Self>(cpu, rt::read32(cpu, Table + 4 * (opcode - kFirstFighterOpcode)));
    }
    if constexpr (CatchUp) {
      const f64 after = timer();
      // A command that changed the timer to a value already due has passed a wait point, so flags
      // set before it are dropped. An unchanged timer means the commands belong to the same moment
      // and their flags stay.
      if (!fcmp_equal(r, after, before) && fcmp_less_or_equal(r, after, threshold)) rt::write32(cpu, fp + f::x2210, 0);
    }
    // Leaves as soon as a command pauses the script. Going round again could lift the pause within
    // this same call if the clock is still below the rate.
    if (fcmp_equal(r, timer(), pause)) return;
  }
}

// The two runners share the loop; they differ in the handler table and in whether the command
// flags are cleared.
void ftAction_80073240(Cpu& cpu) { run_script<at::ftAction_80073240, at::ftAction_803C06E8, false>(cpu); }
void ftAction_80073354(Cpu& cpu) { run_script<at::ftAction_80073354, at::ftAction_803C07AC, true>(cpu); }

// Brings the script up to the clock without running fighter commands: each
// is stepped over by its length from the guest's table.
void ftAction_8007349C(Cpu& cpu) {
  constexpr u32 self = at::ftAction_8007349C;
  // The largest finite single-precision value, written out exactly so that comparing it with the
  // stored timer for equality works.
  constexpr f64 kPause = 3.4028234663852886e38;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 fp = gobj_user_data(cpu, r.gpr[3]);
  const u32 cs = fp + f::script_timer;
  const auto timer = [&] { return f32_at(cpu, cs); };
  store_f32(cpu, cs + kScriptClock, ppc::fadds(f32_at(cpu, fp + f::anim_frame), f32_at(cpu, fp + f::anim_frame_aux)));
  if (script_pointer(cpu, cs) == 0) return;
  // The same count-down as in run_script, with the paused timer left alone.
  if (!fcmp_equal(r, timer(), kPause)) store_f32(cpu, cs, ppc::fsubs(timer(), f32_at(cpu, fp + f::pulse_value)));
  while (script_pointer(cpu, cs) != 0) {
    if (!fcmp_equal(r, timer(), kPause)) {
      // Here the threshold is a literal 0: a positive timer means the script is still waiting.
      if (fcmp_greater(r, timer(), 0.0)) return;
    } else {
      if (fcmp_greater_or_equal(r, f32_at(cpu, cs + kScriptClock), f32_at(cpu, fp + f::pulse_value))) return;
      store_f32(cpu, cs, ppc::fneg(f32_at(cpu, cs + kScriptClock)));
    }
    // Gives the same six bits as the byte read in run_script, taken from the whole word.
    const u32 opcode = rt::read32(cpu, script_pointer(cpu, cs)) >> 26;
    // Shared commands such as waits still take effect, since they go through the interpreter;
    // fighter commands are passed over without running.
    if (call_from<self, at::Command_Execute>(cpu, {cs, opcode}) == 0) {
      const u32 p = script_pointer(cpu, cs);
      // The table holds one byte per opcode, counted in words and starting at opcode 10. A length
      // of 5 moves the pointer 20 bytes.
      rt::write32(cpu, cs + kScriptPointer,
                  p + 4 * rt::read8(cpu, at::ftAction_803C0870 - kFirstFighterOpcode + opcode));
    }
    // Stops at a new pause for the same reason as run_script: the next pass could lift it at once.
    if (fcmp_equal(r, timer(), kPause)) return;
  }
}

// One function may serve several addresses: the skip handlers are listed again wherever the guest
// has another copy of the same length. Changing how far one steps changes each command that shares
// it.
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
    {at::ftAction_800722C8, ftAction_800722C8, rt::return_kind::none},
    {at::ftAction_80072320, ftAction_80072320, rt::return_kind::none},
    {at::ftAction_800726C0, ftAction_800726C0, rt::return_kind::none},
    {at::ftAction_800726F4, ftAction_800726F4, rt::return_kind::none},
    {at::ftAction_800727C8, ftAction_800727C8, rt::return_kind::none},
    {at::ftAction_8007283C, ftAction_8007283C, rt::return_kind::none},
    {at::ftAction_80072894, ftAction_80072894, rt::return_kind::none},
    {at::ftAction_800728F8, ftAction_800728F8, rt::return_kind::none},
    {at::ftAction_8007296C, ftAction_8007296C, rt::return_kind::none},
    {at::ftAction_8007297C, ftAction_8007297C, rt::return_kind::none},
    {at::ftAction_800729C4, ftAction_8007296C, rt::return_kind::none},
    {at::ftAction_800729D4, ftAction_800729D4, rt::return_kind::none},
    {at::ftAction_80072A4C, ftAction_8007296C, rt::return_kind::none},
    {at::ftAction_80072A5C, ftAction_80072A5C, rt::return_kind::none},
    {at::ftAction_80072AAC, ftAction_8007296C, rt::return_kind::none},
    {at::ftAction_80072ABC, ftAction_80072ABC, rt::return_kind::none},
    {at::ftAction_80072B04, ftAction_8007296C, rt::return_kind::none},
    {at::ftAction_80072B14, ftAction_80072B14, rt::return_kind::none},
    {at::ftAction_80072B3C, ftAction_80072B3C, rt::return_kind::none},
    {at::ftAction_80072B84, ftAction_8007296C, rt::return_kind::none},
    {at::ftAction_80072B94, ftAction_80072B94, rt::return_kind::none},
    {at::ftAction_80072BE4, ftAction_8007296C, rt::return_kind::none},
    {at::ftAction_80072BF4, ftAction_80072BF4, rt::return_kind::none},
    {at::ftAction_80072C5C, ftAction_8007296C, rt::return_kind::none},
    {at::ftAction_80072C6C, ftAction_80072C6C, rt::return_kind::none},
    {at::ftAction_80072CB0, ftAction_80072CB0, rt::return_kind::none},
    {at::ftAction_80072CD8, ftAction_80072CD8, rt::return_kind::none},
    {at::ftAction_80072E24, ftAction_80071CA4, rt::return_kind::none},
    {at::ftAction_80072E4C, ftAction_80072E4C, rt::return_kind::none},
    {at::ftAction_80072FE0, ftAction_80071CA4, rt::return_kind::none},
    {at::ftAction_80073008, ftAction_80073008, rt::return_kind::none},
    {at::ftAction_8007309C, ftAction_8007309C, rt::return_kind::none},
    {at::ftAction_800730B8, ftAction_800730B8, rt::return_kind::none},
    {at::ftAction_80073108, ftAction_8007296C, rt::return_kind::none},
    {at::ftAction_80073118, ftAction_80073118, rt::return_kind::none},
    {at::ftAction_8007320C, ftAction_800726C0, rt::return_kind::none},
    {at::ftAction_80073240, ftAction_80073240, rt::return_kind::none},
    {at::ftAction_80073354, ftAction_80073354, rt::return_kind::none},
    {at::ftAction_8007349C, ftAction_8007349C, rt::return_kind::none},
};
// The table has to stay sorted by address; a misplaced entry fails the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftaction
