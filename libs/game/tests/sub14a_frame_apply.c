/* Applying the game clock's requested interval: the sampling period, the
   controller sampling rate and the periodic alarm (linked at 0x80019628). */
typedef unsigned int u32;
typedef long long s64;
typedef unsigned long long u64;

u64 __cvt_dbl_usll(double value);
s64 __div2i(s64 a, s64 b);
void PADSetSamplingRate(u32 rate);
void OSCancelAlarm(void* alarm);
void OSCreateAlarm(void* alarm);
void OSSetPeriodicAlarm(void* alarm, s64 start, s64 period, void (*handler)(void));
void fn_800195FC(void);

struct Clock {
  s64 interval, accumulator;
  u32 due, unused;
};

struct Frames {
  struct Clock clock[2];
  u32 rate, unused;
  s64 request, period;
  u32 armed, unused2;
  char alarm[40];
};

#define BUS (*(u32*)0x800000F8)
#define F ((struct Frames*)0x804329F0)

/* One sixtieth of a second in ticks, computed afresh at every use. */
static inline __attribute__((always_inline)) s64 sixtieth(void) {
  const float ticks = (float)(BUS >> 2);
  const float q = 1.0f / 60.0f;
  return (s64)__cvt_dbl_usll(q * ticks);
}

void frame_apply(void) {
  struct Frames* f = F;
  __asm__("" : "+r"(f));  /* one base register for every field */
  if (f->request == f->clock[0].interval) return;
  f->clock[0].interval = f->request;
  if (f->clock[0].accumulator >= f->clock[0].interval) f->clock[0].accumulator = 0;
  s64 candidate = (s64)__cvt_dbl_usll((float)(BUS >> 2));
  for (int i = 0; i < 2; ++i)
    if (f->clock[i].interval < candidate) candidate = f->clock[i].interval;
  if (candidate >= sixtieth()) candidate = sixtieth();
  if (candidate == f->period) return;
  f->period = candidate;
  u32 rate = (u32)__div2i(f->period, (s64)(BUS / 4000));
  if (rate > 11) rate = 11;
  if (rate != f->rate) {
    PADSetSamplingRate(rate);
    f->rate = rate;
  }
  if (f->armed) OSCancelAlarm(f->alarm);
  OSCreateAlarm(f->alarm);
  OSSetPeriodicAlarm(f->alarm, f->period, f->period, fn_800195FC);
  f->armed = 1;
}
