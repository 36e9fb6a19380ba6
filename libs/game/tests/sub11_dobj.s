# The display-object unit written from its steps at its guest addresses: the
# lockstep oracle of its ports, and the call sites in which the ports find
# the return addresses of their calls. Gaps are blr words.

        .set    BASE, 0x8035DD98
        .set    DEFAULT_CLASS, -0x4100          # 0x804D75A0 through r13
        .set    CURRENT_DOBJ, -0x40FC           # 0x804D75A4

        .set    OSReport, 0x803456A8
        .set    __assert, 0x80388220
        .set    TUL_Vozaz, 0x80388278
        .set    tulInitClassInfo, 0x80381C18
        .set    tulNew, 0x80382344
        .set    tulSearchClassInfo, 0x80382814
        .set    TUL_MObjSetCurrent, 0x80362D30
        .set    TUL_MObjRemoveAnimByFlags, 0x80362D68
        .set    TUL_MObjAddAnim, 0x80362DC8
        .set    TUL_MObjReqAnimByFlags, 0x80362E30
        .set    TUL_MObjAnim, 0x803630FC
        .set    TUL_MObjLoadDesc, 0x803631E4
        .set    TUL_MObjRemove, 0x80363C50
        .set    TUL_AObjRemove, 0x803644CC
        .set    TUL_PObjRemoveAnimAllByFlags, 0x8036B8E8
        .set    TUL_PObjAddAnimAll, 0x8036B978
        .set    TUL_PObjReqAnimAllByFlags, 0x8036BA6C
        .set    TUL_PObjAnimAll, 0x8036BB40
        .set    TUL_PObjLoadDesc, 0x8036BE64
        .set    TUL_PObjRemoveAll, 0x8036BEFC
        .set    TUL_PObjResolveRefsAll, 0x8036C124

        .include "sub11_guest.inc"
        # r12 = slot `off` of the class record of the object in `obj`, into CTR
        .macro  slot obj, off
        lwz     %r12, 0(\obj)
        lwz     %r12, \off(%r12)
        mtctr   %r12
        .endm
        .macro  enter size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .endm
        .macro  leave size
        lwz     %r0, \size + 4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

.Lstart:
        func    TUL_DObjSetCurrent, 0x8035DD98
        stw     %r3, CURRENT_DOBJ(%r13)
        blr

        func    TUL_DObjGetFlags, 0x8035DDA0
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x14(%r3)
        blr
1:      li      %r3, 0
        blr

        func    TUL_DObjSetFlags, 0x8035DDB8
        cmplwi  %r3, 0
        beqlr
        lwz     %r0, 0x14(%r3)
        or      %r0, %r0, %r4
        stw     %r0, 0x14(%r3)
        blr

        func    TUL_DObjClearFlags, 0x8035DDD0
        cmplwi  %r3, 0
        beqlr
        lwz     %r0, 0x14(%r3)
        andc    %r0, %r0, %r4
        stw     %r0, 0x14(%r3)
        blr

        func    TUL_DObjModifyFlags, 0x8035DDE8
        cmplwi  %r3, 0
        beqlr
        lwz     %r0, 0x14(%r3)
        and     %r4, %r4, %r5
        andc    %r0, %r0, %r5
        or      %r0, %r4, %r0
        stw     %r0, 0x14(%r3)
        blr

# r3 chain, r4 mask
        func    TUL_DObjRemoveAnimAllByFlags, 0x8035DE08
        enter   32
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        b       2f
1:      rlwinm. %r0, %r30, 0, 30, 30
        beq     3f
        lwz     %r3, 0x10(%r31)
        call    TUL_AObjRemove
        li      %r0, 0
        stw     %r0, 0x10(%r31)
3:      lwz     %r3, 0x0C(%r31)
        mr      %r4, %r30
        call    TUL_PObjRemoveAnimAllByFlags
        lwz     %r3, 0x08(%r31)
        mr      %r4, %r30
        call    TUL_MObjRemoveAnimByFlags
        lwz     %r31, 0x04(%r31)
2:      cmplwi  %r31, 0
        bne     1b
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   32

# r3 chain, r4 material animation list, r5 shape animation list
        func    TUL_DObjAddAnimAll, 0x8035DEA0
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        mr.     %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        beq     9f
1:      li      %r4, 0
        cmplwi  %r29, 0
        beq     2f
        lwz     %r4, 4(%r29)
2:      lwz     %r3, 0x0C(%r31)
        call    TUL_PObjAddAnimAll
        lwz     %r3, 0x08(%r31)
        mr      %r4, %r30
        call    TUL_MObjAddAnim
        lwz     %r31, 0x04(%r31)
        cmplwi  %r30, 0
        beq     3f
        lwz     %r30, 0(%r30)
3:      cmplwi  %r29, 0
        beq     4f
        lwz     %r29, 0(%r29)
4:      cmplwi  %r31, 0
        bne     1b
9:      lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        leave   40

# r3 chain, f1 frame, r4 mask
        func    TUL_DObjReqAnimAllByFlags, 0x8035DF58
        enter   40
        stfd    %f31, 32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        fmr     %f31, %f1
        mr      %r30, %r4
        b       2f
1:      lwz     %r3, 0x0C(%r31)
        fmr     %f1, %f31
        mr      %r4, %r30
        call    TUL_PObjReqAnimAllByFlags
        lwz     %r3, 0x08(%r31)
        fmr     %f1, %f31
        mr      %r4, %r30
        call    TUL_MObjReqAnimByFlags
        lwz     %r31, 0x04(%r31)
2:      cmplwi  %r31, 0
        bne     1b
        lfd     %f31, 32(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        leave   40

# r3 chain, f1 frame
        func    TUL_DObjReqAnimAll, 0x8035DFD8
        enter   32
        stfd    %f31, 24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        fmr     %f31, %f1
        b       2f
1:      lwz     %r3, 0x0C(%r31)
        fmr     %f1, %f31
        li      %r4, 0x7FF
        call    TUL_PObjReqAnimAllByFlags
        lwz     %r3, 0x08(%r31)
        fmr     %f1, %f31
        li      %r4, 0x7FF
        call    TUL_MObjReqAnimByFlags
        lwz     %r31, 0x04(%r31)
2:      cmplwi  %r31, 0
        bne     1b
        lfd     %f31, 24(%r1)
        lwz     %r31, 20(%r1)
        leave   32

        func    TUL_DObjAnimAll, 0x8035E04C
        enter   24
        stw     %r31, 20(%r1)
        mr.     %r31, %r3
        beq     9f
1:      lwz     %r3, 0x0C(%r31)
        call    TUL_PObjAnimAll
        lwz     %r3, 0x08(%r31)
        call    TUL_MObjAnim
        lwz     %r31, 0x04(%r31)
        cmplwi  %r31, 0
        bne     1b
9:      lwz     %r31, 20(%r1)
        leave   24

# r3 object, r4 description
        func    DObjLoad, 0x8035E0A4
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r3, 0x04(%r30)
        bl      TUL_DObjLoadDesc
        stw     %r3, 0x04(%r31)
        lwz     %r3, 0x08(%r30)
        call    TUL_MObjLoadDesc
        stw     %r3, 0x08(%r31)
        lwz     %r3, 0x0C(%r30)
        call    TUL_PObjLoadDesc
        stw     %r3, 0x0C(%r31)
        lwz     %r3, 0x08(%r31)
        cmplwi  %r3, 0
        beq     9f
        lwz     %r4, 0x04(%r3)
        rlwinm  %r0, %r4, 3, 30, 31
        cmpwi   %r0, 2
        beq     2f
        cmpwi   %r0, 3
        beq     3f
        cmpwi   %r0, 1
        beq     1f
        li      %r5, 0x2
        b       4f
2:      li      %r5, 0x8
        b       4f
3:      li      %r5, 0x4
        b       4f
1:      lia     %r3, 0x80405494
        crclr   6
        call    OSReport
        lia     %r3, 0x804D5C78
        li      %r4, 312
        lia     %r5, 0x80405454
        call    TUL_Vozaz
        b       9f
4:      lwz     %r0, 0x14(%r31)
        rlwinm  %r0, %r0, 0, 31, 27
        or      %r0, %r0, %r5
        stw     %r0, 0x14(%r31)
9:      li      %r3, 0
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24

# r3 description
        func    TUL_DObjLoadDesc, 0x8035E1B4
        enter   24
        stmw    %r30, 16(%r1)
        mr.     %r31, %r3
        beq     9f                      # r3 is 0 already
        lwz     %r3, 0(%r31)
        cmplwi  %r3, 0
        beq     2f
        call    tulSearchClassInfo
        cmplwi  %r3, 0
        beq     2f
        call    tulNew
        mr.     %r30, %r3
        bne     3f
        subi    %r3, %r13, 0x5A28       # 0x804D5C78
        li      %r4, 378
        lia     %r5, 0x80405564
        call    __assert
        b       3f
2:      bl      TUL_DObjAlloc
        mr      %r30, %r3
3:      slot    %r30, 0x40
        mr      %r3, %r30
        mr      %r4, %r31
        bctrl
        mr      %r3, %r30
9:      lmw     %r30, 16(%r1)
        leave   24

        func    TUL_DObjRemoveAll, 0x8035E24C
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        b       2f
1:      lwz     %r30, 0x04(%r31)
        slot    %r31, 0x30
        mr      %r3, %r31
        bctrl
        slot    %r31, 0x34
        mr      %r3, %r31
        bctrl
        mr      %r31, %r30
2:      cmplwi  %r31, 0
        bne     1b
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24

        func    TUL_DObjAlloc, 0x8035E2C0
        enter   16
        stw     %r31, 12(%r1)
        lwz     %r3, DEFAULT_CLASS(%r13)
        cmplwi  %r3, 0
        bne     1f
        lia     %r3, 0x80405450
1:      call    tulNew
        mr.     %r31, %r3
        bne     2f
        subi    %r3, %r13, 0x5A28       # 0x804D5C78
        li      %r4, 525
        lia     %r5, 0x80405564
        call    __assert
2:      mr      %r3, %r31
        lwz     %r31, 12(%r1)
        leave   16

# r3 chain, r4 description chain
        func    TUL_DObjResolveRefsAll, 0x8035E31C
        enter   24
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        b       2f
1:      lwz     %r3, 0x0C(%r31)
        lwz     %r4, 0x0C(%r30)
        call    TUL_PObjResolveRefsAll
        lwz     %r31, 0x04(%r31)
        lwz     %r30, 0x04(%r30)
2:      cmplwi  %r30, 0
        beq     9f
        cmplwi  %r31, 0
        bne     1b
9:      lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        leave   24

# r3 object, r4 and r5 matrices, r6 render mode
        func    TUL_DObjDisp, 0x8035E388
        enter   48
        stmw    %r27, 28(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        lwz     %r3, 0x08(%r31)
        call    TUL_MObjSetCurrent
        rlwinm. %r0, %r28, 0, 5, 5
        bne     1f
        lwz     %r3, 0x08(%r31)
        slot    %r3, 0x3C
        mr      %r4, %r28
        bctrl
1:      lwz     %r27, 0x0C(%r31)
        b       3f
2:      slot    %r27, 0x3C
        mr      %r3, %r27
        mr      %r4, %r30
        mr      %r5, %r29
        mr      %r6, %r28
        bctrl
        lwz     %r27, 0x04(%r27)
3:      cmplwi  %r27, 0
        bne     2b
        rlwinm. %r0, %r28, 0, 5, 5
        bne     4f
        lwz     %r3, 0x08(%r31)
        slot    %r3, 0x4C
        mr      %r4, %r28
        bctrl
4:      li      %r3, 0
        call    TUL_MObjSetCurrent
        lmw     %r27, 28(%r1)
        leave   48

        func    DObjRelease, 0x8035E440
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x08(%r31)
        call    TUL_MObjRemove
        lwz     %r3, 0x0C(%r31)
        call    TUL_PObjRemoveAll
        lwz     %r3, 0x10(%r31)
        call    TUL_AObjRemove
        lia     %r3, 0x80405450
        lwz     %r3, 0x14(%r3)
        lwz     %r12, 0x30(%r3)
        mtctr   %r12
        mr      %r3, %r31
        bctrl
        lwz     %r31, 20(%r1)
        leave   24

        func    DObjAmnesia, 0x8035E49C
        enter   8
        lwz     %r0, DEFAULT_CLASS(%r13)
        cmplw   %r3, %r0
        bne     1f
        li      %r0, 0
        stw     %r0, DEFAULT_CLASS(%r13)
1:      lia     %r4, 0x80405450
        lwz     %r4, 0x14(%r4)
        lwz     %r12, 0x38(%r4)
        mtctr   %r12
        bctrl
        leave   8

        func    DObjInfoInit, 0x8035E4E4
        enter   16
        stw     %r31, 12(%r1)
        lia     %r31, 0x80405450
        mr      %r3, %r31
        lia     %r4, 0x80407590
        lia     %r5, 0x80405548
        addi    %r6, %r5, 0x18
        li      %r7, 68
        li      %r8, 24
        call    tulInitClassInfo
        lis     %r3, 0x8036
        addi    %r4, %r3, -0x1BC0       # DObjRelease
        stw     %r4, 0x30(%r31)
        addi    %r4, %r3, -0x1B64       # DObjAmnesia
        stw     %r4, 0x38(%r31)
        addi    %r4, %r3, -0x1C78       # TUL_DObjDisp
        stw     %r4, 0x3C(%r31)
        addi    %r4, %r3, -0x1F5C       # DObjLoad
        stw     %r4, 0x40(%r31)
        lwz     %r31, 12(%r1)
        leave   16

        func    dobj_unit_end, 0x8035E560
