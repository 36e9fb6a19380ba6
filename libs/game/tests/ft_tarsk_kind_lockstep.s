# Tarsk's kind unit at the guest addresses of its functions, written from
# their steps: the item hide and drop callbacks, the death clean-up, the
# release-everything function and the projectile's two releases. The
# callees are the test's stand-ins.
        .text
        .globl  ftTk_Init_OnItemInvisible, ftTk_Init_OnItemDrop, ftTk_Init_OnDeath
        .globl  ftTk_Init_8011F060, ftTk_Init_8011F16C, ftTk_Init_8011F190
        .set    BASE, 0x8011EE18

ftTk_Init_OnItemInvisible:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x1974(%r4)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_80070CC4
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x8011EEA8 - BASE
ftTk_Init_OnItemDrop:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stmw    %r30, 16(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        li      %r4, 1
        li      %r5, -1
        bl      ftAnim_80070FB4
        cmpwi   %r30, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_80070CC4
1:      lmw     %r30, 16(%r1)
        lwz     %r0, 28(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x8011EFE8 - BASE
ftTk_Init_OnDeath:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        li      %r5, 0
        bl      ftParts_80074A4C
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 0
        bl      ftParts_80074A4C
        li      %r0, 0
        stw     %r0, 0x2234(%r31)
        stw     %r0, 0x222C(%r31)
        lbz     %r3, 0x2230(%r31)
        rlwinm  %r3, %r3, 0, 25, 31
        stb     %r3, 0x2230(%r31)
        stw     %r0, 0x2238(%r31)
        stw     %r0, 0x224C(%r31)
        stw     %r0, 0x2250(%r31)       # 0.0
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x8011F060 - BASE
ftTk_Init_8011F060:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftTk_Init_8011F190
        mr      %r3, %r31
        bl      ftTk_SpecialHi_80122898
        mr      %r3, %r31
        bl      ftTk_SpecialS_80121164
        mr      %r3, %r31
        bl      ftTk_SpecialS_8011F68C
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x8011F16C - BASE
ftTk_Init_8011F16C:
        lwz     %r5, 0x2C(%r3)
        lwz     %r0, 0x222C(%r5)
        cmplw   %r0, %r4
        bnelr
        li      %r0, 0
        stw     %r0, 0x222C(%r5)
        stw     %r0, 0x21E4(%r5)
        stw     %r0, 0x21DC(%r5)
        blr

        .org    0x8011F190 - BASE
ftTk_Init_8011F190:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x222C(%r31)
        cmpwi   %r3, 0
        beq     1f
        bl      it_802C17DC
        li      %r0, 0
        stw     %r0, 0x222C(%r31)
        stw     %r0, 0x21E4(%r31)
        stw     %r0, 0x21DC(%r31)
1:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
