/* The synthetic game: enough code and data to fill text, read-only data,
   data and BSS sections, and a result its boot tests can look for. */

typedef unsigned int u32;

static const u32 table[8] = {1, 2, 3, 5, 8, 13, 21, 34};
u32 game_counter = 7;     /* data */
u32 game_checksum;        /* BSS */
u32 game_marker;          /* BSS */

void game_main(void) {
  u32 sum = game_counter;
  for (int i = 0; i < 8; ++i) sum = sum * 31 + table[i];
  game_checksum = sum;
  game_marker = 0x600DF00Du;
}
