# The sound options' display proc, written from its steps: the show timer
# counting down with the model hidden, then the chosen option's highlight on
# row 0, the slider kept in volume_left while its frame lies inside that
# range's first and last frame (ordered compares: a NaN frame goes right),
# the row marker and joint 11, or, once the menu left, the model freed and
# the description destroyed.
        .text
        .set    PAGE, 0x804A04F0
        .set    HIGHLIGHT, 0x803EEED8
        .set    MARKER, 0x803EEEE4
        .set    OPTION11, 0x803EEEFC
        .set    VOLUME_LEFT, 0x803EEF14
        .macro  find slot, index
        lwz     %r3, 0x28(%r31)
        addi    %r4, %r1, \slot
        li      %r5, \index
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        .endm
        .globl  fn_80249A1C
fn_80249A1C:                            # 0x80249A1C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        mr      %r31, %r3
        lis     %r4, PAGE@ha
        lbz     %r0, PAGE@l(%r4)
        cmplwi  %r0, 20
        bne     leave
        lwz     %r30, 0x2C(%r31)
        lbz     %r3, 0(%r30)
        cmplwi  %r3, 0
        beq     shown
        addi    %r0, %r3, -1
        stb     %r0, 0(%r30)
        lbz     %r0, 0(%r30)
        cmplwi  %r0, 0
        lwz     %r3, 0x28(%r31)
        li      %r4, 0x10
        beq     1f
        bl      TUL_JObjSetFlagsAll
        b       done
1:      bl      TUL_JObjClearFlagsAll
        b       done
shown:
        lwz     %r30, 0x2C(%r31)
        lbz     %r0, 2(%r30)
        cmplwi  %r0, 0
        bne     2f
        lbz     %r0, 1(%r30)
        cmplwi  %r0, 0
        li      %r7, 10
        beq     3f
        li      %r7, 9
3:      lwz     %r3, 0x28(%r31)
        addi    %r4, %r1, 52
        mr      %r5, %r7
        li      %r6, -1
        crclr   6
        bl      lb_80011E24
        lwz     %r3, 52(%r1)
        lis     %r4, HIGHLIGHT@ha
        addi    %r4, %r4, HIGHLIGHT@l
        li      %r5, 0x80
        bl      mn_8022EC18
2:      find    32, 6
        lwz     %r3, 32(%r1)
        bl      mn_8022F298
        lis     %r3, VOLUME_LEFT@ha
        addi    %r3, %r3, VOLUME_LEFT@l
        lfs     %f0, 0(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     right
        lfs     %f0, 4(%r3)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     copy
right:  addi    %r3, %r3, 12
copy:   lwz     %r0, 0(%r3)
        stw     %r0, 40(%r1)
        lwz     %r0, 4(%r3)
        stw     %r0, 44(%r1)
        lwz     %r0, 8(%r3)
        stw     %r0, 48(%r1)
        lwz     %r3, 32(%r1)
        addi    %r4, %r1, 40
        bl      mn_8022ED6C
        find    64, 14
        lbz     %r0, 2(%r30)
        mulli   %r0, %r0, 12
        lis     %r4, MARKER@ha
        addi    %r4, %r4, MARKER@l
        add     %r4, %r4, %r0
        lwz     %r3, 64(%r1)
        bl      mn_8022ED6C
        find    60, 11
        lbz     %r0, 1(%r30)
        mulli   %r0, %r0, 12
        lis     %r4, OPTION11@ha
        addi    %r4, %r4, OPTION11@l
        add     %r4, %r4, %r0
        lwz     %r3, 60(%r1)
        bl      mn_8022ED6C
        b       done
leave:  mr      %r3, %r31
        bl      TUL_GObjFree
        lwz     %r3, 0x2C(%r31)
        lwz     %r3, 4(%r3)
        bl      TUL_SisLib_803A5CC4
done:   lwz     %r0, 92(%r1)
        lwz     %r31, 84(%r1)
        lwz     %r30, 80(%r1)
        addi    %r1, %r1, 88
        mtlr    %r0
        blr
