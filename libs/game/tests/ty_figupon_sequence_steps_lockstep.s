# The trophy pedestal's draw sequence proc, written from its steps at its
# guest address: the switch on the state, the signed count down, the marker
# and model animations, the loop of state 6 and the draw's chance, the
# missing count recomputed through the frame, the release of the drawn
# trophy and the displays refreshed in state 9. The constants it builds in
# are read from a table the test fills at 0x80B50000; its callees are
# stand-ins of the test.
        .text
        .globl  _tyFigupon_803155C8

        # Integer \r to single \f, through the frame and the bias at 0x30.
        .macro  to_single f, r
        xoris   %r0, \r, 0x8000
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     \f, 0x10(%r1)
        lfd     %f13, 0x30(%r28)
        fsubs   \f, \f, %f13
        .endm

        # The same to a double.
        .macro  to_double f, r
        xoris   %r0, \r, 0x8000
        stw     %r0, 0x14(%r1)
        lis     %r0, 0x4330
        stw     %r0, 0x10(%r1)
        lfd     \f, 0x10(%r1)
        lfd     %f13, 0x30(%r28)
        fsub    \f, \f, %f13
        .endm

        # timer = timer - 1; on to the next step only when it reached 0.
        .macro  count_down
        lha     %r3, 0x58(%r31)
        addi    %r0, %r3, -1
        sth     %r0, 0x58(%r31)
        lha     %r0, 0x58(%r31)
        cmpwi   %r0, 0
        bne     done
        .endm

        # The marker's frame by the missing count, then the model's step.
        .macro  marker_and_model
        lha     %r0, 0x54(%r31)
        cmpwi   %r0, 0
        beq     1f
        lfs     %f1, 0(%r28)
        b       2f
1:      lfs     %f1, 4(%r28)
2:      lwz     %r3, 0x48(%r31)
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
        .endm

_tyFigupon_803155C8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stmw    %r25, 0x3C(%r1)
        lis     %r28, 0x80B5
        lis     %r3, 0x804D
        lwz     %r31, 0x6EF4(%r3)
        lwz     %r30, 0x6EF0(%r3)
        lwz     %r3, 8(%r31)
        lwz     %r29, 0x28(%r3)
        lbz     %r0, 0x5C(%r31)
        cmplwi  %r0, 2
        beq     s2
        cmplwi  %r0, 3
        beq     s3
        cmplwi  %r0, 4
        beq     s4
        cmplwi  %r0, 5
        beq     s5
        cmplwi  %r0, 6
        beq     s6
        cmplwi  %r0, 8
        beq     s8
        cmplwi  %r0, 9
        beq     s9
        b       done

s2:     count_down
        li      %r0, 1
        stb     %r0, 0x29(%r30)
        li      %r0, 20
        sth     %r0, 0x58(%r31)
        mr      %r3, %r29
        lfs     %f1, 0(%r28)
        bl      TUL_JObjReqAnimAll
        li      %r0, 3
        stb     %r0, 0x5C(%r31)
        bl      gm_801677F0
        clrlwi  %r3, %r3, 24
        li      %r4, 30
        li      %r5, 0
        bl      gm_801678F8
        b       done

s3:     marker_and_model
        count_down
        li      %r3, 168
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        li      %r0, 10
        sth     %r0, 0x58(%r31)
        lha     %r3, 0x58(%r31)
        addi    %r0, %r3, 10
        sth     %r0, 0x58(%r31)
        li      %r0, 4
        stb     %r0, 0x5C(%r31)
        b       done

s4:     marker_and_model
        lha     %r0, 0x58(%r31)
        cmpwi   %r0, 13
        bgt     1f
        mr      %r3, %r29
        lfs     %f1, 8(%r28)
        bl      TUL_JObjReqAnimAll
1:      count_down
        li      %r0, 14
        sth     %r0, 0x58(%r31)
        li      %r0, 5
        stb     %r0, 0x5C(%r31)
        b       done

s5:     count_down
        lbz     %r0, 0x5D(%r31)
        extsb   %r3, %r0
        cmpwi   %r3, 3
        bge     1f
        li      %r0, 1
        sth     %r0, 0x58(%r31)
        b       2f
1:      to_double %f0, %r3
        lfs     %f2, 0x10(%r28)
        fmuls   %f0, %f2, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        sth     %r0, 0x58(%r31)
        lha     %r3, 0x58(%r31)
        addi    %r0, %r3, 14
        sth     %r0, 0x58(%r31)
        mr      %r3, %r29
        lfs     %f1, 0xC(%r28)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0x48(%r31)
        lfs     %f1, 0(%r28)
        bl      TUL_JObjReqAnimAll
        li      %r3, 169
        li      %r4, 127
        li      %r5, 64
        li      %r6, 138
        bl      lbAudioAx_80023870
2:      li      %r0, 6
        stb     %r0, 0x5C(%r31)
        b       done

s6:     lbz     %r0, 0x5D(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, 3
        blt     3f
        marker_and_model
        lha     %r3, 0x58(%r31)
        li      %r0, 40
        divw    %r4, %r3, %r0
        mullw   %r4, %r4, %r0
        subf.   %r4, %r4, %r3
        bne     1f
        mr      %r3, %r29
        lfs     %f1, 0xC(%r28)
        bl      TUL_JObjReqAnimAll
        li      %r3, 169
        li      %r4, 127
        li      %r5, 64
        li      %r6, 138
        bl      lbAudioAx_80023870
1:      lha     %r0, 0x58(%r31)
        cmpwi   %r0, 13
        bgt     3f
        mr      %r3, %r29
        lfs     %f1, 0xC(%r28)
        bl      TUL_JObjReqAnimAll
3:      count_down
        lbz     %r0, 0x29(%r30)
        cmpwi   %r0, 0
        bne     draw
        li      %r0, 9
        stb     %r0, 0x5C(%r31)
        b       done
draw:   bl      _tyFigupon_80314B54
        mr      %r26, %r3
        lha     %r27, 0x54(%r31)
        lbz     %r0, 0x5D(%r31)
        extsb   %r25, %r0
        bl      lbAudioAx_80023694
        cmpwi   %r25, 0
        beq     1f
        mulli   %r3, %r25, 5
        addi    %r3, %r3, -5
        to_single %f1, %r3
        b       2f
1:      lfs     %f1, 0(%r28)
2:      lfs     %f0, 0x14(%r28)
        fdivs   %f1, %f1, %f0
        lha     %r3, 0x54(%r31)
        to_double %f2, %r3
        add     %r3, %r27, %r26
        to_single %f3, %r3
        fdivs   %f2, %f2, %f3
        fadds   %f1, %f1, %f2
        lfs     %f0, 0x14(%r28)
        fmuls   %f1, %f0, %f1
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        lfs     %f1, 0x18(%r28)
1:      li      %r3, 99
        li      %r4, 3
        li      %r5, 0
        bl      Toy_80305058
        stw     %r3, 0x20(%r30)
        lwz     %r3, 0x20(%r30)
        extsh   %r3, %r3
        bl      _tyFigupon_80316420
        bl      _tyFigupon_80314B54
        mr      %r26, %r3
        li      %r27, 0
        li      %r25, 2
4:      mr      %r3, %r25
        bl      Toy_80304B0C
        cmpwi   %r3, 0
        beq     5f
        mr      %r3, %r25
        bl      Toy_80304B94
        add     %r27, %r27, %r3
5:      addi    %r25, %r25, 1
        cmpwi   %r25, 7
        ble     4b
        subf    %r0, %r26, %r27
        stw     %r0, 8(%r1)
        lwz     %r0, 8(%r1)
        sth     %r0, 0x54(%r31)
        li      %r0, 0
        stb     %r0, 0x29(%r30)
        li      %r0, 120
        sth     %r0, 0x58(%r31)
        li      %r0, 8
        stb     %r0, 0x5C(%r31)
        b       done

s8:     count_down
        lis     %r3, 0x804D
        lwz     %r3, 0x6EF8(%r3)
        lwz     %r3, 0x14(%r3)
        cmpwi   %r3, 0
        beq     1f
        bl      lbArchive_80016EFC
        lis     %r3, 0x804D
        lwz     %r3, 0x6EF8(%r3)
        li      %r0, 0
        stw     %r0, 0x14(%r3)
1:      lis     %r3, 0x804A
        lwz     %r3, 0x2AA8(%r3)
        cmpwi   %r3, 0
        beq     2f
        bl      TUL_GObjFree
        lis     %r3, 0x804A
        li      %r0, 0
        stw     %r0, 0x2AA8(%r3)
        stw     %r0, 0x2AB0(%r3)
        stw     %r0, 0x2AAC(%r3)
2:      lwz     %r3, 0x14(%r30)
        li      %r4, 0
        bl      TUL_SisLib_803A6368
        lwz     %r3, 0x40(%r31)
        li      %r4, 999
        bl      Toy_803083D8
        lha     %r0, 0x54(%r31)
        cmpwi   %r0, 0
        bne     3f
        lwz     %r3, 0x48(%r31)
        lfs     %f1, 4(%r28)
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r29
        bl      TUL_JObjAnimAll
3:      li      %r0, 9
        stb     %r0, 0x5C(%r31)
        b       done

s9:     bl      gm_801623D8
        cmplwi  %r3, 9
        ble     1f
        li      %r0, 1
        stb     %r0, 0x5E(%r31)
        lbz     %r0, 0x5E(%r31)
        extsb   %r3, %r0
        li      %r4, 6
        li      %r5, 2
        li      %r6, 0
        li      %r7, 0
        bl      _tyFigupon_803153EC
        lbz     %r0, 0x5E(%r31)
        extsb   %r4, %r0
        lbz     %r0, 0x5E(%r31)
        extsb   %r0, %r0
        cmpwi   %r0, 2
        bge     2f
        lfs     %f1, 0x24(%r28)
        b       4f
2:      cmpwi   %r4, 20
        bne     3f
        lfs     %f1, 0x28(%r28)
        b       4f
3:      lfs     %f1, 4(%r28)
4:      lwz     %r3, 0x30(%r31)
        bl      TUL_JObjReqAnimAll
        lwz     %r3, 0x30(%r31)
        lwz     %r3, 0x7C(%r3)
        lfs     %f1, 4(%r28)
        bl      TUL_AObjSetRate
        lwz     %r3, 0x30(%r31)
        bl      TUL_JObjAnimAll
1:      lbz     %r0, 0x5E(%r31)
        extsb   %r25, %r0
        bl      _tyFigupon_80314B54
        mr      %r26, %r3
        lha     %r27, 0x54(%r31)
        cmpwi   %r25, 0
        beq     5f
        mulli   %r3, %r25, 5
        addi    %r3, %r3, -5
        to_single %f1, %r3
        b       6f
5:      lfs     %f1, 0(%r28)
6:      lha     %r0, 0x54(%r31)
        cmpwi   %r0, 0
        beq     7f
        lfs     %f0, 0x14(%r28)
        fdivs   %f1, %f1, %f0
        lha     %r3, 0x54(%r31)
        to_double %f2, %r3
        add     %r3, %r27, %r26
        to_single %f3, %r3
        fdivs   %f2, %f2, %f3
        fadds   %f1, %f1, %f2
        lfs     %f0, 4(%r28)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     8f
        lfs     %f1, 0x1C(%r28)
        b       9f
8:      lfs     %f0, 0x20(%r28)
        fmuls   %f1, %f1, %f0
        b       9f
7:      lfs     %f1, 0(%r28)
        lfs     %f0, 0x20(%r28)
        fmuls   %f1, %f1, %f0
9:      fctiwz  %f0, %f1
        stfd    %f0, 0x10(%r1)
        lwz     %r3, 0x14(%r1)
        li      %r4, 9
        li      %r5, 3
        li      %r6, 2
        li      %r7, 0
        bl      _tyFigupon_803153EC
        li      %r0, 0
        sth     %r0, 0x58(%r31)
        sth     %r0, 0x56(%r31)
        lis     %r3, 0x804D
        lwz     %r3, 0x7838(%r3)
        bl      TUL_GObjProc_RemoveProc
        li      %r0, 0
        stb     %r0, 0x5C(%r31)

done:   lmw     %r25, 0x3C(%r1)
        lwz     %r0, 0x5C(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
