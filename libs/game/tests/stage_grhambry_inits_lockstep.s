# The hambry stage's on-inits of scenery D, the lift, the visitor and the
# drop-in at their guest addresses, written from their steps; callees are
# host stand-ins. The constants 0.0 and 10.0 lie in the small-data area at
# r2 - 0x2400.
        .globl  grHambry_801F30F0, grHambry_801F3154, grHambry_801F37FC, grHambry_801F3C40
        .text
        .set    BASE, 0x801F30F0
        .set    SDA, 0x804DB6A0
        .include "item_kind_guest.inc"
        .set    K_ZERO, -0x2400
        .set    K_10, -0x23FC
start:

        .macro  save
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stmw    %r26, 8(%r1)
        .endm

        .macro  restore
        lwz     %r0, 36(%r1)
        mtlr    %r0
        lmw     %r26, 8(%r1)
        addi    %r1, %r1, 32
        blr
        .endm

# ground byte +0x11's three-bit field := value
        .macro  draw_field value
        lbz     %r0, 0x11(%r30)
        li      %r3, \value
        rlwimi  %r0, %r3, 5, 24, 26
        stb     %r0, 0x11(%r30)
        .endm

        .macro  set_bit_5
        lbz     %r0, 0x10(%r30)
        ori     %r0, %r0, 0x04
        stb     %r0, 0x10(%r30)
        .endm

        at      0x801F30F0
grHambry_801F30F0:
        save
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lbz     %r0, 0x10(%r30)
        rlwinm  %r0, %r0, 0, 27, 25
        stb     %r0, 0x10(%r30)
        lwz     %r4, 0x14(%r30)
        li      %r5, 0
        bl      grAnime_801C8138
        draw_field 2
        restore

        at      0x801F3154
grHambry_801F3154:
        save
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r27, yakumono_param-SDA(%r13)
        li      %r4, 4
        bl      Ground_801C3FA4
        mr      %r28, %r3
        mr      %r3, %r29
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        li      %r6, 0
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ZERO(%r2)
        bl      grAnime_801C7FF8
        lbz     %r0, 0xC5(%r30)
        rlwinm  %r0, %r0, 0, 25, 31
        stb     %r0, 0xC5(%r30)
        lwz     %r26, 0x0C(%r27)
        lwz     %r3, 0x10(%r27)
        cmpwi   %r3, 0
        beq     1f
        bl      TUL_Randi
        add     %r26, %r26, %r3
1:      stw     %r26, 0xC8(%r30)
        cmplwi  %r28, 0
        bne     2f
        lis     %r3, 0x804D46E8@ha
        addi    %r3, %r3, 0x804D46E8@l
        li      %r4, 1006
        lis     %r5, 0x804D46F0@ha
        addi    %r5, %r5, 0x804D46F0@l
        bl      __assert
2:      lfs     %f0, 0x3C(%r28)
        stfs    %f0, 0xCC(%r30)
        lfs     %f0, 0xCC(%r30)
        lfs     %f1, K_10(%r2)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0xCC(%r30)
        lfs     %f0, 0xCC(%r30)
        stfs    %f0, 0xD4(%r30)
        stfs    %f0, 0xD0(%r30)
        li      %r0, 0
        stb     %r0, 0xC4(%r30)
        set_bit_5
        draw_field 1
        restore

        at      0x801F37FC
grHambry_801F37FC:
        save
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        mr      %r3, %r29
        lwz     %r4, 0x14(%r30)
        bl      Ground_InitMapColl
        lwz     %r3, yakumono_param-SDA(%r13)
        lwz     %r0, 0x34(%r3)
        stw     %r0, 0xC8(%r30)
        li      %r0, 0
        li      %r3, 255
        stb     %r0, 0xC4(%r30)
        stb     %r3, 0xC5(%r30)
        stw     %r0, 0xCC(%r30)
        stb     %r0, 0xC6(%r30)
        stw     %r0, 0xD0(%r30)
        stb     %r0, 0xC7(%r30)
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r3, 4
        bl      mpLib_80057BC0
        set_bit_5
        restore

        at      0x801F3C40
grHambry_801F3C40:
        save
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r27, yakumono_param-SDA(%r13)
        draw_field 1
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r0, 0
        stb     %r0, 0xC4(%r30)
        lwz     %r26, 0x00(%r27)
        lwz     %r3, 0x04(%r27)
        cmpwi   %r3, 0
        beq     1f
        bl      TUL_Randi
        add     %r26, %r26, %r3
1:      stw     %r26, 0xC8(%r30)
        li      %r0, 0
        stb     %r0, 0xC5(%r30)
        restore
        at      0x801F3CC0
