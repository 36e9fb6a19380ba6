/* The disc driver's low-level layer: the command functions that program the
   disc-interface registers and arm the timeout, the read-locality
   workaround with its command list, the interrupt handler that turns the
   status and cover registers into cause bits, the timeout handler and the
   drive reset. */
#include "sub7_guest.h"

u64 __OSGetSystemTime(void);
void OSCreateAlarm(u32 alarm);
void OSSetAlarm(u32 alarm, u64 ticks, u32 handler);
void OSCancelAlarm(u32 alarm);
void OSInitAlarm(void);
s32 OSDisableInterrupts(void);
s32 OSRestoreInterrupts(s32 level);
void __OSMaskInterrupts(u32 mask);
void OSClearContext(u32 context);
void OSSetCurrentContext(u32 context);
u32 DVDGetCurrentDiskID(void);
void Read(u32 addr, u32 length, u32 offset, u32 callback);
void SeekTwiceBeforeRead(u32 addr, u32 length, u32 offset, u32 callback);
s32 DVDLowSeek(u32 offset, u32 callback);
void __DVDLowSetWAType(u32 type, u32 location);
void dvdlow_AlarmHandler(u32 alarm, u32 context);
void AlarmHandlerForTimeout(u32 alarm, u32 context);

/* The globals and registers by symbols the linker script places, so that
   each is reached by its high half and a displacement. */
extern u8 dvdlow_command_list[], dvdlow_alarm_for_wa[], dvdlow_alarm_for_timeout[], dvdlow_prev[], dvdlow_curr[];
extern u8 di_registers[], pi_reset_register[];

/* The small-data globals through r13, as the guest reaches them. */
register u32 SDA __asm__("r13");

#define COMMAND_LIST ((u32)dvdlow_command_list)
#define ALARM_FOR_WA ((u32)dvdlow_alarm_for_wa)
#define ALARM_FOR_TIMEOUT ((u32)dvdlow_alarm_for_timeout)
#define PREV ((u32)dvdlow_prev)
#define CURR ((u32)dvdlow_curr)
#define STOP_AT_NEXT_INT (SDA + (-17520))
#define LAST_LENGTH (SDA + (-17516))
#define CALLBACK (SDA + (-17512))
#define RESET_COVER_CALLBACK (SDA + (-17508))
#define LAST_RESET_END (SDA + (-17504))
#define RESET_OCCURRED (SDA + (-17496))
#define WAITING_COVER_CLOSE (SDA + (-17492))
#define BREAKING (SDA + (-17488))
#define WORK_AROUND_TYPE (SDA + (-17484))
#define WORK_AROUND_SEEK_LOCATION (SDA + (-17480))
#define LAST_READ_FINISHED (SDA + (-17472))
#define LAST_READ_ISSUED (SDA + (-17464))
#define LAST_COMMAND_WAS_READ (SDA + (-17456))
#define NEXT_COMMAND_NUMBER (SDA + (-17452))
#define FIRST_READ (SDA + (-23328))

#define DI ((u32)di_registers)
#define DI_STATUS 0x00
#define DI_COVER 0x04
#define DI_CMD0 0x08
#define DI_CMD1 0x0C
#define DI_CMD2 0x10
#define DI_DMA_ADDR 0x14
#define DI_LENGTH 0x18
#define DI_CONTROL 0x1C
#define PI_RESET ((u32)pi_reset_register)

/* Ticks from the bus clock, read afresh at each use. */
#define TICKS_PER_SECOND (W32(0x800000F8u) >> 2)
#define TICKS_10S (TICKS_PER_SECOND * 10)
#define TICKS_20S (TICKS_PER_SECOND * 20)
#define TICKS_5MS ((TICKS_PER_SECOND / 1000) * 5)
#define TICKS_200MS ((TICKS_PER_SECOND / 1000) * 200)
#define TICKS_500US (((TICKS_PER_SECOND / 125000) * 500) >> 3)
#define TICKS_12US (((TICKS_PER_SECOND / 125000) * 12) >> 3)

typedef void (*Callback1)(u32);
#define CALL1(word, a) ((Callback1)((u32)(word) & ~3u))((a))

/* The ticks are cut to 32 bits before they are widened, so the alarm's high word is zero even
   where the product wrapped. The do/while lets the macro stand as one statement in Read's unbraced
   if and else. */
#define ARM_TIMEOUT(ticks)                                                         \
  do {                                                                             \
    OSCreateAlarm(ALARM_FOR_TIMEOUT);                                              \
    OSSetAlarm(ALARM_FOR_TIMEOUT, (u64)(u32)(ticks), (u32)AlarmHandlerForTimeout); \
  } while (0)

#define READ_NOW(addr, length, offset, callback)  \
  do {                                            \
    S32(COMMAND_LIST) = -1;                       \
    W32(NEXT_COMMAND_NUMBER) = 0;                 \
    Read((addr), (length), (offset), (callback)); \
  } while (0)

/* Entries are five words: command, address, length, offset, callback. Command 1 starts a read and
   2 a seek; other values, such as the -1 marker, end the list and return 0 with the number
   unchanged. Number 1 gives byte offset 20. */
static inline __attribute__((always_inline)) s32 issue_next_command(void) {
  u32 e = COMMAND_LIST + 20 * W32(NEXT_COMMAND_NUMBER);
  if (S32(e) == 1) {
    /* The number moves on before the command starts, so the interrupt that ends the command finds
       the following entry. */
    W32(NEXT_COMMAND_NUMBER) = W32(NEXT_COMMAND_NUMBER) + 1;
    Read(W32(e + 4), W32(e + 8), W32(e + 12), W32(e + 16));
    return 1;
  }
  if (S32(e) == 2) {
    W32(NEXT_COMMAND_NUMBER) = W32(NEXT_COMMAND_NUMBER) + 1;
    DVDLowSeek(W32(e + 12), W32(e + 16));
    return 1;
  }
  return 0;
}

static inline __attribute__((always_inline)) void store_time(u32 addr, u64 t) {
  W32(addr + 4) = (u32)t;
  W32(addr) = (u32)(t >> 32);
}

static inline __attribute__((always_inline)) u64 load_time(u32 addr) { return ((u64)W32(addr) << 32) | W32(addr + 4); }

/* Empties the list by two stores that belong together: number 0 points at the first entry, and -1
   there makes issue_next_command return 0. */
GUEST(__DVDInitWA) void __DVDInitWA(void) {
  W32(NEXT_COMMAND_NUMBER) = 0;
  S32(COMMAND_LIST) = -1;
  __DVDLowSetWAType(0, 0);
  OSInitAlarm();
}

/* __DVDInterruptHandler is in sub7_dvdlow_isr.s. */

GUEST(dvdlow_AlarmHandler) void dvdlow_AlarmHandler(u32 alarm, u32 context) { issue_next_command(); }

/* AlarmHandlerForTimeout is in sub7_dvdlow_isr.s. */

GUEST(Read) void Read(u32 addr, u32 length, u32 offset, u32 callback) {
  W32(STOP_AT_NEXT_INT) = 0;
  W32(LAST_COMMAND_WAS_READ) = 1;
  W32(CALLBACK) = callback;
  u64 t = __OSGetSystemTime();
  /* High word first, the reverse of store_time, so that helper would change the order of the
     stores. */
  W32(LAST_READ_ISSUED) = (u32)(t >> 32);
  W32(LAST_READ_ISSUED + 4) = (u32)t;
  u32 di = DI;
  W32(di + DI_CMD0) = 0xA8000000u;
  /* The register takes the byte offset in 4-byte units; the low two bits are lost, so 0x5678ABCF
     becomes 0x159E2AF3. */
  W32(di + DI_CMD1) = offset >> 2;
  W32(di + DI_CMD2) = length;
  W32(di + DI_DMA_ADDR) = addr;
  W32(di + DI_LENGTH) = length;
  W32(LAST_LENGTH) = length;
  /* This write starts the transfer, so the other registers and LAST_LENGTH must be in place first.
     Commands with a memory buffer write 3, those without write 1. */
  W32(di + DI_CONTROL) = 3;
  /* Unsigned and strict: 0xA00000 bytes still get 10 seconds, one byte more gets 20. */
  if (length > 0xA00000u)
    ARM_TIMEOUT(TICKS_20S);
  else
    ARM_TIMEOUT(TICKS_10S);
}

/* SeekTwiceBeforeRead is in sub7_dvdlow_isr.s. */

/* DVDLowRead is in sub7_dvdlow_isr.s. */

GUEST(DVDLowSeek) s32 DVDLowSeek(u32 offset, u32 callback) {
  /* Unlike Read, this leaves LAST_COMMAND_WAS_READ and the issue time alone, so a seek does not
     mark itself as a read. */
  W32(CALLBACK) = callback;
  W32(STOP_AT_NEXT_INT) = 0;
  u32 di = DI;
  W32(di + DI_CMD0) = 0xAB000000u;
  W32(di + DI_CMD1) = offset >> 2;
  W32(di + DI_CONTROL) = 1;
  ARM_TIMEOUT(TICKS_10S);
  return 1;
}

/* Starts no command and arms no timeout: the wait lasts until the cover interrupt, which bit 1 of
   the cover register enables. */
GUEST(DVDLowWaitCoverClose) s32 DVDLowWaitCoverClose(u32 callback) {
  W32(CALLBACK) = callback;
  W32(WAITING_COVER_CLOSE) = 1;
  W32(STOP_AT_NEXT_INT) = 0;
  W32(DI + DI_COVER) = 2;
  return 1;
}

GUEST(DVDLowReadDiskID) s32 DVDLowReadDiskID(u32 addr, u32 callback) {
  W32(STOP_AT_NEXT_INT) = 0;
  W32(CALLBACK) = callback;
  u32 di = DI;
  W32(di + DI_CMD0) = 0xA8000040u;
  W32(di + DI_CMD1) = 0;
  W32(di + DI_CMD2) = 0x20;
  W32(di + DI_DMA_ADDR) = addr;
  W32(di + DI_LENGTH) = 0x20;
  W32(di + DI_CONTROL) = 3;
  ARM_TIMEOUT(TICKS_10S);
  return 1;
}

/* The commands with the command word alone. */
#define PLAIN_COMMAND(name, word)      \
  GUEST(name) s32 name(u32 callback) { \
    W32(CALLBACK) = callback;          \
    W32(STOP_AT_NEXT_INT) = 0;         \
    u32 di = DI;                       \
    W32(di + DI_CMD0) = (word);        \
    W32(di + DI_CONTROL) = 1;          \
    ARM_TIMEOUT(TICKS_10S);            \
    return 1;                          \
  }
PLAIN_COMMAND(DVDLowStopMotor, 0xE3000000u)
PLAIN_COMMAND(DVDLowRequestError, 0xE0000000u)

GUEST(DVDLowInquiry) s32 DVDLowInquiry(u32 addr, u32 callback) {
  W32(STOP_AT_NEXT_INT) = 0;
  W32(CALLBACK) = callback;
  u32 di = DI;
  W32(di + DI_CMD0) = 0x12000000u;
  /* DI_CMD1 is not written, so it keeps its last value; an inquiry has no disc offset to pass. */
  W32(di + DI_CMD2) = 0x20;
  W32(di + DI_DMA_ADDR) = addr;
  W32(di + DI_LENGTH) = 0x20;
  W32(di + DI_CONTROL) = 3;
  ARM_TIMEOUT(TICKS_10S);
  return 1;
}

GUEST(DVDLowAudioStream) s32 DVDLowAudioStream(u32 subcommand, u32 length, u32 offset, u32 callback) {
  W32(STOP_AT_NEXT_INT) = 0;
  W32(CALLBACK) = callback;
  u32 di = DI;
  /* The subcommand is merged unmasked: 0x00010001 gives 0xE1010001, and bits in its top byte would
     alter the command itself. */
  W32(di + DI_CMD0) = 0xE1000000u | subcommand;
  W32(di + DI_CMD1) = offset >> 2;
  W32(di + DI_CMD2) = length;
  W32(di + DI_CONTROL) = 1;
  ARM_TIMEOUT(TICKS_10S);
  return 1;
}

GUEST(DVDLowRequestAudioStatus) s32 DVDLowRequestAudioStatus(u32 subcommand, u32 callback) {
  W32(CALLBACK) = callback;
  W32(STOP_AT_NEXT_INT) = 0;
  u32 di = DI;
  W32(di + DI_CMD0) = 0xE2000000u | subcommand;
  W32(di + DI_CONTROL) = 1;
  ARM_TIMEOUT(TICKS_10S);
  return 1;
}

GUEST(DVDLowAudioBufferConfig) s32 DVDLowAudioBufferConfig(u32 enable, u32 size, u32 callback) {
  W32(STOP_AT_NEXT_INT) = 0;
  W32(CALLBACK) = callback;
  u32 di = DI;
  /* A non-zero enable becomes bit 16, while size is merged unmasked: enable 0x80000000 with size
     0x20A gives 0xE401020A. */
  W32(di + DI_CMD0) = 0xE4000000u | (enable != 0 ? 0x10000u : 0) | size;
  W32(di + DI_CONTROL) = 1;
  ARM_TIMEOUT(TICKS_10S);
  return 1;
}

GUEST(DVDLowReset) void DVDLowReset(void) {
  W32(DI + DI_COVER) = 2;
  u32 v = W32(PI_RESET);
  /* Drops bit 2 and holds bit 0 set; the later write of v | 5 raises bit 2 again. From 0xFFFFFFF2
     the two writes are 0xFFFFFFF3 and 0xFFFFFFF7. */
  W32(PI_RESET) = (v & ~5u) | 1;
  u64 start = __OSGetSystemTime();
  u32 threshold = TICKS_12US;
  /* A busy wait that ends once the elapsed time reaches the threshold, 486 ticks at a 162 MHz bus
     clock. */
  while ((s64)(__OSGetSystemTime() - start) < (s64)(u64)threshold) {
  }
  W32(PI_RESET) = v | 5;
  W32(RESET_OCCURRED) = 1;
  /* The time is read after bit 2 is up again, since the interrupt handler measures its 200 ms
     cover window from this moment. */
  store_time(LAST_RESET_END, __OSGetSystemTime());
}

/* Touches no register: the running command goes on, and the interrupt handler later acts on the
   two flags and can report cause 8. */
GUEST(DVDLowBreak) s32 DVDLowBreak(void) {
  W32(STOP_AT_NEXT_INT) = 1;
  W32(BREAKING) = 1;
  return 1;
}

/* DVDLowClearCallback is in sub7_dvdlow_isr.s. */

GUEST(__DVDLowSetWAType) void __DVDLowSetWAType(u32 type, u32 location) {
  /* Both words change with interrupts off, so no interrupt handler sees a new type with an old
     location. The saved level is restored, so a caller that already had interrupts off keeps them
     off. */
  s32 level = OSDisableInterrupts();
  W32(WORK_AROUND_TYPE) = type;
  W32(WORK_AROUND_SEEK_LOCATION) = location;
  OSRestoreInterrupts(level);
}
