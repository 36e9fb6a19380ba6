# The ship stage's ship body logic at its guest address, written from its
# steps; callees are host stand-ins and the constants lie after the code.
        .text
        .set    BASE, 0x80205F30
base:
        .macro  to addr
        .if     (. - base) > (\addr - BASE)
        .error  "code runs past \addr"
        .endif
        .rept   (\addr - BASE - (. - base)) / 4
        blr
        .endr
        .endm
        .macro  la reg, addr
        lis     \reg, (\addr)@ha
        addi    \reg, \reg, (\addr)@l
        .endm
        .macro  lconst op, freg, label
        lis     %r12, \label@ha
        \op     \freg, \label@l(%r12)
        .endm
        # yakumono_param (0x804D6A30) from r13
        .macro  param reg
        lwz     \reg, -0x4C70(%r13)
        .endm
        # \reg := the word of the table at \table for the body's slot
        .macro  by_slot reg, table
        lwz     %r0, 0xC8(%r30)
        slwi    %r0, %r0, 2
        la      %r12, \table
        lwzx    \reg, %r12, %r0
        .endm
        # r4 := the carrier joint number of the slot's set
        .macro  carrier
        by_slot %r0, 0x803E5380
        slwi    %r0, %r0, 2
        la      %r12, 0x803E56A0
        lwzx    %r4, %r12, %r0
        .endm
        .macro  report line, cond
        la      %r3, 0x804D47C0
        li      %r4, \line
        la      %r5, \cond
        bl      __assert
        .endm
        .macro  dirty reg
        cmpwi   \reg, 0
        beq     2f
        lwz     %r0, 0x14(\reg)
        andis.  %r11, %r0, 0x0200
        bne     2f
        andis.  %r11, %r0, 0x0080
        bne     1f
        andi.   %r11, %r0, 0x40
        bne     2f
1:      mr      %r3, \reg
        bl      TUL_JObjSetMtxDirtySub
2:
        .endm
        # rotation at \off of the joint in \reg := 0.0 (lines \line, \line + 1)
        .macro  rot_zero reg, off, line, next
        cmpwi   \reg, 0
        bne     1f
        report  \line, 0x804D47C8
1:      lwz     %r0, 0x14(\reg)
        andis.  %r0, %r0, 0x0002
        beq     2f
        report  \next, 0x803E561C
2:      lconst  lfs, %f0, k_zero
        stfs    %f0, \off(\reg)
        dirty   \reg
        .endm
        # V1 := joint 5 of the slot's event (through the vector at \vec)
        # plus the offset of the event's kind, or 0 without an event
        .macro  position vec
        by_slot %r27, 0x803E5368
        cmpwi   %r27, 0
        bne     1f
        lconst  lfs, %f0, k_zero
        stfs    %f0, 0x9C(%r1)
        stfs    %f0, 0x98(%r1)
        stfs    %f0, 0x94(%r1)
        b       2f
1:      lwz     %r28, 44(%r27)
        li      %r3, 5
        bl      Ground_GetMapGObj
        mr      %r3, %r27
        li      %r4, 5
        bl      Ground_801C3FA4
        li      %r4, 0
        addi    %r5, %r1, \vec
        bl      lb_8000B1CC
        lwz     %r0, 0xC8(%r28)
        slwi    %r0, %r0, 2
        la      %r12, 0x803E5374
        lwzx    %r0, %r12, %r0
        mulli   %r0, %r0, 12
        la      %r12, 0x803E5560
        add     %r12, %r12, %r0
        .irp    k, 0, 4, 8
        lfs     %f1, \vec+\k(%r1)
        lfs     %f0, \k(%r12)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x94+\k(%r1)
        .endr
2:
        .endm

# r31 GObj, r30 record, r29 root joint, r28 and r27 by step.
        .globl  grDrennic_80205F30
grDrennic_80205F30:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -200(%r1)
        stw     %r31, 192(%r1)
        stw     %r30, 188(%r1)
        stw     %r29, 184(%r1)
        stw     %r28, 180(%r1)
        stw     %r27, 176(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        lwz     %r29, 40(%r3)
        la      %r3, 0x803B82D0
        .irp    k, 0, 4, 8
        lwz     %r0, \k(%r3)
        stw     %r0, 0x94+\k(%r1)
        lwz     %r0, 12+\k(%r3)
        stw     %r0, 0x88+\k(%r1)
        .endr
        la      %r3, 0x804D6A3C
        lwz     %r0, 0(%r3)
        cmpwi   %r0, 0
        bne     .Lout
        by_slot %r0, 0x803E5368
        cmpwi   %r0, 0
        bne     .Lalive
        .irp    off, 0xE0, 0xE4, 0xE8, 0xEC
        lwz     %r3, \off(%r30)
        cmpwi   %r3, 0
        beq     1f
        bl      Ground_801C4A08
1:
        .endr
        mr      %r3, %r31
        bl      Ground_801C4A08
        b       .Lout
.Lalive:
        by_slot %r0, 0x803E5380
        cmpwi   %r0, 4
        bne     3f
        mr      %r3, %r31
        li      %r4, 1
        bl      Ground_801C3FA4
        mr      %r28, %r3
        rot_zero %r28, 0x24, 681, 682
3:      by_slot %r28, 0x803E5374
        addi    %r0, %r28, -1
        cmplwi  %r0, 7
        blt     .Lplatform
        addi    %r0, %r28, -8
        cmplwi  %r0, 4
        blt     .Lshooter
        b       .Lcount

.Lplatform:
        rot_zero %r29, 0x20, 660, 661
        lwz     %r0, 0xF4(%r30)
        cmplwi  %r0, 0
        bne     .Lplaying
        lwz     %r0, 0xF8(%r30)
        cmpwi   %r0, 0
        ble     .Lstart
        carrier
        mr      %r3, %r31
        bl      Ground_801C3FA4
        mr      %r28, %r3
        rot_zero %r28, 0x24, 681, 682
        b       .Ltick
.Lstart:
        li      %r3, 4
        bl      TUL_Randi
        addi    %r0, %r3, 1
        stw     %r0, 0xF4(%r30)
        lwz     %r3, 44(%r31)
        lwz     %r0, 0xC8(%r3)
        slwi    %r0, %r0, 2
        la      %r12, 0x803E5380
        lwzx    %r11, %r12, %r0
        li      %r27, -1
        cmpwi   %r11, 4
        bne     1f
        li      %r27, 1
        b       2f
1:      addi    %r11, %r11, -1
        cmplwi  %r11, 2
        bgt     2f
        li      %r27, 0
2:      carrier
        lwz     %r0, 0xF4(%r30)
        slwi    %r0, %r0, 3
        slwi    %r5, %r27, 2
        add     %r0, %r0, %r5
        la      %r12, 0x803E5644
        lwzx    %r6, %r12, %r0
        mr      %r3, %r31
        li      %r5, 7
        lis     %r12, k_zero@ha
        lfs     %f1, k_zero@l(%r12)
        lfs     %f2, k_one@l(%r12)
        bl      grAnime_801C8098
.Ltick: lwz     %r3, 0xF8(%r30)
        addi    %r3, %r3, -1
        stw     %r3, 0xF8(%r30)
        b       .Lplace
.Lplaying:
        cmplwi  %r0, 4
        bgt     .Lplace
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C83D0
        cmpwi   %r3, 0
        beq     .Lplace
        li      %r0, 0
        stw     %r0, 0xF4(%r30)
        param   %r3
        lfs     %f0, 0x2C(%r3)
        fctiwz  %f0, %f0
        stfd    %f0, 168(%r1)
        lwz     %r0, 172(%r1)
        stw     %r0, 0xF8(%r30)
.Lplace:
        position 0x64
        cmpwi   %r29, 0
        bne     1f
        report  916, 0x804D47C8
1:      addi    %r4, %r1, 0x94
        cmpwi   %r4, 0
        bne     2f
        report  917, 0x803E5694
2:      .irp    k, 0, 4, 8
        lwz     %r0, 0x94+\k(%r1)
        stw     %r0, 0x38+\k(%r29)
        .endr
        dirty   %r29
        carrier
        mr      %r3, %r31
        bl      Ground_801C3FA4
        li      %r4, 0
        addi    %r5, %r1, 0x94
        bl      lb_8000B1CC
        lwz     %r3, 0xDC(%r30)
        cmpwi   %r3, 0
        beq     1f
        lwz     %r3, 44(%r3)
        cmpwi   %r3, 0
        beq     1f
        .irp    k, 0, 4, 8
        lwz     %r0, 0x94+\k(%r1)
        stw     %r0, 0xE0+\k(%r3)
        .endr
1:      carrier
        mr      %r3, %r31
        bl      Ground_801C3FA4
        mr      %r28, %r3
        cmpwi   %r28, 0
        bne     1f
        report  745, 0x804D47C8
1:      lfs     %f1, 0x24(%r28)
        lwz     %r3, 0xDC(%r30)
        cmpwi   %r3, 0
        beq     .Lcount
        lwz     %r3, 44(%r3)
        cmpwi   %r3, 0
        beq     .Lcount
        stfs    %f1, 0xDC(%r3)
        b       .Lcount

.Lshooter:
        lwz     %r27, 0xF0(%r30)
        li      %r28, 0
        andi.   %r0, %r27, 7
        bne     1f
        li      %r3, 8
        bl      TUL_Randi
        cmpwi   %r3, 0
        bne     1f
        li      %r28, 1
1:      li      %r0, 0
        stw     %r0, 0xFC(%r30)
        cmpwi   %r28, 0
        beq     .Laim
        by_slot %r0, 0x803E5374
        li      %r3, 61
        li      %r4, 229
        cmpwi   %r0, 8
        beq     2f
        li      %r3, 51
        cmpwi   %r0, 9
        beq     2f
        li      %r3, 91
        li      %r4, 259
        cmpwi   %r0, 10
        beq     2f
        li      %r3, 71
        li      %r4, 239
2:      lwz     %r27, 0xF0(%r30)
        cmpw    %r27, %r3
        blt     .Laim
        lwz     %r27, 0xF0(%r30)
        cmpw    %r27, %r4
        bgt     .Laim
        li      %r0, 1
        stw     %r0, 0xFC(%r30)
.Laim:  position 0x50
        lfs     %f1, 0x9C(%r1)
        lconst  lfd, %f0, k_m100
        fcmpo   %cr0, %f1, %f0
        bge     .Lcount
        lfs     %f1, 0x9C(%r1)
        lconst  lfd, %f0, k_m2000
        fcmpo   %cr0, %f1, %f0
        ble     .Lcount
        lwz     %r0, 0xFC(%r30)
        cmpwi   %r0, 0
        beq     .Lcount
        li      %r0, 0
        stw     %r0, 0xFC(%r30)
        li      %r3, 4
        bl      TUL_Randi
        mr      %r27, %r3
        li      %r28, 0
3:      add     %r27, %r27, %r28
        andi.   %r27, %r27, 3
        mr      %r3, %r27
        bl      Player_GetPlayerSlotType
        addi    %r28, %r28, 1
        cmpwi   %r28, 3
        bgt     4f
        cmpwi   %r3, 3
        beq     3b
4:      mr      %r3, %r27
        addi    %r4, %r1, 0x88
        bl      Player_LoadPlayerCoords
        lconst  lfs, %f0, k_zero
        lfs     %f1, 0x88(%r1)
        fcmpo   %cr0, %f1, %f0
        ble     5f
        lfs     %f1, 0x94(%r1)
        fcmpo   %cr0, %f1, %f0
        bgt     .Lfire
5:      lconst  lfs, %f0, k_zero
        lfs     %f1, 0x88(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     .Lcount
        lfs     %f1, 0x94(%r1)
        fcmpo   %cr0, %f1, %f0
        bge     .Lcount
.Lfire: lfs     %f1, 0x8C(%r1)
        lconst  lfs, %f0, k_five
        fadds   %f1, %f1, %f0
        stfs    %f1, 0x8C(%r1)
        lis     %r3, 6
        ori     %r3, %r3, 0xB6C9
        li      %r4, 127
        li      %r5, 64
        bl      lbAudioAx_800237A8
        lwz     %r3, 44(%r31)
        lwz     %r0, 0xC8(%r3)
        slwi    %r0, %r0, 2
        la      %r12, 0x803E5380
        lwzx    %r0, %r12, %r0
        cmpwi   %r0, 4
        bne     6f
        mr      %r3, %r31
        li      %r4, 7
        bl      Ground_801C3FA4
        mr      %r4, %r3
        mr      %r3, %r31
        addi    %r5, %r1, 0x88
        li      %r6, 3
        li      %r7, 0
        param   %r8
        lfs     %f1, 0x34(%r8)
        bl      it_802E7654
        b       7f
6:      lwz     %r0, 0x100(%r30)
        li      %r4, 6
        cmpwi   %r0, 0
        beq     8f
        li      %r4, 5
8:      mr      %r3, %r31
        bl      Ground_801C3FA4
        mr      %r4, %r3
        mr      %r3, %r31
        addi    %r5, %r1, 0x88
        li      %r6, 1
        li      %r7, 0
        param   %r8
        lfs     %f1, 0x34(%r8)
        bl      it_802E7654
        lwz     %r0, 0x100(%r30)
        nor     %r0, %r0, %r0
        clrlwi  %r0, %r0, 31
        stw     %r0, 0x100(%r30)
7:      param   %r3
        lwz     %r4, 0x38(%r3)
        mr      %r3, %r31
        li      %r5, 0
        bl      grMaterial_801C9604
.Lcount:
        lwz     %r3, 0xF0(%r30)
        addi    %r3, %r3, 1
        stw     %r3, 0xF0(%r30)
.Lout:  lwz     %r0, 204(%r1)
        lwz     %r31, 192(%r1)
        lwz     %r30, 188(%r1)
        lwz     %r29, 184(%r1)
        lwz     %r28, 180(%r1)
        lwz     %r27, 176(%r1)
        mtlr    %r0
        addi    %r1, %r1, 200
        blr

        to      0x80206870
        .balign 8
k_m100:         .quad   0xC059000000000000
k_m2000:        .quad   0xC09F400000000000
k_zero:         .long   0x00000000
k_one:          .long   0x3F800000
k_five:         .long   0x40A00000
