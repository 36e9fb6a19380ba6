/* Guest code that drives the audio the way the game's audio library does:
   it starts the audio task, mails it a command list per frame, and plays the
   mixed output through the audio DMA, moving the DMA to the next buffer in
   its block interrupt. The DSP library's addresses come in as arguments. */

typedef unsigned int u32;
typedef unsigned short u16;
typedef unsigned char u8;

struct dsp_task {
  u32 state;
  u32 unused0[2];
  const u8* image;
  u32 image_length;
  u32 unused1[5];
  void (*start)(struct dsp_task*);
  void (*done)(struct dsp_task*);
  u32 unused2[8];
};

typedef void (*init_fn)(void);
typedef u32 (*check_fn)(void);
typedef struct dsp_task* (*add_fn)(struct dsp_task*);
typedef void (*mail_fn)(u32 word);

#define DSP16(offset) (*(volatile u16*)(0xCC005000u + (offset)))
#define INTERRUPT_HANDLERS ((volatile u32*)0x80003040u)
#define LIST_WORDS 9

const u8 microcode[48] = {0x02, 0x9F, 0x00, 0x10, 0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00, 0x80, 0x7F};

struct dsp_task task;
u16 setup_a[27], setup_b[27];
u16 list_a[16] __attribute__((aligned(32)));
u16 list_b[16] __attribute__((aligned(32)));
u8 out_a[640] __attribute__((aligned(32)));
u8 out_b[640] __attribute__((aligned(32)));
u8 surround[640] __attribute__((aligned(32)));
volatile u32 start_calls, start_task, done_calls, blocks_ended;
volatile u32 done_ticks[4];
static mail_fn mail;

static u32 timebase(void) {
  u32 t;
  __asm__ volatile("mftb %0" : "=r"(t));
  return t;
}

/* Main left and right start at the given values and move by the steps;
   every other buffer starts at 0 and so is cleared. */
static void fill_setup(u16* setup, u32 left, u16 left_step, u32 right, u16 right_step) {
  setup[0] = left >> 16;
  setup[1] = left;
  setup[2] = left_step;
  setup[3] = right >> 16;
  setup[4] = right;
  setup[5] = right_step;
}

static void build_list(u16* list, const u16* setup, const u8* out) {
  list[0] = 0;
  list[1] = (u32)setup >> 16;
  list[2] = (u32)setup;
  list[3] = 14;
  list[4] = (u32)surround >> 16;
  list[5] = (u32)surround;
  list[6] = (u32)out >> 16;
  list[7] = (u32)out;
  list[8] = 15;
}

static void send_list(const u16* list) {
  mail(0xBABE0000u | LIST_WORDS);
  mail((u32)list);
}

static void on_start(struct dsp_task* t) {
  start_calls++;
  start_task = (u32)t;
}

/* The first frame's end mails the second frame. */
static void on_done(struct dsp_task* t) {
  done_ticks[done_calls++] = timebase();
  if (done_calls == 1) send_list(list_b);
}

static void on_audio_block(u32 cause, void* context) {
  DSP16(0x0A) = DSP16(0x0A); /* acknowledge, the enable stays */
  blocks_ended++;
  DSP16(0x30) = (u32)out_b >> 16;
  DSP16(0x32) = (u32)out_b;
}

u32 play(init_fn init, check_fn check, add_fn add, mail_fn send) {
  mail = send;
  init();
  if (!check()) return 0;
  task.image = microcode;
  task.image_length = sizeof microcode;
  task.start = on_start;
  task.done = on_done;
  if (add(&task) != &task) return 0;
  fill_setup(setup_a, 100, 1, (u32)-33000, 500);
  fill_setup(setup_b, (u32)-5, (u16)-7, 1000, 0);
  build_list(list_a, setup_a, out_a);
  build_list(list_b, setup_b, out_b);
  send_list(list_a);
  INTERRUPT_HANDLERS[5] = (u32)on_audio_block;
  DSP16(0x30) = (u32)out_a >> 16;
  DSP16(0x32) = (u32)out_a;
  DSP16(0x0A) = 0x10; /* audio-DMA interrupt enabled */
  DSP16(0x36) = 0x8000 | 20; /* 640 bytes per block */
  return 1;
}
