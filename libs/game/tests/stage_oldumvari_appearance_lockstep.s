# The Umvari stage's random appearance process, written from its steps at
# its guest address; its callees are stand-ins of the test.
        .text
        .globl  grOldUmvari_8020F088
        .set    PARAMW, 0x804D6A88      # yakumono_param
        .set    JOINTS, 0x803B83F0      # the joints to choose from
        .set    FILE, 0x804D4878
        .set    NULLJ, 0x804D4880

# r0 := a random wait: between the two bounds of the parameter block.
        .macro  WAIT
        lis     %r3, PARAMW@ha
        lwz     %r3, PARAMW@l(%r3)
        lha     %r4, 0x16(%r3)
        lha     %r5, 0x14(%r3)
        cmpw    %r4, %r5
        ble     .Lnot_above\@
        mr      %r28, %r5
        subf    %r3, %r5, %r4
        bl      TUL_Randi
        add     %r0, %r28, %r3
        b       .Ldone\@
.Lnot_above\@: bge .Lequal\@
        mr      %r28, %r4
        subf    %r3, %r4, %r5
        bl      TUL_Randi
        add     %r0, %r28, %r3
        b       .Ldone\@
.Lequal\@: mr   %r0, %r4
.Ldone\@:
        .endm

# r3 the random appearance object.
grOldUmvari_8020F088:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x48(%r1)
        stw     %r31, 0x44(%r1)
        stw     %r30, 0x40(%r1)
        stw     %r29, 0x3C(%r1)
        stw     %r28, 0x38(%r1)
        stfd    %f31, 0x30(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lha     %r0, 0xC6(%r30)
        cmpwi   %r0, -1
        bne     show
        lha     %r3, 0xC4(%r30)
        addi    %r0, %r3, -1
        sth     %r0, 0xC4(%r30)
        cmpwi   %r3, 0
        bge     animate
        lis     %r3, JOINTS@ha
        addi    %r3, %r3, JOINTS@l
        .irp    off, 0, 4, 8, 12, 16
        lwz     %r0, \off(%r3)
        stw     %r0, (0x14 + \off)(%r1)
        .endr
        li      %r3, 5
        bl      TUL_Randi
        slwi    %r0, %r3, 2
        addi    %r4, %r1, 0x14
        lwzx    %r0, %r4, %r0
        sth     %r0, 0xC6(%r30)
animate: mr     %r3, %r31
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        bl      TUL_Randf
        lis     %r3, PARAMW@ha
        lwz     %r3, PARAMW@l(%r3)
        lha     %r0, 0x18(%r3)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x2C(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x28(%r1)
        lis     %r3, consts@ha
        addi    %r3, %r3, consts@l
        lfd     %f2, 0x28(%r1)
        lfd     %f0, 0(%r3)
        fsub    %f2, %f2, %f0
        lfs     %f3, 8(%r3)             # 2.0
        lfs     %f4, 12(%r3)            # 1.0
        fmsubs  %f1, %f3, %f1, %f4
        fmuls   %f31, %f2, %f1
        lwz     %r29, 0x28(%r31)
        cmplwi  %r29, 0
        bne     put
        lis     %r3, FILE@ha
        addi    %r3, %r3, FILE@l
        li      %r4, 947
        lis     %r5, NULLJ@ha
        addi    %r5, %r5, NULLJ@l
        bl      __assert
put:    stfs    %f31, 0x3C(%r29)
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     out
        rlwinm. %r3, %r0, 0, 8, 8
        bne     dirty
        rlwinm. %r3, %r0, 0, 25, 25
        bne     out
dirty:  mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
        b       out
show:   mr      %r3, %r31
        lha     %r4, 0xC6(%r30)
        bl      Ground_801C3FA4
        mr.     %r29, %r3
        beq     out
        bl      TUL_JObjGetFlags
        rlwinm. %r0, %r3, 0, 27, 27
        beq     ended
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
ended:  mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     out
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        WAIT
        sth     %r0, 0xC4(%r30)
        li      %r0, -1
        sth     %r0, 0xC6(%r30)
out:    lwz     %r0, 0x4C(%r1)
        lfd     %f31, 0x30(%r1)
        lwz     %r31, 0x44(%r1)
        lwz     %r30, 0x40(%r1)
        lwz     %r29, 0x3C(%r1)
        lwz     %r28, 0x38(%r1)
        mtlr    %r0
        addi    %r1, %r1, 0x48
        blr

        .balign 8
consts: .long   0x43300000, 0x80000000, 0x40000000, 0x3F800000
