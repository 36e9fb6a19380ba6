# The attack capsule commands from their steps, with the skip handlers that
# lie between them: r3 GObj, r4 CommandState.
        .include "sub25c_command_fields.inc"
# Flag mask (1 << p) of byte C+off (C in r28) = the lowest bit of reg.
        .macro  flagbit off, p, reg
        lbz     %r0, \off(%r28)
        rlwimi  %r0, \reg, \p, 31 - \p, 31 - \p
        stb     %r0, \off(%r28)
        .endm
        .macro  store_scaled off, signed, a, b
        scaled  %f0, \signed, \a, \b
        stfs    %f0, \off(%r28)
        .endm
        .text
        .globl  ftAction_8007121C
ftAction_8007121C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r28, 64(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r12, 8(%r30)
        lbz     %r0, 15(%r12)
        rlwinm. %r0, %r0, 0, 28, 28
        beq     .Lact
        lwz     %r0, 0x1198(%r31)
        cmplwi  %r0, 0
        bne     .Lact
        mr      %r3, %r29
        mr      %r4, %r30
        bl      ftAction_800715EC
        b       .Lafter
.Lact:  load
        fieldw  %r6, 9, 11
        fieldw  %r7, 6, 8
        mulli   %r7, %r7, 0x138
        addi    %r7, %r7, 0x914
        add     %r28, %r31, %r7
        lwz     %r0, 0(%r28)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r0, 4(%r28)
        cmplw   %r0, %r6
        beq     2f
1:      stw     %r6, 4(%r28)
        li      %r0, 1
        stw     %r0, 0(%r28)
        lbz     %r0, 0x2219(%r31)
        ori     %r0, %r0, 0x10
        stb     %r0, 0x2219(%r31)
        mr      %r3, %r31
        mr      %r4, %r28
        bl      ftColl_800768A0
2:      field   %r6, 21, 21
        cmplwi  %r6, 0
        beq     3f
        field   %r4, 13, 20
        mr      %r3, %r31
        bl      ftParts_GetBoneIndex
        b       4f
3:      field   %r3, 13, 20
4:      lwz     %r5, 0x5E8(%r31)
        slwi    %r3, %r3, 4
        lwzx    %r0, %r5, %r3
        stw     %r0, 0x48(%r28)
        field   %r4, 22, 31
        mr      %r3, %r28
        mr      %r5, %r29
        bl      ftColl_8007ABD0
        step
        load
        store_scaled 0x1C, 0, 0, 15
        store_scaled 0x10, 1, 16, 31
        step
        load
        store_scaled 0x14, 1, 0, 15
        store_scaled 0x18, 1, 16, 31
        step
        field   %r4, 0, 8
        mr      %r3, %r28
        mr      %r5, %r29
        bl      ftColl_8007AC9C
        load
        fieldw  %r6, 9, 17
        stw     %r6, 0x24(%r28)
        fieldw  %r6, 18, 26
        stw     %r6, 0x28(%r28)
        fieldw  %r6, 27, 27
        flagbit 0x43, 7, %r6
        fieldw  %r6, 29, 29
        flagbit 0x43, 6, %r6
        fieldw  %r6, 30, 30
        flagbit 0x40, 7, %r6
        fieldw  %r6, 31, 31
        flagbit 0x40, 6, %r6
        step
        load
        fieldw  %r6, 0, 8
        stw     %r6, 0x2C(%r28)
        fieldw  %r6, 9, 13
        stw     %r6, 0x30(%r28)
        sfieldw %r6, 14, 21
        stw     %r6, 0x34(%r28)
        fieldw  %r6, 22, 24
        stw     %r6, 0x38(%r28)
        fieldw  %r6, 25, 29
        stw     %r6, 0x3C(%r28)
        fieldw  %r6, 31, 31
        flagbit 0x40, 5, %r6
        fieldw  %r6, 30, 30
        flagbit 0x40, 4, %r6
        step
        li      %r6, 1
        flagbit 0x42, 2, %r6
        flagbit 0x42, 0, %r6
        li      %r6, 0
        flagbit 0x41, 3, %r6
        flagbit 0x41, 1, %r6
        flagbit 0x41, 2, %r6
        flagbit 0x42, 7, %r6
        flagbit 0x42, 3, %r6
        flagbit 0x41, 0, %r6
        field   %r6, 12, 12
        flagbit 0x134, 7, %r6
        li      %r6, 1
        flagbit 0x42, 6, %r6
        li      %r6, 0
        flagbit 0x42, 5, %r6
        flagbit 0x43, 5, %r6
        lis     %r5, 0x804D
        lwz     %r5, 0x7838(%r5)
        cmplwi  %r5, 0
        beq     .Lafter
        lbz     %r0, 0xC(%r5)
        cmplwi  %r0, 10
        blt     .Lafter
        mr      %r3, %r31
        mr      %r4, %r28
        bl      ftColl_8007AD18
.Lafter:
        mr      %r3, %r31
        bl      ftCommon_80080484
        lmw     %r28, 64(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
        .fill   (0x800715EC - 0x8007121C - (. - ftAction_8007121C)) / 4, 4, 0x4E800020
        .org    0x800715EC - 0x8007121C

        .globl  ftAction_800715EC
ftAction_800715EC:
        skip    5

        .globl  ftAction_8007162C
ftAction_8007162C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r4
        lwz     %r7, 0x2C(%r3)
        lwz     %r12, 8(%r30)
        lwz     %r0, 0(%r12)
        rlwinm  %r4, %r0, 0, 9, 31
        rlwinm  %r6, %r0, 9, 29, 31
        mulli   %r6, %r6, 0x138
        addi    %r6, %r6, 0x914
        mr      %r5, %r3
        add     %r3, %r7, %r6
        bl      ftColl_8007ABD0
        step
        lwz     %r30, 24(%r1)
        lwz     %r0, 36(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
        .fill   (0x8007168C - 0x8007121C - (. - ftAction_8007121C)) / 4, 4, 0x4E800020
        .org    0x8007168C - 0x8007121C
ftAction_8007168C:
        skip    1

        .globl  ftAction_8007169C
ftAction_8007169C:
        stwu    %r1, -40(%r1)
        lwz     %r8, 0x2C(%r3)
        lwz     %r12, 8(%r4)
        lwz     %r0, 0(%r12)
        rlwinm  %r9, %r0, 9, 29, 31
        rlwinm  %r6, %r0, 0, 9, 31
        mulli   %r9, %r9, 0x138
        add     %r8, %r8, %r9
        to_double 0
        lfs     %f2, 0x10(%r7)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x914 + 0x1C(%r8)
        lwz     %r12, 8(%r4)
        addi    %r12, %r12, 4
        stw     %r12, 8(%r4)
        addi    %r1, %r1, 40
        blr
        .fill   (0x800716F8 - 0x8007121C - (. - ftAction_8007121C)) / 4, 4, 0x4E800020
        .org    0x800716F8 - 0x8007121C
ftAction_800716F8:
        skip    1

        .globl  ftAction_80071708
ftAction_80071708:
        lwz     %r7, 0x2C(%r3)
        lwz     %r12, 8(%r4)
        lwz     %r0, 0(%r12)
        rlwinm  %r6, %r0, 30, 8, 31
        mulli   %r6, %r6, 0x138
        add     %r7, %r7, %r6
        lbz     %r9, 0x914 + 0x42(%r7)
        rlwinm. %r8, %r0, 0, 30, 30
        beq     1f
        rlwimi  %r9, %r0, 0, 31, 31
        b       2f
1:      rlwimi  %r9, %r0, 2, 29, 29
2:      stb     %r9, 0x914 + 0x42(%r7)
        lwz     %r12, 8(%r4)
        addi    %r12, %r12, 4
        stw     %r12, 8(%r4)
        blr
        .fill   (0x80071774 - 0x8007121C - (. - ftAction_8007121C)) / 4, 4, 0x4E800020
        .org    0x80071774 - 0x8007121C
ftAction_80071774:
        skip    1
