/* Guest code of the EXI and controller tests: a small memory-card driver
   that talks to the card through the EXI registers, and calls of the
   controller functions through a pointer the test passes in. */
typedef unsigned int u32;

#define EXI ((volatile u32*)0xCC006800)

static volatile u32* channel(u32 c) { return EXI + 5 * c; }

static void wait_done(volatile u32* ch) {
  while (ch[3] & 1) {
  }
}

/* Immediate write of the first `count` bytes of `data`, most significant first. */
static void send(volatile u32* ch, u32 data, u32 count) {
  ch[4] = data;
  ch[3] = ((count - 1) << 4) | (1 << 2) | 1;
  wait_done(ch);
}

static void dma(volatile u32* ch, void* buffer, u32 length, u32 type) {
  ch[1] = (u32)buffer & 0x03FFFFE0;
  ch[2] = length;
  ch[3] = (type << 2) | 2 | 1;
  wait_done(ch);
}

static void select_card(volatile u32* ch) { ch[0] = 0x80 | (4 << 4); }
static void deselect_card(volatile u32* ch) { ch[0] = 0; }

/* A five-byte command: `head` holds the command byte and address bytes 1-3. */
static void command(volatile u32* ch, u32 head, u32 c4) {
  send(ch, head, 4);
  send(ch, c4 << 24, 1);
}

u32 card_identify(u32 c) {
  volatile u32* ch = channel(c);
  select_card(ch);
  send(ch, 0, 2);
  ch[3] = (3 << 4) | 1; /* immediate read of 4 bytes */
  wait_done(ch);
  u32 id = ch[4];
  deselect_card(ch);
  return id;
}

void card_read(u32 c, u32 head, u32 c4, void* dest, u32 length) {
  volatile u32* ch = channel(c);
  select_card(ch);
  command(ch, head, c4);
  dma(ch, dest, length, 0);
  deselect_card(ch);
}

void card_program(u32 c, u32 head, u32 c4, const void* data) {
  volatile u32* ch = channel(c);
  select_card(ch);
  command(ch, head, c4);
  dma(ch, (void*)data, 128, 1);
  deselect_card(ch);
}

void card_enable_interrupt(u32 c) {
  volatile u32* ch = channel(c);
  select_card(ch);
  send(ch, 0x81010000, 2);
  deselect_card(ch);
}

int call_pad_read(int (*pad_read)(void*), void* records) { return pad_read(records); }

void call_motor(void (*motor)(int, u32), int port, u32 command) { motor(port, command); }
