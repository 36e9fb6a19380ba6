# The placement of a fresh krossik segment pair, written from its steps at its
# guest address: the lower segment 20 scaled units below the centre line, the
# upper one resting on it, the lower one marked nearest with its point joints
# published; the callees are stand-ins of the test.
        .text
        .set    FILE_HI, 0x803E
        .set    FILE_LO, 0x46F8
        .set    NO_OBJECT, 0x804D4728 - 0x804DB6A0
        .set    NO_JOINT, 0x804D4718 - 0x804DB6A0
        .set    JOINT_FILE, 0x804D4720 - 0x804DB6A0

        # An assert of this unit: file, line, condition text from r13.
        .macro  unit_assert line, text
        lis     %r3, FILE_HI
        addi    %r3, %r3, FILE_LO
        li      %r4, \line
        addi    %r5, %r13, \text
        bl      __assert
        .endm

        # The joint in r29 takes f1 as its translation y, then its matrix is
        # marked dirty unless frozen or dirty already.
        .macro  set_translate_y
        cmplwi  %r29, 0
        bne     91f
        addi    %r3, %r13, JOINT_FILE
        li      %r4, 947
        addi    %r5, %r13, NO_JOINT
        bl      __assert
91:     stfs    %f1, 0x3C(%r29)
        lwz     %r0, 0x14(%r29)
        cmplwi  %r29, 0
        beq     92f
        andis.  %r3, %r0, 0x0200
        bne     92f
        andis.  %r3, %r0, 0x0080
        bne     93f
        andi.   %r3, %r0, 0x40
        bne     92f
93:     mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
92:
        .endm

        # Point joint k of the record in r29 to the stage when it is set.
        .macro  publish k
        lwz     %r0, 0xC8 + 4 * \k(%r29)
        cmplwi  %r0, 0
        beq     94f
        li      %r3, \k
        lwz     %r4, 0xC8 + 4 * \k(%r29)
        bl      Ground_801C2D0C
94:
        .endm

        .globl  grKrossik_801FA0BC
grKrossik_801FA0BC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stfd    %f31, 56(%r1)
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        mr      %r31, %r3
        lha     %r3, 0(%r31)
        lha     %r4, 2(%r31)
        bl      grKrossik_801F993C
        fmr     %f31, %f1
        lha     %r0, 0(%r31)
        cmpwi   %r0, -1
        beq     lower
        lha     %r3, 0(%r31)
        bl      setupStageCallbacks
        mr.     %r30, %r3
        bne     1f
        unit_assert 2884, NO_OBJECT
1:      lwz     %r29, 0x28(%r30)
        cmplwi  %r29, 0
        bne     2f
        unit_assert 2886, NO_JOINT
2:      bl      Ground_801C0498
        lis     %r3, k_minus20@ha
        lfs     %f0, k_minus20@l(%r3)
        fmadds  %f1, %f0, %f1, %f31
        set_translate_y
        lha     %r3, 0(%r31)
        bl      Ground_801C3214
        mr      %r3, %r30
        bl      Ground_UpdateMapColl
        lha     %r3, 0(%r31)
        bl      Ground_801C32AC
lower:  lha     %r0, 2(%r31)
        cmpwi   %r0, -1
        beq     done
        lha     %r3, 2(%r31)
        bl      setupStageCallbacks
        mr.     %r30, %r3
        bne     3f
        unit_assert 2896, NO_OBJECT
3:      lwz     %r29, 0x28(%r30)
        cmplwi  %r29, 0
        bne     4f
        unit_assert 2898, NO_JOINT
4:      bl      Ground_801C0498
        lis     %r3, k_minus20@ha
        lfs     %f0, k_minus20@l(%r3)
        fmuls   %f1, %f0, %f1
        set_translate_y
        lha     %r3, 2(%r31)
        bl      Ground_801C3214
        mr      %r3, %r30
        bl      Ground_UpdateMapColl
        lha     %r3, 2(%r31)
        bl      Ground_801C32AC
        lwz     %r3, 0x2C(%r30)
        li      %r4, 1
        lbz     %r0, 0xC4(%r3)
        rlwimi  %r0, %r4, 7, 24, 24
        stb     %r0, 0xC4(%r3)
        lbz     %r0, 0xC4(%r3)
        rlwimi  %r0, %r4, 6, 25, 25
        stb     %r0, 0xC4(%r3)
        lwz     %r29, 0x2C(%r30)
        lbz     %r0, 0xC4(%r29)
        rlwinm. %r0, %r0, 26, 31, 31
        beq     done
        lbz     %r0, 0xC4(%r29)
        li      %r4, 0
        rlwimi  %r0, %r4, 6, 25, 25
        stb     %r0, 0xC4(%r29)
        publish 0
        publish 1
        publish 2
        publish 3
done:   bl      grKrossik_801FA854
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr

k_minus20:
        .long   0xC1A00000
