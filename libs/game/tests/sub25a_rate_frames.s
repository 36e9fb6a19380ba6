# The animation rate setters and the two frame queries at their guest
# addresses, written from their steps; gaps filled with blr.
        .text
        .globl  ftAnim_8006F0FC, ftAnim_SetAnimRate, ftAnim_8006F3DC, ftAnim_8006F484

        .macro  fill_to offset
        .rept   (\offset - (. - ftAnim_8006F0FC)) / 4
        blr
        .endr
        .endm

        # set-rate(r3 joint, f31 rate)
        .macro  set_rate
        li      %r4, 6
        li      %r5, 0
        ori     %r5, %r5, 0xFB7F
        lis     %r6, TUL_AObjSetRate@ha
        addi    %r6, %r6, TUL_AObjSetRate@l
        li      %r7, 1
        fmr     %f1, %f31
        creqv   6, 6, 6
        bl      TUL_ForeachAnim
        .endm

        # both trees, then the rounded rate; r3 GObj, r31 Fighter, f31 rate
        .macro  both_trees
        lwz     %r3, 0x28(%r3)
        set_rate
        lwz     %r3, 0x8AC(%r31)
        set_rate
        frsp    %f0, %f31
        stfs    %f0, 0x89C(%r31)
        .endm

        .macro  open_frame size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stfd    %f31, \size-8(%r1)
        stw     %r31, \size-12(%r1)
        fmr     %f31, %f1
        lwz     %r31, 0x2C(%r3)
        .endm

        .macro  close_frame size
        lwz     %r0, \size+4(%r1)
        lfd     %f31, \size-8(%r1)
        lwz     %r31, \size-12(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

ftAnim_8006F0FC:
        open_frame 48
        both_trees
        close_frame 48
        fill_to 0x94

ftAnim_SetAnimRate:
        open_frame 56
        lbz     %r0, 0x2223(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     1f
        frsp    %f0, %f31
        stfs    %f0, 0x8A0(%r31)
        b       2f
1:      both_trees
2:      close_frame 56
        fill_to 0x2E0

ftAnim_8006F3DC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r5, 0x2C(%r3)
        lfs     %f2, -30532(%r2)
        lfs     %f0, 0x8A4(%r5)
        fcmpu   %cr0, %f2, %f0
        beq     1f
        lwz     %r3, 0x8AC(%r5)
        bl      lbGetJObjCurrFrame
        b       9f
1:      lwz     %r6, 4(%r5)
        lwz     %r7, -0x515C(%r13)
        slwi    %r6, %r6, 2
        lwzx    %r7, %r7, %r6
        lwz     %r8, 8(%r7)
        cmplwi  %r8, 0
        beq     9f
        li      %r9, 0
        lwz     %r10, 0x5E8(%r5)
2:      slwi    %r11, %r9, 4
        add     %r11, %r10, %r11
        lbz     %r0, 8(%r11)
        andi.   %r12, %r0, 0x40
        beq     3f
        andi.   %r12, %r0, 0x80
        bne     3f
        andi.   %r12, %r0, 0x04
        bne     3f
        lwz     %r12, 0(%r11)
        lwz     %r12, 0x7C(%r12)
        cmplwi  %r12, 0
        beq     3f
        lfs     %f1, 4(%r12)
        b       9f
3:      addi    %r9, %r9, 1
        cmplw   %r9, %r8
        blt     2b
9:      lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        fill_to 0x388

ftAnim_8006F484:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        lwz     %r5, 0x2C(%r3)
        lwz     %r3, 0x28(%r3)
        lfs     %f0, 0x8A4(%r5)
        lis     %r6, zero@ha
        lfs     %f2, zero@l(%r6)
        fcmpu   %cr0, %f0, %f2
        beq     1f
        lwz     %r3, 0x8AC(%r5)
1:      bl      lbGetJObjEndFrame
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
zero:   .long   0
        fill_to 0x3CC
