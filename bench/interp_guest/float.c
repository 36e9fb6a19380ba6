// Floating-point workload for the interpreter benchmark: a small single
// precision matrix product and a double precision series.

#define M 12

static float a[M][M], b[M][M], c[M][M];

static void multiply(void) {
  for (int i = 0; i < M; ++i)
    for (int j = 0; j < M; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < M; ++k) sum += a[i][k] * b[k][j];
      c[i][j] = sum;
    }
}

static double series(int n) {
  double sum = 0.0, sign = 1.0;
  for (int k = 0; k < n; ++k) {
    sum += sign / (2.0 * k + 1.0);
    sign = -sign;
  }
  return sum;
}

int bench_float(int rounds) {
  float total = 0.0f;
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < M; ++i)
      for (int j = 0; j < M; ++j) {
        a[i][j] = (float)(i + j + r) * 0.5f;
        b[i][j] = (float)(i - j) * 0.25f;
      }
    multiply();
    for (int i = 0; i < M; ++i) total += c[i][i] * 0.001f;
    total += (float)series(64);
  }
  return (int)total;
}
