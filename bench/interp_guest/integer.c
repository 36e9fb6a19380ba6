// Integer workload for the interpreter benchmark: a checksum, a sort and a
// small state machine over pseudo-random data.

#define N 512

static unsigned int values[N];
static unsigned char text[N * 4];

// Steps the state modulo 2^32 through unsigned wrap-around. The low bits of such a generator
// repeat quickly, so the text builder uses the top byte.
static unsigned int next_random(unsigned int* state) {
  *state = *state * 1664525u + 1013904223u;
  return *state;
}

static unsigned int adler32(const unsigned char* p, int n) {
  unsigned int a = 1, b = 0;
  for (int i = 0; i < n; ++i) {
    // Reducing after each byte keeps both sums below 65521, so each fits its 16-bit half of the
    // result.
    a = (a + p[i]) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

// Restores the max-heap below start; end is the last valid index, not a count.
static void sift_down(unsigned int* v, int start, int end) {
  int root = start;
  while (2 * root + 1 <= end) {
    int child = 2 * root + 1;
    if (child + 1 <= end && v[child] < v[child + 1]) ++child;
    if (v[root] >= v[child]) return;
    unsigned int t = v[root];
    v[root] = v[child];
    v[child] = t;
    root = child;
  }
}

static void heap_sort(unsigned int* v, int n) {
  // Begins at the last node that has a child: for n = 512 that is 255, whose only child is 511.
  for (int start = (n - 2) / 2; start >= 0; --start) sift_down(v, start, n - 1);
  for (int end = n - 1; end > 0; --end) {
    unsigned int t = v[0];
    v[0] = v[end];
    v[end] = t;
    sift_down(v, 0, end - 1);
  }
}

// Counts words, numbers and their digit sum in a stream of bytes.
static unsigned int scan(const unsigned char* p, int n) {
  enum { SPACE, WORD, NUMBER } state = SPACE;
  unsigned int words = 0, numbers = 0, digits = 0;
  for (int i = 0; i < n; ++i) {
    unsigned char c = p[i];
    int is_digit = c >= '0' && c <= '9';
    int is_alpha = (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
    switch (state) {
      case SPACE:
        if (is_digit) { state = NUMBER; ++numbers; digits += c - '0'; }
        else if (is_alpha) { state = WORD; ++words; }
        break;
      case WORD:
        if (!is_alpha && !is_digit) state = SPACE;
        break;
      // A letter straight after digits opens a new word, so "12ab" is one number and one word,
      // while "ab12" is one word whose digits are not summed.
      case NUMBER:
        if (is_digit) digits += c - '0';
        else if (is_alpha) { state = WORD; ++words; }
        else state = SPACE;
        break;
    }
  }
  // The digit sum can pass 255 and carry into the higher counts, so the result is a checksum and
  // can't be unpacked.
  return words * 65536u + numbers * 256u + digits;
}

unsigned int bench_integer(unsigned int rounds) {
  unsigned int seed = 12345, total = 0;
  for (unsigned int r = 0; r < rounds; ++r) {
    for (int i = 0; i < N; ++i) values[i] = next_random(&seed);
    for (int i = 0; i < N * 4; ++i) {
      // Of the 256 top-byte values a quarter give spaces, a quarter digits and half letters: 100
      // gives '0', 200 gives 's'.
      unsigned int x = next_random(&seed) >> 24;
      text[i] = (unsigned char)(x < 64 ? ' ' : x < 128 ? '0' + x % 10 : 'a' + x % 26);
    }
    total += adler32(text, N * 4);
    heap_sort(values, N);
    total ^= values[N / 2] + values[0];
    total += scan(text, N * 4);
  }
  return total;
}
