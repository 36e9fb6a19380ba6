# The push-on stage's light settings and its two appended lights, written
# from their steps at their guest addresses; their callees are stand-ins of
# the test.
        .text
        .globl  grPushOn_80218ED4
        .globl  grPushOn_80218FC0
        .globl  grPushOn_802190D0
        .set    AIM_DESC, 0x803E7B74
        .set    AIM_START, 0x803B8458
        .set    MIRROR_DESC, 0x803E7B90
        .set    MIRROR_START, 0x803B8464
        .set    CONFIGS, 0x803E7BAC
        .set    FILE_NAME, 0x803E7B68
        .set    NOT_A_POINT_LIGHT, 0x803E7CA8
        .set    LIST_FILE, 0x804D4938
        .set    NO_LIGHT, 0x804D4940

# Appends a light made from a descriptor after the last light of the chain of
# the light object in r3, at a start position; r3 = the new light or 0.
        .macro  append desc, start, switched_off
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stmw    %r30, 32(%r1)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r31, 0x28(%r3)
        cmplwi  %r31, 0
        beq     9f
1:      lwz     %r0, 0xC(%r31)
        cmplwi  %r0, 0
        beq     2f
        mr      %r31, %r0
        b       1b
2:      lis     %r3, \desc@ha
        addi    %r3, %r3, \desc@l
        bl      TUL_LObjLoadDesc
        mr.     %r30, %r3
        beq     9f
        lis     %r4, \start@ha
        addi    %r4, %r4, \start@l
        lwz     %r0, 0(%r4)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 4(%r4)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 8(%r4)
        stw     %r0, 0x1C(%r1)
        cmplwi  %r31, 0
        bne     3f
        lis     %r3, LIST_FILE@ha
        addi    %r3, %r3, LIST_FILE@l
        li      %r4, 310
        lis     %r5, NO_LIGHT@ha
        addi    %r5, %r5, NO_LIGHT@l
        bl      __assert
3:      stw     %r30, 0xC(%r31)
        mr      %r3, %r30
        addi    %r4, %r1, 0x14
        bl      TUL_LObjSetPosition
        .if     \switched_off
        mr      %r3, %r30
        li      %r4, 0x20
        bl      TUL_LObjSetFlags
        .endif
        mr      %r3, %r30
        b       10f
9:      li      %r3, 0
10:     lmw     %r30, 32(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr
        .endm

grPushOn_80218ED4:
        append  AIM_DESC, AIM_START, 1

        .org    0xEC
grPushOn_80218FC0:
        append  MIRROR_DESC, MIRROR_START, 0

# r3 the light object: the lights after its first get the settings in turn,
# nine at most. The stage scale waits in f31; r28 keeps r1 while the colour
# goes through an area under the frame.
        .org    0x1FC
grPushOn_802190D0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stmw    %r28, 48(%r1)
        stfd    %f31, 40(%r1)
        lwz     %r31, 0x28(%r3)
        bl      Ground_801C0498
        fmr     %f31, %f1
        cmplwi  %r31, 0
        beq     no_first
        lwz     %r31, 0xC(%r31)
        b       have
no_first:
        li      %r31, 0
have:   lis     %r30, CONFIGS@ha
        addi    %r30, %r30, CONFIGS@l
        li      %r29, 0
        b       test
light:  lhz     %r0, 8(%r31)
        clrlwi  %r0, %r0, 30
        cmplwi  %r0, 2
        beq     kind_ok
        lis     %r3, FILE_NAME@ha
        addi    %r3, %r3, FILE_NAME@l
        li      %r4, 698
        lis     %r5, NOT_A_POINT_LIGHT@ha
        addi    %r5, %r5, NOT_A_POINT_LIGHT@l
        bl      __assert
kind_ok:
        li      %r0, 6
        sth     %r0, 8(%r31)
        lwz     %r0, 0(%r30)
        stw     %r0, 8(%r1)
        lwz     %r0, 8(%r1)
        stw     %r0, 0xC(%r1)
        mr      %r28, %r1
        addi    %r3, %r1, -12
        clrrwi  %r3, %r3, 4
        stw     %r1, 0(%r3)
        mr      %r1, %r3
        lwz     %r0, 0xC(%r28)
        stw     %r0, 8(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 8
        bl      TUL_LObjSetColor
        mr      %r1, %r28
        lwz     %r0, 4(%r30)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 8(%r30)
        stw     %r0, 0x18(%r1)
        lwz     %r0, 12(%r30)
        stw     %r0, 0x1C(%r1)
        lfs     %f0, 0x14(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x14(%r1)
        lfs     %f0, 0x18(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x18(%r1)
        lfs     %f0, 0x1C(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x1C(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 0x14
        bl      TUL_LObjSetPosition
        lfs     %f0, 0x14(%r30)
        fmuls   %f1, %f31, %f0
        lfs     %f2, 0x10(%r30)
        lwz     %r4, 0x18(%r30)
        mr      %r3, %r31
        bl      TUL_LObjSetDistAttn
        addi    %r29, %r29, 1
        addi    %r30, %r30, 28
        lwz     %r31, 0xC(%r31)
test:   cmplwi  %r31, 0
        beq     done
        cmpwi   %r29, 8
        ble     light
done:   lfd     %f31, 40(%r1)
        lmw     %r28, 48(%r1)
        lwz     %r0, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr
