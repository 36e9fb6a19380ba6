# The scope's ground rapid-fire animation callback at its guest address,
# written from its steps: a restart of the loop counted, the end entry at no
# loops left, the out-of-shots variant by the ground status; 0.0 in the small
# data.
        .globl  ftCo_ItemScopeRapid_Anim
        .text
        .set    ZERO, -0x7EFC
start:
ftCo_ItemScopeRapid_Anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x894(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     done
        lfs     %f1, 0x894(%r31)
        lfs     %f0, 0x89C(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     done
        mr      %r3, %r30
        bl      ft_800892A0
        mr      %r3, %r30
        bl      ft_80089824
        lwz     %r3, 0x2340(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0x2340(%r31)
        lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 0
        bne     shots
        mr      %r3, %r30
        bl      fn_800D86E0
        b       done
shots:
        lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     done
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B594
        cmpwi   %r3, 0
        beq     done
        lwz     %r31, 0x2C(%r30)
        lwz     %r0, 0xE0(%r31)
        cmplwi  %r0, 0
        beq     ground
        li      %r4, 171
        b       change
ground:
        li      %r4, 167
change:
        lfs     %f1, 0x894(%r31)
        lfs     %f2, 0x89C(%r31)
        lfs     %f3, ZERO(%r2)
        mr      %r3, %r30
        lis     %r5, 0x0C4C
        addi    %r5, %r5, 0x5080
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x800D80F4@ha
        addi    %r3, %r3, 0x800D80F4@l
        stw     %r3, 0x21BC(%r31)
        lis     %r3, 0x800D8378@ha
        addi    %r3, %r3, 0x800D8378@l
        stw     %r3, 0x21DC(%r31)
done:
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
