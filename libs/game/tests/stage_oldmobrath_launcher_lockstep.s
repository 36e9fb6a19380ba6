# The launcher stage's rotating launcher process at its guest address,
# written from its steps: heading state machine, integration and wrap, joint
# 1's rotation, publication, animation-rate cycle and launch sequence. Its
# callees are host stand-ins; the constants lie after the code.
        .text
        .set    BASE, 0x8020F888
base:
        .macro  to addr
        .if     (. - base) > (\addr - BASE)
        .error  "code runs past \addr"
        .endif
        .rept   (\addr - BASE - (. - base)) / 4
        blr
        .endr
        .endm
        .macro  la reg, addr
        lis     \reg, (\addr)@ha
        addi    \reg, \reg, (\addr)@l
        .endm
        .macro  lconst op, freg, label
        lis     %r12, \label@ha
        \op     \freg, \label@l(%r12)
        .endm
        # yakumono_param (0x804D6A90) from r13
        .macro  param reg
        lwz     \reg, -0x4C10(%r13)
        .endm
        # \reg := the parameter single at \off converted toward zero
        .macro  fint reg, off
        param   %r3
        lfs     %f0, \off(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 80(%r1)
        lwz     \reg, 84(%r1)
        .endm
        # The random range of r4 (read first) and r5, stored as a halfword.
        .macro  draw_store field
        cmpw    %r4, %r5
        bne     1f
        mr      %r3, %r4
        b       4f
1:      blt     2f
        mr      %r28, %r5
        subf    %r3, %r5, %r4
        b       3f
2:      mr      %r28, %r4
        subf    %r3, %r4, %r5
3:      bl      TUL_Randi
        add     %r3, %r28, %r3
4:      sth     %r3, \field(%r30)
        .endm
        # a halfword timer counted down; \next stored to the state at
        # \state when it was negative before
        .macro  count_down timer, state, next, done
        lha     %r3, \timer(%r30)
        addi    %r0, %r3, -1
        sth     %r0, \timer(%r30)
        cmpwi   %r3, 0
        bge     \done
        li      %r0, \next
        sth     %r0, \state(%r30)
        .endm

# r31 GObj, r30 record, r29 joint 1, r28 a draw's lower bound; f31 the
# braking distance, f30 the remaining angle.
        .globl  stageGObj1_GObjProc
stageGObj1_GObjProc:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 120(%r1)
        stfd    %f30, 112(%r1)
        stw     %r31, 108(%r1)
        stw     %r30, 104(%r1)
        stw     %r29, 100(%r1)
        stw     %r28, 96(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        li      %r4, 1
        bl      Ground_801C3FA4
        mr      %r29, %r3
        lhz     %r0, 0xC4(%r30)
        cmplwi  %r0, 2
        beq     .Lcruise
        cmplwi  %r0, 3
        beq     .Lcruise
        cmplwi  %r0, 0
        beq     .Lbrake
        cmplwi  %r0, 1
        beq     .Lspeedup
        b       .Lstep3

.Lcruise:
        lfs     %f1, 0xE4(%r30)
        param   %r3
        lfs     %f2, 28(%r3)
        lconst  lfs, %f3, k_rad
        fmuls   %f2, %f3, %f2
        fdivs   %f2, %f1, %f2
        fmuls   %f2, %f1, %f2
        lconst  lfs, %f3, k_half
        fmuls   %f31, %f3, %f2
        lfs     %f1, 0xE4(%r30)
        lconst  lfs, %f0, k_zero
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f1, 0xD8(%r30)
        lfs     %f2, 0xDC(%r30)
        fsubs   %f30, %f1, %f2
        b       3f
1:      blt     5f
        la      %r3, 0x803E6640
        li      %r4, 396
        la      %r5, 0x804D4888
        bl      __assert
        lconst  lfs, %f30, k_zero
        b       4f
5:      lfs     %f1, 0xDC(%r30)
        lfs     %f2, 0xD8(%r30)
        fsubs   %f30, %f1, %f2
3:      lconst  lfs, %f0, k_zero
        fcmpo   %cr0, %f30, %f0
        bge     4f
        lconst  lfd, %f0, k_two_pi
        fadd    %f30, %f30, %f0
        frsp    %f30, %f30
4:      lfs     %f1, 0xE4(%r30)
        lconst  lfs, %f0, k_zero
        fcmpo   %cr0, %f1, %f0
        bge     6f
        fneg    %f1, %f1
6:      fcmpo   %cr0, %f31, %f30
        bgt     .Lnear
        fcmpo   %cr0, %f1, %f30
        bgt     .Lnear
        lhz     %r0, 0xC4(%r30)
        cmplwi  %r0, 2
        bne     .Lstep3
        li      %r0, 3
        sth     %r0, 0xC4(%r30)
        b       .Lstep3
.Lnear: lhz     %r0, 0xC4(%r30)
        cmplwi  %r0, 3
        bne     .Lstep3
        li      %r0, 0
        sth     %r0, 0xC4(%r30)
        b       .Lstep3

.Lbrake:
        lfs     %f1, 0xE4(%r30)
        lconst  lfs, %f0, k_zero
        fcmpo   %cr0, %f1, %f0
        ble     .Lback
        param   %r3
        lfs     %f2, 28(%r3)
        lconst  lfs, %f3, k_rad
        fmuls   %f2, %f3, %f2
        fcmpo   %cr0, %f2, %f1
        bgt     .Lsnap
        param   %r3
        lfs     %f2, 28(%r3)
        fmuls   %f2, %f3, %f2
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0xE4(%r30)
        b       .Lcount
.Lback: bge     .Lcount
        param   %r3
        lfs     %f2, 28(%r3)
        lconst  lfs, %f3, k_rad
        fmuls   %f2, %f3, %f2
        fneg    %f2, %f2
        fcmpo   %cr0, %f2, %f1
        blt     .Lsnap
        param   %r3
        lfs     %f2, 28(%r3)
        fmuls   %f2, %f3, %f2
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xE4(%r30)
        b       .Lcount
.Lsnap: lconst  lfs, %f0, k_zero
        stfs    %f0, 0xE4(%r30)
        lfs     %f0, 0xD8(%r30)
        stfs    %f0, 0xDC(%r30)
.Lcount:
        lha     %r3, 0xCC(%r30)
        addi    %r3, %r3, -1
        sth     %r3, 0xCC(%r30)
        lha     %r0, 0xCC(%r30)
        cmpwi   %r0, 0
        bge     .Lstep3
        li      %r0, 1
        sth     %r0, 0xC4(%r30)
        li      %r3, 2
        bl      TUL_Randi
        param   %r4
        lfs     %f1, 28(%r4)
        lconst  lfs, %f0, k_rad
        fmuls   %f1, %f0, %f1
        cmpwi   %r3, 0
        bne     1f
        fneg    %f1, %f1
1:      stfs    %f1, 0xE0(%r30)
        fint    %r4, 40
        fint    %r5, 36
        draw_store 0xCC
        b       .Lstep3

.Lspeedup:
        lfs     %f1, 0xE4(%r30)
        lfs     %f2, 0xE0(%r30)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xE4(%r30)
        lfs     %f1, 0xE4(%r30)
        param   %r3
        lfs     %f2, 32(%r3)
        lconst  lfs, %f0, k_rad
        fmuls   %f2, %f0, %f2
        fcmpo   %cr0, %f1, %f2
        ble     1f
        stfs    %f2, 0xE4(%r30)
        b       2f
1:      fneg    %f3, %f2
        fcmpo   %cr0, %f1, %f3
        bge     2f
        stfs    %f3, 0xE4(%r30)
2:      count_down 0xCC, 0xC4, 2, .Lstep3
        fint    %r4, 24
        fint    %r5, 20
        draw_store 0xCC
        bl      grOldMobrath_80210650
        stfs    %f1, 0xD8(%r30)

.Lstep3:
        lfs     %f1, 0xDC(%r30)
        lfs     %f2, 0xE4(%r30)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xDC(%r30)
        lfs     %f1, 0xDC(%r30)
        lconst  lfd, %f0, k_two_pi
        fcmpo   %cr0, %f1, %f0
        ble     1f
        fsub    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xDC(%r30)
        b       2f
1:      lconst  lfd, %f0, k_neg_two_pi
        fcmpo   %cr0, %f1, %f0
        bge     2f
        lconst  lfd, %f0, k_two_pi
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 0xDC(%r30)
2:      cmpwi   %r29, 0
        bne     3f
        la      %r3, 0x804D488C
        li      %r4, 681
        la      %r5, 0x804D4894
        bl      __assert
3:      lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0002
        beq     4f
        la      %r3, 0x804D488C
        li      %r4, 682
        la      %r5, 0x803E6650
        bl      __assert
4:      lfs     %f1, 0xDC(%r30)
        stfs    %f1, 0x24(%r29)
        cmpwi   %r29, 0
        beq     6f
        lwz     %r0, 0x14(%r29)
        andis.  %r11, %r0, 0x0200
        bne     6f
        andis.  %r11, %r0, 0x0080
        bne     5f
        andi.   %r11, %r0, 0x40
        bne     6f
5:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
6:      mr      %r3, %r29
        li      %r4, 0
        addi    %r5, %r1, 60
        bl      lb_8000B1CC
        mr      %r3, %r31
        addi    %r4, %r1, 60
        lfs     %f1, 0xDC(%r30)
        bl      Ground_801C4D70

        lhz     %r0, 0xC8(%r30)
        cmplwi  %r0, 0
        beq     .Lrest
        cmplwi  %r0, 1
        beq     .Lfaster
        cmplwi  %r0, 2
        beq     .Lhold
        cmplwi  %r0, 3
        beq     .Lslower
        b       .Lstep6
.Lrest: count_down 0xCE, 0xC8, 1, .Lstep6
        b       .Lstep6
.Lfaster:
        lfs     %f1, 0xEC(%r30)
        param   %r3
        lfs     %f2, 68(%r3)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0xEC(%r30)
        param   %r3
        lfs     %f2, 72(%r3)
        lfs     %f1, 0xEC(%r30)
        fcmpo   %cr0, %f2, %f1
        bge     .Lstep6
        stfs    %f2, 0xEC(%r30)
        param   %r3
        lwz     %r4, 80(%r3)
        lwz     %r5, 76(%r3)
        draw_store 0xCE
        li      %r0, 2
        sth     %r0, 0xC8(%r30)
        b       .Lstep6
.Lhold: count_down 0xCE, 0xC8, 3, .Lstep6
        b       .Lstep6
.Lslower:
        lfs     %f1, 0xEC(%r30)
        param   %r3
        lfs     %f2, 68(%r3)
        fsubs   %f1, %f1, %f2
        stfs    %f1, 0xEC(%r30)
        lfs     %f1, 0xEC(%r30)
        lconst  lfs, %f0, k_zero
        fcmpo   %cr0, %f1, %f0
        bge     .Lstep6
        stfs    %f0, 0xEC(%r30)
        param   %r3
        lwz     %r4, 64(%r3)
        lwz     %r5, 60(%r3)
        draw_store 0xCE
        li      %r0, 0
        sth     %r0, 0xC8(%r30)

.Lstep6:
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        lfs     %f1, 0xEC(%r30)
        bl      grAnime_801C7A04

        lhz     %r0, 0xC6(%r30)
        cmplwi  %r0, 1
        beq     .Lholding
        cmplwi  %r0, 2
        beq     .Lfire
        cmplwi  %r0, 3
        beq     .Lfiring
        cmplwi  %r0, 4
        beq     .Lthrown
        b       .Lout
.Lholding:
        lwz     %r0, 0xD4(%r30)
        cmpwi   %r0, 0
        bne     1f
        li      %r0, 0
        sth     %r0, 0xC6(%r30)
        b       .Lfire
1:      count_down 0xCA, 0xC6, 2, .Lout
.Lfire: mr      %r3, %r31
        li      %r4, 2
        li      %r5, 7
        li      %r6, 2
        lis     %r12, k_zero@ha
        lfs     %f1, k_zero@l(%r12)
        lfs     %f2, k_one@l(%r12)
        bl      grAnime_801C7FF8
        mr      %r3, %r31
        bl      grMaterial_801C95C4
        li      %r0, 0
        sth     %r0, 0xD0(%r30)
        li      %r0, 3
        sth     %r0, 0xC6(%r30)
.Lfiring:
        lha     %r3, 0xD0(%r30)
        addi    %r0, %r3, 1
        sth     %r0, 0xD0(%r30)
        cmpwi   %r3, 11
        blt     .Lout
        addi    %r3, %r1, 16
        li      %r0, 36
        mtctr   %r0
        li      %r0, 0
1:      stb     %r0, 0(%r3)
        addi    %r3, %r3, 1
        bdnz    1b
        li      %r0, 1
        stw     %r0, 16(%r1)
        stw     %r0, 20(%r1)
        li      %r0, 361
        stw     %r0, 24(%r1)
        li      %r0, 0
        stw     %r0, 28(%r1)
        stw     %r0, 32(%r1)
        li      %r0, 180
        stw     %r0, 36(%r1)
        li      %r0, 1
        stw     %r0, 16(%r1)
        .irp    k, 0, 4, 8, 12, 16, 20
        param   %r3
        lwz     %r0, 84+\k(%r3)
        stw     %r0, 20+\k(%r1)
        .endr
        lconst  lfd, %f0, k_half_pi
        lfs     %f1, 0xDC(%r30)
        fadd    %f1, %f0, %f1
        frsp    %f1, %f1
        lconst  lfs, %f0, k_zero
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lconst  lfd, %f0, k_two_pi
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
        b       2f
1:      lconst  lfd, %f0, k_two_pi
        fcmpo   %cr0, %f1, %f0
        ble     2f
        fsub    %f1, %f1, %f0
        frsp    %f1, %f1
2:      lconst  lfs, %f0, k_degrees
        fmuls   %f1, %f0, %f1
        lwz     %r3, 0xD4(%r30)
        lbz     %r0, 2(%r3)
        cmpwi   %r0, 8
        bne     3f
        addi    %r4, %r1, 60
        addi    %r5, %r1, 16
        bl      ftCo_8009EC70
3:      li      %r0, 4
        sth     %r0, 0xC6(%r30)
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 298
        bl      Ground_801C5440
        b       .Lout
.Lthrown:
        li      %r0, 0
        sth     %r0, 0xC6(%r30)
.Lout:  lwz     %r0, 148(%r1)
        lfd     %f31, 120(%r1)
        lfd     %f30, 112(%r1)
        lwz     %r31, 108(%r1)
        lwz     %r30, 104(%r1)
        lwz     %r29, 100(%r1)
        lwz     %r28, 96(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr

        to      0x80210058
        .balign 8
k_two_pi:       .quad   0x401921FB54442D18
k_neg_two_pi:   .quad   0xC01921FB54442D18
k_half_pi:      .quad   0x3FF921FB54442D18
k_rad:          .long   0x3C8EFA35
k_half:         .long   0x3F000000
k_zero:         .long   0x00000000
k_one:          .long   0x3F800000
k_degrees:      .long   0x42652EE1
