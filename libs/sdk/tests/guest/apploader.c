/* An apploader for the boot tests: its report shows the variadic calling
   convention (float arguments, a 64-bit pair, a tail call), and its pieces
   test the destination rules: one in main memory, one past its end (to be
   skipped), one through the uncached mirror. */

typedef unsigned int u32;
typedef void (*report_fn)(const char* format, ...);

/* Set by a test before the boot: 1 names no piece, 2 a piece past the end
   of the disc. */
#define VARIANT (*(volatile u32*)0x81700000)

static report_fn report = 0;
static int piece = 0;

static void init(report_fn report_function) {
  report = report_function;
  report("init %d %s %08x %lld %.3f\n", -42, "ok", 0xBEEF, -5LL, 2.5);
}

static int next(u32* destination, u32* length, u32* offset) {
  if (VARIANT == 1) return 0;
  if (VARIANT == 2) {
    *destination = 0x80003100;
    *length = 32;
    *offset = 0x7FFFFFF0;
    return 1;
  }
  switch (piece) {
    case 0:
      ++piece;
      *destination = 0x80003100;
      *length = 0x20;
      *offset = 0x10000;
      return 1;
    case 1:
      ++piece;
      *destination = 0x81800000;
      *length = 4;
      *offset = 0x10000;
      return 1;
    case 2:
      ++piece;
      *destination = 0xC0004000;
      *length = 16;
      *offset = 0x10040;
      return 1;
    default:
      return 0;
  }
}

static u32 close(void) {
  report("close after %d pieces\n", piece);
  return 0x80003104;
}

void entry(void (**init_out)(report_fn), int (**next_out)(u32*, u32*, u32*), u32 (**close_out)(void)) {
  *init_out = init;
  *next_out = next;
  *close_out = close;
}
