# The fighter's item knock-loose and heal start written from their steps at
# their guest addresses, the lockstep oracle of their ports; 1.0 is the
# small-data single at 0x804D8250.

        .set    BASE, 0x8006CDA4
        .set    ONE, 0x804D8250
        .set    itIsHeavy, 0x8026B2B4
        .set    ftCo_8008E984, 0x8008E984
        .set    TUL_Randi, 0x80380580
        .set    it_8026B30C, 0x8026B30C
        .set    it_8026B594, 0x8026B594
        .set    Item_8026ABD8, 0x8026ABD8
        .set    ftCommon_8007F8E8, 0x8007F8E8
        .set    ftCommon_8007F9B4, 0x8007F9B4
        .set    ftCo_800BFFD0, 0x800BFFD0
        .set    ftCommon_8007EBAC, 0x8007EBAC

        .include "sub24f_lock.inc"

        # Item_8026ABD8(item at off(r31), the frame vector, 1.0)
        .macro  release off
        lwz     %r3, \off(%r31)
        addi    %r4, %r1, 0x18
        lfs2    %f1, ONE
        call    Item_8026ABD8
        .endm

        .text
.Lstart:
        func    Fighter_8006CDA4, 0x8006CDA4
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stmw    %r28, 40(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r3, 0x1974(%r31)
        cmplwi  %r3, 0
        beq     1f
        call    itIsHeavy
        mr      %r29, %r3
        b       2f
1:      li      %r29, 1
2:      li      %r28, 1
        lbz     %r0, 0x2220(%r31)
        rlwinm. %r3, %r0, 28, 31, 31      # item_drop_guard_a
        bne     3f
        rlwinm. %r0, %r0, 29, 31, 31      # item_drop_guard_b
        bne     3f
        mr      %r3, %r31
        call    ftCo_8008E984
        mr      %r28, %r3
3:      lia     %r3, 0x803B7494
        lwz     %r4, 0(%r3)
        lwz     %r0, 4(%r3)
        stw     %r4, 0x18(%r1)
        stw     %r0, 0x1C(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 0x20(%r1)
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 325
        beq     .Lout
        rlwinm  %r3, %r0, 0, 0, 30
        cmpwi   %r3, 290
        beq     .Lout
        lwz     %r0, 0x1860(%r31)
        cmpwi   %r0, 10
        beq     .Lout
        lbz     %r0, 0x2226(%r31)
        rlwinm. %r0, %r0, 27, 31, 31      # no_item_knock_loose
        bne     .Lout
        cmpwi   %r29, 0
        bne     .Lattached
        cmpwi   %r28, 0
        bne     .Lattached
        common  %r3
        lwz     %r3, 0x418(%r3)
        call    TUL_Randi
        cmpw    %r3, %r30
        blt     4f
        lwz     %r3, 0x1974(%r31)
        call    it_8026B30C
        cmpwi   %r3, 3
        bne     .Lattached
        lwz     %r3, 0x1974(%r31)
        call    it_8026B594
        cmpwi   %r3, 0
        beq     .Lattached
        common  %r3
        lwz     %r3, 0x41C(%r3)
        call    TUL_Randi
        cmpwi   %r3, 0
        bne     .Lattached
4:      lwz     %r0, 0x1978(%r31)
        cmplwi  %r0, 0
        beq     5f
        release 0x1978
5:      release 0x1974
.Lattached:
        lwz     %r0, 0x197C(%r31)
        cmplwi  %r0, 0
        beq     .Lout
        common  %r3
        lwz     %r3, 0x418(%r3)
        call    TUL_Randi
        cmpw    %r3, %r30
        bge     .Lout
        lwz     %r3, 0(%r31)
        call    ftCommon_8007F8E8
        release 0x197C
        lwz     %r3, 0(%r31)
        call    ftCommon_8007F9B4
.Lout:
        lmw     %r28, 40(%r1)
        lwz     %r0, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 56
        blr

        func    Fighter_8006CF5C, 0x8006CF5C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lbz     %r0, 0x2224(%r31)
        rlwinm. %r0, %r0, 27, 31, 31      # controller_off
        bne     1f
        lwz     %r0, 0x18F0(%r31)
        add     %r0, %r0, %r4
        stw     %r0, 0x18F0(%r31)
        mr      %r3, %r31
        li      %r4, 8
        li      %r5, 0
        call    ftCo_800BFFD0
        mr      %r3, %r31
        li      %r4, 2
        li      %r5, 0
        call    ftCommon_8007EBAC
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        traps_to 0x8006CFBC
