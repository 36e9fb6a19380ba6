/* TUL_Decrypt as its steps go, for the crypt smoke test. */
extern void TUL_Checksum(const unsigned char *p, int n, unsigned char *out);
extern unsigned decryptByte(unsigned c, unsigned s);

int TUL_Decrypt(unsigned char *p, int n) {
  unsigned char sum[16];
  if (!p) return -1;
  unsigned c = p[15];
  for (int i = 16; i < n; ++i) {
    unsigned s = p[i];
    p[i] = decryptByte(c, s);
    c = s;
  }
  TUL_Checksum(p + 16, n - 16, sum);
  for (int j = 0; j < 16; ++j)
    if (sum[j] != p[j]) return -1;
  return 0;
}
