/* The colour interpolation of the particle drawing as guest code at its
   guest addresses, written from its steps, for the lockstep tests of its
   ports. */
typedef unsigned char u8;
typedef unsigned short u16;

/* Gives the share of frames left as a 16.16 fraction: 2 of 4 is 0x8000. The length must not be 0.
   The shift is unsigned because 0x8000 or more would overflow an int. */
static inline __attribute__((always_inline)) int step(int frames_left, int length) {
  return (int)((unsigned)frames_left << 16) / length;
}

/* Full time left (0x10000) gives s and none gives e; with s 200, e 100 and t 0x8000 it is 150. */
static inline __attribute__((always_inline)) u8 mix(int t, u8 s, u8 e) { return (u8)(e + ((t * ((int)s - (int)e)) >> 16)); }

static inline __attribute__((always_inline)) void rgba(const u8* p, u8* out, int length_at, int left_at, int start_at, int target_at) {
  int n = *(const u16*)(p + length_at);
  /* Length 0 means no interpolation: the start colour is copied, and the division is avoided. */
  if (n == 0) {
    out[0] = p[start_at];
    out[1] = p[start_at + 1];
    out[2] = p[start_at + 2];
    out[3] = p[start_at + 3];
  } else {
    int t = step(*(const u16*)(p + left_at), n);
    for (int k = 0; k < 4; ++k) out[k] = mix(t, p[start_at + k], p[target_at + k]);
  }
}

__attribute__((section(".t_primenv"))) void getColorPrimEnv(const u8* p, u8* prim, u8* env) {
  rgba(p, prim, 14, 104, 18, 108);
  rgba(p, env, 16, 106, 22, 112);
}

static inline __attribute__((always_inline)) void grey(const u8* p, u8* out, int length_at, int left_at, int start_at, int target_at) {
  int n = *(const u16*)(p + length_at);
  u8 i, a;
  if (n == 0) {
    i = p[start_at];
    a = p[start_at + 1];
  } else {
    int t = step(*(const u16*)(p + left_at), n);
    i = mix(t, p[start_at], p[target_at]);
    a = mix(t, p[start_at + 1], p[target_at + 1]);
  }
  /* One intensity fills the three colour bytes, and the second source byte becomes alpha. */
  out[2] = i;
  out[1] = i;
  out[0] = i;
  out[3] = a;
}

__attribute__((section(".t_matamb"))) void getColorMatAmb(const u8* p, u8* mat, u8* amb) {
  grey(p, mat, 90, 116, 124, 128);
  grey(p, amb, 92, 118, 126, 130);
}
