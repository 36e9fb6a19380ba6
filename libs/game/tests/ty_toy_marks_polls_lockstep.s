# The category sizes, the category marks and six pad polls at their guest
# addresses, written from their steps: the sizes' jump to one of nine case
# blocks, each asking the setting; the marks' category test by the integer
# conversion and their store choices; the polls' port blocks, each with a
# call of its own, and the stick tests.
        .globl  Toy_80304B94
        .globl  Toy_80305918
        .globl  Toy_80305B88
        .globl  Toy_80305D00
        .globl  Toy_80305C44
        .globl  Toy_80305DB0
        .globl  Toy_80305EB4
        .globl  Toy_80305FB8
        .text

Toy_80304B94:
        mflr    %r0
        cmplwi  %r3, 8
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bgt     sizes_done
        lis     %r12, 0x803FE25C@ha
        slwi    %r0, %r3, 2
        addi    %r12, %r12, 0x803FE25C@l
        lwzx    %r0, %r12, %r0
        mtctr   %r0
        bctr
sizes_done:
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        # The case blocks from +0x40, 0x18 bytes apart; the third one's
        # count depends on the setting.
        .macro  size_case block, count
        .org    0x40 + 0x18 * \block
        bl      lbLang_IsSettingJP
        cmpwi   %r3, 0
        li      %r3, \count
        b       sizes_done
        .endm
        size_case 0, 4
        size_case 1, 10
        .org    0x40 + 0x18 * 2
        bl      lbLang_IsSettingJP
        cmpwi   %r3, 0
        li      %r3, 16
        beq     sizes_done
        li      %r3, 17
        b       sizes_done
        size_case 3, 23
        size_case 4, 12
        size_case 5, 72
        size_case 6, 27
        size_case 7, 126
        size_case 8, 2

        # The store choice of the trophy states (working copy in r26): r3.
        .macro  choose_states
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     working\@
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        beq     working\@
        bl      gmMainLib_GetTrophyFlags
        b       chosen\@
working\@:
        mr      %r3, %r26
chosen\@:
        .endm

        # The same for the category flags.
        .macro  choose_flags
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     working\@
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        beq     working\@
        bl      gmMainLib_GetTrophyCategoryFlags
        b       chosen\@
working\@:
        addi    %r3, %r28, 0x19A
chosen\@:
        .endm

        .org    0x80305918 - 0x80304B94
Toy_80305918:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stfd    %f31, 72(%r1)
        stmw    %r22, 32(%r1)
        mr      %r31, %r3
        extsb   %r0, %r3
        lis     %r28, 0x804A
        addi    %r28, %r28, 0x26B8
        mr      %r23, %r4
        mr      %r24, %r5
        cmpwi   %r0, 8
        beq     marks_done
        lfd     %f31, -7440(%r2)
        addi    %r26, %r28, 0x19E
        xoris   %r29, %r0, 0x8000
        lis     %r30, 0x4330
        li      %r25, 0
        li      %r27, 0
mark_trophy:
        lwz     %r22, -18412(%r13)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     mark_available
        b       2f
1:      cmpw    %r0, %r25
        beq     mark_next
        addi    %r22, %r22, 2
2:      lha     %r0, 0(%r22)
        cmpwi   %r0, -1
        bne     1b
mark_available:
        mr      %r3, %r25
        li      %r4, 6
        bl      Toy_803060BC
        stw     %r29, 28(%r1)
        stw     %r30, 24(%r1)
        lfd     %f0, 24(%r1)
        fsubs   %f0, %f0, %f31
        fcmpu   %cr0, %f0, %f1
        bne     mark_next
        cmpwi   %r23, 0
        beq     mark_set
        choose_states
        mr      %r22, %r3
        choose_states
        lhzx    %r0, %r3, %r27
        andi.   %r4, %r0, 0x4000
        beq     mark_next
        xori    %r0, %r0, 0x4000
        sthx    %r0, %r22, %r27
        b       mark_next
mark_set:
        choose_states
        lhzx    %r0, %r3, %r27
        ori     %r0, %r0, 0x4000
        sthx    %r0, %r3, %r27
mark_next:
        addi    %r25, %r25, 1
        addi    %r27, %r27, 2
        cmpwi   %r25, 293
        blt     mark_trophy
        li      %r30, 1
        slw     %r30, %r30, %r31
        cmpwi   %r23, 0
        beq     flags_set
        cmpwi   %r24, 0
        beq     flags_clear
        lhz     %r0, 0x19C(%r28)
        and.    %r3, %r0, %r30
        beq     marks_done
        xor     %r0, %r0, %r30
        sth     %r0, 0x19C(%r28)
        b       marks_done
flags_clear:
        choose_flags
        lhz     %r0, 0(%r3)
        and.    %r4, %r0, %r30
        beq     marks_done
        xor     %r0, %r0, %r30
        sth     %r0, 0(%r3)
        b       marks_done
flags_set:
        cmpwi   %r24, 0
        beq     flags_set_chosen
        lhz     %r0, 0x19C(%r28)
        or      %r0, %r0, %r30
        sth     %r0, 0x19C(%r28)
        b       marks_done
flags_set_chosen:
        choose_flags
        lhz     %r0, 0(%r3)
        or      %r0, %r0, %r30
        sth     %r0, 0(%r3)
marks_done:
        lmw     %r22, 32(%r1)
        lfd     %f31, 72(%r1)
        lwz     %r0, 84(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        .org    0x80305B88 - 0x80304B94
Toy_80305B88:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lis     %r0, 0x804C
        ori     %r0, %r0, 0x20BC
        .irp    port, 0, 1, 2, 3
        li      %r4, 68 * \port
        add     %r3, %r0, %r4
        lwz     %r31, 8(%r3)
        cmplwi  %r31, 0
        beq     button_next\port
        li      %r3, \port
        bl      gm_801677E8
        b       buttons_done
button_next\port:
        .endr
buttons_done:
        mr      %r3, %r31
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x80305C44 - 0x80304B94
Toy_80305C44:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lis     %r0, 0x804C
        ori     %r0, %r0, 0x20BC
        .irp    port, 0, 1, 2, 3
        li      %r4, 68 * \port
        add     %r3, %r0, %r4
        lwz     %r31, 0(%r3)
        cmplwi  %r31, 0
        beq     held_next\port
        li      %r3, \port
        bl      gm_801677E8
        b       held_done
held_next\port:
        .endr
held_done:
        mr      %r3, %r31
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x80305D00 - 0x80304B94
Toy_80305D00:
        li      %r3, 0
        lfs     %f2, -7400(%r2)
        lfs     %f0, -7396(%r2)
        lis     %r5, 0x804C
        addi    %r5, %r5, 0x20BC
        .irp    port, 0, 1, 2, 3
        li      %r4, 68 * \port
        add     %r3, %r5, %r4
        lfs     %f1, 0x20(%r3)
        fmr     %f3, %f1
        fcmpu   %cr0, %f1, %f2
        bge     stick_turned\port
        fneg    %f3, %f3
stick_turned\port:
        fcmpu   %cr0, %f3, %f0
        bgtlr
        .endr
        blr

        .org    0x80305DB0 - 0x80304B94
Toy_80305DB0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        .irp    port, 0, 1, 2, 3
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x20BC + 68 * \port
        lfs     %f1, 0x24(%r3)
        fabs    %f0, %f1
        lis     %r4, stick_tenth@ha
        lfs     %f2, stick_tenth@l(%r4)
        fcmpu   %cr0, %f0, %f2
        ble     stick_next\port
        li      %r3, \port
        bl      gm_801677E8
        b       sticks_done
stick_next\port:
        .endr
sticks_done:
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
stick_tenth:
        .float  0.1

        .org    0x80305EB4 - 0x80304B94
Toy_80305EB4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        .irp    port, 0, 1, 2, 3
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x20BC + 68 * \port
        lfs     %f1, 0x28(%r3)
        fabs    %f0, %f1
        lis     %r4, stick_tenth@ha
        lfs     %f2, stick_tenth@l(%r4)
        fcmpu   %cr0, %f0, %f2
        ble     sub_x_next\port
        li      %r3, \port
        bl      gm_801677E8
        b       sub_x_done
sub_x_next\port:
        .endr
sub_x_done:
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        .org    0x80305FB8 - 0x80304B94
Toy_80305FB8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        .irp    port, 0, 1, 2, 3
        lis     %r3, 0x804C
        addi    %r3, %r3, 0x20BC + 68 * \port
        lfs     %f1, 0x2C(%r3)
        fabs    %f0, %f1
        lis     %r4, stick_tenth@ha
        lfs     %f2, stick_tenth@l(%r4)
        fcmpu   %cr0, %f0, %f2
        ble     sub_y_next\port
        li      %r3, \port
        bl      gm_801677E8
        b       sub_y_done
sub_y_next\port:
        .endr
sub_y_done:
        lwz     %r0, 20(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr
