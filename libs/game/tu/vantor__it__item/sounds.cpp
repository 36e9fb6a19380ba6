// An item's own sounds in its three handle slots: started, replaced,
// stopped, and all released at destruction.
#include "game/tu/vantor__it__item/item_steps.h"

namespace korv::game::tu::u_vantor_it_item {

namespace {

// The first two are reserved ids that the play functions test before preparing an id; the third
// marks an empty slot.
constexpr u32 kNoSound = 540000;
constexpr u32 kStopSound = 540001;
constexpr u32 kNoHandle = 0xFFFFFFFF;

// lbAudioAx_800237A8(id, volume, pan) into the slot.
template <u32 Self>
void play_into(Cpu& cpu, u32 slot, u32 id, u32 volume, u32 pan) {
  // Volume and pan are cut to their low byte. The slot is overwritten unseen, so a handle that
  // still matters must be stopped beforehand.
  set_word(cpu, slot, call_from<Self, at::lbAudioAx_800237A8>(cpu, {id, volume & 0xFF, pan & 0xFF}));
}

// Stops the sound of a looping slot when it holds one; the slot becomes empty.
template <u32 Self, u32 K = rt::kSoleSite>
void stop_slot(Cpu& cpu, u32 slot) {
  // Stopping an empty slot makes no audio call, so repeated stops do no harm.
  if (word(cpu, slot) != kNoHandle) call_from<Self, at::lbAudioAx_800236B8, K>(cpu, {word(cpu, slot)});
  set_word(cpu, slot, kNoHandle);
}

// Expects the item record itself in r3, not its object, then id, volume and pan. Stop must be the
// stop function of the same slot as field.
template <u32 Self, u32 Stop>
void play_looping(Cpu& cpu, u32 field) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 item = cpu.regs.gpr[3];
  const u32 id = cpu.regs.gpr[4];
  const u32 volume = cpu.regs.gpr[5];
  const u32 pan = cpu.regs.gpr[6];
  if (id == kStopSound) {
    call_from<Self, Stop>(cpu, {item});
    return;
  }
  // Returns before the slot is touched, so a sound already looping plays on.
  if (id == kNoSound) return;
  // The old loop has to end before its handle is overwritten, since nothing else here remembers
  // it.
  if (word(cpu, item + field) != kNoHandle) call_from<Self, at::lbAudioAx_800236B8>(cpu, {word(cpu, item + field)});
  const u32 prepared = call_from<Self, at::lbAudioAx_800233EC>(cpu, {id});
  play_into<Self>(cpu, item + field, prepared, volume, pan);
}

template <u32 Self>
void stop_looping(Cpu& cpu, u32 field) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  stop_slot<Self>(cpu, cpu.regs.gpr[3] + field);
}

}  // namespace

void Item_8026AE84(Cpu& cpu) {
  constexpr u32 self = at::Item_8026AE84;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 item = cpu.regs.gpr[3];
  u32 id = cpu.regs.gpr[4];
  const u32 volume = cpu.regs.gpr[5];
  const u32 pan = cpu.regs.gpr[6];
  // Slot 0 has no stop call of its own: a stop request plays the reserved silent id, without
  // preparing it, and stores the resulting handle. An earlier handle is replaced without being
  // stopped.
  if (id == kStopSound) {
    id = kNoSound;
  } else {
    if (id == kNoSound) return;
    id = call_from<self, at::lbAudioAx_800233EC>(cpu, {id});
  }
  play_into<self>(cpu, item + it::sfx_slot0, id, volume, pan);
}

void Item_8026AF0C(Cpu& cpu) { play_looping<at::Item_8026AF0C, at::Item_8026B034>(cpu, it::sfx_slot1); }
void Item_8026AFA0(Cpu& cpu) { play_looping<at::Item_8026AFA0, at::Item_8026B074>(cpu, it::sfx_slot2); }
void Item_8026B034(Cpu& cpu) { stop_looping<at::Item_8026B034>(cpu, it::sfx_slot1); }
void Item_8026B074(Cpu& cpu) { stop_looping<at::Item_8026B074>(cpu, it::sfx_slot2); }

// Takes the object, unlike the functions above.
void Item_8026B0B4(Cpu& cpu) {
  constexpr u32 self = at::Item_8026B0B4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 item = item_of(cpu, gobj);
  call_from<self, at::lbAudioAx_80026510>(cpu, {gobj});
  // Slot 0 is passed on with the object and emptied whatever the call returns.
  if (word(cpu, item + it::sfx_slot0) != kNoHandle) {
    call_from<self, at::lbAudioAx_800265C4, 0>(cpu, {gobj, word(cpu, item + it::sfx_slot0)});
    set_word(cpu, item + it::sfx_slot0, kNoHandle);
  }
  // A looping slot is stopped at once when the call answers 1.
  if (word(cpu, item + it::sfx_slot1) != kNoHandle &&
      call_from<self, at::lbAudioAx_800265C4, 1>(cpu, {gobj, word(cpu, item + it::sfx_slot1)}) == 1)
    stop_slot<self, 0>(cpu, item + it::sfx_slot1);
  if (word(cpu, item + it::sfx_slot2) != kNoHandle &&
      call_from<self, at::lbAudioAx_800265C4, 2>(cpu, {gobj, word(cpu, item + it::sfx_slot2)}) == 1)
    stop_slot<self, 1>(cpu, item + it::sfx_slot2);
  // Catches loops for which the call gave another answer. Slots stopped above are already empty
  // and cause no second stop.
  stop_slot<self, 2>(cpu, item + it::sfx_slot1);
  stop_slot<self, 3>(cpu, item + it::sfx_slot2);
  set_word(cpu, item + it::sfx_slot0, kNoHandle);
}

}  // namespace korv::game::tu::u_vantor_it_item
