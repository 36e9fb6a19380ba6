/* TUL_Encrypt as its steps go, for the crypt smoke test. */
extern void TUL_Checksum(const unsigned char *p, int n, unsigned char *out);
extern unsigned encryptByte(unsigned c, unsigned b);

int TUL_Encrypt(unsigned char *p, int n) {
  if (!p) return -1;
  TUL_Checksum(p + 16, n - 16, p);
  for (int i = 16; i < n; ++i) p[i] = encryptByte(p[i - 1], p[i]);
  return 0;
}
