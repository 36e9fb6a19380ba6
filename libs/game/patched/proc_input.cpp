// The fighter's input proc under the playback and recording codes of its
// three sites: the frame restore (the recorded inputs and raw stick bytes,
// with the full-restore flag also the seed, position, facing, action state
// and percent, and the fighter's set-up on a match's first frame), the
// pre-frame event of a recorded scene, and the raw-stick history with the
// cardinal snap of both sticks and the flick counter. Between the sites the
// variant runs the input proc's own steps.
#include "game/patched/insn.h"
#include "game/patched/rows.h"
#include "game/patched/variant.h"
#include "game/tu/vantor__ft__fighter/proc_input_steps.h"

namespace korv::game::patched {

namespace {

namespace at {
constexpr u32 stub_800055F8 = 0x800055F8;
constexpr u32 stub_80005604 = 0x80005604;
constexpr u32 Camera_8002F3AC = 0x8002F3AC;
constexpr u32 Player_GetPtrForSlot = 0x80031724;
constexpr u32 Player_80032828 = 0x80032828;
constexpr u32 Fighter_procInput = 0x8006AD10;
constexpr u32 Fighter_TakeDamage_8006CC7C = 0x8006CC7C;
constexpr u32 ftPartSetRotX = 0x8007592C;
constexpr u32 ftCamera_UpdateCameraBox = 0x800761C8;
constexpr u32 ftCo_IsCpuControlled = 0x800A2040;
constexpr u32 seed = 0x804D5F90;
}  // namespace at

namespace input = tu::u_vantor_ft_fighter;

constexpr u32 self = at::Fighter_procInput;
// The first two sites are neighbouring instructions, so leaving the restore leads straight into
// the recording site. The event therefore reports the inputs after a restore has replaced them.
constexpr u32 kRestoreSite = 0x8006B0DC, kRecordSite = 0x8006B0E0, kSnapSite = 0x8006B460;
constexpr u32 kRestoreOwn = 0x881F2219;  // lbz r0, 0x2219(r31)
constexpr u32 kRecordOwn = 0x807F065C;   // lwz r3, 0x65C(r31)
constexpr u32 kSnapOwn = 0x887F0678;     // lbz r3, 0x678(r31)
// Each count is one above the span of its list, 149, 91 and 167 words, to take in the branch back.
// The snapping span includes its 15 data words.
constexpr u32 kRestoreWords = 150, kRecordWords = 92, kSnapWords = 168;
// Skipped fighters and full runs all leave through this one address.
constexpr u32 kEpilogue = 0x8006B80C;
constexpr u32 kFrameSize = 120;

// The frame restore, the pre-frame event and the stick snapping, without
// their branches back; the snapping code's data words (+0x04..+0x3C) are
// not listed.
constexpr CodeWord kFrameRestore[] = {
    {0x0, 0x7C0802A6},   {0x4, 0x90010004},   {0x8, 0x9421FF20},   {0xC, 0xBE8100B0},   {0x10, 0x8BBF000C},
    {0x14, 0x7FA3EB78},  {0x18, 0x3D808003},  {0x1C, 0x618C1724},  {0x20, 0x7D8903A6},  {0x24, 0x4E800421},
    {0x28, 0x7C7C1B78},  {0x2C, 0x832DAFC0},  {0x30, 0x83790000},  {0x34, 0x7FE3FB78},  {0x38, 0x3D808000},
    {0x3C, 0x618C55F8},  {0x40, 0x7D8903A6},  {0x44, 0x4E800421},  {0x48, 0x7C741B78},  {0x4C, 0x2C140000},
    {0x50, 0x41820010},  {0x54, 0x8879072F},  {0x58, 0x2C030000},  {0x5C, 0x418201E4},  {0x60, 0x7FA3EB78},
    {0x64, 0x1C630068},  {0x68, 0x7F5B1A14},  {0x6C, 0x1C740034},  {0x70, 0x7F5A1A14},  {0x74, 0x3B5A0007},
    {0x78, 0x807A0004},  {0x7C, 0x907F0620},  {0x80, 0x807A0008},  {0x84, 0x907F0624},  {0x88, 0x807A000C},
    {0x8C, 0x907F0638},  {0x90, 0x807A0010},  {0x94, 0x907F063C},  {0x98, 0x807A0014},  {0x9C, 0x907F0650},
    {0xA0, 0x807A0018},  {0xA4, 0x907F065C},  {0xA8, 0x8879072F},  {0xAC, 0x2C030000},  {0xB0, 0x41820030},
    {0xB4, 0x807A0000},  {0xB8, 0x3C80804D},  {0xBC, 0x90645F90},  {0xC0, 0x807A001C},  {0xC4, 0x907F00B0},
    {0xC8, 0x807A0020},  {0xCC, 0x907F00B4},  {0xD0, 0x807A0024},  {0xD4, 0x907F002C},  {0xD8, 0x807A0028},
    {0xDC, 0x907F0010},  {0xE0, 0x3C60804C},  {0xE4, 0x60631F79},  {0xE8, 0x88630000},  {0xEC, 0x3863FFFF},
    {0xF0, 0x889F0618},  {0xF4, 0x1C84000C},  {0xF8, 0x2C030000},  {0xFC, 0x40800008},  {0x100, 0x38630005},
    {0x104, 0x1C630030}, {0x108, 0x3CA08047}, {0x10C, 0x38A5B108}, {0x110, 0x7CA51A14}, {0x114, 0x7CA52214},
    {0x118, 0x887A002C}, {0x11C, 0x98650002}, {0x120, 0x887A002D}, {0x124, 0x98650003}, {0x128, 0x887A0032},
    {0x12C, 0x98650004}, {0x130, 0x887A0033}, {0x134, 0x98650005}, {0x138, 0x8879072F}, {0x13C, 0x2C030000},
    {0x140, 0x4182004C}, {0x144, 0x807A002E}, {0x148, 0x2C03FFFF}, {0x14C, 0x41820040}, {0x150, 0x90610040},
    {0x154, 0xC0210040}, {0x158, 0xC05F1830}, {0x15C, 0xEC211028}, {0x160, 0xC0429500}, {0x164, 0xFC011000},
    {0x168, 0x41820024}, {0x16C, 0x7FE3FB78}, {0x170, 0xC0210040}, {0x174, 0xC05F1830}, {0x178, 0xEC211028},
    {0x17C, 0x3D808006}, {0x180, 0x618CCC7C}, {0x184, 0x7D8903A6}, {0x188, 0x4E800421}, {0x18C, 0x806DB654},
    {0x190, 0x2C03FF85}, {0x194, 0x408200AC}, {0x198, 0x7FE3FB78}, {0x19C, 0x38800000}, {0x1A0, 0xC0228874},
    {0x1A4, 0x3D808007}, {0x1A8, 0x618C592C}, {0x1AC, 0x7D8903A6}, {0x1B0, 0x4E800421}, {0x1B4, 0x807F00B0},
    {0x1B8, 0x907F06F4}, {0x1BC, 0x907F070C}, {0x1C0, 0x807F00B4}, {0x1C4, 0x907F06F8}, {0x1C8, 0x907F0710},
    {0x1CC, 0x807F00B8}, {0x1D0, 0x907F06FC}, {0x1D4, 0x907F0714}, {0x1D8, 0xC03F00B4}, {0x1DC, 0xD03F2344},
    {0x1E0, 0x806DAE0C}, {0x1E4, 0x907F0728}, {0x1E8, 0x7FA3EB78}, {0x1EC, 0x889F221F}, {0x1F0, 0x5484EFFE},
    {0x1F4, 0x38BF00B0}, {0x1F8, 0x3D808003}, {0x1FC, 0x618C2828}, {0x200, 0x7D8903A6}, {0x204, 0x4E800421},
    {0x208, 0x7FC3F378}, {0x20C, 0x3D808007}, {0x210, 0x618C61C8}, {0x214, 0x7D8903A6}, {0x218, 0x4E800421},
    {0x21C, 0x807F0890}, {0x220, 0xC0230040}, {0x224, 0xD023002C}, {0x228, 0xC0230044}, {0x22C, 0xD0230030},
    {0x230, 0x3D808002}, {0x234, 0x618CF3AC}, {0x238, 0x7D8903A6}, {0x23C, 0x4E800421}, {0x240, 0xBA8100B0},
    {0x244, 0x800100E4}, {0x248, 0x382100E0}, {0x24C, 0x7C0803A6}, {0x250, 0x881F2219},
};

// Ends with the own instructions of two sites, the byte load from 0x2219 and the word load from
// 0x65C, because this code overwrites both r0 and r3.
constexpr CodeWord kPreFrame[] = {
    {0x0, 0x7C0802A6},   {0x4, 0x90010004},   {0x8, 0x9421FF20},   {0xC, 0xBE8100B0},   {0x10, 0x3D808000},
    {0x14, 0x618C5604},  {0x18, 0x7D8903A6},  {0x1C, 0x4E800421},  {0x20, 0x2C030000},  {0x24, 0x41820130},
    {0x28, 0x8A9F000C},  {0x2C, 0x82ADB64C},  {0x30, 0x82B50000},  {0x34, 0x82CDB650},  {0x38, 0x7EB5B214},
    {0x3C, 0x38600037},  {0x40, 0x98750000},  {0x44, 0x806DB654},  {0x48, 0x90750001},  {0x4C, 0x9A950005},
    {0x50, 0x7FE3FB78},  {0x54, 0x3D808000},  {0x58, 0x618C55F8},  {0x5C, 0x7D8903A6},  {0x60, 0x4E800421},
    {0x64, 0x98750006},  {0x68, 0x3C60804D},  {0x6C, 0x80635F90},  {0x70, 0x90750007},  {0x74, 0x807F0010},
    {0x78, 0xB075000B},  {0x7C, 0x807F00B0},  {0x80, 0x9075000D},  {0x84, 0x807F00B4},  {0x88, 0x90750011},
    {0x8C, 0x807F002C},  {0x90, 0x90750015},  {0x94, 0x807F0620},  {0x98, 0x90750019},  {0x9C, 0x807F0624},
    {0xA0, 0x9075001D},  {0xA4, 0x807F0638},  {0xA8, 0x90750021},  {0xAC, 0x807F063C},  {0xB0, 0x90750025},
    {0xB4, 0x807F0650},  {0xB8, 0x90750029},  {0xBC, 0x807F065C},  {0xC0, 0x9075002D},  {0xC4, 0x1C740044},
    {0xC8, 0x3C80804C},  {0xCC, 0x38841FAC},  {0xD0, 0x7C841A14},  {0xD4, 0xA0640002},  {0xD8, 0xB0750031},
    {0xDC, 0x80640030},  {0xE0, 0x90750033},  {0xE4, 0x80640034},  {0xE8, 0x90750037},  {0xEC, 0x3C60804C},
    {0xF0, 0x60631F79},  {0xF4, 0x88630000},  {0xF8, 0x3863FFFF},  {0xFC, 0x1C94000C},  {0x100, 0x3CA08047},
    {0x104, 0x2C030000}, {0x108, 0x40800008}, {0x10C, 0x38630005}, {0x110, 0x1C630030}, {0x114, 0x38A5B108},
    {0x118, 0x7CA51A14}, {0x11C, 0x7CA52214}, {0x120, 0x88650002}, {0x124, 0x9875003B}, {0x128, 0x88650003},
    {0x12C, 0x98750040}, {0x130, 0x88650004}, {0x134, 0x98750041}, {0x138, 0x88650005}, {0x13C, 0x98750042},
    {0x140, 0x807F1830}, {0x144, 0x9075003C}, {0x148, 0x806DB650}, {0x14C, 0x38630043}, {0x150, 0x906DB650},
    {0x154, 0xBA8100B0}, {0x158, 0x800100E4}, {0x15C, 0x382100E0}, {0x160, 0x7C0803A6}, {0x164, 0x881F2219},
    {0x168, 0x807F065C},
};

// The first word is a branch with link to +0xB0, over the data words and the routine at +0x40.
constexpr CodeWord kStickSnap[] = {
    {0x0, 0x480000B1},   {0x40, 0x3923004F},  {0x44, 0x5529063E},  {0x48, 0x2809009E},  {0x4C, 0x4081002C},
    {0x50, 0x39240006},  {0x54, 0x5529063E},  {0x58, 0x2809000C},  {0x5C, 0x4D810020},  {0x60, 0x39200000},
    {0x64, 0x91250004},  {0x68, 0x54630000},  {0x6C, 0x6C633F80},  {0x70, 0x90650000},  {0x74, 0x4E800020},
    {0x78, 0x3924004F},  {0x7C, 0x5529063E},  {0x80, 0x2809009E},  {0x84, 0x4C810020},  {0x88, 0x39230006},
    {0x8C, 0x5529063E},  {0x90, 0x2809000C},  {0x94, 0x4D810020},  {0x98, 0x39200000},  {0x9C, 0x91250000},
    {0xA0, 0x54840000},  {0xA4, 0x6C843F80},  {0xA8, 0x90850004},  {0xAC, 0x4E800020},  {0xB0, 0x9421FFC0},
    {0xB4, 0xBF210024},  {0xB8, 0x93810014},  {0xBC, 0x7F8802A6},  {0xC0, 0x3D20800A},  {0xC4, 0x61292040},
    {0xC8, 0x7D2903A6},  {0xCC, 0x7FE3FB78},  {0xD0, 0x4E800421},  {0xD4, 0x2C030000},  {0xD8, 0x408201A0},
    {0xDC, 0x8B3F0618},  {0xE0, 0x3D20804C},  {0xE4, 0x8B491F79},  {0xE8, 0x83691F80},  {0xEC, 0x1D19000C},
    {0xF0, 0x3B5AFFFF},  {0xF4, 0x2C1A0000},  {0xF8, 0x40800008},  {0xFC, 0x3B400004},  {0x100, 0x1CFA0030},
    {0x104, 0x7CFB3A14}, {0x108, 0x7CE74214}, {0x10C, 0x81270000}, {0x110, 0x91210008}, {0x114, 0x81470004},
    {0x118, 0x9141000C}, {0x11C, 0x81470008}, {0x120, 0x91410010}, {0x124, 0x1FB9000C}, {0x128, 0x7FBDE214},
    {0x12C, 0x391D0008}, {0x130, 0x8BC80000}, {0x134, 0x3BDE0001}, {0x138, 0x57DE07BE}, {0x13C, 0x9BC80000},
    {0x140, 0x57C8083C}, {0x144, 0x7D08EA14}, {0x148, 0xB1280000}, {0x14C, 0x60000000}, {0x150, 0x60000000},
    {0x154, 0x60000000}, {0x158, 0x813F0004}, {0x15C, 0x2C090013}, {0x160, 0x40820010}, {0x164, 0x813F0010},
    {0x168, 0x2C09015D}, {0x16C, 0x41820034}, {0x170, 0x8861000A}, {0x174, 0x7C630774}, {0x178, 0x8881000B},
    {0x17C, 0x7C840774}, {0x180, 0x38BF0620}, {0x184, 0x4BFFFEBD}, {0x188, 0x8861000C}, {0x18C, 0x7C630774},
    {0x190, 0x8881000D}, {0x194, 0x7C840774}, {0x198, 0x38BF0638}, {0x19C, 0x4BFFFEA5}, {0x1A0, 0x39400000},
    {0x1A4, 0xC19F0624}, {0x1A8, 0xC17C0030}, {0x1AC, 0xFC0C5800}, {0x1B0, 0x418100C0}, {0x1B4, 0xFD806210},
    {0x1B8, 0xC01F0620}, {0x1BC, 0xFC000210}, {0x1C0, 0xC17C0038}, {0x1C4, 0xC15C0034}, {0x1C8, 0xED8C52F8},
    {0x1CC, 0xEC0052F8}, {0x1D0, 0xFC00001E}, {0x1D4, 0xFD80601E}, {0x1D8, 0x39210018}, {0x1DC, 0x7C004FAE},
    {0x1E0, 0x3921001C}, {0x1E4, 0x7D804FAE}, {0x1E8, 0x80E10018}, {0x1EC, 0x8121001C}, {0x1F0, 0x38E70002},
    {0x1F4, 0x39290002}, {0x1F8, 0x7CE739D6}, {0x1FC, 0x7D2949D6}, {0x200, 0x7CE74A14}, {0x204, 0x2C071900},
    {0x208, 0x40810068}, {0x20C, 0x893D0009}, {0x210, 0x2C090000}, {0x214, 0x4182000C}, {0x218, 0x39490001},
    {0x21C, 0x48000054}, {0x220, 0x893F0671}, {0x224, 0x28090001}, {0x228, 0x41810048}, {0x22C, 0x57C7083C},
    {0x230, 0x7CE7EA14}, {0x234, 0x88E70001}, {0x238, 0x7CE70774}, {0x23C, 0x393EFFFE}, {0x240, 0x552907BE},
    {0x244, 0x5529083C}, {0x248, 0x7D29EA14}, {0x24C, 0x89290001}, {0x250, 0x7D290774}, {0x254, 0x7CE93850},
    {0x258, 0x7CE739D6}, {0x25C, 0x2C070790}, {0x260, 0x39400001}, {0x264, 0x60000000}, {0x268, 0x41810008},
    {0x26C, 0x39400000}, {0x270, 0x393D0009}, {0x274, 0x99490000}, {0x278, 0x887F0678}, {0x27C, 0x83810014},
    {0x280, 0x83210024}, {0x284, 0x83410028}, {0x288, 0x8361002C}, {0x28C, 0x83A10034}, {0x290, 0x83C10038},
    {0x294, 0x38210040}, {0x298, 0x60000000},
};

// The order of the sites fixes their numbers: 0, 1 and 2 here are the indexes given to window,
// inserted and the calls below. The epilogue lies 2812 bytes past self and its eight instructions
// add 32, which makes 2844.
constexpr VariantForm kForm{"Fighter_procInput",
                            self,
                            2844,
                            {{{kRestoreSite, kRestoreWords}, {kRecordSite, kRecordWords}, {kSnapSite, kSnapWords}}},
                            3};

// The playback and recording globals (through r13) and the pad tables.
constexpr u32 kPlayback = 0x5040, kSendRecord = 0x49B4, kSendUsed = 0x49B0, kFrame = 0x49AC, kStamp = 0x51F4;
// The word seven bytes past the read index, at 0x804C1F80, is read as well: the stick snapping
// takes the address of its queue from there, while consumed_entry uses kRawQueue directly.
constexpr u32 kPadReadIndex = 0x804C1F79, kMasterPads = 0x804C1FAC, kRawQueue = 0x8046B108;
// Held as unsigned, 0xFFFFFF85, so that it compares equal to the word read from the frame counter.
constexpr u32 kFirstFrame = u32(-123);
// The last raw stick byte goes to 0x42, so the event takes 0x43 bytes with its command byte.
constexpr u32 kPreFrameSize = 0x43;
// The constants through r2: the damage step's reference and 0.0.
constexpr u32 kNoDamage = 0x6B00, kZeroSingle = 0x778C;
// Bytes of the Fighter record the codes read by name.
constexpr u32 kSlot = 0x0C, kPort = 0x618, kFullRestore = 0x72F;

// Where the consumed entry of the raw pad queue holds port `row`'s record:
// the read index less one, wrapping below 0 by 5 (r3 on return, r4 and r5
// as the codes leave them).
void consumed_entry(Cpu& cpu, u32 row_offset) {
  // Callers pass the row already multiplied by 12 and find the address in r5.
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  // The subtraction comes before the wrap test, so a read index of 0 becomes -1 and then 4, giving
  // entry address 0x8046B108 + 0xC0. An index of 3 gives entry 2, at + 0x60.
  r[3] = rt::read8(cpu, kPadReadIndex) - 1;
  r[4] = row_offset;
  cmpw0(regs, r[3], 0);
  // The cast matters: as an unsigned value, -1 would never test below zero and the offset would
  // run far outside the queue.
  if (i32(r[3]) < 0) r[3] += 5;
  r[3] *= 0x30;
  r[5] = kRawQueue + r[3] + r[4];
}

// The word copies of a code: (from, to) offsets on two base registers.
struct Copy {
  u32 from, to;
};
// The bases are passed by value, so overwriting r3 in the loop cannot disturb them. Afterwards r3
// holds the last word copied.
template <std::size_t N>
void copy_words(Cpu& cpu, u32 from_base, u32 to_base, const Copy (&copies)[N]) {
  auto& r = cpu.regs.gpr;
  for (const Copy& c : copies) {
    r[3] = rt::read32(cpu, from_base + c.from);
    rt::write32(cpu, to_base + c.to, r[3]);
  }
}
// Same as copy_words with single bytes, for the raw stick bytes, whose neighbours in the entry
// must keep their values.
template <std::size_t N>
void copy_bytes(Cpu& cpu, u32 from_base, u32 to_base, const Copy (&copies)[N]) {
  auto& r = cpu.regs.gpr;
  for (const Copy& c : copies) {
    r[3] = rt::read8(cpu, from_base + c.from);
    rt::write8(cpu, to_base + c.to, u8(r[3]));
  }
}

// Offsets into a recorded entry of 0x34 bytes on the left, into the fighter's record on the right.
// The word at 0x00 is left out because it is the seed and goes to a global.
constexpr Copy kRecordedInputs[] = {{0x04, 0x620}, {0x08, 0x624}, {0x0C, 0x638},
                                    {0x10, 0x63C}, {0x14, 0x650}, {0x18, 0x65C}};
// Applied only with the full-restore flag set, unlike the inputs above.
constexpr Copy kRecordedPlace[] = {{0x1C, 0xB0}, {0x20, 0xB4}, {0x24, 0x2C}, {0x28, 0x10}};
// The source offsets jump from 0x2D to 0x32 because the recorded percent occupies 0x2E to 0x31.
constexpr Copy kRecordedRawSticks[] = {{0x2C, 2}, {0x2D, 3}, {0x32, 4}, {0x33, 5}};
// Covers the event from 0x0D to 0x30 without a gap. The action state just before it is a halfword
// and is written separately.
constexpr Copy kEventFields[] = {{0xB0, 0x0D},  {0xB4, 0x11},  {0x2C, 0x15},  {0x620, 0x19}, {0x624, 0x1D},
                                 {0x638, 0x21}, {0x63C, 0x25}, {0x650, 0x29}, {0x65C, 0x2D}};
// The first byte stands alone at 0x3B since the percent takes 0x3C to 0x3F, and the other three
// follow at 0x40.
constexpr Copy kEventRawSticks[] = {{2, 0x3B}, {3, 0x40}, {4, 0x41}, {5, 0x42}};

// The snapping code's routine at +0x40: an (x, y) raw stick within 6 of an
// axis and at least 80 along it makes the pair of singles at r5 exactly
// cardinal; it returns through LR from four places.
bool snap(Cpu& cpu) {
  // Takes x in r3 and y in r4, both sign-extended, and r5 as the address of the pair. A stick that
  // does not qualify leaves the pair as it was.
  auto& regs = cpu.regs;
  auto& r = regs.gpr;
  // One unsigned compare tests both directions. With bias 79 and limit 158, 80 gives 159 and -80
  // wraps to 255, both beyond, while 79 and -79 give 158 and 0 and are not. With 6 and 12, the
  // values -6 to 6 are within.
  const auto beyond = [&](u32 v, u32 bias, u32 limit) {
    r[9] = (v + bias) & 0xFF;
    cmplw0(regs, r[9], limit);
    return r[9] > limit;
  };
  if (beyond(r[3], 79, 158)) {
    if (beyond(r[4], 6, 12)) return true;
    r[9] = 0;
    rt::write32(cpu, r[5] + 4, r[9]);
    // Builds a single from its bits: the sign of x combined with 0x3F800000, the pattern of 1.0.
    // For x = -100 this is 0xBF800000, or -1.0. Without sign extension the top bit would be clear
    // and each result positive.
    r[3] = (r[3] & 0x80000000) ^ 0x3F800000;
    rt::write32(cpu, r[5], r[3]);
    return true;
  }
  // Reached only when x is short of 80, so y is the one axis left that can qualify.
  if (!beyond(r[4], 79, 158)) return true;
  if (beyond(r[3], 6, 12)) return true;
  r[9] = 0;
  rt::write32(cpu, r[5], r[9]);
  r[4] = (r[4] & 0x80000000) ^ 0x3F800000;
  rt::write32(cpu, r[5] + 4, r[4]);
  return true;
}

// Control moves by pc from block to block, through the proc's own steps and the three windows in
// turn. r31 keeps the fighter's record and r30 the proc's argument throughout, so a window that
// borrows either must put it back before it leaves.
void Fighter_procInput(Cpu& cpu) {
  Variant v(cpu, kForm);
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  auto& f = regs.fpr;
  // Case labels below are these bases plus the offsets of the word lists, so a block can be
  // checked against its words directly.
  constexpr u32 w0 = window(0), w1 = window(1), w2 = window(2);
  const auto call = [&](u32 target, u32 k, u32 next) { v.call_absolute(target, k, next); };
  for (;;) {
    switch (v.pc) {
      case self:
        enter_frame(cpu, kFrameSize);
        save_fpr(cpu, 31, 0x70);
        save_gpr(cpu, 31, 0x6C);
        save_gpr(cpu, 30, 0x68);
        save_gpr(cpu, 29, 0x64);
        r[30] = r[3];
        r[31] = rt::read32(cpu, r[3] + 0x2C);
        // Tested first: with this bit set none of the input steps and none of the sites run.
        if (byte_bits(cpu, r[31] + 0x221F, 0x10)) {
          v.pc = kEpilogue;
        } else if (byte_bits(cpu, r[31] + 0x2224, 0x20)) {
          // With 0x20 set in the byte at 0x2224 the frame is closed without reading input, so
          // nothing is restored, recorded or snapped.
          input::close_input_frame(cpu, r[31], r[30]);
          v.pc = kEpilogue;
        } else {
          input::read_frame_input(cpu, r[31]);
          v.pc = kRestoreSite;
        }
        break;
      case kRestoreSite:
        // A true result means the window takes over, and it repeats the displaced load before
        // coming back. Otherwise the load below stands in for the site.
        if (v.inserted(0, kRestoreOwn)) break;
        r[0] = rt::read8(cpu, r[31] + 0x2219);
        v.pc = kRecordSite;
        break;
      case kRecordSite:
        if (v.inserted(1, kRecordOwn)) break;
        r[3] = rt::read32(cpu, r[31] + 0x65C);
        v.pc = kRecordSite + 4;
        break;
      case kRecordSite + 4:
        // Comes after both windows, so any recorded values put at 0x620 to 0x65C are already in
        // place for this step.
        input::derive_stick_counters(cpu, r[31]);
        v.pc = kSnapSite;
        break;
      case kSnapSite:
        if (v.inserted(2, kSnapOwn)) break;
        r[3] = rt::read8(cpu, r[31] + 0x678);
        v.pc = kSnapSite + 4;
        break;
      case kSnapSite + 4:
        input::count_trigger_and_buttons(cpu, r[31]);
        input::close_input_frame(cpu, r[31], r[30]);
        v.pc = kEpilogue;
        break;
      case kEpilogue:
        // The return address was saved at 4 above the 120-byte frame, hence 0x7C. It is loaded
        // before r1 moves.
        restore_gpr(cpu, 0, 0x7C);
        restore_fpr(cpu, 31, 0x70);
        restore_gpr(cpu, 31, 0x6C);
        restore_gpr(cpu, 30, 0x68);
        restore_gpr(cpu, 29, 0x64);
        r[1] += kFrameSize;
        regs.lr = r[0];
        return v.own_return();

      // The frame restore.
      case w0 + 0x00:
        r[0] = regs.lr;
        rt::write32(cpu, r[1] + 4, r[0]);
        open_frame(cpu, 0xE0);
        save_gprs(cpu, 20, 0xB0);
        // The slot byte stays in r29 to the end of the window, as it selects the recorded entry
        // and is later an argument.
        r[29] = rt::read8(cpu, r[31] + kSlot);
        r[3] = r[29];
        call(at::Player_GetPtrForSlot, 0, 0x28);
        break;
      case w0 + 0x28:
        r[28] = r[3];
        // r25 keeps the playback state, whose first word is the base of the recorded data. The
        // full-restore flag is read through r25 several times below.
        r[25] = rt::read32(cpu, r[13] - kPlayback);
        r[27] = rt::read32(cpu, r[25]);
        r[3] = r[31];
        call(at::stub_800055F8, 0, 0x48);
        break;
      case w0 + 0x48:
        r[20] = r[3];
        cmpw0(regs, r[20], 0);
        // A zero result always restores. A nonzero one goes on only with the full-restore flag
        // set, and otherwise the window ends with the record unchanged.
        v.pc = r[20] == 0 ? w0 + 0x60 : w0 + 0x54;
        break;
      case w0 + 0x54:
        r[3] = rt::read8(cpu, r[25] + kFullRestore);
        cmpw0(regs, r[3], 0);
        v.pc = r[3] == 0 ? w0 + 0x240 : w0 + 0x60;
        break;
      case w0 + 0x60:
        // Each slot has two entries of 0x34 bytes, picked by r20, behind a 7-byte lead. Slot 2
        // with r20 = 1 gives 0xD0 + 0x34 + 7 = 0x10B past the base. The odd lead means the words
        // are read from unaligned addresses.
        r[3] = r[29] * 0x68;
        r[26] = r[27] + r[3];
        r[3] = r[20] * 0x34;
        r[26] += r[3] + 7;
        copy_words(cpu, r[26], r[31], kRecordedInputs);
        r[3] = rt::read8(cpu, r[25] + kFullRestore);
        cmpw0(regs, r[3], 0);
        // With the flag clear, the seed, position, facing and action state keep their live values
        // and only the inputs and raw sticks come from the recording.
        v.pc = r[3] == 0 ? w0 + 0xE0 : w0 + 0xB4;
        break;
      case w0 + 0xB4:
        r[3] = rt::read32(cpu, r[26]);
        // The seed is one global and not a field of the fighter, so each fully restored fighter
        // writes it again.
        rt::write32(cpu, at::seed, r[3]);
        copy_words(cpu, r[26], r[31], kRecordedPlace);
        v.pc = w0 + 0xE0;
        break;
      case w0 + 0xE0:
        // Here the row comes from the byte at 0x618 and not from the slot. The recorded bytes
        // replace bytes 2 to 5 of the consumed entry, the positions the snapping step later takes
        // its sticks from.
        consumed_entry(cpu, rt::read8(cpu, r[31] + kPort) * 12);
        copy_bytes(cpu, r[26], r[5], kRecordedRawSticks);
        r[3] = rt::read8(cpu, r[25] + kFullRestore);
        cmpw0(regs, r[3], 0);
        v.pc = r[3] == 0 ? w0 + 0x18C : w0 + 0x144;
        break;
      case w0 + 0x144:
        r[3] = rt::read32(cpu, r[26] + 0x2E);
        // All bits set marks an entry without a percent. The test is on the integer pattern,
        // before the word is used as a single.
        cmpw0(regs, r[3], u32(-1));
        v.pc = r[3] == u32(-1) ? w0 + 0x18C : w0 + 0x150;
        break;
      case w0 + 0x150:
        // The word passes through the stack because the processor has no direct move from a
        // general to a floating-point register.
        rt::write32(cpu, r[1] + 0x40, r[3]);
        lfs(cpu, 1, r[1] + 0x40);
        lfs(cpu, 2, r[31] + 0x1830);
        // The damage step gets a difference, not the target: a recorded 30.0 over a current 25.0
        // passes 5.0. A difference equal to the reference constant skips the call.
        set_fpr(regs, 1, ppc::fsubs(f[1].ps0, f[2].ps0));
        lfs(cpu, 2, r[2] - kNoDamage);
        fcmp(cpu, 0, 1, 2);
        v.pc = cr(regs, 0, kEq) ? w0 + 0x18C : w0 + 0x16C;
        break;
      case w0 + 0x16C:
        r[3] = r[31];
        // Loads and subtracts again since f2 was reused for the reference constant. f1 then
        // carries the difference into the call.
        lfs(cpu, 1, r[1] + 0x40);
        lfs(cpu, 2, r[31] + 0x1830);
        set_fpr(regs, 1, ppc::fsubs(f[1].ps0, f[2].ps0));
        call(at::Fighter_TakeDamage_8006CC7C, 0, 0x18C);
        break;
      case w0 + 0x18C:
        r[3] = rt::read32(cpu, r[13] - kFrame);
        cmpw0(regs, r[3], kFirstFrame);
        // The set-up below is for frame -123 alone. On other frames the window is finished here.
        v.pc = r[3] != kFirstFrame ? w0 + 0x240 : w0 + 0x198;
        break;
      case w0 + 0x198:
        r[3] = r[31];
        r[4] = 0;
        lfs(cpu, 1, r[2] - kZeroSingle);
        call(at::ftPartSetRotX, 0, 0x1B4);
        break;
      case w0 + 0x1B4:
        // The three position words are written to two further places, 0x6F4 and 0x70C, so both
        // start equal to the position just restored. The word at 0xB4, for example, lands at 0x6F8
        // and 0x710.
        for (const u32 axis : {0u, 4u, 8u}) {
          r[3] = rt::read32(cpu, r[31] + 0xB0 + axis);
          rt::write32(cpu, r[31] + 0x6F4 + axis, r[3]);
          rt::write32(cpu, r[31] + 0x70C + axis, r[3]);
        }
        lfs(cpu, 1, r[31] + 0xB4);
        stfs(cpu, 1, r[31] + 0x2344);
        r[3] = rt::read32(cpu, r[13] - kStamp);
        rt::write32(cpu, r[31] + 0x728, r[3]);
        r[3] = r[29];
        // Extracts bit 0x08 of the byte as 0 or 1: 0x08 gives 1 and 0x10 gives 0.
        r[4] = (rt::read8(cpu, r[31] + 0x221F) >> 3) & 1;
        r[5] = r[31] + 0xB0;
        call(at::Player_80032828, 0, 0x208);
        break;
      case w0 + 0x208:
        r[3] = r[30];
        call(at::ftCamera_UpdateCameraBox, 0, 0x21C);
        break;
      case w0 + 0x21C:
        // Must follow the camera box update, because it copies the pair at 0x40 and 0x44, as that
        // call leaves it, over the pair at 0x2C and 0x30.
        r[3] = rt::read32(cpu, r[31] + 0x890);
        lfs(cpu, 1, r[3] + 0x40);
        stfs(cpu, 1, r[3] + 0x2C);
        lfs(cpu, 1, r[3] + 0x44);
        stfs(cpu, 1, r[3] + 0x30);
        call(at::Camera_8002F3AC, 0, 0x240);
        break;
      case w0 + 0x240:
        // All routes through the window end here, including those that restored nothing. r20 to
        // r31 must return to the proc's values before the record is read through r31 again.
        restore_gprs(cpu, 20, 0xB0);
        r[0] = rt::read32(cpu, r[1] + 0xE4);
        r[1] += 0xE0;
        regs.lr = r[0];
        r[0] = rt::read8(cpu, r[31] + 0x2219);
        v.pc = kRecordSite;
        break;

      // The pre-frame event.
      case w1 + 0x00:
        r[0] = regs.lr;
        rt::write32(cpu, r[1] + 4, r[0]);
        open_frame(cpu, 0xE0);
        save_gprs(cpu, 20, 0xB0);
        call(at::stub_80005604, 1, 0x20);
        break;
      case w1 + 0x20:
        // Zero skips the event but not the clean-up, since the frame has been opened by now.
        cmpw0(regs, r[3], 0);
        v.pc = r[3] == 0 ? w1 + 0x154 : w1 + 0x28;
        break;
      case w1 + 0x28:
        r[20] = rt::read8(cpu, r[31] + kSlot);
        // Buffer address plus used bytes, kept in r21 for the rest of the event. The count itself
        // stays as it is until the event is complete.
        r[21] = rt::read32(cpu, rt::read32(cpu, r[13] - kSendRecord));
        r[22] = rt::read32(cpu, r[13] - kSendUsed);
        r[21] += r[22];
        r[3] = 0x37;
        rt::write8(cpu, r[21], u8(r[3]));
        r[3] = rt::read32(cpu, r[13] - kFrame);
        rt::write32(cpu, r[21] + 1, r[3]);
        rt::write8(cpu, r[21] + 5, u8(r[20]));
        r[3] = r[31];
        call(at::stub_800055F8, 1, 0x64);
        break;
      case w1 + 0x64:
        // The answer of the call goes directly to byte 6. Seed, action state and the table of
        // fields then follow on up to 0x30.
        rt::write8(cpu, r[21] + 6, u8(r[3]));
        r[3] = rt::read32(cpu, at::seed);
        rt::write32(cpu, r[21] + 7, r[3]);
        r[3] = rt::read32(cpu, r[31] + 0x10);
        rt::write16(cpu, r[21] + 0xB, u16(r[3]));
        copy_words(cpu, r[31], r[21], kEventFields);
        // Both pad lookups in this event go by the slot in r20. Slot 1 reads the pad record at
        // 0x804C1FAC + 0x44 = 0x804C1FF0.
        r[4] = kMasterPads + r[20] * 0x44;
        r[3] = rt::read16(cpu, r[4] + 2);
        rt::write16(cpu, r[21] + 0x31, u16(r[3]));
        copy_words(cpu, r[4], r[21], {{0x30, 0x33}, {0x34, 0x37}});
        consumed_entry(cpu, r[20] * 12);
        v.pc = w1 + 0x110;
        break;
      case w1 + 0x110:
        // Relies on r5 as consumed_entry left it, so nothing may change r5 between the two blocks.
        copy_bytes(cpu, r[5], r[21], kEventRawSticks);
        r[3] = rt::read32(cpu, r[31] + 0x1830);
        rt::write32(cpu, r[21] + 0x3C, r[3]);
        // Re-reads the count and adds 0x43. The fighter's next event then starts right behind this
        // one.
        r[3] = rt::read32(cpu, r[13] - kSendUsed) + kPreFrameSize;
        rt::write32(cpu, r[13] - kSendUsed, r[3]);
        v.pc = w1 + 0x154;
        break;
      case w1 + 0x154:
        restore_gprs(cpu, 20, 0xB0);
        r[0] = rt::read32(cpu, r[1] + 0xE4);
        r[1] += 0xE0;
        regs.lr = r[0];
        // The byte in r0 was loaded at the site before this one and has been lost to the window's
        // own use of r0, so it is loaded again with r3. Resuming past the recording site skips
        // both displaced loads.
        r[0] = rt::read8(cpu, r[31] + 0x2219);
        r[3] = rt::read32(cpu, r[31] + 0x65C);
        v.pc = kRecordSite + 4;
        break;

      // The stick snapping: the bl over the data words leaves their address
      // (H) in LR.
      case w2 + 0x00: v.local_call(2, 0x04, 0xB0); break;
      // Called twice, once per stick. LR selects where to go on, +0x188 after the first and +0x1A0
      // after the second.
      case w2 + 0x40:
        snap(cpu);
        if (v.exit_to(regs.lr)) return;
        break;
      case w2 + 0xB0:
        open_frame(cpu, 0x40);
        // r25 to r31 fill 0x24 to 0x3F, the top of the frame. LR is not saved because the proc's
        // return address already sits in its own frame.
        save_gprs(cpu, 25, 0x24);
        save_gpr(cpu, 28, 0x14);
        // Has to happen before the call below, which overwrites LR and with it the only address of
        // the data words.
        r[28] = regs.lr;
        r[9] = at::ftCo_IsCpuControlled;
        regs.ctr = r[9];
        r[3] = r[31];
        v.call(regs.ctr, 2, 0xD4);
        break;
      case w2 + 0xD4:
        cmpw0(regs, r[3], 0);
        // A CPU-controlled fighter gets neither the snapping nor the counter, and its history does
        // not advance.
        v.pc = r[3] != 0 ? w2 + 0x278 : w2 + 0xDC;
        break;
      case w2 + 0xDC: {
        r[25] = rt::read8(cpu, r[31] + kPort);
        r[26] = rt::read8(cpu, kPadReadIndex);
        r[27] = rt::read32(cpu, kPadReadIndex + 7);
        r[8] = r[25] * 12;
        r[26] -= 1;
        cmpw0(regs, r[26], 0);
        // The index comes from a byte, so -1 is the only negative case, and setting 4 matches the
        // wrap by 5 in consumed_entry.
        if (i32(r[26]) < 0) r[26] = 4;
        r[7] = r[27] + r[26] * 0x30 + r[8];
        // The 12-byte row is copied to r1 + 8, which puts its bytes 2 to 5 at 0xA to 0xD. r9 keeps
        // the first word for the history below.
        r[9] = rt::read32(cpu, r[7]);
        rt::write32(cpu, r[1] + 8, r[9]);
        for (const u32 at : {4u, 8u}) {
          r[10] = rt::read32(cpu, r[7] + at);
          rt::write32(cpu, r[1] + 8 + at, r[10]);
        }
        // Each port owns 12 of the data bytes: four halfwords of history, the ring index at 8 and
        // the flick counter at 9. Four ports take 0x30 bytes, and the constants follow from 0x30.
        // As they lie in the code's data, they last from frame to frame.
        r[29] = r[25] * 12 + r[28];
        r[8] = r[29] + 8;
        // Steps through the four history places, so 3 goes back to 0.
        r[30] = (rt::read8(cpu, r[8]) + 1) & 3;
        rt::write8(cpu, r[8], u8(r[30]));
        r[8] = (r[30] << 1) + r[29];
        // The low half of the first word is the raw x and y pair. At index 1 it goes to byte 2 of
        // the port's history.
        rt::write16(cpu, r[8], u16(r[9]));
        r[9] = rt::read32(cpu, r[31] + 4);
        cmpw0(regs, r[9], 0x13);
        // When both words match, the snapping of both sticks is passed over, but the flick counter
        // still runs.
        if (r[9] == 0x13) {
          r[9] = rt::read32(cpu, r[31] + 0x10);
          cmpw0(regs, r[9], 0x15D);
          if (r[9] == 0x15D) {
            v.pc = w2 + 0x1A0;
            break;
          }
        }
        r[3] = u32(i32(i8(rt::read8(cpu, r[1] + 0xA))));
        r[4] = u32(i32(i8(rt::read8(cpu, r[1] + 0xB))));
        r[5] = r[31] + 0x620;
        v.local_call(2, 0x188, 0x40);
        break;
      }
      case w2 + 0x188:
        r[3] = u32(i32(i8(rt::read8(cpu, r[1] + 0xC))));
        r[4] = u32(i32(i8(rt::read8(cpu, r[1] + 0xD))));
        r[5] = r[31] + 0x638;
        v.local_call(2, 0x1A0, 0x40);
        break;
      case w2 + 0x1A0:
        // r10 is the new counter value. Each failed test below leaves it at 0, so one frame
        // outside the conditions clears a running count.
        r[10] = 0;
        lfs(cpu, 12, r[31] + 0x624);
        lfs(cpu, 11, r[28] + 0x30);
        fcmp(cpu, 0, 12, 11);
        if (cr(regs, 0, kGt)) {
          v.pc = w2 + 0x270;
          break;
        }
        f[12].ps0 = ppc::fabs(f[12].ps0);
        lfs(cpu, 0, r[31] + 0x620);
        f[0].ps0 = ppc::fabs(f[0].ps0);
        lfs(cpu, 11, r[28] + 0x38);
        lfs(cpu, 10, r[28] + 0x34);
        // Both magnitudes are scaled by the constant at 0x38 and lowered by the one at 0x34 before
        // they become integers.
        set_fpr(regs, 12, ppc::fmsubs(f[12].ps0, f[11].ps0, f[10].ps0));
        set_fpr(regs, 0, ppc::fmsubs(f[0].ps0, f[11].ps0, f[10].ps0));
        f[0].ps0 = ppc::fctiwz(f[0].ps0);
        f[12].ps0 = ppc::fctiwz(f[12].ps0);
        r[9] = r[1] + 0x18;
        // The conversion truncates toward zero and leaves its integer in the low 32 bits, which
        // reach the general registers through the stack.
        rt::write32(cpu, r[9], u32(ppc::bits_of(f[0].ps0)));
        r[9] = r[1] + 0x1C;
        rt::write32(cpu, r[9], u32(ppc::bits_of(f[12].ps0)));
        r[7] = rt::read32(cpu, r[1] + 0x18) + 2;
        r[9] = rt::read32(cpu, r[1] + 0x1C) + 2;
        r[7] *= r[7];
        r[9] *= r[9];
        r[7] += r[9];
        cmpw0(regs, r[7], 6400);
        // Compares squared length with 80 squared, so no root is needed. With the 2 added to each,
        // 78 and 0 give 6404 and pass, while 77 and 0 give 6245 and fail.
        v.pc = i32(r[7]) <= 6400 ? w2 + 0x270 : w2 + 0x20C;
        break;
      case w2 + 0x20C:
        r[9] = rt::read8(cpu, r[29] + 9);
        cmpw0(regs, r[9], 0);
        if (r[9] != 0) {
          // A count already running goes up without testing the movement again. It is stored as a
          // byte, so 255 is followed by 0.
          r[10] = r[9] + 1;
          v.pc = w2 + 0x270;
          break;
        }
        r[9] = rt::read8(cpu, r[31] + 0x671);
        cmplw0(regs, r[9], 1);
        // Only a count that is not yet running gets this far. It can start only while the byte at
        // 0x671 is 0 or 1.
        if (r[9] > 1) {
          v.pc = w2 + 0x270;
          break;
        }
        r[7] = u32(i32(i8(rt::read8(cpu, (r[30] << 1) + r[29] + 1))));
        // Two places back in the ring: index 1 looks at 3, and index 0 at 2. Adding 1 to the
        // halfword's address picks the y byte.
        r[9] = ((r[30] - 2) & 3) << 1;
        r[9] = u32(i32(i8(rt::read8(cpu, r[9] + r[29] + 1))));
        r[7] -= r[9];
        r[7] *= r[7];
        cmpw0(regs, r[7], 1936);
        // 1936 is 44 squared, and squaring drops the direction. A move of 45 over two frames gives
        // 2025 and starts the count at 1, a move of 44 does not.
        r[10] = i32(r[7]) > 1936 ? 1 : 0;
        v.pc = w2 + 0x270;
        break;
      case w2 + 0x270:
        r[9] = r[29] + 9;
        rt::write8(cpu, r[9], u8(r[10]));
        v.pc = w2 + 0x278;
        break;
      case w2 + 0x278:
        r[3] = rt::read8(cpu, r[31] + 0x678);
        // r30 held the ring index, and the proc needs its own value back for close_input_frame.
        // r31 was never changed, so it is not reloaded.
        restore_gpr(cpu, 28, 0x14);
        restore_gpr(cpu, 25, 0x24);
        restore_gpr(cpu, 26, 0x28);
        restore_gpr(cpu, 27, 0x2C);
        restore_gpr(cpu, 29, 0x34);
        restore_gpr(cpu, 30, 0x38);
        r[1] += 0x40;
        v.pc = kSnapSite + 4;
        break;
      default: v.no_block();
    }
  }
}

// The same order, sites and counts as in kForm, which has to match for the window numbers to fit.
constexpr PatchSite kSites[] = {insert_site(kRestoreSite, kRestoreWords, kFrameRestore),
                                insert_site(kRecordSite, kRecordWords, kPreFrame),
                                insert_site(kSnapSite, kSnapWords, kStickSnap)};

}  // namespace

namespace rows {
const PatchedFunction Fighter_procInput{"Fighter_procInput", kSites, patched::Fighter_procInput, self};
}  // namespace rows

}  // namespace korv::game::patched
