# Time and calendar of the guest OS at their real addresses (linked at
# OSGetTime, 0x8034C3F0): the time-base reads written out, the other
# functions holding only their calls, one bl per call site in the order of
# their steps.

        .set    BASE, 0x8034C3F0

        .text
start:
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    __div2i, start + (0x80322A08 - BASE)
        .set    __mod2i, start + (0x80322C24 - BASE)

        .globl  OSGetTime, OSGetTick, __OSGetSystemTime, __OSTimeToSystemTime, GetDates
        .globl  OSTicksToCalendarTime

# r3:r4 = the time base, read until its high word holds still.
OSGetTime:
        mftbu   %r3
        mftb    %r4
        mftbu   %r5
        cmpw    %r3, %r5
        bne     OSGetTime
        blr

OSGetTick:
        mftb    %r3
        blr

__OSGetSystemTime:
        blr
        bl      OSDisableInterrupts
        bl      OSGetTime
        bl      OSRestoreInterrupts

        .org    0x8034C474 - BASE
__OSTimeToSystemTime:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034C4CC - BASE
GetDates:
        blr

        .org    0x8034C668 - BASE
OSTicksToCalendarTime:
        blr
        bl      __mod2i
        bl      __div2i
        bl      __mod2i
        bl      __div2i
        bl      __mod2i
        bl      __div2i
        bl      __div2i
        bl      __div2i
        bl      __mod2i
        bl      GetDates
        bl      GetDates
