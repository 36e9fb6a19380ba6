# The calls of the alarm unit (linked at OSInitAlarm, 0x80343720), one call
# per call site in the order of each function's steps.

        .set    BASE, 0x80343720

        .text
start:
        .set    OSClearContext, start + (0x80345254 - BASE)
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSDisableScheduler, start + (0x8034AD48 - BASE)
        .set    OSEnableScheduler, start + (0x8034AD88 - BASE)
        .set    OSLoadContext, start + (0x80345174 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    OSSetCurrentContext, start + (0x8034508C - BASE)
        .set    PPCMtdec, start + (0x80335E84 - BASE)
        .set    __OSGetExceptionHandler, start + (0x803435D0 - BASE)
        .set    __OSGetSystemTime, start + (0x8034C410 - BASE)
        .set    __OSReschedule, start + (0x8034B22C - BASE)
        .set    __OSSetExceptionHandler, start + (0x803435B4 - BASE)
        .set    __OSTimeToSystemTime, start + (0x8034C474 - BASE)
        .set    __div2i, start + (0x80322A08 - BASE)

        .globl  OSInitAlarm, InsertAlarm, OSSetAlarm, OSSetPeriodicAlarm, OSCancelAlarm
        .globl  DecrementerExceptionCallback, DecrementerExceptionHandler

        .org    0x80343720 - BASE
OSInitAlarm:
        blr
        bl      __OSGetExceptionHandler
        bl      __OSSetExceptionHandler

        .org    0x80343778 - BASE
InsertAlarm:
        blr
        bl      __OSGetSystemTime
        bl      __div2i
        bl      __OSGetSystemTime
        bl      PPCMtdec
        bl      __OSGetSystemTime
        bl      PPCMtdec

        .org    0x803439C8 - BASE
OSSetAlarm:
        blr
        bl      OSDisableInterrupts
        bl      __OSGetSystemTime
        bl      InsertAlarm
        bl      OSRestoreInterrupts

        .org    0x80343A30 - BASE
OSSetPeriodicAlarm:
        blr
        bl      OSDisableInterrupts
        bl      __OSTimeToSystemTime
        bl      InsertAlarm
        bl      OSRestoreInterrupts

        .org    0x80343AAC - BASE
# r3 alarm. Written out for the lockstep tests; AlarmQueue's head and tail
# are read through r13 (-0x4348, -0x4344).
OSCancelAlarm:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        mr      %r30, %r3
        bl      OSDisableInterrupts
        mr      %r31, %r3
        lwz     %r0, 0(%r30)
        cmplwi  %r0, 0
        bne     1f
        mr      %r3, %r31
        bl      OSRestoreInterrupts
        b       6f
1:      lwz     %r29, 20(%r30)
        cmplwi  %r29, 0
        lwz     %r0, 16(%r30)
        bne     2f
        stw     %r0, -0x4344(%r13)
        b       3f
2:      stw     %r0, 16(%r29)
3:      lwz     %r5, 16(%r30)
        cmplwi  %r5, 0
        beq     4f
        stw     %r29, 20(%r5)
        b       5f
4:      stw     %r29, -0x4348(%r13)
        cmplwi  %r29, 0
        beq     5f
        bl      __OSGetSystemTime
        lwz     %r5, 8(%r29)
        lwz     %r6, 12(%r29)
        subfc   %r6, %r4, %r6
        subfe   %r5, %r3, %r5
        li      %r3, 0
        cmpwi   %r5, 0
        blt     7f
        lis     %r3, 0x7FFF
        ori     %r3, %r3, 0xFFFF
        bne     7f
        cmpwi   %r6, 0
        blt     7f
        mr      %r3, %r6
7:      bl      PPCMtdec
5:      li      %r0, 0
        stw     %r0, 0(%r30)
        mr      %r3, %r31
        bl      OSRestoreInterrupts
6:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .org    0x80343BC8 - BASE
DecrementerExceptionCallback:
        blr
        bl      __OSGetSystemTime
        bl      OSLoadContext
        bl      __OSGetSystemTime
        bl      PPCMtdec
        bl      OSLoadContext
        bl      InsertAlarm
        bl      __OSGetSystemTime
        bl      PPCMtdec
        bl      OSDisableScheduler
        bl      OSClearContext
        bl      OSSetCurrentContext
        bctrl
        bl      OSClearContext
        bl      OSSetCurrentContext
        bl      OSEnableScheduler
        bl      __OSReschedule
        bl      OSLoadContext

        .org    0x80343DF8 - BASE
DecrementerExceptionHandler:
        blr
        bl      DecrementerExceptionCallback
