/* The ARAM driver and request queue as guest code at their guest addresses;
   gaps hold blr. The compiler's out-of-line restores sit just before them,
   at the end of an audio function the tests do not run. */
INCLUDE sub7_callees.ld
SECTIONS {
  .text 0x80350C00 : {
    FILL(0x4E800020);
    *(.text.restgpr)
    . = 0x80350C8C - 0x80350C00;
    *(.text.ARRegisterDMACallback)
    . = 0x80350CD0 - 0x80350C00;
    *(.text.ARStartDMA)
    . = 0x80350DC0 - 0x80350C00;
    *(.text.ARAlloc)
    . = 0x80350E28 - 0x80350C00;
    *(.text.ARFree)
    . = 0x80350E9C - 0x80350C00;
    *(.text.ARInit)
    . = 0x80350F90 - 0x80350C00;
    *(.text.ARGetSize)
    . = 0x80350F98 - 0x80350C00;
    *(.text.__ARHandler)
    . = 0x80351010 - 0x80350C00;
    *(.text.__ARChecksize)
    . = 0x80351EDC - 0x80350C00;
    *(.text.__ARQServiceQueueLo)
    . = 0x80351FDC - 0x80350C00;
    *(.text.__ARQCallbackHack)
    . = 0x80351FE0 - 0x80350C00;
    *(.text.__ARQInterruptServiceRoutine)
    . = 0x803520AC - 0x80350C00;
    *(.text.ARQInit)
    . = 0x80352114 - 0x80350C00;
    *(.text.ARQPostRequest)
    . = 0x80352270 - 0x80350C00;
  }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame) }
}
