# The figure-get stage's trophy drop process, written from its steps at its
# guest address; its callees are stand-ins of the test.
        .text
        .globl  grFigureGet_80219898
        .set    PARAMW, 0x804D6AC0      # yakumono_param
        .set    PLINK, 0x804D782C       # the object lists
        .set    TEMPLATE, 0x803B8470    # the drop position's template
        .set    RESULTS, 0x8049E74C     # stage_info +0x84

# r3 map object 1's GObj.
grFigureGet_80219898:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x48(%r1)
        stmw    %r28, 0x38(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lis     %r3, PLINK@ha
        lwz     %r3, PLINK@l(%r3)
        lwz     %r29, 0x20(%r3)
fighters:
        cmplwi  %r29, 0
        beq     phase
        mr      %r3, %r29
        bl      ftLib_GetCollData
        li      %r0, 0
        stw     %r0, 0x48(%r3)
        lwz     %r29, 8(%r29)
        b       fighters
phase:  lis     %r29, PARAMW@ha
        lwz     %r29, PARAMW@l(%r29)
        lwz     %r3, 0xC8(%r30)
        lwz     %r0, 8(%r29)
        cmpw    %r3, %r0
        bge     results
        lwz     %r3, 0xC4(%r30)
        cmpwi   %r3, 0
        beq     drop
        addi    %r0, %r3, -1
        stw     %r0, 0xC4(%r30)
        b       tail
drop:   lis     %r3, TEMPLATE@ha
        addi    %r3, %r3, TEMPLATE@l
        lwz     %r0, 0(%r3)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 0x1C(%r1)
        lwz     %r3, 0xC8(%r30)
        addi    %r0, %r3, 1
        stw     %r0, 0xC8(%r30)
        lfs     %f1, 0x10(%r29)
        lfs     %f0, 0x0C(%r29)
        fsubs   %f0, %f1, %f0
        fabs    %f0, %f0
        lis     %r28, consts@ha
        addi    %r28, %r28, consts@l
        lfs     %f1, 8(%r28)            # 0.5
        fmuls   %f0, %f0, %f1
        lfs     %f1, 12(%r28)           # 20.0
        fsubs   %f0, %f0, %f1
        fctiwz  %f0, %f0
        stfd    %f0, 0x20(%r1)
        lwz     %r3, 0x24(%r1)
        cmpwi   %r3, 0
        beq     no_width
        bl      TUL_Randi
        xoris   %r0, %r3, 0x8000
        stw     %r0, 0x2C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x28(%r1)
        lfd     %f0, 0x28(%r1)
        lfd     %f1, 0(%r28)
        fsubs   %f1, %f0, %f1
        b       place_x
no_width:
        lfs     %f1, 16(%r28)           # 0.0
place_x:
        lfs     %f0, 12(%r28)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x14(%r1)
        li      %r3, 2
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     place_y
        lfs     %f0, 0x14(%r1)
        lfs     %f1, 20(%r28)           # -1.0
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x14(%r1)
place_y:
        bl      Stage_GetCamBoundsTopOffset
        lfs     %f0, 0x14(%r29)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0x18(%r1)
        lwz     %r6, 0xC8(%r30)
        slwi    %r0, %r6, 2
        add     %r3, %r30, %r0
        lwz     %r5, 0xD0(%r3)
        mr      %r3, %r31
        addi    %r4, %r1, 0x14
        bl      it_802F2094
        lwz     %r0, 0xC8(%r30)
        slwi    %r0, %r0, 2
        add     %r4, %r30, %r0
        stw     %r3, 0xF4(%r4)
        cmplwi  %r3, 0
        beq     interval
        li      %r4, 0
        bl      it_802F2014
interval:
        lwz     %r3, 4(%r29)
        li      %r0, 0
        cmpwi   %r3, 0
        beq     1f
        bl      TUL_Randi
        mr      %r0, %r3
1:      lwz     %r3, 0(%r29)
        add     %r0, %r0, %r3
        stw     %r0, 0xC4(%r30)
        b       tail
results:
        mr      %r3, %r31
        bl      grFigureGet_80219C50
        cmpwi   %r3, 0
        beq     tail
        li      %r28, 0
hand:   lwz     %r0, 0xCC(%r30)
        cmpw    %r28, %r0
        bge     bits
        slwi    %r0, %r28, 2
        add     %r3, %r30, %r0
        lwz     %r3, 0xE0(%r3)
        clrlwi  %r3, %r3, 16
        li      %r4, 1
        bl      gm_8017E280
        addi    %r28, %r28, 1
        b       hand
bits:   lwz     %r0, 0xCC(%r30)
        lis     %r4, RESULTS@ha
        cmpwi   %r0, 0
        bne     some
        lwz     %r3, RESULTS@l(%r4)
        ori     %r3, %r3, 0x200
        stw     %r3, RESULTS@l(%r4)
        b       tail
some:   cmpwi   %r0, 3
        bne     some_bit
        lwz     %r3, RESULTS@l(%r4)
        ori     %r3, %r3, 0x20
        stw     %r3, RESULTS@l(%r4)
some_bit:
        lwz     %r3, RESULTS@l(%r4)
        ori     %r3, %r3, 0x100
        stw     %r3, RESULTS@l(%r4)
tail:   bl      lb_800115F4
        lmw     %r28, 0x38(%r1)
        lwz     %r0, 0x4C(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x48
        blr

        .balign 8
consts: .long   0x43300000, 0x80000000      # the signed conversion's bias
        .float  0.5, 20.0, 0.0, -1.0
