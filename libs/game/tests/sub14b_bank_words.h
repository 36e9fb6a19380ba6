/* The sound unit's bank tables, per-bank words and bank-memory totals as the
   guest code of the loader and load-pass tests reads and writes them. */
#ifndef SUB14B_BANK_WORDS_H
#define SUB14B_BANK_WORDS_H

typedef unsigned int u32;
typedef int s32;

#define WORD(a) (*(volatile u32*)(a))
#define SWORD(a) (*(volatile s32*)(a))
#define BYTE(a) (*(volatile unsigned char*)(a))
#define AT(name) __attribute__((section(name), noinline, used))

#define CLASS(i) BYTE(0x803BB5D0u + 4 * (i) + 1)
#define RANK(i) BYTE(0x803BB5D0u + 4 * (i) + 2)
#define SIZE(i) WORD(0x803BC4E4u + 8 * (i))
#define REQUEST(i) SWORD(0x804337C4u + 4 * (i))
#define COMMITTED(i) SWORD(0x804338A4u + 4 * (i))
#define STATE(i) SWORD(0x80433984u + 4 * (i))
#define HANDLE(i) SWORD(0x80433A64u + 4 * (i))
#define FILE(i) WORD(0x803BBCFCu + 4 * (i))
#define CUR_SSM_FILE 0x803BB340u
#define SSM_STEM_POS SWORD(0x804D38D0u)
#define TOTAL WORD(0x804D6438u)
#define RESIDENT WORD(0x804D6448u)
#define COMMITTED_BYTES WORD(0x804D644Cu)
#define TO_LOAD WORD(0x804D6450u)
#define WAIT_STEP 0x800195D0u

#endif
