// The sound-effect start under Playback/Core/Sounds/PreventDuplicateSounds
// and AssignSoundInstanceId: in the playback scene every start is logged
// with its instance id in the frame's slot of the sound log, and a frame
// run again does not start a sound its earlier pass started; the function
// returns the instance id logged then. Neither code calls out or jumps
// within itself but forward, so each runs straight through.
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"
#include "game/patched/variant.h"
#include "game/tu/tulcore__baselib__axdriver/sound_start.h"

namespace korv::game::patched {

namespace {

namespace driver = tu::u_tulcore_baselib_axdriver;

namespace at {
constexpr u32 TUL_AudioSFXStartParam = 0x8038CFF4;
constexpr u32 state_machine = 0x80479D30;
constexpr u32 scene_frame = 0x80479D60;
constexpr u32 playback_state = 0x804D6660;
constexpr u32 vidhigh = 0x804D7788;
}  // namespace at

constexpr const char* kName = "TUL_AudioSFXStartParam";
constexpr u32 kTrackSite = 0x8038D0B0, kCounterSite = 0x8038D224;
constexpr u32 kTrackCompare = 0x2C1A0000;  // cmpwi r26, 0
constexpr u32 kCounterStore = 0x900DC0E8;  // stw r0, -0x3F18(r13)
constexpr u32 kPreventWords = 82, kAssignWords = 46;
constexpr u32 kExit = 0x8038D2A0;
constexpr u32 kPlaybackScene = 0x010E;
constexpr u32 kUnloggedSound = 540000;
// The sound log of the playback state: the ring index, seven slots of the
// current and the previous pass's lists, the latest logged frame.
constexpr u32 kSoundLog = 0x1C, kLatestFrame = 0x70F;  // from the log
constexpr u32 kSlotSize = 0x102, kSlots = 7, kListed = 16, kEntrySize = 8;
constexpr u32 kPreviousCount = 0x81, kPreviousList = 0x82;

constexpr CodeWord kPreventWordsListed[] = {
    {0x0, 0x3C608048},   {0x4, 0x80639D30},   {0x8, 0x5463443E},   {0xC, 0x2C03010E},   {0x10, 0x40820130},
    {0x14, 0x3C600008},  {0x18, 0x60633D60},  {0x1C, 0x7C171800},  {0x20, 0x41820120},  {0x24, 0x7C0802A6},
    {0x28, 0x90010004},  {0x2C, 0x9421FF20},  {0x30, 0xBE8100B0},  {0x34, 0x83EDAFC0},  {0x38, 0x3BDF001C},
    {0x3C, 0x3BA00000},  {0x40, 0x3B800000},  {0x44, 0x7EFBBB78},  {0x48, 0x3C608048},  {0x4C, 0x83439D60},
    {0x50, 0x833E070F},  {0x54, 0x8B1E0000},  {0x58, 0x7C1AC800},  {0x5C, 0x4181001C},  {0x60, 0x7C7AC850},
    {0x64, 0x38630001},  {0x68, 0x7F03C050},  {0x6C, 0x2C180000},  {0x70, 0x40800008},  {0x74, 0x3B180007},
    {0x78, 0x1C780102},  {0x7C, 0x7EDE1A14},  {0x80, 0x3AD60001},  {0x84, 0x3C608048},  {0x88, 0x83439D60},
    {0x8C, 0x7C1AC800},  {0x90, 0x4181003C},  {0x94, 0x8AB60081},  {0x98, 0x38760082},  {0x9C, 0x3A800000},
    {0xA0, 0x7C14A800},  {0xA4, 0x40800028},  {0xA8, 0x80830000},  {0xAC, 0x7C04D800},  {0xB0, 0x40820010},
    {0xB4, 0x83830004},  {0xB8, 0x3BA00001},  {0xBC, 0x48000010},  {0xC0, 0x38630008},  {0xC4, 0x3A940001},
    {0xC8, 0x4BFFFFD8},  {0xCC, 0x88760000},  {0xD0, 0x2C030010},  {0xD4, 0x40800030},  {0xD8, 0x1C830008},
    {0xDC, 0x7C962214},  {0xE0, 0x93640001},  {0xE4, 0x93840005},  {0xE8, 0x38630001},  {0xEC, 0x98760000},
    {0xF0, 0x48000014},  {0x104, 0x2C1D0001}, {0x108, 0x40820028}, {0x10C, 0x7F83E378}, {0x110, 0xBA8100B0},
    {0x114, 0x800100E4}, {0x118, 0x382100E0}, {0x11C, 0x7C0803A6}, {0x120, 0x3D808038}, {0x124, 0x618CD2A0},
    {0x128, 0x7D8903A6}, {0x12C, 0x4E800420}, {0x130, 0xBA8100B0}, {0x134, 0x800100E4}, {0x138, 0x382100E0},
    {0x13C, 0x7C0803A6}};
constexpr CodeWord kAssignWordsListed[] = {
    {0x0, 0x900DC0E8},  {0x4, 0x3C608048},  {0x8, 0x80639D30},  {0xC, 0x5463443E},  {0x10, 0x2C03010E},
    {0x14, 0x408200A0}, {0x18, 0x3C600008}, {0x1C, 0x60633D60}, {0x20, 0x7C171800}, {0x24, 0x41820090},
    {0x28, 0x7C0802A6}, {0x2C, 0x90010004}, {0x30, 0x9421FF20}, {0x34, 0xBE8100B0}, {0x38, 0x83EDAFC0},
    {0x3C, 0x3BDF001C}, {0x40, 0x3C608048}, {0x44, 0x83439D60}, {0x48, 0x833E070F}, {0x4C, 0x8B1E0000},
    {0x50, 0x7C1AC800}, {0x54, 0x4181001C}, {0x58, 0x7C7AC850}, {0x5C, 0x38630001}, {0x60, 0x7F03C050},
    {0x64, 0x2C180000}, {0x68, 0x40800008}, {0x6C, 0x3B180007}, {0x70, 0x1C780102}, {0x74, 0x7EDE1A14},
    {0x78, 0x3AD60001}, {0x7C, 0x88760000}, {0x80, 0x3863FFFF}, {0x84, 0x1C630008}, {0x88, 0x7C961A14},
    {0x8C, 0x80BD000C}, {0x90, 0x90A40005}, {0x94, 0x48000010}, {0xA4, 0xBA8100B0}, {0xA8, 0x800100E4},
    {0xAC, 0x382100E0}, {0xB0, 0x7C0803A6}};
constexpr PatchSite kSites[] = {insert_site(kTrackSite, kPreventWords, kPreventWordsListed),
                                insert_site(kCounterSite, kAssignWords, kAssignWordsListed)};
// The counter's code is the first in the code list, so window 0.
constexpr VariantForm kForm{
    kName, at::TUL_AudioSFXStartParam, 704, {{{kCounterSite, kAssignWords}, {kTrackSite, kPreventWords}}}, 2};

constexpr u32 kAssign = 0, kPrevent = 1;
constexpr u32 at_assign(u32 offset) { return window(kAssign) + offset; }
constexpr u32 at_prevent(u32 offset) { return window(kPrevent) + offset; }

// Whether a code acts: the playback scene, a sound other than 540000.
bool logged_start(Cpu& cpu, u32 sound_id) {
  auto& r = cpu.regs.gpr;
  r[3] = ppc::rlwinm(rt::read32(cpu, at::state_machine), 8, 16, 31);
  ppc::cmpw(cpu.regs, 0, r[3], kPlaybackScene);
  if (r[3] != kPlaybackScene) return false;
  r[3] = kUnloggedSound;
  ppc::cmpw(cpu.regs, 0, sound_id, r[3]);
  return sound_id != r[3];
}

// The log (r30) and its slot of the running frame (r22): the ring index for
// a frame past the latest logged one, else as many slots back as the frame
// is behind it. A frame more than the ring holds behind has no slot (0).
u32 frame_slot(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  r[31] = rt::read32(cpu, at::playback_state);
  r[30] = r[31] + kSoundLog;
  r[26] = rt::read32(cpu, at::scene_frame);
  r[25] = rt::read32(cpu, r[30] + kLatestFrame);
  r[24] = rt::read8(cpu, r[30]);
  ppc::cmpw(cpu.regs, 0, r[26], r[25]);
  if (i32(r[26]) <= i32(r[25])) {
    r[3] = r[25] - r[26] + 1;
    r[24] = r[24] - r[3];
    ppc::cmpw(cpu.regs, 0, r[24], 0);
    if (i32(r[24]) < 0) r[24] += kSlots;
  }
  r[3] = r[24] * kSlotSize;
  r[22] = r[30] + r[3] + 1;
  return i32(r[24]) < 0 ? 0 : r[22];
}

// The compare of the track with 0, or PreventDuplicateSounds before it:
// false when the frame's earlier pass started the sound, r3 its instance.
bool track_check(Cpu& cpu, u32 sound_id, u32 track) {
  Variant v(cpu, kForm);
  auto& r = cpu.regs.gpr;
  if (v.inserted(kPrevent, kTrackCompare)) {
    if (logged_start(cpu, sound_id)) {
      open_stub_frame(cpu);
      r[29] = 0;  // found
      r[28] = 0;  // the instance
      r[27] = sound_id;
      if (const u32 slot = frame_slot(cpu); slot != 0) {
        r[26] = rt::read32(cpu, at::scene_frame);
        ppc::cmpw(cpu.regs, 0, r[26], r[25]);
        if (i32(r[26]) <= i32(r[25])) {  // a frame run again: the earlier pass
          r[21] = rt::read8(cpu, slot + kPreviousCount);
          r[3] = slot + kPreviousList;
          for (r[20] = 0; i32(r[20]) < i32(r[21]); ++r[20], r[3] += kEntrySize) {
            r[4] = rt::read32(cpu, r[3]);
            if (r[4] != r[27]) continue;
            r[28] = rt::read32(cpu, r[3] + 4);
            r[29] = 1;
            break;
          }
        }
        r[3] = rt::read8(cpu, slot);  // logged in this pass
        ppc::cmpw(cpu.regs, 0, r[3], kListed);
        if (i32(r[3]) < i32(kListed)) {
          r[4] = slot + r[3] * kEntrySize;
          rt::write32(cpu, r[4] + 1, r[27]);
          rt::write32(cpu, r[4] + 5, r[28]);
          r[3] += 1;
          rt::write8(cpu, slot, u8(r[3]));
        }
      }
      ppc::cmpw(cpu.regs, 0, r[29], 1);
      if (r[29] == 1) {  // no sound: the earlier instance from the exit
        r[3] = r[28];
        close_stub_frame(cpu);
        r[12] = kExit;
        cpu.regs.ctr = r[12];
        return false;
      }
      close_stub_frame(cpu);
    }
  }
  ppc::cmpw(cpu.regs, 0, track, 0);
  return true;
}

// The store of the instance counter, or AssignSoundInstanceId after it:
// the voice's instance id into the last entry of this pass.
void counter_store(Cpu& cpu, u32 sound_id, u32 voice, u32 counter) {
  Variant v(cpu, kForm);
  rt::write32(cpu, at::vidhigh, counter);
  if (!v.inserted(kAssign, kCounterStore) || !logged_start(cpu, sound_id)) return;
  auto& r = cpu.regs.gpr;
  open_stub_frame(cpu);
  if (const u32 slot = frame_slot(cpu); slot != 0) {
    r[3] = rt::read8(cpu, slot) - 1;
    r[3] *= kEntrySize;
    r[4] = slot + r[3];
    r[5] = rt::read32(cpu, voice + 0x0C);
    rt::write32(cpu, r[4] + 5, r[5]);
  }
  close_stub_frame(cpu);
}

void TUL_AudioSFXStartParam(Cpu& cpu) { driver::start_sound_effect(cpu, track_check, counter_store); }

}  // namespace

namespace rows {
const PatchedFunction TUL_AudioSFXStartParam{kName, kSites, patched::TUL_AudioSFXStartParam,
                                             at::TUL_AudioSFXStartParam};
}  // namespace rows

}  // namespace korv::game::patched
