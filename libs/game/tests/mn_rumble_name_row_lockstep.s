# The rumble menu's name row maker at its guest address, written from its
# steps; callees are host stand-ins.
        .globl  start, mnVibration_CreateNameRow
        .text
        .set    BASE, 0x80248444
        .include "sub24d_guest.inc"

        .set    ROW_MODEL, 0x804A0888
        .set    OFFSET, 0x803EED04
        .set    JFILE, 0x804D4FF4
        .set    JEXPR, 0x804D4FFC
        .set    V, 16

        .macro  need reg, line
        cmplwi  \reg, 0
        bne     need\@
        lis     %r3, JFILE@ha
        addi    %r3, %r3, JFILE@l
        li      %r4, \line
        lis     %r5, JEXPR@ha
        addi    %r5, %r5, JEXPR@l
        bl      __assert
need\@:
        .endm

        # \fd = the u8 in \reg as a single, through sp+56 (the bias, made at the start, at sp+48)
        .macro  to_single fd, reg
        stw     \reg, 60(%r1)
        lfd     \fd, 56(%r1)
        lfd     %f13, 48(%r1)
        fsubs   \fd, \fd, %f13
        .endm

start:
mnVibration_CreateNameRow:
        enter   104
        stmw    %r26, 80(%r1)
        stfd    %f31, 64(%r1)
        stfd    %f30, 72(%r1)
        mr      %r31, %r3
        lis     %r0, 0x4330
        stw     %r0, 48(%r1)
        stw     %r0, 56(%r1)
        li      %r0, 0
        stw     %r0, 52(%r1)
        clrlwi  %r30, %r4, 24
        clrlwi  %r29, %r5, 24
        lwz     %r28, 0x2C(%r31)
        mr      %r3, %r30
        bl      GetPersistentNameData
        lbz     %r27, 0x1A1(%r3)
        lwz     %r26, 0x0C + 4 * 17(%r28)
        need    %r26, 1006
        lfs     %f4, 0x3C(%r26)
        lwz     %r26, 0x0C + 4 * 18(%r28)
        need    %r26, 1006
        lfs     %f3, 0x3C(%r26)
        fsubs   %f31, %f3, %f4
        lwz     %r3, 0x0C + 4 * 17(%r28)
        lis     %r4, OFFSET@ha
        addi    %r4, %r4, OFFSET@l
        addi    %r5, %r1, V
        bl      lb_8000B1CC
        li      %r3, 0
        li      %r4, 1
        bl      TUL_SisLib_803A6754
        mr      %r26, %r3
        slwi    %r0, %r29, 2
        addi    %r4, %r28, 0x70
        stwx    %r3, %r4, %r0
        lfs     %f0, V(%r1)
        stfs    %f0, 0(%r26)
        to_single %f30, %r29
        lfs     %f3, V + 4(%r1)
        fnmadds %f0, %f31, %f30, %f3
        stfs    %f0, 4(%r26)
        lfs     %f0, V + 8(%r1)
        stfs    %f0, 8(%r26)
        lis     %r3, SCALE@ha
        lfs     %f0, SCALE@l(%r3)
        stfs    %f0, 0x24(%r26)
        stfs    %f0, 0x28(%r26)
        mr      %r3, %r30
        bl      GetNameText
        mr      %r4, %r3
        mr      %r3, %r26
        crclr   6
        bl      TUL_SisLib_803A6B98
        lis     %r3, ROW_MODEL@ha
        lwz     %r3, ROW_MODEL@l(%r3)
        bl      TUL_JObjLoadJoint
        mr      %r26, %r3
        lis     %r7, ROW_MODEL@ha
        addi    %r7, %r7, ROW_MODEL@l
        lwz     %r4, 4(%r7)
        lwz     %r5, 8(%r7)
        lwz     %r6, 12(%r7)
        bl      TUL_JObjAddAnimAll
        to_single %f1, %r27
        mr      %r3, %r26
        bl      TUL_JObjReqAnimAll
        mr      %r3, %r26
        bl      TUL_JObjAnimAll
        fmuls   %f31, %f31, %f30
        need    %r26, 947
        stfs    %f31, 0x3C(%r26)
        lwz     %r0, 0x14(%r26)
        andis.  %r3, %r0, 0x0200
        bne     1f
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x0040
        bne     1f
2:      mr      %r3, %r26
        bl      TUL_JObjSetMtxDirtySub
1:      lwz     %r3, 0x0C + 4 * 17(%r28)
        mr      %r4, %r26
        bl      TUL_JObjAddChild
        lfd     %f30, 72(%r1)
        lfd     %f31, 64(%r1)
        lmw     %r26, 80(%r1)
        leave   104
SCALE:  .float  0.029999999329447746
        pad_to  0x80248644
