/* What the guest code of the sub-tree track dealers shares: guest memory
   words and bytes, and the callees at their guest addresses. */
typedef unsigned int u32;
typedef unsigned char u8;
typedef signed char s8;

#define WORD(a) (*(const u32*)(a))
#define BYTE(a) (*(const u8*)(a))
#define FLAGS(parts, i) BYTE((parts) + 16 * (i) + 8)
#define DEPTH(parts, i) BYTE((parts) + 16 * (i) + 0xC)
#define JOINT(parts, i, v) WORD((parts) + 16 * (i) + ((v) ? 4 : 0))

u32 ftParts_8007506C(u32 kind, u32 index);
u32 ftPartsRemap(u32 to_kind, u32 from_kind, u32 index);
void lbAnim_8001E6D8(u32 joint, u32 anim, u32 record, int count);
void lbAnim_8001E7E8(u32 joint, u32 anim, u32 record, int count);
