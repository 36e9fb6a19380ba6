# The second-set capsule command from its steps: r3 GObj, r4 CommandState.
        .include "sub25c_command_fields.inc"
        .text
        .globl  ftAction_80071E04
ftAction_80071E04:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r28, 24(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        field   %r6, 6, 8
        mulli   %r6, %r6, 0x138
        addi    %r6, %r6, 0xDF4
        add     %r28, %r31, %r6
        field   %r4, 9, 31
        mr      %r3, %r28
        mr      %r5, %r29
        bl      ftColl_8007ABD0
        step
        field   %r4, 0, 8
        mr      %r3, %r28
        mr      %r5, %r29
        bl      ftColl_8007AC9C
        field   %r6, 9, 17
        stw     %r6, 0x24(%r28)
        field   %r6, 18, 26
        stw     %r6, 0x28(%r28)
        step
        field   %r6, 0, 8
        stw     %r6, 0x2C(%r28)
        field   %r6, 9, 12
        stw     %r6, 0x30(%r28)
        field   %r6, 13, 15
        stw     %r6, 0x38(%r28)
        field   %r6, 16, 19
        stw     %r6, 0x3C(%r28)
        step
        lmw     %r28, 24(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .fill   (0x80071F0C - 0x80071E04 - (. - ftAction_80071E04)) / 4, 4, 0x4E800020
        .org    0x80071F0C - 0x80071E04
