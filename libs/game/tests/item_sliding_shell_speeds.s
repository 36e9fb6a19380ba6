# The sliding shell's speed changes written from their steps at their guest
# addresses: the landing of a flying shell, the damage push, the touch
# reaction (kick or knock-up), the slide starts on the floor and in the
# air, the clank and the shield hit. The constants lie in the small data the
# test fills: 1.0, 0.0, -1.0 at r2 + 0x7000, 0x7004, 0x7008 and the biases
# of the signed and unsigned conversions at r2 + 0x7010 and 0x7018.
        .set    BASE, 0x8028BA2C
        .set    ONE, 0x7000
        .set    ZERO, 0x7004
        .set    MINUS_ONE, 0x7008
        .set    SIGNED_BIAS, 0x7010
        .set    UNSIGNED_BIAS, 0x7018
        .set    it_804D6D28, 0x804D6D28

        .macro  at addr
        .org    \addr - BASE
        .endm

# r31 the GObj, r30 the item record and, from \low down, r29 the attribute
# block and r28 the state.
        .macro  frame size, low=28
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    \low, \size-4*(32-\low)(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        .if     \low <= 29
        lwz     %r29, 0xC4(%r30)
        lwz     %r29, 4(%r29)
        .endif
        .if     \low <= 28
        lwz     %r28, 0x24(%r30)
        .endif
        .endm

        .macro  unframe size, low=28
        lwz     %r0, \size+4(%r1)
        lmw     \low, \size-4*(32-\low)(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  set_flag mask
        lbz     %r0, 0xDEC(%r30)
        ori     %r0, %r0, \mask
        stb     %r0, 0xDEC(%r30)
        .endm

        .macro  call fn
        mr      %r3, %r31
        bl      \fn
        .endm

# Branches by the state in r28: \rest for 0, 1, 3, 4 and 9, \sliding for
# 5 to 8, \other for the rest.
        .macro  by_state rest, sliding, other
        cmplwi  %r28, 9
        bgt     \other
        cmpwi   %r28, 2
        beq     \other
        cmpwi   %r28, 5
        blt     \rest
        cmpwi   %r28, 8
        ble     \sliding
        b       \rest
        .endm

# The knock-up; with \touch the fall is a guest call of it_8028C018.
        .macro  knock_up touch
        bl      it_802756D0
        call    it_80275444
        bl      TUL_Randf
        lfs     %f0, 0x40(%r30)
        fneg    %f0, %f0
        lfs     %f2, 0x0C(%r29)
        fmuls   %f0, %f0, %f2
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        lfs     %f0, 0x10(%r29)
        stfs    %f0, 0x44(%r30)
        lbz     %r0, 0xDEC(%r30)
        andi.   %r3, %r0, 0x80
        bne     .Lku_draw\@
        ori     %r0, %r0, 0x80
        stb     %r0, 0xDEC(%r30)
        b       .Lku_air\@
.Lku_draw\@:
        lwz     %r3, it_804D6D28 - 0x804DB6A0(%r13)
        lbz     %r3, 0x48(%r3)
        clrlwi  %r3, %r3, 28
        bl      TUL_Randi
        stw     %r3, 0xDE8(%r30)
.Lku_air\@:
        mr      %r3, %r30
        bl      it_802762BC
        .if     \touch
        call    it_8028C018
        .else
        mr      %r3, %r31
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        call    it_80274C88
        .endif
        set_flag 0x10
        lfs     %f0, 0x2C(%r29)
        stfs    %f0, 0xDE4(%r30)
        .endm

# The slide start; \air picks the states 7 and 8 over 5 and 6.
        .macro  slide_start air
        frame   48
        call    it_8026B3A8
        call    it_80275474
        call    it_80275414
        lwz     %r3, it_804D6D28 - 0x804DB6A0(%r13)
        lwz     %r0, 0x30(%r3)
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, UNSIGNED_BIAS(%r2)
        fsubs   %f1, %f0, %f1
        call    it_80275158
        li      %r0, 0
        stw     %r0, 0xD5C(%r30)
        lfs     %f0, 0x24(%r29)
        stfs    %f0, 0xDD8(%r30)
        lfs     %f0, 0x30(%r29)
        stfs    %f0, 0xDDC(%r30)
        lbz     %r0, 0xDEC(%r30)
        andi.   %r0, %r0, 0xEF
        stb     %r0, 0xDEC(%r30)
        lfs     %f1, 0x40(%r30)
        fabs    %f0, %f1
        lfs     %f2, 0x04(%r29)
        fcmpo   %cr0, %f0, %f2
        ble     3f
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, MINUS_ONE(%r2)
        b       2f
1:      lfs     %f0, ONE(%r2)
2:      stfs    %f0, 0x40(%r30)
        lfs     %f0, 0x40(%r30)
        lfs     %f1, 0x04(%r29)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
3:      call    it_80272980
        lfs     %f0, 0x40(%r30)
        fabs    %f0, %f0
        lfs     %f1, 0x08(%r29)
        fcmpo   %cr0, %f0, %f1
        bge     5f
        mr      %r3, %r31
        li      %r4, 6 + 2 * \air
        li      %r5, 2
        bl      Item_80268E5C
        call    it_8026B390
        .if     \air == 0
        call    it_802754D4
        .endif
        b       6f
5:      mr      %r3, %r31
        li      %r4, 5 + 2 * \air
        li      %r5, 2
        bl      Item_80268E5C
6:      call    it_80274CAC
        lis     %r3, 0x8029
        addi    %r3, %r3, -0x3098
        stw     %r3, 0xD30(%r30)
        unframe 48
        .endm

        .text
        .globl  it_8028BA2C, it_8028BAD8, it_8028BC2C, it_8028C3A8, it_8028C898, it_8028CD3C, it_8028CE1C

it_8028BA2C:
        frame   32, 30
        addi    %r4, %r30, 0xC0C
        bl      it_80275D5C
        lfs     %f1, 0x40(%r30)
        fabs    %f1, %f1
        lwz     %r4, 0xC4(%r30)
        lwz     %r4, 4(%r4)
        lfs     %f0, 0x08(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x48(%r30)
        stfs    %f0, 0x44(%r30)
        stfs    %f0, 0x40(%r30)
        call    it_80277040
        cmpwi   %r3, 0
        beq     1f
        call    it_8028CB24
        b       3f
1:      call    it_8028BE54
        b       3f
2:      call    it_8028C3A8
3:      unframe 32, 30

        at      0x8028BAD8
it_8028BAD8:
        frame   32
        lwz     %r0, 0xCA0(%r30)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f1, SIGNED_BIAS(%r2)
        fsubs   %f0, %f0, %f1
        lfs     %f1, 0x14(%r29)
        fmuls   %f2, %f0, %f1
        by_state 1f, 2f, 3f
1:      lfs     %f0, 0xCCC(%r30)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f2
        stfs    %f0, 0x40(%r30)
        set_flag 0x20
        b       3f
2:      lfs     %f0, 0xCCC(%r30)
        fneg    %f0, %f0
        lfs     %f1, 0x40(%r30)
        fmadds  %f0, %f0, %f2, %f1
        stfs    %f0, 0x40(%r30)
        set_flag 0x20
3:      call    it_8027236C
        call    it_802756D0
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     4f
        call    it_8028C898
        b       5f
4:      call    it_8028C3A8
5:      set_flag 0x40
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027570C
        unframe 32

        at      0x8028BC2C
it_8028BC2C:
        frame   40
        by_state 1f, 3f, 4f
1:      lfs     %f0, 0x1C(%r29)
        lfs     %f1, 0xCD0(%r30)
        fneg    %f1, %f1
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x40(%r30)
        call    it_802723FC
        set_flag 0x20
        lwz     %r0, 0xC0(%r30)
        cmpwi   %r0, 1
        bne     2f
        call    it_8028C898
        b       4f
2:      call    it_8028C3A8
        b       4f
3:      knock_up 1
        set_flag 0x20
4:      call    it_802756D0
        set_flag 0x40
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027570C
        unframe 40

        at      0x8028C3A8
it_8028C3A8:
        slide_start 0

        at      0x8028C898
it_8028C898:
        slide_start 1

        at      0x8028CD3C
it_8028CD3C:
        frame   40, 29
        knock_up 0
        li      %r3, 0
        unframe 40, 29

        at      0x8028CE1C
it_8028CE1C:
        frame   40, 29
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 3
        beq     1f
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 4
        beq     1f
        lwz     %r4, 0x24(%r30)
        addi    %r4, %r4, -5
        cmplwi  %r4, 3
        bgt     2f
        knock_up 0
        b       2f
1:      call    itColl_BounceOffVictim
2:      li      %r3, 0
        unframe 40, 29
        .if     . - it_8028CE1C > 0x8028CF2C - 0x8028CE1C
        .error  "the shield hit runs into the next function"
        .endif
