// Entering the versus, sudden-death and training match scenes: the common
// set-up sequence of the engine services and each scene's start display.
#include "game/tu/vantor__gm__gmvs/scene_enter.h"
#include "game/tu/vantor__gm__gmvs/fields.h"
#include "game/tu/vantor__gm__gmvs/ports.h"

namespace korv::game::tu::u_vantor_gm_gmvs {

namespace {
constexpr u32 kPeriodNumerator = 0x804DA2A8;
constexpr u32 kUnsignedBias = 0x804DA2A0;
constexpr u32 kScaleDefault = 0x804DA2AC;
constexpr u32 kScaleThree = 0x804DA2B0;
constexpr u32 kScaleFour = 0x804DA2B4;
constexpr u32 kBusClock = 0x800000F8;
constexpr u32 kUnpauseCamera = kRules + 0x38;
constexpr u32 kSetUpCallback = 0x44;
constexpr u32 kCameraCount = 70;
constexpr u32 kProcPriority = 20;
constexpr u32 kTriggers = 0x60;  // L or R held
constexpr u32 kNoDisplay = 8;
constexpr u32 kVersusDisplay = 3;
constexpr u32 kSuddenDeathDisplay = 1;
constexpr u32 kTrainingDisplay = 4;
constexpr u32 kNoStageFlag = 0x08;  // record +1: no stage start flag

// Takes bits 3 to 5 of the record's first byte, counted from the top: 0x14 gives 5.
u32 rules_bits_3_to_5(Cpu& cpu, u32 s) { return (byte_at(cpu, s) >> 2) & 7; }

// The HUD's match-start display with its two callbacks.
template <u32 Self>
void start_display(Cpu& cpu, u32 kind, u32 first, u32 second) {
  call_from<Self, at::ifStatus_802F6EA4>(cpu, {kind, kNoPort, kNoPort, 0, first, second});
}
}  // namespace

// Works out the stage's start flag and returns it in r3. A nonzero byte 10 of the record overrides
// the pads. Otherwise the flag is 1 only if there is at least one slot of type 0 and each such
// slot holds a trigger; the first one without a trigger ends the search with 0.
void fn_8016E5C0(Cpu& cpu) {
  const u32 s = cpu.regs.gpr[3];
  const u32 forced = byte_at(cpu, s + 10);
  if (forced != 0) {
    cpu.regs.gpr[3] = forced;
    return;
  }
  u32 result = 0;
  for (u32 i = 0; i < kSlots; ++i) {
    if (byte_at(cpu, s + ms::players + ms::player::kSize * i + ms::player::slot_type) != 0) continue;
    // Either trigger is enough, and the pad is chosen by slot number, not by the entry's pad port.
    if ((rt::read32(cpu, pad_copy(i)) & kTriggers) == 0) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    result = 1;
  }
  cpu.regs.gpr[3] = result;
}

void match_start_services(Cpu& cpu, u32 s) {
  constexpr u32 self = at::fn_8016E730;
  call_from<self, at::gm_SetDbPauseInputHandlers>(cpu,
                                                  {at::gm_AnyControllerPressedStart, at::gm_AnyControllerPressedZ});
  call_from<self, at::gm_SetPreGObjProcCallback>(cpu, {at::db_RunEveryFrame});
  call_from<self, at::gm_801A4B50>(cpu, {1});
  // The period is inversely proportional to the game speed, so doubling the speed halves it.
  const f64 period = ppc::fdivs(single_at(cpu, kPeriodNumerator), single_at(cpu, s + ms::rules::game_speed));
  // A quarter of the bus clock is the console's timer rate: a bus clock of 162000000 gives
  // 40500000 ticks a second.
  const u32 ticks = rt::read32(cpu, kBusClock) >> 2;
  const u32 sp = cpu.regs.gpr[1];
  // Converts the unsigned tick count to floating point by hand. With 0x43300000 as its high word,
  // the double reads as 2^52 plus ticks, and subtracting the bias leaves ticks. The two words are
  // scratch space in the caller's frame, so fn_8016E730's frame must be open here.
  rt::write32(cpu, sp + 20, ticks);
  rt::write32(cpu, sp + 16, 0x43300000);
  const f64 bias = ppc::double_of(rt::read64(cpu, kUnsignedBias));
  const f64 rate = ppc::fsubs(ppc::double_of(rt::read64(cpu, sp + 16)), bias);
  set_fpr(cpu.regs, 1, ppc::fmuls(period, rate));
  // The conversion leaves a 64-bit integer in r3 and r4, which the next call takes as its
  // arguments, so nothing that changes those registers may come between them.
  call_from<self, at::__cvt_dbl_usll>(cpu);
  call_from<self, at::lb_80019880>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4]});
  call_from<self, at::Camera_Init>(cpu, {kCameraCount});
  call_from<self, at::Camera_Create>(cpu);
  // Clears the controller and copies the rules. It must come before the write of mode_scale and
  // the read of the kUnpauseCamera pointer further down.
  call_from<self, at::fn_8016DCC0>(cpu, {s});
  call_from<self, at::lbRefract_800222A4>(cpu);
  call_from<self, at::lb_8000FCDC>(cpu);
  call_from<self, at::efLib_Init>(cpu);
  call_from<self, at::efAsync_LoadSync, 0>(cpu, {0});
  call_from<self, at::efAsync_LoadSync, 1>(cpu, {31});
  call_from<self, at::Player_80036DD8>(cpu);
  call_from<self, at::ftCo_800C06C0>(cpu);
  call_from<self, at::mpColl_80041C78>(cpu);
  call_from<self, at::Ground_801C0378>(cpu, {64});
  call_from<self, at::Stage_802251E8>(cpu, {rt::read16(cpu, s + ms::rules::stage_kind), 0});
  // Outside single-player modes, three and four players have their own scale; every other case
  // uses the default.
  u32 scale = kScaleDefault;
  if (call_from<self, at::gm_IsCurrently1PMode_inline>(cpu) == 0) {
    const u32 n = call_from<self, at::gm_8016B558>(cpu);
    scale = n == 3 ? kScaleThree : n == 4 ? kScaleFour : kScaleDefault;
  }
  rt::write32(cpu, kC + mc::mode_scale, rt::read32(cpu, scale));
  call_from<self, at::Item_80266F70>(cpu);
  call_from<self, at::Item_80266FCC>(cpu);
  call_from<self, at::it_8026D018>(cpu);
  call_from<self, at::lbAudioAx_8002785C>(cpu);
  call_from<self, at::Stage_8022524C>(cpu);
  call_from<self, at::Ground_801C20D0>(cpu);
  call_from<self, at::Camera_80030730>(cpu);
  call_from<self, at::fn_8016E2BC>(cpu);
  call_from<self, at::Stage_80225298>(cpu);
  call_from<self, at::Ground_EnableMatchCamera>(cpu);
  call_from<self, at::Camera_8002F3AC, 0>(cpu);
  call_from<self, at::fn_801A1134>(cpu);
  call_from<self, at::sfx_setupCrowdSFX>(cpu);
  // The rules may name a callback, with 0 for none. It is called with r3 = 0, and Camera_8002F3AC
  // is then run a second time.
  const u32 camera = rt::read32(cpu, kUnpauseCamera);
  if (camera != 0) {
    cpu.regs.gpr[3] = 0;
    call_pointer_from<self, 0>(cpu, camera);
    call_from<self, at::Camera_8002F3AC, 1>(cpu);
  }
  call_from<self, at::ifAll_802F390C>(cpu);
  call_from<self, at::lbBgFlash_Init>(cpu, {255});
}

void match_start_callbacks(Cpu& cpu, u32 s, u32 set_up) {
  constexpr u32 self = at::fn_8016E730;
  if (set_up != 0) call_pointer_from<self, 1>(cpu, set_up);
  const u32 proc = call_from<self, at::gm_801A4BC8>(cpu);
  call_from<self, at::fn_80171AD4>(cpu, {proc});
  // Without a process object there is nothing to attach the per-frame procedure to, though
  // fn_80171AD4 is still told about the 0.
  if (proc != 0) call_from<self, at::TUL_GObj_SetupProc>(cpu, {proc, at::fn_8016C7D0, kProcPriority});
  if (ppc::record(cpu.regs, byte_at(cpu, s + 1) & kNoStageFlag) == 0) {
    // The trigger check is made only when the stage will use its answer, so bit 0x08 of the
    // record's second byte skips both calls.
    const u32 flag = call_from<self, at::fn_8016E5C0>(cpu, {s});
    call_from<self, at::Stage_80225074>(cpu, {flag});
  }
}

// The record's address is saved before db_Setup can overwrite r3. The set-up callback is read from
// the caller's record only after the services have run, so a change they made to that word would
// count.
void fn_8016E730(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 s = cpu.regs.gpr[3];
  call_from<at::fn_8016E730, at::db_Setup>(cpu);
  match_start_services(cpu, s);
  match_start_callbacks(cpu, s, rt::read32(cpu, s + kSetUpCallback));
}

void versus_scene_enter_steps(Cpu& cpu, u32 s) {
  constexpr u32 self = at::gm_Scene_Vs_OnEnter;
  call_from<self, at::fn_8016E730>(cpu, {s});
  // Bit 0x20 of the record's second byte selects kind 8 in place of the usual 3. The callbacks are
  // passed in both cases.
  const u32 kind = (byte_at(cpu, s + 1) & 0x20) != 0 ? kNoDisplay : kVersusDisplay;
  start_display<self>(cpu, kind, at::fn_8016B7B4, at::fn_8016B7F8);
  call_from<self, at::ifTime_CreateTimers>(cpu);
  call_from<self, at::ifStatus_802F665C>(cpu, {rules_bits_3_to_5(cpu, s)});
}

void gm_Scene_Vs_OnEnter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  versus_scene_enter_steps(cpu, cpu.regs.gpr[3]);
}

void gm_Scene_SuddenDeath_OnEnter(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_Scene_SuddenDeath_OnEnter>(cpu);
  constexpr u32 self = at::gm_Scene_SuddenDeath_OnEnter;
  const u32 s = cpu.regs.gpr[3];
  // This byte must be set before fn_8016E730, which copies the rules out of the record; a later
  // write would miss the copy.
  set_byte(cpu, s + 6, 1);
  call_from<self, at::fn_8016E730>(cpu, {s});
  start_display<self>(cpu, kSuddenDeathDisplay, at::fn_8016B7B4, at::fn_8016B7F8);
  call_from<self, at::ifTime_CreateTimers>(cpu);
  call_from<self, at::ifStatus_802F665C>(cpu, {rules_bits_3_to_5(cpu, s)});
}

// Does inline most of what fn_8016B7B4 and fn_8016B7F8 do for the other scenes, including
// switching on the fighters' input. Its display therefore needs only fn_8016B784, which starts the
// clock. Unlike the versus and sudden-death scenes, it creates no timers.
void gm_Scene_Training_OnEnter(Cpu& cpu) {
  rt::Frame frame = own_frame<at::gm_Scene_Training_OnEnter>(cpu);
  constexpr u32 self = at::gm_Scene_Training_OnEnter;
  const u32 s = cpu.regs.gpr[3];
  // r30 keeps the record and r31 the controller, as the guest's; both are
  // the caller's again at the return.
  save_gpr(cpu, 31, 20);
  save_gpr(cpu, 30, 16);
  cpu.regs.gpr[30] = s;
  call_from<self, at::fn_8016E730>(cpu, {s});
  call_from<self, at::Ground_801C1154>(cpu);
  call_from<self, at::grArdvale_801D410C>(cpu);
  call_from<self, at::un_802FD404>(cpu);
  cpu.regs.gpr[3] = kC & 0xFFFF0000u;
  cpu.regs.gpr[31] = kC;
  call_from<self, at::ftLib_EnableAllInput>(cpu);
  call_from<self, at::Stage_802252E4>(cpu, {rt::read16(cpu, kStageKind), 0});
  call_from<self, at::grArdvale_801D4040>(cpu);
  // The rules copy filled by fn_8016E730 is consulted here, so this choice cannot move above that
  // call.
  const u32 kind = rules_bit(cpu, 11) != 0 ? kNoDisplay : kTrainingDisplay;
  start_display<self>(cpu, kind, 0, at::fn_8016B784);
  call_from<self, at::un_802FD428>(cpu);
  call_from<self, at::ifStatus_802F665C>(cpu, {rules_bits_3_to_5(cpu, s)});
  call_from<self, at::fn_8018A000>(cpu);
  restore_gpr(cpu, 31, 20);
  restore_gpr(cpu, 30, 16);
}

}  // namespace korv::game::tu::u_vantor_gm_gmvs
