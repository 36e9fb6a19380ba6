/* Runs a disc's boot sequence on a PowerPC (under qemu-ppc): main memory
   mapped at 0x80000000, the disc header and the apploader copied the way
   the console's boot does it, the apploader's init, main and close called,
   each piece it names copied from the disc, then the entry point it returns
   called once. The disc comes on standard input; the 24 MiB of main memory
   go to standard output, the apploader's reports and the entry point to
   standard error. */

typedef unsigned int u32;
typedef unsigned char u8;
typedef __builtin_va_list va_list;

long system_call(long number, long a, long b, long c, long d, long e, long f);

#define RAM ((u8*)0x80000000)
#define RAM_SIZE 0x01800000u
#define DISC_LIMIT 0x04000000u

static long sys_read(int fd, void* buf, u32 n) { return system_call(3, fd, (long)buf, n, 0, 0, 0); }
static long sys_write(int fd, const void* buf, u32 n) { return system_call(4, fd, (long)buf, n, 0, 0, 0); }
static long sys_mmap(u32 at, u32 size, int fixed) {
  /* PROT_READ|WRITE|EXEC, MAP_PRIVATE|MAP_ANONYMOUS (|MAP_FIXED) */
  return system_call(90, at, size, 7, 0x22 | (fixed ? 0x10 : 0), -1, 0);
}
static void sys_exit(int code) { system_call(234, code, 0, 0, 0, 0, 0); }

void* memcpy(void* dest, const void* src, unsigned long n) {
  u8* d = dest;
  const u8* s = src;
  while (n--) *d++ = *s++;
  return dest;
}

void* memset(void* dest, int value, unsigned long n) {
  u8* d = dest;
  while (n--) *d++ = (u8)value;
  return dest;
}

static u32 length_of(const char* text) {
  u32 n = 0;
  while (text[n]) ++n;
  return n;
}

static void put_text(int fd, const char* text) { sys_write(fd, text, length_of(text)); }

static void put_number(int fd, u32 value, u32 base, int width, int negative) {
  char digits[16];
  int n = 0;
  do {
    digits[n++] = "0123456789abcdef"[value % base];
    value /= base;
  } while (value);
  while (n < width) digits[n++] = '0';
  if (negative) digits[n++] = '-';
  char out[16];
  for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  sys_write(fd, out, n);
}

static void fail(const char* text) {
  put_text(2, "harness: ");
  put_text(2, text);
  put_text(2, "\n");
  sys_exit(1);
}

/* The apploader's report function: %d %u %x %s and a zero-padded width. */
static void report(const char* format, ...) {
  va_list args;
  __builtin_va_start(args, format);
  put_text(2, "apploader: ");
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      sys_write(2, p, 1);
      continue;
    }
    int width = 0;
    while (p[1] >= '0' && p[1] <= '9') width = width * 10 + (*++p - '0');
    char kind = *++p;
    if (kind == 'd') {
      int value = __builtin_va_arg(args, int);
      put_number(2, value < 0 ? -(u32)value : (u32)value, 10, width, value < 0);
    } else if (kind == 'u' || kind == 'x') {
      put_number(2, __builtin_va_arg(args, u32), kind == 'x' ? 16 : 10, width, 0);
    } else if (kind == 's') {
      put_text(2, __builtin_va_arg(args, const char*));
    } else {
      fail("unsupported report format");
    }
  }
  __builtin_va_end(args);
}

static u32 be32(const u8* p) { return (u32)p[0] << 24 | (u32)p[1] << 16 | (u32)p[2] << 8 | p[3]; }

typedef void (*init_fn)(void (*)(const char*, ...));
typedef int (*main_fn)(u32*, u32*, u32*);
typedef u32 (*close_fn)(void);
typedef void (*entry_fn)(u32*, u32*, u32*);

int harness_main(void) {
  if (sys_mmap(0x80000000u, RAM_SIZE, 1) != 0x80000000) fail("cannot map main memory");
  long disc_at = sys_mmap(0, DISC_LIMIT, 0);
  if (disc_at < 0 && disc_at > -4096) fail("cannot map the disc buffer");
  u8* disc = (u8*)disc_at;
  u32 disc_size = 0;
  for (;;) {
    long got = sys_read(0, disc + disc_size, DISC_LIMIT - disc_size);
    if (got < 0) fail("cannot read the disc");
    if (got == 0) break;
    disc_size += (u32)got;
  }
  if (disc_size < 0x2460) fail("the disc is too small");

  memcpy(RAM, disc, 32);
  u32 entry = be32(disc + 0x2450), code = be32(disc + 0x2454), trailer = be32(disc + 0x2458);
  if (0x2460 + code + trailer > disc_size) fail("the apploader lies past the end of the disc");
  memcpy(RAM + 0x1200000, disc + 0x2460, code + trailer);

  u32* slots = (u32*)0x80003100;
  ((entry_fn)entry)(&slots[0], &slots[1], &slots[2]);
  init_fn init = (init_fn)slots[0];
  main_fn next = (main_fn)slots[1];
  close_fn close = (close_fn)slots[2];
  init(report);
  u32* piece = (u32*)0x81300004;
  while (next(&piece[0], &piece[1], &piece[2])) {
    u32 at = piece[0] & 0x01FFFFFFu, n = piece[1], offset = piece[2];
    if (offset > disc_size || n > disc_size - offset) fail("a piece lies past the end of the disc");
    if (at + n >= at && at + n <= RAM_SIZE) memcpy(RAM + at, disc + offset, n);
  }
  u32 game_entry = close();
  put_text(2, "entry ");
  put_number(2, game_entry, 16, 8, 0);
  put_text(2, "\n");
  ((void (*)(void))game_entry)();

  for (u32 done = 0; done < RAM_SIZE;) {
    long wrote = sys_write(1, RAM + done, RAM_SIZE - done);
    if (wrote <= 0) fail("cannot write main memory");
    done += (u32)wrote;
  }
  return 0;
}
