/* The inverse of crypt_smoke_encrypt_byte.c. */
#define KEYS ((const volatile unsigned *)0x80430BD0)
/* Undoes the rotation or nibble swap that c % 3 picks, then XORs out the previous byte and the key
   word; the upper bits of the result are not masked. */
unsigned decryptByte(unsigned r3, unsigned s) {
  unsigned c = r3 & 0xFF, u;
  s &= 0xFF;
  switch (c % 3) {
    case 0: u = ((s >> 3) | (s << 5)) & 0xFF; break;
    case 1: u = ((s & 0x0F) << 4) | (s >> 4); break;
    default: u = ((s << 1) | (s >> 7)) & 0xFF; break;
  }
  return u ^ r3 ^ KEYS[c % 7];
}
