// korv-run: runs the game from the user's disc image.
#include <cstdio>

int main() {
  std::fputs("usage: korv-run [disc] [--fields N] [--replay FILE] [--fp hardware|replay] "
             "[--known FILE] [--write-known FILE]  (or set KORV_DISC)\n",
             stderr);
  return 1;
}
