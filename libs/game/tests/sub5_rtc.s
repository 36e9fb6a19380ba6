# The SRAM unit of the guest OS at its real addresses (linked at
# WriteSramCallback, 0x80348A90): the sound-mode accessors and the wireless
# ID setter written out from their steps for the lockstep tests, the other
# functions holding only their calls in the order of their steps.

        .set    BASE, 0x80348A90

        .text
start:
        .set    Scb, start + (0x804A7D60 - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    DCInvalidateRange, start + (0x803447DC - BASE)
        .set    EXIImm, start + (0x80345B64 - BASE)
        .set    EXIImmEx, start + (0x80345DC0 - BASE)
        .set    EXIDma, start + (0x80345E60 - BASE)
        .set    EXISync, start + (0x80345F4C - BASE)
        .set    EXISelect, start + (0x80346688 - BASE)
        .set    EXIDeselect, start + (0x803467B4 - BASE)
        .set    EXILock, start + (0x80346D80 - BASE)
        .set    EXIUnlock, start + (0x80346E74 - BASE)

        .globl  WriteSramCallback, WriteSram, __OSInitSram, __OSLockSram, __OSLockSramEx, UnlockSram
        .globl  __OSUnlockSram, __OSUnlockSramEx, __OSSyncSram, OSGetSoundMode, OSSetSoundMode
        .globl  OSGetProgressiveMode, OSSetProgressiveMode, OSGetWirelessID, OSSetWirelessID

        .macro  write_calls
        bl      EXILock
        bl      EXISelect
        bl      EXIUnlock
        bl      EXIImm
        bl      EXISync
        bl      EXIImmEx
        bl      EXIDeselect
        bl      EXIUnlock
        .endm

# \dst = the image + \offset, locked with interrupts disabled (0 when it was
# locked already).
        .macro  sram_lock dst, offset
        bl      OSDisableInterrupts
        lis     %r4, Scb@ha
        addi    %r4, %r4, Scb@l
        lwz     %r0, 72(%r4)
        cmpwi   %r0, 0
        bne     8f
        stw     %r3, 68(%r4)
        li      %r0, 1
        stw     %r0, 72(%r4)
        addi    \dst, %r4, \offset
        b       9f
8:      bl      OSRestoreInterrupts
        li      \dst, 0
9:
        .endm

WriteSramCallback:
        blr
        bl      WriteSram

        .org    0x80348AF0 - BASE
WriteSram:
        blr
        write_calls

        .org    0x80348C08 - BASE
__OSInitSram:
        blr
        bl      DCInvalidateRange
        bl      EXILock
        bl      EXISelect
        bl      EXIUnlock
        bl      EXIImm
        bl      EXISync
        bl      EXIDma
        bl      EXISync
        bl      EXIDeselect
        bl      EXIUnlock

        .org    0x80348D3C - BASE
__OSLockSram:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x80348D98 - BASE
__OSLockSramEx:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x80348DF4 - BASE
UnlockSram:
        blr
        write_calls
        bl      OSRestoreInterrupts

        .org    0x803490FC - BASE
__OSUnlockSram:
        blr
        bl      UnlockSram

        .org    0x80349120 - BASE
__OSUnlockSramEx:
        blr
        bl      UnlockSram

        .org    0x80349144 - BASE
__OSSyncSram:
        blr

        .org    0x80349154 - BASE
OSGetSoundMode:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        sram_lock %r5, 0
        lbz     %r0, 19(%r5)
        rlwinm  %r31, %r0, 30, 31, 31
        li      %r3, 0
        li      %r4, 0
        bl      UnlockSram
        mr      %r3, %r31
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x803491D4 - BASE
# r3 mode.
OSSetSoundMode:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        rlwinm  %r31, %r3, 2, 29, 29
        sram_lock %r30, 0
        lbz     %r0, 19(%r30)
        rlwinm  %r0, %r0, 0, 29, 29
        cmpw    %r0, %r31
        li      %r3, 0
        beq     1f
        lbz     %r0, 19(%r30)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 19(%r30)
        lbz     %r0, 19(%r30)
        or      %r0, %r0, %r31
        stb     %r0, 19(%r30)
        li      %r3, 1
1:      li      %r4, 0
        bl      UnlockSram
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x80349278 - BASE
OSGetProgressiveMode:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      UnlockSram

        .org    0x803492E8 - BASE
OSSetProgressiveMode:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      UnlockSram
        bl      UnlockSram

        .org    0x8034938C - BASE
OSGetWirelessID:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      UnlockSram

        .org    0x80349410 - BASE
# r3 controller port, r4 ID.
OSSetWirelessID:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        clrlwi  %r30, %r4, 16
        sram_lock %r29, 20
        slwi    %r0, %r31, 1
        add     %r5, %r29, %r0
        lhz     %r0, 28(%r5)
        cmplw   %r0, %r30
        bne     1f
        li      %r3, 0
        li      %r4, 20
        bl      UnlockSram
        b       2f
1:      sth     %r30, 28(%r5)
        li      %r3, 1
        li      %r4, 20
        bl      UnlockSram
2:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
