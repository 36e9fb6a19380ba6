# The calls of memory protection (linked at 0x80347BFC), one call per call site in
# the order of each function's steps.

        .set    BASE, 0x80347BFC

        .text
start:
        .set    OSDisableInterrupts, start + (0x80347364 - BASE)
        .set    OSRegisterResetFunction, start + (0x80348310 - BASE)
        .set    OSRestoreInterrupts, start + (0x8034738C - BASE)
        .set    RealMode, start + (0x80347DA4 - BASE)
        .set    __OSMaskInterrupts, start + (0x8034772C - BASE)
        .set    __OSSetInterruptHandler, start + (0x803473B0 - BASE)
        .set    __OSUnhandledException, start + (0x80345870 - BASE)
        .set    __OSUnmaskInterrupts, start + (0x803477B4 - BASE)

        .globl  OnReset, MEMIntrruptHandler, __OSInitMemoryProtection

        .org    0x80347BFC - BASE
OnReset:
        blr
        bl      __OSMaskInterrupts

        .org    0x80347C38 - BASE
# r3 interrupt, r4 context. Written out for the lockstep tests.
MEMIntrruptHandler:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lis     %r7, 0xCC00
        lhz     %r0, 0x4024(%r7)
        lhz     %r6, 0x4022(%r7)
        lhz     %r5, 0x401E(%r7)
        rlwimi  %r6, %r0, 16, 6, 15
        li      %r0, 0
        sth     %r0, 0x4020(%r7)
        li      %r3, 15
        lis     %r7, 0x804A
        lwz     %r12, 0x7C7C(%r7)
        crclr   6
        cmplwi  %r12, 0
        beq     1f
        mtlr    %r12
        blrl
        b       2f
1:      bl      __OSUnhandledException
2:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

        .org    0x80347DBC - BASE
__OSInitMemoryProtection:
        blr
        bl      OSDisableInterrupts
        bl      RealMode
        bl      RealMode
        bl      __OSMaskInterrupts
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      __OSSetInterruptHandler
        bl      OSRegisterResetFunction
        bl      __OSUnmaskInterrupts
        bl      OSRestoreInterrupts
