# The snapshot album's option poses, render gates, answer joints and answer
# reading at their guest addresses, written from their steps; callees are
# host stand-ins.
        .globl  mnSnap_80253AE4
        .globl  fn_80253DB4
        .globl  fn_80253DE8
        .globl  fn_80253E1C
        .globl  fn_80253E5C
        .globl  mnSnap_8025409C
        .globl  mnSnap_8025441C
        .text
        .set    BASE, 0x80253AE4

        .set    ALBUM, 0x804A0A10
        .set    ANSWER_FRAME, 0x804DC2C0
        # Constants the test places: 5.0, 25.0, 4.0, 1.0, 0.0, -3.5, 3.5 and
        # the conversion bias 2^52 + 2^31 at +0x20.
        .set    CONSTS, 0x80A30000
        .set    JFILE, 0x804D5078
        .set    JEXPR, 0x804D5070

        .macro  album reg
        lis     \reg, ALBUM@ha
        addi    \reg, \reg, ALBUM@l
        .endm

        .macro  consts reg
        lis     \reg, CONSTS@ha
        addi    \reg, \reg, CONSTS@l
        .endm

        # The joint in \reg gets translation x = the constant at CONSTS+\off,
        # with the null assert and the dirty marking.
        .macro  set_x reg, off
        cmplwi  \reg, 0
        bne     have\@
        lis     %r3, JFILE@ha
        addi    %r3, %r3, JFILE@l
        li      %r4, 932
        lis     %r5, JEXPR@ha
        addi    %r5, %r5, JEXPR@l
        bl      __assert
have\@: consts  %r5
        lfs     %f0, \off(%r5)
        stfs    %f0, 0x38(\reg)
        cmplwi  \reg, 0
        beq     clean\@
        lwz     %r0, 0x14(\reg)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     clean\@
        lwz     %r0, 0x14(\reg)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     mark\@
        rlwinm. %r3, %r0, 0, 25, 25
        bne     clean\@
mark\@: mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
clean\@:
        .endm

# r3 = confirm
mnSnap_80253AE4:
        stwu    %r1, -80(%r1)
        mflr    %r0
        stw     %r0, 84(%r1)
        stmw    %r27, 60(%r1)
        mr      %r30, %r3
        album   %r31
        consts  %r27
        li      %r29, 0
option:
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        xoris   %r0, %r29, 0x8000
        stw     %r0, 12(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f2, 0x20(%r27)
        fsubs   %f0, %f0, %f2
        lfs     %f2, 0(%r27)
        fmuls   %f1, %f2, %f0
        cmpwi   %r29, 4
        bne     lit
        lwz     %r0, 0x140(%r31)
        cmpwi   %r0, 0
        bne     lit
        lfs     %f1, 4(%r27)
lit:    lwz     %r0, 0x134(%r31)
        cmpw    %r29, %r0
        bne     pose
        cmpwi   %r30, 0
        beq     plain
        lfs     %f0, 8(%r27)
        fadds   %f1, %f1, %f0
        b       pose
plain:  lfs     %f0, 12(%r27)
        fadds   %f1, %f1, %f0
pose:   slwi    %r28, %r29, 2
        addi    %r28, %r28, 0xB8
        lwzx    %r3, %r31, %r28
        bl      TUL_JObjReqAnimAll
        lwzx    %r3, %r31, %r28
        bl      TUL_JObjAnimAll
        addi    %r29, %r29, 1
        cmpwi   %r29, 5
        blt     option
        li      %r0, 3
        cmpwi   %r30, 0
        beq     wait
        li      %r0, 0
wait:   stw     %r0, 4(%r31)
        lmw     %r27, 60(%r1)
        lwz     %r0, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        # A render gate: r5 = the album's word at \off, then the test.
        .macro  gate_start off
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        lis     %r5, (ALBUM + \off)@ha
        lwz     %r0, (ALBUM + \off)@l(%r5)
        .endm

        .org    0x80253DB4 - BASE
fn_80253DB4:
        gate_start 0x11C
        cmpwi   %r0, 3
        ble     1f
        bl      TUL_GObj_JObjCallback
1:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x80253DE8 - BASE
fn_80253DE8:
        gate_start 0x11C
        cmpwi   %r0, 2
        bne     1f
        bl      TUL_GObj_JObjCallback
1:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x80253E1C - BASE
fn_80253E1C:
        gate_start 0x11C
        cmplwi  %r0, 11
        bgt     1f
        li      %r5, 1
        slw     %r5, %r5, %r0
        andi.   %r5, %r5, 0xC40
        beq     1f
        bl      TUL_GObj_JObjCallback
1:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x80253E5C - BASE
fn_80253E5C:
        gate_start 0x14C
        cmpwi   %r0, 1
        bne     1f
        bl      TUL_GObj_JObjCallback
1:      lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

# r3 = mode
        .org    0x8025409C - BASE
mnSnap_8025409C:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stmw    %r28, 24(%r1)
        album   %r31
        mr      %r30, %r3
        stw     %r3, 0x154(%r31)
        cmpwi   %r3, 0
        bne     answers
        lwz     %r3, 0xE0(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlags
        lwz     %r3, 0xE4(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlags
        b       answered
answers:
        lwz     %r3, 0xE0(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlags
        lwz     %r3, 0xE4(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlags
        li      %r0, 0
        stw     %r0, 0x178(%r31)
        cmpwi   %r30, 1
        bne     language
        lwz     %r29, 0xE0(%r31)
        lwz     %r28, 0xE4(%r31)
        b       place
language:
        bl      lbLang_IsSavedLanguageJP
        cmpwi   %r3, 0
        beq     other
        lwz     %r29, 0xE4(%r31)
        lwz     %r28, 0xE0(%r31)
        b       place
other:  lwz     %r29, 0xE0(%r31)
        lwz     %r28, 0xE4(%r31)
        li      %r0, 1
        stw     %r0, 0x178(%r31)
place:  set_x   %r29, 0x14
        set_x   %r28, 0x18
        consts  %r5
        lwz     %r0, 0x178(%r31)
        lfs     %f1, 0x10(%r5)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f1, 0x0C(%r5)
1:      mr      %r3, %r29
        bl      TUL_JObjReqAnimAll
        consts  %r5
        lwz     %r0, 0x178(%r31)
        lfs     %f1, 0x10(%r5)
        cmpwi   %r0, 1
        bne     2f
        lfs     %f1, 0x0C(%r5)
2:      mr      %r3, %r28
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        mr      %r3, %r28
        bl      TUL_JObjAnimAll
        stw     %r29, 0x170(%r31)
        stw     %r28, 0x174(%r31)
answered:
        lmw     %r28, 24(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

# r3:r4 = the input mask
        .org    0x8025441C - BASE
mnSnap_8025441C:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stmw    %r28, 16(%r1)
        mr      %r29, %r3
        mr      %r30, %r4
        album   %r31
        li      %r0, 0
        stw     %r0, 0x158(%r31)
        li      %r28, 0
        and     %r0, %r29, %r28
        andi.   %r3, %r30, 0x20
        or.     %r0, %r0, %r3
        beq     confirm
        li      %r0, 2
        stw     %r0, 0x158(%r31)
        b       done
confirm:
        and     %r0, %r29, %r28
        andi.   %r3, %r30, 0x200
        or.     %r0, %r0, %r3
        beq     moves
        lwz     %r0, 0x154(%r31)
        cmpwi   %r0, 0
        bne     which
        li      %r0, 2
        stw     %r0, 0x158(%r31)
        b       done
which:  lwz     %r0, 0x178(%r31)
        slwi    %r0, %r0, 2
        addi    %r3, %r31, 0x170
        lwzx    %r3, %r3, %r0
        lwz     %r0, 0xE4(%r31)
        cmplw   %r3, %r0
        bne     accept
        li      %r0, 2
        stw     %r0, 0x158(%r31)
        b       done
accept: li      %r0, 1
        stw     %r0, 0x158(%r31)
        b       done
moves:  lwz     %r0, 0x154(%r31)
        cmpwi   %r0, 0
        beq     done
        and     %r0, %r29, %r28
        andi.   %r3, %r30, 0x8
        or.     %r0, %r0, %r3
        beq     left
        lwz     %r0, 0x178(%r31)
        cmpwi   %r0, 0
        bne     left
        li      %r3, 2
        bl      lbAudioAx_80024030
        lwz     %r3, 0x170(%r31)
        lis     %r4, ANSWER_FRAME@ha
        lfs     %f1, ANSWER_FRAME@l(%r4)
        bl      TUL_JObjReqAnimAll
        li      %r0, 1
        stw     %r0, 0x178(%r31)
        lwz     %r3, 0x170(%r31)
        bl      TUL_JObjAnimAll
        lwz     %r3, 0x174(%r31)
        bl      TUL_JObjAnimAll
        b       done
left:   andi.   %r0, %r30, 0x4
        beq     done
        lwz     %r0, 0x178(%r31)
        cmpwi   %r0, 1
        bne     done
        li      %r3, 2
        bl      lbAudioAx_80024030
        lwz     %r3, 0x174(%r31)
        lis     %r4, ANSWER_FRAME@ha
        lfs     %f1, ANSWER_FRAME@l(%r4)
        bl      TUL_JObjReqAnimAll
        li      %r0, 0
        stw     %r0, 0x178(%r31)
        lwz     %r3, 0x170(%r31)
        bl      TUL_JObjAnimAll
        lwz     %r3, 0x174(%r31)
        bl      TUL_JObjAnimAll
done:   lmw     %r28, 16(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x802545C4 - BASE
