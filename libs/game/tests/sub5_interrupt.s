# Interrupt masking of the guest OS as guest code at its real addresses
# (linked at OSDisableInterrupts, 0x80347364): the EE accessors, the handler
# table accessors, SetInterruptMask and the two mask functions, written out
# from their steps. The lockstep tests of the masking check the ports against
# it; the other OS tests load it as the callees of their guest code.
# InterruptHandlerTable (0x804D7378) is read through r13 (-0x4328).

        .set    BASE, 0x80347364

        .text
start:
        .set    memset, start + (0x80003100 - BASE)
        .set    __OSSetExceptionHandler, start + (0x803435B4 - BASE)
        .set    OSLoadContext, start + (0x80345174 - BASE)
        .set    OSDisableScheduler, start + (0x8034AD48 - BASE)
        .set    OSEnableScheduler, start + (0x8034AD88 - BASE)
        .set    __OSReschedule, start + (0x8034B22C - BASE)
        .set    OSGetTime, start + (0x8034C3F0 - BASE)

        .globl  OSDisableInterrupts, OSEnableInterrupts, OSRestoreInterrupts
        .globl  __OSSetInterruptHandler, __OSGetInterruptHandler
        .globl  __OSInterruptInit, SetInterruptMask, __OSMaskInterrupts, __OSUnmaskInterrupts
        .globl  __OSDispatchInterrupt, ExternalInterruptHandler

OSDisableInterrupts:
        mfmsr   %r3
        rlwinm  %r4, %r3, 0, 17, 15
        mtmsr   %r4
        rlwinm  %r3, %r3, 17, 31, 31
        blr

OSEnableInterrupts:
        mfmsr   %r3
        ori     %r4, %r3, 0x8000
        mtmsr   %r4
        rlwinm  %r3, %r3, 17, 31, 31
        blr

# r3 level; r3 stays the level.
OSRestoreInterrupts:
        cmpwi   %r3, 0
        mfmsr   %r4
        beq     1f
        ori     %r5, %r4, 0x8000
        b       2f
1:      rlwinm  %r5, %r4, 0, 17, 15
2:      mtmsr   %r5
        blr

        .org    0x803473B0 - BASE
__OSSetInterruptHandler:
        extsh   %r3, %r3
        lwz     %r5, -0x4328(%r13)
        slwi    %r0, %r3, 2
        lwzx    %r3, %r5, %r0
        lwz     %r5, -0x4328(%r13)
        stwx    %r4, %r5, %r0
        blr

        .org    0x803473CC - BASE
__OSGetInterruptHandler:
        extsh   %r3, %r3
        lwz     %r5, -0x4328(%r13)
        slwi    %r0, %r3, 2
        lwzx    %r3, %r5, %r0
        blr

# Only the calls of __OSInterruptInit, for their return addresses.
        .org    0x803473E0 - BASE
__OSInterruptInit:
        blr
        bl      memset
        bl      __OSMaskInterrupts
        bl      __OSSetExceptionHandler

# r3 mask, r4 the closed set; r3 = mask without the group handled.
        .org    0x80347454 - BASE
SetInterruptMask:
        cntlzw  %r5, %r3
        lis     %r9, 0xCC00
        cmplwi  %r5, 4
        ble     .Lmi
        cmplwi  %r5, 7
        ble     .Ldsp
        cmplwi  %r5, 8
        beq     .Lai
        cmplwi  %r5, 11
        ble     .Lexi0
        cmplwi  %r5, 14
        ble     .Lexi1
        cmplwi  %r5, 16
        ble     .Lexi2
        cmplwi  %r5, 26
        ble     .Lpi
        blr

# \bit open (clear) in r4: r6 |= \value; \hi selects andis. for the upper half.
        .macro  open_hi bit, value
        andis.  %r0, %r4, \bit
        bne     1f
        ori     %r6, %r6, \value
1:
        .endm
        .macro  open_lo bit, value
        andi.   %r0, %r4, \bit
        bne     1f
        ori     %r6, %r6, \value
1:
        .endm

.Lmi:
        li      %r6, 0
        open_hi 0x8000, 0x1
        open_hi 0x4000, 0x2
        open_hi 0x2000, 0x4
        open_hi 0x1000, 0x8
        open_hi 0x0800, 0x10
        sth     %r6, 0x401C(%r9)
        rlwinm  %r3, %r3, 0, 5, 31
        blr
.Ldsp:
        lhz     %r6, 0x500A(%r9)
        andi.   %r6, %r6, 0xFE07
        open_hi 0x0400, 0x10
        open_hi 0x0200, 0x40
        open_hi 0x0100, 0x100
        sth     %r6, 0x500A(%r9)
        rlwinm  %r3, %r3, 0, 8, 4
        blr
.Lai:
        lwz     %r6, 0x6C00(%r9)
        li      %r0, -45
        and     %r6, %r6, %r0
        open_hi 0x0080, 0x4
        stw     %r6, 0x6C00(%r9)
        rlwinm  %r3, %r3, 0, 9, 7
        blr
.Lexi0:
        lwz     %r6, 0x6800(%r9)
        lis     %r0, -1
        ori     %r0, %r0, 0xD3F0
        and     %r6, %r6, %r0
        open_hi 0x0040, 0x1
        open_hi 0x0020, 0x4
        open_hi 0x0010, 0x400
        stw     %r6, 0x6800(%r9)
        rlwinm  %r3, %r3, 0, 12, 8
        blr
.Lexi1:
        lwz     %r6, 0x6814(%r9)
        lis     %r0, -1
        ori     %r0, %r0, 0xF3F0
        and     %r6, %r6, %r0
        open_hi 0x0008, 0x1
        open_hi 0x0004, 0x4
        open_hi 0x0002, 0x400
        stw     %r6, 0x6814(%r9)
        rlwinm  %r3, %r3, 0, 15, 11
        blr
.Lexi2:
        lwz     %r6, 0x6828(%r9)
        li      %r0, -16
        and     %r6, %r6, %r0
        open_hi 0x0001, 0x1
        open_lo 0x8000, 0x4
        stw     %r6, 0x6828(%r9)
        rlwinm  %r3, %r3, 0, 17, 14
        blr
.Lpi:
        li      %r6, 0xF0
        open_lo 0x4000, 0x800
        open_lo 0x2000, 0x200
        open_lo 0x1000, 0x400
        open_lo 0x0800, 0x8
        open_lo 0x0400, 0x4
        open_lo 0x0200, 0x2
        open_lo 0x0100, 0x1
        open_lo 0x0080, 0x100
        open_lo 0x0040, 0x1000
        open_lo 0x0020, 0x2000
        stw     %r6, 0x3004(%r9)
        rlwinm  %r3, %r3, 0, 27, 16
        blr

        .macro  mask_prologue
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        mr      %r31, %r3
        bl      OSDisableInterrupts
        mr      %r28, %r3
        lis     %r9, 0x8000
        lwz     %r30, 0xC4(%r9)
        lwz     %r29, 0xC8(%r9)
        .endm

        .macro  mask_loop
1:      cmpwi   %r3, 0
        beq     2f
        mr      %r4, %r29
        bl      SetInterruptMask
        b       1b
2:      mr      %r3, %r28
        bl      OSRestoreInterrupts
        mr      %r3, %r30
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .endm

        .org    0x8034772C - BASE
# r3 the interrupts to close; r3 = the user mask before.
__OSMaskInterrupts:
        mask_prologue
        or      %r0, %r30, %r31
        stw     %r0, 0xC4(%r9)
        or      %r5, %r29, %r30
        andc    %r3, %r31, %r5
        or      %r29, %r0, %r29
        mask_loop

        .org    0x803477B4 - BASE
# r3 the interrupts to open; r3 = the user mask before.
__OSUnmaskInterrupts:
        mask_prologue
        andc    %r0, %r30, %r31
        stw     %r0, 0xC4(%r9)
        or      %r5, %r29, %r30
        and     %r3, %r31, %r5
        or      %r29, %r0, %r29
        mask_loop

# Only the calls of the dispatcher and of the exception entry.
        .org    0x8034783C - BASE
__OSDispatchInterrupt:
        blr
        bl      OSLoadContext
        bl      OSLoadContext
        bl      OSLoadContext
        bl      OSLoadContext
        bl      OSLoadContext
        bl      OSGetTime
        bl      OSDisableScheduler
        blrl
        bl      OSEnableScheduler
        bl      __OSReschedule
        bl      OSLoadContext
        bl      OSLoadContext

        .org    0x80347B80 - BASE
ExternalInterruptHandler:
        blr
        bl      __OSDispatchInterrupt
