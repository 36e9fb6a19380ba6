/* The controller driver: channel resets one at a time through the serial
   interface's callbacks, origins, polling, the status makers, rumble and the
   reset function (PADSetSamplingRate is in sub7_pad_sampling.s). */
#include "sub7_guest.h"

void* memset(void* d, s32 c, u32 n);
s64 __shr2i(s64 value, s32 count);
u64 OSGetTime(void);
s32 OSDisableInterrupts(void);
s32 OSRestoreInterrupts(s32 level);
void OSRegisterResetFunction(u32 info);
void OSSetWirelessID(s32 chan, u32 id);
void OSClearContext(u32 context);
void OSSetCurrentContext(u32 context);
s32 SITransfer(s32 chan, u32 out, u32 out_bytes, u32 in, u32 in_bytes, u32 callback, u64 delay);
u32 SIGetTypeAsync(s32 chan, u32 callback);
u32 SIGetType(s32 chan);
s32 SIGetResponse(s32 chan, u32 buffer);
void SISetCommand(s32 chan, u32 command);
void SITransferCommands(void);
void SIEnablePolling(u32 mask);
void SIDisablePolling(u32 mask);
void SIRegisterPollingHandler(u32 handler);
void SIUnregisterPollingHandler(u32 handler);
s32 SIBusy(void);
s32 SIIsChanBusy(s32 chan);
u32 SIGetStatus(s32 chan);
void PADSetSamplingRate(u32 ms);
void PADSetSpec(u32 spec);
s32 PADSetSamplingCallback(u32 callback);
void UpdateOrigin(s32 chan);
void PADOriginCallback(s32 chan, u32 error);
void PADOriginUpdateCallback(s32 chan, u32 error);
void PADProbeCallback(s32 chan, u32 error);
void PADTypeAndStatusCallback(s32 chan, u32 type);
void PADReceiveCheckCallback(s32 chan, u32 type);
void SamplingHandler(s32 interrupt, u32 context);

/* Small data, through r13 as the guest reaches it. */
#define XSTR(x) #x
/* The extra level expands an offset name before it is made a string, so STR(SPEC) gives "-23132"
   and not "SPEC". */
#define STR(x) XSTR(x)
/* The volatile asm with a memory clobber makes each use a real load, kept in order with the stores
   and calls around it. Values that callbacks may change are therefore read afresh. */
#define SD_GET(off)                                                              \
  ({                                                                             \
    u32 sd_value_;                                                               \
    __asm__ volatile("lwz %0, " STR(off) "(13)" : "=r"(sd_value_) : : "memory"); \
    sd_value_;                                                                   \
  })
#define SD_SET(off, value) __asm__ volatile("stw %0, " STR(off) "(13)" : : "r"((u32)(value)) : "memory")
/* The channel whose reset is under way, or 32 when none is. The callbacks of the reset chain take
   their channel from here and not from their argument. */
#define RESETTING_CHAN -23144
#define XPATCH_BITS -23140
#define ANALOG_MODE -23136
#define SPEC -23132
#define MAKE_STATUS -23128
#define FIX_BITS -17104
#define INITIALIZED -17072
/* This and the other channel sets hold channel 0 in the top bit, so channels 0 to 3 are 0x80000000
   down to 0x10000000. */
#define ENABLED_BITS -17068
#define RESETTING_BITS -17064
#define RECALIBRATE_BITS -17060
/* Set by PADProbeCallback for a channel enabled without an origin. While it is set, PADRead
   answers a missing response with a type check instead of disabling the channel. */
#define WAITING_BITS -17056
/* A type check started by PADRead is outstanding; the bit keeps later reads from starting a second
   one. */
#define CHECKING_BITS -17052
/* Channels whose transfer could not be started during a reset. The next reset_channels, which
   PADRead calls when it finds such a bit, takes them up again. */
#define PENDING_BITS -17048
#define SAMPLING_RATE -17044
#define SAMPLING_CALLBACK -17040
#define RECALIBRATED -17036
#define PAD_SPEC -17032
#define CMD_READ_ORIGIN 0x804D5C4Cu
#define CMD_CALIBRATE 0x804D5C50u
#define TYPE 0x804A89A0u
/* Four records of 12 bytes laid out like those PADRead fills, so offsets 2 to 9 mean the same in
   both. */
#define ORIGIN 0x804A89B0u
#define WIRELESS_UNK 0x804A89E0u

/* The channel bit by srw, which gives 0 for shifts of 32 to 63. */
#define BIT(c)                                                                \
  ({                                                                          \
    u32 bit_;                                                                 \
    __asm__("srw %0, %1, %2" : "=r"(bit_) : "r"(0x80000000u), "r"((u32)(c))); \
    bit_;                                                                     \
  })

/* Starts the reset of the lowest-numbered channel still in RESETTING_BITS, or marks the chain
   idle. The callbacks call it again as they finish, which is how the channels are reset one after
   another. */
static inline __attribute__((always_inline)) void reset_next_channel(void) {
  u32 bits = SD_GET(RESETTING_BITS);
  /* The builtin is undefined for zero, so the empty set gets its 32 explicitly. Bits 0x50000000
     give channel 1 first, then channel 3. */
  u32 c = bits == 0 ? 32 : (u32)__builtin_clz(bits);
  SD_SET(RESETTING_CHAN, c);
  if (c == 32) return;
  SD_SET(RESETTING_BITS, SD_GET(RESETTING_BITS) & ~BIT(c));
  memset((void*)(ORIGIN + 12 * SD_GET(RESETTING_CHAN)), 0, 12);
  SIGetTypeAsync(SD_GET(RESETTING_CHAN), (u32)PADTypeAndStatusCallback);
}

/* The response is read out into a buffer that the callers ignore. The channel's bit is set before
   SIEnablePolling, which is given the whole enabled set. */
static inline __attribute__((always_inline)) void enable_channel(s32 c, u32 buffer) {
  SD_SET(ENABLED_BITS, SD_GET(ENABLED_BITS) | BIT(c));
  SIGetResponse(c, buffer);
  SISetCommand(c, SD_GET(ANALOG_MODE) | 0x00400000u);
  SIEnablePolling(SD_GET(ENABLED_BITS));
}

/* Takes the channel out of every set except the reset and recalibrate ones. It restores the
   interrupt level it found, so PADRead can call it with interrupts already off. */
static inline __attribute__((always_inline)) void disable_channel(s32 c) {
  s32 enabled = OSDisableInterrupts();
  SIDisablePolling(BIT(c));
  SD_SET(ENABLED_BITS, SD_GET(ENABLED_BITS) & ~BIT(c));
  SD_SET(WAITING_BITS, SD_GET(WAITING_BITS) & ~BIT(c));
  SD_SET(CHECKING_BITS, SD_GET(CHECKING_BITS) & ~BIT(c));
  SD_SET(PENDING_BITS, SD_GET(PENDING_BITS) & ~BIT(c));
  OSSetWirelessID(c, 0);
  OSRestoreInterrupts(enabled);
}

/* Steps 1-9 of PADReset, with PADRecalibrate's calibrate rule when asked. */
static inline __attribute__((always_inline)) void reset_channels(u32 mask, s32 recalibrate) {
  s32 enabled = OSDisableInterrupts();
  u32 pending = SD_GET(PENDING_BITS);
  SD_SET(PENDING_BITS, 0);
  /* Channels with a wireless probe or type check outstanding are left alone. A mask of 0xF0000000
     with channel 1 waiting resets 0xB0000000. */
  u32 bits = (mask | pending) & ~(SD_GET(WAITING_BITS) | SD_GET(CHECKING_BITS));
  SD_SET(RESETTING_BITS, SD_GET(RESETTING_BITS) | bits);
  /* Taken before the enabled bits are cleared; afterwards the channels to stop polling could no
     longer be told. */
  u32 off = SD_GET(RESETTING_BITS) & SD_GET(ENABLED_BITS);
  SD_SET(ENABLED_BITS, SD_GET(ENABLED_BITS) & ~bits);
  /* Recalibration is asked for unless the flag kept by __PADDisableRecalibration is set. A plain
     reset asks for it only under SPEC 4. */
  if (recalibrate) {
    if ((B8(LOW(0x30E3)) & 0x40) == 0) SD_SET(RECALIBRATE_BITS, SD_GET(RECALIBRATE_BITS) | bits);
  } else if (SD_GET(SPEC) == 4) {
    SD_SET(RECALIBRATE_BITS, SD_GET(RECALIBRATE_BITS) | bits);
  }
  SIDisablePolling(off);
  /* When a reset is already running, its callback will reach the new bits, and starting here would
     overwrite RESETTING_CHAN under it. */
  if (SD_GET(RESETTING_CHAN) == 32) reset_next_channel();
  OSRestoreInterrupts(enabled);
}

GUEST(UpdateOrigin) void UpdateOrigin(s32 c) {
  u32 o = ORIGIN + 12 * c;
  /* The mode tells which fields arrive with only four bits, as in SPEC2_MakeStatus. Their low
     nibbles are cleared so that origin and reading have the same precision. */
  u32 mode = (SD_GET(ANALOG_MODE) >> 8) & 7;
  switch (mode) {
    case 1: B8(o + 4) &= 0xF0, B8(o + 5) &= 0xF0, B8(o + 8) &= 0xF0, B8(o + 9) &= 0xF0; break;
    case 2: B8(o + 4) &= 0xF0, B8(o + 5) &= 0xF0, B8(o + 6) &= 0xF0, B8(o + 7) &= 0xF0; break;
    case 3:
    case 4: break;
    default: B8(o + 6) &= 0xF0, B8(o + 7) &= 0xF0, B8(o + 8) &= 0xF0, B8(o + 9) &= 0xF0; break;
  }
  /* Turns the raw stick bytes into signed offsets from the centre: 0x80 becomes 0, 0x8C becomes 12
     and 0x00 becomes -128. */
  B8(o + 2) -= 128, B8(o + 3) -= 128, B8(o + 4) -= 128, B8(o + 5) -= 128;
  /* Has to follow the subtraction, since it compares the signed value. */
  if ((SD_GET(XPATCH_BITS) & BIT(c)) && S8(o + 2) > 64 && (SIGetType(c) >> 16) == 0x0900) B8(o + 2) = 0;
}

/* Ends one channel's reset. After an error the channel stays disabled, but the chain still moves
   on so that the others are not held up. */
GUEST(PADOriginCallback) void PADOriginCallback(s32 chan, u32 error) {
  volatile u32 buffer[2];
  if ((error & 0xF) == 0) {
    UpdateOrigin(SD_GET(RESETTING_CHAN));
    enable_channel(SD_GET(RESETTING_CHAN), (u32)buffer);
  }
  reset_next_channel();
}

GUEST(PADOriginUpdateCallback) void PADOriginUpdateCallback(s32 c, u32 error) {
  /* The channel may have been disabled or put into reset since the transfer began, and its answer
     is then dropped. This callback is not part of the reset chain and so starts no next channel. */
  if ((SD_GET(ENABLED_BITS) & BIT(c)) == 0) return;
  if ((error & 0xF) == 0) UpdateOrigin(c);
  if (error & 0x8) disable_channel(c);
}

GUEST(PADProbeCallback) void PADProbeCallback(s32 chan, u32 error) {
  volatile u32 buffer[2];
  if ((error & 0xF) == 0) {
    enable_channel(SD_GET(RESETTING_CHAN), (u32)buffer);
    SD_SET(WAITING_BITS, SD_GET(WAITING_BITS) | BIT(SD_GET(RESETTING_CHAN)));
  }
  reset_next_channel();
}

/* Second step of a channel's reset: from the type it enables the channel at once, starts an
   origin, calibrate or probe transfer, or passes on to the next channel. */
GUEST(PADTypeAndStatusCallback) void PADTypeAndStatusCallback(s32 chan, u32 type) {
  volatile u32 buffer[2];
  u32 c = SD_GET(RESETTING_CHAN);
  u32 b = BIT(c);
  u32 recal = SD_GET(RECALIBRATE_BITS);
  /* The request is used up here even if the type came with an error; `recal` keeps the old set for
     the choice below. */
  SD_SET(RECALIBRATE_BITS, recal & ~b);
  if ((type & 0xF) == 0) {
    W32(TYPE + 4 * c) = type & ~0xFFu;
    if ((type & 0x19000000u) == 0x09000000u) {
      if (SD_GET(SPEC) < 2) {
        enable_channel(c, (u32)buffer);
      } else {
        s32 ok;
        if ((type & 0x84000000u) == 0x80000000u) {
          if (((type >> 18) & 7) != 4) return;
          /* With this bit the origin can be read directly. Without it the channel's three-byte
             wireless command is sent, and PADProbeCallback enables the channel without using the
             answer as an origin. */
          if (type & 0x40000000u)
            ok = SITransfer(c, CMD_READ_ORIGIN, 1, ORIGIN + 12 * c, 10, (u32)PADOriginCallback, 0);
          else
            ok = SITransfer(c, WIRELESS_UNK + 4 * c, 3, ORIGIN + 12 * c, 8, (u32)PADProbeCallback, 0);
        } else if (recal & b) {
          ok = SITransfer(c, CMD_CALIBRATE, 3, ORIGIN + 12 * c, 10, (u32)PADOriginCallback, 0);
        } else {
          ok = SITransfer(c, CMD_READ_ORIGIN, 1, ORIGIN + 12 * c, 10, (u32)PADOriginCallback, 0);
        }
        /* Once a transfer has started, its callback carries the chain on, so going on here as well
           would start two resets. If it could not start, the channel is marked for a retry and the
           chain continues. */
        if (ok != 0) return;
        SD_SET(PENDING_BITS, SD_GET(PENDING_BITS) | b);
      }
    }
  }
  reset_next_channel();
}

GUEST(PADReceiveCheckCallback) void PADReceiveCheckCallback(s32 c, u32 type) {
  if ((SD_GET(ENABLED_BITS) & BIT(c)) == 0) return;
  /* Both bits go whatever the answer was, so the channel is either treated as an ordinary one from
     now on or disabled below. */
  SD_SET(WAITING_BITS, SD_GET(WAITING_BITS) & ~BIT(c));
  SD_SET(CHECKING_BITS, SD_GET(CHECKING_BITS) & ~BIT(c));
  /* Wants 0x80000000, 0x40000000 and 0x00100000 set and the other masked bits clear. 0xE9900000
     passes; 0xA9900000 lacks 0x40000000 and disables the channel. */
  if ((type & 0xC41C000Fu) == 0xC0100000u)
    SITransfer(c, CMD_READ_ORIGIN, 1, ORIGIN + 12 * c, 10, (u32)PADOriginUpdateCallback, 0);
  else
    disable_channel(c);
}

GUEST(PADReset) s32 PADReset(u32 mask) {
  reset_channels(mask, 0);
  return 1;
}

GUEST(PADRecalibrate) s32 PADRecalibrate(u32 mask) {
  reset_channels(mask, 1);
  return 1;
}

GUEST(PADInit) s32 PADInit(void) {
  if (SD_GET(INITIALIZED) != 0) return 1;
  if (SD_GET(PAD_SPEC) != 0) PADSetSpec(SD_GET(PAD_SPEC));
  if (SD_GET(FIX_BITS) != 0) {
    u64 t = OSGetTime();
    u32 a = (u32)__shr2i((s64)t, 16);
    u32 b = (u32)__shr2i((s64)t, 32);
    u32 d = (u32)__shr2i((s64)t, 48);
    /* Folds the four 16-bit parts of the time into a 14-bit id, which the loop below puts into
       every channel's wireless command. */
    H16(LOW(0x30E0)) = (u16)(((u32)t + a + b + d) & 0x3FFF);
    SD_SET(RECALIBRATE_BITS, 0xF0000000u);
  }
  /* The id takes bits 8 to 21 and the channel bits 22 and 23: channel 2 with id 0x1234 gives
     0x4D923400. The low byte stays zero and is not sent, as the transfer takes three bytes. */
  for (u32 c = 0; c < 4; ++c) W32(WIRELESS_UNK + 4 * c) = 0x4D000000u | (c << 22) | ((H16(LOW(0x30E0)) & 0x3FFF) << 8);
  SD_SET(INITIALIZED, 1);
  PADSetSamplingRate(0);
  OSRegisterResetFunction(0x80402C90u);
  reset_channels(0xF0000000u, 0);
  return 1;
}

typedef void (*MakeStatusFn)(s32, u32, u32);

/* Fills four 12-byte records and returns the channel bits whose type has 0x20000000 clear, the
   same test PADControlMotor makes. Byte 10 gets 0 for a usable record, -1 for no controller, -2
   for a reset in progress and -3 for no new data. */
GUEST(PADRead) u32 PADRead(u32 status) {
  volatile u32 buffer[2];
  s32 enabled = OSDisableInterrupts();
  u32 motor = 0;
  for (u32 c = 0; c < 4; ++c) {
    u32 s = status + 12 * c;
    u32 b = BIT(c);
    s8 error;
    if (SD_GET(PENDING_BITS) & b) {
      /* An empty mask adds no channels of its own and only retries the pending ones. */
      reset_channels(0, 0);
      error = -2;
    } else if ((SD_GET(RESETTING_BITS) & b) || SD_GET(RESETTING_CHAN) == c) {
      error = -2;
    } else if ((SD_GET(ENABLED_BITS) & b) == 0) {
      error = -1;
    } else if (SIIsChanBusy(c) != 0) {
      error = -3;
    } else {
      u32 st = SIGetStatus(c);
      if (st & 0x08) {
        SIGetResponse(c, (u32)buffer);
        if ((SD_GET(WAITING_BITS) & b) == 0) {
          disable_channel(c);
          error = -1;
        } else {
          /* A wireless channel still being waited for reads as a neutral record without error. */
          S8(s + 10) = 0;
          memset((void*)s, 0, 10);
          if ((SD_GET(CHECKING_BITS) & b) == 0) {
            SD_SET(CHECKING_BITS, SD_GET(CHECKING_BITS) | b);
            SIGetTypeAsync(c, (u32)PADReceiveCheckCallback);
          }
          continue;
        }
      } else {
        u32 type = SIGetType(c);
        s32 ok = SIGetResponse(c, (u32)buffer);
        if ((type & 0x20000000u) == 0) motor |= b;
        /* The top bit of the first word marks the response as unusable, and the status maker is
           then not called. */
        if (ok != 0 && (buffer[0] & 0x80000000u) == 0) {
          ((MakeStatusFn)(SD_GET(MAKE_STATUS) & ~3u))(c, s, (u32)buffer);
          /* Only SPEC2_MakeStatus can pass this bit on, since the other two makers never set it.
             The record is reported empty while a new origin is fetched, and later readings are
             taken against that origin. */
          if (H16(s) & 0x2000) {
            S8(s + 10) = -3;
            memset((void*)s, 0, 10);
            SITransfer(c, CMD_READ_ORIGIN, 1, ORIGIN + 12 * c, 10, (u32)PADOriginUpdateCallback, 0);
          } else {
            S8(s + 10) = 0;
            H16(s) = H16(s) & ~0x0080;
          }
        } else {
          S8(s + 10) = -3;
          memset((void*)s, 0, 10);
        }
        continue;
      }
    }
    S8(s + 10) = error;
    /* Clears bytes 0 to 9 only, so the error just stored in byte 10 survives. */
    memset((void*)s, 0, 10);
  }
  OSRestoreInterrupts(enabled);
  return motor;
}

GUEST(SIRefreshSamplingRate) void SIRefreshSamplingRate(void) { PADSetSamplingRate(SD_GET(SAMPLING_RATE)); }

GUEST(PADControlMotor) void PADControlMotor(s32 c, u32 command) {
  s32 enabled = OSDisableInterrupts();
  if ((SD_GET(ENABLED_BITS) & BIT(c)) && (SIGetType(c) & 0x20000000u) == 0) {
    /* Command 2 is turned into 0 for SPEC 0 and 1. Otherwise the low two bits are sent, so 5 acts
       as 1. */
    u32 m = command == 2 && SD_GET(SPEC) < 2 ? 0 : command & 3;
    SISetCommand(c, SD_GET(ANALOG_MODE) | 0x00400000u | m);
    SITransferCommands();
  }
  OSRestoreInterrupts(enabled);
}

GUEST(PADSetSpec) void PADSetSpec(u32 spec) {
  SD_SET(PAD_SPEC, 0);
  /* Values above 5 leave the current status maker in place, though SPEC still takes them. */
  if (spec == 0)
    SD_SET(MAKE_STATUS, 0x8034DFC0u);
  else if (spec == 1)
    SD_SET(MAKE_STATUS, 0x8034E134u);
  else if (spec - 2 <= 3)
    SD_SET(MAKE_STATUS, 0x8034E2A8u);
  SD_SET(SPEC, spec);
}

/* The button bits 0x0100-0x1000 from bits b8..b12 of the first response word. */
#define MAKE_STATUS01(s, data, b8, b9, b10, b11, b12) \
  H16(s) = 0;                                         \
  H16(s) = H16(s) | ((W32(data) >> (b8)) & 1) << 8;   \
  H16(s) = H16(s) | ((W32(data) >> (b9)) & 1) << 9;   \
  H16(s) = H16(s) | ((W32(data) >> (b10)) & 1) << 10; \
  H16(s) = H16(s) | ((W32(data) >> (b11)) & 1) << 11; \
  H16(s) = H16(s) | ((W32(data) >> (b12)) & 1) << 12; \
  B8(s + 2) = (u8)(W32(data + 4) >> 16);              \
  B8(s + 3) = (u8)(W32(data + 4) >> 24);              \
  B8(s + 4) = (u8)(W32(data + 4));                    \
  B8(s + 5) = (u8)(W32(data + 4) >> 8);               \
  B8(s + 6) = (u8)(W32(data) >> 8);                   \
  B8(s + 7) = (u8)(W32(data));                        \
  B8(s + 8) = 0;                                      \
  B8(s + 9) = 0;                                      \
  if (B8(s + 6) >= 170) H16(s) = H16(s) | 0x0040;     \
  if (B8(s + 7) >= 170) H16(s) = H16(s) | 0x0020;     \
  B8(s + 2) -= 128, B8(s + 3) -= 128, B8(s + 4) -= 128, B8(s + 5) -= 128;

/* The numbers are the response bits that become buttons 0x0100, 0x0200, 0x0400, 0x0800 and 0x1000,
   so bit 19 gives 0x0100. A trigger byte of 170 or more also sets its own button bit. */
GUEST(SPEC0_MakeStatus)
void SPEC0_MakeStatus(s32 c, u32 s, u32 data){MAKE_STATUS01(s, data, 19, 21, 24, 16, 20)}

GUEST(SPEC1_MakeStatus) void SPEC1_MakeStatus(s32 c, u32 s, u32 data) {
  MAKE_STATUS01(s, data, 23, 24, 21, 20, 25)
}

static inline __attribute__((always_inline)) u8 hi4(u8 x) { return x & 0xF0; }
/* Moves the low nibble up so that both halves share one scale: 0xA7 splits into 0xA0 and 0x70. */
static inline __attribute__((always_inline)) u8 lo4(u8 x) { return (u8)(x << 4); }

GUEST(SPEC2_MakeStatus) void SPEC2_MakeStatus(s32 c, u32 s, u32 data) {
  H16(s) = (u16)((W32(data) >> 16) & 0x3FFF);
  B8(s + 2) = (u8)(W32(data) >> 8);
  B8(s + 3) = (u8)W32(data);
  u8 b3 = (u8)(W32(data + 4) >> 24), b2 = (u8)(W32(data + 4) >> 16), b1 = (u8)(W32(data + 4) >> 8),
     b0 = (u8)W32(data + 4);
  /* Six fields have to come from four bytes, so each mode either halves some fields to a nibble or
     leaves two of them zero. */
  switch ((SD_GET(ANALOG_MODE) >> 8) & 7) {
    case 1:
      B8(s + 4) = hi4(b3), B8(s + 5) = lo4(b3), B8(s + 6) = b2, B8(s + 7) = b1, B8(s + 8) = hi4(b0),
             B8(s + 9) = lo4(b0);
      break;
    case 2:
      B8(s + 4) = hi4(b3), B8(s + 5) = lo4(b3), B8(s + 6) = hi4(b2), B8(s + 7) = lo4(b2), B8(s + 8) = b1,
             B8(s + 9) = b0;
      break;
    case 3: B8(s + 4) = b3, B8(s + 5) = b2, B8(s + 6) = b1, B8(s + 7) = b0, B8(s + 8) = 0, B8(s + 9) = 0; break;
    case 4: B8(s + 4) = b3, B8(s + 5) = b2, B8(s + 6) = 0, B8(s + 7) = 0, B8(s + 8) = b1, B8(s + 9) = b0; break;
    default:
      B8(s + 4) = b3, B8(s + 5) = b2, B8(s + 6) = hi4(b1), B8(s + 7) = lo4(b1), B8(s + 8) = hi4(b0),
             B8(s + 9) = lo4(b0);
      break;
  }
  B8(s + 2) -= 128, B8(s + 3) -= 128, B8(s + 4) -= 128, B8(s + 5) -= 128;
  u32 o = ORIGIN + 12 * c;
  /* Sticks become offsets from the origin, limited beforehand so that the difference fits a signed
     byte. With origin 20, -120 is raised to -108 and gives -128; with origin -20, 120 is lowered
     to 107 and gives 127. */
  for (u32 k = 2; k < 6; ++k) {
    s32 v = S8(s + k), org = S8(o + k);
    if (org > 0) {
      if (v < org - 128) v = org - 128;
      v -= org;
    } else if (org < 0) {
      if (v > org + 127) v = org + 127;
      v -= org;
    }
    S8(s + k) = (s8)v;
  }
  /* Triggers stop at zero instead of wrapping: with origin 16, 10 gives 0 and 200 gives 184. */
  for (u32 k = 6; k < 8; ++k) {
    u32 v = B8(s + k), org = B8(o + k);
    B8(s + k) = v < org ? 0 : (u8)(v - org);
  }
}

/* Meant to be called until it returns nonzero. Once the reset chain and serial interface are idle
   it starts one recalibration and returns 0; later calls return 1 when that has finished. A final
   call only clears the flag. */
GUEST(pad_OnReset) s32 pad_OnReset(s32 final) {
  if (SD_GET(SAMPLING_CALLBACK) != 0) PADSetSamplingCallback(0);
  if (final != 0) {
    SD_SET(RECALIBRATED, 0);
    return 1;
  }
  s32 ready = 0;
  if (SD_GET(RESETTING_BITS) == 0 && SD_GET(RESETTING_CHAN) == 32) ready = SIBusy() == 0;
  if (ready == 0 || SD_GET(RECALIBRATED) != 0) return ready;
  reset_channels(0xF0000000u, 1);
  SD_SET(RECALIBRATED, 1);
  return 0;
}

typedef void (*Callback0)(void);

GUEST(SamplingHandler) void SamplingHandler(s32 interrupt, u32 context) {
  volatile u32 scratch[180];
  if (SD_GET(SAMPLING_CALLBACK) == 0) return;
  /* The callback runs with a scratch context current, and the interrupted one is made current
     again afterwards. */
  OSClearContext((u32)scratch);
  OSSetCurrentContext((u32)scratch);
  ((Callback0)(SD_GET(SAMPLING_CALLBACK) & ~3u))();
  OSClearContext((u32)scratch);
  OSSetCurrentContext(context);
}

GUEST(PADSetSamplingCallback) s32 PADSetSamplingCallback(u32 callback) {
  u32 old = SD_GET(SAMPLING_CALLBACK);
  /* Stored before the handler is registered, so the handler finds the callback from its first run. */
  SD_SET(SAMPLING_CALLBACK, callback);
  if (callback != 0)
    SIRegisterPollingHandler((u32)SamplingHandler);
  else
    SIUnregisterPollingHandler((u32)SamplingHandler);
  return old;
}

GUEST(__PADDisableRecalibration) s32 __PADDisableRecalibration(s32 disable) {
  s32 enabled = OSDisableInterrupts();
  u8 old = B8(LOW(0x30E3));
  B8(LOW(0x30E3)) = old & 0xBF;
  if (disable != 0) B8(LOW(0x30E3)) = B8(LOW(0x30E3)) | 0x40;
  OSRestoreInterrupts(enabled);
  /* Gives the previous state of the flag as 0 or 1, so a caller can put it back. */
  return (old >> 6) & 1;
}
