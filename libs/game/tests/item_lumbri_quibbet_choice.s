# The two performing creatures written from their steps at their guest
# addresses, for the lockstep test of their ports: the set-ups with their
# release sounds, the state entries without freeze callbacks, the loop
# counter, the weighted choice of the next state (four and five outcomes),
# the final state's removal test, the gravity and collision steps.
        .set    BASE, 0x802D3260

        .include "item_kind_guest.inc"

        .macro  open3 size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        stw     %r31, \size-4(%r1)
        stw     %r30, \size-8(%r1)
        stw     %r29, \size-12(%r1)
        .endm

        .macro  close3 size
        lwz     %r0, \size+4(%r1)
        mtlr    %r0
        lwz     %r31, \size-4(%r1)
        lwz     %r30, \size-8(%r1)
        lwz     %r29, \size-12(%r1)
        addi    %r1, %r1, \size
        blr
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

        .macro  no_freeze_callbacks item
        li      %r0, 0
        stw     %r0, 0xD28(\item)
        stw     %r0, 0xD2C(\item)
        .endm

        .macro  spawned enter, sound
        open2   24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2C(%r31)
        stw     %r0, 0xDB4(%r31)
        stw     %r0, 0xDB0(%r31)
        stw     %r0, 0xDAC(%r31)
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lfs     %f1, 0(%r3)
        mr      %r3, %r30
        bl      it_80279CDC
        mr      %r3, %r30
        bl      \enter
        mr      %r3, %r31
        li      %r4, \sound
        li      %r5, 127
        li      %r6, 64
        bl      Item_8026AE84
        close2  24
        .endm

        .macro  forget
        small_open
        bl      it_8026B894
        small_close
        .endm

        .macro  loop_anim choose
        open2   24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0xE34(%r31)
        subi    %r0, %r3, 1
        stw     %r0, 0xE34(%r31)
        lwz     %r0, 0xE34(%r31)
        cmpwi   %r0, 1
        blt     1f
        mr      %r3, %r30
        lwz     %r4, 0xD0(%r31)
        bl      Item_80268D34
        b       9f
1:      mr      %r3, %r30
        bl      \choose
9:      li      %r3, 0
        close2  24
        .endm

        .macro  gravity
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
        .endm

        .macro  stand empty
        small_open
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xC0(%r4)
        cmplwi  %r0, 1
        lis     %r4, \empty@ha
        addi    %r4, %r4, \empty@l
        bne     1f
        bl      it_8026E15C
        b       2f
1:      bl      it_8026D62C
2:      li      %r3, 0
        small_close
        .endm

        # One weight more: r0 = running sum; below it gives the state.
        .macro  weight offset, state
        lwz     %r5, \offset(%r29)
        add     %r0, %r0, %r5
        cmpw    %r3, %r0
        li      %r4, \state
        blt     9f
        .endm

        .macro  choose_start
        open3   40
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0xC4(%r31)
        lwz     %r29, 4(%r4)
        lwz     %r3, 0x08(%r29)
        bl      TUL_Randi
        lwz     %r0, 0x0C(%r29)
        cmpw    %r3, %r0
        li      %r4, 2
        blt     9f
        .endm

        .macro  choose_end last
        li      %r4, \last
9:      mr      %r3, %r30
        li      %r5, 2
        bl      Item_80268E5C
        no_freeze_callbacks %r31
        close3  40
        .endm

        .macro  final_anim
        open2   24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r30
        lwz     %r4, 0xD0(%r31)
        bl      Item_80268D34
1:      lwz     %r0, 0xDAC(%r31)
        cmpwi   %r0, 0
        li      %r3, 0
        beq     2f
        li      %r3, 1
2:      close2  24
        .endm

        .macro  enter0
        open2   32
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        bl      it_802762BC
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        no_freeze_callbacks %r31
        lwz     %r3, 0xC4(%r31)
        lwz     %r3, 4(%r3)
        lwz     %r0, 4(%r3)
        stw     %r0, 0xE34(%r31)
        close2  32
        .endm

        .macro  grow
        small_open
        bl      it_80279FF8
        li      %r3, 0
        small_close
        .endm

        .macro  fall_end
        open2   24
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        bl      it_8027A09C
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r30
        bl      it_80273454
        mr      %r3, %r30
        li      %r4, 1
        li      %r5, 2
        bl      Item_80268E5C
        no_freeze_callbacks %r31
1:      close2  24
        .endm

        .macro  landing empty
        small_open
        lis     %r4, \empty@ha
        addi    %r4, %r4, \empty@l
        bl      it_8027A118
        small_close
        .endm

        .text
        .set    LUMBRI_EMPTY, 0x802D32D8
        at      0x802D3260
        spawned it_802D3590, 10026
        at      0x802D32D8
        blr
        at      0x802D32DC
        forget
        at      0x802D32FC
        loop_anim it_802D33F8
        at      0x802D3370
        gravity
        at      0x802D33AC
        stand   LUMBRI_EMPTY
        at      0x802D33F8
        choose_start
        weight  0x10, 3
        weight  0x14, 4
        choose_end 5
        at      0x802D34A4
        final_anim
        at      0x802D3508
        gravity
        at      0x802D3544
        stand   LUMBRI_EMPTY
        at      0x802D3590
        enter0
        at      0x802D3600
        grow
        at      0x802D3624
        fall_end
        at      0x802D3688
        landing LUMBRI_EMPTY

        .set    QUIBBET_EMPTY, 0x802D3728
        at      0x802D36B0
        spawned it_802D39F8, 10028
        at      0x802D3728
        blr
        at      0x802D372C
        forget
        at      0x802D374C
        loop_anim it_802D3848
        at      0x802D37C0
        gravity
        at      0x802D37FC
        stand   QUIBBET_EMPTY
        at      0x802D3848
        choose_start
        weight  0x10, 3
        weight  0x14, 4
        weight  0x18, 5
        choose_end 6
        at      0x802D390C
        final_anim
        at      0x802D3970
        gravity
        at      0x802D39AC
        stand   QUIBBET_EMPTY
        at      0x802D39F8
        enter0
        at      0x802D3A68
        grow
        at      0x802D3A8C
        fall_end
        at      0x802D3AF0
        landing QUIBBET_EMPTY
