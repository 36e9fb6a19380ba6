/* A byte scrambling of the guest's form (7 key words, 3 permutations), for
   the smoke test of the ports that learn those constants from the code. */
#define KEYS ((const volatile unsigned *)0x80430BD0)
unsigned encryptByte(unsigned c, unsigned b) {
  c &= 0xFF;
  unsigned t = (b ^ c ^ KEYS[c % 7]) & 0xFF;
  switch (c % 3) {
    case 0: return ((t << 3) | (t >> 5)) & 0xFF;
    case 1: return ((t & 0x0F) << 4) | (t >> 4);
    default: return ((t & 1) << 7) | (t >> 1);
  }
}
