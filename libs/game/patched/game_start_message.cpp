// The game-start message of a match start while recording: the recording
// state and frame buffer set up, the payload-size table and the game-start
// message (the start record as it starts, the seed, the name tags, the
// scene, the stage setting of a stage code and, in the one online scene,
// the online block's fields) sent to the replay device, the active code
// list sent in split messages, and the two per-frame writers of the
// frame-start and item messages set up (each leaves out a message that
// would not fit in the frame buffer, which only the flush empties). The
// writers are injected blocks of their own, entered at their guest
// addresses by the proc runner.
#include "game/patched/insn.h"
#include "game/patched/match_start_codes.h"
#include "game/patched/rows.h"
#include "game/patched/stub_frame.h"

namespace korv::game::patched {

namespace match_start {

// The whole block's guest instructions, as pairs of offset and word. message_block walks the same
// offsets, so its case labels, its call return offsets and the two writer entries have to stay in
// step with this table. The four words at 0x10 to 0x1C, for example, load an address and call it,
// and the case that takes up after that call is 0x020.
const CodeWord kMessageCode[kMessageWords - 1] = {
    {0x0, 0x7C0802A6},   {0x4, 0x90010004},   {0x8, 0x9421FF20},   {0xC, 0xBE8100B0},   {0x10, 0x3D808000},
    {0x14, 0x618C5604},  {0x18, 0x7D8903A6},  {0x1C, 0x4E800421},  {0x20, 0x2C030000},  {0x24, 0x41820888},
    {0x28, 0x38600005},  {0x2C, 0x3D808037},  {0x30, 0x618CF1E4},  {0x34, 0x7D8903A6},  {0x38, 0x4E800421},
    {0x3C, 0x906DB64C},  {0x40, 0x38800005},  {0x44, 0x3D808000},  {0x48, 0x618CC160},  {0x4C, 0x7D8903A6},
    {0x50, 0x4E800421},  {0x54, 0x38600794},  {0x58, 0x3D808037},  {0x5C, 0x618CF1E4},  {0x60, 0x7D8903A6},
    {0x64, 0x4E800421},  {0x68, 0x7C7E1B78},  {0x6C, 0x808DB64C},  {0x70, 0x93C40000},  {0x74, 0x38600000},
    {0x78, 0x906DB650},  {0x7C, 0x3860FF84},  {0x80, 0x906DB654},  {0x84, 0x3C608000},  {0x88, 0x80635600},
    {0x8C, 0x38630008},  {0x90, 0x38800000},  {0x94, 0x3D808000},  {0x98, 0x618C55FC},  {0x9C, 0x7D8903A6},
    {0xA0, 0x4E800421},  {0xA4, 0x7C7D1B78},  {0xA8, 0x38600035},  {0xAC, 0x987E0000},  {0xB0, 0x38600025},
    {0xB4, 0x987E0001},  {0xB8, 0x38600036},  {0xBC, 0x987E0002},  {0xC0, 0x386002F8},  {0xC4, 0xB07E0003},
    {0xC8, 0x38600037},  {0xCC, 0x987E0005},  {0xD0, 0x38600042},  {0xD4, 0xB07E0006},  {0xD8, 0x38600038},
    {0xDC, 0x987E0008},  {0xE0, 0x38600054},  {0xE4, 0xB07E0009},  {0xE8, 0x38600039},  {0xEC, 0x987E000B},
    {0xF0, 0x38600006},  {0xF4, 0xB07E000C},  {0xF8, 0x3860003A},  {0xFC, 0x987E000E},  {0x100, 0x3860000C},
    {0x104, 0xB07E000F}, {0x108, 0x3860003B}, {0x10C, 0x987E0011}, {0x110, 0x3860002C}, {0x114, 0xB07E0012},
    {0x118, 0x3860003C}, {0x11C, 0x987E0014}, {0x120, 0x38600008}, {0x124, 0xB07E0015}, {0x128, 0x3860003D},
    {0x12C, 0x987E0017}, {0x130, 0xB3BE0018}, {0x134, 0x38600010}, {0x138, 0x987E001A}, {0x13C, 0x38600204},
    {0x140, 0xB07E001B}, {0x144, 0x3860003F}, {0x148, 0x987E001D}, {0x14C, 0x38600009}, {0x150, 0xB07E001E},
    {0x154, 0x38600040}, {0x158, 0x987E0020}, {0x15C, 0x38600005}, {0x160, 0xB07E0021}, {0x164, 0x38600041},
    {0x168, 0x987E0023}, {0x16C, 0x38600008}, {0x170, 0xB07E0024}, {0x174, 0x38600036}, {0x178, 0x987E0026},
    {0x17C, 0x3C600313}, {0x180, 0x907E0027}, {0x184, 0x387E002B}, {0x188, 0x7FE4FB78}, {0x18C, 0x38A00138},
    {0x190, 0x3D808000}, {0x194, 0x618C31F4}, {0x198, 0x7D8903A6}, {0x19C, 0x4E800421}, {0x1A0, 0x387E006B},
    {0x1A4, 0x3880001C}, {0x1A8, 0x3D808000}, {0x1AC, 0x618CC160}, {0x1B0, 0x7D8903A6}, {0x1B4, 0x4E800421},
    {0x1B8, 0x3A800000}, {0x1BC, 0x1EB40024}, {0x1C0, 0x7EB5F214}, {0x1C4, 0x3AB5008B}, {0x1C8, 0x88750001},
    {0x1CC, 0x2C030000}, {0x1D0, 0x40820030}, {0x1D4, 0x88750000}, {0x1D8, 0x2C030012}, {0x1DC, 0x40820024},
    {0x1E0, 0x1C940044}, {0x1E4, 0x3C60804C}, {0x1E8, 0x386320BC}, {0x1EC, 0x7C63202E}, {0x1F0, 0x70630100},
    {0x1F4, 0x4182000C}, {0x1F8, 0x38600013}, {0x1FC, 0x98750000}, {0x200, 0x3A940001}, {0x204, 0x2C140004},
    {0x208, 0x4180FFB4}, {0x20C, 0x3A800000}, {0x210, 0x1EB40024}, {0x214, 0x7EB5F214}, {0x218, 0x3AB5008B},
    {0x21C, 0x88750001}, {0x220, 0x2C030000}, {0x224, 0x4082002C}, {0x228, 0x88750000}, {0x22C, 0x3D808016},
    {0x230, 0x618C9238}, {0x234, 0x7D8903A6}, {0x238, 0x4E800421}, {0x23C, 0x88950003}, {0x240, 0x7C041800},
    {0x244, 0x4081000C}, {0x248, 0x38600000}, {0x24C, 0x98750003}, {0x250, 0x3A940001}, {0x254, 0x2C140004},
    {0x258, 0x4180FFB8}, {0x25C, 0x3C60804D}, {0x260, 0x80635F90}, {0x264, 0x907E0163}, {0x268, 0x3A800000},
    {0x26C, 0x38800001}, {0x270, 0x56831838}, {0x274, 0x7C63F214}, {0x278, 0x90830167}, {0x27C, 0x9083016B},
    {0x280, 0x3A940001}, {0x284, 0x2C140004}, {0x288, 0x4180FFE8}, {0x28C, 0x3A800000}, {0x290, 0x1EB40024},
    {0x294, 0x7EB5FA14}, {0x298, 0x3AB50060}, {0x29C, 0x56962036}, {0x2A0, 0x7ED6F214}, {0x2A4, 0x3AD60187},
    {0x2A8, 0x88750001}, {0x2AC, 0x2C030000}, {0x2B0, 0x40820040}, {0x2B4, 0x8875000A}, {0x2B8, 0x2C030078},
    {0x2BC, 0x41820034}, {0x2C0, 0x3D808023}, {0x2C4, 0x618C754C}, {0x2C8, 0x7D8903A6}, {0x2CC, 0x4E800421},
    {0x2D0, 0x7C641B78}, {0x2D4, 0x7EC3B378}, {0x2D8, 0x38A00010}, {0x2DC, 0x3D808000}, {0x2E0, 0x618C31F4},
    {0x2E4, 0x7D8903A6}, {0x2E8, 0x4E800421}, {0x2EC, 0x4800001C}, {0x2F0, 0x7EC3B378}, {0x2F4, 0x38800010},
    {0x2F8, 0x3D808000}, {0x2FC, 0x618CC160}, {0x300, 0x7D8903A6}, {0x304, 0x4E800421}, {0x308, 0x3A940001},
    {0x30C, 0x2C140004}, {0x310, 0x4180FF80}, {0x314, 0x8862F234}, {0x318, 0x987E01C7}, {0x31C, 0x3C60801D},
    {0x320, 0x8063457C}, {0x324, 0x3C804BFB}, {0x328, 0x60843EA1}, {0x32C, 0x7C032000}, {0x330, 0x38A00000},
    {0x334, 0x41820020}, {0x338, 0x546401BA}, {0x33C, 0x54843032}, {0x340, 0x7C843670}, {0x344, 0x3CA0801D},
    {0x348, 0x60A5457C}, {0x34C, 0x7CA52214}, {0x350, 0x88A50008}, {0x354, 0x98BE01C8}, {0x358, 0x3C608048},
    {0x35C, 0x80639D30}, {0x360, 0x5464442E}, {0x364, 0x5465463E}, {0x368, 0x7C842B78}, {0x36C, 0xB09E01C9},
    {0x370, 0x2C040208}, {0x374, 0x4082017C}, {0x378, 0x38600000}, {0x37C, 0x3D808000}, {0x380, 0x618C5610},
    {0x384, 0x7D8903A6}, {0x388, 0x4E800421}, {0x38C, 0x7C771B78}, {0x390, 0x3A800000}, {0x394, 0x1EB40024},
    {0x398, 0x7EB5FA14}, {0x39C, 0x3AB50060}, {0x3A0, 0x1ED4001F}, {0x3A4, 0x7ED6F214}, {0x3A8, 0x3AD601CB},
    {0x3AC, 0x88750001}, {0x3B0, 0x2C030000}, {0x3B4, 0x4082002C}, {0x3B8, 0x7EC3B378}, {0x3BC, 0x1C94001F},
    {0x3C0, 0x7C84BA14}, {0x3C4, 0x3884002E}, {0x3C8, 0x38A0001F}, {0x3CC, 0x3D808000}, {0x3D0, 0x618C31F4},
    {0x3D4, 0x7D8903A6}, {0x3D8, 0x4E800421}, {0x3DC, 0x4800001C}, {0x3E0, 0x7EC3B378}, {0x3E4, 0x3880001F},
    {0x3E8, 0x3D808000}, {0x3EC, 0x618CC160}, {0x3F0, 0x7D8903A6}, {0x3F4, 0x4E800421}, {0x3F8, 0x3A940001},
    {0x3FC, 0x2C140004}, {0x400, 0x4180FF94}, {0x404, 0x3A800000}, {0x408, 0x1EB40024}, {0x40C, 0x7EB5FA14},
    {0x410, 0x3AB50060}, {0x414, 0x1ED4000A}, {0x418, 0x7ED6F214}, {0x41C, 0x3AD60247}, {0x420, 0x88750001},
    {0x424, 0x2C030000}, {0x428, 0x4082002C}, {0x42C, 0x7EC3B378}, {0x430, 0x1C94000A}, {0x434, 0x7C84BA14},
    {0x438, 0x388400C9}, {0x43C, 0x38A0000A}, {0x440, 0x3D808000}, {0x444, 0x618C31F4}, {0x448, 0x7D8903A6},
    {0x44C, 0x4E800421}, {0x450, 0x4800001C}, {0x454, 0x7EC3B378}, {0x458, 0x3880000A}, {0x45C, 0x3D808000},
    {0x460, 0x618CC160}, {0x464, 0x7D8903A6}, {0x468, 0x4E800421}, {0x46C, 0x3A940001}, {0x470, 0x2C140004},
    {0x474, 0x4180FF94}, {0x478, 0x3A800000}, {0x47C, 0x1EB40024}, {0x480, 0x7EB5FA14}, {0x484, 0x3AB50060},
    {0x488, 0x1ED4001D}, {0x48C, 0x7ED6F214}, {0x490, 0x3AD6026F}, {0x494, 0x88750001}, {0x498, 0x2C030000},
    {0x49C, 0x4082002C}, {0x4A0, 0x7EC3B378}, {0x4A4, 0x1C94001D}, {0x4A8, 0x7C84BA14}, {0x4AC, 0x388400F1},
    {0x4B0, 0x38A0001D}, {0x4B4, 0x3D808000}, {0x4B8, 0x618C31F4}, {0x4BC, 0x7D8903A6}, {0x4C0, 0x4E800421},
    {0x4C4, 0x4800001C}, {0x4C8, 0x7EC3B378}, {0x4CC, 0x3880001D}, {0x4D0, 0x3D808000}, {0x4D4, 0x618CC160},
    {0x4D8, 0x7D8903A6}, {0x4DC, 0x4E800421}, {0x4E0, 0x3A940001}, {0x4E4, 0x2C140004}, {0x4E8, 0x4180FF94},
    {0x4EC, 0x48000020}, {0x4F0, 0x3AE00000}, {0x4F4, 0x387E01CB}, {0x4F8, 0x38800118}, {0x4FC, 0x3D808000},
    {0x500, 0x618CC160}, {0x504, 0x7D8903A6}, {0x508, 0x4E800421}, {0x50C, 0x3D808000}, {0x510, 0x618CADF4},
    {0x514, 0x7D8903A6}, {0x518, 0x4E800421}, {0x51C, 0x987E02E3}, {0x520, 0x2C170000}, {0x524, 0x41820090},
    {0x528, 0x387E02E4}, {0x52C, 0x3897038E}, {0x530, 0x38A00033}, {0x534, 0x3D808000}, {0x538, 0x618C31F4},
    {0x53C, 0x7D8903A6}, {0x540, 0x4E800421}, {0x544, 0x3C60803E}, {0x548, 0x8063AD40}, {0x54C, 0x80630088},
    {0x550, 0xA0830001}, {0x554, 0x909E0317}, {0x558, 0x88830006}, {0x55C, 0x909E031B}, {0x560, 0x7EE3BB78},
    {0x564, 0x3D808037}, {0x568, 0x618CF1B0}, {0x56C, 0x7D8903A6}, {0x570, 0x4E800421}, {0x574, 0x48000058},
    {0x578, 0x60000000}, {0x57C, 0x60000000}, {0x580, 0x60000000}, {0x584, 0x60000000}, {0x588, 0x60000000},
    {0x58C, 0x60000000}, {0x590, 0x60000000}, {0x594, 0x60000000}, {0x598, 0x60000000}, {0x59C, 0x60000000},
    {0x5A0, 0x60000000}, {0x5A4, 0x60000000}, {0x5A8, 0x60000000}, {0x5AC, 0x60000000}, {0x5B0, 0x60000000},
    {0x5B4, 0x387E02E4}, {0x5B8, 0x3880003B}, {0x5BC, 0x3D808000}, {0x5C0, 0x618CC160}, {0x5C4, 0x7D8903A6},
    {0x5C8, 0x4E800421}, {0x5CC, 0x7FC3F378}, {0x5D0, 0x3880031F}, {0x5D4, 0x38A00001}, {0x5D8, 0x3D808000},
    {0x5DC, 0x618C55F0}, {0x5E0, 0x7D8903A6}, {0x5E4, 0x4E800421}, {0x5E8, 0x38600205}, {0x5EC, 0x3D808037},
    {0x5F0, 0x618CF1E4}, {0x5F4, 0x7D8903A6}, {0x5F8, 0x4E800421}, {0x5FC, 0x7C7C1B78}, {0x600, 0x3C608000},
    {0x604, 0x83635600}, {0x608, 0x3B7B0008}, {0x60C, 0x38600010}, {0x610, 0x987C0000}, {0x614, 0x3860003D},
    {0x618, 0x987C0203}, {0x61C, 0x38600200}, {0x620, 0xB07C0201}, {0x624, 0x38600000}, {0x628, 0x987C0204},
    {0x62C, 0x3B400000}, {0x630, 0x7C7AE850}, {0x634, 0x2C030200}, {0x638, 0x41810010}, {0x63C, 0xB07C0201},
    {0x640, 0x38600001}, {0x644, 0x987C0204}, {0x648, 0x387C0001}, {0x64C, 0x7C9BD214}, {0x650, 0xA0BC0201},
    {0x654, 0x3D808000}, {0x658, 0x618C31F4}, {0x65C, 0x7D8903A6}, {0x660, 0x4E800421}, {0x664, 0x7F83E378},
    {0x668, 0x38800205}, {0x66C, 0x38A00001}, {0x670, 0x3D808000}, {0x674, 0x618C55F0}, {0x678, 0x7D8903A6},
    {0x67C, 0x4E800421}, {0x680, 0x3B5A0200}, {0x684, 0x7C1AE800}, {0x688, 0x4180FFA8}, {0x68C, 0x7F83E378},
    {0x690, 0x3D808037}, {0x694, 0x618CF1B0}, {0x698, 0x7D8903A6}, {0x69C, 0x4E800421}, {0x6A0, 0x38600004},
    {0x6A4, 0x38800007}, {0x6A8, 0x38A00000}, {0x6AC, 0x3D808039}, {0x6B0, 0x618C01F0}, {0x6B4, 0x7D8903A6},
    {0x6B8, 0x4E800421}, {0x6BC, 0x48000021}, {0x6C0, 0x7C8802A6}, {0x6C4, 0x38A00000}, {0x6C8, 0x3D808038},
    {0x6CC, 0x618CFD54}, {0x6D0, 0x7D8903A6}, {0x6D4, 0x4E800421}, {0x6D8, 0x48000070}, {0x6DC, 0x4E800021},
    {0x6E0, 0x7C0802A6}, {0x6E4, 0x90010004}, {0x6E8, 0x9421FF20}, {0x6EC, 0xBE8100B0}, {0x6F0, 0x806DB64C},
    {0x6F4, 0x80630000}, {0x6F8, 0x80ADB650}, {0x6FC, 0x2C050787}, {0x700, 0x41810034}, {0x704, 0x7C632A14},
    {0x708, 0x3880003A}, {0x70C, 0x98830000}, {0x710, 0x808DB654}, {0x714, 0x90830001}, {0x718, 0x808DA8F0},
    {0x71C, 0x90830005}, {0x720, 0x3C808048}, {0x724, 0x80849D60}, {0x728, 0x90830009}, {0x72C, 0x38A5000D},
    {0x730, 0x90ADB650}, {0x734, 0xBA8100B0}, {0x738, 0x800100E4}, {0x73C, 0x382100E0}, {0x740, 0x7C0803A6},
    {0x744, 0x4E800020}, {0x748, 0x38600004}, {0x74C, 0x38800007}, {0x750, 0x38A00000}, {0x754, 0x3D808039},
    {0x758, 0x618C01F0}, {0x75C, 0x7D8903A6}, {0x760, 0x4E800421}, {0x764, 0x48000021}, {0x768, 0x7C8802A6},
    {0x76C, 0x38A0000F}, {0x770, 0x3D808038}, {0x774, 0x618CFD54}, {0x778, 0x7D8903A6}, {0x77C, 0x4E800421},
    {0x780, 0x4800012C}, {0x784, 0x4E800021}, {0x788, 0x7C0802A6}, {0x78C, 0x90010004}, {0x790, 0x9421FF20},
    {0x794, 0xBE8100B0}, {0x798, 0x806DB64C}, {0x79C, 0x80630000}, {0x7A0, 0x832DB650}, {0x7A4, 0x7FC3CA14},
    {0x7A8, 0x3BA00000}, {0x7AC, 0x806DC18C}, {0x7B0, 0x83830024}, {0x7B4, 0x2C1C0000}, {0x7B8, 0x418200E0},
    {0x7BC, 0x3BBD0001}, {0x7C0, 0x2C1D000F}, {0x7C4, 0x418100D4}, {0x7C8, 0x2C190767}, {0x7CC, 0x418100CC},
    {0x7D0, 0x837C002C}, {0x7D4, 0x3860003B}, {0x7D8, 0x987E0000}, {0x7DC, 0x806DB654}, {0x7E0, 0x907E0001},
    {0x7E4, 0x807B0010}, {0x7E8, 0xB07E0005}, {0x7EC, 0x807B0024}, {0x7F0, 0x987E0007}, {0x7F4, 0x807B002C},
    {0x7F8, 0x907E0008}, {0x7FC, 0x807B0040}, {0x800, 0x907E000C}, {0x804, 0x807B0044}, {0x808, 0x907E0010},
    {0x80C, 0x807B004C}, {0x810, 0x907E0014}, {0x814, 0x807B0050}, {0x818, 0x907E0018}, {0x81C, 0x807B0C9C},
    {0x820, 0xB07E001C}, {0x824, 0x807B0D44}, {0x828, 0x907E001E}, {0x82C, 0x807B001C}, {0x830, 0x907E0022},
    {0x834, 0x887B0DD7}, {0x838, 0x987E0026}, {0x83C, 0x887B0DDB}, {0x840, 0x987E0027}, {0x844, 0x887B0DEB},
    {0x848, 0x987E0028}, {0x84C, 0x887B0DEF}, {0x850, 0x987E0029}, {0x854, 0x809B0518}, {0x858, 0x2C040000},
    {0x85C, 0x41820018}, {0x860, 0x8084002C}, {0x864, 0x2C040000}, {0x868, 0x4182000C}, {0x86C, 0x8864000C},
    {0x870, 0x48000008}, {0x874, 0x386000FF}, {0x878, 0x987E002A}, {0x87C, 0xA07B0DA8}, {0x880, 0xB07E002B},
    {0x884, 0x3B39002D}, {0x888, 0x932DB650}, {0x88C, 0x3BDE002D}, {0x890, 0x839C0008}, {0x894, 0x4BFFFF20},
    {0x898, 0xBA8100B0}, {0x89C, 0x800100E4}, {0x8A0, 0x382100E0}, {0x8A4, 0x7C0803A6}, {0x8A8, 0x4E800020},
    {0x8AC, 0xBA8100B0}, {0x8B0, 0x800100E4}, {0x8B4, 0x382100E0}, {0x8B8, 0x7C0803A6}, {0x8BC, 0x3C608017},
    {0x8C0, 0x60000000},
};

namespace {

// A split message is one command byte, 0x200 bytes of data, two of length, one of event and one
// last-chunk flag, which makes 0x205. The frame buffer's 1940 bytes first hold the game-start
// message and then the frame messages; a frame start with fifteen items takes 13 + 15 * 45 = 688
// of them.
constexpr u32 kStateSize = 5, kFrameBufferSize = 0x794, kSplitSize = 0x205, kChunk = 0x200;
// Kept as the word 0xFFFFFF84; both writers copy the index out as four bytes without changing its
// form.
constexpr u32 kFirstFrameIndex = u32(-124);
// The message size counts the payload-size table in front: 0x31F less the table's 0x26 bytes
// leaves 0x2F9, one command byte and the 0x2F8 that kSizesBefore gives for command 0x36. A field
// added to the message has to change both numbers.
constexpr u32 kMessageSize = 0x31F, kRecordSize = 0x138;
constexpr u32 kSplitCommand = 0x10, kCodeListEvent = 0x3D, kGameStart = 0x36, kFormat = 0x03130000;
// These sizes count the command byte and those in the payload-size table do not: 13 here is 0xC
// there, 45 is 0x2C. The writers' fit tests and cursor steps use the sizes here, so a changed
// message needs both altered.
constexpr u32 kFrameStart = 0x3A, kFrameStartSize = 13, kItem = 0x3B, kItemSize = 45, kItemsAFrame = 15;
constexpr u32 kFixedSetting = 1;
constexpr u32 kLongCharacter = 0x12, kShortCharacter = 0x13, kShortButton = 0x100;
constexpr u32 kPadCopyStatus = 0x804C20BC, kPadSize = 0x44;
constexpr u32 kStageCodeSite = 0x801D457C, kStageCodeOwn = 0x4BFB3EA1;
constexpr u32 kStateMachine = 0x80479D30, kSceneFrames = 0x80479D60, kOnlineScene = 0x208;
constexpr u32 kModeSevenScenes = 0x803DAD40;
constexpr u32 kSeed = 0x5710, kProcLinkHeads = 0x3E74;  // through r13: 0x804D5F90, 0x804D782C
// Each entry has to be the word right after a blrl, at 0x6DC and 0x784, because the address given
// to the proc setup is the return address which that instruction leaves in the link register.
constexpr u32 kFrameStartEntry = 0x6E0, kItemEntry = 0x788, kItemProcPriority = 15;

// The payload sizes before and after the code list's entry (+0x17), which
// takes the list's length.
struct PayloadSize {
  // An entry takes three bytes of the message: the command at `at` and the size as a halfword at
  // `at` + 1. The first fills 0x02 to 0x04, so the next stands at 0x05. The size leaves out the
  // command byte.
  u32 at, command, size;
};
constexpr PayloadSize kSizesBefore[] = {{0x02, 0x36, 0x2F8}, {0x05, 0x37, 0x42}, {0x08, 0x38, 0x54}, {0x0B, 0x39, 6},
                                        {0x0E, 0x3A, 0xC},   {0x11, 0x3B, 0x2C}, {0x14, 0x3C, 8}};
// The last entry ends at 0x25 and the game-start command follows at 0x26. Twelve entries of three
// bytes, with the length byte itself, make the 0x25 stored at +1; another entry would change that
// byte and move the fields behind the table.
constexpr PayloadSize kSizesAfter[] = {{0x1A, 0x10, 0x204}, {0x1D, 0x3F, 9}, {0x20, 0x40, 5}, {0x23, 0x41, 8}};

// Writes through r[30], so the frame buffer's address must already be there. Each value passes
// through r[3] as in the guest code, which leaves the last size in that register.
void payload_sizes(Cpu& cpu, std::span<const PayloadSize> sizes) {
  auto& r = cpu.regs.gpr;
  for (const PayloadSize& p : sizes) {
    r[3] = p.command;
    rt::write8(cpu, r[30] + p.at, u8(r[3]));
    r[3] = p.size;
    rt::write16(cpu, r[30] + p.at + 1, u16(r[3]));
  }
}

// A per-player field of the online block: copied for a human player of
// the start record, zero for the others. Its loop's blocks stand at these
// offsets from its head.
struct OnlineField {
  // Player i's bytes go from r[23] + from + i * size to r[30] + to + i * size; the fields of the
  // four players lie back to back on both sides.
  u32 head, size, from, to;
};
// The destinations join without a gap: 0x1CB + 4 * 31 = 0x247, 0x247 + 4 * 10 = 0x26F, and 0x26F +
// 4 * 29 = 0x2E3, where the language byte goes. A changed size moves what comes after it.
constexpr OnlineField kOnlineFields[] = {{0x394, 31, 0x2E, 0x1CB}, {0x408, 10, 0xC9, 0x247}, {0x47C, 29, 0xF1, 0x26F}};
// The three loops have the same shape, so one set of offsets serves them: kFieldNext is 0x3F8 in
// the first loop and 0x46C in the second. kFieldEnd is the first offset past a loop and is handled
// by message_block.
constexpr u32 kFieldCopy = 0x24, kFieldCopied = 0x48, kFieldZero = 0x4C, kFieldNext = 0x64, kFieldEnd = 0x70;

// One item's message at r30 from its Item record in r27.
struct ItemField {
  u32 from;
  u8 width;  // 1, 2 or 4 bytes sent; read as a word unless a byte or halfword
  u32 to;
};
// Together with the command, the frame index and the single bytes, these fill the message from
// 0x00 to 0x29. The last three bytes, at 0x2A to 0x2C, are written by the case at 0x878.
constexpr ItemField kItemFields[] = {{0x10, 2, 0x05},  {0x24, 1, 0x07}, {0x2C, 4, 0x08}, {0x40, 4, 0x0C},
                                     {0x44, 4, 0x10},  {0x4C, 4, 0x14}, {0x50, 4, 0x18}, {0xC9C, 2, 0x1C},
                                     {0xD44, 4, 0x1E}, {0x1C, 4, 0x22}};
constexpr u32 kItemBytes[][2] = {{0xDD7, 0x26}, {0xDDB, 0x27}, {0xDEB, 0x28}, {0xDEF, 0x29}};

void item_fields(Cpu& cpu) {
  auto& r = cpu.regs.gpr;
  for (const ItemField& f : kItemFields) {
    // The source is read as a whole word whatever the width, and the low bytes are sent. With the
    // guest's big-endian order the entry at 0x24 therefore sends the byte stored at 0x27. A record
    // field that is itself a single byte belongs in kItemBytes, which reads just that byte.
    r[3] = rt::read32(cpu, r[27] + f.from);
    if (f.width == 1) rt::write8(cpu, r[30] + f.to, u8(r[3]));
    if (f.width == 2) rt::write16(cpu, r[30] + f.to, u16(r[3]));
    if (f.width == 4) rt::write32(cpu, r[30] + f.to, r[3]);
  }
  for (const auto& [from, to] : kItemBytes) {
    r[3] = rt::read8(cpu, r[27] + from);
    rt::write8(cpu, r[30] + to, u8(r[3]));
  }
}

// The blocks of one online field's loop, at `at` from its head.
Step online_field_block(Variant& v, u32 k, const OnlineField& field, u32 at) {
  Cpu& cpu = v.cpu();
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  const u32 head = window(k) + field.head;
  // The player number in r[20] must be 0 when the head is first entered, which message_block sees
  // to before each loop, and r[23] must hold the online block's address.
  switch (at) {
    case 0:
      // The player's entry in the live start record, whose byte at +1 is 0 for a human. For player
      // 2 it lies at r[31] + 0xA8, and the 31-byte field goes to 0x1CB + 62 = 0x209 in the
      // message.
      r[21] = r[20] * 0x24 + r[31] + 0x60;
      r[22] = r[20] * field.size + r[30] + field.to;
      r[3] = rt::read8(cpu, r[21] + 1);
      cmpw0(regs, r[3], 0);
      v.pc = head + (r[3] != 0 ? kFieldZero : kFieldCopy);
      break;
    case kFieldCopy:
      r[3] = r[22];
      r[4] = r[20] * field.size + r[23] + field.from;
      r[5] = field.size;
      v.call_absolute(at::memcpy, k, field.head + kFieldCopied);
      break;
    // The copy's return point. It has to jump over the zeroing block that comes next, which would
    // otherwise wipe the bytes just copied; the memzero call returns straight to kFieldNext.
    case kFieldCopied: v.pc = head + kFieldNext; break;
    case kFieldZero:
      r[3] = r[22];
      r[4] = field.size;
      v.call_absolute(at::memzero, k, field.head + kFieldNext);
      break;
    case kFieldNext:
      r[20] += 1;
      cmpw0(regs, r[20], 4);
      v.pc = head + (i32(r[20]) < 4 ? 0 : kFieldEnd);
      break;
    default: return Step::none;
  }
  return Step::next;
}

}  // namespace

// Runs one stretch of guest code per call: the offset of v.pc in window k picks the case, which
// works up to the next call or branch and leaves v.pc where to go on. State lives in guest
// registers between steps: r[30] the frame buffer, r[31] the start record, r[29] the code list's
// length, r[23] the online block. The two writers enter at their own offsets and use some of these
// registers for other values.
Step message_block(Variant& v, u32 k) {
  Cpu& cpu = v.cpu();
  rt::Regs& regs = cpu.regs;
  auto& r = regs.gpr;
  const u32 w = window(k);
  const u32 at = v.pc - w;
  const auto call = [&](u32 target, u32 next) { v.call_absolute(target, k, next); };
  const auto go = [&](u32 offset) { v.pc = w + offset; };
  // Leaves through the link register, so close_stub_frame has to run first to put back the
  // caller's return address.
  const auto exit = [&] { return v.exit_to(regs.lr) ? Step::done : Step::next; };
  // The subtraction is unsigned, so one comparison checks both ends: an offset below the head
  // wraps to a huge value and fails. Offset 0x3DC gives 0x48 and goes to the first loop's
  // kFieldCopied; 0x404 gives 0x70, which is kFieldEnd, and falls through to the switch.
  for (const OnlineField& field : kOnlineFields)
    if (at - field.head < kFieldEnd) return online_field_block(v, k, field, at - field.head);
  switch (at) {
    case 0x000:
      open_stub_frame(cpu);
      call(at::should_record, 0x020);
      break;
    case 0x020:
      // The comparison sets the guest's condition register and the C++ test picks the branch, here
      // and in the cases below, so the two have to be changed together. A zero result leads
      // straight to the block's end: nothing is allocated or sent and no writer is set up.
      cmpw0(regs, r[3], 0);
      go(r[3] == 0 ? 0x8AC : 0x028);
      break;
    case 0x028:  // the recording state and its frame buffer
      r[3] = kStateSize;
      call(at::TUL_MemAlloc, 0x03C);
      break;
    case 0x03C:
      // The address is saved before the call because r[3] does not outlive it; 0x068 reads it back
      // from here. It also stays in r[3] as the argument of memzero.
      rt::write32(cpu, r[13] - kRecording, r[3]);
      r[4] = kStateSize;
      call(at::memzero, 0x054);
      break;
    case 0x054:
      r[3] = kFrameBufferSize;
      call(at::TUL_MemAlloc, 0x068);
      break;
    case 0x068:
      r[30] = r[3];
      r[4] = rt::read32(cpu, r[13] - kRecording);
      // The first word of the recording state is the frame buffer's address, which is why the
      // writers read twice to reach the buffer. The cursor starts at 0, so the first frame
      // messages go over the game-start message built here.
      rt::write32(cpu, r[4], r[30]);
      r[3] = 0;
      rt::write32(cpu, r[13] - kCursor, r[3]);
      r[3] = kFirstFrameIndex;
      rt::write32(cpu, r[13] - kFrameIndex, r[3]);
      r[3] = rt::read32(cpu, kCodeListHeader) + 8;
      r[4] = 0;
      call(at::process_code_list, 0x0A4);
      break;
    case 0x0A4:  // the payload sizes, the message's head and the record
      // The code list's length, kept for two uses: the size in the list's table entry below and
      // the end of the split loop. That is why the list is processed before the table is written.
      r[29] = r[3];
      r[3] = 0x35;
      rt::write8(cpu, r[30], u8(r[3]));
      r[3] = 0x25;
      rt::write8(cpu, r[30] + 1, u8(r[3]));
      payload_sizes(cpu, kSizesBefore);
      r[3] = kCodeListEvent;
      rt::write8(cpu, r[30] + 0x17, u8(r[3]));
      rt::write16(cpu, r[30] + 0x18, u16(r[29]));
      payload_sizes(cpu, kSizesAfter);
      r[3] = kGameStart;
      rt::write8(cpu, r[30] + 0x26, u8(r[3]));
      r[3] = kFormat;
      rt::write32(cpu, r[30] + 0x27, r[3]);
      // The format word fills 0x27 to 0x2A, the record's copy 0x2B to 0x162, and the seed follows
      // at 0x163.
      r[3] = r[30] + 0x2B;
      r[4] = r[31];
      r[5] = kRecordSize;
      call(at::memcpy, 0x1A0);
      break;
    case 0x1A0:
      // Clears bytes 0x40 to 0x5B of the copied record, so it has to come after the copy. The live
      // record in r[31] keeps its values.
      r[3] = r[30] + 0x6B;
      r[4] = 0x1C;
      call(at::memzero, 0x1B8);
      break;
    case 0x1B8:
      r[20] = 0;
      go(0x1BC);
      break;
    case 0x1BC:  // a human kind 0x12 held with the button sent as 0x13
      // 0x8B is the copy's start at 0x2B plus the 0x60 at which the players' entries begin. The
      // changes made through r[21] reach the message and leave the live record alone.
      r[21] = r[20] * 0x24 + r[30] + 0x8B;
      r[3] = rt::read8(cpu, r[21] + 1);
      cmpw0(regs, r[3], 0);
      go(r[3] != 0 ? 0x200 : 0x1D4);
      break;
    case 0x1D4:
      r[3] = rt::read8(cpu, r[21]);
      cmpw0(regs, r[3], kLongCharacter);
      go(r[3] != kLongCharacter ? 0x200 : 0x1E0);
      break;
    case 0x1E0:
      // The player number is also the pad number: player 3 reads the pad entry 3 * 0x44 = 0xCC
      // bytes past the first.
      r[4] = r[20] * kPadSize;
      r[3] = kPadCopyStatus;
      r[3] = ppc::record(regs, rt::read32(cpu, r[3] + r[4]) & kShortButton);
      go(r[3] == 0 ? 0x200 : 0x1F8);
      break;
    case 0x1F8:
      r[3] = kShortCharacter;
      rt::write8(cpu, r[21], u8(r[3]));
      go(0x200);
      break;
    case 0x200:
      r[20] += 1;
      cmpw0(regs, r[20], 4);
      go(i32(r[20]) < 4 ? 0x1BC : 0x20C);
      break;
    case 0x20C:
      r[20] = 0;
      go(0x210);
      break;
    case 0x210:  // a human's costume above the kind's count sent as 0
      r[21] = r[20] * 0x24 + r[30] + 0x8B;
      r[3] = rt::read8(cpu, r[21] + 1);
      cmpw0(regs, r[3], 0);
      go(r[3] != 0 ? 0x250 : 0x228);
      break;
    case 0x228:
      // The kind is read back from the message, so a player changed to 0x13 by the loop before is
      // looked up as 0x13.
      r[3] = rt::read8(cpu, r[21]);
      call(at::gm_GetNumCostumesForCKind, 0x23C);
      break;
    case 0x23C:
      r[4] = rt::read8(cpu, r[21] + 3);
      ppc::cmpw(regs, 0, r[4], r[3]);
      go(i32(r[4]) <= i32(r[3]) ? 0x250 : 0x248);
      break;
    case 0x248:
      r[3] = 0;
      rt::write8(cpu, r[21] + 3, u8(r[3]));
      go(0x250);
      break;
    case 0x250:
      r[20] += 1;
      cmpw0(regs, r[20], 4);
      go(i32(r[20]) < 4 ? 0x210 : 0x25C);
      break;
    case 0x25C:  // the seed and the setting words
      r[3] = rt::read32(cpu, kSeedHigh + kSeedLow);
      rt::write32(cpu, r[30] + 0x163, r[3]);
      r[20] = 0;
      r[4] = kFixedSetting;
      go(0x270);
      break;
    case 0x270:
      // Two words for each player number, human or not: player 0 fills 0x167 to 0x16E and player 3
      // ends at 0x186, just before the name tags.
      r[3] = (r[20] << 3) + r[30];
      rt::write32(cpu, r[3] + 0x167, r[4]);
      rt::write32(cpu, r[3] + 0x16B, r[4]);
      r[20] += 1;
      cmpw0(regs, r[20], 4);
      go(i32(r[20]) < 4 ? 0x270 : 0x28C);
      break;
    case 0x28C:
      r[20] = 0;
      go(0x290);
      break;
    case 0x290:  // the live record's human players' name tags
      // Reads the live record, not the message's copy. The destinations are 16 bytes apart: player
      // 3's tag starts at 0x1B7 and ends at 0x1C6, and the start byte follows at 0x1C7.
      r[21] = r[20] * 0x24 + r[31] + 0x60;
      r[22] = (r[20] << 4) + r[30] + 0x187;
      r[3] = rt::read8(cpu, r[21] + 1);
      cmpw0(regs, r[3], 0);
      go(r[3] != 0 ? 0x2F0 : 0x2B4);
      break;
    case 0x2B4:
      r[3] = rt::read8(cpu, r[21] + 0xA);
      cmpw0(regs, r[3], kNoNameTag);
      go(r[3] == kNoNameTag ? 0x2F0 : 0x2C0);
      break;
    // The tag number read by the case before is still in r[3] and is the call's argument; the
    // text's address comes back in the same register.
    case 0x2C0: call(at::GetNameText, 0x2D0); break;
    case 0x2D0:
      r[4] = r[3];
      r[3] = r[22];
      r[5] = 16;
      call(at::memcpy, 0x2EC);
      break;
    case 0x2EC: go(0x308); break;
    // Both a player who is not human and a human without a tag end here, so their sixteen bytes go
    // out as zeros rather than as what the buffer held.
    case 0x2F0:
      r[3] = r[22];
      r[4] = 16;
      call(at::memzero, 0x308);
      break;
    case 0x308:
      r[20] += 1;
      cmpw0(regs, r[20], 4);
      go(i32(r[20]) < 4 ? 0x290 : 0x314);
      break;
    case 0x314:  // the restored start byte, the stage setting
      r[3] = rt::read8(cpu, r[2] - kStartByte1);
      rt::write8(cpu, r[30] + 0x1C7, u8(r[3]));
      r[3] = rt::read32(cpu, kStageCodeSite);
      r[4] = kStageCodeOwn;
      ppc::cmpw(regs, 0, r[3], r[4]);
      // The setting sent when the site still holds its own instruction; otherwise the next case
      // replaces it.
      r[5] = 0;
      go(r[3] == r[4] ? 0x354 : 0x338);
      break;
    case 0x338:  // the byte 8 into the code the stage's branch leads to
      // Takes the signed offset out of a relative branch. The shift left brings the offset's sign
      // to the top bit and the arithmetic shift right spreads it back down: 0x48000100 gives
      // 0x100, and 0x4BFFFFF0 gives 0xFFFFFFF0, or -16. The offset counts from the branch's own
      // address, hence the added site.
      r[4] = (r[3] & 0x03FFFFFC) << 6;
      r[4] = ppc::srawi(regs, r[4], 6);
      r[5] = kStageCodeSite + r[4];
      r[5] = rt::read8(cpu, r[5] + 8);
      go(0x354);
      break;
    case 0x354: {  // the scene: minor scene and major mode
      rt::write8(cpu, r[30] + 0x1C8, u8(r[5]));
      r[3] = rt::read32(cpu, kStateMachine);
      // The word's lowest byte becomes the high byte of the halfword and its top byte the low one:
      // 0x08000002 gives 0x0208, the value tested for the online scene.
      r[4] = ((r[3] << 8) | (r[3] >> 24)) & 0xFF00;
      r[5] = r[3] >> 24;
      r[4] |= r[5];
      rt::write16(cpu, r[30] + 0x1C9, u16(r[4]));
      cmpw0(regs, r[4], kOnlineScene);
      go(r[4] != kOnlineScene ? 0x4F0 : 0x378);
      break;
    }
    case 0x378:
      r[3] = 0;
      call(at::online_block, 0x38C);
      break;
    case 0x38C:
      // The three field loops read the block through r[23], the case at 0x51C tests it, and 0x544
      // frees it, so it must stay untouched until then.
      r[23] = r[3];
      r[20] = 0;
      go(kOnlineFields[0].head);
      break;
    // Between the loops the player number goes back to 0, since each loop leaves it at 4.
    case kOnlineFields[0].head + kFieldEnd:
      r[20] = 0;
      go(kOnlineFields[1].head);
      break;
    case kOnlineFields[1].head + kFieldEnd:
      r[20] = 0;
      go(kOnlineFields[2].head);
      break;
    case kOnlineFields[2].head + kFieldEnd: go(0x50C); break;
    case 0x4F0:  // no online block
      // The zero stands for having no block and later sends 0x51C to the zeroing branch. The 0x118
      // bytes cleared are the three per-player fields together, 4 * (31 + 10 + 29), ending just
      // before the language byte at 0x2E3.
      r[23] = 0;
      r[3] = r[30] + 0x1CB;
      r[4] = 0x118;
      call(at::memzero, 0x50C);
      break;
    case 0x50C: call(at::lbLang_GetSavedLanguage, 0x51C); break;
    case 0x51C:
      rt::write8(cpu, r[30] + 0x2E3, u8(r[3]));
      cmpw0(regs, r[23], 0);
      go(r[23] == 0 ? 0x5B4 : 0x528);
      break;
    case 0x528:  // the online match field and counters
      // The 51 bytes end at 0x316 and two words follow at 0x317 and 0x31B, which completes the
      // message's 0x31F bytes. Without an online block, 0x5B4 clears the same 0x3B bytes.
      r[3] = r[30] + 0x2E4;
      r[4] = r[23] + 0x38E;
      r[5] = 51;
      call(at::memcpy, 0x544);
      break;
    case 0x544:
      // A halfword and a byte are widened to words here, so the message carries four bytes for
      // each.
      r[3] = rt::read32(cpu, rt::read32(cpu, kModeSevenScenes) + 0x88);
      r[4] = rt::read16(cpu, r[3] + 1);
      rt::write32(cpu, r[30] + 0x317, r[4]);
      r[4] = rt::read8(cpu, r[3] + 6);
      rt::write32(cpu, r[30] + 0x31B, r[4]);
      // The block is handed back once its last bytes have been copied out by the case at 0x528;
      // nothing after this reads through r[23].
      r[3] = r[23];
      call(at::TUL_Free, 0x574);
      break;
    case 0x574: go(0x5CC); break;
    case 0x5B4:
      r[3] = r[30] + 0x2E4;
      r[4] = 0x3B;
      call(at::memzero, 0x5CC);
      break;
    case 0x5CC:  // the message sent
      // The transfer starts at the buffer's first byte, so the payload-size table and the
      // game-start message go out together in one piece.
      r[3] = r[30];
      r[4] = kMessageSize;
      r[5] = 1;
      call(at::exi_transfer, 0x5E8);
      break;
    case 0x5E8:  // the code list in split messages
      r[3] = kSplitSize;
      call(at::TUL_MemAlloc, 0x5FC);
      break;
    case 0x5FC:
      // One buffer serves the whole list. The command and the event are written once; the length
      // and the last-chunk flag are preset for a full chunk that is not the last, and 0x63C
      // changes them when the end is near.
      r[28] = r[3];
      r[3] = kCodeListHeader & 0xFFFF0000;
      r[27] = rt::read32(cpu, kCodeListHeader) + 8;
      r[3] = kSplitCommand;
      rt::write8(cpu, r[28], u8(r[3]));
      r[3] = kCodeListEvent;
      rt::write8(cpu, r[28] + 0x203, u8(r[3]));
      r[3] = kChunk;
      rt::write16(cpu, r[28] + 0x201, u16(r[3]));
      r[3] = 0;
      rt::write8(cpu, r[28] + 0x204, u8(r[3]));
      r[26] = 0;
      go(0x630);
      break;
    case 0x630:
      // The bytes still to send. For a list of 0x450 the passes see 0x450, 0x250 and 0x50, and the
      // third is marked last with length 0x50. A list of exactly 0x400 ends with a full chunk,
      // because 0x200 left already counts as last. The test for another pass stands at the loop's
      // end, so a list of length 0 still sends one message, marked last.
      r[3] = r[29] - r[26];
      cmpw0(regs, r[3], kChunk);
      go(i32(r[3]) > i32(kChunk) ? 0x648 : 0x63C);
      break;
    case 0x63C:  // the last chunk
      rt::write16(cpu, r[28] + 0x201, u16(r[3]));
      r[3] = 1;
      rt::write8(cpu, r[28] + 0x204, u8(r[3]));
      go(0x648);
      break;
    case 0x648:
      r[3] = r[28] + 1;
      r[4] = r[27] + r[26];
      // The copy length is taken from the message itself, so what is copied and what the receiver
      // is told agree.
      r[5] = rt::read16(cpu, r[28] + 0x201);
      call(at::memcpy, 0x664);
      break;
    case 0x664:
      r[3] = r[28];
      // The whole 0x205 bytes go out even for a short last chunk; the length at +0x201 tells how
      // much of the data counts.
      r[4] = kSplitSize;
      r[5] = 1;
      call(at::exi_transfer, 0x680);
      break;
    case 0x680:
      r[26] += kChunk;
      ppc::cmpw(regs, 0, r[26], r[29]);
      go(i32(r[26]) < i32(r[29]) ? 0x630 : 0x68C);
      break;
    case 0x68C:
      r[3] = r[28];
      call(at::TUL_Free, 0x6A0);
      break;
    case 0x6A0:  // the two writers' procs
      r[3] = 4;
      r[4] = 7;
      r[5] = 0;
      call(at::GObj_Create, 0x6BC);
      break;
    case 0x6BC: v.local_call(k, 0x6C0, 0x6DC); break;
    case 0x6C0:
      // The writer's address, got without a constant: the local call goes to 0x6DC, whose blrl
      // returns here and leaves the address of the word after it, 0x6E0, in the link register. The
      // new object is still in r[3] as the setup's first argument.
      r[4] = regs.lr;
      r[5] = 0;
      call(at::TUL_GObj_SetupProc, 0x6D8);
      break;
    // Jumps over the frame-start writer, whose code stands in the middle of the block and is meant
    // to run just from its proc.
    case 0x6D8: go(0x748); break;
    case 0x6DC:  // hands out the frame-start writer's address
      if (!v.blrl(k, kFrameStartEntry)) go(kFrameStartEntry);
      break;

    // The frame-start writer.
    case kFrameStartEntry:  // left out when it does not fit, the cursor kept
      open_stub_frame(cpu);
      r[3] = rt::read32(cpu, rt::read32(cpu, r[13] - kRecording));
      r[5] = rt::read32(cpu, r[13] - kCursor);
      // The last cursor that still fits is 1940 - 13 = 1927, which fills the buffer to its final
      // byte. From 1928 on the frame is closed with nothing written.
      cmpw0(regs, r[5], kFrameBufferSize - kFrameStartSize);
      go(i32(r[5]) > i32(kFrameBufferSize - kFrameStartSize) ? 0x734 : 0x704);
      break;
    case 0x704:
      // One command byte, then the frame index at 1, the seed at 5 and the scene's frame count at
      // 9, each a word and none aligned.
      r[3] += r[5];
      r[4] = kFrameStart;
      rt::write8(cpu, r[3], u8(r[4]));
      r[4] = rt::read32(cpu, r[13] - kFrameIndex);
      rt::write32(cpu, r[3] + 1, r[4]);
      r[4] = rt::read32(cpu, r[13] - kSeed);
      rt::write32(cpu, r[3] + 5, r[4]);
      r[4] = rt::read32(cpu, kSceneFrames);
      rt::write32(cpu, r[3] + 9, r[4]);
      r[5] += kFrameStartSize;
      rt::write32(cpu, r[13] - kCursor, r[5]);
      go(0x734);
      break;
    case 0x734: close_stub_frame(cpu); return exit();

    case 0x748:
      r[3] = 4;
      r[4] = 7;
      r[5] = 0;
      call(at::GObj_Create, 0x764);
      break;
    case 0x764: v.local_call(k, 0x768, 0x784); break;
    case 0x768:
      // The same address trick as at 0x6C0: the blrl at 0x784 leaves 0x788, the item writer's
      // entry, in the link register. The setup gets 15 where the frame-start writer gave 0.
      r[4] = regs.lr;
      r[5] = kItemProcPriority;
      call(at::TUL_GObj_SetupProc, 0x780);
      break;
    case 0x780: go(0x8AC); break;
    case 0x784:  // hands out the item writer's address
      if (!v.blrl(k, kItemEntry)) go(kItemEntry);
      break;

    // The item writer: a message for each of the first fifteen items.
    case kItemEntry:
      open_stub_frame(cpu);
      r[3] = rt::read32(cpu, rt::read32(cpu, r[13] - kRecording));
      r[25] = rt::read32(cpu, r[13] - kCursor);
      // The write position, buffer plus cursor. It moves on together with r[25], so each step in
      // 0x878 has to add the same size to both.
      r[30] = r[3] + r[25];
      r[29] = 0;
      r[3] = rt::read32(cpu, r[13] - kProcLinkHeads);
      // The first object of the item list; the walk goes on through the link at +8 and ends at a
      // null one, so an empty list writes nothing.
      r[28] = rt::read32(cpu, r[3] + 0x24);
      go(0x7B4);
      break;
    case 0x7B4:
      cmpw0(regs, r[28], 0);
      go(r[28] == 0 ? 0x898 : 0x7BC);
      break;
    case 0x7BC:
      // Counted before the test: the fifteenth item gives 15 and passes, the sixteenth gives 16
      // and ends the walk.
      r[29] += 1;
      cmpw0(regs, r[29], kItemsAFrame);
      go(i32(r[29]) > i32(kItemsAFrame) ? 0x898 : 0x7C8);
      break;
    case 0x7C8:  // the walk ends at the first item that does not fit
      // Tested anew for each item, since the cursor grows by 45 a time. The last cursor that fits
      // is 1940 - 45 = 1895.
      cmpw0(regs, r[25], kFrameBufferSize - kItemSize);
      go(i32(r[25]) > i32(kFrameBufferSize - kItemSize) ? 0x898 : 0x7D0);
      break;
    case 0x7D0:
      // The object's data pointer, the record that item_fields and the cases below read through
      // r[27].
      r[27] = rt::read32(cpu, r[28] + 0x2C);
      r[3] = kItem;
      rt::write8(cpu, r[30], u8(r[3]));
      r[3] = rt::read32(cpu, r[13] - kFrameIndex);
      rt::write32(cpu, r[30] + 1, r[3]);
      item_fields(cpu);
      r[4] = rt::read32(cpu, r[27] + 0x518);  // the owner
      // The owner and then the owner's data are tested before the slot byte is read. If either is
      // null the message carries 0xFF in place of a slot.
      cmpw0(regs, r[4], 0);
      go(r[4] == 0 ? 0x874 : 0x860);
      break;
    case 0x860:
      r[4] = rt::read32(cpu, r[4] + 0x2C);
      cmpw0(regs, r[4], 0);
      go(r[4] == 0 ? 0x874 : 0x86C);
      break;
    case 0x86C:  // the fighter's slot
      r[3] = rt::read8(cpu, r[4] + 0xC);
      go(0x878);
      break;
    case 0x874:
      r[3] = 0xFF;
      go(0x878);
      break;
    case 0x878:
      rt::write8(cpu, r[30] + 0x2A, u8(r[3]));
      r[3] = rt::read16(cpu, r[27] + 0xDA8);
      rt::write16(cpu, r[30] + 0x2B, u16(r[3]));
      r[25] += kItemSize;
      // Stored after each item and not at the end of the walk, so wherever the walk stops the
      // cursor stands right behind the last whole message.
      rt::write32(cpu, r[13] - kCursor, r[25]);
      r[30] += kItemSize;
      r[28] = rt::read32(cpu, r[28] + 8);
      go(0x7B4);
      break;
    case 0x898: close_stub_frame(cpu); return exit();

    case 0x8AC:  // the frame closed, the replaced instruction, the branch back
      // Reached both when the game is not recorded and after the writers are set up. The frame is
      // closed before r[3] gets the value of the instruction that the hook took the place of, and
      // the game goes on at the word after the site.
      close_stub_frame(cpu);
      r[3] = 0x80170000;
      v.pc = kMessageSite + 4;
      break;
    default: return Step::none;
  }
  return Step::next;
}

}  // namespace match_start

namespace {

using match_start::kMessageSite;
using match_start::kMessageWords;

// Both writers are parts of the one inserted block, so their rows share this site and its code and
// differ in the entry offset.
constexpr PatchSite kSite = insert_site(kMessageSite, kMessageWords, match_start::kMessageCode);

// The form covers the whole block, not just the writer, because the entry is an offset into it and
// message_block works out its cases from the block's start.
constexpr VariantForm kFrameStartWriter{
    "code_8016E74C_6E0__74470719", kMessageSite, 4, {{{kMessageSite, kMessageWords}}}, 1};
constexpr VariantForm kItemWriter{"code_8016E74C_788__74470719", kMessageSite, 4, {{{kMessageSite, kMessageWords}}}, 1};

// A writer as the proc runner calls it at its guest address.
void run_from(Cpu& cpu, const VariantForm& form, u32 entry) {
  // Window 0 is the one window that each of the two forms has. The entry picks the first case, and
  // from there message_block steps on until the writer leaves through its own return.
  run_injected_block(cpu, form, entry, [](Variant& v) { return match_start::message_block(v, 0); });
}

void code_8016E74C_6E0__74470719(Cpu& cpu) { run_from(cpu, kFrameStartWriter, match_start::kFrameStartEntry); }
void code_8016E74C_788__74470719(Cpu& cpu) { run_from(cpu, kItemWriter, match_start::kItemEntry); }

}  // namespace

namespace rows {
// The row ties the writer's function to its offset in the site. That offset and the one passed to
// run_from are the same constant, so both follow if the entry moves.
const InjectedBlock code_8016E74C_6E0__74470719{kSite, patched::code_8016E74C_6E0__74470719,
                                                match_start::kFrameStartEntry};
const InjectedBlock code_8016E74C_788__74470719{kSite, patched::code_8016E74C_788__74470719, match_start::kItemEntry};
}  // namespace rows

}  // namespace korv::game::patched
