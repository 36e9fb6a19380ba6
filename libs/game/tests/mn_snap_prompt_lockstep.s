# The snapshot album's labels, option poses, grid cursor, render gates, slot
# probe, icons, resting options, answer joints, reset and answer reading at
# their guest addresses, written from their steps; callees are host
# stand-ins.
        .globl  mnSnap_80253964
        .globl  mnSnap_80253BE0
        .globl  mnSnap_80253E90
        .globl  mnSnap_80253F60
        .globl  mnSnap_80254014
        .globl  mnSnap_80254298
        .globl  mnSnap_80253AE4
        .globl  fn_80253DB4
        .globl  fn_80253DE8
        .globl  fn_80253E1C
        .globl  fn_80253E5C
        .globl  mnSnap_8025409C
        .globl  mnSnap_8025441C
        .text
        .set    BASE, 0x80253964

        .set    ALBUM, 0x804A0A10
        .set    ANSWER_FRAME, 0x804DC2C0
        # Constants the test places: 5.0, 25.0, 4.0, 1.0, 0.0, -3.5, 3.5 and
        # the conversion bias 2^52 + 2^31 at +0x20.
        .set    CONSTS, 0x804DE000
        .set    SDA2, 0x804DF9E0
        .set    JFILE, 0x804D5078
        .set    JEXPR, 0x804D5070
        .set    THUMB_FORMAT, 0x804D5080
        .set    NUMBER_FORMAT, 0x804D5088
        # More constants the test places: 2.0 at +0x40.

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
have\@:
        lfs     %f0, (CONSTS + \off - SDA2)(%r2)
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

        # print(text in r3, number in r5) with the format \fmt
        .macro  print fmt
        lfs     %f1, (CONSTS + 0x10 - SDA2)(%r2)
        fmr     %f2, %f1
        mr      %r4, \fmt
        crclr   6
        bl      TUL_SisLib_803A6B98
        .endm

mnSnap_80253964:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stmw    %r24, 8(%r1)
        album   %r31
        lwz     %r26, 0x11C(%r31)
        lis     %r25, THUMB_FORMAT@ha
        addi    %r25, %r25, THUMB_FORMAT@l
        lis     %r24, NUMBER_FORMAT@ha
        addi    %r24, %r24, NUMBER_FORMAT@l
        lwz     %r30, 0x13C(%r31)
        slwi    %r29, %r30, 2
        li      %r28, 0
number: slwi    %r27, %r28, 2
        addi    %r27, %r27, 0xF8
        lwzx    %r3, %r31, %r27
        bl      TUL_SisLib_803A7664
        cmpwi   %r26, 3
        ble     1f
        lwz     %r0, 0x140(%r31)
        slwi    %r12, %r0, 2
        addi    %r12, %r12, 0x120
        lwzx    %r0, %r31, %r12
        cmpw    %r29, %r0
        bge     1f
        lwzx    %r3, %r31, %r27
        addi    %r5, %r29, 1
        print   %r25
1:      addi    %r29, %r29, 1
        addi    %r28, %r28, 1
        cmpwi   %r28, 4
        blt     number
        li      %r28, 0
count:  slwi    %r27, %r28, 2
        addi    %r27, %r27, 0x108
        lwzx    %r3, %r31, %r27
        bl      TUL_SisLib_803A7664
        cmpwi   %r26, 3
        ble     2f
        slwi    %r12, %r28, 1
        addi    %r12, %r12, 0x128
        lhax    %r0, %r31, %r12
        cmpwi   %r0, 1
        bne     2f
        lwzx    %r3, %r31, %r27
        slwi    %r5, %r28, 2
        addi    %r5, %r5, 0x120
        lwzx    %r5, %r31, %r5
        print   %r24
2:      addi    %r28, %r28, 1
        cmpwi   %r28, 2
        blt     count
        lwz     %r3, 0x110(%r31)
        bl      TUL_SisLib_803A7664
        cmpwi   %r26, 3
        ble     3f
        lwz     %r3, 0x110(%r31)
        addi    %r5, %r30, 1
        print   %r24
3:      lwz     %r3, 0x114(%r31)
        bl      TUL_SisLib_803A7664
        cmpwi   %r26, 3
        ble     4f
        lwz     %r0, 0x140(%r31)
        slwi    %r12, %r0, 2
        addi    %r12, %r12, 0x120
        lwzx    %r5, %r31, %r12
        addi    %r5, %r5, 3
        srawi   %r5, %r5, 2
        addze   %r5, %r5
        lwz     %r3, 0x114(%r31)
        print   %r24
4:      lmw     %r24, 8(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        .org    0x80253AE4 - BASE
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

# r3:r4 = the input, r5 = the cursor word, r6 = the count; r3 = what moved
        .org    0x80253BE0 - BASE
mnSnap_80253BE0:
        stwu    %r1, -40(%r1)
        mflr    %r0
        stw     %r0, 44(%r1)
        stmw    %r28, 24(%r1)
        mr      %r31, %r5
        lwz     %r30, 0(%r5)
        mr      %r29, %r6
        mr      %r28, %r30
        andi.   %r0, %r4, 0x1
        beq     g2
        rlwinm  %r28, %r30, 0, 0, 30
        b       gstore
g2:     andi.   %r0, %r4, 0x2
        beq     g4
        andi.   %r0, %r30, 1
        bne     gstore
        addi    %r3, %r30, 1
        cmpw    %r3, %r29
        bge     gstore
        mr      %r28, %r3
        b       gstore
g4:     andi.   %r0, %r4, 0x4
        beq     g8
        cmpwi   %r30, 2
        blt     gstore
        addi    %r28, %r30, -2
        b       gstore
g8:     andi.   %r0, %r4, 0x8
        beq     g40
        rlwinm  %r3, %r30, 0, 0, 30
        addi    %r3, %r3, 2
        cmpw    %r3, %r29
        bge     gstore
        addi    %r3, %r30, 2
        cmpw    %r3, %r29
        bne     1f
        addi    %r28, %r30, 1
        b       gstore
1:      mr      %r28, %r3
        b       gstore
g40:    andi.   %r0, %r4, 0x40
        beq     g80
        cmpwi   %r30, 3
        ble     1f
        addi    %r28, %r30, -4
        b       gstore
1:      addi    %r3, %r29, -1
        rlwinm  %r3, %r3, 0, 0, 29
        srawi   %r5, %r30, 2
        addze   %r5, %r5
        slwi    %r5, %r5, 2
        subf    %r5, %r5, %r30
        add     %r3, %r3, %r5
        cmpw    %r3, %r29
        bge     2f
        mr      %r28, %r3
        b       gstore
2:      rlwinm  %r28, %r3, 0, 0, 29
        b       gstore
g80:    andi.   %r0, %r4, 0x80
        beq     gstore
        rlwinm  %r3, %r30, 0, 0, 29
        addi    %r3, %r3, 4
        cmpw    %r3, %r29
        bge     1f
        addi    %r5, %r30, 4
        cmpw    %r5, %r29
        bge     2f
        mr      %r28, %r5
        b       gstore
2:      mr      %r28, %r3
        b       gstore
1:      rlwinm  %r28, %r30, 0, 30, 31
gstore: stw     %r28, 0(%r31)
        cmpw    %r28, %r30
        bne     gmoved
        li      %r3, 0
        b       gout
gmoved: li      %r3, 2
        bl      lbAudioAx_80024030
        srawi   %r3, %r28, 2
        addze   %r3, %r3
        srawi   %r4, %r30, 2
        addze   %r4, %r4
        cmpw    %r3, %r4
        li      %r3, 1
        beq     gout
        li      %r3, 2
gout:   lmw     %r28, 24(%r1)
        lwz     %r0, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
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

# r3 = slot
        .org    0x80253E90 - BASE
mnSnap_80253E90:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        bl      lbSnap_8001D40C
        album   %r30
        cmplwi  %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      lbSnap_8001D394
        slwi    %r12, %r31, 2
        addi    %r12, %r12, 0x120
        stwx    %r3, %r30, %r12
        li      %r3, 1
        b       pstore
1:      li      %r0, -1
        cmplwi  %r3, 9
        beq     2f
        li      %r0, -2
        cmplwi  %r3, 12
        beq     2f
        li      %r0, 0
        cmplwi  %r3, 15
        beq     2f
        li      %r0, -3
2:      mr      %r3, %r0
pstore: slwi    %r12, %r31, 1
        addi    %r12, %r12, 0x128
        sthx    %r3, %r30, %r12
        lwz     %r30, 16(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        # Slot i's icon posed at 2.0 without a card, else 1.0 in use, 0.0
        # not; r31 = the album, r5 = the constants.
        .macro  icon i
        lha     %r0, 0x128 + 2 * \i(%r31)
        lfs     %f1, (CONSTS + 0x40 - SDA2)(%r2)
        cmpwi   %r0, 0
        beq     pose\@
        lwz     %r0, 0x140(%r31)
        lfs     %f1, (CONSTS + 0x0C - SDA2)(%r2)
        cmpwi   %r0, \i
        beq     pose\@
        lfs     %f1, (CONSTS + 0x10 - SDA2)(%r2)
pose\@: lwz     %r3, 0x9C + 8 * \i(%r31)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0x9C + 8 * \i(%r31)
        bl      TUL_JObjAnimAll
        .endm

        # The options menu's resting pose; r31 = the album.
        .macro  rest
        lwz     %r3, 0xAC(%r31)
        lfs     %f1, (CONSTS + 0x10 - SDA2)(%r2)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0xAC(%r31)
        bl      TUL_JObjAnimAll
        .irp    k, 0, 1, 2, 3, 4
        lwz     %r3, 0xB8 + 4 * \k(%r31)
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        .endr
        lwz     %r3, 0x8C(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        .endm

        .org    0x80253F60 - BASE
mnSnap_80253F60:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        album   %r31
        icon    0
        icon    1
        lwz     %r31, 20(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        .org    0x80254014 - BASE
mnSnap_80254014:
        stwu    %r1, -24(%r1)
        mflr    %r0
        stw     %r0, 28(%r1)
        stw     %r31, 20(%r1)
        album   %r31
        rest
        lwz     %r31, 20(%r1)
        lwz     %r0, 28(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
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
        lwz     %r0, 0x178(%r31)
        lfs     %f1, (CONSTS + 0x10 - SDA2)(%r2)
        cmpwi   %r0, 0
        bne     1f
        lfs     %f1, (CONSTS + 0x0C - SDA2)(%r2)
1:      mr      %r3, %r29
        bl      TUL_JObjReqAnimAll
        lwz     %r0, 0x178(%r31)
        lfs     %f1, (CONSTS + 0x10 - SDA2)(%r2)
        cmpwi   %r0, 1
        bne     2f
        lfs     %f1, (CONSTS + 0x0C - SDA2)(%r2)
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

        .org    0x80254298 - BASE
mnSnap_80254298:
        stwu    %r1, -56(%r1)
        mflr    %r0
        stw     %r0, 60(%r1)
        stw     %r31, 52(%r1)
        album   %r31
        li      %r0, 11
        stw     %r0, 4(%r31)
        li      %r0, 0
        stw     %r0, 0x140(%r31)
        lwz     %r3, 0x98(%r31)
        lfs     %f1, (CONSTS + 0x10 - SDA2)(%r2)
        bl      TUL_JObjReqAnim
        lwz     %r3, 0x98(%r31)
        bl      TUL_JObjAnim
        lwz     %r3, 0xA0(%r31)
        lfs     %f1, (CONSTS + 0x10 - SDA2)(%r2)
        bl      TUL_JObjReqAnim
        lwz     %r3, 0xA0(%r31)
        bl      TUL_JObjAnim
        li      %r0, 0
        stw     %r0, 0x144(%r31)
        li      %r0, 2
        stw     %r0, 0x11C(%r31)
        lwz     %r3, 0xCC(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r0, 0
        stw     %r0, 0x14C(%r31)
        stw     %r0, 0x150(%r31)
        lwz     %r3, 0x118(%r31)
        cmplwi  %r3, 0
        beq     1f
        bl      TUL_SisLib_803A5CC4
        li      %r0, 0
        stw     %r0, 0x118(%r31)
1:      rest
        bl      mnSnap_80253964
        li      %r3, 0
        bl      mnSnap_80253E90
        li      %r3, 1
        bl      mnSnap_80253E90
        icon    0
        icon    1
        li      %r0, 0
        stw     %r0, 0x144(%r31)
        lwz     %r31, 52(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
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
