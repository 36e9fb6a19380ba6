// The adventure mode's controller: its load and init, the selection and
// bookkeeping scenes, and the Prep and Decide callbacks of its stage scenes
// (splash, match set-up and its variants, the opponent draw, the stage's
// 1P match record, the stage result and where the run goes next).
#include "game/port.h"
#include "game/records/match_start.h"
#include "game/records/single_player_mode.h"
#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"
#include "game/shared/menu_return.h"

namespace korv::game::tu::u_vantor_gm_gmadventure {
namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026EBC = 0x80026EBC;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 gmMainLib_8015CDD4 = 0x8015CDD4;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_801677F0 = 0x801677F0;
constexpr u32 gm_80168F88 = 0x80168F88;
constexpr u32 gm_80169520 = 0x80169520;
constexpr u32 gm_80169540 = 0x80169540;
constexpr u32 gm_8016A22C = 0x8016A22C;
constexpr u32 gm_LoadRumbleEnabled = 0x8016F088;
constexpr u32 gm_80172174 = 0x80172174;
constexpr u32 gm_8017BE84 = 0x8017BE84;
constexpr u32 gm_8017BE8C = 0x8017BE8C;
constexpr u32 gmRegSetupEnemyColorTable = 0x8017BEC8;
constexpr u32 gm_8017C838 = 0x8017C838;
constexpr u32 gm_8017C984 = 0x8017C984;
constexpr u32 gm_8017C9A8 = 0x8017C9A8;
constexpr u32 gm_8017CA38 = 0x8017CA38;
constexpr u32 gm_8017CBAC = 0x8017CBAC;
constexpr u32 gm_8017CE34 = 0x8017CE34;
constexpr u32 gm_8017D7AC = 0x8017D7AC;
constexpr u32 gm_8017DB58 = 0x8017DB58;
constexpr u32 gm_GetAdventureData = 0x8017E424;
constexpr u32 gm_8017E48C = 0x8017E48C;
constexpr u32 gm_8017E4C4 = 0x8017E4C4;
constexpr u32 gm_8017E500 = 0x8017E500;
constexpr u32 gm_8017E528 = 0x8017E528;
constexpr u32 gm_8017E578 = 0x8017E578;
constexpr u32 gm_8017E5C8 = 0x8017E5C8;
constexpr u32 gm_8017E5FC = 0x8017E5FC;
constexpr u32 gm_8017E630 = 0x8017E630;
constexpr u32 gm_8017E664 = 0x8017E664;
constexpr u32 gm_8017E6B4 = 0x8017E6B4;
constexpr u32 gm_8017E704 = 0x8017E704;
constexpr u32 gm_8017E738 = 0x8017E738;
constexpr u32 gm_8017E76C = 0x8017E76C;
constexpr u32 gm_8017E7A0 = 0x8017E7A0;
constexpr u32 gm_8017E7FC = 0x8017E7FC;
constexpr u32 gm_GetGameModeStateEnterData = 0x801A427C;
constexpr u32 gm_GetGameModeStateExitData = 0x801A4284;
constexpr u32 gm_SetGameModeStateId = 0x801A428C;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_GetPreviousSceneIndex = 0x801A42B4;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801B06B0 = 0x801B06B0;
constexpr u32 gm_801B0730 = 0x801B0730;
constexpr u32 gm_801B3F40 = 0x801B3F40;
constexpr u32 gm_801B4064 = 0x801B4064;
constexpr u32 gm_801B4170 = 0x801B4170;
constexpr u32 gm_801B4254 = 0x801B4254;
constexpr u32 gm_801B4294 = 0x801B4294;
constexpr u32 gm_801B42E8 = 0x801B42E8;
constexpr u32 gm_801B4350 = 0x801B4350;
constexpr u32 gm_801B4408 = 0x801B4408;
constexpr u32 gm_801B4430 = 0x801B4430;
constexpr u32 gm_801B44A0 = 0x801B44A0;
constexpr u32 gm_801B45A4 = 0x801B45A4;
constexpr u32 gm_801B461C = 0x801B461C;
constexpr u32 gm_801B4684 = 0x801B4684;
constexpr u32 gm_801B4768 = 0x801B4768;
constexpr u32 gm_801B47FC = 0x801B47FC;
constexpr u32 gm_801B4860 = 0x801B4860;
constexpr u32 gm_801B4974 = 0x801B4974;
constexpr u32 gm_801B4B28 = 0x801B4B28;
constexpr u32 gm_801B4C5C = 0x801B4C5C;
constexpr u32 gm_801B4D34 = 0x801B4D34;
constexpr u32 gm_801B4DAC = 0x801B4DAC;
constexpr u32 gm_801B4E58 = 0x801B4E58;
constexpr u32 gm_801B4EB8 = 0x801B4EB8;
constexpr u32 gm_801B4F44 = 0x801B4F44;
constexpr u32 gm_801B4FCC = 0x801B4FCC;
constexpr u32 gm_801B5078 = 0x801B5078;
constexpr u32 gm_801B50C4 = 0x801B50C4;
constexpr u32 gm_801B518C = 0x801B518C;
constexpr u32 gm_Mode_Adventure_OnInit = 0x801B51CC;
constexpr u32 gm_Mode_Adventure_OnLoad = 0x801B5214;
constexpr u32 Ground_801C5A28 = 0x801C5A28;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 gm_803DE650 = 0x803DE650;  // the adventure's stage entries
constexpr u32 gm_80490910 = 0x80490910;  // stage clear flags, one per entry
constexpr u32 gm_804D68D8 = 0x804D68D8;
}  // namespace at

namespace sp = single_player_mode;
namespace ms = match_start;

// AdventureSelection, in the save block.
namespace selection {
constexpr u32 kind = 0;
constexpr u32 count = 1;
constexpr u32 colour = 2;
constexpr u32 level = 3;
constexpr u32 name = 4;
constexpr u32 start_stage = 5;
}  // namespace selection

// AdventureStageEntry, 16 bytes; the next entry's index 255 ends the run.
namespace stage {
constexpr u32 kSize = 16;
constexpr u32 flags = 1;       // u8
constexpr u32 word2 = 2;       // u16
constexpr u32 half4 = 4;       // u16
constexpr u32 key = 6;         // u16, the stage's sound bank
constexpr u32 byte8 = 8;       // u8
constexpr u32 byte9 = 9;       // u8
constexpr u32 opponents = 10;  // three u8 kinds
constexpr u32 extras = 13;     // three u8
// Byte 0 of the following entry, reached from the current entry's address. The table therefore
// needs its closing entry with index 255 after the last stage.
constexpr u32 next_index = kSize;
constexpr u8 kStageRules = 0x08;
constexpr u8 kEnd = 255;
}  // namespace stage

// Select-screen exit record.
constexpr u32 kExitCode = 3;
constexpr u8 kLeaveMode = 2;

// Exit data of a match scene.
namespace match_exit {
constexpr u32 clock = 4;        // u32
constexpr u32 stage_value = 8;  // u32
constexpr u32 extra_step = 16;  // u8
constexpr u32 frames = 20;      // u32
constexpr u32 kept_count = 108;  // u8
}  // namespace match_exit

constexpr u32 kStatsSize = 128;
constexpr u32 kStageCount = 46;
constexpr u32 kFirstScene = 112;
constexpr u32 kNoKind = 33;
constexpr u32 kNoName = 120;
constexpr u32 kStartCount = 3;
constexpr u32 kAltKind = 18, kAltFormKind = 19;
constexpr u32 kMainMenu = 1;
constexpr u32 kEndScene = 105;
constexpr u32 kEndingMode = 22;
constexpr u32 kSelectVariant = 12;
constexpr u32 kSplashBanks = 28;
constexpr u32 kBankSet = 12;
constexpr u32 kBankKind = 4;
// Two bits, one in each half of the mask: bit 33 and bit 14.
constexpr u64 kBankKindExtra = 0x0000000200004000ull;
constexpr u32 kRushScene = 2;
constexpr u32 kBonusKind = 7;
constexpr u32 kSpecialKind = 20;
constexpr u32 kSpecialChance = 100, kSpecialBelow = 33;
constexpr u32 kTinyScene = 32;
constexpr u64 kItemMask = 128;
constexpr u8 kItemSetting = 4;
constexpr u32 kAbsent = 3;
constexpr u32 kComputer = 1;
constexpr u32 kGiantScale = 0x3FB33333;  // 1.4
constexpr f64 kHalf = 0.5;

// Run record words of the parameter accessors that the stage's 1P match
// record reads.
constexpr u32 kSlotAtFour = 104, kSlotAtTwo = 100, kSlotGroupByte = 76;

// Match rules words the stage callbacks fill.
constexpr u32 kRulesItemSetting = 11;
constexpr u32 kRulesItemMask = 32;
constexpr u32 kRulesMatchCallback = 68;
constexpr u32 kRulesFrameCallback = 80;

// Frame locals of the colour look-ups.
constexpr u32 kKindList = 12, kColourList = 16;          // gm_801B45A4
constexpr u32 kSpecialColours = 12, kSpecialKinds = 16;  // gm_801B4DAC

// Entry 0 is the human; the stage variants below start their loops at 1 to reach the others.
u32 player_entry(u32 e, u32 i) { return e + ms::players + ms::player::kSize * i; }

// Turns a stage entry's address into its table index and uses that for the flag array: an entry
// 0x30 bytes into the table is index 3 and owns flag byte 3. The address must come from the stage
// table.
u32 clear_flag(u32 st) { return at::gm_80490910 + u32(i32(st - at::gm_803DE650) / i32(stage::kSize)); }

// These wrappers pass on the calling function's address and a site number. K matters when one
// guest function makes the same call more than once, and each such call then needs its own number.
template <u32 Self, u32 K = rt::kSoleSite>
u32 enter_data(Cpu& cpu, u32 entry) {
  return call_from<Self, at::gm_GetGameModeStateEnterData, K>(cpu, {entry});
}
template <u32 Self, u32 K = rt::kSoleSite>
u32 exit_data(Cpu& cpu, u32 entry) {
  return call_from<Self, at::gm_GetGameModeStateExitData, K>(cpu, {entry});
}
template <u32 Self, u32 K = rt::kSoleSite>
u32 run_data(Cpu& cpu) {
  return call_from<Self, at::gm_GetAdventureData, K>(cpu);
}
template <u32 Self, u32 K = rt::kSoleSite>
u32 saved_selection(Cpu& cpu) {
  return call_from<Self, at::gmMainLib_8015CDD4, K>(cpu);
}
// Byte 0 of the scene entry is the scene id, and the guest look-up turns it into the address of
// the stage entry.
template <u32 Self, u32 K = rt::kSoleSite>
u32 stage_entry(Cpu& cpu, u32 entry) {
  return call_from<Self, at::gm_8017E4C4, K>(cpu, {rt::read8(cpu, entry)});
}

// Sign-extends as the guest does, so 0xFF is passed as 0xFFFFFFFF rather than 255.
u32 signed_byte(Cpu& cpu, u32 addr) { return u32(i32(i8(rt::read8(cpu, addr)))); }

// The player's kind, the alternate form standing in for kind 18.
u32 player_kind(Cpu& cpu, u32 d) {
  const u32 k = rt::read8(cpu, d + sp::fighter_kind);
  // The form flag matters for kind 18 alone; other kinds pass through whatever it holds.
  return k == kAltKind && rt::read8(cpu, d + sp::alt_form) != 0 ? kAltFormKind : k;
}

// ---- stage Prep callbacks ----

u64 bank_mask(Cpu& cpu) { return u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4]; }

// The stage splash: its enter data and the sound banks of everyone in it.
void gm_801B3F40(Cpu& cpu) {
  constexpr u32 self = at::gm_801B3F40;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 e = enter_data<self>(cpu, entry);
  const u32 st = stage_entry<self>(cpu, entry);
  const u32 d = run_data<self>(cpu);
  // Records the running scene in the run record. gm_801B47FC later puts its own value in the same
  // field.
  rt::write8(cpu, d + sp::scene_id, rt::read8(cpu, entry));
  rt::write8(cpu, e + 1, u8(call_from<self, at::gm_8017BE84>(cpu, {rt::read8(cpu, entry)})));
  rt::write16(cpu, e + 2, rt::read16(cpu, st + stage::key));
  rt::write8(cpu, e + 0, rt::read8(cpu, d + sp::port));
  call_from<self, at::lbAudioAx_80026E84, 0>(cpu, {signed_byte(cpu, d + sp::fighter_kind)});
  // The 64-bit mask comes back in r3 and r4 and must be taken before the next guest call replaces
  // them. Later results are OR-ed in, so a bank needed by several fighters is asked for once.
  u64 mask = bank_mask(cpu);
  for (u32 i = 0; i < 3; ++i) {
    // Allies are 12 bytes apart, and kind 33 marks an empty place.
    const u32 k = rt::read8(cpu, d + sp::allies + 12 * i);
    if (k == kNoKind) continue;
    call_from<self, at::lbAudioAx_80026E84, 1>(cpu, {u32(i32(i8(k)))});
    mask |= bank_mask(cpu);
  }
  for (u32 i = 0; i < 3; ++i) {
    const u32 k = rt::read8(cpu, st + stage::opponents + i);
    if (k == kNoKind) continue;
    call_from<self, at::lbAudioAx_80026E84, 2>(cpu, {u32(i32(i8(k)))});
    mask |= bank_mask(cpu);
    // An opponent of kind 4 needs two banks beyond those its own look-up returns.
    if (k == kBankKind) mask |= kBankKindExtra;
  }
  call_from<self, at::lbAudioAx_80026EBC>(cpu, {rt::read16(cpu, st + stage::key)});
  mask |= bank_mask(cpu);
  call_from<self, at::lbAudioAx_80026F2C>(cpu, {kSplashBanks});
  // The registers are loaded after the preceding call, which would overwrite them. A 64-bit
  // argument following r3 goes in the pair r5 and r6 under the PowerPC calling convention, so r4
  // is passed over.
  cpu.regs.gpr[3] = kBankSet;
  cpu.regs.gpr[5] = u32(mask >> 32);
  cpu.regs.gpr[6] = u32(mask);
  call_from<self, at::lbAudioAx_8002702C>(cpu);
  call_from<self, at::lbAudioAx_80027168>(cpu);
}

// The base Prep of a stage match: the stage entry into the run record and
// the shared 1P match set-up.
void gm_801B4064(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4064;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 e = enter_data<self>(cpu, entry);
  const u32 st = stage_entry<self, 0>(cpu, entry);
  const u32 d = run_data<self>(cpu);
  // Zero in this halfword selects the other form of the set-up: the call below gets its low byte,
  // a flag for nonzero and a flag for zero. A value of 5 gives 5, 1, 0 and a value of 0 gives 0,
  // 0, 1.
  const u32 h = rt::read16(cpu, st + stage::half4);
  // The run record takes the stage's settings before the shared set-up, which receives that record
  // as its second argument.
  rt::write8(cpu, d + sp::stage_flags, rt::read8(cpu, st + stage::flags));
  rt::write8(cpu, d + sp::stage_variant, 0);
  rt::write8(cpu, d + sp::stage_byte8, rt::read8(cpu, st + stage::byte8));
  rt::write8(cpu, d + sp::start_byte_6, rt::read8(cpu, st + stage::byte9));
  // Looks up the same entry a second time, as the guest does, under its own site number.
  const u32 st2 = stage_entry<self, 1>(cpu, entry);
  // The flag is 0 until the stage has been played in this run, then 1 or 2 as book_stage_result
  // leaves it.
  const u32 cleared = rt::read8(cpu, clear_flag(st2));
  const u32 n = call_from<self, at::gm_8017E48C>(cpu, {entry}) & 0xFF;
  // Eight arguments fill r3 to r10, so the ninth and tenth go on the stack at +8 and +12. They are
  // written after gm_8017E48C has returned, right before the call that reads them.
  const u32 sp_ = cpu.regs.gpr[1];
  rt::write32(cpu, sp_ + 8, n);
  rt::write32(cpu, sp_ + 12, cleared);
  call_from<self, at::gm_8017CE34>(cpu, {e, d, st + stage::opponents, h & 0xFF, h != 0 ? 1u : 0u, h == 0 ? 1u : 0u,
                                         rt::read16(cpu, st + stage::word2), rt::read16(cpu, st + stage::key)});
  call_from<self, at::gm_LoadRumbleEnabled>(cpu, {e});
  // Installed after the shared set-up has filled the rules, so that can't replace it. Stages
  // without flag 0x08 keep whatever callback the set-up chose.
  if (rt::read8(cpu, st + stage::flags) & stage::kStageRules) rt::write32(cpu, e + kRulesMatchCallback, at::gm_8017C838);
}

template <u32 Self>
void base_prep(Cpu& cpu, u32 entry) {
  // Goes through the guest address rather than calling the C++ function directly. Variants that
  // adjust the match make their changes after this call, because the shared set-up fills the same
  // enter data.
  call_from<Self, at::gm_801B4064>(cpu, {entry});
}

void gm_801B461C(Cpu& cpu) {
  constexpr u32 self = at::gm_801B461C;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  base_prep<self>(cpu, entry);
  // Scene 2 is the one gm_801B44A0 picks when the clock's last digit is 2. Arriving from any other
  // scene leaves the base set-up as it is.
  if ((call_from<self, at::gm_GetPreviousSceneIndex>(cpu) & 0xFF) != kRushScene) return;
  const u32 e = enter_data<self>(cpu, entry);
  const u32 d = run_data<self>(cpu);
  const u32 p1 = player_entry(e, 1);
  // Replaces the first opponent with kind 7 and its fixed costume. The run's flag remembers the
  // swap; gm_Mode_Adventure_OnLoad clears it for a new run.
  rt::write8(cpu, p1 + ms::player::character_kind, kBonusKind);
  rt::write8(cpu, p1 + ms::player::costume, rt::read8(cpu, at::gm_804D68D8 + 3));
  rt::write8(cpu, d + sp::adventure::special_opponent, 1);
}

// Computer players at half size.
void gm_801B4768(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4768;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = enter_data<self>(cpu, entry);
  base_prep<self>(cpu, entry);
  // Entry 0 is passed over, so the human keeps full size.
  for (u32 i = 1; i <= 3; ++i) {
    const u32 p = player_entry(e, i);
    if (rt::read8(cpu, p + ms::player::slot_type) != kComputer) continue;
    // Scales what the base set-up stored instead of setting a fixed size, so 1.0 becomes 0.5 and
    // an already scaled opponent is halved again. This has to follow base_prep.
    store_f32(cpu, p + ms::player::model_scale, ppc::fmuls(f32_at(cpu, p + ms::player::model_scale), kHalf));
  }
}

void gm_801B47FC(Cpu& cpu) {
  constexpr u32 self = at::gm_801B47FC;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 e = enter_data<self>(cpu, entry);
  const u32 d = run_data<self>(cpu);
  base_prep<self>(cpu, entry);
  // The per-frame callback is set after base_prep so the shared set-up can't replace it.
  rt::write32(cpu, e + kRulesFrameCallback, at::gm_8017E7A0);
  // Reports scene 32 in the run record whatever the scene entry's own id is.
  rt::write8(cpu, d + sp::scene_id, kTinyScene);
}

// The opponent of the stage, or the special one with a chance of 34 in 100
// once it is unlocked.
void gm_801B4D34(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4D34;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = run_data<self>(cpu);
  const u32 st = stage_entry<self>(cpu, entry);
  // While the kind is locked the first test fails and no random number is drawn, so the generator
  // doesn't advance. A draw from 0 to 99 at or below 33 covers 34 values.
  if (call_from<self, at::gm_IsCKindUnlocked>(cpu, {kSpecialKind}) != 0 &&
      i32(call_from<self, at::TUL_Randi>(cpu, {kSpecialChance})) <= i32(kSpecialBelow)) {
    // The choice is kept in the run record because gm_801B4DAC needs it in a later scene.
    rt::write8(cpu, d + sp::adventure::chosen_opponent, kSpecialKind);
    return;
  }
  rt::write8(cpu, d + sp::adventure::chosen_opponent, rt::read8(cpu, st + stage::opponents));
}

// The drawn special opponent as player 1, in a colour apart from the
// player's.
void gm_801B4DAC(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4DAC;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 d = run_data<self>(cpu);
  const u32 e = enter_data<self>(cpu, entry);
  base_prep<self>(cpu, entry);
  // Without the special draw, the opponent the base set-up took from the stage table stands.
  if (rt::read8(cpu, d + sp::adventure::chosen_opponent) != kSpecialKind) return;
  // Both lists live in this function's own frame, so their addresses are taken after frame_enter.
  const u32 kinds = cpu.regs.gpr[1] + kSpecialKinds, colours = cpu.regs.gpr[1] + kSpecialColours;
  const u32 p1 = player_entry(e, 1);
  // The colour table works on three kinds, and 33 fills the unused places.
  rt::write8(cpu, kinds + 0, kSpecialKind);
  rt::write8(cpu, kinds + 1, kNoKind);
  rt::write8(cpu, kinds + 2, kNoKind);
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, colours + i, 0);
  rt::write8(cpu, colours, 0);
  // The colour chosen by the base set-up is the starting point; the table call may change it to
  // avoid the player's.
  rt::write8(cpu, colours, rt::read8(cpu, p1 + ms::player::costume));
  call_from<self, at::gmRegSetupEnemyColorTable>(
      cpu, {signed_byte(cpu, d + sp::fighter_kind), rt::read8(cpu, d + sp::costume), kinds, colours});
  // Written after the colour look-up, so kind and costume change together.
  rt::write8(cpu, p1 + ms::player::character_kind, kSpecialKind);
  rt::write8(cpu, p1 + ms::player::costume, rt::read8(cpu, colours));
}

void gm_801B4E58(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4E58;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  run_data<self>(cpu);
  const u32 e = enter_data<self>(cpu, entry);
  base_prep<self>(cpu, entry);
  // One item bit, bit 7, in a 64-bit mask. It and the setting below override what the shared
  // set-up put in the rules, so both follow base_prep.
  rt::write64(cpu, e + kRulesItemMask, kItemMask);
  rt::write8(cpu, e + kRulesItemSetting, kItemSetting);
}

// Until kind 7 is unlocked, opponents of that kind take no part.
void gm_801B4EB8(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4EB8;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = enter_data<self>(cpu, entry);
  base_prep<self>(cpu, entry);
  // Once the kind is unlocked, the match runs with the opponents of the stage table unchanged.
  if (call_from<self, at::gm_IsCKindUnlocked>(cpu, {kBonusKind}) != 0) return;
  for (u32 i = 1; i <= 3; ++i) {
    const u32 p = player_entry(e, i);
    // The entry keeps its character and is switched off by slot type 3 alone.
    if (rt::read8(cpu, p + ms::player::character_kind) == kBonusKind) rt::write8(cpu, p + ms::player::slot_type, kAbsent);
  }
}

// Giant computer players, and the in-time check at the stage's end.
void gm_801B4F44(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4F44;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = enter_data<self>(cpu, entry);
  base_prep<self>(cpu, entry);
  for (u32 i = 1; i <= 3; ++i) {
    const u32 p = player_entry(e, i);
    // Stores the float's bit pattern and replaces the scale outright, unlike gm_801B4768, which
    // scales the value already there.
    if (rt::read8(cpu, p + ms::player::slot_type) == kComputer) rt::write32(cpu, p + ms::player::model_scale, kGiantScale);
  }
  // Set even if no computer player was found.
  rt::write32(cpu, e + kRulesFrameCallback, at::gm_8017E7FC);
}

// The stage's 1P match record, from the run record's parameter accessors.
// Runs in its caller's frame; K is the caller's site of gm_8017E4C4.
template <u32 Self, u32 K>
void start_stage_match(Cpu& cpu, u32 entry, u32 d) {
  // Reduced to its low byte before it is handed to the accessors.
  const u32 n = call_from<Self, at::gm_8017E48C>(cpu, {entry}) & 0xFF;
  const u32 st = stage_entry<Self, K>(cpu, entry);
  // Arguments are loaded again before each accessor, because the previous guest call may have
  // changed the registers.
  set_args(cpu, {n, rt::read8(cpu, d + sp::difficulty)});
  // Called through the pointer stored in the run record, so gm_Mode_Adventure_OnLoad must have run
  // first.
  call_pointer_from<Self, 0>(cpu, rt::read32(cpu, d + kSlotAtFour));
  // A float result comes back in f1 and is copied out before the next call overwrites it.
  const f64 a = cpu.regs.fpr[1].ps0;
  set_args(cpu, {n, rt::read8(cpu, d + sp::difficulty)});
  call_pointer_from<Self, 1>(cpu, rt::read32(cpu, d + kSlotAtTwo));
  const f64 b = cpu.regs.fpr[1].ps0;
  const u32 c = call_from<Self, at::gm_8017BE8C>(cpu, {st + stage::opponents});
  // This accessor takes a third argument, and its result is an integer in r3.
  set_args(cpu, {n, rt::read8(cpu, d + sp::difficulty), 0});
  call_pointer_from<Self, 2>(cpu, rt::read32(cpu, d + kSlotGroupByte));
  const u32 e = cpu.regs.gpr[3] & 0xFF;
  const u32 stack[] = {1, rt::read8(cpu, d + sp::fighter_kind), rt::read8(cpu, d + sp::costume), e,
                       rt::read16(cpu, st + stage::half4), c, 1, 0, 1};
  // With r3 to r10 taken, the nine remaining arguments go on the stack from +8 to +40. They land
  // in the caller's frame, so any caller needs a frame with room for them; both callers here use
  // 104 bytes.
  for (u32 i = 0; i < 9; ++i) rt::write32(cpu, cpu.regs.gpr[1] + 8 + 4 * i, stack[i]);
  const f64 fb = float_argument(b), fa = float_argument(a);
  // The order is the reverse of the calls above: the second result goes in f1 and the first in f2.
  cpu.regs.fpr[1] = {fb, fb};
  cpu.regs.fpr[2] = {fa, fa};
  call_from<Self, at::gm_8016A22C>(
      cpu, {rt::read8(cpu, st + stage::opponents), rt::read8(cpu, st + stage::opponents + 1),
            rt::read8(cpu, st + stage::opponents + 2), rt::read8(cpu, st + stage::extras),
            rt::read8(cpu, st + stage::extras + 1), rt::read8(cpu, st + stage::extras + 2), 1, 0});
  // Tells gm_801B4B28 that the record is already started, so it doesn't start it again.
  rt::write8(cpu, d + sp::queue_set_up, 1);
}

// The stage intro: the player, and the stage's 1P match record started.
void gm_801B4974(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4974;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 104);
  enter_data<self, 0>(cpu, entry);
  run_data<self, 0>(cpu);
  const u32 e = enter_data<self, 1>(cpu, entry);
  const u32 s = saved_selection<self>(cpu);
  const u32 d = run_data<self, 1>(cpu);
  // The kind comes from the run record, so a change of form shows here; the colour comes from the
  // saved selection.
  rt::write8(cpu, e + 0, u8(player_kind(cpu, d)));
  rt::write8(cpu, e + 1, rt::read8(cpu, s + selection::colour));
  const u32 st = stage_entry<self, 0>(cpu, entry);
  // Addresses are fetched before the match record is started, but their bytes are read afterwards
  // and so reflect what that call left there.
  const u32 l = call_from<self, at::gm_80169520>(cpu);
  const u32 m = call_from<self, at::gm_80169540>(cpu);
  start_stage_match<self, 1>(cpu, entry, d);
  rt::write8(cpu, e + 3, rt::read8(cpu, l));
  const u32 t = rt::read16(cpu, st + stage::half4);
  // The halfword is a one-based position, and the three bytes ending at it are copied: a value of
  // 5 takes offsets 3, 4 and 2, in that order. A value of 3 is the smallest that stays at or above
  // m.
  rt::write8(cpu, e + 4, rt::read8(cpu, m + t - 2));
  rt::write8(cpu, e + 5, rt::read8(cpu, m + t - 1));
  rt::write8(cpu, e + 6, rt::read8(cpu, m + t - 3));
}

void gm_801B4B28(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4B28;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 d = run_data<self>(cpu);
  // After the intro scene the record is already started. Otherwise this Prep starts it itself, so
  // the stage also works when it is entered without the intro.
  if (rt::read8(cpu, d + sp::queue_set_up) != 1) {
    call_from<self, at::gm_80169520>(cpu);
    call_from<self, at::gm_80169540>(cpu);
    start_stage_match<self, 0>(cpu, entry, d);
  }
  // Comes after the match record in both cases, since the base set-up is needed whether or not the
  // intro ran.
  base_prep<self>(cpu, entry);
}

// ---- stage Decide callbacks ----

// The stage's clear flag and the shared 1P result evaluation; nonzero when
// the caller chooses what follows.
template <u32 Self>
u32 book_stage_result(Cpu& cpu, u32 entry, u32 x, u32 d) {
  // Nonzero books the stage as 2 and zero as 1. Both differ from the 0 of a stage not yet played,
  // and gm_801B4064 passes the value on if the stage is played again.
  const u32 w = rt::read32(cpu, x + match_exit::stage_value);
  const u32 st = stage_entry<Self, 0>(cpu, entry);
  rt::write8(cpu, clear_flag(st), w != 0 ? 2 : 1);
  // Zero means the shared evaluation has already settled what follows, so callers that pick a
  // scene stop there.
  return call_from<Self, at::gm_8017D7AC>(cpu, {x, d, kEndScene});
}

// After the last stage of the table the run is booked and the ending follows.
template <u32 Self, u32 K>
void stage_decide(Cpu& cpu, u32 entry) {
  const u32 x = exit_data<Self, K>(cpu, entry);
  const u32 d = run_data<Self, K>(cpu);
  // Nothing is chosen after a result the shared evaluation has handled; doing so would override
  // its decision.
  if (book_stage_result<Self>(cpu, entry, x, d) == 0) return;
  const u32 st = stage_entry<Self, 1>(cpu, entry);
  // With another stage after this one, the mode's ordinary order of scenes applies.
  if (rt::read8(cpu, st + stage::next_index) != stage::kEnd) return;
  const u32 s = saved_selection<Self>(cpu);
  call_from<Self, at::gm_8017CBAC>(cpu, {d, s, kEndingMode});
}

// The plain Decide for stages without a rule of their own.
void gm_801B4170(Cpu& cpu) {
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  stage_decide<at::gm_801B4170, rt::kSoleSite>(cpu, entry);
}

// Books the result and drops the return value: no scene is chosen, and the end of the table isn't
// checked.
void gm_801B4FCC(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4FCC;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 x = exit_data<self>(cpu, entry);
  const u32 d = run_data<self>(cpu);
  book_stage_result<self>(cpu, entry, x, d);
}

// The clock's last digit picks the next scene.
void gm_801B44A0(Cpu& cpu) {
  constexpr u32 self = at::gm_801B44A0;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 x = exit_data<self>(cpu, entry);
  const u32 d = run_data<self>(cpu);
  if (book_stage_result<self>(cpu, entry, x, d) == 0) return;
  const u32 t = rt::read32(cpu, x + match_exit::clock);
  // 60 is a multiple of 10, so the minutes don't affect the digit: a clock of 72 leaves 12, then
  // 2, and goes to scene 2, while 125 leaves 5 and goes to scene 3.
  call_from<self, at::gm_SetNextGameModeStateId>(cpu, {(t % 60) % 10 == 2 ? 2u : 3u});
}

void gm_801B4684(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4684;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 x = exit_data<self>(cpu, entry);
  const u32 d = run_data<self>(cpu);
  if (book_stage_result<self>(cpu, entry, x, d) == 0) return;
  // At 60 frames a second the limit is 61 seconds, so a time still shown as 1:00 counts: 3659
  // frames set the flag and 3660 clear it. When the shared evaluation returned zero, the flag
  // keeps its old value.
  rt::write8(cpu, d + sp::adventure::result_flag_75, rt::read32(cpu, x + match_exit::frames) < 3660 ? 1 : 0);
}

void gm_801B4C5C(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4C5C;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 x = exit_data<self>(cpu, entry);
  const u32 d = run_data<self>(cpu);
  if (book_stage_result<self>(cpu, entry, x, d) == 0) return;
  // 1860 frames are 31 seconds at 60 a second. From there on scene 40 is next; a faster finish
  // follows the ordinary order.
  if (rt::read32(cpu, x + match_exit::frames) >= 1860) call_from<self, at::gm_SetNextGameModeStateId>(cpu, {40});
}

void gm_801B4860(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4860;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 x = exit_data<self, 0>(cpu, entry);
  // The exit data is adjusted before stage_decide, because the evaluation there receives the same
  // record.
  if (rt::read8(cpu, x + match_exit::extra_step) == 1) {
    rt::write8(cpu, x + match_exit::kept_count, u8(rt::read8(cpu, x + match_exit::kept_count) + 1));
  } else {
    const u32 d = run_data<self, 0>(cpu);
    // Set here and not cleared again by this callback.
    rt::write8(cpu, d + sp::adventure::result_flag_76, 1);
  }
  // Exit and run data were already fetched at site 0, so the shared part uses site 1.
  stage_decide<self, 1>(cpu, entry);
}

// Keeping the count the match started with sets the run's flag; a count of
// 128 or more never matches (the exit byte is read signed).
void gm_801B50C4(Cpu& cpu) {
  constexpr u32 self = at::gm_801B50C4;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 x = exit_data<self>(cpu, entry);
  // Both calls fetch the run record, each under its own site number as in the guest.
  const u32 d = run_data<self, 0>(cpu);
  const u32 d2 = run_data<self, 1>(cpu);
  if (rt::read8(cpu, d2 + sp::stocks) == signed_byte(cpu, x + match_exit::kept_count))
    rt::write8(cpu, d2 + sp::adventure::result_flag_78, 1);
  book_stage_result<self>(cpu, entry, x, d);
}

// ---- selection and bookkeeping scenes ----

void gm_801B4254(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4254;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = enter_data<self>(cpu, entry);
  const u32 d = run_data<self>(cpu);
  call_from<self, at::gm_8017C9A8>(cpu, {e, d, 0});
}

// The counterpart of gm_801B4254 after the scene, with the same 0; it also gets the saved
// selection.
void gm_801B4294(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4294;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 x = exit_data<self>(cpu, entry);
  const u32 s = saved_selection<self>(cpu);
  const u32 d = run_data<self>(cpu);
  call_from<self, at::gm_8017CA38>(cpu, {x, d, s, 0});
}

void gm_801B42E8(Cpu& cpu) {
  constexpr u32 self = at::gm_801B42E8;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = enter_data<self>(cpu, entry);
  const u32 s = saved_selection<self>(cpu);
  const u32 d = run_data<self>(cpu);
  // Fits gm_801B06B0's r3 to r10: the byte 12, then character, stocks, costume, name, level and
  // slot. Port 2 is therefore stored there as human slot 3. The sign extension has no effect on
  // the result, since that function keeps the low bytes.
  call_from<self, at::gm_801B06B0>(
      cpu, {e, kSelectVariant, signed_byte(cpu, s + selection::kind), signed_byte(cpu, s + selection::count),
            signed_byte(cpu, s + selection::colour), rt::read8(cpu, s + selection::name),
            rt::read8(cpu, s + selection::level), rt::read8(cpu, d + sp::port)});
}

// Leaving the select screen ends the mode; a choice starts the run at its
// start stage.
void gm_801B4350(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4350;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 x = exit_data<self>(cpu, entry);
  const u32 s = saved_selection<self>(cpu);
  const u32 d = run_data<self>(cpu);
  // Returns before the choice is read, so leaving the screen keeps the saved selection and the run
  // record as they were.
  if (rt::read8(cpu, x + kExitCode) == kLeaveMode) {
    call_from<self, at::gm_ChangeGameModeAfterCurrentScene>(cpu, {kMainMenu});
    return;
  }
  // Passes five addresses inside the save block, and gm_801B0730 writes the chosen entry's kind,
  // stocks, costume, name and level straight there. `s` itself is the kind's address, as its
  // offset is 0.
  call_from<self, at::gm_801B0730>(cpu, {x, s, s + selection::count, s + selection::colour, s + selection::name,
                                         s + selection::level});
  // The run gets its own copy from the updated save block, so these lines must follow the
  // read-back.
  rt::write8(cpu, d + sp::fighter_kind, rt::read8(cpu, s + selection::kind));
  rt::write8(cpu, d + sp::costume, rt::read8(cpu, s + selection::colour));
  rt::write8(cpu, d + sp::difficulty, rt::read8(cpu, s + selection::level));
  rt::write8(cpu, d + sp::stocks, rt::read8(cpu, s + selection::count));
  rt::write8(cpu, d + sp::name_index, rt::read8(cpu, s + selection::name));
  // Each start stage covers eight scene ids: 0 starts at scene 0, 2 at scene 16 and 5 at scene 40.
  // The id is cut to one byte.
  call_from<self, at::gm_SetNextGameModeStateId>(cpu, {u32(rt::read8(cpu, s + selection::start_stage) << 3) & 0xFF});
  call_from<self, at::gm_80168F88>(cpu);
}

void gm_801B4430(Cpu& cpu) {
  constexpr u32 self = at::gm_801B4430;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 e = enter_data<self>(cpu, entry);
  const u32 s = saved_selection<self>(cpu);
  const u32 d = run_data<self>(cpu);
  // Writes the same two bytes as gm_801B4974 does, without starting a match record.
  rt::write8(cpu, e + 0, u8(player_kind(cpu, d)));
  rt::write8(cpu, e + 1, rt::read8(cpu, s + selection::colour));
}

// Colours of the two fixed opponents apart from the player's.
void gm_801B45A4(Cpu& cpu) {
  constexpr u32 self = at::gm_801B45A4;
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 e = enter_data<self>(cpu, entry);
  const u32 d = run_data<self>(cpu);
  // The lists sit in this function's frame; the colour call reads the kinds and leaves its results
  // in the colours.
  const u32 kinds = cpu.regs.gpr[1] + kKindList, colours = cpu.regs.gpr[1] + kColourList;
  for (u32 i = 0; i < 3; ++i) rt::write8(cpu, colours + i, 0);
  rt::write8(cpu, colours, 0);
  // The order matters: the colour for kind 8 goes to byte 1 of the enter data and the one for kind
  // 7 to byte 3.
  rt::write8(cpu, kinds + 0, 8);
  rt::write8(cpu, kinds + 1, 7);
  rt::write8(cpu, kinds + 2, kNoKind);
  call_from<self, at::gmRegSetupEnemyColorTable>(
      cpu, {signed_byte(cpu, d + sp::fighter_kind), rt::read8(cpu, d + sp::costume), kinds, colours});
  rt::write8(cpu, e + 1, rt::read8(cpu, colours));
  rt::write8(cpu, e + 3, rt::read8(cpu, colours + 1));
}

// Unless the stage was cleared in time, the run is booked and the ending
// follows.
void gm_801B5078(Cpu& cpu) {
  constexpr u32 self = at::gm_801B5078;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = run_data<self>(cpu);
  // A set flag leaves the run open, and the mode moves on to its next scene.
  if (rt::read8(cpu, d + sp::adventure::time_flag) != 0) return;
  const u32 s = saved_selection<self>(cpu);
  call_from<self, at::gm_8017CBAC>(cpu, {d, s, kEndingMode});
}

// The same ending as in gm_801B5078, but without any condition.
void gm_801B518C(Cpu& cpu) {
  constexpr u32 self = at::gm_801B518C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = run_data<self>(cpu);
  const u32 s = saved_selection<self>(cpu);
  call_from<self, at::gm_8017CBAC>(cpu, {d, s, kEndingMode});
}

// Gives the saved selection its starting values: no character yet, three stocks, lowest level, no
// name and the first stage. It works on the save block alone; the run record is prepared in
// gm_Mode_Adventure_OnLoad.
void gm_Mode_Adventure_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 s = saved_selection<at::gm_Mode_Adventure_OnInit>(cpu);
  rt::write8(cpu, s + selection::kind, kNoKind);
  rt::write8(cpu, s + selection::colour, 0);
  rt::write8(cpu, s + selection::count, kStartCount);
  rt::write8(cpu, s + selection::level, 0);
  rt::write8(cpu, s + selection::name, kNoName);
  rt::write8(cpu, s + selection::start_stage, 0);
}

// A fresh run record, no stage cleared, the parameter accessors installed,
// and the mode starts at its select screen.
void gm_Mode_Adventure_OnLoad(Cpu& cpu) {
  constexpr u32 self = at::gm_Mode_Adventure_OnLoad;
  // Pairs of run record offset and guest function. start_stage_match calls the ones at 0x4C, 0x64
  // and 0x68 through the record.
  constexpr u32 kAccessors[][2] = {
      {0x48, at::gm_8017E500}, {0x4C, at::gm_8017E5C8}, {0x50, at::gm_8017E630}, {0x54, at::gm_8017E5FC},
      {0x64, at::gm_8017E528}, {0x68, at::gm_8017E578}, {0x58, at::gm_8017E704}, {0x5C, at::gm_8017E76C},
      {0x60, at::gm_8017E738}, {0x6C, at::gm_8017E664}, {0x70, at::gm_8017E6B4},
  };
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 d = run_data<self>(cpu);
  saved_selection<self>(cpu);
  call_from<self, at::gm_8017C984>(cpu, {d});
  // Clears the first 128 bytes, which include the accessor slots up to 0x70, so the accessors have
  // to be installed after this.
  call_from<self, at::memzero>(cpu, {d, kStatsSize});
  rt::write8(cpu, d + sp::adventure::special_opponent, 0);
  // One flag per stage entry. Without this, results from an earlier run would reach gm_801B4064 as
  // if they belonged to the new one.
  for (u32 i = 0; i < kStageCount; ++i) rt::write8(cpu, at::gm_80490910 + i, 0);
  call_from<self, at::gm_8017DB58>(cpu, {d + sp::allies});
  rt::write8(cpu, d + sp::port, u8(call_from<self, at::gm_801677F0>(cpu)));
  for (const auto& [slot, accessor] : kAccessors) rt::write32(cpu, d + slot, accessor);
  // Sets the mode's current state, where the Decide callbacks above set the next one.
  call_from<self, at::gm_SetGameModeStateId>(cpu, {kFirstScene});
  call_from<self, at::gm_80172174>(cpu);
  call_from<self, at::Ground_801C5A28>(cpu);
}

constexpr rt::ReturnKind kNone = rt::return_kind::none;

constexpr Port kPorts[] = {
    {at::gm_801B3F40, gm_801B3F40, kNone},
    {at::gm_801B4064, gm_801B4064, kNone},
    {at::gm_801B4170, gm_801B4170, kNone},
    {at::gm_801B4254, gm_801B4254, kNone},
    {at::gm_801B4294, gm_801B4294, kNone},
    {at::gm_801B42E8, gm_801B42E8, kNone},
    {at::gm_801B4350, gm_801B4350, kNone},
    {at::gm_801B4408, return_to_main_menu, kNone},
    {at::gm_801B4430, gm_801B4430, kNone},
    {at::gm_801B44A0, gm_801B44A0, kNone},
    {at::gm_801B45A4, gm_801B45A4, kNone},
    {at::gm_801B461C, gm_801B461C, kNone},
    {at::gm_801B4684, gm_801B4684, kNone},
    {at::gm_801B4768, gm_801B4768, kNone},
    {at::gm_801B47FC, gm_801B47FC, kNone},
    {at::gm_801B4860, gm_801B4860, kNone},
    {at::gm_801B4974, gm_801B4974, kNone},
    {at::gm_801B4B28, gm_801B4B28, kNone},
    {at::gm_801B4C5C, gm_801B4C5C, kNone},
    {at::gm_801B4D34, gm_801B4D34, kNone},
    {at::gm_801B4DAC, gm_801B4DAC, kNone},
    {at::gm_801B4E58, gm_801B4E58, kNone},
    {at::gm_801B4EB8, gm_801B4EB8, kNone},
    {at::gm_801B4F44, gm_801B4F44, kNone},
    {at::gm_801B4FCC, gm_801B4FCC, kNone},
    {at::gm_801B5078, gm_801B5078, kNone},
    {at::gm_801B50C4, gm_801B50C4, kNone},
    {at::gm_801B518C, gm_801B518C, kNone},
    {at::gm_Mode_Adventure_OnInit, gm_Mode_Adventure_OnInit, kNone},
    {at::gm_Mode_Adventure_OnLoad, gm_Mode_Adventure_OnLoad, kNone},
};
// The look-alike addresses make a misplaced row easy to miss, so the order is checked when the
// code is built.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmadventure
