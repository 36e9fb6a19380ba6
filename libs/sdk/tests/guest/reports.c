/* Guest code that calls the console services the way the game does: the
   report function with every kind of argument, and a disc read that sleeps
   until the disc interrupt wakes it. The services' addresses come in as
   arguments. */

typedef unsigned int u32;
typedef void (*report_fn)(const char* format, ...);
typedef void (*queue_fn)(void* queue);

void report_all(report_fn report) {
  report("int %d %i %u %x %X %o %c|\n", -42, 7, 3000000000u, 0xbeef, 0xBEEF, 8, 0x141);
  report("wide %lld %llu %llx %d\n", -5LL, 18446744073709551615ULL, 0x123456789abcdefULL, 9);
  report("str %s %.2s %5s|%-5s| %s\n", "ok", "abc", "ab", "cd", (const char*)0);
  report("fixed %f %.0f %.0f %.2f %F\n", 1.5, 2.5, 3.5, 0.125, -0.0);
  report("sci %e %E %.3e %e\n", 0.00125, 1.5, 123456.0, 0.0);
  report("short %g %g %g %g %G\n", 100.0, 0.1, 1e21, -0.0, 2.5);
  report("odd %f %e %g %f\n", __builtin_inf(), -__builtin_inf(), __builtin_nan(""), 1e-7);
  report("flags %5d|%05d|%-5d|%+d|% d|%.3d|%08.3d|%#x|%#o|%#08x|%p\n", -42, -42, -42, 7, 7, 7, 7, 255, 8, 255,
         0x1234);
  report("many %d %d %d %d %d %d %d %d\n", 1, 2, 3, 4, 5, 6, 7, 8);
  report("mixed %d %f %lld %f %d\n", 1, 2.0, 3LL, 4.0, 5);
  report("floats %g %g %g %g %g %g %g %g %g\n", 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.5);
  report("late %d %d %d %d %d %d %d %lld\n", 1, 2, 3, 4, 5, 6, 7, 64LL);
  report("no line end yet, ");
  report("%s\n", "now");
}

#define DI(offset) (*(volatile u32*)(0xCC006000u + (offset)))
#define INTERRUPT_HANDLERS ((volatile u32*)0x80003040u)

static queue_fn wake;
static u32 queue[2];
static volatile u32 interrupts;

static void disc_interrupt(u32 cause, void* context) {
  DI(0x00) = DI(0x00); /* acknowledge */
  interrupts += cause;
  wake(queue);
}

/* Reads `length` bytes at disc `offset` to `destination`; returns how many
   disc interrupts came. */
u32 read_disc(void* destination, u32 length, u32 offset, queue_fn sleep, queue_fn wakeup) {
  u32 msr;
  wake = wakeup;
  interrupts = 0;
  INTERRUPT_HANDLERS[21] = (u32)disc_interrupt;
  DI(0x00) = 0x08; /* transfer interrupt enabled */
  DI(0x08) = 0xA8000000;
  DI(0x0C) = offset >> 2;
  DI(0x10) = length;
  DI(0x14) = (u32)destination;
  DI(0x18) = length;
  __asm__ volatile("mfmsr %0\n\tori %0, %0, 0x8000\n\tmtmsr %0" : "=r"(msr));
  DI(0x1C) = 1;
  sleep(queue);
  return interrupts;
}
