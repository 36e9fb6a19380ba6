/* The synthetic disc's apploader. The boot calls its entry with three
   places for the init, main and close functions, then init with the report
   function, then main until it returns 0 (each call names one piece of the
   disc to load: destination, length, disc offset), then close, which
   returns the main executable's entry point.

   Its pieces: the boot block of the disc header (executable and file-table
   offsets), the executable's header, each executable section at its load
   address, and the file table at the top of main memory. */

typedef unsigned int u32;
typedef void (*report_fn)(const char* format, ...);

#define DISC_BOOT_BLOCK 0x420
#define MEMORY_TOP 0x81800000u
#define FST_ADDRESS (*(volatile u32*)0x80000038)
#define FST_MAX_SIZE (*(volatile u32*)0x8000003C)
#define DOL_SLOTS 18

/* Initialised so that the state lives in the loaded image, not past it. */
static report_fn report = 0;
static int stage = 0;
static int slot = 0;
static int sections = 0;
static u32 boot_block[8] __attribute__((aligned(32))) = {0};
static u32 dol_header[64] __attribute__((aligned(32))) = {0};

static void apploader_init(report_fn report_function) {
  report = report_function;
  report("synthetic apploader\n");
}

static int apploader_main(void** destination, u32* length, u32* offset) {
  u32 dol_offset = boot_block[0];
  if (stage == 0) {
    *destination = boot_block;
    *length = sizeof boot_block;
    *offset = DISC_BOOT_BLOCK;
    stage = 1;
    return 1;
  }
  if (stage == 1) {
    *destination = dol_header;
    *length = sizeof dol_header;
    *offset = dol_offset;
    stage = 2;
    return 1;
  }
  if (stage == 2) {
    while (slot < DOL_SLOTS && dol_header[36 + slot] == 0) ++slot;
    if (slot < DOL_SLOTS) {
      *destination = (void*)dol_header[18 + slot];
      *length = dol_header[36 + slot];
      *offset = dol_offset + dol_header[slot];
      ++slot;
      ++sections;
      return 1;
    }
    stage = 3;
    u32 fst_offset = boot_block[1], fst_size = boot_block[2], fst_max = boot_block[3];
    report("loaded %d sections\n", sections);
    if (fst_size != 0) {
      u32 fst = (MEMORY_TOP - fst_max) & ~31u;
      FST_ADDRESS = fst;
      FST_MAX_SIZE = fst_max;
      *destination = (void*)fst;
      *length = fst_size;
      *offset = fst_offset;
      return 1;
    }
  }
  return 0;
}

static void* apploader_close(void) { return (void*)dol_header[56]; }

void apploader_entry(void (**init)(report_fn), int (**main)(void**, u32*, u32*),
                     void* (**close)(void)) {
  *init = apploader_init;
  *main = apploader_main;
  *close = apploader_close;
}
