# The camera mode's snapshot states at their guest addresses, written from
# their steps: the live input, the card status, message, confirmation and
# saving steps, the state setter and the frame hook; callees are host
# stand-ins.
        .globl  start, gmCamera_801A2798, gmCamera_801A2AAC, gmCamera_801A2BB0, gmCamera_801A2D44
        .globl  gmCamera_801A2FFC, gmCamera_801A3048, gmCamera_801A3098
        .text
        .set    BASE, 0x801A2798
        .include "sub24d_guest.inc"

        .set    UI, 0x80479BC8
        .set    PRESSED, 0x804C2190
        .set    TABLE, 0x803DA6B4

        # a card changed in slot 0 or, asked only then, slot 1: to \yes
        .macro  card_changed yes
        li      %r3, 0
        bl      lbSnap_8001D338
        cmpwi   %r3, 0
        bne     \yes
        li      %r3, 1
        bl      lbSnap_8001D338
        cmpwi   %r3, 0
        bne     \yes
        .endm

        .macro  sound n
        li      %r3, \n
        bl      lbAudioAx_80024030
        .endm

        .macro  state n
        li      %r3, \n
        bl      gmCamera_801A3048
        .endm

        # joint 12 of the panel to x = -5 or 5 by the cursor, look-up slot \slot
        .macro  place slot
        lwz     %r3, 8(%r31)
        addi    %r4, %r1, \slot
        li      %r5, 12
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r5, \slot(%r1)
        lwz     %r0, 0x18(%r31)
        lis     %r3, CURSOR_X@ha
        addi    %r3, %r3, CURSOR_X@l
        cmplwi  %r0, 0
        lfs     %f0, 0(%r3)
        beq     x\@
        lfs     %f0, 4(%r3)
x\@:    cmplwi  %r5, 0
        bne     set\@
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4250
        li      %r4, 932
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4258
        bl      __assert
set\@:  stfs    %f0, 0x38(%r5)
        lwz     %r0, 0x14(%r5)
        andis.  %r3, %r0, 0x0200
        bne     done\@
        andis.  %r3, %r0, 0x0080
        bne     mark\@
        andi.   %r3, %r0, 0x0040
        bne     done\@
mark\@: mr      %r3, %r5
        bl      TUL_JObjSetMtxDirtySub
done\@:
        .endm

start:
gmCamera_801A2798:
        enter   8
        lis     %r4, PRESSED@ha
        lwz     %r0, PRESSED@l(%r4)
        andi.   %r3, %r0, 0x0200
        beq     1f
        lis     %r4, UI@ha
        addi    %r4, %r4, UI@l
        lwz     %r0, 0x14(%r4)
        clrlwi  %r0, %r0, 31
        xori    %r0, %r0, 1
        stw     %r0, 0x14(%r4)
        b       2f
1:      andi.   %r0, %r0, 0x0010
        beq     2f
        sound   6
        state   1
2:      leave   8

        pad_to  0x801A2AAC
gmCamera_801A2AAC:
        enter   24
        stw     %r31, 20(%r1)
        lis     %r31, UI@ha
        addi    %r31, %r31, UI@l
        card_changed 1f
        b       2f
1:      state   2
        b       9f
2:      lis     %r4, PRESSED@ha
        lwz     %r0, PRESSED@l(%r4)
        andi.   %r3, %r0, 0x0100
        beq     5f
        sound   1
        lwz     %r0, 0x44(%r31)
        cmplwi  %r0, 1
        bgt     3f
        state   6
        b       9f
3:      sound   3
        lwz     %r0, 0x44(%r31)
        cmpwi   %r0, 2
        beq     4f
        cmpwi   %r0, 3
        bne     6f
4:      state   4
        b       9f
6:      cmpwi   %r0, 5
        bne     7f
        state   3
        b       9f
7:      state   5
        b       9f
5:      andi.   %r0, %r0, 0x0200
        beq     9f
        sound   0
        state   0
9:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x801A2BB0
gmCamera_801A2BB0:
        enter   8
        lis     %r4, PRESSED@ha
        lwz     %r0, PRESSED@l(%r4)
        andi.   %r0, %r0, 0x0200
        beq     1f
        sound   0
        state   0
1:      leave   8

        pad_to  0x801A2D44
gmCamera_801A2D44:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        lis     %r31, UI@ha
        addi    %r31, %r31, UI@l
        card_changed 1f
        b       2f
1:      state   2
        b       9f
2:      lis     %r4, PRESSED@ha
        lwz     %r30, PRESSED@l(%r4)
        andi.   %r0, %r30, 0x1100
        beq     4f
        lwz     %r0, 0x18(%r31)
        cmplwi  %r0, 0
        bne     3f
        sound   1
        state   7
        b       9f
3:      sound   0
        state   0
        b       9f
4:      andi.   %r0, %r30, 0x0200
        beq     5f
        sound   0
        state   0
        b       9f
5:      andi.   %r0, %r30, 0x0001
        bne     51f
        andis.  %r0, %r30, 0x0004
        beq     6f
51:     lwz     %r0, 0x18(%r31)
        cmplwi  %r0, 0
        beq     6f
        sound   2
        li      %r0, 0
        stw     %r0, 0x18(%r31)
        place   36
        b       9f
6:      andi.   %r0, %r30, 0x0002
        bne     61f
        andis.  %r0, %r30, 0x0008
        beq     9f
61:     lwz     %r0, 0x18(%r31)
        cmplwi  %r0, 1
        beq     9f
        sound   2
        li      %r0, 1
        stw     %r0, 0x18(%r31)
        place   32
9:      lwz     %r30, 48(%r1)
        lwz     %r31, 52(%r1)
        leave   56
CURSOR_X:
        .float  -5.0, 5.0

        pad_to  0x801A2FFC
gmCamera_801A2FFC:
        enter   8
        bl      lbCardNew_CompleteNextTask
        cmpwi   %r3, 11
        beq     9f
        cmpwi   %r3, 0
        bne     1f
        state   0
        b       9f
1:      sound   3
        state   8
9:      leave   8

        pad_to  0x801A3048
gmCamera_801A3048:
        enter   8
        lis     %r4, UI@ha
        addi    %r4, %r4, UI@l
        stw     %r3, 0x0C(%r4)
        lwz     %r0, 0x0C(%r4)
        mulli   %r0, %r0, 12
        lis     %r5, (TABLE + 4)@ha
        addi    %r5, %r5, (TABLE + 4)@l
        lwzx    %r12, %r5, %r0
        cmplwi  %r12, 0
        beq     1f
        clrrwi  %r12, %r12, 2
        mtlr    %r12
        blrl
1:      leave   8

        pad_to  0x801A3098
gmCamera_801A3098:
        enter   8
        lis     %r4, UI@ha
        addi    %r4, %r4, UI@l
        lwz     %r0, 0x0C(%r4)
        mulli   %r0, %r0, 12
        lis     %r5, TABLE@ha
        addi    %r5, %r5, TABLE@l
        add     %r5, %r5, %r0
        lwz     %r12, 8(%r5)
        cmplwi  %r12, 0
        beq     1f
        mtlr    %r12
        blrl
1:      leave   8

        pad_to  0x801A30E4
