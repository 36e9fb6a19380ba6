# The alternate bracket scene's icon chooser at its guest address, written
# from its steps with the engine header's translation z setter expanded at
# each use; callees are host stand-ins linked by address.
        .globl  fn_8019BA08
        .text
        .set    BASE, 0x8019BA08
        .set    CONSTS, 0x80491000      # 10000.0, then 0.0
        .set    ICONS, 0x803DA2E0
        .include "sub24d_guest.inc"

        # translation z of the joint in r28 from the single at CONSTS + \off
        .macro  setz off
        cmplwi  %r28, 0
        bne     10f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x41D0
        li      %r4, 962
        addi    %r5, %r3, 8
        bl      __assert
10:     lis     %r5, CONSTS@ha
        addi    %r5, %r5, CONSTS@l
        lfs     %f0, \off(%r5)
        stfs    %f0, 64(%r28)
        cmplwi  %r28, 0
        beq     12f
        lwz     %r0, 20(%r28)
        andis.  %r0, %r0, 0x0200
        bne     12f
        lwz     %r0, 20(%r28)
        andis.  %r0, %r0, 0x0080
        bne     11f
        lwz     %r0, 20(%r28)
        andi.   %r0, %r0, 0x40
        bne     12f
11:     mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
12:
        .endm

        # r28 = its next sibling, 0 staying 0
        .macro  next
        cmplwi  %r28, 0
        beq     13f
        lwz     %r28, 8(%r28)
13:
        .endm

        # r0 = the icon of slot r31's character
        .macro  icon
        mulli   %r4, %r31, 10
        add     %r4, %r4, %r29
        lbz     %r3, 1209(%r4)
        lis     %r5, ICONS@ha
        addi    %r5, %r5, ICONS@l
        lbzx    %r0, %r5, %r3
        .endm

start:
fn_8019BA08:
        enter   40
        stmw    %r27, 20(%r1)
        clrlwi  %r31, %r3, 24
        mr      %r30, %r4
        bl      gm_GetTournamentData
        mr      %r29, %r3
        li      %r28, 0
        cmplwi  %r30, 0
        beq     1f
        lwz     %r28, 16(%r30)
1:      mulli   %r4, %r31, 10
        add     %r4, %r4, %r29
        lbz     %r0, 1210(%r4)
        cmplwi  %r0, 0
        beq     3f
        setz    0
        li      %r27, 12
2:      next
        setz    0
        addic.  %r27, %r27, -1
        bne     2b
        b       9f
3:      setz    0
        icon
        cmplwi  %r0, 0
        bne     5f
        setz    4
        li      %r27, 12
4:      next
        setz    0
        addic.  %r27, %r27, -1
        bne     4b
        b       9f
5:      li      %r27, 1
6:      next
        setz    0
        icon
        cmplw   %r27, %r0
        bne     8f
        setz    4
7:      cmplwi  %r27, 12
        bge     9f
        next
        addi    %r27, %r27, 1
        setz    0
        b       7b
8:      addi    %r27, %r27, 1
        cmplwi  %r27, 12
        ble     6b
9:      lmw     %r27, 20(%r1)
        leave   40
