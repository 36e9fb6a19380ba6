// The camera mode's card status scene: both memory-card slots surveyed and
// shown with a summary of the usable card's free blocks, until the player
// continues, goes back or the menus ask to leave.
#include "game/port.h"
#include "game/records/camera_snapshot_ui.h"
#include "game/records/tul_text.h"
#include "game/shared/card_slot_change.h"
#include "game/shared/straight_port_calls.h"

namespace korv::game::tu::u_vantor_gm_gm_1A33 {
namespace {

namespace at {
// Guest addresses, used both as targets of call_from and as keys of the port table below.
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 gmCamera_801A2224 = 0x801A2224;
constexpr u32 gmCamera_801A2334 = 0x801A2334;
constexpr u32 gmCamera_801A253C = 0x801A253C;
constexpr u32 gmCamera_801A25C8 = 0x801A25C8;
constexpr u32 gmCamera_801A2640 = 0x801A2640;
constexpr u32 gmCamera_801A2650 = 0x801A2650;
constexpr u32 gmCamera_801A33BC = 0x801A33BC;
constexpr u32 gm_Scene_CameraVs_OnFrame = 0x801A34FC;
constexpr u32 gm_Scene_CameraVs_OnEnter = 0x801A3634;
constexpr u32 gm_Scene_CameraVs_OnExit = 0x801A367C;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6530 = 0x803A6530;
constexpr u32 TUL_SisLib_803A660C = 0x803A660C;
constexpr u32 gmCamera_803DA758 = 0x803DA758;
constexpr u32 gmCamera_VsCameraTextLayout = 0x80479C20;
}  // namespace at

namespace ui = camera_snapshot_ui;
namespace rk = rt::return_kind;

// gmCamera_VsCameraTextLayout.
constexpr u32 kOutcome = at::gmCamera_VsCameraTextLayout + 0x00;  // address of the scene's outcome word
// Three text pointers lie in consecutive words, and OnFrame reaches them as kTexts + 4 * i, so
// their order and spacing must stay as they are.
constexpr u32 kTexts = at::gmCamera_VsCameraTextLayout + 0x04;    // slot A, slot B, summary
constexpr u32 kSlotAText = kTexts;
constexpr u32 kSlotBText = kTexts + 4;
constexpr u32 kSummaryText = kTexts + 8;

// Outcome values, written through the address held at kOutcome.
constexpr u32 kContinue = 0;
constexpr u32 kBack = 1;
constexpr u32 kLeave = 2;

// Bits of the low mask word, which gm_GetButtonsTriggered leaves in r4.
constexpr u32 kButtonA = 0x0100;
constexpr u32 kButtonB = 0x0200;
constexpr u32 kButtonStart = 0x1000;
constexpr u32 kAllPorts = 4;

constexpr u32 kSummaryLine = 21;
constexpr u32 kSummaryHead = 17;
constexpr u32 kSummaryTail = 18;
constexpr u32 kSummaryTooFew = 19;
constexpr u32 kSummaryNone = 20;
constexpr f64 kSummaryBox[3] = {0.0, 914.2857055664062, 64.0};  // z, width, height

// Counts from the current r1, so it is only meaningful after frame_enter. The offsets 12 and 16
// used below fall inside that 32-byte frame.
u32 sp_at(Cpu& cpu, u32 offset) { return cpu.regs.gpr[1] + offset; }

// SoundK and EndK tell apart repeated calls to one target within Self. The leave path of OnFrame
// uses 0 for both targets, so the two uses of decide take 1 and 2.
template <u32 Self, u32 SoundK, u32 EndK>
void decide(Cpu& cpu, u32 sound, u32 outcome) {
  call_from<Self, at::lbAudioAx_80024030, SoundK>(cpu, {sound});
  // The word at kOutcome is itself an address, hence the read inside the write: the outcome lands
  // in the data given to OnEnter, not in the layout block.
  rt::write32(cpu, rt::read32(cpu, kOutcome), outcome);
  call_from<Self, at::gm_801A4B60, EndK>(cpu);
}

// Builds the three texts and stores their pointers over the old ones without looking at them. A
// caller must therefore have dealt with earlier texts first: OnEnter zeroes the words, OnFrame
// hands the texts back and then zeroes them.
void gmCamera_801A33BC(Cpu& cpu) {
  constexpr u32 self = at::gmCamera_801A33BC;
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  call_from<self, at::gmCamera_801A25C8>(cpu);
  constexpr u32 place = at::gmCamera_803DA758;
  // The layout record holds four singles, and the second pair is passed ahead of the first.
  // Records are 16 bytes apart, so slot 1 reads from place + 0x10.
  auto slot_line = [&]<u32 K>(u32 slot, u32 at) {
    call_with_singles<self, at::gmCamera_801A2334, K>(
        cpu, {slot}, {f32_at(cpu, at + 8), f32_at(cpu, at + 12), f32_at(cpu, at), f32_at(cpu, at + 4)});
    return cpu.regs.gpr[3];
  };
  rt::write32(cpu, kSlotAText, slot_line.operator()<0>(0, place));
  rt::write32(cpu, kSlotBText, slot_line.operator()<1>(1, place + 0x10));
  // Two words of this frame serve as out-parameters of gmCamera_801A253C. They are read only after
  // the text has been set up, so the frame must stay in place until then.
  const u32 best_slot = sp_at(cpu, 16);
  const u32 blocks_slot = sp_at(cpu, 12);
  call_from<self, at::gmCamera_801A253C>(cpu, {best_slot, blocks_slot});
  const u32 canvas = call_from<self, at::gmCamera_801A2640>(cpu);
  call_with_singles<self, at::TUL_SisLib_803A5ACC>(
      cpu, {ui::kTextSet, canvas},
      {f32_at(cpu, place + 0x28), f32_at(cpu, place + 0x2C), kSummaryBox[0], kSummaryBox[1], kSummaryBox[2]});
  // The new text comes back in r3, which the next call may overwrite, so it is taken at once.
  const u32 text = cpu.regs.gpr[3];
  rt::write32(cpu, kSummaryText, text);
  // The byte settings and both scales are stored before the call that gives the text its line.
  rt::write8(cpu, text + tul_text::base_align, 1);
  rt::write8(cpu, text + tul_text::base_proportional, 1);
  rt::write8(cpu, text + tul_text::base_fit, 1);
  store_f32(cpu, text + tul_text::scale_x, f32_at(cpu, place + 0x20));
  store_f32(cpu, text + tul_text::scale_y, f32_at(cpu, place + 0x24));
  call_from<self, at::TUL_SisLib_803A6368>(cpu, {text, kSummaryLine});
  // The text already shows the summary's message: it shows what is composed
  // into it below.
  const u32 best = rt::read32(cpu, best_slot);
  // The values 0 and 1 are slot numbers; larger ones are codes for having no usable card. The
  // comparison is unsigned, so a code such as 0xFFFFFFFF cannot pass for a slot.
  if (best < 2) {
    // The message is composed in order: head, block count, tail. What the head call returns is
    // passed on to the routine that gets the count, so these calls cannot be swapped.
    const u32 end = call_from<self, at::TUL_SisLib_803A6530, 0>(cpu, {ui::kTextSet, kSummaryLine, kSummaryHead});
    call_from<self, at::gmCamera_801A2224>(cpu, {end, rt::read32(cpu, blocks_slot)});
    call_from<self, at::TUL_SisLib_803A660C>(cpu, {ui::kTextSet, kSummaryLine, kSummaryTail});
  } else if (best == ui::kTooFewBlocks) {
    call_from<self, at::TUL_SisLib_803A6530, 1>(cpu, {ui::kTextSet, kSummaryLine, kSummaryTooFew});
  } else {
    call_from<self, at::TUL_SisLib_803A6530, 2>(cpu, {ui::kTextSet, kSummaryLine, kSummaryNone});
  }
}

// The tests run by priority: card change, request to leave, A or Start, then B. Each one that
// succeeds ends the frame, so at most one outcome is written per call.
void gm_Scene_CameraVs_OnFrame(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_CameraVs_OnFrame;
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  if (card_changed<self>(cpu)) {
    for (u32 i = 0; i < 3; ++i) {
      const u32 slot = kTexts + 4 * i;
      // A zero word means there is no text to hand back, and zeroing each word afterwards keeps a
      // text from being handed back twice.
      if (rt::read32(cpu, slot) == 0) continue;
      call_numbered<self, at::TUL_SisLib_803A5CC4, 3>(cpu, i, {rt::read32(cpu, slot)});
      rt::write32(cpu, slot, 0);
    }
    // The rebuild takes the whole turn, so a button triggered on the frame of a card change is not
    // acted on.
    call_from<self, at::gmCamera_801A33BC>(cpu);
    return;
  }
  if (call_from<self, at::mn_8022F218>(cpu) != 0) {
    call_from<self, at::lbAudioAx_80024030, 0>(cpu, {0});
    call_from<self, at::mn_8022F268>(cpu);
    // This path has an extra menu call between the sound and the outcome, which is why it does not
    // go through decide.
    rt::write32(cpu, rt::read32(cpu, kOutcome), kLeave);
    call_from<self, at::gm_801A4B60, 0>(cpu);
    return;
  }
  call_from<self, at::gm_GetButtonsTriggered, 0>(cpu, {kAllPorts});
  // With A and B triggered on the same frame, this return comes first and the scene continues.
  if ((cpu.regs.gpr[4] & (kButtonA | kButtonStart)) != 0) return decide<self, 1, 1>(cpu, 1, kContinue);
  call_from<self, at::gm_GetButtonsTriggered, 1>(cpu, {kAllPorts});
  if ((cpu.regs.gpr[4] & kButtonB) != 0) decide<self, 2, 2>(cpu, 0, kBack);
}

// The address of the outcome word arrives in r3 and is kept at kOutcome for the frames that
// follow.
void gm_Scene_CameraVs_OnEnter(Cpu& cpu) {
  constexpr u32 self = at::gm_Scene_CameraVs_OnEnter;
  const u32 data = cpu.regs.gpr[3];
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::write32(cpu, kOutcome, data);
  call_from<self, at::gmCamera_801A2650>(cpu);
  // OnExit is an empty port and leaves these words alone, so they are zeroed here before the first
  // build.
  rt::write32(cpu, kSlotAText, 0);
  rt::write32(cpu, kSlotBText, 0);
  rt::write32(cpu, kSummaryText, 0);
  call_from<self, at::gmCamera_801A33BC>(cpu);
}

constexpr Port kPorts[] = {
    {at::gmCamera_801A33BC, gmCamera_801A33BC, rk::none},
    {at::gm_Scene_CameraVs_OnFrame, gm_Scene_CameraVs_OnFrame, rk::none},
    {at::gm_Scene_CameraVs_OnEnter, gm_Scene_CameraVs_OnEnter, rk::none},
    {at::gm_Scene_CameraVs_OnExit, rt::empty_port, rk::none},
};
// Entries must stay sorted by guest address, and an entry out of order stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gm_1A33
