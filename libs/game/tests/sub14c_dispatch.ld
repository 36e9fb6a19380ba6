/* The card dispatcher and the task handlers' stand-ins at their guest
   addresses; gaps hold blr. */
SECTIONS {
  .text 0x80019CB0 : {
    *(.text.dispatch)
    . = 0x8001A184 - 0x80019CB0;
    *(.text.h0)
    . = 0x8001A3A4 - 0x80019CB0;
    *(.text.h1)
    . = 0x8001A594 - 0x80019CB0;
    *(.text.h2)
    . = 0x8001A860 - 0x80019CB0;
    *(.text.h3)
    . = 0x8001A8A4 - 0x80019CB0;
    *(.text.h4)
    . = 0x8001A9CC - 0x80019CB0;
    *(.text.h5)
    . = 0x8001AAE4 - 0x80019CB0;
    *(.text.h6)
    . = 0x8001AC04 - 0x80019CB0;
    *(.text.h7)
    . = 0x8001ACEC - 0x80019CB0;
    *(.text.h8)
    . = 0x8001AE38 - 0x80019CB0;
    *(.text.h9)
    . = 0x8001AF84 - 0x80019CB0;
    *(.text.h10)
    . = 0x8001B068 - 0x80019CB0;
    *(.text.h11)
    . = 0x8001B14C - 0x80019CB0;
    *(.text.h12)
    . = 0x8001B614 - 0x80019CB0;
    *(.text.h13)
    . = 0x8001B6E0 - 0x80019CB0;
  } =0x4E800020
  /DISCARD/ : { *(.comment) *(.note*) *(.gnu.attributes) }
}
