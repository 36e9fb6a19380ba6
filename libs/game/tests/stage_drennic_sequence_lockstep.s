# The ship stage's background sequence (on-init, per-frame process) and its
# map-data parameter switch at their guest addresses, written from their
# steps; callees are host stand-ins and the constants lie after the code.
        .text
        .set    BASE, 0x80204428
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
        # flag bit of the byte at r30 + 0xE0, set or cleared
        .macro  flag_set mask
        lbz     %r0, 0xE0(%r30)
        ori     %r0, %r0, \mask
        stb     %r0, 0xE0(%r30)
        .endm
        .macro  flag_clear mask
        lbz     %r0, 0xE0(%r30)
        andi.   %r0, %r0, 0xFF ^ \mask
        stb     %r0, 0xE0(%r30)
        .endm
        # when the frame passed a threshold of the table \tbl (\n of them)
        # go on, else to \skip
        .macro  group tbl, n, skip
        lis     %r3, \tbl@ha
        addi    %r3, %r3, \tbl@l
        li      %r4, \n
        bl      .Lcrosses
        cmpwi   %r3, 0
        beq     \skip
        .endm
        .macro  slot_sound id
        mr      %r3, %r30
        li      %r4, 0
        lis     %r5, (\id)@h
        ori     %r5, %r5, (\id)@l
        bl      Ground_801C5440
        .endm
        .macro  effect id
        lis     %r3, (\id)@h
        ori     %r3, %r3, (\id)@l
        bl      Ground_801C53EC
        .endm

# On-init: r31 GObj, r30 record.
        .globl  grDrennic_80204428
grDrennic_80204428:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        .irp    n, 4, 14, 16, 17, 18, 19, 21
        mr      %r3, %r31
        li      %r4, \n
        bl      Ground_801C3FA4
        .if     \n == 4
        stw     %r3, 0xC4(%r30)
        .elseif \n == 14
        stw     %r3, 0xC8(%r30)
        .elseif \n == 21
        stw     %r3, 0xDC(%r30)
        .else
        stw     %r3, 0xCC + 4 * (\n - 16)(%r30)
        .endif
        .endr
        .irp    mask, 0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02
        flag_clear \mask
        .endr
        lconst  lfs, %f0, k_zero
        stfs    %f0, 0xE4(%r30)
        slot_sound 439235
        li      %r3, 2
        bl      mpLib_80057BC0
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        to      0x8020454C
# The process: r31 GObj, r30 record, r29 a joint or light, r28 m or the
# animation state, r27 out; f31 the current frame.
        .globl  grDrennic_8020454C
grDrennic_8020454C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -88(%r1)
        stfd    %f31, 80(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        stw     %r28, 64(%r1)
        stw     %r27, 60(%r1)
        mr      %r31, %r3
        lwz     %r30, 44(%r3)
        li      %r28, 0
.Ljoint:
        slwi    %r0, %r28, 2
        addi    %r3, %r30, 0xC4
        lwzx    %r29, %r3, %r0
        cmpwi   %r29, 0
        beq     .Lnext
        mr      %r3, %r29
        li      %r4, 0
        addi    %r5, %r1, 0x1C
        bl      lb_8000B1CC
        li      %r27, 0
        lfs     %f1, 0x24(%r1)
        lconst  lfd, %f0, k_thousand
        fcmpo   %cr0, %f1, %f0
        blt     1f
        lfs     %f1, 0x24(%r1)
        lconst  lfd, %f0, k_minus_sixty_thousand
        fcmpo   %cr0, %f1, %f0
        bgt     1f
        li      %r27, 1
1:      mr      %r3, %r29
        bl      TUL_JObjGetFlags
        andi.   %r0, %r3, 0x10
        beq     2f
        cmpwi   %r27, 0
        bne     .Lnext
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjClearFlagsAll
        b       .Lnext
2:      cmpwi   %r27, 0
        beq     .Lnext
        mr      %r3, %r29
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
.Lnext: addi    %r28, %r28, 1
        cmpwi   %r28, 7
        blt     .Ljoint

        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C84A4
        cmpwi   %r3, 0
        beq     .Lframe
        bl      Ground_801C498C
        cmpwi   %r3, 0
        beq     .Lframe
        lwz     %r29, 40(%r3)
3:      cmpwi   %r29, 0
        beq     .Lframe
        lwz     %r3, 0x48(%r29)
        cmpwi   %r3, 0
        beq     4f
        lwz     %r3, 0x48(%r29)
        lconst  lfs, %f1, k_zero
        bl      TUL_AObjReqAnim
4:      .irp    off, 0x18, 0x1C
        lwz     %r3, \off(%r29)
        cmpwi   %r3, 0
        beq     5f
        lwz     %r3, \off(%r29)
        li      %r4, 12
        li      %r5, 0
        ori     %r5, %r5, 0xFFFF
        la      %r6, 0x8036410C
        li      %r7, 1
        lconst  lfs, %f1, k_zero
        creqv   6, 6, 6
        bl      TUL_ForeachAnim
5:
        .endr
        lwz     %r29, 0x0C(%r29)
        b       3b

.Lframe:
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C8318
        cmpwi   %r3, 0
        beq     .Lvariant
        lfs     %f31, 4(%r3)
        group   t1, 4, 6f
        effect  440005
6:      group   t2, 4, 6f
        effect  440006
6:      group   t3, 3, 6f
        flag_set 0x02
6:      group   t4, 10, 6f
        effect  440007
6:      group   t5, 2, 6f
        flag_clear 0x02
6:      group   t6, 1, 6f
        flag_set 0x80
6:      group   t7, 1, 6f
        flag_set 0x40
6:      group   t8, 1, 6f
        slot_sound 439236
        flag_set 0x20
        li      %r3, 2
        bl      mpJointListAdd
6:      group   t9, 1, 6f
        slot_sound 439235
        flag_clear 0x80
        flag_clear 0x40
        flag_clear 0x20
        li      %r3, 2
        bl      mpLib_80057BC0
6:      group   t10, 1, 6f
        flag_set 0x10
6:      group   t11, 1, 6f
        flag_set 0x08
6:      group   t12, 1, 6f
        flag_set 0x04
6:      group   t13, 1, 6f
        flag_clear 0x10
        flag_clear 0x08
        flag_clear 0x04
6:      stfs    %f31, 0xE4(%r30)
.Lvariant:
        lbz     %r0, 0xE0(%r30)
        li      %r3, 1
        andi.   %r0, %r0, 0x20
        beq     7f
        li      %r3, 2
7:      bl      lbAudioAx_80024D78
        mr      %r3, %r31
        bl      grDrennic_80204B88
        lwz     %r0, 92(%r1)
        lfd     %f31, 80(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        lwz     %r28, 64(%r1)
        lwz     %r27, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 88
        blr

# r3 := 1 when the frame (f31) passed one of the r4 singles at r3 since the
# frame kept at r30 + 0xE4, else 0; a leaf of the process.
.Lcrosses:
        mtctr   %r4
1:      lfs     %f0, 0(%r3)
        addi    %r3, %r3, 4
        fcmpo   %cr0, %f31, %f0
        blt     2f
        bun     2f
        lfs     %f1, 0xE4(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     2f
        li      %r3, 1
        blr
2:      bdnz    1b
        li      %r3, 0
        blr

        to      0x80204B88
# The parameter switch: r30 record, r11 its flag byte, r12 the state kept,
# r4 the state applied, set after the last call (the value sets at
# r1+0x10..0x1F leave room for two saved words only).
        .globl  grDrennic_80204B88
grDrennic_80204B88:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r30, 32(%r1)
        lwz     %r30, 44(%r3)
        lbz     %r11, 0xE0(%r30)
        rlwinm  %r12, %r11, 1, 30, 30
        lbz     %r0, 0xE1(%r30)
        rlwimi  %r12, %r0, 25, 31, 31
        andi.   %r0, %r11, 0x20
        beq     1f
        cmpwi   %r12, 1
        beq     .Lsout
        lis     %r3, 0x804DB7D8@ha
        lwz     %r0, 0x804DB7D8@l(%r3)
        stw     %r0, 0x1C(%r1)
        .irp    s, Ground_801C052C, Ground_801C05D4, Ground_801C0544, Ground_801C058C, Ground_801C05EC, Ground_801C05A4, Ground_801C055C, Ground_801C05BC, Ground_801C0574
        addi    %r3, %r1, 0x1C
        bl      \s
        .endr
        li      %r4, 1
        b       .Lstate
1:      andi.   %r0, %r11, 0x02
        beq     2f
        cmpwi   %r12, 2
        beq     .Lsout
        lis     %r3, 0x804DB7DC@ha
        lwz     %r0, 0x804DB7DC@l(%r3)
        stw     %r0, 0x18(%r1)
        addi    %r3, %r1, 0x18
        bl      Ground_801C05BC
        li      %r4, 2
        b       .Lstate
2:      cmpwi   %r12, 0
        beq     .Lsout
        lis     %r3, 0x804DB7E0@ha
        lwz     %r0, 0x804DB7E0@l(%r3)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 0x804DB7E4@l(%r3)
        stw     %r0, 0x10(%r1)
        .irp    s, Ground_801C052C, Ground_801C05D4, Ground_801C0544, Ground_801C058C, Ground_801C05EC, Ground_801C05A4
        addi    %r3, %r1, 0x14
        bl      \s
        .endr
        .irp    s, Ground_801C055C, Ground_801C05BC, Ground_801C0574
        addi    %r3, %r1, 0x10
        bl      \s
        .endr
        li      %r4, 0
.Lstate:
        lbz     %r0, 0xE0(%r30)
        rlwimi  %r0, %r4, 31, 31, 31
        stb     %r0, 0xE0(%r30)
        lbz     %r0, 0xE1(%r30)
        rlwimi  %r0, %r4, 7, 24, 24
        stb     %r0, 0xE1(%r30)
.Lsout: lwz     %r0, 44(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        to      0x80204CE0
        .balign 8
k_thousand:             .quad   0x408F400000000000
k_minus_sixty_thousand: .quad   0xC0ED4C0000000000
k_zero:         .long   0
t1:     .float  1033, 1086, 1185, 1238
t2:     .float  1063, 1116, 1215, 1268
t3:     .float  2460, 6440, 9330
t4:     .float  2460, 2747, 3030, 3393, 3727, 6440, 6880, 9330, 9600, 9835
t5:     .float  4070, 7220
t6:     .float  4200
t7:     .float  3800
t8:     .float  4400
t9:     .float  6100
t10:    .float  7210
t11:    .float  6810
t12:    .float  7410
t13:    .float  9200
