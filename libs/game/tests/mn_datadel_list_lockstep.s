# The data deletion screen's option list input proc, at its guest address,
# written from its steps: the record kept in the frame, the input lock, back,
# the confirmation window for an option not yet deleted, and the cursor
# moves with their panels and the new description.
        .globl  fn_8024F840
        .text
        .set    BASE, 0x8024F840
        .include "sub24d_guest.inc"

        .set    BOX_X, -512
        .set    BOX_Y, -508
        .set    BOX_Z, -504
        .set    BOX_W, -500
        .set    BOX_H, -496
        .set    SCALE, -492

        # the panel root of the option at the cursor, through the record kept at 8(r1)
        .macro  panel_at_cursor highlighted
        lwz     %r3, 8(%r1)
        lbz     %r4, 0(%r3)
        slwi    %r5, %r4, 2
        lis     %r6, 0x803F
        addi    %r6, %r6, -0x0754       # 0x803EF8AC
        lwzx    %r5, %r6, %r5
        slwi    %r5, %r5, 2
        lwz     %r6, 0x6C68(%r30)
        lwz     %r6, 0x2C(%r6)
        add     %r6, %r6, %r5
        lwz     %r3, 0x10(%r6)
        bl      mn_80231634
        lwz     %r4, 8(%r1)
        lbz     %r4, 0(%r4)
        li      %r5, \highlighted
        li      %r6, 0
        bl      mnDataDel_8024EBC8
        .endm

start:
fn_8024F840:
        enter   96
        stmw    %r29, 84(%r1)
        mr      %r31, %r3
        lis     %r30, 0x804D
        lwz     %r3, 0x6C68(%r30)
        lwz     %r3, 0x2C(%r3)
        stw     %r3, 8(%r1)
        lhz     %r4, 0x6BC8(%r30)
        cmplwi  %r4, 0
        beq     1f
        subi    %r4, %r4, 1
        sth     %r4, 0x6BC8(%r30)
        li      %r0, 0
        sth     %r0, 0x6BCA(%r30)
        stw     %r0, 0x6BCC(%r30)
        b       99f
1:      li      %r3, 4
        bl      mn_80229624
        mr      %r29, %r3
        lis     %r4, 0x804A
        li      %r0, 0
        stw     %r0, 0x04F8(%r4)
        stw     %r29, 0x04FC(%r4)
        andi.   %r0, %r29, 0x20
        beq     2f
        li      %r3, 0
        bl      lbAudioAx_80024030
        lis     %r4, 0x804A
        li      %r0, 0
        stb     %r0, 0x0501(%r4)
        li      %r3, 4
        li      %r4, 5
        li      %r5, 3
        bl      mn_80229894
        b       99f
2:      andi.   %r0, %r29, 0x10
        beq     3f
        lwz     %r3, 8(%r1)
        lbz     %r4, 0(%r3)
        add     %r4, %r3, %r4
        lbz     %r0, 3(%r4)
        cmplwi  %r0, 0
        bne     3f
        li      %r0, 1
        stb     %r0, 1(%r3)
        li      %r0, 0
        stb     %r0, 2(%r3)
        lwz     %r3, 0x7838(%r30)
        bl      TUL_GObjProc_RemoveProc
        mr      %r3, %r31
        lis     %r4, 0x8025
        addi    %r4, %r4, -0x0CE8       # 0x8024F318
        li      %r5, 0
        bl      TUL_GObj_SetupProc
        lbz     %r0, 0x0D(%r3)
        lbz     %r4, 0x783F(%r30)
        rlwimi  %r0, %r4, 4, 26, 27
        stb     %r0, 0x0D(%r3)
        bl      mnDataDel_8024EEC0
        li      %r0, 10
        sth     %r0, 0x6BC8(%r30)
        li      %r3, 0xBC
        li      %r4, 0x7F
        li      %r5, 0x40
        bl      lbAudioAx_800237A8
        b       99f
3:      andi.   %r0, %r29, 0x03
        beq     99f
        li      %r3, 2
        bl      lbAudioAx_80024030
        panel_at_cursor 0
        lwz     %r3, 8(%r1)
        lbz     %r4, 0(%r3)
        andi.   %r0, %r29, 0x01
        beq     4f
        cmplwi  %r4, 0
        bne     5f
        li      %r4, 5
        b       6f
5:      subi    %r4, %r4, 1
        b       6f
4:      cmplwi  %r4, 5
        bne     7f
        li      %r4, 0
        b       6f
7:      addi    %r4, %r4, 1
6:      stb     %r4, 0(%r3)
        panel_at_cursor 1
        lwz     %r3, 0x6C68(%r30)
        lwz     %r3, 0x2C(%r3)
        stw     %r3, 8(%r1)
        lwz     %r3, 0x0C(%r3)
        cmplwi  %r3, 0
        beq     8f
        bl      TUL_SisLib_803A5CC4
8:      lwz     %r3, 8(%r1)
        lbz     %r4, 0(%r3)
        slwi    %r4, %r4, 1
        lis     %r5, 0x803F
        addi    %r5, %r5, -0x0738       # 0x803EF8C8
        lhzx    %r29, %r5, %r4
        lfs     %f1, BOX_X(%r2)
        lfs     %f2, BOX_Y(%r2)
        lfs     %f3, BOX_Z(%r2)
        lfs     %f4, BOX_W(%r2)
        lfs     %f5, BOX_H(%r2)
        li      %r3, 0
        li      %r4, 0
        bl      TUL_SisLib_803A5ACC
        lwz     %r4, 8(%r1)
        stw     %r3, 0x0C(%r4)
        lfs     %f0, SCALE(%r2)
        stfs    %f0, 0x24(%r3)
        stfs    %f0, 0x28(%r3)
        mr      %r4, %r29
        bl      TUL_SisLib_803A6368
99:     lmw     %r29, 84(%r1)
        leave   96
        pad_to  0x8024FBA4
