# The torch's Setup at its guest address, written from its steps: the part's
# position into the vector of its 40-byte frame, the spawn with the facing,
# the removal hooks stored only where free, then the hitlag pair.
        .text
        .globl  ftLt_ItemTorchSetup
ftLt_ItemTorchSetup:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x200(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        mr      %r3, %r30
        addi    %r4, %r1, 0x10
        li      %r5, 32
        lfs     %f1, 0x2C(%r31)
        bl      itLattikZerrow_Spawn
        stw     %r3, 0x2254(%r31)
        lwz     %r0, 0x2254(%r31)
        cmplwi  %r0, 0
        beq     1f
        lwz     %r0, 0x21E4(%r31)
        cmplwi  %r0, 0
        bne     2f
        lis     %r3, ftLt_Init_OnDamage@ha
        addi    %r3, %r3, ftLt_Init_OnDamage@l
        stw     %r3, 0x21E4(%r31)
2:      lwz     %r0, 0x21DC(%r31)
        cmplwi  %r0, 0
        bne     1f
        lis     %r3, ftLt_Init_OnDamage@ha
        addi    %r3, %r3, ftLt_Init_OnDamage@l
        stw     %r3, 0x21DC(%r31)
1:      lis     %r3, ftLt_AttackS4_ItemTorchEnterHitlag@ha
        addi    %r3, %r3, ftLt_AttackS4_ItemTorchEnterHitlag@l
        stw     %r3, 0x21D4(%r31)
        lis     %r3, ftLt_AttackS4_ItemTorchExitHitlag@ha
        addi    %r3, %r3, ftLt_AttackS4_ItemTorchExitHitlag@l
        stw     %r3, 0x21D8(%r31)
        li      %r0, 0
        stw     %r0, 0x21BC(%r31)
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
