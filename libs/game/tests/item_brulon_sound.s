# The landing creature with the repeating sound written from its steps at
# its guest addresses, for the lockstep test of its ports: the set-up, the
# landing and state entries, the script-driven effect hook, the animation
# callback's clean-up, end test and repeating sound, the gravity and the
# collision steps.
        .set    BASE, 0x802CF3E0
        .set    SDA2, 0x804DF9E0
        .set    ONE, 0x804DD440 - SDA2

        .include "item_kind_guest.inc"

        .macro  freeze_callbacks item
        lis     %r3, 0x8006
        addi    %r0, %r3, -0x45C0
        stw     %r0, 0xD28(\item)
        addi    %r0, %r3, -0x453C
        stw     %r0, 0xD2C(\item)
        .endm

        .macro  open2 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        .endm

        .macro  close2 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        addi    %r1, %r1, \size
        blr
        .endm

        .macro  small_open
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        .endm

        .macro  small_close
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
        .endm

        .text
# Set-up.
        at      0x802CF3E0
        open2   48
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_80279C48
        li      %r0, 0
        stw     %r0, 0xDAC(%r31)
        stw     %r0, 0xDB0(%r31)
        stw     %r0, 0xDB4(%r31)
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0(%r3)
        mr      %r3, %r30
        bl      it_80279CDC
        mr      %r3, %r30
        bl      it_802CF744
        close2  48

        at      0x802CF44C
        blr

        at      0x802CF450
        small_open
        bl      it_8026B894
        small_close

# Landing: quake, sound, stop, state 0.
        at      0x802CF470
        open2   32
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r3, 4
        li      %r4, 0
        bl      Camera_RequestQuake
        mr      %r3, %r31
        li      %r4, 9
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        mr      %r3, %r30
        bl      it_80273454
        mr      %r3, %r30
        bl      it_802CF4D4
        close2  32

# State 0: the hook and the countdown.
        at      0x802CF4D4
        open2   24
        lwz     %r31, 0x2C(%r3)
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        lis     %r3, 0x802D
        addi    %r0, %r3, -0x0938
        stw     %r0, 0xD20(%r31)
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lwz     %r0, 4(%r3)
        stw     %r0, 0xE34(%r31)
        close2  24

# State 0 animation: clean-up request, end test, repeating sound.
        at      0x802CF544
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 0x1C(%r1)
        stw     %r30, 0x18(%r1)
        stw     %r29, 0x14(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDB0(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0xDB0(%r31)
        stw     %r0, 0xDB4(%r31)
        mr      %r3, %r30
        bl      efLib_DestroyAll
1:      mr      %r3, %r30
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     2f
        li      %r3, 1
        b       9f
2:      lwz     %r0, 0xDB4(%r31)
        cmpwi   %r0, 0
        bne     3f
        li      %r3, 0
        b       9f
3:      lwz     %r3, 0xE34(%r31)
        subic.  %r0, %r3, 1
        stw     %r0, 0xE34(%r31)
        bne     8f
        lwz     %r3, 0xC4(%r31)
        lwz     %r30, 4(%r3)
        li      %r3, 3
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     4f
        li      %r29, 10050
        b       7f
4:      cmpwi   %r3, 1
        bne     5f
        li      %r29, 10051
        b       7f
5:      cmpwi   %r3, 2
        bne     7f
        li      %r29, 10052
7:      mr      %r3, %r31
        mr      %r4, %r29
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        lwz     %r0, 4(%r30)
        stw     %r0, 0xE34(%r31)
8:      li      %r3, 0
9:      lwz     %r0, 36(%r1)
        mtlr    %r0
        lwz     %r31, 0x1C(%r1)
        lwz     %r30, 0x18(%r1)
        lwz     %r29, 0x14(%r1)
        addi    %r1, %r1, 32
        blr

# State 0 physics: gravity while airborne.
        at      0x802CF640
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmplwi  %r0, 1
        bne     1f
        lwz     %r4, 0xCC(%r4)
        lfs     %f1, 0x10(%r4)
        lfs     %f2, 0x14(%r4)
        bl      it_80272860
1:      small_close

        at      0x802CF67C
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmplwi  %r0, 1
        lis     %r4, 0x802D
        addi    %r4, %r4, -0x0BB4
        bne     1f
        bl      it_8026E248
        b       2f
1:      bl      it_8026D62C
2:      li      %r3, 0
        small_close

# The per-frame hook: the requested effect and its sound.
        at      0x802CF6C8
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stmw    %r30, 24(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r5, 0x28(%r30)
        lfs     %f0, ONE(%r2)
        stfs    %f0, 0x14(%r1)
        li      %r0, 0
        stw     %r0, 0xDAC(%r31)
        li      %r0, 1
        stw     %r0, 0xDB4(%r31)
        li      %r3, 1128
        mr      %r4, %r30
        addi    %r6, %r1, 0x14
        crclr   6
        bl      efSync_Spawn
        mr      %r3, %r31
        li      %r4, 10049
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
1:      lwz     %r0, 36(%r1)
        mtlr    %r0
        lmw     %r30, 24(%r1)
        addi    %r1, %r1, 32
        blr

        at      0x802CF744
        open2   24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        freeze_callbacks %r31
        close2  24

        at      0x802CF7A8
        small_open
        bl      it_80279FF8
        li      %r3, 0
        small_close

        at      0x802CF7CC
        small_open
        bl      it_8027A09C
        small_close

        at      0x802CF7EC
        small_open
        lis     %r4, 0x802D
        addi    %r4, %r4, -0x0B90
        bl      it_8027A118
        small_close
