// The large one-shot match messages: a fresh model object per message with
// its kind's proc, the sounds and hooks it hands to that proc, the choice of
// message from the match outcome, and loading and freeing the table.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/hud_message.h"
#include "game/shared/guest_calls.h"

namespace korv::game::tu::u_vantor_if_if_2F6E {
namespace {

namespace at {
// Guest addresses in ascending order. The table at 0x803F9628 holds eight records of 40 bytes, so
// it ends at 0x803F9628 + 320 = 0x803F9768, where the section name begins.
constexpr u32 lb_8000C0E8 = 0x8000C0E8;
constexpr u32 lb_80011C18 = 0x80011C18;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 gmVs_GetSceneController = 0x8016AE38;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifStatus_802F6EA4 = 0x802F6EA4;
constexpr u32 ifStatus_802F7034 = 0x802F7034;
constexpr u32 ifStatus_802F7134 = 0x802F7134;
constexpr u32 ifStatus_802F7220 = 0x802F7220;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 ifStatus_803F9628 = 0x803F9628;
constexpr u32 message_section_name = 0x803F9768;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

namespace hm = hud_message;

// One past the last message index, 0 to 7: this kind has no record, so it must be caught before
// message() computes an address from it.
constexpr u32 kSkip = 8;
constexpr u32 kGObjClass = 14, kGObjLink = 14, kGxLink = 11;
constexpr u32 kNoShadowFlag = 0x08000000;
constexpr u32 kVolume = 127, kPan = 64;
constexpr u32 kNone = 0xFFFFFFFF;

// MatchController fields the outcome message is chosen from.
constexpr u32 kMcOutcome = 8, kMcMessageOverride = 11, kMcSoundA = 16, kMcSoundB = 20, kMcSoundBFrame = 24;
constexpr u32 kMcRules = 0x24C8;
constexpr u32 kOutcomeGame = 1, kOutcomeSix = 6;
// Counting bits from the top of the rules block, bit 41 is 5 * 8 + 1, hence byte 5 and mask 0x40.
constexpr u32 kRulesBit41Byte = 5;
constexpr u8 kRulesBit41Mask = 0x40;

u32 message(u32 kind) { return at::ifStatus_803F9628 + hm::kSize * kind; }

// K tells the two hook calls of the same caller apart. A hook called from here gets 0xFFFFFFFF in
// r3 where the per-frame procs would pass the message index.
template <u32 K>
void call_hook_with_none(Cpu& cpu, u32 hook) {
  if (hook == 0) return;
  cpu.regs.gpr[3] = kNone;
  call_pointer_from<at::ifStatus_802F6EA4, K>(cpu, hook);
}

void ifStatus_802F6EA4(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F6EA4;
  // Copied out before anything else, because the guest calls below reuse these registers for their
  // own arguments.
  const u32 kind = cpu.regs.gpr[3], sound_a = cpu.regs.gpr[4], sound_b = cpu.regs.gpr[5];
  const u32 frame_b = cpu.regs.gpr[6], hook_a = cpu.regs.gpr[7], hook_b = cpu.regs.gpr[8];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  // No object is made, so no proc will ever run the hooks or sounds: the start hook, the end hook
  // and then the sounds all happen at once.
  if (kind == kSkip) {
    call_hook_with_none<0>(cpu, hook_a);
    call_hook_with_none<1>(cpu, hook_b);
    if (i32(sound_a) >= 0) {
      call_from<self, at::lbAudioAx_800237A8, 0>(cpu, {sound_a, kVolume, kPan});
      call_from<self, at::lbAudioAx_800237A8, 1>(cpu, {sound_b, kVolume, kPan});
    }
    return;
  }
  const u32 e = message(kind);
  rt::write32(cpu, e + hm::sound_a, sound_a);
  rt::write32(cpu, e + hm::sound_b, sound_b);
  rt::write8(cpu, e + hm::sound_b_frame, u8(frame_b));
  // A kind owns at most one object. Showing it again while the old one is up replaces that one
  // instead of leaking it.
  if (const u32 old = rt::read32(cpu, e + hm::gobj); old != 0) call_from<self, at::TUL_GObjFree>(cpu, {old});
  const u32 gobj = call_from<self, at::GObj_Create>(cpu, {kGObjClass, kGObjLink, 0});
  // The model word points to a block whose first word is the joint to load; the block itself is
  // passed on below to attach the animations.
  const u32 jobj = call_from<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, rt::read32(cpu, e + hm::model))});
  call_from<self, at::lb_80011C18>(cpu, {jobj, kNoShadowFlag});
  call_from<self, at::TUL_GObjObject_80390A70>(cpu, {gobj, rt::read8(cpu, at::TUL_GObj_JObjKind), jobj});
  call_from<self, at::GObj_SetupGXLink>(cpu, {gobj, at::TUL_GObj_JObjCallback, kGxLink, 0});
  if (const u32 proc = rt::read32(cpu, e + hm::proc); proc != 0)
    call_from<self, at::TUL_GObj_SetupProc>(cpu, {gobj, proc, 0});
  call_from<self, at::lb_8000C0E8>(cpu, {jobj, 0, rt::read32(cpu, e + hm::model)});
  // The float argument of the animation request: start at frame 0. The animate call after it
  // applies that frame before the first draw.
  cpu.regs.fpr[1] = {0.0, 0.0};
  call_from<self, at::TUL_JObjReqAnimAll>(cpu, {jobj});
  call_from<self, at::TUL_JObjAnimAll>(cpu, {jobj});
  // The record outlives its object, so flags left from the previous showing would suppress the
  // start hook and both sounds.
  for (const u8 mask : {hm::kSoundAPlayed, hm::kSoundBPlayed, hm::kStarted})
    set_flag(cpu, e, FlagBit{hm::flags, mask}, false);
  // The procs find their record by comparing this word with their own object, so it has to hold
  // the new one before the first proc runs.
  rt::write32(cpu, e + hm::gobj, gobj);
  rt::write32(cpu, e + hm::on_start, hook_a);
  rt::write32(cpu, e + hm::on_end, hook_b);
}

// A controller sound word: the id plus one, 0 for none.
u32 sound_of(Cpu& cpu, u32 addr) {
  // Stored 1 means sound 0 and stored 0 becomes 0xFFFFFFFF, which the signed tests elsewhere read
  // as negative, so no sound.
  const u32 w = rt::read32(cpu, addr);
  return w != 0 ? w - 1 : kNone;
}

void ifStatus_802F7034(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F7034;
  const u32 hook = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 c = call_from<self, at::gmVs_GetSceneController>(cpu);
  const u32 sound_a = sound_of(cpu, c + kMcSoundA), sound_b = sound_of(cpu, c + kMcSoundB);
  const u32 frame_b = rt::read8(cpu, c + kMcSoundBFrame);
  u32 kind;
  // The override is also stored plus one: 1 selects kind 0, and 9 selects kind 8, which shows no
  // model and only runs the hook and sounds.
  if (const u32 override_kind = rt::read8(cpu, c + kMcMessageOverride); override_kind != 0) {
    kind = override_kind - 1;
  } else {
    // Outcome 1 gives kind 0 whatever the rules are. With the rules bit set, outcome 6 gives kind
    // 7 and the others 6; with it clear they all give 5.
    const u32 k = rt::read8(cpu, c + kMcOutcome);
    if (k == kOutcomeGame)
      kind = 0;
    else if (rt::read8(cpu, c + kMcRules + kRulesBit41Byte) & kRulesBit41Mask)
      kind = k == kOutcomeSix ? 7 : 6;
    else
      kind = 5;
  }
  // The caller's hook becomes the start hook; there is no end hook.
  call_from<self, at::ifStatus_802F6EA4>(cpu, {kind, sound_a, sound_b, frame_b, hook, 0});
}

void ifStatus_802F7134(Cpu& cpu) {
  constexpr u32 self = at::ifStatus_802F7134;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  // A guest stack word the archive call can write its result to. It lies in the frame just
  // entered, so r1 must be read after frame_enter.
  const u32 local = cpu.regs.gpr[1] + 28;
  // Object words are zeroed without freeing, so that the first showing of a kind does not free a
  // leftover pointer.
  for (u32 k = 0; k < hm::kKinds; ++k) {
    rt::write32(cpu, message(k) + hm::gobj, 0);
    rt::write32(cpu, message(k) + hm::aux, 0);
  }
  // The call returns the address of the word that holds the archive, hence the extra read.
  const u32 archive = rt::read32(cpu, call_from<self, at::ifAll_GetArchive>(cpu));
  clear_float_args_flag(cpu);
  call_from<self, at::lbArchive_LoadSections>(cpu, {archive, local, at::message_section_name, 0});
  // The loaded section is an array of model pointers in message order: kind 3 takes the word at
  // offset 12.
  for (u32 k = 0; k < hm::kKinds; ++k)
    rt::write32(cpu, message(k) + hm::model, rt::read32(cpu, rt::read32(cpu, local) + 4 * k));
}

void ifStatus_802F7220(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Zeroing the word after the free makes a second call harmless and keeps the next showing from
  // freeing the same object again.
  for (u32 k = 0; k < hm::kKinds; ++k) {
    if (const u32 g = rt::read32(cpu, message(k) + hm::gobj); g != 0) {
      call_from<at::ifStatus_802F7220, at::TUL_GObjFree>(cpu, {g});
      rt::write32(cpu, message(k) + hm::gobj, 0);
    }
  }
}

namespace rk = rt::return_kind;
constexpr Port kPorts[] = {
    {at::ifStatus_802F6EA4, ifStatus_802F6EA4, rk::none},
    {at::ifStatus_802F7034, ifStatus_802F7034, rk::none},
    {at::ifStatus_802F7134, ifStatus_802F7134, rk::none},
    {at::ifStatus_802F7220, ifStatus_802F7220, rk::none},
};
// New rows must go in by guest address, not by order of definition, or the build stops here.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_if_2F6E
