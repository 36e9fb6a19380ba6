# The calls of the serial unit (linked at 0x80349518), one call per call site in
# the order of each function's steps.

        .set    BASE, 0x80349518

        .text
start:
        .set    InputBuffer, start + (0x804A7F78 - BASE)
        .set    InputBufferValid, start + (0x804A7F68 - BASE)
        .set    Si, start + (0x80402358 - BASE)
        .set    XferTime, start + (0x804A7EF8 - BASE)
        .set    TypeTime, start + (0x804A7ED8 - BASE)
        .set    Type, start + (0x8040236C - BASE)
        .set    InputBufferVcount, start + (0x804A7F98 - BASE)
        .set    OSCancelAlarm, start + (0x80343AAC - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSGetWirelessID, start + (0x8034938C - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    OSSetAlarm, start + (0x803439C8 - BASE)
        .set    OSSetWirelessID, start + (0x80349410 - BASE)
        .set    VIGetCurrentLine, start + (0x80350294 - BASE)
        .set    __OSGetSystemTime, start + (0x8034C410 - BASE)
        .set    __OSSetInterruptHandler, start + (0x803473B0 - BASE)
        .set    __OSUnmaskInterrupts, start + (0x803477B4 - BASE)

        .globl  CompleteTransfer, SIInterruptHandler, SIEnablePollingInterrupt
        .globl  SIRegisterPollingHandler, SIUnregisterPollingHandler, SIInit, __SITransfer
        .globl  SIGetStatus, SISetXY, SIEnablePolling, SIDisablePolling, SIGetResponseRaw
        .globl  SIGetResponse, AlarmHandler, SITransfer, GetTypeCallback, SIGetType, SIGetTypeAsync

        .org    0x80349518 - BASE
# Written out for the lockstep tests.
CompleteTransfer:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        lis     %r31, 0xCC00
        lwz     %r5, 0x6434(%r31)
        lwz     %r30, 0x6438(%r31)
        rlwinm  %r5, %r5, 0, 1, 30
        oris    %r5, %r5, 0x8000
        stw     %r5, 0x6434(%r31)
        lis     %r29, Si@ha
        addi    %r29, %r29, Si@l
        lwz     %r0, 0(%r29)
        cmpwi   %r0, -1
        bne     1f
        mr      %r3, %r30
        b       9f
1:      bl      __OSGetSystemTime
        lwz     %r5, 0(%r29)
        slwi    %r5, %r5, 3
        lis     %r6, XferTime@ha
        addi    %r6, %r6, XferTime@l
        add     %r6, %r6, %r5
        stw     %r4, 4(%r6)
        stw     %r3, 0(%r6)
        lwz     %r5, 8(%r29)
        srwi    %r7, %r5, 2
        lwz     %r8, 12(%r29)
        li      %r9, 0
2:      cmplw   %r9, %r7
        bge     3f
        slwi    %r10, %r9, 2
        addi    %r11, %r10, 0x6480
        lwzx    %r0, %r31, %r11
        stwx    %r0, %r8, %r10
        addi    %r9, %r9, 1
        b       2b
3:      lwz     %r5, 8(%r29)
        andi.   %r5, %r5, 3
        beq     5f
        slwi    %r10, %r7, 2
        addi    %r11, %r10, 0x6480
        lwzx    %r0, %r31, %r11
        add     %r8, %r8, %r10
        li      %r9, 0
4:      cmpw    %r9, %r5
        bge     5f
        slwi    %r11, %r9, 3
        subfic  %r11, %r11, 24
        srw     %r12, %r0, %r11
        stbx    %r12, %r8, %r9
        addi    %r9, %r9, 1
        b       4b
5:      lwz     %r5, 0x6434(%r31)
        lwz     %r28, 0(%r29)
        andis.  %r0, %r5, 0x2000
        beq     7f
        slwi    %r0, %r28, 3
        subfic  %r0, %r0, 24
        srw     %r3, %r30, %r0
        andi.   %r3, %r3, 0xF
        andi.   %r0, %r3, 8
        beq     6f
        slwi    %r0, %r28, 2
        lis     %r6, Type@ha
        addi    %r6, %r6, Type@l
        lwzx    %r7, %r6, %r0
        andi.   %r7, %r7, 0x80
        bne     6f
        li      %r7, 8
        stwx    %r7, %r6, %r0
6:      cmplwi  %r3, 0
        bne     8f
        li      %r3, 4
        b       8f
7:      bl      __OSGetSystemTime
        slwi    %r5, %r28, 3
        lis     %r6, TypeTime@ha
        addi    %r6, %r6, TypeTime@l
        add     %r6, %r6, %r5
        stw     %r4, 4(%r6)
        stw     %r3, 0(%r6)
        li      %r3, 0
8:      li      %r0, -1
        stw     %r0, 0(%r29)
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x80349814 - BASE
SIInterruptHandler:
        blr
        bl      CompleteTransfer
        bl      __OSGetSystemTime
        bl      __SITransfer
        bl      OSCancelAlarm
        blrl
        bl      SITransfer
        bl      VIGetCurrentLine
        bl      SIGetResponseRaw
        blrl

        .org    0x80349B58 - BASE
# r3 enable. Written out for the lockstep tests.
SIEnablePollingInterrupt:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r31, %r3
        bl      OSDisableInterrupts
        mr      %r30, %r3
        lis     %r4, 0xCC00
        lwz     %r5, 0x6434(%r4)
        rlwinm  %r29, %r5, 5, 31, 31
        cmpwi   %r31, 0
        beq     1f
        li      %r0, 0
        lis     %r6, InputBufferVcount@ha
        addi    %r6, %r6, InputBufferVcount@l
        stw     %r0, 0(%r6)
        stw     %r0, 4(%r6)
        stw     %r0, 8(%r6)
        stw     %r0, 12(%r6)
        oris    %r5, %r5, 0x0800
        b       2f
1:      rlwinm  %r5, %r5, 0, 5, 3
2:      rlwinm  %r5, %r5, 0, 1, 30
        stw     %r5, 0x6434(%r4)
        mr      %r3, %r30
        bl      OSRestoreInterrupts
        mr      %r3, %r29
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        .org    0x80349BF0 - BASE
SIRegisterPollingHandler:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts
        bl      SIEnablePollingInterrupt
        bl      OSRestoreInterrupts
        bl      OSRestoreInterrupts

        .org    0x80349CBC - BASE
SIUnregisterPollingHandler:
        blr
        bl      OSDisableInterrupts
        bl      SIEnablePollingInterrupt
        bl      OSRestoreInterrupts
        bl      OSRestoreInterrupts

        .org    0x80349DB0 - BASE
SIInit:
        blr
        bl      __OSSetInterruptHandler
        bl      __OSUnmaskInterrupts
        bl      SIGetType
        bl      SIGetType
        bl      SIGetType
        bl      SIGetType

        .org    0x80349E44 - BASE
# r3 channel, r4 output, r5 its length, r6 input, r7 its length, r8 callback.
# Written out for the lockstep tests.
__SITransfer:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r25, 44(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r27, %r7
        mr      %r26, %r8
        bl      OSDisableInterrupts
        mr      %r25, %r3
        lis     %r9, Si@ha
        addi    %r9, %r9, Si@l
        lwz     %r0, 0(%r9)
        cmpwi   %r0, -1
        beq     1f
        mr      %r3, %r25
        bl      OSRestoreInterrupts
        li      %r3, 0
        b       5f
1:      lis     %r10, 0xCC00
        lwz     %r5, 0x6438(%r10)
        slwi    %r0, %r31, 3
        lis     %r6, 0x0F00
        srw     %r6, %r6, %r0
        and     %r5, %r5, %r6
        stw     %r5, 0x6438(%r10)
        stw     %r31, 0(%r9)
        stw     %r26, 16(%r9)
        stw     %r27, 8(%r9)
        stw     %r28, 12(%r9)
        addi    %r7, %r29, 3
        srwi    %r7, %r7, 2
        li      %r8, 0
2:      cmplw   %r8, %r7
        bge     3f
        slwi    %r11, %r8, 2
        lwzx    %r0, %r30, %r11
        addi    %r12, %r11, 0x6480
        stwx    %r0, %r10, %r12
        addi    %r8, %r8, 1
        b       2b
3:      lwz     %r0, 0x6434(%r10)
        stw     %r0, 36(%r1)
        lbz     %r0, 36(%r1)
        ori     %r0, %r0, 0x80
        stb     %r0, 36(%r1)
        lbz     %r0, 36(%r1)
        rlwinm  %r0, %r0, 0, 26, 24
        cmplwi  %r26, 0
        beq     4f
        ori     %r0, %r0, 0x40
4:      stb     %r0, 36(%r1)
        lbz     %r0, 37(%r1)
        andi.   %r0, %r0, 0x80
        clrlwi  %r5, %r29, 25
        or      %r0, %r0, %r5
        stb     %r0, 37(%r1)
        lbz     %r0, 38(%r1)
        andi.   %r0, %r0, 0x80
        clrlwi  %r5, %r27, 25
        or      %r0, %r0, %r5
        stb     %r0, 38(%r1)
        lbz     %r0, 39(%r1)
        rlwinm  %r0, %r0, 0, 31, 28
        rlwinm  %r5, %r31, 1, 29, 30
        or      %r0, %r0, %r5
        stb     %r0, 39(%r1)
        lbz     %r0, 39(%r1)
        ori     %r0, %r0, 1
        stb     %r0, 39(%r1)
        lwz     %r0, 36(%r1)
        stw     %r0, 0x6434(%r10)
        mr      %r3, %r25
        bl      OSRestoreInterrupts
        li      %r3, 1
5:      lmw     %r25, 44(%r1)
        lwz     %r0, 76(%r1)
        addi    %r1, %r1, 72
        mtlr    %r0
        blr

        .org    0x8034A050 - BASE
# r3 channel. Written out for the lockstep tests.
SIGetStatus:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        bl      OSDisableInterrupts
        mr      %r30, %r3
        lis     %r4, 0xCC00
        lwz     %r4, 0x6438(%r4)
        subfic  %r0, %r31, 3
        slwi    %r0, %r0, 3
        srw     %r5, %r4, %r0
        andi.   %r0, %r5, 8
        beq     1f
        slwi    %r0, %r31, 2
        lis     %r6, Type@ha
        addi    %r6, %r6, Type@l
        lwzx    %r7, %r6, %r0
        andi.   %r7, %r7, 0x80
        bne     1f
        li      %r7, 8
        stwx    %r7, %r6, %r0
1:      mr      %r31, %r5
        mr      %r3, %r30
        bl      OSRestoreInterrupts
        mr      %r3, %r31
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x8034A0F0 - BASE
SISetXY:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034A150 - BASE
SIEnablePolling:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034A1EC - BASE
SIDisablePolling:
        blr
        bl      OSDisableInterrupts
        bl      OSRestoreInterrupts

        .org    0x8034A258 - BASE
# r3 channel. Written out for the lockstep tests.
SIGetResponseRaw:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr      %r31, %r3
        bl      OSDisableInterrupts
        mr      %r30, %r3
        lis     %r4, 0xCC00
        lwz     %r4, 0x6438(%r4)
        subfic  %r0, %r31, 3
        slwi    %r0, %r0, 3
        srw     %r29, %r4, %r0
        andi.   %r0, %r29, 8
        beq     1f
        slwi    %r0, %r31, 2
        lis     %r6, Type@ha
        addi    %r6, %r6, Type@l
        lwzx    %r7, %r6, %r0
        andi.   %r7, %r7, 0x80
        bne     1f
        li      %r7, 8
        stwx    %r7, %r6, %r0
1:      mr      %r3, %r30
        bl      OSRestoreInterrupts
        andi.   %r0, %r29, 0x20
        beq     2f
        mulli   %r5, %r31, 12
        addis   %r4, %r5, 0xCC00
        lwz     %r6, 0x6404(%r4)
        lwz     %r7, 0x6408(%r4)
        slwi    %r5, %r31, 3
        lis     %r8, InputBuffer@ha
        addi    %r8, %r8, InputBuffer@l
        add     %r8, %r8, %r5
        stw     %r6, 0(%r8)
        stw     %r7, 4(%r8)
        slwi    %r5, %r31, 2
        lis     %r8, InputBufferValid@ha
        addi    %r8, %r8, InputBufferValid@l
        li      %r0, 1
        stwx    %r0, %r8, %r5
        li      %r3, 1
        b       3f
2:      li      %r3, 0
3:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

        .org    0x8034A32C - BASE
SIGetResponse:
        blr
        bl      OSDisableInterrupts
        bl      SIGetStatus
        bl      OSRestoreInterrupts

        .org    0x8034A3F0 - BASE
AlarmHandler:
        blr
        bl      __SITransfer

        .org    0x8034A47C - BASE
SITransfer:
        blr
        bl      OSDisableInterrupts
        bl      __OSGetSystemTime
        bl      OSSetAlarm
        bl      __SITransfer
        bl      OSRestoreInterrupts

        .org    0x8034A5E8 - BASE
GetTypeCallback:
        blr
        bl      __OSGetSystemTime
        bl      OSSetWirelessID
        bl      OSGetWirelessID
        bl      OSSetWirelessID
        bl      OSSetWirelessID
        bl      OSSetWirelessID
        bl      SITransfer
        blrl

        .org    0x8034A880 - BASE
SIGetType:
        blr
        bl      OSDisableInterrupts
        bl      __OSGetSystemTime
        bl      __OSGetSystemTime
        bl      OSRestoreInterrupts
        bl      __OSGetSystemTime
        bl      SITransfer
        bl      OSRestoreInterrupts

        .org    0x8034AA44 - BASE
SIGetTypeAsync:
        blr
        bl      OSDisableInterrupts
        bl      SIGetType
        blrl
        bl      OSRestoreInterrupts
