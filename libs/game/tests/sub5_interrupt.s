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
        .set    InterruptPrioTable, start + (0x80402318 - BASE)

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

# The guest's own dispatcher, and the calls of the exception entry.
        .org    0x8034783C - BASE
# r3 exception number, r4 context. Written out for the lockstep tests;
# InterruptHandlerTable and the last-interrupt words are read through r13.
__OSDispatchInterrupt:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r30, %r4
        lis     %r31, 0xCC00
        lwz     %r0, 0x3000(%r31)
        rlwinm  %r29, %r0, 0, 16, 14
        cmplwi  %r29, 0
        beq     .Ld_none
        lwz     %r0, 0x3004(%r31)
        and.    %r0, %r29, %r0
        bne     .Ld_collect
.Ld_none:
        mr      %r3, %r30
        bl      OSLoadContext
.Ld_collect:
        li      %r5, 0
        andi.   %r0, %r29, 0x80
        beq     .Ld_dsp
        lhz     %r6, 0x401E(%r31)
        andi.   %r0, %r6, 0x1
        beq     .Lmi0
        oris    %r5, %r5, 0x8000
.Lmi0:
        andi.   %r0, %r6, 0x2
        beq     .Lmi1
        oris    %r5, %r5, 0x4000
.Lmi1:
        andi.   %r0, %r6, 0x4
        beq     .Lmi2
        oris    %r5, %r5, 0x2000
.Lmi2:
        andi.   %r0, %r6, 0x8
        beq     .Lmi3
        oris    %r5, %r5, 0x1000
.Lmi3:
        andi.   %r0, %r6, 0x10
        beq     .Lmi4
        oris    %r5, %r5, 0x800
.Lmi4:
.Ld_dsp:
        andi.   %r0, %r29, 0x40
        beq     .Ld_ai
        lhz     %r6, 0x500A(%r31)
        andi.   %r0, %r6, 0x8
        beq     .Ldsp0
        oris    %r5, %r5, 0x400
.Ldsp0:
        andi.   %r0, %r6, 0x20
        beq     .Ldsp1
        oris    %r5, %r5, 0x200
.Ldsp1:
        andi.   %r0, %r6, 0x80
        beq     .Ldsp2
        oris    %r5, %r5, 0x100
.Ldsp2:
.Ld_ai:
        andi.   %r0, %r29, 0x20
        beq     .Ld_exi
        lwz     %r6, 0x6C00(%r31)
        andi.   %r0, %r6, 0x8
        beq     .Lai0
        oris    %r5, %r5, 0x80
.Lai0:
.Ld_exi:
        andi.   %r0, %r29, 0x10
        beq     .Ld_pi
        lwz     %r6, 0x6800(%r31)
        andi.   %r0, %r6, 0x2
        beq     .Lexa0
        oris    %r5, %r5, 0x40
.Lexa0:
        andi.   %r0, %r6, 0x8
        beq     .Lexa1
        oris    %r5, %r5, 0x20
.Lexa1:
        andi.   %r0, %r6, 0x800
        beq     .Lexa2
        oris    %r5, %r5, 0x10
.Lexa2:
        lwz     %r6, 0x6814(%r31)
        andi.   %r0, %r6, 0x2
        beq     .Lexb0
        oris    %r5, %r5, 0x8
.Lexb0:
        andi.   %r0, %r6, 0x8
        beq     .Lexb1
        oris    %r5, %r5, 0x4
.Lexb1:
        andi.   %r0, %r6, 0x800
        beq     .Lexb2
        oris    %r5, %r5, 0x2
.Lexb2:
        lwz     %r6, 0x6828(%r31)
        andi.   %r0, %r6, 0x2
        beq     .Lexc0
        oris    %r5, %r5, 0x1
.Lexc0:
        andi.   %r0, %r6, 0x8
        beq     .Lexc1
        ori     %r5, %r5, 0x8000
.Lexc1:
.Ld_pi:
        andi.   %r0, %r29, 0x2000
        beq     .Lpi0
        ori     %r5, %r5, 0x20
.Lpi0:
        andi.   %r0, %r29, 0x1000
        beq     .Lpi1
        ori     %r5, %r5, 0x40
.Lpi1:
        andi.   %r0, %r29, 0x400
        beq     .Lpi2
        ori     %r5, %r5, 0x1000
.Lpi2:
        andi.   %r0, %r29, 0x200
        beq     .Lpi3
        ori     %r5, %r5, 0x2000
.Lpi3:
        andi.   %r0, %r29, 0x100
        beq     .Lpi4
        ori     %r5, %r5, 0x80
.Lpi4:
        andi.   %r0, %r29, 0x8
        beq     .Lpi5
        ori     %r5, %r5, 0x800
.Lpi5:
        andi.   %r0, %r29, 0x4
        beq     .Lpi6
        ori     %r5, %r5, 0x400
.Lpi6:
        andi.   %r0, %r29, 0x2
        beq     .Lpi7
        ori     %r5, %r5, 0x200
.Lpi7:
        andi.   %r0, %r29, 0x800
        beq     .Lpi8
        ori     %r5, %r5, 0x4000
.Lpi8:
        andi.   %r0, %r29, 0x1
        beq     .Lpi9
        ori     %r5, %r5, 0x100
.Lpi9:
        lis     %r6, 0x8000
        lwz     %r7, 0xC4(%r6)
        lwz     %r8, 0xC8(%r6)
        andc    %r5, %r5, %r8
        andc    %r5, %r5, %r7
        cmplwi  %r5, 0
        bne     .Ld_walk
        mr      %r3, %r30
        bl      OSLoadContext
        mr      %r3, %r30
        bl      OSLoadContext
        b       .Ld_out
.Ld_walk:
        lis     %r6, InterruptPrioTable@ha
        addi    %r6, %r6, InterruptPrioTable@l
.Ld_next:
        lwz     %r7, 0(%r6)
        and.    %r7, %r7, %r5
        bne     .Ld_found
        addi    %r6, %r6, 4
        b       .Ld_next
.Ld_found:
        cntlzw  %r29, %r7
        lwz     %r6, -0x4328(%r13)
        slwi    %r0, %r29, 2
        lwzx    %r31, %r6, %r0
        cmplwi  %r31, 0
        bne     .Ld_handler
        mr      %r3, %r30
        bl      OSLoadContext
        mr      %r3, %r30
        bl      OSLoadContext
        b       .Ld_out
.Ld_handler:
        cmpwi   %r29, 4
        ble     .Ld_call
        sth     %r29, -0x4320(%r13)
        bl      OSGetTime
        stw     %r4, -0x4314(%r13)
        stw     %r3, -0x4318(%r13)
        lwz     %r0, 408(%r30)
        stw     %r0, -0x4324(%r13)
.Ld_call:
        bl      OSDisableScheduler
        mtlr    %r31
        mr      %r12, %r31
        mr      %r3, %r29
        mr      %r4, %r30
        blrl
        bl      OSEnableScheduler
        bl      __OSReschedule
        mr      %r3, %r30
        bl      OSLoadContext
        mr      %r3, %r30
        bl      OSLoadContext
.Ld_out:
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x80347B80 - BASE
ExternalInterruptHandler:
        blr
        bl      __OSDispatchInterrupt
