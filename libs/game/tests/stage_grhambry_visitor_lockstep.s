# The hambry visitor's and drop-in's processes at their guest addresses,
# written from their steps; callees (the visitor's camera-subject step and
# drop-in test among them) are host stand-ins. The constant 50.0 lies in the
# small-data area at r2 - 0x2400.
        .globl  grHambry_801F3894, grHambry_801F3CC8
        .text
        .set    BASE, 0x801F3894
        .set    SDA, 0x804DB6A0
        .include "item_kind_guest.inc"
        .set    K_50, -0x2400
start:

        .macro  sound id
        lis     %r3, \id@ha
        addi    %r3, %r3, \id@l
        bl      Ground_801C53EC
        .endm

        .macro  anim_set value
        mr      %r3, %r31
        lwz     %r4, 0x14(%r30)
        \value
        bl      grAnime_801C8138
        .endm

        .macro  anim_ended fn
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      \fn
        cmpwi   %r3, 0
        .endm

        # a 64-byte frame keeping r\first to r31 at its top
        .macro  save first=24
        stwu    %r1, -64(%r1)
        mflr    %r0
        stw     %r0, 68(%r1)
        stmw    %r\first, 64-4*(32-\first)(%r1)
        .endm

        .macro  restore first=24
        lwz     %r0, 68(%r1)
        mtlr    %r0
        lmw     %r\first, 64-4*(32-\first)(%r1)
        addi    %r1, %r1, 64
        blr
        .endm

        at      0x801F3894
grHambry_801F3894:
        save
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lbz     %r29, 0xC4(%r30)
        lbz     %r28, 0xC5(%r30)
        lwz     %r27, 0x28(%r3)
        lwz     %r26, yakumono_param-SDA(%r13)
        cmplwi  %r29, 0
        beq     v_hidden
        cmplwi  %r29, 1
        beq     v_arriving
        cmplwi  %r29, 2
        beq     v_staying
        cmplwi  %r29, 4
        beq     v_leaving
        b       v_end

v_hidden:
        lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 0
        ble     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xC8(%r30)
        b       v_end
1:      lwz     %r0, 0xCC(%r30)
        li      %r4, 0
        cmplwi  %r0, 0
        beq     2f
        lha     %r4, 0x46(%r26)
2:      lbz     %r0, 0xC6(%r30)
        lha     %r3, 0x44(%r26)
        cmpw    %r0, %r3
        bge     3f
        mr      %r3, %r4
        b       4f
3:      lha     %r3, 0x48(%r26)
4:      cmpwi   %r3, 0
        beq     5f
        bl      TUL_Randi
        cmpwi   %r3, 0
        beq     6f
5:      lwz     %r0, 0x34(%r26)
        stw     %r0, 0xC8(%r30)
        lbz     %r3, 0xC6(%r30)
        addi    %r3, %r3, 1
        stb     %r3, 0xC6(%r30)
        b       v_end
6:      li      %r0, 0
        stb     %r0, 0xC6(%r30)
7:      li      %r3, 3
        bl      TUL_Randi
        cmplw   %r3, %r28
        beq     7b
        mr      %r25, %r3
        cmpwi   %r25, 2
        beq     8f
        bl      grHambry_801F3F10
        cmpwi   %r3, 0
        bne     v_end
8:      stb     %r25, 0xC5(%r30)
        anim_set "slwi %r5, %r25, 2"
        li      %r3, 4
        bl      mpLib_80055E9C
        li      %r3, 4
        bl      mpLib_80057424
        mr      %r3, %r27
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        li      %r3, 4
        bl      mpJointListAdd
        bl      Camera_80029020
        stw     %r3, 0xD0(%r30)
        li      %r0, 0
        stb     %r0, 0xC7(%r30)
        li      %r0, 1
        stb     %r0, 0xC4(%r30)
        b       v_end

v_arriving:
        anim_ended grAnime_801C83D0
        beq     1f
        lwz     %r24, 0x3C(%r26)
        lwz     %r3, 0x40(%r26)
        cmpwi   %r3, 0
        beq     2f
        bl      TUL_Randi
        add     %r24, %r24, %r3
2:      stw     %r24, 0xC8(%r30)
        slwi    %r5, %r28, 2
        addi    %r25, %r5, 1
        anim_set "mr %r5, %r25"
        lwz     %r3, 0xD0(%r30)
        bl      Camera_800290D4
        li      %r0, 0
        stw     %r0, 0xD0(%r30)
        li      %r0, 2
        stb     %r0, 0xC4(%r30)
1:      mr      %r3, %r31
        bl      grHambry_801F3B70
        lbz     %r0, 0xC7(%r30)
        cmplwi  %r0, 1
        bne     v_end
        lbz     %r0, 0xC5(%r30)
        lis     %r3, 460003@ha
        addi    %r3, %r3, 460003@l
        cmplwi  %r0, 0
        bne     3f
        lis     %r3, 460004@ha
        addi    %r3, %r3, 460004@l
        b       4f
3:      cmplwi  %r0, 1
        bne     4f
        lis     %r3, 460000@ha
        addi    %r3, %r3, 460000@l
4:      bl      Ground_801C53EC
6:      lbz     %r3, 0xC7(%r30)
        addi    %r3, %r3, 1
        stb     %r3, 0xC7(%r30)
        b       v_end

v_staying:
        lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 1
        blt     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xC8(%r30)
        b       v_end
1:      anim_ended grAnime_801C84A4
        beq     v_end
        slwi    %r5, %r28, 2
        addi    %r25, %r5, 2
        anim_set "mr %r5, %r25"
        li      %r0, 4
        stb     %r0, 0xC4(%r30)
        b       v_end

v_leaving:
        lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 60
        bge     1f
        addi    %r3, %r3, 1
        stw     %r3, 0xC8(%r30)
        b       v_end
1:      mr      %r3, %r27
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r3, 4
        bl      mpLib_80057BC0
        lwz     %r0, 0x34(%r26)
        stw     %r0, 0xC8(%r30)
        li      %r0, 0
        stb     %r0, 0xC4(%r30)

v_end:  mr      %r3, %r31
        bl      Ground_UpdateMapColl
        li      %r0, 0
        stw     %r0, 0xCC(%r30)
        restore

# the drop-in's gate: open when the visitor is on a kind-2 visit or hidden
        .macro  gate closed
        li      %r3, 5
        bl      Ground_GetMapGObj
        lwz     %r3, 0x2C(%r3)
        lbz     %r0, 0xC5(%r3)
        cmplwi  %r0, 2
        beq     51f
        lbz     %r0, 0xC4(%r3)
        cmplwi  %r0, 0
        bne     \closed
51:
        .endm

# The drop-in's process: joint 2's position at r1+0x1C leaves room for
# r26-r31 above it.
        at      0x801F3CC8
grHambry_801F3CC8:
        save    26
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r27, yakumono_param-SDA(%r13)
        li      %r4, 2
        bl      Ground_801C3FA4
        mr      %r28, %r3
        lbz     %r0, 0xC4(%r30)
        cmplwi  %r0, 0
        beq     d_hidden
        cmplwi  %r0, 1
        beq     d_arriving
        cmplwi  %r0, 2
        beq     d_arrived
        cmplwi  %r0, 3
        beq     d_leaving
        b       d_end

d_hidden:
        lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 1
        blt     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xC8(%r30)
        b       d_end
1:      gate    d_end
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        anim_set "li %r5, 0"
        li      %r0, 0
        stb     %r0, 0xC5(%r30)
        li      %r0, 1
        stb     %r0, 0xC4(%r30)
        b       d_end

d_arriving:
        lbz     %r0, 0xC5(%r30)
        cmplwi  %r0, 0
        bne     2f
        mr      %r3, %r28
        li      %r4, 0
        addi    %r5, %r1, 0x1C
        bl      lb_8000B1CC
        bl      Stage_GetCamBoundsTopOffset
        lfs     %f0, K_50(%r2)
        fadds   %f1, %f0, %f1
        lfs     %f0, 0x20(%r1)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
        li      %r0, 1
        stb     %r0, 0xC5(%r30)
        sound   460001
2:      anim_ended grAnime_801C83D0
        beq     d_end
        li      %r0, 2
        stb     %r0, 0xC4(%r30)
        b       d_end

d_arrived:
        lwz     %r3, 0xC8(%r30)
        cmpwi   %r3, 1
        blt     1f
        subi    %r3, %r3, 1
        stw     %r3, 0xC8(%r30)
        b       d_end
1:      gate    d_end
        anim_set "li %r5, 2"
        li      %r0, 3
        stb     %r0, 0xC4(%r30)
        sound   460002
        li      %r0, 0
        stw     %r0, 0xC8(%r30)
        b       d_end

d_leaving:
        anim_ended grAnime_801C83D0
        beq     1f
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
        li      %r0, 0
        stb     %r0, 0xC4(%r30)
        lwz     %r26, 0x00(%r27)
        lwz     %r3, 0x04(%r27)
        cmpwi   %r3, 0
        beq     2f
        bl      TUL_Randi
        add     %r26, %r26, %r3
2:      stw     %r26, 0xC8(%r30)
1:      lwz     %r3, 0xC8(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xC8(%r30)

d_end:  restore 26
        at      0x801F3F0C
