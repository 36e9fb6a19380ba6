# The EXI bus driver as guest code at its real addresses (linked at
# SetExiInterruptMask, 0x80345A70): the transfer, sync, clear, select,
# deselect and unlock functions written out from their steps for the lockstep
# tests; every other function holds only its calls, one bl per call site in
# the order of its steps, so that the ports find their return addresses.
# A bl-only function starts with blr: no prologue is read into it.

        .set    BASE, 0x80345A70

        .text
# Addresses outside the code as offsets from its start, so that a bl to them
# is linked relative to where the code runs.
start:
        .set    Ecb, start + (0x804A7C80 - BASE)
        .set    OSGetConsoleType, start + (0x80342E94 - BASE)
        .set    __OSGetDIConfig, start + (0x8034370C - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    __OSSetInterruptHandler, start + (0x803473B0 - BASE)
        .set    __OSGetInterruptHandler, start + (0x803473CC - BASE)
        .set    __OSMaskInterrupts, start + (0x8034772C - BASE)
        .set    __OSUnmaskInterrupts, start + (0x803477B4 - BASE)
        .set    OSGetTime, start + (0x8034C3F0 - BASE)
        .set    OSClearContext, start + (0x80345254 - BASE)
        .set    OSSetCurrentContext, start + (0x8034508C - BASE)
        .set    __div2i, start + (0x80322A08 - BASE)
        .set    memmove, start + (0x80323938 - BASE)

        .globl  SetExiInterruptMask, EXIImm, EXIImmEx, EXIDma, EXISync, EXIClearInterrupts
        .globl  EXISetExiCallback, __EXIProbe, EXIProbe, EXIProbeEx, EXIAttach, EXIDetach
        .globl  EXISelect, EXIDeselect, EXIIntrruptHandler, TCIntrruptHandler, EXTIntrruptHandler
        .globl  EXIInit, EXILock, EXIUnlock, EXIGetState, UnlockedHandler, EXIGetID

# r9 = the channel's registers (0xCC006800 + 20 * channel in \ch).
        .macro  channel_regs ch
        mulli   %r9, \ch, 20
        addis   %r9, %r9, 0xCC00
        addi    %r9, %r9, 0x6800
        .endm

# \b = the channel block of channel \ch.
        .macro  channel_block b, ch
        slwi    \b, \ch, 6
        addis   \b, \b, Ecb@ha
        addi    \b, \b, Ecb@l
        .endm

SetExiInterruptMask:
        blr
        bl      __OSMaskInterrupts
        bl      __OSUnmaskInterrupts
        bl      __OSMaskInterrupts
        bl      __OSUnmaskInterrupts
        bl      __OSGetInterruptHandler
        bl      __OSMaskInterrupts
        bl      __OSUnmaskInterrupts

        .org    0x80345B64 - BASE
# r3 channel, r4 buffer, r5 length, r6 type, r7 transfer callback.
EXIImm:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stmw    %r19, 36(%r1)
        mr      %r25, %r3
        mr      %r26, %r4
        mr      %r27, %r5
        mr      %r28, %r6
        mr      %r29, %r7
        channel_block %r31, %r3
        bl      OSDisableInterrupts
        mr      %r24, %r3
        lwz     %r0, 12(%r31)
        andi.   %r0, %r0, 3
        bne     .Limm_refuse
        lwz     %r0, 12(%r31)
        andi.   %r0, %r0, 4
        bne     .Limm_go
.Limm_refuse:
        mr      %r3, %r24
        bl      OSRestoreInterrupts
        li      %r3, 0
        b       .Limm_out
.Limm_go:
        stw     %r29, 4(%r31)
        cmplwi  %r29, 0
        beq     .Limm_nocb
        mr      %r3, %r25
        li      %r4, 0
        li      %r5, 1
        li      %r6, 0
        bl      EXIClearInterrupts
        mulli   %r0, %r25, 3
        lis     %r3, 0x20
        srw     %r3, %r3, %r0
        bl      __OSUnmaskInterrupts
.Limm_nocb:
        lwz     %r0, 12(%r31)
        ori     %r0, %r0, 2
        stw     %r0, 12(%r31)
        channel_regs %r25
        cmplwi  %r28, 0
        beq     .Limm_nodata
        li      %r6, 0
        li      %r7, 0
.Limm_pack:
        cmpw    %r7, %r27
        bge     .Limm_packed
        lbzx    %r8, %r26, %r7
        subfic  %r10, %r7, 3
        slwi    %r10, %r10, 3
        slw     %r8, %r8, %r10
        or      %r6, %r6, %r8
        addi    %r7, %r7, 1
        b       .Limm_pack
.Limm_packed:
        stw     %r6, 16(%r9)
.Limm_nodata:
        stw     %r26, 20(%r31)
        li      %r0, 0
        cmpwi   %r28, 1
        beq     .Limm_len
        mr      %r0, %r27
.Limm_len:
        stw     %r0, 16(%r31)
        slwi    %r10, %r27, 4
        addi    %r10, %r10, -16
        slwi    %r8, %r28, 2
        addi    %r8, %r8, 1
        or      %r0, %r10, %r8
        stw     %r0, 12(%r9)
        mr      %r3, %r24
        bl      OSRestoreInterrupts
        li      %r3, 1
.Limm_out:
        lmw     %r19, 36(%r1)
        lwz     %r0, 92(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr

        .org    0x80345DC0 - BASE
EXIImmEx:
        blr
        bl      EXIImm
        bl      EXISync

        .org    0x80345E60 - BASE
# r3 channel, r4 buffer, r5 length, r6 type, r7 transfer callback.
EXIDma:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r25, 36(%r1)
        mr      %r25, %r3
        mr      %r26, %r4
        mr      %r27, %r5
        mr      %r28, %r6
        mr      %r29, %r7
        channel_block %r31, %r3
        bl      OSDisableInterrupts
        mr      %r30, %r3
        lwz     %r0, 12(%r31)
        andi.   %r0, %r0, 3
        bne     .Ldma_refuse
        lwz     %r0, 12(%r31)
        andi.   %r0, %r0, 4
        bne     .Ldma_go
.Ldma_refuse:
        mr      %r3, %r30
        bl      OSRestoreInterrupts
        li      %r3, 0
        b       .Ldma_out
.Ldma_go:
        stw     %r29, 4(%r31)
        cmplwi  %r29, 0
        beq     .Ldma_nocb
        mr      %r3, %r25
        li      %r4, 0
        li      %r5, 1
        li      %r6, 0
        bl      EXIClearInterrupts
        mulli   %r0, %r25, 3
        lis     %r3, 0x20
        srw     %r3, %r3, %r0
        bl      __OSUnmaskInterrupts
.Ldma_nocb:
        lwz     %r0, 12(%r31)
        ori     %r0, %r0, 1
        stw     %r0, 12(%r31)
        channel_regs %r25
        rlwinm  %r0, %r26, 0, 6, 26
        stw     %r0, 4(%r9)
        stw     %r27, 8(%r9)
        slwi    %r10, %r28, 2
        addi    %r10, %r10, 3
        stw     %r10, 12(%r9)
        mr      %r3, %r30
        bl      OSRestoreInterrupts
        li      %r3, 1
.Ldma_out:
        lmw     %r25, 36(%r1)
        lwz     %r0, 68(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

        .org    0x80345F4C - BASE
# r3 channel; r3 = 1 completed.
EXISync:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        mr      %r31, %r3
        channel_block %r30, %r3
        channel_regs %r31
        mr      %r29, %r9
        li      %r28, 0
.Lsync_poll:
        lwz     %r0, 12(%r30)
        andi.   %r0, %r0, 4
        beq     .Lsync_out
        lwz     %r0, 12(%r29)
        andi.   %r0, %r0, 1
        bne     .Lsync_poll
        bl      OSDisableInterrupts
        mr      %r27, %r3
        lwz     %r0, 12(%r30)
        andi.   %r0, %r0, 4
        beq     .Lsync_restore
        lwz     %r0, 12(%r30)
        andi.   %r0, %r0, 3
        beq     .Lsync_done
        andi.   %r0, %r0, 2
        beq     .Lsync_clear
        lwz     %r5, 16(%r30)
        cmpwi   %r5, 0
        beq     .Lsync_clear
        lwz     %r6, 16(%r29)
        lwz     %r7, 20(%r30)
        li      %r8, 0
.Lsync_copy:
        cmpw    %r8, %r5
        bge     .Lsync_clear
        subfic  %r10, %r8, 3
        slwi    %r10, %r10, 3
        srw     %r11, %r6, %r10
        stbx    %r11, %r7, %r8
        addi    %r8, %r8, 1
        b       .Lsync_copy
.Lsync_clear:
        lwz     %r0, 12(%r30)
        rlwinm  %r0, %r0, 0, 0, 29
        stw     %r0, 12(%r30)
.Lsync_done:
        li      %r28, 1
        bl      __OSGetDIConfig
        cmplwi  %r3, 0xFF
        bne     .Lsync_restore
        lwz     %r0, 16(%r30)
        cmpwi   %r0, 4
        bne     .Lsync_restore
        lwz     %r0, 0(%r29)
        andi.   %r0, %r0, 0x70
        bne     .Lsync_restore
        lwz     %r0, 16(%r29)
        lis     %r9, 0x0101
        cmplw   %r0, %r9
        bne     .Lsync_restore
        li      %r28, 0
.Lsync_restore:
        mr      %r3, %r27
        bl      OSRestoreInterrupts
.Lsync_out:
        mr      %r3, %r28
        lmw     %r27, 28(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x80346154 - BASE
# r3 channel, r4 exi, r5 tc, r6 ext; r3 = the parameter register before.
EXIClearInterrupts:
        channel_regs %r3
        lwz     %r3, 0(%r9)
        andi.   %r10, %r3, 0x7F5
        cmpwi   %r4, 0
        beq     1f
        ori     %r10, %r10, 0x2
1:      cmpwi   %r5, 0
        beq     2f
        ori     %r10, %r10, 0x8
2:      cmpwi   %r6, 0
        beq     3f
        ori     %r10, %r10, 0x800
3:      stw     %r10, 0(%r9)
        blr

        .org    0x8034619C - BASE
EXISetExiCallback:
        blr
        bl      OSDisableInterrupts
        bl      SetExiInterruptMask
        bl      SetExiInterruptMask
        bl      OSRestoreInterrupts

        .org    0x80346218 - BASE
__EXIProbe:
        blr
        bl      OSDisableInterrupts
        bl      OSGetTime
        bl      __div2i
        bl      __div2i
        bl      OSRestoreInterrupts

        .org    0x8034638C - BASE
EXIProbe:
        blr
        bl      __EXIProbe
        bl      EXIGetID

        .org    0x8034640C - BASE
EXIProbeEx:
        blr
        bl      __EXIProbe
        bl      EXIGetID

        .org    0x803464C0 - BASE
EXIAttach:
        blr
        bl      __EXIProbe
        bl      EXIGetID
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      OSDisableInterrupts
        bl      __EXIProbe
        bl      EXIClearInterrupts
        bl      __OSUnmaskInterrupts
        bl      OSRestoreInterrupts
        bl      OSRestoreInterrupts

        .org    0x803465CC - BASE
EXIDetach:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      OSRestoreInterrupts
        bl      __OSMaskInterrupts
        bl      OSRestoreInterrupts

        .org    0x80346688 - BASE
# r3 channel, r4 device, r5 frequency.
EXISelect:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r27, 28(%r1)
        mr      %r27, %r3
        mr      %r28, %r4
        mr      %r29, %r5
        channel_block %r31, %r3
        bl      OSDisableInterrupts
        mr      %r30, %r3
        lwz     %r0, 12(%r31)
        andi.   %r0, %r0, 4
        bne     .Lsel_refuse
        cmpwi   %r27, 2
        beq     .Lsel_go
        cmpwi   %r28, 0
        bne     .Lsel_lock
        lwz     %r0, 12(%r31)
        andi.   %r0, %r0, 8
        bne     .Lsel_lock
        mr      %r3, %r27
        bl      __EXIProbe
        cmpwi   %r3, 0
        beq     .Lsel_refuse
.Lsel_lock:
        lwz     %r0, 12(%r31)
        andi.   %r0, %r0, 0x10
        beq     .Lsel_refuse
        lwz     %r0, 24(%r31)
        cmplw   %r0, %r28
        bne     .Lsel_refuse
.Lsel_go:
        lwz     %r0, 12(%r31)
        ori     %r0, %r0, 4
        stw     %r0, 12(%r31)
        channel_regs %r27
        lwz     %r0, 0(%r9)
        andi.   %r0, %r0, 0x405
        li      %r10, 0x80
        slw     %r10, %r10, %r28
        or      %r0, %r0, %r10
        slwi    %r10, %r29, 4
        or      %r0, %r0, %r10
        stw     %r0, 0(%r9)
        lwz     %r0, 12(%r31)
        andi.   %r0, %r0, 8
        beq     .Lsel_done
        cmpwi   %r27, 0
        bne     .Lsel_ch1
        lis     %r3, 0x10
        bl      __OSMaskInterrupts
        b       .Lsel_done
.Lsel_ch1:
        cmpwi   %r27, 1
        bne     .Lsel_done
        lis     %r3, 0x2
        bl      __OSMaskInterrupts
.Lsel_done:
        mr      %r3, %r30
        bl      OSRestoreInterrupts
        li      %r3, 1
        b       .Lsel_out
.Lsel_refuse:
        mr      %r3, %r30
        bl      OSRestoreInterrupts
        li      %r3, 0
.Lsel_out:
        lmw     %r27, 28(%r1)
        lwz     %r0, 52(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x803467B4 - BASE
# r3 channel.
EXIDeselect:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        mr      %r31, %r3
        channel_block %r30, %r3
        bl      OSDisableInterrupts
        mr      %r29, %r3
        lwz     %r0, 12(%r30)
        andi.   %r0, %r0, 4
        bne     .Ldes_go
        mr      %r3, %r29
        bl      OSRestoreInterrupts
        li      %r3, 0
        b       .Ldes_out
.Ldes_go:
        lwz     %r0, 12(%r30)
        rlwinm  %r0, %r0, 0, 30, 28
        stw     %r0, 12(%r30)
        channel_regs %r31
        lwz     %r28, 0(%r9)
        andi.   %r0, %r28, 0x405
        stw     %r0, 0(%r9)
        lwz     %r0, 12(%r30)
        andi.   %r0, %r0, 8
        beq     .Ldes_restore
        cmpwi   %r31, 0
        bne     .Ldes_ch1
        lis     %r3, 0x10
        bl      __OSUnmaskInterrupts
        b       .Ldes_restore
.Ldes_ch1:
        cmpwi   %r31, 1
        bne     .Ldes_restore
        lis     %r3, 0x2
        bl      __OSUnmaskInterrupts
.Ldes_restore:
        mr      %r3, %r29
        bl      OSRestoreInterrupts
        cmpwi   %r31, 2
        beq     .Ldes_one
        andi.   %r0, %r28, 0x80
        beq     .Ldes_one
        mr      %r3, %r31
        bl      __EXIProbe
        neg     %r0, %r3
        or      %r0, %r0, %r3
        srwi    %r3, %r0, 31
        b       .Ldes_out
.Ldes_one:
        li      %r3, 1
.Ldes_out:
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x803468C4 - BASE
EXIIntrruptHandler:
        blr
        bl      OSClearContext
        bl      OSSetCurrentContext
        bctrl
        bl      OSClearContext
        bl      OSSetCurrentContext

        .org    0x8034698C - BASE
TCIntrruptHandler:
        blr
        bl      __OSMaskInterrupts
        bl      OSClearContext
        bl      OSSetCurrentContext
        bctrl
        bl      OSClearContext
        bl      OSSetCurrentContext

        .org    0x80346BA4 - BASE
EXTIntrruptHandler:
        blr
        bl      __OSMaskInterrupts
        bl      OSClearContext
        bl      OSSetCurrentContext
        bctrl
        bl      OSClearContext
        bl      OSSetCurrentContext

        .org    0x80346C6C - BASE
EXIInit:
        blr
        bl      __OSMaskInterrupts
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      OSGetConsoleType
        bl      __EXIProbe
        bl      __EXIProbe

        .org    0x80346D80 - BASE
EXILock:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      OSRestoreInterrupts
        bl      SetExiInterruptMask
        bl      OSRestoreInterrupts

        .org    0x80346E74 - BASE
# r3 channel.
EXIUnlock:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        mr      %r31, %r3
        channel_block %r30, %r3
        bl      OSDisableInterrupts
        mr      %r29, %r3
        lwz     %r0, 12(%r30)
        andi.   %r0, %r0, 0x10
        bne     .Lunl_go
        mr      %r3, %r29
        bl      OSRestoreInterrupts
        li      %r3, 0
        b       .Lunl_out
.Lunl_go:
        lwz     %r0, 12(%r30)
        rlwinm  %r0, %r0, 0, 28, 26
        stw     %r0, 12(%r30)
        mr      %r3, %r31
        mr      %r4, %r30
        bl      SetExiInterruptMask
        lwz     %r6, 36(%r30)
        cmpwi   %r6, 0
        ble     .Lunl_restore
        lwz     %r28, 44(%r30)
        addi    %r6, %r6, -1
        stw     %r6, 36(%r30)
        cmpwi   %r6, 0
        ble     .Lunl_call
        slwi    %r5, %r6, 3
        addi    %r3, %r30, 40
        addi    %r4, %r30, 48
        bl      memmove
.Lunl_call:
        mtctr   %r28
        mr      %r3, %r31
        li      %r4, 0
        bctrl
.Lunl_restore:
        mr      %r3, %r29
        bl      OSRestoreInterrupts
        li      %r3, 1
.Lunl_out:
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x80346F50 - BASE
EXIGetState:
        channel_block %r9, %r3
        lwz     %r3, 12(%r9)
        blr

        .org    0x80346F68 - BASE
UnlockedHandler:
        blr
        bl      EXIGetID

        .org    0x80346F90 - BASE
EXIGetID:
        blr
        bl      __EXIProbe
        bl      OSDisableInterrupts
        bl      __EXIProbe
        bl      OSRestoreInterrupts
        bl      EXIClearInterrupts
        bl      __OSUnmaskInterrupts
        bl      OSRestoreInterrupts
        bl      EXILock
        bl      EXISelect
        bl      EXIImm
        bl      EXISync
        bl      EXIImm
        bl      EXISync
        bl      EXIDeselect
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      SetExiInterruptMask
        bl      memmove
        bl      OSRestoreInterrupts
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      OSRestoreInterrupts
        bl      __OSMaskInterrupts
        bl      OSRestoreInterrupts
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      OSRestoreInterrupts

# A waiter's unlocked callback for the lockstep tests: leaves its r3 and r4
# at 0x80480F00 and 0x80480F04.
        .org    0x80347000 - BASE
        .globl  Waiter
Waiter:
        lis     %r9, 0x8048
        stw     %r3, 0x0F00(%r9)
        stw     %r4, 0x0F04(%r9)
        blr
