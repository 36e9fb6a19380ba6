// Score pop-ups at the players' HUD positions after knock-outs, and the
// per-frame procs of the timed HUD effects listed in the match message table
// (their sounds at given frames and their start and end callbacks).
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_if_if_2F72 {
namespace {

namespace at {
constexpr u32 lb_8000B09C = 0x8000B09C;
constexpr u32 lbGetJObjCurrFrame = 0x8000BDB4;
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbArchive_LoadSections = 0x80016AF0;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 Player_80036428 = 0x80036428;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_8016AEC8 = 0x8016AEC8;
constexpr u32 ifAll_GetPlayerHUDPosition = 0x802F3424;
constexpr u32 ifAll_GetArchive = 0x802F3690;
constexpr u32 ifStatus_GetHUDInfo = 0x802F4910;
// The unit's own addresses serve twice: they name the caller in each guest call, and they are what
// object setup receives as proc or draw callback, since the guest cannot take a host function
// pointer.
constexpr u32 fn_802F7288 = 0x802F7288;
constexpr u32 if_802F73C4 = 0x802F73C4;
constexpr u32 if_802F74D0 = 0x802F74D0;
constexpr u32 fn_802F75D4 = 0x802F75D4;
constexpr u32 fn_802F7670 = 0x802F7670;
constexpr u32 fn_802F770C = 0x802F770C;
constexpr u32 fn_802F77F8 = 0x802F77F8;
constexpr u32 fn_802F7994 = 0x802F7994;
constexpr u32 if_802F7AF8 = 0x802F7AF8;
constexpr u32 if_802F7BB4 = 0x802F7BB4;
constexpr u32 if_802F7C30 = 0x802F7C30;
constexpr u32 if_802F7D08 = 0x802F7D08;
constexpr u32 if_802F7E24 = 0x802F7E24;
constexpr u32 if_802F7E7C = 0x802F7E7C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 ifStatus_803F9628 = 0x803F9628;  // the match message table
constexpr u32 un_803F9780 = 0x803F9780;        // the pop-up section's name
constexpr u32 un_803F9798 = 0x803F9798;        // the null-position expression
constexpr u32 scinfstc_models = 0x804A1340;    // the pop-ups
constexpr u32 un_804D57C8 = 0x804D57C8;        // the unit's file name
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

// PlayerMarks: the section, then a main and a follow-up pop-up per slot
constexpr u32 kSection = 0x00, kMainGObj = 0x04, kFollowGObj = 0x08, kMarkBytes = 8, kMarksBytes = 52;
// The block size follows from this: 4 bytes of section plus 6 slots of 8 bytes is 52, so a change
// here must change kMarksBytes too.
constexpr u32 kSlots = 6;
// HudMessage fields the effect procs use
namespace message {
constexpr u32 gobj = 0x00;
constexpr u32 fallback_sound = 0x0C;
constexpr u32 sound_a_frame = 0x10;
constexpr u32 sound_b_frame = 0x11;
constexpr u32 flags = 0x12;
constexpr u8 sound_a_played = 0x80, sound_b_played = 0x40, started = 0x20;
constexpr u32 on_start = 0x18;
constexpr u32 on_end = 0x1C;
constexpr u32 sound_a = 0x20;
constexpr u32 sound_b = 0x24;
}  // namespace message
// Must agree with the record size and count used by the code that fills the table.
constexpr u32 kMessages = 8, kMessageBytes = 40;
// HudStatus: one record per slot, its flag byte with the hidden bit
constexpr u32 kStatusBytes = 100, kStatusFlags = 16;
constexpr u8 kStatusHidden = 0x08;

constexpr u32 kGObjJoint = 0x28;
constexpr u32 kNoAttacker = 6;
// Compared as signed values, so the guest's r3 is cast to i32 before the test.
constexpr i32 kRulesScoreLoss = -1, kRulesSelfDestruct = -2;
// The follow-up needs a frame strictly above this: 12.0 does not start it, 12.5 does.
constexpr f64 kFollowFrame = 12.0;
constexpr JointHeaderTexts kTexts{at::un_804D57C8, at::un_803F9798, 0};

// The follow-up word of slot 2 is at 0x804A1340 + 8 + 16 = 0x804A1358. The slot is not checked
// here; callers must keep it below 6.
u32 mark(u32 slot, u32 field) { return at::scinfstc_models + field + kMarkBytes * slot; }
u32 message_at(u32 k) { return at::ifStatus_803F9628 + kMessageBytes * k; }
u32 joint_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + kGObjJoint); }

// Searches the main words only, so a follow-up object gives -1 just as an unknown one does.
i32 mark_slot_of(Cpu& cpu, u32 gobj) {
  for (u32 i = 0; i < kSlots; ++i)
    if (rt::read32(cpu, mark(i, kMainGObj)) == gobj) return i32(i);
  return -1;
}

// Sounds of an effect from the frames it has passed; r3 = 1 while it runs.
void fn_802F7288(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], e = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 j = joint_of(cpu, gobj);
  // The frame is read before the animation advances, so the sound tests below see the frame that
  // was last shown, not the one about to be.
  call_args<at::fn_802F7288, at::lbGetJObjCurrFrame>(cpu, j);
  const f64 f = cpu.regs.fpr[1].ps0;
  call_args<at::fn_802F7288, at::TUL_JObjAnimAll>(cpu, j);
  // Greater-or-equal together with the played bit lets a sound still start when the animation
  // steps over its exact frame, and only once: with sound_a_frame 10, frames 9.5 and then 10.5
  // play it on the second.
  if (!read_byte_bits(cpu, e + message::flags, message::sound_a_played) &&
      fcmp_greater_or_equal(cpu.regs, f, f64(rt::read8(cpu, e + message::sound_a_frame)))) {
    // A negative id means none, and then the record's fallback is tried. If both are negative the
    // bit stays clear and the test simply repeats on the next frame.
    i32 id = i32(rt::read32(cpu, e + message::sound_a));
    if (id < 0) id = i32(rt::read32(cpu, e + message::fallback_sound));
    if (id >= 0) {
      call_args<at::fn_802F7288, at::lbAudioAx_800237A8, 0>(cpu, u32(id), 127, 64);
      write_byte_bits(cpu, e + message::flags, message::sound_a_played, 1);
    }
  }
  // Sound B has no fallback; a negative id leaves its bit clear and plays nothing.
  if (!read_byte_bits(cpu, e + message::flags, message::sound_b_played) &&
      fcmp_greater_or_equal(cpu.regs, f, f64(rt::read8(cpu, e + message::sound_b_frame))) &&
      i32(rt::read32(cpu, e + message::sound_b)) >= 0) {
    call_args<at::fn_802F7288, at::lbAudioAx_800237A8, 1>(cpu, rt::read32(cpu, e + message::sound_b), 127, 64);
    write_byte_bits(cpu, e + message::flags, message::sound_b_played, 1);
  }
  // Must stay the last call: its result remains in r3 as this function's own, and run_effect takes
  // 0 there as the end of the animation.
  call_args<at::fn_802F7288, at::lb_8000B09C>(cpu, j);
}

// The effect's entry index, or kMessages when the object has none; the start
// callback once, then the sounds. True when the animation has ended.
template <u32 Self>
bool run_effect(Cpu& cpu, u32 gobj, u32& k) {
  // The object carries no index of its own, so its record is found by searching for the object
  // word.
  k = 0;
  while (k < kMessages && rt::read32(cpu, message_at(k) + message::gobj) != gobj) ++k;
  // An object without a record is left alone: it is neither animated nor reported as ended, so the
  // callers do not free it.
  if (k == kMessages) return false;
  const u32 e = message_at(k);
  // The bit is set even when there is no start callback, and only after the callback has returned.
  // The sounds of the same frame therefore always come after it.
  if (!read_byte_bits(cpu, e + message::flags, message::started)) {
    if (const u32 start = rt::read32(cpu, e + message::on_start); start != 0) {
      cpu.regs.gpr[3] = k;
      call_pointer_from<Self, 0>(cpu, start);
    }
    write_byte_bits(cpu, e + message::flags, message::started, 1);
  }
  return call_args<Self, at::fn_802F7288>(cpu, gobj, e) == 0;
}

// Call number 1 keeps this callback apart from the start callback, which run_effect makes as
// number 0 for the same caller.
template <u32 Self>
void call_on_end(Cpu& cpu, u32 k, u32 end) {
  cpu.regs.gpr[3] = k;
  call_pointer_from<Self, 1>(cpu, end);
}

// The proc for an effect that disappears when its animation ends: end callback, then the record
// lets go of the object, then the free.
void if_802F73C4(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 k = 0;
  if (!run_effect<at::if_802F73C4>(cpu, gobj, k)) return;
  const u32 e = message_at(k);
  if (const u32 end = rt::read32(cpu, e + message::on_end); end != 0) call_on_end<at::if_802F73C4>(cpu, k, end);
  // The callback above still finds the object in its record. Clearing the word before the free
  // means a later showing will not free it a second time.
  rt::write32(cpu, e + message::gobj, 0);
  call_args<at::if_802F73C4, at::TUL_GObjFree>(cpu, gobj);
}

// The proc for an effect that stays on screen after its animation ends. The object is kept, so the
// proc goes on running every frame until something else frees it.
void if_802F74D0(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  u32 k = 0;
  if (!run_effect<at::if_802F74D0>(cpu, gobj, k)) return;
  const u32 e = message_at(k);
  const u32 end = rt::read32(cpu, e + message::on_end);
  if (end == 0) return;
  call_on_end<at::if_802F74D0>(cpu, k, end);
  // Because the ended state is seen again on each later frame, the callback is dropped after its
  // first run, or it would fire every frame.
  rt::write32(cpu, e + message::on_end, 0);
}

// A pop-up's proc: animate until the end, then clear its word and free it.
template <u32 Self, u32 Field>
void animate_or_free(Cpu& cpu) {
  // Field selects which of a slot's two words is searched, so it must match the word the object
  // was stored in.
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 j = joint_of(cpu, gobj);
  // The end is tested before the animation is stepped, so the last frame stays up until the next
  // run of the proc, which frees the object.
  if (call_args<Self, at::lb_8000B09C>(cpu, j) != 0) {
    call_args<Self, at::TUL_JObjAnimAll>(cpu, j);
    return;
  }
  // Without this the next pop-up for the slot would pass the dead object on to be freed again. An
  // object found in no slot is still freed.
  for (u32 i = 0; i < kSlots; ++i) {
    if (rt::read32(cpu, mark(i, Field)) != gobj) continue;
    rt::write32(cpu, mark(i, Field), 0);
    break;
  }
  call_args<Self, at::TUL_GObjFree>(cpu, gobj);
}

// Main and follow-up pop-ups share the code but need separate guest addresses, since the proc
// receives only the object and not which word holds it.
void fn_802F75D4(Cpu& cpu) { animate_or_free<at::fn_802F75D4, kMainGObj>(cpu); }
void fn_802F7670(Cpu& cpu) { animate_or_free<at::fn_802F7670, kFollowGObj>(cpu); }

// The draw callback set on pop-ups in place of the plain joint callback, so that hiding a slot's
// HUD hides its pop-up too.
void fn_802F770C(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 info = call_from<at::fn_802F770C, at::ifStatus_GetHUDInfo>(cpu);
  const i32 k = mark_slot_of(cpu, gobj);
  // For the main pop-up of slot 2 the flag byte is at info + 200 + 16.
  const u32 flags = info + u32(i32(kStatusBytes) * k) + kStatusFlags;
  if (read_byte_bits(cpu, flags, kStatusHidden) == 0)
    call_args<at::fn_802F770C, at::TUL_GObj_JObjCallback>(cpu, gobj, pass);
}

// Builds a pop-up for a slot, replacing `old` if there is one, and returns the object in r3, or 0
// when none could be made. The caller stores the result and attaches a proc; without one the
// object would neither animate nor free itself.
void fn_802F77F8(Cpu& cpu) {
  constexpr u32 self = at::fn_802F77F8;
  const u32 old = cpu.regs.gpr[3], slot = cpu.regs.gpr[4], anim = cpu.regs.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  // Sets the result for the early return below, when the section is not loaded; r3 still holds
  // `old` at this point.
  cpu.regs.gpr[3] = 0;
  if (rt::read32(cpu, at::scinfstc_models + kSection) == 0) return;
  if (old != 0) call_args<self, at::TUL_GObjFree, 0>(cpu, old);
  const u32 g = call_args<self, at::GObj_Create>(cpu, 14, 15, 0);
  if (g == 0) return;
  // Two reads: the section word leads to a list, and the list's first entry is the model set. The
  // set's own first word is the joint.
  const u32 set = rt::read32(cpu, rt::read32(cpu, at::scinfstc_models + kSection));
  const u32 j = call_args<self, at::TUL_JObjLoadJoint>(cpu, rt::read32(cpu, set));
  // The new object is useless without a joint, so it is given back. The free may leave anything in
  // r3, so the 0 result is written after it.
  if (j == 0) {
    call_args<self, at::TUL_GObjFree, 1>(cpu, g);
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_args<self, at::TUL_GObjObject_80390A70>(cpu, g, rt::read8(cpu, at::TUL_GObj_JObjKind), j);
  call_args<self, at::GObj_SetupGXLink>(cpu, g, at::fn_802F770C, 11, 0);
  // The animation is chosen on the joint before the request, which then starts it from frame 0.
  call_args<self, at::gm_8016895C>(cpu, j, rt::read32(cpu, rt::read32(cpu, at::scinfstc_models + kSection)),
                                   anim & 0xFF);
  set_fpr(cpu.regs, 1, 0.0);
  call_args<self, at::TUL_JObjReqAnimAll>(cpu, j);
  call_args<self, at::TUL_JObjAnimAll>(cpu, j);
  // The position comes back as a pointer to three floats, and a null one is reported through the
  // guest's assert.
  const u32 pos = call_args<self, at::ifAll_GetPlayerHUDPosition>(cpu, slot & 0xFF);
  if (pos == 0) call_args<self, at::__assert>(cpu, at::un_804D57C8, 917, at::un_803F9798);
  // Writing the 12 bytes straight into the joint bypasses its setter, so the matrix has to be
  // marked dirty by hand or the pop-up could be drawn at its old place.
  copy_words(cpu, j + tul_jobj::translate, pos, 12);
  jobj_mark_mtx_dirty_if_clean<self>(cpu, j);
  // Set last, since each call above has overwritten r3.
  cpu.regs.gpr[3] = g;
}

// A main pop-up of animation `anim` for slot s with its proc; K numbers the
// caller's pair of calls.
template <u32 Caller, u32 K>
void make_mark(Cpu& cpu, u32 s, u32 anim, u32 proc) {
  // The slot's current object goes in as `old`, so a slot never has two main pop-ups. A failed
  // creation stores 0, and no proc is attached.
  const u32 word = mark(s, kMainGObj);
  rt::write32(cpu, word, call_args<Caller, at::fn_802F77F8, K>(cpu, rt::read32(cpu, word), s, anim));
  if (rt::read32(cpu, word) != 0) call_args<Caller, at::TUL_GObj_SetupProc, K>(cpu, rt::read32(cpu, word), proc, 17);
}

// The common case, animation 1 with the plain proc. Only the low byte of the slot counts: 0x102
// means slot 2.
template <u32 Caller, u32 K>
void show_mark(Cpu& cpu, u32 slot) {
  make_mark<Caller, K>(cpu, slot & 0xFF, 1, at::fn_802F75D4);
}

void if_802F7AF8(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Asked before any pop-up is made; the low byte of the answer is the other slot that gets a
  // mark.
  const u32 b = call_from<at::if_802F7AF8, at::Player_80036428>(cpu, {slot}) & 0xFF;
  show_mark<at::if_802F7AF8, 0>(cpu, slot);
  // A slot without a fighter names no attacker: its index would address the
  // word after the pop-up table.
  if (b >= kSlots) return;
  // The slot passed in shows animation 1 and the other slot animation 2. If both are the same
  // slot, this second call replaces the first pop-up and only animation 2 remains.
  make_mark<at::if_802F7AF8, 1>(cpu, b, 2, at::fn_802F75D4);
}

void if_802F7BB4(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  show_mark<at::if_802F7BB4, 0>(cpu, slot);
}

// The rules' answer decides: -1 shows animation 1, -2 shows animation 0, and any other value shows
// nothing.
void if_802F7C30(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const i32 r = i32(call_from<at::if_802F7C30, at::gm_8016AEC8>(cpu));
  if (r == kRulesScoreLoss)
    show_mark<at::if_802F7C30, 0>(cpu, slot);
  else if (r == kRulesSelfDestruct)
    make_mark<at::if_802F7C30, 1>(cpu, slot & 0xFF, 0, at::fn_802F75D4);
}

// Makes the same choice as if_802F7C30, but -1 and -2 get the proc that adds a follow-up. Other
// answers still show a pop-up, animation 1 with the plain proc.
void if_802F7D08(Cpu& cpu) {
  const u32 slot = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const i32 r = i32(call_from<at::if_802F7D08, at::gm_8016AEC8>(cpu));
  if (r == kRulesScoreLoss)
    make_mark<at::if_802F7D08, 0>(cpu, slot & 0xFF, 1, at::fn_802F7994);
  else if (r == kRulesSelfDestruct)
    make_mark<at::if_802F7D08, 1>(cpu, slot & 0xFF, 0, at::fn_802F7994);
  else
    show_mark<at::if_802F7D08, 2>(cpu, slot);
}

// Proc of a main pop-up that starts a second one partway through. From then on the two are
// independent, and the follow-up is animated and freed by fn_802F7670.
void fn_802F7994(Cpu& cpu) {
  constexpr u32 self = at::fn_802F7994;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 j = joint_of(cpu, gobj);
  call_args<self, at::lbGetJObjCurrFrame>(cpu, j);
  // Taken at once, because the calls below may change f1.
  const f64 f = cpu.regs.fpr[1].ps0;
  const i32 k = mark_slot_of(cpu, gobj);
  if (k < 0) return;
  const u32 follow = mark(u32(k), kFollowGObj);
  // The empty follow word is what stops another from being made on every frame after the twelfth.
  if (fcmp_greater(cpu.regs, f, kFollowFrame) && rt::read32(cpu, follow) == 0) {
    rt::write32(cpu, follow, call_args<self, at::fn_802F77F8>(cpu, rt::read32(cpu, follow), u32(k), 1));
    if (rt::read32(cpu, follow) != 0)
      call_args<self, at::TUL_GObj_SetupProc>(cpu, rt::read32(cpu, follow), at::fn_802F7670, 17);
  }
  if (call_args<self, at::lb_8000B09C>(cpu, j) != 0) {
    call_args<self, at::TUL_JObjAnimAll>(cpu, j);
    return;
  }
  // Only the main word is cleared; the follow-up may still be running and remains in its own word.
  rt::write32(cpu, mark(u32(k), kMainGObj), 0);
  call_args<self, at::TUL_GObjFree>(cpu, gobj);
}

void if_802F7E24(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  // Clears the object words without freeing anything, so earlier pop-ups must already have gone
  // through if_802F7E7C.
  call_args<at::if_802F7E24, at::memzero>(cpu, at::scinfstc_models, kMarksBytes);
  const u32 archive = rt::read32(cpu, call_from<at::if_802F7E24, at::ifAll_GetArchive>(cpu));
  clear_float_args_flag(cpu);
  // The table's own address is the output argument, so the section pointer lands in its first
  // word, the one fn_802F77F8 tests before building anything.
  call_args<at::if_802F7E24, at::lbArchive_LoadSections>(cpu, archive, at::scinfstc_models, at::un_803F9780, 0);
}

void if_802F7E7C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The words are not cleared one by one; the memzero after the loop does it. It also wipes the
  // section pointer, so no pop-up can be made until if_802F7E24 runs again.
  for (u32 i = 0; i < kSlots; ++i) {
    if (const u32 g = rt::read32(cpu, mark(i, kMainGObj)); g != 0)
      call_args<at::if_802F7E7C, at::TUL_GObjFree, 0>(cpu, g);
    if (const u32 g = rt::read32(cpu, mark(i, kFollowGObj)); g != 0)
      call_args<at::if_802F7E7C, at::TUL_GObjFree, 1>(cpu, g);
  }
  call_args<at::if_802F7E7C, at::memzero>(cpu, at::scinfstc_models, kMarksBytes);
}

// Only fn_802F7288 and fn_802F77F8 hand a result back in r3. Rows follow guest addresses, which is
// why fn_802F7994 comes earlier here than its definition above.
constexpr Port kPorts[] = {
    {at::fn_802F7288, fn_802F7288, rt::return_kind::r3},   {at::if_802F73C4, if_802F73C4, rt::return_kind::none},
    {at::if_802F74D0, if_802F74D0, rt::return_kind::none}, {at::fn_802F75D4, fn_802F75D4, rt::return_kind::none},
    {at::fn_802F7670, fn_802F7670, rt::return_kind::none}, {at::fn_802F770C, fn_802F770C, rt::return_kind::none},
    {at::fn_802F77F8, fn_802F77F8, rt::return_kind::r3},   {at::fn_802F7994, fn_802F7994, rt::return_kind::none},
    {at::if_802F7AF8, if_802F7AF8, rt::return_kind::none}, {at::if_802F7BB4, if_802F7BB4, rt::return_kind::none},
    {at::if_802F7C30, if_802F7C30, rt::return_kind::none}, {at::if_802F7D08, if_802F7D08, rt::return_kind::none},
    {at::if_802F7E24, if_802F7E24, rt::return_kind::none}, {at::if_802F7E7C, if_802F7E7C, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_if_if_2F72
