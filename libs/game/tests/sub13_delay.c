/* The delay effect as guest code at its guest addresses, written from the
   steps of each function, for the lockstep tests of its ports. The hooks are
   read from their guest words at each call; the interrupt functions are
   linked by address (--defsym). */
#include "sub13_guest_effect.h"

u32 OSDisableInterrupts(void);
void OSRestoreInterrupts(u32);
u32 AXFXDelaySettings(u32 d);

/* The delayed sample scaled by a gain in 1/128 units, wrapping. */
INLINE u32 scaled(u32 x, u32 gain) { return (u32)((s32)(x * gain) >> 7); }

__attribute__((section(".t_callback"))) void AXFXDelayCallback(u32 set, u32 d) {
  u32 l = W(set), r = W(set + 4), s = W(set + 8);
  u32 dl = W(d + 48) + W(d + 12) * 640, dr = W(d + 52) + W(d + 16) * 640, ds = W(d + 56) + W(d + 20) * 640;
  u32 i, c;
  for (i = 0; i < 160; ++i) {
    u32 xl = W(dl + 4 * i), xr = W(dr + 4 * i), xs = W(ds + 4 * i);
    W(dl + 4 * i) = W(l + 4 * i) + scaled(xl, W(d + 24));
    W(dr + 4 * i) = W(r + 4 * i) + scaled(xr, W(d + 28));
    W(ds + 4 * i) = W(s + 4 * i) + scaled(xs, W(d + 32));
    W(l + 4 * i) = scaled(xl, W(d + 36));
    W(r + 4 * i) = scaled(xr, W(d + 40));
    W(s + 4 * i) = scaled(xs, W(d + 44));
  }
  for (c = 0; c < 3; ++c) W(d + 12 + 4 * c) = (W(d + 12 + 4 * c) + 1) % W(d + 4 * c);
}

__attribute__((section(".t_settings"))) u32 AXFXDelaySettings(u32 d) {
  u32 level, c, i;
  u32 AXFXDelayShutdown(u32);
  AXFXDelayShutdown(d);
  level = OSDisableInterrupts();
  for (c = 0; c < 3; ++c) {
    W(d + 4 * c) = (W(d + 60 + 4 * c) * 32 - 1) / 160;
    W(d + 12 + 4 * c) = 0;
    W(d + 24 + 4 * c) = W(d + 72 + 4 * c) * 128 / 100;
    W(d + 36 + 4 * c) = W(d + 84 + 4 * c) * 128 / 100;
  }
  for (c = 0; c < 3; ++c) W(d + 48 + 4 * c) = hook_alloc(W(d + 4 * c) * 640);
  for (c = 0; c < 3; ++c)
    for (i = 0; i < W(d + 4 * c) * 160; ++i) W(W(d + 48 + 4 * c) + 4 * i) = 0;
  OSRestoreInterrupts(level);
  return 1;
}

__attribute__((section(".t_init"))) u32 AXFXDelayInit(u32 d) {
  u32 level = OSDisableInterrupts();
  W(d + 48) = 0;
  W(d + 52) = 0;
  W(d + 56) = 0;
  OSRestoreInterrupts(level);
  return AXFXDelaySettings(d);
}

__attribute__((section(".t_shutdown"))) u32 AXFXDelayShutdown(u32 d) {
  u32 level = OSDisableInterrupts(), c;
  for (c = 0; c < 3; ++c)
    if (W(d + 48 + 4 * c)) hook_free(W(d + 48 + 4 * c));
  OSRestoreInterrupts(level);
  return 1;
}
